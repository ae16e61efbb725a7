#ifndef PAINTCOUNTER_H
#define PAINTCOUNTER_H

// Counts the paint events a widget receives, to show which setters repaint.
// The constructor shows the widget and lets its first paint pass; paints()
// delivers pending updates and returns the paints since the last call.

#include <QObject>

class QWidget;

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget);
    ~PaintCounter() override;

    int paints();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    int m_count = 0;
};

#endif // PAINTCOUNTER_H
