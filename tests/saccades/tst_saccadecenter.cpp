/*
 * Builds real SaccadeCenter windows and checks their widgets, actions, plots, stored settings,
 * enabled states and closing. The tests share one path, an ini file in a temporary folder that is
 * new for each run of a test function, and the global appConfig is pointed at it. A window takes
 * its settings from that file while it is constructed and writes them back when it closes. A test
 * that feeds settings in therefore writes the file before it builds the window, and a test of what
 * is stored reads the file after the close. Dialogs that a test expects are answered by
 * DialogAnswers.
 */
#include "appconfig.h"
#include "detectionprofiles.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "formproperties.h"
#include "openfileevents.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "vexastring.h"

#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <cmath>

// The Saccades browser window: its form, starting state, enabled states,
// settings group and closing.
class TestSaccadeCenter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot whose name ends in _data with the slot of the same name without it: the
    // first runs once to fill the table, the second once per row. A new test with rows needs both
    // names spelled to match, or its rows are not used.
    void formObjects_data();
    void formObjects();
    void labelLook();
    void actions_data();
    void actions();
    void menusAndToolBar();
    void plotsAndTracks();
    void startingMembers();
    void timeCaptionsAndWindow_data();
    void timeCaptionsAndWindow();
    void shortcutsFollowTheSaccadeGroup();
    void formConnections();

    void enabledStates_data();
    void enabledStates();
    void lastSaccadeRemovedLeavesRemoveActions();

    void settingsRoundTrip();
    void settingsGroupWrittenWhole();
    void settingsWithoutGroupKeepDefaults();
    void settingsReadRules_data();
    void settingsReadRules();
    void detectionParamTexts_data();
    void detectionParamTexts();
    void geometry_data();
    void geometry();
    void unreadableSettingsFileKept();

    void closeFlow_data();
    void closeFlow();
    void openFileEvent();

private:
    // Both helpers read the file anew at each call, so they show what the window has written up to
    // that moment and must be called after the close whose result they check.
    QString groupText() const;
    QStringList groupKeys() const;

    // Created in init() and deleted in cleanup(), so it is valid just while a test function runs.
    // Deleting it removes the folder with the settings file and anything else the test put there.
    QTemporaryDir *m_dir = nullptr;
    // The full path of the settings file inside m_dir. It is kept apart from appConfig so that a
    // test can write or read the raw bytes of the file without going through the code under test.
    QString m_config;
};

// Qt Test calls this before each test function and, for one with rows, before each row again. No
// row can see settings that a window of an earlier row stored on closing.
void TestSaccadeCenter::init()
{
    // Numbers shown in the window follow the default locale: timeCaptionsAndWindow expects 3,00
    // under a Polish one. The C locale fixes the decimal point for the tests that compare such
    // texts, whatever the machine is set to.
    QLocale::setDefault(QLocale::c());
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_config = m_dir->filePath(QStringLiteral("vexamanager3.ini"));
    QVERIFY(appConfig.setConfigFile(m_config));
    // Removed after the path is set, so whatever setting the path may have left there is gone too.
    // closeFlow takes the existence of this file as the sign that the window wrote its settings,
    // which holds just because it starts out absent.
    QFile::remove(m_config);
}

// Runs after a failed test as well. A failing QVERIFY or QCOMPARE returns from the test function
// at once, so putting back shared state at the end of a test would be skipped; here it is not.
void TestSaccadeCenter::cleanup()
{
    // The default locale belongs to the whole process, and timeCaptionsAndWindow changes it.
    QLocale::setDefault(QLocale::c());
    delete m_dir;
    m_dir = nullptr;
}

// The lines of the window's group, without its header.
QString TestSaccadeCenter::groupText() const
{
    const QString text = QString::fromUtf8(fileBytes(m_config));
    const QString header = QStringLiteral("[SACCADE_CENTER]\n");
    const int start = text.indexOf(header);
    // A group that is missing gives an empty text, the same as a group without lines, so
    // groupKeys() returns an empty list for both. A test that must tell the two apart has to look
    // at the file itself.
    if (start < 0)
        return QString();
    // The search begins at the header, so a group that stands before this one is not taken for its
    // end. For an empty group the newline of the header itself matches, and the length below comes
    // to 0.
    const int end = text.indexOf(QLatin1String("\n["), start);
    // The added 1 keeps the newline that ends the last line. With the header at 0 and 17
    // characters long, a line a=1 fills 17 to 19 and the match is found at 20, so the length is 20
    // - 0 - 17 + 1 = 4: the line and its newline. When no group follows, -1 takes the rest of the
    // text.
    return text.mid(start + header.size(), end < 0 ? -1 : end - start - header.size() + 1);
}

// The keys of the group in the order in which they stand in the file. Callers compare the whole
// list, so a key that is missing, added, repeated or moved fails the test. Each line is cut at its
// first equals sign: win_pos=40,30 gives win_pos, and a value may hold further equals signs.
QStringList TestSaccadeCenter::groupKeys() const
{
    QStringList keys;
    for (const QString &line : groupText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        keys << line.section(QLatin1Char('='), 0, 0);
    return keys;
}

// Each row names an object of the window, one of its properties and the value expected there. The
// values are those of a window built without a settings file, since init() removed it.
void TestSaccadeCenter::formObjects_data()
{
    FormProperties::addColumns();
    const auto row = FormProperties::addRow;
    row("SaccadeCenterBase", "windowTitle", QStringLiteral("Saccades browser"));
    row("SaccadeCenterBase", "size", QSize(1037, 735));
    row("groupSource", "title", QStringLiteral("Data source"));
    row("groupDesc", "title", QString());
    row("labelSaccFileDesc", "text", QStringLiteral("Saccades file"));
    row("labelDataFileDesc", "text", QStringLiteral("Vexa data file"));
    row("labelSaccFile", "text", QString());
    row("labelSaccFile", "minimumWidth", 22);
    row("labelDataFile", "minimumWidth", 22);
    row("labelNum", "text", QString());
    row("labelLeftEye", "text", QStringLiteral("Left eye"));
    row("labelRightEye", "text", QStringLiteral("Right eye"));
    row("labelDurationDesc", "text", QStringLiteral("Duration [ms]"));
    row("labelFixationDesc_2", "text", QStringLiteral("Fixation [ms]"));
    row("labelAmplitudeDesc", "text", QStringLiteral("Amplitude [deg]"));
    row("labelVelocityPeakDesc_2", "text", QStringLiteral("Peak velocity [deg/s]"));
    row("labelSlopeDesc", "text", QStringLiteral("Acceleration [deg/s<sup>2</sup>]"));
    row("labelAmplitudeHorzDesc", "text", QStringLiteral("Horiz. amplitude [deg]"));
    row("label_3", "text", QStringLiteral("Horiz. amplitude [deg]"));
    row("label_4", "text", QStringLiteral("Vert. amplitude [deg]"));
    row("labelBeginLeft", "minimumWidth", 75);
    row("labelBegin", "minimumWidth", 75);
    row("labelFixation", "minimumWidth", 10);
    row("labelSlopeLeft", "minimumWidth", 10);
    row("labelAmplitudeVert", "text", QString());
    row("tabPlot", "currentIndex", 0);
    row("radioPosAuto", "checked", true);
    row("radioPosConst", "checked", false);
    row("radioVelAuto", "checked", true);
    row("radioVelFit", "checked", false);
    row("radioPosAuto", "toolTip",
        QStringLiteral("Adjust scale to eye position signal in the time window"));
    row("radioVelAuto", "toolTip",
        QStringLiteral("Adjust scale to eye velocity signal in the time window"));
    row("radioVelConst", "toolTip",
        QStringLiteral("Adjust scale to the largest saccade in the data set"));
    row("radioPosFit", "toolTip", QStringLiteral("Adjust scale to the currently selected saccade"));
    row("radioVelFit", "text", QStringLiteral("fit"));
    row("scrollTime", "maximum", 0);
    row("scrollTime", "singleStep", 0);
    row("scrollTime", "pageStep", 0);
    row("textLabel2", "text", QStringLiteral("Time window"));
    row("textLabel4", "text", QStringLiteral("[s]"));
    row("buttonSaccPrev", "toolTip", QStringLiteral("Go to previous saccade"));
    row("buttonSaccCurrent", "toolTip",
        QStringLiteral("Center time window on the current saccade"));
    row("buttonSaccNext", "iconSize", QSize(32, 32));
    row("buttonPosScaleZoomIn", "toolTip", QStringLiteral("Manually zoom out position scale"));
    row("buttonPosScaleZoomOut", "toolTip", QStringLiteral("Manually zoom in position scale"));
    row("buttonVelScaleReset", "toolTip", QStringLiteral("Reset velocity scale to intial values"));
    row("buttonTimeZoomIn", "toolTip", QStringLiteral("Zoom in time scale"));
    row("buttonTimeZoomOut", "autoRaise", true);
    row("buttonTimeZoomOut", "text", QString());
    // No fixed minimum: the plots take what their fonts need.
    row("m_pHorzVelLeft", "minimumSize", QSize(0, 0));
    row("m_pVertPosRight", "m_bHorzScaleInverted", false);
}

// A new window is built for every row, so a row checks the state right after construction and the
// order of the rows does not matter.
void TestSaccadeCenter::formObjects()
{
    SaccadeCenter window;
    FormProperties::verify(&window);
}

void TestSaccadeCenter::labelLook()
{
    SaccadeCenter window;
    // Paths are shown as they are, never as markup.
    QCOMPARE(window.labelSaccFile->textFormat(), Qt::PlainText);
    QCOMPARE(window.labelDataFile->textFormat(), Qt::PlainText);
    window.labelSaccFile->setText(QStringLiteral("/data/<b>bold</b>.sacc"));
    QVERIFY(!window.labelSaccFile->text().isEmpty());
    // Taken as markup, the text would be drawn as /data/bold.sacc and need no more than that
    // width. Taken as it is, the two tags are drawn too, so the label must ask for more room than
    // the stripped path needs.
    QCOMPARE(window.labelSaccFile->sizeHint().width()
                 > window.labelSaccFile->fontMetrics().horizontalAdvance(
                     QStringLiteral("/data/bold.sacc")),
             true);
    // The unit of acceleration is drawn with a superscript.
    QCOMPARE(window.labelSlopeDesc->textFormat(), Qt::AutoText);
    // A label set to AutoText uses this same test to choose between plain and rich text. If it
    // failed, the sup tags would stand in the caption as letters.
    QVERIFY(Qt::mightBeRichText(window.labelSlopeDesc->text()));
    for (QLabel *label : {window.labelNum, window.labelBegin, window.labelEndLeft,
                          window.labelAmplitudeVertLeft, window.labelSlope}) {
        QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(label->frameShadow(), QFrame::Sunken);
    }
    QCOMPARE(window.labelTimeWindow->alignment(), Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(window.labelTimeWindow->frameShape(), QFrame::Panel);
    QCOMPARE(window.labelSaccFile->frameShape(), QFrame::StyledPanel);
}

// The expected texts and keys of the commands, one row for each action checked. Some actions that
// menusAndToolBar lists, such as actionFileExportVexa, have no row here, so a change to their
// texts is not noticed by this table.
void TestSaccadeCenter::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<QString>("group");

    // The object name doubles as the row name, so a failure tells which action is meant. An empty
    // shortcut stands for no key, and an empty group for an action that belongs to no action
    // group.
    auto row = [](const char *name, const char *text, const char *tip, const char *shortcut,
                  bool icon, const char *group) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text)
                            << QString::fromLatin1(tip) << QString::fromLatin1(shortcut) << icon
                            << QString::fromLatin1(group);
    };
    const char *none = "";
    row("actionFileDetect", "&Detect saccades and blinks", "Detect saccades and blinks", "Ctrl+D",
        true, none);
    row("actionFileDetectBlinksHorz", "&Detect saccades and blinks (blinks from horizontal)",
        "Detect saccades and blinks (blinks from horizontal eye movement signal)", none, true,
        none);
    row("actionFileRedetect", "&Re-detect saccades", "Re-detect saccades in the current data file",
        none, true, none);
    // Without a tool tip of their own the stripped text stands in.
    row("actionFileOpen", "&Open...", "Open", "Ctrl+O", true, none);
    row("actionFileSave", "&Save", "Save", "Ctrl+S", true, none);
    // Here the stripping can be followed: from the text Save &As... the mnemonic sign and the
    // trailing dots are dropped, which leaves Save As as the tool tip.
    row("actionFileSaveAs", "Save &As...", "Save As", "Ctrl+Shift+S", true, none);
    row("actionFileExportText", "Export saccades as &Text file", "Export saccades to a text file",
        none, false, none);
    row("actionFileExportLabels", "Export as &Labels file",
        "Export saccades and blinks as labels to the Vexa labels file", none, false, none);
    row("actionFileExportSPIC", "Export fixations (SPIC)",
        "Export fixations to text file to be read into SPIC file", none, false, none);
    row("actionFileClose", "&Close", "Close", none, true, none);
    row("actionEditDetectParams", "Saccades detection parameters",
        "Edit saccades detection parameters", none, true, "actionGroupEdit");
    row("actionEditBlinksDetectParams", "Blinks detection parameters",
        "Edit blinks detection parameters", none, true, none);
    row("actionEditOptions", "Options", "SaccadeCenter options", none, true, "actionGroupEdit");
    row("actionSaccFirst", "First", "First saccade", "Home", true, "actionGroupSaccade");
    row("actionSaccPrev", "Previous", "Previous saccade", "PgUp", true, "actionGroupSaccade");
    row("actionSaccNext", "Next", "Next saccade", "PgDown", true, "actionGroupSaccade");
    row("actionSaccLast", "Last", "Last saccade", "End", true, "actionGroupSaccade");
    row("actionSaccRemoveCurrent", "Remove current", "Remove current", "Del", true,
        "actionGroupSaccade");
    row("actionSaccRemoveSelected", "Remove selected", "Remove selected", none, false,
        "actionGroupSaccade");
    row("actionSaccMainSeqSelected", "Seleced saccades main sequence diagram",
        "Main sequence diagram of selected saccades", none, true, "actionGroupSaccade");
    row("actionSaccStatisticSelected", "Selected saccades statistic",
        "Statistic of selected saccades", none, true, "actionGroupSaccade");
    row("actionTimeZoomIn", "Zoom in time window", "Zoom in time scale", "Ctrl++", true, none);
    row("actionTimeZoomOut", "Zoom out time window", "Zoom out time scale", "Ctrl+-", true, none);
}

void TestSaccadeCenter::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, group);

    SaccadeCenter window;
    auto *action = window.findChild<QAction *>(name);
    // Stops the row if the name finds no action, before the pointer is used below.
    QVERIFY(action);
    QTEST(action->text(), "text");
    QTEST(action->toolTip(), "toolTip");
    // The portable form spells keys the same on each platform and in each language, as in
    // Ctrl+Shift+S or PgUp. The native form could differ from the table on another system.
    QTEST(action->shortcut().toString(QKeySequence::PortableText), "shortcut");
    QTEST(!action->icon().isNull(), "hasIcon");
    QVERIFY(!action->isCheckable());
    // An action outside the groups must be a direct child of the window. For one inside a group
    // just the name of the group is compared, and its parent is left open.
    if (group.isEmpty()) {
        QCOMPARE(action->actionGroup(), nullptr);
        QCOMPARE(action->parent(), &window);
    } else {
        QVERIFY(action->actionGroup());
        QCOMPARE(action->actionGroup()->objectName(), group);
    }
}

namespace {

// Turns a menu or tool bar into a list that can be compared in one step. A separator has no name
// worth comparing, so it becomes a bar sign, and the comparison covers where the separators stand
// as well as the order of the actions.
QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

} // namespace

// Checks which commands the menus and the tool bar offer and in what order. The lists are compared
// whole, so adding a command to a menu means adding it here at the same place.
void TestSaccadeCenter::menusAndToolBar()
{
    SaccadeCenter window;
    QCOMPARE(window.menuBar(), window.menubar);
    const QList<QAction *> menus = window.menubar->actions();
    QCOMPARE(menus.size(), 4);
    QCOMPARE(menus.at(0)->menu(), window.File);
    QCOMPARE(menus.at(1)->menu(), window.PopupMenu_3);
    QCOMPARE(menus.at(2)->menu(), window.menuView);
    QCOMPARE(menus.at(3)->menu(), window.PopupMenu_2);
    QCOMPARE(window.File->title(), QStringLiteral("&File"));
    QCOMPARE(window.PopupMenu_3->title(), QStringLiteral("Edit"));
    QCOMPARE(window.menuView->title(), QStringLiteral("View"));
    QCOMPARE(window.PopupMenu_2->title(), QStringLiteral("Saccade"));

    QCOMPARE(
        actionNames(window.File->actions()),
        QStringList({"actionFileDetect", "actionFileDetectBlinksHorz", "actionFileRedetect", "|",
                     "actionFileOpen", "actionFileSave", "actionFileSaveAs", "|",
                     "actionFileExportText", "actionFileExportBlinksText", "actionFileExportLabels",
                     "actionFileExportVexa", "actionFileExportSamples", "actionFileExportSPIC", "|",
                     "actionFileClose"}));
    QCOMPARE(actionNames(window.PopupMenu_3->actions()),
             QStringList({"actionEditDetectParams", "actionEditBlinksDetectParams", "|",
                          "actionEditOptions"}));
    // The time window's zoom, whose buttons a small screen may not show.
    QCOMPARE(actionNames(window.menuView->actions()),
             QStringList({"actionTimeZoomIn", "actionTimeZoomOut"}));
    QCOMPARE(
        actionNames(window.PopupMenu_2->actions()),
        QStringList({"actionSaccFirst", "actionSaccPrev", "actionSaccCurrent", "actionSaccNext",
                     "actionSaccLast", "|", "actionSaccRemoveCurrent", "actionSaccRemoveSelected",
                     "|", "actionSaccPlotCurrent", "actionSaccPlotAll", "actionSaccMainSeq",
                     "actionSaccStatistic", "|", "actionSaccPlotSelected",
                     "actionSaccMainSeqSelected", "actionSaccStatisticSelected"}));
    QCOMPARE(actionNames(window.toolBar->actions()),
             QStringList({"actionFileDetect", "actionFileRedetect", "|", "actionFileOpen",
                          "actionFileSave", "|", "actionSaccPrev", "actionSaccNext", "|",
                          "actionSaccPlotCurrent", "actionSaccPlotAll", "actionSaccMainSeq",
                          "actionSaccStatistic", "|", "actionSaccPlotSelected",
                          "actionSaccMainSeqSelected", "actionSaccStatisticSelected", "|",
                          "actionSaccRemoveCurrent"}));
    QCOMPARE(window.toolBarArea(window.toolBar), Qt::TopToolBarArea);
    QCOMPARE(window.toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Every saccade action belongs to the group that saccades enable.
    for (QAction *action : window.findChildren<QAction *>())
        QCOMPARE(action->objectName().startsWith(QLatin1String("actionSacc")),
                 action->actionGroup() == window.actionGroupSaccade);
    // The two are actionEditDetectParams and actionEditOptions, as actions_data() has it. The
    // parameters of the blinks, though in the same menu, stand outside this group.
    QCOMPARE(window.actionGroupEdit->actions().size(), 2);
    QCOMPARE(window.centralWidget(), window.widget);
    // Asked through findChild because QMainWindow::statusBar() creates a bar when there is none,
    // so calling it would bring about the very thing that must be absent.
    QCOMPARE(window.findChild<QStatusBar *>(), nullptr);
}

void TestSaccadeCenter::plotsAndTracks()
{
    SaccadeCenter window;
    // The order is part of the contract: first the right eye, then the left, and for each the
    // horizontal position and velocity followed by the vertical position and velocity. The checks
    // below work out the eye and the kind of signal from the index alone.
    const QList<CurvePlot *> plots
        = {window.m_pHorzPosRight, window.m_pHorzVelRight, window.m_pVertPosRight,
           window.m_pVertVelRight, window.m_pHorzPosLeft,  window.m_pHorzVelLeft,
           window.m_pVertPosLeft,  window.m_pVertVelLeft};
    const QStringList titles = {"Right eye h position [deg]", "Right eye h velocity [deg/s]",
                                "Right eye v position [deg]", "Right eye v velocity [deg/s]",
                                "Left eye h position [deg]",  "Left eye h velocity [deg/s]",
                                "Left eye v position [deg]",  "Left eye v velocity [deg/s]"};
    // Checked before the loop, whose at() calls need all eight entries.
    QCOMPARE(window.tracks.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const EyeSignalTrack &track = window.tracks.at(i);
        CurvePlot *plot = plots.at(i);
        QCOMPARE(track.plot, plot);
        QCOMPARE(track.leftEye, i >= 4);
        // A track without a recording has no source signal, which -1 stands for, since 0 would be
        // a usable index.
        QCOMPARE(track.sourceIndex, -1);
        QVERIFY(track.samples.isEmpty() && track.signalPoints.isEmpty());
        QVERIFY(!track.dragging && !track.selecting);
        QCOMPARE(plot->vertTitle(), titles.at(i));
        QCOMPARE(plot->vertMin(), 0.0);
        // Odd places hold velocity, even places position. Track 5, for example, is the horizontal
        // velocity of the left eye: 5 is at least 4, so leftEye is true, and 5 % 2 is 1, so the
        // scale ends at 500 and not at 50.
        QCOMPARE(plot->vertMax(), i % 2 ? 500.0 : 50.0);
        QCOMPARE(plot->horzMin(), 0.0);
        QCOMPARE(plot->horzMax(), 5.0);
        QCOMPARE(plot->scaleType(), CurvePlot::ScaleFixed);
        QVERIFY(!plot->showHorzTitle());
        QVERIFY(plot->showHorzScale());
        QVERIFY(plot->showToolTips());
        QVERIFY(plot->toolTipsNameFilter().isEmpty());
        QCOMPARE(plot->frameShape(), QFrame::StyledPanel);
        QCOMPARE(plot->gridPen().style(), Qt::DotLine);
        QCOMPARE(plot->gridPen().color(), QColor(210, 210, 210));
        QCOMPARE(plot->curveCount(), 1);
        const auto curve = plot->curve(track.signalCurveId);
        // Looking up an unknown id gives the end of the list, which must not be dereferenced. The
        // check has to stay ahead of the lines that read the curve.
        QVERIFY(curve != plot->curveListEnd());
        QCOMPARE(curve->name(), QStringLiteral("Signal"));
        QCOMPARE(curve->pen().color(), QColor(Qt::black));
        // In Qt a pen of width 0 is cosmetic: it is drawn one pixel wide at any scale.
        QCOMPARE(curve->pen().widthF(), 0.0);
        QCOMPARE(curve->style(), Curve::StyleLines);
    }
}

// The state of a window before any file or stored setting has touched it. Other tests rely on
// these numbers as the fallback: settingsReadRules and detectionParamTexts expect them wherever a
// stored value is refused.
void TestSaccadeCenter::startingMembers()
{
    SaccadeCenter window;
    QCOMPARE(window.tracksInUse, 0);
    QCOMPARE(window.sampleCount, 0);
    QCOMPARE(window.posScaleMax, 10.0);
    QCOMPARE(window.velScaleMax, 100.0);
    QCOMPARE(window.time_window, 3000.0);
    QCOMPARE(window.currentSaccade, -1);
    QVERIFY(window.saccades.isEmpty() && window.blinks.isEmpty());
    // isEmpty() is true for a null string as well, so the names are also checked not to be null. A
    // fresh window must hold an empty string here and not an unset one.
    QVERIFY(!window.saccFileName.isNull() && window.saccFileName.isEmpty());
    QVERIFY(!window.dataFileName.isNull() && window.dataFileName.isEmpty());
    QCOMPARE(window.screenshot_format, QStringLiteral("PNG"));
    // The statistics sheet's 640 x 480 is the least it opens at, not a kept size.
    QCOMPARE(window.stat_dialog.floor, QSize(640, 480));
    // Size and position are optional values and stay unset until there is something to keep.
    // settingsGroupWrittenWhole builds on this: with both unset, no key of the statistics sheet is
    // written.
    QVERIFY(!window.stat_dialog.size && !window.stat_dialog.position);
    QVERIFY(!window.dir_open.isEmpty());
    QCOMPARE(window.saccParams.local, 7);
    QCOMPARE(window.saccParams.gap, 50);
    QCOMPARE(window.saccParams.max_time, 300);
    QCOMPARE(window.saccParams.min_slope, 15000.0);
    QCOMPARE(window.saccParams.max_amp, 500.0);
    QCOMPARE(window.blinkParams.peak_vel_1, 200.0);
    QCOMPARE(window.blinkParams.max_peaks_distance, 150);
    QCOMPARE(window.blinkParams.max_amplitude_relation, 1.4);
    QCOMPARE(window.blinkParams.max_duration, 500);
    QCOMPARE(window.saccHeader.mode, quint32(1));
    // 45000 samples at 500 per second are 90 seconds. Unit 2 is minutes, so the text reads 1
    // minute and 30 seconds, with three decimals.
    QCOMPARE(SaccadeCenter::timeString(45000, 500.0, 2, false), QStringLiteral("1:30.000"));
    QCOMPARE(SaccadeCenter::timeUnitSuffix(0), QStringLiteral("smp"));
    // The time window label is wide enough for a minute with four decimals.
    const QFontMetrics metrics = window.labelTimeWindow->fontMetrics();
    QCOMPARE(window.labelTimeWindow->minimumWidth(),
             metrics.horizontalAdvance(QStringLiteral("60.0000")));
}

// Each row gives the lines of the settings group, the locale, and the texts that must follow from
// them. A null group means that no file is written at all, which is how the first two rows reach
// the defaults.
void TestSaccadeCenter::timeCaptionsAndWindow_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("timeWindow");

    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QTest::newRow("defaults") << QByteArray() << QLocale::c() << "Begin [s]"
                              << "End [s]"
                              << "3.00";
    QTest::newRow("comma locale") << QByteArray() << polish << "Begin [s]"
                                  << "End [s]"
                                  << "3,00";
    // The stored time window is in milliseconds and the label shows seconds: 1500 gives 1.50. The
    // captions follow time_units, here 0 for samples.
    QTest::newRow("samples, 1.5 s")
        << QByteArray("time_units=0\ntime_window=1500\n") << QLocale::c() << "Begin [smp]"
        << "End [smp]"
        << "1.50";
    // The unit changes the captions and leaves the time window label in seconds, so 3000 ms still
    // reads 3.00 and not a fraction of an hour.
    QTest::newRow("hours") << QByteArray("time_units=3\n") << QLocale::c() << "Begin [h]"
                           << "End [h]"
                           << "3.00";
    // A unit that the program does not know is not replaced by the default. Its suffix is empty,
    // which leaves the brackets in the captions with nothing between them.
    QTest::newRow("unknown unit kept") << QByteArray("time_units=7\n") << QLocale::c() << "Begin []"
                                       << "End []"
                                       << "3.00";
}

void TestSaccadeCenter::timeCaptionsAndWindow()
{
    QFETCH(QByteArray, group);
    QFETCH(QLocale, locale);
    QFETCH(QString, begin);
    QFETCH(QString, end);

    // Set before the window is built, because the label is read right after construction and has
    // to be formatted with this locale by then.
    QLocale::setDefault(locale);
    // isNull() and not isEmpty(): a null group leaves the file absent, while an empty one would
    // still write the header of the group.
    if (!group.isNull())
        QVERIFY(writeFileBytes(m_config, "[SACCADE_CENTER]\n" + group));
    SaccadeCenter window;
    QCOMPARE(window.labelBeginDesc->text(), begin);
    QCOMPARE(window.labelBeginDesc_2->text(), begin);
    QCOMPARE(window.labelEndDesc->text(), end);
    QCOMPARE(window.labelEndDesc_2->text(), end);
    QTEST(window.labelTimeWindow->text(), "timeWindow");
}

// Sends real key presses to the window, first without and then with a saccade, and counts which
// actions fire. It checks the keys as well as the enabled state, since a disabled action does not
// answer its shortcut.
void TestSaccadeCenter::shortcutsFollowTheSaccadeGroup()
{
    // Ctrl+D asks for a data file: cancelled.
    DialogAnswers dialogs;
    SaccadeCenter window;
    window.show();
    window.activateWindow();
    // Qt matches shortcuts against the active window. Without this wait the key presses could
    // arrive too early and trigger nothing, which would also make the check without saccades pass
    // for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy detect(window.actionFileDetect, &QAction::triggered);
    // This action is also named Detect in the menu but has no shortcut. It is watched to show that
    // Ctrl+D reaches the plain detection and nothing else.
    QSignalSpy horz(window.actionFileDetectBlinksHorz, &QAction::triggered);
    QSignalSpy prev(window.actionSaccPrev, &QAction::triggered);
    QSignalSpy next(window.actionSaccNext, &QAction::triggered);
    QSignalSpy first(window.actionSaccFirst, &QAction::triggered);
    QSignalSpy last(window.actionSaccLast, &QAction::triggered);
    QSignalSpy remove(window.actionSaccRemoveCurrent, &QAction::triggered);
    // Delete stands last on purpose of the order: should it leave the window without saccades, the
    // group may be disabled and a key sent after it would no longer count.
    const QList<Qt::Key> saccadeKeys
        = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete};

    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(detect.count(), 1);
    QCOMPARE(horz.count(), 0);

    // No saccades: the saccade keys do nothing.
    for (Qt::Key key : saccadeKeys)
        QTest::keyClick(&window, key);
    QCOMPARE(prev.count() + next.count() + first.count() + last.count() + remove.count(), 0);

    // The list is filled directly, so the window does not learn of it by itself. updateActions()
    // has to follow before the saccade keys can work.
    window.saccades.append(VexaSaccade());
    window.updateActions();
    for (Qt::Key key : saccadeKeys)
        QTest::keyClick(&window, key);
    QCOMPARE(prev.count(), 1);
    QCOMPARE(next.count(), 1);
    QCOMPARE(first.count(), 1);
    QCOMPARE(last.count(), 1);
    QCOMPARE(remove.count(), 1);
}

// Checks that signals of the form are connected to the window without triggering what they do,
// which for some would open dialogs. It proves that a connection exists, not which slot it leads
// to.
void TestSaccadeCenter::formConnections()
{
    SaccadeCenter window;
    // Slots bound by name and the explicit connections of the constructor.
    struct Probe
    {
        // The signal is kept as the text that the SIGNAL macro makes, because
        // QObject::disconnect() accepts it in that form. An unknown name compiles and shows up as
        // a failure at run time.
        QObject *sender;
        const char *signal;
    };
    const QList<Probe> probes = {
        {window.actionFileDetect, SIGNAL(triggered(bool))},
        {window.actionFileClose, SIGNAL(triggered(bool))},
        {window.actionSaccStatisticSelected, SIGNAL(triggered(bool))},
        {window.buttonSaccPrev, SIGNAL(clicked(bool))},
        {window.buttonSaccCurrent, SIGNAL(clicked(bool))},
        {window.buttonSaccNext, SIGNAL(clicked(bool))},
        {window.buttonPosScaleZoomIn, SIGNAL(clicked(bool))},
        {window.buttonVelScaleReset, SIGNAL(clicked(bool))},
        {window.buttonTimeZoomOut, SIGNAL(clicked(bool))},
        {window.radioPosAuto, SIGNAL(clicked(bool))},
        {window.radioPosConst, SIGNAL(clicked(bool))},
        {window.radioVelFit, SIGNAL(clicked(bool))},
        {window.scrollTime, SIGNAL(valueChanged(int))},
        {window.m_pVertVelLeft, SIGNAL(mouseWheel(int, int, int))},
        {window.m_pHorzPosRight,
         SIGNAL(mousePress(int, int, Qt::MouseButton, Qt::KeyboardModifiers))},
        {window.m_pHorzPosLeft,
         SIGNAL(mouseRelease(int, int, Qt::MouseButton, Qt::KeyboardModifiers))},
        {window.m_pVertPosLeft,
         SIGNAL(mouseDoubleClick(int, int, Qt::MouseButton, Qt::KeyboardModifiers))},
        {window.m_pHorzVelRight, SIGNAL(mouseMove(int, int))},
    };
    for (const Probe &probe : probes) {
        // disconnect() returns true when it removed at least one connection, and the null slot
        // matches whichever slot of the window is bound. The probe uses the connection up, so
        // listing the same sender and signal twice would fail on the second entry.
        const bool connected = QObject::disconnect(probe.sender, probe.signal, &window, nullptr);
        QVERIFY2(connected, probe.signal);
    }
}

// All four combinations, because the two conditions are independent: some commands need a data
// file, others need saccades, and each must ignore the other condition.
void TestSaccadeCenter::enabledStates_data()
{
    QTest::addColumn<bool>("withSaccades");
    QTest::addColumn<bool>("withDataFile");
    QTest::addRow("empty") << false << false;
    QTest::addRow("saccades only") << true << false;
    QTest::addRow("data file only") << false << true;
    QTest::addRow("saccades and data file") << true << true;
}

// Sets the public members directly instead of loading files, then lets updateActions() work out
// the states. This keeps the test to the rule itself, and no recording has to exist at the path.
void TestSaccadeCenter::enabledStates()
{
    QFETCH(bool, withSaccades);
    QFETCH(bool, withDataFile);

    SaccadeCenter window;
    if (withSaccades)
        window.saccades.append(VexaSaccade());
    if (withDataFile)
        window.dataFileName = m_dir->filePath(QStringLiteral("rec1.vexa"));
    window.updateActions();

    QCOMPARE(window.groupDesc->isEnabled(), withSaccades);
    QCOMPARE(window.groupSource->isEnabled(), withSaccades);
    // Detecting again and saving under a name depend on the data file alone. In the row with just
    // a data file they are enabled while both group boxes and the exports are not.
    QCOMPARE(window.actionFileRedetect->isEnabled(), withDataFile);
    QCOMPARE(window.actionFileSaveAs->isEnabled(), withDataFile);
    // The blink export follows the saccades, not the (empty) blink list.
    QVERIFY(window.blinks.isEmpty());
    for (QAction *action : {window.actionFileExportText, window.actionFileExportBlinksText,
                            window.actionFileExportLabels, window.actionFileExportVexa,
                            window.actionFileExportSamples, window.actionFileExportSPIC})
        QVERIFY2(action->isEnabled() == withSaccades, qPrintable(action->objectName()));
    QCOMPARE(window.actionGroupSaccade->isEnabled(), withSaccades);
    // The group and its members are checked separately, since a member can be disabled on its own
    // while its group is enabled.
    for (QAction *action : window.actionGroupSaccade->actions())
        QVERIFY2(action->isEnabled() == withSaccades, qPrintable(action->objectName()));
    // Untouched by the enabled states: the unsaved state and the commands that need nothing.
    QVERIFY(!window.actionFileSave->isEnabled());
    for (QAction *action :
         {window.actionFileDetect, window.actionFileDetectBlinksHorz, window.actionFileOpen,
          window.actionFileClose, window.actionEditDetectParams,
          window.actionEditBlinksDetectParams, window.actionEditOptions})
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
}

// Walks one window through saccades, none, and saccades again. enabledStates() uses a new window
// for each state, so it would not notice a state that sticks after a change.
void TestSaccadeCenter::lastSaccadeRemovedLeavesRemoveActions()
{
    SaccadeCenter window;
    window.saccades.append(VexaSaccade());
    window.updateActions();
    QVERIFY(window.actionSaccRemoveCurrent->isEnabled());
    window.saccades.clear();
    window.updateActions();
    QVERIFY(!window.actionGroupSaccade->isEnabled());
    QVERIFY(!window.actionSaccRemoveCurrent->isEnabled());
    QVERIFY(!window.actionFileExportBlinksText->isEnabled());
    QVERIFY(!window.groupDesc->isEnabled());
    // With saccades again, the whole group comes back.
    window.saccades.append(VexaSaccade());
    window.updateActions();
    // QActionGroup leaves out an action that was disabled by its own call when the group is
    // enabled again. If the remove actions were switched off one by one and not through the group,
    // they could stay off here.
    QVERIFY(window.actionSaccRemoveCurrent->isEnabled());
    QVERIFY(window.actionSaccRemoveSelected->isEnabled());
}

// Changes the settings in one window, closes it, and expects a second window to start with the
// same values. A new setting should be added in both halves, or a key that is not written or not
// read goes unnoticed.
void TestSaccadeCenter::settingsRoundTrip()
{
    // Declared outside the inner block, since the first window and its settings are gone by the
    // time the values are compared.
    SaccadeCenterSettings changed;
    {
        SaccadeCenter window;
        SaccadeCenterSettings &s = window.settings;
        s.ask_for_signals_selection_confirmation = false;
        s.export_include_title = false;
        s.export_include_file = false;
        s.export_include_freq = false;
        s.export_include_fields = false;
        s.export_separator = QStringLiteral(";");
        s.time_units = 2;
        s.plot_font = QFont(QStringLiteral("Serif"), 13);
        // Each colour and each pen width below is used once, so a value stored under the key of
        // its neighbour, or read into the wrong member, makes a comparison fail.
        s.plot_bkg = QColor(1, 2, 3);
        s.plot_frg = QColor(4, 5, 6);
        s.plot_grid = QColor(7, 8, 9);
        s.plot_eye_signal = QPen(QColor(10, 11, 12), 1.0, Qt::DotLine);
        s.plot_sacc_left = QPen(QColor(13, 14, 15), 3.0);
        s.plot_sacc_right = QPen(QColor(16, 17, 18), 4.0);
        s.plot_sacc_sel = QPen(QColor(19, 20, 21), 5.0);
        s.plot_blinks = QPen(QColor(22, 23, 24), 6.0, Qt::DashDotLine);
        s.use_custom_print_scheme = false;
        s.print_font = QFont(QStringLiteral("Sans"), 7);
        s.print_bkg = QColor(25, 26, 27);
        s.print_frg = QColor(28, 29, 30);
        s.print_grid = QColor(31, 32, 33);
        s.print_eye_signal = QPen(QColor(34, 35, 36), 2.0);
        s.print_sacc_left = QPen(QColor(37, 38, 39), 8.0);
        s.print_sacc_right = QPen(QColor(40, 41, 42), 9.0);
        s.print_sacc_sel = QPen(QColor(43, 44, 45), 10.0);
        s.print_blinks = QPen(QColor(46, 47, 48), 11.0, Qt::DotLine);
        s.export_labels_on_signal = false;
        s.export_labels_color = QColor(49, 50, 51);
        s.export_blink_labels_color = QColor(52, 53, 54);
        s.export_vexa_window = 5000;
        s.export_vexa_update = 250;
        s.export_samples_arbitrary_units = true;
        s.export_samples_calib_factor = false;
        s.export_samples_calib_unit = false;
        s.export_samples_frequency = false;
        s.export_samples_index = false;
        s.export_samples_direction = false;
        s.export_samples_offset = false;
        s.export_samples_invert = false;
        s.screenshot_size = QSize(800, 600);
        // The members were set directly, so the bold fonts still belong to the old plain ones.
        // They are brought in line before the copy is taken.
        s.updateBoldFonts();
        changed = s;
        // From here on the values are members of the window itself and not of its settings struct,
        // but they are stored in the same group.
        window.dir_open = m_dir->filePath(QStringLiteral("recordings"));
        window.saccParams.local = 9;
        window.saccParams.min_amp = 1.25;
        window.blinkParams.min_vel = 33.5;
        window.blinkParams.max_peaks_distance = 120;
        window.screenshot_format = QStringLiteral("JPG");
        window.stat_dialog.position = QPoint(12, 34);
        window.stat_dialog.size = QSize(700, 500);
        window.time_window = 4500.0;
        window.show();
        // Closing is what writes the file. The window is also destroyed at the end of the block,
        // so the second one can get the values from nowhere but the file.
        QVERIFY(window.close());
    }
    SaccadeCenter window;
    const SaccadeCenterSettings &s = window.settings;
    QCOMPARE(s.ask_for_signals_selection_confirmation, false);
    QCOMPARE(s.export_include_title, false);
    QCOMPARE(s.export_include_file, false);
    QCOMPARE(s.export_include_freq, false);
    QCOMPARE(s.export_include_fields, false);
    QCOMPARE(s.export_separator, QStringLiteral(";"));
    QCOMPARE(s.time_units, 2);
    QCOMPARE(s.plot_font, changed.plot_font);
    // The group has no key for a bold font, as the list in settingsGroupWrittenWhole shows. The
    // second window must derive it from the plain font it has read.
    QCOMPARE(s.plot_font_bold, SaccadeCenterSettings::boldFont(changed.plot_font));
    QCOMPARE(s.plot_bkg, changed.plot_bkg);
    QCOMPARE(s.plot_frg, changed.plot_frg);
    QCOMPARE(s.plot_grid, changed.plot_grid);
    QCOMPARE(s.plot_eye_signal, changed.plot_eye_signal);
    QCOMPARE(s.plot_sacc_left, changed.plot_sacc_left);
    QCOMPARE(s.plot_sacc_right, changed.plot_sacc_right);
    QCOMPARE(s.plot_sacc_sel, changed.plot_sacc_sel);
    QCOMPARE(s.plot_blinks, changed.plot_blinks);
    QCOMPARE(s.use_custom_print_scheme, false);
    QCOMPARE(s.print_font, changed.print_font);
    QCOMPARE(s.print_font_bold.weight(), int(QFont::Bold));
    QCOMPARE(s.print_font_bold.pointSize(), 7);
    QCOMPARE(s.print_bkg, changed.print_bkg);
    QCOMPARE(s.print_frg, changed.print_frg);
    QCOMPARE(s.print_grid, changed.print_grid);
    QCOMPARE(s.print_eye_signal, changed.print_eye_signal);
    QCOMPARE(s.print_sacc_left, changed.print_sacc_left);
    QCOMPARE(s.print_sacc_right, changed.print_sacc_right);
    QCOMPARE(s.print_sacc_sel, changed.print_sacc_sel);
    QCOMPARE(s.print_blinks, changed.print_blinks);
    QCOMPARE(s.export_labels_on_signal, false);
    QCOMPARE(s.export_labels_color, changed.export_labels_color);
    QCOMPARE(s.export_blink_labels_color, changed.export_blink_labels_color);
    QCOMPARE(s.export_vexa_window, 5000);
    QCOMPARE(s.export_vexa_update, 250);
    QCOMPARE(s.export_samples_arbitrary_units, true);
    QCOMPARE(s.export_samples_calib_factor, false);
    QCOMPARE(s.export_samples_calib_unit, false);
    QCOMPARE(s.export_samples_frequency, false);
    QCOMPARE(s.export_samples_index, false);
    QCOMPARE(s.export_samples_direction, false);
    QCOMPARE(s.export_samples_offset, false);
    QCOMPARE(s.export_samples_invert, false);
    QCOMPARE(s.screenshot_size, QSize(800, 600));
    QCOMPARE(window.dir_open, m_dir->filePath(QStringLiteral("recordings")));
    QCOMPARE(window.saccParams.local, 9);
    QCOMPARE(window.saccParams.min_amp, 1.25);
    // Left unchanged in the first window. The saccade parameters share one stored text separated
    // by semicolons, so this shows that changing local and min_amp did not shift or reset a
    // neighbour.
    QCOMPARE(window.saccParams.gap, 50);
    QCOMPARE(window.blinkParams.min_vel, 33.5);
    QCOMPARE(window.blinkParams.max_peaks_distance, 120);
    QCOMPARE(window.screenshot_format, QStringLiteral("JPG"));
    QCOMPARE(window.stat_dialog.position, std::optional<QPoint>(QPoint(12, 34)));
    QCOMPARE(window.stat_dialog.size, std::optional<QSize>(QSize(700, 500)));
    QCOMPARE(window.time_window, 4500.0);
    QCOMPARE(window.labelTimeWindow->text(), QStringLiteral("4.50"));
    // Unit 2 was stored, and its suffix is m, so the captions were made from the settings that
    // were read and not from the default seconds.
    QCOMPARE(window.labelBeginDesc->text(), QStringLiteral("Begin [m]"));
}

// Closing replaces the window's group as a whole and leaves other groups alone. A key that the
// file lacked is written with its default, and old_key disappears because the window does not know
// it.
void TestSaccadeCenter::settingsGroupWrittenWhole()
{
    // Only time_window stored, with a key of an older version and another group.
    QVERIFY(writeFileBytes(m_config,
                           "[OTHER]\nkept=1\n\n"
                           "[SACCADE_CENTER]\nold_key=5\ntime_window=1500\n"));
    SaccadeCenter window;
    QCOMPARE(window.time_window, 1500.0);
    QCOMPARE(window.labelTimeWindow->text(), QStringLiteral("1.50"));
    // Keys missing from the stored group keep their defaults, although the group itself exists.
    QCOMPARE(window.settings.time_units, 1);
    QCOMPARE(window.settings.export_separator, QStringLiteral("\t"));
    window.show();
    QVERIFY(window.close());

    QCOMPARE(groupKeys(),
             QStringList({"win_max",
                          "win_pos",
                          "win_size",
                          "dir_open",
                          "time_units",
                          "ask_for_signals_selection_confirmation",
                          "plot_font",
                          "plot_bkg",
                          "plot_frg",
                          "plot_grid",
                          "plot_eye_signal",
                          "plot_sacc_left",
                          "plot_sacc_right",
                          "plot_sacc_sel",
                          "plot_blinks",
                          "use_custom_print_scheme",
                          "print_font",
                          "print_bkg",
                          "print_frg",
                          "print_grid",
                          "print_eye_signal",
                          "print_sacc_left",
                          "print_sacc_right",
                          "print_sacc_sel",
                          "print_blinks",
                          "export_include_title",
                          "export_include_file",
                          "export_include_freq",
                          "export_include_fields",
                          "export_separator",
                          "export_labels_on_signal",
                          "export_labels_color",
                          "export_blink_labels_color",
                          "sacc_det_params",
                          "blink_det_params",
                          "export_vexa_window",
                          "export_vexa_update",
                          "export_samples_arbitrary_units",
                          "export_samples_calib_factor",
                          "export_samples_calib_unit",
                          "export_samples_frequency",
                          "export_samples_index",
                          "export_samples_direction",
                          "export_samples_offset",
                          "export_samples_invert",
                          "screenshot_size",
                          "screenshot_format",
                          // The statistics sheet was never opened: its
                          // least size is no stored one.
                          "time_window"}));
    const QString group = groupText();
    // The newline in front ties the match to the start of a line, so that a longer key with the
    // same ending cannot match, and the one behind it ties the match to the end of the value. This
    // works for each key but the first, which has no newline in front because groupText() drops
    // the header.
    QVERIFY(group.contains(QLatin1String("\nexport_separator=\t\n")));
    QVERIFY(group.contains(QLatin1String("\nplot_bkg=255,255,255\n")));
    QVERIFY(group.contains(QLatin1String("\nplot_blinks=255,0,255,2,2\n")));
    // Version 2 of the text, then the defaults that startingMembers checks: 7 for local and 50 for
    // gap, and 300 for max_time after one more value. The match ends there, so later fields are
    // left open.
    QVERIFY(group.contains(QLatin1String("\nsacc_det_params=Version;2;7;50;20;300;")));
    QVERIFY(group.contains(QLatin1String("\nblink_det_params=Version;1;")));
    QVERIFY(group.contains(QLatin1String("\nexport_samples_arbitrary_units=0\n")));
    QVERIFY(group.contains(QLatin1String("\nscreenshot_size=1600,1200\n")));
    // Stored as 1500 and written back with ten decimals and a point, so the text in the file can
    // change while the value does not.
    QVERIFY(group.contains(QLatin1String("\ntime_window=1500.0000000000\n")));
    // The foreign group must keep its place at the top of the file as well as its line.
    QVERIFY(fileBytes(m_config).startsWith("[OTHER]\nkept=1\n"));
}

// The other group holds keys with the same names as this window's. Their values must not leak in:
// the time window stays 3000 and not 10.
void TestSaccadeCenter::settingsWithoutGroupKeepDefaults()
{
    QVERIFY(writeFileBytes(m_config, "[SIGNALS_REVIEW]\ntime_units=0\ntime_window=10\n"));
    SaccadeCenter window;
    const SaccadeCenterSettings defaults;
    QCOMPARE(window.settings.time_units, defaults.time_units);
    QCOMPARE(window.settings.plot_sacc_sel, defaults.plot_sacc_sel);
    QCOMPARE(window.settings.plot_blinks.style(), Qt::DashLine);
    QCOMPARE(window.settings.plot_blinks.capStyle(), Qt::SquareCap);
    QCOMPARE(window.settings.plot_blinks.joinStyle(), Qt::BevelJoin);
    QCOMPARE(window.settings.print_eye_signal.widthF(), 3.0);
    QCOMPARE(window.settings.plot_font_bold.weight(), int(QFont::Bold));
    QCOMPARE(window.time_window, 3000.0);
}

// Each row gives lines of the group and all five results, so a row that stores one key also checks
// that the others keep their defaults. The rules differ by key: sizes and times must be positive,
// while time_units takes whatever number is read, even the 0 that comes from a word.
void TestSaccadeCenter::settingsReadRules_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<double>("timeWindow");
    QTest::addColumn<int>("vexaWindow");
    QTest::addColumn<int>("vexaUpdate");
    QTest::addColumn<QSize>("screenshot");
    QTest::addColumn<int>("timeUnits");

    const QSize shot(1600, 1200);
    QTest::newRow("zero values fall back")
        << QByteArray("time_window=0\nexport_vexa_window=0\nexport_vexa_update=0\n"
                      "screenshot_size=0,0\n")
        << 3000.0 << 3000 << 300 << shot << 1;
    QTest::newRow("negative values fall back")
        << QByteArray("time_window=-2.5\nexport_vexa_window=-1\nexport_vexa_update=-300\n"
                      "screenshot_size=-5,40\n")
        << 3000.0 << 3000 << 300 << shot << 1;
    // One side that is not positive refuses the whole size. The valid 640 is not combined with a
    // default height.
    QTest::newRow("half-empty screenshot falls back")
        << QByteArray("screenshot_size=640,0\n") << 3000.0 << 3000 << 300 << shot << 1;
    // An integer or double that is no number reads as 0, which the positive values refuse.
    QTest::newRow("unparsable values")
        << QByteArray("time_window=wide\nexport_vexa_window=x\ntime_units=hours\n"
                      "screenshot_size=big\n")
        << 3000.0 << 3000 << 300 << shot << 0;
    // For these values being positive is enough, and no upper limit applies. Just the time window
    // has one, which the rows below test.
    QTest::newRow("odd values stay as stored")
        << QByteArray("export_vexa_window=1\nexport_vexa_update=999999\n"
                      "screenshot_size=1,1\ntime_units=7\n")
        << 3000.0 << 1 << 999999 << QSize(1, 1) << 7;
    // A time window longer than the zoom's longest could never be zoomed back
    // (an infinite one not even drawn); a short one zooms out as usual.
    const QVector<QPair<const char *, double>> windows
        = {{"500", 500.0},   {"60000", 60000.0},  {"1500.5", 1500.5}, {"0.5", 0.5},
           {"499.9", 499.9}, {"60000.1", 3000.0}, {"1e300", 3000.0},  {"inf", 3000.0},
           {"-inf", 3000.0}, {"nan", 3000.0}};
    // The longest time window is 60000 ms and is itself allowed: 60000 is kept, while 60000.1
    // falls back to 3000 and is not cut down to the limit. There is no such limit at the lower
    // end, where 0.5 stays 0.5.
    for (const auto &w : windows)
        QTest::addRow("time window %s", w.first) << "time_window=" + QByteArray(w.first) + "\n"
                                                 << w.second << 3000 << 300 << shot << 1;
}

void TestSaccadeCenter::settingsReadRules()
{
    QFETCH(QByteArray, group);
    QVERIFY(writeFileBytes(m_config, "[SACCADE_CENTER]\n" + group));
    SaccadeCenter window;
    QTEST(window.time_window, "timeWindow");
    QTEST(window.settings.export_vexa_window, "vexaWindow");
    QTEST(window.settings.export_vexa_update, "vexaUpdate");
    QTEST(window.settings.screenshot_size, "screenshot");
    QTEST(window.settings.time_units, "timeUnits");
}

// The parameters of each detector are stored as one text: the word Version, a number, then the
// values. In the first row 5 and 40 are local and gap and the final 400.0 is max_amp; for the
// blinks 150.0 is peak_vel_1 and the final 400 is max_duration. The columns pick out values near
// both ends, so a shift of the fields shows.
void TestSaccadeCenter::detectionParamTexts_data()
{
    QTest::addColumn<QByteArray>("sacc");
    QTest::addColumn<QByteArray>("blink");
    QTest::addColumn<int>("local");
    QTest::addColumn<int>("gap");
    QTest::addColumn<double>("maxAmp");
    QTest::addColumn<double>("peakVel1");
    QTest::addColumn<int>("maxDuration");

    QTest::newRow("current versions")
        << QByteArray("Version;2;5;40;10;200;30.0;90.0;12000.0;0.5;400.0")
        << QByteArray("Version;1;150.0;80.0;120;10.0;12.0;0.5;1.5;80;400") << 5 << 40 << 400.0
        << 150.0 << 400;
    // Texts the parsers do not recognise leave the window's defaults.
    QTest::newRow("too few fields") << QByteArray("Version;2;5;40") << QByteArray("Version;1;150.0")
                                    << 7 << 50 << 500.0 << 200.0 << 500;
    // A text of another layout is refused whole. Its numbers could be parsed, but they would land
    // in the wrong members, so both detectors keep their defaults.
    QTest::newRow("old blink version, unversioned saccade text of 7 fields")
        << QByteArray("5;1;40;10;200;30.0;90.0")
        << QByteArray("Version;0;150.0;80.0;120;10.0;12.0;0.5;1.5;80;400") << 7 << 50 << 500.0
        << 200.0 << 500;
    // A version newer than the known one is refused just like an older one, even though its fields
    // look the same.
    QTest::newRow("newer blink version, empty saccade text")
        << QByteArray("") << QByteArray("Version;2;150.0;80.0;120;10.0;12.0;0.5;1.5;80;400") << 7
        << 50 << 500.0 << 200.0 << 500;
    QTest::newRow("no version word")
        << QByteArray("garbage") << QByteArray("garbage") << 7 << 50 << 500.0 << 200.0 << 500;
    // The data core converts a version-1 saccade text: its second field is no longer used.
    QTest::newRow("version-1 saccade text converted")
        << QByteArray("Version;1;5;99;40;10;200;30.0;90.0;12000.0;0.5;400.0") << QByteArray() << 5
        << 40 << 400.0 << 200.0 << 500;
    // Edited by hand beyond what the dialogs allow: taken as the dialogs would take them.
    QTest::newRow("beyond the ranges")
        << QByteArray("Version;2;5;99999;10;200;30.0;90.0;12000.0;0.5;400.0")
        << QByteArray("Version;1;99999.0;80.0;1;10.0;12.0;0.5;1.5;80;100000") << 5 << 10000 << 400.0
        << 1000.0 << 3000;
    // Here the texts are well formed and a single value is bad, so just that value falls back:
    // max_amp becomes 500 and peak_vel_1 becomes 200, while local 5, gap 40 and max_duration 400
    // are taken from the text.
    QTest::newRow("not numbers") << QByteArray("Version;2;5;40;10;200;nan;90.0;12000.0;0.5;inf")
                                 << QByteArray("Version;1;nan;80.0;120;10.0;12.0;0.5;1.5;80;400")
                                 << 5 << 40 << 500.0 << 200.0 << 400;
}

void TestSaccadeCenter::detectionParamTexts()
{
    QFETCH(QByteArray, sacc);
    QFETCH(QByteArray, blink);
    QByteArray group = "[SACCADE_CENTER]\nsacc_det_params=" + sacc + "\n";
    // A null blink text leaves the key out, which differs from a key with an empty value. The
    // saccade key is written in every row, even with nothing after the equals sign.
    if (!blink.isNull())
        group += "blink_det_params=" + blink + "\n";
    QVERIFY(writeFileBytes(m_config, group));
    SaccadeCenter window;
    // QTEST compares with the type of the column, so the integer members are converted to int,
    // whatever type they have themselves.
    QTEST(int(window.saccParams.local), "local");
    QTEST(int(window.saccParams.gap), "gap");
    QTEST(window.saccParams.max_amp, "maxAmp");
    QTEST(window.blinkParams.peak_vel_1, "peakVel1");
    QTEST(int(window.blinkParams.max_duration), "maxDuration");
    // Every value is one the dialogs can show.
    QVERIFY(std::isfinite(window.saccParams.init_vel));
    // shown() gives the parameters as the dialog would present them. Equality means the value was
    // already inside the range when the window took it: a stored gap of 99999 must have become
    // 10000 on reading, not later when the dialog opens.
    QCOMPARE(SaccadeProfile::shown(window.saccParams).gap, window.saccParams.gap);
    QCOMPARE(BlinkProfile::shown(window.blinkParams).peak_vel_1, window.blinkParams.peak_vel_1);
}

// What is stored depends on the state at the close: a normal window keeps its place and size, a
// maximised one just the fact that it is maximised, and a minimised one nothing. The null winMax
// of the last row means that there is no value to compare.
void TestSaccadeCenter::geometry_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("winMax");
    QTest::newRow("normal") << int(Qt::WindowNoState)
                            << QStringList({"win_max", "win_pos", "win_size"}) << QByteArray("0");
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << QStringList({"win_max"})
                               << QByteArray("1");
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << QStringList() << QByteArray();
}

void TestSaccadeCenter::geometry()
{
    QFETCH(int, state);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, winMax);

    // Geometry of an earlier close is dropped with the rest of the group.
    QVERIFY(
        writeFileBytes(m_config, "[SACCADE_CENTER]\nwin_max=0\nwin_pos=5,6\nwin_size=700,500\n"));
    SaccadeCenter window;
    // Both numbers differ from those stored in the file, so the check of the written text cannot
    // pass on values left over from before.
    window.move(40, 30);
    window.resize(1200, 1000);
    window.setWindowState(Qt::WindowStates(state));
    window.show();
    QVERIFY(window.close());
    const QStringList written = groupKeys();
    QStringList geometryKeys;
    for (const QString &key : written)
        if (key.startsWith(QLatin1String("win_")))
            geometryKeys << key;
    // Compares the exact list, so in the minimised row the three keys that stood in the file must
    // be gone and not merely unchanged.
    QCOMPARE(geometryKeys, keys);
    if (!winMax.isNull())
        QVERIFY(groupText().contains(QLatin1String("win_max=") + QString::fromLatin1(winMax)));
    // The widget's own position and size, without the frame.
    if (keys.contains(QStringLiteral("win_size"))) {
        QCOMPARE(window.size(), QSize(1200, 1000));
        QVERIFY(groupText().contains(QLatin1String("\nwin_pos=40,30\nwin_size=1200,1000\n")));
    }
}

// When the settings cannot be read, the window works with its defaults but must not store them on
// closing. Otherwise a passing read failure would replace the user's settings with defaults.
void TestSaccadeCenter::unreadableSettingsFileKept()
{
    const QByteArray stored = "[SACCADE_CENTER]\ntime_window=1500\n";
    QVERIFY(writeFileBytes(m_config, stored));
    QFile::setPermissions(m_config, QFileDevice::Permissions());
    QFile probe(m_config);
    // Some users, such as root, can read a file without any permission set. The case cannot be
    // produced then, so the permissions are put back and the test is skipped.
    if (probe.open(QIODevice::ReadOnly)) {
        QFile::setPermissions(m_config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QSKIP("Permissions do not stop this user from reading");
    }
    {
        SaccadeCenter window;
        // The default and not the stored 1500, which shows that the file really was not read.
        QCOMPARE(window.time_window, 3000.0);
        window.show();
        QVERIFY(window.close());
    }
    // The test has to be able to read the file again before it can compare the bytes.
    QFile::setPermissions(m_config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(fileBytes(m_config), stored);
}

void TestSaccadeCenter::closeFlow_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("answer"); // "0", "1", "2", "escape", or "" for no question
    QTest::addColumn<bool>("closed");

    QTest::newRow("nothing unsaved: no question") << false << "" << true;
    QTest::newRow("discard and close") << true << "1" << true;
    QTest::newRow("cancel") << true << "2" << false;
    QTest::newRow("escape goes back") << true << "escape" << false;
    // Save goes through Save As, whose dialog is cancelled: still unsaved.
    QTest::newRow("save that leaves changes unsaved") << true << "0" << false;
    // The first character is the number of the button, and the rest tells closeFlow() to answer
    // Save As with a real path. The row above it uses the same button but cancels that dialog.
    QTest::newRow("save and close") << true << "0 saved" << true;
}

// Closes a window that has, or has not, unsaved changes and answers the question as the row says.
// It then checks everything that may follow: whether the window went, how many dialogs came, and
// which files exist.
void TestSaccadeCenter::closeFlow()
{
    QFETCH(bool, unsaved);
    QFETCH(QString, answer);
    QFETCH(bool, closed);

    DialogAnswers dialogs;
    SaccadeCenter window;
    window.saccades.append(VexaSaccade());
    window.dataFileName = m_dir->filePath(QStringLiteral("rec1.vexa"));
    window.updateActions();
    // Whether Save is enabled is how the window knows of unsaved changes. updateActions() does not
    // touch it, so it is set here by hand.
    window.actionFileSave->setEnabled(unsaved);
    window.show();

    QString question;
    QStringList buttons;
    // Starts as true and is combined with each picture found, so one missing icon is enough to
    // turn it false.
    bool pictures = true;
    if (!answer.isEmpty()) {
        // The function runs in place of the user while close() is still waiting for the dialog. It
        // copies the texts out, because they are compared after close() has returned.
        dialogs.push([&](DialogSeam::Request &r) {
            question = r.dialog->findChild<QLabel *>(QStringLiteral("question"))->text();
            pictures = !r.dialog->findChild<QLabel *>(QStringLiteral("pixmap"))
                            ->pixmap(Qt::ReturnByValue)
                            .isNull();
            for (int i = 0; i < 3; ++i) {
                auto *button
                    = r.dialog->findChild<QToolButton *>(QStringLiteral("button%1").arg(i));
                buttons << button->text();
                pictures = pictures && !button->icon().isNull();
            }
            // The key goes to the real dialog and the dialog's own result is passed on, so this
            // tests what Escape does there. Returning the number of the cancel button would test
            // just the window.
            if (answer == QLatin1String("escape")) {
                QTest::keyClick(r.dialog, Qt::Key_Escape);
                return QVariant(r.dialog->result());
            }
            // Just the first character is read, so 0 saved gives button 0, the same as 0.
            return QVariant(answer.left(1).toInt());
        });
    }
    const bool saves = answer.startsWith(QLatin1Char('0'));
    const QString saccFile = m_dir->filePath(QStringLiteral("rec1.sacc"));
    // The answers are used in the order they were pushed: the question first, then Save As. An
    // empty string stands for a cancelled file dialog.
    if (saves)
        dialogs.push(answer == QLatin1String("0 saved") ? saccFile : QString());

    QCOMPARE(window.close(), closed);
    QCOMPARE(window.isVisible(), !closed);
    // No dialog without unsaved changes, the question and Save As when saving, and the question
    // alone for the other answers.
    QCOMPARE(dialogs.requests().size(), answer.isEmpty() ? 0 : saves ? 2 : 1);
    QCOMPARE(QFile::exists(saccFile), closed && saves);
    if (!answer.isEmpty()) {
        QCOMPARE(dialogs.requests().first().parent, &window);
        QCOMPARE(question,
                 QStringLiteral("There are unsaved changes in the current data!\n"
                                "What would you like to do?"));
        QCOMPARE(buttons,
                 QStringList({"   Save changes and close", "   Don't save changes and close",
                              "   Cancel and go back to saccades browser"}));
        QVERIFY(pictures);
    }
    // The settings are written exactly when the window closed; the data stay.
    QCOMPARE(QFile::exists(m_config), closed);
    QCOMPARE(window.saccades.size(), 1);
    // Just a save that succeeded clears the mark. After closing without saving the changes still
    // count as unsaved, although the window is no longer visible.
    QCOMPARE(window.actionFileSave->isEnabled(), unsaved && !(closed && saves));
}

// Files can be handed to the window as posted events. The test sends types it must ignore first,
// then the one it must act on, and tells them apart by the dialogs that appear.
void TestSaccadeCenter::openFileEvent()
{
    DialogAnswers dialogs;
    SaccadeCenter window;
    // Other custom events are ignored.
    QCoreApplication::postEvent(&window, new QEvent(QEvent::Type(QEvent::User + 7)));
    QCoreApplication::postEvent(&window, new OpenSaccFileEvent(QStringLiteral("/data/a.sacc")));
    // Delivers the posted events at once, without running an event loop. Posted events belong to
    // Qt, which deletes them after delivery, so the test creates them with new and does not delete
    // them.
    QCoreApplication::sendPostedEvents(&window);
    QCOMPARE(dialogs.requests().size(), 0);
    // The open-file event reaches the saccade file opener, without the unsaved question.
    window.actionFileSave->setEnabled(true);
    QCoreApplication::postEvent(&window, new OpenFileEvent(QStringLiteral("/data/a.sacc")));
    QCoreApplication::sendPostedEvents(&window);
    // Exactly one dialog, the message about the failed load. Save is enabled at this point, so a
    // question about unsaved changes would have come as an extra request.
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().kind, DialogSeam::Request::Message);
    QCOMPARE(dialogs.requests().first().title, window.windowTitle());
    QCOMPARE(dialogs.requests().first().text, QStringLiteral("Failed to load saccades!"));
}

QTEST_MAIN(TestSaccadeCenter)
#include "tst_saccadecenter.moc"
