/*
 * Checks saccade records for finite numbers, compares detection settings, and turns both kinds of
 * settings into a line of text and back. Each toString fills one shared template with a layout
 * version and nine values, and the matching fromString splits that line at the semicolons and
 * reads the values by position. Writer and reader must therefore keep the same field order. A text
 * that fails the version or length checks gives the caller's defaults whole, not a mix of read and
 * default values.
 */
#include "saccaderecords.h"

#include "vexastring.h"

#include <cmath>
#include <list>
#include <vector>

// Only the doubles are listed, since an integer cannot hold NaN or infinity. A new double field
// has to be added here by hand.
bool SaccadeEye::finite() const
{
    for (double x : {amplitude, peakVelocity, meanVelocity, peakAcceleration, extra, amplitudeH,
                     startH, endH, amplitudeV, startV, endV}) {
        if (!std::isfinite(x))
            return false;
    }
    return true;
}

bool VexaSaccade::finite(bool binocular) const
{
    // Without binocular mode only block 0 is checked, so blocks 1 and 2 cannot make the record
    // fail.
    for (int b = 0; b < blocksUsed(binocular); ++b) {
        if (!eyes[size_t(b)].finite())
            return false;
    }
    return true;
}

// Doubles are compared exactly, without a tolerance, and a NaN in any of them makes a record
// unequal even to itself.
bool SaccadeDetectionParams::operator==(const SaccadeDetectionParams &o) const
{
    return local == o.local && gap == o.gap && min_time == o.min_time && max_time == o.max_time
        && init_vel == o.init_vel && min_speed == o.min_speed && min_slope == o.min_slope
        && min_amp == o.min_amp && max_amp == o.max_amp;
}

bool BlinkDetectionParams::operator==(const BlinkDetectionParams &o) const
{
    return peak_vel_1 == o.peak_vel_1 && peak_vel_2 == o.peak_vel_2 && min_vel == o.min_vel
        && max_peaks_distance == o.max_peaks_distance && min_amplitude == o.min_amplitude
        && min_amplitude_relation == o.min_amplitude_relation
        && max_amplitude_relation == o.max_amplitude_relation && min_duration == o.min_duration
        && max_duration == o.max_duration;
}

namespace {

// Ten places: the version and nine values, which is what both settings records need.
const char textTemplate[] = "Version;%1;%2;%3;%4;%5;%6;%7;%8;%9;%10";

VexaString argInt(const VexaString &text, int value)
{
    return text.arg(value, 0, 10, ' ');
}

// Fixed notation with ten decimals, so digits beyond the tenth are lost when the text is read
// back.
VexaString argDouble(const VexaString &text, double value)
{
    return text.arg(value, 0, 'f', 10, ' ');
}

std::vector<VexaString> pieces(const VexaString &text)
{
    const std::list<VexaString> list = text.split(";");
    return std::vector<VexaString>(list.begin(), list.end());
}

bool isVersionWord(const VexaString &piece)
{
    return piece == VexaString("Version");
}

} // namespace

VexaString SaccadeDetectionParams::toString(const SaccadeDetectionParams &p)
{
    VexaString s(textTemplate);
    s = argInt(s, 2);
    s = argInt(s, p.local);
    s = argInt(s, p.gap);
    s = argInt(s, p.min_time);
    s = argInt(s, p.max_time);
    s = argDouble(s, p.init_vel);
    s = argDouble(s, p.min_speed);
    s = argDouble(s, p.min_slope);
    s = argDouble(s, p.min_amp);
    s = argDouble(s, p.max_amp);
    return s;
}

SaccadeDetectionParams SaccadeDetectionParams::fromString(const VexaString &text,
                                                          const SaccadeDetectionParams &defaults)
{
    const std::vector<VexaString> p = pieces(text);
    if (p.empty())
        return defaults;
    int version = 0;
    size_t at = 0;
    // A text without the leading word is taken as version 0 and its values start at piece 0;
    // otherwise they start at piece 2.
    if (isVersionWord(p[0])) {
        if (p.size() < 2)
            return defaults;
        version = p[1].toInt(nullptr);
        at = 2;
    } else if (p.size() != 8 && p.size() != 9) {
        return defaults;
    }
    // Version 1 and older texts hold a value that is no longer used after local;
    // version 0 has no amplitude limits.
    const size_t needed = 7 + (version < 2 ? 1 : 0) + (version >= 1 ? 2 : 0);
    // Version 2 needs 7 + 0 + 2 = 9 values, 11 pieces with the header; version 1 needs 10 values
    // and version 0 needs 8. Surplus pieces are ignored.
    if (p.size() - at < needed)
        return defaults;

    SaccadeDetectionParams r = defaults;
    r.local = p[at++].toInt(nullptr);
    if (version < 2)
        ++at;
    r.gap = p[at++].toInt(nullptr);
    r.min_time = p[at++].toInt(nullptr);
    r.max_time = p[at++].toInt(nullptr);
    r.init_vel = p[at++].toDouble(nullptr);
    r.min_speed = p[at++].toDouble(nullptr);
    r.min_slope = p[at++].toDouble(nullptr);
    if (version >= 1) {
        r.min_amp = p[at++].toDouble(nullptr);
        r.max_amp = p[at++].toDouble(nullptr);
    } else {
        // Fixed limits, not those of defaults, complete a version 0 text.
        r.min_amp = 0.0;
        r.max_amp = 500.0;
    }
    return r;
}

VexaString BlinkDetectionParams::toString(const BlinkDetectionParams &p)
{
    VexaString s(textTemplate);
    s = argInt(s, 1);
    s = argDouble(s, p.peak_vel_1);
    s = argDouble(s, p.peak_vel_2);
    // Written before min_vel, unlike the order of declaration; fromString reads it in this same
    // place.
    s = argInt(s, p.max_peaks_distance);
    s = argDouble(s, p.min_vel);
    s = argDouble(s, p.min_amplitude);
    s = argDouble(s, p.min_amplitude_relation);
    s = argDouble(s, p.max_amplitude_relation);
    s = argInt(s, p.min_duration);
    s = argInt(s, p.max_duration);
    return s;
}

BlinkDetectionParams BlinkDetectionParams::fromString(const VexaString &text,
                                                      const BlinkDetectionParams &defaults)
{
    const std::vector<VexaString> p = pieces(text);
    // The size is tested first so that p[0] and p[1] exist. Unlike the saccade settings, no
    // version but 1 is accepted.
    if (p.size() < 2 || !isVersionWord(p[0]) || p[1].toInt(nullptr) != 1)
        return defaults;
    if (p.size() < 11)
        return defaults;
    // Starting from an empty record is enough, because all nine fields are assigned below.
    BlinkDetectionParams r;
    r.peak_vel_1 = p[2].toDouble(nullptr);
    r.peak_vel_2 = p[3].toDouble(nullptr);
    r.max_peaks_distance = p[4].toInt(nullptr);
    r.min_vel = p[5].toDouble(nullptr);
    r.min_amplitude = p[6].toDouble(nullptr);
    r.min_amplitude_relation = p[7].toDouble(nullptr);
    r.max_amplitude_relation = p[8].toDouble(nullptr);
    r.min_duration = p[9].toInt(nullptr);
    r.max_duration = p[10].toInt(nullptr);
    return r;
}
