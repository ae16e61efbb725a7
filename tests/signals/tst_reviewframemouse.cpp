/*
 * Sends synthetic mouse events to the plots of a Signals browser window and checks what comes of
 * them: labels, zooms, calibration points, menu states and texts. The slots build a LoadedWindow,
 * whose 20 s view the expected numbers rest on; only the last builds its own window on a far
 * longer recording. A dialog opened by a gesture runs inside the call that sends it, so its answer
 * is handed to DialogAnswers beforehand and the logged requests are read afterwards. Window and
 * answers are local to a slot, so each table row starts anew.
 */
#include "dialoganswers.h"
#include "loadedwindow.h"
#include "mouseinput.h"
#include "vexalabeldlg.h"
#include "vexalabeltemplateeditdlg.h"
#include "videodlg.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Lets the enum travel in a QVariant, both as a column of the modeButtons() table and when the
// plot's property is read back with value<>().
Q_DECLARE_METATYPE(MultiPlot::UserMode)

// The mouse modes of the Signals browser: the mode buttons, gestures on the
// plots and what they make, the context menu, and the status texts.
class TestReviewFrameMouse : public QObject
{
    Q_OBJECT
private slots:
    void modeButtons_data();
    void modeButtons();
    void gestures_data();
    void gestures();
    void ctrlLetGoBeforeTheButton();
    void periodNeedsItsOwnPress();
    void pointLabelKeepsRawValue();
    void cancelledLabelKeepsOfferButTakesTemplates();
    void offeredTextsFollowTemplates_data();
    void offeredTextsFollowTemplates();
    void calibrationPoints();
    void videoPosition();
    void contextMenu_data();
    void contextMenu();
    void contextMenuCalibrationStates_data();
    void contextMenuCalibrationStates();
    void rightReleaseOpensMenuOnPlots();
    void statusTextsFollowTheView();
    void labelsPastTheLastLabelTime_data();
    void labelsPastTheLastLabelTime();

private:
    // The name is the button's object name as the tables spell it. findChild() returns null for a
    // name it does not find and the callers use the result directly, so a renamed button needs its
    // rows changed too.
    static QToolButton *modeButton(ReviewFrame &w, const QString &name)
    {
        return w.findChild<QToolButton *>(name);
    }
    // Enters a mode without a click: setChecked() does not emit clicked(), so the window's handler
    // is called by hand. This also works for a disabled button, on which click() does nothing.
    static void setMode(ReviewFrame &w, const QString &button)
    {
        modeButton(w, button)->setChecked(true);
        w.onModeChanged();
    }
};

// Two numbers describe a mode: the window's own and the user mode of the plots. Several window
// modes share one user mode, as 3 and 4 share ModeCrosshair, so a row states both.
void TestReviewFrameMouse::modeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<MultiPlot::UserMode>("userMode");
    QTest::newRow("arrow") << "buttonModeArrow" << 1 << MultiPlot::ModeArrow;
    QTest::newRow("measure") << "buttonModeMeasure" << 2 << MultiPlot::ModeMeasure;
    QTest::newRow("calibrate") << "buttonModeCalibrate" << 3 << MultiPlot::ModeCrosshair;
    QTest::newRow("point") << "buttonModePoint" << 4 << MultiPlot::ModeCrosshair;
    QTest::newRow("signal line") << "buttonModeSignalLine" << 5 << MultiPlot::ModeTimeLine;
    QTest::newRow("time line") << "buttonModeTimeLine" << 6 << MultiPlot::ModeTimeLine;
    QTest::newRow("signal period") << "buttonModeSignalPeriod" << 7
                                   << MultiPlot::ModeSignalSelection;
    QTest::newRow("time period") << "buttonModeTimePeriod" << 8 << MultiPlot::ModeTimeSelection;
    QTest::newRow("noise") << "buttonModeNoiseStat" << 9 << MultiPlot::ModeSignalSelection;
    QTest::newRow("audio") << "buttonModeAudioPlayer" << 10 << MultiPlot::ModeTimeLine;
    QTest::newRow("zoom") << "buttonModeZoom" << 11 << MultiPlot::ModeTimeSelection;
    QTest::newRow("video") << "buttonModeVideoPlayer" << 12 << MultiPlot::ModeTimeLine;
}

void TestReviewFrameMouse::modeButtons()
{
    QFETCH(QString, button);
    QFETCH(int, mode);
    QFETCH(MultiPlot::UserMode, userMode);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    QToolButton *b = modeButton(w, button);
    // The audio button may be disabled, and click() on a disabled button is ignored. The mode is
    // then entered through setMode(), so that its row still checks the mode numbers.
    if (b->isEnabled())
        b->click(); // through the button group, as a user would
    else
        setMode(w, button); // the audio button without an audio signal
    QCOMPARE(w.m_nMode, mode);
    QCOMPARE(w.m_pPlot->userMode(), userMode);
    // Reads the same mode through the meta-object system. value<>() gives back the enum only if
    // the property's QVariant holds it or converts to it.
    QCOMPARE(w.m_pPlot->property("m_eUserMode").value<MultiPlot::UserMode>(), userMode);
    // Clicking the checked button again keeps the mode.
    w.onModeChanged();
    QCOMPARE(w.m_nMode, mode);

    // Leaving the video mode pauses and hides the player.
    setMode(w, QStringLiteral("buttonModeVideoPlayer"));
    // isHidden() is true as well for a window that was never shown. Showing the player here makes
    // the check below prove that leaving the mode hid it.
    w.m_pVideoDlg->show();
    setMode(w, QStringLiteral("buttonModeArrow"));
    QVERIFY(w.m_pVideoDlg->isHidden());
    QVERIFY(!w.buttonVideoPause->isEnabled());
    QVERIFY(w.buttonVideoPlay->isEnabled());
    QCOMPARE(w.m_nMode, 1);
}

// A gesture on plot 1 (the calibrated signal) from 8 s, in a mode; what it
// makes: a label kind, a zoom or nothing, and the mode afterwards.
void TestReviewFrameMouse::gestures_data()
{
    // The ranges follow from a view of 20 s: a drag from 8 s to 12 s zooms to 4 s, a double click
    // that zooms in halves 20 s to 10 s, and a gesture that does not zoom leaves 20 s. A new row
    // must state the range even when a label is what it makes.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("gesture"); // "double" or "drag" (to 12 s)
    QTest::addColumn<int>("modifiers");
    // The value 0 also works as false in gestures(), which takes any other value to mean that one
    // label and one label dialog are expected.
    QTest::addColumn<int>("label"); // VexaLabel::Type made, 0 none
    QTest::addColumn<double>("range"); // selector range afterwards
    QTest::addColumn<int>("modeAfter");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("point: double") << "buttonModePoint" << "double" << none << 1 << 20.0 << 4;
    QTest::newRow("signal line: double")
        << "buttonModeSignalLine" << "double" << none << 2 << 20.0 << 5;
    QTest::newRow("time line: double") << "buttonModeTimeLine" << "double" << none << 3 << 20.0
                                       << 6;
    QTest::newRow("signal period: drag")
        << "buttonModeSignalPeriod" << "drag" << none << 4 << 20.0 << 7;
    QTest::newRow("time period: drag") << "buttonModeTimePeriod" << "drag" << none << 5 << 20.0
                                       << 8;
    // Ctrl turns a drag into a zoom whatever the mode makes otherwise. No label is expected, and
    // the mode afterwards is the one of the button, not the zoom mode 11.
    QTest::newRow("point: Ctrl+drag zooms") << "buttonModePoint" << "drag" << ctrl << 0 << 4.0
                                            << 4;
    QTest::newRow("signal period: Ctrl+drag zooms")
        << "buttonModeSignalPeriod" << "drag" << ctrl << 0 << 4.0 << 7;
    QTest::newRow("time line: Ctrl+double zooms in")
        << "buttonModeTimeLine" << "double" << ctrl << 0 << 10.0 << 6;
    // The 20 s here are not an untouched view: gestures() narrows the range to 10 s first, and
    // zooming out doubles it again.
    QTest::newRow("arrow: Ctrl+Alt+double zooms out")
        << "buttonModeArrow" << "double" << ctrlAlt << 0 << 20.0 << 1;
    QTest::newRow("zoom: double zooms in") << "buttonModeZoom" << "double" << none << 0 << 10.0
                                           << 11;
    QTest::newRow("zoom: drag") << "buttonModeZoom" << "drag" << none << 0 << 4.0 << 11;
    QTest::newRow("zoom: Ctrl+drag") << "buttonModeZoom" << "drag" << ctrl << 0 << 4.0 << 11;
    QTest::newRow("arrow: double") << "buttonModeArrow" << "double" << none << 0 << 20.0 << 1;
    QTest::newRow("arrow: drag") << "buttonModeArrow" << "drag" << none << 0 << 20.0 << 1;
    QTest::newRow("measure: drag") << "buttonModeMeasure" << "drag" << none << 0 << 20.0 << 2;
    QTest::newRow("noise: drag") << "buttonModeNoiseStat" << "drag" << none << 0 << 20.0 << 9;
    // A period needs a drag, so a double click in this mode makes neither a label nor a zoom.
    QTest::newRow("signal period: double")
        << "buttonModeSignalPeriod" << "double" << none << 0 << 20.0 << 7;
}

void TestReviewFrameMouse::gestures()
{
    QFETCH(QString, button);
    QFETCH(QString, gesture);
    QFETCH(int, modifiers);
    QFETCH(int, label);
    QFETCH(double, range);
    QFETCH(int, modeAfter);

    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    modeButton(w, button)->click();
    // Kept from before the gesture, because a Ctrl gesture changes the user mode while it lasts.
    // The end of the test checks that it came back.
    const MultiPlot::UserMode userMode = w.m_pPlot->userMode();
    const double startRange = w.rangeSelector->selectorRange();
    // The expected ranges in the table hold only for a start at 20 s. A different recording in the
    // fixture stops here instead of failing later in a less clear way.
    QCOMPARE(startRange, 20.0);
    // Zooming out from the whole recording is clamped: zoom in first.
    if (modifiers == (Qt::ControlModifier | Qt::AltModifier)) {
        w.rangeSelector->setSelectorRange(10.0);
        w.updateView();
    }
    // Rows differ in whether a dialog opens, so a fallback answers instead of a pushed reply. It
    // accepts dialogs, returns 0 for other kinds of request, and counts label dialogs apart, as
    // the statistics of the noise mode open something else.
    int labelDialogs = 0;
    dialogs.setFallback([&labelDialogs](DialogSeam::Request &r) {
        labelDialogs += qobject_cast<VexaLabelDlg *>(r.dialog) != nullptr;
        return QVariant(r.kind == DialogSeam::Request::Dialog ? int(QDialog::Accepted) : 0);
    });

    // Points and pixel size are taken after the possible narrowing to 10 s, since both depend on
    // the view that the gesture is made in.
    const QPoint from = f.at(1, 8.0);
    const double pixel = f.pixel();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (gesture == QLatin1String("double"))
        MouseInput::doubleClick(w.m_pPlot, from, Qt::LeftButton, mods);
    else
        MouseInput::drag(w.m_pPlot, from, f.at(1, 12.0), Qt::LeftButton, mods);

    const QList<VexaLabel> labels = w.m_pPlot->labelsList();
    QCOMPARE(labels.size(), label ? 1 : 0);
    // A period dragged on a plot in the noise mode shows its statistics.
    const bool statistics = button == QLatin1String("buttonModeNoiseStat")
        && gesture == QLatin1String("drag") && modifiers == Qt::NoModifier;
    // The condition reads as (label || statistics) ? 1 : 0. A zoom, or a gesture without effect,
    // must not open any dialog.
    QCOMPARE(dialogs.requests().size(), label || statistics ? 1 : 0);
    if (label) {
        QCOMPARE(labelDialogs, 1);
        const VexaLabel &l = labels.first();
        QCOMPARE(int(l.type()), label);
        // Label times are in milliseconds, so 8 s is 8000. The cast to int comes before the
        // subtraction, so that a time slightly early gives a small negative difference and not a
        // wrapped one.
        QVERIFY(qAbs(int(l.startTime()) - 8000) <= 100);
        // Not every label kind belongs to a signal or has an end, so the label is asked before
        // either value is compared.
        if (l.isSignalValid())
            QCOMPARE(l.signal(), 1u);
        if (l.isEndTimeValid())
            QVERIFY(qAbs(int(l.endTime()) - 12000) <= 100);
        QVERIFY(w.m_pActionSaveMarkers->isEnabled());
        QVERIFY(w.m_pActionManageMarkers->isEnabled());
    }
    // Both ends of a drag are rounded to whole pixels, hence a tolerance of two, in seconds per
    // pixel of the view before the zoom.
    QVERIFY2(qAbs(w.rangeSelector->selectorRange() - range) <= 2 * pixel,
             qPrintable(QString::number(w.rangeSelector->selectorRange())));
    // The selector position is the middle of the view. Zooming in by double click centres it on
    // the clicked 8 s, within 20 / 200 = 0.1 s; a drag from 8 s to 12 s centres it on 10 s.
    if (range < startRange && gesture == QLatin1String("double"))
        QVERIFY(qAbs(w.rangeSelector->selectorPosition() - 8.0) <= startRange / 200.0);
    if (gesture == QLatin1String("drag") && range < startRange)
        QVERIFY(qAbs(w.rangeSelector->selectorPosition() - 10.0) <= 0.1);
    // The selector and the plots hold the visible range separately. A zoom that reached only one
    // of them fails here.
    QVERIFY(qFuzzyCompare(w.m_pPlot->horzScaleMax() - w.m_pPlot->horzScaleMin(),
                          w.rangeSelector->selectorRange()));
    // A zoom made with Ctrl is temporary: window mode, user mode and the pressed flag must all be
    // as they were before the press, or the next gesture would be taken wrongly.
    QCOMPARE(w.m_nMode, modeAfter);
    QCOMPARE(w.m_pPlot->userMode(), userMode);
    QVERIFY(!w.m_bLeftPressed);
}

// Ctrl is read at the press: it switches to the zoom mode 11 until the button is released. Letting
// go of Ctrl during the drag must neither turn the zoom into a label nor leave the window in mode
// 11.
void TestReviewFrameMouse::ctrlLetGoBeforeTheButton()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModePoint->click();
    const QPoint from = f.at(0, 5.0);
    const QPoint to = f.at(0, 9.0);
    const double pixel = f.pixel(); // of the view the drag is made in
    QTest::mousePress(w.m_pPlot, Qt::LeftButton, Qt::ControlModifier, from);
    QCOMPARE(w.m_nMode, 11);
    QCOMPARE(w.m_pPlot->userMode(), MultiPlot::ModeTimeSelection);
    QVERIFY(w.buttonModePoint->isChecked()); // the buttons do not change
    // Moves one pixel at a time up to and including the release point, without passing Ctrl any
    // more.
    for (int x = from.x() + 1; x <= to.x(); ++x)
        MouseInput::move(w.m_pPlot, QPoint(x, from.y()), Qt::LeftButton);
    QTest::mouseRelease(w.m_pPlot, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY2(qAbs(w.rangeSelector->selectorRange() - 4.0) <= 2 * pixel,
             qPrintable(QString::number(w.rangeSelector->selectorRange())));
    // The release without Ctrl still completed the zoom, from 5 s to 9 s, and then went back to
    // the point mode.
    QCOMPARE(w.m_nMode, 4);
    QCOMPARE(w.m_pPlot->userMode(), MultiPlot::ModeCrosshair);
    QVERIFY(dialogs.requests().isEmpty());
}

// A period counts only when the press of the same drag was on a plot.
void TestReviewFrameMouse::periodNeedsItsOwnPress()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModeTimePeriod->click();
    // Accepts whatever opens, so a period taken by mistake would really become a label and raise
    // the count, not vanish with a cancelled dialog.
    dialogs.setFallback([](DialogSeam::Request &) { return QVariant(int(QDialog::Accepted)); });
    // A complete drag comes first, so that anything remembered from its press and not cleared
    // would show in the drag that follows.
    MouseInput::drag(w.m_pPlot, f.at(0, 2.0), f.at(0, 4.0));
    QCOMPARE(w.m_pPlot->labelsList().size(), 1);

    // Pressed below the plots, released over one far away: nothing.
    MouseInput::drag(w.m_pPlot, f.belowPlots(6.0), f.at(2, 15.0));
    QCOMPARE(w.m_pPlot->labelsList().size(), 1);
    // A report without any press is ignored too.
    w.onPeriodSelected(1, 3.0, 5.0);
    QCOMPARE(w.m_pPlot->labelsList().size(), 1);
    // The single request belongs to the first drag. The two ignored periods did not even open the
    // label dialog.
    QCOMPARE(dialogs.requests().size(), 1);

    // In the zoom mode likewise: the view stays.
    w.buttonModeZoom->click();
    MouseInput::drag(w.m_pPlot, f.belowPlots(6.0), f.at(2, 15.0));
    QCOMPARE(w.rangeSelector->selectorRange(), 20.0);
}

// A label stores the raw value of the signal, while the dialog shows the calibrated one. Plot 1
// has factor 10 and offset 5, so shown = (raw - 5) / 10, and a typed 2.5 is stored as 2.5 * 10 + 5
// = 30.
void TestReviewFrameMouse::pointLabelKeepsRawValue()
{
    // QString::number() writes a decimal point in any locale, so the dialog has to write one too
    // for the texts to compare equal. The default is process-wide and stays set after this slot.
    QLocale::setDefault(QLocale::c());
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModePoint->click();
    double raw = 0.0;
    QString shown;
    QString unit;
    // Runs while the dialog is open, inside the double click below. The values are copied out
    // because the dialog need not exist once that call returns.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<VexaLabelDlg *>(r.dialog);
        raw = dlg->label().position();
        shown = dlg->editPosition->text();
        unit = dlg->labelPositionUnit->text();
        return QVariant(int(QDialog::Accepted));
    });
    MouseInput::doubleClick(w.m_pPlot, f.at(1, 8.0));
    QCOMPARE(unit, QStringLiteral("[deg]"));
    const Plot *p = w.m_pPlot->plot(1);
    const double value = (raw - 5.0) / 10.0;
    QVERIFY(value > p->scaleMin() && value < p->scaleMax()); // the value as shown
    // Six decimals are part of what is checked: the text must match the value calculated from the
    // raw one digit for digit.
    QCOMPARE(shown, QString::number(value, 'f', 6));
    QCOMPARE(w.m_pPlot->labelsList().first().position(), raw);

    // Editing shows it as shown again, and stores it raw.
    w.preparePlotMenu(1, QPointF(w.m_pPlot->labelsList().first().startTimeSec(), 0));
    // preparePlotMenu() looks for a label near the given time, as a right click would. Passing the
    // label's own start time makes sure that it is found before onEditLabel() is called.
    QVERIFY(w.m_pActionEditLabel->isEnabled());
    QString edited;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<VexaLabelDlg *>(r.dialog);
        edited = dlg->editPosition->text();
        dlg->editPosition->setText(QStringLiteral("2.5"));
        return QVariant(int(QDialog::Accepted));
    });
    w.onEditLabel();
    QCOMPARE(edited, shown);
    QCOMPARE(w.m_pPlot->labelsList().first().position(), 30.0);

    // On an uncalibrated plot the value is stored as clicked.
    dialogs.push(QVariant(int(QDialog::Accepted)));
    MouseInput::doubleClick(w.m_pPlot, f.at(0, 4.0));
    const Plot *p0 = w.m_pPlot->plot(0);
    const double clicked = w.m_pPlot->labelsList().last().position();
    // Without a calibration the raw and the shown value are the same, so the stored one must lie
    // within the plot's scale.
    QVERIFY(clicked > p0->scaleMin() && clicked < p0->scaleMax());
}

// Three answers are pushed for dialogs nested in each other, and they are used in the order of
// opening: the label dialog, the template editor opened from it, and the prompt for the template's
// name. Cancelling the outer dialog drops the label and keeps the last offer, but the template
// added meanwhile stays.
void TestReviewFrameMouse::cancelledLabelKeepsOfferButTakesTemplates()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModeTimeLine->click();
    const LabelTemplate offered = w.m_lastLabelTemplate;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<VexaLabelDlg *>(r.dialog);
        dlg->buttonEditTemplates->click(); // answered below
        return QVariant(int(QDialog::Rejected));
    });
    // Answers the template editor while the callback above is still inside its click(). Adding a
    // template asks for a name in turn, which the next pushed text supplies.
    dialogs.push([](DialogSeam::Request &r) {
        qobject_cast<VexaLabelTemplateEditDlg *>(r.dialog)->buttonAddTemplate->click();
        return QVariant(int(QDialog::Accepted));
    });
    dialogs.push(QVariant(QStringLiteral("Saccade")));
    MouseInput::doubleClick(w.m_pPlot, f.at(0, 3.0));
    QVERIFY(w.m_pPlot->labelsList().isEmpty());
    QVERIFY(!w.m_pActionSaveMarkers->isEnabled());
    QCOMPARE(w.m_lastLabelTemplate, offered);
    // Checked before last() is used, which must not be called on an empty list.
    QVERIFY(!w.m_labelTemplates.isEmpty());
    QCOMPARE(w.m_labelTemplates.last().templateName, QStringLiteral("Saccade"));
}

void TestReviewFrameMouse::offeredTextsFollowTemplates_data()
{
    QTest::addColumn<bool>("matches");
    QTest::newRow("from a template") << true;
    QTest::newRow("own texts") << false;
}

// An accepted label decides what the next one is offered. If its texts are still those of a
// template, they are offered again; once the description is edited, name and description both go
// back to the default texts. The colour is kept in either case.
void TestReviewFrameMouse::offeredTextsFollowTemplates()
{
    QFETCH(bool, matches);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.m_labelTemplates = {{QStringLiteral("T1"), QStringLiteral("Other"), QString(), Qt::blue},
                          {QStringLiteral("T2"), QStringLiteral("Blink"),
                           QStringLiteral("Both eyes"), QColor(0, 160, 0)}};
    w.buttonModeTimeLine->click();
    dialogs.push([matches](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<VexaLabelDlg *>(r.dialog);
        // Fills the dialog from the second template, T2. Its description is overwritten afterwards
        // in the row with own texts, so that nothing matches as a whole.
        dlg->buttonTemplate2->click();
        if (!matches)
            dlg->editDescription->setText(QStringLiteral("left eye"));
        dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant(int(QDialog::Accepted));
    });
    MouseInput::doubleClick(w.m_pPlot, f.at(0, 3.0));
    QCOMPARE(w.m_pPlot->labelsList().size(), 1);
    QCOMPARE(w.m_lastLabelTemplate.labelName,
             matches ? QStringLiteral("Blink") : QStringLiteral("New label name"));
    QCOMPARE(w.m_lastLabelTemplate.labelDescription,
             matches ? QStringLiteral("Both eyes") : QStringLiteral("New label description"));
    QCOMPARE(w.m_lastLabelTemplate.labelColor, QColor(0, 160, 0));
    QCOMPARE(w.m_lastLabelTemplate.templateName, QStringLiteral("Last label template"));

    // A template is found only if name, description and colour all agree. T2 is at index 1; the
    // same texts in red give end(), which has to be compared before the result is used.
    auto found = findLabelTemplate(QStringLiteral("Blink"), QStringLiteral("Both eyes"),
                                   QColor(0, 160, 0), w.m_labelTemplates);
    QCOMPARE(found - w.m_labelTemplates.begin(), 1);
    found = findLabelTemplate(QStringLiteral("Blink"), QStringLiteral("Both eyes"), Qt::red,
                              w.m_labelTemplates);
    QVERIFY(found == w.m_labelTemplates.end());
}

void TestReviewFrameMouse::calibrationPoints()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModeCalibrate->click();
    const double shown = 2.0;
    // A fixed scale from 0 to 4 makes sure that the values 2.0 and 3.0 are on the plot. Screen
    // points are calculated after updateView(), since they depend on the scale.
    w.m_pPlot->plot(1)->setScaleType(Plot::ScaleFixed);
    w.m_pPlot->plot(1)->setScale(0.0, 4.0);
    w.updateView();
    const QPoint p = w.m_pPlot->getScreenPoint(1, QPointF(6.0, shown));
    MouseInput::doubleClick(w.m_pPlot, p);
    QCOMPARE(w.m_calibPoints.size(), 1);
    QCOMPARE(w.m_nCalibSignal, 1);
    // Value 2.0 shown with factor 10 and offset 5 is 25 raw (within a pixel of 4 / 40).
    QVERIFY(qAbs(w.m_calibPoints.first().rawValue - 25.0) <= 1.0);
    // A calibration point is kept twice, as an entry in m_calibPoints and as a label on the plot,
    // tied together by the label's id. Both hold the same raw value.
    const VexaLabel label = w.m_pPlot->label(w.m_calibPoints.first().labelId);
    QCOMPARE(label.name(), QStringLiteral("Calibration"));
    QCOMPARE(label.description(), QStringLiteral("Calibration point"));
    QCOMPARE(label.position(), w.m_calibPoints.first().rawValue);
    QCOMPARE(label.color(), w.m_pPlot->scheme().marker().color());

    // Other signals are ignored until the points are cleared.
    MouseInput::doubleClick(w.m_pPlot, f.at(0, 9.0));
    QCOMPARE(w.m_calibPoints.size(), 1);
    MouseInput::doubleClick(w.m_pPlot, w.m_pPlot->getScreenPoint(1, QPointF(12.0, 3.0)));
    QCOMPARE(w.m_calibPoints.size(), 2);
    QVERIFY(dialogs.requests().isEmpty());
    // Calibration points are no user labels to save.
    QVERIFY(!w.m_pActionSaveMarkers->isEnabled());
}

// In the video mode a double click sets the start time in milliseconds, 7.5 s giving 7500 within
// 50. Neither this mode nor the audio mode makes a label.
void TestReviewFrameMouse::videoPosition()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModeVideoPlayer->click();
    QCOMPARE(w.m_nMode, 12);
    MouseInput::doubleClick(w.m_pPlot, f.at(2, 7.5));
    QVERIFY(qAbs(w.m_nVideoStartTime - 7500) <= 50);
    // Audio mode without an audio signal ignores double clicks.
    setMode(w, QStringLiteral("buttonModeAudioPlayer"));
    QCOMPARE(w.m_nMode, 10);
    MouseInput::doubleClick(w.m_pPlot, f.at(2, 3.0));
    QCOMPARE(w.m_nAudioPos, 0);
    QVERIFY(w.m_pPlot->labelsList().isEmpty());
}

// Which entries the plot menu shows and enables, per mode, on a place with
// a label and on one without.
void TestReviewFrameMouse::contextMenu_data()
{
    // Calibration entries show only in the calibrate mode, label entries in the arrow mode and the
    // modes that make labels. No row has both, and four of the modes show neither group.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<bool>("labels");
    QTest::newRow("arrow") << "buttonModeArrow" << false << true;
    QTest::newRow("measure") << "buttonModeMeasure" << false << false;
    QTest::newRow("calibrate") << "buttonModeCalibrate" << true << false;
    QTest::newRow("point") << "buttonModePoint" << false << true;
    QTest::newRow("signal line") << "buttonModeSignalLine" << false << true;
    QTest::newRow("time line") << "buttonModeTimeLine" << false << true;
    QTest::newRow("signal period") << "buttonModeSignalPeriod" << false << true;
    QTest::newRow("time period") << "buttonModeTimePeriod" << false << true;
    QTest::newRow("noise") << "buttonModeNoiseStat" << false << false;
    QTest::newRow("audio") << "buttonModeAudioPlayer" << false << false;
    QTest::newRow("zoom") << "buttonModeZoom" << false << false;
    QTest::newRow("video") << "buttonModeVideoPlayer" << false << false;
}

void TestReviewFrameMouse::contextMenu()
{
    QFETCH(QString, button);
    QFETCH(bool, calibration);
    QFETCH(bool, labels);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    setMode(w, button);
    // The label stands at 6000 ms, that is 6 s. The menu opened at 6.05 s is 0.05 s away, inside
    // the reach of 20 / 200 = 0.1 s.
    const uint id = w.m_pPlot->addLabel(
        VexaLabel(6000u, QStringLiteral("Mark"), QString(), QColor(Qt::red)));
    w.m_pPlot->plot(0)->setScaleType(Plot::ScaleFixed);
    // A marker value: in modes whose label entries are hidden, preparePlotMenu() must leave it
    // alone, and in the others replace it by the id of the label found, or by 0 for none.
    w.m_nMenuLabel = 77;

    w.preparePlotMenu(0, QPointF(6.05, 0.0)); // within 20 s / 200 of the label
    QCOMPARE(w.m_nMenuPlot, 0);
    QCOMPARE(w.m_menuPoint, QPointF(6.05, 0.0));
    for (QAction *a : {w.m_pActionMarkCalibPoint, w.m_pActionDeleteCalibPoint,
                       w.m_pActionCalculateCalibFactor, w.m_pActionClearCalibPoints,
                       w.m_pActionDirectCalibration, w.m_pActionClearSignalCalibration})
        QCOMPARE(a->isVisible(), calibration);
    QCOMPARE(w.m_pActionEditLabel->isVisible(), labels);
    QCOMPARE(w.m_pActionDeleteLabel->isVisible(), labels);
    QCOMPARE(w.m_nMenuLabel, labels ? id : 77u); // hidden entries leave it as it was
    if (labels) {
        QVERIFY(w.m_pActionEditLabel->isEnabled());
        QVERIFY(w.m_pActionDeleteLabel->isEnabled());
    }
    QVERIFY(w.m_pActionSignalOnly->isEnabled());
    QVERIFY(w.m_pActionSignalSwitch->isEnabled());
    QVERIFY(w.m_pActionSignalShowAll->isEnabled());
    QVERIFY(w.m_pActionSignalScaleAuto->isEnabled());
    // The entry of the scale type in use is disabled, here the fixed one set above. Plot 1 scales
    // automatically, so further down the automatic entry is the disabled one.
    QVERIFY(!w.m_pActionSignalScaleFixed->isEnabled());
    QVERIFY(w.m_pActionSignalScaleTracing->isEnabled());
    QVERIFY(w.m_pActionSignalScaleEdit->isEnabled());

    // Away from the label; and on a plot with another scale type.
    w.preparePlotMenu(1, QPointF(12.0, 0.0));
    // At 12 s the label is 6 s away, far outside the reach. The id must go back to 0, so that the
    // menu does not keep the label of its previous opening.
    if (labels) {
        QCOMPARE(w.m_nMenuLabel, 0u);
        QVERIFY(!w.m_pActionEditLabel->isEnabled());
        QVERIFY(!w.m_pActionDeleteLabel->isEnabled());
    }
    QVERIFY(!w.m_pActionSignalScaleAuto->isEnabled());
    QVERIFY(w.m_pActionSignalScaleFixed->isEnabled());
}

void TestReviewFrameMouse::contextMenuCalibrationStates_data()
{
    // Points belong to one signal at a time. Without any, marking is possible on any plot; with
    // points on signal 1, a menu on plot 0 offers none of the four entries. Calculating needs two
    // points.
    QTest::addColumn<int>("points"); // on signal 1
    QTest::addColumn<int>("plot"); // where the menu opens
    QTest::addColumn<QList<bool>>("enabled"); // mark, delete, calculate, clear
    QTest::newRow("no points") << 0 << 0 << QList<bool>({true, false, false, false});
    QTest::newRow("one point here") << 1 << 1 << QList<bool>({true, true, false, true});
    QTest::newRow("two points here") << 2 << 1 << QList<bool>({true, true, true, true});
    QTest::newRow("points elsewhere") << 2 << 0 << QList<bool>({false, false, false, false});
}

void TestReviewFrameMouse::contextMenuCalibrationStates()
{
    QFETCH(int, points);
    QFETCH(int, plot);
    QFETCH(QList<bool>, enabled);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModeCalibrate->click();
    for (int i = 0; i < points; ++i)
        w.markCalibrationPoint(1, QPointF(2.0 + i, 1.0));
    // The points lie at 2 s and 3 s and the menu opens at 5 s. Deleting is still enabled, so
    // unlike the label entries it does not depend on a point being near.
    w.preparePlotMenu(plot, QPointF(5.0, 0.0));
    const QList<bool> actual {w.m_pActionMarkCalibPoint->isEnabled(),
                              w.m_pActionDeleteCalibPoint->isEnabled(),
                              w.m_pActionCalculateCalibFactor->isEnabled(),
                              w.m_pActionClearCalibPoints->isEnabled()};
    QCOMPARE(actual, enabled);
    // These two entries do not work on the marked points and stay enabled in every row, also on a
    // plot other than that of the points.
    QVERIFY(w.m_pActionDirectCalibration->isEnabled());
    QVERIFY(w.m_pActionClearSignalCalibration->isEnabled());
}

void TestReviewFrameMouse::rightReleaseOpensMenuOnPlots()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    QTest::mouseClick(w.m_pPlot, Qt::RightButton, Qt::NoModifier, f.belowPlots(4.0));
    // The value -1 means no plot: a release below the plots neither picks one nor opens the menu.
    QCOMPARE(w.m_nMenuPlot, -1);
    QVERIFY(!w.m_pMenuPlot->isVisible());
    QTest::mouseClick(w.m_pPlot, Qt::RightButton, Qt::NoModifier, f.at(2, 4.0));
    QCOMPARE(w.m_nMenuPlot, 2);
    QVERIFY(qAbs(w.m_menuPoint.x() - 4.0) <= f.pixel());
    // The click returns while the menu is still open, so it can be checked and then closed here.
    // An open popup would otherwise keep taking the mouse input.
    QVERIFY(w.m_pMenuPlot->isVisible());
    w.m_pMenuPlot->close();
}

// The position texts follow every change of the view, whatever moved it.
void TestReviewFrameMouse::statusTextsFollowTheView()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    // Formats with the precision that the plots have at the time of the call, so expected texts
    // are rounded just as the window rounds them.
    const auto number = [&w](double value) {
        return QString::number(value, 'f', w.m_pPlot->precision());
    };
    // Reads the selector anew at each call. The expected text therefore moves along with every
    // step below.
    const auto position = [&]() {
        return QStringLiteral("Position %1 s").arg(number(w.rangeSelector->selectorPosition()));
    };
    // A view of the whole 20 s has no room to move in. Narrowed to 4 s it stays centred on 10 s
    // and can then go either way.
    w.rangeSelector->setSelectorRange(4.0);
    w.updateView();
    QCOMPARE(w.labelSelection->text(), QStringLiteral("Position %1 s").arg(number(10.0)));

    // One notch of the wheel is 120 units; turned backwards, it moves the view to a later time.
    QVERIFY(MouseInput::wheel(w.m_pPlot, f.at(0, 10.0), -120));
    QVERIFY(w.rangeSelector->selectorPosition() > 10.0);
    QCOMPARE(w.labelSelection->text(), position());

    // Answers the prompt of onGotoTime(). A 4 s view centred on 15 s covers 13 s to 17 s, which
    // fits into the recording, so the position is not clamped.
    dialogs.push(QVariant(15.0));
    w.onGotoTime();
    QCOMPARE(w.labelSelection->text(), QStringLiteral("Position %1 s").arg(number(15.0)));
    QCOMPARE(w.labelStatus->text(), QStringLiteral("New selector position %1 s with range %2 s")
                                        .arg(number(15.0), number(4.0)));

    // Moves the selector itself, with no call to updateView() here. The text has to follow through
    // the window's own reaction to the selector.
    w.rangeSelector->stepLeft(1.0);
    QVERIFY(w.rangeSelector->selectorPosition() < 15.0);
    QCOMPARE(w.labelSelection->text(), position());

    w.buttonModeZoom->click();
    MouseInput::doubleClick(w.m_pPlot, f.at(0, w.rangeSelector->selectorPosition()));
    QCOMPARE(w.rangeSelector->selectorRange(), 2.0);
    QCOMPARE(w.labelSelection->text(), position());
    // Zooming in halved 4 s to 2 s. Only the end of the text is compared, as the position before
    // it depends on the pixel that was clicked.
    QVERIFY(w.labelStatus->text().endsWith(QStringLiteral("with range %1 s").arg(number(2.0))));
}

// A recording of 60 days (a light sensor read every 100 s) runs past the
// last time a label holds, 2^32 - 1 ms: a label placed with the mouse past it
// is refused with a word, never offered at a wrapped time (4329642.5 s once
// became 34675.220 s); one before it is offered at its own time.
void TestReviewFrameMouse::labelsPastTheLastLabelTime_data()
{
    // The limit of 2^32 - 1 ms is about 49.7 days. 4329642.5 s is past it, 3456000 s is day 40.
    // The refused period starts at 4200000 s, before the limit, so its end alone must be enough to
    // refuse it. Where "to" is 0 it lies below "from", which selects a double click.
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to"); // a drag when above from, else a double click
    QTest::addColumn<bool>("refused");

    QTest::newRow("time line at 50 days") << "buttonModeTimeLine" << 4329642.5 << 0.0 << true;
    QTest::newRow("point at 50 days") << "buttonModePoint" << 4329642.5 << 0.0 << true;
    QTest::newRow("calibration point at 50 days")
        << "buttonModeCalibrate" << 4329642.5 << 0.0 << true;
    QTest::newRow("period ending at 50 days")
        << "buttonModeTimePeriod" << 4200000.0 << 4329642.5 << true;
    QTest::newRow("time line at 40 days") << "buttonModeTimeLine" << 3456000.0 << 0.0 << false;
    QTest::newRow("period within 40 days")
        << "buttonModeSignalPeriod" << 3000000.0 << 3456000.0 << false;
}

void TestReviewFrameMouse::labelsPastTheLastLabelTime()
{
    QFETCH(QString, button);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, refused);
    QLocale::setDefault(QLocale::c());
    // Declared before the window, so it is destroyed after it and the directory exists as long as
    // the window does. Both paths are set before ReviewFrame is built, to keep its settings out of
    // the user's own files.
    QTemporaryDir dir;
    appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini")));
    appConfig.setSignalsFile(dir.filePath(QStringLiteral("vexamanager3.sig")));
    TestRecording::Recording r;
    // At 100 s a packet, 864 packets make a day of 86400 s, and 60 days are 51840 packets or
    // 5184000 s. The check of the horizontal scale after loading confirms this length.
    r.packetCount = 60 * 864;
    r.channels = {TestRecording::channel("Light", "light", 1, 100000, 2, 1, 1)};
    ReviewFrame w;
    w.resize(1000, 700);
    w.show();
    // Screen points depend on the size the plots have on the screen, so the window must be shown
    // before any are calculated.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.loadFile(TestRecording::writeInto(dir.path(), r));
    QCOMPARE(w.m_pPlot->horzScaleMax(), 60 * 86400.0);
    setMode(w, button);

    // Created only after the recording is loaded, so the count of requests below covers nothing
    // but the gesture.
    DialogAnswers dialogs;
    // No valid time is negative: if the label dialog never opened, this value fails the comparison
    // at the end.
    double offered = -1.0;
    if (refused) {
        dialogs.push(QMessageBox::Ok);
    } else {
        // Reads the offered start time and then cancels. That is why no label is expected in the
        // accepted rows either.
        dialogs.push([&](DialogSeam::Request &req) {
            auto *dlg = qobject_cast<VexaLabelDlg *>(req.dialog);
            offered = QLocale::c().toDouble(dlg->editStartTime->text());
            return QVariant(int(QDialog::Rejected));
        });
    }
    // Aims at the vertical middle of plot 0, which is on the plot whatever scale the data has led
    // to.
    const auto at = [&w](double time) {
        return w.m_pPlot->getScreenPoint(
            0,
            QPointF(time, 0.5 * (w.m_pPlot->plot(0)->scaleMin() + w.m_pPlot->plot(0)->scaleMax())));
    };
    const QRect scale = w.m_pPlot->horizontalScaleRect();
    // Seconds per pixel with all 60 days in view. At a width of 1000 pixels that is 5184 s, so an
    // offered time can be checked only to within a pixel, while 4329642.5 s is still more than six
    // pixels past the limit.
    const double pixel
        = (w.m_pPlot->horzScaleMax() - w.m_pPlot->horzScaleMin()) / (scale.right() - scale.left());
    if (to > from)
        MouseInput::drag(w.m_pPlot, at(from), at(to));
    else
        MouseInput::doubleClick(w.m_pPlot, at(from));

    // One request in every row: the warning or the label dialog, never both. A refused calibration
    // point must not leave an entry in m_calibPoints either.
    QCOMPARE(dialogs.requests().size(), 1);
    QVERIFY(w.m_pPlot->labelsList().isEmpty());
    QVERIFY(w.m_calibPoints.isEmpty());
    if (refused) {
        QCOMPARE(dialogs.requests().first().icon, QMessageBox::Warning);
        QCOMPARE(dialogs.requests().first().text,
                 QStringLiteral("Labels can be placed only within the first "
                                "4294967.295 s of a recording."));
    } else {
        QVERIFY2(qAbs(offered - from) <= pixel, qPrintable(QString::number(offered, 'f', 3)));
    }
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a class with Q_OBJECT is defined in a source file here.
QTEST_MAIN(TestReviewFrameMouse)
#include "tst_reviewframemouse.moc"
