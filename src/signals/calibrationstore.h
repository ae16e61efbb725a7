#ifndef CALIBRATIONSTORE_H
#define CALIBRATIONSTORE_H

// Writes the calibrations of the shown signals into a data file's header.
// Only the calibration fields change; the file is written only when its
// signal table is still the one the calibrations were made on. Another
// window may have stored calibrations into the same file meanwhile: only the
// signals whose calibration the holder changed are written, each other
// signal keeps what the file holds now.

#include "filestamp.h"
#include "recordinglock.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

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
    // loaded: the signal table as the holder read or last stored it; the
    // signals whose calibration is shown as loaded are not written. Without
    // it every shown calibration is written.
    Check open(const QString &path, const QVector<SignalDescriptor> &shown,
               const std::vector<SignalDescriptor> &loaded = {});
    // The signals to write whose calibration in the file is neither the one
    // loaded nor the one shown: another holder stored it after the load.
    QVector<int> conflicts() const { return m_conflicts; }
    // A signal of the file as open() read it.
    SignalDescriptor fileSignal(int signal) const { return m_file.at(size_t(signal)); }
    // Takes the recording's lock, which write() holds from its check to the
    // rename; waiting is called while another run holds it (false gives up,
    // with lastError()). Without it, write() waits for the lock itself.
    bool lock(const RecordingLock::Waiting &waiting);
    // Rewrites the header with the file's calibrations and those of the
    // changed signals given to open(); false with lastError() when that
    // failed, or when the file is no longer the one open() read
    // (changedMeanwhile(); nothing written). Where the header's size changes
    // the data are copied into a new file, and copied hears of each piece.
    // The lock is released at the end.
    bool write(const VexaReader::CopyProgress &copied = VexaReader::CopyProgress());
    bool changedMeanwhile() const { return m_changedMeanwhile; }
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
    // Whether two descriptors hold the same calibrated flag, factor, offset
    // and unit: factors within the few ulps a reciprocal costs, a factor or
    // offset that is not a number equal to another.
    static bool sameCalibration(const SignalDescriptor &a, const SignalDescriptor &b);

private:
    // Reads back the header with the shown calibrations; false when it could
    // not be checked.
    bool findLosses();

    QString m_path;
    std::unique_ptr<RecordingLock> m_lock;
    FileStamp m_stamp; // the file as open() read it
    VexaReader m_reader;
    std::vector<SignalDescriptor> m_file; // the file's table as open() read it
    QVector<int> m_changed; // the signals to write, in table order
    QVector<int> m_conflicts;
    QVector<Loss> m_losses;
    QString m_error;
    bool m_changedMeanwhile = false;
};

#endif // CALIBRATIONSTORE_H
