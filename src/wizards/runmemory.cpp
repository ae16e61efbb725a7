/*
 * Estimates a run's peak memory from sample counts in the header alone. Both estimates add up what
 * stays allocated, then add the largest single working part and a fixed overhead. A signal index
 * outside the header, such as -1 for no choice, adds nothing.
 */
#include "runmemory.h"

#include "analysisperiods.h"
#include "dataanalysisdlg.h"
#include "headrotations.h"
#include "processingsteps.h"
#include "vexaheader.h"

#include <algorithm>
#include <cmath>

namespace {

// Bytes of one signal as doubles; nothing for no signal.
quint64 signalBytes(const VexaHeader &header, int signal)
{
    if (signal < 0 || unsigned(signal) >= header.signalCount())
        return 0;
    return header.signalSampleCount(unsigned(signal)) * sizeof(double);
}

StepMemory memoryOf(PlannedStep::Kind kind)
{
    switch (kind) {
    case PlannedStep::EyeVelocity:
        return eyeVelocityMemory;
    case PlannedStep::HeadPosition:
        return headPositionMemory;
    case PlannedStep::HeadTilt:
        return headTiltMemory;
    case PlannedStep::HeartRate:
        return heartRateMemory;
    }
    // Reached only by a value outside the enumerators: height equals kept, so the source is
    // counted once with no working part.
    return {1.0, 1.0};
}

// What a run holds beside its signals, whatever their length: the reader's
// window of the file, the write's blocks, the report, the allocator's own.
const quint64 runOverhead = 16000000;

} // namespace

quint64 processingRunBytes(const VexaHeader &header, const QVector<PlannedStep> &steps)
{
    double kept = 0.0;
    double working = 0.0;
    for (const PlannedStep &step : steps) {
        const double bytes = double(signalBytes(header, step.signal));
        const StepMemory m = memoryOf(step.kind);
        kept += m.kept * bytes;
        // Working copies are taken as the largest, not summed, as only one step's exist at a time.
        // With 8 MB sources, kept 1 and height 3, then kept 2 and height 2.5, kept is 24 MB and
        // working max(16, 4) = 16 MB, so the result is 56 MB.
        working = std::max(working, (m.height - m.kept) * bytes);
    }
    // Rounded up because the factors may be fractional and the conversion alone would cut the
    // fraction off.
    return quint64(std::ceil(kept + working)) + runOverhead;
}

quint64 analysisRunBytes(const VexaHeader &header, const QVector<int> &eyeSignals,
                         const QVector<int> &tiltSignals, const QVector<int> &rotationSignals,
                         quint64 saccades, quint64 blinks)
{
    quint64 bytes = saccades * analysisSaccadeBytes + blinks * analysisBlinkBytes;
    for (int signal : eyeSignals)
        bytes += DataAnalysisDlg::eyeSignalDoubles * signalBytes(header, signal);
    for (int signal : tiltSignals)
        bytes += DataAnalysisDlg::tiltSignalDoubles * signalBytes(header, signal);
    quint64 working = 0;
    for (int signal : rotationSignals) {
        bytes += DataAnalysisDlg::rotationAxisDoubles * signalBytes(header, signal);
        working = std::max(working, rotationSearchDoubles * signalBytes(header, signal));
    }
    return bytes + working + runOverhead;
}
