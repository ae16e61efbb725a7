#ifndef TIMETEXT_H
#define TIMETEXT_H

#include "plotdeck4_global.h"

#include <QString>

// Times from the start of a recording as whole milliseconds and as clock texts.
// Nothing here wraps: not at a day, not at 2^32 ms; a time before the start
// keeps its sign.

enum class MsRounding : qint32 {
    TowardZero,
    Nearest // halves upward, as qRound
};

// Whole milliseconds of a time given in milliseconds. False for a time that is
// not a number or that 64 bits cannot hold (some 292 million years).
PLOTDECK4_EXPORT bool wholeMilliseconds(double ms, MsRounding rounding, qint64 *whole);

enum class ClockFields : qint32 {
    Minutes, // "M:SS.mmm"
    Hours // "H:MM:SS.mmm"
};

// The clock text of whole milliseconds. The leading count (minutes or hours)
// takes as many digits as it needs, at least leadingDigits (zero-padded);
// a negative time reads "-" and the clock of its length.
PLOTDECK4_EXPORT QString clockTimeText(qint64 ms, ClockFields fields, int leadingDigits = 1);

#endif // TIMETEXT_H
