#ifndef PROCESSINGOPTIONS_H
#define PROCESSINGOPTIONS_H

// The processing wizard's twelve steps, one flag each, in the order they run.
// The File browser keeps the record in its settings between wizards.

struct ProcessingOptions
{
    bool eyeVelX = false;
    bool eyeVelY = false;
    bool headPosX = false;
    bool headPosY = false;
    bool headPosZ = false;
    bool accCalibX = false;
    bool accTiltX = false;
    bool accCalibY = false;
    bool accTiltY = false;
    bool accCalibZ = false;
    bool accTiltZ = false;
    bool heartRate = false;
};

#endif // PROCESSINGOPTIONS_H
