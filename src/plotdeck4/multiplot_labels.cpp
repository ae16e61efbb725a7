#include "multiplot.h"
#include "plotmath.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

// The label store of MultiPlot, the searches, and the drawing of period bands
// and markers.

namespace {

bool isPeriod(qint32 type)
{
    return type == VexaLabel::SignalPeriod || type == VexaLabel::TimePeriod;
}

bool belongsToSignal(qint32 type)
{
    return type == VexaLabel::Point || type == VexaLabel::SignalLine
        || type == VexaLabel::SignalPeriod;
}

// Rounds half away from zero; values far outside any paint device are
// clamped so the conversion stays defined (NaN gives 0).
int toPixel(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::round(qBound(-1.0e7, v, 1.0e7)));
}

// Above this many labels in view, bands and markers go through a transposed
// layer (below).
const int layerThreshold = 100;

// The raster engine fills a rectangle row by row and draws a vertical line
// pixel by pixel, so a period band or a line marker hundreds of pixels high
// costs hundreds of steps. In a transposed image the same shapes are a few
// wide rows. The layer is transposed back and composited once; source-over
// compositing is associative, so the result is that of drawing each shape in
// turn (translucent colours may differ by rounding).
class TransposedLayer
{
public:
    // A layer over the whole of the painter's raster device, or a null one
    // when the painter cannot take it (vector devices, transformed painters).
    explicit TransposedLayer(QPainter &target)
        : m_target(target)
    {
        QPaintDevice *device = target.device();
        if (!device
            || (device->devType() != QInternal::Pixmap && device->devType() != QInternal::Image)
            || !target.worldTransform().isIdentity() || device->devicePixelRatioF() != 1.0)
            return;
        m_image = QImage(device->height(), device->width(), QImage::Format_ARGB32_Premultiplied);
        if (m_image.isNull())
            return;
        m_image.fill(Qt::transparent);
        m_painter.begin(&m_image);
    }
    bool isNull() const { return m_image.isNull(); }
    QPainter &painter() { return m_painter; }

    void composite()
    {
        m_painter.end();
        const int w = m_image.height();
        const int h = m_image.width();
        QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
        if (out.isNull())
            return;
        const uchar *src = m_image.constBits();
        const qsizetype srcStride = m_image.bytesPerLine();
        uchar *dst = out.bits();
        const qsizetype dstStride = out.bytesPerLine();
        // In tiles, so both images are read and written in cache-sized pieces.
        const int tile = 64;
        for (int ty = 0; ty < h; ty += tile) {
            const int yEnd = qMin(ty + tile, h);
            for (int tx = 0; tx < w; tx += tile) {
                const int xEnd = qMin(tx + tile, w);
                for (int x = tx; x < xEnd; ++x) {
                    const QRgb *from = reinterpret_cast<const QRgb *>(src + x * srcStride);
                    for (int y = ty; y < yEnd; ++y)
                        reinterpret_cast<QRgb *>(dst + y * dstStride)[x] = from[y];
                }
            }
        }
        m_target.drawImage(0, 0, out);
    }

private:
    QPainter &m_target;
    QImage m_image;
    QPainter m_painter;
};

// Shapes in device coordinates, drawn either as they are or transposed.
void fillBand(QPainter &painter, bool transposed, const QRect &r, const QColor &color)
{
    if (transposed)
        painter.fillRect(QRect(r.top(), r.left(), r.height(), r.width()), color);
    else
        painter.fillRect(r, color);
}

void drawSegment(QPainter &painter, bool transposed, int x1, int y1, int x2, int y2)
{
    if (transposed)
        painter.drawLine(y1, x1, y2, x2);
    else
        painter.drawLine(x1, y1, x2, y2);
}

} // namespace

const QVector<MultiPlot::LabelEntry> &MultiPlot::labelIndex() const
{
    if (m_labels.isSharedWith(m_labelIndexSource) && m_labelIndex.size() == m_labels.size())
        return m_labelIndex;
    m_labelIndexSource = m_labels;
    m_labelIndex.clear();
    m_labelIndex.reserve(m_labelIndexSource.size());
    for (auto it = m_labelIndexSource.cbegin(), end = m_labelIndexSource.cend(); it != end; ++it) {
        const VexaLabel &l = it.value();
        m_labelIndex.append(LabelEntry {it.key(), qint32(l.type()), l.signal(),
                                        l.startTime() / 1000.0, l.endTime() / 1000.0, &l});
    }
    return m_labelIndex;
}

uint MultiPlot::addLabel(const VexaLabel &label)
{
    m_labelIndexSource = QMap<uint, VexaLabel>(); // so the change below copies nothing
    const uint id = m_nNextLabelId++;
    m_labels.insert(id, label);
    return id;
}

bool MultiPlot::changeLabel(uint id, const VexaLabel &label)
{
    if (!m_labels.contains(id))
        return false;
    m_labelIndexSource = QMap<uint, VexaLabel>();
    m_labels[id] = label;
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
    if (!m_labels.contains(id))
        return false;
    m_labelIndexSource = QMap<uint, VexaLabel>();
    return m_labels.remove(id) > 0;
}

void MultiPlot::clearAllLabels()
{
    m_labelIndexSource = QMap<uint, VexaLabel>();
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
    for (const LabelEntry &e : labelIndex()) {
        if (belongsToSignal(e.type) && (e.signal != plot || !plotShown))
            continue;
        if (isPeriod(e.type)) {
            if (e.end >= hmin && e.start <= hmax && e.start <= time && time <= e.end
                && tolerance > 0) {
                result = e.id;
                tolerance *= 0.9;
            }
        } else if (hmin <= e.start && e.start <= hmax) {
            const double d = std::fabs(e.start - time);
            if (d < tolerance) {
                result = e.id;
                tolerance = d;
            }
        }
    }
    return result;
}

void MultiPlot::drawLabels(QPainter &painter)
{
    if (!(m_fHorzRange > 0))
        return;
    int inView = 0;
    for (const LabelEntry &e : labelIndex())
        inView += isPeriod(e.type) && e.start < m_fHorzScaleMax && e.end > m_fHorzScaleMin;
    if (inView > layerThreshold) {
        TransposedLayer layer(painter);
        if (!layer.isNull()) {
            drawLabelBands(layer.painter(), true);
            layer.composite();
            return;
        }
    }
    drawLabelBands(painter, false);
}

void MultiPlot::drawLabelBands(QPainter &painter, bool transposed)
{
    const double hmin = m_fHorzScaleMin;
    const double hmax = m_fHorzScaleMax;
    const QRect s = m_rHorizontalScale;
    const double k = (s.right() - s.left()) / m_fHorzRange;
    for (const LabelEntry &e : labelIndex()) {
        if (!isPeriod(e.type) || !(e.start < hmax && e.end > hmin))
            continue;
        QRect row;
        if (e.type == VexaLabel::SignalPeriod) {
            if (!isShownPlot(e.signal))
                continue;
            row = m_pPlots[e.signal].plotRect();
        } else {
            row = m_rPlots;
        }
        const int x1 = s.left() + toPixel((qMax(e.start, hmin) - hmin) * k);
        const int x2 = s.left() + toPixel((qMin(e.end, hmax) - hmin) * k);
        fillBand(painter, transposed,
                 QRect(QPoint(x1, row.top() + 1), QPoint(x2, row.bottom() - 1)), e.label->color());
    }
}

void MultiPlot::drawMarkers(QPainter &painter)
{
    if (!(m_fHorzRange > 0))
        return;
    int inView = 0;
    for (const LabelEntry &e : labelIndex())
        inView += !isPeriod(e.type) && m_fHorzScaleMin <= e.start && e.start <= m_fHorzScaleMax;
    if (inView == 0)
        return;
    if (inView > layerThreshold) {
        TransposedLayer layer(painter);
        if (!layer.isNull()) {
            drawLabelMarkers(layer.painter(), true);
            layer.composite();
            return;
        }
    }
    painter.save();
    drawLabelMarkers(painter, false);
    painter.restore();
}

void MultiPlot::drawLabelMarkers(QPainter &painter, bool transposed)
{
    const double hmin = m_fHorzScaleMin;
    const double hmax = m_fHorzScaleMax;
    const QRect s = m_rHorizontalScale;
    const double k = (s.right() - s.left()) / m_fHorzRange;
    QPen pen = m_scheme.marker();
    // A thin solid pen sets exactly the pixels of a one-pixel-wide rectangle
    // on a vertical line, and filling that is much faster than stroking it.
    const bool plainPen = pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern
        && pen.widthF() <= 1.0 && pen.capStyle() != Qt::FlatCap
        && !painter.testRenderHint(QPainter::Antialiasing);
    QRgb penRgba = 0;
    bool penSet = false;
    for (const LabelEntry &e : labelIndex()) {
        // The window's ends belong to it: a label at 0 ms, or on the boundary
        // of two pages, shows on both.
        if (isPeriod(e.type) || !(hmin <= e.start && e.start <= hmax))
            continue;
        const int x = s.left() + toPixel((e.start - hmin) * k);
        QRect row;
        if (e.type == VexaLabel::Point || e.type == VexaLabel::SignalLine) {
            if (!isShownPlot(e.signal))
                continue;
            row = m_pPlots[e.signal].plotRect();
        } else if (e.type == VexaLabel::TimeLine) {
            row = m_rPlots;
        } else {
            continue;
        }
        const QColor color = e.label->color();
        if (!penSet || color.rgba() != penRgba || !color.isValid()) {
            pen.setColor(color);
            painter.setPen(pen);
            penRgba = color.rgba();
            penSet = color.isValid();
        }
        if (e.type == VexaLabel::Point) {
            const Plot &p = m_pPlots[e.signal];
            const double position = e.label->position();
            const double c = p.calibUse() ? p.calib(position) : position;
            const double dy = partsAt(row.bottom() - row.top(), c, p.scaleMin(), p.scaleMax());
            if (std::isnan(dy))
                continue;
            const int y = row.bottom() - toPixel(dy);
            drawSegment(painter, transposed, x - 10, y - 10, x + 10, y + 10);
            drawSegment(painter, transposed, x - 10, y + 10, x + 10, y - 10);
        } else if (plainPen) {
            fillBand(painter, transposed,
                     QRect(QPoint(x, row.top() + 1), QPoint(x, row.bottom() - 1)), color);
        } else {
            drawSegment(painter, transposed, x, row.top() + 1, x, row.bottom() - 1);
        }
    }
}
