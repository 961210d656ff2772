/*
 * A one-shot delayed reminder: a one-second precise timer calls Tick, which compares the clock
 * with the due moment and, once that moment is reached, stops the timer and emits OnAlarm.
 */
#include "organiser/reminders/Posticipo.h"

#include "base/DateTime.h"

TPosticipo::TPosticipo(const TContenutoPromemoria& contenuto, const QDateTime& scadenza,
                       QObject* parent)
    : QObject(parent), m_contenuto(contenuto), m_scadenza(scadenza)
{
    m_timer.setParent(this);
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TPosticipo::Tick);
    m_timer.start();
}

void TPosticipo::Tick()
{
    // The isActive check keeps a Tick called by hand after firing from firing again.
    if (!m_timer.isActive() || datetime::clockNow() < m_scadenza)
        return;
    m_timer.stop();
    emit OnAlarm(this);
}
