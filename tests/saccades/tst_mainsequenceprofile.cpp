/*
 * Drives the main sequence dialog through its own buttons and through mouse events on its plot,
 * then reads the results from its public members, the files written and the recorded dialog
 * requests. Each test builds its own dialog. Answers have to be pushed before the click that uses
 * them, in the order in which the dialog will ask. Tests that click or read pixels need the plot
 * laid out first, because pixelOf() uses its current layout. Tests of output take a lookOf()
 * snapshot beforehand and compare it afterwards, since printing and screenshots must leave the
 * screen's look as it was.
 */
#include "dialoganswers.h"
#include "filebytes.h"
#include "mainsequenceprofile.h"
#include "mouseinput.h"
#include "pageprints.h"
#include "plotdeck4/curveplot.h"
#include "plotpictures.h"
#include "saccadelists.h"
#include "screenresolution.h"
#include "vexasaccheader.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace MainSequence;

// The main sequence diagram dialog: its form, curves and axes for each
// detection mode, the pointer readout, selection by click, screenshots and
// printing, answered through the dialog seam.
class TestMainSequenceProfile : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void form();
    void curvesAndAxes_data();
    void curvesAndAxes();
    void axisAndEyeChoices();
    void screenPens();
    void pointerReadout();
    void clickSelects_data();
    void clickSelects();
    void selectionIgnoresOtherButtons();
    void hiddenEyeStillSelects();
    void screenshot_data();
    void screenshot();
    void screenshotCancelled();
    void screenshotFailureIsReported();
    void screenshotNeverReplacesItsData();
    // At any size the options allow, a screenshot holds the plot, drawn at a
    // lower resolution where the screen's text leaves it no room, or names
    // the size that would; the file keeps the screen's resolution.
    void screenshotAtAnySize_data();
    void screenshotAtAnySize();
    void printedPage_data();
    void printedPage();
    void print_data();
    void print();
    void printCancelled();
    // A page that cannot hold the plots is refused, naming one that would.
    void pageTooSmallIsRefused_data();
    void pageTooSmallIsRefused();
    void printFailureIsReported();
};

namespace {

using Counts = QVector<int>; // points of curves 1 to 12

// Durations are stored in samples, and periodMs / samples is the length of one sample in
// milliseconds: 1000 and 1000 give 1 ms, 1 and 2 give 2 ms, which is 500 Hz.
VexaSaccHeader header(quint32 samples, quint32 periodMs)
{
    VexaSaccHeader h;
    h.samplingSamples = samples;
    h.samplingPeriodMs = periodMs;
    return h;
}

// The index must stay below CurveCount, since the result is dereferenced at once. The Curve...
// enumerators serve as indexes too.
Curve &curve(MainSequenceProfile &dlg, int index)
{
    // The plot keeps its curves in the order the dialog made them.
    return *dlg.m_pPlot->curveAt(unsigned(index));
}

// Counts hidden curves as well, so a count tells what a curve holds and not whether it is seen;
// drawFlags() tells that.
Counts pointCounts(MainSequenceProfile &dlg)
{
    Counts c;
    for (int i = 0; i < CurveCount; ++i)
        c << curve(dlg, i).data().size();
    return c;
}

// One character per curve, so that a failed comparison prints a readable pattern. The first six
// alternate velocity and duration for all, left and right; then come three selection curves for
// velocity and three for duration. "001000010000" is thus the left eye's velocity with its
// selection.
QString drawFlags(MainSequenceProfile &dlg)
{
    QString s;
    for (int i = 0; i < CurveCount; ++i)
        s += curve(dlg, i).draw() ? '1' : '0';
    return s;
}

// Shows the dialog and lets the plot lay itself out on the screen.
void showLaidOut(MainSequenceProfile &dlg)
{
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // repaint() paints before it returns, where update() would only queue the work; the callers
    // compute pixels right afterwards.
    dlg.m_pPlot->repaint();
}

// The widget pixel of a point of the plot.
QPoint pixelOf(MainSequenceProfile &dlg, double x, double y)
{
    // Holds only for the present layout and vertical axis: y is in deg/s or in ms, whichever is
    // chosen. Amplitudes are plotted without their sign, so a saccade of -12.5 is found at x =
    // 12.5.
    return QPoint(dlg.m_pPlot->horzScalePoints(x), dlg.m_pPlot->vertScalePoints(y));
}

// The values used here are the duration in samples (first), the signed amplitude (third) and the
// peak velocity (fourth). Saccade 1 has the largest of each, so it sets the ends of the axes, and
// its negative amplitude shows that the sign is dropped.
const QList<VexaSaccade> monocular {singleSaccade({30, 100, 10.0, 400.0}),
                                    singleSaccade({47, 200, -12.5, 437.0}),
                                    singleSaccade({20, 300, 2.0, 150.0})};
// Each pair gives the left eye first, then the right. The eyes differ slightly, so a test can tell
// whose point it got.
const QList<VexaSaccade> binocular {
    binocularSaccade({30, 100, 10.0, 400.0}, {32, 100, 11.0, 410.0}),
    binocularSaccade({45, 200, -12.5, 437.0}, {44, 200, -12.0, 420.0}),
    binocularSaccade({20, 300, 2.0, 150.0}, {22, 300, 2.2, 160.0})};

CurvePlotScheme scheme(const QColor &bkg, const QColor &frg, int pointSize)
{
    // One font is altered between the setters, so their order matters: plain for the axis, bold
    // for the axis title, bold and two points larger for the title. A pointSize of 11 gives 11, 11
    // bold and 13 bold.
    CurvePlotScheme s;
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    s.setAxis(font);
    font.setBold(true);
    s.setAxisTitle(font);
    font.setPointSize(pointSize + 2);
    s.setTitle(font);
    s.setBkg(bkg);
    s.setFrg(frg);
    s.setGrid(QPen(QBrush(frg), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    return s;
}

// What a test compares of the plot's look and pens.
struct Look
{
    QFont title, axisTitle, axis;
    QColor bkg, text;
    QPen border, grid;
    QVector<QPen> pens;
    // A member added to this struct must be added here as well as to the initializer in lookOf(),
    // or a change in it goes unnoticed.
    bool operator==(const Look &o) const
    {
        return title == o.title && axisTitle == o.axisTitle && axis == o.axis && bkg == o.bkg
            && text == o.text && border == o.border && grid == o.grid && pens == o.pens;
    }
};

Look lookOf(MainSequenceProfile &dlg)
{
    // The values are listed in the order of Look's members; the pens start empty and are filled
    // curve by curve below. The result is a copy, so it stays as it was while the dialog changes.
    Look l {dlg.m_pPlot->titleFont(), dlg.m_pPlot->axisTitleFont(),
            dlg.m_pPlot->axisFont(),  dlg.m_pPlot->bkgColor(),
            dlg.m_pPlot->textColor(), dlg.m_pPlot->borderPen(),
            dlg.m_pPlot->gridPen(),   {}};
    for (int i = 0; i < CurveCount; ++i)
        l.pens << curve(dlg, i).pen();
    return l;
}

// A dialog as the Saccades browser prepares it, with looks that differ on
// screen and on paper.
void prepare(MainSequenceProfile &dlg, const QList<VexaSaccade> &saccades, bool binocularList,
             int current = -1)
{
    // The screen background has a blue part of 200 where paper has 255, which lets the screenshot
    // and print tests tell from a pixel which look was used. The last argument selects the
    // separate print look.
    dlg.setSchemes(scheme(QColor(255, 255, 200), Qt::darkBlue, 9), scheme(Qt::white, Qt::black, 11),
                   true);
    // The pens are given in the order left eye, right eye, selection. The second also serves the
    // curves that are not split by eye.
    dlg.setPens(QPen(Qt::red, 1), QPen(Qt::blue, 2), QPen(Qt::green, 3));
    dlg.setPrintPens(QPen(Qt::darkRed), QPen(Qt::darkBlue), QPen(Qt::darkGreen));
    // One sample lasts 1 ms here, so durations in samples and in milliseconds are the same number.
    // A current index of -1 selects nothing.
    dlg.setSaccades(header(1000, 1000), saccades, current, binocularList);
}

} // namespace

void TestMainSequenceProfile::cleanup()
{
    // Qt Test calls this after each test function and each data row, so a default locale set
    // during one cannot change how numbers are written in the next.
    QLocale::setDefault(QLocale::c());
}

void TestMainSequenceProfile::form()
{
    // No saccades are set, so these are the values a new dialog starts with.
    MainSequenceProfile dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Main sequence diagram"));
    QCOMPARE(dlg.size(), QSize(850, 720));
    QCOMPARE(MainSequenceProfile::settingsGroup(), QStringLiteral("SACCADE_MAINSEQUENCEPROFILE"));
    QCOMPARE(dlg.m_pPlot->title(), QStringLiteral("Main sequence diagram"));
    QCOMPARE(dlg.m_pPlot->horzTitle(), QStringLiteral("Amplitude [deg]"));
    QCOMPARE(dlg.m_pPlot->vertTitle(), QStringLiteral("Peak velocity [deg/s]"));
    QCOMPARE(dlg.m_pPlot->scaleType(), CurvePlot::ScaleFixed);
    QVERIFY(dlg.m_pPlot->hasMouseTracking());
    QVERIFY(dlg.radioVerticalAxisPeakVelocity->isChecked());
    QVERIFY(dlg.radioAll->isChecked());
    QVERIFY(dlg.labelAxisValues->text().isEmpty());
    QVERIFY(dlg.buttonClose->isDefault());
    QCOMPARE(dlg.m_sScreenshotFormat, QStringLiteral("PNG"));
    QCOMPARE(dlg.m_sizeScreenshot, QSize(1600, 1200));
    QCOMPARE(dlg.selected(), -1);

    // "Selection" and its variants occur twice, once for velocity and once for duration, so a name
    // does not identify a curve. The tests go by index, and the ids are compared below.
    const QStringList names {"Velocity",
                             "Duration",
                             "Velocity left eye saccades",
                             "Duration left eye saccades",
                             "Velocity right eye saccades",
                             "Duration right eye saccades",
                             "Selection",
                             "Selection left",
                             "Selection right",
                             "Selection",
                             "Selection left",
                             "Selection right"};
    // Checked before the loop, which dereferences the curve at each index.
    QCOMPARE(dlg.m_pPlot->curveCount(), CurveCount);
    for (int i = 0; i < CurveCount; ++i) {
        const Curve &c = *dlg.m_pPlot->curveAt(unsigned(i));
        QCOMPARE(c.id(), dlg.curveIds()[i]);
        QCOMPARE(c.name(), names.at(i));
        QCOMPARE(c.style(), Curve::StylePoints);
        QVERIFY(c.styleChar().isNull());
    }
    // The ids tell the dialog which axis or eye was chosen, so they must agree with the order its
    // drawing code expects.
    QCOMPARE(dlg.m_pAxisGroup->id(dlg.radioVerticalAxisDuration), 1);
    QCOMPARE(dlg.m_pEyeGroup->id(dlg.radioRight), 2);

    // Close accepts.
    dlg.show();
    dlg.buttonClose->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestMainSequenceProfile::curvesAndAxes_data()
{
    // Qt Test checks the type of each value in a row against its column, hence 1000u for quint32
    // and 13.0 for double. The columns without a QFETCH in the test are read by name through
    // QTEST.
    QTest::addColumn<QList<VexaSaccade>>("saccades");
    QTest::addColumn<bool>("binocular");
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("period");
    QTest::addColumn<int>("current");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<double>("horzMax");
    QTest::addColumn<double>("velocityMax");
    QTest::addColumn<double>("durationMax");

    // Amplitudes up to 12.5 (grid 1), velocities up to 437 (grid 50),
    // durations up to 47 ms (grid 5), or 94 ms at 500 Hz (grid 10).
    QTest::newRow("one signal") << monocular << false << 1000u << 1000u << -1
                                << Counts {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << "101010111000"
                                << 13.0 << 450.0 << 50.0;
    // Samples last 2 ms, so the longest duration is 47 x 2 = 94 ms and the axis ends at 100. The
    // current saccade puts one point into each of the two selection curves that are not split by
    // eye, at indexes 6 and 9.
    QTest::newRow("monocular at 500 Hz, current saccade")
        << monocular << false << 1u << 2u << 1 << Counts {3, 3, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0}
        << "101010111000" << 13.0 << 450.0 << 100.0;
    // Points go to the curves of the eyes, and the first two stay empty although their flags are
    // as for one signal. The longest duration, 45 ms, lies on a grid line already, so the axis
    // ends there and not at 50.
    QTest::newRow("binocular") << binocular << true << 1000u << 1000u << 2
                               << Counts {0, 0, 3, 3, 3, 3, 0, 1, 1, 0, 1, 1} << "101010111000"
                               << 13.0 << 450.0 << 45.0;
    // The list has indexes 0 to 2, so 3 is the first invalid one. It must act like -1 and leave
    // the selection curves empty.
    QTest::newRow("current outside the list")
        << monocular << false << 1000u << 1000u << 3 << Counts {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
        << "101010111000" << 13.0 << 450.0 << 50.0;
    // With a largest amplitude of 0 the horizontal axis would have no length; it ends at 1
    // instead. The velocity of 100 and the duration of 30 lie on grid lines and are kept as the
    // ends.
    QTest::newRow("all amplitudes 0")
        << QList<VexaSaccade> {singleSaccade({30, 0, 0.0, 100.0})} << false << 1000u << 1000u << 0
        << Counts {1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0} << "101010111000" << 1.0 << 100.0 << 30.0;
}

void TestMainSequenceProfile::curvesAndAxes()
{
    QFETCH(QList<VexaSaccade>, saccades);
    QFETCH(bool, binocular);
    QFETCH(quint32, samples);
    QFETCH(quint32, period);
    QFETCH(int, current);
    QFETCH(double, horzMax);

    MainSequenceProfile dlg;
    dlg.setSaccades(header(samples, period), saccades, current, binocular);
    QTEST(pointCounts(dlg), "counts");
    QTEST(drawFlags(dlg), "drawn");
    // isHidden() reports the frame's own setting, whereas isVisible() would be false in both cases
    // because the dialog has not been shown.
    QCOMPARE(dlg.frameBinocular->isHidden(), !binocular);
    QVERIFY(dlg.radioAll->isChecked());
    QCOMPARE(dlg.m_pPlot->horzMin(), 0.0);
    QCOMPARE(dlg.m_pPlot->horzMax(), horzMax);
    QCOMPARE(dlg.m_pPlot->vertMin(), 0.0);
    QTEST(dlg.m_pPlot->vertMax(), "velocityMax");
    QCOMPARE(dlg.m_pPlot->vertTitle(), QStringLiteral("Peak velocity [deg/s]"));

    // Changing the vertical quantity must leave the amplitude axis alone and rescale only the
    // vertical one.
    dlg.radioVerticalAxisDuration->click();
    QCOMPARE(dlg.m_pPlot->vertTitle(), QStringLiteral("Duration [ms]"));
    QCOMPARE(dlg.m_pPlot->horzMax(), horzMax);
    QTEST(dlg.m_pPlot->vertMax(), "durationMax");
    // With all eyes shown, this is the exact complement of the velocity pattern: each curve
    // belongs to just one of the two axes.
    QCOMPARE(drawFlags(dlg), QStringLiteral("010101000111"));
}

void TestMainSequenceProfile::axisAndEyeChoices()
{
    MainSequenceProfile dlg;
    dlg.setSaccades(header(1000, 1000), binocular, 1, true);
    // The selection shows its point per eye and axis.
    QCOMPARE(curve(dlg, CurveSelVelocityLeft).data(), QVector<QPointF>({{12.5, 437.0}}));
    QCOMPARE(curve(dlg, CurveSelDurationRight).data(), QVector<QPointF>({{12.0, 44.0}}));

    // Each choice must leave two curves drawn, one with data and its selection. The clicks
    // alternate between the groups to show that changing the axis keeps the eye, and the other way
    // round.
    dlg.radioLeft->click();
    QCOMPARE(drawFlags(dlg), QStringLiteral("001000010000"));
    dlg.radioVerticalAxisDuration->click();
    QCOMPARE(drawFlags(dlg), QStringLiteral("000100000010"));
    dlg.radioRight->click();
    QCOMPARE(drawFlags(dlg), QStringLiteral("000001000001"));
    dlg.radioVerticalAxisPeakVelocity->click();
    QCOMPARE(drawFlags(dlg), QStringLiteral("000010001000"));
    // An unknown eye id keeps the flags; the selection is kept throughout.
    dlg.onSaccSelected(7);
    QCOMPARE(drawFlags(dlg), QStringLiteral("000010001000"));
    QCOMPARE(dlg.selected(), 1);
    // The points stay in hidden curves.
    QCOMPARE(curve(dlg, CurveVelocityLeft).data().size(), 3);
}

void TestMainSequenceProfile::screenPens()
{
    MainSequenceProfile dlg;
    // Width 5 and the dashes of the left pen must have no effect on the dots, so they differ from
    // what is expected below. Width 0 is Qt's cosmetic pen.
    dlg.setPens(QPen(QBrush(Qt::red), 5, Qt::DashLine), QPen(Qt::blue, 2), QPen(Qt::green, 0));
    // An alpha of 128 makes the selection about half transparent, so the data dot beneath it still
    // shows through.
    QCOMPARE(dlg.m_penSelected.color().alpha(), 128);
    for (int i = 0; i < CurveCount; ++i) {
        const QPen pen = curve(dlg, i).pen();
        // Relies on the six selection curves coming after the six data curves, with
        // CurveSelVelocity as the first of them.
        QColor colour = i >= CurveSelVelocity ? QColor(Qt::green) : QColor(Qt::blue);
        if (i == CurveVelocityLeft || i == CurveDurationLeft)
            colour = Qt::red;
        if (i >= CurveSelVelocity)
            colour.setAlpha(128);
        QCOMPARE(pen.color(), colour);
        // Data dots follow the right eye's pen (3 x 2), selection dots a
        // cosmetic pen (3); only the colours of the given pens are used.
        QCOMPARE(pen.width(), i >= CurveSelVelocity ? 3 : 6);
        QCOMPARE(pen.style(), Qt::SolidLine);
        // With a round cap, Qt draws a point as a disc as wide as the pen; a square cap would give
        // a square.
        QCOMPARE(pen.capStyle(), Qt::RoundCap);
    }
    // Print pens are kept apart from the curves: the print selection gets the same alpha, while
    // the curve on the screen keeps its blue.
    dlg.setPrintPens(QPen(Qt::black), QPen(Qt::black), QPen(Qt::yellow, 4));
    QCOMPARE(dlg.m_penPrintSelected.color(), QColor(255, 255, 0, 128));
    QCOMPARE(curve(dlg, CurveVelocity).pen().color(), QColor(Qt::blue));
}

void TestMainSequenceProfile::pointerReadout()
{
    MainSequenceProfile dlg;
    // With samples of 2 ms the duration axis reaches 100, so 40 ms is well inside it.
    dlg.setSaccades(header(1, 2), monocular, -1, false);
    showLaidOut(dlg);
    // "( x deg ; y unit )" with one decimal each, within a pixel of the point.
    auto check = [&dlg](const char *unit, double x, double y) {
        // One pixel may stand for several units on the vertical axis, so the tolerance is the
        // value of one pixel, but at least 0.1, the step of the displayed decimal.
        const double yPixel = qMax(0.1, dlg.m_pPlot->vertPoints2Scale(1));
        const QString text = dlg.labelAxisValues->text();
        // The anchors and the single digit after each point make the whole label count: a second
        // decimal, a minus sign or the wrong unit is no match.
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral(R"(^\( (\d+\.\d) deg ; (\d+\.\d) %1 \)$)")
                                     .arg(QLatin1String(unit)))
                  .match(text);
        return m.hasMatch() && qAbs(m.captured(1).toDouble() - x) <= 0.1
            && qAbs(m.captured(2).toDouble() - y) <= yPixel;
    };
    MouseInput::move(dlg.m_pPlot, pixelOf(dlg, 5.0, 200.0));
    QVERIFY2(check("deg/s", 5.0, 200.0), qPrintable(dlg.labelAxisValues->text()));
    dlg.radioVerticalAxisDuration->click();
    // The pixel is computed after the switch, because 40 is now a value in ms on a different
    // scale.
    MouseInput::move(dlg.m_pPlot, pixelOf(dlg, 5.0, 40.0));
    QVERIFY2(check("ms", 5.0, 40.0), qPrintable(dlg.labelAxisValues->text()));
    // Outside the data area the readout is cleared.
    MouseInput::move(dlg.m_pPlot, QPoint(1, 1));
    QVERIFY(dlg.labelAxisValues->text().isEmpty());
}

void TestMainSequenceProfile::clickSelects_data()
{
    // Selection reaches 3 mm from a point, so the rows lie on it and just to either side of the
    // limit. In each row the selection before the click differs from the expected one, so a click
    // without effect fails.
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("selected");
    QTest::newRow("on the point") << 0.0 << -1 << 1;
    QTest::newRow("2.9 mm away") << 2.9 << 0 << 1;
    QTest::newRow("3.1 mm away clears") << 3.1 << 1 << -1;
}

void TestMainSequenceProfile::clickSelects()
{
    QFETCH(double, millimetres);
    QFETCH(int, before);
    MainSequenceProfile dlg;
    dlg.setSaccades(header(1000, 1000), monocular, before, false);
    showLaidOut(dlg);
    // Straight below saccade 1's point, by the dialog's own resolution.
    const int dots = int(std::floor(millimetres * dlg.physicalDpiX() / 25.4));
    // The offset goes downwards because 437 lies close to the top of an axis that ends at 450;
    // upwards the click could leave the data area.
    const QPoint at = pixelOf(dlg, 12.5, 437.0) + QPoint(0, dots);
    // Rounding down to whole dots can bring 3.1 mm inside the limit on a coarse screen: at 96 dpi
    // it is 11.7 dots, and 11 dots are only 2.91 mm. The test then stops here instead of blaming
    // the selection. At 100 dpi, 12 dots are 3.05 mm and the row holds.
    QVERIFY(millimetres < 3.0 || dots * 25.4 / dlg.physicalDpiX() >= 3.0);
    // Shift is held to show that a modifier key does not keep the left button from selecting.
    QTest::mouseClick(dlg.m_pPlot, Qt::LeftButton, Qt::ShiftModifier, at);
    QTEST(dlg.selected(), "selected");
    const int expectedPoints = dlg.selected() < 0 ? 0 : 1;
    // Both axes' selection curves must follow the click, though only velocity is shown, so that
    // switching the axis afterwards needs no new click.
    QCOMPARE(curve(dlg, CurveSelVelocity).data().size(), expectedPoints);
    QCOMPARE(curve(dlg, CurveSelDuration).data().size(), expectedPoints);
    if (expectedPoints)
        QCOMPARE(curve(dlg, CurveSelDuration).data().first(), QPointF(12.5, 47.0));
}

void TestMainSequenceProfile::selectionIgnoresOtherButtons()
{
    MainSequenceProfile dlg;
    dlg.setSaccades(header(1000, 1000), monocular, 2, false);
    showLaidOut(dlg);
    // Both clicks land exactly on saccade 0's point, so if either button selected, the index would
    // change from 2 to 0.
    QTest::mouseClick(dlg.m_pPlot, Qt::RightButton, Qt::NoModifier, pixelOf(dlg, 10.0, 400.0));
    QTest::mouseClick(dlg.m_pPlot, Qt::MiddleButton, Qt::NoModifier, pixelOf(dlg, 10.0, 400.0));
    QCOMPARE(dlg.selected(), 2);
    QCOMPARE(curve(dlg, CurveSelVelocity).data(), QVector<QPointF>({{2.0, 150.0}}));
}

void TestMainSequenceProfile::hiddenEyeStillSelects()
{
    MainSequenceProfile dlg;
    dlg.setSaccades(header(1000, 1000), binocular, -1, true);
    // Chosen before the layout and the click, so the right eye's curves are already hidden when
    // the point is looked up.
    dlg.radioLeft->click();
    showLaidOut(dlg);
    // Saccade 0's right eye lies at (11, 410), hidden while only the left eye
    // is shown.
    QTest::mouseClick(dlg.m_pPlot, Qt::LeftButton, Qt::NoModifier, pixelOf(dlg, 11.0, 410.0));
    QCOMPARE(dlg.selected(), 0);
    // The selection belongs to the saccade and not to one eye: both eyes' selection curves get
    // their points, and the draw flags alone decide which is seen.
    QCOMPARE(curve(dlg, CurveSelVelocityRight).data(), QVector<QPointF>({{11.0, 410.0}}));
    QVERIFY(!curve(dlg, CurveSelVelocityRight).draw());
    QVERIFY(curve(dlg, CurveSelVelocityLeft).draw());
}

void TestMainSequenceProfile::screenshot_data()
{
    QTest::addColumn<QString>("previousFormat");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");
    // A name without a suffix gets the one of the chosen filter. The last column is the format
    // detected from the file's bytes, which QImageReader writes in lower case.
    QTest::newRow("PNG") << ""
                         << "Portable Network Graphic (*.png)"
                         << "shot"
                         << "shot.png"
                         << "PNG" << QByteArray("png");
    QTest::newRow("JPEG, after a bitmap") << "BMP"
                                          << "JPEG file (*.jpg)"
                                          << "shot"
                                          << "shot.jpg"
                                          << "JPEG" << QByteArray("jpeg");
    QTest::newRow("BMP") << "JPEG"
                         << "Microsoft Windows bitmap (*.bmp)"
                         << "shot"
                         << "shot.bmp"
                         << "BMP" << QByteArray("bmp");
    QTest::newRow("XPM") << "XPM"
                         << "XWindows bitmap (*.xpm)"
                         << "shot"
                         << "shot.xpm"
                         << "XPM" << QByteArray("xpm");
    // The filter decides the format, not the name: a suffix already typed is kept, and the file
    // holds JPEG data all the same.
    QTest::newRow("JPEG data under a PNG name") << "PNG"
                                                << "JPEG file (*.jpg)"
                                                << "shot.png"
                                                << "shot.png"
                                                << "JPEG" << QByteArray("jpeg");
}

void TestMainSequenceProfile::screenshot()
{
    QFETCH(QString, previousFormat);
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    prepare(dlg, monocular, false);
    // Two dots in the name show that only the last suffix is dropped: the suggested name starts
    // with "rec.01" and not with "rec".
    dlg.m_sDataFileName = dir.filePath("rec.01.vexa");
    dlg.m_sScreenshotFormat = previousFormat;
    dlg.m_sizeScreenshot = QSize(320, 200);
    const Look screen = lookOf(dlg);
    dialogs.push(DialogAnswers::fileWithFilter(dir.filePath(name), filter));
    dlg.buttonScreenshot->click();

    // A single request also means that no warning followed the file dialog.
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &r = dialogs.requests().first();
    QCOMPARE(r.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(r.title, QStringLiteral("Enter output file name and type"));
    QCOMPARE(r.dir, dir.filePath("rec.01 main sequence profile"));
    QCOMPARE(r.filter,
             QStringLiteral("Portable Network Graphic (*.png);;JPEG file (*.jpg);;"
                            "Microsoft Windows bitmap (*.bmp);;XWindows bitmap (*.xpm)"));
    // The filter offered first follows the previous screenshot's format.
    const QStringList filters = r.filter.split(";;");
    // A format that is not in this list gives -1 + 1 = 0, the PNG filter. BMP is at index 1 and
    // gives 2, the third filter.
    const int preselected = QStringList({"JPEG", "BMP", "XPM"}).indexOf(previousFormat) + 1;
    QCOMPARE(r.selectedFilter, filters.at(preselected));

    QCOMPARE(dlg.screenshotFormat(), format);
    QImageReader reader(dir.filePath(fileName));
    // Makes the reader ignore the suffix, which would mislead it for JPEG data in "shot.png". It
    // has to be set before the format is asked for.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), content);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(320, 200));
    // The whole image shows the screen look, from its first pixel.
    QVERIFY(qAbs(QColor(image.pixel(0, 0)).blue() - 200) <= 8);
    // The picture was drawn at another size by the same plot, so its fonts, colours and pens must
    // have been put back.
    QVERIFY(lookOf(dlg) == screen);
}

void TestMainSequenceProfile::screenshotCancelled()
{
    QTemporaryDir dir;
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    dlg.m_sDataFileName = dir.filePath("rec.vexa");
    dlg.m_sScreenshotFormat = QStringLiteral("BMP");
    // No answer was pushed, which the dialog sees as a cancelled file choice. It must then write
    // nothing, keep the format and show no message.
    dlg.buttonScreenshot->click();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dlg.screenshotFormat(), QStringLiteral("BMP"));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestMainSequenceProfile::screenshotFailureIsReported()
{
    QTemporaryDir dir;
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    dlg.m_sizeScreenshot = QSize(320, 200);
    // The folder is never created, so opening the file for writing fails whatever the format.
    const QString missing = dir.filePath("missing/shot");
    dialogs.push(DialogAnswers::fileWithFilter(missing, "XWindows bitmap (*.xpm)"));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    dlg.buttonScreenshot->click();
    QCOMPARE(dialogs.requests().size(), 2);
    const DialogSeam::Request &r = dialogs.requests().at(1);
    QCOMPARE(r.kind, DialogSeam::Request::Message);
    QCOMPARE(r.icon, QMessageBox::Warning);
    QCOMPARE(r.title, QStringLiteral("Main sequence diagram"));
    // The message names the file with the suffix that was added, which is the name the dialog
    // tried to write.
    QCOMPARE(r.text, QStringLiteral("Cannot write file %1.xpm").arg(missing));
    // The format chosen still counts for the next screenshot.
    QCOMPARE(dlg.screenshotFormat(), QStringLiteral("XPM"));
}

void TestMainSequenceProfile::screenshotNeverReplacesItsData()
{
    QTemporaryDir dir;
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    dlg.m_sDataFileName = dir.filePath("rec.vexa");
    dlg.m_sSaccFileName = dir.filePath("rec.sacc");
    // Both files must exist with known content, since the end of the test compares their bytes.
    for (const QString &path : {dlg.m_sDataFileName, dlg.m_sSaccFileName}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("recording");
    }
    dialogs.push(DialogAnswers::fileWithFilter(dir.filePath("rec.vexa"), "JPEG file (*.jpg)"));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    // "sub/.." leads back to the same folder, so this is the saccade file under a different
    // spelling; comparing the names as plain text would miss it.
    dialogs.push(
        DialogAnswers::fileWithFilter(dir.filePath("sub/../rec.sacc"), "JPEG file (*.jpg)"));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    // The folder has to exist for the path through it to resolve on systems that look up each
    // part.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    dlg.buttonScreenshot->click();
    dlg.buttonScreenshot->click();
    // Each click takes a file name and then a warning, so the warnings are requests 1 and 3.
    QCOMPARE(dialogs.requests().size(), 4);
    QCOMPARE(dialogs.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(dialogs.requests().at(3).icon, QMessageBox::Warning);
    QCOMPARE(fileBytes(dlg.m_sDataFileName), QByteArray("recording"));
    QCOMPARE(fileBytes(dlg.m_sSaccFileName), QByteArray("recording"));
}

void TestMainSequenceProfile::screenshotAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("mustDraw"); // room for the plot at the least resolution
    // Rows with false accept either a picture or a message naming a sufficient size; rows with
    // true accept only a picture. The long, narrow rows show that a large area does not help if
    // one side is too short.
    QTest::newRow("100 x 100") << QSize(100, 100) << false;
    QTest::newRow("300 x 200") << QSize(300, 200) << false;
    QTest::newRow("100 x 10000") << QSize(100, 10000) << false;
    QTest::newRow("10000 x 100") << QSize(10000, 100) << false;
    QTest::newRow("1600 x 1200") << QSize(1600, 1200) << true;
    QTest::newRow("10000 x 10000") << QSize(10000, 10000) << true;
}

void TestMainSequenceProfile::screenshotAtAnySize()
{
    QFETCH(QSize, size);
    QFETCH(bool, mustDraw);
    // Declared before the dialog, so it is constructed first and destroyed after it.
    const ScreenResolution screenResolution;
    QTemporaryDir dir;
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    prepare(dlg, binocular, true);
    // Dots wide enough to keep their colour whole where they are drawn.
    dlg.setPens(QPen(Qt::red, 8), QPen(Qt::blue, 8), QPen(Qt::green, 8));
    dlg.m_sDataFileName = dir.filePath("rec.vexa");
    showLaidOut(dlg);
    // The lambda takes its size as an argument, so the checker can also try one other than the
    // row's, such as a size named in a message. Red and blue are the dots of the left and right
    // eye. The result is empty on success and otherwise says what was wrong.
    const QString seen
        = checkPlotPicture(dialogs, dir.path(), size, {QColor(Qt::red), QColor(Qt::blue)}, mustDraw,
                           [&](const QSize &at) {
                               dlg.m_sizeScreenshot = at;
                               dlg.buttonScreenshot->click();
                           });
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
}

void TestMainSequenceProfile::printedPage_data()
{
    QTest::addColumn<bool>("customLook");
    QTest::addColumn<QString>("information");
    QTest::newRow("print look, information") << true << "subject 7";
    QTest::newRow("screen look, no information") << false << "";
}

void TestMainSequenceProfile::printedPage()
{
    QFETCH(bool, customLook);
    QFETCH(QString, information);
    // A small page of a 600 dpi printer; points off every grid line.
    const QList<VexaSaccade> saccades {singleSaccade({30, 0, 3.3, 123.0}),
                                       singleSaccade({40, 0, 7.7, 287.0}),
                                       singleSaccade({50, 0, 11.3, 411.0})};
    MainSequenceProfile dlg;
    prepare(dlg, saccades, false, 0);
    // Passes the dialog's own schemes back unchanged; only the flag that chooses between them for
    // printing differs between the rows.
    dlg.setSchemes(dlg.m_schemeScreen, dlg.m_schemePrint, customLook);
    const Look screen = lookOf(dlg);
    // At 600 dpi this is 4 by 2.67 inches. The resolution is stored per metre: 600 / 0.0254 gives
    // 23622 dots.
    QImage page(2400, 1600, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(600 / 0.0254));
    page.setDotsPerMeterY(qRound(600 / 0.0254));
    // A new QImage has undefined pixels, and the searches below take whatever is dark for ink.
    page.fill(Qt::white);
    QPainter painter(&page);
    // The area starts at (100, 80) and is 2200 by 1500 dots, which leaves a margin on each side;
    // the positions checked below derive from these numbers.
    dlg.printPage(painter, 100, 80, 2200, 1500, information);
    painter.end();
    QVERIFY(lookOf(dlg) == screen);

    // The plot keeps the printed layout until it is laid out again.
    const QColor background = customLook ? QColor(Qt::white) : QColor(255, 255, 200);
    // Measures a dot's width along the row through its centre, going left and right until the
    // background colour or the edge of the page. Smoothed edge pixels differ from the background
    // and count as part of the dot, hence the tolerance of 2 in the checks.
    auto runAround = [&page](const QPoint &c, const QColor &outside) {
        int left = c.x(), right = c.x();
        while (left > 0 && QColor(page.pixel(left - 1, c.y())) != outside)
            --left;
        while (right < page.width() - 1 && QColor(page.pixel(right + 1, c.y())) != outside)
            ++right;
        return right - left + 1;
    };
    // At a screen resolution of 96 dpi this is 6.25, so the 6 pixel data dots become 38 dots on
    // paper and the 9 pixel selection dot 56.
    const double scale = 600.0 / dlg.m_pPlot->logicalDpiX();
    // Data dots 1 mm (24 dots) and the selected saccade's dot 3 mm (71 dots)
    // with the print look; the screen dots (3 x 2 and 3 x 3 pixels) widened
    // by the printer's resolution otherwise.
    const int data = customLook ? 24 : qRound(6 * scale);
    const int selection = customLook ? 71 : qRound(9 * scale);
    // Saccade 1 is not selected, so its dot shows the plain data pen in both colour and width. The
    // pixel comes from the layout that printPage() left behind.
    const QPoint dot = pixelOf(dlg, 7.7, 287.0);
    QVERIFY2(qAbs(runAround(dot, background) - data) <= 2,
             qPrintable(QString::number(runAround(dot, background))));
    QCOMPARE(QColor(page.pixel(dot)), customLook ? QColor(Qt::darkBlue) : QColor(Qt::blue));
    // Saccade 0 is the current one. Its wider selection dot covers the data dot at the same place,
    // so the run measures the selection.
    const QPoint selected = pixelOf(dlg, 3.3, 123.0);
    QVERIFY2(qAbs(runAround(selected, background) - selection) <= 2,
             qPrintable(QString::number(runAround(selected, background))));

    // The plot's frame: 600 / 100 + 1 dots of black on its left edge.
    const int row = dlg.m_pPlot->dataRect().center().y();
    // Starts in the left margin and goes right to the first dark pixel, which is the outer edge of
    // the frame; then the dark pixels are counted.
    int x = 60;
    while (qGray(page.pixel(x, row)) > 64)
        ++x;
    int frame = 0;
    while (qGray(page.pixel(x + frame, row)) <= 64)
        ++frame;
    QCOMPARE(frame, 7);
    // x is the first of 7 dots, so x + 3 is the middle of the frame, which belongs on the left
    // edge of the area at 100.
    QVERIFY(qAbs(x + 3 - 100) <= 1);

    // Header lines of the axis font (the look's 11 or 9 points at 600 dpi),
    // each a quarter taller than the font and starting on the last row of
    // the one above; the plot's frame starts on the last row of the last.
    const QFont font = customLook ? dlg.m_schemePrint.axis() : dlg.m_schemeScreen.axis();
    // Measured on the page and not on the screen, so the height is in dots of 600 dpi. The
    // division is a whole number one: a height of 101 gives 505 / 4 = 126.
    const int line = 5 * QFontMetrics(font, &page).height() / 4;
    auto inked = [&page](const QRect &r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // The first two header lines are printed in either row; only the third depends on the
    // information text.
    QVERIFY(inked(QRect(100, 80, 400, line - 1)));
    QVERIFY(inked(QRect(100, 80 + line, 400, line - 2)));
    // Right of the plot frame's left edge, which reaches x = 103.
    QCOMPARE(inked(QRect(110, 80 + 2 * line + 4, 400, line - 10)), !information.isEmpty());
    // Column 2250 is near the right end of the area, at 2300. Going down from row 80, the first
    // dark pixel there has to be the plot's upper frame, so the header text must not reach that
    // far.
    int top = 80;
    while (qGray(page.pixel(2250, top)) > 64)
        ++top;
    // Without information the plot moves up by one line and uses the space. As on the left edge,
    // top + 3 is the middle of the 7 dots.
    const int plotTop = 80 + (information.isEmpty() ? 2 : 3) * line - 3;
    QVERIFY2(qAbs(top + 3 - plotTop) <= 1, qPrintable(QStringLiteral("%1 %2").arg(top).arg(plotTop)));
}

void TestMainSequenceProfile::print_data()
{
    QTest::addColumn<bool>("customLook");
    QTest::addColumn<bool>("binocularList");
    QTest::addColumn<QVariant>("information");
    // The information is a QVariant because an invalid one stands for a cancelled prompt, which a
    // string could not express. Cancelling it leaves out the text but does not stop the printing.
    QTest::newRow("custom print look, binocular")
        << true << true << QVariant(QStringLiteral("subject 7"));
    QTest::newRow("screen look, information cancelled") << false << false << QVariant();
}

void TestMainSequenceProfile::print()
{
    QFETCH(bool, customLook);
    QFETCH(bool, binocularList);
    QFETCH(QVariant, information);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    prepare(dlg, binocularList ? binocular : monocular, binocularList, 1);
    dlg.setSchemes(dlg.m_schemeScreen, dlg.m_schemePrint, customLook);
    showLaidOut(dlg);
    const Look screen = lookOf(dlg);
    // Printing lays the plot out for the page, so the data area is kept here to show that the
    // screen layout is restored, which lookOf() does not cover.
    const QRect dataRect = dlg.m_pPlot->dataRect();

    // The answers are used in the order pushed: first the print dialog, then the prompt for the
    // information text.
    dialogs.push(DialogAnswers::printTo(pdf));
    dialogs.push(information);
    dlg.buttonPrint->click();

    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(dialogs.requests().at(0).kind, DialogSeam::Request::Dialog);
    const DialogSeam::Request &info = dialogs.requests().at(1);
    QCOMPARE(info.kind, DialogSeam::Request::InputText);
    QCOMPARE(info.title, QStringLiteral("Main sequence diagram"));
    QCOMPARE(info.text,
             QStringLiteral("Enter information text you want to be added on printing output"));
    QVERIFY(info.value.toString().isEmpty());

    // One page was written, renamed into place, and the screen is as it was.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("print.pdf")});
    const QByteArray bytes = fileBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // The line end after the word matters: without it, the "/Type /Pages" entry of the page tree
    // would be counted as a page too.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    QVERIFY(lookOf(dlg) == screen);
    QCOMPARE(dlg.m_pPlot->title(), QStringLiteral("Main sequence diagram"));
    // A click is turned into a plot point through this layout, so if the printed one stayed, the
    // last check would select the wrong saccade or none.
    QCOMPARE(dlg.m_pPlot->dataRect(), dataRect);
    QCOMPARE(dlg.selected(), 1);
    // A click still finds the points where the screen shows them.
    QTest::mouseClick(dlg.m_pPlot, Qt::LeftButton, Qt::NoModifier, pixelOf(dlg, 2.0, 150.0));
    QCOMPARE(dlg.selected(), 2);
}

void TestMainSequenceProfile::printCancelled()
{
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    prepare(dlg, monocular, false);
    const Look screen = lookOf(dlg);
    // Rejecting the print dialog must end the command at once; going on would show up as a second
    // request, for the information text.
    dialogs.push(QVariant(int(QDialog::Rejected)));
    dlg.buttonPrint->click();
    // No information is asked for and nothing changes.
    QCOMPARE(dialogs.requests().size(), 1);
    QVERIFY(lookOf(dlg) == screen);
}

void TestMainSequenceProfile::printFailureIsReported()
{
    QTemporaryDir dir;
    DialogAnswers dialogs;
    MainSequenceProfile dlg;
    prepare(dlg, monocular, false);
    const Look screen = lookOf(dlg);
    // The target folder does not exist, so the failure only appears after both dialogs were
    // answered; the warning is therefore the third request.
    dialogs.push(DialogAnswers::printTo(dir.filePath("missing/print.pdf")));
    dialogs.push(QVariant(QStringLiteral("info")));
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    dlg.buttonPrint->click();
    QCOMPARE(dialogs.requests().size(), 3);
    const DialogSeam::Request &r = dialogs.requests().at(2);
    QCOMPARE(r.icon, QMessageBox::Warning);
    QCOMPARE(r.title, QStringLiteral("Main sequence diagram"));
    QCOMPARE(r.text, QStringLiteral("The main sequence diagram could not be printed."));
    // The look must be restored on the way out of a failed print too, not just after a successful
    // one.
    QVERIFY(lookOf(dlg) == screen);
}

void TestMainSequenceProfile::pageTooSmallIsRefused_data()
{
    // The rows come from a shared helper and have to supply the page, toQueue and refused columns
    // that the test fetches.
    addPageRows();
}

void TestMainSequenceProfile::pageTooSmallIsRefused()
{
    QFETCH(QSizeF, page);
    QFETCH(bool, toQueue);
    QFETCH(bool, refused);
    MainSequenceProfile dlg;
    prepare(dlg, binocular, true);
    dlg.setSchemes(dlg.m_schemeScreen, dlg.m_schemePrint, true);
    showLaidOut(dlg);
    const Look screen = lookOf(dlg);
    // The helper presses the button itself, for a printer queue or a file as the row says, and
    // returns an empty text if the page was printed or refused as expected.
    const QString seen = printOnPage(dlg.buttonPrint, page, toQueue, refused);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    // Applies to both outcomes: neither a refused page nor a printed one may alter the screen's
    // look.
    QVERIFY(lookOf(dlg) == screen);
}

// Creates the QApplication that widgets need, then runs the slots. The include after it brings in
// the meta-object code, which a Q_OBJECT class declared in a .cpp needs in order to link.
QTEST_MAIN(TestMainSequenceProfile)
#include "tst_mainsequenceprofile.moc"
