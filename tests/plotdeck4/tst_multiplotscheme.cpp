/*
 * Checks MultiPlotScheme as a plain value: its defaults, the conversion of its enums to and from
 * strings, and equality, copying and assignment. The conversion tests pin exact spellings and the
 * fallback for unknown text, while the equality test applies one small change per data row to a
 * copy and expects both comparison operators to notice. A last test passes a scheme into a
 * MultiPlot and back, to show that the two don't share state.
 */
#include "plotdeck4/multiplot.h"
#include "plotdeck4/multiplotscheme.h"

#include <QApplication>
#include <QtTest>
#include <functional>

using Change = std::function<void(MultiPlotScheme &)>;
// Allows a function object to be a data column, so a row can carry the modification it tests.
Q_DECLARE_METATYPE(Change)

class TestMultiPlotScheme : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void stringForms();
    void readingStrings_data();
    void readingStrings();
    void unknownValues();
    void everyFieldCounts_data();
    void everyFieldCounts();
    void widgetHoldsItsOwnCopy();
};

void TestMultiPlotScheme::defaults()
{
    const MultiPlotScheme s;
    QCOMPARE(s.name(), QString("Default MultiPlot scheme"));
    // The default font is the application's, so a QApplication must exist before a scheme is
    // compared.
    QCOMPARE(s.font(), QApplication::font());
    QCOMPARE(s.bkg(), QColor(Qt::white));
    QCOMPARE(s.frg(), QPen(Qt::black, 1));
    QCOMPARE(s.data(), QPen(Qt::blue, 1));
    // The grid pen is taken apart because colour, width, line style, cap and join all differ from
    // a plain QPen(colour, 1). Width 0 makes it cosmetic: one pixel wide under any scaling.
    const QPen grid = s.grid();
    QCOMPARE(grid.color(), QColor(200, 200, 200));
    QCOMPARE(grid.width(), 0);
    QVERIFY(grid.isCosmetic());
    QCOMPARE(grid.style(), Qt::DotLine);
    QCOMPARE(grid.capStyle(), Qt::SquareCap);
    QCOMPARE(grid.joinStyle(), Qt::BevelJoin);
    QCOMPARE(s.marker(), QPen(Qt::magenta, 1));
    QCOMPARE(s.pointer(), QPen(Qt::red, 1));
    QCOMPARE(s.drawStyle(), MultiPlotScheme::DrawLines);
    QVERIFY(s.drawHorzGrid());
    QVERIFY(s.drawVertGrid());
    QCOMPARE(s.horzUnitType(), MultiPlotScheme::UnitTime);
    QCOMPARE(s.horzTimeStyle(), MultiPlotScheme::TimeSeconds);
}

void TestMultiPlotScheme::stringForms()
{
    const MultiPlotScheme s;
    QCOMPARE(MultiPlotScheme::drawStyleString(s.drawStyle()), QString("lines"));
    QCOMPARE(MultiPlotScheme::horzUnitTypeString(s.horzUnitType()), QString("time"));
    QCOMPARE(MultiPlotScheme::horzTimeStyleString(s.horzTimeStyle()), QString("seconds"));
    // Each value must survive the trip to a string and back, so two values can't share a string.
    for (auto v : {MultiPlotScheme::DrawPoints, MultiPlotScheme::DrawLines})
        QCOMPARE(MultiPlotScheme::drawStyleFromString(MultiPlotScheme::drawStyleString(v)), v);
    for (auto v : {MultiPlotScheme::UnitTime, MultiPlotScheme::UnitNumber})
        QCOMPARE(MultiPlotScheme::horzUnitTypeFromString(MultiPlotScheme::horzUnitTypeString(v)),
                 v);
    for (auto v : {MultiPlotScheme::TimeMiliseconds, MultiPlotScheme::TimeSeconds,
                   MultiPlotScheme::TimeMinutes, MultiPlotScheme::TimeHours})
        QCOMPARE(MultiPlotScheme::horzTimeStyleFromString(MultiPlotScheme::horzTimeStyleString(v)),
                 v);
    // The single l is part of the stored form. Changing the spelling would make existing strings
    // fall back to seconds.
    QCOMPARE(MultiPlotScheme::horzTimeStyleString(MultiPlotScheme::TimeMiliseconds),
             QString("miliseconds"));
    QCOMPARE(MultiPlotScheme::horzUnitTypeString(MultiPlotScheme::UnitNumber), QString("number"));
}

void TestMultiPlotScheme::readingStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("drawStyle");
    QTest::addColumn<int>("unitType");
    QTest::addColumn<int>("timeStyle");

    // Every text goes through all three readers, and those that don't know it return their
    // default: 1 (lines), 0 (time) and 1 (seconds). "hours" therefore gives 1, 0, 3.
    QTest::newRow("points") << "points" << 0 << 0 << 1;
    // Matching is exact: neither another case nor surrounding spaces are accepted, and the result
    // is lines, not points.
    QTest::newRow("Points") << "Points" << 1 << 0 << 1;
    QTest::newRow(" points ") << " points " << 1 << 0 << 1;
    QTest::newRow("number") << "number" << 1 << 1 << 1;
    QTest::newRow("samples") << "samples" << 1 << 0 << 1;
    // The usual spelling is not recognised and reads as seconds (1); the form with one l in the
    // next row gives 0.
    QTest::newRow("milliseconds") << "milliseconds" << 1 << 0 << 1;
    QTest::newRow("miliseconds") << "miliseconds" << 1 << 0 << 0;
    QTest::newRow("minutes") << "minutes" << 1 << 0 << 2;
    QTest::newRow("hours") << "hours" << 1 << 0 << 3;
    QTest::newRow("empty") << "" << 1 << 0 << 1;
}

void TestMultiPlotScheme::readingStrings()
{
    QFETCH(QString, text);
    QTEST(int(MultiPlotScheme::drawStyleFromString(text)), "drawStyle");
    QTEST(int(MultiPlotScheme::horzUnitTypeFromString(text)), "unitType");
    QTEST(int(MultiPlotScheme::horzTimeStyleFromString(text)), "timeStyle");
}

void TestMultiPlotScheme::unknownValues()
{
    // Casts produce values just outside the enums: draw styles end at 1, time styles at 3. They
    // get a fixed text instead of failing, and reading that text gives the default, so an invalid
    // value does not survive a round trip.
    const QString draw = MultiPlotScheme::drawStyleString(MultiPlotScheme::DrawStyle(2));
    QCOMPARE(draw, QString("UNKNOWN DRAW STYLE"));
    QCOMPARE(MultiPlotScheme::drawStyleFromString(draw), MultiPlotScheme::DrawLines);
    const QString unit = MultiPlotScheme::horzUnitTypeString(MultiPlotScheme::UnitType(-1));
    QCOMPARE(unit, QString("UNKNOWN HORZ UNIT TYPE"));
    QCOMPARE(MultiPlotScheme::horzUnitTypeFromString(unit), MultiPlotScheme::UnitTime);
    const QString time = MultiPlotScheme::horzTimeStyleString(MultiPlotScheme::TimeStyle(4));
    QCOMPARE(time, QString("UNKNOWN HORIZONTAL TIME STYLE"));
    QCOMPARE(MultiPlotScheme::horzTimeStyleFromString(time), MultiPlotScheme::TimeSeconds);
}

void TestMultiPlotScheme::everyFieldCounts_data()
{
    // One row per field of the scheme, so a new field needs a row here as well. The explicit
    // Change(...) is required, since the stream operator stores the type it is given and a bare
    // lambda would not match the column.
    QTest::addColumn<Change>("change");
    // Differs from the default name in letter case alone, so names must be compared
    // case-sensitively.
    QTest::newRow("name") << Change(
        [](MultiPlotScheme &s) { s.setName("Default multiplot scheme"); });
    QTest::newRow("font") << Change([](MultiPlotScheme &s) {
        QFont f = s.font();
        // Flipped rather than set, so the font differs whatever weight the application font has.
        f.setBold(!f.bold());
        s.setFont(f);
    });
    QTest::newRow("bkg") << Change([](MultiPlotScheme &s) { s.setBkg(QColor(255, 255, 254)); });
    QTest::newRow("frg") << Change([](MultiPlotScheme &s) { s.setFrg(QPen(Qt::black, 2)); });
    QTest::newRow("data") << Change([](MultiPlotScheme &s) { s.setData(QPen(Qt::darkBlue, 1)); });
    // The pen rows alter different properties (width, colour, line style, cap), so comparing pens
    // by colour alone would fail.
    QTest::newRow("grid") << Change([](MultiPlotScheme &s) {
        QPen p = s.grid();
        p.setStyle(Qt::DashLine);
        s.setGrid(p);
    });
    QTest::newRow("marker") << Change([](MultiPlotScheme &s) {
        QPen p = s.marker();
        p.setCapStyle(Qt::FlatCap);
        s.setMarker(p);
    });
    QTest::newRow("pointer") << Change([](MultiPlotScheme &s) { s.setPointer(QPen(Qt::red, 0)); });
    QTest::newRow("drawStyle") << Change(
        [](MultiPlotScheme &s) { s.setDrawStyle(MultiPlotScheme::DrawPoints); });
    QTest::newRow("drawHorzGrid") << Change([](MultiPlotScheme &s) { s.setDrawHorzGrid(false); });
    QTest::newRow("drawVertGrid") << Change([](MultiPlotScheme &s) { s.setDrawVertGrid(false); });
    QTest::newRow("horzUnitType") << Change(
        [](MultiPlotScheme &s) { s.setHorzUnitType(MultiPlotScheme::UnitNumber); });
    QTest::newRow("horzTimeStyle")
        << Change([](MultiPlotScheme &s) { s.setHorzTimeStyle(MultiPlotScheme::TimeHours); });
}

void TestMultiPlotScheme::everyFieldCounts()
{
    QFETCH(Change, change);
    const MultiPlotScheme a;
    MultiPlotScheme b(a);
    QVERIFY(a == b);
    // Both operators are tested in both states, because one could be wrong while the other is
    // right.
    QVERIFY(!(a != b));
    change(b);
    QVERIFY(a != b);
    QVERIFY(!(a == b));
    // Starts from the defaults, so c can equal b only if assignment carried the changed field
    // over.
    MultiPlotScheme c;
    c = b;
    QVERIFY(c == b);
}

void TestMultiPlotScheme::widgetHoldsItsOwnCopy()
{
    MultiPlot w;
    MultiPlotScheme s = w.scheme();
    s.setBkg(Qt::black);
    s.setPointer(QPen(Qt::green, 3));
    // Editing the copy leaves the widget white; black arrives with setScheme().
    QCOMPARE(w.bkgColor(), QColor(Qt::white));
    w.setScheme(s);
    QCOMPARE(w.scheme(), s);
    QCOMPARE(w.bkgColor(), QColor(Qt::black));

    // The accessors work on the scheme in place.
    w.setDataPen(QPen(Qt::darkGreen, 2));
    // The whole pen is replaced: the dotted, zero-width default gives way to a solid line of width
    // 1.
    w.setGridPen(QPen(Qt::gray));
    QCOMPARE(w.scheme().data(), QPen(Qt::darkGreen, 2));
    QCOMPARE(w.scheme().grid(), QPen(Qt::gray));
}

QTEST_MAIN(TestMultiPlotScheme)
#include "tst_multiplotscheme.moc"
