/*
 * Drives the save wizard through its widgets, from the source file to the written output, and
 * checks its pages, lists, texts and stored settings. A typical test writes a recording into the
 * test folder, creates a DialogAnswers to stand for the user in message boxes and file dialogs,
 * then creates a DataSaveDlg, calls setup with the source and a mode, and clicks on. Answers are
 * pushed before the click that opens a box, and the recorded requests are counted afterwards, so
 * an unexpected box shows as a failure. Arriving at the summary runs the checks of destination,
 * range, signals and labels; one more Next writes the output.
 */
#include "appconfig.h"
#include "datasavedlg.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "inifile.h"
#include "labelfixture.h"
#include "pathhelpers.h"
#include "separatordlg.h"
#include "wizardfixture.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace WizardFixture;

// The save wizard's pages, signal lists, summary checks, destination and
// settings.
class TestDataSaveDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void textModeToSummary();
    void dataModeToSummary();
    void unreadableSource_data();
    void unreadableSource();
    void pagesFollowModeAndFrequencies_data();
    void pagesFollowModeAndFrequencies();
    void listsKeepHeaderOrder();
    void mainSignalChoice();
    void summaryRefuses_data();
    void summaryRefuses();
    void destinationCheckOpensNothing_data();
    void destinationCheckOpensNothing();
    void separatorOfTheTable_data();
    void separatorOfTheTable();
    void existingOutputIsAskedFor_data();
    void existingOutputIsAskedFor();
    void destinationDialog_data();
    void destinationDialog();
    void defaultsWithoutSettings();
    void settingsRoundTrip();

private:
    // Used by tests that are about the summary and not the way to it. Signals, destination and
    // other choices have to be set on the dialog before the call, because the summary's checks run
    // on arrival.
    void goToSummary(DataSaveDlg &dlg);

    // Shared by the tests, which write their sources through it and build destinations from its
    // path. They create folders such as "sub" or "chosen" in it for each row and require mkdir to
    // succeed, so they rely on init to provide a folder without leftovers.
    Folders m_folders;
};

void TestDataSaveDlg::initTestCase()
{
    m_folders.initTestCase();
}

void TestDataSaveDlg::init()
{
    m_folders.init();
}

// Straight to the range page, then Next: the summary of the current choices.
void TestDataSaveDlg::goToSummary(DataSaveDlg &dlg)
{
    // Jumping to the range page passes over the signals page, where Next is disabled while the
    // output list is empty; otherwise the case without signals could not get to the summary.
    dlg.ui.stackMain->setCurrentIndex(DataSaveDlg::PageRange);
    // The page was set directly instead of with Next or Back, so the buttons are brought up to
    // date here. A click() on a disabled button does nothing, and the loop below ends on the
    // summary page alone.
    dlg.updateButtons();
    while (dlg.ui.stackMain->currentIndex() != DataSaveDlg::PageSummary)
        dlg.ui.buttonNext->click();
}

void TestDataSaveDlg::textModeToSummary()
{
    // Declared before the dialog, so it is in place for a box that the dialog opens at any time
    // from its constructor to its destructor.
    DialogAnswers answers;
    const QString source = m_folders.write(mixed());
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::TextMode);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Save as ascii wizard"));
    QCOMPARE(dlg.ui.labelFileSrc->text(), source);
    const QString dest = m_folders.path() + "/rec.txt";
    QCOMPARE(dlg.ui.editFileDest->text(), dest);
    QCOMPARE(dlg.ui.editInfoDest->toPlainText(), QStringLiteral("Generated test recording"));
    QCOMPARE(texts(dlg.ui.listInput), QStringList({"EOG H", "EOG V", "Pulse", "Gyro X"}));
    QVERIFY(!dlg.ui.buttonBack->isEnabled());

    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataSaveDlg::PageSignals));
    // No signal is chosen yet, so the signals page can't be left forwards.
    QVERIFY(!dlg.ui.buttonNext->isEnabled());
    // Selected in reverse on purpose: the output list must come out in the order of the header,
    // EOG H before Pulse, and not in the order of selection.
    dlg.ui.listInput->item(2)->setSelected(true);
    dlg.ui.listInput->item(0)->setSelected(true);
    click(dlg.ui.buttonAddSelected);
    QCOMPARE(texts(dlg.ui.listOutput), QStringList({"EOG H", "Pulse"}));

    click(dlg.ui.buttonNext);
    // This page is shown because the two signals have different frequencies, 1,000 and 250 Hz;
    // pagesFollowModeAndFrequencies covers the cases that pass over it.
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataSaveDlg::PageMainSignal));
    QCOMPARE(texts(dlg.ui.listMainSignal), QStringList({"EOG H (1,000 Hz)", "Pulse (250 Hz)"}));
    QCOMPARE(selectedRows(dlg.ui.listMainSignal), QList<int>({0}));

    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.labelFrameCountSrc->text(), QStringLiteral("100"));
    // 100 packets of 4 ms: the duration runs from the start of the first packet to the start of
    // the last, 99 * 4 = 396 ms, and not 400.
    QCOMPARE(dlg.ui.labelDurationSrc->text(), QStringLiteral("00:00:00.396"));
    click(dlg.ui.radioSelectedFragments);
    QVERIFY(dlg.ui.frameFragment->isEnabled());
    dlg.ui.spinFirst->setValue(10);
    dlg.ui.spinLast->setValue(19);

    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataSaveDlg::PageTextOptions));
    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataSaveDlg::PageSummary));
    QVERIFY(answers.requests().isEmpty());
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Save"));
    QVERIFY(dlg.ui.buttonNext->isEnabled());
    QCOMPARE(dlg.ui.labelFileDest->text(), dest);
    QCOMPARE(dlg.ui.labelInfoDest->text(), QStringLiteral("Generated test recording"));
    // Both ends of the range belong to it: 10 to 19 are 10 packets.
    QCOMPARE(dlg.ui.labelFrameRange->text(), QStringLiteral("from 10 to 19 (total 10)"));
    // The times are packet number times 4 ms: 10 * 4 = 40 and 19 * 4 = 76. The total is their
    // difference, 36 ms, so it covers nine steps although ten packets are saved.
    QCOMPARE(dlg.ui.labelTimeRange->text(),
             QStringLiteral("from 0s 40ms to 0s 76ms (total 0s 36ms)"));
    QCOMPARE(dlg.ui.labelSignals->text(), QStringLiteral("EOG H\nPulse\n"));
    // These members are filled in by the summary once its checks have passed; summaryRefuses sees
    // a signal count of 0 after a refusal.
    QCOMPARE(dlg.m_nSignalCount, 2);
    QCOMPARE(dlg.m_nFirstPacket, 10);
    QCOMPARE(dlg.m_nLastPacket, 19);
    // The check that the destination can be written leaves nothing behind.
    QVERIFY(!QFile::exists(dest));

    // On the summary this button reads Save: the click writes the file and closes the wizard. A
    // failure would show up as a request.
    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(answers.requests().isEmpty());
}

void TestDataSaveDlg::dataModeToSummary()
{
    DialogAnswers answers;
    DataSaveDlg dlg;
    // Checked before setup, to pin the mode that a freshly built dialog has.
    QCOMPARE(dlg.m_nMode, int(DataSaveDlg::DataFileMode));
    dlg.setup(m_folders.write(mixed()), DataSaveDlg::DataFileMode);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Save as binary wizard"));
    // The destination has the source's suffix here, so the proposed name needs the prefix to
    // differ from the source; in text mode the suffix alone makes the difference.
    QCOMPARE(dlg.ui.editFileDest->text(), m_folders.path() + "/copy of rec.vexa");

    click(dlg.ui.buttonNext);
    click(dlg.ui.buttonAddAll);
    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataSaveDlg::PageRange));
    QVERIFY(dlg.ui.radioTotalDuration->isChecked());
    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.stackMain->currentIndex(), int(DataSaveDlg::PageSummary));
    QVERIFY(dlg.ui.buttonNext->isEnabled());
    QCOMPARE(dlg.ui.labelFrameRange->text(), QStringLiteral("all frames"));
    QCOMPARE(dlg.ui.labelTimeRange->text(), QStringLiteral("whole duration"));
    QCOMPARE(dlg.ui.labelSignals->text(), QStringLiteral("EOG H\nEOG V\nPulse\nGyro X\n"));
    QCOMPARE(dlg.m_nFirstPacket, 0);
    // Packets count from 0, so the whole recording of 100 packets ends at 99.
    QCOMPARE(dlg.m_nLastPacket, 99);
    // Data mode has no main signal page, and the list stays empty even with signals of different
    // frequencies added.
    QCOMPARE(dlg.ui.listMainSignal->count(), 0);

    QList<SaveFragment> fragments;
    // With the total duration chosen there is a single fragment, which carries the destination
    // name unchanged. Saving by labels is what gives a name per label, as the label cases of
    // summaryRefuses show.
    QVERIFY(dlg.outputFragments(fragments));
    QCOMPARE(fragments.size(), 1);
    QCOMPARE(fragments.first().outputName, m_folders.path() + "/copy of rec.vexa");
    QCOMPARE(fragments.first().firstPacket, 0);
    QCOMPARE(fragments.first().lastPacket, 99);

    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(answers.requests().isEmpty());
}

void TestDataSaveDlg::unreadableSource_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("truncated header") << 0;
    QTest::newRow("no signals") << 1;
    QTest::newRow("missing file") << 2;
}

// Three ways for setup to fail, with the same message for each. The dialog must stay usable after
// it: one warning, no signals listed, no source name shown.
void TestDataSaveDlg::unreadableSource()
{
    QFETCH(int, kind);
    TestRecording::Recording r = mixed();
    if (kind == 0)
        r = TestRecording::damaged(r, TestRecording::Damage::TruncatedHeader);
    if (kind == 1)
        r.channels.clear();
    const QString source = kind == 2 ? m_folders.path() + "/none.vexa" : m_folders.write(r);

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::DataFileMode);
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().first().title, QStringLiteral("Save as binary wizard"));
    QCOMPARE(answers.requests().first().text,
             QStringLiteral("Cannot load data file information! Probably file format is incorrect "
                            "or data is corrupted."));
    QCOMPARE(dlg.ui.listInput->count(), 0);
    QVERIFY(dlg.ui.labelFileSrc->text().isEmpty());
    // Next must not lead an empty wizard on to a save: after this click it is disabled.
    dlg.ui.buttonNext->click();
    QVERIFY(!dlg.ui.buttonNext->isEnabled());
}

// Pages are written as their indexes: 0 file, 1 signals, 2 main signal, 3 range, 4 text options, 5
// summary. Modes are 0 for text and 1 for data. "forward" starts after the signals page,
// "backward" after the summary.
void TestDataSaveDlg::pagesFollowModeAndFrequencies_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("rows"); // of listInput, added one by one from the end
    QTest::addColumn<QList<int>>("forward");
    QTest::addColumn<QList<int>>("backward");
    QTest::addColumn<int>("mainSignals");

    // Rows 3 and 0 are Gyro X and EOG H, both at 1,000 Hz. The main signal list is filled with the
    // two, but there is nothing to choose between, so page 2 is passed over.
    QTest::newRow("text, one frequency")
        << 0 << QList<int> {3, 0} << QList<int> {3, 4, 5} << QList<int> {4, 3, 1, 0} << 2;
    // Row 2 is Pulse at 250 Hz. Together with EOG H at 1,000 Hz it makes the choice of a main
    // signal necessary, so page 2 appears in both directions.
    QTest::newRow("text, two frequencies")
        << 0 << QList<int> {2, 0} << QList<int> {2, 3, 4, 5} << QList<int> {4, 3, 2, 1, 0} << 2;
    QTest::newRow("data, two frequencies")
        << 1 << QList<int> {2, 0} << QList<int> {3, 5} << QList<int> {3, 1, 0} << 0;
    QTest::newRow("data, one frequency")
        << 1 << QList<int> {1} << QList<int> {3, 5} << QList<int> {3, 1, 0} << 0;
}

void TestDataSaveDlg::pagesFollowModeAndFrequencies()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, forward);
    QFETCH(QList<int>, backward);

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(mixed()), mode);
    dlg.show();
    click(dlg.ui.buttonNext);
    // A signal that is added leaves the input list and those below it move up. Rows are therefore
    // given from the highest down: taking row 2 first leaves row 0 where it was.
    for (int row : rows) {
        dlg.ui.listInput->item(row)->setSelected(true);
        click(dlg.ui.buttonAddSelected);
    }
    // QTEST compares with the column of that name directly, without a QFETCH for it.
    QTEST(dlg.ui.listMainSignal->count(), "mainSignals");
    // Without a page for it, no main signal is chosen.
    QVERIFY(dlg.ui.listMainSignal->selectedItems().isEmpty() || forward.first() == 2);

    QList<int> pages;
    // The page is noted after each click, so the list holds the pages arrived at: the starting
    // page is not in it and the summary is its last entry. The way back below is collected
    // likewise and ends with the file page.
    while (dlg.ui.stackMain->currentIndex() != DataSaveDlg::PageSummary) {
        click(dlg.ui.buttonNext);
        pages << dlg.ui.stackMain->currentIndex();
    }
    QCOMPARE(pages, forward);
    pages.clear();
    while (dlg.ui.stackMain->currentIndex() != DataSaveDlg::PageFile) {
        click(dlg.ui.buttonBack);
        pages << dlg.ui.stackMain->currentIndex();
    }
    QCOMPARE(pages, backward);
    QVERIFY(!dlg.ui.buttonBack->isEnabled());
    QVERIFY(answers.requests().isEmpty());
}

// Moves signals back and forth between the two lists. Whatever the order of the moves, both lists
// stay sorted by position in the header, and the enabled state of the four move buttons follows
// from what is listed and selected.
void TestDataSaveDlg::listsKeepHeaderOrder()
{
    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(mixed()), DataSaveDlg::TextMode);
    dlg.show();
    click(dlg.ui.buttonNext);
    QVERIFY(dlg.ui.buttonAddAll->isEnabled());
    QVERIFY(!dlg.ui.buttonAddSelected->isEnabled());
    QVERIFY(!dlg.ui.buttonRemoveAll->isEnabled());

    // A click toggles an item.
    QListWidget *input = dlg.ui.listInput;
    // A real mouse event on the viewport, unlike setSelected, goes through the list's selection
    // mode, which is what this checks. It needs the dialog shown and the signals page in front, so
    // that the item has a rectangle.
    QTest::mouseClick(input->viewport(), Qt::LeftButton, {},
                      input->visualItemRect(input->item(3)).center());
    QVERIFY(input->item(3)->isSelected());
    QVERIFY(dlg.ui.buttonAddSelected->isEnabled());
    click(dlg.ui.buttonAddSelected);
    // Gyro X has left the list, and row 1 is still EOG V. It is added second but must be listed
    // first.
    dlg.ui.listInput->item(1)->setSelected(true);
    click(dlg.ui.buttonAddSelected);
    QCOMPARE(texts(dlg.ui.listOutput), QStringList({"EOG V", "Gyro X"}));
    QCOMPARE(texts(dlg.ui.listInput), QStringList({"EOG H", "Pulse"}));
    // Moved items arrive unselected, so the remove button stays disabled until the user picks
    // something.
    QVERIFY(dlg.ui.listOutput->selectedItems().isEmpty());
    QVERIFY(!dlg.ui.buttonAddSelected->isEnabled());
    QVERIFY(dlg.ui.buttonRemoveAll->isEnabled());
    QVERIFY(!dlg.ui.buttonRemoveSelected->isEnabled());

    click(dlg.ui.buttonAddAll);
    QCOMPARE(texts(dlg.ui.listOutput), QStringList({"EOG H", "EOG V", "Pulse", "Gyro X"}));
    QVERIFY(!dlg.ui.buttonAddAll->isEnabled());

    dlg.ui.listOutput->item(3)->setSelected(true);
    dlg.ui.listOutput->item(0)->setSelected(true);
    QVERIFY(dlg.ui.buttonRemoveSelected->isEnabled());
    click(dlg.ui.buttonRemoveSelected);
    QCOMPARE(texts(dlg.ui.listInput), QStringList({"EOG H", "Gyro X"}));
    // The main signal list follows each change of the output list at once, without a visit to its
    // own page.
    QCOMPARE(texts(dlg.ui.listMainSignal), QStringList({"EOG V (1,000 Hz)", "Pulse (250 Hz)"}));
    click(dlg.ui.buttonRemoveAll);
    QCOMPARE(texts(dlg.ui.listInput), QStringList({"EOG H", "EOG V", "Pulse", "Gyro X"}));
    // The index stored with an item must still be the signal's number in the header after all the
    // moves, as row numbers alone would not identify a signal while some are in the other list.
    for (int i = 0; i < dlg.ui.listInput->count(); ++i)
        QCOMPARE(dlg.ui.listInput->item(i)->data(DataSaveDlg::SignalIndexRole).toInt(), i);
    QCOMPARE(dlg.ui.listMainSignal->count(), 0);
    QVERIFY(!dlg.ui.buttonRemoveAll->isEnabled());
    QVERIFY(!dlg.ui.buttonNext->isEnabled());
}

void TestDataSaveDlg::mainSignalChoice()
{
    TestRecording::Recording r = mixed();
    // 1 sample in 2000 ms is 0.5 Hz. The list shows whole hertz, and this one is rounded up to "1
    // Hz".
    r.channels.append(TestRecording::channel("Light", "LI", 1, 2000, 1, 1, 2));
    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(r), DataSaveDlg::TextMode);
    dlg.show();
    click(dlg.ui.buttonNext);
    // The three are selected together and moved with one click, so the rows don't shift in
    // between, unlike when signals are added one by one.
    for (int row : {4, 3, 2})
        dlg.ui.listInput->item(row)->setSelected(true);
    click(dlg.ui.buttonAddSelected);
    // Grouped digits, whole hertz.
    QCOMPARE(texts(dlg.ui.listMainSignal),
             QStringList({"Pulse (250 Hz)", "Gyro X (1,000 Hz)", "Light (1 Hz)"}));

    // Pulse, Gyro X (1,000 Hz) and Light: the fastest one is preselected.
    click(dlg.ui.buttonNext);
    QCOMPARE(selectedRows(dlg.ui.listMainSignal), QList<int>({1}));
    click(dlg.ui.buttonBack);

    // Two at the highest frequency: the lower signal index wins.
    dlg.ui.listInput->item(0)->setSelected(true);
    // EOG H enters at the top and pushes Gyro X from row 1 to row 2. The selection has to follow
    // the signal and not the row number.
    click(dlg.ui.buttonAddSelected);
    QCOMPARE(selectedRows(dlg.ui.listMainSignal), QList<int>({2}));
    // Without a selection, Next has to choose again. EOG H (index 0) and Gyro X (index 3) both
    // have 1,000 Hz, and the first one is taken.
    dlg.ui.listMainSignal->clearSelection();
    click(dlg.ui.buttonNext);
    QCOMPARE(selectedRows(dlg.ui.listMainSignal), QList<int>({0}));

    // The user's choice survives removing another signal, not its own removal.
    dlg.ui.listMainSignal->setCurrentRow(2); // Gyro X
    click(dlg.ui.buttonBack);
    dlg.ui.listOutput->item(1)->setSelected(true); // Pulse
    click(dlg.ui.buttonRemoveSelected);
    QCOMPARE(dlg.ui.listMainSignal->selectedItems().first()->text(),
             QStringLiteral("Gyro X (1,000 Hz)"));
    // With Pulse gone, row 1 is now Gyro X, the main signal itself. Its removal leaves no
    // selection, and the next visit to the page preselects the fastest of the rest, EOG H.
    dlg.ui.listOutput->item(1)->setSelected(true); // Gyro X
    click(dlg.ui.buttonRemoveSelected);
    QVERIFY(dlg.ui.listMainSignal->selectedItems().isEmpty());
    click(dlg.ui.buttonNext);
    QCOMPARE(dlg.ui.listMainSignal->selectedItems().first()->text(),
             QStringLiteral("EOG H (1,000 Hz)"));
}

namespace {

// The rows of summaryRefuses. Each value changes one thing in an otherwise valid setup, so the
// single message that comes up can be put down to that one cause.
enum RefusalCase {
    EmptyDestination,
    SourceAsDestination,
    SourceThroughDots,
    SourceThroughLink,
    MissingFolder,
    DestinationIsFolder,
    OnePacket,
    NoSignals,
    LabelsAfterTheEnd,
    LabelOutputIsSource,
    LabelOutputIsLabelFile
};

} // namespace

// The name clash has one message for five cases: the plain name, two detours to the same file, and
// two names that arise just when a label's place and text are added to the destination.
void TestDataSaveDlg::summaryRefuses_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("message");
    const QString sameName = "Input and destination files cannot have the same name!";
    QTest::newRow("empty destination") << int(EmptyDestination) << "No destination file name";
    QTest::newRow("source as destination") << int(SourceAsDestination) << sameName;
    QTest::newRow("source through ..") << int(SourceThroughDots) << sameName;
    QTest::newRow("source through a link") << int(SourceThroughLink) << sameName;
    QTest::newRow("missing folder")
        << int(MissingFolder) << "Cannot create destination file (No such file or directory)!";
    QTest::newRow("destination is a folder")
        << int(DestinationIsFolder) << "Cannot create destination file (Is a directory)!";
    // A single packet is both the first and the last one, and the summary doesn't accept such a
    // range.
    QTest::newRow("one packet") << int(OnePacket)
                                << "Invalid frame range (first greater then last)";
    QTest::newRow("no signals") << int(NoSignals) << "No signals selected!";
    QTest::newRow("labels after the end")
        << int(LabelsAfterTheEnd) << "None of the labels lies inside the recording.";
    QTest::newRow("label output is the source") << int(LabelOutputIsSource) << sameName;
    QTest::newRow("label output is the label file") << int(LabelOutputIsLabelFile) << sameName;
}

void TestDataSaveDlg::summaryRefuses()
{
    QFETCH(int, refusal);
    QFETCH(QString, message);

    const QString folder = m_folders.path();
    QVERIFY(QDir(folder).mkdir("sub"));
    // 100 ms packets; the labels file shares the source's base name.
    TestRecording::Recording r = single(10, 1000, 1, refusal == OnePacket ? 1 : 100);
    // Five packets of 100 ms make half a second, and the labels lie after it.
    if (refusal == LabelsAfterTheEnd)
        r.packetCount = 5;
    QString sourceName = "rec.vexa";
    // With x.vexa as the destination, the label at place 2 with the text "rest" would be saved as
    // "x F02 rest.vexa". Giving the source this name makes that output hit it.
    if (refusal == LabelOutputIsSource)
        sourceName = "x F02 rest.vexa";
    const QString source = m_folders.write(r, sourceName);
    const QString labels = folder + "/" + QFileInfo(source).baseName() + ".lab";
    QVERIFY(VexaLabel::save(labels, LabelFixture::labels()));
    // Kept to show at the end that a refused save did not touch its source, which matters most
    // where the destination leads to it.
    const QByteArray sourceBytes = fileBytes(source);

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source,
              refusal == LabelOutputIsLabelFile ? DataSaveDlg::TextMode
                                                : DataSaveDlg::DataFileMode);
    dlg.show();
    // Add all works although its page isn't in front: click() needs the button enabled, not
    // visible.
    if (refusal != NoSignals)
        dlg.ui.buttonAddAll->click();

    QString dest = folder + "/out.vexa";
    switch (refusal) {
    case EmptyDestination:
        dest.clear();
        break;
    case SourceAsDestination:
        dest = source;
        break;
    // The texts of the two paths differ, but "sub/.." leads back to the same folder. Comparing the
    // names as typed would let this pass.
    case SourceThroughDots:
        dest = folder + "/sub/../" + sourceName;
        break;
    // A symbolic link beside the source that points to it: the check has to compare what the paths
    // lead to.
    case SourceThroughLink:
        QVERIFY(QFile::link(source, folder + "/link.vexa"));
        dest = folder + "/link.vexa";
        break;
    case MissingFolder:
        dest = folder + "/none/out.vexa";
        break;
    case DestinationIsFolder:
        dest = folder + "/sub";
        break;
    case LabelOutputIsSource:
        dest = folder + "/x.vexa";
        break;
    case LabelOutputIsLabelFile:
        // The label at place 2 ("rest") would name rec F02 rest.lab.
        QVERIFY(QFile::copy(labels, folder + "/rec F02 rest.lab"));
        // setup has found rec.lab by the source's base name. Now the copy is loaded in its place,
        // so the label file in use is the very name that the second label's output would have.
        QVERIFY(dlg.ui.treeLabels->topLevelItemCount() > 0);
        dlg.loadLabels(folder + "/rec F02 rest.lab");
        dest = folder + "/rec.lab";
        break;
    default:
        break;
    }
    dlg.ui.editFileDest->setText(dest);
    // Names per label, and the check that labels lie inside the recording, matter just when saving
    // by labels is chosen.
    if (refusal == LabelsAfterTheEnd || refusal == LabelOutputIsSource
        || refusal == LabelOutputIsLabelFile)
        dlg.ui.radioLabels->click();

    goToSummary(dlg);
    // Exactly one box: the first check that fails ends the summary, and the user isn't led through
    // a row of messages.
    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &request = answers.requests().first();
    QCOMPARE(request.icon, QMessageBox::Warning);
    QCOMPARE(request.title, dlg.windowTitle());
    QCOMPARE(request.text, message);
    QVERIFY(!dlg.ui.buttonNext->isEnabled());
    // A refused summary stays blank and keeps no count, so a later step can't take up half-checked
    // values.
    QCOMPARE(dlg.m_nSignalCount, 0);
    QVERIFY(dlg.ui.labelSignals->text().isEmpty());
    QCOMPARE(fileBytes(source), sourceBytes);
    QVERIFY(!QFile::exists(folder + "/out.vexa"));
}

// The summary asks whether the save could write its destination as it does
// (beside the name, then renamed) without opening it: a named pipe there
// with no reader would block the open, and the wizard with it. A link that
// another user left in a shared folder is refused, as the save refuses it.
void TestDataSaveDlg::destinationCheckOpensNothing_data()
{
    QTest::addColumn<QString>("destination"); // "pipe", "others' link"
    QTest::addColumn<QString>("message"); // empty: the summary is reached
    QTest::newRow("named pipe without a reader") << "pipe" << QString();
    QTest::newRow("another user's link in a shared folder")
        << "others' link"
        << "Cannot create destination file (It is a link that another user made in a shared "
           "folder: it is not written through.)!";
}

void TestDataSaveDlg::destinationCheckOpensNothing()
{
    QFETCH(QString, destination);
    QFETCH(QString, message);
    const QString folder = m_folders.path();
    const QString source = m_folders.write(single(10, 1000, 1, 100));
    QString dest = folder + "/out.vexa";
    if (destination == "pipe") {
        // A named pipe without a reader: opening it for writing in the usual blocking way waits
        // until someone opens the other end.
        QCOMPARE(::mkfifo(QFile::encodeName(dest).constData(), 0600), 0);
    } else {
        // Giving the link to another user needs root. The skip comes before the thread is started,
        // so nothing is left running.
        if (::geteuid() != 0)
            QSKIP("a link of another user (lchown) needs root");
        QVERIFY(QDir(folder).mkdir("shared"));
        // World-writable with the sticky bit, as a shared temporary folder is: anyone may create
        // entries there, but not remove those of others.
        QCOMPARE(::chmod(QFile::encodeName(folder + "/shared").constData(), 01777), 0);
        dest = folder + "/shared/out.vexa";
        QVERIFY(QFile::link(folder + "/mine.vexa", dest));
        // lchown changes the owner of the link itself; chown would follow it to mine.vexa, which
        // doesn't exist. That the file is still missing at the end shows that nothing was written
        // through the link.
        QCOMPARE(::lchown(QFile::encodeName(dest).constData(), 65534, 65534), 0);
    }
    const QByteArray encoded = QFile::encodeName(dest);

    // Should the check block in an open of the pipe, a reader comes after
    // a while and the test fails rather than hangs.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool blocked = false;
    // Waits up to 20 seconds for the test to get past the summary. The condition is tested under
    // the mutex, so it makes no difference whether finished is set before or after the wait
    // begins.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }))
            return;
        blocked = true;
        // With O_NONBLOCK, opening a pipe for reading returns at once even without a writer, and
        // its arrival releases an open for writing that is waiting. The test can then go on and
        // report.
        const int reader = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0)
            ::close(reader);
    });
    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::DataFileMode);
    dlg.show();
    dlg.ui.buttonAddAll->click();
    dlg.ui.editFileDest->setText(dest);
    goToSummary(dlg);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_all();
    // Joined before any check that could leave the function, since destroying a std::thread that
    // is still joinable ends the program. After the join, blocked can be read without the mutex.
    watchdog.join();
    QVERIFY2(!blocked, "the destination check blocked in an open of the named pipe");

    if (message.isEmpty()) {
        QVERIFY(answers.requests().isEmpty());
        QVERIFY(dlg.ui.buttonNext->isEnabled());
        QCOMPARE(dlg.ui.labelFileDest->text(), dest);
    } else {
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().text, message);
        QVERIFY(!dlg.ui.buttonNext->isEnabled());
        QVERIFY(!QFile::exists(folder + "/mine.vexa"));
    }
    struct stat info;
    // lstat looks at the entry and doesn't follow a link. The pipe or link must still be what it
    // was: a save that had been tried would have renamed a regular file over the name.
    QCOMPARE(::lstat(encoded.constData(), &info), 0);
    QVERIFY(destination == "pipe" ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
}

// The rows cover the sources of a clash one at a time: the decimal mark of the numbers, the titles
// of the signal table, the signal names. The rows with false at the end differ in the one setting
// that removes the clash.
void TestDataSaveDlg::separatorOfTheTable_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("decimalPoint");
    QTest::addColumn<bool>("manySignals"); // "EOG H" and others, else "EOG" alone
    QTest::addColumn<bool>("signalTable");
    QTest::addColumn<QString>("separator"); // ',' or ' '
    QTest::addColumn<QString>("text"); // the table's text that holds it; empty: a number does
    QTest::addColumn<bool>("refused");

    QTest::newRow("comma, Polish numbers") << "pl_PL" << false << true << true << ","
                                           << "" << true;
    QTest::newRow("comma, German numbers") << "de_DE" << false << true << true << ","
                                           << "" << true;
    // The same locale as the first row, but with the decimal point chosen the numbers hold no
    // comma, and the separator is accepted.
    QTest::newRow("comma, Polish locale, decimal point") << "pl_PL" << true << true << true << ","
                                                         << "" << false;
    QTest::newRow("comma, English numbers") << "en_US" << false << true << true << ","
                                            << "" << false;
    // The single signal is named "EOG", without a blank, so the titles of the signal table are
    // what clashes here. Without that table, in the last row, the space is accepted.
    QTest::newRow("space, the signal table's titles") << "en_US" << false << false << true << " "
                                                      << "Signal No." << true;
    QTest::newRow("space, the signal names") << "en_US" << false << true << false << " "
                                             << "EOG H" << true;
    QTest::newRow("space, names without blanks") << "en_US" << false << false << false << " "
                                                 << "" << false;
}

// A separator that the table's numbers (a decimal comma) or texts (the
// signal table's titles, signal names with blanks) hold is refused with the
// reason: in the separator dialog, and on the summary when it came from the
// settings or the decimal mark, the signals or the signal table were chosen
// after it.
void TestDataSaveDlg::separatorOfTheTable()
{
    QFETCH(QString, locale);
    QFETCH(bool, decimalPoint);
    QFETCH(bool, manySignals);
    QFETCH(bool, signalTable);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(bool, refused);

    // The "locale" decimal mark follows the default locale, so it is set before the dialog is
    // built. It applies to the whole process and is put back to US English at the end for the
    // tests that follow.
    QLocale::setDefault(QLocale(locale));
    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(manySignals ? mixed() : single(1000, 1000, 4, 100)),
              DataSaveDlg::TextMode);
    dlg.show();
    dlg.ui.buttonAddAll->click();
    (decimalPoint ? dlg.ui.radioDecimalMarkPoint : dlg.ui.radioDecimalMarkLocale)->click();
    dlg.ui.checkSigInfo->setChecked(signalTable);

    // Acts as the user in the separator dialog: picks a mark and presses OK. It returns the
    // dialog's own result, so whether the mark was accepted is decided by the dialog and not by
    // the test.
    answers.push([separator](DialogSeam::Request &r) {
        auto *separators = qobject_cast<SeparatorDlg *>(r.dialog);
        (separator == "," ? separators->radioComa : separators->radioSpace)->click();
        separators->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant(separators->result());
    });
    // Answers the box that gives the reason for a refusal. When the mark is accepted it stays
    // unused, and the clear() further down drops it.
    answers.push(QVariant(int(QMessageBox::Ok)));
    dlg.ui.buttonSeparator->click();
    // After a refusal the wizard keeps the separator it had, the default tab.
    QCOMPARE(dlg.m_sSeparator, refused ? QStringLiteral("\t") : separator);
    // The expected message is built with the dialog's own clashText, so the test pins which clash
    // is found and not the wording.
    TableFormat::Clash clash;
    clash.kind = text.isEmpty() ? TableFormat::Clash::Number : TableFormat::Clash::Text;
    clash.mark = separator.at(0);
    clash.text = text;
    const QStringList reason {SeparatorDlg::clashText(separator, clash)};
    QCOMPARE(answers.messages(), refused ? reason : QStringList());

    answers.clear();
    // Setting the member passes by the separator dialog and its check, as a value read from the
    // settings would. The summary is then the last place where the clash can be noticed.
    dlg.m_sSeparator = separator;
    goToSummary(dlg);
    QCOMPARE(answers.messages(), refused ? reason : QStringList());
    QCOMPARE(dlg.ui.buttonNext->isEnabled(), !refused);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A typed name is confirmed when saving. The row through the file dialog uses text mode because
// data mode doesn't take an existing file there at all, as destinationDialog shows.
void TestDataSaveDlg::existingOutputIsAskedFor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("throughDialog");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("data, typed, no") << 1 << false << int(QMessageBox::No) << true << false;
    QTest::newRow("data, typed, yes") << 1 << false << int(QMessageBox::Yes) << true << true;
    QTest::newRow("text, typed, no") << 0 << false << int(QMessageBox::No) << true << false;
    // The file dialog has asked already.
    QTest::newRow("text, chosen") << 0 << true << 0 << false << true;
}

void TestDataSaveDlg::existingOutputIsAskedFor()
{
    QFETCH(int, mode);
    QFETCH(bool, throughDialog);
    QFETCH(int, answer);
    QFETCH(bool, asked);

    const QString dest = m_folders.path() + "/old.out";
    QFile old(dest);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write("keep me"), 7);
    old.close();

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(mixed()), mode);
    dlg.show();
    dlg.ui.buttonAddAll->click();
    if (throughDialog) {
        answers.push(dest);
        dlg.ui.buttonFileDest->click();
    } else {
        dlg.ui.editFileDest->setText(dest);
    }
    // The name has a suffix of its own, so the file dialog's way of completing names leaves it
    // alone and both ways give the same destination.
    QCOMPARE(dlg.ui.editFileDest->text(), dest);
    goToSummary(dlg);
    QVERIFY(dlg.ui.buttonNext->isEnabled());
    // The summary's check leaves the file as it was.
    QCOMPARE(fileBytes(dest), QByteArray("keep me"));
    // Drops the request of the file dialog, so the counts below start from zero and hold just what
    // pressing Save brings up.
    answers.clear();

    if (asked)
        answers.push(answer);
    dlg.ui.buttonNext->click();
    QCOMPARE(answers.requests().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(answers.requests().first().icon, QMessageBox::Question);
        QCOMPARE(answers.requests().first().text,
                 QString("The file %1 already exists. Do you want to replace it?").arg(dest));
        // No is the default, so pressing Enter without reading doesn't replace the file.
        QCOMPARE(answers.requests().first().defaultButton, QMessageBox::No);
    }
    QFETCH(bool, accepted);
    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    // Replaced by the output only when the user agreed.
    if (!accepted)
        QCOMPARE(fileBytes(dest), QByteArray("keep me"));
    else if (mode == DataSaveDlg::TextMode)
        QVERIFY(fileBytes(dest).startsWith("Number of signals: 4\n"));
    else
        QVERIFY(fileBytes(dest).startsWith(QByteArray::fromHex("F9D72C0A")));
}

// A name without a suffix gets that of the mode, unless "All files" is the chosen filter. In text
// mode an existing file is accepted, in data mode it is refused with a warning and the destination
// stays as it was.
void TestDataSaveDlg::destinationDialog_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer"); // in the folder "chosen"; empty: cancelled
    QTest::addColumn<bool>("allFiles");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("expected"); // empty: unchanged
    QTest::addColumn<bool>("warned");

    QTest::newRow("text, suffix added") << 0 << "out" << false << false << "out.txt" << false;
    QTest::newRow("text, all files") << 0 << "out" << true << false << "out" << false;
    QTest::newRow("text, own suffix") << 0 << "out.dat" << false << false << "out.dat" << false;
    QTest::newRow("text, existing") << 0 << "old.txt" << false << true << "old.txt" << false;
    QTest::newRow("data, suffix added") << 1 << "out" << false << false << "out.vexa" << false;
    QTest::newRow("data, all files") << 1 << "out" << true << false << "out" << false;
    QTest::newRow("data, existing") << 1 << "old.vexa" << false << true << "" << true;
    // The user picks "old", which doesn't exist, but the suffix turns it into old.vexa, which
    // does. The check therefore has to come after the suffix is added.
    QTest::newRow("data, existing once suffixed") << 1 << "old" << false << true << "" << true;
    QTest::newRow("cancelled") << 0 << "" << false << false << "" << false;
}

void TestDataSaveDlg::destinationDialog()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(bool, allFiles);
    QFETCH(bool, exists);
    QFETCH(QString, expected);
    QFETCH(bool, warned);

    const QString chosen = m_folders.path() + "/chosen";
    QVERIFY(QDir(m_folders.path()).mkdir("chosen"));
    if (exists) {
        // Creates the file under the name that the answer will end up as: "old" becomes old.vexa,
        // "old.txt" stays. Opening it for writing is enough to make it exist.
        QFile file(chosen + "/" + (answer.contains('.') ? answer : answer + ".vexa"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(m_folders.write(mixed()), mode);
    const QString before = dlg.ui.editFileDest->text();
    // An empty name is what a file dialog gives when it is cancelled.
    const QString name = answer.isEmpty() ? QString() : chosen + "/" + answer;
    if (allFiles)
        answers.push(DialogAnswers::fileWithFilter(name, "All files (*)"));
    else
        answers.push(name);
    dlg.ui.buttonFileDest->click();

    const DialogSeam::Request &request = answers.requests().first();
    QCOMPARE(request.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(request.title, QStringLiteral("Select destination file"));
    QCOMPARE(request.dir, documentsFolder());
    const QString own = mode == 0 ? "Ascii file (*.txt)" : "Vexa data file (*.vexa)";
    QCOMPARE(request.filter, own + ";;All files (*)");
    QCOMPARE(request.selectedFilter, own);

    QCOMPARE(dlg.ui.editFileDest->text(), expected.isEmpty() ? before : chosen + "/" + expected);
    QCOMPARE(answers.requests().size(), warned ? 2 : 1);
    if (warned)
        QCOMPARE(answers.requests().at(1).text,
                 QStringLiteral("Destination file already exists! Please change the file name or "
                                "remove previous file"));
    // The folder is remembered for the next time, also when the name was refused.
    const QString dir = mode == 0 ? dlg.m_sDirAscii : dlg.m_sDirBinary;
    // Each mode remembers a folder of its own. Cancelling leaves it at the documents folder, since
    // no folder was chosen.
    QCOMPARE(dir, answer.isEmpty() ? documentsFolder() : chosen);
}

void TestDataSaveDlg::defaultsWithoutSettings()
{
    DialogAnswers answers;
    DataSaveDlg dlg;
    for (QCheckBox *check : {dlg.ui.checkTime, dlg.ui.checkProgram, dlg.ui.checkOrgData,
                             dlg.ui.checkDate, dlg.ui.checkDataInfo, dlg.ui.checkSigInfo})
        QVERIFY(check->isChecked());
    QVERIFY(dlg.ui.radioDecimalMarkLocale->isChecked());
    QVERIFY(dlg.ui.radioSaveCalibrated->isChecked());
    QVERIFY(dlg.ui.radioTotalDuration->isChecked());
    // The fragment fields are locked while the total duration is chosen; textModeToSummary shows
    // them enabled after the other choice.
    QVERIFY(!dlg.ui.frameFragment->isEnabled());
    QVERIFY(!dlg.ui.frame_2->isEnabled());
    QCOMPARE(dlg.m_sSeparator, QStringLiteral("\t"));
    // A tab can't be seen in a label, so it is shown by name; a mark such as ";" is shown as it
    // is.
    QCOMPARE(dlg.ui.labelSeparator->text(), QStringLiteral("tab"));
    QCOMPARE(dlg.m_sDirAscii, documentsFolder());
    QCOMPARE(dlg.m_sDirBinary, documentsFolder());
    QCOMPARE(dlg.size(), QSize(627, 556));
    QVERIFY(dlg.ui.labelTitlePage1->font().bold());
    QCOMPARE(dlg.ui.labelNumPage4->text(), QStringLiteral("4/6"));
}

void TestDataSaveDlg::settingsRoundTrip()
{
    {
        IniFile ini;
        // The values mix true and false, and several differ from the defaults, so a setting that
        // isn't read shows up in the checks below.
        ini.setGroup("SAVE_WIZARD");
        ini.setValue("dir_binary", "/data/bin");
        ini.setValue("dir_ascii", "/data/txt");
        ini.writeBool("program", false);
        ini.writeBool("origin_file", true);
        ini.writeBool("date", false);
        ini.writeBool("time", true);
        ini.writeBool("data_info", false);
        ini.writeBool("signal_info", true);
        ini.setValue("separator", ";");
        ini.writeBool("decimal_mark_locale", false);
        ini.writeBool("save_calibrated", false);
        // An entry the wizard doesn't know, in its own group, against one in another group:
        // storing the settings drops the first and must leave the second alone.
        ini.setValue("old_key", "1");
        ini.setGroup("OTHER");
        ini.setValue("kept", "yes");
        QVERIFY(ini.save(appConfig.configFile()));
    }

    DialogAnswers answers;
    {
        DataSaveDlg dlg;
        QVERIFY(!dlg.ui.checkProgram->isChecked());
        QVERIFY(dlg.ui.checkOrgData->isChecked());
        QVERIFY(!dlg.ui.checkDate->isChecked());
        QVERIFY(dlg.ui.checkTime->isChecked());
        QVERIFY(!dlg.ui.checkDataInfo->isChecked());
        QVERIFY(dlg.ui.checkSigInfo->isChecked());
        QVERIFY(dlg.ui.radioDecimalMarkPoint->isChecked());
        QVERIFY(dlg.ui.radioSaveRaw->isChecked());
        QCOMPARE(dlg.ui.labelSeparator->text(), QStringLiteral(";"));
        QCOMPARE(dlg.m_sDirBinary, QStringLiteral("/data/bin"));
        QCOMPARE(dlg.m_sDirAscii, QStringLiteral("/data/txt"));

        dlg.ui.checkProgram->setChecked(true);
        dlg.ui.checkTime->setChecked(false);
        dlg.ui.radioDecimalMarkLocale->click();
        QVERIFY(!dlg.ui.radioDecimalMarkPoint->isChecked());
        // The calibration pair is a group of its own.
        QVERIFY(dlg.ui.radioSaveRaw->isChecked());
        // Sets the separator straight on the dialog and reports it as accepted, without pressing
        // its buttons: what is tested here is that the wizard takes the value over.
        answers.push([](DialogSeam::Request &r) {
            auto *separator = qobject_cast<SeparatorDlg *>(r.dialog);
            separator->setSeparator("\t");
            return QVariant(int(QDialog::Accepted));
        });
        dlg.ui.buttonSeparator->click();
        QCOMPARE(dlg.ui.labelSeparator->text(), QStringLiteral("tab"));
        // Cancel stores the options as Save does.
        dlg.show();
        dlg.ui.buttonCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    // Read from the file again, and not from the dialog, to see what was really stored. The
    // folders are unchanged because no file dialog was used.
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    ini.setGroup("SAVE_WIZARD");
    QCOMPARE(ini.readString("dir_binary", ""), QStringLiteral("/data/bin"));
    QCOMPARE(ini.readString("dir_ascii", ""), QStringLiteral("/data/txt"));
    // The fallback passed to each readBool is the opposite of the expected value, so a key missing
    // from the file fails the check instead of passing by its default.
    QCOMPARE(ini.readBool("program", false), true);
    QCOMPARE(ini.readBool("origin_file", false), true);
    QCOMPARE(ini.readBool("date", true), false);
    QCOMPARE(ini.readBool("time", true), false);
    QCOMPARE(ini.readBool("data_info", true), false);
    QCOMPARE(ini.readBool("signal_info", false), true);
    QCOMPARE(ini.readString("separator", ""), QStringLiteral("\t"));
    QCOMPARE(ini.readBool("decimal_mark_locale", false), true);
    QCOMPARE(ini.readBool("save_calibrated", true), false);
    // The window's state is stored in the same group as the options, under key names that
    // appConfig provides.
    QVERIFY(ini.hasKey(appConfig.winMaxKey()));
    QVERIFY(ini.hasKey(appConfig.winPosKey()));
    QVERIFY(ini.hasKey(appConfig.winSizeKey()));
    QVERIFY(!ini.hasKey("old_key"));
    QCOMPARE(ini.readString("OTHER", "kept", ""), QStringLiteral("yes"));

    // What was stored is what the next wizard starts with.
    DataSaveDlg next;
    QVERIFY(next.ui.checkProgram->isChecked());
    QVERIFY(!next.ui.checkTime->isChecked());
    QVERIFY(next.ui.radioDecimalMarkLocale->isChecked());
    QVERIFY(next.ui.radioSaveRaw->isChecked());
    QCOMPARE(next.m_sSeparator, QStringLiteral("\t"));
}

// Creates a QApplication, which the widgets need.
QTEST_MAIN(TestDataSaveDlg)
#include "tst_datasavedlg.moc"
