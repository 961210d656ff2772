// The writing half of the vCard files (VCard.h): the book's contacts as cards of 3.0 or 4.0.
#include "organiser/addressbook/VCard.h"

#include "base/Version.h"

#include <QByteArrayList>
#include <algorithm>

namespace vcard {

namespace {

// A value's text escaped as the version asks: backslash, line break and comma always; the
// semicolon in 3.0's texts and in every compound part.
QByteArray escape(const QString& testo, bool parte, Versione versione)
{
    const bool puntoEVirgola = parte || versione == Versione::V3_0;
    QString uscita;
    uscita.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == u'\\' || c == u',' || (c == u';' && puntoEVirgola)) {
            uscita += u'\\';
            uscita += c;
        } else if (c == u'\r' || c == u'\n') {
            uscita += QStringLiteral("\\n");
            if (c == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')
                ++i;
        } else {
            uscita += c;
        }
    }
    return uscita.toUtf8();
}

// A line folded at 75 octets, each following piece after a blank; a character's octets are
// never parted.
void piega(QByteArray& uscita, QByteArrayView riga)
{
    qsizetype inizio = 0;
    bool prima = true;
    do {
        qsizetype n = std::min<qsizetype>(prima ? 75 : 74, riga.size() - inizio);
        while (inizio + n < riga.size() && n > 0 && (uchar(riga[inizio + n]) & 0xC0) == 0x80)
            --n;
        if (!prima)
            uscita += ' ';
        uscita += riga.sliced(inizio, n);
        uscita += "\r\n";
        inizio += n;
        prima = false;
    } while (inizio < riga.size());
}

} // namespace

QByteArray scrivi(const std::vector<TContatto>& contatti, Versione versione)
{
    const bool v4 = versione == Versione::V4_0;
    QByteArray uscita;
    const auto riga = [&uscita](const QByteArray& testa, const QByteArray& valore) {
        piega(uscita, testa + ':' + valore);
    };
    const auto testo = [versione](const QString& t) { return escape(t, false, versione); };
    const auto parti = [versione](std::initializer_list<QString> elenco) {
        QByteArrayList uscite;
        for (const QString& t : elenco)
            uscite << escape(t, true, versione);
        return uscite.join(';');
    };
    // A phone or an address that, the first of its kind being empty, names its field: read
    // back in order it would go in the first.
    const auto campo = [](const QString& primo, const char* nome) {
        return primo.isEmpty() ? QByteArray(";X-TARVO-CAMPO=") + nome : QByteArray();
    };

    for (const TContatto& c : contatti) {
        riga("BEGIN", "VCARD");
        riga("VERSION", v4 ? "4.0" : "3.0");
        riga("PRODID", testo(QStringLiteral("-//Tarvo//Tarvo %1//IT").arg(VersioneProgramma)));
        riga("FN", testo(c.Denominazione));
        // 3.0 asks for a name in parts on every card.
        if (!v4 || !c.Cognome.isEmpty() || !c.Nome.isEmpty())
            riga("N", parti({c.Cognome, c.Nome, {}, {}, {}}));
        if (!(c.Indirizzo + c.Citta + c.Provincia + c.CAP + c.Nazione).isEmpty())
            riga("ADR", parti({{}, {}, c.Indirizzo, c.Citta, c.Provincia, c.CAP, c.Nazione}));
        const struct
        {
            const QString& numero;
            QByteArray testa;
        } telefoni[] = {
            {c.Cellulare1, v4 ? "TEL;TYPE=cell" : "TEL;TYPE=CELL"},
            {c.Cellulare2,
             (v4 ? "TEL;TYPE=cell" : "TEL;TYPE=CELL") + campo(c.Cellulare1, "Cellulare2")},
            {c.TelefonoCasa, v4 ? "TEL;TYPE=\"home,voice\"" : "TEL;TYPE=HOME,VOICE"},
            {c.TelefonoUfficio, v4 ? "TEL;TYPE=\"work,voice\"" : "TEL;TYPE=WORK,VOICE"},
            {c.Fax, v4 ? "TEL;TYPE=fax" : "TEL;TYPE=FAX"},
        };
        for (const auto& t : telefoni)
            if (!t.numero.isEmpty())
                riga(t.testa, testo(t.numero));
        if (!c.Mail1.isEmpty())
            riga(v4 ? "EMAIL;PREF=1" : "EMAIL;TYPE=INTERNET,PREF", testo(c.Mail1));
        if (!c.Mail2.isEmpty())
            riga((v4 ? "EMAIL" : "EMAIL;TYPE=INTERNET") + campo(c.Mail1, "Mail2"), testo(c.Mail2));
        if (!c.Note.isEmpty())
            riga("NOTE", testo(c.Note));
        if (!c.CodiceFiscale.isEmpty())
            riga("X-TARVO-CODICEFISCALE", testo(c.CodiceFiscale));
        if (!c.PartitaIVA.isEmpty())
            riga("X-TARVO-PARTITAIVA", testo(c.PartitaIVA));
        riga("X-TARVO-GRADO", QByteArray::number(c.Grado));
        riga("END", "VCARD");
    }
    return uscita;
}

} // namespace vcard
