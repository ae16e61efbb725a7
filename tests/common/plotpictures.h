#ifndef PLOTPICTURES_H
#define PLOTPICTURES_H

// Pictures of plots taken at a chosen size, as a window takes them: either
// the picture holds the plots (pixels of one of their traces' colours) at
// that size and at the screen's resolution, or no picture is written and a
// warning names the size that would do, and a picture of that size holds
// them.

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class DialogAnswers;

// shoot(size) gives the window that size and takes its picture; the file
// dialog is answered with a PNG file in folder. Empty where the picture or
// the warning is as above (mustDraw: only a picture will do), else what was
// seen.
QString checkPlotPicture(DialogAnswers &dialogs, const QString &folder, const QSize &size,
                         const QList<QColor> &traces, bool mustDraw,
                         const std::function<void(const QSize &)> &shoot);

#endif // PLOTPICTURES_H
