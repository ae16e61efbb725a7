/*
 * Drives a MultiPlot widget with synthetic mouse and wheel events and checks what comes out of it:
 * emitted signals, cursor shape, coordinate mapping and the pixels or texts it paints. A typical
 * test builds a MultiPlotFixture, sets a user mode, attaches Spies, sends events through QTest or
 * MouseInput and then reads the recorded arguments or a rendered image. Signals give the logical
 * result (plot index, time, value), while the image shows whether pointer lines, boxes and bands
 * appear where they belong. Spies must exist before the events they count, and an image of a drag
 * has to be taken before the button is released.
 */
#include "mouseinput.h"
#include "multiplotfixture.h"
#include "paintedtexts.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

// These enums pass through QVariant: as test data columns, as a property value and as recorded
// signal arguments. Without the registration QFETCH and value<>() could not give them back.
Q_DECLARE_METATYPE(MultiPlot::UserMode)
Q_DECLARE_METATYPE(MultiPlotScheme::TimeStyle)
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Image checks compare for exactly this colour, so blended or anti-aliased pixels count as not
// matching.
const QColor pointerColour(Qt::darkBlue);

// Records the nine signals the tests look at. Create it after the widget's setup, so that the
// counts start at zero for the events under test, and after the widget itself, so that it is
// destroyed first.
struct Spies
{
    QSignalSpy leftPress, leftRelease, leftDouble, rightPress, rightRelease, rightDouble, move,
        wheel, period;
    explicit Spies(MultiPlot *w)
        : leftPress(w, &MultiPlot::sigMouseLeftPress)
        , leftRelease(w, &MultiPlot::sigMouseLeftRelease)
        , leftDouble(w, &MultiPlot::sigMouseLeftDoubleClick)
        , rightPress(w, &MultiPlot::sigMouseRightPress)
        , rightRelease(w, &MultiPlot::sigMouseRightRelease)
        , rightDouble(w, &MultiPlot::sigMouseRightDoubleClick)
        , move(w, &MultiPlot::sigMouseMove)
        , wheel(w, &MultiPlot::sigMouseWheelEvent)
        , period(w, &MultiPlot::sigPeriodSelected)
    {
    }
    // A total of 0 proves that an event was ignored altogether, which checking a single spy would
    // not.
    int total() const
    {
        return leftPress.count() + leftRelease.count() + leftDouble.count() + rightPress.count()
            + rightRelease.count() + rightDouble.count() + move.count() + wheel.count()
            + period.count();
    }
};

// One pixel of time and of value on the fixture's plots.
double timeStep(const MultiPlot &w)
{
    // QRect::right() is the last pixel inside the rectangle, so right - left counts the steps
    // between pixels, not the pixels. This matches the mapping under test, where the first pixel
    // is the scale's minimum and the last its maximum: 101 pixels over 10 s give 0.1 s a step.
    const QRect s = w.horizontalScaleRect();
    return (w.horzScaleMax() - w.horzScaleMin()) / (s.right() - s.left());
}

// True when the whole stretch y0..y1, both ends included, has colour c. One deviating pixel is
// enough for false, so a negated check says that there is no unbroken line, not that the colour is
// absent.
bool columnHas(const QImage &img, int x, int y0, int y1, const QColor &c)
{
    for (int y = y0; y <= y1; ++y) {
        if (img.pixelColor(x, y) != c)
            return false;
    }
    return true;
}

// Any pointer-coloured pixel in x0..x1 on row y.
bool rowHas(const QImage &img, int x0, int x1, int y)
{
    for (int x = x0; x <= x1; ++x) {
        if (img.pixelColor(x, y) == pointerColour)
            return true;
    }
    return false;
}

// The seconds a distance text of the pointer's box reads, in its time style;
// not a number when it reads as none.
double secondsShown(const QString &text, MultiPlotScheme::TimeStyle style)
{
    if (style == MultiPlotScheme::TimeMinutes || style == MultiPlotScheme::TimeHours) {
        // Groups: sign, leading number, optional two-digit middle part, seconds, milliseconds. The
        // leading number has no upper limit, so minutes may go past 59, as in 700:00.000.
        static const QRegularExpression clock(
            QStringLiteral("^(-?)(\\d+):(?:(\\d\\d):)?(\\d\\d)\\.(\\d{3})$"));
        const QRegularExpressionMatch m = clock.match(text);
        const bool hours = style == MultiPlotScheme::TimeHours;
        // The middle part is present in hours and absent in minutes. A text in the other style's
        // form is therefore rejected instead of being read with the wrong unit.
        if (!m.hasMatch() || m.captured(3).isEmpty() == hours)
            return std::numeric_limits<double>::quiet_NaN();
        const double lead = m.captured(2).toDouble();
        // "-11:40:00.000" in hours gives lead 11 and minutes 11 * 60 + 40 = 700, hence 42000 s,
        // and the sign is put back at the end. In the minutes style the leading number already is
        // the minutes.
        const double minutes = hours ? lead * 60 + m.captured(3).toDouble() : lead;
        const double t = minutes * 60 + m.captured(4).toDouble() + m.captured(5).toDouble() / 1000;
        return m.captured(1).isEmpty() ? t : -t;
    }
    bool ok = false;
    // Plain numbers are read in the default locale, so the widget's text has to use that locale's
    // decimal separator to be understood.
    const double v = QLocale().toDouble(text, &ok);
    if (!ok)
        return std::numeric_limits<double>::quiet_NaN();
    // Milliseconds are brought to seconds, so callers can compare every style against one expected
    // value.
    return style == MultiPlotScheme::TimeMiliseconds ? v / 1000 : v;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name ending in _data. Each test creates its own widgets, so none relies on what another left
// behind.
class TestMultiPlotMouse : public QObject
{
    Q_OBJECT
private slots:
    void inactiveIgnoresInput();
    void modesSetPointerAndCursor_data();
    void modesSetPointerAndCursor();
    // Shares the rows of the other mode test: a mode must end up with the same cursor and lines
    // whether it is chosen before or after the plots exist.
    void modeSetBeforePlots_data() { modesSetPointerAndCursor_data(); }
    void modeSetBeforePlots();
    void pressReportsPlotAndPoint_data();
    void pressReportsPlotAndPoint();
    void buttonsAndDoubleClicks();
    void movesInsideContentsOnly();
    void wheel();
    void pointMapping_data();
    void pointMapping();
    void screenPointOutsideScales();
    void selection_data();
    void selection();
    void forcedTimeSelection();
    void selectionOnlyFromItsOwnPress_data();
    void selectionOnlyFromItsOwnPress();
    void arrowModeShowsCrossWhileHeld();
    void measureAnchorAndDifferences();
    void distanceReadouts_data();
    void distanceReadouts();
    void selectionBandFill();
    void selectionTransparency_data();
    void selectionTransparency();
    void infoBoxFlipsAtEdges();
    void playPosition();
};

void TestMultiPlotMouse::inactiveIgnoresInput()
{
    // Never resized: no back buffer.
    MultiPlot w;
    w.setPlotCount(2);
    Spies spies(&w);
    // The mode is accepted and remembered although the widget can't act on it yet; the cursor
    // stays an arrow until there is something to point at.
    QVERIFY(w.setUserMode(MultiPlot::ModeCrosshair));
    QCOMPARE(w.userMode(), MultiPlot::ModeCrosshair);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    MouseInput::move(&w, QPoint(60, 50));
    // The helper returns true for a wheel event over a working plot, see wheel(), so false here
    // means the inactive widget did not take it.
    QVERIFY(!MouseInput::wheel(&w, QPoint(60, 50), 120));
    QCOMPARE(spies.total(), 0);

    // Shown but without plots.
    MultiPlotFixture f(0);
    Spies none(&f.w);
    f.w.setUserMode(MultiPlot::ModeTimeLine);
    QCOMPARE(f.w.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!MouseInput::wheel(&f.w, QPoint(60, 50), 120));
    QCOMPARE(none.total(), 0);
    // setProperty() returns true only for a property declared on the class whose type fits the
    // value. A misspelt name would create a dynamic property and return false, so this also pins
    // the property's name.
    QVERIFY(f.w.setProperty("m_eUserMode", QVariant::fromValue(MultiPlot::ModeMeasure)));
    QCOMPARE(f.w.userMode(), MultiPlot::ModeMeasure);
}

void TestMultiPlotMouse::modesSetPointerAndCursor_data()
{
    QTest::addColumn<MultiPlot::UserMode>("mode");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    // The last two columns tell which pointer lines a mode draws. Where a line is drawn the system
    // cursor is blank, so that the two don't cover each other.
    QTest::newRow("arrow") << MultiPlot::ModeArrow << Qt::ArrowCursor << false << false;
    QTest::newRow("time line") << MultiPlot::ModeTimeLine << Qt::BlankCursor << true << false;
    QTest::newRow("crosshair") << MultiPlot::ModeCrosshair << Qt::BlankCursor << true << true;
    QTest::newRow("measure") << MultiPlot::ModeMeasure << Qt::BlankCursor << true << true;
    QTest::newRow("signal selection")
        << MultiPlot::ModeSignalSelection << Qt::BlankCursor << true << false;
    QTest::newRow("time selection")
        << MultiPlot::ModeTimeSelection << Qt::BlankCursor << true << false;
}

void TestMultiPlotMouse::modesSetPointerAndCursor()
{
    QFETCH(MultiPlot::UserMode, mode);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    MultiPlotFixture f;
    // Starts from another mode with a blank cursor, so the arrow row shows that the cursor is
    // restored and not merely left at its default.
    f.w.setUserMode(MultiPlot::ModeCrosshair);
    QVERIFY(f.w.setUserMode(mode));
    QCOMPARE(f.w.userMode(), mode);
    QTEST(f.w.cursor().shape(), "cursor");
    const QPoint p = f.at(1, 3.3, 40);
    MouseInput::move(&f.w, p);
    const QImage img = f.image();
    const int h = img.height();
    // A vertical line has to run unbroken through the full image height, including the time scale
    // under the plots, not just through the plot below the mouse.
    QCOMPARE(columnHas(img, p.x(), 0, h - 1, pointerColour), vertical);
    // Column 5 is far from the mouse position, so pointer colour there can come from a horizontal
    // line across the widget but not from the cross's centre.
    QCOMPARE(img.pixelColor(5, p.y()) == pointerColour, horizontal);
}

// A mode chosen while the widget had no plots, or no size yet, takes effect
// when they arrive.
void TestMultiPlotMouse::modeSetBeforePlots()
{
    QFETCH(MultiPlot::UserMode, mode);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    MultiPlotFixture f(0);
    QVERIFY(f.w.setUserMode(mode));
    f.w.setPlotCount(3);
    // Plots added later don't have the fixture's fixed 0 to 100 scale yet. It is set by hand here,
    // so that the value 40 passed to f.at() below has a known place.
    for (int i = 0; i < 3; ++i) {
        f.w.plot(i)->setScaleType(Plot::ScaleFixed);
        f.w.plot(i)->setScale(0, 100);
    }
    f.w.redraw(true);
    QTEST(f.w.cursor().shape(), "cursor");
    const QPoint p = f.at(1, 3.3, 40);
    MouseInput::move(&f.w, p);
    const QImage img = f.image();
    QCOMPARE(columnHas(img, p.x(), 0, img.height() - 1, pointerColour), vertical);
    QCOMPARE(img.pixelColor(5, p.y()) == pointerColour, horizontal);

    // Second case: plots exist but the widget has no size. The cursor must stay an arrow until the
    // resize and the first exposure, then follow the stored mode without another setUserMode()
    // call.
    MultiPlot unsized;
    unsized.setPlotCount(2);
    unsized.setUserMode(mode);
    QCOMPARE(unsized.cursor().shape(), Qt::ArrowCursor);
    unsized.resize(300, 200);
    unsized.show();
    QVERIFY(QTest::qWaitForWindowExposed(&unsized));
    QTEST(unsized.cursor().shape(), "cursor");
}

void TestMultiPlotMouse::pressReportsPlotAndPoint_data()
{
    // The framed rows catch coordinates that forget the frame: signals report widget coordinates,
    // whereas the scale and row rectangles are relative to the contents.
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("where");
    QTest::newRow("plot 1") << 0 << "plot";
    QTest::newRow("plot 1 inside a frame") << 6 << "plot";
    QTest::newRow("left of the data") << 0 << "left";
    QTest::newRow("scale area") << 0 << "scale";
    QTest::newRow("scale area inside a frame") << 6 << "scale";
}

void TestMultiPlotMouse::pressReportsPlotAndPoint()
{
    QFETCH(int, frame);
    QFETCH(QString, where);
    MultiPlotFixture f(3, QSize(600, 400), frame);
    Spies spies(&f.w);
    // Added to points built from the fixture's rectangles. Points from f.at() are already in
    // widget coordinates and must not be shifted again.
    const QPoint origin = f.w.contentsRect().topLeft();
    QPoint p;
    // The result for a press that hits no plot: index -1 and value 0, while the time is still
    // worked out from x.
    int plot = -1;
    double time = 0, value = 0;
    if (where == "plot") {
        p = f.at(1, 6.0, 25.0);
        plot = 1;
        time = 6.0;
        value = 25.0;
    } else if (where == "left") {
        // Three pixels before the time axis begins. The expected time is the axis minimum, not a
        // small negative number, so the mapping has to clamp.
        p = QPoint(f.w.horizontalScaleRect().left() - 3, f.row(0).center().y()) + origin;
        time = 0.0; // horzScaleMin
        value = 0.0; // the point starts at (0, 0)
    } else {
        p = QPoint(f.xOf(6.0), f.w.horizontalScaleRect().center().y()) + origin;
        time = 6.0;
        value = 0.0;
    }
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::ControlModifier, p);
    QCOMPARE(spies.leftPress.count(), 1);
    const QList<QVariant> args = spies.leftPress.at(0);
    // Argument order of the press signal: widget position, plot index, point as (time, value),
    // button, keyboard modifiers.
    QCOMPARE(args.at(0).toPoint(), p);
    QCOMPARE(args.at(1).toInt(), plot);
    const QPointF real = args.at(2).toPointF();
    QVERIFY2(qAbs(real.x() - time) <= timeStep(f.w), qPrintable(QString::number(real.x())));
    // The fixture's values run from 0 to 100 over a row, so 100 / height is about one pixel. An
    // event can't hit a value more closely than that.
    QVERIFY2(qAbs(real.y() - value) <= 100.0 / f.row(0).height(),
             qPrintable(QString::number(real.y())));
    QCOMPARE(args.at(3).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(args.at(4).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ControlModifier));
}

void TestMultiPlotMouse::buttonsAndDoubleClicks()
{
    MultiPlotFixture f;
    Spies spies(&f.w);
    const QPoint p = f.at(0, 5.0, 50.0);
    QTest::mousePress(&f.w, Qt::MiddleButton, Qt::NoModifier, p);
    QTest::mouseRelease(&f.w, Qt::MiddleButton, Qt::NoModifier, p);
    // A middle click reports nothing, in contrast to a middle double click below, which arrives
    // through the right button's signal.
    QCOMPARE(spies.total(), 0);

    QTest::mousePress(&f.w, Qt::RightButton, Qt::NoModifier, p);
    QTest::mouseRelease(&f.w, Qt::RightButton, Qt::NoModifier, p);
    QCOMPARE(spies.rightPress.count(), 1);
    QCOMPARE(spies.rightRelease.count(), 1);
    QCOMPARE(spies.rightPress.at(0).at(3).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(spies.rightRelease.at(0).at(1).toInt(), 0);

    QTest::mouseDClick(&f.w, Qt::MiddleButton, Qt::NoModifier, p);
    QCOMPARE(spies.rightDouble.count(), 1);
    // The signal is shared, so the button argument is what tells a middle double click from a
    // right one.
    QCOMPARE(spies.rightDouble.at(0).at(3).value<Qt::MouseButton>(), Qt::MiddleButton);
    QTest::mouseDClick(&f.w, Qt::LeftButton, Qt::ShiftModifier, p);
    QCOMPARE(spies.leftDouble.count(), 1);
    QCOMPARE(spies.leftDouble.at(0).at(1).toInt(), 0);
    QCOMPARE(spies.leftDouble.at(0).at(4).value<Qt::KeyboardModifiers>(),
             Qt::KeyboardModifiers(Qt::ShiftModifier));
    // The double clicks must not show up as left presses or releases as well. This has to be
    // checked before the real press below adds to those counts.
    QCOMPARE(spies.leftPress.count() + spies.leftRelease.count(), 0);

    // A release outside the contents still reports, with the time clamped.
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, QPoint(f.w.width() + 40, p.y()));
    QCOMPARE(spies.leftRelease.count(), 1);
    // Beyond the widget there is no plot, hence -1. The time can be compared exactly, because
    // clamping yields the end of the fixture's 0 to 10 axis itself, not a value computed from a
    // pixel.
    QCOMPARE(spies.leftRelease.at(0).at(1).toInt(), -1);
    QCOMPARE(spies.leftRelease.at(0).at(2).toPointF().x(), 10.0);
}

void TestMultiPlotMouse::movesInsideContentsOnly()
{
    MultiPlotFixture f(3, QSize(600, 400), 6);
    Spies spies(&f.w);
    const QPoint p = f.at(2, 1.5, 75.0);
    MouseInput::move(&f.w, p);
    // Moves are reported with and without a held button, so these first two count and the third
    // does not.
    MouseInput::move(&f.w, p + QPoint(1, 0), Qt::LeftButton);
    MouseInput::move(&f.w, QPoint(2, 2)); // on the frame
    QCOMPARE(spies.move.count(), 2);
    QCOMPARE(spies.move.at(0).at(0).toPoint(), p);
    QCOMPARE(spies.move.at(0).at(1).toInt(), 2);
    const QPointF real = spies.move.at(0).at(2).toPointF();
    QVERIFY(qAbs(real.x() - 1.5) <= timeStep(f.w));
    QVERIFY(qAbs(real.y() - 75.0) <= 100.0 / f.row(0).height());
    // One pixel to the right must give a later time, so the mapping may not lump neighbouring
    // pixels together.
    QVERIFY(spies.move.at(1).at(2).toPointF().x() > real.x());
}

void TestMultiPlotMouse::wheel()
{
    MultiPlotFixture f;
    Spies spies(&f.w);
    QVERIFY(MouseInput::wheel(&f.w, f.at(0, 5, 50), 120));
    QVERIFY(MouseInput::wheel(&f.w, f.at(0, 5, 50), -240));
    // The delta is handed on unchanged, sign and size included: -240 must not be reduced to a
    // direction or to single notches.
    QCOMPARE(spies.wheel.count(), 2);
    QCOMPARE(spies.wheel.at(0).at(0).toInt(), 120);
    QCOMPARE(spies.wheel.at(1).at(0).toInt(), -240);
}

void TestMultiPlotMouse::pointMapping_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("plain") << 0 << 0 << 0;
    QTest::newRow("plain, odd offsets") << 0 << 37 << 11;
    QTest::newRow("framed") << 4 << 0 << 0;
    QTest::newRow("framed, odd offsets") << 4 << 123 << 29;
}

void TestMultiPlotMouse::pointMapping()
{
    QFETCH(int, frame);
    QFETCH(int, dx);
    QFETCH(int, dy);
    MultiPlotFixture f(3, QSize(640, 420), frame);
    // Scales that don't start at 0 expose a mapping that drops the minimum, and a separate range
    // for plot 1 exposes one that uses the wrong plot's scale.
    f.w.setHorzScale(12.5, 19.25);
    f.w.plot(1)->setScale(-3, 7);
    f.w.redraw(true);
    const QPoint origin = f.w.contentsRect().topLeft();
    for (int plot = 0; plot < 3; ++plot) {
        const QRect r = f.row(plot);
        // Offsets go up to 5 + 123 = 128 pixels right and 3 + 29 = 32 pixels down, so the widget
        // has to stay large enough for these points to remain inside their row.
        const QPoint wp
            = QPoint(f.w.horizontalScaleRect().left() + 5 + dx, r.top() + 3 + dy) + origin;
        // Neither a plot index nor the -1 for no plot, so a call that fails to set it is noticed.
        int k = -2;
        QPointF real;
        QVERIFY(f.w.getRealPoint(wp, k, real));
        QCOMPARE(k, plot);
        const QPoint back = f.w.getScreenPoint(uint(plot), real);
        // Pixel to value and back may be off by one pixel through rounding, but by no more,
        // counting both directions together.
        QVERIFY2((back - wp).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(back.x()).arg(back.y())));
        // The two conversions must agree to the pixel, otherwise things placed with one would not
        // line up with things placed with the other.
        QCOMPARE(f.w.getScreenPosX(real.x()), back.x());
    }
    // The right end of the time axis maps back onto itself.
    int k;
    QPointF real;
    const QPoint right = QPoint(f.w.horizontalScaleRect().right(), f.row(0).center().y()) + origin;
    QVERIFY(f.w.getRealPoint(right, k, real));
    // Exact, because the last pixel of the axis stands for the maximum. Dividing by the width
    // instead of width - 1 would stop a little short of 19.25.
    QCOMPARE(real.x(), 19.25);
    QCOMPARE(f.w.getScreenPosX(19.25), right.x());
    // Outside the axis on either side the answer is -1, not the nearest edge; clamping belongs to
    // the opposite direction, from pixels to time.
    QCOMPARE(f.w.getScreenPosX(19.3), -1);
    QCOMPARE(f.w.getScreenPosX(12.4), -1);
}

void TestMultiPlotMouse::screenPointOutsideScales()
{
    MultiPlotFixture f;
    // QPoint(0, 0) is the answer for a point that can't be placed: a value above the scale, a time
    // past its end, an index after the last plot (2) and, further down, a hidden plot.
    QCOMPARE(f.w.getScreenPoint(0, QPointF(5, 101)), QPoint(0, 0));
    QCOMPARE(f.w.getScreenPoint(0, QPointF(10.5, 50)), QPoint(0, 0));
    QCOMPARE(f.w.getScreenPoint(3, QPointF(5, 50)), QPoint(0, 0));
    QVERIFY(f.w.getScreenPoint(1, QPointF(5, 50)) != QPoint(0, 0));
    f.w.plot(1)->setShowPlot(false);
    f.w.redraw(true);
    QCOMPARE(f.w.getScreenPoint(1, QPointF(5, 50)), QPoint(0, 0));
    // A point in the upper row now belongs to plot 0, the next to plot 2.
    const QRect all = f.w.plotsRect();
    int k;
    QPointF real;
    QVERIFY(f.w.getRealPoint(QPoint(f.xOf(5), all.bottom() - 2), k, real));
    // Index 2 although just two rows are visible: plots keep their number when another one is
    // hidden.
    QCOMPARE(k, 2);
    QVERIFY(!f.w.getRealPoint(QPoint(f.xOf(5), all.bottom() + 5), k, real));
    QCOMPARE(k, -1);
    QCOMPARE(real.y(), 0.0);

    // Without plots the call fails before writing to the point, unlike the miss above, which still
    // sets y to 0.
    MultiPlot empty;
    QPointF untouched(7, 8);
    QVERIFY(!empty.getRealPoint(QPoint(10, 10), k, untouched));
    QCOMPARE(untouched, QPointF(7, 8));
}

void TestMultiPlotMouse::selection_data()
{
    QTest::addColumn<MultiPlot::UserMode>("mode");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("plot"); // expected anchor plot, or -2 for no signal
    // A drag counts from two pixels on, in either direction; one pixel is treated as a click.
    // Signal selection names the plot where the drag began, time selection gives -1 because it
    // applies to all plots.
    QTest::newRow("signal, one pixel") << MultiPlot::ModeSignalSelection << 1 << -2;
    QTest::newRow("signal, two pixels") << MultiPlot::ModeSignalSelection << 2 << 1;
    QTest::newRow("signal, leftwards") << MultiPlot::ModeSignalSelection << -40 << 1;
    QTest::newRow("time, one pixel back") << MultiPlot::ModeTimeSelection << -1 << -2;
    QTest::newRow("time, two pixels") << MultiPlot::ModeTimeSelection << 2 << -1;
    QTest::newRow("time, leftwards") << MultiPlot::ModeTimeSelection << -40 << -1;
}

void TestMultiPlotMouse::selection()
{
    QFETCH(MultiPlot::UserMode, mode);
    QFETCH(int, pixels);
    QFETCH(int, plot);
    MultiPlotFixture f;
    f.w.setUserMode(mode);
    Spies spies(&f.w);
    const QPoint from = f.at(1, 5.0, 50.0);
    const QPoint to = from + QPoint(pixels, 70); // ends on another plot
    MouseInput::drag(&f.w, from, to);
    // The release is reported whether or not the drag was long enough to select something.
    QCOMPARE(spies.leftRelease.count(), 1);
    if (plot == -2) {
        QCOMPARE(spies.period.count(), 0);
        return;
    }
    QCOMPARE(spies.period.count(), 1);
    const QList<QVariant> args = spies.period.at(0);
    QCOMPARE(args.at(0).toInt(), plot);
    const double start = args.at(1).toDouble();
    const double end = args.at(2).toDouble();
    // The ends are put in order, also for a leftward drag: 40 pixels to the left of 5.0 give an
    // end near 5.0 and a start 40 steps before it.
    QVERIFY(start < end);
    const double span = qAbs(pixels) * timeStep(f.w);
    // The tolerance is far below a pixel. Both ends are pixel positions on the same linear axis,
    // so their difference is a whole number of steps up to floating-point error.
    QVERIFY(qAbs((end - start) - span) < 1e-9);
    QVERIFY(qAbs((pixels > 0 ? start : end) - 5.0) <= timeStep(f.w));
    QVERIFY(spies.period.at(0).at(1).toDouble() >= 0);
}

void TestMultiPlotMouse::forcedTimeSelection()
{
    MultiPlotFixture f;
    Spies spies(&f.w);
    const QPoint from = f.at(2, 2.0, 10.0);
    // No press event is sent: the call itself switches the mode and sets the anchor, and the move
    // and release that follow complete the selection.
    f.w.forceModeTimeSelection(from);
    QCOMPARE(f.w.userMode(), MultiPlot::ModeTimeSelection);
    MouseInput::move(&f.w, from + QPoint(50, -200), Qt::LeftButton);
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, from + QPoint(50, -200));
    QCOMPARE(spies.period.count(), 1);
    QCOMPARE(spies.period.at(0).at(0).toInt(), -1);
    QVERIFY(qAbs(spies.period.at(0).at(1).toDouble() - 2.0) <= timeStep(f.w));
    // The length depends on the 50 pixels sideways alone; the 200 pixels upwards cross other plots
    // without any effect.
    QVERIFY(qAbs(spies.period.at(0).at(2).toDouble() - spies.period.at(0).at(1).toDouble()
                 - 50 * timeStep(f.w))
            < 1e-9);
}

void TestMultiPlotMouse::selectionOnlyFromItsOwnPress_data()
{
    QTest::addColumn<MultiPlot::UserMode>("mode");
    QTest::addColumn<bool>("forced");
    QTest::newRow("signal selection") << MultiPlot::ModeSignalSelection << false;
    QTest::newRow("time selection") << MultiPlot::ModeTimeSelection << false;
    QTest::newRow("forced time selection") << MultiPlot::ModeArrow << true;
}

// A drag that started off the plots reports no period, also after an earlier
// selection left its anchor behind.
void TestMultiPlotMouse::selectionOnlyFromItsOwnPress()
{
    QFETCH(MultiPlot::UserMode, mode);
    QFETCH(bool, forced);
    MultiPlotFixture f;
    f.w.setUserMode(mode);
    Spies spies(&f.w);
    const QPoint from = f.at(1, 2.0, 50.0);
    if (forced) {
        // The forced row first presses in arrow mode, so the selection takes over a button that is
        // already down.
        QTest::mousePress(&f.w, Qt::LeftButton, Qt::ControlModifier, from);
        f.w.forceModeTimeSelection(from);
        MouseInput::move(&f.w, from + QPoint(40, 0), Qt::LeftButton);
        QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    } else {
        MouseInput::drag(&f.w, from, from + QPoint(40, 0));
    }
    QCOMPARE(spies.period.count(), 1);

    // Pressed on the horizontal scale, released over a plot far away.
    const QPoint off(f.xOf(7.0), f.w.horizontalScaleRect().center().y());
    // From 7.0 to 9.0 is a fifth of the axis, far above the two-pixel minimum, so nothing but the
    // starting place can keep this drag from reporting.
    MouseInput::drag(&f.w, off, f.at(0, 9.0, 50.0));
    QCOMPARE(spies.period.count(), 1);
    // A forced selection off the plots starts nothing either.
    f.w.forceModeTimeSelection(off);
    MouseInput::move(&f.w, f.at(0, 9.0, 50.0), Qt::LeftButton);
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, f.at(0, 9.0, 50.0));
    QCOMPARE(spies.period.count(), 1);
    // A release without any press reports nothing.
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, f.at(2, 8.0, 50.0));
    QCOMPARE(spies.period.count(), 1);
}

void TestMultiPlotMouse::arrowModeShowsCrossWhileHeld()
{
    MultiPlotFixture f;
    const QPoint p = f.at(0, 4.0, 40.0);
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(f.w.cursor().shape(), Qt::BlankCursor);
    QImage img = f.image();
    QVERIFY(columnHas(img, p.x(), 0, img.height() - 1, pointerColour));
    QCOMPARE(img.pixelColor(5, p.y()), pointerColour);
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(f.w.cursor().shape(), Qt::ArrowCursor);
    img = f.image();
    // Row 2 is far above the held position, so pointer colour here would mean that the vertical
    // line outlived the release.
    QVERIFY(img.pixelColor(p.x(), 2) != pointerColour);

    // A press off the plots starts nothing.
    const QPoint off = QPoint(f.xOf(4.0), f.w.horizontalScaleRect().center().y());
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::NoModifier, off);
    QCOMPARE(f.w.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, off);
}

void TestMultiPlotMouse::measureAnchorAndDifferences()
{
    MultiPlotFixture f;
    f.w.setUserMode(MultiPlot::ModeMeasure);
    const QPoint a = f.at(1, 3.0, 30.0);
    const QPoint b = f.at(1, 6.0, 70.0);
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::NoModifier, a);
    MouseInput::move(&f.w, b, Qt::LeftButton);
    QImage img = f.image();
    // The anchor circle: 11 pixels across, centred on the anchor.
    QVERIFY(rowHas(img, a.x() + 4, a.x() + 6, a.y()));
    QVERIFY(rowHas(img, a.x() - 6, a.x() - 4, a.y()));
    QVERIFY(!rowHas(img, a.x() + 8, a.x() + 9, a.y()));
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, b);
    img = f.image();
    QVERIFY(!rowHas(img, a.x() + 4, a.x() + 6, a.y())); // back to the cross
    QCOMPARE(img.pixelColor(5, b.y()), pointerColour);
}

// A measurement shows its distance with its sign, a selection its length, in
// every time style: leftward in minutes or hours once read 0:00:00.000.
void TestMultiPlotMouse::distanceReadouts_data()
{
    QTest::addColumn<MultiPlotScheme::TimeStyle>("style");
    QTest::addColumn<MultiPlot::UserMode>("mode");
    QTest::addColumn<bool>("leftward");
    QTest::addColumn<double>("tolerance"); // what the text's last digit leaves out, in s

    const MultiPlot::UserMode measure = MultiPlot::ModeMeasure;
    // The clock styles end in milliseconds, and a full 0.001 s lets the last digit be cut off as
    // well as rounded. For the plain numbers the tolerance is half of a tenth: 0.05 s, and 0.05 ms
    // written as 0.00005 s.
    QTest::newRow("hours, leftward") << MultiPlotScheme::TimeHours << measure << true << 0.001;
    QTest::newRow("minutes, leftward") << MultiPlotScheme::TimeMinutes << measure << true << 0.001;
    QTest::newRow("seconds, leftward") << MultiPlotScheme::TimeSeconds << measure << true << 0.05;
    QTest::newRow("milliseconds, leftward")
        << MultiPlotScheme::TimeMiliseconds << measure << true << 0.00005;
    QTest::newRow("hours, rightward") << MultiPlotScheme::TimeHours << measure << false << 0.001;
    QTest::newRow("hours, leftward selection")
        << MultiPlotScheme::TimeHours << MultiPlot::ModeTimeSelection << true << 0.001;
}

void TestMultiPlotMouse::distanceReadouts()
{
    QFETCH(MultiPlotScheme::TimeStyle, style);
    QFETCH(MultiPlot::UserMode, mode);
    QFETCH(bool, leftward);
    QFETCH(double, tolerance);
    MultiPlotFixture f;
    MultiPlotScheme s = f.w.scheme();
    s.setHorzUnitType(MultiPlotScheme::UnitTime);
    s.setHorzTimeStyle(style);
    f.w.setScheme(s);
    f.w.setHorzScale(0, 50000);
    f.w.adjustHorzGrid();
    f.w.redraw(true);
    f.w.setUserMode(mode);
    Spies spies(&f.w);

    // About 11 h 40 min.
    const QPoint right = f.at(1, 45000.0, 50.0);
    const QPoint left = f.at(1, 3000.0, 50.0);
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::NoModifier, leftward ? right : left);
    MouseInput::move(&f.w, leftward ? left : right, Qt::LeftButton);
    QCOMPARE(spies.leftPress.count(), 1);
    // The expected distance comes from the reported times, not from 45000 and 3000. On an axis of
    // 500 pixels one pixel would be 100 s, so the mouse can't hit those times nearly as closely as
    // the tolerance asks.
    const double anchor = spies.leftPress.last().at(2).toPointF().x();
    const double pointer = spies.move.last().at(2).toPointF().x();
    const double distance = pointer - anchor;
    // Makes sure the distance is beyond ten hours and has the row's direction, before the text is
    // held against it.
    QVERIFY(std::abs(distance) > 40000);
    QCOMPARE(distance < 0, leftward);

    QString shown;
    for (const QString &text : paintedTexts(&f.w)) {
        // The prefix is five characters long, and mid(5) leaves the bare number or clock text. If
        // no such text is painted, secondsShown() yields NaN, and the comparison below fails
        // because NaN is not <= anything.
        if (text.startsWith(QLatin1String("dx = ")))
            shown = text.mid(5);
    }
    const double expected = mode == MultiPlot::ModeMeasure ? distance : std::abs(distance);
    // The extra 1e-6 covers floating-point error when the text falls right on the edge of the
    // tolerance.
    QVERIFY2(std::abs(secondsShown(shown, style) - expected) <= tolerance + 1e-6,
             qPrintable(QStringLiteral("dx = %1 for %2 s").arg(shown).arg(expected, 0, 'f', 4)));
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, leftward ? left : right);
}

void TestMultiPlotMouse::selectionBandFill()
{
    MultiPlotFixture f;
    f.w.setUserMode(MultiPlot::ModeSignalSelection);
    // An opaque band has exactly the pointer's colour. With any transparency it would blend with
    // the background and the exact comparisons below would fail.
    f.w.setSelectionTransparency(0); // opaque
    const QPoint a = f.at(1, 2.0, 50.0);
    const QPoint b = f.at(1, 8.0, 50.0);
    QTest::mousePress(&f.w, Qt::LeftButton, Qt::NoModifier, a);
    MouseInput::move(&f.w, b, Qt::LeftButton);
    const QImage img = f.image();
    const QRect row1 = f.row(1);
    // Halfway along the drag neither the anchor's nor the mouse's vertical line is near, so colour
    // here must come from the fill.
    const int mid = (a.x() + b.x()) / 2;
    QCOMPARE(img.pixelColor(mid, row1.top()), pointerColour);
    QCOMPARE(img.pixelColor(mid, row1.bottom() - 1), pointerColour);
    QCOMPARE(img.pixelColor(a.x(), row1.top()), pointerColour);
    // The band begins on the anchor's own pixel, not one before it, and a signal selection leaves
    // the rows above and below unfilled.
    QVERIFY(img.pixelColor(a.x() - 1, row1.top()) != pointerColour);
    QVERIFY(img.pixelColor(mid, f.row(0).center().y()) != pointerColour);
    QVERIFY(img.pixelColor(mid, f.row(2).center().y()) != pointerColour);
    QTest::mouseRelease(&f.w, Qt::LeftButton, Qt::NoModifier, b);
}

void TestMultiPlotMouse::selectionTransparency_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    // The accepted range is 0 to 255, and values beyond it are clamped to the nearer end: 300
    // becomes 255, -5 becomes 0.
    QTest::newRow("default kept") << 128 << 128;
    QTest::newRow("above") << 300 << 255;
    QTest::newRow("below") << -5 << 0;
    QTest::newRow("edge") << 255 << 255;
}

void TestMultiPlotMouse::selectionTransparency()
{
    QFETCH(int, value);
    MultiPlot w;
    QCOMPARE(w.selectionTransparency(), 128);
    w.setSelectionTransparency(value);
    QTEST(w.selectionTransparency(), "stored");
    // The property must show the clamped value, not the one passed in.
    QCOMPARE(w.property("m_nSelectionTransparency").toInt(), w.selectionTransparency());
}

void TestMultiPlotMouse::infoBoxFlipsAtEdges()
{
    MultiPlotFixture f;
    QFont big = f.w.font();
    big.setPixelSize(30); // boxes taller than the time scale below the plots
    f.w.setFont(big);
    f.w.setUserMode(MultiPlot::ModeCrosshair);
    // Away from the edges the box lies right of and below the pointer.
    const QPoint p = f.at(0, 3.0, 60.0);
    MouseInput::move(&f.w, p);
    QImage img = f.image();
    // The probes are 6 pixels sideways and 3 up or down from the pointer, clear of both lines of
    // the cross, so pointer colour there belongs to the box.
    QCOMPARE(img.pixelColor(p.x() + 6, p.y() + 3), pointerColour);
    QVERIFY(img.pixelColor(p.x() - 6, p.y() - 3) != pointerColour);
    // Near the right and bottom edges it flips to the left and above.
    const QPoint q = f.at(2, 9.95, 0.0);
    MouseInput::move(&f.w, q);
    img = f.image();
    QCOMPARE(img.pixelColor(q.x() - 6, q.y() - 3), pointerColour);
    QVERIFY(img.pixelColor(q.x() - 6, q.y() + 3) != pointerColour);
}

void TestMultiPlotMouse::playPosition()
{
    MultiPlotFixture f;
    f.w.setUserMode(MultiPlot::ModeTimeLine);
    f.w.usePlayPosition(true);
    f.w.setPlayPosition(2.5);
    const QRect all = f.w.plotsRect();
    const int x = f.xOf(2.5);
    QImage img = f.image();
    // No mouse event is sent in this test, so the line can come from the play position alone.
    QVERIFY(columnHas(img, x, all.top(), all.bottom(), pointerColour));
    // 12.0 is past the end of the 0 to 10 axis.
    f.w.setPlayPosition(12.0);
    img = f.image();
    QVERIFY(!columnHas(img, x, all.top(), all.bottom(), pointerColour));
    // The position goes back on the axis before the mode changes, so a missing line is due to the
    // mode. Further down the mode is restored for the same reason, leaving the flag as the sole
    // difference.
    f.w.setPlayPosition(2.5);
    f.w.setUserMode(MultiPlot::ModeCrosshair);
    img = f.image();
    QVERIFY(!columnHas(img, x, all.top(), all.bottom(), pointerColour));
    f.w.setUserMode(MultiPlot::ModeTimeLine);
    f.w.usePlayPosition(false);
    img = f.image();
    QVERIFY(!columnHas(img, x, all.top(), all.bottom(), pointerColour));
}

// Supplies main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so the moc output has to be included after it.
QTEST_MAIN(TestMultiPlotMouse)
#include "tst_multiplotmouse.moc"
