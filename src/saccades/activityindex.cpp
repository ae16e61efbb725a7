#include "activityindex.h"

#include "filewrite.h"
#include "sourcecommit.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

// The order that puts keys in ascending order, equal keys as they came.
std::vector<size_t> ascendingOrder(const std::vector<qint64> &keys)
{
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    return order;
}

template<typename T> void permute(std::vector<T> &values, const std::vector<size_t> &order)
{
    std::vector<T> moved;
    moved.reserve(values.size());
    for (size_t i : order)
        moved.push_back(values[i]);
    values.swap(moved);
}

} // namespace

qint64 ActivityIndex::roundHalfUp(double x)
{
    const double r = std::floor(x + 0.5);
    // Damaged records must not overflow the conversion.
    if (!(r > -9.0e18))
        return r != r ? 0 : -qint64(9e18);
    if (r > 9.0e18)
        return qint64(9e18);
    return qint64(r);
}

ActivityIndex::Series::Shape ActivityIndex::Series::shapeOf(const QList<VexaSaccade> &saccades,
                                                            double msPerSample)
{
    // The same ramps and orders as the series makes below, counted.
    Shape shape;
    qint64 p = 0;
    qint64 highest = 0; // where the painted ramps end
    for (int i = 0; i < saccades.size(); ++i) {
        const SaccadeEye &e = saccades.at(i).eyes[VexaSaccade::Main];
        const qint64 end = roundHalfUp(e.end * msPerSample);
        if (end > p) {
            // Over earlier ramps, a ramp may split one segment in two.
            shape.segments += highest > p ? 2 : 1;
            highest = std::max(highest, end);
        }
        p = end;
        if (i > 0) {
            const SaccadeEye &b = saccades.at(i - 1).eyes[VexaSaccade::Main];
            shape.unsorted = shape.unsorted
                || roundHalfUp(e.start * msPerSample) < roundHalfUp(b.start * msPerSample)
                || roundHalfUp(double(qint64(e.start) - e.fixation) * msPerSample)
                    < roundHalfUp(double(qint64(b.start) - b.fixation) * msPerSample);
        }
    }
    return shape;
}

quint64 ActivityIndex::Series::bytes(const QList<VexaSaccade> &saccades, double msPerSample)
{
    // What the series holds at its height: five numbers a saccade, its
    // segments (reserved at once; a ramp over earlier ones replaces them in
    // place), an order and a moved array while starts or fixation begins
    // are put in order; and the allocator's own few MB. The file is written
    // a packet at a time.
    const Shape shape = shapeOf(saccades, msPerSample);
    const quint64 n = quint64(saccades.size());
    quint64 held = n * 5 * sizeof(double) + shape.segments * sizeof(Segment);
    if (shape.unsorted)
        held += n * (sizeof(size_t) + sizeof(double));
    return held + 2000000;
}

ActivityIndex::Series::Series(const QList<VexaSaccade> &saccades, double msPerSample,
                              quint32 durationMs, quint32 windowMs, quint32 updateMs)
    : m_window(windowMs), m_update(updateMs)
{
    if (windowMs < 1 || updateMs < 1) {
        m_error = QCoreApplication::translate("SaccadeCenter",
                                              "The window (%1 ms) and the update time (%2 ms) of "
                                              "the activity indexes must be at least 1 ms.")
                      .arg(windowMs)
                      .arg(updateMs);
        return;
    }
    const double m = msPerSample;
    const size_t n = size_t(saccades.size());
    m_startMs.reserve(n);
    m_endMs.reserve(n);
    m_amplitude.reserve(n);
    m_fixBeginMs.reserve(n);
    m_fixAmplitude.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const SaccadeEye &e = saccades.at(int(i)).eyes[VexaSaccade::Main];
        m_startMs.push_back(roundHalfUp(e.start * m));
        m_endMs.push_back(roundHalfUp(e.end * m));
        m_amplitude.push_back(double(std::llabs(roundHalfUp(e.amplitude))));
        m_fixBeginMs.push_back(roundHalfUp(double(qint64(e.start) - e.fixation) * m));
        const SaccadeEye &before = saccades.at(int(i == 0 ? 0 : i - 1)).eyes[VexaSaccade::Main];
        const double beginH = i == 0 ? e.startH : before.endH;
        const double beginV = i == 0 ? e.startV : before.endV;
        const double dH = e.startH - beginH;
        const double dV = e.startV - beginV;
        m_fixAmplitude.push_back(std::sqrt(dH * dH + dV * dV));
    }

    quint64 length = durationMs;
    if (length == 0 && n > 0)
        length = quint64(std::max<qint64>(0, m_endMs.back()));
    const quint64 steps = (length + windowMs) / updateMs + 1;
    if (steps > std::numeric_limits<quint32>::max()) {
        m_error = QCoreApplication::translate("SaccadeCenter",
                                              "The recording is too long for an update time of "
                                              "%1 ms.")
                      .arg(updateMs);
        return;
    }
    m_steps = quint32(steps);

    // Each saccade's ramp runs from the end of the previous ramp to its own
    // end and reaches there the fixation before it.
    m_segments.reserve(shapeOf(saccades, m).segments);
    qint64 p = 0;
    for (size_t i = 0; i < n; ++i) {
        const qint64 e = m_endMs[i];
        if (e > p) {
            const qint64 span = e - p - 1;
            const double fixationMs = saccades.at(int(i)).eyes[VexaSaccade::Main].fixation * m;
            paintRamp(p + 1, e, span > 0 ? fixationMs / double(span) : 0.0);
        }
        p = e;
    }

    // The cursors need ascending starts and begins. A saccade added by hand
    // to an older binocular file can lie inside its neighbour's left-eye
    // block, and the list in order of its blocks then holds the first
    // blocks' starts out of order.
    if (!std::is_sorted(m_startMs.begin(), m_startMs.end())) {
        const std::vector<size_t> order = ascendingOrder(m_startMs);
        permute(m_startMs, order);
        permute(m_endMs, order);
        permute(m_amplitude, order);
    }
    if (!std::is_sorted(m_fixBeginMs.begin(), m_fixBeginMs.end())) {
        const std::vector<size_t> order = ascendingOrder(m_fixBeginMs);
        permute(m_fixBeginMs, order);
        permute(m_fixAmplitude, order);
    }
}

void ActivityIndex::Series::paintRamp(qint64 first, qint64 last, double slope)
{
    const qint64 limit = qint64(m_steps) * m_update - 1;
    const Segment ramp {first, std::min(last, limit), first, slope};
    if (ramp.first > ramp.last || ramp.last < 0)
        return;
    if (m_segments.empty() || m_segments.back().last < ramp.first) {
        m_segments.push_back(ramp);
        return;
    }
    // A ramp over earlier ones (a saccade ending before the one before it):
    // what it covers goes, what lies around it stays. Only the segments it
    // meets are replaced, in place: the array has room for every segment.
    const auto meets = std::lower_bound(
        m_segments.begin(), m_segments.end(), ramp.first,
        [](const Segment &s, qint64 millisecond) { return s.last < millisecond; });
    const auto beyond = std::upper_bound(
        meets, m_segments.end(), ramp.last,
        [](qint64 millisecond, const Segment &s) { return millisecond < s.first; });
    Segment parts[3];
    size_t count = 0;
    if (meets != beyond && meets->first < ramp.first)
        parts[count++] = {meets->first, ramp.first - 1, meets->rampStart, meets->slope};
    parts[count++] = ramp;
    if (meets != beyond && std::prev(beyond)->last > ramp.last) {
        const Segment &s = *std::prev(beyond);
        parts[count++] = {ramp.last + 1, s.last, s.rampStart, s.slope};
    }
    const auto at = size_t(meets - m_segments.begin());
    const auto covered = size_t(beyond - meets);
    if (count > covered)
        m_segments.insert(m_segments.begin() + std::ptrdiff_t(at + covered), count - covered,
                          Segment());
    else
        m_segments.erase(m_segments.begin() + std::ptrdiff_t(at + count),
                         m_segments.begin() + std::ptrdiff_t(at + covered));
    std::copy(parts, parts + count, m_segments.begin() + std::ptrdiff_t(at));
}

ActivityIndex::Step ActivityIndex::Series::step(quint32 k)
{
    Step out;
    out.mft = m_window;
    if (m_exhausted)
        return out;
    const size_t n = m_startMs.size();
    const qint64 t = qint64(k) * m_update;
    const qint64 ws = t > qint64(m_window) ? t - m_window : 0;

    while (m_first < n && m_startMs[m_first] < ws)
        ++m_first;
    if (m_first == n) {
        // No saccade starts in this window or later: every step from here
        // on is an empty window.
        m_exhausted = true;
        return out;
    }
    m_last = std::max(m_last, m_first);
    while (m_last < n && m_startMs[m_last] < t)
        ++m_last;
    qint64 c = 0;
    qint64 saccadeTime = 0;
    double amplitudes = 0.0;
    for (size_t i = m_first; i < m_last; ++i) {
        ++c;
        amplitudes += m_amplitude[i];
        saccadeTime += std::min(m_endMs[i], t) - m_startMs[i];
    }

    while (m_fixFirst < n && m_fixBeginMs[m_fixFirst] < ws)
        ++m_fixFirst;
    m_fixLast = std::max(m_fixLast, m_fixFirst);
    while (m_fixLast < n && m_fixBeginMs[m_fixLast] < t)
        ++m_fixLast;
    qint64 f = 0;
    double fixAmplitudes = 0.0;
    for (size_t i = m_fixFirst; i < m_fixLast; ++i) {
        ++f;
        fixAmplitudes += m_fixAmplitude[i];
    }

    const double w = m_window;
    const double s = double(saccadeTime);
    out.sps = double(c) * 1000.0 / w;
    out.sfr = s / (w - s);
    out.mft = c > 0 ? (w - s) / double(c) : w;
    out.msa = c > 0 ? amplitudes / double(c) : 0.0;
    out.mfa = f > 0 ? fixAmplitudes / double(f) : 0.0;
    return out;
}

void ActivityIndex::Series::integrator(quint32 k, double *out)
{
    const qint64 first = qint64(k) * m_update;
    for (quint32 j = 0; j < m_update; ++j) {
        const qint64 x = first + j;
        while (m_segment < m_segments.size() && m_segments[m_segment].last < x)
            ++m_segment;
        if (m_segment == m_segments.size() || m_segments[m_segment].first > x) {
            out[j] = 0.0;
            continue;
        }
        const Segment &s = m_segments[m_segment];
        // The ramp grows by repeated addition; a ramp entered in its middle
        // (partly covered by a later one) is summed up to here.
        if (m_valueAt == x - 1 && x > s.first) {
            m_value += s.slope;
        } else {
            m_value = 0.0;
            for (qint64 i = s.rampStart; i < x; ++i)
                m_value += s.slope;
        }
        m_valueAt = x;
        out[j] = m_value;
    }
}

bool ActivityIndex::copiedSignal(const VexaHeader &source, unsigned index, quint32 updateMs,
                                 CopiedSignal *out)
{
    SignalDescriptor s = source.signal(index);
    if (s.freqPeriodMs == 0 || updateMs == 0)
        return false;
    const double rate = double(s.freqSamples) * 1000.0 / double(s.freqPeriodMs);
    const qint64 perPacket = roundHalfUp(double(updateMs) * rate / 1000.0);
    // A packet must hold at least one sample; a rate beyond any recorder's is refused.
    if (perPacket < 1 || perPacket > (1 << 24))
        return false;
    // Unless the source's own pair gives exactly that many samples per
    // packet, the stored frequency is the packet's: a rounded count with
    // the source's frequency would drift against time. The samples are then
    // taken at the packet's times, not one after another.
    out->sourcePerSlot = 1;
    out->slotsPerSource = 1;
    if (quint64(perPacket) * s.freqPeriodMs != quint64(updateMs) * s.freqSamples) {
        out->sourcePerSlot = quint64(updateMs) * s.freqSamples;
        out->slotsPerSource = quint64(perPacket) * s.freqPeriodMs;
        s.freqSamples = quint32(perPacket);
        s.freqPeriodMs = updateMs;
    }
    s.samplesPerPacket = quint32(perPacket);
    s.valueType = 3;
    s.sampleSize = 8;
    out->source = index;
    out->descriptor = s;
    out->sampleCount = source.signalSampleCount(index);
    return true;
}

quint64 ActivityIndex::sourceSample(const CopiedSignal &copy, quint64 written)
{
    if (copy.sourcePerSlot == copy.slotsPerSource || copy.slotsPerSource == 0)
        return written;
    // Exact in 128 bits: a rounded time would drift over a long file.
    using Wide = unsigned __int128;
    const Wide index = Wide(written) * copy.sourcePerSlot / copy.slotsPerSource;
    return index > Wide(std::numeric_limits<quint64>::max())
        ? std::numeric_limits<quint64>::max()
        : quint64(index);
}

VexaHeader ActivityIndex::outputHeader(const QString &description, const QString &storingProgram,
                                       const std::vector<CopiedSignal> &copied, quint32 updateMs,
                                       quint32 packetCount)
{
    VexaHeader h;
    h.reset();
    h.setDescription(VexaString(description));
    h.setStoringProgram(VexaString(storingProgram));
    h.setTechnicalParameters(VexaString());
    h.setPacketCount(packetCount);
    h.setSignalCount(unsigned(copied.size()) + 6);
    unsigned i = 0;
    for (const CopiedSignal &c : copied)
        h.setSignal(i++, c.descriptor);
    struct Index
    {
        const char *name;
        const char *shortName;
        bool calibrated;
        const char *unit;
    };
    static const Index indexes[] = {
        {"Saccades Per Second index", "SPS", true, "/s"},
        {"Saccades to Fixations Ratio index", "SFR", false, ""},
        {"Mean Fixation Time index", "MFT", true, "ms"},
        {"Mean Saccadic Amplitude index", "MSA", true, "deg"},
        {"Mean Fixation Amplitude index", "MFA", true, "deg"},
        {"Fixation Time Integrator", "FTI", true, "ms"},
    };
    for (const Index &x : indexes) {
        SignalDescriptor s;
        s.name = x.name;
        s.shortName = x.shortName;
        const bool integrator = std::strcmp(x.shortName, "FTI") == 0;
        s.freqPeriodMs = integrator ? 1 : updateMs;
        s.freqSamples = 1;
        s.samplesPerPacket = integrator ? updateMs : 1;
        s.valueType = 3;
        s.sampleSize = 8;
        s.calibrated = x.calibrated;
        s.calibFactor = 1.0;
        s.calibOffset = 0.0;
        s.calibUnit = x.unit;
        h.setSignal(i++, s);
    }
    return h;
}

namespace {

void appendDouble(QByteArray &packet, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = qToBigEndian(bits);
    packet.append(reinterpret_cast<const char *>(&bits), sizeof bits);
}

} // namespace

ActivityIndex::Outcome ActivityIndex::write(const QString &path, const VexaHeader &header,
                                            Series &series,
                                            const std::vector<CopiedSignal> &copied,
                                            VexaReader *reader,
                                            const std::function<bool(quint32)> &progress,
                                            QString *error)
{
    SaveFile file(path);
    if (!openSaveFile(file, QIODevice::WriteOnly, error))
        return Outcome::OpenFailed;
    auto failed = [&file, error]() {
        commitSaveFile(file, false, error);
        return Outcome::WriteFailed;
    };
    auto readFailed = [&file, error, reader]() {
        commitSaveFile(file, false);
        // The reason is how the file changed, where it did, else the failed read.
        reader->heldFileUnchanged();
        *error = reader->lastError().toQString();
        return Outcome::ReadFailed;
    };
    const QByteArray head = header.toBytes();
    if (file.write(head) != head.size())
        return failed();

    const quint32 update = series.updateMs();
    std::vector<double> integrator(update);
    QByteArray packet;
    for (quint32 k = 0; k < series.stepCount(); ++k) {
        if (progress && !progress(k)) {
            commitSaveFile(file, false);
            return Outcome::Cancelled;
        }
        packet.clear();
        for (const CopiedSignal &c : copied) {
            // The source reader counts samples in int.
            const quint64 count
                = std::min<quint64>(c.sampleCount, quint64(std::numeric_limits<int>::max()));
            const quint64 first = quint64(k) * c.descriptor.samplesPerPacket;
            for (quint32 j = 0; j < c.descriptor.samplesPerPacket; ++j) {
                double value = 0.0;
                if (count > 0) {
                    const quint64 at = std::min(sourceSample(c, first + j), count - 1);
                    if (!reader->forEachSample(int(c.source), at, 1, [&value](const VexaValue &v) {
                            value = v.toDouble();
                        }))
                        return readFailed();
                }
                appendDouble(packet, value);
            }
        }
        const Step s = series.step(k);
        for (double v : {s.sps, s.sfr, s.mft, s.msa, s.mfa})
            appendDouble(packet, v);
        series.integrator(k, integrator.data());
        for (double v : integrator)
            appendDouble(packet, v);
        if (file.write(packet) != packet.size())
            return failed();
    }
    if (copied.empty())
        return commitSaveFile(file, true, error) ? Outcome::Written : Outcome::WriteFailed;
    switch (commitFromSource(file, true, *reader, error)) {
    case SourceCommit::Committed:
        return Outcome::Written;
    case SourceCommit::SourceChanged:
        return Outcome::ReadFailed;
    case SourceCommit::Dropped:
    case SourceCommit::WriteFailed:
        break;
    }
    return Outcome::WriteFailed;
}
