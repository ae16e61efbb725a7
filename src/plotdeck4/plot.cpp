#include "plot.h"
#include "plotmath.h"

#include "vectorstate_p.h"

#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Samples as doubles, unsigned types kept unsigned.
template<typename T> inline double toDouble(T v)
{
    return static_cast<double>(v);
}

// A twentieth of the span from lo to hi, also where the span itself lies beyond the double's
// range (samples near both of its ends).
inline double twentieth(double lo, double hi)
{
    const double span = hi - lo;
    return std::isfinite(span) ? span / 20 : hi / 20 - lo / 20;
}

// A scale end kept within the double's range.
inline double withinDouble(double v)
{
    const double largest = std::numeric_limits<double>::max();
    return std::clamp(v, -largest, largest);
}

// Nearest integer with halves rounded up, kept inside the int range.
inline int roundToPixel(double v)
{
    const double r = v + 0.5;
    if (!(r >= -2147483648.0))
        return std::numeric_limits<int>::min();
    if (r >= 2147483647.0)
        return std::numeric_limits<int>::max();
    // floor without a library call: truncate, then step down for negatives
    const int i = static_cast<int>(r);
    return double(i) > r ? i - 1 : i;
}

// The matrix mapping of (time, raw value) to a pixel.
struct PixelMap
{
    double m11, m21, dx, m12, m22, dy;
    PlotPoint operator()(double t, double v) const
    {
        return PlotPoint {roundToPixel(m11 * t + m21 * v + dx),
                          roundToPixel(m12 * t + m22 * v + dy)};
    }
    bool finite() const
    {
        for (double c : {m11, m21, dx, m12, m22, dy})
            if (!(std::fabs(c) < 1e300))
                return false;
        return true;
    }
};

// Absolute difference of two samples, formed without overflowing their type,
// against a threshold. Integers compare against the floor of the threshold
// (for an integer difference d: d > t exactly when d > floor(t)).
template<typename T, typename Enable = void> struct ValueStep
{
    // Floating-point samples. A sample that is not finite, or one after it
    // (b NaN), always passes: the reduction breaks the line there.
    explicit ValueStep(double threshold)
        : m_threshold(threshold)
    {
    }
    bool exceeds(T a, T b) const
    {
        const double d = std::fabs(double(a) - double(b));
        return d > m_threshold || !std::isfinite(d);
    }
    double m_threshold;
};

template<typename T>
struct ValueStep<T, typename std::enable_if<std::is_integral<T>::value && (sizeof(T) <= 4)>::type>
{
    explicit ValueStep(double threshold)
    {
        if (threshold < 0)
            m_threshold = -1;
        else if (!(threshold < 1e12)) // also NaN: nothing ever passes
            m_threshold = qint64(1e12);
        else
            m_threshold = qint64(std::floor(threshold));
    }
    bool exceeds(T a, T b) const
    {
        const qint64 d = qint64(a) - qint64(b);
        return (d < 0 ? -d : d) > m_threshold;
    }
    qint64 m_threshold;
};

template<typename T>
struct ValueStep<T, typename std::enable_if<std::is_integral<T>::value && (sizeof(T) == 8)>::type>
{
    explicit ValueStep(double threshold)
    {
        m_always = threshold < 0;
        if (m_always || !(threshold < 1.8e19))
            m_threshold = std::numeric_limits<quint64>::max();
        else
            m_threshold = quint64(std::floor(threshold));
    }
    bool exceeds(T a, T b) const
    {
        const quint64 d = a > b ? quint64(a) - quint64(b) : quint64(b) - quint64(a);
        return m_always || d > m_threshold;
    }
    quint64 m_threshold;
    bool m_always;
};

// Lost samples break the line only where the finite samples on either side
// lie more than a pixel apart: closer dots would show as one.
inline bool lossBreaksLine(qint64 samplesApart, double pixelsPerSample)
{
    return double(samplesApart) * pixelsPerSample > 1.0;
}

// Threshold of one pixel along an edge of extent span; a zero extent never passes.
inline double pixelThreshold(double span, int pixels)
{
    if (pixels == 0)
        return std::numeric_limits<double>::infinity();
    return span / pixels;
}

// Sample times as the reduction forms them: t(i + 1) = t(i) + timePerSample,
// rounded at every step. Within one binade every such step adds the same
// multiple of the unit in the last place, so there t(i) has a closed form that
// is bit for bit the running sum; that lets the reduction look ahead without a
// chain of additions. Outside those stretches (near a binade's end, negative or
// tiny times, ties in the rounding) the clock adds step by step.
class SampleClock
{
public:
    SampleClock(int index, double t, double step)
        : m_step(step)
        , m_seqIndex(index)
        , m_seqT(t)
    {
        m_segStart = index;
        m_segEnd = index - 1;
        m_base = t;
        tryOpen(index, t);
    }

    // Time of sample i; i never goes below an index asked for before.
    Q_ALWAYS_INLINE double at(int i)
    {
        if (i >= m_segStart && i <= m_segEnd)
            return m_base + double(i - m_segStart) * m_delta;
        return stepTo(i);
    }

    // The closed form at i (i must be closedAt): t = base + (i - start) * delta.
    double base() const { return m_base; }
    double delta() const { return m_delta; }
    int start() const { return m_segStart; }

    // Whether at(i) is a closed-form look-up.
    bool closedAt(int i) const { return i >= m_segStart && i <= m_segEnd; }

private:
    double stepTo(int i)
    {
        if (m_seqIndex < m_segEnd) {
            m_seqIndex = m_segEnd;
            m_seqT = m_base + double(m_segEnd - m_segStart) * m_delta;
        }
        while (m_seqIndex < i) {
            m_seqT += m_step;
            ++m_seqIndex;
            if (tryOpen(m_seqIndex, m_seqT) && i <= m_segEnd)
                return m_base + double(i - m_segStart) * m_delta;
        }
        return m_seqT;
    }

    bool tryOpen(int index, double t)
    {
        if (!(t >= std::numeric_limits<double>::min()) || !std::isfinite(t) || !(m_step > 0)
            || !std::isfinite(m_step))
            return false;
        int e = 0;
        std::frexp(t, &e); // t in [2^(e-1), 2^e)
        const double top = std::ldexp(1.0, e);
        const double ulp = std::ldexp(1.0, e - 53);
        const double scaled = m_step / ulp; // exact: a power-of-two scaling
        if (!(scaled < 9007199254740992.0))
            return false;
        const double q = std::floor(scaled);
        const double r = scaled - q;
        if (r == 0.5)
            return false; // ties round to even: the step alternates
        const double delta = (r > 0.5 ? q + 1 : q) * ulp;
        // Keep t(k) + step a few units below the binade's end.
        const double room = top - 4 * ulp - m_step - t;
        if (!(room > 0))
            return false;
        double k = delta > 0 ? std::floor(room / delta) - 2 : 2147483647.0;
        k = std::min(k, 2147483647.0 - index);
        if (!(k >= 1))
            return false;
        m_segStart = index;
        m_base = t;
        m_delta = delta;
        m_segEnd = index + int(k);
        return true;
    }

    double m_step;
    int m_segStart;
    int m_segEnd;
    double m_base;
    double m_delta = 0;
    int m_seqIndex;
    double m_seqT;
};

// Samples of a block of 32 all within [lo, hi].
template<typename T> inline bool quietBlock(const T *p, T lo, T hi)
{
    T mn = p[0];
    T mx = p[0];
    for (int k = 1; k < 32; ++k) {
        mn = p[k] < mn ? p[k] : mn;
        mx = p[k] > mx ? p[k] : mx;
    }
    return mn >= lo && mx <= hi;
}

#if defined(__SSE2__)
// The recorder's 16-bit and 8-bit signals, eight or sixteen samples at a time.
template<> inline bool quietBlock<qint16>(const qint16 *p, qint16 lo, qint16 hi)
{
    const __m128i *v = reinterpret_cast<const __m128i *>(p);
    const __m128i a = _mm_loadu_si128(v);
    const __m128i b = _mm_loadu_si128(v + 1);
    const __m128i c = _mm_loadu_si128(v + 2);
    const __m128i d = _mm_loadu_si128(v + 3);
    const __m128i mn = _mm_min_epi16(_mm_min_epi16(a, b), _mm_min_epi16(c, d));
    const __m128i mx = _mm_max_epi16(_mm_max_epi16(a, b), _mm_max_epi16(c, d));
    // Outside when below lo or above hi in any lane.
    const __m128i out = _mm_or_si128(_mm_cmplt_epi16(mn, _mm_set1_epi16(lo)),
                                     _mm_cmpgt_epi16(mx, _mm_set1_epi16(hi)));
    return _mm_movemask_epi8(out) == 0;
}

template<> inline bool quietBlock<quint8>(const quint8 *p, quint8 lo, quint8 hi)
{
    const __m128i *v = reinterpret_cast<const __m128i *>(p);
    const __m128i a = _mm_loadu_si128(v);
    const __m128i b = _mm_loadu_si128(v + 1);
    const __m128i mn = _mm_min_epu8(a, b);
    const __m128i mx = _mm_max_epu8(a, b);
    // Unsigned: mn >= lo exactly when max(mn, lo) == mn; mx <= hi when min(mx, hi) == mx.
    const __m128i okLo = _mm_cmpeq_epi8(_mm_max_epu8(mn, _mm_set1_epi8(char(lo))), mn);
    const __m128i okHi = _mm_cmpeq_epi8(_mm_min_epu8(mx, _mm_set1_epi8(char(hi))), mx);
    return _mm_movemask_epi8(_mm_and_si128(okLo, okHi)) == 0xFFFF;
}
#endif

// PlotSummary::widenByFinite for the column drawing, without a branch per
// sample: where every other sample is lost, branches would miss half the
// time, and a redraw reads every partly lost block.
template<typename T> inline void widenByFiniteRun(const T *s, int from, int end, double &lo,
                                                   double &hi)
{
    int k = from;
#if defined(__SSE2__)
    if constexpr (std::is_same<T, float>::value) {
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 top = _mm_set1_ps(std::numeric_limits<float>::max());
        __m128 mn = _mm_set1_ps(std::numeric_limits<float>::infinity());
        __m128 mx = _mm_set1_ps(-std::numeric_limits<float>::infinity());
        for (; k + 4 <= end; k += 4) {
            const __m128 v = _mm_loadu_ps(s + k);
            // False for NaN and the infinities: those lanes keep what they had.
            const __m128 ok = _mm_cmple_ps(_mm_and_ps(v, magnitude), top);
            mn = _mm_min_ps(mn, _mm_or_ps(_mm_and_ps(ok, v), _mm_andnot_ps(ok, mn)));
            mx = _mm_max_ps(mx, _mm_or_ps(_mm_and_ps(ok, v), _mm_andnot_ps(ok, mx)));
        }
        float mins[4], maxs[4];
        _mm_storeu_ps(mins, mn);
        _mm_storeu_ps(maxs, mx);
        for (int i = 0; i < 4; ++i) {
            lo = std::min(lo, double(mins[i]));
            hi = std::max(hi, double(maxs[i]));
        }
    }
#endif
    for (; k < end; ++k) {
        const double v = toDouble(s[k]);
        const bool ok = std::fabs(v) <= std::numeric_limits<double>::max();
        lo = ok && v < lo ? v : lo;
        hi = ok && v > hi ? v : hi;
    }
}

#if defined(__SSE2__)
// How many of the next 32 samples (up to the first that fails) differ from the
// one before them (p[-1] for the first) by more than thr: a run of samples that
// are all points.
inline int denseRun(const qint16 *p, qint64 thr)
{
    if (thr < 0)
        return 32;
    if (thr > 32766)
        return 0;
    const __m128i limit = _mm_set1_epi16(short(thr));
    const __m128i zero = _mm_setzero_si128();
    __m128i moved[4];
    for (int k = 0; k < 4; ++k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8 * k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8 * k - 1));
        // Saturated: a true step beyond the 16-bit range still exceeds any limit here.
        const __m128i d = _mm_subs_epi16(a, b);
        const __m128i ad = _mm_max_epi16(d, _mm_subs_epi16(zero, d));
        moved[k] = _mm_cmpgt_epi16(ad, limit);
    }
    const quint32 low = quint32(_mm_movemask_epi8(_mm_packs_epi16(moved[0], moved[1])));
    const quint32 high = quint32(_mm_movemask_epi8(_mm_packs_epi16(moved[2], moved[3])));
    const quint32 mask = low | (high << 16);
    return mask == 0xFFFFFFFFu ? 32 : __builtin_ctz(~mask);
}

// roundToPixel on two values at once, with the same results.
inline __m128i roundToPixel2(__m128d r)
{
    r = _mm_max_pd(r, _mm_set1_pd(-2147483648.0)); // NaN gives the lower bound
    r = _mm_min_pd(r, _mm_set1_pd(2147483647.0));
    __m128i i = _mm_cvttpd_epi32(r);
    const __m128i down = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(i), r));
    return _mm_add_epi32(i, _mm_shuffle_epi32(down, _MM_SHUFFLE(3, 3, 2, 0)));
}

// The points of count (even) samples, sample j at time base + (k0 + j) * delta.
inline void mapRun(const qint16 *v, int count, double base, double delta, double k0,
                   const PixelMap &m, PlotPoint *out)
{
    const __m128d b = _mm_set1_pd(base), d = _mm_set1_pd(delta), half = _mm_set1_pd(0.5);
    const __m128d m11 = _mm_set1_pd(m.m11), m21 = _mm_set1_pd(m.m21), dx = _mm_set1_pd(m.dx);
    const __m128d m12 = _mm_set1_pd(m.m12), m22 = _mm_set1_pd(m.m22), dy = _mm_set1_pd(m.dy);
    for (int j = 0; j < count; j += 2) {
        const __m128d k = _mm_set_pd(k0 + j + 1, k0 + j);
        const __m128d t = _mm_add_pd(b, _mm_mul_pd(k, d));
        const __m128d val = _mm_set_pd(v[j + 1], v[j]);
        const __m128d x = _mm_add_pd(_mm_add_pd(_mm_mul_pd(m11, t), _mm_mul_pd(m21, val)), dx);
        const __m128d y = _mm_add_pd(_mm_add_pd(_mm_mul_pd(m12, t), _mm_mul_pd(m22, val)), dy);
        const __m128i xi = roundToPixel2(_mm_add_pd(x, half));
        const __m128i yi = roundToPixel2(_mm_add_pd(y, half));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + j), _mm_unpacklo_epi32(xi, yi));
    }
}
#endif

template<typename T>
int reduceIntegers(const T *__restrict s, int first, int last, double t0, double tps,
                   double timeStep, const ValueStep<T> valueStep, const PixelMap map,
                   PlotPoint *__restrict points, int capacity, const Plot::PointBatch *consume,
                   qint64 &handed)
{
    // Everything above is held by value and the buffer is declared apart from the
    // samples, so the loop keeps its state in registers instead of re-reading it
    // after every stored point.
    SampleClock clock(first, t0, tps);
    double lastT = t0;
    T lastV = s[first];
    points[0] = map(t0, double(lastV));
    int n = 1;
    const qint64 thr = valueStep.m_threshold;
    T lo = std::numeric_limits<T>::min();
    T hi = std::numeric_limits<T>::max();
    auto setBounds = [&]() {
        lo = T(std::max<qint64>(qint64(lastV) - thr, std::numeric_limits<T>::min()));
        hi = T(std::min<qint64>(qint64(lastV) + thr, std::numeric_limits<T>::max()));
    };
    const bool skipping = thr >= 0;
    if (skipping)
        setBounds();
    int i = first + 1;
    int lastIndex = first;
#if defined(__SSE2__)
    const bool vectorMap = std::is_same<T, qint16>::value && map.finite();
#else
    const bool vectorMap = false;
#endif
    // A full buffer goes to the consumer, if there is one.
    auto full = [&]() {
        if (!consume)
            return true;
        (*consume)(points, n);
        handed += n;
        n = 0;
        return false;
    };
    while (i <= last) {
        if (skipping && i + 31 <= last && clock.closedAt(i + 31)
            && std::fabs(clock.at(i + 31) - lastT) <= timeStep && quietBlock(s + i, lo, hi)) {
            i += 32;
            continue;
        }
#if defined(__SSE2__)
        if constexpr (std::is_same<T, qint16>::value) {
            // Dense stretches (noise, sound): runs where every sample is a point.
            if (consume && n + 32 > capacity)
                full(); // room for a whole run
            if (vectorMap && lastIndex == i - 1 && i + 31 <= last && n + 32 <= capacity
                && clock.closedAt(i) && clock.closedAt(i + 31)) {
                const int run = denseRun(s + i, thr) & ~1;
                if (run > 0) {
                    mapRun(s + i, run, clock.base(), clock.delta(), double(i - clock.start()), map,
                           points + n);
                    n += run;
                    i += run - 1;
                    lastT = clock.at(i);
                    lastV = s[i];
                    lastIndex = i;
                    if (skipping)
                        setBounds();
                    ++i;
                    continue;
                }
            }
        }
#endif
        // Something moves within the next block: go through it sample by sample.
        // Sample by sample up to the next point (at most a block), then look for
        // a quiet block or a dense run again.
        const int end = std::min(last, i + 31);
        bool kept = false;
        for (; i <= end && (!vectorMap || !kept); ++i) {
            const double t = clock.at(i);
            const T v = s[i];
            if (std::fabs(t - lastT) > timeStep || valueStep.exceeds(v, lastV)) {
                if (n == capacity && full())
                    return -1;
                kept = true;
                points[n++] = map(t, double(v));
                lastT = t;
                lastV = v;
                lastIndex = i;
                if (skipping)
                    setBounds();
            }
        }
    }
    return n;
}

// Minimum and maximum of the finite samples of s[a..b] (a <= b): raw samples
// at the edges, the summary blocks that lie wholly inside the range between
// them (the samples of a block partly lost). Without a finite sample lo is
// +inf and hi -inf.
template<typename T>
void rangeExtremes(const T *s, int a, int b, const QVector<double> *mins,
                   const QVector<double> *maxs, double &lo, double &hi)
{
    const int small = Plot::SummaryBlock;
    const int big = Plot::SummaryBigBlock;
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    auto raw = [&](int i) { PlotSummary::widenByFinite(s, i, i + 1, lo, hi); };
    auto smallBlock = [&](int index) {
        const double mn = mins[0].at(index);
        if (std::isnan(mn)) {
            PlotSummary::widenByFinite(s, index * small, (index + 1) * small, lo, hi);
            return;
        }
        lo = std::min(lo, mn);
        hi = std::max(hi, maxs[0].at(index));
    };
    auto bigBlock = [&](int index) {
        const double mn = mins[1].at(index);
        if (std::isnan(mn)) {
            const int per = big / small;
            for (int k = index * per; k < (index + 1) * per; ++k)
                smallBlock(k);
            return;
        }
        lo = std::min(lo, mn);
        hi = std::max(hi, maxs[1].at(index));
    };
    int i = a;
    for (; i <= b && i % small != 0; ++i)
        raw(i);
    while (qint64(i) + small - 1 <= b) {
        if (i % big == 0 && qint64(i) + big - 1 <= b) {
            bigBlock(i / big);
            i += big;
        } else {
            smallBlock(i / small);
            i += small;
        }
    }
    for (; i <= b; ++i)
        raw(i);
}

} // namespace

template<typename F> int Plot::withSamples(F &&f) const
{
    switch (m_eDataType) {
    case Int8:
        return f(m_dataInt8);
    case UInt8:
        return f(m_dataUInt8);
    case Int16:
        return f(m_dataInt16);
    case UInt16:
        return f(m_dataUInt16);
    case Int32:
        return f(m_dataInt32);
    case UInt32:
        return f(m_dataUInt32);
    case Int64:
        return f(m_dataInt64);
    case UInt64:
        return f(m_dataUInt64);
    case Float:
        return f(m_dataFloat);
    case Double:
        return f(m_dataDouble);
    }
    return -1;
}

Plot::Plot()
    : m_eDataType(Double)
    , m_fTimePerSample(1.0)
    , m_fTimeOffset(0.0)
    , m_nFirstSample(0)
    , m_nLastSample(0)
    , m_nSampleCount(0)
    , m_bShowPlot(true)
    , m_bAutoGrid(true)
    , m_eScaleType(ScaleAutomatic)
    , m_fScaleMin(0.0)
    , m_fScaleMax(10.0)
    , m_fFixedMin(0.0)
    , m_fFixedMax(10.0)
    , m_fGrid(1.0)
    , m_bCalib(false)
    , m_fCalibFactor(1.0)
    , m_fCalibOffset(0.0)
    , m_bCalibUse(false)
    , m_nPrecision(0)
{
    calculateRange();
}

Plot::Plot(const Plot &other) = default;
Plot &Plot::operator=(const Plot &other) = default;
Plot::~Plot() = default;

void Plot::setScaleType(ScaleType type)
{
    m_eScaleType = type;
    if (m_bShowPlot)
        calculateRange();
}

void Plot::setScale(double min, double max)
{
    // Ends that are not finite (a hand-edited display settings file, a
    // calibration's overflow) would leave the strip without data or numbers.
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    // Turned round (stored so by an earlier scale editor on a negative
    // factor) they would draw no scale and the curve upside down.
    orderScaleEnds(min, max);
    m_fFixedMin = min;
    m_fFixedMax = max;
    if (m_bShowPlot)
        calculateRange();
}

void Plot::setGrid(double grid)
{
    if (!isGridStep(grid))
        return;
    m_fGrid = grid;
    adjustPrecision();
}

void Plot::setAutoGrid(bool on)
{
    m_bAutoGrid = on;
    if (on)
        adjustGrid();
}

void Plot::setShowPlot(bool show)
{
    m_bShowPlot = show;
    if (show)
        calculateRange();
}

template<typename T> void Plot::buildSummary(const QVector<T> &data)
{
    PlotSummary summary;
    summary.reserve(data.size());
    summary.finish(data.constData(), data.size());
    takeSummary(std::move(summary));
}

void Plot::takeSummary(PlotSummary &&summary)
{
    m_summary = std::move(summary);
    summary = PlotSummary();
}

PlotSummary Plot::summary() const
{
    return m_summary;
}

bool Plot::summaryCovers(int size) const
{
    return m_summary.minimum(0).size() * SummaryBlock >= size;
}

template<typename T> void Plot::scanRange(const QVector<T> &data)
{
    double min = std::numeric_limits<double>::infinity();
    double max = -min;
    if (summaryCovers(data.size())) {
        rangeExtremes(data.constData(), m_nFirstSample, m_nLastSample, m_summary.m_min,
                      m_summary.m_max, min, max);
    } else {
        PlotSummary::widenByFinite(data.constData(), m_nFirstSample, m_nLastSample + 1, min, max);
    }
    if (!(min <= max)) {
        // Nothing finite to show: an empty strip on the scale it would have without data.
        m_fScaleMin = m_fFixedMin;
        m_fScaleMax = m_fFixedMax;
        return;
    }
    m_fScaleMin = withinDouble(min - twentieth(min, max));
    m_fScaleMax = withinDouble(max + twentieth(m_fScaleMin, max));
    if (m_bCalibUse)
        setCalibratedScale(m_fScaleMin, m_fScaleMax);
}

void Plot::setCalibratedScale(double rawMin, double rawMax)
{
    m_fScaleMin = withinDouble(calib(rawMin));
    m_fScaleMax = withinDouble(calib(rawMax));
    orderScaleEnds(m_fScaleMin, m_fScaleMax);
}

void Plot::orderScaleEnds(double &min, double &max)
{
    if (min > max)
        std::swap(min, max);
}

template<typename T> double Plot::windowMean(const QVector<T> &data, int start, int n) const
{
    // Keep the window inside the samples even when the shown range is not;
    // samples that are not finite have no value to add.
    const int size = data.size();
    double sum = 0;
    int count = 0;
    for (int i = std::max(start, 0); i < start + n && i < size; ++i) {
        const double v = toDouble(data.at(i));
        if constexpr (std::is_floating_point<T>::value) {
            if (!std::isfinite(v))
                continue;
        }
        sum += v;
        ++count;
    }
    return count > 0 ? sum / count : std::numeric_limits<double>::quiet_NaN();
}

void Plot::calculateRange()
{
    const bool data = isData() && m_nSampleCount > 0;
    switch (m_eScaleType) {
    case ScaleAutomatic:
        if (data) {
            withSamples([this](const auto &samples) {
                scanRange(samples);
                return 0;
            });
        } else {
            m_fScaleMin = m_fFixedMin;
            m_fScaleMax = m_fFixedMax;
        }
        break;
    case ScaleFixed:
        m_fScaleMin = m_fFixedMin;
        m_fScaleMax = m_fFixedMax;
        break;
    case ScaleTracing:
        if (data) {
            int n = m_nSampleCount;
            int start = m_nFirstSample;
            if (n > 3000) {
                n = 3000;
                start = m_nFirstSample - 1500 + m_nSampleCount / 2;
            }
            double mean = 0;
            withSamples([&](const auto &samples) {
                mean = windowMean(samples, start, n);
                return 0;
            });
            if (m_bCalibUse)
                mean = calib(mean);
            // Halved apart: fixed ends near the double's limits span more than a double.
            const double half = m_fFixedMax / 2 - m_fFixedMin / 2;
            if (std::isnan(mean)) {
                // No finite sample in the window.
                m_fScaleMin = m_fFixedMin;
                m_fScaleMax = m_fFixedMax;
            } else {
                m_fScaleMin = withinDouble(mean - half);
                m_fScaleMax = withinDouble(mean + half);
            }
        } else {
            m_fScaleMin = m_fFixedMin;
            m_fScaleMax = m_fFixedMax;
        }
        break;
    }
    if (m_fScaleMax - m_fScaleMin < 1e-5) {
        m_fScaleMin -= 0.001;
        m_fScaleMax += 0.001;
        // Far from zero 0.001 vanishes in rounding: widen by a billionth of the value instead.
        if (m_fScaleMin == m_fScaleMax && std::isfinite(m_fScaleMin)) {
            const double w = std::fabs(m_fScaleMin) * 1e-9;
            m_fScaleMin = withinDouble(m_fScaleMin - w);
            m_fScaleMax = withinDouble(m_fScaleMax + w);
        }
    }
    if (m_eScaleType == ScaleAutomatic || m_bAutoGrid)
        adjustGrid();
}

void Plot::adjustGrid()
{
    // A span beyond the double's range has the step of its tenth, ten times.
    if (spanOverflows(m_fScaleMin, m_fScaleMax) && m_fScaleMin < m_fScaleMax) {
        m_fGrid = niceGridStep(m_fScaleMax / 10 - m_fScaleMin / 10, plotGridRule) * 10;
        adjustPrecision();
        return;
    }
    const double span = m_fScaleMax - m_fScaleMin;
    // No step for an empty or reversed scale: keep the last one.
    if (!(span > 0) || !std::isfinite(span))
        return;
    m_fGrid = niceGridStep(span, plotGridRule);
    adjustPrecision();
}

void Plot::adjustPrecision()
{
    m_nPrecision = gridPrecision(m_fGrid);
}

template<typename T>
bool Plot::storeData(QVector<T> &target, const QVector<T> &data, int first, int count,
                     DataType type, const char *typeText, PlotSummary *summary)
{
    const int size = data.size();
    if (size == 0) {
        qWarning("Plot::setData(QVector<%s>) - invalid table size (%d)", typeText, size);
        return false;
    }
    if (first < 0 || first > size) {
        qWarning("Plot::setData(QVector<%s>,int,int) - invalid first sample value (%d)", typeText,
                 first);
        return false;
    }
    if (count < 1)
        count = size;
    if (qint64(first) + count > size) {
        qWarning("Plot::setData(QVector<%s>,int,int) - invalid sample count value (%d)", typeText,
                 count);
        return false;
    }
    // Keep a reference first: data may be one of our own vectors.
    const QVector<T> keep = data;
    clearData();
    m_eDataType = type;
    target = keep;
    if (summary && summary->fits(type, size))
        takeSummary(std::move(*summary));
    else
        buildSummary(target);
    m_nFirstSample = first;
    m_nSampleCount = count;
    m_nLastSample = first + count - 1;
    if (m_bShowPlot)
        calculateRange();
    return true;
}

bool Plot::setData(const QVector<qint8> &data, int first, int count)
{
    return storeData(m_dataInt8, data, first, count, Int8, "__int8");
}
bool Plot::setData(const QVector<quint8> &data, int first, int count)
{
    return storeData(m_dataUInt8, data, first, count, UInt8, "unsigned __int8");
}
bool Plot::setData(const QVector<qint16> &data, int first, int count)
{
    return storeData(m_dataInt16, data, first, count, Int16, "__int16");
}
bool Plot::setData(const QVector<quint16> &data, int first, int count)
{
    return storeData(m_dataUInt16, data, first, count, UInt16, "unsigned __int16");
}
bool Plot::setData(const QVector<qint32> &data, int first, int count)
{
    return storeData(m_dataInt32, data, first, count, Int32, "__int32");
}
bool Plot::setData(const QVector<quint32> &data, int first, int count)
{
    return storeData(m_dataUInt32, data, first, count, UInt32, "unsigned __int32");
}
bool Plot::setData(const QVector<qint64> &data, int first, int count)
{
    return storeData(m_dataInt64, data, first, count, Int64, "__int64");
}
bool Plot::setData(const QVector<quint64> &data, int first, int count)
{
    return storeData(m_dataUInt64, data, first, count, UInt64, "unsigned __int64");
}
bool Plot::setData(const QVector<float> &data, int first, int count)
{
    return storeData(m_dataFloat, data, first, count, Float, "float");
}
bool Plot::setData(const QVector<double> &data, int first, int count)
{
    return storeData(m_dataDouble, data, first, count, Double, "double");
}

bool Plot::setData(const QVector<qint8> &data, PlotSummary &&summary)
{
    return storeData(m_dataInt8, data, 0, -1, Int8, "__int8", &summary);
}
bool Plot::setData(const QVector<quint8> &data, PlotSummary &&summary)
{
    return storeData(m_dataUInt8, data, 0, -1, UInt8, "unsigned __int8", &summary);
}
bool Plot::setData(const QVector<qint16> &data, PlotSummary &&summary)
{
    return storeData(m_dataInt16, data, 0, -1, Int16, "__int16", &summary);
}
bool Plot::setData(const QVector<quint16> &data, PlotSummary &&summary)
{
    return storeData(m_dataUInt16, data, 0, -1, UInt16, "unsigned __int16", &summary);
}
bool Plot::setData(const QVector<qint32> &data, PlotSummary &&summary)
{
    return storeData(m_dataInt32, data, 0, -1, Int32, "__int32", &summary);
}
bool Plot::setData(const QVector<quint32> &data, PlotSummary &&summary)
{
    return storeData(m_dataUInt32, data, 0, -1, UInt32, "unsigned __int32", &summary);
}
bool Plot::setData(const QVector<qint64> &data, PlotSummary &&summary)
{
    return storeData(m_dataInt64, data, 0, -1, Int64, "__int64", &summary);
}
bool Plot::setData(const QVector<quint64> &data, PlotSummary &&summary)
{
    return storeData(m_dataUInt64, data, 0, -1, UInt64, "unsigned __int64", &summary);
}
bool Plot::setData(const QVector<float> &data, PlotSummary &&summary)
{
    return storeData(m_dataFloat, data, 0, -1, Float, "float", &summary);
}
bool Plot::setData(const QVector<double> &data, PlotSummary &&summary)
{
    return storeData(m_dataDouble, data, 0, -1, Double, "double", &summary);
}

bool Plot::setData(const double *data, int count)
{
    if (!data) {
        qWarning("Plot::setData(...) - null table pointers");
        return false;
    }
    if (count < 1) {
        qWarning("Plot::setData(int*,int*,count) - invalid table size (%d)", count);
        return false;
    }
    QVector<double> copy(count);
    std::copy(data, data + count, copy.begin());
    clearData();
    m_eDataType = Double;
    m_dataDouble = copy;
    buildSummary(m_dataDouble);
    m_nFirstSample = 0;
    m_nLastSample = count - 1;
    m_nSampleCount = count;
    if (m_bShowPlot)
        calculateRange();
    return true;
}

bool Plot::setDataRange(int first, int count)
{
    const int size = dataSize();
    if (first < 0 || first > size) {
        qWarning("Plot::setDataRange(int,int) - invalid first sample value (%d)", first);
        return false;
    }
    if (count < 1 || qint64(first) + count > size) {
        qWarning("Plot::setDataRange(int,int) - invalid sample count value (%d)", count);
        return false;
    }
    m_nFirstSample = first;
    m_nLastSample = first + count - 1;
    m_nSampleCount = count;
    if (m_bShowPlot)
        calculateRange();
    return true;
}

bool Plot::resetDataRange()
{
    m_nFirstSample = 0;
    m_nLastSample = dataSize() - 1;
    m_nSampleCount = dataSize();
    if (m_bShowPlot)
        calculateRange();
    return true;
}

void Plot::clearData()
{
    m_dataFloat = QVector<float>();
    m_dataDouble = QVector<double>();
    m_dataInt64 = QVector<qint64>();
    m_dataUInt64 = QVector<quint64>();
    m_dataInt32 = QVector<qint32>();
    m_dataUInt32 = QVector<quint32>();
    m_dataInt16 = QVector<qint16>();
    m_dataUInt16 = QVector<quint16>();
    m_dataInt8 = QVector<qint8>();
    m_dataUInt8 = QVector<quint8>();
    m_summary = PlotSummary();
    m_nFirstSample = 0;
    m_nLastSample = 0;
    m_nSampleCount = 0;
    if (m_bShowPlot)
        calculateRange();
}

int Plot::dataSize() const
{
    switch (m_eDataType) {
    case Int8:
        return m_dataInt8.size();
    case UInt8:
        return m_dataUInt8.size();
    case Int16:
        return m_dataInt16.size();
    case UInt16:
        return m_dataUInt16.size();
    case Int32:
        return m_dataInt32.size();
    case UInt32:
        return m_dataUInt32.size();
    case Int64:
        return m_dataInt64.size();
    case UInt64:
        return m_dataUInt64.size();
    case Float:
        return m_dataFloat.size();
    case Double:
        return m_dataDouble.size();
    }
    return 0;
}

namespace {
template<typename T> QVector<double> toDoubles(const QVector<T> &data, int start, int n)
{
    QVector<double> out(n);
    const T *src = data.constData() + start;
    for (int i = 0; i < n; ++i)
        out[i] = toDouble(src[i]);
    return out;
}
} // namespace

QVector<double> Plot::getData(int first, int count) const
{
    const int start = first > 0 ? first : 0;
    int n = dataSize() - start;
    if (count > 0)
        n = std::min(n, count);
    if (n <= 0)
        return QVector<double>();
    switch (m_eDataType) {
    case Int8:
        return toDoubles(m_dataInt8, start, n);
    case UInt8:
        return toDoubles(m_dataUInt8, start, n);
    case Int16:
        return toDoubles(m_dataInt16, start, n);
    case UInt16:
        return toDoubles(m_dataUInt16, start, n);
    case Int32:
        return toDoubles(m_dataInt32, start, n);
    case UInt32:
        return toDoubles(m_dataUInt32, start, n);
    case Int64:
        return toDoubles(m_dataInt64, start, n);
    case UInt64:
        return toDoubles(m_dataUInt64, start, n);
    case Float:
        return toDoubles(m_dataFloat, start, n);
    case Double:
        return toDoubles(m_dataDouble, start, n);
    }
    return QVector<double>();
}

template<typename T>
int Plot::reduce(const QVector<T> &data, const QRect &rect, const QTransform &matrix,
                 PlotPoint *points, int capacity, double timeSpan, const PointBatch *consume,
                 qint64 *total, const LineBreak *lineBreak) const
{
    double dv = m_fScaleMax - m_fScaleMin;
    // A pixel's size in raw units: a negative factor turns only the direction.
    if (m_bCalibUse)
        dv = std::fabs(dv * m_fCalibFactor);
    double valuePixel = pixelThreshold(dv, rect.bottom() - rect.top());
    // A scale wider than the double's range still has pixels of a size a double holds.
    if (spanOverflows(m_fScaleMin, m_fScaleMax) && rect.bottom() != rect.top()) {
        valuePixel = 1 / partsPerSpan(rect.bottom() - rect.top(), m_fScaleMin, m_fScaleMax);
        if (m_bCalibUse)
            valuePixel = std::fabs(valuePixel * m_fCalibFactor);
    }
    const ValueStep<T> valueStep(valuePixel);
    const double timeStep = pixelThreshold(timeSpan, rect.right() - rect.left());
    if (capacity < 1)
        return -1;
    // The shown range is kept inside the samples by every setter; guard anyway,
    // since reading past the vector would be worse than drawing nothing.
    const int size = data.size();
    if (m_nFirstSample < 0 || m_nFirstSample >= size || m_nLastSample >= size)
        return 0;

    const double m11 = matrix.m11(), m21 = matrix.m21(), dx = matrix.dx();
    const double m12 = matrix.m12(), m22 = matrix.m22(), dy = matrix.dy();
    const PixelMap map {m11, m21, dx, m12, m22, dy};

    const T *s = data.constData();
    const double tps = m_fTimePerSample;
    double t = m_nFirstSample * tps + m_fTimeOffset;
    qint64 handed = 0;
    // What is left in the buffer goes to the consumer as the last batch.
    auto finish = [&](int n) {
        if (consume && n > 0)
            (*consume)(points, n);
        if (total)
            *total = handed + n;
        return consume ? 0 : n;
    };
    if constexpr (std::is_integral<T>::value && sizeof(T) <= 4) {
        // Times must only grow for the look-ahead; NaN thresholds never pass.
        if (tps > 0 && std::isfinite(tps) && !std::isnan(timeStep)) {
            const int n = reduceIntegers(s, m_nFirstSample, m_nLastSample, t, tps, timeStep,
                                         valueStep, map, points, capacity, consume, handed);
            return n < 0 ? n : finish(n);
        }
    }
    T lastV = s[m_nFirstSample];
    double lastT = t;
    int n = 0;
    // Within a loss (samples that are not finite) lastV is NaN, so the first
    // finite sample after it passes the test below. The loss breaks the line
    // only where that sample lies more than a pixel from the last finite one
    // before it; otherwise the line goes on as if the loss were not there,
    // from the point before it (heldV).
    const double pixelsPerSample = std::fabs(tps * m11);
    T heldV = lastV;
    int lastFinite = -1; // before the loss; -1 while no line has started
    auto lost = [&](int i, T v) {
        if constexpr (std::is_floating_point<T>::value) {
            if (std::isfinite(v))
                return false;
            if (!std::isnan(lastV)) {
                heldV = lastV;
                lastFinite = i - 1;
                lastV = std::numeric_limits<T>::quiet_NaN();
            }
            return true;
        } else {
            Q_UNUSED(i)
            Q_UNUSED(v)
            return false;
        }
    };
    if constexpr (std::is_floating_point<T>::value) {
        if (!std::isfinite(lastV))
            lastV = std::numeric_limits<T>::quiet_NaN(); // no line yet to break
    }
    if (!std::isnan(toDouble(lastV)))
        points[n++] = map(t, toDouble(lastV));
    for (int i = m_nFirstSample + 1; i <= m_nLastSample; ++i) {
        t += tps;
        const T v = s[i];
        if (std::fabs(t - lastT) > timeStep || valueStep.exceeds(v, lastV)) {
            if (lost(i, v))
                continue;
            if constexpr (std::is_floating_point<T>::value) {
                if (std::isnan(lastV) && lastFinite >= 0) {
                    if (!lossBreaksLine(i - lastFinite, pixelsPerSample)) {
                        lastV = heldV;
                        if (!(std::fabs(t - lastT) > timeStep || valueStep.exceeds(v, lastV)))
                            continue;
                    } else if (consume) {
                        if (n > 0)
                            (*consume)(points, n);
                        handed += n;
                        n = 0;
                        if (lineBreak)
                            (*lineBreak)();
                    }
                }
            }
            if (n == capacity) {
                if (!consume)
                    return -1;
                (*consume)(points, n);
                handed += n;
                n = 0;
            }
            points[n++] = map(t, toDouble(v));
            lastT = t;
            lastV = v;
        }
    }
    return finish(n);
}

qint64 Plot::streamPlotData(const QRect &rect, const QTransform &matrix, PlotPoint *buffer,
                            int capacity, double timeSpan, const PointBatch &consume,
                            const LineBreak &lineBreak) const
{
    if (!isData() || !buffer || capacity < MinBatchCapacity || !consume)
        return 0;
    clearUpperVectorState();
    qint64 total = 0;
    withSamples([&](const auto &data) {
        return reduce(data, rect, matrix, buffer, capacity, timeSpan, &consume, &total,
                      lineBreak ? &lineBreak : nullptr);
    });
    return total;
}

int Plot::getPlotData(const QRect &rect, const QTransform &matrix, PlotPoint *&points, int capacity,
                      double timeSpan)
{
    clearUpperVectorState();
    switch (m_eDataType) {
    case Int8:
        return getPlotDataInt8(rect, matrix, points, capacity, timeSpan);
    case UInt8:
        return getPlotDataUInt8(rect, matrix, points, capacity, timeSpan);
    case Int16:
        return getPlotDataInt16(rect, matrix, points, capacity, timeSpan);
    case UInt16:
        return getPlotDataUInt16(rect, matrix, points, capacity, timeSpan);
    case Int32:
        return getPlotDataInt32(rect, matrix, points, capacity, timeSpan);
    case UInt32:
        return getPlotDataUInt32(rect, matrix, points, capacity, timeSpan);
    case Int64:
        return getPlotDataInt64(rect, matrix, points, capacity, timeSpan);
    case UInt64:
        return getPlotDataUInt64(rect, matrix, points, capacity, timeSpan);
    case Float:
        return getPlotDataFloat(rect, matrix, points, capacity, timeSpan);
    case Double:
        return getPlotDataDouble(rect, matrix, points, capacity, timeSpan);
    }
    return 0;
}

#define PLOT_REDUCE_VARIANT(Name, member)                                                          \
    int Plot::getPlotData##Name(const QRect &rect, const QTransform &matrix, PlotPoint *&points,   \
                                int capacity, double timeSpan)                                     \
    {                                                                                              \
        return reduce(member, rect, matrix, points, capacity, timeSpan);                           \
    }

PLOT_REDUCE_VARIANT(Int8, m_dataInt8)
PLOT_REDUCE_VARIANT(UInt8, m_dataUInt8)
PLOT_REDUCE_VARIANT(Int16, m_dataInt16)
PLOT_REDUCE_VARIANT(UInt16, m_dataUInt16)
PLOT_REDUCE_VARIANT(Int32, m_dataInt32)
PLOT_REDUCE_VARIANT(UInt32, m_dataUInt32)
PLOT_REDUCE_VARIANT(Int64, m_dataInt64)
PLOT_REDUCE_VARIANT(UInt64, m_dataUInt64)
PLOT_REDUCE_VARIANT(Float, m_dataFloat)
PLOT_REDUCE_VARIANT(Double, m_dataDouble)

#undef PLOT_REDUCE_VARIANT

template<typename T>
int Plot::reduceColumns(const QVector<T> &data, const QRect &rect, const QTransform &matrix,
                        QVector<PlotPoint> &points, QVector<int> *breaks) const
{
    points.clear();
    if (breaks)
        breaks->clear();
    const int size = data.size();
    // Lines break at samples that are not finite: only a caller that takes
    // the breaks can draw them.
    const bool lost = !m_summary.exact();
    if (!summaryCovers(size) || (lost && !breaks))
        return -1;
    if (m_nFirstSample < 0 || m_nFirstSample >= size || m_nLastSample >= size
        || m_nLastSample < m_nFirstSample)
        return 0;
    // Columns follow time alone and rows value alone.
    const double m11 = matrix.m11(), dx = matrix.dx(), m22 = matrix.m22(), dy = matrix.dy();
    const double tps = m_fTimePerSample;
    const double offset = m_fTimeOffset;
    if (matrix.m12() != 0 || matrix.m21() != 0 || !(m11 > 0) || !std::isfinite(m11)
        || !std::isfinite(dx) || !std::isfinite(m22) || !std::isfinite(dy) || !(tps > 0)
        || !std::isfinite(tps) || !std::isfinite(offset))
        return -1;
    auto column = [&](int i) { return roundToPixel(m11 * (offset + double(i) * tps) + dx); };
    auto row = [&](double v) { return roundToPixel(m22 * v + dy); };
    const int first = m_nFirstSample;
    const int last = m_nLastSample;
    const qint64 firstColumn = column(first);
    const qint64 lastColumn = column(last);
    // Far outside the rect the columns would be many and drawn to nothing.
    const qint64 limit = 4 * qint64(std::max(rect.width(), 1)) + 64;
    if (firstColumn < qint64(rect.left()) - limit || lastColumn > qint64(rect.right()) + limit
        || lastColumn - firstColumn > 3 * limit)
        return -1;

    const T *s = data.constData();
    points.reserve(int(4 * (lastColumn - firstColumn + 1)));

    // A column of a signal with lost samples: its finite samples as one span,
    // as for clean data, since dots closer than a pixel show as one. The line
    // breaks only where the finite samples on either side of lost ones lie
    // more than a pixel apart, so a lone sample amid wider gaps is a dot.
    // Blocks wholly finite or wholly lost come from the summaries, the
    // samples of blocks partly lost one by one.
    const double pixelsPerSample = tps * m11;
    int lastFinite = -1; // the last finite sample of the columns before
    bool lostSince = false; // lost samples after it
    auto lostColumn = [&](int x, int a, int b) {
        bool open = false;
        bool breakBefore = false;
        int count = 0;
        double firstV = 0, lo = 0, hi = 0, lastV = 0;
        // Finite samples from..to (and maybe lost ones between) with these
        // extremes.
        auto take = [&](int from, int to, double mn, double mx) {
            if (!open) {
                open = true;
                breakBefore = lostSince && lastFinite >= 0
                    && lossBreaksLine(from - lastFinite, pixelsPerSample);
                firstV = toDouble(s[from]);
                lo = mn;
                hi = mx;
            }
            lo = std::min(lo, mn);
            hi = std::max(hi, mx);
            lastV = toDouble(s[to]);
            count += to - from + 1; // only "more than one" counts
            lastFinite = to;
            lostSince = false;
        };
        // A block from the summary: false where it is partly lost.
        auto block = [&](int level, int i, int n) {
            const double mn = m_summary.m_min[level].at(i / n);
            const double mx = m_summary.m_max[level].at(i / n);
            if (std::isnan(mn))
                return false;
            if (mn > mx)
                lostSince = true;
            else
                take(i, i + n - 1, mn, mx);
            return true;
        };
        auto finite = [&](int i) { return std::isfinite(toDouble(s[i])); };
        // Samples i .. end - 1 one by one, their gaps inside the column.
        auto samples = [&](int i, int end) {
            int from = i;
            while (from < end && !finite(from))
                ++from;
            lostSince = lostSince || from > i;
            if (from == end)
                return;
            int to = end - 1;
            while (!finite(to))
                --to;
            double mn = std::numeric_limits<double>::infinity(), mx = -mn;
            widenByFiniteRun(s, from, to + 1, mn, mx);
            take(from, to, mn, mx);
            lostSince = to < end - 1;
        };
        const int big = SummaryBigBlock, small = SummaryBlock;
        int i = a;
        while (i <= b) {
            if (i % big == 0 && qint64(i) + big - 1 <= b && block(1, i, big)) {
                i += big;
                continue;
            }
            if (i % small == 0 && qint64(i) + small - 1 <= b) {
                if (!block(0, i, small))
                    samples(i, i + small);
                i += small;
                continue;
            }
            // Up to the next block or the column's end.
            const int end = int(std::min<qint64>(qint64(b) + 1, (qint64(i) / small + 1) * small));
            samples(i, end);
            i = end;
        }
        if (!open)
            return;
        if (breakBefore)
            breaks->append(points.size());
        points.append(PlotPoint {x, row(firstV)});
        if (count > 1) {
            points.append(PlotPoint {x, row(lo)});
            points.append(PlotPoint {x, row(hi)});
            points.append(PlotPoint {x, row(lastV)});
        }
    };

    int a = first;
    while (a <= last) {
        const int x = column(a);
        // The last sample of this column: estimated from the mapping, then
        // settled against the columns the samples really fall in.
        const double edge = ((double(x) + 0.5 - dx) / m11 - offset) / tps;
        int b = edge >= double(last) ? last : edge <= double(a) ? a : int(edge);
        while (b > a && column(b) > x)
            --b;
        while (b < last && column(b + 1) <= x)
            ++b;
        if (lost) {
            lostColumn(x, a, b);
            a = b + 1;
            continue;
        }
        const int yFirst = row(toDouble(s[a]));
        points.append(PlotPoint {x, yFirst});
        if (b > a) {
            double lo = 0, hi = 0;
            rangeExtremes(s, a, b, m_summary.m_min, m_summary.m_max, lo, hi);
            points.append(PlotPoint {x, row(lo)});
            points.append(PlotPoint {x, row(hi)});
            points.append(PlotPoint {x, row(toDouble(s[b]))});
        }
        a = b + 1;
    }
    return points.size();
}

int Plot::getColumnData(const QRect &rect, const QTransform &matrix, QVector<PlotPoint> &points,
                        QVector<int> *breaks) const
{
    return withSamples(
        [&](const auto &data) { return reduceColumns(data, rect, matrix, points, breaks); });
}
