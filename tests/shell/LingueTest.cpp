// Language files on the running organiser: the two menus that list them, loading one into
// the covered windows, and writing the windows' texts as one.
#include "tests/shell/LingueFixture.h"

#include "organiser/shell/BarraStato.h"
#include "organiser/shell/PannelloPulsanti.h"
#include "platform/MessageBox.h"
#include "tests/support/FindChild.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>

namespace {

// The texts of a menu's entries, in the menu's order.
QStringList vociDi(const QMenu* menu)
{
    QStringList voci;
    for (const QAction* a : menu->actions())
        voci << a->text();
    return voci;
}

// The visible text of a label or button. Any other kind yields a marker string, so a wrong
// component fails the comparison with a readable value.
QString didascalia(QObject* c)
{
    if (auto* label = qobject_cast<QLabel*>(c))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(c))
        return button->text();
    return QStringLiteral("<not a label or button>");
}

} // namespace

TEST_F(LingueTest, BothMenusListTheLanguageFilesByNameAndAnEntryLoadsItsFile)
{
    // An empty Italiano and a one-line English. The .txt and .lng.bak files must not be listed,
    // and the entries come sorted, English before Italiano.
    scriviLingua("Italiano", "");
    scriviLingua("English", "FormMainTarvo.CaptionCalendario.Caption=Calendar\r\n");
    creaFile("Langs/Leggimi.txt");
    creaFile("Langs/Vecchio.lng.bak");
    avviaEMostra();

    QMenu* menuPrincipale = findChildNamed<QMenu>(&principale(), "PopupLingua");
    QMenu* menuPulsante = principale().PannelloPulsanti()->PopupLinguaggi();
    EXPECT_EQ(vociDi(menuPrincipale), QStringList({"English", "Italiano"}));
    EXPECT_EQ(vociDi(menuPulsante), QStringList({"English", "Italiano"}));
    EXPECT_EQ(findChildNamed<QAbstractButton>(&principale(), "BtnLinguaggi")->toolTip(),
              "Visualizza lista lingue.");

    // The button menu's first entry is English, whose single line sets the calendar title; no
    // message box may appear.
    menuPulsante->actions().at(0)->trigger();
    EXPECT_EQ(findChildNamed<QLabel>(&principale(), "CaptionCalendario")->text(), "Calendar");
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(LingueTest, WithoutTheFolderTheMenusAreEmptyAndTheFolderIsMade)
{
    avvia();
    EXPECT_TRUE(findChildNamed<QMenu>(&principale(), "PopupLingua")->actions().isEmpty());
    EXPECT_TRUE(principale().PannelloPulsanti()->PopupLinguaggi()->actions().isEmpty());
    // Starting without Langs/ leaves both menus empty and creates the folder.
    EXPECT_TRUE(QDir(percorso("Langs")).exists());
}

TEST_F(LingueTest, AFileGoneSinceTheMenusWereMadeIsSaidAndChangesNothing)
{
    scriviLingua("Sparita", "FormMainTarvo.CaptionCalendario.Caption=Calendar\r\n");
    avviaEMostra();
    // The texts are taken before the file is removed. The menus were built while the file existed,
    // so its entry is still there to trigger.
    const QStringList prima = testi();
    ASSERT_TRUE(QFile::remove(percorso("Langs/Sparita.lng")));

    findChildNamed<QMenu>(&principale(), "PopupLingua")->actions().at(0)->trigger();

    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_EQ(messaggi()[0].text, "Language file not found.\nUsing default language.");
    EXPECT_EQ(messaggi()[0].caption, "Error!");
    EXPECT_EQ(messaggi()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(messaggi()[0].buttons, platform::MsgButtons::Ok);
    // A missing file shows exactly one error box and leaves every covered text as it was.
    EXPECT_EQ(testi(), prima);
}

// A partial translation changes what it names and nothing else.
TEST_F(LingueTest, AOneLineFileChangesThatHintAndLeavesEveryOtherText)
{
    avviaEMostra();
    const QString riga = "FormImpostazioniMail.PulsanteAnnulla.Hint=Closes without saving.";
    // The expected texts are the current ones with only the cancel hint replaced; the assertion
    // keeps indexOf's -1 from being used as an index.
    QStringList attese = testi();
    const qsizetype vecchia = attese.indexOf(
        "FormImpostazioniMail.PulsanteAnnulla.Hint=Chiude senza salvare le modifiche");
    ASSERT_GE(vecchia, 0);
    attese[vecchia] = riga;

    // carica writes the file into Langs/ and loads it at once.
    carica("Suggerimento", riga.toLatin1() + "\r\n");

    EXPECT_EQ(findChildNamed<QAbstractButton>(finestra("FormImpostazioniMail"), "PulsanteAnnulla")
                  ->toolTip(),
              "Closes without saving.");
    EXPECT_EQ(testi(), attese);
}

TEST_F(LingueTest, AccentsAndEveryKindOfLineEndReachTheirComponents)
{
    avvia();
    // CR, LF, CR LF and no end at all; the values in Windows-1252.
    carica("Accenti", "FormNuovaRubrica.Label1.Caption=Citt\xe0\r"
                      "FormNuovaRubrica.Fatto.Caption=&Pi\xf9\n"
                      "FormNuovaRubrica.Annulla.Caption=&Perch\xe9 no\r\n"
                      "FormLog.Conferma.Caption=\x80 \xc8 fine");

    // Each of the four lines is applied however it ends, including the last one with no line end.
    QWidget* rubrica = finestra("FormNuovaRubrica");
    EXPECT_EQ(findChildNamed<QLabel>(rubrica, "Label1")->text(), "Città");
    EXPECT_EQ(findChildNamed<QAbstractButton>(rubrica, "Fatto")->text(), "&Più");
    EXPECT_EQ(findChildNamed<QAbstractButton>(rubrica, "Annulla")->text(), "&Perché no");
    EXPECT_EQ(findChildNamed<QAbstractButton>(finestra("FormLog"), "Conferma")->text(), "€ È fine");
}

// One case of a single-line file: the file's bytes, the window and component it targets, whether
// the hint (tooltip) or the caption is read, and the text expected.
struct CasoRiga
{
    const char* nome;
    QByteArray file;
    const char* finestra;
    const char* componente;
    bool suggerimento;
    QString atteso;
};

class RigaTest : public LingueTest, public testing::WithParamInterface<CasoRiga>
{
};

TEST_P(RigaTest, GivesItsComponentTheValue)
{
    const CasoRiga& c = GetParam();
    avvia();
    carica("Prova", c.file);
    // coperta maps FormMainTarvo to the main window and every other name to the live window of
    // that name.
    QObject* componente = findChildNamed<QObject>(coperta(c.finestra), c.componente);
    EXPECT_EQ(c.suggerimento ? qobject_cast<QWidget*>(componente)->toolTip()
                             : didascalia(componente),
              c.atteso);
}

// The cases show these rules. Everything after the first = is the value, and an empty value blanks
// the text. Names match regardless of letter case, and the earlier of two matching lines wins. A
// line without = leaves the designed &Fatto. A check box caption is not applied.
INSTANTIATE_TEST_SUITE_P(
    Valori, RigaTest,
    testing::Values(
        CasoRiga{"EqualsSignsStayInTheValue", "FormLog.Conferma.Hint=a=b==c\r\n", "FormLog",
                 "Conferma", true, "a=b==c"},
        CasoRiga{"AnEmptyValueEmptiesTheText", "FormNuovaRubrica.Label1.Caption=\r\n",
                 "FormNuovaRubrica", "Label1", false, ""},
        CasoRiga{"NamesIgnoreLetterCaseAndTheFirstLineCounts",
                 "formnuovarubrica.FATTO.caption=&Done\r\nFormNuovaRubrica.Fatto.Caption=&No\r\n",
                 "FormNuovaRubrica", "Fatto", false, "&Done"},
        CasoRiga{"ALineWithoutEqualsSaysNothing", "FormNuovaRubrica.Fatto.Caption\r\n",
                 "FormNuovaRubrica", "Fatto", false, "&Fatto"},
        CasoRiga{"AHintOfAPictureButton", "FormMainTarvo.BtnStampa.Hint=Print the day.\r\n",
                 "FormMainTarvo", "BtnStampa", true, "Print the day."},
        CasoRiga{"AClassTheFilesDoNotHandleKeepsItsText",
                 "FormPreferenze.CheckAiuti.Caption=Hints\r\n", "FormPreferenze", "CheckAiuti",
                 false, "Visualizza aiuti e suggerimenti popup"}),
    [](const testing::TestParamInfo<CasoRiga>& info) { return std::string(info.param.nome); });

// A value for the Items line of the importance list, and the entries it should produce.
struct CasoVoci
{
    const char* nome;
    QByteArray valore;
    QStringList voci;
};

class VociTest : public LingueTest, public testing::WithParamInterface<CasoVoci>
{
};

// The importance picker of the editing panel.
TEST_P(VociTest, EachDollarEndsAnEntryOfTheList)
{
    avviaEMostra();
    auto* lista = findChildNamed<QComboBox>(&principale(), "EditImportanza");
    // Items values are split at each $. "Normal$$Urgent$" gives Normal, an empty entry and Urgent.
    // In "Normal$Important" the text after the last $ is dropped, leaving Normal only.
    carica("Voci", "FormMainTarvo.EditImportanza.Items=" + GetParam().valore + "\r\n");
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->itemText(i);
    EXPECT_EQ(voci, GetParam().voci);
    // Replacing the entries leaves no entry selected.
    EXPECT_EQ(lista->currentIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Valori, VociTest,
    testing::Values(CasoVoci{"AnEmptyEntryBetweenTwo", "Normal$$Urgent$", {"Normal", "", "Urgent"}},
                    CasoVoci{"TextAfterTheLastDollarIsDropped", "Normal$Important", {"Normal"}}),
    [](const testing::TestParamInfo<CasoVoci>& info) { return std::string(info.param.nome); });

TEST_F(LingueTest, SavingThenLoadingChangesNoTextButTheListsLoseTheirChoice)
{
    avviaEMostra();
    const QByteArray prima = salva("Prima");
    // The saved file carries the list's chosen text, which senzaScelte strips before comparing.
    ASSERT_TRUE(prima.contains("FormMainTarvo.EditImportanza.Text=Normale\r\n"));

    lingue().CaricaLingua("Prima");

    // Saving, loading and saving again gives the same lines except the lists' Text lines, and both
    // lists are left with no selection.
    EXPECT_EQ(righeDi(salva("Dopo")), senzaScelte(righeDi(prima)));
    for (const auto& [nome, lista] :
         {std::pair{"FormMainTarvo", "EditImportanza"}, std::pair{"FormRubrica", "EditGrado"}})
        EXPECT_EQ(findChildNamed<QComboBox>(coperta(nome), lista)->currentIndex(), -1) << lista;
}

TEST_F(LingueTest, ATextOfTwoLinesIsWrittenOverTwoAndReadBackAsItsFirst)
{
    avvia();
    auto* titolo = findChildNamed<QLabel>(finestra("FormLog"), "CaptionCalendario");
    titolo->setText("Registro\ndelle mail");

    // A newline inside a caption is written as CR LF, so the value spans two lines of the file.
    EXPECT_TRUE(
        salva("Due").contains("FormLog.CaptionCalendario.Caption=Registro\r\ndelle mail\r\n"));

    titolo->setText("Altro");
    // On loading, the second line has no = and names nothing, so only Registro comes back.
    lingue().CaricaLingua("Due");
    EXPECT_EQ(titolo->text(), "Registro");
}

TEST_F(LingueTest, TheMenusNeverWriteTheirOwnEntriesAndLoadingLeavesThem)
{
    scriviLingua("English", "FormMainTarvo.PopupLingua.Caption=Language\r\n");
    scriviLingua("Zulu", "");
    avviaEMostra();

    const QByteArray salvata = salva("Salvata");
    // Saving does not write the menu entries, so neither file name appears in the saved file.
    EXPECT_FALSE(salvata.contains("English"));
    EXPECT_FALSE(salvata.contains("Zulu"));

    lingue().CaricaLingua("English");
    auto* menu = findChildNamed<QMenu>(&principale(), "PopupLingua");
    // Loading retitles the menu but keeps its entries listing the files in Langs/, in both menus.
    EXPECT_EQ(menu->title(), "Language");
    EXPECT_EQ(vociDi(menu), QStringList({"English", "Zulu"}));
    EXPECT_EQ(vociDi(principale().PannelloPulsanti()->PopupLinguaggi()),
              QStringList({"English", "Zulu"}));
}

// Texts that show data are written again by their windows after a file is loaded, whatever
// the file says.
TEST_F(LingueTest, TextsThatShowDataFollowTheDataNotTheFile)
{
    avviaEMostra();
    // The day caption is taken after showing; the month label is expected to show this same text
    // after loading.
    const QString giorno = findChildNamed<QLabel>(&principale(), "CaptionGiornaliera")->text();
    ASSERT_FALSE(giorno.isEmpty());
    principale().BarraStato()->MostraStato("Mail inviata.");

    carica("Dati", "FormMainTarvo.CaptionGiornaliera.Caption=08/10/2005\r\n"
                   "FormMainTarvo.LabelMeseAnno.Caption=08/10/2005\r\n"
                   "FormMainTarvo.MailMessage.Caption=No mail sent\r\n"
                   "FormRubrica.CaptionNomeRubrica.Caption=Address book\r\n");

    // The day, month and status labels and the address book title keep what the program wrote, not
    // the file's values.
    EXPECT_EQ(findChildNamed<QLabel>(&principale(), "CaptionGiornaliera")->text(), giorno);
    EXPECT_EQ(findChildNamed<QLabel>(&principale(), "LabelMeseAnno")->text(), giorno);
    EXPECT_EQ(findChildNamed<QLabel>(&principale(), "MailMessage")->text(), "Mail inviata.");
    EXPECT_EQ(findChildNamed<QLabel>(finestra("FormRubrica"), "CaptionNomeRubrica")->text(),
              "Rubrica Predefinita");
}

TEST_F(LingueTest, BeforeAnyMailTheStatusTextIsTheFiles)
{
    avvia();
    carica("Stato", "FormMainTarvo.MailMessage.Caption=No mail sent\r\n");
    // While no mail has been sent, the status label does take the file's text.
    EXPECT_EQ(findChildNamed<QLabel>(&principale(), "MailMessage")->text(), "No mail sent");
}
