#ifndef SACCADERECORDS_H
#define SACCADERECORDS_H

// Plain records that carry saccades, blinks and the detection settings between
// the detector, the saccade file and the modules. Positions, durations and
// distances are sample counts of the analysed signals (0 is the first sample).

#include <array>
#include <cstdint>

class VexaString;

// One saccade as seen in one eye (or in one signal).
struct SaccadeEye
{
    int32_t start = 0; // first sample (onset)
    int32_t end = 0; // last sample (offset)
    int32_t duration = 0; // end - start + 1
    int32_t fixation = 0; // samples since the end of the previous saccade
    int32_t manual = 0; // carried through the saccade file; 0 from detection
    double amplitude = 0.0;
    double peakVelocity = 0.0;
    double meanVelocity = 0.0;
    double peakAcceleration = 0.0;
    double extra = 0.0; // peakVelocity / duration as the detector computed it
    double amplitudeH = 0.0;
    double startH = 0.0;
    double endH = 0.0;
    double amplitudeV = 0.0;
    double startV = 0.0;
    double endV = 0.0;

    // Whether every value is a finite number.
    bool finite() const;
};

// One saccade. Block 0: the one signal or the one eye (in binocular detection a
// copy of block 2); block 1: left eye; block 2: right eye. Unused blocks stay zero.
struct VexaSaccade
{
    enum Block { Main = 0, Left = 1, Right = 2 };

    std::array<SaccadeEye, 3> eyes {};
    bool accepted = true; // not stored in the saccade file

    // The blocks a list fills: all three in binocular mode, else the first.
    static int blocksUsed(bool binocular) { return binocular ? 3 : 1; }
    // Whether every value of the blocks used is a finite number.
    bool finite(bool binocular) const;
};

// One blink.
struct BlinkRecord
{
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t length = 0; // end - start + 1
    uint32_t peaksDistance = 0; // first to second velocity peak, both counted
    double amplitude1 = 0.0; // |position at start - lowest position|
    double amplitude2 = 0.0; // |position at end - lowest position|
    double relation = 1.0; // amplitude2 / amplitude1
};

// Saccade detection settings, in the detector's units (samples, position units
// per sample and per sample squared). Owners set their own defaults.
struct SaccadeDetectionParams
{
    int32_t local = 0; // half width of the window in which a speed peak is the maximum
    int32_t gap = 0; // least distance from the end of one saccade to the next start
    int32_t min_time = 0;
    int32_t max_time = 0;
    double init_vel = 0.0; // speed below which a saccade begins and ends
    double min_speed = 0.0;
    double min_slope = 0.0;
    double min_amp = 0.0;
    double max_amp = 0.0;

    // The one-line text kept in the settings (current version 2).
    static VexaString toString(const SaccadeDetectionParams &params);
    // The record read from text, or defaults when the text is not recognised.
    static SaccadeDetectionParams fromString(const VexaString &text,
                                             const SaccadeDetectionParams &defaults);

    bool operator==(const SaccadeDetectionParams &other) const;
    bool operator!=(const SaccadeDetectionParams &other) const { return !(*this == other); }
};

// Blink detection settings.
struct BlinkDetectionParams
{
    double peak_vel_1 = 0.0; // the first velocity peak falls below -peak_vel_1
    double peak_vel_2 = 0.0; // the second velocity peak reaches peak_vel_2
    double min_vel = 0.0; // speed below which a blink begins and ends
    int32_t max_peaks_distance = 0;
    double min_amplitude = 0.0;
    double min_amplitude_relation = 0.0;
    double max_amplitude_relation = 0.0;
    int32_t min_duration = 0;
    int32_t max_duration = 0;

    // The one-line text kept in the settings (current version 1).
    static VexaString toString(const BlinkDetectionParams &params);
    // The record read from text, or defaults when the text is not recognised.
    static BlinkDetectionParams fromString(const VexaString &text,
                                           const BlinkDetectionParams &defaults);

    bool operator==(const BlinkDetectionParams &other) const;
    bool operator!=(const BlinkDetectionParams &other) const { return !(*this == other); }
};

#endif // SACCADERECORDS_H
