// The reading half of the vCard files (VCard.h): cards as other programs write them, taken
// into the address book's fields.
#include "organiser/addressbook/VCard.h"

#include "base/Cp1252.h"
#include "base/Errors.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace vcard {

namespace {

// ---- Lines ---------------------------------------------------------------------------------

// A line of properties: the physical lines it was folded over joined again, and the number of
// the first one, for the messages.
struct TRiga
{
    QByteArray testo;
    int numero = 0;
};

// How a value is carried, besides its characters.
enum class TCodifica
{
    Nessuna,
    QuotedPrintable,
    Base64,
};

// Where a line's name and parameters end: its first colon outside quotes; -1 when none.
qsizetype fineTesta(QByteArrayView riga)
{
    bool virgolette = false;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        if (riga[i] == '"')
            virgolette = !virgolette;
        else if (riga[i] == ':' && !virgolette)
            return i;
    }
    return -1;
}

// The encoding a line announces, looked at before it is parsed: a quoted-printable value goes
// on past a line end after "=", and version 2.1 writes base64 on lines of their own.
TCodifica codificaAnnunciata(QByteArrayView riga)
{
    const qsizetype fine = fineTesta(riga);
    const QByteArray testa = (fine < 0 ? riga : riga.first(fine)).toByteArray().toUpper();
    if (testa.contains("QUOTED-PRINTABLE"))
        return TCodifica::QuotedPrintable;
    if (testa.contains("BASE64") || testa.contains("ENCODING=B"))
        return TCodifica::Base64;
    return TCodifica::Nessuna;
}

bool soloBase64(QByteArrayView riga)
{
    return std::all_of(riga.begin(), riga.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/' || c == '=';
    });
}

// The file's lines (ended by CR LF, LF or CR) joined where a property goes on: a line that
// begins with a blank, the soft line break of quoted-printable, a 2.1 base64 body.
std::vector<TRiga> righeLogiche(QByteArrayView testo)
{
    std::vector<TRiga> righe;
    TCodifica codifica = TCodifica::Nessuna;
    int numero = 0;
    qsizetype inizio = 0;
    while (inizio < testo.size()) {
        qsizetype fine = inizio;
        while (fine < testo.size() && testo[fine] != '\r' && testo[fine] != '\n')
            ++fine;
        const QByteArrayView fisica = testo.sliced(inizio, fine - inizio);
        inizio = fine + 1;
        if (fine + 1 < testo.size() && testo[fine] == '\r' && testo[fine + 1] == '\n')
            ++inizio;
        ++numero;

        TRiga* ultima = righe.empty() ? nullptr : &righe.back();
        if (ultima && !fisica.isEmpty() && (fisica[0] == ' ' || fisica[0] == '\t')) {
            ultima->testo += fisica.sliced(1);
        } else if (ultima && codifica == TCodifica::QuotedPrintable &&
                   ultima->testo.endsWith('=')) {
            ultima->testo.chop(1);
            ultima->testo += fisica;
        } else if (ultima && codifica == TCodifica::Base64 && !fisica.isEmpty() &&
                   soloBase64(fisica)) {
            ultima->testo += fisica;
        } else {
            righe.push_back({fisica.toByteArray(), numero});
            codifica = codificaAnnunciata(fisica);
        }
    }
    return righe;
}

// ---- Properties ----------------------------------------------------------------------------

struct TProprieta
{
    QByteArray nome;       // upper case, without its group ("item1.")
    QSet<QByteArray> tipi; // the TYPE values and 2.1's bare types, lower case
    TCodifica codifica = TCodifica::Nessuna;
    QByteArray charset;   // upper case
    int preferenza = 100; // 1 the most preferred
    QByteArray campo;     // the field our own export named (X-TARVO-CAMPO)
    bool uri = false;     // VALUE=uri: a phone as a "tel:" address
    QByteArray valore;    // as the file has it
};

bool nomeValido(QByteArrayView nome)
{
    return !nome.isEmpty() && std::all_of(nome.begin(), nome.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// The head's parts between semicolons outside quotes.
QList<QByteArray> partiTesta(QByteArrayView testa)
{
    QList<QByteArray> parti;
    QByteArray parte;
    bool virgolette = false;
    for (char c : testa) {
        if (c == '"')
            virgolette = !virgolette;
        if (c == ';' && !virgolette) {
            parti << parte;
            parte.clear();
        } else {
            parte += c;
        }
    }
    parti << parte;
    return parti;
}

void parametro(TProprieta& p, const QByteArray& testo)
{
    const qsizetype uguale = testo.indexOf('=');
    const QByteArray nome = (uguale < 0 ? testo : testo.left(uguale)).trimmed().toUpper();
    if (uguale < 0) {
        // Version 2.1 names types and encodings bare: TEL;CELL;VOICE, NOTE;QUOTED-PRINTABLE.
        if (nome == "QUOTED-PRINTABLE")
            p.codifica = TCodifica::QuotedPrintable;
        else if (nome == "BASE64" || nome == "B")
            p.codifica = TCodifica::Base64;
        else if (nome == "PREF")
            p.preferenza = 1;
        else if (!nome.isEmpty() && nome != "7BIT" && nome != "8BIT")
            p.tipi << nome.toLower();
        return;
    }
    QByteArray valore = testo.mid(uguale + 1);
    valore.replace('"', QByteArray());
    if (nome == "TYPE") {
        for (const QByteArray& tipo : valore.split(',')) {
            const QByteArray t = tipo.trimmed().toLower();
            if (t == "pref")
                p.preferenza = 1;
            else if (!t.isEmpty())
                p.tipi << t;
        }
    } else if (nome == "ENCODING") {
        const QByteArray e = valore.trimmed().toUpper();
        if (e == "QUOTED-PRINTABLE")
            p.codifica = TCodifica::QuotedPrintable;
        else if (e == "B" || e == "BASE64")
            p.codifica = TCodifica::Base64;
    } else if (nome == "CHARSET") {
        p.charset = valore.trimmed().toUpper();
    } else if (nome == "PREF") {
        bool ok = false;
        const int n = valore.trimmed().toInt(&ok);
        if (ok)
            p.preferenza = std::clamp(n, 1, 100);
    } else if (nome == "VALUE") {
        p.uri = valore.trimmed().toLower() == "uri";
    } else if (nome == "X-TARVO-CAMPO") {
        p.campo = valore.trimmed();
    }
}

// The property of a line; nothing when the line is none.
std::optional<TProprieta> proprieta(const QByteArray& riga)
{
    const qsizetype duePunti = fineTesta(riga);
    if (duePunti < 0)
        return std::nullopt;
    const QList<QByteArray> parti = partiTesta(QByteArrayView(riga).first(duePunti));
    QByteArray nome = parti.first();
    const qsizetype punto = nome.lastIndexOf('.');
    if (punto >= 0) {
        if (!nomeValido(QByteArrayView(nome).first(punto)))
            return std::nullopt;
        nome = nome.mid(punto + 1);
    }
    if (!nomeValido(nome))
        return std::nullopt;
    TProprieta p;
    p.nome = nome.toUpper();
    p.valore = riga.mid(duePunti + 1);
    for (qsizetype i = 1; i < parti.size(); ++i)
        parametro(p, parti[i]);
    return p;
}

// ---- Values --------------------------------------------------------------------------------

int cifraEsadecimale(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Soft line breaks are gone already: they joined the lines.
QByteArray daQuotedPrintable(QByteArrayView testo)
{
    QByteArray byte;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == '=' && i + 2 < testo.size()) {
            const int alto = cifraEsadecimale(testo[i + 1]);
            const int basso = cifraEsadecimale(testo[i + 2]);
            if (alto >= 0 && basso >= 0) {
                byte += char(alto * 16 + basso);
                i += 2;
                continue;
            }
        }
        // A last "=" is a soft break with nothing after it.
        if (testo[i] == '=' && i + 1 == testo.size())
            break;
        byte += testo[i];
    }
    return byte;
}

bool charsetOccidentale(const QByteArray& charset)
{
    // ISO-8859-1 is read as Windows-1252, as browsers do: programs that say the one often
    // write the other (the euro sign, the curly quotes).
    static const QSet<QByteArray> nomi = {"WINDOWS-1252", "CP1252",      "ISO-8859-1", "ISO8859-1",
                                          "LATIN1",       "ISO-LATIN-1", "US-ASCII",   "ASCII"};
    return nomi.contains(charset);
}

// The value as text, its transfer encoding and character set undone; escapes still in.
QString testoGrezzo(const TProprieta& p, bool fileUtf8)
{
    QByteArray byte = p.valore;
    if (p.codifica == TCodifica::QuotedPrintable)
        byte = daQuotedPrintable(byte);
    else if (p.codifica == TCodifica::Base64)
        byte = QByteArray::fromBase64(byte);
    bool utf8 = p.codifica == TCodifica::Nessuna ? fileUtf8 : QByteArrayView(byte).isValidUtf8();
    if (p.charset == "UTF-8" || p.charset == "UTF8")
        utf8 = true;
    else if (charsetOccidentale(p.charset))
        utf8 = false;
    QString testo = utf8 ? QString::fromUtf8(byte) : cp1252::toUnicode(byte);
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(u'\r', u'\n');
    return testo;
}

// "\n" a line break, "\\" "\;" "\," "\:" the character; any other backslash stays.
QString senzaEscape(QStringView testo)
{
    QString chiaro;
    chiaro.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] != u'\\' || i + 1 == testo.size()) {
            chiaro += testo[i];
            continue;
        }
        const QChar dopo = testo[++i];
        if (dopo == u'n' || dopo == u'N')
            chiaro += u'\n';
        else if (dopo == u'\\' || dopo == u';' || dopo == u',' || dopo == u':')
            chiaro += dopo;
        else {
            chiaro += u'\\';
            chiaro += dopo;
        }
    }
    return chiaro;
}

QString testoSemplice(const TProprieta& p, bool fileUtf8)
{
    return senzaEscape(testoGrezzo(p, fileUtf8));
}

// A compound value (N, ADR, ORG) in its parts, split at the semicolons that are no escape.
QStringList componenti(const TProprieta& p, bool fileUtf8)
{
    const QString testo = testoGrezzo(p, fileUtf8);
    QStringList parti;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == u'\\') {
            ++i;
        } else if (testo[i] == u';') {
            parti << senzaEscape(QStringView(testo).sliced(inizio, i - inizio));
            inizio = i + 1;
        }
    }
    parti << senzaEscape(QStringView(testo).sliced(std::min(inizio, testo.size())));
    return parti;
}

// ---- Cards ---------------------------------------------------------------------------------

struct TValore
{
    QString testo;
    const TProprieta* p;
};

using TCampo = QString TContatto::*;

TCampo campoNominato(const QByteArray& nome)
{
    static const std::pair<const char*, TCampo> campi[] = {
        {"Cellulare1", &TContatto::Cellulare1},
        {"Cellulare2", &TContatto::Cellulare2},
        {"TelefonoCasa", &TContatto::TelefonoCasa},
        {"TelefonoUfficio", &TContatto::TelefonoUfficio},
        {"Fax", &TContatto::Fax},
        {"Mail1", &TContatto::Mail1},
        {"Mail2", &TContatto::Mail2}};
    for (const auto& [testo, campo] : campi)
        if (nome == testo)
            return campo;
    return nullptr;
}

// Whether the value went in a field; the first free of those given.
bool metti(TContatto& c, const QString& valore, std::initializer_list<TCampo> campi)
{
    for (TCampo campo : campi) {
        if ((c.*campo).isEmpty()) {
            c.*campo = valore;
            return true;
        }
    }
    return false;
}

// Phones by their types (a fax, a mobile, home, work); those with none, or whose field is
// taken, in the voice fields left free.
void telefoni(TContatto& c, const std::vector<TValore>& numeri)
{
    std::vector<const TValore*> daSistemare;
    for (const TValore& n : numeri) {
        const TCampo campo = campoNominato(n.p->campo);
        if (campo && campo != &TContatto::Mail1 && campo != &TContatto::Mail2 &&
            metti(c, n.testo, {campo}))
            continue;
        const QSet<QByteArray>& tipi = n.p->tipi;
        bool messo = false;
        if (tipi.contains("fax")) {
            if (!metti(c, n.testo, {&TContatto::Fax}))
                ++c.SenzaPosto;
            continue;
        }
        if (tipi.contains("cell"))
            messo = metti(c, n.testo, {&TContatto::Cellulare1, &TContatto::Cellulare2});
        else if (tipi.contains("home"))
            messo = metti(c, n.testo, {&TContatto::TelefonoCasa});
        else if (tipi.contains("work"))
            messo = metti(c, n.testo, {&TContatto::TelefonoUfficio});
        if (!messo)
            daSistemare.push_back(&n);
    }
    for (const TValore* n : daSistemare)
        if (!metti(c, n->testo,
                   {&TContatto::TelefonoCasa, &TContatto::TelefonoUfficio, &TContatto::Cellulare1,
                    &TContatto::Cellulare2}))
            ++c.SenzaPosto;
}

// The preferred address first (PREF, TYPE=pref), then the others in the file's order.
void mail(TContatto& c, std::vector<TValore> indirizzi)
{
    std::vector<TValore> altri;
    for (const TValore& m : indirizzi) {
        const TCampo campo = campoNominato(m.p->campo);
        if (!((campo == &TContatto::Mail1 || campo == &TContatto::Mail2) &&
              metti(c, m.testo, {campo})))
            altri.push_back(m);
    }
    std::stable_sort(altri.begin(), altri.end(), [](const TValore& a, const TValore& b) {
        return a.p->preferenza < b.p->preferenza;
    });
    for (const TValore& m : altri)
        if (!metti(c, m.testo, {&TContatto::Mail1, &TContatto::Mail2}))
            ++c.SenzaPosto;
}

TContatto contatto(const std::vector<TProprieta>& scheda, bool fileUtf8)
{
    TContatto c;
    QString fn;
    QString organizzazione;
    QStringList note;
    const TProprieta* adr = nullptr;
    std::vector<TValore> numeri;
    std::vector<TValore> indirizzi;
    for (const TProprieta& p : scheda) {
        if (p.nome == "FN" && fn.isEmpty()) {
            fn = testoSemplice(p, fileUtf8).trimmed();
        } else if (p.nome == "N" && c.Cognome.isEmpty() && c.Nome.isEmpty()) {
            const QStringList n = componenti(p, fileUtf8);
            c.Cognome = n.value(0).trimmed();
            // Middle names beside the first, as "Nome" holds them.
            c.Nome = (n.value(1).trimmed() + u' ' + n.value(2).trimmed()).trimmed();
        } else if (p.nome == "ORG" && organizzazione.isEmpty()) {
            organizzazione = componenti(p, fileUtf8).value(0).trimmed();
        } else if (p.nome == "ADR" && (!adr || p.preferenza < adr->preferenza)) {
            adr = &p;
        } else if (p.nome == "TEL") {
            QString numero = testoSemplice(p, fileUtf8).trimmed();
            // Version 4.0 may write a phone as a "tel:" address, and then says so.
            if (p.uri && numero.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive))
                numero = numero.mid(4).trimmed();
            if (!numero.isEmpty())
                numeri.push_back({numero, &p});
        } else if (p.nome == "EMAIL") {
            const QString indirizzo = testoSemplice(p, fileUtf8).trimmed();
            if (!indirizzo.isEmpty())
                indirizzi.push_back({indirizzo, &p});
        } else if (p.nome == "NOTE") {
            note << testoSemplice(p, fileUtf8);
        } else if (p.nome == "X-TARVO-GRADO") {
            bool ok = false;
            c.Grado = testoSemplice(p, fileUtf8).trimmed().toInt(&ok);
            if (!ok)
                c.Grado = -1;
        } else if (p.nome == "X-TARVO-CODICEFISCALE") {
            c.CodiceFiscale = testoSemplice(p, fileUtf8);
        } else if (p.nome == "X-TARVO-PARTITAIVA") {
            c.PartitaIVA = testoSemplice(p, fileUtf8);
        }
    }
    if (adr) {
        const QStringList a = componenti(*adr, fileUtf8);
        // Post office box, extended address, street, locality, region, code, country.
        const QString via = a.value(2).trimmed();
        const QString altro = a.value(1).trimmed();
        c.Indirizzo =
            via.isEmpty() || altro.isEmpty() ? via + altro : via + QStringLiteral(", ") + altro;
        c.Citta = a.value(3);
        c.Provincia = a.value(4);
        c.CAP = a.value(5);
        c.Nazione = a.value(6);
    }
    telefoni(c, numeri);
    mail(c, indirizzi);
    c.Note = note.join(u'\n');
    // A card without a formatted name: the person's name, else the organisation's.
    c.Denominazione = fn;
    if (c.Denominazione.isEmpty())
        c.Denominazione = (c.Nome + u' ' + c.Cognome).trimmed();
    if (c.Denominazione.isEmpty())
        c.Denominazione = organizzazione;
    return c;
}

// The file's bytes as UTF-8 when it says it is UTF-16 or UTF-8 (a byte order mark), else as
// they are.
QByteArray senzaBom(QByteArrayView file)
{
    if (file.startsWith("\xEF\xBB\xBF"))
        return file.sliced(3).toByteArray();
    for (const auto& [bom, codifica] :
         {std::pair{QByteArrayView("\xFF\xFE"), QStringConverter::Utf16LE},
          std::pair{QByteArrayView("\xFE\xFF"), QStringConverter::Utf16BE}}) {
        if (file.startsWith(bom)) {
            QStringDecoder decodifica(codifica);
            const QString testo = decodifica(file.sliced(2));
            return testo.toUtf8();
        }
    }
    return file.toByteArray();
}

[[noreturn]] void rifiuta(const QString& motivo)
{
    throw EError(motivo);
}

} // namespace

std::vector<TContatto> leggi(QByteArrayView file)
{
    const std::vector<TRiga> righe = righeLogiche(senzaBom(file));
    // A file that is not UTF-8 comes from a Windows program: its own code page. Looked at
    // once the lines are joined, since a fold may part a character's bytes.
    const bool fileUtf8 = std::all_of(righe.begin(), righe.end(), [](const TRiga& r) {
        return QByteArrayView(r.testo).isValidUtf8();
    });
    std::vector<TContatto> contatti;
    std::vector<TProprieta> scheda;
    int profondita = 0;
    int inizioScheda = 0;
    const auto troncato = [&inizioScheda] {
        rifiuta(QStringLiteral("la scheda che inizia alla riga %1 non termina con END:VCARD (il "
                               "file è incompleto)")
                    .arg(inizioScheda));
    };
    for (const TRiga& riga : righe) {
        if (riga.testo.trimmed().isEmpty())
            continue;
        std::optional<TProprieta> p = proprieta(riga.testo);
        // A file cut inside a card's last line is cut short, not damaged.
        if (!p && profondita > 0 && &riga == &righe.back())
            troncato();
        if (!p)
            rifiuta(QStringLiteral("la riga %1 non è una proprietà vCard").arg(riga.numero));
        const QByteArray valore = p->valore.trimmed().toUpper();
        const bool inizio = p->nome == "BEGIN" && valore == "VCARD";
        const bool fine = p->nome == "END" && valore == "VCARD";
        if (profondita == 0) {
            if (!inizio && contatti.empty())
                rifiuta(QStringLiteral("non è un file vCard (la riga %1 non è BEGIN:VCARD)")
                            .arg(riga.numero));
            if (!inizio)
                rifiuta(QStringLiteral("la riga %1 è fuori da una scheda (manca BEGIN:VCARD)")
                            .arg(riga.numero));
            profondita = 1;
            inizioScheda = riga.numero;
            scheda.clear();
        } else if (inizio) {
            // A card inside the card (2.1's AGENT): its lines are not this contact's.
            ++profondita;
        } else if (fine) {
            if (--profondita == 0)
                contatti.push_back(contatto(scheda, fileUtf8));
        } else if (profondita == 1) {
            scheda.push_back(std::move(*p));
        }
    }
    if (profondita > 0)
        troncato();
    if (contatti.empty())
        rifiuta(QStringLiteral("non contiene nessuna scheda vCard"));
    return contatti;
}

} // namespace vcard
