#ifndef ACTIVITYINDEX_H
#define ACTIVITYINDEX_H

// Saccadic activity indexes without widgets: five statistics of a sliding
// time window (saccades per second, saccade to fixation time ratio, mean
// fixation time, mean saccadic amplitude and mean fixation amplitude) at
// every update step, and the fixation time integrator on a 1 ms grid,
// produced packet by packet; and the data file that holds them with copies
// of chosen source signals.

#include "saccaderecords.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace ActivityIndex {

// The nearest integer, halves upwards (2.5 gives 3, -2.5 gives -2).
qint64 roundHalfUp(double x);

// The five window statistics of one update step.
struct Step
{
    double sps = 0.0;
    double sfr = 0.0;
    double mft = 0.0;
    double msa = 0.0;
    double mfa = 0.0;
};

// The series of a saccade list. The window statistics take the saccades by
// start and the fixations by begin whatever the list's order; the integrator
// follows the list. Steps and packets are asked for in ascending order only:
// the cursors move forward.
class Series
{
public:
    Series(const QList<VexaSaccade> &saccades, double msPerSample, quint32 durationMs,
           quint32 windowMs, quint32 updateMs);
    // The bytes a series of these saccades holds at its height.
    static quint64 bytes(const QList<VexaSaccade> &saccades, double msPerSample);

    // Why the series cannot be made (a window or update step below 1 ms, more
    // steps than a data file can count); empty when it can.
    QString error() const { return m_error; }
    quint32 stepCount() const { return m_steps; }
    quint32 updateMs() const { return m_update; }

    Step step(quint32 k);
    // The integrator's values of the milliseconds k * U .. k * U + U - 1.
    void integrator(quint32 k, double *out);

private:
    struct Segment
    {
        qint64 first; // milliseconds first .. last show the ramp that starts at rampStart
        qint64 last;
        qint64 rampStart;
        double slope;
    };
    void paintRamp(qint64 first, qint64 last, double slope);
    // Counted from the list without holding anything: the most segments its
    // ramps make, and whether starts or fixation begins come out of order.
    struct Shape
    {
        quint64 segments = 0;
        bool unsorted = false;
    };
    static Shape shapeOf(const QList<VexaSaccade> &saccades, double msPerSample);

    QString m_error;
    quint32 m_window = 0;
    quint32 m_update = 0;
    quint32 m_steps = 0;
    // Per saccade: start and end in ms, |rounded amplitude|; per fixation:
    // begin in ms and amplitude.
    std::vector<qint64> m_startMs, m_endMs, m_fixBeginMs;
    std::vector<double> m_amplitude, m_fixAmplitude;
    size_t m_first = 0, m_last = 0, m_fixFirst = 0, m_fixLast = 0;
    bool m_exhausted = false;
    // The integrator as the ramps leave it, later ramps over earlier ones.
    std::vector<Segment> m_segments;
    size_t m_segment = 0;
    qint64 m_valueAt = -1; // the millisecond m_value belongs to
    double m_value = 0.0;
};

// A source signal copied into the index file.
struct CopiedSignal
{
    unsigned source = 0; // index in the data file
    SignalDescriptor descriptor; // as written: doubles, samplesPerPacket per packet
    quint64 sampleCount = 0; // samples the source holds
    // Source samples per written sample, as the fraction
    // sourcePerSlot / slotsPerSource (1 / 1 when the source keeps its rate).
    quint64 sourcePerSlot = 1;
    quint64 slotsPerSource = 1;
};
// The copy of a source signal for an update step of updateMs; false (and no
// copy) when the signal gets no sample per packet at that step.
bool copiedSignal(const VexaHeader &source, unsigned index, quint32 updateMs, CopiedSignal *out);
// The source sample a written sample holds: the one in effect at the
// written sample's time (the last one after the source ends is the
// caller's to hold).
quint64 sourceSample(const CopiedSignal &copy, quint64 written);

// The file's header: the copied signals, then the six index signals.
VexaHeader outputHeader(const QString &description, const QString &storingProgram,
                        const std::vector<CopiedSignal> &copied, quint32 updateMs,
                        quint32 packetCount);

enum class Outcome { Written, Cancelled, OpenFailed, WriteFailed, ReadFailed };

// Writes the file beside its name and renames it into place; cancelled or
// failed, no partial file is left and an older file of that name stays.
// Copied samples are read from reader (already set on the data file, held:
// VexaReader::Access::Held) at their times, their last sample repeated after
// their end, 0.0 for a source without samples. A source cut, replaced or
// written meanwhile gives ReadFailed, with the reader's reason in error.
// progress is told each packet before it is written; false cancels.
Outcome write(const QString &path, const VexaHeader &header, Series &series,
              const std::vector<CopiedSignal> &copied, VexaReader *reader,
              const std::function<bool(quint32 packet)> &progress, QString *error);

} // namespace ActivityIndex

#endif // ACTIVITYINDEX_H
