#pragma once

#include "organiser/reminders/Promemoria.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

// A reminder the user put off from its window: what the window showed, due again at a moment
// of the clock. Like the count-downs it ticks every second and reads the clock at each tick, so
// a busy program or a computer that slept does not make it late; unlike them it waits for a
// moment rather than a time of day, so it still fires when that moment falls after midnight.
// It fires once, at the first tick at or after its moment.
class TPosticipo : public QObject
{
    Q_OBJECT
public:
    TPosticipo(const TContenutoPromemoria& contenuto, const QDateTime& scadenza,
               QObject* parent = nullptr);

    const TContenutoPromemoria& Contenuto() const { return m_contenuto; }
    QDateTime Scadenza() const { return m_scadenza; }
    bool Active() const { return m_timer.isActive(); }

    // One tick: the timer calls it every second; tests call it after moving their clock.
    void Tick();

signals:
    void OnAlarm(TPosticipo* sender);

private:
    TContenutoPromemoria m_contenuto;
    QDateTime m_scadenza;
    QTimer m_timer;
};
