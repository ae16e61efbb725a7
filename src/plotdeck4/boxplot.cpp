/*
 * Stores the numbers of the box series and ties them to the frame widget that shows them. The
 * setData overloads all end in the QList one, which checks the lengths before it stores anything,
 * so the drawing code can index the lists together. Adding and removing series is left to the
 * HistPlotSeries base. Mouse and wheel input is not acted on but passed on as signals. For a
 * printout, beginPrint and endPrint bracket the drawing and belong in pairs.
 */
#include "boxplot.h"

#include "histplot_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace HistPlotShared;

// ---------------------------------------------------------------- series

BoxItem::BoxItem()
    : m_nID(-1)
    , m_sName(QStringLiteral("Box"))
    , m_pen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_brush(Qt::NoBrush)
    , m_eOutliersStyle(OutliersFilledCircle)
    , m_nOutliersSize(3)
    , m_bVisible(true)
{
}

bool BoxItem::setData(const QList<double> &data, const QList<double> &q1, const QList<double> &q3,
                      const QList<QList<double>> &outliers)
{
    const int n = data.size();
    // The check comes before the first assignment, so a refused call leaves the old data whole.
    // Three medians with three q1 but two q3 values return false, as do three medians with two
    // outlier lists.
    if (q1.size() != n || q3.size() != n || (!outliers.isEmpty() && outliers.size() != n))
        return false;
    m_listData = data;
    m_listDataQ1 = q1;
    m_listDataQ3 = q3;
    m_listDataOutliers = outliers;
    return true;
}

bool BoxItem::setData(const QVector<double> &data, const QVector<double> &q1,
                      const QVector<double> &q3, const QVector<QVector<double>> &outliers)
{
    QList<QList<double>> lists;
    lists.reserve(outliers.size());
    for (const QVector<double> &o : outliers)
        lists.append(o.toList());
    return setData(data.toList(), q1.toList(), q3.toList(), lists);
}

static QList<double> toList(const std::vector<double> &v)
{
    return QList<double>(v.begin(), v.end());
}

bool BoxItem::setData(const std::vector<double> &data, const std::vector<double> &q1,
                      const std::vector<double> &q3,
                      const std::vector<std::vector<double>> &outliers)
{
    QList<QList<double>> lists;
    for (const std::vector<double> &o : outliers)
        lists.append(toList(o));
    return setData(toList(data), toList(q1), toList(q3), lists);
}

// All four lists go together, which keeps the equal lengths that setData established.
void BoxItem::clearData()
{
    m_listData.clear();
    m_listDataQ1.clear();
    m_listDataQ3.clear();
    m_listDataOutliers.clear();
}

QVector<double> BoxItem::data_vector() const
{
    return m_listData.toVector();
}

QVector<double> BoxItem::dataQ1_vector() const
{
    return m_listDataQ1.toVector();
}

QVector<double> BoxItem::dataQ3_vector() const
{
    return m_listDataQ3.toVector();
}

std::vector<double> BoxItem::data_std_vector() const
{
    return std::vector<double>(m_listData.begin(), m_listData.end());
}

std::vector<double> BoxItem::dataQ1_std_vector() const
{
    return std::vector<double>(m_listDataQ1.begin(), m_listDataQ1.end());
}

std::vector<double> BoxItem::dataQ3_std_vector() const
{
    return std::vector<double>(m_listDataQ3.begin(), m_listDataQ3.end());
}

bool BoxItem::vertRange(double &min, double &max, bool withOutliers) const
{
    ValueSpan span;
    for (int i = 0; i < m_listData.size(); ++i) {
        const double iqr = m_listDataQ3.at(i) - m_listDataQ1.at(i);
        span.add(m_listDataQ1.at(i) - 1.5 * iqr, m_listDataQ3.at(i) + 1.5 * iqr);
    }
    if (withOutliers && !m_listData.isEmpty()) {
        for (const QList<double> &values : m_listDataOutliers)
            for (double v : values)
                span.add(v, v);
    }
    return span.result(min, max);
}

BoxPlotLegendItem::BoxPlotLegendItem(const QString &text, const BoxItem &item)
    : ChartLegendItem(text, item.brush(), item.pen())
{
}

// ---------------------------------------------------------------- chart

template class HistPlotSeries<BoxItem, BoxPlotLegendItem>;

BoxPlot::BoxPlot(QWidget *parent)
    : QFrame(parent)
    , HistPlotSeries(this, "BoxPlot")
    , m_bDrawWithOutliers(false)
{
}

BoxPlot::~BoxPlot() = default;

int BoxPlot::addBox(QString name)
{
    return appendSeries(name, "Box %1");
}

bool BoxPlot::setBoxCount(int count)
{
    resetSeries(count, "Box %1");
    return true;
}

bool BoxPlot::removeBox(int id)
{
    return removeSeries(id, "BoxPlot::removeBox(int) - invalid hist ID (%1)");
}

// Passes on the same flag that makes drawBox paint markers, so outliers count for the range just
// when they are drawn.
bool BoxPlot::seriesRange(double &min, double &max) const
{
    return visibleRange(m_bDrawWithOutliers, min, max);
}

// Scales only the legend's pens; drawSeries scales those of the series. The unscaled entries are
// saved first, so a second call without endPrint between would save pens that are already scaled.
void BoxPlot::beginPrint(double f)
{
    m_listSavedLegendItems = m_listLegendItems;
    for (BoxPlotLegendItem &item : m_listLegendItems)
        item.setPen(scaledPen(item.pen(), f));
}

void BoxPlot::endPrint()
{
    // Puts the saved list back whole, so a change made to the legend since beginPrint is dropped.
    m_listLegendItems = m_listSavedLegendItems;
    m_listSavedLegendItems.clear();
}

// ---------------------------------------------------------------- events

void BoxPlot::paintEvent(QPaintEvent *event)
{
    // The frame paints first and is done before the local painter opens, because a widget can have
    // only one active painter at a time.
    QFrame::paintEvent(event);
    QPainter painter(this);
    paintChart(painter);
}

void BoxPlot::mousePressEvent(QMouseEvent *event)
{
    // An accepted event is not passed on to the parent widget, so the signal is how the press
    // reaches other code.
    event->accept();
    emit mousePress(event->pos().x(), event->pos().y());
}

void BoxPlot::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseRelease(event->pos().x(), event->pos().y());
}

void BoxPlot::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMove(event->pos().x(), event->pos().y());
}

void BoxPlot::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // The wheel position is fractional, and the int conversion cuts it toward zero: 12.7 becomes
    // 12.
    const QPointF pos = event->position();
    emit mouseWheel(int(pos.x()), int(pos.y()), wheelDelta(event));
}
