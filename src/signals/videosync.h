#ifndef VIDEOSYNC_H
#define VIDEOSYNC_H

// Recording time and video time, related by one synchronisation point: a
// recording time and a video time in milliseconds that mark the same instant.

#include <QString>
#include <QTime>

namespace VideoSync {

qint64 toRecordingTime(qint64 syncVexaMs, qint64 syncVideoMs, qint64 videoMs);
qint64 toVideoTime(qint64 syncVexaMs, qint64 syncVideoMs, qint64 recordingMs);

// Whole milliseconds of a time in seconds, halves upwards.
qint64 msOf(double seconds);

// A time as a time of day from midnight; it wraps at 24 hours, and a
// negative time counts back from midnight.
QTime clockTime(qint64 ms);
// The same as "hh:mm:ss.zzz".
QString clockText(qint64 ms);

enum class Step {
    Follow, // the play line follows the video
    NextPage, // the view moves on by its width
    BackToPageStart // play page ends: the video returns to the view start
};

// What a position of the video at recording time `t` (seconds) does with the
// view: at or past its end, unless the view already reaches the end of the
// recording (`maxValue`), play turns the page and play page ends.
Step atTick(double t, double viewEnd, double maxValue, bool pageOnly);

} // namespace VideoSync

#endif // VIDEOSYNC_H
