/*
 * Runs Qt Test cases against the real DataProcessingDlg, reading and driving its widgets through
 * dlg.ui. Each test builds its own dialog, so no widget state passes from one test to the next.
 * Where a data file is needed, NamedRecording makes a recording in memory, write() saves it to the
 * temporary folder, and setFile() loads it before the widgets are compared. ProcessingOptions
 * values travel as vectors of twelve flags, converted by checks() and fromChecks(), so that a row
 * of test data can hold them. Native dialogs are answered in advance through DialogAnswers.
 */
#include "appconfig.h"
#include "comboinput.h"
#include "dataprocessingdlg.h"
#include "dialoganswers.h"
#include "formproperties.h"
#include "namedrecording.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The processing wizard's form, its options, how it prepares its pages for a
// data file, and its page flow up to the run.
class TestDataProcessingDlg : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before every data row, so a row never sees
    // files left by an earlier one.
    void init();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending, then
    // runs that slot once per row. Renaming one means renaming the other.
    void startingWidgets_data();
    void startingWidgets();
    void titleFonts();
    void optionsRoundTrip();
    void optionsEnableGroups_data();
    void optionsEnableGroups();
    void offsetFollowsFixed();

    void preselection_data();
    void preselection();
    void comboItems();
    void calibrationSpins_data();
    void calibrationSpins();
    void choosingAnotherSignal();
    void headerNotLoaded();
    void destination();
    void changeDestination_data();
    void changeDestination();

    void navigation();
    void summaryRewritten();
    void cancelOutsideRun();

private:
    // The default name matters to changeDestination(), whose rows expect "rec processed.vexa" and
    // use "rec.vexa" as the source.
    QString write(const TestRecording::Recording &r, const QString &name = "rec.vexa");

    // Owns the folder; replacing or destroying the object also removes the folder and the
    // recordings in it.
    QScopedPointer<QTemporaryDir> m_dir;
};

using Indexes = QVector<int>;

// Fixes the position of each flag for all test data here: 0-1 eye velocity, 2-4 head position X to
// Z, 5-10 calibration then tilt for accelerometer X, Y and Z, 11 heart rate. For example, index 6
// is accTiltX and index 9 is accCalibZ. Changing this order means changing every row that lists
// flags.
static QVector<bool> checks(const ProcessingOptions &o)
{
    return {o.eyeVelX,  o.eyeVelY,   o.headPosX, o.headPosY,  o.headPosZ, o.accCalibX,
            o.accTiltX, o.accCalibY, o.accTiltY, o.accCalibZ, o.accTiltZ, o.heartRate};
}

// Inverse of checks(). The braces fill the members in the order they are declared in
// ProcessingOptions, so that order must match the list in checks(). The vector must have at least
// twelve entries, because operator[] does not extend it.
static ProcessingOptions fromChecks(const QVector<bool> &c)
{
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]};
}

// Used as the starting point where a test must see steps being switched off: with everything on, a
// step that ends up off was cleared by the dialog.
static const ProcessingOptions allOn {true, true, true, true, true, true,
                                      true, true, true, true, true, true};

void TestDataProcessingDlg::init()
{
    // reset() deletes the previous folder object, which removes that folder from the disk.
    m_dir.reset(new QTemporaryDir);
    // A failure here makes Qt Test skip the test function, so no test runs without a usable
    // folder.
    QVERIFY(m_dir->isValid());
}

// Returns the path of the saved file, ready to be passed to setFile(). Writing the same name twice
// in one test would aim at the same path.
QString TestDataProcessingDlg::write(const TestRecording::Recording &r, const QString &name)
{
    return TestRecording::writeInto(m_dir->path(), r, name);
}

// Each row names a widget, one of its properties and the value expected right after construction,
// before any options or file are set. Enum and flag values are cast to int so that they are held
// as plain numbers.
void TestDataProcessingDlg::startingWidgets_data()
{
    FormProperties::addColumns();
    const auto row = FormProperties::addRow;
    row("DataProcessingDlg", "windowTitle", QStringLiteral("Data processing"));
    row("stackMain", "currentIndex", 0);
    row("stackMain", "frameShape", int(QFrame::NoFrame));
    row("labelTitleEye", "text", QStringLiteral("Eye position signals"));
    row("labelTitleGyro", "text", QStringLiteral("Head rotation velocity signals (gyroscopes)"));
    row("labelTitleAccel", "text",
        QStringLiteral("Head tilt / acceleration signals (accelerometers)"));
    row("labelTitlePulse", "text", QStringLiteral("Pulsoxymeter infra-red light signal"));
    row("labelTitleFile", "text", QStringLiteral("Destination file name"));
    row("labelTitleReport", "text", QStringLiteral("Data processing report"));
    row("labelNumPage1", "text", QStringLiteral("1/6"));
    row("labelNumPage6", "text", QStringLiteral("6/6"));
    row("textLabel1_2_2_2", "text", QStringLiteral("Veritcal eye position signal"));
    row("buttonGroup13_2", "flat", true);
    row("buttonGroup13_2_2", "enabled", true);
    // The signal groups start disabled because no processing step is checked yet;
    // optionsEnableGroups() covers how they become enabled.
    row("buttonGroup2_3", "enabled", false);
    row("buttonGroup2_3", "flat", false);
    row("buttonGroup2_2_3", "enabled", false);
    row("groupAccZ", "enabled", false);
    // Automatic offset is the starting mode, which is why the fixed offset boxes start disabled
    // and the first summary says "calculated automatically".
    row("radioGyroOffsetAutoY", "checked", true);
    row("radioGyroOffsetCustomY", "text", QStringLiteral("fixed"));
    row("spinGyroOffsetZ", "enabled", false);
    row("textLabel4_2_4_2", "text", QStringLiteral("Calibration factor [au/deg/s]"));
    row("label", "text", QStringLiteral("Calibration factor [au/g]"));
    row("label_6", "text", QStringLiteral("Calibration offset [au]"));
    row("labelAccZ", "text", QStringLiteral("Acceleration in Z axis signal (gravity)"));
    row("checkAccYCalibrate", "text", QStringLiteral("calibrate as Earth gravity (g)"));
    row("checkHeartRate", "checked", false);
    row("checkEyeVelHorz", "checked", false);
    row("spinGyroFactorX", "decimals", 3);
    // The starting range matters to later tests: calibrationSpins() loads factors outside 0.25 to
    // 4095, and expects the untouched X axis to stay at 0.25.
    row("spinGyroFactorX", "minimum", 0.25);
    row("spinGyroFactorX", "maximum", 4095.0);
    row("spinGyroFactorX", "singleStep", 0.25);
    row("spinGyroFactorX", "value", 0.25);
    row("spinGyroOffsetY", "decimals", 1);
    row("spinGyroOffsetY", "value", 0.0);
    row("spinAccFactorZ", "minimum", 1.0);
    row("spinAccFactorZ", "value", 1.0);
    row("spinAccOffsetX", "maximum", 4095.0);
    row("spinAccOffsetX", "alignment", int(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter));
    row("labelOutputName", "textFormat", int(Qt::RichText));
    row("labelOutputName", "wordWrap", false);
    row("labelOutputFolder", "frameShadow", int(QFrame::Sunken));
    row("buttonOutputFile", "text", QStringLiteral("Change"));
    row("editReport", "readOnly", false);
    row("buttonCancel", "text", QStringLiteral("Cancel"));
    row("buttonCancel", "shortcut", QKeySequence(QStringLiteral("Ctrl+R")));
    row("buttonCancel", "iconSize", QSize(24, 24));
    row("buttonBack", "text", QStringLiteral("Back"));
    row("buttonNext", "text", QStringLiteral("Next"));
    row("buttonNext", "enabled", true);
    row("frame", "frameShadow", int(QFrame::Raised));
}

void TestDataProcessingDlg::startingWidgets()
{
    DataProcessingDlg dlg;
    FormProperties::verify(&dlg);
}

void TestDataProcessingDlg::titleFonts()
{
    // Sizes are compared relative to an ordinary label instead of as fixed point sizes, so the
    // result does not depend on the default font of the machine.
    DataProcessingDlg dlg;
    QCOMPARE(dlg.size(), QSize(655, 595));
    QVERIFY(!dlg.ui.buttonNext->icon().isNull());
    QVERIFY(!dlg.ui.buttonCancel->icon().isNull());
    const QFont plain = dlg.ui.textLabel10->font();
    for (QLabel *label : {dlg.ui.labelTitleReport, dlg.ui.labelNumPage3}) {
        QCOMPARE(label->font().weight(), int(QFont::Bold));
        // Titles and page numbers are one and a half times the plain size: with a 10 point label
        // they must be 15 point.
        QCOMPARE(label->font().pointSizeF(), plain.pointSizeF() * 1.5);
    }
    QCOMPARE(dlg.ui.labelAccY->font().weight(), int(QFont::Bold));
    // The step check boxes for head position are bold but keep the plain size, while the heart
    // rate box keeps the plain weight too.
    QCOMPARE(dlg.ui.checkHeadPosZ->font().pointSizeF(), plain.pointSizeF());
    QCOMPARE(dlg.ui.checkHeadPosZ->font().weight(), int(QFont::Bold));
    QCOMPARE(dlg.ui.checkHeartRate->font().weight(), plain.weight());
}

void TestDataProcessingDlg::optionsRoundTrip()
{
    DataProcessingDlg dlg;
    // Calibration and tilt differ on every accelerometer axis (X off/on, Y on/off, Z on/off), so
    // swapping the two flags of an axis on the way in or out would change the result.
    const QVector<bool> pattern {true, false, true,  true, false, false,
                                 true, true,  false, true, false, true};
    dlg.setOptions(fromChecks(pattern));
    QCOMPARE(checks(dlg.options()), pattern);
    // Checks the widgets themselves, since a mix-up made the same way in setOptions() and
    // options() would cancel out in the round trip.
    QVERIFY(dlg.ui.checkAccXHeadTilt->isChecked());
    QVERIFY(!dlg.ui.checkAccXCalibrate->isChecked());
    dlg.ui.checkHeartRate->setChecked(false);
    QVERIFY(!dlg.options().heartRate);
}

// Shows which flags open which group: each head position axis has its own group, while an
// accelerometer group opens for either calibration or tilt. Eye velocity and heart rate open none
// of the six.
void TestDataProcessingDlg::optionsEnableGroups_data()
{
    QTest::addColumn<QVector<bool>>("options");
    // buttonGroup2_3, buttonGroup2_2_2, buttonGroup2_2_3, groupAccX, groupAccY, groupAccZ
    QTest::addColumn<QVector<bool>>("enabled");
    const QVector<bool> off(12, false);
    QVector<bool> headY = off;
    headY[3] = true;
    QVector<bool> tiltX = off;
    tiltX[6] = true;
    QVector<bool> calibZ = off;
    calibZ[9] = true;
    QVector<bool> eyesAndHeart = off;
    eyesAndHeart[0] = eyesAndHeart[1] = eyesAndHeart[11] = true;
    QTest::newRow("none") << off << QVector<bool>(6, false);
    QTest::newRow("all") << QVector<bool>(12, true) << QVector<bool>(6, true);
    QTest::newRow("head position Y")
        << headY << QVector<bool> {false, true, false, false, false, false};
    QTest::newRow("tilt X alone") << tiltX
                                  << QVector<bool> {false, false, false, true, false, false};
    QTest::newRow("calibration Z alone")
        << calibZ << QVector<bool> {false, false, false, false, false, true};
    QTest::newRow("steps without a group") << eyesAndHeart << QVector<bool>(6, false);
}

void TestDataProcessingDlg::optionsEnableGroups()
{
    QFETCH(QVector<bool>, options);
    QFETCH(QVector<bool>, enabled);
    DataProcessingDlg dlg;
    dlg.setOptions(fromChecks(options));
    const QVector<bool> actual {
        dlg.ui.buttonGroup2_3->isEnabled(),   dlg.ui.buttonGroup2_2_2->isEnabled(),
        dlg.ui.buttonGroup2_2_3->isEnabled(), dlg.ui.groupAccX->isEnabled(),
        dlg.ui.groupAccY->isEnabled(),        dlg.ui.groupAccZ->isEnabled()};
    QCOMPARE(actual, enabled);

    // Switching a step off again disables its group.
    dlg.setOptions(fromChecks(QVector<bool>(12, false)));
    QVERIFY(!dlg.ui.buttonGroup2_2_2->isEnabled());
    QVERIFY(!dlg.ui.groupAccX->isEnabled());
}

void TestDataProcessingDlg::offsetFollowsFixed()
{
    DataProcessingDlg dlg;
    // click() does nothing on a disabled button, so the head position steps must be on before the
    // radio buttons can be clicked.
    dlg.setOptions(allOn);
    QVERIFY(!dlg.ui.spinGyroOffsetX->isEnabled());
    dlg.ui.radioGyroOffsetCustomX->click();
    QVERIFY(dlg.ui.spinGyroOffsetX->isEnabled());
    dlg.ui.spinGyroOffsetX->setValue(2001.5);
    dlg.ui.radioGyroOffsetAutoX->click();
    QVERIFY(!dlg.ui.spinGyroOffsetX->isEnabled());
    // Going back to automatic only disables the box; the value typed for the fixed mode is kept.
    QCOMPARE(dlg.ui.spinGyroOffsetX->value(), 2001.5);
    // Each axis has its own pair.
    QVERIFY(dlg.ui.radioGyroOffsetAutoY->isChecked());
    // Turning the step off must leave the offset box unavailable. isEnabledTo(&dlg) looks at the
    // box and its parents below the dialog, leaving out the state of the dialog itself.
    dlg.ui.checkHeadPosX->setChecked(false);
    QVERIFY(!dlg.ui.spinGyroOffsetX->isEnabledTo(&dlg));
}

// Combo index 0 is "not selected", so a signal at channel n is expected at index n + 1. The
// checked column uses the order of checks() and starts from all steps on.
void TestDataProcessingDlg::preselection_data()
{
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::addColumn<QVector<int>>(
        "calibratedAxes"); // accelerometer signals calibrated in the file
    // comboHorzEyeSig .. comboPulsSig
    QTest::addColumn<Indexes>("indexes");
    QTest::addColumn<QVector<bool>>("checked");

    const QVector<bool> all(12, true);
    const QVector<bool> none(12, false);
    QTest::newRow("recorder") << NamedRecording::recorderNames() << QVector<int> {}
                              << Indexes {1, 2, 3, 4, 5, 6, 7, 8, 9} << all;
    // Channels 5 and 7 are the X and Z accelerometers. Being calibrated already, they lose their
    // calibration steps (flags 5 and 9), while their tilt steps stay on.
    QTest::newRow("calibrated accelerometers")
        << NamedRecording::recorderNames() << QVector<int> {5, 7}
        << Indexes {1, 2, 3, 4, 5, 6, 7, 8, 9}
        << QVector<bool> {true, true, true, true, true, false, true, true, true, false, true, true};
    QTest::newRow("no signals") << QList<QByteArray> {} << QVector<int> {} << Indexes(9, 0) << none;
    QTest::newRow("no recorder signal")
        << QList<QByteArray> {"light", "battery"} << QVector<int> {} << Indexes(9, 0) << none;
    // Only the second name is recognised, giving index 2 for the vertical eye signal and leaving
    // flag 1 as the one step still on. A lower-case "x" is not taken for the X axis.
    QTest::newRow("case variants")
        << QList<QByteArray> {"Eye position", "eye movement - vertical", "head acceleration - x",
                              "Pulsoxymeter infrared"}
        << QVector<int> {} << Indexes {0, 2, 0, 0, 0, 0, 0, 0, 0}
        << QVector<bool> {false, true,  false, false, false, false,
                          false, false, false, false, false, false};
    // Already computed signals must not be picked in place of their sources: the horizontal eye
    // box takes entry 1 and not the velocity at 2, and gyroscope X takes entry 3 and not the
    // calibrated signal at 4.
    QTest::newRow("derived signals after their sources")
        << QList<QByteArray> {"eye movement - horizontal",
                              "eye movement - horizontal velocity",
                              "head velocity X",
                              "head velocity X (roll) calibrated ",
                              "head position X (roll)",
                              "hemoglobine  - total",
                              "heart rate"}
        << QVector<int> {} << Indexes {1, 0, 3, 0, 0, 0, 0, 0, 6}
        << QVector<bool> {true,  false, true,  false, false, false,
                          false, false, false, false, false, true};
    // Gyroscope Z gets entry 3, "head velocity Z", although two similar names come before it, so
    // position in the file alone does not decide.
    QTest::newRow("duplicates and an exact name")
        << QList<QByteArray> {"head velocity - Z", "head velocity - Z (spare)", "head velocity Z",
                              "right eye - horizontal", "right eye - vertical"}
        << QVector<int> {} << Indexes {4, 5, 0, 0, 3, 0, 0, 0, 0}
        << QVector<bool> {true,  true,  false, false, true,  false,
                          false, false, false, false, false, false};
}

void TestDataProcessingDlg::preselection()
{
    QFETCH(QList<QByteArray>, names);
    QFETCH(QVector<int>, calibratedAxes);
    QFETCH(Indexes, indexes);
    QFETCH(QVector<bool>, checked);

    TestRecording::Recording r = NamedRecording::withNames(names);
    // The values differ from the 993 and 2048 shown for an uncalibrated accelerometer, so finding
    // them in the boxes proves that they came from the file.
    for (int i : calibratedAxes) {
        r.channels[i].calibrated = true;
        r.channels[i].factor = 1000.0;
        r.channels[i].offset = 2000.0;
    }
    DataProcessingDlg dlg;
    // Must come before setFile(), which switches off steps that have no signal or are already done
    // but does not switch any on.
    dlg.setOptions(allOn);
    QVERIFY(dlg.setFile(write(r)));

    const Indexes actual {
        dlg.ui.comboHorzEyeSig->currentIndex(), dlg.ui.comboVertEyeSig->currentIndex(),
        dlg.ui.comboGyroSigX->currentIndex(),   dlg.ui.comboGyroSigY->currentIndex(),
        dlg.ui.comboGyroSigZ->currentIndex(),   dlg.ui.comboAccXSig->currentIndex(),
        dlg.ui.comboAccYSig->currentIndex(),    dlg.ui.comboAccZSig->currentIndex(),
        dlg.ui.comboPulsSig->currentIndex()};
    QCOMPARE(actual, indexes);
    QCOMPARE(checks(dlg.options()), checked);
    // Groups follow the steps that stay.
    QCOMPARE(dlg.ui.buttonGroup2_3->isEnabled(), checked[2]);
    // The X accelerometer group stays open while either of its steps remains: in the calibrated
    // row flag 5 is off but flag 6 keeps it enabled.
    QCOMPARE(dlg.ui.groupAccX->isEnabled(), checked[5] || checked[6]);
    for (int i : calibratedAxes) {
        // Only channels 5 and 7 are handled, and anything other than 5 is taken as the Z axis. A
        // row with another channel needs this choice extended.
        QDoubleSpinBox *factor = i == 5 ? dlg.ui.spinAccFactorX : dlg.ui.spinAccFactorZ;
        QDoubleSpinBox *offset = i == 5 ? dlg.ui.spinAccOffsetX : dlg.ui.spinAccOffsetZ;
        QCOMPARE(factor->value(), 1000.0);
        QCOMPARE(offset->value(), 2000.0);
    }
}

void TestDataProcessingDlg::comboItems()
{
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(write(NamedRecording::withNames({"light", "head velocity - X"}))));
    for (QComboBox *combo : {dlg.ui.comboHorzEyeSig, dlg.ui.comboGyroSigX, dlg.ui.comboPulsSig}) {
        // Two channels plus the "not selected" entry, which every box gets whatever kind of signal
        // it is for.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("not selected"));
        QCOMPARE(combo->itemText(1), QStringLiteral("light"));
        QCOMPARE(combo->itemText(2), QStringLiteral("head velocity - X"));
        // The visible count follows the number of entries, so the whole list opens without
        // scrolling.
        QCOMPARE(combo->maxVisibleItems(), 3);
    }
}

// Covers what the boxes show for values the form's own settings could not hold. A spin box clamps
// to its range and rounds to its decimals, so the dialog has to adapt both before setting the
// value.
void TestDataProcessingDlg::calibrationSpins_data()
{
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("shownFactor");
    QTest::addColumn<double>("shownOffset");
    // The 3.0 and 4.0 stored in the file are ignored when the channel is not marked as calibrated;
    // the gyroscope defaults appear instead.
    QTest::newRow("not calibrated") << false << 3.0 << 4.0 << 5.456 << 2048.0;
    QTest::newRow("own calibration") << true << 4.5 << 2050.5 << 4.5 << 2050.5;
    QTest::newRow("factor below the form's range") << true << 0.1 << 2048.0 << 0.1 << 2048.0;
    QTest::newRow("negative offset") << true << 5.0 << -20.0 << 5.0 << -20.0;
    QTest::newRow("large values") << true << 8000.0 << 32768.0 << 8000.0 << 32768.0;
    // Three decimals are enough here, so 5.4567 is shown rounded as 5.457.
    QTest::newRow("more digits than shown") << true << 5.4567 << 2048.0 << 5.457 << 2048.0;
    // At three decimals this factor would become 0.000, so the box must use more digits.
    QTest::newRow("small factor") << true << 0.0004 << 2048.0 << 0.0004 << 2048.0;
}

void TestDataProcessingDlg::calibrationSpins()
{
    QFETCH(bool, calibrated);
    QFETCH(double, factor);
    QFETCH(double, offset);
    TestRecording::Recording r = NamedRecording::withNames({"head velocity - Y"});
    r.channels[0].calibrated = calibrated;
    r.channels[0].factor = factor;
    r.channels[0].offset = offset;
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(write(r)));
    // QTEST compares with the named column of the current row, which is why the two expected
    // values are not fetched above.
    QTEST(dlg.ui.spinGyroFactorY->value(), "shownFactor");
    QTEST(dlg.ui.spinGyroOffsetY->value(), "shownOffset");
    // The other axes keep the form's starting values.
    QCOMPARE(dlg.ui.spinGyroFactorX->value(), 0.25);
    QCOMPARE(dlg.ui.spinAccOffsetZ->value(), 0.0);
}

void TestDataProcessingDlg::choosingAnotherSignal()
{
    TestRecording::Recording r = NamedRecording::withNames(
        {"head acceleration - X", "spare accelerometer", "head velocity - X", "spare gyroscope"});
    // Both values lie below the form's minimums of 1.0 and 0.0, so loading them widens the ranges,
    // and the next choice has to undo that.
    r.channels[0].calibrated = true;
    r.channels[0].factor = 0.5;
    r.channels[0].offset = -100.0;
    r.channels[3].calibrated = true;
    r.channels[3].factor = 7.25;
    r.channels[3].offset = 1900.0;
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(write(r)));
    QCOMPARE(dlg.ui.spinAccFactorX->value(), 0.5);
    QCOMPARE(dlg.ui.spinAccOffsetX->value(), -100.0);

    // Another signal: its calibration, and the form's ranges again.
    QVERIFY(ComboInput::pick(dlg.ui.comboAccXSig, 2));
    QCOMPARE(dlg.ui.spinAccFactorX->value(), 993.0);
    QCOMPARE(dlg.ui.spinAccOffsetX->value(), 2048.0);
    QCOMPARE(dlg.ui.spinAccFactorX->minimum(), 1.0);
    QCOMPARE(dlg.ui.spinAccOffsetX->minimum(), 0.0);

    // Index 4 is channel 3, the calibrated spare gyroscope.
    QVERIFY(ComboInput::pick(dlg.ui.comboGyroSigX, 4));
    QCOMPARE(dlg.ui.spinGyroFactorX->value(), 7.25);
    QCOMPARE(dlg.ui.spinGyroOffsetX->value(), 1900.0);

    // "not selected" leaves the values; steps and offset mode are not touched.
    dlg.ui.radioGyroOffsetCustomX->setChecked(true);
    QVERIFY(ComboInput::pick(dlg.ui.comboGyroSigX, 0));
    QCOMPARE(dlg.ui.spinGyroFactorX->value(), 7.25);
    QCOMPARE(dlg.ui.spinGyroOffsetX->value(), 1900.0);
    QVERIFY(dlg.ui.radioGyroOffsetCustomX->isChecked());
    // No options were set in this test, so the step started off; choosing a signal does not turn
    // it on.
    QVERIFY(!dlg.ui.checkHeadPosX->isChecked());
}

void TestDataProcessingDlg::headerNotLoaded()
{
    const QString missing = m_dir->filePath("missing.vexa");
    QFile garbage(m_dir->filePath("garbage.vexa"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a data file");
    // Closing flushes the text to disk before setFile() reads the file.
    garbage.close();
    for (const QString &path : {missing, garbage.fileName()}) {
        DataProcessingDlg dlg;
        dlg.setOptions(allOn);
        // Has to be registered before the call that logs it. It also acts as a check, because the
        // test fails if this exact message does not arrive.
        QTest::ignoreMessage(
            QtDebugMsg,
            qPrintable(
                QStringLiteral("ProcessWizard::setFile() - load data header failed from file ")
                + path));
        QVERIFY(!dlg.setFile(path));
        // A failed load leaves the pages as they were: no entries, no output name, and the options
        // still all on instead of cleared for lack of signals.
        QCOMPARE(dlg.ui.comboHorzEyeSig->count(), 0);
        QCOMPARE(dlg.ui.labelOutputName->text(), QString());
        QCOMPARE(checks(dlg.options()), checks(allOn));
    }
}

void TestDataProcessingDlg::destination()
{
    // The name holds characters that have a meaning in HTML, to tell the stored path from the
    // displayed text.
    const QString source = write(NamedRecording::withNames({"light"}), "rec & <b>.vexa");
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(source));
    // The suggested name puts " processed" before the suffix, in the folder of the source, and
    // keeps the path unescaped.
    QCOMPARE(dlg.m_sOutputFile, m_dir->filePath("rec & <b> processed.vexa"));
    // The rich-text labels show the names as they are.
    QCOMPARE(dlg.ui.labelOutputName->text(), QStringLiteral("rec &amp; &lt;b&gt; processed.vexa"));
    QCOMPARE(dlg.ui.labelOutputFolder->text(), m_dir->path().toHtmlEscaped());
}

void TestDataProcessingDlg::changeDestination_data()
{
    QTest::addColumn<QString>("answer"); // relative to the folder; empty: cancelled
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("warnings");
    QTest::newRow("cancelled") << QString() << "rec processed.vexa" << 0;
    QTest::newRow("chosen") << "out.vexa"
                            << "out.vexa" << 0;
    // The chosen name is used exactly as given; no suffix is added.
    QTest::newRow("without suffix") << "out"
                                    << "out" << 0;
    QTest::newRow("the source") << "rec.vexa"
                                << "rec processed.vexa" << 1;
    // Names the source through a detour, so comparing the path strings alone would not reveal that
    // it is the same file.
    QTest::newRow("the source by another way") << "sub/../rec.vexa"
                                               << "rec processed.vexa" << 1;
}

void TestDataProcessingDlg::changeDestination()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QFETCH(int, warnings);
    // The folder has to exist for the path "sub/../rec.vexa" to lead to the source on file systems
    // that resolve each part.
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(write(NamedRecording::withNames({"light"}))));

    DialogAnswers answers;
    // One answer is enough for every row, because only the file chooser needs one; an empty string
    // stands for a cancelled chooser.
    answers.push(answer.isEmpty() ? QString() : m_dir->filePath(answer));
    dlg.ui.buttonOutputFile->click();
    // The chooser comes first and a refused choice adds one warning. Checking the size here also
    // makes the first() and last() calls below valid.
    QCOMPARE(answers.requests().size(), 1 + warnings);
    const DialogSeam::Request &chooser = answers.requests().first();
    QCOMPARE(chooser.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(chooser.title, QStringLiteral("Select destination file"));
    QCOMPARE(chooser.dir, m_dir->path());
    QCOMPARE(chooser.filter, QStringLiteral("Vexa data file (*.vexa);;All files (*)"));
    QCOMPARE(chooser.parent, &dlg);
    if (warnings) {
        QCOMPARE(answers.requests().last().icon, QMessageBox::Warning);
        QCOMPARE(answers.requests().last().title, QStringLiteral("Data processing"));
    }
    // After a cancel or a refusal the earlier suggestion remains, in the stored path as well as in
    // the label.
    QCOMPARE(dlg.m_sOutputFile, m_dir->filePath(expected));
    QCOMPARE(dlg.ui.labelOutputName->text(), expected);
}

void TestDataProcessingDlg::navigation()
{
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(write(NamedRecording::withNames(NamedRecording::recorderNames()))));

    // On the first page Back changes nothing, yet the button stays enabled.
    dlg.ui.buttonBack->click();
    QCOMPARE(dlg.ui.stackMain->currentIndex(), 0);
    QVERIFY(dlg.ui.buttonBack->isEnabled());
    for (int page = 1; page <= DataProcessingDlg::PageFile; ++page) {
        dlg.ui.buttonNext->click();
        QCOMPARE(dlg.ui.stackMain->currentIndex(), page);
        QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Next"));
    }
    // The report is still empty on the file page; the summary is written on the step to the report
    // page.
    QVERIFY(dlg.ui.editReport->toPlainText().isEmpty());
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataProcessingDlg::PageReport));
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Process"));
    QVERIFY(dlg.ui.buttonNext->isEnabled());
    const QString summary = dlg.ui.editReport->toPlainText();
    QVERIFY(summary.startsWith(QStringLiteral("Input data verification\n   \nHorizontal eye "
                                              "movement signal: eye movement - horizontal\n")));
    QVERIFY(summary.contains(QStringLiteral("   Calibration factor: 5.456\n   Calibration offset: "
                                            "calculated automatically\n")));
    QVERIFY(summary.endsWith(QStringLiteral("Source data file: ") + dlg.m_sSourceFile
                             + QStringLiteral("\n   \nVerification process finished - input "
                                              "correct!")));
    // toPlainText() turns both paragraph ends and soft line breaks into newlines, so this count
    // holds only if every line is a paragraph of its own.
    QCOMPARE(dlg.ui.editReport->document()->blockCount(), summary.count('\n') + 1);

    // Back leaves the report as it is.
    dlg.ui.buttonBack->click();
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataProcessingDlg::PageFile));
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Next"));
    QCOMPARE(dlg.ui.editReport->toPlainText(), summary);
    dlg.ui.buttonBack->click();
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataProcessingDlg::PagePulse));
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Next"));
}

void TestDataProcessingDlg::summaryRewritten()
{
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(write(NamedRecording::withNames({"light", "head velocity Z"}))));
    // Jumps straight to the last page before the report, since the summary is built from the
    // current widgets and not from the pages visited.
    dlg.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    dlg.ui.buttonNext->click();
    const QString first = dlg.ui.editReport->toPlainText();
    QVERIFY(first.contains(QStringLiteral("Horizontal eye movement signal: not selected\n")));
    QVERIFY(first.contains(QStringLiteral("(yaw)  : head velocity Z\n   Calibration factor: "
                                          "5.456\n   Calibration offset: calculated "
                                          "automatically\n")));

    dlg.ui.buttonBack->click();
    // Moving on again must replace the whole text, including anything typed into the editable
    // report.
    dlg.ui.editReport->setPlainText(QStringLiteral("typed by the user"));
    dlg.ui.radioGyroOffsetCustomZ->setChecked(true);
    dlg.ui.spinGyroOffsetZ->setValue(2000.5);
    QVERIFY(ComboInput::pick(dlg.ui.comboHorzEyeSig, 1));
    dlg.ui.buttonNext->click();
    const QString second = dlg.ui.editReport->toPlainText();
    QVERIFY(second.startsWith(QStringLiteral("Input data verification\n")));
    QVERIFY(second.contains(QStringLiteral("Horizontal eye movement signal: light\n")));
    // In fixed mode the summary takes the offset from the spin box and prints it with three
    // decimals, so 2000.5 becomes 2000.500.
    QVERIFY(second.contains(QStringLiteral("   Calibration offset: 2000.500\n")));
    QVERIFY(!second.contains(QStringLiteral("typed")));
}

void TestDataProcessingDlg::cancelOutsideRun()
{
    DataProcessingDlg dlg;
    // The spy has to be connected before the click, as it records only signals emitted after it is
    // created.
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    dlg.ui.buttonNext->click();
    dlg.ui.buttonCancel->click();
    QCOMPARE(rejected.count(), 1);
    // With no run in progress, Cancel closes the dialog as rejected and leaves the cancel flag
    // unset.
    QVERIFY(!dlg.m_bCancel);
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDataProcessingDlg)
#include "tst_dataprocessingdlg.moc"
