/*
 * Drives the window while no data file is shown and checks what it displays, what it stores and
 * what Open asks. Each test gets a new temporary folder whose settings file is absent at first. A
 * test that needs stored values writes them before it constructs the window, because the values
 * are expected in place as soon as the constructor returns. Closing the window writes its group
 * back, and storedGroup() then reads the lines in file order, so both content and order are
 * checked. Dialog answers are likewise queued before the button is clicked.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "pathhelpers.h"
#include "vodadivididazu.h"

#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest>

// The File browser window without a file: its form, settings, button states
// and the Open command.
class TestVodaDiviDidazu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsWithoutFile();
    void settingsRoundTrip();
    void closeStates_data();
    void closeStates();
    void nonNumberColumnWidth();
    void openDialog_data();
    void openDialog();
    void copyWithoutParameters();

private:
    void writeSettings(const QByteArray &text);
    QStringList storedGroup() const;

    // Owned by the fixture: init() creates it and cleanup() deletes it, so no settings carry over
    // from one test to the next. A test must not use it outside that span.
    QTemporaryDir *m_dir = nullptr;
};

void TestVodaDiviDidazu::init()
{
    m_dir = new QTemporaryDir;
    // When a check in init() fails, Qt Test skips the test function, so the bodies below can rely
    // on a usable folder.
    QVERIFY(m_dir->isValid());
    QVERIFY(appConfig.setConfigFile(m_dir->filePath(QStringLiteral("vexamanager3.ini"))));
    // startsWithoutFile() depends on the file being absent until the first close, and the other
    // tests on finding nothing but what they write themselves.
    QFile::remove(appConfig.configFile());
}

void TestVodaDiviDidazu::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void TestVodaDiviDidazu::writeSettings(const QByteArray &text)
{
    // A failed QVERIFY returns from this helper alone: the test is recorded as failed, but its
    // body runs on.
    QVERIFY(writeFileBytes(appConfig.configFile(), text));
}

// The key=value lines of the window's group, in file order.
QStringList TestVodaDiviDidazu::storedGroup() const
{
    return settingsGroupLines(appConfig.configFile(), QStringLiteral("DATAFILE_CENTER"));
}

void TestVodaDiviDidazu::startsWithoutFile()
{
    VodaDiviDidazu window;
    QCOMPARE(window.objectName(), QStringLiteral("VodaDiviDidazuBase"));
    QCOMPARE(window.windowTitle(), QStringLiteral("File browser"));
    QCOMPARE(window.size(), QSize(896, 761));
    QCOMPARE(window.m_nCounterSize, 100000u);
    QCOMPARE(window.m_sDirOpen, documentsFolder());
    QCOMPARE(window.m_sFilterSelRaw, QString());
    QVERIFY(window.m_sFileName.isEmpty());
    QVERIFY(!window.m_bFileValid);

    QStringList headers;
    for (int i = 0; i < window.viewSignal->columnCount(); ++i)
        headers << window.viewSignal->headerItem()->text(i);
    QCOMPARE(
        headers,
        QStringList({"Full name", "Short name", "Freq. [Hz]", "Samples/Packet", "Sample size [B]",
                     "Sample type", "Calib. unit", "Calib. factor", "Calib. offset"}));
    // Signals are addressed by row number, which matches their order in the file as long as
    // nothing sorts the rows.
    QVERIFY(!window.viewSignal->isSortingEnabled());
    QCOMPARE(window.treeTechnicalParameters->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(window.treeTechnicalParameters->headerItem()->text(1), QStringLiteral("Value"));

    // Without a file only Open, Import and Close can be used.
    for (QWidget *w : std::initializer_list<QWidget *> {
             window.viewSignal, window.groupNotes, window.groupTechnicalParameters,
             window.buttonSaveBinary, window.buttonSaveAscii, window.buttonExport,
             window.buttonFillGaps, window.buttonProcess, window.buttonAnalysis})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!window.buttonCopyParameters->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *> {window.buttonOpen, window.buttonImport,
                                                        window.buttonClose, window.groupBox_2})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // In a dialog, Enter presses a default or auto-default button, so one such button would let a
    // stray key start a command.
    for (QPushButton *b : window.findChildren<QPushButton *>())
        QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));

    // Construction writes nothing; the first close creates the file.
    QVERIFY(!QFile::exists(appConfig.configFile()));
    // Shown first, so that the isVisible() check after the click proves that the button closed the
    // window.
    window.show();
    QVERIFY(window.buttonClose->isEnabled());
    window.buttonClose->click();
    QVERIFY(!window.isVisible());
    QVERIFY(storedGroup().contains(QStringLiteral("counter_size=100000")));
}

// Follows the settings through a whole cycle: seeded file, first window, changes, close, file
// text, second window.
void TestVodaDiviDidazu::settingsRoundTrip()
{
    // The group stands between two foreign ones to show that rewriting it leaves its neighbours
    // alone. The nine widths all differ, so two swapped columns would be noticed.
    writeSettings("[AAA]\nx=1\n[DATAFILE_CENTER]\nold_key=1\ncounter_size=250\ndir_open=/data/rec\n"
                  "filter_sel_raw=WAV file (*.wav)\ncol_0=120\ncol_1=40\ncol_2=77\ncol_3=60\n"
                  "col_4=55\ncol_5=90\ncol_6=41\ncol_7=66\ncol_8=67\n[ZZZ]\ny=2\n");
    VodaDiviDidazu window;
    QCOMPARE(window.m_nCounterSize, 250u);
    QCOMPARE(window.m_sDirOpen, QStringLiteral("/data/rec"));
    QCOMPARE(window.m_sFilterSelRaw, QStringLiteral("WAV file (*.wav)"));
    const QList<int> widths = {120, 40, 77, 60, 55, 90, 41, 66, 67};
    for (int i = 0; i < widths.size(); ++i)
        QCOMPARE(window.viewSignal->columnWidth(i), widths.at(i));

    // Above 2147483647, the largest signed 32-bit value, but within the unsigned range; a detour
    // through int on saving or loading would change it.
    window.m_nCounterSize = 4000000000u;
    // Column 6 was read as 41. Finding 44 in the file shows that closing stores the current width
    // and not the one loaded.
    window.viewSignal->setColumnWidth(6, 44);
    window.show();
    window.move(30, 40);
    window.resize(1000, 700);
    QVERIFY(window.close());
    // The group is written anew: the old key is gone, the order is fixed.
    // The last column fills the shown window, so its width is whatever is left.
    const QStringList stored = storedGroup();
    // Three geometry lines, three plain settings and col_0 to col_7 make the 14 lines with known
    // values; col_8 is compared separately below.
    QCOMPARE(stored.mid(0, 14),
             QStringList({"win_max=0", "win_pos=30,40", "win_size=1000,700",
                          "counter_size=4000000000", "dir_open=/data/rec",
                          "filter_sel_raw=WAV file (*.wav)", "col_0=120", "col_1=40", "col_2=77",
                          "col_3=60", "col_4=55", "col_5=90", "col_6=44", "col_7=66"}));
    // The 14 lines above plus col_8. A surviving old_key would make it 16.
    QCOMPARE(stored.size(), 15);
    QCOMPARE(stored.last(), "col_8=" + QString::number(window.viewSignal->columnWidth(8)));
    const QByteArray text = fileBytes(appConfig.configFile());
    QVERIFY(text.startsWith("[AAA]\nx=1\n"));
    QVERIFY(text.contains("[ZZZ]\ny=2\n"));

    // A second window reads what the first stored.
    VodaDiviDidazu next;
    QCOMPARE(next.m_nCounterSize, 4000000000u);
    QCOMPARE(next.viewSignal->columnWidth(6), 44);
}

// The geometry column holds the lines expected at the start of the group, ahead of counter_size. A
// normal window stores three, a maximised one only win_max, a minimised one none.
void TestVodaDiviDidazu::closeStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("geometry");
    QTest::newRow("normal") << int(Qt::WindowNoState)
                            << QStringList({"win_max=0", "win_pos=30,40", "win_size=1000,700"});
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << QStringList({"win_max=1"});
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << QStringList();
}

void TestVodaDiviDidazu::closeStates()
{
    QFETCH(int, state);
    QFETCH(QStringList, geometry);
    // Seeded with a geometry that no row expects. In the minimised case the old three lines must
    // vanish too, not just stay unchanged.
    writeSettings("[DATAFILE_CENTER]\nwin_max=0\nwin_pos=1,2\nwin_size=3,4\n");
    VodaDiviDidazu window;
    window.show();
    window.move(30, 40);
    window.resize(1000, 700);
    // Comes after move() and resize(), so that the normal row closes with exactly the position and
    // size set above.
    window.setWindowState(Qt::WindowStates(state));
    QVERIFY(window.close());
    const QStringList stored = storedGroup();
    QCOMPARE(stored.mid(0, geometry.size()), geometry);
    // Three plain settings and nine column widths follow the geometry: 15 lines for normal, 13 for
    // maximised, 12 for minimised.
    QCOMPARE(stored.size(), geometry.size() + 3 + 9);
    QCOMPARE(stored.at(geometry.size()), QStringLiteral("counter_size=100000"));
    QCOMPARE(stored.last().left(6), QStringLiteral("col_8="));
}

void TestVodaDiviDidazu::nonNumberColumnWidth()
{
    // Read as 0: the column becomes as narrow as the header lets it be.
    writeSettings("[DATAFILE_CENTER]\ncol_3=wide\ncol_4=\ncol_5=80\n");
    VodaDiviDidazu window;
    // A second window reads the same file, which has no col_0, so this is the width a column gets
    // when nothing is stored for it.
    const int usual = VodaDiviDidazu().viewSignal->columnWidth(0);
    const int narrowest = window.viewSignal->header()->minimumSectionSize();
    // Without this difference the comparisons below could not tell a column narrowed by its bad
    // value from one that simply kept its usual width.
    QVERIFY(narrowest < usual);
    QCOMPARE(window.viewSignal->columnWidth(3), narrowest);
    QCOMPARE(window.viewSignal->columnWidth(4), narrowest);
    QCOMPARE(window.viewSignal->columnWidth(5), 80);
    QCOMPARE(window.viewSignal->columnWidth(0), usual);
}

void TestVodaDiviDidazu::openDialog_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the test folder; empty: cancelled
    QTest::addColumn<bool>("folderChanges");
    QTest::newRow("cancelled") << QString() << false;
    // Opening fails, the folder moves all the same.
    QTest::newRow("missing file") << "sub/missing.vexa" << true;
}

void TestVodaDiviDidazu::openDialog()
{
    QFETCH(QString, chosen);
    QFETCH(bool, folderChanges);
    writeSettings("[DATAFILE_CENTER]\ndir_open=/data/start\n");
    // The folder exists but the file in it does not, so it is the file that makes opening fail.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sub")));
    const QString path = chosen.isEmpty() ? QString() : m_dir->filePath(chosen);

    DialogAnswers dialogs;
    dialogs.push(path);
    // Answers the warning about the missing file. In the cancelled row no warning comes and this
    // answer stays unused.
    dialogs.push(int(QMessageBox::Ok));
    VodaDiviDidazu window;
    window.buttonOpen->click();

    QVERIFY(!dialogs.requests().isEmpty());
    const DialogSeam::Request &open = dialogs.requests().first();
    QCOMPARE(open.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(open.title, QStringLiteral("Select vexa data file"));
    QCOMPARE(open.dir, QStringLiteral("/data/start"));
    QCOMPARE(open.filter, QStringLiteral("Vexa data file (*.vexa);;All files (*)"));
    // On a choice, the remembered folder becomes the one that holds the chosen file, here "sub" in
    // the test folder; on cancel it keeps the stored value.
    QCOMPARE(window.m_sDirOpen,
             folderChanges ? m_dir->filePath(QStringLiteral("sub"))
                           : QStringLiteral("/data/start"));
    // The file dialog alone when cancelled, the file dialog and the warning when opening fails.
    QCOMPARE(dialogs.requests().size(), folderChanges ? 2 : 1);
    if (folderChanges) {
        const DialogSeam::Request &box = dialogs.requests().at(1);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("File browser"));
        // Only the beginning is compared: the path, then the start of the reader's own message on
        // the next line.
        QVERIFY2(box.text.startsWith("Can't open file " + path + "\nVexaReader::setFile"),
                 qPrintable(box.text));
    }
    QVERIFY(window.m_sFileName.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("File browser"));
    QVERIFY(!window.buttonExport->isEnabled());
}

void TestVodaDiviDidazu::copyWithoutParameters()
{
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    VodaDiviDidazu window;
    // Called directly because the button is disabled without a file, and click() on a disabled
    // button does nothing.
    window.on_buttonCopyParameters_clicked();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Creates the application object and runs the private slots. The moc include after it is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestVodaDiviDidazu)
#include "tst_vodadivididazu.moc"
