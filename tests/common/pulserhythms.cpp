/*
 * Builds synthetic pulse recordings whose beats are known exactly and scores a heart rate computed
 * from them. The tables of rhythms, beat shapes and finger pulses supply the cases. A recording is
 * made by placing beats at fractional times, rendering them with PulseGenerator, scaling the wave
 * to whole raw units around 2000 and noting the stretches where the rhythm breaks. rateShares then
 * takes a rate with one value per raw sample and compares it with the intervals between the
 * recorded beats. Beat placement and noise both derive from the caller's seed, so a failing case
 * can be repeated from its arguments.
 */
#include "pulserhythms.h"

#include "pulsegenerator.h"
#include "seedednoise.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

QString BeatShape::name() const
{
    // The T wave decides first, as in pulseRecording: with one set, crest and delayMs have no
    // effect on the recording.
    if (tWave > 0.0)
        return QStringLiteral("ECG, T %1 %").arg(100.0 * tWave);
    if (crest <= 0.0)
        return QStringLiteral("no crest");
    return QStringLiteral("crest %1 % at %2 ms").arg(100.0 * crest).arg(delayMs);
}

QString PulseRhythm::name() const
{
    const QString share = QString::number(100.0 * smaller);
    switch (kind) {
    case Steady:
        return QStringLiteral("%1 a minute").arg(bpm);
    case Alternans:
        return QStringLiteral("alternans %1 a minute, %2 %").arg(bpm).arg(share);
    case Bigeminy:
        return QStringLiteral("bigeminy 0.6/1.0 s, %1 %").arg(share);
    case Trigeminy:
        return QStringLiteral("trigeminy %1 a minute, %2 %").arg(bpm).arg(share);
    case Premature:
        return QStringLiteral("premature beats %1 a minute, %2 %").arg(bpm).arg(share);
    case Irregular:
        return QStringLiteral("irregular %1 a minute").arg(bpm);
    case Missed:
        return QStringLiteral("a missed beat, %1 a minute").arg(bpm);
    case Step:
        return QStringLiteral("%1, then %2 a minute").arg(bpm).arg(other);
    case Inside:
        return QStringLiteral("%1 a minute, 8 s of %2").arg(bpm).arg(other);
    case Lost:
        return other > 0.0 ? QStringLiteral("%1 s lost").arg(other)
                           : QStringLiteral("0.5 to 3 s lost");
    case Breathing:
        return QStringLiteral("breathing %1x").arg(other);
    case Motion:
        return QStringLiteral("a motion burst");
    case Off:
        return QStringLiteral("sensor off");
    case Saturated:
        return QStringLiteral("saturated");
    case Noise:
        return QStringLiteral("noise");
    }
    return QString();
}

// Uses the fastest rate, so a Step or Inside rhythm counts if either of its rates is above the
// limit. The comparison is strict: 150 a minute is an interval of exactly 400 ms and still passes,
// 160 (375 ms) does not.
bool PulseRhythm::tooFast() const
{
    return rates().second > 150.0;
}

std::pair<double, double> PulseRhythm::rates() const
{
    // Bigeminy ignores bpm: its fixed intervals of 1.0 s and 0.6 s are 60 and 100 a minute. Step
    // and Inside may list their rates in either order, hence the minmax. The other kinds report
    // the nominal bpm, even where single intervals differ from it.
    switch (kind) {
    case Bigeminy:
        return {60.0, 100.0};
    case Step:
    case Inside:
        return std::minmax(bpm, other);
    default:
        return {bpm, bpm};
    }
}

QVector<PulseRhythm> tableRhythms()
{
    using R = PulseRhythm;
    QVector<R> rhythms;
    for (double bpm : {30.0, 40.0, 72.0, 120.0, 150.0, 160.0, 180.0, 200.0})
        rhythms.append({R::Steady, bpm});
    for (double bpm : {60.0, 72.0, 120.0})
        rhythms.append({R::Alternans, bpm, 0.55});
    // The 0.0 is a bpm that no code reads for this kind; placeBeats uses fixed intervals instead
    // of dividing by it.
    for (double smaller : {0.6, 1.0})
        rhythms.append({R::Bigeminy, 0.0, smaller});
    rhythms.append({R::Trigeminy, 72.0, 0.8});
    for (double smaller : {0.6, 1.0})
        rhythms.append({R::Premature, 72.0, smaller});
    rhythms.append({R::Irregular, 72.0});
    rhythms.append({R::Missed, 72.0});
    rhythms.append({R::Step, 60.0, 1.0, 120.0});
    rhythms.append({R::Step, 120.0, 1.0, 60.0});
    rhythms.append({R::Inside, 60.0, 1.0, 120.0});
    rhythms.append({R::Lost, 72.0, 1.0, 0.0});
    rhythms.append({R::Lost, 72.0, 1.0, 10.0});
    rhythms.append({R::Breathing, 72.0, 1.0, 1.0});
    rhythms.append({R::Breathing, 72.0, 1.0, 2.0});
    rhythms.append({R::Motion, 72.0});
    rhythms.append(R {R::Off});
    rhythms.append(R {R::Saturated});
    rhythms.append(R {R::Noise});
    return rhythms;
}

QVector<BeatShape> tableShapes()
{
    // The inner braces make one default BeatShape, the plain wave without a crest. With the nine
    // crest and delay pairs and the electrocardiogram shape the table has 11 entries.
    QVector<BeatShape> shapes {{}};
    for (double crest : {0.2, 0.35, 0.5})
        for (double delay : {250.0, 300.0, 350.0})
            shapes.append({crest, delay, 0.0});
    shapes.append({0.0, 0.0, 0.25});
    return shapes;
}

namespace {

// The beats of the rhythm over `samples` of `ms`, the first at a random phase at or before 0,
// with their heights, and the stretches where the rhythm breaks.
void placeBeats(const PulseRhythm &rhythm, double ms, int samples, SeededNoise &random,
                PulseGenerator &pulse, QVector<std::pair<int, int>> &breaks)
{
    using R = PulseRhythm;
    // All intervals here are in samples and stay fractional. At 10 ms a sample, 72 a minute gives
    // 83.33 samples. For Bigeminy the base is the whole pair of 0.6 s and 1.0 s (160 samples), so
    // the random phase below can fall anywhere in the pair.
    const double base = rhythm.kind == R::Bigeminy ? 1600.0 / ms : 60000.0 / rhythm.bpm / ms;
    const double mid = samples / 2.0;
    QVector<int> early; // the beats that come before their time
    double at = -random.uniform() * base;
    // Runs one base interval past the end, so beats may lie beyond the last sample and the wave
    // there can still rise towards a next beat. Users of the beat list must allow for positions
    // outside the samples.
    for (int k = 0; at < samples + base; ++k) {
        double interval = base;
        double height = 1.0;
        switch (rhythm.kind) {
        case R::Alternans:
            height = k % 2 == 1 ? rhythm.smaller : 1.0;
            break;
        case R::Bigeminy:
            // One early beat 0.6 s after each, the next 1.0 s after it.
            interval = (k % 2 == 0 ? 600.0 : 1000.0) / ms;
            height = k % 2 == 1 ? rhythm.smaller : 1.0;
            break;
        case R::Trigeminy:
        case R::Premature: {
            // With a group of three and an interval of 1, the beats fall at 0, 1, 1.55 and 3: beat
            // 1 gets the short interval and beat 2 is the early one.
            const int every = rhythm.kind == R::Trigeminy ? 3 : 6;
            // Beat `every - 1` of each group comes at 55 % of the interval, the next in its
            // usual place.
            if (k % every == every - 2)
                interval = 0.55 * base;
            else if (k % every == every - 1) {
                // 0.55 and 1.45 add up to two plain intervals, so the early beat does not shift
                // the beats after its group. At 72 a minute they are 458 and 1208 ms.
                interval = 1.45 * base;
                height = rhythm.smaller;
                // The current beat is added only after the switch, so the list's size is the index
                // it is about to get.
                early.append(pulse.beats().size());
            }
            break;
        }
        case R::Irregular:
            // The factor runs from 0.7 to 1.3; at 72 a minute the intervals lie between about 583
            // and 1083 ms.
            interval = base * (1.0 + 0.3 * (2.0 * random.uniform() - 1.0));
            break;
        case R::Step:
            // The beat's own position chooses the rate, so the interval that crosses the middle
            // still has the first rate.
            interval = at < mid ? base : 60000.0 / rhythm.other / ms;
            break;
        case R::Inside:
            interval = std::fabs(at - mid) < 4000.0 / ms ? 60000.0 / rhythm.other / ms : base;
            break;
        default:
            break;
        }
        // Exactly one beat satisfies this: the last one at or before the middle. Time still
        // advances, so its neighbours end up two intervals apart. No break is noted, and the true
        // rate after the gap is half of bpm for one interval, 36 instead of 72.
        if (!(rhythm.kind == R::Missed && at <= mid && at + interval > mid))
            pulse.addBeat(int(std::lround(at)), height);
        // Adding the unrounded interval keeps rounding errors from piling up: steps of 83.33 put
        // beats at 0, 83, 167 and 250 from the first.
        at += interval;
    }
    // An early beat's two intervals: the rate of each holds until the beat after it.
    const QVector<int> &beats = pulse.beats();
    for (int k : early) {
        // An early beat near the end without two beats after it gets no break, as there is no
        // closing beat to index.
        if (k + 2 < beats.size())
            breaks.append({beats[k], beats[k + 2]});
    }
}

} // namespace

PulseRecording pulseRecording(const BeatShape &shape, const PulseRhythm &rhythm, double height,
                              double seconds, quint32 seed)
{
    using R = PulseRhythm;
    PulseRecording r;
    r.motion = rhythm.kind == R::Motion;
    r.msPerSample = shape.tWave > 0.0 ? 4.0 : 10.0;
    const double ms = r.msPerSample;
    const int n = int(std::lround(seconds * 1000.0 / ms));
    // Without a pulse, beats and breaks stay empty, and rateShares then judges no sample at all.
    if (!rhythm.hasPulse()) {
        if (rhythm.kind == R::Off)
            r.raw = sensorOff(n, 2000.0, 2.0, seed);
        else if (rhythm.kind == R::Saturated)
            r.raw = sensorOff(n, 4095.0, 0.7, seed, 4095.0);
        else
            r.raw = sensorOff(n, 2000.0, 200.0, seed);
        return r;
    }
    // Unsigned arithmetic wraps, so any seed is allowed. The changed seed gives the beat placement
    // a different start from the signal noise, which uses the plain seed.
    SeededNoise random(seed * 7919u + 13u);
    PulseGenerator pulse(ms);
    if (shape.tWave > 0.0)
        pulse.setEcgBeats(shape.tWave);
    else
        pulse.setReflectedWave(shape.crest, shape.delayMs, 80.0);
    // The generator works in beat heights, so the noise is divided by the height that multiplies
    // the wave below: at height 400 it is 0.005, which becomes 2 raw units again. The height must
    // not be 0.
    pulse.setNoise(2.0 / height, seed);
    // A real pulse rises in about 120 ms and falls within some 450 ms at any rate.
    pulse.setRiseMs(120.0);
    pulse.setFallWithin(450.0);
    placeBeats(rhythm, ms, n, random, pulse, r.breaks);
    // Must be stored before breakAround is used, which looks up its end among these beats.
    r.beats = pulse.beats();
    const QVector<double> wave = pulse.render(n);
    r.raw.resize(n);
    for (int i = 0; i < n; ++i)
        r.raw[i] = std::round(2000.0 + height * wave[i]);
    // Notes a break from `from` to the beat three places after the first one at or after `to`, or
    // to the end of the recording when too few beats follow. Such a beat may itself lie past the
    // last sample.
    const auto breakAround = [&r](int from, int to) {
        // From the beat before to the third beat after: the detector takes none within 400 ms
        // of a loss, and the rate needs two beats again.
        const auto after = std::lower_bound(r.beats.cbegin(), r.beats.cend(), to);
        const int last = int(after - r.beats.cbegin()) + 3;
        const int end = last < r.beats.size() ? r.beats[last] : r.raw.size();
        r.breaks.append({std::max(0, from), end});
    };
    // Half the factor is the sine's amplitude, so the baseline swings by `other` beat heights from
    // bottom to top.
    if (rhythm.kind == R::Breathing) {
        for (int i = 0; i < n; ++i)
            r.raw[i]
                += std::round(0.5 * rhythm.other * height * std::sin(2.0 * M_PI * i * ms / 4000.0));
    } else if (rhythm.kind == R::Motion) {
        // The 3-second burst starts in the middle and is written without a bound check, so a
        // motion recording has to last at least 6 s. Its break is the only one here, which is why
        // rateShares can take the first.
        const int from = n / 2;
        const int to = from + int(3000.0 / ms);
        for (int i = from; i < to; ++i) {
            const double t = (i - from) * ms / 1000.0;
            r.raw[i] += std::round(height
                                   * (3.0 * std::sin(2.0 * M_PI * 1.3 * t)
                                      + 2.0 * std::sin(2.0 * M_PI * 3.7 * t + 1.0)));
        }
        // Its swings raise the noise margin of the 1.5-second blocks around it.
        breakAround(from - int(4500.0 / ms), to + int(4500.0 / ms));
    } else if (rhythm.kind == R::Lost) {
        QVector<double> gaps {rhythm.other};
        if (rhythm.other <= 0.0)
            gaps = {0.5, 1.0, 2.0, 3.0};
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int g = 0; g < gaps.size(); ++g) {
            // The gaps are spread evenly, then moved by up to 100 samples. Four gaps in 6000
            // samples start near 1200, 2400, 3600 and 4800; a single gap starts near the middle.
            const int from = int((g + 1) * n / (gaps.size() + 1.0)) + int(random.uniform() * 100.0);
            const int to = std::min(n, from + int(gaps[g] * 1000.0 / ms));
            // Only the samples are lost. The beats inside the gap stay in the list, so the true
            // rate continues across it.
            std::fill(r.raw.begin() + from, r.raw.begin() + to, nan);
            breakAround(from, to);
        }
    }
    return r;
}

QString FingerPulse::name() const
{
    QString text = QStringLiteral("%1 Hz, %2 a minute, upstroke %3 ms")
                       .arg(hz)
                       .arg(bpm, 0, 'f', 1)
                       .arg(upstrokeMs, 0, 'f', 0);
    if (wave > 0.0)
        text += QStringLiteral(", wave %1 % at %2 ms").arg(100.0 * wave, 0, 'f', 0).arg(delayMs, 0, 'f', 0);
    if (premature > 0.0)
        text += QStringLiteral(", premature at %1 %").arg(100.0 * premature, 0, 'f', 0);
    return text;
}

// Gives 59 fixed pulses, then the random points, then 18 fixed ones, so the position of the last
// group depends on `randomPoints`.
QVector<FingerPulse> fingerPulses(int randomPoints, quint32 seed)
{
    // The reflected wave's top lies before half the interval.
    const auto latest = [](double bpm) { return std::min(500.0, 30000.0 / bpm); };
    QVector<FingerPulse> pulses;
    for (double hz : {100.0, 500.0})
        for (double bpm : {40.0, 150.0})
            for (double upstroke : {100.0, 180.0})
                for (double wave : {0.0, 0.2, 0.95})
                    for (double delay : {150.0, latest(bpm)}) {
                        // Without a reflected wave the delay changes nothing, so one of the two
                        // otherwise equal pulses is enough.
                        if (wave == 0.0 && delay > 150.0)
                            continue;
                        pulses.append({hz, bpm, upstroke, wave, delay, 0.0});
                    }
    for (double hz : {100.0, 500.0})
        for (double bpm : {40.0, 100.0})
            for (double premature : {0.45, 0.6})
                for (double wave : {0.0, 0.5})
                    pulses.append({hz, bpm, 120.0, wave, wave > 0.0 ? latest(bpm) : 300.0, premature});
    // Pulses reported taken for others: a late wave, a tall one with its notch, a premature
    // beat closer than the window.
    pulses.append({100.0, 60.0, 120.0, 0.5, 460.0, 0.0});
    pulses.append({100.0, 90.0, 120.0, 0.9, 300.0, 0.0});
    pulses.append({100.0, 72.0, 120.0, 0.0, 300.0, 0.45});
    SeededNoise random(seed);
    const auto between = [&random](double low, double high) {
        return low + (high - low) * random.uniform();
    };
    // The min below keeps the index at 2 should the random number be exactly 1.
    const double rates[] = {100.0, 250.0, 500.0};
    for (int k = 0; k < randomPoints; ++k) {
        FingerPulse p;
        p.hz = rates[std::min(2, int(3.0 * random.uniform()))];
        // Drawn first because the limits of the rate and the wave depend on it, as the delay's
        // limit depends on the rate. All points share one random stream, so adding or reordering a
        // draw changes every later point of a seed.
        p.premature = random.uniform() < 0.25 ? between(0.45, 0.6) : 0.0;
        p.bpm = between(40.0, p.premature > 0.0 ? 100.0 : 150.0);
        p.upstrokeMs = between(100.0, 180.0);
        p.wave = random.uniform() < 0.1 ? 0.0 : between(0.0, p.premature > 0.0 ? 0.5 : 0.95);
        p.delayMs = between(150.0, latest(p.bpm));
        pulses.append(p);
    }
    // Premature beats beside a reflected wave nearly as tall as the beat: the early beat's own
    // wave comes where the detector takes it for the next beat.
    for (double hz : {100.0, 250.0, 500.0})
        for (double premature : {0.5, 0.6})
            pulses.append({hz, 80.0, 120.0, 0.95, 300.0, premature});
    // ... and 500 ms after the top at slow rates: across the pause after the early beat the
    // 3-second median falls, and the wave stands above its beat there.
    for (double hz : {250.0, 500.0})
        for (double bpm : {50.0, 60.0})
            for (double premature : {0.45, 0.5, 0.6})
                pulses.append({hz, bpm, 120.0, 0.95, 500.0, premature});
    return pulses;
}

PulseRecording fingerRecording(const FingerPulse &pulse, double height, double seconds,
                               quint32 seed)
{
    PulseRecording r;
    r.msPerSample = 1000.0 / pulse.hz;
    const double ms = r.msPerSample;
    const int n = int(std::lround(seconds * 1000.0 / ms));
    SeededNoise random(seed * 7919u + 29u);
    PulseGenerator generator(ms);
    generator.setFingerBeats(pulse.upstrokeMs, pulse.wave, pulse.delayMs);
    generator.setNoise(2.0 / height, seed);
    const double base = 60000.0 / pulse.bpm / ms;
    QVector<int> early;
    double at = -random.uniform() * base;
    for (int k = 0; at < n + base; ++k) {
        double interval = base;
        // Beat 8 of each ten gets the short interval, which makes beat 9 the early one. At 60 a
        // minute and a share of 0.45 the two intervals are 450 and 1550 ms, together two plain
        // ones, so beat 10 is back on time.
        if (pulse.premature > 0.0 && k % 10 == 8)
            interval = pulse.premature * base;
        else if (pulse.premature > 0.0 && k % 10 == 9) {
            // The pause after it: the next beat in its usual place.
            interval = (2.0 - pulse.premature) * base;
            early.append(generator.beats().size());
        }
        generator.addBeat(int(std::lround(at)));
        at += interval;
    }
    r.beats = generator.beats();
    for (int k : early) {
        if (k + 2 < r.beats.size())
            r.breaks.append({r.beats[k], r.beats[k + 2]});
    }
    const QVector<double> wave = generator.render(n);
    r.raw.resize(n);
    for (int i = 0; i < n; ++i)
        r.raw[i] = std::round(2000.0 + height * wave[i]);
    return r;
}

// `rate` must have one value per raw sample, with non-finite values where no rate was written. The
// true beats must be in strictly ascending order, since each interval is divided by.
RateShares rateShares(const QVector<double> &rate, const PulseRecording &recording, double edgeMs)
{
    RateShares shares;
    const QVector<int> &beats = recording.beats;
    const double ms = recording.msPerSample;
    const int n = rate.size();
    // The true rate at each sample: that of the interval ending at the last beat up to it.
    QVector<double> truth(n, 0.0);
    // Each interval fills its rate to the end and the next one overwrites it from its own beat on.
    // At 10 ms, beats at 100 and 183 give 72.3 from sample 183. Before the second beat the truth
    // stays 0.
    for (int k = 1; k < beats.size(); ++k) {
        const double value = 60000.0 / ((beats[k] - beats[k - 1]) * ms);
        for (int i = std::max(0, beats[k]); i < n; ++i)
            truth[i] = value;
    }
    const auto firstBeat = std::lower_bound(beats.cbegin(), beats.cend(), 0);
    // The first beat may be cut: the detector's first interval ends at the third beat after.
    const int fourth = int(firstBeat - beats.cbegin()) + 3;
    // With too few beats the counts stay 0, which reads as a wrong share of 0 and a right share of
    // 1. Callers that need a judged recording have to check `samples`.
    if (fourth >= beats.size())
        return shares;
    const int from = beats[fourth];
    const int to = n - int(std::lround(edgeMs / ms));
    const int slack = int(std::lround(80.0 / ms));
    const int hold = int(std::lround(2000.0 / ms));
    for (int i = from; i < to; ++i) {
        const double v = rate[i];
        if (std::isfinite(v)
            && !(recording.motion && !recording.breaks.isEmpty()
                 && i >= recording.breaks.first().first && i < recording.breaks.first().second)) {
            // Taking the slowest rate of the window lets a rate that lags behind a real change
            // pass. At a steady 72 a minute anything below 54 counts, so 36 does; just after a
            // missed beat the slowest is 36 itself and the limit drops to 27. If the window
            // reaches back before the second beat it contains a 0, and no positive rate is
            // counted.
            const double slowest = *std::min_element(truth.cbegin() + std::max(0, i - hold),
                                                     truth.cbegin() + std::min(n, i + slack));
            if (v < 0.75 * slowest) {
                if (shares.nearHalf++ == 0)
                    shares.firstNearHalf = QStringLiteral("%1 s: %2 for %3")
                                               .arg(i * ms / 1000.0)
                                               .arg(v)
                                               .arg(truth[i]);
            }
        }
        // Three truths, 80 ms before, at and after the sample, absorb a small shift in when a
        // change is written. A rate is wrong only if it misses all three, and right if it meets
        // any of them.
        const double near[]
            = {truth[std::max(0, i - slack)], truth[i], truth[std::min(n - 1, i + slack)]};
        const bool written = std::isfinite(v);
        const bool wrong = written && std::all_of(std::begin(near), std::end(near), [v](double t) {
                               return std::fabs(v - t) > 0.1 * t;
                           });
        // Right and wrong are not opposites: against a truth of 120, a written 126 is neither,
        // being more than 3 off but within 10 %.
        const bool right = written && std::any_of(std::begin(near), std::end(near), [v](double t) {
                               return std::fabs(v - t) <= 3.0;
                           });
        // Unwritten samples are counted too. They are neither wrong nor right, so a gap in the
        // rate outside the breaks lowers the right share but adds nothing to the wrong ones.
        ++shares.samples;
        if (wrong) {
            ++shares.wrong;
            if (shares.firstWrong.isEmpty())
                shares.firstWrong
                    = QStringLiteral("%1 s: %2 for %3").arg(i * ms / 1000.0).arg(v).arg(truth[i]);
        }
        // Breaks are widened by 80 ms on both sides. They only excuse a sample from having to be
        // right; wrong rates inside them have been counted above.
        const bool broken = std::any_of(recording.breaks.cbegin(), recording.breaks.cend(),
                                        [i, slack](const std::pair<int, int> &b) {
                                            return i >= b.first - slack && i < b.second + slack;
                                        });
        if (!broken) {
            ++shares.asked;
            shares.right += right;
        }
    }
    return shares;
}
