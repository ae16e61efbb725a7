#ifndef DETECTIONPROFILES_H
#define DETECTIONPROFILES_H

// Detection profiles: the saccade (*.sdp) and blink (*.bdp) threshold files,
// and what the parameter dialogs' spin boxes make of a record. No widgets here.
//
// A profile is a short text: a header line, a version line, then one value a
// line behind its key, a colon and a blank. Numbers always use the C locale.

#include "saccaderecords.h"

#include <QString>

// Range, step and decimals of one spin box of the parameter dialogs.
struct SpinRange
{
    double minimum;
    double maximum;
    double step;
    int decimals; // 0 for an integer box

    // The value as the box shows and returns it: rounded to the box's
    // decimals, then clamped to its range.
    double shown(double value) const;
    int shown(int value) const;
};

namespace SaccadeProfile {

extern const char header[]; // the header of version 3 and later
extern const char oldHeader[]; // version 2, which has no version line
constexpr int writtenVersion = 8;
constexpr int lastVersion = 1000; // later versions are assumed to keep the layout of 8

// The three integer fields the dialog shows in spin boxes.
constexpr SpinRange gapRange {0, 10000, 10, 0};
constexpr SpinRange minTimeRange {1, 500, 1, 0};
constexpr SpinRange maxTimeRange {1, 500, 10, 0};

// The dialog's own defaults (Defaults restores them).
SaccadeDetectionParams builtInDefaults();
// The record with gap, min_time and max_time as the spin boxes hold them.
SaccadeDetectionParams shown(const SaccadeDetectionParams &params);
// The record as the dialog would take it: shown() and, since its text fields
// accept only finite numbers, each field that is none taken from fallback.
// For records edited by hand in the settings.
SaccadeDetectionParams accepted(const SaccadeDetectionParams &params,
                                const SaccadeDetectionParams &fallback);

// Reads a profile of any version into *params. False, *params untouched, when
// the file cannot be read, is no profile, or is an old profile whose speed
// divisor is 0; reason, when given, gets the system's reason where a read
// failed.
bool read(const QString &fileName, SaccadeDetectionParams *params, QString *reason = nullptr);
// Writes a profile of the current version beside fileName and renames it into
// place. False when any step fails; an existing file then stays as it was,
// and reason, when given, gets the system's reason.
bool write(const QString &fileName, const SaccadeDetectionParams &params,
           QString *reason = nullptr);
// The profile's text as written.
QByteArray text(const SaccadeDetectionParams &params);

} // namespace SaccadeProfile

namespace BlinkProfile {

extern const char header[];
constexpr int writtenVersion = 1;

constexpr SpinRange peakVel1Range {5.0, 1000.0, 5.0, 2};
constexpr SpinRange peakVel2Range {5.0, 1000.0, 5.0, 2};
constexpr SpinRange minVelRange {1.0, 1000.0, 1.0, 2};
constexpr SpinRange maxPeaksDistanceRange {10, 3000, 10, 0};
constexpr SpinRange minAmplitudeRange {1.0, 500.0, 1.0, 2};
constexpr SpinRange minAmplitudeRelationRange {0.1, 5.0, 0.1, 2};
constexpr SpinRange maxAmplitudeRelationRange {0.1, 5.0, 0.1, 2};
constexpr SpinRange minDurationRange {10, 3000, 10, 0};
constexpr SpinRange maxDurationRange {10, 3000, 10, 0};

BlinkDetectionParams builtInDefaults();
// The record as the spin boxes hold it: every field clamped, doubles rounded.
BlinkDetectionParams shown(const BlinkDetectionParams &params);
// The record as the dialog would take it: each field that is no finite
// number taken from fallback, then shown(). For records edited by hand.
BlinkDetectionParams accepted(const BlinkDetectionParams &params,
                              const BlinkDetectionParams &fallback);

// As SaccadeProfile::read and write; there is one version only.
bool read(const QString &fileName, BlinkDetectionParams *params, QString *reason = nullptr);
bool write(const QString &fileName, const BlinkDetectionParams &params, QString *reason = nullptr);
QByteArray text(const BlinkDetectionParams &params);

} // namespace BlinkProfile

namespace DetectionProfiles {

// A double in the profiles' form: C locale, six significant digits, no
// trailing zeros, exponent only for very small or large values.
QString number(double value);
// The value rounded to six significant digits.
double roundedToSixDigits(double value);

} // namespace DetectionProfiles

#endif // DETECTIONPROFILES_H
