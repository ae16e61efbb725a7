#ifndef SACCADECENTER_H
#define SACCADECENTER_H

// The Saccades browser: saccades and blinks of the eye-movement signals of
// one data file, detected or read from a saccade file, shown on eight plots
// and described one at a time. Closing the window hides it; the launcher
// has its windows deleted then. The enabled state of actionFileSave is the
// window's unsaved-changes state.

#include "eyesignaltrack.h"
#include "filestamp.h"
#include "saccadecentersettings.h"
#include "saccaderecords.h"
#include "saccadeview.h"
#include "tableformat.h"
#include "ui_saccadecenterbase.h"
#include "unsavedwork.h"
#include "vexasaccheader.h"
#include "windowsettings.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

class SaccStatDlg;
class VexaHeader;
namespace SaccadeExport {
struct TableContext;
}

class QProgressDialog;

class SaccadeCenter : public QMainWindow, public Ui::SaccadeCenterBase, public UnsavedWork
{
    Q_OBJECT
    friend class TestSaccadeCenter;
    friend class TestSaccadesTranslations;
    friend class TestSaccadeDetection;
    friend class TestSaccadeCenterView;
    friend class TestSaccadeFiles;
    friend class TestSaccadeEditing;
    friend class BenchSaccadeCenter;
    friend class TestSaccadeCompanions;
    friend class TestSaccadeCenterExports;
    friend class TestHolderPairs;
    friend class TestSaccadeCenterBusy;
    friend class TestMemoryBudget;
    friend class TestActionMemory;
    friend class TestRunMemory;
    friend class TestDamagedOpen;

public:
    explicit SaccadeCenter(QWidget *parent = nullptr);
    ~SaccadeCenter() override;

    static QString settingsGroup() { return QStringLiteral("SACCADE_CENTER"); }
    static QString timeUnitSuffix(int timeUnits);
    static QString timeString(int sample, double samplingRate, int timeUnits,
                              bool wholeMilliseconds);

    // Opens a saccade file with its data file; the window changes only when
    // both were read and fit each other.
    void openSaccadeFile(const QString &fileName);
    // Enables the actions and panels that need saccades or a data file.
    void updateActions();
    // The settings group: read once by the constructor, rewritten whole by
    // every accepted close.
    void loadSettings();
    void saveSettings();
    bool settleUnsavedWork() override;

protected:
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    // Detection and its parameters.
    void on_actionFileDetect_triggered();
    void on_actionFileDetectBlinksHorz_triggered();
    void on_actionFileRedetect_triggered();
    void on_actionEditDetectParams_triggered();
    void on_actionEditBlinksDetectParams_triggered();

    // Saccade files.
    void on_actionFileOpen_triggered();
    void on_actionFileSave_triggered();
    void on_actionFileSaveAs_triggered();

    // Exports.
    void on_actionFileExportText_triggered();
    void on_actionFileExportBlinksText_triggered();
    void on_actionFileExportLabels_triggered();
    void on_actionFileExportVexa_triggered();
    void on_actionFileExportSamples_triggered();
    void on_actionFileExportSPIC_triggered();

    void on_actionFileClose_triggered();

    // Options.
    void on_actionEditOptions_triggered();

    // Navigation and removal.
    void on_actionSaccFirst_triggered();
    void on_actionSaccPrev_triggered();
    void on_actionSaccCurrent_triggered();
    void on_actionSaccNext_triggered();
    void on_actionSaccLast_triggered();
    void on_actionSaccRemoveCurrent_triggered();
    void on_actionSaccRemoveSelected_triggered();

    // Companion windows.
    void on_actionSaccPlotCurrent_triggered();
    void on_actionSaccPlotAll_triggered();
    void on_actionSaccMainSeq_triggered();
    void on_actionSaccStatistic_triggered();
    void on_actionSaccPlotSelected_triggered();
    void on_actionSaccMainSeqSelected_triggered();
    void on_actionSaccStatisticSelected_triggered();

    // Plot view: scales, time window and the mouse on the plots.
    void on_buttonPosScaleZoomIn_clicked();
    void on_buttonPosScaleZoomOut_clicked();
    void on_buttonPosScaleReset_clicked();
    void on_buttonVelScaleZoomIn_clicked();
    void on_buttonVelScaleZoomOut_clicked();
    void on_buttonVelScaleReset_clicked();
    void on_buttonTimeZoomIn_clicked();
    void on_buttonTimeZoomOut_clicked();
    void on_scrollTime_valueChanged(int value);
    void onPlotMousePress(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onPlotMouseRelease(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onPlotMouseDoubleClick(int x, int y, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers);
    void onPlotMouseMove(int x, int y);
    void onPlotMouseWheel(int x, int y, int delta);

private:
    // Answers of the unsaved-changes question, in button order.
    enum UnsavedAnswer { AnswerSave = 0, AnswerDiscard = 1, AnswerCancel = 2 };

    // Asks what to do with unsaved changes (button 0 saves, 1 discards, 2
    // cancels); true when the caller may go on: the changes were saved or
    // may be discarded.
    bool resolveUnsavedChanges(const QString &saveText, const QString &discardText,
                               const QString &discardIcon, const QString &cancelText);

    // Detection: a data file chosen, its eye signals assigned, loaded and
    // searched for saccades and blinks.
    void detect(bool blinksFromHorizontal);
    // Loads the position signals of slots 0, 2, 4 and 6 (their sourceIndex;
    // with useStoredCalibration also their calibFactor and calibOffset) and
    // the velocities, in one pass over the file that steps the progress, when
    // given, from 1 to 999. Returns the message to show, empty on success, and
    // in reason what the data core or the system found; after a failure the
    // tracks may be partly loaded, and the caller puts back the tracks it had
    // before it assigned the channels.
    QString loadEyeSignals(const QString &dataFile, const VexaHeader &header, double samplingRate,
                           bool useStoredCalibration, QProgressDialog *progress = nullptr,
                           QString *reason = nullptr);
    // Saccades and blinks of the loaded tracks with the user's parameters:
    // the window's lists, and its saccade file's (the lists the detection
    // made, kept rather than copied).
    struct Detected
    {
        QList<VexaSaccade> saccades;
        QList<BlinkRecord> blinks;
        std::vector<VexaSaccade> fileSaccades;
        std::vector<BlinkRecord> fileBlinks;
    };
    Detected runDetection(int mode, double samplingRate, bool blinksFromHorizontal);
    // What the window shows of a detection or a saccade file, besides its
    // tracks.
    struct Shown
    {
        VexaSaccHeader header;
        QList<VexaSaccade> saccades;
        QList<BlinkRecord> blinks;
        QString saccFileName;
        FileStamp saccFileStamp;
        QString dataFileName;
        int sampleCount = 0;
    };
    // Swaps what the window shows with `other`; allocates nothing.
    void swapShown(Shown &other) noexcept;
    // A run that replaces the window's tracks and lists: unless it shows what
    // it made (show()), the window gets back the tracks it had, at a refusal
    // (putBackTracks()) or at a failure on the way, one inside the showing
    // included, which shows the window's earlier lists again.
    class RunRollback
    {
    public:
        explicit RunRollback(SaccadeCenter &window);
        ~RunRollback();
        RunRollback(const RunRollback &) = delete;
        RunRollback &operator=(const RunRollback &) = delete;
        void putBackTracks();
        // Moves `made` into the window and shows it, with Save enabled as
        // asked; `made` is left empty.
        void show(Shown &made, bool saveEnabled);

    private:
        SaccadeCenter &m_window;
        const QList<EyeSignalTrack> m_tracks;
        const int m_tracksInUse;
        const bool m_saveEnabled;
        Shown m_previous; // what the window showed, once show() moved `made` in
        bool m_swapped = false;
        bool m_done = false;
    };
    // Shows the loaded tracks and the saccade list: plots, scale maxima,
    // scroll bar, titles, then the first saccade.
    void prepareView();

    // The plots of the time window with the saccades and blinks; the scale
    // modes applied after drawing when resetScales is set.
    void drawSaccades(bool resetScales);
    // The description panel of the current saccade.
    void updateSaccadeInfo();

    // Navigation and removal: a step of SaccadeEdit::Step, and the view
    // after the list changed.
    void stepSaccade(int step);
    void showEditedSaccades();
    // The saccades the user picks in the Select saccades dialog, ascending;
    // empty when cancelled.
    QList<int> selectSaccades(const QList<VexaSaccade> &list);
    static QString selectSaccadesGroup() { return QStringLiteral("SELECT_SACCADES_DIALOG"); }

    // Companion windows of a subset of saccade indices, and the saccade one
    // of them made current (-1: none).
    void showProfiles(const QList<int> &subsetIndices);
    void showMainSequence(const QList<int> &subsetIndices);
    void takeBackCurrent(int index);
    // The statistics sheet of these saccades, with the file names and the
    // export separator.
    void fillStatistics(SaccStatDlg &dialog, const QList<VexaSaccade> &records) const;

    // Adding a saccade: the Shift selection on the plot of slot d, and the
    // saccade of beginTime to endTime (seconds) checked and inserted.
    void beginSelection(int d, int x, int y);
    void moveSelection(int d, int x);
    void endSelection(int d, int x);
    void addSaccade(double beginTime, double endTime);

    // View helpers: a time zoom step, the slot whose plot sent a mouse
    // signal (-1 for none), the loaded position or velocity slots, and a
    // zoom step of one scale column.
    void zoomTime(bool in);
    // Milliseconds per sample and samples per second of the saccade
    // header's sampling pair.
    double msPerSample() const;
    double samplingRate() const;
    // The time scroll bar's range and page step for the loaded samples and
    // time window, its single step too when asked; its signals blocked.
    void setScrollRange(bool singleStep);
    int senderTrack() const;
    QVector<int> trackSlots(bool velocity) const;
    void zoomScale(bool velocity, bool in);

    // Exports (saccadecenter_exports.cpp): the file chosen for an export
    // (empty: cancelled or refused), dir_open following it.
    QString chooseExportFile(const QString &word, const QString &filter, const QString &suffix);
    // The same for a text file, refused with the reason before a file is
    // chosen where the export separator cannot part the table's columns.
    QString chooseTextExport(const QString &word, const TableFormat::Clash &clash);
    // What the saccades and blinks tables take from the window and its settings.
    SaccadeExport::TableContext exportContext() const;

    void setupTracks();
    // The Begin and End captions of the description panel in the time unit.
    void showTimeUnitCaptions();
    void showTimeWindow();

    SaccadeCenterSettings settings;
    bool currentSaccadeShown = false;
    int sampleCount = 0;
    double posScaleMax = 10.0;
    double velScaleMax = 100.0;
    double time_window = 3000.0; // milliseconds
    QList<EyeSignalTrack> tracks;
    int tracksInUse = 0;
    QString dir_open;
    SaccadeDetectionParams saccParams;
    BlinkDetectionParams blinkParams;
    VexaSaccHeader saccHeader;
    QList<VexaSaccade> saccades;
    QList<BlinkRecord> blinks;
    // Which saccades and blinks a time window shows, kept between redraws;
    // told of every change of the lists.
    SaccadeView::OverlayIndex overlayIndex;
    int currentSaccade = -1;
    QString saccFileName;
    FileStamp saccFileStamp; // the saccade file as last read or written
    QString dataFileName;
    QString screenshot_format;
    // The statistics sheet opens at least 640 x 480.
    KeptPlace stat_dialog {QSize(640, 480)};
};

#endif // SACCADECENTER_H
