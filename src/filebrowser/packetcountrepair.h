#ifndef PACKETCOUNTREPAIR_H
#define PACKETCOUNTREPAIR_H

// Repairing a data file whose header counts fewer packets than the file
// holds (a recording stopped before its header was updated): the count is
// recomputed from the file length and written into the header in place.

#include "recordinglock.h"

#include <QString>
#include <QtGlobal>

class VexaHeader;

struct PacketCountRepair
{
    enum Outcome {
        Repairable,
        ZeroFileSize,
        NoPacketSize, // no signals, so no whole packet can be counted
        LessDataThanDeclared, // a truncated file: lowering the count would hide the loss
        NoWholePacket,
        CountTooLarge // more packets than the header's 32-bit field can hold
    };

    Outcome outcome = Repairable;
    qint64 dataSize = 0; // file length − header size, negative for a cut header
    quint64 declaredSize = 0; // packet count × packet size (saturated)
    quint64 packets = 0; // whole packets in dataSize
};

// What the repair of a file of that length would do; a trailing partial
// packet is not counted and stays in the file.
PacketCountRepair planPacketCountRepair(quint64 fileLength, quint64 headerSize, quint64 frameSize,
                                        quint32 packetCount);

// MayHaveChanged: the new count was handed to the file, but writing or
// syncing it failed: the header may hold the old count or the new one (a
// write in place cannot keep the older bytes).
enum class PacketCountWrite { Written, OpenFailed, WriteFailed, MayHaveChanged };

// Writes `count` into the packet-count field of the header stored in the file,
// which `header` was loaded from; no other byte of the file changes. The
// field is checked to hold header.packetCount() first, so a header of
// another layout is left alone (WriteFailed). On OpenFailed and
// MayHaveChanged, reason gets the system's reason. The recording's lock is
// held from the check to the write; waiting is called while another run holds
// it (false gives up: OpenFailed with the reason).
PacketCountWrite writePacketCount(const QString &fileName, const VexaHeader &header, quint32 count,
                                  QString *reason = nullptr,
                                  const RecordingLock::Waiting &waiting = RecordingLock::Waiting());

#endif // PACKETCOUNTREPAIR_H
