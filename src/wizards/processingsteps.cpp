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
#include <tuple>
#include <utility>
#include <vector>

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
// `flicker` receives how far the flicker moves the running mean in each block:
// the same, but where a few samples carry the root mean square, more than twice the typical
// size of the second differences (the median's, 0.6745 deviations of noise; noise's root mean
// square is about its typical size), the typical size tells: those few are a narrow wave's
// corners (an electrocardiogram's R wave at a low sampling rate, which the running mean turns
// into a box), not noise.
QVector<double> noiseOfBlocks(const QVector<double> &smooth, int window, int block,
                              QVector<double> &flicker)
{
    const int n = smooth.size();
    const int end = window / 2;
    const double ofNoise = 2.0 / std::sqrt(double(window));
    QVector<double> noise((n + block - 1) / block, 0.0);
    flicker = noise;
    std::vector<double> sizes;
    for (int b = 0; b < noise.size(); ++b) {
        double sum = 0.0;
        sizes.clear();
        const int last = std::min(n - end - 1, (b + 1) * block);
        for (int j = std::max(end + 1, b * block); j < last; ++j) {
            const double d = smooth[j - 1] - 2.0 * smooth[j] + smooth[j + 1];
            if (!isLostSample(d)) {
                sum += d * d;
                sizes.push_back(std::fabs(d));
            }
        }
        if (sizes.empty())
            continue;
        noise[b] = std::sqrt(sum / double(sizes.size())) / ofNoise;
        const auto middle = sizes.begin() + std::ptrdiff_t(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        const double typical = *middle / 0.6745 / ofNoise;
        flicker[b] = typical > 0.0 && noise[b] > 2.0 * typical ? typical : noise[b];
    }
    return noise;
}

// The lowest value of the last `window` samples added, and how far a value rises above it.
class WindowTrough
{
public:
    explicit WindowTrough(int window)
        : window_(window)
    {
    }
    void add(int i, double value)
    {
        while (!rising_.empty() && rising_.back().second >= value)
            rising_.pop_back();
        rising_.emplace_back(i, value);
    }
    double riseTo(int i, double value)
    {
        while (!rising_.empty() && rising_.front().first < i - window_)
            rising_.pop_front();
        return rising_.empty() ? 0.0 : value - rising_.front().second;
    }

private:
    int window_;
    std::deque<std::pair<int, double>> rising_; // lowest first
};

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

// How an interval between two beats the detector took stands.
enum class Interval : quint8 {
    Measured, // nothing between them may be a beat: its rate is the pulse's
    Held, // longer than the longest or across lost samples: the rate before holds, as the
          // detector holds it
    Doubtful, // a beat may hide between them, or one of them may be none: no rate from where
              // the doubt lies until an interval is measured again
    TooFast, // a beat rising as far as the others lies between them, passed over as it comes
             // sooner than the detector's window allows: no rate from it on either
};

// What the judge made of an interval, and where its rate is lost from.
struct Judged
{
    Interval kind = Interval::Measured;
    int lostFrom = -1;
};

// The lower middle of the first `count` values.
template<std::size_t size> double lowerMiddle(std::array<double, size> values, int count)
{
    std::sort(values.begin(), values.begin() + count);
    return count > 0 ? values[std::size_t((count - 1) / 2)] : 0.0;
}

// One rule for what each maximum of the detector's window (of `h` samples each way) in `above`
// is, judged by where it lies after the beat before it and by its rise against the beats
// beside it (eight on each side, so what it learns follows the rhythm and cannot lock):
// - A maximum less than the detector's shortest interval after a beat that rises clearly less
//   far is the beat's own crest (a reflected wave, a T wave), as the window treats it. On a
//   clear pulse the distance is measured between the tops as recorded, where the smoothing
//   has not moved them; one the detector took all the same is taken out of its input.
// - On a clear pulse (the beats beside it rise `clearPulse` noise margins or more) a beat's
//   own wave is told by its shape, however high and late: it rises from a notch above the
//   foot clearly less far than its beat rose, or far less steeply, and recurs after the beats
//   beside it; one the detector took is taken out of its input too. A lone maximum rising
//   from the foot as far as the beat is a beat wherever it lies. Nothing else the detector
//   takes is erased. A beat it passes over as too soon leaves its interval unmeasured; in
//   intervals in a row, the pulse is faster than its window measures: no rate from there.
// - Only where the pulse is weak may the flicker hide a beat or make one. A maximum past the
//   beat's wave that may be a beat, or an interval more than a tenth off those beside it,
//   makes the rate lost from where the beat could lie until an interval is measured again:
//   never an interval measured across a possible beat. What the intervals beside it show
//   (most with a beat passed over) holds for each of them.
// - A beat rising far more than those beside it is a movement on any pulse.
class BeatJudge
{
public:
    BeatJudge(const QVector<double> &pulse, const QVector<double> &above,
              const QVector<double> &fine, const QVector<double> &rise, const QVector<bool> &beat,
              const std::function<double(int)> &margin, int h, double shortest, int smoothHalf)
        : pulse_(pulse)
        , above_(above)
        , fine_(fine)
        , rise_(rise)
        , beat_(beat)
        , margin_(margin)
        , minInterval_(roundHalfUp(shortest))
        , shortest_(shortest)
        , smoothHalf_(smoothHalf)
        , h_(h)
        , maximum_(windowMaxima(above, h))
    {
    }

    // Takes every crest the detector took for a beat (`taken`) out of its input; whether it
    // took one.
    bool eraseCrests(QVector<double> &input, const QVector<int> &taken, double bottom) const
    {
        bool erased = false;
        for (int k = 0; k < taken.size(); ++k) {
            const int crest = taken[k];
            const double reference = riseOf(taken, k - beside, k + beside, k);
            int beat = k > 0 ? crestOf(crest, reference, taken, k - 1) : crestOf(crest, reference);
            if (beat < 0 && k > 0)
                beat = ownBeat(crest, reference, taken, k - 1);
            if (beat < 0)
                continue;
            // From the notch before it to where it falls: it stands out no more.
            const int notch
                = int(std::min_element(above_.cbegin() + beat + 1, above_.cbegin() + crest)
                      - above_.cbegin());
            // ... to the lowest point of its fall, before the next maximum of the window:
            // the next beat, whatever its height, keeps its wave.
            int next = crest + 1;
            while (next < input.size() && !maximum_[next])
                ++next;
            int end = crest;
            for (int j = crest + 1; j < next; ++j) {
                if (!(above_[j] >= above_[end]))
                    end = j;
            }
            for (int j = notch; j <= end; ++j) {
                if (!isLostSample(input[j]))
                    input[j] = bottom - j;
            }
            erased = true;
        }
        return erased;
    }

    // Each interval between the beats taken (one per beat but the last).
    QVector<Judged> judge(const QVector<int> &taken, const QVector<double> &input,
                          int longest) const;

    // A beat passed over as too soon after the last beat taken on a clear pulse, before `end`:
    // the rate is unknown from there. -1 without one.
    int tooSoonAfterLast(const QVector<int> &taken, int end) const
    {
        const int k = taken.size() - 1;
        if (k < 0)
            return -1;
        const double reference = riseOf(taken, k - beside, k, -1);
        if (weakAt(taken[k], reference))
            return -1;
        for (int i = taken[k] + 1; i < std::min(end, taken[k] + minInterval_); ++i) {
            if (maximum_[i] && tooSoon(i, rise_[i] / reference, reference, taken, k))
                return i;
        }
        return -1;
    }

private:
    const double clearPulse = 3.0;
    const double aboutAsFar = 0.7; // a share of the beats' rise, and its inverse
    const double halfAsFar = 0.5;
    const double thirdAsFar = 1.0 / 3.0;
    const double quarterAsFar = 0.25; // where the pulse is weak, a beat may hide this low
    // A weak pulse's interval this far off the one expected is doubtful.
    const double dueShare = 0.6; // of the interval expected: from there the next beat is due
    const double crestShare = 0.8; // a crest rises less far than its beat
    const double noBeat = 2.5; // times as far as the beats beside it: a movement, not a beat
    const double offExpected = 0.1;
    const double aboveFoot = 0.1; // a notch this far above the foot: a wave rides on its beat
    const double nearShare = 0.1; // of the shortest interval: a wave recurs this near its place
    static constexpr int beside = 8; // beats on each side a maximum is judged against
    const QVector<double> &pulse_;
    const QVector<double> &above_;
    const QVector<double> &fine_;
    const QVector<double> &rise_;
    const QVector<bool> &beat_;
    const std::function<double(int)> margin_;
    const int minInterval_;
    const double shortest_; // the detector's shortest interval, in samples not rounded
    const int smoothHalf_;
    const int h_; // the detector's half window
    const QVector<bool> maximum_;

    // Where the wave at maximum i is highest in the pulse as recorded, from three halves of the
    // smoothing before i to half of it after: the smoothing moves a top toward its slower
    // side. A crest, whose slow fall lets the noise pick its highest sample, is taken from
    // there back to where it first comes within a tenth of its rise of it.
    int recordedTop(int i, bool crest) const
    {
        const int from = std::max(0, i - 3 * smoothHalf_);
        const int to = std::min(pulse_.size() - 1, i + smoothHalf_);
        int top = -1;
        for (int j = from; j <= to; ++j) {
            if (!isLostSample(pulse_[j]) && (top < 0 || pulse_[j] > pulse_[top]))
                top = j;
        }
        if (top < 0)
            return i;
        const double near = pulse_[top] - 0.1 * rise_[i];
        while (crest && top > from && !isLostSample(pulse_[top - 1]) && pulse_[top - 1] >= near)
            --top;
        return top;
    }
    // The maximum before maximum i (a beat, taken or not, as after a lost stretch) whose own
    // crest i is, -1 without one: i rises less far than that beat, and clearly less far than it
    // or the beats beside it (`reference`), and lies less than the detector's shortest
    // interval after it, as the window treats it: on a clear pulse between their tops as
    // recorded, on a weak one, whose tops the flicker moves, in the smoothed pulse with the
    // half of the smoothing by which it moves a crest later.
    int crestOf(int i, double reference) const
    {
        for (int j = i - 1; j >= std::max(0, i - minInterval_ - 4 * smoothHalf_); --j) {
            if (!maximum_[j] || !(rise_[i] < rise_[j])
                || !(rise_[i] < crestShare * std::max(rise_[j], reference)))
                continue;
            const bool weak = weakAt(j, rise_[j]);
            if (!weak && shrunkBeat(i, j))
                continue;
            if (i - j < minInterval_ || (weak && i - j < minInterval_ + smoothHalf_)
                || (!weak && recordedTop(i, true) - recordedTop(j, false) <= minInterval_))
                return j;
        }
        return -1;
    }
    // The lowest point of the pulse above its median in [from, to], -1 across a lost sample.
    int lowestIn(int from, int to) const
    {
        int lowest = -1;
        for (int j = std::max(0, from); j <= std::min(to, above_.size() - 1); ++j) {
            if (isLostSample(above_[j]))
                return -1;
            if (lowest < 0 || above_[j] < above_[lowest])
                lowest = j;
        }
        return lowest;
    }
    // The foot of a beat: the lowest point of the detector's shortest interval before it.
    int footOf(int beat) const { return lowestIn(beat - minInterval_, beat); }
    // How maximum i rises after the beat at `beat` on a clear pulse (the beats beside it rise
    // `reference`), against how that beat rose from its foot; `level`, when given, receives
    // its height above that foot as a share of the beat's.
    enum class Rise : quint8 {
        Unknown, // a weak pulse, lost samples, or no rise to compare with
        Riding, // from a notch above the foot, clearly less far: a reflected wave
        Slow, // far less steeply: a T wave
        Beat, // from about the foot, about as far and as steeply: a beat
        Other,
    };
    // The steepest rise a sample from `from` to `to`, as a share of the whole rise.
    double steepness(int from, int to) const
    {
        double steepest = 0.0;
        for (int j = from; j < to; ++j)
            steepest = std::max(steepest, above_[j + 1] - above_[j]);
        return steepest / (above_[to] - above_[from]);
    }
    // Whether maximum i, after the maximum at `wave` on a clear pulse, is a narrow beat the
    // running mean shrank below that broad wave before it: it rises far more steeply than the
    // wave rose from its foot, and as recorded stands higher.
    bool shrunkBeat(int i, int wave) const
    {
        const int foot = footOf(wave);
        const int notch = lowestIn(wave + 1, i - 1);
        if (foot < 0 || notch < 0 || isLostSample(pulse_[foot]) || !(above_[wave] > above_[foot])
            || !(above_[i] > above_[notch])
            || !(steepness(foot, wave) < halfAsFar * steepness(notch, i)))
            return false;
        return pulse_[recordedTop(i, false)] > pulse_[recordedTop(wave, true)];
    }
    // Whether maximum i, after the beat at `beat`, may be a beat like it: not a wave rising far
    // less steeply and, as recorded, less far (a T wave taller than the smoothed R wave), nor a
    // narrow beat the running mean shrank below the broad wave before it.
    bool alike(int i, int beat, double reference) const
    {
        return !(riseAfter(i, beat, reference) == Rise::Slow && recordedLevel(i, beat) < 1.0)
            && !shrunkBeat(i, beat);
    }
    // How high the wave at maximum i stands in the pulse as recorded above the foot of the beat
    // at `beat`, as a share of that beat's height there; 1 where a sample is lost.
    double recordedLevel(int i, int beat) const
    {
        const int foot = footOf(beat);
        if (foot < 0 || isLostSample(pulse_[foot]))
            return 1.0;
        const double beatHeight = pulse_[recordedTop(beat, false)] - pulse_[foot];
        const double height = pulse_[recordedTop(i, true)] - pulse_[foot];
        return beatHeight > 0.0 ? height / beatHeight : 1.0;
    }
    Rise riseAfter(int i, int beat, double reference, double *level = nullptr) const
    {
        if (i <= beat + 1 || weakAt(beat, reference) || isLostSample(above_[i]))
            return Rise::Unknown;
        const int foot = footOf(beat);
        const int notch = lowestIn(beat + 1, i - 1);
        if (foot < 0 || notch < 0 || !(above_[beat] - above_[foot] > 0.0))
            return Rise::Unknown;
        const double beatRise = above_[beat] - above_[foot];
        const double rise = above_[i] - above_[notch];
        if (level)
            *level = (above_[i] - above_[foot]) / beatRise;
        if (rise > 0.0 && steepness(notch, i) < halfAsFar * steepness(foot, beat))
            return Rise::Slow;
        // A beat close behind another rises from a notch the smoothing lifts a little.
        const double notchLevel = (above_[notch] - above_[foot]) / beatRise;
        // A small wave rides on its beat wherever its notch lies.
        if (rise < aboutAsFar * beatRise)
            return notchLevel >= aboveFoot || rise < quarterAsFar * beatRise ? Rise::Riding
                                                                             : Rise::Other;
        // Far below the foot, the baseline moves: no beat's rise to compare with.
        const bool fromFoot = notchLevel > -aboveFoot && notchLevel < quarterAsFar;
        return fromFoot && notchLevel + rise / beatRise >= crestShare ? Rise::Beat : Rise::Other;
    }
    // Whether a wave recurs as far after most of the beats taken beside taken[k] as maximum i
    // lies after the beat at `beat` (and, for `level` 0 or more, as high above their feet as
    // a share of their rise): a beat's own wave does, a premature beat or a smaller beat in its
    // own place does not.
    bool recurs(int i, int beat, double level, double reference, const QVector<int> &taken,
                int k) const
    {
        const int delay = i - beat;
        const int near = std::max(2, roundHalfUp(shortest_ * nearShare));
        int asked = 0;
        int found = 0;
        for (int j = std::max(0, k - beside); j <= std::min(taken.size() - 1, k + beside); ++j) {
            const int other = taken[j];
            const int from = other + delay - near;
            const int to = other + delay + near;
            if (other == beat || other == i)
                continue;
            // Where the detector took such a wave in place of its beat (which came sooner than
            // its window allows after the wave before), the beat lies as far before it.
            if (level >= 0.0 && passedBeatBefore(other, delay, near, level, reference, taken)) {
                ++asked;
                ++found;
                continue;
            }
            if (from <= other || to >= above_.size() - 1)
                continue;
            const int foot = footOf(other);
            if (foot < 0 || lowestIn(from, to) < 0)
                continue;
            const double otherRise = above_[other] - above_[foot];
            // Only beats: a wave the detector took, riding on the beat before, is none.
            if (!(otherRise > 0.0)
                || (j > 0 && riseAfter(other, taken[j - 1], reference) == Rise::Riding))
                continue;
            // A top there (on a breathing baseline, not always the highest point).
            bool top = false;
            for (int x = from; x <= to && !top; ++x) {
                top = above_[x] >= above_[x - 1] && above_[x] > above_[x + 1]
                    && (level < 0.0
                        || std::fabs((above_[x] - above_[foot]) / otherRise - level) <= 0.2);
            }
            ++asked;
            found += top;
        }
        // As high: in most; anywhere there, as a breathing baseline moves a top: in half.
        return asked > 0 && (level < 0.0 ? 2 * found >= asked : 4 * found >= 3 * asked);
    }
    // Whether a beat the detector passed over lies `delay` (within `near`) before the wave at
    // `wave`, which rises after it as its own wave does and stands `level` as high above that
    // beat's foot as a share of its rise.
    bool passedBeatBefore(int wave, int delay, int near, double level, double reference,
                          const QVector<int> &taken) const
    {
        for (int m = std::max(1, wave - delay - near); m <= wave - delay + near; ++m) {
            if (!maximum_[m] || !beat_[m] || std::binary_search(taken.cbegin(), taken.cend(), m))
                continue;
            const Rise shape = riseAfter(wave, m, reference);
            if (shape != Rise::Riding && shape != Rise::Slow)
                continue;
            const int foot = footOf(m);
            const int notch = lowestIn(m + 1, wave - 1);
            if (foot < 0 || notch < 0 || !(above_[m] - above_[foot] > 0.0))
                continue;
            // A beat's own wave rises from about its foot or above (an S wave dips a little
            // below it); one rising from far below is the next beat, from the pulse's foot.
            if (above_[notch] - above_[foot] < -halfAsFar * (above_[m] - above_[foot]))
                continue;
            const double share = (above_[wave] - above_[foot]) / (above_[m] - above_[foot]);
            if (std::fabs(share - level) <= 0.2)
                return true;
        }
        return false;
    }
    // Whether maximum i, less than the detector's shortest interval after the beat taken[k] on
    // a clear pulse and rising `share` as far as the beats beside it, is a beat it passes over:
    // not the beat's own wave, however high (a T wave as tall as a smoothed R wave).
    bool tooSoon(int i, double share, double reference, const QVector<int> &taken, int k) const
    {
        return beat_[i] && aboutAsHigh(share) && crestOf(i, reference, taken, k) < 0
            && !ownWave(i, taken[k], reference, taken, k) && alike(i, taken[k], reference);
    }
    // Whether maximum i, after the beat at `beat` (taken[k] or one the detector passed over
    // after it) and before the next beat, is that beat's own wave on a clear pulse, whatever
    // its height and delay: a reflected wave rises from a notch above the foot, riding on its
    // beat's decay, clearly less far than the beat rose from its foot; a T wave rises far less
    // steeply than its beat. Either stands lower than its beat and recurs in the beats beside
    // it. For a reflected wave lower as recorded will do: across a pause the 3-second median
    // falls between a beat and its wave, and lifts a wave nearly as tall above its beat.
    bool ownWave(int i, int beat, double reference, const QVector<int> &taken, int k) const
    {
        double level = 0.0;
        const Rise shape = riseAfter(i, beat, reference, &level);
        return (shape == Rise::Riding || shape == Rise::Slow)
            && (level < 1.0 || (shape == Rise::Riding && recordedLevel(i, beat) < 1.0))
            && recurs(i, beat, level, reference, taken, k);
    }
    // The beat whose own wave maximum i is, -1 without one: the beat taken[k] before it or a
    // beat the detector passed over between them (a premature one, whose wave it took).
    int ownBeat(int i, double reference, const QVector<int> &taken, int k) const
    {
        for (int j = i - 1; j > taken[k]; --j) {
            if (maximum_[j] && beat_[j] && riseAfter(j, taken[k], reference) == Rise::Beat
                && ownWave(i, j, reference, taken, k))
                return j;
        }
        return ownWave(i, taken[k], reference, taken, k) ? taken[k] : -1;
    }
    // crestOf() after the beat taken[k], but on a clear pulse a lone maximum sooner than the
    // detector's shortest interval that rises from that beat's foot as far and as steeply as
    // it is a beat (a premature one), not its crest.
    int crestOf(int i, double reference, const QVector<int> &taken, int k) const
    {
        const int crest = crestOf(i, reference);
        const bool lone = crest >= 0 && std::abs(crest - taken[k]) <= smoothHalf_
            && i - taken[k] < minInterval_
            && riseAfter(i, taken[k], reference) == Rise::Beat
            && !recurs(i, taken[k], -1.0, reference, taken, k);
        return lone ? -1 : crest;
    }
    // A beat between the beats taken at `from` and `to` on a clear pulse that the detector
    // passed over, not as too soon but as a taller wave lies within its window (a T wave the
    // running mean left taller than the narrow R wave after it): a top rising from the foot of
    // the beat at `from` or below as far and as steeply as it. -1 without one.
    int beatNotTaken(int from, int to) const
    {
        const int fromFoot = footOf(from);
        if (fromFoot < 0)
            return -1;
        const double beatRise = above_[from] - above_[fromFoot];
        if (!(beatRise > 0.0))
            return -1;
        // Outside the window of the beat taken after it, whose own rise it would be.
        for (int i = from + minInterval_; i < to - h_; ++i) {
            if (maximum_[i] || !beat_[i]
                || std::any_of(above_.cbegin() + (i - smoothHalf_),
                               above_.cbegin() + (i + smoothHalf_ + 1),
                               [this, i](double v) { return v > above_[i]; }))
                continue;
            const int foot = footOf(i);
            // From the pulse's foot or below (an S wave dips below it), not from a notch above.
            if (foot < 0 || above_[foot] - above_[fromFoot] > aboveFoot * beatRise)
                continue;
            if (above_[i] - above_[foot] >= aboutAsFar * beatRise
                && steepness(foot, i) >= halfAsFar * steepness(fromFoot, from))
                return i;
        }
        return -1;
    }
    bool aboutAsHigh(double share) const
    {
        return share >= aboutAsFar && aboutAsFar * share <= 1.0;
    }
    bool weakAt(int i, double reference) const { return reference < clearPulse * margin_(i); }
    // The lower middle of the rises of the beats taken from `first` to `last`, `skip` left out.
    double riseOf(const QVector<int> &taken, int first, int last, int skip) const
    {
        std::array<double, 2 * beside + 1> rises {};
        int found = 0;
        for (int j = std::max(0, first); j <= std::min(taken.size() - 1, last); ++j) {
            if (j != skip && found < int(rises.size()))
                rises[std::size_t(found++)] = rise_[taken[j]];
        }
        return lowerMiddle(rises, found);
    }
};

QVector<Judged> BeatJudge::judge(const QVector<int> &taken, const QVector<double> &input,
                                 int longest) const
{
    const int count = taken.size();
    const int intervals = std::max(0, count - 1);
    QVector<Judged> judged(intervals);
    // Intervals whose rate is lost from a beat passed over as too soon.
    QVector<bool> passedOver(intervals, false);
    // A beat taken that rises far more than those beside it is a movement on any pulse.
    QVector<bool> doubtfulBeat(count, false);
    for (int k = 0; k < count; ++k)
        doubtfulBeat[k] = rise_[taken[k]] > noBeat * riseOf(taken, k - beside, k + beside, k);
    // The detector passes over every maximum less than its shortest interval after a lost
    // sample: a beat it takes there with a higher maximum passed over before it may be that
    // one's crest.
    for (int k = 0; k < count; ++k) {
        int lost = -1;
        for (int i = taken[k] - 1; i > (k > 0 ? taken[k - 1] : -1) && lost < 0; --i) {
            if (isLostSample(input[i]))
                lost = i;
        }
        for (int i = lost + 1; lost >= 0 && i < taken[k]; ++i) {
            if (maximum_[i] && above_[i] > above_[taken[k]])
                doubtfulBeat[k] = true;
        }
    }
    // Each interval's maxima past the beat's own wave (where it has fallen back to its
    // median), as shares of the rise of the beats beside it; the highest within the
    // detector's shortest interval after the beat, and the highest later but before the
    // next beat is due.
    struct Inside
    {
        int at;
        double share;
    };
    QVector<QVector<Inside>> inside(intervals);
    QVector<double> soonest(intervals, 0.0);
    QVector<double> middle(intervals, 0.0);
    QVector<double> references(intervals, 0.0);
    // The interval expected: the lower middle of those between the beats beside it.
    QVector<double> expected(intervals, 0.0);
    for (int k = 0; k < intervals; ++k) {
        std::array<double, 2 * beside> lengths {};
        int known = 0;
        for (int j = std::max(0, k + 1 - beside); j < std::min(intervals, k + beside); ++j)
            lengths[std::size_t(known++)] = taken[j + 1] - taken[j];
        expected[k] = lowerMiddle(lengths, known);
    }
    for (int k = 0; k < intervals; ++k) {
        const int from = taken[k];
        references[k] = riseOf(taken, k + 1 - beside, k + beside, -1);
        bool withinWave = true;
        for (int i = from + 1; i < taken[k + 1]; ++i) {
            if (isLostSample(input[i])) {
                judged[k].kind = Interval::Held;
                continue;
            }
            withinWave = withinWave && fine_[i] > 0.0;
            const bool plateau = maximum_[i - 1] && above_[i - 1] == above_[i];
            if (!maximum_[i] || plateau || !(rise_[i] > 0.0) || withinWave)
                continue;
            const double share = rise_[i] / references[k];
            inside[k].append({i, share});
            if (i - from < minInterval_)
                soonest[k] = std::max(soonest[k], share);
            else if (i - from >= minInterval_ + smoothHalf_ && i - from < dueShare * expected[k])
                middle[k] = std::max(middle[k], share);
        }
        if (taken[k + 1] - from > longest)
            judged[k].kind = Interval::Held;
    }
    for (int k = 0; k < intervals; ++k) {
        const int from = taken[k];
        const int to = taken[k + 1];
        Judged &interval = judged[k];
        int doubtAt = doubtfulBeat[k] ? from : -1;
        const auto doubt = [&doubtAt](int at) {
            if (doubtAt < 0 || at < doubtAt)
                doubtAt = at;
        };
        const double reference = references[k];
        const bool weak = weakAt(to, reference);
        // Where the shortest interval is no whole number of samples, the detector rounds it
        // down: an interval shorter is too fast to be measured.
        if (to - from < shortest_) {
            interval.kind = Interval::TooFast;
            interval.lostFrom = to;
            continue;
        }
        // How high the maxima of the intervals beside it rise: the lower middle of theirs.
        std::array<double, 2 * beside> soon {};
        std::array<double, 2 * beside> mid {};
        int known = 0;
        int withSoon = 0;
        for (int j = std::max(0, k + 1 - beside); j < std::min(intervals, k + beside); ++j) {
            if (soonest[j] > 0.0)
                soon[std::size_t(withSoon++)] = soonest[j];
            mid[std::size_t(known++)] = middle[j];
        }
        // Beats passed over as too soon, about as high as those taken, in most intervals
        // here that hold a maximum so soon: the pulse may be faster than the detector's
        // window measures (on a weak pulse, not said: the flicker may make it look so). A maximum
        // rising a third as far before the next beat is due in most: a beat hides in each, however
        // little this one's rises.
        const bool tooFastHere = weak && aboutAsHigh(lowerMiddle(soon, withSoon));
        const bool hiddenHere = weak && lowerMiddle(mid, known) >= thirdAsFar;
        for (const Inside &m : inside[k]) {
            const int after = m.at - from;
            if (!weak) {
                // A top's place is known to a sample: a beat passed over within a sample of
                // the window is at its limit, no sign of a faster pulse.
                if (after < minInterval_ && tooSoon(m.at, m.share, reference, taken, k)) {
                    interval.kind
                        = after < minInterval_ - 1 ? Interval::TooFast : Interval::Doubtful;
                    interval.lostFrom = m.at;
                    passedOver[k] = true;
                    break;
                }
                continue;
            }
            if (tooFastHere && after < minInterval_) {
                doubt(m.at);
                continue;
            }
            // Where the pulse is weak the flicker may hide a beat or make one look like a
            // crest: soon after the beat one rising about as far may be a beat, later one
            // rising half as far; where a beat halving the interval would lie (past a crest's
            // place), or once the next beat is due, one rising a quarter as far.
            const bool halving = after >= minInterval_ + smoothHalf_
                && std::fabs(2.0 * after - (to - from)) <= offExpected * (to - from);
            const double least = halving || after >= dueShare * expected[k] ? quarterAsFar
                : after < minInterval_                                      ? aboutAsFar
                                                                            : halfAsFar;
            // The rate is unknown from the earliest such a beat could have come.
            if (m.share >= least)
                doubt(std::min(m.at, from + minInterval_));
        }
        if (interval.kind == Interval::TooFast)
            continue;
        if (!weak) {
            const int notTaken = beatNotTaken(from, to);
            if (notTaken >= 0)
                doubt(notTaken);
        }
        if (hiddenHere)
            doubt(std::min(to, from + minInterval_));
        // Where the pulse is weak, an interval far from those beside it has a beat hidden in
        // it or one the flicker made or moved: its own rate is not the pulse's.
        if (weak && std::fabs((to - from) - expected[k]) > offExpected * expected[k])
            doubt(to);
        if (doubtfulBeat[k + 1])
            doubt(to);
        if (doubtAt >= 0) {
            interval.kind = Interval::Doubtful;
            interval.lostFrom = doubtAt;
        }
    }
    // Only beats too fast in a row mean a pulse faster than the window measures; a lone early
    // beat (a premature one) leaves its interval unmeasured, no more.
    QVector<bool> fast(intervals);
    for (int k = 0; k < intervals; ++k)
        fast[k] = judged[k].kind == Interval::TooFast;
    for (int k = 0; k < intervals; ++k) {
        if (fast[k] && !(k > 0 && fast[k - 1]) && !(k + 1 < intervals && fast[k + 1]))
            judged[k].kind = Interval::Doubtful;
    }
    // The beat taken after a lone beat passed over may be that beat's own wave (a premature
    // beat's tall reflected wave): the interval from it is no measure either.
    for (int k = 0; k + 1 < intervals; ++k) {
        if (passedOver[k] && judged[k].kind == Interval::Doubtful
            && judged[k + 1].kind == Interval::Measured
            && ownWave(taken[k + 1], judged[k].lostFrom, references[k], taken, k))
            judged[k + 1] = {Interval::Doubtful, taken[k + 2]};
    }
    return judged;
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
                           QVector<int> *measured, int *tooFastSamples)
{
    if (measured)
        measured->clear();
    if (tooFastSamples)
        *tooFastSamples = 0;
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
    // The nearest whole window's median stands in; for the median over a second, against
    // which each beat's rise is measured, the median of the part of its window the
    // recording holds, so that a beat there rises as far as the others.
    const int n = smooth.size();
    const int half = window / 2;
    const int localHalf = localWindow / 2;
    for (int i = 0; i < half; ++i) {
        median[i] = median[half];
        median[n - 1 - i] = median[n - 1 - half];
    }
    std::vector<double> held;
    const auto medianOf = [&bridged, &held](int from, int to) {
        held.assign(bridged.cbegin() + from, bridged.cbegin() + to);
        const auto middle = held.begin() + std::ptrdiff_t(held.size() / 2);
        std::nth_element(held.begin(), middle, held.end());
        return *middle;
    };
    for (int i = 0; i < std::min(localHalf, n - localHalf); ++i) {
        local[i] = medianOf(0, i + localHalf + 1);
        local[n - 1 - i] = medianOf(n - 1 - i - localHalf, n);
    }
    // The pulse above its local median, in the bridged copy's place.
    QVector<double> fine = std::move(bridged);
    for (int i = 0; i < n; ++i)
        fine[i] = smooth[i] - local[i];
    local = QVector<double>();
    // A beat rises from the trough of the detector's window before it, in the pulse less its
    // median over a second (which follows a breathing baseline), by more than the smoothed
    // signal's noise allows (the noisiest of its 1.5-second block and the two beside it, so
    // that noise next to a pulse does not pass as one), and stands above that median. A sample
    // that is no beat takes a value below every beat's and below the one before it, so it is
    // the maximum of no window: a flat or noisy stretch would otherwise hold beats. Beats keep
    // the pulse above its 3-second median; lost samples stay lost. The average's ends keep raw
    // samples: no beats there.
    HeartRateDetector detector;
    HeartRateParams params = detector.parameters();
    params.windowMs = 400;
    params.minIntervalMs = 400;
    params.maxIntervalMs = 2000;
    detector.setParameters(params);
    const int detectorWindow = roundHalfUp(params.windowMs / msPerSample);
    const int h = detectorWindow / 2;
    const int longest = roundHalfUp(params.maxIntervalMs / msPerSample);
    const int block = std::max(1, half);
    const int smoothEnd = smoothing / 2;
    QVector<double> flicker;
    const QVector<double> noise = noiseOfBlocks(smooth, smoothing, block, flicker);
    QVector<double> above(n);
    for (int i = 0; i < n; ++i)
        above[i] = smooth[i] - median[i];
    median = QVector<double>();
    // The noisiest of a sample's 1.5-second block and the two beside it, times the margin.
    const auto noisiest = [block](const QVector<double> &blocks, int i) {
        const int b = i / block;
        return std::max(
            {blocks[b], blocks[std::max(0, b - 1)], blocks[std::min(blocks.size() - 1, b + 1)]});
    };
    const auto margin = [&noise, &noisiest](int i) { return beatAboveNoise * noisiest(noise, i); };
    // Whether a pulse is clear is how far the flicker could move or hide its beats.
    const auto clearMargin
        = [&flicker, &noisiest](int i) { return beatAboveNoise * noisiest(flicker, i); };
    QVector<bool> beat(n, false);
    QVector<double> rise(n, 0.0); // from the trough of the detector's window before
    WindowTrough troughOfFine(detectorWindow);
    WindowTrough troughOfAbove(detectorWindow);
    double lowest = 0.0;
    for (int i = 0; i < n; ++i) {
        const double value = fine[i];
        const bool smoothed = i >= smoothEnd && i < n - smoothEnd;
        if (isLostSample(value))
            continue;
        if (smoothed) {
            troughOfFine.add(i, value);
            troughOfAbove.add(i, above[i]);
        }
        rise[i] = smoothed ? troughOfFine.riseTo(i, value) : 0.0;
        // Where the median over a second is the pulse itself (a level held over half a
        // second, as a sensor without noise gives one), the three-second median tells.
        const bool level = value == 0.0 && above[i] > 0.0;
        if (smoothed && level)
            rise[i] = std::max(rise[i], troughOfAbove.riseTo(i, above[i]));
        beat[i] = smoothed && (value > 0.0 || level) && rise[i] > margin(i);
        if (beat[i])
            lowest = std::min(lowest, above[i]);
    }
    // The detector's input, in the smoothed signal's place.
    for (int i = 0; i < n; ++i) {
        if (!isLostSample(smooth[i]))
            smooth[i] = beat[i] ? above[i] : lowest - 1.0 - i;
    }

    // The detector decides; a crest it took for a beat is taken out and it decides again.
    const BeatJudge judge(pulse, above, fine, rise, beat, clearMargin, h,
                          params.minIntervalMs / msPerSample, smoothing / 2);
    QVector<int> beats;
    detector.detect(rate, smooth, msPerSample, &beats);
    for (int pass = 0; pass < 8 && judge.eraseCrests(smooth, beats, lowest - 1.0); ++pass)
        detector.detect(rate, smooth, msPerSample, &beats);
    const QVector<Judged> judged = judge.judge(beats, smooth, longest);
    // The detector holds its rate across an interval it did not measure, and so does the step
    // across one longer than the longest or across lost samples. From a possible beat or a beat
    // too fast for the detector on, the rate is lost until an interval is measured again.
    const double lost = std::numeric_limits<double>::quiet_NaN();
    QVector<std::pair<int, int>> tooFast;
    for (int k = 0; k < judged.size(); ++k) {
        const Interval kind = judged[k].kind;
        if (kind == Interval::Measured)
            continue;
        const int end = k + 2 < beats.size() ? beats[k + 2] : n - h;
        if (kind == Interval::TooFast || kind == Interval::Doubtful)
            std::fill(rate.begin() + std::min(judged[k].lostFrom, beats[k + 1]),
                      rate.begin() + beats[k + 1], lost);
        const double held = kind == Interval::Held ? rate[beats[k + 1] - 1] : lost;
        std::fill(rate.begin() + beats[k + 1], rate.begin() + end, held);
        // Stretches that overlap are one: each sample counts once.
        if (kind == Interval::TooFast && !tooFast.isEmpty()
            && judged[k].lostFrom <= tooFast.last().second)
            tooFast.last().second = std::max(tooFast.last().second, end);
        else if (kind == Interval::TooFast)
            tooFast.append({judged[k].lostFrom, end});
        else if (isLostSample(held) && !tooFast.isEmpty() && tooFast.last().second == beats[k + 1])
            tooFast.last().second = end;
    }
    const int soonAfterLast = judge.tooSoonAfterLast(beats, n - h);
    if (soonAfterLast >= 0)
        std::fill(rate.begin() + soonAfterLast, rate.begin() + (n - h), lost);
    QVector<bool> gaveRate(beats.size(), false);
    for (int k = 0; k < judged.size(); ++k)
        gaveRate[k] = judged[k].kind == Interval::Measured;
    // The detector holds a rate across a stretch without beats and starts at 70: where no
    // pulse is, neither is a rate. Its half window at each end stays 0. The start value
    // stands only before a pulse that is the first thing found; after a doubtful interval or a
    // lost sample it would stand for a rate never measured.
    const int first = leaveOutNoPulse(rate, beats, gaveRate, longest, h, n - h);
    if (first < 0) {
        rate.clear();
        return tooFast.isEmpty() ? HeartRateOutcome::NoBeat : HeartRateOutcome::TooFast;
    }
    if (first > 0 || std::any_of(smooth.cbegin(), smooth.cbegin() + beats[first], isLostSample))
        std::fill(rate.begin() + h, rate.begin() + beats[first + 1], lost);
    if (tooFastSamples) {
        *tooFastSamples = 0;
        for (const auto &stretch : tooFast)
            *tooFastSamples += int(std::count_if(rate.cbegin() + stretch.first,
                                                 rate.cbegin() + stretch.second, isLostSample));
    }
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
    int tooFast = 0;
    const HeartRateOutcome outcome
        = heartRate(pulse, header.signalMSecs(unsigned(signal)), data, nullptr, &tooFast);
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
    if (outcome == HeartRateOutcome::TooFast) {
        report(
            ProcessingText::tr("Error! No heart rate found: wherever the pulse stands out it is "
                               "above 150/min, too fast to be measured - no heart rate signal!"));
        return false;
    }
    report(ProcessingText::tr("Heart rate signal calculated"));
    const double ms = header.signalMSecs(unsigned(signal));
    // How much of the recording the rate is left out in, and of it in how much as too fast.
    const auto share = [&data, ms](qint64 samples) {
        return std::make_tuple(QString::number(samples * ms / 1000.0, 'f', 1),
                               QString::number(data.size() * ms / 1000.0, 'f', 1),
                               QString::number(100.0 * samples / data.size(), 'f', 1));
    };
    const auto withoutPulse
        = std::count_if(data.cbegin(), data.cend(), [](double v) { return isLostSample(v); })
        - tooFast;
    if (withoutPulse > 0) {
        const auto [seconds, of, percent] = share(withoutPulse);
        report(ProcessingText::tr("Warning! No pulse found in %1 s of %2 s (%3 %): the heart "
                                  "rate is left out there (lost samples)")
                   .arg(seconds, of, percent));
    }
    if (tooFast > 0) {
        const auto [seconds, of, percent] = share(tooFast);
        report(ProcessingText::tr("Warning! Heart rate above 150/min in %1 s of %2 s (%3 %): too "
                                  "fast to be measured, it is left out there (lost samples)")
                   .arg(seconds, of, percent));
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
