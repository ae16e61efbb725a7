#include "detectionparams.h"
#include "detectionprofiles.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "saccdetectparams.h"

#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The saccade detection parameters dialog: showing a record, OK, Load, Save
// and Defaults, answered through the dialog seam.
class TestSaccDetectParams : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void form();
    void showsRecord_data();
    void showsRecord();
    void okTakesFields_data();
    void okTakesFields();
    void okRefusesField_data();
    void okRefusesField();
    void defaultsReplaceRecord();
    void loadShowsProfile();
    void loadFailureWarns();
    void loadCancelled();
    void save_data();
    void save();
    void saveRefusesField_data();
    void saveRefusesField();
    void saveFailureWarns();
    void addedSuffixAsksBeforeReplacing_data();
    void addedSuffixAsksBeforeReplacing();

private:
    QTemporaryDir m_dir;
};

namespace {

// A record whose every field shows inside the dialog's ranges.
const SaccadeDetectionParams record = saccadeParams(5, 40, 10, 300, 25, 80, 2000, 0.5, 60);

QList<QLineEdit *> textFields(const SaccDetectParams &dlg)
{
    return {dlg.editInitVelThres, dlg.editSpeedThres, dlg.editSlopeThres, dlg.editMinAmp,
            dlg.editMaxAmp};
}

void pressOk(SaccDetectParams &dlg)
{
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
}

const QString sdpFilter = QStringLiteral("Saccade detection profile (*.sdp)");
const QString allFilter = QStringLiteral("All files (*)");

} // namespace

void TestSaccDetectParams::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestSaccDetectParams::form()
{
    SaccDetectParams dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Saccades detection parameters"));
    QCOMPARE(dlg.m_sDirLoad, QStringLiteral("."));
    QCOMPARE(dlg.m_sDirSave, QStringLiteral("."));
    QVERIFY(!dlg.buttonLoad->icon().isNull());
    QVERIFY(!dlg.buttonSave->icon().isNull());
    // The form's spin boxes hold the ranges that clamping follows.
    const QList<QPair<QSpinBox *, SpinRange>> spins {
        {dlg.spinGapTime, SaccadeProfile::gapRange},
        {dlg.spinMinTime, SaccadeProfile::minTimeRange},
        {dlg.spinMaxTime, SaccadeProfile::maxTimeRange}};
    for (const auto &s : spins) {
        QCOMPARE(s.first->minimum(), int(s.second.minimum));
        QCOMPARE(s.first->maximum(), int(s.second.maximum));
        QCOMPARE(s.first->singleStep(), int(s.second.step));
    }
}

void TestSaccDetectParams::showsRecord_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<SaccadeDetectionParams>("params");
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("C locale") << "C" << saccadeParams(5, 40, 10, 300, 25, 80, 2000, 0.5, 60)
                              << QList<int> {40, 10, 300}
                              << QStringList {"25", "80", "2000", "0.5", "60"};
    QTest::newRow("English groups thousands")
        << "en_US" << saccadeParams(5, 40, 10, 300, 20, 100, 1000, 1234567, 0.00001)
        << QList<int> {40, 10, 300} << QStringList {"20", "100", "1,000", "1.23457e+06", "1e-05"};
    QTest::newRow("Polish decimal comma")
        << "pl_PL" << saccadeParams(5, 40, 10, 300, 0.5, 12.25, 3, 1.5, 100)
        << QList<int> {40, 10, 300} << QStringList {"0,5", "12,25", "3", "1,5", "100"};
    QTest::newRow("spin boxes clamp")
        << "C" << saccadeParams(5, 20000, 0, 800, 1, 2, 3, 4, 5) << QList<int> {10000, 1, 500}
        << QStringList {"1", "2", "3", "4", "5"};
}

void TestSaccDetectParams::showsRecord()
{
    QFETCH(QString, locale);
    QFETCH(SaccadeDetectionParams, params);
    QFETCH(QList<int>, spins);
    QFETCH(QStringList, texts);

    QLocale::setDefault(QLocale(locale));
    SaccDetectParams dlg;
    dlg.setParams(params);
    QCOMPARE(dlg.params(), params); // shown, not changed
    QCOMPARE(
        (QList<int> {dlg.spinGapTime->value(), dlg.spinMinTime->value(), dlg.spinMaxTime->value()}),
        spins);
    QStringList shown;
    for (QLineEdit *edit : textFields(dlg))
        shown << edit->text();
    QCOMPARE(shown, texts);
}

void TestSaccDetectParams::okTakesFields_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<SaccadeDetectionParams>("expected");

    // local comes from the record given; no range or order check is made.
    QTest::newRow("C locale") << "C" << QStringList {"1", "2.5", "3e3", " 4 ", "-5"}
                              << saccadeParams(5, 40, 10, 300, 1, 2.5, 3000, 4, -5);
    QTest::newRow("Polish decimal comma") << "pl_PL" << QStringList {"0,5", "1,25", "2", "3", "4"}
                                          << saccadeParams(5, 40, 10, 300, 0.5, 1.25, 2, 3, 4);
    QTest::newRow("English thousands") << "en_US" << QStringList {"1,000", "0.5", "0", "10", "5"}
                                       << saccadeParams(5, 40, 10, 300, 1000, 0.5, 0, 10, 5);
    QTest::newRow("minimum above maximum") << "C" << QStringList {"20", "100", "1000", "50", "10"}
                                           << saccadeParams(5, 40, 10, 300, 20, 100, 1000, 50, 10);
}

void TestSaccDetectParams::okTakesFields()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    QFETCH(SaccadeDetectionParams, expected);

    QLocale::setDefault(QLocale(locale));
    DialogAnswers answers;
    SaccDetectParams dlg;
    dlg.setParams(record);
    for (int i = 0; i < texts.size(); ++i)
        textFields(dlg).at(i)->setText(texts.at(i));
    pressOk(dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.params(), expected);
    QVERIFY(answers.requests().isEmpty());
}

void TestSaccDetectParams::okRefusesField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("initial velocity") << 0 << ""
                                      << "Invalid initial velocity threshold field";
    QTest::newRow("speed") << 1 << "fast"
                           << "Invalid speed threshold field";
    QTest::newRow("slope") << 2 << "1,5"
                           << "Invalid slope threshold field";
    QTest::newRow("minimum amplitude") << 3 << "nan"
                                       << "Invalid minimum amplitude field";
    QTest::newRow("maximum amplitude") << 4 << "2x"
                                       << "Invalid maximum amplitude field";
    QTest::newRow("speed inf") << 1 << "inf"
                               << "Invalid speed threshold field";
    QTest::newRow("maximum amplitude -inf") << 4 << "-inf"
                                            << "Invalid maximum amplitude field";
}

void TestSaccDetectParams::okRefusesField()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    DialogAnswers answers;
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.spinGapTime->setValue(70);
    const QList<QLineEdit *> edits = textFields(dlg);
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(QString::number(i + 1));
    edits.at(field)->setText(text);
    pressOk(dlg);

    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(0).title, dlg.windowTitle());
    QCOMPARE(answers.requests().at(0).text, message);
    QCOMPARE(dlg.result(), int(QDialog::Rejected)); // still open
    // The spins and the fields before the refused one are in the record; the
    // rest keep their values.
    SaccadeDetectionParams expected = record;
    expected.gap = 70;
    double SaccadeDetectionParams::*const fields[]
        = {&SaccadeDetectionParams::init_vel, &SaccadeDetectionParams::min_speed,
           &SaccadeDetectionParams::min_slope, &SaccadeDetectionParams::min_amp,
           &SaccadeDetectionParams::max_amp};
    for (int i = 0; i < field; ++i)
        expected.*fields[i] = i + 1;
    QCOMPARE(dlg.params(), expected);
}

void TestSaccDetectParams::defaultsReplaceRecord()
{
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.buttonDefaults->click();
    QCOMPARE(dlg.params(), SaccadeProfile::builtInDefaults());
    QCOMPARE(dlg.editSlopeThres->text(), QStringLiteral("1000"));
    pressOk(dlg);
    QCOMPARE(dlg.params(), saccadeParams(7, 30, 20, 200, 20, 100, 1000, 1, 100));

    // Defaults given by the caller replace the built-in ones.
    const SaccadeDetectionParams own = saccadeParams(3, 10, 5, 50, 1, 2, 3, 4, 5);
    SaccDetectParams other;
    other.setParams(record, own);
    other.buttonDefaults->click();
    pressOk(other);
    QCOMPARE(other.params(), own);
}

void TestSaccDetectParams::loadShowsProfile()
{
    const QString folder = m_dir.filePath(QStringLiteral("load"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/old.sdp");
    QVERIFY(writeFileBytes(path,
                           "!!! Saccade detection parameters file - DO NOT EDIT MANUALLY !!!\n"
                           "Version: 8\nlocal: 11\ngap: 50\nmin_time: 12\nmax_time: 800\n"
                           "init_vel: 30\nmin_speed: 90\nmin_slope: 1500\nmin_amp: 2\n"
                           "max_amp: 70\n"));

    DialogAnswers answers;
    answers.push(path);
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.m_sDirLoad = m_dir.path();
    dlg.buttonLoad->click();

    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &r = answers.requests().at(0);
    QCOMPARE(r.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(r.parent, static_cast<QWidget *>(&dlg));
    QCOMPARE(r.title, QStringLiteral("Select saccade detection profile"));
    QCOMPARE(r.dir, m_dir.path());
    QCOMPARE(r.filter, QStringLiteral("Saccade detection profile (*.sdp);;All files (*)"));
    QCOMPARE(dlg.m_sDirLoad, folder);
    QCOMPARE(dlg.m_sDirSave, QStringLiteral("."));
    // Shown only, max_time clamped; the record changes through OK, keeping its local.
    QCOMPARE(dlg.params(), record);
    QCOMPARE(dlg.spinMaxTime->value(), 500);
    QCOMPARE(dlg.editSlopeThres->text(), QStringLiteral("1500"));
    pressOk(dlg);
    QCOMPARE(dlg.params(), saccadeParams(5, 50, 12, 500, 30, 90, 1500, 2, 70));
}

void TestSaccDetectParams::loadFailureWarns()
{
    const QString path = m_dir.filePath(QStringLiteral("broken.sdp"));
    QVERIFY(writeFileBytes(path,
                           "!!! Saccade detection parameters file - do not change !!!\n"
                           "divisor: 0\nlocal: 1\ngap: 2\nmin_time: 3\nmax_time: 4\n"
                           "min_speed: 5\nmin_slope: 6\n"));
    DialogAnswers answers;
    answers.push(path);
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.buttonLoad->click();

    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(1).title, dlg.windowTitle());
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("Failed to load parameters from file %1").arg(path));
    QCOMPARE(dlg.m_sDirLoad, m_dir.path());
    QCOMPARE(dlg.spinGapTime->value(), 40);
    QCOMPARE(dlg.editSpeedThres->text(), QStringLiteral("80"));
}

void TestSaccDetectParams::loadCancelled()
{
    DialogAnswers answers;
    answers.push(QString());
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.buttonLoad->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(dlg.m_sDirLoad, QStringLiteral("."));
    QCOMPARE(dlg.editSpeedThres->text(), QStringLiteral("80"));
}

void TestSaccDetectParams::save_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("doubles");

    const QByteArray typed = "init_vel: 0.5\nmin_speed: 1.25\nmin_slope: 1000\nmin_amp: 2\n"
                             "max_amp: 80\n";
    QTest::newRow("profile filter adds the suffix")
        << "C"
        << "mine" << sdpFilter << "mine.sdp" << QStringList {"0.5", "1.25", "1000", "2", "80"}
        << typed;
    QTest::newRow("a name with a suffix keeps it")
        << "C"
        << "mine.txt" << sdpFilter << "mine.txt" << QStringList {"0.5", "1.25", "1000", "2", "80"}
        << typed;
    QTest::newRow("all files: the name as given")
        << "C"
        << "mine" << allFilter << "mine" << QStringList {"0.5", "1.25", "1000", "2", "80"} << typed;
    QTest::newRow("Polish decimal comma")
        << "pl_PL"
        << "mine.sdp" << sdpFilter << "mine.sdp"
        << QStringList {"0,5", "1,25", QString::fromUtf8("1\u00a0000"), "2", "80"} << typed;
    QTest::newRow("English thousands") << "en_US"
                                       << "mine" << sdpFilter << "mine.sdp"
                                       << QStringList {"0.5", "1.25", "1,000", "2", "80"} << typed;
}

void TestSaccDetectParams::save()
{
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, doubles);

    QTemporaryDir dir;
    QLocale::setDefault(QLocale(locale));
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(dir.filePath(name), filter));
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.m_sDirSave = m_dir.path();
    dlg.spinGapTime->setValue(60);
    for (int i = 0; i < texts.size(); ++i)
        textFields(dlg).at(i)->setText(texts.at(i));
    dlg.buttonSave->click();

    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &r = answers.requests().at(0);
    QCOMPARE(r.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(r.title, QStringLiteral("Select saccade detection profile name"));
    QCOMPARE(r.dir, m_dir.path());
    QCOMPARE(r.filter, QStringLiteral("Saccade detection profile (*.sdp);;All files (*)"));
    QCOMPARE(dlg.m_sDirSave, dir.path());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {file});
    QCOMPARE(fileBytes(dir.filePath(file)),
             "!!! Saccade detection parameters file - DO NOT EDIT MANUALLY !!!\n"
             "Version: 8\nlocal: 5\ngap: 60\nmin_time: 10\nmax_time: 300\n"
                 + doubles);
    // Save changes neither the record nor the fields.
    QCOMPARE(dlg.params(), record);
    QCOMPARE(dlg.editInitVelThres->text(), texts.at(0));
}

void TestSaccDetectParams::saveRefusesField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    QTest::newRow("initial velocity")
        << 0 << "Invalid format of the initial velocity threshold value";
    QTest::newRow("speed") << 1 << "Invalid format of the speed threshold value";
    QTest::newRow("slope") << 2 << "Invalid format of the slope threshold value";
    QTest::newRow("minimum amplitude") << 3 << "Invalid minimum amplitude field";
    QTest::newRow("maximum amplitude") << 4 << "Invalid maximum amplitude field";
}

void TestSaccDetectParams::saveRefusesField()
{
    QFETCH(int, field);
    QFETCH(QString, message);

    QTemporaryDir dir;
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(dir.filePath(QStringLiteral("refused")), sdpFilter));
    SaccDetectParams dlg;
    dlg.setParams(record);
    textFields(dlg).at(field)->clear();
    dlg.buttonSave->click();

    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).title, dlg.windowTitle());
    QCOMPARE(answers.requests().at(1).text, message);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(dlg.m_sDirSave, dir.path()); // the folder has moved all the same
    QCOMPARE(dlg.params(), record);
}

void TestSaccDetectParams::saveFailureWarns()
{
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/x.sdp"));
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(path, sdpFilter));
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.buttonSave->click();

    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("Failed to save parameters from file %1").arg(path));
}

void TestSaccDetectParams::addedSuffixAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void TestSaccDetectParams::addedSuffixAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);

    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("kept.sdp"));
    QVERIFY(writeFileBytes(existing, "an older profile\n"));
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(dir.filePath(QStringLiteral("kept")), sdpFilter));
    answers.push(answer);
    SaccDetectParams dlg;
    dlg.setParams(record);
    dlg.buttonSave->click();

    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Question);
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("The file kept.sdp already exists! Would you like to overwrite it?"));
    SaccadeDetectionParams back;
    QCOMPARE(SaccadeProfile::read(existing, &back), replaced);
    if (replaced)
        QCOMPARE(back, record);
    else
        QCOMPARE(fileBytes(existing), QByteArray("an older profile\n"));
}

QTEST_MAIN(TestSaccDetectParams)
#include "tst_saccdetectparams.moc"
