#ifndef RUNMEMORY_H
#define RUNMEMORY_H

// The memory the processing and analysis runs hold at their height, worked
// out from the header before they load anything: every signal they read or
// derive is held whole as doubles.

#include <QVector>
#include <QtGlobal>

class VexaHeader;

// A processing step that derives signals from source `signal`.
struct PlannedStep
{
    enum Kind { EyeVelocity, HeadPosition, HeadTilt, HeartRate };
    Kind kind;
    int signal;
};

// What the processing run holds at most: every derived signal, kept until
// the file is written, and the working copies of its largest step on top
// (each step's StepMemory, processingsteps.h).
quint64 processingRunBytes(const VexaHeader &header, const QVector<PlannedStep> &steps);

// What the analysis run holds at most: each chosen signal's arrays
// (DataAnalysisDlg's eyeSignalDoubles and the like), what it holds of the
// saccades and blinks of its saccade file (analysisSaccadeBytes,
// analysisperiods.h), and the working copies of the rotation search on top
// (rotationSearchDoubles, headrotations.h).
quint64 analysisRunBytes(const VexaHeader &header, const QVector<int> &eyeSignals,
                         const QVector<int> &tiltSignals, const QVector<int> &rotationSignals,
                         quint64 saccades, quint64 blinks);

#endif // RUNMEMORY_H
