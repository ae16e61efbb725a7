#include "heartratedetector.h"

#include "lostsample.h"

#include <cmath>

namespace {

// Milliseconds to samples, halves rounded upward; far too large values saturate.
qint64 toSamples(quint32 ms, double msPerSample)
{
    const double s = std::floor(ms / msPerSample + 0.5);
    return s < 4e18 ? qint64(s) : qint64(4e18);
}

} // namespace

bool HeartRateDetector::isPeak(const double *x, qint64 n, qint64 i, qint64 h)
{
    if (i < h || i > n - h - 1 || isLostSample(x[i]))
        return false;
    // Nearest neighbours first: on a slope the test fails at once. A lost sample is no peak,
    // and one in the window leaves the peak unknown.
    for (qint64 d = 1; d <= h; ++d) {
        if (!(x[i - d] <= x[i]) || (d < h && !(x[i + d] <= x[i])) || isLostSample(x[i - d])
            || (d < h && isLostSample(x[i + d])))
            return false;
    }
    return true;
}

QVector<double> &HeartRateDetector::detect(QVector<double> &output, const QVector<double> &pulse,
                                           double msPerSample, QVector<int> *peaks) const
{
    const qint64 n = pulse.size();
    output = QVector<double>(int(n), 0.0);
    if (peaks)
        peaks->clear();
    if (!(msPerSample > 0.0) || !std::isfinite(msPerSample))
        return output;
    const qint64 window = toSamples(params_.windowMs, msPerSample);
    const qint64 minInterval = toSamples(params_.minIntervalMs, msPerSample);
    const qint64 maxInterval = toSamples(params_.maxIntervalMs, msPerSample);
    const qint64 h = window / 2;
    const double *x = pulse.constData();

    double rate = 70.0;
    qint64 last = -1;
    // The latest lost sample (not finite) at or before the sample tested: an interval across
    // it is not measured, since a beat may have been lost with it.
    qint64 lost = -1;
    for (qint64 k = 0; k < h && k < n; ++k) {
        if (isLostSample(x[k]))
            lost = k;
    }
    for (qint64 i = h; i <= n - h - 1; ++i) {
        if (isLostSample(x[i]))
            lost = i;
        const bool peak = isPeak(x, n, i, h);
        // A beat may have been lost with the lost sample: a peak too soon after it may be
        // that beat's dicrotic wave, as one too soon after a beat is.
        if (peak && (lost < 0 || i - lost >= minInterval)) {
            if (last < 0) {
                last = i;
                if (peaks)
                    peaks->append(int(i));
            } else if (i - last >= minInterval) {
                const qint64 interval = i - last;
                const bool measured = lost < last;
                last = i;
                if (measured && interval <= maxInterval)
                    rate = 60000.0 / (interval * msPerSample);
                if (peaks)
                    peaks->append(int(i));
            }
        }
        output[int(i)] = rate;
    }
    return output;
}
