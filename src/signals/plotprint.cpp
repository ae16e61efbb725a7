#include "plotprint.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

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
    const QSize least = plot.leastSize(printer);
    if (plot.visiblePlotCount() == 0
        || (least.width() <= area.width() && least.height() <= area.height()))
        return QString();
    // The paper that would hold them: this one, less the plots' room, plus
    // the room they need, in whole millimetres.
    const QSize paper = layout.fullRectPixels(resolution).size();
    const auto mm = [resolution](int pixels) { return pixels * 25.4 / qMax(1, resolution); };
    // A side the page already gives is named as the page's own.
    const auto neededMm = [&mm](int paperPixels, int neededPixels) {
        return neededPixels <= paperPixels ? qRound(mm(paperPixels))
                                           : int(std::ceil(mm(neededPixels)));
    };
    const QSize needed = paper + least.expandedTo(area.size()) - area.size();
    const QString text = QCoreApplication::translate(
                             "PlotPrint",
                             "The plots shown cannot be drawn on this page of %1 x %2 mm: they "
                             "need a page of at least %3 x %4 mm.")
                             .arg(qRound(mm(paper.width())))
                             .arg(qRound(mm(paper.height())))
                             .arg(neededMm(paper.width(), needed.width()))
                             .arg(neededMm(paper.height(), needed.height()));
    const int rows = plot.rowsFitting(printer, area.size());
    const QString fitting = rows > 0
        ? QCoreApplication::translate("PlotPrint",
                                      "This page holds %1 of the %2 plots shown: hide the others "
                                      "to print them on it.")
              .arg(rows)
              .arg(plot.visiblePlotCount())
        : QString();
    return text + QLatin1Char(' ') + (fitting.isEmpty() ? QString() : fitting + QLatin1Char(' '))
        + QCoreApplication::translate("PlotPrint", "Nothing was printed.");
}

PlotPicture::LeastSize screenshotLeastSize(const MultiPlot &plot, const QFont &infoFont,
                                           bool hasInfo)
{
    return [&plot, infoFont, hasInfo](const QPaintDevice &device) {
        const PrintLayout::Rects rects = PrintLayout::screenshot(
            device.width(), device.height(), hasInfo, QFontMetrics(infoFont, &device).height());
        const QSize least = plot.leastSize(device);
        return QSize(least.width() + device.width() - rects.plot.width(),
                     least.height() + device.height() - rects.plot.height());
    };
}
