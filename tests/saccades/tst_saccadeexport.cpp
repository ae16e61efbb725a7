/*
 * Checks the text that the saccade and blink export produces, character for character, without
 * opening a window. Small builder functions make eye blocks, blinks and a header with known
 * channels; the tests pass these to SaccadeExport and compare the result with text written out by
 * hand. Each data function fills the rows for the test function of the same name. Where separator
 * and locale vary, the expected text holds placeholders that expand() fills in just before
 * comparing. The default locale is shared between rows and is put back by cleanup(). Two tests
 * write real files, in temporary folders.
 */
#include "filebytes.h"
#include "localeguard.h"
#include "saccadeexport.h"
#include "vexasaccheader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The text and label exports of the Saccades browser, without a window: the
// exact tables under a point and a comma locale, the sample lines, the
// labels and their file, the proposed and chosen file names.
class TestSaccadeExport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and runs it after each test function, once per data row,
    // also when a check in that row has failed.
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data, which runs first and fills
    // the table. Renaming one without the other leaves the QFETCH calls with no data.
    void tables_data();
    void tables();
    void timeUnits_data();
    void timeUnits();
    void sampleLines_data();
    void sampleLines();
    void labels_data();
    void labels();
    void labelFileReadBack();
    void recordsPastTheLastLabelTime_data();
    void recordsPastTheLastLabelTime();
    void fileNames_data();
    void fileNames();
    void textFileReplacesOnlyWhenCommitted();
};

namespace {

// Builds one eye's block from sample numbers. The end sample belongs to the saccade, so the
// duration is end - start + 1: 300 to 330 gives 31 samples, which at 3 ms each is the 93 ms
// expected in tables_data().
SaccadeEye eye(int start, int end, int fixation, double amp, double peak, double accel,
               double ampH, double ampV)
{
    SaccadeEye e;
    e.start = start;
    e.end = end;
    e.duration = end - start + 1;
    e.fixation = fixation;
    e.amplitude = amp;
    e.peakVelocity = peak;
    e.peakAcceleration = accel;
    e.amplitudeH = ampH;
    e.amplitudeV = ampV;
    return e;
}

// Block 0 differs from both eyes, so a reader of the wrong block shows.
QList<VexaSaccade> twoSaccades()
{
    // The decimals exercise rounding to one place: 1234.56 becomes 1234.6, -3.24 becomes -3.2, and
    // both 10.04 and 9.96 become 10.0.
    VexaSaccade a;
    a.eyes[VexaSaccade::Main] = eye(300, 330, 150, 1234.56, 456.78, 12345.67, -3.24, 2.06);
    a.eyes[VexaSaccade::Left] = eye(301, 329, 140, 10.04, 200.0, 3000.0, 9.96, 1.0);
    a.eyes[VexaSaccade::Right] = eye(302, 331, 160, 11.0, 210.0, 3100.0, 10.5, 1.5);
    VexaSaccade b;
    // All blocks of the second saccade are equal, so its left and right columns match in the
    // binocular table. Its amplitude of 0.04 is expected as 0.0.
    for (SaccadeEye &e : b.eyes)
        e = eye(3000, 3010, 2000, 0.04, 50.0, 0.0, 0.0, 0.5);
    return {a, b};
}

// The length counts both ends, as in eye(). The end must not lie before the start, since the
// subtraction is unsigned and would wrap around.
BlinkRecord blink(uint start, uint end, uint peaks, double amp1, double amp2, double relation)
{
    BlinkRecord b;
    b.start = start;
    b.end = end;
    b.length = end - start + 1;
    b.peaksDistance = peaks;
    b.amplitude1 = amp1;
    b.amplitude2 = amp2;
    b.relation = relation;
    return b;
}

// Factors 100.5 (channels 0, 1, 5), 101.25 (2, 6), 99.125 (3) and 1234.5 (4).
VexaSaccHeader header(quint32 mode, quint32 samples, quint32 periodMs)
{
    // The rate is samplingSamples per samplingPeriodMs: 1000 and 3000 mean 3 ms per sample, or
    // 333.333 Hz.
    VexaSaccHeader h;
    h.mode = mode;
    h.samplingSamples = samples;
    h.samplingPeriodMs = periodMs;
    // Four calls serve seven channels: the expected tables and labels rely on channels 1 and 5
    // giving what is set for 0, and 6 what is set for 2.
    h.setChannel(0, 10, 100.5, 0.0);
    h.setChannel(2, 11, 101.25, 0.0);
    h.setChannel(3, 12, 99.125, 0.0);
    h.setChannel(4, 13, 1234.5, 0.0);
    return h;
}

// '|' stands for the separator and '#' for the locale's decimal point.
QString expand(QString text, const QString &separator, const QLocale &locale)
{
    // The decimal sign goes in first, so a '#' inside a separator would be left alone. With the
    // Polish locale and " ;; ", the text 0#900|93 becomes 0,900 ;; 93.
    return text.replace('#', locale.decimalPoint()).replace('|', separator);
}

// A name other than "pl" gives US English, so a mistyped name in a row would run with a decimal
// point and no complaint.
QLocale localeNamed(const QString &name)
{
    return name == "pl" ? QLocale(QLocale::Polish, QLocale::Poland)
                        : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

void TestSaccadeExport::cleanup()
{
    // The last row of tables() leaves Polish as the default, while timeUnits() expects decimal
    // points. Without this reset its result would depend on what ran before it.
    QLocale::setDefault(QLocale::c());
}

void TestSaccadeExport::tables_data()
{
    // The values streamed into a row must have exactly the column's type, which is why the modes
    // are written 1u, 2u and 3u.
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("calibrationLines");
    QTest::addColumn<QString>("saccades"); // column names and rows
    QTest::addColumn<QString>("fixations");

    // Times are sample numbers times 3 ms: 300 gives 0.900 s, 330 gives 0.990 s and a fixation of
    // 150 samples gives 450 ms. They come from the Main block; the left eye's start of 301 would
    // show as 0.903.
    const QString oneSignal = "num|start [s]|end [s]|dur [ms]|fix [ms]|amp [deg]|peak_vel [deg/s]|"
                              "accel [deg/s2]\n"
                              "1|0#900|0#990|93|450|1234#6|456#8|12345#7\n"
                              "2|9#000|9#030|33|6000|0#0|50#0|0#0\n";
    // The one-signal table with two columns added at the end, again from the Main block.
    const QString monocular = "num|start [s]|end [s]|dur [ms]|fix [ms]|amp [deg]|peak_vel [deg/s]|"
                              "accel [deg/s2]|amp_horz [deg]|amp_vert [deg]\n"
                              "1|0#900|0#990|93|450|1234#6|456#8|12345#7|-3#2|2#1\n"
                              "2|9#000|9#030|33|6000|0#0|50#0|0#0|0#0|0#5\n";
    // Binocular rows take the two eyes in left and right pairs and nothing from the Main block:
    // starts 301 and 302 give 0.903 and 0.906 s, and durations of 29 and 30 samples give 87 and 90
    // ms.
    const QString binocular
        = "num|Lstart [s]|Rstart [s]|Lend [s]|Rend [s]|Ldur [ms]|Rdur [ms]|Lfix [ms]|Rfix [ms]|"
          "Lamp [deg]|Ramp [deg]|Lpeak_vel [deg/s]|Rpeak_vel [deg/s]|Laccel [deg/s2]|"
          "Raccel [deg/s2]|Lamp_horz [deg]|Ramp_horz [deg]|Lamp_vert [deg]|Ramp_vert [deg]\n"
          "1|0#903|0#906|0#987|0#993|87|90|420|480|10#0|11#0|200#0|210#0|3000#0|3100#0|10#0|"
          "10#5|1#0|1#5\n"
          "2|9#000|9#000|9#030|9#030|33|33|6000|6000|0#0|0#0|50#0|50#0|0#0|0#0|0#0|0#0|0#5|0#5\n";
    // Indexed by mode - 1. The factors have six decimals and use the locale's decimal sign. In the
    // binocular entry the left eye comes first, with channels 3 and 4, then the right eye with the
    // values of channels 0 and 2.
    const QString modeLines[] = {
        "Eye position calibration factor|100#500000\n",
        "Horizontal eye position calibration factor|100#500000\n"
        "Vertical eye position calibration factor|101#250000\n",
        "Horizontal left eye position calibration factor|99#125000\n"
        "Vertical left eye position calibration factor|1234#500000\n"
        "Horizontal right eye position calibration factor|100#500000\n"
        "Vertical right eye position calibration factor|101#250000\n"};

    // Two locales by two separators give four rows for each of the three modes. The second
    // separator is longer than one character, so code that assumes a single character fails.
    for (const char *locale : {"en", "pl"}) {
        for (const char *separator : {"\t", " ;; "}) {
            const QString tag = QString("%1 sep '%2'").arg(locale, separator);
            QTest::newRow(qPrintable("one signal, " + tag))
                << 1u << locale << separator << modeLines[0] << oneSignal << "450\n6000\n";
            QTest::newRow(qPrintable("monocular, " + tag))
                << 2u << locale << separator << modeLines[1] << monocular << "450\n6000\n";
            // The fixation text has one value per saccade even with two eyes: 480 ms is the right
            // eye's 160 samples, where the left eye would give 420 and the Main block 450.
            QTest::newRow(qPrintable("binocular, " + tag))
                << 3u << locale << separator << modeLines[2] << binocular << "480\n6000\n";
        }
    }
    // With mode 7 the header goes straight from the detection type to the calibration unit, and
    // the rows still come from the Main block.
    QTest::newRow("unknown mode: no calibration, one-signal columns")
        << 7u << "pl" << "\t" << QString() << oneSignal << "450\n6000\n";
}

// The saccades, blinks and fixations files of two saccades and a blink at
// 1000 samples per 3 s (the frequency written 333.333 with a point in every
// locale), numbers without digit grouping.
void TestSaccadeExport::tables()
{
    QFETCH(quint32, mode);
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(QString, calibrationLines);
    QFETCH(QString, saccades);
    QFETCH(QString, fixations);

    const QLocale numbers = localeNamed(locale);
    // Has to come before anything is formatted: no locale is passed to the context or to the row
    // functions, so the default is what the expected decimal sign depends on.
    QLocale::setDefault(numbers);
    // The C library's locale must not change a thing either.
    LocaleGuard guard(locale == "pl" ? "pl_PL.UTF-8" : "en_US.UTF-8");

    // The last argument is the time unit; 1 gives positions in seconds and durations in whole
    // milliseconds.
    const SaccadeExport::TableContext c = SaccadeExport::TableContext::from(
        header(mode, 1000, 3000), "/d/rec.sacc", "/d/rec.vexa", separator, 1);
    const QString modeName = mode == 1 ? "One signal"
                             : mode == 2 ? "Monocular"
                             : mode == 3 ? "Binocular"
                                         : "unknown!";
    // The point in 333.333 is typed as itself and not as '#', so expand() leaves it alone and a
    // comma there under the Polish locale fails the comparison.
    const QString head = "Saccades file|/d/rec.sacc\nEye signal file|/d/rec.vexa\n"
                         "Sampling frequency|333.333\nDetection type|"
                         + modeName + "\n" + calibrationLines + "Calibration unit|deg\n";

    // Header lines, column line and rows come without a line end of their own. join() puts one
    // between the header lines only, so the one after the last is added here.
    QString saccadeText = SaccadeExport::headerBlock(c).join('\n') + '\n'
                          + SaccadeExport::saccadeColumns(c) + '\n';
    const QList<VexaSaccade> list = twoSaccades();
    // k counts from 0, while the number in the first column counts from 1.
    for (int k = 0; k < list.size(); ++k)
        saccadeText += SaccadeExport::saccadeRow(c, k, list.at(k)) + '\n';
    QCOMPARE(saccadeText, expand(head + saccades, separator, numbers));

    // Samples 600 to 660 are 61 samples, or 183 ms, and a peaksDistance of 20 gives 60 ms. The
    // relation has two decimals where the amplitudes have one, so 0.00246 shows as 0.00 and 2.5 as
    // 2.50.
    const QList<BlinkRecord> blinks {blink(600, 660, 20, 1234.56, 3.04, 0.00246),
                                     blink(900, 905, 2, 0.5, 1.24, 2.5)};
    QString blinkText = SaccadeExport::headerBlock(c).join('\n') + '\n'
                        + SaccadeExport::blinkColumns(c) + '\n';
    for (int k = 0; k < blinks.size(); ++k)
        blinkText += SaccadeExport::blinkRow(c, k, blinks.at(k)) + '\n';
    QCOMPARE(blinkText,
             expand(head
                        + "num|start [s]|end [s]|dur [ms]|peaks_dist [ms]|amp1 [deg]|amp2 [deg]|"
                          "amp_rel\n"
                          "1|1#800|1#980|183|60|1234#6|3#0|0#00\n"
                          "2|2#700|2#715|18|6|0#5|1#2|2#50\n",
                    separator, numbers));

    QString fixationText;
    for (const VexaSaccade &s : list)
        fixationText += SaccadeExport::fixationLine(c, s) + '\n';
    // Compared without expand(), since these lines hold whole numbers with neither separator nor
    // decimal sign.
    QCOMPARE(fixationText, fixations);
}

void TestSaccadeExport::timeUnits_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("saccadeLines");
    QTest::addColumn<QString>("blinkLines");
    QTest::addColumn<QString>("fixation");

    // At 500 Hz sample 30750 is 61.5 s, just past a minute, so the larger units show the carry:
    // 1:01.500 with the minute unpadded, and 00:01:01.500 with every part padded. The 16 samples
    // of the duration stay 16 here and become 32 ms in the other rows.
    QTest::newRow("samples")
        << 0
        << "num|start [smp]|end [smp]|dur [smp]|fix [smp]|amp [deg]|peak_vel [deg/s]|accel "
           "[deg/s2]\n1|30750|30765|16|250|1.0|2.0|3.0"
        << "num|start [smp]|end [smp]|dur [smp]|peaks_dist [smp]|amp1 [deg]|amp2 [deg]|amp_rel\n"
           "1|30750|30765|16|12|1.0|0.5|0.50"
        << "250";
    QTest::newRow("seconds")
        << 1
        << "num|start [s]|end [s]|dur [ms]|fix [ms]|amp [deg]|peak_vel [deg/s]|accel [deg/s2]\n"
           "1|61.500|61.530|32|500|1.0|2.0|3.0"
        << "num|start [s]|end [s]|dur [ms]|peaks_dist [ms]|amp1 [deg]|amp2 [deg]|amp_rel\n"
           "1|61.500|61.530|32|24|1.0|0.5|0.50"
        << "500";
    QTest::newRow("minutes")
        << 2
        << "num|start [m]|end [m]|dur [ms]|fix [ms]|amp [deg]|peak_vel [deg/s]|accel [deg/s2]\n"
           "1|1:01.500|1:01.530|32|500|1.0|2.0|3.0"
        << "num|start [m]|end [m]|dur [ms]|peaks_dist [ms]|amp1 [deg]|amp2 [deg]|amp_rel\n"
           "1|1:01.500|1:01.530|32|24|1.0|0.5|0.50"
        << "500";
    QTest::newRow("hours")
        << 3
        << "num|start [h]|end [h]|dur [ms]|fix [ms]|amp [deg]|peak_vel [deg/s]|accel [deg/s2]\n"
           "1|00:01:01.500|00:01:01.530|32|500|1.0|2.0|3.0"
        << "num|start [h]|end [h]|dur [ms]|peaks_dist [ms]|amp1 [deg]|amp2 [deg]|amp_rel\n"
           "1|00:01:01.500|00:01:01.530|32|24|1.0|0.5|0.50"
        << "500";
}

// At 500 Hz: positions in the chosen unit, durations as sample counts for
// unit 0 and whole milliseconds (twice the count) otherwise.
void TestSaccadeExport::timeUnits()
{
    QFETCH(int, units);
    QFETCH(QString, saccadeLines);
    QFETCH(QString, blinkLines);
    QFETCH(QString, fixation);

    // The saccade file's path can be empty because the header block is not compared. With "|" as
    // the real separator and the C locale as default, the expected lines are used as typed.
    const SaccadeExport::TableContext c = SaccadeExport::TableContext::from(
        header(1, 500, 1000), QString(), "/d/r.vexa", "|", units);
    VexaSaccade s;
    s.eyes[VexaSaccade::Main] = eye(30750, 30765, 250, 1.0, 2.0, 3.0, 0.0, 0.0);
    const BlinkRecord b = blink(30750, 30765, 12, 1.0, 0.5, 0.5);
    QCOMPARE(SaccadeExport::saccadeColumns(c) + '\n' + SaccadeExport::saccadeRow(c, 0, s),
             saccadeLines);
    QCOMPARE(SaccadeExport::blinkColumns(c) + '\n' + SaccadeExport::blinkRow(c, 0, b), blinkLines);
    QCOMPARE(SaccadeExport::fixationLine(c, s), fixation);
}

void TestSaccadeExport::sampleLines_data()
{
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("offset");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QStringList>("lines");

    // Horizontal track: 9, 3, 2, 1, 1234.5; vertical: 0, 1, 2, 3, -0.04.
    QTest::newRow("one signal, falling, reversed then shifted")
        << 1u << true << true << "en" << "\t" << 1 << 3 << QStringList {"1|EyePos|0#0|1#0|2#0"};
    // Each track is judged alone: the horizontal 3, 2, 1 falls and is reversed, while the vertical
    // 1, 2, 3 already rises and stays.
    QTest::newRow("monocular: each line decides its own order")
        << 2u << true << false << "pl" << "\t" << 1 << 3
        << QStringList {"1|HorzPos|1#0|2#0|3#0", "1|VertPos|1#0|2#0|3#0"};
    QTest::newRow("binocular, no options, multi-character separator")
        << 3u << false << false << "pl" << ", " << 1 << 3
        << QStringList {"1|HorzPos|3#0|2#0|1#0", "1|VertPos|1#0|2#0|3#0"};
    QTest::newRow("no digit grouping, comma locale")
        << 1u << false << false << "pl" << ";" << 3 << 2 << QStringList {"1|EyePos|1#0|1234#5"};
    QTest::newRow("no digit grouping, point locale")
        << 1u << false << false << "en" << "," << 3 << 2 << QStringList {"1|EyePos|1#0|1234#5"};
    // The vertical -0.04 rounds to zero at one decimal; plain formatting would keep the minus and
    // give -0.0.
    QTest::newRow("a value that rounds to zero has no sign")
        << 2u << false << false << "pl"
        << "\t" << 3 << 2 << QStringList {"1|HorzPos|1#0|1234#5", "1|VertPos|3#0|0#0"};
    QTest::newRow("duration 0: number and label only")
        << 2u << true << true << "en" << "\t" << 2 << 0 << QStringList {"1|HorzPos", "1|VertPos"};
    // Samples 3 to 7 are asked for and the tracks end at index 4, so two values remain.
    QTest::newRow("range cut at the end of the tracks")
        << 1u << false << false << "en" << "\t" << 3 << 5 << QStringList {"1|EyePos|1#0|1234#5"};
    // Samples -2 to 1 are asked for, which leaves 0 and 1. The shift subtracts the first value
    // that remains, here 9, so 9 and 3 become 0 and -6.
    QTest::newRow("range cut at the start of the tracks")
        << 2u << false << true << "en" << "\t" << -2 << 4
        << QStringList {"1|HorzPos|0#0|-6#0", "1|VertPos|0#0|1#0"};
    // Index 5 is one past the last sample, so nothing remains and no line is made. This differs
    // from duration 0 inside the tracks, which still gives the number and the name.
    QTest::newRow("range beyond the tracks: skipped")
        << 1u << false << false << "en" << "\t" << 5 << 3 << QStringList();
    QTest::newRow("negative duration: skipped")
        << 1u << false << false << "en" << "\t" << 1 << -3 << QStringList();
}

void TestSaccadeExport::sampleLines()
{
    QFETCH(quint32, mode);
    QFETCH(bool, invert);
    QFETCH(bool, offset);
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(int, start);
    QFETCH(int, duration);
    QFETCH(QStringList, lines);

    SaccadeExport::SampleOptions o;
    o.separator = separator;
    // Reversing comes before shifting: 3, 2, 1 turns into 1, 2, 3 and then, less its first value,
    // into 0, 1, 2. The other order would give -2, -1, 0.
    o.invert = invert;
    o.offset = offset;
    o.locale = localeNamed(locale);
    VexaSaccade s;
    // The expected ranges follow from start and duration; the end sample is not set here.
    s.eyes[VexaSaccade::Main].start = start;
    s.eyes[VexaSaccade::Main].duration = duration;
    // Other blocks would give other ranges.
    s.eyes[VexaSaccade::Left].start = 0;
    // Five samples from 0 are the whole track, so reading this block in the binocular row would
    // give five values instead of three.
    s.eyes[VexaSaccade::Left].duration = 5;
    const QVector<double> horizontal {9.0, 3.0, 2.0, 1.0, 1234.5};
    const QVector<double> vertical {0.0, 1.0, 2.0, 3.0, -0.04};
    QStringList expected;
    for (const QString &line : lines)
        expected << expand(line, separator, o.locale);
    QCOMPARE(SaccadeExport::sampleLines(o, mode, 0, s, horizontal, vertical), expected);
}

void TestSaccadeExport::labels_data()
{
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<bool>("onSignal");
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("periodMs");
    // The order counts: all saccades come first, then the blinks, and within a record the left
    // eye's two signals before the right eye's. A blink has a single pair of times, so it repeats
    // them on every signal.
    QTest::addColumn<QStringList>("labels"); // type signal start-end name

    // Saccade 1: block 0 1500..1530, left 1490..1520, right 1505..1535;
    // saccade 2: 2400..2410 in every block; blink 2000..2100. Channels 0, 1
    // and 5 read signal 10, 2 and 6 signal 11, 3 signal 12, 4 signal 13.
    QTest::newRow("binocular on the signals, 1000 Hz")
        << 3u << true << 1000u << 1000u
        << QStringList {"4 12 1490-1520 Saccade 1", "4 13 1490-1520 Saccade 1",
                        "4 10 1505-1535 Saccade 1", "4 11 1505-1535 Saccade 1",
                        "4 12 2400-2410 Saccade 2", "4 13 2400-2410 Saccade 2",
                        "4 10 2400-2410 Saccade 2", "4 11 2400-2410 Saccade 2",
                        "4 12 2000-2100 Blink 1",   "4 13 2000-2100 Blink 1",
                        "4 10 2000-2100 Blink 1",   "4 11 2000-2100 Blink 1"};
    // Each sample lasts 2 ms, so 1500 to 1530 becomes 3000 to 3060. The times are those of the
    // Main block, on both signals.
    QTest::newRow("monocular on the signals, 500 Hz")
        << 2u << true << 500u << 1000u
        << QStringList {"4 10 3000-3060 Saccade 1", "4 11 3000-3060 Saccade 1",
                        "4 10 4800-4820 Saccade 2", "4 11 4800-4820 Saccade 2",
                        "4 10 4000-4200 Blink 1",   "4 11 4000-4200 Blink 1"};
    // Three samples per 10 ms: sample 2410 lies at 8033.3 ms and gives 8033, and sample 2000 at
    // 6666.7 ms gives 6667, so times are rounded and not cut off.
    QTest::newRow("one signal on the signal, 300 Hz")
        << 1u << true << 3u << 10u
        << QStringList {"4 10 5000-5100 Saccade 1", "4 10 8000-8033 Saccade 2",
                        "4 10 6667-7000 Blink 1"};
    QTest::newRow("unknown mode on the signal: channel 0")
        << 9u << true << 1000u << 1000u
        << QStringList {"4 10 1500-1530 Saccade 1", "4 10 2400-2410 Saccade 2",
                        "4 10 2000-2100 Blink 1"};
    // A time period belongs to no signal, so each record gives one label with signal 0. Its times
    // are the Main block's even though the mode is binocular.
    QTest::newRow("binocular as time periods")
        << 3u << false << 1000u << 1000u
        << QStringList {"5 0 1500-1530 Saccade 1", "5 0 2400-2410 Saccade 2",
                        "5 0 2000-2100 Blink 1"};
}

void TestSaccadeExport::labels()
{
    QFETCH(quint32, mode);
    QFETCH(bool, onSignal);
    QFETCH(quint32, samples);
    QFETCH(quint32, periodMs);
    QFETCH(QStringList, labels);

    QList<VexaSaccade> saccades {VexaSaccade(), VexaSaccade()};
    saccades[0].eyes[VexaSaccade::Main] = eye(1500, 1530, 0, 0, 0, 0, 0, 0);
    saccades[0].eyes[VexaSaccade::Left] = eye(1490, 1520, 0, 0, 0, 0, 0, 0);
    saccades[0].eyes[VexaSaccade::Right] = eye(1505, 1535, 0, 0, 0, 0, 0, 0);
    for (SaccadeEye &e : saccades[1].eyes)
        e = eye(2400, 2410, 0, 0, 0, 0, 0, 0);
    const QList<BlinkRecord> blinks {blink(2000, 2100, 0, 0, 0, 1)};
    SaccadeExport::LabelOptions o;
    o.onSignal = onSignal;
    o.saccadeColor = QColor(1, 2, 3);
    o.blinkColor = QColor(4, 5, 6);
    const QList<VexaLabel> made
        = SaccadeExport::labels(o, header(mode, samples, periodMs), saccades, blinks);
    // Flattened to text so that a single comparison covers type, signal, times, name and order,
    // and a failure prints readable values.
    QStringList got;
    for (const VexaLabel &l : made) {
        got << QString("%1 %2 %3-%4 %5")
                   .arg(int(l.type()))
                   .arg(l.signal())
                   .arg(l.startTime())
                   .arg(l.endTime())
                   .arg(l.name());
        QVERIFY(l.description().isEmpty());
        QCOMPARE(l.color(), l.name().startsWith("Blink") ? o.blinkColor : o.saccadeColor);
    }
    QCOMPARE(got, labels);
}

// The label file as the Signals browser reads it: types, channels and
// times rounded to whole milliseconds at 300 Hz (samples 1 and 2 give 3 and 7).
void TestSaccadeExport::labelFileReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rec labels.lab");
    QList<VexaSaccade> saccades {VexaSaccade()};
    saccades[0].eyes[VexaSaccade::Main] = eye(1, 2, 0, 0, 0, 0, 0, 0);
    const QList<BlinkRecord> blinks {blink(4, 5, 0, 0, 0, 1)};
    SaccadeExport::LabelOptions o;
    // onSignal keeps its default here; the SignalPeriod type expected below relies on that default
    // meaning labels on the signals.
    o.saccadeColor = Qt::green;
    o.blinkColor = Qt::cyan;
    // Monocular at three samples per 10 ms, so each record gives two labels. The blink's samples 4
    // and 5 lie at 13.3 and 16.7 ms and give 13 and 17.
    const VexaSaccHeader h = header(2, 3, 10);
    QVERIFY(VexaLabel::save(path, SaccadeExport::labels(o, h, saccades, blinks)));

    const QList<VexaLabel> read = VexaLabel::load(path);
    // A wrong count ends the test here, which keeps the at(i) calls below in range.
    QCOMPARE(read.size(), 4);
    const struct
    {
        uint signal, start, end;
        const char *name;
        QColor color;
    } expected[] = {{10, 3, 7, "Saccade 1", Qt::green},
                    {11, 3, 7, "Saccade 1", Qt::green},
                    {10, 13, 17, "Blink 1", Qt::cyan},
                    {11, 13, 17, "Blink 1", Qt::cyan}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(read.at(i).type(), VexaLabel::SignalPeriod);
        QCOMPARE(read.at(i).signal(), expected[i].signal);
        QCOMPARE(read.at(i).startTime(), expected[i].start);
        QCOMPARE(read.at(i).endTime(), expected[i].end);
        QCOMPARE(read.at(i).name(), QString(expected[i].name));
        QCOMPARE(read.at(i).color(), expected[i].color);
    }

    // Nothing to export still gives a label file, with no labels.
    QVERIFY(VexaLabel::save(path, SaccadeExport::labels(o, h, {}, {})));
    QVERIFY(QFile::exists(path));
    // The path held four labels from the first save, so an empty list also shows that saving
    // replaced them and did not append.
    QVERIFY(VexaLabel::load(path).isEmpty());
}

// A label holds times up to 2^32 - 1 ms (4294967.295 s): a saccade or blink
// past it gives no label, rather than one cut to that time, and is counted.
void TestSaccadeExport::recordsPastTheLastLabelTime_data()
{
    QTest::addColumn<bool>("onSignal");
    QTest::addColumn<QStringList>("labels"); // start-end name
    QTest::addColumn<int>("leftOut");
    // Blink 2 keeps its number although Blink 1 is left out, so names still match positions in the
    // list. The count of 2 is in records: counted per signal it would be 4 in this row.
    QTest::newRow("on the signal")
        << true << QStringList {"100000-101000 Saccade 1", "200000-201000 Blink 2"} << 2;
    QTest::newRow("as time periods")
        << false << QStringList {"100000-101000 Saccade 1", "200000-201000 Blink 2"} << 2;
}

void TestSaccadeExport::recordsPastTheLastLabelTime()
{
    QFETCH(bool, onSignal);
    QFETCH(int, leftOut);
    // 10 samples per second: sample 42949672 is 4294967.2 s.
    QList<VexaSaccade> saccades {VexaSaccade(), VexaSaccade()};
    for (SaccadeEye &e : saccades[0].eyes)
        e = eye(1000, 1010, 0, 0, 0, 0, 0, 0);
    // At 100 ms per sample this starts at 4329642500 ms. Kept to 32 bits it would wrap to 34675204
    // ms, a label that looks ordinary but stands in the wrong place.
    for (SaccadeEye &e : saccades[1].eyes)
        e = eye(43296425, 43296430, 0, 0, 0, 0, 0, 0);
    // The first blink starts in time and ends 5 ms too late.
    const QList<BlinkRecord> blinks {blink(42949672, 42949673, 0, 0, 0, 1),
                                     blink(2000, 2010, 0, 0, 0, 1)};
    SaccadeExport::LabelOptions o;
    o.onSignal = onSignal;
    // Starts at a value that cannot be a count, so a call that never sets it fails the check
    // below.
    int refused = -1;
    const QList<VexaLabel> made
        = SaccadeExport::labels(o, header(2, 10, 1000), saccades, blinks, &refused);
    QStringList got;
    for (const VexaLabel &l : made)
        got << QString("%1-%2 %3").arg(l.startTime()).arg(l.endTime()).arg(l.name());
    got.removeDuplicates(); // one label per signal of a record
    // QTEST reads the expected value from the named column itself, so labels needs no QFETCH.
    QTEST(got, "labels");
    QCOMPARE(refused, leftOut);
}

void TestSaccadeExport::fileNames_data()
{
    QTest::addColumn<QString>("saccadeFile");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("selectedFilter");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("chosen");

    const QString text = "Text file (*.txt)";
    // Only the last suffix is dropped from the data file's name: rec.one.vexa gives rec.one.
    QTest::newRow("data file's name, suffix added")
        << QString() << "/out/a" << text << "/exports/rec.one saccades" << "/out/a.txt";
    // When there is a saccade file, its name is proposed instead of the data file's.
    QTest::newRow("saccade file's name, own suffix kept")
        << "/s/day 1.sacc" << "/out/a.csv" << text << "/exports/day 1 saccades" << "/out/a.csv";
    QTest::newRow("all files: as typed")
        << QString() << "/out/a" << "All files (*.*)" << "/exports/rec.one saccades" << "/out/a";
}

void TestSaccadeExport::fileNames()
{
    QFETCH(QString, saccadeFile);
    QFETCH(QString, answer);
    QFETCH(QString, selectedFilter);
    QFETCH(QString, proposed);
    QFETCH(QString, chosen);

    // Joined with "/" whether the folder ends in one or not.
    for (const QString folder : {"/exports", "/exports/"})
        QCOMPARE(SaccadeExport::defaultPath(folder, saccadeFile, "/d/rec.one.vexa", "saccades"),
                 proposed);
    // The suffix is added only if the selected filter is the text filter and the answer has no
    // suffix yet, so /out/a.csv does not become /out/a.csv.txt.
    QCOMPARE(SaccadeExport::chosenPath(answer, selectedFilter, "Text file (*.txt)", "txt"),
             chosen);
}

void TestSaccadeExport::textFileReplacesOnlyWhenCommitted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    QVERIFY(writeFileBytes(path, "old\n"));
    {
        // The inner block ends the object's life before the file is read back, so what its
        // destructor does is part of the test.
        SaccadeExport::TextFile file(path);
        QVERIFY(file.open());
        file.writeLine("new");
        // Left without commit: cancelled.
    }
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("old\n"));
    // A QFile that is already open refuses another open(), so it is closed before the second
    // reading below.
    check.close();
    // Only out.txt may be listed, so the cancelled export leaves no second file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"out.txt"});

    SaccadeExport::TextFile file(path);
    QVERIFY(file.open());
    file.writeLine("new");
    // A null string still writes its line end, which is the second newline expected below.
    file.writeLine(QString());
    QVERIFY(file.commit());
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("new\n\n"));

    // The folder does not exist, and open() has to report that and not wait for commit() to fail.
    SaccadeExport::TextFile nowhere(dir.filePath("missing/out.txt"));
    QVERIFY(!nowhere.open());
}

// The guiless main creates no GUI application, so the tests need no display. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSaccadeExport)
#include "tst_saccadeexport.moc"
