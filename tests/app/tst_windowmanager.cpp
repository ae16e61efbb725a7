// Windows open where they were left under a real window manager, which gives
// every window a title bar and borders, at scale factors 1, 1.5 and 2 and on
// two monitors scaled 1 and 2, also where the window is closed before the
// window manager answered the program's last move; on small screens with a
// panel, a window opened from a file before any window was framed, and windows
// stored under the panel, open whole in the work area; at font resolutions of
// 96, 144 and 192 dpi the Signals browser's next opening takes the size its
// plots need unless the user gave it one; on a laptop and a larger monitor,
// either the primary screen, a window is bounded by the monitor it opens on,
// and a user's size bounded on the smaller comes back on the larger; at scales
// of 1.5 and 1.75, where the window manager rounds sizes, windows not resized
// store no size; on a laptop and a monitor of another scale, a module window
// opens on the launcher's monitor, and the Signals browser moved to the
// monitor, or left on it when it is switched off, is fitted where it is and
// stores no size. The test starts an X display with openbox and runs the
// checks in a child run of this program on it; the offscreen platform of the
// other tests draws no frame of its own.

#include "appconfig.h"
#include "demorecording.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "inifile.h"
#include "mainwindow.h"
#include "openfileevents.h"
#include "pathhelpers.h"
#include "plotdeck4/multiplot.h"
#include "reviewframe.h"
#include "reviewframesetupdlg.h"
#include "saccadecenter.h"
#include "saccadecenteroptions.h"
#include "saccfilebuilder.h"
#include "settingsfolder.h"
#include "startup.h"
#include "vodadivididazu.h"
#include "windowsettings.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/types.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace {

const char kChildVariable[] = "VEXA_WINDOW_MANAGER_CHILD";
// The window manager's process, which a check stops for a while.
const char kWindowManagerPidVariable[] = "VEXA_WINDOW_MANAGER_PID";
const int kCycles = 5;

// ---------------------------------------------------------------------------
// The child: runs on the display with the window manager.

// Waits until the window manager has shown the window in its frame and its
// placement is done (the frame may be moved once more to where it belongs).
bool settle(QWidget *w)
{
    if (!QTest::qWaitForWindowExposed(w, 10000)
        || !QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 10000))
        return false;
    QPoint last = w->pos();
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 40) {
        QTest::qWait(10);
        if (w->pos() != last) {
            last = w->pos();
            quiet.restart();
        }
    }
    return true;
}

// The frame of a shown window once it lies whole in the work area of its
// screen, where the program places every window the user did not move. A
// window manager slow to answer (a loaded machine) may still report an
// earlier place for a while after the program's last move: that is waited
// out, and the frame as it is given where it never comes.
QRect wholeFrame(const QWidget *w)
{
    static_cast<void>(QTest::qWaitFor(
        [w] {
            const QScreen *screen = w->screen();
            return screen && screen->availableGeometry().contains(w->frameGeometry());
        },
        10000));
    return w->frameGeometry();
}

QScreen *targetScreen()
{
    // The last monitor: with two, the one scaled unlike the primary one.
    return QGuiApplication::screens().constLast();
}

QByteArray pointText(const QPoint &p)
{
    return QByteArray::number(p.x()) + "," + QByteArray::number(p.y());
}

enum Window {
    Launcher,
    FileBrowser,
    SignalsBrowser,
    SaccadesBrowser,
    SaccadesOptions,
    SignalsOptions,
    MarkersManager,
    StatisticsSheet,
    SaccadesBrowserWithFile // opened from a file before any window of the program was framed
};

// Where each window's position is stored.
struct Key
{
    QString group;
    QString key;
};

Key keyOf(int window)
{
    const QString pos = appConfig.winPosKey();
    switch (window) {
    case Launcher:
        return {MainWindow::settingsGroup(), pos};
    case FileBrowser:
        return {VodaDiviDidazu::settingsGroup(), pos};
    case SignalsBrowser:
        return {ReviewFrame::settingsGroup(), pos};
    case SaccadesBrowser:
    case SaccadesBrowserWithFile:
        return {SaccadeCenter::settingsGroup(), pos};
    case SaccadesOptions:
        return {SaccadeCenterOptions::settingsGroup(), pos};
    case SignalsOptions:
        return {ReviewFrameSetupDlg::settingsGroup(), pos};
    case StatisticsSheet:
        return {SaccadeCenter::settingsGroup(), QStringLiteral("stat_dialog_pos")};
    default:
        return {ReviewFrame::settingsGroup(), QStringLiteral("markers_manager_position")};
    }
}

QString sizeKeyOf(int window)
{
    switch (window) {
    case Launcher:
        return QString();
    case MarkersManager:
        return QStringLiteral("markers_manager_size");
    case StatisticsSheet:
        return QStringLiteral("stat_dialog_size");
    default:
        return appConfig.winSizeKey();
    }
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// The files the windows open, written once for the child's run.
QString childFile(const QString &name)
{
    static QTemporaryDir folder;
    return folder.isValid() ? folder.filePath(name) : QString();
}

// The demo recording and, beside it, a saccade file on its right eye.
QString demoRecording()
{
    const QString path = childFile(QStringLiteral("demo.vexa"));
    if (!path.isEmpty() && (QFileInfo::exists(path) || DemoRecording::write(path, 20)))
        return path;
    return QString();
}

QString saccadeFile()
{
    const QString recording = demoRecording();
    const QString path = childFile(QStringLiteral("demo.sacc"));
    // Its right eye's signals are the first two.
    if (recording.isEmpty() || !SaccFileBuilder::writeOneSaccade(path, recording, 0, 1))
        return QString();
    return path;
}

// The module window a file sent to the launcher opened.
template<class T> T *openedFromFile(MainWindow &launcher, QEvent *open)
{
    QCoreApplication::sendEvent(&launcher, open);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(w))
            return found;
    }
    return nullptr;
}

// A dialog of a module window, opened through its command: shown, framed
// and closed from the dialog seam as the user would close it.
QRect runDialog(QWidget *owner, const char *slot, bool closedByFrame)
{
    owner->show();
    DialogAnswers answers;
    QRect shown;
    answers.push([&](DialogSeam::Request &r) {
        r.dialog->show();
        if (settle(r.dialog))
            shown = wholeFrame(r.dialog);
        if (closedByFrame)
            r.dialog->close();
        else
            r.dialog->hide();
        return QVariant(int(QDialog::Rejected));
    });
    QMetaObject::invokeMethod(owner, slot, Qt::DirectConnection);
    // Closing the window stores what it keeps of its dialogs.
    owner->close();
    return shown;
}

// Opens a window as the program does, lets the window manager frame it and
// closes it as the user would; the frame's place while it was shown.
QRect openAndClose(int window)
{
    if (window == Launcher) {
        IniFile settings;
        settings.load(appConfig.configFile());
        MainWindow launcher(nullptr);
        placeLauncher(&launcher, settings);
        launcher.show();
        QRect shown;
        if (settle(&launcher))
            shown = wholeFrame(&launcher);
        launcher.close();
        return shown;
    }
    if (window == SaccadesBrowserWithFile) {
        const QString path = saccadeFile();
        DialogAnswers answers;
        MainWindow launcher(nullptr);
        OpenSaccFileEvent open(path);
        QPointer<SaccadeCenter> w = openedFromFile<SaccadeCenter>(launcher, &open);
        if (!w)
            return QRect();
        QRect shown;
        // Shown whole once its file is read.
        if (QTest::qWaitFor([&] { return w->labelSaccFile->text() == path; }, 20000) && settle(w))
            shown = wholeFrame(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w;
        return answers.messages().isEmpty() ? shown : QRect();
    }
    if (window <= SaccadesBrowser) {
        MainWindow launcher(nullptr);
        QPointer<QWidget> w;
        if (window == FileBrowser)
            w = launcher.onDataFiles();
        else if (window == SignalsBrowser)
            w = launcher.onDataReview();
        else
            w = launcher.onDataSaccades();
        QRect shown;
        if (settle(w))
            shown = wholeFrame(w);
        w->close();
        // The launcher's windows are destroyed once closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w;
        return shown;
    }
    switch (window) {
    case SaccadesOptions: {
        SaccadeCenter owner;
        return runDialog(&owner, "on_actionEditOptions_triggered", false);
    }
    case SignalsOptions: {
        ReviewFrame owner;
        return runDialog(&owner, "onSetupGeneral", true);
    }
    case StatisticsSheet: {
        SaccadeCenter owner;
        return runDialog(&owner, "on_actionSaccStatistic_triggered", false);
    }
    default: {
        ReviewFrame owner;
        return runDialog(&owner, "onManageMarkers", false);
    }
    }
}

// The Signals browser a file named on the command line opened (sent to a
// launcher never shown), once it shows the file's sixteen plots in its frame.
std::unique_ptr<ReviewFrame> openedFromCommandLine(const QString &recording)
{
    MainWindow launcher(nullptr);
    OpenVexaFileEvent open(recording);
    std::unique_ptr<ReviewFrame> window(openedFromFile<ReviewFrame>(launcher, &open));
    if (!window)
        return nullptr;
    const auto *plots = window->findChild<MultiPlot *>();
    if (!QTest::qWaitFor([plots] { return plots->plotCount() == 16; }, 20000)
        || !settle(window.get()))
        return nullptr;
    return window;
}

class PlacementCycles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Five openings and closings of a window left where it was placed store
    // the same position, and its title bar stays on the screen.
    void cycles_data();
    void cycles();
    // A window closed after the program moved it, before the window manager
    // answered the move, and after a late answer to an earlier placement
    // put it back where it was: the place the program gave it is stored.
    void closedBeforeWindowManagerAnswered();
    // A dialog with no stored position opens centred on its window's monitor.
    void dialogCentredOnItsWindowsMonitor();
    // A window with no stored geometry that asks for more than the screen
    // holds opens with its whole frame on the screen.
    void screenFillingWindowFramedOnScreen();
    // The Signals browser opened by a file named on the command line, before
    // the window manager framed any window of the program, lies whole in the
    // work area with its frame once it shows the recording.
    void openedFromFileBeforeAnyFrame();
    // A window or a kept dialog stored where a panel now is opens above it,
    // its frame in the work area, also once a file it opened makes it grow.
    void storedUnderPanel_data();
    void storedUnderPanel();
    // The Signals browser's next opening, from a file named on the command
    // line: at the size its sixteen plots need where the program chose the
    // size it was closed at, at the user's size where the user resized it;
    // grown after its load from where its frame's top-left point was.
    void secondOpening_data();
    void secondOpening();
    // On two monitors of different sizes, the Signals browser left on the
    // one that is not the primary reopens there, within its work area, at
    // the size its plots need; a user's size shown once on the smaller
    // monitor, bounded there, opens as the user made it on the larger again.
    void otherMonitor_data();
    void otherMonitor();
    // At a fractional scale, where the window manager rounds sizes to its
    // pixels, windows opened and closed without a resize store no size.
    void unresizedStoresNoSize_data();
    void unresizedStoresNoSize();
    // The Signals browser moved by the user to the other monitor (of
    // another scale where the monitors' differ), or on a monitor switched
    // off: a size that keeps its pixels there is not the user's; fitted to
    // the monitor it is on as placed there, it stores no size (the user's
    // where the user gave one) and opens next with every plot drawn; on a
    // monitor switched off it is placed whole on the one left, a place that
    // is not stored.
    void screenChange_data();
    void screenChange();
    // A module window without a stored place opens on the launcher's
    // monitor, not the primary one.
    void openedOnLaunchersScreen();
    // The Signals browser dragged by the user to the monitor of another
    // scale and back, several times, every core busy: it comes back at the
    // size it had (the program's, or one the user gave it), grown by
    // nothing, and stores only a size the user gave it.
    void screenTrips_data();
    void screenTrips();
    // A user's shrink of a window on the screen at scale 1 beside one of
    // another scale holds and is stored.
    void usersShrinkBesideAnotherScale_data();
    void usersShrinkBesideAnotherScale();
    // Without a window manager (no frame ever comes) a user's resize is
    // the user's and is stored.
    void resizedWithoutWindowManager();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

const char kNoWindowManagerVariable[] = "VEXA_WINDOW_MANAGER_NONE";

void PlacementCycles::initTestCase()
{
    if (qEnvironmentVariableIsSet(kNoWindowManagerVariable))
        return;
    // The window manager is there once a window gets a frame.
    QWidget probe;
    probe.resize(200, 100);
    probe.show();
    QVERIFY2(QTest::qWaitFor([&] { return probe.frameGeometry() != probe.geometry(); }, 20000),
             "no window manager framed a window");
    const QString scaled = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    if (!scaled.isEmpty())
        QCOMPARE(QGuiApplication::screens().size(), 2);
}

void PlacementCycles::init()
{
    m_dir.reset(freshSettingsFolder());
    QVERIFY(m_dir);
    QVERIFY(appConfig.setSignalsFile(m_dir->filePath(QStringLiteral("vexamanager3.sig"))));
}

void PlacementCycles::cleanup()
{
    m_dir.reset();
}

void PlacementCycles::cycles_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("topEdge");
    const struct
    {
        const char *name;
        int window;
        bool atTopEdgeToo;
    } windows[] = {{"launcher", Launcher, true},
                   {"File browser", FileBrowser, false},
                   {"Signals browser", SignalsBrowser, true},
                   {"Saccades browser", SaccadesBrowser, false},
                   // One dialog of each way to keep a position: placed from and
                   // written into the settings by its window, stored by the
                   // dialog itself when closed, kept by its window while it lives.
                   {"Saccades browser's options", SaccadesOptions, false},
                   {"Signals browser's options", SignalsOptions, false},
                   {"labels manager", MarkersManager, true}};
    for (const auto &w : windows) {
        QTest::newRow(w.name) << w.window << false;
        if (w.atTopEdgeToo)
            QTest::newRow(QByteArray(w.name) + " at the top edge") << w.window << true;
    }
}

void PlacementCycles::cycles()
{
    QFETCH(int, window);
    QFETCH(bool, topEdge);
    const QRect area = targetScreen()->availableGeometry();
    const QPoint start(area.left() + area.width() / 10,
                       topEdge ? area.top() : area.top() + area.height() / 10);
    const Key key = keyOf(window);
    QByteArray text
        = "[" + key.group.toLatin1() + "]\n" + key.key.toLatin1() + "=" + pointText(start) + "\n";
    if (window != Launcher && key.key == appConfig.winPosKey()) {
        // A size that fits the monitor from there, so the window opens where it was left.
        text += "win_max=0\nwin_size="
            + pointText(QPoint(area.width() * 2 / 3, area.height() * 2 / 3)) + "\n";
    }
    QVERIFY(writeFileBytes(appConfig.configFile(), text));

    QList<QPoint> stored;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const QRect shown = openAndClose(window);
        QVERIFY2(!shown.isNull(), "the window was never framed");
        // The title bar can be reached.
        QVERIFY2(shown.top() >= area.top(),
                 qPrintable(QStringLiteral("frame at %1,%2 in cycle %3")
                                .arg(shown.left())
                                .arg(shown.top())
                                .arg(cycle + 1)));
        IniFile ini;
        QVERIFY(ini.load(appConfig.configFile()));
        stored << ini.readPoint(key.group, key.key, QPoint(-1, -1));
    }
    // Not moved, never creeping: where it was left, each time.
    for (const QPoint &p : qAsConst(stored))
        QCOMPARE(p, start);
}

// A client of the display of the test's own, which plays the window manager's
// part where the check needs it.
class XClient
{
public:
    XClient()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~XClient() { xcb_disconnect(m_connection); }

    // The window's inside in the display's pixels, as the server has it now.
    std::optional<QRect> inside(WId window) const
    {
        const auto id = xcb_window_t(window);
        xcb_get_geometry_reply_t *geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr);
        if (!geometry)
            return std::nullopt;
        xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, id, geometry->root, 0, 0),
            nullptr);
        std::optional<QRect> rect;
        if (at)
            rect = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
        free(at);
        free(geometry);
        return rect;
    }

    // Tells the window it lies at `inside`, as a window manager's synthetic
    // configure does; true once the server has delivered it.
    bool sendConfigure(WId window, const QRect &inside)
    {
        xcb_configure_notify_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CONFIGURE_NOTIFY;
        event.event = event.window = xcb_window_t(window);
        event.x = qint16(inside.x());
        event.y = qint16(inside.y());
        event.width = quint16(inside.width());
        event.height = quint16(inside.height());
        // Every event goes out as 32 bytes.
        char bytes[32] = {};
        std::memcpy(bytes, &event, std::min(sizeof event, sizeof bytes));
        xcb_send_event(m_connection, false, xcb_window_t(window), XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       bytes);
        xcb_get_input_focus_reply_t *done
            = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        free(done);
        return done && !xcb_connection_has_error(m_connection);
    }

    // Whether the server answers a request within `ms`; else the answer is
    // still to come, and answered() waits for it.
    bool answersWithin(int ms)
    {
        m_pending = xcb_get_input_focus(m_connection).sequence;
        xcb_flush(m_connection);
        QElapsedTimer waited;
        waited.start();
        do {
            void *reply = nullptr;
            if (xcb_poll_for_reply(m_connection, m_pending, &reply, nullptr)) {
                free(reply);
                m_pending = 0;
                return true;
            }
            pollfd fd = {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&fd, 1, 20);
        } while (waited.elapsed() < ms && !xcb_connection_has_error(m_connection));
        return false;
    }

    void answered()
    {
        if (m_pending)
            free(xcb_get_input_focus_reply(m_connection, {m_pending}, nullptr));
        m_pending = 0;
    }

private:
    xcb_connection_t *m_connection;
    unsigned int m_pending = 0;
};

// The window manager stopped while it lives: nothing it was asked is answered.
// Stopped while it held the server (a grab while it frames or lets go of a
// window), every client would wait for it: it runs on and is stopped again.
class WindowManagerStopped
{
public:
    WindowManagerStopped(pid_t pid, XClient &x)
    {
        for (int attempt = 0; pid > 0 && attempt < 100; ++attempt) {
            if (::kill(pid, SIGSTOP) != 0)
                return;
            if (x.answersWithin(1000)) {
                m_pid = pid;
                return;
            }
            ::kill(pid, SIGCONT);
            x.answered();
        }
    }
    ~WindowManagerStopped()
    {
        if (m_pid)
            ::kill(m_pid, SIGCONT);
    }
    bool stopped() const { return m_pid != 0; }

private:
    pid_t m_pid = 0;
};

void PlacementCycles::closedBeforeWindowManagerAnswered()
{
    // Where the program centres it, no place stored.
    IniFile settings;
    MainWindow launcher(nullptr);
    placeLauncher(&launcher, settings);
    launcher.show();
    QVERIFY(settle(&launcher));
    const QPoint centred = launcher.pos();
    const QPoint moved = centred + QPoint(40, 30);
    XClient x;
    const std::optional<QRect> before = x.inside(launcher.winId());
    QVERIFY(before);
    {
        const WindowManagerStopped stopped(
            pid_t(qEnvironmentVariableIntValue(kWindowManagerPidVariable)), x);
        QVERIFY2(stopped.stopped(), "the window manager could not be stopped");
        placeFrame(&launcher, moved);
        QCOMPARE(launcher.pos(), moved);
        // The window manager's late answer to the opening: where it was.
        QVERIFY(x.sendConfigure(launcher.winId(), *before));
        QVERIFY(QTest::qWaitFor([&] { return launcher.pos() == centred; }, 10000));
        launcher.close();
    }
    const Key key = keyOf(Launcher);
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    QCOMPARE(ini.readPoint(key.group, key.key, QPoint(-1, -1)), moved);
}

void PlacementCycles::dialogCentredOnItsWindowsMonitor()
{
    const QRect screen = targetScreen()->geometry();
    ReviewFrame owner;
    owner.move(screen.topLeft() + QPoint(20, 20));
    owner.resize(screen.size() / 2);
    owner.show();
    QVERIFY(settle(&owner));
    QDialog dialog(&owner);
    dialog.resize(200, 100);
    placeDialog(&dialog, QStringLiteral("NO_SUCH_GROUP"), appConfig.winPosKey(),
                appConfig.winSizeKey());
    // Its frame, the one its window has, is what is centred.
    const QRect frame = owner.frameGeometry();
    const QRect inside = owner.geometry();
    const QSize framed = dialog.size() + frame.size() - inside.size();
    QCOMPARE(dialog.pos(), centeredPosition(framed, screen));
}

// Asks for more room than any screen has, as a window of many controls at
// large fonts does.
class GreedyWindow : public QWidget
{
public:
    QSize sizeHint() const override { return QSize(8000, 8000); }
    QSize minimumSizeHint() const override { return QSize(200, 100); }
};

void PlacementCycles::screenFillingWindowFramedOnScreen()
{
    // Opened from the launcher, as module windows are: the frame it has is
    // the one the new window will get.
    IniFile settings;
    settings.load(appConfig.configFile());
    MainWindow launcher(nullptr);
    placeLauncher(&launcher, settings);
    launcher.show();
    QVERIFY(settle(&launcher));
    GreedyWindow window;
    showFromSettings(&window, QStringLiteral("NO_SUCH_GROUP"));
    QVERIFY(settle(&window));
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = wholeFrame(&window);
    QVERIFY2(area.contains(frame),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5,%6 %7x%8")
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(area.left())
                            .arg(area.top())
                            .arg(area.width())
                            .arg(area.height())));
}

void PlacementCycles::openedFromFileBeforeAnyFrame()
{
    const QString recording = m_dir->filePath(QStringLiteral("demo.vexa"));
    QVERIFY(DemoRecording::write(recording, 20));
    DialogAnswers answers;
    const std::unique_ptr<ReviewFrame> window = openedFromCommandLine(recording);
    QVERIFY(window);
    QCOMPARE(answers.messages(), QStringList());
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = wholeFrame(window.get());
    QVERIFY2(area.contains(frame),
             qPrintable(QStringLiteral("frame %1 on %2").arg(rectText(frame), rectText(area))));
}

void PlacementCycles::secondOpening_data()
{
    QTest::addColumn<QString>("first"); // how the window was used before
    QTest::addColumn<int>("resized"); // by the user: smaller (-1), larger (1)

    QTest::newRow("closed without a file") << "empty" << 0;
    QTest::newRow("closed without a file at another resolution") << "other" << 0;
    QTest::newRow("used with a file") << "file" << 0;
    QTest::newRow("resized by the user, smaller") << "file" << -1;
    QTest::newRow("resized by the user, larger") << "file" << 1;
}

void PlacementCycles::secondOpening()
{
    QFETCH(QString, first);
    QFETCH(int, resized);
    QSize userSize;
    const QString recording = demoRecording();
    QVERIFY(!recording.isEmpty());
    DialogAnswers answers;
    {
        // The fonts of a desktop at another scale: 96 dpi here at 144, else 144.
        const QFont font = QApplication::font();
        const int dpi = qRound(targetScreen()->logicalDotsPerInchY());
        if (first == QLatin1String("other")) {
            QFont other = font;
            other.setPointSizeF(font.pointSizeF() * (dpi == 144 ? 96 : 144) / dpi);
            QApplication::setFont(other);
        }
        MainWindow launcher(nullptr);
        QPointer<ReviewFrame> w = launcher.onDataReview();
        QVERIFY(settle(w));
        // A file opened in the window grows it where it is, as far as its
        // frame stays whole in the work area.
        const QPoint topLeft = w->pos();
        if (first == QLatin1String("file")) {
            w->loadFile(recording);
            QVERIFY(settle(w));
            QTRY_COMPARE_WITH_TIMEOUT(
                w->pos(), visibleGeometry(QRect(topLeft, w->frameGeometry().size())).topLeft(),
                10000);
        }
        if (resized) {
            // Through the window manager, as the user drags an edge.
            const QSize frame = w->frameGeometry().size() - w->size();
            userSize = resized < 0
                ? (w->size() - QSize(80, 60)).expandedTo(w->minimumSizeHint())
                : (w->size() + QSize(100, 100))
                      .boundedTo(targetScreen()->availableGeometry().size() - frame);
            w->windowHandle()->resize(userSize);
            QVERIFY(QTest::qWaitFor([&] { return w->size() == userSize; }, 10000));
            QVERIFY(settle(w));
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w;
        QApplication::setFont(font);
    }
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    const QString group = ReviewFrame::settingsGroup();
    QCOMPARE(ini.readSize(group, appConfig.winSizeKey(), QSize()), userSize);
    const QPoint stored = ini.readPoint(group, appConfig.winPosKey(), QPoint(-1, -1));

    const std::unique_ptr<ReviewFrame> window = openedFromCommandLine(recording);
    QVERIFY(window);
    QCOMPARE(answers.messages(), QStringList());
    const auto *plots = window->findChild<MultiPlot *>();
    // Where it was left, as far as its frame lies whole in the work area.
    QTRY_COMPARE_WITH_TIMEOUT(
        window->frameGeometry().topLeft(),
        visibleGeometry(QRect(stored, window->frameGeometry().size())).topLeft(), 10000);
    const QRect frame = window->frameGeometry();
    const QSize need = plots->sizeHint();
    const bool drawn = plots->width() >= need.width() && plots->height() >= need.height();
    const QString seen = QStringLiteral("plots at %1x%2 need %3x%4 in %5")
                             .arg(plots->width())
                             .arg(plots->height())
                             .arg(need.width())
                             .arg(need.height())
                             .arg(rectText(frame));
    if (resized)
        QCOMPARE(window->size(), userSize);
    // Only a size the user made smaller than the program's may not hold them.
    if (resized >= 0)
        QVERIFY2(drawn, qPrintable(seen));
}

void PlacementCycles::storedUnderPanel_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("launcher") << int(Launcher);
    QTest::newRow("Signals browser") << int(SignalsBrowser);
    QTest::newRow("labels manager") << int(MarkersManager);
    QTest::newRow("statistics sheet") << int(StatisticsSheet);
    QTest::newRow("Saccades browser with a file") << int(SaccadesBrowserWithFile);
}

void PlacementCycles::storedUnderPanel()
{
    QFETCH(int, window);
    const QScreen *screen = targetScreen();
    const QRect area = screen->availableGeometry();
    QVERIFY2(area.bottom() < screen->geometry().bottom(), "no panel at the bottom");
    // Its top 100 pixels above the panel: every window reaches under it.
    const QSize size(area.width() / 2, 300);
    const QPoint stored(0, area.bottom() + 1 - 100);
    const Key key = keyOf(window);
    QByteArray text
        = "[" + key.group.toLatin1() + "]\n" + key.key.toLatin1() + "=" + pointText(stored) + "\n";
    const QString sizeKey = sizeKeyOf(window);
    if (!sizeKey.isEmpty())
        text += sizeKey.toLatin1() + "=" + pointText(QPoint(size.width(), size.height())) + "\n";
    QVERIFY(writeFileBytes(appConfig.configFile(), text));
    for (int cycle = 0; cycle < 2; ++cycle) {
        const QRect shown = openAndClose(window);
        QVERIFY2(!shown.isNull(), "the window was never framed");
        QVERIFY2(area.contains(shown),
                 qPrintable(QStringLiteral("frame %1 on %2 in cycle %3")
                                .arg(rectText(shown), rectText(area))
                                .arg(cycle + 1)));
    }
}

// The screens by the room they give, the smaller first.
QList<QScreen *> screensBySize()
{
    QList<QScreen *> screens = QGuiApplication::screens();
    std::sort(screens.begin(), screens.end(), [](const QScreen *a, const QScreen *b) {
        const QSize sa = a->availableGeometry().size(), sb = b->availableGeometry().size();
        return qint64(sa.width()) * sa.height() < qint64(sb.width()) * sb.height();
    });
    return screens;
}

QByteArray sizeText(const QSize &s)
{
    return QByteArray::number(s.width()) + "," + QByteArray::number(s.height());
}

// The Signals browser's group with a position and, where valid, a size.
bool storeSignalsBrowserPlace(const QPoint &position, const QSize &size)
{
    QByteArray text = "[" + ReviewFrame::settingsGroup().toLatin1()
        + "]\nwin_max=0\nwin_pos=" + pointText(position) + "\n";
    if (size.isValid())
        text += "win_size=" + sizeText(size) + "\n";
    return writeFileBytes(appConfig.configFile(), text);
}

// Opens the Signals browser from a file and closes it, as the user would:
// empty where its frame lay whole in the work area of the screen `on` and,
// where asked, its plots were drawn, else what was seen.
QString openedWhole(const QString &recording, const QScreen *on, bool drawn, QRect *frame,
                    QSize *inside)
{
    DialogAnswers answers;
    std::unique_ptr<ReviewFrame> window = openedFromCommandLine(recording);
    if (!window)
        return QStringLiteral("the window never showed its sixteen plots in a frame");
    const auto *plots = window->findChild<MultiPlot *>();
    // A fit to the monitor's scale may land after the frame held still on a
    // loaded machine: waited for, and judged as it is where it never comes.
    if (drawn)
        static_cast<void>(QTest::qWaitFor(
            [plots] {
                const QSize need = plots->sizeHint();
                return plots->width() >= need.width() && plots->height() >= need.height();
            },
            10000));
    const QSize need = plots->sizeHint();
    const QRect area = on->availableGeometry();
    *frame = wholeFrame(window.get());
    *inside = window->size();
    window->close();
    if (!area.contains(*frame)
        || (drawn && (plots->width() < need.width() || plots->height() < need.height()))
        || !answers.messages().isEmpty())
        return QStringLiteral("frame %1 on %2, plots at %3x%4 need %5x%6; %7")
            .arg(rectText(*frame), rectText(area))
            .arg(plots->width())
            .arg(plots->height())
            .arg(need.width())
            .arg(need.height())
            .arg(answers.messages().join(QLatin1Char(' ')));
    return QString();
}

void PlacementCycles::otherMonitor_data()
{
    QTest::addColumn<bool>("usersSize");
    QTest::newRow("left on the monitor that is not the primary") << false;
    QTest::newRow("a user's size shown on the smaller monitor, then the larger") << true;
}

void PlacementCycles::otherMonitor()
{
    QFETCH(bool, usersSize);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    const QString recording = demoRecording();
    QVERIFY(!recording.isEmpty());
    const QString group = ReviewFrame::settingsGroup();
    const QPoint margin(30, 20);
    QRect frame;
    QSize inside;
    if (!usersSize) {
        const QScreen *other = QGuiApplication::screens().constFirst();
        if (other == QGuiApplication::primaryScreen())
            other = QGuiApplication::screens().constLast();
        const QPoint stored = other->availableGeometry().topLeft() + margin;
        QVERIFY(storeSignalsBrowserPlace(stored, QSize()));
        const QString seen = openedWhole(recording, other, true, &frame, &inside);
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
        // Where it was left, as far as its frame lies whole in the work area.
        QCOMPARE(frame.topLeft(), visibleGeometry(QRect(stored, frame.size())).topLeft());
        return;
    }
    const QList<QScreen *> screens = screensBySize();
    const QRect smaller = screens.first()->availableGeometry();
    const QRect larger = screens.last()->availableGeometry();
    // Larger than the smaller monitor, as a user makes it on the larger one;
    // bounded to the smaller, the plots may not fit it.
    const QSize user = larger.size() - QSize(120, 80);
    QVERIFY(user.width() > smaller.width() && user.height() > smaller.height());
    QVERIFY(storeSignalsBrowserPlace(smaller.topLeft() + margin, user));
    QString seen = openedWhole(recording, screens.first(), false, &frame, &inside);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    QCOMPARE(ini.readSize(group, appConfig.winSizeKey(), QSize()), user);
    // Nor is the place the smaller monitor's bounds gave it the user's.
    QCOMPARE(ini.readPoint(group, appConfig.winPosKey(), QPoint()), smaller.topLeft() + margin);

    QVERIFY(storeSignalsBrowserPlace(larger.topLeft() + margin, user));
    seen = openedWhole(recording, screens.last(), true, &frame, &inside);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QCOMPARE(inside, user);
    QCOMPARE(frame.topLeft(),
             visibleGeometry(QRect(larger.topLeft() + margin, frame.size())).topLeft());
}

void PlacementCycles::unresizedStoresNoSize_data()
{
    QTest::addColumn<int>("window"); // -1: a window that fills the screen
    QTest::newRow("Signals browser") << int(SignalsBrowser);
    QTest::newRow("Saccades browser") << int(SaccadesBrowser);
    QTest::newRow("labels manager") << int(MarkersManager);
    QTest::newRow("a window that fills the screen") << -1;
}

void PlacementCycles::unresizedStoresNoSize()
{
    QFETCH(int, window);
    const QString group = window < 0 ? QStringLiteral("FILLING") : keyOf(window).group;
    const QString sizeKey = window < 0 ? appConfig.winSizeKey() : sizeKeyOf(window);
    for (int cycle = 0; cycle < 2; ++cycle) {
        if (window < 0) {
            GreedyWindow filling;
            showFromSettings(&filling, group);
            QVERIFY(settle(&filling));
            filling.close();
            QVERIFY(storeWindowGroup(&filling, group, [](IniFile &) {}));
        } else {
            QVERIFY2(!openAndClose(window).isNull(), "the window was never framed");
        }
        IniFile ini;
        QVERIFY(ini.load(appConfig.configFile()));
        QVERIFY2(!ini.hasKey(group, sizeKey),
                 qPrintable(QStringLiteral("%1 stored in cycle %2")
                                .arg(ini.readString(group, sizeKey, QString()))
                                .arg(cycle + 1)));
    }
}

const char kSecondMonitorVariable[] = "VEXA_WINDOW_MANAGER_SECOND_MONITOR";

// Runs xrandr on the display; empty where it succeeded, else what it said.
QString xrandr(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
    if (program.isEmpty())
        return QStringLiteral("xrandr is not installed");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("xrandr %1: %2")
            .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()));
    return QString();
}

// Where the second monitor starts in the display's pixels: right of the first.
int monitorPixelsLeft()
{
    const QScreen *first = QGuiApplication::screens().constFirst();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry().left() < first->geometry().left())
            first = screen;
    }
    return qRound(first->geometry().width() * first->devicePixelRatio());
}

// Moves a window through the window manager, as the user drags it (xdotool:
// Qt learns its new size before its new screen), its frame's top-left point
// to `to` in the display's pixels; empty where it was moved, else why not.
QString dragTo(const QWidget *window, const QPoint &to)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        return QStringLiteral("xdotool is not installed (scripts/install-deps.sh)");
    QProcess move;
    move.start(xdotool,
               {QStringLiteral("windowmove"), QString::number(window->winId()),
                QString::number(to.x()), QString::number(to.y())});
    if (!move.waitForFinished(30000) || move.exitCode() != 0)
        return QStringLiteral("xdotool could not move the window");
    return QString();
}

// The monitors left to right: the first at scale 1, the second of another.
QList<QScreen *> monitorsLeftToRight()
{
    QList<QScreen *> screens = QGuiApplication::screens();
    std::sort(screens.begin(), screens.end(), [](const QScreen *a, const QScreen *b) {
        return a->geometry().left() < b->geometry().left();
    });
    return screens;
}

// The monitor that is not the primary one (the second, right of it).
QScreen *secondMonitor()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            return screen;
    }
    return nullptr;
}

// Whether the window's frame lies whole in the work area of `screen` and it
// shows its sixteen plots at the size they need; else what was seen.
QString wholeAndDrawn(const QWidget *window, const QScreen *screen)
{
    const auto *plots = window->findChild<MultiPlot *>();
    const QSize need = plots->sizeHint();
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (window->screen() == screen && area.contains(frame) && plots->width() >= need.width()
        && plots->height() >= need.height())
        return QString();
    return QStringLiteral("frame %1 on %2 (its screen %3), plots at %4x%5 need %6x%7")
        .arg(rectText(frame), rectText(area), window->screen()->name())
        .arg(plots->width())
        .arg(plots->height())
        .arg(need.width())
        .arg(need.height());
}

void PlacementCycles::screenChange_data()
{
    QTest::addColumn<QString>("change"); // "moved" or "off"
    QTest::addColumn<QSize>("userSize"); // given on the first monitor, else none
    QTest::newRow("moved to the monitor of another scale") << "moved" << QSize();
    QTest::newRow("resized by the user, then moved to the monitor of another scale")
        << "moved" << QSize(1000, 600);
    QTest::newRow("its monitor switched off") << "off" << QSize();
}

void PlacementCycles::screenChange()
{
    QFETCH(QString, change);
    QFETCH(QSize, userSize);
    const QStringList switchOn
        = qEnvironmentVariable(kSecondMonitorVariable).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY2(!switchOn.isEmpty(), "the second monitor's xrandr arguments were not given");
    // The first monitor at the left, the second right of it, the one switched off.
    const QList<QScreen *> screens = monitorsLeftToRight();
    QCOMPARE(screens.size(), 2);
    QScreen *first = screens.first();
    QScreen *monitor = screens.last();
    const QString recording = demoRecording();
    QVERIFY(!recording.isEmpty());
    const QString group = ReviewFrame::settingsGroup();
    const QPoint margin(30, 20);
    const bool off = change == QLatin1String("off");
    const QPoint stored = (off ? monitor : first)->availableGeometry().topLeft() + margin;
    QVERIFY(storeSignalsBrowserPlace(stored, QSize()));
    {
        DialogAnswers answers;
        std::unique_ptr<ReviewFrame> window = openedFromCommandLine(recording);
        QVERIFY2(window, "the window never showed its sixteen plots in a frame");
        if (userSize.isValid()) {
            // Through the window manager, as the user drags an edge.
            window->windowHandle()->resize(userSize);
            QVERIFY(QTest::qWaitFor([&] { return window->size() == userSize; }, 10000));
            QVERIFY(settle(window.get()));
        }
        QScreen *left = first;
        if (off) {
            QString failed
                = xrandr({QStringLiteral("--output"), switchOn.value(1), QStringLiteral("--off")});
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            QVERIFY(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; }, 20000));
            left = QGuiApplication::screens().constFirst();
        } else {
            // Moved by another program through the window manager, as the
            // user drags it: Qt learns its new size before its new screen.
            // In the display's pixels: the monitor's left edge and the margin.
            const QString failed = dragTo(window.get(), QPoint(monitorPixelsLeft(), 0) + margin);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            left = monitor;
        }
        QString seen;
        const bool fitted = QTest::qWaitFor(
            [&] {
                seen = userSize.isValid() ? QString() : wholeAndDrawn(window.get(), left);
                return seen.isEmpty() && window->screen() == left
                    && left->availableGeometry().contains(window->frameGeometry())
                    && (!userSize.isValid() || window->size() == userSize);
            },
            20000);
        const QString where = QStringLiteral("%1 at %2x%3; %4")
                                  .arg(rectText(window->frameGeometry()))
                                  .arg(window->width())
                                  .arg(window->height())
                                  .arg(seen);
        window->close();
        QCOMPARE(answers.messages(), QStringList());
        QVERIFY2(fitted, qPrintable(where));
    }
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    QCOMPARE(ini.readSize(group, appConfig.winSizeKey(), QSize()), userSize);
    if (off) {
        // Placed on the monitor left by the program: the user's place stays.
        QCOMPARE(ini.readPoint(group, appConfig.winPosKey(), QPoint()), stored);
    }

    // The next opening, on the monitor it is on now.
    QScreen *on = off ? QGuiApplication::screens().constFirst() : monitor;
    QRect frame;
    QSize inside;
    const QString seen = openedWhole(recording, on, !userSize.isValid(), &frame, &inside);
    if (off) {
        QString failed = xrandr(switchOn);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 2; }, 20000));
    }
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    if (userSize.isValid())
        QCOMPARE(inside, userSize);
}

void PlacementCycles::openedOnLaunchersScreen()
{
    QScreen *monitor = secondMonitor();
    QVERIFY(monitor);
    const QPoint launcherAt = monitor->availableGeometry().topLeft() + QPoint(40, 30);
    const Key key = keyOf(Launcher);
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[" + key.group.toLatin1() + "]\n" + key.key.toLatin1() + "="
                               + pointText(launcherAt) + "\n"));
    IniFile settings;
    settings.load(appConfig.configFile());
    MainWindow launcher(nullptr);
    placeLauncher(&launcher, settings);
    launcher.show();
    QVERIFY(settle(&launcher));
    launcher.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&launcher, 10000));
    QCOMPARE(launcher.screen(), monitor);
    QPointer<QWidget> w = launcher.onDataReview();
    QVERIFY(settle(w));
    const QRect frame = wholeFrame(w);
    const QString seen = QStringLiteral("frame %1 on %2").arg(rectText(frame), w->screen()->name());
    const bool onMonitor = w->screen() == monitor && monitor->availableGeometry().contains(frame);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete w;
    QVERIFY2(onMonitor, qPrintable(seen));
}

// The Signals browser from the launcher, framed on the first monitor.
QPointer<ReviewFrame> signalsBrowserOnFirst(MainWindow &launcher)
{
    const QPoint at
        = monitorsLeftToRight().constFirst()->availableGeometry().topLeft() + QPoint(40, 30);
    if (!writeFileBytes(appConfig.configFile(),
                        "[" + ReviewFrame::settingsGroup().toLatin1()
                            + "]\nwin_max=0\nwin_pos=" + pointText(at) + "\n"))
        return nullptr;
    QPointer<ReviewFrame> w = launcher.onDataReview();
    if (!w || !settle(w))
        return nullptr;
    return w;
}

void closeDeleted(QPointer<ReviewFrame> &w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete w;
}

// Every core busy while it lives, as a laptop's are while it indexes or
// compiles: the window manager's answers then come late.
class BusyCores
{
public:
    BusyCores()
    {
        for (int i = 0; i < QThread::idealThreadCount(); ++i)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) { }
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop {false};
    std::vector<std::thread> m_threads;
};

void PlacementCycles::screenTrips_data()
{
    QTest::addColumn<bool>("usersSize");
    QTest::newRow("at the program's size") << false;
    QTest::newRow("at a size the user gave it") << true;
}

void PlacementCycles::screenTrips()
{
    QFETCH(bool, usersSize);
    const QList<QScreen *> monitors = monitorsLeftToRight();
    QCOMPARE(monitors.size(), 2);
    QScreen *first = monitors.first();
    QScreen *other = monitors.last();
    QVERIFY(!qFuzzyCompare(first->devicePixelRatio(), other->devicePixelRatio()));
    MainWindow launcher(nullptr);
    QPointer<ReviewFrame> w = signalsBrowserOnFirst(launcher);
    QVERIFY2(w, "the Signals browser was never framed");
    QSize expected = w->size();
    if (usersSize) {
        // Through the window manager, as the user drags an edge.
        expected = (w->size() + QSize(60, 40))
                       .boundedTo(first->availableGeometry().size() / 2)
                       .expandedTo(w->minimumSizeHint());
        w->windowHandle()->resize(expected);
        QVERIFY(QTest::qWaitFor([&] { return w->size() == expected; }, 10000));
        QVERIFY(settle(w));
    }
    const QPoint margin(30, 20);
    const QPoint back = w->pos();
    const BusyCores busy;
    // There, as if it was placed there: that size bounded to the monitor
    // with the frame it has there.
    QSize there;
    const auto fitted = [&] {
        const QSize frame = w->frameGeometry().size() - w->size();
        there = expected.boundedTo(other->availableGeometry().size() - frame)
                    .expandedTo(w->minimumSizeHint().expandedTo(w->minimumSize()));
        // A window manager at a fractional scale rounds to its pixels.
        const QSize off = w->size() - there;
        return w->screen() == other && qAbs(off.width()) <= 2 && qAbs(off.height()) <= 2
            && other->availableGeometry().contains(w->frameGeometry());
    };
    for (int trip = 0; trip < 3; ++trip) {
        QString failed = dragTo(w, QPoint(monitorPixelsLeft(), 0) + margin);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(QTest::qWaitFor(fitted, 20000),
                 qPrintable(QStringLiteral("trip %1: %2 (inside %3x%4) on %5, not %6x%7")
                                .arg(trip + 1)
                                .arg(rectText(w->frameGeometry()))
                                .arg(w->width())
                                .arg(w->height())
                                .arg(w->screen()->name())
                                .arg(there.width())
                                .arg(there.height())));
        failed = dragTo(w, back);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // Back at the size it had, neither grown nor shrunk.
        QVERIFY2(
            QTest::qWaitFor([&] { return w->screen() == first && w->size() == expected; }, 20000),
            qPrintable(QStringLiteral("trip %1: back at %2x%3 on %4, not %5x%6")
                           .arg(trip + 1)
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->screen()->name())
                           .arg(expected.width())
                           .arg(expected.height())));
        QVERIFY(settle(w));
    }
    closeDeleted(w);
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    QCOMPARE(ini.readSize(ReviewFrame::settingsGroup(), appConfig.winSizeKey(), QSize()),
             usersSize ? expected : QSize());
}

// The Signals browser resized by the user through the window system: the
// size holds, and closed it stores that size.
void resizedByUserAndClosed(QPointer<ReviewFrame> &w, const QSize &user)
{
    w->windowHandle()->resize(user);
    QVERIFY(QTest::qWaitFor([&] { return w->size() == user; }, 10000));
    // It holds: nothing puts it back.
    QCoreApplication::processEvents();
    QCOMPARE(w->size(), user);
    closeDeleted(w);
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    QCOMPARE(ini.readSize(ReviewFrame::settingsGroup(), appConfig.winSizeKey(), QSize()), user);
}

void PlacementCycles::usersShrinkBesideAnotherScale_data()
{
    QTest::addColumn<QSizeF>(
        "shrink"); // of the size the program gave it; -1: 1 / the other's scale
    QTest::newRow("to half each way") << QSizeF(0.5, 0.5);
    QTest::newRow("by a fifth each way") << QSizeF(0.8, 0.8);
    // The pixels it had, at the other monitor's scale.
    QTest::newRow("by the other monitor's scale") << QSizeF(-1, -1);
    QTest::newRow("to its least size") << QSizeF(0, 0);
}

void PlacementCycles::usersShrinkBesideAnotherScale()
{
    QFETCH(QSizeF, shrink);
    const QList<QScreen *> monitors = monitorsLeftToRight();
    QCOMPARE(monitors.size(), 2);
    if (shrink.width() < 0)
        shrink = QSizeF(1, 1) / monitors.last()->devicePixelRatio();
    MainWindow launcher(nullptr);
    QPointer<ReviewFrame> w = signalsBrowserOnFirst(launcher);
    QVERIFY2(w, "the Signals browser was never framed");
    QCOMPARE(w->screen(), monitors.first());
    const QSize user
        = QSize(qRound(w->width() * shrink.width()), qRound(w->height() * shrink.height()))
              .expandedTo(w->minimumSizeHint().expandedTo(w->minimumSize()));
    QVERIFY(user != w->size());
    resizedByUserAndClosed(w, user);
}

void PlacementCycles::resizedWithoutWindowManager()
{
    MainWindow launcher(nullptr);
    QPointer<ReviewFrame> w = launcher.onDataReview();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w, 10000));
    // Never framed: no window manager.
    QCOMPARE(w->frameGeometry(), w->geometry());
    resizedByUserAndClosed(w, (w->size() - QSize(80, 60)).expandedTo(w->minimumSizeHint()));
}

// ---------------------------------------------------------------------------
// The parent: starts the displays and runs a child on each, all at once.

// The configurations: each a display with openbox; the placement cycles on
// 1920 x 1080 pixels as the program sees them (the monitor it places on), the
// rest on small screens with a panel of 40 pixels at the bottom.
struct Configuration
{
    const char *name;
    QSize pixels; // the screen, or the first of two monitors
    QSize second; // a monitor right of the first (Xorg's dummy driver), else none
    bool secondPrimary; // the second monitor is the primary screen
    const char *variable; // the scale or the fonts' resolution
    const char *value;
    int panel; // pixels the window manager keeps free at the bottom
    QStringList functions; // of the child's
    bool windowManager = true; // openbox runs on the display
};

const QStringList kPlacementChecks
    = {QStringLiteral("cycles"), QStringLiteral("closedBeforeWindowManagerAnswered"),
       QStringLiteral("dialogCentredOnItsWindowsMonitor"),
       QStringLiteral("screenFillingWindowFramedOnScreen")};
const QStringList kSmallScreenChecks
    = {QStringLiteral("openedFromFileBeforeAnyFrame"), QStringLiteral("storedUnderPanel")};
const QStringList kSecondOpeningChecks = {QStringLiteral("secondOpening")};
const QStringList kMonitorChecks = {QStringLiteral("otherMonitor")};
// Where the sixteen plots fit on either monitor.
const QStringList kMonitorChangeChecks
    = {QStringLiteral("otherMonitor"), QStringLiteral("screenChange")};
const QStringList kRoundingChecks = {QStringLiteral("unresizedStoresNoSize")};
const QStringList kScreenChangeChecks
    = {QStringLiteral("openedOnLaunchersScreen"), QStringLiteral("screenChange"),
       QStringLiteral("screenTrips"), QStringLiteral("usersShrinkBesideAnotherScale")};
// On a display of their own, beside the placement checks on another.
const QStringList kTwoScalesChecks
    = {QStringLiteral("screenTrips"), QStringLiteral("usersShrinkBesideAnotherScale")};
const QStringList kNoWindowManagerChecks = {QStringLiteral("resizedWithoutWindowManager")};

const QSize kLaptop(1366, 768);
const QSize kMonitor(1920, 1080);

const Configuration kConfigurations[] = {
    {"scale 1", kMonitor, QSize(), false, "QT_SCALE_FACTOR", "1", 0, kPlacementChecks},
    {"scale 1.5", QSize(2880, 1620), QSize(), false, "QT_SCALE_FACTOR", "1.5", 0, kPlacementChecks},
    {"scale 2", QSize(3840, 2160), QSize(), false, "QT_SCALE_FACTOR", "2", 0, kPlacementChecks},
    {"two monitors at 1 and 2", kMonitor, QSize(3840, 2160), false, "QT_SCREEN_SCALE_FACTORS",
     "DUMMY0=1;DUMMY1=2", 0, kPlacementChecks},
    {"trips between two monitors at 1 and 2", kMonitor, QSize(3840, 2160), false,
     "QT_SCREEN_SCALE_FACTORS", "DUMMY0=1;DUMMY1=2", 0, kTwoScalesChecks},
    {"1366 x 768 with a panel", kLaptop, QSize(), false, "QT_SCALE_FACTOR", "1", 40,
     kSmallScreenChecks},
    {"1280 x 720 with a panel", QSize(1280, 720), QSize(), false, "QT_SCALE_FACTOR", "1", 40,
     kSmallScreenChecks},
    {"fonts at 96 dpi", kMonitor, QSize(), false, "QT_FONT_DPI", "96", 0, kSecondOpeningChecks},
    {"fonts at 144 dpi", kMonitor, QSize(), false, "QT_FONT_DPI", "144", 0, kSecondOpeningChecks},
    {"fonts at 192 dpi", kMonitor, QSize(), false, "QT_FONT_DPI", "192", 0, kSecondOpeningChecks},
    // A laptop and a monitor, either the primary screen; on the laptop at
    // 144 dpi the sixteen plots do not fit, at 96 they do.
    {"a 1366 x 768 primary and a 1920 x 1080 monitor at 144 dpi", kLaptop, kMonitor, false,
     "QT_FONT_DPI", "144", 0, kMonitorChecks},
    {"a 1366 x 768 laptop and a 1920 x 1080 primary at 96 dpi", kLaptop, kMonitor, true,
     "QT_FONT_DPI", "96", 0, kMonitorChangeChecks},
    // 1280 x 720 and 1097 x 617 logical pixels, each a fraction of a device pixel.
    {"1920 x 1080 at scale 1.5", kMonitor, QSize(), false, "QT_SCALE_FACTOR", "1.5", 0,
     kRoundingChecks},
    {"1920 x 1080 at scale 1.75", kMonitor, QSize(), false, "QT_SCALE_FACTOR", "1.75", 0,
     kRoundingChecks},
    // A laptop and a monitor scaled 1.5 (1280 x 720 as the program sees it);
    // the monitor is switched off and on again by the checks.
    {"a 1366 x 768 laptop at 1 and a 1920 x 1080 monitor at 1.5", kLaptop, kMonitor, false,
     "QT_SCREEN_SCALE_FACTORS", "DUMMY0=1;DUMMY1=1.5", 0, kScreenChangeChecks},
    // No window manager: no window is ever framed.
    {"no window manager", kMonitor, QSize(), false, "QT_SCALE_FACTOR", "1", 0,
     kNoWindowManagerChecks, false}};

const char kReadySign[] = "vexa-window-manager-ready";

// An X server with openbox, ended with the test.
class Display
{
public:
    ~Display() { stop(); }

    // The display is started in three steps, each taken for every display
    // before the next, so that their waits run side by side. Each gives
    // empty where all is well, else why the display does not run.

    // Its server started.
    QString launch(const Configuration &c)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            return QStringLiteral("openbox is not installed (scripts/install-deps.sh)");
        return c.second.isValid() ? launchXorg() : launchXvfb(c.pixels);
    }

    // Once its server answers: its monitors set up, its window manager started.
    QString manage(const Configuration &c)
    {
        QString reason = awaitServer();
        if (reason.isEmpty() && c.second.isValid())
            reason = setUpMonitors(c);
        if (!reason.isEmpty() || !c.windowManager)
            return reason;
        // A panel's room: openbox keeps its margins out of the work area.
        const QString config = m_dir.filePath(QStringLiteral("rc.xml"));
        const QByteArray rc = "<?xml version=\"1.0\"?>\n"
                              "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                              "  <margins><top>0</top><bottom>"
            + QByteArray::number(c.panel)
            + "</bottom><left>0</left><right>0</right></margins>\n"
              "</openbox_config>\n";
        if (!m_dir.isValid() || !writeFileBytes(config, rc))
            return QStringLiteral("openbox's configuration could not be written");
        // openbox runs its start-up command once it manages the screen: a
        // window shown before would be framed later than Qt reports.
        m_openbox.setProcessEnvironment(environment());
        m_openbox.setStandardErrorFile(QProcess::nullDevice());
        m_openbox.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), config,
                         QStringLiteral("--startup"),
                         QStringLiteral("echo %1").arg(QLatin1String(kReadySign))});
        return QString();
    }

    // Once its window manager took it (where one runs).
    QString managed()
    {
        if (m_openbox.state() == QProcess::NotRunning && m_openbox.program().isEmpty())
            return QString();
        QByteArray said;
        while (!said.contains(kReadySign) && m_openbox.state() != QProcess::NotRunning
               && m_openbox.waitForReadyRead(60000))
            said += m_openbox.readAllStandardOutput();
        said += m_openbox.readAllStandardOutput();
        if (!said.contains(kReadySign))
            return QStringLiteral("openbox did not take the display");
        return QString();
    }

    qint64 windowManagerPid() const { return m_openbox.processId(); }

    // xrandr's arguments that switch the second monitor on, where there is one.
    QStringList secondOutput() const { return m_secondOutput; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

private:
    QString launchXvfb(const QSize &pixels)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed (scripts/install-deps.sh)");
        launchServer(xvfb,
                     {QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("%1x%2x24").arg(pixels.width()).arg(pixels.height())});
        return QString();
    }

    // Xorg's dummy driver has several outputs, which Qt takes as monitors:
    // the first at the left, the second right of it.
    QString launchXorg()
    {
        const QString xorg = QStandardPaths::findExecutable(QStringLiteral("Xorg"));
        const QString xrandr = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
        if (xorg.isEmpty() || xrandr.isEmpty()
            || !QFileInfo::exists(QStringLiteral("/usr/lib/xorg/modules/drivers/dummy_drv.so")))
            return QStringLiteral("Xorg with its dummy driver and xrandr are not installed "
                                  "(scripts/install-deps.sh)");
        // Started from a desktop session, Xorg could take its console over.
        if (qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
            return QStringLiteral("two monitors run on Xorg's dummy driver only outside a "
                                  "desktop session (DISPLAY is set)");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder for Xorg's configuration");
        const QString config = m_dir.filePath(QStringLiteral("dummy.conf"));
        const QByteArray text = "Section \"ServerFlags\"\n"
                                "    Option \"AutoAddDevices\" \"false\"\n"
                                "    Option \"AutoEnableDevices\" \"false\"\n"
                                "    Option \"DontVTSwitch\" \"true\"\n"
                                "EndSection\n"
                                "Section \"Device\"\n"
                                "    Identifier \"dummy\"\n"
                                "    Driver \"dummy\"\n"
                                "    VideoRam 256000\n"
                                "EndSection\n"
                                "Section \"Monitor\"\n"
                                "    Identifier \"monitor\"\n"
                                "    HorizSync 5.0 - 1000.0\n"
                                "    VertRefresh 5.0 - 200.0\n"
                                "EndSection\n"
                                "Section \"Screen\"\n"
                                "    Identifier \"screen\"\n"
                                "    Device \"dummy\"\n"
                                "    Monitor \"monitor\"\n"
                                "    DefaultDepth 24\n"
                                "    SubSection \"Display\"\n"
                                "        Depth 24\n"
                                "        Virtual 5760 2160\n"
                                "    EndSubSection\n"
                                "EndSection\n";
        if (!writeFileBytes(config, text))
            return QStringLiteral("Xorg's configuration could not be written");
        launchServer(xorg,
                     {QStringLiteral("-config"), config, QStringLiteral("-logfile"),
                      m_dir.filePath(QStringLiteral("xorg.log")), QStringLiteral("-novtswitch"),
                      QStringLiteral("-sharevts")});
        return QString();
    }

    // The first monitor at the left, the second right of it.
    QString setUpMonitors(const Configuration &c)
    {
        const QString xrandr = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
        const QStringList first = modeOf(c.pixels), second = modeOf(c.second);
        if (first.isEmpty() || second.isEmpty())
            return QStringLiteral("no mode line for the monitors");
        const QString right = QStringLiteral("%1x0").arg(c.pixels.width());
        m_secondOutput
            = QStringList({"--output", "DUMMY1", "--mode", second.first(), "--pos", right})
            + (c.secondPrimary ? QStringList({"--primary"}) : QStringList());
        const QList<QStringList> steps
            = {QStringList({"--newmode"}) + first,
               QStringList({"--newmode"}) + second,
               {"--addmode", "DUMMY0", first.first()},
               {"--addmode", "DUMMY1", second.first()},
               QStringList({"--output", "DUMMY0", "--mode", first.first(), "--pos", "0x0"})
                   + (c.secondPrimary ? QStringList() : QStringList({"--primary"})),
               m_secondOutput,
               // Polled, the outputs count as connected for the programs that come.
               {"--query"}};
        for (const QStringList &step : steps) {
            QProcess p;
            p.setProcessEnvironment(environment());
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(xrandr, step);
            if (!p.waitForFinished(10000) || p.exitCode() != 0)
                return QStringLiteral("xrandr %1 failed: %2")
                    .arg(step.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()));
        }
        return QString();
    }

    // A mode of the dummy driver's for a monitor of that size (its name first).
    static QStringList modeOf(const QSize &pixels)
    {
        const QString line = pixels == kLaptop
            ? QStringLiteral("vexa768 85.50 1366 1436 1579 1792 768 771 774 798 +hsync +vsync")
            : pixels == kMonitor ? QStringLiteral(
                  "vexa1080 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync")
            : pixels == QSize(3840, 2160) ? QStringLiteral(
                  "vexa2160 533.25 3840 3888 3920 4000 2160 2163 2168 2222 +hsync -vsync")
                                          : QString();
        return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    // The server picks a free display and writes its number.
    void launchServer(const QString &program, QStringList arguments)
    {
        arguments << QStringLiteral("-displayfd") << QStringLiteral("1")
                  << QStringLiteral("-nolisten") << QStringLiteral("tcp")
                  << QStringLiteral("-noreset");
        m_server.start(program, arguments);
    }

    QString awaitServer()
    {
        QByteArray number;
        QElapsedTimer waited;
        waited.start();
        while (!number.contains('\n') && waited.elapsed() < 20000
               && m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(200);
            number += m_server.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            return QStringLiteral("%1 did not start: %2")
                .arg(QFileInfo(m_server.program()).fileName(),
                     QString::fromLocal8Bit(m_server.readAllStandardError().right(300)));
        }
        m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return QString();
    }

    void stop()
    {
        for (QProcess *p : {&m_openbox, &m_server}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_openbox;
    QString m_name;
    QStringList m_secondOutput;
};

// One configuration's display and the child that runs on it.
struct Run
{
    Display display;
    QProcess child;
    QString absent;
};

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placementCycles_data();
    void placementCycles();
    void cleanupTestCase();

private:
    std::map<QByteArray, std::unique_ptr<Run>> m_runs;
};

void TestWindowManager::initTestCase()
{
    // The displays start side by side, each step for all of them before the
    // next; the children then wait for their windows: run together, they
    // take little more than the longest of them.
    for (const Configuration &c : kConfigurations) {
        auto run = std::make_unique<Run>();
        run->absent = run->display.launch(c);
        m_runs[c.name] = std::move(run);
    }
    for (const Configuration &c : kConfigurations) {
        Run &run = *m_runs.at(c.name);
        if (run.absent.isEmpty())
            run.absent = run.display.manage(c);
    }
    for (const Configuration &c : kConfigurations) {
        Run &run = *m_runs.at(c.name);
        if (run.absent.isEmpty())
            run.absent = run.display.managed();
        if (!run.absent.isEmpty())
            continue;
        QProcessEnvironment env = run.display.environment();
        env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QLatin1String(c.variable), QLatin1String(c.value));
        env.insert(QLatin1String(kSecondMonitorVariable),
                   run.display.secondOutput().join(QLatin1Char(' ')));
        if (!c.windowManager)
            env.insert(QLatin1String(kNoWindowManagerVariable), QStringLiteral("1"));
        else
            env.insert(QLatin1String(kWindowManagerPidVariable),
                       QString::number(run.display.windowManagerPid()));
        run.child.setProcessEnvironment(env);
        run.child.setProcessChannelMode(QProcess::MergedChannels);
        run.child.start(QCoreApplication::applicationFilePath(),
                        QStringList({QStringLiteral("-silent")}) + c.functions);
    }
}

void TestWindowManager::placementCycles_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const Configuration &c : kConfigurations)
        QTest::newRow(c.name) << QByteArray(c.name);
}

void TestWindowManager::placementCycles()
{
    QFETCH(QByteArray, name);
    Run &run = *m_runs.at(name);
    if (!run.absent.isEmpty())
        QSKIP(qPrintable(run.absent));
    QVERIFY2(run.child.waitForStarted(), "the child run could not be started");
    const bool finished = run.child.waitForFinished(300000);
    const QString output = QString::fromLocal8Bit(run.child.readAll());
    QVERIFY2(finished && run.child.exitStatus() == QProcess::NormalExit
                 && run.child.exitCode() == 0,
             qPrintable(output));
}

void TestWindowManager::cleanupTestCase()
{
    m_runs.clear();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        PlacementCycles cycles;
        return QTest::qExec(&cycles, argc, argv);
    }
    TestWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowmanager.moc"
