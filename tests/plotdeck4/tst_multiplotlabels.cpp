/*
 * Checks how MultiPlot stores, finds and paints its VexaLabel objects. The small helpers build one
 * kind of label each, and the tests add these to a fresh widget, so no test depends on what
 * another left behind. Storage and search tests work on a bare MultiPlot and compare ids, which
 * count up from 1 in the order of adding. Painting tests use MultiPlotFixture instead: they set up
 * labels, take an image, then compare single pixels at places given by xOf(), yOf() and row(). The
 * image is a snapshot, so it must be taken again after a change to the widget.
 */
#include "multiplotfixture.h"
#include "plotdeck4/vexalabel.h"

#include <QtTest>

using LabelList = QList<VexaLabel>;
// Test data columns hold their values as QVariant, so the list type has to be known to the
// meta-type system before addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(LabelList)

namespace {

VexaLabel timeLine(uint ms)
{
    return VexaLabel(ms, QString(), QString(), Qt::red);
}

VexaLabel point(uint signal, uint ms, double value = 50, QColor c = Qt::red)
{
    // The third argument picks the constructor: a double makes a point, while a uint in the same
    // place makes a signal period.
    return VexaLabel(signal, ms, value, QString(), QString(), c);
}

VexaLabel timePeriod(uint s, uint e, QColor c = Qt::green)
{
    // The trailing true matters: two uints, two strings and a colour without it make a line on one
    // signal, with the first number read as the signal.
    return VexaLabel(s, e, QString(), QString(), c, true);
}

VexaLabel signalPeriod(uint signal, uint s, uint e, QColor c = Qt::green)
{
    return VexaLabel(signal, s, e, QString(), QString(), c);
}

VexaLabel named(const QString &name, const QString &desc, uint ms)
{
    return VexaLabel(ms, name, desc, Qt::red);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself but supplies the rows for the slot it is named after.
class TestMultiPlotLabels : public QObject
{
    Q_OBJECT
private slots:
    void idsAndStore();
    void findByNameAndDescription();
    void findByTime_data();
    void findByTime();
    void periodBands();
    void markers();
    void markersOffAndOutsideWindow();
    void markersOnWindowEdges_data();
    void markersOnWindowEdges();
    void manyLabelsDrawnLikeFew();
    void oddValuesDrawAndSearchSafely();
};

void TestMultiPlotLabels::idsAndStore()
{
    MultiPlot w;
    QCOMPARE(w.addLabel(named("a", "", 100)), 1u);
    QCOMPARE(w.addLabel(named("b", "", 200)), 2u);
    QCOMPARE(w.addLabel(VexaLabel()), 3u); // stored unchecked
    QCOMPARE(w.label(2).name(), QStringLiteral("b"));
    // An unknown id gives a label of UnknownType, the same type as the empty label stored under id
    // 3, so the type alone does not tell whether an id exists.
    QCOMPARE(w.label(99).type(), VexaLabel::UnknownType);
    QVERIFY(!w.changeLabel(99, named("x", "", 0)));
    QVERIFY(!w.removeLabel(99));

    // A change replaces the whole label under the same id and merges nothing: the line named "a"
    // becomes a point and its name is gone.
    QVERIFY(w.changeLabel(1, point(4, 700, 1.5)));
    const VexaLabel changed = w.label(1);
    QCOMPARE(changed.type(), VexaLabel::Point);
    QCOMPARE(changed.signal(), 4u);
    QCOMPARE(changed.position(), 1.5);
    QVERIFY(changed.name().isEmpty());

    QVERIFY(w.removeLabel(2));
    QVERIFY(!w.removeLabel(2));
    const QList<VexaLabel> list = w.labelsList();
    // Ids 1 and 3 are left, and the list keeps them in id order.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).type(), VexaLabel::Point);
    QCOMPARE(list.at(1).type(), VexaLabel::UnknownType);
    QCOMPARE(w.addLabel(timeLine(1)), 4u); // ids are not reused

    w.clearAllLabels();
    QVERIFY(w.labelsList().isEmpty());
    // Clearing restarts the ids at 1, so an id kept from before clearAllLabels() may now mean
    // another label. Setting the plot count also drops the labels but lets the ids run on.
    QCOMPARE(w.addLabel(timeLine(1)), 1u);
    QCOMPARE(w.addLabel(timeLine(2)), 2u);
    QVERIFY(w.setPlotCount(2));
    QVERIFY(w.labelsList().isEmpty());
    QCOMPARE(w.addLabel(timeLine(3)), 3u); // the counter goes on
}

void TestMultiPlotLabels::findByNameAndDescription()
{
    MultiPlot w;
    w.addLabel(named("start", "first", 100));
    w.addLabel(named("Start", "second", 200));
    w.addLabel(named("start", "first", 300));
    // Names are matched with case, and the lowest id wins among equals: ids 1 and 3 are both
    // "start", and the one at 100 ms is returned until it is removed.
    QCOMPARE(w.findLabelByName("start").startTime(), 100u);
    QCOMPARE(w.findLabelByName("Start").startTime(), 200u);
    QCOMPARE(w.findLabelByName("START").type(), VexaLabel::UnknownType);
    QCOMPARE(w.findLabelByDesc("first").startTime(), 100u);
    QCOMPARE(w.findLabelByDesc("second").startTime(), 200u);
    QCOMPARE(w.findLabelByDesc("none").type(), VexaLabel::UnknownType);
    w.removeLabel(1);
    QCOMPARE(w.findLabelByName("start").startTime(), 300u);
}

void TestMultiPlotLabels::findByTime_data()
{
    QTest::addColumn<LabelList>("labels"); // ids 1, 2, ... in list order
    QTest::addColumn<uint>("plot");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("tolerance");
    // The expected value is a label id, with 0 for nothing found.
    QTest::addColumn<uint>("expected");

    // The window is 0..10 s; plot 2 of 3 is hidden.
    QTest::newRow("negative tolerance is twice the window")
        << LabelList {timeLine(5000)} << 0u << 24.9 << -1.0 << 1u;
    // Twice the 10 s window is 20 s. The line at 5 s is 19.9 s away from 24.9 and is found, but
    // 20.1 s away from 25.1 and is not.
    QTest::newRow("beyond twice the window")
        << LabelList {timeLine(5000)} << 0u << 25.1 << -1.0 << 0u;
    // The line is 0.2 s away and the point 0.1 s, so the later label replaces the earlier match.
    QTest::newRow("nearer point wins")
        << LabelList {timeLine(5000), point(0, 5100)} << 0u << 5.2 << 1.0 << 2u;
    QTest::newRow("point of another plot ignored")
        << LabelList {timeLine(5000), point(0, 5100)} << 1u << 5.2 << 1.0 << 1u;
    // Both are 0.2 s away; a later label must be strictly nearer to take over.
    QTest::newRow("equal distance keeps lower id")
        << LabelList {timeLine(5000), point(0, 5000)} << 0u << 5.2 << 1.0 << 1u;
    QTest::newRow("period after point wins")
        << LabelList {point(0, 4000), timePeriod(3000, 6000)} << 0u << 4.5 << 1.0 << 2u;
    // A period around the time counts as 0.9 of the tolerance. With tolerance 1.0 the limit is
    // 0.9, and the point 0.5 s away beats it; in the next row the limit is 0.45 and the period
    // stays.
    QTest::newRow("point after period within 0.9")
        << LabelList {timePeriod(3000, 6000), point(0, 4000)} << 0u << 4.5 << 1.0 << 2u;
    QTest::newRow("point after period beyond 0.9")
        << LabelList {timePeriod(3000, 6000), point(0, 4000)} << 0u << 4.5 << 0.5 << 1u;
    QTest::newRow("later containing period wins")
        << LabelList {timePeriod(3000, 6000), signalPeriod(0, 4000, 5000)} << 0u << 4.5 << 1.0
        << 2u;
    // Tolerance does not widen a period: the time has to lie within 3 to 6 s, however large the
    // tolerance is.
    QTest::newRow("period not containing the time")
        << LabelList {timePeriod(3000, 6000)} << 0u << 6.5 << 100.0 << 0u;
    QTest::newRow("period edges included")
        << LabelList {timePeriod(3000, 6000)} << 0u << 6.0 << 1.0 << 1u;
    QTest::newRow("period outside window")
        << LabelList {timePeriod(11000, 12000)} << 0u << 11.5 << 1.0 << 0u;
    QTest::newRow("label at the left edge") << LabelList {timeLine(0)} << 0u << 0.1 << 1.0 << 1u;
    // The distance is only 0.101 s, well within the tolerance, but the label lies 1 ms past the
    // window's end and is left out.
    QTest::newRow("label right of the window")
        << LabelList {timeLine(10001)} << 0u << 9.9 << 5.0 << 0u;
    // Even an exact hit at distance 0 and a period around the time fail here, because a match must
    // be below the tolerance.
    QTest::newRow("zero tolerance finds nothing")
        << LabelList {timeLine(5000), timePeriod(3000, 6000)} << 0u << 5.0 << 0.0 << 0u;
    QTest::newRow("signal beyond plot count")
        << LabelList {signalPeriod(7, 3000, 6000), point(7, 5000)} << 7u << 5.0 << 1.0 << 0u;
    QTest::newRow("hidden plot") << LabelList {point(2, 5000)} << 2u << 5.0 << 1.0 << 0u;
    QTest::newRow("signal line") << LabelList {VexaLabel(1u, 5000u, QString(), QString(), Qt::red)}
                                 << 1u << 5.3 << 1.0 << 1u;
}

void TestMultiPlotLabels::findByTime()
{
    QFETCH(LabelList, labels);
    QFETCH(uint, plot);
    QFETCH(double, time);
    QFETCH(double, tolerance);
    MultiPlot w;
    // This comes before the labels are added because setting the plot count drops them, and
    // plot(2) needs three plots to exist.
    w.setPlotCount(3);
    w.plot(2)->setShowPlot(false);
    w.setHorzScale(0, 10);
    for (const VexaLabel &l : labels)
        w.addLabel(l);
    QTEST(w.findLabelByTime(plot, time, tolerance), "expected");
}

void TestMultiPlotLabels::periodBands()
{
    MultiPlotFixture f;
    const uint band = f.w.addLabel(timePeriod(2250, 4250, Qt::green));
    f.w.addLabel(signalPeriod(1, 6250, 8250, Qt::cyan));
    f.w.addLabel(signalPeriod(7, 6250, 8250, Qt::magenta)); // no such plot
    // Overlapping the window's end: clipped to it.
    f.w.addLabel(signalPeriod(0, 9250, 20000, QColor(255, 0, 0, 128)));
    QImage img = f.image();
    const QRect all = f.w.plotsRect();
    const int mid = (all.top() + all.bottom()) / 2;

    // Both end columns belong to the band, so x1 and x2 are green and their outer neighbours are
    // white.
    const int x1 = f.xOf(2.25), x2 = f.xOf(4.25);
    QCOMPARE(img.pixelColor(x1, mid), QColor(Qt::green));
    QCOMPARE(img.pixelColor(x2, mid), QColor(Qt::green));
    QCOMPARE(img.pixelColor(x1 - 1, mid), QColor(Qt::white));
    QCOMPARE(img.pixelColor(x2 + 1, mid), QColor(Qt::white));
    QCOMPARE(img.pixelColor(x1, all.top() + 1), QColor(Qt::green));
    QCOMPARE(img.pixelColor(x1, all.top()), QColor(Qt::white));

    // The signal period fills only its own row, one pixel inside it.
    const QRect row1 = f.row(1);
    const int xs = f.xOf(7.25);
    QCOMPARE(img.pixelColor(xs, row1.top() + 1), QColor(Qt::cyan));
    QCOMPARE(img.pixelColor(xs, row1.bottom() - 1), QColor(Qt::cyan));
    QCOMPARE(img.pixelColor(xs, row1.top()), QColor(Qt::white));
    // The period for signal 7 covers this same column, so white in rows 0 and 2 also shows that a
    // label without a plot paints nothing.
    QCOMPARE(img.pixelColor(xs, f.row(0).center().y()), QColor(Qt::white));
    QCOMPARE(img.pixelColor(xs, f.row(2).center().y()), QColor(Qt::white));

    // Alpha is kept: red at half opacity over white.
    const QRect row0 = f.row(0);
    const QColor blended = img.pixelColor(f.xOf(9.5), row0.center().y());
    QCOMPARE(blended.red(), 255);
    // Alpha 128 leaves about 127 of white's green; the range gives room for rounding.
    QVERIFY(blended.green() > 100 && blended.green() < 160);
    QCOMPARE(img.pixelColor(f.xOf(10.0), row0.center().y()).green(), blended.green());

    // Signals are drawn over the bands: a constant signal crossing the band.
    f.w.plot(0)->setData(QVector<double>(101, 50.0));
    // 101 samples at 0.1 s reach from 0 to 10 s, so the signal crosses the column at 5 s.
    f.w.plot(0)->setTimePerSample(0.1);
    // The time period keeps its id but now covers 5 s, which puts green under the data in the
    // column scanned below.
    QVERIFY(f.w.changeLabel(band, timePeriod(0, 10000, Qt::green)));
    img = f.image();
    bool dataOverBand = false;
    for (int y = row0.top(); y <= row0.bottom(); ++y)
        dataOverBand |= img.pixelColor(f.xOf(5.0), y) == QColor(Qt::black);
    QVERIFY(dataOverBand);
}

void TestMultiPlotLabels::markers()
{
    MultiPlotFixture f;
    f.w.addLabel(VexaLabel(5500u, QString(), QString(), Qt::blue)); // time line
    f.w.addLabel(VexaLabel(1u, 3500u, QString(), QString(), Qt::magenta)); // signal line
    f.w.addLabel(point(0, 7500, 50.0, Qt::red));
    // Calibrated plot: the stored value 110 shows as (110 - 10) / 2 = 50.
    f.w.plot(2)->setCalibUse(true);
    f.w.plot(2)->setCalibFactor(2.0);
    f.w.plot(2)->setCalibOffset(10.0);
    f.w.addLabel(point(2, 7500, 110.0, Qt::darkGreen));
    // The marker pen draws in the label colour.
    f.w.setMarkerPen(QPen(Qt::black, 1));
    const QImage img = f.image();

    const QRect all = f.w.plotsRect();
    const int xt = f.xOf(5.5);
    QCOMPARE(img.pixelColor(xt, all.top() + 1), QColor(Qt::blue));
    QCOMPARE(img.pixelColor(xt, all.bottom() - 1), QColor(Qt::blue));
    QCOMPARE(img.pixelColor(xt, all.top()), QColor(Qt::white));

    const QRect row1 = f.row(1);
    const int xl = f.xOf(3.5);
    QCOMPARE(img.pixelColor(xl, row1.top() + 1), QColor(Qt::magenta));
    QCOMPARE(img.pixelColor(xl, row1.bottom() - 1), QColor(Qt::magenta));
    QCOMPARE(img.pixelColor(xl, f.row(0).center().y()), QColor(Qt::white));

    const int xp = f.xOf(7.5);
    // Both points must sit at the height of 50: plot 0 stores that value directly, plot 2 reaches
    // it through its calibration.
    for (int plot : {0, 2}) {
        const QColor c = plot == 0 ? QColor(Qt::red) : QColor(Qt::darkGreen);
        const int y = f.yOf(plot, 50.0);
        QCOMPARE(img.pixelColor(xp, y), c);
        QCOMPARE(img.pixelColor(xp + 10, y + 10), c);
        QCOMPARE(img.pixelColor(xp - 10, y + 10), c);
        QCOMPARE(img.pixelColor(xp + 7, y - 7), c);
        // White beside the centre shows that the cross has diagonal arms, not a horizontal one.
        QCOMPARE(img.pixelColor(xp + 5, y), QColor(Qt::white));
    }
}

void TestMultiPlotLabels::markersOffAndOutsideWindow()
{
    MultiPlotFixture f;
    f.w.addLabel(VexaLabel(10001u, QString(), QString(), Qt::blue)); // just past the right edge
    f.w.addLabel(point(5, 5000, 50.0, Qt::blue)); // no such plot
    f.w.addLabel(point(1, 6000, 50.0, Qt::red));
    QImage img = f.image();
    auto count = [](const QImage &i, const QColor &c) {
        int n = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                n += i.pixelColor(x, y) == c;
        return n;
    };
    // Both labels that must stay hidden are blue, so one count covers them.
    QCOMPARE(count(img, Qt::blue), 0);
    // Two diagonals reaching 10 pixels each way cover about 41 pixels when one pixel wide, so 20
    // leaves a margin.
    QVERIFY(count(img, Qt::red) > 20);
    f.w.setShowMarkers(false);
    img = f.image();
    QCOMPARE(count(img, Qt::red), 0);
}

void TestMultiPlotLabels::markersOnWindowEdges_data()
{
    QTest::addColumn<uint>("ms");
    QTest::addColumn<double>("windowStart");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("0 ms at the start of the recording") << 0u << 0.0 << true;
    QTest::newRow("page boundary, end of the first page") << 10000u << 0.0 << true;
    // 10000 ms is drawn both as the end of 0..10 s and as the start of 10..20 s, so both window
    // ends are inclusive.
    QTest::newRow("page boundary, start of the next page") << 10000u << 10.0 << true;
    QTest::newRow("a millisecond before the window") << 9999u << 10.0 << false;
    QTest::newRow("a millisecond after the window") << 20001u << 10.0 << false;
}

// A time line on either end of the window is drawn there, one or many.
void TestMultiPlotLabels::markersOnWindowEdges()
{
    QFETCH(uint, ms);
    QFETCH(double, windowStart);
    QFETCH(bool, drawn);
    // Few and many labels are painted in different ways, and both must treat the window ends
    // alike.
    for (int labels : {1, 200}) {
        MultiPlotFixture f;
        f.w.setHorzScale(windowStart, windowStart + 10.0);
        f.w.adjustHorzGrid();
        for (int i = 0; i < labels; ++i)
            f.w.addLabel(VexaLabel(ms, QString(), QString(), Qt::blue));
        const QImage img = f.image();
        const int x = f.xOf(ms / 1000.0);
        const int y = f.row(1).center().y();
        if (drawn) {
            QCOMPARE(img.pixelColor(x, y), QColor(Qt::blue));
        } else {
            // One millisecond is far less than a pixel here, so a label wrongly let in could land
            // on the edge column or beside it. The bound keeps the lookup inside the image.
            for (int dx = -1; dx <= 1; ++dx)
                QVERIFY(img.pixelColor(qBound(0, x + dx, img.width() - 1), y) != QColor(Qt::blue));
        }
    }
}

void TestMultiPlotLabels::manyLabelsDrawnLikeFew()
{
    // Enough labels in view that bands and markers take the fast path.
    MultiPlotFixture f;
    const int n = 120;
    // Each index has its own colour, and the blue part tells lines, bands and points apart. With i
    // up to 119, red reaches 238 and green falls to 17; an index above 127 would leave the valid
    // range.
    auto colour = [](int i, int b) { return QColor(i * 2, 255 - i * 2, b); };
    // The last label starts at 50 + 119 * 80 = 9570 ms, so all of them fit in the 10 s window.
    auto at = [](int i) { return uint(50 + i * 80); }; // ms, about 4.6 pixels apart
    for (int i = 0; i < n; ++i) {
        f.w.addLabel(VexaLabel(0u, at(i), QString(), QString(), colour(i, 10)));
        f.w.addLabel(signalPeriod(1, at(i) + 20, at(i) + 40, colour(i, 200)));
        f.w.addLabel(point(2, at(i), 50.0, colour(i, 100)));
    }
    f.w.addLabel(timePeriod(1000, 9000, QColor(255, 0, 0, 128))); // over everything
    const QImage img = f.image();
    const QRect row0 = f.row(0);
    const QRect row1 = f.row(1);
    for (int i = 0; i < n; ++i) {
        const int x = f.xOf(at(i) / 1000.0);
        const QColor line = colour(i, 10);
        // The line keeps its exact colour even under the translucent period added last: markers
        // are painted after the bands, whatever their ids.
        QCOMPARE(img.pixelColor(x, row0.top() + 1), line);
        QCOMPARE(img.pixelColor(x, row0.bottom() - 1), line);
        QVERIFY(img.pixelColor(x, row0.top()) != line);
        const int x1 = f.xOf((at(i) + 20) / 1000.0);
        const int x2 = f.xOf((at(i) + 40) / 1000.0);
        for (int bx = x1; bx <= x2; ++bx) {
            const QColor band = img.pixelColor(bx, row1.top() + 1);
            // Half red gives, for i = 60, red 187, green 67 and blue 100, with 1 allowed for
            // rounding. The strict bounds are enough because no signal band touches the period's
            // edge columns: around 1 s the nearest ones end at 970 ms and start at 1030 ms.
            if (bx > f.xOf(1.0) && bx < f.xOf(9.0)) // half red over the band
                QVERIFY(qAbs(band.red() - (255 + 2 * i) / 2) <= 1
                        && qAbs(band.green() - (255 - 2 * i) / 2) <= 1
                        && qAbs(band.blue() - 100) <= 1);
            else
                QCOMPARE(band, colour(i, 200));
        }
    }
    // The last point's cross lies over the others.
    const int xp = f.xOf(at(n - 1) / 1000.0);
    const int yp = f.yOf(2, 50.0);
    QCOMPARE(img.pixelColor(xp + 10, yp + 10), colour(n - 1, 100));
    QCOMPARE(img.pixelColor(xp + 10, yp - 10), colour(n - 1, 100));
    QCOMPARE(img.pixelColor(xp, yp), colour(n - 1, 100));
    // The translucent period band shows outside the markers.
    const QColor half = img.pixelColor(f.xOf(5.0) + 2, f.row(2).top() + 3);
    // This spot is near the top of row 2, above the crosses, so only half red over white is seen:
    // red 255, green 127.
    QVERIFY(qAbs(half.red() - 255) <= 1 && qAbs(half.green() - 127) <= 1);
}

void TestMultiPlotLabels::oddValuesDrawAndSearchSafely()
{
    MultiPlotFixture f;
    f.w.plot(0)->setScale(5, 5); // no value range
    f.w.addLabel(point(0, 5000, 5.0));
    f.w.addLabel(point(1, 5000, qQNaN()));
    f.w.addLabel(point(1, 5000, qInf()));
    // Finite, yet far beyond what an int can hold.
    f.w.addLabel(point(1, 5000, -1e308));
    f.w.addLabel(timePeriod(8000, 2000)); // ends before it starts
    f.w.addLabel(timePeriod(0, 0xFFFFFFFFu));
    f.w.addLabel(timeLine(0xFFFFFFFFu));
    f.w.addLabel(signalPeriod(0xFFFFFFFFu, 1000, 2000));
    for (int i = 0; i < 150; ++i) // and the many-label path
        f.w.addLabel(point(1, 100 + i, i % 2 ? qInf() : -qInf()));
    QImage img = f.image();
    // The pixels are not compared; what counts is that painting gets through these values.
    QVERIFY(!img.isNull());
    // The search goes by time alone, so the point with a NaN value is found like another. Id 1 is
    // at the same time but belongs to plot 0.
    QCOMPARE(f.w.findLabelByTime(1, 5.0, -1), 2u); // distance 0 leaves no tolerance for the rest
    // No plot has this number, so the signal period with id 8 is ignored although it names the
    // same signal; the period over all plots, id 6, still matches.
    QCOMPARE(f.w.findLabelByTime(0xFFFFFFFFu, 1.5, 1.0), 6u);

    // An empty or reversed time window draws no labels; a search still finds a
    // period around the time, while points and lines lie outside the window.
    f.w.setHorzScale(3, 3);
    img = f.image();
    QVERIFY(!img.isNull());
    f.w.setHorzScale(10, 0);
    img = f.image();
    QVERIFY(!img.isNull());
    QCOMPARE(f.w.findLabelByTime(0, 5.0, 1.0), 6u);
    QCOMPARE(f.w.findLabelByTime(0, 50.0, 1.0), 6u);
    f.w.removeLabel(6);
    // Nothing else matches: the point at exactly 5 s is outside the reversed window, and the
    // period from 8 to 2 s is not read as 2 to 8.
    QCOMPARE(f.w.findLabelByTime(0, 5.0, 1.0), 0u);
}

// Supplies main() with the application object that widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestMultiPlotLabels)
#include "tst_multiplotlabels.moc"
