/*
 * Runs the calibration commands of a ReviewFrame window and checks the places where a calibration
 * is held: the plot, the window's signal descriptors and the header of the data file. Each test
 * builds its own DialogAnswers and LoadedWindow, so no window state passes from one test to the
 * next. The usual path is to queue the dialog answers, set the plot and point with openMenu(),
 * call the window's slot directly and compare the result. Answers must be queued before the
 * command, because the dialog opens and closes inside that call, and they are used in the order
 * pushed. A calibration stays in the window with Save enabled until a store succeeds, and the
 * later tests cover the cases where the store is refused.
 */
#include "calibrationdlg.h"
#include "dialoganswers.h"
#include "directcalibrationdlg.h"
#include "filebytes.h"
#include "loadedwindow.h"
#include "multiplotsetup.h"
#include "vexareader.h"

#include <QMenu>
#include <QPushButton>
#include <QtTest>

// Calibration in the Signals browser: points marked on a signal, the
// calibration computed, typed or cleared, and stored into the data file.
class TestReviewFrameCalibration : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void deleteNearestWithinTolerance_data();
    void deleteNearestWithinTolerance();
    void deleteTieTakesTheEarlierPoint();
    void deleteOnACalibratedScale_data();
    void deleteOnACalibratedScale();
    void clearPoints();
    void calculateFactor_data();
    void calculateFactor();
    void directCalibration();
    void otherSignalsCommandsKeepThePoints();
    void clearSignalCalibration();
    void storeReadsBackEqual();
    void oldVersionRefusesCalibration();
    void olderVersionsRefuseWhatTheyCannotHold_data();
    void olderVersionsRefuseWhatTheyCannotHold();
    void changedFileRefused();
    void fileWrittenWhileAsked_data();
    void fileWrittenWhileAsked();
    void replacedLabelsDropThePoints_data();
    void replacedLabelsDropThePoints();

private:
    static void calibrateMode(ReviewFrame &w)
    {
        // setChecked() does not emit clicked(), so the mode change is run by an explicit call
        // after the button has its new state.
        w.buttonModeCalibrate->setChecked(true);
        w.onModeChanged();
    }
    // Plot 0 (raw, uncalibrated) with a fixed scale 0..400.
    static void fixScale(ReviewFrame &w, int plot, double min, double max)
    {
        // Works for any plot and range: clearSignalCalibration() uses it on plot 1 with 0..1. The
        // view is updated at the end so that screen positions asked for afterwards belong to the
        // new scale.
        w.m_pPlot->plot(plot)->setScaleType(Plot::ScaleFixed);
        w.m_pPlot->plot(plot)->setScale(min, max);
        w.updateView();
    }
    // The menu commands take no arguments; they act on the plot and point given here. Call it
    // before each command, and before reading whether a menu action is enabled, since that state
    // is worked out for this plot.
    static void openMenu(ReviewFrame &w, int plot, const QPointF &point)
    {
        w.preparePlotMenu(plot, point);
    }
    // Calibrates a plot's signal with the direct calibration dialog: the
    // given texts typed in and accepted.
    static void typeCalibration(ReviewFrame &w, DialogAnswers &dialogs, int plot,
                                const QString &factor, const QString &offset, const QString &unit)
    {
        // The answer is queued first because onDirectCalibration() returns only after the dialog
        // has been answered. The values go in as text, so they pass through the dialog's own
        // parsing just as typed input does.
        dialogs.push([=](DialogSeam::Request &r) {
            auto *dlg = qobject_cast<DirectCalibrationDlg *>(r.dialog);
            dlg->editFactor->setText(factor);
            dlg->editOffset->setText(offset);
            dlg->editUnit->setText(unit);
            return QVariant(int(QDialog::Accepted));
        });
        openMenu(w, plot, QPointF(5.0, 0.0));
        w.onDirectCalibration();
    }
    // Lists the raw values in the order the window holds its points, which lets a test check that
    // order as well as the values.
    static QList<double> rawValues(const ReviewFrame &w)
    {
        QList<double> values;
        for (const CalibrationPoint &p : w.m_calibPoints)
            values << p.rawValue;
        return values;
    }
};

// Qt Test calls this before each test function and each data row. The C locale fixes the decimal
// point, on which typed and expected texts such as "-7.5" and "1.000" depend.
void TestReviewFrameCalibration::init()
{
    QLocale::setDefault(QLocale::c());
}

void TestReviewFrameCalibration::deleteNearestWithinTolerance_data()
{
    QTest::addColumn<int>("beyond"); // pixels to the right of the tolerance's last pixel
    QTest::addColumn<bool>("deleted");
    QTest::newRow("within the tolerance") << 0 << true;
    QTest::newRow("at the tolerance") << 1 << false;
}

void TestReviewFrameCalibration::deleteNearestWithinTolerance()
{
    QFETCH(int, beyond);
    QFETCH(bool, deleted);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    fixScale(w, 0, 0.0, 400.0);
    w.markCalibrationPoint(0, QPointF(10.0, 200.0));
    QCOMPARE(w.m_calibPoints.size(), 1);
    // The id is kept because the point will be gone after the deletion, and the label must still
    // be looked up to see that it went too.
    const uint id = w.m_calibPoints.first().labelId;

    // Tolerance: the plot's diagonal on screen / 50, at least 10 pixels.
    const QPoint a = w.m_pPlot->getScreenPoint(0, QPointF(w.m_pPlot->horzScaleMin(), 0.0));
    const QPoint b = w.m_pPlot->getScreenPoint(0, QPointF(w.m_pPlot->horzScaleMax(), 400.0));
    // The size of the window decides the limit: a diagonal of 1000 pixels gives 20, while anything
    // under 500 pixels falls back to 10.
    const double tolerance = qMax(10.0, std::hypot(b.x() - a.x(), b.y() - a.y()) / 50.0);
    // The comparison is strict, so the last pixel that still deletes is ceil(tolerance) - 1. A
    // tolerance of 20 gives 19, and beyond = 1 gives 20, which no longer deletes; a tolerance of
    // 20.4 gives 20 and 21.
    const int pixels = int(std::ceil(tolerance)) - 1 + beyond;
    const QPoint at = w.m_pPlot->getScreenPoint(0, QPointF(10.0, 200.0));
    // Moves right in steps of an eighth of f.pixel() until the plot itself reports the wanted
    // column. Using the plot's own mapping keeps its rounding from putting the click one pixel
    // off, which would decide the test wrongly at this limit.
    double time = 10.0;
    while (w.m_pPlot->getScreenPosX(time) < at.x() + pixels)
        time += f.pixel() / 8.0;

    openMenu(w, 0, QPointF(time, 200.0));
    // The command is enabled in both rows: the distance is judged when it runs, and a click too
    // far away simply deletes nothing.
    QVERIFY(w.m_pActionDeleteCalibPoint->isEnabled());
    w.onDeleteCalibPoint();
    QCOMPARE(w.m_calibPoints.isEmpty(), deleted);
    // An id whose label has been removed gives a label of UnknownType, so point and label must
    // disappear together or both remain.
    QCOMPARE(w.m_pPlot->label(id).type() == VexaLabel::UnknownType, deleted);
    QVERIFY(dialogs.requests().isEmpty());
}

void TestReviewFrameCalibration::deleteTieTakesTheEarlierPoint()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    fixScale(w, 0, 0.0, 400.0);
    // The first two points coincide, so both are at distance zero from the click. The third has an
    // earlier time but was marked last, which shows that "earlier" here means the order of
    // marking.
    w.markCalibrationPoint(0, QPointF(10.0, 200.0));
    w.markCalibrationPoint(0, QPointF(10.0, 200.0));
    w.markCalibrationPoint(0, QPointF(4.0, 50.0));
    const uint second = w.m_calibPoints.at(1).labelId;
    openMenu(w, 0, QPointF(10.0, 200.0));
    w.onDeleteCalibPoint();
    QCOMPARE(w.m_calibPoints.size(), 2);
    // The list was first, second, third; with the first removed, the second one leads and the
    // point with raw value 50 is still last.
    QCOMPARE(w.m_calibPoints.first().labelId, second);
    QCOMPARE(w.m_calibPoints.last().rawValue, 50.0);

    // A point outside the view is never the nearest one.
    w.rangeSelector->setSelectorRange(4.0);
    w.rangeSelector->setSelectorPosition(12.0);
    w.updateView();
    openMenu(w, 0, QPointF(10.0, 200.0));
    w.onDeleteCalibPoint();
    QCOMPARE(w.m_calibPoints.size(), 1);
    // The remaining point, at time 4, lies left of the view. Clicking at the left edge of the view
    // must not reach it, so the count stays at 1.
    openMenu(w, 0, QPointF(w.m_pPlot->horzScaleMin(), 400.0));
    w.onDeleteCalibPoint();
    QCOMPARE(w.m_calibPoints.size(), 1);
}

void TestReviewFrameCalibration::deleteOnACalibratedScale_data()
{
    // The factor is kept as text because typeCalibration() enters it into the dialog's edit field.
    QTest::addColumn<QString>("factor");
    QTest::newRow("factor 2") << QStringLiteral("2");
    QTest::newRow("factor -2") << QStringLiteral("-2");
    QTest::newRow("factor -0.5") << QStringLiteral("-0.5");
}

// On the automatic scale of a calibrated signal, whatever the factor's sign,
// the point nearest the menu is deleted and the other kept.
void TestReviewFrameCalibration::deleteOnACalibratedScale()
{
    QFETCH(QString, factor);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    // The calibration comes first, so that the points below are marked and searched on a scale in
    // calibrated units.
    typeCalibration(w, dialogs, 0, factor, QStringLiteral("0"), QStringLiteral("deg"));
    const Plot *plot = w.m_pPlot->plot(0);
    QCOMPARE(plot->scaleType(), Plot::ScaleAutomatic);
    // The scale must run upwards even with a negative factor, since the positions below are taken
    // as fractions counted from scaleMin().
    QVERIFY(plot->scaleMin() < plot->scaleMax());
    const double t0 = w.m_pPlot->horzScaleMin(), span = w.m_pPlot->horzScaleMax() - t0;
    // The points lie 0.3 of the width and 0.4 of the height apart, far more than the diagonal / 50
    // allowed, so a click on one cannot take the other. If the search turned the value axis over,
    // 0.7 would land at 0.3 and the click would miss its point.
    const double low = plot->scaleMin() + 0.3 * plot->range();
    const double high = plot->scaleMin() + 0.7 * plot->range();
    w.markCalibrationPoint(0, QPointF(t0 + 0.3 * span, low));
    w.markCalibrationPoint(0, QPointF(t0 + 0.6 * span, high));
    QCOMPARE(w.m_calibPoints.size(), 2);
    const uint kept = w.m_calibPoints.at(0).labelId;
    openMenu(w, 0, QPointF(t0 + 0.6 * span, high));
    w.onDeleteCalibPoint();
    QCOMPARE(w.m_calibPoints.size(), 1);
    QCOMPARE(w.m_calibPoints.first().labelId, kept);
}

void TestReviewFrameCalibration::clearPoints()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    // A label that belongs to no calibration point; clearing the points has to leave it in place.
    const uint user = w.m_pPlot->addLabel(
        VexaLabel(3000u, QStringLiteral("Mine"), QString(), QColor(Qt::blue)));
    openMenu(w, 2, QPointF(5.0, 10.0));
    w.onMarkCalibPoint();
    openMenu(w, 2, QPointF(6.0, 20.0));
    w.onMarkCalibPoint();
    QCOMPARE(w.m_calibPoints.size(), 2);
    QCOMPARE(w.m_nCalibSignal, 2);
    // Two labels for the calibration points and the one added directly.
    QCOMPARE(w.m_pPlot->labelsList().size(), 3);
    w.onClearCalibPoints();
    QVERIFY(w.m_calibPoints.isEmpty());
    // The signal index outlives the points. It does not tie the next point to signal 2, because
    // with an empty list the first new mark moves the index to its own signal, as checked below.
    QCOMPARE(w.m_nCalibSignal, 2);
    QCOMPARE(w.m_pPlot->labelsList().size(), 1);
    QCOMPARE(w.m_pPlot->label(user).name(), QStringLiteral("Mine"));
    // Any signal can take points again.
    openMenu(w, 0, QPointF(5.0, 10.0));
    QVERIFY(w.m_pActionMarkCalibPoint->isEnabled());
    w.onMarkCalibPoint();
    QCOMPARE(w.m_nCalibSignal, 0);
    // A marked point and its label are working data: they turn on neither Save nor the command
    // that saves markers.
    QVERIFY(!w.buttonSave->isEnabled());
    QVERIFY(!w.m_pActionSaveMarkers->isEnabled());
}

void TestReviewFrameCalibration::calculateFactor_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestReviewFrameCalibration::calculateFactor()
{
    QFETCH(bool, accept);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    // Marked out of time order; the dialog gets them in time order.
    const QList<QPointF> marks {{8.0, 200.0}, {2.0, 100.0}, {14.0, 250.0}, {5.0, 150.0}};
    for (const QPointF &p : marks)
        w.markCalibrationPoint(0, p);
    // With its points marked, plot 0 offers the calculation.
    openMenu(w, 0, QPointF(6.0, 0.0));
    QVERIFY(w.m_pActionCalculateCalibFactor->isEnabled());
    // A fixed scale is set beforehand so that finding the automatic one after OK shows that
    // accepting the calibration changed it.
    w.m_pPlot->plot(0)->setScaleType(Plot::ScaleFixed);

    QStringList shown;
    // Capturing by reference works because the answer runs inside onCalculateCalibFactor(), while
    // these locals still exist.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<CalibrationDlg *>(r.dialog);
        shown << dlg->labelFile->text() << dlg->labelSignal->text() << dlg->labelAvgSpan->text();
        dlg->editRange->setText(QStringLiteral("10"));
        dlg->editUnit->setText(QStringLiteral("deg"));
        dlg->editOffset->setText(QStringLiteral("-3"));
        return QVariant(int(accept ? QDialog::Accepted : QDialog::Rejected));
    });
    w.onCalculateCalibFactor();
    // In time order the raw values are 100, 150, 200 and 250, so each step is 50 and the average
    // span reads 50.000. In the order of marking, 200, 100, 250, 150, the steps would be uneven
    // and larger.
    QCOMPARE(shown,
             QStringList({QLatin1Char(' ') + f.path, QStringLiteral("Eye movement - horizontal"),
                          QStringLiteral("50.000")}));
    const Plot *plot = w.m_pPlot->plot(0);
    if (!accept) {
        // Cancel keeps the points and their four labels, but the list now stands in time order:
        // opening the calculation has sorted it.
        QCOMPARE(rawValues(w), QList<double>({100.0, 150.0, 200.0, 250.0}));
        QVERIFY(!plot->calib());
        QVERIFY(!w.m_signals.at(0).calibrated);
        QVERIFY(!w.buttonSave->isEnabled());
        QCOMPARE(w.m_pPlot->labelsList().size(), 4);
        return;
    }
    QVERIFY(plot->calib());
    QVERIFY(plot->calibUse());
    // The factor is raw units per calibrated unit: the average span of 50 divided by the typed
    // range of 10 gives 5. The offset is taken as typed.
    QCOMPARE(plot->calibFactor(), 5.0);
    QCOMPARE(plot->calibOffset(), -3.0);
    QCOMPARE(plot->calibUnit(), QStringLiteral("deg"));
    QCOMPARE(plot->scaleType(), Plot::ScaleAutomatic);
    // The plot and the descriptor hold separate copies of the calibration. The plot draws with one
    // and the store works from the other, so both have to be checked.
    const SignalDescriptor &d = w.m_signals.at(0);
    QVERIFY(d.calibrated);
    QCOMPARE(d.calibFactor, 5.0);
    QCOMPARE(d.calibOffset, -3.0);
    QCOMPARE(d.calibUnit.toQString(), QStringLiteral("deg"));
    QVERIFY(w.m_bCalibrationChanged);
    QVERIFY(w.buttonSave->isEnabled());
    // Accepting uses up the points, and their labels leave the plot with them.
    QVERIFY(w.m_calibPoints.isEmpty());
    QVERIFY(w.m_pPlot->labelsList().isEmpty());
    // Not in the file until stored.
    VexaHeader onDisk;
    QVERIFY(onDisk.load(VexaString(f.path)));
    QVERIFY(!onDisk.signal(0).calibrated);
}

void TestReviewFrameCalibration::directCalibration()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    QStringList start;
    // Only reads what the dialog starts with, then cancels; Save must therefore still be off
    // afterwards.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<DirectCalibrationDlg *>(r.dialog);
        start << dlg->labelSignalName->text() << dlg->editFactor->text() << dlg->editOffset->text()
              << dlg->editUnit->text();
        return QVariant(int(QDialog::Rejected));
    });
    openMenu(w, 0, QPointF(5.0, 0.0));
    w.onDirectCalibration();
    // The uncalibrated signal starts from what its descriptor holds.
    QCOMPARE(start, QStringList({"Eye movement - horizontal", "1.000", "0.000", ""}));
    QVERIFY(!w.buttonSave->isEnabled());

    // Accepted unchanged, a calibrated signal keeps its exact values.
    w.m_signals[1].calibFactor = 10.123456;
    // The dialog shows three decimals, so this factor would come back as 10.123 if the unchanged
    // text were parsed again. It is set in both the descriptor and the plot, as each has its own
    // copy.
    w.m_pPlot->plot(1)->setCalibFactor(10.123456);
    // A plain value as the answer closes the dialog without touching its fields.
    dialogs.push(QVariant(int(QDialog::Accepted)));
    openMenu(w, 1, QPointF(5.0, 0.0));
    w.onDirectCalibration();
    QCOMPARE(w.m_signals.at(1).calibFactor, 10.123456);
    QCOMPARE(w.m_signals.at(1).calibOffset, 5.0);
    QCOMPARE(w.m_pPlot->plot(1)->calibFactor(), 10.123456);
    // Accepting counts as a change even when the values are the same as before.
    QVERIFY(w.buttonSave->isEnabled());

    typeCalibration(w, dialogs, 2, QStringLiteral("-2"), QStringLiteral("100"),
                    QStringLiteral("uV"));
    const Plot *plot = w.m_pPlot->plot(2);
    QVERIFY(plot->calib() && plot->calibUse());
    QCOMPARE(plot->calibFactor(), -2.0);
    QCOMPARE(plot->calibOffset(), 100.0);
    QCOMPARE(w.m_signals.at(2).calibUnit.toQString(), QStringLiteral("uV"));
    // With no points marked, a direct calibration makes its signal the current calibration signal.
    // While another signal has points the index stays put, which
    // otherSignalsCommandsKeepThePoints() checks.
    QCOMPARE(w.m_nCalibSignal, 2);
}

// Points belong to one signal: calibrating or clearing another signal from
// the menu leaves them and their signal as they are.
void TestReviewFrameCalibration::otherSignalsCommandsKeepThePoints()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    w.markCalibrationPoint(0, QPointF(2.0, 100.0));
    w.markCalibrationPoint(0, QPointF(4.0, 160.0));
    dialogs.push(QVariant(int(QDialog::Accepted)));
    openMenu(w, 1, QPointF(5.0, 0.0));
    w.onDirectCalibration();
    openMenu(w, 1, QPointF(5.0, 0.0));
    w.onClearSignalCalibration();
    QCOMPARE(w.m_nCalibSignal, 0);
    QCOMPARE(w.m_calibPoints.size(), 2);
    openMenu(w, 1, QPointF(5.0, 0.0));
    // The calculation is offered on the plot that owns the points and not on this one, although
    // points exist in the window.
    QVERIFY(!w.m_pActionCalculateCalibFactor->isEnabled());
    openMenu(w, 0, QPointF(5.0, 0.0));
    QVERIFY(w.m_pActionCalculateCalibFactor->isEnabled());
}

void TestReviewFrameCalibration::clearSignalCalibration()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    openMenu(w, 0, QPointF(5.0, 0.0));
    w.onClearSignalCalibration(); // not calibrated: nothing
    QVERIFY(!w.buttonSave->isEnabled());
    QVERIFY(!w.m_bCalibrationChanged);

    // The fixed scale 0..1 is there to be replaced: clearing changes the unit of the axis, so the
    // plot has to go back to the automatic scale.
    fixScale(w, 1, 0.0, 1.0);
    openMenu(w, 1, QPointF(5.0, 0.0));
    w.onClearSignalCalibration();
    const Plot *plot = w.m_pPlot->plot(1);
    QVERIFY(!plot->calib());
    QVERIFY(!plot->calibUse());
    QCOMPARE(plot->scaleType(), Plot::ScaleAutomatic);
    const SignalDescriptor &d = w.m_signals.at(1);
    QVERIFY(!d.calibrated);
    QCOMPARE(d.calibFactor, 10.0); // kept, and stored with the descriptor
    QCOMPARE(d.calibUnit.toQString(), QStringLiteral("deg"));
    QVERIFY(w.buttonSave->isEnabled());
    QVERIFY(dialogs.requests().isEmpty());

    // The scale editor offers nothing of the cleared calibration: ticked all
    // the same and made fixed, the plot keeps the raw range it shows.
    const double rawMin = plot->scaleMin(), rawMax = plot->scaleMax();
    // Starts as true so that the check below fails if the scale editor never opens.
    bool offered = true;
    QString factor, unit;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *scales = qobject_cast<MultiPlotSetup *>(r.dialog);
        offered = scales->checkCalib->isEnabled();
        factor = scales->labelFactor->text();
        unit = scales->labelUnit->text();
        // setChecked() works on a disabled box too, which is how the test ticks something the user
        // could not. The plot has to ignore the tick.
        scales->checkCalib->setChecked(true);
        scales->radioFixed->click();
        scales->buttonBox->button(QDialogButtonBox::Ok)->click();
        // Pressing OK has already closed the dialog with a result, and that result is passed on as
        // the answer instead of a fixed value.
        return QVariant(scales->result());
    });
    w.editSignalScales(1);
    QVERIFY(!offered);
    // The descriptor still holds factor 10 and "deg" after clearing, so the editor must not take
    // its texts from there without looking at the calibrated flag.
    QCOMPARE(factor, QStringLiteral("1.000"));
    QCOMPARE(unit, QString());
    QCOMPARE(plot->scaleType(), Plot::ScaleFixed);
    QVERIFY(!plot->calibUse());
    // Had the old calibration been applied to the range on the way through the editor, these
    // limits would have moved.
    QCOMPARE(plot->scaleMin(), rawMin);
    QCOMPARE(plot->scaleMax(), rawMax);
}

void TestReviewFrameCalibration::storeReadsBackEqual()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    const QByteArray before = fileBytes(f.path);
    VexaHeader original;
    // A copy of the header from before the store gives the signal names to compare with, and the
    // header size that separates header bytes from sample data.
    QVERIFY(original.load(VexaString(f.path)));
    typeCalibration(w, dialogs, 2, QStringLiteral("0.125"), QStringLiteral("-7.5"),
                    QStringLiteral("lx"));
    // One new calibration and one cleared, so a single store has to write both kinds of change.
    openMenu(w, 1, QPointF(5.0, 0.0));
    w.onClearSignalCalibration();
    QVERIFY(w.buttonSave->isEnabled());
    // Pressing the real button also tests its connection to the slot, which other tests call
    // directly.
    w.buttonSave->click();
    // The one request is the calibration dialog; storing to an unchanged file asks nothing.
    QVERIFY(dialogs.requests().size() == 1);
    QVERIFY(!w.buttonSave->isEnabled());
    QVERIFY(!w.m_bCalibrationChanged);
    QVERIFY(w.labelStatus->text().isEmpty());

    VexaHeader stored;
    QVERIFY(stored.load(VexaString(f.path)));
    for (unsigned i = 0; i < 3; ++i) {
        const SignalDescriptor &shown = w.m_signals.at(int(i));
        const SignalDescriptor got = stored.signal(i);
        QCOMPARE(got.calibrated, shown.calibrated);
        QCOMPARE(got.calibFactor, shown.calibFactor);
        QCOMPARE(got.calibOffset, shown.calibOffset);
        QCOMPARE(got.calibUnit.toQString(), shown.calibUnit.toQString());
        QCOMPARE(got.name.toQString(), original.signal(i).name.toQString());
        // The window's own header follows what was stored.
        QCOMPARE(w.m_header.signal(i).calibrated, shown.calibrated);
        QCOMPARE(w.m_header.signal(i).calibFactor, shown.calibFactor);
    }
    QCOMPARE(stored.signal(2).calibFactor, 0.125);
    QVERIFY(!stored.signal(1).calibrated);
    // Clearing resets the flag alone: the old factor is still written to the file.
    QCOMPARE(stored.signal(1).calibFactor, 10.0);
    const QByteArray after = fileBytes(f.path);
    // The store may rewrite the header in place, but the file keeps its size and everything behind
    // the header stays byte for byte the same.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.mid(int(original.headerSize())), before.mid(int(original.headerSize())));
    // Nothing left to ask about when closing.
    dialogs.clear();
    QVERIFY(w.close());
    QVERIFY(dialogs.requests().isEmpty());
}

void TestReviewFrameCalibration::oldVersionRefusesCalibration()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    TestRecording::Recording r = TestRecording::standard(3);
    const QString old = TestRecording::writeInto(f.dir.path(), r, QStringLiteral("old.vexa"));
    w.loadFile(old);
    QCOMPARE(w.m_sFileName, old);
    calibrateMode(w);
    const QByteArray before = fileBytes(old);
    // Accepting the dialog with the texts it starts with is enough to make signal 1 calibrated.
    dialogs.push(QVariant(int(QDialog::Accepted)));
    openMenu(w, 1, QPointF(0.5, 0.0));
    w.onDirectCalibration();
    QVERIFY(w.m_signals.at(1).calibrated);

    QString warning;
    dialogs.push([&warning](DialogSeam::Request &r) {
        warning = r.text;
        return QVariant(int(QMessageBox::Ok));
    });
    w.on_buttonSave_clicked();
    QCOMPARE(warning,
             QStringLiteral("There are calibrated signals in the current data file,\nbut the "
                            "header version is too old and does not support calibration.\nIf you "
                            "want to store calibration please convert this data file\nusing the "
                            "\"Save as binary\" option in VodaDivi Didazu"));
    // A refused store changes nothing: Save stays on, the change is still pending and the file
    // keeps its bytes.
    QVERIFY(w.buttonSave->isEnabled());
    QVERIFY(w.m_bCalibrationChanged);
    QCOMPARE(fileBytes(old), before);

    // With every calibration cleared the header is written.
    openMenu(w, 1, QPointF(0.5, 0.0));
    w.onClearSignalCalibration();
    // The dialogs already answered are counted here, so the comparison below shows that the second
    // Save raised no warning.
    const int asked = dialogs.requests().size();
    w.on_buttonSave_clicked();
    QCOMPARE(dialogs.requests().size(), asked);
    QVERIFY(!w.buttonSave->isEnabled());
    VexaHeader stored;
    QVERIFY(stored.load(VexaString(old)));
    // Saving writes the header in the version the file already has; it does not raise it.
    QCOMPARE(stored.version(), 3u);
}

// A calibration the file's version would read back as another one is not
// stored: the warning names the signal and what the version cannot hold, and
// Save stays on. What it can hold is stored and reads back as shown.
void TestReviewFrameCalibration::olderVersionsRefuseWhatTheyCannotHold_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("clear"); // clear the eye signal's calibration instead
    QTest::addColumn<QString>("lost"); // empty: stored
    // The rows without clearing type factor 0.5 and offset 2048 on signal 1. Version 5 can hold
    // neither, version 8 holds the factor but not the offset, and versions 10 and 12 hold both.
    QTest::newRow("5: factor and offset")
        << 5 << false << "Ambient light: the factor 0.5, the offset 2048";
    QTest::newRow("8: offset") << 8 << false << "Ambient light: the offset 2048";
    QTest::newRow("10") << 10 << false << "";
    QTest::newRow("12") << 12 << false << "";
    // Clearing leaves the unit in the descriptor. Version 5 cannot hold that state and refuses,
    // while version 7 stores it.
    QTest::newRow("5: cleared") << 5 << true
                                << "Eye movement - horizontal: a cleared calibration that keeps "
                                   "its unit";
    QTest::newRow("7: cleared") << 7 << true << "";
}

void TestReviewFrameCalibration::olderVersionsRefuseWhatTheyCannotHold()
{
    QFETCH(int, version);
    QFETCH(bool, clear);
    QFETCH(QString, lost);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    const QString path = TestRecording::writeInto(
        f.dir.path(), TestRecording::standard(quint32(version)), QStringLiteral("old.vexa"));
    w.loadFile(path);
    QCOMPARE(w.m_sFileName, path);
    calibrateMode(w);
    if (clear) {
        openMenu(w, 0, QPointF(0.5, 0.0));
        w.onClearSignalCalibration();
    } else {
        typeCalibration(w, dialogs, 1, QStringLiteral("0.5"), QStringLiteral("2048"),
                        QStringLiteral("deg"));
    }
    QVERIFY(w.buttonSave->isEnabled());
    // Copied by value before saving, so the later comparison uses what the window showed at that
    // moment whatever the store does to its signals.
    const QVector<SignalDescriptor> shown = w.m_signals;
    const QByteArray before = fileBytes(path);

    QString warning;
    dialogs.push([&warning](DialogSeam::Request &r) {
        warning = r.text;
        return QVariant(int(QMessageBox::Ok));
    });
    w.on_buttonSave_clicked();
    if (!lost.isEmpty()) {
        // The path and the list go into one arg() call, which fills both places in a single pass;
        // a percent sign in the path is then not taken for a place marker.
        QCOMPARE(warning,
                 QStringLiteral("The header version %1 of the file %2 cannot hold the "
                                "calibration of these signals:\n%3\nThe calibration "
                                "was not stored; it stays in this window unsaved.")
                     .arg(version)
                     .arg(path, lost));
        QCOMPARE(fileBytes(path), before);
        QVERIFY(w.buttonSave->isEnabled());
        QVERIFY(w.m_bCalibrationChanged);
        // The refusal does not undo the edit: signal 0 stays cleared, or signal 1 stays
        // calibrated, in the window.
        QCOMPARE(w.m_signals.at(clear ? 0 : 1).calibrated, !clear);
        return;
    }
    // The answer queued above is not used when the store succeeds, so the text stays empty; if it
    // is not, the failure message shows it.
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QVERIFY(!w.buttonSave->isEnabled());
    // A new window reads what this one shows.
    LoadedWindow again;
    again.window->loadFile(path);
    const QVector<SignalDescriptor> &read = again.window->m_signals;
    QCOMPARE(read.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(read.at(i).calibrated, shown.at(i).calibrated);
        // For an uncalibrated signal the flag alone has to match, since its leftover factor,
        // offset and unit are not in use.
        if (!shown.at(i).calibrated)
            continue;
        QCOMPARE(read.at(i).calibFactor, shown.at(i).calibFactor);
        QCOMPARE(read.at(i).calibOffset, shown.at(i).calibOffset);
        QCOMPARE(read.at(i).calibUnit.toQString(), shown.at(i).calibUnit.toQString());
    }
}

// The file changed on disk since it was loaded: its signals are no longer
// the ones shown, and the calibration is not written over them.
void TestReviewFrameCalibration::changedFileRefused()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    dialogs.push(QVariant(int(QDialog::Accepted)));
    openMenu(w, 0, QPointF(5.0, 0.0));
    w.onDirectCalibration();
    // Replaces the loaded file with another recording while the window still shows the old signals
    // and holds an unsaved calibration.
    TestRecording::writeInto(f.dir.path(), TestRecording::standard());
    const QByteArray replaced = fileBytes(f.path);

    // Closing offers to save; the failed store keeps the window open.
    dialogs.push(QVariant(0));
    // This answer comes second: the first one goes to the question on closing, this one to the
    // warning from the store which that question starts.
    QString warning;
    dialogs.push([&warning](DialogSeam::Request &r) {
        warning = r.text;
        return QVariant(int(QMessageBox::Ok));
    });
    QVERIFY(!w.close());
    QVERIFY(warning.startsWith(QStringLiteral("The signals of the file %1 are no longer the ones "
                                              "shown in this window.")
                                   .arg(f.path)));
    QCOMPARE(fileBytes(f.path), replaced);
    QVERIFY(w.buttonSave->isEnabled());

    // A file that is gone is reported too.
    QVERIFY(QFile::remove(f.path));
    QString gone;
    dialogs.push([&gone](DialogSeam::Request &r) {
        gone = r.text;
        return QVariant(int(QMessageBox::Ok));
    });
    w.on_buttonSave_clicked();
    QCOMPARE(gone, QStringLiteral("Failed to open file %1").arg(f.path));
    // The window keeps the calibration after both failures, so Save can be tried again.
    QVERIFY(w.buttonSave->isEnabled());
}

// Another program stores a calibration of the same signal while the window
// asks whether to overwrite it: the window reads the file again and asks
// again, and gives up after a few rounds, its calibration unsaved.
void TestReviewFrameCalibration::fileWrittenWhileAsked_data()
{
    QTest::addColumn<int>("writes"); // while the question is open, in the first rounds
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("stored");
    // In the first row the file changes during question 1, question 2 passes undisturbed and the
    // store goes through. In the second row it changes during each of three questions, after which
    // the window gives up.
    QTest::newRow("once") << 1 << 2 << true;
    QTest::newRow("every time") << 3 << 3 << false;
}

void TestReviewFrameCalibration::fileWrittenWhileAsked()
{
    QFETCH(int, writes);
    QFETCH(int, questions);
    QFETCH(bool, stored);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    typeCalibration(w, dialogs, 1, QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("u"));
    int written = 0;
    // Plays the other program with a separate reader on the same file. The nth write sets factor
    // 10 + n and unit "pn" and leaves the offset alone, so each message shows which write it saw.
    // A failing QVERIFY here leaves only the lambda, not the test.
    const auto writeElsewhere = [&f, &written] {
        ++written;
        VexaReader reader;
        QVERIFY(reader.setFile(VexaString(f.path)));
        SignalDescriptor d = reader.header().signal(1);
        d.calibFactor = 10.0 + written;
        d.calibUnit = VexaString(QStringLiteral("p%1").arg(written));
        reader.header().setSignal(1, d);
        QVERIFY(reader.updateHeader());
    };
    // The first write happens after the window has read the file and before Save, so the first
    // question already finds a foreign calibration. The writes made during questions come on top
    // of this one.
    writeElsewhere();
    // Drops the record of the calibration dialog, so that what is compared later comes from Save
    // alone.
    dialogs.clear();
    for (int round = 0; round < questions; ++round) {
        // The round is captured by value because the loop has ended by the time the answer runs.
        // The icon check keeps the final warning from causing another write.
        dialogs.push([&, round](DialogSeam::Request &r) {
            if (r.icon == QMessageBox::Question && round < writes)
                writeElsewhere();
            return QVariant(int(QMessageBox::Yes));
        });
    }
    // Giving up is reported in one more message, which needs its own answer after those for the
    // questions.
    if (!stored)
        dialogs.push(QVariant(int(QMessageBox::Ok)));
    w.on_buttonSave_clicked();

    QStringList expected;
    // Each question quotes the file as read for that round: factor 11 and "p1" first, then 12 and
    // "p2", then 13 and "p3". The offset 5 is the file's own, which the other program never
    // changes.
    for (int round = 0; round < questions; ++round)
        expected << QStringLiteral("Another window or program stored a calibration of these "
                                   "signals in the file %1 after this window read it:\n"
                                   "Eye movement - vertical: in the file factor %2, offset 5, "
                                   "unit \"p%3\"; in this window factor 2, offset 0, unit \"u\"\n"
                                   "Would you like to overwrite it with the calibration of this "
                                   "window?")
                        .arg(f.path)
                        .arg(11 + round)
                        .arg(1 + round);
    if (!stored)
        expected << QStringLiteral("The file %1 kept changing while the calibration was stored.\n"
                                   "The calibration was not stored; it stays in this window "
                                   "unsaved.")
                        .arg(f.path);
    QCOMPARE(dialogs.messages(), expected);
    VexaHeader header;
    QVERIFY(header.load(VexaString(f.path)));
    // When the window gives up, the last foreign write remains: one before Save and three during
    // the questions make it "p4".
    QCOMPARE(header.signal(1).calibUnit.toQString(),
             stored ? QStringLiteral("u") : QStringLiteral("p%1").arg(written));
    QCOMPARE(w.buttonSave->isEnabled(), !stored);
}

// Label commands that replace or remove labels take the calibration points
// of those labels with them, so a point never names another label.
void TestReviewFrameCalibration::replacedLabelsDropThePoints_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("pointsLeft");
    QTest::newRow("open labels") << "open" << 0;
    QTest::newRow("clear labels") << "clear" << 0;
    QTest::newRow("labels manager") << "manage" << 0;
    // Deleting or editing a point's label drops that point alone, so one of the two is left.
    // Adding labels replaces nothing and keeps both.
    QTest::newRow("delete a point's label") << "delete" << 1;
    QTest::newRow("edit a point's label") << "edit" << 1;
    QTest::newRow("add labels") << "add" << 2;
}

void TestReviewFrameCalibration::replacedLabelsDropThePoints()
{
    QFETCH(QString, command);
    QFETCH(int, pointsLeft);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    calibrateMode(w);
    fixScale(w, 0, 0.0, 400.0);
    w.markCalibrationPoint(0, QPointF(2.0, 100.0));
    w.markCalibrationPoint(0, QPointF(9.0, 160.0));
    const QString labels = f.dir.filePath(QStringLiteral("user.lab"));
    QVERIFY(VexaLabel::save(
        labels, {VexaLabel(2000u, QStringLiteral("User"), QString(), QColor(Qt::blue))}));
    // The commands differ in what they ask, so the answers go by kind of request: the label file
    // for a file choice, Yes for a message and Accepted for a dialog. Each command thus runs to
    // its end.
    dialogs.setFallback([&](DialogSeam::Request &r) {
        if (r.kind == DialogSeam::Request::OpenFile)
            return QVariant(labels);
        if (r.kind == DialogSeam::Request::Message)
            return QVariant(int(QMessageBox::Yes));
        return QVariant(int(QDialog::Accepted));
    });
    w.buttonModeArrow->setChecked(true);
    w.onModeChanged();
    if (command == QLatin1String("open"))
        w.onLoadMarkers();
    else if (command == QLatin1String("add"))
        w.onAddMarkers();
    else if (command == QLatin1String("clear"))
        w.onNewMarkers();
    else if (command == QLatin1String("manage"))
        w.onManageMarkers();
    else {
        // The value 0 is far from the point's 100, yet the menu finds its label: the label is
        // matched by time, not by height on the plot.
        w.preparePlotMenu(0, QPointF(2.0, 0.0));
        QCOMPARE(w.m_nMenuLabel, w.m_calibPoints.first().labelId);
        if (command == QLatin1String("edit"))
            w.onEditLabel();
        else
            w.onDeleteLabel();
    }
    QCOMPARE(w.m_calibPoints.size(), pointsLeft);
    // A point that is left must still lead to its own label, and not to one that took over the id.
    for (const CalibrationPoint &p : qAsConst(w.m_calibPoints))
        QCOMPARE(w.m_pPlot->label(p.labelId).name(), QStringLiteral("Calibration"));

    // "Delete calibration point" leaves every other label alone.
    calibrateMode(w);
    // Each click removes a label only where a point is left. After "add" there are three labels
    // and two points, so one label remains; after "open" there are no points and the loaded label
    // stays.
    const int before = w.m_pPlot->labelsList().size();
    w.preparePlotMenu(0, QPointF(2.0, 100.0));
    w.onDeleteCalibPoint();
    w.preparePlotMenu(0, QPointF(9.0, 160.0));
    w.onDeleteCalibPoint();
    QCOMPARE(w.m_pPlot->labelsList().size(), before - pointsLeft);
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestReviewFrameCalibration)
#include "tst_reviewframecalibration.moc"
