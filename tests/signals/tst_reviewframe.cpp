/*
 * Tests a signals review window by building it, comparing its widgets and members with expected
 * values, and reading back what it leaves in a settings file. Each test runs against a fresh
 * temporary folder, and the global appConfig is pointed at a file there before a window is built,
 * because the window reads its settings while it is constructed and writes them when it closes.
 * The order is therefore: write the settings text, construct the window, change it, close it, then
 * read the file or build a second window. The close tests also queue scripted dialog answers,
 * which must be in place before close() is called.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "formproperties.h"
#include "inifile.h"
#include "openfileevents.h"
#include "reviewframe.h"
#include "testrecording.h"
#include "vexareader.h"
#include "videodlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

// The Signals browser window: starting state, settings group, closing.
class TestReviewFrame : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these two slots by name and runs them around each test function, and around
    // each row of a data-driven one, so no row sees files left by another.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the suffix.
    // Renaming one of the pair without the other breaks that link.
    void startingWidgets_data();
    void startingWidgets();
    void startingMembers();
    void menus();
    void modeButtons();
    void formConnections();
    void schemeInUseSetsToggles_data();
    void schemeInUseSetsToggles();
    void toggleEditsStoredScheme();

    void settingsRoundTrip();
    void settingsWithoutGroupKeepDefaults();
    void settingsReadRules_data();
    void settingsReadRules();

    void closeFlow_data();
    void closeFlow();
    void closeStoresCalibrationThenLabels();

private:
    // These helpers stay out of the private slots section because Qt Test would otherwise run them
    // as tests.
    QString configText() const;
    void writeConfig(const QString &text) const;

    // Owned by this class: created in init() and deleted in cleanup(), so it is valid just while a
    // test runs.
    QTemporaryDir *m_dir = nullptr;
    QString m_config;
};

void TestReviewFrame::init()
{
    // The folder is made anew for each run, so a test that stores files cannot influence the next
    // one. Deleting the object in cleanup() also removes the folder and what is in it.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_config = m_dir->filePath(QStringLiteral("vexamanager.ini"));
    QVERIFY(appConfig.setConfigFile(m_config));
    // Tests start with no settings file, whatever setConfigFile() may have left at the path.
    // closeFlow() depends on this: it takes the file's existence as proof that closing stored the
    // settings.
    QFile::remove(m_config);
}

void TestReviewFrame::cleanup()
{
    delete m_dir;
    // Reset so that no stale pointer is left between two runs.
    m_dir = nullptr;
}

QString TestReviewFrame::configText() const
{
    QFile file(m_config);
    // A missing file gives an empty string instead of a failure here, so the caller's own
    // comparison fails and reports it.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TestReviewFrame::writeConfig(const QString &text) const
{
    // Call this before constructing the window under test, as the settings are read during
    // construction. The text is flushed and the file closed when the local QFile goes out of scope
    // at the end of this method.
    QFile file(m_config);
    // A failing QVERIFY returns from this helper alone. The calling test is marked as failed but
    // carries on with its next line.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void TestReviewFrame::startingWidgets_data()
{
    // Qt Test needs the columns to exist before the first row is added.
    FormProperties::addColumns();
    const auto row = FormProperties::addRow;
    row("ReviewFrameBase", "windowTitle", QStringLiteral("Signals browser"));
    // Without a loaded recording the settings and range frames start disabled, which disables the
    // widgets inside them too. Tests that click such widgets must enable the frame first.
    row("frameSettings", "enabled", false);
    row("frameRange", "enabled", false);
    row("labelSelection", "enabled", false);
    row("labelSelection", "text", QStringLiteral("Selection range 0 s"));
    row("labelStatus", "text", QString());
    row("buttonSave", "enabled", false);
    row("buttonSave", "shortcut", QKeySequence(QStringLiteral("Ctrl+S")));
    row("buttonLoad", "text", QStringLiteral("Open"));
    // Enum values are cast to int so that the expected value is held as a plain number.
    row("buttonLoad", "popupMode", int(QToolButton::MenuButtonPopup));
    row("buttonClose", "focusPolicy", int(Qt::TabFocus));
    row("buttonModeArrow", "checked", true);
    row("buttonModeMeasure", "checked", false);
    row("buttonModeCalibrate", "text", QStringLiteral("Calib"));
    row("buttonModeCalibrate", "toolButtonStyle", int(Qt::ToolButtonIconOnly));
    row("buttonModeTimePeriod", "toolTip", QStringLiteral("Time period label mode"));
    row("buttonModeVideoPlayer", "autoExclusive", true);
    row("buttonSetupLines", "toolTip", QStringLiteral("Draw lines between data points"));
    row("buttonPlay", "enabled", true);
    row("buttonPause", "enabled", false);
    row("buttonStop", "enabled", false);
    row("buttonPlay", "autoRaise", false);
    row("buttonVideoPlay", "enabled", false);
    row("buttonVideoFile", "enabled", true);
    row("buttonVideoSync", "enabled", false);
    row("buttonVideoSync", "toolTip", QStringLiteral("Set vexa-video synchronisation time"));
    row("labelPlayTime", "minimumWidth", 75);
    // The spin box cannot show less than 1, although a pen width may be 0.
    // schemeInUseSetsToggles() covers how a stored 0 is displayed.
    row("spinDataWidth", "minimum", 1);
    row("spinDataWidth", "maximum", 10);
    row("spinDataWidth", "value", 1);
    row("listSignals", "selectionMode", int(QAbstractItemView::MultiSelection));
    row("listSignals", "spacing", 2);
    row("m_pPlot", "minimumSize", QSize(300, 100));
}

void TestReviewFrame::startingWidgets()
{
    ReviewFrame window;
    FormProperties::verify(&window);
}

void TestReviewFrame::startingMembers()
{
    // init() left no settings file, so the values below are the built-in ones, which also apply to
    // keys missing from a stored group.
    ReviewFrame window;
    // isHidden() is used because this window is never shown: isVisible() would be false for each
    // child, hidden on purpose or not.
    QVERIFY(window.frameAudioPlayer->isHidden());
    QVERIFY(window.frameVideoPlayer->isHidden());
    QCOMPARE(window.m_nMode, 1);
    QCOMPARE(window.m_nAudioSignal, -1);
    QVERIFY(window.m_pAudioOutput == nullptr);
    QVERIFY(window.m_sFileName.isEmpty());
    QCOMPARE(window.m_nSignalCount, 0);
    QCOMPARE(window.m_sWindowTitle, QStringLiteral("Signals browser"));
    // There is one built-in scheme even with nothing stored, and the current scheme name and the
    // plot both refer to it. Other tests rely on this when they call m_schemes.first().
    QCOMPARE(window.m_schemes.size(), 1);
    QCOMPARE(window.m_schemes.first().name(), QStringLiteral("MultiPlot default scheme"));
    QCOMPARE(window.m_sCurrentScheme, QStringLiteral("MultiPlot default scheme"));
    QCOMPARE(window.m_pPlot->scheme().name(), QStringLiteral("MultiPlot default scheme"));
    QCOMPARE(window.m_lastLabelTemplate.templateName, QStringLiteral("Last label template"));
    QCOMPARE(window.m_lastLabelTemplate.labelName, QStringLiteral("New label name"));
    QCOMPARE(window.m_lastLabelTemplate.labelColor, QColor(Qt::magenta));
    QCOMPARE(window.m_options.printScheme.name(), QStringLiteral("MultiPlot print scheme"));
    QCOMPARE(window.m_options.printScheme.data().width(), 3);
    QCOMPARE(window.m_options.printScheme.marker().style(), Qt::DashLine);
    QCOMPARE(window.m_options.fastDrawTime, 30);
    QCOMPARE(window.m_options.printerOrientation, 1);
    QCOMPARE(window.m_sLabelExportFilter, QStringLiteral("Text file (*.txt)"));
    QCOMPARE(window.m_screenshotSize, QSize(1024, 768));
    QCOMPARE(window.m_sScreenshotFormat, QStringLiteral("BMP"));
    // The labels manager's 640 x 480 is the least it opens at, not a kept size.
    QCOMPARE(window.m_markersManager.floor, QSize(640, 480));
    // Both are unset, which is different from holding the floor value above.
    QVERIFY(!window.m_markersManager.size && !window.m_markersManager.position);
    QVERIFY(window.m_labelTemplates.isEmpty());
    QVERIFY(window.m_mruFiles.isEmpty());
    QVERIFY(window.m_favoriteViews.isEmpty());
    QVERIFY(window.m_pMenuMRU->actions().isEmpty());
    QCOMPARE(window.buttonLoad->menu(), window.m_pMenuMRU);
    QVERIFY(window.m_pVideoDlg && window.m_pVideoDlg->parent() == &window);
    // The tests keep windows on the stack and read their members after close(). With this
    // attribute set, closing would make Qt delete an object that was not allocated with new.
    QVERIFY(!window.testAttribute(Qt::WA_DeleteOnClose));

    // The plot, the selector and the icons.
    QCOMPARE(window.m_pPlot->horzTitle(), QStringLiteral("Time"));
    QCOMPARE(window.m_pPlot->horzUnits(), QStringLiteral("s"));
    // The same number as the default of the fast draw precision option. settingsRoundTrip() shows
    // that a stored option value ends up in this tolerance.
    QCOMPARE(window.m_pPlot->fastDrawingTolerance(), 1.5);
    QCOMPARE(window.rangeSelector->minimalSelection(), 0.1);
    QCOMPARE(window.rangeSelector->step(), 0.1);
    // The selector takes its colours from its palette. HighlightedText carries the rangeCenter
    // option, which is red by default and is stored as "255,0,0".
    QCOMPARE(window.rangeSelector->palette().color(QPalette::Active, QPalette::Highlight),
             QColor(Qt::yellow));
    QCOMPARE(window.rangeSelector->palette().color(QPalette::Active, QPalette::HighlightedText),
             QColor(Qt::red));
    // The object name is passed as the failure message, so a missing icon can be traced to its
    // button.
    for (QToolButton *button : window.findChildren<QToolButton *>())
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
    QVERIFY(!window.buttonClose->icon().isNull());
    // Just the end of the style sheet is compared, so its earlier part can change without failing
    // this test.
    QVERIFY(window.listSignals->styleSheet().endsWith(
        QStringLiteral("stop: 0 #FBFDFF, stop: 1 #EDF5FF); }")));
}

void TestReviewFrame::menus()
{
    ReviewFrame window;
    // Turns a menu into one string per entry, "text|shortcut|state", with "-" for a separator. A
    // disabled action "Print current page" with Ctrl+P becomes "Print current page|Ctrl+P|off",
    // and one without a shortcut has nothing between the bars. Order, wording, shortcut and
    // enabled state are thus checked in a single list comparison.
    auto describe = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions()) {
            out << (a->isSeparator() ? QStringLiteral("-")
                                     : QStringLiteral("%1|%2|%3")
                                           .arg(a->text(), a->shortcut().toString(),
                                                a->isEnabled() ? "on" : "off"));
        }
        return out;
    };
    QCOMPARE(describe(window.m_pMenuLabels),
             QStringList({"Open labels||off", "Add labels||off", "Save labels||off",
                          "Save labels as...||off", "Export labels...||off", "-",
                          "Manage labels||off", "Clear labels||off"}));
    QCOMPARE(describe(window.m_pMenuSetup),
             QStringList({"General||on", "Plot style||on", "Signals scale||off", "-",
                          "Print selected range|Ctrl+Shift+P|off", "Print current page|Ctrl+P|off",
                          "Acquire screenshot|Ctrl+I|off", "-", "Go to time...|Ctrl+G|off",
                          "Selection time|Ctrl+T|off"}));
    const QStringList plotMenu = describe(window.m_pMenuPlot);
    // Separators count as entries, so the 19 and the index 11 below shift when a separator is
    // added or removed.
    QCOMPARE(plotMenu.size(), 19);
    QCOMPARE(plotMenu.first(), QStringLiteral("Mark calibration point||on"));
    QCOMPARE(plotMenu.at(11), QStringLiteral("Show all signals||on"));
    QCOMPARE(plotMenu.last(), QStringLiteral("Edit signal scale...||on"));
    QCOMPARE(window.buttonLabels->menu(), window.m_pMenuLabels);
    QCOMPARE(window.buttonSetup->menu(), window.m_pMenuSetup);
    // The member pointers must refer to the very actions shown in the menu, so pointers are
    // compared and not texts. Index 2 is "Signals scale" in the list above.
    QVERIFY(window.m_pActionSetupScale == window.m_pMenuSetup->actions().at(2));
    QVERIFY(window.m_pActionSelectionTime == window.m_pMenuSetup->actions().last());
}

void TestReviewFrame::modeButtons()
{
    ReviewFrame window;
    // The search covers the settings frame and its descendants, and the group must be the one
    // button group found there.
    const QList<QButtonGroup *> groups = window.frameSettings->findChildren<QButtonGroup *>();
    QCOMPARE(groups.size(), 1);
    QStringList order;
    for (QAbstractButton *button : groups.first()->buttons())
        order << button->objectName();
    // The names come in the order in which the buttons were added to the group, so this pins the
    // order as well as the membership.
    QCOMPARE(
        order,
        QStringList({"buttonModeArrow", "buttonModeMeasure", "buttonModeNoiseStat",
                     "buttonModeCalibrate", "buttonModeZoom", "buttonModePoint",
                     "buttonModeSignalLine", "buttonModeTimeLine", "buttonModeSignalPeriod",
                     "buttonModeTimePeriod", "buttonModeAudioPlayer", "buttonModeVideoPlayer"}));
    QVERIFY(groups.first()->exclusive());
}

void TestReviewFrame::formConnections()
{
    ReviewFrame window;
    // click() does nothing on a disabled button, and a button inside a disabled frame counts as
    // disabled. Both frames start disabled, so they are opened by hand here.
    window.frameSettings->setEnabled(true);
    window.frameRange->setEnabled(true);
    window.buttonModeAudioPlayer->toggle();
    QVERIFY(!window.frameAudioPlayer->isHidden());
    window.buttonModeVideoPlayer->toggle();
    QVERIFY(!window.frameVideoPlayer->isHidden());
    QVERIFY(window.frameAudioPlayer->isHidden()); // the mode buttons are exclusive

    window.rangeSelector->setTotalRange(0, 100);
    window.rangeSelector->setSelectorRange(40);
    // The spy is created after the range has been set up, so the two calls above do not add to its
    // count.
    QSignalSpy ranges(window.rangeSelector, &PositionSelector::selectorRangeChange);
    window.buttonZoomIn->click();
    // Zooming in halves the selected range and zooming out doubles it: 40 becomes 20, then 40
    // again, then 80. The total range of 100 leaves room for 80, so no step is cut short, and each
    // of the three clicks gives one signal.
    QCOMPARE(window.rangeSelector->selectorRange(), 20.0);
    window.buttonZoomOut->click();
    window.buttonZoomOut->click();
    QCOMPARE(window.rangeSelector->selectorRange(), 80.0);
    QCOMPARE(ranges.count(), 3);
}

void TestReviewFrame::schemeInUseSetsToggles_data()
{
    QTest::addColumn<QString>("drawStyle");
    QTest::addColumn<bool>("horzGrid");
    QTest::addColumn<bool>("vertGrid");
    QTest::addColumn<int>("penWidth");
    // A width of 4 lies inside the spin box range, so the stored value and the shown value agree.
    QTest::newRow("points, no grids, wide pen") << "points" << false << false << 4;
    QTest::newRow("lines, horizontal grid") << "lines" << true << false << 1;
    // Width 0 is below the spin box minimum of 1, so here the shown value and the pen must differ.
    QTest::newRow("points, vertical grid, cosmetic pen") << "points" << false << true << 0;
}

void TestReviewFrame::schemeInUseSetsToggles()
{
    QFETCH(QString, drawStyle);
    QFETCH(bool, horzGrid);
    QFETCH(bool, vertGrid);
    QFETCH(int, penWidth);

    // The second stored scheme is the one in use.
    writeConfig(
        QStringLiteral("[SIGNALS_REVIEW]\nschemes_count=2\nscheme_name_0=Other\n"
                       "scheme_drawstyle_0=lines\nscheme_name_1=Mine\nscheme_drawstyle_1=%1\n"
                       "scheme_horzgrid_1=%2\nscheme_vertgrid_1=%3\nscheme_data_1=0,0,255,%4,1\n"
                       "current_multiplot_scheme=Mine\n")
            .arg(drawStyle)
            .arg(int(horzGrid))
            .arg(int(vertGrid))
            .arg(penWidth));
    // Construction reads the file and brings the toggles in line with scheme "Mine". Scheme
    // "Other" comes first in the list and has a different draw style in the "points" rows, so
    // picking the first scheme instead of the named one would fail there.
    ReviewFrame window;
    QCOMPARE(window.buttonSetupLines->isChecked(), drawStyle == QLatin1String("lines"));
    QCOMPARE(window.buttonSetupHorzGrid->isChecked(), horzGrid);
    QCOMPARE(window.buttonSetupVertGrid->isChecked(), vertGrid);
    // The spin box starts at 1 and runs its slot only when the value changes.
    QCOMPARE(window.spinDataWidth->value(), qMax(1, penWidth));
    const MultiPlotScheme shown = window.m_pPlot->scheme();
    QCOMPARE(shown.name(), QStringLiteral("Mine"));
    QCOMPARE(shown.drawStyle() == MultiPlotScheme::DrawLines, drawStyle == QLatin1String("lines"));
    QCOMPARE(shown.drawHorzGrid(), horzGrid);
    QCOMPARE(shown.drawVertGrid(), vertGrid);
    // The pen keeps its stored width even where the spin box shows something else. A stored 1
    // stays 1 because the spin box already stands at 1 and its slot does not run;
    // toggleEditsStoredScheme() shows that the slot turns a 1 into width 0.
    QCOMPARE(shown.data().width(), penWidth);
}

void TestReviewFrame::toggleEditsStoredScheme()
{
    ReviewFrame window;
    // The clicks below have no effect while the frame is disabled.
    window.frameSettings->setEnabled(true);
    window.buttonSetupHorzGrid->click();
    window.spinDataWidth->setValue(5);
    // A toggle changes two copies: the scheme held by the plot and the entry in m_schemes that has
    // the current scheme's name. Both have to follow, or the change would be lost the next time
    // the stored scheme is used.
    QVERIFY(!window.m_pPlot->scheme().drawHorzGrid());
    QVERIFY(!window.m_schemes.first().drawHorzGrid());
    QCOMPARE(window.m_schemes.first().data().width(), 5);
    window.spinDataWidth->setValue(1);
    // The lowest spin box value stands for a pen width of 0, while higher ones are taken as they
    // are: 5 gave 5 above, 1 gives 0 here.
    QCOMPARE(window.m_pPlot->scheme().data().width(), 0);

    // With no stored scheme of the current name only the plot changes.
    window.m_sCurrentScheme = QStringLiteral("Gone");
    // No entry is called "Gone", so the plot switches from lines to points and the stored scheme
    // keeps its lines.
    window.buttonSetupLines->click();
    QCOMPARE(window.m_pPlot->scheme().drawStyle(), MultiPlotScheme::DrawPoints);
    QCOMPARE(window.m_schemes.first().drawStyle(), MultiPlotScheme::DrawLines);
}

void TestReviewFrame::settingsRoundTrip()
{
    QStringList mru;
    // Fifteen entries must all survive, so a limit on recent files below that number would fail
    // this test.
    for (int i = 0; i < 15; ++i)
        mru << QStringLiteral("/data/recording %1.vexa").arg(i);
    {
        // The first window lives in its own block, so it is stored and destroyed before the second
        // one reads the file. Values are chosen to differ from the defaults, because a setting
        // that was never written would otherwise pass unnoticed.
        ReviewFrame window;
        MultiPlotScheme a;
        a.setName(QStringLiteral("Dark"));
        a.setBkg(QColor(10, 20, 30));
        a.setData(QPen(QColor(1, 2, 3), 4, Qt::DashDotLine));
        a.setDrawStyle(MultiPlotScheme::DrawPoints);
        a.setDrawVertGrid(false);
        a.setHorzUnitType(MultiPlotScheme::UnitNumber);
        a.setHorzTimeStyle(MultiPlotScheme::TimeHours);
        QFont font(QStringLiteral("Sans"), 15);
        font.setItalic(true);
        a.setFont(font);
        MultiPlotScheme b;
        // The comma matters because colours and pens are stored as comma-separated numbers. A name
        // must come back whole and not be split in the same way.
        b.setName(QStringLiteral("Light, with comma"));
        b.setHorzTimeStyle(MultiPlotScheme::TimeMiliseconds);
        window.m_schemes = {a, b};
        window.m_sCurrentScheme = QStringLiteral("Light, with comma");
        // The second template has empty texts but a name, which is enough for it to be kept. One
        // without a name is dropped on reading, as settingsReadRules_data() shows.
        window.m_labelTemplates = {{"Blink", "Blink label", "An eye blink", QColor(1, 200, 3)},
                                   {"Empty texts", "", "", QColor(Qt::black)}};
        window.m_lastLabelTemplate.labelName = QStringLiteral("Saccade");
        window.m_lastLabelTemplate.labelColor = QColor(7, 8, 9);
        window.m_mruFiles = mru;
        FavoriteView v1 {
            QStringLiteral("Eyes"), {"EOG H", "EOG V"}, {"EOG H", "EOG V", "Mic"}, 3, true};
        FavoriteView v2 {QStringLiteral("Single"), {"Mic"}, {"Mic"}, 1, false};
        window.m_favoriteViews = {v1, v2};
        window.m_sDirLoad = QStringLiteral("/data/in");
        window.m_options.useCustomPrintScheme = true;
        window.m_options.printScheme.setDrawStyle(MultiPlotScheme::DrawPoints);
        window.m_options.printScheme.setGrid(QPen(QColor(5, 5, 5), 2, Qt::DashLine));
        window.m_options.fastDrawTime = 45;
        window.m_options.fastDrawPrecision = 2.25;
        window.m_options.sigStatUseCalib = false;
        window.m_options.rangeCenter = QColor(0, 128, 0);
        window.m_options.printerPageSize = 3;
        window.m_screenshotSize = QSize(800, 600);
        window.m_sScreenshotFormat = QStringLiteral("PNG");
        window.m_markersManager.size = QSize(700, 500);
        window.m_nVideoTimeFormat = 3;
        window.m_sLabelExportFilter = QStringLiteral("CSV file (*.csv)");
        // Closing writes the settings even though the window was never shown. With nothing unsaved
        // no question is asked, so no scripted answers are needed.
        QVERIFY(window.close());
    }
    // The video player, never shown, stores no size.
    QVERIFY2(configText().startsWith(QStringLiteral("[SIGNALS_REVIEW]\nvideo_dialog_time_format=")),
             qPrintable(configText()));

    // A second window, built from the file alone, stands for the next start of the program.
    ReviewFrame window;
    QCOMPARE(window.m_schemes.size(), 2);
    const MultiPlotScheme &a = window.m_schemes.at(0);
    QCOMPARE(a.name(), QStringLiteral("Dark"));
    QCOMPARE(a.bkg(), QColor(10, 20, 30));
    QCOMPARE(a.data().color(), QColor(1, 2, 3));
    QCOMPARE(a.data().width(), 4);
    QCOMPARE(a.data().style(), Qt::DashDotLine);
    QCOMPARE(a.drawStyle(), MultiPlotScheme::DrawPoints);
    QVERIFY(!a.drawVertGrid());
    QCOMPARE(a.horzUnitType(), MultiPlotScheme::UnitNumber);
    QCOMPARE(a.horzTimeStyle(), MultiPlotScheme::TimeHours);
    QCOMPARE(a.font().pointSize(), 15);
    QVERIFY(a.font().italic());
    QCOMPARE(window.m_schemes.at(1).name(), QStringLiteral("Light, with comma"));
    QCOMPARE(window.m_schemes.at(1).horzTimeStyle(), MultiPlotScheme::TimeMiliseconds);
    QCOMPARE(window.m_sCurrentScheme, QStringLiteral("Light, with comma"));
    QCOMPARE(window.m_pPlot->scheme().name(), QStringLiteral("Light, with comma"));
    QCOMPARE(window.m_labelTemplates.size(), 2);
    QVERIFY(window.m_labelTemplates.at(0)
            == LabelTemplate({"Blink", "Blink label", "An eye blink", QColor(1, 200, 3)}));
    QCOMPARE(window.m_labelTemplates.at(1).templateName, QStringLiteral("Empty texts"));
    QCOMPARE(window.m_lastLabelTemplate.labelName, QStringLiteral("Saccade"));
    QCOMPARE(window.m_lastLabelTemplate.labelColor, QColor(7, 8, 9));
    QCOMPARE(window.m_mruFiles, mru);
    QCOMPARE(window.m_pMenuMRU->actions().size(), 15);
    QCOMPARE(window.m_pMenuMRU->actions().at(3)->text(), mru.at(3));
    QCOMPARE(window.m_favoriteViews.size(), 2);
    // The last field is expected as false although v1 was given true, so this test does not count
    // on that flag to come back after a restart.
    QCOMPARE(
        window.m_favoriteViews.at(0),
        FavoriteView(
            {QStringLiteral("Eyes"), {"EOG H", "EOG V"}, {"EOG H", "EOG V", "Mic"}, 3, false}));
    QCOMPARE(window.m_favoriteViews.at(1),
             FavoriteView({QStringLiteral("Single"), {"Mic"}, {"Mic"}, 1, false}));
    QCOMPARE(window.m_sDirLoad, QStringLiteral("/data/in"));
    QVERIFY(window.m_options.useCustomPrintScheme);
    QCOMPARE(window.m_options.printScheme.drawStyle(), MultiPlotScheme::DrawPoints);
    // QPen equality covers colour, width, style, cap and join, so this checks the whole pen and
    // not just the three values given.
    QCOMPARE(window.m_options.printScheme.grid(), QPen(QColor(5, 5, 5), 2, Qt::DashLine));
    QCOMPARE(window.m_options.printScheme.name(), QStringLiteral("MultiPlot print scheme"));
    QCOMPARE(window.m_options.fastDrawTime, 45);
    QCOMPARE(window.m_options.fastDrawPrecision, 2.25);
    // Reading the option is not enough: it must also be handed to the plot. The same holds for the
    // range centre colour and the selector's palette below.
    QCOMPARE(window.m_pPlot->fastDrawingTolerance(), 2.25);
    QVERIFY(!window.m_options.sigStatUseCalib);
    QCOMPARE(window.m_options.rangeCenter, QColor(0, 128, 0));
    QCOMPARE(window.rangeSelector->palette().color(QPalette::Active, QPalette::HighlightedText),
             QColor(0, 128, 0));
    QCOMPARE(window.m_options.printerPageSize, 3);
    QCOMPARE(window.m_screenshotSize, QSize(800, 600));
    QCOMPARE(window.m_sScreenshotFormat, QStringLiteral("PNG"));
    // QCOMPARE needs the same type on both sides, so the expected size is wrapped in an optional.
    QCOMPARE(window.m_markersManager.size, std::optional<QSize>(QSize(700, 500)));
    QCOMPARE(window.m_nVideoTimeFormat, 3);
    QCOMPARE(window.m_sLabelExportFilter, QStringLiteral("CSV file (*.csv)"));
}

void TestReviewFrame::settingsWithoutGroupKeepDefaults()
{
    // The file exists but has no group for this window. That must act like a first start, and
    // closing must add the group without losing what others have stored.
    writeConfig(QStringLiteral("[OTHER_WINDOW]\nkeep=me\n"));
    {
        ReviewFrame window;
        QCOMPARE(window.m_schemes.size(), 1);
        QVERIFY(window.m_labelTemplates.isEmpty());
        QVERIFY(window.close());
    }
    IniFile ini;
    QVERIFY(ini.load(m_config));
    QCOMPARE(ini.readString(QStringLiteral("OTHER_WINDOW"), QStringLiteral("keep"), QString()),
             QStringLiteral("me"));
    // The fallback of -1 is a value the window would not store as a count, so a missing key cannot
    // pass for a stored one. This matters most for views_count below, where the expected value is
    // 0.
    QCOMPARE(ini.readInt(QStringLiteral("SIGNALS_REVIEW"), QStringLiteral("schemes_count"), -1), 1);
    QCOMPARE(ini.readString(QStringLiteral("SIGNALS_REVIEW"), QStringLiteral("scheme_name_0"),
                            QString()),
             QStringLiteral("MultiPlot default scheme"));
    // Written with ten decimals, so the text is compared in full.
    QCOMPARE(ini.readString(QStringLiteral("SIGNALS_REVIEW"),
                            QStringLiteral("fast_draw_precision_double"), QString()),
             QStringLiteral("1.5000000000"));
    QCOMPARE(ini.readString(QStringLiteral("SIGNALS_REVIEW"), QStringLiteral("Range_center_color"),
                            QString()),
             QStringLiteral("255,0,0"));
    // The print scheme's draw style is written as a number, whereas the scheme_drawstyle_N keys
    // hold words such as "points".
    QCOMPARE(ini.readString(QStringLiteral("SIGNALS_REVIEW"), QStringLiteral("print_draw_style"),
                            QString()),
             QStringLiteral("1"));
    QCOMPARE(ini.readInt(QStringLiteral("SIGNALS_REVIEW"), QStringLiteral("views_count"), -1), 0);
    // Never shown, it has no size of the user's to store.
    QVERIFY(!ini.hasKey(QStringLiteral("SIGNALS_REVIEW"), QStringLiteral("win_size")));
}

void TestReviewFrame::settingsReadRules_data()
{
    // The first column is the body of the settings group, and the second lists what the window
    // must hold afterwards as "key=value" items separated by semicolons. A row names just the keys
    // it cares about; settingsReadRules() looks at nothing else.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("expected");

    // An entry with an empty name is skipped and reading goes on. With a count of 3 and no name
    // for entry 1, A and C remain.
    QTest::newRow("scheme entries with a gap")
        << "schemes_count=3\nscheme_name_0=A\nscheme_name_1=\nscheme_name_2=C\n"
        << "schemes=A,C";
    // Entry 0 has a draw style but no name, so it does not count as a scheme. The built-in one
    // stays and the list never ends up empty.
    QTest::newRow("no named scheme keeps the built-in one")
        << "schemes_count=2\nscheme_drawstyle_0=points\n"
        << "schemes=MultiPlot default scheme";
    // The count decides, not the keys present: with a count of 1, B and /b are ignored even though
    // they are in the file.
    QTest::newRow("keys beyond the count are not read")
        << "schemes_count=1\nscheme_name_0=A\nscheme_name_1=B\nmru_count=1\nmru_0=/a\nmru_1=/b\n"
        << "schemes=A;mru=/a";
    // "Points", "Number" and "Hours" differ from the known words just in their first letter. They
    // are not recognised, and the defaults of lines, time and seconds stay.
    QTest::newRow("enum texts compare exactly")
        << "schemes_count=1\nscheme_name_0=A\nscheme_drawstyle_0=Points\nscheme_horzunittype_0="
           "Number\n"
           "scheme_horztimestyle_0=Hours\n"
        << "schemes=A;style=lines;unit=time;timestyle=seconds";
    QTest::newRow("enum texts in their form")
        << "schemes_count=1\nscheme_name_0=A\nscheme_drawstyle_0=points\nscheme_horzunittype_0="
           "number\n"
           "scheme_horztimestyle_0=minutes\n"
        << "schemes=A;style=points;unit=number;timestyle=minutes";
    // Counts edited by hand: no list runs past the entries the group can hold.
    QTest::newRow("counts far beyond the entries")
        << "schemes_count=2147483647\nscheme_name_0=A\nmru_count=2147483647\nmru_0=/a\n"
           "label_templates_count=2147483647\nviews_count=2147483647\n"
        << "schemes=A;mru=/a";
    // A missing count works like zero, so the named template is not picked up.
    QTest::newRow("templates without a count") << "label_template_name_0=T\n"
                                               << "templates=";
    QTest::newRow("template without a name is dropped")
        << "label_templates_count=3\nlabel_template_name_0=A\nlabel_template_name_2=C\n"
        << "templates=A,C";
    QTest::newRow("empty recent files are skipped") << "mru_count=3\nmru_0=/a\nmru_1=\nmru_2=/c\n"
                                                    << "mru=/a,/c";
    // The text <<;;;>> separates signal names. View 0 gives x and y. View 1 is dropped for its
    // count of 0 and view 2 for its empty list of shown signals. View 3 has two separators in a
    // row, which make an empty name in the middle that is kept, hence "x||z".
    QTest::newRow("incomplete favourite views are skipped")
        << "views_count=4\nview_0=A\nview_allsignals_0=x<<;;;>>y\nview_viewsignals_0=y\nview_"
           "signalscount_0=2\n"
           "view_1=B\nview_allsignals_1=x\nview_viewsignals_1=x\nview_signalscount_1=0\n"
           "view_2=C\nview_allsignals_2=x\nview_viewsignals_2=\nview_signalscount_2=1\n"
           "view_3=D\nview_allsignals_3=x<<;;;>><<;;;>>z\nview_viewsignals_3=z\nview_signalscount_"
           "3=3\n"
        << "views=A:x|y:y,D:x||z:z";
    // A key that is present but unreadable gives 0 and not the default: "soon" makes the time 0
    // instead of 30. The next row shows the other case, where an absent key keeps 30 and 1.5.
    QTest::newRow("non-numbers read as zero")
        << "fast_draw_time=soon\nfast_draw_precision_double=fine\nfast_draw_enable=yes\n"
        << "fastTime=0;fastPrecision=0;fastEnable=0";
    QTest::newRow("missing numbers keep their defaults")
        << "fast_draw_enable=0\n"
        << "fastTime=30;fastPrecision=1.5;fastEnable=0";
    // The unknown name is kept as read, the plot stays on its built-in scheme and the stored
    // scheme A is left unchanged with its points.
    QTest::newRow("unknown current scheme stays as read")
        << "schemes_count=1\nscheme_name_0=A\nscheme_drawstyle_0=points\ncurrent_multiplot_scheme="
           "Gone\n"
        << "schemes=A;current=Gone;shown=MultiPlot default scheme;style=points";
}

void TestReviewFrame::settingsReadRules()
{
    QFETCH(QString, group);
    QFETCH(QString, expected);

    // The group header is added here, so the rows contain just keys and values.
    writeConfig(QStringLiteral("[SIGNALS_REVIEW]\n") + group);
    ReviewFrame window;
    QStringList actual;
    // The expected text drives the check: each key in it is looked up in the window and written
    // back in the same form, so a failure shows both lists side by side. A key that matches no
    // branch gives an empty value. A new kind of row therefore needs its own branch below.
    for (const QString &item : expected.split(QLatin1Char(';'))) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        QString value;
        if (key == QLatin1String("schemes")) {
            QStringList names;
            for (const MultiPlotScheme &s : qAsConst(window.m_schemes))
                names << s.name();
            value = names.join(QLatin1Char(','));
        } else if (key == QLatin1String("style")) {
            value = MultiPlotScheme::drawStyleString(window.m_schemes.first().drawStyle());
        } else if (key == QLatin1String("unit")) {
            value = MultiPlotScheme::horzUnitTypeString(window.m_schemes.first().horzUnitType());
        } else if (key == QLatin1String("timestyle")) {
            value = MultiPlotScheme::horzTimeStyleString(window.m_schemes.first().horzTimeStyle());
        } else if (key == QLatin1String("templates")) {
            QStringList names;
            for (const LabelTemplate &t : qAsConst(window.m_labelTemplates))
                names << t.templateName;
            value = names.join(QLatin1Char(','));
        } else if (key == QLatin1String("mru")) {
            value = window.m_mruFiles.join(QLatin1Char(','));
        } else if (key == QLatin1String("views")) {
            QStringList views;
            // Signal names are joined with a bar because a semicolon already separates the items
            // and a comma separates the views. View 0 of the favourites row becomes "A:x|y:y".
            for (const FavoriteView &v : qAsConst(window.m_favoriteViews))
                views << v.name + ':' + v.allSignals.join('|') + ':' + v.viewSignals.join('|');
            value = views.join(QLatin1Char(','));
        } else if (key == QLatin1String("fastTime")) {
            value = QString::number(window.m_options.fastDrawTime);
        } else if (key == QLatin1String("fastPrecision")) {
            value = QString::number(window.m_options.fastDrawPrecision);
        } else if (key == QLatin1String("fastEnable")) {
            value = QString::number(int(window.m_options.fastDrawEnable));
        } else if (key == QLatin1String("current")) {
            value = window.m_sCurrentScheme;
        } else if (key == QLatin1String("shown")) {
            value = window.m_pPlot->scheme().name();
        }
        actual << key + '=' + value;
    }
    QCOMPARE(actual.join(QLatin1Char(';')), expected);
}

// Unsaved calibration and labels are asked about in that order. A scripted
// answer is 0 "Yes, save", 1 "No, do not save" or 2 "Cancel operation";
// "save:..." names the label file dialog's answer.
void TestReviewFrame::closeFlow_data()
{
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<QString>("labelsFile"); // "" never saved, else a file in the test folder
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QVariantList>("answers");
    // The texts of the questions, file dialogs and warnings, in the order in which they must
    // appear. Warnings are listed without the path that follows them, since the folder changes
    // with each run.
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("labelsSaved");

    const QString calibQ
        = QStringLiteral("There are unsaved changes in this file. Would you like to save them?");
    const QString labelsQ = QStringLiteral(
        "There are unsaved changes in labels for this file. Would you like to save them?");
    const QString saveDlg = QStringLiteral("Select destination file");

    QTest::newRow("nothing pending")
        << false << "" << false << QVariantList() << QStringList() << true << false;
    QTest::newRow("calibration: cancel")
        << true << "" << false << QVariantList({2}) << QStringList({calibQ}) << false << false;
    // Escape is scripted as -1 and must have the same effect as Cancel: the window stays open.
    QTest::newRow("calibration: escape")
        << true << "" << false << QVariantList({-1}) << QStringList({calibQ}) << false << false;
    QTest::newRow("calibration: discard")
        << true << "" << false << QVariantList({1}) << QStringList({calibQ}) << true << false;
    // The first answer chooses to save, the recording cannot be opened, and a warning follows. The
    // warning takes an answer from the queue too, so an empty QVariant is supplied for it. A
    // failed save must stop the close, or the calibration would be lost.
    QTest::newRow("calibration: save fails")
        << true << "" << false << QVariantList({0, QVariant()})
        << QStringList({calibQ, "Failed to open file "}) << false << false;
    QTest::newRow("labels: discard")
        << false << "" << true << QVariantList({1}) << QStringList({labelsQ}) << true << false;
    // An empty file name stands for a cancelled file dialog. It stops the close just like Cancel
    // in the question itself.
    QTest::newRow("labels: save as cancelled")
        << false << "" << true << QVariantList({0, QString()}) << QStringList({labelsQ, saveDlg})
        << false << false;
    // The answer "out" has no extension, but closeFlow() looks for out.lab: the save is expected
    // to add it.
    QTest::newRow("labels: save as")
        << false << "" << true << QVariantList({0, QStringLiteral("out")})
        << QStringList({labelsQ, saveDlg}) << true << true;
    // The labels already have a file, so they go there and no file dialog appears.
    QTest::newRow("labels: save to own file") << false << "own.lab" << true << QVariantList({0})
                                              << QStringList({labelsQ}) << true << true;
    // The folder "missing" is never created, which makes writing fail. The second answer is for
    // the warning.
    QTest::newRow("labels: own file cannot be written")
        << false << "missing/own.lab" << true << QVariantList({0, QVariant()})
        << QStringList({labelsQ, "Failed to save labels to the file "}) << false << false;
    // Discarding the calibration does not settle the matter: a Cancel in the labels question still
    // keeps the window open.
    QTest::newRow("both: discard, then cancel") << true << "" << true << QVariantList({1, 2})
                                                << QStringList({calibQ, labelsQ}) << false << false;
    QTest::newRow("both: discard both") << true << "" << true << QVariantList({1, 1})
                                        << QStringList({calibQ, labelsQ}) << true << false;
}

void TestReviewFrame::closeFlow()
{
    QFETCH(bool, calibration);
    QFETCH(QString, labelsFile);
    QFETCH(bool, labels);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, closed);
    QFETCH(bool, labelsSaved);

    // Declared before the window so that it outlives it, as locals are destroyed in reverse order.
    DialogAnswers dialogs;
    ReviewFrame window;
    // Shown so that isVisible() can tell a closed window from one that refused to close.
    window.show();
    // A calibration change on a file that cannot be opened any more.
    if (calibration) {
        window.m_sFileName = m_dir->filePath(QStringLiteral("gone.vexa"));
        // The pending state is set by hand, without loading a recording: the flag and the enabled
        // Save button together stand for an unsaved calibration.
        window.m_bCalibrationChanged = true;
        window.buttonSave->setEnabled(true);
    }
    if (labels) {
        VexaLabel label;
        label.setupTimeLine(1500, QStringLiteral("Start"), QStringLiteral("Task start"), Qt::red);
        window.m_pPlot->addLabel(label);
        // The enabled state of this action stands for unsaved labels.
        // closeStoresCalibrationThenLabels() adds no label at all and is still asked about them
        // once the action is enabled.
        window.m_pActionSaveMarkers->setEnabled(true);
    }
    if (!labelsFile.isEmpty())
        window.m_sLabelsFileName = m_dir->filePath(labelsFile);
    QStringList requestTexts;
    for (QVariant answer : answers) {
        // A non-empty string is a file name and is moved into the test folder. Numbers, empty
        // QVariants and the empty string of a cancelled dialog pass through unchanged.
        if (answer.type() == QVariant::String && !answer.toString().isEmpty())
            answer = m_dir->filePath(answer.toString());
        // Each handler notes what was asked before it answers. The answer is captured by value
        // because the loop variable is gone when close() runs the handler; the list is captured by
        // reference so that all handlers add to the same one.
        dialogs.push([&requestTexts, answer](DialogSeam::Request &r) {
            if (r.kind == DialogSeam::Request::Dialog)
                requestTexts << qobject_cast<QMessageBox *>(r.dialog)->text();
            else if (r.kind == DialogSeam::Request::SaveFile)
                requestTexts << r.title;
            else // a warning: its text up to the path
                requestTexts << r.text.left(r.text.indexOf(QLatin1Char('/')));
            return answer;
        });
    }

    QCOMPARE(window.close(), closed);
    QCOMPARE(window.isVisible(), !closed);
    // Comparing the whole list catches a question too many, one left out and a wrong order alike.
    QCOMPARE(requestTexts, asked);
    // Settings are written exactly when the window closed.
    QCOMPARE(QFile::exists(m_config), closed);

    // Rows without a label file of their own use the name that "Save as" would produce. The check
    // below then also proves that no file appears when nothing should have been saved.
    const QString savedFile = labelsFile.isEmpty() ? m_dir->filePath(QStringLiteral("out.lab"))
                                                   : m_dir->filePath(labelsFile);
    QCOMPARE(QFile::exists(savedFile), labelsSaved);
    if (labelsSaved) {
        QCOMPARE(VexaLabel::load(savedFile).size(), 1);
        // After "Save as" the window remembers the new file, and saving has disabled the action.
        QCOMPARE(window.m_sLabelsFileName, savedFile);
        QVERIFY(!window.m_pActionSaveMarkers->isEnabled());
    } else if (labels) {
        // This covers discarding as well: the action stays enabled even when the window did close.
        QCOMPARE(window.m_pActionSaveMarkers->isEnabled(), true); // the changes are kept
    }
    // No row saves a calibration successfully, so the Save button must still be enabled in each of
    // them.
    if (calibration)
        QVERIFY(window.buttonSave->isEnabled());
}

void TestReviewFrame::closeStoresCalibrationThenLabels()
{
    // Here the calibration goes into a real recording on disk, the case that closeFlow() leaves
    // out.
    TestRecording::Recording recording = TestRecording::standard();
    const QString data = m_dir->filePath(QStringLiteral("rec.vexa"));
    QVERIFY(TestRecording::writeFile(data, recording));
    VexaHeader header;
    QVERIFY(header.load(VexaString(data)));

    DialogAnswers dialogs;
    ReviewFrame window;
    window.show();
    window.m_sFileName = data;
    // The window's signal list is filled from the loaded header, in place of opening the file
    // through the window. Index 1 is used below, so the recording needs at least two signals.
    for (unsigned i = 0; i < header.signalCount(); ++i)
        window.m_signals.append(header.signal(i));
    window.m_signals[1].calibrated = true;
    window.m_signals[1].calibFactor = 2.5;
    window.m_signals[1].calibOffset = -4.0;
    window.m_signals[1].calibUnit = VexaString(QStringLiteral("deg"));
    window.m_bCalibrationChanged = true;
    window.buttonSave->setEnabled(true);
    window.m_pActionSaveMarkers->setEnabled(true);
    window.m_sLabelsFileName = m_dir->filePath(QStringLiteral("rec.lab"));

    bool labelsSavedAfterCalibration = false;
    dialogs.push(QVariant(0));
    // This runs while the labels question is open. It reads the recording back from disk at that
    // moment, so the flag becomes true just when the calibration has already been written. A check
    // after close() could not tell which of the two was saved first.
    dialogs.push([&](DialogSeam::Request &) {
        VexaHeader stored;
        labelsSavedAfterCalibration = stored.load(VexaString(data)) && stored.signal(1).calibrated;
        return QVariant(0);
    });
    QVERIFY(window.close());
    QVERIFY(labelsSavedAfterCalibration);
    QVERIFY(QFile::exists(window.m_sLabelsFileName));
    // A successful save disables the button again, unlike the failed and discarded ones in
    // closeFlow().
    QVERIFY(!window.buttonSave->isEnabled());

    // Read into a new header so that the values come from the file and not from the window's
    // memory.
    VexaHeader stored;
    QVERIFY(stored.load(VexaString(data)));
    QVERIFY(stored.signal(1).calibrated);
    QCOMPARE(stored.signal(1).calibFactor, 2.5);
    QCOMPARE(stored.signal(1).calibOffset, -4.0);
    QCOMPARE(stored.signal(1).calibUnit.toQString(), QStringLiteral("deg"));
    // Storing the calibration must leave the number of packets as it was.
    QCOMPARE(stored.packetCount(), header.packetCount());
}

QTEST_MAIN(TestReviewFrame)
#include "tst_reviewframe.moc"
