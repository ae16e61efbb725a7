/*
 * Answers questions about the stimulus LEDs of each recorder model from constant tables, with no
 * state in the objects. A model's entry in models points to a layout array, and an LED's position
 * in that array is the stimulus index used by the public methods. Those methods go through model()
 * or led(), which absorb unknown types and bad indices, so callers get neutral values instead of
 * an error. The remaining functions convert between a SensorType, its list position, its display
 * name and its token.
 */
#include "glintorstimuli.h"

#include <QString>
#include <iterator>

namespace {

using GS = GlintorStimuli;

// One LED of a layout; row and column count from 0. Reordering a layout array changes the stimulus
// indices that callers see.
struct LedSpec
{
    int row;
    int col;
    GS::StimuliColor color;
    GS::StimuliHorzAlign align;
    // Bit number in the status word, 0 to 7, not a mask; stimuliActiveValue() shifts it into one.
    int bit;
};

const GS::StimuliColor R = GS::ColorRed;
const GS::StimuliColor G = GS::ColorGreen;
const GS::StimuliHorzAlign L = GS::HorzLeft;
const GS::StimuliHorzAlign C = GS::HorzCenter;
const GS::StimuliHorzAlign Rt = GS::HorzRight;

// Bit 1 is always the central red LED, bits 0 and 2 the red LEDs left and
// right of it in its row, bit 7 the green one.
const LedSpec layoutA[] = {{0, 1, R, C, 1}, {0, 0, R, L, 0}, {0, 2, R, Rt, 2}};
const LedSpec layoutB[] = {{0, 1, G, C, 7}, {1, 1, R, C, 1}, {1, 0, R, L, 0}, {1, 2, R, Rt, 2}};
// Columns 1 and 5 stay empty. The LEDs in columns 2 and 4 are aligned right and left, so both lean
// towards the central one in column 3.
const LedSpec layoutC[] = {{0, 3, G, C, 7}, {1, 3, R, C, 1}, {1, 0, R, L, 0},
                           {1, 6, R, Rt, 2}, {1, 2, R, Rt, 4}, {1, 4, R, L, 6}};
const LedSpec layoutD[] = {
    {0, 2, R, C, 1}, {0, 1, R, C, 0}, {0, 3, R, C, 2}, {0, 0, R, C, 4}, {0, 4, R, C, 6}};
// A cross: row 2 carries bits 4, 0, 1, 2, 6 from left to right, and column 2 carries bits 3, 7, 1,
// 5 from top to bottom.
const LedSpec layoutE[] = {{2, 2, R, C, 1}, {2, 1, R, C, 0}, {2, 3, R, C, 2}, {2, 0, R, C, 4},
                           {2, 4, R, C, 6}, {1, 2, G, C, 7}, {0, 2, R, C, 3}, {3, 2, R, C, 5}};
// The two green LEDs share bit 7.
const LedSpec layoutF[] = {{1, 3, R, C, 1}, {1, 2, R, C, 0}, {1, 4, R, C, 2},
                           {1, 1, R, C, 4}, {1, 5, R, C, 6}, {1, 0, R, C, 3},
                           {1, 6, R, C, 5}, {0, 3, G, C, 7}, {2, 3, G, C, 7}};
const LedSpec layoutG[] = {{1, 2, R, C, 1}, {1, 1, R, C, 0}, {1, 3, R, C, 2},
                           {1, 0, R, C, 4}, {1, 4, R, C, 6}, {0, 2, G, C, 7}};
// The first six entries equal layoutG, so indices 0 to 5 mean the same LEDs in both; the two extra
// red ones sit below the centre.
const LedSpec layoutH[] = {{1, 2, R, C, 1}, {1, 1, R, C, 0}, {1, 3, R, C, 2}, {1, 0, R, C, 4},
                           {1, 4, R, C, 6}, {0, 2, G, C, 7}, {2, 2, R, C, 3}, {3, 2, R, C, 5}};

// The grid size and LEDs of a model. rows and cols must cover every position in leds. Several
// models can point to the same layout, as Model2, Model4 and Model5 do with layoutB, so editing a
// layout affects all of them.
struct ModelSpec
{
    int rows;
    int cols;
    const LedSpec *leds;
    int ledCount;
    bool doubleSided;
    const char *name;
    // Matched exactly by string2sensorType(), so changing a token makes strings that hold the old
    // one convert to UnknownSensor.
    const char *token;
};

// Indexed by SensorType; entry 0 is the unknown model.
const ModelSpec models[] = {
    {0, 0, nullptr, 0, false, "UNKNOWN", "UNKNOWN"},
    {1, 3, layoutA, int(std::size(layoutA)), false, "Glintor 1", "GLINTOR1"},
    {2, 3, layoutB, int(std::size(layoutB)), false, "Glintor 2", "GLINTOR2"},
    {1, 3, layoutA, int(std::size(layoutA)), false, "Glintor 3", "GLINTOR3"},
    {2, 3, layoutB, int(std::size(layoutB)), false, "Glintor 4", "GLINTOR4"},
    {2, 3, layoutB, int(std::size(layoutB)), true, "Glintor 5 Binocular", "GLINTOR5B"},
    {2, 7, layoutC, int(std::size(layoutC)), false, "Glintor 6", "GLINTOR6"},
    {1, 5, layoutD, int(std::size(layoutD)), true, "Glintor 7 Binocular", "GLINTOR7B"},
    {1, 5, layoutD, int(std::size(layoutD)), false, "Glintor 8", "GLINTOR8"},
    {4, 5, layoutE, int(std::size(layoutE)), false, "Glintor 9", "GLINTOR9"},
    {3, 7, layoutF, int(std::size(layoutF)), false, "Glintor 10", "GLINTOR10"},
    {2, 5, layoutG, int(std::size(layoutG)), false, "Glintor 11", "GLINTOR11"},
    {4, 5, layoutH, int(std::size(layoutH)), false, "Glintor 12", "GLINTOR12"},
    {0, 0, nullptr, 0, false, "Glintor 13", "GLINTOR13"},
};

// Leaves out the unknown entry: 14 rows give 13, which is both the number of models and the
// highest valid SensorType.
const int modelCount = int(std::size(models)) - 1;

// Any value outside the table is the unknown model.
const ModelSpec &model(GS::SensorType type)
{
    return type >= GS::Model1 && type <= modelCount ? models[type] : models[GS::UnknownSensor];
}

// Null for an index outside the model.
const LedSpec *led(int stimulus, GS::SensorType type)
{
    const ModelSpec &m = model(type);
    // The range test comes first, so the null leds pointer of the unknown model and of Model13,
    // whose ledCount is 0, is never indexed.
    return stimulus >= 0 && stimulus < m.ledCount ? &m.leds[stimulus] : nullptr;
}

} // namespace

GlintorStimuli::GlintorStimuli() = default;

GlintorStimuli::~GlintorStimuli() = default;

int GlintorStimuli::stimuliCount(SensorType type, SensorSide)
{
    return model(type).ledCount;
}

int GlintorStimuli::rowCount(SensorType type, SensorSide)
{
    return model(type).rows;
}

int GlintorStimuli::colCount(SensorType type, SensorSide)
{
    return model(type).cols;
}

int GlintorStimuli::stimuliRow(int stimulus, SensorType type, SensorSide)
{
    const LedSpec *spec = led(stimulus, type);
    return spec ? spec->row : -1;
}

int GlintorStimuli::stimuliCol(int stimulus, SensorType type, SensorSide)
{
    const LedSpec *spec = led(stimulus, type);
    return spec ? spec->col : -1;
}

GlintorStimuli::StimuliColor GlintorStimuli::stimuliColor(int stimulus, SensorType type,
                                                          SensorSide)
{
    const LedSpec *spec = led(stimulus, type);
    // No LED in the tables has ColorNone, so this result clearly marks a bad index.
    return spec ? spec->color : ColorNone;
}

GlintorStimuli::StimuliHorzAlign GlintorStimuli::stimuliHorzAlign(int stimulus, SensorType type,
                                                                  SensorSide)
{
    const LedSpec *spec = led(stimulus, type);
    // HorzCenter is also a regular value, so a bad index can't be recognised from this result;
    // compare with stimuliCount() instead.
    return spec ? spec->align : HorzCenter;
}

GlintorStimuli::StimuliVertAlign GlintorStimuli::stimuliVertAlign(int, SensorType, SensorSide)
{
    return VertCenter;
}

int GlintorStimuli::stimuliActiveValue(int stimulus, SensorType type, SensorSide)
{
    const LedSpec *spec = led(stimulus, type);
    // Bit 7 gives 128, for example. On Model10 indices 7 and 8 both give 128, so the value does
    // not identify a single LED.
    return spec ? 1 << spec->bit : 0;
}

bool GlintorStimuli::isStimuliActive(int stimulus, int status, SensorType type, SensorSide side)
{
    // With status 5 on Model1, bits 0 and 2 are set: indices 1 and 2 are active, while index 0,
    // with value 2, is not. A bad index has value 0 and is never active.
    return (status & stimuliActiveValue(stimulus, type, side)) != 0;
}

bool GlintorStimuli::isDoubleSided(SensorType type)
{
    return model(type).doubleSided;
}

GlintorStimuli::SensorSide GlintorStimuli::activeSide(int status, SensorType type)
{
    // Single-sided and unknown models end here, whatever the status says.
    if (!isDoubleSided(type))
        return SideNotUsed;
    return (status & 1) ? RightSide : LeftSide;
}

int GlintorStimuli::sensorTypeCount()
{
    return modelCount;
}

GlintorStimuli::SensorType GlintorStimuli::int2sensorType(int n)
{
    // The list position is one less than the enum value: 0 gives Model1, 12 gives Model13, and 13
    // or a negative number gives UnknownSensor. Testing n before adding 1 also keeps the sum from
    // overflowing.
    return n >= 0 && n < modelCount ? SensorType(n + 1) : UnknownSensor;
}

QString GlintorStimuli::sensorType2name(SensorType type)
{
    return QString::fromLatin1(model(type).name);
}

QString GlintorStimuli::sensorType2string(SensorType type)
{
    return QString::fromLatin1(model(type).token);
}

GlintorStimuli::SensorType GlintorStimuli::name2sensorType(const QString &name)
{
    // The comparison is exact, including case and blanks. Starting at Model1 skips the unknown
    // entry, whose name leads to the same result through the final return.
    for (int n = Model1; n <= modelCount; ++n) {
        if (name == QLatin1String(models[n].name))
            return SensorType(n);
    }
    return UnknownSensor;
}

GlintorStimuli::SensorType GlintorStimuli::string2sensorType(const QString &token)
{
    // Tokens are distinct, so this reverses sensorType2string() for every model. The suffix
    // counts: "GLINTOR5B" is found, "GLINTOR5" is not.
    for (int n = Model1; n <= modelCount; ++n) {
        if (token == QLatin1String(models[n].token))
            return SensorType(n);
    }
    return UnknownSensor;
}
