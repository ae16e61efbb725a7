#ifndef BUSYSTEP_H
#define BUSYSTEP_H

// Commands given to a window at a step of one of its runs (while the run
// lets events through), and what came of them: the commands tried and those
// that ran, the window's state before and after, the dialogs they asked,
// and what Escape and the close button did.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class DialogAnswers;
class QObject;
class QProgressDialog;
class QWidget;

struct BusyStep
{
    bool reached = false;
    bool cancelShown = false; // the run's progress had a Cancel button
    bool shownAfterEscape = false;
    bool closed = false; // the window closed
    QStringList tried;
    QStringList ran;
    QString before;
    QString after;
    int asked = 0;

    // Starts the step on the window (its progress, when given, gets Escape
    // first) with what `state` shows of it.
    void begin(QProgressDialog *progress, bool escape, const DialogAnswers &dialogs,
               const QString &state);
    // Gives one command; it ran when the sender emitted the signal (as
    // SIGNAL() names it).
    void give(const QString &name, QObject *sender, const char *signal,
              const std::function<void()> &command);
    // Closes the window and ends the step.
    void end(QWidget *window, const DialogAnswers &dialogs, const QString &state);

    // Checks that nothing ran, nothing was asked or changed and the window
    // stayed open; for a run whose progress cannot stop it, that the
    // progress had no Cancel and stayed on Escape.
    void verifyRefused(bool stoppable) const;

private:
    int m_askedBefore = 0;
    bool m_escape = false;
};

// Calls `step` once, at the first event-loop pass at which `ready` holds
// for the window's progress (null while it has none), until stop().
class AtRunStep
{
public:
    AtRunStep(QWidget *window, std::function<bool(QProgressDialog *)> ready,
              std::function<void(QProgressDialog *)> step);
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
    bool m_done = false;
};

// Ready once the progress shows at least `value`.
std::function<bool(QProgressDialog *)> progressAt(int value);

// Closes a window that deletes itself on close, and lets the deletion run:
// true when its close was accepted and it is gone.
bool closesAndGoes(const QPointer<QWidget> &window);

#endif // BUSYSTEP_H
