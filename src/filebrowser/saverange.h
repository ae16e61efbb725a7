#ifndef SAVERANGE_H
#define SAVERANGE_H

// What the save wizard's range page stands for, without its widgets: packet
// and time arithmetic, the period labels that become output fragments and
// their file names, and the range texts of the summary.

#include "plotdeck4/vexalabel.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <QtGlobal>

class VexaHeader;

// One output file of the save wizard: source packets first..last, inclusive.
struct SaveFragment
{
    QString outputName;
    int firstPacket = 0;
    int lastPacket = 0;
};

// The packet period of a recording, kept exact as num / den milliseconds:
// rates whose period is not a whole number of milliseconds keep their times,
// and a period below 1 ms still converts.
class PacketClock
{
public:
    PacketClock() = default;
    PacketClock(quint64 periodNum, quint64 periodDen);
    // From the first signal, as the header's frame period; invalid for a
    // header without signals.
    static PacketClock fromHeader(const VexaHeader &header);

    bool isValid() const { return m_num > 0 && m_den > 0; }
    double period() const;
    // The first whole millisecond of a packet.
    qint64 packetStartMs(qint64 packet) const;
    // The packet in which a time falls.
    qint64 packetAt(qint64 ms) const;
    // The length of a number of packets, rounded to whole milliseconds.
    qint64 spanMs(qint64 packets) const;
    // One period rounded up to whole milliseconds.
    qint64 periodCeilMs() const;

    // The range page shows times as QTime, which ends before 24 h: later
    // times stay at its last millisecond.
    static constexpr qint64 LastTimeMs = 24 * 3600 * 1000 - 1;
    static QTime clockTime(qint64 ms);
    QTime packetTime(qint64 packet) const { return clockTime(packetStartMs(packet)); }
    // The packet a time edit set to `time` stands for, while `shown` is the
    // packet its box shows: a time that is the shown packet's own (several
    // packets share a millisecond below 1 ms, and every packet after 24 h
    // shares the last one) keeps it.
    qint64 packetForTime(const QTime &time, qint64 shown) const;

private:
    quint64 m_num = 0;
    quint64 m_den = 0;
};

// Period labels of at least this length become fragments.
constexpr uint MinFragmentLabelMs = 1000;
bool isFragmentLabel(const VexaLabel &label);

// A listed label with the packets it covers inside the recording.
struct LabelFragment
{
    int position = 0; // in the label file, counted from 0 over all labels
    int row = 0; // in the list of fragment labels, counted from 1
    VexaLabel label;
    qint64 firstPacket = 0;
    qint64 lastPacket = -1;
    bool clipped = false; // reached past the last packet and was cut there
    bool outside = false; // starts after the last packet: nothing to save

    qint64 packets() const { return outside ? 0 : lastPacket - firstPacket + 1; }
};

// The fragment labels of a label file in file order, cut to packets
// 0..packetCount - 1.
QList<LabelFragment> labelFragments(const QList<VexaLabel> &labels, const PacketClock &clock,
                                    qint64 packetCount);

struct LabelFragmentTotals
{
    int fragments = 0; // that will be written
    qint64 packets = 0;
    int clipped = 0;
    int outside = 0;
};
LabelFragmentTotals labelFragmentTotals(const QList<LabelFragment> &fragments);

// The name a listed label shows: its own, or "Label No. <row>".
QString labelListName(const LabelFragment &fragment);

// Text from a label file made fit for a file name: no folder separators, no
// "..", no control characters.
QString safeFileNamePart(const QString &text);
// True when path names an entry directly inside folder.
bool liesInFolder(const QString &path, const QString &folder);
// "<folder>/<base> F<nn> <label name>.<suffix>" beside the destination; empty
// when that would not lie in the destination's folder.
QString fragmentFileName(const QString &destination, int position, const QString &labelName);
// The fragments Save writes for the listed labels; an empty name where
// fragmentFileName refused one.
QList<SaveFragment> fragmentsFromLabels(const QList<LabelFragment> &fragments,
                                        const QString &destination);

// "hh:mm:ss.zzz", with as many hour digits as the time needs.
QString clockText(qint64 ms);
// "1h 0m 0s 250ms": hours, minutes and milliseconds only where they count.
QString durationText(qint64 ms);

// The summary's range lines (packets, time) for packets first..last.
QPair<QString, QString> fragmentRangeTexts(const PacketClock &clock, qint64 first, qint64 last);
QPair<QString, QString> labelRangeTexts(const PacketClock &clock,
                                        const LabelFragmentTotals &totals);

#endif // SAVERANGE_H
