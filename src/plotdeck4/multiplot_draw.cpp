#include "multiplot.h"
#include "plotmath.h"
#include "plotpoints.h"
#include "plotpoints_p.h"
#include "vectorstate_p.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtDebug>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

namespace {

// Whether a pen paints the same wherever it is drawn again: a solid opaque
// colour, put over what is there.
bool opaqueSolid(const QPainter &painter)
{
    const QPen pen = painter.pen();
    return pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

bool onRaster(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

// A PDF (which printing goes through) keeps lines as shapes: a batch becomes
// one path of separate subpaths, each capped on its own, and with an opaque
// pen the union of shapes is what shows.
bool onPdf(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

// Segments may go to the painter in one call (a list of lines, each drawn on its
// own) only where that sets the same pixels as one call per segment: a solid pen
// with square caps on a raster device without antialiasing, thin (each line is
// blended on its own) or opaque (overlaps look alike); a flat cap drops end
// pixels differently in a batch. A dash pattern would run on from line to
// line instead of restarting. On a PDF an opaque solid pen is enough.
bool linesInOneCall(const QPainter &painter)
{
    const QPen pen = painter.pen();
    if (pen.style() != Qt::SolidLine)
        return false;
    if (onPdf(painter))
        return opaqueSolid(painter);
    return onRaster(painter) && pen.brush().style() == Qt::SolidPattern
        && pen.capStyle() == Qt::SquareCap && (pen.widthF() <= 1.0 || pen.color().alpha() == 255)
        && !painter.testRenderHint(QPainter::Antialiasing)
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Where the segments of a pixel column may be drawn as the one vertical line
// they cover: thin and opaque, so no pixel shows how often it was drawn. On
// a PDF the vertical segments of a column, each capped alike, cover exactly
// the shape of the one line from their lowest to their highest end, whatever
// the pen's width.
bool columnsCollapse(const QPainter &painter)
{
    if (!linesInOneCall(painter) || !opaqueSolid(painter))
        return false;
    return onPdf(painter) || painter.pen().widthF() <= 1.0;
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
        endLine();
        flush();
    }
    Q_ALWAYS_INLINE void operator()(const PlotPoint &p)
    {
        if (!m_hasLast) {
            m_hasLast = true;
            m_lonePoint = true;
            startColumn(p);
            return;
        }
        m_lonePoint = false;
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

    // Lost samples end the line; the next point starts a new one.
    void breakLine()
    {
        endLine();
        m_hasLast = false;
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
    void endLine()
    {
        if (!m_hasLast)
            return;
        // A sample alone between lost ones has no segment: it shows as a dot.
        if (m_lonePoint && m_columnPoints == 1)
            m_painter.drawPoint(m_last.x, m_last.y);
        else
            flushColumn();
    }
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
    bool m_lonePoint = false; // the line so far is its first point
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
// same points as LineSimplifier. Long signals put thousands of points into
// each pixel column; once the anchor and the direction lie in the column (a
// vertical direction), the cross product of every further point there is
// zero, so only the far test decides, and it reduces to an integer distance.
// Those points are taken with masks instead of a branch: on noise the decision
// is random, and a mispredicted branch per point cost more than the rest.
class ColumnSimplifier : public LineSimplifier<LineSink>
{
public:
    ColumnSimplifier(double tolerance, LineSink &out)
        : LineSimplifier<LineSink>(tolerance, out)
        // A negative limit would make a zero cross product deviate.
        , m_far(m_tau >= 0.0f && std::isfinite(m_tau) ? farDistance(m_farLimit) : -1)
    {
    }

    void run(const PlotPoint *p, int from, int to)
    {
        LineSink &out = m_out;
        const qint64 far = m_far;
        State s = m_s; // in registers while the loop runs
        for (int i = from; i < to;) {
            if (far >= 0 && s.dx == 0 && s.a.x == s.b.x && p[i].x == s.b.x
                && out.inColumn(s.b.x)) {
                const int x = s.b.x;
                PlotPoint a = s.a, b = s.b;
                // Differences of screen points are integers, exact in double.
                qint64 dy = qint64(s.dy);
                int taken = 0;
                // The same state as a call of the sink for b and for q when taken
                // (mask all ones), held in registers and selected with masks.
                LineSink::Column c = out.column();
                for (; i < to && p[i].x == x; ++i) {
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
                s.a = a;
                s.b = b;
                s.dy = double(dy);
                if (taken)
                    s.limit = m_tau * fastSqrtInline(float(0.0 * 0.0 + s.dy * s.dy));
                continue;
            }
            step(s, p[i]);
            ++i;
        }
        m_s = s;
    }

private:
    qint64 m_far;
};

// Whether drawing a point again where one was drawn changes nothing: an opaque
// solid pen on a raster device without antialiasing, or on a PDF.
bool pointsOverwrite(const QPainter &painter)
{
    return opaqueSolid(painter)
        && (onPdf(painter)
            || (onRaster(painter) && !painter.testRenderHint(QPainter::Antialiasing)));
}

// Points as pixels or as squares of the pen's width. Dense views put
// thousands of points on each pixel column; where a repeated point changes
// nothing, each column's distinct rows are drawn once, so the painter's work
// follows the pixels.
class PixelSink
{
public:
    PixelSink(QPainter &painter, const QPen &pen, const QRect &area, bool overwrite)
        : m_painter(painter)
        , m_width(pen.width())
        , m_color(pen.color())
        , m_dedupe(overwrite)
    {
        // Rows where a point can still show: a square reaches half its width out.
        const int reach = std::max(m_width, 1);
        m_top = area.top() - reach;
        m_rows = std::max(area.height() + 2 * reach, 1);
        if (m_dedupe)
            m_bits.assign(size_t((m_rows + 63) / 64), 0);
    }
    ~PixelSink() { finish(); }

    void draw(const PlotPoint *points, int count)
    {
        if (!m_dedupe) {
            for (int i = 0; i < count; ++i)
                put(points[i].x, points[i].y);
            return;
        }
        quint64 *bits = m_bits.data();
        for (int i = 0; i < count; ++i) {
            const PlotPoint &p = points[i];
            if (p.x != m_x || !m_open) {
                flushColumn();
                m_x = p.x;
                m_open = true;
            }
            const qint64 row = qint64(p.y) - m_top;
            if (row < 0 || row >= m_rows)
                continue; // outside the clip whatever its size
            bits[row >> 6] |= quint64(1) << (row & 63);
        }
    }

    void finish()
    {
        flushColumn();
        m_open = false;
        if (m_count > 0)
            m_painter.drawPoints(m_batch, m_count);
        m_count = 0;
    }

private:
    void flushColumn()
    {
        if (!m_open)
            return;
        for (size_t w = 0; w < m_bits.size(); ++w) {
            quint64 word = m_bits[w];
            m_bits[w] = 0;
            while (word) {
                const int bit = __builtin_ctzll(word);
                word &= word - 1;
                put(m_x, m_top + int(w * 64) + bit);
            }
        }
    }
    void put(int x, int y)
    {
        if (m_width >= 2) {
            const int w = m_width;
            m_painter.fillRect(x - w / 2, y - w / 2, w, w, m_color);
            return;
        }
        m_batch[m_count++] = QPoint(x, y);
        if (m_count == BatchSize) {
            m_painter.drawPoints(m_batch, m_count);
            m_count = 0;
        }
    }

    static const int BatchSize = 4096;
    QPainter &m_painter;
    int m_width;
    QColor m_color;
    bool m_dedupe;
    int m_top = 0;
    int m_rows = 1;
    std::vector<quint64> m_bits;
    int m_x = 0;
    bool m_open = false;
    QPoint m_batch[BatchSize];
    int m_count = 0;
};

} // namespace

// The points of a view go to the drawing in batches through one buffer whose
// size follows the width of the data area, however many samples are shown.
bool MultiPlot::reservePointBuffer(int width)
{
    const qint64 wanted = std::max<qint64>(MinPointBuffer, qint64(PointsPerPixel) * (qint64(width) + 1));
    if (wanted > std::numeric_limits<int>::max() / int(sizeof(PlotPoint)))
        return false;
    if (m_pPointBuffer && m_nPointBufferSize >= wanted)
        return true;
    delete[] m_pPointBuffer;
    m_pPointBuffer = new (std::nothrow) PlotPoint[size_t(wanted)];
    m_nPointBufferSize = m_pPointBuffer ? int(wanted) : 0;
    return m_pPointBuffer != nullptr;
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
    matrix.scale((d.right() - d.left()) / m_fHorzRange,
                 partsPerSpan(d.bottom() - d.top(), min, max));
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
    // A printout draws every sample at the device's resolution, which the
    // columns give exactly at any density.
    const bool dense
        = qint64(plot.sampleCount()) >= qint64(ColumnDensity) * std::max(d.width(), 1);
    if ((m_bFastDrawing ? dense : m_bPrinting)
        && m_scheme.drawStyle() == MultiPlotScheme::DrawLines && columnsCollapse(painter)) {
        QVector<PlotPoint> columns;
        QVector<int> breaks;
        if (plot.getColumnData(d, matrix, columns, &breaks) >= 0) {
            {
                LineSink sink(painter, true, true); // flushes when it goes
                clearUpperVectorState();
                int next = 0;
                for (int i = 0; i < columns.size(); ++i) {
                    if (next < breaks.size() && breaks.at(next) == i) {
                        sink.breakLine();
                        ++next;
                    }
                    sink(columns.at(i));
                }
            }
            painter.restore();
            return;
        }
    }

    if (!reservePointBuffer(d.width())) {
        qWarning("   MultiPlot::drawPlot(...) - cannot resize points 2 array, not enought "
                 "memory (plot %s)",
                 qUtf8Printable(plot.title()));
        painter.drawText(d, Qt::AlignCenter,
                         QStringLiteral("Cannot draw plot data - memory allocation error!"));
        painter.restore();
        return;
    }
    auto stream = [&](const Plot::PointBatch &consume, const Plot::LineBreak &lineBreak) {
        plot.streamPlotData(d, matrix, m_pPointBuffer, m_nPointBufferSize, m_fHorzRange, consume,
                            lineBreak);
    };

    if (m_scheme.drawStyle() == MultiPlotScheme::DrawPoints) {
        PixelSink pixels(painter, pen, d, pointsOverwrite(painter));
        PointThinner thinner(m_fFastDrawingTolerance);
        // Each batch lies in the point buffer, which is ours until the next one.
        PlotPoint *buffer = m_pPointBuffer;
        const bool fast = m_bFastDrawing;
        stream(
            [&](const PlotPoint *points, int count) {
                clearUpperVectorState();
                Q_ASSERT(points == buffer);
                if (fast)
                    count = thinner.push(buffer, count);
                pixels.draw(points, count);
            },
            Plot::LineBreak());
        pixels.finish();
    } else {
        LineSink sink(painter, linesInOneCall(painter), columnsCollapse(painter));
        // The simplification takes the batches as they come.
        auto simplified = [&](auto &core) {
            StreamedLine<std::remove_reference_t<decltype(core)>> line(core);
            stream(
                [&](const PlotPoint *points, int count) {
                    clearUpperVectorState();
                    line.push(points, count);
                },
                [&] {
                    line.finish();
                    sink.breakLine();
                });
            line.finish();
        };
        if (m_bFastDrawing && columnsCollapse(painter)) {
            ColumnSimplifier core(m_fFastDrawingTolerance, sink);
            simplified(core);
        } else if (m_bFastDrawing) {
            LineSimplifier<LineSink> core(m_fFastDrawingTolerance, sink);
            simplified(core);
        } else {
            stream(
                [&](const PlotPoint *points, int count) {
                    clearUpperVectorState();
                    for (int i = 0; i < count; ++i)
                        sink(points[i]);
                },
                [&] { sink.breakLine(); });
        }
    }
    painter.restore();
}
