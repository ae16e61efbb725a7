#include "savedatafile.h"

#include "vexareader.h"
#include "vexavalue.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace {

// Source bytes are read through a window of this size, so memory stays flat
// whatever the recording's length.
constexpr quint64 WindowSize = 1 << 20;

// A window over the data of the source file (the bytes after its header).
class SourceWindow
{
public:
    SourceWindow(const VexaReader &reader, quint64 dataEnd)
        : m_reader(reader)
        , m_dataEnd(dataEnd)
        , m_buffer(WindowSize)
    {
    }

    // Bytes [position, position + n) of the data, n at most WindowSize; when
    // they are not at hand, the window is read anew from `from` (not after
    // position). Null when the file cannot give them.
    const char *bytes(quint64 position, quint64 n, quint64 from)
    {
        if (position >= m_start && position + n <= m_start + m_fill)
            return m_buffer.data() + (position - m_start);
        const quint64 length = std::min<quint64>(WindowSize, m_dataEnd - from);
        m_fill = 0;
        if (!m_reader.readDataBytes(from, reinterpret_cast<unsigned char *>(m_buffer.data()),
                                    length, m_error))
            return nullptr;
        m_start = from;
        m_fill = length;
        if (position + n > m_start + m_fill)
            return nullptr;
        return m_buffer.data() + (position - m_start);
    }

    // Why the last read failed.
    QString error() const { return m_error.toQString(); }

private:
    const VexaReader &m_reader;
    quint64 m_dataEnd;
    VexaString m_error;
    std::vector<char> m_buffer;
    quint64 m_start = 0;
    quint64 m_fill = 0;
};

// Reverses the bytes of each sample of `size` bytes.
void swapSamples(const char *in, char *out, quint64 bytes, quint32 size)
{
    for (quint64 i = 0; i < bytes; i += size) {
        for (quint32 b = 0; b < size; ++b)
            out[i + b] = in[i + size - 1 - b];
    }
}

} // namespace

DataFileCopy::DataFileCopy(const VexaHeader &source, const QVector<int> &outputs)
    : m_source(source)
    , m_signals(outputs)
    , m_frameSize(source.frameSize())
    , m_swap(source.version() < 3) // the old variant stores samples little-endian
{
    std::vector<quint64> offsets;
    quint64 offset = 0;
    for (const SignalDescriptor &d : source.signalList()) {
        offsets.push_back(offset);
        offset += quint64(d.samplesPerPacket) * d.sampleSize;
    }
    for (int index : outputs) {
        const SignalDescriptor &d = source.signalList()[size_t(index)];
        Slab slab;
        slab.offset = offsets[size_t(index)];
        slab.bytes = quint64(d.samplesPerPacket) * d.sampleSize;
        slab.sampleSize = d.sampleSize;
        // Neighbours in the source that stay neighbours are copied as one.
        if (!m_slabs.isEmpty() && m_slabs.last().offset + m_slabs.last().bytes == slab.offset
            && (!m_swap || m_slabs.last().sampleSize == slab.sampleSize))
            m_slabs.last().bytes += slab.bytes;
        else
            m_slabs.append(slab);
    }
}

int DataFileCopy::signalOfUnknownKind() const
{
    for (int j = 0; j < m_signals.size(); ++j) {
        const quint32 kind = m_source.signalList()[size_t(m_signals[j])].valueType;
        if (kind != ValueType::SignedInt && kind != ValueType::UnsignedInt
            && kind != ValueType::Float)
            return j;
    }
    return -1;
}

VexaHeader DataFileCopy::outputHeader(const SaveFragment &fragment,
                                      const QString &description) const
{
    VexaHeader header;
    header.setStoringProgram(m_source.storingProgram());
    header.setDescription(VexaString(description));
    header.setDate(m_source.day(), m_source.month(), m_source.year());
    header.setTime(m_source.hour(), m_source.minute(), m_source.second(), m_source.msec());
    header.setSignalCount(unsigned(m_signals.size()));
    for (int j = 0; j < m_signals.size(); ++j)
        header.setSignal(unsigned(j), m_source.signal(unsigned(m_signals[j])));
    header.setPacketCount(quint32(fragmentPackets(fragment)));
    header.setSourceName(VexaString(fragment.outputName));
    return header;
}

bool DataFileCopy::setPacketCount(SaveOutputFile &file, VexaHeader header, quint32 packets)
{
    // The count has a fixed place and width: the header keeps its size.
    header.setPacketCount(packets);
    return file.overwrite(0, header.toBytes());
}

SaveOutcome DataFileCopy::write(VexaReader &reader, const SaveFragment &fragment,
                                const QString &description, SaveSteps &steps) const
{
    SaveOutputFile out(fragment.outputName);
    if (!out.open())
        return SaveOutcome::failed(SaveOutcome::OpenFailed, out.errorString());
    const VexaHeader header = outputHeader(fragment, description);
    bool ok = out.write(header.toBytes());

    const qint64 packets = fragmentPackets(fragment);
    const quint64 first = quint64(std::max(fragment.firstPacket, 0));
    SourceWindow window(reader, (first + quint64(packets)) * m_frameSize);
    std::vector<char> swapped(m_swap ? WindowSize : 0);
    bool readFailed = false;
    // Copies source bytes [position, position + bytes) to the output; when
    // they are not in the window, it is read anew from `from` as long as the
    // bytes wanted fit a window from there, otherwise from where they start.
    const auto copyBytes = [&](quint64 position, quint64 bytes, quint32 sampleSize, quint64 from) {
        while (ok && bytes > 0) {
            const quint64 n = std::min(bytes, WindowSize);
            const quint64 at = from <= position && position + n <= from + WindowSize ? from
                                                                                      : position;
            const char *data = window.bytes(position, n, at);
            if (!data) {
                readFailed = true;
                ok = false;
                return;
            }
            if (m_swap) {
                swapSamples(data, swapped.data(), n, sampleSize);
                data = swapped.data();
            }
            ok = out.write(data, qint64(n));
            position += n;
            bytes -= n;
        }
    };
    // Whole packets fit the window: it is read from a packet's start, so each
    // packet is read once whatever the order of the signals.
    const bool wholePackets = m_frameSize <= WindowSize;
    // Every byte of a packet is kept: packets up to the next progress step
    // go in one piece.
    const bool everyByte = m_slabs.size() == 1 && m_slabs[0].bytes == m_frameSize;
    bool cancelled = false;
    qint64 written = 0;
    while (ok && !cancelled && written < packets) {
        const quint64 start = (first + quint64(written)) * m_frameSize;
        qint64 run = 1;
        if (everyByte) {
            const qint64 toStep = steps.step() - steps.done() % steps.step();
            run = std::min({packets - written, toStep,
                            qint64(std::max<quint64>(1, WindowSize / m_frameSize))});
            copyBytes(start, quint64(run) * m_frameSize, m_slabs[0].sampleSize, start);
        } else {
            for (const Slab &slab : m_slabs)
                copyBytes(start + slab.offset, slab.bytes, slab.sampleSize,
                          wholePackets ? start : start + slab.offset);
        }
        // Only the last packet of a run can reach a progress step.
        for (qint64 i = 0; ok && i < run; ++i) {
            ++written;
            cancelled = !steps.count();
        }
    }
    if (readFailed) {
        out.discard();
        return SaveOutcome::failed(SaveOutcome::ReadFailed, window.error());
    }
    if (ok && cancelled)
        ok = setPacketCount(out, header, quint32(written));
    return out.finish(ok, cancelled, written, reader);
}
