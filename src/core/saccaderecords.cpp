#include "saccaderecords.h"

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
