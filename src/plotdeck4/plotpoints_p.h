#ifndef PLOTPOINTS_P_H
#define PLOTPOINTS_P_H

#include "plot.h"

#include <QtGlobal>
#include <cmath>
#include <type_traits>

// A line simplification fed batch by batch, as the reduction hands its points
// over: the core sees the first point, then the second (the first direction),
// then every further point in order except the very last, which closes the
// line. Fewer than three points pass through unchanged. The batches may be cut
// anywhere; the output is that of the whole line at once.
template<typename Core> class StreamedLine
{
public:
    explicit StreamedLine(Core &core)
        : m_core(core)
    {
    }
    void push(const PlotPoint *p, int n)
    {
        int k = 0;
        for (; k < n && m_count < 2; ++k, ++m_count) {
            if (m_count == 0)
                m_core.first(p[k]);
            else
                m_core.second(p[k]);
            m_pending = p[k];
        }
        if (k == n)
            return;
        // The point held back was not the last after all.
        if (m_count >= 3)
            m_core.run(&m_pending, 0, 1);
        m_core.run(p, k, n - 1);
        m_pending = p[n - 1];
        m_count += n - k;
    }
    void finish()
    {
        if (m_count >= 2)
            m_core.last(m_pending);
        m_count = 0;
    }

private:
    Core &m_core;
    PlotPoint m_pending {0, 0};
    qint64 m_count = 0;
};

// Runs of points that stay within tolerance pixels of the line through their
// anchor collapse to their ends; the output (up to twice as long as the
// input) goes to a sink. Differences of integer points (exact in double for
// screen coordinates), comparisons in single precision.
template<typename Sink> class LineSimplifier
{
public:
    LineSimplifier(double tolerance, Sink &out)
        : m_tau(float(tolerance))
        , m_farLimit(float((5 * tolerance) * (5 * tolerance)))
        , m_out(out)
    {
    }
    void first(const PlotPoint &p)
    {
        m_s.a = p;
        m_out(p);
    }
    void second(const PlotPoint &p) { m_s.turn(m_s.a, p, m_tau); }
    void run(const PlotPoint *p, int from, int to)
    {
        State s = m_s; // in registers while the loop runs
        for (int i = from; i < to; ++i)
            step(s, p[i]);
        m_s = s;
    }
    void last(const PlotPoint &p) { m_out(p); }

protected:
    // Anchor a, the point before b, the direction (dx, dy) and its limit.
    struct State
    {
        PlotPoint a {0, 0};
        PlotPoint b {0, 0};
        double dx = 0;
        double dy = 0;
        float limit = 0;
        // A new anchor from, towards to.
        void turn(const PlotPoint from, const PlotPoint to, float tau)
        {
            a = from;
            b = to;
            dx = double(to.x) - from.x;
            dy = double(to.y) - from.y;
            limit = tau * fastSqrtInline(float(dx * dx + dy * dy));
        }
    };
    // The next point q: where it leaves the band, b and q go out and b
    // becomes the anchor.
    Q_ALWAYS_INLINE void step(State &s, const PlotPoint &q)
    {
        const double qx = double(q.x) - s.a.x;
        const double qy = double(q.y) - s.a.y;
        const double cross = qx * s.dy - qy * s.dx;
        if (std::fabs(float(cross)) > s.limit || float(qx * qx + qy * qy) > m_farLimit) {
            m_out(s.b);
            m_out(q);
            s.turn(s.b, q, m_tau);
            return;
        }
        s.b = q;
    }

    float m_tau;
    float m_farLimit;
    Sink &m_out;
    State m_s;
};

template<typename Sink>
void simplifyPlotLineInto(const PlotPoint *p, int n, double tolerance, Sink &&out)
{
    LineSimplifier<std::remove_reference_t<Sink>> core(tolerance, out);
    StreamedLine<decltype(core)> line(core);
    line.push(p, n);
    line.finish();
}

// Thinning fed batch by batch: keeps the first point and every point farther
// than tolerance pixels from the last kept one. Works in place on each batch
// and returns how many of its points were kept.
class PointThinner
{
public:
    explicit PointThinner(double tolerance)
        : m_limit(tolerance * tolerance)
    {
    }
    int push(PlotPoint *points, int count)
    {
        int kept = 0;
        int i = 0;
        if (!m_started && count > 0) {
            m_last = points[0];
            points[kept++] = m_last;
            m_started = true;
            i = 1;
        }
        for (; i < count; ++i) {
            const double dx = double(points[i].x) - m_last.x;
            const double dy = double(points[i].y) - m_last.y;
            if (dx * dx + dy * dy > m_limit) {
                m_last = points[i];
                points[kept++] = m_last;
            }
        }
        return kept;
    }

private:
    double m_limit;
    PlotPoint m_last {0, 0};
    bool m_started = false;
};

#endif // PLOTPOINTS_P_H
