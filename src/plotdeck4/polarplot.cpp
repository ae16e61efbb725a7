// PolarPlot: construction, its curve and label lists, scale settings, look,
// tool tips and mouse signals.

#include "polarplot.h"

#include "curveshared_p.h"
#include "plotmath.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

using namespace CurveShared;

// Curve ids count up from here, label ids from the start below. An id is unique within its own
// list only: the 1501st curve gets 3000, which is also the first label's id.
static const int firstPolarID = 1500;
static const int firstLabelID = 3000;

PolarPlot::PolarPlot(QWidget *parent)
    : QFrame(parent)
    , m_bFastDrawing(false)
    , m_bHasWidth2HeightRatio(false)
    , m_fWidth2HeightRatio(1.0)
    , m_nNextPolarID(firstPolarID)
    , m_nNextLabelID(firstLabelID)
    , m_fontTitle(boldApplicationFont())
    , m_fontAxisTitle(boldApplicationFont())
    , m_fontAxis(QApplication::font())
    , m_bHorzScaleInverted(false)
    , m_fHorzFactor(1.0)
    , m_bVertScaleInverted(false)
    , m_fVertFactor(1.0)
    , m_fRange(10.0)
    , m_fMin(0.0)
    , m_fMax(10.0)
    , m_fGrid(1.0)
    , m_nTickLenX(0)
    , m_nTickLenY(0)
    , m_nGapX(0)
    , m_nGapY(0)
    , m_crText(Qt::black)
    , m_penBorder(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_penGrid(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin)
    , m_bShowTitle(true)
    , m_bShowGrid(true)
    , m_bShowHorzTitle(true)
    , m_bShowHorzScale(true)
    , m_bShowVertTitle(true)
    , m_bShowVertScale(true)
    , m_bShowGridScale(true)
    , m_nPrec(0)
    , m_eScaleType(ScaleFixed)
    , m_bShowToolTips(false)
{
    // Has Qt fill the widget from its palette before each paint event, which a plain QWidget
    // leaves off.
    setAutoFillBackground(true);
    setBkgColor(Qt::white);
}

PolarPlot::~PolarPlot() = default;

// ---------------------------------------------------------------- curves

int PolarPlot::addPolar(QString name)
{
    PolarPlotCurve c;
    c.setID(m_nNextPolarID++);
    // The id must be set before this line, because the default name contains it: the first unnamed
    // curve of a new plot is "PolarPlotCurve 1500".
    c.setName(name.isEmpty() ? QStringLiteral("PolarPlotCurve %1").arg(c.id()) : name);
    m_listPolars.append(c);
    return c.id();
}

// Starts over rather than growing or trimming the list: a count of 3 leaves the new curves 1500,
// 1501 and 1502, all with default names. Ids kept from before now mean new curves or none. Zero or
// a negative count leaves the list empty.
bool PolarPlot::setPolarCount(int count)
{
    m_listPolars.clear();
    m_nNextPolarID = firstPolarID;
    for (int i = 0; i < count; ++i)
        addPolar(QString());
    return true;
}

bool PolarPlot::removePolar(int id)
{
    return removeID(m_listPolars, id, "PolarPlot::removePolar(int) - invalid curve id (%d)");
}

// The iterator points into the curve list itself, so changes through it reach the plot. Adding,
// removing or clearing curves can invalidate it; keep the id instead.
QList<PolarPlotCurve>::iterator PolarPlot::polar(int id)
{
    return iteratorOfID(m_listPolars, id);
}

QList<PolarPlotCurve>::iterator PolarPlot::polarAt(unsigned int index)
{
    return iteratorAt(m_listPolars, index, "PolarPlot::curveAt(int) - invalid curve index (%u)");
}

// Front means the end of the list: addPolar() appends, so a new curve starts out in front.
QList<PolarPlotCurve>::iterator PolarPlot::polarAtFront()
{
    return lastIterator(m_listPolars);
}

// Compare a search result with this before using it, as event() does with the one from
// polarFromPoint().
QList<PolarPlotCurve>::iterator PolarPlot::polarListEnd()
{
    return m_listPolars.end();
}

int PolarPlot::indexFromID(int id)
{
    return indexOfID(m_listPolars, id);
}

void PolarPlot::polarToFront(int id)
{
    moveToFront(m_listPolars, id, "PolarPlot::curveToFront(int) - invalid curve id (%d)");
}

// x and y are scale values, not pixels: event() converts the cursor position before it calls this.
QList<PolarPlotCurve>::iterator PolarPlot::polarFromPoint(double x, double y, double tolerance,
                                                          const QString &nameFilter,
                                                          bool onlyWithToolTips)
{
    return nearestCurve(m_listPolars, scaleMapping(), x, y, tolerance, nameFilter,
                        onlyWithToolTips);
}

// Empties both lists but lets the id counters run on, unlike setPolarCount(): after curves 1500 to
// 1502 the next one is 1503, so an old id cannot come to mean a new curve.
void PolarPlot::clear()
{
    m_listPolars.clear();
    m_listLabels.clear();
}

// ---------------------------------------------------------------- labels

int PolarPlot::addLabel()
{
    PolarPlotLabel l;
    l.setID(m_nNextLabelID++);
    m_listLabels.append(l);
    return l.id();
}

bool PolarPlot::removeLabel(int id)
{
    return removeID(m_listLabels, id, "PolarPlot::removeLabel(int) - invalid label id (%d)");
}

QList<PolarPlotLabel>::iterator PolarPlot::label(int id)
{
    return iteratorOfID(m_listLabels, id);
}

QList<PolarPlotLabel>::iterator PolarPlot::labelAt(unsigned int index)
{
    return iteratorAt(m_listLabels, index, "PolarPlot::labelAt(int) - invalid label index (%u)");
}

QList<PolarPlotLabel>::iterator PolarPlot::labelAtFront()
{
    return lastIterator(m_listLabels);
}

QList<PolarPlotLabel>::iterator PolarPlot::labelListEnd()
{
    return m_listLabels.end();
}

int PolarPlot::labelIndexFromID(int id)
{
    return indexOfID(m_listLabels, id);
}

void PolarPlot::labelToFront(int id)
{
    moveToFront(m_listLabels, id, "PolarPlot::labelToFront(int) - invalid label id (%d)");
}

QRect PolarPlot::labelBoundingRectangle(int id)
{
    const int i = labelIndexFromID(id);
    // QList::at() needs a valid index, so an unknown id ends here with a null rectangle.
    if (i < 0) {
        qWarning("PolarPlot::labelBoundingRectangle(int) - invalid label id (%d)", id);
        return QRect();
    }
    return labelRect(m_listLabels.at(i), m_rcData, drawMapping(), this);
}

// ---------------------------------------------------------------- scale

void PolarPlot::setMin(double v)
{
    // A NaN or infinite end would spoil m_fRange too, so it is dropped and the former end stays.
    if (!std::isfinite(v))
        return;
    m_fMin = v;
    // The range is derived and has to follow every change of an end. It is signed: a minimum of 12
    // under a maximum of 10 gives -2.
    m_fRange = m_fMax - v;
}

void PolarPlot::setMax(double v)
{
    if (!std::isfinite(v))
        return;
    m_fMax = v;
    m_fRange = v - m_fMin;
}

void PolarPlot::setMinMax(double min, double max)
{
    // One bad end rejects both, so a new end is not paired with an old one.
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    m_fMin = min;
    m_fMax = max;
    // Setting both ends at once skips the passing state of the single setters: going from 0..10 to
    // 20..30, setMin(20) alone would first give a range of -10.
    m_fRange = max - min;
}

// Zero and negative steps become 0 as well, so m_fGrid holds either a step that a grid can be
// walked by or 0.
void PolarPlot::setGrid(double step)
{
    // Also turns not-a-number and infinity into 0.
    m_fGrid = isGridStep(step) ? step : 0.0;
}

void PolarPlot::setPrecision(int precision)
{
    // Kept within 0 to 20: -3 becomes 0 and 50 becomes 20.
    m_nPrec = boundedPrecision(precision);
}

// ---------------------------------------------------------------- look

QColor PolarPlot::bkgColor() const
{
    return windowColor(this);
}

void PolarPlot::setBkgColor(QColor color)
{
    setWindowColor(this, color);
}

void PolarPlot::setWidth2HeightRatio(double ratio)
{
    // A refused ratio changes nothing, not even whether a ratio is in force; an accepted one also
    // switches it on.
    if (!isKeptRatio(ratio))
        return;
    m_fWidth2HeightRatio = ratio;
    m_bHasWidth2HeightRatio = true;
    update();
}

void PolarPlot::setHasWidth2HeightRatio(bool on)
{
    if (on == m_bHasWidth2HeightRatio)
        return;
    m_bHasWidth2HeightRatio = on;
    update();
}

void PolarPlot::clearWidth2HeightRatio()
{
    if (!m_bHasWidth2HeightRatio)
        return;
    // Only the flag goes. The ratio stays stored, so after 1.5 was set and cleared,
    // setHasWidth2HeightRatio(true) brings 1.5 back.
    m_bHasWidth2HeightRatio = false;
    update();
}

// ---------------------------------------------------------------- geometry

double PolarPlot::dot(double ax, double ay, double bx, double by)
{
    // The qualifier is needed: a plain dot() would find this member first and call itself without
    // end.
    return CurveShared::dot(ax, ay, bx, by);
}

double PolarPlot::norm(double x, double y)
{
    // The fast_ variants leave out the square root: for (3, 4) fast_norm() gives 25 and this gives
    // 5. Compare their results with squared limits.
    return std::sqrt(fast_norm(x, y));
}

double PolarPlot::fast_norm(double x, double y)
{
    return CurveShared::dot(x, y, x, y);
}

double PolarPlot::distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt(fast_distance(x1, y1, x2, y2));
}

double PolarPlot::fast_distance(double x1, double y1, double x2, double y2)
{
    return squaredDistance(x1, y1, x2, y2);
}

double PolarPlot::point2segment(double px, double py, double ax, double ay, double bx, double by)
{
    return std::sqrt(fast_point2segment(px, py, ax, ay, bx, by));
}

double PolarPlot::fast_point2segment(double px, double py, double ax, double ay, double bx,
                                     double by)
{
    return squaredSegmentDistance(px, py, ax, ay, bx, by);
}

// ---------------------------------------------------------------- tool tips and mouse

void PolarPlot::setShowToolTips(bool show, const QString &nameFilter)
{
    m_bShowToolTips = show;
    m_sToolTipsNameFilter = nameFilter;
    // Rebuilt whenever the text changes, so that pattern and text agree; event() passes the text.
    m_rxToolTipsNameFilter = QRegExp(nameFilter, Qt::CaseSensitive, QRegExp::RegExp);
}

bool PolarPlot::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_bShowToolTips) {
        auto *help = static_cast<QHelpEvent *>(event);
        auto it = polarFromPoint(horzScaleValue(help->pos().x()), vertScaleValue(help->pos().y()),
                                 -1.0, m_sToolTipsNameFilter, true);
        // The end test has to come first, since the end iterator must not be dereferenced for its
        // tool tip.
        if (it != m_listPolars.end() && showCurveToolTip(this, help, it->toolTip()))
            return true;
    }
    // Other events need the base class to reach their handlers, and a tool tip request that no
    // curve answered can still show the widget's own tip.
    return QFrame::event(event);
}

void PolarPlot::mousePressEvent(QMouseEvent *event)
{
    // An accepted press is not passed on to the parent widget; listeners get it through the
    // signal, in widget pixels.
    event->accept();
    emit mousePress(event->pos().x(), event->pos().y(), event->button(), event->modifiers());
}

void PolarPlot::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseRelease(event->pos().x(), event->pos().y(), event->button(), event->modifiers());
}

void PolarPlot::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click as this event, so listeners see mousePress,
    // mouseRelease, mouseDoubleClick, mouseRelease, with no second mousePress.
    event->accept();
    emit mouseDoubleClick(event->pos().x(), event->pos().y(), event->button(), event->modifiers());
}

void PolarPlot::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Without mouse tracking Qt delivers moves only while a button is held.
    emit mouseMove(event->pos().x(), event->pos().y());
}

void PolarPlot::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // position() is fractional, while the signal carries whole pixels: the casts below cut 10.8 to
    // 10.
    const QPointF pos = event->position();
    emit mouseWheel(int(pos.x()), int(pos.y()), wheelDelta(event));
}
