/*
 * Implements a chart widget that keeps lists of curves and labels, the limits of two axes and the
 * factors that turn scale units into pixels. Limits are set by hand or gathered from the drawn
 * curves, then calculateSize is called with the widget's contents rectangle. The conversion
 * methods build a small mapping object from the current fields on each call, so they follow
 * whatever limits, factors and data rectangle are stored at that moment. Changing a limit leaves
 * the factors alone, so call updateFactors or adjustScale before converting. Mouse events leave as
 * signals in widget pixels.
 */
#include "curveplot.h"

#include "curveshared_p.h"
#include "plotmath.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

// Curves and labels count from different starts, but each kind is looked up in its own list, so an
// id means something only together with its kind.
static const int firstCurveID = 1500;
static const int firstLabelID = 3000;

using namespace CurveShared;

// The starting values agree with each other: limits 0 and 10, range 10, grid step 1. Keep range
// equal to maximum minus minimum when changing them. Pens of width 0 are cosmetic in Qt and stay
// one pixel wide under any scaling.
CurvePlot::CurvePlot(QWidget *parent)
    : QFrame(parent)
    , m_bFastDrawing(false)
    , m_bHasWidth2HeightRatio(false)
    , m_fWidth2HeightRatio(1.0)
    , m_nNextCurveID(firstCurveID)
    , m_nNextLabelID(firstLabelID)
    , m_fontTitle(boldApplicationFont())
    , m_fontAxisTitle(boldApplicationFont())
    , m_fontAxis(QApplication::font())
    , m_fontLegend(QApplication::font())
    , m_bHorzScaleInverted(false)
    , m_fHorzRange(10.0)
    , m_fHorzMin(0.0)
    , m_fHorzMax(10.0)
    , m_fHorzGrid(1.0)
    , m_fHorzFactor(1.0)
    , m_bVertScaleInverted(false)
    , m_fVertRange(10.0)
    , m_fVertMin(0.0)
    , m_fVertMax(10.0)
    , m_fVertGrid(1.0)
    , m_fVertFactor(1.0)
    , m_fGridYStartAt(0.0)
    , m_fGridXStartAt(0.0)
    , m_nTickX(0)
    , m_nTickY(0)
    , m_nSpaceX(0)
    , m_nSpaceY(0)
    , m_crText(Qt::black)
    , m_penBorder(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_penGrid(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin)
    , m_bShowTitle(true)
    , m_bShowHorzTitle(true)
    , m_bShowHorzScale(true)
    , m_bShowHorzGrid(true)
    , m_bShowVertTitle(true)
    , m_bShowVertScale(true)
    , m_bShowVertGrid(true)
    , m_nHorzPrecision(0)
    , m_nVertPrecision(0)
    , m_eScaleType(ScaleFixed)
    , m_bShowToolTips(false)
    , m_bShowLegend(false)
    , m_eLegendAlignment(Qt::AlignRight)
    , m_nLegendItemWidth(0)
    , m_nLegendItemHeight(0)
    , m_nLegendColumns(1)
{
    // Makes Qt fill the widget with its palette background before each paint event.
    setAutoFillBackground(true);
    setBkgColor(Qt::white);
}

CurvePlot::~CurvePlot() = default;

// ---------------------------------------------------------------- ranges and grids

void CurvePlot::setHorzMin(double v)
{
    // A NaN or infinity would spread into the range and from there into the mapping, so the old
    // limit stays.
    if (!std::isfinite(v))
        return;
    m_fHorzMin = v;
    // The range follows each change of a limit and turns negative while the minimum lies above the
    // maximum. The grid start is only pushed up, never down: from 0..10 with start 0, a minimum of
    // 2 gives range 8 and start 2, while a minimum of -5 leaves the start at 0.
    m_fHorzRange = m_fHorzMax - v;
    if (m_fGridXStartAt < v)
        m_fGridXStartAt = v;
}

void CurvePlot::setHorzMax(double v)
{
    if (!std::isfinite(v))
        return;
    m_fHorzMax = v;
    m_fHorzRange = v - m_fHorzMin;
    // Mirror of the rule in setHorzMin: a start beyond the new maximum is pulled back to it.
    if (m_fGridXStartAt > v)
        m_fGridXStartAt = v;
}

void CurvePlot::setHorzMinMax(double min, double max)
{
    // The limits are applied one after the other, so the range can be negative in between: going
    // from 0..10 to 20..30 passes through -10. A value that is not finite is skipped while the
    // other still takes effect. Call setHorzGridStart afterwards if the grid must begin at a given
    // place.
    setHorzMin(min);
    setHorzMax(max);
}

void CurvePlot::setVertMin(double v)
{
    if (!std::isfinite(v))
        return;
    // Same rules as setHorzMin, with the grid start of the vertical axis.
    m_fVertMin = v;
    m_fVertRange = m_fVertMax - v;
    if (m_fGridYStartAt < v)
        m_fGridYStartAt = v;
}

void CurvePlot::setVertMax(double v)
{
    if (!std::isfinite(v))
        return;
    m_fVertMax = v;
    m_fVertRange = v - m_fVertMin;
    if (m_fGridYStartAt > v)
        m_fGridYStartAt = v;
}

void CurvePlot::setVertMinMax(double min, double max)
{
    setVertMin(min);
    setVertMax(max);
}

void CurvePlot::setHorzGridStart(double v)
{
    // Not held to the limits here; a later setHorzMin or setHorzMax can still move it.
    if (std::isfinite(v))
        m_fGridXStartAt = v;
}

void CurvePlot::setVertGridStart(double v)
{
    if (std::isfinite(v))
        m_fGridYStartAt = v;
}

void CurvePlot::setHorzGrid(double g)
{
    // An unfit step is stored as 0, the value that adjustScale treats as having no step to round
    // to.
    m_fHorzGrid = isGridStep(g) ? g : 0.0;
}

void CurvePlot::setVertGrid(double g)
{
    m_fVertGrid = isGridStep(g) ? g : 0.0;
}

void CurvePlot::setPrecision(int horz, int vert)
{
    setHorzPrecision(horz);
    setVertPrecision(vert);
}

void CurvePlot::setHorzPrecision(int precision)
{
    // This is a lower bound for the axis numbers: scaleNumber uses more decimals if the grid step
    // needs them. adjustGrid overwrites it.
    m_nHorzPrecision = boundedPrecision(precision);
}

void CurvePlot::setVertPrecision(int precision)
{
    m_nVertPrecision = boundedPrecision(precision);
}

void CurvePlot::calculateRange(bool force)
{
    // Without force, any scale type but ScaleAutomatic keeps its limits, and only the ranges are
    // derived again.
    if (m_eScaleType != ScaleAutomatic && !force) {
        m_fHorzRange = m_fHorzMax - m_fHorzMin;
        m_fVertRange = m_fVertMax - m_fVertMin;
        return;
    }
    bool found = false;
    // qAsConst keeps the loop from detaching a shared list and copying its curves.
    for (const Curve &c : qAsConst(m_listCurves)) {
        if (!c.draw())
            continue;
        double hMin, hMax, vMin, vMax;
        // An empty curve reports 0..0 and so counts as the point (0, 0).
        c.horzRange(hMin, hMax);
        c.vertRange(vMin, vMax);
        // The first drawn curve replaces the old limits instead of widening them. Curves spanning
        // 2..5 and 3..9 thus give 2..9 and a range of 7, whatever was set before.
        if (!found) {
            m_fHorzMin = hMin;
            m_fHorzMax = hMax;
            m_fVertMin = vMin;
            m_fVertMax = vMax;
            found = true;
            continue;
        }
        m_fHorzMin = qMin(m_fHorzMin, hMin);
        m_fHorzMax = qMax(m_fHorzMax, hMax);
        m_fVertMin = qMin(m_fVertMin, vMin);
        m_fVertMax = qMax(m_fVertMax, vMax);
    }
    // With no drawn curve both axes fall back to 0..100, which keeps the ranges above zero.
    if (!found) {
        m_fHorzMin = m_fVertMin = 0.0;
        m_fHorzMax = m_fVertMax = 100.0;
    }
    // The limits were written directly and not through the setters, so the grid starts have not
    // been moved; adjustScale sets them itself.
    m_fHorzRange = m_fHorzMax - m_fHorzMin;
    m_fVertRange = m_fVertMax - m_fVertMin;
}

double CurvePlot::calculateGrid(double range)
{
    return niceGridStep(range, curvePlotGridRule);
}

void CurvePlot::adjustGrid()
{
    // Works from the limits and not from the stored ranges. Steps and precisions set by hand are
    // replaced.
    const double h = calculateGrid(m_fHorzMax - m_fHorzMin);
    const double v = calculateGrid(m_fVertMax - m_fVertMin);
    // Also catches not-a-number.
    m_fHorzGrid = h > 0.0 ? h : 0.0;
    m_fVertGrid = v > 0.0 ? v : 0.0;
    m_nHorzPrecision = gridPrecision(m_fHorzGrid);
    m_nVertPrecision = gridPrecision(m_fVertGrid);
}

QString CurvePlot::scaleNumber(double value, bool horizontal) const
{
    // A precision set by hand may be coarser than the grid step, which would
    // write neighbouring numbers alike.
    const int decimals = horizontal
        ? qMax(m_nHorzPrecision, stepDecimals(m_fHorzGrid))
        : qMax(m_nVertPrecision, stepDecimals(m_fVertGrid));
    // A value such as -0.001 would round to a negative zero at two decimals, hence the correction
    // before formatting. The text follows m_locale, so its decimal separator can vary.
    return m_locale.toString(withoutNegativeZero(value, decimals), 'f', decimals);
}

void CurvePlot::adjustScale()
{
    // Forced, so the limits come from the drawn curves even on a fixed scale, and limits set by
    // hand are lost.
    calculateRange(true);
    // Data of one value on an axis give no grid step to round to: open the
    // axis by one unit on each side first.
    if (!(m_fHorzMax - m_fHorzMin > 0.0)) {
        // Saved first because setHorzMin overwrites m_fHorzMin. A single value 5 opens to 4..6.
        const double v = m_fHorzMin;
        setHorzMin(v - 1.0);
        setHorzMax(v + 1.0);
    }
    if (!(m_fVertMax - m_fVertMin > 0.0)) {
        const double v = m_fVertMin;
        setVertMin(v - 1.0);
        setVertMax(v + 1.0);
    }
    // The margin tests below measure from the unrounded limits, which the setters are about to
    // replace.
    const double oldHMin = m_fHorzMin, oldHMax = m_fHorzMax;
    const double oldVMin = m_fVertMin, oldVMax = m_fVertMax;
    adjustGrid();

    const double gh = m_fHorzGrid;
    if (gh > 0.0) {
        // Rounds the limits outwards to the grid, then adds a whole step where the data end less
        // than a quarter step from the edge. With a step of 2, data 0.3..9.9 first become 0..10;
        // the gaps 0.3 and 0.1 are both under 0.5, so the result is -2..12. Data 1..9 stay at
        // 0..10.
        setHorzMin(roundDownToStep(oldHMin, gh));
        setHorzMax(roundUpToStep(oldHMax, gh));
        if (gh * 0.25 > oldHMin - m_fHorzMin)
            setHorzMin(m_fHorzMin - gh);
        if (gh * 0.25 > m_fHorzMax - oldHMax)
            setHorzMax(m_fHorzMax + gh);
    }
    const double gv = m_fVertGrid;
    if (gv > 0.0) {
        setVertMin(roundDownToStep(oldVMin, gv));
        setVertMax(roundUpToStep(oldVMax, gv));
        if (gv * 0.25 > oldVMin - m_fVertMin)
            setVertMin(m_fVertMin - gv);
        if (gv * 0.25 > m_fVertMax - oldVMax)
            setVertMax(m_fVertMax + gv);
    }
    // The setters only pull the starts inside the limits, so they are put on the minimum here,
    // after the last change to it.
    m_fGridXStartAt = m_fHorzMin;
    m_fGridYStartAt = m_fVertMin;
    calculateSize(this, contentsRect());
}

void CurvePlot::updateFactors()
{
    // The ranges must be current before calculateSize runs. Call this after changing limits or, on
    // an automatic scale, curves.
    calculateRange(false);
    calculateSize(this, contentsRect());
}

// ---------------------------------------------------------------- mapping

ScaleMapping CurvePlot::scaleMapping() const
{
    // The values are matched by position and several are plain doubles, so a swapped pair would
    // still compile. Keep the order of the struct's members.
    return {m_rcData,      m_fHorzMin,           m_fVertMin,          m_fHorzFactor,
            m_fVertFactor, m_bHorzScaleInverted, m_bVertScaleInverted};
}

DrawMapping CurvePlot::drawMapping() const
{
    // Carries ranges instead of factors and no rectangle, which is why labelBoundingRectangle
    // passes m_rcData separately.
    return {m_fHorzMin,   m_fHorzRange,         m_fVertMin,
            m_fVertRange, m_bHorzScaleInverted, m_bVertScaleInverted};
}

int CurvePlot::horzScalePoints(double v) const
{
    // Rounding to whole pixels means that converting back with horzScaleValue need not return
    // exactly v.
    return qRound(scaleMapping().toX(v));
}

int CurvePlot::vertScalePoints(double v) const
{
    return qRound(scaleMapping().toY(v));
}

double CurvePlot::horzScaleValue(int x) const
{
    return scaleMapping().valueAtX(x);
}

double CurvePlot::vertScaleValue(int y) const
{
    return scaleMapping().valueAtY(y);
}

int CurvePlot::horzScale2Points(double d) const
{
    // Converts a length, not a position: neither the minimum nor an inverted axis plays a part. At
    // 40 pixels per unit, 2.5 becomes 100.
    return qRound(d * m_fHorzFactor);
}

int CurvePlot::vertScale2Points(double d) const
{
    return qRound(d * m_fVertFactor);
}

double CurvePlot::horzPoints2Scale(int n) const
{
    // The factor is a double, so no integer division takes place; it must not be 0.
    return n / m_fHorzFactor;
}

double CurvePlot::vertPoints2Scale(int n) const
{
    return n / m_fVertFactor;
}

double CurvePlot::dot(double ax, double ay, double bx, double by)
{
    // The qualifier is needed: a plain dot(...) would find this member first and call itself
    // without end.
    return CurveShared::dot(ax, ay, bx, by);
}

double CurvePlot::norm(double x, double y)
{
    // The fast_ variants return squares and skip the root: for (3, 4) fast_norm gives 25 and norm
    // 5. Compare their results with squared limits only.
    return std::sqrt(fast_norm(x, y));
}

double CurvePlot::fast_norm(double x, double y)
{
    return CurveShared::dot(x, y, x, y);
}

double CurvePlot::distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt(fast_distance(x1, y1, x2, y2));
}

double CurvePlot::fast_distance(double x1, double y1, double x2, double y2)
{
    return squaredDistance(x1, y1, x2, y2);
}

double CurvePlot::point2segment(double px, double py, double ax, double ay, double bx, double by)
{
    return std::sqrt(fast_point2segment(px, py, ax, ay, bx, by));
}

double CurvePlot::fast_point2segment(double px, double py, double ax, double ay, double bx,
                                     double by)
{
    return squaredSegmentDistance(px, py, ax, ay, bx, by);
}

// ---------------------------------------------------------------- look

void CurvePlot::setBkgColor(QColor color)
{
    setWindowColor(this, color);
}

QColor CurvePlot::bkgColor() const
{
    return windowColor(this);
}

void CurvePlot::setLegendAlignment(Qt::AlignmentFlag alignment)
{
    // Just the four plain sides are accepted; a combination such as left and top is ignored.
    // updateGeometry tells the layout that the size hints may have changed.
    if (alignment == Qt::AlignLeft || alignment == Qt::AlignRight || alignment == Qt::AlignTop
        || alignment == Qt::AlignBottom) {
        m_eLegendAlignment = alignment;
        updateGeometry();
    }
}

void CurvePlot::setWidth2HeightRatio(double ratio)
{
    if (!isKeptRatio(ratio))
        return;
    // Storing a ratio also switches it on. A refused one changes neither the number nor the
    // switch.
    m_fWidth2HeightRatio = ratio;
    m_bHasWidth2HeightRatio = true;
    update();
}

void CurvePlot::setHasWidth2HeightRatio(bool has)
{
    if (has == m_bHasWidth2HeightRatio)
        return;
    // Switching on uses the ratio stored last, 1.0 if none was set; clearWidth2HeightRatio keeps
    // that number too.
    m_bHasWidth2HeightRatio = has;
    update();
}

void CurvePlot::clearWidth2HeightRatio()
{
    if (!m_bHasWidth2HeightRatio)
        return;
    m_bHasWidth2HeightRatio = false;
    update();
}

void CurvePlot::setHorzReplaceScale(std::vector<std::string> texts, std::vector<double> values)
{
    // Taken by value and moved in, so a caller that hands over its vectors with std::move pays for
    // no copy.
    m_vecHorzReplaceTexts = std::move(texts);
    m_vecHorzReplaceValues = std::move(values);
}

void CurvePlot::setVertReplaceScale(std::vector<std::string> texts, std::vector<double> values)
{
    m_vecVertReplaceTexts = std::move(texts);
    m_vecVertReplaceValues = std::move(values);
}

void CurvePlot::clearHorzReplaceScale()
{
    m_vecHorzReplaceTexts.clear();
    m_vecHorzReplaceValues.clear();
}

void CurvePlot::clearVertReplaceScale()
{
    m_vecVertReplaceTexts.clear();
    m_vecVertReplaceValues.clear();
}

// ---------------------------------------------------------------- curves

int CurvePlot::addCurve(QString name)
{
    Curve c;
    // The id comes first because the default name contains it: the first unnamed curve is called
    // "Curve 1500". Ids keep rising after a removal and are not given out again until
    // setCurveCount restarts them.
    c.setID(m_nNextCurveID++);
    c.setName(name.isEmpty() ? QStringLiteral("Curve %1").arg(c.id()) : name);
    m_listCurves.append(c);
    return c.id();
}

bool CurvePlot::setCurveCount(int n)
{
    // Drops the existing curves with their data and restarts the ids, so an id kept from before
    // may now name a new curve. A count of 3 yields ids 1500 to 1502; zero or less leaves the list
    // empty.
    m_listCurves.clear();
    m_nNextCurveID = firstCurveID;
    for (int i = 0; i < n; ++i)
        addCurve(QString());
    return true;
}

bool CurvePlot::removeCurve(int id)
{
    return removeID(m_listCurves, id, "CurvePlot::removeCurve(int) - invalid curve id (%d)");
}

QList<Curve>::iterator CurvePlot::curve(int id)
{
    return iteratorOfID(m_listCurves, id);
}

QList<Curve>::iterator CurvePlot::curveAt(unsigned int index)
{
    // A negative int argument arrives as a very large unsigned index.
    return iteratorAt(m_listCurves, index, "CurvePlot::curveAt(int) - invalid curve index (%u)");
}

QList<Curve>::iterator CurvePlot::curveAtFront()
{
    // The last entry of the list counts as the front, so a newly added curve is in front.
    return lastIterator(m_listCurves);
}

QList<Curve>::iterator CurvePlot::curveListEnd()
{
    return m_listCurves.end();
}

int CurvePlot::indexFromID(int id)
{
    return indexOfID(m_listCurves, id);
}

void CurvePlot::curveToFront(int id)
{
    // Ids stay the same, but list positions can change, so ask indexFromID again afterwards.
    moveToFront(m_listCurves, id, "CurvePlot::curveToFront(int) - invalid curve id (%d)");
}

QList<Curve>::iterator CurvePlot::curveFromPoint(double x, double y, double tolerance,
                                                 const QString &nameFilter, bool onlyWithToolTips)
{
    // The point is given in scale units; event() converts its pixel position before calling.
    return nearestCurve(m_listCurves, scaleMapping(), x, y, tolerance, nameFilter,
                        onlyWithToolTips);
}

void CurvePlot::clear()
{
    // Id counters, limits and grids stay as they are, so curves added next continue the numbering,
    // unlike after setCurveCount.
    m_listCurves.clear();
    m_listLabels.clear();
}

// ---------------------------------------------------------------- labels

int CurvePlot::addLabel()
{
    CurvePlotLabel l;
    l.setID(m_nNextLabelID++);
    // The list stores a copy, so fill in the text and position through label(id) and not through
    // l.
    m_listLabels.append(l);
    return l.id();
}

bool CurvePlot::removeLabel(int id)
{
    return removeID(m_listLabels, id, "CurvePlot::removeLabel(int) - invalid label id (%d)");
}

QList<CurvePlotLabel>::iterator CurvePlot::label(int id)
{
    return iteratorOfID(m_listLabels, id);
}

QList<CurvePlotLabel>::iterator CurvePlot::labelAt(unsigned int index)
{
    return iteratorAt(m_listLabels, index, "CurvePlot::labelAt(int) - invalid label index (%u)");
}

QList<CurvePlotLabel>::iterator CurvePlot::labelAtFront()
{
    return lastIterator(m_listLabels);
}

QList<CurvePlotLabel>::iterator CurvePlot::labelListEnd()
{
    return m_listLabels.end();
}

int CurvePlot::labelIndexFromID(int id)
{
    return indexOfID(m_listLabels, id);
}

void CurvePlot::labelToFront(int id)
{
    moveToFront(m_listLabels, id, "CurvePlot::labelToFront(int) - invalid label id (%d)");
}

QRect CurvePlot::labelBoundingRectangle(int id)
{
    const int i = labelIndexFromID(id);
    // An unknown id is reported and gives a null rectangle, so callers can test isNull().
    if (i < 0) {
        qWarning("CurvePlot::labelBoundingRectangle(int) - invalid label id (%d)", id);
        return QRect();
    }
    return labelRect(m_listLabels.at(i), m_rcData, drawMapping(), this);
}

// ---------------------------------------------------------------- tool tips and mouse

void CurvePlot::setShowToolTips(bool show, const QString &nameFilter)
{
    m_bShowToolTips = show;
    // The text and the compiled form of the filter are set together so that they stay in step.
    m_sToolTipsNameFilter = nameFilter;
    m_regToolTipsNameFilter = QRegExp(nameFilter, Qt::CaseSensitive, QRegExp::RegExp);
}

bool CurvePlot::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_bShowToolTips) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Help events carry widget pixels, while curveFromPoint expects scale units.
        auto it = curveFromPoint(horzScaleValue(help->pos().x()), vertScaleValue(help->pos().y()),
                                 -1.0, m_sToolTipsNameFilter, true);
        // The end test must come first, as the end iterator may not be dereferenced.
        if (it != m_listCurves.end() && showCurveToolTip(this, help, it->toolTip()))
            return true;
    }
    // Has to receive everything not handled above, since the base class passes events on to the
    // mouse and paint handlers. If no curve tip was shown, it can still show the widget's own.
    return QFrame::event(event);
}

void CurvePlot::mousePressEvent(QMouseEvent *event)
{
    // Accepting stops the event from travelling on to the parent widget. The signal carries
    // pixels, which receivers can convert with horzScaleValue and vertScaleValue.
    event->accept();
    emit mousePress(event->pos().x(), event->pos().y(), event->button(), event->modifiers());
}

void CurvePlot::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseRelease(event->pos().x(), event->pos().y(), event->button(), event->modifiers());
}

void CurvePlot::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDoubleClick(event->pos().x(), event->pos().y(), event->button(), event->modifiers());
}

void CurvePlot::mouseMoveEvent(QMouseEvent *event)
{
    // Qt sends moves without a pressed button only while mouse tracking is on.
    event->accept();
    emit mouseMove(event->pos().x(), event->pos().y());
}

void CurvePlot::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // position() has fractions, so it is rounded to whole pixels to match the other mouse signals.
    const QPoint pos = event->position().toPoint();
    emit mouseWheel(pos.x(), pos.y(), wheelDelta(event));
}
