#ifndef CALIBRATIONSTORE_H
#define CALIBRATIONSTORE_H

// Writes the calibrations of the shown signals into a data file's header.
// Only the calibration fields change; the file is written only when its
// signal table is still the one the calibrations were made on.

#include "vexaheader.h"
#include "vexareader.h"

#include <QString>
#include <QVector>

class CalibrationStore
{
public:
    enum Check {
        Ready,
        OpenFailed, // the file or its header cannot be read, or the new header not checked
        VersionTooOld, // calibrated signals and a header without calibration fields
        SignalsChanged, // the file's signal table is not the one shown
        CannotHold // the header's version would give some signal another calibration
    };

    // A shown calibration the file's header cannot hold: what of it would
    // read back otherwise.
    struct Loss
    {
        int signal = 0;
        bool flag = false;
        bool factor = false;
        bool offset = false;
        bool unit = false;
    };

    // Reads the file's header and checks it against the shown signals.
    Check open(const QString &path, const QVector<SignalDescriptor> &shown);
    // Rewrites the header with the calibrations of the signals given to
    // open(); false with lastError() when that failed. Where the header's
    // size changes the data are copied into a new file, and copied hears of
    // each piece.
    bool write(const VexaReader::CopyProgress &copied = VexaReader::CopyProgress());
    QString lastError() const;
    // After CannotHold: the signals, in table order, and what each would lose.
    QVector<Loss> losses() const { return m_losses; }
    // The header version of the file given to open().
    quint32 version() const { return m_reader.header().version(); }

    // Whether both tables describe the same signals: count, names, rates,
    // kinds and sizes (calibrations aside).
    static bool sameSignals(const std::vector<SignalDescriptor> &file,
                            const QVector<SignalDescriptor> &shown);
    // The calibrated flag, factor, offset and unit of each shown signal into
    // the header's signal of the same index.
    static void copyCalibrations(const QVector<SignalDescriptor> &shown, VexaHeader &header);

private:
    // Reads back the header with the shown calibrations; false when it could
    // not be checked.
    bool findLosses();

    VexaReader m_reader;
    QVector<SignalDescriptor> m_shown;
    QVector<Loss> m_losses;
    QString m_error;
};

#endif // CALIBRATIONSTORE_H
