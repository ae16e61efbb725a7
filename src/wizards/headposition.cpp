#include "headposition.h"

#include "largevector.h"
#include "lostsample.h"
#include "samplestatistics.h"
#include "signalfilters.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

void addToRange(double *first, double *last, double value)
{
    for (double *it = first; it != last; ++it)
        *it += value;
}

namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();

// The extreme of a sliding window: a queue of sample indexes whose values
// only get worse towards its back; its front is the window's extreme. Each
// index enters and leaves once; the queue never holds more than a window,
// so a ring of the next power of two above it serves.
template<bool Largest> class SlidingExtreme
{
public:
    SlidingExtreme(const double *x, int window)
        : x_(x)
    {
        size_t size = 1;
        while (size < size_t(window) + 1)
            size *= 2;
        ring_.resize(size);
        mask_ = size - 1;
    }

    void push(int i)
    {
        while (tail_ > head_ && !beats(x_[at(tail_ - 1)], x_[i]))
            --tail_;
        ring_[tail_++ & mask_] = i;
    }
    void dropBefore(int start)
    {
        while (at(head_) < start)
            ++head_;
    }
    double value() const { return x_[at(head_)]; }

private:
    static bool beats(double a, double b) { return Largest ? a > b : a < b; }
    int at(size_t k) const { return ring_[k & mask_]; }

    const double *x_;
    std::vector<int> ring_;
    size_t mask_ = 0;
    size_t head_ = 0;
    size_t tail_ = 0;
};

// One window's range and variance: the variance estimated from running sums
// with a bound of how far the exact one (computed in full, as any caller
// would) can lie from the estimate, and the exact one once it was needed.
struct Window
{
    int start = 0;
    double range = 0.0;
    double estimate = 0.0;
    double error = 0.0;
    bool exact = false;
    double variance = 0.0;

    double score() const { return range + std::sqrt(variance); }
    double lowScore() const
    {
        if (exact)
            return score();
        return (range + std::sqrt(std::max(0.0, estimate - error))) * (1.0 - 16 * Eps);
    }
    double highScore() const
    {
        if (exact)
            return score();
        return (range + std::sqrt(estimate + error)) * (1.0 + 16 * Eps);
    }
};

class QuietSearch
{
public:
    QuietSearch(const QVector<double> &values, int window)
        : x_(values.constData())
        , w_(window)
    {
    }

    // The variance of the window as the sample statistics give it. A window
    // of equal values has the same variance wherever it lies: a flat signal
    // computes it once.
    void makeExact(Window &c)
    {
        if (c.exact)
            return;
        const double first = x_[c.start];
        if (c.range == 0.0 && flatKnown_ && std::memcmp(&first, &flatValue_, sizeof first) == 0) {
            c.variance = flatVariance_;
        } else {
            c.variance = SampleStatistics::variance(x_ + c.start, x_ + c.start + w_, 0, false);
            if (c.range == 0.0) {
                flatKnown_ = true;
                flatValue_ = first;
                flatVariance_ = c.variance;
            }
        }
        c.exact = true;
    }

    // Whether a's score is greater than b's, exactly as computed in full.
    bool scoreGreater(Window &a, Window &b)
    {
        if (a.lowScore() > b.highScore())
            return true;
        if (a.highScore() <= b.lowScore())
            return false;
        makeExact(a);
        makeExact(b);
        return a.score() > b.score();
    }

    // The window at s is the first after windows that were not slid over.
    void skip() { stale_ = true; }

    // Running sums of (x - k) over the window. They start afresh every w
    // windows, so rounding cannot pile up, and after skipped windows.
    void slideTo(int s)
    {
        if (s % w_ == 0 || stale_) {
            stale_ = false;
            k_ = x_[s];
            s1_ = 0.0;
            s2_ = 0.0;
            m_ = 0.0;
            for (int i = s; i < s + w_; ++i)
                add(x_[i] - k_);
            return;
        }
        const double in = x_[s + w_ - 1] - k_;
        const double out = x_[s - 1] - k_;
        m_ = std::max(m_, std::fabs(in));
        s1_ += in - out;
        s2_ += in * in - out * out;
    }

    // The estimate of the window at s and its error bound. m_ bounds every
    // term the sums have held since they started afresh; lo and hi are the
    // window's extremes.
    void estimate(Window &c, double lo, double hi) const
    {
        if (w_ == 1) {
            c.exact = true;
            c.variance = 0.0;
            return;
        }
        const double w = w_;
        c.estimate = (s2_ - s1_ * s1_ / w) / (w - 1.0);
        // Rounding of the running sums, and of the full computation: its
        // mean can be off by about (w + 1) eps |x|, which adds w e^2.
        const double sums = 16.0 * (w + 8.0) * Eps * m_ * m_;
        const double meanError = 2.0 * (w + 1.0) * Eps * std::max(std::fabs(lo), std::fabs(hi));
        const double spread = c.range + meanError;
        const double full = (w * (2.0 * c.range * meanError + meanError * meanError)
                             + 2.0 * (w + 3.0) * w * Eps * spread * spread)
            / (w - 1.0);
        c.error = 16.0 * (sums + full) + 4.0 * Eps * std::fabs(c.estimate) + DBL_MIN;
    }

    // Whether the window's standard deviation is within the limit.
    bool deviationWithin(Window &c, double sdLimit)
    {
        if (!c.exact) {
            const double square = sdLimit * sdLimit;
            if (c.estimate + c.error < square * (1.0 - 16 * Eps))
                return true;
            if (c.estimate - c.error > square * (1.0 + 16 * Eps))
                return false;
            makeExact(c);
        }
        return std::sqrt(c.variance) <= sdLimit;
    }

private:
    void add(double d)
    {
        m_ = std::max(m_, std::fabs(d));
        s1_ += d;
        s2_ += d * d;
    }

    const double *x_;
    int w_;
    double k_ = 0.0;
    double s1_ = 0.0;
    double s2_ = 0.0;
    double m_ = 0.0;
    bool stale_ = false;
    bool flatKnown_ = false;
    double flatValue_ = 0.0;
    double flatVariance_ = 0.0;
};

} // namespace

QVector<QuietPeriod> findQuietPeriods(const QVector<double> &values, int window, double rangeLimit,
                                      double sdLimit)
{
    QVector<QuietPeriod> found;
    const int n = values.size();
    // The last window ends one sample before the end.
    if (window < 1 || window >= n)
        return found;
    const double *x = values.constData();
    SlidingExtreme<true> largest(x, window);
    SlidingExtreme<false> smallest(x, window);
    // A window that holds a lost sample (not finite) is not known to be quiet.
    int lastLost = -1;
    for (int i = 0; i < window - 1; ++i) {
        largest.push(i);
        smallest.push(i);
        if (isLostSample(x[i]))
            lastLost = i;
    }
    QuietSearch search(values, window);
    std::vector<Window> periods;
    for (int s = 0; s <= n - window - 1; ++s) {
        largest.push(s + window - 1);
        smallest.push(s + window - 1);
        largest.dropBefore(s);
        smallest.dropBefore(s);
        if (isLostSample(x[s + window - 1]))
            lastLost = s + window - 1;
        if (lastLost >= s) {
            search.skip();
            continue;
        }
        search.slideTo(s);
        const double lo = smallest.value();
        const double hi = largest.value();
        Window c;
        c.start = s;
        c.range = hi - lo;
        if (!(c.range <= rangeLimit))
            continue;
        search.estimate(c, lo, hi);
        if (!search.deviationWithin(c, sdLimit))
            continue;
        if (periods.empty() || s > periods.back().start + window)
            periods.push_back(c);
        else if (search.scoreGreater(periods.back(), c))
            periods.back() = c;
    }
    found.reserve(int(periods.size()));
    for (const Window &p : periods)
        found.append({p.start, p.start + window});
    return found;
}

namespace {

QVector<double> periodMeans(const double *x, const QVector<QuietPeriod> &periods)
{
    QVector<double> means;
    means.reserve(periods.size());
    for (const QuietPeriod &p : periods)
        means.append(SampleStatistics::mean(x + p.start, x + p.end, 0, false));
    return means;
}

// The largest minus the smallest of the means; 0 for fewer than two.
double spreadOf(const QVector<double> &means)
{
    if (means.size() < 2)
        return 0.0;
    const auto range = std::minmax_element(means.cbegin(), means.cend());
    return *range.second - *range.first;
}

// Calls f(i, b) with the baseline value b of every sample i < n, in order,
// through the means of the periods.
template<class F>
void eachBaselineValue(QVector<double> means, int n, const QVector<QuietPeriod> &periods, F f)
{
    const int count = periods.size();
    QVector<int> centres(count);
    for (int j = 0; j < count; ++j) {
        const QuietPeriod &p = periods.at(j);
        centres[j] = p.start + (p.end - p.start) / 2;
    }
    if (count > 4) {
        const QVector<double> raw = means;
        for (int j = 2; j <= count - 3; ++j)
            means[j] = (raw[j - 2] + raw[j - 1] + raw[j] + raw[j + 1] + raw[j + 2]) / 5.0;
    }
    for (int i = 0; i < centres[0]; ++i)
        f(i, means[0]);
    for (int j = 1; j < count; ++j) {
        const int span = centres[j] - centres[j - 1];
        const double rise = means[j] - means[j - 1];
        for (int t = 0; t < span; ++t)
            f(centres[j - 1] + t, means[j - 1] + t * rise / span);
    }
    for (int i = centres[count - 1]; i < n; ++i)
        f(i, means[count - 1]);
}

} // namespace

QVector<double> baselineThrough(const QVector<double> &values, const QVector<QuietPeriod> &periods)
{
    QVector<double> baseline(values.size(), 0.0);
    if (!periods.isEmpty()) {
        double *b = baseline.data();
        eachBaselineValue(periodMeans(values.constData(), periods), values.size(), periods,
                          [b](int i, double value) { b[i] = value; });
    }
    return baseline;
}

QVector<double> quietPeriodBaseline(const QVector<double> &values, int window, double rangeLimit,
                                    double sdLimit, int &count)
{
    const QVector<QuietPeriod> periods = findQuietPeriods(values, window, rangeLimit, sdLimit);
    count = periods.size();
    return baselineThrough(values, periods);
}

OffsetRemoval removeHeadVelocityOffset(QVector<double> &velocity, double rateHz,
                                       const SensorSettings &gyro, const ReportLine &report)
{
    OffsetRemoval result;
    report(ProcessingText::tr("Calculating head velocity signal offset..."));
    double *first = velocity.data();
    double *last = first + velocity.size();
    if (!gyro.automaticOffset) {
        report(ProcessingText::tr("Removing head velocity signal offset..."));
        addToRange(first, last, -gyro.offset);
        report(ProcessingText::tr("Offset removed"));
        return result;
    }
    // Below 2 Hz one second holds fewer than the two samples a window needs.
    if (!(rateHz >= 2.0)) {
        result.method = OffsetMethod::NotRemoved;
        report(ProcessingText::tr(
            "Sampling frequency below 2 Hz - head velocity signal offset not removed"));
        return result;
    }
    const double seconds = velocity.size() / rateHz;
    if (seconds < 60.0) {
        const QuietestWindow quiet = quietestWindow(unsigned(rateHz), first, last);
        if (!quiet.found) {
            // Less than a second with a value: the offset is the mean of what there is, as
            // for a recording shorter than the window.
            const auto values = std::count_if(first, last, [](double v) { return !isLostSample(v); });
            if (values == 0) {
                result.method = OffsetMethod::NoValues;
                report(ProcessingText::tr("No head velocity sample has a value - head velocity "
                                          "signal offset not removed"));
                return result;
            }
            result.method = OffsetMethod::MeanOfAll;
            report(ProcessingText::tr("Less than one second of samples with a value (%1 samples) "
                                      "- the offset is their mean")
                       .arg(values));
        } else {
            result.method = OffsetMethod::QuietestWindow;
        }
        report(ProcessingText::tr("Removing head velocity signal offset..."));
        addToRange(first, last, -quiet.mean);
        report(ProcessingText::tr("Offset removed"));
        return result;
    }

    struct Try
    {
        double seconds;
        double rangeLimit;
        double sdLimit;
        int needed;
    };
    static const Try tries[] = {{3.0, 20.0, 5.0, 5}, {2.0, 40.0, 10.0, 4}, {1.0, 60.0, 15.0, 3}};
    for (int t = 0; t < 3; ++t) {
        const QVector<QuietPeriod> periods
            = findQuietPeriods(velocity, roundHalfUp(tries[t].seconds * rateHz),
                               tries[t].rangeLimit, tries[t].sdLimit);
        const int count = periods.size();
        result.periodsFound.append(count);
        if (count >= tries[t].needed) {
            result.method = OffsetMethod::QuietPeriods;
            report(ProcessingText::tr("Found %1 offset calculation periods").arg(count));
            // Steady turning is as quiet as rest: periods whose means lie
            // further apart than a period's own range may hold some.
            const QVector<double> means = periodMeans(first, periods);
            const double spread = spreadOf(means);
            if (spread > tries[t].rangeLimit) {
                report(ProcessingText::tr(
                           "Warning! The means of the offset calculation periods spread over %1 "
                           "a.u. (%2 deg/s), more than the range limit of %3 a.u. Steady turning "
                           "may have been taken as offset: choose a fixed offset if the head "
                           "position drifts.")
                           .arg(spread, 0, 'f', 1)
                           .arg(spread / gyro.factor, 0, 'f', 1)
                           .arg(tries[t].rangeLimit));
            }
            report(ProcessingText::tr("Removing head velocity signal offset..."));
            // Subtracted as it is made: the baseline is never held whole.
            eachBaselineValue(means, velocity.size(), periods,
                              [first](int i, double value) { first[i] -= value; });
            report(ProcessingText::tr("Offset removed"));
            return result;
        }
        if (t < 2) {
            report(ProcessingText::tr(
                       "Not enough offset caculation periods found (%1). Repeating with more "
                       "tolerant thresholds...")
                       .arg(count));
        }
    }
    result.method = OffsetMethod::BlockMedians;
    report(ProcessingText::tr("Not enough offset caculation periods found (%1). Using alternate "
                              "approach...")
               .arg(result.periodsFound.last()));
    const QVector<double> baseline = blockMedianBaseline(velocity, roundHalfUp(10.0 * rateHz));
    report(ProcessingText::tr("Removing head velocity signal offset..."));
    const double *b = baseline.constData();
    for (double *v = first; v != last; ++v, ++b)
        *v -= *b;
    report(ProcessingText::tr("Offset removed"));
    return result;
}

int longestBridgedHeadLoss(double rateHz)
{
    const double samples = std::floor(0.1 * rateHz + 0.5);
    if (!(samples >= 1.0) || isLostSample(samples))
        return 1;
    return samples >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                              : int(samples);
}

QVector<LostStretch> bridgeHeadVelocityLoss(QVector<double> &velocity, double rateHz)
{
    return bridgeLostStretches(velocity, longestBridgedHeadLoss(rateHz));
}

QVector<double> integrateHeadVelocity(const QVector<double> &velocity, double rateHz,
                                      double deadBand)
{
    const int n = velocity.size();
    QVector<double> position;
    reserveLarge(position, size_t(n));
    position.resize(n); // zeros
    if (n == 0)
        return position;
    // A copy only where there is a short loss to bridge.
    QVector<double> bridged = velocity;
    bridgeHeadVelocityLoss(bridged, rateHz);
    const double dt = 1.0 / rateHz;
    const double band = std::fabs(deadBand);
    // A lost velocity counts as no movement: the position is held over it.
    const auto moving
        = [band](double v) { return !isLostSample(v) && !(v >= -band && v <= band) ? v : 0.0; };
    const double *v = bridged.constData();
    double *p = position.data();
    double previous = moving(v[0]);
    for (int i = 1; i < n; ++i) {
        const double current = moving(v[i]);
        // Halved apart, so two finite velocities never add up beyond a double.
        const double next = p[i - 1] + (previous / 2.0 + current / 2.0) * dt;
        p[i] = isLostSample(next) ? p[i - 1] : next;
        previous = current;
    }
    return position;
}
