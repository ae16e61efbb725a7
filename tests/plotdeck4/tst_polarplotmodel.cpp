/*
 * Checks the state a PolarPlot keeps and the value types around it: defaults, the meta-object, the
 * numbering and order of curves and labels, the scale and ratio setters, and the curve, label and
 * scheme classes. The plot numbers curves from 1500 and labels from 3000, and the tests use these
 * ids as literals, so each test starts with a fresh plot. An expected warning is announced with
 * QTest::ignoreMessage before the call that raises it; if it does not arrive, the test fails. The
 * curve and label tests follow a validity flag that validate() sets and that changes to the object
 * clear.
 */
#include "metaobjectnames.h"
#include "paintcounter.h"
#include "plotdeck4/polarplot.h"

#include <QApplication>
#include <QMetaMethod>
#include <QtTest>
#include <limits>

class TestPolarPlotModel : public QObject
{
    Q_OBJECT

private slots:
    void newPlot();
    void metaObjectAsDesignerSeesIt();

    void curveIdentifiers_data();
    void curveIdentifiers();
    void setPolarCount_data();
    void setPolarCount();
    void lookUpAndWarnings();
    void polarToFront();
    void clearKeepsCounters();
    void labels();

    void scaleSetters_data();
    void scaleSetters();
    void bkgColorInPalette();
    void onlyRatioSettersRepaint();
    void refusedRatios_data();
    void refusedRatios();

    void curveValues();
    void setDataFromTables_data();
    void setDataFromTables();
    void styleAndMarkChanges();
    void labelValidity_data();
    void labelValidity();
    void schemeDefaults();
};

void TestPolarPlotModel::newPlot()
{
    PolarPlot plot;
    QCOMPARE(plot.scaleMin(), 0.0);
    QCOMPARE(plot.scaleMax(), 10.0);
    QCOMPARE(plot.scaleGrid(), 1.0);
    QCOMPARE(plot.scaleRange(), 10.0);
    QCOMPARE(plot.precision(), 0);
    QCOMPARE(plot.scaleType(), PolarPlot::ScaleFixed);
    QCOMPARE(plot.bkgColor(), QColor(Qt::white));
    QVERIFY(plot.autoFillBackground());
    QCOMPARE(plot.frameShape(), QFrame::NoFrame);
    QCOMPARE(plot.textColor(), QColor(Qt::black));
    // Comparing pens covers width, cap and join as well as color, so the whole pen is spelled out.
    // Width 0 is Qt's cosmetic pen, drawn one pixel wide under any transformation.
    QCOMPARE(plot.borderPen(),
             QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(plot.gridPen(), QPen(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(plot.titleFont().weight(), 75);
    QCOMPARE(plot.axisTitleFont().weight(), 75);
    QCOMPARE(plot.axisFont(), QApplication::font());
    QCOMPARE(plot.titleFont().pointSizeF(), QApplication::font().pointSizeF());
    for (bool shown :
         {plot.showTitle(), plot.showHorzTitle(), plot.showHorzScale(), plot.showVertTitle(),
          plot.showVertScale(), plot.showGrid(), plot.showGridScale()})
        QVERIFY(shown);
    QVERIFY(!plot.showToolTips());
    QVERIFY(!plot.fastDrawing());
    QVERIFY(!plot.hasWidth2HeightRatio());
    QCOMPARE(plot.width2HeightRatio(), 1.0);
    QCOMPARE(plot.polarCount(), 0);
    QCOMPARE(plot.labelCount(), 0);
    // Nothing has laid the plot out yet, so there is no data rectangle.
    QVERIFY(plot.dataRect().isNull());
    // With no curve or label, the front is the end iterator; compare with it before reading
    // through the result.
    QVERIFY(plot.polarAtFront() == plot.polarListEnd());
    QVERIFY(plot.labelAtFront() == plot.labelListEnd());

    QWidget parent;
    // Owned by parent, which deletes it when the test ends.
    auto *child = new PolarPlot(&parent);
    QCOMPARE(child->parentWidget(), &parent);
}

void TestPolarPlotModel::metaObjectAsDesignerSeesIt()
{
    const QMetaObject &mo = PolarPlot::staticMetaObject;
    QCOMPARE(mo.superClass(), &QFrame::staticMetaObject);
    // The order counts as well as the names, so moving a property fails here just as renaming one
    // does. Form files store properties by name, and a renamed one would no longer be found when
    // such a form is used.
    QCOMPARE(designerProperties(mo),
             QStringList({"m_sTitle",
                          "m_sHorzTitle",
                          "m_sVertTitle",
                          "m_fontTitle",
                          "m_fontAxisTitle",
                          "m_fontAxis",
                          "m_crBkg",
                          "m_crText",
                          "m_penBorder",
                          "m_penGrid",
                          "m_fMin",
                          "m_fMax",
                          "m_fGrid",
                          "m_bHorzScaleInverted",
                          "m_bVertScaleInverted",
                          "m_nPrec",
                          "m_bShowTitle",
                          "m_bShowHorzTitle",
                          "m_bShowHorzScale",
                          "m_bShowVertTitle",
                          "m_bShowVertScale",
                          "m_bShowGrid",
                          "m_bShowGridScale",
                          "m_bHasWidth2HeightRatio",
                          "m_fWidth2HeightRatio"}));
    QStringList methods;
    // Starting at methodOffset leaves out what QFrame and its bases declare. The plot's own
    // methods must all be signals here, so adding a slot or an invokable method fails the test.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        QCOMPARE(mo.method(i).methodType(), QMetaMethod::Signal);
        // The signature is in Qt's normalized form, without argument names or extra spaces, and
        // the expected strings must be written the same way.
        methods << QString::fromLatin1(mo.method(i).methodSignature());
    }
    QCOMPARE(methods,
             QStringList({"mousePress(int,int,Qt::MouseButton,Qt::KeyboardModifiers)",
                          "mouseRelease(int,int,Qt::MouseButton,Qt::KeyboardModifiers)",
                          "mouseDoubleClick(int,int,Qt::MouseButton,Qt::KeyboardModifiers)",
                          "mouseMove(int,int)", "mouseWheel(int,int,int)", "sizeRecalculated()"}));
    // The total includes inherited enumerators; the difference is the number PolarPlot itself
    // registers, which is none.
    QCOMPARE(mo.enumeratorCount() - mo.enumeratorOffset(), 0);

    // Designer writes the properties; the pens keep their other parts.
    PolarPlot plot;
    QVERIFY(plot.setProperty("m_penBorder", QColor(Qt::red)));
    // The maximum is still 10, so the range becomes 10 - (-4) = 14. The precision of 30 ends up as
    // 20, the same limit that setPrecision keeps.
    QVERIFY(plot.setProperty("m_fMin", -4.0));
    QVERIFY(plot.setProperty("m_nPrec", 30));
    QCOMPARE(plot.borderPen().color(), QColor(Qt::red));
    QCOMPARE(plot.borderPen().capStyle(), Qt::SquareCap);
    QCOMPARE(plot.scaleRange(), 14.0);
    QCOMPARE(plot.property("m_nPrec").toInt(), 20);
}

void TestPolarPlotModel::curveIdentifiers_data()
{
    QTest::addColumn<QStringList>("names"); // names passed to addPolar in turn
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("two unnamed, then a named one")
        << QStringList({"", "", "Eye"}) << QList<int>({1500, 1501, 1502})
        << QStringList({"PolarPlotCurve 1500", "PolarPlotCurve 1501", "Eye"});
    // A named curve uses up an id too: "right" takes 1500, so the unnamed curve gets 1501 and that
    // number goes into its stored name.
    QTest::newRow("named first") << QStringList({"right", ""}) << QList<int>({1500, 1501})
                                 << QStringList({"right", "PolarPlotCurve 1501"});
}

void TestPolarPlotModel::curveIdentifiers()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, stored);
    PolarPlot plot;
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(plot.addPolar(names.at(i)), ids.at(i));
        QCOMPARE(plot.polar(ids.at(i))->name(), stored.at(i));
        QCOMPARE(plot.indexFromID(ids.at(i)), i);
        // A new curve counts as drawn: there is nothing to draw yet.
        QVERIFY(plot.polar(ids.at(i))->isValid());
    }
    QCOMPARE(plot.polarCount(), names.size());
    // 1499 is just below the first id. An unknown id gives -1 as index and the end iterator as
    // curve.
    QCOMPARE(plot.indexFromID(1499), -1);
    QVERIFY(plot.polar(1499) == plot.polarListEnd());
    // Removed ids are not given out again.
    QVERIFY(plot.removePolar(ids.last()));
    // The next id comes from a counter, not from the number of curves: in the first row 1502 is
    // removed and the new curve gets 1503.
    QCOMPARE(plot.addPolar(QString()), ids.last() + 1);
}

void TestPolarPlotModel::setPolarCount_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("three after five") << 5 << 3 << QList<int>({1500, 1501, 1502});
    QTest::newRow("none") << 5 << 0 << QList<int>();
    // A negative count leaves an empty plot, as 0 does, and the call still reports success.
    QTest::newRow("negative") << 2 << -4 << QList<int>();
    QTest::newRow("on an empty plot") << 0 << 2 << QList<int>({1500, 1501});
}

void TestPolarPlotModel::setPolarCount()
{
    QFETCH(int, before);
    QFETCH(int, count);
    QFETCH(QList<int>, ids);
    PolarPlot plot;
    // The old curves carry a name of their own, so the checks below can tell that setPolarCount
    // replaces them and does not just shorten the list.
    for (int i = 0; i < before; ++i)
        plot.addPolar("old");
    QVERIFY(plot.setPolarCount(count));
    QCOMPARE(plot.polarCount(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        QCOMPARE(plot.polarAt(i)->id(), ids.at(i));
        QCOMPARE(plot.polarAt(i)->name(), QString("PolarPlotCurve %1").arg(ids.at(i)));
    }
    // The id counter restarts along with the curves: after a count of 3 the next id is 1503, after
    // 0 it is 1500.
    QCOMPARE(plot.addPolar(QString()), 1500 + ids.size());
}

void TestPolarPlotModel::lookUpAndWarnings()
{
    PolarPlot plot;
    plot.setPolarCount(3);
    QTest::ignoreMessage(QtWarningMsg, "PolarPlot::removePolar(int) - invalid curve id (42)");
    QVERIFY(!plot.removePolar(42));
    QCOMPARE(plot.polarCount(), 3);
    QTest::ignoreMessage(QtWarningMsg, "PolarPlot::curveAt(int) - invalid curve index (3)");
    // The curves have the indices 0 to 2, so 3 is the first index refused.
    QVERIFY(plot.polarAt(unsigned(plot.polarCount())) == plot.polarListEnd());
    QTest::ignoreMessage(QtWarningMsg,
                         "PolarPlot::curveAt(int) - invalid curve index (4294967295)");
    // The index is unsigned: -1 wraps to 4294967295, which is how it appears in the warning, and
    // is refused as too large.
    QVERIFY(plot.polarAt(unsigned(-1)) == plot.polarListEnd());
    QTest::ignoreMessage(QtWarningMsg, "PolarPlot::curveToFront(int) - invalid curve id (7)");
    plot.polarToFront(7);
    // The refused id 7 left the order alone, so the curve added last is still at the front.
    QCOMPARE(plot.polarAtFront()->id(), 1502);

    // Edits through the iterator reach the plot's own curve.
    plot.polarAt(1)->setName("edited");
    QCOMPARE(plot.polar(1501)->name(), QString("edited"));
    QVERIFY(plot.removePolar(1501));
    // Removing a curve shifts the indices but not the ids: 1502 moves from index 2 to index 1.
    // Code that keeps a curve across edits should therefore hold its id.
    QCOMPARE(plot.polarAt(1)->id(), 1502);

    QTest::ignoreMessage(QtWarningMsg, "PolarPlot::removeLabel(int) - invalid label id (2999)");
    QVERIFY(!plot.removeLabel(2999));
    QTest::ignoreMessage(QtWarningMsg, "PolarPlot::labelAt(int) - invalid label index (0)");
    QVERIFY(plot.labelAt(0) == plot.labelListEnd());
    QTest::ignoreMessage(QtWarningMsg, "PolarPlot::labelToFront(int) - invalid label id (5)");
    plot.labelToFront(5);
    QTest::ignoreMessage(QtWarningMsg,
                         "PolarPlot::labelBoundingRectangle(int) - invalid label id (3000)");
    // 3000 will be the id of the first label, but none has been added, so the result is a null
    // rectangle.
    QVERIFY(plot.labelBoundingRectangle(3000).isNull());
    QCOMPARE(plot.labelIndexFromID(3000), -1);
    QVERIFY(plot.label(3000) == plot.labelListEnd());
}

void TestPolarPlotModel::polarToFront()
{
    PolarPlot plot;
    plot.setPolarCount(3);
    // To the front means to the end of the list: 1500, 1501, 1502 becomes 1501, 1502, 1500, with
    // the count unchanged.
    plot.polarToFront(1500);
    QCOMPARE(plot.indexFromID(1500), 2);
    QCOMPARE(plot.polarAtFront()->id(), 1500);
    QCOMPARE(plot.polarAt(0)->id(), 1501);
    QCOMPARE(plot.polarCount(), 3);
}

void TestPolarPlotModel::clearKeepsCounters()
{
    PolarPlot plot;
    plot.setPolarCount(2);
    plot.addLabel();
    plot.addLabel();
    // Empties both lists but keeps both counters. Two curves and two labels have been added, so
    // the next ids are 1502 and 3002.
    plot.clear();
    QCOMPARE(plot.polarCount(), 0);
    QCOMPARE(plot.labelCount(), 0);
    QCOMPARE(plot.addPolar(QString()), 1502);
    QCOMPARE(plot.addLabel(), 3002);
    // Only the curve ids start again.
    plot.setPolarCount(1);
    QCOMPARE(plot.addLabel(), 3003);
}

void TestPolarPlotModel::labels()
{
    PolarPlot plot;
    QCOMPARE(plot.addLabel(), 3000);
    QCOMPARE(plot.addLabel(), 3001);
    QCOMPARE(plot.addLabel(), 3002);
    QCOMPARE(plot.labelCount(), 3);
    auto l = plot.label(3001);
    QCOMPARE(l->id(), 3001);
    QVERIFY(l->text().isEmpty());
    QVERIFY(l->draw());
    // A new label starts out invalid, unlike a new curve, which counts as drawn while it has no
    // data.
    QVERIFY(!l->isValid());
    l->setText("Target");
    QCOMPARE(plot.labelAt(1)->text(), QString("Target"));
    plot.labelToFront(3000);
    // The order is now 3001, 3002, 3000.
    QCOMPARE(plot.labelIndexFromID(3000), 2);
    QCOMPARE(plot.labelAtFront()->id(), 3000);
    QVERIFY(plot.removeLabel(3001));
    QCOMPARE(plot.labelCount(), 2);
    // Only two labels are left, yet the id is 3003, since 3000 to 3002 have been given out.
    QCOMPARE(plot.addLabel(), 3003);
}

void TestPolarPlotModel::scaleSetters_data()
{
    // Names the setter to call. The columns after the value hold the whole expected state, so each
    // row also shows that the other settings keep their defaults.
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("precision");
    QTest::newRow("min") << "min" << -2.0 << -2.0 << 10.0 << 1.0 << 0;
    QTest::newRow("max") << "max" << 4.0 << 0.0 << 4.0 << 1.0 << 0;
    // Not checked: the next layout warns.
    QTest::newRow("max below min") << "max" << -1.0 << 0.0 << -1.0 << 1.0 << 0;
    QTest::newRow("grid") << "grid" << 2.5 << 0.0 << 10.0 << 2.5 << 0;
    // A negative step is not ignored: it replaces the default of 1 with 0.
    QTest::newRow("negative grid") << "grid" << -1.0 << 0.0 << 10.0 << 0.0 << 0;
    // Numbers that are not finite are refused; a grid step then becomes 0.
    QTest::newRow("endless min") << "min" << -qInf() << 0.0 << 10.0 << 1.0 << 0;
    QTest::newRow("max not a number") << "max" << qQNaN() << 0.0 << 10.0 << 1.0 << 0;
    QTest::newRow("endless grid") << "grid" << qInf() << 0.0 << 10.0 << 0.0 << 0;
    // The precision is held within 0 to 20: 25 becomes 20, -3 becomes 0 and 7 stays.
    QTest::newRow("precision 25") << "prec" << 25.0 << 0.0 << 10.0 << 1.0 << 20;
    QTest::newRow("precision -3") << "prec" << -3.0 << 0.0 << 10.0 << 1.0 << 0;
    QTest::newRow("precision 7") << "prec" << 7.0 << 0.0 << 10.0 << 1.0 << 7;
}

void TestPolarPlotModel::scaleSetters()
{
    QFETCH(QString, call);
    QFETCH(double, value);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, grid);
    QFETCH(int, precision);
    PolarPlot plot;
    // "prec" is handled by the last branch. The value column is a double for all setters, hence
    // the cast there.
    if (call == "min")
        plot.setMin(value);
    else if (call == "max")
        plot.setMax(value);
    else if (call == "grid")
        plot.setGrid(value);
    else
        plot.setPrecision(int(value));
    QCOMPARE(plot.scaleMin(), min);
    QCOMPARE(plot.scaleMax(), max);
    // The range is the plain difference and may be negative: with the maximum at -1 and the
    // minimum at 0 it is -1.
    QCOMPARE(plot.scaleRange(), max - min);
    QCOMPARE(plot.scaleGrid(), grid);
    QCOMPARE(plot.precision(), precision);

    // A reversed pair is stored as given too: 1 - 3 = -2.
    plot.setMinMax(3, 1);
    QCOMPARE(plot.scaleMin(), 3.0);
    QCOMPARE(plot.scaleRange(), -2.0);
}

void TestPolarPlotModel::bkgColorInPalette()
{
    PolarPlot plot;
    // Read before the change, to show that setBkgColor gives the Inactive group of the palette the
    // new color but leaves the Disabled group as it was.
    const QColor disabled = plot.palette().brush(QPalette::Disabled, QPalette::Window).color();
    plot.setBkgColor(QColor(10, 20, 30));
    QCOMPARE(plot.bkgColor(), QColor(10, 20, 30));
    QCOMPARE(plot.palette().brush(QPalette::Inactive, QPalette::Window).color(),
             QColor(10, 20, 30));
    QCOMPARE(plot.palette().brush(QPalette::Disabled, QPalette::Window).color(), disabled);
    QCOMPARE(plot.property("m_crBkg").value<QColor>(), QColor(10, 20, 30));
}

void TestPolarPlotModel::onlyRatioSettersRepaint()
{
    PolarPlot plot;
    plot.resize(200, 200);
    PaintCounter counter(&plot);
    plot.setTitle("t");
    plot.setMinMax(-5, 5);
    plot.setGrid(2);
    plot.setShowGrid(false);
    plot.setTextColor(Qt::red);
    plot.setFastDrawing(true);
    plot.addPolar(QString());
    plot.addLabel();
    // None of the calls above repaints at once, so a caller can change many settings and then
    // repaint a single time.
    QCOMPARE(counter.paints(), 0);

    // Below the limit of 0.01: the ratio is refused, the flag stays off and nothing is painted.
    plot.setWidth2HeightRatio(0.005);
    QCOMPARE(counter.paints(), 0);
    QVERIFY(!plot.hasWidth2HeightRatio());
    QCOMPARE(plot.width2HeightRatio(), 1.0);
    // The limit itself is accepted. Setting a ratio also switches its use on and repaints once.
    plot.setWidth2HeightRatio(0.01);
    QCOMPARE(counter.paints(), 1);
    QVERIFY(plot.hasWidth2HeightRatio());
    QCOMPARE(plot.width2HeightRatio(), 0.01);
    plot.setHasWidth2HeightRatio(true);
    // paints() reports only the repaints since the last call: it gave 1 just before and gives 0
    // now, because the flag was already set.
    QCOMPARE(counter.paints(), 0);
    plot.setHasWidth2HeightRatio(false);
    QCOMPARE(counter.paints(), 1);
    // The ratio is already out of use, so there is nothing to repaint. Further down the same call
    // follows a set flag and paints once.
    plot.clearWidth2HeightRatio();
    QCOMPARE(counter.paints(), 0);
    plot.setHasWidth2HeightRatio(true);
    QCOMPARE(counter.paints(), 1);
    plot.clearWidth2HeightRatio();
    QCOMPARE(counter.paints(), 1);
    QVERIFY(!plot.hasWidth2HeightRatio());
    // Clearing only switches the ratio off. The number stays, and setHasWidth2HeightRatio(true)
    // can bring it back.
    QCOMPARE(plot.width2HeightRatio(), 0.01);
}

void TestPolarPlotModel::refusedRatios_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("below 0.01") << 0.005;
    QTest::newRow("negative") << -2.0;
    // A comparison with NaN is false, so a bare test for "ratio < 0.01" would let it through. That
    // makes this row worth keeping apart from the small and negative ones.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

// A refused ratio leaves the one set before, and the plot still draws.
void TestPolarPlotModel::refusedRatios()
{
    QFETCH(double, ratio);
    PolarPlot plot;
    plot.resize(200, 200);
    plot.setWidth2HeightRatio(1.5);
    // Leaves 1.5 stored but not in use, so the checks can show both that a refused ratio does not
    // replace the number and that it does not switch the flag on.
    plot.clearWidth2HeightRatio();
    plot.setWidth2HeightRatio(ratio);
    QVERIFY(!plot.hasWidth2HeightRatio());
    QCOMPARE(plot.width2HeightRatio(), 1.5);
    // A form sets it through the property.
    QVERIFY(plot.setProperty("m_fWidth2HeightRatio", ratio));
    // The true from setProperty only means that the property exists and took the type of the
    // value; the refusal shows in the getters.
    QVERIFY(!plot.hasWidth2HeightRatio());
    QCOMPARE(plot.width2HeightRatio(), 1.5);
    // grab() renders the widget without showing it, so the drawing code runs once after the
    // refusals.
    QVERIFY(!plot.grab().isNull());
}

void TestPolarPlotModel::curveValues()
{
    PolarPlotCurve c;
    QCOMPARE(c.name(), QString("Line"));
    QCOMPARE(c.pen(), QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QCOMPARE(c.style(), PolarPlotCurve::StyleLines);
    QVERIFY(c.styleChar().isNull());
    QVERIFY(c.draw());
    QVERIFY(c.isValid());
    QVERIFY(!c.dataPointMarks());
    QCOMPARE(c.dataPointMarkSize(), 1);
    QVERIFY(c.dataPointMarkChar().isNull());
    QCOMPARE(c.styleFont(), QApplication::font());

    double lo = 5, hi = 5;
    // A curve without points has no range: the call returns false and sets both values to 0,
    // overwriting the 5s.
    QVERIFY(!c.horzRange(lo, hi));
    QCOMPARE(lo, 0.0);
    QCOMPARE(hi, 0.0);
    QVERIFY(c.setData(QVector<QPointF>({{1, -3}, {-2, 8}, {4, 0}})));
    // New data clears the flag, since the curve has to be drawn again.
    QVERIFY(!c.isValid());
    QVERIFY(c.horzRange(lo, hi));
    // The x values 1, -2 and 4 span -2 to 4; the y values -3, 8 and 0 span -3 to 8. The points
    // need not be sorted.
    QCOMPARE(lo, -2.0);
    QCOMPARE(hi, 4.0);
    QVERIFY(c.vertRange(lo, hi));
    QCOMPARE(lo, -3.0);
    QCOMPARE(hi, 8.0);
    // Sets the flag again. The name, tool tip and id set next leave it alone.
    c.validate();
    c.setName("n");
    c.setToolTip("tip");
    c.setID(9);
    QVERIFY(c.isValid());
    const PolarPlotCurve copy = c;
    QCOMPARE(copy.id(), 9);
    QCOMPARE(copy.toolTip(), QString("tip"));
    QCOMPARE(copy.data().size(), 3);
    // The copy takes over the flag as well as the points, so a copy of a drawn curve counts as
    // drawn too.
    QVERIFY(copy.isValid());
    c.clearData();
    QVERIFY(c.data().isEmpty());
    // Removing the points is a change as well, even though an empty curve starts out valid.
    QVERIFY(!c.isValid());
}

void TestPolarPlotModel::setDataFromTables_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("nullX");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("two points") << 2 << false << true;
    QTest::newRow("count 0") << 0 << false << false;
    QTest::newRow("negative count") << -1 << false << false;
    QTest::newRow("null table") << 2 << true << false;
}

void TestPolarPlotModel::setDataFromTables()
{
    QFETCH(int, count);
    QFETCH(bool, nullX);
    QFETCH(bool, accepted);
    const double x[] = {1, 2}, y[] = {3, 4};
    PolarPlotCurve c;
    // Starts from a valid curve with one point of its own, so that a refused table can be seen to
    // change neither the points nor the flag.
    c.setData(QVector<QPointF>({{7, 7}}));
    c.validate();
    // Announced only for refused rows: in an accepted row the warning would never come, and that
    // alone would fail the test.
    if (!accepted)
        QTest::ignoreMessage(
            QtWarningMsg,
            "PolarPlotCurve::setData(...) - invalid table size or null table pointers");
    // Only the x table is ever null here; y always points to real values.
    QCOMPARE(c.setData(nullX ? nullptr : x, y, count), accepted);
    if (accepted) {
        QCOMPARE(c.data(), QVector<QPointF>({{1, 3}, {2, 4}}));
        QVERIFY(!c.isValid());
    } else {
        QCOMPARE(c.data(), QVector<QPointF>({{7, 7}}));
        QVERIFY(c.isValid());
    }
}

void TestPolarPlotModel::styleAndMarkChanges()
{
    QFont big;
    big.setPixelSize(30);
    PolarPlotCurve c;
    // The same non-character style stores neither character nor font.
    c.setStyle(PolarPlotCurve::StyleLines, QChar('x'), big);
    QVERIFY(c.styleChar().isNull());
    QVERIFY(c.isValid());
    c.setStyle(PolarPlotCurve::StyleChar, QChar('x'), big);
    QCOMPARE(c.styleChar(), QChar('x'));
    QCOMPARE(c.styleFont(), big);
    QVERIFY(!c.isValid());
    c.validate();
    // The style is the same as before, so the new character alone clears the flag.
    c.setStyle(PolarPlotCurve::StyleChar, QChar('y'), big);
    QCOMPARE(c.styleChar(), QChar('y'));
    QVERIFY(!c.isValid());

    c.validate();
    c.setDataPointMarks(true, 4, QChar(), big);
    QVERIFY(!c.isValid());
    c.validate();
    // Repeating the same marks changes nothing, so the curve stays valid.
    c.setDataPointMarks(true, 4, QChar(), big);
    QVERIFY(c.isValid());
    // Off twice clears the flag only the first time.
    c.setDataPointMarks(false);
    QVERIFY(!c.isValid());
    c.validate();
    c.setDataPointMarks(false);
    QVERIFY(c.isValid());
    // Switching the marks off keeps their size.
    QCOMPARE(c.dataPointMarkSize(), 4);

    // setPen rounds the cap; the component setters leave it.
    c.setPen(QPen(QBrush(Qt::red), 3, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    QCOMPARE(c.pen().capStyle(), Qt::RoundCap);
    QVERIFY(!c.isValid());
    c.validate();
    // This form compares with the stored pen: red, width 3 and dashes are already set, so the flag
    // stays. Blue in the next call differs and clears it.
    c.setPen(Qt::red, 3, Qt::DashLine);
    QVERIFY(c.isValid());
    c.setPen(Qt::blue, 3, Qt::DashLine);
    QVERIFY(!c.isValid());
    QCOMPARE(c.pen().color(), QColor(Qt::blue));
}

void TestPolarPlotModel::labelValidity_data()
{
    QTest::addColumn<QString>("setter");
    // Tells whether setting the value a label already has clears its flag. The text, position,
    // margin and frame pen setters clear it regardless; the shadow and draw setters do so only on
    // a change.
    QTest::addColumn<bool>("sameValueClears");
    QTest::newRow("text") << "text" << true;
    QTest::newRow("position") << "position" << true;
    QTest::newRow("margins") << "margins" << true;
    QTest::newRow("frame pen") << "framePen" << true;
    QTest::newRow("shadow") << "shadow" << false;
    QTest::newRow("draw") << "draw" << false;
}

void TestPolarPlotModel::labelValidity()
{
    QFETCH(QString, setter);
    QFETCH(bool, sameValueClears);
    PolarPlotLabel l;
    QCOMPARE(l.id(), -1);
    QVERIFY(!l.isValid());
    QVERIFY(!l.shadow());
    QCOMPARE(l.backgroundBrush().style(), Qt::NoBrush);
    // A new label is invalid, so the flag has to be set first; otherwise the last check could not
    // tell what the setter did.
    l.validate();
    // The value each label has already.
    if (setter == "text")
        l.setText(QString());
    else if (setter == "position")
        l.setPosition(QPointF());
    else if (setter == "margins")
        l.setMargins(0, 0);
    else if (setter == "framePen")
        l.setFramePen(QPen());
    else if (setter == "shadow")
        l.setShadow(false);
    else
        l.setDraw(true);
    QCOMPARE(l.isValid(), !sameValueClears);
    l.setID(3005);
    QCOMPARE(l.id(), 3005);
}

void TestPolarPlotModel::schemeDefaults()
{
    const PolarPlotScheme s;
    QFont title = QApplication::font();
    // The scheme's title is 2 points larger than the application font, while a new plot's own
    // title font keeps the application's size.
    title.setPointSizeF(title.pointSizeF() + 2);
    title.setWeight(75);
    QCOMPARE(s.title(), title);
    QCOMPARE(s.axisTitle().weight(), 75);
    QCOMPARE(s.axisTitle().pointSizeF(), QApplication::font().pointSizeF());
    QCOMPARE(s.axis(), QApplication::font());
    QCOMPARE(s.bkg(), QColor(Qt::white));
    QCOMPARE(s.frg(), QColor(Qt::black));
    QCOMPARE(s.grid(), QPen(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(s.data(), QPen(QBrush(Qt::gray), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A copy stands on its own: each setter changes one part of t, and the grid pen still equals
    // that of s.
    PolarPlotScheme t = s;
    t.setBkg(Qt::black);
    t.setData(QPen(Qt::red));
    QCOMPARE(t.bkg(), QColor(Qt::black));
    QCOMPARE(t.data(), QPen(Qt::red));
    QCOMPARE(t.grid(), s.grid());
}

// Creates the application object before the tests run, which the widgets and the calls to
// QApplication::font() depend on.
QTEST_MAIN(TestPolarPlotModel)
#include "tst_polarplotmodel.moc"
