/*
 * Drives the save dialog against generated recordings and checks the files and messages that come
 * out. A test writes a recording through the shared m_folders, lets prepare() load it and choose
 * signals, then saves either by clicking Next on the summary page or by calling a writer directly
 * through save(). DialogAnswers records the dialogs raised on the way, so a test can demand none
 * or check the exact text. Text output is read back with lines() and rows(), data files with
 * VexaReader. The dialog has to be prepared before any save, since the writers work on the signals
 * chosen there.
 */
#include "datasavedlg.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "vodadivididazu.h"
#include "vexareader.h"
#include "wizardfixture.h"

#include <QProgressDialog>
#include <QTimer>
#include <QtTest>
#include <cstring>

using namespace WizardFixture;

// The save wizard's two writers inside the wizard: what Save writes, the
// messages of a run that cannot go on, and a cancel through the progress
// dialog.
class TestDataSaveDlgOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void textThroughTheWizard();
    void dataFileThroughTheWizard();
    void sourceUnreadableAtSave_data();
    void sourceUnreadableAtSave();
    void openFailureOnTheSecondOfThree_data();
    void openFailureOnTheSecondOfThree();
    void cancelThroughTheProgressDialog_data();
    void cancelThroughTheProgressDialog();
    void unknownKindRefused();
    void savedFromTheFileBrowser_data();
    void savedFromTheFileBrowser();

private:
    // The wizard on source with the listInput rows moved to the output.
    void prepare(DataSaveDlg &dlg, const QString &source, int mode, const QList<int> &rows);
    void save(DataSaveDlg &dlg, int mode, const QList<SaveFragment> &fragments);

    // Shared by all tests; Qt Test calls init() before each test function and each data row, which
    // passes the call on to this fixture.
    Folders m_folders;
};

void TestDataSaveDlgOutput::initTestCase()
{
    m_folders.initTestCase();
}

void TestDataSaveDlgOutput::init()
{
    m_folders.init();
}

// setup() has to come first, because the rows are looked up in the list afterwards. Each row must
// exist in listInput: item() gives null for a row outside the list and the result is used
// unchecked.
void TestDataSaveDlgOutput::prepare(DataSaveDlg &dlg, const QString &source, int mode,
                                    const QList<int> &rows)
{
    dlg.setup(source, mode);
    for (int row : rows)
        dlg.ui.listInput->item(row)->setSelected(true);
    dlg.ui.buttonAddSelected->click();
}

// Calls the writer for the mode directly, without the wizard pages, so a test can give its own
// paths and packet ranges. Both ends of a fragment count: {path, 0, 9} is ten packets.
void TestDataSaveDlgOutput::save(DataSaveDlg &dlg, int mode, const QList<SaveFragment> &fragments)
{
    if (mode == DataSaveDlg::TextMode)
        dlg.saveText(fragments);
    else
        dlg.saveBinary(fragments);
}

namespace {

// A closing newline leaves an empty last piece after the split, so "a\nb\n" would give three
// entries; dropping it leaves two. Just one such piece is removed, so a real blank line at the end
// still counts. An empty file gives an empty list.
QStringList lines(const QString &path)
{
    QStringList out = QString::fromUtf8(fileBytes(path)).split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The rows of a table: the lines after its column titles.
QStringList rows(const QString &path)
{
    const QStringList all = lines(path);
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].startsWith("No.\t"))
            return all.mid(i + 1);
    }
    // Without a title line the result is empty, the same as for a table with no rows, so the size
    // checks in the tests fail in both cases.
    return {};
}

} // namespace

void TestDataSaveDlgOutput::textThroughTheWizard()
{
    DialogAnswers answers;
    const TestRecording::Recording r = multiRate(3);
    DataSaveDlg dlg;
    // "Main" is signal 0 and signal 4: only the second is chosen.
    prepare(dlg, m_folders.write(r), DataSaveDlg::TextMode, {1, 4});
    dlg.ui.checkSigInfo->setChecked(false);
    dlg.ui.listMainSignal->item(1)->setSelected(true); // the second "Main"
    // Jumps straight to the summary page. updateButtons() is called before the click so that the
    // buttons match the new page; click() does nothing on a disabled button.
    dlg.ui.stackMain->setCurrentIndex(DataSaveDlg::PageSummary);
    dlg.updateButtons();
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(answers.requests().isEmpty());
    QCOMPARE(dlg.m_nSignalCount, 2);

    const QString out = m_folders.path() + "/rec.txt";
    QStringList text = lines(out);
    QCOMPARE(text.first(), QStringLiteral("Number of signals: 2"));
    QVERIFY(text.contains(QStringLiteral("No.\tSlow [deg]\tMain")));
    const QStringList table = rows(out);
    // Three packets with four "Main" samples each make 12 rows.
    QCOMPARE(table.size(), 12);
    // The "Main" column is expected as a whole number without decimals.
    const auto value = [&](int signal, int index) {
        return QString::number(qint64(TestRecording::expectedValue(r, signal, quint64(index))));
    };
    // The expected text is built with the default locale, so the decimal sign matches on any
    // machine, and without group separators.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Undoes the signal's scaling: subtract 1, divide by 4, three decimals. A stored 9 is thus
    // expected as 2 with three decimals.
    const auto slow = [&](int index) {
        return locale.toString((TestRecording::expectedValue(r, 1, quint64(index)) - 1.0) / 4.0,
                               'f', 3);
    };
    // "Slow" has one sample per packet against four of "Main", so its value is repeated over four
    // rows: row index 5 lies in packet 5 / 4 = 1 and index 11 in packet 2. The first column counts
    // from 1.
    QCOMPARE(table[0], "1\t" + slow(0) + "\t" + value(4, 0));
    QCOMPARE(table[5], "6\t" + slow(1) + "\t" + value(4, 5));
    QCOMPARE(table[11], "12\t" + slow(2) + "\t" + value(4, 11));
}

void TestDataSaveDlgOutput::dataFileThroughTheWizard()
{
    DialogAnswers answers;
    const TestRecording::Recording r = multiRate(20);
    DataSaveDlg dlg;
    // The rows are given as 4, 1, yet the checks below expect signal 1 first in the output and
    // signal 4 second: the source order holds, not the order of selection.
    prepare(dlg, m_folders.write(r), DataSaveDlg::DataFileMode, {4, 1});
    dlg.ui.editInfoDest->setPlainText("Two signals");
    dlg.ui.radioSelectedFragments->click();
    // Packets are counted from 0 and both ends are included, so 5 to 14 gives the ten packets
    // checked below.
    dlg.ui.spinFirst->setValue(5);
    dlg.ui.spinLast->setValue(14);
    dlg.ui.stackMain->setCurrentIndex(DataSaveDlg::PageSummary);
    dlg.updateButtons();
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(answers.requests().isEmpty());

    VexaReader out;
    QVERIFY(out.setFile(VexaString(m_folders.path() + "/copy of rec.vexa")));
    QVERIFY(out.checkIntegrity());
    QCOMPARE(out.header().packetCount(), quint32(10));
    QCOMPARE(out.header().description().toQString(), QStringLiteral("Two signals"));
    QCOMPARE(out.header().storingProgram().toQString(), QStringLiteral("Test recorder 1.0"));
    QCOMPARE(out.header().timeString().toQString(), QStringLiteral("09:05:07.045"));
    QCOMPARE(out.signalCount(), 2u);
    QCOMPARE(out.header().signal(1).name.toQString(), QStringLiteral("Main"));
    QCOMPARE(out.header().signal(1).sampleSize, 1u);
    // Ten packets hold 40 samples of "Main", starting at source sample 5 * 4 = 20. The slow signal
    // has one per packet, so it starts at 5 and is compared only for the first ten values of k.
    for (int k = 0; k < 40; ++k) {
        QCOMPARE(out.getSample(1, k).toDouble(),
                 TestRecording::expectedValue(r, 4, quint64(20 + k)));
        if (k < 10)
            QCOMPARE(out.getSample(0, k).toDouble(),
                     TestRecording::expectedValue(r, 1, quint64(5 + k)));
    }
}

void TestDataSaveDlgOutput::sourceUnreadableAtSave_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("text") << int(DataSaveDlg::TextMode);
    QTest::newRow("data file") << int(DataSaveDlg::DataFileMode);
}

void TestDataSaveDlgOutput::sourceUnreadableAtSave()
{
    QFETCH(int, mode);
    const QString source = m_folders.write(multiRate());
    DialogAnswers answers;
    DataSaveDlg dlg;
    prepare(dlg, source, mode, {0, 1});
    // Overwritten after prepare(), so the dialog has already read a good file and the failure can
    // only show up when saving reads the source again.
    QVERIFY(writeFileBytes(source, "damaged meanwhile"));
    const QString out = m_folders.path() + "/out";
    save(dlg, mode, {{out, 0, 2}});
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().first().title, dlg.windowTitle());
    QCOMPARE(answers.requests().first().text,
             QStringLiteral("Source file header cannot be read. File can be damaged or invalid."));
    QVERIFY(!QFile::exists(out));
}

void TestDataSaveDlgOutput::openFailureOnTheSecondOfThree_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("text") << int(DataSaveDlg::TextMode);
    QTest::newRow("data file") << int(DataSaveDlg::DataFileMode);
}

// The first file stays complete; neither the second nor the third is written.
void TestDataSaveDlgOutput::openFailureOnTheSecondOfThree()
{
    QFETCH(int, mode);
    const TestRecording::Recording r = multiRate(30);
    DialogAnswers answers;
    DataSaveDlg dlg;
    prepare(dlg, m_folders.write(r), mode, {0, 2});
    const QString dir = m_folders.path();
    // A directory with the name of the second output makes opening that file for writing fail.
    QVERIFY(QDir(dir).mkpath("rec F01 b"));
    save(dlg, mode,
         {{dir + "/rec F00 a", 0, 9}, {dir + "/rec F01 b", 10, 19}, {dir + "/rec F02 c", 20, 29}});

    QCOMPARE(answers.requests().size(), 1);
    const QString text = answers.requests().first().text;
    if (mode == DataSaveDlg::TextMode) {
        // The reason in brackets comes from the system and varies, so only the frame is compared.
        // The fixed parts take 43 characters, so a size above 45 proves that a reason of at least
        // three characters is there. The folder must not appear in the text.
        QVERIFY2(text.startsWith("Can't open destination file for writing (") && text.endsWith(")!")
                     && !text.contains(dir) && text.size() > 45,
                 qPrintable(text));
        QCOMPARE(rows(dir + "/rec F00 a").size(), 40);
    } else {
        QCOMPARE(text, "Can't open file " + dir + "/rec F01 b for writing.");
        VexaReader first;
        QVERIFY(first.setFile(VexaString(dir + "/rec F00 a")));
        QVERIFY(first.checkIntegrity());
        QCOMPARE(first.header().packetCount(), quint32(10));
    }
    QVERIFY(QFileInfo(dir + "/rec F01 b").isDir());
    QVERIFY(!QFile::exists(dir + "/rec F02 c"));
}

void TestDataSaveDlgOutput::cancelThroughTheProgressDialog_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("perFragment"); // rows or packets
    QTest::addColumn<QString>("label");
    // Progress counts table rows in text mode and packets in data file mode: 300 packets at four
    // rows each are 1200 rows. The label shows the file name without its ".out" ending.
    QTest::newRow("text") << int(DataSaveDlg::TextMode) << 1200
                          << "Saving data in the text file rec F01 b";
    QTest::newRow("data file") << int(DataSaveDlg::DataFileMode) << 300
                               << "Saving binary file rec F01 b";
}

// Cancelled in the second of three files: the first is complete, the second
// keeps what was written up to the cancel, the third is not written.
void TestDataSaveDlgOutput::cancelThroughTheProgressDialog()
{
    QFETCH(int, mode);
    QFETCH(int, perFragment);
    QFETCH(QString, label);
    const TestRecording::Recording r = multiRate(900);
    DialogAnswers answers;
    DataSaveDlg dlg;
    prepare(dlg, m_folders.write(r), mode, {0, 1});
    dlg.show();

    int cancelledAt = -1;
    QString shownLabel;
    QTimer canceller;
    // The timer fires whenever the save lets events run. It waits for one and a half fragments,
    // such as 1800 of 1200 per file, to land in the second file. Value and label are read before
    // cancel(), because cancelling resets the progress dialog.
    connect(&canceller, &QTimer::timeout, [&] {
        auto *progress = dlg.findChild<QProgressDialog *>();
        if (progress && progress->isVisible() && progress->value() >= perFragment * 3 / 2) {
            cancelledAt = progress->value();
            shownLabel = progress->labelText();
            progress->cancel();
            canceller.stop();
        }
    });
    canceller.start(0);
    const QString dir = m_folders.path();
    save(dlg, mode,
         {{dir + "/rec F00 a.out", 0, 299},
          {dir + "/rec F01 b.out", 300, 599},
          {dir + "/rec F02 c.out", 600, 899}});
    QVERIFY(answers.requests().isEmpty());
    // Also fails if the canceller never ran, as cancelledAt is then still -1.
    QVERIFY(cancelledAt > perFragment && cancelledAt < 2 * perFragment);
    QCOMPARE(shownLabel, label);
    QVERIFY(!QFile::exists(dir + "/rec F02 c.out"));
    // The progress dialog has to be deleted by the end of the save, not just hidden.
    QVERIFY(!dlg.findChild<QProgressDialog *>());

    // Progress runs on across the files, so the first file's share is taken off: a cancel at 1900
    // rows leaves 700 in the second file. Row numbers restart in each file, so the last row there
    // is numbered 700.
    const qint64 held = cancelledAt - perFragment;
    if (mode == DataSaveDlg::TextMode) {
        QCOMPARE(rows(dir + "/rec F00 a.out").size(), perFragment);
        const QStringList second = rows(dir + "/rec F01 b.out");
        QCOMPARE(second.size(), int(held));
        QVERIFY(second.last().startsWith(QString::number(held) + "\t"));
    } else {
        for (const char *name : {"rec F00 a.out", "rec F01 b.out"}) {
            VexaReader out;
            QVERIFY(out.setFile(VexaString(dir + "/" + name)));
            // A cancelled data file must still be valid, with a packet count in its header that
            // matches what was written.
            QVERIFY2(out.checkIntegrity(), out.lastError().c_str());
            QCOMPARE(qint64(out.header().packetCount()),
                     QString(name) == "rec F00 a.out" ? qint64(perFragment) : held);
        }
    }
}

// One channel gets value type 0 before the recording is written. The save must stop with a single
// message naming the signal, and without creating the output file.
void TestDataSaveDlgOutput::unknownKindRefused()
{
    TestRecording::Recording r = multiRate();
    r.channels[3].valueType = 0;
    DialogAnswers answers;
    DataSaveDlg dlg;
    prepare(dlg, m_folders.write(r), DataSaveDlg::DataFileMode, {0, 3});
    const QString out = m_folders.path() + "/out.vexa";
    dlg.saveBinary({{out, 0, 2}});
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text,
             QStringLiteral("The signal Third holds values of an unknown type and cannot be "
                            "saved in a data file."));
    QVERIFY(!QFile::exists(out));
}

void TestDataSaveDlgOutput::savedFromTheFileBrowser_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("output");
    QTest::newRow("Save as text") << true << "Save as ascii wizard" << "rec.txt";
    QTest::newRow("Save as...") << false << "Save as binary wizard" << "copy of rec.vexa";
}

// The File browser's buttons run the wizard on the shown file in their mode,
// and Save there writes the output.
void TestDataSaveDlgOutput::savedFromTheFileBrowser()
{
    QFETCH(bool, text);
    QFETCH(QString, title);
    QFETCH(QString, output);
    const TestRecording::Recording r = multiRate(5);
    const QString source = m_folders.write(r);
    VodaDiviDidazu window;
    DialogAnswers answers;
    window.openFile(source);
    QVERIFY(answers.requests().isEmpty());
    QVERIFY(window.buttonSaveAscii->isEnabled() && window.buttonSaveBinary->isEnabled());

    bool ran = false;
    // The handler stands in for the user while the click below is being handled. For any other
    // dialog it answers Rejected and leaves ran false, which fails the test afterwards.
    answers.push([&](DialogSeam::Request &request) {
        auto *dlg = qobject_cast<DataSaveDlg *>(request.dialog);
        if (!dlg)
            return QVariant(int(QDialog::Rejected));
        ran = true;
        // QCOMPARE returns without a value when it fails, which the outer lambda cannot do as it
        // returns a QVariant. The inner lambda takes that return, and the outer one still hands
        // back the dialog's result.
        [&] {
            QCOMPARE(request.parent, static_cast<QWidget *>(&window));
            QCOMPARE(dlg->windowTitle(), title);
            QCOMPARE(dlg->m_sFileName, source);
            dlg->ui.buttonAddAll->click();
            dlg->ui.stackMain->setCurrentIndex(DataSaveDlg::PageSummary);
            dlg->updateButtons();
            dlg->ui.buttonNext->click();
        }();
        return QVariant(dlg->result());
    });
    (text ? window.buttonSaveAscii : window.buttonSaveBinary)->click();
    QVERIFY(ran);
    // The wizard itself is the one request; a message box during the save would make it two.
    QCOMPARE(answers.requests().size(), 1);

    const QString path = m_folders.path() + "/" + output;
    if (text) {
        // Five packets with four rows each.
        QCOMPARE(rows(path).size(), 5 * 4);
    } else {
        VexaReader out;
        QVERIFY(out.setFile(VexaString(path)));
        QVERIFY(out.checkIntegrity());
        QCOMPARE(out.header().packetCount(), quint32(5));
        QCOMPARE(out.signalCount(), quint32(r.channels.size()));
    }
}

// Supplies main() with the application object that the widgets need. The .moc include has to
// follow because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestDataSaveDlgOutput)
#include "tst_datasavedlgoutput.moc"
