/*
 * Runs the export commands of a SaccadeCenter filled with known data and checks the dialogs they
 * raise and the files they leave. prepare() writes a small recording and sets tracks, saccades and
 * one blink directly, so no detection is needed. Answers are queued in DialogAnswers before the
 * trigger, because the dialogs come up inside that call; the recorded requests then show what was
 * asked and in which order. The subfolder out starts empty, so listing it also shows leftovers.
 * Each data row gets a new folder, and cleanup() puts the default locale back.
 */
#include "dialoganswers.h"
#include "filebytes.h"
#include "saccadecenter.h"
#include "separatordlg.h"
#include "settingsfolder.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cerrno>
#include <cstring>

// The Saccades browser's export commands as a user runs them: the proposed
// file, the chosen name and folder, Cancel in the progress dialog, refused
// and failed files, and the activity-index file with chosen signals.
class TestSaccadeCenterExports : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void exportsWriteTheChosenFile_data();
    void exportsWriteTheChosenFile();
    void allFilesKeepsTheTypedName();
    void cancelKeepsTheOldFile_data();
    void cancelKeepsTheOldFile();
    void sourceIsNeverAnOutput();
    void unopenableFile();
    void separatorOfTheTable_data();
    void separatorOfTheTable();
    void activityWithChosenSignals();
    void activityWithoutDataFile();
    void activityCancelKeepsTheOldFile();
    void activityRefusesUpdateBelowOneMs();

private:
    // A monocular detection of `count` saccades at 1000 Hz on a recording
    // whose first signal is 100 Hz and second 1 Hz.
    void prepare(SaccadeCenter &w, int count = 3);
    QString readAll(const QString &path);
    void writeOld(const QString &path);
    // Cancels the window's progress dialog, from the timer, as soon as it
    // shows `at` or more; *cancelledAt gets the value it showed then.
    void cancelProgressAt(QTimer &timer, SaccadeCenter &w, int at, int *cancelledAt);

    // Owned here, made by init() and deleted by cleanup(). It holds the recording itself, while
    // the exports go to its subfolder "out".
    QTemporaryDir *m_dir = nullptr;
    // Set by prepare() and kept so that tests can work out the bytes and sample values of the file
    // on disk.
    TestRecording::Recording m_recording;
};

void TestSaccadeCenterExports::init()
{
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
    // A folder of its own keeps rec.vexa out of the listings, which expect exactly the exported
    // file or nothing.
    QVERIFY(QDir(m_dir->path()).mkpath("out"));
}

void TestSaccadeCenterExports::cleanup()
{
    // separatorOfTheTable() changes the default locale of the whole process. Resetting it here
    // works even when a row fails and returns early; otherwise the next tests would write numbers
    // with a foreign decimal mark.
    QLocale::setDefault(QLocale::c());
    delete m_dir;
    m_dir = nullptr;
}

void TestSaccadeCenterExports::prepare(SaccadeCenter &w, int count)
{
    m_recording = TestRecording::Recording();
    m_recording.channels = {TestRecording::channel("Eye H", "EH", 100, 1000, 1, 100, 2),
                            TestRecording::channel("Slow", "SL", 1, 1000, 1, 1, 2)};
    m_recording.packetCount = 5;
    const QString data = TestRecording::writeInto(m_dir->path(), m_recording, "rec.vexa");
    w.dataFileName = data;
    w.saccHeader.reset();
    w.saccHeader.mode = 2;
    // 1000 samples in 1000 ms make one sample per millisecond, so the 5000 ms of the header match
    // the 5000 samples given to each track below.
    w.saccHeader.samplingSamples = 1000;
    w.saccHeader.samplingPeriodMs = 1000;
    w.saccHeader.durationMs = 5000;
    w.saccHeader.setDataFile(VexaString(data), VexaString());
    w.tracksInUse = 4;
    for (int slot = 0; slot < 4; ++slot) {
        w.tracks[slot].samples.resize(5000);
        // Each track starts at its own number and rises by 0.001 per sample, so a value tells its
        // place: track 2, sample 500 holds 2.5.
        for (int i = 0; i < 5000; ++i)
            w.tracks[slot].samples[i] = slot + i * 0.001;
    }
    w.saccades.clear();
    // Spreads the saccades evenly in whole samples. Three start at 100, 1700 and 3300; 200 start
    // 24 samples apart, the last at 4876 and ending at 4896, still inside the 5000 samples. More
    // than 240 would overlap, as each spans 21 samples.
    for (int k = 0; k < count; ++k) {
        VexaSaccade s;
        for (SaccadeEye &e : s.eyes) {
            e.start = 100 + k * 4800 / count;
            e.end = e.start + 20;
            // Counts both ends: samples 100 to 120 are 21 samples.
            e.duration = 21;
            // The fixations export is checked against this value: three saccades give the three
            // lines of 50.
            e.fixation = 50;
            e.amplitude = 5.0;
        }
        w.saccades.append(s);
    }
    BlinkRecord b;
    b.start = 40;
    b.end = 60;
    w.blinks = {b};
    // The save dialog is expected to propose a file in this folder, and a chosen file then moves
    // it.
    w.dir_open = m_dir->path();
    // The data was set past the window's own commands, so the actions have to be brought up to
    // date; the tests expect the export commands to be enabled.
    w.updateActions();
}

QString TestSaccadeCenterExports::readAll(const QString &path)
{
    QFile file(path);
    // A marker instead of an empty string, so that a missing file is not taken for an empty one
    // and the failed comparison shows which it was.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

void TestSaccadeCenterExports::writeOld(const QString &path)
{
    QVERIFY(writeFileBytes(path, "old file\n"));
}

// Only sets the timer going; the cancelling happens later, when the export lets events through.
// The lambda refers to the timer, the window and *cancelledAt, so all three have to live until the
// export has returned.
void TestSaccadeCenterExports::cancelProgressAt(QTimer &timer, SaccadeCenter &w, int at,
                                                int *cancelledAt)
{
    connect(&timer, &QTimer::timeout, [&timer, &w, at, cancelledAt] {
        // Looked up on every tick, because the dialog exists only while an export runs and is not
        // there when the timer starts.
        auto *progress = w.findChild<QProgressDialog *>();
        // At or above, not equal: the value may move on by several steps between two ticks. If it
        // never gets there, *cancelledAt keeps the caller's -1 and the caller's range check fails.
        if (progress && progress->value() >= at) {
            *cancelledAt = progress->value();
            progress->cancel();
            // The timer would otherwise go on firing and overwrite the recorded value.
            timer.stop();
        }
    });
    timer.start(0);
}

void TestSaccadeCenterExports::exportsWriteTheChosenFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    // Only the beginning of the file is compared, enough to tell the kinds of export apart.
    QTest::addColumn<QString>("start");

    QTest::newRow("saccades") << "actionFileExportText" << "rec saccades"
                              << "Text file (*.txt)" << "txt" << "Saccades file\t\n";
    QTest::newRow("blinks") << "actionFileExportBlinksText" << "rec blinks" << "Text file (*.txt)"
                            << "txt" << "Saccades file\t\n";
    QTest::newRow("fixations") << "actionFileExportSPIC" << "rec fixations"
                               << "Text file (*.txt)" << "txt" << "50\n50\n50\n";
    QTest::newRow("samples") << "actionFileExportSamples" << "rec saccade samples"
                             << "Text file (*.txt)" << "txt" << "1\tHorzPos\t0.0\t0.0";
    QTest::newRow("labels") << "actionFileExportLabels" << "rec labels"
                            << "Vexa labels file (*.lab)" << "lab" << "[MAIN]\nlabel_count=8\n";
}

// The dialog proposes the data file's base name and the export's word in
// dir_open (joined with "/"); the typed name gains the filter's suffix and
// its folder becomes dir_open; no message follows.
void TestSaccadeCenterExports::exportsWriteTheChosenFile()
{
    QFETCH(QString, action);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QFETCH(QString, start);

    SaccadeCenter w;
    prepare(w);
    DialogAnswers answers;
    const QString out = m_dir->filePath("out");
    // Typed without a suffix on purpose, so the file name found later shows what the filter added:
    // x becomes x.txt, or x.lab for the labels.
    answers.push(DialogAnswers::fileWithFilter(out + "/x", filter));
    QAction *a = w.findChild<QAction *>(action);
    QVERIFY(a && a->isEnabled());
    a->trigger();

    // Exactly one request means that neither a question nor an error message followed the file
    // dialog.
    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(r.title, QString("Select output file name"));
    QCOMPARE(r.dir, m_dir->path() + "/" + proposed);
    QCOMPARE(r.filter, filter + ";;All files (*.*)");
    QVERIFY(readAll(out + "/x." + suffix).startsWith(start));
    QCOMPARE(w.dir_open, out);
    // Compares the whole listing, so a temporary file left beside the result, or a second one
    // named plain x, fails too.
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList {"x." + suffix});
}

// The counterpart to the suffix rule: this filter names no suffix, so x stays x.
void TestSaccadeCenterExports::allFilesKeepsTheTypedName()
{
    SaccadeCenter w;
    prepare(w);
    DialogAnswers answers;
    const QString out = m_dir->filePath("out");
    answers.push(DialogAnswers::fileWithFilter(out + "/x", "All files (*.*)"));
    w.actionFileExportText->trigger();
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList {"x"});
}

void TestSaccadeCenterExports::cancelKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("saccades") << "actionFileExportText";
    QTest::newRow("fixations") << "actionFileExportSPIC";
    QTest::newRow("samples") << "actionFileExportSamples";
}

// Cancel in the progress dialog discards what was written: the file that
// was there before stays as it was.
void TestSaccadeCenterExports::cancelKeepsTheOldFile()
{
    QFETCH(QString, action);
    SaccadeCenter w;
    // 200 saccades instead of 3, so that the progress goes well past 5 and Cancel comes while
    // there is still work left.
    prepare(w, 200);
    const QString path = m_dir->filePath("out/x.txt");
    writeOld(path);
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(path, "Text file (*.txt)"));
    int cancelledAt = -1;
    QTimer canceller;
    cancelProgressAt(canceller, w, 5, &cancelledAt);
    w.findChild<QAction *>(action)->trigger();
    // Shows that Cancel really came in the middle. Below 5 it was never pressed (-1), and from 199
    // on the export could have been finished already, which would prove nothing about discarding.
    QVERIFY(cancelledAt >= 5 && cancelledAt < 199);
    QCOMPARE(readAll(path), QString("old file\n"));
    // The old content alone is not enough: a partly written file under another name would show up
    // here.
    QCOMPARE(QDir(m_dir->filePath("out")).entryList(QDir::Files), QStringList {"x.txt"});
    QCOMPARE(answers.requests().size(), 1);
}

void TestSaccadeCenterExports::sourceIsNeverAnOutput()
{
    SaccadeCenter w;
    prepare(w);
    // Worked out from m_recording and not read from the disk, so it does not depend on the file
    // the export is about to be pointed at.
    const QByteArray before = TestRecording::fileBytes(m_recording);
    DialogAnswers answers;
    // Chooses the recording the window is showing as the output. With "All files" the name stays
    // exactly the same, as an added suffix would make it a different file.
    answers.push(DialogAnswers::fileWithFilter(w.dataFileName, "All files (*.*)"));
    answers.push(QVariant(int(QMessageBox::Ok)));
    w.actionFileExportSamples->trigger();
    QCOMPARE(answers.requests().size(), 2);
    // The refusal is a message that names the file; the comparison below then shows that not a
    // byte of the recording changed.
    QCOMPARE(answers.requests().at(1).kind, DialogSeam::Request::Message);
    QVERIFY(answers.requests().at(1).text.contains(w.dataFileName));
    QFile data(w.dataFileName);
    QVERIFY(data.open(QIODevice::ReadOnly));
    QCOMPARE(data.readAll(), before);
}

void TestSaccadeCenterExports::unopenableFile()
{
    SaccadeCenter w;
    prepare(w);
    // The folder "missing" is never created, so opening the file fails with ENOENT, whose system
    // text the message has to carry.
    const QString path = m_dir->filePath("missing/x.txt");
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(path, "Text file (*.txt)"));
    answers.push(QVariant(int(QMessageBox::Ok)));
    w.actionFileExportBlinksText->trigger();
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("Unable to open file %1 (%2)")
                 .arg(path, QString::fromLocal8Bit(strerror(ENOENT))));
    QCOMPARE(answers.requests().at(1).title, w.windowTitle());
    // The folder is remembered even so.
    QCOMPARE(w.dir_open, m_dir->filePath("missing"));
}

void TestSaccadeCenterExports::separatorOfTheTable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    // The rows use 1 with the "[s]" column names, 2 for minutes and 3 for hours. The last two
    // write times with colons, which is why ":" is refused there.
    QTest::addColumn<int>("timeUnits");
    QTest::addColumn<QString>("refused"); // the character refused; empty: written
    QTest::addColumn<QString>("text"); // the table's text that holds it; empty: a number does

    QTest::newRow("saccades, comma as the decimal mark") << "actionFileExportText"
                                                         << "pl_PL"
                                                         << "," << 1 << ","
                                                         << "";
    QTest::newRow("blinks, comma as the decimal mark") << "actionFileExportBlinksText"
                                                       << "de_DE"
                                                       << "," << 1 << ","
                                                       << "";
    QTest::newRow("samples, comma as the decimal mark") << "actionFileExportSamples"
                                                        << "pl_PL"
                                                        << "," << 1 << ","
                                                        << "";
    // Whole numbers in a single column have neither a decimal mark nor a neighbour to be parted
    // from, so this export takes any separator, even the empty one further down.
    QTest::newRow("fixations: whole numbers, no separator") << "actionFileExportSPIC"
                                                            << "pl_PL"
                                                            << "," << 1 << ""
                                                            << "";
    QTest::newRow("saccades, comma beside a decimal point") << "actionFileExportText"
                                                            << "en_US"
                                                            << "," << 1 << ""
                                                            << "";
    QTest::newRow("saccades, semicolon beside a decimal comma") << "actionFileExportText"
                                                                << "pl_PL"
                                                                << ";" << 1 << ""
                                                                << "";
    // de_DE writes decimals with a comma, yet the blink table still holds a number with a point,
    // so "." is refused here. The samples in the next row have no such number and accept it.
    QTest::newRow("blinks, point beside a decimal comma: the frequency's point")
        << "actionFileExportBlinksText"
        << "de_DE"
        << "." << 1 << "."
        << "";
    QTest::newRow("samples, point beside a decimal comma") << "actionFileExportSamples"
                                                           << "de_DE"
                                                           << "." << 1 << ""
                                                           << "";
    QTest::newRow("saccades in minutes, colon") << "actionFileExportText"
                                                << "C"
                                                << ":" << 2 << ":"
                                                << "";
    QTest::newRow("blinks in hours, colon") << "actionFileExportBlinksText"
                                            << "C"
                                            << ":" << 3 << ":"
                                            << "";
    QTest::newRow("samples hold no times, colon") << "actionFileExportSamples"
                                                  << "C"
                                                  << ":" << 2 << ""
                                                  << "";
    // The column names hold blanks; the samples' row labels do not.
    QTest::newRow("saccades, space") << "actionFileExportText"
                                     << "C"
                                     << " " << 1 << " "
                                     << "start [s]";
    QTest::newRow("blinks, space") << "actionFileExportBlinksText"
                                   << "pl_PL"
                                   << " " << 1 << " "
                                   << "start [s]";
    QTest::newRow("samples, space") << "actionFileExportSamples"
                                    << "pl_PL"
                                    << " " << 1 << ""
                                    << "";
    // An empty separator (a hand-edited settings file) parts nothing.
    QTest::newRow("saccades, no separator") << "actionFileExportText"
                                            << "C"
                                            << "" << 1 << ""
                                            << "";
    QTest::newRow("samples, no separator") << "actionFileExportSamples"
                                           << "C"
                                           << "" << 1 << ""
                                           << "";
    QTest::newRow("fixations, no separator") << "actionFileExportSPIC"
                                             << "C"
                                             << "" << 1 << ""
                                             << "";
}

// A separator that the numbers or the column names hold, or none at all, is
// refused with the reason before a file is asked for; any other writes the file.
void TestSaccadeCenterExports::separatorOfTheTable()
{
    QFETCH(QString, action);
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(int, timeUnits);
    QFETCH(QString, refused);
    QFETCH(QString, text);

    // The expected outcome, built from the row. Left as it is, it tests as false and means that
    // the file gets written.
    TableFormat::Clash clash;
    if (!refused.isEmpty()) {
        // Which kind depends on where the character was found: in a number when the row names no
        // text, otherwise in that text. "saccades, space" gives Text with the mark " " and the
        // text "start [s]".
        clash.kind = text.isEmpty() ? TableFormat::Clash::Number : TableFormat::Clash::Text;
        clash.mark = refused.at(0);
        clash.text = text;
    } else if (separator.isEmpty() && action != "actionFileExportSPIC") {
        // An empty separator has no character to name, so it is a kind of its own; the fixations
        // export is exempt.
        clash.kind = TableFormat::Clash::NoSeparator;
    }
    // Has to come before the export, whose numbers follow the default locale. cleanup() undoes it.
    QLocale::setDefault(QLocale(locale));
    SaccadeCenter w;
    prepare(w);
    w.settings.export_separator = separator;
    w.settings.time_units = timeUnits;
    DialogAnswers answers;
    const QString out = m_dir->filePath("out");
    // Only one answer is queued, the one for the dialog expected first: the file dialog if the
    // separator is fine, the message box if it is refused.
    if (!clash)
        answers.push(DialogAnswers::fileWithFilter(out + "/x", "Text file (*.txt)"));
    else
        answers.push(QVariant(int(QMessageBox::Ok)));
    w.findChild<QAction *>(action)->trigger();

    // Holds for both outcomes: a written file needs only the file dialog, and a refusal comes
    // without a file ever being asked for.
    QCOMPARE(answers.requests().size(), 1);
    if (!clash) {
        QCOMPARE(answers.requests().first().kind, DialogSeam::Request::SaveFile);
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList {"x.txt"});
        return;
    }
    QCOMPARE(answers.requests().first().title, w.windowTitle());
    // Takes the wording from SeparatorDlg, so the test checks that the right clash is reported
    // without repeating the sentences.
    QCOMPARE(answers.messages(), QStringList {SeparatorDlg::clashText(separator, clash)});
    QVERIFY(QDir(out).entryList(QDir::Files).isEmpty());
}

// Both signals chosen: the 100 Hz one is copied, the 1 Hz one (no sample
// in 300 ms) is named in a warning; the file holds the copy and the six
// indexes; the description names the data file.
void TestSaccadeCenterExports::activityWithChosenSignals()
{
    SaccadeCenter w;
    prepare(w);
    DialogAnswers answers;
    const QString out = m_dir->filePath("out");
    answers.push(DialogAnswers::fileWithFilter(out + "/stat", "Vexa data file (*.vexa)"));
    QString description;
    // A function as the answer sees the request while it is open, so the proposed text can be
    // kept. It is sent back changed, which lets the check on the header tell the typed text from
    // the proposal.
    answers.push([&description](DialogSeam::Request &r) {
        description = r.value.toString();
        return QVariant(description + " (edited)");
    });
    QStringList rows;
    // Works on the real dialog: notes the text of each row and selects it before accepting. The
    // references to rows and description stay valid because the dialogs are answered inside
    // trigger() below.
    answers.push([&rows](DialogSeam::Request &r) {
        auto *list = r.dialog->findChild<QTreeWidget *>("list");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows << list->topLevelItem(i)->text(0);
            list->topLevelItem(i)->setSelected(true);
        }
        return QVariant(int(QDialog::Accepted));
    });
    answers.push(QVariant(int(QMessageBox::Ok)));
    w.actionFileExportVexa->trigger();

    // The order is fixed: file name, description, choice of signals, and last the warning about
    // the signal that cannot be copied.
    QCOMPARE(answers.requests().size(), 4);
    QCOMPARE(answers.requests().at(0).dir, m_dir->path() + "/rec stat");
    QCOMPARE(answers.requests().at(1).text, QString("Enter additional information"));
    QCOMPARE(description, "Saccadic activity indexes from " + w.dataFileName);
    QCOMPARE(rows, (QStringList {"1.   Eye H", "2.   Slow"}));
    QVERIFY(answers.requests().at(3).text.contains("Slow"));

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(out + "/stat.vexa")));
    QVERIFY(reader.checkIntegrity());
    const VexaHeader &h = reader.header();
    QCOMPARE(h.description().toQString(), description + " (edited)");
    // One copied signal and the six indexes; the copy comes first, the indexes from 1 on.
    QCOMPARE(h.signalCount(), 7u);
    QCOMPARE(h.signal(0).name.toQString(), QString("Eye H"));
    // A packet lasts 300 ms, so the 100 Hz signal puts 30 samples in each. The 1 Hz signal would
    // have 0.3 of a sample, which is why it is left out.
    QCOMPARE(h.signal(0).samplesPerPacket, 30u);
    QCOMPARE(h.signal(1).shortName.toQString(), QString("SPS"));
    // (5000 + 3000) / 300 + 1 packets.
    QCOMPARE(h.packetCount(), 27u);
    // 27 packets of 30 samples make 810, but the recording has only 5 s at 100 Hz, samples 0 to
    // 499. Past its end the last sample is repeated, so 500 and 809 are both expected to equal
    // 499.
    for (int j : {0, 17, 499, 500, 809})
        QCOMPARE(reader.getSample(0, j).toDouble(),
                 TestRecording::expectedValue(m_recording, 0, quint64(qMin(j, 499))));
}

// No data file: no signal dialog, the six indexes only, and the
// description names the (still empty) saccade file.
void TestSaccadeCenterExports::activityWithoutDataFile()
{
    SaccadeCenter w;
    prepare(w);
    // The window still holds the name of the recording; only the file is gone, and that alone has
    // to drop the choice of signals.
    QVERIFY(QFile::remove(w.dataFileName));
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(m_dir->filePath("out/stat.vexa"),
                                               "Vexa data file (*.vexa)"));
    QString description;
    answers.push([&description](DialogSeam::Request &r) {
        description = r.value.toString();
        return QVariant(description);
    });
    w.actionFileExportVexa->trigger();
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(description, QString("Saccadic activity indexes from "));
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(m_dir->filePath("out/stat.vexa"))));
    // One less than with a copied signal: the indexes need only the saccades in the window, not
    // the recording.
    QCOMPARE(reader.header().signalCount(), 6u);
}

void TestSaccadeCenterExports::activityCancelKeepsTheOldFile()
{
    SaccadeCenter w;
    prepare(w);
    // Lengthens only the header's duration, to ten minutes. By the sum used above, (600000 + 3000)
    // / 300 + 1 gives 2011 packets instead of 27, which leaves time to cancel.
    w.saccHeader.durationMs = 600000;
    const QString path = m_dir->filePath("out/stat.vexa");
    writeOld(path);
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(path, "Vexa data file (*.vexa)"));
    answers.push(QVariant(QString("d")));
    // The recording exists, so the choice of signals is asked for; rejecting it goes on with the
    // indexes alone and does not end the export.
    answers.push(QVariant(int(QDialog::Rejected))); // no signal copied
    QTimer canceller;
    int cancelledAt = -1;
    cancelProgressAt(canceller, w, 3, &cancelledAt);
    w.actionFileExportVexa->trigger();
    // The lower bound shows that Cancel was pressed at all, the upper one that the export was
    // still far enough from its end.
    QVERIFY(cancelledAt >= 3 && cancelledAt < 2000);
    QCOMPARE(readAll(path), QString("old file\n"));
    QCOMPARE(QDir(m_dir->filePath("out")).entryList(QDir::Files), QStringList {"stat.vexa"});
}

// Only a hand-edited settings file can hold it; the export refuses it
// before anything is written.
void TestSaccadeCenterExports::activityRefusesUpdateBelowOneMs()
{
    SaccadeCenter w;
    prepare(w);
    // 0 ms stands for any value below the smallest one accepted, 1 ms.
    w.settings.export_vexa_update = 0;
    DialogAnswers answers;
    answers.push(DialogAnswers::fileWithFilter(m_dir->filePath("out/stat.vexa"),
                                               "Vexa data file (*.vexa)"));
    answers.push(QVariant(QString("d")));
    answers.push(QVariant(int(QMessageBox::Ok)));
    w.actionFileExportVexa->trigger();
    // The refusal comes third, after the file name and the description, so the choice of signals
    // is not reached although the recording is there.
    QCOMPARE(answers.requests().size(), 3);
    QCOMPARE(answers.requests().at(2).kind, DialogSeam::Request::Message);
    // The file name had already been chosen by then, so this makes sure that no empty file was
    // created for it.
    QVERIFY(QDir(m_dir->filePath("out")).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestSaccadeCenterExports)
#include "tst_saccadecenterexports.moc"
