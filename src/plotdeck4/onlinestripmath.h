#ifndef ONLINESTRIPMATH_H
#define ONLINESTRIPMATH_H

#include "onlinestrip.h"
#include "plotdeck4_global.h"

#include <QString>
#include <QVector>

// The arithmetic of the live strip chart that needs no widget: where a value
// lands in its column, how a large signal's window follows its value, the
// time scale and the elapsed-time text.
namespace StripMath {

// Pixel of a value in a column `width` pixels wide that shows offset at its
// left and offset + amp at its right edge; values outside are held at the
// edges. 64-bit throughout, so no sample value can overflow it.
PLOTDECK4_EXPORT int valueToX(int value, int offset, int amp, int width);
// The value at pixel x: the inverse of valueToX, within the int range.
PLOTDECK4_EXPORT int xToValue(int x, int offset, int amp, int width);

// How a large signal's window (offset, amp) follows its newest value.
enum class Move { None, Down, Up, Recentre };
struct WindowFollow
{
    Move move = Move::None;
    int offset = 0; // the new offset
    qint64 delta = 0; // how far the window moved, in value units, never negative
};
// Crossing an edge moves the window so that the value lies an eighth of the
// amplitude inside it; a jump of a whole amplitude or more re-centres it.
PLOTDECK4_EXPORT WindowFollow followValue(int newest, int offset, int amp);

// Rows a batch adds below the current row, which takes `rowRest` more samples.
PLOTDECK4_EXPORT int newRows(int newSamples, int rowRest, int compression);

struct TimeTick
{
    int y;
    QString label; // empty where it would overlap its neighbours
};

struct TimeScale
{
    double step = 0.0; // in the time unit
    int rows = 0; // rows per step; 0 when no tick fits
    QVector<TimeTick> ticks; // from the bottom upwards
};

// The duration of one pixel row in the time unit.
PLOTDECK4_EXPORT double rowDuration(int compression, int baseFreq, OnlineStrip::TimeUnit unit);
// The scale of a time column whose rows run from top to bottom: the bottom row
// is now, ticks count back upwards in the first step that leaves at least 9 %
// of the column between ticks.
PLOTDECK4_EXPORT TimeScale timeScale(int compression, int baseFreq, OnlineStrip::TimeUnit unit,
                                     int top, int bottom, int fontHeight);

// "ms", "s", "m" or "h".
PLOTDECK4_EXPORT QString unitText(OnlineStrip::TimeUnit unit);
// The widest elapsed-time text of the unit with as many digits of hours as
// the time of `samples` samples at baseFreq Hz has ("99:99:99" for seconds
// below 100 hours, "999:99:99" from there).
PLOTDECK4_EXPORT QString widestTimeText(OnlineStrip::TimeUnit unit, qint64 samples, int baseFreq);
// The time of `samples` samples at baseFreq Hz: hours, minutes, seconds and
// milliseconds down to the unit ("01:02:03" for seconds).
PLOTDECK4_EXPORT QString elapsedText(qint64 samples, int baseFreq, OnlineStrip::TimeUnit unit);

} // namespace StripMath

#endif // ONLINESTRIPMATH_H
