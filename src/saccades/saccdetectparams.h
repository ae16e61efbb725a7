#ifndef SACCDETECTPARAMS_H
#define SACCDETECTPARAMS_H

// The saccade detection thresholds: edited, reset to the dialog's defaults,
// and kept in profile files (*.sdp). The caller hands in its record with
// setParams and reads params() back after an accepted exec.

#include "saccaderecords.h"
#include "ui_saccdetectparamsbase.h"

#include <QDialog>

class SaccDetectParams : public QDialog, public Ui::SaccDetectParamsBase
{
    Q_OBJECT
public:
    explicit SaccDetectParams(QWidget *parent = nullptr);
    ~SaccDetectParams() override;

    // The record to edit and the one Defaults restores; the one-record form
    // takes the dialog's built-in defaults.
    void setParams(const SaccadeDetectionParams &params, const SaccadeDetectionParams &defaults);
    void setParams(const SaccadeDetectionParams &params);
    const SaccadeDetectionParams &params() const { return m_params; }

    static bool loadProfile(const QString &fileName, SaccadeDetectionParams *params,
                            QString *reason = nullptr);
    static bool saveProfile(const QString &fileName, const SaccadeDetectionParams &params,
                            QString *reason = nullptr);

private slots:
    void on_buttonBox_accepted();
    void on_buttonLoad_clicked();
    void on_buttonSave_clicked();
    void on_buttonDefaults_clicked();

private:
    void showParams(const SaccadeDetectionParams &params);
    // Converts the text fields into *params in field order, each stored as it
    // converts; false with a warning (okMessage or save message) at the first
    // field that does not convert.
    bool readTextFields(SaccadeDetectionParams *params, bool forSave);
    void warn(const QString &text);

    SaccadeDetectionParams m_params;
    SaccadeDetectionParams m_defaults;

public:
    // Start folders of the profile open and save dialogs; set by the caller.
    QString m_sDirLoad;
    QString m_sDirSave;
};

#endif // SACCDETECTPARAMS_H
