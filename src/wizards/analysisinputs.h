#ifndef ANALYSISINPUTS_H
#define ANALYSISINPUTS_H

// What the analysis wizard presets for a data file: the signals it finds by
// name, the saccade, labels and results files beside the data file, and the
// label periods long enough to analyse.

#include <QList>
#include <QString>
#include <QStringList>

class VexaHeader;
class VexaLabel;

enum class AnalysisSignal {
    EyeHorz,
    EyeVert,
    TiltRoll,
    TiltPitch,
    TiltGravity,
    RotationRoll,
    RotationPitch,
    RotationYaw
};

// The names the signal is looked for by (case-sensitive): the recorder's and
// those the processing wizard gives its derived signals.
QStringList analysisSignalNames(AnalysisSignal signal);
// Table index of the first signal whose name starts with one of the names,
// else of the first that contains one, else -1.
int findSignalByNames(const VexaHeader &header, const QStringList &names);
int findAnalysisSignal(const VexaHeader &header, AnalysisSignal signal);

// The first signal called `name`, the blanks that pad names left aside (the
// processing wizard's calibrated velocities end in one); -1 when none is.
int signalNamed(const VexaHeader &header, const QString &name);

// The eye velocity the processing wizard stored for signal `chosen`: the
// first signal named as it with " velocity" appended, else -1. Another
// signal's stored velocity never stands in for it.
int storedVelocityOf(const VexaHeader &header, int chosen);
// The head position the processing wizard stored for the axis of the
// calibrated head velocity `chosen` ("head position Y (pitch)" for "head
// velocity Y (pitch) calibrated"), else -1, also when `chosen` is no such
// velocity.
int storedHeadPositionOf(const VexaHeader &header, int chosen);

struct SaccadeFileProposal
{
    QString path; // empty when none was found
    bool loose = false; // found by a similar name, not the data file's own
};

// folder/B.sacc for the data file folder/B.ext when it exists; otherwise the
// first *.sacc of the folder, in name order, whose base name starts with B
// or is the start of B and at least half as long (case ignored).
SaccadeFileProposal proposeSaccadeFile(const QString &dataFile);

// folder/B.lab for the data file folder/B.ext when it exists, else empty:
// looked up by the same base name as the saccade file.
QString proposeLabelsFile(const QString &dataFile);

// folder/b + " " + analysedTxt, or b + " " + analysed + " (N).txt" with the
// first free N, b being the data file's name up to its first point. An
// existing file is never proposed, so the data, labels and saccade files
// are never the results file.
QString proposeResultsFile(const QString &dataFile, const QString &analysedTxt,
                           const QString &analysed);

// One listed label period, its texts as the list shows them.
struct LabelPeriodRow
{
    QString number; // "1  ", "2  ", ...
    QString name;
    QString from; // seconds, 3 decimals in the default locale
    QString to;
    QString duration;
};

// Rows for the time and signal periods of at least 1000 ms, numbered in file
// order; unnamedFormat ("Label No. %1") names a period without a name.
QList<LabelPeriodRow> labelPeriodRows(const QList<VexaLabel> &labels, const QString &unnamedFormat);

#endif // ANALYSISINPUTS_H
