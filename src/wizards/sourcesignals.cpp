/*
 * Matches signal names against tables of beginnings to give each role a source index, then drops
 * the steps those sources cannot serve. The first table is searched over all names, and the right
 * eye's table only if that leaves the horizontal eye without a signal. The indexes are positions
 * in the list of names and are later used as signal numbers in the header, so both must describe
 * the same file in the same order.
 */
#include "sourcesignals.h"

#include "vexaheader.h"

namespace {

struct NameRule
{
    const char *prefix;
    SourceRole role;
};

// Tested in this order; the first beginning a name has decides its role.
const NameRule recorderNames[] = {
    {"eye position", SourceRole::HorzEye},
    {"eye movement - horizontal", SourceRole::HorzEye},
    {"eye movement - vertical", SourceRole::VertEye},
    {"head velocity - X", SourceRole::GyroX},
    {"head velocity X", SourceRole::GyroX},
    {"head velocity - vertical", SourceRole::GyroY},
    {"head velocity - Y", SourceRole::GyroY},
    {"head velocity Y", SourceRole::GyroY},
    {"gyroscope - vertical", SourceRole::GyroY},
    {"head velocity - horizontal", SourceRole::GyroZ},
    {"gyroscope - horizontal", SourceRole::GyroZ},
    {"head velocity - Z", SourceRole::GyroZ},
    {"head velocity Z", SourceRole::GyroZ},
    {"Acceleration X", SourceRole::AccX},
    {"head acceleration - X", SourceRole::AccX},
    {"head acceleration X", SourceRole::AccX},
    {"head acceleration - horizontal", SourceRole::AccX},
    {"Acceleration Y", SourceRole::AccY},
    {"head acceleration - Y", SourceRole::AccY},
    {"head acceleration Y", SourceRole::AccY},
    {"head acceleration - vertical", SourceRole::AccY},
    {"Acceleration Z", SourceRole::AccZ},
    {"head acceleration - Z", SourceRole::AccZ},
    {"head acceleration Z", SourceRole::AccZ},
    {"hemoglobine  - total", SourceRole::Pulse},
    {"pulsoxymeter infrared", SourceRole::Pulse},
};

// Used only when the names above give no horizontal eye signal.
const NameRule rightEyeNames[] = {
    {"right eye - horizontal", SourceRole::HorzEye},
    {"right eye - vertical", SourceRole::VertEye},
};

// The best signal found so far for each role.
struct Candidates
{
    SourceAssignment signal;
    // True where the index held for the role came from a name equal to a beginning; it means
    // nothing while that index is -1.
    std::array<bool, SourceRoleCount> exact {};

    // Only an inexact name meeting an exact one is turned away. With "head velocity X" at 3, "head
    // velocity X raw" at 5 leaves 3 in place, but a second "head velocity X" at 8 replaces it.
    void offer(SourceRole role, int index, bool isExact)
    {
        const size_t r = size_t(role);
        if (signal.signal[r] >= 0 && exact[r] && !isExact)
            return;
        signal.signal[r] = index;
        exact[r] = isExact;
    }
};

template<size_t N> Candidates search(const QStringList &names, const NameRule (&rules)[N])
{
    Candidates found;
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        // Skipped before the rules run, since "head velocity X calibrated" also starts with "head
        // velocity X" and could take the role.
        if (isDerivedSignalName(name))
            continue;
        for (const NameRule &rule : rules) {
            const QLatin1String prefix(rule.prefix);
            if (name.startsWith(prefix, Qt::CaseSensitive)) {
                // Trimming lets a name padded with trailing spaces count as exact. A leading space
                // has already failed startsWith.
                found.offer(rule.role, i, name.trimmed() == prefix);
                break;
            }
        }
    }
    return found;
}

} // namespace

bool isDerivedSignalName(const QString &name)
{
    // Trimmed first because derived names may end in a space. The suffixes begin with one, so only
    // a whole last word counts: "head velocity X" is not derived.
    const QString bare = name.trimmed();
    return bare.endsWith(QLatin1String(" velocity")) || bare.endsWith(QLatin1String(" calibrated"));
}

SourceAssignment assignSources(const QStringList &names)
{
    SourceAssignment sources = search(names, recorderNames).signal;
    if (sources[SourceRole::HorzEye] < 0) {
        const SourceAssignment rightEye = search(names, rightEyeNames).signal;
        sources[SourceRole::HorzEye] = rightEye[SourceRole::HorzEye];
        // A vertical signal found by the first search stays unless the right eye has its own.
        if (rightEye[SourceRole::VertEye] >= 0)
            sources[SourceRole::VertEye] = rightEye[SourceRole::VertEye];
    }
    return sources;
}

ProcessingOptions availableSteps(const ProcessingOptions &chosen, const SourceAssignment &sources,
                                 const VexaHeader &header)
{
    const auto has = [&](SourceRole role) { return sources[role] >= 0; };
    const auto uncalibrated = [&](SourceRole role) {
        // has() must come first: it keeps -1 from being cast to a huge signal number.
        return has(role) && !header.signal(unsigned(sources[role])).calibrated;
    };
    ProcessingOptions o = chosen;
    o.eyeVelX = o.eyeVelX && has(SourceRole::HorzEye);
    o.eyeVelY = o.eyeVelY && has(SourceRole::VertEye);
    o.headPosX = o.headPosX && has(SourceRole::GyroX);
    o.headPosY = o.headPosY && has(SourceRole::GyroY);
    o.headPosZ = o.headPosZ && has(SourceRole::GyroZ);
    // Steps are only ever switched off here. An already calibrated signal loses its calibration
    // step but keeps its tilt step.
    o.accCalibX = o.accCalibX && uncalibrated(SourceRole::AccX);
    o.accTiltX = o.accTiltX && has(SourceRole::AccX);
    o.accCalibY = o.accCalibY && uncalibrated(SourceRole::AccY);
    o.accTiltY = o.accTiltY && has(SourceRole::AccY);
    o.accCalibZ = o.accCalibZ && uncalibrated(SourceRole::AccZ);
    o.accTiltZ = o.accTiltZ && has(SourceRole::AccZ);
    o.heartRate = o.heartRate && has(SourceRole::Pulse);
    return o;
}
