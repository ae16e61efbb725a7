/*
 * Turns floating-point milliseconds into range-checked 64-bit counts, and such counts into clock
 * texts. The texts come from integer division alone, so no field can round up to 60 or 1000.
 */
#include "timetext.h"

#include <QtGlobal>
#include <cmath>

bool wholeMilliseconds(double ms, MsRounding rounding, qint64 *whole)
{
    // floor(ms + 0.5) sends halves upward, so -2.5 gives -2 and 2.5 gives 3.
    const double w = rounding == MsRounding::Nearest ? std::floor(ms + 0.5) : std::trunc(ms);
    // -2^63 converts exactly; 2^63 is one past the largest count.
    if (!(w >= -0x1p63 && w < 0x1p63))
        return false;
    *whole = qint64(w);
    return true;
}

QString clockTimeText(qint64 ms, ClockFields fields, int leadingDigits)
{
    // The length in unsigned arithmetic, so that the most negative count has one too.
    const quint64 t = ms < 0 ? 0 - quint64(ms) : quint64(ms);
    const int width = qBound(1, leadingDigits, 20);
    const QChar zero = QLatin1Char('0');
    QString text;
    if (fields == ClockFields::Minutes)
        text = QStringLiteral("%1:%2.%3")
                   .arg(t / 60000, width, 10, zero)
                   .arg(t / 1000 % 60, 2, 10, zero)
                   .arg(t % 1000, 3, 10, zero);
    else
        text = QStringLiteral("%1:%2:%3.%4")
                   .arg(t / 3600000, width, 10, zero)
                   .arg(t / 60000 % 60, 2, 10, zero)
                   .arg(t / 1000 % 60, 2, 10, zero)
                   .arg(t % 1000, 3, 10, zero);
    // Added after the padding, so the sign takes none of its digits: -61001 in minutes with two
    // digits reads "-01:01.001".
    if (ms < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}
