// The analysis run's periods, per-period statistics and results table.

#include "analysisperiods.h"

#include "samplestatistics.h"
#include "plotdeck4/vexalabel.h"
#include "tableformat.h"
#include "vexasaccheader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks at the call sites; otherwise the
// lookup finds no translation and returns the source text.
QString translated(const char *source)
{
    return QCoreApplication::translate("DataAnalysisDlg", source);
}

// The cast cuts toward zero, so a negative value is rounded by its magnitude: 2.5 becomes 3 and
// -2.5 becomes -3.
qint64 roundToSample(double x)
{
    // Halves away from zero.
    return x >= 0.0 ? qint64(x + 0.5) : -qint64(-x + 0.5);
}

// Writes average, SD, minimum and maximum to out[0] to out[3]. The result arrays and the column
// tables below rely on this order, so a change here would put values under the wrong headings.
template<class It> void fourOf(It first, It last, double *out)
{
    out[0] = SampleStatistics::mean(first, last, 0, true);
    out[1] = SampleStatistics::stdDev(first, last, 0, true);
    out[2] = SampleStatistics::min(first, last);
    out[3] = SampleStatistics::max(first, last);
}

void fourOf(const std::vector<double> &v, double *out)
{
    fourOf(v.begin(), v.end(), out);
}

// Average, SD and maximum.
template<class It> void threeOf(It first, It last, double *out)
{
    out[0] = SampleStatistics::mean(first, last, 0, true);
    out[1] = SampleStatistics::stdDev(first, last, 0, true);
    out[2] = SampleStatistics::max(first, last);
}

// [first, last) cut to a vector of size elements.
std::pair<int, int> clip(SampleRange range, int size)
{
    // The end is clamped from the clamped start upwards, so the pair never runs backwards. With 10
    // elements, {-3, 5} becomes {0, 5} and {20, 30} becomes the empty {10, 10}.
    const qint64 first = std::clamp<qint64>(range.first, 0, size);
    const qint64 last = std::clamp<qint64>(range.last, first, size);
    return {int(first), int(last)};
}

// Fills pos with average, SD, minimum, maximum and range, and vel with average, SD and maximum.
void eyeStatistics(const QVector<double> *position, const QVector<double> *speed, SampleRange range,
                   double *pos, double *vel)
{
    // Zeroed first, so that the early returns for a missing position or speed leave zeros rather
    // than old values.
    std::fill(pos, pos + 5, 0.0);
    std::fill(vel, vel + 3, 0.0);
    if (!position || position->isEmpty())
        return;
    const auto p = clip(range, position->size());
    fourOf(position->begin() + p.first, position->begin() + p.second, pos);
    pos[4] = pos[3] - pos[2];
    if (!speed)
        return;
    // Clipped by the speed's own length, which need not equal that of the position.
    const auto s = clip(range, speed->size());
    threeOf(speed->begin() + s.first, speed->begin() + s.second, vel);
}

// The eye sample at a saccade-file sample, inside a vector of size elements.
int eyeIndex(qint64 sample, double saccMSecs, double eyeMSecs, int size)
{
    if (eyeMSecs <= 0.0)
        return 0;
    // Both samples stand for the same time: saccade sample 100 at 5 ms is 500 ms, which is eye
    // sample 250 at 2 ms.
    const qint64 i = roundToSample(double(sample) * saccMSecs / eyeMSecs);
    // The end of a fixation may fall just past the signal and then reads its last sample. An empty
    // vector gives 0, which at() answers with 0.0.
    return int(std::clamp<qint64>(i, 0, std::max(0, size - 1)));
}

// A missing or empty signal reads as 0.0, so with one eye axis absent the fixation distance comes
// from the other alone. The index must not be negative, which eyeIndex ensures.
double at(const QVector<double> *v, int i)
{
    return v && !v->isEmpty() ? v->at(std::min(i, v->size() - 1)) : 0.0;
}

// A saccade counts for the period in which it starts, even when it ends later, so adjoining
// periods do not count it twice. The binary search and the early end of the loop need t.start in
// ascending order, as saccadeTable leaves it.
void saccadeStatistics(AnalysisPeriod &period, const SaccadeTable &t, SampleRange r, double seconds)
{
    const auto from = std::lower_bound(t.start.begin(), t.start.end(), r.first) - t.start.begin();
    std::vector<double> dur, amp, vel;
    double sum = 0.0;
    for (auto k = size_t(from); k < t.start.size() && t.start[k] < r.last; ++k) {
        // The table holds durations in samples; t.msecs turns them into milliseconds.
        dur.push_back(t.duration[k] * t.msecs);
        amp.push_back(t.amplitude[k]);
        vel.push_back(t.peakVelocity[k]);
        sum += t.amplitude[k];
    }
    period.saccadeCount = int(dur.size());
    // Saccades per second: 12 in a period of 10 s give 1.2. The test keeps an empty span from
    // dividing by zero.
    period.saccade[0] = seconds > 0.0 ? dur.size() / seconds : 0.0;
    period.saccade[1] = sum;
    // Groups of four start at 2, 6 and 10, after the frequency and the amplitude sum, in the order
    // of saccadeColumns.
    fourOf(dur, &period.saccade[2]);
    fourOf(amp, &period.saccade[6]);
    fourOf(vel, &period.saccade[10]);
}

// Takes the gap between the end of one saccade and the start of the next as a fixation, cut to the
// period. With the range 100 to 500 and saccades at 50-120, 300-320 and 600-630, the fixations are
// 120-300 and 320-500. What follows the last saccade of the table has no closing start and forms
// no fixation.
void fixationStatistics(AnalysisPeriod &period, const SaccadeTable &t, SampleRange r,
                        const AnalysisData &d)
{
    const auto from = size_t(std::lower_bound(t.start.begin(), t.start.end(), r.first) - t.start.begin());
    // The saccade before the first one found may end inside the period, so its end opens the first
    // gap; with no saccade before, the gap opens at sample 0.
    qint64 previousEnd = from > 0 ? t.end[from - 1] : 0;
    std::vector<double> dur, amp;
    // The speeds of every fixation, which are most of the period's samples, are taken as
    // they are read, never copied.
    SampleStatistics::Running velH, velV;
    const int sizeH = d.eyeHorz ? d.eyeHorz->size() : 0;
    const int sizeV = d.eyeVert ? d.eyeVert->size() : 0;
    // The loop also visits the first saccade at or past the end of the period, because the gap
    // before it may still lie partly inside. That is why the test that ends the loop stands at the
    // bottom.
    for (size_t k = from; k < t.start.size(); ++k) {
        const qint64 fixStart = std::max(previousEnd, r.first);
        const qint64 fixEnd = std::min<qint64>(t.start[k], r.last);
        // Saccades that touch or overlap, and gaps wholly outside the period, leave nothing to
        // count.
        if (fixEnd > fixStart) {
            dur.push_back(double(fixEnd - fixStart) * t.msecs);
            // The amplitude is the distance between the eye positions at the two ends of the
            // fixation, not the widest excursion within it.
            const double dH = at(d.eyeHorz, eyeIndex(fixEnd, t.msecs, d.eyeHorzMSecs, sizeH))
                - at(d.eyeHorz, eyeIndex(fixStart, t.msecs, d.eyeHorzMSecs, sizeH));
            const double dV = at(d.eyeVert, eyeIndex(fixEnd, t.msecs, d.eyeVertMSecs, sizeV))
                - at(d.eyeVert, eyeIndex(fixStart, t.msecs, d.eyeVertMSecs, sizeV));
            // Without squares that leave the double's range where the distance does not.
            amp.push_back(std::hypot(dH, dV));
            const auto speeds = [&](const QVector<double> *v, double msecs,
                                    SampleStatistics::Running &out) {
                if (!v || v->isEmpty() || msecs <= 0.0)
                    return;
                // Saccade samples become samples of this speed signal by way of their time, since
                // the two rates may differ; the end stays exclusive.
                const SampleRange eye { roundToSample(fixStart * t.msecs / msecs),
                                        roundToSample(fixEnd * t.msecs / msecs) };
                const auto c = clip(eye, v->size());
                // The speeds of all fixations run into one accumulator per axis, so a long
                // fixation weighs more than a short one, unlike in the duration and amplitude
                // figures, where each counts once.
                out.add(v->begin() + c.first, v->begin() + c.second);
            };
            speeds(d.eyeHorzVel, d.eyeHorzMSecs, velH);
            speeds(d.eyeVertVel, d.eyeVertMSecs, velV);
        }
        // Moved on even when the gap was empty, as the next gap opens at this saccade's end.
        previousEnd = t.end[k];
        if (t.start[k] >= r.last)
            break;
    }
    fourOf(dur, &period.fixation[0]);
    fourOf(amp, &period.fixation[4]);
    // Speeds have three figures without a minimum, so the horizontal ones fill 8 to 10 and the
    // vertical ones 11 to 13, as in fixationColumns.
    for (const auto &[speeds, out] :
         {std::pair(&velH, &period.fixation[8]), std::pair(&velV, &period.fixation[11])}) {
        out[0] = speeds->trimmedMean();
        out[1] = speeds->trimmedStdDev();
        out[2] = speeds->largest();
    }
}

// Like a saccade, a blink belongs to the period in which it starts. blinkStart and blinks are
// parallel, so the index found in one is valid in the other.
void blinkStatistics(AnalysisPeriod &period, const SaccadeTable &t, SampleRange r, double minutes)
{
    const auto from = std::lower_bound(t.blinkStart.begin(), t.blinkStart.end(), r.first)
        - t.blinkStart.begin();
    std::vector<double> dur, peaks, rel, amp1, amp2;
    for (auto k = size_t(from); k < t.blinkStart.size() && t.blinkStart[k] < r.last; ++k) {
        const BlinkRecord &b = t.blinks[k];
        dur.push_back(b.length * t.msecs);
        peaks.push_back(b.peaksDistance * t.msecs);
        rel.push_back(b.relation);
        amp1.push_back(b.amplitude1);
        amp2.push_back(b.amplitude2);
    }
    period.blinkCount = int(dur.size());
    // Blinks per minute, unlike the saccade rate: 5 in a period of 30 s, passed as 0.5 minutes,
    // give 10.
    period.blink[0] = minutes > 0.0 ? dur.size() / minutes : 0.0;
    fourOf(dur, &period.blink[1]);
    fourOf(peaks, &period.blink[5]);
    // The relation sits at 9 to 12, before both amplitudes; blinkField puts it last when a row is
    // written.
    fourOf(rel, &period.blink[9]);
    fourOf(amp1, &period.blink[13]);
    fourOf(amp2, &period.blink[17]);
}

// Writes average and SD only, so each axis takes two places of the tilt array; a missing signal
// leaves both at zero.
void tiltStatistics(const QVector<double> *v, SampleRange r, double *out)
{
    out[0] = out[1] = 0.0;
    if (!v || v->isEmpty())
        return;
    const auto c = clip(r, v->size());
    out[0] = SampleStatistics::mean(v->begin() + c.first, v->begin() + c.second, 0, true);
    out[1] = SampleStatistics::stdDev(v->begin() + c.first, v->begin() + c.second, 0, true);
}

} // namespace

int recordingLength(quint32 packetCount, double framePeriod)
{
    // A fractional total is rounded, not cut: 3 packets of 2.5 ms give 8 ms. The result must fit
    // an int.
    return int(roundToSample(double(packetCount) * framePeriod));
}

AnalysisPeriod wholeRecordingPeriod(int length)
{
    AnalysisPeriod total;
    total.name = translated(QT_TRANSLATE_NOOP("DataAnalysisDlg", "Total"));
    total.begin = 0;
    total.end = length;
    return total;
}

QList<AnalysisPeriod> automaticPeriods(int length, int duration, bool alignBegin)
{
    QList<AnalysisPeriod> periods;
    // Also keeps the division below from dividing by zero.
    if (duration <= 0)
        return periods;
    // Both alignments keep every full period that fits; aligned to the end,
    // the remainder is left out before the first.
    const qint64 count = length >= 0 ? length / duration : 0;
    // A length of 10500 with a duration of 2000 gives 5 periods; aligned to the end, the first
    // begins at 500.
    const qint64 first = alignBegin ? 0 : length - count * duration;
    for (qint64 i = 0; i < count; ++i) {
        AnalysisPeriod p;
        p.name = translated(QT_TRANSLATE_NOOP("DataAnalysisDlg", "Period No. %1")).arg(i + 1);
        // Both ends are inclusive, hence the -1: with a duration of 2000 the periods run 0 to
        // 1999, 2000 to 3999 and so on, and none overlap.
        p.begin = int(first + i * duration);
        p.end = int(first + (i + 1) * duration - 1);
        periods.append(p);
    }
    return periods;
}

// The wizard's list and the analysis run both ask this function, so they accept the same labels. A
// label of exactly 1000 ms passes.
bool isAnalysisPeriodLabel(const VexaLabel &label)
{
    const bool period
        = label.type() == VexaLabel::SignalPeriod || label.type() == VexaLabel::TimePeriod;
    return period && label.durationTime() >= 1000;
}

QList<AnalysisPeriod> labelPeriods(const QList<VexaLabel> &labels, int length)
{
    QList<AnalysisPeriod> periods;
    int number = 0;
    for (const VexaLabel &label : labels) {
        if (!isAnalysisPeriodLabel(label))
            continue;
        // The number the wizard's list gives the label, so an unnamed
        // period is called the same in the list and in the results.
        ++number;
        // A label past the recording is cut to it, or left out when it lies beyond.
        if (qint64(label.startTime()) > length)
            continue;
        AnalysisPeriod p;
        p.name = label.name().isEmpty()
            ? translated(QT_TRANSLATE_NOOP("DataAnalysisDlg", "Label No. %1")).arg(number)
            : label.name();
        p.begin = int(label.startTime());
        // The minimum length was tested on the uncut label, so a cut period may be shorter: a
        // label from 9500 to 12000 in a recording of 10000 ends at 10000.
        p.end = int(std::min<qint64>(label.endTime(), length));
        periods.append(p);
    }
    return periods;
}

// Turns an inclusive range of milliseconds into samples whose end is exclusive. The + 1 lets
// adjoining periods meet: at 2 ms per sample, 0 to 1999 gives 0 to 1000 and 2000 to 3999 gives
// 1000 to 2000, so no sample is lost or taken twice.
SampleRange periodSamples(int begin, int end, double msecs)
{
    // Written as a negated comparison so that a NaN is turned away too.
    if (!(msecs > 0.0))
        return {};
    return { roundToSample(begin / msecs), roundToSample((qint64(end) + 1) / msecs) };
}

SaccadeTable saccadeTable(const VexaSaccHeader &header, double eyeMSecs)
{
    SaccadeTable t;
    // Without a usable rate in the header, t.msecs keeps its default.
    if (header.samplingSamples > 0 && header.samplingPeriodMs > 0)
        t.msecs = header.msPerSample();
    // Files before version 10 hold the rate rounded (333 Hz for 1000/3): an
    // hour of such samples would drift by seconds against the signals.
    if (header.ratePrecision > 0.0 && eyeMSecs > 0.0 && header.rateFits(1000.0 / eyeMSecs))
        t.msecs = eyeMSecs;
    // The walks search by start; a file out of order must not break them.
    std::vector<const SaccadeEye *> eyes;
    // Sorting pointers leaves the header untouched. They point into header.saccades and serve only
    // within this call.
    eyes.reserve(header.saccades.size());
    for (const VexaSaccade &s : header.saccades)
        eyes.push_back(&s.eyes[VexaSaccade::Main]);
    // A stable sort keeps saccades with equal starts in file order.
    std::stable_sort(eyes.begin(), eyes.end(),
                     [](const SaccadeEye *a, const SaccadeEye *b) { return a->start < b->start; });
    for (const SaccadeEye *e : eyes) {
        // These lists are parallel: one index means the same saccade in each, so they must grow
        // together.
        t.start.push_back(e->start);
        t.end.push_back(e->end);
        t.duration.push_back(e->duration);
        t.amplitude.push_back(e->amplitude);
        t.peakVelocity.push_back(e->peakVelocity);
    }
    t.blinks = header.blinks;
    std::stable_sort(t.blinks.begin(), t.blinks.end(),
                     [](const BlinkRecord &a, const BlinkRecord &b) { return a.start < b.start; });
    // Built after the sort, so that blinkStart[k] belongs to blinks[k].
    for (const BlinkRecord &b : t.blinks)
        t.blinkStart.push_back(b.start);
    return t;
}

void analysePeriod(AnalysisPeriod &period, const AnalysisOptions &options, const AnalysisData &d)
{
    // The end is inclusive, so 0 to 9999 spans 10000 ms; the 64-bit sum cannot overflow at the
    // largest int.
    const double span = double(qint64(period.end) - period.begin + 1);
    if (options.includeEyeMovements) {
        // Position figures go to 0 to 4 (horizontal) and 5 to 9 (vertical), speed figures to 10 to
        // 12 and 13 to 15, as eyeColumns lists them.
        eyeStatistics(d.eyeHorz, d.eyeHorzVel, periodSamples(period.begin, period.end, d.eyeHorzMSecs),
                      &period.eye[0], &period.eye[10]);
        eyeStatistics(d.eyeVert, d.eyeVertVel, periodSamples(period.begin, period.end, d.eyeVertMSecs),
                      &period.eye[5], &period.eye[13]);
        // Without a saccade file an empty table stands in, so the counts come out as 0 without a
        // special case in each function.
        static const SaccadeTable none;
        const SaccadeTable &t = d.saccades ? *d.saccades : none;
        const SampleRange s = periodSamples(period.begin, period.end, t.msecs);
        // Saccades, fixations and blinks are worked out only along with the eye movements.
        // resultsHeader and resultsLine nest the same conditions, and the three have to stay
        // alike.
        if (options.includeSaccades)
            saccadeStatistics(period, t, s, span / 1000.0);
        if (options.includeFixations)
            fixationStatistics(period, t, s, d);
        if (options.includeBlinks)
            blinkStatistics(period, t, s, span / 60000.0);
    }
    if (options.includeHeadTilt) {
        tiltStatistics(d.tiltRoll, periodSamples(period.begin, period.end, d.tiltRollMSecs),
                       &period.tilt[0]);
        tiltStatistics(d.tiltPitch, periodSamples(period.begin, period.end, d.tiltPitchMSecs),
                       &period.tilt[2]);
    }
    if (options.includeHeadRotations) {
        static const QList<HeadRotation> none;
        const auto axis = [&](const QList<HeadRotation> *rotations, double msecs,
                              RotationStatistics &out) {
            // Each axis has its own sample period, so the same milliseconds may give different
            // sample ranges.
            const SampleRange r = periodSamples(period.begin, period.end, msecs);
            rotationStatistics(r.first, r.last, rotations ? *rotations : none, msecs, out);
        };
        axis(d.rotationsRoll, d.rotationRollMSecs, period.rotationsRoll);
        axis(d.rotationsPitch, d.rotationPitchMSecs, period.rotationsPitch);
        axis(d.rotationsYaw, d.rotationYawMSecs, period.rotationsYaw);
    }
}

// A rotation counts when its centre lies in the range, `first` included and `last` excluded. The
// list must ascend by centre, for the binary search as well as for the early end of the loop.
void rotationStatistics(qint64 first, qint64 last, const QList<HeadRotation> &rotations,
                        double msecs, RotationStatistics &statistics)
{
    const auto from = std::lower_bound(rotations.begin(), rotations.end(), first,
                                       [](const HeadRotation &r, qint64 f) { return r.centre < f; });
    std::vector<double> values[3];
    for (auto it = from; it != rotations.end() && it->centre < last; ++it) {
        values[0].push_back(it->duration * msecs);
        values[1].push_back(it->amplitude);
        values[2].push_back(it->peakVelocity);
    }
    statistics.count = int(values[0].size());
    for (int g = 0; g < 3; ++g) {
        // Duration, amplitude and peak velocity take four places each, starting at 0, 4 and 8.
        double *out = &statistics.values[size_t(g * 4)];
        // Has to run before the next assignment, which replaces the SD it writes to out[1].
        fourOf(values[g], out);
        // Rotations take the plain SD.
        out[1] = SampleStatistics::stdDev(values[g].begin(), values[g].end(), 0, false);
    }
}

namespace {

// The order is that of AnalysisPeriod::eye, and eyeDecimals gives the decimals by the same index.
// A new column needs its place in both tables and in the array.
const char *const eyeColumns[] = {
    "Eye_HorzAvg [deg]", "Eye_HorzSD [deg]", "Eye_HorzMin [deg]", "Eye_HorzMax [deg]",
    "Eye_HorzRange [deg]", "Eye_VertAvg [deg]", "Eye_VertSD [deg]", "Eye_VertMin [deg]",
    "Eye_VertMax [deg]", "Eye_VertRange [deg]", "EyeVel_HorzAvg [deg/s]", "EyeVel_HorzSD [deg/s]",
    "EyeVel_HorzMax [deg/s]", "EyeVel_VertAvg [deg/s]", "EyeVel_VertSD [deg/s]",
    "EyeVel_VertMax [deg/s]"
};
const int eyeDecimals[] = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 };

// The count has no entry here, because it is written ahead of these columns as a whole number.
const char *const saccadeColumns[] = {
    "Sacc_Freq [Hz]", "Sacc_Amp_Sum [deg]", "Sacc_DurAvg [ms]", "Sacc_DurSD [ms]",
    "Sacc_DurMin [ms]", "Sacc_DurMax [ms]", "Sacc_AmpAvg [deg]", "Sacc_AmpSD [deg]",
    "Sacc_AmpMin [deg]", "Sacc_AmpMax [deg]", "Sacc_VelAvg [deg/s]", "Sacc_VelSD [deg/s]",
    "Sacc_VelMin [deg/s]", "Sacc_VelMax [deg/s]"
};
const int saccadeDecimals[] = { 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0 };

const char *const fixationColumns[] = {
    "Fix_DurAvg [ms]", "Fix_DurSD [ms]", "Fix_DurMin [ms]", "Fix_DurMax [ms]",
    "Fix_AmpAvg [deg]", "Fix_AmpSD [deg]", "Fix_AmpMin [deg]", "Fix_AmpMax [deg]",
    "Fix_VelHorzAvg [deg/s]", "Fix_VelHorzSD [deg/s]", "Fix_VelHorzMax [deg/s]",
    "Fix_VelVertAvg [deg/s]", "Fix_VelVertSD [deg/s]", "Fix_VelVertMax [deg/s]"
};
const int fixationDecimals[] = { 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 };

// In file order; the record keeps the relation before the amplitudes.
const char *const blinkColumns[] = {
    "Blink_Freq [/min]", "Blink_DurAvg [ms]", "Blink_DurSD [ms]", "Blink_DurMin [ms]",
    "Blink_DurMax [ms]", "Blink_PeaksDistAvg [ms]", "Blink_PeaksDistSD [ms]",
    "Blink_PeaksDistMin [ms]", "Blink_PeaksDistMax [ms]", "Blink_Amp1Avg [deg]",
    "Blink_Amp1SD [deg]", "Blink_Amp1Min [deg]", "Blink_Amp1Max [deg]", "Blink_Amp2Avg [deg]",
    "Blink_Amp2SD [deg]", "Blink_Amp2Min [deg]", "Blink_Amp2Max [deg]", "Blink_AmpRelAvg [deg]",
    "Blink_AmpRelSD [deg]", "Blink_AmpRelMin [deg]", "Blink_AmpRelMax [deg]"
};
// Indexed by printed column, not by the place in the record: printed column 9, the first
// amplitude's average, reads blink[13] but takes blinkDecimals[9], and the two decimals at the end
// belong to the relation.
const int blinkDecimals[] = { 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2 };
// Index into AnalysisPeriod::blink for each printed blink column.
const int blinkField[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20, 9, 10, 11, 12 };

const char *const tiltColumns[] = { "Tilt_RollAvg [deg]", "Tilt_RollSD [deg]",
                                    "Tilt_PitchAvg [deg]", "Tilt_PitchSD [deg]" };

// The order must match the roll, pitch, yaw loop in resultsLine, or the values would stand under
// another axis.
const char *const axisNames[] = { "Roll", "Pitch", "Yaw" };
// Names, units and decimals of the rotation figures share one index, so these three tables change
// together.
const char *const rotationParts[] = { "Dur", "Amp", "Vel" };
const char *const rotationUnits[] = { "[ms]", "[deg]", "[deg/s]" };
const char *const statNames[] = { "Avg", "SD", "Min", "Max" };
const int rotationDecimals[] = { 0, 1, 0 };

// Adds a tab after the last cell too. Header and rows are both built with it, so their cells line
// up; neither ends with a line break.
void field(QString &line, const QString &text)
{
    line += text;
    line += QLatin1Char('\t');
}

} // namespace

QString resultsHeader(const AnalysisOptions &options)
{
    QString line;
    // The first four headings are translated; the measurement columns below keep fixed names in
    // whatever language the program runs.
    field(line, translated(QT_TRANSLATE_NOOP("DataAnalysisDlg", "Period")));
    field(line, translated(QT_TRANSLATE_NOOP("DataAnalysisDlg", "Begin [s]")));
    field(line, translated(QT_TRANSLATE_NOOP("DataAnalysisDlg", "End [s]")));
    field(line, translated(QT_TRANSLATE_NOOP("DataAnalysisDlg", "Duration [s]")));
    if (options.includeEyeMovements) {
        for (const char *c : eyeColumns)
            field(line, QLatin1String(c));
        if (options.includeSaccades) {
            field(line, QStringLiteral("Sacc_Count"));
            for (const char *c : saccadeColumns)
                field(line, QLatin1String(c));
        }
        if (options.includeFixations)
            for (const char *c : fixationColumns)
                field(line, QLatin1String(c));
        if (options.includeBlinks) {
            field(line, QStringLiteral("Blink_Count"));
            for (const char *c : blinkColumns)
                field(line, QLatin1String(c));
        }
    }
    if (options.includeHeadTilt)
        for (const char *c : tiltColumns)
            field(line, QLatin1String(c));
    if (options.includeHeadRotations) {
        for (const char *axis : axisNames) {
            // Thirteen columns for an axis: the count, then three parts of four figures, such as
            // "Rot_RollCount" followed by "Rot_RollDurAvg [ms]".
            field(line, QStringLiteral("Rot_%1Count").arg(QLatin1String(axis)));
            for (int p = 0; p < 3; ++p)
                for (const char *s : statNames)
                    field(line, QStringLiteral("Rot_%1%2%3 %4")
                                    .arg(QLatin1String(axis), QLatin1String(rotationParts[p]),
                                         QLatin1String(s), QLatin1String(rotationUnits[p])));
        }
    }
    return line;
}

// Writes the cells in the order of resultsHeader and under the same options; a condition changed
// in only one of them would shift the columns.
QString resultsLine(const AnalysisPeriod &period, const AnalysisOptions &options,
                    const QLocale &locale)
{
    QString line;
    const TableFormat numbers(QStringLiteral("\t"), locale);
    const auto number
        = [&](double value, int decimals) { field(line, numbers.fixed(value, decimals)); };
    // The name is a label's, as typed or pasted: a tab or line break in it
    // would part or end the row.
    field(line, numbers.fixedSeparatorCell(period.name));
    number(period.begin / 1000.0, 3);
    number(period.end / 1000.0, 3);
    // The inclusive end makes the duration one millisecond more than the difference printed before
    // it: 0 to 9999 ms gives 0.000, 9.999 and 10.000.
    number((qint64(period.end) - period.begin + 1) / 1000.0, 3);
    if (options.includeEyeMovements) {
        for (size_t i = 0; i < period.eye.size(); ++i)
            number(period.eye[i], eyeDecimals[i]);
        if (options.includeSaccades) {
            field(line, QString::number(period.saccadeCount));
            for (size_t i = 0; i < period.saccade.size(); ++i)
                number(period.saccade[i], saccadeDecimals[i]);
        }
        if (options.includeFixations)
            for (size_t i = 0; i < period.fixation.size(); ++i)
                number(period.fixation[i], fixationDecimals[i]);
        if (options.includeBlinks) {
            field(line, QString::number(period.blinkCount));
            // Runs over the printed columns; blinkField finds the value that belongs to each.
            for (size_t i = 0; i < period.blink.size(); ++i)
                number(period.blink[size_t(blinkField[i])], blinkDecimals[i]);
        }
    }
    if (options.includeHeadTilt)
        for (double v : period.tilt)
            number(v, 1);
    if (options.includeHeadRotations) {
        for (const RotationStatistics *r :
             { &period.rotationsRoll, &period.rotationsPitch, &period.rotationsYaw }) {
            field(line, QString::number(r->count));
            // Dividing by 4 gives the part: values 0 to 3 are durations, 4 to 7 amplitudes with
            // one decimal, 8 to 11 peak velocities.
            for (size_t i = 0; i < r->values.size(); ++i)
                number(r->values[i], rotationDecimals[i / 4]);
        }
    }
    return line;
}
