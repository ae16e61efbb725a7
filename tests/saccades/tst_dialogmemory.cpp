#include "dialoganswers.h"
#include "failingallocation.h"
#include "memorycheck.h"
#include "saccadecenter.h"
#include "settingsfolder.h"
#include "vexaapplication.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A dialog of the Saccades browser's Edit menu built while the system
// refuses one of its allocations: the command is refused with the memory
// box, nothing of the dialog stays or is given back twice, and the window
// goes on.
class TestDialogMemory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogBuiltWithoutMemory_data();
    void dialogBuiltWithoutMemory();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDialogMemory::init()
{
    m_dir.reset(freshSettingsFolder());
    QVERIFY(m_dir);
}

void TestDialogMemory::cleanup()
{
    m_dir.reset();
}

void TestDialogMemory::dialogBuiltWithoutMemory_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Saccades detection parameters") << "actionEditDetectParams";
    QTest::newRow("Options") << "actionEditOptions";
}

void TestDialogMemory::dialogBuiltWithoutMemory()
{
    QFETCH(QString, action);
    DialogAnswers dialogs;
    SaccadeCenter window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *command = window.findChild<QAction *>(action);
    QVERIFY(command);

    // Each allocation of the program's own code in turn, from the command's
    // start to the dialog's answer and what the window does with it.
    FailingAllocation::eachInTurn(
        &window, [&] { command->trigger(); },
        [&](int nth, bool refused) {
            if (refused) {
                QTRY_VERIFY2(dialogs.messages().contains(MemoryCheck::failedAllocationText()),
                             qPrintable(QString::number(nth)));
            } else {
                // The dialog was shown whole, and answered.
                QCOMPARE(dialogs.requests().size(), 1);
            }
            QVERIFY(window.isVisible());
            dialogs.clear();
        });
}

int main(int argc, char *argv[])
{
    VexaApplication app(argc, argv);
    TestDialogMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogmemory.moc"
