#ifndef VIDEOSYNCDLG_H
#define VIDEOSYNCDLG_H

// The synchronisation point of the video player: a recording time and a
// video time in milliseconds that mark the same instant, each edited as
// h:m:s.ms, whole seconds or milliseconds.

#include "ui_videosyncdlg.h"

#include <QDialog>
#include <QTime>

class VideoSyncDlg : public QDialog
{
    Q_OBJECT
    friend class TestVideoSync;

public:
    explicit VideoSyncDlg(QWidget *parent = nullptr);

    void setTimes(qint64 vexaMs, qint64 videoMs);
    // 1 h:m:s.ms, 2 seconds, 3 milliseconds; other values change nothing.
    void setFormat(int format);
    int format() const;
    qint64 vexaTime() const { return m_nVexaTime; }
    qint64 videoTime() const { return m_nVideoTime; }

private slots:
    void on_editVexaHours_timeChanged(QTime time);
    void on_editVexaSeconds_valueChanged(int val);
    void on_editVexaMilliseconds_valueChanged(int val);
    void on_editVideoHours_timeChanged(QTime time);
    void on_editVideoSeconds_valueChanged(int val);
    void on_editVideoMilliseconds_valueChanged(int val);

private:
    // The three editors of one time.
    struct Editors
    {
        QTimeEdit *hours;
        QSpinBox *seconds;
        QSpinBox *milliseconds;
    };
    Editors vexaEditors() const;
    Editors videoEditors() const;
    // Shows a time in the editors of one time, all but `changed`, without echo.
    static void showTime(const Editors &editors, qint64 ms, const QWidget *changed = nullptr);

    Ui::VideoSyncDialog ui;
    qint64 m_nVexaTime = 0;
    qint64 m_nVideoTime = 0;
};

#endif // VIDEOSYNCDLG_H
