#ifndef DATAANALYSISDLG_H
#define DATAANALYSISDLG_H

// The analysis wizard: on five pages the user chooses what to analyse in a
// data file (eye movements with their saccade file, head tilt, head
// rotations), how to cut the recording into periods (whole, automatic or
// from a labels file) and the results file, and runs the analysis on the
// report page. The File browser creates it on the stack, passes the stored
// options and the file, runs it and stores the options again.

#include "analysisoptions.h"
#include "analysisperiods.h"
#include "headrotations.h"
#include "ui_dataanalysisdlg.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vexasaccheader.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class DataAnalysisDlg : public QDialog
{
    Q_OBJECT
    friend class TestDataAnalysisDlg;
    friend class TestAnalysisWizardTranslations;
    friend class TestDataAnalysisRun;
    friend class TestDemoWizards;
    friend class TestFullDisk;
    friend class TestChangedSource;
    friend class TestMemoryBudget;
    friend class TestActionMemory;

public:
    enum Page { PageEyeMovements = 0, PageHeadMovements, PagePeriods, PageFile, PageReport };

    explicit DataAnalysisDlg(QWidget *parent = nullptr);
    ~DataAnalysisDlg() override;

    static QString settingsGroup() { return QStringLiteral("DATA_ANALYSIS_DIALOG"); }

    void setOptions(const AnalysisOptions &options);
    // The file names and signal choices only with withInputs; the File
    // browser keeps the rest.
    AnalysisOptions options(bool withInputs) const;
    // Loads the file's header and presets the inputs for it; false when the
    // header cannot be loaded. Called once, after setOptions.
    bool setFile(const QString &path);

    // The head position and rotations of one gyroscope axis; no dialog state.
    static QVector<double> integrateVelocity(const QVector<double> &velocity, double dt);
    static QList<HeadRotation> detectHeadRotations(const QVector<double> &velocity,
                                                   double velocityMSecs,
                                                   const QVector<double> &position,
                                                   double positionMSecs,
                                                   const AnalysisOptions &options);

    // While a run executes, closing asks it to stop as Cancel does, so the
    // dialog never closes under a running run.
    void reject() override;

    // What the run holds for each chosen signal until its end, in doubles per
    // sample: an eye signal's position and speed (loadEyeSignal), a tilt signal
    // (loadTiltSignal), a rotation axis's velocity and position
    // (loadRotationAxis; its search's working copies on top:
    // rotationSearchDoubles). A new array of the run raises its figure.
    static constexpr quint64 eyeSignalDoubles = 2;
    static constexpr quint64 tiltSignalDoubles = 1;
    static constexpr quint64 rotationAxisDoubles = 2;

private slots:
    void on_buttonCancel_clicked();
    void on_buttonBack_clicked();
    void on_buttonNext_clicked();
    void on_buttonFileSaccades_clicked();
    void on_buttonPeriodsLabelsFile_clicked();
    void on_buttonOutputFile_clicked();

private:
    bool verifyInput();
    // The run; a refused allocation ends it with the memory refusal and
    // gives back what it loaded.
    bool analyse();
    bool analyseLoaded();
    void reportLine(const QString &line);
    // Reports and gives true when the user asked the run to stop.
    bool cancelled();
    void clearWorkingData();
    // Reads a chosen signal through the run's reader; false, with the vector
    // empty, when it cannot.
    bool loadSignal(int index, QVector<double> &out);
    void loadEyeSignal(int comboIndex, bool horizontal, QVector<double> &position,
                       QVector<double> &speed, double &msecs);
    // axis: 0 roll, 1 pitch, 2 gravity vector (as loadRotationAxis counts them).
    void loadTiltSignal(int comboIndex, int axis, QVector<double> &out, double &msecs);
    void loadRotationAxis(int comboIndex, int axis, const AnalysisOptions &options);
    void analysePeriod(AnalysisPeriod &period, const AnalysisOptions &options);
    static void rotationStatistics(int first, int last, const QList<HeadRotation> &rotations,
                                   double msecs, RotationStatistics &statistics);
    bool writeResults(const QString &path, const QList<AnalysisPeriod> &periods,
                      const AnalysisOptions &options);
    void loadLabelPeriods(const QString &path);
    void showSaccadesFile(const QString &path, bool similarName);
    void showOutputFile();
    // False, after telling the user, when the file is one the analysis
    // reads or writes in another role.
    bool acceptInputFile(const QString &path);
    // Tells the user and gives true when path is one of the others.
    bool refuseClash(const QString &path, const QStringList &others, const QString &text);

    Ui::DataAnalysisDlg ui;
    QString m_sSourceFile;
    QString m_sOutputFile;
    VexaHeader m_header;
    // The data file during a run, held from its first signal to the results'
    // write, which it refuses where the file changed meanwhile.
    VexaReader m_source;
    VexaSaccHeader m_saccHeader;
    bool m_bAnalysed = false;
    bool m_bAnalysing = false;
    bool m_bCancel = false;

    // The run's working data.
    double m_fEyeMSecs = 0.0;
    QVector<double> m_eyeHorz;
    QVector<double> m_eyeVert;
    QVector<double> m_eyeHorzVel;
    QVector<double> m_eyeVertVel;
    double m_fTiltMSecs = 0.0;
    QVector<double> m_tiltRoll;
    QVector<double> m_tiltPitch;
    QVector<double> m_tiltGravity;
    double m_fRotationMSecs = 0.0;
    QVector<double> m_rotVelRoll;
    QVector<double> m_rotVelPitch;
    QVector<double> m_rotVelYaw;
    QVector<double> m_rotPosRoll;
    QVector<double> m_rotPosPitch;
    QVector<double> m_rotPosYaw;
    QList<HeadRotation> m_rotationsRoll;
    QList<HeadRotation> m_rotationsPitch;
    QList<HeadRotation> m_rotationsYaw;
    SaccadeTable m_saccades;
    // Each loaded signal's own ms per sample (0: not loaded), so signals of
    // one group at different rates are each cut at their own samples.
    double m_fEyeHorzMSecs = 0.0;
    double m_fEyeVertMSecs = 0.0;
    double m_fTiltRollMSecs = 0.0;
    double m_fTiltPitchMSecs = 0.0;
    double m_fRotationRollMSecs = 0.0;
    double m_fRotationPitchMSecs = 0.0;
    double m_fRotationYawMSecs = 0.0;
};

#endif // DATAANALYSISDLG_H
