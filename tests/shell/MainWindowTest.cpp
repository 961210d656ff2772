/*
 * Checks the main window as built: the menu bar and its submenus, the tool bar buttons and clock,
 * the panels and their placing, the view buttons, the status lights, the tray menu, and which
 * commands open windows modally. Each fixture starts the organiser and swaps the agenda's views
 * for a RegistroViste that appends to m_registro. It then shows the window and only then clears
 * the record, so each test sees only the calls its own actions cause. Widgets and actions are
 * found by object name, and platform::componentClass supplies the class name each one reports.
 */
#include "tests/shell/ShellFixture.h"

#include "organiser/reminders/Log.h"
#include "organiser/shell/BarraStato.h"
#include "organiser/shell/Main.h"
#include "platform/Components.h"
#include "platform/CoolTrayIcon.h"
#include "platform/RxClock.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// The object names of a list of actions in order, separators included, since they are actions too.
QStringList nomi(const QList<QAction*>& actions)
{
    QStringList list;
    for (const QAction* a : actions)
        list << a->objectName();
    return list;
}

} // namespace

class MainWindowTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        avvia();
        agenda().sostituisciViste(&m_viste);
        principale().show();
        // Cleared after show, so calls made while starting and showing do not reach the tests'
        // expected lists.
        m_registro.clear();
    }

    QAction* voce(const char* name) { return findChildNamed<QAction>(&principale(), name); }
    QWidget* widget(const char* name) { return findChildNamed<QWidget>(&principale(), name); }
    // Clicks a tool bar button or triggers a menu entry.
    void attiva(const char* name)
    {
        // A tool button of that name is clicked when one exists; otherwise the name is taken as a
        // menu action and triggered.
        if (auto* button = principale().findChild<QToolButton*>(name))
            button->click();
        else
            voce(name)->trigger();
    }

    // Declared before m_viste, which is built from it; members are initialised in declaration
    // order.
    QStringList m_registro;
    RegistroViste m_viste{m_registro};
};

TEST_F(MainWindowTest, MenuBarHasEveryEntryWithItsCaption)
{
    // The four top menus in order, then each submenu's entries, including the separators N1, N3
    // and N4.
    EXPECT_EQ(nomi(principale().menuBar()->actions()),
              QStringList({"Opzioni1", "Visualizza1", "PopupImpostazioni", "Aiuto1"}));
    EXPECT_EQ(nomi(findChildNamed<QMenu>(&principale(), "Opzioni1")->actions()),
              QStringList({"PopupPuliziaAgenda", "N1", "Backup1", "N4", "PopupEsportaCalendario",
                           "PopupImportaCalendario", "N3", "PopupUscita"}));
    EXPECT_EQ(nomi(findChildNamed<QMenu>(&principale(), "Backup1")->actions()),
              QStringList({"PopupEsportaArchivio", "PopupImportaArchivio"}));
    EXPECT_EQ(nomi(findChildNamed<QMenu>(&principale(), "Visualizza1")->actions()),
              QStringList({"PopupAppunti", "PopupRubrica", "MenuLog"}));
    EXPECT_EQ(nomi(findChildNamed<QMenu>(&principale(), "PopupImpostazioni")->actions()),
              QStringList({"PopupImpostaMail", "PopupPreferenze", "PopupLingua"}));
    EXPECT_EQ(nomi(findChildNamed<QMenu>(&principale(), "Aiuto1")->actions()),
              QStringList({"PopupItemAutore"}));

    const struct
    {
        const char* name;
        const char* caption;
    } voci[] = {{"Opzioni1", "&Opzioni"},
                {"PopupPuliziaAgenda", "&Pulizia agenda"},
                {"Backup1", "&Backup"},
                {"PopupEsportaArchivio", "&Esporta Archivio"},
                {"PopupImportaArchivio", "&Importa Archivio"},
                {"PopupEsportaCalendario", "&Esporta calendario (.ics)..."},
                {"PopupImportaCalendario", "&Importa calendario (.ics)..."},
                {"PopupUscita", "&Uscita"},
                {"Visualizza1", "&Visualizza"},
                {"PopupAppunti", "&Appunti"},
                {"PopupRubrica", "&Rubrica"},
                {"MenuLog", "&Log"},
                {"PopupImpostazioni", "Impostazioni"},
                {"PopupImpostaMail", "Imposta mail"},
                {"PopupPreferenze", "Preferenze"},
                {"PopupLingua", "Lingua"},
                {"Aiuto1", "&Aiuto"},
                {"PopupItemAutore", "&Autore"}};
    // Each entry keeps its designed caption with its & accelerator and reports TMenuItem as its
    // class.
    for (const auto& v : voci) {
        QAction* action = voce(v.name);
        EXPECT_EQ(action->text(), QString::fromUtf8(v.caption)) << v.name;
        EXPECT_STREQ(platform::componentClass(action), "TMenuItem") << v.name;
    }
    EXPECT_TRUE(voce("N1")->isSeparator());
    EXPECT_TRUE(voce("N3")->isSeparator());
    EXPECT_TRUE(voce("N4")->isSeparator());
}

TEST_F(MainWindowTest, ToolBarButtonsCarryTheirToolTipsPicturesAndClasses)
{
    const struct
    {
        const char* name;
        const char* tip;
        const char* className;
    } pulsanti[] = {
        {"BtnStampa", "Stampa gli appuntamenti del giorno corrntemente selezionato.",
         "TSpeedButton"},
        {"BtnCategorie", "Visualizza la finestra di gestione delle categorie di appunti.",
         "TSpeedButton"},
        {"BtnRubrica", "Visualizza la rubrica.", "TSpeedButton"},
        {"Btn1G", "Passa alla visualizzazione per singolo giorno. ", "TSpeedButton"},
        {"Btn7G", "Passa alla visualizzazione per sette giorni.", "TSpeedButton"},
        {"Btn1M", "Passa alla visualizzazione per mese.", "TSpeedButton"},
        {"BtnEsportaCSV", "Esporta in un file CSV.", "TSpeedButton"},
        {"BtnLinguaggi", "Visualizza lista lingue.", "TRxSpeedButton"},
        {"BtnUpdater", "Visualizza aggiornamenti e novità dei programmi Corvane.",
         "TRxSpeedButton"},
    };
    // All nine buttons are looked up inside PannelloPulsanti, each with its tooltip, reported
    // class and a non-empty icon.
    QWidget* barra = widget("PannelloPulsanti");
    // Starts at -1 so a first button at x 0 passes. Each later button must sit strictly right of
    // the one before, so the table order is the left-to-right order.
    int x = -1;
    for (const auto& p : pulsanti) {
        auto* button = findChildNamed<QToolButton>(barra, p.name);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(p.tip)) << p.name;
        EXPECT_STREQ(platform::componentClass(button), p.className) << p.name;
        EXPECT_FALSE(button->icon().isNull()) << p.name;
        EXPECT_GT(button->x(), x) << p.name << " is out of order";
        x = button->x();
    }
    // The languages button opens a menu of its own.
    EXPECT_NE(findChildNamed<QToolButton>(barra, "BtnLinguaggi")->menu(), nullptr);

    // The clock sits right of the last button, with its alarm on and set to midnight.
    auto* clock = findChildNamed<platform::TRxClock>(barra, "Clock");
    EXPECT_GT(clock->x(), x);
    EXPECT_TRUE(clock->alarmEnabled());
    EXPECT_EQ(clock->alarmTime(), QTime(0, 0));
}

TEST_F(MainWindowTest, PanelsTakeTheirPlacesWithTheirTitles)
{
    const struct
    {
        const char* name;
        QString text;
    } titoli[] = {{"CaptionCalendario", "Calendario"},
                  {"CaptionScadenze", "Appuntamenti di oggi"},
                  // The day view writes its day there; here a recorder stands in for it.
                  {"CaptionGiornaliera", ""},
                  {"CaptionModifica", "Modifica appuntamenti"}};
    for (const auto& t : titoli) {
        auto* label = findChildNamed<QLabel>(&principale(), t.name);
        EXPECT_EQ(label->text(), t.text) << t.name;
        EXPECT_STREQ(platform::componentClass(label), "TLabel") << t.name;
    }
    // Every container panel, the status bar included, reports TPanel.
    for (const char* name : {"PannelloPulsanti",
                             "PannelloSinistro",
                             "PannelloCalendario",
                             "TitoloCalendario",
                             "PannelloScadenze",
                             "TitoloScadenze",
                             "PannelloDestro",
                             "PannelloAgendaGiornaliera",
                             "TitoloGiornaliera",
                             "PannelloAgendaSettimanale",
                             "PannelloLunedi",
                             "PannelloDomenica",
                             "PannelloAgendaMensile",
                             "TitoloMensile",
                             "PannelloModifica",
                             "TitoloModifica",
                             "LavoroModifica",
                             "PannelloDivisore",
                             "BarraStato",
                             "Panel7"})
        EXPECT_STREQ(platform::componentClass(widget(name)), "TPanel") << name;

    // Positions are mapped into main window coordinates, so panels with different parents can be
    // compared.
    auto posizione = [this](const char* name) {
        QWidget* w = widget(name);
        return w->mapTo(&principale(), QPoint(0, 0));
    };
    EXPECT_LT(posizione("PannelloSinistro").x(), posizione("PannelloDestro").x());
    EXPECT_LT(posizione("PannelloCalendario").y(), posizione("PannelloScadenze").y());
    EXPECT_LT(posizione("PannelloAgendaGiornaliera").y(), posizione("PannelloModifica").y());
    EXPECT_LT(posizione("PannelloPulsanti").y(), posizione("PannelloCalendario").y());
    // 200 pixels high with its fields on one line; on the tests' 1024-pixel screen they wrap
    // onto a second.
    EXPECT_GT(widget("PannelloModifica")->height(), 200);
    // The window is restored and resized to 1200 by 720, then events are processed so the layout
    // settles before the height is read. At that size the fields fit on one line and the panel is
    // exactly 200 high.
    principale().showNormal();
    principale().resize(1200, 720);
    QApplication::processEvents();
    EXPECT_EQ(widget("PannelloModifica")->height(), 200);
}

TEST_F(MainWindowTest, ViewButtonsShowOneViewAndTellTheAgenda)
{
    const struct
    {
        const char* button;
        const char* visible;
        bool editing;
    } viste[] = {{"Btn7G", "PannelloAgendaSettimanale", true},
                 {"Btn1M", "PannelloAgendaMensile", false},
                 {"Btn1G", "PannelloAgendaGiornaliera", true}};
    // The three view panels; each button must leave exactly one of them visible.
    const QStringList pannelli = {"PannelloAgendaGiornaliera", "PannelloAgendaSettimanale",
                                  "PannelloAgendaMensile"};
    for (const auto& v : viste) {
        attiva(v.button);
        for (const QString& p : pannelli)
            EXPECT_EQ(widget(qPrintable(p))->isVisible(), p == v.visible)
                << v.button << " " << p.toStdString();
        // The editing panel shows with the day and week views and hides with the month view.
        EXPECT_EQ(widget("PannelloModifica")->isVisible(), v.editing) << v.button;
        // The three view buttons act as one group: only the one just pressed stays checked.
        for (const char* b : {"Btn1G", "Btn7G", "Btn1M"})
            EXPECT_EQ(findChildNamed<QToolButton>(&principale(), b)->isChecked(),
                      QByteArray(b) == v.button)
                << v.button;
    }
    // The recorder saw one Click call per button, in pressing order.
    EXPECT_EQ(m_registro, QStringList({"Btn7GClick", "Btn1MClick", "Btn1GClick"}));
}

TEST_F(MainWindowTest, StatusBarStartsGreenWithNoMailSent)
{
    TBarraStato* barra = principale().BarraStato();
    // Before any mail the status text is the designed one.
    EXPECT_EQ(findChildNamed<QLabel>(barra, "MailMessage")->text(), "Nessuna mail inviata");
    const struct
    {
        QColor colour;
        const char* shown; // nullptr: none
    } luci[] = {{Qt::green, "LedGreen"},
                {Qt::red, "LedRed"},
                {Qt::yellow, "LedYellow"},
                {Qt::blue, nullptr}};
    // Green is the starting colour, so it is not set. Each other colour shows only its own light,
    // and blue, which has none, hides all three.
    for (const auto& l : luci) {
        if (l.colour != QColor(Qt::green))
            barra->LedColor(l.colour);
        for (const char* led : {"LedGreen", "LedRed", "LedYellow"})
            EXPECT_EQ(findChildNamed<QLabel>(barra, led)->isVisible(),
                      l.shown && QByteArray(led) == l.shown)
                << led << " for " << l.colour.name().toStdString();
    }
}

TEST_F(MainWindowTest, TrayMenuHasItsTwoEntries)
{
    QMenu* menu = principale().TrayIcon()->menu();
    // The tray menu holds exactly these two entries, in this order.
    EXPECT_EQ(nomi(menu->actions()), QStringList({"Visualizzaagenda1", "DisabilitaAgenda1"}));
    EXPECT_EQ(voce("Visualizzaagenda1")->text(), "&Visualizza agenda...");
    EXPECT_EQ(voce("DisabilitaAgenda1")->text(), "&Disabilita Agenda...");
}

TEST_F(MainWindowTest, TrayBringsTheWindowBack)
{
    principale().hide();
    // Showing the window from the tray menu brings it back without calling the views.
    voce("Visualizzaagenda1")->trigger();
    EXPECT_TRUE(principale().isVisible());
    EXPECT_TRUE(m_registro.isEmpty());

    principale().hide();
    // A double click on the tray icon also brings the window back. It then moves the agenda to
    // today and refreshes the appointment list, in that order.
    emit principale().TrayIcon()->doubleClicked();
    EXPECT_TRUE(principale().isVisible());
    EXPECT_EQ(m_registro, QStringList({"VaiAOggi", "AggiornaListaAppuntamenti"}));
}

TEST_F(MainWindowTest, MenuEntriesAndButtonsOpenTheirWindowsModally)
{
    const struct
    {
        const char* comando;
        const char* finestra;
    } casi[] = {{"PopupPuliziaAgenda", "FormPuliziaAgenda"},
                {"PopupAppunti", "FormAppunti"},
                {"BtnCategorie", "FormAppunti"},
                {"PopupRubrica", "FormRubrica"},
                {"BtnRubrica", "FormRubrica"},
                {"PopupImpostaMail", "FormImpostazioniMail"},
                {"PopupPreferenze", "FormPreferenze"}};
    // Menu entries and their tool bar counterparts open the same window; for example, PopupAppunti
    // and BtnCategorie both open FormAppunti.
    for (const auto& c : casi) {
        QString aperta;
        // The handler records which window opened and rejects it, so the modal call returns and
        // the next case can run.
        answerNextModal([&aperta](QWidget* modal) {
            aperta = modal->objectName();
            static_cast<QDialog*>(modal)->reject();
        });
        attiva(c.comando);
        EXPECT_EQ(aperta, c.finestra) << c.comando;
    }
}

TEST_F(MainWindowTest, MailLogOpensWithoutBlocking)
{
    // The log is visible but not modal, so the trigger returns at once; it is hidden again at the
    // end.
    attiva("MenuLog");
    auto* log = findChildNamed<QWidget>(&principale(), "FormLog");
    EXPECT_TRUE(log->isVisible());
    EXPECT_FALSE(log->isModal());
    log->hide();
}

