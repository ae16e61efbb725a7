/*
 * Turns mouse events into pointer state, signals and an overlay drawn over the plots. The handlers
 * map the event position through getRealPoint into the stored pointer fields, ask for an update
 * and emit the matching signal. The user mode decides the pointer type and cursor; a left press on
 * a plot in the measuring and selecting modes also stores an anchor, which the left release drops
 * again. drawPointerOverlay paints from these fields alone, so they have to be current before the
 * repaint. Points from events are in widget coordinates, while plot rectangles and stored
 * positions count from the corner of contentsRect().
 */
#include "multiplot.h"
#include "plotmath.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

// User modes of MultiPlot: the pointer overlay, the mouse signals and the
// mapping between widget points and (time, value).

// Declared here, not in the header, so clients may declare it themselves.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Rounds half away from zero, clamped so the conversion stays defined.
int roundPixel(double v)
{
    // NaN has no order, so the clamp below cannot bring it into range, and converting it to int
    // would be undefined.
    if (std::isnan(v))
        return 0;
    // 2.5 gives 3 and -2.5 gives -3; 1e12 is cut to 10000000, well inside the range of int.
    return int(std::round(qBound(-1.0e7, v, 1.0e7)));
}

// The mouse signals' button and modifier arguments, known by name for queued
// connections and signal spies.
void registerMouseTypes()
{
    qRegisterMetaType<Qt::MouseButton>("Qt::MouseButton");
    qRegisterMetaType<Qt::KeyboardModifiers>("Qt::KeyboardModifiers");
}
// Runs the registration while the library loads, so no caller has to do it before connecting.
Q_CONSTRUCTOR_FUNCTION(registerMouseTypes)

} // namespace

bool MultiPlot::isActive() const
{
    // The press, move, release and wheel handlers ignore their events until both conditions hold.
    return !m_backBuffer.isNull() && m_nPlotCount > 0;
}

MultiPlot::PointerType MultiPlot::pointerType() const
{
    return m_ePointerType;
}

void MultiPlot::setPointerType(PointerType type)
{
    m_ePointerType = type;
}

bool MultiPlot::setUserMode(UserMode mode)
{
    // A form or a cast can give any number: only the modes are taken.
    if (mode < ModeArrow || mode > ModeTimeSelection)
        return false;
    // Stored before applyUserMode, which reads it. An inactive widget keeps the mode too, and the
    // call still returns true.
    m_eUserMode = mode;
    applyUserMode();
    update();
    return true;
}

// The pointer and cursor of the mode; a widget without plots or back buffer
// gets them once it has both (setPlotCount, resizeEvent).
void MultiPlot::applyUserMode()
{
    if (isActive()) {
        switch (m_eUserMode) {
        case ModeArrow:
            setPointerType(PointerNone);
            setCursor(Qt::ArrowCursor);
            break;
        // The selecting modes start with the plain time line; a left press on a plot switches them
        // to PointerSelection. The cursor is blank because the overlay draws the pointer itself.
        case ModeTimeLine:
        case ModeSignalSelection:
        case ModeTimeSelection:
            setPointerType(PointerTimeLine);
            setCursor(Qt::BlankCursor);
            break;
        case ModeCrosshair:
        case ModeMeasure:
            setPointerType(PointerCross);
            setCursor(Qt::BlankCursor);
            break;
        }
    }
}

void MultiPlot::setSelectionTransparency(int transparency)
{
    // The overlay uses 255 minus this as alpha: 0 paints an opaque selection band, 255 an
    // invisible one. The clamp keeps that alpha in range.
    m_nSelectionTransparency = qBound(0, transparency, 255);
}

void MultiPlot::usePlayPosition(bool use)
{
    m_bUsePlayPosition = use;
}

void MultiPlot::setPlayPosition(double time)
{
    // Only stores the time; no repaint is requested here, so the line moves with the next one.
    m_fPlayPosition = time;
}

// Gives true only for a point on a shown plot; otherwise plot is -1 and real may be filled in
// part. Beside the scale, x is the nearer end of the window and y stays as passed in; above or
// below the plots, x is mapped and y is 0. Callers that use real after a false result should
// therefore initialise it.
bool MultiPlot::getRealPoint(const QPoint &point, int &plot, QPointF &real) const
{
    plot = -1;
    if (m_nPlotCount < 1)
        return false;
    const QPoint p = point - contentsRect().topLeft();
    const QRect s = m_rHorizontalScale;
    if (p.x() < s.left()) {
        real.setX(m_fHorzScaleMin);
        return false;
    }
    if (p.x() > s.right()) {
        real.setX(m_fHorzScaleMax);
        return false;
    }
    const int sw = s.right() - s.left();
    // With s from 50 to 250, a range of 10 and a minimum of 0, pixel 150 gives 100 * 10 / 200 = 5.
    // The guard avoids dividing by zero on a scale one pixel wide.
    real.setX(sw > 0 ? (p.x() - s.left()) * m_fHorzRange / sw + m_fHorzScaleMin : m_fHorzScaleMin);
    if (p.y() < m_rPlots.top() || p.y() > m_rPlots.bottom()) {
        real.setY(0);
        return false;
    }
    for (int i = 0; i < m_nPlotCount; ++i) {
        const Plot &pl = m_pPlots[i];
        if (!pl.showPlot())
            continue;
        const QRect r = pl.plotRect();
        if (!r.contains(p))
            continue;
        plot = i;
        const int rh = r.bottom() - r.top();
        const double smin = pl.scaleMin();
        const double smax = pl.scaleMax();
        // Pixels grow downwards and values upwards, so the distance is taken from the bottom. For
        // a scale of -1 to 1 on rows 0 to 100, row 25 gives 2 * 75 / 100 - 1 = 0.5.
        double y = rh > 0 ? (smax - smin) * (r.bottom() - p.y()) / rh + smin : smin;
        if (!std::isfinite(y) && std::isfinite(smin) && std::isfinite(smax)) {
            // Near the double's limits the span or its product overflows: weigh the ends.
            const double f = double(r.bottom() - p.y()) / rh;
            // For ends of -1e308 and 1e308 the span is infinite; halfway up, f is 0.5 and the
            // weighted ends give 0.
            y = smin * (1 - f) + smax * f;
        }
        real.setY(y);
        return true;
    }
    // In a gap between the plots x is already mapped, but y is still the caller's.
    return false;
}

QPoint MultiPlot::getScreenPoint(uint plot, const QPointF &real) const
{
    // A plot of -1 becomes a huge uint and is rejected here; qMax keeps a negative count from
    // becoming a huge limit in the same way.
    if (plot >= uint(qMax(m_nPlotCount, 0)))
        return QPoint(0, 0);
    const Plot &pl = m_pPlots[plot];
    if (!pl.showPlot() || real.x() < m_fHorzScaleMin || real.x() > m_fHorzScaleMax
        || real.y() < pl.scaleMin() || real.y() > pl.scaleMax())
        return QPoint(0, 0);
    const QRect r = pl.plotRect();
    const double srange = pl.scaleMax() - pl.scaleMin();
    // A scale without height puts its value on the bottom row.
    double fy = srange > 0 ? (real.y() - pl.scaleMin()) / srange : 0.0;
    // With an infinite srange the quotient would be 0 or NaN, so the fraction comes from the
    // helper instead.
    if (spanOverflows(pl.scaleMin(), pl.scaleMax()))
        fy = fractionOfSpan(real.y(), pl.scaleMin(), pl.scaleMax());
    const int y = r.bottom() - roundPixel((r.bottom() - r.top()) * fy) + contentsRect().top();
    return QPoint(getScreenPosX(real.x()), y);
}

// Gives an x in widget coordinates, or -1 for a time outside the window; both ends of the window
// count as inside. getScreenPoint has already turned such times away, so it does not meet the -1.
int MultiPlot::getScreenPosX(double time) const
{
    if (time < m_fHorzScaleMin || time > m_fHorzScaleMax)
        return -1;
    const QRect s = m_rHorizontalScale;
    const double fx = m_fHorzRange > 0 ? (time - m_fHorzScaleMin) / m_fHorzRange : 0.0;
    return s.left() + roundPixel((s.right() - s.left()) * fx) + contentsRect().left();
}

void MultiPlot::forceModeTimeSelection(const QPoint &point)
{
    // Comes first because it resets the pointer type to the time line; PointerSelection below
    // would be lost otherwise.
    setUserMode(ModeTimeSelection);
    m_bAnchorSet = false;
    // Off the plots the mode stays changed but no anchor is set, so a release selects nothing.
    if (!getRealPoint(point, m_nPointerPlot, m_pointerReal))
        return;
    m_pointerPos = point - contentsRect().topLeft();
    m_anchorPos = m_pointerPos;
    m_anchorReal = m_pointerReal;
    // -1 means the selection spans all plots: the overlay then fills m_rPlots, and
    // sigPeriodSelected carries -1.
    m_nAnchorPlot = -1;
    m_bAnchorSet = true;
    setPointerType(PointerSelection);
    update();
}

void MultiPlot::processMousePressEvent(QMouseEvent *event)
{
    const bool onPlot = getRealPoint(event->pos(), m_nPointerPlot, m_pointerReal);
    // Dropped even when the press misses the plots, so the release that follows cannot select from
    // an old anchor.
    if (event->button() == Qt::LeftButton)
        m_bAnchorSet = false;
    if (onPlot && event->button() == Qt::LeftButton) {
        m_pointerPos = event->pos() - contentsRect().topLeft();
        switch (m_eUserMode) {
        // In arrow mode the cross shows only while the button is held; the release brings the
        // arrow back.
        case ModeArrow:
            setPointerType(PointerCross);
            setCursor(Qt::BlankCursor);
            break;
        case ModeTimeLine:
        case ModeCrosshair:
            break;
        case ModeMeasure:
        case ModeSignalSelection:
        case ModeTimeSelection:
            setPointerType(m_eUserMode == ModeMeasure ? PointerMeasure : PointerSelection);
            setCursor(Qt::BlankCursor);
            m_anchorPos = m_pointerPos;
            m_anchorReal = m_pointerReal;
            // Measuring and signal selection belong to the plot that was pressed, time selection
            // to none.
            m_nAnchorPlot = m_eUserMode == ModeTimeSelection ? -1 : m_nPointerPlot;
            m_bAnchorSet = true;
            break;
        }
    }
    update();
}

void MultiPlot::mousePressEvent(QMouseEvent *event)
{
    if (!isActive() || !contentsRect().contains(event->pos())
        || event->button() == Qt::MiddleButton) {
        // An ignored mouse event goes on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    processMousePressEvent(event);
    int plot;
    // Mapped into locals, so a press beside the scale reports y as 0 and not the last value left
    // in m_pointerReal.
    QPointF real(0, 0);
    getRealPoint(event->pos(), plot, real);
    if (event->button() == Qt::LeftButton)
        emit sigMouseLeftPress(event->pos(), plot, real, event->button(), event->modifiers());
    else
        emit sigMouseRightPress(event->pos(), plot, real, event->button(), event->modifiers());
}

void MultiPlot::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isActive() || !contentsRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    int plot;
    QPointF real(0, 0);
    getRealPoint(event->pos(), plot, real);
    // Qt sends a double click in place of the second press, so the work of a press is done here
    // too.
    processMousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit sigMouseLeftDoubleClick(event->pos(), plot, real, event->button(), event->modifiers());
    else
        emit sigMouseRightDoubleClick(event->pos(), plot, real, event->button(),
                                      event->modifiers());
}

void MultiPlot::mouseMoveEvent(QMouseEvent *event)
{
    // During a drag outside the contents the pointer fields keep their last position inside.
    if (!isActive() || !contentsRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    getRealPoint(event->pos(), m_nPointerPlot, m_pointerReal);
    m_pointerPos = event->pos() - contentsRect().topLeft();
    update();
    emit sigMouseMove(event->pos(), m_nPointerPlot, m_pointerReal);
}

void MultiPlot::mouseReleaseEvent(QMouseEvent *event)
{
    // Unlike the press, this does not ask for a point inside the contents: a drag may end outside
    // and must still finish. getRealPoint then holds x at the window's end, so dragging past the
    // right edge selects up to m_fHorzScaleMax.
    if (!isActive() || event->button() == Qt::MiddleButton) {
        event->ignore();
        return;
    }
    event->accept();
    getRealPoint(event->pos(), m_nPointerPlot, m_pointerReal);
    m_pointerPos = event->pos() - contentsRect().topLeft();
    if (event->button() == Qt::LeftButton) {
        switch (m_eUserMode) {
        case ModeArrow:
            setPointerType(PointerNone);
            setCursor(Qt::ArrowCursor);
            break;
        case ModeTimeLine:
        case ModeCrosshair:
            break;
        case ModeMeasure:
            setPointerType(PointerCross);
            break;
        case ModeSignalSelection:
        case ModeTimeSelection:
            // A shift of one pixel still counts as a click: from 100, a release at 101 selects
            // nothing and one at 102 does.
            if (m_bAnchorSet && std::abs(m_anchorPos.x() - m_pointerPos.x()) > 1) {
                const double a = m_anchorReal.x();
                const double b = m_pointerReal.x();
                // Sorted, so dragging left works as well: an anchor at 7 and a release at 3 emit
                // 3, 7.
                emit sigPeriodSelected(m_nAnchorPlot, b < a ? b : a, b < a ? a : b);
            }
            setPointerType(PointerTimeLine);
            break;
        }
        m_bAnchorSet = false;
    }
    update();
    // Emitted after the pointer is reset, so a directly connected slot can change the mode without
    // it being undone here.
    if (event->button() == Qt::LeftButton)
        emit sigMouseLeftRelease(event->pos(), m_nPointerPlot, m_pointerReal, event->button(),
                                 event->modifiers());
    else
        emit sigMouseRightRelease(event->pos(), m_nPointerPlot, m_pointerReal, event->button(),
                                  event->modifiers());
}

void MultiPlot::wheelEvent(QWheelEvent *event)
{
    if (!isActive()) {
        event->ignore();
        return;
    }
    const QPoint d = event->angleDelta();
    // The vertical turn wins; a purely horizontal one, such as (-120, 0), is passed on as -120.
    emit sigMouseWheelEvent(d.y() != 0 ? d.y() : d.x());
    event->accept();
}

QString MultiPlot::pointerTimeText(double time, bool difference) const
{
    const QString value = horzScaleLabel(time, QLocale(), m_nPrecision + 1);
    // The two-argument arg() fills both places in one pass, so a percent sign in the units is not
    // taken for a placeholder.
    QString text = m_sHorzUnits.isEmpty() ? QStringLiteral("x = %1").arg(value)
                                          : QStringLiteral("x = %1 %2").arg(value, m_sHorzUnits);
    if (difference)
        text.prepend(QLatin1Char('d'));
    return text;
}

void MultiPlot::drawInfoBox(QPainter &painter, const QPoint &pos, const QString &text)
{
    painter.save();
    painter.setFont(m_fontDistance);
    // The font has to be set before measuring. The two pixels added below are the one-pixel margin
    // on each side that the adjusted() call takes off again.
    const QRect bound = painter.boundingRect(QRect(pos, QSize(0, 0)), Qt::AlignLeft, text);
    const int bw = bound.width() + 2;
    const int bh = bound.height() + 2;
    // Right of and below the pointer while the whole box fits, else flipped.
    const QRect contents = contentsRect();
    // In contents 200 wide with a box of 60, a pointer at 137 puts the box at 140 to 199; at 138
    // it flips to start at 76.
    const int left = pos.x() + bw + 3 > contents.width() ? pos.x() - bw - 2 : pos.x() + 3;
    const int top = pos.y() + bh + 2 < contents.height() ? pos.y() + 3 : pos.y() - bh - 2;
    const QRect box(left, top, bw, bh);
    painter.fillRect(box, m_scheme.pointer().color());
    painter.setPen(m_scheme.bkg());
    painter.drawText(box.adjusted(1, 1, -1, -1), Qt::AlignLeft, text);
    painter.restore();
}

void MultiPlot::drawLineLabel(QPainter &painter, int, const QPoint &pos, const QPointF &real)
{
    const bool difference = m_ePointerType == PointerMeasure || m_ePointerType == PointerSelection;
    drawInfoBox(painter, pos, pointerTimeText(real.x(), difference));
}

void MultiPlot::drawCrossLabel(QPainter &painter, int plot, const QPoint &pos, const QPointF &real)
{
    // The index comes from stored pointer state, so it is checked before the array is read.
    if (plot < 0 || plot >= m_nPlotCount)
        return;
    const Plot &p = m_pPlots[plot];
    const bool measure = m_ePointerType == PointerMeasure;
    const bool difference = measure || m_ePointerType == PointerSelection;
    const QString value = readableNumber(real.y(), p.precision() + 1, QLocale());
    QString y = p.calibUse() && !p.calibUnit().isEmpty()
        ? QStringLiteral("y = %1 %2").arg(value, p.calibUnit())
        : QStringLiteral("y = %1").arg(value);
    // A selection shows a difference in time only; measuring shows one in both coordinates.
    if (measure)
        y.prepend(QLatin1Char('d'));
    drawInfoBox(painter, pos, pointerTimeText(real.x(), difference) + QLatin1Char('\n') + y);
}

void MultiPlot::drawPointerOverlay(QPainter &painter)
{
    if (m_nPlotCount < 1)
        return;
    painter.save();
    painter.setPen(m_scheme.pointer());
    const QRect contents = contentsRect();
    // From here on stored positions and plot rectangles can be used as they are.
    painter.translate(contents.topLeft());
    const int w = contents.width();
    const int h = contents.height();
    const QPoint &pp = m_pointerPos;
    switch (m_ePointerType) {
    case PointerNone:
        break;
    case PointerTimeLine:
        painter.drawLine(pp.x(), 0, pp.x(), h - 1);
        if (m_nPointerPlot != -1)
            drawLineLabel(painter, m_nPointerPlot, pp, m_pointerReal);
        break;
    case PointerCross:
        painter.drawLine(pp.x(), 0, pp.x(), h - 1);
        painter.drawLine(0, pp.y(), w - 1, pp.y());
        if (m_nPointerPlot != -1)
            drawCrossLabel(painter, m_nPointerPlot, pp, m_pointerReal);
        break;
    case PointerMeasure:
        painter.drawLine(pp.x(), 0, pp.x(), h - 1);
        painter.drawLine(0, pp.y(), w - 1, pp.y());
        // Eleven pixels with the anchor in the middle: an anchor at 50 gives 45 to 55.
        painter.drawEllipse(QRect(m_anchorPos - QPoint(5, 5), QSize(11, 11)));
        painter.save();
        painter.setPen(m_penDistance);
        painter.drawLine(m_anchorPos, pp);
        painter.restore();
        // A value difference has a meaning only within one plot's scale, so the label is left out
        // over another plot.
        if (m_nPointerPlot == m_nAnchorPlot)
            drawCrossLabel(painter, m_nPointerPlot, pp, m_pointerReal - m_anchorReal);
        break;
    case PointerSelection: {
        const int x1 = pp.x() > m_anchorPos.x() ? m_anchorPos.x() : pp.x();
        // The right end is left out: from anchor 100, a pointer at 150 fills 100 to 149 and one at
        // 60 fills 60 to 99. With both at 100 the width is 0 and nothing is filled.
        const int x2 = pp.x() > m_anchorPos.x() ? pp.x() - 1 : m_anchorPos.x() - 1;
        QRect rows = m_rPlots;
        if (m_nAnchorPlot >= 0 && m_nAnchorPlot < m_nPlotCount)
            rows = m_pPlots[m_nAnchorPlot].plotRect();
        const QRect band(QPoint(x1, rows.top()), QPoint(x2, rows.bottom() - 1));
        if (band.width() >= 1 && band.height() >= 1) {
            QColor fill = m_scheme.pointer().color();
            fill.setAlpha(255 - m_nSelectionTransparency);
            painter.fillRect(band, fill);
        }
        drawLineLabel(painter, m_nPointerPlot, pp,
                      QPointF(std::fabs(m_pointerReal.x() - m_anchorReal.x()), m_pointerReal.y()));
        break;
    }
    }
    if (m_eUserMode == ModeTimeLine && m_bUsePlayPosition && m_fHorzScaleMin <= m_fPlayPosition
        && m_fPlayPosition <= m_fHorzScaleMax) {
        // getScreenPosX includes the contents offset, which the translated painter would add a
        // second time.
        const int x = getScreenPosX(m_fPlayPosition) - contents.left();
        painter.drawLine(x, m_rPlots.top(), x, m_rPlots.bottom());
    }
    painter.restore();
}
