/*
 * Replaces the program's clock with a computed series of readings and can list those handed out.
 * Each call of the installed clock advances a shared counter, from which readings() rebuilds the
 * series without advancing it. The counter restarts with each object, so only one may live at a
 * time.
 */
#include "midnightclock.h"

#include "datetime.h"
#include "vexaheader.h"

#include <QDateTime>

namespace {

int count = 0;

QDateTime reading(int n)
{
    // Reading 0 is 31 December 23:59:59.999, reading 1 is 2 January 11:59:59.999 and reading 2 is
    // 3 January 23:59:59.999. Neighbours differ in both date and time of day, so mixing them
    // shows.
    return QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)).addSecs(n * 36 * 3600);
}

QDateTime next()
{
    return reading(count++);
}

} // namespace

MidnightClock::MidnightClock()
{
    count = 0;
    DateTime::setClock(next);
}

MidnightClock::~MidnightClock()
{
    DateTime::setClock(nullptr);
}

QStringList MidnightClock::readings() const
{
    QStringList list;
    for (int n = 0; n < count; ++n)
        list << reading(n).toString(QStringLiteral("d/MM/yyyy hh:mm:ss.zzz"));
    return list;
}

QString MidnightClock::stampOf(const VexaHeader &header)
{
    return header.dateString().toQString() + QLatin1Char(' ') + header.timeString().toQString();
}
