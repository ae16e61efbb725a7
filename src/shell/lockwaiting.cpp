#include "lockwaiting.h"

#include "busyguard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <memory>

namespace {

// The progress, closed when the last copy of the wait goes. The window is
// busy while the wait lives: a close or a session's end during the wait
// would delete it under its writer.
struct Shown
{
    explicit Shown(QWidget *window)
        : busy(window)
    {
    }
    ~Shown() { delete progress.data(); }

    const BusyGuard busy;
    QElapsedTimer waited;
    QPointer<QProgressDialog> progress;
};

const int ShownAfterMs = 300;

} // namespace

RecordingLock::Waiting waitingShownIn(QWidget *window, const QString &text)
{
    auto shown = std::make_shared<Shown>(window);
    return [window, text, shown]() {
        if (!shown->waited.isValid())
            shown->waited.start();
        if (!shown->progress && shown->waited.hasExpired(ShownAfterMs)) {
            // Busy, without steps.
            shown->progress
                = new QProgressDialog(text, QProgressDialog::tr("Cancel"), 0, 0, window);
            shown->progress->setWindowModality(Qt::WindowModal);
            shown->progress->setMinimumDuration(0);
            shown->progress->setValue(0);
        }
        QCoreApplication::processEvents();
        return !(shown->progress && shown->progress->wasCanceled());
    };
}
