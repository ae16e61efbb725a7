#include "multiplot.h"

#include <QPainter>
#include <cmath>

// The label store of MultiPlot, the searches, and the drawing of period bands
// and markers.

namespace {

bool isPeriod(VexaLabel::Type type)
{
    return type == VexaLabel::SignalPeriod || type == VexaLabel::TimePeriod;
}

bool belongsToSignal(VexaLabel::Type type)
{
    return type == VexaLabel::Point || type == VexaLabel::SignalLine
        || type == VexaLabel::SignalPeriod;
}

// Rounds half away from zero; values far outside any paint device are
// clamped so the conversion stays defined. NaN gives false.
bool toPixel(double v, int &out)
{
    if (std::isnan(v))
        return false;
    out = int(std::round(qBound(-1.0e7, v, 1.0e7)));
    return true;
}

} // namespace

uint MultiPlot::addLabel(const VexaLabel &label)
{
    const uint id = m_nNextLabelId++;
    m_labels.insert(id, label);
    return id;
}

bool MultiPlot::changeLabel(uint id, const VexaLabel &label)
{
    auto it = m_labels.find(id);
    if (it == m_labels.end())
        return false;
    it.value() = label;
    return true;
}

VexaLabel MultiPlot::label(uint id) const
{
    return m_labels.value(id);
}

QList<VexaLabel> MultiPlot::labelsList() const
{
    return m_labels.values();
}

bool MultiPlot::removeLabel(uint id)
{
    return m_labels.remove(id) > 0;
}

void MultiPlot::clearAllLabels()
{
    m_labels.clear();
    m_nNextLabelId = 1;
}

VexaLabel MultiPlot::findLabelByName(const QString &name) const
{
    for (const VexaLabel &l : m_labels) {
        if (l.name() == name)
            return l;
    }
    return VexaLabel();
}

VexaLabel MultiPlot::findLabelByDesc(const QString &description) const
{
    for (const VexaLabel &l : m_labels) {
        if (l.description() == description)
            return l;
    }
    return VexaLabel();
}

bool MultiPlot::isShownPlot(uint index) const
{
    return index < uint(qMax(m_nPlotCount, 0)) && m_pPlots[index].showPlot();
}

uint MultiPlot::findLabelByTime(uint plot, double time, double tolerance) const
{
    if (m_labels.isEmpty())
        return 0;
    const double hmin = m_fHorzScaleMin;
    const double hmax = m_fHorzScaleMax;
    if (tolerance < 0)
        tolerance = 2 * (hmax - hmin);
    const bool plotShown = isShownPlot(plot);
    uint result = 0;
    for (auto it = m_labels.cbegin(), end = m_labels.cend(); it != end; ++it) {
        const VexaLabel &l = it.value();
        const VexaLabel::Type type = l.type();
        if (belongsToSignal(type) && (l.signal() != plot || !plotShown))
            continue;
        if (isPeriod(type)) {
            const double s = l.startTime() / 1000.0;
            const double e = l.endTime() / 1000.0;
            if (e >= hmin && s <= hmax && s <= time && time <= e && tolerance > 0) {
                result = it.key();
                tolerance *= 0.9;
            }
        } else {
            const double t = l.startTime() / 1000.0;
            if (t < hmin || t > hmax)
                continue;
            const double d = std::fabs(t - time);
            if (d < tolerance) {
                result = it.key();
                tolerance = d;
            }
        }
    }
    return result;
}

void MultiPlot::drawLabels(QPainter &painter)
{
    const double hmin = m_fHorzScaleMin;
    const double hmax = m_fHorzScaleMax;
    const QRect s = m_rHorizontalScale;
    if (!(m_fHorzRange > 0))
        return;
    const double k = (s.right() - s.left()) / m_fHorzRange;
    for (const VexaLabel &l : m_labels) {
        const VexaLabel::Type type = l.type();
        if (!isPeriod(type))
            continue;
        const double start = l.startTime() / 1000.0;
        const double end = l.endTime() / 1000.0;
        if (!(start < hmax && end > hmin))
            continue;
        QRect row;
        if (type == VexaLabel::SignalPeriod) {
            if (!isShownPlot(l.signal()))
                continue;
            row = m_pPlots[l.signal()].plotRect();
        } else {
            row = m_rPlots;
        }
        int x1, x2;
        toPixel((qMax(start, hmin) - hmin) * k, x1);
        toPixel((qMin(end, hmax) - hmin) * k, x2);
        painter.fillRect(
            QRect(QPoint(s.left() + x1, row.top() + 1), QPoint(s.left() + x2, row.bottom() - 1)),
            l.color());
    }
}

void MultiPlot::drawMarkers(QPainter &painter)
{
    const double hmin = m_fHorzScaleMin;
    const double hmax = m_fHorzScaleMax;
    const QRect s = m_rHorizontalScale;
    if (!(m_fHorzRange > 0))
        return;
    const double k = (s.right() - s.left()) / m_fHorzRange;
    painter.save();
    QPen pen = m_scheme.marker();
    for (const VexaLabel &l : m_labels) {
        const VexaLabel::Type type = l.type();
        if (isPeriod(type))
            continue;
        const double t = l.startTime() / 1000.0;
        if (!(hmin < t && t < hmax))
            continue;
        int x;
        toPixel((t - hmin) * k, x);
        x += s.left();
        pen.setColor(l.color());
        painter.setPen(pen);
        if (type == VexaLabel::Point) {
            if (!isShownPlot(l.signal()))
                continue;
            const Plot &p = m_pPlots[l.signal()];
            const QRect r = p.plotRect();
            const double c = p.calibUse() ? p.calib(l.position()) : l.position();
            int dy;
            if (!toPixel((c - p.scaleMin()) * (r.bottom() - r.top())
                             / (p.scaleMax() - p.scaleMin()),
                         dy))
                continue;
            const int y = r.bottom() - dy;
            painter.drawLine(x - 10, y - 10, x + 10, y + 10);
            painter.drawLine(x - 10, y + 10, x + 10, y - 10);
        } else if (type == VexaLabel::SignalLine) {
            if (!isShownPlot(l.signal()))
                continue;
            const QRect r = m_pPlots[l.signal()].plotRect();
            painter.drawLine(x, r.top() + 1, x, r.bottom() - 1);
        } else if (type == VexaLabel::TimeLine) {
            painter.drawLine(x, m_rPlots.top() + 1, x, m_rPlots.bottom() - 1);
        }
    }
    painter.restore();
}
