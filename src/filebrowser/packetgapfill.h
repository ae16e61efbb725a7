#ifndef PACKETGAPFILL_H
#define PACKETGAPFILL_H

// Copying a data file with the packets missing from a counter sequence put
// back: the recorder stamps each packet with a counter modulo M in one of its
// signals, and every jump of the counter by more than one is filled with
// packets interpolated between its neighbours; a jump of more than half of M
// only when the caller says so. No widgets: the File browser adds the
// dialogs, the progress and the messages.

#include <QtGlobal>
#include <functional>
#include <vector>

class QIODevice;
class VexaHeader;
class VexaReader;

namespace PacketGapFill {

// How the counter moved from one packet to the next.
struct CounterStep
{
    enum Kind {
        Next, // by one, also from M - 1 to 0
        Repeat, // unchanged: the packet is copied, nothing inserted
        Gap, // `gap` packets on, `gap` - 1 of them missing
        // `gap` packets on, more than half of M, either way round the wrap:
        // as well `gap` - 1 packets lost as a step back by M - `gap`.
        LongJump,
        OutOfRange // the value is not below M
    };
    Kind kind = Next;
    quint32 gap = 1;
    bool wrapped = false; // the way forward passes M - 1
};
CounterStep counterStep(quint32 previous, quint32 current, quint32 modulus);

// The counter value of a packet: sample 0 of the counter signal as a 32-bit
// integer taken unsigned.
quint32 counterValue(const VexaHeader &header, int counterSignal, const uchar *packet);
// A counter value as the counter signal's type reads it, for messages: a
// signed or float counter's -128 is -128, not 4294967168.
qint64 counterReading(const VexaHeader &header, int counterSignal, quint32 value);

// How many values the counter signal can take: 2^(8 x size) for an unsigned
// integer of 1 or 2 bytes, half that for a signed one (its negative values
// read as out of range), 2^32 for any other (its values are read as 32
// bits). An M above it cannot be right: every wrap of the counter would read
// as a gap.
quint64 counterRange(const VexaHeader &header, int counterSignal);

// The packets of a gap: gap - 1 packets after `previous` and before
// `current` (both whole packets as stored), appended to out. Every signal
// runs in a straight line from the previous packet's last sample towards the
// current packet's first; the counter signal counts on modulo M across a
// wrap. Samples without an arithmetic rule (8-byte integers, objects, floats
// neither 4 nor 8 bytes wide) repeat the previous packet's last one.
void appendGap(const VexaHeader &header, int counterSignal, quint32 modulus,
               const CounterStep &step, const uchar *previous, const uchar *current,
               std::vector<uchar> &out);

struct Outcome
{
    enum Kind {
        Done,
        Aborted,
        NoCounterSamples, // the counter signal has no samples per packet
        BeyondCounter, // M is above counterRange()
        PacketsTooLarge, // a packet beyond what is held in memory
        ReadFailed, // the file ends before `packet` or cannot be read
        WriteFailed,
        HeaderWriteFailed, // the packet count at the end could not be written
        Declined, // the long jump at `packet`, from `previous` to `current`, is not filled
        OutOfRange, // `current` at `packet` is not below M
        TooManyPackets // the copy would count more packets than a header holds
    };
    Kind kind = Done;
    quint32 packet = 0;
    quint32 previous = 0;
    quint32 current = 0;
    quint32 addedPackets = 0;
};

// Called with the source packet about to be read, every 1000 packets; false stops.
using Progress = std::function<bool(quint32 packet)>;
// Asked at each long jump, from `previous` to `current` at source `packet`,
// before anything of it is written: true fills it as a gap. Without one, no
// long jump is filled.
using LongJumpQuestion = std::function<bool(quint32 packet, quint32 previous, quint32 current,
                                            const CounterStep &step)>;
constexpr quint32 ProgressStep = 1000;
// Largest packet the copy holds in memory (two of them at a time).
constexpr quint64 MaxPacketBytes = quint64(64) << 20;

// Writes the filled copy of the data file that `source` reads to `out`
// (opened by the caller, seekable): the source's header with the new packet
// count, then the packets. The source is only read. Anything but Done leaves
// `out` incomplete; the caller discards it.
Outcome fill(const VexaReader &source, QIODevice &out, int counterSignal, quint32 modulus,
             const Progress &progress, const LongJumpQuestion &fillLongJump = nullptr);

} // namespace PacketGapFill

#endif // PACKETGAPFILL_H
