// The shared state of the bar and box charts: settings, the range step,
// painting and printing. Layout and drawing steps are in histplotlayout.cpp
// and histplotdraw.cpp.

#include "histplotbase.h"

#include "histplot_p.h"
#include "plotmath.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace HistPlotShared {

// Far beyond any device, yet sums and differences of a few stay in an int.
static const double pixelLimit = 1.0e7;

// Limits v to pixelLimit on both sides before rounding, because converting a double outside the
// range of int is undefined. 2.6 gives 3, and an infinite value ends at plus or minus 1.0e7.
int roundPx(double v)
{
    // Only not-a-number differs from itself. It has to go first, since the comparisons inside
    // qBound() cannot order it.
    if (!(v == v))
        return 0;
    return qRound(qBound(-pixelLimit, v, pixelLimit));
}

// Has the same limits as roundPx() but keeps the fraction, for callers that go on calculating in
// double.
double clampPx(double v)
{
    if (!(v == v))
        return 0.0;
    return qBound(-pixelLimit, v, pixelLimit);
}

} // namespace HistPlotShared

using namespace HistPlotShared;

// ---------------------------------------------------------------- legend entries

static QPen roundBlackPen()
{
    // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's transformation.
    return QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Each shorter constructor passes its default on to the next longer one, so only the last sets the
// members.
ChartLegendItem::ChartLegendItem()
    : ChartLegendItem(QStringLiteral("Legend item"))
{
}

ChartLegendItem::ChartLegendItem(const QString &text)
    : ChartLegendItem(text, QBrush(Qt::black))
{
}

ChartLegendItem::ChartLegendItem(const QString &text, const QBrush &brush)
    : ChartLegendItem(text, brush, roundBlackPen())
{
}

ChartLegendItem::ChartLegendItem(const QString &text, const QBrush &brush, const QPen &pen)
    : m_sText(text)
    , m_brush(brush)
    , m_pen(pen)
{
}

// ---------------------------------------------------------------- construction

HistPlotBase::HistPlotBase(QWidget *widget)
    : m_pWidget(widget)
    , m_bFastDrawing(false)
    , m_fMaxWidthPercent(50.0)
    , m_fSpacePercent(5.0)
    , m_nCategoryWidth(0)
    , m_nBarWidth(0)
    , m_nBarOffset(0)
    , m_nBarGap(0)
    , m_fVertMin(0.0)
    , m_fVertMax(100.0)
    , m_fVertRange(100.0)
    , m_fVertGrid(10.0)
    , m_fGridYStartAt(0.0)
    , m_fVertFactor(1.0)
    , m_listHorzLabels({QStringLiteral("Category 1"), QStringLiteral("Category 2"),
                        QStringLiteral("Category 3"), QStringLiteral("Category 4"),
                        QStringLiteral("Category 5")})
    , m_nMX(0)
    , m_nMY(0)
    , m_nSX(0)
    , m_nSY(0)
    , m_fontTitle(boldApplicationFont())
    , m_fontAxisTitle(boldApplicationFont())
    , m_fontAxis(QApplication::font())
    , m_fontLegend(QApplication::font())
    , m_crText(Qt::black)
    , m_penBorder(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_penGrid(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin)
    , m_bShowTitle(true)
    , m_bShowHorzTitle(true)
    , m_bShowHorzScale(true)
    , m_bShowVertTitle(true)
    , m_bShowVertScale(true)
    , m_bShowVertGrid(true)
    , m_nPrecision(1)
    , m_eScaleType(ScaleAutomatic)
    , m_eHorzLabelsOrientation(Qt::Vertical)
    , m_bShowLegend(false)
    , m_eLegendAlignment(Qt::AlignRight)
    , m_nLegendItemWidth(0)
    , m_nLegendItemHeight(0)
    , m_nLegendColumns(0)
{
    // paintChart() does not clear its area; Qt fills the background before the paint event because
    // of this flag.
    m_pWidget->setAutoFillBackground(true);
    setBkgColor(Qt::white);
}

HistPlotBase::~HistPlotBase() = default;

// ---------------------------------------------------------------- settings

void HistPlotBase::setHorzLabels(QStringList labels)
{
    // An empty list is ignored and the old labels stay, so calculateSize() has categories to
    // divide the width by.
    if (!labels.isEmpty()) {
        m_listHorzLabels = labels;
        layoutChanged();
    }
}

// Keeps the range in step and lifts a grid start below the new end: with a start of 0, a minimum
// of 20 moves it to 20. The ends are not compared here; calculateSize() refuses a range that is
// not positive.
void HistPlotBase::setVertMin(double v)
{
    m_fVertMin = v;
    m_fVertRange = m_fVertMax - v;
    m_fGridYStartAt = qMax(m_fGridYStartAt, v);
}

void HistPlotBase::setVertMax(double v)
{
    m_fVertMax = v;
    m_fVertRange = v - m_fVertMin;
    m_fGridYStartAt = qMin(m_fGridYStartAt, v);
}

// A step of 0 stands for no usable grid, and calculateSize() then fails. With the automatic scale,
// adjustGrid() replaces the step at the next paint.
void HistPlotBase::setVertGrid(double v)
{
    m_fVertGrid = isGridStep(v) ? v : 0.0;
}

void HistPlotBase::setVertGridStart(double v)
{
    if (std::isfinite(v))
        m_fGridYStartAt = v;
}

// Each percentage is judged alone, so a refused one does not stop the other. Negative values and
// values above 100 are accepted; calculateSize() deals with them.
void HistPlotBase::setWidthPercents(double maxWidth, double space)
{
    if (std::isfinite(maxWidth))
        m_fMaxWidthPercent = maxWidth;
    if (std::isfinite(space))
        m_fSpacePercent = space;
}

void HistPlotBase::setVertMinMax(double min, double max)
{
    // The range may be negative between the two calls: going from 0..100 to 200..300 gives -100
    // first, then 100.
    setVertMin(min);
    setVertMax(max);
}

void HistPlotBase::setPrecision(int p)
{
    m_nPrecision = qint8(boundedPrecision(p));
}

// Works from m_fVertRange, so the range must be up to date before the call.
void HistPlotBase::adjustGrid()
{
    const double g = niceGridStep(m_fVertRange, histPlotGridRule);
    // Also catches not-a-number.
    m_fVertGrid = g > 0.0 ? g : 0.0;
}

double HistPlotBase::vertScaleValue(int y) const
{
    // Inverts the layout's scale. bottom() is the last row inside the area, hence the + 1: with
    // rows 10 to 209 and values 0 to 100 the factor is 2, so row 10 gives 100 and row 209 gives
    // 0.5.
    return (m_rcData.bottom() - y + 1) / m_fVertFactor + m_fVertMin;
}

void HistPlotBase::setBkgColor(QColor color)
{
    CurveShared::setWindowColor(m_pWidget, color);
}

QColor HistPlotBase::bkgColor() const
{
    return CurveShared::windowColor(m_pWidget);
}

void HistPlotBase::setLegendAlignment(Qt::AlignmentFlag alignment)
{
    if (alignment == Qt::AlignLeft || alignment == Qt::AlignRight || alignment == Qt::AlignTop
        || alignment == Qt::AlignBottom) {
        m_eLegendAlignment = alignment;
        layoutChanged();
    }
}

// ---------------------------------------------------------------- range

void HistPlotBase::calculateRange()
{
    // A fixed scale keeps the client's ends and grid step; only the difference is worked out
    // again.
    if (m_eScaleType != ScaleAutomatic) {
        m_fVertRange = m_fVertMax - m_fVertMin;
        return;
    }
    // These ends remain when no visible series has data. min and max are uninitialised until
    // seriesRange() returns true, so they must not be read otherwise.
    m_fVertMin = 0.0;
    m_fVertMax = 100.0;
    double min, max;
    if (seriesRange(min, max)) {
        m_fVertMin = min;
        m_fVertMax = max;
    }
    m_fVertRange = m_fVertMax - m_fVertMin;
    adjustGrid();
}

// ---------------------------------------------------------------- painting and printing

void HistPlotBase::paintChart(QPainter &painter)
{
    if (!m_bFastDrawing)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
    // The range comes first: the layout measures the labels of both ends and divides by the range.
    calculateRange();
    if (calculateSize(painter, m_pWidget->contentsRect()))
        drawAll(painter, 0.0);
}

// Later steps paint over earlier ones: the series cover the grid, and the category axis is drawn
// over the series.
void HistPlotBase::drawAll(QPainter &painter, double printFactor)
{
    drawTitle(painter, m_rcTitle);
    drawHorzTitle(painter, m_rcHorzTitle);
    drawVertTitle(painter, m_rcVertTitle);
    drawVertGrid(painter, m_rcData);
    drawVertScale(painter, m_rcVertScale);
    drawLegend(painter, m_rcLegend);
    drawSeries(painter, printFactor);
    drawHorzScale(painter, m_rcHorzScale);
}

void HistPlotBase::beginPrint(double) { }

void HistPlotBase::endPrint() { }

void HistPlotBase::print(QPainter &painter, QRect rect, double scale)
{
    // eraseRect() fills with the painter's background brush, so the brush must be set before it.
    painter.setBackground(QBrush(bkgColor()));
    painter.eraseRect(rect);
    // Leaves before beginPrint(), so no endPrint() is due.
    if (!hasSeries())
        return;

    const CurveShared::PrintScale s = CurveShared::printScale(painter.device(), m_pWidget, scale);
    const double f = s.f;
    const bool fontsScaled = s.fonts;

    // The layout and drawing steps read these members, so a printout scales them in place and puts
    // the copies back afterwards.
    const QFont fontTitle = m_fontTitle, fontAxisTitle = m_fontAxisTitle;
    const QFont fontAxis = m_fontAxis, fontLegend = m_fontLegend;
    const QPen penBorder = m_penBorder, penGrid = m_penGrid;
    if (fontsScaled) {
        m_fontTitle = CurveShared::scaledFont(m_fontTitle, f);
        m_fontAxisTitle = CurveShared::scaledFont(m_fontAxisTitle, f);
        m_fontAxis = CurveShared::scaledFont(m_fontAxis, f);
        m_fontLegend = CurveShared::scaledFont(m_fontLegend, f);
    }
    m_penBorder = scaledPen(m_penBorder, f);
    m_penGrid = scaledPen(m_penGrid, f);
    beginPrint(f);

    calculateRange();
    if (calculateSize(painter, rect))
        drawAll(painter, f);

    // Runs also after a failed layout. A return between beginPrint() and here would leave the
    // widget painting with the print's fonts and pens.
    m_fontTitle = fontTitle;
    m_fontAxisTitle = fontAxisTitle;
    m_fontAxis = fontAxis;
    m_fontLegend = fontLegend;
    m_penBorder = penBorder;
    m_penGrid = penGrid;
    endPrint();
}
