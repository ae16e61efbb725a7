#include "detectionparams.h"
#include "detectionprofiles.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "localeguard.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

// The saccade (*.sdp) and blink (*.bdp) profile files: every layout read,
// the current one written, and what the dialogs' spin boxes make of a record.
class TestDetectionProfiles : public QObject
{
    Q_OBJECT
private slots:
    void readSaccadeProfile_data();
    void readSaccadeProfile();
    void refusedSaccadeProfileLeavesRecord();
    void writeSaccadeProfile();
    void numberForm_data();
    void numberForm();
    void saccadeRoundTrip_data();
    void saccadeRoundTrip();
    void readBlinkProfile_data();
    void readBlinkProfile();
    void writeBlinkProfile();
    void blinkRoundTrip_data();
    void blinkRoundTrip();
    void failedWriteKeepsProfile();
    void unwritablePath();
    void shownSaccade_data();
    void shownSaccade();
    void shownBlink_data();
    void shownBlink();

private:
    QString written(const QByteArray &text);
    QTemporaryDir m_dir;
    int m_files = 0;
};

namespace {

const QByteArray sdpHeader = "!!! Saccade detection parameters file - DO NOT EDIT MANUALLY !!!\n";
const QByteArray sdpOldHeader = "!!! Saccade detection parameters file - do not change !!!\n";
const QByteArray bdpHeader = "!!! Blinks detection parameters file - DO NOT EDIT MANUALLY !!!\n";

// Lines 2 to 5 of the older layouts: local, gap, min_time, max_time.
const QByteArray oldTimes = "local: 9\ngap: 40\nmin_time: 15\nmax_time: 250\n";

const QByteArray v8Values = "local: 7\ngap: 30\nmin_time: 20\nmax_time: 200\ninit_vel: 20\n"
                            "min_speed: 100\nmin_slope: 1000\nmin_amp: 1.5\nmax_amp: 100\n";
const SaccadeDetectionParams v8Record = saccadeParams(7, 30, 20, 200, 20, 100, 1000, 1.5, 100);

const QByteArray bdpValues = "peak_vel_1: 200\npeak_vel_2: 100\nmax_peaks_distance: 150\n"
                             "min_vel: 20\nmin_amplitude: 15\nmin_amplitude_relation: 0.5\n"
                             "max_amplitude_relation: 1.5\nmin_duration: 200\nmax_duration: 500\n";
const BlinkDetectionParams bdpRecord = blinkParams(200, 100, 20, 150, 15, 0.5, 1.5, 200, 500);

// A record that no read produces by accident.
const SaccadeDetectionParams saccadeSentinel = saccadeParams(-1, -2, -3, -4, -5, -6, -7, -8, -9);
const BlinkDetectionParams blinkSentinel = blinkParams(-1, -2, -3, -4, -5, -6, -7, -8, -9);

// Writes the record under the locale ("C" or "pl_PL") and reads it back.
template<typename Params>
void checkRoundTrip(bool (*write)(const QString &, const Params &, QString *),
                    bool (*read)(const QString &, Params *, QString *), const Params &params,
                    const Params &sentinel, const QString &locale, const QString &path)
{
    LocaleGuard cLocale(locale == QLatin1String("C") ? "C" : "pl_PL.UTF-8");
    QLocale::setDefault(QLocale(locale));
    const bool written = write(path, params, nullptr);
    Params back = sentinel;
    const bool readBack = read(path, &back, nullptr);
    QLocale::setDefault(QLocale::c());
    QVERIFY(written);
    QVERIFY(readBack);
    QCOMPARE(back, params);
}

} // namespace

QString TestDetectionProfiles::written(const QByteArray &text)
{
    const QString path = m_dir.filePath(QStringLiteral("profile%1").arg(++m_files));
    if (!writeFileBytes(path, text))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestDetectionProfiles::readSaccadeProfile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<SaccadeDetectionParams>("expected");

    const SaccadeDetectionParams none = saccadeSentinel;
    QTest::newRow("version 8") << sdpHeader + "Version: 8\n" + v8Values << true << v8Record;
    QByteArray crlf = sdpHeader + "Version: 8\n" + v8Values;
    crlf.replace("\n", "\r\n");
    QTest::newRow("version 8, CR LF line ends") << crlf << true << v8Record;
    QByteArray noLastEnd = sdpHeader + "Version: 8\n" + v8Values;
    noLastEnd.chop(1);
    QTest::newRow("version 8, no last line end") << noLastEnd << true << v8Record;
    QTest::newRow("version 1000 reads as 8")
        << sdpHeader + "Version: 1000\n" + v8Values << true << v8Record;
    QTest::newRow("version 1001") << sdpHeader + "Version: 1001\n" + v8Values << false << none;
    QTest::newRow("version 2 under the current header")
        << sdpHeader + "Version: 2\n" + v8Values << false << none;
    QTest::newRow("version not a number")
        << sdpHeader + "Version: eight\n" + v8Values << false << none;
    QTest::newRow("version line without colon")
        << sdpHeader + "Version 8\n" + v8Values << false << none;
    QTest::newRow("version without blank")
        << sdpHeader + "Version:8\n" + v8Values << true << v8Record;
    QTest::newRow("version line missing") << sdpHeader << false << none;
    QTest::newRow("header in other case")
        << "!!! Saccade detection parameters file - do not edit manually !!!\nVersion: 8\n"
            + v8Values
        << false << none;
    QTest::newRow("blink profile") << bdpHeader + "Version: 8\n" + v8Values << false << none;
    QTest::newRow("empty file") << QByteArray() << false << none;
    QTest::newRow("ends after min_amp")
        << sdpHeader + "Version: 8\n" + v8Values.left(v8Values.indexOf("max_amp")) << false << none;
    QTest::newRow("value line without colon")
        << sdpHeader + "Version: 8\n" + QByteArray(v8Values).replace("gap: 30", "gap 30") << false
        << none;
    QTest::newRow("empty value line")
        << sdpHeader + "Version: 8\n" + QByteArray(v8Values).replace("gap: 30", "") << false
        << none;
    QTest::newRow("keys play no part")
        << sdpHeader + "Version: 8\n" + "a: 1\nb: 2\nc: 3\nd: 4\ne: 5\nf: 6\ng: 7\nh: 8\n: 9\n"
        << true << saccadeParams(1, 2, 3, 4, 5, 6, 7, 8, 9);
    QTest::newRow("value after the first colon")
        << sdpHeader + "Version: 8\n" + QByteArray(v8Values).replace("min_amp: 1.5", "x:y: 1.5")
        << true << saccadeParams(7, 30, 20, 200, 20, 100, 1000, 0, 100);
    QTest::newRow("values that are not numbers load as 0")
        << sdpHeader + "Version: 8\n"
            + QByteArray(v8Values)
                  .replace("gap: 30", "gap: thirty")
                  .replace("max_time: 200", "max_time: 200.5")
                  .replace("min_speed: 100", "min_speed: 1,5")
                  .replace("min_slope: 1000", "min_slope: nan")
        << true << saccadeParams(7, 0, 20, 0, 20, 0, 0, 1.5, 100);
    QTest::newRow("blanks around values")
        << sdpHeader + "Version: 8\n" + QByteArray(v8Values).replace("gap: 30", "gap:   30  ")
        << true << v8Record;
    QTest::newRow("lines after the profile are not read") << sdpHeader + "Version: 8\n" + v8Values
            + "no colon here\n" << true << v8Record;

    QTest::newRow("version 7") << sdpHeader + "Version: 7\n" + "unused: 3\n" + oldTimes
            + "init_vel: 25\nmin_speed: 80\nmin_slope: 900\nmin_amp: 2\nmax_amp: 60\n"
                               << true << saccadeParams(9, 40, 15, 250, 25, 80, 900, 2, 60);
    QTest::newRow("version 6") << sdpHeader + "Version: 6\n" + "unused: 3\n" + oldTimes
            + "init_vel: 25\nmin_speed: 80\nmin_slope: 900\n"
                               << true << saccadeParams(9, 40, 15, 250, 25, 80, 900, 0, 500);
    QTest::newRow("version 5") << sdpHeader + "Version: 5\n" + "unused: 3\n" + oldTimes
            + "init_vel: 25\nmin_speed: 80\nmin_slope: 900\nunused: 1\n"
                               << true << saccadeParams(9, 40, 15, 250, 25, 80, 900, 0, 500);
    QTest::newRow("version 5 without its last line") << sdpHeader + "Version: 5\n" + "unused: 3\n"
            + oldTimes + "init_vel: 25\nmin_speed: 80\nmin_slope: 900\n"
                                                     << false << none;
    QTest::newRow("version 4: speed not divided")
        << sdpHeader + "Version: 4\n" + "divisor: 25\n" + oldTimes
            + "min_speed: 80\nmin_slope: 900\nunused: 1\n"
        << true << saccadeParams(9, 40, 15, 250, 0, 80, 900, 0, 500);
    QTest::newRow("version 3: speed divided")
        << sdpHeader + "Version: 3\n" + "divisor: 3\n" + oldTimes
            + "min_speed: 100\nmin_slope: 900\nunused: 1\n"
        << true << saccadeParams(9, 40, 15, 250, 0, 16.6667, 900, 0, 500);
    QTest::newRow("version 2: speed divided")
        << sdpOldHeader + "divisor: 25\n" + oldTimes + "min_speed: 5000\nmin_slope: 900\n"
        << true << saccadeParams(9, 40, 15, 250, 0, 100, 900, 0, 500);
    QTest::newRow("version 2: divisor not a number")
        << sdpOldHeader + "divisor: x\n" + oldTimes + "min_speed: 5000\nmin_slope: 900\n"
        << true << saccadeParams(9, 40, 15, 250, 0, 5000, 900, 0, 500);
    QTest::newRow("version 2: speed not a number")
        << sdpOldHeader + "divisor: 25\n" + oldTimes + "min_speed: fast\nmin_slope: 900\n"
        << true << saccadeParams(9, 40, 15, 250, 0, 0, 900, 0, 500);
    QTest::newRow("version 2: divisor 0")
        << sdpOldHeader + "divisor: 0\n" + oldTimes + "min_speed: 5000\nmin_slope: 900\n"
        << false << none;
    QTest::newRow("version 3: divisor 0") << sdpHeader + "Version: 3\n" + "divisor: 0\n" + oldTimes
            + "min_speed: 100\nmin_slope: 900\nunused: 1\n"
                                          << false << none;
    // An old header takes no version line: "Version: 2" is the divisor line and
    // every field comes one line early.
    QTest::newRow("version 2 with a version line")
        << sdpOldHeader + "Version: 2\n" + "divisor: 25\n" + oldTimes
            + "min_speed: 5000\nmin_slope: 900\n"
        << true << saccadeParams(25, 9, 40, 15, 0, 62.5, 5000, 0, 500);
    QTest::newRow("line too long for a profile")
        << sdpHeader + "Version: 8\n" + "local: " + QByteArray(100000, '7') + "\n" + v8Values
        << false << none;
}

void TestDetectionProfiles::readSaccadeProfile()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    QFETCH(SaccadeDetectionParams, expected);

    SaccadeDetectionParams got = saccadeSentinel;
    QCOMPARE(SaccadeProfile::read(written(text), &got), readable);
    QCOMPARE(got, expected);
}

void TestDetectionProfiles::refusedSaccadeProfileLeavesRecord()
{
    SaccadeDetectionParams got = saccadeSentinel;
    QVERIFY(!SaccadeProfile::read(m_dir.filePath(QStringLiteral("missing.sdp")), &got));
    QVERIFY(!SaccadeProfile::read(m_dir.path(), &got)); // a folder
    QCOMPARE(got, saccadeSentinel);
}

void TestDetectionProfiles::writeSaccadeProfile()
{
    const QString path = m_dir.filePath(QStringLiteral("written.sdp"));
    QVERIFY(writeFileBytes(path, "an older, longer file that the profile replaces entirely\n"));
    QVERIFY(SaccadeProfile::write(
        path, saccadeParams(7, 30, 20, 200, 20, 0.5, 1234567.0, 0.00001, 100.25)));
    QCOMPARE(fileBytes(path),
             sdpHeader
                 + "Version: 8\nlocal: 7\ngap: 30\nmin_time: 20\nmax_time: 200\ninit_vel: 20\n"
                   "min_speed: 0.5\nmin_slope: 1.23457e+06\nmin_amp: 1e-05\nmax_amp: 100.25\n");
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("written*")}, QDir::Files),
             QStringList {QStringLiteral("written.sdp")});
}

void TestDetectionProfiles::numberForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("rounded");

    QTest::newRow("integer") << 1000.0 << "1000" << 1000.0;
    QTest::newRow("half") << 0.5 << "0.5" << 0.5;
    QTest::newRow("million") << 1234567.0 << "1.23457e+06" << 1234570.0;
    QTest::newRow("largest fixed") << 999999.0 << "999999" << 999999.0;
    QTest::newRow("smallest fixed") << 0.0001 << "0.0001" << 0.0001;
    QTest::newRow("small") << 0.00001234 << "1.234e-05" << 0.00001234;
    QTest::newRow("seven digits") << 16.666666 << "16.6667" << 16.6667;
    QTest::newRow("negative") << -2.5 << "-2.5" << -2.5;
    QTest::newRow("zero") << 0.0 << "0" << 0.0;
}

void TestDetectionProfiles::numberForm()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(double, rounded);

    // The user's locale plays no part.
    LocaleGuard cLocale("pl_PL.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QString got = DetectionProfiles::number(value);
    const double gotRounded = DetectionProfiles::roundedToSixDigits(value);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(got, text);
    QCOMPARE(gotRounded, rounded);
}

void TestDetectionProfiles::saccadeRoundTrip_data()
{
    QTest::addColumn<SaccadeDetectionParams>("params");
    QTest::addColumn<QString>("locale");

    const SaccadeDetectionParams sixDigits
        = saccadeParams(-3, 10000, 1, 500, 0.123456, 123456, 1.23456e+07, 1.5e-05, 999.999);
    QTest::newRow("defaults") << SaccadeProfile::builtInDefaults() << "C";
    QTest::newRow("six significant digits") << sixDigits << "C";
    QTest::newRow("six significant digits, Polish locale") << sixDigits << "pl_PL";
    QTest::newRow("outside the dialog's ranges")
        << saccadeParams(0, -10, 0, 90000, -1, 0, 0, -0.5, 0) << "C";
}

void TestDetectionProfiles::saccadeRoundTrip()
{
    QFETCH(SaccadeDetectionParams, params);
    QFETCH(QString, locale);
    checkRoundTrip(SaccadeProfile::write, SaccadeProfile::read, params, saccadeSentinel, locale,
                   m_dir.filePath(QStringLiteral("round.sdp")));
}

void TestDetectionProfiles::readBlinkProfile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<BlinkDetectionParams>("expected");

    const BlinkDetectionParams none = blinkSentinel;
    QTest::newRow("version 1") << bdpHeader + "Version: 1\n" + bdpValues << true << bdpRecord;
    QByteArray crlf = bdpHeader + "Version: 1\n" + bdpValues;
    crlf.replace("\n", "\r\n");
    QTest::newRow("CR LF line ends") << crlf << true << bdpRecord;
    QTest::newRow("version without blank")
        << bdpHeader + "Version:1\n" + bdpValues << true << bdpRecord;
    QTest::newRow("version 2") << bdpHeader + "Version: 2\n" + bdpValues << false << none;
    QTest::newRow("version 0") << bdpHeader + "Version: 0\n" + bdpValues << false << none;
    QTest::newRow("version 1.0") << bdpHeader + "Version: 1.0\n" + bdpValues << false << none;
    QTest::newRow("version line without colon")
        << bdpHeader + "Version 1\n" + bdpValues << false << none;
    QTest::newRow("header in other wording")
        << "!!! Blink detection parameters file - DO NOT EDIT MANUALLY !!!\nVersion: 1\n"
            + bdpValues
        << false << none;
    QTest::newRow("saccade profile") << sdpHeader + "Version: 8\n" + v8Values << false << none;
    QTest::newRow("empty file") << QByteArray() << false << none;
    QTest::newRow("last line missing")
        << bdpHeader + "Version: 1\n" + bdpValues.left(bdpValues.indexOf("max_duration")) << false
        << none;
    QTest::newRow("value line without colon")
        << bdpHeader + "Version: 1\n" + QByteArray(bdpValues).replace("min_vel: 20", "min_vel 20")
        << false << none;
    QTest::newRow("file order, keys play no part")
        << bdpHeader + "Version: 1\n" + "a: 1\nb: 2\nc: 3\nd: 4\ne: 5\nf: 6\ng: 7\nh: 8\ni: 9\n"
        << true << blinkParams(1, 2, 4, 3, 5, 6, 7, 8, 9);
    QTest::newRow("peaks distance with a decimal part loads as 0")
        << bdpHeader + "Version: 1\n"
            + QByteArray(bdpValues).replace("max_peaks_distance: 150", "max_peaks_distance: 150.5")
        << true << blinkParams(200, 100, 20, 0, 15, 0.5, 1.5, 200, 500);
    QTest::newRow("values that are not numbers load as 0")
        << bdpHeader + "Version: 1\n"
            + QByteArray(bdpValues)
                  .replace("peak_vel_2: 100", "peak_vel_2: high")
                  .replace("min_duration: 200", "min_duration:")
                  .replace("min_amplitude_relation: 0.5", "min_amplitude_relation: inf")
        << true << blinkParams(200, 0, 20, 150, 15, 0, 1.5, 0, 500);
}

void TestDetectionProfiles::readBlinkProfile()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    QFETCH(BlinkDetectionParams, expected);

    BlinkDetectionParams got = blinkSentinel;
    QCOMPARE(BlinkProfile::read(written(text), &got), readable);
    QCOMPARE(got, expected);
}

void TestDetectionProfiles::writeBlinkProfile()
{
    const QString path = m_dir.filePath(QStringLiteral("written.bdp"));
    QVERIFY(
        BlinkProfile::write(path, blinkParams(200, 100.5, 20, 150, 15, 0.5, 1234567.0, 10, 3000)));
    QCOMPARE(fileBytes(path),
             bdpHeader
                 + "Version: 1\npeak_vel_1: 200\npeak_vel_2: 100.5\nmax_peaks_distance: 150\n"
                   "min_vel: 20\nmin_amplitude: 15\nmin_amplitude_relation: 0.5\n"
                   "max_amplitude_relation: 1.23457e+06\nmin_duration: 10\nmax_duration: 3000\n");
}

void TestDetectionProfiles::blinkRoundTrip_data()
{
    QTest::addColumn<BlinkDetectionParams>("params");
    QTest::addColumn<QString>("locale");

    const BlinkDetectionParams sixDigits
        = blinkParams(123.456, 0.000123456, 987654, -5, 1.5e-05, 0.333333, 4.99999, 0, 99999);
    QTest::newRow("defaults") << BlinkProfile::builtInDefaults() << "C";
    QTest::newRow("six significant digits") << sixDigits << "C";
    QTest::newRow("six significant digits, Polish locale") << sixDigits << "pl_PL";
}

void TestDetectionProfiles::blinkRoundTrip()
{
    QFETCH(BlinkDetectionParams, params);
    QFETCH(QString, locale);
    checkRoundTrip(BlinkProfile::write, BlinkProfile::read, params, blinkSentinel, locale,
                   m_dir.filePath(QStringLiteral("round.bdp")));
}

void TestDetectionProfiles::failedWriteKeepsProfile()
{
    QTemporaryDir dir;
    const QString sdp = dir.filePath(QStringLiteral("keep.sdp"));
    const QString bdp = dir.filePath(QStringLiteral("keep.bdp"));
    QVERIFY(SaccadeProfile::write(sdp, v8Record));
    QVERIFY(BlinkProfile::write(bdp, bdpRecord));
    const QByteArray sdpBefore = fileBytes(sdp);
    const QByteArray bdpBefore = fileBytes(bdp);

    bool sdpSaved = true;
    bool bdpSaved = true;
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        sdpSaved = SaccadeProfile::write(sdp, SaccadeProfile::builtInDefaults());
        bdpSaved = BlinkProfile::write(bdp, BlinkProfile::builtInDefaults());
    }
    QVERIFY(!sdpSaved);
    QVERIFY(!bdpSaved);
    QCOMPARE(fileBytes(sdp), sdpBefore);
    QCOMPARE(fileBytes(bdp), bdpBefore);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("keep.bdp"), QStringLiteral("keep.sdp")}));
}

void TestDetectionProfiles::unwritablePath()
{
    QVERIFY(!SaccadeProfile::write(m_dir.filePath(QStringLiteral("no/such/dir/x.sdp")), v8Record));
    QVERIFY(!BlinkProfile::write(m_dir.filePath(QStringLiteral("no/such/dir/x.bdp")), bdpRecord));
    QVERIFY(!SaccadeProfile::write(m_dir.path(), v8Record)); // a folder is not a file
    QVERIFY(QFileInfo(m_dir.path()).isDir());
}

void TestDetectionProfiles::shownSaccade_data()
{
    QTest::addColumn<SaccadeDetectionParams>("params");
    QTest::addColumn<SaccadeDetectionParams>("shown");

    QTest::newRow("inside the ranges") << v8Record << v8Record;
    QTest::newRow("above the ranges")
        << saccadeParams(99, 20000, 800, 800, 1e9, 1e9, 1e9, 1e9, 1e9)
        << saccadeParams(99, 10000, 500, 500, 1e9, 1e9, 1e9, 1e9, 1e9);
    QTest::newRow("below the ranges") << saccadeParams(-1, -5, 0, -7, -1, 0, 0, -2, 0.123456789)
                                      << saccadeParams(-1, 0, 1, 1, -1, 0, 0, -2, 0.123456789);
}

void TestDetectionProfiles::shownSaccade()
{
    QFETCH(SaccadeDetectionParams, params);
    QFETCH(SaccadeDetectionParams, shown);
    QCOMPARE(SaccadeProfile::shown(params), shown);
}

void TestDetectionProfiles::shownBlink_data()
{
    QTest::addColumn<BlinkDetectionParams>("params");
    QTest::addColumn<BlinkDetectionParams>("shown");

    QTest::newRow("defaults") << BlinkProfile::builtInDefaults() << BlinkProfile::builtInDefaults();
    QTest::newRow("above the ranges")
        << blinkParams(1000.5, 2000, 1001, 3010, 501, 5.01, 9, 5000, 3001)
        << blinkParams(1000, 1000, 1000, 3000, 500, 5, 5, 3000, 3000);
    QTest::newRow("below the ranges") << blinkParams(4.99, 0, -3, 0, 0.5, 0.04, 0, 9, -1)
                                      << blinkParams(5, 5, 1, 10, 1, 0.1, 0.1, 10, 10);
    QTest::newRow("rounded to two decimals")
        << blinkParams(200.004, 100.006, 20.999, 150, 15.556, 0.123, 1.456, 200, 500)
        << blinkParams(200, 100.01, 21, 150, 15.56, 0.12, 1.46, 200, 500);
}

void TestDetectionProfiles::shownBlink()
{
    QFETCH(BlinkDetectionParams, params);
    QFETCH(BlinkDetectionParams, shown);
    QCOMPARE(BlinkProfile::shown(params), shown);
}

QTEST_GUILESS_MAIN(TestDetectionProfiles)
#include "tst_detectionprofiles.moc"
