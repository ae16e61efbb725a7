/*
 * Checks how a stack of plots is laid out, scaled, labelled and printed. Most tests prepare a
 * widget with setUp(), draw it into an image and compare its rectangles and single pixels with
 * sizes that Metrics works out again from the device's resolution and the font. The rectangles
 * describe the latest layout, so they are read after the drawing call. Others compare whole
 * pictures, count repaints, or follow the size hints a surrounding layout gets to see.
 */
#include "multiplotfixture.h"
#include "paintcounter.h"
#include "paintedtexts.h"
#include "plotdeck4/multiplot.h"
#include "plotdeck4/plotmath.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// Exposes the axis label text for the tests.
class LabelPlot : public MultiPlot
{
public:
    using MultiPlot::horzScaleLabel;
};

// Draws the reference picture for a message or a label. It is compared pixel by pixel, so format,
// white ground, font, pen and alignment must match what the widget draws. An empty text gives a
// blank page.
QImage centredText(const QSize &size, const QFont &font, const QString &text)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

// Tests for exact black, so a blended or grey pixel does not count as part of a tick or separator.
bool isBlack(const QImage &img, int x, int y)
{
    return img.pixel(x, y) == qRgb(0, 0, 0);
}

// Sizes the layout derives from a paint device and the scheme font.
struct Metrics
{
    // The divisions drop fractions as the layout does: at 96 dpi big is 12, mid is 6 and small is
    // 4, not 4.8. The device is not const, which is why callers with a const image cast it.
    Metrics(QPaintDevice *d, const QFont &font)
        : fm(font, d)
    {
        big = d->logicalDpiY() / 8;
        mid = d->logicalDpiY() / 16;
        small = d->logicalDpiY() / 20;
        bigX = d->logicalDpiX() / 8;
        midX = d->logicalDpiX() / 16;
        smallX = d->logicalDpiX() / 20;
        fh = fm.height();
    }
    int width(const QString &s) const { return fm.horizontalAdvance(s); }
    // From the top: a long tick, a gap, the label and a gap. At 96 dpi with a font height of 15
    // that is 12 + 4 + 15 + 4 = 35.
    int scaleHeight() const { return fh + 2 * small + big; }
    QFontMetrics fm;
    int big, mid, small, bigX, midX, smallX, fh;
};

// A widget with n plots, each with a fixed 0..10 scale and no grids.
void setUp(MultiPlot &w, int n)
{
    // A new count replaces the plots with default ones, so calling this again on the same widget
    // drops titles, data and hidden flags.
    w.setPlotCount(n);
    for (int i = 0; i < n; ++i) {
        w.plot(i)->setScaleType(Plot::ScaleFixed);
        w.plot(i)->setScale(0, 10);
    }
    // The scheme is changed in a local copy and takes effect when it is handed back.
    MultiPlotScheme s = w.scheme();
    s.setDrawHorzGrid(false);
    s.setDrawVertGrid(false);
    w.setScheme(s);
    w.setHorzScale(0, 100);
}

} // namespace

class TestMultiPlot : public QObject
{
    Q_OBJECT
private slots:
    void plotArray();
    void messages_data();
    void messages();
    // A widget given its size hint lays every shown row out, and one pixel
    // less of either side does not: the hint is what the layout needs.
    void sizeHintHoldsEveryRow_data();
    void sizeHintHoldsEveryRow();
    // The same for a picture at any resolution: print() lays every shown row
    // out in leastSize() of the picture, and not in one pixel less.
    void leastSizeHoldsEveryPrintedRow_data();
    void leastSizeHoldsEveryPrintedRow();
    // A layout holding the widget asks for the room of the rows it shows now.
    void layoutFollowsShownRows();
    void widgetBufferFollowsResize();
    void burstOfRedrawsPaintsOnce();
    void rowsAndAxisRects_data();
    void rowsAndAxisRects();
    void columns_data();
    void columns();
    void hiddenPlotGivesUpItsRow();
    void adjustHorzGrid_data();
    void adjustHorzGrid();
    void horzLabels_data();
    void precisionBounded_data();
    void precisionBounded();
    void horzLabels();
    void horzScaleTicksAndGrid();
    void gridStepsThatNeverEnd_data();
    void gridStepsThatNeverEnd();
    void rightmostLabelDrawnWhole_data();
    void rightmostLabelDrawnWhole();
    void scaleLabelsKeepApart_data();
    void scaleLabelsKeepApart();
    void plotScaleTicks_data();
    void plotScaleTicks();
    void plotTitleColumn();
    void shortStripKeepsTitleStart();
    void printLaysOutForThePage();
    void printToPdf();
};

void TestMultiPlot::plotArray()
{
    MultiPlot w;
    QCOMPARE(w.plotCount(), 0);
    QVERIFY(w.setPlotCount(3));
    QCOMPARE(w.plotCount(), 3);
    QVERIFY(w.plot(2));
    w.plot(1)->setShowPlot(false);
    QCOMPARE(w.visiblePlotCount(), 2);
    // ignoreMessage() must come before the call that warns. It needs the exact text and fails the
    // test if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "MultiPlot::setPlotData(...) - invalid plot index (3)");
    QVERIFY(!w.plot(3));
    QTest::ignoreMessage(QtWarningMsg, "MultiPlot::setPlotData(...) - invalid plot index (-1)");
    QVERIFY(!w.plot(-1));

    // A new plot set starts from default plots.
    w.plot(0)->setTitle("old");
    // Plot 1 was hidden and plot 0 had a title; neither may survive, although both indexes exist
    // in the new set.
    QVERIFY(w.setPlotCount(2));
    QVERIFY(w.plot(0)->title().isEmpty());
    QCOMPARE(w.visiblePlotCount(), 2);
    // A negative count is accepted and treated as zero.
    QVERIFY(w.setPlotCount(-4));
    QCOMPARE(w.plotCount(), 0);
}

void TestMultiPlot::messages_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<int>("hidden"); // plots hidden from the first
    QTest::addColumn<bool>("widthAtLimit"); // else wide enough
    QTest::addColumn<bool>("heightAtLimit");
    QTest::addColumn<int>("delta"); // added to the limits
    QTest::addColumn<QString>("message"); // empty: the plots are laid out

    QTest::newRow("no plots") << 0 << 0 << false << false << 0 << "no data to draw";
    QTest::newRow("all hidden") << 2 << 2 << false << false << 0 << "all plots are hidden";
    QTest::newRow("one pixel too low")
        << 3 << 0 << false << true << -1 << "MultiPlot window height is too small";
    QTest::newRow("just high enough") << 3 << 0 << false << true << 0 << "";
    // Four plots less a hidden one put the limit at three rows; one pixel below that is too low.
    QTest::newRow("hidden plots take no height")
        << 4 << 1 << false << true << -1 << "MultiPlot window height is too small";
    QTest::newRow("one pixel too narrow")
        << 3 << 0 << true << false << -1 << "MultiPlot window width is too small";
    QTest::newRow("just wide enough") << 3 << 0 << true << false << 0 << "";
}

void TestMultiPlot::messages()
{
    QFETCH(int, plots);
    QFETCH(int, hidden);
    QFETCH(bool, widthAtLimit);
    QFETCH(bool, heightAtLimit);
    QFETCH(int, delta);
    QFETCH(QString, message);

    MultiPlot w;
    setUp(w, plots);
    for (int i = 0; i < hidden; ++i)
        w.plot(i)->setShowPlot(false);
    w.setHorzTitle("Time");

    // One pixel is enough, since the metrics need just the resolution of the device.
    QImage probe(1, 1, QImage::Format_RGB32);
    const Metrics m(&probe, w.font());
    const QLocale locale;
    // The width limit depends on the wider of the two end labels of the 0..100 time scale, written
    // with one decimal in the current locale.
    const int hl
        = qMax(m.width(locale.toString(0.0, 'f', 1)), m.width(locale.toString(100.0, 'f', 1)));
    // The scale column holds its widest number, here "10", a long tick and two gaps.
    const int scaleW = m.width("10") + m.bigX + 2 * m.smallX;
    const int titleW = m.fh + m.smallX;
    const int minW = scaleW + titleW + 3 * hl;
    // Each shown row needs one and a half font heights, rounded down per row: a height of 15 gives
    // 22, so three rows need 66 and not 67.
    const int minH = m.scaleHeight() + (m.fh + m.small) + (plots - hidden) * ((3 * m.fh) / 2);
    // The side that is not under test stays roomy, so a message can be traced to one limit.
    const QSize size(widthAtLimit ? minW + delta : 600, heightAtLimit ? minH + delta : 400);

    const QImage img = printed(w, size);
    if (message.isEmpty()) {
        QVERIFY(!w.plotsRect().isNull());
        QCOMPARE(w.horizontalScaleRect().top(), w.plotsRect().bottom() + 1);
        // The null text gives a blank page, so this proves that something was drawn at all.
        QVERIFY(img != centredText(size, w.font(), QString()));
    } else {
        QCOMPARE(img, centredText(size, w.font(), message));
    }
}

void TestMultiPlot::leastSizeHoldsEveryPrintedRow_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("dpi");

    QTest::newRow("sixteen at 72 dpi") << 16 << 9 << 72;
    QTest::newRow("sixteen at 96 dpi") << 16 << 9 << 96;
    QTest::newRow("sixteen at 192 dpi") << 16 << 9 << 192;
    QTest::newRow("two at large fonts and 144 dpi") << 2 << 30 << 144;
}

void TestMultiPlot::leastSizeHoldsEveryPrintedRow()
{
    QFETCH(int, plots);
    QFETCH(int, pointSize);
    QFETCH(int, dpi);

    MultiPlot w;
    setUp(w, plots);
    w.setHorzTitle(QStringLiteral("Time"));
    QFont font = w.font();
    font.setPointSize(pointSize);
    w.setFont(font);
    const auto picture = [dpi](const QSize &size) {
        QImage img(size, QImage::Format_RGB32);
        // Image resolution is kept in dots per metre. Rounding up keeps the dpi intact on the way
        // back: 72 dpi becomes 2835, which is 72.009 dpi, while 2834 would be 71.98.
        const int dpm = int(std::ceil(dpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        img.fill(Qt::white);
        return img;
    };
    // Tells which size message a print produced by drawing both candidates at the same resolution
    // and comparing. centredText() would not do, because its image has the default resolution. An
    // empty result means that neither message appeared.
    const auto message = [&](const QSize &size) {
        QImage printed = picture(size);
        {
            // The inner block ends the painter before the image is compared.
            QPainter painter(&printed);
            w.print(painter, printed.rect());
        }
        for (const QString &text : {QStringLiteral("MultiPlot window height is too small"),
                                    QStringLiteral("MultiPlot window width is too small")}) {
            QImage expected = picture(size);
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawText(expected.rect(), Qt::AlignCenter, text);
            painter.end();
            if (printed == expected)
                return text;
        }
        return QString();
    };
    // The image passed in supplies the resolution; its own size of one pixel plays no part.
    const QSize least = w.leastSize(picture(QSize(1, 1)));
    QCOMPARE(message(least), QString());
    // Each side is reduced alone, so the result has to be the exact minimum in both directions and
    // not merely large enough.
    QCOMPARE(message(least - QSize(0, 1)), QStringLiteral("MultiPlot window height is too small"));
    QCOMPARE(message(least - QSize(1, 0)), QStringLiteral("MultiPlot window width is too small"));
}

void TestMultiPlot::sizeHintHoldsEveryRow_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<int>("hidden"); // plots hidden from the first
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("frame"); // line width of a box frame

    QTest::newRow("one plot") << 1 << 0 << QString() << 9 << 0;
    QTest::newRow("sixteen, titled, framed") << 16 << 0 << "Time" << 9 << 2;
    QTest::newRow("sixteen at large fonts") << 16 << 0 << "Time" << 20 << 1;
    QTest::newRow("hidden rows take no room") << 16 << 10 << "Time" << 12 << 0;
}

void TestMultiPlot::sizeHintHoldsEveryRow()
{
    QFETCH(int, plots);
    QFETCH(int, hidden);
    QFETCH(QString, title);
    QFETCH(int, pointSize);
    QFETCH(int, frame);

    MultiPlot w;
    setUp(w, plots);
    for (int i = 0; i < hidden; ++i)
        w.plot(i)->setShowPlot(false);
    w.setHorzTitle(title);
    QFont font = w.font();
    font.setPointSize(pointSize);
    w.setFont(font);
    if (frame > 0) {
        w.setFrameStyle(QFrame::Box | QFrame::Plain);
        w.setLineWidth(frame);
    }
    const QSize hint = w.sizeHint();
    const QSize inside = hint.shrunkBy(w.contentsMargins());
    // Shows the widget at the given size and cuts the frame away, since the message is centred in
    // the contents and the reference has no frame.
    auto message = [&w](const QSize &size) {
        const QImage img = onScreen(w, size).copy(w.contentsRect());
        for (const QString &text : {QStringLiteral("MultiPlot window height is too small"),
                                    QStringLiteral("MultiPlot window width is too small")}) {
            if (img == centredText(img.size(), w.font(), text))
                return text;
        }
        return QString();
    };
    // Goes first: the row and contents checks below read the layout this size leaves behind,
    // before the smaller sizes replace it.
    QCOMPARE(message(hint), QString());
    QPixmap buffer(1, 1); // the layout's device
    QCOMPARE(w.plotsRect().height(),
             (plots - hidden) * ((3 * QFontMetrics(font, &buffer).height()) / 2));
    QCOMPARE(w.contentsRect().size(), inside);
    QCOMPARE(message(hint - QSize(0, 1)), QStringLiteral("MultiPlot window height is too small"));
    QCOMPARE(message(hint - QSize(1, 0)), QStringLiteral("MultiPlot window width is too small"));
}

void TestMultiPlot::layoutFollowsShownRows()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Adding it to the layout makes the window its parent, which then deletes it.
    auto *w = new MultiPlot;
    layout->addWidget(w);
    setUp(*w, 2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int two = window.sizeHint().height();
    // No redraw is asked for here: changing the plot count alone must already reach the window's
    // hint.
    setUp(*w, 16);
    QVERIFY(window.sizeHint().height() > two);
    QCOMPARE(layout->sizeHint().height(),
             w->sizeHint().height() + layout->contentsMargins().top()
                 + layout->contentsMargins().bottom());
    // Rows hidden: the window hears of it with the redraw that shows it.
    for (int i = 0; i < 14; ++i)
        w->plot(i)->setShowPlot(false);
    // Hiding acts on the plots, and the redraw passes the news on. 16 rows less 14 leave two, so
    // the height must be exactly the earlier one.
    w->redraw(false);
    QCOMPARE(window.sizeHint().height(), two);
}

void TestMultiPlot::widgetBufferFollowsResize()
{
    MultiPlot w;
    setUp(w, 1);
    w.redraw(true); // never resized: nothing to render into
    QVERIFY(w.plotsRect().isNull());

    w.setPlotCount(0);
    w.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Images of different formats never compare equal, so the grab is converted to the format of
    // the reference.
    const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot, centredText(w.size(), w.font(), "no data to draw"));

    setUp(w, 2);
    w.redraw(true);
    QCOMPARE(w.plotsRect().width(), 300);
    w.resize(400, 250);
    // The new layout may come with a later event, so the comparison is repeated while events are
    // processed.
    QTRY_COMPARE(w.plotsRect().width(), 400);
}

void TestMultiPlot::burstOfRedrawsPaintsOnce()
{
    MultiPlot w;
    setUp(w, 2);
    w.plot(0)->setData(QVector<double> {1, 9, 2, 8, 3});
    w.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Clears the paints left over from showing the window, which would otherwise be counted with
    // the burst.
    QApplication::processEvents();
    w.redraw(true);
    // Measured without a title; in the loop the even rounds set one, and its row makes the plots
    // lower.
    const int height = w.plotsRect().height();
    PaintCounter counter(&w);

    // Input that changes the view many times before control returns.
    for (int i = 0; i < 20; ++i) {
        w.setHorzScale(0, 10 + i);
        w.setHorzTitle(i % 2 == 0 ? "time" : "");
        w.redraw(true);
        // The layout is current at once: the title row comes and goes.
        QCOMPARE(w.plotsRect().height() < height, i % 2 == 0);
    }
    QCOMPARE(counter.paints(), 1);
    // The second reading expects no paint, so the burst may not leave another one waiting.
    QCOMPARE(counter.paints(), 0);

    // The picture is the one of the last state, drawn in one go.
    MultiPlot same;
    setUp(same, 2);
    same.plot(0)->setData(QVector<double> {1, 9, 2, 8, 3});
    // The last round has i = 19: a scale of 0..29 and, as 19 is odd, an empty title.
    same.setHorzScale(0, 29);
    same.resize(300, 200);
    QCOMPARE(w.grab().toImage(), same.grab().toImage());
}

void TestMultiPlot::rowsAndAxisRects_data()
{
    QTest::addColumn<int>("plots");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("height");

    QTest::newRow("3 plots, title, remainder") << 3 << "Time" << 401;
    QTest::newRow("3 plots, no title") << 3 << "" << 402;
    QTest::newRow("1 plot") << 1 << "t" << 300;
    QTest::newRow("7 plots") << 7 << "Time" << 613;
}

void TestMultiPlot::rowsAndAxisRects()
{
    QFETCH(int, plots);
    QFETCH(QString, title);
    QFETCH(int, height);
    MultiPlot w;
    setUp(w, plots);
    w.setHorzTitle(title);
    w.setHorzUnits("s");
    const QSize size(500, height);
    const QImage img = printed(w, size);
    const Metrics m(const_cast<QImage *>(&img), w.font());

    const int titleH = title.isEmpty() ? 0 : m.fh + m.small;
    // With a height of 401, a font height of 15 and 96 dpi: 401 - 35 - 19 = 347, divided by 3
    // gives rows of 115. The 2 pixels left over go to the title area, which becomes 21 high.
    const int rowH = (height - m.scaleHeight() - titleH) / plots;
    QCOMPARE(w.plotsRect(), QRect(0, 0, 500, plots * rowH));
    const int dataLeft = m.width("10") + m.bigX + 2 * m.smallX + m.fh + m.smallX;
    // A QRect built from two points includes both, hence 499 for a width of 500 and the -1 at the
    // bottom.
    QCOMPARE(
        w.horizontalScaleRect(),
        QRect(QPoint(dataLeft, plots * rowH), QPoint(499, plots * rowH + m.scaleHeight() - 1)));
    // The title area takes what the rows left over.
    QCOMPARE(w.horizontalTitleRect(),
             QRect(QPoint(dataLeft, plots * rowH + m.scaleHeight()), QPoint(499, height - 1)));

    // Separators along the bottom row of every plot, the data areas' left edge.
    for (int y = 0; y < plots * rowH; ++y)
        QCOMPARE(isBlack(img, 499, y), y % rowH == rowH - 1);
    // The left edge of the data area is one unbroken line through all rows, separators included.
    for (int y = 0; y < plots * rowH; ++y)
        QVERIFY(isBlack(img, dataLeft, y));
}

void TestMultiPlot::columns_data()
{
    QTest::addColumn<bool>("showTitle");
    QTest::addColumn<bool>("showScale");
    QTest::newRow("title and scale") << true << true;
    QTest::newRow("title only") << true << false;
    QTest::newRow("scale only") << false << true;
    QTest::newRow("neither") << false << false;
}

void TestMultiPlot::columns()
{
    QFETCH(bool, showTitle);
    QFETCH(bool, showScale);
    MultiPlot w;
    setUp(w, 2);
    // The scale column is shared by all plots, so a single wide number in the second plot moves
    // the data area of both. The grid of 0.5 makes the scale numbers carry one decimal.
    w.plot(1)->setScale(-1000.5, 2); // the widest scale number decides
    w.plot(1)->setGrid(0.5);
    w.setShowPlotTitle(showTitle);
    w.setShowPlotScale(showScale);
    const QImage img = printed(w, QSize(600, 300));
    const Metrics m(const_cast<QImage *>(&img), w.font());
    const int scaleW = showScale ? m.width("-1000.5") + m.bigX + 2 * m.smallX : 0;
    int titleW = 0;
    // Beside a scale column the title needs a gap on one side; standing alone it gets one on both
    // sides.
    if (showTitle)
        titleW = m.fh + (showScale ? m.smallX : 2 * m.smallX);
    QCOMPARE(w.horizontalScaleRect().left(), scaleW + titleW);
    QCOMPARE(w.horizontalTitleRect().left(), scaleW + titleW);
}

void TestMultiPlot::hiddenPlotGivesUpItsRow()
{
    MultiPlot w;
    setUp(w, 3);
    const QImage all = printed(w, QSize(400, 300));
    const Metrics m(const_cast<QImage *>(&all), w.font());
    w.plot(1)->setShowPlot(false);
    const QImage two = printed(w, QSize(400, 300));
    // Two rows share the height of three, and no title was set, so the axis strip is all that is
    // taken off.
    const int rowH = (300 - m.scaleHeight()) / 2;
    QCOMPARE(w.plotsRect().height(), 2 * rowH);
    for (int y = 0; y < 2 * rowH; ++y)
        QCOMPARE(isBlack(two, 399, y), y % rowH == rowH - 1);
}

void TestMultiPlot::adjustHorzGrid_data()
{
    // The expected steps are 1, 2 or 5 times a power of ten and cut the range into 10 to 30 parts:
    // 3600 / 200 is 18, 0.07 / 0.005 is 14. The precision is the number of decimals the step
    // needs, so 0.005 gives 3.
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("precision");
    QTest::newRow("100") << 100.0 << 10.0 << 0;
    QTest::newRow("40") << 40.0 << 2.0 << 0;
    QTest::newRow("60") << 60.0 << 5.0 << 0;
    QTest::newRow("20") << 20.0 << 1.0 << 0;
    QTest::newRow("45") << 45.0 << 2.0 << 0;
    QTest::newRow("0.07") << 0.07 << 0.005 << 3;
    QTest::newRow("7") << 7.0 << 0.5 << 1;
    QTest::newRow("3600") << 3600.0 << 200.0 << 0;
    QTest::newRow("0.0003") << 0.0003 << 0.00001 << 5;
}

void TestMultiPlot::adjustHorzGrid()
{
    QFETCH(double, range);
    QFETCH(double, grid);
    MultiPlot w;
    // Starts at 10 instead of 0 because the step must follow from the length of the range and not
    // from its end.
    w.setHorzScale(10, 10 + range);
    w.adjustHorzGrid();
    // The tolerance is relative, as a fixed one would mean nothing for steps from 0.00001 to 200.
    QVERIFY(qAbs(w.horzGrid() - grid) < grid * 1e-9);
    QTEST(w.precision(), "precision");
}

void TestMultiPlot::horzLabels_data()
{
    // Unit and style are kept as plain numbers and cast to the enums in the test, so these rows
    // depend on the order of the enum values.
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");

    QTest::newRow("minutes 0.5") << 0 << 2 << 0.5 << 3 << "0:00.500";
    QTest::newRow("minutes 75.5") << 0 << 2 << 75.5 << 0 << "1:15.500";
    // 3725.25 s is 62 full minutes and 5.25 s. Minutes run past 59 in this style, while the hours
    // style carries them over to 1:02:05.250. The clock styles show three decimals whatever
    // precision is passed.
    QTest::newRow("minutes 3725.25") << 0 << 2 << 3725.25 << 0 << "62:05.250";
    QTest::newRow("hours 59.999") << 0 << 3 << 59.999 << 0 << "0:00:59.999";
    QTest::newRow("hours 3725.25") << 0 << 3 << 3725.25 << 1 << "1:02:05.250";
    // Past 2^32 ms the clock runs on (it once froze at 1193:02:47.295), and a
    // leftward distance keeps its sign.
    QTest::newRow("hours past 2^32 ms") << 0 << 3 << 4329642.5 << 0 << "1202:40:42.500";
    QTest::newRow("minutes past 2^32 ms") << 0 << 2 << 4329642.5 << 0 << "72160:42.500";
    QTest::newRow("hours back") << 0 << 3 << -42024.5 << 0 << "-11:40:24.500";
    QTest::newRow("minutes back") << 0 << 2 << -75.5 << 0 << "-1:15.500";
    // A value too large to split into hours and minutes falls back to a plain number with the
    // given precision.
    QTest::newRow("hours beyond any count")
        << 0 << 3 << 1e300 << 2 << readableNumber(1e300, 2, QLocale());
    QTest::newRow("miliseconds 1.5") << 0 << 0 << 1.5 << 1 << QLocale().toString(1500.0, 'f', 1);
    QTest::newRow("seconds") << 0 << 1 << 2.25 << 1 << QLocale().toString(2.25, 'f', 1);
    // With unit 1 the time style has no influence: the value is written as a number.
    QTest::newRow("number") << 1 << 2 << 1234.5 << 2 << QLocale().toString(1234.5, 'f', 2);
    // A precision of -1 stands for the widget's own, which the test sets to 3.
    QTest::newRow("widget precision") << 0 << 1 << 2.125 << -1 << QLocale().toString(2.125, 'f', 3);
}

void TestMultiPlot::horzLabels()
{
    QFETCH(int, unit);
    QFETCH(int, style);
    QFETCH(double, value);
    QFETCH(int, precision);
    LabelPlot w;
    w.setPrecision(3);
    MultiPlotScheme s = w.scheme();
    s.setHorzUnitType(MultiPlotScheme::UnitType(unit));
    s.setHorzTimeStyle(MultiPlotScheme::TimeStyle(style));
    w.setScheme(s);
    QTEST(w.horzScaleLabel(value, QLocale(), precision), "text");
}

// A form or a caller may set any precision: the labels take 0 to 20
// decimals, as the other charts do (Qt's number formatting gives up on huge
// counts, and the pointer's readout adds one).
void TestMultiPlot::precisionBounded_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("kept");
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("20") << 20 << 20;
    QTest::newRow("1000") << 1000 << 20;
    QTest::newRow("int max") << std::numeric_limits<int>::max() << 20;
    QTest::newRow("-1") << -1 << 0;
}

void TestMultiPlot::precisionBounded()
{
    QFETCH(int, set);
    QFETCH(int, kept);
    LabelPlot w;
    w.setPrecision(set);
    QCOMPARE(w.precision(), kept);
    // 2.125 is exact in binary, so even 20 decimals add nothing but zeros.
    QCOMPARE(w.horzScaleLabel(2.125, QLocale(), -1), QLocale().toString(2.125, 'f', kept));
}

void TestMultiPlot::gridStepsThatNeverEnd_data()
{
    QTest::addColumn<double>("grid");
    QTest::addColumn<bool>("taken");
    QTest::newRow("1e9 on 100 s") << 1e9 << true;
    QTest::newRow("largest") << std::numeric_limits<double>::max() << true;
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("-1") << -1.0 << false;
}

// A step past the end of the time and value scales leaves the one line at
// their start; a step that is not finite and positive is refused. Either
// way the plots draw and return.
void TestMultiPlot::gridStepsThatNeverEnd()
{
    QFETCH(double, grid);
    QFETCH(bool, taken);
    MultiPlot w;
    setUp(w, 1);
    MultiPlotScheme sc = w.scheme();
    sc.setDrawHorzGrid(true);
    sc.setDrawVertGrid(true);
    w.setScheme(sc);
    w.setHorzScale(0, 100);
    w.setHorzGrid(10);
    // The valid step of 10 is set first, so a refused step can be recognised by 10 being kept. The
    // plot's own grid is tested in the same manner.
    w.setHorzGrid(grid);
    QCOMPARE(w.horzGrid(), taken ? grid : 10.0);
    Plot *plot = w.plot(0);
    plot->setAutoGrid(false);
    plot->setScaleType(Plot::ScaleFixed);
    plot->setScale(0, 100);
    plot->setGrid(10);
    plot->setGrid(grid);
    QCOMPARE(plot->grid(), taken ? grid : 10.0);
    QImage img = printed(w, QSize(640, 300));
    const Metrics m(&img, w.font());
    const QRect s = w.horizontalScaleRect();
    // 0 is a grid value: its long tick is there.
    QVERIFY(isBlack(img, s.left(), s.top() + m.big - 1));
    // 50 is one of the refused step's kept 10, and of no step taken.
    const int middle = (s.width() - 1) * 50 / 100;
    // Looks at the lowest pixel of a short tick. If the step was refused, the kept 10 puts a tick
    // at 50; the accepted steps all exceed the range of 100 and have none there.
    QCOMPARE(isBlack(img, s.left() + middle, s.top() + m.mid - 1), !taken);
}

void TestMultiPlot::rightmostLabelDrawnWhole_data()
{
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("grid");
    QTest::addColumn<double>("last"); // the grid value next to the right edge of the data
    QTest::newRow("hour") << 3600.0 << 900.0 << 3600.0;
    QTest::newRow("odd end") << 1805.0 << 600.0 << 1800.0;
    QTest::newRow("hundred") << 100.0 << 25.0 << 100.0;
}

void TestMultiPlot::rightmostLabelDrawnWhole()
{
    // A label that would run past the widget's edge ends at the edge instead;
    // its tick stays on its value, and labels that fit stay centred.
    QFETCH(double, end);
    QFETCH(double, grid);
    QFETCH(double, last);
    MultiPlot w;
    setUp(w, 1);
    w.setPrecision(0);
    w.setHorzScale(0, end);
    w.setHorzGrid(grid);
    const QSize size(640, 300);
    QImage img = printed(w, size);
    const Metrics m(&img, w.font());
    const QRect s = w.horizontalScaleRect();
    const int top = s.top() + m.big + m.small;
    const QString text = QLocale().toString(last, 'f', 0);
    const int tw = m.width(text);
    // Values map to the pixels 0 to width - 1, rounded down, so the end of the scale falls on the
    // last column and not one past it.
    const int x = s.left() + int((s.width() - 1) * last / end);
    // Makes sure the case is a real one: centred on its tick, the label would cross the edge.
    // Without this the test could pass with nothing to shift.
    QVERIFY2(x - tw / 2 + tw > size.width(), "the label would be cut");
    const QRect shifted(size.width() - tw, top, tw, m.fh);
    QCOMPARE(img.copy(shifted), centredText(shifted.size(), w.font(), text));
    QVERIFY(isBlack(img, x, s.top() + m.big - 1));

    // Stretching the scale by a quarter moves the same value inwards, 3600 to four fifths of the
    // width, where its label fits and has to be centred again.
    w.setHorzScale(0, end * 1.25);
    const QImage wide = printed(w, size);
    const QRect s2 = w.horizontalScaleRect();
    const int x2 = s2.left() + int((s2.width() - 1) * last / (end * 1.25));
    const QRect centred(x2 - tw / 2, top, tw, m.fh);
    QCOMPARE(wide.copy(centred), centredText(centred.size(), w.font(), text));
}

void TestMultiPlot::scaleLabelsKeepApart_data()
{
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("grid");
    QTest::newRow("hour by 200 s") << 3600.0 << 200.0;
    QTest::newRow("hour by 900 s") << 3600.0 << 900.0;
    QTest::newRow("odd end") << 1805.0 << 100.0;
    QTest::newRow("hundred") << 100.0 << 5.0;
}

// However wide the plot, a last label shifted in at the edge never lies over
// the label before it, and the end of the scale keeps its number.
void TestMultiPlot::scaleLabelsKeepApart()
{
    QFETCH(double, end);
    QFETCH(double, grid);
    MultiPlot w;
    setUp(w, 1);
    w.setPrecision(0);
    w.setHorzScale(0, end);
    w.setHorzGrid(grid);
    // The highest grid value within the scale: for 1805 in steps of 100 that is 18 * 100 = 1800.
    const QString last = QLocale().toString(std::floor(end / grid) * grid, 'f', 0);
    // Counts the widths at which the last text drawn in the strip is the last grid value, whether
    // it was moved or is centred.
    int shifted = 0;
    // Many widths are tried because the room between the last two labels changes with each one,
    // and so does the number of ticks per label.
    for (int width = 240; width <= 1400; width += 3) {
        const QSize size(width, 300);
        const QVector<PaintedText> texts
            = paintedTextBoxes(size, [&](QPainter &p) { w.print(p, QRect(QPoint(), size)); });
        // Read after the print, whose layout it describes; the widget is not on screen and has no
        // other.
        const QRect s = w.horizontalScaleRect();
        QVector<QRectF> boxes;
        QString lastDrawn;
        for (const PaintedText &t : texts) {
            // Keeps the texts inside the time scale and drops the plots' own numbers. The +1 is
            // there because QRect::bottom() is the last row inside, while the bottom of a QRectF
            // lies one further down.
            if (t.box.top() >= s.top() && t.box.bottom() <= s.bottom() + 1) {
                boxes << t.box;
                lastDrawn = t.text;
            }
        }
        QVERIFY(boxes.size() >= 2);
        // Compares neighbours in drawing order, so labels drawn out of order would fail as well.
        for (int i = 1; i < boxes.size(); ++i)
            QVERIFY2(boxes.at(i - 1).right() < boxes.at(i).left(),
                     qPrintable(QStringLiteral("width %1, label %2").arg(width).arg(i)));
        QCOMPARE(boxes.last().right() <= width, true);
        if (lastDrawn == last)
            ++shifted;
    }
    // Guards against a loop that passes because the last label was left out at every width.
    QVERIFY(shifted > 0);
}

void TestMultiPlot::horzScaleTicksAndGrid()
{
    MultiPlot w;
    setUp(w, 1);
    w.setHorzScale(0, 100);
    // A range of 100 gives a step of 10, on which the tick positions below are based.
    w.adjustHorzGrid();
    QImage img = printed(w, QSize(640, 300));
    const Metrics m(&img, w.font());
    const QRect s = w.horizontalScaleRect();
    const int W = s.width();
    const int step = W * 10 / 100;
    const int hl = qMax(m.width("100"), m.width("0"));
    // A label needs its width plus about a ninth, and k is the number of steps that covers it. A
    // width of 27 needs 30 pixels: with steps of 59 each tick is labelled, with steps of 20 each
    // second one, as 30 / 20 + 1 = 2.
    const int k = (10 * hl / 9) / step + 1;

    QVector<int> ticks;
    for (int i = 0; i <= 10; ++i)
        ticks << (W - 1) * (i * 10) / 100;
    int tickIndex = 0;
    // Visits each column of the strip, so a tick too many fails just like a missing one.
    for (int x = 0; x < W; ++x) {
        const bool tick = tickIndex < ticks.size() && ticks[tickIndex] == x;
        // A tick at the left edge too: 0 is a grid value.
        QCOMPARE(isBlack(img, s.left() + x, s.top() + m.mid - 1), tick);
        if (tick) {
            // Labelled ticks are the long ones, counted from the tick at the left edge.
            QCOMPARE(isBlack(img, s.left() + x, s.top() + m.big - 1), tickIndex % k == 0);
            ++tickIndex;
        }
    }
    // Confirms that the walk met all ticks from 0 to 100, the one on the last column included.
    QCOMPARE(tickIndex, 11);

    // The time grid crosses the plots at the same places.
    MultiPlotScheme sc = w.scheme();
    sc.setDrawHorzGrid(true);
    w.setScheme(sc);
    img = printed(w, QSize(640, 300));
    const QRgb grey = qRgb(200, 200, 200);
    // Leaves out 0 and 100, which lie on the edges of the data area.
    for (int i = 1; i < 10; ++i) {
        int greyPixels = 0;
        for (int y = 0; y < w.plotsRect().bottom(); ++y)
            greyPixels += img.pixel(s.left() + ticks[i], y) == grey;
        // The line is dotted, so a share of the height is asked for and not all of it.
        QVERIFY(greyPixels > w.plotsRect().height() / 5); // dotted
        QVERIFY(img.pixel(s.left() + ticks[i] + 2, 40) != grey);
    }
}

void TestMultiPlot::plotScaleTicks_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("grid");
    QTest::newRow("0..10: 0 on the bottom row") << 0.0 << 10.0 << 1.0;
    QTest::newRow("-0.5..10") << -0.5 << 10.0 << 1.0;
    QTest::newRow("-5..105.25") << -5.0 << 105.25 << 10.0;
    QTest::newRow("fine grid") << 0.0 << 1.0 << 0.05;
    QTest::newRow("labels on every third line") << 0.0 << 10.0 << 0.2;
}

void TestMultiPlot::plotScaleTicks()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, grid);
    MultiPlot w;
    setUp(w, 1);
    w.plot(0)->setAutoGrid(false);
    w.plot(0)->setScale(min, max);
    w.plot(0)->setGrid(grid);
    QImage img = printed(w, QSize(500, 400));
    const Metrics m(&img, w.font());
    // The horizontal scale starts at the black left edge of the data area, so the column before it
    // still belongs to the plot scale.
    const int right = w.horizontalScaleRect().left() - 1; // the scale column's last pixel
    const int H = w.plotsRect().height();
    const double R = max - min;
    // Row 0 is the top, so larger values get smaller rows. With H = 300 and a scale of 0..10, the
    // value 5 gives 299 - int(149.5) = 150.
    auto yOf = [&](double v) { return (H - 1) - int((H - 1) * (v - min) / R); };
    const int step = int(H * grid / R);
    // The rule of the time scale with the font height in place of the label width. For the last
    // row, a height of 15 needs 16 pixels; steps of 7 give 16 / 7 + 1 = 3.
    const int k = (10 * m.fh / 9) / step + 1;

    QMap<int, bool> expected; // y -> long tick
    double first = std::ceil(min / grid) * grid;
    // The bottom row belongs to the separator, so a grid value there gets no tick, and the
    // counting of long ticks begins with the next value. For 0..10 that is 1.
    if (yOf(first) == H - 1)
        first += grid;
    for (int i = 0; yOf(first + i * grid) >= 0; ++i)
        expected[yOf(first + i * grid)] = i % k == 0;
    // Keeps the row checks from passing on an almost empty scale.
    QVERIFY(expected.size() >= 5);
    for (int y = 0; y < H - 1; ++y) {
        // All ticks start at the right edge of the column and reach the middle position; the long
        // ones alone go on to the third. Rows without a tick must be clear at all three.
        QCOMPARE(isBlack(img, right, y), expected.contains(y));
        QCOMPARE(isBlack(img, right - m.midX, y), expected.contains(y));
        QCOMPARE(isBlack(img, right - m.bigX, y), expected.value(y, false));
    }

    // The value grid runs at the same heights across the data area.
    MultiPlotScheme sc = w.scheme();
    sc.setDrawVertGrid(true);
    w.setScheme(sc);
    img = printed(w, QSize(500, 400));
    for (int y = 0; y < H - 1; ++y) {
        int greyPixels = 0;
        // Begins two columns further on, past the black left edge of the data area.
        for (int x = right + 2; x < 500; ++x)
            greyPixels += img.pixel(x, y) == qRgb(200, 200, 200);
        QCOMPARE(greyPixels > 100, expected.contains(y));
    }
}

void TestMultiPlot::plotTitleColumn()
{
    MultiPlot w;
    setUp(w, 2);
    // Prints afresh on each call, so it sees the title and unit set just before. It counts the
    // pixels that are not white in one plot's part of the title column, without the separator row.
    auto ink = [&](int plot) {
        const QImage img = printed(w, QSize(400, 300));
        const Metrics m(const_cast<QImage *>(&img), w.font());
        const int rowH = w.plotsRect().height() / 2;
        int n = 0;
        for (int y = plot * rowH; y < (plot + 1) * rowH - 1; ++y)
            for (int x = 0; x < m.fh + m.smallX; ++x)
                n += img.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    QCOMPARE(ink(0), 0);
    w.plot(0)->setTitle("Gyro X");
    const int plain = ink(0);
    QVERIFY(plain > 0);
    // The title must stay within its own row.
    QCOMPARE(ink(1), 0);
    w.plot(0)->setCalibUnit("deg/s");
    QCOMPARE(ink(0), plain); // the unit only shows while the calibration is used
    w.plot(0)->setCalibUse(true);
    QVERIFY(ink(0) > plain);
}

void TestMultiPlot::shortStripKeepsTitleStart()
{
    // Titles that differ only at their start, longer than their strips are high.
    MultiPlot w;
    setUp(w, 2);
    w.plot(0)->setTitle("1 eye position, horizontal [deg]"); // digits: the same advance
    w.plot(1)->setTitle("2 eye position, horizontal [deg]");
    const QImage img = printed(w, QSize(400, 110));
    const Metrics m(const_cast<QImage *>(&img), w.font());
    const int rowH = w.plotsRect().height() / 2;
    // Checks that the text is longer than the strip is high, since otherwise nothing would be cut
    // off and the test would prove nothing.
    QVERIFY(m.width(w.plot(0)->title()) > rowH);
    // One row short of the strip, to leave the separator out.
    const QRect column(0, 0, m.fh + m.smallX, rowH - 1);
    const QImage first = img.copy(column);
    const QImage second = img.copy(column.translated(0, rowH));
    QVERIFY(first != second);
    // The same title twice draws the same column: only the start made them differ.
    w.plot(0)->setTitle(w.plot(1)->title());
    const QImage same = printed(w, QSize(400, 110));
    QCOMPARE(same.copy(column), same.copy(column.translated(0, rowH)));
}

void TestMultiPlot::printLaysOutForThePage()
{
    QImage page(1200, 900, QImage::Format_RGB32);
    // Three times the usual resolution, so a layout worked out for the screen would have the wrong
    // sizes here.
    page.setDotsPerMeterX(page.dotsPerMeterX() * 3);
    page.setDotsPerMeterY(page.dotsPerMeterY() * 3);
    const QRect area(100, 50, 1000, 800);

    // Never drawn on screen: the page's layout is the only one it has.
    MultiPlot unshown;
    setUp(unshown, 3);
    const Metrics m(&page, unshown.font());
    // Green marks what the print leaves untouched. The area covers x 100..1099 and y 50..849, and
    // the two points read below lie outside it at opposite corners.
    page.fill(Qt::green);
    {
        QPainter p(&page);
        unshown.print(p, area);
    }
    QCOMPARE(unshown.plotsRect().left(), 100);
    QCOMPARE(unshown.plotsRect().width(), 1000);
    QCOMPARE(unshown.horizontalScaleRect().height(), m.scaleHeight());
    // Nothing was drawn outside the given rectangle.
    QCOMPARE(page.pixel(50, 20), qRgb(0, 255, 0));
    QCOMPARE(page.pixel(1150, 880), qRgb(0, 255, 0));

    // On screen: the same page, and afterwards the screen's layout and
    // mapping as before it.
    MultiPlot w;
    setUp(w, 3);
    w.resize(400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.redraw(true);
    const QRect own = w.plotsRect();
    const QRect ownScale = w.horizontalScaleRect();
    const QRect ownTitle = w.horizontalTitleRect();
    QCOMPARE(own.width(), 400);
    // The middle of the middle plot's row.
    const QPoint point
        = QPoint(ownScale.center().x(), own.center().y()) + w.contentsRect().topLeft();
    int plot = -1;
    QPointF before;
    QVERIFY(w.getRealPoint(point, plot, before));
    QCOMPARE(plot, 1);

    QImage again(page.size(), QImage::Format_RGB32);
    again.setDotsPerMeterX(page.dotsPerMeterX());
    again.setDotsPerMeterY(page.dotsPerMeterY());
    again.fill(Qt::green);
    {
        QPainter p(&again);
        w.print(p, area);
    }
    // Equal to the page of the widget that was never shown, so the screen's size and layout may
    // not influence a print.
    QCOMPARE(again, page);
    QCOMPARE(w.plotsRect(), own);
    QCOMPARE(w.horizontalScaleRect(), ownScale);
    QCOMPARE(w.horizontalTitleRect(), ownTitle);
    QPointF after;
    // Asks for the same point again, which shows that the mapping between pixels and values came
    // back along with the rectangles.
    QVERIFY(w.getRealPoint(point, plot, after));
    QCOMPARE(plot, 1);
    QCOMPARE(after, before);
    // The way back must lead to the same pixel column, with no rounding loss.
    QCOMPARE(w.getScreenPosX(before.x()), point.x());
}

void TestMultiPlot::printToPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("plots.pdf");
    MultiPlot w;
    setUp(w, 2);
    w.plot(0)->setData(QVector<double> {1, 5, 3, 8});
    w.setHorzScale(0, 4);
    w.adjustHorzGrid();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QPainter p;
    QVERIFY(p.begin(&printer));
    const QRect page(0, 0, printer.width(), printer.height());
    w.print(p, page);
    // Ending the painter finishes the document, so it has to happen before the file is opened and
    // read.
    QVERIFY(p.end());

    // The printer's resolution is far from the screen's, so the axis strip must be measured with
    // the printer as the device.
    const Metrics m(&printer, w.font());
    QCOMPARE(w.plotsRect().width(), page.width());
    QCOMPARE(w.horizontalScaleRect().height(), m.scaleHeight());
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A rough lower bound, meant to tell a document with content from an empty file; the exact
    // size is left open.
    QVERIFY(pdf.size() > 1000);
    QVERIFY(pdf.read(5) == "%PDF-");
}

QTEST_MAIN(TestMultiPlot)
#include "tst_multiplot.moc"
