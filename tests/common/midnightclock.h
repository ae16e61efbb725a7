#ifndef MIDNIGHTCLOCK_H
#define MIDNIGHTCLOCK_H

// A clock that crosses midnight between any two readings: the first reads
// 31 December 2023 23:59:59.999, each later one 36 hours on, so that the date
// of one reading and the time of day of another never form a reading. It
// stands in for the system's clock for one scope: a file's "now" stamp must
// be one of its readings.

#include <QStringList>

class VexaHeader;

class MidnightClock
{
public:
    MidnightClock();
    ~MidnightClock();
    MidnightClock(const MidnightClock &) = delete;
    MidnightClock &operator=(const MidnightClock &) = delete;

    // Every reading so far, "d/MM/yyyy hh:mm:ss.zzz" as a header writes them.
    QStringList readings() const;
    // A header's date and time in the same form.
    static QString stampOf(const VexaHeader &header);
};

#endif // MIDNIGHTCLOCK_H
