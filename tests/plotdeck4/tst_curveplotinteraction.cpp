/*
 * Exercises a CurvePlot from the outside with Qt Test: the ids and order of its curves and labels,
 * its legend list, the pixel-based search for the curve under a point, and its reactions to tool
 * tip, mouse and wheel events. Each test builds its own plot, so ids start afresh and no state
 * passes from one test to the next. Tests that depend on pixel distances first call layOut(),
 * which gives the data area a fixed size. Rows for the hit and mouse button tests come from
 * CurveHitCases, and the test bodies turn them into curves, points or events.
 */
#include "curvehitcases.h"
#include "plotdeck4/curveplot.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

// QSignalSpy stores signal arguments as QVariant, so both types must be known to the meta-type
// system before mouseSignals() can read them back with value<>().
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestCurvePlotInteraction : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by itself: initTestCase() once before the tests, and a slot
    // ending in _data to supply the rows for the test of the same name. layOut() is kept out of
    // this section so that it isn't run as a test.
    void initTestCase();

    void curveIdentifiers();
    void setCurveCount_data();
    void setCurveCount();
    void removeAndLookUp();
    void curveToFront();
    void clearKeepsLegendAndCounters();
    void labels();
    void labelBoundingRectangle_data();
    void labelBoundingRectangle();
    void legendItems();

    void hitDistance_data();
    void hitDistance();
    void hitTieKeepsLowerCurve();
    void hitSkipsCurves_data();
    void hitSkipsCurves();
    void hitInvertedScales();

    void toolTips();
    void mouseSignals_data();
    void mouseSignals();
    void mouseMoveAndWheel();

private:
    // A plot laid out with a 200 x 100 data area over 0..10 on both axes.
    static void layOut(CurvePlot &plot);
};

void TestCurvePlotInteraction::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

// Works in two passes because the space around the data area is only known after a layout. If the
// first pass gave a 330 x 240 data area, the widget would be resized to 270 x 160. This relies on
// the surrounding space staying the same between the passes. The scales are not set here, so the
// 0..10 range is the one a new plot starts with.
void TestCurvePlotInteraction::layOut(CurvePlot &plot)
{
    plot.resize(400, 300);
    plot.updateFactors();
    const QRect d = plot.dataRect();
    plot.resize(plot.width() + 200 - d.width(), plot.height() + 100 - d.height());
    // Needed again after the second resize, or the scale conversions would still use the first
    // layout.
    plot.updateFactors();
}

void TestCurvePlotInteraction::curveIdentifiers()
{
    CurvePlot plot;
    QCOMPARE(plot.addCurve(QString()), 1500);
    QCOMPARE(plot.curve(1500)->name(), QString("Curve 1500"));
    // A name that looks like a number has no influence on the id, which comes from the counter
    // alone.
    QCOMPARE(plot.addCurve("7"), 1501);
    QCOMPARE(plot.curve(1501)->name(), QString("7"));
    QCOMPARE(plot.curve(1501)->id(), 1501);
    QCOMPARE(plot.curveCount(), 2);
    QCOMPARE(plot.indexFromID(1501), 1);
    // The two lookups report an unknown id differently: indexFromID() with -1, curve() with the
    // end iterator. Callers must compare before dereferencing.
    QCOMPARE(plot.indexFromID(1499), -1);
    QVERIFY(plot.curve(1499) == plot.curveListEnd());
    // Removing does not give an id back.
    QVERIFY(plot.removeCurve(1501));
    QCOMPARE(plot.addCurve(QString()), 1502);
}

void TestCurvePlotInteraction::setCurveCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("three") << 3 << QList<int> {1500, 1501, 1502};
    QTest::newRow("none") << 0 << QList<int>();
    // A negative count behaves like zero: the call still succeeds and leaves no curves.
    QTest::newRow("negative") << -4 << QList<int>();
}

void TestCurvePlotInteraction::setCurveCount()
{
    QFETCH(int, count);
    QFETCH(QList<int>, ids);
    CurvePlot plot;
    // Starting with 20 curves, ids 1500 to 1519, makes every row shrink the list.
    for (int i = 0; i < 20; ++i)
        plot.addCurve(QString());
    QVERIFY(plot.setCurveCount(count));
    QCOMPARE(plot.curveCount(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        QCOMPARE(plot.curveAt(i)->id(), ids.at(i));
        QCOMPARE(plot.curveAt(i)->name(), QString("Curve %1").arg(ids.at(i)));
    }
    // Unlike removeCurve(), setCurveCount() also sets the id counter back: after a count of 3 the
    // next curve gets 1503, not 1520.
    QCOMPARE(plot.addCurve(QString()), 1500 + ids.size());
}

void TestCurvePlotInteraction::removeAndLookUp()
{
    CurvePlot plot;
    plot.setCurveCount(3);
    // The expected warning has to be announced before the call that emits it. The test also fails
    // if the warning never comes, so these texts pin the exact wording.
    QTest::ignoreMessage(QtWarningMsg, "CurvePlot::removeCurve(int) - invalid curve id (42)");
    QVERIFY(!plot.removeCurve(42));
    QCOMPARE(plot.curveCount(), 3);
    QTest::ignoreMessage(QtWarningMsg, "CurvePlot::curveAt(int) - invalid curve index (5)");
    QVERIFY(plot.curveAt(5) == plot.curveListEnd());
    // The front curve is the last one in the list, here index 2.
    QCOMPARE(plot.curveAtFront()->id(), 1502);

    // Edits through the iterator reach the plot's own curve.
    plot.curveAt(1)->setName("edited");
    QCOMPARE(plot.curve(1501)->name(), QString("edited"));
    QVERIFY(plot.removeCurve(1501));
    // Indexes close up after a removal while ids stay with their curves, so index 1 now holds
    // 1502.
    QCOMPARE(plot.curveAt(1)->id(), 1502);

    CurvePlot empty;
    QVERIFY(empty.curveAtFront() == empty.curveListEnd());
    QVERIFY(empty.labelAtFront() == empty.labelListEnd());
}

void TestCurvePlotInteraction::curveToFront()
{
    CurvePlot plot;
    plot.setCurveCount(3);
    // The data marks the curve, so the check below shows that it moves together with its contents
    // and not just its id.
    plot.curve(1500)->setData(QVector<QPointF> {{1, 2}});
    plot.curveToFront(1500);
    QCOMPARE(plot.curveAt(0)->id(), 1501);
    QCOMPARE(plot.curveAt(1)->id(), 1502);
    QCOMPARE(plot.curveAt(2)->id(), 1500);
    QCOMPARE(plot.curveAtFront()->data(), QVector<QPointF>({{1, 2}}));
    QTest::ignoreMessage(QtWarningMsg, "CurvePlot::curveToFront(int) - invalid curve id (9)");
    plot.curveToFront(9);
    // An unknown id leaves the order as it was.
    QCOMPARE(plot.curveAtFront()->id(), 1500);
}

void TestCurvePlotInteraction::clearKeepsLegendAndCounters()
{
    CurvePlot plot;
    plot.addCurve(QString());
    plot.addLabel();
    plot.addLegendItem(CurvePlotLegendItem("kept"));
    plot.clear();
    QCOMPARE(plot.curveCount(), 0);
    QCOMPARE(plot.labelCount(), 0);
    QCOMPARE(plot.legendItems().size(), 1);
    // The counter goes on after clear(), whereas setCurveCount(0) would make the next id 1500
    // again.
    QCOMPARE(plot.addCurve(QString()), 1501);
    QCOMPARE(plot.addLabel(), 3001);
}

void TestCurvePlotInteraction::labels()
{
    CurvePlot plot;
    // Labels count from 3000, separately from the curves' 1500.
    QCOMPARE(plot.addLabel(), 3000);
    QCOMPARE(plot.addLabel(), 3001);
    QCOMPARE(plot.addLabel(), 3002);
    QCOMPARE(plot.labelCount(), 3);
    QCOMPARE(plot.labelIndexFromID(3001), 1);
    QCOMPARE(plot.labelIndexFromID(1500), -1);
    QVERIFY(plot.label(77) == plot.labelListEnd());
    plot.label(3001)->setText("edited");
    QCOMPARE(plot.labelAt(1)->text(), QString("edited"));

    plot.labelToFront(3000);
    // The order is now 3001, 3002, 3000, as the front label is the last in the list.
    QCOMPARE(plot.labelAt(0)->id(), 3001);
    QCOMPARE(plot.labelAtFront()->id(), 3000);

    QTest::ignoreMessage(QtWarningMsg, "CurvePlot::removeLabel(int) - invalid label id (5)");
    QVERIFY(!plot.removeLabel(5));
    QTest::ignoreMessage(QtWarningMsg, "CurvePlot::labelAt(int) - invalid label index (3)");
    // With three labels the valid indexes are 0 to 2, so 3 is the first one out of range.
    QVERIFY(plot.labelAt(3) == plot.labelListEnd());
    QTest::ignoreMessage(QtWarningMsg, "CurvePlot::labelToFront(int) - invalid label id (5)");
    plot.labelToFront(5);
    QVERIFY(plot.removeLabel(3002));
    QCOMPARE(plot.labelCount(), 2);
    // The label counter is never reset.
    plot.setCurveCount(0);
    QCOMPARE(plot.addLabel(), 3003);
}

void TestCurvePlotInteraction::labelBoundingRectangle_data()
{
    QTest::addColumn<bool>("horzInverted");
    QTest::addColumn<bool>("vertInverted");
    QTest::newRow("plain") << false << false;
    QTest::newRow("inverted") << true << true;
}

void TestCurvePlotInteraction::labelBoundingRectangle()
{
    QFETCH(bool, horzInverted);
    QFETCH(bool, vertInverted);
    CurvePlot plot;
    layOut(plot);
    plot.setHorzScaleInverted(horzInverted);
    plot.setVertScaleInverted(vertInverted);
    const int id = plot.addLabel();
    // A label without text has no rectangle, even though it exists.
    QCOMPARE(plot.labelBoundingRectangle(id), QRect());
    auto l = plot.label(id);
    l->setText("Peak");
    l->setPosition(QPointF(2.5, 5));
    l->setMargins(6, 4);
    // Passing the plot as the paint device makes the metrics match its resolution.
    const QFontMetrics fm(l->textFont(), &plot);
    const QRect d = plot.dataRect();
    // 200 pixels have 199 steps between the first and the last. The value 2.5 thus lies
    // qRound(49.75) = 50 pixels from the left edge, or qRound(149.25) = 149 when inverted.
    // Vertically 5 is the middle of the range, so one formula serves both rows: 99 - qRound(49.5)
    // = 49 pixels below the top.
    const int x = d.left() + qRound(199 * (horzInverted ? 0.75 : 0.25));
    const int y = d.top() + 99 - qRound(99 * 0.5);
    // The position is the top left corner of the rectangle. The margins are totals for width and
    // height, not amounts per side.
    QCOMPARE(plot.labelBoundingRectangle(id),
             QRect(x, y, fm.horizontalAdvance("Peak") + 6, fm.height() + 4));
    l->setDraw(false);
    QCOMPARE(plot.labelBoundingRectangle(id), QRect());
    QTest::ignoreMessage(QtWarningMsg,
                         "CurvePlot::labelBoundingRectangle(int) - invalid label id (1)");
    QCOMPARE(plot.labelBoundingRectangle(1), QRect());
}

void TestCurvePlotInteraction::legendItems()
{
    CurvePlot plot;
    plot.addLegendItem(CurvePlotLegendItem("a"));
    plot.addLegendItemItems({CurvePlotLegendItem("b"), CurvePlotLegendItem("c")});
    QCOMPARE(plot.legendItems().size(), 3);
    QCOMPARE(plot.legendItems().at(2).text(), QString("c"));
    // Setting replaces the whole list, while the two add calls above append to it.
    plot.setLegendItemItems({CurvePlotLegendItem("d")});
    QCOMPARE(plot.legendItems().size(), 1);
    QCOMPARE(plot.legendItems().at(0).text(), QString("d"));
    plot.clearLegendItems();
    QVERIFY(plot.legendItems().isEmpty());
}

void TestCurvePlotInteraction::hitDistance_data()
{
    CurveHitCases::addDistanceRows();
}

void TestCurvePlotInteraction::hitDistance()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPoint, offset);
    QFETCH(double, tolerance);
    QFETCH(bool, hit);
    CurvePlot plot;
    layOut(plot);
    const int id = plot.addCurve(QString());
    plot.curve(id)->setData(points);
    // The style plays no part: points are tested as a polyline.
    plot.curve(id)->setStyle(Curve::StylePoints);
    // Row offsets are in pixels from the point (5, 5), but curveFromPoint() takes scale values, so
    // the offset is added in pixels and converted back. A positive y offset points down the
    // screen, towards smaller values.
    const double x = plot.horzScaleValue(plot.horzScalePoints(5) + offset.x());
    const double y = plot.vertScaleValue(plot.vertScalePoints(5) + offset.y());
    const auto it = plot.curveFromPoint(x, y, tolerance, QString(), false);
    QCOMPARE(it != plot.curveListEnd(), hit);
    if (hit)
        QCOMPARE(it->id(), id);
}

void TestCurvePlotInteraction::hitTieKeepsLowerCurve()
{
    CurvePlot plot;
    layOut(plot);
    plot.setCurveCount(3);
    // One unit is 99 / 10 = 9.9 pixels high here, so the lines at 4 and 6 are both 9.9 pixels from
    // 5, while the one at 6.5 is 14.85 pixels away.
    plot.curve(1500)->setData(QVector<QPointF> {{0, 4}, {10, 4}});
    plot.curve(1501)->setData(QVector<QPointF> {{0, 6}, {10, 6}});
    plot.curve(1502)->setData(QVector<QPointF> {{0, 6.5}, {10, 6.5}});
    // 5 is as near to 4 as to 6: the earlier curve wins.
    auto it = plot.curveFromPoint(5, 5, -1, QString(), false);
    QCOMPARE(it->id(), 1500);
    // The list order becomes 1501, 1502, 1500, which turns the tie in favour of 1501.
    plot.curveToFront(1500);
    it = plot.curveFromPoint(5, 5, -1, QString(), false);
    QCOMPARE(it->id(), 1501);
    // The nearest wins over the list order.
    it = plot.curveFromPoint(5, 6.4, -1, QString(), false);
    // 6.4 is about 1 pixel from the line at 6.5 and about 4 pixels from the one at 6, although
    // 1501 comes earlier in the list.
    QCOMPARE(it->id(), 1502);
}

void TestCurvePlotInteraction::hitSkipsCurves_data()
{
    CurveHitCases::addSkipRows();
}

void TestCurvePlotInteraction::hitSkipsCurves()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, toolTips);
    QFETCH(QString, filter);
    QFETCH(bool, onlyWithToolTips);
    QFETCH(QString, found);
    CurvePlot plot;
    layOut(plot);
    // A hidden curve and an empty one right at the point never count.
    plot.curve(plot.addCurve("hidden"))->setData(QVector<QPointF> {{5, 5}});
    plot.curve(1500)->setDraw(false);
    plot.addCurve("empty");
    for (int i = 0; i < names.size(); ++i) {
        auto it = plot.curve(plot.addCurve(names.at(i)));
        // All named curves share one line through the point, so distance can't decide between
        // them; only the name filter, the tool tip condition and the list order can.
        it->setData(QVector<QPointF> {{0, 5}, {10, 5}});
        it->setToolTip(toolTips.at(i));
    }
    const auto it = plot.curveFromPoint(5, 5, -1, filter, onlyWithToolTips);
    if (found.isEmpty())
        QVERIFY(it == plot.curveListEnd());
    else
        QCOMPARE(it->name(), found);
}

void TestCurvePlotInteraction::hitInvertedScales()
{
    CurvePlot plot;
    layOut(plot);
    plot.setHorzScaleInverted(true);
    plot.setVertScaleInverted(true);
    plot.curve(plot.addCurve(QString()))->setData(QVector<QPointF> {{1, 1}, {1, 9}});
    // Values of pixels that lie 8 px from the line's pixel column.
    const int px = plot.horzScalePoints(1);
    // The tolerance of -1 selects the plot's default, which these two checks place between 8 and
    // 11 pixels.
    QVERIFY(plot.curveFromPoint(plot.horzScaleValue(px - 8), 5, -1, QString(), false)
            != plot.curveListEnd());
    QVERIFY(plot.curveFromPoint(plot.horzScaleValue(px - 11), 5, -1, QString(), false)
            == plot.curveListEnd());
    // Points at the same values but without inversion are far away.
    plot.setHorzScaleInverted(false);
    // Without inversion the line moves to about 20 pixels from the left edge, some 150 pixels from
    // the tested column.
    QVERIFY(plot.curveFromPoint(plot.horzScaleValue(px - 8), 5, -1, QString(), false)
            == plot.curveListEnd());
}

void TestCurvePlotInteraction::toolTips()
{
    CurvePlot plot;
    layOut(plot);
    plot.show();
    // Qt can only show a tool tip for a visible window, so the test waits until the plot is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    auto silent = plot.curve(plot.addCurve("1"));
    silent->setData(QVector<QPointF> {{0, 5}, {10, 5}});
    auto lower = plot.curve(plot.addCurve("2"));
    lower->setData(QVector<QPointF> {{0, 2}, {10, 2}});
    lower->setToolTip("Saccade 2");
    plot.setShowToolTips(true, QString());
    QVERIFY(plot.showToolTips());

    // Sends the help event straight to the plot, without waiting for the hover delay. Delivery is
    // synchronous, so the plot has handled the event when the lambda returns.
    auto send = [&](int valueY) {
        const QPoint pos(plot.horzScalePoints(5), plot.vertScalePoints(valueY));
        QHelpEvent help(QEvent::ToolTip, pos, plot.mapToGlobal(pos));
        QApplication::sendEvent(&plot, &help);
    };
    // Over a curve without a tool tip nothing shows.
    send(5);
    QVERIFY(QToolTip::text().isEmpty());
    send(2);
    QTRY_COMPARE(QToolTip::text(), QString("Saccade 2"));
    QToolTip::hideText();
    // Hiding may take effect with a delay. Without this wait the old text could still be there
    // when the checks below expect none.
    QTRY_VERIFY(QToolTip::text().isEmpty());

    plot.setShowToolTips(true, "1");
    QCOMPARE(plot.toolTipsNameFilter(), QString("1"));
    // The filter now rules out curve "2", and curve "1" is about 30 pixels away and has no tool
    // tip.
    send(2);
    QVERIFY(QToolTip::text().isEmpty());
    plot.setShowToolTips(false, QString());
    send(2);
    QVERIFY(QToolTip::text().isEmpty());
}

void TestCurvePlotInteraction::mouseSignals_data()
{
    CurveHitCases::addMouseButtonRows();
}

void TestCurvePlotInteraction::mouseSignals()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    CurvePlot plot;
    plot.resize(300, 200);
    QSignalSpy press(&plot, SIGNAL(mousePress(int, int, Qt::MouseButton, Qt::KeyboardModifiers)));
    QSignalSpy release(&plot,
                       SIGNAL(mouseRelease(int, int, Qt::MouseButton, Qt::KeyboardModifiers)));
    QSignalSpy dbl(&plot,
                   SIGNAL(mouseDoubleClick(int, int, Qt::MouseButton, Qt::KeyboardModifiers)));
    QMouseEvent e(QEvent::Type(type), QPointF(31, 47), Qt::MouseButton(button),
                  Qt::MouseButtons(button), Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&plot, &e);
    QVERIFY(e.isAccepted());
    // Any type other than press or release is taken to be a double click.
    QSignalSpy *expected = type == QEvent::MouseButtonPress ? &press
        : type == QEvent::MouseButtonRelease                ? &release
                                                            : &dbl;
    // The sum shows that no second signal was sent along with the expected one.
    QCOMPARE(press.count() + release.count() + dbl.count(), 1);
    QCOMPARE(expected->count(), 1);
    const QList<QVariant> args = expected->takeFirst();
    QCOMPARE(args.at(0).toInt(), 31);
    QCOMPARE(args.at(1).toInt(), 47);
    QCOMPARE(args.at(2).value<Qt::MouseButton>(), Qt::MouseButton(button));
    QCOMPARE(args.at(3).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(modifiers));
}

void TestCurvePlotInteraction::mouseMoveAndWheel()
{
    CurvePlot plot;
    plot.resize(300, 200);
    QSignalSpy move(&plot, SIGNAL(mouseMove(int, int)));
    QSignalSpy wheel(&plot, SIGNAL(mouseWheel(int, int, int)));
    // A drag reaches the plot; plain moves only with mouse tracking on.
    QMouseEvent drag(QEvent::MouseMove, QPointF(4, 9), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&plot, &drag);
    QCOMPARE(move.count(), 1);
    plot.setMouseTracking(true);
    for (int x : {5, 6, 7}) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 9), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&plot, &e);
    }
    // One drag plus three tracked moves.
    QCOMPARE(move.count(), 4);
    QCOMPARE(move.at(0), QList<QVariant>({4, 9}));
    QCOMPARE(move.at(3), QList<QVariant>({7, 9}));

    for (int notch : {1, -2}) {
        // One wheel notch is an angle delta of 120, so the two rounds send 120 and -240. The
        // signal passes on the raw delta with its sign, not a number of notches.
        QWheelEvent e(QPointF(40, 50), plot.mapToGlobal(QPoint(40, 50)), QPoint(),
                      QPoint(0, 120 * notch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(&plot, &e);
        QVERIFY(e.isAccepted());
    }
    QCOMPARE(wheel.count(), 2);
    QCOMPARE(wheel.at(0), QList<QVariant>({40, 50, 120}));
    QCOMPARE(wheel.at(1), QList<QVariant>({40, 50, -240}));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestCurvePlotInteraction)
#include "tst_curveplotinteraction.moc"
