// The vCard reader and writer on their own: cards in the forms other programs write (2.1 with
// quoted-printable and code pages, 3.0 with base64 and groups, 4.0 with type lists and PREF,
// folded lines, files in Windows-1252), files that are no vCard, and what the writer writes.
#include "organiser/addressbook/VCard.h"
#include "base/Errors.h"
#include "tests/addressbook/VCardSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using vcard::TContatto;
using vcard::Versione;

// ---- Reading -------------------------------------------------------------------------------

struct CasoLettura
{
    // Used as the test name by the instantiation's name generator, so it must hold only letters,
    // digits and underscores.
    const char* nome;
    // Raw bytes handed to vcard::leggi unchanged, including CR, LF and non-UTF-8 bytes.
    QByteArray file;
    // Contacts in the order their cards appear.
    std::vector<TContatto> attesi;
};

// Prints only the name, so a failure report does not dump the file's bytes.
void PrintTo(const CasoLettura& caso, std::ostream* os)
{
    *os << caso.nome;
}

// The expected values show the reader's placement rules. A PREF email becomes Mail1 and the other
// one Mail2, whatever their order. The first cell phone fills Cellulare1 and the next Cellulare2.
// A phone typed FAX goes to Fax, not the work phone. A 2.1 quoted-printable line ending in '='
// continues on the next line. Denominazione takes FN, or is built from N's given then family name
// when FN is absent. Nome joins N's given and additional names with a blank. A phone with
// VALUE=uri loses its "tel:" prefix. PHOTO, ORG beside a name, and social profiles leave nothing.
const CasoLettura CasiLettura[] = {
    {"Versione21QuotedPrintableECodePage",
     "BEGIN:VCARD\r\n"
     "VERSION:2.1\r\n"
     "N;CHARSET=windows-1252;ENCODING=QUOTED-PRINTABLE:Citt=E0;Nicol=F2;;;\r\n"
     "FN;CHARSET=windows-1252;ENCODING=QUOTED-PRINTABLE:Nicol=F2 Citt=E0\r\n"
     "TEL;CELL;VOICE:+39 333 1234567\r\n"
     "TEL;HOME:0543 123456\r\n"
     "TEL;WORK;VOICE:02 7654321\r\n"
     "TEL;WORK;FAX:02 7654322\r\n"
     "TEL;CELL:+39 347 7654321\r\n"
     "EMAIL;INTERNET:altro@esempio.it\r\n"
     "EMAIL;INTERNET;PREF:nicola@esempio.it\r\n"
     "ADR;HOME;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;;Via dei Mille "
     "3;Forl=EC;FC;47121;=\r\n"
     "Italia\r\n"
     "NOTE;CHARSET=windows-1252;QUOTED-PRINTABLE:Prezzo 10 =80=0D=0A=\r\n"
     "seconda riga con =93virgolette=94\r\n"
     "END:VCARD\r\n",
     {{.Denominazione = "Nicolò Città",
       .Cognome = "Città",
       .Nome = "Nicolò",
       .Indirizzo = "Via dei Mille 3",
       .Citta = "Forlì",
       .Provincia = "FC",
       .CAP = "47121",
       .Nazione = "Italia",
       .Cellulare1 = "+39 333 1234567",
       .Cellulare2 = "+39 347 7654321",
       .TelefonoCasa = "0543 123456",
       .TelefonoUfficio = "02 7654321",
       .Fax = "02 7654322",
       .Mail1 = "nicola@esempio.it",
       .Mail2 = "altro@esempio.it",
       .Note = "Prezzo 10 €\nseconda riga con “virgolette”"}}},
    // Bytes of ISO-8859-1 as they are, no FN: the name is made of N.
    {"Versione21Iso88591SenzaFN",
     "BEGIN:VCARD\r\n"
     "VERSION:2.1\r\n"
     "N;CHARSET=ISO-8859-1:Lef\xE8vre;Ren\xE9;;;\r\n"
     "TEL;PREF;VOICE:0543 1\r\n"
     "NOTE;CHARSET=ISO-8859-1:Caf\xE9\r\n"
     "END:VCARD\r\n",
     {{.Denominazione = "René Lefèvre",
       .Cognome = "Lefèvre",
       .Nome = "René",
       .TelefonoCasa = "0543 1",
       .Note = "Café"}}},
    {"Versione30Base64EGruppi",
     "BEGIN:VCARD\r\n"
     "VERSION:3.0\r\n"
     "PRODID:-//Apple Inc.//macOS 13.0//EN\r\n"
     "N:Bianchi;Anna;Maria;Dott.;\r\n"
     "FN:Dott. Anna Maria Bianchi\r\n"
     "ORG:Studio Bianchi;Contabilità\r\n"
     "item1.EMAIL;type=INTERNET;type=pref:anna@studio.it\r\n"
     "item1.X-ABLabel:_$!<Work>!$_\r\n"
     "item2.EMAIL;type=INTERNET:anna@casa.it\r\n"
     "TEL;type=CELL;type=VOICE;type=pref:+39 333 0000001\r\n"
     "TEL;type=IPHONE;type=CELL;type=VOICE:+39 333 0000002\r\n"
     "TEL;type=WORK;type=VOICE:02 1111\r\n"
     "item3.ADR;type=WORK;type=pref:;;Corso Italia 5;Milano;MI;20122;Italia\r\n"
     "item3.X-ABADR:it\r\n"
     "NOTE;ENCODING=b;CHARSET=UTF-8:Tm90YSBpbiBiYXNlNjQ6IGNpdHTDoApmaW5l\r\n"
     "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/"
     "2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U\r\n"
     " HRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwh\r\n"
     "X-SOCIALPROFILE;type=twitter:https://twitter.com/anna\r\n"
     "END:VCARD\r\n",
     {{.Denominazione = "Dott. Anna Maria Bianchi",
       .Cognome = "Bianchi",
       .Nome = "Anna Maria",
       .Indirizzo = "Corso Italia 5",
       .Citta = "Milano",
       .Provincia = "MI",
       .CAP = "20122",
       .Nazione = "Italia",
       .Cellulare1 = "+39 333 0000001",
       .Cellulare2 = "+39 333 0000002",
       .TelefonoUfficio = "02 1111",
       .Mail1 = "anna@studio.it",
       .Mail2 = "anna@casa.it",
       .Note = "Nota in base64: città\nfine"}}},
    {"Versione40ListeDiTipiEPref",
     "BEGIN:VCARD\r\n"
     "VERSION:4.0\r\n"
     "FN:Studio Verdi\\, Neri & C.\r\n"
     "N:Verdi;Luca;;;\r\n"
     "TEL;VALUE=uri;TYPE=\"voice,work\":tel:+39-02-555-0101\r\n"
     "TEL;VALUE=uri;TYPE=cell:tel:+39-333-555-0102\r\n"
     "TEL;TYPE=\"fax,work\";VALUE=uri:tel:+39-02-555-0103\r\n"
     "TEL;TYPE=home:0543 555 0104\r\n"
     "EMAIL;TYPE=work:luca@verdi.example\r\n"
     "EMAIL;PREF=1:luca.verdi@example.it\r\n"
     "ADR;TYPE=home;LABEL=\"Via Po 7: scala B; Torino\":;;Via Po 7;Torino;TO;10124;Italia\r\n"
     "NOTE;LANGUAGE=it:Note con\\, virgole\\; punto e virgola e \\\\ barra\r\n"
     "PHOTO:data:image/png;base64,iVBORw0KGgo=\r\n"
     "END:VCARD\r\n",
     {{.Denominazione = "Studio Verdi, Neri & C.",
       .Cognome = "Verdi",
       .Nome = "Luca",
       .Indirizzo = "Via Po 7",
       .Citta = "Torino",
       .Provincia = "TO",
       .CAP = "10124",
       .Nazione = "Italia",
       .Cellulare1 = "+39-333-555-0102",
       .TelefonoCasa = "0543 555 0104",
       .TelefonoUfficio = "+39-02-555-0101",
       .Fax = "+39-02-555-0103",
       .Mail1 = "luca.verdi@example.it",
       .Mail2 = "luca@verdi.example",
       .Note = "Note con, virgole; punto e virgola e \\ barra"}}},
    // No CHARSET anywhere and bytes that are no UTF-8: a Windows program's own code page.
    {"FileWindows1252SenzaCharset",
     "BEGIN:VCARD\r\n"
     "VERSION:3.0\r\n"
     "FN:Caff\xE8 dell'Euro \x80\r\n"
     "N:Caff\xE8;;;;\r\n"
     "NOTE:\x93"
     "citazione\x94\r\n"
     "END:VCARD\r\n",
     {{.Denominazione = "Caffè dell'Euro €", .Cognome = "Caffè", .Note = "“citazione”"}}},
    // A byte order mark, lines ended by LF alone, names in lower case, folds after a blank and
    // after a tab, one of them inside the two bytes of "è".
    {"RigheRipiegate",
     "\xEF\xBB\xBF"
     "begin:vcard\n"
     "version:3.0\n"
     "fn:Giovanni\n"
     "  Rossi\n"
     "note:prima parte \xC3\n"
     " \xA8 seconda\n"
     "\tparte\n"
     "end:vcard\n",
     {{.Denominazione = "Giovanni Rossi", .Note = "prima parte è secondaparte"}}},
    // Without FN nor N the organisation names the contact; a phone without type goes to the
    // first voice field left; a card without any name reads as one without Denominazione.
    {"SchedeSenzaNome",
     "BEGIN:VCARD\r\n"
     "VERSION:3.0\r\n"
     "N:;;;;\r\n"
     "ORG:Ferramenta Rossi;Vendite\r\n"
     "TEL:0543 9\r\n"
     "TEL;TYPE=HOME:0543 8\r\n"
     "END:VCARD\r\n"
     "BEGIN:VCARD\r\n"
     "VERSION:3.0\r\n"
     "EMAIL:nessuno@esempio.it\r\n"
     "END:VCARD\r\n",
     {{.Denominazione = "Ferramenta Rossi", .TelefonoCasa = "0543 8", .TelefonoUfficio = "0543 9"},
      {.Mail1 = "nessuno@esempio.it"}}},
    // A card inside a card (2.1's AGENT) is not a contact; a 2.1 base64 body ends at a blank
    // line; phones and addresses beyond the fields are counted, not kept.
    {"Versione21AgenteEFotoEValoriInPiu",
     "BEGIN:VCARD\r\n"
     "VERSION:2.1\r\n"
     "FN:Capo\r\n"
     "AGENT:\r\n"
     "BEGIN:VCARD\r\n"
     "VERSION:2.1\r\n"
     "FN:Segretaria\r\n"
     "TEL;WORK:111\r\n"
     "END:VCARD\r\n"
     "TEL;WORK:222\r\n"
     "PHOTO;ENCODING=BASE64;TYPE=GIF:\r\n"
     "    R0lGODdhfgA4AOYAAAAAAK+vr62trVIxa6WlpZ+fnzEpCEpzlAha/0Kc74+PjyGM\r\n"
     "    SuecKRhrtX9/fzExORBSjCEYCGtra2NjYyF7nDGE50JrhAg51qWtOTl7vee1MWu1\r\n"
     "\r\n"
     "TEL;FAX:1\r\n"
     "TEL;FAX:2\r\n"
     "EMAIL:a@x.it\r\n"
     "EMAIL:b@x.it\r\n"
     "EMAIL:c@x.it\r\n"
     "X-TARVO-GRADO:7\r\n"
     "END:VCARD\r\n",
     {{.Denominazione = "Capo",
       .TelefonoUfficio = "222",
       .Fax = "1",
       .Mail1 = "a@x.it",
       .Mail2 = "b@x.it",
       .Grado = 7,
       .SenzaPosto = 2}}},
};

// In SchedeSenzaNome the untyped TEL comes first in the card, yet it ends in TelefonoUfficio
// because the later HOME phone keeps TelefonoCasa: untyped phones take only what typed ones leave.
class VCardLetturaTest : public ::testing::TestWithParam<CasoLettura>
{
};

// In RigheRipiegate unfolding removes the line break and exactly one leading blank or tab, so
// "seconda" and "parte" join with no space between them. A character split across a fold is
// rejoined before its bytes are decoded.
TEST_P(VCardLetturaTest, ReadsEachFieldWhereItBelongs)
{
    // The whole vector is compared, so the count, order and every field matter, Grado and
    // SenzaPosto included. In the AGENT case the inner card's phone is dropped. The second fax has
    // no field left, and neither does the third email, so SenzaPosto is 2.
    EXPECT_EQ(vcard::leggi(GetParam().file), GetParam().attesi);
}

// The lambda turns each case's nome into the test name, so a failure names the form that broke.
INSTANTIATE_TEST_SUITE_P(FormeDiAltriProgrammi, VCardLetturaTest, ::testing::ValuesIn(CasiLettura),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoRifiutato
{
    const char* nome;
    QByteArray file;
    // The exact UTF-8 text EError::Message() must equal.
    const char* motivo;
};

void PrintTo(const CasoRifiutato& caso, std::ostream* os)
{
    *os << caso.nome;
}

const CasoRifiutato CasiRifiutati[] = {
    {"Vuoto", "", "non contiene nessuna scheda vCard"},
    {"SoloRigheVuote", "\r\n\r\n  \r\n", "non contiene nessuna scheda vCard"},
    {"UnCalendario", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n",
     "non è un file vCard (la riga 1 non è BEGIN:VCARD)"},
    {"UnaImmagine", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", "la riga 1 non è una proprietà vCard"},
    {"TroncatoNellaPrimaScheda", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nTEL;TYPE=CELL:33",
     "la scheda che inizia alla riga 1 non termina con END:VCARD (il file è incompleto)"},
    {"TroncatoDentroUnaRiga", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nTEL;TY",
     "la scheda che inizia alla riga 1 non termina con END:VCARD (il file è incompleto)"},
    {"TroncatoNellaSeconda",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bru",
     "la scheda che inizia alla riga 5 non termina con END:VCARD (il file è incompleto)"},
    {"RigaSenzaDuePunti", "BEGIN:VCARD\r\nFN:Anna\r\nquesta riga non ha senso\r\nEND:VCARD\r\n",
     "la riga 3 non è una proprietà vCard"},
    {"NomeConSpazi", "BEGIN:VCARD\r\nFN:Anna\r\nTEL NUMERO:33\r\nEND:VCARD\r\n",
     "la riga 3 non è una proprietà vCard"},
    {"VirgoletteNonChiuse", "BEGIN:VCARD\r\nFN:Anna\r\nNOTE;X-A=\"abc:def\r\nEND:VCARD\r\n",
     "la riga 3 non è una proprietà vCard"},
    {"TestoFuoriDaUnaScheda", "BEGIN:VCARD\r\nFN:Anna\r\nEND:VCARD\r\nNOTE:sola\r\n",
     "la riga 4 è fuori da una scheda (manca BEGIN:VCARD)"},
};

class VCardRifiutoTest : public ::testing::TestWithParam<CasoRifiutato>
{
};

TEST_P(VCardRifiutoTest, GivesTheReasonAndNothingElse)
{
    // Only EError is caught, so any other exception fails the test as an error. A successful read
    // is itself a failure, reported with the number of contacts read.
    try {
        const std::vector<TContatto> letti = vcard::leggi(GetParam().file);
        ADD_FAILURE() << "read " << letti.size() << " contacts";
    } catch (const EError& e) {
        // Exact equality, so any change to a reason's wording must be matched here.
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().motivo));
    }
}

INSTANTIATE_TEST_SUITE_P(FileNonValidi, VCardRifiutoTest, ::testing::ValuesIn(CasiRifiutati),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- Writing -------------------------------------------------------------------------------

const TContatto Completo = {.Denominazione = "Caffè \"Il Moro\"; bar, tabacchi",
                            .Cognome = "Moro; Neri",
                            .Nome = "Anna, Maria",
                            .CodiceFiscale = "MRONNA80A01D704X",
                            .PartitaIVA = "01234567890",
                            .Indirizzo = "Via Roma 1\\2",
                            .Citta = "Forlì",
                            .Provincia = "FC",
                            .CAP = "47121",
                            .Nazione = "Italia",
                            .Cellulare1 = "333 1",
                            .Cellulare2 = "333 2",
                            .TelefonoCasa = "0543 3",
                            .TelefonoUfficio = "0543 4",
                            .Fax = "0543 5",
                            .Mail1 = "anna@moro.it",
                            .Mail2 = "bar@moro.it",
                            .Note = "sconto 10%\nchiuso lunedì",
                            .Grado = 3};

// Completo fills every field and puts in its texts the characters vCard escapes: semicolons,
// commas, a backslash, a newline and a double quote.
TEST(VCardScritturaTest, WritesEachVersionsOwnForms)
{
    // Only this prefix is checked, because the rest of the PRODID line varies with the build.
    const QByteArray comune = "PRODID:-//Tarvo//Tarvo ";
    const QByteArray v3 = vcard::scrivi({Completo}, Versione::V3_0);
    const QByteArray v4 = vcard::scrivi({Completo}, Versione::V4_0);
    // The release number is the build's own.
    const auto senzaProdotto = [](QByteArray b) {
        // The lambda takes its array by value, so v3 and v4 stay whole. It removes from "PRODID:"
        // through that line's CRLF: for a 20-byte line found at i, indexOf returns i+20, and 20+2
        // bytes are removed.
        const qsizetype i = b.indexOf("PRODID:");
        return b.remove(i, b.indexOf("\r\n", i) + 2 - i);
    };
    EXPECT_TRUE(v3.contains(comune));
    // In 3.0, FN escapes both ';' and ','. In N, ';' separates components and is escaped inside
    // them. A backslash is doubled and a newline becomes "\n". Type words are upper case and
    // comma-joined, PREF is one more type, and the three X- properties come last.
    EXPECT_EQ(senzaProdotto(v3), "BEGIN:VCARD\r\n"
                                 "VERSION:3.0\r\n"
                                 "FN:Caffè \"Il Moro\"\\; bar\\, tabacchi\r\n"
                                 "N:Moro\\; Neri;Anna\\, Maria;;;\r\n"
                                 "ADR:;;Via Roma 1\\\\2;Forlì;FC;47121;Italia\r\n"
                                 "TEL;TYPE=CELL:333 1\r\n"
                                 "TEL;TYPE=CELL:333 2\r\n"
                                 "TEL;TYPE=HOME,VOICE:0543 3\r\n"
                                 "TEL;TYPE=WORK,VOICE:0543 4\r\n"
                                 "TEL;TYPE=FAX:0543 5\r\n"
                                 "EMAIL;TYPE=INTERNET,PREF:anna@moro.it\r\n"
                                 "EMAIL;TYPE=INTERNET:bar@moro.it\r\n"
                                 "NOTE:sconto 10%\\nchiuso lunedì\r\n"
                                 "X-TARVO-CODICEFISCALE:MRONNA80A01D704X\r\n"
                                 "X-TARVO-PARTITAIVA:01234567890\r\n"
                                 "X-TARVO-GRADO:3\r\n"
                                 "END:VCARD\r\n");
    // 4.0 leaves a semicolon of a plain text as it is.
    EXPECT_EQ(senzaProdotto(v4), "BEGIN:VCARD\r\n"
                                 "VERSION:4.0\r\n"
                                 "FN:Caffè \"Il Moro\"; bar\\, tabacchi\r\n"
                                 "N:Moro\\; Neri;Anna\\, Maria;;;\r\n"
                                 "ADR:;;Via Roma 1\\\\2;Forlì;FC;47121;Italia\r\n"
                                 "TEL;TYPE=cell:333 1\r\n"
                                 "TEL;TYPE=cell:333 2\r\n"
                                 "TEL;TYPE=\"home,voice\":0543 3\r\n"
                                 "TEL;TYPE=\"work,voice\":0543 4\r\n"
                                 "TEL;TYPE=fax:0543 5\r\n"
                                 "EMAIL;PREF=1:anna@moro.it\r\n"
                                 "EMAIL:bar@moro.it\r\n"
                                 "NOTE:sconto 10%\\nchiuso lunedì\r\n"
                                 "X-TARVO-CODICEFISCALE:MRONNA80A01D704X\r\n"
                                 "X-TARVO-PARTITAIVA:01234567890\r\n"
                                 "X-TARVO-GRADO:3\r\n"
                                 "END:VCARD\r\n");
    // Empty fields write nothing; 3.0 still has its N.
    EXPECT_EQ(
        senzaProdotto(vcard::scrivi({{.Denominazione = "Solo"}}, Versione::V3_0)),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Solo\r\nN:;;;;\r\nX-TARVO-GRADO:0\r\nEND:VCARD\r\n");
    // The grade is written even at 0, while 4.0 drops the empty N that 3.0 keeps.
    EXPECT_EQ(senzaProdotto(vcard::scrivi({{.Denominazione = "Solo"}}, Versione::V4_0)),
              "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Solo\r\nX-TARVO-GRADO:0\r\nEND:VCARD\r\n");
}

// Runs each test once for 3.0 and once for 4.0.
class VCardVersioneTest : public ::testing::TestWithParam<Versione>
{
};

TEST_P(VCardVersioneTest, FoldsAt75OctetsNeverInsideACharacter)
{
    // Two-byte and three-byte characters at every offset against the fold.
    QString nota;
    // Each round adds 6 bytes of UTF-8 (2 + 1 + 3) plus 0 to 3 y's, so the multibyte characters
    // shift by one byte against the 75-octet boundary from round to round. Sixty rounds give 450
    // bytes, enough for several folds.
    for (int i = 0; i < 60; ++i)
        nota += QStringLiteral("àx€") + QString(i % 4, u'y');
    const QByteArray file = vcard::scrivi({{.Denominazione = "Lunga", .Note = nota}}, GetParam());

    const QList<QByteArray> righe = file.split('\n');
    // Output ending in CRLF leaves an empty last piece after the split on '\n'; every earlier
    // piece must then end in '\r'.
    ASSERT_TRUE(righe.last().isEmpty());
    int ripiegate = 0;
    for (qsizetype i = 0; i + 1 < righe.size(); ++i) {
        const QByteArray& riga = righe[i];
        ASSERT_TRUE(riga.endsWith('\r')) << i;
        const QByteArray testo = riga.chopped(1);
        // The 75 octets include the leading blank of a continuation line but not the CRLF.
        EXPECT_LE(testo.size(), 75) << i;
        // After its fold blank, each line must be valid UTF-8 on its own; a fold that split a
        // character would leave a partial sequence at one line's end and the next line's start.
        EXPECT_TRUE(QByteArrayView(testo.startsWith(' ') ? testo.mid(1) : testo).isValidUtf8())
            << i;
        ripiegate += testo.startsWith(' ') ? 1 : 0;
    }
    // More than three continuation lines prove folding really happened, so the checks above are
    // not met trivially.
    EXPECT_GT(ripiegate, 3);
    QByteArray unita = file;
    // Removing every CRLF followed by a blank must rebuild the note exactly; the note holds no
    // character that needs escaping, so its UTF-8 appears verbatim.
    unita.replace("\r\n ", "");
    EXPECT_TRUE(unita.contains("NOTE:" + nota.toUtf8() + "\r\n"));
}

// Whatever a book holds comes back as it was, also the fields only Tarvo has, a second phone
// or address whose first is empty, and texts full of what vCard escapes.
TEST_P(VCardVersioneTest, WhatItWritesReadsBackTheSame)
{
    // The second contact checks that a value in Cellulare2 or Mail2 does not move up into the
    // empty first field. The third mixes real and literal backslashes, escapes and newlines. The
    // last one's 2048 euro signs (6144 bytes) force many folds.
    const std::vector<TContatto> contatti = {
        Completo,
        {.Denominazione = "Solo il secondo", .Cellulare2 = "347 2", .Mail2 = "due@x.it"},
        {.Denominazione = "Barre \\ e \\n finti", .Note = "riga\\\n\\;;,\\,:\n\nfine", .Grado = 5},
        // A phone that reads as a "tel:" address stays a text without VALUE=uri.
        {.Denominazione = "Nome",
         .Cognome = "Solo cognome",
         .Nazione = "Svizzera",
         .TelefonoCasa = "tel: 0543",
         .Fax = "1"},
        {.Denominazione = QString(64, u'è'), .Note = QString(2048, u'€')},
    };
    // Reading what was written must give back equal contacts in the same order; SenzaPosto is at
    // its default on both sides.
    EXPECT_EQ(vcard::leggi(vcard::scrivi(contatti, GetParam())), contatti);
}

INSTANTIATE_TEST_SUITE_P(Versioni, VCardVersioneTest,
                         ::testing::Values(Versione::V3_0, Versione::V4_0), [](const auto& info) {
                             // Test names must be identifiers, so each Versione is mapped to a
                             // fixed string.
                             return info.param == Versione::V3_0 ? std::string("V3_0")
                                                                 : std::string("V4_0");
                         });

} // namespace
