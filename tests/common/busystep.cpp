/*
 * Records how a window responds to commands, Escape and closing in the middle of a run, and checks
 * that it refused them. A step goes through begin, any number of give calls and end, and
 * verifyRefused then reads the collected results. AtRunStep finds the moment for such a step by
 * polling the window's progress from a timer.
 */
#include "busystep.h"

#include "dialoganswers.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

void BusyStep::begin(QProgressDialog *progress, bool escape, const DialogAnswers &dialogs,
                     const QString &state)
{
    reached = true;
    m_escape = escape;
    before = state;
    m_askedBefore = dialogs.requests().size();
    if (!progress)
        return;
    cancelShown = progress->findChild<QPushButton *>() != nullptr;
    if (escape) {
        QTest::keyClick(progress, Qt::Key_Escape);
        shownAfterEscape = progress->isVisible();
    }
}

void BusyStep::give(const QString &name, QObject *sender, const char *signal,
                    const std::function<void()> &command)
{
    tried << name;
    // The spy lives only for this call, so a signal emitted after the command returns does not
    // count.
    QSignalSpy fired(sender, signal);
    command();
    if (!fired.isEmpty())
        ran << name;
}

void BusyStep::end(QWidget *window, const DialogAnswers &dialogs, const QString &state)
{
    closed = window->close();
    // Counted after the close, so a dialog asked by closing is included.
    asked = dialogs.requests().size() - m_askedBefore;
    after = state;
}

void BusyStep::verifyRefused(bool stoppable) const
{
    QVERIFY(reached);
    QCOMPARE(ran.join(QLatin1Char(',')), QString());
    QCOMPARE(asked, 0);
    QVERIFY(!closed);
    QCOMPARE(after, before);
    if (!stoppable) {
        QVERIFY(!cancelShown);
        if (m_escape)
            QVERIFY(shownAfterEscape);
    }
}

AtRunStep::AtRunStep(QWidget *window, std::function<bool(QProgressDialog *)> ready,
                     std::function<void(QProgressDialog *)> step)
{
    // A zero interval fires on each pass of the event loop, including passes the run itself
    // allows.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this, window, ready, step] {
        auto *progress = window->findChild<QProgressDialog *>();
        if (m_done || !ready(progress))
            return;
        // Set before the step, because a step that processes events would otherwise be entered
        // again by the timer.
        m_done = true;
        step(progress);
    });
    m_timer.start();
}

std::function<bool(QProgressDialog *)> progressAt(int value)
{
    return [value](QProgressDialog *progress) { return progress && progress->value() >= value; };
}

bool closesAndGoes(const QPointer<QWidget> &window)
{
    if (!window || !window->close())
        return false;
    // Deferred deletions need this explicit request to run here; the QPointer then turns null if
    // the window was deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !window;
}
