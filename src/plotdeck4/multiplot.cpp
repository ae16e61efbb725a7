/*
 * Lays out and draws a stack of plots that share one horizontal scale, on screen through a back
 * buffer or on a printer's page. redraw() computes the layout at once and marks the picture as
 * pending; the next paintEvent() renders it into the buffer, copies it to the widget and draws the
 * pointer on top. calculatePlotSize() writes the rectangles and margins that the draw methods
 * read, so it has to succeed before any of them runs. room() supplies the measurements for the
 * layout, the size hint and rowsFitting(), which keeps the three in agreement.
 */
#include "multiplot.h"

#include "plotmath.h"
#include "timetext.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Truncation toward zero that stays inside the int range (NaN gives 0).
int truncToInt(double v)
{
    // NaN is the one value unequal to itself. It has to be caught first: both range tests below
    // are false for it, and casting NaN or an out-of-range double to int is undefined.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A value scale's number: fixed-point with the plot's decimals, or where that is too long
// in the exponent form with the decimals that tell the plot's grid steps apart.
QString scaleNumber(const Plot &plot, double value)
{
    if (!fixedFormTooLong(value))
        return QString::number(value, 'f', plot.precision());
    const double step = plot.grid();
    int decimals = 6;
    // The difference of the two decimal exponents is the number of decimals that still shows one
    // grid step. For 1234567 and a step of 100 that is 6 - 2 = 4, giving 1.2346e+06. A step larger
    // than the value gives a negative count, which the clamp lifts to 0.
    if (step > 0 && std::isfinite(step))
        decimals = int(std::floor(std::log10(std::fabs(value))) - std::floor(std::log10(step)));
    return QString::number(value, 'e', std::clamp(decimals, 0, 16));
}

QRect cornerRect(int left, int top, int right, int bottom)
{
    // Both corners belong to the rectangle, so left 0 and right 19 make it 20 pixels wide. The
    // layout therefore subtracts 1 wherever it adds a width or a height.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

MultiPlot::MultiPlot(QWidget *parent)
    : QFrame(parent)
    , m_bFastDrawing(false)
    , m_fFastDrawingTolerance(1.5)
    , m_nNextLabelId(1)
    , m_nPlotCount(0)
    , m_pPlots(nullptr)
    , m_fHorzRange(100)
    , m_fHorzScaleMin(0)
    , m_fHorzScaleMax(100)
    , m_fHorzGrid(10)
    , m_nSelectionTransparency(128)
    , m_bShowPlotTitle(true)
    , m_bShowPlotScale(true)
    , m_bShowMarkers(true)
    , m_nBigMarginX(0)
    , m_nBigMarginY(0)
    , m_nMidMarginX(0)
    , m_nMidMarginY(0)
    , m_nSmallMarginX(0)
    , m_nSmallMarginY(0)
    , m_nPrecision(1)
    , m_pPointBuffer(nullptr)
    , m_nPointBufferSize(0)
    , m_eUserMode(ModeArrow)
    , m_ePointerType(PointerNone)
    , m_nPointerPlot(-1)
    , m_nAnchorPlot(-1)
    , m_bAnchorSet(false)
    , m_bUsePlayPosition(false)
    , m_fPlayPosition(0)
{
    // Qt does not clear the widget before paintEvent() with these attributes; render() erases the
    // whole buffer itself.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    // Move events arrive without a button held down.
    setMouseTracking(true);
    updateDistancePen();
}

MultiPlot::~MultiPlot()
{
    delete[] m_pPlots;
    delete[] m_pPointBuffer;
}

bool MultiPlot::setPlotCount(int count)
{
    count = boundedCount(count, WidgetCount::Plots);
    m_labels.clear();
    // Plot pointers handed out by plot() are invalid from here on. Pointer and count are reset
    // together before the allocation, so a failed one leaves a consistent widget without plots.
    delete[] m_pPlots;
    m_pPlots = nullptr;
    m_nPlotCount = 0;
    if (count < 1) {
        updateSizeHint();
        return true;
    }
    m_pPlots = new (std::nothrow) Plot[size_t(count)];
    if (!m_pPlots) {
        qWarning("MultiPlot::setPlotCount(int..) - allocating plot arrays failed (%d)", count);
        return false;
    }
    m_nPlotCount = count;
    applyUserMode();
    updateSizeHint();
    return true;
}

Plot *MultiPlot::plot(int index)
{
    if (index < 0 || index >= m_nPlotCount) {
        qWarning("MultiPlot::setPlotData(...) - invalid plot index (%d)", index);
        return nullptr;
    }
    return &m_pPlots[index];
}

int MultiPlot::visiblePlotCount() const
{
    int n = 0;
    for (int i = 0; i < m_nPlotCount; ++i) {
        if (m_pPlots[i].showPlot())
            ++n;
    }
    return n;
}

// The limits are stored unchecked. An equal or reversed pair gives a range of 0 or less, for which
// adjustHorzGrid() keeps its step and drawHorzScale() draws nothing.
void MultiPlot::setHorzScale(double min, double max)
{
    m_fHorzScaleMin = min;
    m_fHorzScaleMax = max;
    m_fHorzRange = max - min;
}

void MultiPlot::setHorzGrid(double grid)
{
    // A refused step leaves the previous one in use.
    if (isGridStep(grid))
        m_fHorzGrid = grid;
}

void MultiPlot::setPrecision(int precision)
{
    m_nPrecision = boundedPrecision(precision);
}

void MultiPlot::adjustHorzGrid()
{
    // No step for an empty or reversed range: keep the last one.
    if (!(m_fHorzRange > 0) || !std::isfinite(m_fHorzRange))
        return;
    m_fHorzGrid = niceGridStep(m_fHorzRange, multiPlotGridRule);
    // The decimals follow from the step just chosen, so this has to come second. It replaces a
    // value given to setPrecision().
    m_nPrecision = gridPrecision(m_fHorzGrid);
}

void MultiPlot::setScheme(const MultiPlotScheme &scheme)
{
    m_scheme = scheme;
    updateDistancePen();
}

void MultiPlot::setFont(const QFont &font)
{
    m_scheme.setFont(font);
    updateDistancePen();
}

void MultiPlot::setFrgPen(const QPen &pen)
{
    // A pen with a NaN width is ignored and the old foreground pen stays.
    if (!std::isnan(pen.widthF()))
        m_scheme.setFrg(pen);
}

void MultiPlot::setMarkerPen(const QPen &pen)
{
    m_scheme.setMarker(pen);
    updateDistancePen();
}

// Derives the distance pen and font from the scheme. They are copies, so a setter that changes the
// scheme's pointer pen or font has to call this again.
void MultiPlot::updateDistancePen()
{
    m_penDistance = m_scheme.pointer();
    // Width 0 makes a cosmetic pen, one pixel wide under any painter scaling.
    m_penDistance.setWidth(0);
    m_penDistance.setStyle(Qt::DotLine);
    m_fontDistance = m_scheme.font();
    m_fontDistance.setWeight(75);
}

int MultiPlot::widestHorzScaleLabel(const QFontMetrics &fm, const QLocale &locale) const
{
    // Only the two ends of the scale are measured, with -1 standing for m_nPrecision. room()
    // reserves three such widths for the data area, and drawHorzScale() spaces its labels by the
    // same measure.
    return qMax(fm.horizontalAdvance(horzScaleLabel(m_fHorzScaleMin, locale, -1)),
                fm.horizontalAdvance(horzScaleLabel(m_fHorzScaleMax, locale, -1)));
}

// Formats a horizontal value, taken as seconds when the unit is time. In milliseconds with one
// decimal, 0.25 reads 250.0 in an English locale. Minutes and hours become clock text, and the
// remaining time styles fall through to the plain number.
QString MultiPlot::horzScaleLabel(double value, const QLocale &locale, int precision) const
{
    if (precision < 0)
        precision = m_nPrecision;
    if (m_scheme.horzUnitType() == MultiPlotScheme::UnitTime) {
        const MultiPlotScheme::TimeStyle style = m_scheme.horzTimeStyle();
        if (style == MultiPlotScheme::TimeMiliseconds)
            return locale.toString(value * 1000, 'f', precision);
        if (style == MultiPlotScheme::TimeMinutes || style == MultiPlotScheme::TimeHours) {
            // Every time keeps its clock, also past 2^32 ms and before 0 (a
            // leftward measurement); only a time no 64-bit count holds reads as seconds.
            qint64 ms = 0;
            if (!wholeMilliseconds(value * 1000, MsRounding::TowardZero, &ms))
                return readableNumber(value, precision, locale);
            return clockTimeText(ms,
                                 style == MultiPlotScheme::TimeMinutes ? ClockFields::Minutes
                                                                       : ClockFields::Hours);
        }
    }
    return locale.toString(value, 'f', precision);
}

// Measures the space that text and ticks need, in pixels of the given resolution. With a font 16
// high at 96 dpi a row needs at least 24, the title 16 + 4 = 20 and the horizontal scale 16 + 2 *
// 4 + 12 = 36.
MultiPlot::Room MultiPlot::room(const QFontMetrics &fm, int dpiX, int dpiY) const
{
    Room room;
    room.fontHeight = fm.height();
    room.rowHeight = (3 * room.fontHeight) / 2;
    room.titleHeight = m_sTitle.isEmpty() ? 0 : room.fontHeight + dpiY / 20;
    room.scaleHeight = room.fontHeight + 2 * (dpiY / 20) + dpiY / 8;
    if (m_bShowPlotScale) {
        for (int i = 0; i < m_nPlotCount; ++i) {
            const Plot &p = m_pPlots[i];
            if (!p.showPlot())
                continue;
            // The widest end label of all shown plots sets one common width, so that the data
            // areas start in the same column and line up with the shared horizontal scale.
            room.scaleWidth
                = qMax(room.scaleWidth, fm.horizontalAdvance(scaleNumber(p, p.scaleMin())));
            room.scaleWidth
                = qMax(room.scaleWidth, fm.horizontalAdvance(scaleNumber(p, p.scaleMax())));
        }
        room.scaleWidth += dpiX / 8 + 2 * (dpiX / 20);
    }
    if (m_bShowPlotTitle)
        room.titleWidth = room.fontHeight + (m_bShowPlotScale ? dpiX / 20 : 2 * (dpiX / 20));
    room.dataWidth = 3 * widestHorzScaleLabel(fm, QLocale());
    return room;
}

QSize MultiPlot::sizeHint() const
{
    // Measured as the layout measures: on the back buffer, a pixmap, whose
    // resolution may differ from the widget's.
    const QPixmap probe = m_backBuffer.isNull() ? QPixmap(1, 1) : QPixmap();
    const QSize least = leastSize(m_backBuffer.isNull() ? probe : m_backBuffer);
    const QMargins frame = contentsMargins();
    // leastSize() covers the contents only, so the frame margins are added here. The sum can pass
    // the limit again and is capped a second time.
    return QSize(
        int(qMin<qint64>(qint64(least.width()) + frame.left() + frame.right(), QWIDGETSIZE_MAX)),
        int(qMin<qint64>(qint64(least.height()) + frame.top() + frame.bottom(), QWIDGETSIZE_MAX)));
}

QSize MultiPlot::leastSize(const QPaintDevice &device) const
{
    const Room r
        = room(QFontMetrics(m_scheme.font(), &device), device.logicalDpiX(), device.logicalDpiY());
    // Every shown row at the least height the layout draws, in 64 bits: a
    // form can give any font and count.
    const qint64 height
        = qint64(qMax(visiblePlotCount(), 1)) * r.rowHeight + r.scaleHeight + r.titleHeight;
    const qint64 width = qint64(r.titleWidth) + r.scaleWidth + r.dataWidth;
    return QSize(int(qBound<qint64>(0, width, QWIDGETSIZE_MAX)),
                 int(qBound<qint64>(0, height, QWIDGETSIZE_MAX)));
}

int MultiPlot::rowsFitting(const QPaintDevice &device, const QSize &size) const
{
    const Room r
        = room(QFontMetrics(m_scheme.font(), &device), device.logicalDpiX(), device.logicalDpiY());
    if (r.rowHeight <= 0 || qint64(r.titleWidth) + r.scaleWidth + r.dataWidth > size.width())
        return 0;
    // Gives the largest row count that passes the height test in calculatePlotSize(). A height of
    // 200 with the scale at 36, the title at 20 and rows of 24 holds 144 / 24 = 6.
    return qMax(0, (size.height() - r.scaleHeight - r.titleHeight) / r.rowHeight);
}

void MultiPlot::updateSizeHint()
{
    const QSize hint = sizeHint();
    // redraw() comes through here each time; without this test each redraw would ask the parent
    // layout to run again.
    if (hint == m_lastSizeHint)
        return;
    m_lastSizeHint = hint;
    updateGeometry();
}

// Splits r into rows, then each row into title, scale and data columns. On failure it returns
// false with the reason in m_sMessage. The width test comes after the rows are placed, so a false
// return can leave row rectangles already changed; render() then draws only the message.
bool MultiPlot::calculatePlotSize(QPainter &painter, const QRect &r)
{
    QPaintDevice *device = painter.device();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    m_nBigMarginX = dpiX / 8;
    m_nBigMarginY = dpiY / 8;
    m_nMidMarginX = dpiX / 16;
    m_nMidMarginY = dpiY / 16;
    m_nSmallMarginX = dpiX / 20;
    m_nSmallMarginY = dpiY / 20;

    const int n = visiblePlotCount();
    if (n == 0) {
        m_sMessage = QStringLiteral("all plots are hidden");
        return false;
    }

    // The metrics below are those of the painter's current font, so the font has to be set first.
    painter.setFont(m_scheme.font());
    const Room need = room(painter.fontMetrics(), dpiX, dpiY);
    const int titleH = need.titleHeight;
    const int scaleH = need.scaleHeight;
    // Integer division can leave up to n - 1 pixels over. With 244 pixels for 5 rows each gets 48,
    // and the spare 4 go to the title area, which reaches down to r.bottom().
    const int rowH = (r.height() - scaleH - titleH) / n;
    if (rowH < need.rowHeight) {
        m_sMessage = QStringLiteral("MultiPlot window height is too small");
        return false;
    }

    int y = r.top();
    for (int i = 0; i < m_nPlotCount; ++i) {
        Plot &p = m_pPlots[i];
        // A hidden plot takes up no height and keeps its old rectangles, so code that uses them
        // has to check showPlot() first.
        if (!p.showPlot())
            continue;
        p.setPlotRect(cornerRect(r.left(), y, r.right(), y + rowH - 1));
        y += rowH;
    }
    m_rPlots = cornerRect(r.left(), r.top(), r.right(), r.top() + n * rowH - 1);
    const int scaleTop = m_rPlots.bottom() + 1;
    m_rHorizontalScale = cornerRect(r.left(), scaleTop, r.right(), scaleTop + scaleH - 1);
    m_rHorizontalTitle = cornerRect(r.left(), scaleTop + scaleH, r.right(), r.bottom());

    const int scaleW = need.scaleWidth;
    const int titleW = need.titleWidth;
    if (r.width() - scaleW - titleW < need.dataWidth) {
        m_sMessage = QStringLiteral("MultiPlot window width is too small");
        return false;
    }

    for (int i = 0; i < m_nPlotCount; ++i) {
        Plot &p = m_pPlots[i];
        if (!p.showPlot())
            continue;
        // The three columns touch without overlap. With l at 0, titleW 20 and scaleW 60, the title
        // covers 0 to 19, the scale 20 to 79, and the data starts at 80.
        const QRect row = p.plotRect();
        const int l = row.left();
        p.setTitleRect(cornerRect(l, row.top(), l + titleW - 1, row.bottom()));
        p.setScaleRect(cornerRect(l + titleW, row.top(), l + titleW + scaleW - 1, row.bottom()));
        p.setDataRect(cornerRect(l + titleW + scaleW, row.top(), row.right(), row.bottom()));
    }
    // The horizontal scale now starts at the data column and has its width, so x positions
    // computed in one hold in the other.
    m_rHorizontalScale.setLeft(r.left() + scaleW + titleW);
    m_rHorizontalTitle.setLeft(r.left() + scaleW + titleW);
    return true;
}

void MultiPlot::render(QPainter &painter, const QRect &rect)
{
    painter.setBackground(QBrush(m_scheme.bkg()));
    // eraseRect() fills with the painter's background brush, which is why that is set just before.
    painter.eraseRect(rect);
    if (m_nPlotCount < 1) {
        painter.setFont(m_scheme.font());
        painter.setPen(m_scheme.frg());
        painter.drawText(rect, Qt::AlignCenter, tr("no data to draw"));
        return;
    }
    m_sMessage.clear();
    if (!calculatePlotSize(painter, rect)) {
        painter.setFont(m_scheme.font());
        painter.setPen(m_scheme.frg());
        painter.drawText(rect, Qt::AlignCenter, m_sMessage);
        return;
    }
    // The order decides what covers what: labels lie at the bottom, the vertical grid lines from
    // drawHorzScale() come before the curves, and the markers go on top.
    drawLabels(painter);
    drawHorzTitle(painter, m_rHorizontalTitle);
    // drawHorzScale() reads this to keep its labels inside the drawing area, so it has to be set
    // before that call.
    m_nRenderRight = rect.right();
    drawHorzScale(painter, m_rHorizontalScale);
    for (int i = 0; i < m_nPlotCount; ++i)
        drawPlot(painter, m_pPlots[i]);
    if (m_bShowMarkers)
        drawMarkers(painter);
}

// The layout follows at once, so mapping and hit tests are current; the
// picture is rendered by the next paint. Input already queued (wheel steps,
// clicks, resizes) is all delivered before that paint, so its redraws are
// merged into one render, as update() merges repaints; repaintNow no longer
// forces a paint of its own. A widget not shown renders when it is painted.
void MultiPlot::redraw(bool repaintNow)
{
    Q_UNUSED(repaintNow)
    // Rows shown or hidden, fonts or scales changed: the window learns the
    // room they need now.
    updateSizeHint();
    // Without a buffer there is nothing to lay out; resizeEvent() calls this again once it has
    // made one.
    if (m_backBuffer.isNull())
        return;
    if (m_nPlotCount > 0) {
        // The layout is measured on the buffer, the device the render will use. The block ends
        // this painter early because a pixmap accepts only one active painter at a time.
        QPainter painter(&m_backBuffer);
        m_sMessage.clear();
        calculatePlotSize(painter, m_backBuffer.rect());
    }
    m_bRenderPending = true;
    update(contentsRect());
}

void MultiPlot::renderPending()
{
    // A repaint that only moves the pointer finds nothing pending and reuses the finished picture.
    if (!m_bRenderPending || m_backBuffer.isNull())
        return;
    // Still pending until the picture is whole: a render the system refused
    // memory on the way is tried again by the next paint, never left black.
    QPainter painter(&m_backBuffer);
    render(painter, m_backBuffer.rect());
    m_bRenderPending = false;
}

void MultiPlot::print(QPainter &painter, const QRect &rect)
{
    // The rollback restores the flag on both ways out.
    const QScopedValueRollback<bool> printing(m_bPrinting, true);
    // The page gets a layout of its own; the mouse and the pointer keep
    // working on the screen's, which is put back afterwards. A widget that
    // was never drawn on screen has no layout of its own and keeps the page's.
    if (m_backBuffer.isNull()) {
        render(painter, rect);
        return;
    }
    struct PlotLayout
    {
        QRect plot, title, scale, data;
    };
    // What calculatePlotSize() writes is saved here and put back after the render; a member added
    // there has to be added in both places. m_nRenderRight needs no copy because render() sets it
    // before drawHorzScale() reads it.
    QVector<PlotLayout> plots(m_nPlotCount);
    for (int i = 0; i < m_nPlotCount; ++i) {
        const Plot &p = m_pPlots[i];
        plots[i] = {p.plotRect(), p.titleRect(), p.scaleRect(), p.dataRect()};
    }
    const QRect plotsRect = m_rPlots;
    const QRect scaleRect = m_rHorizontalScale;
    const QRect titleRect = m_rHorizontalTitle;
    // Restored by index below, so the order here and there has to match.
    const int margins[] = {m_nBigMarginX, m_nBigMarginY,   m_nMidMarginX,
                           m_nMidMarginY, m_nSmallMarginX, m_nSmallMarginY};
    const QString message = m_sMessage;

    render(painter, rect);

    for (int i = 0; i < m_nPlotCount; ++i) {
        Plot &p = m_pPlots[i];
        p.setPlotRect(plots.at(i).plot);
        p.setTitleRect(plots.at(i).title);
        p.setScaleRect(plots.at(i).scale);
        p.setDataRect(plots.at(i).data);
    }
    m_rPlots = plotsRect;
    m_rHorizontalScale = scaleRect;
    m_rHorizontalTitle = titleRect;
    m_nBigMarginX = margins[0];
    m_nBigMarginY = margins[1];
    m_nMidMarginX = margins[2];
    m_nMidMarginY = margins[3];
    m_nSmallMarginX = margins[4];
    m_nSmallMarginY = margins[5];
    m_sMessage = message;
}

void MultiPlot::paintEvent(QPaintEvent *)
{
    // The buffer has to be complete before it is copied to the widget.
    renderPending();
    QPainter painter(this);
    drawFrame(&painter);
    if (!m_backBuffer.isNull())
        painter.drawPixmap(contentsRect().topLeft(), m_backBuffer);
    // Drawn on the widget and not into the buffer, so the pointer can move without a new render.
    drawPointerOverlay(painter);
}

void MultiPlot::resizeEvent(QResizeEvent *)
{
    // Asked before the buffer is replaced, so it tells the state before this resize.
    const bool wasActive = isActive();
    const QSize size = contentsRect().size();
    // A new pixmap has undefined contents until redraw() marks it pending and the next paint fills
    // it. For a size that isBufferedSize() refuses the buffer stays null, and paintEvent() draws
    // only the frame and the pointer overlay.
    m_backBuffer = isBufferedSize(size) ? QPixmap(size) : QPixmap();
    if (!wasActive)
        applyUserMode();
    redraw(false);
}

void MultiPlot::drawHorzScale(QPainter &painter, const QRect &s)
{
    const double g = m_fHorzGrid;
    const double range = m_fHorzRange;
    const int w = s.width();
    // Written as negations so that NaN also ends here.
    if (!(g > 0) || !(range > 0))
        return;
    // Pixels between two grid lines: a width of 500, a step of 10 and a range of 100 give 50.
    // Below one pixel neither ticks nor grid are drawn.
    const int step = truncToInt(w * g / range);
    if (step < 1)
        return;
    // The first multiple of the step at or above the minimum: for a minimum of 3 and a step of 10
    // it is 10.
    const double first = std::ceil(m_fHorzScaleMin / g) * g;
    if (!std::isfinite(g) || !std::isfinite(first))
        return;
    // Offsets from the index, not by adding: a sum can stall on a far-off
    // scale. Lines lie at least a pixel apart, so at most w fit.
    auto offset = [&](int i) { return (first - m_fHorzScaleMin) + i * g; };
    // The factor w - 1 puts the maximum on the last pixel. With w at 500 and a range of 100, an
    // offset of 7 lands on 34 and an offset of 100 on 499.
    auto xOf = [&](double o) { return truncToInt((w - 1) * o / range); };

    painter.save();
    painter.translate(s.topLeft());
    painter.setFont(m_scheme.font());
    painter.setPen(m_scheme.frg());
    const QFontMetrics fm = painter.fontMetrics();
    const int fh = fm.height();
    const QLocale locale;
    const int hl = widestHorzScaleLabel(fm, locale);
    const int k = labelStride(hl, step);

    // Each label is drawn once the next is placed: a last label shifted in
    // at the edge takes the place of the one it would run into.
    QRect pendingRect;
    QString pendingText;
    // The bound on i ends the loop even if the positions stop advancing.
    for (int i = 0; i <= w && xOf(offset(i)) <= w - 1; ++i) {
        const double o = offset(i);
        const int x = xOf(o);
        if (i % k == 0) {
            const QString text = horzScaleLabel(m_fHorzScaleMin + o, locale, -1);
            const int tw = fm.horizontalAdvance(text);
            // A label cut at the edge reads as another number: shift it in whole.
            const int left = std::min(x - tw / 2, m_nRenderRight + 1 - s.left() - tw);
            const QRect rect(left, m_nBigMarginY + m_nSmallMarginY, tw, fh);
            // Only a label that was shifted can push out its neighbour. A start of 460 after a
            // label ending at 458, with a space 4 wide, is below 463, so the waiting label is
            // dropped.
            const bool crowded = !pendingText.isEmpty() && left < x - tw / 2
                && left < pendingRect.right() + 1 + fm.horizontalAdvance(QLatin1Char(' '));
            if (!pendingText.isEmpty() && !crowded)
                painter.drawText(pendingRect, Qt::AlignCenter, pendingText);
            pendingRect = rect;
            pendingText = text;
            painter.drawLine(x, 0, x, m_nBigMarginY);
        } else {
            painter.drawLine(x, 0, x, m_nMidMarginY);
        }
    }
    // The last label has no successor to release it, so it is drawn here.
    if (!pendingText.isEmpty())
        painter.drawText(pendingRect, Qt::AlignCenter, pendingText);
    painter.restore();

    // The grid spans all rows, so it uses untranslated coordinates, after the restore above.
    if (m_scheme.drawHorzGrid()) {
        painter.save();
        painter.setPen(m_scheme.grid());
        for (int i = 0; i <= w && xOf(offset(i)) <= w - 1; ++i) {
            const int x = s.left() + xOf(offset(i));
            painter.drawLine(x, m_rPlots.top(), x, m_rPlots.bottom());
        }
        painter.restore();
    }
}

void MultiPlot::drawHorzTitle(QPainter &painter, const QRect &t)
{
    if (m_sTitle.isEmpty())
        return;
    const QString text
        = m_sHorzUnits.isEmpty() ? m_sTitle : QStringLiteral("%1 [%2]").arg(m_sTitle, m_sHorzUnits);
    painter.setFont(m_scheme.font());
    painter.setPen(m_scheme.frg());
    painter.drawText(t, Qt::AlignHCenter | Qt::AlignTop, text);
}

void MultiPlot::drawPlot(QPainter &painter, Plot &plot)
{
    // A hidden plot's rectangles are out of date and are not drawn.
    if (!plot.showPlot())
        return;
    painter.save();
    painter.setFont(m_scheme.font());
    painter.setPen(m_scheme.frg());
    const QRect row = plot.plotRect();
    const QRect data = plot.dataRect();
    painter.drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    painter.drawLine(data.left(), data.top(), data.left(), data.bottom());
    drawPlotTitle(painter, plot, plot.titleRect());
    drawPlotScale(painter, plot, plot.scaleRect());
    drawPlotData(painter, plot, data);
    painter.restore();
}

void MultiPlot::drawPlotTitle(QPainter &painter, Plot &plot, const QRect &t)
{
    if (!m_bShowPlotTitle)
        return;
    QString text = plot.title();
    if (plot.calibUse() && !plot.calibUnit().isEmpty())
        text += QStringLiteral(" [") + plot.calibUnit() + QStringLiteral("]");
    painter.save();
    // After the move to the bottom left corner and the turn, x runs up the strip and y to the
    // right. That is why the text rectangle takes the strip's height as its width.
    painter.translate(t.left(), t.bottom());
    painter.rotate(-90);
    painter.setPen(m_scheme.frg());
    // A title cut at both ends loses the name that tells strips apart ("reyx"
    // and "leyx" both read "yx [de"): keep its start.
    text = painter.fontMetrics().elidedText(text, Qt::ElideRight, t.height());
    painter.drawText(QRect(0, 0, t.height(), t.width()), Qt::AlignCenter, text);
    painter.restore();
}

void MultiPlot::drawPlotScale(QPainter &painter, Plot &plot, const QRect &s)
{
    const double min = plot.scaleMin();
    const double g = plot.grid();
    const double range = plot.scaleMax() - min;
    const int h = s.height();
    const int w = s.width();
    if (!(g > 0) || !(range > 0))
        return;
    const double max = plot.scaleMax();
    double steps = h * g / range;
    // Both tests are needed. From -1e308 to 1e308 the range is infinite, and a finite h * g
    // divided by it gives 0, which passes as finite but would suppress the scale.
    if (!std::isfinite(steps) || spanOverflows(min, max))
        steps = partsPerSpan(h, min, max) * g;
    const int step = truncToInt(steps);
    if (step < 1)
        return;
    // Turns the axis over, as pixel rows count downwards. A line beyond the top gives a negative
    // y, which ends both loops below.
    auto yOf = [&](double v) { return (h - 1) - truncToInt(partsAt(h - 1, v, min, max)); };

    double first = std::ceil(min / g) * g;
    if (!std::isfinite(g) || !std::isfinite(first))
        return;
    // The bottom pixel row already carries the line drawPlot() draws under the row, so a grid line
    // falling there is skipped. With a minimum of 0 and a step of 10, the first one is 10.
    if (yOf(first) == h - 1)
        first += g;

    if (m_bShowPlotScale) {
        painter.save();
        painter.translate(s.topLeft());
        painter.setFont(m_scheme.font());
        painter.setPen(m_scheme.frg());
        const QFontMetrics fm = painter.fontMetrics();
        const int fh = fm.height();
        const int k = labelStride(fh, step);
        const int textRight = (w - 1) - m_nSmallMarginX - m_nBigMarginX;
        // Values from the index, not by adding: a sum can stall on a far-off scale.
        for (int i = 0;; ++i) {
            const double v = gridLineAt(first, i, g);
            const int y = yOf(v);
            if (y < 0)
                break;
            if (i % k == 0) {
                // A number that would be cut at the top or bottom is left out, but its tick stays.
                // With h at 100 and fh at 16, y has to lie between 8 and 91.
                if (y - fh / 2 >= 0 && y + fh / 2 <= h - 1) {
                    const QString text = scaleNumber(plot, v);
                    painter.drawText(
                        QRect(QPoint(0, y - fh / 2), QPoint(textRight, y - fh / 2 + fh - 1)),
                        Qt::AlignRight | Qt::AlignVCenter, text);
                }
                painter.drawLine(w - 1 - m_nBigMarginX, y, w - 1, y);
            } else {
                painter.drawLine(w - 1 - m_nMidMarginX, y, w - 1, y);
            }
        }
        painter.restore();
    }

    if (m_scheme.drawVertGrid()) {
        painter.save();
        painter.setPen(m_scheme.grid());
        const QRect data = plot.dataRect();
        for (int i = 0;; ++i) {
            const int y = yOf(gridLineAt(first, i, g));
            if (y < 0)
                break;
            // Starting one pixel to the right keeps the axis line at data.left() uncovered. The
            // painter is no longer translated here, so s.top() is added.
            painter.drawLine(data.left() + 1, s.top() + y, data.right(), s.top() + y);
        }
        painter.restore();
    }
}
