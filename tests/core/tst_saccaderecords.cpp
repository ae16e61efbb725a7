/*
 * Checks how saccade and blink detection settings are written to text and read back, and what
 * fresh result records hold. The settings travel as one line of fields joined by semicolons;
 * toString writes the newest layout, while fromString also accepts older ones for saccades. Each
 * table row pairs a text with the settings it must give, and a text that does not fit a known
 * layout must give back the caller's defaults untouched. Those defaults are negative throughout,
 * so a row that falls back to them cannot be mistaken for one that was parsed.
 */
#include "detectionparams.h"
#include "localeguard.h"
#include "saccaderecords.h"
#include "vexastring.h"

#include <QtTest>

namespace {

// Defaults that no parse produces by accident.
const SaccadeDetectionParams saccadeDefaults
    = saccadeParams(-11, -12, -13, -14, -1.25, -2.25, -3.25, -4.25, -5.25);
const BlinkDetectionParams blinkDefaults
    = blinkParams(-1.5, -2.5, -3.5, -21, -4.5, -5.5, -6.5, -22, -23);

// The QByteArray copies the characters, so the message outlives the temporary string that toString
// returns, and it converts to the const char * that QVERIFY2 takes.
QByteArray describe(const SaccadeDetectionParams &p)
{
    return SaccadeDetectionParams::toString(p).c_str();
}

QByteArray describe(const BlinkDetectionParams &p)
{
    return BlinkDetectionParams::toString(p).c_str();
}

} // namespace

class TestSaccadeRecords : public QObject
{
    Q_OBJECT
private slots:
    void initialValues();
    void textForms();
    void saccadeTextRoundTrip();
    void blinkTextRoundTrip();
    void saccadeFromText_data();
    void saccadeFromText();
    void blinkFromText_data();
    void blinkFromText();
};

void TestSaccadeRecords::initialValues()
{
    const VexaSaccade s;
    QVERIFY(s.accepted);
    for (const SaccadeEye &e : s.eyes) {
        QCOMPARE(e.start, 0);
        QCOMPARE(e.duration, 0);
        QCOMPARE(e.manual, 0);
        QCOMPARE(e.amplitude, 0.0);
        QCOMPARE(e.endV, 0.0);
    }
    const BlinkRecord b;
    QCOMPARE(b.start, 0u);
    QCOMPARE(b.length, 0u);
    QCOMPARE(b.amplitude1, 0.0);
    // The one figure that does not start at zero: a ratio of 1 stands for two equal amplitudes.
    QCOMPARE(b.relation, 1.0);
}

void TestSaccadeRecords::textForms()
{
    // Settings texts use "." whatever the user's locale.
    LocaleGuard polish("pl_PL.UTF-8");
    // Polish writes a decimal comma, so a formatter that followed the locale would give
    // 0,0125000000 here. Whole-number settings are written plainly, the others with ten decimals.
    const SaccadeDetectionParams s = saccadeParams(7, 30, 15, 300, 0.0125, 0.05, -0.001, 0.5, 40);
    QCOMPARE(QByteArray(SaccadeDetectionParams::toString(s).c_str()),
             QByteArray("Version;2;7;30;15;300;0.0125000000;0.0500000000;-0.0010000000;"
                        "0.5000000000;40.0000000000"));
    // The peaks distance comes before min_vel in the text, unlike the record.
    const BlinkDetectionParams b = blinkParams(0.25, 0.5, 0.125, 90, 1.5, 0.25, 4, 20, 400);
    QCOMPARE(QByteArray(BlinkDetectionParams::toString(b).c_str()),
             QByteArray("Version;1;0.2500000000;0.5000000000;90;0.1250000000;1.5000000000;"
                        "0.2500000000;4.0000000000;20;400"));
}

void TestSaccadeRecords::saccadeTextRoundTrip()
{
    LocaleGuard polish("pl_PL.UTF-8");
    // Values at the edges of the format: the largest 32-bit int, a zero and a negative count, and
    // 1e-10, which is the last digit that ten decimals can hold. Anything smaller would come back
    // as 0.
    const SaccadeDetectionParams p
        = saccadeParams(3, 0, -5, 2147483647, 0.1, 123456.789, 1e-10, -0.3, 1e9);
    const SaccadeDetectionParams back
        = SaccadeDetectionParams::fromString(SaccadeDetectionParams::toString(p), saccadeDefaults);
    QVERIFY2(back == p, describe(back));
}

void TestSaccadeRecords::blinkTextRoundTrip()
{
    LocaleGuard polish("pl_PL.UTF-8");
    const BlinkDetectionParams p = blinkParams(0.3, 0.7, 0.01, 123, 2.5, 0.1, 9.9, 7, 1000);
    const BlinkDetectionParams back
        = BlinkDetectionParams::fromString(BlinkDetectionParams::toString(p), blinkDefaults);
    QVERIFY2(back == p, describe(back));
    // max_peaks_distance and min_vel must not trade places.
    QCOMPARE(back.max_peaks_distance, 123);
    // These two stand in one order in the text and in the other in the record, so a reader that
    // followed the record's order would swap them.
    QCOMPARE(back.min_vel, 0.01);
}

void TestSaccadeRecords::saccadeFromText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<SaccadeDetectionParams>("expected");

    const SaccadeDetectionParams full = saccadeParams(7, 30, 15, 300, 0.5, 1.5, 2.5, 3.5, 4.5);
    // Layouts without the two amplitude limits get 0.0 and 500.0 for them, not the -4.25 and -5.25
    // of the caller's defaults.
    const SaccadeDetectionParams noAmplitudes
        = saccadeParams(7, 30, 15, 300, 0.5, 1.5, 2.5, 0.0, 500.0);

    QTest::newRow("version 2") << QByteArray("Version;2;7;30;15;300;0.5;1.5;2.5;3.5;4.5") << full;
    // A version above 2 is read by the layout of version 2, so settings written with a higher
    // number still load.
    QTest::newRow("later version reads version 2")
        << QByteArray("Version;5;7;30;15;300;0.5;1.5;2.5;3.5;4.5") << full;
    QTest::newRow("empty field after version")
        << QByteArray("Version;2;;7;30;15;300;0.5;1.5;2.5;3.5;4.5") << full;
    // The second value, 99, belongs to no setting: the reader must step over it, so that 30 lands
    // in the second field as it does in version 2.
    QTest::newRow("version 1 passes over one value")
        << QByteArray("Version;1;7;99;30;15;300;0.5;1.5;2.5;3.5;4.5") << full;
    QTest::newRow("version 0 has no amplitudes")
        << QByteArray("Version;0;7;99;30;15;300;0.5;1.5;2.5") << noAmplitudes;
    // Without the leading word the layout is told by the number of pieces alone: 8 or 9 are
    // accepted, 7 or 10 are not.
    QTest::newRow("old form of 8 pieces")
        << QByteArray("7;99;30;15;300;0.5;1.5;2.5") << noAmplitudes;
    QTest::newRow("old form of 9 pieces ignores the last")
        << QByteArray("7;99;30;15;300;0.5;1.5;2.5;77") << noAmplitudes;
    // The word is matched by case, so this counts as eight plain pieces. "version" reads as 0, the
    // 2 is stepped over as the unused second value, and the rest moves along: 7, 30, 15, then 300,
    // 0.5 and 1.5.
    QTest::newRow("lower-case word is the old form")
        << QByteArray("version;2;7;30;15;300;0.5;1.5")
        << saccadeParams(0, 7, 30, 15, 300, 0.5, 1.5, 0.0, 500.0);
    // A bad number costs only its own field; the count of pieces still fits, so the defaults are
    // not used.
    QTest::newRow("not a number reads as 0")
        << QByteArray("Version;2;x;30;15;300;0.5;abc;2.5;3.5;4.5")
        << saccadeParams(0, 30, 15, 300, 0.5, 0.0, 2.5, 3.5, 4.5);

    QTest::newRow("empty") << QByteArray("") << saccadeDefaults;
    QTest::newRow("separators only") << QByteArray(";;;") << saccadeDefaults;
    QTest::newRow("old form of 7 pieces")
        << QByteArray("7;99;30;15;300;0.5;1.5") << saccadeDefaults;
    QTest::newRow("old form of 10 pieces")
        << QByteArray("7;99;30;15;300;0.5;1.5;2.5;1;2") << saccadeDefaults;
    // Eleven pieces would suit version 2, but without the exact word they are counted as the old
    // form, which has no such length.
    QTest::newRow("lower-case word with 11 pieces")
        << QByteArray("version;2;7;30;15;300;0.5;1.5;2.5;3.5;4.5") << saccadeDefaults;
    QTest::newRow("word only") << QByteArray("Version") << saccadeDefaults;
    QTest::newRow("version without values") << QByteArray("Version;2") << saccadeDefaults;
    // Version 2 needs nine values and has eight here. A short text is refused as a whole; the
    // values that are there are not mixed with defaults.
    QTest::newRow("version 2 one value short")
        << QByteArray("Version;2;7;30;15;300;0.5;1.5;2.5;3.5") << saccadeDefaults;
    QTest::newRow("version 1 one value short")
        << QByteArray("Version;1;7;99;30;15;300;0.5;1.5;2.5;3.5") << saccadeDefaults;
    // Version 0 needs eight values, the unused second one included, and has seven here.
    QTest::newRow("version 0 one value short")
        << QByteArray("Version;0;7;99;30;15;300;0.5;1.5") << saccadeDefaults;
}

void TestSaccadeRecords::saccadeFromText()
{
    QFETCH(QByteArray, text);
    QFETCH(SaccadeDetectionParams, expected);
    const SaccadeDetectionParams got
        = SaccadeDetectionParams::fromString(VexaString(text.constData()), saccadeDefaults);
    QVERIFY2(got == expected, describe(got));
}

void TestSaccadeRecords::blinkFromText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<BlinkDetectionParams>("expected");

    QTest::newRow("version 1") << QByteArray("Version;1;0.5;0.75;40;0.125;2.5;0.25;4;10;300")
                               << blinkParams(0.5, 0.75, 0.125, 40, 2.5, 0.25, 4, 10, 300);
    // Leading, doubled and trailing separators leave empty pieces, which are dropped before the
    // pieces are counted or placed.
    QTest::newRow("empty fields do not count")
        << QByteArray(";Version;;1;0.5;0.75;40;0.125;2.5;0.25;4;10;300;")
        << blinkParams(0.5, 0.75, 0.125, 40, 2.5, 0.25, 4, 10, 300);

    QTest::newRow("empty") << QByteArray("") << blinkDefaults;
    QTest::newRow("separators only") << QByteArray(";;") << blinkDefaults;
    // Unlike the saccade settings, blink settings are read from version 1 alone; a higher or lower
    // number gives the defaults.
    QTest::newRow("version 2") << QByteArray("Version;2;0.5;0.75;40;0.125;2.5;0.25;4;10;300")
                               << blinkDefaults;
    QTest::newRow("version 0") << QByteArray("Version;0;0.5;0.75;40;0.125;2.5;0.25;4;10;300")
                               << blinkDefaults;
    // There is no old form without the word for blinks, so the right number of values does not
    // help.
    QTest::newRow("no version word")
        << QByteArray("1;0.5;0.75;40;0.125;2.5;0.25;4;10;300") << blinkDefaults;
    QTest::newRow("lower-case word")
        << QByteArray("version;1;0.5;0.75;40;0.125;2.5;0.25;4;10;300") << blinkDefaults;
    QTest::newRow("word only") << QByteArray("Version") << blinkDefaults;
    QTest::newRow("one value short")
        << QByteArray("Version;1;0.5;0.75;40;0.125;2.5;0.25;4;10") << blinkDefaults;
}

void TestSaccadeRecords::blinkFromText()
{
    QFETCH(QByteArray, text);
    QFETCH(BlinkDetectionParams, expected);
    const BlinkDetectionParams got
        = BlinkDetectionParams::fromString(VexaString(text.constData()), blinkDefaults);
    QVERIFY2(got == expected, describe(got));
}

QTEST_APPLESS_MAIN(TestSaccadeRecords)
#include "tst_saccaderecords.moc"
