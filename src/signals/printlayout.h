#ifndef PRINTLAYOUT_H
#define PRINTLAYOUT_H

// Where printouts and screenshots of the Signals browser put the plots and
// the info line, how a recording is cut into printed pages, and how a
// screenshot's file name follows the chosen image format.

#include <QRect>
#include <QString>
#include <QVector>

namespace PrintLayout {

// The page length offered for a recording of `duration` whole seconds.
int defaultPageLength(int duration);
// Pages of `pageLength` seconds that cover the recording; a recording shorter
// than a second still has one.
int pageCount(int duration, int pageLength);

struct Page
{
    int number = 0; // counted from 1
    double start = 0.0; // seconds
    double end = 0.0;
};

// The pages to print of `count` pages: `from` to `to` as chosen in the print
// dialog, all of them when both are 0; a choice outside 1..count is cut to it.
QVector<Page> pages(int count, int pageLength, int from, int to);

struct SampleRange
{
    int first = 0;
    int count = 0;
};

// The samples of a signal a page shows: from the sample of its start to that
// of its end, within the signal's samples.
SampleRange samplesOf(double start, double end, double secondsPerSample, int sampleCount);

struct Rects
{
    QRect plot;
    QRect text; // the info line (and, on range pages, the page number)
};

// A page of `width` x `height` device pixels with the printer's margins;
// `fontHeight` is the height of the print scheme's font there.
// The current view: inside margins of 1.5 times the printer's, info line at the bottom.
Rects currentPage(int width, int height, double leftMargin, double topMargin, int fontHeight);
// A page of a range: inside margins of twice the printer's on every side,
// with the footer right under the plots, both within the page.
Rects rangePage(int width, int height, double leftMargin, double topMargin, int fontHeight);
// A screenshot of `width` x `height` pixels; without an info text the
// plots take the whole height.
Rects screenshot(int width, int height, bool hasInfo, int fontHeight);

} // namespace PrintLayout

namespace ScreenshotFile {

// The image formats offered, in the order of the file dialog's filters.
enum Format { Png, Jpg, Bmp, Xpm, FormatCount };

// "PNG", "JPG", "BMP" or "XPM": what the settings keep and the image writer takes.
QString formatName(Format format);
// "png", "jpg", "bmp" or "xpm".
QString suffix(Format format);
// The format of a stored name; an unknown one gives BMP.
Format formatOf(const QString &name);

// The file a screenshot is written to: the chosen file, its suffix replaced
// by the format's unless it is exactly that (everything before the last dot
// stays).
QString fileName(const QString &chosen, Format format);

} // namespace ScreenshotFile

#endif // PRINTLAYOUT_H
