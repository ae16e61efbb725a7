/*
 * Draws the stacked plots on a printed page and works out whether they fit one. The printer's page
 * layout becomes a PageMetrics, which a PrintLayout function turns into the rectangles to draw in
 * or measure against. Both page functions put the print scheme on the live plot through a scope
 * object that restores the old one on every return path. Screenshots get a function instead, which
 * computes the least size for the device it is given.
 */
#include "plotprint.h"

#include "pagetoosmall.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

// Saves the state without changing the plot, which is held by reference and must outlive this
// object.
PrintingScheme::PrintingScheme(MultiPlot &plot)
    : m_plot(plot)
    , m_saved(plot.scheme())
    , m_fastDrawing(plot.fastDrawing())
{
}

PrintingScheme::~PrintingScheme()
{
    m_plot.setScheme(m_saved);
    m_plot.setFastDrawing(m_fastDrawing);
}

void PrintingScheme::apply(const MultiPlotScheme &scheme)
{
    m_plot.setScheme(scheme);
    m_plot.setFastDrawing(false);
}

PageMetrics pageMetrics(const QPageLayout &layout, int resolution)
{
    // In the standard page mode this rectangle already excludes the margins, so layouts that add
    // left and top inset the plots a second time.
    const QRect page = layout.paintRectPixels(resolution);
    const QMargins margins = layout.marginsPixels(resolution);
    PageMetrics m;
    m.width = page.width();
    m.height = page.height();
    m.left = margins.left();
    m.top = margins.top();
    return m;
}

void printCurrentPage(QPainter &painter, MultiPlot &plot, const MultiPlotScheme &scheme,
                      const QString &info, const PageMetrics &page)
{
    PrintingScheme printing(plot);
    // Set before the layout is computed, because the height of the info line comes from the
    // painter's current font.
    painter.setFont(scheme.font());
    const PrintLayout::Rects rects = PrintLayout::currentPage(
        page.width, page.height, page.left, page.top, painter.fontMetrics().height());
    painter.setPen(scheme.frg());
    painter.drawText(rects.text, Qt::AlignLeft | Qt::AlignBottom, info);
    printing.apply(scheme);
    plot.print(painter, rects.plot);
    painter.drawRect(rects.plot);
}

QString pageTooSmallText(MultiPlot &plot, const MultiPlotScheme &scheme, const QPrinter &printer,
                         PageRects rects)
{
    PrintingScheme printing(plot);
    printing.apply(scheme);
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const PageMetrics page = pageMetrics(layout, resolution);
    const QRect area = rects(page.width, page.height, page.left, page.top,
                             QFontMetrics(scheme.font(), &printer).height())
                           .plot;
    // Measured after apply(), so that the least size is that of the print scheme.
    const QSize least = plot.leastSize(printer);
    if (plot.visiblePlotCount() == 0
        || (least.width() <= area.width() && least.height() <= area.height()))
        return QString();
    const int rows = plot.rowsFitting(printer, area.size());
    const QString holds = rows > 0
        ? QCoreApplication::translate("PlotPrint",
                                      "This page holds %1 of the %2 plots shown: hide the others "
                                      "to print them on it.")
              .arg(rows)
              .arg(plot.visiblePlotCount())
        : QString();
    // The four-argument overload, not recursion; holds stays empty when not even one row fits.
    return pageTooSmallText(printer, area, least, holds);
}

PlotPicture::LeastSize screenshotLeastSize(const MultiPlot &plot, const QFont &infoFont,
                                           bool hasInfo)
{
    // The plot is captured by reference and must outlive the returned function; the font is
    // copied.
    return [&plot, infoFont, hasInfo](const QPaintDevice &device) {
        const PrintLayout::Rects rects = PrintLayout::screenshot(
            device.width(), device.height(), hasInfo, QFontMetrics(infoFont, &device).height());
        const QSize least = plot.leastSize(device);
        // Device size minus plot rectangle is what the layout takes for itself, added to what the
        // plots need.
        return QSize(least.width() + device.width() - rects.plot.width(),
                     least.height() + device.height() - rects.plot.height());
    };
}
