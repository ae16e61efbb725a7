// Qt keeps the switch of its session fallback among the interfaces
// deprecated since 5.6, which the build hides.
#undef QT_DISABLE_DEPRECATED_BEFORE
#define QT_DISABLE_DEPRECATED_BEFORE 0x050500

#include "busyguard.h"
#include "desktopsession.h"
#include "dialoganswers.h"
#include "mainwindow.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "settingsfolder.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Qt's own answer to the session manager is off once the program answers:
// its fallback would close every window at a session save. The desktop
// session's requests, as Qt hands them on: a session save asks
// about unsaved work and closes nothing; a logout cancelled at a question
// leaves every window open, the launcher included; the end of the session
// closes every window, the launcher last, without asking again what the
// last request answered.
class TestDesktopSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void qtFallbackOff();
    void requestClosesNothing_data();
    void requestClosesNothing();
    void sessionEnd_data();
    void sessionEnd();
    void sessionEndDuringARun();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
};

namespace {

// The session manager's request as a test gives it.
class TestRequest : public SessionRequest
{
public:
    explicit TestRequest(bool interaction)
        : m_interaction(interaction)
    {
    }
    bool allowsInteraction() override { return m_interaction; }
    void cancel() override { ++cancelled; }

    int cancelled = 0;

private:
    bool m_interaction;
};

// Answers of the unsaved-work questions of both windows, in button order.
enum Answer { Save = 0, Discard = 1, Cancel = 2 };

// The launcher with a Signals and a Saccades browser opened from it, each
// holding unsaved work when asked to.
struct Session
{
    explicit Session(bool unsaved)
    {
        launcher.show();
        signalsBrowser = launcher.onDataReview();
        saccadesBrowser = launcher.onDataSaccades();
        // A calibration and saccades changed and not saved.
        signalsBrowser->buttonSave->setEnabled(unsaved);
        saccadesBrowser->actionFileSave->setEnabled(unsaved);
    }
    ~Session()
    {
        for (QWidget *w : {static_cast<QWidget *>(signalsBrowser.data()),
                           static_cast<QWidget *>(saccadesBrowser.data())})
            delete w;
    }

    bool allOpen() const
    {
        return launcher.isVisible() && signalsBrowser && signalsBrowser->isVisible()
            && saccadesBrowser && saccadesBrowser->isVisible();
    }
    // The questions asked about unsaved work: the Signals browser's box and
    // the Saccades browser's question dialog.
    int questions() const
    {
        int n = 0;
        for (const DialogSeam::Request &r : dialogs.requests())
            n += r.kind == DialogSeam::Request::Message || r.kind == DialogSeam::Request::Dialog;
        return n;
    }

    DialogAnswers dialogs;
    MainWindow launcher;
    QPointer<ReviewFrame> signalsBrowser;
    QPointer<SaccadeCenter> saccadesBrowser;
};

// Records the order in which windows take their close.
class CloseOrder : public QObject
{
public:
    void watch(QWidget *w, const QString &name)
    {
        w->setProperty("closeName", name);
        w->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            order << watched->property("closeName").toString();
        return false;
    }
    QStringList order;
};

} // namespace

void TestDesktopSession::init()
{
    m_settings.reset(freshSettingsFolder());
    QVERIFY(m_settings);
}

void TestDesktopSession::cleanup()
{
    m_settings.reset();
}

void TestDesktopSession::qtFallbackOff()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QGuiApplication::setFallbackSessionManagementEnabled(true);
    {
        Session s(false);
        const DesktopSession session(&s.launcher);
        QVERIFY(!QGuiApplication::isFallbackSessionManagementEnabled());
    }
    QT_WARNING_POP
}

// A session save, or a logout's questions: whatever the answers, every
// window stays open; a Cancel, or a window in a run, cancels the logout.
void TestDesktopSession::requestClosesNothing_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<bool>("busy"); // the Signals browser in the middle of a run
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("nothing unsaved") << false << true << false << QList<int>() << 0 << false;
    QTest::newRow("both not saved")
        << true << true << false << QList<int> {Discard, Discard} << 2 << false;
    QTest::newRow("Cancel at the first")
        << true << true << false << QList<int> {Cancel} << 1 << true;
    QTest::newRow("Cancel at the second")
        << true << true << false << QList<int> {Discard, Cancel} << 2 << true;
    QTest::newRow("no leave to ask") << true << false << false << QList<int>() << 0 << false;
    QTest::newRow("a window in a run") << true << true << true << QList<int>() << 0 << true;
}

void TestDesktopSession::requestClosesNothing()
{
    QFETCH(bool, unsaved);
    QFETCH(bool, interaction);
    QFETCH(bool, busy);
    QFETCH(QList<int>, answers);
    Session s(unsaved);
    DesktopSession session(&s.launcher);
    for (int a : answers)
        s.dialogs.push(a);
    TestRequest request(interaction);
    {
        std::unique_ptr<BusyGuard> run;
        if (busy)
            run = std::make_unique<BusyGuard>(s.signalsBrowser);
        session.commitData(request);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(s.allOpen());
    QTEST(s.questions(), "questions");
    QTEST(request.cancelled > 0, "cancelled");
    QCOMPARE(s.dialogs.pending(), 0);
    // Work not saved stays unsaved, to be asked about again.
    QCOMPARE(s.signalsBrowser->buttonSave->isEnabled(), unsaved);
    QCOMPARE(s.saccadesBrowser->actionFileSave->isEnabled(), unsaved);
}

// The end of the session, as Qt gives it (a Quit event): after answered
// questions every window closes without asking again, the launcher last;
// where the last request was cancelled or the user has done something since,
// the windows ask as their close does, and a Cancel there leaves the
// launcher and that window open.
void TestDesktopSession::sessionEnd_data()
{
    QTest::addColumn<bool>("cancelledRequest");
    QTest::addColumn<bool>("inputSince");
    QTest::addColumn<bool>("cancelAtClose");
    QTest::newRow("answered") << false << false << false;
    QTest::newRow("request cancelled, then closes not saving") << true << false << false;
    QTest::newRow("request cancelled, then Cancel at a close") << true << false << true;
    QTest::newRow("a key pressed after the answers, then Cancel at a close")
        << false << true << true;
}

void TestDesktopSession::sessionEnd()
{
    QFETCH(bool, cancelledRequest);
    QFETCH(bool, inputSince);
    QFETCH(bool, cancelAtClose);
    Session s(true);
    DesktopSession session(&s.launcher);
    CloseOrder closes;
    closes.watch(&s.launcher, QStringLiteral("launcher"));
    closes.watch(s.signalsBrowser, QStringLiteral("signals"));
    closes.watch(s.saccadesBrowser, QStringLiteral("saccades"));

    s.dialogs.push(Discard);
    s.dialogs.push(cancelledRequest ? Cancel : Discard);
    TestRequest request(true);
    session.commitData(request);
    QCOMPARE(request.cancelled > 0, cancelledRequest);
    if (inputSince)
        QTest::keyClick(s.signalsBrowser, Qt::Key_Right);
    const int asked = s.questions();

    const bool asks = cancelledRequest || inputSince;
    if (asks) {
        s.dialogs.push(Discard);
        s.dialogs.push(cancelAtClose ? Cancel : Discard);
    }
    bool closed = false;
    if (cancelAtClose) {
        // Eaten where a window stays open, so that Qt does not close the
        // others (nor end the test).
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    } else {
        closed = session.closeWindows();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(s.questions() - asked, asks ? 2 : 0);
    QCOMPARE(closed, !cancelAtClose);
    QCOMPARE(s.launcher.isVisible(), cancelAtClose);
    if (cancelAtClose) {
        // The window that asked last is open, and nothing closed after it.
        QVERIFY(!closes.order.contains(QStringLiteral("launcher")));
        QVERIFY(s.signalsBrowser || s.saccadesBrowser);
    } else {
        QCOMPARE(closes.order.size(), 3);
        QCOMPARE(closes.order.last(), QStringLiteral("launcher"));
        // Closed windows of the launcher are gone.
        QVERIFY(!s.signalsBrowser);
        QVERIFY(!s.saccadesBrowser);
    }
}

// The session ends while a window's run lets events through: nothing
// closes, neither the window nor its run's progress nor the launcher; once
// the run is over, the windows close.
void TestDesktopSession::sessionEndDuringARun()
{
    Session s(false);
    DesktopSession session(&s.launcher);
    {
        const BusyGuard run(s.signalsBrowser);
        QProgressDialog progress(QStringLiteral("Working..."), QString(), 0, 10, s.signalsBrowser);
        progress.setWindowModality(Qt::WindowModal);
        progress.show();
        QVERIFY(progress.isVisible());
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s.allOpen());
        QVERIFY(progress.isVisible());
        QVERIFY(!session.closeWindows());
        QVERIFY(progress.isVisible());
    }
    QVERIFY(session.closeWindows());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!s.signalsBrowser);
    QVERIFY(!s.launcher.isVisible());
}

QTEST_MAIN(TestDesktopSession)
#include "tst_desktopsession.moc"
