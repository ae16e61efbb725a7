/*
 * Drives the setup dialogs through their real widgets and checks what reaches the returned
 * options, the review window, its plot and the ini file. A dialog opened from inside the code
 * under test is answered by DialogAnswers: the test pushes a value or a callback before the click
 * or call that opens it. A callback receives the live dialog, can inspect and edit it, and returns
 * the result its caller will see. The early tests build ReviewFrameSetupDlg on its own, while the
 * later ones go through a LoadedWindow and its onSetup methods.
 */
#include "dialoganswers.h"
#include "inifile.h"
#include "loadedwindow.h"
#include "multiplotlooksetup.h"
#include "multiplotsetup.h"
#include "pathhelpers.h"
#include "reviewframesetupdlg.h"
#include "screenplacement.h"
#include "windowsettings.h"

#include <QFontDialog>
#include <QPushButton>
#include <QtTest>

// The setup menu: the options dialog (fast drawing, print scheme, the
// position selector's look), the display scheme editor and the scale editor.
class TestReviewFrameSetup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
    // first, running the test once per row; renaming one of a pair breaks the link.
    void precisionAndSlider_data();
    void precisionAndSlider();
    void okTakesTheControls_data();
    void okTakesTheControls();
    void selectorColoursAndFont();
    void printScheme_data();
    void printScheme();
    void closeStoresGeometry();
    void generalAppliesOnOk_data();
    void generalAppliesOnOk();
    void generalCancelChangesNothing();
    void plotStyle_data();
    void plotStyle();
    void signalsScale();

private:
    // Clicks the real button instead of calling accept(), so the dialog's own OK handling runs
    // before options() is read.
    static void ok(ReviewFrameSetupDlg &dlg)
    {
        dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    }
    // Works for the role passed in, not just Base. The Active group is named explicitly so the
    // answer does not depend on whether the widget's window has focus.
    static QColor base(const QWidget *w, QPalette::ColorRole role)
    {
        return w->palette().brush(QPalette::Active, role).color();
    }
};

void TestReviewFrameSetup::precisionAndSlider_data()
{
    QTest::addColumn<double>("precision");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("back"); // the precision the slider gives
    QTest::newRow("high") << 0.5 << 5 << 0.5;
    QTest::newRow("default") << 1.5 << 3 << 1.5;
    QTest::newRow("low") << 2.5 << 1 << 2.5;
    QTest::newRow("1.0 shows 4") << 1.0 << 4 << 1.0;
    // 1.25 works out at 3.5, between two slider steps; it is shown as 3, and OK then returns 1.5.
    // Confirming the dialog untouched can therefore change a precision that is not a multiple of
    // 0.5.
    QTest::newRow("1.25 rounds to 3") << 1.25 << 3 << 1.5;
}

void TestReviewFrameSetup::precisionAndSlider()
{
    QFETCH(double, precision);
    QFETCH(int, slider);
    QFETCH(double, back);
    // Relies on fast drawing being on by default: with it off, OK would leave the precision as it
    // was and the last row would get 1.25 back.
    ReviewFrameOptions options;
    options.fastDrawPrecision = precision;
    ReviewFrameSetupDlg dlg;
    dlg.setOptions(options);
    QCOMPARE(dlg.sliderFastDrawPrecision->value(), slider);
    ok(dlg);
    QCOMPARE(dlg.options().fastDrawPrecision, back);
}

void TestReviewFrameSetup::okTakesTheControls_data()
{
    QTest::addColumn<bool>("fastDrawing");
    QTest::addColumn<bool>("customPrint");
    QTest::newRow("fast drawing on") << true << false;
    QTest::newRow("fast drawing off keeps time and precision") << false << true;
}

void TestReviewFrameSetup::okTakesTheControls()
{
    QFETCH(bool, fastDrawing);
    QFETCH(bool, customPrint);
    ReviewFrameOptions options;
    // Starting values differ from those entered later, so the final comparison can tell a kept
    // value from a taken one.
    options.fastDrawTime = 40;
    options.fastDrawPrecision = 2.0;
    options.sigStatWindow = 123;
    options.printerPageSize = 3;
    ReviewFrameSetupDlg dlg;
    dlg.setOptions(options);
    QVERIFY(dlg.groupFastDrawing->isChecked());
    QVERIFY(dlg.radioPrintingSchemeFromScreen->isChecked());
    QVERIFY(!dlg.buttonPrintingSchemeCustom->isEnabled());
    QCOMPARE(dlg.spinFastDrawTime->value(), 40);
    // Unchecking a checkable group box disables the controls inside it.
    dlg.groupFastDrawing->setChecked(fastDrawing);
    QCOMPARE(dlg.spinFastDrawTime->isEnabled(), fastDrawing);
    // setValue() works on a disabled widget too, so in the "off" row the controls hold new values
    // that OK has to ignore.
    dlg.spinFastDrawTime->setValue(120);
    dlg.sliderFastDrawPrecision->setValue(5);
    (customPrint ? dlg.radioPrintingSchemeCustom : dlg.radioPrintingSchemeFromScreen)
        ->setChecked(true);
    QCOMPARE(dlg.buttonPrintingSchemeCustom->isEnabled(), customPrint);
    ok(dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const ReviewFrameOptions o = dlg.options();
    QCOMPARE(o.fastDrawEnable, fastDrawing);
    // With fast drawing on, 120 and slider 5 (precision 0.5) are taken; with it off, the original
    // 40 and 2.0 survive, ready for when it is switched on again.
    QCOMPARE(o.fastDrawTime, fastDrawing ? 120 : 40);
    QCOMPARE(o.fastDrawPrecision, fastDrawing ? 0.5 : 2.0);
    QCOMPARE(o.useCustomPrintScheme, customPrint);
    // Fields the dialog does not edit pass through.
    QCOMPARE(o.sigStatWindow, 123);
    QCOMPARE(o.printerPageSize, 3);
}

void TestReviewFrameSetup::selectorColoursAndFont()
{
    DialogAnswers dialogs;
    ReviewFrameSetupDlg dlg;
    dlg.setOptions(ReviewFrameOptions());
    dialogs.push(QVariant(QColor(Qt::green)));
    dlg.buttonRangeBackground->click();
    // An invalid colour is what a cancelled colour dialog returns. The selector colour must then
    // stay at its default, checked below as yellow.
    dialogs.push(QVariant(QColor())); // cancelled
    dlg.buttonRangeSelector->click();
    dialogs.push(QVariant(QColor(Qt::blue)));
    dlg.buttonRangeCenter->click();
    dialogs.push(QVariant(QColor(Qt::darkRed)));
    dlg.buttonRangeFontColor->click();
    QFont chosen(QStringLiteral("Serif"), 17);
    QString title;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *fonts = qobject_cast<QFontDialog *>(r.dialog);
        title = fonts->windowTitle();
        fonts->setCurrentFont(chosen);
        // Reads the font back because the font dialog may settle on another family or size than
        // the one requested, depending on the fonts installed.
        chosen = fonts->currentFont();
        return QVariant(int(QDialog::Accepted));
    });
    dlg.buttonRangeFont->click();
    QCOMPARE(title, QStringLiteral("font_dialog"));
    // The first request came from the background button and must carry the current colour, white,
    // as the dialog's starting value.
    QCOMPARE(dialogs.requests().first().kind, DialogSeam::Request::Color);
    QCOMPARE(dialogs.requests().first().value.value<QColor>(), QColor(Qt::white));

    // OK has not been clicked: colours and font enter the dialog's options as soon as they are
    // chosen, unlike the fast drawing controls.
    const ReviewFrameOptions o = dlg.options();
    QCOMPARE(o.rangeBkg, QColor(Qt::green));
    QCOMPARE(o.rangeFrg, QColor(Qt::yellow));
    QCOMPARE(o.rangeCenter, QColor(Qt::blue));
    QCOMPARE(o.rangeTextColor, QColor(Qt::darkRed));
    QCOMPARE(o.rangeText, chosen);
    // The preview shows the options through palette roles: background as Base, selector as
    // Highlight, centre as HighlightedText and font colour as Text.
    QCOMPARE(base(dlg.rangePreview, QPalette::Base), QColor(Qt::green));
    QCOMPARE(base(dlg.rangePreview, QPalette::Highlight), QColor(Qt::yellow));
    QCOMPARE(base(dlg.rangePreview, QPalette::HighlightedText), QColor(Qt::blue));
    QCOMPARE(base(dlg.rangePreview, QPalette::Text), QColor(Qt::darkRed));
    QCOMPARE(dlg.rangePreview->font(), chosen);

    // A cancelled font dialog keeps the font.
    dialogs.push(QVariant(int(QDialog::Rejected)));
    dlg.buttonRangeFont->click();
    QCOMPARE(dlg.options().rangeText, chosen);
}

void TestReviewFrameSetup::printScheme_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestReviewFrameSetup::printScheme()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    // Points the configuration at a file in a fresh directory, so no stored editor size or
    // position can influence the first opening.
    QVERIFY(appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini"))));
    DialogAnswers dialogs;
    ReviewFrameSetupDlg dlg;
    ReviewFrameOptions options;
    options.useCustomPrintScheme = true;
    // The name has to come through the editor unchanged, whether it is accepted or cancelled.
    options.printScheme.setName(QStringLiteral("Print"));
    dlg.setOptions(options);
    QVERIFY(dlg.buttonPrintingSchemeCustom->isEnabled());
    QSize shownSize;
    bool management = true;
    // Makes the same edits in both rows, so only the returned code decides whether the scheme and
    // the geometry are kept.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *editor = qobject_cast<MultiPlotLookSetup *>(r.dialog);
        shownSize = editor->size();
        management = editor->groupManagement->isEnabled();
        editor->checkHorzGrid->setChecked(false);
        editor->resize(700, 500);
        editor->move(30, 20);
        return QVariant(int(accept ? QDialog::Accepted : QDialog::Rejected));
    });
    dlg.buttonPrintingSchemeCustom->click();
    // Here the editor works on the single print scheme, so its scheme management group must be
    // disabled.
    QVERIFY(!management);
    // What its layout asks for, at least its form's size, within the screen.
    MultiPlotLookSetup fresh;
    QCOMPARE(shownSize, openingSize(&fresh));
    QCOMPARE(dlg.options().printScheme.drawHorzGrid(), !accept);
    QCOMPARE(dlg.options().printScheme.name(), QStringLiteral("Print"));
    // The load result is not checked, since after Cancel no geometry is expected; the reads below
    // then fall back to the empty defaults passed in.
    IniFile ini;
    ini.load(appConfig.configFile());
    const QString group = ReviewFrameSetupDlg::settingsGroup();
    QCOMPARE(ini.readSize(group, QStringLiteral("multiplotlook_size"), QSize()),
             accept ? QSize(700, 500) : QSize());
    QCOMPARE(ini.readPoint(group, QStringLiteral("multiplotlook_pos"), QPoint()),
             accept ? QPoint(30, 20) : QPoint());
    // After Cancel nothing was stored, so there is no earlier geometry to reopen with.
    if (!accept)
        return;
    // The next time the editor opens where it was left.
    dialogs.push([&](DialogSeam::Request &r) {
        shownSize = r.dialog->size();
        return QVariant(int(QDialog::Rejected));
    });
    dlg.buttonPrintingSchemeCustom->click();
    QCOMPARE(shownSize, QSize(700, 500));
}

void TestReviewFrameSetup::closeStoresGeometry()
{
    QTemporaryDir dir;
    QVERIFY(appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini"))));
    ReviewFrameSetupDlg dlg;
    dlg.show();
    dlg.resize(700, 420);
    dlg.move(70, 80);
    QVERIFY(dlg.close());
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    const QString group = ReviewFrameSetupDlg::settingsGroup();
    QCOMPARE(ini.readSize(group, appConfig.winSizeKey(), QSize()), QSize(700, 420));
    // Compares with the actual position instead of (70, 80), as the window system may place the
    // window elsewhere.
    QCOMPARE(ini.readPoint(group, appConfig.winPosKey(), QPoint()), dlg.pos());
}

// OK applies the options to the window; the view is worked out again only
// when fast drawing changed.
void TestReviewFrameSetup::generalAppliesOnOk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("viewUpdated");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("fast drawing off") << "off" << true;
    QTest::newRow("time") << "time" << true;
    QTest::newRow("precision") << "precision" << true;
    QTest::newRow("colour only") << "colour" << false;
}

void TestReviewFrameSetup::generalAppliesOnOk()
{
    QFETCH(QString, change);
    QFETCH(bool, viewUpdated);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    // A view change the window has not worked out yet.
    {
        // With signals blocked the selector changes its range without the window hearing of it.
        // The plot's horizontal scale becomes 5.0 wide only if the window later works out the view
        // again, which makes that step visible to the test.
        const QSignalBlocker blocker(w.rangeSelector);
        w.rangeSelector->setSelectorRange(5.0);
    }
    // A deliberately stale tolerance: it must be replaced by the option's precision in every row,
    // even when nothing was changed.
    w.m_pPlot->setFastDrawingTolerance(9.0);
    QSize shown;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<ReviewFrameSetupDlg *>(r.dialog);
        shown = dlg->size();
        if (change == QLatin1String("off"))
            dlg->groupFastDrawing->setChecked(false);
        else if (change == QLatin1String("time"))
            dlg->spinFastDrawTime->setValue(10);
        else if (change == QLatin1String("precision"))
            dlg->sliderFastDrawPrecision->setValue(1);
        else if (change == QLatin1String("colour")) {
            // Queued from within the running callback, just ahead of the click, to answer the
            // colour dialog nested inside the options dialog.
            dialogs.push(QVariant(QColor(Qt::cyan)));
            dlg->buttonRangeBackground->click();
        }
        // Returning Accepted alone would skip the dialog's OK handling, and the fast drawing
        // controls would not reach its options.
        dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant(dlg->result());
    });
    w.onSetupGeneral();
    ReviewFrameSetupDlg fresh;
    QCOMPARE(shown, openingSize(&fresh));
    QCOMPARE(w.m_pPlot->fastDrawingTolerance(), w.m_options.fastDrawPrecision);
    QCOMPARE(w.m_pPlot->horzScaleMax() - w.m_pPlot->horzScaleMin() == 5.0, viewUpdated);
    // The colour reaches the selector although this row does not recalculate the view.
    QCOMPARE(base(w.rangeSelector, QPalette::Base),
             change == QLatin1String("colour") ? QColor(Qt::cyan) : QColor(Qt::white));
    QCOMPARE(w.m_options.fastDrawEnable, change != QLatin1String("off"));
}

void TestReviewFrameSetup::generalCancelChangesNothing()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    const QFont font = w.rangeSelector->font();
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<ReviewFrameSetupDlg *>(r.dialog);
        // The colour is accepted in the nested dialog and so already sits in the options dialog's
        // own options; rejecting the outer dialog must still keep it from the window.
        dialogs.push(QVariant(QColor(Qt::cyan)));
        dlg->buttonRangeBackground->click();
        dlg->groupFastDrawing->setChecked(false);
        return QVariant(int(QDialog::Rejected));
    });
    w.onSetupGeneral();
    QCOMPARE(base(w.rangeSelector, QPalette::Base), QColor(Qt::white));
    QCOMPARE(w.rangeSelector->font(), font);
    QVERIFY(w.m_options.fastDrawEnable);
    QCOMPARE(w.m_options.rangeBkg, QColor(Qt::white));
}

void TestReviewFrameSetup::plotStyle_data()
{
    QTest::addColumn<bool>("renamed"); // the editor's name matches no scheme
    QTest::newRow("current scheme") << false;
    QTest::newRow("name matching no scheme") << true;
}

void TestReviewFrameSetup::plotStyle()
{
    QFETCH(bool, renamed);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    QVERIFY(w.buttonSetupHorzGrid->isChecked() == w.m_pPlot->scheme().drawHorzGrid());
    const bool grid = w.m_pPlot->scheme().drawHorzGrid();
    const bool lines = w.m_pPlot->scheme().drawStyle() == MultiPlotScheme::DrawLines;
    QString current;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *editor = qobject_cast<MultiPlotLookSetup *>(r.dialog);
        current = editor->currentSchemeName();
        editor->checkHorzGrid->setChecked(!grid);
        editor->checkDrawLines->setChecked(!lines);
        // Changes only the combo box text, so the editor hands back a name that none of the
        // window's schemes carries.
        if (renamed)
            editor->comboScheme->setItemText(editor->comboScheme->currentIndex(),
                                             QStringLiteral("Nowhere"));
        editor->move(11, 12);
        return QVariant(int(QDialog::Accepted));
    });
    w.onSetupLook();
    QCOMPARE(current, w.m_schemes.first().name());
    // The edited schemes are taken over in both rows, even when the current name matches none of
    // them.
    QCOMPARE(w.m_schemes.first().drawHorzGrid(), !grid);
    QCOMPARE(w.m_sCurrentScheme, renamed ? QStringLiteral("Nowhere") : w.m_schemes.first().name());
    // Without a matching scheme the plot keeps its old look, and the toolbar buttons follow the
    // plot, not the edited list.
    QCOMPARE(w.m_pPlot->scheme().drawHorzGrid(), renamed ? grid : !grid);
    QCOMPARE(w.buttonSetupHorzGrid->isChecked(), renamed ? grid : !grid);
    QCOMPARE(w.buttonSetupLines->isChecked(), renamed ? lines : !lines);
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    // Opened from the window, the editor stores its position under the window's settings group,
    // not the options dialog's group used for the print scheme.
    QCOMPARE(
        ini.readPoint(ReviewFrame::settingsGroup(), QStringLiteral("multiplotlook_pos"), QPoint()),
        QPoint(11, 12));

    // Cancel changes nothing.
    const QList<MultiPlotScheme> schemes = w.m_schemes;
    dialogs.push([](DialogSeam::Request &r) {
        qobject_cast<MultiPlotLookSetup *>(r.dialog)->checkVertGrid->toggle();
        return QVariant(int(QDialog::Rejected));
    });
    w.onSetupLook();
    QCOMPARE(w.m_schemes.first().drawVertGrid(), schemes.first().drawVertGrid());
}

void TestReviewFrameSetup::signalsScale()
{
    DialogAnswers dialogs;
    {
        // A window with nothing loaded must not open the scale editor at all, so no answer is
        // queued and no request may be recorded.
        ReviewFrame empty;
        empty.onSetupScale();
        QVERIFY(dialogs.requests().isEmpty());
    }
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    int row = -1;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *scales = qobject_cast<MultiPlotSetup *>(r.dialog);
        row = scales->list->currentRow();
        scales->radioFixed->click();
        scales->editMin->setText(QStringLiteral("-7"));
        scales->editMax->setText(QStringLiteral("7"));
        scales->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant(scales->result());
    });
    w.onSetupScale();
    // The editor opens with the first plot selected, so the fixed range of -7 to 7 goes to plot 0.
    QCOMPARE(row, 0);
    QCOMPARE(w.m_pPlot->plot(0)->scaleType(), Plot::ScaleFixed);
    QCOMPARE(w.m_pPlot->plot(0)->scaleMax(), 7.0);
}

// Supplies main() with an application object, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestReviewFrameSetup)
#include "tst_reviewframesetup.moc"
