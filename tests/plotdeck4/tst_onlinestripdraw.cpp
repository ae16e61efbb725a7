#include "mouseinput.h"
#include "plotdeck4/onlinestrip.h"
#include "stripfixture.h"

#include <QPainter>
#include <QtTest>
#include <cmath>

// What a batch leaves in the strip image: where values land, how rows fill
// and scroll, and how a large signal's window moves its column.

Q_DECLARE_METATYPE(OnlineStrip::TimeUnit)

namespace {

const QColor bkg(Qt::black);
const QColor frg(Qt::yellow);

using Xs = QVector<int>;

// Sample j encodes its position: x = (j mod 10) * 10 in a 101-pixel column
// with amplitude 1000.
QVector<int> counting(int n)
{
    QVector<int> v(n);
    for (int j = 0; j < n; ++j)
        v[j] = (j % 10) * 100;
    return v;
}

int xOfSample(int j)
{
    return (j % 10) * 10;
}

// Pixels of the image outside the given data columns that differ from `before`.
int changedOutside(const QImage &before, const QImage &after, const QVector<QRect> &columns)
{
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            bool inside = false;
            for (const QRect &c : columns)
                inside = inside || c.contains(x, y);
            if (!inside && before.pixel(x, y) != after.pixel(x, y))
                ++changed;
        }
    return changed;
}

// From the leftmost to the rightmost column of `rect` with any pixel other
// than the background.
int inkWidth(const QImage &image, const QRect &rect)
{
    int left = rect.right() + 1, right = rect.left() - 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != bkg) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return qMax(right - left + 1, 0);
}

} // namespace

class TestOnlineStripDraw : public QObject
{
    Q_OBJECT
private slots:
    void valuesLandOnTheirPixels_data();
    void valuesLandOnTheirPixels();
    void linesJoinSamplesAcrossRows_data();
    void linesJoinSamplesAcrossRows();
    void compressionPutsSamplesOnRows();
    void steadySignalStaysVisible_data();
    void steadySignalStaysVisible();
    void fullStripScrollsWithContinuousSeparators();
    void longRunLooksLikeAFreshStrip_data();
    void longRunLooksLikeAFreshStrip();
    void batchLongerThanTheStripDrawsItsLastRows_data();
    void batchLongerThanTheStripDrawsItsLastRows();
    void largeSignalWindowMoves_data();
    void largeSignalWindowMoves();
    void windowMoveAfterScrollingMovesEveryRow();
    void recentreClearsTheColumnAndDrawsNoLineAcross();
    void movedPointIsHeldInsideItsColumn();
    void resetClearsAndRestartRestoresOffsets();
    void timeScaleTicksCountBackFromTheBottom();
    void timeScaleWithoutRoomForAStepHasNoTicks();
    void elapsedTimeShowsEveryDigitOfTheHours_data();
    void elapsedTimeShowsEveryDigitOfTheHours();
    void hiddenSignalsAreNotDrawn();
    void noVisibleSignalDrawsNothing();
};

void TestOnlineStripDraw::valuesLandOnTheirPixels_data()
{
    QTest::addColumn<bool>("optimize");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("x");

    for (bool optimize : {true, false}) {
        const char *hint = optimize ? "antialiased" : "aliased";
        QTest::addRow("%s middle", hint) << optimize << 500 << 50;
        QTest::addRow("%s below the offset", hint) << optimize << -5 << 0;
        QTest::addRow("%s above the window", hint) << optimize << 2000 << 100;
        QTest::addRow("%s offset", hint) << optimize << 0 << 0;
        QTest::addRow("%s window end", hint) << optimize << 1000 << 100;
        QTest::addRow("%s rounds down", hint) << optimize << 19 << 1;
        QTest::addRow("%s int max", hint) << optimize << std::numeric_limits<int>::max() << 100;
        QTest::addRow("%s int min", hint) << optimize << std::numeric_limits<int>::min() << 0;
    }
}

// A column with x2 - x1 = 100, offset 0, amplitude 1000; each sample its own row.
void TestOnlineStripDraw::valuesLandOnTheirPixels()
{
    QFETCH(bool, optimize);
    QFETCH(int, value);
    QFETCH(int, x);

    StripFixture f(2, 101, 30);
    f.w.setDrawLines(false);
    f.w.setOptimizeDrawing(optimize);
    f.feed({value, 500});
    const QImage img = f.image();
    QCOMPARE(f.data(img, 0, 0), Xs{x});
    QCOMPARE(f.ink(img, 0, 0), Xs{x});
    QCOMPARE(f.data(img, 0, 1), Xs{50});
    QCOMPARE(f.ink(img, 0, 2), Xs{});
}

void TestOnlineStripDraw::linesJoinSamplesAcrossRows_data()
{
    QTest::addColumn<bool>("optimize");
    QTest::newRow("antialiased") << true;
    QTest::newRow("aliased") << false;
}

// 500, -5, 2000: the line runs from x1 + 50 on row 0 to x1 on row 1 and on to x2 on row 2.
void TestOnlineStripDraw::linesJoinSamplesAcrossRows()
{
    QFETCH(bool, optimize);

    StripFixture f(2, 101, 30);
    f.w.setOptimizeDrawing(optimize);
    const QImage before = f.image();
    f.feed({500, -5, 2000});
    const QImage img = f.image();
    QCOMPARE(f.ink(img, 0, 0).last(), 50);
    QCOMPARE(f.ink(img, 0, 1).first(), 0);
    QCOMPARE(f.ink(img, 0, 2).last(), 100);
    QCOMPARE(f.ink(img, 0, 3), Xs{});
    // The line's own pixels are in the full data colour.
    QVERIFY(f.data(img, 0, 0).contains(50));
    if (!optimize) {
        QCOMPARE(f.data(img, 0, 1).first(), 0);
        QCOMPARE(f.data(img, 0, 2).last(), 100);
    }
    // Nothing outside the data columns but the elapsed time.
    const QRect time(0, 0, f.column(0).left() - 1, img.height());
    QCOMPARE(changedOutside(before, img, {f.column(0), f.column(1), time}), 0);
}

// Compression 4 after reset(): row 0 holds samples 0-3, row 1 4-7, row 2 8-9;
// the next batch fills row 2 first.
void TestOnlineStripDraw::compressionPutsSamplesOnRows()
{
    StripFixture f(1, 101, 30);
    f.w.setDrawLines(false);
    f.w.setTimeCompression(4);
    f.feed(counting(10));
    QImage img = f.image();
    QCOMPARE(f.data(img, 0, 0), Xs({0, 10, 20, 30}));
    QCOMPARE(f.data(img, 0, 1), Xs({40, 50, 60, 70}));
    QCOMPARE(f.data(img, 0, 2), Xs({80, 90}));
    QCOMPARE(f.ink(img, 0, 3), Xs{});

    f.feed({0, 100, 200});
    img = f.image();
    QCOMPARE(f.data(img, 0, 2), Xs({0, 10, 80, 90}));
    QCOMPARE(f.data(img, 0, 3), Xs({20}));
}

void TestOnlineStripDraw::steadySignalStaysVisible_data()
{
    QTest::addColumn<bool>("optimize");
    QTest::newRow("antialiased") << true;
    QTest::newRow("aliased") << false;
}

// Several samples of one value on a row: the line has no length, the point shows.
void TestOnlineStripDraw::steadySignalStaysVisible()
{
    QFETCH(bool, optimize);
    StripFixture f(1, 101, 30);
    f.w.setOptimizeDrawing(optimize);
    f.w.setTimeCompression(4);
    f.feed({500, 500, 500});
    QCOMPARE(f.data(f.image(), 0, 0), Xs{50});
    f.feed({500});
    QCOMPARE(f.data(f.image(), 0, 0), Xs{50});
}

// 15 rows drawn, then 10 more on a 20-row strip: it scrolls by 5, the last
// sample lands on the bottom row, and the separator between the columns
// runs unbroken over the new rows.
void TestOnlineStripDraw::fullStripScrollsWithContinuousSeparators()
{
    StripFixture f(3, 101, 20);
    f.w.setDrawLines(false);
    QCOMPARE(f.rows(), 20);
    f.feed(counting(15));
    QVector<int> next(10);
    for (int j = 0; j < 10; ++j)
        next[j] = ((15 + j) % 10) * 100;
    f.feed(next);

    const QImage img = f.image();
    for (int r = 0; r < 20; ++r)
        QCOMPARE(f.data(img, 1, r), Xs{xOfSample(r + 5)});
    for (int sig : {0, 1}) {
        const int sepX = f.column(sig).right() + 1;
        for (int y = f.column(sig).top(); y <= f.column(sig).bottom(); ++y)
            QVERIFY2(img.pixelColor(sepX, y) == frg, qPrintable(QString("row %1").arg(y)));
    }
    // The row between the header line and the data stays empty.
    for (int x = f.column(0).left(); x <= f.column(2).right(); ++x)
        QCOMPARE(img.pixelColor(x, f.column(0).top() - 1) == frg, x == f.column(0).right() + 1
                     || x == f.column(1).right() + 1);
}

void TestOnlineStripDraw::longRunLooksLikeAFreshStrip_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("optimize");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("batch");

    QTest::newRow("lines, batches of 7") << true << false << 1 << 7;
    QTest::newRow("lines, antialiased, batches of 7") << true << true << 1 << 7;
    QTest::newRow("lines, compression 3, batches of 11") << true << false << 3 << 11;
    QTest::newRow("points, batches of 19") << false << true << 1 << 19;
    QTest::newRow("lines, batches of 1") << true << false << 1 << 1;
}

// After many batches have scrolled through, the strip shows what a fresh
// strip shows that got only the last rows' samples: scrolling loses and
// adds nothing.
void TestOnlineStripDraw::longRunLooksLikeAFreshStrip()
{
    QFETCH(bool, lines);
    QFETCH(bool, optimize);
    QFETCH(int, compression);
    QFETCH(int, batch);

    const int rows = 20;
    const auto value = [](int j) { return int(500 + 450 * std::sin(j * 0.7)); };
    const auto setup = [&](StripFixture &f) {
        f.w.setDrawLines(lines);
        f.w.setOptimizeDrawing(optimize);
        f.w.setTimeCompression(compression);
    };
    StripFixture running(2, 61, rows);
    setup(running);
    const int total = 137 * compression;
    for (int from = 0; from < total; from += batch) {
        QVector<int> v;
        for (int j = from; j < qMin(from + batch, total); ++j)
            v << value(j);
        running.feed(v);
    }

    // The fresh strip gets the samples of the last rows and of the row
    // before them, which scrolls out at once, in batches that end where
    // the running strip's did: lines join where they joined there.
    StripFixture fresh(2, 61, rows);
    setup(fresh);
    const int first = total - (rows + 1) * compression;
    for (int from = first; from < total;) {
        const int to = qMin((from / batch + 1) * batch, total);
        QVector<int> v;
        for (int j = from; j < to; ++j)
            v << value(j);
        fresh.feed(v);
        from = to;
    }

    const QImage a = running.image(), b = fresh.image();
    for (int r = 0; r < rows; ++r)
        for (int sig : {0, 1}) {
            QCOMPARE(running.ink(a, sig, r), fresh.ink(b, sig, r));
            if (!optimize)
                QCOMPARE(running.data(a, sig, r), fresh.data(b, sig, r));
        }
    // The separator between the columns runs unbroken through the ring.
    for (int y = running.column(0).top(); y <= running.column(0).bottom(); ++y)
        QCOMPARE(a.pixelColor(running.column(0).right() + 1, y), frg);

    // Paused, the ring keeps its order and the next batches stay hidden.
    running.w.pause(true);
    running.feed({100, 900, 100});
    QCOMPARE(running.image(), a);
}

void TestOnlineStripDraw::batchLongerThanTheStripDrawsItsLastRows_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("first"); // samples drawn before the long batch
    QTest::addColumn<int>("batch");
    QTest::addColumn<QVector<Xs>>("rows"); // expected sample positions of rows 0, 1 and 19

    // Compression 1: row r holds sample 30 + r of the batch.
    QTest::newRow("one per row")
        << 1 << 0 << 50 << QVector<Xs>{{xOfSample(30)}, {xOfSample(31)}, {xOfSample(49)}};
    // Compression 2, three samples before: the batch's sample 0 completes the
    // old row 1, then two per row; the last row holds sample 59 alone.
    QTest::newRow("two per row, current row open")
        << 2 << 3 << 60
        << QVector<Xs>{{xOfSample(21), xOfSample(22)}, {xOfSample(23), xOfSample(24)},
                       {xOfSample(59)}};
    // Exactly one row too many: the open current row scrolls out unseen.
    QTest::newRow("one row over")
        << 1 << 5 << 20 << QVector<Xs>{{xOfSample(0)}, {xOfSample(1)}, {xOfSample(19)}};
}

void TestOnlineStripDraw::batchLongerThanTheStripDrawsItsLastRows()
{
    QFETCH(int, compression);
    QFETCH(int, first);
    QFETCH(int, batch);
    QFETCH(QVector<Xs>, rows);

    StripFixture f(2, 101, 20);
    f.w.setDrawLines(false);
    f.w.setTimeCompression(compression);
    if (first > 0)
        f.feed(QVector<int>(first, 500));
    const QImage before = f.image();
    f.feed(counting(batch));
    const QImage img = f.image();
    QCOMPARE(f.data(img, 0, 0), rows[0]);
    QCOMPARE(f.data(img, 0, 1), rows[1]);
    QCOMPARE(f.data(img, 0, 19), rows[2]);
    // The header and the empty row above the data are untouched.
    for (int y = 0; y < f.column(0).top(); ++y)
        for (int x = f.column(0).left() - 1; x < img.width(); ++x)
            QCOMPARE(img.pixel(x, y), before.pixel(x, y));
}

void TestOnlineStripDraw::largeSignalWindowMoves_data()
{
    QTest::addColumn<int>("newest");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("oldX"); // where the sample of 500 drawn before is now
    QTest::addColumn<int>("newX");

    // Above: offset 325, the drawn part moves left by 100 * 325 / 1000 = 32 pixels.
    QTest::newRow("above the window") << 1200 << 325 << 18 << 87;
    QTest::newRow("below the window") << -100 << -225 << 72 << 12;
    QTest::newRow("inside") << 999 << 0 << 50 << 99;
}

void TestOnlineStripDraw::largeSignalWindowMoves()
{
    QFETCH(int, newest);
    QFETCH(int, offset);
    QFETCH(int, oldX);
    QFETCH(int, newX);

    StripFixture f(2, 101, 30);
    f.w.setDrawLines(false);
    f.w.setSignalLarge(0, true);
    f.feed({500});
    f.feed({newest});
    QCOMPARE(f.w.signalOffset(0), offset);
    QCOMPARE(f.w.signalOffset(1), 0);
    const QImage img = f.image();
    QCOMPARE(f.data(img, 0, 0), Xs{oldX});
    QCOMPARE(f.data(img, 0, 1), Xs{newX});
    // The ordinary signal keeps its window.
    QCOMPARE(f.data(img, 1, 0), Xs{50});
}

// After the strip has scrolled, a window move shifts every drawn row.
void TestOnlineStripDraw::windowMoveAfterScrollingMovesEveryRow()
{
    StripFixture f(2, 101, 20);
    f.w.setDrawLines(false);
    f.w.setSignalLarge(1, true);
    f.feed(QVector<int>(15, 500));
    f.feed(QVector<int>(11, 500));
    f.feed({1200});
    const QImage img = f.image();
    for (int r = 0; r < 19; ++r)
        QCOMPARE(f.data(img, 1, r), Xs{18});
    QCOMPARE(f.data(img, 1, 19), Xs{87});
    QCOMPARE(f.data(img, 0, 19), Xs{100});
}

// 5000 is more than an amplitude away: the window re-centres on it (offset
// 4500), the column is cleared, and no line joins the old point.
void TestOnlineStripDraw::recentreClearsTheColumnAndDrawsNoLineAcross()
{
    StripFixture f(3, 101, 30);
    f.w.setSignalLarge(1, true);
    f.feed({500, 500, 500, 500, 500});
    const QImage before = f.image();
    f.feed({5000});
    QCOMPARE(f.w.signalOffset(1), 4500);
    const QImage img = f.image();
    for (int r = 0; r < 5; ++r)
        QCOMPARE(f.ink(img, 1, r), Xs{});
    QCOMPARE(f.ink(img, 1, 5), Xs{50});
    // Only the new row of the other columns and the elapsed time changed.
    const QRect time(0, 0, f.column(0).left() - 1, img.height());
    QVector<QRect> allowed{time, f.column(1)};
    for (int sig : {0, 2})
        allowed.append(QRect(f.column(sig).left(), f.column(sig).top() + 4, f.column(sig).width(), 2));
    QCOMPARE(changedOutside(before, img, allowed), 0);
}

// A point at the right edge, then a window move down by 17 pixels: the line
// starts at the column's right edge, not in the next column.
void TestOnlineStripDraw::movedPointIsHeldInsideItsColumn()
{
    StripFixture f(2, 101, 30);
    f.w.setOptimizeDrawing(false);
    f.w.setSignalLarge(0, true);
    f.feed({990});
    f.buffers[0][0] = -50;
    f.buffers[1][0] = 990;
    f.w.updateData(1);
    QCOMPARE(f.w.signalOffset(0), -175);
    const QImage img = f.image();
    const int sepX = f.column(0).right() + 1;
    for (int y = f.column(0).top(); y <= f.column(0).bottom(); ++y)
        QCOMPARE(img.pixelColor(sepX, y), frg);
    QCOMPARE(f.data(img, 0, 1).first(), 12);
    QCOMPARE(f.data(img, 0, 0).last(), 100);
    QCOMPARE(f.data(img, 1, 1), Xs{99});
}

void TestOnlineStripDraw::resetClearsAndRestartRestoresOffsets()
{
    StripFixture f(1, 101, 30);
    const QImage empty = f.image();
    f.w.setSignalLarge(0, true);
    f.w.setSignalOffset(0, 200);
    f.feed({5000, 5000});
    QCOMPARE(f.w.signalOffset(0), 4500);

    f.w.reset();
    QCOMPARE(f.image(), empty);
    QCOMPARE(f.w.signalOffset(0), 4500);
    f.feed({5000});
    const QImage fed = f.image();
    QCOMPARE(f.data(fed, 0, 0), Xs{50});
    // The elapsed time is written again at the bottom of the time column.
    int label = 0;
    for (int y = fed.height() - 12; y < fed.height(); ++y)
        for (int x = 0; x < f.column(0).left() - 2; ++x)
            label += fed.pixel(x, y) != empty.pixel(x, y);
    QVERIFY(label > 10);

    f.w.restart();
    QCOMPARE(f.w.signalOffset(0), 200);
    QCOMPARE(f.image(), empty);
}

// 1000 Hz, compression 1, seconds, a 400-row time column: ticks every 50
// rows (0.05 s) from the bottom up; none in between.
void TestOnlineStripDraw::timeScaleTicksCountBackFromTheBottom()
{
    StripFixture f(1, 101, 400);
    const QImage img = f.image();
    const QRect col = f.column(0);
    const int right = col.left() - 2; // the time column's right edge
    int ticks = 0;
    for (int y = col.top(); y <= col.bottom(); ++y) {
        const bool tick = img.pixelColor(right, y) == frg;
        if ((col.bottom() - y) % 50 == 0 && y != col.bottom() && y - 10 > col.top()) {
            QVERIFY2(tick, qPrintable(QString("no tick %1 rows up").arg(col.bottom() - y)));
            ++ticks;
        } else if (y - 20 > col.top()) {
            QVERIFY2(!tick, qPrintable(QString("tick %1 rows up").arg(col.bottom() - y)));
        }
    }
    QVERIFY(ticks >= 7);
    // The separator right of the time column is the only line there.
    QCOMPARE(img.pixelColor(right + 1, col.top() + 25), frg);
}

// A row lasting 100 s on a millisecond scale: even the 10 ms step is shorter
// than a row. The scale stays empty and the strip still draws.
void TestOnlineStripDraw::timeScaleWithoutRoomForAStepHasNoTicks()
{
    StripFixture f(1, 101, 100);
    f.w.setBaseFreq(1);
    f.w.setTimeUnit(OnlineStrip::Milisecond);
    f.w.setTimeCompression(100);
    f.fit(101, 100);
    const QImage img = f.image();
    const QRect col = f.column(0);
    for (int y = col.top(); y <= col.bottom(); ++y)
        QCOMPARE(img.pixelColor(col.left() - 2, y), bkg);
    f.feed({500, 500});
    QCOMPARE(f.ink(f.image(), 0, 0), Xs{50});
}

void TestOnlineStripDraw::elapsedTimeShowsEveryDigitOfTheHours_data()
{
    QTest::addColumn<OnlineStrip::TimeUnit>("unit");
    QTest::addColumn<int>("pointSize"); // 0: the application font
    QTest::addColumn<bool>("minimumWidth");
    QTest::addColumn<qint64>("samples"); // at 1 kHz, the last 2000 of them drawn
    QTest::addColumn<QString>("text");

    const qint64 hour = 3600 * 1000;
    const auto row = [](const char *name, OnlineStrip::TimeUnit unit, qint64 samples,
                        const char *text, int pointSize = 0, bool minimumWidth = false) {
        QTest::newRow(name) << unit << pointSize << minimumWidth << samples << QString(text);
    };
    row("99:59:59", OnlineStrip::Second, 100 * hour - 1000, "99:59:59");
    row("100 hours", OnlineStrip::Second, 100 * hour, "100:00:00");
    row("833 hours", OnlineStrip::Second, qint64(3000000000), "833:20:00");
    row("2^31 samples", OnlineStrip::Second, qint64(1) << 31, "596:31:23");
    row("2^31 samples in ms", OnlineStrip::Milisecond, qint64(1) << 31, "596:31:23:648");
    row("1000 hours in minutes", OnlineStrip::Minute, 1000 * hour, "1000:00");
    row("1000 hours in hours", OnlineStrip::Hour, 1000 * hour, "1000");
    // At the minimum width the hours' new digit takes more than the room the
    // columns have: the widening batch leaves them no width at all until the
    // new minimum resizes the strip, and still counts.
    row("40 pt at the minimum width", OnlineStrip::Second, 100 * hour + 1000, "100:00:01", 40,
        true);
    row("60 pt at the minimum width", OnlineStrip::Second, 100 * hour + 1000, "100:00:01", 60,
        true);
}

// A live display runs for days: the time column makes room for another digit
// of the hours when the batch that needs it comes, and that batch is drawn.
void TestOnlineStripDraw::elapsedTimeShowsEveryDigitOfTheHours()
{
    QFETCH(OnlineStrip::TimeUnit, unit);
    QFETCH(int, pointSize);
    QFETCH(bool, minimumWidth);
    QFETCH(qint64, samples);
    QFETCH(QString, text);

    StripFixture f(1, 101, 400);
    if (pointSize > 0) {
        QFont font = f.w.font();
        font.setPointSize(pointSize);
        f.w.setFont(font);
    }
    f.w.setTimeUnit(unit);
    QApplication::processEvents();
    if (minimumWidth) {
        f.w.resize(f.w.minimumWidth(), f.w.height());
        QApplication::processEvents();
    }
    // A signal without a buffer takes nothing of a batch, which still counts.
    f.w.setSignalBuffer(0, nullptr);
    for (qint64 left = samples - 2000; left > 0; left -= 1 << 30)
        f.w.updateData(int(qMin<qint64>(left, 1 << 30)));
    f.w.setSignalBuffer(0, f.buffers[0].data());
    for (int batch = 0; batch < 2; ++batch) {
        f.feed(counting(1000));
        // A wider minimum resizes the strip here.
        QApplication::processEvents();
    }

    const QImage img = f.image();
    QVERIFY(!f.ink(img, 0, f.rows() - 1).isEmpty());
    const QFontMetrics fm(f.w.font(), &f.w);
    const QRect time = f.w.timeHeaderRect();
    QVERIFY2(time.width() >= fm.horizontalAdvance(text), qPrintable(QString::number(time.width())));
    QCOMPARE(f.w.minimumWidth(), time.right() + 25 + 1);
    // The pointer on the bottom row reports the last sample fed.
    QSignalSpy moves(&f.w, SIGNAL(sigMouseMove(int, int, qint64)));
    const QRect c = f.column(0);
    MouseInput::move(&f.w, QPoint(c.left(), c.bottom()));
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves.at(0).at(2).toLongLong(), samples);
    // The elapsed time's ink at the bottom of the time column is as wide as
    // the whole text's: no leading digit is cut off at the column's left edge.
    const int ink = inkWidth(img, QRect(0, img.height() - fm.height(), time.width(), fm.height()));
    QImage alone(2 * fm.horizontalAdvance(text), fm.height(), QImage::Format_RGB32);
    // The strip draws at the widget's resolution.
    alone.setDotsPerMeterX(qRound(f.w.logicalDpiX() / 0.0254));
    alone.setDotsPerMeterY(qRound(f.w.logicalDpiY() / 0.0254));
    alone.fill(bkg);
    {
        QPainter painter(&alone);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(f.w.font());
        painter.setPen(frg);
        painter.drawText(alone.rect(), Qt::AlignCenter, text);
    }
    const int whole = inkWidth(alone, alone.rect());
    QVERIFY2(qAbs(ink - whole) <= 1,
             qPrintable(QString("ink %1 wide, the whole text's %2").arg(ink).arg(whole)));
}

void TestOnlineStripDraw::hiddenSignalsAreNotDrawn()
{
    StripFixture f(3, 101, 30);
    f.w.setDrawLines(false);
    f.w.setSignalShow(1, false);
    QVERIFY(f.w.signalHeaderRect(1).isEmpty());
    f.fit(101, 30);
    f.buffers[0][0] = 100;
    f.buffers[2][0] = 900;
    f.w.setSignalBuffer(1, nullptr);
    f.w.updateData(1);
    const QImage img = f.image();
    QCOMPARE(f.data(img, 0, 0), Xs{10});
    QCOMPARE(f.data(img, 2, 0), Xs{90});
    // The two visible columns sit side by side.
    QCOMPARE(f.column(2).left(), f.column(0).right() + 2);
}

// Hiding the only visible signal leaves "No signals" and nothing to draw into.
void TestOnlineStripDraw::noVisibleSignalDrawsNothing()
{
    StripFixture f(1, 101, 30);
    f.w.setSignalShow(0, false);
    QCOMPARE(f.w.signalShowCount(), 0);
    const QImage empty = f.image();
    // No header line, only the centred text.
    int header = 0, centre = 0;
    for (int x = 0; x < empty.width(); ++x)
        for (int y = 0; y < empty.height(); ++y)
            if (empty.pixelColor(x, y) != bkg)
                (qAbs(y - empty.height() / 2) < 15 ? centre : header)++;
    QCOMPARE(header, 0);
    QVERIFY(centre > 10);
    f.feed({500, 500});
    QCOMPARE(f.image(), empty);
}

QTEST_MAIN(TestOnlineStripDraw)
#include "tst_onlinestripdraw.moc"
