#include "plotprint.h"

#include "printlayout.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>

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
