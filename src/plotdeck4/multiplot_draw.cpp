#include "multiplot.h"
#include "plotpoints.h"
#include "plotpoints_p.h"
#include "vectorstate_p.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtDebug>
#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace {

// Points as single pixels, handed to the painter in batches.
void drawPixels(QPainter &painter, const PlotPoint *points, int count)
{
    QPoint batch[4096];
    for (int done = 0; done < count;) {
        const int n = std::min(count - done, 4096);
        for (int i = 0; i < n; ++i)
            batch[i] = QPoint(points[done + i].x, points[done + i].y);
        painter.drawPoints(batch, n);
        done += n;
    }
}

// Segments may go to the painter in one call (a list of lines, each drawn on its
// own) only where that sets the same pixels as one call per segment: a solid pen
// with square caps on a raster device without antialiasing, thin (each line is
// blended on its own) or opaque (overlaps look alike); a flat cap drops end
// pixels differently in a batch. A dash pattern would run on from line to
// line instead of restarting.
bool linesInOneCall(const QPainter &painter)
{
    const QPen pen = painter.pen();
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && pen.style() == Qt::SolidLine
        && pen.brush().style() == Qt::SolidPattern && pen.capStyle() == Qt::SquareCap
        && (pen.widthF() <= 1.0 || pen.color().alpha() == 255)
        && !painter.testRenderHint(QPainter::Antialiasing)
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Where the segments of a pixel column may be drawn as the one vertical line
// they cover: thin and opaque, so no pixel shows how often it was drawn.
bool columnsCollapse(const QPainter &painter)
{
    const QPen pen = painter.pen();
    return linesInOneCall(painter) && pen.widthF() <= 1.0 && pen.color().alpha() == 255;
}

// Draws a stream of line points as segments, batched where that keeps the
// pixels. Long signals put many points into each pixel column; where allowed,
// the segments between points of one column become the single vertical line
// that covers the same pixels.
class LineSink
{
public:
    LineSink(QPainter &painter, bool batch, bool collapse)
        : m_painter(painter)
        , m_batch(batch)
        , m_collapse(collapse)
    {
        if (m_batch)
            m_pairs.reserve(2 * BatchSize);
    }
    ~LineSink()
    {
        flushColumn();
        flush();
    }
    Q_ALWAYS_INLINE void operator()(const PlotPoint &p)
    {
        if (!m_hasLast) {
            m_hasLast = true;
            startColumn(p);
            return;
        }
        if (m_collapse && p.x == m_last.x) {
            m_minY = std::min(m_minY, p.y);
            m_maxY = std::max(m_maxY, p.y);
            ++m_columnPoints;
            m_last = p;
            return;
        }
        flushColumn();
        segment(m_last, p);
        startColumn(p);
    }

private:
    void startColumn(const PlotPoint &p)
    {
        m_last = p;
        m_minY = m_maxY = p.y;
        m_columnPoints = 1;
    }
    void flushColumn()
    {
        if (m_columnPoints > 1)
            segment(PlotPoint {m_last.x, m_minY}, PlotPoint {m_last.x, m_maxY});
        m_columnPoints = 1;
    }
    void segment(const PlotPoint &a, const PlotPoint &b)
    {
        if (!m_batch) {
            m_painter.drawLine(a.x, a.y, b.x, b.y);
            return;
        }
        m_pairs.push_back(QPoint(a.x, a.y));
        m_pairs.push_back(QPoint(b.x, b.y));
        if (int(m_pairs.size()) == 2 * BatchSize)
            flush();
    }
    void flush()
    {
        if (!m_pairs.empty()) {
            m_painter.drawLines(m_pairs.data(), int(m_pairs.size() / 2));
            clearUpperVectorState();
        }
        m_pairs.clear();
    }
    static const int BatchSize = 4096;
    QPainter &m_painter;
    bool m_batch;
    bool m_collapse;
    std::vector<QPoint> m_pairs;
    PlotPoint m_last {0, 0};
    bool m_hasLast = false;
    int m_minY = 0;
    int m_maxY = 0;
    int m_columnPoints = 0;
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
        clearUpperVectorState();
        if (m_bFastDrawing)
            n = thinPlotPoints(m_pPointBuffer, n, m_fFastDrawingTolerance);
        const int w = pen.width();
        if (w < 2) {
            drawPixels(painter, m_pPointBuffer, n);
        } else {
            const QColor color = pen.color();
            for (int i = 0; i < n; ++i) {
                const PlotPoint &p = m_pPointBuffer[i];
                painter.fillRect(p.x - w / 2, p.y - w / 2, w, w, color);
            }
        }
    } else {
        LineSink sink(painter, linesInOneCall(painter), columnsCollapse(painter));
        clearUpperVectorState();
        if (m_bFastDrawing && n >= 3) {
            simplifyPlotLineInto(m_pPointBuffer, n, m_fFastDrawingTolerance, sink);
        } else {
            for (int i = 0; i < n; ++i)
                sink(m_pPointBuffer[i]);
        }
    }
    painter.restore();
}
