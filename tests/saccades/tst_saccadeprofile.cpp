/*
 * Drives a SaccadeProfile window with synthetic eye signals and checks what it draws, selects,
 * saves and prints. The helpers in the unnamed namespace build the position and velocity samples,
 * the saccade list and the header, and fill() hands them to the dialog in one of three modes.
 * Tests that work with pixels then call showLaidOut(), because pixelOf() converts through scales
 * that depend on the laid out plots. Dialogs opened by the screenshot and print buttons are
 * answered from a DialogAnswers queue, so the answers have to be pushed before the button is
 * clicked. Plots are numbered 0 to 3 for the right eye and 4 to 7 for the left, in the order
 * position, velocity, phase, XY.
 */
#include "dialoganswers.h"
#include "fatalcatcher.h"
#include "filebytes.h"
#include "mouseinput.h"
#include "pageprints.h"
#include "paintedtexts.h"
#include "plotdeck4/curveplot.h"
#include "plotpictures.h"
#include "saccadeprofile.h"
#include "screenresolution.h"
#include "vexasaccheader.h"

#include <QDir>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

// The saccade profile window: its curves and ranges for each detection
// mode, the current saccade, the pointer readout, selection by click,
// screenshots and printing, answered through the dialog seam.
class TestSaccadeProfile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void construction();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added, so the two names have to stay in step.
    void curvesOfEachMode_data();
    void curvesOfEachMode();
    void currentSaccade_data();
    void currentSaccade();
    void zeroSamplingRateDrawsNothing();
    void fallingSaccadeOfOneSignal_data();
    void fallingSaccadeOfOneSignal();
    void scaleNumbersOfASmallSaccade();
    void emptyListIsFatal();
    void readout_data();
    void readout();
    void clickSelection();
    void clickOnLeftEyeSelectsBothEyes();
    void screenshot_data();
    void screenshot();
    void screenshotCancelledAndFailed();
    // At any size the options allow, a screenshot holds the plots, drawn at
    // a lower resolution where the screen's text leaves them no room, or
    // names the size that would; the file keeps the screen's resolution.
    void screenshotAtAnySize_data();
    void screenshotAtAnySize();
    void print_data();
    void print();
    void printCancelled();
    // A page that cannot hold the plots is refused, naming one that would.
    void pageTooSmallIsRefused_data();
    void pageTooSmallIsRefused();

private:
    static void showLaidOut(SaccadeProfile &dlg);
    static QColor penOf(SaccadeProfile &dlg, int plot, int saccade);
};

namespace {

// The test tables carry these values as int, a type QFETCH can read back without registering the
// enum.
enum Mode { OneSignal = 1, Monocular = 2, Binocular = 3 };

// Three saccades of 21 samples at 1000 samples per second: the horizontal
// position climbs by 2, 6 and 10 degrees, the horizontal velocity rises to
// 100, 300 and 500 deg/s in the middle and falls back to 0. In binocular
// data the right eye of saccade 0 starts 3 samples after its left eye.
const int starts[] = {50, 150, 250};
// Degrees per sample. Over the 20 steps of a saccade 0.1 gives 2 degrees; times 1000 it is also
// the peak velocity, 100 deg/s.
const double slopes[] = {0.1, 0.3, 0.5};
// The last saccade ends at sample 270, so all of them lie well inside the signal.
const int signalLength = 400;

// The climbs add up: the signal stands at 2 after saccade 0, at 8 after saccade 1 and at 18 after
// saccade 2. A plot that shows saccade 2 rising from 0 to 10 must therefore count each curve from
// its own first sample.
QVector<double> positions()
{
    QVector<double> h(signalLength, 0.0);
    for (int s = 0; s < signalLength; ++s)
        for (int i = 0; i < 3; ++i)
            h[s] += slopes[i] * qBound(0, s - starts[i], 20);
    return h;
}

// Half a sine wave per saccade: k = 0 gives 0, k = 10 gives the peak and k = 20 is back at
// practically 0. Samples between saccades stay 0.
QVector<double> velocities()
{
    QVector<double> v(signalLength, 0.0);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k <= 20; ++k)
            v[starts[i] + k] = slopes[i] * 1000.0 * std::sin(M_PI * k / 20.0);
    return v;
}

// In each mode all eyes of a saccade get the same samples at first. The duration counts both ends,
// so samples 50 to 70 make 21.
QList<VexaSaccade> saccades(int mode)
{
    QList<VexaSaccade> list;
    for (int i = 0; i < 3; ++i) {
        VexaSaccade s;
        for (SaccadeEye &e : s.eyes) {
            e.start = starts[i];
            e.end = starts[i] + 20;
            e.duration = 21;
        }
        // Only the start moves, to sample 53. This is the one difference between the eyes, and
        // curvesOfEachMode() sees it as a right eye curve that begins at 3 ms.
        if (mode == Binocular && i == 0)
            s.eyes[VexaSaccade::Right].start += 3;
        list << s;
    }
    return list;
}

// The defaults mean one sample per millisecond, so an offset in samples can be read directly as a
// time in ms. Either argument can be set to 0 to give a header without a usable rate.
VexaSaccHeader header(quint32 samples = 1000, quint32 periodMs = 1000)
{
    VexaSaccHeader h;
    h.samplingSamples = samples;
    h.samplingPeriodMs = periodMs;
    return h;
}

// Three different colours, since the tests tell the state of a curve by its pen colour alone.
const QPen penLeft(Qt::red, 1), penRight(Qt::blue, 1), penSelected(Qt::green, 3);

// A background of its own in the screen's look and the print's.
void setScreenshotLook(SaccadeProfile &dlg)
{
    CurvePlotScheme look;
    look.setBkg(QColor(10, 200, 30));
    dlg.setSchemes(look, look, false);
}

// The mode picks the setSaccades() overload: one position and one velocity signal, two of each, or
// four of each. The result is passed on, so callers can expect either success or a refusal. The
// print pens differ in colour from the screen pens, which lets print() notice any that were left
// behind.
bool fill(SaccadeProfile &dlg, int mode, int current, const VexaSaccHeader &h = header(),
          int penWidth = 1)
{
    dlg.setPens(QPen(penLeft.color(), penWidth), QPen(penRight.color(), penWidth), penSelected);
    dlg.setPrintPens(QPen(Qt::darkRed), QPen(Qt::darkBlue), QPen(Qt::darkGreen));
    const QVector<double> p = positions(), v = velocities(), flat(signalLength, 0.0);
    const QList<VexaSaccade> list = saccades(mode);
    if (mode == OneSignal)
        return dlg.setSaccades(h, list, current, p, v);
    if (mode == Monocular)
        return dlg.setSaccades(h, list, current, p, flat, v, flat);
    // Both eyes receive identical signals, so any difference between their curves comes from the
    // saccade list.
    return dlg.setSaccades(h, list, current, p, p, flat, flat, v, v, flat, flat);
}

// The result holds only for the plot's present size and ranges. Work it out after the layout is
// settled, and again after a change of size, tab or data.
QPoint pixelOf(CurvePlot *plot, double x, double y)
{
    return QPoint(plot->horzScalePoints(x), plot->vertScalePoints(y));
}

// Names come in curve order. The dialog names a curve after its saccade's index, which is why the
// tests can compare them with "0", "1" and "2".
QStringList curveNames(CurvePlot *plot)
{
    QStringList names;
    for (int n = 0; n < plot->curveCount(); ++n)
        names << plot->curveAt(unsigned(n))->name();
    return names;
}

} // namespace

// Shows the dialog at a fixed size and paints the plots of every tab, so that their scales are
// ready for pixelOf(). A failed QVERIFY here leaves only this helper; the calling test goes on,
// though already marked as failed.
void TestSaccadeProfile::showLaidOut(SaccadeProfile &dlg)
{
    dlg.resize(925, 717);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int t = 0; t < 4; ++t) {
        // A plot on a tab that is not current is not visible, so the tab has to be switched before
        // the left plot is asked about and repainted. Outside binocular mode the left plots stay
        // hidden and are skipped.
        dlg.tabProfile->setCurrentIndex(t);
        dlg.m_pPlotsRight[size_t(t)]->repaint();
        if (dlg.m_pPlotsLeft[size_t(t)]->isVisible())
            dlg.m_pPlotsLeft[size_t(t)]->repaint();
    }
    dlg.tabProfile->setCurrentIndex(0);
}

// Maps plot numbers 4 to 7 onto the left eye array by subtracting 4, while the curve ids are
// indexed by the full number. The saccade must have a curve in that plot, so call it only for
// plots in use.
QColor TestSaccadeProfile::penOf(SaccadeProfile &dlg, int plot, int saccade)
{
    CurvePlot *p = plot < 4 ? dlg.m_pPlotsRight[size_t(plot)] : dlg.m_pPlotsLeft[size_t(plot - 4)];
    return p->curve(dlg.m_curveIds[size_t(plot)][saccade])->pen().color();
}

// Qt Test calls this before each test function and each data row. The C locale fixes the decimal
// point, which the expected texts such as "0.02" and the pattern in readout() depend on.
void TestSaccadeProfile::init()
{
    QLocale::setDefault(QLocale::c());
}

void TestSaccadeProfile::construction()
{
    SaccadeProfile dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Saccade profile"));
    QCOMPARE(dlg.m_nCurrent, -1);
    QCOMPARE(dlg.m_sScreenshotFormat, QStringLiteral("PNG"));
    QCOMPARE(dlg.m_screenshotSize, QSize(1600, 1200));
    QCOMPARE(SaccadeProfile::settingsGroup(), QStringLiteral("SACCADE_PROFILE"));
    QCOMPARE(dlg.plotPosition->title(), QStringLiteral("Right eye position profile"));
    QCOMPARE(dlg.plotXYLeft->title(), QStringLiteral("Left eye XY profile"));
    QCOMPARE(dlg.plotVelocity->horzTitle(), QStringLiteral("Time [ms]"));
    QCOMPARE(dlg.plotPhase->horzTitle(), QStringLiteral("Position"));
    for (int p = 0; p < 8; ++p) {
        CurvePlot *plot = dlg.plotAt(p);
        // The dialog itself is never shown here, so isVisible() would be false for every plot;
        // isHidden() asks only whether the plot was hidden explicitly.
        QVERIFY(!plot->isHidden());
        QVERIFY(plot->hasMouseTracking());
        QVERIFY(!plot->fastDrawing());
        QCOMPARE(plot->curveCount(), 0);
    }
    QVERIFY(dlg.plotXY->hasWidth2HeightRatio());
    QVERIFY(dlg.buttonClose->isDefault());
}

// The ranges are the same in all modes because the largest climb is 10 degrees in each. They begin
// one grid step below zero: -2 with a time step of 2, -1 with a position step of 1.
void TestSaccadeProfile::curvesOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("positionTitle");
    QTest::addColumn<QVector<double>>("positionRanges"); // h min, h max, v min, v max
    QTest::addColumn<double>("rightStart"); // first time of saccade 0's right-eye curve
    QTest::addColumn<double>("velocityMin"); // least value of saccade 0's velocity curve
    // T = 21 ms: step 2, time from -2 to 22. R = 10: -1 to 10.
    QTest::newRow("binocular") << int(Binocular) << "Right eye position profile"
                               << QVector<double>{-2, 22, -1, 10} << 3.0 << 0.0;
    // With a single eye there is no earlier start to measure from, so the first sample lies at
    // time 0.
    QTest::newRow("monocular") << int(Monocular) << "Position profile"
                               << QVector<double>{-2, 22, -1, 10} << 0.0 << 0.0;
    QTest::newRow("one signal") << int(OneSignal) << "Position profile"
                                << QVector<double>{-2, 22, -1, 10} << 0.0 << 0.0;
}

void TestSaccadeProfile::curvesOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, positionTitle);
    QFETCH(QVector<double>, positionRanges);
    QFETCH(double, rightStart);
    QFETCH(double, velocityMin);
    SaccadeProfile dlg;
    QVERIFY(fill(dlg, mode, -1));
    const bool binocular = mode == Binocular;
    QCOMPARE(dlg.plotPosition->title(), positionTitle);
    for (int p = 0; p < 8; ++p) {
        CurvePlot *plot = dlg.plotAt(p);
        // Left eye plots take part only in binocular mode; otherwise they must be both hidden and
        // empty.
        const bool used = p < 4 || binocular;
        QCOMPARE(plot->isHidden(), !used);
        QCOMPARE(curveNames(plot), used ? QStringList({"0", "1", "2"}) : QStringList());
    }
    for (CurvePlot *plot : {dlg.plotPosition, dlg.plotPositionLeft}) {
        if (plot->isHidden())
            continue;
        // The upper end is 10 and not 18, the highest value of the signal, because every saccade
        // is drawn from its own starting position.
        QCOMPARE(QVector<double>({plot->horzMin(), plot->horzMax(), plot->vertMin(),
                                  plot->vertMax()}),
                 positionRanges);
        QCOMPARE(plot->horzGrid(), 2.0);
        QCOMPARE(plot->vertGrid(), 1.0);
        QCOMPARE(plot->horzGridStart(), 0.0);
        QCOMPARE(plot->vertTitle(), QStringLiteral("Position [deg]"));
    }
    // W = 500 deg/s: step 50; XY: -10 to 10 by 1 on both axes.
    QCOMPARE(dlg.plotVelocity->vertMin(), -50.0);
    // The tallest peak, saccade 2 with 0.5 * 1000 = 500 deg/s, sets the upper end.
    QCOMPARE(dlg.plotVelocity->vertMax(), 500.0);
    QCOMPARE(dlg.plotVelocity->vertTitle(), QStringLiteral("Velocity [deg/s]"));
    QCOMPARE(dlg.plotXY->horzMin(), -10.0);
    QCOMPARE(dlg.plotXY->vertMax(), 10.0);
    QCOMPARE(dlg.plotXY->vertGrid(), 1.0);
    QCOMPARE(dlg.plotXY->horzTitle(), QStringLiteral("Position X [deg]"));

    const Curve &right = *dlg.plotPosition->curve(dlg.m_curveIds[0][0]);
    QCOMPARE(right.data().first().x(), rightStart);
    // Saccade 2 is read here, the fastest of the three.
    const Curve &velocity = *dlg.plotVelocity->curve(dlg.m_curveIds[1][2]);
    // Starting from 0 makes the result exactly 0 for a curve that never goes negative, so it can
    // be compared without a tolerance.
    double least = 0.0;
    for (const QPointF &pt : velocity.data())
        least = qMin(least, pt.y());
    QCOMPARE(least, velocityMin);
    QCOMPARE(right.pen().color(), penRight.color());
    if (binocular) {
        const Curve &left = *dlg.plotPositionLeft->curve(dlg.m_curveIds[4][0]);
        // Time 0 is the left eye's start at sample 50, the earlier of the two; the right eye's 53
        // then falls on 3 ms.
        QCOMPARE(left.data().first().x(), 0.0);
        QCOMPARE(left.pen().color(), penLeft.color());
        // The end value is a difference of computed samples, 0.1 * 20, so it is compared with a
        // tolerance.
        QVERIFY(qFuzzyCompare(left.data().last().y(), 2.0));
    }
}

void TestSaccadeProfile::currentSaccade_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::newRow("binocular, 1") << int(Binocular) << 1 << 1;
    QTest::newRow("one signal, 2") << int(OneSignal) << 2 << 2;
    QTest::newRow("-1") << int(Monocular) << -1 << -1;
    // Three saccades have the indices 0 to 2, so 3 is the first one out of range. It is accepted
    // by the call but treated as no current saccade.
    QTest::newRow("equal to the count") << int(Binocular) << 3 << -1;
}

void TestSaccadeProfile::currentSaccade()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(int, expected);
    SaccadeProfile dlg;
    QVERIFY(fill(dlg, mode, current));
    QCOMPARE(dlg.m_nCurrent, expected);
    for (int p = 0; p < dlg.plotsInUse(); ++p) {
        CurvePlot *plot = dlg.plotAt(p);
        // A curve that is not current keeps the pen of its eye. When -1 is expected no index
        // matches, so every curve must have this pen.
        const QPen normal = p < 4 ? penRight : penLeft;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(penOf(dlg, p, i), i == expected ? penSelected.color() : normal.color());
        // The current saccade is drawn last.
        if (expected >= 0)
            QCOMPARE(plot->curveAtFront()->name(), QString::number(expected));
    }
}

// Tries a zero in each half of the rate, the sample count and the period. Both calls must return
// false instead of dividing by it.
void TestSaccadeProfile::zeroSamplingRateDrawsNothing()
{
    SaccadeProfile dlg;
    QVERIFY(!fill(dlg, Binocular, 0, header(0, 1000)));
    QVERIFY(!fill(dlg, OneSignal, 0, header(1000, 0)));
    for (int p = 0; p < 8; ++p)
        QCOMPARE(dlg.plotAt(p)->curveCount(), 0);
    // The index 0 that was passed in must not be taken over when the call is refused.
    QCOMPARE(dlg.m_nCurrent, -1);
}

void TestSaccadeProfile::fallingSaccadeOfOneSignal_data()
{
    QTest::addColumn<double>("endSpeed"); // velocity at the saccade's first and last sample
    QTest::newRow("velocity back to 0 at the ends") << 0.0;
    QTest::newRow("velocity negative throughout") << -5.0;
}

// One signal with signed velocities: a falling saccade is drawn rising on
// the position plot; its velocity curve stays negative, below the velocity
// and phase plots' one-step range, and those plots are still drawn.
void TestSaccadeProfile::fallingSaccadeOfOneSignal()
{
    // The lowest velocity is -300 deg/s in the first row and -305 in the second. In the second the
    // curve never reaches 0 at all, so it offers no upper value for the scale.
    QFETCH(double, endSpeed);
    QVector<double> p(100, 5.0), v(100, 0.0);
    for (int k = 0; k <= 20; ++k) {
        // Falls from 5.0 to 5.0 - 0.2 * 20 = 1.0, and the loop below holds the signal there after
        // the saccade.
        p[40 + k] = 5.0 - 0.2 * k;
        v[40 + k] = endSpeed - 300.0 * std::sin(M_PI * k / 20.0);
    }
    for (int s = 61; s < 100; ++s)
        p[s] = 1.0;
    VexaSaccade saccade;
    // Start, end and duration; only the first eye is filled in, and that has to be enough for a
    // single signal.
    saccade.eyes[0] = SaccadeEye {40, 60, 21};
    SaccadeProfile dlg;
    QVERIFY(dlg.setSaccades(header(), {saccade}, 0, p, v));

    const QVector<QPointF> position = dlg.plotPosition->curve(dlg.m_curveIds[0][0])->data();
    // The fall from 5 to 1 is shown as a rise from 0 to 4: measured from the first sample and with
    // its sign turned.
    QCOMPARE(position.first().y(), 0.0);
    QVERIFY(qFuzzyCompare(position.last().y(), 4.0));
    // No sample lies above 0, so the range cannot be derived from a positive peak and falls back
    // to a single step of 1, from -1 to 0.
    for (CurvePlot *plot : {dlg.plotVelocity, dlg.plotPhase}) {
        QCOMPARE(plot->vertMin(), -1.0);
        QCOMPARE(plot->vertMax(), 0.0);
        QCOMPARE(plot->vertGrid(), 1.0);
    }
    for (const QPointF &pt : dlg.plotVelocity->curve(dlg.m_curveIds[1][0])->data())
        QVERIFY(pt.y() <= 0.0);
    dlg.resize(925, 717);
    QVERIFY(paintedTexts(dlg.plotVelocity).contains(QStringLiteral("Velocity profile")));
    QVERIFY(paintedTexts(dlg.plotPhase).contains(QStringLiteral("Phase profile")));
}

// A saccade over a fixation moves a quarter of a degree: the position
// scale steps by 0.02 and writes each number once, none of them "-0.0".
void TestSaccadeProfile::scaleNumbersOfASmallSaccade()
{
    QVector<double> p(100, 2.0), v(100, 0.0);
    // The climb is 0.0125 * 20 = 0.25 degrees, and a step of about a tenth of that needs two
    // decimals. With only one, 0.02 and 0.04 would both read "0.0".
    for (int k = 0; k <= 20; ++k)
        p[40 + k] = 2.0 + 0.0125 * k;
    VexaSaccade saccade;
    saccade.eyes[0] = SaccadeEye {40, 60, 21};
    SaccadeProfile dlg;
    QVERIFY(dlg.setSaccades(header(), {saccade}, -1, p, v));
    QCOMPARE(dlg.plotPosition->vertGrid(), 0.02);
    dlg.resize(925, 717);
    dlg.plotPosition->resize(400, 600);
    QStringList numbers;
    // Keeps the texts with a decimal point, which leaves out the titles.
    for (const QString &text : paintedTexts(dlg.plotPosition)) {
        if (text.contains(QLatin1Char('.')))
            numbers << text;
    }
    QVERIFY2(numbers.contains(QStringLiteral("0.02")), qPrintable(numbers.join(' ')));
    QVERIFY2(numbers.contains(QStringLiteral("0.00")), qPrintable(numbers.join(' ')));
    // A set drops repeats, so equal sizes prove that no number was written twice.
    QCOMPARE(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), numbers.size());
    QVERIFY2(!numbers.contains(QStringLiteral("-0.0")) && !numbers.contains(QStringLiteral("-0.00")),
             qPrintable(numbers.join(' ')));
}

// An empty list is treated as a programming error and ends in a fatal message, unlike a zero
// sampling rate, for which setSaccades() returns false.
void TestSaccadeProfile::emptyListIsFatal()
{
    SaccadeProfile dlg;
    const QVector<double> v(10, 0.0);
    VEXA_VERIFY_FATAL(dlg.setSaccades(header(), {}, -1, v, v),
                      "SaccadeProfile::setSaccades - no saccades in the list!");
}

void TestSaccadeProfile::readout_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("xSuffix");
    QTest::addColumn<QString>("ySuffix");
    QTest::newRow("position") << 0 << 12.0 << 5.0 << " ms" << " deg";
    QTest::newRow("position, left of the origin") << 0 << -1.0 << 4.0 << " ms" << " deg";
    // Rounded to one decimal, -0.02 would print as "-0.0"; this row makes sure the minus sign is
    // dropped.
    QTest::newRow("position, just left of the origin") << 0 << -0.02 << 4.0 << " ms" << " deg";
    QTest::newRow("velocity") << 1 << 8.0 << 250.0 << " ms" << " deg/s";
    QTest::newRow("phase") << 2 << 6.0 << 120.0 << " deg" << " deg/s";
    QTest::newRow("XY") << 3 << -4.0 << 3.0 << " deg" << " deg";
}

// Moves the pointer to a known data point in both eyes' plots and reads the two labels back. The
// comparison allows for the pointer resting on whole pixels and for the rounding of the text.
void TestSaccadeProfile::readout()
{
    QFETCH(int, tab);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, xSuffix);
    QFETCH(QString, ySuffix);
    SaccadeProfile dlg;
    QVERIFY(fill(dlg, Binocular, -1));
    showLaidOut(dlg);
    dlg.tabProfile->setCurrentIndex(tab);
    for (CurvePlot *plot : {dlg.m_pPlotsRight[size_t(tab)], dlg.m_pPlotsLeft[size_t(tab)]}) {
        plot->repaint();
        MouseInput::move(plot, pixelOf(plot, x, y));
        // One decimal and the kind's unit, within a pixel of the point.
        auto value = [](const QString &text, const QString &suffix) {
            // With the wrong unit the value becomes NaN. Every comparison with NaN is false, so
            // the check below fails and prints the label's text.
            return text.endsWith(suffix) ? text.chopped(suffix.size()).toDouble() : qQNaN();
        };
        // One pixel's worth of data plus half of the last decimal. For a range of 24 ms across 240
        // pixels that is 0.1 + 0.05 = 0.15 ms.
        const double pixelX = plot->horzRange() / plot->dataRect().width() + 0.05;
        const double pixelY = plot->vertRange() / plot->dataRect().height() + 0.05;
        QVERIFY2(qAbs(value(dlg.labelAxisX->text(), xSuffix) - x) <= pixelX,
                 qPrintable(dlg.labelAxisX->text()));
        QVERIFY2(qAbs(value(dlg.labelAxisY->text(), ySuffix) - y) <= pixelY,
                 qPrintable(dlg.labelAxisY->text()));
        // One decimal, and never "-0.0".
        for (const QLabel *label : {dlg.labelAxisX, dlg.labelAxisY})
            QVERIFY2(label->text().contains(QRegularExpression(R"(^(?!-0\.0 )-?\d+\.\d )")),
                     qPrintable(label->text()));
        // Below the range's lower end both labels are cleared.
        MouseInput::move(plot, pixelOf(plot, x, plot->vertMin() - plot->vertRange() * 0.02));
        // On the position plot the pointer is now at -1 - 11 * 0.02 = -1.22 degrees. The time is
        // still within its range, but one coordinate outside is enough to clear both labels.
        QVERIFY(dlg.labelAxisX->text().isEmpty());
        QVERIFY(dlg.labelAxisY->text().isEmpty());
    }
}

// Walks one dialog through a series of clicks, each building on the selection the previous one
// left, so the order of the steps matters.
void TestSaccadeProfile::clickSelection()
{
    SaccadeProfile dlg;
    QVERIFY(fill(dlg, Monocular, 0));
    showLaidOut(dlg);
    CurvePlot *plot = dlg.plotPosition;
    // Saccade 2 climbs to 10 deg at 20 ms; saccade 0 reaches only 2.
    const QPoint onTwo = pixelOf(plot, 20.0, 10.0);
    // After 2 ms even the steepest curve has climbed only 0.5 * 2 = 1 degree, so a point at 8
    // degrees is far from every curve.
    const QPoint empty = pixelOf(plot, 2.0, 8.0);

    // The right button must leave the selection alone, even on top of a curve.
    QTest::mouseClick(plot, Qt::RightButton, Qt::NoModifier, onTwo);
    QCOMPARE(dlg.m_nCurrent, 0);
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, onTwo);
    QCOMPARE(dlg.m_nCurrent, 2);
    // A click in one plot updates all four: the new saccade gets the selection pen and moves to
    // the front, and the old one gets its normal pen back.
    for (int p = 0; p < 4; ++p) {
        QCOMPARE(penOf(dlg, p, 2), penSelected.color());
        QCOMPARE(penOf(dlg, p, 0), penRight.color());
        QCOMPARE(dlg.plotAt(p)->curveAtFront()->name(), QStringLiteral("2"));
    }
    // The hidden left-eye plots are not touched.
    QCOMPARE(dlg.plotPositionLeft->curveCount(), 0);
    // Clicking the current saccade again keeps it; the selection does not toggle.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, onTwo);
    QCOMPARE(dlg.m_nCurrent, 2);
    // A click within the ranges but away from any curve clears the selection.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, empty);
    QCOMPARE(dlg.m_nCurrent, -1);
    for (int p = 0; p < 4; ++p)
        QCOMPARE(penOf(dlg, p, 2), penRight.color());
    // Outside the ranges nothing is selected either.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QCOMPARE(dlg.m_nCurrent, -1);
}

void TestSaccadeProfile::clickOnLeftEyeSelectsBothEyes()
{
    SaccadeProfile dlg;
    QVERIFY(fill(dlg, Binocular, -1));
    showLaidOut(dlg);
    // Brings the velocity tab to the front, so the plot to be clicked is visible and can be
    // painted.
    dlg.tabProfile->setCurrentIndex(1);
    CurvePlot *plot = dlg.plotVelocityLeft;
    plot->repaint();
    // Saccade 1 peaks at 300 deg/s at 10 ms.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, pixelOf(plot, 10.0, 300.0));
    QCOMPARE(dlg.m_nCurrent, 1);
    // The click went to a single left eye plot, yet the saccade has to be marked in the plots of
    // both eyes.
    for (int p = 0; p < 8; ++p)
        QCOMPARE(penOf(dlg, p, 1), penSelected.color());
    QCOMPARE(penOf(dlg, 4, 0), penLeft.color());
}

void TestSaccadeProfile::screenshot_data()
{
    QTest::addColumn<QString>("previousFormat");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("chosenFilter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("mode");
    QTest::newRow("PNG") << "PNG" << "Portable Network Graphic (*.png)"
                         << "Portable Network Graphic (*.png)" << "shot" << "shot.png" << "PNG"
                         << int(Binocular);
    QTest::newRow("JPEG") << "JPEG" << "JPEG file (*.jpg)" << "JPEG file (*.jpg)" << "shot"
                          << "shot.jpg" << "JPEG" << int(Monocular);
    // The previous format only decides which filter is offered first; the filter chosen in the
    // dialog decides what is written.
    QTest::newRow("BMP") << "PNG" << "Portable Network Graphic (*.png)"
                         << "Microsoft Windows bitmap (*.bmp)" << "shot" << "shot.bmp" << "BMP"
                         << int(OneSignal);
    QTest::newRow("XPM") << "XPM" << "XWindows bitmap (*.xpm)" << "XWindows bitmap (*.xpm)"
                         << "shot" << "shot.xpm" << "XPM" << int(Monocular);
    // A suffix typed by the user stays in the file name, while the contents follow the chosen
    // filter: profile.tif holds PNG data.
    QTest::newRow("own suffix kept, PNG written")
        << "BMP" << "Microsoft Windows bitmap (*.bmp)" << "Portable Network Graphic (*.png)"
        << "profile.tif" << "profile.tif" << "PNG" << int(Binocular);
}

// Takes a picture through the button and checks three things: what the file dialog was offered,
// what the file contains, and that drawing at another size left the screen layout unchanged.
void TestSaccadeProfile::screenshot()
{
    QFETCH(QString, previousFormat);
    QFETCH(QString, preselected);
    QFETCH(QString, chosenFilter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, format);
    QFETCH(int, mode);
    QTemporaryDir dir;
    DialogAnswers dialogs;
    SaccadeProfile dlg;
    setScreenshotLook(dlg);
    QVERIFY(fill(dlg, mode, 1));
    dlg.m_sDataFile = dir.filePath("subject1.vexa");
    dlg.m_sScreenshotFormat = previousFormat;
    // The width is odd on purpose for the check below: two plots side by side, each 200 wide,
    // cover columns 0 to 399 and leave column 400 over.
    dlg.m_screenshotSize = QSize(401, 300);
    showLaidOut(dlg);
    dlg.tabProfile->setCurrentIndex(1);
    // Taken after the switch to the velocity tab, so it describes the plot that the screenshot
    // lays out anew.
    const QRect onScreen = dlg.plotVelocity->dataRect();

    dialogs.push(DialogAnswers::fileWithFilter(dir.filePath(typed), chosenFilter));
    dlg.buttonScreenshot->click();

    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &r = dialogs.requests().at(0);
    QCOMPARE(r.title, QStringLiteral("Enter output file name and type"));
    // The suggested name joins the data file's name without its suffix and the current tab, here
    // velocity.
    QCOMPARE(r.dir, dir.filePath("subject1 velocity plot"));
    QCOMPARE(r.selectedFilter, preselected);
    QCOMPARE(r.filter, QStringLiteral("Portable Network Graphic (*.png);;JPEG file (*.jpg);;"
                                      "Microsoft Windows bitmap (*.bmp);;XWindows bitmap (*.xpm)"));
    QCOMPARE(dlg.screenshotFormat(), format);

    QImageReader reader(dir.filePath(written));
    // The format is asked of the file's reader, not taken from the name, which matters for the row
    // that writes PNG under a .tif name. The reader reports lower case, hence toUpper().
    QCOMPARE(QString::fromLatin1(reader.format()).toUpper(),
             format == "JPEG" ? QStringLiteral("JPEG") : format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(401, 300));
    // The last column, which no plot covers in binocular mode, holds the
    // background rather than undefined pixels.
    if (format != "JPEG" && mode == Binocular) {
        // JPEG is left out of the colour checks because its lossy compression may shift the values
        // slightly.
        QCOMPARE(image.pixelColor(400, 150), QColor(10, 200, 30));
        QCOMPARE(image.pixelColor(399, 150), QColor(10, 200, 30));
    }
    // The screen's layout is back for the next click.
    QCOMPARE(dlg.plotVelocity->dataRect(), onScreen);
}

void TestSaccadeProfile::screenshotCancelledAndFailed()
{
    QTemporaryDir dir;
    DialogAnswers dialogs;
    SaccadeProfile dlg;
    QVERIFY(fill(dlg, OneSignal, -1));
    dlg.m_sDataFile = dir.filePath("rec.vexa");
    dlg.m_sScreenshotFormat = QStringLiteral("BMP");
    dialogs.push(QVariant(QString()));
    dlg.buttonScreenshot->click();
    // Just the file dialog was opened: after a cancel no warning follows, and the remembered
    // format stays BMP.
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dlg.screenshotFormat(), QStringLiteral("BMP"));

    // Forgets the first round, so the request count below starts again from zero.
    dialogs.clear();
    // The folder "missing" is never created, so the picture cannot be written and a warning must
    // follow.
    dialogs.push(DialogAnswers::fileWithFilter(dir.filePath("missing/shot"),
                                               QStringLiteral("JPEG file (*.jpg)")));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    dlg.buttonScreenshot->click();
    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(dialogs.requests().at(1).icon, QMessageBox::Warning);
    // The warning names the full path with the suffix already added, although the user typed none.
    QVERIFY(dialogs.requests().at(1).text.contains(dir.filePath("missing/shot.jpg")));
    // The chosen format is remembered even though writing failed, so it differs here from the
    // cancelled case.
    QCOMPARE(dlg.screenshotFormat(), QStringLiteral("JPEG"));
}

void TestSaccadeProfile::screenshotAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("mustDraw"); // room for the plots at the least resolution
    // Covers both extremes of size and aspect ratio: tiny, very narrow, very flat, the dialog's
    // default of 1600 x 1200, and the largest. With two modes each and one pair skipped below,
    // this makes 11 rows.
    const struct
    {
        QSize size;
        bool mustDraw;
    } sizes[]
        = {{QSize(100, 100), false},   {QSize(300, 200), false},  {QSize(100, 10000), false},
           {QSize(10000, 100), false}, {QSize(1600, 1200), true}, {QSize(10000, 10000), true}};
    for (const auto &s : sizes) {
        for (int mode : {int(Binocular), int(OneSignal)}) {
            // The largest once: a picture of 400 MB takes a while to write and read.
            if (s.size.width() == 10000 && s.size.height() == 10000 && mode == OneSignal)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1 x %2, %3")
                                         .arg(s.size.width())
                                         .arg(s.size.height())
                                         .arg(mode == Binocular ? "both eyes" : "one signal")))
                << s.size << mode << s.mustDraw;
        }
    }
}

void TestSaccadeProfile::screenshotAtAnySize()
{
    QFETCH(QSize, size);
    QFETCH(int, mode);
    QFETCH(bool, mustDraw);
    const ScreenResolution screenResolution;
    QTemporaryDir dir;
    DialogAnswers dialogs;
    SaccadeProfile dlg;
    setScreenshotLook(dlg);
    // Traces wide enough to keep their colour whole where they are drawn.
    QVERIFY(fill(dlg, mode, -1, header(), 5));
    dlg.m_sDataFile = dir.filePath("subject1.vexa");
    showLaidOut(dlg);
    dlg.tabProfile->setCurrentIndex(1);
    // The helper takes the pictures itself by calling the lambda with the size it wants, which
    // sets that size and presses the button. It returns an empty text when all is well, otherwise
    // a description that becomes the failure message.
    const QString seen
        = checkPlotPicture(dialogs, dir.path(), size, {penLeft.color(), penRight.color()}, mustDraw,
                           [&](const QSize &at) {
                               dlg.m_screenshotSize = at;
                               dlg.buttonScreenshot->click();
                           });
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
}

void TestSaccadeProfile::print_data()
{
    QTest::addColumn<bool>("customLook");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariant>("information");
    QTest::newRow("print look, both eyes, information")
        << true << int(Binocular) << QVariant(QStringLiteral("subject 7"));
    // An invalid QVariant is the answer of a cancelled text question. The page is printed all the
    // same, just without the extra text.
    QTest::newRow("screen look, one eye, information cancelled")
        << false << int(Monocular) << QVariant();
}

// Prints the phase tab to a PDF file and then checks that nothing of the print's look is left on
// the screen: background, pens and layout are compared with their state before.
void TestSaccadeProfile::print()
{
    QFETCH(bool, customLook);
    QFETCH(int, mode);
    QFETCH(QVariant, information);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    DialogAnswers dialogs;
    SaccadeProfile dlg;
    CurvePlotScheme screen, print;
    screen.setBkg(Qt::white);
    print.setBkg(Qt::yellow);
    // A large axis font changes the space left for the data, so a print layout that was not undone
    // would show in the dataRect() comparison at the end.
    print.setAxis(QFont(QStringLiteral("Serif"), 20));
    dlg.setSchemes(screen, print, customLook);
    QVERIFY(fill(dlg, mode, 1));
    showLaidOut(dlg);
    dlg.tabProfile->setCurrentIndex(2);
    const QRect onScreen = dlg.plotPhase->dataRect();

    // The answers are used in the order they are pushed: first the print dialog, then the question
    // for the information text.
    dialogs.push(DialogAnswers::printTo(pdf));
    dialogs.push([&](DialogSeam::Request &) {
        return information;
    });
    dlg.buttonPrint->click();

    QCOMPARE(dialogs.requests().size(), 2);
    const DialogSeam::Request &info = dialogs.requests().at(1);
    QCOMPARE(info.kind, DialogSeam::Request::InputText);
    QCOMPARE(info.title, QStringLiteral("Saccade profile"));
    QCOMPARE(info.text,
             QStringLiteral("Enter information text you want to be added on printing output"));
    // Written beside and renamed into place.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("print.pdf")});
    const QByteArray bytes = fileBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // Counts page objects to make sure there is exactly one. The line end is part of the pattern,
    // so that the page tree's "/Type /Pages" is not counted.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    // The screen look, pens and layout are back.
    for (int p = 0; p < dlg.plotsInUse(); ++p) {
        QCOMPARE(dlg.plotAt(p)->bkgColor(), QColor(Qt::white));
        // Saccade 1 was made current in fill(); its selection pen must have replaced the print's
        // dark green again.
        QCOMPARE(penOf(dlg, p, 1), penSelected.color());
        QCOMPARE(penOf(dlg, p, 0), p < 4 ? penRight.color() : penLeft.color());
    }
    QCOMPARE(dlg.plotPhase->dataRect(), onScreen);
}

void TestSaccadeProfile::printCancelled()
{
    DialogAnswers dialogs;
    SaccadeProfile dlg;
    QVERIFY(fill(dlg, Binocular, 0));
    dialogs.push(QVariant(int(QDialog::Rejected)));
    dlg.buttonPrint->click();
    // Rejecting the print dialog ends the action at once, so the question for the information text
    // never appears.
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(penOf(dlg, 0, 0), penSelected.color());
}

void TestSaccadeProfile::pageTooSmallIsRefused_data()
{
    // The shared helper adds the columns as well as the rows; page, toQueue and refused, fetched
    // by the test below, come from there.
    addPageRows();
}

void TestSaccadeProfile::pageTooSmallIsRefused()
{
    QFETCH(QSizeF, page);
    QFETCH(bool, toQueue);
    QFETCH(bool, refused);
    SaccadeProfile dlg;
    CurvePlotScheme screen, print;
    screen.setBkg(Qt::white);
    print.setBkg(Qt::yellow);
    dlg.setSchemes(screen, print, true);
    QVERIFY(fill(dlg, Binocular, 1));
    showLaidOut(dlg);
    // Presses the print button for the given page and compares the outcome with the refusal
    // expected. An empty text means that everything matched.
    const QString seen = printOnPage(dlg.buttonPrint, page, toQueue, refused);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    // The screen look and pens are back.
    for (int p = 0; p < dlg.plotsInUse(); ++p) {
        // Checked for every row, so the look has to be restored whether the page was printed or
        // refused.
        QCOMPARE(dlg.plotAt(p)->bkgColor(), QColor(Qt::white));
        QCOMPARE(penOf(dlg, p, 0), p < 4 ? penRight.color() : penLeft.color());
    }
}

QTEST_MAIN(TestSaccadeProfile)
#include "tst_saccadeprofile.moc"
