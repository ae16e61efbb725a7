#ifndef VIDEODLG_H
#define VIDEODLG_H

#include <QDialog>

// The video player window of the Signals browser; it lives as long as the
// browser window and is only hidden in between.
class VideoDlg : public QDialog
{
    Q_OBJECT
public:
    explicit VideoDlg(QWidget *parent = nullptr);
    ~VideoDlg() override;

public slots:
    void pause();
    void seek(qint64 position);

signals:
    void tick(qlonglong time);
};

#endif // VIDEODLG_H
