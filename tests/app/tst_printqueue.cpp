/*
 * Runs every print command against a fake print queue, then checks what the queue was handed,
 * which boxes were shown and that no file stays in the temporary folder. The test is data-driven:
 * its rows cross commands with outcomes. For each row setUp builds the window, lines up the dialog
 * answers and returns a closure, and the test arranges the outcome, calls the closure and
 * compares. All rows share the settings files and TMPDIR, which must be redirected before the
 * first window is made.
 */
#include "appconfig.h"
#include "busystep.h"
#include "dialoganswers.h"
#include "fakeprintqueue.h"
#include "filesizelimit.h"
#include "mainsequenceprofile.h"
#include "reviewframe.h"
#include "saccadelists.h"
#include "saccadeprofile.h"
#include "testrecording.h"
#include "vexasaccheader.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

// The four print commands with a printer chosen: the printout reaches the
// printer's queue whole, or not at all when it was cancelled or cut, and a
// queue that does not take it is said so with the queue's words.
class TestPrintQueue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void printToAQueue_data();
    void printToAQueue();

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_temporary;
    QByteArray m_savedTmp;
};

namespace {

using TestRecording::channel;
using TestRecording::Recording;

// The values index the name arrays in printToAQueue_data, and the first and last ones bound its
// loop, so the order here and there must agree. The same holds for Outcome.
enum Command { PrintCurrent, PrintRange, SaccadeProfilePrint, MainSequencePrint };
enum Outcome {
    Taken,
    Refused,
    CancelledAtTheQueue, // the queue's job was cancelled while it was handed over
    CancelledWhilePrinted, // Cancel in the range print's progress
    TemporaryFolderFull
};

// The print dialog's answer: a printer, no file.
QVariant toTheQueue(DialogSeam::Request &r)
{
    // Any other dialog that meets this answer is rejected instead of being used through a null
    // pointer.
    auto *dialog = qobject_cast<QPrintDialog *>(r.dialog);
    if (!dialog)
        return int(QDialog::Rejected);
    // With an empty output file name QPrinter prints to the printer and not to a file.
    dialog->printer()->setOutputFileName(QString());
    return int(QDialog::Accepted);
}

VexaSaccHeader saccHeader()
{
    VexaSaccHeader h;
    h.samplingSamples = 1000;
    h.samplingPeriodMs = 1000;
    return h;
}

// A window of the command, with its dialogs answered; the command to run.
struct Printing
{
    std::shared_ptr<QWidget> window;
    std::function<void()> run;
    // Pages expected in the PDF; only the range print sets another number.
    int pages = 1;
};

// The answers are pushed in the order in which the command asks: the current page wants the
// printer first, the range print the text and the seconds per page before it.
Printing setUp(Command command, const QString &folder, DialogAnswers &dialogs)
{
    Printing p;
    switch (command) {
    case PrintCurrent:
    case PrintRange: {
        Recording r;
        r.packetCount = 100; // 10 s
        r.channels = {channel("Eye movement - horizontal", "eyex", 100, 1000, 1, 10, 2),
                      channel("Light", "light", 10, 1000, 2, 1, 1)};
        auto window = std::make_shared<ReviewFrame>();
        window->resize(900, 600);
        window->loadFile(TestRecording::writeInto(folder, r, QStringLiteral("shown.vexa")));
        p.window = window;
        if (command == PrintCurrent) {
            dialogs.push(DialogAnswers::Answer(&toTheQueue));
            dialogs.push(QStringLiteral("info"));
            // A renamed slot would still compile: invokeMethod just returns false, and the row
            // then fails on its counts of jobs and dialogs.
            p.run = [window] { QMetaObject::invokeMethod(window.get(), "onSetupPrintCurr"); };
        } else {
            dialogs.push(QStringLiteral("info"));
            dialogs.push(1); // a second per page
            dialogs.push(DialogAnswers::Answer(&toTheQueue));
            p.run = [window] { QMetaObject::invokeMethod(window.get(), "onSetupPrintRange"); };
            // Ten seconds of recording at one second per page.
            p.pages = 10;
        }
        break;
    }
    case SaccadeProfilePrint: {
        auto dlg = std::make_shared<SaccadeProfile>();
        QVector<double> positions(400, 0.0);
        // A ramp that fits the saccade's span: 0 up to sample 50, then 0.1 more per sample (1.0 at
        // sample 60), and 2.0 from sample 70 on.
        for (int s = 0; s < positions.size(); ++s)
            positions[s] = 0.1 * qBound(0, s - 50, 20);
        dlg->setSaccades(saccHeader(), {saccadeSpan(50, 70)}, 0, positions,
                         QVector<double>(400, 1.0));
        p.window = dlg;
        dialogs.push(DialogAnswers::Answer(&toTheQueue));
        dialogs.push(QStringLiteral("info"));
        p.run = [dlg] { dlg->buttonPrint->click(); };
        break;
    }
    case MainSequencePrint: {
        auto dlg = std::make_shared<MainSequenceProfile>();
        dlg->setSaccades(saccHeader(), mainSequenceSaccades(300, false, 1000.0, 3), 1, false);
        p.window = dlg;
        dialogs.push(DialogAnswers::Answer(&toTheQueue));
        dialogs.push(QStringLiteral("info"));
        p.run = [dlg] { dlg->buttonPrint->click(); };
        break;
    }
    }
    return p;
}

// The page count of a PDF's page tree.
int pdfPages(const QByteArray &pdf)
{
    const int tree = pdf.indexOf("/Type /Pages");
    // Searching from the page tree onwards skips a count that belongs to an earlier object.
    const int count = tree < 0 ? -1 : pdf.indexOf("/Count ", tree);
    // Skips the 7 characters of "/Count " and reads up to the line's end, so "10\n/Kids" gives 10.
    // A missing tree or count gives -1, which matches no expected number.
    return count < 0 ? -1 : pdf.mid(count + 7, 8).split('\n').first().trimmed().toInt();
}

} // namespace

void TestPrintQueue::initTestCase()
{
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
    QVERIFY(appConfig.setSignalsFile(m_settings.filePath(QStringLiteral("settings.sig"))));
    // The printouts are drawn in the temporary folder: one of the test's own.
    m_savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_temporary.path()));
}

void TestPrintQueue::cleanupTestCase()
{
    qputenv("TMPDIR", m_savedTmp);
}

void TestPrintQueue::printToAQueue_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("outcome");
    const char *const commands[]
        = {"print current page", "print range", "saccade profile print", "main sequence print"};
    const char *const outcomes[] = {"taken", "refused", "cancelled at the queue",
                                    "cancelled while printed", "temporary folder full"};
    // Four commands by five outcomes, less the three that cannot be cancelled while printing, make
    // 17 rows.
    for (int c = PrintCurrent; c <= MainSequencePrint; ++c) {
        for (int o = Taken; o <= TemporaryFolderFull; ++o) {
            // Only the range print lets its pages be cancelled.
            if (o == CancelledWhilePrinted && c != PrintRange)
                continue;
            QTest::addRow("%s, %s", commands[c], outcomes[o]) << c << o;
        }
    }
}

void TestPrintQueue::printToAQueue()
{
    QFETCH(int, command);
    QFETCH(int, outcome);
    DialogAnswers dialogs;
    FakePrintQueue queue;
    const QString refusal = outcome == Refused
        ? QStringLiteral("Destination \"Office\" is not accepting jobs.")
        : QStringLiteral("Job #12 canceled.");
    // Both outcomes take the same path through the queue and differ only in its words.
    if (outcome == Refused || outcome == CancelledAtTheQueue)
        queue.refuse(refusal);
    // Created after TMPDIR was changed, so it lies inside m_temporary; the last check lists files
    // only and does not trip over it.
    QTemporaryDir folder;
    Printing p = setUp(Command(command), folder.path(), dialogs);
    // Taken before the run, while all answers are still waiting: the number of dialogs the command
    // should open by itself.
    const int asked = dialogs.pending();
    {
        // The canceller and the size limit live only in this block, so they are gone before the
        // results are checked.
        std::unique_ptr<AtRunStep> canceller;
        if (outcome == CancelledWhilePrinted)
            canceller = std::make_unique<AtRunStep>(
                p.window.get(), progressAt(3),
                [](QProgressDialog *progress) { progress->cancel(); });
        std::unique_ptr<FileSizeLimit> full;
        if (outcome == TemporaryFolderFull) {
            // The row relies on each command's printout being larger than this limit.
            full = std::make_unique<FileSizeLimit>(4096);
            QVERIFY(full->isActive());
        }
        p.run();
    }

    // A refused or cancelled job still counts as submitted, since the queue answers only once it
    // is offered one.
    const bool offered = outcome == Taken || outcome == Refused || outcome == CancelledAtTheQueue;
    QCOMPARE(queue.submitted().size(), offered ? 1 : 0);
    if (outcome == Taken) {
        const QByteArray &pdf = queue.submitted().first().bytes;
        // The header and the end marker show a file that was not cut short, the page count that no
        // page is missing.
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.endsWith("%%EOF\n"));
        QCOMPARE(pdfPages(pdf), p.pages);
        QCOMPARE(queue.submitted().first().folder, m_temporary.path());
    }
    // A box for every printout not made but the one the user cancelled,
    // with the queue's words or the folder that could not hold it.
    const bool said = outcome != Taken && outcome != CancelledWhilePrinted;
    // An exact count catches both an unused answer and an unexpected box: a refused range print
    // gives 3 + 1 = 4.
    QCOMPARE(dialogs.requests().size(), asked + (said ? 1 : 0));
    if (said) {
        const DialogSeam::Request &box = dialogs.requests().last();
        QCOMPARE(box.icon, QMessageBox::Warning);
        if (outcome == TemporaryFolderFull)
            QVERIFY2(box.detail.contains(QDir::toNativeSeparators(m_temporary.path())),
                     qPrintable(box.detail));
        else
            QCOMPARE(box.detail, refusal);
    }
    // Checked for every outcome, so a failed or cancelled printout must remove its file too.
    QCOMPARE(QDir(m_temporary.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
