/*
 * Registers a reporter with RecordingLock that turns each report into a warning box on the
 * application's event loop.
 */
#include "recordinglocknotice.h"

#include "dialogseam.h"
#include "recordinglock.h"

#include <QApplication>

void installRecordingLockNotice()
{
    // The box is queued on qApp, so the reporting code goes on without waiting for an answer. Both
    // texts are captured by value because the references may be gone when it runs.
    RecordingLock::setNoLockReporter([](const QString &recording, const QString &reason) {
        QMetaObject::invokeMethod(
            qApp,
            [recording, reason] {
                DialogSeam::warningWithDetail(
                    QApplication::activeWindow(), QStringLiteral("VexaManager"),
                    QCoreApplication::translate(
                        "RecordingLockNotice",
                        "No lock can be made beside the file \"%1\", so it is written without "
                        "one: another run of the program writing the same file at the same time "
                        "may undo this change.")
                        .arg(recording),
                    reason, Qt::PlainText);
            },
            Qt::QueuedConnection);
    });
}
