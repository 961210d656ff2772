// The vCard files against a real peer, Python's vobject: what the address book exports, in
// both versions, is read by it with every field where vCard puts it, and the cards it writes
// import into the right fields.
#include "tests/addressbook/VCardSupport.h"

#include "tests/support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using vcard::TContatto;

namespace {

// The default book, opened at start, so seeding it needs no menu choice.
const QString Predefinita = QStringLiteral("Predefinita.rbr");

// Every field filled, with semicolons, commas, a backslash, quotes, a line break and a note long
// enough to be folded, so both escaping and folding are exercised.
const TContatto Completo = {
    .Denominazione = "Caffè \"Il Moro\"; bar, tabacchi",
    .Cognome = "Moro; Neri",
    .Nome = "Anna, Maria",
    .CodiceFiscale = "MRONNA80A41D704X",
    .PartitaIVA = "01234567890",
    .Indirizzo = "Via Roma 1; scala B\\2",
    .Citta = "Forlì",
    .Provincia = "FC",
    .CAP = "47121",
    .Nazione = "Italia",
    .Cellulare1 = "+39 333 1234567",
    .Cellulare2 = "+39 347 7654321",
    .TelefonoCasa = "0543 123456",
    .TelefonoUfficio = "0543 654321",
    .Fax = "0543 654322",
    .Mail1 = "anna@moro.example",
    .Mail2 = "bar@moro.example",
    .Note = "Sconto 10% ai soci; chiuso il lunedì, aperto la domenica.\nSeconda riga con € e "
            "“virgolette” che va ben oltre i settantacinque byte di una riga, àèìòù.",
    .Grado = 3};
// Only a name and a second mobile: the 4.0 card has no N, the 3.0 card an N of empty parts, and
// both have no ADR, one TEL and grade "0".
const TContatto Essenziale = {.Denominazione = "Zeta", .Cellulare2 = "333 2"};

// One value as the peer prints it.
QJsonObject voce(const QJsonValue& valore, const QStringList& tipi = {}, const QString& pref = {})
{
    // pref stays empty and tipi an empty array unless given.
    return {{"valore", valore}, {"tipi", QJsonArray::fromStringList(tipi)}, {"pref", pref}};
}

// What vobject must find in the card of a contact: every field in its vCard home.
QJsonObject atteso(const TContatto& c, bool v4)
{
    QJsonObject scheda;
    // Appends to the property's array, so repeated properties such as TEL and EMAIL keep the order
    // in which they were added.
    const auto metti = [&scheda](const char* nome, const QJsonObject& v) {
        QJsonArray voci = scheda.value(QLatin1String(nome)).toArray();
        voci.append(v);
        scheda.insert(QLatin1String(nome), voci);
    };
    metti("FN", voce(c.Denominazione));
    // A 3.0 card always carries N, a 4.0 card only when the surname or the first name is set.
    if (!v4 || !(c.Cognome + c.Nome).isEmpty())
        metti("N", voce(QJsonArray{c.Cognome, c.Nome, "", "", ""}));
    // ADR appears only when street or city is set; its two leading parts, post office box and
    // extended address, stay empty, then come street, city, province, postal code and country.
    if (!(c.Indirizzo + c.Citta).isEmpty())
        metti("ADR", voce(QJsonArray{"", "", c.Indirizzo, c.Citta, c.Provincia, c.CAP, c.Nazione}));
    // Each phone field has its own lower-case types, as the peer prints them.
    const std::pair<QString, QStringList> telefoni[] = {{c.Cellulare1, {"cell"}},
                                                        {c.Cellulare2, {"cell"}},
                                                        {c.TelefonoCasa, {"home", "voice"}},
                                                        {c.TelefonoUfficio, {"voice", "work"}},
                                                        {c.Fax, {"fax"}}};
    for (const auto& [numero, tipi] : telefoni)
        if (!numero.isEmpty())
            metti("TEL", voce(numero, tipi));
    if (!c.Mail1.isEmpty())
        metti("EMAIL", v4 ? voce(c.Mail1, {}, "1") : voce(c.Mail1, {"internet", "pref"}));
    if (!c.Mail2.isEmpty())
        metti("EMAIL", voce(c.Mail2, v4 ? QStringList() : QStringList{"internet"}));
    if (!c.Note.isEmpty())
        metti("NOTE", voce(c.Note));
    if (!c.CodiceFiscale.isEmpty())
        metti("X-TARVO-CODICEFISCALE", voce(c.CodiceFiscale));
    if (!c.PartitaIVA.isEmpty())
        metti("X-TARVO-PARTITAIVA", voce(c.PartitaIVA));
    // The grade is always present, even when it is 0.
    metti("X-TARVO-GRADO", voce(QString::number(c.Grado)));
    return scheda;
}

// The parameter is the export filter: 1 for vCard 4.0, 2 for 3.0.
class VCardPeerTest : public VCardRubricaTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(VCardPeerTest, WhatWeExportVobjectReadsWithEveryFieldInItsPlace)
{
    const bool v4 = GetParam() == 1;
    // Essenziale is seeded first yet read back second: the export follows the book's order, where
    // "Caffè..." sorts before "Zeta".
    seminaContatti(Predefinita, {Essenziale, Completo});
    avvia();
    esporta(filePath("rubrica.vcf"), GetParam());
    ASSERT_EQ(prendiMessaggi().size(), 1);

    // The peer reads the file and prints one JSON object per card, each property an array of voce
    // objects.
    const QJsonArray letti =
        QJsonDocument::fromJson(eseguiPeerVCard({"leggi", filePath("rubrica.vcf")})).array();
    ASSERT_EQ(letti.size(), 2);
    const TContatto* contatti[] = {&Completo, &Essenziale};
    for (int i = 0; i < 2; ++i) {
        QJsonObject scheda = letti[i].toObject();
        // VERSION is taken out before the comparison and must match the filter; PRODID is dropped
        // because no contact field feeds it.
        EXPECT_EQ(scheda.take("VERSION").toArray()[0].toObject()["valore"],
                  v4 ? QStringLiteral("4.0") : QStringLiteral("3.0"));
        scheda.remove("PRODID");
        EXPECT_EQ(scheda, atteso(*contatti[i], v4)) << QJsonDocument(scheda).toJson().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Versioni, VCardPeerTest, ::testing::Values(1, 2), [](const auto& info) {
    return std::string(info.param == 1 ? "V4_0" : "V3_0");
});

TEST_F(VCardRubricaTest, CardsVobjectWritesImportIntoTheirFields)
{
    const QByteArray contatti = R"([
      {"FN": [{"valore": "Zoë Rossi; Bar, Tabacchi"}],
       "N": [{"valore": ["Rossi", "Zoë"]}],
       "ADR": [{"valore": ["Via Roma 1", "Forlì", "FC", "47121", "Italia"], "tipi": ["HOME"]}],
       "TEL": [{"valore": "333 1", "tipi": ["CELL"]},
               {"valore": "0543 2", "tipi": ["HOME", "VOICE"]},
               {"valore": "02 3", "tipi": ["WORK", "VOICE"]},
               {"valore": "02 4", "tipi": ["WORK", "FAX"]},
               {"valore": "347 5", "tipi": ["CELL"]}],
       "EMAIL": [{"valore": "zoe@casa.it", "tipi": ["INTERNET"]},
                 {"valore": "zoe@bar.it", "tipi": ["INTERNET", "PREF"]}],
       "NOTE": [{"valore": "Una nota che va oltre i settantacinque byte della riga, così vobject la ripiega.\nSeconda riga; con, segni \\ e accenti àèìòù"}],
       "X-TARVO-GRADO": [{"valore": "4"}],
       "X-TARVO-CODICEFISCALE": [{"valore": "RSSZOE80A41D704X"}]},
      {"FN": [{"valore": "Carlo Neri"}],
       "N": [{"valore": ["Neri", "Carlo"]}],
       "TEL": [{"valore": "0543 9"}]}
    ])";
    // The peer writes these cards with its own escaping and folding, and the program then imports
    // that file.
    eseguiPeerVCard({"scrivi", filePath("vobject.vcf")}, contatti);
    avvia();
    importa(filePath("vobject.vcf"));

    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Importa vCard: Importazione dal file \"vobject.vcf\" terminata.\n\n"
                           "Nominativi aggiunti: 2"}));
    // The first CELL number fills Cellulare1 and the next Cellulare2, HOME VOICE the home phone,
    // WORK VOICE the office and WORK FAX the fax; the mail marked PREF becomes Mail1 though listed
    // second, and Carlo's untyped TEL lands in the home phone.
    EXPECT_EQ(contattiDelLibro(Predefinita),
              (std::vector<TContatto>{
                  {.Denominazione = "Carlo Neri",
                   .Cognome = "Neri",
                   .Nome = "Carlo",
                   .TelefonoCasa = "0543 9"},
                  {.Denominazione = "Zoë Rossi; Bar, Tabacchi",
                   .Cognome = "Rossi",
                   .Nome = "Zoë",
                   .CodiceFiscale = "RSSZOE80A41D704X",
                   .Indirizzo = "Via Roma 1",
                   .Citta = "Forlì",
                   .Provincia = "FC",
                   .CAP = "47121",
                   .Nazione = "Italia",
                   .Cellulare1 = "333 1",
                   .Cellulare2 = "347 5",
                   .TelefonoCasa = "0543 2",
                   .TelefonoUfficio = "02 3",
                   .Fax = "02 4",
                   .Mail1 = "zoe@bar.it",
                   .Mail2 = "zoe@casa.it",
                   .Note = "Una nota che va oltre i settantacinque byte della riga, così vobject "
                           "la ripiega.\nSeconda riga; con, segni \\ e accenti àèìòù",
                   .Grado = 4}}));
}

} // namespace
