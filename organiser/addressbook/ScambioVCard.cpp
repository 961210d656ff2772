/*
 * Moves contacts between the open book's table and vCard files. Export copies every record into
 * card contacts through the CampiTesto table, has vcard::scrivi write them for the chosen version,
 * and stores the bytes through a QSaveFile. Import reads the file up to a size limit, parses it
 * with vcard::leggi, and fits each card to the book's character set, field sizes and marks. It
 * skips cards with no name, names repeated in the file and names the book already has, appends the
 * rest and counts all of this in a TRiepilogoImportazione. If the import fails partway, the
 * contacts it added are deleted before the error goes on.
 */
#include "organiser/addressbook/ScambioVCard.h"

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "organiser/addressbook/ImmaginiRubrica.h"
#include "organiser/addressbook/VCard.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Collation.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <set>

namespace addressbook {

namespace {

const QString Filtri =
    QStringLiteral("vCard 4.0 (*.vcf)|*.vcf|vCard 3.0 (*.vcf)|*.vcf|Tutti i file (*.*)|*.*");
// Filter positions of the dialogs.
constexpr int FiltroVCard3 = 2;
// Positions count from 1 in the order of the pairs in Filtri: vCard 4.0 is 1, vCard 3.0 is 2 and
// all files is 3.
constexpr int FiltroTutti = 3;

// A file larger than this is no address book; refusing it spares reading it whole.
constexpr qint64 MassimoByte = qint64(256) << 20;

// Each text field of a contact, its place in a card's contact and its label in the window.
struct TCampoTesto
{
    // Refers to the schema's field name rather than holding its own copy.
    const QString& campo;
    // Used as contact.*membro, so one loop reads or writes the same field of any contact.
    QString vcard::TContatto::*membro;
    // Passed through fromUtf8 when the import reports shortened fields, so "Città" keeps its
    // accent.
    const char* etichetta; // UTF-8
};

// Only text fields are listed here; the integer mark Grado is copied on its own by each function
// that uses this table.
const TCampoTesto CampiTesto[] = {
    {campi::Denominazione, &vcard::TContatto::Denominazione, "Denominazione"},
    {campi::Cognome, &vcard::TContatto::Cognome, "Cognome"},
    {campi::Nome, &vcard::TContatto::Nome, "Nome"},
    {campi::CodiceFiscale, &vcard::TContatto::CodiceFiscale, "Codice fiscale"},
    {campi::PartitaIVA, &vcard::TContatto::PartitaIVA, "Partita IVA"},
    {campi::Indirizzo, &vcard::TContatto::Indirizzo, "Indirizzo"},
    {campi::Citta, &vcard::TContatto::Citta, "Città"},
    {campi::Provincia, &vcard::TContatto::Provincia, "Provincia"},
    {campi::CAP, &vcard::TContatto::CAP, "CAP"},
    {campi::Nazione, &vcard::TContatto::Nazione, "Nazione"},
    {campi::Cellulare1, &vcard::TContatto::Cellulare1, "Cellulare 1"},
    {campi::Cellulare2, &vcard::TContatto::Cellulare2, "Cellulare 2"},
    {campi::TelefonoCasa, &vcard::TContatto::TelefonoCasa, "Telefono casa"},
    {campi::TelefonoUfficio, &vcard::TContatto::TelefonoUfficio, "Telefono ufficio"},
    {campi::Fax, &vcard::TContatto::Fax, "Fax"},
    {campi::Mail1, &vcard::TContatto::Mail1, "E-Mail 1"},
    {campi::Mail2, &vcard::TContatto::Mail2, "E-Mail 2"},
    {campi::Note, &vcard::TContatto::Note, "Note"},
};

// Walks from First to Eof, so the table's cursor ends past the last record; an empty book gives an
// empty list.
std::vector<vcard::TContatto> contattiDi(TMemTable& rubrica)
{
    std::vector<vcard::TContatto> contatti;
    // Looked up once and then read for each record as the cursor moves.
    const TField& grado = rubrica.FieldByName(campi::Grado);
    for (rubrica.First(); !rubrica.Eof(); rubrica.Next()) {
        vcard::TContatto c;
        for (const TCampoTesto& t : CampiTesto)
            c.*t.membro = rubrica.FieldByName(t.campo).AsString();
        c.Grado = grado.AsInteger();
        contatti.push_back(std::move(c));
    }
    return contatti;
}

// A card's contact as the book can hold it, and what that took.
struct TAdattato
{
    vcard::TContatto contatto;
    // One label for each field that was cut, in table order.
    QStringList accorciati;
    int sostituiti = 0;
    bool gradoAzzerato = false;
};

// Each text as adding makes it (blanks around it trimmed), with accents composed, characters
// Windows-1252 has not as "?" (one for each character, also outside the 16-bit range), and cut
// to its field's size in bytes, which Windows-1252 makes its size in characters.
TAdattato adatta(vcard::TContatto scheda, TMemTable& rubrica)
{
    TAdattato a;
    for (const TCampoTesto& t : CampiTesto) {
        // Composing first means an accented letter written as letter plus accent becomes one
        // Windows-1252 character, not a letter and a "?".
        const QString testo = (scheda.*t.membro).normalized(QString::NormalizationForm_C).trimmed();
        // Replaced characters are counted into a.sostituiti across all fields of the card.
        QString adattato = cp1252::withReplacements(testo, a.sostituiti);
        const int dimensione = rubrica.FieldByName(t.campo).Size();
        // A size of 0 cuts nothing. With size 40 and 45 characters, the text keeps 40 and is
        // trimmed again, so it may end up shorter if character 40 was a blank.
        if (dimensione > 0 && adattato.size() > dimensione) {
            adattato = adattato.left(dimensione).trimmed();
            a.accorciati << QString::fromUtf8(t.etichetta);
        }
        scheda.*t.membro = adattato;
    }
    // For example, a mark of -1 becomes 0 and the card is counted once as reset.
    if (scheda.Grado < 0 || scheda.Grado >= NumeroGradi) {
        scheda.Grado = 0;
        a.gradoAzzerato = true;
    }
    a.contatto = std::move(scheda);
    return a;
}

// Names told apart as the book's unique index tells them: by the record store's collation,
// letter case respected.
struct TPrimaNome
{
    bool operator()(const QByteArray& a, const QByteArray& b) const
    {
        // The false argument keeps letter case significant, so "Rossi" and "ROSSI" are different
        // keys. Names the collation calls equal are one key.
        return collation::compare(std::string_view(a.constData(), std::size_t(a.size())),
                                  std::string_view(b.constData(), std::size_t(b.size())),
                                  false) < 0;
    }
};
using TNomi = std::set<QByteArray, TPrimaNome>;

// The stored bytes, in the same encoding as the keys that Importa builds with cp1252::fromUnicode.
TNomi nomiDi(TMemTable& rubrica)
{
    TNomi nomi;
    const TField& denominazione = rubrica.FieldByName(campi::Denominazione);
    for (rubrica.First(); !rubrica.Eof(); rubrica.Next())
        nomi.insert(denominazione.AsBytes());
    return nomi;
}

// Cancel drops the pending record, so a failed Post does not leave the table halfway through an
// append.
void aggiungi(TMemTable& rubrica, const vcard::TContatto& c)
{
    rubrica.Append();
    try {
        for (const TCampoTesto& t : CampiTesto)
            rubrica.FieldByName(t.campo).SetAsString(c.*t.membro);
        rubrica.FieldByName(campi::Grado).SetAsInteger(c.Grado);
        rubrica.Post();
    } catch (...) {
        rubrica.Cancel();
        throw;
    }
}

QByteArray contenuto(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("il file non si può aprire"));
    // The size is checked before readAll, so a file over 256 MiB is never loaded into memory.
    if (file.size() > MassimoByte)
        throw EError(QStringLiteral("il file è troppo grande per una rubrica"));
    QByteArray byte = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EError(QStringLiteral("il file non si può leggere"));
    return byte;
}

} // namespace

QString TRiepilogoImportazione::testo() const
{
    QStringList righe{QStringLiteral("Importazione dal file \"%1\" terminata.").arg(file),
                      QString(), QStringLiteral("Nominativi aggiunti: %1").arg(aggiunti)};
    // For example, 2 already present, 1 repeated and 0 without a name give "Nominativi non
    // aggiunti: 3", followed only by the two non-zero lines.
    const int saltati = giaPresenti + ripetuti + senzaNome;
    if (saltati > 0)
        righe << QStringLiteral("Nominativi non aggiunti: %1").arg(saltati);
    const auto voce = [&righe](int quanti, const QString& testo) {
        if (quanti > 0)
            righe << testo.arg(quanti);
    };
    voce(giaPresenti, QStringLiteral("   - Denominazione già presente nella rubrica: %1"));
    voce(ripetuti, QStringLiteral("   - Denominazione ripetuta nel file: %1"));
    voce(senzaNome, QStringLiteral("   - senza alcun nome: %1"));
    if (accorciati > 0)
        righe << QStringLiteral("Testi accorciati alla lunghezza del campo: %1 (%2)")
                     .arg(accorciati)
                     .arg(campiAccorciati.join(QStringLiteral(", ")));
    voce(sostituiti, QStringLiteral("Caratteri che la rubrica non può contenere, scritti come "
                                    "\"?\": %1"));
    voce(gradiAzzerati, QStringLiteral("Gradi non validi, diventati Verde: %1"));
    voce(senzaPosto, QStringLiteral("Telefoni e indirizzi e-mail senza un campo libero, non "
                                    "importati: %1"));
    return righe.join(u'\n');
}

// Both dialogs start from the same filters; each keeps its own last name and filter.
TScambioVCard::TScambioVCard() : m_esporta(Filtri), m_importa(Filtri)
{
    m_esporta.setTitle(QStringLiteral("Esporta vCard"));
    m_importa.setTitle(QStringLiteral("Importa vCard"));
}

void TScambioVCard::Esporta(TMemTable& rubrica, QWidget* parent)
{
    if (!m_esporta.executeSave(parent))
        return;
    const int filtro = m_esporta.filterIndex();
    // Only the vCard 3.0 filter gives 3.0; the 4.0 filter and "all files" both write 4.0.
    const vcard::Versione versione =
        filtro == FiltroVCard3 ? vcard::Versione::V3_0 : vcard::Versione::V4_0;
    // Under a vCard filter the name gets "vcf"; under "all files" it gets no extension.
    const QString nome =
        m_esporta.nomeConEstensione(filtro != FiltroTutti ? QStringLiteral("vcf") : QString());
    const std::vector<vcard::TContatto> contatti = contattiDi(rubrica);
    const QByteArray byte = vcard::scrivi(contatti, versione);
    QSaveFile file(nome);
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(byte) != byte.size() || !file.commit()) {
        platform::errorBox(QStringLiteral("Impossibile esportare la rubrica nel file \"%1\".")
                               .arg(QFileInfo(nome).fileName()),
                           parent);
        return;
    }
    const QString quanti = contatti.size() == 1
                               ? QStringLiteral("Esportato 1 nominativo")
                               : QStringLiteral("Esportati %1 nominativi").arg(contatti.size());
    platform::messageBox(
        QStringLiteral("%1 nel file \"%2\" (vCard %3).")
            .arg(quanti, QFileInfo(nome).fileName(),
                 versione == vcard::Versione::V3_0 ? QStringLiteral("3.0") : QStringLiteral("4.0")),
        QStringLiteral("Esporta vCard"), platform::MsgIcon::Information, platform::MsgButtons::Ok,
        parent);
}

std::optional<TRiepilogoImportazione> TScambioVCard::Importa(TMemTable& rubrica, QWidget* parent)
{
    if (!m_importa.executeOpen(parent))
        return std::nullopt;
    TRiepilogoImportazione r;
    // Only the file's name, without its folder, is used in the messages.
    r.file = QFileInfo(m_importa.fileName()).fileName();
    std::vector<vcard::TContatto> schede;
    try {
        // Only EError is caught here; any other exception goes on to the caller before anything is
        // added.
        schede = vcard::leggi(contenuto(m_importa.fileName()));
    } catch (const EError& e) {
        platform::errorBox(
            QStringLiteral("Impossibile importare il file \"%1\": %2.").arg(r.file, e.Message()),
            parent);
        return std::nullopt;
    }

    // Collected before any add, so cards repeated within the file are caught by nomiAggiunti, not
    // by this set.
    const TNomi esistenti = nomiDi(rubrica);
    TNomi nomiAggiunti;
    QStringList aggiunti;
    try {
        for (vcard::TContatto& scheda : schede) {
            TAdattato a = adatta(std::move(scheda), rubrica);
            const QString& nome = a.contatto.Denominazione;
            // The key comes from the adapted name. Two cards that differ only in trimmed blanks or
            // in characters that both became "?" count as repeats.
            const QByteArray chiave = cp1252::fromUnicode(nome);
            // Checks run in this order, so an empty name never reaches the name sets.
            if (nome.isEmpty()) {
                ++r.senzaNome;
                continue;
            }
            if (nomiAggiunti.contains(chiave)) {
                ++r.ripetuti;
                continue;
            }
            if (esistenti.contains(chiave)) {
                ++r.giaPresenti;
                continue;
            }
            aggiungi(rubrica, a.contatto);
            nomiAggiunti.insert(chiave);
            aggiunti << nome;
            ++r.aggiunti;
            // Shortenings, replacements, reset marks and unplaced items are counted only for cards
            // that were added.
            r.accorciati += int(a.accorciati.size());
            for (const QString& campo : a.accorciati)
                if (!r.campiAccorciati.contains(campo))
                    r.campiAccorciati << campo;
            r.sostituiti += a.sostituiti;
            r.gradiAzzerati += a.gradoAzzerato ? 1 : 0;
            r.senzaPosto += a.contatto.SenzaPosto;
        }
    } catch (...) {
        // Nothing of an import that failed halfway stays in the book.
        for (const QString& nome : aggiunti)
            if (rubrica.Locate(campi::Denominazione, nome))
                rubrica.Delete();
        // The rollback finds each added contact by its name; the error then continues to the
        // caller.
        throw;
    }
    return r;
}

} // namespace addressbook
