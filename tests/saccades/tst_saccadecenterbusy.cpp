/*
 * Triggers the commands of a SaccadeCenter window from inside one of its own runs and checks that
 * only the run itself leaves a result. initTestCase() makes a long and a short recording with
 * their saccade files, and keeps the long one's saccades and sample count as the expected values.
 * Runs work on the long recording, while commands fired by a hook at a chosen progress value are
 * answered with the short one, so a command that gets through shows in state(). Two more tests
 * post a file event into a run and hold the long calculations until the event loop has turned.
 */
#include "busystep.h"
#include "dialoganswers.h"
#include "eyerecording.h"
#include "openfileevents.h"
#include "progresssteps.h"
#include "saccadecenter.h"
#include "settingsfolder.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A command of the Saccades browser while one of its runs lets events
// through: every command of its menus and shortcuts, Escape on the run's
// progress and closing the window are refused until the run has ended, so
// the window then holds one recording's saccades under that recording's
// name; and each command works again afterwards.
class TestSaccadeCenterBusy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandDuringRun_data();
    void commandDuringRun();
    void fileEventWaitsForTheRun();
    void longWorkOffTheGuiThread_data();
    void longWorkOffTheGuiThread();

private:
    // The data tables carry these as int, and commandDuringRun() looks the menu action up by that
    // int. Redetection has no value here; longWorkOffTheGuiThread() uses -1 for it.
    enum Run {
        Detect,
        Open,
        PlotAll,
        ExportSaccades,
        ExportBlinks,
        ExportFixations,
        ExportSamples,
        ExportActivity
    };

    static void prepare(SaccadeCenter &w);
    // The window's recording, tracks, saccades and names.
    static QString state(const SaccadeCenter &w);
    // The saccades' first and last samples.
    static QStringList saccadeSpans(const SaccadeCenter &w);
    static QList<QAction *> menuCommands(SaccadeCenter &w);
    // Runs a detection of path (or opens a saccade file) without a hook.
    void detect(SaccadeCenter &w, const QString &path);
    // Answers the dialogs a command started inside a run asks with the short
    // recording, so a command that is not refused changes the window.
    void answerWithTheShortRecording(DialogAnswers &dialogs);
    void triggerEverything(SaccadeCenter &w, QProgressDialog *progress, bool escape,
                           DialogAnswers &dialogs, BusyStep &step);

    // Holds the recordings, their saccade files and the exports for the whole test case, so a file
    // written by one data row is still there in the next.
    QScopedPointer<QTemporaryDir> m_files;
    QString m_long;
    QString m_short;
    QString m_longSacc;
    QString m_shortSacc;
    // What an undisturbed detection of the long recording gave in initTestCase(); the tests expect
    // the same after a disturbed run.
    QStringList m_longSpans;
    int m_longSamples = 0;
    // Owned through this plain pointer: whoever sets it has to delete it before the next folder is
    // assigned.
    QTemporaryDir *m_settings = nullptr;
};

namespace {

EyeRecording::Signal eyeSignal(const char *name, std::vector<double> degrees)
{
    EyeRecording::Signal s;
    s.name = name;
    s.degrees = std::move(degrees);
    return s;
}

// Gives the horizontal and vertical part of one generated movement. The 250.0 goes with the 250
// that initTestCase() passes to EyeRecording::recording(), so change the two together.
QVector<EyeRecording::Signal> randomEyes(double seconds, quint32 seed)
{
    const EyeSignals s = EyeMovementGenerator::random(250.0, seconds, seed).render();
    return {eyeSignal("eye movement - horizontal", s.h), eyeSignal("eye movement - vertical", s.v)};
}

} // namespace

// Each window that detects needs these same values, because other parameters could find other
// saccades than those in m_longSpans.
void TestSaccadeCenterBusy::prepare(SaccadeCenter &w)
{
    // The detections here are given a single answer, the file name, so no question about the
    // signals may come up.
    w.settings.ask_for_signals_selection_confirmation = false;
    w.saccParams = {7, 30, 10, 200, 20.0, 50.0, 1000.0, 1.0, 60.0};
    w.blinkParams = {100.0, 100.0, 20.0, 150, 5.0, 0.5, 2.0, 50, 500};
}

// Puts what a command could change into one string, so that the state before and after can be
// compared as plain text. A track with sourceIndex 0 and 37500 samples becomes "t0:37500". Blinks
// enter by their number only, saccades with their first and last samples.
QString TestSaccadeCenterBusy::state(const SaccadeCenter &w)
{
    QStringList parts;
    for (const EyeSignalTrack &t : w.tracks)
        parts << QStringLiteral("t%1:%2").arg(t.sourceIndex).arg(t.samples.size());
    parts << saccadeSpans(w).join(QLatin1Char(',')) << QString::number(w.blinks.size())
          << w.dataFileName << w.labelDataFile->text() << w.saccFileName << w.labelSaccFile->text()
          << w.saccHeader.dataFile(true).toQString() << QString::number(w.sampleCount)
          << QString::number(w.currentSaccade) << w.windowTitle() << QString::number(w.isVisible());
    return parts.join(QLatin1Char(' '));
}

// Uses the first eye only; a saccade from sample 100 to 120 gives "100-120". The list keeps the
// window's order, so a comparison fails on a missing or moved saccade as well.
QStringList TestSaccadeCenterBusy::saccadeSpans(const SaccadeCenter &w)
{
    QStringList spans;
    for (const VexaSaccade &s : w.saccades)
        spans << QStringLiteral("%1-%2").arg(s.eyes[0].start).arg(s.eyes[0].end);
    return spans;
}

QList<QAction *> TestSaccadeCenterBusy::menuCommands(SaccadeCenter &w)
{
    QList<QAction *> commands;
    // A std::function, because the lambda has to call itself for submenus, which it could not do
    // through an auto variable.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            // An action that opens a submenu is walked into and not listed itself, so the result
            // holds only actions that stand for a command.
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator())
                commands << a;
        }
    };
    for (QAction *a : w.menuBar()->actions()) {
        if (a->menu())
            walk(a->menu());
    }
    return commands;
}

// The path is pushed before the trigger because the file dialog comes up inside trigger(), which
// returns only when the run is over. The caller can therefore read the saccades straight away.
void TestSaccadeCenterBusy::detect(SaccadeCenter &w, const QString &path)
{
    DialogAnswers dialogs;
    dialogs.push(path);
    w.actionFileDetect->trigger();
    QCOMPARE(dialogs.messages(), QStringList());
}

void TestSaccadeCenterBusy::answerWithTheShortRecording(DialogAnswers &dialogs)
{
    dialogs.setFallback([this](DialogSeam::Request &r) -> QVariant {
        if (r.kind != DialogSeam::Request::OpenFile)
            return QVariant();
        // The title is what tells the two open dialogs apart: the one for saccade files gets the
        // short .sacc file, any other gets the short recording.
        return r.title == QLatin1String("Select file with saccades") ? m_shortSacc : m_short;
    });
}

void TestSaccadeCenterBusy::initTestCase()
{
    m_files.reset(new QTemporaryDir);
    QVERIFY(m_files->isValid());
    m_settings = freshSettingsFolder();
    QVERIFY(m_settings);
    // Over 256 saccades, so that Plot all shows its progress.
    m_long = TestRecording::writeInto(m_files->path(),
                                      EyeRecording::recording(randomEyes(150.0, 7), 250),
                                      QStringLiteral("long.vexa"));
    m_short = TestRecording::writeInto(m_files->path(),
                                       EyeRecording::recording(randomEyes(12.0, 8), 250),
                                       QStringLiteral("short.vexa"));
    // Detects and saves each recording once, which yields the two .sacc files and, for the long
    // one, the values the tests compare with. A new window for each keeps the first result out of
    // the second.
    for (const QString &recording : {m_long, m_short}) {
        SaccadeCenter w;
        prepare(w);
        detect(w, recording);
        // The saccade file lies beside its recording under the same base name: long.vexa gives
        // long.sacc.
        const QString sacc = QFileInfo(recording).absolutePath() + QLatin1Char('/')
            + QFileInfo(recording).completeBaseName() + QStringLiteral(".sacc");
        DialogAnswers dialogs;
        dialogs.push(sacc);
        w.actionFileSaveAs->trigger();
        QCOMPARE(w.saccFileName, sacc);
        if (recording == m_long) {
            m_longSacc = sacc;
            m_longSpans = saccadeSpans(w);
            m_longSamples = w.sampleCount;
        } else {
            m_shortSacc = sacc;
            // With equal saccades in both recordings, a command that swapped them during a run
            // would go unnoticed.
            QVERIFY(saccadeSpans(w) != m_longSpans);
        }
    }
    QVERIFY(m_longSpans.size() > 256);
    // init() assigns a new folder without deleting an old one, so this one has to be released
    // here.
    delete m_settings;
    m_settings = nullptr;
}

void TestSaccadeCenterBusy::init()
{
    m_settings = freshSettingsFolder();
    QVERIFY(m_settings);
}

void TestSaccadeCenterBusy::cleanup()
{
    delete m_settings;
    m_settings = nullptr;
}

// Called from the hook, thus in the middle of a run. BusyStep gets the window's state before the
// first command and after the last, and for each command the signal that shows it was carried out.
void TestSaccadeCenterBusy::triggerEverything(SaccadeCenter &w, QProgressDialog *progress,
                                              bool escape, DialogAnswers &dialogs, BusyStep &step)
{
    step.begin(progress, escape, dialogs, state(w));
    // Each command as a menu click and as its shortcut triggers it.
    for (QAction *command : menuCommands(w)) {
        // A disabled action ignores trigger(), so trying it would say nothing about the refusal.
        // The loop after the run takes only names found in step.tried.
        if (!command->isEnabled())
            continue;
        step.give(command->objectName(), command, SIGNAL(triggered(bool)), [&] {
            command->trigger();
            if (!command->shortcut().isEmpty())
                QTest::keySequence(&w, command->shortcut());
        });
    }
    step.end(&w, dialogs, state(w));
}

void TestSaccadeCenterBusy::commandDuringRun_data()
{
    QTest::addColumn<int>("run");
    // For a detection, 1, 1000 and 1999 place the commands at the first step, after loading the
    // signals and at the end.
    QTest::addColumn<int>("value"); // the progress value at which the commands come
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("stoppable"); // whether the progress's Cancel stops the run

    QTest::newRow("detect, first step") << int(Detect) << 1 << false << false;
    QTest::newRow("detect, signals loaded, Escape") << int(Detect) << 1000 << true << false;
    QTest::newRow("detect, signals loaded") << int(Detect) << 1000 << false << false;
    QTest::newRow("detect, done, Escape") << int(Detect) << 1999 << true << false;
    QTest::newRow("open, first step, Escape") << int(Open) << 1 << true << false;
    QTest::newRow("open, signals loaded, Escape") << int(Open) << 1000 << true << false;
    QTest::newRow("open, signals loaded") << int(Open) << 1000 << false << false;
    // Relies on the long recording having more than 256 saccades, which initTestCase() verifies;
    // with fewer, the value 256 might not come and the hook would have nothing to act on.
    QTest::newRow("plot all") << int(PlotAll) << 256 << false << true;
    QTest::newRow("plot all, Escape") << int(PlotAll) << 256 << true << true;
    QTest::newRow("export saccades, Escape") << int(ExportSaccades) << 2 << true << true;
    QTest::newRow("export saccades") << int(ExportSaccades) << 2 << false << true;
    QTest::newRow("export blinks") << int(ExportBlinks) << 0 << false << true;
    QTest::newRow("export fixations") << int(ExportFixations) << 2 << false << true;
    QTest::newRow("export samples, Escape") << int(ExportSamples) << 2 << true << true;
    QTest::newRow("export activity indexes") << int(ExportActivity) << 2 << false << true;
    QTest::newRow("export activity indexes, Escape") << int(ExportActivity) << 2 << true << true;
}

void TestSaccadeCenterBusy::commandDuringRun()
{
    QFETCH(int, run);
    QFETCH(int, value);
    QFETCH(bool, escape);
    QFETCH(bool, stoppable);

    SaccadeCenter w;
    prepare(w);
    w.show();
    w.activateWindow();
    // Shortcuts work only in the active window; without this wait the key sequences sent during
    // the run could be lost and look like refusals.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Detect and Open bring the recording in themselves, while plotting and exporting need
    // saccades in the window before they can start.
    const bool detectsFirst = run != Detect && run != Open;
    if (detectsFirst)
        detect(w, m_long);

    DialogAnswers dialogs;
    answerWithTheShortRecording(dialogs);
    const QString output = m_files->filePath(QStringLiteral("export.out"));
    // Queues the answers to the run's own dialogs in the order it asks for them. The activity
    // export wants a description after the file name, and Plot all asks for nothing.
    switch (run) {
    case Detect:
        dialogs.push(m_long);
        break;
    case Open:
        dialogs.push(m_longSacc);
        break;
    case PlotAll:
        break;
    case ExportActivity:
        dialogs.push(output);
        dialogs.push(QStringLiteral("indexes"));
        break;
    default:
        dialogs.push(output);
    }

    BusyStep step;
    // Has to exist before the trigger, because the whole run takes place inside trigger(). It is
    // stopped right afterwards, since the commands tried later start runs of their own that must
    // not be disturbed.
    AtRunStep hook(&w, progressAt(value), [&](QProgressDialog *progress) {
        triggerEverything(w, progress, escape, dialogs, step);
    });
    const QMap<int, QAction *> runs = {{Detect, w.actionFileDetect},
                                       {Open, w.actionFileOpen},
                                       {PlotAll, w.actionSaccPlotAll},
                                       {ExportSaccades, w.actionFileExportText},
                                       {ExportBlinks, w.actionFileExportBlinksText},
                                       {ExportFixations, w.actionFileExportSPIC},
                                       {ExportSamples, w.actionFileExportSamples},
                                       {ExportActivity, w.actionFileExportVexa}};
    runs.value(run)->trigger();
    hook.stop();

    step.verifyRefused(stoppable);
    // Guards against an empty pass: had the hook not fired, or had these commands been disabled,
    // there would be nothing refused to check. These two matter most, as they would replace the
    // recording.
    QVERIFY(step.tried.contains(QStringLiteral("actionFileDetect")));
    QVERIFY(step.tried.contains(QStringLiteral("actionFileOpen")));

    // One recording: its tracks, its saccades, its name.
    QVERIFY(w.isVisible());
    QCOMPARE(w.dataFileName, m_long);
    QCOMPARE(w.labelDataFile->text(), m_long);
    QCOMPARE(w.saccHeader.dataFile(true).toQString(), QFileInfo(m_long).absoluteFilePath());
    QCOMPARE(w.sampleCount, m_longSamples);
    QCOMPARE(w.tracks.at(0).samples.size(), m_longSamples);
    QCOMPARE(saccadeSpans(w), m_longSpans);
    // Only opening a saccade file sets this name; after a detection it is empty until the result
    // is saved. A command let through during the run could leave m_shortSacc here.
    QCOMPARE(w.saccFileName, run == Open ? m_longSacc : QString());

    // What it saves opens again against its own recording.
    if (run == Detect) {
        const QString saved = m_files->filePath(QStringLiteral("saved.sacc"));
        // The Detect rows share this name in a folder that outlives them. Without the removal, a
        // save that failed could go unnoticed because the file of an earlier row would be opened
        // instead.
        QFile::remove(saved);
        DialogAnswers save;
        save.push(saved);
        w.actionFileSaveAs->trigger();
        // Not passed to prepare(): the saccades are expected to come from the saved file, whatever
        // the detection parameters are.
        SaccadeCenter reopened;
        reopened.openSaccadeFile(saved);
        QCOMPARE(save.messages(), QStringList());
        QCOMPARE(reopened.dataFileName, QFileInfo(m_long).absoluteFilePath());
        QCOMPARE(saccadeSpans(reopened), m_longSpans);
    }

    // Every command refused during the run works after it, as a menu click
    // and as its shortcut; Close last.
    DialogAnswers after;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Collects names instead of stopping at the first failure, so the message of the comparison
    // below lists each command that did not work.
    QStringList refusedAfter;
    for (QAction *command : menuCommands(w)) {
        if (!step.tried.contains(command->objectName()) || !command->isEnabled()
            || command == w.actionFileClose)
            continue;
        // Counts only the signal, so what the command then does with its dialogs is not judged
        // here. A shortcut has to give exactly one: none means it is still blocked, two that it
        // fired twice.
        QSignalSpy triggered(command, &QAction::triggered);
        if (!command->shortcut().isEmpty()) {
            QTest::keySequence(&w, command->shortcut());
            if (triggered.size() != 1)
                refusedAfter << command->shortcut().toString();
        }
        command->trigger();
        if (triggered.isEmpty())
            refusedAfter << command->objectName();
    }
    QCOMPARE(refusedAfter.join(QLatin1Char(',')), QString());
    w.actionFileSave->setEnabled(false);
    w.actionFileClose->trigger();
    QVERIFY(!w.isVisible());
}

// A saccade file posted to the window during a run is opened after it.
void TestSaccadeCenterBusy::fileEventWaitsForTheRun()
{
    SaccadeCenter w;
    prepare(w);
    DialogAnswers dialogs;
    dialogs.push(m_long);
    bool posted = false;
    QString during;
    AtRunStep hook(&w, progressAt(1000), [&](QProgressDialog *) {
        posted = true;
        QCoreApplication::postEvent(&w, new OpenFileEvent(m_shortSacc));
        // Delivers the event at once, in the middle of the run. The name read on the next line
        // must still be empty, which shows that the window took the event but put off the opening.
        QCoreApplication::sendPostedEvents(&w);
        during = w.saccFileName;
    });
    w.actionFileDetect->trigger();
    hook.stop();
    // Without this, a hook that never fired would leave `during` empty and the next comparison
    // would pass for the wrong reason.
    QVERIFY(posted);
    QCOMPARE(during, QString());
    QCOMPARE(w.dataFileName, m_long);
    QCOMPARE(saccadeSpans(w), m_longSpans);

    // Lets events run until the name matches or the wait times out. The checks above come first
    // because they need the window as the run left it, before the short file replaces it.
    QTRY_COMPARE(w.saccFileName, m_shortSacc);
    QCOMPARE(w.dataFileName, m_short);
    QCOMPARE(dialogs.messages(), QStringList());
}

void TestSaccadeCenterBusy::longWorkOffTheGuiThread_data()
{
    QTest::addColumn<int>("run");
    // A detection does both works, so 2 are expected; opening a saccade file or detecting again
    // does one of them.
    QTest::addColumn<int>("works"); // the velocities, the detection
    QTest::newRow("detect") << int(Detect) << 2;
    QTest::newRow("open") << int(Open) << 1;
    QTest::newRow("redetect") << -1 << 1;
}

// What takes time in proportion to the recording (the velocities derived
// from the positions, the detection) runs on a thread of its own while the
// window's events go on: each such work is held until the event loop has
// run meanwhile, which it could not do were the work on its thread.
void TestSaccadeCenterBusy::longWorkOffTheGuiThread()
{
    QFETCH(int, run);
    QFETCH(int, works);
    SaccadeCenter w;
    prepare(w);
    w.show();
    // Redetection needs a recording in the window. It is opened before the observer is set, so the
    // work of opening is not counted.
    if (run < 0)
        w.openSaccadeFile(m_longSacc);

    const std::thread::id guiThread = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable served;
    int started = 0;
    int eventsRan = 0;
    int offTheGuiThread = 0;
    bool timedOut = false;
    // Called for each long work, on the thread that does it. The wait gives the mutex up, so the
    // timer below can take it and report that events ran.
    BesideEvents::observer() = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        const int work = ++started;
        offTheGuiThread += std::this_thread::get_id() != guiThread;
        // A bound only so that a fault fails rather than hangs.
        if (!served.wait_for(lock, std::chrono::seconds(10), [&] { return eventsRan >= work; }))
            timedOut = true;
    };
    QTimer loop;
    loop.setInterval(0);
    connect(&loop, &QTimer::timeout, [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        // Copies the count of started works, so a tick from before a work began does not release
        // it. The second work sets started to 2 and waits until a later tick raises eventsRan from
        // 1 to 2.
        eventsRan = started;
        served.notify_all();
    });
    loop.start();
    DialogAnswers dialogs;
    if (run == Detect) {
        dialogs.push(m_long);
        w.actionFileDetect->trigger();
    } else if (run == Open) {
        w.openSaccadeFile(m_longSacc);
    } else {
        w.actionFileRedetect->trigger();
    }
    loop.stop();
    // The observer refers to local variables of this function, so it must not stay set after they
    // are gone.
    BesideEvents::observer() = nullptr;

    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(started, works);
    QCOMPARE(offTheGuiThread, works);
    QVERIFY(!timedOut);
    QCOMPARE(saccadeSpans(w), m_longSpans);
    w.actionFileSave->setEnabled(false);
}

QTEST_MAIN(TestSaccadeCenterBusy)
#include "tst_saccadecenterbusy.moc"
