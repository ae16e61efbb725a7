#ifndef MAINWINDOW_H
#define MAINWINDOW_H

// The launcher: opens independent module windows, forwards files named on
// the command line to them, and carries the language choice, the update
// check and the message log in its Setup menu.

#include "ui_mainwindowbase.h"

#include <QWidget>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class ReviewFrame;
class SaccadeCenter;
class VodaDiviDidazu;

class MainWindow : public QWidget, public Ui::MainWindowBase
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    static QString settingsGroup() { return QStringLiteral("MAIN"); }
    // The update server, "host" or "host:port", from the settings.
    static QString updateHost();
    // How long an update check may take before it says it could not be made.
    void setUpdateDeadline(std::chrono::milliseconds deadline) { m_updateDeadline = deadline; }

public slots:
    VodaDiviDidazu *onDataFiles();
    ReviewFrame *onDataReview();
    SaccadeCenter *onDataSaccades();
    void onChangeLanguage();
    void onCheckForUpdates();
    void replyFinished(QNetworkReply *reply);
    void onOpenMessageLogFile();

protected:
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QNetworkAccessManager *m_pNetwork;
    std::chrono::milliseconds m_updateDeadline {30000};
};

#endif // MAINWINDOW_H
