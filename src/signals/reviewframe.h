#ifndef REVIEWFRAME_H
#define REVIEWFRAME_H

// The Signals browser window. Closing it hides it; it stays until the
// program ends.

#include "ui_reviewframebase.h"

#include <QWidget>

class ReviewFrame : public QWidget, public Ui::ReviewFrameBase
{
    Q_OBJECT
public:
    explicit ReviewFrame(QWidget *parent = nullptr);
    ~ReviewFrame() override;

    static QString settingsGroup() { return QStringLiteral("SIGNALS_REVIEW"); }

    void loadFile(const QString &path);

protected:
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void readSettings();
    void writeSettings();
};

#endif // REVIEWFRAME_H
