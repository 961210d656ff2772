/*
 * Builds a month calendar with step buttons and month and year pickers into a caller's widget, and
 * keeps the three views of its day together. The grid alone holds the day: the pickers and buttons
 * change it through SetMonth, SetYear and the Prev and Next calls. The grid's change signal is
 * passed on as this object's change, on which the owner can call SincronizzaSelettori to rewrite
 * the label and pickers. A picker change the grid refuses is undone by syncing the pickers back to
 * the grid's day before the error goes on.
 */
#include "organiser/agenda/CalendarioAgenda.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "organiser/agenda/AgendaImages.h"
#include "platform/CCalendar.h"
#include "platform/Colori.h"
#include "platform/Components.h"
#include "platform/Protetto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using platform::componente;
using platform::etichetta;

namespace {

// Every step button is a flat 24 by 22 button whose agenda icon is tinted with the dark title
// colour.
QToolButton* pulsante(QWidget* parent, const char* name, const char* icon, const QString& hint)
{
    return platform::pulsanteIcona(
        parent, QString::fromLatin1(name), "TFlatSpeedButton",
        agenda::iconaAgenda(QString::fromLatin1(icon), platform::colori::titoloScuro()), hint,
        QSize(24, 22));
}

} // namespace

TCalendarioAgenda::TCalendarioAgenda(QWidget* corpo, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("CalendarPanel"));

    QWidget* selettori = platform::pannello(corpo, QStringLiteral("Panel3"));
    QLabel* label2 = etichetta(selettori, QStringLiteral("Label2"), QStringLiteral("Mese:"));
    QLabel* label1 = etichetta(selettori, QStringLiteral("Label1"), QStringLiteral("Anno:"));
    m_mese = componente(new QComboBox(selettori), QStringLiteral("Mese"), "TFlatComboBox");
    // Entries follow the months in order, so a month's index in the picker is its number minus
    // one, which MeseChange and SincronizzaSelettori rely on.
    for (int mese = 1; mese <= 12; ++mese)
        m_mese->addItem(regional::nomeMese(mese));
    m_anno = componente(new QComboBox(selettori), QStringLiteral("Anno"), "TFlatComboBox");
    // Years run from PrimoAnno to ten years past the clock's year at construction and stay fixed
    // from then on; in a year Y that makes Y − PrimoAnno + 11 entries.
    const int ultimo = datetime::clockNow().date().year() + 10;
    for (int anno = PrimoAnno; anno <= ultimo; ++anno)
        m_anno->addItem(QString::number(anno));
    m_anno->setMaxVisibleItems(12);
    m_mese->setMaxVisibleItems(12);
    label2->setBuddy(m_mese);
    label1->setBuddy(m_anno);

    QWidget* scorrimento = platform::pannello(corpo, QStringLiteral("PannelloPulsantiScorrimento"));
    m_labelMeseAnno = etichetta(scorrimento, QStringLiteral("LabelMeseAnno"), QString());
    m_labelMeseAnno->setAlignment(Qt::AlignCenter);
    QFont grassetto = m_labelMeseAnno->font();
    grassetto.setBold(true);
    m_labelMeseAnno->setFont(grassetto);
    m_btnIndietroAnno = pulsante(scorrimento, "BtnIndietroAnno", "indietro-anno",
                                 QStringLiteral("Anno precedente"));
    m_btnIndietroMese = pulsante(scorrimento, "BtnIndietroMese", "indietro-mese",
                                 QStringLiteral("Mese precedente"));
    m_btnAvantiMese =
        pulsante(scorrimento, "BtnAvantiMese", "avanti-mese", QStringLiteral("Mese successivo"));
    m_btnAvantiAnno =
        pulsante(scorrimento, "BtnAvantiAnno", "avanti-anno", QStringLiteral("Anno successivo"));

    m_griglia = componente(new platform::TCCalendar(corpo), QStringLiteral("GrigliaCalendario"),
                           "TCCalendar");
    m_griglia->setAccessibleName(QStringLiteral("Calendario"));
    // The grid starts on today's date, while the label stays empty and the pickers stay on their
    // first entries until the first SincronizzaSelettori.
    m_griglia->SetDate(datetime::clockNow().date());

    auto* righe = new QHBoxLayout(scorrimento);
    righe->setContentsMargins(2, 0, 2, 0);
    righe->setSpacing(0);
    righe->addWidget(m_btnIndietroAnno);
    righe->addWidget(m_btnIndietroMese);
    righe->addWidget(m_labelMeseAnno, 1);
    righe->addWidget(m_btnAvantiMese);
    righe->addWidget(m_btnAvantiAnno);

    auto* griglia = new QGridLayout(selettori);
    griglia->setContentsMargins(4, 2, 4, 4);
    griglia->setHorizontalSpacing(4);
    griglia->addWidget(label2, 0, 0);
    griglia->addWidget(m_mese, 0, 1);
    griglia->addWidget(label1, 0, 2);
    griglia->addWidget(m_anno, 0, 3);
    // Wide enough for "Settembre" and a four-digit year in the narrow side panel.
    m_anno->setFixedWidth(m_anno->fontMetrics().horizontalAdvance(QStringLiteral("2000")) + 34);
    m_mese->setMinimumWidth(m_mese->fontMetrics().horizontalAdvance(QStringLiteral("Settembre")) +
                            34);
    griglia->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(scorrimento);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(selettori);

    // Signal to signal: each change of the grid's day is re-emitted as this object's change, for
    // the owning window to react to.
    connect(m_griglia, &platform::TCCalendar::change, this, &TCalendarioAgenda::change);
    // activated fires only on a user's choice, not on setCurrentIndex, so syncing the pickers
    // never feeds back into the grid.
    connect(m_mese, &QComboBox::activated, this, [this, corpo](int i) {
        platform::eseguiProtetto(corpo->window(), [this, i] { MeseChange(i); });
    });
    connect(m_anno, &QComboBox::activated, this, [this, corpo](int i) {
        platform::eseguiProtetto(corpo->window(), [this, i] { AnnoChange(i); });
    });
    connect(m_btnIndietroAnno, &QToolButton::clicked, this,
            &TCalendarioAgenda::BtnIndietroAnnoClick);
    connect(m_btnIndietroMese, &QToolButton::clicked, this,
            &TCalendarioAgenda::BtnIndietroMeseClick);
    connect(m_btnAvantiMese, &QToolButton::clicked, this, &TCalendarioAgenda::BtnAvantiMeseClick);
    connect(m_btnAvantiAnno, &QToolButton::clicked, this, &TCalendarioAgenda::BtnAvantiAnnoClick);
    // The label and the pickers follow the day when the window is first shown: the label has
    // no text of its own, so a language file never holds a day.
}

QDate TCalendarioAgenda::giorno() const
{
    return m_griglia->Date();
}

void TCalendarioAgenda::SincronizzaSelettori()
{
    const QDate giorno = m_griglia->Date();
    m_labelMeseAnno->setText(regional::dateToStr(datetime::fromQDate(giorno)));
    // The blockers hold back the combos' own signals for these programmatic index changes until
    // the method returns.
    const QSignalBlocker bloccoMese(m_mese);
    const QSignalBlocker bloccoAnno(m_anno);
    m_mese->setCurrentIndex(giorno.month() - 1);
    // findText gives −1 for a year outside the picker's range, such as one before PrimoAnno, and
    // index −1 clears the picker.
    m_anno->setCurrentIndex(m_anno->findText(QString::number(giorno.year())));
}

// A day the picked month or year does not have (the 31st in April) is the calendar's date
// encoding error; the calendar keeps its day and the pickers go back to it.
void TCalendarioAgenda::MeseChange(int index)
{
    try {
        m_griglia->SetMonth(index + 1);
    } catch (...) {
        SincronizzaSelettori();
        // Rethrowing passes the error on to the caller's handler, after the pickers are back on
        // the grid's day.
        throw;
    }
}

void TCalendarioAgenda::AnnoChange(int index)
{
    try {
        // The year comes from the entry's text, not from its index: entry 0 reads PrimoAnno.
        m_griglia->SetYear(m_anno->itemText(index).toInt());
    } catch (...) {
        SincronizzaSelettori();
        throw;
    }
}

void TCalendarioAgenda::BtnIndietroAnnoClick()
{
    // The step buttons move only the grid; the label and pickers follow only when the owner syncs
    // them on change.
    m_griglia->PrevYear();
}

void TCalendarioAgenda::BtnIndietroMeseClick()
{
    m_griglia->PrevMonth();
}

void TCalendarioAgenda::BtnAvantiMeseClick()
{
    m_griglia->NextMonth();
}

void TCalendarioAgenda::BtnAvantiAnnoClick()
{
    m_griglia->NextYear();
}
