/*
 * Sets up the signal browser window, decides whether it may close, and applies the display toggles
 * to the plot's scheme. The constructor works in a fixed order: defaults first, then
 * readSettings(), then the plot, the menus and the controls that depend on what was read. Closing
 * and settleUnsavedWork() both go through confirmUnsavedChanges(), which takes the enabled state
 * of the Save button and of the Save labels action as its marks of unsaved work. Code that enables
 * or disables either of them therefore also decides whether the user is asked. The line, grid and
 * width controls share editScheme(), which keeps the plot and the stored list of schemes in step.
 */
#include "reviewframe.h"

#include "audiosink.h"
#include "dialogseam.h"
#include "openfileevents.h"
#include "pathhelpers.h"
#include "plotdeck4/vexalabel.h"
#include "vexareader.h"
#include "videodlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

// Q_INIT_RESOURCE declares an external function, so it must not be used inside a namespace; a
// plain function at file level keeps it out of one. The call registers the resources even when
// they are linked in from a static library, where they could otherwise be left out.
static void initSignalsResources()
{
    Q_INIT_RESOURCE(reviewframe);
}

ReviewFrame::ReviewFrame(QWidget *parent)
    : QWidget(parent)
{
    // Comes before setupUi(), so that resources the form refers to are registered by the time its
    // widgets are built.
    initSignalsResources();
    setupUi(this);
    m_sWindowTitle = windowTitle();

    // These defaults must come before readSettings(): assigned after it, they would overwrite
    // whatever it had put into the same members.
    m_sDirLoad = documentsFolder();
    m_sLabelTemplatesDir = m_sDirLoad;
    m_sLabelExportFilter = tr("Text file (*.txt)");

    m_nMode = 1;
    buttonModeArrow->setChecked(true);

    m_screenshotSize = QSize(1024, 768);
    m_sScreenshotFormat = QStringLiteral("BMP");
    m_sScreenshotFolder = m_sDirLoad;

    MultiPlotScheme scheme;
    scheme.setName(tr("MultiPlot default scheme"));
    // The list gets a copy, so the local scheme stays a separate object. It serves below as the
    // fallback when no stored scheme matches the current name.
    m_schemes.append(scheme);
    m_sCurrentScheme = scheme.name();

    m_lastLabelTemplate.templateName = QStringLiteral("Last label template");
    m_lastLabelTemplate.labelName = tr("New label name");
    m_lastLabelTemplate.labelDescription = tr("New label description");
    m_lastLabelTemplate.labelColor = scheme.marker().color();

    m_options.printScheme.setName(tr("MultiPlot print scheme"));

    m_pMenuMRU = new QMenu(this);
    // setMenu() does not take ownership; the menu is deleted with this window, its parent. The
    // labels and setup menus are attached in the same way.
    buttonLoad->setMenu(m_pMenuMRU);

    m_pVideoDlg = new VideoDlg(this);
    m_nVideoTimeFormat = 1;
    m_pAudioOutput = nullptr;

    readSettings();
    rebuildRecentFilesMenu();

    // readSettings() may have changed both the list and the current name, so the scheme is looked
    // up again. The first entry of that name wins; with no match the local scheme keeps the
    // defaults made above.
    for (const MultiPlotScheme &stored : qAsConst(m_schemes)) {
        if (stored.name() == m_sCurrentScheme) {
            scheme = stored;
            break;
        }
    }

    m_sFileName.clear();
    m_nSignalCount = 0;

    // The range selector's look and the plot's drawing tolerance come from m_options, so they are
    // applied only after the settings are read.
    applyRangeSelectorLook();
    rangeSelector->setMinimalSelection(0.1);
    rangeSelector->setStep(0.1);

    m_pPlot->setHorzTitle(tr("Time"));
    m_pPlot->setHorzUnits(tr("s", "Time units"));
    m_pPlot->setShowMarkers(true);
    m_pPlot->setScheme(scheme);
    m_pPlot->setFastDrawingTolerance(m_options.fastDrawPrecision);

    connect(m_pPlot, &MultiPlot::sigMouseLeftPress, this, &ReviewFrame::onMouseLeftPress);
    connect(m_pPlot, &MultiPlot::sigMouseLeftRelease, this, &ReviewFrame::onMouseLeftRelease);
    connect(m_pPlot, &MultiPlot::sigMouseRightRelease, this, &ReviewFrame::onMouseRightRelease);
    connect(m_pPlot, &MultiPlot::sigMouseLeftDoubleClick, this,
            &ReviewFrame::onMouseLeftDoubleClick);
    connect(m_pPlot, &MultiPlot::sigMouseMove, this, &ReviewFrame::onMouseMove);
    connect(m_pPlot, &MultiPlot::sigPeriodSelected, this, &ReviewFrame::onPeriodSelected);
    connect(m_pPlot, &MultiPlot::sigMouseWheelEvent, this, &ReviewFrame::onMouseWheelEvent);

    m_pMenuLabels = new QMenu(this);
    m_pActionLoadMarkers
        = m_pMenuLabels->addAction(tr("Open labels"), this, &ReviewFrame::onLoadMarkers);
    m_pActionAddMarkers
        = m_pMenuLabels->addAction(tr("Add labels"), this, &ReviewFrame::onAddMarkers);
    m_pActionSaveMarkers
        = m_pMenuLabels->addAction(tr("Save labels"), this, &ReviewFrame::onSaveMarkers);
    m_pActionSaveMarkersAs
        = m_pMenuLabels->addAction(tr("Save labels as..."), this, &ReviewFrame::onSaveMarkersAs);
    m_pActionExportMarkers
        = m_pMenuLabels->addAction(tr("Export labels..."), this, &ReviewFrame::onExportMarkers);
    m_pMenuLabels->addSeparator();
    m_pActionManageMarkers
        = m_pMenuLabels->addAction(tr("Manage labels"), this, &ReviewFrame::onManageMarkers);
    m_pActionNewMarkers
        = m_pMenuLabels->addAction(tr("Clear labels"), this, &ReviewFrame::onNewMarkers);
    // Separators stay enabled and the commands start disabled. For Save labels this matters beyond
    // looks: if it were enabled here, closing an untouched window would ask about unsaved labels.
    for (QAction *action : m_pMenuLabels->actions())
        action->setEnabled(action->isSeparator());
    buttonLabels->setMenu(m_pMenuLabels);

    m_pMenuSetup = new QMenu(this);
    m_pActionSetupGeneral
        = m_pMenuSetup->addAction(tr("General"), this, &ReviewFrame::onSetupGeneral);
    m_pActionSetupLook = m_pMenuSetup->addAction(tr("Plot style"), this, &ReviewFrame::onSetupLook);
    m_pActionSetupScale
        = m_pMenuSetup->addAction(tr("Signals scale"), this, &ReviewFrame::onSetupScale);
    m_pMenuSetup->addSeparator();
    m_pActionSetupPrintRange
        = m_pMenuSetup->addAction(tr("Print selected range"), this, &ReviewFrame::onSetupPrintRange,
                                  QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    m_pActionSetupPrintCurr
        = m_pMenuSetup->addAction(tr("Print current page"), this, &ReviewFrame::onSetupPrintCurr,
                                  QKeySequence(QStringLiteral("Ctrl+P")));
    m_pActionSetupExportCurr
        = m_pMenuSetup->addAction(tr("Acquire screenshot"), this, &ReviewFrame::onSetupExportCurr,
                                  QKeySequence(QStringLiteral("Ctrl+I")));
    m_pMenuSetup->addSeparator();
    m_pActionGotoTime = m_pMenuSetup->addAction(tr("Go to time..."), this, &ReviewFrame::onGotoTime,
                                                QKeySequence(QStringLiteral("Ctrl+G")));
    m_pActionSelectionTime
        = m_pMenuSetup->addAction(tr("Selection time"), this, &ReviewFrame::onSelectionTime,
                                  QKeySequence(QStringLiteral("Ctrl+T")));
    // General and Plot style are left out of this list and stay usable from the start. Disabling
    // an action also silences its shortcut, so Ctrl+P, for example, does nothing yet.
    for (QAction *action : {m_pActionSetupScale, m_pActionSetupPrintRange, m_pActionSetupPrintCurr,
                            m_pActionSetupExportCurr, m_pActionGotoTime, m_pActionSelectionTime})
        action->setEnabled(false);
    buttonSetup->setMenu(m_pMenuSetup);
    // The shortcuts work while the menu is closed only when the window holds the actions too.
    addActions({m_pActionSetupPrintRange, m_pActionSetupPrintCurr, m_pActionSetupExportCurr,
                m_pActionGotoTime, m_pActionSelectionTime});

    // Unlike the other menus, this one is not attached to a button; preparePlotMenu() sets it up
    // for the plot and point where it opens.
    m_pMenuPlot = new QMenu(this);
    m_pActionMarkCalibPoint = m_pMenuPlot->addAction(tr("Mark calibration point"), this,
                                                     &ReviewFrame::onMarkCalibPoint);
    m_pActionDeleteCalibPoint = m_pMenuPlot->addAction(tr("Delete calibration point"), this,
                                                       &ReviewFrame::onDeleteCalibPoint);
    m_pActionCalculateCalibFactor = m_pMenuPlot->addAction(tr("Calculate calibration factor"), this,
                                                           &ReviewFrame::onCalculateCalibFactor);
    m_pActionClearCalibPoints = m_pMenuPlot->addAction(tr("Clear calibration points"), this,
                                                       &ReviewFrame::onClearCalibPoints);
    m_pMenuPlot->addSeparator();
    m_pActionDirectCalibration
        = m_pMenuPlot->addAction(tr("Direct calibration"), this, &ReviewFrame::onDirectCalibration);
    m_pActionClearSignalCalibration = m_pMenuPlot->addAction(
        tr("Clear signal calibration"), this, &ReviewFrame::onClearSignalCalibration);
    m_pMenuPlot->addSeparator();
    m_pActionEditLabel = m_pMenuPlot->addAction(tr("Edit label"), this, &ReviewFrame::onEditLabel);
    m_pActionDeleteLabel
        = m_pMenuPlot->addAction(tr("Delete label"), this, &ReviewFrame::onDeleteLabel);
    m_pMenuPlot->addSeparator();
    m_pActionSignalShowAll
        = m_pMenuPlot->addAction(tr("Show all signals"), this, &ReviewFrame::onSignalShowAll);
    m_pActionSignalOnly
        = m_pMenuPlot->addAction(tr("Show only this signal"), this, &ReviewFrame::onSignalOnly);
    m_pActionSignalSwitch
        = m_pMenuPlot->addAction(tr("Hide this signal"), this, &ReviewFrame::onSignalSwitch);
    m_pMenuPlot->addSeparator();
    m_pActionSignalScaleAuto = m_pMenuPlot->addAction(tr("Change scale type to automatic"), this,
                                                      &ReviewFrame::onSignalScaleAuto);
    m_pActionSignalScaleFixed = m_pMenuPlot->addAction(tr("Change scale type to fixed"), this,
                                                       &ReviewFrame::onSignalScaleFixed);
    m_pActionSignalScaleTracing = m_pMenuPlot->addAction(tr("Change scale type to tracing"), this,
                                                         &ReviewFrame::onSignalScaleTracing);
    m_pActionSignalScaleEdit
        = m_pMenuPlot->addAction(tr("Edit signal scale..."), this, &ReviewFrame::onSignalScaleEdit);

    frameRange->setEnabled(false);
    labelSelection->setEnabled(false);
    labelStatus->clear();
    m_bLeftPressed = false;
    m_bCalibrationChanged = false;
    // Disabled means that no calibration change is waiting to be saved.
    buttonSave->setEnabled(false);

    // When this changes the value, on_spinDataWidth_valueChanged() runs at once, since setupUi()
    // has connected it by name. It edits the scheme through the plot, so the plot must already
    // have its scheme here.
    spinDataWidth->setValue(scheme.data().width());

    // toggle() flips the button, so these three lines match the scheme only while the form starts
    // with the buttons unchecked. Each flip also runs the matching toggled slot, which then sets
    // the value the scheme already has.
    if (scheme.drawStyle() == MultiPlotScheme::DrawLines)
        buttonSetupLines->toggle();
    if (scheme.drawHorzGrid())
        buttonSetupHorzGrid->toggle();
    if (scheme.drawVertGrid())
        buttonSetupVertGrid->toggle();

    frameAudioPlayer->hide();
    frameVideoPlayer->hide();
    // -1 stands for no audio signal, as 0 is a valid signal index.
    m_nAudioSignal = -1;
    m_sAudioModeToolTip = buttonModeAudioPlayer->toolTip();
    frameSettings->setEnabled(false);

    // A button group is exclusive by default, so checking one mode unchecks the previous one.
    auto *modes = new QButtonGroup(frameSettings);
    for (QToolButton *button : {buttonModeArrow, buttonModeMeasure, buttonModeNoiseStat,
                                buttonModeCalibrate, buttonModeZoom, buttonModePoint,
                                buttonModeSignalLine, buttonModeTimeLine, buttonModeSignalPeriod,
                                buttonModeTimePeriod, buttonModeAudioPlayer, buttonModeVideoPlayer})
        modes->addButton(button, -1);
    // idClicked follows a click, not setChecked(), so code that checks a mode button has to do the
    // mode change itself. The ids are the group's automatic negative ones and carry no meaning;
    // the slot takes no argument.
    connect(modes, &QButtonGroup::idClicked, this, &ReviewFrame::onModeChanged);

    // Appended rather than set, so the form's own rules for the list stay in force; where rules of
    // equal weight collide, the later ones win.
    listSignals->setStyleSheet(
        listSignals->styleSheet()
        + QStringLiteral(
            "QListView { show-decoration-selected: 1; }"
            "QListView::item::selected { border: 1px solid #7DA2CE; }"
            "QListView::item::selected { color: black; }"
            "QListView::item::selected { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
            "stop: 0 #ECF5FF, stop: 1 #D0E5FF); }"
            "QListView::item:selected:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
            "y2: 1, stop: 0 #DDECFD, stop: 1 #C2DCFD); }"
            "QListView::item:!selected:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
            "y2: 1, stop: 0 #FBFDFF, stop: 1 #EDF5FF); }"));

    connect(m_pVideoDlg, &VideoDlg::tick, this, &ReviewFrame::onVideoTick);
    connect(m_pVideoDlg, &VideoDlg::ended, this, &ReviewFrame::showVideoPaused);
}

// The sink is stopped and deleted before the buffer is emptied and closed, so no sound data
// disappears while a sink still exists. The menus need no code here, being children of the window.
ReviewFrame::~ReviewFrame()
{
    if (m_pAudioOutput) {
        m_pAudioOutput->stop();
        delete m_pAudioOutput;
        m_pAudioOutput = nullptr;
    }
    m_audioBuffer.buffer().clear();
    m_audioBuffer.close();
}

// The leading :: is needed: without it the name would find this member, which takes no arguments,
// instead of the free function.
void ReviewFrame::applyRangeSelectorLook()
{
    ::applyRangeSelectorLook(rangeSelector, m_options);
}

// Can be called repeatedly: clear() also deletes the actions the menu owns, so old entries do not
// pile up. The entries follow the order of m_mruFiles.
void ReviewFrame::rebuildRecentFilesMenu()
{
    m_pMenuMRU->clear();
    for (const QString &path : qAsConst(m_mruFiles))
        m_pMenuMRU->addAction(path, this, &ReviewFrame::onMenuMRU);
}

// Pauses through the Pause button's own slot before hiding, so the buttons and the player are
// handled just as when the user pauses.
void ReviewFrame::stopVideo()
{
    if (!m_pVideoDlg)
        return;
    on_buttonVideoPause_clicked();
    m_pVideoDlg->hide();
}

// Playback stops before the questions, so it stays stopped even when the user then cancels the
// closing. The questions are skipped when the session has already had them answered. Settings are
// written only once closing is certain.
void ReviewFrame::closeEvent(QCloseEvent *event)
{
    on_buttonStop_clicked();
    stopVideo();
    if (!UnsavedWork::answeredBySession() && !confirmUnsavedChanges()) {
        event->ignore();
        return;
    }
    // An empty name means no file is shown, so there are no settings of a file to keep.
    if (!m_sFileName.isEmpty())
        saveFileSettings(m_sFileName);
    writeSettings();
    event->accept();
}

// Asks the same questions as closing does, but stops no playback and writes no settings.
bool ReviewFrame::settleUnsavedWork()
{
    return confirmUnsavedChanges();
}

// The button texts must stay in the order of UnsavedAnswer, because callers compare the returned
// number with it: 0 saves, 1 discards, 2 cancels. Swapping two texts alone would make a No save
// the file.
int ReviewFrame::askUnsaved(const QString &text)
{
    return DialogSeam::choose(QMessageBox::Question, this, windowTitle(), text,
                              {tr("Yes, save"), tr("No, do not save"), tr("Cancel operation")},
                              AnswerSave, AnswerCancel);
}

// Calibration is settled before labels, and the first step is not undone by the second: with Save
// (0) for the calibration and Cancel (2) for the labels, the header is already written although
// the result is false. Discard (1) only lets the operation go on; it neither reverts the changes
// nor disables the controls that mark them.
bool ReviewFrame::confirmUnsavedChanges()
{
    if (buttonSave->isEnabled()) {
        const int answer = askUnsaved(
            tr("There are unsaved changes in this file. Would you like to save them?"));
        if (answer == AnswerCancel)
            return false;
        if (answer == AnswerSave && !storeCalibration())
            return false;
    }
    if (m_pActionSaveMarkers->isEnabled()) {
        const int answer = askUnsaved(
            tr("There are unsaved changes in labels for this file. Would you like to save them?"));
        if (answer == AnswerCancel)
            return false;
        if (answer == AnswerSave) {
            // Labels that have no file yet need a name first, and cancelling that dialog counts as
            // not saved.
            const bool saved
                = m_sLabelsFileName.isEmpty() ? saveLabelsAs() : saveLabels(m_sLabelsFileName);
            if (!saved)
                return false;
        }
    }
    return true;
}

// Goes through closeEvent(), so this button asks the same questions as the window's own close
// button.
void ReviewFrame::on_buttonClose_clicked()
{
    close();
}

// The display toggles and the data width edit the scheme in use: the plot's
// copy and the stored entry of the same name, when there is one.
void ReviewFrame::editScheme(const std::function<void(MultiPlotScheme &)> &change)
{
    // This is a local copy, so a change to it reaches the plot only through setScheme() below.
    MultiPlotScheme scheme = m_pPlot->scheme();
    const auto stored
        = std::find_if(m_schemes.begin(), m_schemes.end(),
                       [this](const MultiPlotScheme &s) { return s.name() == m_sCurrentScheme; });
    // The plot receives the whole stored entry, not just the one change, so anything in which its
    // own copy differed is replaced. Without a stored entry only the plot's copy changes and the
    // list stays as it is.
    if (stored != m_schemes.end()) {
        change(*stored);
        scheme = *stored;
    } else {
        change(scheme);
    }
    m_pPlot->setScheme(scheme);
    m_pPlot->redraw(true);
}

// setupUi() connects this slot by its name, so renaming it or the spin box drops the connection
// without a compile error; the three toggled slots below depend on their names too. A value of 3
// gives a pen 3 wide, while 1 is turned into 0.
void ReviewFrame::on_spinDataWidth_valueChanged(int width)
{
    editScheme([width](MultiPlotScheme &scheme) {
        QPen pen = scheme.data();
        pen.setWidth(width == 1 ? 0 : width); // 1 is the cosmetic one-pixel pen
        scheme.setData(pen);
    });
}

// Switching lines off draws the samples as points; it does not hide the signal.
void ReviewFrame::on_buttonSetupLines_toggled(bool on)
{
    editScheme([on](MultiPlotScheme &scheme) {
        scheme.setDrawStyle(on ? MultiPlotScheme::DrawLines : MultiPlotScheme::DrawPoints);
    });
}

void ReviewFrame::on_buttonSetupHorzGrid_toggled(bool on)
{
    editScheme([on](MultiPlotScheme &scheme) { scheme.setDrawHorzGrid(on); });
}

void ReviewFrame::on_buttonSetupVertGrid_toggled(bool on)
{
    editScheme([on](MultiPlotScheme &scheme) { scheme.setDrawVertGrid(on); });
}
