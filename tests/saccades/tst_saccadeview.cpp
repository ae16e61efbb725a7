/*
 * Checks the plot view's calculations as plain functions and one index class, without a window.
 * Most tests are table-driven: a _data function fills rows, and the test of the same name fetches
 * the columns by name and type, so both must change together. OverlayIndex is checked in two ways,
 * against hand-written results and against a plain pass over random lists. The index keeps state
 * between calls, so a list edited in place must be followed by listsChanged() before the next
 * search. Sample windows include both end samples, yet a saccade or blink that only touches an
 * edge is not shown.
 */
#include "saccadeview.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

using namespace SaccadeView;

// Lists of saccades travel through addColumn and QFETCH as meta types, so this declaration has to
// precede their first use as a column.
Q_DECLARE_METATYPE(QList<VexaSaccade>)
Q_DECLARE_METATYPE(QVector<Extremes>)

// The arithmetic of the Saccades browser's plot view: the window in samples,
// what it shows, zoom steps, scrolling and the vertical scales.
class TestSaccadeView : public QObject
{
    Q_OBJECT
private slots:
    void window_data();
    void window();
    void stretches_data();
    void stretches();
    void shownSaccades_data();
    void shownSaccades();
    void searchMatchesAFullPass_data();
    void searchMatchesAFullPass();
    void shownBlinks();
    void timeZoom_data();
    void timeZoom();
    void scrollBar_data();
    void scrollBar();
    void wheel_data();
    void wheel();
    void positionScales_data();
    void positionScales();
    void velocityScales_data();
    void velocityScales();
    void scaleZoom();
};

namespace {

// Every eye block gets the same range, so the record gives the same answer in one-eye and
// binocular mode.
VexaSaccade saccade(int start, int end)
{
    VexaSaccade s;
    for (SaccadeEye &e : s.eyes) {
        e.start = start;
        e.end = end;
    }
    return s;
}

// The left eye comes first in the arguments but goes to block 1. Blocks 0 and 2 both keep the
// right eye's range.
VexaSaccade binocular(int leftStart, int leftEnd, int rightStart, int rightEnd)
{
    VexaSaccade s = saccade(rightStart, rightEnd);
    s.eyes[1].start = leftStart;
    s.eyes[1].end = leftEnd;
    return s;
}

SampleWindow windowOf(int first, int last)
{
    SampleWindow w;
    w.first = first;
    w.last = last;
    return w;
}

// What drawing shows, by one pass with the strict comparisons.
QVector<int> shownByFullPass(const QList<VexaSaccade> &list, bool bino, const SampleWindow &w)
{
    QVector<int> shown;
    for (int k = 0; k < list.size(); ++k) {
        const auto &e = list[k].eyes;
        // In binocular mode the end and the start that pass may belong to different eyes. With the
        // window 1000 to 4000, a left eye at 10 to 20 and a right eye at 5000 to 5010 count as
        // shown: the right end is past 1000 and the left start is before 4000.
        const bool overlaps = bino ? ((e[1].end > w.first || e[2].end > w.first)
                                      && (e[1].start < w.last || e[2].start < w.last))
                                   : (e[0].end > w.first && e[0].start < w.last);
        if (overlaps)
            shown << k;
    }
    return shown;
}

Extremes extremes(double vmin, double vmax, double cmin = 0.0, double cmax = 0.0)
{
    return {vmin, vmax, cmin, cmax};
}

} // namespace

void TestSaccadeView::window_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<double>("timeWindow");
    QTest::addColumn<double>("ms");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("1000 Hz") << 1000 << 3000.0 << 1.0 << 10000 << 1000 << 4000;
    // 1001 ms at 2 ms per sample is 500.5, cut to 500; the width of 1500 samples then gives 2000.
    QTest::newRow("500 Hz, truncated start") << 1001 << 3000.0 << 2.0 << 10000 << 500 << 2000;
    // The width 3002 / 4 = 750.5 is rounded up to 751, unlike the start, so the window ends at 100
    // + 751 = 851.
    QTest::newRow("250 Hz, rounded width") << 400 << 3002.0 << 4.0 << 10000 << 100 << 851;
    // 8000 + 3000 would pass the end, so the last sample, 9999, limits it. The start does not move
    // back to keep the width.
    QTest::newRow("end of the recording") << 8000 << 3000.0 << 1.0 << 10000 << 8000 << 9999;
    QTest::newRow("shorter than the window") << 0 << 3000.0 << 1.0 << 500 << 0 << 499;
    // The start is raised to 0 before the width is added, so the window keeps its full 3000
    // samples.
    QTest::newRow("negative scroll value") << -480 << 3000.0 << 1.0 << 10000 << 0 << 3000;
    // An empty recording gives last = -1, below first, which is what isEmpty() reports.
    QTest::newRow("no samples") << 0 << 3000.0 << 1.0 << 0 << 0 << -1;
}

void TestSaccadeView::window()
{
    QFETCH(int, scroll);
    QFETCH(double, timeWindow);
    QFETCH(double, ms);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);
    const SampleWindow w = sampleWindow(scroll, timeWindow, ms, count);
    QCOMPARE(w.first, first);
    QCOMPARE(w.last, last);
    QCOMPARE(w.isEmpty(), last < first);
}

void TestSaccadeView::stretches_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("e");
    // Window 1000 to 4000.
    QTest::newRow("ends at the first sample") << qint64(900) << qint64(1000) << false << 0 << 0;
    QTest::newRow("starts at the last sample") << qint64(4000) << qint64(4100) << false << 0 << 0;
    // Results are offsets from the window's first sample after clipping: 990 to 1010 becomes 1000
    // to 1010, hence 0 to 10.
    QTest::newRow("across the start") << qint64(990) << qint64(1010) << true << 0 << 10;
    QTest::newRow("across the end") << qint64(3990) << qint64(4500) << true << 2990 << 3000;
    QTest::newRow("inside") << qint64(2000) << qint64(2100) << true << 1000 << 1100;
    QTest::newRow("around the window") << qint64(500) << qint64(5000) << true << 0 << 3000;
    // Both edge comparisons would pass here (2000 > 1000 and 2100 < 4000), so a reversed range
    // needs its own rejection.
    QTest::newRow("reversed record") << qint64(2100) << qint64(2000) << false << 0 << 0;
}

void TestSaccadeView::stretches()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(bool, shown);
    QFETCH(int, s);
    QFETCH(int, e);
    Stretch st;
    QCOMPARE(stretch(start, end, windowOf(1000, 4000), &st), shown);
    // The offsets count only when stretch() returns true; the zeros in the hidden rows are not
    // compared.
    if (shown) {
        QCOMPARE(st.s, s);
        QCOMPARE(st.e, e);
    }
}

void TestSaccadeView::shownSaccades_data()
{
    // The expected values are positions in the list, in ascending order, not sample numbers.
    QTest::addColumn<QList<VexaSaccade>>("list");
    QTest::addColumn<bool>("bino");
    QTest::addColumn<QVector<int>>("shown");
    // Window 1000 to 4000.
    QTest::newRow("edges are strict")
        << QList<VexaSaccade> {saccade(900, 1000), saccade(990, 1010), saccade(2000, 2050),
                               saccade(4000, 4050), saccade(5000, 5050)}
        << false << QVector<int> {1, 2};
    QTest::newRow("empty list") << QList<VexaSaccade>() << false << QVector<int>();
    QTest::newRow("all before") << QList<VexaSaccade> {saccade(10, 20), saccade(30, 40)} << false
                                << QVector<int>();
    QTest::newRow("all after") << QList<VexaSaccade> {saccade(4010, 4020)} << false
                               << QVector<int>();
    // The right eye inside the window, the left one before it: shown.
    QTest::newRow("binocular, left eye before the window")
        << QList<VexaSaccade> {binocular(950, 1000, 1020, 1060), binocular(3980, 4010, 4000, 4030),
                               binocular(4000, 4020, 4005, 4030)}
        << true << QVector<int> {0, 1};
    // Opened from older files: a saccade inside a longer one before it, whose
    // end reaches into the window past the inner one's.
    QTest::newRow("binocular, inside the neighbour's left-eye block")
        << QList<VexaSaccade> {binocular(910, 1100, 900, 940), saccade(950, 990),
                               saccade(2000, 2050)}
        << true << QVector<int> {0, 2};
    // The ends are not ascending here: 1100, 990, 2050. A search that walks back and stops at the
    // first saccade ending before 1000 would stop at index 1 and miss index 0.
    QTest::newRow("one eye, inside a longer saccade")
        << QList<VexaSaccade> {saccade(900, 1100), saccade(950, 990), saccade(2000, 2050)} << false
        << QVector<int> {0, 2};
    // Binocular mode looks at blocks 1 and 2, not at block 0.
    QTest::newRow("binocular ignores block 0")
        << QList<VexaSaccade> {[] {
               // Block 0 alone lies inside the window; both eye blocks end at 300, so nothing is
               // shown.
               VexaSaccade s = binocular(200, 300, 200, 300);
               s.eyes[0].start = 2000;
               s.eyes[0].end = 2100;
               return s;
           }()}
        << true << QVector<int>();
}

void TestSaccadeView::shownSaccades()
{
    QFETCH(QList<VexaSaccade>, list);
    QFETCH(bool, bino);
    QFETCH(QVector<int>, shown);
    const SampleWindow w = windowOf(1000, 4000);
    // The index is new for each row, so no listsChanged() call is needed. The full pass is held to
    // the same hand-written result, which justifies using it as the reference in the random test.
    OverlayIndex index;
    QCOMPARE(index.shownSaccades(list, bino, w), shown);
    QCOMPARE(shownByFullPass(list, bino, w), shown);
}

void TestSaccadeView::searchMatchesAFullPass_data()
{
    QTest::addColumn<bool>("bino");
    // Upper bound, exclusive, for how many samples a record's end may be extended; 0 turns the
    // extension off.
    QTest::addColumn<int>("reach");
    QTest::newRow("one eye") << false << 0;
    QTest::newRow("both eyes") << true << 0;
    // Left-eye blocks that reach over the saccades after them.
    QTest::newRow("both eyes, long left blocks") << true << 200;
    QTest::newRow("one eye, long saccades") << false << 200;
    // Each record moves the position on by 6 to 72 samples, so an extension near 2000 covers at
    // least 27 following records.
    QTest::newRow("both eyes, blocks over many saccades") << true << 2000;
}

namespace {

// A random list in the overlay's order; every fourth record or so reaches
// up to `reach` samples further.
QList<VexaSaccade> randomList(QRandomGenerator &random, bool bino, int reach, int *after)
{
    QList<VexaSaccade> list;
    int at = random.bounded(50);
    const int count = random.bounded(60);
    for (int k = 0; k < count; ++k) {
        // The upper bound of bounded() is exclusive: starts advance by 1 to 39, lengths are 1 to
        // 29, and the left eye is shifted by -3 to 3.
        const int start = at + random.bounded(1, 40);
        const int end = start + random.bounded(1, 30);
        const int shift = random.bounded(-3, 4);
        const int longer = reach > 0 && random.bounded(4) == 0 ? random.bounded(reach) : 0;
        list << binocular(start + shift, end + shift + longer, start, end);
        // In one-eye mode the extension moves to block 0, the block that mode reads, and the left
        // block is reset. In binocular mode only the left block is longer.
        if (!bino) {
            list.last().eyes[1] = SaccadeEye();
            list.last().eyes[0].end += longer;
        }
        at = end + 4;
    }
    // The search relies on the order that precedes() defines for the mode, and the shifted left
    // starts are not generated with it in mind.
    std::stable_sort(list.begin(), list.end(),
                     [bino](const auto &a, const auto &b) { return precedes(a, b, bino); });
    *after = at;
    return list;
}

} // namespace

// Random lists in the overlay's order and random windows: the search finds
// what a pass over the whole list finds, also through one index kept while
// the list is edited in place (and the index told), shortened, lengthened
// or replaced.
void TestSaccadeView::searchMatchesAFullPass()
{
    QFETCH(bool, bino);
    QFETCH(int, reach);
    // The fixed seed repeats the same lists and windows in every run, so a failure can be
    // reproduced.
    QRandomGenerator random(17);
    // One index serves all rounds on purpose: results kept from an earlier list must not leak into
    // a later one.
    OverlayIndex index;
    for (int round = 0; round < 200; ++round) {
        int at = 0;
        QList<VexaSaccade> list = randomList(random, bino, reach, &at);
        // The new list may have as many records as the previous one, so the index is told about
        // the replacement.
        index.listsChanged();
        for (int step = 0; step < 4; ++step) {
            for (int look = 0; look < 3; ++look) {
                // The windows start anywhere from 0 to a little past the last record. The added 20
                // also keeps the bound positive when the list is empty and its position is 0.
                const int first = random.bounded(at + 20);
                const SampleWindow w = windowOf(first, first + random.bounded(300));
                QCOMPARE(index.shownSaccades(list, bino, w), shownByFullPass(list, bino, w));
            }
            // An empty list has no record to edit, and bounded() needs a positive bound.
            if (list.isEmpty())
                break;
            const int k = random.bounded(list.size());
            switch (step) {
            case 0: // an end moved out in place: the start order holds
                // Each block's end grows by its own 1 to reach + 299 samples. The list's size
                // stays the same, so listsChanged() is what tells the index.
                for (SaccadeEye &e : list[k].eyes)
                    e.end += random.bounded(1, reach + 300);
                index.listsChanged();
                break;
            case 1:
                // Removing a record keeps the order. The index is not told here or for the
                // insertion below, so it has to cope with a changed length by itself.
                list.removeAt(k);
                break;
            default:
                // The copy goes next to its original, so the list stays sorted while holding equal
                // records.
                list.insert(k, list.at(k));
                break;
            }
        }
    }
}

void TestSaccadeView::shownBlinks()
{
    QList<BlinkRecord> blinks;
    for (const auto &range : {std::make_pair(100u, 1000u), std::make_pair(990u, 1010u),
                              std::make_pair(2000u, 2100u), std::make_pair(3990u, 4000u),
                              std::make_pair(4000u, 4100u)}) {
        BlinkRecord b;
        b.start = range.first;
        b.end = range.second;
        blinks << b;
    }
    OverlayIndex index;
    // The first blink ends exactly at 1000 and the last starts exactly at 4000, so both are left
    // out.
    QCOMPARE(index.shownBlinks(blinks, windowOf(1000, 4000)), QVector<int>({1, 2, 3}));
    QCOMPARE(index.shownBlinks(blinks, windowOf(5000, 8000)), QVector<int>());
    // An empty window shows nothing, even with blinks in the list.
    QCOMPARE(index.shownBlinks(blinks, windowOf(0, -1)), QVector<int>());
    // The first blink grows over the others: the same index, told, finds it.
    blinks[0].end = 5000;
    index.listsChanged();
    // Only the first blink now ends past 4500, although later ones in the list end earlier.
    QCOMPARE(index.shownBlinks(blinks, windowOf(4500, 8000)), QVector<int>({0}));
    QCOMPARE(index.shownBlinks(blinks, windowOf(1000, 4000)), QVector<int>({0, 1, 2, 3}));
}

void TestSaccadeView::timeZoom_data()
{
    QTest::addColumn<double>("timeWindow");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    // At a step boundary the two directions differ: 250 down from 3000 but 500 up. The same holds
    // at 10000 (500 and 1000) and 20000 (1000 and 5000).
    QTest::newRow("3000") << 3000.0 << 2750.0 << 3500.0;
    QTest::newRow("10000") << 10000.0 << 9500.0 << 11000.0;
    QTest::newRow("20000") << 20000.0 << 19000.0 << 25000.0;
    QTest::newRow("500: no zoom in") << 500.0 << 500.0 << 750.0;
    QTest::newRow("750") << 750.0 << 500.0 << 1000.0;
    QTest::newRow("60000: no zoom out") << 60000.0 << 55000.0 << 60000.0;
    // The upper limit is tested on the width before the step, so 57500 may still grow to 62500,
    // past 60000; from there it grows no further.
    QTest::newRow("stored 57500") << 57500.0 << 52500.0 << 62500.0;
    QTest::newRow("stored 62500") << 62500.0 << 57500.0 << 62500.0;
    // Likewise 400 cannot shrink, but it grows to 650, and zooming in from 650 must return to 400.
    QTest::newRow("stored 400") << 400.0 << 400.0 << 650.0;
}

void TestSaccadeView::timeZoom()
{
    QFETCH(double, timeWindow);
    QFETCH(double, in);
    QFETCH(double, out);
    QCOMPARE(zoomedIn(timeWindow), in);
    QCOMPARE(zoomedOut(timeWindow), out);
    // One step undoes the other inside the limits.
    if (out != timeWindow)
        QCOMPARE(zoomedIn(out), timeWindow);
    // At a limit the step changes nothing and has no inverse: 500 zoomed in stays 500, while
    // zooming out from it gives 750.
    if (in != timeWindow)
        QCOMPARE(zoomedOut(in), timeWindow);
}

void TestSaccadeView::scrollBar_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("ms");
    QTest::addColumn<double>("timeWindow");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("single");
    // The bar works in milliseconds. The last sample lies at 9999, so the maximum is 9999 - 3000 =
    // 6999; a page is the window and a single step a tenth of it.
    QTest::newRow("1000 Hz") << 10000 << 1.0 << 3000.0 << 6999 << 3000 << 300;
    // The last of 5000 samples lies at 4999 * 2 = 9998 ms, and 9998 - 2750 = 7248.
    QTest::newRow("500 Hz") << 5000 << 2.0 << 2750.0 << 7248 << 2750 << 275;
    // The last sample lies at about 9996.67 ms, and less 1001.4 that is 8995.27; the maximum of
    // 8996 does not fall short of it.
    QTest::newRow("300 Hz") << 3000 << 1000.0 / 300 << 1001.4 << 8996 << 1001 << 100;
    // 499 - 3000 is negative, so the maximum is 0 and there is nothing to scroll.
    QTest::newRow("shorter than the window") << 500 << 1.0 << 3000.0 << 0 << 3000 << 300;
}

void TestSaccadeView::scrollBar()
{
    QFETCH(int, count);
    QFETCH(double, ms);
    QFETCH(double, timeWindow);
    QFETCH(int, maximum);
    QFETCH(int, page);
    QFETCH(int, single);
    const ScrollRange r = scrollRange(count, ms, timeWindow);
    QCOMPARE(r.maximum, maximum);
    QCOMPARE(r.pageStep, page);
    QCOMPARE(r.singleStep, single);
}

void TestSaccadeView::wheel_data()
{
    QTest::addColumn<double>("timeWindow");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("value");
    // A delta of 120 moves by a fifth of the window, 600, and a positive delta goes back in time.
    QTest::newRow("away from the user") << 3000.0 << 120 << 400;
    QTest::newRow("toward the user") << 3000.0 << -120 << 1600;
    // The step 1001.4 / 5 = 200.28 loses its fraction before it is applied. Truncating the
    // difference 799.72 instead would give 799.
    QTest::newRow("truncated") << 1001.4 << 120 << 800;
    QTest::newRow("truncated toward zero") << 1001.4 << -120 << 1200;
}

void TestSaccadeView::wheel()
{
    QFETCH(double, timeWindow);
    QFETCH(int, delta);
    QFETCH(int, value);
    QCOMPARE(wheelScrolled(1000, timeWindow, delta), value);
}

void TestSaccadeView::positionScales_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("currentShown");
    QTest::addColumn<double>("span");
    QTest::addColumn<bool>("aroundCurrent");
    // The mode travels as int, so the enum needs no meta type of its own; the test casts it back.
    QTest::newRow("auto") << int(Auto) << true << 6.0 << false;
    QTest::newRow("const") << int(Const) << false << 12.5 << false;
    QTest::newRow("fit, current shown") << int(Fit) << true << 3.0 << true;
    // Fit needs the current saccade in view; without it the result is the same as for Auto.
    QTest::newRow("fit, current not shown") << int(Fit) << false << 6.0 << false;
}

// Visible extents 4, 6, 5 and 2 degrees; the current saccade's 1, 3, 2, 0.5.
void TestSaccadeView::positionScales()
{
    QFETCH(int, mode);
    QFETCH(bool, currentShown);
    QFETCH(double, span);
    QFETCH(bool, aroundCurrent);
    const QVector<Extremes> plots {extremes(-1, 3, 0, 1), extremes(10, 16, 12, 15),
                                   extremes(-20, -15, -18, -16), extremes(0, 2, 1, 1.5)};
    // All plots share one span, the largest extent among them, but each keeps its own centre. For
    // Auto the first plot, -1 to 3, is centred on 1 and gets 1.2 * 6 = 7.2, that is -2.6 to 4.6.
    const QVector<Range> ranges
        = positionRanges(plots, ScaleMode(mode), currentShown, 12.5);
    // Checked before the loop, which indexes ranges by the positions in plots.
    QCOMPARE(ranges.size(), plots.size());
    for (int i = 0; i < plots.size(); ++i) {
        const Extremes &p = plots[i];
        const double centre = aroundCurrent ? (p.currentMin + p.currentMax) / 2
                                            : (p.visibleMin + p.visibleMax) / 2;
        QCOMPARE(ranges[i].max - ranges[i].min, 1.2 * span);
        QCOMPARE((ranges[i].min + ranges[i].max) / 2, centre);
    }
    QVERIFY(positionRanges({}, Auto, false, 1.0).isEmpty());
}

void TestSaccadeView::velocityScales_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("currentShown");
    QTest::addColumn<double>("max");
    // One range serves all velocity plots, starting at 0 with a tenth added on top: 300 * 1.1 =
    // 330. Const gives 500 * 1.1, and Fit takes the current saccade's 200.
    QTest::newRow("auto") << int(Auto) << true << 330.0;
    QTest::newRow("const") << int(Const) << true << 550.0;
    QTest::newRow("fit, current shown") << int(Fit) << true << 220.0;
    QTest::newRow("fit, current not shown") << int(Fit) << false << 330.0;
}

void TestSaccadeView::velocityScales()
{
    QFETCH(int, mode);
    QFETCH(bool, currentShown);
    QFETCH(double, max);
    const QVector<Extremes> plots {extremes(0, 120, 0, 200), extremes(1, 300, 5, 80)};
    const Range r = velocityRange(plots, ScaleMode(mode), currentShown, 500.0);
    QCOMPARE(r.min, 0.0);
    QCOMPARE(r.max, max);
}

void TestSaccadeView::scaleZoom()
{
    // Zooming in halves the range about its centre: 165 plus or minus 82.5. Zooming out doubles
    // it: centre 1, width 4 to 8, hence -3 to 5.
    const Range in = zoomed({0.0, 330.0}, true);
    QCOMPARE(in.min, 82.5);
    QCOMPARE(in.max, 247.5);
    const Range out = zoomed({-1.0, 3.0}, false);
    QCOMPARE(out.min, -3.0);
    QCOMPARE(out.max, 5.0);
}

// No application object is created, which is enough for plain calculations; a test using widgets
// here would need QTEST_MAIN.
QTEST_APPLESS_MAIN(TestSaccadeView)
#include "tst_saccadeview.moc"
