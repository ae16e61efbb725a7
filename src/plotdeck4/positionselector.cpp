/*
 * Maps a value range onto the pixels of a bar and turns mouse input, steps and zooms into a window
 * on that range. The window is stored as a centre and a width, and the setters fit both to the
 * range. Painting and hit testing share selectorPos(), which counts from the minimum end in both
 * orientations. A press records what was hit, moves drag the centre, and the release pages or
 * reports the final position. The position and range setters emit nothing; signals come from the
 * mouse handlers and the step and zoom slots.
 */
#include "positionselector.h"

#include "plotmath.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <limits>

namespace {

// Ranges narrower than this cannot be shown or stepped through.
const double tinyRange = 0.00001;

} // namespace

PositionSelector::PositionSelector(QWidget *parent)
    : QFrame(parent)
{
    adjustPrecision();
    setMouseTracking(true);
    // The field starts vertical so that this call applies the size policy.
    setOrientation(Qt::Horizontal);
}

PositionSelector::~PositionSelector() = default;

QSize PositionSelector::minimumSizeHint() const
{
    // The bar has to hold a line of scale numbers, so its thickness is 7/4 of the font height: 16
    // pixels give 28, while 10 give 17, which is raised to 20.
    const int fh = fontMetrics().height();
    const int across = qMax(20, 7 * fh / 4);
    return m_eOrientation == Qt::Horizontal ? QSize(50, across) : QSize(across, 50);
}

void PositionSelector::setTotalRange(double minValue, double maxValue)
{
    if (!std::isfinite(minValue) || !std::isfinite(maxValue))
        return;
    m_fMinValue = minValue;
    m_fMaxValue = maxValue;
    // The width must shrink before the centre is clamped, because clampedPosition() works from
    // half the width. With a window of 50 centred on 50, a new range of 0 to 40 cuts the width to
    // 40 and then moves the centre to 20.
    m_fSelectorRange = qMin(m_fSelectorRange, maxValue - minValue);
    m_fSelectorPosition = clampedPosition(m_fSelectorPosition);
    adjustPrecision();
    if (maxValue - minValue < tinyRange)
        setEnabled(false);
    repaintWhenVisible();
}

void PositionSelector::setMinValue(double value)
{
    setTotalRange(value, m_fMaxValue);
}

void PositionSelector::setMaxValue(double value)
{
    setTotalRange(m_fMinValue, value);
}

void PositionSelector::setSelectorPosition(double position)
{
    m_fSelectorPosition = clampedPosition(position);
    repaintWhenVisible();
}

void PositionSelector::setSelectorRange(double range)
{
    // The minimum is applied last, so it wins over a smaller request. A new width also moves the
    // limits of the centre: in 0 to 100, a window of 20 centred on 90 that grows to 50 is pushed
    // back to 75.
    m_fSelectorRange = qMax(qMin(range, m_fMaxValue - m_fMinValue), calculatedMinimalSelection());
    m_fSelectorPosition = clampedPosition(m_fSelectorPosition);
    repaintWhenVisible();
}

void PositionSelector::setStep(double step)
{
    // A fraction of the window's width, not of the total range.
    m_fStep = qBound(0.01, step, 1.0);
}

void PositionSelector::setZoomFactor(double factor)
{
    if (std::isfinite(factor))
        m_fZoomFactor = factor;
}

void PositionSelector::setMinimalSelection(double selection)
{
    if (std::isfinite(selection))
        m_fMinimalSelection = selection;
}

void PositionSelector::setOrientation(Qt::Orientation orientation)
{
    // A drag updates the last mouse coordinate of its own axis alone. Switching axes halfway would
    // measure the next move from a stale coordinate, so the call is ignored while the button is
    // down.
    if (m_bPressed || orientation == m_eOrientation)
        return;
    m_eOrientation = orientation;
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    else
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    repaintWhenVisible();
}

void PositionSelector::zoomIn(double)
{
    setSelectorRange(m_fSelectorRange / m_fZoomFactor);
    emit selectorRangeChange(m_fMaxValue - m_fMinValue);
}

void PositionSelector::zoomOut(double)
{
    setSelectorRange(m_fSelectorRange * m_fZoomFactor);
    emit selectorRangeChange(m_fMaxValue - m_fMinValue);
}

void PositionSelector::stepLeft(double fFactor)
{
    if (!isEnabled())
        return;
    // The room between the window's lower edge and the minimum; a longer step is cut to it. With 0
    // to 100, a window of 50 at 50 and a step of 0.1, the room is 25 and the move 5, giving 45.
    // With no room left, no signal is sent.
    const double room = m_fSelectorPosition - m_fSelectorRange / 2 - m_fMinValue;
    if (room <= tinyRange)
        return;
    // A zero, negative or NaN factor fails the comparison and becomes 0.001, so it cannot reverse
    // the step.
    const double k = fFactor > 0.001 ? fFactor : 0.001;
    setSelectorPosition(m_fSelectorPosition - qMin(k * m_fStep * m_fSelectorRange, room));
    emit selectorPositionChange(m_fSelectorPosition);
}

void PositionSelector::stepRight(double fFactor)
{
    if (!isEnabled())
        return;
    // Mirrors stepLeft(): measured from the window's upper edge to the maximum.
    const double room = m_fMaxValue - m_fSelectorPosition - m_fSelectorRange / 2;
    if (room <= tinyRange)
        return;
    const double k = fFactor > 0.001 ? fFactor : 0.001;
    setSelectorPosition(m_fSelectorPosition + qMin(k * m_fStep * m_fSelectorRange, room));
    emit selectorPositionChange(m_fSelectorPosition);
}

double PositionSelector::clampedPosition(double position) const
{
    // Keeps the whole window inside the range, not just its centre: a window of 50 in 0 to 100 may
    // be centred from 25 to 75. For a window as wide as the range both limits meet in the middle.
    const double half = m_fSelectorRange / 2;
    return qMax(m_fMinValue + half, qMin(position, m_fMaxValue - half));
}

void PositionSelector::repaintWhenVisible()
{
    // A hidden widget is painted anyway when it is shown, so it needs no update here.
    if (isVisible())
        update();
}

int PositionSelector::selectorSize() const
{
    const QRect r = contentsRect();
    return m_eOrientation == Qt::Horizontal ? r.width() : r.height();
}

int PositionSelector::pixelLength() const
{
    // The offset of the last pixel, so 301 pixels give 300. It is -1 for an empty contents area,
    // which is why callers check it before dividing.
    return selectorSize() - 1;
}

double PositionSelector::calculatedMinimalSelection() const
{
    // Without a positive setting the limit is three pixels' worth of the range, so that the window
    // stays wide enough to see and grab: 0 to 100 over a length of 300 gives 1.
    if (m_fMinimalSelection > 0)
        return m_fMinimalSelection;
    return (m_fMaxValue - m_fMinValue) * 3 / qMax(pixelLength(), 1);
}

int PositionSelector::selectorPos(double value) const
{
    // Offset 0 is the minimum and len the maximum. With 0 to 100 over a length of 300, the value
    // 50 lands on 150.
    const int len = pixelLength();
    const double range = m_fMaxValue - m_fMinValue;
    if (len <= 0 || !(range > 0))
        return 0;
    // Clamped before the conversion so that no value can overflow the int.
    const double x = qBound(0.0, (value - m_fMinValue) / range * len, double(len));
    return int(std::round(x));
}

PositionSelector::MouseState PositionSelector::mouseState(const QPoint &point) const
{
    const QRect r = contentsRect();
    if (!r.contains(point))
        return MouseNone;
    // Vertical bars have their minimum at the bottom while y grows downwards, so the distance is
    // taken from the bottom edge.
    const int v = m_eOrientation == Qt::Horizontal ? point.x() - r.left() : r.bottom() - point.y();
    const int a = selectorPos(lowerSelectorPosition());
    const int b = selectorPos(upperSelectorPosition());
    // One pixel of tolerance on each side makes a thin window easier to hit. Edges at 75 and 225
    // accept 74 to 226; 73 counts as before the window.
    if (v < a - 1)
        return MouseBeforeSelector;
    if (v <= b + 1)
        return MouseOnSelector;
    return MouseAfterSelector;
}

double PositionSelector::calculateGrid(double range) const
{
    return niceGridStep(range, positionSelectorGridRule);
}

void PositionSelector::adjustPrecision()
{
    // Range units per pixel of width: the finer a pixel, the more decimals. 0 to 100 over 400
    // pixels gives 0.25 and so precision 1; drawScale() prints one decimal fewer.
    const double u = (m_fMaxValue - m_fMinValue) / qMax(contentsRect().width(), 1);
    if (u < 0.001)
        m_nPrecision = 4;
    else if (u < 0.01)
        m_nPrecision = 3;
    else if (u < 0.1)
        m_nPrecision = 2;
    else if (u < 1)
        m_nPrecision = 1;
    else
        m_nPrecision = 0;
}

void PositionSelector::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const MouseState s = mouseState(event->pos());
    if (s == MouseNone)
        return;
    m_bPressed = true;
    m_ePressState = s;
    // Kept so that the release can tell whether the press changed anything.
    m_fPositionAtPress = m_fSelectorPosition;
    if (s == MouseOnSelector) {
        m_nLastX = event->pos().x();
        m_nLastY = event->pos().y();
    } else {
        m_nLastX = m_nLastY = -1;
    }
}

void PositionSelector::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves without a button held; these just choose the cursor.
    if (!m_bPressed) {
        if (isEnabled())
            setCursor(mouseState(event->pos()) == MouseOnSelector ? Qt::PointingHandCursor
                                                                  : Qt::ArrowCursor);
        return;
    }
    if (m_ePressState != MouseOnSelector)
        return;
    // The drag is incremental: the mouse movement since the last event is added to the centre's
    // current pixel and the sum turned back into a value. With 0 to 100 over a length of 300, a
    // centre of 50 sits at 150; 6 pixels further is 156, or 52.
    const int c = selectorPos(m_fSelectorPosition);
    int delta;
    if (m_eOrientation == Qt::Horizontal) {
        delta = event->pos().x() - m_nLastX;
        m_nLastX = event->pos().x();
    } else {
        delta = m_nLastY - event->pos().y();
        m_nLastY = event->pos().y();
    }
    const int len = pixelLength();
    const int p = qBound(0, c + delta, qMax(len, 0));
    // Without a pixel change the value is left alone, since converting back from the pixel would
    // round it.
    if (p == c || len <= 0)
        return;
    setSelectorPosition((m_fMaxValue - m_fMinValue) * p / len + m_fMinValue);
    emit selectorPositionMove(m_fSelectorPosition);
}

void PositionSelector::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bPressed)
        return;
    const MouseState s = mouseState(event->pos());
    // Paging needs press and release on the same side of the window, so sliding off before letting
    // go cancels it. The window moves by its own width: 20 wide at 50 goes to 30, less if the end
    // is nearer.
    if (m_ePressState == MouseBeforeSelector && s == MouseBeforeSelector) {
        if (lowerSelectorPosition() > m_fMinValue)
            setSelectorPosition(m_fSelectorPosition - m_fSelectorRange);
    } else if (m_ePressState == MouseAfterSelector && s == MouseAfterSelector) {
        if (m_fMaxValue > upperSelectorPosition())
            setSelectorPosition(m_fSelectorPosition + m_fSelectorRange);
    }
    // The press is closed before the signal goes out, so a slot may already call setOrientation(),
    // which refuses while pressed.
    m_ePressState = MouseNone;
    m_bPressed = false;
    m_nLastX = m_nLastY = -1;
    if (m_fSelectorPosition != m_fPositionAtPress)
        emit selectorPositionChange(m_fSelectorPosition);
}

void PositionSelector::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this event in place of the second press, so m_bPressed stays false and the release
    // that follows does nothing.
    if (event->button() != Qt::LeftButton || mouseState(event->pos()) != MouseOnSelector)
        return;
    setSelectorRange(m_fMaxValue - m_fMinValue);
    update();
    emit selectorRangeChange(m_fSelectorRange);
}

void PositionSelector::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect r = contentsRect();
    if (!isEnabled()) {
        painter.fillRect(r, palette().color(QPalette::Disabled, QPalette::Base));
        return;
    }
    painter.fillRect(r, palette().color(QPalette::Active, QPalette::Base));
    painter.translate(r.topLeft());
    const int w = r.width();
    const int h = r.height();
    const int a = selectorPos(lowerSelectorPosition());
    const int b = selectorPos(upperSelectorPosition());
    const int c = selectorPos(m_fSelectorPosition);
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    if (m_eOrientation == Qt::Horizontal)
        painter.fillRect(QRect(QPoint(a, 0), QPoint(b, h - 1)), highlight);
    else
        painter.fillRect(QRect(QPoint(0, h - b), QPoint(w - 1, h - a)), highlight);

    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    if (m_eOrientation == Qt::Horizontal) {
        drawScale(painter, w, h);
    } else {
        // Moves the origin to the bottom left and turns the x axis upwards, so drawScale() serves
        // both orientations with length and thickness swapped.
        painter.save();
        painter.translate(0, h - 1);
        painter.rotate(-90);
        drawScale(painter, h, w);
        painter.restore();
    }

    painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    if (m_eOrientation == Qt::Horizontal)
        painter.drawLine(c, 0, c, h);
    else
        painter.drawLine(0, h - c, w, h - c);
}

// Draws the scale along the x axis of the painter: length pixels along the
// bar, across pixels across it.
void PositionSelector::drawScale(QPainter &painter, int length, int across)
{
    const double range = m_fMaxValue - m_fMinValue;
    if (!(range > 0))
        return;
    const double g = calculateGrid(range);
    // Half a grid step of one pixel or less would run the ticks together, so no scale is drawn.
    if (selectorPos(m_fMinValue + g / 2) <= 1)
        return;
    double first = roundUpToStep(m_fMinValue, g);
    // A grid line on the bar's very first pixel is skipped.
    if (selectorPos(first) == 0)
        first += g;
    const QFontMetrics fm = fontMetrics();
    const int t = fm.height() / 4;
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    const int decimals = qMax(m_nPrecision - 1, 0);
    const QLocale locale;
    // A short bar has no room for every number: one that would run into the
    // number before it is left out, its ticks stay.
    int lastEnd = std::numeric_limits<int>::min() / 2;
    auto ticks = [&](int x) {
        painter.drawLine(x, 0, x, t);
        painter.drawLine(x, across - 1 - t, x, across - 1);
    };
    // Each half grid step spans at least two pixels, so the walk is bounded
    // by the bar's length; the index keeps it exact far from zero.
    for (int i = 0; i <= length; ++i) {
        const double v = first + i * g;
        const int xh = selectorPos(v - g / 2);
        if (xh < length - 1)
            ticks(xh);
        const int x = selectorPos(v);
        // selectorPos() clamps to length - 1, so a grid line at or past the maximum lands there
        // and ends the walk.
        if (x >= length - 1)
            break;
        ticks(x);
        const QString text = locale.toString(v, 'f', decimals);
        const int tw = fm.horizontalAdvance(text);
        // A text 20 wide at x 100 covers 90 to 110; the next must start at least one space after
        // 110.
        if (x - tw / 2 < lastEnd + gap)
            continue;
        lastEnd = x - tw / 2 + tw;
        painter.drawText(QRect(x - length, 0, 2 * length, across), Qt::AlignCenter, text);
    }
}
