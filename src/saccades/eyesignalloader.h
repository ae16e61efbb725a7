#ifndef EYESIGNALLOADER_H
#define EYESIGNALLOADER_H

// Loading the eye signals of a data file into the Saccades browser's eight
// slots: positions in degrees in the even slots, the absolute velocities in
// degrees per second derived from them in the odd slots.

#include "eyesignaltrack.h"

#include <QList>
#include <QString>
#include <QVector>
#include <functional>

class VexaHeader;

namespace EyeSignalLoader {

// Asks for the calibration factor of an uncalibrated signal (its full name);
// false when the user gives none.
using FactorPrompt = std::function<bool(const QString &signalName, double *factor)>;

// What stops the position signals of slots 0, 2, 4 and 6 (their sourceIndex,
// and with useStoredCalibration their calibFactor) from being loaded
// together: a missing or unknown signal, the left eye without the right
// eye's vertical signal, signals of different rates or lengths, a
// calibration factor of 0, a signal too long to be held. Empty when none.
QString problem(const QList<EyeSignalTrack> &tracks, const VexaHeader &header,
                bool useStoredCalibration);

// Told how many of the file's packets are read, after each block of them.
using Progress = std::function<void(quint64 done, quint64 total)>;

// Bytes of whole packets read at once (512 KiB): a long load tells its
// progress several times a second even from a slow disk.
constexpr quint64 blockBytes = 512 * 1024;

// Runs work, which derives and calibrates the tracks, and returns when it
// is done: the window runs it beside its events.
using RunBeside = std::function<void(const std::function<void()> &work)>;

// Reads slot 0, slot 2 when it has a signal and slots 4 and 6 when both
// have one, in one pass over the file's packets (progress after each block);
// asks for the factors it needs, then derives the velocities and calibrates
// through runBeside (here, without one). Positions are calibrated by the
// file's table unless useStoredCalibration is set, when every position is
// read raw and calibrated with its slot's stored factor and offset; an
// uncalibrated signal takes the factor the prompt gives. header is the file's as the
// caller read it: a file whose header is another now, or that changes while
// its signals are read, is refused; so is one that could not be read.
// Returns the message to show, empty on success, and in reason what the data
// core or the system found (empty where nothing). tracksInUse becomes 2, 4
// or 8; on failure the tracks may be partly loaded and the caller restores
// them.
QString load(QList<EyeSignalTrack> &tracks, int &tracksInUse, const QString &dataFile,
             const VexaHeader &header, double samplingRate, bool useStoredCalibration,
             const FactorPrompt &prompt, const Progress &progress = Progress(),
             QString *reason = nullptr, const RunBeside &runBeside = RunBeside());

// The absolute 11-point derivative of the positions, per sample; empty for
// fewer than 11 positions.
QVector<double> velocities(const QVector<double> &positions);
// Calibrates raw positions, (raw - offset) / factor, and their velocities
// per sample into degrees per second, velocity * rate / factor.
void calibrate(QVector<double> &positions, QVector<double> &velocities, double factor,
               double offset, double samplingRate);

} // namespace EyeSignalLoader

#endif // EYESIGNALLOADER_H
