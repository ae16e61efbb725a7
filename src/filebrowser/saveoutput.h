#ifndef SAVEOUTPUT_H
#define SAVEOUTPUT_H

// What the save wizard's two writers share, without widgets: the output file
// written beside its name and renamed into place, the progress count of a
// run, how writing one file ended, and the packets a source really holds.

#include "saverange.h"

#include <QByteArray>
#include <QList>
#include "filewrite.h"
#include <QString>
#include <cstring>
#include <functional>

class VexaHeader;
class VexaReader;

// How writing one output file ended.
struct SaveOutcome
{
    enum Status { Written, Cancelled, OpenFailed, WriteFailed, ReadFailed };
    Status status = Written;
    QString error; // the system's reason for a failure
    qint64 units = 0; // rows or packets that the file holds

    static SaveOutcome failed(Status status, const QString &error)
    {
        SaveOutcome outcome;
        outcome.status = status;
        outcome.error = error;
        return outcome;
    }
};

// The progress of a whole run over all its files: shown every total / 100
// units (every unit when that is less than 2), and whenever a file starts.
class SaveSteps
{
public:
    // Told the units done so far; false stops the run (the user cancelled).
    using Report = std::function<bool(qint64 done)>;

    explicit SaveSteps(qint64 total, Report report = Report());

    qint64 total() const { return m_total; }
    qint64 step() const { return m_step; }
    qint64 done() const { return m_done; }
    // Counts one more unit; false when the report due now stopped the run.
    bool count() { return ++m_done % m_step != 0 || report(); }
    bool report() { return !m_report || m_report(m_done); }

private:
    qint64 m_total;
    qint64 m_step;
    qint64 m_done = 0;
    Report m_report;
};

// An output file written through a buffer of its own into a file beside its
// name, which replaces the named file only when everything was written.
class SaveOutputFile
{
public:
    static constexpr int BufferSize = 1 << 20;

    explicit SaveOutputFile(const QString &path);
    ~SaveOutputFile();
    SaveOutputFile(const SaveOutputFile &) = delete;
    SaveOutputFile &operator=(const SaveOutputFile &) = delete;

    bool open();
    bool write(const char *data, qint64 n)
    {
        if (n <= BufferSize - m_used) {
            std::memcpy(m_buffer.data() + m_used, data, size_t(n));
            m_used += int(n);
            return m_error.isEmpty();
        }
        return writeLong(data, n);
    }
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Replaces bytes already written, at position from the start of the file.
    bool overwrite(qint64 position, const QByteArray &bytes);
    // Ends a writer's file: after a failed write (ok false) it is dropped,
    // otherwise it is committed holding `units` (rows or packets), unless the
    // data file the writer read through source (held) changed meanwhile:
    // then it is dropped too, a ReadFailed with the reader's reason.
    SaveOutcome finish(bool ok, bool cancelled, qint64 units, VexaReader &source);
    // Drops the file beside the name; the named file stays as it was.
    void discard();
    QString errorString() const;

private:
    bool flush();
    bool writeLong(const char *data, qint64 n);

    SaveFile m_file;
    QByteArray m_buffer;
    int m_used = 0;
    QString m_error;
};

// The whole packets that the file of the header holds, at most its packet count.
qint64 packetsInFile(const VexaHeader &header, qint64 fileSize);
// The fragments cut to packets 0 .. packets - 1; a fragment that lies
// wholly beyond them keeps no packets (its last packet precedes its first).
QList<SaveFragment> fragmentsInFile(const QList<SaveFragment> &fragments, qint64 packets);
inline qint64 fragmentPackets(const SaveFragment &f)
{
    return f.lastPacket < f.firstPacket ? 0 : qint64(f.lastPacket) - f.firstPacket + 1;
}

#endif // SAVEOUTPUT_H
