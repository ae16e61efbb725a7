/*
 * Builds the saccade browser's main window with its eight signal plots, enables its commands to
 * suit the loaded data, and protects unsaved changes. The enabled state of actionFileSave doubles
 * as the mark of unsaved work: resolveUnsavedChanges, settleUnsavedWork and closeEvent all read
 * it, so code that enables or disables Save also decides whether the user is asked. The
 * constructor sets defaults, loads the settings over them, and only then prepares the plots and
 * captions that depend on both.
 */
#include "saccadecenter.h"

#include "dialogseam.h"
#include "openfileevents.h"
#include "pathhelpers.h"
#include "plotdeck4/curveplot.h"
#include "questiondialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLocale>

// Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside the
// unnamed one below. It runs before setupUi, so that the resources are registered when the widgets
// are created.
static void initSaccadesResources()
{
    Q_INIT_RESOURCE(saccadecenter);
}

namespace {

// One row of the table in setupTracks. The title is the untranslated text, marked there with
// QT_TR_NOOP and translated by tr() when it is set on the plot; vertMax is the upper end of the
// first vertical range, which starts at 0.
struct TrackSlot
{
    CurvePlot *plot;
    const char *title;
    double vertMax;
    bool leftEye;
};

} // namespace

SaccadeCenter::SaccadeCenter(QWidget *parent)
    : QMainWindow(parent)
{
    initSaccadesResources();
    setupUi(this);

    // Room for any time window up to a minute.
    labelTimeWindow->setMinimumWidth(
        labelTimeWindow->fontMetrics().horizontalAdvance(QLocale().toString(60.0, 'f', 4)));

    dir_open = documentsFolder();
    // The values from here to the screenshot format are defaults. They must stay before
    // loadSettings, or they would overwrite what it has read.
    saccParams.local = 7;
    saccParams.gap = 50;
    saccParams.min_time = 20;
    saccParams.max_time = 300;
    saccParams.init_vel = 35.0;
    saccParams.min_speed = 100.0;
    saccParams.min_slope = 15000.0;
    saccParams.min_amp = 0.0;
    saccParams.max_amp = 500.0;
    blinkParams.peak_vel_1 = 200.0;
    blinkParams.peak_vel_2 = 100.0;
    blinkParams.min_vel = 20.0;
    blinkParams.max_peaks_distance = 150;
    blinkParams.min_amplitude = 15.0;
    blinkParams.min_amplitude_relation = 0.6;
    blinkParams.max_amplitude_relation = 1.4;
    blinkParams.min_duration = 100;
    blinkParams.max_duration = 500;
    posScaleMax = 10.0;
    velScaleMax = 100.0;
    // In milliseconds: showTimeWindow divides by 1000 for its label.
    time_window = 3000.0;
    screenshot_format = QStringLiteral("PNG");

    // The order counts: the captions below read settings.time_units and the time window label
    // reads time_window, so both follow the loading.
    loadSettings();
    setupTracks();
    tracksInUse = 0;
    sampleCount = 0;
    showTimeUnitCaptions();

    saccFileName = QLatin1String("");
    dataFileName = QLatin1String("");
    saccHeader.reset();
    currentSaccade = -1;
    showTimeWindow();

    // These slots are named after the menu actions, so Qt's connection by name does not reach the
    // buttons and they are connected by hand.
    connect(buttonSaccPrev, &QToolButton::clicked, this,
            &SaccadeCenter::on_actionSaccPrev_triggered);
    connect(buttonSaccCurrent, &QToolButton::clicked, this,
            &SaccadeCenter::on_actionSaccCurrent_triggered);
    connect(buttonSaccNext, &QToolButton::clicked, this,
            &SaccadeCenter::on_actionSaccNext_triggered);
    // The time window's menu entries do what its zoom buttons do, where the
    // buttons lie off a small screen.
    connect(actionTimeZoomIn, &QAction::triggered, this,
            &SaccadeCenter::on_buttonTimeZoomIn_clicked);
    connect(actionTimeZoomOut, &QAction::triggered, this,
            &SaccadeCenter::on_buttonTimeZoomOut_clicked);
    // clicked is sent for the user's click only. toggled would also fire when code sets a radio
    // button, and twice per change, once for the button going off and once for the one going on.
    for (QRadioButton *radio : {radioPosAuto, radioPosConst, radioPosFit})
        connect(radio, &QRadioButton::clicked, this,
                &SaccadeCenter::on_buttonPosScaleReset_clicked);
    for (QRadioButton *radio : {radioVelAuto, radioVelConst, radioVelFit})
        connect(radio, &QRadioButton::clicked, this,
                &SaccadeCenter::on_buttonVelScaleReset_clicked);

    // Starts the window without unsaved work. updateActions does not touch this action, so its
    // state has to be set here.
    actionFileSave->setEnabled(false);
    updateActions();
}

SaccadeCenter::~SaccadeCenter() = default;

// Meant to run once, after setupUi has made the plots. The track list is cleared, but the plots
// are not: a second run would add another signal curve to each and connect the mouse slots again,
// so that each event would be handled twice.
void SaccadeCenter::setupTracks()
{
    // The order of the rows becomes the order of tracks: four for the right eye, then four for the
    // left, each with position before velocity.
    const TrackSlot slotTable[] = {
        {m_pHorzPosRight, QT_TR_NOOP("Right eye h position [deg]"), 50.0, false},
        {m_pHorzVelRight, QT_TR_NOOP("Right eye h velocity [deg/s]"), 500.0, false},
        {m_pVertPosRight, QT_TR_NOOP("Right eye v position [deg]"), 50.0, false},
        {m_pVertVelRight, QT_TR_NOOP("Right eye v velocity [deg/s]"), 500.0, false},
        {m_pHorzPosLeft, QT_TR_NOOP("Left eye h position [deg]"), 50.0, true},
        {m_pHorzVelLeft, QT_TR_NOOP("Left eye h velocity [deg/s]"), 500.0, true},
        {m_pVertPosLeft, QT_TR_NOOP("Left eye v position [deg]"), 50.0, true},
        {m_pVertVelLeft, QT_TR_NOOP("Left eye v velocity [deg/s]"), 500.0, true},
    };
    tracks.clear();
    for (const TrackSlot &entry : slotTable) {
        EyeSignalTrack track;
        track.plot = entry.plot;
        track.leftEye = entry.leftEye;
        entry.plot->setVertTitle(tr(entry.title));
        entry.plot->setVertMinMax(0.0, entry.vertMax);
        tracks.append(track);
    }

    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide under any scaling of the
    // painter.
    QPen gridPen(QBrush(QColor(210, 210, 210, 255)), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen signalPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Taken by reference, because the loop stores the curve id and the mouse flags in the track;
    // with a copy they would be lost.
    for (EyeSignalTrack &track : tracks) {
        CurvePlot *plot = track.plot;
        plot->setScaleType(CurvePlot::ScaleFixed);
        plot->setHorzMinMax(0.0, 5.0);
        // Follows the ranges of both axes, the vertical one set in the loop above, so that the
        // grid is fitted to the final values.
        plot->adjustGrid();
        plot->setShowToolTips(true, QString());
        plot->setShowHorzTitle(false);
        plot->setShowHorzScale(true);
        plot->setVertScaleWidthTemplate(QStringLiteral("99 999.99"));
        plot->setGridPen(gridPen);
        plot->setFastDrawing(true);
        track.signalCurveId = plot->addCurve(QStringLiteral("Signal"));
        const auto curve = plot->curve(track.signalCurveId);
        curve->setPen(signalPen);
        curve->setStyle(Curve::StyleLines, QChar(), QApplication::font());
        track.dragging = false;
        track.selecting = false;
        connect(plot, &CurvePlot::mouseWheel, this, &SaccadeCenter::onPlotMouseWheel);
        connect(plot, &CurvePlot::mouseDoubleClick, this, &SaccadeCenter::onPlotMouseDoubleClick);
        connect(plot, &CurvePlot::mousePress, this, &SaccadeCenter::onPlotMousePress);
        connect(plot, &CurvePlot::mouseMove, this, &SaccadeCenter::onPlotMouseMove);
        connect(plot, &CurvePlot::mouseRelease, this, &SaccadeCenter::onPlotMouseRelease);
    }
}

// Reads the unit from the settings at each call, so it has to be called again after time_units
// changes.
void SaccadeCenter::showTimeUnitCaptions()
{
    const QString unit = timeUnitSuffix(settings.time_units);
    const QString begin = tr("Begin [%1]").arg(unit);
    const QString end = tr("End [%1]").arg(unit);
    labelBeginDesc->setText(begin);
    labelBeginDesc_2->setText(begin);
    labelEndDesc->setText(end);
    labelEndDesc_2->setText(end);
}

void SaccadeCenter::showTimeWindow()
{
    // 3000 ms is shown as 3.00. The constructor sized the label for 60 seconds with four decimals,
    // so two decimals fit easily up to a minute.
    labelTimeWindow->setText(QLocale().toString(time_window / 1000.0, 'f', 2));
}

QString SaccadeCenter::timeUnitSuffix(int timeUnits)
{
    return SaccadeTime::unitSuffix(timeUnits);
}

QString SaccadeCenter::timeString(int sample, double samplingRate, int timeUnits,
                                  bool wholeMilliseconds)
{
    return SaccadeTime::text(sample, samplingRate, timeUnits, wholeMilliseconds);
}

// Data file and saccades are judged separately: with a data file but no saccades, detection can be
// run again and Save As works, while the exports stay off. Save is left out on purpose of this
// method's reach, as its state records unsaved changes. Call this after either one changes.
void SaccadeCenter::updateActions()
{
    const bool hasSaccades = !saccades.isEmpty();
    const bool hasDataFile = !dataFileName.isEmpty();
    groupDesc->setEnabled(hasSaccades);
    groupSource->setEnabled(hasSaccades);
    actionFileRedetect->setEnabled(hasDataFile);
    actionFileSaveAs->setEnabled(hasDataFile);
    for (QAction *action :
         {actionFileExportText, actionFileExportLabels, actionFileExportVexa,
          actionFileExportSamples, actionFileExportSPIC, actionFileExportBlinksText})
        action->setEnabled(hasSaccades);
    actionGroupSaccade->setEnabled(hasSaccades);
    if (hasSaccades) {
        actionSaccRemoveCurrent->setEnabled(true);
        actionSaccRemoveSelected->setEnabled(true);
    }
}

void SaccadeCenter::customEvent(QEvent *event)
{
    // The cast relies on the type alone, so an event posted with this type must really be an
    // OpenFileEvent. Other custom events are ignored.
    if (event->type() == OpenFileEvent::EventType)
        openSaccadeFile(static_cast<OpenFileEvent *>(event)->fileName());
}

// Gives true when the caller may go on, that is after a save that succeeded or a decision to
// discard. An answer other than these two counts as a cancel. Discarding does not disable Save, so
// the data still count as unsaved afterwards.
bool SaccadeCenter::resolveUnsavedChanges(const QString &saveText, const QString &discardText,
                                          const QString &discardIcon, const QString &cancelText)
{
    const QString image = QStringLiteral(":/images/images/");
    const int answer = QuestionDialog::ask(
        this, tr("There are unsaved changes in the current data!\nWhat would you like to do?"),
        QPixmap(image + QLatin1String("question.xpm")), saveText,
        QPixmap(image + QLatin1String("file_save.xpm")), discardText, QPixmap(image + discardIcon),
        cancelText, QPixmap(image + QLatin1String("file_cancel.xpm")), AnswerCancel);
    if (answer == AnswerSave) {
        on_actionFileSave_triggered();
        // Still enabled: Save As was cancelled or failed, so the data stay.
        return !actionFileSave->isEnabled();
    }
    return answer == AnswerDiscard;
}

// The desktop session's question: the window stays, whatever the answer.
bool SaccadeCenter::settleUnsavedWork()
{
    // With Save disabled the result is true at once and no question appears.
    return !actionFileSave->isEnabled()
        || resolveUnsavedChanges(tr("   Save changes"), tr("   Don't save changes"),
                                 QStringLiteral("file_exit.xpm"),
                                 tr("   Cancel and go back to saccades browser"));
}

void SaccadeCenter::closeEvent(QCloseEvent *event)
{
    // The question stands last in the condition, so it is asked only when there is unsaved work
    // and the session has not had its answer already. Without the middle test, changes discarded
    // at the session's end would be asked about again, since Save is still enabled then.
    if (actionFileSave->isEnabled() && !UnsavedWork::answeredBySession()
        && !resolveUnsavedChanges(
            tr("   Save changes and close"), tr("   Don't save changes and close"),
            QStringLiteral("file_exit.xpm"), tr("   Cancel and go back to saccades browser"))) {
        event->ignore();
        return;
    }
    // Reached only when the window really closes; a cancelled close stores no settings.
    saveSettings();
    event->accept();
}

void SaccadeCenter::on_actionFileClose_triggered()
{
    // Goes through closeEvent, so the menu entry asks about unsaved changes just as the window's
    // own close button does.
    close();
}

// Bodies that other areas of the window fill in.

// The exports: saccadecenter_exports.cpp and saccadecenter_activity.cpp.

// The options dialog: saccadecenter_options.cpp.

// The companion windows of the Saccade menu: saccadecenter_companions.cpp.
