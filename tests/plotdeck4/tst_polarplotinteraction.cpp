/*
 * Checks how a PolarPlot answers the mouse: which curve lies near a point, when a tool tip
 * appears, and which signals mouse and wheel events raise. The hit tests call polarFromPoint
 * directly with scale values, while the others send synthetic events to the widget and look at
 * QToolTip or at signal spies. Tests that convert between pixels and values lay the plot out
 * first, since the conversion depends on the size of the data rectangle. CurveHitCases supplies
 * the rows of the three data-driven tests, so its columns must match the names and types fetched
 * here.
 */
#include "curvehitcases.h"
#include "plotdeck4/polarplot.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

// QVariant can hold these Qt types only once they are declared, and mouseSignals() reads them back
// with value<>(). The declarations must stand at namespace scope, ahead of that use.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestPolarPlotInteraction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void hitDistance_data();
    void hitDistance();
    void hitTieKeepsEarlierCurve();
    void hitSkipsCurves_data();
    void hitSkipsCurves();
    void hitInvertedScales();

    void toolTips();
    void mouseSignals_data();
    void mouseSignals();
    void mouseMoveAndWheel();

private:
    // A laid out plot over 0 .. 10 with a square data rectangle.
    static void layOut(PolarPlot &plot);
};

void TestPolarPlotInteraction::initTestCase()
{
    // Runs once before the first test. A QSignalSpy records arguments by their registered type, so
    // both types have to be known before a spy is attached to the mouse signals.
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

void TestPolarPlotInteraction::layOut(PolarPlot &plot)
{
    plot.resize(360, 320);
    plot.setWidth2HeightRatio(1.0);
    // Comes last so that the factors are computed from both the new size and the ratio. The plot
    // need not be shown for this.
    plot.updateFactors();
}

void TestPolarPlotInteraction::hitDistance_data()
{
    CurveHitCases::addDistanceRows();
}

void TestPolarPlotInteraction::hitDistance()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPoint, offset);
    QFETCH(double, tolerance);
    QFETCH(bool, hit);
    PolarPlot plot;
    layOut(plot);
    const int id = plot.addPolar(QString());
    plot.polar(id)->setData(points);
    // The style plays no part: points are tested as a polyline.
    plot.polar(id)->setStyle(PolarPlotCurve::StylePoints);
    // The offset is in pixels from the point of value (5, 5), but polarFromPoint takes values, so
    // the shifted pixel is converted back. An offset of (3, 0) asks for the value 3 px to the
    // right of 5.
    const double x = plot.horzScaleValue(plot.horzScalePoints(5) + offset.x());
    const double y = plot.vertScaleValue(plot.vertScalePoints(5) + offset.y());
    const auto it = plot.polarFromPoint(x, y, tolerance, QString(), false);
    QCOMPARE(it != plot.polarListEnd(), hit);
    // A miss comes back as the end iterator, so the id may be read only after a hit.
    if (hit)
        QCOMPARE(it->id(), id);
}

void TestPolarPlotInteraction::hitTieKeepsEarlierCurve()
{
    PolarPlot plot;
    layOut(plot);
    plot.setPolarCount(3);
    plot.polar(1500)->setData(QVector<QPointF> {{0, 4.9}, {10, 4.9}});
    plot.polar(1501)->setData(QVector<QPointF> {{0, 5.1}, {10, 5.1}});
    plot.polar(1502)->setData(QVector<QPointF> {{0, 5.4}, {10, 5.4}});
    // 5 is as near to 4.9 as to 5.1: the earlier curve wins.
    QCOMPARE(plot.polarFromPoint(5, 5, -1, QString(), false)->id(), 1500);
    // The front is the end of the list: the order is now 1501, 1502, 1500, so the same tie falls
    // to 1501.
    plot.polarToFront(1500);
    QCOMPARE(plot.polarFromPoint(5, 5, -1, QString(), false)->id(), 1501);
    // The nearest wins over the list order.
    QCOMPARE(plot.polarFromPoint(5, 5.35, -1, QString(), false)->id(), 1502);
}

void TestPolarPlotInteraction::hitSkipsCurves_data()
{
    CurveHitCases::addSkipRows();
}

void TestPolarPlotInteraction::hitSkipsCurves()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, toolTips);
    QFETCH(QString, filter);
    QFETCH(bool, onlyWithToolTips);
    QFETCH(QString, found);
    PolarPlot plot;
    layOut(plot);
    // A hidden curve and an empty one right at the point never count.
    plot.polar(plot.addPolar("hidden"))->setData(QVector<QPointF> {{5, 5}});
    // The hidden curve was added first, hence id 1500. It lies exactly on the point and has a tool
    // tip, so only its draw flag can rule it out.
    plot.polar(1500)->setDraw(false);
    plot.polar(1500)->setToolTip("hidden tip");
    plot.addPolar("empty");
    // The curves of a row all pass through the point at distance 0, which leaves the choice to the
    // name filter, the tool tip condition and the list order. A row needs one tool tip for each
    // name.
    for (int i = 0; i < names.size(); ++i) {
        auto it = plot.polar(plot.addPolar(names.at(i)));
        it->setData(QVector<QPointF> {{0, 5}, {10, 5}});
        it->setToolTip(toolTips.at(i));
    }
    const auto it = plot.polarFromPoint(5, 5, -1, filter, onlyWithToolTips);
    if (found.isEmpty())
        QVERIFY(it == plot.polarListEnd());
    else
        QCOMPARE(it->name(), found);
}

void TestPolarPlotInteraction::hitInvertedScales()
{
    PolarPlot plot;
    layOut(plot);
    plot.setHorzScaleInverted(true);
    plot.setVertScaleInverted(true);
    plot.polar(plot.addPolar(QString()))->setData(QVector<QPointF> {{1, 1}, {1, 9}});
    // Values of pixels that lie 8 and 11 px from the line's pixel column.
    const int px = plot.horzScalePoints(1);
    // Under inversion the value 1 lies in the right half. Without this check the test could pass
    // with the inversion ignored.
    QVERIFY(px > plot.dataRect().center().x());
    // A tolerance of -1 selects the plot's own limit, which these probes place between 8 and 11
    // px.
    QVERIFY(plot.polarFromPoint(plot.horzScaleValue(px - 8), 5, -1, QString(), false)
            != plot.polarListEnd());
    QVERIFY(plot.polarFromPoint(plot.horzScaleValue(px - 11), 5, -1, QString(), false)
            == plot.polarListEnd());
    // The value 9 is the lower end of the line on screen. The probes lie below that end, so the
    // distance to the end point counts, not the distance to the line extended.
    const int py = plot.vertScalePoints(9);
    QVERIFY(py > plot.dataRect().center().y());
    QVERIFY(plot.polarFromPoint(1, plot.vertScaleValue(py + 9), -1, QString(), false)
            != plot.polarListEnd());
    QVERIFY(plot.polarFromPoint(1, plot.vertScaleValue(py + 11), -1, QString(), false)
            == plot.polarListEnd());
    // The same values without inversion lie far away.
    plot.setHorzScaleInverted(false);
    // px is still the pixel found under inversion. It now converts to a value near 9, about 8
    // units from the line at 1.
    QVERIFY(plot.polarFromPoint(plot.horzScaleValue(px - 8), 5, -1, QString(), false)
            == plot.polarListEnd());
}

void TestPolarPlotInteraction::toolTips()
{
    PolarPlot plot;
    layOut(plot);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.polar(plot.addPolar("1"))->setData(QVector<QPointF> {{0, 5}, {10, 5}});
    auto lower = plot.polar(plot.addPolar("2"));
    lower->setData(QVector<QPointF> {{0, 2}, {10, 2}});
    lower->setToolTip("Fixation 2");

    // Asks for a tool tip at the middle of the horizontal scale and at the given value. The event
    // is delivered before send returns, and the result tells whether it was handled.
    auto send = [&](double valueY) {
        const QPoint pos(plot.horzScalePoints(5), plot.vertScalePoints(valueY));
        QHelpEvent help(QEvent::ToolTip, pos, plot.mapToGlobal(pos));
        return QApplication::sendEvent(&plot, &help);
    };
    // Tool tips are off in a new plot.
    send(2);
    QVERIFY(QToolTip::text().isEmpty());

    plot.setShowToolTips(true, QString());
    QVERIFY(plot.showToolTips());
    // Over a curve without a tool tip nothing shows.
    send(5);
    QVERIFY(QToolTip::text().isEmpty());
    QVERIFY(send(2));
    QTRY_COMPARE(QToolTip::text(), QString("Fixation 2"));
    QToolTip::hideText();
    // A tool tip can take a moment to vanish after hideText, and its old text would spoil the next
    // check.
    QTRY_VERIFY(QToolTip::text().isEmpty());
    // Far from every curve.
    send(8.5);
    QVERIFY(QToolTip::text().isEmpty());

    plot.setShowToolTips(true, "1");
    QCOMPARE(plot.toolTipsNameFilter(), QString("1"));
    send(2);
    QVERIFY(QToolTip::text().isEmpty());
    // "[2]" is not the curve's name but matches it as a pattern, so the filter is more than a
    // comparison of text.
    plot.setShowToolTips(true, "[2]");
    send(2);
    QTRY_COMPARE(QToolTip::text(), QString("Fixation 2"));
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    plot.setShowToolTips(false, QString());
    send(2);
    QVERIFY(QToolTip::text().isEmpty());
}

void TestPolarPlotInteraction::mouseSignals_data()
{
    CurveHitCases::addMouseButtonRows();
}

void TestPolarPlotInteraction::mouseSignals()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    PolarPlot plot;
    plot.resize(300, 200);
    QSignalSpy press(&plot, &PolarPlot::mousePress);
    QSignalSpy release(&plot, &PolarPlot::mouseRelease);
    QSignalSpy dbl(&plot, &PolarPlot::mouseDoubleClick);
    QMouseEvent e(QEvent::Type(type), QPointF(31, 47), Qt::MouseButton(button),
                  Qt::MouseButtons(button), Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&plot, &e);
    QVERIFY(e.isAccepted());
    // A row whose type is neither press nor release counts as a double click.
    QSignalSpy *expected = type == QEvent::MouseButtonPress ? &press
        : type == QEvent::MouseButtonRelease                ? &release
                                                            : &dbl;
    // The sum over all three spies shows that no second signal came along with the expected one.
    QCOMPARE(press.count() + release.count() + dbl.count(), 1);
    QCOMPARE(expected->count(), 1);
    const QList<QVariant> args = expected->takeFirst();
    QCOMPARE(args.at(0).toInt(), 31);
    QCOMPARE(args.at(1).toInt(), 47);
    QCOMPARE(args.at(2).value<Qt::MouseButton>(), Qt::MouseButton(button));
    QCOMPARE(args.at(3).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(modifiers));
}

void TestPolarPlotInteraction::mouseMoveAndWheel()
{
    PolarPlot plot;
    plot.resize(300, 200);
    QSignalSpy move(&plot, &PolarPlot::mouseMove);
    QSignalSpy wheel(&plot, &PolarPlot::mouseWheel);
    // A move has no button of its own; the held left button is passed as state, and the signal
    // carries only the position.
    QMouseEvent drag(QEvent::MouseMove, QPointF(4, 9), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&plot, &drag);
    QVERIFY(drag.isAccepted());
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.at(0), QList<QVariant>({4, 9}));

    // Positions are truncated; the stronger direction gives the delta.
    const QList<QPair<QPointF, QPoint>> turns {
        {QPointF(40.7, 50.2), QPoint(0, 120)},
        {QPointF(12, 3.9), QPoint(0, -240)},
        {QPointF(5, 5), QPoint(-360, 120)},
    };
    for (const auto &turn : turns) {
        // The pixel delta is left null, so the turn can only come from the angle delta.
        QWheelEvent e(turn.first, plot.mapToGlobal(turn.first.toPoint()), QPoint(), turn.second,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&plot, &e);
        QVERIFY(e.isAccepted());
    }
    QCOMPARE(wheel.count(), 3);
    // 40.7 gives 40, and 3.9 below gives 3, where rounding would give 41 and 4.
    QCOMPARE(wheel.at(0), QList<QVariant>({40, 50, 120}));
    QCOMPARE(wheel.at(1), QList<QVariant>({12, 3, -240}));
    // 360 outweighs 120 in size, so the horizontal turn is reported, with its sign.
    QCOMPARE(wheel.at(2), QList<QVariant>({5, 5, -360}));
}

QTEST_MAIN(TestPolarPlotInteraction)
#include "tst_polarplotinteraction.moc"
