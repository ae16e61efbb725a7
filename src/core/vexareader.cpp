/*
 * Gives access to the samples of a recording through one movable window of bytes. setFile loads
 * the header and turns its signal table into a channel layout; a sample request then goes from
 * fetch through refill and readFile down to readBytes, which adds the header's size to a position
 * counted from the first packet. Channels keep pointers into the shared buffer, so a generation
 * number changes whenever the buffer's bytes move. A held file stays open on one descriptor and
 * can be compared with its first stamp afterwards, while per-read access opens the name again for
 * a read. A changed header is written back either in place or by copying the data into a new file.
 */
#include "vexareader.h"

#include "binaryfile.h"
#include "filewrite.h"
#include "largevector.h"
#include "recordinglock.h"
#include "vexaerror.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Largest piece handed to one read call.
const quint64 readChunk = quint64(1) << 30;

// Largest buffer readSignal uses.
const quint64 signalWindowLimit = 0x100000;

// Data moved per step when a header changes size.
const quint64 copyChunk = 0x100000;

std::unique_ptr<unsigned char[]> allocate(quint64 n)
{
    // Where size_t is narrower than 64 bits, the cast below would cut the size and yield a buffer
    // smaller than asked for. Both this case and a refused allocation give null, which callers
    // turn into their own message.
    if (n > std::numeric_limits<size_t>::max())
        return nullptr;
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size_t(n)]);
}

// What the open file is now, whatever its name names.
FileStamp stampOf(const BinaryFile &file)
{
    // The QFile only borrows the descriptor: DontCloseHandle keeps it open when this local object
    // is destroyed, so the BinaryFile goes on working.
    QFile device;
    if (!device.open(file.handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return FileStamp();
    return FileStamp::of(device);
}

} // namespace

VexaReader::VexaReader() = default;

VexaReader::~VexaReader() = default;

// Must be called on a closed reader: with a file open it fails and leaves that file as it is.
// Failures after the name has been stored go through reset(), so the reader is closed again and a
// new attempt is not refused as already open.
bool VexaReader::setFile(const VexaString &name, Access access)
{
    if (!m_fileName.isEmpty()) {
        m_lastError = "VexaReader::setFile(const VexaString&) - file already open";
        return false;
    }
    reset();
    BinaryFile perRead;
    BinaryFile &file = access == Access::Held ? m_held : perRead;
    // Opening for writing first is how the reader learns whether updateHeader may write; the
    // reason for a refusal is kept for its message. A file that cannot be written is not an error
    // here, as the read-only attempt below still follows.
    m_writable = file.open(name, BinaryFile::ReadWriteMode);
    m_notWritable = m_writable ? VexaString() : file.openError();
    if (m_writable && access == Access::Held)
        file.close(); // a held file is only read
    if (!file.isOpen() && !file.open(name, BinaryFile::ReadMode)) {
        m_lastError
            = VexaString("VexaReader::setFile(const VexaString&) - opening file %1 failed (%2)")
                  .arg(name)
                  .arg(file.openError());
        return false;
    }
    // Taken before the header is read: a header written meanwhile shows.
    if (access == Access::Held)
        m_heldStamp = stampOf(m_held);
    m_fileName = name;
    if (!m_header.load(file)) {
        m_lastError = VexaString("VexaReader::setFile(const VexaString&) - cannot load file header "
                                 "(%1)")
                          .arg(name);
        reset();
        return false;
    }
    // Later reads deliver plain bytes with no notion of their order, so the comparison with the
    // host is made once here and getSampleChecked hands the result to the decoder.
    m_swapBytes = file.byteOrder() != BinaryFile::hostByteOrder();
    if (access == Access::PerRead)
        file.close();

    m_frameSize = m_header.frameSize();
    const quint64 packets = m_header.packetCount();
    // Dividing the limit instead of multiplying finds an overflow before it happens; the test for
    // zero must come first, as it guards the division. The product taken for m_dataSize below
    // therefore cannot wrap.
    if (m_frameSize != 0 && packets > std::numeric_limits<quint64>::max() / m_frameSize) {
        m_lastError = VexaString("VexaReader::setFile(const VexaString&) - invalid packet count "
                                 "(%1)")
                          .arg(packets);
        reset();
        return false;
    }
    m_dataSize = m_frameSize * packets;
    m_loadedHeaderSize = m_header.headerSize();
    m_signalCount = m_header.signalCount();
    m_channels.resize(m_signalCount);
    quint64 offset = 0;
    // Within a packet the signals lie one after another in table order. With signal 0 at 10
    // samples of 2 bytes and signal 1 at 5 samples of 4 bytes, the offsets are 0 and 20, and 3
    // packets give sample counts of 30 and 15.
    for (unsigned i = 0; i < m_signalCount; ++i) {
        const SignalDescriptor &s = m_header.signalList()[i];
        Channel &c = m_channels[i];
        c.samplesPerPacket = s.samplesPerPacket;
        c.sampleSize = s.sampleSize;
        c.offsetInPacket = offset;
        c.sampleCount = c.samplesPerPacket * packets;
        c.decoder.setType(int(s.valueType), s.sampleSize);
        offset += c.sampleSize * c.samplesPerPacket;
    }
    m_lastError.clear();
    return true;
}

// Compares the stamp taken by setFile twice, as neither check covers the other. The descriptor
// shows writes into the held file itself; the name shows that another file has taken its place,
// which the descriptor cannot, since it goes on referring to the old one. It vouches only for
// reads made before the call, so it belongs after the last one.
bool VexaReader::heldFileUnchanged()
{
    if (!m_held.isOpen()) {
        m_lastError = "VexaReader::heldFileUnchanged() - no file held";
        return false;
    }
    const FileStamp now = stampOf(m_held);
    if (now != m_heldStamp) {
        m_lastError = VexaString("VexaReader::heldFileUnchanged() - the file %1 was written while "
                                 "it was read (%2 bytes when opened, %3 bytes now)")
                          .arg(m_fileName)
                          .arg(m_heldStamp.size())
                          .arg(now.size());
        return false;
    }
    if (FileStamp::of(m_fileName.toQString()) != m_heldStamp) {
        m_lastError = VexaString("VexaReader::heldFileUnchanged() - the file %1 was replaced or "
                                 "removed while it was read")
                          .arg(m_fileName);
        return false;
    }
    return true;
}

void VexaReader::close()
{
    if (!m_fileName.isEmpty())
        reset();
}

// Leaves m_lastError alone: setFile stores its message first and then calls this, and the caller
// still has to find the reason.
void VexaReader::reset()
{
    m_held.close();
    m_heldStamp = FileStamp();
    m_header.reset();
    m_signalCount = 0;
    m_channels.clear();
    forgetBuffer();
    m_fileName.clear();
    m_writable = false;
    m_notWritable.clear();
    m_swapBytes = false;
    m_frameSize = 0;
    m_dataSize = 0;
    m_loadedHeaderSize = 0;
}

// Replaces the buffer but keeps up to n of the bytes already read, so m_bufferStart stays right.
// If the allocation fails, the old buffer and its window remain usable.
bool VexaReader::setBufferSize(unsigned n)
{
    if (n == 0) {
        m_lastError = "VexaReader::setBufferSize(int) - cannot set size 0";
        return false;
    }
    // At least 8 bytes, so that even a buffer of size 1 has room for one sample of the largest
    // size, which refill may have to bring.
    const quint64 capacity = std::max<quint64>(n, 8);
    // Eight bytes beyond the capacity let a sample be loaded as one 8-byte word.
    std::unique_ptr<unsigned char[]> buffer = allocate(capacity + 8);
    if (!buffer) {
        m_lastError
            = VexaString("VexaReader::setBufferSize(int) - memory allocation error (size %1)")
                  .arg(n);
        return false;
    }
    const quint64 keep = std::min<quint64>(m_bufferFill, n);
    if (keep > 0)
        std::memcpy(buffer.get(), m_buffer.get(), size_t(keep));
    m_bufferFill = keep;
    // The pointers that fetch stored in the channels lead into the old buffer, which is freed on
    // the next line; the new number marks them as out of date.
    ++m_generation;
    m_buffer = std::move(buffer);
    m_bufferCapacity = capacity;
    m_bufferSize = n;
    // A window that still fits is kept. With m_readAfter at 4096 and n at 1000 it becomes the
    // whole buffer, 0 before and 1000 in total; the same happens at first use, when m_readAfter is
    // 0.
    if (m_readAfter == 0 || m_readAfter > n) {
        m_readBefore = 0;
        m_readAfter = n;
    }
    return true;
}

bool VexaReader::setReadSize(unsigned before, unsigned after)
{
    // Added in 64 bits, since two large unsigned values would wrap and pass as a small window.
    const quint64 window = quint64(before) + after;
    if (window == 0) {
        m_lastError = "VexaReader::setReadSize(int,int) - cannot set size 0";
        return false;
    }
    if (window > std::numeric_limits<unsigned>::max()) {
        m_lastError
            = VexaString("VexaReader::setReadSize(int,int) - invalid size (%1)").arg(window);
        return false;
    }
    if (window > m_bufferSize && !setBufferSize(unsigned(window)))
        return false;
    // Stored after setBufferSize, which may set both fields itself. m_readAfter holds the whole
    // length of the window, not the part after the position: a call with 100 and 900 stores 100
    // and 1000.
    m_readBefore = before;
    m_readAfter = unsigned(window);
    return true;
}

// Reports failures through VexaError::fatalError instead of a return value and relies on that call
// not returning: below the checks, signal indexes m_channels and bytes is decoded without a
// further test. Code that has to survive a read error uses fetch directly, as readSignalRange
// does.
const VexaValue &VexaReader::getSampleChecked(int signal, int sample)
{
    if (m_fileName.isEmpty())
        VexaError::fatalError("VexaReader::getSample(int signal,int sample) - file not open!");
    if (signal < 0 || unsigned(signal) >= m_signalCount) {
        VexaError::fatalError(
            VexaString("VexaReader::getSample(int signal,int sample) - invalid signal index (%1)")
                .arg(signal)
                .c_str());
    }
    Channel &c = m_channels[size_t(signal)];
    if (sample < 0 || quint64(sample) >= c.sampleCount) {
        VexaError::fatalError(
            VexaString("VexaReader::getSample(int signal,int sample) - invalid sample index (%1)")
                .arg(sample)
                .c_str());
    }
    const unsigned char *bytes = fetch(c, quint64(sample));
    if (!bytes) {
        VexaError::fatalError(
            VexaString("VexaReader::getSample(int signal,int sample) - fatal error "
                       "in readFile(int,int) call (%1)")
                .arg(m_lastError)
                .c_str());
    }
    // A padded load may read past the sample itself; the eight spare bytes allocated by
    // setBufferSize keep that inside the buffer even for its last sample.
    return c.decoder.setRawPadded(bytes, m_swapBytes);
}

// Returns the address of a sample's raw bytes, refilling the buffer if needed, and records in the
// channel how far its samples continue from there. The caller must have checked that sample is
// below sampleCount. The pointer holds only until the buffer is next refilled or resized.
const unsigned char *VexaReader::fetch(Channel &c, quint64 sample)
{
    const quint64 packet = sample / c.samplesPerPacket;
    const quint64 inPacket = sample % c.samplesPerPacket;
    // With packets of 40 bytes and a signal of 5 samples of 4 bytes at offset 20, sample 7 is
    // number 2 of packet 1 and lies at 40 + 20 + 8 = 68.
    const quint64 position = m_frameSize * packet + c.offsetInPacket + c.sampleSize * inPacket;
    // The whole sample must be buffered, not just its first byte. The first comparison also
    // protects the second, whose unsigned subtraction would wrap for a position before the buffer.
    if (position < m_bufferStart || position - m_bufferStart + c.sampleSize > m_bufferFill) {
        if (!refill(position, c.sampleSize)) {
            // No valid index equals -1, so the channel's earlier run cannot be continued after a
            // failed read.
            c.nextSample = -1;
            return nullptr;
        }
    }
    const unsigned char *bytes = m_buffer.get() + (position - m_bufferStart);
    // The rest of this packet's samples follow as far as the buffer holds them.
    const quint64 restOfPacket = c.samplesPerPacket - 1 - inPacket;
    // The sample itself is certain to be in the buffer, so the quotient is at least 1 and taking
    // it off cannot wrap. For sample 7 above and a buffer of bytes 0 to 99 this gives 32 / 4 - 1 =
    // 7, but the packet has only 2 more samples: nextSample becomes 8 and runEnd 10, one past the
    // last sample of the run.
    const quint64 restOfBuffer = (m_bufferStart + m_bufferFill - position) / c.sampleSize - 1;
    c.nextSample = qint64(sample) + 1;
    c.runEnd = c.nextSample + qint64(std::min(restOfPacket, restOfBuffer));
    c.next = bytes + c.sampleSize;
    c.generation = m_generation;
    return bytes;
}

// Chooses the window to load around a missing sample and leaves the reading to readFile. Position
// and sample must lie within the data, which the callers' index checks ensure.
bool VexaReader::refill(quint64 position, quint64 sampleSize)
{
    // A window length of 0 means that no size was ever set; the first read then gets a buffer of 1
    // MiB, and setBufferSize makes all of it the window.
    if (m_readAfter == 0 && !setBufferSize(0x100000))
        return false;
    // With 100 bytes before and 1000 in total, position 5000 loads 4900 to 5899. Near the start
    // the window begins at 0, and near the end it is cut: with 5500 bytes of data only 600 are
    // read.
    quint64 start = position < m_readBefore ? 0 : position - m_readBefore;
    quint64 length = m_readAfter;
    if (start + length >= m_dataSize)
        length = m_dataSize > start ? m_dataSize - start : 0;
    // A window smaller than a sample still has to bring the sample.
    if (position + sampleSize > start + length) {
        // This also catches a window that lies wholly before the position, as after
        // setReadSize(1000, 0): it would end just short of the sample, and fetch would return a
        // pointer beyond the loaded bytes. The window then starts at the sample instead.
        start = position;
        length = std::min(std::max<quint64>(m_readAfter, sampleSize), m_dataSize - position);
    }
    return readFile(start, length);
}

// Makes the buffer hold exactly length bytes from start, reusing what overlaps the present content
// so that neighbouring windows cost only the new part. Bytes are moved with memmove because source
// and target may overlap.
bool VexaReader::readFile(quint64 start, quint64 length)
{
    if (length > m_bufferCapacity) {
        m_lastError = VexaString("VexaReader::readFile(int,int) - %1 bytes do not fit the buffer")
                          .arg(length);
        forgetBuffer();
        return false;
    }
    unsigned char *buffer = m_buffer.get();
    // end and last are inclusive. With a length or fill of 0 they wrap around, which is why the
    // three reuse cases test both for 0 before they compare.
    const quint64 end = start + length - 1;
    const quint64 first = m_bufferStart;
    const quint64 last = m_bufferStart + m_bufferFill - 1;
    bool ok = true;
    if (m_bufferFill != 0 && length != 0 && start > first && end < last) {
        std::memmove(buffer, buffer + (start - first), size_t(length));
    } else if (m_bufferFill != 0 && length != 0 && start < first && first < end && end < last) {
        // Ends inside the buffered bytes: keep those, read only what lies before.
        std::memmove(buffer + (first - start), buffer, size_t(end - first + 1));
        // With bytes 100 to 199 buffered and 50 to 149 wanted, the 50 bytes from 100 on have moved
        // to offset 50, and the 50 bytes from position 50 are read in front of them.
        ok = readData(start, buffer, first - start);
    } else if (m_bufferFill != 0 && length != 0 && first < start && start < last && end > last) {
        // Starts inside the buffered bytes: keep those, read only what follows.
        const quint64 kept = last - start + 1;
        // With 100 to 199 buffered and 150 to 249 wanted, kept is 50: those bytes move to the
        // front and 50 more are read from position 200.
        std::memmove(buffer, buffer + (start - first), size_t(kept));
        ok = readData(last + 1, buffer + kept, end - last);
    } else {
        ok = readData(start, buffer, length);
    }
    if (!ok) {
        // Moved bytes no longer match the old start: forget them all.
        forgetBuffer();
        return false;
    }
    // Start and fill change only once the bytes are in place. The generation changes even if
    // nothing was read, since moved bytes make the channels' stored pointers wrong.
    m_bufferStart = start;
    m_bufferFill = length;
    ++m_generation;
    return true;
}

bool VexaReader::readData(quint64 position, unsigned char *target, quint64 length)
{
    return readBytes(position, target, length, m_lastError);
}

// Changes no member and puts its error text into the caller's string, so m_lastError is touched
// only when the caller passes it, as readData does.
bool VexaReader::readBytes(quint64 position, unsigned char *target, quint64 length,
                           VexaString &error) const
{
    // Uses the header size found on the disk, not m_header.headerSize(): m_header may already
    // carry longer texts that updateHeader has yet to write, while the packets still lie where
    // they were.
    const quint64 filePosition = m_loadedHeaderSize + position;
    if (m_held.isOpen())
        return readHeldBytes(filePosition, target, length, error);
    BinaryFile file;
    if (!file.open(m_fileName, BinaryFile::ReadMode)) {
        error = "VexaReader::readFile(int,int) - opening file for reading failed";
        return false;
    }
    if (filePosition > quint64(std::numeric_limits<qint64>::max())
        || !file.seek(qint64(filePosition))) {
        error = VexaString("VexaReader::readFile(int,int) - setting file position to %1 failed")
                    .arg(filePosition);
        return false;
    }
    quint64 done = 0;
    while (done < length) {
        // One call takes its count as an int, so a long read goes in pieces of at most 1 GiB: 2.5
        // GiB take three calls. A piece that comes back short fails the whole read.
        const int n = int(std::min(length - done, readChunk));
        const int got = file.readRaw(target + done, n);
        if (got != n) {
            error = VexaString("VexaReader::read(int,int) - invalid number of bytes read (to "
                               "read: %1, read returned: %2")
                        .arg(length)
                        .arg(got);
            return false;
        }
        done += quint64(n);
    }
    return true;
}

// Reads that name their position: threads share the one descriptor.
bool VexaReader::readHeldBytes(quint64 filePosition, unsigned char *target, quint64 length,
                               VexaString &error) const
{
    const int fd = m_held.handle();
    for (quint64 done = 0; done < length;) {
        const quint64 at = filePosition + done;
        if (at > quint64(std::numeric_limits<off_t>::max())) {
            error = VexaString("VexaReader::readFile(int,int) - setting file position to %1 failed")
                        .arg(at);
            return false;
        }
        // pread leaves the descriptor's file offset alone, so concurrent calls do not disturb one
        // another. It may return fewer bytes than asked for; the loop then goes on behind them. A
        // signal's interruption is retried, while 0 means that the file ended too early.
        const ssize_t got
            = ::pread(fd, target + done, size_t(std::min(length - done, readChunk)), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Saved at once, because building the message may itself change errno. If the file
            // ends after 60 of 100 bytes, the message reports 60; if it gave nothing, -1.
            const int failure = errno;
            // As a stream's read reports it: -1 for nothing at all; a failed
            // read adds the system's reason.
            error = VexaString("VexaReader::read(int,int) - invalid number of bytes read (to "
                               "read: %1, read returned: %2")
                        .arg(length)
                        .arg(got < 0 || done == 0 ? qint64(-1) : qint64(done));
            if (got < 0)
                error += VexaString("; %1").arg(VexaString(std::strerror(failure)));
            return false;
        }
        done += quint64(got);
    }
    return true;
}

// Copies whole packets as they are stored, without decoding or byte swapping, past the reader's
// own buffer. target must have room for count times m_frameSize bytes.
bool VexaReader::readPackets(quint64 first, quint64 count, unsigned char *target,
                             VexaString &error) const
{
    if (m_fileName.isEmpty()) {
        error = "VexaReader::readPackets() - file not open";
        return false;
    }
    const quint64 packets = m_header.packetCount();
    // Written as a subtraction so that a huge count cannot wrap first + count into range. An empty
    // range right at the end passes.
    if (first > packets || count > packets - first) {
        error = VexaString("VexaReader::readPackets() - packets %1 to %2 lie beyond the file's %3")
                    .arg(first)
                    .arg(first + count)
                    .arg(packets);
        return false;
    }
    return readBytes(first * m_frameSize, target, count * m_frameSize, error);
}

// The same as readPackets but in bytes, so a range may begin or end inside a packet. With 3
// packets of 40 bytes, 20 bytes from position 100 are accepted and 21 are refused.
bool VexaReader::readDataBytes(quint64 position, unsigned char *target, quint64 length,
                               VexaString &error) const
{
    if (m_fileName.isEmpty()) {
        error = "VexaReader::readDataBytes() - file not open";
        return false;
    }
    const quint64 bytes = m_header.packetCount() * m_frameSize;
    if (position > bytes || length > bytes - position) {
        error = VexaString("VexaReader::readDataBytes() - bytes %1 to %2 lie beyond the file's "
                           "%3 bytes of packets")
                    .arg(position)
                    .arg(position + length)
                    .arg(bytes);
        return false;
    }
    return readBytes(position, target, length, error);
}

bool VexaReader::checkRange(int signal, quint64 first, quint64 count)
{
    if (m_fileName.isEmpty()) {
        m_lastError = "VexaReader::forEachSample() - file not open";
        return false;
    }
    if (signal < 0 || unsigned(signal) >= m_signalCount) {
        m_lastError
            = VexaString("VexaReader::forEachSample() - invalid signal index (%1)").arg(signal);
        return false;
    }
    // Uses the count that setFile worked out from samples per packet and packets. A range of no
    // samples is valid, even one that starts just behind the last sample.
    const quint64 samples = m_channels[size_t(signal)].sampleCount;
    if (first > samples || count > samples - first) {
        m_lastError = VexaString("VexaReader::forEachSample() - samples %1 to %2 lie beyond the "
                                 "signal's %3")
                          .arg(first)
                          .arg(first + count)
                          .arg(samples);
        return false;
    }
    return true;
}

// Compares the packets that fit into the file's present size with the count in the header. It
// looks at sizes only and does not read the samples.
bool VexaReader::checkIntegrity()
{
    m_lastError.clear();
    if (m_fileName.isEmpty()) {
        m_lastError = "VexaReader::checkIntegrity() - file not open!";
        return false;
    }
    quint64 length = 0;
    if (m_held.isOpen()) {
        length = quint64(std::max<qint64>(0, stampOf(m_held).size()));
    } else {
        BinaryFile file;
        if (!file.open(m_fileName, BinaryFile::ReadMode)) {
            m_lastError = "VexaReader::checkIntegrity() - opening file for reading failed";
            return false;
        }
        length = file.size();
    }
    if (length == 0) {
        m_lastError = "VexaReader::checkIntegrity(QString) - zero file size";
        return false;
    }
    if (m_frameSize == 0) {
        m_lastError = "VexaReader::checkIntegrity() - the packets hold no samples";
        return false;
    }
    // The division drops an incomplete packet at the end: a header of 1000 bytes, packets of 40
    // and a length of 1130 give 3. A file shorter than its header counts as 0 packets and needs
    // its own test below, or it would match a header that says 0.
    const quint64 packets
        = length < m_loadedHeaderSize ? 0 : (length - m_loadedHeaderSize) / m_frameSize;
    if (length < m_loadedHeaderSize || packets != m_header.packetCount()) {
        m_lastError = VexaString("VexaReader::checkIntegrity() - the file holds %1 packets, its "
                                 "header says %2")
                          .arg(packets)
                          .arg(m_header.packetCount());
        return false;
    }
    return true;
}

// Writes m_header back to the file. In place works only if the size is unchanged: a longer header
// would overwrite the first packets, and a shorter one would leave them behind the point where
// readers expect them. Otherwise rewriteWholeFile copies the data behind the new header.
bool VexaReader::updateHeader(const CopyProgress &copied)
{
    if (m_fileName.isEmpty()) {
        m_lastError = "VexaReader::updateHeader() - file not open";
        return false;
    }
    if (!m_writable) {
        m_lastError = "VexaReader::updateHeader() - file has no write permission";
        if (!m_notWritable.isEmpty())
            m_lastError += VexaString(" (%1)").arg(m_notWritable);
        return false;
    }
    // The held file would no longer be the one written, nor its data where
    // the new header says.
    if (m_held.isOpen()) {
        m_lastError = "VexaReader::updateHeader() - the file is held for reading";
        return false;
    }
    // Another run's writer waits until this one's file is in place (a caller
    // that waits otherwise takes the lock first).
    RecordingLock lock(m_fileName.toQString());
    if (!lock.take()) {
        m_lastError
            = VexaString("VexaReader::updateHeader() - %1").arg(VexaString(lock.errorString()));
        return false;
    }
    // Texts of fixed size keep the header's size: it can be written in place.
    if (!m_header.supports(0) || m_header.headerSize() != m_loadedHeaderSize) {
        // The file the name names, as the system resolves it, and written only
        // where the kernel's protection of shared folders would follow its links.
        QString refusal;
        const QString target = replacedFile(m_fileName.toQString(), &refusal);
        if (target.isEmpty()) {
            m_lastError
                = VexaString("VexaReader::updateHeader() - opening file for writing failed (%1)")
                      .arg(VexaString(refusal));
            return false;
        }
        return rewriteWholeFile(target, copied);
    }

    // The file checked is the file written: the name resolved as the system
    // does, its folder held, the file opened there without following a link,
    // and by its descriptor's name from there.
    const InPlaceFile held(m_fileName.toQString());
    BinaryFile file;
    if (!held.isOpen() || !file.open(VexaString(held.path()), BinaryFile::ReadWriteMode)
        || !file.seek(0)) {
        // The reason comes from the step that failed: holding the folder, opening the file, or, if
        // the file is open, the seek, which leaves it in errno.
        m_lastError
            = VexaString("VexaReader::updateHeader() - opening file for writing failed (%1)")
                  .arg(!held.isOpen()      ? VexaString(held.errorString())
                           : file.isOpen() ? VexaString(qt_error_string(errno))
                                           : file.openError());
        return false;
    }
    // Counts as written only once on the disk.
    QString reason;
    // The flush must precede syncToDisk, which works on the descriptor and cannot see bytes still
    // waiting in the stream's buffer. The reason is taken from errno before close() can change it.
    bool saved = m_header.save(file) && file.flush();
    if (!saved)
        reason = qt_error_string(errno);
    else
        saved = syncToDisk(file.handle(), &reason);
    // close() stands first so that it runs even after a failed save; its own failure also counts,
    // as the header is then not known to be written.
    if (!file.close() || !saved) {
        m_lastError = "VexaReader::updateHeader() - saving new header failed";
        if (!reason.isEmpty())
            m_lastError += VexaString(" (%1)").arg(VexaString(reason));
        return false;
    }
    return true;
}

bool VexaReader::rewriteWholeFile(const QString &target, const CopyProgress &copied)
{
    // The data moves: write a complete new file beside the old one and
    // rename it into place, so a failure leaves the old file as it was.
    // Taken before the old header is read: what another holder writes while
    // the data are copied (the copy lets events run) shows before the rename.
    const FileStamp source = FileStamp::of(target);
    // Loaded from the file again because m_header already holds the new content. Its size tells
    // where the packets begin in the file as it is now, even if someone has rewritten the header
    // since setFile.
    VexaHeader old;
    if (!old.load(VexaString(target))) {
        m_lastError = "VexaReader::updateHeader() - reading the old header failed";
        return false;
    }
    BinaryFile in;
    if (!in.open(VexaString(target), BinaryFile::ReadMode)) {
        m_lastError
            = VexaString("VexaReader::updateHeader() - opening file for reading failed (%1)")
                  .arg(in.openError());
        return false;
    }
    const quint64 oldHeaderSize = old.headerSize();
    const quint64 length = in.size();
    // A file shorter than its header is refused here, since the subtraction for total below would
    // wrap.
    if (length < oldHeaderSize || !in.seek(qint64(oldHeaderSize))) {
        m_lastError = "VexaReader::updateHeader() - reading data failed";
        return false;
    }
    std::unique_ptr<unsigned char[]> chunk = allocate(copyChunk);
    if (!chunk) {
        m_lastError = "VexaReader::updateHeader() - memory allocation error";
        return false;
    }
    ReplacementFile out(target);
    if (!out.isOpen()) {
        m_lastError
            = VexaString("VexaReader::updateHeader() - opening file for writing failed (%1)")
                  .arg(VexaString(out.errorString()));
        return false;
    }
    const QByteArray header = m_header.toBytes();
    if (!out.write(header.constData(), header.size())) {
        m_lastError = VexaString("VexaReader::updateHeader() - saving new header failed (%1)")
                          .arg(VexaString(out.errorString()));
        return false;
    }
    const quint64 total = length - oldHeaderSize;
    // Progress is reported before a chunk is copied, so it starts at 0 and does not reach the
    // total: 2.5 MiB of data report 0, 1 and 2 MiB. A file without packets skips the loop and gets
    // only its header.
    for (quint64 left = total; left > 0;) {
        if (copied)
            copied(total - left, total);
        const int n = int(std::min(left, copyChunk));
        if (in.readRaw(chunk.get(), n) != n) {
            m_lastError = "VexaReader::updateHeader() - reading data failed";
            return false;
        }
        if (!out.write(reinterpret_cast<const char *>(chunk.get()), n)) {
            m_lastError = VexaString("VexaReader::updateHeader() - writing data failed (%1)")
                              .arg(VexaString(out.errorString()));
            return false;
        }
        left -= quint64(n);
    }
    in.close();
    // Renamed over a file another holder wrote since, the new file would undo
    // that; the caller reads the file again. Asked after the sync, right
    // before the rename: nothing runs between them.
    bool changed = false;
    // commit() learns only that it must not rename; changed carries the reason out, so that the
    // message below can tell a file altered meanwhile from a failed replacement.
    const auto unchanged = [&] {
        changed = !source.unchanged(target);
        return !changed;
    };
    if (!out.commit(unchanged)) {
        m_lastError = changed
            ? VexaString("VexaReader::updateHeader() - the file changed while its data were copied")
            : VexaString("VexaReader::updateHeader() - replacing the file failed (%1)")
                  .arg(VexaString(out.errorString()));
        return false;
    }
    // Buffered bytes remain valid, since their positions count from the first packet; only the
    // distance from the file's start to that packet has changed.
    m_loadedHeaderSize = quint64(header.size());
    return true;
}

template<class Out>
bool VexaReader::readSignalInto(const VexaString &fileName, unsigned signal, Out &out,
                                bool calibrate, unsigned first, unsigned count)
{
    // One file from the header to the last sample, whatever the name names meanwhile.
    VexaReader reader;
    // The order matters: the stamp is compared after the last sample has been read, so true means
    // that the values come from one unchanged file. A change during the read gives false even
    // though out has been filled.
    return reader.setFile(fileName, Access::Held)
        && reader.readSignalRange(signal, out, calibrate, first, count)
        && reader.heldFileUnchanged();
}

// Decodes part of one signal into out as doubles, run by run. It may replace the reader's buffer
// by one sized for the file. Refused memory leaves as std::bad_alloc; other failures return false,
// some of them without setting m_lastError.
template<class Out>
bool VexaReader::readSignalRange(unsigned signal, Out &out, bool calibrate, unsigned first,
                                 unsigned count)
{
    if (signal >= m_signalCount)
        return false;
    // The file must hold its packets: a short file fails here, not in getSample.
    if (!checkIntegrity())
        return false;
    // 100000 packets at most, but no more than the data, and a few MiB suffice:
    // a larger buffer only costs fresh memory (an hour-long recording would
    // ask for over 250 MB) without saving reads.
    const quint64 window = std::min<quint64>({m_frameSize * 100000, m_dataSize, signalWindowLimit});
    // A recording without packets gives a window of 0 and ends here. With 3 packets of 40 bytes
    // the window is 120, so one read brings all the data. A buffer that already has the right size
    // is kept with its content.
    if (window == 0 || window > std::numeric_limits<unsigned>::max()
        || (m_bufferSize != window && !setBufferSize(unsigned(window))))
        return false;
    Channel &c = m_channels[signal];
    if (first >= c.sampleCount)
        return false;
    // A count of 0 means up to the end, and one that reaches too far is cut. With 1000 samples and
    // first at 900, counts of 0 and 200 both give 100.
    quint64 n = count;
    if (count == 0 || quint64(first) + count >= c.sampleCount)
        n = c.sampleCount - first;
    if (first + n - 1 > quint64(std::numeric_limits<int>::max())
        || n > quint64(std::numeric_limits<decltype(out.size())>::max()))
        return false; // beyond what a sample index or the vector can address
    // Memory the system refuses is the caller's to report: its action
    // refuses with the memory message, not as a file that cannot be read.
    try {
        reserveLarge(out, size_t(n));
        out.resize(decltype(out.size())(n));
    } catch (const std::bad_alloc &) {
        // This handler must stand before the one for std::exception, the base of bad_alloc, which
        // would turn a lack of memory into a plain false.
        throw;
    } catch (const std::exception &) {
        return false;
    }
    double *values = out.data();
    const SignalDescriptor &s = m_header.signalList()[signal];
    const bool useCalibration = calibrate && s.calibrated;
    const RunDecoder<double> decode = runDecoder<double>(int(signal));
    if (!decode)
        return false; // every kind converts to double: not reached
    for (quint64 k = 0; k < n;) {
        // A run lasts at least one sample, so the loop always advances. With 5 samples per packet,
        // first at 7 and n at 6, the first fetch gives samples 7 to 9 and the second 10 to 12,
        // where n cuts the run before the packet ends.
        const unsigned char *bytes = fetch(c, first + k);
        if (!bytes)
            return false;
        // The samples up to the end of this packet lie side by side: decode
        // them as a run.
        const quint64 run = std::min(quint64(c.runEnd) - (first + k), n - k);
        double *x = values + size_t(k);
        decode(bytes, run, x);
        // Turns raw values into physical ones: with an offset of 100 and a factor of 2, a raw 300
        // becomes 100. Signals without calibration keep their raw values even when calibration was
        // asked for.
        if (useCalibration) {
            for (quint64 i = 0; i < run; ++i)
                x[i] = (x[i] - s.calibOffset) / s.calibFactor;
        }
        k += run;
    }
    return true;
}

bool VexaReader::readSignal(const VexaString &fileName, unsigned signal, std::vector<double> &out,
                            bool calibrate, unsigned first, unsigned count)
{
    // After false, out may still hold samples decoded before the failure; unlike the overload
    // below, this one does not empty it.
    return readSignalInto(fileName, signal, out, calibrate, first, count);
}

bool VexaReader::readSignal(const QString &fileName, unsigned signal, QVector<double> &out,
                            bool calibrate, unsigned first, unsigned count)
{
    if (readSignalInto(VexaString(fileName), signal, out, calibrate, first, count))
        return true;
    out = QVector<double>(); // no partial signal is left behind
    return false;
}

// Reads the whole signal, as 0 and 0 stand for first sample and up to the end, from the file this
// reader already has open. It does not compare stamps afterwards; with a held file the caller can
// do so through heldFileUnchanged, once for several signals.
bool VexaReader::loadSignal(unsigned signal, QVector<double> &out, bool calibrate)
{
    if (readSignalRange(signal, out, calibrate, 0, 0))
        return true;
    out = QVector<double>();
    return false;
}
