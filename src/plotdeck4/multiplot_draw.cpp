#include "multiplot.h"
#include "plotpoints.h"
#include "plotpoints_p.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtDebug>
#include <new>
#include <type_traits>

static_assert(sizeof(PlotPoint) == sizeof(QPoint) && std::is_standard_layout<PlotPoint>::value,
              "PlotPoint is drawn as QPoint");

namespace {

inline const QPoint *asQPoints(const PlotPoint *p)
{
    return reinterpret_cast<const QPoint *>(p);
}

// A run of segments may go to the painter as one polyline only where that sets
// the same pixels as drawing the segments one by one: a thin, solid, opaque pen
// on a raster device without antialiasing, where no pixel is blended twice and
// no dash pattern restarts.
bool polylineKeepsPixels(const QPainter &painter)
{
    const QPen pen = painter.pen();
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && pen.style() == Qt::SolidLine
        && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255
        && pen.widthF() <= 1.0 && !painter.testRenderHint(QPainter::Antialiasing)
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && painter.transform().isIdentity();
}

// Draws a stream of line points either as polylines of bounded length or as
// separate segments.
class LineSink
{
public:
    LineSink(QPainter &painter, bool polyline)
        : m_painter(painter)
        , m_polyline(polyline)
    {
        if (m_polyline)
            m_chunk.reserve(ChunkSize);
    }
    ~LineSink() { flush(); }
    void operator()(const PlotPoint &p)
    {
        if (!m_polyline) {
            if (m_hasLast)
                m_painter.drawLine(m_last.x, m_last.y, p.x, p.y);
            m_last = p;
            m_hasLast = true;
            return;
        }
        m_chunk.push_back(p);
        if (int(m_chunk.size()) == ChunkSize) {
            flush();
            m_chunk.push_back(p); // the next run starts where this one ended
        }
    }

private:
    void flush()
    {
        if (m_chunk.size() > 1)
            m_painter.drawPolyline(asQPoints(m_chunk.data()), int(m_chunk.size()));
        m_chunk.clear();
    }
    static const int ChunkSize = 4096;
    QPainter &m_painter;
    bool m_polyline;
    std::vector<PlotPoint> m_chunk;
    PlotPoint m_last {0, 0};
    bool m_hasLast = false;
};

} // namespace

bool MultiPlot::growPointBuffer()
{
    delete[] m_pPointBuffer;
    m_pPointBuffer = nullptr;
    const qint64 size = qint64(m_nPointBufferSize) + PointBufferStep;
    if (size <= std::numeric_limits<int>::max())
        m_pPointBuffer = new (std::nothrow) PlotPoint[size_t(size)];
    if (!m_pPointBuffer) {
        m_nPointBufferSize = 0;
        return false;
    }
    m_nPointBufferSize = int(size);
    return true;
}

void MultiPlot::drawPlotData(QPainter &painter, Plot &plot, const QRect &d)
{
    if (!plot.isData())
        return;
    painter.save();
    painter.setClipRect(d, Qt::ReplaceClip);
    painter.setClipping(true);

    const double min = plot.scaleMin();
    const double max = plot.scaleMax();
    QTransform matrix;
    matrix.translate(d.left(), d.bottom());
    matrix.scale(1, -1);
    matrix.scale((d.right() - d.left()) / m_fHorzRange, (d.bottom() - d.top()) / (max - min));
    matrix.translate(-m_fHorzScaleMin, -min);
    if (plot.calibUse()) {
        matrix.scale(1, 1 / plot.calibFactor());
        matrix.translate(0, -plot.calibOffset());
    }

    const QPen pen = m_scheme.data();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    int n = plot.getPlotData(d, matrix, m_pPointBuffer, m_nPointBufferSize, m_fHorzRange);
    while (n == -1) {
        if (!growPointBuffer()) {
            qWarning("   MultiPlot::drawPlot(...) - cannot resize points 2 array, not enought "
                     "memory (plot %s)",
                     qUtf8Printable(plot.title()));
            painter.drawText(d, Qt::AlignCenter,
                             QStringLiteral("Cannot draw plot data - memory allocation error!"));
            painter.restore();
            return;
        }
        n = plot.getPlotData(d, matrix, m_pPointBuffer, m_nPointBufferSize, m_fHorzRange);
    }

    if (m_scheme.drawStyle() == MultiPlotScheme::DrawPoints) {
        if (m_bFastDrawing)
            n = thinPlotPoints(m_pPointBuffer, n, m_fFastDrawingTolerance);
        const int w = pen.width();
        if (w < 2) {
            painter.drawPoints(asQPoints(m_pPointBuffer), n);
        } else {
            const QColor color = pen.color();
            for (int i = 0; i < n; ++i) {
                const PlotPoint &p = m_pPointBuffer[i];
                painter.fillRect(p.x - w / 2, p.y - w / 2, w, w, color);
            }
        }
    } else {
        const bool polyline = polylineKeepsPixels(painter);
        if (m_bFastDrawing && n >= 3) {
            simplifyPlotLineInto(m_pPointBuffer, n, m_fFastDrawingTolerance,
                                 LineSink(painter, polyline));
        } else if (n >= 2) {
            if (polyline) {
                painter.drawPolyline(asQPoints(m_pPointBuffer), n);
            } else {
                for (int i = 1; i < n; ++i)
                    painter.drawLine(m_pPointBuffer[i - 1].x, m_pPointBuffer[i - 1].y,
                                     m_pPointBuffer[i].x, m_pPointBuffer[i].y);
            }
        }
    }
    painter.restore();
}
