#ifndef PLOTOUTPUT_H
#define PLOTOUTPUT_H

// What the print and screenshot buttons of the profile and main sequence
// windows share: the file asked for, the plots drawn on an image and
// written. The texts come translated in the window's own context.

#include "plotpicture.h"

#include <QString>
#include <functional>

class CurvePlot;
class QColor;
class QPaintDevice;
class QPainter;
class QPrinter;
class QRect;
class QSize;
class QWidget;

namespace PlotOutput {

// Sets the printer to one copy of a landscape page without margins of the
// printer's own, asks for it in the print dialog and then for the
// information line of the page with prompt (empty when that was cancelled).
// False when the print dialog was cancelled.
bool askPrinter(QWidget *window, QPrinter *printer, const QString &prompt, QString *information);

// The file a screenshot goes to, or empty. The save dialog proposes the
// data file's folder and name with " " and tail, in the filter of *format
// (filters translated in context); *format follows the chosen filter. The
// data file and the saccade file shown are refused with the warning
// refusal, its %1 the chosen name.
QString screenshotFile(QWidget *window, const char *context, const QString &caption,
                       const QString &dataFile, const QString &saccadeFile, const QString &tail,
                       const QString &refusal, QString *format);

// The least room of a plot `width` wide on a device, its title whole (the
// plot elides a title wider than itself).
QSize leastOf(const CurvePlot *plot, const QPaintDevice &device, int width);
// The least size of a screenshot of one plot, or of two side by side (each
// half the width), on a device at its resolution.
PlotPicture::LeastSize leastSize(const CurvePlot *plot);
PlotPicture::LeastSize leastSize(const CurvePlot *left, const CurvePlot *right);
// The least room of two plots side by side across `width` of a device.
QSize leastSideBySide(const CurvePlot *left, const CurvePlot *right, const QPaintDevice &device,
                      int width);
// Draws a line of a page's header in `line`, a text too long for it (a
// file's path) shortened in its middle: nothing is cut at the page's edge.
void drawHeaderLine(QPainter &painter, const QRect &line, const QString &text);
// Where the plots, needing `least` in `area` of the printer's page, do not
// fit it: says so in the window (pageTooSmallText) and gives true; the
// printout is then not committed, so nothing is printed.
bool refusePageTooSmall(QWidget *window, const QPrinter &printer, const QRect &area,
                        const QSize &least);

// Draws an image of that size on the background with draw and writes it,
// drawn at a lower resolution where the plots do not fit (PlotPicture::draw,
// least): TooSmall where they fit at none (nothing is written, *needed is
// the size that would do), Failed when it could not be drawn or written
// (reason gets why a write failed).
PlotPicture::Drawn writeScreenshot(const QSize &size, const QColor &background,
                                   const PlotPicture::LeastSize &least,
                                   const std::function<void(QPainter &)> &draw,
                                   const QString &fileName, const QString &format, QSize *needed,
                                   QString *reason);

// Says why no screenshot was written: the plots need a larger picture than
// `size` (TooSmall: `needed` would do), or the file could not be written
// (Failed: `failure`, with the system's reason). Nothing where it was written.
void warnScreenshot(QWidget *window, PlotPicture::Drawn drawn, const QSize &size,
                    const QSize &needed, const QString &failure, const QString &reason);

} // namespace PlotOutput

#endif // PLOTOUTPUT_H
