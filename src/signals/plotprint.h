#ifndef PLOTPRINT_H
#define PLOTPRINT_H

// Putting the stacked plots on a printed page or into an image: the plot
// carries the print scheme while it is printed, and the current view is laid
// out on a page as the Signals browser prints it.

#include "plotdeck4/multiplot.h"
#include "plotpicture.h"
#include "printlayout.h"

#include <QSize>
#include <QString>

class QFont;
class QPageLayout;
class QPainter;
class QPrinter;

// The plot carries the print scheme and draws every point while a printout
// is made; both come back when it is done, however it ended.
class PrintingScheme
{
public:
    explicit PrintingScheme(MultiPlot &plot);
    ~PrintingScheme();
    void apply(const MultiPlotScheme &scheme);
    PrintingScheme(const PrintingScheme &) = delete;
    PrintingScheme &operator=(const PrintingScheme &) = delete;

private:
    MultiPlot &m_plot;
    MultiPlotScheme m_saved;
    bool m_fastDrawing;
};

// The printable page and its margins in device pixels.
struct PageMetrics
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};
PageMetrics pageMetrics(const QPageLayout &layout, int resolution);

// The current view on one page: the info line at the bottom, the plots in
// the print scheme above it, outlined. The plot's scheme and fast drawing
// are as they were afterwards.
void printCurrentPage(QPainter &painter, MultiPlot &plot, const MultiPlotScheme &scheme,
                      const QString &info, const PageMetrics &page);

// Where a page is laid out for the plots: PrintLayout::currentPage or rangePage.
using PageRects = PrintLayout::Rects (*)(int width, int height, double leftMargin, double topMargin,
                                         int fontHeight);

// What the user is told where the plots, in the print scheme, cannot be
// drawn on the printer's page laid out by `rects`: the least paper that
// holds them and how many plots this page holds; empty where they fit. The
// plot's scheme is as it was afterwards.
QString pageTooSmallText(MultiPlot &plot, const MultiPlotScheme &scheme, const QPrinter &printer,
                         PageRects rects);

// The least size of a screenshot that holds the plots, and the info line in
// infoFont where hasInfo, on a device at its resolution
// (PrintLayout::screenshot): what PlotPicture::draw fits the picture to.
PlotPicture::LeastSize screenshotLeastSize(const MultiPlot &plot, const QFont &infoFont,
                                           bool hasInfo);

#endif // PLOTPRINT_H
