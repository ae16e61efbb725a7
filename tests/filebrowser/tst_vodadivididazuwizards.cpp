/*
 * These Qt Test cases come in two kinds: the option tests read and write wizard options through an
 * in-memory IniFile, while the window tests open a recording in VodaDiviDidazu and click a wizard
 * button. A window test that expects a wizard queues an answer function in DialogAnswers before
 * the click; it receives the dialog request, inspects or changes the dialog and returns a result
 * code. Its findings travel back through captured variables and the recorded requests, which are
 * checked after the click. The settings file and the recording share one temporary folder, renewed
 * by init(), so a test that wants stored settings writes them itself before it creates the window.
 */
#include "appconfig.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "datasavedlg.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "inifile.h"
#include "namedrecording.h"
#include "pathhelpers.h"
#include "screenplacement.h"
#include "vodadivididazu.h"
#include "wizardsettings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The File browser's wizard buttons: which wizard each opens on the shown
// file, and the options and geometry kept for it in the settings.
class TestVodaDiviDidazuWizards : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void processingOptionKeys();
    void processingOptionsStored();
    void analysisOptionsFirstRun();
    void analysisOptionsStored();
    void analysisOptionsWritten();

    void processingFirstRun();
    void processingCancelStored();
    void processingStoredOptions();
    void fileNotLoaded_data();
    void fileNotLoaded();
    void saveWizard_data();
    void saveWizard();
    void analysisFirstRun();
    void analysisStoredOptions();

private:
    QString writeRecording(const QList<QByteArray> &names);
    QStringList storedGroup(const QString &group) const;

    // Holds the settings file and the recording of the current test. Resetting the pointer
    // destroys the previous QTemporaryDir, which deletes its folder, so nothing carries over to
    // the next test.
    QScopedPointer<QTemporaryDir> m_dir;
};

// The order matters: index i must mean the same option here, in flags() and in the pointer table
// of processingOptionKeys(). It is also the order in which the keys are expected in the file, as
// two tests compare the lines in sequence.
static const char *const processingKeys[]
    = {"eye_vel_x",  "eye_vel_y",   "head_pos_x", "head_pos_y",  "head_pos_z", "acc_calib_x",
       "acc_tilt_x", "acc_calib_y", "acc_tilt_y", "acc_calib_z", "acc_tilt_z", "heart_rate"};

// Flattens the record so that one QCOMPARE covers all twelve options and a failure names the index
// that differs. A new option has to be added here as well, or the tests will not notice it.
static QVector<bool> flags(const ProcessingOptions &o)
{
    return {o.eyeVelX,  o.eyeVelY,   o.headPosX, o.headPosY,  o.headPosZ, o.accCalibX,
            o.accTiltX, o.accCalibY, o.accTiltY, o.accCalibZ, o.accTiltZ, o.heartRate};
}

// Qt Test runs this before each test function and again before each data row. If a check here
// fails, the test itself is not run.
void TestVodaDiviDidazuWizards::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(appConfig.setConfigFile(m_dir->filePath(QStringLiteral("vexamanager3.ini"))));
    // The first-run tests rely on there being no settings file at all. The result is ignored,
    // because a file that does not exist is just as good.
    QFile::remove(appConfig.configFile());
}

// Needs the folder made by init(). The returned path is what the window opens, and what the tests
// later compare or delete.
QString TestVodaDiviDidazuWizards::writeRecording(const QList<QByteArray> &names)
{
    return TestRecording::writeInto(m_dir->path(), NamedRecording::withNames(names, 10));
}

// Reads the file on disk rather than any state in the window, so it shows what was really saved.
// The lines come as "key=value" in file order, and some tests compare the entire list, so that an
// extra or misplaced key fails too.
QStringList TestVodaDiviDidazuWizards::storedGroup(const QString &group) const
{
    return settingsGroupLines(appConfig.configFile(), group);
}

void TestVodaDiviDidazuWizards::processingOptionKeys()
{
    IniFile ini;
    ini.setGroup(DataProcessingDlg::settingsGroup());
    // With nothing stored, every option reads as on.
    QCOMPARE(flags(readProcessingOptions(ini)), QVector<bool>(12, true));

    // Each field has its own key, in the record's order.
    for (int i = 0; i < 12; ++i) {
        // Starts with all options off, unlike the reader's defaults: the other eleven keys are
        // expected to be 0 below without being cleared here.
        ProcessingOptions o;
        bool *fields[]
            = {&o.eyeVelX,  &o.eyeVelY,   &o.headPosX, &o.headPosY,  &o.headPosZ, &o.accCalibX,
               &o.accTiltX, &o.accCalibY, &o.accTiltY, &o.accCalibZ, &o.accTiltZ, &o.heartRate};
        *fields[i] = true;
        IniFile out;
        out.setGroup(QStringLiteral("G"));
        writeProcessingOptions(out, o);
        QStringList expected;
        // The bool is formatted as 1 or 0. For i = 1 the list is eye_vel_x=0, eye_vel_y=1 and then
        // ten more zeros, so two swapped keys in the writer would show up.
        for (int k = 0; k < 12; ++k)
            expected << QStringLiteral("%1=%2").arg(QLatin1String(processingKeys[k])).arg(k == i);
        // Empty parts are skipped so that blank lines and the final line break do not count; what
        // remains is the group header and the twelve keys.
        QCOMPARE(out.toString().split('\n', Qt::SkipEmptyParts),
                 QStringList(QStringLiteral("[G]")) + expected);
    }
}

void TestVodaDiviDidazuWizards::processingOptionsStored()
{
    IniFile ini;
    // The keys are deliberately few and out of the record's order. The three zeros land at indexes
    // 1, 10 and 11, and the nine others are true, eight of them only because a missing key means
    // on.
    ini.parse(QStringLiteral("[DATA_PROCESSING_DIALOG]\neye_vel_y=0\nacc_tilt_z=0\nheart_rate=0\n"
                             "head_pos_x=1\n"));
    ini.setGroup(DataProcessingDlg::settingsGroup());
    QCOMPARE(
        flags(readProcessingOptions(ini)),
        QVector<bool>({true, false, true, true, true, true, true, true, true, true, false, false}));
}

void TestVodaDiviDidazuWizards::analysisOptionsFirstRun()
{
    IniFile ini;
    ini.setGroup(DataAnalysisDlg::settingsGroup());
    const AnalysisOptions o = readAnalysisOptions(ini);
    QVERIFY(o.includeEyeMovements && o.includeSaccades && o.includeFixations && o.includeBlinks
            && o.includeHeadTilt && o.includeHeadRotations);
    QCOMPARE(o.zeroVelocity, 5);
    QCOMPARE(o.peakVelocity, 50);
    QCOMPARE(o.minimumAmplitude, 5.0);
    // The choice of periods is kept as three separate flags, not as one value, so each has to be
    // checked.
    QVERIFY(o.periodsNo);
    QVERIFY(!o.periodsAuto);
    QVERIFY(!o.periodsLabels);
    QCOMPARE(o.periodsAutoDuration, 10);
    QVERIFY(o.periodsAutoAlignBegin);
    QVERIFY(o.saccadesFile.isEmpty());
    QVERIFY(o.labelsFile.isEmpty());
}

void TestVodaDiviDidazuWizards::analysisOptionsStored()
{
    IniFile ini;
    // Leaves out include_eye_movements, include_head_rotations and periods_auto to show that a
    // partly filled group falls back to the default key by key: on, on and off.
    ini.parse(QStringLiteral(
        "[DATA_ANALYSIS_DIALOG]\ninclude_saccades=0\ninclude_head_tilt=0\n"
        "head_rotations_zero_velocity=7\nhead_rotations_peak_velocity=120\n"
        "head_rotations_minimum_amplitude=12.5000000000\nperiods_no=0\nperiods_labels=1\n"
        "periods_auto_duration=3600\nperiods_auto_align_begin=0\n"));
    ini.setGroup(DataAnalysisDlg::settingsGroup());
    const AnalysisOptions o = readAnalysisOptions(ini);
    QVERIFY(o.includeEyeMovements);
    QVERIFY(!o.includeSaccades);
    QVERIFY(!o.includeHeadTilt);
    QVERIFY(o.includeHeadRotations);
    QCOMPARE(o.zeroVelocity, 7);
    QCOMPARE(o.peakVelocity, 120);
    QCOMPARE(o.minimumAmplitude, 12.5);
    QVERIFY(!o.periodsNo);
    QVERIFY(!o.periodsAuto);
    QVERIFY(o.periodsLabels);
    QCOMPARE(o.periodsAutoDuration, 3600);
    QVERIFY(!o.periodsAutoAlignBegin);
}

void TestVodaDiviDidazuWizards::analysisOptionsWritten()
{
    // A default record already carries the first run's values, which is why untouched fields such
    // as the zero velocity of 5 appear in the expected text.
    AnalysisOptions o;
    o.includeFixations = false;
    // The two file names and the roll index are set to something other than empty so that their
    // absence from the written text proves they are left out.
    o.saccadesFile = QStringLiteral("/data/rec.sacc");
    o.labelsFile = QStringLiteral("/data/rec.lab");
    o.tiltRollIndex = 3;
    o.peakVelocity = 60;
    // periodsNo stays on as well, and both are expected as 1: the writer stores the flags as they
    // are and does not make them exclude each other.
    o.periodsAuto = true;
    IniFile ini;
    ini.setGroup(DataAnalysisDlg::settingsGroup());
    writeAnalysisOptions(ini, o);
    // Fourteen keys; file names and signal choices are not kept.
    QCOMPARE(ini.toString().trimmed(),
             QStringLiteral("[DATA_ANALYSIS_DIALOG]\ninclude_eye_movements=1\ninclude_saccades=1\n"
                            "include_fixations=0\ninclude_blinks=1\ninclude_head_tilt=1\n"
                            "include_head_rotations=1\nperiods_no=1\nperiods_auto=1\n"
                            "periods_labels=0\nperiods_auto_align_begin=1\n"
                            "head_rotations_zero_velocity=5\nhead_rotations_peak_velocity=60\n"
                            "periods_auto_duration=10\n"
                            "head_rotations_minimum_amplitude=5.0000000000"));
    // Reads back from the same object, whose group is still set, to show that the writer and
    // reader agree on the key.
    QCOMPARE(readAnalysisOptions(ini).peakVelocity, 60);
}

void TestVodaDiviDidazuWizards::processingFirstRun()
{
    VodaDiviDidazu window;
    const QString path = writeRecording(NamedRecording::recorderNames());
    window.openFile(path);
    QVERIFY(window.buttonProcess->isEnabled());

    DialogAnswers answers;
    QSize shownSize;
    // QVERIFY and QCOMPARE cannot be used in here, since on failure they expand to a plain return
    // and this function must return a value. A failed check returns an invalid QVariant instead of
    // a result code.
    answers.push([&](DialogSeam::Request &r) {
        // The cast gives null if another kind of dialog was opened, so this also checks which
        // wizard the button leads to.
        auto *dlg = qobject_cast<DataProcessingDlg *>(r.dialog);
        if (!dlg)
            return QVariant();
        // Kept for the checks after the click, when the dialog may no longer exist.
        shownSize = dlg->size();
        // Opened at its own size, centred, with every step of the first run.
        if (dlg->pos() != openedAt(centeredPosition(dlg->size()), dlg->size())
            || r.parent != &window || flags(dlg->options()) != QVector<bool>(12, true))
            return QVariant();
        return QVariant(int(QDialog::Accepted));
    });
    window.buttonProcess->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().kind, DialogSeam::Request::Dialog);
    QCOMPARE(answers.requests().first().title, QStringLiteral("Data processing"));
    QVERIFY(shownSize.isValid());

    // The dialog was not moved, so the position to be stored is the one it was opened at, worked
    // out again from the captured size. Comparing the whole group then also proves that no
    // win_size was written.
    const QPoint pos = openedAt(centeredPosition(shownSize), shownSize);
    QStringList expected;
    for (const char *key : processingKeys)
        expected << QLatin1String(key) + QStringLiteral("=1");
    // Where it was left; no size, which the program chose, not the user.
    expected << QStringLiteral("win_pos=%1,%2").arg(pos.x()).arg(pos.y());
    QCOMPARE(storedGroup(DataProcessingDlg::settingsGroup()), expected);
}

// Cancelling drops the processing but not the settings: the changed option, position and size are
// stored all the same, and the rest of the file survives.
void TestVodaDiviDidazuWizards::processingCancelStored()
{
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[AAA]\nx=1\n[DATA_PROCESSING_DIALOG]\nwin_pos=10,20\n"
                           "win_size=1000,900\nold=5\n"));
    VodaDiviDidazu window;
    window.openFile(writeRecording(NamedRecording::recorderNames()));

    DialogAnswers answers;
    // The expected geometry goes through the same placement helpers as on opening, instead of
    // assuming that 10,20 and 1000 by 900 can be had unchanged on the machine running the test.
    answers.push([](DialogSeam::Request &r) {
        if (r.dialog->pos() != openedAt(QPoint(10, 20), QSize(1000, 900))
            || r.dialog->size() != openedSize(QSize(1000, 900), r.dialog))
            return QVariant();
        // Option, position and size are all changed after opening, so the stored values can only
        // match if they are taken from the dialog as it was left.
        r.dialog->findChild<QCheckBox *>(QStringLiteral("checkHeartRate"))->setChecked(false);
        r.dialog->move(40, 50);
        r.dialog->resize(1020, 910);
        // Clicks the real button instead of just returning Rejected, so the dialog's own cancel
        // path runs; result() then passes on the code it has set.
        r.dialog->findChild<QPushButton *>(QStringLiteral("buttonCancel"))->click();
        return QVariant(r.dialog->result());
    });
    window.buttonProcess->click();
    QCOMPARE(answers.requests().size(), 1);

    const QStringList stored = storedGroup(DataProcessingDlg::settingsGroup());
    QVERIFY(stored.contains(QStringLiteral("heart_rate=0")));
    QVERIFY(stored.contains(QStringLiteral("eye_vel_x=1")));
    QVERIFY(stored.contains(QStringLiteral("win_pos=40,50")));
    QVERIFY(stored.contains(QStringLiteral("win_size=1020,910")));
    // A key the wizard does not know stays in its group, and the group before it is untouched, so
    // saving updates the file rather than replacing it.
    QVERIFY(stored.contains(QStringLiteral("old=5")));
    QVERIFY(fileBytes(appConfig.configFile()).startsWith("[AAA]\nx=1\n"));
}

void TestVodaDiviDidazuWizards::processingStoredOptions()
{
    // Stored choices come back; a step without its source is stored unchecked.
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[DATA_PROCESSING_DIALOG]\neye_vel_y=0\nacc_tilt_y=0\n"));
    VodaDiviDidazu window;
    window.openFile(writeRecording({"eye movement - horizontal", "eye movement - vertical",
                                    "head acceleration - Y", "light"}));
    DialogAnswers answers;
    QVector<bool> shown;
    answers.push([&](DialogSeam::Request &r) {
        shown = flags(qobject_cast<DataProcessingDlg *>(r.dialog)->options());
        return QVariant(int(QDialog::Rejected));
    });
    window.buttonProcess->click();
    // Index 0 is on by default and has its signal, and index 1 was stored as 0. Of the
    // acceleration steps only those for Y have a source: index 7 is on by default, while index 8
    // was stored as 0. The head position and heart rate steps have no source in this recording.
    const QVector<bool> expected {true,  false, false, false, false, false,
                                  false, true,  false, false, false, false};
    QCOMPARE(shown, expected);
    // A missing key would read as true, so the false values here prove that the unchecked steps
    // were written out as 0.
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(DataProcessingDlg::settingsGroup());
    QCOMPARE(flags(readProcessingOptions(ini)), expected);
}

// The settings column serves twice: as the file's content before the click and as the content
// expected afterwards.
void TestVodaDiviDidazuWizards::fileNotLoaded_data()
{
    QTest::addColumn<bool>("processing");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("text");
    QTest::newRow("processing") << true
                                << QByteArray(
                                       "[DATA_PROCESSING_DIALOG]\nheart_rate=0\nwin_pos=1,2\n")
                                << "Failed to setup processing wizard!";
    QTest::newRow("analysis") << false << QByteArray("[DATA_ANALYSIS_DIALOG]\ninclude_blinks=0\n")
                              << "Failed to setup analysis wizard!";
}

// When the wizard cannot read the recording, the user gets one warning in place of the dialog, and
// the settings stay as they were.
void TestVodaDiviDidazuWizards::fileNotLoaded()
{
    QFETCH(bool, processing);
    QFETCH(QByteArray, settings);
    QVERIFY(writeFileBytes(appConfig.configFile(), settings));
    VodaDiviDidazu window;
    const QString path = writeRecording(NamedRecording::recorderNames());
    window.openFile(path);
    // Deleted only after the window has opened it, so the buttons are already usable and it is the
    // wizard's own reading of the header that fails.
    QVERIFY(QFile::remove(path));

    // No answer is queued: the message is recorded as a request even so.
    DialogAnswers answers;
    // Besides keeping the log quiet, this makes the test fail if the message does not come. Both
    // wizards are expected to report the same text, and it must be announced before the click.
    QTest::ignoreMessage(
        QtDebugMsg,
        qPrintable("ProcessWizard::setFile() - load data header failed from file " + path));
    (processing ? window.buttonProcess : window.buttonAnalysis)->click();
    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.kind, DialogSeam::Request::Message);
    QCOMPARE(r.icon, QMessageBox::Warning);
    QCOMPARE(r.title, window.windowTitle());
    QTEST(r.text, "text");
    // Compared byte for byte, so even rewriting the same values in another layout would fail.
    QCOMPARE(fileBytes(appConfig.configFile()), settings);
}

// Both buttons open the same dialog class, so the title is what tells the two modes apart.
void TestVodaDiviDidazuWizards::saveWizard_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("text") << true << "Save as ascii wizard";
    QTest::newRow("data file") << false << "Save as binary wizard";
}

void TestVodaDiviDidazuWizards::saveWizard()
{
    QFETCH(bool, text);
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[SAVE_WIZARD]\nwin_pos=33,44\nwin_size=1000,900\n"));
    VodaDiviDidazu window;
    const QString path = writeRecording({"light", "battery"});
    window.openFile(path);

    DialogAnswers answers;
    QString source;
    // If a check in here fails, source stays empty and the comparison with the path after the
    // click fails.
    answers.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<DataSaveDlg *>(r.dialog);
        if (!dlg || dlg->pos() != openedAt(QPoint(33, 44), QSize(1000, 900))
            || dlg->size() != openedSize(QSize(1000, 900), dlg))
            return QVariant();
        source = dlg->findChild<QLabel *>(QStringLiteral("labelFileSrc"))->text();
        // Moved before rejecting, so that 70,80 in the file can only come from the closing dialog
        // and not from the stored 33,44.
        dlg->move(70, 80);
        return QVariant(int(QDialog::Rejected));
    });
    (text ? window.buttonSaveAscii : window.buttonSaveBinary)->click();
    QCOMPARE(answers.requests().size(), 1);
    QTEST(answers.requests().first().title, "title");
    QCOMPARE(answers.requests().first().parent, &window);
    QCOMPARE(source, path);
    // The wizard stores its own group when it goes.
    QVERIFY(storedGroup(DataSaveDlg::settingsGroup()).contains(QStringLiteral("win_pos=70,80")));
}

void TestVodaDiviDidazuWizards::analysisFirstRun()
{
    VodaDiviDidazu window;
    const QString path = writeRecording(NamedRecording::recorderNames());
    window.openFile(path);

    DialogAnswers answers;
    QSize shownSize;
    QString resultsName;
    answers.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<DataAnalysisDlg *>(r.dialog);
        // The null check must come first, as the later conditions use dlg.
        if (!dlg || r.parent != &window
            || dlg->pos() != openedAt(centeredPosition(dlg->size()), dlg->size()))
            return QVariant();
        shownSize = dlg->size();
        // Set up for the shown file, with the first run's options.
        const AnalysisOptions o = dlg->options(true);
        if (!o.includeHeadRotations || o.peakVelocity != 50 || !o.periodsNo)
            return QVariant();
        // The suggested results name is built on the recording's base name: "rec" gives "rec
        // analysed.txt".
        resultsName = dlg->findChild<QLabel *>(QStringLiteral("labelOutputName"))->text();
        dlg->findChild<QPushButton *>(QStringLiteral("buttonCancel"))->click();
        return QVariant(dlg->result());
    });
    window.buttonAnalysis->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().kind, DialogSeam::Request::Dialog);
    QCOMPARE(answers.requests().first().title, QStringLiteral("Data analysis"));
    QVERIFY(shownSize.isValid());
    QCOMPARE(resultsName, QStringLiteral("rec analysed.txt"));

    // Stored however the wizard was closed: fourteen keys and where it was
    // left (no size: the program chose it).
    const QPoint pos = openedAt(centeredPosition(shownSize), shownSize);
    QCOMPARE(storedGroup(DataAnalysisDlg::settingsGroup()),
             QStringList({"include_eye_movements=1", "include_saccades=1", "include_fixations=1",
                          "include_blinks=1", "include_head_tilt=1", "include_head_rotations=1",
                          "periods_no=1", "periods_auto=0", "periods_labels=0",
                          "periods_auto_align_begin=1", "head_rotations_zero_velocity=5",
                          "head_rotations_peak_velocity=50", "periods_auto_duration=10",
                          "head_rotations_minimum_amplitude=5.0000000000",
                          QStringLiteral("win_pos=%1,%2").arg(pos.x()).arg(pos.y())}));
}

// Stored options and geometry come back in the dialog, and changes made there are stored even
// though it is rejected.
void TestVodaDiviDidazuWizards::analysisStoredOptions()
{
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[DATA_ANALYSIS_DIALOG]\ninclude_blinks=0\nperiods_no=0\n"
                           "periods_labels=1\nhead_rotations_peak_velocity=80\n"
                           "win_pos=10,20\nwin_size=1000,900\n[ZZZ]\ny=2\n"));
    VodaDiviDidazu window;
    window.openFile(writeRecording({"light"}));
    DialogAnswers answers;
    AnalysisOptions shown;
    QRect geometry;
    QRect expectedGeometry;
    answers.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<DataAnalysisDlg *>(r.dialog);
        shown = dlg->options(false);
        // Taken before the move below, so it shows where the dialog opened. The expected rectangle
        // is worked out here too, because openedSize() needs the dialog itself.
        geometry = QRect(dlg->pos(), dlg->size());
        expectedGeometry
            = QRect(openedAt(QPoint(10, 20), QSize(1000, 900)), openedSize(QSize(1000, 900), dlg));
        dlg->findChild<QCheckBox *>(QStringLiteral("checkHeadTilt"))->setChecked(false);
        dlg->move(40, 50);
        return QVariant(int(QDialog::Rejected));
    });
    window.buttonAnalysis->click();
    QVERIFY(!shown.includeBlinks);
    QVERIFY(shown.periodsLabels);
    QVERIFY(!shown.periodsNo);
    QCOMPARE(shown.peakVelocity, 80);
    QCOMPARE(geometry, expectedGeometry);

    const QStringList stored = storedGroup(DataAnalysisDlg::settingsGroup());
    QVERIFY(stored.contains(QStringLiteral("include_blinks=0")));
    QVERIFY(stored.contains(QStringLiteral("include_head_tilt=0")));
    QVERIFY(stored.contains(QStringLiteral("periods_labels=1")));
    QVERIFY(stored.contains(QStringLiteral("win_pos=40,50")));
    // The group that follows the wizard's own must survive the saving as well, with its lines
    // still together.
    QVERIFY(fileBytes(appConfig.configFile()).contains("[ZZZ]\ny=2"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVodaDiviDidazuWizards)
#include "tst_vodadivididazuwizards.moc"
