/*
 * Shows a prepared report in a print-preview window and prints it. The three tables given to the
 * constructor become the report's named data sets, and ReportGetValue answers the report's
 * GiornoSelezionato and Categoria from the callbacks in TVariabili. MostraReport loads a template,
 * prepares it, hands the pages to the preview and runs the window modally. The buttons then zoom,
 * choose a printer or print, each through eseguiProtetto. m_adattaLarghezza records whether the
 * page follows the window's width: showEvent and resizeEvent apply it again, Normale turns it on
 * and the zoom buttons turn it off.
 */
#include "organiser/printing/Anteprimastampa.h"

#include "base/DateTime.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"
#include "platform/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The name of the print job.
const QString TitoloStampa = QStringLiteral("Riepilogo Tarvo");
// "Esci" keeps this distance from the window's right edge.
constexpr int MargineEsci = 12;

// The preview's buttons are speed buttons with a caption (TRxSpeedButton); here they still
// take the keyboard focus, so that the window can be used without a pointer.
QPushButton* pulsanteAnteprima(QWidget* pannello, const char* nome, const QString& caption,
                               const QString& hint)
{
    QPushButton* p = platform::componente(new QPushButton(caption, pannello),
                                          QString::fromLatin1(nome), "TRxSpeedButton");
    p->setToolTip(hint);
    // With autoDefault off, a button that has the focus does not become the dialog's default, so
    // Enter pressed elsewhere in the window does not press it.
    p->setAutoDefault(false);
    return p;
}

} // namespace

// The printer is made once and kept, so settings chosen in the print dialog carry over to later
// prints from this window.
TFormAnteprimaStampa::TFormAnteprimaStampa(TMemTable& agendaAusiliaria, TMemTable& appunti,
                                           TMemTable& rubrica, const TVariabili& variabili,
                                           QWidget* parent)
    : QDialog(parent), m_variabili(variabili),
      m_sorgenteAgenda(QStringLiteral("ReportSourceAgenda"), agendaAusiliaria),
      m_sorgenteAppunti(QStringLiteral("ReportSourceAppunti"), appunti),
      m_sorgenteRubrica(QStringLiteral("ReportSourceRubrica"), rubrica),
      m_stampante(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FormAnteprimaStampa"));
    setWindowTitle(QStringLiteral("Anteprima Stampa"));
    resize(800, 600);

    m_report.setTitle(TitoloStampa);
    // Each source is registered under the name it was built with, in the order agenda, notes,
    // address book.
    for (TSorgenteReport* s : {&m_sorgenteAgenda, &m_sorgenteAppunti, &m_sorgenteRubrica})
        m_report.addDataSet(s->nome(), s);
    // ReportGetValue answers only two names and returns false for any other.
    m_report.setOnGetValue(
        [this](const QString& nome, QVariant& valore) { return ReportGetValue(nome, valore); });

    m_pannello = platform::pannello(this, QStringLiteral("BarraPulsanti"));
    m_pulsanteStampa = pulsanteAnteprima(m_pannello, "PulsanteStampa", QStringLiteral("Stampa"),
                                         QStringLiteral("Avvia il processo di stampa."));
    m_impostaStampante =
        pulsanteAnteprima(m_pannello, "ImpostaStampante", QStringLiteral("Imposta"),
                          QStringLiteral("Imposta la stampante."));
    m_avanti = pulsanteAnteprima(m_pannello, "AvantiBottone", QStringLiteral("Avanti"),
                                 QStringLiteral("Ingrandisce l'anteprima sullo schermo."));
    m_normale = pulsanteAnteprima(m_pannello, "Normale", QStringLiteral("Normale"),
                                  QStringLiteral("Imposta l'anteprima alla larghezza standard."));
    m_indietro = pulsanteAnteprima(m_pannello, "IndietroBottone", QStringLiteral("Indietro"),
                                   QStringLiteral("Riduce l'anteprima sullo schermo."));
    m_esci = pulsanteAnteprima(m_pannello, "Esci", QStringLiteral("Esci"),
                               QStringLiteral("Esce dalla finestra dell'anteprima di stampa."));
    m_stato = platform::etichetta(m_pannello, QStringLiteral("LabelStato"), QString());

    auto* riga = new QHBoxLayout(m_pannello);
    riga->setContentsMargins(8, 6, 8, 6);
    riga->setSpacing(6);
    riga->addWidget(m_pulsanteStampa);
    riga->addWidget(m_impostaStampante);
    riga->addSpacing(18);
    riga->addWidget(m_avanti);
    riga->addWidget(m_normale);
    riga->addWidget(m_indietro);
    riga->addSpacing(18);
    // The status label takes all the spare width of the row.
    riga->addWidget(m_stato, 1);
    // Room for "Esci", which is placed by hand.
    riga->addSpacing(m_esci->sizeHint().width() + MargineEsci);
    // Esci is sized once to its hint and placed by posizionaEsci over the space reserved at the
    // row's end: with a hint 75 pixels wide, 87 pixels are reserved and Esci sits at x = width -
    // 75 - 12.
    m_esci->resize(m_esci->sizeHint());

    m_anteprima = new platform::TReportPreview(this);
    m_anteprima->setObjectName(QStringLiteral("Anteprima"));
    platform::setComponentClass(m_anteprima, "TfrPreview");

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(m_pannello);
    colonna->addWidget(m_anteprima, 1);

    // Tab order runs through the buttons left to right, then Esci, then the preview.
    setTabOrder(m_pulsanteStampa, m_impostaStampante);
    setTabOrder(m_impostaStampante, m_avanti);
    setTabOrder(m_avanti, m_normale);
    setTabOrder(m_normale, m_indietro);
    setTabOrder(m_indietro, m_esci);
    setTabOrder(m_esci, m_anteprima);

    // Each button runs its member function through eseguiProtetto, reached by a pointer to that
    // member.
    const auto collega = [this](QPushButton* p, void (TFormAnteprimaStampa::*azione)()) {
        connect(p, &QPushButton::clicked, this, [this, azione] {
            platform::eseguiProtetto(this, [this, azione] { (this->*azione)(); });
        });
    };
    collega(m_pulsanteStampa, &TFormAnteprimaStampa::PulsanteStampaClick);
    collega(m_impostaStampante, &TFormAnteprimaStampa::ImpostaStampanteClick);
    collega(m_avanti, &TFormAnteprimaStampa::AvantiBottoneClick);
    collega(m_normale, &TFormAnteprimaStampa::NormaleClick);
    collega(m_indietro, &TFormAnteprimaStampa::IndietroBottoneClick);
    collega(m_esci, &TFormAnteprimaStampa::EsciClick);
    connect(m_anteprima, &platform::TReportPreview::zoomChanged, this,
            &TFormAnteprimaStampa::aggiornaStato);
    connect(m_anteprima, &platform::TReportPreview::currentPageChanged, this,
            &TFormAnteprimaStampa::aggiornaStato);
}

TFormAnteprimaStampa::~TFormAnteprimaStampa() = default;

void TFormAnteprimaStampa::MostraReport(const QString& modello)
{
    // Load, prepare, then setReport: the preview is given the prepared pages, so they must exist
    // before it is.
    m_report.LoadFromFile(modello);
    m_report.PrepareReport();
    m_anteprima->setReport(m_report.prepared());
    // A new report starts at the window's width, and the status text is filled in before the
    // window is shown.
    m_adattaLarghezza = true;
    aggiornaStato();
    // Maximised, also where no window manager takes the hint.
    if (QScreen* schermo = screen())
        setGeometry(schermo->availableGeometry());
    // exec() blocks until the window closes, so MostraReport returns only then.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

bool TFormAnteprimaStampa::ReportGetValue(const QString& nome, QVariant& valore) const
{
    // With no GiornoSelezionato callback, the template gets today's date from the clock.
    if (nome == QLatin1String("GiornoSelezionato")) {
        valore = m_variabili.GiornoSelezionato ? m_variabili.GiornoSelezionato()
                                               : datetime::clockNow().date();
        return true;
    }
    if (nome == QLatin1String("Categoria")) {
        // With no Categoria callback, the value is an empty string and the name still counts as
        // answered.
        valore = m_variabili.Categoria ? m_variabili.Categoria() : QString();
        return true;
    }
    return false;
}

bool TFormAnteprimaStampa::scegliStampante()
{
    // The dialog works on m_stampante itself, not on a copy.
    QPrintDialog dialogo(m_stampante.get(), this);
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCollateCopies);
    // The page range runs from 1 to the page count, but never below 1 to 1: a report with 0 pages
    // still gives a valid range.
    dialogo.setMinMax(1, std::max(1, m_anteprima->pageCount()));
    return dialogo.exec() == QDialog::Accepted;
}

void TFormAnteprimaStampa::PulsanteStampaClick()
{
    // Without a printer on the system the pages can still go to a file: the choice comes first.
    const bool pronta = m_stampante->outputFormat() == QPrinter::NativeFormat
                            ? !m_stampante->printerName().isEmpty()
                            : !m_stampante->outputFileName().isEmpty();
    // When a printer or an output file is already set, the dialog is skipped. When the dialog is
    // cancelled, nothing is printed and no message is shown.
    if (!pronta && !scegliStampante())
        return;
    bool stampato = false;
    try {
        // A false result and a std::exception both end in the message below; other exception types
        // are not caught here.
        stampato = m_report.print(*m_stampante);
    } catch (const std::exception&) {
        stampato = false;
    }
    if (!stampato)
        platform::messageBox(QStringLiteral("Impossibile stampare il riepilogo"),
                             QStringLiteral("Errore"), platform::MsgIcon::Error,
                             platform::MsgButtons::Ok, this);
}

void TFormAnteprimaStampa::ImpostaStampanteClick()
{
    scegliStampante();
}

void TFormAnteprimaStampa::AvantiBottoneClick()
{
    m_adattaLarghezza = false;
    // Zoom rises in steps of 20, and only the starting value is checked: 790 becomes 810, while
    // 800 or more stays.
    if (m_anteprima->zoom() < 800)
        m_anteprima->setZoom(m_anteprima->zoom() + 20);
}

void TFormAnteprimaStampa::NormaleClick()
{
    // Normale makes the page follow the width again, so later resizes fit it anew.
    m_adattaLarghezza = true;
    m_anteprima->fitWidth();
}

void TFormAnteprimaStampa::IndietroBottoneClick()
{
    m_adattaLarghezza = false;
    // Zoom falls in steps of 20 while above 20: 30 becomes 10, and 20 or less stays.
    if (m_anteprima->zoom() > 20)
        m_anteprima->setZoom(m_anteprima->zoom() - 20);
}

void TFormAnteprimaStampa::EsciClick()
{
    // For a modal dialog, close() ends exec() as a rejection.
    close();
}

void TFormAnteprimaStampa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Esci is placed by hand on every show and every resize, because no layout moves it.
    posizionaEsci();
    if (m_adattaLarghezza)
        m_anteprima->fitWidth();
}

void TFormAnteprimaStampa::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    posizionaEsci();
    // A resize before the first show does not fit the page; showEvent does it when the window
    // appears.
    if (m_adattaLarghezza && isVisible())
        m_anteprima->fitWidth();
}

void TFormAnteprimaStampa::posizionaEsci()
{
    // Esci is centred vertically in the button strip: a 40-pixel strip and a 28-pixel button give
    // y = 6.
    m_esci->move(width() - m_esci->width() - MargineEsci,
                 (m_pannello->height() - m_esci->height()) / 2);
}

void TFormAnteprimaStampa::aggiornaStato()
{
    const int pagine = m_anteprima->pageCount();
    // With no pages the status is blank; page 2 of 5 at zoom 120 reads "Pagina 2 di 5    Zoom
    // 120%".
    m_stato->setText(pagine == 0 ? QString()
                                 : QStringLiteral("Pagina %1 di %2    Zoom %3%")
                                       .arg(m_anteprima->currentPage())
                                       .arg(pagine)
                                       .arg(m_anteprima->zoom()));
}
