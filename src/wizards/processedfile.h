#ifndef PROCESSEDFILE_H
#define PROCESSEDFILE_H

// The data file the processing wizard writes: every signal of the source
// file with its samples unchanged, each derived signal right after its
// source, under a new header.

#include "processingsteps.h"
#include "vexaheader.h"

#include <QString>
#include <QVector>

class VexaReader;

// One signal of the processed file. A source signal's descriptor index is
// its position in the source file; a derived signal's is above DerivedId.
struct OutputSignal
{
    static constexpr quint32 DerivedId = 100000;

    SignalDescriptor descriptor;
    QVector<double> data; // the derived values; empty for a source signal

    bool isSource() const { return descriptor.index < DerivedId; }
};

// The source signals, index = position in the table.
QVector<OutputSignal> sourceSignals(const QVector<SignalDescriptor> &table);

// Inserts the signals one step derived from source `sourceIndex` right
// after that source, in their order; the k-th gets the id sourceIndex +
// (k + 1) * DerivedId. A later step's signals come before an earlier one's.
void insertDerived(QVector<OutputSignal> &output, quint32 sourceIndex,
                   const QVector<DerivedSignal> &derived);

// A header of the current version for output: dated now, named after the
// file, no description or technical parameters, storing program
// "VexaManager - VodaDiviDidazu".
VexaHeader processedHeader(const QVector<OutputSignal> &output, quint32 packetCount,
                           const QString &outputFile);

enum class ProcessedWrite {
    Written,
    SameAsSource, // the destination is the source file itself
    CannotOpenDestination,
    CannotSaveHeader,
    CannotOpenSource,
    // the source's signals or length differ from those processed, or it was
    // cut, written or replaced while the run read it
    SourceChanged,
    CannotReadSource,
    CannotWrite // writing, flushing or renaming into place failed
};

// Writes header and, packet by packet, the output signals: source samples
// as the source file stores them (in big-endian order), derived values as
// big-endian doubles. The source is read through the run's reader, which
// holds the file the derived values came from (VexaReader::Access::Held).
// The file is written beside outputFile and renamed into place only when
// complete and while the source is unchanged; on any failure nothing is
// left and an older file of that name is kept. reason, when given, gets the
// system's reason where the destination could not be opened or written.
ProcessedWrite writeProcessedFile(VexaReader &source, const QString &outputFile,
                                  const VexaHeader &header, const QVector<OutputSignal> &output,
                                  QString *reason = nullptr);

#endif // PROCESSEDFILE_H
