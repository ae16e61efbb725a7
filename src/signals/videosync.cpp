/*
 * Converts between recording and video time through one synchronisation point, formats clock
 * texts, and decides what a view does as playback moves on.
 */
#include "videosync.h"

namespace VideoSync {

qint64 toRecordingTime(qint64 syncVexaMs, qint64 syncVideoMs, qint64 videoMs)
{
    return syncVexaMs - syncVideoMs + videoMs;
}

qint64 toVideoTime(qint64 syncVexaMs, qint64 syncVideoMs, qint64 recordingMs)
{
    return syncVideoMs - syncVexaMs + recordingMs;
}

qint64 msOf(double seconds)
{
    return qRound64(seconds * 1000.0);
}

QTime clockTime(qint64 ms)
{
    // QTime takes a 32-bit count; the time of day wraps in any case.
    return QTime(0, 0, 0, 0).addMSecs(int(ms % 86400000));
}

QString clockText(qint64 ms)
{
    return clockTime(ms).toString(QStringLiteral("hh:mm:ss.zzz"));
}

Step atTick(double t, double viewEnd, double maxValue, bool pageOnly)
{
    // With viewEnd 10 and maxValue 60, a t of 9 follows and 10 turns the page; once viewEnd is 60,
    // it follows whatever t is.
    if (t < viewEnd || viewEnd >= maxValue)
        return Step::Follow;
    return pageOnly ? Step::BackToPageStart : Step::NextPage;
}

} // namespace VideoSync
