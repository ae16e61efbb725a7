#ifndef BLINKSDETECTPARAMS_H
#define BLINKSDETECTPARAMS_H

// The blink detection thresholds: edited, reset to the dialog's defaults, and
// kept in profile files (*.bdp). The twin of SaccDetectParams, with a spin
// box for every field.

#include "saccaderecords.h"
#include "ui_blinksdetectparamsbase.h"

#include <QDialog>

class BlinksDetectParams : public QDialog, public Ui::BlinksDetectParamsBase
{
    Q_OBJECT
public:
    explicit BlinksDetectParams(QWidget *parent = nullptr);
    ~BlinksDetectParams() override;

    // The record to edit and the one Defaults restores; the one-record form
    // takes the dialog's built-in defaults.
    void setParams(const BlinkDetectionParams &params, const BlinkDetectionParams &defaults);
    void setParams(const BlinkDetectionParams &params);
    const BlinkDetectionParams &params() const { return m_params; }

    static bool loadProfile(const QString &fileName, BlinkDetectionParams *params,
                            QString *reason = nullptr);
    static bool saveProfile(const QString &fileName, const BlinkDetectionParams &params,
                            QString *reason = nullptr);

private slots:
    void on_buttonBox_accepted();
    void on_buttonLoad_clicked();
    void on_buttonSave_clicked();
    void on_buttonDefaults_clicked();

private:
    void showParams(const BlinkDetectionParams &params);
    BlinkDetectionParams shownParams() const;
    void warn(const QString &text);

    BlinkDetectionParams m_params;
    BlinkDetectionParams m_defaults;

public:
    // Start folders of the profile open and save dialogs; set by the caller.
    QString m_sDirLoad;
    QString m_sDirSave;
};

#endif // BLINKSDETECTPARAMS_H
