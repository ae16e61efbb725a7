/*
 * Asks for a printer or a screenshot file, measures the room that curve plots need, and draws
 * plots into an image file. Printing goes from askPrinter through leastOf or leastSideBySide to
 * refusePageTooSmall, with drawHeaderLine used while the page is painted. A screenshot goes from
 * screenshotFile to writeScreenshot, which takes one of the leastSize functions, and its outcome
 * goes to warnScreenshot. No state is kept between calls: results travel in return values and
 * through pointers, of which information and format must be valid.
 */
#include "plotoutput.h"

#include "dialogseam.h"
#include "pagetoosmall.h"
#include "pathhelpers.h"
#include "plotdeck4/curveplot.h"
#include "screenshotfiles.h"

#include <QColor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace PlotOutput {

bool askPrinter(QWidget *window, QPrinter *printer, const QString &prompt, QString *information)
{
    // Set before the dialog is made, so these are presets and the user's choices in the dialog
    // come after them.
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setCopyCount(1);
    printer->setFullPage(true);
    QPrintDialog dialog(printer, window);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return false;

    bool ok = false;
    *information = DialogSeam::getText(window, window->windowTitle(), prompt, QString(), &ok);
    // Cancelling this second question drops only the information line; the printing goes on.
    if (!ok)
        information->clear();
    return true;
}

QString screenshotFile(QWidget *window, const char *context, const QString &caption,
                       const QString &dataFile, const QString &saccadeFile, const QString &tail,
                       const QString &refusal, QString *format)
{
    // Only the last suffix is cut off: "/data/run.1.dat" with the tail "main sequence profile"
    // proposes "/data/run.1 main sequence profile".
    const QFileInfo data(dataFile);
    const QString proposed = data.absolutePath() + QLatin1Char('/') + data.completeBaseName()
        + QLatin1Char(' ') + tail;
    QString filter = ScreenshotFiles::filterOf(*format, context);
    const QString answer = DialogSeam::saveFileName(
        window, caption, proposed, ScreenshotFiles::filters(context).join(QStringLiteral(";;")),
        &filter);
    if (answer.isEmpty())
        return QString();
    // The format is stored before the check below, so a refused file name still leaves the newly
    // chosen format behind.
    const ScreenshotFiles::Choice choice = ScreenshotFiles::chosen(answer, filter, context);
    *format = choice.format;

    // Compares the name that would really be written, which chosen() derives from the answer and
    // the filter, and not the name as typed.
    if (isSameFile(choice.fileName, dataFile) || isSameFile(choice.fileName, saccadeFile)) {
        DialogSeam::warning(window, window->windowTitle(), refusal.arg(choice.fileName));
        return QString();
    }
    return choice.fileName;
}

QSize leastOf(const CurvePlot *plot, const QPaintDevice &device, int width)
{
    const QSize least = plot->leastSize(device, width);
    if (!plot->showTitle() || plot->title().isEmpty())
        return least;
    const int title = QFontMetrics(plot->titleFont(), &device).horizontalAdvance(plot->title());
    // Asks for one pixel more than the text: a title 400 pixels long needs a width of 401. The
    // height of 0 leaves the plot's own least height as it is.
    return least.expandedTo(QSize(title + 1, 0));
}

// The function returned holds a bare pointer, so the plot must outlive it. It measures anew at
// each call, because the need changes with the device's resolution.
PlotPicture::LeastSize leastSize(const CurvePlot *plot)
{
    return [plot](const QPaintDevice &device) { return leastOf(plot, device, device.width()); };
}

PlotPicture::LeastSize leastSize(const CurvePlot *left, const CurvePlot *right)
{
    return [left, right](const QPaintDevice &device) {
        return leastSideBySide(left, right, device, device.width());
    };
}

QSize leastSideBySide(const CurvePlot *left, const CurvePlot *right, const QPaintDevice &device,
                      int width)
{
    const int half = width / 2;
    // Takes the larger width and the larger height of the two. For a width of 1001 each half is
    // 500; needs of 600x300 and 550x400 combine to 600x400, and the result is 1201x400.
    const QSize least = leastOf(left, device, half).expandedTo(leastOf(right, device, half));
    // Each plot takes half the width, the odd pixel left over.
    return QSize(2 * least.width() + width % 2, least.height());
}

void drawHeaderLine(QPainter &painter, const QRect &line, const QString &text)
{
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                     painter.fontMetrics().elidedText(text, Qt::ElideMiddle, line.width()));
}

bool refusePageTooSmall(QWidget *window, const QPrinter &printer, const QRect &area,
                        const QSize &least)
{
    // An empty text means that the plots fit. When true comes back the user has already been told,
    // so the caller should not warn again.
    const QString refusal = pageTooSmallText(printer, area, least);
    if (refusal.isEmpty())
        return false;
    DialogSeam::warning(window, window->windowTitle(), refusal);
    return true;
}

PlotPicture::Drawn writeScreenshot(const QSize &size, const QColor &background,
                                   const PlotPicture::LeastSize &least,
                                   const std::function<void(QPainter &)> &draw,
                                   const QString &fileName, const QString &format, QSize *needed,
                                   QString *reason)
{
    // The image is null when the size is empty or the memory does not suffice; reason then stays
    // as the caller passed it.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return PlotPicture::Drawn::Failed;
    // A new image's pixels are undefined: start from the look's background.
    image.fill(background);
    const PlotPicture::Drawn drawn = PlotPicture::draw(
        image, least,
        [&](QPainter &painter) {
            // The hints are set inside the callback, because the painter is made by
            // PlotPicture::draw and is first seen here.
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                   | QPainter::SmoothPixmapTransform);
            draw(painter);
        },
        needed);
    if (drawn != PlotPicture::Drawn::Yes)
        return drawn;
    return ScreenshotFiles::write(image, fileName, format, reason) ? PlotPicture::Drawn::Yes
                                                                   : PlotPicture::Drawn::Failed;
}

void warnScreenshot(QWidget *window, PlotPicture::Drawn drawn, const QSize &size,
                    const QSize &needed, const QString &failure, const QString &reason)
{
    if (drawn == PlotPicture::Drawn::Yes)
        return;
    if (drawn == PlotPicture::Drawn::Failed) {
        DialogSeam::warningWithDetail(window, window->windowTitle(), failure, reason);
        return;
    }
    // With Yes and Failed dealt with, the outcome left is TooSmall, the one for which needed holds
    // a size.
    DialogSeam::warning(window, window->windowTitle(), PlotPicture::tooSmallText(size, needed));
}

} // namespace PlotOutput
