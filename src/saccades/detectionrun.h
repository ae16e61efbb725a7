#ifndef DETECTIONRUN_H
#define DETECTIONRUN_H

// The Saccades browser's detection driver without its window: the user's
// thresholds (milliseconds, degrees per second) converted to the detector's
// per-sample units, the detector chosen by the mode, and the results'
// velocities and accelerations converted back.

#include "saccaderecords.h"

#include <QVector>
#include <QtGlobal>
#include <vector>

namespace DetectionRun {

// Detection mode from the number of loaded tracks: 4 monocular (2), 8
// binocular (3), any other count one signal (1).
int modeForTracks(int tracksInUse);

// Milliseconds as the nearest whole number of samples at fs samples per second.
int samples(int ms, double fs);
SaccadeDetectionParams perSample(const SaccadeDetectionParams &params, double fs);
BlinkDetectionParams perSample(const BlinkDetectionParams &params, double fs);
// Peak and mean velocity times fs, acceleration times fs squared, in every block.
void perSecond(std::vector<VexaSaccade> &saccades, double fs);

// What a detection in `mode` holds at its height for each saccade it finds,
// beside the eye tracks: the window's two lists of it (the saccades shown,
// and those its saccade file keeps, which are the detection's own) and a
// tenth more for the allocator's rounding; binocular, while it pairs them,
// the left eye's candidates (up to twice as many as it finds, in a noisy
// recording) beside the list it pairs: a quarter more. Blinks, one for many
// saccades, ride along.
quint64 bytesPerSaccade(int mode);
// The saccades a detection of `samples` at fs samples a second is prepared
// for before it finds them: five a second, more than people make looking
// round (about three), reading or searching.
quint64 expectedSaccades(quint64 samples, double fs);
// What a detection holds beside the eye tracks whatever it finds: four
// derived values of eight blocks of 4,096 samples at a time, and the speeds
// around one block (1.1 MB).
quint64 detectionWorkingBytes();

// Length of a signal in whole milliseconds (truncated; at most the largest
// 32-bit value).
quint32 durationMs(quint64 sampleCount, double msPerSample);

// The positions (degrees) of the position slots 0, 2, 4 and 6; the detector
// reads those its mode needs.
struct Positions
{
    const QVector<double> *slot[4] = {nullptr, nullptr, nullptr, nullptr};
};

// Detects with the user's parameters at fs samples per second: one signal
// (slot 0), monocular (slots 0 and 2) or binocular (left eye 4 and 6, right
// eye 0 and 2); blinks come from the horizontal or the vertical signal of
// the (right) eye. Another mode, or a position slot the mode needs but lacks,
// detects nothing. `blinks` is replaced. The positions are read in place.
std::vector<VexaSaccade> run(int mode, double fs, const SaccadeDetectionParams &params,
                             const BlinkDetectionParams &blinkParams, const Positions &positions,
                             std::vector<BlinkRecord> &blinks, bool blinksFromHorizontal);

} // namespace DetectionRun

#endif // DETECTIONRUN_H
