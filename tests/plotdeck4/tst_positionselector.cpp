/*
 * Checks a PositionSelector, a bar on which a selection is described by its centre and its width
 * within a total range. Setters clamp silently, while steps, zooming and the mouse report through
 * three signals: moves during a drag, a position change once it is finished, and a range change.
 * Most tests use a Bar, which ties a selector of known length to one spy per signal, so that
 * pixels convert to values by a factor of 0.5. Painting is checked on grabbed images with distinct
 * palette colours and on the recorded text boxes of the scale numbers.
 */
#include "mouseinput.h"
#include "paintedtexts.h"
#include "plotdeck4/positionselector.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A frameless 201-pixel bar over 0..100: 200 pixel steps of 0.5.
struct Bar
{
    // Must stay the first member: the spies connect to it while they are constructed, and members
    // are built in the order of their declaration.
    PositionSelector sel;
    QSignalSpy moves {&sel, &PositionSelector::selectorPositionMove};
    QSignalSpy changes {&sel, &PositionSelector::selectorPositionChange};
    QSignalSpy ranges {&sel, &PositionSelector::selectorRangeChange};

    explicit Bar(int length = 201, Qt::Orientation o = Qt::Horizontal)
    {
        sel.setOrientation(o);
        if (o == Qt::Horizontal)
            sel.resize(length, 24);
        else
            sel.resize(24, length);
    }
    // A sum of zero proves that none of the three signals was sent.
    int signalCount() const { return moves.count() + changes.count() + ranges.count(); }
    // Widget point of a value along the bar (middle of the bar across).
    QPoint at(int pixel) const
    {
        // Vertical bars count from the bottom, so on 201 pixels pixel 3 is row 197. The same pixel
        // number thus means the same value in both orientations.
        return sel.orientation() == Qt::Horizontal ? QPoint(pixel, 12)
                                                   : QPoint(12, sel.height() - 1 - pixel);
    }
};

// QColor built from a plain pixel value ignores alpha, so the result compares equal to opaque
// colours such as Qt::blue.
QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

class TestPositionSelector : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void settersClampWithoutSignals_data();
    void settersClampWithoutSignals();
    void steps_data();
    void steps();
    void zoom();
    void tinyRangeDisables();
    void pagingClicks_data();
    void pagingClicks();
    void dragEmitsPerPixel_data();
    void dragEmitsPerPixel();
    void clickOnSelectorEmitsNothing();
    void doubleClickSelectsAll();
    void orientationIgnoredWhilePressed();
    void cursorFollowsSelector();
    void minimumSizeHint();
    void paintsBandScaleAndCentre();
    void noScaleOnShortBar();
    void scaleNumbersKeepApart_data();
    void scaleNumbersKeepApart();
    void oddRangesStaySafe_data();
    void oddRangesStaySafe();
};

void TestPositionSelector::defaults()
{
    PositionSelector s;
    QCOMPARE(s.orientation(), Qt::Horizontal);
    QCOMPARE(s.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(s.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(s.minValue(), 0.0);
    QCOMPARE(s.maxValue(), 100.0);
    QCOMPARE(s.selectorPosition(), 50.0);
    QCOMPARE(s.selectorRange(), 50.0);
    // The step is a fraction of the selector's width: 0.1 of 50 moves it by 5.
    QCOMPARE(s.step(), 0.1);
    QCOMPARE(s.zoomFactor(), 2.0);
    QCOMPARE(s.minimalSelection(), -1.0);
    QVERIFY(s.hasMouseTracking());
    QCOMPARE(s.property("m_fSelectorRange").toDouble(), 50.0);
    // setProperty() returns true only for a property declared in the class, so this also guards
    // the property name.
    QVERIFY(s.setProperty("m_fMaxValue", 200.0));
    QCOMPARE(s.maxValue(), 200.0);
    // Changing the orientation swaps the size policies, so the bar keeps expanding along its
    // length.
    s.setOrientation(Qt::Vertical);
    QCOMPARE(s.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(s.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

// The position is the centre, so with a width of 50 it has to stay within 25 to 75. The narrowest
// selection is three pixels, 3 * 0.5 = 1.5, unless a minimal selection such as 5 is set. Raising
// the minimum to 60 leaves 40 units, which the selector then fills around 80.
void TestPositionSelector::settersClampWithoutSignals_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("arg");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("range");

    QTest::newRow("position below") << "position" << -10.0 << 25.0 << 50.0;
    QTest::newRow("position above") << "position" << 90.0 << 75.0 << 50.0;
    QTest::newRow("position inside") << "position" << 40.0 << 40.0 << 50.0;
    QTest::newRow("range above total") << "range" << 200.0 << 50.0 << 100.0;
    QTest::newRow("range below three pixels") << "range" << 0.1 << 50.0 << 1.5;
    QTest::newRow("range with minimal selection") << "minimal" << 0.1 << 50.0 << 5.0;
    QTest::newRow("total range shrinks selector") << "total" << 20.0 << 10.0 << 20.0;
    QTest::newRow("min value moves selector") << "min" << 60.0 << 80.0 << 40.0;
    QTest::newRow("step") << "step" << 0.0 << 50.0 << 50.0;
}

void TestPositionSelector::settersClampWithoutSignals()
{
    QFETCH(QString, call);
    QFETCH(double, arg);
    Bar b;
    if (call == "position")
        b.sel.setSelectorPosition(arg);
    else if (call == "range")
        b.sel.setSelectorRange(arg);
    else if (call == "minimal") {
        b.sel.setMinimalSelection(5.0);
        b.sel.setSelectorRange(arg);
    } else if (call == "total")
        b.sel.setTotalRange(0, arg);
    else if (call == "min")
        b.sel.setMinValue(arg);
    else {
        // A name in the call column that matches none of the branches above also ends up here, so
        // a new setter needs a branch of its own. The step is kept within 0.01 to 1.
        b.sel.setStep(0);
        QCOMPARE(b.sel.step(), 0.01);
        b.sel.setStep(5);
        QCOMPARE(b.sel.step(), 1.0);
    }
    // QTEST compares with the column of that name in the current row.
    QTEST(b.sel.selectorPosition(), "position");
    QTEST(b.sel.selectorRange(), "range");
    QCOMPARE(b.signalCount(), 0);
}

// One step is 0.1 * 50 = 5 units, times the factor. From 27 a step left would reach 22 and stops
// at 25. A factor of 0 is raised to 0.001, so the selector still moves by 0.005.
void TestPositionSelector::steps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("right");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected"); // negative: no move, no signal

    QTest::newRow("right one step") << 50.0 << true << 1.0 << 55.0;
    QTest::newRow("left one step") << 50.0 << false << 1.0 << 45.0;
    QTest::newRow("right at end") << 75.0 << true << 1.0 << -1.0;
    QTest::newRow("left at start") << 25.0 << false << 1.0 << -1.0;
    QTest::newRow("left limited by room") << 27.0 << false << 1.0 << 25.0;
    QTest::newRow("factor three") << 50.0 << true << 3.0 << 65.0;
    QTest::newRow("zero factor is tiny") << 50.0 << false << 0.0 << 49.995;
}

void TestPositionSelector::steps()
{
    QFETCH(double, start);
    QFETCH(bool, right);
    QFETCH(double, factor);
    QFETCH(double, expected);
    Bar b;
    b.sel.setSelectorPosition(start);
    if (right)
        b.sel.stepRight(factor);
    else
        b.sel.stepLeft(factor);
    // Valid positions on this bar are not negative, which leaves negative numbers free to mark
    // rows where nothing may happen.
    if (expected < 0) {
        QCOMPARE(b.sel.selectorPosition(), start);
        QCOMPARE(b.changes.count(), 0);
        return;
    }
    QVERIFY(qAbs(b.sel.selectorPosition() - expected) < 1e-9);
    QCOMPARE(b.changes.count(), 1);
    QCOMPARE(b.changes.at(0).at(0).toDouble(), b.sel.selectorPosition());
    // A step reports a finished change at once and sends neither a move nor a range signal.
    QCOMPARE(b.moves.count() + b.ranges.count(), 0);

    // The argument-less forms step by one.
    Bar c;
    c.sel.stepRight();
    QCOMPARE(c.sel.selectorPosition(), 55.0);
    c.sel.stepLeft();
    QCOMPARE(c.sel.selectorPosition(), 50.0);
}

// zoomIn() divides the selector's width by the zoom factor and zoomOut() multiplies it, both
// within the limits of the setters.
void TestPositionSelector::zoom()
{
    Bar b;
    b.sel.zoomIn();
    QCOMPARE(b.sel.selectorRange(), 25.0);
    QCOMPARE(b.ranges.count(), 1);
    QCOMPARE(b.ranges.at(0).at(0).toDouble(), 100.0); // the total range, not the width
    // Halving 25 passes 3.125 and 1.5625 and then stops at 1.5, so the later rounds change
    // nothing.
    for (int i = 0; i < 10; ++i)
        b.sel.zoomIn(7.0); // the argument does not change the factor
    QCOMPARE(b.sel.selectorRange(), 1.5); // three pixels
    b.sel.setZoomFactor(4.0);
    b.sel.setSelectorRange(10.0);
    b.sel.zoomOut();
    QCOMPARE(b.sel.selectorRange(), 40.0);
    // Four times 40 would be 160, which is cut to the total range of 100.
    b.sel.zoomOut();
    QCOMPARE(b.sel.selectorRange(), 100.0);
    QCOMPARE(b.sel.selectorPosition(), 50.0);
    // One first zoom, ten in the loop and two outwards make 13, so a zoom that is already at its
    // limit still sends the signal, while setSelectorRange() does not.
    QCOMPARE(b.ranges.count(), 13);
    QCOMPARE(b.ranges.last().at(0).toDouble(), 100.0);
}

// An empty total range disables the widget, and a usable one does not enable it again; the caller
// has to do that.
void TestPositionSelector::tinyRangeDisables()
{
    Bar b;
    b.sel.setTotalRange(0, 0);
    QVERIFY(!b.sel.isEnabled());
    b.sel.setTotalRange(0, 10);
    QVERIFY(!b.sel.isEnabled());
    b.sel.setSelectorRange(4);
    // While the bar is disabled a step is ignored. The position of 2 is simply the lowest centre a
    // selector of width 4 can have.
    b.sel.stepRight();
    QCOMPARE(b.sel.selectorPosition(), 2.0);
    QCOMPARE(b.signalCount(), 0);
    b.sel.setEnabled(true);
    b.sel.stepRight();
    QVERIFY(b.sel.selectorPosition() > 2.0);
}

// A click beside the selector moves it towards the click by a page, within the limits 25 and 75.
// From 26 to 75 are 49 units, so a page has to be about as wide as the selector.
void TestPositionSelector::pagingClicks_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("pressPixel");
    QTest::addColumn<int>("releasePixel");
    QTest::addColumn<double>("expected");

    // Selector 30 +- 25 covers pixels 10..110; 70 +- 25 covers 90..190.
    QTest::newRow("before, clamped") << Qt::Horizontal << 30.0 << 3 << 3 << 25.0;
    QTest::newRow("after, clamped") << Qt::Horizontal << 70.0 << 197 << 197 << 75.0;
    QTest::newRow("after, one page") << Qt::Horizontal << 26.0 << 150 << 150 << 75.0;
    QTest::newRow("vertical before") << Qt::Vertical << 30.0 << 3 << 3 << 25.0;
    QTest::newRow("vertical after") << Qt::Vertical << 70.0 << 197 << 197 << 75.0;
    // The press lies before the selector and the release behind it, so the click counts for
    // neither side.
    QTest::newRow("released elsewhere") << Qt::Horizontal << 30.0 << 3 << 150 << 30.0;
    QTest::newRow("before at start") << Qt::Horizontal << 25.0 << 0 << 0 << 25.0;
}

void TestPositionSelector::pagingClicks()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(double, start);
    QFETCH(int, pressPixel);
    QFETCH(int, releasePixel);
    QFETCH(double, expected);
    Bar b(201, orientation);
    b.sel.setSelectorPosition(start);
    QTest::mousePress(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(pressPixel));
    QTest::mouseRelease(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(releasePixel));
    QCOMPARE(b.sel.selectorPosition(), expected);
    // A click that leaves the position as it was must not send a change either.
    QCOMPARE(b.changes.count(), expected != start ? 1 : 0);
    if (expected != start)
        QCOMPARE(b.changes.at(0).at(0).toDouble(), expected);
    QCOMPARE(b.moves.count(), 0);
}

void TestPositionSelector::dragEmitsPerPixel_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("horizontal") << Qt::Horizontal;
    QTest::newRow("vertical") << Qt::Vertical;
}

// A pixel is worth 0.5, so dragging from 100 to 104 gives moves at 50.5, 51, 51.5 and 52, and the
// release then reports 52 once.
void TestPositionSelector::dragEmitsPerPixel()
{
    QFETCH(Qt::Orientation, orientation);
    Bar b(201, orientation);
    // Centre at pixel 100; dragging 4 pixels towards the end moves it by 2.0.
    MouseInput::drag(&b.sel, b.at(100), b.at(104));
    QCOMPARE(b.moves.count(), 4);
    QCOMPARE(b.moves.at(0).at(0).toDouble(), 50.5);
    QCOMPARE(b.moves.at(3).at(0).toDouble(), 52.0);
    QCOMPARE(b.changes.count(), 1);
    QCOMPARE(b.changes.at(0).at(0).toDouble(), 52.0);

    // Dragging past the end stops at the clamped position.
    MouseInput::drag(&b.sel, b.at(104), b.at(200));
    // The drag covers 96 pixels, or 48 units, and would end at 100; half the selector's width
    // keeps the centre at 75.
    QCOMPARE(b.sel.selectorPosition(), 75.0);
    // Dragging there and back emits moves but no change.
    b.moves.clear();
    b.changes.clear();
    // The selector now has its centre on pixel 150; going back 10 pixels takes it to 70 and
    // accounts for the one change counted below.
    MouseInput::drag(&b.sel, b.at(150), b.at(140));
    const double after = b.sel.selectorPosition();
    MouseInput::move(&b.sel, b.at(140));
    // Spelled out as single events because the pointer has to return to its starting pixel before
    // the button is released. The change signal depends on the position at the press and at the
    // release, not on the way between them.
    QTest::mousePress(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(140));
    MouseInput::move(&b.sel, b.at(150), Qt::LeftButton);
    MouseInput::move(&b.sel, b.at(140), Qt::LeftButton);
    QTest::mouseRelease(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(140));
    QCOMPARE(b.sel.selectorPosition(), after);
    QCOMPARE(b.changes.count(), 1); // from the first of the two drags only
}

void TestPositionSelector::clickOnSelectorEmitsNothing()
{
    Bar b;
    QTest::mouseClick(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(100));
    // Pixel 3 lies beside the selector, where the left button would page; the right one must not.
    QTest::mouseClick(&b.sel, Qt::RightButton, Qt::NoModifier, b.at(3));
    QCOMPARE(b.signalCount(), 0);
    QCOMPARE(b.sel.selectorPosition(), 50.0);
}

void TestPositionSelector::doubleClickSelectsAll()
{
    Bar b;
    b.sel.setSelectorRange(20);
    // With a width of 20 around 50 the selector covers pixels 80 to 120, so pixel 3 is outside it.
    QTest::mouseDClick(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(3)); // beside: nothing
    QCOMPARE(b.sel.selectorRange(), 20.0);
    QTest::mouseDClick(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(100));
    QCOMPARE(b.sel.selectorRange(), 100.0);
    // A selector as wide as the total range has just one possible centre, the middle.
    QCOMPARE(b.sel.selectorPosition(), 50.0);
    QCOMPARE(b.ranges.count(), 1);
    QCOMPARE(b.ranges.at(0).at(0).toDouble(), 100.0);
}

// A change of orientation during a press would switch the axis in the middle of a drag. b.at()
// reads the orientation too, so the release point would also land elsewhere.
void TestPositionSelector::orientationIgnoredWhilePressed()
{
    Bar b;
    QTest::mousePress(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(100));
    b.sel.setOrientation(Qt::Vertical);
    QCOMPARE(b.sel.orientation(), Qt::Horizontal);
    QTest::mouseRelease(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(100));
    b.sel.setOrientation(Qt::Vertical);
    QCOMPARE(b.sel.orientation(), Qt::Vertical);
}

// With a real pointer, moves without a pressed button arrive only if mouse tracking is on, which
// defaults() checks.
void TestPositionSelector::cursorFollowsSelector()
{
    Bar b;
    MouseInput::move(&b.sel, b.at(100));
    QCOMPARE(b.sel.cursor().shape(), Qt::PointingHandCursor);
    // The selector (pixels 50..150) grabs one extra pixel on each side.
    MouseInput::move(&b.sel, b.at(49));
    QCOMPARE(b.sel.cursor().shape(), Qt::PointingHandCursor);
    MouseInput::move(&b.sel, b.at(48));
    QCOMPARE(b.sel.cursor().shape(), Qt::ArrowCursor);
    MouseInput::move(&b.sel, b.at(151));
    QCOMPARE(b.sel.cursor().shape(), Qt::PointingHandCursor);
    MouseInput::move(&b.sel, b.at(152));
    QCOMPARE(b.sel.cursor().shape(), Qt::ArrowCursor);
}

// Across the bar the hint is 7/4 of the font height but at least 20 pixels; along the bar it is
// 50. A tiny font shows the lower limit and a large one the formula.
void TestPositionSelector::minimumSizeHint()
{
    PositionSelector s;
    QFont small = s.font();
    small.setPixelSize(4);
    s.setFont(small);
    QCOMPARE(s.minimumSizeHint(), QSize(50, 20));
    QFont large = s.font();
    large.setPixelSize(30);
    s.setFont(large);
    const int fh = s.fontMetrics().height();
    // Makes sure the font is tall enough for the formula to exceed the limit; otherwise the next
    // checks would only see 20 again.
    QVERIFY(7 * fh / 4 > 20);
    QCOMPARE(s.minimumSizeHint(), QSize(50, 7 * fh / 4));
    s.setOrientation(Qt::Vertical);
    QCOMPARE(s.minimumSizeHint(), QSize(7 * fh / 4, 50));
}

namespace {

// Gives background, band, scale and centre line a colour each, so that one pixel tells which part
// was painted there. Both groups are set because a widget that is not in the active window paints
// with the Inactive colours. The Disabled group is left out.
void setColours(PositionSelector &s)
{
    QPalette p = s.palette();
    p.setColor(QPalette::Active, QPalette::Base, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    p.setColor(QPalette::Active, QPalette::Highlight, Qt::blue);
    p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::blue);
    p.setColor(QPalette::Active, QPalette::Text, Qt::black);
    p.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::red);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::red);
    s.setPalette(p);
}

} // namespace

void TestPositionSelector::paintsBandScaleAndCentre()
{
    // 0..1000 on a 200-pixel bar: grid 100, ticks every 50 (10 pixels).
    PositionSelector s;
    s.resize(200, 24);
    setColours(s);
    // The total range has to be set first: within the initial 0 to 100 the setters would clamp a
    // width of 500 to 100 and the position to 50.
    s.setTotalRange(0, 1000);
    s.setSelectorRange(500);
    s.setSelectorPosition(500);
    const QImage img = s.grab().toImage();
    const int h = 24;
    // Band from pixel 50 (250 -> 49.75) to 149 (750 -> 149.25).
    QCOMPARE(pixel(img, 52, h - 1), QColor(Qt::blue));
    // The samples stay two pixels away from the band's edges, because the ticks for 250 and 750
    // fall on pixels 50 and 149 and cover them.
    QCOMPARE(pixel(img, 48, h - 1), QColor(Qt::white));
    QCOMPARE(pixel(img, 147, h - 1), QColor(Qt::blue));
    QCOMPARE(pixel(img, 151, h - 1), QColor(Qt::white));
    // Ticks at the half grid steps, top and bottom.
    for (int x : {10, 20, 30, 60, 80, 189}) {
        // The 200 pixels leave 199 steps for 1000 units, so 50 gives 9.95 and lands on pixel 10,
        // 300 gives 59.7 and lands on 60, and 950 gives 189.05 and lands on 189.
        QCOMPARE(pixel(img, x, 0), QColor(Qt::black));
        QCOMPARE(pixel(img, x, h - 1), QColor(Qt::black));
    }
    QCOMPARE(pixel(img, 15, 0), QColor(Qt::white));
    QCOMPARE(pixel(img, 0, 0), QColor(Qt::white)); // no tick on pixel 0
    // Centre line at 99.5, rounded away from zero, over the scale.
    QCOMPARE(pixel(img, 100, h / 2), QColor(Qt::red));
    QCOMPARE(pixel(img, 100, 0), QColor(Qt::red));

    s.setTotalRange(0, 0); // disabled: only the background
    // The Disabled group gets a colour used nowhere else. Finding it where the centre line and a
    // tick were shows that neither is drawn any more.
    QPalette p = s.palette();
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::green);
    s.setPalette(p);
    const QImage off = s.grab().toImage();
    QCOMPARE(pixel(off, 100, h / 2), QColor(Qt::green));
    QCOMPARE(pixel(off, 10, 0), QColor(Qt::green));
}

void TestPositionSelector::noScaleOnShortBar()
{
    PositionSelector s;
    s.resize(10, 24);
    setColours(s);
    s.setTotalRange(0, 1000);
    const QImage img = s.grab().toImage();
    // Ticks reach the first and last row, so a scale on this bar would leave black pixels there.
    for (int x = 0; x < 10; ++x) {
        QVERIFY(pixel(img, x, 0) != QColor(Qt::black));
        QVERIFY(pixel(img, x, 23) != QColor(Qt::black));
    }

    // Vertically the band grows from the bottom.
    PositionSelector v;
    v.setOrientation(Qt::Vertical);
    v.resize(24, 201);
    setColours(v);
    v.setSelectorPosition(25.0); // band over values 0..50: rows 200 down to 100
    const QImage vi = v.grab().toImage();
    // Row 187 is 13 pixels above the bottom, value 6.5 and inside the band; row 57 is 143 above
    // it, value 71.5 and outside.
    QCOMPARE(pixel(vi, 23, 187), QColor(Qt::blue));
    QCOMPARE(pixel(vi, 23, 57), QColor(Qt::white));
}

void TestPositionSelector::scaleNumbersKeepApart_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("shown"); // numbers drawn; -1: fewer than a long bar shows
    QTest::newRow("wide bar, every number") << 1000 << 600.0 << 11;
    QTest::newRow("short bar of an hour") << 120 << 3600.0 << -1;
    QTest::newRow("short bar of ten minutes") << 90 << 600.0 << -1;
    QTest::newRow("long numbers") << 160 << 86400.0 << -1;
}

// On a bar too short for every number, none is drawn over another; a vertical
// bar draws the numbers of a horizontal one of its length.
void TestPositionSelector::scaleNumbersKeepApart()
{
    QFETCH(int, length);
    QFETCH(double, max);
    QFETCH(int, shown);
    Bar h(length);
    h.sel.setTotalRange(0, max);
    const QVector<PaintedText> texts = paintedTextBoxes(&h.sel);
    // Without this check an empty list would pass the loop below unnoticed.
    QVERIFY(!texts.isEmpty());
    // Compares neighbours only, which relies on the numbers being painted in order from left to
    // right.
    for (int i = 1; i < texts.size(); ++i)
        QVERIFY2(texts.at(i - 1).box.right() < texts.at(i).box.left(),
                 qPrintable(texts.at(i - 1).text + " " + texts.at(i).text));
    if (shown >= 0)
        QCOMPARE(texts.size(), shown);
    else {
        // A bar 20 times as long has room for more numbers, so a smaller count proves that the
        // short one left some out.
        Bar wide(20 * length);
        wide.sel.setTotalRange(0, max);
        QVERIFY(texts.size() < paintedTexts(&wide.sel).size());
    }

    Bar v(length, Qt::Vertical);
    v.sel.setTotalRange(0, max);
    QCOMPARE(paintedTexts(&v.sel), paintedTexts(&h.sel));
}

// Around 1e12 neighbouring doubles are about 0.00012 apart, so the first range holds only some
// eight distinct values. The difference in the huge row, 2e300, still fits a double, but
// multiplying two such numbers would overflow.
void TestPositionSelector::oddRangesStaySafe_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("far from zero") << 1e12 << 1e12 + 0.001;
    QTest::newRow("huge") << -1e300 << 1e300;
    QTest::newRow("infinite") << 0.0 << qInf();
    QTest::newRow("not a number") << 0.0 << qQNaN();
    QTest::newRow("reversed") << 5.0 << 1.0;
}

// Runs through the setters, painting, stepping, zooming and the mouse without expecting particular
// values; what counts is that each call returns and that the grabbed images are not null.
void TestPositionSelector::oddRangesStaySafe()
{
    QFETCH(double, min);
    QFETCH(double, max);
    Bar b;
    b.sel.setTotalRange(min, max);
    // An empty range disables the bar, and a disabled one ignores steps, so it is enabled to let
    // the calls below do their work.
    b.sel.setEnabled(true);
    // Hands on whatever the row yields: infinity, NaN, or -4/3 for the reversed ends.
    b.sel.setSelectorRange((max - min) / 3);
    b.sel.setSelectorPosition(min);
    QVERIFY(!b.sel.grab().isNull());
    b.sel.stepRight();
    b.sel.zoomIn();
    b.sel.zoomOut();
    MouseInput::drag(&b.sel, b.at(100), b.at(120));
    QTest::mouseClick(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(2));
    QTest::mouseDClick(&b.sel, Qt::LeftButton, Qt::NoModifier, b.at(100));
    // The widget keeps its 201 by 24 pixels, so the second grab paints a vertical bar that is only
    // 24 pixels long.
    b.sel.setOrientation(Qt::Vertical);
    QVERIFY(!b.sel.grab().isNull());
}

// The test slots run in the order of their declaration, each on selectors of its own.
QTEST_MAIN(TestPositionSelector)
#include "tst_positionselector.moc"
