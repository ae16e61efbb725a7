#ifndef EYESIGNALTRACK_H
#define EYESIGNALTRACK_H

// One of the Saccades browser's eight eye-signal slots: the signal, its
// source in the data file and the state of its plot. Even slots hold
// positions in degrees, odd slots the velocities derived from the slot
// before: 0/1 right eye (or the one signal) horizontal, 2/3 right eye
// vertical, 4/5 left eye horizontal, 6/7 left eye vertical.

#include <QPointF>
#include <QVector>

class CurvePlot;

struct EyeSignalTrack
{
    CurvePlot *plot = nullptr; // owned by the form
    int signalCurveId = -1;
    double visibleMin = 0.0; // smallest and largest sample in the time window
    double visibleMax = 0.0;
    double currentMin = 0.0; // the same over the current saccade, 0.0 when not shown
    double currentMax = 0.0;
    bool dragging = false; // a plain left-button drag of the view
    bool selecting = false; // a Shift selection of a new saccade
    int pressX = 0; // widget coordinates of the last left-button press
    int pressY = 0;
    double pressHorzMin = 0.0; // the plot's ranges at that press, seconds horizontally
    double pressHorzMax = 0.0;
    double pressVertMin = 0.0;
    double pressVertMax = 0.0;
    int selectionCurveId = -1;
    QVector<QPointF> signalPoints; // the shown signal curve, copied at a selection press
    int sourceIndex = -1; // signal in the data file's table, -1 for none
    double calibFactor = 1.0; // physical value = (raw - offset) / factor
    double calibOffset = 0.0;
    QVector<double> samples; // the whole signal
    bool leftEye = false; // slots 4 to 7
};

#endif // EYESIGNALTRACK_H
