/*
 * Builds the month view in a titled panel: four year and month buttons in the title and a strings
 * calendar in the body, whose day cells get appointment counts by importance. The buttons only
 * move the calendar and emit meseCambiato; the counts are rebuilt only when a listener calls
 * AggiornaListaAppuntamenti. Counting walks the shared agenda table from each day's first record,
 * so filling the month moves that table's cursor. A double click on a valid day emits
 * giornoScelto, and resizes of the panel title keep the caption within it.
 */
#include "organiser/agenda/VistaMese.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "organiser/agenda/AgendaImages.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/Components.h"
#include "platform/PannelloTitolato.h"
#include "platform/StringsCalendar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Suffixes of the four count lines, in the order of TConteggi: the total first, then the three
// levels.
const char* const Etichette[4] = {" appuntamenti.", " normali.", " importanti.", " urgenti."};

// One title button: a flat 20x20 icon button whose agenda icon is drawn in white.
QToolButton* pulsante(QWidget* parent, const char* name, const char* icon, const QString& hint)
{
    return platform::pulsanteIcona(parent, QString::fromLatin1(name), "TFlatSpeedButton",
                                   agenda::iconaAgenda(QString::fromLatin1(icon), Qt::white), hint,
                                   QSize(20, 20));
}

} // namespace

TVistaMese::TVistaMese(TMemTable& agenda, platform::TPannelloTitolato* pannello, QObject* parent)
    : QObject(parent), m_agenda(agenda), m_pannello(pannello)
{
    setObjectName(QStringLiteral("MonthView"));
    // A separate panel, with no parent yet, holds the four buttons in a row with no margins or
    // spacing; aggiungiAlTitolo then places it in the title.
    QWidget* panel4 = platform::pannello(nullptr, QStringLiteral("Panel4"));
    m_btnPrevYear = pulsante(panel4, "BtnPrevYearAppuntamenti", "indietro-anno",
                             QStringLiteral("Anno precedente"));
    m_btnPrevMonth = pulsante(panel4, "BtnPrevMonthAppuntamenti", "indietro-mese",
                              QStringLiteral("Mese precedente"));
    m_btnNextMonth = pulsante(panel4, "BtnNextMonthAppuntamenti", "avanti-mese",
                              QStringLiteral("Mese successivo"));
    m_btnNextYear = pulsante(panel4, "BtnNextYearAppuntamenti", "avanti-anno",
                             QStringLiteral("Anno successivo"));
    auto* pulsanti = new QHBoxLayout(panel4);
    pulsanti->setContentsMargins(0, 0, 0, 0);
    pulsanti->setSpacing(0);
    for (QToolButton* b : {m_btnPrevYear, m_btnPrevMonth, m_btnNextMonth, m_btnNextYear})
        pulsanti->addWidget(b);
    pannello->aggiungiAlTitolo(panel4);

    m_calendario =
        platform::componente(new platform::TStringsCalendar(pannello->Corpo()),
                             QStringLiteral("CalendarioAppuntamentiMese"), "TStringsCalendar");
    m_calendario->SetTextColor(QColor(202, 255, 202));
    // The calendar starts on the current month; afterwards only the four buttons change its month.
    const QDate oggi = datetime::clockNow().date();
    m_calendario->SetYearMonth(oggi.year(), oggi.month());
    auto* layout = new QVBoxLayout(pannello->Corpo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendario);

    connect(m_btnPrevYear, &QToolButton::clicked, this, &TVistaMese::BtnPrevYearAppuntamentiClick);
    connect(m_btnPrevMonth, &QToolButton::clicked, this,
            &TVistaMese::BtnPrevMonthAppuntamentiClick);
    connect(m_btnNextMonth, &QToolButton::clicked, this,
            &TVistaMese::BtnNextMonthAppuntamentiClick);
    connect(m_btnNextYear, &QToolButton::clicked, this, &TVistaMese::BtnNextYearAppuntamentiClick);
    using C = platform::TStringsCalendar;
    // Double clicks that hit no day give an invalid ClickedDate and are ignored.
    connect(m_calendario, &C::dblClick, this, [this] {
        if (m_calendario->ClickedDate().isValid())
            emit giornoScelto(m_calendario->ClickedDate());
    });

    // Title resizes reach eventFilter, which caps the caption's width.
    pannello->Titolo()->installEventFilter(this);
}

QLabel* TVistaMese::CaptionMensile() const
{
    return m_pannello->Caption();
}

void TVistaMese::AggiornaListaAppuntamenti()
{
    const int anno = m_calendario->Year();
    const int mese = m_calendario->Month();
    // The first day of the shown month is built as text and read with the regional settings; if
    // that fails, the table stays cleared with only its caption set.
    const auto primo = regional::tryStrToDate(QStringLiteral("01/%1/%2").arg(mese).arg(anno));
    CaptionMensile()->setText(regional::nomeMese(mese) + u' ' + QString::number(anno));
    m_calendario->setAccessibleName(QStringLiteral("Appuntamenti di ") + CaptionMensile()->text());
    m_calendario->ClearAll();
    if (!primo)
        return;
    // Day numbers are consecutive, so day d of the month is inizio + d - 1: the 1st is inizio, the
    // 31st inizio + 30.
    const std::int32_t inizio = datetime::dateDay(*primo);
    for (int d = 1; d <= m_calendario->DaysInMonth(); ++d) {
        const TConteggi conti = CountAppuntamenti(inizio + d - 1);
        // Each cell is rebuilt with four lines, e.g. "3 appuntamenti.", "2 normali.", "1
        // importanti.", "0 urgenti.".
        m_calendario->DeleteLines(d);
        for (int i = 0; i < 4; ++i)
            m_calendario->AppendLine(d,
                                     QString::number(conti[i]) + QString::fromLatin1(Etichette[i]));
    }
}

// Moves the agenda cursor to the day's first record and walks forward until the end or another
// day, so the table must be sorted by day. Each record adds one to the total and one to slot 1 +
// livelloValido(importance). All four counts are zero when posizionaGiorno fails, and the cursor
// is left past the day.
TVistaMese::TConteggi TVistaMese::CountAppuntamenti(std::int32_t giorno)
{
    TConteggi conti{};
    if (!agenda::posizionaGiorno(m_agenda, giorno))
        return conti;
    const agenda::TCampiAgenda campi(m_agenda);
    for (; !m_agenda.Eof() && campi.giorno() == giorno; m_agenda.Next()) {
        ++conti[0];
        ++conti[1 + agenda::livelloValido(campi.importanza())];
    }
    return conti;
}

// The four buttons only move the calendar; whoever handles meseCambiato rebuilds the counts.
void TVistaMese::BtnPrevYearAppuntamentiClick()
{
    m_calendario->PrevYear();
    emit meseCambiato();
}

void TVistaMese::BtnPrevMonthAppuntamentiClick()
{
    m_calendario->PrevMonth();
    emit meseCambiato();
}

void TVistaMese::BtnNextMonthAppuntamentiClick()
{
    m_calendario->NextMonth();
    emit meseCambiato();
}

void TVistaMese::BtnNextYearAppuntamentiClick()
{
    m_calendario->NextYear();
    emit meseCambiato();
}

void TVistaMese::PannelloAgendaMensileResize()
{
    // The caption may take the title's width less 100 pixels, never below zero: a 400-pixel title
    // allows 300, an 80-pixel one 0.
    CaptionMensile()->setMaximumWidth(qMax(0, m_pannello->Titolo()->width() - 100));
}

bool TVistaMese::eventFilter(QObject* watched, QEvent* event)
{
    // Only a resize of the title is acted on; the event then goes to the base filter, so it is not
    // swallowed.
    if (watched == m_pannello->Titolo() && event->type() == QEvent::Resize)
        PannelloAgendaMensileResize();
    return QObject::eventFilter(watched, event);
}
