// The bar chart's model and interface: series and their ids, data setters,
// settings, properties and mouse signals. The settings the box chart shares
// are checked on both charts.

#include "metaobjectnames.h"
#include "mouseinput.h"
#include "paintcounter.h"
#include "plotdeck4/boxplot.h"
#include "plotdeck4/histplot.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

using DoubleList = QList<double>;

// Checks the series objects, the legend items and the settings of the two charts without looking
// at drawn output. Qt Test calls the private slots in the order declared; a slot ending in _data
// fills a table first, and its test then runs once for each row. The tests build their own series
// and charts, so no state passes from one to the next. Where both charts must agree, one template
// or lambda holds the checks and is run on a HistPlot and then on a BoxPlot.
class TestHistPlot : public QObject
{
    Q_OBJECT

private slots:
    void newSeries();
    void seriesIDs();
    void unknownIDsAndIndexes();
    void dataSetters_data();
    void dataSetters();
    void vectorSetters();
    void seriesRange_data();
    void seriesRange();
    void legendItems();

    void defaults();
    void rangeSetters_data();
    void rangeSetters();
    void limitedSetters();
    void adjustGrid_data();
    void adjustGrid();
    void settersNeverRepaint();
    void properties();
    void mouseSignals();
};

void TestHistPlot::newSeries()
{
    const Hist h;
    QCOMPARE(h.name(), QString("Hist"));
    // Pens are spelled out in full because QPen equality covers width, cap and join as well as
    // colour. QPen(Qt::black) alone would have width 1 and not match the width 0 expected here.
    QCOMPARE(h.pen(), QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(h.penSD(), QPen(QBrush(Qt::black), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(h.brush(), QBrush(Qt::blue));
    QVERIFY(h.visible());
    QVERIFY(h.data().isEmpty() && h.dataSD().isEmpty() && h.boxDataLow().isEmpty());
}

// Follows the id counter through adding, removing and resetting. Callers hold ids rather than
// positions, so a change in how ids are given out breaks them.
void TestHistPlot::seriesIDs()
{
    HistPlot plot;
    // An empty name is replaced by one built from the id, while a given name is kept as it is.
    QCOMPARE(plot.addHist(QString()), 1500);
    QCOMPARE(plot.hist(1500)->name(), QString("Hist 1500"));
    QCOMPARE(plot.addHist("Mean"), 1501);
    QCOMPARE(plot.hist(1501)->name(), QString("Mean"));
    QCOMPARE(plot.hist(1501)->id(), 1501);

    // Removed ids are not given again.
    QVERIFY(plot.removeHist(1501));
    QCOMPARE(plot.addHist(QString()), 1502);
    // The index is the current position, not an offset from 1500: with 1501 gone, the series 1502
    // comes second, right after 1500.
    QCOMPARE(plot.indexFromID(1502), 1);

    // Setting the count starts the numbering again. The chart held 1500 and 1502 before this call;
    // afterwards it holds 1500, 1501 and 1502 under default names, and the next id is 1503.
    QVERIFY(plot.setHistCount(3));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(plot.histAt(i)->id(), 1500 + i);
        QCOMPARE(plot.histAt(i)->name(), QString("Hist %1").arg(1500 + i));
    }
    QCOMPARE(plot.addHist(QString()), 1503);
    // A negative count is accepted and empties the chart. The counter goes back too, so the next
    // series is 1500 again.
    QVERIFY(plot.setHistCount(-2));
    QCOMPARE(plot.indexFromID(1500), -1);
    QCOMPARE(plot.addHist(QString()), 1500);

    BoxPlot box;
    QCOMPARE(box.addBox(QString()), 1500);
    QCOMPARE(box.hist(1500)->name(), QString("Box 1500"));
    // The box chart restarts its numbering in the same way: two boxes take 1500 and 1501, which
    // leaves 1502 for the next one, whether named or not.
    QVERIFY(box.setBoxCount(2));
    QCOMPARE(box.histAt(1)->name(), QString("Box 1501"));
    QCOMPARE(box.addBox("Q"), 1502);
}

// Failed lookups by id or index give the end iterator, which must not be dereferenced, so callers
// have to compare with histListEnd() first.
void TestHistPlot::unknownIDsAndIndexes()
{
    HistPlot plot;
    plot.setHistCount(2);
    // ignoreMessage has to come before the call that warns. It matches the exact text and fails
    // the test if the message never arrives, so the wording of these warnings is fixed here.
    QTest::ignoreMessage(QtWarningMsg, "HistPlot::removeHist(int) - invalid hist ID (1777)");
    QVERIFY(!plot.removeHist(1777));
    // With two series the valid indexes are 0 and 1, so 2 is the first one out of range.
    QTest::ignoreMessage(QtWarningMsg, "HistPlot::histAt(int) - invalid hist index (2)");
    QVERIFY(plot.histAt(2) == plot.histListEnd());
    // Unknown ids are answered silently.
    QVERIFY(plot.hist(1777) == plot.histListEnd());
    QCOMPARE(plot.indexFromID(1777), -1);
    QCOMPARE(plot.indexFromID(1501), 1);

    BoxPlot box;
    box.setBoxCount(1);
    QTest::ignoreMessage(QtWarningMsg, "BoxPlot::removeBox(int) - invalid hist ID (-4)");
    QVERIFY(!box.removeBox(-4));
    QTest::ignoreMessage(QtWarningMsg, "BoxPlot::histAt(int) - invalid hist index (1)");
    QVERIFY(box.histAt(1) == box.histListEnd());
    QVERIFY(box.hist(1501) == box.histListEnd());
}

// Each row names one setter, its arguments, whether it is accepted, and the full content expected
// afterwards. Rows that use only one argument, or none, leave the others empty.
void TestHistPlot::dataSetters_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<DoubleList>("a");
    QTest::addColumn<DoubleList>("b");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<DoubleList>("data");
    QTest::addColumn<DoubleList>("sd");
    QTest::addColumn<DoubleList>("low");

    // These must equal the values dataSetters() stores before each call. A rejected call is
    // expected to leave them whole, which shows that the lengths are checked before anything is
    // overwritten.
    const DoubleList old {9, 9};
    const DoubleList oldSD {1, 1};
    QTest::newRow("values and deviations")
        << "setData2" << DoubleList {1, 2, 3} << DoubleList {0.1, 0.2, 0.3} << true
        << DoubleList {1, 2, 3} << DoubleList {0.1, 0.2, 0.3} << DoubleList {};
    QTest::newRow("deviations of another length")
        << "setData2" << DoubleList {1, 2, 3} << DoubleList {0.1} << false << old << oldSD
        << DoubleList {};
    QTest::newRow("values only empty the deviations")
        << "setData1" << DoubleList {4, 5} << DoubleList {} << true << DoubleList {4, 5}
        << DoubleList {} << DoubleList {};
    // The first argument holds the low ends and the second the high ends. The high ends become the
    // ordinary data, so data() is {5, 6} and only {1, 2} is kept apart.
    QTest::newRow("floating bars empty the deviations")
        << "setBoxData" << DoubleList {1, 2} << DoubleList {5, 6} << true << DoubleList {5, 6}
        << DoubleList {} << DoubleList {1, 2};
    QTest::newRow("floating bars of two lengths")
        << "setBoxData" << DoubleList {1} << DoubleList {5, 6} << false << old << oldSD
        << DoubleList {};
    QTest::newRow("clear") << "clear" << DoubleList {} << DoubleList {} << true << DoubleList {}
                           << DoubleList {} << DoubleList {};
}

void TestHistPlot::dataSetters()
{
    QFETCH(QString, call);
    QFETCH(DoubleList, a);
    QFETCH(DoubleList, b);
    QFETCH(bool, accepted);
    Hist h;
    // Starting from a filled series makes leftovers visible: deviations that a setter forgot to
    // empty would show up as {1, 1}.
    QVERIFY(h.setData(DoubleList {9, 9}, DoubleList {1, 1}));
    bool result = true;
    if (call == "setData2")
        result = h.setData(a, b);
    else if (call == "setData1")
        result = h.setData(a);
    else if (call == "setBoxData")
        result = h.setBoxData(a, b);
    else
        h.clearData();
    QCOMPARE(result, accepted);
    QTEST(h.data(), "data");
    QTEST(h.dataSD(), "sd");
    QTEST(h.boxDataLow(), "low");
    // The high ends are the bar values under another name, so this holds in every row, also when
    // no floating bars were set.
    QCOMPARE(h.boxDataHigh(), h.data());
}

// Repeats the rules of dataSetters() for the QVector and std::vector overloads, and checks that
// the getters convert back to both types.
void TestHistPlot::vectorSetters()
{
    Hist h;
    QVERIFY(h.setData(QVector<double> {1, 2}, QVector<double> {3, 4}));
    // The parentheses around the braces are needed: without them the preprocessor would take the
    // comma between the values as one between macro arguments.
    QCOMPARE(h.data_vector(), QVector<double>({1, 2}));
    QCOMPARE(h.dataSD_vector(), QVector<double>({3, 4}));
    QVERIFY(!h.setData(QVector<double> {1, 2}, QVector<double> {3}));
    QVERIFY(h.setBoxData(QVector<double> {0, 1}, QVector<double> {7, 8}));
    QCOMPARE(h.boxDataLow(), DoubleList({0, 1}));
    // Each kind of data drops the other: the floating bars remove the deviations {3, 4} set above,
    // and the plain values set next remove the low ends again.
    QVERIFY(h.dataSD().isEmpty());
    QVERIFY(h.setData(QVector<double> {5}));
    QVERIFY(h.boxDataLow().isEmpty());

    std::vector<double> high {6, 7, 8};
    QVERIFY(h.setData(std::vector<double> {1, 2, 3}, std::vector<double> {1, 1, 1}));
    QCOMPARE(h.data_std_vector(), std::vector<double>({1, 2, 3}));
    QCOMPARE(h.dataSD_std_vector(), std::vector<double>({1, 1, 1}));
    // One low end against three high ends is refused, and the values from the earlier call are
    // still there.
    QVERIFY(!h.setBoxData(std::vector<double> {1}, high));
    QCOMPARE(h.data(), DoubleList({1, 2, 3}));
    QVERIFY(h.setBoxData(std::vector<double> {1, 2, 3}, high));
    QCOMPARE(h.data(), DoubleList({6, 7, 8}));
    QVERIFY(h.setData(std::vector<double> {2}));
    QVERIFY(h.boxDataLow().isEmpty() && h.dataSD().isEmpty());
}

// Rows give a series, whether deviations count, and the expected answer and range. At most one of
// sd and low is filled in a row, because a series cannot hold both.
void TestHistPlot::seriesRange_data()
{
    QTest::addColumn<DoubleList>("data");
    QTest::addColumn<DoubleList>("sd");
    QTest::addColumn<DoubleList>("low");
    QTest::addColumn<bool>("withSD");
    QTest::addColumn<bool>("result");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");

    // Without a usable value the result is false, yet both outputs are still written, as 0.
    QTest::newRow("empty") << DoubleList {} << DoubleList {} << DoubleList {} << true << false
                           << 0.0 << 0.0;
    QTest::newRow("values") << DoubleList {3, -2, 7} << DoubleList {} << DoubleList {} << false
                            << true << -2.0 << 7.0;
    // The tops are 3+5=8, -2+4=2 and 7+0.5=7.5, so the maximum comes from the first bar and not
    // from the tallest. Deviations are not subtracted: the minimum stays -2 instead of becoming
    // -6.
    QTest::newRow("deviations raise the top only")
        << DoubleList {3, -2, 7} << DoubleList {5, 4, 0.5} << DoubleList {} << true << true << -2.0
        << 8.0;
    QTest::newRow("deviations off") << DoubleList {3, -2, 7} << DoubleList {5, 4, 0.5}
                                    << DoubleList {} << false << true << -2.0 << 7.0;
    // The low ends of floating bars do not count.
    QTest::newRow("floating bars")
        << DoubleList {3, 7} << DoubleList {} << DoubleList {-50, 1} << true << true << 3.0 << 7.0;
    // Values that are not numbers stand for missing ones and are left out.
    const double nan = qQNaN();
    // Comparisons with NaN are false, so order matters. A running minimum written as a < b ? a : b
    // would go from -2 to NaN, then to 7 and 3, and lose the true lowest value.
    QTest::newRow("missing value after the lowest")
        << DoubleList {-2, nan, 7, 3} << DoubleList {} << DoubleList {} << false << true << -2.0
        << 7.0;
    // A range that simply started from the first value would be NaN here, and no later comparison
    // could replace it.
    QTest::newRow("missing first value")
        << DoubleList {nan, 4, 1} << DoubleList {} << DoubleList {} << false << true << 1.0 << 4.0;
    // Only the deviation is missing, so the bar still counts with its bare value 3. The maximum is
    // 7+1=8.
    QTest::newRow("missing deviation")
        << DoubleList {3, 7} << DoubleList {nan, 1} << DoubleList {} << true << true << 3.0 << 8.0;
    QTest::newRow("all missing") << DoubleList {nan, nan} << DoubleList {} << DoubleList {}
                                 << false << false << 0.0 << 0.0;
}

void TestHistPlot::seriesRange()
{
    QFETCH(DoubleList, data);
    QFETCH(DoubleList, sd);
    QFETCH(DoubleList, low);
    QFETCH(bool, withSD);
    Hist h;
    // The filled column picks the setter. An accepted setter call also clears what the others
    // stored, so only one of them may run.
    if (!low.isEmpty())
        QVERIFY(h.setBoxData(low, data));
    else if (!sd.isEmpty())
        QVERIFY(h.setData(data, sd));
    else
        QVERIFY(h.setData(data));
    // No row expects 99, so an output that vertRange() left unwritten would be noticed.
    double min = 99, max = 99;
    QTEST(h.vertRange(min, max, withSD), "result");
    QTEST(min, "min");
    QTEST(max, "max");
}

// Covers how legend items take their look from defaults, from explicit arguments or from a series,
// and then how a chart keeps its list of them.
void TestHistPlot::legendItems()
{
    // The default pen of a legend item has round caps and joins, unlike the square and bevelled
    // pen of a new series, so the two are not interchangeable in comparisons.
    const QPen roundPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const HistPlotLegendItem plain;
    QCOMPARE(plain.text(), QString("Legend item"));
    QCOMPARE(plain.brush(), QBrush(Qt::black));
    QCOMPARE(plain.pen(), roundPen);
    const HistPlotLegendItem named("A");
    QCOMPARE(named.text(), QString("A"));
    QCOMPARE(named.pen(), roundPen);
    const HistPlotLegendItem withBrush("B", QBrush(Qt::red));
    QCOMPARE(withBrush.brush(), QBrush(Qt::red));
    QCOMPARE(withBrush.pen(), roundPen);
    const HistPlotLegendItem full("C", QBrush(Qt::green), QPen(Qt::blue, 2));
    QCOMPARE(full.pen(), QPen(Qt::blue, 2));

    Hist h;
    h.setBrush(QBrush(Qt::yellow));
    h.setPen(QPen(Qt::red, 4));
    const HistPlotLegendItem fromSeries("D", h);
    QCOMPARE(fromSeries.brush(), h.brush());
    QCOMPARE(fromSeries.pen(), h.pen());

    const BoxItem box;
    const BoxPlotLegendItem fromBox("E", box);
    // An item made from a box takes over its pen but has no fill, whereas one made from a bar
    // series takes both pen and brush.
    QCOMPARE(fromBox.brush().style(), Qt::NoBrush);
    QCOMPARE(fromBox.pen(), box.pen());
    QCOMPARE(BoxPlotLegendItem().text(), QString("Legend item"));

    HistPlot plot;
    plot.addLegendItem(named);
    // Adding a list appends to what is there: one item plus two makes three, with "C" last.
    // Setting a list replaces everything.
    plot.addLegendItemItems({withBrush, full});
    QCOMPARE(plot.legendItems().size(), 3);
    QCOMPARE(plot.legendItems().at(2).text(), QString("C"));
    plot.setLegendItemItems({fromSeries});
    QCOMPARE(plot.legendItems().size(), 1);
    QCOMPARE(plot.legendItems().first().text(), QString("D"));
    plot.clearLegendItems();
    QVERIFY(plot.legendItems().isEmpty());
}

namespace {

// A template lets the same checks run on the concrete chart types, including the enum value
// reached through Chart. A failing QCOMPARE returns from this function only, so the caller goes on
// with its next check.
template<typename Chart> void checkDefaults()
{
    Chart c;
    QCOMPARE(c.horzLabels(),
             QStringList({"Category 1", "Category 2", "Category 3", "Category 4", "Category 5"}));
    QCOMPARE(c.horzLabelsOrientation(), Qt::Vertical);
    QCOMPARE(c.scaleType(), Chart::ScaleAutomatic);
    QCOMPARE(c.vertMin(), 0.0);
    QCOMPARE(c.vertMax(), 100.0);
    QCOMPARE(c.vertRange(), 100.0);
    QCOMPARE(c.vertGrid(), 10.0);
    QCOMPARE(c.vertGridStart(), 0.0);
    QCOMPARE(c.precision(), 1);
    QCOMPARE(c.histSpacePercent(), 5.0);
    QVERIFY(!c.fastDrawing());
    QCOMPARE(c.textColor(), QColor(Qt::black));
    QCOMPARE(c.bkgColor(), QColor(Qt::white));
    QVERIFY(c.autoFillBackground());
    QCOMPARE(c.borderPen(),
             QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(c.gridPen(), QPen(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    // The expected fonts are derived from the application font, so the test does not depend on the
    // fonts of the platform. Titles differ from it in weight alone.
    QFont bold = QApplication::font();
    bold.setWeight(75);
    QCOMPARE(c.titleFont(), bold);
    QCOMPARE(c.axisTitleFont(), bold);
    QCOMPARE(c.axisFont(), QApplication::font());
    QCOMPARE(c.legendFont(), QApplication::font());
    QVERIFY(c.showTitle() && c.showHorzTitle() && c.showHorzScale() && c.showVertTitle()
            && c.showVertScale() && c.showVertGrid());
    QVERIFY(!c.showLegend());
    QCOMPARE(c.legendAlignment(), Qt::AlignRight);
    QVERIFY(c.title().isEmpty() && c.horzTitle().isEmpty() && c.vertTitle().isEmpty());
}

} // namespace

void TestHistPlot::defaults()
{
    checkDefaults<HistPlot>();
    checkDefaults<BoxPlot>();
    HistPlot h;
    QCOMPARE(h.maxHistWidthPercent(), 50.0);
    QVERIFY(!h.drawWithSD());
    BoxPlot b;
    QCOMPARE(b.maxBoxWidthPercent(), 50.0);
    QVERIFY(!b.drawWithOutliers());
}

void TestHistPlot::rangeSetters_data()
{
    // A small script: calls are separated by semicolons, and each call's name and numbers by
    // spaces. Every row starts from the defaults, a range of 0 to 100 with the grid starting at 0.
    QTest::addColumn<QString>("calls");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("gridStart");

    // The grid start is pushed inside the range by each end.
    QTest::newRow("min above the grid start") << "min 20" << 20.0 << 100.0 << 80.0 << 20.0;
    // The start of 30 already lies above the new minimum, so it is kept. With the default start of
    // 0, the same call would move it to 20.
    QTest::newRow("min below the grid start") << "start 30;min 20" << 20.0 << 100.0 << 80.0 << 30.0;
    QTest::newRow("max below the grid start") << "start 30;max 10" << 0.0 << 10.0 << 10.0 << 10.0;
    QTest::newRow("both") << "minmax -5 5" << -5.0 << 5.0 << 10.0 << 0.0;
    // The minimum is set first and lifts the grid start from 0 to 200; the maximum of 300 then has
    // nothing to pull down.
    QTest::newRow("both, above") << "minmax 200 300" << 200.0 << 300.0 << 100.0 << 200.0;
    // Set in order: the max then pulls the start below the min.
    QTest::newRow("max below min") << "minmax 50 40" << 50.0 << 40.0 << -10.0 << 40.0;
    // Only the setters of the two ends move the grid start. Its own setter takes any value, even
    // one outside the range.
    QTest::newRow("start without limits") << "start -1000" << 0.0 << 100.0 << 100.0 << -1000.0;
}

void TestHistPlot::rangeSetters()
{
    QFETCH(QString, calls);
    // Takes the shared base class, because the range setters and getters are reached through it on
    // both charts. QTEST compares with the named column of the current row.
    auto run = [&](HistPlotBase &c) {
        for (const QString &call : calls.split(';')) {
            const QStringList w = call.split(' ');
            if (w[0] == "min")
                c.setVertMin(w[1].toDouble());
            else if (w[0] == "max")
                c.setVertMax(w[1].toDouble());
            else if (w[0] == "start")
                c.setVertGridStart(w[1].toDouble());
            else
                c.setVertMinMax(w[1].toDouble(), w[2].toDouble());
        }
        QTEST(c.vertMin(), "min");
        QTEST(c.vertMax(), "max");
        QTEST(c.vertRange(), "range");
        QTEST(c.vertGridStart(), "gridStart");
    };
    HistPlot h;
    run(h);
    BoxPlot b;
    run(b);
}

// Out-of-range input is handled in two ways: numbers are moved to the nearest limit, while
// alignments and label lists that cannot be used are ignored and the old setting stays.
void TestHistPlot::limitedSetters()
{
    HistPlot h;
    BoxPlot b;
    // The list type is written out because &h and &b have different types, from which no common
    // element type could be deduced.
    for (HistPlotBase *c : std::initializer_list<HistPlotBase *> {&h, &b}) {
        c->setPrecision(25);
        QCOMPARE(c->precision(), 20);
        c->setPrecision(-1);
        QCOMPARE(c->precision(), 0);
        c->setPrecision(3);
        QCOMPARE(c->precision(), 3);
        c->setVertGrid(-2);
        QCOMPARE(c->vertGrid(), 0.0);
        c->setVertGrid(0.25);
        QCOMPARE(c->vertGrid(), 0.25);
        c->setVertGrid(0);
        QCOMPARE(c->vertGrid(), 0.0);

        // Top is set first because it is not the default, so the checks show that the centre flags
        // keep the last good value rather than reset to right.
        c->setLegendAlignment(Qt::AlignTop);
        c->setLegendAlignment(Qt::AlignHCenter);
        QCOMPARE(c->legendAlignment(), Qt::AlignTop);
        c->setLegendAlignment(Qt::AlignVCenter);
        QCOMPARE(c->legendAlignment(), Qt::AlignTop);
        for (Qt::AlignmentFlag a : {Qt::AlignLeft, Qt::AlignBottom, Qt::AlignRight}) {
            c->setLegendAlignment(a);
            QCOMPARE(c->legendAlignment(), a);
        }

        c->setHorzLabels({"a", "b"});
        // An empty list is refused, so the labels cannot be removed this way.
        c->setHorzLabels({});
        QCOMPARE(c->horzLabels(), QStringList({"a", "b"}));
    }
}

void TestHistPlot::adjustGrid_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("grid");

    // The mantissa of the range picks the factor: up to 1.5, 2.5, ... 5.5,
    // then 10. (Ranges exactly on a limit fall either way in floating point.)
    QTest::newRow("100") << 100.0 << 10.0;
    QTest::newRow("1.4") << 140.0 << 10.0;
    // 160 is 1.6 times 10^2. The mantissa is over 1.5, so the factor is 2, and the step is that
    // factor times one power of ten less: 2 * 10 = 20. Likewise 0.44 has mantissa 4.4 and factor
    // 4, giving 0.04.
    QTest::newRow("1.6") << 160.0 << 20.0;
    QTest::newRow("2.4") << 24.0 << 2.0;
    QTest::newRow("2.6") << 26.0 << 3.0;
    QTest::newRow("3") << 3.0 << 0.3;
    QTest::newRow("4.4") << 0.44 << 0.04;
    QTest::newRow("4.6") << 0.46 << 0.05;
    QTest::newRow("5.4") << 5400.0 << 500.0;
    // Above 5.5 the factor jumps straight to 10, so 56 gets a step of 10 and not 6.
    QTest::newRow("5.6") << 56.0 << 10.0;
    QTest::newRow("9.9") << 9.9 << 1.0;
    // A range of zero or less has no usable mantissa. The step becomes 0 and does not keep the
    // default of 10.
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -20.0 << 0.0;
}

void TestHistPlot::adjustGrid()
{
    QFETCH(double, range);
    QFETCH(double, grid);
    HistPlot h;
    h.setVertMinMax(0, range);
    h.adjustGrid();
    // The step comes from powers of ten and may be off in the last digits, so it is compared with
    // a tolerance: relative above 1 (5e-10 for a step of 500), absolute below. On failure, 17
    // digits are printed, enough to tell any two doubles apart.
    QVERIFY2(std::abs(h.vertGrid() - grid) <= 1e-12 * qMax(1.0, grid),
             qPrintable(QString::number(h.vertGrid(), 'g', 17)));
    // The range and its ends stay.
    QCOMPARE(h.vertMax(), range);
}

// Setters only store their value; the caller repaints with update() once all changes are made. A
// setter that repaints by itself would break this rule and raise the count.
void TestHistPlot::settersNeverRepaint()
{
    HistPlot h;
    // The size is set before the counter exists, so resizing is not among the calls judged here.
    h.resize(300, 200);
    PaintCounter counter(&h);
    const int id = h.addHist(QString());
    h.hist(id)->setData(DoubleList {1, 2, 3});
    // This renumbers the series to 1500 and 1501, so the removal that follows finds its id and
    // takes the successful path.
    h.setHistCount(2);
    h.removeHist(1501);
    h.setHorzLabels({"x", "y"});
    h.setHorzLabelsOrientation(Qt::Horizontal);
    h.setScaleType(HistPlot::ScaleFixed);
    h.setVertMinMax(-1, 7);
    h.setVertGrid(2);
    h.setVertGridStart(1);
    h.setPrecision(2);
    h.adjustGrid();
    h.setTitle("t");
    h.setHorzTitle("h");
    h.setVertTitle("v");
    h.setTitleFont(QFont("Sans", 20));
    h.setAxisTitleFont(QFont("Sans", 15));
    h.setAxisFont(QFont("Sans", 7));
    h.setLegendFont(QFont("Sans", 9));
    h.setTextColor(Qt::red);
    h.setBorderPen(QPen(Qt::blue));
    h.setGridPen(QPen(Qt::green));
    h.setShowTitle(false);
    h.setShowHorzTitle(false);
    h.setShowVertTitle(false);
    h.setShowHorzScale(false);
    h.setShowVertScale(false);
    h.setShowLegend(true);
    h.setLegendAlignment(Qt::AlignBottom);
    h.addLegendItem(HistPlotLegendItem("a"));
    h.setFastDrawing(true);
    h.setMaxHistWidthPercent(30);
    h.setHistSpacePercent(2);
    h.setDrawWithSD(true);
    QCOMPARE(counter.paints(), 0);
    // One explicit update must be counted. This proves that the counter works and that the zero
    // above is not empty.
    h.update();
    QCOMPARE(counter.paints(), 1);

    BoxPlot b;
    b.resize(300, 200);
    PaintCounter boxCounter(&b);
    b.addBox(QString());
    b.setMaxBoxWidthPercent(20);
    b.setBoxSpacePercent(1);
    b.setDrawWithOutliers(true);
    b.hist(1500)->setOutliersStyle(BoxItem::OutliersStar);
    QCOMPARE(boxCounter.paints(), 0);
}

// Fixes what the meta-object system exposes: property names, direct superclass and number of
// methods. Forms and setProperty() calls refer to properties by name, so renaming one breaks them
// without a compile error.
void TestHistPlot::properties()
{
    const QStringList common {"m_sTitle",        "m_sHorzTitle", "m_sVertTitle", "m_fontTitle",
                              "m_fontAxisTitle", "m_fontAxis",   "m_crBkg",      "m_crText",
                              "m_fVertMin",      "m_fVertMax",   "m_fVertGrid",  "m_fGridYStartAt"};
    const QStringList hist
        = common + QStringList({"m_fMaxHistWidthPercent", "m_fHistSpacePercent", "m_bDrawWithSD"});
    const QStringList box = common
        + QStringList({"m_fMaxBoxWidthPercent", "m_fBoxSpacePercent", "m_bDrawWithOutliers"});
    // List comparison goes element by element, so the order of the names counts as well as their
    // presence.
    QCOMPARE(designerProperties(HistPlot::staticMetaObject), hist);
    QCOMPARE(designerProperties(BoxPlot::staticMetaObject), box);
    // HistPlotBase does not appear in the meta-object chain, although both charts can be used as
    // one.
    QCOMPARE(HistPlot::staticMetaObject.superClass(), &QFrame::staticMetaObject);
    QCOMPARE(BoxPlot::staticMetaObject.superClass(), &QFrame::staticMetaObject);
    // Subtracting the offset leaves out inherited methods. A new signal, slot or invokable method
    // in HistPlot changes this number.
    QCOMPARE(HistPlot::staticMetaObject.methodCount() - HistPlot::staticMetaObject.methodOffset(),
             4);

    // Designer reaches the settings through the properties.
    HistPlot h;
    const QFont font("Serif", 17);
    const QList<QPair<const char *, QVariant>> values {{"m_sTitle", "T"},
                                                       {"m_sHorzTitle", "H"},
                                                       {"m_sVertTitle", "V"},
                                                       {"m_fontTitle", font},
                                                       {"m_fontAxisTitle", font},
                                                       {"m_fontAxis", font},
                                                       {"m_crBkg", QColor(Qt::red)},
                                                       {"m_crText", QColor(Qt::blue)},
                                                       {"m_fVertMin", -3.0},
                                                       {"m_fVertMax", 9.0},
                                                       {"m_fVertGrid", 1.5},
                                                       {"m_fGridYStartAt", 0.5},
                                                       {"m_fMaxHistWidthPercent", 33.0},
                                                       {"m_fHistSpacePercent", 7.0},
                                                       {"m_bDrawWithSD", true}};
    for (const auto &v : values) {
        // setProperty() returns false for a name that is not declared, even though it then stores
        // a dynamic property which reads back correctly. The result must therefore be checked too;
        // the name is printed on failure.
        QVERIFY2(h.setProperty(v.first, v.second), v.first);
        QCOMPARE(h.property(v.first), v.second);
    }
    // Reading through the ordinary getters shows that the properties reach the real settings. The
    // range follows from the two ends: 9 - (-3) = 12.
    QCOMPARE(h.histSpacePercent(), 7.0);
    QCOMPARE(h.vertRange(), 12.0);
    QCOMPARE(h.bkgColor(), QColor(Qt::red));

    BoxPlot b;
    QVERIFY(b.setProperty("m_fBoxSpacePercent", 9.0));
    // The box chart has its own property name for the spacing, but the value is read with the
    // getter it shares with the bar chart.
    QCOMPARE(b.histSpacePercent(), 9.0);
    QVERIFY(b.setProperty("m_fMaxBoxWidthPercent", 40.0));
    QCOMPARE(b.maxBoxWidthPercent(), 40.0);
    QVERIFY(b.setProperty("m_bDrawWithOutliers", true));
    QVERIFY(b.drawWithOutliers());
}

void TestHistPlot::mouseSignals()
{
    // decltype(chart) is a reference type, so the reference is removed before the class can be
    // used to name its signals. The spies are created before any event is sent, since they record
    // only what is emitted after that.
    auto check = [](auto &chart) {
        using Chart = std::remove_reference_t<decltype(chart)>;
        chart.resize(200, 150);
        chart.show();
        QSignalSpy press(&chart, &Chart::mousePress);
        QSignalSpy release(&chart, &Chart::mouseRelease);
        QSignalSpy move(&chart, &Chart::mouseMove);
        QSignalSpy wheel(&chart, &Chart::mouseWheel);
        // Every event has its own coordinates, so swapped axes or values taken from another event
        // would show. Press and release also use different buttons, and both must be reported.
        QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
        QTest::mouseRelease(&chart, Qt::RightButton, Qt::NoModifier, QPoint(56, 78));
        MouseInput::move(&chart, QPoint(90, 21), Qt::LeftButton);
        QVERIFY(MouseInput::wheel(&chart, QPoint(43, 65), -120));
        // The counts are read after all four events, so a signal also emitted for the wrong kind
        // of event would give 2 instead of 1.
        QCOMPARE(press.size(), 1);
        QCOMPARE(press.first(), QVariantList({12, 34}));
        QCOMPARE(release.size(), 1);
        QCOMPARE(release.first(), QVariantList({56, 78}));
        QCOMPARE(move.size(), 1);
        QCOMPARE(move.first(), QVariantList({90, 21}));
        QCOMPARE(wheel.size(), 1);
        // The wheel signal carries the turn as a third value, with its sign kept.
        QCOMPARE(wheel.first(), QVariantList({43, 65, -120}));
    };
    HistPlot h;
    check(h);
    BoxPlot b;
    check(b);
}

// Supplies main() and the QApplication that the widgets and QApplication::font() need. The moc
// include after it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestHistPlot)
#include "tst_histplot.moc"
