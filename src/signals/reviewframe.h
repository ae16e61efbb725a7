#ifndef REVIEWFRAME_H
#define REVIEWFRAME_H

// The Signals browser: one data file shown signal by signal as a stacked
// plot over a common time axis. Closing the window hides it; the launcher
// has its windows deleted then, with their recordings and players.

#include "calibrationpoint.h"
#include "calibrationstore.h"
#include "favoriteview.h"
#include "filestamp.h"
#include "inifile.h"
#include "labeltemplate.h"
#include "plotdeck4/multiplot.h"
#include "positionscale.h"
#include "reviewframeoptions.h"
#include "ui_reviewframebase.h"
#include "unsavedwork.h"
#include "vexaheader.h"
#include "windowsettings.h"

#include <QAudio>
#include <QBuffer>
#include <QList>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QAction;
class AudioSink;
class QListWidgetItem;
class QMenu;
class QPrinter;
class SignalSamples;
class VideoDlg;

// The first template, in list order, whose label name, description and colour
// are these; the end of the list when none is.
QList<LabelTemplate>::iterator findLabelTemplate(const QString &name, const QString &description,
                                                 const QColor &color,
                                                 QList<LabelTemplate> &templates);

class ReviewFrame : public QWidget, public Ui::ReviewFrameBase, public UnsavedWork
{
    Q_OBJECT
    friend class TestReviewFrame;
    friend class TestDamagedOpen;
    friend class TestSignalsTranslations;
    friend class TestReviewFrameLoad;
    friend class TestReviewFrameMouse;
    friend class TestReviewFrameLabels;
    friend class TestReviewFrameCalibration;
    friend class TestReviewFrameStatistics;
    friend class TestReviewFrameSetup;
    friend class TestAudioPlayer;
    friend class TestReviewFrameMemory;
    friend class TestVideoPlayer;
    friend class TestReviewFramePrint;
    friend class TestHolderPairs;
    friend class TestSeveralRuns;
    friend class TestReviewFrameBusy;
    friend class TestMemoryBudget;
    friend class TestActionMemory;

public:
    explicit ReviewFrame(QWidget *parent = nullptr);
    ~ReviewFrame() override;

    static QString settingsGroup() { return QStringLiteral("SIGNALS_REVIEW"); }
    // The audio play position as the play-time label shows it.
    static QString playTimeText(const MultiPlotScheme &scheme, int samplePos,
                                double secondsPerSample);

    void loadFile(const QString &path);
    bool settleUnsavedWork() override;

protected:
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_buttonClose_clicked();
    void on_buttonLoad_clicked();
    void on_buttonSave_clicked();
    void on_listSignals_itemSelectionChanged();
    void on_listSignals_itemDoubleClicked(QListWidgetItem *item);
    void onSignalShowAll();
    void onSignalSwitch();
    void onSignalOnly();
    void onSignalScaleAuto();
    void onSignalScaleFixed();
    void onSignalScaleTracing();
    void onSignalScaleEdit();
    void on_spinDataWidth_valueChanged(int width);
    void on_buttonSetupLines_toggled(bool on);
    void on_buttonSetupHorzGrid_toggled(bool on);
    void on_buttonSetupVertGrid_toggled(bool on);
    void onSetupGeneral();
    void onSetupLook();
    void onSetupScale();
    void onSetupPrintCurr();
    void onSetupPrintRange();
    void onSetupExportCurr();
    void on_buttonPlay_clicked();
    void on_buttonPlayPage_clicked();
    void on_buttonPause_clicked();
    void on_buttonStop_clicked();
    void onAudioOutputStateChanged(QAudio::State audioState);
    void onAudioNotify();
    void on_buttonVideoPlay_clicked();
    void on_buttonVideoPlayPage_clicked();
    void on_buttonVideoPause_clicked();
    void on_buttonVideoFile_clicked();
    void on_buttonVideoSync_clicked();
    void onVideoTick(qlonglong time);
    void on_rangeSelector_selectorPositionMove(double position);
    void on_rangeSelector_selectorPositionChange(double position);
    void on_rangeSelector_selectorRangeChange(double range);
    void onMouseLeftPress(const QPoint &pos, int plot, const QPointF &real, Qt::MouseButton button,
                          Qt::KeyboardModifiers modifiers);
    void onMouseLeftRelease(const QPoint &pos, int plot, const QPointF &real,
                            Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onMouseRightRelease(const QPoint &pos, int plot, const QPointF &real,
                             Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onMouseLeftDoubleClick(const QPoint &pos, int plot, const QPointF &real,
                                Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onMouseMove(const QPoint &pos, int plot, const QPointF &real);
    void onMouseWheelEvent(int delta);
    void onPeriodSelected(int plot, double start, double end);
    void onMarkCalibPoint();
    void onDeleteCalibPoint();
    void onCalculateCalibFactor();
    void onClearCalibPoints();
    void onDirectCalibration();
    void onClearSignalCalibration();
    void onGotoTime();
    void onSelectionTime();
    void onEditLabel();
    void onDeleteLabel();
    void onLoadMarkers();
    void onAddMarkers();
    void onSaveMarkers();
    void onSaveMarkersAs();
    void onExportMarkers();
    void onManageMarkers();
    void onNewMarkers();
    void onModeChanged();
    void onMenuMRU();
    void on_comboFavoriteViews_activated(const QString &name);
    void on_buttonFavoriteViewAdd_clicked();
    void on_buttonFavoriteViewRemove_clicked();

private:
    // Answers of the unsaved-changes question, in button order.
    enum UnsavedAnswer { AnswerSave = 0, AnswerDiscard = 1, AnswerCancel = 2 };

    void readSettings();
    bool loadFileSettings(const QString &path);
    // The audio signal's samples as audioBytes() gives them.
    void prepareAudio(int sampleType, QByteArray audio);
    void showNoFile();
    void stopAudio();
    void startAudioMode();
    void startVideoMode();
    void updateView();
    // The time span the plots show, in seconds.
    double viewStart() const;
    double viewEnd() const;
    void showSelectorTexts();
    void updateAudioPlayRange();
    void formatPlayTime();
    void updateSignalSelection();
    // Puts back what a view command changed where it fails on the way.
    class ViewRollback;
    void showPointerValue(int plotIndex, const QPointF &point);
    void showPositionText();
    // Sets up the plot context menu for the plot and point where it opens.
    void preparePlotMenu(int plot, const QPointF &point);
    // Marks a calibration point at a place on a plot (double click or menu).
    void markCalibrationPoint(int plot, const QPointF &point);
    void showSignalStatistics(int plot, double start, double end);
    void stopVideo();
    // Plays the video on (under play page from the view start).
    void playVideo(bool pageOnly);
    // The video and the play line back at the start of the view.
    void videoToViewStart();
    // Play and Play page offered, Pause not: the video does not play.
    void showVideoPaused();
    // The audio player's button sets: Play, Play page, Pause and Stop.
    enum AudioButtons { AudioReady, AudioPlaying, AudioResumed, AudioPaused, AudioNone };
    void setAudioButtons(AudioButtons set);
    void playAudio(bool pageOnly);
    // The page of the current view: play position at its start, page end at its end.
    void setAudioPageFromView();
    // Printing and screenshots: the info text; the print dialog on a printer
    // set up from the options (pages 1 to pageCount when given), which keeps
    // the choices when accepted; the scheme printouts use.
    bool askInfoText(QString &text);
    bool runPrintDialog(QPrinter &printer, const QString &documentName, int pageCount = 0);
    // reason: the printout's, when it has one.
    void warnPrintFailed(const QString &reason);
    bool refusePrintOutput(const QPrinter &printer);
    // A page of the current view, or of a range, that cannot hold the plots.
    bool refusePageTooSmall(const QPrinter &printer, bool rangePage);
    MultiPlotScheme printScheme() const;
    Plot *menuPlot();
    void addRecentFile(const QString &path);
    QStringList shownSignalNames() const;
    void applyFavoriteView(const QString &name);
    void writeSettings();
    // The group's keys into the settings file as it is now.
    void writeSettings(IniFile &ini) const;
    void saveFileSettings(const QString &fileName);
    void rebuildRecentFilesMenu();
    void editScheme(const std::function<void(MultiPlotScheme &)> &change);
    void applyRangeSelectorLook();

    // The two questions asked before the window closes or another file is
    // loaded. False when the user cancels, or when saving was chosen and
    // did not succeed: the changes are then kept and the operation stops.
    bool confirmUnsavedChanges();
    int askUnsaved(const QString &text);
    // Writes a changed calibration into the data file's header; true when
    // nothing needed writing or the header was written.
    bool storeCalibration();
    bool waitForOtherRuns(CalibrationStore &store);
    QString calibrationLossText(const CalibrationStore &store) const;
    QString calibrationText(const SignalDescriptor &d) const;
    // False when another holder stored calibrations of the signals to write
    // and the user keeps them.
    bool overwriteCalibrations(const CalibrationStore &store);
    bool openCalibrationStore(CalibrationStore &store);
    // Asks for a label file and saves into it; false when cancelled or failed.
    bool saveLabelsAs();
    // Saves into the label file; asks first when another holder wrote it
    // since this window read or saved it.
    bool saveLabels(const QString &fileName);
    // Writes the labels into the file without asking.
    bool writeLabels(const QString &fileName);
    QString labelFileFilter() const;
    // Asks for a label file and reads it; false when cancelled or unreadable.
    bool askLabelFile(QString &path, QList<VexaLabel> &labels, FileStamp &stamp);
    // True, after a warning, when the path is the data file shown.
    bool refuseDataFileAsOutput(const QString &path);
    // The label time of a time placed with the mouse; false, after a warning,
    // for one past what a label holds.
    bool labelTimeOf(double seconds, uint &time);
    // New labels of the mouse modes: the label dialog, then the label is placed.
    void placeNewLabel(const VexaLabel &label);
    // Runs the label dialog on a label with a raw position. The templates are
    // taken back whatever the answer.
    bool runLabelDialog(VexaLabel &label);
    // How each plot shows a point label's position, in signal order.
    QVector<PositionScale> positionScales() const;
    void labelsChanged();
    bool isSignalIndex(int signal) const;
    // Calibration points whose labels were replaced or removed.
    void forgetCalibrationPoints();
    void forgetCalibrationPoint(uint labelId);
    // The signal a calibration command of the plot menu acts on, -1 none.
    int calibrationMenuSignal();
    void applyCalibration(int signal, double factor, double offset, const QString &unit);
    void calibrationChanged();
    // The scale editor on every plot, with one selected.
    void editSignalScales(int current);

    VideoDlg *m_pVideoDlg = nullptr;
    qint64 m_nVideoStartTime = 0;
    QString m_sVideoFileName;
    qint64 m_nVideoSyncVexaTime = 0;
    qint64 m_nVideoSyncVideoTime = 0;
    int m_nVideoTimeFormat = 1;
    bool m_bVideoPlayPage = false;
    QString m_sWindowTitle;
    QList<MultiPlotScheme> m_schemes;
    QString m_sCurrentScheme;
    QString m_sFileName;
    int m_nSignalCount = 0;
    int m_nDuration = 0;
    VexaHeader m_header;
    QVector<SignalDescriptor> m_signals;
    QVector<int> m_samplesPerPacket;
    QVector<int> m_sampleCounts;
    QVector<double> m_msPerSample;
    QVector<double> m_sPerSample;
    QMenu *m_pMenuLabels = nullptr;
    QAction *m_pActionLoadMarkers = nullptr;
    QAction *m_pActionAddMarkers = nullptr;
    QAction *m_pActionSaveMarkers = nullptr;
    QAction *m_pActionSaveMarkersAs = nullptr;
    QAction *m_pActionExportMarkers = nullptr;
    QAction *m_pActionManageMarkers = nullptr;
    QAction *m_pActionNewMarkers = nullptr;
    QMenu *m_pMenuSetup = nullptr;
    QAction *m_pActionSetupGeneral = nullptr;
    QAction *m_pActionSetupLook = nullptr;
    QAction *m_pActionSetupScale = nullptr;
    QAction *m_pActionSetupPrintRange = nullptr;
    QAction *m_pActionSetupPrintCurr = nullptr;
    QAction *m_pActionSetupExportCurr = nullptr;
    QMenu *m_pMenuPlot = nullptr;
    QAction *m_pActionMarkCalibPoint = nullptr;
    QAction *m_pActionDeleteCalibPoint = nullptr;
    QAction *m_pActionCalculateCalibFactor = nullptr;
    QAction *m_pActionClearCalibPoints = nullptr;
    QAction *m_pActionDirectCalibration = nullptr;
    QAction *m_pActionClearSignalCalibration = nullptr;
    QAction *m_pActionEditLabel = nullptr;
    QAction *m_pActionDeleteLabel = nullptr;
    QAction *m_pActionSignalShowAll = nullptr;
    QAction *m_pActionSignalOnly = nullptr;
    QAction *m_pActionSignalSwitch = nullptr;
    QAction *m_pActionSignalScaleAuto = nullptr;
    QAction *m_pActionSignalScaleFixed = nullptr;
    QAction *m_pActionSignalScaleTracing = nullptr;
    QAction *m_pActionSignalScaleEdit = nullptr;
    QAction *m_pActionGotoTime = nullptr;
    QAction *m_pActionSelectionTime = nullptr;
    QVector<double> m_sigStatRanges;
    QString m_sDirLoad;
    QString m_sLabelsFileName;
    FileStamp m_labelsStamp; // the label file as last read or written
    QString m_sLabelExportFilter;
    bool m_bLeftPressed = false;
    int m_nPressPlot = -1;
    QPointF m_pressPoint;
    int m_nCalibSignal = -1;
    QVector<CalibrationPoint> m_calibPoints;
    int m_nMenuPlot = -1;
    QPointF m_menuPoint;
    bool m_bCalibrationChanged = false;
    int m_nMode = 1;
    MultiPlot::UserMode m_eSavedUserMode = MultiPlot::ModeArrow;
    int m_nSavedMode = 1;
    ReviewFrameOptions m_options;
    uint m_nMenuLabel = 0;
    LabelTemplate m_lastLabelTemplate;
    QList<LabelTemplate> m_labelTemplates;
    QString m_sLabelTemplatesDir;
    // The labels manager opens at least 640 x 480.
    KeptPlace m_markersManager {QSize(640, 480)};
    QSize m_screenshotSize;
    QString m_sScreenshotFormat;
    QString m_sScreenshotFolder;
    QMenu *m_pMenuMRU = nullptr;
    QStringList m_mruFiles;
    int m_nAudioSignal = -1;
    int m_nAudioSampleSize = 0;
    QBuffer m_audioBuffer;
    int m_nAudioPos = 0;
    int m_nAudioEnd = 0;
    bool m_bAudioPlayPage = false;
    AudioSink *m_pAudioOutput = nullptr;
    QString m_sAudioModeToolTip; // the form's, while the audio mode can be used
    QList<FavoriteView> m_favoriteViews;
    IniFile m_fileSettings;
};

#endif // REVIEWFRAME_H
