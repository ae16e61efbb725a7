#ifndef PLOTOUTPUT_H
#define PLOTOUTPUT_H

// What the print and screenshot buttons of the profile and main sequence
// windows share: the file asked for, the plots drawn on an image and
// written. The texts come translated in the window's own context.

#include <QString>
#include <functional>

class QColor;
class QPainter;
class QPrinter;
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

// Draws an image of that size on the background and writes it; false when
// it could not be drawn or written (reason, when given, gets why a write failed).
bool writeScreenshot(const QSize &size, const QColor &background,
                     const std::function<void(QPainter &)> &draw, const QString &fileName,
                     const QString &format, QString *reason = nullptr);

} // namespace PlotOutput

#endif // PLOTOUTPUT_H
