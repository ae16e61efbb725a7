/*
 * Moves the two wizards' options between their structs and a group of the settings file, with
 * tables that pair a key with a pointer to the member it fills. A read function and its write
 * function loop over the same tables, so both use the same keys, and another bool or int option
 * needs only a new row. The caller selects the group first, as nothing here does so.
 */
#include "wizardsettings.h"

#include "inifile.h"

namespace {

// The key strings are the stored format. After a rename, a value saved under the old key is no
// longer found and the fallback applies.
const struct
{
    const char *key;
    bool ProcessingOptions::*field;
} processingKeys[] = {
    {"eye_vel_x", &ProcessingOptions::eyeVelX},   {"eye_vel_y", &ProcessingOptions::eyeVelY},
    {"head_pos_x", &ProcessingOptions::headPosX}, {"head_pos_y", &ProcessingOptions::headPosY},
    {"head_pos_z", &ProcessingOptions::headPosZ}, {"acc_calib_x", &ProcessingOptions::accCalibX},
    {"acc_tilt_x", &ProcessingOptions::accTiltX}, {"acc_calib_y", &ProcessingOptions::accCalibY},
    {"acc_tilt_y", &ProcessingOptions::accTiltY}, {"acc_calib_z", &ProcessingOptions::accCalibZ},
    {"acc_tilt_z", &ProcessingOptions::accTiltZ}, {"heart_rate", &ProcessingOptions::heartRate},
};

const struct
{
    const char *key;
    bool AnalysisOptions::*field;
} analysisFlags[] = {
    {"include_eye_movements", &AnalysisOptions::includeEyeMovements},
    {"include_saccades", &AnalysisOptions::includeSaccades},
    {"include_fixations", &AnalysisOptions::includeFixations},
    {"include_blinks", &AnalysisOptions::includeBlinks},
    {"include_head_tilt", &AnalysisOptions::includeHeadTilt},
    {"include_head_rotations", &AnalysisOptions::includeHeadRotations},
    {"periods_no", &AnalysisOptions::periodsNo},
    {"periods_auto", &AnalysisOptions::periodsAuto},
    {"periods_labels", &AnalysisOptions::periodsLabels},
    {"periods_auto_align_begin", &AnalysisOptions::periodsAutoAlignBegin},
};

const struct
{
    const char *key;
    int AnalysisOptions::*field;
} analysisNumbers[] = {
    {"head_rotations_zero_velocity", &AnalysisOptions::zeroVelocity},
    {"head_rotations_peak_velocity", &AnalysisOptions::peakVelocity},
    {"periods_auto_duration", &AnalysisOptions::periodsAutoDuration},
};

// The one option of type double, so it is read and written by itself instead of through a table.
const char *const amplitudeKey = "head_rotations_minimum_amplitude";

} // namespace

ProcessingOptions readProcessingOptions(const IniFile &ini)
{
    ProcessingOptions options;
    // The fallback is a literal true, not the struct's own initial value, so an empty group
    // switches on all twelve steps whatever ProcessingOptions starts with.
    for (const auto &k : processingKeys)
        options.*k.field = ini.readBool(QLatin1String(k.key), true);
    return options;
}

void writeProcessingOptions(IniFile &ini, const ProcessingOptions &options)
{
    for (const auto &k : processingKeys)
        ini.writeBool(QLatin1String(k.key), options.*k.field);
}

AnalysisOptions readAnalysisOptions(const IniFile &ini)
{
    AnalysisOptions options;
    // Here the fallback is the value the fresh struct already holds. The defaults thus live in
    // AnalysisOptions, and a missing key leaves its field as constructed.
    for (const auto &k : analysisFlags)
        options.*k.field = ini.readBool(QLatin1String(k.key), options.*k.field);
    for (const auto &k : analysisNumbers)
        options.*k.field = ini.readInt(QLatin1String(k.key), options.*k.field);
    options.minimumAmplitude
        = ini.readDouble(QLatin1String(amplitudeKey), options.minimumAmplitude);
    return options;
}

void writeAnalysisOptions(IniFile &ini, const AnalysisOptions &options)
{
    for (const auto &k : analysisFlags)
        ini.writeBool(QLatin1String(k.key), options.*k.field);
    for (const auto &k : analysisNumbers)
        ini.writeInt(QLatin1String(k.key), options.*k.field);
    ini.writeDouble(QLatin1String(amplitudeKey), options.minimumAmplitude);
}
