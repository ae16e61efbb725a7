#include "appconfig.h"
#include "browseranswers.h"
#include "busystep.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "datasavedlg.h"
#include "filebytes.h"
#include "processingrecording.h"
#include "testrecording.h"
#include "vodadivididazu.h"

#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <cstdio>
#include <functional>

using BrowserAnswers::chooseRow;
using BrowserAnswers::filesIn;
using BrowserAnswers::pressButton;

// The data file that a run of the File browser or of a wizard reads is cut,
// written in place, or replaced by the same recording with a header 52 bytes
// longer (renamed into place), while the run goes on: the run reports a
// failed read, and puts no output in place (what an earlier run wrote under
// that name stays as it was), instead of an output made of two files, or of
// a file no longer there, reported as written.
class TestChangedSource : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void changedWhileRead_data();
    void changedWhileRead();

private:
    enum Run {
        ExportText,
        ExportRaw,
        ExportWave,
        FillGaps,
        SaveDataFile,
        SaveTextTable,
        Processing,
        Analysis
    };
    enum Change { Replaced, Cut, InPlace };

    // How a run ended: the boxes it showed, its report, whether it said it
    // wrote its output.
    struct Outcome
    {
        QStringList messages;
        QString report;
        bool written = false;
    };

    // One run of `run` on source into output; `change`, when given, is done
    // once the run has reached `point` (the part of its progress, or a line
    // of its report).
    Outcome start(Run run, const QString &source, const QString &output,
                  const std::function<void()> &change);

    QTemporaryDir m_settings;
    QScopedPointer<QTemporaryDir> m_dir;
    double m_fraction = 0.5;
};

namespace {

// 250,000 packets of 10 ms (2.5 MB of data, several read windows): an eye
// signal and a packet counter that counts to 999 without a gap.
constexpr quint32 BrowserPackets = 250000;

TestRecording::Recording browserRecording()
{
    std::vector<double> counter;
    counter.reserve(BrowserPackets);
    for (quint32 p = 0; p < BrowserPackets; ++p)
        counter.push_back(p % 1000);
    TestRecording::Recording r;
    r.channels = {TestRecording::channel("Eye movement", "eye", 400, 1000, 1, 4, 2),
                  TestRecording::valueChannel("Packet counter", 100, 1000, 2, 1, 2, counter)};
    r.packetCount = BrowserPackets;
    return r;
}

// The same layout with other samples: a reader that mixed the two files
// would give some of them. A packet counter still counts.
TestRecording::Recording otherSamples(TestRecording::Recording r)
{
    for (TestRecording::Channel &c : r.channels) {
        if (c.name != "Packet counter")
            c.values = {3.0};
    }
    return r;
}

const char *const runNames[] = {"text export",
                                "raw export",
                                "wave export",
                                "gap filling",
                                "save wizard, data file",
                                "save wizard, text table",
                                "processing wizard",
                                "analysis wizard"};
const char *const changeNames[]
    = {"replaced by a rewrite with a longer header", "cut", "written in place"};

} // namespace

void TestChangedSource::initTestCase()
{
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
}

void TestChangedSource::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestChangedSource::changedWhileRead_data()
{
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("change");
    for (int run = ExportText; run <= Analysis; ++run) {
        for (int change = Replaced; change <= InPlace; ++change) {
            // The processing wizard reads the file again as it writes its
            // output: a cut shows there as a failed read.
            if (run == Processing && change == Cut)
                continue;
            QTest::addRow("%s, %s", runNames[run], changeNames[change]) << run << change;
        }
    }
}

void TestChangedSource::changedWhileRead()
{
    QFETCH(int, run);
    QFETCH(int, change);
    const bool wizard = run == Processing || run == Analysis;
    TestRecording::Recording r = wizard ? ProcessingRecording::make(40.0) : browserRecording();
    // A version whose texts take their own length: a longer description
    // moves the samples, as a saved calibration's whole-file rewrite does.
    r.version = 5;
    const QString source = TestRecording::writeInto(m_dir->path(), r, QStringLiteral("rec.vexa"));
    // A write now shows in the file's time, however coarse the file system's clock.
    QVERIFY(backdateFile(source));
    const char *suffixes[] = {".txt", ".bin", ".wav", ".vexa", ".vexa", ".txt", ".vexa", ".txt"};
    const QString output = m_dir->filePath(QStringLiteral("out") + suffixes[run]);

    // Untouched, the run writes its output.
    const Outcome untouched = start(Run(run), source, output, nullptr);
    QVERIFY2(untouched.written, qPrintable(untouched.messages.join('\n') + untouched.report));
    const QByteArray older = fileBytes(output);
    QVERIFY(!older.isEmpty());
    const QStringList files = filesIn(m_dir->path());

    const auto changeSource = [&] {
        if (change == Cut) {
            QVERIFY(QFile::resize(source, QFileInfo(source).size() / 2));
        } else if (change == InPlace) {
            QVERIFY(TestRecording::writeFile(source, otherSamples(r)));
        } else {
            TestRecording::Recording longer = r;
            longer.description.append(QByteArray(26, 'x')); // two bytes a character
            QCOMPARE(TestRecording::headerBytes(longer).size(),
                     TestRecording::headerBytes(r).size() + 52);
            const QString beside = m_dir->filePath(QStringLiteral("beside.vexa"));
            QVERIFY(TestRecording::writeFile(beside, longer));
            QCOMPARE(std::rename(QFile::encodeName(beside).constData(),
                                 QFile::encodeName(source).constData()),
                     0);
        }
    };
    // Halfway; a cut once every byte has been read, where a reader that
    // opens the file for each window of reads no longer sees it.
    m_fraction = change == Cut ? 0.97 : 0.5;
    bool changed = false;
    const Outcome outcome = start(Run(run), source, output, [&] {
        changeSource();
        changed = true;
    });
    QVERIFY2(changed, "the run ended before the change");

    QVERIFY(!outcome.written);
    const auto reasonOk = [&](const QString &reason) {
        return reason.contains(source) && reason.contains(QLatin1String("while it was read"));
    };
    switch (run) {
    case ExportText:
    case ExportRaw:
    case ExportWave:
    case FillGaps: {
        QCOMPARE(outcome.messages.size(), 1);
        const QString text = outcome.messages.first();
        const QString head = QStringLiteral("Can't read file ") + source + '\n';
        QVERIFY2(text.startsWith(head) && reasonOk(text.mid(head.size()))
                     && (run != FillGaps || text.endsWith(QLatin1String("\nNothing was saved."))),
                 qPrintable(text));
        break;
    }
    case SaveDataFile:
    case SaveTextTable: {
        QCOMPARE(outcome.messages.size(), 1);
        const QString text = outcome.messages.first();
        QVERIFY2(text.startsWith(QLatin1String("Source file cannot be read (")) && reasonOk(text),
                 qPrintable(text));
        break;
    }
    case Processing:
        QVERIFY2(outcome.report.trimmed().endsWith(
                     QLatin1String("Error! The source data file has changed since it was opened!")),
                 qPrintable(outcome.report));
        break;
    case Analysis:
        QVERIFY2(outcome.report.trimmed().endsWith(
                     QLatin1String("The data file rec.vexa changed while it was read: the analysis "
                                   "results were not saved.")),
                 qPrintable(outcome.report));
        break;
    }
    // The older output as it was, nothing beside it.
    QCOMPARE(fileBytes(output), older);
    QCOMPARE(filesIn(m_dir->path()), files);
}

TestChangedSource::Outcome TestChangedSource::start(Run run, const QString &source,
                                                    const QString &output,
                                                    const std::function<void()> &change)
{
    Outcome outcome;
    DialogAnswers dialogs;
    QScopedPointer<AtRunStep> hook;
    // Runs the run with the change hooked into its window: at the part of
    // its progress, or once a wizard has reported its first signal loaded.
    const auto runHooked = [&](QWidget *window, const std::function<bool(QProgressDialog *)> &ready,
                               const std::function<void()> &run) {
        if (change)
            hook.reset(new AtRunStep(window, ready, [&](QProgressDialog *) { change(); }));
        run();
        hook.reset();
    };
    const auto atFraction = [this](QProgressDialog *progress) {
        return progress && progress->maximum() > 0
            && progress->value() >= m_fraction * progress->maximum();
    };
    const auto reported = [](const QTextEdit *report, const QString &line) {
        return [report, line](QProgressDialog *) { return report->toPlainText().contains(line); };
    };
    const bool existed = QFile::exists(output);

    if (run <= FillGaps) {
        VodaDiviDidazu w;
        w.openFile(source);
        if (!dialogs.requests().isEmpty())
            return outcome;
        if (run == FillGaps) {
            dialogs.push(chooseRow(1));
            dialogs.push(1000);
            dialogs.push(DialogAnswers::fileWithFilter(output, "Vexa data file (*.vexa)"));
            if (existed)
                dialogs.push(pressButton(QStringLiteral("Yes, continue")));
            runHooked(&w, atFraction, [&] { w.buttonFillGaps->click(); });
        } else {
            const char *filters[]
                = {"Text file (*.txt)", "Binary file (*.bin)", "Wave file (*.wav)"};
            w.viewSignal->setCurrentItem(w.viewSignal->topLevelItem(0));
            dialogs.push(DialogAnswers::fileWithFilter(output, filters[run]));
            runHooked(&w, atFraction, [&] { w.buttonExport->click(); });
        }
        outcome.messages = BrowserAnswers::shownMessages(dialogs);
        // An export says nothing when it wrote its file; gap filling says so.
        outcome.written = run == FillGaps ? !outcome.messages.isEmpty()
                && outcome.messages.last().startsWith(
                    QLatin1String("Gaps in data filled and saved successfully!"))
                                          : outcome.messages.isEmpty() && QFile::exists(output);
    } else if (run == SaveDataFile || run == SaveTextTable) {
        const int mode = run == SaveTextTable ? DataSaveDlg::TextMode : DataSaveDlg::DataFileMode;
        DataSaveDlg dlg;
        dlg.setup(source, mode);
        dlg.ui.buttonAddAll->click();
        if (mode == DataSaveDlg::TextMode)
            dlg.ui.listMainSignal->setCurrentRow(1); // the counter: a row per packet
        const QList<SaveFragment> whole {{output, 0, int(BrowserPackets) - 1}};
        runHooked(&dlg, atFraction, [&] {
            if (mode == DataSaveDlg::TextMode)
                dlg.saveText(whole);
            else
                dlg.saveBinary(whole);
        });
        outcome.messages = dialogs.messages();
        outcome.written = outcome.messages.isEmpty() && QFile::exists(output);
    } else if (run == Processing) {
        DataProcessingDlg dlg;
        dlg.setOptions({true, true, true, true, true, true, true, true, true, true, true, true});
        if (!dlg.setFile(source))
            return outcome;
        dialogs.push(QVariant(output));
        dlg.ui.buttonOutputFile->click();
        dlg.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
        dlg.ui.buttonNext->click();
        runHooked(&dlg, reported(dlg.ui.editReport, QStringLiteral("Signal data loaded")),
                  [&] { dlg.ui.buttonNext->click(); });
        outcome.report = dlg.ui.editReport->toPlainText();
        outcome.written = dlg.m_bProcessed;
    } else {
        AnalysisOptions options;
        options.includeEyeMovements = false;
        options.includeHeadTilt = false;
        DataAnalysisDlg dlg;
        dlg.setOptions(options);
        if (!dlg.setFile(source))
            return outcome;
        // Three signals, loaded one after another.
        dlg.ui.comboHeadRotationsRoll->setCurrentIndex(ProcessingRecording::GyroX + 1);
        dlg.ui.comboHeadRotationsPitch->setCurrentIndex(ProcessingRecording::GyroY + 1);
        dlg.ui.comboHeadRotationsYaw->setCurrentIndex(ProcessingRecording::GyroZ + 1);
        dialogs.push(QVariant(output));
        dlg.ui.buttonOutputFile->click();
        dlg.ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
        dlg.ui.buttonNext->click();
        runHooked(&dlg, reported(dlg.ui.editReport, QStringLiteral("Signal loaded successfully")),
                  [&] { dlg.ui.buttonNext->click(); });
        outcome.report = dlg.ui.editReport->toPlainText();
        outcome.written = dlg.m_bAnalysed;
    }
    return outcome;
}

QTEST_MAIN(TestChangedSource)
#include "tst_changedsource.moc"
