/*
 * Builds the news window and wires its parts. The constructor creates the widgets, routes the
 * client's, tab bar's, buttons' and viewer's signals to the handlers, loads the proxy and the news
 * list's address from configuration, and binds the window's placement. The first showing starts
 * the news list's download. Choosing a tab resolves that tab's address against the list's own and
 * loads it, a refresh loads again the page asked for last, and the settings dialog changes the
 * client's proxy and saves it.
 */
#include "newsviewer/Mainbrasko.h"

#include "newsviewer/Impostazioni.h"
#include "newsviewer/Indirizzi.h"
#include "newsviewer/Supporto.h"
#include "platform/Components.h"
#include "platform/FormPlacement.h"
#include "platform/HtmlLite.h"
#include "platform/HttpCli.h"
#include "platform/Protetto.h"
#include "platform/SvgImages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Makes a tool button with its text beside an icon drawn from the named SVG resource at the listed
// sizes, adds it to the bar and returns it. With TabFocus a click does not take the focus from the
// page.
QToolButton* pulsanteBarra(QToolBar* barra, const QString& nome, const QString& icona,
                           const QString& testo, const QString& suggerimento)
{
    auto* pulsante = componente(new QToolButton(barra), nome, "TSpeedButton");
    pulsante->setIcon(
        svgIcon(QStringLiteral(":/brasko/icons/%1.svg").arg(icona), QColor(), {16, 22, 24, 32}));
    pulsante->setText(testo);
    pulsante->setToolTip(suggerimento);
    pulsante->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pulsante->setAutoRaise(true);
    pulsante->setFocusPolicy(Qt::TabFocus);
    barra->addWidget(pulsante);
    return pulsante;
}

} // namespace

// The limits start from the shared constants and are kept per window, so setLimitiImmagini can
// change them for this window alone.
TFormBrasko::TFormBrasko(QWidget* parent)
    : QMainWindow(parent), m_maxImmagini(brasko::MaxImmaginiPagina),
      m_maxByteImmagini(brasko::MaxByteImmaginiPagina)
{
    setObjectName(QStringLiteral("FormBrasko"));
    setWindowTitle(QStringLiteral("Brasko Updater - Aggiornamenti Corvane"));
    resize(800, 600);
    m_httpClient = new THttpCli(this);
    m_httpClient->setObjectName(QStringLiteral("HttpClient"));
    creaComponenti();

    connect(m_httpClient, &THttpCli::DocBegin, this,
            [this] { eseguiProtetto(this, [this] { HttpClientDocBegin(); }); });
    // Connected without eseguiProtetto: HttpClientRequestDone hands each finished download's
    // callback to eseguiProtetto itself and then calls prossimo.
    connect(m_httpClient, &THttpCli::RequestDone, this, &TFormBrasko::HttpClientRequestDone);
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int tab) { eseguiProtetto(this, [this, tab] { TabsChange(tab); }); });
    connect(m_btnRefresh, &QToolButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { BtnRefreshClick(); }); });
    connect(m_btnImpostazioni, &QToolButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { BtnImpostazioniClick(); }); });
    connect(m_htmlView, &THtmlLite::ImageRequest, this, [this](int documento, const QString& src) {
        eseguiProtetto(this, [&] { HtmlViewImageRequest(documento, src); });
    });
    connect(m_htmlView, &THtmlLite::HotSpotClick, this, [this](const QString& indirizzo) {
        eseguiProtetto(this, [&] { HtmlViewHotSpotClick(indirizzo); });
    });
    connect(m_htmlView, &THtmlLite::HotSpotCovered, this,
            [this](const QString& indirizzo) { HtmlViewHotSpotCovered(indirizzo); });
    connect(m_htmlView, &THtmlLite::ObjectClick, this,
            [this](const QString& testo) { HtmlViewObjectClick(testo); });

    // The proxy is in place before any download, since the first one waits for showEvent.
    LoadProxyData(*m_httpClient, this);
    m_indirizzoNews = brasko::indirizzoNews();
    m_placement = new TFormPlacement(this);
    // AttachAppearance throws EFineProgramma when Appearance.ini cannot be used, and then the
    // constructor does not finish.
    AttachAppearance(this, *m_placement);
    // Until a placement is kept, the window opens in the middle of the screen.
    if (QScreen* schermo = screen())
        move(schermo->availableGeometry().center() - rect().center());
}

TFormBrasko::~TFormBrasko()
{
    // The client goes first: nothing it still has under way may reach a window half gone.
    m_httpClient->disconnect(this);
    delete m_httpClient;
}

void TFormBrasko::creaComponenti()
{
    // Builds the toolbar, a tab bar above a framed page (its bold title over the HTML view) and
    // the status bar's address label.
    setContextMenuPolicy(Qt::NoContextMenu);
    auto* barra = componente(new QToolBar(this), QStringLiteral("ToolBar1"), "TToolBar");
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(22, 22));
    addToolBar(barra);
    m_btnRefresh = pulsanteBarra(barra, QStringLiteral("BtnRefresh"), QStringLiteral("aggiorna"),
                                 QStringLiteral("Aggiorna"),
                                 QStringLiteral("Scarica di nuovo la pagina visualizzata (F5)"));
    m_btnImpostazioni = pulsanteBarra(
        barra, QStringLiteral("BtnImpostazioni"), QStringLiteral("impostazioni"),
        QStringLiteral("Impostazioni"), QStringLiteral("Il proxy usato per scaricare le novità"));
    // F5 clicks the refresh button, so it runs through the same handler as a click.
    auto* aggiorna = new QShortcut(QKeySequence::Refresh, this);
    connect(aggiorna, &QShortcut::activated, m_btnRefresh, &QToolButton::click);

    QWidget* centro = pannello(this, QStringLiteral("PannelloCentrale"));
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(6, 6, 6, 6);
    colonna->setSpacing(0);
    m_tabs = componente(new QTabBar(centro), QStringLiteral("Tabs"), "TTabControl");
    m_tabs->setAccessibleName(QStringLiteral("Notizie"));
    m_tabs->setExpanding(false);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDrawBase(false);
    // This tab stands alone until mostraNews replaces the tabs. m_indirizziPagine is empty until
    // then, so UpdateTab loads nothing for it.
    m_tabs->addTab(QStringLiteral("Novità"));
    // Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift or Page Up to the one before.
    const auto scorri = [this](int passo) {
        // With 5 tabs, a step of -1 from tab 0 gives (0 - 1 + 5) % 5 = 4, the last. Adding count
        // keeps the sum from going negative, and a single tab has nowhere to go.
        if (m_tabs->count() > 1)
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + passo + m_tabs->count()) %
                                    m_tabs->count());
    };
    for (const QKeySequence& tasto :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(tasto, this), &QShortcut::activated, this, [scorri] { scorri(1); });
    // Shift+Tab arrives as Key_Backtab, so the backward sequence needs Shift with Backtab.
    for (const QKeySequence& tasto : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                      QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(tasto, this), &QShortcut::activated, this, [scorri] { scorri(-1); });

    auto* pagina = componente(new QFrame(centro), QStringLiteral("PannelloPagina"), "TPanel");
    pagina->setFrameShape(QFrame::StyledPanel);
    auto* contenuto = new QVBoxLayout(pagina);
    contenuto->setContentsMargins(1, 1, 1, 1);
    contenuto->setSpacing(0);
    m_titoloPagina =
        etichetta(pagina, QStringLiteral("TitoloPagina"), QStringLiteral(" Aggiornamenti Corvane"));
    QFont grassetto = m_titoloPagina->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.15);
    m_titoloPagina->setFont(grassetto);
    m_titoloPagina->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titoloPagina->setContentsMargins(6, 6, 6, 6);
    m_titoloPagina->setAutoFillBackground(true);
    m_htmlView = componente(new THtmlLite(pagina), QStringLiteral("HtmlView"), "THTMLViewer");
    m_htmlView->setAccessibleName(QStringLiteral("Pagina"));
    contenuto->addWidget(m_titoloPagina);
    contenuto->addWidget(m_htmlView, 1);
    colonna->addWidget(m_tabs);
    colonna->addWidget(pagina, 1);
    setCentralWidget(centro);

    m_labelUrl = etichetta(statusBar(), QStringLiteral("LabelUrl"), QStringLiteral("No url"));
    // A long address is cut, never widening the window.
    m_labelUrl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_labelUrl->setMinimumWidth(1);
    m_labelUrl->setContentsMargins(4, 0, 4, 0);
    statusBar()->addWidget(m_labelUrl, 1);
    statusBar()->setSizeGripEnabled(false);
}

// Runs at every showing. m_mostrata lets only the first one start the news list's download, once
// the window is already visible.
void TFormBrasko::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_mostrata)
        return;
    m_mostrata = true;
    eseguiProtetto(this, [this] { CaricaNews(m_indirizzoNews); });
}

void TFormBrasko::UpdateTab(int tab)
{
    // The tab's index is also its index in m_indirizziPagine, which mostraNews fills in the same
    // order as the tabs. An index out of range loads nothing.
    if (tab < 0 || tab >= m_indirizziPagine.size())
        return;
    // The list's addresses count from the list's own.
    CaricaHtml(brasko::indirizzoAssoluto(QUrl(m_indirizzoNews), m_indirizziPagine[tab])
                   .toString(QUrl::FullyEncoded));
}

void TFormBrasko::TabsChange(int tab)
{
    if (tab < 0)
        return;
    // The caption has each "&" doubled so it is not read as a mnemonic, while tabData keeps the
    // title as written. The leading blank matches the label's first text.
    m_titoloPagina->setText(u' ' + m_tabs->tabData(tab).toString());
    UpdateTab(tab);
}

void TFormBrasko::BtnRefreshClick()
{
    // Before any page has been asked for there is nothing to load again.
    if (m_paginaCorrente.isEmpty())
        return;
    CaricaHtml(m_paginaCorrente);
    // The reloaded page goes into the view's history, and the window keeps its own copy of that
    // list.
    m_htmlView->addHistory(m_paginaCorrente);
    m_listaCronologia = m_htmlView->history();
}

void TFormBrasko::BtnImpostazioniClick()
{
    // The dialog lives only for this call and is destroyed on return.
    TFormImpostazioni dialogo(this);
    dialogo.EditIndirizzoProxy->setText(m_httpClient->Proxy());
    dialogo.EditPortaProxy->setText(m_httpClient->ProxyPort());
    // Cancelled or closed, the client's proxy stays as it was.
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // From the next download on.
    m_httpClient->setProxy(dialogo.IndirizzoProxy);
    m_httpClient->setProxyPort(dialogo.PortaProxy);
    // SaveProxyData reports its own failure, and the client keeps the new values for this run
    // either way.
    SaveProxyData(*m_httpClient, this);
}
