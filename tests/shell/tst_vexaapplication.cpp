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
    int done = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        if (failingPaint) {
            failingPaint = false;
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

int main(int argc, char *argv[])
{
    VexaApplication app(argc, argv);
    TestVexaApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vexaapplication.moc"
