#include "processingsteps.h"

#include "derivativekernels.h"
#include "headposition.h"
#include "heartratedetector.h"
#include "signalfilters.h"
#include "vexareader.h"
#include "vexavalue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <utility>

namespace {

// The unit of an eye velocity whose source has no usable calibration.
const char pointsPerMs[] = "pt/ms";

// A factor of 0 (or one that is not a number) cannot be divided by: a file
// may hold one, and a widened spin box may be set to one.
bool usableFactor(double factor)
{
    return std::isfinite(factor) && factor != 0.0;
}

QString fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

bool validSignal(int signal, unsigned count)
{
    return signal >= 0 && unsigned(signal) < count;
}

// A derived signal keeps its source's rate and packets and holds doubles;
// its index names the source until the run gives it an id of its own.
SignalDescriptor derivedFrom(const SignalDescriptor &source, int signal)
{
    SignalDescriptor d = source;
    d.index = quint32(signal);
    d.valueType = SignalDescriptor::valueTypeFromInt(3);
    d.sampleSize = 8;
    d.calibrated = true;
    d.calibOffset = 0.0;
    return d;
}

// Loads source signal `signal` (described by `source`) whole as raw values,
// saying so with `loading` and, when it cannot be read, with `failed`.
bool loadWhole(VexaReader &reader, int signal, const SignalDescriptor &source,
               const QString &loading, const QString &failed, const ReportLine &report,
               QVector<double> &values)
{
    report(loading);
    if (!reader.loadSignal(unsigned(signal), values, false)) {
        report(failed);
        return false;
    }
    report(ProcessingText::tr("Signal data loaded - %1 data samples").arg(values.size()));
    // Only float samples can be lost (no finite value where the recorder lost the signal).
    if (source.valueType == ValueType::Float) {
        const auto lost = std::count_if(values.cbegin(), values.cend(),
                                        [](double v) { return isLostSample(v); });
        if (lost > 0)
            report(ProcessingText::tr("Lost samples (no value): %1").arg(qint64(lost)));
    }
    return true;
}

// A beat rises from the trough before it by this many times the noise of the smoothed signal
// it is found in. A sensor that gives only noise (off, saturated, flickering by a bit or two)
// rises that far at one maximum in a few thousand, at two in a row (which a rate needs)
// practically never; a pulse two and a half times as high as its sensor's noise rises past
// it at nearly every beat.
const double beatAboveNoise = 6.5;

// The noise (the standard deviation) of `smooth`, the running mean of `window` samples whose
// window/2 samples at each end are raw, in blocks of `block` samples, from the root mean
// square of its second differences: those of white noise's running mean have
// 2 / sqrt(window) times its own deviation, those of a pulse's wave hardly any. Squares, not
// sizes, so that a sensor resting at its top and dipping now and then is not taken for a
// quiet one. A block without finite ones has none (0).
QVector<double> noiseOfBlocks(const QVector<double> &smooth, int window, int block)
{
    const int n = smooth.size();
    const int end = window / 2;
    const double ofNoise = 2.0 / std::sqrt(double(window));
    QVector<double> noise((n + block - 1) / block, 0.0);
    for (int b = 0; b < noise.size(); ++b) {
        double sum = 0.0;
        int count = 0;
        const int last = std::min(n - end - 1, (b + 1) * block);
        for (int j = std::max(end + 1, b * block); j < last; ++j) {
            const double d = smooth[j - 1] - 2.0 * smooth[j] + smooth[j + 1];
            if (!isLostSample(d)) {
                sum += d * d;
                ++count;
            }
        }
        if (count > 0)
            noise[b] = std::sqrt(sum / count) / ofNoise;
    }
    return noise;
}

// Whether each sample is the maximum of the detector's window around it, [i - h, i + h): no
// finite sample there is greater.
QVector<bool> windowMaxima(const QVector<double> &x, int h)
{
    const int n = x.size();
    QVector<bool> maximum(n, false);
    std::deque<int> falling; // indexes of the window's finite values, falling
    int added = 0; // the next sample to enter
    for (int i = 0; i < n; ++i) {
        for (; added < std::min(n, i + h); ++added) {
            if (isLostSample(x[added]))
                continue;
            while (!falling.empty() && x[falling.back()] <= x[added])
                falling.pop_back();
            falling.push_back(added);
        }
        while (!falling.empty() && falling.front() < i - h)
            falling.pop_front();
        maximum[i] = !isLostSample(x[i]) && !falling.empty() && !(x[falling.front()] > x[i]);
    }
    return maximum;
}

// Where a beat may be left out, a maximum of the detector's window (of `h` samples each way)
// in `above`, the smoothed pulse less its median, becomes a lost sample in `input`, the
// detector's input, so that no interval is measured across it. The detector passes over a
// maximum that falls short of the margin or lies below the median (`beat`), and over a beat
// less than `minInterval` after the one it took: such a maximum may be a beat the noise hid,
// one a slow baseline pushed down or one found too soon on a flat top; it may as well be the
// beat's own second crest (a reflected wave, an ECG's T wave) or the flicker of the rest
// between two beats. It makes the interval doubtful only where it may really be a beat: about
// where the next beat is due (`dueShare` of the shortest recent interval measured) or rising
// from its trough (`rise`) about as far as the beat taken last, and at least a quarter as far
// (half as far where it passes the margin); not where a beat rising clearly farther (by more
// than `margin`, the noise allows, and half as far again) follows it sooner than the next is
// due or the shortest interval allows: that one is the beat, the maximum the crest of the one
// before. Maxima in a stretch above `fine`'s zero (the smoothed pulse less its median over a
// second, which follows a breathing baseline where the 3-second median does not, so that a
// stretch ends between two beats) with a beat are that beat's top or its wave. A second crest
// that the detector would take for a beat (its own top 400 ms or more after the beat's) stands
// out no more. Before the first beat nothing is known: every maximum counts. The beats are
// those the detector takes in `input`, which may lie beside a higher maximum that is no beat; a
// mark lies at least the shortest interval before the next of them, so that it hides no beat.
// A beat taken sooner than the next is due (a crest or the flicker on a beat's fall) starts no
// interval much longer than the recent ones. Nor does a beat taken with a beat standing higher
// in `above` less than `minInterval` after it, which the detector passes over: either may be
// the beat (a crest, or the flicker on a swelling baseline, taken first); that mark hides the
// next beat only where it comes just the shortest interval after the one taken.
void markLeftOutBeats(QVector<double> &input, const QVector<double> &above,
                      const QVector<double> &fine, const QVector<double> &rise,
                      const QVector<bool> &beat, const std::function<double(int)> &margin, int h,
                      int minInterval, int longest, int from, int to)
{
    const QVector<bool> maximum = windowMaxima(above, h);
    const double lost = std::numeric_limits<double>::quiet_NaN();
    const double dueShare = 0.6;
    const double unknown = 2.5 * minInterval; // the interval expected before one is measured
    int taken = -1; // the beat the detector took last (-1: none since a lost sample)
    int passed = -longest; // the latest beat taken or maximum marked, or sample lost
    bool doubtful = false; // whether a maximum was marked or a sample lost since that beat
    double takenRise = 0.0;
    int before = -1; // the beat taken before it, its rise, and whether a doubt came between
    double beforeRise = 0.0;
    bool doubtfulBefore = true;
    std::array<int, 4> intervals {}; // the recent ones measured
    int recorded = 0;
    int stretchEnd = from; // the end of the stretch above the median that holds i
    bool stretchBeat = false; // whether that stretch holds a beat
    int takenStretchEnd = from; // the end of the stretch of the beat taken last
    // Whether the detector finds a peak at i as `input` stands: a beat lower than a maximum
    // beside it that is no beat is one.
    const auto peak = [&input, h](int i) {
        return HeartRateDetector::isPeak(input.constData(), input.size(), i, h);
    };
    for (int i = from; i < to; ++i) {
        if (i >= stretchEnd && fine[i] > 0.0) {
            stretchBeat = false;
            for (stretchEnd = i; stretchEnd < to && fine[stretchEnd] > 0.0; ++stretchEnd)
                stretchBeat = stretchBeat || (beat[stretchEnd] && maximum[stretchEnd]);
        }
        const bool inBeatStretch = i < stretchEnd && stretchBeat;
        if (isLostSample(input[i])) {
            taken = before = -1;
            passed = i;
            doubtful = true;
            continue;
        }
        const bool detected = beat[i] && peak(i);
        if (!(maximum[i] || detected) || !(rise[i] > 0.0))
            continue; // a flat stretch holds no beat
        // The lower middle of the recent intervals: an early beat's short one or a long pause
        // moves it little.
        const int known = std::min(recorded, int(intervals.size()));
        std::array<int, 4> sorted {};
        for (int k = 0; k < known; ++k) {
            int at = k;
            for (; at > 0 && sorted[std::size_t(at - 1)] > intervals[std::size_t(k)]; --at)
                sorted[std::size_t(at)] = sorted[std::size_t(at - 1)];
            sorted[std::size_t(at)] = intervals[std::size_t(k)];
        }
        const int expected = known > 0 ? sorted[std::size_t((known - 1) / 2)] : int(unknown);
        const bool due = taken < 0 || i - taken >= dueShare * expected;
        const bool own = known > 0 && !due && rise[i] < 0.75 * takenRise;
        if (detected && i - passed >= minInterval) {
            if (own) {
                // The detector would take it: from the notch before it to where it falls,
                // it stands out no more.
                const int notch
                    = int(std::min_element(above.cbegin() + taken + 1, above.cbegin() + i)
                          - above.cbegin());
                for (int j = notch; j < to && (j <= i || beat[j]); ++j)
                    input[j] = -1.0 - j;
                continue;
            }
            // Only an interval between two like beats is one of the pulse's: where the one
            // taken last is unlike (a crest taken for a beat), the one before it.
            const auto like = [&rise, i](double other) {
                return rise[i] < 1.5 * other && other < 1.5 * rise[i];
            };
            int from = -1;
            if (taken >= 0 && !doubtful && like(takenRise))
                from = taken;
            else if (before >= 0 && !doubtfulBefore && !doubtful && like(beforeRise))
                from = before;
            if (from >= 0 && i - from <= longest)
                intervals[std::size_t(recorded++ % int(intervals.size()))] = i - from;
            // A beat sooner than due is one only where the next comes about when due: else
            // the interval after it is none of the pulse's.
            if (!due && known > 0) {
                for (int j = i + minInterval; j < std::min(to, i + longest + 1); ++j) {
                    if (beat[j] && peak(j)) {
                        if (j - i > 1.5 * expected && j - minInterval > i + h)
                            input[j - minInterval] = lost;
                        break;
                    }
                }
            }
            before = taken;
            beforeRise = takenRise;
            doubtfulBefore = doubtful;
            taken = passed = i;
            doubtful = false;
            takenRise = rise[i];
            takenStretchEnd = stretchEnd;
            // A beat standing higher that the detector passes over, as it comes too soon after
            // this one, leaves it unknown which of the two is the beat: no interval from it.
            for (int j = i + h; j < std::min(to, i + minInterval); ++j) {
                if (beat[j] && above[j] > above[i] && peak(j)) {
                    int at = j;
                    for (int k = i + minInterval; k < std::min(to, i + longest + 1); ++k) {
                        if (beat[k] && peak(k)) {
                            at = std::max(i + 1, std::min(j, k - minInterval));
                            break;
                        }
                    }
                    input[at] = lost;
                    passed = at;
                    doubtful = true;
                    break;
                }
            }
            continue;
        }
        if (doubtful || (beat[i] ? i < takenStretchEnd : inBeatStretch))
            continue; // after a doubtful maximum, no interval is measured across this one
        const bool crest = !due && (beat[i] || rise[i] < 0.75 * takenRise);
        // A beat rising clearly farther comes sooner after it than the next is due: it is the
        // crest of the beat before, wherever that beat's interval ends.
        const auto beatSoonAfter = [&]() {
            const int until = std::min(to, i + std::max(minInterval, int(dueShare * expected)));
            for (int j = i + 1; j < until; ++j) {
                if (beat[j] && rise[j] >= 1.5 * rise[i] && rise[j] - rise[i] > margin(j)
                    && peak(j))
                    return true;
            }
            return false;
        };
        if (!crest && rise[i] >= (beat[i] ? 0.5 : 0.25) * takenRise && !beatSoonAfter()) {
            // The mark keeps the detector from any peak for the shortest interval after it:
            // sooner before the next beat it would take, that beat goes too. Anywhere past the
            // beat's window it leaves the interval across unmeasured as well.
            int at = i;
            for (int j = i + 1; j < std::min(to, i + longest); ++j) {
                if (beat[j] && (taken < 0 || j - taken >= minInterval) && peak(j)) {
                    if (j - minInterval < i && (taken < 0 || j - minInterval > taken + h))
                        at = std::max(passed + 1, j - minInterval);
                    break;
                }
            }
            input[at] = lost;
            passed = at;
            doubtful = true;
        }
    }
}

// Where a pulse is, the rate stays; elsewhere within [from, to) it becomes lost. A pulse is two
// beats or more, each measured against the one before it (gaveRate[k]: the interval from beat
// k to beat k + 1 gave the rate), and lasts from `longest` before its first beat to `longest`
// after its last. A pulse that begins more than `longest` after the one before has no rate
// until its own first interval: the detector's, held from that pulse, is not this one's.
// Returns the index of the first pulse's first beat, -1 without one.
int leaveOutNoPulse(QVector<double> &rate, const QVector<int> &beats, const QVector<bool> &gaveRate,
                    int longest, int from, int to)
{
    const double lost = std::numeric_limits<double>::quiet_NaN();
    to = std::min(to, rate.size());
    int found = -1;
    int next = std::max(0, from); // the first sample not yet covered or left out
    int before = -1; // the last beat of the pulse before
    for (int first = 0; first < beats.size();) {
        int last = first;
        while (last + 1 < beats.size() && gaveRate[last])
            ++last;
        if (last > first) {
            if (found < 0)
                found = first;
            const int start = std::max(next, beats[first] - longest);
            const bool apart = before >= 0 && beats[first] - before > longest;
            for (int i = next; i < std::min(apart ? beats[first + 1] : start, to); ++i)
                rate[i] = lost;
            next = std::max(next, std::min(to, beats[last] + longest + 1));
            before = beats[last];
        }
        first = last + 1;
    }
    for (int i = next; i < to; ++i)
        rate[i] = lost;
    return found;
}

} // namespace

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

SignalDescriptor eyeVelocityDescriptor(const SignalDescriptor &source, double rateHz)
{
    SignalDescriptor d = derivedFrom(source, int(source.index));
    d.name = source.name + VexaString(" velocity");
    d.shortName = VexaString("Vel_") + source.shortName;
    if (source.calibrated && usableFactor(source.calibFactor)) {
        d.calibFactor = source.calibFactor / rateHz;
        d.calibUnit = source.calibUnit + VexaString("/s");
    } else {
        d.calibFactor = 1000.0 / rateHz;
        d.calibUnit = VexaString(pointsPerMs);
    }
    return d;
}

double eyeVelocityPerSecond(const SignalDescriptor &stored)
{
    return stored.calibrated && stored.calibUnit == VexaString(pointsPerMs) ? 1000.0 : 1.0;
}

bool storedSignalFits(const SignalDescriptor &stored, const SignalDescriptor &expected)
{
    const bool sameRate = stored.freqPeriodMs == expected.freqPeriodMs
        && stored.freqSamples == expected.freqSamples
        && stored.samplesPerPacket == expected.samplesPerPacket;
    // A factor may be a quotient: equal to its last bits, not always to each.
    const bool sameCalibration = stored.calibrated == expected.calibrated
        && stored.calibUnit == expected.calibUnit && stored.calibOffset == expected.calibOffset
        && std::fabs(stored.calibFactor - expected.calibFactor)
            <= 1e-9 * std::fabs(expected.calibFactor);
    return sameRate && sameCalibration;
}

bool eyeVelocityFits(const SignalDescriptor &stored, const SignalDescriptor &source, double rateHz)
{
    return storedSignalFits(stored, eyeVelocityDescriptor(source, rateHz));
}

SignalDescriptor headPositionDescriptor(const SignalDescriptor &velocity)
{
    SignalDescriptor d = velocity;
    d.calibUnit = VexaString("deg");
    return d;
}

bool headPositionFits(const SignalDescriptor &stored, const SignalDescriptor &velocity)
{
    return storedSignalFits(stored, headPositionDescriptor(velocity));
}

bool eyeVelocityStep(VexaReader &reader, const VexaHeader &header, int signal,
                     const ReportLine &report, DerivedSignal &velocity)
{
    if (!validSignal(signal, header.signalCount())) {
        report(ProcessingText::tr("No signal selected for processing - skipping"));
        return false;
    }
    const SignalDescriptor source = header.signal(unsigned(signal));
    report(ProcessingText::tr("Selected eye position signal: %1").arg(source.name.toQString()));
    QVector<double> position;
    if (!loadWhole(reader, signal, source,
                   ProcessingText::tr("Loading eye position data from the source data file..."),
                   ProcessingText::tr("Error! Failed to load signal data from the source file!"),
                   report, position))
        return false;
    report(ProcessingText::tr("Calculating velocity data..."));
    // The velocity filter's derivative, written over the positions: a long
    // recording's signal is held once.
    if (!applyKernelInPlace(position, 5, 11, false, derivative11At)) {
        report(ProcessingText::tr("Error! Failed to calculated velocity!"));
        return false;
    }
    report(ProcessingText::tr("Velocity data calculated"));
    report(ProcessingText::tr("Success!"));
    velocity.descriptor = eyeVelocityDescriptor(source, header.signalFrequency(unsigned(signal)));
    velocity.descriptor.index = quint32(signal);
    velocity.data = position;
    return true;
}

HeartRateOutcome heartRate(const QVector<double> &pulse, double msPerSample, QVector<double> &rate,
                           QVector<int> *measured)
{
    if (measured)
        measured->clear();
    const int smoothing = 11;
    QVector<double> smooth;
    if (!movingAverageFilter(pulse, smooth, smoothing))
        return HeartRateOutcome::NotSmoothed;
    // The median filter widens an even window by one; a shorter signal
    // would keep its values unfiltered.
    int window = roundHalfUp(3000.0 / msPerSample);
    if (window < 1)
        window = 1;
    if (smooth.size() < (window % 2 == 0 ? window + 1 : window))
        return HeartRateOutcome::NoMedian;
    if (std::none_of(pulse.cbegin(), pulse.cend(), [](double v) { return !isLostSample(v); }))
        return HeartRateOutcome::Lost;
    // The median runs over the lost stretches bridged, which the subtraction below leaves
    // lost, so the detector sees no beat in them.
    QVector<double> bridged = smooth;
    bridgeLostStretches(bridged, bridged.size(), LostEnds::Held);
    QVector<double> median;
    if (!movingMedianFilter(bridged, median, window))
        return HeartRateOutcome::NoMedian;
    // A breathing baseline moves the 3-second median far from the pulse's own middle; one
    // over a second, about a beat, follows it. It tells where a beat's wave ends.
    const int localWindow = std::max(1, roundHalfUp(1000.0 / msPerSample));
    QVector<double> local;
    if (!movingMedianFilter(bridged, local, localWindow))
        return HeartRateOutcome::NoMedian;
    // Where no whole window fits the filter keeps the signal itself, which
    // would leave nothing but a flat line there, every point of it a beat.
    // The nearest whole window's median stands in.
    const int n = smooth.size();
    const int half = window / 2;
    const int localHalf = localWindow / 2;
    for (int i = 0; i < half; ++i) {
        median[i] = median[half];
        median[n - 1 - i] = median[n - 1 - half];
    }
    for (int i = 0; i < localHalf; ++i) {
        local[i] = local[localHalf];
        local[n - 1 - i] = local[n - 1 - localHalf];
    }
    // The pulse above its local median, in the bridged copy's place.
    QVector<double> fine = std::move(bridged);
    for (int i = 0; i < n; ++i)
        fine[i] = smooth[i] - local[i];
    local = QVector<double>();
    // A beat stands above the median and rises from the trough of the detector's window
    // before it by more than the smoothed signal's noise allows (the noisiest of its
    // 1.5-second block and the two beside it, so that noise next to a pulse does not pass as
    // one). A sample that is no beat takes a value below the one before it, so it is the
    // maximum of no window: a flat or noisy stretch would otherwise hold beats. What stands
    // out is left as it is; lost samples stay lost, and so does a maximum that may be a beat
    // left out. The average's ends keep raw samples: no beats there.
    HeartRateDetector detector;
    HeartRateParams params = detector.parameters();
    params.windowMs = 400;
    params.minIntervalMs = 400;
    params.maxIntervalMs = 2000;
    detector.setParameters(params);
    const int detectorWindow = roundHalfUp(params.windowMs / msPerSample);
    const int h = detectorWindow / 2;
    const int minInterval = roundHalfUp(params.minIntervalMs / msPerSample);
    const int block = std::max(1, half);
    const int smoothEnd = smoothing / 2;
    const QVector<double> noise = noiseOfBlocks(smooth, smoothing, block);
    QVector<double> above(n);
    for (int i = 0; i < n; ++i)
        above[i] = smooth[i] - median[i];
    // The noisiest of a sample's 1.5-second block and the two beside it, times the margin.
    const auto margin = [&noise, block](int i) {
        const int b = i / block;
        return beatAboveNoise
            * std::max({noise[b], noise[std::max(0, b - 1)],
                        noise[std::min(noise.size() - 1, b + 1)]});
    };
    QVector<bool> beat(n, false);
    QVector<double> rise(n, 0.0); // from the trough of the detector's window before
    std::deque<std::pair<int, double>> troughs; // rising values of the window, lowest first
    for (int i = 0; i < n; ++i) {
        const double value = smooth[i];
        const bool smoothed = i >= smoothEnd && i < n - smoothEnd;
        if (smoothed && !isLostSample(value)) {
            while (!troughs.empty() && troughs.back().second >= value)
                troughs.pop_back();
            troughs.emplace_back(i, value);
        }
        while (!troughs.empty() && troughs.front().first < i - detectorWindow)
            troughs.pop_front();
        smooth[i] = above[i];
        if (isLostSample(smooth[i]))
            continue;
        if (smoothed && !troughs.empty())
            rise[i] = value - troughs.front().second;
        beat[i] = smoothed && above[i] > 0.0 && rise[i] > margin(i);
        if (!beat[i])
            smooth[i] = -1.0 - i;
    }
    const int longest = roundHalfUp(params.maxIntervalMs / msPerSample);
    markLeftOutBeats(smooth, above, fine, rise, beat, margin, h, minInterval, longest, smoothEnd,
                     n - smoothEnd);

    QVector<int> beats;
    detector.detect(rate, smooth, msPerSample, &beats);
    // An interval gives the rate when it is no longer than the longest and no lost sample
    // (nor a beat the noise may have hidden) lies within it.
    const auto lostWithin = [&smooth](int from, int to) {
        return std::any_of(smooth.cbegin() + from, smooth.cbegin() + to, isLostSample);
    };
    QVector<bool> gaveRate(beats.size(), false);
    for (int k = 0; k + 1 < beats.size(); ++k)
        gaveRate[k] = beats[k + 1] - beats[k] <= longest && !lostWithin(beats[k], beats[k + 1]);
    // The detector holds a rate across a stretch without beats and starts at 70: where no
    // pulse is, neither is a rate. Its half window at each end stays 0. The start value
    // stands only before a pulse that is the first thing found; after a hidden beat or a
    // lost sample it would stand for a rate never measured.
    const int first = leaveOutNoPulse(rate, beats, gaveRate, longest, h, n - h);
    if (first < 0) {
        rate.clear();
        return HeartRateOutcome::NoBeat;
    }
    if (first > 0 || lostWithin(0, beats[first]))
        std::fill(rate.begin() + h, rate.begin() + beats[first + 1],
                  std::numeric_limits<double>::quiet_NaN());
    for (int k = 0; measured && k + 1 < beats.size(); ++k) {
        if (gaveRate[k])
            measured->append(beats[k + 1]);
    }
    return HeartRateOutcome::Calculated;
}

bool heartRateStep(VexaReader &reader, const VexaHeader &header, int signal,
                   const ReportLine &report, DerivedSignal &rate)
{
    if (!validSignal(signal, header.signalCount())) {
        report(ProcessingText::tr("No signal selected for processing - skipping"));
        return false;
    }
    const SignalDescriptor source = header.signal(unsigned(signal));
    report(ProcessingText::tr("Selected signal: %1").arg(source.name.toQString()));
    QVector<double> pulse;
    if (!loadWhole(reader, signal, source,
                   ProcessingText::tr("Loading pulsoxymeter signal from the source data file..."),
                   ProcessingText::tr("Error! Failed to load signal data!"), report, pulse))
        return false;
    report(ProcessingText::tr("Low-pass filtering signal data..."));
    QVector<double> data;
    const HeartRateOutcome outcome = heartRate(pulse, header.signalMSecs(unsigned(signal)), data);
    if (outcome == HeartRateOutcome::NotSmoothed) {
        report(ProcessingText::tr("Error! Failed to low-pass filter signal data!"));
        return false;
    }
    report(ProcessingText::tr("Signal filtered"));
    if (outcome == HeartRateOutcome::NoMedian) {
        report(ProcessingText::tr("Error! The signal is shorter than the 3-second median window: "
                                  "its slow component cannot be removed!"));
        return false;
    }
    report(ProcessingText::tr("Calculating heart rate signal..."));
    if (outcome == HeartRateOutcome::Lost) {
        report(ProcessingText::tr("Error! No pulse found: every sample of the signal is lost "
                                  "(no value) - no heart rate signal!"));
        return false;
    }
    if (outcome == HeartRateOutcome::NoBeat) {
        report(ProcessingText::tr("Error! No pulse found: the signal never stands out from its "
                                  "own noise (is the sensor off?) - no heart rate signal!"));
        return false;
    }
    report(ProcessingText::tr("Heart rate signal calculated"));
    const auto withoutPulse
        = std::count_if(data.cbegin(), data.cend(), [](double v) { return isLostSample(v); });
    if (withoutPulse > 0) {
        const double ms = header.signalMSecs(unsigned(signal));
        report(ProcessingText::tr("Warning! No pulse found in %1 s of %2 s (%3 %): the heart "
                                  "rate is left out there (lost samples)")
                   .arg(QString::number(withoutPulse * ms / 1000.0, 'f', 1))
                   .arg(QString::number(data.size() * ms / 1000.0, 'f', 1))
                   .arg(QString::number(100.0 * withoutPulse / data.size(), 'f', 1)));
    }
    report(ProcessingText::tr("Success!"));
    rate.descriptor = derivedFrom(source, signal);
    rate.descriptor.name = VexaString("heart rate");
    rate.descriptor.shortName = VexaString("HR");
    rate.descriptor.calibFactor = 1.0;
    rate.descriptor.calibUnit = VexaString("/min");
    rate.data = data;
    return true;
}

bool headPositionStep(VexaReader &reader, const VexaHeader &header,
                      const QVector<SignalDescriptor> &outputSignals, int signal,
                      const SensorSettings &gyro, const ReportLine &report, DerivedSignal &velocity,
                      DerivedSignal &position)
{
    if (!validSignal(signal, header.signalCount()) || signal >= outputSignals.size()) {
        report(ProcessingText::tr("No signal selected for processing - skipping"));
        return false;
    }
    const SignalDescriptor &source = outputSignals.at(signal);
    report(ProcessingText::tr("Selected head velocity signal: %1").arg(source.name.toQString()));
    if (!usableFactor(gyro.factor)) {
        report(ProcessingText::tr("Error! The calibration factor must not be zero!"));
        return false;
    }
    QVector<double> raw;
    if (!loadWhole(reader, signal, source,
                   ProcessingText::tr("Loading head velocity signal from the source data file..."),
                   ProcessingText::tr("Error! Failed to load signal data!"), report, raw))
        return false;
    const double rate = header.signalFrequency(unsigned(signal));
    report(ProcessingText::tr("Head velocity sampling frequency is %1 Hz").arg(rate));
    QVector<double> v = std::move(raw);
    // A short loss is bridged before the smoothing would spread it over its window, and the
    // offset is searched on the velocity so bridged; then it is lost again: the velocity
    // keeps it, and the integration bridges it once more.
    const QVector<LostStretch> bridged = bridgeHeadVelocityLoss(v, rate);
    if (!bridged.isEmpty()) {
        report(ProcessingText::tr("Lost samples bridged (stretches of up to %1 samples): %2")
                   .arg(longestBridgedHeadLoss(rate))
                   .arg(samplesIn(bridged)));
    }
    report(ProcessingText::tr("Low-pass filtering of the head velocity signal..."));
    // The smoothing filter written over the raw values.
    if (!applyKernelInPlace(v, 5, 11, false, smoothing11At)) {
        report(ProcessingText::tr("Error! Failed to low-pass filter head velocity signal!"));
        return false;
    }
    report(ProcessingText::tr("Signal filtered"));
    removeHeadVelocityOffset(v, rate, gyro, report);
    markLost(v, bridged);
    report(ProcessingText::tr("Calculating head position signal..."));
    position.data = integrateHeadVelocity(v, rate, gyro.factor);
    report(ProcessingText::tr("Head position signal calculated"));

    velocity.descriptor = derivedFrom(source, signal);
    velocity.descriptor.calibFactor = gyro.factor;
    velocity.descriptor.calibUnit = VexaString("deg/s");
    velocity.data = v;
    position.descriptor = headPositionDescriptor(velocity.descriptor);
    return true;
}

bool calibrateAccelerometerStep(QVector<SignalDescriptor> &outputSignals, int signal,
                                const SensorSettings &acc, const ReportLine &report)
{
    if (signal < 0 || signal >= outputSignals.size()) {
        report(ProcessingText::tr("No signal selected for processing - skipped"));
        return false;
    }
    if (!usableFactor(acc.factor)) {
        report(ProcessingText::tr("Error! The calibration factor must not be zero!"));
        return false;
    }
    SignalDescriptor &entry = outputSignals[signal];
    entry.calibrated = true;
    entry.calibFactor = acc.factor;
    entry.calibOffset = acc.offset;
    entry.calibUnit = VexaString("g");
    report(ProcessingText::tr("Entered factor value: %1 a.u./1g").arg(fixed3(acc.factor)));
    report(ProcessingText::tr("Entered offset value: %1 a.u.").arg(fixed3(acc.offset)));
    report(ProcessingText::tr("Success!"));
    return true;
}

QVector<double> headTilt(QVector<double> raw, double factor, double offset, int *clamped)
{
    const double pi = 3.141592653589793;
    int held = 0;
    for (double &x : raw) {
        // A lost sample has no tilt, and is no sample beyond 1 g.
        if (isLostSample(x)) {
            x = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        const double a = (x - offset) / factor;
        held += a > 1.0 || a < -1.0;
        x = a > 1.0 ? 90.0 : a < -1.0 ? -90.0 : std::asin(a) * 180.0 / pi;
    }
    if (clamped)
        *clamped = held;
    return raw;
}

bool headTiltStep(VexaReader &reader, const QVector<SignalDescriptor> &outputSignals, int signal,
                  const SensorSettings &acc, const ReportLine &report, DerivedSignal &tilt)
{
    if (signal < 0 || signal >= outputSignals.size()) {
        report(ProcessingText::tr("No signal selected for processing - skipped"));
        return false;
    }
    report(ProcessingText::tr("Entered factor value: %1 a.u./1g").arg(fixed3(acc.factor)));
    report(ProcessingText::tr("Entered offset value: %1 a.u.").arg(fixed3(acc.offset)));
    if (!usableFactor(acc.factor)) {
        report(ProcessingText::tr("Error! The calibration factor must not be zero!"));
        return false;
    }
    QVector<double> raw;
    if (!loadWhole(reader, signal, outputSignals.at(signal),
                   ProcessingText::tr("Loading accelerometer data from the source data file..."),
                   ProcessingText::tr("Error! Failed to load signal data!"), report, raw))
        return false;
    report(ProcessingText::tr("Calculating head tilt in arc degrees..."));
    const int samples = raw.size();
    int clamped = 0;
    tilt.data = headTilt(std::move(raw), acc.factor, acc.offset, &clamped);
    // Held samples mean a calibration that does not fit the sensor, which
    // a flat line at 90 degrees would otherwise hide.
    if (clamped > samples / 2) {
        report(ProcessingText::tr("Warning! Most samples (%1 of %2) lie beyond 1 g and were held "
                                  "at +-90 degrees: the factor and offset do not seem to fit "
                                  "this accelerometer.")
                   .arg(clamped)
                   .arg(samples));
    } else if (clamped > 0) {
        report(ProcessingText::tr("Warning! %1 of %2 samples lie beyond 1 g and were held at +-90 "
                                  "degrees.")
                   .arg(clamped)
                   .arg(samples));
    }
    tilt.descriptor = derivedFrom(outputSignals.at(signal), signal);
    tilt.descriptor.calibFactor = 1.0;
    tilt.descriptor.calibUnit = VexaString("deg");
    report(ProcessingText::tr("Success!"));
    return true;
}
