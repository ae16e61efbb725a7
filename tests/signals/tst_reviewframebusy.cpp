#include "appconfig.h"
#include "busystep.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "openfileevents.h"
#include "reviewframe.h"
#include "testrecording.h"
#include "vexaheader.h"

#include <QAbstractButton>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using TestRecording::channel;
using TestRecording::Recording;

// A command of the Signals browser while one of its runs lets events
// through (a load, a range print, a calibration Save that copies the whole
// file): every command of its menus, every button, Escape on the run's
// progress and closing the window are refused until the run has ended, a
// file posted meanwhile waits for it, and the window then shows one
// recording under its name. Each command works again afterwards.
class TestReviewFrameBusy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandDuringRun_data();
    void commandDuringRun();

private:
    enum Run { Load, PrintRange, CalibrationSave };

    static QList<QAction *> menuCommands(ReviewFrame &w);
    static QList<QAbstractButton *> buttons(ReviewFrame &w);
    // The shown file, the window's title, the plots and their samples.
    static QString state(const ReviewFrame &w);
    void triggerEverything(ReviewFrame &w, QProgressDialog *progress, bool escape,
                           DialogAnswers &dialogs, BusyStep &step);

    QTemporaryDir *m_dir = nullptr;
};

void TestReviewFrameBusy::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(appConfig.setConfigFile(m_dir->filePath(QStringLiteral("vexamanager.ini"))));
    QVERIFY(appConfig.setSignalsFile(m_dir->filePath(QStringLiteral("vexamanager3.sig"))));
}

void TestReviewFrameBusy::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

QList<QAction *> TestReviewFrameBusy::menuCommands(ReviewFrame &w)
{
    QList<QAction *> commands;
    for (QMenu *menu : w.findChildren<QMenu *>()) {
        if (menu->parentWidget() != &w)
            continue;
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator() && !a->menu() && a->isEnabled())
                commands << a;
        }
    }
    return commands;
}

QList<QAbstractButton *> TestReviewFrameBusy::buttons(ReviewFrame &w)
{
    // A button that only opens its menu is left out: its commands are the
    // menu's.
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
        auto *push = qobject_cast<QPushButton *>(b);
        auto *tool = qobject_cast<QToolButton *>(b);
        if ((push && push->menu())
            || (tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup))
            continue;
        if (b->window() == &w && b->isEnabled() && b->isVisible())
            out << b;
    }
    return out;
}

QString TestReviewFrameBusy::state(const ReviewFrame &w)
{
    QStringList parts = {w.m_sFileName, w.windowTitle(), QString::number(w.m_nSignalCount),
                         QString::number(w.m_nDuration), QString::number(w.isVisible())};
    for (int i = 0; i < w.m_pPlot->plotCount(); ++i)
        parts << QStringLiteral("%1:%2")
                     .arg(w.m_pPlot->plot(i)->title())
                     .arg(w.m_pPlot->plot(i)->dataSize());
    return parts.join(QLatin1Char(' '));
}

void TestReviewFrameBusy::triggerEverything(ReviewFrame &w, QProgressDialog *progress, bool escape,
                                            DialogAnswers &dialogs, BusyStep &step)
{
    step.begin(progress, escape, dialogs, state(w));
    for (QAction *command : menuCommands(w))
        step.give(command->text(), command, SIGNAL(triggered(bool)),
                  [command] { command->trigger(); });
    for (QAbstractButton *button : buttons(w)) {
        step.give(button->objectName(), button, SIGNAL(clicked(bool)), [button] {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        });
    }
    step.end(&w, dialogs, state(w));
}

void TestReviewFrameBusy::commandDuringRun_data()
{
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("value"); // the progress value at which the commands come
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("stoppable");

    QTest::newRow("load, header") << int(Load) << 1 << true << false;
    QTest::newRow("load, samples, Escape") << int(Load) << 12 << true << false;
    QTest::newRow("load, samples") << int(Load) << 12 << false << false;
    QTest::newRow("print range, first page") << int(PrintRange) << 0 << false << true;
    QTest::newRow("print range, Escape") << int(PrintRange) << 1 << true << true;
    QTest::newRow("calibration save, copy, Escape") << int(CalibrationSave) << 1 << true << false;
    QTest::newRow("calibration save, copy") << int(CalibrationSave) << 300 << false << false;
}

void TestReviewFrameBusy::commandDuringRun()
{
    QFETCH(int, run);
    QFETCH(int, value);
    QFETCH(bool, escape);
    QFETCH(bool, stoppable);

    // Eight signals of 2000 samples (a header of version 5 for the Save:
    // a new unit makes it longer, so the whole file is copied), and one
    // short signal.
    Recording eight;
    eight.version = run == CalibrationSave ? 5 : 12;
    eight.packetCount = run == CalibrationSave ? 60000 : 200;
    for (int i = 0; i < 8; ++i)
        eight.channels << channel(QByteArray("signal ").append(char('0' + i)).constData(), "s", 100,
                                  1000, 1, 10, 2);
    const QString big = m_dir->filePath(QStringLiteral("eight.vexa"));
    QVERIFY(TestRecording::writeFile(big, eight));
    Recording one;
    one.packetCount = 20;
    one.channels << channel("single", "one", 10, 1000, 1, 1, 2);
    const QString small = m_dir->filePath(QStringLiteral("one.vexa"));
    QVERIFY(TestRecording::writeFile(small, one));

    ReviewFrame w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (run != Load)
        w.loadFile(big);
    w.m_mruFiles = QStringList({small});
    w.rebuildRecentFilesMenu();

    DialogAnswers dialogs;
    dialogs.setFallback([&small](DialogSeam::Request &r) {
        return r.kind == DialogSeam::Request::OpenFile ? QVariant(small) : QVariant();
    });
    const QString pdf = m_dir->filePath(QStringLiteral("range.pdf"));
    if (run == PrintRange) {
        dialogs.push(QStringLiteral("info"));
        dialogs.push(QVariant(1));
        dialogs.push(DialogAnswers::printTo(pdf));
    }
    if (run == CalibrationSave)
        w.applyCalibration(3, 2.0, 0.0, QStringLiteral("a unit longer than before"));

    BusyStep step;
    AtRunStep hook(&w, progressAt(value), [&](QProgressDialog *progress) {
        QCoreApplication::postEvent(&w, new OpenFileEvent(small));
        triggerEverything(w, progress, escape, dialogs, step);
    });
    switch (run) {
    case Load:
        w.loadFile(big);
        break;
    case PrintRange:
        w.onSetupPrintRange();
        break;
    case CalibrationSave:
        QVERIFY(w.storeCalibration());
        break;
    }
    hook.stop();

    step.verifyRefused(stoppable);
    QVERIFY(step.tried.contains(QStringLiteral("buttonLoad")));

    // One recording under its name; the file that waited is loaded next.
    QVERIFY(w.isVisible());
    QCOMPARE(w.m_sFileName, big);
    QVERIFY(w.windowTitle().endsWith(big));
    QCOMPARE(w.m_pPlot->plotCount(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(w.m_pPlot->plot(i)->dataSize(), int(eight.packetCount) * 10);
    if (run == CalibrationSave) {
        VexaHeader stored;
        QVERIFY(stored.load(VexaString(big)));
        QCOMPARE(stored.signal(3).calibUnit.toQString(),
                 QStringLiteral("a unit longer than before"));
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("eight*")}, QDir::Files),
                 QStringList({QStringLiteral("eight.vexa")}));
    }
    QTRY_COMPARE(w.m_sFileName, small);
    QVERIFY(w.windowTitle().endsWith(small));
    QCOMPARE(w.m_pPlot->plotCount(), 1);

    // Every command refused during the run works after it.
    DialogAnswers after;
    QStringList refusedAfter;
    for (QAction *command : menuCommands(w)) {
        // A recent file's entry goes with the list it rebuilds: below.
        if (!step.tried.contains(command->text()) || command->parent() == w.m_pMenuMRU)
            continue;
        QSignalSpy triggered(command, &QAction::triggered);
        command->trigger();
        if (triggered.isEmpty())
            refusedAfter << command->text();
    }
    QSignalSpy load(w.buttonLoad, &QAbstractButton::clicked);
    QTest::mouseClick(w.buttonLoad, Qt::LeftButton, {}, QPoint(4, w.buttonLoad->height() / 2));
    QCOMPARE(load.size(), 1);
    QCOMPARE(refusedAfter.join(QLatin1Char(',')), QString());
    w.m_mruFiles = QStringList({big});
    w.rebuildRecentFilesMenu();
    w.m_pMenuMRU->actions().first()->trigger();
    QCOMPARE(w.m_sFileName, big);
    QVERIFY(w.close());
}

QTEST_MAIN(TestReviewFrameBusy)
#include "tst_reviewframebusy.moc"
