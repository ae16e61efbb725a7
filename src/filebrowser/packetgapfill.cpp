/*
 * Copies a recording packet by packet and puts interpolated packets wherever its counter skips.
 * fill() reads the source in chunks, lets counterStep() classify the move from each packet to the
 * next, and has appendPackets() build the missing ones ahead of the current packet. Originals and
 * inserted packets pass through one pending buffer, which keeps them in order and is flushed when
 * it reaches WriteChunk. A Layout, built from the header, gives the sample positions and byte
 * order for both reading and storing. The header goes out first and is overwritten at the end,
 * when the number of added packets is known.
 */
#include "packetgapfill.h"

#include "binaryfile.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vexavalue.h"
#include "writeall.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace PacketGapFill {

namespace {

// Held in 64 bits so that MaxU32 + 1 is 4294967296 and not 0.
constexpr quint64 MaxU32 = std::numeric_limits<quint32>::max();
// Source bytes read at a time, in whole packets.
constexpr quint64 ReadWindow = 0x40000;
// Output collected before it is written.
constexpr size_t WriteChunk = 1 << 20;

// The decoder is working state: each sample() call for the signal loads it anew.
struct SignalPlace
{
    quint64 offset = 0; // in the packet
    quint32 count = 0; // samples per packet
    quint32 size = 0;
    VexaValue decoder;
};

// Where each signal lies in a packet, and the byte order of the samples: the
// old "2.0" variant (versions below 3) is little-endian, the rest big-endian.
struct Layout
{
    // Signals lie back to back without padding: one of 4 samples of 2 bytes followed by one of 1
    // sample of 4 bytes gives offsets 0 and 8 and a frameSize of 12.
    explicit Layout(const VexaHeader &header)
    {
        littleEndian = header.version() < 3;
        swap = (littleEndian ? int(BinaryFile::LittleEndian) : int(BinaryFile::BigEndian))
            != BinaryFile::hostByteOrder();
        quint64 offset = 0;
        for (const SignalDescriptor &s : header.signalList()) {
            SignalPlace p;
            p.offset = offset;
            p.count = s.samplesPerPacket;
            p.size = s.sampleSize;
            p.decoder.setType(int(s.valueType), s.sampleSize);
            places.push_back(p);
            offset += quint64(s.samplesPerPacket) * s.sampleSize;
        }
        frameSize = offset;
    }

    // The result belongs to the signal's decoder and changes with the next call for that signal,
    // so a caller needing two samples must copy the first. The index is not checked against count.
    const VexaValue &sample(size_t signal, const uchar *packet, quint64 index)
    {
        SignalPlace &p = places[signal];
        return p.decoder.setRaw(packet + p.offset + index * p.size, swap);
    }

    // The low `size` bytes of bits, in the file's byte order.
    void store(uchar *target, quint64 bits, quint32 size) const
    {
        // Works on values, not on memory, so the host's byte order plays no part: 0x0102 in 2
        // bytes is stored as 02 01 little-endian and 01 02 big-endian.
        for (quint32 i = 0; i < size; ++i) {
            const quint32 shift = 8 * (littleEndian ? i : size - 1 - i);
            target[i] = uchar(bits >> shift);
        }
    }

    std::vector<SignalPlace> places;
    quint64 frameSize = 0;
    bool littleEndian = false;
    bool swap = false;
};

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The negated comparison also catches NaN, which
// has no defined conversion to an integer.
qint64 truncated(double v)
{
    // Offsets of integer signals stay within twice their range.
    if (!(std::fabs(v) < 9.2e18))
        return 0;
    return qint64(v);
}

// A double as a float, out-of-range values becoming infinities.
float asFloat(double v)
{
    if (v > double(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::infinity();
    if (v < -double(std::numeric_limits<float>::max()))
        return -std::numeric_limits<float>::infinity();
    return float(v);
}

// The % operator keeps the sign of v, so -3 % 256 is -3; adding m gives 253. Expects m above zero.
qint64 floorMod(qint64 v, qint64 m)
{
    const qint64 r = v % m;
    return r < 0 ? r + m : r;
}

} // namespace

// Expects previous to be below modulus; fill() ensures this by stopping at the first value that is
// not. With M = 256, 250 to 3 is 9 forward and 247 back, a wrapped Gap with 8 packets missing; 10
// to 5 is 251 forward and 5 back, a LongJump; 255 to 0 is Next.
CounterStep counterStep(quint32 previous, quint32 current, quint32 modulus)
{
    CounterStep step;
    if (current >= modulus) {
        step.kind = CounterStep::OutOfRange;
        step.gap = 0;
        return step;
    }
    if (current == previous) {
        step.kind = CounterStep::Repeat;
        step.gap = 0;
        return step;
    }
    // The counter only says where it is modulo M: a way forward longer than
    // the way back, wherever the counter wraps, may as well be a step back.
    // Half way round is a gap.
    const bool wrapped = current < previous;
    // Summed in 64 bits, since current plus a modulus near 2^32 would not fit 32.
    const quint64 forward = quint64(current) + (wrapped ? modulus : 0) - previous;
    const quint64 backward = modulus - forward;
    step.gap = quint32(forward);
    step.wrapped = wrapped;
    step.kind = backward < forward ? CounterStep::LongJump
        : forward == 1             ? CounterStep::Next
                                   : CounterStep::Gap;
    return step;
}

namespace {

quint32 counterOf(Layout &layout, int counterSignal, const uchar *packet)
{
    return quint32(layout.sample(size_t(counterSignal), packet, 0).toInt32());
}

// Appends the missing packets numbered first to first + count - 1, counted from 0, out of the gap
// - 1 in all. Values depend on a packet's number alone, so a gap built in pieces comes out the
// same as one built at once. Any kind but Gap appends nothing.
void appendPackets(Layout &layout, int counterSignal, quint32 modulus, const CounterStep &step,
                   const uchar *previous, const uchar *current, quint32 first, quint32 count,
                   std::vector<uchar> &out)
{
    const quint32 g = step.gap;
    if (step.kind != CounterStep::Gap || g < 2 || first >= g - 1)
        return;
    // Cuts the last piece to what is left: a gap of 10 lacks 9 packets, so first = 8 with count =
    // 4 gives 1.
    count = std::min(count, g - 1 - first);
    const size_t start = out.size();
    out.resize(start + size_t(layout.frameSize) * count);
    for (size_t s = 0; s < layout.places.size(); ++s) {
        const SignalPlace place = layout.places[s];
        const quint64 n = place.count;
        if (n == 0)
            continue;
        const bool isCounter = int(s) == counterSignal;
        // A copy, because reading the current packet's sample on the next line reuses the same
        // decoder.
        const VexaValue last = layout.sample(s, previous, n - 1);
        double next = layout.sample(s, current, 0).toDouble();
        // Keeps the line rising across the wrap: with M = 256, from 250 to 3 is treated as 250 to
        // 259.
        if (isCounter && step.wrapped)
            next += modulus;
        // The change per sample, over gap packets of n samples. With n = 1, going from 10 to 13 in
        // a gap of 3 gives 1, hence 11 and 12 in between.
        const double increment = (next - last.toDouble()) / (double(g) * double(n));
        const quint32 kind = last.kind();
        const bool integer = (kind == ValueType::SignedInt || kind == ValueType::UnsignedInt)
            && place.size <= 4;
        const bool real = kind == ValueType::Float && (place.size == 4 || place.size == 8);
        // The counter's own base is its unsigned value.
        const qint64 base = isCounter ? qint64(last.toUInt32()) : qint64(last.toInt32());
        for (quint32 k = first; k < first + count; ++k) {
            uchar *packet = out.data() + start + size_t(layout.frameSize) * (k - first);
            for (quint64 j = 0; j < n; ++j) {
                uchar *target = packet + place.offset + j * place.size;
                // Worked out from the sample's place in the gap rather than by repeated addition,
                // so rounding errors do not build up. For n = 4, the first sample of missing
                // packet 1 lies 5 increments after the last stored one.
                const double d = double(quint64(k) * n + j + 1) * increment;
                if (integer) {
                    qint64 v = base + truncated(d);
                    // Brings the counter back below M: from 250 with an increment of 1 and M =
                    // 256, missing packet 5 reaches 256 and is stored as 0.
                    if (isCounter)
                        v = floorMod(v, modulus);
                    // A negative v keeps its two's complement in the low bytes: -2 in 2 bytes is
                    // 0xFFFE.
                    layout.store(target, quint64(v), place.size);
                } else if (real && place.size == 4) {
                    float v = last.toFloat() + asFloat(d);
                    // The inner fmod may return a negative remainder; adding the modulus and
                    // reducing again makes it non-negative.
                    if (isCounter)
                        v = asFloat(std::fmod(std::fmod(double(v), modulus) + modulus, modulus));
                    quint32 bits;
                    // memcpy takes over the bit pattern without breaking the aliasing rules, so
                    // store() can put it in the file's byte order.
                    std::memcpy(&bits, &v, 4);
                    layout.store(target, bits, 4);
                } else if (real) {
                    double v = last.toDouble() + d;
                    if (isCounter)
                        v = std::fmod(std::fmod(v, modulus) + modulus, modulus);
                    quint64 bits;
                    std::memcpy(&bits, &v, 8);
                    layout.store(target, bits, 8);
                } else {
                    // No arithmetic: the stored bytes again, in the packet's length.
                    std::memcpy(target, previous + place.offset + (n - 1) * place.size,
                                place.size);
                }
            }
        }
    }
}

} // namespace

// Builds a Layout on each call; fill() keeps one for its whole loop and uses counterOf() instead.
quint32 counterValue(const VexaHeader &header, int counterSignal, const uchar *packet)
{
    Layout layout(header);
    return counterOf(layout, counterSignal, packet);
}

qint64 counterReading(const VexaHeader &header, int counterSignal, quint32 value)
{
    if (header.signal(unsigned(counterSignal)).valueType == ValueType::UnsignedInt)
        return value;
    return qint32(value);
}

quint64 counterRange(const VexaHeader &header, int counterSignal)
{
    const SignalDescriptor &s = header.signal(unsigned(counterSignal));
    // Examples: a signed 1-byte counter gives 128, an unsigned 2-byte one 65536.
    if (s.sampleSize != 1 && s.sampleSize != 2)
        return MaxU32 + 1;
    // A signed counter's negative values read above any M: only the others
    // can count.
    if (s.valueType == ValueType::SignedInt)
        return quint64(1) << (8 * s.sampleSize - 1);
    if (s.valueType == ValueType::UnsignedInt)
        return quint64(1) << (8 * s.sampleSize);
    return MaxU32 + 1;
}

void appendGap(const VexaHeader &header, int counterSignal, quint32 modulus,
               const CounterStep &step, const uchar *previous, const uchar *current,
               std::vector<uchar> &out)
{
    Layout layout(header);
    // Passing the whole gap as the count is enough, as appendPackets cuts it to gap - 1. The full
    // gap is held in out, whereas fill() works in pieces.
    appendPackets(layout, counterSignal, modulus, step, previous, current, 0, step.gap, out);
}

Outcome fill(const VexaReader &source, QIODevice &out, int counterSignal, quint32 modulus,
             const Progress &progress, const LongJumpQuestion &fillLongJump)
{
    const VexaHeader &header = source.header();
    Outcome outcome;
    // Every return before the last goes through here; previous and current keep the counters of
    // the packet examined last, for the caller's message.
    const auto stop = [&](Outcome::Kind kind, quint32 packet) {
        outcome.kind = kind;
        outcome.packet = packet;
        return outcome;
    };
    if (source.fileName().isEmpty())
        return stop(Outcome::ReadFailed, 0);
    if (header.signal(unsigned(counterSignal)).samplesPerPacket == 0 || modulus == 0)
        return stop(Outcome::NoCounterSamples, 0);
    // Can stop just 1- and 2-byte integer counters, because a 32-bit modulus does not exceed the
    // 2^32 given for the rest.
    if (modulus > counterRange(header, counterSignal))
        return stop(Outcome::BeyondCounter, 0);
    const quint64 frame = header.frameSize();
    // Must precede the divisions by frame and the buffers sized from it below.
    if (frame == 0 || frame > MaxPacketBytes)
        return stop(Outcome::PacketsTooLarge, 0);

    // The header first with the source's count; it is written again at the end.
    std::vector<uchar> pending;
    pending.reserve(WriteChunk + size_t(frame));
    const QByteArray head = header.toBytes();
    const auto write = [&out](const void *bytes, size_t n) {
        return writeAll(out, static_cast<const char *>(bytes), qint64(n));
    };
    if (!write(head.constData(), size_t(head.size())))
        return stop(Outcome::WriteFailed, 0);

    Layout layout(header);
    const auto flushPending = [&] {
        const bool ok = write(pending.data(), pending.size());
        pending.clear();
        return ok;
    };
    const quint32 packets = header.packetCount();
    // At least one packet, even when it is larger than the window; packets of 1000 bytes are read
    // 262 at a time.
    const quint64 perRead = std::max<quint64>(1, ReadWindow / frame);
    std::vector<uchar> chunk(static_cast<size_t>(perRead * frame));
    std::vector<uchar> kept(static_cast<size_t>(frame)); // the previous packet, once its chunk is gone
    // Points into chunk or to kept, and is null until the first packet is done, so no gap is
    // looked for ahead of that packet.
    const uchar *previous = nullptr;
    quint32 previousCounter = 0;
    quint32 inChunk = 0; // packets in chunk
    quint32 chunkFirst = 0; // source packet of chunk[0]
    quint64 added = 0;

    for (quint32 p = 0; p < packets; ++p) {
        if (p % ProgressStep == 0 && progress && !progress(p))
            return stop(Outcome::Aborted, p);
        // Also true for packet 0, as inChunk starts at 0, which triggers the first read.
        if (p - chunkFirst >= inChunk) {
            if (previous) {
                // Must happen before the read below overwrites chunk. A chunk holds at least one
                // packet, so previous points into chunk here and the copy does not overlap.
                std::memcpy(kept.data(), previous, size_t(frame));
                previous = kept.data();
            }
            chunkFirst = p;
            inChunk = quint32(std::min<quint64>(perRead, packets - p));
            VexaString error;
            if (!source.readPackets(p, inChunk, chunk.data(), error))
                return stop(Outcome::ReadFailed, p);
        }
        const uchar *current = chunk.data() + size_t(p - chunkFirst) * frame;
        const quint32 counter = counterOf(layout, counterSignal, current);
        // Set before the checks that follow, so a stop at this packet reports the counters that
        // caused it.
        outcome.previous = previousCounter;
        outcome.current = counter;
        if (counter >= modulus)
            return stop(Outcome::OutOfRange, p);
        if (previous) {
            CounterStep step = counterStep(previousCounter, counter, modulus);
            if (step.kind == CounterStep::LongJump) {
                if (!fillLongJump || !fillLongJump(p, previousCounter, counter, step))
                    return stop(Outcome::Declined, p);
                // An accepted long jump has to become a Gap, since appendPackets ignores other
                // kinds.
                step.kind = CounterStep::Gap;
            }
            if (step.kind == CounterStep::Gap) {
                added += step.gap - 1;
                // Checked before any packet of this gap is built, so an oversized gap costs no
                // writing. The sum is 64 bits wide and cannot wrap.
                if (packets + added > MaxU32)
                    return stop(Outcome::TooManyPackets, p);
                // A long gap is written in pieces, not held whole.
                const quint32 perPiece = quint32(std::max<quint64>(1, WriteChunk / frame));
                // k is 64 bits wide so that adding perPiece near the top of the 32-bit range does
                // not wrap and restart the loop.
                for (quint64 k = 0; k < step.gap - 1u; k += perPiece) {
                    appendPackets(layout, counterSignal, modulus, step, previous, current,
                                  quint32(k), perPiece, pending);
                    if (pending.size() >= WriteChunk && !flushPending())
                        return stop(Outcome::WriteFailed, p);
                }
            }
        }
        // Follows the gap's packets in the buffer, which puts them before the current one in the
        // copy.
        pending.insert(pending.end(), current, current + frame);
        if (pending.size() >= WriteChunk && !flushPending())
            return stop(Outcome::WriteFailed, p);
        previous = current;
        previousCounter = counter;
    }
    if (!pending.empty() && !flushPending())
        return stop(Outcome::WriteFailed, packets);

    VexaHeader filled = header;
    filled.setPacketCount(quint32(packets + added));
    const QByteArray finalHead = filled.toBytes();
    outcome.addedPackets = quint32(added);
    // A header of another length would overwrite packet data or leave a hole, so it is refused.
    // Seeking to 0 relies on the first header having been written at the start of out.
    if (finalHead.size() != head.size() || !out.seek(0)
        || !write(finalHead.constData(), size_t(finalHead.size())))
        return stop(Outcome::HeaderWriteFailed, packets);
    outcome.kind = Outcome::Done;
    return outcome;
}

} // namespace PacketGapFill
