/*
 * Checks the value classes a plot is built from: curves, plot labels, legend items and schemes of
 * fonts, colours and pens. Much of it turns on a validity flag: validate() raises it, setters that
 * change the look lower it, and isValid() reads it. The slots therefore call validate() before a
 * step whose effect on the flag they want to see. The slots build their own objects, so none
 * depends on what another leaves behind.
 */
#include "plotdeck4/curve.h"

#include <QApplication>
#include <QtTest>

class TestCurveValues : public QObject
{
    Q_OBJECT

private slots:
    void defaultCurve();
    void setDataFromTables_data();
    void setDataFromTables();
    void setDataFromIteratorRanges_data();
    void setDataFromIteratorRanges();
    void ranges();
    void penChanges();
    void styleChanges();
    void markChanges();
    void lookSettersInvalidateOnlyOnChange_data();
    void lookSettersInvalidateOnlyOnChange();
    void copyTakesEveryField();
    void labelValidity();
    void legendItemConstructors();
    void schemeDefaults();
};

void TestCurveValues::defaultCurve()
{
    const Curve c;
    QCOMPARE(c.name(), QString("Line"));
    QCOMPARE(c.style(), Curve::StyleLines);
    QVERIFY(c.draw());
    QVERIFY(c.isValid());
    QVERIFY(c.data().isEmpty());
    QCOMPARE(c.dataPointMarkSize(), 1);
    QVERIFY(!c.dataPointMarks());
    QVERIFY(c.styleChar().isNull());
    QCOMPARE(c.styleFont(), QApplication::font());
    const QPen pen = c.pen();
    QCOMPARE(pen.color(), QColor(Qt::black));
    QCOMPARE(pen.width(), 0);
    QCOMPARE(pen.style(), Qt::SolidLine);
    // QPen itself defaults to a square cap and a bevel join, so the round ones must come from the
    // curve.
    QCOMPARE(pen.capStyle(), Qt::RoundCap);
    QCOMPARE(pen.joinStyle(), Qt::RoundJoin);
}

void TestCurveValues::setDataFromTables_data()
{
    QTest::addColumn<bool>("nullX");
    QTest::addColumn<bool>("nullY");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    // Accepted means both pointers are set and count is at least 1; zero is refused just like a
    // negative count.
    QTest::newRow("three points") << false << false << 3 << true;
    QTest::newRow("one point") << false << false << 1 << true;
    QTest::newRow("count 0") << false << false << 0 << false;
    QTest::newRow("negative count") << false << false << -2 << false;
    QTest::newRow("null x") << true << false << 3 << false;
    QTest::newRow("null y") << false << true << 3 << false;
}

void TestCurveValues::setDataFromTables()
{
    QFETCH(bool, nullX);
    QFETCH(bool, nullY);
    QFETCH(int, count);
    QFETCH(bool, accepted);
    const double xs[] = {1, 2, 3}, ys[] = {10, 20, 30};
    Curve c;
    // The seed point shows later whether a refused call left the old data alone; validate() then
    // gives the flag a known starting value.
    c.setData(QVector<QPointF> {{7, 8}});
    c.validate();
    // ignoreMessage must come before the call that warns. It also fails the test when the message
    // never arrives, so it checks the warning as well as hiding it.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg,
                             "Curve::setData(...) - invalid table size or null table pointers");
    QCOMPARE(c.setData(nullX ? nullptr : xs, nullY ? nullptr : ys, count), accepted);
    if (accepted) {
        QCOMPARE(c.data().size(), count);
        QCOMPARE(c.data().last(), QPointF(xs[count - 1], ys[count - 1]));
        QVERIFY(!c.isValid());
    } else {
        QCOMPARE(c.data(), QVector<QPointF>({{7, 8}}));
        QVERIFY(c.isValid());
    }
}

void TestCurveValues::setDataFromIteratorRanges_data()
{
    QTest::addColumn<int>("xCount");
    QTest::addColumn<int>("yCount");
    // Only the two lengths have to match. Two empty ranges are accepted here, while the pointer
    // form refuses a count of 0.
    QTest::newRow("equal") << 3 << 3;
    QTest::newRow("both empty") << 0 << 0;
    QTest::newRow("more x") << 3 << 2;
    QTest::newRow("more y") << 1 << 3;
    QTest::newRow("no y") << 2 << 0;
}

void TestCurveValues::setDataFromIteratorRanges()
{
    QFETCH(int, xCount);
    QFETCH(int, yCount);
    const double xs[] = {0.5, 1.5, 2.5};
    const double ys[] = {4, 5, 6};
    Curve c;
    c.setData(QVector<QPointF> {{7, 8}});
    c.validate();
    const bool equal = xCount == yCount;
    if (!equal)
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Curve::setData(...) - invalid table sizes "
                                                       "(%1 , %2)")
                                            .arg(xCount)
                                            .arg(yCount)));
    QCOMPARE(c.setData(xs, xs + xCount, ys, ys + yCount), equal);
    if (equal) {
        // Points keep the given order; the plot must recompute what it derived.
        QVector<QPointF> expected;
        for (int i = 0; i < xCount; ++i)
            expected << QPointF(xs[i], ys[i]);
        QCOMPARE(c.data(), expected);
        QVERIFY(!c.isValid());
    } else {
        QCOMPARE(c.data(), QVector<QPointF>({{7, 8}}));
        QVERIFY(c.isValid());
    }
}

void TestCurveValues::ranges()
{
    Curve c;
    // Starting at 5 proves that the zeros below are written by the call. An empty curve returns
    // false and still sets both ends to 0.
    double min = 5, max = 5;
    QVERIFY(!c.horzRange(min, max));
    QCOMPARE(min, 0.0);
    QCOMPARE(max, 0.0);
    min = max = 5;
    QVERIFY(!c.vertRange(min, max));
    QCOMPARE(min, 0.0);
    QCOMPARE(max, 0.0);

    // The extremes sit at different points: x runs from -2 (second point) to 7 (third), y from -1
    // (first) to 4 (second). Taking just the first and last point would give wrong ranges.
    c.setData(QVector<QPointF> {{3, -1}, {-2, 4}, {7, 0}});
    QVERIFY(c.horzRange(min, max));
    QCOMPARE(min, -2.0);
    QCOMPARE(max, 7.0);
    QVERIFY(c.vertRange(min, max));
    QCOMPARE(min, -1.0);
    QCOMPARE(max, 4.0);
    // Never sorted.
    QCOMPARE(c.data().first(), QPointF(3, -1));
    c.clearData();
    QVERIFY(c.data().isEmpty());
    QVERIFY(!c.isValid());
}

void TestCurveValues::penChanges()
{
    Curve c;
    c.setPen(c.pen());
    QVERIFY(c.isValid());

    // Of this pen the curve keeps colour, width, style and join but swaps the flat cap for a round
    // one.
    QPen flat(QBrush(Qt::red), 3, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
    c.setPen(flat);
    QVERIFY(!c.isValid());
    QCOMPARE(c.pen().capStyle(), Qt::RoundCap);
    QCOMPARE(c.pen().color(), QColor(Qt::red));
    QCOMPARE(c.pen().width(), 3);
    QCOMPARE(c.pen().joinStyle(), Qt::MiterJoin);

    c.validate();
    c.setPen(QColor(Qt::red), 3, Qt::DashLine);
    QVERIFY(c.isValid());
    c.setPen(QColor(Qt::red), 5, Qt::DashLine);
    QVERIFY(!c.isValid());
    QCOMPARE(c.pen().width(), 5);

    c.validate();
    // The stored pen is now red, 5 wide and dashed. The three single setters repeat those values
    // and leave the flag up; a new line style alone lowers it.
    c.setPenColor(Qt::red);
    c.setPenWidth(5);
    c.setPenStyle(Qt::DashLine);
    QVERIFY(c.isValid());
    c.setPenStyle(Qt::DotLine);
    QVERIFY(!c.isValid());
}

void TestCurveValues::styleChanges()
{
    const QFont oldFont = QApplication::font();
    QFont newFont("Serif", 31);
    Curve c;
    // Same non-character style: character and font are not taken.
    c.setStyle(Curve::StyleLines, QChar('x'), newFont);
    QVERIFY(c.isValid());
    QVERIFY(c.styleChar().isNull());
    QCOMPARE(c.styleFont(), oldFont);

    c.setStyle(Curve::StyleChar, QChar('x'), newFont);
    QVERIFY(!c.isValid());
    QCOMPARE(c.styleChar(), QChar('x'));
    QCOMPARE(c.styleFont(), newFont);

    c.validate();
    // With the style unchanged the character still counts: repeating all three values keeps the
    // flag up, going from x to o lowers it.
    c.setStyle(Curve::StyleChar, QChar('x'), newFont);
    QVERIFY(c.isValid());
    c.setStyle(Curve::StyleChar, QChar('o'), newFont);
    QVERIFY(!c.isValid());
    QCOMPARE(c.styleChar(), QChar('o'));

    // The style font only matters to a character curve.
    Curve lines;
    lines.setStyleFont(newFont);
    QVERIFY(lines.isValid());
    // The font is stored all the same, whereas setStyle() with StyleLines dropped the one it was
    // given.
    QCOMPARE(lines.styleFont(), newFont);
    c.validate();
    c.setStyleFont(oldFont);
    QVERIFY(!c.isValid());
}

void TestCurveValues::markChanges()
{
    const QFont font("Serif", 17);
    Curve c;
    // Marks are off and stay off, so the size 9 passed along is dropped and 1 remains.
    c.setDataPointMarks(false, 9, QChar('z'), font);
    QVERIFY(c.isValid());
    QCOMPARE(c.dataPointMarkSize(), 1);

    // Size and font changes show only while marks are on.
    c.setDataPointMarkSize(4);
    c.setDataPointMarkFont(font);
    QVERIFY(c.isValid());
    QCOMPARE(c.dataPointMarkSize(), 4);

    c.setDataPointMarks(true, 6, QChar('+'), font);
    QVERIFY(!c.isValid());
    QVERIFY(c.dataPointMarks());
    c.validate();
    c.setDataPointMarks(true, 6, QChar('+'), font);
    QVERIFY(c.isValid());
    c.setDataPointMarkSize(7);
    QVERIFY(!c.isValid());

    c.validate();
    // Switching off lowers the flag yet takes nothing else from the call: size 7, the plus
    // character and the font set before survive.
    c.setDataPointMarks(false, 1, QChar(), QFont());
    QVERIFY(!c.isValid());
    QVERIFY(!c.dataPointMarks());
    QCOMPARE(c.dataPointMarkSize(), 7);
    QCOMPARE(c.dataPointMarkChar(), QChar('+'));
    QCOMPARE(c.dataPointMarkFont(), font);
}

void TestCurveValues::lookSettersInvalidateOnlyOnChange_data()
{
    QTest::addColumn<bool>("drawValue");
    QTest::addColumn<bool>("invalidates");
    QTest::newRow("draw unchanged") << true << false;
    QTest::newRow("draw switched off") << false << true;
}

void TestCurveValues::lookSettersInvalidateOnlyOnChange()
{
    QFETCH(bool, drawValue);
    QFETCH(bool, invalidates);
    Curve c;
    c.setDraw(drawValue);
    QCOMPARE(c.isValid(), !invalidates);
    // Name, tool tip and id never touch the flag.
    c.validate();
    c.setName("12");
    c.setToolTip("tip");
    c.setID(4);
    QVERIFY(c.isValid());

    // A label follows the same rule for draw, and for shadow, which starts out off.
    CurvePlotLabel l;
    l.validate();
    l.setDraw(drawValue);
    QCOMPARE(l.isValid(), !invalidates);
    l.validate();
    l.setShadow(false);
    QVERIFY(l.isValid());
}

void TestCurveValues::copyTakesEveryField()
{
    Curve c;
    c.setID(1503);
    c.setName("7");
    c.setData(QVector<QPointF> {{1, 2}});
    c.setToolTip("tip");
    c.setDataPointMarks(true, 3, QChar('#'), QFont("Serif", 9));
    Curve copy(c);
    QCOMPARE(copy.id(), 1503);
    QCOMPARE(copy.name(), QString("7"));
    QCOMPARE(copy.data(), c.data());
    // A default curve is valid, so false here shows that the flag is carried over with the other
    // fields.
    QCOMPARE(copy.isValid(), false);
    QCOMPARE(copy.toolTip(), QString("tip"));
    QCOMPARE(copy.dataPointMarkChar(), QChar('#'));
    Curve assigned;
    assigned = c;
    QCOMPARE(assigned.id(), 1503);
    QCOMPARE(assigned.dataPointMarkSize(), 3);
}

void TestCurveValues::labelValidity()
{
    CurvePlotLabel l;
    QCOMPARE(l.id(), -1);
    QVERIFY(l.text().isEmpty());
    QCOMPARE(l.position(), QPointF(0, 0));
    QVERIFY(l.draw());
    QVERIFY(!l.shadow());
    QCOMPARE(l.backgroundBrush().style(), Qt::NoBrush);

    // These always invalidate, even with the stored value.
    const QList<std::function<void(CurvePlotLabel &)>> setters = {
        [](CurvePlotLabel &x) { x.setText(x.text()); },
        [](CurvePlotLabel &x) { x.setPosition(x.position()); },
        [](CurvePlotLabel &x) { x.setTextFont(x.textFont()); },
        [](CurvePlotLabel &x) { x.setTextPen(x.textPen()); },
        [](CurvePlotLabel &x) { x.setFramePen(x.framePen()); },
        [](CurvePlotLabel &x) { x.setBackgroundBrush(x.backgroundBrush()); },
        [](CurvePlotLabel &x) { x.setHorzMargin(0); },
        [](CurvePlotLabel &x) { x.setVertMargin(0); },
        [](CurvePlotLabel &x) { x.setMargins(0, 0); },
    };
    // validate() inside the loop is what separates the setters: without it the first one would
    // leave the flag down and the rest would pass unchecked. The index in the message tells which
    // lambda failed, counting from 0.
    for (int i = 0; i < setters.size(); ++i) {
        l.validate();
        setters.at(i)(l);
        QVERIFY2(!l.isValid(), qPrintable(QString("setter %1").arg(i)));
    }
    l.setMargins(3, 4);
    QCOMPARE(l.horzMargin(), 3);
    QCOMPARE(l.vertMargin(), 4);
}

void TestCurveValues::legendItemConstructors()
{
    const CurvePlotLegendItem plain;
    QCOMPARE(plain.text(), QString("Legend item"));
    QCOMPARE(plain.pen(), Curve().pen());
    QCOMPARE(plain.style(), Curve::StyleLines);

    const QPen red(Qt::red, 2);
    const CurvePlotLegendItem withStyle("a", red, Curve::StyleChar, QChar('*'), QFont("Serif", 5));
    QCOMPARE(withStyle.text(), QString("a"));
    // The item keeps the pen exactly as given, cap included, while Curve::setPen() would make the
    // cap round.
    QCOMPARE(withStyle.pen(), red);
    QCOMPARE(withStyle.styleChar(), QChar('*'));
    QCOMPARE(withStyle.dataPointMarkSize(), 1);

    Curve c;
    c.setName("not copied");
    c.setData(QVector<QPointF> {{1, 1}});
    c.setPen(red);
    c.setStyle(Curve::StyleChar, QChar('o'), QFont("Serif", 11));
    c.setDataPointMarks(true, 5, QChar('+'), QFont("Serif", 13));
    // This constructor takes the look of the curve: pen, style with character and font, and the
    // marks. The text comes from the first argument, not from the curve's name.
    const CurvePlotLegendItem fromCurve("saccade", c);
    QCOMPARE(fromCurve.text(), QString("saccade"));
    // Compared with c.pen() and not red, because the curve has replaced red's square cap.
    QCOMPARE(fromCurve.pen(), c.pen());
    QCOMPARE(fromCurve.style(), Curve::StyleChar);
    QCOMPARE(fromCurve.styleChar(), QChar('o'));
    QCOMPARE(fromCurve.styleFont(), QFont("Serif", 11));
    QVERIFY(fromCurve.dataPointsMarks());
    QCOMPARE(fromCurve.dataPointMarkSize(), 5);
    QCOMPARE(fromCurve.dataPointMarkChar(), QChar('+'));
    QCOMPARE(fromCurve.dataPointMarkFont(), QFont("Serif", 13));

    CurvePlotLegendItem chained;
    // Each setter has to return a reference to the item itself. If one returned a copy, the calls
    // after it would change the copy and the checks on chained would fail.
    chained.setText("b")
        .setStyle(Curve::StylePoints)
        .setDataPointMarkSize(4)
        .setDataPointsMarks(true);
    QCOMPARE(chained.text(), QString("b"));
    QCOMPARE(chained.style(), Curve::StylePoints);
    QCOMPARE(chained.dataPointMarkSize(), 4);
    QVERIFY(chained.dataPointsMarks());
}

void TestCurveValues::schemeDefaults()
{
    const QFont app = QApplication::font();
    CurvePlotScheme s;
    // The title is two points larger than the application font, the axis title is the same size;
    // both are bold, which is weight 75 in Qt 5.
    QCOMPARE(s.title().pointSizeF(), app.pointSizeF() + 2);
    QCOMPARE(s.title().weight(), 75);
    QCOMPARE(s.axisTitle().weight(), 75);
    QCOMPARE(s.axisTitle().pointSizeF(), app.pointSizeF());
    QCOMPARE(s.axis(), app);
    QCOMPARE(s.legend(), app);
    QCOMPARE(s.bkg(), QColor(Qt::white));
    QCOMPARE(s.frg(), QColor(Qt::black));
    QCOMPARE(s.grid(), QPen(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(s.data(), QPen(QBrush(Qt::gray), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    CurvePlotScheme copy = s;
    copy.setBkg(Qt::blue);
    copy.setData(QPen(Qt::red));
    QCOMPARE(s.bkg(), QColor(Qt::white));
    QCOMPARE(copy.bkg(), QColor(Qt::blue));
    QCOMPARE(copy.data().color(), QColor(Qt::red));
}

// Q_OBJECT is used in a .cpp file, so moc's output has to be included here, after the class is
// defined. QTEST_MAIN creates the application object that QApplication::font() relies on.
QTEST_MAIN(TestCurveValues)
#include "tst_curvevalues.moc"
