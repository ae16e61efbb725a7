#include "dialoganswers.h"
#include "memorycheck.h"
#include "vexaapplication.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <new>

// A command the system refuses memory on the way ends where the program
// delivers it, however it came: it gives back what it made, its window says
// so in one box and goes on, the command runs again once there is memory,
// and the other windows never notice.
class TestVexaApplication : public QObject
{
    Q_OBJECT
private slots:
    void failedCommandRefusedWhereDelivered_data();
    void failedCommandRefusedWhereDelivered();
    void failuresCloseTogetherShareTheBox();
    void paintThatKeepsFailingShowsOneBox();
    void boxThatFailedLeavesTheNextItsOwn();
};

namespace {

// What a command made before it failed: each one alive is counted.
struct Made
{
    static int alive;
    Made() { ++alive; }
    ~Made() { --alive; }
    Made(const Made &) = delete;
    Made &operator=(const Made &) = delete;
};
int Made::alive = 0;

// A window whose one command, given from its menu, a shortcut, a button, a
// timer or a posted call, or its painting, makes something and then meets a
// failed allocation as long as `failing` says so.
class Window : public QMainWindow
{
public:
    Window()
    {
        setWindowTitle(QStringLiteral("Saccades"));
        QMenu *menu = menuBar()->addMenu(QStringLiteral("File"));
        detect = menu->addAction(QStringLiteral("Detect"));
        detect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        QObject::connect(detect, &QAction::triggered, this, [this] { command(); });
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        button = new QPushButton(QStringLiteral("Detect"), central);
        QObject::connect(button, &QPushButton::clicked, this, [this] { command(); });
        layout->addWidget(button);
        setCentralWidget(central);
        resize(300, 200);
    }

    void command()
    {
        const std::vector<std::unique_ptr<Made>> made = makeSome();
        if (failing)
            throw std::bad_alloc();
        ++done;
    }

    QAction *detect;
    QPushButton *button;
    bool failing = true;
    bool failingPaint = false;
    bool paintsFail = false; // every paint, until it is cleared
    int failedPaints = 0;
    int done = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        if (failingPaint || paintsFail) {
            failingPaint = false;
            ++failedPaints;
            const std::vector<std::unique_ptr<Made>> made = makeSome();
            throw std::bad_alloc();
        }
        QMainWindow::paintEvent(event);
        ++painted;
    }

public:
    int painted = 0;

private:
    static std::vector<std::unique_ptr<Made>> makeSome()
    {
        std::vector<std::unique_ptr<Made>> made;
        for (int i = 0; i < 3; ++i)
            made.push_back(std::make_unique<Made>());
        return made;
    }
};

enum Way { MenuClick, Shortcut, ButtonClick, Timer, Posted, Paint };

// Gives the command (or has the window painted) once.
void give(Window &w, int way)
{
    switch (way) {
    case MenuClick: {
        QMenu *menu = w.menuBar()->actions().first()->menu();
        QTest::mouseClick(w.menuBar(), Qt::LeftButton, {},
                          w.menuBar()->actionGeometry(menu->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w.detect).center());
        break;
    }
    case Shortcut:
        QTest::keySequence(&w, w.detect->shortcut());
        break;
    case ButtonClick:
        QTest::mouseClick(w.button, Qt::LeftButton);
        break;
    case Timer:
        QTimer::singleShot(0, &w, [&w] { w.command(); });
        break;
    case Posted:
        QMetaObject::invokeMethod(
            &w, [&w] { w.command(); }, Qt::QueuedConnection);
        break;
    case Paint:
        w.failingPaint = true;
        w.repaint();
        break;
    }
}

// Gives the command, and lets events run until the box of a refusal was
// asked for or the command was done.
bool refusedOrDone(Window &w, int way, const DialogAnswers &dialogs)
{
    const int asked = dialogs.requests().size();
    const int done = w.done;
    give(w, way);
    return QTest::qWaitFor([&] { return dialogs.requests().size() > asked || w.done > done; });
}

// Lets the calls posted so far run (a box asked for among them).
bool postedCallsRan()
{
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; });
}

} // namespace

void TestVexaApplication::failedCommandRefusedWhereDelivered_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("menu command clicked") << int(MenuClick);
    QTest::newRow("shortcut") << int(Shortcut);
    QTest::newRow("button clicked") << int(ButtonClick);
    QTest::newRow("timer") << int(Timer);
    QTest::newRow("posted call") << int(Posted);
    QTest::newRow("painting") << int(Paint);
}

void TestVexaApplication::failedCommandRefusedWhereDelivered()
{
    QFETCH(int, way);
    DialogAnswers dialogs;
    Window w;
    Window other;
    other.setWindowTitle(QStringLiteral("Signals"));
    other.detect->setShortcut(QKeySequence());
    other.show();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QVERIFY(refusedOrDone(w, way, dialogs));
    QCOMPARE(w.done, 0);
    // What it made is given back, and its window says why in one box.
    QCOMPARE(Made::alive, 0);
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &box = dialogs.requests().first();
    QCOMPARE(box.text, MemoryCheck::failedAllocationText());
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.parent, &w);
    QCOMPARE(box.title, QStringLiteral("Saccades"));

    // The program goes on: both windows are there, and the command runs
    // once the memory is there, as it came before.
    QVERIFY(w.isVisible() && other.isVisible());
    if (way == Paint) {
        const int painted = w.painted;
        w.repaint();
        QVERIFY(w.painted > painted);
        QCOMPARE(dialogs.requests().size(), 1);
    } else {
        w.failing = false;
        QVERIFY(refusedOrDone(w, way, dialogs));
        QCOMPARE(w.done, 1);
        QCOMPARE(dialogs.requests().size(), 1);
    }
    QCOMPARE(Made::alive, 0);
}

// Failures one after the other (every paint of a window, say) ask for one
// box; a failure after it was answered asks for its own.
void TestVexaApplication::failuresCloseTogetherShareTheBox()
{
    DialogAnswers dialogs;
    Window w;
    for (int i = 0; i < 3; ++i)
        give(w, Posted);
    // The box is asked for after the three were delivered.
    QVERIFY(QTest::qWaitFor([&] { return !dialogs.requests().isEmpty(); }));
    QCOMPARE(dialogs.requests().size(), 1);
    give(w, Posted);
    QVERIFY(QTest::qWaitFor([&] { return dialogs.requests().size() == 2; }));
    QCOMPARE(Made::alive, 0);
}

// Each answered box uncovers the window, whose paint fails again: one box,
// then the failed paints are only logged until the user acts on the window,
// which can be closed all the while.
void TestVexaApplication::paintThatKeepsFailingShowsOneBox()
{
    DialogAnswers dialogs;
    Window w;
    dialogs.setFallback([&w](DialogSeam::Request &) {
        QMetaObject::invokeMethod(
            &w, [&w] { w.repaint(); }, Qt::QueuedConnection);
        return QVariant();
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.paintsFail = true;
    w.repaint();
    QTRY_VERIFY(w.failedPaints >= 2);
    QVERIFY(postedCallsRan());
    QCOMPARE(dialogs.requests().size(), 1);

    // The user clicks into the window: its next failure says so again.
    const int failed = w.failedPaints;
    QTest::mouseClick(w.button, Qt::LeftButton);
    QTRY_COMPARE(dialogs.requests().size(), 2);
    QTRY_VERIFY(w.failedPaints >= failed + 2);
    QVERIFY(postedCallsRan());
    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(Made::alive, 0);

    w.close();
    QVERIFY(!w.isVisible());
}

// A box that itself met a failed allocation silences nothing: the next
// refused command shows its own.
void TestVexaApplication::boxThatFailedLeavesTheNextItsOwn()
{
    DialogAnswers dialogs;
    dialogs.push([](DialogSeam::Request &) -> QVariant { throw std::bad_alloc(); });
    Window w;
    give(w, Posted);
    QTRY_COMPARE(dialogs.requests().size(), 1);
    QVERIFY(postedCallsRan());
    give(w, Posted);
    QTRY_COMPARE(dialogs.requests().size(), 2);
    QCOMPARE(dialogs.requests().last().text, MemoryCheck::failedAllocationText());
    QCOMPARE(Made::alive, 0);
}

int main(int argc, char *argv[])
{
    VexaApplication app(argc, argv);
    TestVexaApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vexaapplication.moc"
