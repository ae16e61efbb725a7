/*
 * Drives SaccadeCenter windows through their menu actions and openSaccadeFile(), then compares
 * what they hold with what is on disk. The input comes from two sides: eye recordings generated by
 * eyeSignals() and written by written(), and saccade files put together field by field as
 * SaccFileContent, which lets a test store values that a window would refuse. DialogAnswers stands
 * in for the user: answers are pushed before the action that asks for them, are used up in order,
 * and the requests stay readable until clear(). Windows are compared as text made by listText()
 * and state(). The files lie in the temporary folder that init() makes and cleanup() deletes.
 */
#include "dialoganswers.h"
#include "eyerecording.h"
#include "eyesignalmemory.h"
#include "faultydisk.h"
#include "memorybudget.h"
#include "memorycheck.h"
#include "openfileevents.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadefile.h"
#include "saccadelists.h"
#include "saccfilebuilder.h"
#include "settingsfolder.h"
#include "vexaheader.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

// The Saccades browser's saccade files: detection results saved and opened
// again with their data file, found by the stored paths or by hand;
// saccade files that do not fit their data file refused; failed saves kept
// unsaved.
class TestSaccadeFiles : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for a test with rows
    // around each row, so no row sees the files of another.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending; Qt
    // Test then runs that slot once for each row, and QFETCH reads the columns by name and type.
    void saveAndReopen_data();
    void saveAndReopen();
    void oldVersionOpens_data();
    void oldVersionOpens();
    void missingDataFile_data();
    void missingDataFile();
    void refusedFiles_data();
    void refusedFiles();
    void recordsReadOnlyWithTheirMemory();
    void outOfOrderListsOpen_data();
    void outOfOrderListsOpen();
    void olderBinocularLists_data();
    void olderBinocularLists();
    void lostSamplesNeverReachTheFile();
    void infiniteSampleBesideSaccade_data();
    void infiniteSampleBesideSaccade();
    void noSaccades();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void failedSaveStaysUnsaved();
    void failedSaveAsStaysUnsaved();
    void saveAsNames_data();
    void saveAsNames();
    void saveAsNeverReplacesTheDataFile();

private:
    // A recording of the mode with saccades and (monocular, binocular) a
    // blink, written as name in folder.
    QString recording(int mode, const QString &folder, const QString &name = "rec.vexa");
    // The eye signals of that recording.
    static QVector<EyeRecording::Signal> eyeSignals(int mode);
    // The signals written as name in folder.
    QString written(const QVector<EyeRecording::Signal> &eyes, const QString &folder,
                    const QString &name = "rec.vexa");
    // A window that detected in path, with thresholds for the recordings.
    static void detect(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path);
    // Save As to path, answered.
    static void saveAs(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path);
    // File Open, answered with path. The path is the one answer pushed, so the window must have no
    // unsaved changes: the question about them would come first and take it.
    static void open(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path);
    // Save As to path, then opened in a new window: no message, the same lists.
    static void savedAndReopened(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path);
    // What the window holds, to compare windows and states.
    static QString state(const SaccadeCenter &w);
    // A saccade file of one saccade at 100 to 120 on signal 0 of a file
    // of 1000 samples at 500 Hz, calibrated.
    static SaccFileContent oneSignalFile(const QString &dataFile);

    // Owned by the test object: made by init(), deleted and set to null by cleanup(). The paths
    // used by the tests are built from it.
    QTemporaryDir *m_dir = nullptr;
};

namespace {

// Samples per second of the recordings written here.
const int recordingRate = 500;

// Every stored field of the saccades and blinks.
QString listText(const QList<VexaSaccade> &saccades, const QList<BlinkRecord> &blinks)
{
    // One entry for each eye of each saccade, then one for each blink, in list order, so a changed
    // order shows as well as a changed value.
    QStringList parts;
    for (const VexaSaccade &s : saccades) {
        // Seventeen significant digits tell two different finite doubles apart, so equal text
        // means equal values here. With the usual six digits 8.0000001 would read as 8 and a loss
        // of precision in the file would go unnoticed.
        for (const SaccadeEye &e : s.eyes)
            parts << QStringLiteral("%1-%2:%3:%4:%5:%6:%7:%8:%9")
                         .arg(e.start)
                         .arg(e.end)
                         .arg(e.duration)
                         .arg(e.fixation)
                         .arg(e.amplitude, 0, 'g', 17)
                         .arg(e.peakVelocity, 0, 'g', 17)
                         .arg(e.peakAcceleration, 0, 'g', 17)
                         .arg(e.amplitudeH, 0, 'g', 17)
                         .arg(e.endV, 0, 'g', 17);
    }
    // The b keeps a blink from reading like a saccade: a blink from 400 to 430 with amplitude
    // 430.25 becomes b400-430:430.25.
    for (const BlinkRecord &b : blinks)
        parts << QStringLiteral("b%1-%2:%3").arg(b.start).arg(b.end).arg(b.amplitude1, 0, 'g', 17);
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestSaccadeFiles::init()
{
    // The caller takes ownership of the folder object, which is why cleanup() deletes it.
    m_dir = freshSettingsFolder();
    // A failed check in init() makes Qt Test skip the test function, so the tests can use m_dir
    // without looking at it again.
    QVERIFY(m_dir);
}

void TestSaccadeFiles::cleanup()
{
    // Deleting a QTemporaryDir also removes the folder with everything in it. After a failed
    // init() the pointer is null, which delete accepts.
    delete m_dir;
    m_dir = nullptr;
}

// The folder is relative to the test's temporary folder. Calls with the same folder and name write
// to the same path, so tests that need two recordings give them different folders.
QString TestSaccadeFiles::recording(int mode, const QString &folder, const QString &name)
{
    return written(eyeSignals(mode), folder, name);
}

// Mode 3 gives the binocular signals, mode 2 a horizontal and a vertical one, and the other value
// used here, 1, a single horizontal one. All three carry three saccades, a number that several
// tests rely on after detect().
QVector<EyeRecording::Signal> TestSaccadeFiles::eyeSignals(int mode)
{
    const int rate = recordingRate;
    // Six seconds at 500 Hz are 3000 samples, numbered 0 to 2999. The saccades and blinks below
    // must lie inside that range, and refusedFiles() uses 3000 as the first sample that is out of
    // it.
    const int count = 6 * rate;
    QVector<EyeRecording::Signal> signalList;
    if (mode == 3) {
        BinocularGenerator g(rate, count);
        g.setLeftOffset(0.8, -0.5);
        g.setNoise(0.02, 3);
        g.addSaccade(250, 20, 8.0, 2.0, 3);
        g.addBlink(750, 25, 20, 55, 20.0);
        g.addSaccade(1400, 27, -12.0, -3.0);
        g.addSaccade(2150, 18, 5.0, 4.0, -2);
        signalList = EyeRecording::binocular(g.render());
    } else {
        EyeMovementGenerator g(rate, count);
        g.setStartPosition(2.0, -1.0);
        g.setNoise(0.02, 5);
        // Vertical movement is added for mode 2 alone. In mode 1 the vertical signal is not
        // written, so the saccades are kept purely horizontal.
        const double v = mode == 2 ? 3.0 : 0.0;
        g.addSaccade(250, 20, 8.0, v);
        g.addSaccade(750, 25, -10.0, -v);
        if (mode == 2)
            g.addBlink(1250, 25, 20, 55, 20.0);
        g.addSaccade(1900, 18, 6.0, 0.0);
        const EyeSignals s = g.render();
        signalList << EyeRecording::Signal {
            mode == 2 ? "eye movement - horizontal" : "eye position", s.h};
        if (mode == 2)
            signalList << EyeRecording::Signal {"eye movement - vertical", s.v};
    }
    return signalList;
}

QString TestSaccadeFiles::written(const QVector<EyeRecording::Signal> &eyes, const QString &folder,
                                  const QString &name)
{
    // mkpath() also succeeds when the folder is already there, so a test can write several
    // recordings into one folder.
    QDir().mkpath(m_dir->filePath(folder));
    return TestRecording::writeInto(m_dir->filePath(folder),
                                    EyeRecording::recording(eyes, recordingRate), name);
}

// Leaves the window with detected saccades that have not been saved and no saccade file, the
// starting point for the tests about unsaved changes. Messages are not checked here; callers look
// at dialogs themselves where it matters.
void TestSaccadeFiles::detect(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path)
{
    // Just one answer, the path, is pushed below, so the window must not ask for the signals to be
    // confirmed.
    w.settings.ask_for_signals_selection_confirmation = false;
    w.saccParams = {7, 30, 10, 200, 20.0, 50.0, 1000.0, 1.0, 60.0};
    w.blinkParams = {100.0, 100.0, 20.0, 150, 5.0, 0.5, 2.0, 50, 500};
    // The answer must be waiting before the action is triggered, because the file dialog is asked
    // for inside trigger().
    dialogs.push(path);
    w.actionFileDetect->trigger();
}

void TestSaccadeFiles::saveAs(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path)
{
    dialogs.push(path);
    w.actionFileSaveAs->trigger();
}

void TestSaccadeFiles::open(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path)
{
    dialogs.push(path);
    w.actionFileOpen->trigger();
}

// The dialogs must hold no messages on entry, since both checks look at everything gathered since
// the last clear(). A failing QCOMPARE returns from this helper but not from its caller, so
// callers make it their last step.
void TestSaccadeFiles::savedAndReopened(SaccadeCenter &w, DialogAnswers &dialogs,
                                        const QString &path)
{
    saveAs(w, dialogs, path);
    QCOMPARE(dialogs.messages(), QStringList());
    // A second window has nothing in memory from the first, so whatever it shows was read from the
    // file.
    SaccadeCenter reopened;
    reopened.openSaccadeFile(path);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(listText(reopened.saccades, reopened.blinks), listText(w.saccades, w.blinks));
}

// File names are left out on purpose: saveAndReopen() compares a window with one that opened the
// same files from another folder. Tests that care about the names compare saccFileName and
// dataFileName separately.
QString TestSaccadeFiles::state(const SaccadeCenter &w)
{
    QStringList parts {listText(w.saccades, w.blinks)};
    for (const EyeSignalTrack &t : w.tracks) {
        // The sum stands for the samples, which keeps the text short and still shows a track that
        // was reloaded, scaled or cleared. As text, a sum that is not a number equals itself,
        // which it would not as a double.
        double sum = 0.0;
        for (double x : t.samples)
            sum += x;
        // isVisibleTo() tells whether the plot would be seen if the window were shown. isVisible()
        // would be false for all plots of a window that is not on the screen.
        parts << QStringLiteral("t%1:%2:%3:%4:%5")
                     .arg(t.sourceIndex)
                     .arg(t.samples.size())
                     .arg(sum, 0, 'g', 10)
                     .arg(t.calibFactor)
                     .arg(t.plot->isVisibleTo(&w));
    }
    // The enabled state of Save is part of the text because it marks unsaved changes: equal states
    // before and after a refused file also mean that the changes are still marked.
    parts << QString::number(w.tracksInUse) << QString::number(w.saccHeader.mode)
          << QString::number(w.saccHeader.samplingSamples) << QString::number(w.sampleCount)
          << QString::number(w.currentSaccade) << QString::number(w.actionFileSave->isEnabled())
          << QString::number(w.actionGroupSaccade->isEnabled()) << w.labelNum->text();
    return parts.join(QLatin1Char(' '));
}

SaccFileContent TestSaccadeFiles::oneSignalFile(const QString &dataFile)
{
    SaccFileContent c;
    // The path goes in as the encoded bytes the file system uses. No relative path is set, so the
    // data file is looked for by its absolute one unless a test adds the other.
    c.dataFileAbsolute = QFile::encodeName(dataFile);
    // 500 samples in 1000 ms are the 500 Hz of recordingRate. A file with another rate than its
    // data file is refused.
    c.samplingPeriodMs = 1000;
    c.samplingSamples = 500;
    c.mode = 1;
    // Channel 5 is the third block in file order.
    c.signalIndex[2] = 0;
    c.factor[2] = 100.0;
    VexaSaccade s;
    s.eyes[0].start = 100;
    s.eyes[0].end = 120;
    // Both end samples count: 120 - 100 + 1 = 21. The tests that write other spans keep to the
    // same rule.
    s.eyes[0].duration = 21;
    s.eyes[0].fixation = 100;
    s.eyes[0].amplitude = 3.5;
    c.saccades = {s};
    return c;
}

void TestSaccadeFiles::saveAndReopen_data()
{
    QTest::addColumn<int>("mode");
    // Tells how the saved file is opened again; "moved" also goes through the File menu, after the
    // folder has been renamed.
    QTest::addColumn<QString>("how"); // "menu", "moved", "event"
    QTest::newRow("one signal, File menu") << 1 << "menu";
    QTest::newRow("monocular, both files moved") << 2 << "moved";
    QTest::newRow("binocular, open-file event") << 3 << "event";
}

// Detected lists saved and opened again in a new window give the same
// saccades, blinks, tracks and view.
void TestSaccadeFiles::saveAndReopen()
{
    QFETCH(int, mode);
    QFETCH(QString, how);
    const QString data = recording(mode, QStringLiteral("first"));
    DialogAnswers dialogs;
    SaccadeCenter w;
    detect(w, dialogs, data);
    QCOMPARE(dialogs.messages(), QStringList());
    // The three saccades that eyeSignals() put in. The count of two at the end of the test follows
    // from it.
    QCOMPARE(w.saccades.size(), 3);
    QVERIFY(w.actionFileSave->isEnabled());

    // Save goes through Save As while there is no saccade file; the name
    // proposed is the data file's base name in the last folder.
    dialogs.clear();
    // Typed without a suffix, so the .sacc that is expected below has to be added by the window.
    const QString chosen = m_dir->filePath(QStringLiteral("first/result"));
    dialogs.push(chosen);
    w.actionFileSave->trigger();
    // Just the save dialog: a new name must bring neither a question about replacing nor a
    // message.
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &r = dialogs.requests().at(0);
    QCOMPARE(r.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(r.title, QStringLiteral("Select output file name"));
    QCOMPARE(r.dir, QFileInfo(data).absolutePath() + QStringLiteral("/rec"));
    QCOMPARE(r.filter, QStringLiteral("Vexa saccade file (*.sacc)"));
    const QString saved = chosen + QStringLiteral(".sacc");
    QVERIFY(QFile::exists(saved));
    // A disabled Save is how the window shows that nothing is left to save.
    QVERIFY(!w.actionFileSave->isEnabled());
    QCOMPARE(w.saccFileName, saved);
    QCOMPARE(w.labelSaccFile->text(), saved);
    // Taken after the save, because state() holds whether Save is enabled and a freshly opened
    // file has nothing to save.
    const QString before = state(w);

    QString sacc = saved;
    QString dataNow = data;
    if (how == QLatin1String("moved")) {
        // Renaming the folder moves both files together. The stored absolute path then leads
        // nowhere, so the data file can be found by its path relative to the saccade file alone.
        QVERIFY(QDir(m_dir->path()).rename(QStringLiteral("first"), QStringLiteral("second")));
        sacc = m_dir->filePath(QStringLiteral("second/result.sacc"));
        dataNow = m_dir->filePath(QStringLiteral("second/rec.vexa"));
    }

    SaccadeCenter reopened;
    dialogs.clear();
    if (how == QLatin1String("event")) {
        // Unsaved changes are replaced without a question.
        reopened.actionFileSave->setEnabled(true);
        // The event must come from new, since Qt deletes a posted event after delivery. No event
        // loop runs here, so sendPostedEvents() delivers it at once, limited to this window and
        // event type.
        QCoreApplication::postEvent(&reopened, new OpenFileEvent(sacc));
        QCoreApplication::sendPostedEvents(&reopened, OpenFileEvent::EventType);
    } else {
        open(reopened, dialogs, sacc);
        const DialogSeam::Request &o = dialogs.requests().at(0);
        QCOMPARE(o.kind, DialogSeam::Request::OpenFile);
        QCOMPARE(o.title, QStringLiteral("Select file with saccades"));
        QCOMPARE(o.filter, QStringLiteral("Vexa saccade file (*.sacc);;All files (*)"));
    }
    QCOMPARE(dialogs.messages(), QStringList());
    // The reopened window has detected nothing itself, so its lists, tracks, header values and
    // label must all come from the two files.
    QCOMPARE(state(reopened), before);
    QCOMPARE(reopened.saccFileName, sacc);
    // The same file can be spelt in different ways, depending on whether the absolute or the
    // relative path led to it. canonicalFilePath() resolves links and dots, so the file is
    // compared and not the spelling.
    QCOMPARE(QFileInfo(reopened.dataFileName).canonicalFilePath(),
             QFileInfo(dataNow).canonicalFilePath());
    QCOMPARE(reopened.dir_open, QFileInfo(sacc).absolutePath());
    QCOMPARE(reopened.labelSaccFile->text(), sacc);
    QCOMPARE(reopened.currentSaccade, 0);
    QCOMPARE(reopened.labelNum->text(), QStringLiteral("1 / 3"));

    // Save writes to the opened file and clears the unsaved state.
    reopened.actionSaccRemoveCurrent->trigger();
    // Removing a saccade marks the lists as changed, which gives the Save below something to
    // write.
    QVERIFY(reopened.actionFileSave->isEnabled());
    dialogs.clear();
    reopened.actionFileSave->trigger();
    // No dialog this time: the window knows its saccade file from opening it.
    QCOMPARE(dialogs.requests().size(), 0);
    QVERIFY(!reopened.actionFileSave->isEnabled());
    // A third window reads what Save wrote: the three detected saccades less the one removed.
    SaccadeCenter third;
    third.openSaccadeFile(sacc);
    QCOMPARE(listText(third.saccades, third.blinks), listText(reopened.saccades, reopened.blinks));
    QCOMPARE(third.saccades.size(), 2);
}

void TestSaccadeFiles::oldVersionOpens_data()
{
    QTest::addColumn<quint32>("version");
    // Gives the data file 1000 samples per 3000 ms; otherwise it has 250 Hz. A third of a hertz
    // cannot be written exactly in decimal, so it shows how closely a stored rate is compared.
    QTest::addColumn<bool>("thirdsOfAHertz");
    QTest::addColumn<quint32>("wholeHertz"); // the rate versions 1 to 6 store
    QTest::addColumn<QString>("refusal");
    // At version 6 precision 333.333 Hz is 333 Hz, so a stored 333 fits and a stored 332 does not.
    // The refusal still names the data file's rate as 333.333 Hz.
    QTest::newRow("version 12, its sampling pair") << 12u << false << 0u << "";
    // The data file's 1000 samples per 3000 ms, held as 333.333333 Hz.
    QTest::newRow("version 8, a rate in Hz to a thousandth") << 8u << true << 0u << "";
    // ... or as a whole 333 Hz; 332 Hz is another rate.
    QTest::newRow("version 6, a rate in whole Hz") << 6u << true << 333u << "";
    QTest::newRow("version 6, another whole rate")
        << 6u << true << 332u
        << "The saccades do not fit the vexa data file (rec.vexa):\nThe saccades were detected "
           "at 332 Hz, but the eye signals of the data file are sampled at 333.333 Hz.";
    QTest::newRow("version 6 at 250 Hz") << 6u << false << 250u << "";
}

// Old files: one signal, the data file by its relative path only, positions
// calibrated with its factor; a rate held less precisely than a sampling
// pair is compared at its precision and replaced by the data file's pair, so
// that a saved copy opens again.
void TestSaccadeFiles::oldVersionOpens()
{
    QFETCH(quint32, version);
    QFETCH(bool, thirdsOfAHertz);
    QFETCH(quint32, wholeHertz);
    QFETCH(QString, refusal);
    // The constant light signal comes first, so the eye signal has index 1. Reading the wrong
    // signal would give 1.0 at sample 900, where 6.0 is expected.
    EyeRecording::Signal light {"light", std::vector<double>(1000, 1.0)};
    std::vector<double> degrees(1000);
    // A step from 1 to 6 degrees at sample 300, inside the saccade from 295 to 305 below, whose
    // amplitude is that difference of 5.
    for (int i = 0; i < 1000; ++i)
        degrees[size_t(i)] = i < 300 ? 1.0 : 6.0;
    EyeRecording::Signal eye {"eye position", degrees};
    // The signal is stored uncalibrated, so the expected 1.0 and 6.0 degrees depend on the factor
    // that the saccade file holds.
    eye.calibrated = false;
    eye.factor = 50.0;
    QDir().mkpath(m_dir->filePath(QStringLiteral("old")));
    TestRecording::Recording r = EyeRecording::recording({light, eye}, 250);
    if (thirdsOfAHertz) {
        // All channels are changed alike, so the light signal keeps the same rate and length as
        // the eye signal.
        for (TestRecording::Channel &channel : r.channels) {
            channel.samples = 1000;
            channel.periodMs = 3000;
        }
    }
    TestRecording::writeInto(m_dir->filePath(QStringLiteral("old")), r, QStringLiteral("rec.vexa"));
    SaccFileContent c;
    c.version = version;
    c.dataFileRelative = "rec.vexa";
    // A path that does not exist, so the file opens only if the relative path is taken from the
    // saccade file's own folder.
    c.dataFileAbsolute = "/nowhere/rec.vexa";
    c.samplingPeriodMs = 1000;
    c.samplingSamples = 250;
    // The rate is filled in in three forms, and the version decides which one counts: the pair
    // above for version 12, rateHz for version 8, the whole number for version 6. With
    // thirdsOfAHertz the pair says 250 Hz and would not fit the data file.
    c.rateHz = 1000.0 / 3.0;
    c.rateHzInt = wholeHertz;
    c.signalIndex0 = 1;
    // Versions 1 to 6 store the factor's inverse.
    c.factor0 = version <= 6 ? 1.0 / 50.0 : 50.0;
    // Older versions keep their saccades in a record of another layout. Opening has to turn it
    // into a VexaSaccade whose first eye carries these values. The duration is again inclusive:
    // 305 - 295 + 1 = 11.
    OldSaccadeRecord s;
    s.start = 295;
    s.end = 305;
    s.duration = 11;
    s.fixation = 295;
    s.amplitudeH = 5.0;
    s.peakVelocity = 400.0;
    c.oldSaccades = {s};
    const QString path = m_dir->filePath(QStringLiteral("old/rec.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(path, SaccFileBuilder::build(c)));

    DialogAnswers dialogs;
    SaccadeCenter w;
    w.openSaccadeFile(path);
    // The window was empty before, so after a refusal it must still have no saccades and no
    // tracks.
    if (!refusal.isEmpty()) {
        QCOMPARE(dialogs.messages(), QStringList({refusal}));
        QVERIFY(w.saccades.isEmpty());
        QCOMPARE(w.tracksInUse, 0);
        return;
    }
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(w.tracksInUse, 2);
    QCOMPARE(w.tracks[0].sourceIndex, 1);
    QCOMPARE(w.sampleCount, 1000);
    QCOMPARE(w.tracks[0].samples[10], 1.0);
    QCOMPARE(w.tracks[0].samples[900], 6.0);
    QCOMPARE(w.saccades.size(), 1);
    QCOMPARE(w.saccades[0].eyes[0].start, 295);
    QCOMPARE(w.saccades[0].eyes[0].end, 305);
    // Versions 1 to 6 store it as an integer to be divided by 2 (old divisor 1).
    QCOMPARE(w.saccades[0].eyes[0].peakVelocity, version <= 6 ? 200.0 : 400.0);
    // Converting an old file does not count as a change by the user, so there is nothing to save
    // yet.
    QVERIFY(!w.actionFileSave->isEnabled());
    QVERIFY(w.actionGroupSaccade->isEnabled());
    // The data file's own pair from now on.
    QCOMPARE(w.saccHeader.samplingSamples, thirdsOfAHertz ? 1000u : 250u);
    QCOMPARE(w.saccHeader.samplingPeriodMs, thirdsOfAHertz ? 3000u : 1000u);
    // Sample 295 at 1000 samples per 3 s, or at 250 Hz.
    QCOMPARE(w.labelBegin->text(), thirdsOfAHertz ? QStringLiteral("0.885") : "1.180");

    // Saved in the current version, the copy opens again with the same times.
    const QString copy = m_dir->filePath(QStringLiteral("old/copy.sacc"));
    // Had the imprecise old rate been kept, the copy would be compared with the data file at full
    // precision and refused.
    saveAs(w, dialogs, copy);
    QCOMPARE(dialogs.messages(), QStringList());
    SaccadeCenter reopened;
    reopened.openSaccadeFile(copy);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(reopened.saccades.size(), 1);
    QCOMPARE(reopened.labelBegin->text(), w.labelBegin->text());
}

void TestSaccadeFiles::missingDataFile_data()
{
    // The standard button the warning returns. NoButton stands for a box closed without a choice
    // and must act like Cancel.
    QTest::addColumn<int>("warningAnswer");
    QTest::addColumn<bool>("chooseFile");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
    QTest::newRow("closed") << int(QMessageBox::NoButton) << false;
    QTest::newRow("OK, file dialog cancelled") << int(QMessageBox::Ok) << false;
    QTest::newRow("OK, file chosen") << int(QMessageBox::Ok) << true;
}

// The data file at neither stored path: the user is asked, may locate it
// by hand, and Save keeps the paths the saccade file held.
void TestSaccadeFiles::missingDataFile()
{
    QFETCH(int, warningAnswer);
    QFETCH(bool, chooseFile);
    // Both the folder and the name differ from the two paths stored below, so the recording cannot
    // be found without the user.
    const QString data = recording(1, QStringLiteral("data"), QStringLiteral("moved.vexa"));
    SaccFileContent c = oneSignalFile(QStringLiteral("/nowhere/lost.vexa"));
    c.dataFileRelative = "../gone/lost.vexa";
    QDir().mkpath(m_dir->filePath(QStringLiteral("sacc")));
    const QString path = m_dir->filePath(QStringLiteral("sacc/lost.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(path, SaccFileBuilder::build(c)));

    DialogAnswers dialogs;
    SaccadeCenter w;
    // The window gets a detection of its own first, so that giving up at either dialog can be seen
    // to leave its lists, tracks and unsaved mark alone.
    detect(w, dialogs, recording(1, QStringLiteral("other")));
    const QString before = state(w);
    dialogs.clear();
    dialogs.push(warningAnswer);
    // The file dialog is reached only after OK, so its answer is pushed for that case alone. A
    // null string stands for the file dialog being cancelled.
    if (warningAnswer == QMessageBox::Ok)
        dialogs.push(chooseFile ? data : QString());
    // openSaccadeFile() does not ask about the unsaved detection: the first request is the warning
    // about the data file. That question belongs to the File Open action, which
    // openAsksAboutUnsavedChanges() tests.
    w.openSaccadeFile(path);

    const DialogSeam::Request &r = dialogs.requests().at(0);
    QCOMPARE(r.text,
             QStringLiteral("Failed to locate vexa data file (lost)!\nPress OK to locate "
                            "file manually or cancel to break."));
    QCOMPARE(int(r.buttons), int(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(r.title, w.windowTitle());
    // The folder for the next dialog is already the saccade file's, even when the user then gives
    // up.
    QCOMPARE(w.dir_open, QFileInfo(path).absolutePath());
    if (warningAnswer != QMessageBox::Ok) {
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(state(w), before);
        return;
    }
    const DialogSeam::Request &f = dialogs.requests().at(1);
    QCOMPARE(f.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(f.title, QStringLiteral("Select vexa data file"));
    QCOMPARE(f.dir, QFileInfo(path).absolutePath());
    QCOMPARE(f.filter, QStringLiteral("Vexa data file (*.vexa);;All files (*)"));
    if (!chooseFile) {
        QCOMPARE(state(w), before);
        return;
    }
    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(w.dataFileName, data);
    QCOMPARE(w.saccades.size(), 1);
    // Locating the data file in another folder must not move the folder for later dialogs away
    // from the saccade file's.
    QCOMPARE(w.dir_open, QFileInfo(path).absolutePath());

    // Save keeps the stored paths; Save As writes the located file's.
    w.actionSaccRemoveCurrent->trigger();
    // With its one saccade removed the file must read back with none, which shows that this save
    // really wrote it.
    w.actionFileSave->trigger();
    VexaSaccHeader h;
    // Read through VexaSaccHeader and not in a window, because the stored paths themselves are
    // wanted and a window would start looking for the data file.
    QVERIFY(h.load(VexaString(path)));
    QCOMPARE(h.dataFile(true).toQString(), QStringLiteral("/nowhere/lost.vexa"));
    QCOMPARE(h.dataFile(false).toQString(), QStringLiteral("../gone/lost.vexa"));
    QCOMPARE(int(h.saccades.size()), 0);
    const QString copy = m_dir->filePath(QStringLiteral("sacc/copy.sacc"));
    saveAs(w, dialogs, copy);
    QVERIFY(h.load(VexaString(copy)));
    QCOMPARE(h.dataFile(true).toQString(), data);
    // Relative to the folder of the copy: from sacc one level up, then into data.
    QCOMPARE(h.dataFile(false).toQString(), QStringLiteral("../data/moved.vexa"));
}

// A saccade file's records are read only once the memory they take is there,
// as many as its header says; then its eye signals and the window's lists of
// the records are checked together. Refused at either check, the window shows
// what it showed and keeps nothing reserved.
void TestSaccadeFiles::recordsReadOnlyWithTheirMemory()
{
    const QString data = recording(1, QStringLiteral("many"), QStringLiteral("many.vexa"));
    SaccFileContent c = oneSignalFile(data);
    c.saccades.assign(3000, c.saccades.front());
    const QString path = m_dir->filePath(QStringLiteral("many/many.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(path, SaccFileBuilder::build(c)));
    // What the first check asks for: the memory of 3000 saccade records and no blinks.
    const quint64 records = SaccadeFile::recordBytes(3000, 0);
    QVERIFY(records > 1000000);
    VexaHeader header;
    QVERIFY(header.load(VexaString(data)));
    // The same sum the window makes for its second check, built by hand: eight track slots of
    // which the first reads signal 0, with the sample counts taken from the data file's header.
    QList<EyeSignalTrack> tracks;
    for (int slot = 0; slot < 8; ++slot)
        tracks.append(EyeSignalTrack());
    tracks[0].sourceIndex = 0;
    // The second check takes the eye signals and the window's lists together, so a budget that
    // covers just one of them is refused.
    const quint64 eyes = eyeSignalBytes(tracks, header) + SaccadeFile::shownBytes(3000, 0);

    // Both budgets are one byte short. The first fails before the records are read; the second is
    // enough for the records and fails at the eye signals. The messages tell which check refused.
    const struct
    {
        quint64 budget;
        const char *refusal;
    } rows[] = {{records - 1,
                 "There is not enough memory to load the saccades and blinks of the "
                 "file.\nIt needs "},
                {eyes - 1, "There is not enough memory to load the eye signals.\nIt needs "}};
    for (const auto &row : rows) {
        DialogAnswers dialogs;
        SaccadeCenter w;
        {
            // The budget holds for as long as this object lives, so the block limits it to the
            // opening.
            const MemoryBudget budget(row.budget);
            w.openSaccadeFile(path);
        }
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY2(dialogs.messages().first().startsWith(QLatin1String(row.refusal)),
                 qPrintable(dialogs.messages().first()));
        QCOMPARE(w.tracksInUse, 0);
        QVERIFY(w.saccades.isEmpty() && w.saccFileName.isEmpty());
        // A refused opening must give back what it reserved; otherwise the memory would stay
        // counted against later openings.
        QCOMPARE(MemoryCheck::reserved(), quint64(0));
    }
    DialogAnswers dialogs;
    SaccadeCenter w;
    {
        // Exactly the bytes needed are enough, so together with the row of one byte less this pins
        // the limit.
        const MemoryBudget budget(eyes);
        w.openSaccadeFile(path);
    }
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(w.saccades.size(), 3000);
}

void TestSaccadeFiles::refusedFiles_data()
{
    // A key that refusedFiles() turns into one change to a file that would otherwise open.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    // The messages are compared by their beginning, so rows that give just this line leave the
    // reason after it open.
    const QString unfit
        = QStringLiteral("The saccades do not fit the vexa data file (fit.vexa):\n");
    QTest::newRow("not a saccade file") << "garbage"
                                        << "Failed to load saccades!";
    QTest::newRow("data file not a data file")
        << "data garbage"
        << "Cannot load vexa data file header - probably this is not valid format";
    QTest::newRow("sampling pair 0")
        << "rate" << unfit + "The saccade file holds no sampling rate.";
    QTest::newRow("signal beyond the table") << "index" << unfit;
    QTest::newRow("no signal") << "no signal" << unfit;
    QTest::newRow("factor 0") << "factor" << unfit;
    QTest::newRow("saccade beyond the samples")
        << "beyond"
        << unfit + "The saccade file holds saccades beyond the samples of the data file.";
    QTest::newRow("binocular mode on one signal")
        << "mode"
        << unfit + "The detection mode of the saccade file does not match its eye signals.";
    QTest::newRow("data file cut short") << "cut"
                                         << "Error while loading horizontal eye position samples!";
    // A failing disk is no change of the file: the box says so, the system's reason its detail.
    QTest::newRow("a read of the data file fails") << "failing read"
                                                   << "The file fit.vexa could not be read.";
    // The saccade file claims 1000 samples in 1000 ms, while the recording has recordingRate.
    QTest::newRow("another sampling rate") << "other rate"
                                           << unfit
            + "The saccades were detected at 1000 Hz, but the eye signals of the data file are "
              "sampled at 500 Hz.";
    // The message counts saccades from 1, so saccade 2 is the one at index 1, which the test
    // damages.
    QTest::newRow("amplitude not a number")
        << "nan amplitude"
        << unfit + "Saccade 2 of the saccade file holds a value that is not a finite number.";
    QTest::newRow("infinite peak velocity")
        << "inf velocity"
        << unfit + "Saccade 2 of the saccade file holds a value that is not a finite number.";
    QTest::newRow("position not a number")
        << "nan position"
        << unfit + "Saccade 2 of the saccade file holds a value that is not a finite number.";
}

// A saccade file that cannot be shown with its data file leaves the window
// as it was, with its unsaved changes.
void TestSaccadeFiles::refusedFiles()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    const QString data = recording(1, QStringLiteral("fit"), QStringLiteral("fit.vexa"));
    SaccFileContent c = oneSignalFile(data);
    if (damage == QLatin1String("data garbage")) {
        const QString bad = m_dir->filePath(QStringLiteral("fit/bad.vexa"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(QByteArray(64, 'x')) == 64);
        f.close();
        c.dataFileAbsolute = QFile::encodeName(bad);
    } else if (damage == QLatin1String("rate")) {
        // No samples in 1000 ms give no rate to compare with the data file.
        c.samplingSamples = 0;
    } else if (damage == QLatin1String("index")) {
        // The recording holds one signal, index 0, so 1 is the first index beyond its table.
        c.signalIndex[2] = 1;
    } else if (damage == QLatin1String("no signal")) {
        c.signalIndex[2] = -1;
    } else if (damage == QLatin1String("factor")) {
        c.factor[2] = 0.0;
    } else if (damage == QLatin1String("beyond")) {
        // The recording's samples end at 2999, so 3000 is just one too far.
        c.saccades[0].eyes[0].end = 3000;
    } else if (damage == QLatin1String("mode")) {
        c.mode = 3;
    } else if (damage == QLatin1String("cut")) {
        // The header promises more samples than the file holds.
        const QString cut = m_dir->filePath(QStringLiteral("fit/cut.vexa"));
        QVERIFY(QFile::copy(data, cut));
        QFile f(cut);
        // The end is cut off and the header at the front stays whole, so the fault can show no
        // earlier than when the samples are read.
        QVERIFY(f.resize(f.size() - 1000));
        c.dataFileAbsolute = QFile::encodeName(cut);
    } else if (damage == QLatin1String("other rate")) {
        c.samplingSamples = 1000;
    } else {
        // A second saccade and a second blink, each after the first.
        VexaSaccade second = c.saccades[0];
        second.eyes[0].start = 200;
        second.eyes[0].end = 220;
        c.saccades.push_back(second);
        BlinkRecord blink;
        blink.start = 300;
        blink.end = 330;
        c.blinks = {blink, blink};
        c.blinks[1].start = 400;
        c.blinks[1].end = 430;
        // The damage goes into the second saccade, so a check that looked at the first alone would
        // miss it. "garbage" and "failing read" pass through here as well and leave the values as
        // they are; their damage comes further down.
        SaccadeEye &eye = c.saccades[1].eyes[0];
        if (damage == QLatin1String("nan amplitude")) {
            eye.amplitude = std::numeric_limits<double>::quiet_NaN();
        } else if (damage == QLatin1String("inf velocity")) {
            eye.peakVelocity = std::numeric_limits<double>::infinity();
        } else if (damage == QLatin1String("nan position")) {
            eye.endH = std::numeric_limits<double>::quiet_NaN();
        }
    }
    QByteArray bytes = SaccFileBuilder::build(c);
    // Replaces the whole file, so there is no valid header to start from.
    if (damage == QLatin1String("garbage"))
        bytes = QByteArray(200, 'y');
    const QString path = m_dir->filePath(QStringLiteral("fit/fit.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(path, bytes));

    DialogAnswers dialogs;
    SaccadeCenter w;
    // A monocular detection, while the refused file says mode 1 or 3. A header taken over too
    // early would show in the mode checked at the end.
    detect(w, dialogs, recording(2, QStringLiteral("other")));
    const QString before = state(w);
    const QString dataBefore = w.dataFileName;
    dialogs.clear();
    {
        // Made just before the opening, since detect() and the building of the files must still
        // read normally, and gone at the end of the block. For the other rows the pointer stays
        // null and nothing fails.
        std::unique_ptr<FailingReads> failing;
        if (damage == QLatin1String("failing read"))
            failing.reset(new FailingReads(data, QFileInfo(data).size() - 100));
        w.openSaccadeFile(path);
    }
    const QStringList shown = dialogs.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.at(0).startsWith(message), qPrintable(shown.at(0)));
    if (damage == QLatin1String("failing read"))
        QVERIFY2(dialogs.requests().last().detail.contains(QStringLiteral("Input/output error")),
                 qPrintable(dialogs.requests().last().detail));
    QCOMPARE(state(w), before);
    QCOMPARE(w.dataFileName, dataBefore);
    // The detection was never saved, so the window had no saccade file name before. Taking the
    // refused one over would send the next Save into that file.
    QVERIFY(w.saccFileName.isEmpty());
    QCOMPARE(int(w.saccHeader.mode), 2);
}

void TestSaccadeFiles::outOfOrderListsOpen_data()
{
    // A QPoint serves as a pair here: x is the first sample and y the last.
    QTest::addColumn<QList<QPoint>>("saccadeSpans"); // first and last sample, in file order
    QTest::addColumn<QList<QPoint>>("blinkSpans");
    QTest::addColumn<QString>("saccadesOpened");
    QTest::addColumn<QString>("blinksOpened");
    QTest::addColumn<int>("movedSaccades");
    QTest::addColumn<int>("movedBlinks");
    const QList<QPoint> blinks {{400, 430}, {500, 530}};
    // The log counts the records that were out of order: the fewest that
    // had to move, not every one whose index changed.
    QTest::newRow("saccades out of time order")
        << QList<QPoint> {{100, 120}, {300, 320}, {50, 70}} << blinks << "50-70 100-120 300-320"
        << "400-430 500-530" << 1 << 0;
    // Blinks are put in order on their own. Moving one record is enough here, since 600-610
    // already stands last.
    QTest::newRow("blinks out of time order")
        << QList<QPoint> {{100, 120}} << QList<QPoint> {{500, 530}, {400, 430}, {600, 610}}
        << "100-120"
        << "400-430 500-530 600-610" << 0 << 1;
    // Both later saccades start at 300, so the end decides: 300-320 goes before 300-340.
    QTest::newRow("equal starts, the earlier end first")
        << QList<QPoint> {{100, 120}, {300, 340}, {300, 320}} << blinks << "100-120 300-320 300-340"
        << "400-430 500-530" << 1 << 0;
    // All five indices change, but the last four are already in order among themselves, so 500-520
    // is the one record that has to move.
    QTest::newRow("one saccade far ahead of its place")
        << QList<QPoint> {{500, 520}, {100, 120}, {200, 220}, {300, 320}, {400, 420}} << blinks
        << "100-120 200-220 300-320 400-420 500-520"
        << "400-430 500-530" << 1 << 0;
    // No three of the starts 200, 100, 400, 300 stand in rising order, so at best two can stay and
    // two have to move.
    QTest::newRow("two pairs swapped")
        << QList<QPoint> {{200, 220}, {100, 120}, {400, 420}, {300, 320}} << blinks
        << "100-120 200-220 300-320 400-420"
        << "400-430 500-530" << 2 << 0;
    // Nothing to move: the overlay needs the starts in order only.
    QTest::newRow("a saccade inside a longer one")
        << QList<QPoint> {{100, 400}, {150, 200}, {500, 520}} << blinks << "100-400 150-200 500-520"
        << "400-430 500-530" << 0 << 0;
}

// Lists out of the overlay's order are put in order, said in the log, and
// opened; the saccades and blinks keep their values, and a save writes the
// order.
void TestSaccadeFiles::outOfOrderListsOpen()
{
    QFETCH(QList<QPoint>, saccadeSpans);
    QFETCH(QList<QPoint>, blinkSpans);
    QFETCH(QString, saccadesOpened);
    QFETCH(QString, blinksOpened);
    QFETCH(int, movedSaccades);
    QFETCH(int, movedBlinks);
    const QString data = recording(1, QStringLiteral("order"));
    SaccFileContent c = oneSignalFile(data);
    // Serves as the pattern for the records below, which differ from it in their span and in the
    // value that marks them.
    const VexaSaccade model = c.saccades.at(0);
    c.saccades.clear();
    for (const QPoint &span : saccadeSpans) {
        VexaSaccade s = model;
        s.eyes[0].start = span.x();
        s.eyes[0].end = span.y();
        s.eyes[0].duration = span.y() - span.x() + 1;
        // Each record's own value, to follow it through the sort.
        s.eyes[0].peakVelocity = span.x() + 0.5;
        c.saccades.push_back(s);
    }
    for (const QPoint &span : blinkSpans) {
        BlinkRecord b;
        b.start = quint32(span.x());
        b.end = quint32(span.y());
        // Marks the blink by its end, as the saccades are marked by their start: a blink from 400
        // to 430 carries 430.25.
        b.amplitude1 = span.y() + 0.25;
        c.blinks.push_back(b);
    }
    const QString path = m_dir->filePath(QStringLiteral("order/order.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(path, SaccFileBuilder::build(c)));
    // Takes the accessors as arguments because a saccade keeps its samples in its first eye and a
    // blink holds them directly. The text has the form of the saccadesOpened column, such as
    // "50-70 100-120".
    const auto spans = [](const auto &list, const auto &startOf, const auto &endOf) {
        QStringList parts;
        for (const auto &r : list)
            parts << QStringLiteral("%1-%2").arg(startOf(r)).arg(endOf(r));
        return parts.join(QLatin1Char(' '));
    };
    const auto saccadeStart = [](const VexaSaccade &s) { return s.eyes[0].start; };
    const auto saccadeEnd = [](const VexaSaccade &s) { return s.eyes[0].end; };
    const auto blinkStart = [](const BlinkRecord &b) { return b.start; };
    const auto blinkEnd = [](const BlinkRecord &b) { return b.end; };

    DialogAnswers dialogs;
    SaccadeCenter w;
    // Must be set up before the file is opened. Qt Test fails the test if the announced message
    // does not arrive, so this checks the wording and both counts. Rows with nothing to move
    // announce none.
    if (movedSaccades > 0 || movedBlinks > 0)
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("Saccade file %1: put in time order (saccades "
                                      "out of order: %2, blinks out of order: %3)")
                           .arg(path)
                           .arg(movedSaccades)
                           .arg(movedBlinks)));
    w.openSaccadeFile(path);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(spans(w.saccades, saccadeStart, saccadeEnd), saccadesOpened);
    QCOMPARE(spans(w.blinks, blinkStart, blinkEnd), blinksOpened);
    // Had the sort moved the spans without the rest of the record, 50-70 would no longer carry
    // 50.5.
    for (const VexaSaccade &s : w.saccades)
        QCOMPARE(s.eyes[0].peakVelocity, s.eyes[0].start + 0.5);
    for (const BlinkRecord &b : w.blinks)
        QCOMPARE(b.amplitude1, b.end + 0.25);
    QCOMPARE(w.currentSaccade, 0);
    // Putting the lists in order is not a change by the user, so Save stays disabled.
    QVERIFY(!w.actionFileSave->isEnabled());
    // Every saccade is drawn where the window shows it.
    w.time_window = 60000.0;
    // With the window wide enough for all of them, the plot holds one curve for the signal and one
    // for each saccade.
    w.drawSaccades(false);
    QCOMPARE(w.tracks[0].plot->curveCount(), 1 + w.saccades.size());

    // Save keeps the blinks of the header, which are in order too.
    w.actionSaccRemoveCurrent->trigger();
    w.actionFileSave->trigger();
    QCOMPARE(dialogs.messages(), QStringList());
    VexaSaccHeader saved;
    QVERIFY(saved.load(VexaString(path)));
    const QList<VexaSaccade> savedSaccades(saved.saccades.cbegin(), saved.saccades.cend());
    const QList<BlinkRecord> savedBlinks(saved.blinks.cbegin(), saved.blinks.cend());
    QCOMPARE(spans(savedSaccades, saccadeStart, saccadeEnd),
             spans(w.saccades, saccadeStart, saccadeEnd));
    QCOMPARE(spans(savedBlinks, blinkStart, blinkEnd), blinksOpened);
}

void TestSaccadeFiles::olderBinocularLists_data()
{
    QTest::addColumn<QList<VexaSaccade>>("list");
    QTest::addColumn<QString>("starts"); // right-eye starts after opening
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("windowFrom"); // milliseconds: the neighbour's left eye alone shown
    QTest::addColumn<double>("insideFrom"); // a stretch inside the neighbour's left eye, seconds
    QTest::addColumn<double>("afterFrom"); // one after every saccade
    // Versions that placed a saccade added by hand by the right eye alone:
    // at 1050 to 1100, inside its neighbour's left-eye block (right eye 1000
    // to 1040, left eye 1010 to 1200); or at 960 to 990, before a neighbour
    // whose left eye starts at 950.
    VexaSaccade neighbour = saccadeSpan(1000, 1040);
    // At 500 Hz a sample takes 2 ms, so this left eye lasts from 2020 to 2400 ms, while the right
    // eye ends at 2080 ms.
    neighbour.eyes[VexaSaccade::Left].start = 1010;
    neighbour.eyes[VexaSaccade::Left].end = 1200;
    // The window starts at 2300 ms, sample 1150: past the added saccade, which ends at 1100, and
    // still inside the left eye, which ends at 1200. A new saccade from 2.30 to 2.36 s covers
    // samples 1150 to 1180 and overlaps; one from 2.50 s starts at 1250, clear of it.
    QTest::newRow("added inside the neighbour's left-eye block")
        << QList<VexaSaccade> {neighbour, saccadeSpan(1050, 1100)} << "1000 1050" << 0 << 2300
        << 2.30 << 2.50;
    VexaSaccade early = saccadeSpan(1000, 1040);
    early.eyes[VexaSaccade::Left].start = 950;
    early.eyes[VexaSaccade::Left].end = 1100;
    // The left eye's start at 950 comes before 960, so the neighbour has to go first although its
    // right eye starts later, and one record moves. From 2100 ms, sample 1050, only its left eye
    // up to 1100 is left; 2.30 s is sample 1150, behind everything.
    QTest::newRow("added before a neighbour whose left eye starts earlier")
        << QList<VexaSaccade> {saccadeSpan(960, 990), early} << "1000 960" << 1 << 2100 << 2.10
        << 2.30;
}

// Binocular files of older versions open; the overlay draws the saccades
// whose left-eye block reaches into the window, a stretch inside that
// block is refused, and the list saved reopens.
void TestSaccadeFiles::olderBinocularLists()
{
    QFETCH(QList<VexaSaccade>, list);
    QFETCH(QString, starts);
    QFETCH(int, moved);
    QFETCH(int, windowFrom);
    QFETCH(double, insideFrom);
    QFETCH(double, afterFrom);
    const QString data = recording(3, QStringLiteral("bino"));
    DialogAnswers dialogs;
    const QString path = m_dir->filePath(QStringLiteral("bino/older.sacc"));
    {
        // A real detection supplies a header that fits the binocular recording, and the block ends
        // this window before the file is changed. Only the saccade list is replaced below, through
        // the header class, since a window might not accept such a list from the user.
        SaccadeCenter detected;
        detect(detected, dialogs, data);
        saveAs(detected, dialogs, path);
    }
    VexaSaccHeader older;
    QVERIFY(older.load(VexaString(path)));
    older.saccades.assign(list.cbegin(), list.cend());
    QVERIFY(older.saveAs(VexaString(path)));
    dialogs.clear();

    SaccadeCenter w;
    // Announced for the row in which a record moves; the test fails if the message does not come
    // or gives another count.
    if (moved > 0)
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("Saccade file %1: put in time order (saccades "
                                      "out of order: %2, blinks out of order: 0)")
                           .arg(path)
                           .arg(moved)));
    w.openSaccadeFile(path);
    QCOMPARE(dialogs.messages(), QStringList());
    QStringList opened;
    for (const VexaSaccade &s : w.saccades)
        opened << QString::number(s.eyes[VexaSaccade::Main].start);
    QCOMPARE(opened.join(QLatin1Char(' ')), starts);

    // In the window only the neighbour's left eye (saccade 0 once in order)
    // lies: drawn on the left-eye plots alone.
    w.scrollTime->setValue(windowFrom);
    // A saccade's curve is named by its index in the list, so the filter keeps names made of
    // digits alone and leaves out the other curves of the plot.
    const auto drawn = [&w](int slot) {
        QStringList names;
        for (int i = 0; i < w.tracks[slot].plot->curveCount(); ++i)
            names << w.tracks[slot].plot->curveAt(unsigned(i))->name();
        return names.filter(QRegularExpression(QStringLiteral("^\\d+$")));
    };
    QCOMPARE(drawn(4), QStringList({"0"}));
    QCOMPARE(drawn(6), QStringList({"0"}));
    QCOMPARE(drawn(0), QStringList());

    // 0.06 s are 30 samples, which keeps the new saccade within the left-eye block in both rows. A
    // check against the right eye alone would let it in.
    w.addSaccade(insideFrom, insideFrom + 0.06);
    QCOMPARE(dialogs.messages(), QStringList({"A new saccade can't overlap with exisiting one!"}));
    QCOMPARE(w.saccades.size(), 2);
    dialogs.clear();
    w.addSaccade(afterFrom, afterFrom + 0.06);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(w.saccades.size(), 3);
    // The window knows the file it opened, so this writes over the older list without a dialog.
    w.actionFileSave->trigger();
    QCOMPARE(dialogs.messages(), QStringList());

    SaccadeCenter reopened;
    reopened.openSaccadeFile(path);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(reopened.saccades.size(), 3);
}

// Float eye signals with 150 ms of lost tracking (NaN) in both eyes: the
// detection copes, a saccade drawn over or next to lost samples is refused,
// others are added, and the saved file opens again with every saccade.
void TestSaccadeFiles::lostSamplesNeverReachTheFile()
{
    QVector<EyeRecording::Signal> eyes = eyeSignals(3);
    for (EyeRecording::Signal &eye : eyes) {
        // A lost sample is stored as NaN, which whole-number samples cannot hold.
        eye.asDouble = true;
        // 75 samples of 2 ms make 150 ms. The stretch lies clear of the saccades that
        // eyeSignals(3) places at 250, 1400 and 2150.
        for (int i = 1000; i < 1075; ++i)
            eye.degrees[size_t(i)] = std::numeric_limits<double>::quiet_NaN();
    }
    const QString data = written(eyes, QStringLiteral("lost"));
    DialogAnswers dialogs;
    SaccadeCenter w;
    detect(w, dialogs, data);
    QCOMPARE(dialogs.messages(), QStringList());
    // The gap must reach the track as NaN; the refusals below would prove nothing if it had been
    // filled while loading.
    QVERIFY(std::isnan(w.tracks[0].samples[1000]));
    const int detected = w.saccades.size();
    // At least the three saccades put in. The exact number is left open and the later counts are
    // taken relative to it.
    QVERIFY(detected >= 3);

    // Across the lost stretch (samples 1000 to 1074), from inside it, and
    // ending a sample before it, where the speeds already see it.
    const QString lost = QStringLiteral("A new saccade can't span samples where the eye signal was "
                                        "lost!");
    // At 500 Hz these are samples 990 to 1100, 1050 to 1085 and 950 to 999.
    for (const auto &span : {std::make_pair(1.980, 2.200), std::make_pair(2.100, 2.170),
                             std::make_pair(1.900, 1.998)}) {
        dialogs.clear();
        w.addSaccade(span.first, span.second);
        QCOMPARE(dialogs.messages(), QStringList({lost}));
    }
    QCOMPARE(w.saccades.size(), detected);
    // Clear of it by more than the speed filter's half width.
    dialogs.clear();
    // Ends at sample 985, 15 before the gap; the next one starts at 1090, 16 after its last
    // sample. Both therefore count as free of lost samples.
    w.addSaccade(1.900, 1.970);
    w.addSaccade(2.180, 2.250);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(w.saccades.size(), detected + 2);

    const QString sacc = m_dir->filePath(QStringLiteral("lost/lost.sacc"));
    savedAndReopened(w, dialogs, sacc);
}

void TestSaccadeFiles::infiniteSampleBesideSaccade_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();
    const char *names[] = {"one signal", "monocular", "binocular"};
    // Mode 1 takes the first name, hence the index mode - 1. Both signs are tried in each mode.
    for (int mode = 1; mode <= 3; ++mode) {
        QTest::addRow("%s, +inf", names[mode - 1]) << mode << inf;
        QTest::addRow("%s, -inf", names[mode - 1]) << mode << -inf;
    }
}

// A float recording with one infinite sample 10 samples before a saccade:
// detected as without it, saved, and opened again with every saccade.
void TestSaccadeFiles::infiniteSampleBesideSaccade()
{
    QFETCH(int, mode);
    QFETCH(double, value);
    QVector<EyeRecording::Signal> eyes = eyeSignals(mode);
    for (EyeRecording::Signal &eye : eyes)
        eye.asDouble = true;
    DialogAnswers dialogs;
    SaccadeCenter clean;
    // The recording without the infinite sample gives the expected lists and also tells where the
    // second saccade starts. Both recordings are written from the same signals, so that one sample
    // is their only difference.
    detect(clean, dialogs, written(eyes, QStringLiteral("clean")));
    QCOMPARE(clean.saccades.size(), 3);

    // The right eye's (or the one signal's) horizontal position.
    const int at = clean.saccades.at(1).eyes[VexaSaccade::Main].start - 10;
    eyes[0].degrees[size_t(at)] = value;
    const QString data = written(eyes, QStringLiteral("inf"));
    SaccadeCenter w;
    dialogs.clear();
    detect(w, dialogs, data);
    QCOMPARE(dialogs.messages(), QStringList());
    // Makes sure the infinite value arrived in the track, so that the equal lists below are the
    // work of the detection and not of the loading.
    QVERIFY(std::isinf(w.tracks[0].samples[at]));
    QCOMPARE(listText(w.saccades, w.blinks), listText(clean.saccades, clean.blinks));

    const QString sacc = m_dir->filePath(QStringLiteral("inf/inf.sacc"));
    savedAndReopened(w, dialogs, sacc);
}

// A saccade file with an empty list is a valid one: the window says that there are no saccades but
// keeps the eye signals it loaded, with no current saccade and the saccade actions disabled.
void TestSaccadeFiles::noSaccades()
{
    const QString data = recording(1, QStringLiteral("empty"));
    SaccFileContent c = oneSignalFile(data);
    c.saccades.clear();
    const QString path = m_dir->filePath(QStringLiteral("empty/empty.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(path, SaccFileBuilder::build(c)));
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.openSaccadeFile(path);
    QCOMPARE(dialogs.messages(), QStringList({"No saccades found!"}));
    QCOMPARE(w.tracksInUse, 2);
    QVERIFY(w.saccades.isEmpty());
    // -1 stands for no current saccade, where index 0 would point into an empty list.
    QCOMPARE(w.currentSaccade, -1);
    QVERIFY(!w.actionGroupSaccade->isEnabled());
    QVERIFY(!w.actionFileSave->isEnabled());
    QVERIFY(w.labelNum->text().isEmpty());
    // The signal's own curve and nothing drawn over it.
    QCOMPARE(w.tracks[0].plot->curveCount(), 1);
}

void TestSaccadeFiles::openAsksAboutUnsavedChanges_data()
{
    // The index of the button pressed in the question, counted from 0 as in button0 to button2; -1
    // stands for leaving it with Escape, which must act like the third button.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAsAnswer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("save, Save As cancelled") << 0 << "" << false;
    QTest::newRow("save") << 0 << "saved" << true;
    QTest::newRow("discard") << 1 << "" << true;
    QTest::newRow("cancel") << 2 << "" << false;
    QTest::newRow("escape") << -1 << "" << false;
}

void TestSaccadeFiles::openAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(QString, saveAsAnswer);
    QFETCH(bool, opened);
    const QString data = recording(1, QStringLiteral("q"));
    const QString sacc = m_dir->filePath(QStringLiteral("q/one.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(sacc, SaccFileBuilder::build(oneSignalFile(data))));
    DialogAnswers dialogs;
    SaccadeCenter w;
    // The detection has no saccade file yet, so choosing to save leads on to Save As, which can
    // itself be cancelled.
    detect(w, dialogs, recording(2, QStringLiteral("other")));
    dialogs.clear();
    QStringList texts;
    // A pushed function is called with the request while the dialog exists, so the texts can be
    // read from its widgets; what it returns is the answer. It refers to local variables by
    // reference, which must live until the action is done.
    dialogs.push([&](DialogSeam::Request &r) {
        texts << r.dialog->findChild<QLabel *>(QStringLiteral("question"))->text();
        for (int i = 0; i < 3; ++i)
            texts << r.dialog->findChild<QToolButton *>(QStringLiteral("button%1").arg(i))->text();
        return QVariant(answer);
    });
    const QString savedAs = m_dir->filePath(QStringLiteral("other/saved.sacc"));
    // Answers are pushed in the order in which the dialogs come: the question, then Save As if
    // saving was chosen, then the file to open.
    if (answer == 0)
        dialogs.push(saveAsAnswer.isEmpty() ? QString() : savedAs);
    if (opened)
        dialogs.push(sacc);
    w.actionFileOpen->trigger();
    QCOMPARE(texts,
             QStringList({"There are unsaved changes in the current data!\n"
                          "What would you like to do?",
                          "   Save changes and open", "   Don't save changes and open",
                          "   Cancel and go back to the current data"}));
    // No answer may be left over; one left would mean that an expected dialog did not come.
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(w.saccFileName, opened ? sacc : QString());
    // One saccade from the opened file, or the three detected ones if the window kept its data.
    QCOMPARE(w.saccades.size(), opened ? 1 : 3);
    QCOMPARE(w.actionFileSave->isEnabled(), !opened);
    QCOMPARE(QFile::exists(savedAs), !saveAsAnswer.isEmpty());
}

// Save to a folder that has gone: the warning, and the changes still
// marked so that closing asks.
void TestSaccadeFiles::failedSaveStaysUnsaved()
{
    const QString data = recording(1, QStringLiteral("keep"));
    QDir().mkpath(m_dir->filePath(QStringLiteral("vanishing")));
    const QString sacc = m_dir->filePath(QStringLiteral("vanishing/one.sacc"));
    QVERIFY(SaccFileBuilder::writeFile(sacc, SaccFileBuilder::build(oneSignalFile(data))));
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.openSaccadeFile(sacc);
    QCOMPARE(w.saccades.size(), 1);
    // Makes the change that has to survive the failed save.
    w.actionSaccRemoveCurrent->trigger();
    // Removed after the opening, so the window still has a file name and Save goes straight to the
    // path that is gone.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("vanishing"))).removeRecursively());
    dialogs.clear();
    w.actionFileSave->trigger();
    const QStringList shown = dialogs.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.at(0).startsWith(QStringLiteral("Failed to save saccades (")),
             qPrintable(shown.at(0)));
    // The box names the failure, and the system's own reason for it goes into the detail.
    QCOMPARE(dialogs.requests().first().detail, QStringLiteral("No such file or directory"));
    QVERIFY(w.actionFileSave->isEnabled());

    // Closing still asks; cancelling keeps the window.
    dialogs.clear();
    // 2 is the index of the cancel button, as in openAsksAboutUnsavedChanges_data().
    dialogs.push(2);
    // close() returns false when the window refuses to close, which it must do after the cancel.
    QVERIFY(!w.close());
    QCOMPARE(dialogs.requests().size(), 1);
}

void TestSaccadeFiles::failedSaveAsStaysUnsaved()
{
    const QString data = recording(2, QStringLiteral("as"));
    DialogAnswers dialogs;
    SaccadeCenter w;
    detect(w, dialogs, data);
    // Save As writes the data file's paths into the header, so a failed one has to put the old
    // ones back. This path is kept to compare with afterwards.
    const QString absolute = w.saccHeader.dataFile(true).toQString();
    dialogs.clear();
    saveAs(w, dialogs, m_dir->filePath(QStringLiteral("no/such/folder/x.sacc")));
    const QStringList shown = dialogs.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.at(0).startsWith(QStringLiteral("Unable to save saccades (")),
             qPrintable(shown.at(0)));
    // The last request is the warning; the save dialog came before it.
    QCOMPARE(dialogs.requests().last().detail, QStringLiteral("No such file or directory"));
    QVERIFY(w.actionFileSave->isEnabled());
    QVERIFY(w.saccFileName.isEmpty());
    QVERIFY(w.labelSaccFile->text().isEmpty());
    QCOMPARE(w.saccHeader.dataFile(true).toQString(), absolute);
    // There was no relative path before, as nothing had been saved, so none may stay behind from
    // the folder that could not be written to.
    QVERIFY(w.saccHeader.dataFile(false).isEmpty());
}

void TestSaccadeFiles::saveAsNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // When the window adds the suffix, the resulting name is one the save dialog never saw, so the
    // window has to ask about replacing that file itself.
    QTest::addColumn<int>("replaceAnswer"); // -1: not asked
    QTest::newRow("suffix added") << "new"
                                  << "new.sacc" << -1;
    QTest::newRow("another suffix kept") << "new.txt"
                                         << "new.txt" << -1;
    QTest::newRow("suffix added onto an existing file, replaced")
        << "old"
        << "old.sacc" << int(QMessageBox::Yes);
    QTest::newRow("suffix added onto an existing file, kept") << "old"
                                                              << "" << int(QMessageBox::No);
    // The save dialog itself asked about a name typed whole.
    QTest::newRow("existing file typed whole") << "old.sacc"
                                               << "old.sacc" << -1;
}

void TestSaccadeFiles::saveAsNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, replaceAnswer);
    const QString data = recording(1, QStringLiteral("names"));
    const QString old = m_dir->filePath(QStringLiteral("names/old.sacc"));
    // Not a valid saccade file, so when the name loads as one below it must have been replaced,
    // and when the user says No the old bytes are easy to recognise.
    QVERIFY(SaccFileBuilder::writeFile(old, "old content"));
    DialogAnswers dialogs;
    SaccadeCenter w;
    detect(w, dialogs, data);
    dialogs.clear();
    dialogs.push(m_dir->filePath(QStringLiteral("names/") + typed));
    if (replaceAnswer >= 0)
        dialogs.push(replaceAnswer);
    w.actionFileSaveAs->trigger();
    QCOMPARE(dialogs.pending(), 0);
    // Request 0 is the save dialog, so the question about replacing is request 1.
    if (replaceAnswer >= 0)
        QCOMPARE(dialogs.requests().at(1).text,
                 QStringLiteral("old.sacc already exists.\nDo you want to replace it?"));
    else
        QCOMPARE(dialogs.requests().size(), 1);
    if (written.isEmpty()) {
        QFile f(old);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old content"));
        // Declining to replace counts as not saved: the changes stay marked and the window takes
        // no file name.
        QVERIFY(w.actionFileSave->isEnabled());
        QVERIFY(w.saccFileName.isEmpty());
        return;
    }
    const QString path = m_dir->filePath(QStringLiteral("names/") + written);
    QCOMPARE(w.saccFileName, path);
    VexaSaccHeader h;
    QVERIFY(h.load(VexaString(path)));
    QCOMPARE(int(h.saccades.size()), w.saccades.size());
    // Both files are in the same folder, so the relative path is the bare file name.
    QCOMPARE(h.dataFile(false).toQString(), QStringLiteral("rec.vexa"));
}

void TestSaccadeFiles::saveAsNeverReplacesTheDataFile()
{
    const QString data = recording(1, QStringLiteral("self"));
    QFile f(data);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Kept to compare byte by byte, since even a failed or partly written save would change the
    // recording.
    const QByteArray bytes = f.readAll();
    f.close();
    DialogAnswers dialogs;
    SaccadeCenter w;
    detect(w, dialogs, data);
    dialogs.clear();
    // The name is given whole and keeps its own suffix, as in the "another suffix kept" row, so it
    // points exactly at the recording that the detection was made from.
    saveAs(w, dialogs, data);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    // Refused, so the detection is still unsaved and can be saved under another name.
    QVERIFY(w.actionFileSave->isEnabled());
}

// Supplies main() with the application object that widgets need and runs the slots above. The
// class is declared in a source file, so its meta-object code has to be included after it.
QTEST_MAIN(TestSaccadeFiles)
#include "tst_saccadefiles.moc"
