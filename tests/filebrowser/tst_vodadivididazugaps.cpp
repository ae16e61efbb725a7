/*
 * Drives the window's gap filling end to end without a person at the screen: a small recording is
 * written to a temporary folder, the dialog answers are queued, the button's slot is called, and
 * then the messages, the folder and the bytes on disk are compared. The queue is consumed in the
 * order the run asks: signal, counter max value, destination, then overwrite and long-jump
 * questions. The answers must therefore be pushed before the click and in that order. A dialog
 * that finds the queue empty counts as cancelled. Refused and cancelled runs are checked for
 * leaving the source intact or no extra file behind.
 */
#include "appconfig.h"
#include "browseranswers.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "samplefixture.h"
#include "testrecording.h"
#include "vexareader.h"
#include "vodadivididazu.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using TestRecording::channel;
using TestRecording::Recording;
using namespace BrowserAnswers;
using SampleFixture::counting;

// Used twice over: as the text expected in the save dialog and as the filter an answer selects,
// which decides whether a suffix is appended to the typed name.
static const char dataFilter[] = "Vexa data file (*.vexa)";
static const char allFilter[] = "All files (*)";

// Gap filling from the File browser: the questions asked, the copy written,
// and the source left as it was whatever happens.
class TestVodaDiviDidazuGaps : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the tests through these private slots: initTestCase runs once at the start,
    // init before each test and again before each data row, and a slot ending in _data fills the
    // table for the test of the same name.
    void initTestCase();
    void init();

    void fillsAndReports();
    void destinationSuffix_data();
    void destinationSuffix();
    void stepsCancelled_data();
    void stepsCancelled();
    void existingDestination_data();
    void existingDestination();
    void destinationIsTheSource();
    void aborted();
    void refusedRuns_data();
    void refusedRuns();
    void longJumpAsked_data();
    void longJumpAsked();
    void maxValueFitsTheCounter_data();
    void maxValueFitsTheCounter();

private:
    // Two signals, the counter second (of counterBytes, unsigned unless
    // counterType says otherwise), with these counter values.
    QString write(const QVector<quint64> &counters, const QString &name = "rec.vexa",
                  quint32 counterBytes = 2, quint32 counterType = 2);
    // Opens the recording and checks that doing so raised no dialog. A failing QVERIFY in here
    // marks the test as failed but returns only from this helper, so the calling test carries on.
    void show(VodaDiviDidazu &window, const QString &path);
    // The counter (the second signal), its max value and the destination.
    static void answerRun(DialogAnswers &dialogs, const QString &destination,
                          const QString &filter = dataFilter, int maxValue = 100);
    // Lists the files in the test's folder, so one comparison shows both that the expected copy
    // exists and that no partial or temporary file was left beside it.
    QStringList folderEntries() const { return filesIn(m_dir->path()); }

    // Lives as long as the test object, so the settings file stays valid for all tests, while
    // m_dir is replaced for each of them.
    QTemporaryDir m_settings;
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestVodaDiviDidazuGaps::initTestCase()
{
    // Points the settings at a throwaway file before the first window is created, so the tests
    // neither depend on nor change the settings of the person running them.
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
}

void TestVodaDiviDidazuGaps::init()
{
    // A fresh folder per data row; reset deletes the previous one with its contents. Without this,
    // files from an earlier row would show up in folderEntries.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Writes one packet per counter value and returns the full path. Each packet holds four eye
// samples and one counter sample, so {1, 5} gives two packets and eight eye values.
QString TestVodaDiviDidazuGaps::write(const QVector<quint64> &counters, const QString &name,
                                      quint32 counterBytes, quint32 counterType)
{
    // The counter has to stay the second channel: the tests choose row 1 in the signal list and
    // read channel 1 of the copy.
    Recording r;
    r.channels = {channel("Eye movement", "eye", 400, 100, 1, 4, 2),
                  channel("Packet counter", "cnt", 10, 100, counterType, 1, counterBytes)};
    r.packetCount = quint32(counters.size());
    QVector<quint64> eye;
    for (int i = 0; i < 4 * counters.size(); ++i)
        eye << quint64(10 * i);
    const QString path = m_dir->filePath(name);
    // A failed write only warns, since a function returning a string cannot use QVERIFY; the test
    // then fails at a later check on the file.
    if (!SampleFixture::writeRecording(path, r, {eye, counters}))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void TestVodaDiviDidazuGaps::answerRun(DialogAnswers &dialogs, const QString &destination,
                                       const QString &filter, int maxValue)
{
    // Rows count from 0, so 1 is the packet counter. The three pushes must keep the order in which
    // the run opens its dialogs, and a test that expects a further question pushes that answer
    // afterwards.
    dialogs.push(chooseRow(1));
    dialogs.push(maxValue);
    dialogs.push(DialogAnswers::fileWithFilter(destination, filter));
}

void TestVodaDiviDidazuGaps::show(VodaDiviDidazu &window, const QString &path)
{
    // Declared before openFile so that it is in place to record a dialog raised while opening. It
    // goes out of scope on return, before the test sets up its own answers.
    DialogAnswers none;
    window.openFile(path);
    QVERIFY(none.requests().isEmpty());
}


// The plain successful run. From 11 to 14 the values 12 and 13 are missing, so two packets are
// added and the copy counts 10 to 15 in six packets.
void TestVodaDiviDidazuGaps::fillsAndReports()
{
    const QString path = write({10, 11, 14, 15}, "rec.v3.vexa");
    const QByteArray source = fileBytes(path);
    VodaDiviDidazu window;
    show(window, path);
    // Differs from the 100 entered below, so the test can tell the value offered (500) from the
    // value kept after the run (100).
    window.m_nCounterSize = 500;

    DialogAnswers dialogs;
    ListSeen list;
    // Records what the list shows before choosing the row, so the contents can be compared once
    // the run is over.
    dialogs.push(inspectList(&list, chooseRow(1)));
    dialogs.push(100);
    const QString out = m_dir->filePath("filled.vexa");
    dialogs.push(DialogAnswers::fileWithFilter(out, dataFilter));
    window.on_buttonFillGaps_clicked();

    QCOMPARE(list.command, QStringLiteral("Select packet counter signal"));
    QCOMPARE(list.dataFile, path);
    QCOMPARE(list.header, QStringList{"Signal name"});
    QCOMPARE(list.rows, (QStringList{"Eye movement", "Packet counter"}));
    const QList<DialogSeam::Request> &requests = dialogs.requests();
    // Four requests in all: signal list, max value, destination and the closing message. A
    // question too many, such as one about overwriting a file that does not exist, would change
    // the count.
    QCOMPARE(requests.size(), 4);
    QCOMPARE(requests.at(1).kind, DialogSeam::Request::InputInt);
    QCOMPARE(requests.at(1).title, "File browser - " + path);
    QCOMPARE(requests.at(1).text, QStringLiteral("Enter counter max value"));
    QCOMPARE(requests.at(1).value.toInt(), 500);
    QCOMPARE(requests.at(2).kind, DialogSeam::Request::SaveFile);
    QCOMPARE(requests.at(2).title, QStringLiteral("Select destination file name"));
    // The proposed name is cut at the first dot of the source name, so rec.v3.vexa gives
    // rec_gaps_filled.vexa and the "v3" is dropped.
    QCOMPARE(requests.at(2).dir, m_dir->filePath("rec_gaps_filled.vexa"));
    QCOMPARE(requests.at(2).filter, QString("%1;;%2").arg(dataFilter, allFilter));
    QCOMPARE(requests.at(2).selectedFilter, QString(dataFilter));
    QCOMPARE(requests.at(3).icon, QMessageBox::Information);
    QCOMPARE(shownMessages(dialogs), QStringList{"Gaps in data filled and saved successfully!\n"
                                            "Destination file " + out + "\nAdded 2 packets."});
    QCOMPARE(window.m_nCounterSize, 100u);

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(out)));
    QVERIFY(reader.checkIntegrity());
    QCOMPARE(reader.header().packetCount(), 6u);
    // The counter has one sample per packet, so the sample index is also the packet index.
    for (int p = 0; p < 6; ++p)
        QCOMPARE(reader.getSample(1, p).toDouble(), double(10 + p));
    // The source and what the window shows are unchanged.
    QCOMPARE(fileBytes(path), source);
    // The window must go on showing the source with its four packets, not switch to the six-packet
    // copy.
    QCOMPARE(window.m_sFileName, path);
    QCOMPARE(window.labelCount->text(), QStringLiteral("4"));
    QCOMPARE(folderEntries(), (QStringList{"filled.vexa", "rec.v3.vexa"}));
}

void TestVodaDiviDidazuGaps::destinationSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The suffix is added only when the data filter is selected and the typed name has none; a
    // suffix typed by the user wins over the filter.
    QTest::newRow("data filter appends .vexa") << dataFilter << "out" << "out.vexa";
    QTest::newRow("another suffix stays") << dataFilter << "out.dat" << "out.dat";
    QTest::newRow("all files: as typed") << allFilter << "out" << "out";
}

void TestVodaDiviDidazuGaps::destinationSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // A counter without gaps still produces a copy and a message, so the suffix can be tested on
    // its own.
    const QString path = write({1, 2, 3});
    VodaDiviDidazu window;
    show(window, path);
    DialogAnswers dialogs;
    answerRun(dialogs, m_dir->filePath(typed), filter);
    window.on_buttonFillGaps_clicked();
    QCOMPARE(shownMessages(dialogs).size(), 1);
    QCOMPARE(folderEntries(), (QStringList{written, "rec.vexa"}));
}

void TestVodaDiviDidazuGaps::stepsCancelled_data()
{
    QTest::addColumn<int>("answered"); // dialogs answered before the one cancelled
    QTest::addColumn<uint>("counterSize");
    QTest::newRow("signal list") << 0 << 700u;
    QTest::newRow("counter max value") << 1 << 700u;
    // The max value is stored as soon as it is accepted, so cancelling at the destination keeps
    // the new 4096, while cancelling earlier leaves 700.
    QTest::newRow("destination") << 2 << 4096u;
}

void TestVodaDiviDidazuGaps::stepsCancelled()
{
    QFETCH(int, answered);
    QFETCH(uint, counterSize);
    const QString path = write({1, 5});
    VodaDiviDidazu window;
    show(window, path);
    window.m_nCounterSize = 700;
    DialogAnswers dialogs;
    if (answered > 0)
        dialogs.push(chooseRow(1));
    if (answered > 1)
        dialogs.push(4096);
    window.on_buttonFillGaps_clicked(); // the next dialog gets no answer: cancelled
    // The cancelled dialog is recorded too, hence one more than the answers. A higher number would
    // mean the run went on after the cancel.
    QCOMPARE(dialogs.requests().size(), answered + 1);
    QCOMPARE(window.m_nCounterSize, counterSize);
    QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
}

void TestVodaDiviDidazuGaps::existingDestination_data()
{
    // Supplies the columns "button" and "replaced" that the test fetches.
    addOverwriteRows();
}

void TestVodaDiviDidazuGaps::existingDestination()
{
    QFETCH(QString, button);
    QFETCH(bool, replaced);
    const QString path = write({1, 5});
    const QString out = m_dir->filePath("out.vexa");
    QVERIFY(writeFileBytes(out, "earlier"));
    VodaDiviDidazu window;
    show(window, path);
    DialogAnswers dialogs;
    answerRun(dialogs, out);
    OverwriteQuestion asked;
    // The overwrite question comes after the destination is chosen, so its answer is the fourth in
    // the queue. The object also keeps the question's text for the check on the file name.
    dialogs.push(asked.press(button));
    window.on_buttonFillGaps_clicked();
    QVERIFY2(asked.isAbout(out), qPrintable(asked.text));
    QCOMPARE(fileBytes(out) != "earlier", replaced);
    // The overwrite question is not among the shown messages: a replaced file gives just the
    // success message, and a declined one gives none.
    QCOMPARE(shownMessages(dialogs).size(), replaced ? 1 : 0);
}

void TestVodaDiviDidazuGaps::destinationIsTheSource()
{
    const QString path = write({1, 5});
    const QByteArray before = fileBytes(path);
    VodaDiviDidazu window;
    show(window, path);
    // The second name is the same file spelled differently, with a double slash and no suffix. It
    // matches the source only once .vexa is appended and the paths are compared as files, not as
    // text.
    for (const QString &name : {path, m_dir->path() + "//rec"}) {
        DialogAnswers dialogs;
        answerRun(dialogs, name);
        window.on_buttonFillGaps_clicked();
        // The message quotes the name with the suffix added but otherwise as typed, double slash
        // included.
        const QString shown = name.endsWith(".vexa") ? name : name + ".vexa";
        QCOMPARE(shownMessages(dialogs), QStringList{"The output file " + shown
                                                + " is the data file being read. Choose another "
                                                  "name."});
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
    }
}

void TestVodaDiviDidazuGaps::aborted()
{
    // 3000 packets with a gap at the end; Abort is noticed at packet 1000.
    QVector<quint64> counters;
    // The counter wraps at 100 without a gap up to 98 in packet 2998; the last packet then holds
    // 3, so 99, 0, 1 and 2 are missing. That is far below half the range, so no long-jump question
    // gets in the way.
    for (quint64 p = 0; p < 3000; ++p)
        counters << (p < 2999 ? p % 100 : 3);
    const QString path = write(counters);
    const QString out = m_dir->filePath("out.vexa");
    QVERIFY(writeFileBytes(out, "earlier"));
    VodaDiviDidazu window;
    show(window, path);
    DialogAnswers dialogs;
    answerRun(dialogs, out);
    dialogs.push(pressButton("Yes, continue"));
    CancelProgress cancel(&window, 1000);
    window.on_buttonFillGaps_clicked();
    QVERIFY(cancel.cancelled());
    QCOMPARE(shownMessages(dialogs), QStringList());
    // The user agreed to overwrite, yet the old content survives the abort: the destination may be
    // replaced only when the copy is complete.
    QCOMPARE(fileBytes(out), QByteArray("earlier"));
    QCOMPARE(folderEntries(), (QStringList{"out.vexa", "rec.vexa"}));
}

void TestVodaDiviDidazuGaps::refusedRuns_data()
{
    // The trouble column either names a fault to set up ("gone", "folder", "full") or gives the
    // counter's sign and byte count, as in "signed 1".
    QTest::addColumn<QVector<quint64>>("counters");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("message"); // %1 the source, %2 the destination
    QTest::newRow("value at the max value")
        << QVector<quint64>{5, 6, 100} << ""
        << "The counter value 100 in packet 2 is not below the counter max value 100.\nNothing "
           "was saved.";
    // The value as the counter's type reads it.
    QTest::newRow("negative 8-bit counter")
        << QVector<quint64>{5, 6, 0x80} << "signed 1"
        << "The counter value -128 in packet 2 is not below the counter max value 100.\nNothing "
           "was saved.";
    // 0xfffe read as a signed 16-bit number is -2. A negative value gets the same refusal as one
    // that is too large, because valid counter values run from 0 to the max value less one.
    QTest::newRow("negative 16-bit counter")
        << QVector<quint64>{5, 6, 0xfffe} << "signed 2"
        << "The counter value -2 in packet 2 is not below the counter max value 100.\nNothing "
           "was saved.";
    // 4294967168 is 2^32 - 128; read as signed it would be shown as -128, so this row fixes that
    // an unsigned counter keeps its large value in the message.
    QTest::newRow("unsigned 32-bit counter")
        << QVector<quint64>{5, 6, 4294967168u} << "unsigned 4"
        << "The counter value 4294967168 in packet 2 is not below the counter max value "
           "100.\nNothing was saved.";
    QTest::newRow("source gone") << QVector<quint64> {1, 2} << "gone"
                                 << "Failed to open file %1\nVexaReader::setFile(const "
                                    "VexaString&) - opening file %1 failed (No such file or "
                                    "directory)";
    QTest::newRow("destination folder missing")
        << QVector<quint64> {1, 2} << "folder"
        << "Can't open destination file %2 for writing (No such file or directory)";
    // From 1 to 30000 there are 29998 packets to add, under half of 65536, so no question is
    // asked. At ten bytes a packet the copy would need about 300000 bytes, well past the limit of
    // 100000 set in the test.
    QTest::newRow("disk full") << QVector<quint64> {1, 30000} << "full"
                               << "Can't write file %2 (File too large)! The file was not saved.";
}

void TestVodaDiviDidazuGaps::refusedRuns()
{
    QFETCH(QVector<quint64>, counters);
    QFETCH(QString, trouble);
    QFETCH(QString, message);
    // Only a sign and byte count split into two parts. An empty string or a single word gives one
    // part and so the default unsigned two-byte counter.
    const QStringList counterKind = trouble.split(' ');
    const QString path = counterKind.size() == 2
        ? write(counters, "rec.vexa", counterKind.at(1).toUInt(),
                counterKind.at(0) == "signed" ? 1 : 2)
        : write(counters);
    const QByteArray before = fileBytes(path);
    VodaDiviDidazu window;
    show(window, path);
    const QString out = m_dir->filePath(trouble == "folder" ? "missing/out.vexa" : "out.vexa");
    // Renamed after the window has opened it, so the failure arises when the run opens the source
    // again.
    if (trouble == "gone")
        QVERIFY(QFile::rename(path, path + ".moved"));
    DialogAnswers dialogs;
    answerRun(dialogs, out, dataFilter, trouble == "full" ? 65536 : 100);
    {
        // The inner scope lifts the size limit right after the run, before the results are
        // checked. In the other rows the pointer is null and nothing is limited.
        QScopedPointer<FileSizeLimit> limit(trouble == "full" ? new FileSizeLimit(100000) : nullptr);
        window.on_buttonFillGaps_clicked();
    }
    // Uses replace and not arg, because arg fills the lowest marker present: in a message with
    // only %2, the source path would land where the destination belongs.
    QCOMPARE(shownMessages(dialogs), QStringList{QString(message).replace("%1", path).replace("%2", out)});
    // Moved back so that the byte comparison and the folder listing below hold for this row as
    // well.
    if (trouble == "gone")
        QVERIFY(QFile::rename(path + ".moved", path));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
}

// Builds the expected question. With the forward distance d = (to - from) modulo range, lost is d
// - 1 and back is range - d: from 200 to 94 in 256, d is 150, so 149 lost or 106 back. The numbers
// are passed in, not computed, so the rows stay independent of the code under test.
static QString longJump(int from, int to, int packet, int range, int lost, int back)
{
    return QString("The counter jumps from %1 to %2 in packet %3, more than half of its range "
                   "(%4): either %5 packets were lost or it stepped back by %6. Fill %5 lost "
                   "packets?")
        .arg(from)
        .arg(to)
        .arg(packet)
        .arg(range)
        .arg(lost)
        .arg(back);
}

void TestVodaDiviDidazuGaps::longJumpAsked_data()
{
    QTest::addColumn<QVector<quint64>>("counters");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QList<int>>("answers"); // to the questions in turn
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<int>("added"); // -1: nothing saved
    QTest::addColumn<int>("declinedAt"); // the packet of the jump not filled
    using V = QVector<quint64>;
    // The enum values are held as int because the answers column is a list of int.
    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    // A dropout of 1.5 s at 100 packets a second with an 8-bit counter.
    const V dropout = counting(0, 11, 256) << 160 << 161;
    // One jump with its expected numbers; the loop below turns it into a "yes" row and a "no" row.
    struct Jump
    {
        const char *name;
        V counters;
        int maxValue;
        QString question;
        int lost;
        int packet;
    };
    // The jumps exceed half the range, directly or across the wrap. The 8 and 16 bits in the names
    // refer to the max value only, as the test writes a two-byte counter throughout. The last
    // jump, 51 to 40, is really a small step back, which looks like 88 lost packets when counted
    // forward.
    const Jump jumps[]
        = {{"8 bits: 10 to 160", dropout, 256, longJump(10, 160, 11, 256, 149, 106), 149, 11},
           {"8 bits across the wrap: 200 to 94", V {199, 200, 94}, 256,
            longJump(200, 94, 2, 256, 149, 106), 149, 2},
           {"16 bits: 1000 to 40000", V {1000, 40000}, 65536,
            longJump(1000, 40000, 1, 65536, 38999, 26536), 38999, 1},
           {"16 bits across the wrap: 40000 to 10000", V {40000, 10000, 10001}, 65536,
            longJump(40000, 10000, 1, 65536, 35535, 30000), 35535, 1},
           {"a short step back", V {50, 51, 40}, 100, longJump(51, 40, 2, 100, 88, 11), 88, 2}};
    for (const Jump &j : jumps) {
        QTest::addRow("%s, yes", j.name) << j.counters << j.maxValue << QList<int> {yes}
                                         << QStringList {j.question} << j.lost << 0;
        QTest::addRow("%s, no", j.name) << j.counters << j.maxValue << QList<int> {no}
                                        << QStringList {j.question} << -1 << j.packet;
    }
    // Closing the box without a button counts as No.
    QTest::newRow("8 bits: 10 to 160, box closed")
        << dropout << 256 << QList<int> {int(QMessageBox::NoButton)}
        << QStringList {longJump(10, 160, 11, 256, 149, 106)} << -1 << 11;
    // One answer for each jump; a no after a yes still saves nothing.
    QTest::newRow("two jumps, yes and yes")
        << V {0, 60, 61, 20} << 100 << QList<int> {yes, yes}
        << QStringList {longJump(0, 60, 1, 100, 59, 40), longJump(61, 20, 3, 100, 58, 41)} << 117
        << 0;
    // The refusal names packet 3, the second jump, and the 59 packets already agreed to for the
    // first are not saved either.
    QTest::newRow("two jumps, yes and no")
        << V {0, 60, 61, 20} << 100 << QList<int> {yes, no}
        << QStringList {longJump(0, 60, 1, 100, 59, 40), longJump(61, 20, 3, 100, 58, 41)} << -1
        << 3;
}

void TestVodaDiviDidazuGaps::longJumpAsked()
{
    QFETCH(QVector<quint64>, counters);
    QFETCH(int, maxValue);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(int, added);
    QFETCH(int, declinedAt);
    const QString path = write(counters);
    const QByteArray before = fileBytes(path);
    VodaDiviDidazu window;
    show(window, path);
    const QString out = m_dir->filePath("out.vexa");
    DialogAnswers dialogs;
    answerRun(dialogs, out, dataFilter, maxValue);
    // Each question is asked over the progress, already shown: one shown
    // later would cover it and block it.
    QList<bool> overProgress;
    // One handler per expected question. It notes whether the question's parent is a visible
    // progress dialog, then gives the answer; the notes are compared after the run, outside the
    // handler.
    for (int answer : answers)
        dialogs.push([answer, &overProgress](DialogSeam::Request &r) {
            const auto *progress = qobject_cast<QProgressDialog *>(r.parent);
            overProgress << (progress && progress->isVisible());
            return QVariant(answer);
        });
    window.on_buttonFillGaps_clicked();
    // Compares the length too, so a question that was never asked leaves the list short and fails
    // here.
    QCOMPARE(overProgress, QVector<bool>(answers.size(), true).toList());

    QStringList expected = questions;
    if (added >= 0)
        expected << "Gaps in data filled and saved successfully!\nDestination file " + out
                + "\nAdded " + QString::number(added) + " packets.";
    else
        expected
            << QString("The jump at packet %1 was not filled.\nNothing was saved.").arg(declinedAt);
    QCOMPARE(shownMessages(dialogs), expected);
    // The closing message is also of kind Message, so only requests whose text is an expected
    // question are checked for buttons and icon.
    for (const DialogSeam::Request &r : dialogs.requests()) {
        if (r.kind == DialogSeam::Request::Message && questions.contains(r.text)) {
            QCOMPARE(r.icon, QMessageBox::Question);
            QCOMPARE(r.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(r.defaultButton, QMessageBox::No); // Enter invents no packets
            QCOMPARE(r.title, window.windowTitle());
        }
    }
    QCOMPARE(fileBytes(path), before);
    if (added < 0) {
        QCOMPARE(folderEntries(), QStringList {"rec.vexa"});
        return;
    }
    // Every jump filled: the copy counts on by one from the first packet.
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(out)));
    QVERIFY(reader.checkIntegrity());
    // The copy must hold the original packets plus the added ones without a break: {0, 60, 61, 20}
    // with 117 added gives 121 values, 0 to 99 and then 0 to 20.
    const QVector<quint64> copied
        = counting(counters.first(), counters.size() + added, quint64(maxValue));
    QCOMPARE(reader.header().packetCount(), quint32(copied.size()));
    for (int p = 0; p < copied.size(); ++p)
        QCOMPARE(quint64(reader.getSample(1, p).toDouble()), copied.at(p));
}

void TestVodaDiviDidazuGaps::maxValueFitsTheCounter_data()
{
    // The offered value is the window's own, reduced to what the counter can hold: 100000 becomes
    // 65536 for two bytes, while 4096 fits and stays.
    QTest::addColumn<quint32>("counterBytes");
    QTest::addColumn<uint>("counterSize"); // the window's max value before
    QTest::addColumn<int>("entered"); // -1: what the input offers
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("largest"); // the input's maximum
    QTest::addColumn<int>("added"); // -1: refused
    // The counter runs through its own wrap: 65530..65535, 0..9 or 250..255, 0..9.
    QTest::newRow("16 bits, first start") << 2u << 100000u << -1 << 65536 << 65536 << 0;
    // The queued answer goes past the input's own maximum, so this row reaches the check made
    // after the dialog.
    QTest::newRow("16 bits at 100000") << 2u << 100000u << 100000 << 65536 << 65536 << -1;
    QTest::newRow("16 bits at 65536") << 2u << 4096u << 65536 << 4096 << 65536 << 0;
    QTest::newRow("8 bits at 300") << 1u << 100000u << 300 << 256 << 256 << -1;
    QTest::newRow("8 bits, first start") << 1u << 100000u << -1 << 256 << 256 << 0;
    // A 32-bit counter can count to 100000: its step from 65535 to 0 is a gap.
    QTest::newRow("32 bits, first start") << 4u << 100000u << -1 << 100000 << 100000 << 34464;
}

void TestVodaDiviDidazuGaps::maxValueFitsTheCounter()
{
    QFETCH(quint32, counterBytes);
    QFETCH(uint, counterSize);
    QFETCH(int, entered);
    QFETCH(int, offered);
    QFETCH(int, largest);
    QFETCH(int, added);
    // The four-byte counter uses 65536 too, so its values match the two-byte rows and only the
    // width differs. With 100000 as max value, 65535 to 0 is a distance of 34465, hence 34464
    // added, below the half range that would raise a question.
    const quint64 wrap = counterBytes == 1 ? 256 : 65536;
    const QString path = write(counting(wrap - 6, 16, wrap), "rec.vexa", counterBytes);
    VodaDiviDidazu window;
    show(window, path);
    window.m_nCounterSize = counterSize;
    const QString out = m_dir->filePath("out.vexa");
    DialogAnswers dialogs;
    dialogs.push(chooseRow(1));
    // A negative "entered" returns the value the dialog came with, like pressing OK without
    // typing.
    dialogs.push(
        [entered](DialogSeam::Request &r) { return entered < 0 ? r.value : QVariant(entered); });
    // A refused max value ends the run before a destination is needed, so no answer is queued for
    // it.
    if (added >= 0)
        dialogs.push(DialogAnswers::fileWithFilter(out, dataFilter));
    window.on_buttonFillGaps_clicked();

    const DialogSeam::Request &input = dialogs.requests().at(1);
    QCOMPARE(input.kind, DialogSeam::Request::InputInt);
    QCOMPARE(input.value.toInt(), offered);
    QCOMPARE(input.minimum.toInt(), 1);
    QCOMPARE(input.maximum.toInt(), largest);
    if (added < 0) {
        const int range = int(wrap);
        // The range is the number of values and the largest value is one less: 256 values, 0 to
        // 255. A max value equal to the range is accepted, anything above it is refused.
        QCOMPARE(shownMessages(dialogs),
                 QStringList {QString("The counter Packet counter holds only %1 values, 0 to %2: "
                                      "a counter max value above %1 would read each of its wraps "
                                      "as lost packets.\nNothing was saved.")
                                  .arg(range)
                                  .arg(range - 1)});
        QCOMPARE(folderEntries(), QStringList {"rec.vexa"});
        return;
    }
    QCOMPARE(shownMessages(dialogs),
             QStringList {"Gaps in data filled and saved successfully!\nDestination file " + out
                          + "\nAdded " + QString::number(added) + " packets."});
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(out)));
    QCOMPARE(reader.header().packetCount(), quint32(16 + added));
}

// Supplies main with a QApplication, which the widgets need. The .moc include has to follow the
// class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestVodaDiviDidazuGaps)
#include "tst_vodadivididazugaps.moc"
