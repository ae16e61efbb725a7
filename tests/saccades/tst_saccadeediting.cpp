/*
 * Drives a SaccadeCenter window with made-up recordings and checks what its saccade actions leave
 * in the list, the labels, the plots, the scroll bar and the save action. A test creates the
 * window, fills it through load(), triggers an action, a mouse gesture or a direct call, and then
 * reads the window's members. Tests that aim the mouse at a plot call showForMouse() before load()
 * and paint() after it, because pixel positions depend on the last painting. Dialogs are answered
 * by a DialogAnswers object whose answers are queued before the action that opens them. The
 * samples are straight ramps, so the expected values can be worked out by hand.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "inifile.h"
#include "mouseinput.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadelists.h"
#include "selectanswers.h"
#include "settingsfolder.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

// The Saccades browser's saccade list by hand: stepping through it, picking
// a saccade by double click, the description panel, the Select saccades
// dialog, removals and a saccade added with Shift and the mouse.
class TestSaccadeEditing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every test function and again around each of its
    // data rows, so no row inherits the settings folder of the row before.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the slot of the same name ending in _data, so the two have to be
    // renamed together.
    void steps_data();
    void steps();
    void centringIsClamped();
    void descriptionPanel_data();
    void descriptionPanel();
    void doubleClick();
    void removeCurrent_data();
    void removeCurrent();
    void removeSelected_data();
    void removeSelected();
    void selectDialog();
    void addByShiftDrag();
    void addRefused_data();
    void addRefused();
    void addSaccade();

private:
    // Tracks of count samples at rate in the mode, slot d rising by d + 1
    // per 1000 samples, and the saccades given.
    static void load(SaccadeCenter &w, int mode, quint32 rate, int count,
                     const QList<VexaSaccade> &saccades);
    static void showForMouse(SaccadeCenter &w);
    static void paint(SaccadeCenter &w);
    static QStringList curveNames(CurvePlot *plot);
    static QList<VexaSaccade> fiveSaccades();

    // Owned by the test object: set in init(), deleted in cleanup(), null in between.
    QTemporaryDir *m_dir = nullptr;
};

namespace {

// Joins the start samples of block 0 into one string such as "1000 3000", so one comparison covers
// the number, the order and the identity of the saccades, and a failure prints the whole list.
QString starts(const QList<VexaSaccade> &list)
{
    QStringList parts;
    for (const VexaSaccade &s : list)
        parts << QString::number(s.eyes[0].start);
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestSaccadeEditing::init()
{
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestSaccadeEditing::cleanup()
{
    // Puts the C locale back as the default, so that a default changed during one test can't alter
    // the number texts of the next.
    QLocale::setDefault(QLocale::c());
    delete m_dir;
    m_dir = nullptr;
}

void TestSaccadeEditing::load(SaccadeCenter &w, int mode, quint32 rate, int count,
                              const QList<VexaSaccade> &saccades)
{
    // Indexed by mode, which therefore has to be 0 to 3: mode 1 uses two tracks, mode 2 four and
    // mode 3 eight.
    const int tracksOfMode[] = {0, 2, 4, 8};
    w.tracksInUse = tracksOfMode[mode];
    for (int d = 0; d < w.tracksInUse; ++d) {
        // Sized first because the loop below writes by index. Track 2 then holds 3 * 5600 / 1000 =
        // 16.8 at sample 5600.
        w.tracks[d].samples.resize(count);
        for (int i = 0; i < count; ++i)
            w.tracks[d].samples[i] = (d + 1) * i / 1000.0;
    }
    w.sampleCount = count;
    w.saccHeader.mode = quint32(mode);
    // With the period fixed at 1000 ms, the samples per period are the rate in Hz. At 1000 a
    // sample index equals its time in ms; at 500 a sample lasts 2 ms.
    w.saccHeader.samplingSamples = rate;
    w.saccHeader.samplingPeriodMs = 1000;
    w.dataFileName = QStringLiteral("/data/rec.vexa");
    w.saccades = saccades;
    // Sizes for the scale maxima, where the test gives none.
    for (VexaSaccade &s : w.saccades) {
        // Only exact zeros are replaced, so a value the test sets, even -0.001, survives. Block 0
        // gets amplitude 1.0 and peak velocity 100, block 2 gets 3.0 and 300; selectDialog()
        // expects that 1.0 in its table row.
        for (int b = 0; b < 3; ++b) {
            SaccadeEye &e = s.eyes[size_t(b)];
            if (e.amplitude == 0.0)
                e.amplitude = 1.0 + b;
            if (e.peakVelocity == 0.0)
                e.peakVelocity = 100.0 * (b + 1);
        }
    }
    // Comes last, once tracks, header and saccades are in place. Tests count on its result: the
    // first saccade is current and the time window is centred on it.
    w.prepareView();
}

void TestSaccadeEditing::showForMouse(SaccadeCenter &w)
{
    // The size is set before showing, so the plots have room and load() draws into a window that
    // already has its final layout.
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

void TestSaccadeEditing::paint(SaccadeCenter &w)
{
    // The plots map pixels to values as they were last painted.
    w.repaint();
    // repaint() draws the window itself at once; updates still queued for its children are
    // delivered here, before a test turns values into pixels.
    QCoreApplication::processEvents();
}

// Lists the curve names in drawing order. A saccade's curve is named after its index from zero,
// the track itself is "Signal" and the band of a drag is "new saccade", so tests can tell from the
// names what was drawn.
QStringList TestSaccadeEditing::curveNames(CurvePlot *plot)
{
    QStringList names;
    for (int i = 0; i < plot->curveCount(); ++i)
        names << plot->curveAt(unsigned(i))->name();
    return names;
}

// Five saccades 2000 samples apart with different lengths, both ends counted: 41, 51, 21, 61 and
// 31 samples. The last one's centre, 9015, leaves room for half a window before the end of a 12000
// sample record, so only the start of the record can clamp the centring.
QList<VexaSaccade> TestSaccadeEditing::fiveSaccades()
{
    return {saccadeSpan(1000, 1040), saccadeSpan(3000, 3050), saccadeSpan(5000, 5020), saccadeSpan(7000, 7060),
            saccadeSpan(9000, 9030)};
}

void TestSaccadeEditing::steps_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("expected"); // -1: nothing happens
    QTest::newRow("next at the last") << 4 << "next" << -1;
    QTest::newRow("last at the last") << 4 << "last" << -1;
    QTest::newRow("previous at the last") << 4 << "previous" << 3;
    QTest::newRow("first at the first") << 0 << "first" << -1;
    QTest::newRow("previous at the first") << 0 << "previous" << -1;
    QTest::newRow("last from the first") << 0 << "last" << 4;
    QTest::newRow("first from the middle") << 2 << "first" << 0;
    QTest::newRow("next button") << 1 << "next button" << 2;
    QTest::newRow("previous button") << 1 << "previous button" << 0;
}

// A step centres the time window on the new current saccade; at either
// end of the list nothing happens, not even a redraw.
void TestSaccadeEditing::steps()
{
    QFETCH(int, current);
    QFETCH(QString, command);
    QFETCH(int, expected);
    SaccadeCenter w;
    load(w, 2, 1000, 12000, fiveSaccades());
    w.currentSaccade = current;
    w.updateSaccadeInfo();
    // A marker position that only a redraw would change.
    const bool blocked = w.scrollTime->blockSignals(true);
    // Signals are blocked so that moving the bar doesn't itself start a redraw; the earlier
    // blocking state is put back afterwards.
    w.scrollTime->setValue(123);
    w.scrollTime->blockSignals(blocked);
    // A second marker: the plot is emptied, and a redraw would give it curves again.
    w.tracks[0].plot->setCurveCount(0);

    if (command == QLatin1String("next"))
        w.actionSaccNext->trigger();
    else if (command == QLatin1String("last"))
        w.actionSaccLast->trigger();
    else if (command == QLatin1String("previous"))
        w.actionSaccPrev->trigger();
    else if (command == QLatin1String("first"))
        w.actionSaccFirst->trigger();
    else if (command == QLatin1String("next button"))
        w.buttonSaccNext->click();
    else
        w.buttonSaccPrev->click();

    // Both markers must be untouched: a step that redraws the same saccade would move the bar away
    // from 123 and refill the plot.
    if (expected < 0) {
        QCOMPARE(w.currentSaccade, current);
        QCOMPARE(w.scrollTime->value(), 123);
        QCOMPARE(w.tracks[0].plot->curveCount(), 0);
        return;
    }
    QCOMPARE(w.currentSaccade, expected);
    const SaccadeEye &e = w.saccades[expected].eyes[0];
    // Half of the 3000 ms window is 1500 samples at 1000 Hz. Saccade 3 gives 7000 + 61 / 2 - 1500
    // = 5530; saccade 0 gives 1020 - 1500, which becomes 0. Neither equals the marker 123.
    QCOMPARE(w.scrollTime->value(), qMax(0, e.start + e.duration / 2 - 1500));
    // The curve is named by the index from zero, while the label below counts from one.
    QVERIFY(curveNames(w.tracks[0].plot).contains(QString::number(expected)));
    QCOMPARE(w.labelNum->text(), QStringLiteral("%1 / 5").arg(expected + 1));
    QVERIFY(!w.actionFileSave->isEnabled());
}

// Start 1000 and duration 41 at 1000 Hz in a 3000 ms window: 1020 - 1500
// is clamped to the start.
void TestSaccadeEditing::centringIsClamped()
{
    SaccadeCenter w;
    load(w, 1, 1000, 12000, {saccadeSpan(1000, 1040), saccadeSpan(5000, 5040)});
    // Steps away first, so that the 0 checked at the end comes from a step back and not from the
    // position load() left.
    w.actionSaccNext->trigger();
    QCOMPARE(w.scrollTime->value(), 5020 - 1500);
    w.actionSaccPrev->trigger();
    QCOMPARE(w.scrollTime->value(), 0);
}

void TestSaccadeEditing::descriptionPanel_data()
{
    // Value for settings.time_units: 0 shows samples throughout; 1 shows begin and end in seconds,
    // but duration and fixation in milliseconds.
    QTest::addColumn<int>("units");
    // The right eye's amplitude, peak velocity and acceleration, horizontal
    // and vertical amplitude.
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QStringList>("left");
    // Picked to show rounding to one decimal with the sign kept: -4.28 reads "-4.3" and 15000.46
    // reads "15000.5".
    const QVector<double> values {-4.28, 321.0, 15000.46, -3.04, 2.5};
    // Samples at 500 Hz: begin 1500 = 3 s, duration 26 = 52 ms.
    QTest::newRow("samples") << 0 << values
                             << QStringList {"1500",  "1525",    "26",   "250", "-4.3",
                                             "321.0", "15000.5", "-3.0", "2.5"}
                             << QStringList {"1502",  "1526", "25",  "248", "4.0",
                                             "300.0", "0.0",  "0.0", "0.0"};
    QTest::newRow("seconds") << 1 << values
                             << QStringList {"3.000", "3.050",   "52",   "500", "-4.3",
                                             "321.0", "15000.5", "-3.0", "2.5"}
                             << QStringList {"3.004", "3.052", "50",  "496", "4.0",
                                             "300.0", "0.0",   "0.0", "0.0"};
    // Values that round to zero read "0.0", never "-0.0".
    QTest::newRow("tiny negative values")
        << 0 << QVector<double> {-0.04, -0.001, -0.049999, -1.0e-12, -0.06}
        << QStringList {"1500", "1525", "26", "250", "0.0", "0.0", "0.0", "0.0", "-0.1"}
        << QStringList {"1502", "1526", "25", "248", "4.0", "300.0", "0.0", "0.0", "0.0"};
}

void TestSaccadeEditing::descriptionPanel()
{
    QFETCH(int, units);
    QFETCH(QVector<double>, values);
    QFETCH(QStringList, right);
    QFETCH(QStringList, left);
    SaccadeCenter w;
    w.settings.time_units = units;
    VexaSaccade s = saccadeSpan(1500, 1525, 250);
    SaccadeEye &r = s.eyes[VexaSaccade::Main];
    r.amplitude = values[0];
    r.peakVelocity = values[1];
    r.peakAcceleration = values[2];
    r.amplitudeH = values[3];
    r.amplitudeV = values[4];
    SaccadeEye &l = s.eyes[VexaSaccade::Left];
    // Filled by position: start, end, duration, fixation, then amplitude and peak velocity as the
    // sixth and seventh values. What follows isn't given, which is why the left column expects
    // "0.0" for its last three labels.
    l = SaccadeEye {1502, 1526, 25, 248, 0, 4.0, 300.0};
    // The third block is never shown.
    s.eyes[VexaSaccade::Right] = SaccadeEye {9, 9, 9, 9, 0, 9.0, 9.0};
    // The saccade under test is the second one, so it is the step to the last saccade that fills
    // the panel.
    load(w, 3, 500, 5000, {saccadeSpan(100, 120), s});
    w.actionSaccLast->trigger();
    QCOMPARE(w.labelNum->text(), QStringLiteral("2 / 2"));
    // Same order as the strings in the data rows, since the loop compares by index. labelSlope is
    // the one that shows the peak acceleration.
    const QList<QLabel *> rightLabels = {w.labelBegin,      w.labelEnd,         w.labelDuration,
                                         w.labelFixation,   w.labelAmplitude,   w.labelVelocityPeak,
                                         w.labelSlope,      w.labelAmplitudeHorz, w.labelAmplitudeVert};
    const QList<QLabel *> leftLabels
        = {w.labelBeginLeft,     w.labelEndLeft,      w.labelDurationLeft,
           w.labelFixationLeft,  w.labelAmplitudeLeft, w.labelVelocityPeakLeft,
           w.labelSlopeLeft,     w.labelAmplitudeHorzLeft, w.labelAmplitudeVertLeft};
    for (int i = 0; i < rightLabels.size(); ++i) {
        QCOMPARE(rightLabels[i]->text(), right[i]);
        QCOMPARE(leftLabels[i]->text(), left[i]);
    }
    // Removing both clears every label.
    w.actionSaccRemoveCurrent->trigger();
    w.actionSaccRemoveCurrent->trigger();
    QVERIFY(w.labelNum->text().isEmpty());
    for (int i = 0; i < rightLabels.size(); ++i) {
        QVERIFY(rightLabels[i]->text().isEmpty());
        QVERIFY(leftLabels[i]->text().isEmpty());
    }
}

// A double click near a saccade's curve makes it current without moving
// the time window; beside every saccade or with the right button nothing
// happens.
void TestSaccadeEditing::doubleClick()
{
    SaccadeCenter w;
    showForMouse(w);
    load(w, 2, 1000, 12000, {saccadeSpan(4500, 4540), saccadeSpan(5000, 5040), saccadeSpan(5600, 5640)});
    paint(w);
    CurvePlot *plot = w.tracks[2].plot;
    const int scroll = w.scrollTime->value();
    // With the bar at 3020 the window covers samples 3020 to 6020, so every sample clicked below
    // is in view.
    QCOMPARE(scroll, 4520 - 1500);
    // Gives the pixel of a sample on track 2's curve: sample 5600 lies at 5.6 s and value 16.8.
    // The result holds only while the plot keeps the scales it was last painted with.
    const auto pointOf = [&](int sample) {
        return QPoint(plot->horzScalePoints(sample / 1000.0),
                      plot->vertScalePoints(w.tracks[2].samples[sample]));
    };
    MouseInput::doubleClick(plot, pointOf(5600), Qt::RightButton);
    QCOMPARE(w.currentSaccade, 0);
    // On the signal far from every saccade.
    MouseInput::doubleClick(plot, pointOf(3300));
    QCOMPARE(w.currentSaccade, 0);
    MouseInput::doubleClick(plot, pointOf(5620));
    QCOMPARE(w.currentSaccade, 2);
    QCOMPARE(w.labelNum->text(), QStringLiteral("3 / 3"));
    QCOMPARE(w.scrollTime->value(), scroll);
    // Four pixels below the curve still picks the saccade; the click needn't hit the line exactly.
    MouseInput::doubleClick(plot, pointOf(5020) + QPoint(0, 4));
    QCOMPARE(w.currentSaccade, 1);
    QVERIFY(!w.actionFileSave->isEnabled());
}

void TestSaccadeEditing::removeCurrent_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("newCurrent");
    QTest::addColumn<int>("fixation"); // of the new current saccade
    // With 5000 gone, 7000 is measured from the end of 3000, at 3050, which gives 3950. In the
    // next row the new first saccade has none before it, so its fixation is its own start, 3000.
    QTest::newRow("middle") << 2 << "1000 3000 7000 9000" << 2 << 7000 - 3050;
    QTest::newRow("first") << 0 << "3000 5000 7000 9000" << 0 << 3000;
    // Nothing follows the removed saccade, so the one before it becomes current and keeps the 11
    // the test put in.
    QTest::newRow("last") << 4 << "1000 3000 5000 7000" << 3 << 11;
}

void TestSaccadeEditing::removeCurrent()
{
    QFETCH(int, current);
    QFETCH(QString, left);
    QFETCH(int, newCurrent);
    QFETCH(int, fixation);
    // No answer is queued; the object is here to record dialogs, so that their absence can be
    // checked.
    DialogAnswers dialogs;
    SaccadeCenter w;
    QList<VexaSaccade> list = fiveSaccades();
    for (VexaSaccade &s : list)
        s.eyes[0].fixation = 11;
    load(w, 2, 1000, 12000, list);
    w.currentSaccade = current;
    w.actionSaccRemoveCurrent->trigger();
    // No question.
    QCOMPARE(dialogs.requests().size(), 0);
    QCOMPARE(starts(w.saccades), left);
    QCOMPARE(w.currentSaccade, newCurrent);
    QCOMPARE(w.saccades[newCurrent].eyes[0].fixation, fixation);
    QCOMPARE(w.labelNum->text(), QStringLiteral("%1 / 4").arg(newCurrent + 1));
    const SaccadeEye &e = w.saccades[newCurrent].eyes[0];
    // No clamping is needed here, as each new current saccade starts at 3000 or later; for 3000
    // the bar stands at 3025 - 1500 = 1525.
    QCOMPARE(w.scrollTime->value(), e.start + e.duration / 2 - 1500);
    QVERIFY(w.actionFileSave->isEnabled());
    // The saccade header keeps its own copy until a save.
    QVERIFY(w.saccHeader.saccades.empty());

    // The only saccade: an empty list, redrawn without saccades.
    SaccadeCenter one;
    load(one, 1, 1000, 5000, {saccadeSpan(100, 140)});
    one.actionSaccRemoveCurrent->trigger();
    QVERIFY(one.saccades.isEmpty());
    // -1 stands for no current saccade, the value an empty list leaves.
    QCOMPARE(one.currentSaccade, -1);
    QVERIFY(one.labelNum->text().isEmpty());
    QVERIFY(!one.actionGroupSaccade->isEnabled());
    QCOMPARE(curveNames(one.tracks[0].plot), QStringList({"Signal"}));
    QVERIFY(one.actionFileSave->isEnabled());
}

void TestSaccadeEditing::removeSelected_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("boxAnswer"); // -1: not asked
    QTest::addColumn<QString>("left");
    // A box answer of 0 confirms the removal and 1 keeps the list; -1 means the box must not
    // appear, because the selection was already cancelled.
    QTest::newRow("removed") << true << 0 << "1000 2000 4000 5000 7000";
    QTest::newRow("box cancelled") << true << 1 << "1000 2000 3000 4000 5000 6000 7000";
    QTest::newRow("dialog cancelled") << false << -1 << "1000 2000 3000 4000 5000 6000 7000";
}

// Indices 2 and 5 of seven: the saccades after them are measured from the
// ones now before them and the first becomes current.
void TestSaccadeEditing::removeSelected()
{
    QFETCH(bool, accept);
    QFETCH(int, boxAnswer);
    QFETCH(QString, left);
    QList<VexaSaccade> list;
    // Saccade k starts at 1000 * (k + 1) and lasts 10 * (k + 1) samples more: 2000 to 2020, 5000
    // to 5050. The differing ends show which saccade a fixation was measured from; 99 marks one
    // that wasn't recomputed.
    for (int k = 0; k < 7; ++k)
        list << saccadeSpan(1000 * (k + 1), 1000 * (k + 1) + 10 * (k + 1), 99);
    DialogAnswers dialogs;
    SaccadeCenter w;
    load(w, 2, 1000, 10000, list);
    // Not the first, so that the move to saccade 0 after a removal can be seen.
    w.currentSaccade = 6;
    // The rows are given out of order on purpose; the removal must not depend on the order in
    // which they were picked.
    if (accept)
        dialogs.push(chooseRows({5, 2}));
    else
        dialogs.push(QVariant(int(QDialog::Rejected)));
    QString boxText;
    QStringList boxButtons;
    // Starts as true, so the check below passes only if the box was opened and really has no
    // escape button.
    bool escapes = true;
    QString defaultButton;
    if (boxAnswer >= 0) {
        // Runs while the box is open, the only time its text and buttons can be read. The captured
        // locals outlive the call, as the action is triggered in this same function.
        dialogs.push([&](DialogSeam::Request &r) {
            auto *box = qobject_cast<QMessageBox *>(r.dialog);
            boxText = box->text();
            for (QAbstractButton *b : box->buttons())
                boxButtons << b->text();
            escapes = box->escapeButton() != nullptr;
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            return QVariant(boxAnswer);
        });
    }
    w.actionSaccRemoveSelected->trigger();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(starts(w.saccades), left);
    if (boxAnswer >= 0) {
        QCOMPARE(boxText,
                 QStringLiteral("Please acknowledge selected removal of selected 2 saccades."));
        // Sorted so that the comparison doesn't depend on the order in which the box lists its
        // buttons.
        boxButtons.sort();
        QCOMPARE(boxButtons, QStringList({"Cancel", "Remove"}));
        // Closed only through its buttons.
        QVERIFY(!escapes);
        QCOMPARE(defaultButton, QStringLiteral("Remove"));
    }
    if (boxAnswer != 0) {
        QCOMPARE(w.currentSaccade, 6);
        QVERIFY(!w.actionFileSave->isEnabled());
        return;
    }
    QCOMPARE(w.currentSaccade, 0);
    // 4000 now follows 2000 to 2020, giving 1980, and 7000 follows 5000 to 5050, giving 1950.
    // Saccade 1 lies before both removals and keeps its 99.
    QCOMPARE(w.saccades[2].eyes[0].fixation, 4000 - 2020);
    QCOMPARE(w.saccades[4].eyes[0].fixation, 7000 - 5050);
    QCOMPARE(w.saccades[1].eyes[0].fixation, 99);
    QCOMPARE(w.labelNum->text(), QStringLiteral("1 / 5"));
    QVERIFY(w.actionFileSave->isEnabled());
}

// The table in minutes sorts every column by its number; the chosen
// indices come back ascending whatever the sorting; the geometry is kept
// only when accepted.
void TestSaccadeEditing::selectDialog()
{
    SaccadeCenter w;
    // 2 shows times as minutes and seconds: sample 90000 at 1000 Hz reads "1:30.000".
    w.settings.time_units = 2;
    // At 1000 Hz: begins 9.000 s, 1:30.000 and 0:20.000; peak velocities 20, 100, 3.
    QList<VexaSaccade> list = {saccadeSpan(9000, 9040, 5), saccadeSpan(90000, 90030, 500),
                               saccadeSpan(20000, 20040, 70)};
    list[0].eyes[0].peakVelocity = 20.0;
    // Negative and with a fraction: the table shows it as "100", without sign and rounded, and it
    // has to sort as the largest.
    list[1].eyes[0].peakVelocity = -100.4;
    list[2].eyes[0].peakVelocity = 3.0;
    load(w, 1, 1000, 100000, list);

    DialogAnswers dialogs;
    QStringList header;
    QStringList rows;
    QStringList sortedByVelocity;
    QStringList sortedByBegin;
    QString command;
    QSize chosenSize;
    bool sorting = false;
    int selectionMode = -1;
    // Sorts twice, reads the order each time, resizes the dialog and only then accepts it through
    // chooseRows(), which also collects the header and the rows.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *tree = r.dialog->findChild<QTreeWidget *>();
        command = r.dialog->findChild<QLabel *>(QStringLiteral("labelCommand"))->text();
        sorting = tree->isSortingEnabled();
        selectionMode = int(tree->selectionMode());
        tree->sortByColumn(5, Qt::AscendingOrder);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            sortedByVelocity << tree->topLevelItem(i)->text(5);
        tree->sortByColumn(1, Qt::DescendingOrder);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            sortedByBegin << tree->topLevelItem(i)->text(1);
        r.dialog->resize(620, 433);
        r.dialog->move(37, 41);
        // Read back instead of assumed, since the dialog's layout may not grant the exact size
        // asked for.
        chosenSize = r.dialog->size();
        return chooseRows({2, 0}, &header, &rows)(r);
    });
    QCOMPARE(w.selectSaccades(w.saccades), QList<int>({0, 2}));
    QCOMPARE(command, QStringLiteral("Select saccades"));
    QVERIFY(sorting);
    QCOMPARE(selectionMode, int(QAbstractItemView::MultiSelection));
    QCOMPARE(header, QStringList({"No", "Begin [min]", "Duration [ms]", "Fixation [ms]",
                                  "Amplitude [deg]", "Peak velocity [deg/s]"}));
    // Sorting by text would give "100", "20", "3", so this order shows that numbers are compared.
    QCOMPARE(sortedByVelocity, QStringList({"3", "20", "100"}));
    QCOMPARE(sortedByBegin, QStringList({"1:30.000", "0:20.000", "0:09.000"}));
    // Index 1 is shown as number 2. Its 31 ms are 90000 to 90030 with both ends counted, and the
    // amplitude 1.0 was filled in by load().
    QVERIFY(rows.contains(QStringLiteral("2\t1:30.000\t31\t500\t1.0\t100")));

    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    ini.setGroup(QStringLiteral("SELECT_SACCADES_DIALOG"));
    // The default is an invalid size, so a missing entry fails the comparison instead of passing
    // by chance.
    QCOMPARE(ini.readSize(QStringLiteral("win_size"), QSize()), chosenSize);

    // Cancelled: nothing chosen, nothing stored.
    dialogs.push([](DialogSeam::Request &r) {
        r.dialog->resize(500, 444);
        return QVariant(int(QDialog::Rejected));
    });
    QVERIFY(w.selectSaccades(w.saccades).isEmpty());
    // Read from disk again: the object still holds the values of the first load and wouldn't
    // notice a newly stored size.
    QVERIFY(ini.load(appConfig.configFile()));
    ini.setGroup(QStringLiteral("SELECT_SACCADES_DIALOG"));
    QCOMPARE(ini.readSize(QStringLiteral("win_size"), QSize()), chosenSize);
}

// Shift and the left button drawn across a stretch: a red band on every
// plot while dragging, then the saccade of the stretch, current and unsaved.
void TestSaccadeEditing::addByShiftDrag()
{
    DialogAnswers dialogs;
    SaccadeCenter w;
    showForMouse(w);
    load(w, 2, 1000, 12000, {saccadeSpan(4500, 4540, 4500), saccadeSpan(5500, 5540, 960)});
    paint(w);
    // A plot of the page shown; the band is drawn on both pages.
    CurvePlot *plot = w.tracks[2].plot;
    // The stretch lies in the gap between the saccades, which end at 4540 and start at 5500, and
    // inside the window of 3.020 s to 6.020 s.
    const int x1 = plot->horzScalePoints(4.800);
    const int x2 = plot->horzScalePoints(4.900);
    // Pressed at the later end and dragged to the left, so start and end must be put in order when
    // the saccade is made.
    QTest::mousePress(plot, Qt::LeftButton, Qt::ShiftModifier, QPoint(x2, 50));
    QCOMPARE(plot->cursor().shape(), Qt::IBeamCursor);
    MouseInput::move(plot, QPoint(x1, 60), Qt::LeftButton, Qt::ShiftModifier);
    const double h = plot->horzMin();
    // The band counts samples from the left edge of the window and cuts off fractions, while the
    // saccade checked later rounds the absolute time. The two can differ by a sample: a pixel at
    // 4.8006 s with the edge at 3.020 s gives 3020 + 1780 = 4800 for the band and 4801 for the
    // saccade.
    const int i1 = int((plot->horzScaleValue(x1) - h) * 1000.0);
    const int i2 = int((plot->horzScaleValue(x2) - h) * 1000.0);
    for (int d = 0; d < 4; ++d) {
        CurvePlot *p = w.tracks[d].plot;
        QCOMPARE(curveNames(p).count(QStringLiteral("new saccade")), 1);
        const Curve &band = *p->curve(w.tracks[d].selectionCurveId);
        QCOMPARE(band.pen().color(), QColor(255, 0, 0, 128));
        QCOMPARE(band.pen().widthF(), 3.0);
        // Both end samples belong to the band, hence the + 1.
        QCOMPARE(band.data().size(), i2 - i1 + 1);
        QCOMPARE(band.data().first().y(), w.tracks[d].samples[qRound(h * 1000.0) + i1]);
    }
    // The span runs from the press to the release point.
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::ShiftModifier, QPoint(x1, 60));
    QCOMPARE(dialogs.messages(), QStringList());
    for (int d = 0; d < 4; ++d)
        QVERIFY(!curveNames(w.tracks[d].plot).contains(QStringLiteral("new saccade")));
    QCOMPARE(plot->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!w.tracks[2].selecting);

    QCOMPARE(w.saccades.size(), 3);
    const SaccadeEye &e = w.saccades[1].eyes[0];
    QCOMPARE(e.start, qRound(plot->horzScaleValue(x1) * 1000.0));
    QCOMPARE(e.end, qRound(plot->horzScaleValue(x2) * 1000.0));
    // The new saccade splits the old fixation of 960 samples: its own runs from 4540 to its start,
    // the next one's from its end to 5500.
    QCOMPARE(e.fixation, e.start - 4540);
    QCOMPARE(w.saccades[2].eyes[0].fixation, 5500 - e.end);
    QCOMPARE(w.currentSaccade, 1);
    QCOMPARE(w.labelNum->text(), QStringLiteral("2 / 3"));
    QVERIFY(curveNames(w.tracks[0].plot).contains(QStringLiteral("1")));
    QVERIFY(w.actionFileSave->isEnabled());
}

void TestSaccadeEditing::addRefused_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("minTime");
    QTest::addColumn<QString>("message");
    const QString shorter = QStringLiteral("A new saccade can't have duration shorter than %1 ms!");
    const QString overlap = QStringLiteral("A new saccade can't overlap with exisiting one!");
    // About 12 ms against a minimum of 20. In the next row the drag has no width and min_time is
    // 3, yet the message names 5: the limit is never below 5 ms.
    QTest::newRow("shorter than min_time") << 4.800 << 4.812 << 20 << shorter.arg(20);
    QTest::newRow("shorter than 5 ms") << 4.800 << 4.8 << 3 << shorter.arg(5);
    // The overlapping stretches last 70, 110 and 200 ms, well above the minimum, so the duration
    // check can't be what refuses them. They cover a start inside a saccade, an end inside one,
    // and one wholly enclosed.
    QTest::newRow("into a saccade's end") << 4.530 << 4.600 << 20 << overlap;
    QTest::newRow("onto a saccade's start") << 5.400 << 5.510 << 20 << overlap;
    QTest::newRow("around a saccade") << 5.400 << 5.600 << 20 << overlap;
}

// Refused stretches leave the list, the current saccade and the unsaved
// state alone, and the band is gone.
void TestSaccadeEditing::addRefused()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, minTime);
    QFETCH(QString, message);
    DialogAnswers dialogs;
    SaccadeCenter w;
    showForMouse(w);
    w.saccParams.min_time = minTime;
    load(w, 1, 1000, 12000, {saccadeSpan(4500, 4540), saccadeSpan(5500, 5540)});
    paint(w);
    CurvePlot *plot = w.tracks[0].plot;
    MouseInput::drag(plot, QPoint(plot->horzScalePoints(from), 40),
                     QPoint(plot->horzScalePoints(to), 40), Qt::LeftButton, Qt::ShiftModifier);
    // Exactly one message, so a stretch isn't refused twice for different reasons.
    QCOMPARE(dialogs.messages(), QStringList({message}));
    QCOMPARE(dialogs.requests().at(0).title, w.windowTitle());
    QCOMPARE(starts(w.saccades), QStringLiteral("4500 5500"));
    QCOMPARE(w.currentSaccade, 0);
    QVERIFY(!w.actionFileSave->isEnabled());
    QVERIFY(!curveNames(plot).contains(QStringLiteral("new saccade")));
}

// At 500 Hz the record of 1.000 s to 1.030 s: samples 500 to 515, its
// values from the tracks, the following fixation measured from it.
void TestSaccadeEditing::addSaccade()
{
    DialogAnswers dialogs;
    SaccadeCenter w;
    // Samples as the unit, which is why labelBegin is expected to read "500" and not a time.
    w.settings.time_units = 0;
    load(w, 2, 500, 5000, {saccadeSpan(100, 120, 100), saccadeSpan(900, 930, 700)});
    w.addSaccade(1.0, 1.030);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(starts(w.saccades), QStringLiteral("100 500 900"));
    const SaccadeEye &e = w.saccades[1].eyes[0];
    QCOMPARE(e.end, 515);
    // Both ends count: 515 - 500 + 1 = 16 samples, or 32 ms at 500 Hz.
    QCOMPARE(e.duration, 16);
    QCOMPARE(e.fixation, 500 - 120);
    // Horizontal amplitude comes from track 0, which rises by 15 / 1000 over the 15 steps from 500
    // to 515; the vertical one comes from track 2, which rises three times as fast.
    QCOMPARE(e.amplitudeH, 15 / 1000.0);
    QCOMPARE(e.amplitudeV, 3 * 15 / 1000.0);
    // Read from track 1, whose ramp is highest at the last sample of the span: 2 * 515 / 1000 =
    // 1.03.
    QCOMPARE(e.peakVelocity, 2 * 515 / 1000.0);
    // The straight-line amplitude divided by the duration in seconds: about 0.0474 over 16 / 500 s
    // gives roughly 1.48.
    QCOMPARE(e.meanVelocity, std::sqrt(0.015 * 0.015 + 0.045 * 0.045) * 500.0 / 16);
    // 385 replaces the 700 given above, so the following fixation was recomputed.
    QCOMPARE(w.saccades[2].eyes[0].fixation, 900 - 515);
    QCOMPARE(w.currentSaccade, 1);
    QCOMPARE(w.labelBegin->text(), QStringLiteral("500"));
    QVERIFY(w.actionFileSave->isEnabled());
    // The header's copy waits for a save.
    QVERIFY(w.saccHeader.saccades.empty());
}

// The class uses Q_OBJECT inside a source file, so the moc output has to be included below, after
// the class definition, or its meta-object code would be missing at link time.
QTEST_MAIN(TestSaccadeEditing)
#include "tst_saccadeediting.moc"
