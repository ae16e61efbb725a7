#include "multiplot.h"
#include "plotpoints.h"
#include "plotpoints_p.h"
#include "vectorstate_p.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include <QPaintEngine>
#include <QPainter>
#include <QtDebug>
#include <algorithm>
#include <cstdlib>
#include <cstring>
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

    // Whether a point at x would only widen the open column.
    Q_ALWAYS_INLINE bool inColumn(int x) const { return m_collapse && m_hasLast && x == m_last.x; }
    // The open column, for a caller that widens it in registers.
    struct Column
    {
        int minY, maxY, points, lastY;
    };
    Column column() const { return {m_minY, m_maxY, m_columnPoints, m_last.y}; }
    void setColumn(const Column &c)
    {
        m_minY = c.minY;
        m_maxY = c.maxY;
        m_columnPoints = c.points;
        m_last.y = c.lastY;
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

// The smallest distance r in whole pixels for which float(r * r) exceeds the
// far limit, or -1 when there is none worth looking for.
qint64 farDistance(float farLimit)
{
    if (!(farLimit >= 0.0f) || farLimit > 1e15f)
        return -1;
    qint64 r = std::max<qint64>(0, qint64(std::sqrt(double(farLimit))) - 2);
    while (!(float(double(r) * double(r)) > farLimit))
        ++r;
    return r;
}

// The line simplification fed to a collapsing sink: the same decisions and the
// same points as simplifyPlotLineInto. Long signals put thousands of points
// into each pixel column; once the anchor and the direction lie in the column
// (a vertical direction), the cross product of every further point there is
// zero, so only the far test decides, and it reduces to an integer distance.
// Those points are taken with masks instead of a branch: on noise the decision
// is random, and a mispredicted branch per point cost more than the rest.
void simplifyIntoColumns(const PlotPoint *p, int n, double tolerance, LineSink &out)
{
    const float tau = float(tolerance);
    const float farLimit = float((5 * tolerance) * (5 * tolerance));
    // A negative limit would make a zero cross product deviate.
    const qint64 far = tau >= 0.0f && std::isfinite(tau) ? farDistance(farLimit) : -1;
    PlotPoint a = p[0];
    PlotPoint b = p[1];
    // Differences of screen points are integers, exact in double.
    qint64 dx = qint64(b.x) - a.x;
    qint64 dy = qint64(b.y) - a.y;
    float limit = tau * fastSqrtInline(float(double(dx) * double(dx) + double(dy) * double(dy)));
    out(a);
    for (int i = 2; i < n - 1;) {
        if (far >= 0 && dx == 0 && a.x == b.x && p[i].x == b.x && out.inColumn(b.x)) {
            const int x = b.x;
            int taken = 0;
            // The same state as a call of the sink for b and for q when taken
            // (mask all ones), held in registers and selected with masks.
            LineSink::Column c = out.column();
            for (; i < n - 1 && p[i].x == x; ++i) {
                const PlotPoint q = p[i];
                const qint64 qy = qint64(q.y) - a.y;
                const int take = -int((qy < 0 ? -qy : qy) >= far);
                const int lo = (std::min(b.y, q.y) & take) | (c.minY & ~take);
                const int hi = (std::max(b.y, q.y) & take) | (c.maxY & ~take);
                c.minY = std::min(c.minY, lo);
                c.maxY = std::max(c.maxY, hi);
                c.points = (2 & take) | (c.points & ~take);
                c.lastY = (q.y & take) | (c.lastY & ~take);
                const qint64 ny = qint64(q.y) - b.y;
                a.y = (b.y & take) | (a.y & ~take);
                dy = (ny & qint64(take)) | (dy & ~qint64(take));
                taken |= take;
                b = q;
            }
            out.setColumn(c);
            if (taken)
                limit = tau * fastSqrtInline(float(0.0 * 0.0 + double(dy) * double(dy)));
            continue;
        }
        const PlotPoint q = p[i];
        const double qx = double(q.x) - a.x;
        const double qy = double(q.y) - a.y;
        const double cross = qx * double(dy) - qy * double(dx);
        if (std::fabs(float(cross)) > limit || float(qx * qx + qy * qy) > farLimit) {
            out(b);
            out(q);
            a = b;
            dx = qint64(q.x) - b.x;
            dy = qint64(q.y) - b.y;
            limit = tau * fastSqrtInline(float(double(dx) * double(dx) + double(dy) * double(dy)));
        }
        b = q;
        ++i;
    }
    out(p[n - 1]);
}

} // namespace

// The point buffer runs to hundreds of megabytes for long dense signals, and
// each new one is committed page by page while the first render writes it; on
// Linux it asks for huge pages, which cuts those page faults by a factor of
// 512. Not written here: the pages are committed by the render that needs them.
PlotPoint *MultiPlot::allocatePoints(qint64 count)
{
    if (count < 1 || count > std::numeric_limits<int>::max())
        return nullptr;
#ifdef Q_OS_LINUX
    const size_t huge = size_t(2) << 20;
    const size_t bytes = (size_t(count) * sizeof(PlotPoint) + huge - 1) & ~(huge - 1);
    void *memory = nullptr;
    if (posix_memalign(&memory, huge, bytes) != 0)
        return nullptr;
    madvise(memory, bytes, MADV_HUGEPAGE); // only advice: plain pages work as well
    return static_cast<PlotPoint *>(memory);
#else
    return static_cast<PlotPoint *>(std::malloc(size_t(count) * sizeof(PlotPoint)));
#endif
}

void MultiPlot::freePoints(PlotPoint *points)
{
    std::free(points);
}

bool MultiPlot::growPointBuffer()
{
    freePoints(m_pPointBuffer);
    m_pPointBuffer = nullptr;
    const qint64 size = qint64(m_nPointBufferSize) + PointBufferStep;
    if (size <= std::numeric_limits<int>::max())
        m_pPointBuffer = allocatePoints(size);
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

    // Views so dense that fast drawing leaves only a span per pixel column go
    // column by column over the block summaries: the cost follows the width.
    if (m_bFastDrawing && m_scheme.drawStyle() == MultiPlotScheme::DrawLines
        && columnsCollapse(painter)
        && qint64(plot.sampleCount()) >= qint64(ColumnDensity) * std::max(d.width(), 1)) {
        QVector<PlotPoint> columns;
        if (plot.getColumnData(d, matrix, columns) >= 0) {
            {
                LineSink sink(painter, true, true); // flushes when it goes
                clearUpperVectorState();
                for (const PlotPoint &p : qAsConst(columns))
                    sink(p);
            }
            painter.restore();
            return;
        }
    }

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
        if (m_bFastDrawing && n >= 3 && columnsCollapse(painter)) {
            simplifyIntoColumns(m_pPointBuffer, n, m_fFastDrawingTolerance, sink);
        } else if (m_bFastDrawing && n >= 3) {
            simplifyPlotLineInto(m_pPointBuffer, n, m_fFastDrawingTolerance, sink);
        } else {
            for (int i = 0; i < n; ++i)
                sink(m_pPointBuffer[i]);
        }
    }
    painter.restore();
}
