#include "../signals/fakeaudiosink.h"
#include "appconfig.h"
#include "busystep.h"
#include "demorecording.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "mainwindow.h"
#include "mjpegavi.h"
#include "openfileevents.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "settingsfolder.h"
#include "videodlg.h"
#include "vodadivididazu.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "addresssanitizer.h"
#ifdef VEXA_ADDRESS_SANITIZER
// From the sanitizer's allocator interface, which GCC ships no header of.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// Module windows opened from the launcher keep nothing once closed: the
// window is destroyed, and the heap, the file descriptors and the top-level
// windows of the process come back to where they were before it opened.
// A close that a run refuses leaves the window as it is.
class TestClosedWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void closedWindowGivesBack_data();
    void closedWindowGivesBack();
    void closeDuringRunRefused_data();
    void closeDuringRunRefused();
    void programRunsWhileAWindowIsOpen();

private:
    // Opens a window of the kind from the launcher and loads its file;
    // what went wrong, or an empty text.
    QString openLoaded(MainWindow &launcher, int kind, QPointer<QWidget> &window);

    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<FakeAudioSinks> m_audio;
    QString m_recording;
    QString m_saccades;
    QString m_video;
};

namespace {

enum Kind { FileBrowser, SignalsBrowser, SignalsBrowserVideo, SaccadesBrowser };

// Bytes the program holds on its heap. Under AddressSanitizer freed memory
// waits in the quarantine and keeps the resident size up, so its allocator's
// count of live bytes is what shows a window's recording kept or freed.
qint64 heapInUse()
{
#ifdef VEXA_ADDRESS_SANITIZER
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

// The text in which the window names the file it shows.
QString shownFile(QWidget *window)
{
    if (auto *saccades = qobject_cast<SaccadeCenter *>(window))
        return saccades->labelSaccFile->text();
    return window->windowTitle();
}

// Lets the closed windows go: a window is deleted once its close is
// accepted. Qt's picture cache, bounded, fills with the pictures of each new
// window's icons; it is emptied so that only what the windows hold shows.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QPixmapCache::clear();
}

} // namespace

void TestClosedWindows::initTestCase()
{
    m_files.reset(new QTemporaryDir);
    QVERIFY(m_files->isValid());
    m_recording = m_files->filePath(QStringLiteral("demo.vexa"));
    QVERIFY(DemoRecording::write(m_recording, 20));
    m_audio.reset(new FakeAudioSinks);
    m_video = m_files->filePath(QStringLiteral("clip.avi"));
    QVERIFY(MjpegAvi::write(m_video, 50, 25));

    // A saccade file of the recording, as a detection saves it.
    init();
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[SACCADE_CENTER]\nask_for_signals_selection_confirmation=0\n"));
    m_saccades = m_files->filePath(QStringLiteral("demo.sacc"));
    {
        SaccadeCenter detection;
        DialogAnswers dialogs;
        dialogs.push(m_recording);
        detection.actionFileDetect->trigger();
        dialogs.push(m_saccades);
        detection.actionFileSaveAs->trigger();
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(QFileInfo::exists(m_saccades));
    }
    cleanup();
}

void TestClosedWindows::cleanupTestCase()
{
    m_audio.reset();
}

void TestClosedWindows::init()
{
    m_settings.reset(freshSettingsFolder());
    QVERIFY(m_settings);
    QVERIFY(appConfig.setSignalsFile(m_settings->filePath(QStringLiteral("vexamanager3.sig"))));
}

void TestClosedWindows::cleanup()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ReviewFrame *>(w) || qobject_cast<SaccadeCenter *>(w)
            || qobject_cast<VodaDiviDidazu *>(w))
            windows << w;
    }
    for (const QPointer<QWidget> &w : qAsConst(windows))
        delete w.data();
    m_settings.reset();
}

QString TestClosedWindows::openLoaded(MainWindow &launcher, int kind, QPointer<QWidget> &window)
{
    DialogAnswers dialogs;
    QString shown;
    switch (kind) {
    case FileBrowser: {
        VodaDiviDidazu *files = launcher.onDataFiles();
        window = files;
        shown = m_recording;
        dialogs.push(shown);
        files->buttonOpen->click();
        break;
    }
    case SignalsBrowser:
    case SignalsBrowserVideo:
        window = launcher.onDataReview();
        shown = m_recording;
        break;
    default:
        window = launcher.onDataSaccades();
        shown = m_saccades;
        break;
    }
    if (kind != FileBrowser) {
        QCoreApplication::postEvent(window, new OpenFileEvent(shown));
        QCoreApplication::sendPostedEvents(window, OpenFileEvent::EventType);
    }
    if (kind == SignalsBrowserVideo) {
        // The video player's window with a video playing.
        auto *review = static_cast<ReviewFrame *>(window.data());
        review->buttonModeVideoPlayer->click();
        dialogs.push(m_video);
        review->buttonVideoFile->click();
        auto *video = review->findChild<VideoDlg *>();
        if (!video)
            return QStringLiteral("no video player");
        QSignalSpy ticks(video, &VideoDlg::tick);
        review->buttonVideoPlay->click();
        if (!QTest::qWaitFor([&ticks] { return !ticks.isEmpty(); }, 10000))
            return QStringLiteral("the video does not play");
    }
    if (!window || !window->isVisible())
        return QStringLiteral("no window shown");
    if (!dialogs.messages().isEmpty())
        return dialogs.messages().join(QLatin1Char('\n'));
    if (!shownFile(window).endsWith(shown))
        return shownFile(window) + QStringLiteral(" does not show ") + shown;
    return QString();
}

void TestClosedWindows::closedWindowGivesBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("file browser") << int(FileBrowser);
    QTest::newRow("signals browser") << int(SignalsBrowser);
    QTest::newRow("signals browser playing a video") << int(SignalsBrowserVideo);
    QTest::newRow("saccades browser") << int(SaccadesBrowser);
}

void TestClosedWindows::closedWindowGivesBack()
{
    QFETCH(int, kind);
    if (kind == SignalsBrowserVideo && !VideoDlg().isAvailable())
        QSKIP("No media back end (Qt Multimedia's GStreamer plugin) on this machine: "
              "no video to play");
    MainWindow launcher;
    launcher.show();
    // The first window fills the caches that every later one uses.
    QPointer<QWidget> first;
    QCOMPARE(openLoaded(launcher, kind, first), QString());
    QVERIFY(first->close());
    settle();

    const int windowsBefore = QApplication::topLevelWidgets().size();
    const int descriptorsBefore = openDescriptors();
    const qint64 heapBefore = heapInUse();
    QList<QPointer<QWidget>> closed;
    const int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        QPointer<QWidget> window;
        QCOMPARE(openLoaded(launcher, kind, window), QString());
        QVERIFY(window->close());
        closed << window;
        settle();
    }
    const qint64 heapGrowth = heapInUse() - heapBefore;
    const int descriptorGrowth = openDescriptors() - descriptorsBefore;
    const int windowGrowth = QApplication::topLevelWidgets().size() - windowsBefore;
    const QByteArray growth = QStringLiteral("after %1 windows: heap %2 bytes, %3 descriptors, "
                                             "%4 top-level windows more")
                                  .arg(rounds)
                                  .arg(heapGrowth)
                                  .arg(descriptorGrowth)
                                  .arg(windowGrowth)
                                  .toUtf8();
    // The smallest window, the File browser, holds some 300 KB. What stays
    // behind is Qt's and the media back end's: a key of each icon picture
    // drawn (some 9 KB a window) and the back end's allocator caches.
    QVERIFY2(heapGrowth < rounds * 64 * 1024, growth.constData());
    QVERIFY2(descriptorGrowth == 0, growth.constData());
    QVERIFY2(windowGrowth == 0, growth.constData());
    for (const QPointer<QWidget> &window : qAsConst(closed))
        QVERIFY(!window);
    QVERIFY(!first);
}

void TestClosedWindows::closeDuringRunRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("signals browser loading") << int(SignalsBrowser);
    QTest::newRow("saccades browser opening") << int(SaccadesBrowser);
}

// A close in the middle of a load is refused: the run goes on in a window
// that still exists, which a later close destroys.
void TestClosedWindows::closeDuringRunRefused()
{
    QFETCH(int, kind);
    MainWindow launcher;
    bool reached = false;
    bool closedDuring = false;
    QPointer<QWidget> window;
    if (kind == SignalsBrowser)
        window = launcher.onDataReview();
    else
        window = launcher.onDataSaccades();
    AtRunStep step(window, progressAt(1), [&](QProgressDialog *) {
        reached = true;
        closedDuring = window->close();
        settle();
    });
    QCoreApplication::postEvent(
        window, new OpenFileEvent(kind == SignalsBrowser ? m_recording : m_saccades));
    QCoreApplication::sendPostedEvents(window, OpenFileEvent::EventType);
    step.stop();
    QVERIFY(reached);
    QVERIFY(!closedDuring);
    settle();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(shownFile(window).endsWith(kind == SignalsBrowser ? m_recording : m_saccades));
    QVERIFY(window->close());
    settle();
    QVERIFY(!window);
}

// Destroying closed windows changes nothing of when the program ends: it
// runs while any window is open and quits when the last one closes.
void TestClosedWindows::programRunsWhileAWindowIsOpen()
{
    MainWindow launcher;
    launcher.show();
    QPointer<QWidget> review = launcher.onDataReview();
    QPointer<QWidget> saccades = launcher.onDataSaccades();
    bool lastClosed = false;
    QTimer::singleShot(0, &launcher, [&] {
        QVERIFY(launcher.close());
        QVERIFY(review->close());
        // A later pass of the running program.
        QTimer::singleShot(10, &launcher, [&] {
            QVERIFY(saccades->close());
            lastClosed = true;
        });
    });
    QTimer giveUp;
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(60000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(lastClosed);
    settle();
    QVERIFY(!review);
    QVERIFY(!saccades);
}

QTEST_MAIN(TestClosedWindows)
#include "tst_closedwindows.moc"
