#ifndef SAVEDATAFILE_H
#define SAVEDATAFILE_H

// The save wizard's data-file output, without widgets: the packets of a
// fragment with the chosen signals copied into a new data file, sample bytes
// unchanged (turned big-endian when the source is the old little-endian
// variant).

#include "saveoutput.h"
#include "vexaheader.h"

#include <QString>
#include <QVector>

class DataFileCopy
{
public:
    // outputs: source signal indices in the order of the new signal table.
    DataFileCopy(const QString &sourcePath, const VexaHeader &source, const QVector<int> &outputs);

    // The first output signal whose samples are objects or of an unknown
    // kind, -1 when there is none: such samples cannot be written.
    int signalOfUnknownKind() const;

    // The new file's header: the source's storing program, date and time and
    // signal descriptors, the description given, the fragment's packet count.
    VexaHeader outputHeader(const SaveFragment &fragment, const QString &description) const;

    // Writes the fragment's file, counting each packet in steps. A cancelled
    // file keeps the packets written so far, and its header says how many.
    SaveOutcome write(const SaveFragment &fragment, const QString &description,
                      SaveSteps &steps) const;

    // Makes the header at the start of the file claim `packets` packets.
    static bool setPacketCount(SaveOutputFile &file, VexaHeader header, quint32 packets);

private:
    // One output signal's samples within a source packet.
    struct Slab
    {
        quint64 offset = 0;
        quint64 bytes = 0;
        quint32 sampleSize = 1;
    };

    QString m_sourcePath;
    VexaHeader m_source;
    QVector<int> m_signals;
    QVector<Slab> m_slabs;
    quint64 m_frameSize = 0;
    quint64 m_dataStart = 0;
    bool m_swap = false;
};

#endif // SAVEDATAFILE_H
