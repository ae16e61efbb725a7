/*
 * Drives the setup dialog over a set of three plots and checks both what the form shows and what
 * the plots hold afterwards. A typical test fills a MultiPlot, passes it to setup with the row to
 * select first, changes the selection or the widgets, then presses OK and reads the plots back.
 * The dialog edits copies taken at setup, so nothing reaches the plots until OK, which also writes
 * back rows that are not selected. The expected numbers rest on raw = calibrated * factor +
 * offset. The default locale is state shared between tests and is reset after each one.
 */
#include "plotdeck4/multiplot.h"
#include "multiplotsetup.h"

#include <QPushButton>
#include <QtTest>

// Editing the value scale of stacked plots: agreement over the selected rows,
// the raw/calibrated pair and what OK writes back.
class TestMultiPlotSetup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: cleanup runs after every test function and data row, also
    // after a failed one, and a slot ending in _data fills the table for its namesake. Renaming
    // one of a pair breaks the link.
    void cleanup();
    void showsAndConvertsCalibration_data();
    void showsAndConvertsCalibration();
    void agreement_data();
    void agreement();
    void typedMinimumReachesAllSelected();
    void partialCalibrationClickUnifies();
    void clearedCalibrationNotOffered_data();
    void clearedCalibrationNotOffered();
    void differentTypesClickUnifies();
    void tracingWidth_data();
    void tracingWidth();
    void automaticWritesNoRange();
    void invalidTextIgnored_data();
    void invalidTextIgnored();
    void cancelLeavesPlots();
    void okRewritesUnselectedPlots();
    void setupIgnoredWhileShown();
    void localeFormatting();
    void typedNumbersInTheShownLocale_data();
    void typedNumbersInTheShownLocale();

private:
    // Plot 0: fixed 0..10, calibrated (factor 2, offset 4, "deg") and shown so.
    // Plot 1: fixed -5..5, no calibration. Plot 2: fixed 0..10, calibrated like
    // plot 0 but shown raw (4..24).
    static void fill(MultiPlot &mp)
    {
        // The count comes first, because plot(i) is dereferenced right away for rows 0 to 2.
        mp.setPlotCount(3);
        const QStringList titles {"EOG", "Light", "Gyro"};
        for (int i = 0; i < 3; ++i) {
            Plot *p = mp.plot(i);
            p->setTitle(titles.at(i));
            p->setScaleType(Plot::ScaleFixed);
        }
        Plot *p = mp.plot(0);
        p->setCalib(true);
        p->setCalibUse(true);
        p->setCalibFactor(2.0);
        p->setCalibOffset(4.0);
        p->setCalibUnit(QStringLiteral("deg"));
        // The ends are given in the unit the plot shows. In degrees 0..10 is the same range as
        // plot 2's raw 4..24, since 0 * 2 + 4 = 4 and 10 * 2 + 4 = 24; several tests need the two
        // to match.
        p->setScale(0.0, 10.0);
        mp.plot(1)->setScale(-5.0, 5.0);
        p = mp.plot(2);
        p->setCalib(true);
        p->setCalibUse(false);
        p->setCalibFactor(2.0);
        p->setCalibOffset(4.0);
        p->setCalibUnit(QStringLiteral("deg"));
        p->setScale(4.0, 24.0);
    }
    // Makes rows the whole selection. Clearing first matters because setup leaves its own row
    // selected and setSelected would only add to it. Each row must exist: item returns null for
    // one out of range.
    static void select(MultiPlotSetup &dlg, const QList<int> &rows)
    {
        dlg.list->clearSelection();
        for (int r : rows)
            dlg.list->item(r)->setSelected(true);
    }
    // Presses the real button instead of calling accept, so the button box's connections are
    // exercised too. The dialog need not be visible for this.
    static void ok(MultiPlotSetup &dlg) { dlg.buttonBox->button(QDialogButtonBox::Ok)->click(); }
    // "none" is a proper answer, not an error: it is what a selection with differing scale types
    // is expected to show, with no radio button checked.
    static QString checkedType(MultiPlotSetup &dlg)
    {
        if (dlg.radioAuto->isChecked())
            return QStringLiteral("auto");
        if (dlg.radioFixed->isChecked())
            return QStringLiteral("fixed");
        if (dlg.radioTrace->isChecked())
            return QStringLiteral("trace");
        return QStringLiteral("none");
    }
};

// Undoes the setDefault calls of the locale tests. Done here rather than at their ends because a
// failing QCOMPARE returns from the test at once and would leave its locale to the tests that
// follow.
void TestMultiPlotSetup::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestMultiPlotSetup::showsAndConvertsCalibration_data()
{
    // Plot 0 (offset 4) with its scale from..to in the unit it shows, and
    // the range shown after the unit is switched: a negative factor turns
    // the converted ends round, and they are put back in order.
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("otherMin");
    QTest::addColumn<double>("otherMax");
    QTest::newRow("factor 2, calibrated to raw") << 2.0 << true << 0.0 << 10.0 << 4.0 << 24.0;
    // 0 * -2 + 4 = 4 and 10 * -2 + 4 = -16, so the ends come out as 4..-16 and are shown as
    // -16..4.
    QTest::newRow("factor -2, calibrated to raw") << -2.0 << true << 0.0 << 10.0 << -16.0 << 4.0;
    // The other direction: (6 - 4) / -2 = -1 and (24 - 4) / -2 = -10, put in order as -10..-1.
    QTest::newRow("factor -2, raw to calibrated") << -2.0 << false << 6.0 << 24.0 << -10.0 << -1.0;
}

// Clicks the calibration box three times: to the other unit, back, and over again. The way back
// shows that conversion loses nothing, and the odd count leaves the dialog in the other unit when
// OK is pressed.
void TestMultiPlotSetup::showsAndConvertsCalibration()
{
    QFETCH(double, factor);
    QFETCH(bool, calibrated);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, otherMin);
    QFETCH(double, otherMax);
    // Mirrors the form's own formatting, fixed with three decimals, so that edits and labels can
    // be compared as text.
    const auto text = [](double v) { return QLocale::c().toString(v, 'f', 3); };
    MultiPlot mp;
    fill(mp);
    Plot *p = mp.plot(0);
    p->setCalibFactor(factor);
    p->setCalibUse(calibrated);
    // Set after the factor and the calibration use, so that from and to count in the unit just
    // chosen.
    p->setScale(from, to);
    MultiPlotSetup dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Plots scale and style"));
    dlg.setup(&mp, 0);
    QCOMPARE(dlg.list->count(), 3);
    QCOMPARE(dlg.list->item(2)->text(), QStringLiteral("Gyro"));
    QCOMPARE(dlg.list->selectedItems().size(), 1);
    QVERIFY(dlg.list->item(0)->isSelected());

    QCOMPARE(dlg.checkCalib->isChecked(), calibrated);
    QCOMPARE(checkedType(dlg), QStringLiteral("fixed"));
    QCOMPARE(dlg.editMin->text(), text(from));
    QCOMPARE(dlg.editMax->text(), text(to));
    QCOMPARE(dlg.editRange->text(), text(to - from));
    // With a fixed scale the two ends are the input and the width merely follows from them; a
    // tracing scale turns this round.
    QVERIFY(dlg.editMin->isEnabled() && dlg.editMax->isEnabled());
    QVERIFY(!dlg.editRange->isEnabled());
    QCOMPARE(dlg.labelOffset->text(), QStringLiteral("4.000"));
    QCOMPARE(dlg.labelFactor->text(), text(factor));
    QCOMPARE(dlg.labelUnit->text(), QStringLiteral("deg"));

    // The same range in the other unit, and back.
    dlg.checkCalib->click();
    QCOMPARE(dlg.checkCalib->isChecked(), !calibrated);
    QCOMPARE(dlg.editMin->text(), text(otherMin));
    QCOMPARE(dlg.editMax->text(), text(otherMax));
    QCOMPARE(dlg.editRange->text(), text(otherMax - otherMin));
    dlg.checkCalib->click();
    QCOMPARE(dlg.editMin->text(), text(from));
    QCOMPARE(dlg.editMax->text(), text(to));
    dlg.checkCalib->click();
    // Nothing reaches the plot before OK.
    QCOMPARE(p->calibUse(), calibrated);

    ok(dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(p->scaleType(), Plot::ScaleFixed);
    QCOMPARE(p->calibUse(), !calibrated);
    // QCOMPARE compares doubles with a relative tolerance, so tiny rounding errors of the
    // conversion pass, but an expected 0.0 has to be met exactly.
    QCOMPARE(p->scaleMin(), otherMin);
    QCOMPARE(p->scaleMax(), otherMax);
}

void TestMultiPlotSetup::agreement_data()
{
    // Rows 0 and 1 are selected; row 1 is first made like row 0 and then
    // changed in one respect.
    QTest::addColumn<QString>("change");
    // An empty text in min, max, range, factor, unit or offset means that the two rows disagree on
    // that value and the field is blank.
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("check");
    // These two flags also tell the test what to compare: with the range group off the min, max
    // and range texts are skipped, and with the type group off the type is skipped.
    QTest::addColumn<bool>("typeEnabled");
    QTest::addColumn<bool>("rangeEnabled");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("offset");

    QTest::newRow("alike") << ""
                           << "0.000"
                           << "10.000"
                           << "10.000" << int(Qt::Checked) << true << true << "fixed"
                           << "2.000"
                           << "deg"
                           << "4.000";
    // Row 1 shows 1..10, so the widths are 9 and 10 and the range goes blank along with the
    // minimum; only the maximum still agrees.
    QTest::newRow("other minimum") << "min"
                                   << ""
                                   << "10.000"
                                   << "" << int(Qt::Checked) << true << true << "fixed"
                                   << "2.000"
                                   << "deg"
                                   << "4.000";
    // Row 1 shows 5..15: both ends differ, yet each row is 10 wide, so the width is still shown.
    QTest::newRow("same width") << "shift"
                                << ""
                                << ""
                                << "10.000" << int(Qt::Checked) << true << true << "fixed"
                                << "2.000"
                                << "deg"
                                << "4.000";
    // Both groups are off here, so the range texts and "fixed" in this row only fill their columns
    // and are not compared.
    QTest::newRow("other calibration use")
        << "use"
        << "0.000"
        << "10.000"
        << "10.000" << int(Qt::PartiallyChecked) << false << false << "fixed"
        << "2.000"
        << "deg"
        << "4.000";
    QTest::newRow("other type") << "type"
                                << "0.000"
                                << "10.000"
                                << "10.000" << int(Qt::Checked) << true << false << "none"
                                << "2.000"
                                << "deg"
                                << "4.000";
    QTest::newRow("other factor") << "factor"
                                  << "0.000"
                                  << "10.000"
                                  << "10.000" << int(Qt::Checked) << true << true << "fixed"
                                  << ""
                                  << "deg"
                                  << "4.000";
    QTest::newRow("other unit") << "unit"
                                << "0.000"
                                << "10.000"
                                << "10.000" << int(Qt::Checked) << true << true << "fixed"
                                << "2.000"
                                << ""
                                << "4.000";
    // Row 1's calibration cleared: it keeps factor 2 and "deg" but shows raw
    // 4..24 and has nothing of a calibration in common with row 0.
    QTest::newRow("calibration cleared") << "cleared"
                                         << ""
                                         << ""
                                         << "" << int(Qt::Checked) << true << true << "fixed"
                                         << ""
                                         << ""
                                         << "";
}

// Turns row 1 into a copy of row 0, applies the one named change, then selects both rows and
// compares the form with the table. An unknown name changes nothing and would be tested as
// "alike".
void TestMultiPlotSetup::agreement()
{
    QFETCH(QString, change);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, range);
    QFETCH(int, check);
    QFETCH(bool, typeEnabled);
    QFETCH(bool, rangeEnabled);
    QFETCH(QString, type);
    QFETCH(QString, factor);
    QFETCH(QString, unit);
    QFETCH(QString, offset);

    MultiPlot mp;
    fill(mp);
    Plot *b = mp.plot(1);
    *b = *mp.plot(0);
    b->setTitle(QStringLiteral("copy"));
    if (change == "min") {
        b->setScale(1.0, 10.0);
    } else if (change == "shift") {
        b->setScale(5.0, 15.0);
    } else if (change == "use") {
        b->setCalibUse(false);
        // Raw 4..24 is row 0's 0..10 degrees, so the rows differ in the unit shown and not in the
        // range itself.
        b->setScale(4.0, 24.0);
    } else if (change == "type") {
        b->setScaleType(Plot::ScaleTracing);
        b->setScale(0.0, 10.0);
    } else if (change == "factor") {
        b->setCalibFactor(3.0);
    } else if (change == "unit") {
        b->setCalibUnit(QStringLiteral("rad"));
    } else if (change == "cleared") {
        // Without a calibration row 1 no longer counts for the box, which is expected fully
        // checked from row 0 alone. In the "use" case the calibration stays, and the same false
        // gives a partial box.
        b->setCalib(false);
        b->setCalibUse(false);
        b->setScale(4.0, 24.0);
    }

    MultiPlotSetup dlg;
    dlg.setup(&mp, 0);
    // Text left by the single selection stays where the form does not refresh it.
    dlg.editMin->setText(QStringLiteral("0.000"));
    select(dlg, {0, 1});
    if (rangeEnabled) {
        QCOMPARE(dlg.editMin->text(), min);
        QCOMPARE(dlg.editMax->text(), max);
        QCOMPARE(dlg.editRange->text(), range);
    }
    QCOMPARE(int(dlg.checkCalib->checkState()), check);
    // The third state may be on only while the rows disagree; otherwise a user's clicks could step
    // into it.
    QCOMPARE(dlg.checkCalib->isTristate(), check == Qt::PartiallyChecked);
    QCOMPARE(dlg.groupType->isEnabled(), typeEnabled);
    QCOMPARE(dlg.groupRange->isEnabled(), rangeEnabled);
    if (typeEnabled)
        QCOMPARE(checkedType(dlg), type);
    QCOMPARE(dlg.labelOffset->text(), offset);
    QCOMPARE(dlg.labelFactor->text(), factor);
    QCOMPARE(dlg.labelUnit->text(), unit);
}

void TestMultiPlotSetup::typedMinimumReachesAllSelected()
{
    MultiPlot mp;
    fill(mp);
    mp.plot(2)->setScale(2.0, 5.0); // raw, like plot 1
    MultiPlotSetup dlg;
    dlg.setup(&mp, 1);
    select(dlg, {1, 2});
    // The minimums are -5 and 2, so the field is blank, while both maximums are 5.
    QVERIFY(dlg.editMin->text().isEmpty());
    QCOMPARE(dlg.editMax->text(), QStringLiteral("5.000"));
    // setText stands in for typing. It emits textChanged but not textEdited, so a dialog listening
    // only to the latter would miss this value.
    dlg.editMin->setText(QStringLiteral("-2.5"));
    // The edit keeps what was typed; the others now agree.
    QCOMPARE(dlg.editMin->text(), QStringLiteral("-2.5"));
    // Selecting row 2 alone makes the form refill from that row's stored copy, which proves that
    // the value reached it and brings the three decimals.
    select(dlg, {2});
    QCOMPARE(dlg.editMin->text(), QStringLiteral("-2.500"));
    dlg.checkCalib->click();
    // Raw -2.5 through factor 2 and offset 4.
    QCOMPARE(dlg.editMin->text(), QStringLiteral("-3.250"));
    ok(dlg);
    QCOMPARE(mp.plot(1)->scaleMin(), -2.5);
    QCOMPARE(mp.plot(1)->scaleMax(), 5.0);
    QVERIFY(mp.plot(2)->calibUse());
    QCOMPARE(mp.plot(2)->scaleMin(), -3.25);
    // The maximum was never typed but is converted along with the minimum: (5 - 4) / 2 = 0.5.
    QCOMPARE(mp.plot(2)->scaleMax(), 0.5);
}

void TestMultiPlotSetup::partialCalibrationClickUnifies()
{
    MultiPlot mp;
    fill(mp);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 0);
    select(dlg, {0, 2});
    QCOMPARE(dlg.checkCalib->checkState(), Qt::PartiallyChecked);
    QVERIFY(!dlg.groupType->isEnabled());
    // A click on a partly checked box goes to checked, so the first click brings all selected rows
    // to calibrated values. Were the box left tristate, a click on it when unchecked would lead
    // back to partial.
    dlg.checkCalib->click();
    QCOMPARE(dlg.checkCalib->checkState(), Qt::Checked);
    QVERIFY(!dlg.checkCalib->isTristate());
    QVERIFY(dlg.groupType->isEnabled());
    QVERIFY(dlg.groupRange->isEnabled());
    // Both rows show the same calibrated range now.
    QCOMPARE(dlg.editMin->text(), QStringLiteral("0.000"));
    QCOMPARE(dlg.editMax->text(), QStringLiteral("10.000"));
    dlg.checkCalib->click();
    QCOMPARE(dlg.checkCalib->checkState(), Qt::Unchecked);
    // 10 * 2 + 4, now for both rows.
    QCOMPARE(dlg.editMax->text(), QStringLiteral("24.000"));
    ok(dlg);
    QVERIFY(!mp.plot(0)->calibUse());
    QVERIFY(!mp.plot(2)->calibUse());
}

// A plot whose calibration was cleared keeps its factor and unit, but the
// editor offers no calibration for it: what it shows and writes is raw.
void TestMultiPlotSetup::clearedCalibrationNotOffered_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("expMin");
    QTest::addColumn<double>("expMax");
    QTest::newRow("fixed") << "fixed" << 4.0 << 24.0;
    // A tracing scale is stored by its width: 24 - 4 = 20, expected as 0..20 for a plot without
    // data.
    QTest::newRow("tracing: the raw width") << "trace" << 0.0 << 20.0;
}

void TestMultiPlotSetup::clearedCalibrationNotOffered()
{
    QFETCH(QString, type);
    MultiPlot mp;
    fill(mp);
    Plot *p = mp.plot(0);
    p->setCalib(false);
    p->setCalibUse(false);
    // A leftover factor that would show at once if it were used: with offset 4 it would turn raw
    // 4..24 into -10..0.
    p->setCalibFactor(-2.0);
    p->setScaleType(Plot::ScaleAutomatic);
    p->setScale(4.0, 24.0); // shown so without data
    MultiPlotSetup dlg;
    dlg.setup(&mp, 0);
    QVERIFY(!dlg.checkCalib->isEnabled());
    QVERIFY(!dlg.checkCalib->isChecked());
    // Offset 0 and factor 1 change nothing, so the labels match the raw values shown; the stored 4
    // and -2 must not appear.
    QCOMPARE(dlg.labelOffset->text(), QStringLiteral("0.000"));
    QCOMPARE(dlg.labelFactor->text(), QStringLiteral("1.000"));
    QCOMPARE(dlg.labelUnit->text(), QString());
    QCOMPARE(dlg.editMin->text(), QStringLiteral("4.000"));
    QCOMPARE(dlg.editMax->text(), QStringLiteral("24.000"));
    // Ticked all the same (the box is off), the range stays raw.
    dlg.checkCalib->setChecked(true);
    QVERIFY(!dlg.checkCalib->isChecked());
    QCOMPARE(dlg.editMax->text(), QStringLiteral("24.000"));
    // Beside a plot with a calibration, the box serves that plot alone.
    select(dlg, {0, 2});
    QVERIFY(dlg.checkCalib->isEnabled());
    dlg.checkCalib->click();
    QVERIFY(dlg.checkCalib->isChecked());
    // Row 0 was selected during the click, so looking at it alone shows that the click passed it
    // by.
    select(dlg, {0});
    QVERIFY(!dlg.checkCalib->isChecked());
    QCOMPARE(dlg.editMax->text(), QStringLiteral("24.000"));

    (type == "fixed" ? dlg.radioFixed : dlg.radioTrace)->click();
    ok(dlg);
    QVERIFY(!p->calibUse());
    // QTEST reads the expected value straight from the named column, which is why expMin and
    // expMax are not fetched above.
    QTEST(p->scaleMin(), "expMin");
    QTEST(p->scaleMax(), "expMax");
    QVERIFY(mp.plot(2)->calibUse());
}

// While the selected rows differ in type no radio button is checked and the range is locked. One
// click on a type gives it to every selected row and unlocks the range, and plot 0, not selected,
// keeps its own.
void TestMultiPlotSetup::differentTypesClickUnifies()
{
    MultiPlot mp;
    fill(mp);
    mp.plot(1)->setScaleType(Plot::ScaleAutomatic);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 1);
    QCOMPARE(checkedType(dlg), QStringLiteral("auto"));
    QVERIFY(!dlg.editMin->isEnabled());
    QVERIFY(!dlg.editRange->isEnabled());
    select(dlg, {1, 2});
    QCOMPARE(checkedType(dlg), QStringLiteral("none"));
    QVERIFY(!dlg.groupRange->isEnabled());
    dlg.radioTrace->click();
    QCOMPARE(checkedType(dlg), QStringLiteral("trace"));
    QVERIFY(dlg.groupRange->isEnabled());
    QVERIFY(dlg.editRange->isEnabled());
    QVERIFY(!dlg.editMin->isEnabled());
    ok(dlg);
    QCOMPARE(mp.plot(0)->scaleType(), Plot::ScaleFixed);
    QCOMPARE(mp.plot(1)->scaleType(), Plot::ScaleTracing);
    QCOMPARE(mp.plot(2)->scaleType(), Plot::ScaleTracing);
}

void TestMultiPlotSetup::tracingWidth_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("typed"); // empty: a tracing plot 6 deg wide
    QTest::addColumn<bool>("switchUnit");
    QTest::addColumn<bool>("calibUse");
    QTest::addColumn<double>("width");
    // Plot 0 shows calibrated values; width 6 in degrees is 12 raw.
    QTest::newRow("as typed") << 2.0 << "6" << false << true << 6.0;
    QTest::newRow("switched to raw after typing") << 2.0 << "6" << true << false << 12.0;
    // Only the size of a typed width counts, so -6 is taken as 6.
    QTest::newRow("typed with a sign, a size") << 2.0 << "-6" << false << true << 6.0;
    QTest::newRow("factor -2, as typed") << -2.0 << "6" << false << true << 6.0;
    // A width is converted by the size of the factor alone: 6 * 2 = 12. The offset cancels out and
    // the factor's sign must not make the width negative.
    QTest::newRow("factor -2, switched to raw after typing")
        << -2.0 << "6" << true << false << 12.0;
    QTest::newRow("factor -2, tracing plot switched to raw") << -2.0 << "" << true << false << 12.0;
}

// Covers two ways to a tracing width: typed into the form after choosing tracing, or already held
// by the plot when typed is empty. Either may then be switched to raw before OK.
void TestMultiPlotSetup::tracingWidth()
{
    QFETCH(double, factor);
    QFETCH(QString, typed);
    QFETCH(bool, switchUnit);
    QFETCH(bool, calibUse);
    QFETCH(double, width);

    MultiPlot mp;
    fill(mp);
    QVector<double> samples;
    for (int i = 0; i < 50; ++i)
        samples.append(100.0 + (i % 5));
    Plot *p = mp.plot(0);
    p->setCalibFactor(factor);
    p->setData(samples, 0, -1);
    if (typed.isEmpty()) {
        p->setScaleType(Plot::ScaleTracing);
        p->setScale(0.0, 6.0);
    }
    MultiPlotSetup dlg;
    dlg.setup(&mp, 0);
    if (!typed.isEmpty()) {
        dlg.radioTrace->click();
        dlg.editRange->setText(typed);
    }
    if (switchUnit) {
        dlg.checkCalib->click();
        QCOMPARE(dlg.editRange->text(), QStringLiteral("12.000"));
    }
    ok(dlg);
    QCOMPARE(p->scaleType(), Plot::ScaleTracing);
    QCOMPARE(p->calibUse(), calibUse);
    // Only the distance between the ends is checked, not where they lie against the samples of 100
    // to 104.
    QCOMPARE(p->scaleMax() - p->scaleMin(), width);
}

void TestMultiPlotSetup::automaticWritesNoRange()
{
    MultiPlot mp;
    fill(mp);
    Plot *p = mp.plot(1);
    p->setData(QVector<double> {3.0, -1.0, 7.0, 2.0}, 0, -1);
    p->setScaleType(Plot::ScaleAutomatic);
    // Read from the plot after its data and type are set, so the test holds whatever range the
    // plot derives from the samples.
    const double shownMin = p->scaleMin();
    const double shownMax = p->scaleMax();
    MultiPlotSetup dlg;
    dlg.setup(&mp, 1);
    QCOMPARE(checkedType(dlg), QStringLiteral("auto"));
    QCOMPARE(dlg.editMin->text(), QLocale::c().toString(shownMin, 'f', 3));
    QCOMPARE(dlg.editMax->text(), QLocale::c().toString(shownMax, 'f', 3));
    // Typed values are kept but never written for an automatic plot.
    dlg.radioFixed->click();
    dlg.editMax->setText(QStringLiteral("100"));
    dlg.radioAuto->click();
    ok(dlg);
    QCOMPARE(p->scaleType(), Plot::ScaleAutomatic);
    QCOMPARE(p->scaleMin(), shownMin);
    QCOMPARE(p->scaleMax(), shownMax);
    // Switching it to fixed shows that no fixed range of 100 was stored.
    p->setScaleType(Plot::ScaleFixed);
    // The 5.0 comes from fill: the fixed range set there outlasts the automatic scale and the
    // dialog's OK.
    QCOMPARE(p->scaleMax(), 5.0);
}

void TestMultiPlotSetup::invalidTextIgnored_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    // In the C locale the comma is no decimal point; the Polish rows further down read the same
    // text as 2.5.
    QTest::newRow("comma decimal") << "2,5";
    QTest::newRow("sign only") << "-";
    // QLocale reads these as numbers; no scale end can be one.
    QTest::newRow("inf") << "inf";
    QTest::newRow("-inf") << "-inf";
    QTest::newRow("nan") << "nan";
}

void TestMultiPlotSetup::invalidTextIgnored()
{
    QFETCH(QString, text);
    MultiPlot mp;
    fill(mp);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 1);
    dlg.editMax->setText(text);
    dlg.editMin->setText(text);
    // The rejected text stays in the edit, since something like "-" may be the start of a number
    // still being typed. Only the stored value is left alone.
    QCOMPARE(dlg.editMin->text(), text);
    ok(dlg);
    QCOMPARE(mp.plot(1)->scaleMin(), -5.0);
    QCOMPARE(mp.plot(1)->scaleMax(), 5.0);
}

void TestMultiPlotSetup::cancelLeavesPlots()
{
    MultiPlot mp;
    fill(mp);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 0);
    select(dlg, {0, 1, 2});
    // This has to come first: plots 0 and 2 differ in calibration use, so the type group is off
    // until the click unifies them, and a click on a disabled radio button does nothing.
    dlg.checkCalib->click();
    dlg.radioTrace->click();
    dlg.editRange->setText(QStringLiteral("1"));
    dlg.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // A second set filled the same way serves as the reference, so the expected values follow fill
    // when it changes.
    MultiPlot fresh;
    fill(fresh);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(mp.plot(i)->scaleType(), fresh.plot(i)->scaleType());
        QCOMPARE(mp.plot(i)->calibUse(), fresh.plot(i)->calibUse());
        QCOMPARE(mp.plot(i)->scaleMin(), fresh.plot(i)->scaleMin());
        QCOMPARE(mp.plot(i)->scaleMax(), fresh.plot(i)->scaleMax());
    }
}

void TestMultiPlotSetup::okRewritesUnselectedPlots()
{
    MultiPlot mp;
    fill(mp);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 0);
    // The plots change behind the dialog; OK writes the copies taken at setup.
    mp.plot(1)->setScaleType(Plot::ScaleTracing);
    mp.plot(1)->setScale(0.0, 1.0);
    mp.plot(2)->setCalibUse(true);
    // A plot without calibration keeps its calibration use.
    mp.plot(1)->setCalibUse(true);
    ok(dlg);
    QCOMPARE(mp.plot(1)->scaleType(), Plot::ScaleFixed);
    QCOMPARE(mp.plot(1)->scaleMin(), -5.0);
    QCOMPARE(mp.plot(1)->scaleMax(), 5.0);
    QVERIFY(mp.plot(1)->calibUse());
    // The use set behind the dialog is undone here, unlike plot 1's, because plot 2 has a
    // calibration.
    QVERIFY(!mp.plot(2)->calibUse());
    QCOMPARE(mp.plot(2)->scaleMin(), 4.0);
    QCOMPARE(mp.plot(2)->scaleMax(), 24.0);
}

// A second setup with another MultiPlot must not replace the one being edited. The other has a
// single plot, so a list of three with row 2 selected can only come from the first. show is used
// because, unlike exec, it returns at once.
void TestMultiPlotSetup::setupIgnoredWhileShown()
{
    MultiPlot mp;
    fill(mp);
    MultiPlot other;
    other.setPlotCount(1);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 2);
    dlg.show();
    dlg.setup(&other, 0);
    QCOMPARE(dlg.list->count(), 3);
    QVERIFY(dlg.list->item(2)->isSelected());
    dlg.hide();
}

void TestMultiPlotSetup::localeFormatting()
{
    // Set before the dialog is built and filled, so that all its numbers are formatted in German,
    // with '.' between thousands and ',' before the decimals.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MultiPlot mp;
    fill(mp);
    mp.plot(1)->setScale(-1234.5, 5.0);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 1);
    QCOMPARE(dlg.editMin->text(), QStringLiteral("-1.234,500"));
    // Typed numbers are read with '.' as the decimal point.
    dlg.editMax->setText(QStringLiteral("7.25"));
    // Selecting the same row again makes the form rewrite the typed text from the stored number.
    select(dlg, {1});
    QCOMPARE(dlg.editMax->text(), QStringLiteral("7,250"));
}

void TestMultiPlotSetup::typedNumbersInTheShownLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    // Polish thousands are shown with a no-break space. Building it from its code point keeps it
    // apart from the ordinary space, which the "typed space" row expects to work as well.
    const QString nbsp(QChar(0x00a0));
    // The typed values differ from the initial maximum of 4096, so a text that was wrongly ignored
    // cannot pass for one that was read.
    QTest::newRow("en, as shown") << en << "4,096.500" << true << 4096.5;
    QTest::newRow("en, no separator") << en << "4096.5" << true << 4096.5;
    QTest::newRow("en, negative thousands") << en << "-1,000.25" << true << -1000.25;
    // For a text that is not valid the value column is unused; the test then expects the old
    // maximum. Here "2,5" must not be read as 25 by dropping the comma.
    QTest::newRow("en, comma is no decimal point") << en << "2,5" << false << 0.0;
    QTest::newRow("en, letters") << en << "abc" << false << 0.0;
    QTest::newRow("pl, as shown") << pl << "4" + nbsp + "096,500" << true << 4096.5;
    QTest::newRow("pl, typed space") << pl << "4 096,5" << true << 4096.5;
    QTest::newRow("pl, decimal comma") << pl << "2,5" << true << 2.5;
    QTest::newRow("pl, decimal point") << pl << "2.5" << true << 2.5;
    QTest::newRow("pl, negative thousands") << pl << "-1" + nbsp + "000,25" << true << -1000.25;
    QTest::newRow("pl, letters") << pl << "abc" << false << 0.0;
}

// The edits read numbers in the locale they show them in, so a raw range of
// a thousand or more can be edited as shown.
void TestMultiPlotSetup::typedNumbersInTheShownLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    MultiPlot mp;
    fill(mp);
    // Both ends are past a thousand, so both edits start out with a group separator in their text.
    mp.plot(1)->setScale(-5000.0, 4096.0);
    MultiPlotSetup dlg;
    dlg.setup(&mp, 1);
    QCOMPARE(dlg.editMax->text(), locale.toString(4096.0, 'f', 3));
    dlg.editMax->setText(typed);
    ok(dlg);
    // Only the maximum is typed; the minimum must survive with its separator, as the form wrote
    // it.
    QCOMPARE(mp.plot(1)->scaleMin(), -5000.0);
    QCOMPARE(mp.plot(1)->scaleMax(), valid ? value : 4096.0);
}

// Supplies main with the application object that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMultiPlotSetup)
#include "tst_multiplotsetup.moc"
