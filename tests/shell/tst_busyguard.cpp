#include "busyguard.h"
#include "openfileevents.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <thread>

// A window holding its busy guard takes no input and runs no command of its
// own, however it comes, keeps open, and lets the files posted to it wait;
// its dialogs take their input. A progress that cannot stop its run shows
// no Cancel and stays on Escape.
class TestBusyGuard : public QObject
{
    Q_OBJECT
private slots:
    void commandRefusedWhileBusy_data();
    void commandRefusedWhileBusy();
    void dialogsOfTheWindowTakeInput();
    void closingIgnored();
    void filesWaitForTheLastGuard();
    void otherWindowsStayFree();
    void guardOfADialogHoldsItsWindows();
    void waitsForEveryRun();
    void actionsBlockedByTheirOwnerStayBlocked();
    void progressWithoutCancel_data();
    void progressWithoutCancel();
};

namespace {

// A module window in small: a menu command with a shortcut, a button, a
// text field and a scroll bar, and the files posted to it.
class Window : public QMainWindow
{
public:
    Window()
    {
        QMenu *menu = menuBar()->addMenu(QStringLiteral("File"));
        detect = menu->addAction(QStringLiteral("Detect"));
        detect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        button = new QPushButton(QStringLiteral("Open"), central);
        edit = new QLineEdit(central);
        scroll = new QScrollBar(Qt::Horizontal, central);
        scroll->setRange(0, 100);
        layout->addWidget(button);
        layout->addWidget(edit);
        layout->addWidget(scroll);
        setCentralWidget(central);
        resize(300, 200);
    }

    QAction *detect;
    QPushButton *button;
    QLineEdit *edit;
    QScrollBar *scroll;
    QStringList files;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == OpenFileEvent::EventType)
            files << static_cast<OpenFileEvent *>(event)->fileName();
    }
};

enum Command { MenuTrigger, MenuClick, Shortcut, ButtonClick, ButtonKey, Typing, Wheel };

// Gives the command; true when it reached the window.
bool give(Window &w, int command)
{
    switch (command) {
    case MenuTrigger: {
        QSignalSpy spy(w.detect, &QAction::triggered);
        w.detect->trigger();
        return !spy.isEmpty();
    }
    case MenuClick: {
        QMenu *menu = w.menuBar()->actions().first()->menu();
        QTest::mouseClick(w.menuBar(), Qt::LeftButton, {},
                          w.menuBar()->actionGeometry(menu->menuAction()).center());
        const bool opened = menu->isVisible();
        menu->hide();
        return opened;
    }
    case Shortcut: {
        QSignalSpy spy(w.detect, &QAction::triggered);
        QTest::keySequence(&w, w.detect->shortcut());
        return !spy.isEmpty();
    }
    case ButtonClick: {
        QSignalSpy spy(w.button, &QAbstractButton::clicked);
        QTest::mouseClick(w.button, Qt::LeftButton);
        return !spy.isEmpty();
    }
    case ButtonKey: {
        QSignalSpy spy(w.button, &QAbstractButton::clicked);
        w.button->setFocus();
        QTest::keyClick(w.button, Qt::Key_Space);
        return !spy.isEmpty();
    }
    case Typing: {
        w.edit->clear();
        w.edit->setFocus();
        QTest::keyClicks(w.edit, QStringLiteral("abc"));
        return !w.edit->text().isEmpty();
    }
    case Wheel: {
        w.scroll->setValue(50);
        const QPoint at = w.scroll->rect().center();
        QWheelEvent wheel(at, w.scroll->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.scroll, &wheel);
        return w.scroll->value() != 50;
    }
    }
    return false;
}

} // namespace

void TestBusyGuard::commandRefusedWhileBusy_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("menu command triggered") << int(MenuTrigger);
    QTest::newRow("menu opened with the mouse") << int(MenuClick);
    QTest::newRow("shortcut") << int(Shortcut);
    QTest::newRow("button clicked") << int(ButtonClick);
    QTest::newRow("button pressed with the keyboard") << int(ButtonKey);
    QTest::newRow("text typed") << int(Typing);
    QTest::newRow("wheel on a scroll bar") << int(Wheel);
}

void TestBusyGuard::commandRefusedWhileBusy()
{
    QFETCH(int, command);
    Window w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(give(w, command)); // the fixture reaches the window

    {
        const BusyGuard outer(&w);
        {
            const BusyGuard inner(&w);
            QVERIFY(BusyGuard::isBusy(&w));
            QVERIFY(!give(w, command));
        }
        // Still busy until the last guard goes.
        QVERIFY(BusyGuard::isBusy(&w));
        QVERIFY(!give(w, command));
    }
    QVERIFY(!BusyGuard::isBusy(&w));
    QVERIFY(give(w, command));
}

// The run's progress and the questions it asks are the window's dialogs.
void TestBusyGuard::dialogsOfTheWindowTakeInput()
{
    Window w;
    w.show();
    const BusyGuard busy(&w);
    QDialog dialog(&w);
    auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *edit = new QLineEdit(&dialog);
    edit->move(0, 40);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QTest::keyClicks(edit, QStringLiteral("12"));
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void TestBusyGuard::closingIgnored()
{
    Window w;
    w.show();
    {
        const BusyGuard busy(&w);
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
    }
    QVERIFY(w.close());
}

// Files posted during the run, and those asked for through openLater, are
// delivered in order once the last guard has gone.
void TestBusyGuard::filesWaitForTheLastGuard()
{
    Window w;
    QVERIFY(!BusyGuard::openLater(&w, QStringLiteral("free.vexa")));
    {
        const BusyGuard outer(&w);
        QCoreApplication::postEvent(&w, new OpenFileEvent(QStringLiteral("a.vexa")));
        {
            const BusyGuard inner(&w);
            QVERIFY(BusyGuard::openLater(&w, QStringLiteral("b.vexa")));
            QCoreApplication::sendPostedEvents(&w);
        }
        QCoreApplication::sendPostedEvents(&w);
        QCOMPARE(w.files, QStringList());
    }
    QCoreApplication::sendPostedEvents(&w);
    QCOMPARE(w.files, QStringList({QStringLiteral("a.vexa"), QStringLiteral("b.vexa")}));
}

void TestBusyGuard::otherWindowsStayFree()
{
    Window busyWindow;
    Window other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    const BusyGuard busy(&busyWindow);
    QVERIFY(!BusyGuard::isBusy(&other));
    for (int command : {MenuTrigger, Shortcut, ButtonClick, Typing})
        QVERIFY2(give(other, command), qPrintable(QString::number(command)));
    QVERIFY(other.close());
}

// A dialog's run (a probe, a wait of its own) would be deleted with the
// window it belongs to: that one is busy too.
void TestBusyGuard::guardOfADialogHoldsItsWindows()
{
    Window w;
    w.show();
    QDialog dialog(&w);
    QDialog inner(&dialog);
    dialog.show();
    Window other;
    {
        const BusyGuard busy(&inner);
        QVERIFY(BusyGuard::isBusy(&inner));
        QVERIFY(BusyGuard::isBusy(&dialog));
        QVERIFY(BusyGuard::isBusy(&w));
        QVERIFY(!BusyGuard::isBusy(&other));
        QVERIFY(!w.close());
        QVERIFY(!dialog.close());
        QVERIFY(!give(w, MenuTrigger));
    }
    QVERIFY(!BusyGuard::isBusy(&w));
    QVERIFY(!BusyGuard::isBusy(&dialog));
    QVERIFY(give(w, MenuTrigger));
    {
        const BusyGuard none(nullptr);
        QVERIFY(!BusyGuard::anyBusy());
    }
    QVERIFY(w.close());
}

// What must not happen inside a run (a box that would hold the run's lock
// or worker until answered) waits until no window is in one, and is asked
// for from any thread.
void TestBusyGuard::waitsForEveryRun()
{
    Window first;
    Window second;
    int ran = 0;
    bool busyWhenRun = true;
    const auto then = [&] {
        ++ran;
        busyWhenRun = BusyGuard::anyBusy();
    };
    BusyGuard::whenNoneBusy(then);
    QCOMPARE(ran, 0); // through the event loop, also when no window is busy
    QCoreApplication::processEvents();
    QCOMPARE(ran, 1);

    ran = 0;
    {
        auto run = std::make_unique<BusyGuard>(&first);
        BusyGuard::whenNoneBusy(then);
        std::thread([&] { BusyGuard::whenNoneBusy(then); }).join();
        QCoreApplication::processEvents();
        QCOMPARE(ran, 0);
        {
            const BusyGuard secondRun(&second);
            run.reset();
            QCoreApplication::processEvents();
            QCOMPARE(ran, 0);
        }
        QCoreApplication::processEvents();
        QCOMPARE(ran, 2);
        QVERIFY(!busyWhenRun);
    }
}

void TestBusyGuard::actionsBlockedByTheirOwnerStayBlocked()
{
    Window w;
    w.detect->blockSignals(true);
    {
        const BusyGuard busy(&w);
    }
    QVERIFY(w.detect->signalsBlocked());
}

void TestBusyGuard::progressWithoutCancel_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("ordinary progress") << false;
    QTest::newRow("progress without cancel") << true;
}

// Escape and the close button hide an ordinary progress; one that cannot
// stop its run stays, and so keeps the window from taking input.
void TestBusyGuard::progressWithoutCancel()
{
    QFETCH(bool, held);
    Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (bool byCloseButton : {false, true}) {
        QProgressDialog progress(QStringLiteral("Working..."), QStringLiteral("Cancel"), 0, 10, &w);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        if (held)
            BusyGuard::withoutCancel(progress);
        progress.show();
        progress.setValue(1);
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        QCOMPARE(progress.findChild<QPushButton *>() == nullptr, held);
        if (byCloseButton) {
            // As the window system closes it.
            QCloseEvent close;
            QApplication::sendEvent(progress.windowHandle(), &close);
        } else {
            QTest::keyClick(&progress, Qt::Key_Escape);
        }
        QVERIFY2(progress.isVisible() == held, byCloseButton ? "close button" : "Escape");
        QVERIFY(!progress.wasCanceled() || !held);
        // Its run closes it as usual.
        progress.setValue(10);
        QVERIFY(!progress.isVisible());
    }
}

QTEST_MAIN(TestBusyGuard)
#include "tst_busyguard.moc"
