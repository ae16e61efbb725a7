#ifndef BUSYSTATUS_H
#define BUSYSTATUS_H

// The status text and the wait cursor of a long command, shown before it
// starts and taken away however it ends. The window is busy meanwhile: the
// text is painted through the event loop.

#include "busyguard.h"

#include <QApplication>
#include <QLabel>

class BusyStatus
{
public:
    BusyStatus(QLabel *status, const QString &text)
        : m_busy(status->window())
        , m_status(status)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_status->setText(text);
        QApplication::processEvents();
    }
    ~BusyStatus()
    {
        m_status->clear();
        QApplication::restoreOverrideCursor();
    }
    BusyStatus(const BusyStatus &) = delete;
    BusyStatus &operator=(const BusyStatus &) = delete;

private:
    const BusyGuard m_busy;
    QLabel *m_status;
};

#endif // BUSYSTATUS_H
