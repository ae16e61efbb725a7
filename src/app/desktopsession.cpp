#include "desktopsession.h"

#include "busyguard.h"
#include "sessionfallback.h"
#include "unsavedwork.h"

#include <QApplication>
#include <QSessionManager>
#include <QWidget>
#include <optional>

namespace {

class ManagerRequest : public SessionRequest
{
public:
    explicit ManagerRequest(QSessionManager &manager)
        : m_manager(manager)
    {
    }
    bool allowsInteraction() override { return m_manager.allowsInteraction(); }
    void cancel() override { m_manager.cancel(); }

private:
    QSessionManager &m_manager;
};

// The windows a session's end closes, as Qt's own close of all windows takes them.
bool isOpenWindow(const QWidget *w)
{
    return w->isVisible() && w->windowType() != Qt::Desktop
        && !w->testAttribute(Qt::WA_DontShowOnScreen);
}

// The open windows but the launcher.
QList<QPointer<QWidget>> openWindows(const QWidget *launcher)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != launcher && isOpenWindow(w))
            windows << w;
    }
    return windows;
}

// A window in a run refuses its close: asking about the others, or closing
// them or the run's own dialogs, would be in vain.
bool anyInRun(const QList<QPointer<QWidget>> &windows)
{
    for (const QPointer<QWidget> &w : windows) {
        if (BusyGuard::isBusy(w))
            return true;
    }
    return false;
}

} // namespace

DesktopSession::DesktopSession(QWidget *launcher, QObject *parent)
    : QObject(parent)
    , m_launcher(launcher)
{
    disableSessionFallback();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &DesktopSession::onCommitDataRequest,
            Qt::DirectConnection);
    qApp->installEventFilter(this);
}

DesktopSession::~DesktopSession() = default;

void DesktopSession::onCommitDataRequest(QSessionManager &manager)
{
    ManagerRequest request(manager);
    commitData(request);
}

void DesktopSession::commitData(SessionRequest &request)
{
    m_answered = false;
    // Without leave to ask, nothing is asked, saved or closed.
    if (!request.allowsInteraction())
        return;
    const QList<QPointer<QWidget>> windows = openWindows(m_launcher);
    if (anyInRun(windows)) {
        request.cancel();
        return;
    }
    for (const QPointer<QWidget> &w : windows) {
        // A question lets events run: a window may be gone by its turn.
        auto *work = dynamic_cast<UnsavedWork *>(w.data());
        if (work && !work->settleUnsavedWork()) {
            request.cancel();
            return;
        }
    }
    m_answered = true;
}

bool DesktopSession::closeWindows()
{
    if (anyInRun(openWindows(m_launcher)))
        return false;
    std::optional<UnsavedWork::SessionEnding> ending;
    if (m_answered)
        ending.emplace();
    // A modal dialog first, as Qt closes them.
    for (QPointer<QWidget> modal = QApplication::activeModalWidget(); modal;
         modal = QApplication::activeModalWidget()) {
        if (!modal->close() || (modal && modal->isVisible()))
            return false;
    }
    // One at a time: a close may close other windows or open one.
    for (QList<QPointer<QWidget>> windows = openWindows(m_launcher); !windows.isEmpty();
         windows = openWindows(m_launcher)) {
        const QPointer<QWidget> w = windows.first();
        if (!w->close() || (w && w->isVisible()))
            return false;
    }
    return !m_launcher || !m_launcher->isVisible() || m_launcher->close();
}

bool DesktopSession::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        // What the user does after the answers may need its own.
        m_answered = false;
        break;
    case QEvent::Quit:
        // The session manager's end of the session. Eaten where a window
        // stayed open, so Qt does not close the others then.
        if (watched == qApp && !closeWindows())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
