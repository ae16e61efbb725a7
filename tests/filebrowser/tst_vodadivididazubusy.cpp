/*
 * Starts a long command of the window and, from inside it, tries the window's other commands to
 * prove that they are refused. Each data row prepares a recording, queues the dialog answers its
 * command needs, arms a hook and clicks the button; that click returns only when the run is over.
 * In between, the hook calls triggerEverything(), which clicks the usable buttons and records the
 * outcome in a BusyStep. Afterwards state() must equal the text taken before the run, and the
 * buttons tried are clicked again to see that they respond.
 */
#include "appconfig.h"
#include "browseranswers.h"
#include "busystep.h"
#include "dataprocessingdlg.h"
#include "datasavedlg.h"
#include "demorecording.h"
#include "samplefixture.h"
#include "testrecording.h"
#include "vodadivididazu.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using BrowserAnswers::chooseRow;
using TestRecording::channel;
using TestRecording::Recording;

// A command of the File browser while one of its runs lets events through
// (an export, gap filling, a wizard): every button, Escape on the run's
// progress and closing the window are refused until the run has ended, so
// the window still shows the file the run works on; each button works
// again afterwards.
class TestVodaDiviDidazuBusy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void commandDuringRun_data();
    void commandDuringRun();

private:
    // Stored as int in the data rows and used as keys for the button to click. The three exports
    // share one button and differ only in the file name and filter answered.
    enum Run { ExportText, ExportRaw, ExportWave, FillGaps, SaveWizard, ProcessingWizard };

    static QList<QPushButton *> buttons(VodaDiviDidazu &w);
    // The shown file, the window's title and the signal table.
    static QString state(const VodaDiviDidazu &w);
    static void triggerEverything(VodaDiviDidazu &w, QProgressDialog *progress, bool escape,
                                  DialogAnswers &dialogs, BusyStep &step);

    // Settings are shared by all rows, whereas m_dir is replaced by init() before each row, so no
    // output file meets one from an earlier run.
    QTemporaryDir m_settings;
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestVodaDiviDidazuBusy::initTestCase()
{
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
}

void TestVodaDiviDidazuBusy::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QList<QPushButton *> TestVodaDiviDidazuBusy::buttons(VodaDiviDidazu &w)
{
    QList<QPushButton *> out;
    for (QPushButton *b : w.findChildren<QPushButton *>()) {
        // findChildren() also returns buttons of dialogs that are children of the window, such as
        // a progress dialog's Cancel. Comparing window() drops those.
        if (b->window() == &w && b->isEnabled() && b->isVisible())
            out << b;
    }
    return out;
}

QString TestVodaDiviDidazuBusy::state(const VodaDiviDidazu &w)
{
    // Joined into one string so that a single comparison covers file, title, validity, visibility
    // and signal names, and a failure prints all of it.
    QStringList parts = {w.m_sFileName, w.windowTitle(), QString::number(w.m_bFileValid),
                         QString::number(w.isVisible())};
    for (int i = 0; i < w.viewSignal->topLevelItemCount(); ++i)
        parts << w.viewSignal->topLevelItem(i)->text(0);
    return parts.join(QLatin1Char(' '));
}

void TestVodaDiviDidazuBusy::triggerEverything(VodaDiviDidazu &w, QProgressDialog *progress,
                                               bool escape, DialogAnswers &dialogs, BusyStep &step)
{
    // The state is taken once before the first click and once after the last, both inside the run,
    // so a change made by a click shows up even if the run's end would hide it.
    step.begin(progress, escape, dialogs, state(w));
    // The list is built once, before the first click; buttons that change state during the loop
    // keep their turn.
    for (QPushButton *button : buttons(w)) {
        step.give(button->objectName(), button, SIGNAL(clicked(bool)),
                  [button] { QTest::mouseClick(button, Qt::LeftButton); });
    }
    step.end(&w, dialogs, state(w));
}

void TestVodaDiviDidazuBusy::commandDuringRun_data()
{
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("value"); // the progress value at which the commands come
    QTest::addColumn<bool>("escape");

    QTest::newRow("text export") << int(ExportText) << 1 << false;
    QTest::newRow("text export, Escape") << int(ExportText) << 1 << true;
    QTest::newRow("raw export, Escape") << int(ExportRaw) << 1 << true;
    QTest::newRow("wave export") << int(ExportWave) << 1 << false;
    QTest::newRow("gap filling") << int(FillGaps) << 1 << false;
    QTest::newRow("gap filling, Escape") << int(FillGaps) << 1 << true;
    QTest::newRow("save wizard, Escape") << int(SaveWizard) << 1 << true;
    // The progress value plays no part in this row; the running flag decides when the commands
    // come.
    QTest::newRow("processing wizard") << int(ProcessingWizard) << 0 << false;
}

void TestVodaDiviDidazuBusy::commandDuringRun()
{
    QFETCH(int, run);
    QFETCH(int, value);
    QFETCH(bool, escape);

    QString shown;
    if (run == ProcessingWizard) {
        shown = m_dir->filePath(QStringLiteral("demo.vexa"));
        QVERIFY(DemoRecording::write(shown, 20));
    } else {
        Recording r;
        // Row 0 carries 4 samples per packet and row 1 a packet counter. With 20000 packets that
        // gives 80000 and 20000 samples, enough for the run to reach a progress step.
        r.channels = {channel("Eye movement", "eye", 400, 100, 1, 4, 2),
                      channel("Packet counter", "cnt", 10, 100, 2, 1, 2)};
        r.packetCount = 20000;
        QVector<quint64> eye;
        QVector<quint64> counters;
        for (quint32 p = 0; p < r.packetCount; ++p) {
            // Takes 1000 different values: packet 999 holds 999 and packet 1000 holds 0 again. The
            // answer 1000 in the gap filling case matches this.
            counters << p % 1000;
            for (int i = 0; i < 4; ++i)
                eye << (p * 4 + quint64(i)) % 30000;
        }
        shown = m_dir->filePath(QStringLiteral("rec.vexa"));
        QVERIFY(SampleFixture::writeRecording(shown, r, {eye, counters}));
    }
    // Its file name and its one signal differ from the shown recording, so opening it by mistake
    // would change state().
    Recording other;
    other.channels = {channel("Other", "oth", 10, 100, 1, 1, 2)};
    other.packetCount = 5;
    const QString otherPath = m_dir->filePath(QStringLiteral("other.vexa"));
    QVERIFY(TestRecording::writeFile(otherPath, other));

    VodaDiviDidazu w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    {
        // The block ends this queue before the one for the run is set up, and shows that opening
        // the recording raised no dialog.
        DialogAnswers none;
        w.openFile(shown);
        QVERIFY(none.requests().isEmpty());
    }
    const QString expected = state(w);
    // With a row selected, the export does not ask for a signal, so the first queued answer
    // reaches the save dialog.
    w.viewSignal->setCurrentItem(w.viewSignal->topLevelItem(0));

    DialogAnswers dialogs;
    // A command started inside the run would show the other recording.
    dialogs.setFallback([&otherPath](DialogSeam::Request &r) {
        return r.kind == DialogSeam::Request::OpenFile ? QVariant(otherPath) : QVariant();
    });
    const QString out = m_dir->filePath(QStringLiteral("out"));
    // True only during the click that starts a wizard's run. The lambdas hold it by reference, so
    // the hook sees the change while that click is still in progress.
    bool running = false;
    switch (run) {
    case ExportText:
        dialogs.push(DialogAnswers::fileWithFilter(out + ".txt", "Text file (*.txt)"));
        break;
    case ExportRaw:
        dialogs.push(DialogAnswers::fileWithFilter(out + ".bin", "Binary file (*.bin)"));
        break;
    case ExportWave:
        dialogs.push(DialogAnswers::fileWithFilter(out + ".wav", "Wave file (*.wav)"));
        break;
    case FillGaps:
        // In the order the command asks: the counter signal in row 1, the counter size, then the
        // output file.
        dialogs.push(chooseRow(1));
        dialogs.push(1000);
        dialogs.push(DialogAnswers::fileWithFilter(out + ".vexa", "Vexa data file (*.vexa)"));
        break;
    case SaveWizard:
        dialogs.push([&running](DialogSeam::Request &r) {
            auto *dlg = qobject_cast<DataSaveDlg *>(r.dialog);
            if (!dlg)
                return QVariant(int(QDialog::Rejected));
            dlg->ui.buttonAddAll->click();
            // Jumps over the pages between, so updateButtons() is called by hand to bring the
            // buttons in line with the new page.
            dlg->ui.stackMain->setCurrentIndex(DataSaveDlg::PageSummary);
            dlg->updateButtons();
            running = true;
            dlg->ui.buttonNext->click();
            running = false;
            return QVariant(dlg->result());
        });
        break;
    case ProcessingWizard:
        dialogs.push([&running](DialogSeam::Request &r) {
            auto *dlg = qobject_cast<DataProcessingDlg *>(r.dialog);
            if (!dlg)
                return QVariant(int(QDialog::Rejected));
            // The first Next leaves the file page and still counts as preparation; the second
            // starts the processing, so only that one is enclosed by the flag.
            dlg->ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
            dlg->ui.buttonNext->click();
            running = true;
            dlg->ui.buttonNext->click();
            running = false;
            return QVariant(int(dlg->m_bProcessed ? QDialog::Accepted : QDialog::Rejected));
        });
        break;
    }

    BusyStep step;
    // The processing wizard is ready as soon as its flag is set, whatever progress dialog is
    // passed; the other runs wait for their progress value.
    const auto ready = run == ProcessingWizard
        ? std::function<bool(QProgressDialog *)>([&running](QProgressDialog *) { return running; })
        : progressAt(value);
    // Must be armed before the click below, which does not return until the run has ended.
    AtRunStep hook(&w, ready, [&](QProgressDialog *progress) {
        triggerEverything(w, progress, escape, dialogs, step);
    });
    const QMap<int, QPushButton *> runs
        = {{ExportText, w.buttonExport},    {ExportRaw, w.buttonExport},
           {ExportWave, w.buttonExport},    {FillGaps, w.buttonFillGaps},
           {SaveWizard, w.buttonSaveAscii}, {ProcessingWizard, w.buttonProcess}};
    runs.value(run)->click();
    hook.stop();

    // Every progress here stops its run when cancelled.
    step.verifyRefused(true);
    // Proves that the hook fired and got as far as a real command. Without it, a run that was
    // never interrupted could look like one that refused everything.
    QVERIFY(step.tried.contains(QStringLiteral("buttonOpen")));
    QVERIFY(w.isVisible());
    QCOMPARE(state(w), expected);

    // Every button refused during the run works after it.
    DialogAnswers after;
    QStringList refusedAfter;
    for (QPushButton *button : buttons(w)) {
        // Close would take the window away from the buttons still to come; the w.close() at the
        // end covers it.
        if (!step.tried.contains(button->objectName()) || button == w.buttonClose)
            continue;
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        // A button that is still blocked emits no clicked(). The names are collected so that one
        // failure lists them all.
        if (clicked.isEmpty())
            refusedAfter << button->objectName();
    }
    QCOMPARE(refusedAfter, QStringList());
    QVERIFY(w.close());
}

QTEST_MAIN(TestVodaDiviDidazuBusy)
#include "tst_vodadivididazubusy.moc"
