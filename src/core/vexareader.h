#ifndef VEXAREADER_H
#define VEXAREADER_H

// Buffered random access to the samples of a data file. The file is opened
// only while bytes are read or written, so others may open it meanwhile;
// a load that must read one file whole holds it open instead.

#include "binaryfile.h"
#include "filestamp.h"
#include "vexaheader.h"
#include "vexastring.h"
#include "vexavalue.h"

#include <QString>
#include <QVector>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class VexaReader
{
public:
    VexaReader();
    ~VexaReader();
    VexaReader(const VexaReader &) = delete;
    VexaReader &operator=(const VexaReader &) = delete;

    // PerRead opens the file by name for every read. Held reads the header
    // and every byte after it through the one file setFile() opened, until
    // close(), whatever the name names meanwhile (another program may cut or
    // replace it): a load checks heldFileUnchanged() at its end.
    enum class Access { PerRead, Held };
    bool setFile(const VexaString &name, Access access = Access::PerRead);
    // Held access: the name still names the file read, and that file has
    // the size and modification time it had when it was opened. False, with
    // lastError(), where it was replaced, removed, cut, grown or written.
    bool heldFileUnchanged();
    void close();
    void reset();

    // Buffer and window sizes in bytes. The window is what one refill reads:
    // `before` bytes ahead of the requested sample and `after` from it on.
    bool setBufferSize(unsigned n);
    bool setReadSize(unsigned before, unsigned after);
    bool setReadSize(unsigned after) { return setReadSize(0, after); }

    // The sample, decoded; valid until the next getSample() of the same signal.
    // A bad index, no file or a failed read are programming errors and stop
    // the program through VexaError::fatalError.
    const VexaValue &getSample(int signal, int sample);
    // Calls visit(const VexaValue &) for samples [first, first + count) of the
    // signal in order, decoding whole runs from the buffer. Indexes are 64-bit,
    // beyond what getSample reaches. False, with lastError(), for a bad signal
    // or range or a failed read: callers reading a file that may have changed
    // since it was checked get an error instead of the end of the program.
    template<typename Visit>
    bool forEachSample(int signal, quint64 first, quint64 count, Visit &&visit);

    // Whole packets for readers that decode them themselves: the bytes of
    // packets [first, first + count) as stored, into target (count times
    // frameSize() bytes). False, with the reason in error, for packets the
    // header does not count or a failed read. Several threads may read at once.
    bool readPackets(quint64 first, quint64 count, unsigned char *target, VexaString &error) const;
    quint64 frameSize() const { return m_frameSize; }
    // The data bytes [position, position + length) as stored (position 0 is
    // the first packet's first byte), for copies that need no packet bounds.
    // False, with the reason in error, for bytes beyond the packets the
    // header counts or a failed read. Several threads may read at once.
    bool readDataBytes(quint64 position, unsigned char *target, quint64 length,
                       VexaString &error) const;
    // Where the signal's samples start in a packet; how many it holds there.
    quint64 offsetInPacket(int signal) const { return m_channels[size_t(signal)].offsetInPacket; }
    quint64 samplesPerPacket(int signal) const
    {
        return m_channels[size_t(signal)].samplesPerPacket;
    }

    // Decodes count samples of one signal stored side by side into out, each
    // the value getSample() converts to T (toInt16() for qint16, ...). A run
    // at a time, byte order included, with no call per sample.
    template<typename T>
    using RunDecoder = void (*)(const unsigned char *bytes, quint64 count, T *out);
    // The signal's decoder into T; null where its samples convert to T only
    // one by one (then use getSample or forEachSample).
    template<typename T> RunDecoder<T> runDecoder(int signal) const;

    bool checkIntegrity();
    // The data bytes copied so far and in all, while a header of another
    // size moves them.
    using CopyProgress = std::function<void(quint64 copied, quint64 total)>;
    // Writes header() (changed by the caller: calibration, texts) into the
    // file; copied, when given, hears of each piece of data moved.
    bool updateHeader(const CopyProgress &copied = CopyProgress());
    // Fills the buffer with the data bytes [start, start + length).
    bool readFile(quint64 start, quint64 length);

    // A whole signal (or count samples from first; count 0: to the end) as
    // doubles, calibrated on request, read through one open file. False when
    // the file cannot be read or changed while it was read; the QVector is
    // then empty. Throws std::bad_alloc where the memory for the samples is
    // refused.
    static bool readSignal(const VexaString &fileName, unsigned signal, std::vector<double> &out,
                           bool calibrate, unsigned first = 0, unsigned count = 0);
    static bool readSignal(const QString &fileName, unsigned signal, QVector<double> &out,
                           bool calibrate, unsigned first = 0, unsigned count = 0);
    // A whole signal as readSignal() gives it, read through this reader's
    // file: a run that reads several signals holds one file for all of them
    // (Access::Held) and checks heldFileUnchanged() at its end. False, with
    // lastError() where a read failed, and the QVector empty, otherwise.
    // Throws std::bad_alloc where the memory for the samples is refused.
    bool loadSignal(unsigned signal, QVector<double> &out, bool calibrate);

    const VexaString &fileName() const { return m_fileName; }
    const VexaHeader &header() const { return m_header; }
    VexaHeader &header() { return m_header; }
    unsigned signalCount() const { return m_signalCount; }
    bool writable() const { return m_writable; }
    const VexaString &lastError() const { return m_lastError; }

private:
    // readSignal into a std::vector or a QVector of doubles.
    template<class Out>
    static bool readSignalInto(const VexaString &fileName, unsigned signal, Out &out,
                               bool calibrate, unsigned first, unsigned count);
    // Samples [first, first + count) of a signal (count 0: to the end) through
    // this reader's file.
    template<class Out>
    bool readSignalRange(unsigned signal, Out &out, bool calibrate, unsigned first, unsigned count);

    struct Channel
    {
        quint64 samplesPerPacket = 0;
        quint64 sampleSize = 0;
        quint64 offsetInPacket = 0;
        quint64 sampleCount = 0;
        VexaValue decoder;
        // The run fetch() left behind: samples nextSample .. runEnd - 1 lie
        // side by side from `next` on, while the buffer is that of `generation`.
        qint64 nextSample = -1;
        qint64 runEnd = -1;
        const unsigned char *next = nullptr;
        quint64 generation = 0;
    };

    // The sample's bytes in the buffer, or null when the refill failed.
    const unsigned char *fetch(Channel &c, quint64 sample);
    // forEachSample()'s checks of the signal and range; false with lastError().
    bool checkRange(int signal, quint64 first, quint64 count);
    // getSample() for everything but the next sample of a run, which is the
    // common case and stays inline.
    const VexaValue &getSampleChecked(int signal, int sample);
    bool refill(quint64 position, quint64 sampleSize);
    bool readData(quint64 position, unsigned char *target, quint64 length);
    bool readBytes(quint64 position, unsigned char *target, quint64 length,
                   VexaString &error) const;
    bool readHeldBytes(quint64 filePosition, unsigned char *target, quint64 length,
                       VexaString &error) const;
    bool rewriteWholeFile(const QString &target, const CopyProgress &copied);
    void forgetBuffer()
    {
        m_bufferStart = 0;
        m_bufferFill = 0;
        ++m_generation;
    }

    VexaString m_fileName;
    BinaryFile m_held; // open from setFile() to close() with Held access
    FileStamp m_heldStamp; // the held file when it was opened
    VexaHeader m_header;
    bool m_swapBytes = false;
    bool m_writable = false;
    VexaString m_notWritable; // the system's reason why it is not
    unsigned m_signalCount = 0;
    std::vector<Channel> m_channels;
    quint64 m_frameSize = 0;
    quint64 m_dataSize = 0;
    quint64 m_loadedHeaderSize = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
    quint64 m_bufferCapacity = 0; // at least one sample, whatever bufferSize says
    unsigned m_bufferSize = 0;
    unsigned m_readAfter = 0;
    unsigned m_readBefore = 0;
    quint64 m_bufferStart = 0;
    quint64 m_bufferFill = 0;
    quint64 m_generation = 1; // changes whenever the buffered bytes do
    VexaString m_lastError;
};

inline const VexaValue &VexaReader::getSample(int signal, int sample)
{
    if (unsigned(signal) < m_signalCount) {
        Channel &c = m_channels[size_t(signal)];
        if (sample == c.nextSample && sample < c.runEnd && c.generation == m_generation) {
            const unsigned char *bytes = c.next;
            c.next += c.sampleSize;
            ++c.nextSample;
            return c.decoder.setRawPadded(bytes, m_swapBytes);
        }
    }
    return getSampleChecked(signal, sample);
}

template<typename Visit>
bool VexaReader::forEachSample(int signal, quint64 first, quint64 count, Visit &&visit)
{
    if (!checkRange(signal, first, count))
        return false;
    Channel &c = m_channels[size_t(signal)];
    for (quint64 k = 0; k < count;) {
        const unsigned char *bytes = fetch(c, first + k);
        if (!bytes)
            return false;
        // The samples up to the end of this packet lie side by side.
        const quint64 run = std::min<quint64>(quint64(c.runEnd) - (first + k), count - k);
        for (quint64 i = 0; i < run; ++i)
            visit(static_cast<const VexaValue &>(
                c.decoder.setRawPadded(bytes + i * c.sampleSize, m_swapBytes)));
        k += run;
    }
    return true;
}

namespace VexaRuns {

// Samples stored as S, decoded into T as VexaValue converts them: a sample
// into its own type unchanged, every number into double exactly. (A
// signalling NaN float keeps its bits; toFloat(), which goes through double,
// may quiet it, as the compiler folds the two conversions or not.)
template<typename S, typename T, bool Swap>
void convert(const unsigned char *bytes, quint64 count, T *out)
{
    if constexpr (std::is_same<S, T>::value && !Swap) {
        std::memcpy(out, bytes, size_t(count) * sizeof(S));
    } else {
        for (quint64 i = 0; i < count; ++i) {
            S v;
            std::memcpy(&v, bytes + i * sizeof(S), sizeof(S));
            if constexpr (Swap)
                v = qbswap(v);
            out[i] = T(v);
        }
    }
}

// Kinds and sizes without a number type convert to 0.
template<typename T> void zeros(const unsigned char *, quint64 count, T *out)
{
    std::fill(out, out + count, T(0));
}

template<typename S, typename T> VexaReader::RunDecoder<T> decoder(bool swap)
{
    if constexpr (std::is_same<S, T>::value || std::is_same<T, double>::value)
        return swap ? &convert<S, T, true> : &convert<S, T, false>;
    else
        return nullptr;
}

} // namespace VexaRuns

template<typename T> VexaReader::RunDecoder<T> VexaReader::runDecoder(int signal) const
{
    if (signal < 0 || unsigned(signal) >= m_signalCount)
        return nullptr;
    const bool swap = m_swapBytes;
    // The channel's decoder knows the samples' own type, as getSample() does.
    return m_channels[size_t(signal)].decoder.visit(
        [swap](auto v) { return VexaRuns::decoder<decltype(v), T>(swap); }, &VexaRuns::zeros<T>);
}

#endif // VEXAREADER_H
