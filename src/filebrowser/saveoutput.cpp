/*
 * Gathers output bytes in a fixed buffer, writes them to a file beside the target name and lets
 * that file take the name at the end. The order is open(), then writes and overwrites, then
 * finish() or discard(). A write error stays in m_error and makes the later writes and flushes
 * fail too, so a caller sees it at whichever step it checks. The free functions at the end cut
 * packet ranges to what the source file holds.
 */
#include "saveoutput.h"

#include "filewrite.h"
#include "sourcecommit.h"
#include "vexaheader.h"
#include "writeall.h"

#include <cstring>

// A total of 250 gives a step of 2, and a total below 200 a step of 1. It must not become 0,
// because count() divides by it.
SaveSteps::SaveSteps(qint64 total, Report report)
    : m_total(total)
    , m_step(total / 100 > 1 ? total / 100 : 1)
    , m_report(std::move(report))
{
}

SaveOutputFile::SaveOutputFile(const QString &path)
    : m_file(path)
{
}

// An uncommitted new file goes with the SaveFile.
SaveOutputFile::~SaveOutputFile() = default;

bool SaveOutputFile::open()
{
    // The buffer here is the only one: every write reaches the file at once
    // and its failure is seen where it happens.
    if (!openSaveFile(m_file, QIODevice::WriteOnly | QIODevice::Unbuffered, &m_error))
        return false;
    // write() reckons its room from BufferSize, not from the buffer's real size, so it may run
    // only after this resize.
    m_buffer.resize(BufferSize);
    m_used = 0;
    return true;
}

bool SaveOutputFile::flush()
{
    if (m_used == 0)
        return m_error.isEmpty();
    const int n = m_used;
    // Emptied before the attempt: bytes that fail to reach the file are given up, not tried again.
    m_used = 0;
    if (!m_error.isEmpty())
        return false;
    if (!writeAll(m_file, m_buffer.constData(), n)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

bool SaveOutputFile::writeLong(const char *data, qint64 n)
{
    // Large pieces go to the file as they are.
    if (n >= BufferSize / 4) {
        // What is already buffered comes earlier in the file, so it has to go out first.
        if (!flush())
            return false;
        if (!writeAll(m_file, data, n)) {
            m_error = m_file.errorString();
            return false;
        }
        return true;
    }
    // With 1048000 bytes used and 1000 to add, the first turn copies 576, the second flushes and
    // copies the other 424.
    while (n > 0) {
        const int room = BufferSize - m_used;
        if (room == 0 && !flush())
            return false;
        const int part = int(qMin<qint64>(n, BufferSize - m_used));
        std::memcpy(m_buffer.data() + m_used, data, size_t(part));
        m_used += part;
        data += part;
        n -= part;
    }
    return m_error.isEmpty();
}

bool SaveOutputFile::overwrite(qint64 position, const QByteArray &bytes)
{
    // The bytes to replace may still be in the buffer, and pos() is the true end only once they
    // are written.
    if (!flush())
        return false;
    // Later writes carry on at the file's position, so it has to return to the end.
    const qint64 end = m_file.pos();
    if (!m_file.seek(position) || !writeAll(m_file, bytes.constData(), bytes.size())
        || !m_file.seek(end)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

SaveOutcome SaveOutputFile::finish(bool ok, bool cancelled, qint64 units, VexaReader &source)
{
    if (!ok || !flush()) {
        discard();
        return SaveOutcome::failed(SaveOutcome::WriteFailed, errorString());
    }
    QString reason;
    switch (commitFromSource(m_file, true, source, &reason)) {
    case SourceCommit::Committed:
        break;
    case SourceCommit::SourceChanged:
        return SaveOutcome::failed(SaveOutcome::ReadFailed, reason);
    case SourceCommit::Dropped:
    case SourceCommit::WriteFailed:
        m_error = reason;
        return SaveOutcome::failed(SaveOutcome::WriteFailed, errorString());
    }
    SaveOutcome outcome;
    // A cancelled file has been committed as well, with the units finished until then.
    outcome.status = cancelled ? SaveOutcome::Cancelled : SaveOutcome::Written;
    outcome.units = units;
    return outcome;
}

void SaveOutputFile::discard()
{
    commitSaveFile(m_file, false); // removes the file beside the name
}

QString SaveOutputFile::errorString() const
{
    return m_error;
}

qint64 packetsInFile(const VexaHeader &header, qint64 fileSize)
{
    const quint64 frame = header.frameSize();
    const quint64 start = header.headerSize();
    // Guards the division, and the unsigned subtraction below against wrapping.
    if (frame == 0 || fileSize < 0 || quint64(fileSize) < start)
        return 0;
    // A 1500-byte file with a 1000-byte header and 200-byte frames holds 2 packets; the odd 100
    // bytes are not counted.
    return qint64(qMin<quint64>((quint64(fileSize) - start) / frame, header.packetCount()));
}

QList<SaveFragment> fragmentsInFile(const QList<SaveFragment> &fragments, qint64 packets)
{
    QList<SaveFragment> out;
    for (SaveFragment f : fragments) {
        f.firstPacket = qMax(f.firstPacket, 0);
        if (f.lastPacket >= packets)
            f.lastPacket = int(packets - 1);
        // With 100 packets, 90..120 becomes 90..99, while 150..200 becomes 150..149, which is
        // empty. The entry stays in the list, so positions still match the input.
        if (f.lastPacket < f.firstPacket)
            f.lastPacket = f.firstPacket - 1;
        out.append(f);
    }
    return out;
}
