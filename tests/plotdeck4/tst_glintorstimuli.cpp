/*
 * Pins down the static tables that describe the LED panel models 1 to 13: grid size, the cell,
 * colour, alignment and status bit of an LED, and the conversions between models, names, tokens
 * and numbers. One group of slots sweeps the models for rules the layouts obey, another spells out
 * single LEDs, and the rest cover conversions and numbers outside the tables. A status word lights
 * an LED when its bit is set in the low byte. The queries are called without an object, and no
 * slot uses what another leaves behind.
 */
#include "plotdeck4/glintorstimuli.h"

#include <QMetaEnum>
#include <QSet>
#include <QtTest>

using GS = GlintorStimuli;

namespace {

const GS::SensorSide sides[] = {GS::SideNotUsed, GS::LeftSide, GS::RightSide};

// The LED whose status bit has this value, -1 when the model has none.
int ledOfBit(GS::SensorType type, int value)
{
    // The lowest index wins where LEDs share a bit: 128 on model 10 gives 7, not 8.
    for (int i = 0; i < GS::stimuliCount(type); ++i) {
        if (GS::stimuliActiveValue(i, type) == value)
            return i;
    }
    return -1;
}

} // namespace

class TestGlintorStimuli : public QObject
{
    Q_OBJECT
private slots:
    void models_data();
    void models();
    void layoutsAreConsistent_data();
    void layoutsAreConsistent();
    void layoutsSpotChecks();
    void indexOutsideModelIsEmpty_data();
    void indexOutsideModelIsEmpty();
    void bitsAboveSevenAreIgnored();
    void activeSide_data();
    void activeSide();
    void modelNumbers_data();
    void modelNumbers();
    void namesAndTokens();
    void enumsAreRegistered();
};

void TestGlintorStimuli::models_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("doubleSided");

    // Columns are model, rows, columns, LED count and double-sided. LEDs need not fill the grid:
    // model 2 has 4 in 2 x 3 cells. Model 13 is a known model without LEDs, so it gives the same
    // zeros as the unknown numbers 0, 14, -1 and 1000.
    const int table[][5] = {{0, 0, 0, 0, 0},  {1, 1, 3, 3, 0},  {2, 2, 3, 4, 0},
                            {3, 1, 3, 3, 0},  {4, 2, 3, 4, 0},  {5, 2, 3, 4, 1},
                            {6, 2, 7, 6, 0},  {7, 1, 5, 5, 1},  {8, 1, 5, 5, 0},
                            {9, 4, 5, 8, 0},  {10, 3, 7, 9, 0}, {11, 2, 5, 6, 0},
                            {12, 4, 5, 8, 0}, {13, 0, 0, 0, 0}, {14, 0, 0, 0, 0},
                            {-1, 0, 0, 0, 0}, {1000, 0, 0, 0, 0}};
    for (const auto &m : table)
        QTest::addRow("model %d", m[0]) << m[0] << m[1] << m[2] << m[3] << bool(m[4]);
}

void TestGlintorStimuli::models()
{
    QFETCH(int, type);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, count);
    QFETCH(bool, doubleSided);

    const auto t = GS::SensorType(type);
    // The size is the same whichever side is asked for, even on single-sided models and with
    // SideNotUsed.
    for (GS::SensorSide side : sides) {
        QCOMPARE(GS::rowCount(t, side), rows);
        QCOMPARE(GS::colCount(t, side), cols);
        QCOMPARE(GS::stimuliCount(t, side), count);
    }
    QCOMPARE(GS::isDoubleSided(t), doubleSided);
    // 13 counts model 13 although it has no LEDs, but not UnknownSensor.
    QCOMPARE(GS::sensorTypeCount(), 13);
}

void TestGlintorStimuli::layoutsAreConsistent_data()
{
    QTest::addColumn<int>("type");
    // Model 13 is left out: with no LEDs it has no centre lamp, and the lookups at the end of the
    // test would fail.
    for (int t = 1; t <= 12; ++t)
        QTest::addRow("model %d", t) << t;
}

void TestGlintorStimuli::layoutsAreConsistent()
{
    QFETCH(int, type);
    const auto t = GS::SensorType(type);

    QSet<QPair<int, int>> cells;
    int bits = 0;
    for (int i = 0; i < GS::stimuliCount(t); ++i) {
        const int row = GS::stimuliRow(i, t);
        const int col = GS::stimuliCol(i, t);
        QVERIFY(row >= 0 && row < GS::rowCount(t));
        QVERIFY(col >= 0 && col < GS::colCount(t));
        QVERIFY2(!cells.contains({row, col}), "two LEDs in one cell");
        cells.insert({row, col});
        const int value = GS::stimuliActiveValue(i, t);
        // value & (value - 1) clears the lowest set bit, so for a positive value it is zero just
        // when a single bit is set: 64 & 63 is 0, while 96 & 95 leaves 64. The bound of 256 keeps
        // the bit in the low byte.
        QVERIFY(value > 0 && value < 256 && (value & (value - 1)) == 0);
        bits |= value;
        QCOMPARE(GS::stimuliVertAlign(i, t), GS::VertCenter);
        // Colour follows from the bit: 128 is green, the other seven are red.
        QCOMPARE(GS::stimuliColor(i, t), value == 128 ? GS::ColorGreen : GS::ColorRed);
        // Both sides of a panel have the same layout, and leaving the side out gives the same
        // answers as naming one.
        for (GS::SensorSide side : sides) {
            QCOMPARE(GS::stimuliRow(i, t, side), row);
            QCOMPARE(GS::stimuliCol(i, t, side), col);
            QCOMPARE(GS::stimuliColor(i, t, side), GS::stimuliColor(i, t));
            QCOMPARE(GS::stimuliHorzAlign(i, t, side), GS::stimuliHorzAlign(i, t));
            QCOMPARE(GS::stimuliActiveValue(i, t, side), value);
        }
    }
    // Every row and column of the grid is used.
    QSet<int> rows, cols;
    for (const auto &cell : qAsConst(cells)) {
        rows.insert(cell.first);
        cols.insert(cell.second);
    }
    QCOMPARE(rows.size(), GS::rowCount(t));
    // For columns this asks only for the outermost two, which ties colCount() to the LEDs really
    // present.
    QVERIFY(cols.contains(0) && cols.contains(GS::colCount(t) - 1));

    // Bit 1 is the central red LED, bits 0 and 2 sit left and right of it in its row.
    const int centre = ledOfBit(t, 2);
    const int left = ledOfBit(t, 1);
    const int right = ledOfBit(t, 4);
    // ledOfBit() may return -1, so this check must come before the indexes are used for rows and
    // columns.
    QVERIFY(centre >= 0 && left >= 0 && right >= 0);
    QCOMPARE(GS::stimuliColor(centre, t), GS::ColorRed);
    QCOMPARE(GS::stimuliRow(left, t), GS::stimuliRow(centre, t));
    QCOMPARE(GS::stimuliRow(right, t), GS::stimuliRow(centre, t));
    QVERIFY(GS::stimuliCol(left, t) < GS::stimuliCol(centre, t));
    QVERIFY(GS::stimuliCol(right, t) > GS::stimuliCol(centre, t));
    QCOMPARE(bits & 0x07, 0x07);
}

void TestGlintorStimuli::layoutsSpotChecks()
{
    // Layout A and C align their outer LEDs towards the outside.
    QCOMPARE(GS::stimuliHorzAlign(1, GS::Model1), GS::HorzLeft);
    QCOMPARE(GS::stimuliHorzAlign(2, GS::Model3), GS::HorzRight);
    QCOMPARE(GS::stimuliHorzAlign(0, GS::Model1), GS::HorzCenter);
    QCOMPARE(GS::stimuliHorzAlign(4, GS::Model6), GS::HorzRight);
    QCOMPARE(GS::stimuliHorzAlign(5, GS::Model6), GS::HorzLeft);
    QCOMPARE(GS::stimuliCol(5, GS::Model6), 4);
    QCOMPARE(GS::stimuliActiveValue(5, GS::Model6), 64);
    // The green LED on top of layout B; layout E/H put bits 3 and 5 above and below.
    QCOMPARE(GS::stimuliRow(0, GS::Model5), 0);
    QCOMPARE(GS::stimuliColor(0, GS::Model5), GS::ColorGreen);
    QCOMPARE(GS::stimuliRow(6, GS::Model9), 0);
    QCOMPARE(GS::stimuliActiveValue(6, GS::Model9), 8);
    QCOMPARE(GS::stimuliRow(7, GS::Model12), 3);
    QCOMPARE(GS::stimuliActiveValue(7, GS::Model12), 32);
    QCOMPARE(GS::stimuliCol(5, GS::Model10), 0);
    QCOMPARE(GS::stimuliActiveValue(5, GS::Model10), 8);
    // Model 10: both green LEDs share bit 7.
    QCOMPARE(GS::stimuliActiveValue(7, GS::Model10), 128);
    QCOMPARE(GS::stimuliActiveValue(8, GS::Model10), 128);
    QVERIFY(GS::isStimuliActive(7, 128, GS::Model10));
    QVERIFY(GS::isStimuliActive(8, 128, GS::Model10));
    QCOMPARE(GS::stimuliRow(8, GS::Model10), 2);
}

void TestGlintorStimuli::indexOutsideModelIsEmpty_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");

    QTest::newRow("model 1, index 3") << 1 << 3;
    QTest::newRow("model 1, index -1") << 1 << -1;
    QTest::newRow("model 10, index 9") << 10 << 9;
    // The largest 32-bit int: a bounds check that added to the index would overflow.
    QTest::newRow("model 10, huge index") << 10 << 2147483647;
    QTest::newRow("model 13, index 0") << 13 << 0;
    QTest::newRow("unknown model") << 0 << 0;
    QTest::newRow("model 14") << 14 << 0;
    QTest::newRow("negative model") << -7 << 1;
}

void TestGlintorStimuli::indexOutsideModelIsEmpty()
{
    QFETCH(int, type);
    QFETCH(int, index);
    const auto t = GS::SensorType(type);
    for (GS::SensorSide side : sides) {
        // Outside the tables row and column are -1, colour is none, alignment centred and the bit
        // value 0, so a caller can tell by the row that there is no LED.
        QCOMPARE(GS::stimuliRow(index, t, side), -1);
        QCOMPARE(GS::stimuliCol(index, t, side), -1);
        QCOMPARE(GS::stimuliColor(index, t, side), GS::ColorNone);
        QCOMPARE(GS::stimuliHorzAlign(index, t, side), GS::HorzCenter);
        QCOMPARE(GS::stimuliVertAlign(index, t, side), GS::VertCenter);
        QCOMPARE(GS::stimuliActiveValue(index, t, side), 0);
        // A status of -1 has all bits set, so the answer can be false only because there is no LED
        // to match.
        QVERIFY(!GS::isStimuliActive(index, -1, t, side));
    }
}

void TestGlintorStimuli::bitsAboveSevenAreIgnored()
{
    // 0x102 & 0xFF is 2, the bit of LED 0. 0x100 leaves 0 in the low byte, and ~0xFF has all bits
    // set but the low eight.
    QVERIFY(GS::isStimuliActive(0, 0x102, GS::Model1));
    QVERIFY(!GS::isStimuliActive(0, 0x100, GS::Model1));
    QVERIFY(!GS::isStimuliActive(0, ~0xFF, GS::Model1));
    for (int t = 1; t <= 13; ++t) {
        for (int i = 0; i < GS::stimuliCount(GS::SensorType(t)); ++i)
            QVERIFY(!GS::isStimuliActive(i, ~0xFF, GS::SensorType(t)));
    }
}

void TestGlintorStimuli::activeSide_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("type");
    QTest::addColumn<GS::SensorSide>("side");

    // Bit 0 picks the side of a double-sided model: odd is right, even is left. 3 is right, 2 and
    // 0 are left, and 0x101 is right since its lowest bit is set. Single-sided and unknown models
    // give SideNotUsed even for the odd status 1.
    QTest::newRow("3 on model 5") << 3 << 5 << GS::RightSide;
    QTest::newRow("2 on model 7") << 2 << 7 << GS::LeftSide;
    QTest::newRow("0 on model 5") << 0 << 5 << GS::LeftSide;
    QTest::newRow("0x101 on model 7") << 0x101 << 7 << GS::RightSide;
    QTest::newRow("1 on model 2") << 1 << 2 << GS::SideNotUsed;
    QTest::newRow("1 on unknown") << 1 << 0 << GS::SideNotUsed;
    QTest::newRow("1 on model 99") << 1 << 99 << GS::SideNotUsed;
}

void TestGlintorStimuli::activeSide()
{
    QFETCH(int, status);
    QFETCH(int, type);
    QFETCH(GS::SensorSide, side);
    QCOMPARE(GS::activeSide(status, GS::SensorType(type)), side);
}

void TestGlintorStimuli::modelNumbers_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<GS::SensorType>("type");

    // Counting starts at 0 here, so n gives model n + 1: 5 is Model6 and 12 is Model13, the last.
    QTest::newRow("0") << 0 << GS::Model1;
    QTest::newRow("5") << 5 << GS::Model6;
    QTest::newRow("12") << 12 << GS::Model13;
    QTest::newRow("13") << 13 << GS::UnknownSensor;
    QTest::newRow("-1") << -1 << GS::UnknownSensor;
}

void TestGlintorStimuli::modelNumbers()
{
    QFETCH(int, n);
    QFETCH(GS::SensorType, type);
    QCOMPARE(GS::int2sensorType(n), type);
}

void TestGlintorStimuli::namesAndTokens()
{
    QSet<QString> names, tokens;
    for (int t = 1; t <= 13; ++t) {
        const auto type = GS::SensorType(t);
        const QString name = GS::sensorType2name(type);
        const QString token = GS::sensorType2string(type);
        QVERIFY(!name.isEmpty() && name != "UNKNOWN");
        QVERIFY(!token.isEmpty() && token != "UNKNOWN");
        // Tokens must be one word without white space; display names are free of that rule.
        QVERIFY2(!token.contains(QRegularExpression("\\s")), qPrintable(token));
        names.insert(name);
        tokens.insert(token);
        QCOMPARE(GS::name2sensorType(name), type);
        QCOMPARE(GS::string2sensorType(token), type);
        // Case-sensitive, and names are not tokens.
        if (name.toLower() != name)
            QCOMPARE(GS::name2sensorType(name.toLower()), GS::UnknownSensor);
        // Each token needs at least one capital letter, or its lower-case form would still be
        // found. For names the check above is skipped when there is none.
        QCOMPARE(GS::string2sensorType(token.toLower()), GS::UnknownSensor);
    }
    QCOMPARE(names.size(), 13);
    QCOMPARE(tokens.size(), 13);
    for (int t : {0, 14, -1}) {
        QCOMPARE(GS::sensorType2name(GS::SensorType(t)), QString("UNKNOWN"));
        QCOMPARE(GS::sensorType2string(GS::SensorType(t)), QString("UNKNOWN"));
    }
    // Reading back the text for an unknown model gives UnknownSensor again.
    QCOMPARE(GS::name2sensorType("UNKNOWN"), GS::UnknownSensor);
    QCOMPARE(GS::string2sensorType("UNKNOWN"), GS::UnknownSensor);
    QCOMPARE(GS::name2sensorType(QString()), GS::UnknownSensor);
}

void TestGlintorStimuli::enumsAreRegistered()
{
    QCOMPARE(QMetaEnum::fromType<GS::SensorType>().valueToKey(GS::Model13), "Model13");
    // The 14 keys are the 13 models and UnknownSensor, so a new model must raise this number.
    QCOMPARE(QMetaEnum::fromType<GS::SensorType>().keyCount(), 14);
    QCOMPARE(QMetaEnum::fromType<GS::SensorSide>().valueToKey(GS::RightSide), "RightSide");
    GS object;
    QVERIFY(!object.parent());
}

QTEST_MAIN(TestGlintorStimuli)
#include "tst_glintorstimuli.moc"
