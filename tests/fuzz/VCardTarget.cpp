// fuzz_vcard: the address book's reader of vCard files, which come from other programs and
// phones. Whatever its bytes, a file is either refused with a reason or gives at least one
// contact whose texts hold no carriage return; what the writer makes of those contacts, in
// either version, has no line over 75 octets and reads back as the same contacts.

#include "base/Errors.h"
#include "organiser/addressbook/VCard.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QByteArrayList>

namespace {

using vcard::TContatto;

// Pointers to the contact's text members, so one loop can scan all of them for a carriage return.
const QString TContatto::*const Testi[] = {
    &TContatto::Denominazione, &TContatto::Cognome,         &TContatto::Nome,
    &TContatto::CodiceFiscale, &TContatto::PartitaIVA,      &TContatto::Indirizzo,
    &TContatto::Citta,         &TContatto::Provincia,       &TContatto::CAP,
    &TContatto::Nazione,       &TContatto::Cellulare1,      &TContatto::Cellulare2,
    &TContatto::TelefonoCasa,  &TContatto::TelefonoUfficio, &TContatto::Fax,
    &TContatto::Mail1,         &TContatto::Mail2,           &TContatto::Note};

void controllaRighe(const QByteArray& file)
{
    // Splitting on LF leaves an empty piece after the last line break, which is skipped. A final
    // line with no LF is still checked, and it fails for lack of a CR.
    for (const QByteArray& riga : file.split('\n')) {
        if (riga.isEmpty())
            continue;
        if (!riga.endsWith('\r'))
            finding("a written line does not end with CR LF");
        // The CR is not counted: a line of 75 octets plus CR passes, and one of 76 fails.
        if (riga.size() - 1 > 75)
            finding("a written line is longer than 75 octets");
    }
}

CheckOutcome checkVCard(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckOutcome outcome;
    std::vector<TContatto> letti;
    try {
        letti = vcard::leggi(file);
    } catch (const EError& e) {
        outcome.refusal = e.what();
        // A refusal ends the check at once, so nothing is written for a file that did not read.
        return outcome;
    }
    if (letti.empty())
        finding("a file read without refusal gives no contact");
    for (TContatto& c : letti) {
        for (const auto testo : Testi)
            if ((c.*testo).contains(u'\r'))
                finding("a text holds a carriage return");
        // Not a field: what found no place is not written.
        c.SenzaPosto = 0;
    }
    for (const vcard::Versione versione : {vcard::Versione::V3_0, vcard::Versione::V4_0}) {
        const QByteArray scritto = vcard::scrivi(letti, versione);
        controllaRighe(scritto);
        // Not guarded: an EError from rereading the writer's own output propagates instead of
        // becoming a refusal.
        std::vector<TContatto> riletti = vcard::leggi(scritto);
        // The vectors are compared element by element in order, so a lost, added or reordered
        // contact is a finding just as a changed text is.
        if (riletti != letti)
            finding("the contacts written out read back otherwise");
    }
    outcome.loaded = true;
    return outcome;
}

std::vector<SeedFile> seeds()
{
    // The four seeds are: version 2.1 with quoted-printable values, charset parameters, a soft
    // line break and a folded base64 photo; version 3.0 with grouped properties, a base64 note,
    // extension properties and two cards in one file; version 4.0 with quoted type lists and
    // escaped commas, semicolons, backslashes and newlines; and a file with a byte-order mark,
    // lowercase names, LF-only line ends and a line folded with a tab.
    return {
        {QStringLiteral("v21-quoted-printable.vcf"),
         "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=windows-1252;ENCODING=QUOTED-PRINTABLE:Citt=E0;Nicol=F2;;;\r\n"
         "TEL;CELL;VOICE:+39 333 1234567\r\nTEL;WORK;FAX:02 7654322\r\n"
         "EMAIL;INTERNET;PREF:nicola@esempio.it\r\n"
         "ADR;HOME;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;;Via Mille 3;Forl=EC;FC;=\r\n"
         "47121;Italia\r\n"
         "NOTE;QUOTED-PRINTABLE:Prezzo =80=0D=0A=\r\nseconda riga\r\n"
         "PHOTO;ENCODING=BASE64;TYPE=GIF:\r\n    R0lGODdhfgA4AOYAAAAAAK+vr62t\r\n\r\n"
         "END:VCARD\r\n"},
        {QStringLiteral("v30-base64-groups.vcf"),
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Bianchi;Anna;Maria;;\r\nFN:Anna Bianchi\r\n"
         "item1.EMAIL;type=INTERNET;type=pref:anna@studio.it\r\nitem1.X-ABLabel:_$!<Work>!$_\r\n"
         "TEL;type=CELL;type=VOICE:+39 333 0000001\r\n"
         "NOTE;ENCODING=b;CHARSET=UTF-8:Tm90YSBpbiBiYXNlNjQ6IGNpdHTDoApmaW5l\r\n"
         "X-TARVO-GRADO:2\r\nX-TARVO-CAMPO:x\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Ferramenta;Vendite\r\nTEL:0543 9\r\nEND:VCARD\r\n"},
        {QStringLiteral("v40-types.vcf"),
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Studio Verdi\\, Neri\r\n"
         "TEL;VALUE=uri;TYPE=\"voice,work\":tel:+39-02-555-0101\r\n"
         "TEL;TYPE=cell;X-TARVO-CAMPO=Cellulare2:333\r\n"
         "EMAIL;PREF=1:luca@example.it\r\nEMAIL;X-TARVO-CAMPO=Mail2:b@example.it\r\n"
         "ADR;TYPE=home;LABEL=\"Via Po 7: B\":;;Via Po 7;Torino;TO;10124;Italia\r\n"
         "NOTE:riga\\nseconda\\; \\\\ fine\r\nEND:VCARD\r\n"},
        {QStringLiteral("windows-1252-folded.vcf"),
         "\xEF\xBB\xBF"
         "begin:vcard\nversion:3.0\nfn:Caff\xE8 \x80\nnote:prima \n\tparte\nend:vcard\n"},
    };
}

} // namespace

const ReplayTarget& fuzzTarget()
{
    // Built on the first call, so seeds() runs once.
    static const ReplayTarget target{"fuzz_vcard", checkVCard, seeds()};
    return target;
}
