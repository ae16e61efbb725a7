#include "runmemory.h"

#include "vexaheader.h"

#include <algorithm>

namespace {

// Bytes of one signal as doubles; nothing for no signal.
quint64 signalBytes(const VexaHeader &header, int signal)
{
    if (signal < 0 || unsigned(signal) >= header.signalCount())
        return 0;
    return header.signalSampleCount(unsigned(signal)) * sizeof(double);
}

// Signals a step keeps for the file, and signals it holds at its height
// (its source, filters' outputs and copies included).
struct StepSignals
{
    int kept;
    int height;
};

StepSignals signalsOf(PlannedStep::Kind kind)
{
    switch (kind) {
    case PlannedStep::EyeVelocity: // the derivative written over the positions
        return {1, 1};
    case PlannedStep::HeadPosition: // velocity, offset baseline, position, bridged copy
        return {2, 4};
    case PlannedStep::HeadTilt: // the tilt written over the samples
        return {1, 1};
    case PlannedStep::HeartRate: // pulse, smoothed, bridged, median, rate
        return {1, 5};
    }
    return {1, 1};
}

} // namespace

quint64 processingRunBytes(const VexaHeader &header, const QVector<PlannedStep> &steps)
{
    quint64 kept = 0;
    quint64 working = 0;
    for (const PlannedStep &step : steps) {
        const quint64 bytes = signalBytes(header, step.signal);
        const StepSignals s = signalsOf(step.kind);
        kept += quint64(s.kept) * bytes;
        working = std::max(working, quint64(s.height - s.kept) * bytes);
    }
    return kept + working;
}

quint64 analysisRunBytes(const VexaHeader &header, const QVector<int> &eyeSignals,
                         const QVector<int> &tiltSignals, const QVector<int> &rotationSignals)
{
    quint64 bytes = 0;
    for (int signal : eyeSignals)
        bytes += 2 * signalBytes(header, signal);
    for (int signal : tiltSignals)
        bytes += signalBytes(header, signal);
    // The search's bridged velocity and a position integrated from it with
    // its own bridged copy.
    quint64 working = 0;
    for (int signal : rotationSignals) {
        bytes += 2 * signalBytes(header, signal);
        working = std::max(working, 3 * signalBytes(header, signal));
    }
    return bytes + working;
}
