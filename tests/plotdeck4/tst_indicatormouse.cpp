/*
 * Runs one table of mouse actions against both a lamp and a visual target and checks which signals
 * come out. A data row names the widget, the action, the button and modifiers, and the expected
 * count of each signal. The test builds the widget, attaches the spies, sends the input and
 * compares the counts before it reads the recorded arguments. The spies must be attached before
 * the input, since a QSignalSpy records nothing emitted earlier.
 */
#include "mouseinput.h"
#include "plotdeck4/led.h"
#include "plotdeck4/visualtarget.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

// The lamp and the visual target report the mouse alike: each press, release
// and double click as its own signal with the event's button and modifiers.

namespace {

enum class Action { Press, Release, DoubleClick, FullDoubleClick };

// Takes a plain QWidget and finds the signals by their signature text, so one struct serves both
// widget classes. A signal that is missing or renamed shows up when the test runs, not when it is
// compiled.
struct Spies
{
    QSignalSpy press;
    QSignalSpy release;
    QSignalSpy doubleClick;

    explicit Spies(QWidget *w)
        : press(w, SIGNAL(sigMousePressEvent(Qt::MouseButton, Qt::KeyboardModifiers)))
        , release(w, SIGNAL(sigMouseReleaseEvent(Qt::MouseButton, Qt::KeyboardModifiers)))
        , doubleClick(w, SIGNAL(sigMouseDoubleClickEvent(Qt::MouseButton, Qt::KeyboardModifiers)))
    {
    }
};

} // namespace

// The macro specialises a Qt template and must stand at global scope, so it follows the closed
// namespace.
Q_DECLARE_METATYPE(Action)

class TestIndicatorMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void signalsCarryButtonAndModifiers_data();
    void signalsCarryButtonAndModifiers();
};

void TestIndicatorMouse::initTestCase()
{
    // QSignalSpy looks argument types up at run time, so both must be registered before the first
    // spy is made, or their values cannot be recorded.
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

void TestIndicatorMouse::signalsCarryButtonAndModifiers_data()
{
    QTest::addColumn<bool>("target");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("releases");
    QTest::addColumn<int>("doubleClicks");

    for (bool target : {false, true}) {
        const char *w = target ? "target" : "lamp";
        QTest::addRow("%s: right press with Ctrl", w)
            << target << Action::Press << Qt::RightButton
            << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << 0 << 0;
        QTest::addRow("%s: left release", w) << target << Action::Release << Qt::LeftButton
                                            << Qt::KeyboardModifiers() << 0 << 1 << 0;
        QTest::addRow("%s: middle double click with Shift+Alt", w)
            << target << Action::DoubleClick << Qt::MiddleButton
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier) << 0 << 0 << 1;
        // The second press of a double click arrives as the double-click event itself: press,
        // release, double click, release gives 1, 2 and 1.
        QTest::addRow("%s: a user's double click", w)
            << target << Action::FullDoubleClick << Qt::LeftButton << Qt::KeyboardModifiers()
            << 1 << 2 << 1;
    }
}

void TestIndicatorMouse::signalsCarryButtonAndModifiers()
{
    QFETCH(bool, target);
    QFETCH(Action, action);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, presses);
    QFETCH(int, releases);
    QFETCH(int, doubleClicks);

    std::unique_ptr<QWidget> w;
    if (target)
        w = std::make_unique<VisualTarget>();
    else
        w = std::make_unique<Led>();
    w->resize(30, 30);
    Spies spies(w.get());
    const QPoint at(12, 14);
    switch (action) {
    case Action::Press:
        QTest::mousePress(w.get(), button, modifiers, at);
        break;
    case Action::Release:
        QTest::mouseRelease(w.get(), button, modifiers, at);
        break;
    case Action::DoubleClick:
        QTest::mouseDClick(w.get(), button, modifiers, at);
        break;
    case Action::FullDoubleClick:
        MouseInput::doubleClick(w.get(), at, button, modifiers);
        break;
    }

    QCOMPARE(spies.press.count(), presses);
    QCOMPARE(spies.release.count(), releases);
    QCOMPARE(spies.doubleClick.count(), doubleClicks);
    // A spy with an expected count of 0 has no entries here; the counts above have already settled
    // that case.
    for (QSignalSpy *spy : {&spies.press, &spies.release, &spies.doubleClick}) {
        for (const QList<QVariant> &args : qAsConst(*spy)) {
            QCOMPARE(args.at(0).value<Qt::MouseButton>(), button);
            QCOMPARE(args.at(1).value<Qt::KeyboardModifiers>(), modifiers);
        }
    }
}

QTEST_MAIN(TestIndicatorMouse)
#include "tst_indicatormouse.moc"
