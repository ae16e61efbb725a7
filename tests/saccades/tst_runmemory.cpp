#include "dialoganswers.h"
#include "eyemovementgenerator.h"
#include "eyerecording.h"
#include "failingallocation.h"
#include "memorycheck.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "settingsfolder.h"
#include "testrecording.h"
#include "vexaapplication.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Detect and a saccade file's open meeting a failed allocation anywhere on
// the window's thread, the showing of the new lists included: refused with
// the memory box, and the window shows what it showed before, tracks, lists
// and plots.
class TestRunMemory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failedRunKeepsTheWindow_data();
    void failedRunKeepsTheWindow();

private:
    QString write(const QString &name, bool binocular);
    static QString state(const SaccadeCenter &w);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRunMemory::init()
{
    m_dir.reset(freshSettingsFolder());
    QVERIFY(m_dir);
}

void TestRunMemory::cleanup()
{
    m_dir.reset();
}

// Six seconds at 250 Hz with a few saccades, of both eyes or of one.
QString TestRunMemory::write(const QString &name, bool binocular)
{
    const double rate = 250.0;
    if (binocular) {
        BinocularGenerator g(rate, 1500);
        g.setNoise(0.02, 3);
        g.addSaccade(125, 10, 8.0, 2.0, 2);
        g.addSaccade(700, 14, -12.0, -3.0);
        return TestRecording::writeInto(
            m_dir->path(), EyeRecording::recording(EyeRecording::binocular(g.render()), 250), name);
    }
    EyeMovementGenerator g(rate, 1500);
    g.setNoise(0.02, 5);
    g.addSaccade(250, 10, 8.0, 0.0);
    g.addSaccade(950, 12, -6.0, 0.0);
    EyeRecording::Signal s;
    s.name = "eye position";
    s.degrees = g.render().h;
    return TestRecording::writeInto(m_dir->path(), EyeRecording::recording({s}, 250), name);
}

QString TestRunMemory::state(const SaccadeCenter &w)
{
    QStringList parts;
    for (const VexaSaccade &s : w.saccades)
        parts << QStringLiteral("s%1-%2").arg(s.eyes[0].start).arg(s.eyes[0].end);
    for (const EyeSignalTrack &t : w.tracks)
        parts << QStringLiteral("t%1:%2:%3:%4")
                     .arg(t.sourceIndex)
                     .arg(t.samples.size())
                     .arg(t.plot->curveCount())
                     .arg(t.plot->isVisibleTo(&w));
    parts << QString::number(w.tracksInUse) << QString::number(w.saccHeader.mode)
          << QString::number(w.saccHeader.saccades.size()) << w.dataFileName << w.saccFileName
          << QString::number(w.sampleCount) << QString::number(w.currentSaccade)
          << w.labelDataFile->text() << QString::number(w.labelLeftEye->isVisibleTo(&w))
          << QString::number(w.actionFileSave->isEnabled());
    return parts.join(QLatin1Char(' '));
}

void TestRunMemory::failedRunKeepsTheWindow_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("Detect") << false;
    QTest::newRow("saccade file open") << true;
}

void TestRunMemory::failedRunKeepsTheWindow()
{
    QFETCH(bool, open);
    const QString both = write(QStringLiteral("both.vexa"), true);
    const QString one = write(QStringLiteral("one.vexa"), false);
    const QString saccadeFile = m_dir->filePath(QStringLiteral("one.sacc"));
    DialogAnswers dialogs;
    {
        SaccadeCenter maker;
        maker.settings.ask_for_signals_selection_confirmation = false;
        dialogs.push(one);
        maker.actionFileDetect->trigger();
        QVERIFY(!maker.saccades.isEmpty());
        QVERIFY(maker.saccHeader.saveAs(VexaString(saccadeFile)));
    }
    // The window shows a detection of both eyes; the run would show one eye.
    SaccadeCenter window;
    window.settings.ask_for_signals_selection_confirmation = false;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    dialogs.clear();
    dialogs.push(both);
    window.actionFileDetect->trigger();
    QCOMPARE(window.tracksInUse, 8);
    window.actionFileSave->setEnabled(false);
    const QString before = state(window);

    // Each allocation of the window's thread in turn, the program's own code.
    const auto answer = [&] {
        dialogs.clear();
        if (!open)
            dialogs.push(one);
    };
    answer();
    FailingAllocation::eachInTurn(
        &window,
        [&] {
            if (open)
                window.openSaccadeFile(saccadeFile);
            else
                window.actionFileDetect->trigger();
        },
        [&](int nth, bool refused) {
            if (!refused)
                return;
            // The root's box, or the run's own refusal that gives the same reason.
            QTRY_VERIFY2(dialogs.messages()
                             .join(QLatin1Char('\n'))
                             .contains(MemoryCheck::failedAllocationText()),
                         qPrintable(QString::number(nth)));
            QVERIFY2(state(window) == before, qPrintable(QString::number(nth)));
            QCOMPARE(MemoryCheck::reserved(), quint64(0));
            answer();
        });
    if (QTest::currentTestFailed())
        return;
    // Run whole, it shows the one eye, and nothing was said.
    QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    QCOMPARE(window.tracksInUse, 2);
    QCOMPARE(window.dataFileName, one);
}

int main(int argc, char *argv[])
{
    VexaApplication app(argc, argv);
    TestRunMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runmemory.moc"
