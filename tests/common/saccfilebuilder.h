#ifndef SACCFILEBUILDER_H
#define SACCFILEBUILDER_H

// Writes saccade files of any version from 1 to 19 byte by byte from the file
// layout, without the production writer, so that a slip shared by our reader
// and writer still shows. Unused fields get a marker byte instead of zeros, so
// a reader that reads them instead of skipping them is caught.

#include "saccaderecords.h"

#include <QByteArray>
#include <vector>

// One saccade as versions 1 to 16 store it (block 0 only). Versions that keep
// positions or velocities as integers store the values truncated.
struct OldSaccadeRecord
{
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t duration = 0;
    uint32_t fixation = 0;
    uint32_t manual = 0;
    double amplitudeH = 0.0;
    double startH = 0.0;
    double endH = 0.0;
    double peakVelocity = 0.0; // i32 in versions 1 to 6
    double meanVelocity = 0.0;
    double peakAcceleration = 0.0;
    double extra = 0.0; // versions 3 and later
};

struct SaccFileContent
{
    uint32_t magic = 0xA0C27D9F;
    uint32_t version = 19;
    int64_t checkValue = -1; // -1: the value of the version's table entry

    QByteArray dataFileAbsolute; // versions 11 and later
    QByteArray dataFileRelative;
    QByteArray notes;
    uint8_t blinksFromHorizontal = 0; // version 19

    uint32_t samplingPeriodMs = 1; // versions 10 and later
    uint32_t samplingSamples = 1;
    double rateHz = 0.0; // versions 7 to 9
    uint32_t rateHzInt = 0; // versions 1 to 6

    uint32_t mode = 1; // versions 17 and later
    // File order of the channel blocks: 2, 3, 0, 1 (versions 17 and later).
    int32_t signalIndex[4] = {-1, -1, -1, -1};
    double factor[4] = {1.0, 1.0, 1.0, 1.0};
    double offset[4] = {0.0, 0.0, 0.0, 0.0};

    // Versions 1 to 16.
    int32_t signalIndex0 = -1;
    uint8_t oldCalibration = 0;
    double factor0 = 1.0;
    QByteArray unit; // versions 5 to 16, 31 bytes
    int32_t divisorX = 1; // versions 1 to 15

    int32_t local = 0;
    int32_t gap = 0;
    int32_t minTime = 0;
    int32_t maxTime = 0;
    double initVel = 0.0; // versions 14 and later
    double minSpeed = 0.0; // versions 7 and later
    int32_t minSpeedInt = 0; // versions 1 to 6
    double minSlope = 0.0;
    uint32_t durationMs = 0; // versions 4 and later

    std::vector<VexaSaccade> saccades; // versions 17 and later
    std::vector<OldSaccadeRecord> oldSaccades; // versions 1 to 16
    std::vector<BlinkRecord> blinks; // versions 18 and later

    // Counts written in the header; -1: the sizes of the vectors.
    int64_t saccadeCount = -1;
    int64_t blinkCount = -1;
};

namespace SaccFileBuilder {
// The check value that the third word of a file of this version holds.
uint32_t checkValue(uint32_t version);
// Byte length of the header (everything before the records) of a version.
int headerLength(uint32_t version);
// Byte length of one stored saccade of a version.
int saccadeRecordLength(uint32_t version);
QByteArray build(const SaccFileContent &content);
bool writeFile(const QString &path, const QByteArray &bytes);
// A monocular saccade file at path on the right eye's signals eyeH and eyeV
// of the recording (their indexes), 100 raw units per degree at 1 kHz, with
// one saccade from sample `start` (2 s by default).
bool writeOneSaccade(const QString &path, const QString &recording, int32_t eyeH, int32_t eyeV,
                     uint32_t start = 2000);
} // namespace SaccFileBuilder

#endif // SACCFILEBUILDER_H
