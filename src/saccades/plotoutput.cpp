#include "plotoutput.h"

#include "dialogseam.h"
#include "pathhelpers.h"
#include "screenshotfiles.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace PlotOutput {

bool askPrinter(QWidget *window, QPrinter *printer, const QString &prompt, QString *information)
{
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setCopyCount(1);
    printer->setFullPage(true);
    QPrintDialog dialog(printer, window);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return false;

    bool ok = false;
    *information = DialogSeam::getText(window, window->windowTitle(), prompt, QString(), &ok);
    if (!ok)
        information->clear();
    return true;
}

QString screenshotFile(QWidget *window, const char *context, const QString &caption,
                       const QString &dataFile, const QString &saccadeFile, const QString &tail,
                       const QString &refusal, QString *format)
{
    const QFileInfo data(dataFile);
    const QString proposed = data.absolutePath() + QLatin1Char('/') + data.completeBaseName()
        + QLatin1Char(' ') + tail;
    QString filter = ScreenshotFiles::filterOf(*format, context);
    const QString answer = DialogSeam::saveFileName(
        window, caption, proposed, ScreenshotFiles::filters(context).join(QStringLiteral(";;")),
        &filter);
    if (answer.isEmpty())
        return QString();
    const ScreenshotFiles::Choice choice = ScreenshotFiles::chosen(answer, filter, context);
    *format = choice.format;

    if (isSameFile(choice.fileName, dataFile) || isSameFile(choice.fileName, saccadeFile)) {
        DialogSeam::warning(window, window->windowTitle(), refusal.arg(choice.fileName));
        return QString();
    }
    return choice.fileName;
}

bool writeScreenshot(const QSize &size, const QColor &background,
                     const std::function<void(QPainter &)> &draw, const QString &fileName,
                     const QString &format, QString *reason)
{
    QPixmap pixmap(size);
    if (pixmap.isNull())
        return false;
    // A new pixmap's pixels are undefined: start from the look's background.
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    draw(painter);
    if (!painter.end())
        return false;
    return ScreenshotFiles::write(pixmap.toImage(), fileName, format, reason);
}

} // namespace PlotOutput
