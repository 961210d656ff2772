#include "organiser/reminders/Ralarm.h"

#include "base/Errors.h"
#include "platform/Components.h"
#include "platform/TestiComponenti.h"
#include "tests/support/FakeClock.h"
#include "tests/support/Throws.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

// The count-down of a reminder: which second it aims at follows the Windows release exactly;
// whether that second has come is read from the clock at every tick.

namespace {

const QDate Oggi(2024, 5, 16);

QDateTime alle(int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(Oggi, QTime(h, m, s, ms));
}

class RealAlarmTest : public ::testing::Test
{
protected:
    FakeClock clock{alle(9, 0)};
    TRealAlarm alarm;
    QSignalSpy fired{&alarm, &TRealAlarm::OnAlarm};

    void avvia(const QDateTime& adesso, const char* alarmTime)
    {
        clock.set(adesso);
        alarm.SetAlarmTime(QString::fromLatin1(alarmTime));
        alarm.SetActive(true);
    }

    // Ticks once a second, as the timer does when nothing delays it, until the alarm fires
    // or `limite` ticks have passed; the number of ticks it took.
    qint64 tickFinoAlloScatto(qint64 limite)
    {
        for (qint64 tick = 1; tick <= limite; ++tick) {
            clock.advanceSecs(1);
            alarm.Tick();
            if (!fired.isEmpty())
                return tick;
        }
        return -1;
    }
};

struct Normalizzazione
{
    const char* scritto;
    const char* memorizzato;
};

class AlarmTimeTest : public ::testing::TestWithParam<Normalizzazione>
{
};

TEST_P(AlarmTimeTest, IsStoredWithTwoDigitsForEachPart)
{
    TRealAlarm alarm;
    alarm.SetAlarmTime(QString::fromLatin1(GetParam().scritto));
    EXPECT_EQ(alarm.AlarmTime(), QString::fromLatin1(GetParam().memorizzato));
}

INSTANTIATE_TEST_SUITE_P(Testi, AlarmTimeTest,
                         ::testing::Values(Normalizzazione{"9.45", "09.45.00"},
                                           Normalizzazione{"10", "10.00.00"},
                                           Normalizzazione{"10.15", "10.15.00"},
                                           Normalizzazione{"9.45.00", "09.45.00"},
                                           Normalizzazione{"23.30.15", "23.30.15"}));

TEST(AlarmTimeErrorsTest, ATextThatIsNotATimeRaisesTheConversionErrorAndKeepsTheOldTime)
{
    TRealAlarm alarm;
    alarm.SetAlarmTime(QStringLiteral("10.15"));
    for (const char* testo : {"ab", "25.00", "10.61", "", "9.45.00.00", "9"}) {
        EXPECT_THROW(alarm.SetAlarmTime(QString::fromLatin1(testo)), EConvertError) << testo;
        EXPECT_EQ(alarm.AlarmTime(), "10.15.00") << testo;
    }
}

struct ContoAllaRovescia
{
    QTime adesso;
    const char* alarmTime;
    qint64 secondi;
};

class CountDownTest : public RealAlarmTest, public ::testing::WithParamInterface<ContoAllaRovescia>
{
};

// The seconds counted when it starts (the milliseconds dropped), and a run of undelayed ticks
// fires at exactly that tick, once.
TEST_P(CountDownTest, FiresAfterTheSecondsLeftToTheTime)
{
    const ContoAllaRovescia& c = GetParam();
    avvia(QDateTime(Oggi, c.adesso), c.alarmTime);
    ASSERT_TRUE(alarm.Active());
    EXPECT_EQ(alarm.SecondiAllInizio(), c.secondi);
    EXPECT_EQ(tickFinoAlloScatto(c.secondi + 2), std::max<qint64>(c.secondi, 1));
    EXPECT_FALSE(alarm.Active());
    for (int i = 0; i < 5; ++i) {
        clock.advanceSecs(1);
        alarm.Tick();
    }
    EXPECT_EQ(fired.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Partenze, CountDownTest,
    ::testing::Values(
        // Milliseconds dropped: 44 minutes 59.6 seconds count as 2699 seconds.
        ContoAllaRovescia{QTime(9, 0, 0, 400), "09.45.00", 2699},
        // Already past: the same time tomorrow.
        ContoAllaRovescia{QTime(10, 0), "09.45.00", 85500},
        // This very second: a whole day.
        ContoAllaRovescia{QTime(9, 45), "09.45.00", 86400},
        ContoAllaRovescia{QTime(23, 0), "23.30.00", 1800},
        // Less than a second before: due at the first tick.
        ContoAllaRovescia{QTime(9, 44, 59, 500), "09.45.00", 0}));

TEST_F(RealAlarmTest, TheSecondTicksBeforeTheTimeDoNotFire)
{
    avvia(alle(9, 0), "09.00.03");
    clock.set(alle(9, 0, 2, 999));
    alarm.Tick();
    EXPECT_TRUE(fired.isEmpty());
    clock.set(alle(9, 0, 3));
    alarm.Tick();
    EXPECT_EQ(fired.size(), 1);
}

// Ticks that come late, do not come at all, or a computer that slept: the reminder fires at
// the first tick at or after its time, once, and never early.
TEST_F(RealAlarmTest, LateOrMissingTicksFireAtTheFirstTickAfterTheTime)
{
    avvia(alle(9, 0), "09.45.00");
    // A busy program: the next tick comes half an hour later, the one after fifteen minutes
    // after the time.
    clock.set(alle(9, 30));
    alarm.Tick();
    EXPECT_TRUE(fired.isEmpty());
    clock.set(alle(10, 0));
    alarm.Tick();
    EXPECT_EQ(fired.size(), 1);
    clock.set(alle(10, 0, 1));
    alarm.Tick();
    EXPECT_EQ(fired.size(), 1);
}

TEST_F(RealAlarmTest, ASleepPastTheTimeFiresOnWakingTheSameDay)
{
    avvia(alle(9, 0), "09.45.00");
    alarm.Tick();
    clock.set(alle(18, 20));
    alarm.Tick();
    EXPECT_EQ(fired.size(), 1);
    ASSERT_EQ(fired.first().first().value<TRealAlarm*>(), &alarm);
}

TEST_F(RealAlarmTest, ASleepPastMidnightDropsTheTimeOfTheDayBefore)
{
    avvia(alle(10, 0), "23.30.00");
    clock.set(QDateTime(Oggi.addDays(1), QTime(8, 0)));
    alarm.Tick();
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_FALSE(alarm.Active());
}

TEST_F(RealAlarmTest, AClockPutBackDoesNotFireEarlyNorLate)
{
    avvia(alle(9, 0), "09.10.00");
    clock.set(alle(8, 0));
    alarm.Tick();
    EXPECT_TRUE(fired.isEmpty());
    clock.set(alle(9, 10));
    alarm.Tick();
    EXPECT_EQ(fired.size(), 1);
}

TEST_F(RealAlarmTest, StoppedItDoesNotFireAndStartedAgainCountsFromNow)
{
    avvia(alle(9, 0), "09.00.10");
    alarm.SetActive(false);
    clock.set(alle(9, 5));
    alarm.Tick();
    EXPECT_TRUE(fired.isEmpty());

    alarm.SetActive(true);
    EXPECT_EQ(alarm.SecondiAllInizio(), 86400 - 290);
    EXPECT_EQ(alarm.Scadenza(), QDateTime(Oggi.addDays(1), QTime(9, 0, 10)));
}

struct Visore
{
    const char* nome;
    std::function<QObject*()> crea;
    std::function<QString(QObject*)> testo;
};

TEST_F(RealAlarmTest, ShowsTheTimeLeftInALabelAButtonAFieldOrAPanel)
{
    const std::vector<Visore> visori = {
        {"label", [] { return new QLabel; }, [](QObject* o) { return qobject_cast<QLabel*>(o)->text(); }},
        {"button", [] { return new QPushButton; },
         [](QObject* o) { return qobject_cast<QPushButton*>(o)->text(); }},
        {"field", [] { return new QLineEdit; },
         [](QObject* o) { return qobject_cast<QLineEdit*>(o)->text(); }},
        {"panel", [] { return platform::pannello(nullptr, QStringLiteral("Panel1")); },
         [](QObject* o) { return platform::testoComponente(o, QStringLiteral("Caption")); }},
    };
    for (const Visore& v : visori) {
        std::unique_ptr<QObject> visore(v.crea());
        alarm.SetShowObject(visore.get());
        avvia(alle(9, 0), "10.01.05");
        clock.advanceSecs(1);
        alarm.Tick();
        EXPECT_EQ(v.testo(visore.get()), "01.01.04") << v.nome;
        alarm.SetShowObject(nullptr);
    }
}

TEST_F(RealAlarmTest, AnotherKindOfDisplayRaisesAtEveryTick)
{
    QObject altro;
    alarm.SetShowObject(&altro);
    avvia(alle(9, 0), "09.00.02");
    for (int i = 0; i < 2; ++i) {
        clock.advanceSecs(1);
        EXPECT_TRUE(failsWith<EAlarmException>([&] { alarm.Tick(); }, "Unlisted ShowObject"));
    }
    EXPECT_TRUE(fired.isEmpty());
}

TEST_F(RealAlarmTest, TicksEverySecondWhileActive)
{
    QTimer* timer = alarm.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    avvia(alle(9, 0), "10.00");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    clock.set(alle(10, 0));
    alarm.Tick();
    EXPECT_FALSE(timer->isActive());
}

} // namespace
