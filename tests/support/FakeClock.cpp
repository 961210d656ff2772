/*
 * While the object lives, the datetime clock reads this object's time; the destructor removes that
 * override by setting an empty function.
 */
#include "tests/support/FakeClock.h"

#include "base/DateTime.h"

FakeClock::FakeClock(const QDateTime& start) : m_now(start)
{
    datetime::setClockForTests([this] { return m_now; });
}

FakeClock::~FakeClock()
{
    datetime::setClockForTests({});
}
