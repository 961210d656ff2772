#pragma once

#include "base/Errors.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

// A display of the remaining time of a kind the count-down does not know.
class EAlarmException : public EError
{
public:
    using EError::EError;
};

// A count-down to a time of day (unit ralarm): started by Active, it ticks every second and
// raises OnAlarm once when the time comes. Which second that is follows the count-down of the
// Windows release (the time left when it starts, milliseconds dropped; a time already passed
// today counts to the same time tomorrow), but whether it has come is read from the clock at
// every tick: a late or lost tick, a busy program or a computer that slept does not make it
// fire late, and it never fires twice. A time that fell on an earlier day (the computer slept
// past midnight) does not fire at all.
class TRealAlarm : public QObject
{
    Q_OBJECT
public:
    explicit TRealAlarm(QObject* owner = nullptr);

    // "hh.mm.ss". Written as "10" it means 10.00.00, as "10.15" 10.15.00; a text that is not
    // a time raises EConvertError.
    QString AlarmTime() const { return m_alarmTime; }
    void SetAlarmTime(const QString& text);
    // Where the remaining time is shown at each tick ("hh.mm.ss"): a label, a button or a
    // one-line field; nothing for reminders. Another kind raises EAlarmException.
    QObject* ShowObject() const { return m_showObject; }
    void SetShowObject(QObject* object) { m_showObject = object; }
    bool Active() const { return m_active; }
    void SetActive(bool on);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // The whole seconds counted down when it started, and the moment it is due.
    qint64 SecondiAllInizio() const { return m_secondi; }
    QDateTime Scadenza() const { return m_scadenza; }

    // One tick: the timer calls it every second; tests call it after moving their clock.
    void Tick();

signals:
    void OnAlarm(TRealAlarm* sender);

private:
    QTimer m_timer;
    QString m_alarmTime = QStringLiteral("00.00.00");
    QPointer<QObject> m_showObject;
    bool m_active = false;
    int m_tag = 0;
    qint64 m_secondi = 0;
    QDateTime m_scadenza;
};
