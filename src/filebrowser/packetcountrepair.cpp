#include "packetcountrepair.h"

#include "binaryfile.h"
#include "filewrite.h"
#include "vexaheader.h"

#include <cerrno>
#include <limits>

PacketCountRepair planPacketCountRepair(quint64 fileLength, quint64 headerSize, quint64 frameSize,
                                        quint32 packetCount)
{
    PacketCountRepair plan;
    plan.dataSize = qint64(fileLength) - qint64(headerSize);
    const quint64 most = std::numeric_limits<quint64>::max();
    plan.declaredSize = frameSize != 0 && packetCount > most / frameSize
        ? most
        : quint64(packetCount) * frameSize;
    if (fileLength == 0) {
        plan.outcome = PacketCountRepair::ZeroFileSize;
        return plan;
    }
    if (frameSize == 0) {
        plan.outcome = PacketCountRepair::NoPacketSize;
        return plan;
    }
    plan.packets = plan.dataSize < 0 ? 0 : quint64(plan.dataSize) / frameSize;
    // dataSize < count × frameSize, without the product: it may not fit 64 bits.
    if (plan.dataSize < 0 || plan.packets < packetCount) {
        plan.outcome = PacketCountRepair::LessDataThanDeclared;
        return plan;
    }
    if (plan.packets == 0) {
        plan.outcome = PacketCountRepair::NoWholePacket;
        return plan;
    }
    if (plan.packets > std::numeric_limits<quint32>::max())
        plan.outcome = PacketCountRepair::CountTooLarge;
    return plan;
}

PacketCountWrite writePacketCount(const QString &fileName, const VexaHeader &header, quint32 count,
                                  QString *reason, const RecordingLock::Waiting &waiting)
{
    // A calibration Save of another run keeps its header until it is in place.
    RecordingLock lock(fileName);
    if (!lock.take(waiting)) {
        if (reason)
            *reason = lock.errorString();
        return PacketCountWrite::OpenFailed;
    }
    // Written in place as every in-place write is: the file the name names,
    // opened through its held folder without following a link.
    const InPlaceFile held(fileName);
    BinaryFile file;
    if (!held.isOpen() || !file.open(VexaString(held.path()), BinaryFile::ReadWriteMode)) {
        if (reason)
            *reason = held.isOpen() ? file.openError().toQString() : held.errorString();
        return PacketCountWrite::OpenFailed;
    }
    // The count is the header's last field in every version; the old "2.0"
    // variant stores it little-endian.
    file.setByteOrder(header.version() < 3 ? BinaryFile::LittleEndian : BinaryFile::BigEndian);
    const qint64 field = qint64(header.headerSize()) - 4;
    quint32 stored = 0;
    if (field < 0 || !file.seek(field) || file.readUInt32(&stored).hasError()
        || stored != header.packetCount())
        return PacketCountWrite::WriteFailed;
    if (!file.seek(field))
        return PacketCountWrite::WriteFailed;
    // From here on the field may hold the new count, whatever fails.
    QString why;
    bool ok = !file.writeUInt32(count).hasError() && file.flush();
    if (!ok)
        why = qt_error_string(errno);
    else
        ok = syncToDisk(file.handle(), &why);
    if (ok && !file.close()) {
        ok = false;
        why = qt_error_string(errno);
    }
    if (!ok) {
        if (reason)
            *reason = why;
        return PacketCountWrite::MayHaveChanged;
    }
    return PacketCountWrite::Written;
}
