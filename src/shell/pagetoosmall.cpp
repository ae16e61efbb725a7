/*
 * Checks whether the plots' least size fits the printable area and, if not, words a message with
 * the present and the needed page size in millimetres. An empty result means the page will do.
 * Sizes are compared in pixels, so area and least must be in the printer's resolution.
 */
#include "pagetoosmall.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QRect>
#include <QSize>
#include <cmath>

QString pageTooSmallText(const QPrinter &printer, const QRect &area, const QSize &least,
                         const QString &holds)
{
    if (least.width() <= area.width() && least.height() <= area.height())
        return QString();
    const int resolution = printer.resolution();
    const QSize paper = printer.pageLayout().fullRectPixels(resolution).size();
    const auto mm = [resolution](int pixels) { return pixels * 25.4 / qMax(1, resolution); };
    // A side the page already gives is named as the page's own.
    const auto neededMm = [&mm](int paperPixels, int neededPixels) {
        // Rounded up, so that the page named is large enough: at 100 dpi, 1050 pixels are 266.7 mm
        // and become 267.
        return neededPixels <= paperPixels ? qRound(mm(paperPixels))
                                           : int(std::ceil(mm(neededPixels)));
    };
    // Keeps the margins and grows only the short side: paper 1000 x 1400, area 900 x 1300 and
    // least 950 x 1200 give 1050 x 1400.
    const QSize needed = paper + least.expandedTo(area.size()) - area.size();
    QSize pageMm(qRound(mm(paper.width())), qRound(mm(paper.height())));
    QSize leastMm(neededMm(paper.width(), needed.width()),
                  neededMm(paper.height(), needed.height()));
    // Named as the print dialog takes a page: its size as typed, then turned.
    // Typed as drawn, a landscape page would be turned once more.
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // A page drawn as 297 x 210 is named 210 x 297.
    if (landscape) {
        pageMm.transpose();
        leastMm.transpose();
    }
    const QString text
        = (landscape ? QCoreApplication::translate(
               "PlotPrint",
               "The plots shown cannot be drawn on this page of %1 x %2 mm turned landscape: "
               "they need a page of at least %3 x %4 mm turned landscape.")
                     : QCoreApplication::translate(
                         "PlotPrint",
                         "The plots shown cannot be drawn on this page of %1 x %2 mm: they "
                         "need a page of at least %3 x %4 mm."))
              .arg(pageMm.width())
              .arg(pageMm.height())
              .arg(leastMm.width())
              .arg(leastMm.height());
    return text + QLatin1Char(' ') + (holds.isEmpty() ? QString() : holds + QLatin1Char(' '))
        + QCoreApplication::translate("PlotPrint", "Nothing was printed.");
}
