/*
 * Checks the lamp widget from three sides: the values its constructors, setters and resets leave
 * behind, the number of repaints a change causes, and the pixels it draws. Repaint tests prepare a
 * lamp, attach a PaintCounter and then act, so the order of these steps matters. Pixel tests
 * render a lamp of known geometry over a chosen background and read single points. The tables
 * carry factories and actions as std::function values, so each row runs on a lamp of its own.
 */
#include "metaobjectnames.h"
#include "paintcounter.h"
#include "plotdeck4/led.h"
#include "widgetimage.h"

#include <QMetaEnum>
#include <QtTest>
#include <functional>
#include <memory>

using LedFactory = std::function<Led *()>;
using LedAction = std::function<void(Led &)>;
Q_DECLARE_METATYPE(LedFactory)
Q_DECLARE_METATYPE(LedAction)

namespace {

// Magenta differs from the reds, blues and black the lamps are given here, so a pixel equal to it
// was left undrawn.
const QColor background(255, 0, 255);

// A 40 x 20 lamp: the circle of side 18 spans x 11..29 and y 1..19 around (20, 10).
std::unique_ptr<Led> wideLamp(const QColor &color)
{
    // darker(300) divides the brightness by three, the same relation the lamp is expected to use
    // when it is given a single colour.
    auto led = std::make_unique<Led>(color, color.darker(300), Qt::black);
    led->resize(40, 20);
    return led;
}

} // namespace

class TestLed : public QObject
{
    Q_OBJECT
private slots:
    void constructors_data();
    void constructors();
    void metaObjectOffersDesignerNames();
    void repaintsOnlyWhenTheLookChanges_data();
    void repaintsOnlyWhenTheLookChanges();
    void singleColourReplacesDarkColour();
    void resets();
    void lampGeometry_data();
    void lampGeometry();
    void offColourChangeShowsAfterSwitchingOn();
    void disabledLampIsGrey();
};

void TestLed::constructors_data()
{
    QTest::addColumn<LedFactory>("make");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<QColor>("border");

    const QColor blue(0, 0, 255);
    // Expected values are wrapped in QColor because a data column accepts just its declared type,
    // and Qt::red alone is a Qt::GlobalColor.
    QTest::newRow("three colours")
        << LedFactory([] { return new Led(Qt::red, Qt::blue, Qt::yellow); }) << QColor(Qt::red)
        << QColor(Qt::blue) << QColor(Qt::yellow);
    QTest::newRow("two colours") << LedFactory([] { return new Led(Qt::red, Qt::blue); })
                                 << QColor(Qt::red) << QColor(Qt::blue) << QColor(Qt::black);
    // With one colour the dark one is derived as a third of it: blue 255 gives 85. The default
    // green follows the same rule, and the border falls back to black.
    QTest::newRow("one colour") << LedFactory([] { return new Led(QColor(Qt::blue)); }) << blue
                                << QColor(0, 0, 85) << QColor(Qt::black);
    QTest::newRow("default") << LedFactory([] { return new Led(); }) << QColor(0, 255, 0)
                             << QColor(0, 85, 0) << QColor(Qt::black);
}

void TestLed::constructors()
{
    QFETCH(LedFactory, make);
    QFETCH(QColor, color);
    QFETCH(QColor, dark);
    QFETCH(QColor, border);

    // Declared before the child lamp so that it is destroyed after it; the other way round the
    // parent would delete a child that lives on the stack.
    QWidget parent;
    std::unique_ptr<Led> led(make());
    QCOMPARE(led->color(), color);
    QCOMPARE(led->colorDark(), dark);
    QCOMPARE(led->colorBorder(), border);
    QCOMPARE(led->state(), Led::On);
    QCOMPARE(led->shape(), Led::Circle);
    QCOMPARE(led->frameStyle(), 0);
    QCOMPARE(led->minimumSize(), QSize(20, 20));
    QVERIFY(!led->parent());

    Led child(&parent);
    QCOMPARE(child.parentWidget(), &parent);
}

// Designer forms store property and enum names as text, so a renamed property or enum key would
// break forms without a compile error. The property list is compared in its order too.
void TestLed::metaObjectOffersDesignerNames()
{
    const QMetaObject &mo = Led::staticMetaObject;
    QCOMPARE(designerProperties(mo),
             QStringList({"m_eShape", "m_eState", "m_Color", "m_ColorDark", "m_ColorBorder"}));
    QVERIFY(mo.property(mo.indexOfProperty("m_eShape")).isResettable());
    QVERIFY(mo.property(mo.indexOfProperty("m_eState")).isResettable());
    QVERIFY(!mo.property(mo.indexOfProperty("m_Color")).isResettable());
    QCOMPARE(QMetaEnum::fromType<Led::State>().valueToKey(Led::Off), "Off");
    QCOMPARE(QMetaEnum::fromType<Led::Shape>().valueToKey(Led::Square), "Square");
    // Clients connect to the signals by their signature text.
    for (const char *signal : {"sigMousePressEvent(Qt::MouseButton,Qt::KeyboardModifiers)",
                               "sigMouseReleaseEvent(Qt::MouseButton,Qt::KeyboardModifiers)",
                               "sigMouseDoubleClickEvent(Qt::MouseButton,Qt::KeyboardModifiers)"})
        QVERIFY2(mo.indexOfSignal(signal) >= 0, signal);

    // Designer sets the lit colour through the property: the dark one follows.
    Led led;
    // Setting by name goes through the property's write method: a third of 255 is 85.
    QVERIFY(led.setProperty("m_Color", QColor(255, 0, 0)));
    QCOMPARE(led.colorDark(), QColor(85, 0, 0));
}

void TestLed::repaintsOnlyWhenTheLookChanges_data()
{
    QTest::addColumn<Led::State>("state");
    QTest::addColumn<LedAction>("action");
    QTest::addColumn<int>("paints");

    // These must equal the colours the lamp is built with in repaintsOnlyWhenTheLookChanges(), or
    // the rows that expect no repaint would set something new.
    const QColor c(200, 0, 0);
    const QColor dark(60, 0, 0);
    const QColor border(Qt::black);
    const QColor other(0, 0, 200);
    QTest::newRow("same state") << Led::On << LedAction([](Led &l) { l.setState(Led::On); }) << 0;
    QTest::newRow("new state") << Led::On << LedAction([](Led &l) { l.setState(Led::Off); }) << 1;
    QTest::newRow("state on, already on")
        << Led::On << LedAction([](Led &l) { l.setStateOn(true); }) << 0;
    QTest::newRow("state off(false), already on")
        << Led::On << LedAction([](Led &l) { l.setStateOff(false); }) << 0;
    QTest::newRow("state off(true)") << Led::On << LedAction([](Led &l) { l.setStateOff(true); })
                                     << 1;
    // Resetting switches the lamp off, so a lamp that is off already has nothing to redraw.
    QTest::newRow("reset state when off")
        << Led::Off << LedAction([](Led &l) { l.resetState(); }) << 0;
    QTest::newRow("same shape") << Led::On << LedAction([](Led &l) { l.setShape(Led::Circle); })
                                << 0;
    QTest::newRow("new shape") << Led::On << LedAction([](Led &l) { l.setShape(Led::Square); })
                               << 1;
    QTest::newRow("reset shape when circular")
        << Led::On << LedAction([](Led &l) { l.resetShape(); }) << 0;
    QTest::newRow("toggle") << Led::On << LedAction([](Led &l) { l.toggle(); }) << 1;
    // The lamp ends in the state it began with, yet one paint is expected: the first toggle has
    // already asked for it, and the second request merges with it.
    QTest::newRow("toggle twice") << Led::On << LedAction([](Led &l) {
        l.toggle();
        l.toggle();
    }) << 1;
    QTest::newRow("same colours")
        << Led::On << LedAction([=](Led &l) { l.setColor(c, dark, border); }) << 0;
    QTest::newRow("lit colour while on")
        << Led::On << LedAction([=](Led &l) { l.setColor(other, dark); }) << 1;
    // An unlit lamp shows its dark colour, which stays the same here, so the new lit colour is
    // stored without a repaint. The dark colour behaves the other way round in the rows below.
    QTest::newRow("lit colour while off")
        << Led::Off << LedAction([=](Led &l) { l.setColor(other, dark); }) << 0;
    QTest::newRow("dark colour while on")
        << Led::On << LedAction([=](Led &l) { l.setColorDark(other); }) << 0;
    QTest::newRow("dark colour while off")
        << Led::Off << LedAction([=](Led &l) { l.setColorDark(other); }) << 1;
    QTest::newRow("border") << Led::Off << LedAction([=](Led &l) { l.setColorBorder(other); })
                            << 1;
    QTest::newRow("same border") << Led::Off
                                 << LedAction([=](Led &l) { l.setColorBorder(border); }) << 0;
}

void TestLed::repaintsOnlyWhenTheLookChanges()
{
    QFETCH(Led::State, state);
    QFETCH(LedAction, action);
    QFETCH(int, paints);

    Led led(QColor(200, 0, 0), QColor(60, 0, 0), Qt::black);
    // State and size are set before the counter is attached, so that the count belongs to the
    // action.
    led.setState(state);
    led.resize(30, 30);
    PaintCounter counter(&led);
    action(led);
    QCOMPARE(counter.paints(), paints);
}

void TestLed::singleColourReplacesDarkColour()
{
    Led led;
    // Blue is no shade of the red set next, so the check below can tell a replaced dark colour
    // from a kept one.
    led.setColorDark(Qt::blue);
    led.setColor(QColor(255, 0, 0));
    QCOMPARE(led.color(), QColor(255, 0, 0));
    QCOMPARE(led.colorDark(), QColor(85, 0, 0));
    QCOMPARE(led.colorBorder(), QColor(Qt::black));

    // The two-colour form takes the dark colour as given and leaves the border alone, hence white
    // instead of the default black.
    led.setColorBorder(Qt::white);
    led.setColor(QColor(0, 0, 255), QColor(1, 2, 3));
    QCOMPARE(led.colorDark(), QColor(1, 2, 3));
    QCOMPARE(led.colorBorder(), QColor(Qt::white));
}

void TestLed::resets()
{
    Led led;
    led.setShape(Led::Square);
    // The reset value is not the initial one: a new lamp is on, while a reset turns it off.
    led.resetState();
    QCOMPARE(led.state(), Led::Off);
    led.resetShape();
    QCOMPARE(led.shape(), Led::Circle);

    // Both values are moved away from their reset values again, so that the resets through the
    // meta object have something to change.
    led.setState(Led::On);
    led.setShape(Led::Square);
    const QMetaObject &mo = Led::staticMetaObject;
    QVERIFY(mo.property(mo.indexOfProperty("m_eState")).reset(&led));
    QVERIFY(mo.property(mo.indexOfProperty("m_eShape")).reset(&led));
    QCOMPARE(led.state(), Led::Off);
    QCOMPARE(led.shape(), Led::Circle);
}

void TestLed::lampGeometry_data()
{
    QTest::addColumn<Led::State>("state");
    QTest::addColumn<Led::Shape>("shape");
    QTest::addColumn<QColor>("shown");

    QTest::newRow("on, circle") << Led::On << Led::Circle << QColor(200, 0, 0);
    QTest::newRow("off, circle") << Led::Off << Led::Circle << QColor(200, 0, 0).darker(300);
    QTest::newRow("on, square") << Led::On << Led::Square << QColor(200, 0, 0);
}

void TestLed::lampGeometry()
{
    QFETCH(Led::State, state);
    QFETCH(Led::Shape, shape);
    QFETCH(QColor, shown);

    auto led = wideLamp(QColor(200, 0, 0));
    led->setState(state);
    led->setShape(shape);
    const QImage img = renderOver(*led, background);

    // Full colour three quarters of the side away from the highlight.
    QVERIFY(nearColor(img.pixelColor(25, 15), shown));
    // The highlight lies up and left of the centre.
    QVERIFY(img.pixelColor(16, 6).lightness() > img.pixelColor(20, 10).lightness());
    // (16, 6), (20, 10) and (24, 14) lie on one diagonal, so the two checks together show the
    // brightness falling steadily away from the highlight.
    QVERIFY(img.pixelColor(20, 10).lightness() > img.pixelColor(24, 14).lightness());
    // Centred: nothing left of x = 10 or right of x = 30, in any row.
    for (int y = 0; y < 20; ++y) {
        // Columns 10 and 30, next to the lamp's own 11 and 29, are left unchecked.
        for (int x : {0, 9, 31, 39})
            QCOMPARE(img.pixelColor(x, y), background);
    }
    // Inside the square's edges the lamp is drawn from top to bottom.
    for (int y = 2; y <= 18; ++y)
        QVERIFY(img.pixelColor(20, y) != background);
    QVERIFY(img.pixelColor(12, 10) != background);
    QVERIFY(img.pixelColor(28, 10) != background);
    // A circle leaves the square's corners empty, a square fills them.
    const QColor corner = img.pixelColor(12, 2);
    // The point (12, 2) is 8 pixels from the centre in both directions, about 11.3 away. That is
    // outside the radius of 9 but inside the square, so one comparison covers both shapes.
    QCOMPARE(corner == background, shape == Led::Circle);
}

void TestLed::offColourChangeShowsAfterSwitchingOn()
{
    auto led = wideLamp(QColor(200, 0, 0));
    led->setState(Led::Off);
    PaintCounter counter(led.get());
    // Passing the current dark colour keeps the unlit look. The one-colour form would derive a new
    // dark colour and cause a repaint.
    led->setColor(QColor(0, 0, 200), led->colorDark());
    QCOMPARE(counter.paints(), 0);
    led->setState(Led::On);
    QCOMPARE(counter.paints(), 1);
    QVERIFY(nearColor(renderOver(*led, background).pixelColor(25, 15), QColor(0, 0, 200)));
}

void TestLed::disabledLampIsGrey()
{
    // A disabled lamp must look the same whether it is on or off, so both states run through
    // identical checks.
    for (Led::State state : {Led::On, Led::Off}) {
        auto led = wideLamp(QColor(200, 0, 0));
        led->setState(state);
        led->setEnabled(false);
        // White counts as grey, so the row scan below may run past the lamp's edge; the magenta
        // background would fail it.
        QImage img = renderOver(*led, Qt::white);
        // No gradient: the whole inside is light grey.
        for (const QPoint &p : {QPoint(16, 6), QPoint(20, 10), QPoint(25, 15)})
            QCOMPARE(img.pixelColor(p), QColor(Qt::lightGray));
        // The outline, where the circle meets row 10 on the right, is dark grey.
        int darkest = 255;
        // Light grey has a red value of 192, so a minimum below 175 cannot come from the fill and
        // proves that an outline was drawn.
        for (int x = 20; x < 40; ++x) {
            QVERIFY(isGrey(img.pixelColor(x, 10)));
            darkest = qMin(darkest, img.pixelColor(x, 10).red());
        }
        QVERIFY2(darkest < 175, qPrintable(QString::number(darkest)));

        // Enabling must bring back the colour of the state set before, so disabling may not
        // overwrite state or colours.
        led->setEnabled(true);
        img = renderOver(*led, Qt::white);
        QVERIFY(nearColor(img.pixelColor(25, 15),
                     state == Led::On ? QColor(200, 0, 0) : QColor(200, 0, 0).darker(300)));
    }
}

QTEST_MAIN(TestLed)
#include "tst_led.moc"
