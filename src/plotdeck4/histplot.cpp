/*
 * Holds the data of bar chart series and connects the chart widget to the shared series list and
 * to Qt's events. The setters of Hist funnel into the QList versions, which keep the parallel
 * lists equally long; the chart reads them back through vertRange for its scale and through the
 * getters for drawing. HistPlot passes list handling to HistPlotSeries, whose template bodies are
 * instantiated here for Hist, and turns mouse input into signals with widget coordinates.
 */
#include "histplot.h"

#include "histplot_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace HistPlotShared;

// ---------------------------------------------------------------- series

Hist::Hist()
    : m_nID(-1)
    , m_sName(QStringLiteral("Hist"))
    , m_pen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_penSD(QBrush(Qt::black), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_brush(Qt::blue)
    , m_bVisible(true)
{
}

bool Hist::setData(const QList<double> &data, const QList<double> &sd)
{
    // Lists of different length are refused before anything is stored, so the old data survives a
    // failed call. Later code indexes the deviations by value position and relies on the equal
    // lengths.
    if (data.size() != sd.size())
        return false;
    m_listData = data;
    m_listDataSD = sd;
    m_listBoxDataLow.clear();
    return true;
}

bool Hist::setData(const QList<double> &data)
{
    m_listData = data;
    m_listDataSD.clear();
    m_listBoxDataLow.clear();
    return true;
}

bool Hist::setBoxData(const QList<double> &low, const QList<double> &high)
{
    if (low.size() != high.size())
        return false;
    // The high ends share the list of plain values, so a floating bar is told apart only by its
    // non-empty low list.
    m_listData = high;
    m_listBoxDataLow = low;
    m_listDataSD.clear();
    return true;
}

bool Hist::setData(const QVector<double> &data, const QVector<double> &sd)
{
    return setData(data.toList(), sd.toList());
}

bool Hist::setData(const QVector<double> &data)
{
    return setData(data.toList());
}

bool Hist::setBoxData(const QVector<double> &low, const QVector<double> &high)
{
    return setBoxData(low.toList(), high.toList());
}

bool Hist::setData(const std::vector<double> &data, const std::vector<double> &sd)
{
    return setData(QList<double>(data.begin(), data.end()), QList<double>(sd.begin(), sd.end()));
}

bool Hist::setData(const std::vector<double> &data)
{
    return setData(QList<double>(data.begin(), data.end()));
}

bool Hist::setBoxData(const std::vector<double> &low, std::vector<double> &high)
{
    return setBoxData(QList<double>(low.begin(), low.end()),
                      QList<double>(high.begin(), high.end()));
}

void Hist::clearData()
{
    // Only the numbers go; ID, name, pens, brush and visibility stay.
    m_listData.clear();
    m_listBoxDataLow.clear();
    m_listDataSD.clear();
}

QVector<double> Hist::data_vector() const
{
    return m_listData.toVector();
}

QVector<double> Hist::dataSD_vector() const
{
    return m_listDataSD.toVector();
}

std::vector<double> Hist::data_std_vector() const
{
    return std::vector<double>(m_listData.begin(), m_listData.end());
}

std::vector<double> Hist::dataSD_std_vector() const
{
    return std::vector<double>(m_listDataSD.begin(), m_listDataSD.end());
}

bool Hist::vertRange(double &min, double &max, bool withSD) const
{
    const bool sd = withSD && !m_listDataSD.isEmpty();
    ValueSpan span;
    for (int i = 0; i < m_listData.size(); ++i) {
        const double v = m_listData.at(i);
        // A missing deviation leaves its value standing alone.
        const double top = sd ? v + m_listDataSD.at(i) : v;
        // NaN is the one value unequal to itself, so top == top fails only for a missing
        // deviation. Value 5 with deviation 2 adds the span 5 to 7, while 5 with NaN adds 5 to 5.
        // If the value itself is NaN, the span drops it.
        span.add(v, top == top ? top : v);
    }
    return span.result(min, max);
}

HistPlotLegendItem::HistPlotLegendItem(const QString &text, const Hist &hist)
    : ChartLegendItem(text, hist.brush(), hist.pen())
{
}

// ---------------------------------------------------------------- chart

template class HistPlotSeries<Hist, HistPlotLegendItem>;

HistPlot::HistPlot(QWidget *parent)
    : QFrame(parent)
    , HistPlotSeries(this, "HistPlot")
    , m_bDrawWithSD(false)
{
}

HistPlot::~HistPlot() = default;

int HistPlot::addHist(QString name)
{
    // An empty name is replaced by one built from the new ID, such as "Hist 1500" for the first
    // series.
    return appendSeries(name, "Hist %1");
}

bool HistPlot::setHistCount(int count)
{
    // Numbering restarts too, so a count of 3 yields the IDs 1500 to 1502. An ID kept from before
    // the call may now name a different, empty series. A count of 0 or less leaves the list empty.
    resetSeries(count, "Hist %1");
    return true;
}

bool HistPlot::removeHist(int id)
{
    return removeSeries(id, "HistPlot::removeHist(int) - invalid hist ID (%1)");
}

bool HistPlot::seriesRange(double &min, double &max) const
{
    // Deviations widen the scale only while whiskers are switched on.
    return visibleRange(m_bDrawWithSD, min, max);
}

// ---------------------------------------------------------------- events

void HistPlot::paintEvent(QPaintEvent *event)
{
    // The frame is painted first so that the chart lies on top of it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    paintChart(painter);
}

void HistPlot::mousePressEvent(QMouseEvent *event)
{
    // Accepting the event keeps Qt from passing it on to the parent widget.
    event->accept();
    emit mousePress(event->pos().x(), event->pos().y());
}

void HistPlot::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseRelease(event->pos().x(), event->pos().y());
}

void HistPlot::mouseMoveEvent(QMouseEvent *event)
{
    // Without mouse tracking Qt delivers moves only while a button is held, and the signal follows
    // suit.
    event->accept();
    emit mouseMove(event->pos().x(), event->pos().y());
}

void HistPlot::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // The wheel position is fractional and the casts cut it to whole pixels, so 10.7 is reported
    // as 10.
    const QPointF pos = event->position();
    emit mouseWheel(int(pos.x()), int(pos.y()), wheelDelta(event));
}
