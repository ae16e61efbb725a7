#include "blinksdetectparams.h"
#include "detectionparams.h"
#include "detectionprofiles.h"
#include "dialoganswers.h"
#include "filebytes.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The blink detection parameters dialog: spin boxes that clamp and round, OK,
// Load (which replaces the record), Save and Defaults.
class TestBlinksDetectParams : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void showsRecordClamped();
    void okTakesSpinBoxes();
    void defaultsReplaceRecord();
    void loadReplacesRecord();
    void loadFailureWarns();
    void saveWritesShownValues_data();
    void saveWritesShownValues();
    void saveFailureWarns();

private:
    QTemporaryDir m_dir;
};

namespace {

const BlinkDetectionParams record = blinkParams(150, 80, 10, 200, 12, 0.6, 1.4, 100, 400);

void pressOk(BlinksDetectParams &dlg)
{
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
}

} // namespace

void TestBlinksDetectParams::form()
{
    BlinksDetectParams dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Blinks detection parameters"));
    QCOMPARE(dlg.m_sDirLoad, QStringLiteral("."));
    QCOMPARE(dlg.m_sDirSave, QStringLiteral("."));
    QVERIFY(!dlg.buttonLoad->icon().isNull());
    // The form's spin boxes hold the ranges that clamping follows.
    const QList<QPair<QDoubleSpinBox *, SpinRange>> doubles {
        {dlg.spinPeakMinVel1, BlinkProfile::peakVel1Range},
        {dlg.spinPeakMinVel2, BlinkProfile::peakVel2Range},
        {dlg.spinInitVel, BlinkProfile::minVelRange},
        {dlg.spinMinAmplitude, BlinkProfile::minAmplitudeRange},
        {dlg.spinMinAmpRelation, BlinkProfile::minAmplitudeRelationRange},
        {dlg.spinMaxAmpRelation, BlinkProfile::maxAmplitudeRelationRange}};
    for (const auto &s : doubles) {
        QCOMPARE(s.first->minimum(), s.second.minimum);
        QCOMPARE(s.first->maximum(), s.second.maximum);
        QCOMPARE(s.first->singleStep(), s.second.step);
        QCOMPARE(s.first->decimals(), s.second.decimals);
    }
    const QList<QPair<QSpinBox *, SpinRange>> ints {
        {dlg.spinPeaksMaxDistance, BlinkProfile::maxPeaksDistanceRange},
        {dlg.spinMinDuration, BlinkProfile::minDurationRange},
        {dlg.spinMaxDuration, BlinkProfile::maxDurationRange}};
    for (const auto &s : ints) {
        QCOMPARE(s.first->minimum(), int(s.second.minimum));
        QCOMPARE(s.first->maximum(), int(s.second.maximum));
        QCOMPARE(s.first->singleStep(), int(s.second.step));
    }
    // The form starts on the built-in defaults.
    pressOk(dlg);
    QCOMPARE(dlg.params(), BlinkProfile::builtInDefaults());
}

void TestBlinksDetectParams::showsRecordClamped()
{
    const BlinkDetectionParams wide = blinkParams(2000, 100, 20, 0, 15, 0.123, 1.5, 200, 5000);
    BlinksDetectParams dlg;
    dlg.setParams(wide);
    QCOMPARE(dlg.params(), wide); // the record itself is not clamped
    QCOMPARE(dlg.spinPeakMinVel1->value(), 1000.0);
    QCOMPARE(dlg.spinPeaksMaxDistance->value(), 10);
    QCOMPARE(dlg.spinMinAmpRelation->value(), 0.12);
    QCOMPARE(dlg.spinMaxDuration->value(), 3000);
    pressOk(dlg);
    QCOMPARE(dlg.params(), BlinkProfile::shown(wide));
}

void TestBlinksDetectParams::okTakesSpinBoxes()
{
    DialogAnswers answers;
    BlinksDetectParams dlg;
    dlg.setParams(record);
    dlg.spinPeakMinVel2->setValue(95);
    dlg.spinMinDuration->setValue(600); // above the maximum: accepted
    pressOk(dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.params(), blinkParams(150, 95, 10, 200, 12, 0.6, 1.4, 600, 400));
    QVERIFY(answers.requests().isEmpty());
}

void TestBlinksDetectParams::defaultsReplaceRecord()
{
    BlinksDetectParams dlg;
    dlg.setParams(record);
    dlg.buttonDefaults->click();
    QCOMPARE(dlg.params(), BlinkProfile::builtInDefaults());
    pressOk(dlg);
    QCOMPARE(dlg.params(), blinkParams(200, 100, 20, 150, 15, 0.5, 1.5, 200, 500));

    const BlinkDetectionParams own = blinkParams(10, 20, 30, 40, 50, 1, 2, 60, 70);
    BlinksDetectParams other;
    other.setParams(record, own);
    other.buttonDefaults->click();
    pressOk(other);
    QCOMPARE(other.params(), own);
}

void TestBlinksDetectParams::loadReplacesRecord()
{
    const QString folder = m_dir.filePath(QStringLiteral("load"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/wide.bdp");
    QVERIFY(writeFileBytes(path,
                           "!!! Blinks detection parameters file - DO NOT EDIT MANUALLY !!!\n"
                           "Version: 1\npeak_vel_1: 300\npeak_vel_2: 120\n"
                           "max_peaks_distance: 150.5\nmin_vel: 25\nmin_amplitude: 10\n"
                           "min_amplitude_relation: 0.123\nmax_amplitude_relation: 2\n"
                           "min_duration: 100\nmax_duration: 5000\n"));
    const BlinkDetectionParams loaded = blinkParams(300, 120, 25, 0, 10, 0.123, 2, 100, 5000);

    DialogAnswers answers;
    answers.push(path);
    BlinksDetectParams dlg;
    dlg.setParams(record, blinkParams(1, 1, 1, 1, 1, 1, 1, 1, 1));
    dlg.m_sDirLoad = m_dir.path();
    dlg.buttonLoad->click();

    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &r = answers.requests().at(0);
    QCOMPARE(r.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(r.title, QStringLiteral("Select blinks detection profile"));
    QCOMPARE(r.dir, m_dir.path());
    QCOMPARE(r.filter, QStringLiteral("Blinks detection profile (*.bdp);;All files (*)"));
    QCOMPARE(dlg.m_sDirLoad, folder);
    // The file's values become the record as read, the boxes show them clamped.
    QCOMPARE(dlg.params(), loaded);
    QCOMPARE(dlg.spinPeaksMaxDistance->value(), 10);
    QCOMPARE(dlg.spinMinAmpRelation->value(), 0.12);
    QCOMPARE(dlg.spinMaxDuration->value(), 3000);
    // Load also brings back the built-in defaults for Defaults.
    dlg.buttonDefaults->click();
    QCOMPARE(dlg.params(), BlinkProfile::builtInDefaults());
}

void TestBlinksDetectParams::loadFailureWarns()
{
    const QString path = m_dir.filePath(QStringLiteral("v2.bdp"));
    QVERIFY(writeFileBytes(path,
                           "!!! Blinks detection parameters file - DO NOT EDIT MANUALLY !!!\n"
                           "Version: 2\n"));
    DialogAnswers answers;
    answers.push(path);
    BlinksDetectParams dlg;
    dlg.setParams(record);
    dlg.buttonLoad->click();

    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(1).title, dlg.windowTitle());
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("Failed to load parameters from file %1").arg(path));
    QCOMPARE(dlg.params(), record);
    QCOMPARE(dlg.spinPeakMinVel1->value(), 150.0);
}

void TestBlinksDetectParams::saveWritesShownValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");

    QTest::newRow("profile filter adds the suffix") << "mine"
                                                    << "Blinks detection profile (*.bdp)"
                                                    << "mine.bdp";
    QTest::newRow("all files: the name as given") << "mine"
                                                  << "All files (*)"
                                                  << "mine";
    QTest::newRow("a name with a suffix keeps it") << "mine.txt"
                                                   << "Blinks detection profile (*.bdp)"
                                                   << "mine.txt";
}

void TestBlinksDetectParams::saveWritesShownValues()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, file);

    QTemporaryDir dir;
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(dir.filePath(name), filter));
    BlinksDetectParams dlg;
    dlg.setParams(record);
    dlg.spinPeakMinVel2->setValue(95);
    dlg.spinMaxAmpRelation->setValue(2.25);
    dlg.buttonSave->click();

    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).kind, DialogSeam::Request::SaveFile);
    QCOMPARE(answers.requests().at(0).title,
             QStringLiteral("Select blinks detection profile name"));
    QCOMPARE(dlg.m_sDirSave, dir.path());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {file});
    BlinkDetectionParams back;
    QVERIFY(BlinkProfile::read(dir.filePath(file), &back));
    QCOMPARE(back, blinkParams(150, 95, 10, 200, 12, 0.6, 2.25, 100, 400));
    QCOMPARE(dlg.params(), record); // Save does not change the record
}

void TestBlinksDetectParams::saveFailureWarns()
{
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/x.bdp"));
    DialogAnswers answers;
    answers.push(path);
    BlinksDetectParams dlg;
    dlg.buttonSave->click();

    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("Failed to save parameters from file %1").arg(path));
}

QTEST_MAIN(TestBlinksDetectParams)
#include "tst_blinksdetectparams.moc"
