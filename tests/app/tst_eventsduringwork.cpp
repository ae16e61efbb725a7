/*
 * Runs commands of the file, signals and saccades browsers and disturbs each one while its work is
 * still under way. A row of the tests names a place; prepare() opens that window and fills a Run
 * with the command, the condition for the step and what lets the work go on. The test then sets
 * the step, runs the command, and the step fires either from a hook on event-loop passes or from
 * inside an answered question. What the step saw is kept in local flags and checked after the
 * command has returned. Some places need the work held: by a second process started from this same
 * executable, by an observer on the worker, or by stalled reads. Files made once in initTestCase()
 * are shared by the rows, while each row has a settings folder of its own.
 */
#include "appconfig.h"
#include "busyguard.h"
#include "busystep.h"
#include "dataprocessingdlg.h"
#include "demorecording.h"
#include "desktopsession.h"
#include "dialoganswers.h"
#include "eyerecording.h"
#include "faultydisk.h"
#include "inifile.h"
#include "mainwindow.h"
#include "mjpegavi.h"
#include "plotdeck4/multiplot.h"
#include "progresssteps.h"
#include "recordinglock.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "settingsfolder.h"
#include "settingsupdate.h"
#include "startup.h"
#include "testrecording.h"
#include "vexasaccheader.h"
#include "videodlg.h"
#include "videoprobe.h"
#include "vodadivididazu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>

using TestRecording::channel;
using TestRecording::Recording;

// Every place where a module window lets events through while its work is
// under way (a progress, a wait for another run's lock, a worker, the video
// back end's answer and GStreamer's probe, a question asked on the way),
// with a close by the window manager, Escape or the desktop session's end
// coming then: the window outlives the call, stays open and closes as usual
// afterwards (no crash, no report of the address sanitizer). And the boxes
// that say a settings change failed or a file is written without a lock wait
// for such work to end.
class TestEventsDuringWork : public QObject
{
    Q_OBJECT
public:
    // A second run of the program that holds a recording's lock until it
    // reads a line, saying "locked" once it holds it.
    static int holdRecordingLock(const QString &recording);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowOutlivesItsWork_data();
    void windowOutlivesItsWork();
    void noticeWaitsForTheWork_data();
    void noticeWaitsForTheWork();

private:
    // Passed through the data tables as int. A value added here also needs a case in prepare() and
    // a row in windowOutlivesItsWork_data() to be run.
    enum Place {
        RepairQuestion,
        RepairLockWait,
        RepairLockWaitShown,
        TextExport,
        GapFilling,
        SaveWizard,
        ProcessingWizardSummary,
        ProcessingWizardRun,
        SignalsLoad,
        PrintRange,
        CalibrationLockWait,
        CalibrationCopy,
        VideoOpen,
        VideoRefusal,
        DetectRead,
        DetectSignalChoice,
        DetectWorker,
        Redetect,
        RedetectFindsNone,
        SaccadeFileOpen,
        SaccadeExport,
        ActivityExport,
        PlotAll
    };
    enum Disturbance { WindowManagerClose, Escape, SessionEnd };

    // What a row runs: the command, on its window, and when its step comes.
    struct Run;
    // Opens the place's window from the launcher and sets the run up.
    void prepare(int place, MainWindow &launcher, DialogAnswers &dialogs, Run &run);
    // Its close as usual once the work is done, its unsaved work not saved.
    static void closeAfterwards(DialogAnswers &dialogs, const QPointer<QWidget> &window);

    // Holds the source files for as long as the test object lives. The places that write beside or
    // into their source work on a copy in m_settings, so one row cannot change the input of the
    // next.
    QTemporaryDir m_files;
    QString m_gaps; // packets with a gap in their counter
    QString m_demo;
    QString m_eight; // eight signals, 200 packets
    QString m_eightV5; // eight signals in a header of version 5, 60,000 packets
    QString m_eyes;
    QString m_eyesSacc; // its saccades, more than 256
    QString m_clip;
    QString m_undecoded; // a picture no installed plugin decodes
    // Owned here: init() sets it for each row, cleanup() deletes it and sets it back to null.
    QTemporaryDir *m_settings = nullptr;
};

namespace {

// A helper started as a second run, its lines read as they come.
class SecondRun
{
public:
    // Does not wait for the start. A process that could not start shows up later, when said()
    // returns false.
    explicit SecondRun(const QStringList &args)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), args);
    }
    ~SecondRun()
    {
        // A second run that was told to go on may have ended already. One that still waits for its
        // line, as after a check that failed early, is killed so that it does not outlive the
        // test.
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }
    // False when it ended before saying the line.
    bool said(const QByteArray &line)
    {
        // Data may arrive in pieces, so waiting goes on until a whole line is there. The 60
        // seconds bound each wait, not the sum of them.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return false;
        }
        return m_process.readLine().trimmed() == line;
    }
    void release()
    {
        m_process.write("go\n");
        // QProcess buffers what is written and sends it from the event loop; waiting here sends it
        // even if the caller runs no events before it needs the lock.
        m_process.waitForBytesWritten(60000);
    }

private:
    QProcess m_process;
};

// The session manager's logout request.
class Logout : public SessionRequest
{
public:
    // Interaction is allowed, and a cancel is merely noted, so that the test can check afterwards
    // that the busy window refused the logout.
    bool allowsInteraction() override { return true; }
    void cancel() override { cancelled = true; }
    bool cancelled = false;
};

// Holds the work beside the events until the step has come.
class HeldWorker
{
public:
    HeldWorker()
    {
        // The observer captures this object, so the destructor must take it out again. Once
        // release() has been called the predicate holds at once, and later work passes without a
        // stop.
        BesideEvents::observer() = [this] {
            waiting = true;
            std::unique_lock<std::mutex> lock(m_mutex);
            // A bound only so that a fault fails rather than hangs.
            m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
        };
    }
    ~HeldWorker()
    {
        // Released first, so that work still waiting in the observer goes on even if the step
        // never came.
        release();
        BesideEvents::observer() = nullptr;
    }
    void release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    // Written by the observer beside the events and read by the row's ready condition at
    // event-loop passes, hence atomic.
    std::atomic<bool> waiting {false};

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

QWidget *modalOrNull()
{
    return QApplication::activeModalWidget();
}

// Does nothing when there is no such button. The dialog then stays where it is, and the caller
// notices by its result or by a step that is not reached.
void clickNamed(QObject *parent, const char *name)
{
    if (auto *button = parent->findChild<QAbstractButton *>(QLatin1String(name)))
        button->click();
}

// Compares the whole text exactly and gives the first match, or null; callers check for null
// before they trigger it.
QAction *actionNamed(const QWidget *window, const char *text)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QLatin1String(text))
            return action;
    }
    return nullptr;
}

// The unit of a signal's calibration set as the user sets it: the plot's
// menu, "Direct calibration" and its dialog.
void calibrateDirectly(ReviewFrame *w, int signal, const QString &unit)
{
    // The QVERIFYs in this helper return from the helper alone. The failure is still recorded, and
    // the tests look for it with currentTestFailed() once prepare() is back.
    auto *plot = w->findChild<MultiPlot *>();
    QVERIFY(plot);
    const Plot *p = plot->plot(signal);
    // The middle of both scales, turned into a pixel, so that the click falls on the plot of this
    // signal and not on a neighbour's.
    const QPoint at
        = plot->getScreenPoint(uint(signal),
                               QPointF((plot->horzScaleMin() + plot->horzScaleMax()) * 0.5,
                                       (p->scaleMin() + p->scaleMax()) * 0.5));
    QTest::mouseClick(plot, Qt::RightButton, Qt::NoModifier, at);
    QAction *direct = actionNamed(w, "Direct calibration");
    QVERIFY(direct);
    // Answers of its own, apart from the row's queue, so that the count below concerns this one
    // dialog.
    DialogAnswers dialogs;
    dialogs.push([unit](DialogSeam::Request &r) {
        if (auto *edit
            = r.dialog ? r.dialog->findChild<QLineEdit *>(QStringLiteral("editUnit")) : nullptr)
            edit->setText(unit);
        return QVariant(int(QDialog::Accepted));
    });
    // The action is triggered directly instead of being picked in the menu, so the menu may still
    // be open afterwards and is closed by hand.
    direct->trigger();
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
    QCOMPARE(dialogs.requests().size(), 1);
}

// Saccade thresholds for the generated movements (or a least speed no eye
// reaches); no question about the eye signals unless asked.
void storeSaccadeSettings(bool askForSignals, bool findNothing = false)
{
    // Loads the file before changing it, so that other settings in it are kept. Callers store
    // these before they make the saccade window.
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(SaccadeCenter::settingsGroup());
    ini.writeBool(QStringLiteral("ask_for_signals_selection_confirmation"), askForSignals);
    // With findNothing the sixth value is 1e6 instead of 50.0, which none of the generated
    // movements reaches, so a detection ends with no saccades.
    ini.setValue(QStringLiteral("sacc_det_params"),
                 SaccadeDetectionParams::toString(
                     {7, 30, 10, 200, 20.0, findNothing ? 1e6 : 50.0, 1000.0, 1.0, 60.0})
                     .toQString());
    QVERIFY(ini.save(appConfig.configFile()));
}

Recording eightSignals(quint32 version, quint32 packets)
{
    Recording r;
    r.version = version;
    r.packetCount = packets;
    // Names run from "signal 0" to "signal 7". The temporary QByteArray lives until the end of the
    // full expression, so the pointer from constData() is still valid inside the call.
    for (int i = 0; i < 8; ++i)
        r.channels << channel(QByteArray("signal ").append(char('0' + i)).constData(), "s", 100,
                              1000, 1, 10, 2);
    return r;
}

bool copyFresh(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing file, so an old one goes first. That there may be
    // none to remove is no error.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Beginnings of the boxes' texts, matched with startsWith(). If the wording in the program
// changes, these must change with it, or noticeWaitsForTheWork() counts no box.
const char settingsFailureText[] = "A change of the settings could not be saved in the file";
const char noLockText[] = "No lock can be made beside the file";

} // namespace

struct TestEventsDuringWork::Run
{
    // Becomes null when the window is deleted, which is how the tests notice that it did not
    // outlive its work.
    QPointer<QWidget> window;
    std::function<void()> command;
    // When the step comes: at an event-loop pass at which this holds for the
    // window's progress; unset where a question brings it.
    std::function<bool(QProgressDialog *)> ready;
    // Lets the work go on after the step (a second run lets go of its lock).
    std::function<void()> afterStep;
    // Empty until prepare() has returned. Anything prepare() stores must therefore call it through
    // the Run and not copy it.
    std::function<void()> step; // set by the row
    // These three helpers belong to the Run, so the raw pointers kept in afterStep and ready are
    // valid for as long as the Run exists.
    std::unique_ptr<SecondRun> lockHolder;
    std::unique_ptr<HeldWorker> worker;
    std::unique_ptr<StalledReads> stalled;
    QString skip; // why the row cannot run here
};

int TestEventsDuringWork::holdRecordingLock(const QString &recording)
{
    // A local object, so the lock is held until this function returns, past the wait for a line
    // below.
    RecordingLock lock(recording);
    if (!lock.take())
        return 1;
    std::fputs("locked\n", stdout);
    // Standard output to a pipe is buffered in blocks; without the flush the line would stay here
    // while SecondRun::said() waits for it.
    std::fflush(stdout);
    char line[16];
    // Blocks until a line or the end of input arrives. Both end the hold in the same way, with 0;
    // a lock not obtained gives 1 above.
    return std::fgets(line, sizeof line, stdin) ? 0 : 0;
}

void TestEventsDuringWork::initTestCase()
{
    QVERIFY(m_files.isValid());
    QVERIFY(TestRecording::writeFile(m_eight = m_files.filePath(QStringLiteral("eight.vexa")),
                                     eightSignals(12, 200)));
    QVERIFY(TestRecording::writeFile(m_eightV5 = m_files.filePath(QStringLiteral("eightv5.vexa")),
                                     eightSignals(5, 60000)));
    QVERIFY(DemoRecording::write(m_demo = m_files.filePath(QStringLiteral("demo.vexa")), 20));

    // An eye and a packet counter that wraps at 1000.
    Recording counted;
    // With 20000 packets the counter runs from 0 to 999 twenty times, so it falls back to 0
    // nineteen times.
    counted.packetCount = 20000;
    std::vector<double> counters;
    for (quint32 p = 0; p < counted.packetCount; ++p)
        counters.push_back(p % 1000);
    counted.channels = {channel("Eye movement", "eye", 400, 100, 1, 4, 2),
                        TestRecording::valueChannel("Packet counter", 10, 100, 2, 1, 2, counters)};
    m_gaps = TestRecording::writeInto(m_files.path(), counted, QStringLiteral("counted.vexa"));

    const EyeSignals eyes = EyeMovementGenerator::random(250.0, 150.0, 7).render();
    EyeRecording::Signal h;
    h.name = "eye movement - horizontal";
    h.degrees = eyes.h;
    EyeRecording::Signal v;
    v.name = "eye movement - vertical";
    v.degrees = eyes.v;
    m_eyes = TestRecording::writeInto(m_files.path(), EyeRecording::recording({h, v}, 250),
                                      QStringLiteral("eyes.vexa"));
    m_eyesSacc = m_files.filePath(QStringLiteral("eyes.sacc"));
    {
        // initTestCase() runs before the first init(), so m_settings is still null here and this
        // block needs a settings folder of its own, gone at its end.
        const std::unique_ptr<QTemporaryDir> settings(freshSettingsFolder());
        storeSaccadeSettings(false);
        DialogAnswers dialogs;
        // Answers are taken in the order they are pushed: the first file is the one Detect opens,
        // the second the one Save as writes.
        dialogs.push(m_eyes);
        dialogs.push(m_eyesSacc);
        SaccadeCenter w;
        w.actionFileDetect->trigger();
        w.actionFileSaveAs->trigger();
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(QFile::exists(m_eyesSacc));
        VexaSaccHeader saved;
        QVERIFY(saved.load(VexaString(m_eyesSacc)));
        // The Plot all row waits for progressAt(256) and would not reach its step with fewer
        // saccades than that.
        QVERIFY(saved.saccades.size() > 256);
    }

    m_clip = m_files.filePath(QStringLiteral("clip.avi"));
    QVERIFY(MjpegAvi::write(m_clip, 50, 25));
    MjpegAvi::Streams undecoded;
    undecoded.fourcc = "QQ42";
    m_undecoded = m_files.filePath(QStringLiteral("undecoded.avi"));
    QVERIFY(MjpegAvi::write(m_undecoded, undecoded));
}

void TestEventsDuringWork::init()
{
    // Runs before each row, so settings and outputs of one row are not seen by the next.
    m_settings = freshSettingsFolder();
    QVERIFY(m_settings);
}

void TestEventsDuringWork::cleanup()
{
    // The reporters are global and are installed by noticeWaitsForTheWork(). They are emptied
    // after each row, failed ones included, so that they do not act in the following rows.
    setSettingsFailureReporter(SettingsFailureReporter());
    RecordingLock::setNoLockReporter(RecordingLock::NoLockReporter());
    delete m_settings;
    m_settings = nullptr;
}

void TestEventsDuringWork::prepare(int place, MainWindow &launcher, DialogAnswers &dialogs,
                                   Run &run)
{
    launcher.show();
    const QString out = m_settings->filePath(QStringLiteral("out"));
    // Holds at any event-loop pass, even with a null progress, for waits that come before there is
    // a progress to look at.
    const auto atFirstPass = [](QProgressDialog *) { return true; };
    // Brings the step from inside a question: the disturbance comes while the dialog is being
    // answered, and the answer is given afterwards. The Run is captured by reference because its
    // step is set only after prepare() returns.
    const auto asked = [&run](const QVariant &answer) {
        return [&run, answer](DialogSeam::Request &) {
            run.step();
            return answer;
        };
    };
    // Waits for the second run to say that it holds the lock; otherwise the window could take the
    // lock first and there would be no wait to disturb. The lock is let go after the step, so the
    // command can finish.
    const auto holdLockOf = [&run](const QString &recording) {
        run.lockHolder = std::make_unique<SecondRun>(
            QStringList {QStringLiteral("--hold-recording-lock"), recording});
        QVERIFY(run.lockHolder->said("locked"));
        run.afterStep = [&run] { run.lockHolder->release(); };
    };

    switch (place) {
    case RepairQuestion:
    case RepairLockWait:
    case RepairLockWaitShown: {
        // A header that counts fewer packets than the file holds.
        Recording r = TestRecording::standard(12);
        r.packetCount = 7;
        r.packetsWritten = 12;
        const QString path = TestRecording::writeInto(m_settings->path(), r);
        VodaDiviDidazu *w = launcher.onDataFiles();
        run.window = w;
        if (place == RepairQuestion) {
            dialogs.push(asked(int(QMessageBox::Yes)));
        } else {
            dialogs.push(int(QMessageBox::Yes));
            holdLockOf(path);
            // The first variant takes the earliest pass of the wait, with or without a progress;
            // the second holds back until a progress dialog is on the screen.
            run.ready = place == RepairLockWait
                ? std::function<bool(QProgressDialog *)>(atFirstPass)
                : [](QProgressDialog *p) { return p && p->isVisible(); };
        }
        run.command = [w, path] { w->openFile(path); };
        break;
    }
    case TextExport:
    case GapFilling:
    case SaveWizard:
    case ProcessingWizardSummary:
    case ProcessingWizardRun: {
        VodaDiviDidazu *w = launcher.onDataFiles();
        // The window is known before anything can fail further down, so that the Run already
        // points at it.
        run.window = w;
        // Outputs go beside the source, into the row's own folder.
        const bool wizard = place == ProcessingWizardSummary || place == ProcessingWizardRun;
        const QString source = m_settings->filePath(wizard ? "demo.vexa" : "counted.vexa");
        QVERIFY(copyFresh(wizard ? m_demo : m_gaps, source));
        {
            // Takes whatever opening the file may ask, so that the answers pushed below are left
            // for the command itself.
            DialogAnswers quiet;
            w->openFile(source);
        }
        w->viewSignal->setCurrentItem(w->viewSignal->topLevelItem(0));
        run.ready = progressAt(1);
        if (place == TextExport) {
            dialogs.push(DialogAnswers::fileWithFilter(out + ".txt", "Text file (*.txt)"));
            run.command = [w] { w->buttonExport->click(); };
        } else if (place == GapFilling) {
            // Chooses the second entry of the list. Without one the dialog is rejected, the
            // filling does not start, and the row fails because its step is not reached.
            dialogs.push([](DialogSeam::Request &r) -> QVariant {
                auto *list = r.dialog ? r.dialog->findChild<QTreeWidget *>("list") : nullptr;
                if (!list || !list->topLevelItem(1))
                    return int(QDialog::Rejected);
                list->setCurrentItem(list->topLevelItem(1));
                return int(QDialog::Accepted);
            });
            // The same number at which the counter written in initTestCase() wraps.
            dialogs.push(1000);
            dialogs.push(DialogAnswers::fileWithFilter(out + ".vexa", "Vexa data file (*.vexa)"));
            run.command = [w] { w->buttonFillGaps->click(); };
        } else if (place == SaveWizard) {
            // Every signal, then Next to the end.
            dialogs.push([](DialogSeam::Request &r) -> QVariant {
                if (!r.dialog)
                    return int(QDialog::Rejected);
                clickNamed(r.dialog, "buttonAddAll");
                // At most six clicks on Next, ending early once the dialog is accepted. The result
                // is handed back as it stands, so a wizard that did not reach its end counts as
                // not accepted.
                for (int page = 0; page < 6 && r.dialog->result() != QDialog::Accepted; ++page)
                    clickNamed(r.dialog, "buttonNext");
                return r.dialog->result();
            });
            run.command = [w] { w->buttonSaveAscii->click(); };
        } else {
            // The summary of its inputs, then the run.
            auto running = std::make_shared<bool>(false);
            // The flag is shared because this answer and the ready condition both outlive
            // prepare(). For the summary row it is already true during the first Next; for the run
            // row it is false there, so the step can come only during the second.
            dialogs.push([running, place](DialogSeam::Request &r) -> QVariant {
                if (!r.dialog)
                    return int(QDialog::Rejected);
                r.dialog->findChild<QStackedWidget *>("stackMain")
                    ->setCurrentIndex(DataProcessingDlg::PageFile);
                *running = place == ProcessingWizardSummary;
                clickNamed(r.dialog, "buttonNext");
                *running = true;
                clickNamed(r.dialog, "buttonNext");
                *running = false;
                return int(QDialog::Accepted);
            });
            run.ready = [running](QProgressDialog *) { return *running; };
            run.command = [w] { w->buttonProcess->click(); };
        }
        break;
    }
    case SignalsLoad:
    case PrintRange:
    case CalibrationLockWait:
    case CalibrationCopy:
    case VideoOpen:
    case VideoRefusal: {
        ReviewFrame *w = launcher.onDataReview();
        run.window = w;
        if (place == SignalsLoad) {
            run.ready = progressAt(1);
            run.command = [w, this] { w->loadFile(m_eight); };
            break;
        }
        if (place == CalibrationLockWait || place == CalibrationCopy) {
            // A unit longer than before: the whole file is copied.
            const QString copy = m_settings->filePath(QStringLiteral("eightv5.vexa"));
            QVERIFY(copyFresh(m_eightV5, copy));
            // Loading and calibrating are done before a lock is held elsewhere, so that the Save
            // is what meets the lock.
            w->loadFile(copy);
            calibrateDirectly(w, 3, QStringLiteral("a unit longer than before"));
            QVERIFY(w->buttonSave->isEnabled());
            run.command = [w] { w->buttonSave->click(); };
            run.ready = progressAt(1);
            // The lock is let go by the step itself, so a condition that needs the copy to advance
            // could wait for something the step has yet to allow. The first pass is taken instead.
            if (place == CalibrationLockWait) {
                holdLockOf(copy);
                run.ready = atFirstPass;
            }
            break;
        }
        w->loadFile(m_eight);
        if (place == PrintRange) {
            // Three answers in the order in which the print command asks, the last one sending the
            // output to a PDF file in the row's folder.
            dialogs.push(QStringLiteral("info"));
            dialogs.push(QVariant(1));
            dialogs.push(DialogAnswers::printTo(out + ".pdf"));
            run.ready = progressAt(0);
            QAction *print = actionNamed(w, "Print selected range");
            QVERIFY(print);
            run.command = [print] { print->trigger(); };
            break;
        }
        auto *video = w->findChild<VideoDlg *>();
        if (!video || !video->isAvailable()) {
            // Only noted here. windowOutlivesItsWork() closes the window and then skips, since
            // QSKIP in this helper would return from the helper alone.
            run.skip = QStringLiteral("No media back end (Qt Multimedia's GStreamer plugin) on "
                                      "this machine: scripts/install-deps.sh installs it.");
            break;
        }
        if (place == VideoOpen) {
            run.command = [video, this] { video->openFile(m_clip); };
        } else {
            // GStreamer asked why a video was refused; the file's reads stall
            // until the step, so that the probe's wait lets events through.
            run.stalled = std::make_unique<StalledReads>(m_undecoded);
            QVERIFY(run.stalled->isActive());
            StalledReads *stalled = run.stalled.get();
            run.afterStep = [stalled] { stalled->release(); };
            run.command = [video, this] { VideoProbe::probe(m_undecoded, 20000, video); };
        }
        run.ready = atFirstPass;
        break;
    }
    case DetectRead:
    case DetectSignalChoice:
    case DetectWorker:
    case Redetect:
    case RedetectFindsNone:
    case SaccadeFileOpen:
    case SaccadeExport:
    case ActivityExport:
    case PlotAll: {
        // Must come before the window is opened, so that the window starts with these settings.
        storeSaccadeSettings(place == DetectSignalChoice, place == RedetectFindsNone);
        SaccadeCenter *w = launcher.onDataSaccades();
        run.window = w;
        const bool detects
            = place == DetectRead || place == DetectSignalChoice || place == DetectWorker;
        if (detects) {
            dialogs.push(m_eyes);
            run.command = [w] { w->actionFileDetect->trigger(); };
        } else if (place == SaccadeFileOpen) {
            run.command = [w, this] { w->openSaccadeFile(m_eyesSacc); };
        } else {
            // Opened beforehand and with answers of its own, so that the row's command begins with
            // a loaded file and an untouched queue.
            DialogAnswers quiet;
            w->openSaccadeFile(m_eyesSacc);
        }
        run.ready = progressAt(1);
        if (place == DetectSignalChoice) {
            // Second in the queue, after the file name pushed above. The question brings the step,
            // so ready is emptied and no hook is made.
            dialogs.push(asked(int(QDialog::Accepted)));
            run.ready = nullptr;
        } else if (place == DetectWorker || place == Redetect) {
            // Made after the saccade file has been opened, so that nothing but the row's command
            // is held. The step comes once the worker has reported that it waits, and releases it.
            run.worker = std::make_unique<HeldWorker>();
            HeldWorker *held = run.worker.get();
            run.ready = [held](QProgressDialog *) { return held->waiting.load(); };
            run.afterStep = [held] { held->release(); };
            if (place == Redetect)
                run.command = [w] { w->actionFileRedetect->trigger(); };
        } else if (place == SaccadeExport) {
            dialogs.push(out);
            run.ready = progressAt(2);
            run.command = [w] { w->actionFileExportText->trigger(); };
        } else if (place == ActivityExport) {
            dialogs.push(out);
            dialogs.push(QStringLiteral("indexes"));
            run.ready = progressAt(2);
            run.command = [w] { w->actionFileExportVexa->trigger(); };
        } else if (place == PlotAll) {
            // The file holds more than 256 saccades, as checked in initTestCase(), so the plotting
            // is still under way at this point.
            run.ready = progressAt(256);
            run.command = [w] { w->actionSaccPlotAll->trigger(); };
        } else if (place == RedetectFindsNone) {
            // The step comes with the box that says so, after the detection.
            dialogs.push(asked(int(QMessageBox::Ok)));
            run.ready = nullptr;
            run.command = [w] { w->actionFileRedetect->trigger(); };
        }
        break;
    }
    }
    QVERIFY(run.window);
}

void TestEventsDuringWork::closeAfterwards(DialogAnswers &dialogs, const QPointer<QWidget> &window)
{
    // Answers a row left over are dropped. The fallback then says No to message boxes, so that
    // nothing is saved, and gives 1 to other dialogs.
    dialogs.clear();
    dialogs.setFallback([](DialogSeam::Request &r) -> QVariant {
        return r.kind == DialogSeam::Request::Message ? QVariant(int(QMessageBox::No))
                                                      : QVariant(1);
    });
    QVERIFY(closesAndGoes(window));
}

void TestEventsDuringWork::windowOutlivesItsWork_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("disturbance");
    const struct
    {
        const char *name;
        Place place;
    } places[]
        = {{"File browser: the repair question", RepairQuestion},
           {"File browser: a repair waits for another run's lock", RepairLockWait},
           {"File browser: a repair waits, its progress shown", RepairLockWaitShown},
           {"File browser: text export", TextExport},
           {"File browser: gap filling", GapFilling},
           {"File browser: save wizard", SaveWizard},
           {"File browser: processing wizard's summary", ProcessingWizardSummary},
           {"File browser: processing wizard's run", ProcessingWizardRun},
           {"Signals browser: load", SignalsLoad},
           {"Signals browser: print range", PrintRange},
           {"Signals browser: calibration Save waits for another run's lock", CalibrationLockWait},
           {"Signals browser: calibration Save copies the file", CalibrationCopy},
           {"Signals browser: the video back end's answer", VideoOpen},
           {"Signals browser: GStreamer asked about a refused video", VideoRefusal},
           {"Saccades browser: Detect reads", DetectRead},
           {"Saccades browser: Detect's choice of signals", DetectSignalChoice},
           {"Saccades browser: Detect's worker", DetectWorker},
           {"Saccades browser: Redetect", Redetect},
           {"Saccades browser: Redetect says it found none", RedetectFindsNone},
           {"Saccades browser: open a saccade file", SaccadeFileOpen},
           {"Saccades browser: saccades export", SaccadeExport},
           {"Saccades browser: activity indexes", ActivityExport},
           {"Saccades browser: Plot all", PlotAll}};
    const struct
    {
        const char *name;
        Disturbance disturbance;
    } disturbances[] = {{"closed by the window manager", WindowManagerClose},
                        {"Escape", Escape},
                        {"the session ends", SessionEnd}};
    // 23 places by 3 disturbances give 69 rows, named like "Signals browser: load, Escape".
    for (const auto &p : places) {
        for (const auto &d : disturbances)
            QTest::addRow("%s, %s", p.name, d.name) << int(p.place) << int(d.disturbance);
    }
}

void TestEventsDuringWork::windowOutlivesItsWork()
{
    QFETCH(int, place);
    QFETCH(int, disturbance);

    // Destroyed in reverse order: the Run goes first and ends its helpers, then the answers and
    // the session, and last the launcher they worked with.
    MainWindow launcher;
    DesktopSession session(&launcher);
    DialogAnswers dialogs;
    Run run;
    prepare(place, launcher, dialogs, run);
    // A QVERIFY that fails in prepare() does not end this test, so the Run may be half filled;
    // running its command would then be wrong.
    if (QTest::currentTestFailed())
        return;
    const QPointer<QWidget> window = run.window;
    if (!run.skip.isEmpty()) {
        window->close();
        QSKIP(qPrintable(run.skip));
    }

    bool reached = false;
    bool busy = false;
    bool aliveAfter = false;
    Logout logout;
    // Captures the locals by reference; it runs inside run.command() below, while they all still
    // exist. It records what it sees instead of checking, since a failed check here would return
    // before afterStep and leave the work held.
    run.step = [&] {
        reached = true;
        busy = window && BusyGuard::isBusy(window);
        switch (disturbance) {
        case WindowManagerClose:
            // Sent to the QWindow, where a close from the window system arrives, and not through
            // QWidget::close(). The handle is null while the widget has no native window.
            if (window && window->windowHandle()) {
                QCloseEvent close;
                QApplication::sendEvent(window->windowHandle(), &close);
            }
            break;
        case Escape:
            // First to the dialog in front, if there is one, then to the window itself. The
            // pointer is tested again because the first key may have changed things.
            if (QWidget *modal = modalOrNull())
                QTest::keyClick(modal, Qt::Key_Escape);
            if (window)
                QTest::keyClick(window, Qt::Key_Escape);
            break;
        case SessionEnd: {
            // The logout's request, then its end.
            session.commitData(logout);
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
            break;
        }
        }
        // Whatever the window does with it, it is deleted only when events run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Taken before the work is let go, so it tells what the disturbance did and not what the
        // end of the work did.
        aliveAfter = window;
        if (run.afterStep)
            run.afterStep();
    };
    // Without a ready condition one of the queued answers calls the step, and a hook would bring
    // it a second time.
    std::unique_ptr<AtRunStep> hook;
    if (run.ready)
        hook = std::make_unique<AtRunStep>(window, run.ready,
                                           [&run](QProgressDialog *) { run.step(); });
    run.command();
    if (hook)
        hook->stop();
    // Takes the observer out before the window is closed, so that later work is not held.
    run.worker.reset();

    QVERIFY(reached);
    // Shows that the disturbance really came during guarded work. Without it a step that came too
    // early or too late would let the row pass for nothing.
    QVERIFY(busy);
    QVERIFY(aliveAfter);
    QVERIFY(window);
    // A deletion put off until the work had ended would be carried out here, and the pointer
    // checked next would be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!BusyGuard::isBusy(window));
    if (disturbance == SessionEnd)
        QVERIFY(logout.cancelled);

    closeAfterwards(dialogs, window);
}

void TestEventsDuringWork::noticeWaitsForTheWork_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("noLock");
    // These rows use places that set ready. One whose step comes from a question, such as
    // DetectSignalChoice, would leave the hook in the test without a condition.
    QTest::newRow("settings: a repair holds another run's wait for the lock")
        << int(RepairLockWait) << false;
    QTest::newRow("settings: a calibration Save holds the lock while it copies")
        << int(CalibrationCopy) << false;
    QTest::newRow("settings: Detect waits for its worker") << int(DetectWorker) << false;
    QTest::newRow("no lock: a calibration Save copies the file") << int(CalibrationCopy) << true;
}

// A settings change that failed in the middle of the work (the file is a
// folder), or a recording whose lock cannot be made (its lock's name is a
// folder), is said once the work has ended, not inside it.
void TestEventsDuringWork::noticeWaitsForTheWork()
{
    QFETCH(int, place);
    QFETCH(bool, noLock);
    // Installed for this row, and taken out again by cleanup().
    installSettingsFailureBox();
    installRecordingLockNotice();
    MainWindow launcher;
    DialogAnswers dialogs;
    Run run;
    prepare(place, launcher, dialogs, run);
    if (QTest::currentTestFailed())
        return;
    const QPointer<QWidget> window = run.window;
    const QString folder = m_settings->filePath(QStringLiteral("not a file"));
    QVERIFY(QDir().mkpath(folder));
    const QString recording = m_settings->filePath(QStringLiteral("eightv5.vexa"));
    // Made after prepare(), so that loading and calibrating are done before the lock's name is
    // blocked and the Save is what runs into it.
    if (noLock)
        QVERIFY(QDir().mkpath(RecordingLock::lockPath(recording)));
    const char *text = noLock ? noLockText : settingsFailureText;
    // Counts the requests so far whose text begins with the expected words, so other boxes do not
    // disturb the result.
    const auto boxes = [&dialogs, text] {
        int n = 0;
        for (const DialogSeam::Request &r : dialogs.requests())
            n += r.text.startsWith(QLatin1String(text));
        return n;
    };

    bool reached = false;
    // Starts at -1, a value the count cannot have, so a step that did not run is not mistaken for
    // one that saw no box.
    int boxesInTheStep = -1;
    run.step = [&] {
        reached = true;
        // In the row without a lock nothing is done here, as the Save brings that notice itself.
        if (!noLock)
            updateSettingsFile(folder, [](IniFile &ini) { ini.setValue("key", "value"); });
        // Events run in the work afterwards too.
        QCoreApplication::processEvents();
        // The second call runs what the first one may have posted, giving a notice that does not
        // wait another chance to show itself.
        QCoreApplication::processEvents();
        boxesInTheStep = boxes();
        if (run.afterStep)
            run.afterStep();
    };
    AtRunStep hook(window, run.ready, [&run](QProgressDialog *) { run.step(); });
    run.command();
    hook.stop();
    run.worker.reset();
    // Counted before any further events run, so a box here would have been shown by the command
    // itself.
    const int boxesInTheWork = boxes();

    QVERIFY(reached);
    QCOMPARE(boxesInTheStep, 0);
    QCOMPARE(boxesInTheWork, 0);
    // Runs the event loop until the notice appears. The count must be exactly one, and the text
    // must name the folder or the recording concerned.
    QTRY_COMPARE(boxes(), 1);
    QVERIFY(dialogs.requests().last().text.contains(noLock ? recording : folder));
    closeAfterwards(dialogs, window);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The same executable serves as the helper that SecondRun starts. This is decided before
    // QtTest sees the arguments, since the option is not one of its own.
    if (argc == 3 && QByteArray(argv[1]) == "--hold-recording-lock")
        return TestEventsDuringWork::holdRecordingLock(QString::fromLocal8Bit(argv[2]));
    TestEventsDuringWork test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventsduringwork.moc"
