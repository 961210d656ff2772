/*
 * Helpers shared by the vCard tests. PrintTo makes failed contact comparisons readable.
 * eseguiPeerVCard feeds bytes to an external Python script and returns what it prints. The fixture
 * methods either drive the address book window's export and import buttons through a scripted file
 * dialog, or write and read book files directly through the record store. The CampiTesto table
 * pairs each book field name with the matching TContatto member, so seeding, reading back and
 * printing all walk the same text fields in the same order; Grado is handled apart as an integer.
 */
#include "tests/addressbook/VCardSupport.h"

#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Membinarystreamformat.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/FileDialog.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Each text field of a book with its place in a card's contact.
const std::pair<const QString&, QString vcard::TContatto::*> CampiTesto[] = {
    {campi::Denominazione, &vcard::TContatto::Denominazione},
    {campi::Cognome, &vcard::TContatto::Cognome},
    {campi::Nome, &vcard::TContatto::Nome},
    {campi::CodiceFiscale, &vcard::TContatto::CodiceFiscale},
    {campi::PartitaIVA, &vcard::TContatto::PartitaIVA},
    {campi::Indirizzo, &vcard::TContatto::Indirizzo},
    {campi::Citta, &vcard::TContatto::Citta},
    {campi::Provincia, &vcard::TContatto::Provincia},
    {campi::CAP, &vcard::TContatto::CAP},
    {campi::Nazione, &vcard::TContatto::Nazione},
    {campi::Cellulare1, &vcard::TContatto::Cellulare1},
    {campi::Cellulare2, &vcard::TContatto::Cellulare2},
    {campi::TelefonoCasa, &vcard::TContatto::TelefonoCasa},
    {campi::TelefonoUfficio, &vcard::TContatto::TelefonoUfficio},
    {campi::Fax, &vcard::TContatto::Fax},
    {campi::Mail1, &vcard::TContatto::Mail1},
    {campi::Mail2, &vcard::TContatto::Mail2},
    {campi::Note, &vcard::TContatto::Note},
};

// Built from schemi::impostazioniSaveFormat(); seeding and reading both use this one function, so
// a seeded file is read back with the same layout.
TBinaryStreamFormat formato()
{
    return TBinaryStreamFormat(schemi::impostazioniSaveFormat());
}

} // namespace

namespace vcard {

// Text fields are printed only when not empty, in table order, but Grado and SenzaPosto are always
// printed, since they have no empty value.
void PrintTo(const TContatto& c, std::ostream* os)
{
    *os << "{";
    for (const auto& [nome, membro] : CampiTesto)
        if (!(c.*membro).isEmpty())
            *os << nome.toStdString() << "=\"" << (c.*membro).toStdString() << "\" ";
    *os << "Grado=" << c.Grado << " SenzaPosto=" << c.SenzaPosto << "}";
}

} // namespace vcard

QByteArray eseguiPeerVCard(const QStringList& argomenti, const QByteArray& ingresso)
{
    // The interpreter and script path come from build definitions; the script path goes first, so
    // the caller's arguments follow it on the command line.
    QProcess python;
    // Its complaints go to the test's own error output.
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral(PYTHON_SISTEMA),
                 QStringList{QStringLiteral(VCARD_PEER_PY)} + argomenti);
    // A peer that cannot start is recorded as a non-fatal failure and yields an empty array, so
    // the calling test goes on and its comparisons fail on that empty output.
    if (!python.waitForStarted(10000)) {
        ADD_FAILURE() << "vobject's peer did not start: " << python.errorString().toStdString();
        return {};
    }
    python.write(ingresso);
    // Closing the write channel gives the peer end of file, which a script that reads its standard
    // input to the end needs before it can answer.
    python.closeWriteChannel();
    if (!python.waitForFinished(60000)) {
        // After the 60-second wait the process is killed and given 5 more seconds, so the QProcess
        // is not destroyed while still running.
        python.kill();
        python.waitForFinished(5000);
        ADD_FAILURE() << "vobject's peer did not end";
        return {};
    }
    // These are EXPECTs rather than returns: the output is still handed back so the test can also
    // compare it.
    EXPECT_EQ(python.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(python.exitCode(), 0) << "vcard_peer.py " << argomenti.join(u' ').toStdString();
    return python.readAllStandardOutput();
}

void VCardRubricaTest::esporta(const QString& file, int filtro)
{
    // The dialog's answer must be queued before the click, since the button asks the scripted
    // dialog while handling it.
    platform::FileDialogScript::setNextChoice(file, filtro);
    clicca("BtnEsportaVCard");
}

void VCardRubricaTest::importa(const QString& file)
{
    // Import always answers with the first filter position.
    platform::FileDialogScript::setNextChoice(file, 1);
    clicca("BtnImportaVCard");
}

void VCardRubricaTest::seminaContatti(const QString& file,
                                      const std::vector<vcard::TContatto>& contatti)
{
    // Append opens a new record, every text field and Grado are set from the contact, and Post
    // stores it; SenzaPosto is not written.
    TMemTable t(QStringLiteral("Seme"));
    schemi::definisciRubrica(t);
    t.Open();
    for (const vcard::TContatto& c : contatti) {
        t.Append();
        for (const auto& [campo, membro] : CampiTesto)
            t.FieldByName(campo).SetAsString(c.*membro);
        t.FieldByName(campi::Grado).SetAsInteger(c.Grado);
        t.Post();
    }
    // mkpath also succeeds when the directory already exists, so seeding twice in one test works.
    QDir().mkpath(percorso(QStringLiteral("Rubrica")));
    TBinaryStreamFormat f = formato();
    t.SaveToFileViaFormat(percorso(QStringLiteral("Rubrica/") + file), &f);
}

std::vector<vcard::TContatto> VCardRubricaTest::contattiDelLibro(const QString& file)
{
    TMemTable t(QStringLiteral("Lettura"));
    TBinaryStreamFormat f = formato();
    t.LoadFromFileViaFormat(percorso(QStringLiteral("Rubrica/") + file), &f);
    std::vector<vcard::TContatto> contatti;
    // First, Eof and Next walk the records in file order; an empty book gives an empty vector.
    // SenzaPosto is never set here, so it keeps TContatto's default.
    for (t.First(); !t.Eof(); t.Next()) {
        vcard::TContatto c;
        for (const auto& [campo, membro] : CampiTesto)
            c.*membro = t.FieldByName(campo).AsString();
        c.Grado = t.FieldByName(campi::Grado).AsInteger();
        contatti.push_back(c);
    }
    return contatti;
}
