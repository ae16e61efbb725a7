/*
 * Data-driven Qt tests call the wizard's free functions directly and compare their results with
 * literal expectations, so no form is needed. Each slot with a data partner runs once per row: the
 * partner fills a table, and the slot fetches the row, builds the input and compares. Roles and
 * steps travel through the tables as flat vectors, which the static helpers convert to and from
 * the program's own structures, so position in a vector carries the meaning. Tests that change the
 * process-wide working directory or default locale put it back before comparing, because a failed
 * comparison leaves the function at once.
 */
#include "calibrationdefaults.h"
#include "destinationname.h"
#include "localeguard.h"
#include "namedrecording.h"
#include "processingsummary.h"
#include "sourcesignals.h"
#include "vexaheader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

// What the processing wizard decides without its form: the source signals
// found by name, the proposed destination, the calibrations offered and the
// input summary.
class TestProcessingSetup : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots as tests and calls the slot with the same name plus _data
    // first to fill its table. The pairing is by name alone, so renaming one of the two without
    // the other separates a test from its rows.
    void sources_data();
    void sources();
    void derivedNames_data();
    void derivedNames();
    void availableSteps_data();
    void availableSteps();

    void destination_data();
    void destination();
    void destinationOfRelativePath();

    void calibration_data();
    void calibration();
    void rangeHolding_data();
    void rangeHolding();

    void summary();
    void summaryKeepsNames();
};

using Roles = QVector<int>; // HorzEye, VertEye, GyroX, GyroY, GyroZ, AccX, AccY, AccZ, Pulse

// Copies the assignment into a QVector, a type that a table column can hold and QCOMPARE can
// compare in one go. Index i is the role with value i, and the number stored there is the position
// of the chosen signal in the list of names.
static Roles rolesOf(const SourceAssignment &a)
{
    return Roles(a.signal.begin(), a.signal.end());
}

// The value -1 marks a role without a signal; 0 cannot serve for that, since it is the first
// signal.
static const Roles none(SourceRoleCount, -1);

// Starts from a copy of none and fills in just the named roles, so a row lists what should be
// found and also demands that the other roles stay at -1. For example, with({{R::GyroX, 2}}) gives
// {-1, -1, 2, -1, -1, -1, -1, -1, -1}.
static Roles with(std::initializer_list<std::pair<SourceRole, int>> chosen)
{
    Roles r = none;
    for (const auto &c : chosen)
        r[int(c.first)] = c.second;
    return r;
}

// The rows fix the order of precedence in name matching: an exact name beats one that merely
// begins with a known name, and among exact names for one role the later wins. Derived signals are
// passed over, and the right eye is a fallback. Input positions are the expected values, so
// inserting a name into a row shifts the numbers after it.
void TestProcessingSetup::sources_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Roles>("expected");
    using R = SourceRole;

    QStringList recorder;
    for (const QByteArray &name : NamedRecording::recorderNames())
        recorder << QString::fromLatin1(name);
    // The recorder's own names are expected in role order, so that each signal's index equals its
    // role.
    QTest::newRow("recorder") << recorder << Roles {0, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("older recorder")
        << QStringList {"eye position",    "gyroscope - vertical", "gyroscope - horizontal",
                        "head velocity X", "Acceleration X",       "Acceleration Y",
                        "Acceleration Z",  "hemoglobine  - total"}
        << with({{R::HorzEye, 0},
                 {R::GyroY, 1},
                 {R::GyroZ, 2},
                 {R::GyroX, 3},
                 {R::AccX, 4},
                 {R::AccY, 5},
                 {R::AccZ, 6},
                 {R::Pulse, 7}});
    // Two names compete for GyroY, "head velocity - vertical" at 0 and "head velocity Y" at 5, and
    // the later gets the role. The same happens for GyroZ with 1 and 6.
    QTest::newRow("more names of one axis")
        << QStringList {"head velocity - vertical",
                        "head velocity - horizontal",
                        "head acceleration - horizontal",
                        "head acceleration - vertical",
                        "head acceleration Z",
                        "head velocity Y",
                        "head velocity Z"}
        << with({{R::GyroY, 5}, {R::GyroZ, 6}, {R::AccX, 2}, {R::AccY, 3}, {R::AccZ, 4}});
    // Matching is case-sensitive: each of these differs from an accepted spelling by its first
    // letter, and no role is filled.
    QTest::newRow("case differs") << QStringList {"Eye position", "acceleration X",
                                                  "Head velocity - X", "Pulsoxymeter infrared"}
                                  << none;
    // The accepted spelling has two blanks before the dash, as in the "older recorder" row. Blanks
    // are not normalised, so one blank gives no match.
    QTest::newRow("one blank in hemoglobine") << QStringList {"hemoglobine - total"} << none;
    QTest::newRow("later signal wins")
        << QStringList {"eye position", "eye movement - horizontal"} << with({{R::HorzEye, 1}});
    QTest::newRow("duplicates: the later")
        << QStringList {"head velocity - X", "light", "head velocity - X"} << with({{R::GyroX, 2}});
    QTest::newRow("beginning is enough")
        << QStringList {"eye movement - horizontal (left)", "head velocity X raw"}
        << with({{R::HorzEye, 0}, {R::GyroX, 1}});
    // This row and the next hold the same two names in both orders. The exact name wins each time,
    // at 0 and then at 1, so the rule that the later signal wins does not let a longer name
    // displace an exact one.
    QTest::newRow("exact name before a longer one")
        << QStringList {"eye movement - horizontal", "eye movement - horizontal (2)"}
        << with({{R::HorzEye, 0}});
    QTest::newRow("longer name before the exact one")
        << QStringList {"eye movement - horizontal (2)", "eye movement - horizontal"}
        << with({{R::HorzEye, 1}});
    QTest::newRow("exact names: the later")
        << QStringList {"eye movement - horizontal", "eye position"} << with({{R::HorzEye, 1}});
    // The derived names begin with the names of their sources and come later in the list, yet the
    // roles must stay on the sources. "head velocity X" at 4 keeps GyroX although "head velocity X
    // (roll) calibrated " follows at 5. Otherwise a second run would process results of the first
    // as if they were recordings.
    QTest::newRow("processed file: derived signals after their sources")
        << QStringList {"eye movement - horizontal",
                        "eye movement - horizontal velocity",
                        "eye movement - vertical",
                        "eye movement - vertical velocity",
                        "head velocity X",
                        "head velocity X (roll) calibrated ",
                        "head position X (roll)",
                        "head velocity Y",
                        "head velocity Y (pitch) calibrated ",
                        "head position Y (pitch)",
                        "head velocity Z",
                        "head velocity Z (yaw) calibrated ",
                        "head position Z (yaw)",
                        "head acceleration X",
                        "head tilt X (roll)",
                        "pulsoxymeter infrared",
                        "heart rate"}
        << with({{R::HorzEye, 0},
                 {R::VertEye, 2},
                 {R::GyroX, 4},
                 {R::GyroY, 7},
                 {R::GyroZ, 10},
                 {R::AccX, 13},
                 {R::Pulse, 15}});
    // Here no source competes, so an exact match cannot explain the result: "eye position
    // velocity" begins with an accepted name and is still refused because it is derived.
    QTest::newRow("only derived signals")
        << QStringList {"eye position velocity", "head velocity Z (yaw) calibrated "} << none;
    QTest::newRow("right eye when no horizontal")
        << QStringList {"right eye - horizontal", "right eye - vertical", "left eye - horizontal"}
        << with({{R::HorzEye, 0}, {R::VertEye, 1}});
    // With no other horizontal signal, the right eye supplies both directions, and its vertical
    // signal at 2 displaces the general one at 0. Both directions then come from the same eye.
    QTest::newRow("right eye replaces the vertical")
        << QStringList {"eye movement - vertical", "right eye - horizontal", "right eye - vertical"}
        << with({{R::HorzEye, 1}, {R::VertEye, 2}});
    // The fallback depends on the horizontal role being empty, not on a right-eye horizontal
    // signal being there, so the vertical signal is replaced here too.
    QTest::newRow("right eye vertical alone")
        << QStringList {"eye movement - vertical", "right eye - vertical"}
        << with({{R::VertEye, 1}});
    // Once a horizontal signal is found the right eye is left out entirely, and VertEye stays at
    // -1 even though a right-eye vertical signal is present.
    QTest::newRow("no right eye when a horizontal is found")
        << QStringList {"eye position", "right eye - horizontal", "right eye - vertical"}
        << with({{R::HorzEye, 0}});
    QTest::newRow("no recorder signal") << QStringList {"light", "battery", "mode"} << none;
    QTest::newRow("no signals") << QStringList {} << none;
}

void TestProcessingSetup::sources()
{
    QFETCH(QStringList, names);
    QFETCH(Roles, expected);
    QCOMPARE(rolesOf(assignSources(names)), expected);
}

// The word "velocity" counts at the end of a name, not inside it, since plain head velocity
// signals are sources. The trailing blank in the calibrated name belongs to the tested text.
void TestProcessingSetup::derivedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("derived");
    QTest::newRow("eye velocity") << "eye movement - horizontal velocity" << true;
    QTest::newRow("calibrated head velocity") << "head velocity X (roll) calibrated " << true;
    QTest::newRow("source") << "head velocity X" << false;
    QTest::newRow("velocity inside") << "head velocity - X" << false;
    QTest::newRow("head position") << "head position X (roll)" << false;
}

void TestProcessingSetup::derivedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, derived);
    QCOMPARE(isDerivedSignalName(name), derived);
}

// Builds a header with one signal per flag. The count is set before the loop so that every index
// passed to setSignal lies below it.
static VexaHeader headerWith(const QVector<bool> &calibrated)
{
    VexaHeader header;
    header.setSignalCount(unsigned(calibrated.size()));
    for (int i = 0; i < calibrated.size(); ++i) {
        SignalDescriptor s;
        s.name = VexaString(QStringLiteral("signal %1").arg(i));
        s.calibrated = calibrated[i];
        header.setSignal(unsigned(i), s);
    }
    return header;
}

// All twelve fields get the same value, so the order in which the structure declares them does not
// matter here.
static ProcessingOptions allSteps(bool on)
{
    return {on, on, on, on, on, on, on, on, on, on, on, on};
}

// Fixes the order of steps used by the expected rows: 0 and 1 eye velocity, 2 to 4 head position,
// then calibration and tilt in turn for X, Y and Z at 5 to 10, and heart rate at 11. The pointer
// list in availableSteps() must keep the same order, or a row's values would land on other steps.
static QVector<bool> flags(const ProcessingOptions &o)
{
    return {o.eyeVelX,  o.eyeVelY,   o.headPosX, o.headPosY,  o.headPosZ, o.accCalibX,
            o.accTiltX, o.accCalibY, o.accTiltY, o.accCalibZ, o.accTiltZ, o.heartRate};
}

void TestProcessingSetup::availableSteps_data()
{
    QTest::addColumn<QVector<bool>>("chosen");
    QTest::addColumn<Roles>("sources");
    QTest::addColumn<QVector<bool>>("calibrated");
    QTest::addColumn<QVector<bool>>("expected");

    const QVector<bool> all = flags(allSteps(true));
    const QVector<bool> nothing = flags(allSteps(false));
    const QVector<bool> plain(9, false);
    QTest::newRow("every source") << all << Roles {0, 1, 2, 3, 4, 5, 6, 7, 8} << plain << all;
    QTest::newRow("no source") << all << none << plain << nothing;
    // A step that was not chosen stays off even when its source exists; availability can clear a
    // choice but not make one.
    QTest::newRow("never checks") << nothing << Roles {0, 1, 2, 3, 4, 5, 6, 7, 8} << plain
                                  << nothing;
    // Signals 5 and 7 are already calibrated and serve AccX and AccZ. Their calibration steps,
    // positions 5 and 9, are therefore cleared, while the tilt steps at 6 and 10 remain.
    QTest::newRow("calibrated accelerometers keep their tilt")
        << all << Roles {0, 1, 2, 3, 4, 5, 6, 7, 8}
        << QVector<bool> {false, false, false, false, false, true, false, true, false}
        << QVector<bool> {true, true, true, true, true, false, true, true, true, false, true, true};
    // AccY points to signal 0, the sole signal in the header, so just its calibration and tilt at
    // 7 and 8 survive.
    QTest::newRow("one source for the calibration")
        << all << with({{SourceRole::AccY, 0}}) << QVector<bool> {false}
        << QVector<bool> {false, false, false, false, false, false,
                          false, true,  true,  false, false, false};
}

void TestProcessingSetup::availableSteps()
{
    QFETCH(QVector<bool>, chosen);
    QFETCH(Roles, sources);
    QFETCH(QVector<bool>, calibrated);
    QFETCH(QVector<bool>, expected);
    ProcessingOptions options;
    bool *fields[] = {&options.eyeVelX,  &options.eyeVelY,   &options.headPosX, &options.headPosY,
                      &options.headPosZ, &options.accCalibX, &options.accTiltX, &options.accCalibY,
                      &options.accTiltY, &options.accCalibZ, &options.accTiltZ, &options.heartRate};
    for (int i = 0; i < 12; ++i)
        *fields[i] = chosen[i];
    SourceAssignment assignment;
    for (int i = 0; i < SourceRoleCount; ++i)
        assignment.signal[size_t(i)] = sources[i];
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    QCOMPARE(flags(::availableSteps(options, assignment, headerWith(calibrated))), expected);
}

// A trailing slash in the list of existing names asks for a folder instead of a file. The expected
// names show that the plain proposal is tried first, followed by (1), (2) and so on until one is
// free.
void TestProcessingSetup::destination_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << "rec.vexa" << QStringList {} << "rec processed.vexa";
    QTest::newRow("taken") << "rec.vexa" << QStringList {"rec processed.vexa"}
                           << "rec processed (1).vexa";
    QTest::newRow("two taken") << "rec.vexa"
                               << QStringList {"rec processed.vexa", "rec processed (1).vexa"}
                               << "rec processed (2).vexa";
    QTest::newRow("only a numbered one taken")
        << "rec.vexa" << QStringList {"rec processed (1).vexa"} << "rec processed.vexa";
    // A folder occupies the name just as a file does, so the number is added here too.
    QTest::newRow("a folder of that name")
        << "rec.vexa" << QStringList {"rec processed.vexa/"} << "rec processed (1).vexa";
    // The stem ends at the first point and the suffix starts after the last, so "rec.2014.vexa"
    // loses "2014" in the proposal.
    QTest::newRow("points in the name")
        << "rec.2014.vexa" << QStringList {} << "rec processed.vexa";
    QTest::newRow("points in the name, taken")
        << "rec.2014.vexa" << QStringList {"rec processed.vexa"} << "rec processed (1).vexa";
    // The point before the suffix is written even when the suffix is empty.
    QTest::newRow("no suffix") << "rec" << QStringList {} << "rec processed.";
    QTest::newRow("processed source")
        << "rec processed.vexa" << QStringList {} << "rec processed processed.vexa";
    QTest::newRow("blanks") << "my rec.vexa" << QStringList {} << "my rec processed.vexa";
}

void TestProcessingSetup::destination()
{
    QFETCH(QString, source);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    // Each row gets a fresh folder, deleted at the end of the function, so files made for one row
    // cannot occupy names in the next.
    QTemporaryDir dir;
    QFile sourceFile(dir.filePath(source));
    QVERIFY(sourceFile.open(QIODevice::WriteOnly));
    sourceFile.close();
    for (const QString &name : existing) {
        if (name.endsWith('/')) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    QCOMPARE(proposeDestination(dir.filePath(source), QStringLiteral("processed")),
             dir.filePath(expected));
}

// A relative source must give an absolute proposal, resolved against the working directory at the
// time of the call.
void TestProcessingSetup::destinationOfRelativePath()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString proposed = proposeDestination(QStringLiteral("rec.vexa"), QStringLiteral("x"));
    // The old directory is restored before the comparison, which may return early, and before the
    // temporary folder is deleted, since some platforms refuse to remove a current directory.
    QVERIFY(QDir::setCurrent(previous));
    // The canonical path is used because the temporary folder may be reached through a symbolic
    // link, which the working directory reports in resolved form.
    QCOMPARE(proposed, QDir(dir.path()).canonicalPath() + QStringLiteral("/rec x.vexa"));
}

void TestProcessingSetup::calibration_data()
{
    QTest::addColumn<bool>("gyroscope");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("expectedFactor");
    QTest::addColumn<double>("expectedOffset");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The 7.0 and 9.0 are decoys: without the calibrated flag the stored numbers must be ignored
    // in favour of the defaults.
    QTest::newRow("gyroscope, none") << true << false << 7.0 << 9.0 << 5.456 << 2048.0;
    QTest::newRow("gyroscope, own") << true << true << 0.1 << -35.5 << 0.1 << -35.5;
    QTest::newRow("accelerometer, none") << false << false << 7.0 << 9.0 << 993.0 << 2048.0;
    QTest::newRow("accelerometer, own") << false << true << 1000.0 << 2000.0 << 1000.0 << 2000.0;
    // An unusable factor, not a number here and 0 in the next row, rejects the whole pair. The
    // offset of 10.0 is dropped as well, so a stored offset is not combined with a default factor.
    QTest::newRow("damaged calibration") << true << true << nan << 10.0 << 5.456 << 2048.0;
    QTest::newRow("factor of 0") << false << true << 0.0 << 10.0 << 993.0 << 2048.0;
}

void TestProcessingSetup::calibration()
{
    QFETCH(bool, gyroscope);
    QFETCH(bool, calibrated);
    QFETCH(double, factor);
    QFETCH(double, offset);
    SignalDescriptor s;
    s.calibrated = calibrated;
    s.calibFactor = factor;
    s.calibOffset = offset;
    const Calibration c = gyroscope ? gyroscopeCalibration(s) : accelerometerCalibration(s);
    // QTEST compares with the named column of the current row, which is why the expected values
    // are not fetched above. Doubles are compared with Qt's small relative tolerance.
    QTEST(c.factor, "expectedFactor");
    QTEST(c.offset, "expectedOffset");
}

// The range widens just as far as the value needs: a limit moves to the value itself, and decimals
// are added when rounding would lose too much. Zero and not-a-number add no decimals, and the
// latter moves no limit.
void TestProcessingSetup::rangeHolding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    // Rows against the gyroscope factor's form range (0.25 to 4095, 3 decimals).
    QTest::newRow("inside") << 5.456 << 0.25 << 4095.0 << 3;
    // Three decimals suffice although digits are lost: 5.4567 shows as 5.457, off by 0.0003, while
    // 0.05 % of the value is about 0.0027.
    QTest::newRow("more digits than shown") << 5.4567 << 0.25 << 4095.0 << 3;
    QTest::newRow("below the minimum") << 0.1 << 0.1 << 4095.0 << 3;
    QTest::newRow("above the maximum") << 16384.0 << 0.25 << 16384.0 << 3;
    QTest::newRow("negative") << -5.456 << -5.456 << 4095.0 << 3;
    QTest::newRow("too small for the decimals") << 0.0004 << 0.0004 << 4095.0 << 4;
    // Five decimals would show 0.00123, off by about 0.0000046 where about 0.0000006 is allowed.
    // Six show 0.001235, off by about 0.00000044, which fits.
    QTest::newRow("small with digits") << 0.00123456 << 0.00123456 << 4095.0 << 6;
    QTest::newRow("zero") << 0.0 << 0.0 << 4095.0 << 3;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.25 << 4095.0
                                  << 3;
}

void TestProcessingSetup::rangeHolding()
{
    QFETCH(double, value);
    const SpinRange range = ::rangeHolding({0.25, 4095.0, 3}, value);
    QTEST(range.minimum, "minimum");
    QTEST(range.maximum, "maximum");
    QTEST(range.decimals, "decimals");
    // Not-a-number has to be kept out, since a comparison with it is false and the check would
    // fail.
    if (std::isfinite(value) && value != 0.0) {
        // What the spin box then shows keeps the value to 0.05 %.
        const double scale = std::pow(10.0, range.decimals);
        QVERIFY(std::fabs(std::round(value * scale) / scale - value) <= std::fabs(value) * 5e-4);
    }
}

void TestProcessingSetup::summary()
{
    // Numbers keep their point in a locale with a decimal comma.
    LocaleGuard cLocale("pl_PL.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    ProcessingInputs in;
    in.horzEye = "eye movement - horizontal";
    in.vertEye = "not selected";
    // The last value in a gyroscope entry decides how the offset is reported: false here gives
    // "calculated automatically" despite the 2048.0, and true for gyro[2] prints 1999.250. The
    // accelerometer entries have false there and still print their offsets.
    in.gyro[0] = {"head velocity - X", true, 5.456, 2048.0, false};
    in.gyro[1] = {"not selected", false, 5.456, 2048.0, true};
    in.gyro[2] = {"head velocity - Z", true, 0.1, 1999.25, true};
    in.acc[0] = {"head acceleration - X", true, 993.0, 2048.0, false};
    in.acc[1] = {"not selected", false, 993.0, 2048.0, false};
    in.acc[2] = {"head acceleration - Z", true, 1000.5, -12.5, false};
    in.pulse = "pulsoxymeter infrared";
    in.sourceFile = "/data/rec.vexa";

    const QVector<QStringList> groups = processingSummary(in);
    // The default locale belongs to the whole process, so it is reset before the comparison; a
    // failure would otherwise leave Polish formatting to the tests that follow.
    QLocale::setDefault(QLocale::c());
    // One inner list per block, in fixed order: heading with the eyes, three gyroscope axes, three
    // accelerometer axes, pulse, source file and closing line. An axis that is not selected keeps
    // its title and blank line but gets no numbers.
    const QVector<QStringList> expected {
        {"Input data verification", "   ",
         "Horizontal eye movement signal: eye movement - horizontal",
         "Vertical eye movement signal  : not selected", "   "},
        {"Head rotation velocity signal for X axis (roll)  : head velocity - X",
         "   Calibration factor: 5.456", "   Calibration offset: calculated automatically", "   "},
        {"Head rotation velocity signal for Y axis (pitch)  : not selected", "   "},
        {"Head rotation velocity signal for Z axis (yaw)  : head velocity - Z",
         "   Calibration factor: 0.100", "   Calibration offset: 1999.250", "   "},
        {"Accelerometer X signal: head acceleration - X", "   Factor value: 993.000",
         "   Offset value: 2048.000", "   "},
        {"Accelerometer Y signal: not selected", "   "},
        {"Accelerometer Z signal: head acceleration - Z", "   Factor value: 1000.500",
         "   Offset value: -12.500", "   "},
        {"Pulsoxymeter infra-red light signal: pulsoxymeter infrared", "   "},
        {"Source data file: /data/rec.vexa"},
        {"   ", "Verification process finished - input correct!"}};
    QCOMPARE(groups, expected);
}

void TestProcessingSetup::summaryKeepsNames()
{
    // Names that look like placeholders are not filled in again.
    ProcessingInputs in;
    // If the text were built with chained arg() calls, the %1 inside an inserted name would be
    // taken as a marker by the next call and replaced.
    in.horzEye = "eye %1 %2";
    in.sourceFile = "a%1.vexa";
    const QVector<QStringList> groups = processingSummary(in);
    QCOMPARE(groups.first().at(2), QStringLiteral("Horizontal eye movement signal: eye %1 %2"));
    // Index 8 is the source file block: one heading block, six sensor axes and the pulse come
    // before it.
    QCOMPARE(groups.at(8), QStringList {"Source data file: a%1.vexa"});
    QCOMPARE(groups.last().last(),
             QStringLiteral("Verification process finished - input correct!"));
}

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProcessingSetup)
#include "tst_processingsetup.moc"
