#ifndef GLINTORSTIMULI_H
#define GLINTORSTIMULI_H

#include "plotdeck4_global.h"

#include <QObject>

// The stimulus lamps (LEDs) of each model of the eye-movement recorder: how
// many there are, where each sits in a grid, its colour and alignment, and
// which bit of the 8-bit stimulus status word switches it. Only the low 8 bits
// of a status word count. Both sides of a double-sided model share one layout,
// so the side arguments are accepted and ignored.
class PLOTDECK4_EXPORT GlintorStimuli : public QObject
{
    Q_OBJECT

public:
    enum SensorType : qint32 {
        UnknownSensor = 0,
        Model1,
        Model2,
        Model3,
        Model4,
        Model5,
        Model6,
        Model7,
        Model8,
        Model9,
        Model10,
        Model11,
        Model12,
        Model13
    };
    Q_ENUM(SensorType)
    enum SensorSide : qint32 { SideNotUsed = 0, LeftSide = 1, RightSide = 2 };
    Q_ENUM(SensorSide)
    enum StimuliColor : qint32 { ColorNone = 0, ColorRed = 1, ColorGreen = 2 };
    enum StimuliHorzAlign : qint32 { HorzLeft = 0, HorzCenter = 1, HorzRight = 2 };
    enum StimuliVertAlign : qint32 { VertTop = 0, VertCenter = 1, VertBottom = 2 };

    GlintorStimuli();
    ~GlintorStimuli() override;

    static int stimuliCount(SensorType type, SensorSide side = SideNotUsed);
    static int rowCount(SensorType type, SensorSide side = SideNotUsed);
    static int colCount(SensorType type, SensorSide side = SideNotUsed);
    // For an LED index outside the model: row and column -1, ColorNone,
    // HorzCenter, no status bit.
    static int stimuliRow(int stimulus, SensorType type, SensorSide side = SideNotUsed);
    static int stimuliCol(int stimulus, SensorType type, SensorSide side = SideNotUsed);
    static StimuliColor stimuliColor(int stimulus, SensorType type, SensorSide side = SideNotUsed);
    static StimuliHorzAlign stimuliHorzAlign(int stimulus, SensorType type,
                                             SensorSide side = SideNotUsed);
    static StimuliVertAlign stimuliVertAlign(int stimulus, SensorType type,
                                             SensorSide side = SideNotUsed);
    static int stimuliActiveValue(int stimulus, SensorType type, SensorSide side = SideNotUsed);
    static bool isStimuliActive(int stimulus, int status, SensorType type,
                                SensorSide side = SideNotUsed);

    static bool isDoubleSided(SensorType type);
    // The side a status word addresses on a double-sided model: right when bit 0 is set.
    static SensorSide activeSide(int status, SensorType type);

    static int sensorTypeCount();
    // Counts the models from 0 (0 is Model1).
    static SensorType int2sensorType(int n);
    static QString sensorType2name(SensorType type);
    static QString sensorType2string(SensorType type);
    static SensorType name2sensorType(const QString &name);
    static SensorType string2sensorType(const QString &token);
};

#endif // GLINTORSTIMULI_H
