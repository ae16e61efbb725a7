#ifndef ANALYSISOPTIONS_H
#define ANALYSISOPTIONS_H

// The analysis wizard's choices. The File browser keeps the flags, the
// rotation thresholds and the period settings between wizards; the two file
// names and the signal choices belong to one data file and are made anew.

#include <QString>

struct AnalysisOptions
{
    bool includeEyeMovements = true;
    bool includeSaccades = true;
    bool includeFixations = true;
    bool includeBlinks = true;
    QString saccadesFile;
    bool includeHeadTilt = true;
    int tiltRollIndex = 0;
    int tiltPitchIndex = 0;
    int tiltGravityIndex = 0;
    bool includeHeadRotations = true;
    int rotationRollIndex = 0;
    int rotationPitchIndex = 0;
    int rotationYawIndex = 0;
    int zeroVelocity = 5; // deg/s
    int peakVelocity = 50; // deg/s
    double minimumAmplitude = 5.0; // deg
    bool periodsNo = true;
    bool periodsAuto = false;
    bool periodsLabels = false;
    int periodsAutoDuration = 10; // s
    bool periodsAutoAlignBegin = true;
    QString labelsFile;
};

#endif // ANALYSISOPTIONS_H
