/*
 * Splits one clock reading into calendar and time fields, the constructor using the same clamping
 * setters as callers do. The clock is a pointer shared by the whole process, so setClock() affects
 * each DateTime built afterwards.
 */
#include "datetime.h"

#include <QDateTime>
#include <algorithm>

namespace {

DateTime::Clock testClock = nullptr;

} // namespace

void DateTime::setClock(Clock c)
{
    testClock = c;
}

DateTime::DateTime()
{
    const QDateTime now = testClock ? testClock() : QDateTime::currentDateTime();
    const QTime t = now.time();
    const QDate d = now.date();
    setTime(t.hour(), t.minute(), t.second(), t.msec());
    setDate(d.year(), d.month(), d.day());
}

bool DateTime::isLeapYear(int year)
{
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    if (month == 2 && isLeapYear(year))
        return 29;
    return days[month - 1];
}

void DateTime::setDate(int year, int month, int day)
{
    // Year and month are settled first because the day's limit depends on them: 2023, 2, 31
    // becomes 28 February.
    m_year = std::clamp(year, 1601, 30827);
    m_month = std::clamp(month, 1, 12);
    m_day = std::clamp(day, 1, daysInMonth(m_year, m_month));
}

void DateTime::setTime(int hour, int minute, int second, int millisecond)
{
    m_hour = std::clamp(hour, 0, 23);
    m_minute = std::clamp(minute, 0, 59);
    m_second = std::clamp(second, 0, 59);
    m_millisecond = std::clamp(millisecond, 0, 999);
}
