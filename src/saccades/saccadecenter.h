#ifndef SACCADECENTER_H
#define SACCADECENTER_H

// The Saccades browser window. Closing it hides it; it stays until the
// program ends.

#include "ui_saccadecenterbase.h"

#include <QMainWindow>

class SaccadeCenter : public QMainWindow, public Ui::SaccadeCenterBase
{
    Q_OBJECT
public:
    explicit SaccadeCenter(QWidget *parent = nullptr);
    ~SaccadeCenter() override;

    static QString settingsGroup() { return QStringLiteral("SACCADE_CENTER"); }

    void openSaccadeFile(const QString &path);

protected:
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void readSettings();
    void writeSettings();
};

#endif // SACCADECENTER_H
