// The texts a language file reaches on a window, and what it leaves alone.
#include "base/TestiLingua.h"
#include "platform/Components.h"
#include "platform/TestiComponenti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A small window with one component of each kind, one not handled and a dialog of its own.
class TestiComponentiTest : public testing::Test
{
protected:
    // Each helper names its object and records the class string that the language texts match on.
    // Two objects share the name Label2, one in the window and one in a dialog the window owns. No
    // object is named Mancante.
    TestiComponentiTest()
    {
        finestra.setObjectName("FormProva");
        etichetta(&finestra, "Label1", "Nome")->setToolTip("Il nome");
        pulsante(&finestra, "Conferma", "&Conferma");
        // The icon button is kept for later checks: its only text is the hint, which the tests
        // read as its tooltip.
        icona = pulsanteIcona(&finestra, "BtnStampa", "TSpeedButton", QIcon(), "Stampa.",
                              QSize(24, 24));
        componente(new QGroupBox("Gruppo", &finestra), "GroupBox1", "TGroupBox");
        // The panel has no text, so saving writes no line for it until a file gives it one.
        pannello(&finestra, "Panel1");
        lista = componente(new QComboBox(&finestra), "EditOggetto", "TComboBox");
        QPixmap rosso(8, 8);
        rosso.fill(Qt::red);
        lista->addItem(QIcon(rosso), "Uno", 1);
        lista->addItem("Due", 2);
        // Choosing the second entry makes the saved Text "Due".
        lista->setCurrentIndex(1);
        componente(new QCheckBox("Spunta", &finestra), "Check1", "TCheckBox");
        auto* barra = new QMenuBar(&finestra);
        auto* menu = new QMenu("&Opzioni", barra);
        menu->setObjectName("Opzioni1");
        // The menu is registered through its menu action under the menu's name, so its Caption is
        // the menu title.
        componente(menu->menuAction(), "Opzioni1", "TMenuItem");
        componente(menu->addAction("&Uscita"), "PopupUscita", "TMenuItem");
        barra->addMenu(menu);
        // The dialog is a window of its own, so its Label2 is neither written nor changed. Only
        // the window's own Label2 counts.
        auto* dialogo = new QDialog(&finestra);
        etichetta(dialogo, "Label2", "Del dialogo");
        etichetta(&finestra, "Label2", "Della finestra");
    }

    QStringList righe() const
    {
        QStringList r;
        GetTextAndCaption(const_cast<QWidget*>(&finestra), componenti, r);
        return r;
    }

    void applica(const QByteArray& file)
    {
        // daByte turns the raw file bytes into the texts that SetTextAndCaption applies by
        // component and property.
        SetTextAndCaption(&finestra, componenti, TTestiLingua::daByte(file));
    }

    template <class T> T* trova(const char* nome)
    {
        return finestra.findChild<T*>(QString::fromLatin1(nome));
    }

    QWidget finestra;
    QToolButton* icona = nullptr;
    QComboBox* lista = nullptr;
    // This list's order is the order lines are saved in. Mancante has no object and is skipped.
    // The TCheckBox class has no language properties, so Check1 never writes or reads a line.
    const std::vector<TComponenteLingua> componenti{
        {"Label1", "TLabel"},       {"Conferma", "TBitBtn"},   {"BtnStampa", "TSpeedButton"},
        {"GroupBox1", "TGroupBox"}, {"Panel1", "TPanel"},      {"EditOggetto", "TComboBox"},
        {"Check1", "TCheckBox"},    {"Opzioni1", "TMenuItem"}, {"PopupUscita", "TMenuItem"},
        {"Label2", "TLabel"},       {"Mancante", "TLabel"}};
};

TEST_F(TestiComponentiTest, SavingWritesEachNonEmptyTextInTheListsOrder)
{
    // Empty texts are left out, such as the panel's caption and the icon button's caption. Items
    // end every entry with a dollar sign.
    EXPECT_EQ(righe(), QStringList({"FormProva.Label1.Caption=Nome",
                                    "FormProva.Label1.Hint=Il nome",
                                    "FormProva.Conferma.Caption=&Conferma",
                                    "FormProva.BtnStampa.Hint=Stampa.",
                                    "FormProva.GroupBox1.Caption=Gruppo",
                                    "FormProva.EditOggetto.Text=Due",
                                    "FormProva.EditOggetto.Items=Uno$Due$",
                                    "FormProva.Opzioni1.Caption=&Opzioni",
                                    "FormProva.PopupUscita.Caption=&Uscita",
                                    "FormProva.Label2.Caption=Della finestra"}));
}

TEST_F(TestiComponentiTest, ALineSetsItsTextAndAComponentWithoutLinesKeepsItsOwn)
{
    // Names and properties match case-insensitively, as the lower-case Conferma line shows. An
    // empty value still sets the text, as GroupBox1 shows. The Check1 line is ignored.
    applica("FormProva.Label1.Hint=The name\r\n"
            "formprova.conferma.CAPTION=&Confirm\r\n"
            "FormProva.BtnStampa.Hint=Print.\r\n"
            "FormProva.GroupBox1.Caption=\r\n"
            "FormProva.Panel1.Caption=Pannello\r\n"
            "FormProva.Check1.Caption=Tick\r\n"
            "FormProva.Opzioni1.Caption=&Options\r\n"
            "FormProva.PopupUscita.Hint=Quits\r\n"
            "FormProva.Label2.Caption=Of the window\r\n");
    EXPECT_EQ(trova<QLabel>("Label1")->text(), "Nome");
    EXPECT_EQ(trova<QLabel>("Label1")->toolTip(), "The name");
    EXPECT_EQ(trova<QPushButton>("Conferma")->text(), "&Confirm");
    // A hint on the icon button sets its accessible name as well as its tooltip.
    EXPECT_EQ(icona->toolTip(), "Print.");
    EXPECT_EQ(icona->accessibleName(), "Print.");
    EXPECT_EQ(trova<QGroupBox>("GroupBox1")->title(), "");
    EXPECT_EQ(trova<QCheckBox>("Check1")->text(), "Spunta");
    EXPECT_EQ(trova<QMenu>("Opzioni1")->title(), "&Options");
    // The menu item gains a hint and keeps its caption, because the file gives no caption for it.
    EXPECT_EQ(righe().filter("PopupUscita"),
              QStringList({"FormProva.PopupUscita.Caption=&Uscita",
                           "FormProva.PopupUscita.Hint=Quits"}));
    EXPECT_TRUE(righe().contains("FormProva.Panel1.Caption=Pannello"));
    // The dialog owned by the window is a window of its own.
    const auto etichette = finestra.findChildren<QLabel*>("Label2");
    QStringList testi;
    for (QLabel* l : etichette)
        testi << l->text();
    testi.sort();
    EXPECT_EQ(testi, QStringList({"Del dialogo", "Of the window"}));
}

TEST_F(TestiComponentiTest, ItemsReplaceTheEntriesKeepTheirPicturesAndChooseNone)
{
    // Each entry ends at a dollar sign, so the empty middle entry is kept and the unterminated
    // "rest" is dropped. The existing entries keep their icon and data, and no entry stays chosen.
    applica("FormProva.EditOggetto.Items=One$$Three$rest\r\n");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(0), "One");
    EXPECT_EQ(lista->itemText(1), "");
    EXPECT_EQ(lista->itemText(2), "Three");
    EXPECT_FALSE(lista->itemIcon(0).isNull());
    EXPECT_EQ(lista->itemData(1), 2);
    EXPECT_EQ(lista->currentIndex(), -1);
}

TEST_F(TestiComponentiTest, SavingThenLoadingChangesNoTextButTheListsChoice)
{
    const QStringList prima = righe();
    applica(TTestiLingua::inByte(prima));
    QStringList dopo = righe();
    // Reloading the Items leaves the combo with no choice, so its Text is empty and no longer
    // written. Every other line comes back the same.
    EXPECT_EQ(dopo, QStringList(prima).filter(QRegularExpression("^(?!.*EditOggetto.Text)")));
    EXPECT_EQ(lista->currentIndex(), -1);
}

TEST_F(TestiComponentiTest, OnlyTheExactClassIsFound)
{
    // Lookup needs the exact class string, so the same object under another class is not found.
    EXPECT_NE(componenteDi(&finestra, "Label1", "TLabel"), nullptr);
    EXPECT_EQ(componenteDi(&finestra, "Label1", "TStaticText"), nullptr);
    EXPECT_EQ(componenteDi(&finestra, "Check1", "TCheckBox")->objectName(), "Check1");
    EXPECT_TRUE(proprietaLingua("TCheckBox").isEmpty());
    // The properties listed differ by class; the combo's Items come after Text and Hint.
    EXPECT_EQ(proprietaLingua("TComboBox"), QStringList({"Text", "Hint", "Items"}));
    EXPECT_EQ(proprietaLingua("TRxSpeedButton"), QStringList({"Caption", "Hint"}));
}

} // namespace
