/*
 * Keeps the in-memory log of notice mails as a dialog: a painted title strip, a list with one line
 * per outcome, and a button that closes it. AddLog writes the time, the outcome word and the text
 * as one line. It then picks that line's icon by reading the word back through
 * ListaLogGetImageIndex, with index 0 of m_listaImmagini for success and 1 for failure.
 */
#include "organiser/reminders/Log.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "organiser/core/Supporto.h"
#include "platform/Colori.h"
#include "platform/Components.h"
#include "platform/SvgImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// The title strip ("TitoloCalendario", as the window was designed) with its caption.
class TStrisciaLog : public QWidget
{
public:
    explicit TStrisciaLog(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override { colori::dipingiStrisciaTitolo(this); }
};

QIcon icona(const char* nome)
{
    // Rendered at 14 by 14, the same size the list is told to show icons at.
    return QIcon(svgPixmap(QStringLiteral(":/reminders/icons/%1.svg").arg(QLatin1String(nome)),
                           QSize(14, 14)));
}

} // namespace

TFormLog::TFormLog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLog"));
    setWindowTitle(QStringLiteral("Log Tarvo"));
    // The order matters: ListaLogGetImageIndex answers 0 for success and 1 for failure, the
    // indices of these two icons.
    m_listaImmagini = {icona("log-successo"), icona("log-fallito")};

    auto* titolo = componente(new TStrisciaLog(this), QStringLiteral("TitoloCalendario"), "TPanel");
    titolo->setFixedHeight(24);
    QLabel* caption = etichetta(titolo, QStringLiteral("CaptionCalendario"), QStringLiteral("Log"));
    colori::testoDelTitolo(caption);
    auto* titoloLayout = new QHBoxLayout(titolo);
    titoloLayout->setContentsMargins(8, 0, 8, 0);
    titoloLayout->addWidget(caption);

    m_listaLog = componente(new QListWidget(this), QStringLiteral("ListaLog"), "TAHListBox");
    m_listaLog->setAccessibleName(QStringLiteral("Log"));
    m_listaLog->setIconSize(QSize(14, 14));
    m_listaLog->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listaLog->setUniformItemSizes(true);
    // Rows alternate as the list counts them: the even ones (the first is 0) in the darker
    // blue, the odd ones in the lighter.
    m_listaLog->setAlternatingRowColors(true);
    // Base and AlternateBase are the two row colours the alternation uses; the text stays black on
    // both.
    QPalette righe = m_listaLog->palette();
    righe.setColor(QPalette::Base, QColor(165, 192, 239));
    righe.setColor(QPalette::AlternateBase, QColor(214, 223, 247));
    righe.setColor(QPalette::Text, Qt::black);
    m_listaLog->setPalette(righe);

    QWidget* pulsanti = pannello(this, QStringLiteral("PannelloPulsanti"));
    QWidget* allinea = pannello(pulsanti, QStringLiteral("Panel1"));
    m_conferma = pulsante(allinea, QStringLiteral("Conferma"), QStringLiteral("&Conferma"));
    m_conferma->setToolTip(QStringLiteral("Chiude il log"));
    m_conferma->setMinimumWidth(90);
    m_conferma->setDefault(true);
    pulsantiADestra(pulsanti, allinea, {m_conferma}, QMargins(8, 6, 8, 8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titolo);
    auto* centro = new QVBoxLayout;
    centro->setContentsMargins(8, 8, 8, 0);
    centro->addWidget(m_listaLog);
    layout->addLayout(centro, 1);
    layout->addWidget(pulsanti);

    connect(m_conferma, &QPushButton::clicked, this, &TFormLog::ConfermaClick);
    resize(660, 340);
    setMinimumSize(360, 200);
    AttachPlacement(this);
}

void TFormLog::AddLog(const QString& testo, bool successo)
{
    const QString riga = regional::timeToStr(datetime::now()) +
                         (successo ? QStringLiteral(": Successo - ") : QStringLiteral(": Fallito - ")) +
                         testo;
    // Giving the list as parent appends the item as the last row, so row(voce) is its index.
    auto* voce = new QListWidgetItem(riga, m_listaLog);
    // The icon is read back from the text just written, so the line and its icon always agree.
    voce->setIcon(m_listaImmagini[std::size_t(ListaLogGetImageIndex(m_listaLog->row(voce)))]);
    // New lines arrive at the bottom, so the latest outcome stays in view.
    m_listaLog->scrollToBottom();
}

int TFormLog::ListaLogGetImageIndex(int index) const
{
    const QListWidgetItem* voce = m_listaLog->item(index);
    // A row that does not exist counts as a failure.
    if (!voce)
        return 1;
    const QString riga = voce->text();
    const qsizetype inizio = riga.indexOf(QStringLiteral(": "));
    const qsizetype fine = riga.indexOf(QStringLiteral(" - "));
    // A missing ': ', or a ' - ' too close after it, also gives a failure; the check also keeps
    // the length passed to mid from going negative.
    if (inizio < 0 || fine < inizio + 2)
        return 1;
    // For "9.30.00: Successo - Mail ...", inizio is 7 and fine is 17, so mid(9, 8) is "Successo"
    // and the icon is 0. Only the first ' - ' counts, so one inside the text, as in a timbro,
    // cannot move it.
    return riga.mid(inizio + 2, fine - inizio - 2) == QStringLiteral("Successo") ? 0 : 1;
}

void TFormLog::ConfermaClick()
{
    close();
}
