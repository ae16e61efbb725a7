#include "plotdeck4/powergauge.h"

#include <QtTest>
#include <functional>
#include <memory>

// What the bar gauge paints: how far the bar fills, its colours and scale.

using GaugeAction = std::function<void(PowerGauge &)>;
Q_DECLARE_METATYPE(GaugeAction)

namespace {

const QColor white(Qt::white), black(Qt::black), blue(Qt::blue), red(Qt::red);

// A shown 200 x 300 gauge with its bar read from the pixels of one column
// inside the bar: the frame's top row, the rows of the bar below it and the
// frame row under the bar's bottom row.
struct GaugeFixture
{
    PowerGauge g;
    QImage img;
    int x = 0; // a column inside the bar
    int frameTop = -1;
    int bottom = -1; // the bar's bottom row, just above the frame

    GaugeFixture()
    {
        g.resize(200, 300);
        g.show();
        if (!QTest::qWaitForWindowExposed(&g))
            qWarning("GaugeFixture: window not exposed");
    }

    void paint()
    {
        img = g.grab().toImage();
        x = img.width() - 15;
        int y = img.height() - 1;
        while (y > 0 && color(y) != black)
            --y;
        bottom = y - 1;
        y = bottom;
        // The bar's rows hold no black of their own in these tests.
        while (y > 0 && color(y) != black)
            --y;
        frameTop = y;
    }

    QColor color(int y) const { return img.pixelColor(x, y); }
    // P: rows from the top row, under the frame, to the bottom row.
    int p() const { return bottom - frameTop; }

    // Rows of the colour counted up from the bottom row without a break.
    int rowsOf(const QColor &c, int from) const
    {
        int n = 0;
        while (from - n > frameTop && color(from - n) == c)
            ++n;
        return n;
    }
};

} // namespace

class TestPowerGaugeDraw : public QObject
{
    Q_OBJECT
private slots:
    void singleValueFillsTheBar_data();
    void singleValueFillsTheBar();
    void stackedSectionsAreHeightsFromZero_data();
    void stackedSectionsAreHeightsFromZero();
    void rampRunsRedYellowGreen();
    void rampAtTheMinimumIsOneRedRow();
    void scaleTicksFollowTheGrid_data();
    void scaleTicksFollowTheGrid();
    void valueTextsOnlyOnBandsTallEnough();
};

void TestPowerGaugeDraw::singleValueFillsTheBar_data()
{
    QTest::addColumn<GaugeAction>("action");
    QTest::addColumn<double>("fraction"); // of P, rows above the bottom row; -1: no bar

    QTest::newRow("default 5.0 of 0 .. 10") << GaugeAction([](PowerGauge &) {}) << 0.5;
    QTest::newRow("minimum") << GaugeAction([](PowerGauge &g) { g.setValue(0); }) << 0.0;
    QTest::newRow("below the minimum") << GaugeAction([](PowerGauge &g) { g.setValue(-0.1); })
                                       << -1.0;
    QTest::newRow("maximum") << GaugeAction([](PowerGauge &g) { g.setValue(10); }) << 1.0;
    QTest::newRow("above the maximum") << GaugeAction([](PowerGauge &g) { g.setValue(1e300); })
                                       << 1.0;
    QTest::newRow("not a number")
        << GaugeAction([](PowerGauge &g) { g.setValue(std::nan("")); }) << -1.0;
    QTest::newRow("offset range") << GaugeAction([](PowerGauge &g) {
        g.setRange(-10.0, 30.0);
        g.setValue(20.0);
    }) << 0.75;
    QTest::newRow("without the scale") << GaugeAction([](PowerGauge &g) {
        g.setDrawScale(false);
        g.setValue(2.5);
    }) << 0.25;
}

// s = trunc(P x (value - min) / range): rows bottom - s .. bottom in the value colour.
void TestPowerGaugeDraw::singleValueFillsTheBar()
{
    QFETCH(GaugeAction, action);
    QFETCH(double, fraction);

    GaugeFixture f;
    action(f.g);
    f.paint();
    QVERIFY(f.p() > 100);
    const int rows = f.rowsOf(blue, f.bottom);
    if (fraction < 0) {
        QCOMPARE(rows, 0);
        QCOMPARE(f.color(f.bottom), white);
    } else {
        // A full bar reaches the frame, which covers the top row.
        QCOMPARE(rows, qMin(int(f.p() * fraction) + 1, f.p()));
    }
}

void TestPowerGaugeDraw::stackedSectionsAreHeightsFromZero_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("firstFraction");
    QTest::addColumn<double>("secondFraction"); // -1: up to the top

    QTest::newRow("4 and 4 fill 80 %") << QList<double>{4, 4} << 0.4 << 0.4;
    QTest::newRow("8 and 8: the second is cut") << QList<double>{8, 8} << 0.8 << -1.0;
    QTest::newRow("a negative section is left out") << QList<double>{-3, 5} << 0.0 << 0.5;
}

void TestPowerGaugeDraw::stackedSectionsAreHeightsFromZero()
{
    QFETCH(QList<double>, values);
    QFETCH(double, firstFraction);
    QFETCH(double, secondFraction);

    GaugeFixture f;
    f.g.setSectionCount(2);
    f.g.setSectionValues(values);
    f.paint();
    const int first = qRound(f.p() * firstFraction);
    QCOMPARE(f.rowsOf(blue, f.bottom), first);
    const int second = f.rowsOf(red, f.bottom - first);
    if (secondFraction < 0) {
        QCOMPARE(f.bottom - first - second, f.frameTop);
        // Nothing above the bar.
        QCOMPARE(f.color(f.frameTop - 1), white);
    } else {
        QCOMPARE(second, qRound(f.p() * secondFraction));
        QCOMPARE(f.color(f.bottom - first - second), white);
    }
}

// The ramp belongs to the rows: red at the bottom, yellow half way, green near the top.
void TestPowerGaugeDraw::rampRunsRedYellowGreen()
{
    GaugeFixture f;
    f.g.setMonochrome(false);
    f.g.setValue(10);
    f.paint();
    const int p = f.p();
    QCOMPARE(f.color(f.bottom), red);
    const QColor middle = f.color(f.bottom - p / 2);
    QCOMPARE(middle.red(), 255);
    QVERIFY(middle.green() > 240);
    const QColor top = f.color(f.frameTop + 1);
    QCOMPARE(top.green(), 255);
    QVERIFY(top.red() < 20);
    QCOMPARE(top.blue(), 0);
    // A lower value keeps the colours of the rows it covers.
    f.g.setValue(5);
    const QColor before = f.color(f.bottom - p / 4);
    f.paint();
    QCOMPARE(f.color(f.bottom - p / 4), before);
    QCOMPARE(f.color(f.bottom - p / 2 - 2), white);
}

void TestPowerGaugeDraw::rampAtTheMinimumIsOneRedRow()
{
    GaugeFixture f;
    f.g.setMonochrome(false);
    f.g.setValue(0);
    f.paint();
    QCOMPARE(f.color(f.bottom), red);
    QCOMPARE(f.color(f.bottom - 1), white);
}

void TestPowerGaugeDraw::scaleTicksFollowTheGrid_data()
{
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("ticks"); // between the end lines
    QTest::newRow("grid 1 on 0 .. 10") << 1.0 << 9;
    QTest::newRow("grid 2.5") << 2.5 << 3;
    QTest::newRow("grid 0: end labels only") << 0.0 << 0;
    QTest::newRow("negative grid") << -1.0 << 0;
}

// Ticks run across the tick column, between its top and bottom lines.
void TestPowerGaugeDraw::scaleTicksFollowTheGrid()
{
    QFETCH(double, grid);
    QFETCH(int, ticks);

    GaugeFixture f;
    f.g.setGrid(grid);
    f.g.setValue(0);
    f.paint();
    // The tick column's left line: the second black column, left of the
    // bar's own left edge, that runs from the bar's top to its bottom row.
    QVector<int> fullColumns;
    for (int x = f.x; x > 0 && fullColumns.size() < 2; --x) {
        bool full = true;
        for (int y = f.frameTop; y <= f.bottom && full; ++y)
            full = f.img.pixelColor(x, y) == black;
        if (full)
            fullColumns << x;
    }
    QCOMPARE(fullColumns.size(), 2);
    const int line = fullColumns.last();
    QVERIFY(line > 0);
    int found = 0;
    for (int y = f.frameTop + 2; y < f.bottom - 1; ++y)
        if (f.img.pixelColor(line + 5, y) == black)
            ++found;
    QCOMPARE(found, ticks);
}

// Text goes on a band only when the band is taller than a 6-point line;
// its rectangle is filled with the background.
void TestPowerGaugeDraw::valueTextsOnlyOnBandsTallEnough()
{
    GaugeFixture f;
    f.g.setDrawValueOnBar(true);
    f.g.setSectionCount(2);
    f.g.setSectionValues(QList<double>{0.2, 6});
    f.paint();
    const int low = f.rowsOf(blue, f.bottom);
    QVERIFY(low > 0);
    QVERIFY(low < QFontMetrics(QFont(f.g.fontValue().family(), 6)).height());
    // The low band is solid blue across the bar; the tall one carries text.
    for (int x = f.img.width() - 60; x < f.img.width() - 12; ++x)
        for (int y = f.bottom - low + 1; y <= f.bottom; ++y)
            QCOMPARE(f.img.pixelColor(x, y), blue);
    const int cy = f.bottom - low - qRound(f.p() * 0.6) / 2;
    int light = 0;
    for (int x = f.img.width() - 100; x < f.img.width() - 12; ++x)
        if (f.img.pixelColor(x, cy) == white)
            ++light;
    QVERIFY(light > 0);
}

QTEST_MAIN(TestPowerGaugeDraw)
#include "tst_powergaugedraw.moc"
