#include "plotprint.h"

#include "printlayout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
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

namespace {

void setResolution(QImage &image, int dpi)
{
    // Dots per metre, rounded up so that Qt's logicalDpi() reads dpi back.
    const int dpm = int(std::ceil(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

// How much more the plots need than they get at the image's resolution: at
// most 1 where they fit.
double shortfall(const QImage &image, const MultiPlot &plot, const QFont &infoFont, bool hasInfo,
                 QSize *needed)
{
    const PrintLayout::Rects rects = PrintLayout::screenshot(
        image.width(), image.height(), hasInfo, QFontMetrics(infoFont, &image).height());
    const QSize least = plot.leastSize(image);
    *needed = QSize(least.width() + image.width() - rects.plot.width(),
                    least.height() + image.height() - rects.plot.height());
    return qMax(double(least.width()) / qMax(1, rects.plot.width()),
                double(least.height()) / qMax(1, rects.plot.height()));
}

} // namespace

bool fitScreenshot(QImage &image, const MultiPlot &plot, const QFont &infoFont, bool hasInfo,
                   QSize *needed)
{
    const int ownDpmX = image.dotsPerMeterX();
    const int ownDpmY = image.dotsPerMeterY();
    int dpi = image.logicalDpiY();
    // The room the plots need grows with the resolution, about in proportion:
    // a step to where they would just fit, then down by one until they do.
    for (;;) {
        const double over = shortfall(image, plot, infoFont, hasInfo, needed);
        if (over <= 1.0)
            return true;
        if (dpi <= kLeastScreenshotDpi)
            break;
        dpi = qMax(kLeastScreenshotDpi, qMin(dpi - 1, int(dpi / over)));
        setResolution(image, dpi);
    }
    // What the least resolution needs is the least that would do.
    image.setDotsPerMeterX(ownDpmX);
    image.setDotsPerMeterY(ownDpmY);
    return false;
}
