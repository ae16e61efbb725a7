/*
 * Exports signals of generated recordings and checks the dialogs asked, the bytes written and what
 * remains in the folder. A test writes its recording, opens it with show(), queues its answers and
 * then calls the export slot, which returns when the export is over. Answers must be queued in the
 * order the command asks: the signal list if there is one, the save dialog, then questions about
 * the chosen file or format. The folder listing is compared as well as the output, since a refused
 * or failed export must leave no extra file behind.
 */
#include "appconfig.h"
#include "browseranswers.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "samplefixture.h"
#include "testrecording.h"
#include "vodadivididazu.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using TestRecording::channel;
using TestRecording::Recording;
using namespace BrowserAnswers;

// Exporting one signal from the File browser: which signal, which file,
// which format, and what is left when it is cancelled or fails.
class TestVodaDiviDidazuExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void signalChoice_data();
    void signalChoice();
    void namesAndFormats_data();
    void namesAndFormats();
    void noNameChangesNothing();
    void appendedSuffixAsksBeforeReplacing_data();
    void appendedSuffixAsksBeforeReplacing();
    void waveOfWideSamples_data();
    void waveOfWideSamples();
    void refusedSignals_data();
    void refusedSignals();
    void outputIsTheDataFile();
    void cancelled_data();
    void cancelled();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void unreadableFile();

private:
    QString write(const Recording &r, const QString &name = QStringLiteral("rec.vexa"))
    {
        return TestRecording::writeInto(m_dir->path(), r, name);
    }
    // One int16 signal of 100 samples per packet.
    QString writeMicrophone(quint32 packets)
    {
        Recording r;
        // At 200 bytes per packet, 2000 packets hold 400,000 bytes and 20000 packets 4,000,000.
        // Being the only signal, it is exported without a row being selected.
        r.channels = {channel("Microphone", "mic", 8000, 1000, 1, 100, 2)};
        r.packetCount = packets;
        return write(r);
    }
    // A window showing path, with a row selected (-1: none).
    void show(VodaDiviDidazu &window, const QString &path, int row = -1);
    QStringList folderEntries() const { return filesIn(m_dir->path()); }

    QTemporaryDir m_settings;
    QScopedPointer<QTemporaryDir> m_dir;
};

// Must match the window's own filter texts to the letter: namesAndFormats() compares the offered
// list with them, and the answers use them to pick the format.
static const char textFilter[] = "Text file (*.txt)";
static const char rawFilter[] = "Binary file (*.bin)";
static const char waveFilter[] = "Wave file (*.wav)";

void TestVodaDiviDidazuExport::initTestCase()
{
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
    // A fixed locale keeps number and message formats independent of the machine that runs the
    // tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestVodaDiviDidazuExport::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestVodaDiviDidazuExport::show(VodaDiviDidazu &window, const QString &path, int row)
{
    // Lives only while the file is opened, so the requests a test counts later begin with the
    // export itself.
    DialogAnswers none;
    window.openFile(path);
    QVERIFY(none.requests().isEmpty());
    QVERIFY(window.m_bFileValid);
    if (row >= 0)
        window.viewSignal->setCurrentItem(window.viewSignal->topLevelItem(row));
}


// A chosenRow of -2 means that no list may appear, which is the case when a row is selected or the
// file has one signal. With -1 the list does appear and is cancelled.
void TestVodaDiviDidazuExport::signalChoice_data()
{
    QTest::addColumn<bool>("oneSignal");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("chosenRow"); // in the signal list; -1 cancelled
    QTest::addColumn<int>("exported"); // -1: nothing
    QTest::newRow("selected row, no list") << false << 4 << -2 << 4;
    QTest::newRow("one signal, no list") << true << -1 << -2 << 0;
    QTest::newRow("chosen from the list") << false << -1 << 2 << 2;
    QTest::newRow("list cancelled") << false << -1 << -1 << -1;
}

void TestVodaDiviDidazuExport::signalChoice()
{
    QFETCH(bool, oneSignal);
    QFETCH(int, selectedRow);
    QFETCH(int, chosenRow);
    QFETCH(int, exported);
    Recording r = TestRecording::standard(12);
    if (oneSignal)
        r.channels = {r.channels.at(0)};
    const QString path = write(r);
    VodaDiviDidazu window;
    show(window, path, selectedRow);

    DialogAnswers dialogs;
    ListSeen list;
    if (chosenRow > -2)
        dialogs.push(inspectList(&list, chosenRow >= 0 ? chooseRow(chosenRow)
                                                       : [](DialogSeam::Request &) {
                                                             return QVariant(int(QDialog::Rejected));
                                                         }));
    const QString out = m_dir->filePath("out.bin");
    // Queued even when the list is cancelled. The request count of 1 below then shows that the
    // save dialog was never reached.
    dialogs.push(DialogAnswers::fileWithFilter(out, rawFilter));
    window.on_buttonExport_clicked();

    if (chosenRow > -2) {
        QCOMPARE(dialogs.requests().first().kind, DialogSeam::Request::Dialog);
        QCOMPARE(list.command, QStringLiteral("Select signal to be exported"));
        QCOMPARE(list.dataFile, path);
        QCOMPARE(list.header, QStringList{"Signal name"});
        QStringList names;
        for (const auto &c : r.channels)
            names << c.name;
        // The rows follow the channel order, so a row number in the list is also the index of the
        // exported channel.
        QCOMPARE(list.rows, names);
    }
    if (exported < 0) {
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(!QFile::exists(out));
        return;
    }
    const DialogSeam::Request &save = dialogs.requests().last();
    QCOMPARE(save.kind, DialogSeam::Request::SaveFile);
    // The proposed name is the data file's base name, a space and the signal's short name, without
    // a suffix.
    QCOMPARE(save.dir, m_dir->filePath("rec " + r.channels.at(exported).shortName));
    const QByteArray bytes = fileBytes(out);
    // A raw file opens with two bytes, the value type and the sample size, and the samples follow.
    // A signal of type 2 with 1-byte samples therefore starts with 02 01.
    QCOMPARE(bytes.left(2), QByteArray(1, char(r.channels.at(exported).valueType))
                                + QByteArray(1, char(r.channels.at(exported).sampleSize)));
    // Nothing but the samples follows the two bytes. An int16 signal with 100 samples in each of
    // 2000 packets would give 2 + 400,000 bytes.
    QCOMPARE(bytes.size(), 2 + int(r.channels.at(exported).sampleSize
                                   * r.channels.at(exported).samplesPerPacket * r.packetCount));
}

void TestVodaDiviDidazuExport::namesAndFormats_data()
{
    QTest::addColumn<QString>("stored"); // m_sFilterSelRaw before
    QTest::addColumn<QString>("offered"); // preselected filter
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    const QByteArray text = "0\n1\n2\n"; // the uint8 signal counts
    // The length is passed explicitly because these are binary bytes, not text.
    const QByteArray raw("\x02\x01", 2);
    const QByteArray wave = "RIFF";
    // With nothing stored yet, the text filter is the one preselected. A name without a suffix
    // gets the one of the chosen format.
    QTest::newRow("text, first time") << "" << textFilter << textFilter << "out" << "out.txt" << text;
    QTest::newRow("binary appends .bin")
        << textFilter << textFilter << rawFilter << "out" << "out.bin" << raw;
    // Only a missing suffix is added. A name that already has one stays as typed, even if it does
    // not belong to the format.
    QTest::newRow("another suffix stays")
        << rawFilter << rawFilter << rawFilter << "out.dat" << "out.dat" << raw;
    QTest::newRow("wave") << rawFilter << rawFilter << waveFilter << "out" << "out.wav" << wave;
    QTest::newRow("its own suffix") << waveFilter << waveFilter << textFilter << "a.txt"
                                    << "a.txt" << text;
}

void TestVodaDiviDidazuExport::namesAndFormats()
{
    QFETCH(QString, stored);
    QFETCH(QString, offered);
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    // Signal 1 of the standard file, uint8, counts from 0.
    Recording r = TestRecording::standard(12);
    r.packetCount = 250;
    QVector<QVector<quint64>> values(r.channels.size());
    // The values 0 to 249 fit into one byte, so the count does not wrap.
    for (quint64 k = 0; k < 250; ++k)
        values[1] << k;
    // The second dot matters: the proposal expected below is "rec lit", so the name is cut at the
    // first dot and not at the last, which would give "rec.v2 lit".
    const QString path = m_dir->filePath("rec.v2.vexa");
    QVERIFY(SampleFixture::writeRecording(path, r, values));
    VodaDiviDidazu window;
    show(window, path, 1);
    // Set after the file is opened and right before the export, which must offer it as the
    // preselected filter and then replace it with the chosen one.
    window.m_sFilterSelRaw = stored;

    DialogAnswers dialogs;
    dialogs.push(DialogAnswers::fileWithFilter(m_dir->filePath(typed), chosen));
    window.on_buttonExport_clicked();
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &save = dialogs.requests().first();
    QCOMPARE(save.title, QStringLiteral("Select output file name and type"));
    QCOMPARE(save.dir, m_dir->filePath("rec lit"));
    QCOMPARE(save.filter, QString("%1;;%2;;%3").arg(textFilter, rawFilter, waveFilter));
    QCOMPARE(save.selectedFilter, offered);
    QCOMPARE(window.m_sFilterSelRaw, chosen);
    // Only the beginning is compared, enough to tell the three formats apart.
    QCOMPARE(fileBytes(m_dir->filePath(written)).left(start.size()), start);
}

void TestVodaDiviDidazuExport::noNameChangesNothing()
{
    const QString path = write(TestRecording::standard(12));
    VodaDiviDidazu window;
    show(window, path, 0);
    window.m_sFilterSelRaw = rawFilter;
    DialogAnswers dialogs;
    // An empty name stands for a cancelled dialog that still reports another filter. That filter
    // must not be remembered.
    dialogs.push(DialogAnswers::fileWithFilter(QString(), waveFilter));
    window.on_buttonExport_clicked();
    QCOMPARE(window.m_sFilterSelRaw, QString(rawFilter));
    QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
}

void TestVodaDiviDidazuExport::appendedSuffixAsksBeforeReplacing_data()
{
    // The rows are shared with other tests and supply the button and replaced columns fetched
    // below.
    addOverwriteRows();
}

void TestVodaDiviDidazuExport::appendedSuffixAsksBeforeReplacing()
{
    QFETCH(QString, button);
    QFETCH(bool, replaced);
    const QString path = write(TestRecording::standard(12));
    const QString existing = m_dir->filePath("out.bin");
    QVERIFY(writeFileBytes(existing, "keep me"));
    VodaDiviDidazu window;
    show(window, path, 0);
    DialogAnswers dialogs;
    // The name given is "out" while the existing file is "out.bin". A file dialog can ask only
    // about the name it was given, so the question has to come from the window once the suffix is
    // added.
    dialogs.push(DialogAnswers::fileWithFilter(m_dir->filePath("out"), rawFilter));
    OverwriteQuestion asked;
    dialogs.push(asked.press(button));
    window.on_buttonExport_clicked();
    QVERIFY2(asked.isAbout(existing), qPrintable(asked.text));
    // Any content other than the marker counts as replaced; the format itself is tested elsewhere.
    QCOMPARE(fileBytes(existing) != "keep me", replaced);
}

void TestVodaDiviDidazuExport::waveOfWideSamples_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
    // Closing the box without pressing a button must count as No.
    QTest::newRow("closed") << int(QMessageBox::NoButton) << false;
}

void TestVodaDiviDidazuExport::waveOfWideSamples()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    Recording r;
    r.channels = {channel("Pulse", "pu", 100, 1000, 1, 1, 4), channel("Other", "o", 100, 1000, 2, 1, 1)};
    r.packetCount = 2;
    const QString path = m_dir->filePath("rec.vexa");
    // Both values are chosen for the cut to 2 bytes: 65636 does not fit into 16 bits, and 32768
    // fits only as an unsigned number.
    QVERIFY(SampleFixture::writeRecording(path, r, {{65536 + 100, 32768}, {1, 2}}));
    VodaDiviDidazu window;
    show(window, path, 0);
    DialogAnswers dialogs;
    const QString out = m_dir->filePath("out.wav");
    dialogs.push(DialogAnswers::fileWithFilter(out, waveFilter));
    dialogs.push(answer);
    window.on_buttonExport_clicked();
    QCOMPARE(dialogs.requests().size(), 2);
    const DialogSeam::Request &box = dialogs.requests().last();
    QCOMPARE(box.text, QStringLiteral("Size of the signal value is more than to 2 bytes.\nWould you "
                                      "like to continue with all values cut down to 2 bytes?"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(QFile::exists(out), written);
    // The samples start after the 44-byte header, low byte first. 65636 is 0x10064 and keeps
    // 0x0064, stored as 64 00; 32768 is 0x8000, stored as 00 80, which a 16-bit player reads as
    // -32768.
    if (written)
        QCOMPARE(fileBytes(out).mid(44), QByteArray("\x64\x00\x00\x80", 4));
}

// Pairs of value type and sample size that a format cannot take, with the message expected. An
// empty message marks the one row that must be written.
void TestVodaDiviDidazuExport::refusedSignals_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<quint32>("size");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("message");
    // These samples are wider than 2 bytes as well, yet the single message expected is the one
    // about the type: no question about cutting the values down may come.
    QTest::newRow("wave of floats") << 3u << 4u << waveFilter
                                    << "Signal value is not an integer. Can't save as wave.";
    // With a size of 2 the width is no obstacle, so the refusal can only come from the value type.
    QTest::newRow("wave of objects") << 0u << 2u << waveFilter
                                     << "Signal value is not an integer. Can't save as wave.";
    QTest::newRow("raw of objects")
        << 0u << 4u << rawFilter
        << "Signal value has no raw binary form (object, 4 bytes). Can't save as raw.";
    QTest::newRow("raw of 2-byte floats")
        << 3u << 2u << rawFilter
        << "Signal value has no raw binary form (float, 2 bytes). Can't save as raw.";
    QTest::newRow("text of objects is written") << 0u << 4u << textFilter << "";
}

void TestVodaDiviDidazuExport::refusedSignals()
{
    QFETCH(quint32, kind);
    QFETCH(quint32, size);
    QFETCH(QString, filter);
    QFETCH(QString, message);
    Recording r;
    r.channels = {channel("Odd", "odd", 100, 1000, kind, 1, size)};
    r.packetCount = 3;
    const QString path = write(r);
    VodaDiviDidazu window;
    show(window, path);
    DialogAnswers dialogs;
    const QString out = m_dir->filePath("out");
    dialogs.push(DialogAnswers::fileWithFilter(out, filter));
    window.on_buttonExport_clicked();
    QCOMPARE(shownMessages(dialogs), message.isEmpty() ? QStringList() : QStringList{message});
    // One sample in each of three packets gives three lines. Text has no refusal for such values
    // and writes a fixed phrase for each.
    if (message.isEmpty())
        QCOMPARE(fileBytes(out + ".txt"), QByteArray("unknown value type\n").repeated(3));
    else
        QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
}

void TestVodaDiviDidazuExport::outputIsTheDataFile()
{
    const QString path = write(TestRecording::standard(12));
    const QByteArray before = fileBytes(path);
    VodaDiviDidazu window;
    show(window, path, 0);
    // The second spelling names the same file through "/./", which a plain comparison of the two
    // strings would miss. Running both in one window also shows that a refusal leaves the command
    // usable.
    for (const QString &name : {path, m_dir->path() + "/./rec.vexa"}) {
        DialogAnswers dialogs;
        dialogs.push(DialogAnswers::fileWithFilter(name, waveFilter));
        window.on_buttonExport_clicked();
        // The message repeats the name as it was given, not a normalised path.
        QCOMPARE(shownMessages(dialogs),
                 QStringList{"The output file " + name
                             + " is the data file being read. Choose another name."});
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
    }
}

void TestVodaDiviDidazuExport::cancelled_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("partial");
    QTest::newRow("text keeps its lines") << textFilter << true;
    QTest::newRow("raw leaves nothing") << rawFilter << false;
    QTest::newRow("wave leaves nothing") << waveFilter << false;
}

void TestVodaDiviDidazuExport::cancelled()
{
    QFETCH(QString, filter);
    QFETCH(bool, partial);
    // 200,000 samples: the progress steps come well before the end.
    const QString path = writeMicrophone(2000);
    VodaDiviDidazu window;
    show(window, path);
    // The wave row uses out.bin too: a name with a suffix is kept, so the earlier file is the one
    // the export aims at.
    const QString out = m_dir->filePath(filter == textFilter ? "out.txt" : "out.bin");
    // An earlier file of the name stays unless the export finishes (or, for
    // text, is cancelled).
    QVERIFY(writeFileBytes(out, "earlier"));
    DialogAnswers dialogs;
    dialogs.push(DialogAnswers::fileWithFilter(out, filter));
    // Armed before the slot is called, because the slot returns only after the run has stopped.
    // The wave row cancels at a much lower progress value than the other two.
    CancelProgress cancel(&window, filter == waveFilter ? 10 : 40000);
    window.on_buttonExport_clicked();
    QVERIFY(cancel.cancelled());
    QCOMPARE(shownMessages(dialogs), QStringList());
    if (partial) {
        // The text ends with a line break, so split() yields one empty piece after the last line:
        // 42000 lines give 42001 pieces.
        const QList<QByteArray> lines = fileBytes(out).split('\n');
        // The lower bound shows that the lines written before the cancel were kept, the upper one
        // that the export really stopped early.
        QVERIFY2(lines.size() > 40000 && lines.size() < 200000, qPrintable(QString::number(lines.size())));
        // A hundredth of 200,000 samples is 2000, so the number of lines has to be a multiple of
        // 2000.
        QCOMPARE((lines.size() - 1) % 2000, 0); // whole steps of a hundredth
    } else {
        QCOMPARE(fileBytes(out), QByteArray("earlier"));
    }
    // The output and the recording are all that may be left; a temporary file would show up here.
    QCOMPARE(folderEntries(), (QStringList{QFileInfo(out).fileName(), "rec.vexa"}));
}

void TestVodaDiviDidazuExport::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("text") << textFilter;
    QTest::newRow("raw") << rawFilter;
    QTest::newRow("wave") << waveFilter;
}

void TestVodaDiviDidazuExport::failedWriteIsReported()
{
    QFETCH(QString, filter);
    // Written before the size limit below applies. As text, each of the 2,000,000 samples takes at
    // least a digit and a line break, so all three formats pass the limit of 1,048,576 bytes.
    const QString path = writeMicrophone(20000); // 4 MB of samples
    VodaDiviDidazu window;
    show(window, path);
    DialogAnswers dialogs;
    const QString out = m_dir->filePath("out");
    dialogs.push(DialogAnswers::fileWithFilter(out, filter));
    {
        // The block confines the limit to the export, so the checks after it run without it.
        FileSizeLimit limit(1 << 20);
        QVERIFY(limit.isActive());
        window.on_buttonExport_clicked();
    }
    const QStringList shown = shownMessages(dialogs);
    QCOMPARE(shown.size(), 1);
    const QString suffix = filter == textFilter ? ".txt" : filter == rawFilter ? ".bin" : ".wav";
    // The name in the message already has the suffix added for the format, and the part in
    // brackets is the system's text for the error.
    QCOMPARE(shown.first(), "Can't write file " + out + suffix + " (File too large)! The file was not saved.");
    // Unlike a cancelled text export, a failed one keeps no part of the file.
    QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
}

void TestVodaDiviDidazuExport::unreadableFile()
{
    // The shown file turned into something else after it was opened.
    const QString path = write(TestRecording::standard(12));
    VodaDiviDidazu window;
    show(window, path, 0);
    // Replaced after opening, so the window still counts its file as valid and lists its signals
    // while the bytes on disk no longer have a readable header.
    QVERIFY(writeFileBytes(path, "not a data file"));

    // Each way in says so: the command that reads the header, and each
    // writer, which holds the file itself.
    DialogAnswers dialogs;
    window.on_buttonExport_clicked();
    const QStringList told = shownMessages(dialogs);
    // The command stops at this one message. No file name is queued, as none should be needed.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("Can't read file " + path + "\n"), qPrintable(told.first()));

    const QString out = m_dir->filePath("out");
    const QString reason
        = "VexaReader::setFile(const VexaString&) - cannot load file header (" + path + ")";
    // Called directly because the command would stop before reaching them. Each one opens the data
    // file itself and so has to report the failure itself.
    window.exportText(out, 0);
    window.exportRaw(out, 0);
    window.exportWave(out, 0);
    // The queue has gathered messages since the command above, so that first one leads the list,
    // followed by one reason from each of the three writers.
    QCOMPARE(shownMessages(dialogs), (QStringList {told.first(), reason, reason, reason}));
    QCOMPARE(folderEntries(), QStringList{"rec.vexa"});
}

QTEST_MAIN(TestVodaDiviDidazuExport)
#include "tst_vodadivididazuexport.moc"
