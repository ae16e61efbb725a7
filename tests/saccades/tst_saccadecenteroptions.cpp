/*
 * Drives the real options dialog through its own widgets and checks the record it holds, the two
 * preview plots and, for the window's command, the settings file. Dialogs that would wait for a
 * user are answered from a DialogAnswers queue, filled before the click that opens them; an answer
 * is a value or a function that works inside the open dialog. Colour, font, pen and separator
 * buttons change the dialog's record at once, while check boxes, radio buttons, spin boxes and the
 * combo box are read back on OK. init() gives each test row a settings file in a new temporary
 * directory.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "eyerecording.h"
#include "filebytes.h"
#include "formproperties.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "pensetupdialog.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadecenteroptions.h"
#include "screenplacement.h"
#include "separatordlg.h"
#include "unreadablefile.h"
#include "windowsettings.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// The registration lets a QTest data column hold the whole record, which travels to the test
// through a QVariant.
Q_DECLARE_METATYPE(SaccadeCenterSettings)
// Fields of the record, named in the tables of cases.
using BoolField = bool SaccadeCenterSettings::*;
using ColorField = QColor SaccadeCenterSettings::*;
using PenField = QPen SaccadeCenterSettings::*;
// The aliases above give each pointer-to-member type a plain name that can be registered, so a row
// can say which field of the record it is about and the test can reach it with record.*field.
Q_DECLARE_METATYPE(BoolField)
Q_DECLARE_METATYPE(ColorField)
Q_DECLARE_METATYPE(PenField)

// The Saccades browser's options dialog: its form, the record shown and read
// back, the font, colour, pen and separator buttons with the two previews,
// and the window's Options command with the dialog's stored geometry.
class TestSaccadeCenterOptions : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each row of a data table, not only around each
    // function, so rows share neither a directory nor a settings file.
    void init();
    void cleanup();

    void form_data();
    void form();
    void layoutsAndPages();
    void startingState();
    void spinTyping_data();
    void spinTyping();
    void previewPictures();

    void roundTrip_data();
    void roundTrip();
    void boolControls_data();
    void boolControls();

    void colorButtons_data();
    void colorButtons();
    void fontButtons_data();
    void fontButtons();
    void penButtons_data();
    void penButtons();
    void printLookFollowsRadio_data();
    void printLookFollowsRadio();
    void separator_data();
    void separator();
    void separatorOfTheExportsIsRefused_data();
    void separatorOfTheExportsIsRefused();
    void labelColor();

    void okAppliesToWindow_data();
    void okAppliesToWindow();
    void cancelKeepsWindowRecord();
    void okRedrawsDetectedSaccades();
    void geometryStoredAfterOkAndCancel_data();
    void geometryStoredAfterOkAndCancel();
    void unreadableSettingsFileKept();

private:
    // Owned here: made in init(), deleted in cleanup(). Deleting it removes the directory with the
    // settings file in it.
    QTemporaryDir *m_dir = nullptr;
    // Path of the settings file inside m_dir. Tests that need stored settings write them to this
    // path before they open a window.
    QString m_config;
};

namespace {

// The names of the record's fields that differ between a and b.
QStringList differences(const SaccadeCenterSettings &a, const SaccadeCenterSettings &b)
{
    // Returning names instead of a bool makes a failed comparison with an empty list, or with
    // another list, say which fields are concerned.
    QStringList names;
    // The generic lambda takes fields of any type that has ==: flags, strings, fonts, colours,
    // pens and sizes alike.
    const auto field = [&names](const char *name, const auto &x, const auto &y) {
        if (!(x == y))
            names << QLatin1String(name);
    };
// The macro uses the member's name twice, as text and as access, so the reported name cannot drift
// from the field compared. A field added to the record must be listed here as well, otherwise a
// difference in it goes unseen by the tests that rely on this function.
#define FIELD(f) field(#f, a.f, b.f)
    FIELD(ask_for_signals_selection_confirmation);
    FIELD(export_include_title);
    FIELD(export_include_file);
    FIELD(export_include_freq);
    FIELD(export_include_fields);
    FIELD(export_separator);
    FIELD(time_units);
    FIELD(plot_font_bold);
    FIELD(plot_font);
    FIELD(plot_bkg);
    FIELD(plot_frg);
    FIELD(plot_grid);
    FIELD(plot_eye_signal);
    FIELD(plot_sacc_left);
    FIELD(plot_sacc_right);
    FIELD(plot_sacc_sel);
    FIELD(plot_blinks);
    FIELD(use_custom_print_scheme);
    FIELD(print_font_bold);
    FIELD(print_font);
    FIELD(print_bkg);
    FIELD(print_frg);
    FIELD(print_grid);
    FIELD(print_eye_signal);
    FIELD(print_sacc_left);
    FIELD(print_sacc_right);
    FIELD(print_sacc_sel);
    FIELD(print_blinks);
    FIELD(export_labels_on_signal);
    FIELD(export_labels_color);
    FIELD(export_blink_labels_color);
    FIELD(default_comment);
    FIELD(export_vexa_window);
    FIELD(export_vexa_update);
    FIELD(export_samples_arbitrary_units);
    FIELD(export_samples_calib_factor);
    FIELD(export_samples_calib_unit);
    FIELD(export_samples_frequency);
    FIELD(export_samples_index);
    FIELD(export_samples_direction);
    FIELD(export_samples_offset);
    FIELD(export_samples_invert);
    FIELD(screenshot_size);
#undef FIELD
    return names;
}

// Cap and join are spelled out because QPen's == compares them too. They are the ones a QPen gets
// by default, so a pen built here can be compared whole with one that took those defaults.
QPen pen(int r, int g, int b, int width, Qt::PenStyle style)
{
    return QPen(QBrush(QColor(r, g, b)), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// A record whose every field differs from the defaults, inside the ranges
// of the controls.
SaccadeCenterSettings changedRecord()
{
    // Starts from the defaults, so a field not set below would keep its default value and a
    // control that is never read back could pass unnoticed in the "every field changed" row.
    SaccadeCenterSettings s;
    s.ask_for_signals_selection_confirmation = false;
    s.export_include_title = false;
    s.export_include_file = false;
    s.export_include_freq = false;
    s.export_include_fields = false;
    s.export_separator = QStringLiteral(";");
    // Index 2 of the combo box is "Minutes"; the default is 1, "Seconds".
    s.time_units = 2;
    s.plot_font = QFont(QStringLiteral("Monospace"), 13);
    s.plot_font.setItalic(true);
    s.plot_bkg = QColor(10, 20, 30);
    s.plot_frg = QColor(200, 210, 220);
    s.plot_grid = QColor(90, 91, 92);
    // The ten pens have widths 3 to 12, each used once, and ten different colours. Two pens
    // swapped in the dialog therefore show up as two differences.
    s.plot_eye_signal = pen(1, 2, 3, 3, Qt::DotLine);
    s.plot_sacc_left = pen(4, 5, 6, 4, Qt::DashLine);
    s.plot_sacc_right = pen(7, 8, 9, 5, Qt::SolidLine);
    s.plot_sacc_sel = pen(10, 11, 12, 6, Qt::DashDotLine);
    s.plot_blinks = pen(13, 14, 15, 7, Qt::DotLine);
    s.use_custom_print_scheme = false;
    s.print_font = QFont(QStringLiteral("Serif"), 9);
    s.print_bkg = QColor(250, 240, 230);
    s.print_frg = QColor(30, 40, 50);
    s.print_grid = QColor(60, 70, 80);
    s.print_eye_signal = pen(101, 102, 103, 8, Qt::SolidLine);
    s.print_sacc_left = pen(104, 105, 106, 9, Qt::DashLine);
    s.print_sacc_right = pen(107, 108, 109, 10, Qt::DotLine);
    s.print_sacc_sel = pen(110, 111, 112, 11, Qt::SolidLine);
    s.print_blinks = pen(113, 114, 115, 12, Qt::DashDotDotLine);
    s.export_labels_on_signal = false;
    s.export_labels_color = QColor(7, 8, 9);
    s.export_blink_labels_color = QColor(11, 12, 13);
    s.default_comment = false;
    // 7500 lies on a step of the spin box, 120 in the next line does not. Both come back
    // unchanged, since the step of 50 binds the arrows and not the value set.
    s.export_vexa_window = 7500;
    s.export_vexa_update = 120;
    s.export_samples_arbitrary_units = true;
    s.export_samples_calib_factor = false;
    s.export_samples_calib_unit = false;
    s.export_samples_frequency = false;
    s.export_samples_index = false;
    s.export_samples_direction = false;
    s.export_samples_offset = false;
    s.export_samples_invert = false;
    s.screenshot_size = QSize(640, 480);
    // The bold fonts are derived from plot_font and print_font, so this has to follow both
    // assignments; called earlier, it would leave the bold faces of the default fonts in the
    // record.
    s.updateBoldFonts();
    return s;
}

// What a preview should show: the screen or the print fields of a record.
struct Look
{
    // screenLook() and printLook() fill this by position. Several neighbours share a type, so a
    // changed member order would still compile and quietly compare, say, the background with the
    // text colour. The selected saccade and the blinks have no member because the previews do not
    // draw them.
    QFont boldFont, font;
    QColor bkg, frg, grid;
    QPen eyeSignal, saccLeft, saccRight;
};

// The values stand in the member order of Look: bold font, font, background, text, grid, then the
// three pens.
Look screenLook(const SaccadeCenterSettings &s)
{
    return {s.plot_font_bold, s.plot_font,       s.plot_bkg,       s.plot_frg,
            s.plot_grid,      s.plot_eye_signal, s.plot_sacc_left, s.plot_sacc_right};
}

// The same order as in screenLook(), taken from the print fields, so both previews can go through
// one comparison.
Look printLook(const SaccadeCenterSettings &s)
{
    return {s.print_font_bold, s.print_font,       s.print_bkg,       s.print_frg,
            s.print_grid,      s.print_eye_signal, s.print_sacc_left, s.print_sacc_right};
}

// Curves draw with round caps whatever the pen says; colour, width and line
// style are what the user chose.
bool samePen(const QPen &a, const QPen &b)
{
    return a.color() == b.color() && a.widthF() == b.widthF() && a.style() == b.style();
}

// Short text for failure messages: colour name, width and the number of the line style. pen(1, 2,
// 3, 3, Qt::DotLine) gives "#010203 w3 s3", as Qt::DotLine is 3.
QString penText(const QPen &p)
{
    return QStringLiteral("%1 w%2 s%3").arg(p.color().name()).arg(p.widthF()).arg(int(p.style()));
}

// Finds a curve by its name, so the result does not depend on drawing order. When no curve has the
// name, the answer is a pen that draws nothing, which lookMismatches() then reports as a
// difference unless the look itself asks for no line.
QPen curvePen(CurvePlot *plot, const QString &name)
{
    for (int i = 0; i < plot->curveCount(); ++i) {
        if (plot->curveAt(unsigned(i))->name() == name)
            return plot->curveAt(unsigned(i))->pen();
    }
    return QPen(Qt::NoPen);
}

// The order counts: before, saccade and after for the left eye, then the same for the right. The
// expected pens in lookMismatches() and the points in previewPictures() are matched to these names
// by index.
const QStringList screenCurves
    = {"Before left", "Sacc left", "After left", "Before right", "Sacc right", "After right"};
// Same order as screenCurves, name for name, because the code that uses the lists picks one of
// them and then works by index.
const QStringList printCurves = {"Before print left",  "Sacc print left",  "After print left",
                                 "Before print right", "Sacc print right", "After print right"};

// Where the preview differs from the look, one line per difference.
QStringList lookMismatches(CurvePlot *plot, const Look &look)
{
    // Differences are collected rather than stopping at the first, so one failure shows how far
    // the whole picture is off. An empty list means that every checked part agrees.
    QStringList out;
    // The widget's object name decides which curve names are looked for. It does not decide the
    // look: the print preview can be asked to match the screen look, as printLookFollowsRadio()
    // does.
    const QStringList &names
        = plot->objectName() == QLatin1String("m_pPreview") ? screenCurves : printCurves;
    const auto check = [&out](const char *what, bool same, const QString &actual) {
        if (!same)
            out << QStringLiteral("%1: %2").arg(QLatin1String(what), actual);
    };
    check("axis title font", plot->axisTitleFont() == look.boldFont,
          plot->axisTitleFont().toString());
    check("axis font", plot->axisFont() == look.font, plot->axisFont().toString());
    check("background", plot->bkgColor() == look.bkg, plot->bkgColor().name());
    check("text", plot->textColor() == look.frg, plot->textColor().name());
    // The border has no setting of its own: it is a solid line of width 1 in the foreground
    // colour, so a new foreground must reach the axis text and the border alike.
    const QPen border = plot->borderPen();
    check("border",
          border.color() == look.frg && border.widthF() == 1.0 && border.style() == Qt::SolidLine,
          penText(border));
    // Only the colour of the grid can be chosen. Width 0 is Qt's cosmetic pen, one pixel wide
    // whatever the scale, and the line is dotted.
    const QPen grid = plot->gridPen();
    check("grid",
          grid.color() == look.grid && grid.widthF() == 0.0 && grid.style() == Qt::DotLine
              && grid.capStyle() == Qt::SquareCap && grid.joinStyle() == Qt::BevelJoin,
          penText(grid));
    // One pen for each name, by index: the four fixation pieces at 0, 2, 3 and 5 take the eye
    // signal's pen, the saccades at 1 and 4 the pens for left and right.
    const QPen expected[] = {look.eyeSignal, look.saccLeft,  look.eyeSignal,
                             look.eyeSignal, look.saccRight, look.eyeSignal};
    for (int i = 0; i < names.size(); ++i) {
        const QPen actual = curvePen(plot, names.at(i));
        if (!samePen(actual, expected[i]))
            out << names.at(i) + QLatin1String(": ") + penText(actual);
    }
    return out;
}

// Clicks the real button, so the dialog's own accept path runs and its controls are read into the
// record. Until then settings() knows nothing of changes made in check boxes, radio buttons, spin
// boxes or the combo box.
void pressOk(SaccadeCenterOptions &dlg)
{
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
}

// The Options command's dialog, whatever the answer does with it.
SaccadeCenterOptions *optionsOf(const DialogSeam::Request &r)
{
    // Gives null when the request came from another kind of dialog. A handler that tests for this
    // can return an empty answer and leave the failure to the checks after the click.
    return qobject_cast<SaccadeCenterOptions *>(r.dialog);
}

// The values of the window's group after the window stored its settings.
IniFile storedGroup(SaccadeCenter &window, const QString &config)
{
    // Saving comes first, then a separate IniFile loads the file from disk. The values compared
    // are thus those that reached the file, not what the window holds in memory.
    window.saveSettings();
    IniFile ini;
    ini.load(config);
    // Later reads that pass only a key look in this group.
    ini.setGroup(SaccadeCenter::settingsGroup());
    return ini;
}

// The stored keys of a record, as the window writes them.
QMap<QString, QString> storedKeys(const SaccadeCenterSettings &s)
{
    // The record writes itself into an IniFile in memory, whose text is then taken apart into keys
    // and values. This way the expected keys come from the record's own writing code and no list
    // of key names has to be kept here. The group name is arbitrary, as its header line is
    // dropped.
    IniFile ini;
    ini.setGroup(QStringLiteral("X"));
    // The record is written in two parts, and both are needed for the map to cover the look and
    // labels as well as the exports.
    s.write(ini, SaccadeCenterSettings::LookAndLabels);
    s.write(ini, SaccadeCenterSettings::Exports);
    QMap<QString, QString> keys;
    for (const QString &line : ini.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates key from value: "a=b=c" becomes key "a" with value "b=c".
        // Lines that open with "[" are group headers.
        if (!line.startsWith(QLatin1Char('[')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// Reads just the keys asked for, so other values the window keeps in its group do not disturb the
// comparison. A key that was not stored appears as "<missing>", which sets it apart from one
// stored with an empty value.
QMap<QString, QString> storedKeysOf(const IniFile &ini, const QStringList &keys)
{
    QMap<QString, QString> values;
    for (const QString &key : keys)
        values.insert(key, ini.readString(key, QStringLiteral("<missing>")));
    return values;
}

} // namespace

void TestSaccadeCenterOptions::init()
{
    // A new directory for each row means that geometry or options stored by one test cannot change
    // how the next one starts.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_config = m_dir->filePath(QStringLiteral("vexamanager3.ini"));
    // Points the shared appConfig at the temporary file. This must happen before a window or
    // dialog is built, since they read and store their settings through that path.
    QVERIFY(appConfig.setConfigFile(m_config));
}

void TestSaccadeCenterOptions::cleanup()
{
    // The pointer is cleared after the delete so that it never refers to a directory object that
    // is gone between two rows.
    delete m_dir;
    m_dir = nullptr;
}

void TestSaccadeCenterOptions::form_data()
{
    // Each row names a widget, one of its properties and the value expected there. Enum values are
    // cast to int in the rows, so that all of them are compared as plain numbers.
    FormProperties::addColumns();
    const auto row = FormProperties::addRow;
    row("SaccadeCenterOptionsBase", "windowTitle", QStringLiteral("Saccades browser options"));
    row("SaccadeCenterOptionsBase", "size", QSize(924, 573));
    row("tabWidget2", "currentIndex", 0);
    row("textLabel4", "text", QStringLiteral("Time units"));
    row("checkShowSignalsSelectionConfirmation", "text",
        QStringLiteral("always show signals selection confirmation window when opening file for "
                       "saccades detection"));
    row("groupBox_2", "title", QStringLiteral("Font & colors"));
    row("buttonFont", "autoDefault", true);
    row("buttonEyeSignal", "text", QStringLiteral("Eye pos/vel signal"));
    row("buttonSaccSelected", "text", QStringLiteral("Selected saccade"));
    row("m_pPreview", "frameShape", int(QFrame::StyledPanel));
    row("frame", "frameShadow", int(QFrame::Raised));
    row("line6", "frameShape", int(QFrame::HLine));
    row("groupBox_3", "title", QStringLiteral("When printing profiles use"));
    // "&&" is a plain "&" on screen.
    row("radioPrintAsScreen", "text",
        QStringLiteral("the same font && colors scheme as for the screen"));
    row("groupBox_4", "title", QStringLiteral("Printing font && colors scheme"));
    row("buttonPrintBlinks", "text", QStringLiteral("Blinks"));
    row("groupBox_7", "flat", true);
    row("groupBox_5", "flat", true);
    row("groupBox_8", "title", QStringLiteral("Vexa data file"));
    row("checkIncludeFreq", "text", QStringLiteral("include base frequency"));
    row("buttonSeparator", "text", QStringLiteral("Separator"));
    row("labelSeparator", "minimumWidth", 75);
    row("labelSeparator", "frameShape", int(QFrame::Panel));
    row("labelSeparator", "frameShadow", int(QFrame::Sunken));
    row("labelSeparator", "alignment", int(Qt::AlignCenter));
    row("labelSeparator", "wordWrap", false);
    row("label", "text", QStringLiteral("Labels type:"));
    row("frameLabelColor", "minimumWidth", 100);
    row("frameLabelColor", "autoFillBackground", true);
    row("buttonLabelColor", "text", QStringLiteral("..."));
    row("textLabel2_2", "text", QStringLiteral("Calculation update time"));
    row("radioExportVexaSaccComment", "text", QStringLiteral("file name of the saccades source"));
    row("checkExportSamplesResetOffset", "text",
        QStringLiteral("reset saccades offset (each saccade starts from 0)"));
    row("checkExportSamplesInvertSaccades", "text",
        QStringLiteral("invert left/down going saccades"));
    row("label_4", "text", QStringLiteral("Screenshot height [pixels]"));
    // Ranges and steps of the spin boxes; the form's values stand until a record is shown.
    const struct
    {
        // Every spin box expands to four rows in the loop below, so the four boxes give sixteen.
        // The limits here are the ones that the clamping cases of roundTrip_data() and the typing
        // cases of spinTyping_data() count on.
        const char *name;
        int min, max, step, value;
    } spins[] = {{"spinExportVexaWindow", 500, 10000, 500, 3000},
                 {"spinExportVexaUpdate", 50, 5000, 50, 300},
                 {"spinScreenshotWidth", 100, 10000, 100, 1600},
                 {"spinScreenshotHeight", 100, 10000, 100, 1200}};
    for (const auto &s : spins) {
        row(s.name, "minimum", s.min);
        row(s.name, "maximum", s.max);
        row(s.name, "singleStep", s.step);
        row(s.name, "value", s.value);
    }
}

void TestSaccadeCenterOptions::form()
{
    // Runs once per row of form_data(), each time on a new dialog that has been given no record,
    // so the values are the form's own.
    SaccadeCenterOptions dlg;
    FormProperties::verify(&dlg);
}

void TestSaccadeCenterOptions::layoutsAndPages()
{
    SaccadeCenterOptions dlg;
    // Object name and title are joined into one string per page, so a single comparison covers the
    // number of pages, their order and which title belongs to which page.
    QStringList tabs;
    for (int i = 0; i < dlg.tabWidget2->count(); ++i)
        tabs << dlg.tabWidget2->widget(i)->objectName() + QLatin1Char('=')
                + dlg.tabWidget2->tabText(i);
    QCOMPARE(
        tabs,
        QStringList({"tabGeneral=General", "tabProfiles=Graphical profiles", "tabPrinting=Printing",
                     "tab_3=Saccades export", "tab=Samples export", "tab_2=Screenshot"}));

    // Spacing 6 everywhere; 11-pixel margins on the layouts set on a widget,
    // none on the two button columns, the nested layouts and the pages that
    // hold a scroll panel.
    const QList<QLayout *> layouts = dlg.findChildren<QLayout *>();
    // Counts the layouts that were really checked; the loop skips those without an object name.
    int formLayouts = 0;
    for (QLayout *layout : layouts) {
        // Layouts of Qt's own widgets (tab widget, button box) are theirs.
        if (layout->objectName().isEmpty())
            continue;
        ++formLayouts;
        QCOMPARE(layout->spacing(), 6);
        // For a nested layout parentWidget() still returns the widget around it, but that widget's
        // layout() is the outermost one. The comparison is therefore true only for a layout set
        // directly on its widget.
        const bool onWidget = layout->parentWidget() && layout->parentWidget()->layout() == layout;
        const bool bare = !onWidget || layout->objectName() == QLatin1String("verticalLayout")
            || layout->objectName() == QLatin1String("verticalLayout_4")
            || layout->objectName().startsWith(QLatin1String("layoutPage"));
        // Either all four margins are 0 or all four are 11; a mixed set fails with the layout's
        // name in the message.
        const int margin = bare ? 0 : 11;
        QVERIFY2(layout->contentsMargins() == QMargins(margin, margin, margin, margin),
                 qPrintable(layout->objectName()));
    }
    // A layout that lost its name would be skipped above without a failure. It shows here as a
    // count below 26.
    QCOMPARE(formLayouts, 26);
    QVERIFY(dlg.findChild<QLayout *>(QStringLiteral("_2")));
    QCOMPARE(dlg.findChild<QLayout *>(QStringLiteral("_4"))->parentWidget(), dlg.groupBox_8);

    // The three pairs of radio buttons exclude each other only within their group.
    dlg.radioPrintAsScreen->click();
    dlg.radioLabelOnTime->click();
    dlg.radioExportVexaSaccComment->click();
    QVERIFY(dlg.radioPrintAsScreen->isChecked() && !dlg.radioPrintCustom->isChecked());
    QVERIFY(dlg.radioLabelOnTime->isChecked() && !dlg.radioLabelOnSignal->isChecked());
    QVERIFY(dlg.radioExportVexaSaccComment->isChecked());
    // Switches one pair back. The other two pairs must keep their choice, which they would not if
    // the buttons shared one parent without groups.
    dlg.radioExportVexaEyeComment->click();
    QVERIFY(!dlg.radioExportVexaSaccComment->isChecked());
    QVERIFY(dlg.radioPrintAsScreen->isChecked() && dlg.radioLabelOnTime->isChecked());
}

void TestSaccadeCenterOptions::startingState()
{
    // No record is shown here, so these are the values a dialog has straight after construction.
    // The rows of roundTrip_data() with an unknown time unit depend on the combo box starting at
    // index 1.
    SaccadeCenterOptions dlg;
    QStringList items;
    for (int i = 0; i < dlg.comboTimeUnits->count(); ++i)
        items << dlg.comboTimeUnits->itemText(i);
    QCOMPARE(items, QStringList({"Samples", "Seconds", "Minutes", "Hours"}));
    QCOMPARE(dlg.comboTimeUnits->currentIndex(), 1);
    for (QCheckBox *check : dlg.findChildren<QCheckBox *>())
        QVERIFY2(!check->isChecked(), qPrintable(check->objectName()));
    // The label and comment pairs start with neither button checked; only the print scheme has a
    // choice from the beginning.
    QStringList checkedRadios;
    for (QRadioButton *radio : dlg.findChildren<QRadioButton *>()) {
        if (radio->isChecked())
            checkedRadios << radio->objectName();
    }
    QCOMPARE(checkedRadios, QStringList({"radioPrintCustom"}));
    // The label stays empty until setSettings() gives it a separator to describe.
    QCOMPARE(dlg.labelSeparator->text(), QString());
    QVERIFY(dlg.labelSeparator->font().bold());
    // Before any record is shown the previews wear the default looks.
    const SaccadeCenterSettings defaults;
    QCOMPARE(lookMismatches(dlg.m_pPreview, screenLook(defaults)), QStringList());
    // The print preview wears the print look, not the screen look, because radioPrintCustom is the
    // button checked at the start.
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview, printLook(defaults)), QStringList());
}

void TestSaccadeCenterOptions::spinTyping_data()
{
    // The columns hold the spin box, the keys typed into it and the value it must have once the
    // focus has left. Typing goes digit by digit, so a limit can act in the middle of a number: of
    // "20000" the box takes 2, 20, 200 and 2000 and refuses the last zero, which would exceed
    // 10000.
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    // The step applies to the arrows only.
    QTest::newRow("between steps") << "spinExportVexaWindow"
                                   << "750" << 750;
    // The keystroke that would pass the maximum is refused.
    QTest::newRow("above the maximum") << "spinExportVexaWindow"
                                       << "20000" << 2000;
    // 9999 is still under the maximum of 10000, so only the fifth digit is lost.
    QTest::newRow("screenshot width above") << "spinScreenshotWidth"
                                            << "99999" << 9999;
    // Left below the minimum, the box goes back to its value.
    QTest::newRow("update below the minimum") << "spinExportVexaUpdate"
                                              << "7" << 300;
}

void TestSaccadeCenterOptions::spinTyping()
{
    QFETCH(QString, spin);
    QFETCH(QString, typed);
    QFETCH(int, value);
    SaccadeCenterOptions dlg;
    dlg.show();
    // Keys and focus need a window that is really on screen, hence the wait before the box is
    // used.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *box = dlg.findChild<QSpinBox *>(spin);
    QVERIFY(box);
    box->setFocus();
    // With everything selected the first key replaces the old number. Without it the digits would
    // be added to the value already there, such as 300.
    box->selectAll();
    QTest::keyClicks(box, typed);
    // Tab takes the focus away and so ends the editing. Only then does the box replace text that
    // is not a valid value, such as 7 where the minimum is 50.
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(box->value() <= box->maximum() && box->value() >= box->minimum());
    QCOMPARE(box->value(), value);
}

void TestSaccadeCenterOptions::previewPictures()
{
    SaccadeCenterOptions dlg;
    // Both previews show the same fixed picture; only the names of the curves differ between them.
    for (CurvePlot *plot : {dlg.m_pPreview, dlg.m_pPrintPreview}) {
        QCOMPARE(plot->horzTitle(), QStringLiteral("Time [ms]"));
        QCOMPARE(plot->vertTitle(), QStringLiteral("Position [deg]"));
        QCOMPARE(plot->scaleType(), CurvePlot::ScaleFixed);
        QCOMPARE(plot->horzMin(), 0.0);
        QCOMPARE(plot->horzMax(), 50.0);
        QCOMPARE(plot->vertMin(), 0.0);
        QCOMPARE(plot->vertMax(), 50.0);
        const QStringList &names = plot == dlg.m_pPreview ? screenCurves : printCurves;
        // Drawing order: the fixations, then the left-eye and last the right-eye saccade.
        QStringList order;
        // Collects the names in drawing order, which is not the order of screenCurves and
        // printCurves.
        for (int i = 0; i < plot->curveCount(); ++i)
            order << plot->curveAt(unsigned(i))->name();
        QCOMPARE(order, QStringList({names[0], names[2], names[3], names[5], names[1], names[4]}));

        // One set of points per name, in the order of the name lists. Within each eye a piece
        // starts where the one before it ended: the left saccade runs from (5, 10) to (25, 40),
        // and the fixation after it starts at (25, 40).
        const QList<QVector<QPointF>> points = {
            {{0, 10}, {5, 10}},   {{5, 10}, {10, 10}, {20, 40}, {25, 40}},  {{25, 40}, {35, 40}},
            {{15, 15}, {25, 15}}, {{25, 15}, {30, 15}, {40, 45}, {45, 45}}, {{45, 45}, {50, 45}},
        };
        for (int c = 0; c < names.size(); ++c) {
            // Translates from the order of the names to the drawing order. For the left saccade c
            // is 1, but its curve is drawn fifth, so order.indexOf() gives 4.
            QCOMPARE(plot->curveAt(unsigned(order.indexOf(names[c])))->data(), points[c]);
        }
    }
}

void TestSaccadeCenterOptions::roundTrip_data()
{
    // Three records per row: one shown earlier in the same dialog, the one under test, and what
    // settings() must return after OK.
    QTest::addColumn<SaccadeCenterSettings>("shownBefore");
    QTest::addColumn<SaccadeCenterSettings>("record");
    QTest::addColumn<SaccadeCenterSettings>("expected");
    const SaccadeCenterSettings none; // a fresh dialog: its own selection stands
    const SaccadeCenterSettings defaults;
    const SaccadeCenterSettings changed = changedRecord();
    QTest::newRow("defaults") << none << defaults << defaults;
    QTest::newRow("every field changed") << none << changed << changed;

    // The record is taken by value and edited as a copy, so "defaults" and "changed" stay as they
    // are for the rows that follow.
    const auto with = [](SaccadeCenterSettings s, auto edit) {
        edit(s);
        return s;
    };
    // Units 0 and 3 complete the set: the defaults already cover 1 and the changed record covers
    // 2.
    for (int unit : {0, 3})
        QTest::addRow("time unit %d", unit)
            << none << with(changed, [unit](auto &s) { s.time_units = unit; })
            << with(changed, [unit](auto &s) { s.time_units = unit; });
    // A unit the combo box does not offer leaves its selection: "Seconds" in a new dialog.
    for (int unit : {-1, 4, 7})
        QTest::addRow("time unit %d comes back as seconds", unit)
            << none << with(changed, [unit](auto &s) { s.time_units = unit; })
            << with(changed, [](auto &s) { s.time_units = 1; });
    // An unknown unit leaves the combo box alone, so the result depends on what was shown before.
    // Here the hours of the first record, index 3, survive the 9 and come back on OK, where a new
    // dialog would give 1.
    QTest::newRow("time unit 9 keeps the hours shown before")
        << with(defaults, [](auto &s) { s.time_units = 3; })
        << with(defaults, [](auto &s) { s.time_units = 9; })
        << with(defaults, [](auto &s) { s.time_units = 3; });

    // Values outside the spin boxes come back clamped.
    QTest::newRow("window 200") << none
                                << with(defaults, [](auto &s) { s.export_vexa_window = 200; })
                                << with(defaults, [](auto &s) { s.export_vexa_window = 500; });
    QTest::newRow("window 20000") << none
                                  << with(defaults, [](auto &s) { s.export_vexa_window = 20000; })
                                  << with(defaults, [](auto &s) { s.export_vexa_window = 10000; });
    QTest::newRow("update 6000") << none
                                 << with(defaults, [](auto &s) { s.export_vexa_update = 6000; })
                                 << with(defaults, [](auto &s) { s.export_vexa_update = 5000; });
    QTest::newRow("update 0") << none << with(defaults, [](auto &s) { s.export_vexa_update = 0; })
                              << with(defaults, [](auto &s) { s.export_vexa_update = 50; });
    // Width and height are clamped separately: 50 rises to 100 and 20000 falls to 10000.
    QTest::newRow("screenshot 50 x 20000")
        << none << with(defaults, [](auto &s) { s.screenshot_size = QSize(50, 20000); })
        << with(defaults, [](auto &s) { s.screenshot_size = QSize(100, 10000); });
    // A default QSize is -1 by -1, below the minimum of both boxes, so each side comes back as
    // 100.
    QTest::newRow("empty screenshot size")
        << none << with(defaults, [](auto &s) { s.screenshot_size = QSize(); })
        << with(defaults, [](auto &s) { s.screenshot_size = QSize(100, 100); });
}

void TestSaccadeCenterOptions::roundTrip()
{
    QFETCH(SaccadeCenterSettings, shownBefore);
    QFETCH(SaccadeCenterSettings, record);
    QFETCH(SaccadeCenterSettings, expected);
    SaccadeCenterOptions dlg;
    // Rows whose first record has the default unit want an untouched dialog, so setSettings() is
    // called for it only when the unit differs.
    if (shownBefore.time_units != SaccadeCenterSettings().time_units)
        dlg.setSettings(shownBefore);
    dlg.setSettings(record);
    // Shown but not accepted: the copy is the record as it came.
    QCOMPARE(differences(dlg.settings(), record), QStringList());
    // Only now are the controls read. Values that a control could not show are replaced by what it
    // holds, which is where "record" and "expected" part.
    pressOk(dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
}

void TestSaccadeCenterOptions::boolControls_data()
{
    QTest::addColumn<BoolField>("field");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("other"); // the radio button that stands for false
    // Flags on a check box leave "other" empty; flags on a pair of radio buttons name the button
    // that stands for false.
    const auto row = [](const char *name, BoolField field, const char *control,
                        const char *other = "") {
        QTest::newRow(name) << field << QString::fromLatin1(control) << QString::fromLatin1(other);
    };
    row("ask_for_signals_selection_confirmation",
        &SaccadeCenterSettings::ask_for_signals_selection_confirmation,
        "checkShowSignalsSelectionConfirmation");
    row("use_custom_print_scheme", &SaccadeCenterSettings::use_custom_print_scheme,
        "radioPrintCustom", "radioPrintAsScreen");
    row("export_include_title", &SaccadeCenterSettings::export_include_title, "checkIncludeTitle");
    row("export_include_file", &SaccadeCenterSettings::export_include_file, "checkIncludeFile");
    row("export_include_freq", &SaccadeCenterSettings::export_include_freq, "checkIncludeFreq");
    row("export_include_fields", &SaccadeCenterSettings::export_include_fields,
        "checkIncludeFields");
    row("export_labels_on_signal", &SaccadeCenterSettings::export_labels_on_signal,
        "radioLabelOnSignal", "radioLabelOnTime");
    row("default_comment", &SaccadeCenterSettings::default_comment, "radioExportVexaEyeComment",
        "radioExportVexaSaccComment");
    row("export_samples_arbitrary_units", &SaccadeCenterSettings::export_samples_arbitrary_units,
        "checkExportSamplesArbitraryUnits");
    row("export_samples_calib_factor", &SaccadeCenterSettings::export_samples_calib_factor,
        "checkExportSamplesIncludeCalibFactor");
    row("export_samples_calib_unit", &SaccadeCenterSettings::export_samples_calib_unit,
        "checkExportSamplesIncludeCalibUnit");
    row("export_samples_frequency", &SaccadeCenterSettings::export_samples_frequency,
        "checkExportSamplesIncludeFrequency");
    row("export_samples_index", &SaccadeCenterSettings::export_samples_index,
        "checkExportSamplesIncludeIndex");
    row("export_samples_direction", &SaccadeCenterSettings::export_samples_direction,
        "checkExportSamplesIncludeDirection");
    row("export_samples_offset", &SaccadeCenterSettings::export_samples_offset,
        "checkExportSamplesResetOffset");
    row("export_samples_invert", &SaccadeCenterSettings::export_samples_invert,
        "checkExportSamplesInvertSaccades");
}

// Each flag has its own control: shown there, and turned over there alone.
void TestSaccadeCenterOptions::boolControls()
{
    QFETCH(BoolField, field);
    QFETCH(QString, control);
    QFETCH(QString, other);
    for (const bool value : {true, false}) {
        // The flag is tried in both directions and in two surroundings, the defaults and the
        // changed record, so a control tied to a second flag as well would show up as an extra
        // difference.
        SaccadeCenterSettings record = value ? SaccadeCenterSettings() : changedRecord();
        // Set explicitly because the surrounding record does not always match: changedRecord()
        // turns most flags off but export_samples_arbitrary_units on.
        record.*field = value;
        SaccadeCenterOptions dlg;
        dlg.setSettings(record);
        auto *button = dlg.findChild<QAbstractButton *>(control);
        auto *otherButton = other.isEmpty() ? nullptr : dlg.findChild<QAbstractButton *>(other);
        QVERIFY(button && (other.isEmpty() || otherButton));
        QCOMPARE(button->isChecked(), value);
        // Clicking a checked radio button does not uncheck it. To turn the flag off the partner is
        // clicked, to turn it on the button itself; a check box simply toggles.
        if (otherButton) {
            QCOMPARE(otherButton->isChecked(), !value);
            (value ? otherButton : button)->click();
        } else {
            button->click();
        }
        pressOk(dlg);
        SaccadeCenterSettings expected = record;
        expected.*field = !value;
        // Exactly one field may differ from the record shown, and it must be the one named in the
        // row.
        QCOMPARE(differences(dlg.settings(), expected), QStringList());
    }
}

void TestSaccadeCenterOptions::colorButtons_data()
{
    // Each row pairs the object name of a button with the field it edits, so one test body serves
    // all six buttons.
    QTest::addColumn<QString>("button");
    QTest::addColumn<ColorField>("field");
    using S = SaccadeCenterSettings;
    QTest::newRow("screen background") << "buttonBkg" << &S::plot_bkg;
    QTest::newRow("screen foreground") << "buttonFrg" << &S::plot_frg;
    QTest::newRow("screen grid") << "buttonGrid" << &S::plot_grid;
    QTest::newRow("print background") << "buttonPrintBkg" << &S::print_bkg;
    QTest::newRow("print foreground") << "buttonPrintFrg" << &S::print_frg;
    QTest::newRow("print grid") << "buttonPrintGrid" << &S::print_grid;
}

void TestSaccadeCenterOptions::colorButtons()
{
    QFETCH(QString, button);
    QFETCH(ColorField, field);
    SaccadeCenterSettings record = changedRecord();
    // changedRecord() switches the custom print scheme off, which would make the print preview
    // show the screen look. It has to be on for the print fields to be visible there.
    record.use_custom_print_scheme = true;
    SaccadeCenterOptions dlg;
    dlg.setSettings(record);

    const QColor chosen(123, 45, 67);
    // Answers are used up in the order they were pushed, one for each dialog opened.
    DialogAnswers answers;
    answers.push(chosen);
    answers.push(QColor()); // the second time the user cancels
    auto *pushButton = dlg.findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    pushButton->click();
    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &request = answers.requests().at(0);
    QCOMPARE(request.kind, DialogSeam::Request::Color);
    // The colour dialog must open on the field's current colour, and the record gives every colour
    // field a different one, so a button tied to the wrong field is caught here already.
    QCOMPARE(request.value.value<QColor>(), record.*field);
    QCOMPARE(request.parent, &dlg);
    QCOMPARE(request.title, QString());

    // OK has not been pressed: the button alone changes the dialog's record. Both previews are
    // compared, since the one the button does not belong to must stay as it was.
    SaccadeCenterSettings expected = record;
    expected.*field = chosen;
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPreview, screenLook(expected)), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview, printLook(expected)), QStringList());

    // The second answer is an invalid colour, which stands for a cancelled dialog. It must leave
    // the first choice in place in the record and in both pictures.
    pushButton->click();
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPreview, screenLook(expected)), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview, printLook(expected)), QStringList());
}

void TestSaccadeCenterOptions::fontButtons_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("screen") << false;
    QTest::newRow("print") << true;
}

void TestSaccadeCenterOptions::fontButtons()
{
    QFETCH(bool, print);
    SaccadeCenterSettings record = changedRecord();
    record.use_custom_print_scheme = true;
    SaccadeCenterOptions dlg;
    dlg.setSettings(record);

    // The underline makes the font easy to follow: it has to appear in the bold face derived from
    // this font too.
    QFont chosen(QStringLiteral("Sans Serif"), 21);
    chosen.setUnderline(true);
    QFont startFont;
    QWidget *parent = nullptr;
    DialogAnswers answers;
    // The handler runs while the font dialog is open, in the middle of the click below. It writes
    // to locals captured by reference, so these are declared before the queue.
    answers.push([&](DialogSeam::Request &r) -> QVariant {
        auto *fontDialog = qobject_cast<QFontDialog *>(r.dialog);
        // For another kind of dialog nothing is recorded, and the checks on parent and font after
        // the click fail.
        if (!fontDialog)
            return QVariant();
        parent = fontDialog->parentWidget();
        startFont = fontDialog->currentFont();
        fontDialog->setCurrentFont(chosen);
        chosen = fontDialog->currentFont(); // as the dialog resolves it
        return int(QDialog::Accepted);
    });
    answers.push(int(QDialog::Rejected));
    QPushButton *button = print ? dlg.buttonPrintFont : dlg.buttonFont;
    button->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(parent, &dlg);
    const QFont before = print ? record.print_font : record.plot_font;
    // Only size and slant are compared, because the dialog may resolve the font it was given, as
    // it may with the chosen one above.
    QCOMPARE(startFont.pointSize(), before.pointSize());
    QCOMPARE(startFont.italic(), before.italic());

    SaccadeCenterSettings expected = record;
    (print ? expected.print_font : expected.plot_font) = chosen;
    // Choosing a font must renew its bold face as well, so the expected record derives it again
    // from the new font.
    expected.updateBoldFonts();
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    const QFont bold = print ? dlg.settings().print_font_bold : dlg.settings().plot_font_bold;
    QCOMPARE(bold.weight(), int(QFont::Bold));
    QVERIFY(bold.underline());
    QCOMPARE(lookMismatches(dlg.m_pPreview, screenLook(expected)), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview, printLook(expected)), QStringList());

    button->click(); // cancelled
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
}

void TestSaccadeCenterOptions::penButtons_data()
{
    // Five pens for the screen and five for printing. The start of the button's object name,
    // "buttonPrint" or not, also tells the test which background to expect.
    QTest::addColumn<QString>("button");
    QTest::addColumn<PenField>("field");
    using S = SaccadeCenterSettings;
    QTest::newRow("eye signal") << "buttonEyeSignal" << &S::plot_eye_signal;
    QTest::newRow("left saccades") << "buttonSaccLeft" << &S::plot_sacc_left;
    QTest::newRow("right saccades") << "buttonSaccRight" << &S::plot_sacc_right;
    // Not drawn in the preview: the record changes, the picture does not.
    QTest::newRow("selected saccade") << "buttonSaccSelected" << &S::plot_sacc_sel;
    QTest::newRow("blinks") << "buttonBlinks" << &S::plot_blinks;
    QTest::newRow("print eye signal") << "buttonPrintEyeSignal" << &S::print_eye_signal;
    QTest::newRow("print left saccades") << "buttonPrintSaccLeft" << &S::print_sacc_left;
    QTest::newRow("print right saccades") << "buttonPrintSaccRight" << &S::print_sacc_right;
    QTest::newRow("print selected saccade") << "buttonPrintSaccSelected" << &S::print_sacc_sel;
    QTest::newRow("print blinks") << "buttonPrintBlinks" << &S::print_blinks;
}

void TestSaccadeCenterOptions::penButtons()
{
    QFETCH(QString, button);
    QFETCH(PenField, field);
    SaccadeCenterSettings record = changedRecord();
    record.use_custom_print_scheme = true;
    SaccadeCenterOptions dlg;
    dlg.setSettings(record);

    const QPen chosen = pen(40, 50, 60, 6, Qt::DashDotLine);
    QPen startPen;
    QColor background;
    QWidget *parent = nullptr;
    DialogAnswers answers;
    // Makes a handler for a given result. Both handlers set the same new pen, so the rejected one
    // shows that a change made inside the dialog is dropped on Cancel.
    const auto answer = [&](int result) {
        // The result is captured by copy because it is a parameter of the outer lambda and is gone
        // by the time the handler runs; the locals of the test are still alive and are taken by
        // reference.
        return [&, result](DialogSeam::Request &r) -> QVariant {
            auto *penDialog = qobject_cast<PenSetupDialog *>(r.dialog);
            if (!penDialog)
                return QVariant();
            // The sample frame holds the pen being edited. Setting it there stands for the user's
            // choices in the pen dialog.
            auto *sample = penDialog->findChild<PreviewFrame *>();
            parent = penDialog->parentWidget();
            startPen = sample->pen();
            background = sample->background();
            sample->setPen(chosen);
            return result;
        };
    };
    answers.push(answer(QDialog::Accepted));
    answers.push(answer(QDialog::Rejected));
    auto *pushButton = dlg.findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    pushButton->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(parent, &dlg);
    // Compares the whole pen, cap and join included, unlike the curves, which go through
    // samePen().
    QCOMPARE(startPen, record.*field);
    // The sample is drawn on the background of the look the pen belongs to.
    QCOMPARE(background, button.startsWith("buttonPrint") ? record.print_bkg : record.plot_bkg);

    SaccadeCenterSettings expected = record;
    expected.*field = chosen;
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPreview, screenLook(expected)), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview, printLook(expected)), QStringList());

    pushButton->click(); // changed in the pen dialog, then cancelled
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPreview, screenLook(expected)), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview, printLook(expected)), QStringList());
}

void TestSaccadeCenterOptions::printLookFollowsRadio_data()
{
    QTest::addColumn<bool>("custom"); // use_custom_print_scheme of the record
    QTest::addColumn<QString>("click"); // radio button clicked before the print button
    QTest::addColumn<bool>("printFields"); // the print preview shows the print fields
    QTest::newRow("custom") << true << "" << true;
    QTest::newRow("as screen") << false << "" << false;
    QTest::newRow("switched to as screen") << true << "radioPrintAsScreen" << false;
    QTest::newRow("switched to custom") << false << "radioPrintCustom" << true;
}

// The print preview takes the look the radio buttons choose when it is refreshed.
void TestSaccadeCenterOptions::printLookFollowsRadio()
{
    QFETCH(bool, custom);
    QFETCH(QString, click);
    QFETCH(bool, printFields);
    SaccadeCenterSettings record = changedRecord();
    record.use_custom_print_scheme = custom;
    SaccadeCenterOptions dlg;
    dlg.setSettings(record);
    // Reads the flag in the record, not the radio buttons. That is what lets the check after the
    // click below ask for the old look although another button is now chosen.
    const auto expectedLook = [](const SaccadeCenterSettings &s) {
        return s.use_custom_print_scheme ? printLook(s) : screenLook(s);
    };
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview, expectedLook(record)), QStringList());
    QCOMPARE(lookMismatches(dlg.m_pPreview, screenLook(record)), QStringList());

    if (!click.isEmpty()) {
        dlg.findChild<QRadioButton *>(click)->click();
        // A radio button alone does not redraw.
        QCOMPARE(lookMismatches(dlg.m_pPrintPreview, expectedLook(record)), QStringList());
    }
    DialogAnswers answers;
    // Changing the print background is only the means to get the previews redrawn after the radio
    // button was clicked.
    answers.push(QColor(1, 255, 1));
    dlg.buttonPrintBkg->click();
    SaccadeCenterSettings expected = record;
    expected.print_bkg = QColor(1, 255, 1);
    // The record still has its old use_custom_print_scheme here even when a radio button was
    // clicked, because that choice is read back on OK. Only the background has changed.
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    // With the screen's scheme chosen, the new print background is stored in the record but must
    // not appear in the picture.
    QCOMPARE(lookMismatches(dlg.m_pPrintPreview,
                            printFields ? printLook(expected) : screenLook(expected)),
             QStringList());
}

void TestSaccadeCenterOptions::separator_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("startLabel");
    QTest::addColumn<QString>("choice"); // radio button of the separator dialog, "" to cancel
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("label");
    // The label shows a word for a separator that cannot be seen, "tab" or "space", and the
    // character itself otherwise.
    QTest::newRow("tab") << ";"
                         << ";"
                         << "radioTab"
                         << ""
                         << "\t"
                         << "tab";
    QTest::newRow("semicolon") << "\t"
                               << "tab"
                               << "radioSemicolon"
                               << ""
                               << ";"
                               << ";";
    QTest::newRow("custom") << " "
                            << "space"
                            << "radioCustom"
                            << "|"
                            << "|"
                            << "|";
    QTest::newRow("cancelled") << "\t"
                               << "tab"
                               << ""
                               << ""
                               << "\t"
                               << "tab";
    // A minus before the button's name means that the choice is made and the dialog is then
    // cancelled. The ";" set before has to survive.
    QTest::newRow("cancelled after a choice") << ";"
                                              << ";"
                                              << "-radioSpace"
                                              << ""
                                              << ";"
                                              << ";";
}

void TestSaccadeCenterOptions::separator()
{
    QFETCH(QString, start);
    QFETCH(QString, startLabel);
    QFETCH(QString, choice);
    QFETCH(QString, custom);
    QFETCH(QString, separator);
    QFETCH(QString, label);
    SaccadeCenterSettings record;
    record.export_separator = start;
    SaccadeCenterOptions dlg;
    dlg.setSettings(record);
    QCOMPARE(dlg.labelSeparator->text(), startLabel);

    QString preset;
    QWidget *parent = nullptr;
    DialogAnswers answers;
    answers.push([&](DialogSeam::Request &r) -> QVariant {
        auto *sep = qobject_cast<SeparatorDlg *>(r.dialog);
        if (!sep)
            return QVariant();
        preset = sep->separator();
        parent = sep->parentWidget();
        // Two kinds of cancel: an empty choice touches nothing, a leading "-" selects a button
        // first.
        const bool cancel = choice.isEmpty() || choice.startsWith(QLatin1Char('-'));
        // Drops the minus if there is one: "-radioSpace" looks up "radioSpace", while "radioTab"
        // is used as it stands.
        if (!choice.isEmpty())
            sep->findChild<QRadioButton *>(choice.mid(cancel ? 1 : 0))->setChecked(true);
        if (!custom.isEmpty())
            sep->editCustom->setText(custom);
        if (cancel)
            return int(QDialog::Rejected);
        // OK is clicked for real, so the separator dialog decides on its own whether it accepts.
        sep->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant(); // the dialog's own result
    });
    dlg.buttonSeparator->click();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(preset, start);
    QCOMPARE(parent, &dlg);
    QCOMPARE(dlg.settings().export_separator, separator);
    QCOMPARE(dlg.labelSeparator->text(), label);
    pressOk(dlg);
    // The separator has no input control in this dialog, only a label. The second check makes sure
    // that reading the controls on OK does not replace it.
    QCOMPARE(dlg.settings().export_separator, separator);
}

void TestSaccadeCenterOptions::separatorOfTheExportsIsRefused_data()
{
    // Whether a separator is refused depends on three things, the locale, the time unit and the
    // character itself, so the rows vary all three. "mark" is the character that clashes and
    // "text" the table text in which it occurs.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("timeUnits"); // chosen in the dialog before the separator
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("mark"); // refused; empty: taken
    QTest::addColumn<QString>("text"); // the tables' text that holds it; empty: a number does

    QTest::newRow("comma beside a decimal comma") << "de_DE" << 1 << ","
                                                  << ","
                                                  << "";
    QTest::newRow("point beside a decimal comma: the frequency's point") << "pl_PL" << 1 << "."
                                                                         << "."
                                                                         << "";
    // The same colon is refused at unit 2, where times are written as clock times, and taken at
    // unit 1 in the next row.
    QTest::newRow("colon with clock times") << "C" << 2 << ":"
                                            << ":"
                                            << "";
    QTest::newRow("colon with seconds") << "C" << 1 << ":"
                                        << ""
                                        << "";
    // The space is found in a column name, not in a number, so this row also names the text that
    // the refusal must quote.
    QTest::newRow("space: the column names hold it") << "en_US" << 1 << " "
                                                     << " "
                                                     << "start [s]";
    QTest::newRow("semicolon") << "pl_PL" << 3 << ";"
                               << ""
                               << "";
}

// The separator dialog refuses what the saccades and blinks exports would,
// with their reason, at the time unit chosen in the dialog; the separator
// stays.
void TestSaccadeCenterOptions::separatorOfTheExportsIsRefused()
{
    QFETCH(QString, locale);
    QFETCH(int, timeUnits);
    QFETCH(QString, separator);
    QFETCH(QString, mark);
    QFETCH(QString, text);
    // Changes the default locale of the whole process, which the number formats in the check
    // follow. It is set before the dialog is made.
    QLocale::setDefault(QLocale(locale));
    SaccadeCenterOptions dlg;
    dlg.setSettings(SaccadeCenterSettings());
    // The unit is only selected, not accepted with OK. The check has to go by what the combo box
    // shows and not by the unit in the record.
    dlg.comboTimeUnits->setCurrentIndex(timeUnits);
    DialogAnswers answers;
    answers.push([separator](DialogSeam::Request &r) {
        auto *sep = qobject_cast<SeparatorDlg *>(r.dialog);
        sep->setSeparator(separator);
        sep->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant(sep->result());
    });
    // Answers the message that explains a refusal. When the separator is taken no message appears,
    // and this answer stays in the queue.
    answers.push(QVariant(int(QMessageBox::Ok)));
    dlg.buttonSeparator->click();
    // Set back to the C locale before the first check, because a failed check leaves the function
    // at once and would carry the row's locale into the following tests.
    QLocale::setDefault(QLocale::c());
    if (mark.isEmpty()) {
        QVERIFY(answers.messages().isEmpty());
        QCOMPARE(dlg.settings().export_separator, separator);
        return;
    }
    // Rebuilds the clash the dialog should have found and lets SeparatorDlg phrase it. The test
    // fixes the reason given, while the wording stays in one place.
    TableFormat::Clash clash;
    clash.kind = text.isEmpty() ? TableFormat::Clash::Number : TableFormat::Clash::Text;
    clash.mark = mark.at(0);
    clash.text = text;
    QCOMPARE(answers.messages(), QStringList {SeparatorDlg::clashText(separator, clash)});
    // After a refusal the record keeps the separator it started with, the default tab.
    QCOMPARE(dlg.settings().export_separator, QStringLiteral("\t"));
    QCOMPARE(dlg.labelSeparator->text(), QStringLiteral("tab"));
}

void TestSaccadeCenterOptions::labelColor()
{
    SaccadeCenterSettings record = changedRecord();
    SaccadeCenterOptions dlg;
    dlg.setSettings(record);
    // The colour is shown as the frame's window colour, which is painted because the form turns on
    // autoFillBackground for this frame.
    QCOMPARE(dlg.frameLabelColor->palette().color(QPalette::Active, QPalette::Window),
             record.export_labels_color);

    DialogAnswers answers;
    answers.push(QColor(0, 128, 255));
    answers.push(QColor());
    dlg.buttonLabelColor->click();
    QCOMPARE(answers.requests().at(0).value.value<QColor>(), record.export_labels_color);
    SaccadeCenterSettings expected = record;
    expected.export_labels_color = QColor(0, 128, 255);
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    QCOMPARE(dlg.frameLabelColor->palette().color(QPalette::Active, QPalette::Window),
             QColor(0, 128, 255));
    // The second answer is an invalid colour; record and frame must both keep the colour chosen
    // first.
    dlg.buttonLabelColor->click(); // cancelled
    QCOMPARE(differences(dlg.settings(), expected), QStringList());
    QCOMPARE(dlg.frameLabelColor->palette().color(QPalette::Active, QPalette::Window),
             QColor(0, 128, 255));
    // The blink label colour has no control and goes back as it came.
    pressOk(dlg);
    QCOMPARE(dlg.settings().export_blink_labels_color, record.export_blink_labels_color);
}

void TestSaccadeCenterOptions::okAppliesToWindow_data()
{
    // The unit is the index in the combo box, the suffix what the window then puts in the brackets
    // of its captions.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("samples") << 0 << "smp";
    QTest::newRow("seconds") << 1 << "s";
    QTest::newRow("minutes") << 2 << "m";
    QTest::newRow("hours") << 3 << "h";
}

void TestSaccadeCenterOptions::okAppliesToWindow()
{
    QFETCH(int, unit);
    QFETCH(QString, suffix);
    SaccadeCenter window;
    DialogAnswers answers;
    // Works as the user would inside the options dialog, then presses OK. The empty answer leaves
    // the dialog's own result standing.
    answers.push([unit](DialogSeam::Request &r) -> QVariant {
        SaccadeCenterOptions *dlg = optionsOf(r);
        if (!dlg)
            return QVariant();
        dlg->comboTimeUnits->setCurrentIndex(unit);
        dlg->checkIncludeFields->setChecked(false);
        dlg->spinScreenshotWidth->setValue(800);
        dlg->buttonFrg->click();
        pressOk(*dlg);
        return QVariant();
    });
    // Pushed second but needed while the first handler is still running: buttonFrg opens the
    // colour dialog from inside it. Answers for nested dialogs therefore follow the answer for the
    // dialog that opens them.
    answers.push(QColor(9, 99, 199));
    window.actionEditOptions->trigger();
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(0).parent, &window);

    // The captions show that the unit took effect in the open window at once, before anything is
    // saved.
    for (QLabel *caption : {window.labelBeginDesc, window.labelBeginDesc_2})
        QCOMPARE(caption->text(), QStringLiteral("Begin [%1]").arg(suffix));
    for (QLabel *caption : {window.labelEndDesc, window.labelEndDesc_2})
        QCOMPARE(caption->text(), QStringLiteral("End [%1]").arg(suffix));

    SaccadeCenterSettings expected;
    expected.time_units = unit;
    expected.export_include_fields = false;
    // Only the width was changed, so the height keeps its default of 1200.
    expected.screenshot_size = QSize(800, 1200);
    expected.plot_frg = QColor(9, 99, 199);
    const QMap<QString, QString> keys = storedKeys(expected);
    // The comparison covers all keys of the record, so besides the four changes it proves that the
    // other options were stored with their defaults.
    QCOMPARE(storedKeysOf(storedGroup(window, m_config), keys.keys()), keys);
}

// Cancel discards what the buttons changed at once along with the controls.
void TestSaccadeCenterOptions::cancelKeepsWindowRecord()
{
    SaccadeCenter window;
    DialogAnswers answers;
    // The handler makes changes of both kinds, those that wait for OK and those that the buttons
    // make in the dialog's record at once. The second kind is the reason for the test: the window
    // may take over the record only when the dialog was accepted.
    answers.push([](DialogSeam::Request &r) -> QVariant {
        SaccadeCenterOptions *dlg = optionsOf(r);
        if (!dlg)
            return QVariant();
        dlg->comboTimeUnits->setCurrentIndex(3);
        dlg->checkIncludeTitle->setChecked(false);
        dlg->buttonBkg->click();
        dlg->buttonPrintFont->click();
        dlg->buttonSaccLeft->click();
        dlg->buttonSeparator->click();
        dlg->buttonLabelColor->click();
        if (dlg->settings().plot_bkg != QColor(1, 2, 3)
            || dlg->settings().export_separator != QLatin1String(" "))
            return int(QDialog::Accepted); // the edits did not happen: fail below
        dlg->buttonBox->button(QDialogButtonBox::Cancel)->click();
        return QVariant();
    });
    // These five answers must stand in the order of the clicks above: background, print font, left
    // saccade pen, separator, label colour.
    answers.push(QColor(1, 2, 3));
    answers.push([](DialogSeam::Request &r) -> QVariant {
        static_cast<QFontDialog *>(r.dialog)->setCurrentFont(QFont(QStringLiteral("Serif"), 30));
        return int(QDialog::Accepted);
    });
    answers.push([](DialogSeam::Request &r) -> QVariant {
        r.dialog->findChild<PreviewFrame *>()->setPen(pen(5, 5, 5, 9, Qt::DotLine));
        return int(QDialog::Accepted);
    });
    answers.push([](DialogSeam::Request &r) -> QVariant {
        static_cast<SeparatorDlg *>(r.dialog)->radioSpace->setChecked(true);
        return int(QDialog::Accepted);
    });
    answers.push(QColor(4, 5, 6));
    window.actionEditOptions->trigger();
    // The options dialog and the five dialogs opened from it; none was skipped and no answer is
    // left over.
    QCOMPARE(answers.requests().size(), 6);
    QCOMPARE(answers.pending(), 0);

    // The combo box had been set to hours, yet the caption still shows seconds.
    QCOMPARE(window.labelBeginDesc->text(), QStringLiteral("Begin [s]"));
    const QMap<QString, QString> keys = storedKeys(SaccadeCenterSettings());
    QCOMPARE(storedKeysOf(storedGroup(window, m_config), keys.keys()), keys);
}

// After OK the plots of detected saccades are drawn again with the new pens;
// the confirmation option turned off here lets the detection run unasked.
void TestSaccadeCenterOptions::okRedrawsDetectedSaccades()
{
    // Two generated saccades in opposite directions give the detection something to find. The
    // generator and the recording are both given the rate of 500.
    EyeMovementGenerator movements(500.0, 3000);
    movements.setNoise(0.02, 5);
    movements.addSaccade(500, 20, 10.0, 3.0);
    movements.addSaccade(1500, 25, -12.0, -3.0);
    const EyeSignals eyes = movements.render();
    EyeRecording::Signal horizontal, vertical;
    horizontal.name = "eye movement - horizontal";
    horizontal.degrees = eyes.h;
    vertical.name = "eye movement - vertical";
    vertical.degrees = eyes.v;
    const QString path = TestRecording::writeInto(
        m_dir->path(), EyeRecording::recording({horizontal, vertical}, 500),
        QStringLiteral("rec.vexa"));

    SaccadeCenter window;
    DialogAnswers answers;
    // A first visit to the options only turns the confirmation off, so that the detection below
    // asks for nothing but the file.
    answers.push([](DialogSeam::Request &r) -> QVariant {
        optionsOf(r)->checkShowSignalsSelectionConfirmation->setChecked(false);
        pressOk(*optionsOf(r));
        return QVariant();
    });
    window.actionEditOptions->trigger();
    answers.push(path);
    window.actionFileDetect->trigger();
    // The data file was asked for, nothing else.
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).kind, DialogSeam::Request::OpenFile);

    CurvePlot *plot = window.m_pHorzPosRight;
    // Returns all pens found under a name instead of the first. The size checks can then tell
    // whether a redraw replaced a curve or added a second one beside it.
    const auto pens = [plot](const QString &name) {
        QList<QPen> found;
        for (int i = 0; i < plot->curveCount(); ++i) {
            if (plot->curveAt(unsigned(i))->name() == name)
                found << plot->curveAt(unsigned(i))->pen();
        }
        return found;
    };
    QCOMPARE(pens(QStringLiteral("Signal")).size(), 1);
    QCOMPARE(pens(QStringLiteral("0")).size(), 1); // the first saccade, current

    const QPen signalPen = pen(0, 0, 200, 3, Qt::DashLine);
    const QPen selectedPen = pen(200, 100, 0, 5, Qt::DotLine);
    answers.push([](DialogSeam::Request &r) -> QVariant {
        optionsOf(r)->buttonEyeSignal->click();
        optionsOf(r)->buttonSaccSelected->click();
        pressOk(*optionsOf(r));
        return QVariant();
    });
    // One pen per button, in the order in which the handler above clicks them: the eye signal
    // first, then the selected saccade.
    for (const QPen &chosen : {signalPen, selectedPen}) {
        // The pen is captured by copy, since the handler runs after the loop and its list are
        // gone.
        answers.push([chosen](DialogSeam::Request &r) -> QVariant {
            r.dialog->findChild<PreviewFrame *>()->setPen(chosen);
            return int(QDialog::Accepted);
        });
    }
    window.actionEditOptions->trigger();
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(pens(QStringLiteral("Signal")).size(), 1);
    QVERIFY(samePen(pens(QStringLiteral("Signal")).at(0), signalPen));
    QCOMPARE(pens(QStringLiteral("0")).size(), 1);
    // The first saccade is the current one, so it is drawn with the pen for the selected saccade
    // and not with the pen for its direction.
    QVERIFY(samePen(pens(QStringLiteral("0")).at(0), selectedPen));
}

void TestSaccadeCenterOptions::geometryStoredAfterOkAndCancel_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestSaccadeCenterOptions::geometryStoredAfterOkAndCancel()
{
    QFETCH(bool, accept);
    // The unrelated group has to be there beforehand, to show that storing the geometry keeps what
    // else is in the file.
    QVERIFY(writeFileBytes(m_config, "[OTHER]\nkey=value\n"));
    SaccadeCenter window;
    QSize firstSize;
    QPoint firstPos;
    DialogAnswers answers;
    // Notes where the dialog opened before moving and resizing it; the later values are the ones
    // that must be stored, whichever way the dialog is closed.
    answers.push([&](DialogSeam::Request &r) -> QVariant {
        firstSize = r.dialog->size();
        firstPos = r.dialog->pos();
        r.dialog->move(33, 44);
        r.dialog->resize(1000, 700);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    window.actionEditOptions->trigger();
    // The first opening: what its layout asks for, at least the form's size,
    // within the screen, centred.
    SaccadeCenterOptions fresh;
    // Another dialog that was never shown serves as the measure for the default size, so no pixel
    // numbers depend on the fonts and style in use.
    QCOMPARE(firstSize, openingSize(&fresh));
    QCOMPARE(firstPos, openedAt(centeredPosition(firstSize), firstSize));

    IniFile ini;
    // Loaded afresh from disk, without asking the window to save: the command itself must have
    // written the geometry.
    QVERIFY(ini.load(m_config));
    QCOMPARE(ini.readString(QStringLiteral("OTHER"), QStringLiteral("key"), QString()),
             QStringLiteral("value"));
    ini.setGroup(SaccadeCenterOptions::settingsGroup());
    QCOMPARE(ini.readPoint(appConfig.winPosKey(), QPoint()), QPoint(33, 44));
    QCOMPARE(ini.readSize(appConfig.winSizeKey(), QSize()), QSize(1000, 700));
    // Nothing but the dialog's geometry reaches the file.
    QVERIFY(!ini.hasGroup(SaccadeCenter::settingsGroup()));

    // The next opening starts where this one ended, as far as the screen allows.
    QSize expectedSize;
    // Overwrites the values of the first opening. The expected size is worked out here because it
    // is calculated from the dialog, which has to exist for that.
    answers.push([&](DialogSeam::Request &r) -> QVariant {
        firstSize = r.dialog->size();
        firstPos = r.dialog->pos();
        expectedSize = openedSize(QSize(1000, 700), r.dialog);
        return int(QDialog::Rejected);
    });
    window.actionEditOptions->trigger();
    QCOMPARE(firstPos, openedAt(QPoint(33, 44), QSize(1000, 700)));
    QCOMPARE(firstSize, expectedSize);
}

void TestSaccadeCenterOptions::unreadableSettingsFileKept()
{
    // The stored position and size differ from the centred default, so it can be told whether they
    // were used.
    const QByteArray stored = "[SACCADE_CENTER_OPTIONS]\nwin_pos=5,6\nwin_size=700,500\n";
    QVERIFY(writeFileBytes(m_config, stored));
    SaccadeCenter window;
    QPoint shownAt;
    QSize shownSize;
    DialogAnswers answers;
    answers.push([&](DialogSeam::Request &r) -> QVariant {
        shownAt = r.dialog->pos();
        shownSize = r.dialog->size();
        // The move gives the dialog a new position that would be worth storing. If the file were
        // written in spite of the failed read, the comparison of its bytes would show it.
        r.dialog->move(70, 80);
        return int(QDialog::Rejected);
    });
    {
        // The file is unreadable only inside this block. It has to be readable again before
        // fileBytes() looks at it at the end.
        UnreadableFile locked(m_config);
        if (!locked.isActive())
            QSKIP("The settings file cannot be made unreadable here");
        window.actionEditOptions->trigger();
    }
    QCOMPARE(answers.requests().size(), 1);
    // Unread, the stored geometry gives way to the centred default ...
    QCOMPARE(shownAt, openedAt(centeredPosition(shownSize), shownSize));
    // ... and the file stays as it was.
    QCOMPARE(fileBytes(m_config), stored);
}

// Supplies main() with an application object, which the widgets need, and runs the private slots.
// The class is declared in a source file, so the generated .moc has to be included after it.
QTEST_MAIN(TestSaccadeCenterOptions)
#include "tst_saccadecenteroptions.moc"
