#include "eyesignalmemory.h"

#include "detectionrun.h"
#include "eyesignalloader.h"
#include "memorycheck.h"
#include "vexaheader.h"

#include <QCoreApplication>

namespace {

bool hasFirstSignal(const QList<EyeSignalTrack> &tracks, const VexaHeader &header)
{
    return tracks.size() >= 8 && tracks.at(0).sourceIndex >= 0
        && unsigned(tracks.at(0).sourceIndex) < header.signalCount();
}

// The position slots the loader reads: 0; 2 when it has a signal; 4 and 6
// when both have one.
int positionsRead(const QList<EyeSignalTrack> &tracks)
{
    int positions = 1;
    if (tracks.at(2).sourceIndex >= 0)
        ++positions;
    if (tracks.at(4).sourceIndex >= 0 && tracks.at(6).sourceIndex >= 0)
        positions += 2;
    return positions;
}

} // namespace

quint64 eyeSignalBytes(const QList<EyeSignalTrack> &tracks, const VexaHeader &header)
{
    if (!hasFirstSignal(tracks, header))
        return 0;
    const int positions = positionsRead(tracks);
    const quint64 samples = header.signalSampleCount(unsigned(tracks.at(0).sourceIndex));
    // Besides the tracks: the block of packets read at once, what the
    // detection and the view make once they are loaded, a few MB whatever
    // the recording's length, and the stack of the worker that fills them
    // (8 MB, which a limit of the process's address space counts).
    const quint64 besides = EyeSignalLoader::blockBytes + (16 << 20);
    return quint64(2 * positions) * samples * sizeof(double) + besides;
}

quint64 detectBytes(const QList<EyeSignalTrack> &tracks, const VexaHeader &header)
{
    if (!hasFirstSignal(tracks, header))
        return 0;
    const unsigned first = unsigned(tracks.at(0).sourceIndex);
    const quint64 saccades = DetectionRun::expectedSaccades(header.signalSampleCount(first),
                                                            header.signalFrequency(first));
    const int mode = DetectionRun::modeForTracks(2 * positionsRead(tracks));
    return eyeSignalBytes(tracks, header) + saccades * DetectionRun::bytesPerSaccade(mode);
}

QString reserveEyeSignalMemory(MemoryReservation &reservation, quint64 bytes)
{
    const QString memory = MemoryCheck::reserve(reservation, bytes);
    if (memory.isEmpty())
        return memory;
    return QCoreApplication::translate("SaccadeCenter",
                                       "There is not enough memory to load the eye signals.")
        + QLatin1Char('\n') + memory;
}
