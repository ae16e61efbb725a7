#include "onlinestripmath.h"
#include "plotmath.h"

#include <QLocale>
#include <QtGlobal>
#include <cmath>
#include <limits>

namespace StripMath {

namespace {

// What each time unit shows: its name, how many fields of hours, minutes,
// seconds and milliseconds, and its length.
struct UnitInfo
{
    const char *text;
    int fields;
    double seconds;
};

const UnitInfo &unitOf(OnlineStrip::TimeUnit unit)
{
    static const UnitInfo units[]
        = {{"ms", 4, 0.001}, {"s", 3, 1.0}, {"m", 2, 60.0}, {"h", 1, 3600.0}};
    return units[qBound(0, int(unit), 3)];
}

int clampToInt(qint64 v)
{
    return int(qBound<qint64>(std::numeric_limits<int>::min(), v, std::numeric_limits<int>::max()));
}

} // namespace

int valueToX(int value, int offset, int amp, int width)
{
    if (amp < 1)
        return 0;
    const qint64 inWindow = qBound<qint64>(0, qint64(value) - offset, amp);
    return int(qint64(width) * inWindow / amp);
}

int xToValue(int x, int offset, int amp, int width)
{
    if (width == 0)
        return offset;
    return clampToInt(qint64(offset) + qint64(x) * amp / width);
}

WindowFollow followValue(int newest, int offset, int amp)
{
    WindowFollow f;
    f.offset = offset;
    if (amp < 1)
        return f;
    const qint64 v = newest, o = offset, a = amp, m = amp / 8;
    qint64 target;
    if (v - o < 0) {
        const qint64 delta = o + m - v;
        f.move = delta < a ? Move::Down : Move::Recentre;
        target = delta < a ? o - delta : v - a / 2;
    } else if (v - o >= a) {
        const qint64 delta = v + m - o - a;
        f.move = delta < a ? Move::Up : Move::Recentre;
        target = delta < a ? o + delta : v - a / 2;
    } else {
        return f;
    }
    f.offset = clampToInt(target);
    f.delta = qAbs(o - f.offset);
    return f;
}

int newRows(int newSamples, int rowRest, int compression)
{
    const qint64 extra = qint64(newSamples) - rowRest;
    if (extra <= 0 || compression < 1)
        return 0;
    return int((extra + compression - 1) / compression);
}

double rowDuration(int compression, int baseFreq, OnlineStrip::TimeUnit unit)
{
    return double(compression) / baseFreq / unitOf(unit).seconds;
}

TimeScale timeScale(int compression, int baseFreq, OnlineStrip::TimeUnit unit, int top,
                    int bottom, int fontHeight)
{
    static const double steps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10};
    // Made once: later changes of the default locale do not reach the scale.
    static const QLocale locale;

    TimeScale scale;
    if (compression < 1 || baseFreq < 1)
        return scale;
    const double d = rowDuration(compression, baseFreq, unit);
    const double wanted = 0.09 * (bottom - top + 1);
    // A step that is a whole number of rows must not lose a row to rounding.
    const auto rowsOf = [d](double step) {
        return std::floor(step / d * (1.0 + 1e-12));
    };
    scale.step = steps[9];
    for (double step : steps) {
        if (rowsOf(step) >= wanted) {
            scale.step = step;
            break;
        }
    }
    const double rows = rowsOf(scale.step);
    // Even the largest step shorter than a row: no tick could advance.
    if (rows < 1.0 || rows > bottom - top + 1)
        return scale;
    scale.rows = int(rows);
    // A label on every n-th tick counted from now, so that neighbouring
    // labels stay a ninth of a text line apart, as on the plots' scales.
    const int every = labelStride(fontHeight, scale.rows);
    for (int k = 1;; ++k) {
        const int y = bottom - k * scale.rows;
        if (y - fontHeight / 2 <= top)
            break;
        scale.ticks.append(
            {y, k % every == 0 ? locale.toString(-k * scale.step, 'f', 2) : QString()});
    }
    return scale;
}

QString unitText(OnlineStrip::TimeUnit unit)
{
    return QLatin1String(unitOf(unit).text);
}

QString widestTimeText(OnlineStrip::TimeUnit unit, qint64 samples, int baseFreq)
{
    QString text = elapsedText(samples, baseFreq, unit);
    for (QChar &c : text)
        if (c.isDigit())
            c = QLatin1Char('9');
    return text;
}

QString elapsedText(qint64 samples, int baseFreq, OnlineStrip::TimeUnit unit)
{
    baseFreq = qMax(baseFreq, 1);
    const double perHour = baseFreq * 3600.0, perMinute = baseFreq * 60.0,
                 perSecond = baseFreq * 1.0, perMs = baseFreq / 1000.0;
    const qint64 hours = qint64(samples / perHour);
    double rest = samples - hours * perHour;
    const int minutes = int(rest / perMinute);
    rest -= minutes * perMinute;
    const int seconds = int(rest / perSecond);
    const int ms = int((rest - seconds * perSecond) / perMs);
    // Hours, then as many finer fields as the unit shows.
    QString text = QString::asprintf("%02lld", static_cast<long long>(hours));
    const int fields = unitOf(unit).fields;
    if (fields > 1)
        text += QString::asprintf(":%02d", minutes);
    if (fields > 2)
        text += QString::asprintf(":%02d", seconds);
    if (fields > 3)
        text += QString::asprintf(":%03d", ms);
    return text;
}

} // namespace StripMath
