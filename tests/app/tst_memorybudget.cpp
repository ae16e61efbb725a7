#include "appconfig.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "dialoganswers.h"
#include "memorycheck.h"
#include "processingrecording.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "saccfilebuilder.h"
#include "testrecording.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

enum class Action { SignalsLoad, Detect, SaccadeFileOpen, ProcessingRun, AnalysisRun };

// What an action told the user (boxes or report lines), and whether it did
// its work.
struct Outcome
{
    QStringList told;
    bool ran = false;
};

// Every action that holds a whole recording, with the memory available to
// the program set to a budget of 500 MB: a day of the recorder's signals
// (a sparse file: its header and length are a day's, its samples never
// written) needs more than that in each, and each refuses with both figures
// before it loads anything and leaves its window as it was; 70 seconds of
// the same signals need far less, and each runs.
class TestMemoryBudget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void wholeRecordingActions_data();
    void wholeRecordingActions();

private:
    static Outcome signalsLoad(const QString &recording, const QString &shown);
    static Outcome detect(const QString &recording);
    static Outcome saccadeFileOpen(const QString &recording);
    static Outcome processingRun(const QString &recording);
    static Outcome analysisRun(const QString &recording);

    QTemporaryDir m_dir;
    QString m_short; // 70 s
    QString m_day; // a day, sparse
};

namespace {

const quint64 budget = 500000000;

std::optional<quint64> budgetSource()
{
    return budget;
}

// A monocular saccade file beside the recording (as the analysis wizard
// proposes it), its channels on the two eye signals, with one saccade.
bool writeSaccadeFile(const QString &recording)
{
    QFileInfo info(recording);
    return SaccFileBuilder::writeOneSaccade(info.dir().filePath(info.completeBaseName() + ".sacc"),
                                            recording, ProcessingRecording::EyeH,
                                            ProcessingRecording::EyeV);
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

Outcome TestMemoryBudget::signalsLoad(const QString &recording, const QString &shown)
{
    DialogAnswers dialogs;
    ReviewFrame w;
    w.show();
    w.loadFile(shown);
    w.loadFile(recording);
    // A refused file leaves the one shown before.
    return {dialogs.messages(), w.m_sFileName == recording && w.windowTitle().endsWith(recording)};
}

Outcome TestMemoryBudget::detect(const QString &recording)
{
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.settings.ask_for_signals_selection_confirmation = false;
    dialogs.push(recording);
    w.actionFileDetect->trigger();
    return {dialogs.messages(), w.tracksInUse == 4 && w.dataFileName == recording};
}

Outcome TestMemoryBudget::saccadeFileOpen(const QString &recording)
{
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.openSaccadeFile(saccadeFileOf(recording));
    return {dialogs.messages(),
            w.tracksInUse == 4 && w.saccFileName == saccadeFileOf(recording)
                && w.tracks.at(0).samples.size() > 0};
}

Outcome TestMemoryBudget::processingRun(const QString &recording)
{
    DataProcessingDlg dlg;
    dlg.setOptions({true, true, true, true, true, true, true, true, true, true, true, true});
    if (!dlg.setFile(recording))
        return {{QStringLiteral("setFile failed")}, false};
    dlg.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    dlg.ui.buttonNext->click();
    dlg.ui.buttonNext->click();
    const bool written = QFile::exists(dlg.m_sOutputFile);
    if (dlg.m_bProcessed != written)
        return {{QStringLiteral("processed %1, written %2").arg(dlg.m_bProcessed).arg(written)},
                false};
    return {reportLines(dlg.ui.editReport), dlg.m_bProcessed};
}

Outcome TestMemoryBudget::analysisRun(const QString &recording)
{
    using namespace ProcessingRecording;
    DataAnalysisDlg dlg;
    dlg.setOptions(AnalysisOptions());
    if (!dlg.setFile(recording))
        return {{QStringLiteral("setFile failed")}, false};
    dlg.ui.comboEyeHorz->setCurrentIndex(EyeH + 1);
    dlg.ui.comboEyeVert->setCurrentIndex(EyeV + 1);
    dlg.ui.comboHeadTiltRoll->setCurrentIndex(AccX + 1);
    dlg.ui.comboHeadTiltPitch->setCurrentIndex(AccY + 1);
    dlg.ui.comboHeadRotationsRoll->setCurrentIndex(GyroX + 1);
    dlg.ui.comboHeadRotationsYaw->setCurrentIndex(GyroZ + 1);
    dlg.ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
    dlg.ui.buttonNext->click();
    dlg.ui.buttonNext->click();
    return {reportLines(dlg.ui.editReport), dlg.m_bAnalysed};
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
}

void TestMemoryBudget::cleanup()
{
    MemoryCheck::setSource(nullptr);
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
    Outcome outcome;
    switch (Action(action)) {
    case Action::SignalsLoad:
        outcome = signalsLoad(recording, m_short);
        break;
    case Action::Detect:
        outcome = detect(recording);
        break;
    case Action::SaccadeFileOpen:
        outcome = saccadeFileOpen(recording);
        break;
    case Action::ProcessingRun:
        outcome = processingRun(recording);
        break;
    case Action::AnalysisRun:
        outcome = analysisRun(recording);
        break;
    }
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
        + "\nIt needs ([0-9.]+ [MG]B) of memory, and ([0-9.]+ MB) is available to the program\\. A "
          "shorter time range .*save wizard \\(\"Save as\\.\\.\\.\"\\)");
    const QRegularExpressionMatch match = figures.match(told);
    QVERIFY2(match.hasMatch(), qPrintable(told));
    QVERIFY2(bytesOf(match.captured(1)) > 600e6, qPrintable(told));
    const double available = bytesOf(match.captured(2));
    QVERIFY2(available >= 500e6 && available < 501e6, qPrintable(told));
    // Refused before anything was loaded.
    QVERIFY2(!told.contains(QLatin1String("Loading")) && !told.contains(QLatin1String("loaded")),
             qPrintable(told));
}

QTEST_MAIN(TestMemoryBudget)
#include "tst_memorybudget.moc"
