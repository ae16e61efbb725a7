#ifndef DATETIME_H
#define DATETIME_H

// Local date and time of the system clock, with setters that clamp every
// field into its range.

class QDateTime;

class DateTime
{
public:
    // The local date and time now, date and time of day from one reading.
    DateTime();

    // Where "now" is read: the system's local clock, or a test's clock in
    // its place (nullptr puts the system's back).
    using Clock = QDateTime (*)();
    static void setClock(Clock clock);

    void setDate(int year, int month, int day);
    void setTime(int hour, int minute, int second, int millisecond);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int millisecond() const { return m_millisecond; }

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

private:
    int m_year = 1601;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_millisecond = 0;
};

#endif // DATETIME_H
