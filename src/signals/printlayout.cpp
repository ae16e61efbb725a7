/*
 * Does the arithmetic of page splitting, sample ranges and pixel rectangles, and maps image
 * formats to names and suffixes. It keeps no state. A page length gives a page count, then pages
 * with times in seconds, which samplesOf turns into sample indexes.
 */
#include "printlayout.h"

#include <QFileInfo>

namespace PrintLayout {

int defaultPageLength(int duration)
{
    // Gives at most ten pages and never a length of 0: 95 seconds give 10 per page, 100 give 11.
    return qMax(0, duration) / 10 + 1;
}

int pageCount(int duration, int pageLength)
{
    if (pageLength < 1 || duration < 1)
        return 1;
    // Rounds up: 25 seconds in pages of 10 make 3 pages, the last one ending at 30.
    return duration / pageLength + (duration % pageLength ? 1 : 0);
}

QVector<Page> pages(int count, int pageLength, int from, int to)
{
    if (from == 0 && to == 0) {
        from = 1;
        to = count;
    }
    from = qBound(1, from, count);
    // The lower bound is the already bounded from, so a reversed choice of 5 to 2 gives page 5
    // alone.
    to = qBound(from, to, count);
    QVector<Page> result;
    for (int p = from; p <= to; ++p) {
        Page page;
        page.number = p;
        page.start = double(p - 1) * pageLength;
        page.end = double(p) * pageLength;
        result.append(page);
    }
    return result;
}

SampleRange samplesOf(double start, double end, double secondsPerSample, int sampleCount)
{
    SampleRange range;
    range.first = qMax(0, qRound(start / secondsPerSample));
    // The end sample is included: 10 to 20 seconds at 0.5 per sample give 20 to 40, 21 samples,
    // and the next page starts at 40 again.
    const int last = qMin(qRound(end / secondsPerSample), sampleCount - 1);
    range.count = qMax(0, last - range.first + 1);
    return range;
}

Rects currentPage(int width, int height, double leftMargin, double topMargin, int fontHeight)
{
    const int l = int(leftMargin * 1.5);
    const int t = int(topMargin * 1.5);
    const int f = (3 * fontHeight) / 2;
    Rects rects;
    rects.text = QRect(l, height - f, width, f);
    rects.plot = QRect(QPoint(l, t), QPoint(width, height - f));
    return rects;
}

Rects rangePage(int width, int height, double leftMargin, double topMargin, int fontHeight)
{
    const int l = int(leftMargin * 2.0);
    const int t = int(topMargin * 2.0);
    const int f = (3 * fontHeight) / 2;
    const int w = qMax(1, width - 2 * l);
    Rects rects;
    // The lower limit of 1 keeps the rectangle from being empty when margins use up the page. With
    // height 1000, top margin 50 and font height 20, the plots get 770 rows from 100 and the
    // footer starts at 870.
    rects.plot = QRect(l, t, w, qMax(1, height - 2 * t - f));
    rects.text = QRect(l, rects.plot.bottom() + 1, w, f);
    return rects;
}

Rects screenshot(int width, int height, bool hasInfo, int fontHeight)
{
    const int f = hasInfo ? (3 * fontHeight) / 2 : 0;
    Rects rects;
    rects.text = QRect(0, height - f, width, f);
    rects.plot = QRect(QPoint(0, 0), QPoint(width - 1, height - f));
    return rects;
}

} // namespace PrintLayout

namespace ScreenshotFile {

namespace {
// Indexed by Format, so the order must match the enum.
const char *const names[FormatCount] = {"PNG", "JPG", "BMP", "XPM"};
}

QString formatName(Format format)
{
    return QString::fromLatin1(names[format]);
}

QString suffix(Format format)
{
    return formatName(format).toLower();
}

Format formatOf(const QString &name)
{
    for (int f = 0; f < FormatCount; ++f) {
        // Case matters: "png" is not found and gives BMP.
        if (name == QLatin1String(names[f]))
            return Format(f);
    }
    return Bmp;
}

QString fileName(const QString &chosen, Format format)
{
    const QFileInfo info(chosen);
    const QString wanted = suffix(format);
    if (info.suffix() == wanted)
        return chosen;
    // Only the last suffix goes: "shot.v2.png" becomes "shot.v2.jpg" for JPG.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.')
        + wanted;
}

} // namespace ScreenshotFile
