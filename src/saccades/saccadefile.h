#ifndef SACCADEFILE_H
#define SACCADEFILE_H

// Opening and saving saccade files without the window: where the data file
// of a saccade file lies, whether a saccade file fits the data file it was
// opened with, and the name Save As writes.

#include "eyesignaltrack.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class VexaHeader;
class VexaSaccHeader;

namespace SaccadeFile {

// Bytes of a file's saccades and blinks as read into memory.
quint64 recordBytes(quint64 saccades, quint64 blinks);
// Bytes of the window's lists of as many saccades and blinks: a record of
// its own behind each pointer, and the overlay's index of them.
quint64 shownBytes(quint64 saccades, quint64 blinks);

// Channel ids of the saccade file for the position slots 0, 2, 4 and 6.
constexpr int channelIds[4] = {5, 6, 3, 4};

// The data file of a saccade file: its stored absolute path when that file
// exists, else its stored relative path taken from the saccade file's
// folder. Empty when neither exists; missing then holds the relative one,
// which the user is told about.
QString locateDataFile(const QString &saccFile, const VexaSaccHeader &header,
                       QString *missing = nullptr);

// The position slots take the channels' signal indexes and calibrations;
// every other slot is emptied.
void assignChannels(QList<EyeSignalTrack> &tracks, const VexaSaccHeader &header);

// What keeps the saccade file from being shown with the data file before
// its signals are read: a sampling pair with a zero, channels the data
// file lacks, a calibration factor of 0, eye signals of another sampling
// rate (beyond the precision the file kept). Empty when nothing does.
QString headerProblem(const QList<EyeSignalTrack> &tracks, const VexaSaccHeader &header,
                      const VexaHeader &dataHeader);
// A saccade file that held its rate less precisely than a sampling pair
// (and fits the eye signals within that precision) takes their exact pair,
// so that times are exact and a save writes a rate that fits on reopening.
void takeSignalRate(VexaSaccHeader &header, const QList<EyeSignalTrack> &tracks,
                    const VexaHeader &dataHeader);

// What keeps the saccades from being shown on the loaded tracks: a mode
// other than the loaded signals give, saccades outside the samples or
// with values that are not finite.
QString contentProblem(const VexaSaccHeader &header, int tracksInUse, int sampleCount);

// How many saccades and blinks were out of order: the fewest that
// putInOrder() had to move.
struct Reordered
{
    int saccades = 0;
    int blinks = 0;
};
// Puts the saccades and blinks into the overlay's order (stable, by its
// keys). Other tools, and older versions of this program, which placed a
// saccade added by hand by the right eye alone, wrote lists out of it.
Reordered putInOrder(VexaSaccHeader &header);

// The name Save As writes for the name the user chose: ".sacc" appended when
// it has no suffix, any other suffix kept.
QString saveName(const QString &chosen);

} // namespace SaccadeFile

#endif // SACCADEFILE_H
