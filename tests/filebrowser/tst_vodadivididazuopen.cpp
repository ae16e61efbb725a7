/*
 * Opens recordings, sound or damaged on purpose, through openFile() and compares the message
 * boxes, the widgets and the bytes on disk with what the case expects. Many cases turn on one
 * relation: the packet count declared in the header against the number of packets the file's
 * length can hold. init() gives each test row a new folder and settings path, and cleanup()
 * deletes the folder again. Replies must be queued in a DialogAnswers before openFile() is called,
 * since the boxes are answered during that call and inspected after it.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "testrecording.h"
#include "vodadivididazu.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest>

using TestRecording::channel;
using TestRecording::Damage;
using TestRecording::Recording;

// Opening data files in the File browser: the integrity check, the repair
// offer and what the window shows.
class TestVodaDiviDidazuOpen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openAndRepair_data();
    void openAndRepair();
    void showsHeader();
    void durationWrapsAtADay();
    void copiesParameters();
    void refusalsWhileAFileIsShown_data();
    void refusalsWhileAFileIsShown();
    void fileGoneAfterTheQuestion_data();
    void fileGoneAfterTheQuestion();
    void outsideTextsStayPlain();
    void columnsFitTheirContents();

private:
    // Hex digest of a file's contents, so that a failed comparison prints two short strings
    // instead of binary data.
    static QByteArray hash(const QByteArray &bytes);
    QString write(const Recording &r, const QString &name = QStringLiteral("rec.vexa"));
    static QStringList texts(const DialogAnswers &dialogs);

    // Owned by the test: created in init(), deleted in cleanup(), and null between tests.
    QTemporaryDir *m_dir = nullptr;
};

// QLocale objects created later take this default, so expected texts such as "1,000.000" and
// "Wednesday, 5 March 2014" do not depend on the system running the tests.
void TestVodaDiviDidazuOpen::initTestCase()
{
    // Numbers and day names as the program shows them in an English system.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestVodaDiviDidazuOpen::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(appConfig.setConfigFile(m_dir->filePath(QStringLiteral("vexamanager3.ini"))));
    // The window has to start without stored settings. The result is ignored because the file need
    // not exist.
    QFile::remove(appConfig.configFile());
}

void TestVodaDiviDidazuOpen::cleanup()
{
    // Deleting the object also removes the folder and the recordings written into it.
    delete m_dir;
    m_dir = nullptr;
}

QByteArray TestVodaDiviDidazuOpen::hash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Returns the path of the written file. Writing under a name already used replaces that file,
// which refusalsWhileAFileIsShown() relies on to damage the file on show.
QString TestVodaDiviDidazuOpen::write(const Recording &r, const QString &name)
{
    return TestRecording::writeInto(m_dir->path(), r, name);
}

QStringList TestVodaDiviDidazuOpen::texts(const DialogAnswers &dialogs)
{
    QStringList out;
    for (const DialogSeam::Request &r : dialogs.requests())
        out << r.text;
    return out;
}

// Also serves openAndRepair() to tell the question, which has Yes and No, from the boxes that have
// only Ok.
static const char question[] = "The file you are trying to open is the valid vexa data file, which "
                               "seems to be corrupted.\nWould you like the VodaDiviDidazu to "
                               "repair it?";
static const char repaired[] = "The corrupted file has been succesfully repaired!";
static const char notRepaired[] = "Can't repair file \"%1\"!";
static const char noData[] = "The file does not contain any data!";

void TestVodaDiviDidazuOpen::openAndRepair_data()
{
    QTest::addColumn<QString>("file");
    // Rows that expect no question use 0, which equals QMessageBox::NoButton.
    QTest::addColumn<int>("answer"); // to the repair question
    QTest::addColumn<QStringList>("messages"); // %1: the path
    QTest::addColumn<QString>("log"); // debug line of the repair, %1: the path
    QTest::addColumn<QString>("detail"); // of the last box, %1: the path
    // Kept apart from valid, because a file can be shown with its header's values and still not be
    // usable.
    QTest::addColumn<int>("shownCount"); // -1: nothing shown
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("storedCount"); // -1: the file is unchanged

    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("exact length") << "exact" << 0 << QStringList() << "" << "" << 10 << true << -1;
    QTest::newRow("partial last packet")
        << "partial" << 0 << QStringList() << "" << "" << 10 << true << -1;
    QTest::newRow("count too low, yes")
        << "low" << yes << QStringList({question, repaired}) << "" << "" << 12 << true << 12;
    // Declining shows the seven packets the header declares, not the twelve present, and leaves
    // the file invalid.
    QTest::newRow("count too low, no")
        << "low" << no << QStringList({question}) << "" << "" << 7 << false << -1;
    // Closing the box without a choice has to act like No.
    QTest::newRow("count too low, box closed") << "low" << int(QMessageBox::NoButton)
                                               << QStringList({question}) << "" << "" << 7
                                               << false << -1;
    QTest::newRow("count too low, version 5, yes")
        << "low v5" << yes << QStringList({question, repaired}) << "" << "" << 12 << true << 12;
    // This variant keeps the count at another place and in another byte order, see the end of
    // openAndRepair().
    QTest::newRow("count too low, 2.0 variant, yes")
        << "low 2.0" << yes << QStringList({question, repaired}) << "" << "" << 12 << true << 12;
    // A failed repair is a refusal: the header describes data the file lacks.
    QTest::newRow("truncated, yes")
        << "truncated" << yes << QStringList({question, notRepaired})
        << "VodaDiviDidazu::repairFile(QString) - real data size (328) is smaller than size "
           "declared in the header (410), cannot repair file (%1)"
        << "real data size (328) is smaller than size declared in the header (410), cannot "
           "repair file (%1)"
        << -1 << false << -1;
    // A packet of the standard recording takes 4*2 + 1*1 + 2*4 + 1*8 + 2*4 + 1*8 = 41 bytes. Ten
    // declared packets make 410 bytes, while 328 bytes hold eight. Without the repair the declared
    // ten are shown, marked invalid.
    QTest::newRow("truncated, no")
        << "truncated" << no << QStringList({question}) << "" << "" << 10 << false << -1;
    // No repair is offered when header and data agree on nothing. The file is still shown, with
    // the count 0, but is not valid.
    QTest::newRow("zero packets") << "empty" << 0 << QStringList({noData}) << "" << "" << 0
                                  << false << -1;
    // The same zero in the header, but with packets behind it, leads to the repair question
    // instead of the "no data" message.
    QTest::newRow("zero packets in the header, data in the file, yes")
        << "uncounted" << yes << QStringList({question, repaired}) << "" << "" << 3 << true << 3;
    QTest::newRow("version 11") << "v11" << 0 << QStringList() << "" << "" << 10 << true << -1;
    // The question still comes, because reading works; the repair fails when it opens the file for
    // writing.
    QTest::newRow("read-only, yes")
        << "read-only" << yes << QStringList({question, notRepaired})
        << "VodaDiviDidazu::repairFile(QString) - can't open file %1"
        << "can't open file %1 (Permission denied)" << -1 << false << -1;
}

// Builds the recording named by the row, opens it with one queued answer, then checks in turn the
// boxes, the widgets and the file's bytes.
void TestVodaDiviDidazuOpen::openAndRepair()
{
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, log);
    QFETCH(QString, detail);
    QFETCH(int, shownCount);
    QFETCH(bool, valid);
    QFETCH(int, storedCount);

    Recording r = TestRecording::standard(file == "low v5" ? 5 : file == "v11" ? 11 : 12);
    if (file == "low 2.0")
        r = TestRecording::format20(7);
    if (file.startsWith("low") || file == "read-only") {
        // Seven packets declared, twelve written. With packets of 41 bytes the data is 12*41 + 5 =
        // 497 bytes, which holds twelve whole packets and a rest of five bytes.
        r.packetCount = 7;
        r.packetsWritten = 12;
        r.trailingBytes = 5; // a partial packet is not counted and stays
    } else if (file == "partial") {
        r = TestRecording::damaged(r, Damage::PartialLastPacket);
    } else if (file == "truncated") {
        r = TestRecording::damaged(r, Damage::MissingPackets);
    } else if (file == "empty") {
        r.packetCount = 0;
    } else if (file == "uncounted") {
        // Differs from "empty" only in the packets written, so the two rows show that the data
        // decides which box appears.
        r.packetCount = 0;
        r.packetsWritten = 3;
    }
    const QString path = write(r);
    // Taken before the window touches the file; the expected result is derived from these bytes.
    const QByteArray before = fileBytes(path);
    if (file == "read-only") {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        // Permissions do not stop root: the repair would succeed there and the row's expected
        // failure could not occur.
        QFile probe(path);
        if (probe.open(QIODevice::ReadWrite))
            QSKIP("file permissions do not apply to this user (root)");
    }

    // Has to be announced before the message is logged. QtTest also fails the test if an announced
    // message never arrives, so this checks that the line is written.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(log.arg(path)));
    DialogAnswers dialogs;
    // Answers the repair question. The result box that may follow has only Ok and needs no queued
    // answer.
    dialogs.push(answer);
    VodaDiviDidazu window;
    window.openFile(path);

    QStringList expected;
    // Only texts with a place marker go through arg(), which prints a warning when there is
    // nothing to replace.
    for (const QString &m : messages)
        expected << (m.contains("%1") ? m.arg(path) : m);
    QCOMPARE(texts(dialogs), expected);
    if (!expected.isEmpty())
        QCOMPARE(dialogs.requests().last().detail, detail.arg(path));
    // The question and the result boxes share icon, title and text format; just the buttons
    // differ.
    for (const DialogSeam::Request &box : dialogs.requests()) {
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("File browser"));
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.buttons,
                 box.text == QLatin1String(question)
                     ? QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                     : QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // Shown valid or not, or refused and nothing shown.
    const bool shown = shownCount >= 0;
    QCOMPARE(window.m_sFileName, shown ? path : QString());
    QCOMPARE(window.windowTitle(), shown ? "File browser - " + path : QStringLiteral("File browser"));
    QCOMPARE(window.labelCount->text(), shown ? QString::number(shownCount) : QString());
    QCOMPARE(window.labelTotalTime->text().isEmpty(), !shown);
    QCOMPARE(window.viewSignal->topLevelItemCount(), shown ? int(r.channels.size()) : 0);
    QCOMPARE(window.m_bFileValid, valid);
    // Saving, exporting and processing need sound data, so these buttons follow valid.
    for (QWidget *w : std::initializer_list<QWidget *> {
             window.buttonSaveBinary, window.buttonSaveAscii, window.buttonExport,
             window.buttonFillGaps, window.buttonProcess, window.buttonAnalysis})
        QCOMPARE(w->isEnabled(), valid);
    // The views follow shown instead: the header of an invalid file can still be read in the
    // window.
    for (QWidget *w : std::initializer_list<QWidget *> {window.viewSignal, window.groupNotes,
                                                        window.groupTechnicalParameters})
        QCOMPARE(w->isEnabled(), shown);

    // A refused or failed repair changes nothing; a repair only the count field.
    QByteArray after = before;
    if (storedCount >= 0) {
        // Below version 3 the count is at offset 4, lowest byte first. From version 3 on it is the
        // last four bytes of the header, highest byte first.
        const bool little = r.version < 3;
        const int at = little ? 4 : TestRecording::headerBytes(r).size() - 4;
        QByteArray field(4, '\0');
        // A count of 12 becomes 0C 00 00 00 in the little-endian case and 00 00 00 0C otherwise.
        for (int i = 0; i < 4; ++i)
            field[little ? i : 3 - i] = char((quint32(storedCount) >> (8 * i)) & 0xFF);
        after.replace(at, 4, field);
    }
    // Compares the whole file, so the samples, the other header fields and the five trailing bytes
    // must have survived the repair. With storedCount -1 nothing at all may have changed.
    QCOMPARE(hash(fileBytes(path)), hash(after));
    // Gives back the write permission taken in the read-only row before cleanup() removes the
    // folder.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Checks the texts of a sound file one by one, then opens a smaller file in the same window to see
// that nothing of the first remains.
void TestVodaDiviDidazuOpen::showsHeader()
{
    Recording r = TestRecording::standard(12);
    r.description = "First line\nsecond line";
    const QString path = write(r);
    DialogAnswers dialogs;
    VodaDiviDidazu window;
    window.openFile(path);
    // A sound file opens without a single box, so no answer was queued.
    QVERIFY(dialogs.requests().isEmpty());

    QCOMPARE(window.labelProgram->text(), QStringLiteral("Test recorder 1.0"));
    QCOMPARE(window.labelFileVersion->text(), QStringLiteral("12"));
    QCOMPARE(window.labelTime->text(), QStringLiteral("09:05:07.045"));
    QCOMPARE(window.labelDate->text(), QStringLiteral("Wednesday, 5 March 2014"));
    // Ten packets of 4 ms (1000 Hz, 4 samples per packet in signal 0).
    QCOMPARE(window.labelTotalTime->text(), QStringLiteral("00:00:00.040"));
    QCOMPARE(window.editNotes->toPlainText(), QStringLiteral("First line\nsecond line"));
    QVERIFY(window.editNotes->isReadOnly());

    QCOMPARE(window.treeTechnicalParameters->topLevelItemCount(), 2);
    const QTreeWidgetItem *gain = window.treeTechnicalParameters->topLevelItem(1);
    QCOMPARE(gain->text(0), QStringLiteral("Gain"));
    QCOMPARE(gain->text(1), QStringLiteral("12"));
    // The flags are compared whole, since the value column sets both its horizontal and its
    // vertical alignment.
    QCOMPARE(Qt::Alignment(gain->textAlignment(1)), Qt::AlignRight | Qt::AlignVCenter);

    // Row i is signal i; the calibration columns are filled calibrated or not.
    const QStringList rows[]
        = {{"Eye movement - horizontal", "eyex", "1,000.000", "4", "2", "signed int", "deg", "20",
            "-100"},
           {"Ambient light", "lit", "250.000", "1", "1", "unsigned int", "", "1", "0"},
           {"gyroscope - X", "gyrx", "500.000", "2", "4", "float", "deg/s", "0.5", "3"},
           {"Temperature", "temp", "250.000", "1", "8", "float", "", "1", "0"},
           {"Pulse oximeter - infrared", "pir", "500.000", "2", "4", "signed int", "", "1", "0"},
           {"Sample counter", "cnt", "250.000", "1", "8", "unsigned int", "", "1", "0"}};
    // A packet lasts 4 ms, which makes 250 packets a second. The rate column is the samples per
    // packet times 250: four give 1,000.000, two give 500.000 and one gives 250.000.
    QCOMPARE(window.viewSignal->topLevelItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QStringList shown;
        for (int c = 0; c < 9; ++c)
            shown << window.viewSignal->topLevelItem(i)->text(c);
        QCOMPARE(shown, rows[i]);
    }
    const QTreeWidgetItem *eye = window.viewSignal->topLevelItem(0);
    const Qt::Alignment horizontal[9]
        = {Qt::AlignLeft,    Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter,
           Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight};
    // The mask drops the vertical flags, so only the horizontal part is compared with the table.
    for (int c = 0; c < 9; ++c)
        QCOMPARE(Qt::Alignment(eye->textAlignment(c)) & Qt::AlignHorizontal_Mask, horizontal[c]);

    // Opening another file replaces everything.
    Recording other = TestRecording::standard(11);
    // Two signals instead of six, in a version 11 file: rows that were added to the old ones would
    // give eight, and the two parameters must be gone.
    other.channels.resize(2);
    other.storingProgram = "Other";
    const QString second = write(other, QStringLiteral("other.vexa"));
    window.openFile(second);
    QCOMPARE(window.windowTitle(), "File browser - " + second);
    QCOMPARE(window.labelProgram->text(), QStringLiteral("Other"));
    QCOMPARE(window.labelFileVersion->text(), QStringLiteral("11"));
    QCOMPARE(window.viewSignal->topLevelItemCount(), 2);
    QCOMPARE(window.treeTechnicalParameters->topLevelItemCount(), 0);
}

void TestVodaDiviDidazuOpen::durationWrapsAtADay()
{
    // One packet an hour, 25 of them.
    Recording r;
    r.channels = {channel("Battery", "volt", 1, 3600000, 2, 1, 1)};
    r.packetCount = 25;
    DialogAnswers dialogs;
    VodaDiviDidazu window;
    window.openFile(write(r));
    // 25 packets of one hour last 25 hours. The label shows a time of day, so the full 24 hours
    // drop out and one hour remains.
    QCOMPARE(window.labelTotalTime->text(), QStringLiteral("01:00:00.000"));
}

void TestVodaDiviDidazuOpen::copiesParameters()
{
    Recording r = TestRecording::standard(12);
    // The second parameter has an empty value and the text has no final line break.
    r.technicalParameters = "Serial\tA12\nMode\t";
    DialogAnswers dialogs;
    VodaDiviDidazu window;
    window.openFile(write(r));
    // Empties the clipboard first, so that text from an earlier test cannot satisfy the
    // comparison.
    QApplication::clipboard()->clear();
    QVERIFY(window.buttonCopyParameters->isEnabled());
    window.buttonCopyParameters->click();
    // Name and value are joined by a tab, kept even before an empty value, and each line ends in a
    // line break, the last one too.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Serial\tA12\nMode\t\n"));

    // A header below version 12 has no parameters: Copy leaves the clipboard alone.
    window.openFile(write(TestRecording::standard(10), QStringLiteral("v10.vexa")));
    QCOMPARE(window.treeTechnicalParameters->topLevelItemCount(), 0);
    // Marks the clipboard, so that copying an empty text would be noticed as well.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    window.buttonCopyParameters->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// The rows fall into two groups by the column again: a refused second file, which must leave the
// window as it was, and the shown file itself gone bad, which must empty it.
void TestVodaDiviDidazuOpen::refusalsWhileAFileIsShown_data()
{
    // Names the kind of damage; the damage lambda in the test turns it into a file.
    QTest::addColumn<QString>("second");
    // False means that the first file declares too few packets and its repair is declined, so an
    // invalid file is on show.
    QTest::addColumn<bool>("firstValid");
    // Empty: another file is refused. "same" or "link": the file shown,
    // damaged since it was opened, is opened again by its path or through a
    // link to it.
    QTest::addColumn<QString>("again");
    // Compared as a beginning only, because further text may follow in the box; the detail is
    // compared whole.
    QTest::addColumn<QString>("message"); // start of the last box's text, %1: the path
    QTest::addColumn<QString>("detail"); // what the data core or the system found, %1: the path
    const QString missing = "Can't open file %1\nVexaReader::setFile(const VexaString&) - opening "
                            "file %1 failed";
    const QString missingDetail = "VexaHeader::load(const VexaString&) - opening file %1 failed "
                                  "(No such file or directory)";
    const QString notData = "VexaHeader::load(BinaryFile&) - not a vexa data file";
    const QString cut = "Can't open file %1\nVexaReader::setFile(const VexaString&) - cannot "
                        "load file header (%1)";
    const QString cutDetail = "VexaHeader::load(BinaryFile&) - the file ends inside the header";
    const QString noSignals = "The file %1 has no signals in its header, so it holds no data to "
                              "show.";
    const QString notRepaired = "Can't repair file \"%1\"!";
    const QString shortData = "real data size (328) is smaller than size declared in the header "
                              "(410), cannot repair file (%1)";
    QTest::newRow("missing file") << "missing" << true << "" << missing << missingDetail;
    QTest::newRow("empty file") << "empty" << true << ""
                                << "Can't open file %1\n"
                                << notData;
    QTest::newRow("text file") << "text" << true << ""
                               << "Can't open file %1\n"
                               << notData;
    QTest::newRow("truncated header") << "cut" << true << "" << cut << cutDetail;
    QTest::newRow("sample size 3") << "size3" << false << ""
                                   << "Can't open file %1\n"
                                   << "VexaHeader::load(BinaryFile&) - invalid sample size (3) of "
                                      "signal 0";
    // The detail is empty here: this refusal consists of its text alone.
    QTest::newRow("no signals") << "no signals" << true << "" << noSignals << "";
    // The only kind that brings two boxes, the repair question and then the refusal, both before
    // the window may change.
    QTest::newRow("cut short, repair refused")
        << "truncated" << true << "" << notRepaired << shortData;
    QTest::newRow("cut short, repair refused, invalid file shown")
        << "truncated" << false << "" << notRepaired << shortData;
    // What the window showed of the file no longer holds: it is emptied.
    QTest::newRow("shown file cut short, repair refused")
        << "truncated" << true << "same" << notRepaired << shortData;
    QTest::newRow("shown invalid file cut short, repair refused")
        << "truncated" << false << "same" << notRepaired << shortData;
    // The path differs from the one on show although the file is the same. The window has to be
    // emptied as with "same", while the message names the link.
    QTest::newRow("shown file cut short, through a link, repair refused")
        << "truncated" << true << "link" << notRepaired << shortData;
    QTest::newRow("shown file gone") << "missing" << true << "same" << missing << missingDetail;
    QTest::newRow("shown file now text") << "text" << false << "same"
                                         << "Can't open file %1\n"
                                         << notData;
    QTest::newRow("shown file's header cut") << "cut" << true << "same" << cut << cutDetail;
    QTest::newRow("shown file without signals")
        << "no signals" << true << "same" << noSignals << "";
}

// Shows a first file, then opens a refused one and compares the window with what it held before,
// or with an empty window when the refused file is the one on show.
void TestVodaDiviDidazuOpen::refusalsWhileAFileIsShown()
{
    QFETCH(QString, second);
    QFETCH(bool, firstValid);
    QFETCH(QString, again);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    Recording first = TestRecording::standard(12);
    first.storingProgram = "First";
    if (!firstValid) {
        // Seven packets declared and nine written: opening asks for a repair, and the No queued
        // below leaves the file shown but invalid.
        first.packetCount = 7;
        first.packetsWritten = 9;
    }
    const QString shown = write(first, QStringLiteral("shown.vexa"));
    QString path = m_dir->filePath(QStringLiteral("second.vexa"));
    if (again == "same")
        path = shown;
    if (again == "link") {
        path = m_dir->filePath(QStringLiteral("link.vexa"));
        QVERIFY(QFile::link(shown, path));
    }
    // Writes the refused file; through a link, the file it points to.
    const auto damage = [&] {
        // write() puts files into the test folder by name. For the link row this is the target's
        // name, so the link stays in place and leads to the damaged file.
        const QString name = QFileInfo(again == "link" ? shown : path).fileName();
        if (second == "missing")
            QFile::remove(path);
        else if (second == "cut")
            write(TestRecording::damaged(TestRecording::standard(12), Damage::TruncatedHeader),
                  name);
        else if (second == "size3")
            write(TestRecording::damaged(TestRecording::standard(12), Damage::SampleSize3), name);
        else if (second == "truncated")
            write(TestRecording::damaged(TestRecording::standard(12), Damage::MissingPackets),
                  name);
        else if (second == "empty")
            writeFileBytes(path, QByteArray());
        else if (second == "text")
            writeFileBytes(path, QByteArray("time,value\n0,1\n"));
        else if (second == "no signals") {
            // A default recording has no channels, which is the condition under test.
            Recording r;
            r.packetCount = 0;
            write(r, name);
        }
    };
    // A separate file can be damaged right away. The file on show has to wait until the window has
    // opened it in good state.
    if (again.isEmpty())
        damage();

    DialogAnswers dialogs;
    // Used only when the first file is invalid; a valid one raises no question and leaves this
    // answer in the queue.
    dialogs.push(int(QMessageBox::No));
    VodaDiviDidazu window;
    window.openFile(shown);
    QCOMPARE(window.m_bFileValid, firstValid);
    QCOMPARE(window.labelProgram->text(), QStringLiteral("First"));
    // The fields must be filled now, otherwise finding them empty at the end would prove nothing.
    QVERIFY(!window.editNotes->toPlainText().isEmpty());
    QCOMPARE(window.treeTechnicalParameters->topLevelItemCount(), 2);
    const QString title = window.windowTitle();
    const QString count = window.labelCount->text();
    const QString duration = window.labelTotalTime->text();
    // Drops the first opening's requests, so the count below covers the second alone. An unused No
    // must go as well, or it would answer the repair question ahead of the Yes.
    dialogs.clear();

    if (!again.isEmpty())
        damage();
    // A missing file is represented by empty bytes here and in the comparison below, so that case
    // needs no branch of its own.
    const QByteArray before = QFile::exists(path) ? fileBytes(path) : QByteArray();
    const bool repair = second == "truncated";
    if (repair)
        dialogs.push(int(QMessageBox::Yes));
    window.openFile(path);
    // The repair question and its refusal, or the refusal alone.
    QCOMPARE(dialogs.requests().size(), repair ? 2 : 1);
    const DialogSeam::Request &box = dialogs.requests().last();
    QVERIFY2(box.text.startsWith(message.arg(path)), qPrintable(box.text));
    QCOMPARE(box.detail, detail.arg(path));
    QCOMPARE(box.textFormat, Qt::PlainText);
    // The caption is still the shown file's title.
    QCOMPARE(box.title, title);
    // A refused file must keep its bytes, even after the repair was accepted.
    QCOMPARE(QFile::exists(path) ? fileBytes(path) : QByteArray(), before);

    // Another file was refused: title, path, validity, labels and signals must still be those of
    // the first file.
    if (again.isEmpty()) {
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.m_sFileName, shown);
        QCOMPARE(window.m_bFileValid, firstValid);
        QCOMPARE(window.labelProgram->text(), QStringLiteral("First"));
        QCOMPARE(window.labelCount->text(), count);
        QCOMPARE(window.labelTotalTime->text(), duration);
        QCOMPARE(window.viewSignal->topLevelItemCount(), 6);
        // The buttons keep the state belonging to the first file, enabled only if that one was
        // valid.
        QCOMPARE(window.buttonExport->isEnabled(), firstValid);
        return;
    }
    // As before any file was opened.
    QCOMPARE(window.windowTitle(), QStringLiteral("File browser"));
    // The path and the valid flag go together with the texts, so no later action can refer to the
    // file that was refused.
    QVERIFY(window.m_sFileName.isEmpty());
    QVERIFY(!window.m_bFileValid);
    for (QLabel *label : {window.labelProgram, window.labelCount, window.labelFileVersion,
                          window.labelTime, window.labelDate, window.labelTotalTime})
        QCOMPARE(label->text(), QString());
    QCOMPARE(window.editNotes->toPlainText(), QString());
    QCOMPARE(window.treeTechnicalParameters->topLevelItemCount(), 0);
    QCOMPARE(window.viewSignal->topLevelItemCount(), 0);
    for (QWidget *w : std::initializer_list<QWidget *> {
             window.buttonSaveBinary, window.buttonSaveAscii, window.buttonExport,
             window.buttonFillGaps, window.buttonProcess, window.buttonAnalysis, window.viewSignal,
             window.groupNotes, window.groupTechnicalParameters})
        QVERIFY(!w->isEnabled());
}

void TestVodaDiviDidazuOpen::fileGoneAfterTheQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages"); // %1: the path
    QTest::addColumn<bool>("shownBefore"); // the window shows the file, not valid
    // With a repair the header is read again first, which fails, so its message comes between the
    // question and the refusal.
    const QStringList repair = {question, "Failed to load data header from file %1", notRepaired};
    // Without a repair the file is opened as it is, and that fails on the header.
    const QStringList noRepair = {question,
                                  "Can't open file %1\nVexaReader::setFile(const "
                                  "VexaString&) - cannot load file header (%1)"};
    QTest::newRow("repair") << int(QMessageBox::Yes) << repair << false;
    QTest::newRow("no repair") << int(QMessageBox::No) << noRepair << false;
    QTest::newRow("repair, file shown") << int(QMessageBox::Yes) << repair << true;
    QTest::newRow("no repair, file shown") << int(QMessageBox::No) << noRepair << true;
}

void TestVodaDiviDidazuOpen::fileGoneAfterTheQuestion()
{
    // The file is damaged beyond reading while the question waits: it gets a
    // message and is not shown, and the program goes on.
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, shownBefore);
    Recording r = TestRecording::standard(12);
    r.packetCount = 7;
    r.packetsWritten = 9;
    const QString path = write(r);
    VodaDiviDidazu window;
    // An earlier opening with the repair declined. Its DialogAnswers ends with the block, before
    // the one for the second opening is created.
    if (shownBefore) {
        DialogAnswers declined;
        declined.push(int(QMessageBox::No));
        window.openFile(path);
        // The header's count is on show, so the checks at the end can tell an emptied window from
        // one that kept its contents.
        QCOMPARE(window.labelCount->text(), QStringLiteral("7"));
    }
    DialogAnswers dialogs;
    // Runs when the question appears: it overwrites the recording with text and then returns the
    // button. The window has therefore already judged the file by its old contents.
    dialogs.push([&path, answer](DialogSeam::Request &) {
        writeFileBytes(path, QByteArray("not a data file"));
        return QVariant(answer);
    });
    // The two paths log different lines at different levels, and an announced message has to match
    // in both type and text.
    if (answer == QMessageBox::Yes)
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable("VodaDiviDidazu::repairFile(QString) - can't load "
                                        "header for file "
                                        + path));
    else
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("VodaDiviDidazu::onOpen() - can't open file \"" + path
                                        + "\" after header correction!"));
    window.openFile(path);
    QStringList expected;
    for (const QString &m : messages)
        expected << m.arg(path);
    QCOMPARE(texts(dialogs), expected);
    // Starts behind the question, which was raised while the header could still be read; the later
    // boxes all carry the reader's finding.
    for (int i = 1; i < dialogs.requests().size(); ++i)
        QCOMPARE(dialogs.requests().at(i).detail,
                 QStringLiteral("VexaHeader::load(BinaryFile&) - not a vexa data file"));
    // Holds for the rows with shownBefore too: the file that was on show can no longer be read, so
    // its values must be removed.
    QVERIFY(window.m_sFileName.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("File browser"));
    QVERIFY(!window.viewSignal->isEnabled());
    QCOMPARE(window.viewSignal->topLevelItemCount(), 0);
    QCOMPARE(window.labelCount->text(), QString());
    QVERIFY(!window.buttonFillGaps->isEnabled());
}

// Texts that come from a file or its name may contain markup, and the window has to show them
// literally.
void TestVodaDiviDidazuOpen::outsideTextsStayPlain()
{
    Recording r = TestRecording::standard(12);
    r.storingProgram = "<b>Recorder</b>";
    r.technicalParameters = "<i>Gain</i>\t<u>12</u>";
    r.channels[0].name = "<font color=red>Eye</font>";
    // The file name carries markup as well, since the window shows the path.
    const QString path = write(r, QStringLiteral("<b>rec.vexa"));
    DialogAnswers dialogs;
    VodaDiviDidazu window;
    window.openFile(path);
    // The format is checked apart from the text: text() returns the string unchanged even when a
    // label would render it as rich text.
    for (QLabel *label : {window.labelProgram, window.labelCount, window.labelFileVersion,
                          window.labelTotalTime, window.labelDate, window.labelTime})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(window.labelProgram->text(), QStringLiteral("<b>Recorder</b>"));
    QCOMPARE(window.treeTechnicalParameters->topLevelItem(0)->text(0),
             QStringLiteral("<i>Gain</i>"));
    QCOMPARE(window.viewSignal->topLevelItem(0)->text(0),
             QStringLiteral("<font color=red>Eye</font>"));

    window.openFile(m_dir->filePath(QStringLiteral("<b>missing.vexa")));
    // The first opening raised no box, so this single one belongs to the missing file, whose
    // marked-up name is part of its text.
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().textFormat, Qt::PlainText);
}

void TestVodaDiviDidazuOpen::columnsFitTheirContents()
{
    // The narrowest widths restored from the settings give way to the contents.
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[DATAFILE_CENTER]\ncol_0=x\ncol_1=x\ncol_2=x\ncol_3=x\ncol_4=x\n"
                           "col_5=x\ncol_6=x\ncol_7=x\ncol_8=x\n"));
    DialogAnswers dialogs;
    VodaDiviDidazu window;
    // Confirms that the narrow starting width is in effect before a file is opened; without it the
    // later checks would pass on default widths.
    QCOMPARE(window.viewSignal->columnWidth(0), window.viewSignal->header()->minimumSectionSize());
    window.openFile(write(TestRecording::standard(12)));
    // Measures with the view's own font, because the needed width depends on it. The text is one
    // of the signal names in the standard recording.
    const QFontMetrics metrics(window.viewSignal->font());
    QVERIFY(window.viewSignal->columnWidth(0)
            >= metrics.horizontalAdvance(QStringLiteral("Pulse oximeter - infrared")));
    for (int c = 0; c < 9; ++c)
        QVERIFY(window.viewSignal->columnWidth(c) > 0);
    // The width chosen by the window is kept first, because the next call overwrites it with the
    // plain fitted width.
    const int name = window.treeTechnicalParameters->columnWidth(0);
    window.treeTechnicalParameters->resizeColumnToContents(0);
    // The window adds 20 pixels to the fitted width: if the contents need 60, the column must have
    // been 80.
    QCOMPARE(name, window.treeTechnicalParameters->columnWidth(0) + 20);
}

// Creates the QApplication that the windows and the clipboard need, then runs the private slots.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVodaDiviDidazuOpen)
#include "tst_vodadivididazuopen.moc"
