/*
 * Converts between packet numbers and milliseconds in whole-number arithmetic, and turns period
 * labels into the list of files to save. labelFragments() picks the labels and cuts them to the
 * recording, then fragmentsFromLabels() gives the remaining ones file names. labelFragmentTotals()
 * sums up the same list for the summary texts. The clock forms its products in 128 bits and brings
 * them back to 64 only at the end, so large packet numbers do not overflow on the way.
 */
#include "saverange.h"

#include "plotdeck4/timetext.h"
#include "vexaheader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <limits>

namespace {

using Wide = unsigned __int128;

constexpr qint64 MaxMs = std::numeric_limits<qint64>::max();

// Stops at the largest qint64; a bare cast would keep only the low 64 bits and could turn a huge
// time negative.
qint64 narrow(Wide value)
{
    return value > Wide(MaxMs) ? MaxMs : qint64(value);
}

} // namespace

PacketClock::PacketClock(quint64 periodNum, quint64 periodDen)
    : m_num(periodNum)
    , m_den(periodDen)
{
}

PacketClock PacketClock::fromHeader(const VexaHeader &header)
{
    if (header.signalCount() == 0)
        return PacketClock();
    // The frame period is freqPeriodMs * samplesPerPacket / freqSamples.
    const SignalDescriptor &s = header.signalList().front();
    // With freqPeriodMs 1000, freqSamples 256 and 32 samples per packet this is 32000 / 256, a
    // period of 125 ms. The cast makes the product 64 bits wide.
    return PacketClock(quint64(s.freqPeriodMs) * s.samplesPerPacket, s.freqSamples);
}

double PacketClock::period() const
{
    return isValid() ? double(m_num) / double(m_den) : 0.0;
}

// Rounds up, so that packetAt() of the result leads back to the same packet when the period is at
// least 1 ms. With a period of 1000/3 ms, packet 1 starts at 334, and packetAt(334) is 1 while
// packetAt(333) is still 0.
qint64 PacketClock::packetStartMs(qint64 packet) const
{
    if (!isValid() || packet <= 0)
        return 0;
    return narrow((Wide(quint64(packet)) * m_num + m_den - 1) / m_den);
}

qint64 PacketClock::packetAt(qint64 ms) const
{
    if (!isValid() || ms <= 0)
        return 0;
    // Rounds down: a time inside a packet belongs to that packet.
    return narrow(Wide(quint64(ms)) * m_den / m_num);
}

qint64 PacketClock::spanMs(qint64 packets) const
{
    if (!isValid() || packets <= 0)
        return 0;
    // Adding half a divisor before dividing rounds to the nearest, halves upwards. Numerator and
    // divisor are doubled so that the half stays whole: at 1000/3 ms, 1 packet gives 333 and 2
    // packets give 667.
    return narrow((Wide(quint64(packets)) * m_num * 2 + m_den) / (Wide(m_den) * 2));
}

qint64 PacketClock::periodCeilMs() const
{
    return packetStartMs(1);
}

QTime PacketClock::clockTime(qint64 ms)
{
    // The bound comes before the cast, since a long recording's time may not fit an int.
    return QTime::fromMSecsSinceStartOfDay(int(qBound<qint64>(0, ms, LastTimeMs)));
}

qint64 PacketClock::packetForTime(const QTime &time, qint64 shown) const
{
    // At a period of 0.5 ms, packets 1 and 2 both start at 1 ms. Without this test an untouched
    // box showing packet 1 would jump to packetAt(1), which is 2.
    if (packetTime(shown) == time)
        return shown;
    return packetAt(time.msecsSinceStartOfDay());
}

bool isFragmentLabel(const VexaLabel &label)
{
    return (label.type() == VexaLabel::SignalPeriod || label.type() == VexaLabel::TimePeriod)
        && label.durationTime() >= MinFragmentLabelMs;
}

QList<LabelFragment> labelFragments(const QList<VexaLabel> &labels, const PacketClock &clock,
                                    qint64 packetCount)
{
    QList<LabelFragment> fragments;
    // An empty recording makes this -1, so each fragment counts as outside.
    const qint64 lastPacket = packetCount - 1;
    for (int i = 0; i < labels.size(); ++i) {
        const VexaLabel &label = labels.at(i);
        if (!isFragmentLabel(label))
            continue;
        LabelFragment f;
        // position counts the skipped labels too, row does not: if only the second and third
        // labels qualify, they get positions 1 and 2 but rows 1 and 2 as well, and a skipped label
        // between them would part the two counts.
        f.position = i;
        f.row = fragments.size() + 1;
        f.label = label;
        f.firstPacket = clock.packetAt(label.startTime());
        // The packet in which the label ends is included. With packets of 1000 ms, a label from
        // 1500 to 3200 covers packets 1..3.
        f.lastPacket = clock.packetAt(label.endTime());
        if (f.firstPacket > lastPacket) {
            // An outside fragment stays in the list with its packet numbers uncut, so whoever uses
            // the list has to look at this flag first.
            f.outside = true;
        } else if (f.lastPacket > lastPacket) {
            f.lastPacket = lastPacket;
            f.clipped = true;
        }
        fragments.append(f);
    }
    return fragments;
}

LabelFragmentTotals labelFragmentTotals(const QList<LabelFragment> &fragments)
{
    LabelFragmentTotals totals;
    for (const LabelFragment &f : fragments) {
        if (f.outside) {
            ++totals.outside;
            continue;
        }
        // A clipped fragment is still written, so it counts here and under clipped.
        ++totals.fragments;
        totals.packets += f.packets();
        if (f.clipped)
            ++totals.clipped;
    }
    return totals;
}

QString labelListName(const LabelFragment &fragment)
{
    const QString name = fragment.label.name();
    return name.isEmpty()
        ? QCoreApplication::translate("DataSaveDlg", "Label No. %1").arg(fragment.row)
        : name;
}

QString safeFileNamePart(const QString &text)
{
    QString part = text;
    for (QChar &c : part) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    // A single dot may stay: "a/b..c" becomes "a_b__c", and "..." becomes "__.".
    part.replace(QLatin1String(".."), QLatin1String("__"));
    return part;
}

bool liesInFolder(const QString &path, const QString &folder)
{
    // Cleaning resolves "x/../y" to "y" before the folder is compared; otherwise such a path would
    // be judged by its spelling.
    const QFileInfo entry(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString name = entry.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return entry.absolutePath() == QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString fragmentFileName(const QString &destination, int position, const QString &labelName)
{
    const QFileInfo dest(destination);
    const QString folder = dest.absolutePath();
    // Position 4 with label "REM" beside "/rec/night.1.dat" gives "/rec/night.1 F05 REM.dat". A
    // single arg() call fills in the texts, so a "%1" inside a label name is left alone.
    const QString name = QStringLiteral("%1/%2 F%3 %4.%5")
                             .arg(folder, dest.completeBaseName(),
                                  QStringLiteral("%1").arg(position + 1, 2, 10, QLatin1Char('0')),
                                  safeFileNamePart(labelName), dest.suffix());
    return liesInFolder(name, folder) ? name : QString();
}

QList<SaveFragment> fragmentsFromLabels(const QList<LabelFragment> &fragments,
                                        const QString &destination)
{
    QList<SaveFragment> out;
    for (const LabelFragment &f : fragments) {
        if (f.outside)
            continue;
        SaveFragment s;
        // Numbered by position in the label file, so skipped labels leave gaps in the numbers. The
        // label's own name is used, not the "Label No." text of the list.
        s.outputName = fragmentFileName(destination, f.position, f.label.name());
        // SaveFragment holds int packets; larger numbers stop at the int maximum instead of
        // wrapping.
        s.firstPacket = int(qMin<qint64>(f.firstPacket, std::numeric_limits<int>::max()));
        s.lastPacket = int(qMin<qint64>(f.lastPacket, std::numeric_limits<int>::max()));
        out.append(s);
    }
    return out;
}

QString clockText(qint64 ms)
{
    return clockTimeText(qMax<qint64>(0, ms), ClockFields::Hours, 2);
}

QString durationText(qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 % 60;
    const qint64 seconds = ms / 1000 % 60;
    const qint64 millis = ms % 1000;
    QString text;
    if (hours > 0)
        text += QStringLiteral("%1h ").arg(hours);
    if (hours > 0 || minutes > 0)
        text += QStringLiteral("%1m ").arg(minutes);
    // Seconds are written even when zero, so 0 reads "0s" and 120000 reads "2m 0s".
    text += QStringLiteral("%1s ").arg(seconds);
    if (millis > 0)
        text += QStringLiteral("%1ms").arg(millis);
    return text.simplified();
}

QPair<QString, QString> fragmentRangeTexts(const PacketClock &clock, qint64 first, qint64 last)
{
    const QString packets
        = QCoreApplication::translate("DataSaveDlg", "from %L1 to %L2 (total %L3)")
              .arg(first)
              .arg(last)
              .arg(last - first + 1);
    // Both times are packet starts, and the total is the distance between those two starts.
    const QString times = QCoreApplication::translate("DataSaveDlg", "from %1 to %2 (total %3)")
                              .arg(durationText(clock.packetStartMs(first)),
                                   durationText(clock.packetStartMs(last)),
                                   durationText(clock.spanMs(last - first)));
    return qMakePair(packets, times);
}

QPair<QString, QString> labelRangeTexts(const PacketClock &clock, const LabelFragmentTotals &totals)
{
    QString packets
        = QCoreApplication::translate("DataSaveDlg", "%1 fragments from labels (%2 frames)")
              .arg(totals.fragments)
              .arg(totals.packets);
    QString times
        = QCoreApplication::translate("DataSaveDlg", "%1 fragments from labels (%2 total duration)")
              .arg(QString::number(totals.fragments), durationText(clock.spanMs(totals.packets)));
    if (totals.clipped > 0)
        packets += QLatin1Char('\n')
            + QCoreApplication::translate("DataSaveDlg",
                                          "Labels cut at the end of the recording: %1")
                  .arg(totals.clipped);
    if (totals.outside > 0)
        packets += QLatin1Char('\n')
            + QCoreApplication::translate("DataSaveDlg",
                                          "Labels after the end of the recording, not saved: %1")
                  .arg(totals.outside);
    return qMakePair(packets, times);
}
