#ifndef DESKTOPSESSION_H
#define DESKTOPSESSION_H

// The program's answers to the desktop's session manager, in place of Qt's
// fallback, which closes every window at a session save (the program ends
// while the session goes on) and at a logout closes windows one by one, so
// that a Cancel at a later one leaves the program without the earlier ones
// (the launcher among them).
// - A session save or a logout asks each window about its unsaved work, as
//   its close does, and saves what the user chose; no window closes. Cancel
//   at any question, a save that failed, or a window in the middle of a run
//   (whose close would be refused) cancels the logout, every window open.
// - When the session ends, the windows close, the launcher last; those whose
//   questions the last request answered ask nothing again. A window in the
//   middle of a run keeps every window open, its run's dialogs among them.

#include <QObject>
#include <QPointer>

class QSessionManager;
class QWidget;

// What the program asks of the session manager's request; QSessionManager
// cannot be made outside Qt, so tests give one of their own.
class SessionRequest
{
public:
    virtual ~SessionRequest() = default;
    // Whether the user may be asked; false when the session manager said so.
    virtual bool allowsInteraction() = 0;
    // Asks the session manager to cancel a logout.
    virtual void cancel() = 0;
};

class DesktopSession : public QObject
{
    Q_OBJECT
public:
    // Answers the application's requests from now on; launcher: the window
    // that closes last.
    explicit DesktopSession(QWidget *launcher, QObject *parent = nullptr);
    ~DesktopSession() override;

    // A session save or the first step of a logout.
    void commitData(SessionRequest &request);
    // The session ends: every window closes, the launcher last. False when
    // one stayed open (its run, or a Cancel where no request answered).
    bool closeWindows();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCommitDataRequest(QSessionManager &manager);

    QPointer<QWidget> m_launcher;
    // The last request's questions were answered, and the user gave no
    // input since.
    bool m_answered = false;
};

#endif // DESKTOPSESSION_H
