/*
 * An event filter on the watched widget counts its paint events and passes them on, and paints()
 * reads that count and resets it.
 */
#include "paintcounter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

PaintCounter::PaintCounter(QWidget *widget)
    : m_widget(widget)
{
    widget->installEventFilter(this);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        qWarning("PaintCounter: the widget was not exposed");
    // Drops the paints of the first show, so that counting starts at zero.
    paints();
}

PaintCounter::~PaintCounter()
{
    m_widget->removeEventFilter(this);
}

int PaintCounter::paints()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const int count = m_count;
    m_count = 0;
    return count;
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Paint)
        ++m_count;
    return false;
}
