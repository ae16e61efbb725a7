/*
 * Builds the list of signals for the output file and streams their samples to disk. The source
 * table is numbered first, derived signals are slotted in behind their sources, and the header is
 * made from the finished list. That same list must then go to the writing, as its order is the
 * order of the samples within each packet. Source and destination each pass through one block of
 * memory, so the raw samples are not held whole.
 */
#include "processedfile.h"

#include "filewrite.h"
#include "pathhelpers.h"
#include "sourcecommit.h"
#include "vexareader.h"
#include "writeall.h"

#include <QDataStream>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

QVector<OutputSignal> sourceSignals(const QVector<SignalDescriptor> &table)
{
    QVector<OutputSignal> output;
    output.reserve(table.size());
    for (int i = 0; i < table.size(); ++i) {
        OutputSignal s;
        s.descriptor = table.at(i);
        s.descriptor.index = quint32(i);
        output.append(s);
    }
    return output;
}

void insertDerived(QVector<OutputSignal> &output, quint32 sourceIndex,
                   const QVector<DerivedSignal> &derived)
{
    // The search goes by index, as earlier insertions have shifted the positions. Without a match,
    // output stays as it was.
    for (int at = 0; at < output.size(); ++at) {
        if (output.at(at).descriptor.index != sourceIndex)
            continue;
        for (int k = 0; k < derived.size(); ++k) {
            OutputSignal s;
            s.descriptor = derived.at(k).descriptor;
            // For source 3 the first two derived signals get 100003 and 200003, both above
            // DerivedId, which is how isSource() tells them apart.
            s.descriptor.index = sourceIndex + quint32(k + 1) * OutputSignal::DerivedId;
            s.data = derived.at(k).data;
            output.insert(at + 1 + k, s);
        }
        return;
    }
}

VexaHeader processedHeader(const QVector<OutputSignal> &output, quint32 packetCount,
                           const QString &outputFile)
{
    VexaHeader header;
    header.setDateTimeNow();
    header.setSourceName(VexaString(outputFile));
    header.setDescription(VexaString(""));
    header.setTechnicalParameters(VexaString(""));
    header.setStoringProgram(VexaString("VexaManager - VodaDiviDidazu"));
    header.setSignalCount(unsigned(output.size()));
    for (int i = 0; i < output.size(); ++i)
        header.setSignal(unsigned(i), output.at(i).descriptor);
    header.setPacketCount(packetCount);
    return header;
}

namespace {

constexpr size_t BlockSize = 0x100000;

// The destination, filled block by block.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &device)
        : device_(device)
        , block_(BlockSize)
    {
    }

    void put(const unsigned char *bytes, size_t n)
    {
        // Input longer than the room left is split over blocks. After putDouble has filled the
        // block exactly, the first pass copies 0 bytes and just flushes, and the next one goes on.
        while (n > 0) {
            const size_t k = std::min(n, BlockSize - used_);
            std::memcpy(block_.data() + used_, bytes, k);
            used_ += k;
            bytes += k;
            n -= k;
            if (used_ == BlockSize)
                flush();
        }
    }
    void putDouble(double value)
    {
        // A double is not split: with fewer than 8 bytes left, the block goes out short.
        if (BlockSize - used_ < sizeof value)
            flush();
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToBigEndian(bits, block_.data() + used_);
        used_ += sizeof bits;
    }
    bool flush()
    {
        // Every byte, or the device's error: a filling disk takes part of a
        // write without one.
        if (used_ > 0
            && !writeAll(device_, reinterpret_cast<const char *>(block_.data()), qint64(used_)))
            ok_ = false;
        // Emptied even after a failed write, so that later puts cannot run past the block. ok_
        // stays false from the first failure on, so a later check still sees it.
        used_ = 0;
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    QIODevice &device_;
    std::vector<unsigned char> block_;
    size_t used_ = 0;
    bool ok_ = true;
};

// The source's packets, read block by block from the first packet on; the
// file must hold all `bytes` of them.
class BlockReader
{
public:
    BlockReader(const VexaReader &source, quint64 bytes)
        : source_(source)
        , block_(BlockSize)
        , left_(bytes)
    {
    }

    // Copies n bytes to out as they are.
    bool copy(BlockWriter &out, quint64 n)
    {
        while (n > 0) {
            // Equal positions mean the block is used up. This also holds at the start, so the
            // first call loads the first block.
            if (pos_ == fill_ && !refill())
                return false;
            const size_t k = size_t(std::min<quint64>(n, fill_ - pos_));
            out.put(block_.data() + pos_, k);
            pos_ += k;
            n -= k;
        }
        return true;
    }
    // Copies count samples of size bytes each to out, each in reverse order.
    bool copyReversed(BlockWriter &out, quint64 count, unsigned size)
    {
        // A sample may straddle two blocks, so it is gathered byte by byte; size may be 8 at most.
        // With size 4, bytes 1 2 3 4 go out as 4 3 2 1.
        unsigned char sample[8];
        for (quint64 i = 0; i < count; ++i) {
            for (unsigned b = 0; b < size; ++b) {
                if (pos_ == fill_ && !refill())
                    return false;
                sample[size - 1 - b] = block_[pos_++];
            }
            out.put(sample, size);
        }
        return true;
    }

private:
    bool refill()
    {
        // The last block is cut to what is left. Once nothing is, the refill fails, and so does a
        // copy asking for more.
        const quint64 n = std::min<quint64>(BlockSize, left_);
        VexaString error;
        if (n == 0 || !source_.readDataBytes(read_, block_.data(), n, error))
            return false;
        read_ += n;
        left_ -= n;
        pos_ = 0;
        fill_ = size_t(n);
        return true;
    }

    const VexaReader &source_;
    std::vector<unsigned char> block_;
    quint64 read_ = 0;
    quint64 left_;
    size_t pos_ = 0;
    size_t fill_ = 0;
};

// The output signals in the source's layout: every source signal once, in
// file order, with its own rate and sample size; every derived one with a
// value per sample of the recording.
bool matchesSource(const QVector<OutputSignal> &output, const VexaHeader &source,
                   quint32 packetCount)
{
    if (source.packetCount() != packetCount)
        return false;
    // Counts the source signals met so far. Each must carry that number, which rules out a
    // repeated or moved one; the comparison at the end catches signals missing from the tail.
    unsigned next = 0;
    for (const OutputSignal &s : output) {
        const SignalDescriptor &d = s.descriptor;
        if (s.isSource()) {
            if (d.index != next || next >= source.signalCount())
                return false;
            const SignalDescriptor &own = source.signalList()[next];
            if (own.samplesPerPacket != d.samplesPerPacket || own.sampleSize != d.sampleSize)
                return false;
            ++next;
        } else if (d.sampleSize != 8
                   || quint64(s.data.size()) != quint64(d.samplesPerPacket) * packetCount) {
            // The writing loop indexes data by packet without a check of its own, so the count
            // must fit exactly: 2 packets of 50 samples need 100 values.
            return false;
        }
    }
    return next == source.signalCount();
}

} // namespace

ProcessedWrite writeProcessedFile(VexaReader &source, const QString &outputFile,
                                  const VexaHeader &header, const QVector<OutputSignal> &output,
                                  QString *reason)
{
    // Committing would otherwise rename the new file over the recording it was made from.
    if (isSameFile(source.fileName().toQString(), outputFile))
        return ProcessedWrite::SameAsSource;

    SaveFile out(outputFile);
    const auto failed = [&](ProcessedWrite result) {
        if (reason)
            *reason = out.errorString();
        return result;
    };
    if (!openSaveFile(out, QIODevice::WriteOnly, reason))
        return ProcessedWrite::CannotOpenDestination;
    // The header goes to the same device the block writer continues on, so it has to be saved
    // before the first block is flushed.
    QDataStream stream(&out);
    // The table holds at most 255 signals: more would not be read back.
    if (header.signalCount() > VexaHeader::MaxSignals || !header.save(stream))
        return ProcessedWrite::CannotSaveHeader;

    if (source.fileName().isEmpty())
        return ProcessedWrite::CannotOpenSource;
    const quint32 packets = header.packetCount();
    if (!matchesSource(output, source.header(), packets))
        return ProcessedWrite::SourceChanged;
    // The old little-endian files ("2.0", below version 3) get the byte order
    // of the current version.
    const bool reverse = source.header().version() < 3;

    BlockReader reader(source, source.header().frameSize() * packets);
    BlockWriter writer(out);
    for (quint32 p = 0; p < packets; ++p) {
        for (const OutputSignal &s : output) {
            const quint64 perPacket = s.descriptor.samplesPerPacket;
            if (s.isSource()) {
                const bool read = reverse
                    ? reader.copyReversed(writer, perPacket, s.descriptor.sampleSize)
                    : reader.copy(writer, perPacket * s.descriptor.sampleSize);
                if (!read)
                    return ProcessedWrite::CannotReadSource;
            } else {
                // With 50 samples a packet, the values of packet 3 start at 150.
                const double *values = s.data.constData() + perPacket * p;
                for (quint64 k = 0; k < perPacket; ++k)
                    writer.putDouble(values[k]);
            }
        }
        if (!writer.ok())
            return failed(ProcessedWrite::CannotWrite);
    }
    // The last, partly filled block goes out here. The result of the flush covers the earlier
    // writes too, so the commit learns whether the whole file was taken.
    switch (commitFromSource(out, writer.flush(), source, reason)) {
    case SourceCommit::Committed:
        return ProcessedWrite::Written;
    case SourceCommit::SourceChanged:
        return ProcessedWrite::SourceChanged;
    case SourceCommit::Dropped:
    case SourceCommit::WriteFailed:
        break;
    }
    return ProcessedWrite::CannotWrite;
}
