/*
 * Builds the main window and routes every user command through one table keyed by object name. The
 * constructor makes the menu bar, the button panel, the status bar and the tray icon with its two
 * entries. registraComandi then gives each named menu entry, each panel button, the tray double
 * click and the clock alarm an empty handler list, and wires each of them to eseguiComando.
 * Modules add handlers through suComando, which throws for a name the table lacks, so binding must
 * follow construction. The first showing runs the version upgrade and the modules' first showing
 * once, and closeEvent reads two one-shot flags to choose between hiding to the tray, asking for
 * confirmation and ending the program.
 */
#include "organiser/shell/Main.h"

#include "base/Errors.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Modulo.h"
#include "organiser/core/SupportDat.h"
#include "organiser/core/Supporto.h"
#include "organiser/shell/Aboutbox.h"
#include "organiser/shell/AvvioProgramma.h"
#include "organiser/shell/BarraStato.h"
#include "organiser/shell/Icons.h"
#include "organiser/shell/Lingue.h"
#include "organiser/shell/PannelloPulsanti.h"
#include "platform/Components.h"
#include "platform/CoolTrayIcon.h"
#include "platform/FineProgramma.h"
#include "platform/FormPlacement.h"
#include "platform/Hints.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Protetto.h"
#include "platform/RxClock.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace platform;

namespace {

// Every named entry of a menu and of its sub-menus.
void vociDelMenu(const QList<QAction*>& actions, QList<QAction*>& voci)
{
    // Recurses into sub-menus. An entry with an empty object name is skipped, but its sub-menu is
    // still searched.
    for (QAction* action : actions) {
        if (!action->objectName().isEmpty())
            voci << action;
        if (action->menu())
            vociDelMenu(action->menu()->actions(), voci);
    }
}

} // namespace

TFormMainTarvo::TFormMainTarvo(TContesto& contesto, QWidget* parent)
    : QMainWindow(parent), m_contesto(contesto)
{
    setObjectName(QStringLiteral("FormMainTarvo"));
    setWindowTitle(QStringLiteral("Tarvo"));
    setWindowIcon(iconaTarvo(QStringLiteral("tarvo")));
    resize(1100, 720);

    // The menu must exist before registraComandi so that its named entries become commands.
    m_menu = creaMenuPrincipale(menuBar());

    auto* centro = new QWidget(this);
    m_pulsanti = new TPannelloPulsanti(centro);
    m_layoutCentro = new QVBoxLayout(centro);
    m_layoutCentro->setContentsMargins(0, 0, 0, 0);
    m_layoutCentro->setSpacing(0);
    m_layoutCentro->addWidget(m_pulsanti);
    setCentralWidget(centro);

    m_barraStato = new TBarraStato(this);
    setStatusBar(m_barraStato);

    m_trayIcon =
        new TCoolTrayIcon(this, iconaTarvo(QStringLiteral("tarvo")), QStringLiteral("Tarvo"));
    m_trayIcon->setObjectName(QStringLiteral("TrayIcon"));
    m_visualizzaAgenda = componente(new QAction(QStringLiteral("&Visualizza agenda..."), this),
                                    QStringLiteral("Visualizzaagenda1"), "TMenuItem");
    m_disabilitaAgenda = componente(new QAction(QStringLiteral("&Disabilita Agenda..."), this),
                                    QStringLiteral("DisabilitaAgenda1"), "TMenuItem");
    // The tray entries are added before registraComandi, which reads the tray menu too.
    m_trayIcon->menu()->addAction(m_visualizzaAgenda);
    m_trayIcon->menu()->addAction(m_disabilitaAgenda);

    // This comes after every menu entry, button and tray entry exists. Any suComando call made
    // before it throws, even for a valid name.
    registraComandi();

    if (TFormPlacement* placement = AttachPlacement(this))
        placement->setDefaultMaximized(true);
    // FormCreate runs inside the constructor, so both language menus are filled before the window
    // is first shown.
    FormCreate();
}

TFormMainTarvo::~TFormMainTarvo() = default;

void TFormMainTarvo::registraComandi()
{
    QList<QAction*> voci;
    vociDelMenu(menuBar()->actions(), voci);
    vociDelMenu(m_trayIcon->menu()->actions(), voci);
    for (QAction* voce : voci) {
        const QString nome = voce->objectName();
        // operator[] creates an empty list for the name, which lets suComando accept it later.
        // When two entries share a name, they share one command.
        m_comandi[nome];
        connect(voce, &QAction::triggered, this, [this, nome] { eseguiComando(nome); });
    }
    for (QToolButton* button : m_pulsanti->findChildren<QToolButton*>()) {
        const QString nome = button->objectName();
        m_comandi[nome];
        // A button that stays down (a view) acts when it goes down, however that happens: a
        // click, the keyboard or an assistive tool's toggle.
        if (button->isCheckable())
            connect(button, &QToolButton::toggled, this, [this, nome](bool giu) {
                if (giu)
                    eseguiComando(nome);
            });
        else
            connect(button, &QToolButton::clicked, this, [this, nome] { eseguiComando(nome); });
    }
    // The tray icon and the clock are neither menu entries nor panel buttons, so their commands
    // are added by name here.
    m_comandi[QStringLiteral("TrayIcon")];
    connect(m_trayIcon, &TCoolTrayIcon::doubleClicked, this, &TFormMainTarvo::TrayIconDblClick);
    m_comandi[QStringLiteral("Clock")];
    connect(m_pulsanti->Clock(), &TRxClock::alarm, this,
            [this] { eseguiComando(QStringLiteral("Clock")); });

    // The window's own commands.
    suComando(QStringLiteral("PopupUscita"), [this] { PopupUscitaClick(); });
    suComando(QStringLiteral("Visualizzaagenda1"), [this] { PopupVisualizzaAgendaClick(); });
    suComando(QStringLiteral("DisabilitaAgenda1"), [this] { PopupDisabilitaAgendaClick(); });
    suComando(QStringLiteral("BtnUpdater"), [this] { BtnUpdaterClick(); });
    suComando(QStringLiteral("PopupItemAutore"), [this] { PopupItemAutoreClick(); });
}

void TFormMainTarvo::impostaAreaLavoro(QWidget* area)
{
    m_layoutCentro->addWidget(area, 1);
}

void TFormMainTarvo::suComando(const QString& nome, std::function<void()> azione)
{
    // find is used rather than operator[], so a misspelt name raises EError instead of creating a
    // command that nothing triggers.
    const auto comando = m_comandi.find(nome);
    if (comando == m_comandi.end())
        throw EError(QStringLiteral("La finestra principale non ha il comando %1").arg(nome));
    comando->second.push_back(std::move(azione));
}

QAbstractButton* TFormMainTarvo::pulsante(const QString& nome)
{
    // Returns null when no panel button has that name.
    return m_pulsanti->findChild<QToolButton*>(nome);
}

void TFormMainTarvo::aggiungiAllaBarra(QWidget* widget)
{
    m_pulsanti->aggiungi(widget);
}

IStatoMail& TFormMainTarvo::statoMail()
{
    return *m_barraStato;
}

void TFormMainTarvo::eseguiComando(const QString& nome)
{
    // A copy: a handler may bind or drop handlers while it runs.
    const std::vector<std::function<void()>> azioni = m_comandi[nome];
    // Each handler goes through eseguiProtetto separately, in the order it was bound.
    for (const auto& azione : azioni)
        eseguiProtetto(this, azione);
}

void TFormMainTarvo::FormCreate()
{
    CreaSupportDat();
    // This window receives the language messages, and the default finder looks among the
    // application's windows.
    m_lingue = new TLingue(this);
    m_lingue->CaricaElencoLingue(m_menu.PopupLingua);
    m_lingue->CaricaElencoLingue(m_pulsanti->PopupLinguaggi());
}

void TFormMainTarvo::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TFormMainTarvo::FormShow()
{
    // showEvent also fires on later showings, such as a restore from the tray, so the start runs
    // only on the first one.
    if (!m_primaVisualizzazione)
        return;
    // The flag is cleared before the start runs, so a failed start is not tried again on a later
    // showing.
    m_primaVisualizzazione = false;
    // Runs inside the window system's show event: an error is answered here, and the start
    // cannot go on after one.
    const bool avviato = eseguiProtetto(
        this,
        [this] {
            // Any non-zero state triggers the upgrade. Zero goes straight to the modules.
            if (ReadVersionState() != 0) {
                // The user may choose to quit: the old notes stay, and so does everything else.
                if (!UpgradeFromOldVersion())
                    throw EFineProgramma(0);
                // The version is written only after an upgrade the user accepted.
                WriteVersion();
            }
            primaVisualizzazioneModuli();
        },
        TSeFallisce::TerminaProgramma);
    // Hints follow the preference only when the start succeeded.
    if (avviato)
        setHintsEnabled(m_contesto.Preferenze.Aiuti);
}

void TFormMainTarvo::primaVisualizzazioneModuli()
{
    for (TModulo* modulo : m_moduli)
        modulo->primaVisualizzazione();
}

bool TFormMainTarvo::FormCloseQuery()
{
    return messageBox(QStringLiteral("Sicuri di voler uscire dall'applicazione?"),
                      QStringLiteral("Conferma chiusura"), MsgIcon::Question, MsgButtons::YesNo,
                      this) == MsgResult::Yes;
}

void TFormMainTarvo::FormClose() {}

bool TFormMainTarvo::chiusuraNelTray() const
{
    return m_contesto.Preferenze.MinimizzaChiusura && TCoolTrayIcon::trayAvailable();
}

void TFormMainTarvo::closeEvent(QCloseEvent* event)
{
    // std::exchange clears both flags on every close attempt, so a refused close does not carry
    // them into the next one.
    const bool forzata = std::exchange(m_chiusuraForzata, false);
    const bool uscita = std::exchange(m_uscitaRichiesta, false);
    // With MinimizzaChiusura set and a tray available, the close box hides the window. "&Uscita"
    // asks for confirmation, and Disabilita Agenda ends the program without asking.
    if (!forzata) {
        // The close box keeps the program in the tray when the user asked for it; "&Uscita"
        // always ends it. Without a tray the window could not be found again, so it closes.
        if (!uscita && chiusuraNelTray()) {
            event->ignore();
            m_trayIcon->hideToTray();
            return;
        }
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    FormClose();
    // An accepted close always ends the program with code 0.
    Terminate(0);
}

void TFormMainTarvo::PopupUscitaClick()
{
    m_uscitaRichiesta = true;
    close();
}

void TFormMainTarvo::PopupDisabilitaAgendaClick()
{
    // A forced close skips both the tray and the confirmation.
    m_chiusuraForzata = true;
    close();
}

void TFormMainTarvo::TrayIconDblClick()
{
    // The "TrayIcon" handlers run before the window is restored.
    eseguiComando(QStringLiteral("TrayIcon"));
    m_trayIcon->restoreOwner();
}

void TFormMainTarvo::PopupVisualizzaAgendaClick()
{
    m_trayIcon->restoreOwner();
}

void TFormMainTarvo::BtnUpdaterClick()
{
#ifdef Q_OS_WIN
    // Only the executable's name differs between platforms.
    const QString comando = percorsoProgramma(QStringLiteral("DeViv/Brasko.exe"));
#else
    const QString comando = percorsoProgramma(QStringLiteral("DeViv/Brasko"));
#endif
    Wait(RunProgram(comando), this);
}

void TFormMainTarvo::PopupItemAutoreClick()
{
    // A modal dialog on the stack, destroyed when exec returns.
    TFormAboutBox box(this);
    box.exec();
}
