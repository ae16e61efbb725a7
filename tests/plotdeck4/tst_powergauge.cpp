/*
 * Runs PowerGauge setters on fresh gauges and checks the effect from three sides: the stored
 * state, the number of paints and the size told to a parent's layout. The table tests carry each
 * case as a GaugeAction, a function that is applied to a gauge, next to the expected result.
 * state() turns range, grid, precision and sections into one line of text, so a setter that
 * changes a neighbouring field by accident fails too. Further tests pin the names in the
 * meta-object, the clamping getters and the minimum size.
 */
#include "metaobjectnames.h"
#include "paintcounter.h"
#include "plotdeck4/plotmath.h"
#include "plotdeck4/powergauge.h"

#include <QMetaMethod>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>

// The bar gauge's setters: which arguments they take, what they store and
// when they repaint.

using GaugeAction = std::function<void(PowerGauge &)>;
// Lets a test column store the function in a QVariant, which addColumn and QFETCH rely on. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(GaugeAction)

namespace {

// Range, grid, grid start and precision, then values and colours of the sections.
QString state(const PowerGauge &g)
{
    QStringList values, colors;
    for (int i = 0; i < g.sectionCount(); ++i) {
        // QString::number keeps six significant digits, so 0.1 reads as 0.1 in the expected texts
        // whatever its binary rounding.
        values << QString::number(g.sectionValue(i));
        colors << g.sectionColor(i).name();
    }
    return QString("%1..%2 grid %3 from %4 prec %5 | %6 | %7")
        .arg(g.minValue())
        .arg(g.maxValue())
        .arg(g.grid())
        .arg(g.gridStart())
        .arg(g.precision())
        .arg(values.join(' '), colors.join(' '));
}

// Ordered comparisons with it are false, so a check such as min >= max alone would let it through;
// the rows using it expect the call to be ignored.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
// Passes a test for order, as it is above any finite minimum, but it leaves no usable width.
const double endless = std::numeric_limits<double>::infinity();
// The colours of new sections, in turn.
const Qt::GlobalColor sectionPalette[]
    = {Qt::blue, Qt::red, Qt::green, Qt::black, Qt::magenta, Qt::cyan, Qt::yellow, Qt::white};

} // namespace

// Rows come from the _data slots, and the slot of the same name runs once for each row with a
// gauge of its own, so no case sees what another one set.
class TestPowerGauge : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void metaObjectOffersDesignerNames();
    void setters_data();
    void setters();
    void gettersClampTheSection();
    void repaints_data();
    void repaints();
    void unitAndScaleInvalidateTheParentLayout_data();
    void unitAndScaleInvalidateTheParentLayout();
    void minimumSizeLeavesFiftyRowsForTheBar();
};

// The rows of the setter tests build on these values: range 0 to 10, grid 1, precision 1 and one
// blue section at 5.
void TestPowerGauge::defaults()
{
    PowerGauge g;
    QCOMPARE(state(g), QString("0..10 grid 1 from 0 prec 1 | 5 | #0000ff"));
    QCOMPARE(g.range(), 10.0);
    QCOMPARE(g.value(), 5.0);
    QCOMPARE(g.colorValue(), QColor(Qt::blue));
    QCOMPARE(g.colorBkg(), QColor(Qt::white));
    QCOMPARE(g.colorScale(), QColor(Qt::black));
    QVERIFY(g.monochrome());
    QVERIFY(g.drawScale());
    QVERIFY(!g.drawValueOnBar());
    QVERIFY(g.unit().isEmpty());
    QCOMPARE(g.fontScale(), QApplication::font());
    QCOMPARE(g.fontValue(), QApplication::font());
    QVERIFY(g.autoFillBackground());
    QCOMPARE(g.sizePolicy(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    // The gauge prefers no more room than it needs at least.
    QCOMPARE(g.sizeHint(), g.minimumSizeHint());
}

// Saved forms refer to properties by name and to slots by signature, so a rename here would break
// forms that already use them.
void TestPowerGauge::metaObjectOffersDesignerNames()
{
    const QMetaObject &mo = PowerGauge::staticMetaObject;
    // The lists are compared in order as well. m_fMin ahead of m_fMax matters, because the form
    // rows in setters_data set the two ends in that order.
    QCOMPARE(designerProperties(mo),
             QStringList({"m_fMin", "m_fMax", "value", "sectionCount", "m_fontScale", "m_fontValue",
                          "m_crBkg", "scaleColor", "valueColor", "m_bMonochrome", "m_nPrecision",
                          "m_sUnit", "m_fGrid", "m_fGridStart", "m_bDrawScale",
                          "m_bDrawValueOnBar"}));
    QStringList slotNames;
    // methodOffset() skips the inherited methods. The check inside the loop also means that the
    // class declares no signals.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        QVERIFY(mo.method(i).methodType() == QMetaMethod::Slot);
        slotNames << QString::fromLatin1(mo.method(i).methodSignature());
    }
    QCOMPARE(slotNames,
             QStringList({"reset()",
                          "setMin(int)",
                          "setMax(int)",
                          "setMin(double)",
                          "setMax(double)",
                          "setRange(double,double)",
                          "setRange(int,int)",
                          "setValue(double)",
                          "setValue(int)",
                          "setGrid(double)",
                          "setGridStart(double)",
                          "setPrecision(int)",
                          "setDrawScale(bool)",
                          "setFontScale(QFont)",
                          "setFontValue(QFont)",
                          "setColorBkg(QColor)",
                          "setColorScale(QColor)",
                          "setColorValue(QColor)",
                          "setMonochrome(bool)",
                          "setDrawValueOnBar(bool)",
                          "setUnit(QString)",
                          "setSectionCount(int)",
                          "setSectionValue(int,int)",
                          "setSectionValue(int,double)",
                          "setSectionValues(QList<int>)",
                          "setSectionValues(QList<double>)",
                          "setSectionColor(int,QColor)",
                          "setSectionColors(QList<QColor>)"}));

    // Designer writes the value colour and the value through the properties.
    PowerGauge g;
    // valueColor and value both act on the first section, which is the only one here.
    QVERIFY(g.setProperty("valueColor", QColor(Qt::red)));
    QVERIFY(g.setProperty("value", 7.5));
    QCOMPARE(state(g), QString("0..10 grid 1 from 0 prec 1 | 7.5 | #ff0000"));
}

// Each row applies its action to a default gauge and names the full state expected afterwards.
// Ranges, grids and grid starts that do not fit are dropped whole, whereas precision and a too
// large section count are cut to their bounds.
void TestPowerGauge::setters_data()
{
    QTest::addColumn<GaugeAction>("action");
    QTest::addColumn<QString>("expected");

    // Taking the action as a GaugeAction converts the lambda first; streamed directly, it would
    // have its own closure type and not match the column.
    const auto row = [](const char *name, GaugeAction a, const char *expected) {
        QTest::newRow(name) << a << QString(expected);
    };
    // Range.
    row("a range that keeps the grid", [](PowerGauge &g) { g.setRange(0.0, 2.0); },
        "0..2 grid 1 from 0 prec 1 | 5 | #0000ff");
    // A grid of 1 no longer fits a width of 0.5 and becomes a fifth of it, 0.1. The value of 5
    // stays although it is now outside the range.
    row("a range narrower than the grid", [](PowerGauge &g) { g.setRange(0.0, 0.5); },
        "0..0.5 grid 0.1 from 0 prec 1 | 5 | #0000ff");
    row("grid start outside the new range",
        [](PowerGauge &g) {
            // 5 lies outside the new range, so the grid start falls back to the new minimum, 0.
            g.setGridStart(5);
            g.setRange(0.0, 0.5);
        },
        "0..0.5 grid 0.1 from 0 prec 1 | 5 | #0000ff");
    row("grid start inside the new range",
        [](PowerGauge &g) {
            // 4 lies within 2 to 6 and is kept, although the minimum moved.
            g.setGridStart(4);
            g.setRange(2.0, 6.0);
        },
        "2..6 grid 1 from 4 prec 1 | 5 | #0000ff");
    // An end beyond the other moves it too, keeping the width, so a form
    // (minimum first) loads a range beyond the default one as it says.
    row("minimum above the maximum", [](PowerGauge &g) { g.setMin(20.0); },
        "20..30 grid 1 from 20 prec 1 | 5 | #0000ff");
    // Being equal counts as beyond, since 10 to 10 would be empty: the maximum moves on to 20.
    row("int minimum at the maximum", [](PowerGauge &g) { g.setMin(10); },
        "10..20 grid 1 from 10 prec 1 | 5 | #0000ff");
    row("maximum below the minimum", [](PowerGauge &g) { g.setMax(-1); },
        "-11..-1 grid 1 from -11 prec 1 | 5 | #0000ff");
    // The range moves down to -10 to 0. The grid start of 0 stays, because the end of the range
    // still belongs to it.
    row("maximum at the minimum", [](PowerGauge &g) { g.setMax(0.0); },
        "-10..0 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("form range above the default", [](PowerGauge &g) {
            // The first call moves the range to 20 to 30, and the second then only lowers the
            // maximum to 25.
            g.setMin(20.0);
            g.setMax(25.0);
        }, "20..25 grid 1 from 20 prec 1 | 5 | #0000ff");
    row("form range below the default", [](PowerGauge &g) {
            // -30 is below the old maximum, so the range is -30 to 10 for a moment and the grid
            // start of 0 still fits. The second call leaves it outside, and it moves to -30.
            g.setMin(-30.0);
            g.setMax(-20.0);
        }, "-30..-20 grid 1 from -30 prec 1 | 5 | #0000ff");
    row("minimum not a number", [](PowerGauge &g) { g.setMin(notANumber); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("maximum not a number", [](PowerGauge &g) { g.setMax(notANumber); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    // At this size adding the width of 10 is lost in rounding, so both ends would be equal; the
    // call is ignored.
    row("minimum too large to keep the width",
        [](PowerGauge &g) { g.setMin(std::numeric_limits<double>::max()); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    // Setting both ends at once moves neither to make room, so an empty pair is ignored and not
    // widened as in setMin.
    row("empty range", [](PowerGauge &g) { g.setRange(3, 3); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("int minimum", [](PowerGauge &g) { g.setMin(3); },
        "3..10 grid 1 from 3 prec 1 | 5 | #0000ff");
    // 0 is inside the new range, so the grid start does not move to -20.
    row("int range", [](PowerGauge &g) { g.setRange(-20, 80); },
        "-20..80 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("range not a number", [](PowerGauge &g) { g.setRange(notANumber, 5.0); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("endless range", [](PowerGauge &g) { g.setMax(endless); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    // Grid and grid start.
    row("grid wider than the range", [](PowerGauge &g) { g.setGrid(10.5); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("grid as wide as the range", [](PowerGauge &g) { g.setGrid(10); },
        "0..10 grid 10 from 0 prec 1 | 5 | #0000ff");
    // 0 is a valid grid and is stored as it is.
    row("grid 0", [](PowerGauge &g) { g.setGrid(0); },
        "0..10 grid 0 from 0 prec 1 | 5 | #0000ff");
    row("grid not a number", [](PowerGauge &g) { g.setGrid(notANumber); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    // Both ends of the range are allowed as grid start; the next two rows miss them by 0.01 and
    // change nothing.
    row("grid start at the maximum", [](PowerGauge &g) { g.setGridStart(10); },
        "0..10 grid 1 from 10 prec 1 | 5 | #0000ff");
    row("grid start above", [](PowerGauge &g) { g.setGridStart(10.01); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("grid start below", [](PowerGauge &g) { g.setGridStart(-0.01); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    row("grid start not a number", [](PowerGauge &g) { g.setGridStart(notANumber); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    // Precision.
    row("precision below -1", [](PowerGauge &g) { g.setPrecision(-5); },
        "0..10 grid 1 from 0 prec -1 | 5 | #0000ff");
    row("precision 3", [](PowerGauge &g) { g.setPrecision(3); },
        "0..10 grid 1 from 0 prec 3 | 5 | #0000ff");
    row("precision 20", [](PowerGauge &g) { g.setPrecision(20); },
        "0..10 grid 1 from 0 prec 20 | 5 | #0000ff");
    // Larger ones would take the layout minutes, or end the program.
    row("precision 1000", [](PowerGauge &g) { g.setPrecision(1000); },
        "0..10 grid 1 from 0 prec 20 | 5 | #0000ff");
    row("precision int max",
        [](PowerGauge &g) { g.setPrecision(std::numeric_limits<int>::max()); },
        "0..10 grid 1 from 0 prec 20 | 5 | #0000ff");
    // Values.
    row("value above the maximum is stored", [](PowerGauge &g) { g.setValue(20.0); },
        "0..10 grid 1 from 0 prec 1 | 20 | #0000ff");
    row("int value below the minimum", [](PowerGauge &g) { g.setValue(-3); },
        "0..10 grid 1 from 0 prec 1 | -3 | #0000ff");
    // reset() puts the value at the minimum, 2 here, and not back to the initial 5.
    row("reset one section", [](PowerGauge &g) {
        g.setMin(2);
        g.reset();
    }, "2..10 grid 1 from 2 prec 1 | 2 | #0000ff");
    // Sections.
    row("three sections", [](PowerGauge &g) { g.setSectionCount(3); },
        "0..10 grid 1 from 0 prec 1 | 0 0 0 | #0000ff #ff0000 #00ff00");
    row("back to one section",
        [](PowerGauge &g) {
            // Changing the count loses the old values even where the section remains: the first
            // one ends at the minimum of 1, not at 5.
            g.setMin(1);
            g.setSectionCount(3);
            g.setSectionCount(1);
        },
        "1..10 grid 1 from 1 prec 1 | 1 | #0000ff");
    // An unchanged count must not reset anything, so the value of 5 survives.
    row("same section count", [](PowerGauge &g) { g.setSectionCount(1); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    // At least one section has to exist; a count of 0 is ignored and not raised to 1, which the
    // kept value cannot tell apart but the colour and state confirm as unchanged.
    row("no sections", [](PowerGauge &g) { g.setSectionCount(0); },
        "0..10 grid 1 from 0 prec 1 | 5 | #0000ff");
    // Past its bound a count only costs memory and time: 2^31-1 froze Designer.
    QString most = QStringLiteral("0..10 grid 1 from 0 prec 1 |");
    // The bound comes from the same function and kind of count as the library offers, so the
    // expected text follows if the bound changes.
    const int bound = boundedCount(std::numeric_limits<int>::max(), WidgetCount::GaugeSections);
    for (int i = 0; i < bound; ++i)
        most += QStringLiteral(" 0");
    most += QStringLiteral(" |");
    // 8 is the length of sectionPalette.
    for (int i = 0; i < bound; ++i)
        most += QLatin1Char(' ') + QColor(sectionPalette[i % 8]).name();
    QTest::newRow("section count int max")
        << GaugeAction([](PowerGauge &g) { g.setSectionCount(std::numeric_limits<int>::max()); })
        << most;
    // The ninth section has index 8, and 8 % 8 = 0 makes it blue again.
    row("the palette repeats after eight", [](PowerGauge &g) { g.setSectionCount(10); },
        "0..10 grid 1 from 0 prec 1 | 0 0 0 0 0 0 0 0 0 0 | #0000ff #ff0000 #00ff00 #000000 "
        "#ff00ff #00ffff #ffff00 #ffffff #0000ff #ff0000");
    row("section values as ints",
        [](PowerGauge &g) {
            g.setSectionCount(2);
            g.setSectionValues(QList<int>{4, 6});
        },
        "0..10 grid 1 from 0 prec 1 | 4 6 | #0000ff #ff0000");
    row("too few section values",
        [](PowerGauge &g) {
            g.setSectionCount(2);
            // One value for two sections: the list is refused as a whole and the first section
            // does not take the 4.
            g.setSectionValues(QList<double>{4});
        },
        "0..10 grid 1 from 0 prec 1 | 0 0 | #0000ff #ff0000");
    row("one section value",
        [](PowerGauge &g) {
            g.setSectionCount(2);
            // Indexes count from 0, so with two sections 1 is the last valid one. 2 and -1 are
            // ignored here, while the getters clamp them.
            g.setSectionValue(1, 2.5);
            g.setSectionValue(2, 9);
            g.setSectionValue(-1, 9);
        },
        "0..10 grid 1 from 0 prec 1 | 0 2.5 | #0000ff #ff0000");
    row("reset several sections",
        [](PowerGauge &g) {
            g.setSectionCount(2);
            g.setSectionValues(QList<double>{3, 4});
            g.reset();
        },
        "0..10 grid 1 from 0 prec 1 | 0 0 | #0000ff #ff0000");
    row("section colours",
        [](PowerGauge &g) {
            g.setSectionCount(2);
            g.setSectionColor(1, Qt::cyan);
            // Index 2 does not exist, and the list of one colour on the next line has the wrong
            // length, so only the cyan of index 1 remains.
            g.setSectionColor(2, Qt::yellow);
            g.setSectionColors({Qt::white});
        },
        "0..10 grid 1 from 0 prec 1 | 0 0 | #0000ff #00ffff");
    row("all section colours",
        [](PowerGauge &g) {
            g.setSectionCount(2);
            g.setSectionColors({Qt::white, Qt::black});
        },
        "0..10 grid 1 from 0 prec 1 | 0 0 | #ffffff #000000");
    row("value colour is the first section's",
        [](PowerGauge &g) {
            g.setSectionCount(2);
            // The other sections keep their palette colours.
            g.setColorValue(Qt::magenta);
        },
        "0..10 grid 1 from 0 prec 1 | 0 0 | #ff00ff #ff0000");
}

// Compares the whole state, so a row also fails when its action touches something it should leave
// alone.
void TestPowerGauge::setters()
{
    QFETCH(GaugeAction, action);
    QFETCH(QString, expected);
    PowerGauge g;
    action(g);
    QCOMPARE(state(g), expected);
}

// Reading with a wrong index gives the nearest section: -4 reads index 0, and 99 reads index 2.
// Writing with one changes nothing.
void TestPowerGauge::gettersClampTheSection()
{
    PowerGauge g;
    g.setSectionCount(3);
    g.setSectionValues(QList<double>{1, 2, 3});
    QCOMPARE(g.sectionValue(-4), 1.0);
    QCOMPARE(g.sectionValue(99), 3.0);
    QCOMPARE(g.sectionColor(-1), QColor(Qt::blue));
    QCOMPARE(g.sectionColor(3), QColor(Qt::green));
    QCOMPARE(g.sectionValues(), QList<double>({1, 2, 3}));
    QCOMPARE(g.value(), 1.0);
}

// The number is how many paints the action may cause. A call that is refused or changes nothing
// visible should cost none.
void TestPowerGauge::repaints_data()
{
    QTest::addColumn<GaugeAction>("action");
    QTest::addColumn<int>("paints");

    QTest::newRow("same background") << GaugeAction([](PowerGauge &g) { g.setColorBkg(Qt::white); })
                                     << 0;
    QTest::newRow("new background") << GaugeAction([](PowerGauge &g) { g.setColorBkg(Qt::gray); })
                                    << 1;
    QTest::newRow("same scale colour")
        << GaugeAction([](PowerGauge &g) { g.setColorScale(Qt::black); }) << 0;
    QTest::newRow("same value colour")
        << GaugeAction([](PowerGauge &g) { g.setColorValue(Qt::blue); }) << 0;
    QTest::newRow("new value colour")
        << GaugeAction([](PowerGauge &g) { g.setColorValue(Qt::red); }) << 1;
    // Unlike the colours, a value is not compared with the old one, so setting 5 again still
    // paints.
    QTest::newRow("same value, still repainted")
        << GaugeAction([](PowerGauge &g) { g.setValue(5.0); }) << 1;
    // The value font shows only in values drawn on the bar, which are off by default.
    QTest::newRow("value font without values on the bar")
        << GaugeAction([](PowerGauge &g) { g.setFontValue(QFont("Serif", 31)); }) << 0;
    QTest::newRow("value font with values on the bar") << GaugeAction([](PowerGauge &g) {
        // Two setters run but one paint is expected, as Qt merges updates that are still pending.
        g.setDrawValueOnBar(true);
        g.setFontValue(QFont("Serif", 31));
    }) << 1;
    QTest::newRow("same monochrome") << GaugeAction([](PowerGauge &g) { g.setMonochrome(true); })
                                     << 0;
    QTest::newRow("ramp") << GaugeAction([](PowerGauge &g) { g.setMonochrome(false); }) << 1;
    QTest::newRow("invalid range") << GaugeAction([](PowerGauge &g) { g.setRange(5.0, 1.0); }) << 0;
    QTest::newRow("invalid grid") << GaugeAction([](PowerGauge &g) { g.setGrid(11); }) << 0;
    QTest::newRow("same precision") << GaugeAction([](PowerGauge &g) { g.setPrecision(1); }) << 0;
    QTest::newRow("same unit") << GaugeAction([](PowerGauge &g) { g.setUnit(QString()); }) << 0;
    QTest::newRow("new unit") << GaugeAction([](PowerGauge &g) { g.setUnit("dB"); }) << 1;
    QTest::newRow("same section count")
        << GaugeAction([](PowerGauge &g) { g.setSectionCount(1); }) << 0;
    // A default gauge has one section, so index 1 is already past the end.
    QTest::newRow("section index out of range")
        << GaugeAction([](PowerGauge &g) { g.setSectionValue(1, 3.0); }) << 0;
    QTest::newRow("same section colour")
        << GaugeAction([](PowerGauge &g) { g.setSectionColor(0, Qt::blue); }) << 0;
    QTest::newRow("wrong number of values")
        << GaugeAction([](PowerGauge &g) { g.setSectionValues(QList<int>{1, 2}); }) << 0;
    QTest::newRow("same scale switch") << GaugeAction([](PowerGauge &g) { g.setDrawScale(true); })
                                       << 0;
    QTest::newRow("scale off") << GaugeAction([](PowerGauge &g) { g.setDrawScale(false); }) << 1;
}

// The size is set before the counter is attached, and the gauge gets no other change than the
// action in between.
void TestPowerGauge::repaints()
{
    QFETCH(GaugeAction, action);
    QFETCH(int, paints);

    PowerGauge g;
    g.resize(200, 300);
    PaintCounter counter(&g);
    action(g);
    QCOMPARE(counter.paints(), paints);
}

// In both rows the gauge needs more width than before, and its last call has to tell the layout
// so.
void TestPowerGauge::unitAndScaleInvalidateTheParentLayout_data()
{
    QTest::addColumn<GaugeAction>("action");
    QTest::newRow("long unit")
        << GaugeAction([](PowerGauge &g) { g.setUnit("a rather long unit name"); });
    // Wider numbers alone leave the layout as it was; switching the scale tells it.
    QTest::newRow("wider numbers, then the scale switch") << GaugeAction([](PowerGauge &g) {
        g.setPrecision(6);
        g.setRange(-100000.0, 100000.0);
        // The width is expected to grow although the scale goes off, so the longer numbers still
        // count towards the minimum size.
        g.setDrawScale(false);
    });
}

// The gauge's size hint grows with its texts; the parent's layout hears of it.
void TestPowerGauge::unitAndScaleInvalidateTheParentLayout()
{
    QFETCH(GaugeAction, action);

    QWidget parent;
    // The parent owns the layout, and addWidget makes the gauge its child, so both are deleted
    // with the parent.
    auto *layout = new QVBoxLayout(&parent);
    auto *g = new PowerGauge;
    layout->addWidget(g);
    // Showing the parent runs the layout once. It caches the sizes of its items, so the minimum
    // read below changes only if the gauge reports its new hint.
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const int before = layout->minimumSize().width();
    action(*g);
    QVERIFY(layout->minimumSize().width() > before);
}

// Rebuilds the minimum size from font metrics, so the test holds for whatever font the system
// supplies.
void TestPowerGauge::minimumSizeLeavesFiftyRowsForTheBar()
{
    PowerGauge g;
    g.setUnit("V");
    const QFontMetrics fm(g.fontScale());
    const int h = fm.height();
    const QSize min = g.minimumSizeHint();
    // The divisions are in integers and depend on their order. With h = 16 the terms are 64 / 3 =
    // 21, 2 * 10 = 20, 50 and 16, in total 107. With a small font the floors of 10 and 5 take
    // over.
    QCOMPARE(min.height(), 4 * h / 3 + 2 * qMax(2 * h / 3, 10) + 50 + qMax(h, 5));
    // Precision 1 writes the ends of the range as 0.0 and 10.0. The wider of the two counts,
    // followed by the unit's width and a fixed 63.
    QCOMPARE(min.width(),
             qMax(fm.horizontalAdvance("0.0"), fm.horizontalAdvance("10.0"))
                 + fm.horizontalAdvance("V") + 63);
}

// Provides main() with an application object; fonts and widgets need one before the first gauge is
// built.
QTEST_MAIN(TestPowerGauge)
#include "tst_powergauge.moc"
