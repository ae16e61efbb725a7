#ifndef SOURCESIGNALS_H
#define SOURCESIGNALS_H

// Which signals of a data file the processing wizard offers first as the
// sources of its steps: the recorder's signals, found by their names.

#include "processingoptions.h"

#include <QStringList>
#include <array>

class VexaHeader;

// The nine source choices of the processing wizard.
enum class SourceRole { HorzEye, VertEye, GyroX, GyroY, GyroZ, AccX, AccY, AccZ, Pulse };
constexpr int SourceRoleCount = 9;

// The signal index chosen for each role, -1 for none.
struct SourceAssignment
{
    std::array<int, SourceRoleCount> signal;

    SourceAssignment() { signal.fill(-1); }
    int operator[](SourceRole role) const { return signal[size_t(role)]; }
    int &operator[](SourceRole role) { return signal[size_t(role)]; }
};

// A signal the processing wizard itself derived ("... velocity", "...
// calibrated "): never a source, so a processed file is not processed twice.
bool isDerivedSignalName(const QString &name);

// The recorder's signals among the full names, in table order: each name is
// tested against the recorder's name beginnings, case-sensitive, and the
// first that fits gives its role. A name equal to a beginning wins over one
// that only starts with it; among equals the later signal wins. The right
// eye's signals serve when no horizontal eye signal is found.
SourceAssignment assignSources(const QStringList &names);

// The steps that stay chosen: a step needs its source signal, and an
// accelerometer's calibration in g needs a signal not calibrated yet.
ProcessingOptions availableSteps(const ProcessingOptions &chosen, const SourceAssignment &sources,
                                 const VexaHeader &header);

#endif // SOURCESIGNALS_H
