#include "dialoganswers.h"
#include "failingallocation.h"
#include "inifile.h"
#include "loadedwindow.h"
#include "memorycheck.h"
#include "plotdeck4/multiplot.h"
#include "vexaapplication.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QtTest>

// The Signals browser's view commands and its plots' picture where the
// system refuses memory on the way: a refused command keeps nothing, a
// picture that could not be rendered is rendered by the next paint.
class TestReviewFrameMemory : public QObject
{
    Q_OBJECT
private slots:
    void refusedViewCommandKeepsNothing_data();
    void refusedViewCommandKeepsNothing();
    void failedRenderIsRenderedAgain();
};

namespace {

// What a view command may change, as the window shows and stores it.
struct View
{
    QVector<bool> shown;
    QVector<int> scaleTypes;
    QVector<double> ends;
    QVector<bool> listed;
    double position = 0;
    double range = 0;

    static View of(const ReviewFrame &w)
    {
        View v;
        for (int i = 0; i < w.m_pPlot->plotCount(); ++i) {
            const Plot *p = w.m_pPlot->plot(i);
            v.shown << p->showPlot();
            v.scaleTypes << int(p->scaleType());
            v.ends << p->fixedMin() << p->fixedMax();
            v.listed << w.listSignals->item(i)->isSelected();
        }
        v.position = w.rangeSelector->selectorPosition();
        v.range = w.rangeSelector->selectorRange();
        return v;
    }
    bool operator==(const View &o) const
    {
        return shown == o.shown && scaleTypes == o.scaleTypes && ends == o.ends
            && listed == o.listed && position == o.position && range == o.range;
    }
};

} // namespace

void TestReviewFrameMemory::refusedViewCommandKeepsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Hide this signal") << "switch";
    QTest::newRow("Show only this signal") << "only";
    QTest::newRow("Show all signals") << "all";
}

// The command meets a failed allocation after it changed the plots, as it
// shows its choice in the list: the view, and the display settings stored
// afterwards, are as before; given again with memory, it is done.
void TestReviewFrameMemory::refusedViewCommandKeepsNothing()
{
    QFETCH(QString, command);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    QCOMPARE(w.m_pPlot->plotCount(), 3);
    if (command == "all") {
        w.m_pPlot->plot(2)->setShowPlot(false);
        w.updateSignalSelection();
        w.updateView();
    }
    const QHash<QString, QAction *> actions = {{"switch", w.m_pActionSignalSwitch},
                                               {"only", w.m_pActionSignalOnly},
                                               {"all", w.m_pActionSignalShowAll}};
    QAction *action = actions.value(command);
    QVERIFY(action);
    w.m_nMenuPlot = 1;
    const View before = View::of(w);
    bool failing = true;
    connect(w.listSignals->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [&failing] {
                if (failing) {
                    failing = false;
                    throw std::bad_alloc();
                }
            });

    QMetaObject::invokeMethod(
        action, [action] { action->trigger(); }, Qt::QueuedConnection);
    QTRY_COMPARE(dialogs.messages(), QStringList(MemoryCheck::failedAllocationText()));
    QVERIFY(!failing);
    QVERIFY(View::of(w) == before);
    const auto stored = [&w](int i, const QString &key) {
        w.saveFileSettings(w.m_sFileName);
        IniFile ini;
        ini.load(appConfig.signalsFile());
        return ini.readString(w.m_sFileName, QStringLiteral("sig%1_").arg(i) + key, QString());
    };
    for (int i = 0; i < 3; ++i)
        QCOMPARE(stored(i, QStringLiteral("show")), before.shown.at(i) ? "1" : "0");

    QMetaObject::invokeMethod(
        action, [action] { action->trigger(); }, Qt::QueuedConnection);
    QTRY_VERIFY(!(View::of(w) == before));
    QCOMPARE(dialogs.messages().size(), 1);
}

// A paint that met a failed allocation while it rendered the plots leaves
// the picture to render: the next paint shows it whole, not a blank.
void TestReviewFrameMemory::failedRenderIsRenderedAgain()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    MultiPlot *plot = f.plot();
    plot->redraw(true);
    const QImage whole = plot->grab().toImage();
    int refused = 0;
    for (int nth = 1;; ++nth) {
        QVERIFY2(nth < 5000, "the render allocates without end");
        plot->redraw(true);
        bool reached = false;
        {
            FailingAllocation failing(nth, FailingAllocation::ThisThread,
                                      FailingAllocation::OwnCode);
            plot->repaint();
            reached = failing.failed();
        }
        if (!reached)
            break;
        ++refused;
        QVERIFY2(plot->grab().toImage() == whole, qPrintable(QString::number(nth)));
    }
    QVERIFY(refused > 0);
}

int main(int argc, char *argv[])
{
    VexaApplication app(argc, argv);
    TestReviewFrameMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reviewframememory.moc"
