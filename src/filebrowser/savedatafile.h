#ifndef SAVEDATAFILE_H
#define SAVEDATAFILE_H

// The save wizard's data-file output, without widgets: the packets of a
// fragment with the chosen signals copied into a new data file, sample bytes
// unchanged (turned big-endian when the source is the old little-endian
// variant).

#include "saveoutput.h"
#include "vexaheader.h"

#include <QVector>

class VexaReader;

class DataFileCopy
{
public:
    // outputs: source signal indices in the order of the new signal table.
    DataFileCopy(const VexaHeader &source, const QVector<int> &outputs);

    // The first output signal whose samples are objects or of an unknown
    // kind, -1 when there is none: such samples cannot be written.
    int signalOfUnknownKind() const;

    // The new file's header: the source's storing program, date and time and
    // signal descriptors, the description given, the fragment's packet count.
    VexaHeader outputHeader(const SaveFragment &fragment, const QString &description) const;

    // Writes the fragment's file from the data file that reader holds
    // (VexaReader::Access::Held, its header the source's), counting each
    // packet in steps. A cancelled file keeps the packets written so far, and
    // its header says how many. A data file that changed while it was read
    // leaves no file, a ReadFailed.
    SaveOutcome write(VexaReader &reader, const SaveFragment &fragment, const QString &description,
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

    VexaHeader m_source;
    QVector<int> m_signals;
    QVector<Slab> m_slabs;
    quint64 m_frameSize = 0;
    bool m_swap = false;
};

#endif // SAVEDATAFILE_H
