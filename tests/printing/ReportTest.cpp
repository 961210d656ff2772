// The three print commands end to end: the table each hands over, the template under
// "Reports", the preview and a PDF printed from it, read back with pdftotext.
#include "tests/printing/PrintingFixture.h"

#include "base/DateTime.h"
#include "organiser/core/Contesto.h"
#include "organiser/addressbook/ModuloRubrica.h"
#include "organiser/addressbook/Rubrica.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/core/Schemas.h"
#include "organiser/notes/Appunticategoria.h"
#include "organiser/notes/ModuloAppunti.h"
#include "organiser/printing/Anteprimastampa.h"
#include "organiser/printing/ModuloStampa.h"
#include "organiser/shell/Main.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FindChild.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

// A fixed day used by the agenda tests; the headings they expect, such as "Sabato 25 dicembre
// 2004", are this date as the agenda template prints it.
const QDate Natale(2004, 12, 25);

// Counts non-overlapping matches with QString::count, so a result of exactly 1 shows a line was
// printed once, neither lost nor repeated across a page break. The callers' texts are chosen so
// that no searched text is a prefix of another: "riga 1 della nota" does not match inside "riga 11
// della nota".
int occorrenze(const QString& testo, const QString& parola)
{
    return int(testo.count(parola));
}

} // namespace

// Adds nothing to PrintingTest; it only gives the end-to-end print tests their own suite name.
class ReportTest : public PrintingTest
{
};

TEST_F(ReportTest, DayWithoutAppointmentsStillOpensThePreview)
{
    // The only appointment is on the day after the chosen one, so the day filter has to drop it,
    // and the day still prints as an empty page.
    seminaAgenda({{Natale.addDays(1), QTime(10, 0), "Santo Stefano"}});
    avvia();
    scegliGiorno(Natale);

    const Stampato s = stampaInPdf([&] { cliccaStampa(); });
    // The scratch table that the agenda fills for each print holds nothing for an empty day, yet
    // the preview opens anyway.
    EXPECT_EQ(DC().TabellaAgendaAusiliaria.RecordCount(), 0);
    EXPECT_EQ(s.pagine, 1);
    EXPECT_TRUE(s.testo.contains("Sabato 25 dicembre 2004")) << s.testo.toStdString();
    EXPECT_TRUE(s.testo.contains("Nessun appuntamento in questo giorno."));
    EXPECT_TRUE(s.testo.contains("Pagina 1 di 1"));
    EXPECT_FALSE(s.testo.contains("Santo Stefano"));
}

TEST_F(ReportTest, DayListsItsAppointmentsInTimeOrderWhateverOrderTheyWereEnteredIn)
{
    // The appointments are seeded out of time order, with one the evening before and one the
    // morning after, so the test checks both the day filter and the sort by time.
    seminaAgenda({{Natale.addDays(-1), QTime(23, 0), "Vigilia"},
                  {Natale, QTime(14, 30), "Tombola", "In salotto con i nonni"},
                  {Natale, QTime(9, 0), "Messa", "Chiesa di San Marco"},
                  {Natale.addDays(1), QTime(8, 0), "Santo Stefano"}});
    avvia();
    scegliGiorno(Natale);

    const Stampato s = stampaInPdf([&] { cliccaStampa(); });
    // pdftotext's layout mode pads columns with a varying number of spaces, hence " +" between the
    // columns; the time is written with a dot because that is how a time reads by default in the
    // report engine.
    const qsizetype messa =
        s.testo.indexOf(QRegularExpression("09\\.00 +Messa +Chiesa di San Marco"));
    const qsizetype tombola =
        s.testo.indexOf(QRegularExpression("14\\.30 +Tombola +In salotto con i nonni"));
    EXPECT_GE(messa, 0) << s.testo.toStdString();
    // The afternoon appointment must come after the morning one in the printed text, even though
    // it was seeded first.
    EXPECT_GT(tombola, messa) << s.testo.toStdString();
    EXPECT_FALSE(s.testo.contains("Vigilia"));
    EXPECT_FALSE(s.testo.contains("Santo Stefano"));
    EXPECT_TRUE(s.testo.contains("Appuntamenti del giorno: 2"));

    // The day stays in the scratch table, in time order, until the next print.
    TMemTable& giorno = DC().TabellaAgendaAusiliaria;
    // The scratch table keeps only the chosen day's two rows after the print, sorted by time.
    ASSERT_EQ(giorno.RecordCount(), 2);
    giorno.First();
    EXPECT_EQ(giorno.FieldByName(campi::Commento).AsString(), "Messa");
    giorno.Next();
    EXPECT_EQ(giorno.FieldByName(campi::Commento).AsString(), "Tombola");
}

TEST_F(ReportTest, AfterTheTrayDoubleClickTheDayIsTodayWhateverTheTimeOfDay)
{
    // The fake clock stands at 16:45, between the two appointments of that day (8:15 and 18:00),
    // so both must print: the day is compared as a date, with no time of day.
    FakeClock orologio(QDateTime(QDate(2024, 3, 15), QTime(16, 45, 12)));
    seminaAgenda({{QDate(2024, 3, 14), QTime(9, 0), "Ieri"},
                  {QDate(2024, 3, 15), QTime(8, 15), "Dentista"},
                  {QDate(2024, 3, 15), QTime(18, 0), "Palestra"}});
    avvia();
    // The calendar is first moved far from the fake today, so the test fails unless the tray
    // double click brings it back.
    scegliGiorno(QDate(2024, 1, 1));
    principale().TrayIconDblClick();

    const Stampato s = stampaInPdf([&] { cliccaStampa(); });
    EXPECT_TRUE(s.testo.contains("Venerdì 15 marzo 2024")) << s.testo.toStdString();
    EXPECT_TRUE(s.testo.contains("Dentista"));
    EXPECT_TRUE(s.testo.contains("Palestra"));
    EXPECT_FALSE(s.testo.contains("Ieri"));
    // The print date in the footer comes from the same fake clock.
    EXPECT_TRUE(s.testo.contains("Stampata il 15/03/2024"));
}

TEST_F(ReportTest, CategoryPrintsItsNotesUnderItsName)
{
    avvia();
    // The category is chosen before the notes are added, so they go into "Casa" and StampaAppunti
    // prints that category.
    contesto().Categorie.SetCategoriaCorrente("Casa");
    aggiungiNota(QDate(2024, 3, 15), "Tetto", "Chiamare il muratore", 2);
    aggiungiNota(QDate(2024, 2, 1), "Bollette", "Luce e gas", 5);

    const Stampato s = stampaInPdf([&] { contesto().StampaAppunti(); });
    EXPECT_TRUE(s.testo.contains("Categoria: Casa")) << s.testo.toStdString();
    // The columns are date, priority, comment and description, with the layout padding between
    // them.
    EXPECT_TRUE(s.testo.contains(QRegularExpression("15/03/2024 +2 +Tetto +Chiamare il muratore")))
        << s.testo.toStdString();
    EXPECT_TRUE(s.testo.contains(QRegularExpression("01/02/2024 +5 +Bollette +Luce e gas")));
    EXPECT_TRUE(s.testo.contains("Appunti della categoria: 2"));
    // Text expected in the report heading.
    EXPECT_TRUE(s.testo.contains("Tarvo - Appunti: Casa"));
}

TEST_F(ReportTest, NotesEditorPrintsTheCategoryItHasOpen)
{
    {
        // A category file is written to disk before the start, in the binary save format the
        // program uses, so the notes editor finds "Lavoro" under "Appunti" when it loads.
        TMemTable t(QStringLiteral("Seme"));
        schemi::definisciAppunti(t);
        t.Open();
        t.Append();
        t.FieldByName(campi::Commento).SetAsString("Preventivo");
        t.FieldByName(campi::Data).SetAsDateTime(datetime::fromQDate(QDate(2024, 5, 2)));
        t.Post();
        QDir().mkpath(percorso("Appunti"));
        TBinaryStreamFormat formato(schemi::impostazioniSaveFormat());
        t.SaveToFileViaFormat(percorso("Appunti/Lavoro.ctg"), &formato);
    }
    // Only the notes and printing modules are started, so the print has to come from the editor's
    // own button.
    avviaEMostra({&notes::creaModulo, &printing::creaModulo});
    auto& note = modulo<notes::TModuloAppunti>("notes");
    TFormAppuntiCategoria* editor = note.formAppuntiCategoria();
    // The category is set before CaricaCategoria, which loads the category that is set at that
    // moment.
    editor->SetCategoriaCorrente("Lavoro");
    editor->CaricaCategoria();
    editor->show();

    const Stampato s = stampaInPdf([&] {
        QTest::mouseClick(findChildNamed<QToolButton>(editor, "BtnStampa"), Qt::LeftButton);
    });
    EXPECT_TRUE(s.testo.contains("Categoria: Lavoro")) << s.testo.toStdString();
    EXPECT_TRUE(s.testo.contains("Preventivo"));
}

TEST_F(ReportTest, AddressBookWindowPrintsTheBookItHasOpen)
{
    // The agenda module is started together with the address book and printing modules.
    avviaEMostra({&agenda::creaModulo, &addressbook::creaModulo, &printing::creaModulo});
    TFormRubrica* rubrica = modulo<addressbook::TModuloRubrica>("addressbook").formRubrica();
    rubrica->show();
    findChildNamed<QLineEdit>(rubrica, "EditDenominazione")->setText("Bianchi Srl");
    findChildNamed<QLineEdit>(rubrica, "EditCitta")->setText("Torino");
    // Adds the contact typed into the edit fields, so the open book holds one entry before the
    // print.
    QTest::mouseClick(findChildNamed<QPushButton>(rubrica, "Aggiungi"), Qt::LeftButton);

    const Stampato s = stampaInPdf([&] {
        QTest::mouseClick(findChildNamed<QToolButton>(rubrica, "BtnStampa"), Qt::LeftButton);
    });
    EXPECT_TRUE(s.testo.contains("Bianchi Srl")) << s.testo.toStdString();
    EXPECT_TRUE(s.testo.contains("Torino"));
    EXPECT_TRUE(s.testo.contains("Nominativi in rubrica: 1"));
    rubrica->hide();
}

TEST_F(ReportTest, BookLongerThanAPageGoesOnOverNumberedPagesWithTheHeadsOnEach)
{
    avvia();
    // Sixty contacts, each with many filled fields, are enough to run past a single A4 page.
    const int contatti = 60;
    for (int i = 1; i <= contatti; ++i) {
        // Zero-padded to three digits (1 gives "001"), so no contact name is a prefix of another
        // and the count of each name is exact.
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        aggiungiContatto({campi::Denominazione, "Contatto " + n, campi::Cognome, "Rossi",
                          campi::Nome, "Mario " + n, campi::Indirizzo, "Via Roma " + n,
                          campi::Citta, "Milano", campi::Provincia, "MI", campi::CAP, "20100",
                          campi::Cellulare1, "333 000" + n, campi::Mail1,
                          "mario" + n + "@esempio.it"});
    }

    const Stampato s = stampaInPdf([&] { contesto().StampaRubrica(); });
    ASSERT_GE(s.pagine, 2) << s.testo.toStdString();
    for (int p = 1; p <= s.pagine; ++p) {
        // Each page must carry its own number out of the total, and the column head "Nominativo"
        // must be repeated on every page.
        EXPECT_TRUE(s.pagina(p).contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(s.pagine)))
            << "page " << p;
        EXPECT_TRUE(s.pagina(p).contains("Nominativo")) << "page " << p;
    }
    for (int i = 1; i <= contatti; ++i)
        EXPECT_EQ(
            occorrenze(s.testo, QStringLiteral("Contatto %1").arg(i, 3, 10, QLatin1Char('0'))), 1)
            << i;
    // The total line belongs to the summary at the end, so it is looked for on the last page.
    EXPECT_TRUE(s.pagina(s.pagine).contains("Nominativi in rubrica: 60"));
    // Lines whose fields are all empty are left out.
    EXPECT_FALSE(s.testo.contains("C.F."));
    EXPECT_FALSE(s.testo.contains("Fax"));
}

TEST_F(ReportTest, NoteLongerThanAPageRunsOnOverTheNextWithNothingLost)
{
    avvia();
    QStringList righe;
    for (int i = 1; i <= 90; ++i)
        righe << QStringLiteral("riga %1 della nota").arg(i);
    // One contact whose note is 90 lines joined by CRLF, longer than a page; the contact after it
    // shows where the second page begins.
    aggiungiContatto({campi::Denominazione, "Archivio", campi::Note, righe.join("\r\n")});
    aggiungiContatto({campi::Denominazione, "Zeta"});

    const Stampato s = stampaInPdf([&] { contesto().StampaRubrica(); });
    // The long note fills the first page and runs onto the second, which also holds "Zeta": two
    // pages in all.
    EXPECT_EQ(s.pagine, 2) << s.testo.toStdString();
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(occorrenze(s.testo, QStringLiteral("riga %1 della nota").arg(i)), 1) << i;
    EXPECT_TRUE(s.pagina(2).contains("Zeta"));
}

// A missing template: its command says so and opens nothing; the other two still print.
class MissingTemplateTest : public PrintingTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Maps a template file name to the command that uses it: the agenda through the main window's
    // print button, notes and address book through the context's print calls.
    void esegui(const char* modello)
    {
        if (QLatin1String(modello) == QLatin1String("Agenda.frf"))
            cliccaStampa();
        else if (QLatin1String(modello) == QLatin1String("Appunti.frf"))
            contesto().StampaAppunti();
        else
            contesto().StampaRubrica();
    }
};

TEST_P(MissingTemplateTest, SaysSoAndTheOtherTwoStillWork)
{
    // Only the template under test is removed from the temporary program folder, before the start.
    ASSERT_TRUE(QFile::remove(percorso(QStringLiteral("Reports/") + GetParam())));
    avvia();
    for (const char* modello : {"Agenda.frf", "Appunti.frf", "Rubrica.frf"}) {
        // For each of the three commands, the preview opens unless its template is the removed
        // one, and only that one raises a message.
        const bool mancante = QLatin1String(modello) == QLatin1String(GetParam());
        EXPECT_EQ(apreAnteprima([&] { esegui(modello); }), !mancante) << modello;
        ASSERT_EQ(messaggi().size(), mancante ? 1 : 0) << modello;
        if (mancante) {
            // Taking the messages empties the list, as the check after it confirms, so the next
            // command starts from zero messages.
            EXPECT_EQ(prendiMessaggi(),
                      QStringList{"Errore!: Impossibile visualizzare l'anteprima di stampa. File "
                                  "di report mancante."});
            EXPECT_EQ(messaggi().size(), 0);
        }
    }
}

// One instance for each shipped template.
INSTANTIATE_TEST_SUITE_P(Templates, MissingTemplateTest,
                         ::testing::Values("Agenda.frf", "Appunti.frf", "Rubrica.frf"));

// A template that cannot be used: a message naming the file and what is wrong, nothing opens,
// and the program goes on (the same command prints once the file is mended).
struct TemplateRotto
{
    // Used as the test instance's name.
    const char* nome;
    // Turns the good template's bytes into the damaged ones.
    std::function<QByteArray(QByteArray)> guasta;
    // A regular expression looked for in the error text, so "\\d+" accepts any line number.
    const char* dice;
};

class BrokenTemplateTest : public PrintingTest, public ::testing::WithParamInterface<TemplateRotto>
{
};

TEST_P(BrokenTemplateTest, NamesTheFileAndWhatIsWrong)
{
    // The shipped template is read, kept in memory, and overwritten with its damaged form before
    // the program starts.
    const QString file = percorso("Reports/Agenda.frf");
    QFile originale(file);
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    const QByteArray buono = originale.readAll();
    originale.close();
    {
        // The file closes at the end of this scope, so the damaged bytes are on disk before the
        // print reads them.
        QFile guasto(file);
        ASSERT_TRUE(guasto.open(QIODevice::WriteOnly | QIODevice::Truncate));
        guasto.write(GetParam().guasta(buono));
    }
    avvia();
    scegliGiorno(Natale);

    EXPECT_FALSE(apreAnteprima([&] { cliccaStampa(); }));
    ASSERT_EQ(messaggi().size(), 1);
    // The message is taken out of the list, so nothing is left over for the print after the file
    // is mended.
    const platform::RecordedMessage m = messaggi().takeFirst();
    EXPECT_EQ(m.caption, "Errore!");
    EXPECT_EQ(m.icon, platform::MsgIcon::Error);
    // The message must begin with the template's absolute path, in quotes.
    EXPECT_TRUE(m.text.startsWith("Impossibile visualizzare l'anteprima di stampa. Il modello di "
                                  "stampa \"" +
                                  QFileInfo(file).absoluteFilePath() + "\""))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QRegularExpression(QString::fromUtf8(GetParam().dice))))
        << m.text.toStdString();

    // The good bytes are written back while the program is still running; the same command must
    // then open the preview, so a failed read leaves nothing behind that blocks the next one.
    QFile mendato(file);
    ASSERT_TRUE(mendato.open(QIODevice::WriteOnly | QIODevice::Truncate));
    mendato.write(buono);
    mendato.close();
    EXPECT_TRUE(apreAnteprima([&] { cliccaStampa(); }));
}

// Takes the text by value, so the replacement, of every occurrence, works on a copy that is then
// returned.
QByteArray sostituisci(QByteArray testo, const char* da, const char* a)
{
    return testo.replace(da, a);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplateTest,
    ::testing::Values(
        TemplateRotto{"UnknownField",
                      [](QByteArray t) { return sostituisci(t, "[Commento]", "[Commentto]"); },
                      "riga \\d+: campo sconosciuto \"Commentto\""},
        TemplateRotto{"BandNotClosed",
                      [](QByteArray t) {
                          // Cuts the file at its last "fine", so the last band is never closed.
                          t.truncate(t.lastIndexOf("fine"));
                          return t;
                      },
                      "riga \\d+: la fascia non termina con \"fine\""},
        TemplateRotto{"BandWithoutKind",
                      [](QByteArray t) { return sostituisci(t, "fascia riga", "fascia"); },
                      "riga \\d+: si scrive \"fascia riga\""},
        TemplateRotto{"UnclosedQuote",
                      [](QByteArray t) { return sostituisci(t, "\"Agenda\"", "\"Agenda"); },
                      "riga \\d+: le virgolette non sono chiuse"},
        TemplateRotto{"UnknownDataset",
                      [](QByteArray t) {
                          // The data name no longer matches the dataset that the agenda provides.
                          return sostituisci(t, "dati ReportSourceAgenda",
                                             "dati ReportSourceAgende");
                      },
                      "i dati \"ReportSourceAgende\" non esistono"},
        TemplateRotto{"FieldOutsideTheRows",
                      [](QByteArray t) { return sostituisci(t, "\"Agenda\"", "\"[Commento]\""); },
                      "riga \\d+: il campo \"Commento\" si usa solo nella fascia riga"},
        TemplateRotto{"BeyondTheMargin",
                      [](QByteArray t) {
                          // Relies on this exact element text in the shipped agenda template;
                          // widening it from 98 to 120 pushes it past the right margin.
                          return sostituisci(t, "x=80 y=1.8 larghezza=98",
                                             "x=80 y=1.8 larghezza=120");
                      },
                      "riga \\d+: l'elemento esce dal margine destro"},
        TemplateRotto{"NotText", [](QByteArray) { return QByteArray("\x00\x01PK\x03\x04", 6); },
                      "non è un file di testo"},
        TemplateRotto{"Empty", [](QByteArray) { return QByteArray(); }, "manca \"dati\""}),
    [](const ::testing::TestParamInfo<TemplateRotto>& info) { return info.param.nome; });

TEST_F(ReportTest, PrinterThatCannotPrintGivesTheMessageAndThePreviewStays)
{
    avvia();
    nellAnteprima(
        [&] { cliccaStampa(); },
        [&](TFormAnteprimaStampa& f) {
            // Prints to a PDF inside a folder that does not exist, so the printer cannot write the
            // file.
            f.Stampante().setOutputFormat(QPrinter::PdfFormat);
            f.Stampante().setOutputFileName(percorso("manca/stampa.pdf"));
            QTest::mouseClick(findChildNamed<QPushButton>(&f, "PulsanteStampa"), Qt::LeftButton);
            // Exactly one error message, with the error icon, and the preview stays open so the
            // user can try again.
            ASSERT_EQ(messaggi().size(), 1);
            EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
            EXPECT_EQ(prendiMessaggi(), QStringList{"Errore: Impossibile stampare il riepilogo"});
            EXPECT_TRUE(f.isVisible());
        });
    // The failed print leaves no file behind once the preview has closed.
    EXPECT_FALSE(QFile::exists(percorso("manca/stampa.pdf")));
}
