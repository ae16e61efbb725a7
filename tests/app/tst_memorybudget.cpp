#include "../signals/fakeaudiosink.h"
#include "appconfig.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "dialoganswers.h"
#include "memorycheck.h"
#include "processingrecording.h"
#include "recordingreader.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "saccfilebuilder.h"
#include "testrecording.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

enum class Action { SignalsLoad, Detect, SaccadeFileOpen, ProcessingRun, AnalysisRun };

// What an action told the user (boxes or report lines), and whether it did
// its work.
struct Outcome
{
    QStringList told;
    bool ran = false;
};

// One action in a window of its own, ready to start.
struct ActionRun
{
    std::unique_ptr<QWidget> window;
    std::function<void()> start; // runs it to its end
    std::function<bool()> ran;
    std::function<QStringList()> report; // a wizard's report lines
};

// Every action that holds a whole recording, with the memory available to
// the program set to a budget: a day of the recorder's signals (a sparse
// file: its header and length are a day's, its samples never written) needs
// more than 500 MB in each, and each refuses with both figures before it
// loads anything and leaves its window as it was; 70 seconds of the same
// signals need far less, and each runs. What a check passed stays reserved
// for its action until the action has filled it or ended: a second action
// started meanwhile is refused with figures that count the first, and runs
// once the first is done; a refused, cancelled or failed action, or one whose
// wizard is closed, leaves nothing reserved.
class TestMemoryBudget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void wholeRecordingActions_data();
    void wholeRecordingActions();
    void secondActionWhileTheFirstFills_data();
    void secondActionWhileTheFirstFills();
    void reservationEndsWithItsAction_data();
    void reservationEndsWithItsAction();
    void signalsEstimateCountsTheAudioCopyMade_data();
    void signalsEstimateCountsTheAudioCopyMade();

private:
    // shown: a file the Signals browser shows first (empty: none).
    static ActionRun makeRun(Action action, const QString &recording, DialogAnswers &dialogs,
                             const QString &shown = QString());
    static Outcome runAction(ActionRun &run, DialogAnswers &dialogs);
    // The bytes an action reserves on a recording (empty: the 70 s one).
    quint64 needOf(Action action, const QString &recording = QString());

    QTemporaryDir m_dir;
    QString m_short; // 70 s
    QString m_day; // a day, sparse
    QString m_microphone; // 70 s of an eye signal and a microphone
};

namespace {

const quint64 dayBudget = 500000000;
quint64 budget = dayBudget;

std::optional<MemoryCheck::Room> budgetSource()
{
    return MemoryCheck::Room {budget, 0};
}

// Calls `then` at the first pass of the event loop that finds memory
// reserved (an action that passed its check and lets events run while it
// fills its memory), with the bytes reserved then.
class WhileReserved
{
public:
    explicit WhileReserved(std::function<void(quint64)> then)
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this, then] {
            const quint64 reserved = MemoryCheck::reserved();
            if (reserved == 0)
                return;
            m_poll.stop();
            seen = reserved;
            then(reserved);
        });
        m_poll.start();
    }
    quint64 seen = 0;

private:
    QTimer m_poll;
};

// A monocular saccade file (beside the recording, as the analysis wizard
// proposes it, unless named), its channels on the two eye signals, with one
// saccade from sample `start`.
bool writeSaccadeFile(const QString &recording, quint32 start = 2000,
                      const QString &name = QString())
{
    QFileInfo info(recording);
    return SaccFileBuilder::writeOneSaccade(
        name.isEmpty() ? info.dir().filePath(info.completeBaseName() + ".sacc") : name, recording,
        ProcessingRecording::EyeH, ProcessingRecording::EyeV, start);
}

QString saccadeFileOf(const QString &recording)
{
    QFileInfo info(recording);
    return info.dir().filePath(info.completeBaseName() + ".sacc");
}

QStringList reportLines(const QTextEdit *report)
{
    return report->toPlainText().split(QLatin1Char('\n'));
}

// "643.7 MB", "2.76 GB" as bytes.
double bytesOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    return parts.value(0).toDouble() * (parts.value(1) == QLatin1String("GB") ? 1e9 : 1e6);
}

} // namespace

ActionRun TestMemoryBudget::makeRun(Action action, const QString &recording, DialogAnswers &dialogs,
                                    const QString &shown)
{
    ActionRun run;
    switch (action) {
    case Action::SignalsLoad: {
        auto *w = new ReviewFrame;
        run.window.reset(w);
        w->show();
        run.start = [w, recording, shown] {
            if (!shown.isEmpty())
                w->loadFile(shown);
            w->loadFile(recording);
        };
        // A refused file leaves the one shown before.
        run.ran = [w, recording] {
            return w->m_sFileName == recording && w->windowTitle().endsWith(recording);
        };
        break;
    }
    case Action::Detect: {
        auto *w = new SaccadeCenter;
        run.window.reset(w);
        w->settings.ask_for_signals_selection_confirmation = false;
        run.start = [w, recording, &dialogs] {
            dialogs.push(recording);
            w->actionFileDetect->trigger();
        };
        run.ran = [w, recording] { return w->tracksInUse == 4 && w->dataFileName == recording; };
        break;
    }
    case Action::SaccadeFileOpen: {
        auto *w = new SaccadeCenter;
        run.window.reset(w);
        // The recording or a saccade file of its own.
        const QString file
            = recording.endsWith(QLatin1String(".sacc")) ? recording : saccadeFileOf(recording);
        run.start = [w, file] { w->openSaccadeFile(file); };
        run.ran = [w, file] {
            return w->tracksInUse == 4 && w->saccFileName == file
                && w->tracks.at(0).samples.size() > 0;
        };
        break;
    }
    case Action::ProcessingRun: {
        auto *dlg = new DataProcessingDlg;
        run.window.reset(dlg);
        dlg->setOptions({true, true, true, true, true, true, true, true, true, true, true, true});
        if (!dlg->setFile(recording))
            return run;
        run.start = [dlg] {
            dlg->ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
            dlg->ui.buttonNext->click();
            dlg->ui.buttonNext->click();
        };
        run.ran = [dlg] {
            // A run that ended early writes nothing.
            return dlg->m_bProcessed && QFile::exists(dlg->m_sOutputFile);
        };
        run.report = [dlg] { return reportLines(dlg->ui.editReport); };
        break;
    }
    case Action::AnalysisRun: {
        using namespace ProcessingRecording;
        auto *dlg = new DataAnalysisDlg;
        run.window.reset(dlg);
        dlg->setOptions(AnalysisOptions());
        if (!dlg->setFile(recording))
            return run;
        dlg->ui.comboEyeHorz->setCurrentIndex(EyeH + 1);
        dlg->ui.comboEyeVert->setCurrentIndex(EyeV + 1);
        dlg->ui.comboHeadTiltRoll->setCurrentIndex(AccX + 1);
        dlg->ui.comboHeadTiltPitch->setCurrentIndex(AccY + 1);
        dlg->ui.comboHeadRotationsRoll->setCurrentIndex(GyroX + 1);
        dlg->ui.comboHeadRotationsYaw->setCurrentIndex(GyroZ + 1);
        run.start = [dlg] {
            dlg->ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
            dlg->ui.buttonNext->click();
            dlg->ui.buttonNext->click();
        };
        run.ran = [dlg] { return dlg->m_bAnalysed; };
        run.report = [dlg] { return reportLines(dlg->ui.editReport); };
        break;
    }
    }
    return run;
}

Outcome TestMemoryBudget::runAction(ActionRun &run, DialogAnswers &dialogs)
{
    if (!run.start)
        return {{QStringLiteral("setFile failed")}, false};
    const int before = dialogs.messages().size();
    run.start();
    Outcome outcome;
    outcome.told = dialogs.messages().mid(before);
    if (run.report)
        outcome.told += run.report();
    outcome.ran = run.ran();
    return outcome;
}

quint64 TestMemoryBudget::needOf(Action action, const QString &recording)
{
    const quint64 before = budget;
    budget = std::numeric_limits<quint64>::max() / 4;
    DialogAnswers dialogs;
    ActionRun run = makeRun(action, recording.isEmpty() ? m_short : recording, dialogs);
    const WhileReserved measure([](quint64) {});
    const Outcome outcome = runAction(run, dialogs);
    budget = before;
    return outcome.ran ? measure.seen : 0;
}

void TestMemoryBudget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale::c());
    appConfig.setConfigFile(m_dir.filePath(QStringLiteral("vexamanager.ini")));
    appConfig.setSignalsFile(m_dir.filePath(QStringLiteral("vexamanager3.sig")));
    QVERIFY(QDir(m_dir.path()).mkpath("short") && QDir(m_dir.path()).mkpath("day"));
    m_short = TestRecording::writeInto(m_dir.filePath("short"), ProcessingRecording::make(70.0));
    QVERIFY(writeSaccadeFile(m_short));

    // The same signals for a day, its samples holes that take no disk.
    TestRecording::Recording day = ProcessingRecording::make(70.0);
    day.packetCount = 24 * 3600 * 10;
    m_day = m_dir.filePath("day/rec.vexa");
    QVERIFY(TestRecording::writeSparse(m_day, day));
    QVERIFY(writeSaccadeFile(m_day));

    TestRecording::Recording r;
    r.packetCount = 700;
    r.channels = {TestRecording::channel("eye movement", "eye", 1000, 1000, 1, 100, 2),
                  TestRecording::channel("microphone", "mic", 1000, 1000, 1, 100, 2)};
    m_microphone = TestRecording::writeInto(m_dir.path(), r, QStringLiteral("microphone.vexa"));
}

void TestMemoryBudget::cleanup()
{
    MemoryCheck::setSource(nullptr);
    budget = dayBudget;
    // Whatever an action did, it ended and gave back what it reserved.
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
}

void TestMemoryBudget::wholeRecordingActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("day");
    QTest::addColumn<QString>("refusal"); // the action's own line before the figures
    const struct
    {
        const char *name;
        Action action;
        const char *refusal;
    } actions[] = {
        {"Signals browser load", Action::SignalsLoad,
         "There is not enough memory to show the file you are trying to open."},
        {"Detect", Action::Detect, "There is not enough memory to load the eye signals."},
        {"saccade file open", Action::SaccadeFileOpen,
         "There is not enough memory to load the eye signals."},
        {"processing run", Action::ProcessingRun,
         "Error! There is not enough memory for this processing run."},
        {"analysis run", Action::AnalysisRun, "There is not enough memory for this analysis run."},
    };
    for (const auto &a : actions) {
        for (bool day : {true, false})
            QTest::addRow("%s, %s", a.name, day ? "a day: refused" : "70 s: runs")
                << int(a.action) << day << QString::fromLatin1(a.refusal);
    }
}

void TestMemoryBudget::wholeRecordingActions()
{
    QFETCH(int, action);
    QFETCH(bool, day);
    QFETCH(QString, refusal);
    MemoryCheck::setSource(budgetSource);
    const QString recording = day ? m_day : m_short;
    DialogAnswers dialogs;
    ActionRun run = makeRun(Action(action), recording, dialogs,
                            Action(action) == Action::SignalsLoad ? m_short : QString());
    const Outcome outcome = runAction(run, dialogs);
    const QString told = outcome.told.join(QLatin1Char('\n'));
    QCOMPARE(outcome.ran, !day);
    if (!day) {
        QVERIFY2(!told.contains(QLatin1String("enough memory")), qPrintable(told));
        return;
    }
    // The action's line, then what it needs (a day: over 600 MB in every
    // action) against the budget (and the recording the Signals browser
    // shows, which it gives up for the new one), and what helps.
    const QRegularExpression figures(
        QRegularExpression::escape(refusal)
        + "\nIt needs ([0-9.]+ [MG]B) of memory, and ([0-9.]+ MB) is available to the program\\. "
          "Swap space is not counted\\. A shorter time range .*save wizard "
          "\\(\"Save as\\.\\.\\.\"\\)");
    const QRegularExpressionMatch match = figures.match(told);
    QVERIFY2(match.hasMatch(), qPrintable(told));
    QVERIFY2(bytesOf(match.captured(1)) > 600e6, qPrintable(told));
    const double available = bytesOf(match.captured(2));
    QVERIFY2(available >= 500e6 && available < 501e6, qPrintable(told));
    // Refused before anything was loaded.
    QVERIFY2(!told.contains(QLatin1String("Loading")) && !told.contains(QLatin1String("loaded")),
             qPrintable(told));
}

// Two actions of one run against one budget that holds either but not both:
// the second, started from the event loop while the first fills its memory
// (a file opened in another window, a file manager's second file), is
// refused with figures that count what the first was promised, and runs
// once the first is done.
void TestMemoryBudget::secondActionWhileTheFirstFills_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("refusal"); // the second's own line before the figures
    const QString show
        = QStringLiteral("There is not enough memory to show the file you are trying to open.");
    const QString eyes = QStringLiteral("There is not enough memory to load the eye signals.");
    QTest::newRow("saccade file open, then a Signals browser load")
        << int(Action::SaccadeFileOpen) << int(Action::SignalsLoad) << show;
    QTest::newRow("Signals browser load, then another")
        << int(Action::SignalsLoad) << int(Action::SignalsLoad) << show;
    QTest::newRow("Signals browser load, then Detect")
        << int(Action::SignalsLoad) << int(Action::Detect) << eyes;
    QTest::newRow("Detect, then a saccade file open")
        << int(Action::Detect) << int(Action::SaccadeFileOpen) << eyes;
    QTest::newRow("saccade file open, then a processing run")
        << int(Action::SaccadeFileOpen) << int(Action::ProcessingRun)
        << QStringLiteral("Error! There is not enough memory for this processing run.");
    QTest::newRow("processing run, then an analysis run")
        << int(Action::ProcessingRun) << int(Action::AnalysisRun)
        << QStringLiteral("There is not enough memory for this analysis run.");
    QTest::newRow("analysis run, then a Signals browser load")
        << int(Action::AnalysisRun) << int(Action::SignalsLoad) << show;
}

void TestMemoryBudget::secondActionWhileTheFirstFills()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, refusal);
    const quint64 firstNeeds = needOf(Action(first));
    const quint64 secondNeeds = needOf(Action(second));
    QVERIFY(firstNeeds > 0 && secondNeeds > 0);
    budget = std::max(firstNeeds, secondNeeds) + std::min(firstNeeds, secondNeeds) / 2;
    MemoryCheck::setSource(budgetSource);

    DialogAnswers dialogs;
    ActionRun firstRun = makeRun(Action(first), m_short, dialogs);
    ActionRun secondRun = makeRun(Action(second), m_short, dialogs);
    Outcome meanwhile;
    const WhileReserved filling([&](quint64) { meanwhile = runAction(secondRun, dialogs); });
    QVERIFY(runAction(firstRun, dialogs).ran);
    QCOMPARE(filling.seen, firstNeeds);
    QVERIFY(!meanwhile.ran);
    const QString told = meanwhile.told.join(QLatin1Char('\n'));
    const QString figures = refusal + "\nIt needs " + MemoryCheck::sizeText(secondNeeds)
        + " of memory, and " + MemoryCheck::sizeText(budget - firstNeeds)
        + " is available to the program. " + MemoryCheck::sizeText(firstNeeds)
        + " more is set aside for another load or run of the program that is still under way.";
    QVERIFY2(told.contains(figures), qPrintable(told + "\n--- expected:\n" + figures));

    // The first has filled its memory; the budget still holds the second.
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
    ActionRun again = makeRun(Action(second), m_short, dialogs);
    QVERIFY(runAction(again, dialogs).ran);
}

// An action that ends before it has filled its memory leaves nothing
// reserved: refused after its check (saccades beyond the loaded samples),
// cancelled, failed (the file cut while it is read), its wizard closed; a
// module window is not closed while it loads, and the load then ends. A
// refusal is shown with nothing reserved: other windows may use the memory
// while the user reads it. The budget holds the action once: once it ended,
// the same action runs.
void TestMemoryBudget::reservationEndsWithItsAction_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<QString>("told"); // a part of what it told
    // On a recording with a microphone a sound device plays: the load also
    // reserves the audio player's copy, which it makes only once it has read.
    QTest::addColumn<bool>("sound");
    const QString cut = QStringLiteral("changed while it was read");
    QTest::newRow("Signals browser load, its file cut")
        << int(Action::SignalsLoad) << "cut" << false << cut << false;
    QTest::newRow("Signals browser load with sound, its file cut")
        << int(Action::SignalsLoad) << "cut" << false << cut << true;
    QTest::newRow("Signals browser load, its window closed")
        << int(Action::SignalsLoad) << "close" << true << QString() << false;
    QTest::newRow("Detect, its file cut")
        << int(Action::Detect) << "cut" << false
        << QStringLiteral("Error while loading horizontal eye position samples!") << false;
    QTest::newRow("saccade file open, its saccades beyond the samples")
        << int(Action::SaccadeFileOpen) << "beyond" << false
        << QStringLiteral("The saccade file holds saccades beyond the samples of the data file.")
        << false;
    QTest::newRow("processing run cancelled")
        << int(Action::ProcessingRun) << "cancel" << false
        << QStringLiteral("Data processing cancelled by user") << false;
    QTest::newRow("processing wizard closed")
        << int(Action::ProcessingRun) << "close" << false
        << QStringLiteral("Data processing cancelled by user") << false;
    QTest::newRow("analysis run cancelled")
        << int(Action::AnalysisRun) << "cancel" << false << QString() << false;
    QTest::newRow("analysis wizard closed")
        << int(Action::AnalysisRun) << "close" << false << QString() << false;
}

void TestMemoryBudget::reservationEndsWithItsAction()
{
    QFETCH(int, action);
    QFETCH(QString, meanwhile);
    QFETCH(bool, ran);
    QFETCH(QString, told);
    QFETCH(bool, sound);
    std::optional<FakeAudioSinks> sinks;
    if (sound)
        sinks.emplace(true);
    const QString source = sound ? m_microphone : m_short;
    const quint64 needs = needOf(Action(action), source);
    QVERIFY(needs > 0);
    budget = needs;
    MemoryCheck::setSource(budgetSource);

    // A copy to cut, or a saccade file whose saccade lies past the end.
    QTemporaryDir own(m_dir.filePath(QStringLiteral("XXXXXX")));
    QString recording = own.filePath(QStringLiteral("rec.vexa"));
    QVERIFY(QFile::copy(source, recording));
    QVERIFY(writeSaccadeFile(recording));
    if (meanwhile == "beyond") {
        const QString beyond = own.filePath(QStringLiteral("beyond.sacc"));
        QVERIFY(writeSaccadeFile(recording, 10000000, beyond));
        recording = beyond;
    }

    DialogAnswers dialogs;
    ActionRun run = makeRun(Action(action), recording, dialogs);
    QWidget *window = run.window.get();
    window->show();
    const WhileReserved filling([&](quint64) {
        if (meanwhile == "cut")
            QVERIFY(QFile::resize(recording, QFileInfo(recording).size() / 2));
        else if (meanwhile == "close")
            window->close();
        else if (meanwhile == "cancel")
            window->findChild<QPushButton *>(QStringLiteral("buttonCancel"))->click();
    });
    QList<QPair<QString, quint64>> reservedWhenSaid;
    dialogs.setFallback([&reservedWhenSaid](DialogSeam::Request &r) {
        if (r.kind == DialogSeam::Request::Message)
            reservedWhenSaid.append({r.text, MemoryCheck::reserved()});
        return QVariant();
    });
    const Outcome outcome = runAction(run, dialogs);
    QCOMPARE(filling.seen, needs);
    QCOMPARE(outcome.ran, ran);
    const QString text = outcome.told.join(QLatin1Char('\n'));
    QVERIFY2(text.contains(told), qPrintable(text));
    for (const auto &said : qAsConst(reservedWhenSaid)) {
        if (!told.isEmpty() && said.first.contains(told))
            QVERIFY2(said.second == 0,
                     qPrintable(QStringLiteral("%1 bytes still reserved when it said: %2")
                                    .arg(said.second)
                                    .arg(said.first)));
    }
    QVERIFY2(!text.contains(QLatin1String("enough memory")), qPrintable(text));
    QCOMPARE(MemoryCheck::reserved(), quint64(0));

    ActionRun again = makeRun(Action(action), source, dialogs);
    QVERIFY(runAction(again, dialogs).ran);
}

// The Signals browser counts the audio player's copy of the microphone only
// where a sound device plays it, and then makes it: what it reserves is
// what the load holds.
void TestMemoryBudget::signalsEstimateCountsTheAudioCopyMade_data()
{
    QTest::addColumn<bool>("device");
    QTest::newRow("a sound device") << true;
    QTest::newRow("no sound device") << false;
}

void TestMemoryBudget::signalsEstimateCountsTheAudioCopyMade()
{
    QFETCH(bool, device);
    const QString recording = m_microphone;
    VexaHeader header;
    QVERIFY(header.load(VexaString(recording)));
    const quint64 samples = RecordingReader::bytesToLoad(header, -1);
    const quint64 copy = RecordingReader::bytesToLoad(header, 1) - samples;
    QCOMPARE(copy, quint64(70000 * 2));

    const FakeAudioSinks sinks(device);
    DialogAnswers dialogs;
    ActionRun run = makeRun(Action::SignalsLoad, recording, dialogs);
    const WhileReserved filling([](quint64) {});
    QVERIFY(runAction(run, dialogs).ran);
    const auto *w = static_cast<ReviewFrame *>(run.window.get());
    QCOMPARE(filling.seen, samples + (device ? copy : 0));
    QCOMPARE(quint64(w->m_audioBuffer.size()), device ? copy : 0);
    QCOMPARE(w->m_nAudioSignal, device ? 1 : -1);
}

QTEST_MAIN(TestMemoryBudget)
#include "tst_memorybudget.moc"
