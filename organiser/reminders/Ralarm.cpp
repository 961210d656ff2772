/*
 * Counts down to a time of day. SetAlarmTime stores the time as "hh.mm.ss", and SetActive(true)
 * turns it into a due moment, m_scadenza, and starts a one-second timer. Each Tick shows the time
 * left on the ShowObject. Once the clock reaches m_scadenza, Tick stops the count-down and raises
 * OnAlarm.
 */
#include "organiser/reminders/Ralarm.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "platform/Components.h"
#include "platform/TestiComponenti.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

QString dueCifre(qint64 n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// hh.mm.ss of a number of seconds.
QString testoDurata(qint64 secondi)
{
    // Example: 3725 seconds gives "01.02.05". Hours are not wrapped, so 86400 seconds gives
    // "24.00.00".
    return dueCifre(secondi / 3600) + u'.' + dueCifre(secondi / 60 % 60) + u'.' +
           dueCifre(secondi % 60);
}

} // namespace

TRealAlarm::TRealAlarm(QObject* owner) : QObject(owner)
{
    m_timer.setParent(this);
    m_timer.setObjectName(QStringLiteral("Timer"));
    m_timer.setInterval(1000);
    // A coarse timer may tick a little early and leave the reminder for the tick after.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TRealAlarm::Tick);
}

void TRealAlarm::SetAlarmTime(const QString& text)
{
    QString testo = text;
    if (testo.size() == 2)
        testo += QStringLiteral(".00.00");
    else if (testo.size() == 5)
        testo += QStringLiteral(".00");
    // Going through QTime rebuilds the text with two digits for each part, whatever form
    // regional::strToTime accepted.
    const QTime ora = datetime::toQTime(regional::strToTime(testo));
    m_alarmTime = dueCifre(ora.hour()) + u'.' + dueCifre(ora.minute()) + u'.' +
                  dueCifre(ora.second());
}

void TRealAlarm::SetActive(bool on)
{
    m_active = on;
    if (!on) {
        m_timer.stop();
        return;
    }
    const QDateTime adesso = datetime::clockNow();
    const qint64 allarme = datetime::timeMsecs(regional::strToTime(m_alarmTime));
    const qint64 ora = adesso.time().msecsSinceStartOfDay();
    // Before the time today: what is left of today; otherwise the same time tomorrow.
    const qint64 restante = ora < allarme ? allarme - ora : datetime::MSecsPerDay - ora + allarme;
    m_secondi = restante / 1000;
    // Less than a second from the time: due at the first tick.
    m_scadenza = adesso.addSecs(m_secondi);
    m_timer.start();
}

void TRealAlarm::Tick()
{
    if (!m_active)
        return;
    const QDateTime adesso = datetime::clockNow();
    if (m_showObject) {
        // Rounded up: 1500 ms left shows "00.00.02", and a moment already passed shows zero.
        const qint64 restante = std::max<qint64>(0, (adesso.msecsTo(m_scadenza) + 999) / 1000);
        const QString testo = testoDurata(restante);
        if (auto* label = qobject_cast<QLabel*>(m_showObject))
            label->setText(testo);
        else if (auto* button = qobject_cast<QAbstractButton*>(m_showObject))
            button->setText(testo);
        else if (auto* field = qobject_cast<QLineEdit*>(m_showObject))
            field->setText(testo);
        else if (qstrcmp(platform::componentClass(m_showObject), "TPanel") == 0)
            platform::impostaTestoComponente(m_showObject, QStringLiteral("Caption"), testo);
        else
            throw EAlarmException(QStringLiteral("Unlisted ShowObject"));
    }
    if (adesso < m_scadenza)
        return;
    // The timer is stopped before the signal, so the alarm fires once, and a handler that sets it
    // active again starts a fresh count.
    SetActive(false);
    if (m_scadenza.date() == adesso.date())
        emit OnAlarm(this);
}
