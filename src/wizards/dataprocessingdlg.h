#ifndef DATAPROCESSINGDLG_H
#define DATAPROCESSINGDLG_H

// The processing wizard: on six pages the user chooses the signals to derive
// from a data file (eye velocity, head position, head tilt, heart rate) and
// the accelerometers' calibration in g, sees the destination file, and runs
// the processing on the report page. The File browser creates it on the
// stack, passes the stored options and the file, runs it and stores the
// options again.

#include "calibrationdefaults.h"
#include "processingoptions.h"
#include "ui_dataprocessingdlg.h"
#include "vexaheader.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class VexaReader;

class DataProcessingDlg : public QDialog
{
    Q_OBJECT
    friend class TestDataProcessingDlg;
    friend class TestProcessingWizardTranslations;
    friend class TestProcessingRun;
    friend class TestDemoWizards;
    friend class TestDataAnalysisRun;
    friend class TestVodaDiviDidazuBusy;
    friend class TestChangedSource;
    friend class TestMemoryBudget;
    friend class TestActionMemory;

public:
    enum Page { PageEye = 0, PageGyro, PageAccel, PagePulse, PageFile, PageReport };

    explicit DataProcessingDlg(QWidget *parent = nullptr);
    ~DataProcessingDlg() override;

    static QString settingsGroup() { return QStringLiteral("DATA_PROCESSING_DIALOG"); }

    void setOptions(const ProcessingOptions &options);
    ProcessingOptions options() const;
    // Loads the file's header and prepares the pages for it; false when the
    // header cannot be loaded. Called once, after setOptions.
    bool setFile(const QString &fileName);

    // Escape and the window's close button: during a run they ask it to stop
    // as Cancel does, so the dialog never closes under a running run.
    void reject() override;

private slots:
    void on_buttonCancel_clicked();
    void on_buttonBack_clicked();
    void on_buttonNext_clicked();
    void on_comboGyroSigX_activated(int index);
    void on_comboGyroSigY_activated(int index);
    void on_comboGyroSigZ_activated(int index);
    void on_comboAccXSig_activated(int index);
    void on_comboAccYSig_activated(int index);
    void on_comboAccZSig_activated(int index);
    void on_buttonOutputFile_clicked();
    void onUpdateAccGroupsState();

private:
    void verifyInput();
    // Derives the chosen signals and writes them with every source signal
    // into m_sOutputFile; true when that file has been written completely.
    // The run reads the data file through one open file from its first step
    // to the end of the write, and writes nothing where that file changed.
    bool processData();
    // One line of the run's report, shown at once.
    void reportLine(const QString &line);
    // The steps of one gyroscope or accelerometer axis, from its controls,
    // reading through the run's reader.
    bool calculateHeadPosition(VexaReader &source, QComboBox *combo, QDoubleSpinBox *factor,
                               QDoubleSpinBox *offset, QRadioButton *automatic,
                               const QVector<SignalDescriptor> &signalList,
                               QVector<double> &velocityData, QVector<double> &positionData,
                               SignalDescriptor &velocity, SignalDescriptor &position);
    bool calibrateAccelerometer(QComboBox *combo, QDoubleSpinBox *factor, QDoubleSpinBox *offset,
                                QVector<SignalDescriptor> &signalList);
    bool calculateHeadTilt(VexaReader &source, QComboBox *combo, QDoubleSpinBox *factor,
                           QDoubleSpinBox *offset, const QVector<SignalDescriptor> &signalList,
                           SignalDescriptor &tilt, QVector<double> &tiltData);
    // The buttons as a finished run leaves them.
    void finishRun(bool processed);
    void showOutputFile();
    // The calibration of signal index - 1 in the spin boxes, as it is: their
    // ranges and decimals widen for it and return to the form's for the next.
    void showCalibration(int index, bool gyroscope, QDoubleSpinBox *factor, QDoubleSpinBox *offset);

    Ui::DataProcessingDlg ui;
    QString m_sSourceFile;
    QString m_sOutputFile;
    VexaHeader m_header;
    bool m_bProcessed = false;
    bool m_bProcessing = false;
    bool m_bCancel = false;

    // The ranges the form gives the factor and offset spin boxes.
    SpinRange m_gyroFactorRange;
    SpinRange m_gyroOffsetRange;
    SpinRange m_accFactorRange;
    SpinRange m_accOffsetRange;
};

#endif // DATAPROCESSINGDLG_H
