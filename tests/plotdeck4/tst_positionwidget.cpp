/*
 * Drives a PositionWidget through its buttons, slots, setters and mouse input on its bar, then
 * compares the window it reports with expected numbers. Parts supplies a sized widget, the bar and
 * buttons found inside it, and spies on three of its signals. Zooming, stepping and the mouse are
 * expected to emit, while the range and position setters stay silent, so the signal counts tell
 * the two apart. A new widget shows 25 to 75 of a total of 100, a window 50 wide centred at 50,
 * from which many of the numbers start.
 */
#include "mouseinput.h"
#include "plotdeck4/positionselector.h"
#include "plotdeck4/positionwidget.h"

#include <QBoxLayout>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// The bar and the buttons are children of w, which owns them; the pointers are only borrowed and
// end with it.
struct Parts
{
    // Has to stay ahead of the spies: members are built in order of declaration, and the spies
    // connect to w in their initialisers.
    PositionWidget w;
    PositionSelector *sel;
    QToolButton *zoomIn;
    QToolButton *zoomOut;
    QSignalSpy moves {&w, &PositionWidget::selectorPositionMove};
    QSignalSpy changes {&w, &PositionWidget::selectorPositionChange};
    QSignalSpy ranges {&w, &PositionWidget::selectorRangeChange};

    Parts()
    {
        w.resize(400, 40);
        sel = w.findChild<PositionSelector *>();
        // The buttons are told apart by position alone, so creating them in another order inside
        // the widget would swap the two pointers. value() yields a null pointer where a button is
        // missing.
        const auto buttons = w.findChildren<QToolButton *>();
        zoomIn = buttons.value(0);
        zoomOut = buttons.value(1);
        // Let the bar accept any width so the widget's own limit shows.
        sel->setMinimalSelection(0.001);
    }
};

} // namespace

// Qt Test calls the private slots one by one, and a slot ending in _data fills the rows for the
// slot it is named after. No widget is shared between slots, so they do not depend on their order.
class TestPositionWidget : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void zoomInStopsAtMinimum();
    void zoomInStopsAtSelectorMinimum();
    void zoomOutStopsAtTotal();
    void zoomFactorLimit_data();
    void zoomFactorLimit();
    void minimumRangeFollowsTotal();
    void rangeNotBelowMinimum();
    void orientation();
    void passesSelectorSignals();
    void steps();
};

void TestPositionWidget::construction()
{
    Parts p;
    QVERIFY(p.sel && p.zoomIn && p.zoomOut);
    QCOMPARE(p.zoomIn->text(), QStringLiteral("[ + ]"));
    QCOMPARE(p.zoomOut->text(), QStringLiteral("[ - ]"));
    QVERIFY(p.zoomIn->autoRaise() && p.zoomOut->autoRaise());
    QCOMPARE(p.sel->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    QCOMPARE(p.w.selectorMinRange(), 0.1);
    QCOMPARE(p.w.selectorZoomFactor(), 2.0);
    QCOMPARE(p.w.orientation(), Qt::Horizontal);
    QCOMPARE(p.w.totalRange(), 100.0);
    QCOMPARE(p.w.lowerSelectorPosition(), 25.0);
    QCOMPARE(p.w.upperSelectorPosition(), 75.0);
    QVERIFY(p.zoomIn->isEnabled());
    QVERIFY(p.zoomOut->isEnabled());
    QCOMPARE(p.w.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(p.w.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    // Our own icons are compiled into the library.
    for (const char *name : {":/Main/resources/zoomin.png", ":/Main/resources/zoomout.png"}) {
        const QImage icon(QString::fromLatin1(name));
        QCOMPARE(icon.size(), QSize(16, 16));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(icon.pixelColor(6, 6), QColor(Qt::black)); // the sign in the lens
    }
    QVERIFY(qAlpha(QImage(":/Main/resources/zoomout.png").pixel(6, 4)) > 0);
    // Two rows above the black sign the lens is white here, so the minus has no upright stroke at
    // that point.
    QCOMPARE(QImage(":/Main/resources/zoomout.png").pixelColor(6, 4), QColor(Qt::white));
}

void TestPositionWidget::zoomInStopsAtMinimum()
{
    Parts p;
    QTest::mouseClick(p.zoomIn, Qt::LeftButton);
    QCOMPARE(p.w.selectorRange(), 25.0);
    QCOMPARE(p.ranges.count(), 1);
    QCOMPARE(p.ranges.at(0).at(0).toDouble(), 25.0);

    p.w.setSelectorRange(0.15);
    // Drops the signal of the click above, so the counts below cover the clamped step alone.
    p.ranges.clear();
    p.w.onZoomIn();
    // 0.15 / 2 would be 0.075, so the width is raised to 0.1, and the signal carries this clamped
    // width.
    QCOMPARE(p.w.selectorRange(), 0.1);
    QCOMPARE(p.ranges.count(), 1);
    QCOMPARE(p.ranges.at(0).at(0).toDouble(), 0.1);
    QVERIFY(!p.zoomIn->isEnabled());
    p.w.onZoomIn(); // disabled: nothing
    QCOMPARE(p.ranges.count(), 1);
    QVERIFY(p.zoomOut->isEnabled());
}

// The bar refuses windows narrower than its own minimum: zoom in is disabled
// there, and no click reports a width that did not change.
void TestPositionWidget::zoomInStopsAtSelectorMinimum()
{
    Parts p;
    p.sel->setMinimalSelection(5.0);
    p.w.setSelectorRange(12);
    // 12 / 2 = 6 is still above the bar's minimum of 5; the next halving is not.
    p.w.onZoomIn();
    QCOMPARE(p.w.selectorRange(), 6.0);
    p.w.onZoomIn();
    QCOMPARE(p.w.selectorRange(), 5.0); // the bar's minimum, not 3
    QCOMPARE(p.ranges.count(), 2);
    QCOMPARE(p.ranges.at(1).at(0).toDouble(), 5.0);
    QVERIFY(!p.zoomIn->isEnabled());
    QTest::mouseClick(p.zoomIn, Qt::LeftButton);
    p.w.onZoomIn();
    QCOMPARE(p.ranges.count(), 2);

    // The default minimum is a few pixels of the bar: it changes with its length.
    PositionWidget shown;
    // This widget is built without Parts, which would lower the bar's minimum to 0.001 and hide
    // the limit in pixels.
    QSignalSpy ranges(&shown, &PositionWidget::selectorRangeChange);
    shown.resize(300, 40);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    auto *zoomIn = shown.findChildren<QToolButton *>().value(0);
    // The bound only guards against an endless loop: nine halvings already take 50 below 0.1, so
    // the button must go off well before 20 clicks.
    for (int click = 0; click < 20 && zoomIn->isEnabled(); ++click)
        QTest::mouseClick(zoomIn, Qt::LeftButton);
    QVERIFY(!zoomIn->isEnabled());
    // Proves that the bar's limit in pixels ended the zoom, not the widget's minimum.
    QVERIFY(shown.selectorRange() > shown.selectorMinRange());
    // Strictly falling widths show that no click reported an unchanged one.
    for (int i = 1; i < ranges.count(); ++i)
        QVERIFY(ranges.at(i).at(0).toDouble() < ranges.at(i - 1).at(0).toDouble());
    // A longer bar accepts a narrower window again.
    shown.resize(1200, 40);
    // The button may follow the resize only after events have run, so the check is repeated until
    // it holds or times out.
    QTRY_VERIFY(zoomIn->isEnabled());
}

// Zooming out multiplies the width by the factor: 60 * 2 = 120 is cut to the total of 100, and the
// button goes off there.
void TestPositionWidget::zoomOutStopsAtTotal()
{
    Parts p;
    p.w.setSelectorRange(60);
    QTest::mouseClick(p.zoomOut, Qt::LeftButton);
    QCOMPARE(p.w.selectorRange(), 100.0);
    QCOMPARE(p.ranges.count(), 1);
    QCOMPARE(p.ranges.at(0).at(0).toDouble(), 100.0);
    QVERIFY(!p.zoomOut->isEnabled());
    p.w.onZoomOut();
    QCOMPARE(p.ranges.count(), 1);

    // The factor is the widget's own, not the bar's.
    p.sel->setZoomFactor(10);
    p.w.setSelectorZoomFactor(4);
    p.w.onZoomIn();
    // 100 / 4 = 25; the bar's factor of 10 would have given 10.
    QCOMPARE(p.w.selectorRange(), 25.0);
    QVERIFY(p.zoomOut->isEnabled());
}

// Factors below 1.05 are raised to it, since a factor of 1 would leave the width as it is and a
// smaller one would turn zooming in into zooming out.
void TestPositionWidget::zoomFactorLimit_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("stored");
    QTest::newRow("one") << 1.0 << 1.05;
    QTest::newRow("below one") << 0.5 << 1.05;
    QTest::newRow("at limit") << 1.05 << 1.05;
    QTest::newRow("three") << 3.0 << 3.0;
}

void TestPositionWidget::zoomFactorLimit()
{
    QFETCH(double, factor);
    PositionWidget w;
    w.setSelectorZoomFactor(factor);
    QTEST(w.selectorZoomFactor(), "stored");
}

// The minimum may be at most a tenth of the total range: 30 is cut to 10 for a total of 100, and
// 10 to 0.05 for a total of 0.5.
void TestPositionWidget::minimumRangeFollowsTotal()
{
    Parts p;
    p.w.setSelectorRange(5);
    p.w.setSelectorMinRange(30);
    QCOMPARE(p.w.selectorMinRange(), 10.0);
    QCOMPARE(p.w.selectorRange(), 10.0); // widened to the minimum
    p.w.setTotalRange(0, 0.5);
    QCOMPARE(p.w.selectorMinRange(), 0.05);
    // The old window of 10 does not fit into 0.5, so it shrinks to the whole range and only
    // zooming in is left.
    QCOMPARE(p.w.selectorRange(), 0.5);
    QVERIFY(!p.zoomOut->isEnabled());
    QVERIFY(p.zoomIn->isEnabled());
    // A wider total range does not raise the minimum again.
    p.w.setTotalRange(0, 1000);
    QCOMPARE(p.w.selectorMinRange(), 0.05);
    QCOMPARE(p.ranges.count(), 0);
}

// A width set from code obeys the same minimum as the buttons, and the zoom in button follows in
// both directions.
void TestPositionWidget::rangeNotBelowMinimum()
{
    Parts p;
    p.w.setSelectorRange(0.01);
    QCOMPARE(p.w.selectorRange(), 0.1);
    QVERIFY(!p.zoomIn->isEnabled());
    p.w.setSelectorRange(40);
    QVERIFY(p.zoomIn->isEnabled());
}

void TestPositionWidget::orientation()
{
    Parts p;
    p.w.setOrientation(Qt::Vertical);
    auto *box = qobject_cast<QBoxLayout *>(p.w.layout());
    QVERIFY(box);
    QCOMPARE(box->direction(), QBoxLayout::TopToBottom);
    // Three items in the same order mean that turning the widget neither lost nor doubled one.
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemAt(0)->widget(), static_cast<QWidget *>(p.sel));
    QCOMPARE(box->itemAt(1)->widget(), static_cast<QWidget *>(p.zoomIn));
    QCOMPARE(box->itemAt(2)->widget(), static_cast<QWidget *>(p.zoomOut));
    QCOMPARE(p.sel->orientation(), Qt::Vertical);
    QCOMPARE(p.w.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(p.w.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Setting the same orientation again must keep the layout object.
    p.w.setOrientation(Qt::Vertical);
    QCOMPARE(p.w.layout(), static_cast<QLayout *>(box));
    // Writing the property has to reach the bar and the layout just as the setter does.
    QVERIFY(p.w.setProperty("m_Orientation", QVariant::fromValue(Qt::Horizontal)));
    QCOMPARE(p.sel->orientation(), Qt::Horizontal);
    box = qobject_cast<QBoxLayout *>(p.w.layout());
    QCOMPARE(box->direction(), QBoxLayout::LeftToRight);
    QCOMPARE(box->count(), 3);
}

// A drag of three pixels gives three move signals on the way and a single change signal at its
// end.
void TestPositionWidget::passesSelectorSignals()
{
    Parts p;
    const QRect c = p.sel->contentsRect();
    // The middle pixel of the bar lies inside the window of 25 to 75, so the press takes hold of
    // the window.
    const int centre = c.left() + (c.width() - 1) / 2;
    const int y = c.center().y();
    MouseInput::drag(p.sel, QPoint(centre, y), QPoint(centre + 3, y));
    QCOMPARE(p.moves.count(), 3);
    QCOMPARE(p.changes.count(), 1);
    QCOMPARE(p.changes.at(0).at(0).toDouble(), p.w.selectorPosition());
    QVERIFY(p.w.selectorPosition() > 50.0);

    // A double click on the bar selects everything; the buttons follow.
    QTest::mouseDClick(p.sel, Qt::LeftButton, Qt::NoModifier, QPoint(centre, y));
    QCOMPARE(p.w.selectorRange(), 100.0);
    QCOMPARE(p.ranges.count(), 1);
    QVERIFY(!p.zoomOut->isEnabled());
}

// A step is a share of the window's width: 0.5 * 50 = 25 moves the centre from 50 to 75.
void TestPositionWidget::steps()
{
    Parts p;
    p.w.setSelectorStep(0.5);
    p.w.onStepRight();
    QCOMPARE(p.w.selectorPosition(), 75.0);
    // The argument scales the step, 0.2 * 0.5 * 50 = 5, which leads from 75 back to 70.
    p.w.onStepLeft(0.2);
    QCOMPARE(p.w.selectorPosition(), 70.0);
    QCOMPARE(p.changes.count(), 2);
    p.w.setSelectorPosition(30);
    QCOMPARE(p.w.selectorPosition(), 30.0);
    QCOMPARE(p.changes.count(), 2);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestPositionWidget)
#include "tst_positionwidget.moc"
