/*
 * Tests how a saccade file is matched to its recording and how its saccades are shown as text. The
 * checks follow the order of use: find the data file from the stored paths, hand the header's
 * channels to the eight tracks, compare header and saccades with the data, and choose the name to
 * save under. The remaining tests compare table and panel texts with expected strings. The tests
 * that need files work in a temporary folder that init() creates anew for every row and cleanup()
 * removes, together with any change to the default locale.
 */
#include "eyerecording.h"
#include "saccadefile.h"
#include "saccadetexts.h"
#include "testrecording.h"
#include "vexaheader.h"
#include "vexasaccheader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Saccade files without the window: the data file found through the stored
// paths, the checks of a saccade file against its data file, the name Save
// As writes, and the texts of the Select saccades table.
class TestSaccadeFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void locateDataFile_data();
    void locateDataFile();
    void assignChannels();
    void headerProblem_data();
    void headerProblem();
    void contentProblem_data();
    void contentProblem();
    void saveName_data();
    void saveName();
    void selectionTable_data();
    void selectionTable();
    void selectionRowsUseTheLocale();

private:
    QString touch(const QString &relative);
    // Set only between init() and cleanup(). The _data functions run before init(), so they cannot
    // use it and give paths relative to the folder.
    QTemporaryDir *m_dir = nullptr;
};

// Runs before every data row, so files made by one row cannot be found by the next.
void TestSaccadeFile::init()
{
    QLocale::setDefault(QLocale::c());
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestSaccadeFile::cleanup()
{
    QLocale::setDefault(QLocale::c());
    // Deleting the object also deletes the folder and its files from the disk.
    delete m_dir;
    m_dir = nullptr;
}

// Makes a one-byte file under the temporary folder and returns its full path, or an empty string
// on failure, which callers can check. The parent folders are made first because opening a QFile
// for writing does not create them.
QString TestSaccadeFile::touch(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
        return QString();
    return path;
}

void TestSaccadeFile::locateDataFile_data()
{
    // The relative path counts from the folder of the saccade file, sacc: data/rec.vexa means
    // sacc/data/rec.vexa, and ../b/rec.vexa means b/rec.vexa.
    QTest::addColumn<QString>("absolute"); // under the temporary folder, "" for none
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected"); // "" for not found
    QTest::addColumn<QString>("missing");
    QTest::newRow("absolute path exists") << "a/rec.vexa" << "../elsewhere/rec.vexa"
                                          << "a/rec.vexa" << "";
    QTest::newRow("moved with the saccade file")
        << "gone/rec.vexa" << "data/rec.vexa" << "sacc/data/rec.vexa" << "";
    QTest::newRow("relative path upwards") << "gone/rec.vexa" << "../b/rec.vexa" << "b/rec.vexa"
                                           << "";
    // With both paths failing, the one reported is the one built from the relative path, not the
    // absolute one.
    QTest::newRow("neither exists") << "gone/rec.vexa" << "lost/rec2.vexa" << ""
                                    << "sacc/lost/rec2.vexa";
    // An empty relative path leads to the folder sacc itself, which does exist, so a bare test for
    // existence would wrongly accept it.
    QTest::newRow("no relative path is the folder, not a file") << "gone/rec.vexa" << "" << ""
                                                                << "sacc/";
}

void TestSaccadeFile::locateDataFile()
{
    QFETCH(QString, absolute);
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QFETCH(QString, missing);
    // All three candidates exist in every row; the stored paths alone decide which is found.
    for (const char *existing : {"a/rec.vexa", "sacc/data/rec.vexa", "b/rec.vexa"})
        QVERIFY(!touch(QString::fromLatin1(existing)).isEmpty());
    const QString saccFile = touch(QStringLiteral("sacc/rec.sacc"));
    VexaSaccHeader h;
    h.setDataFile(VexaString(m_dir->filePath(absolute)), VexaString(relative));
    QString reported;
    const QString found = SaccadeFile::locateDataFile(saccFile, h, &reported);
    if (expected.isEmpty()) {
        QVERIFY(found.isEmpty());
        // Both sides are cleaned because the same path can be spelled with ".." or a trailing
        // slash.
        QCOMPARE(QDir::cleanPath(reported), QDir::cleanPath(m_dir->filePath(missing)));
    } else {
        // The canonical path of a file that does not exist is empty. The expected file was made
        // above, so equality also shows that the found one exists.
        QCOMPARE(QFileInfo(found).canonicalFilePath(),
                 QFileInfo(m_dir->filePath(expected)).canonicalFilePath());
    }
}

// Channels 5, 6, 3 and 4 feed the position slots 0, 2, 4 and 6.
void TestSaccadeFile::assignChannels()
{
    QList<EyeSignalTrack> tracks;
    for (int d = 0; d < 8; ++d) {
        EyeSignalTrack t;
        // Every track starts with an old signal and old samples, so one that is not reset shows up
        // below.
        t.sourceIndex = 9;
        t.samples = QVector<double>(3, 1.0);
        tracks << t;
    }
    VexaSaccHeader h;
    h.setChannel(5, 2, 50.0, 1.0);
    h.setChannel(6, 3, 60.0, 2.0);
    h.setChannel(3, 0, 30.0, 3.0);
    h.setChannel(4, 1, 40.0, 4.0);
    SaccadeFile::assignChannels(tracks, h);
    // Signals by slot: channel 5 puts signal 2 in slot 0, channel 6 signal 3 in slot 2, channel 3
    // signal 0 in slot 4 and channel 4 signal 1 in slot 6. The odd slots get -1, no signal.
    const int index[8] = {2, -1, 3, -1, 0, -1, 1, -1};
    const double factor[4] = {50.0, 60.0, 30.0, 40.0};
    for (int d = 0; d < 8; ++d) {
        QCOMPARE(tracks[d].sourceIndex, index[d]);
        QVERIFY(tracks[d].samples.isEmpty());
        // Even slots hold the positions, so d / 2 picks the channel: slot 4 has factor[2], 30, and
        // offset 3.
        if (d % 2 == 0) {
            QCOMPARE(tracks[d].calibFactor, factor[d / 2]);
            QCOMPARE(tracks[d].calibOffset, double(d / 2 + 1));
        }
    }
    // A one-signal file leaves the other slots without a signal.
    VexaSaccHeader one;
    one.setChannel(5, 1, 100.0, 0.0);
    // The same tracks are used again, so signals 3, 0 and 1 from the first call must be cleared
    // from slots 2, 4 and 6.
    SaccadeFile::assignChannels(tracks, one);
    QCOMPARE(tracks[0].sourceIndex, 1);
    for (int d = 1; d < 8; ++d)
        QCOMPARE(tracks[d].sourceIndex, -1);
}

void TestSaccadeFile::headerProblem_data()
{
    QTest::addColumn<int>("samplingSamples");
    QTest::addColumn<int>("samplingPeriodMs");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("fits");
    // Each row below changes a single value of this one, so a failure points at one check.
    QTest::newRow("fits") << 500 << 1000 << 1 << 100.0 << true;
    QTest::newRow("no samples in the sampling pair") << 0 << 1000 << 1 << 100.0 << false;
    QTest::newRow("no period in the sampling pair") << 500 << 0 << 1 << 100.0 << false;
    QTest::newRow("signal beyond the table") << 500 << 1000 << 2 << 100.0 << false;
    QTest::newRow("no signal") << 500 << 1000 << -1 << 100.0 << false;
    QTest::newRow("factor 0") << 500 << 1000 << 1 << 0.0 << false;
}

void TestSaccadeFile::headerProblem()
{
    QFETCH(int, samplingSamples);
    QFETCH(int, samplingPeriodMs);
    QFETCH(int, index);
    QFETCH(double, factor);
    QFETCH(bool, fits);
    // Two signals, so indexes 0 and 1 exist and 2 is the first beyond the table.
    EyeRecording::Signal light {"light", std::vector<double>(100, 1.0)};
    EyeRecording::Signal eye {"eye position", std::vector<double>(100, 2.0)};
    const QString path = TestRecording::writeInto(
        m_dir->path(), EyeRecording::recording({light, eye}, 500), QStringLiteral("rec.vexa"));
    VexaHeader data;
    QVERIFY(data.load(VexaString(path)));
    VexaSaccHeader h;
    h.samplingSamples = quint32(samplingSamples);
    h.samplingPeriodMs = quint32(samplingPeriodMs);
    h.setChannel(5, index, factor, 0.0);
    QList<EyeSignalTrack> tracks;
    for (int d = 0; d < 8; ++d)
        tracks << EyeSignalTrack();
    // Has to come before headerProblem(), which is given the signal and factor to check through
    // the tracks.
    SaccadeFile::assignChannels(tracks, h);
    const QString problem = SaccadeFile::headerProblem(tracks, h, data);
    // Only whether there is a message is compared, so its wording can change freely.
    QCOMPARE(problem.isEmpty(), fits);
}

void TestSaccadeFile::contentProblem_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tracksInUse");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("leftEnd");
    // The modes go with 2, 4 and 8 tracks in use. With 1000 samples the last valid one is 999. A
    // left end of 5000 still fits in the first two rows, because the left block counts only in
    // binocular files.
    QTest::addColumn<bool>("fits");
    // 1000 samples.
    QTest::newRow("one signal") << 1 << 2 << 10 << 999 << 5000 << true;
    QTest::newRow("monocular") << 2 << 4 << 0 << 20 << 5000 << true;
    QTest::newRow("binocular") << 3 << 8 << 0 << 20 << 999 << true;
    QTest::newRow("mode beyond its tracks") << 3 << 4 << 0 << 20 << 30 << false;
    QTest::newRow("mode below its tracks") << 1 << 4 << 0 << 20 << 30 << false;
    QTest::newRow("unknown mode") << 7 << 2 << 0 << 20 << 30 << false;
    QTest::newRow("end beyond the samples") << 1 << 2 << 990 << 1000 << 30 << false;
    QTest::newRow("end before start") << 2 << 4 << 50 << 40 << 30 << false;
    QTest::newRow("negative start") << 2 << 4 << -1 << 40 << 30 << false;
    QTest::newRow("left eye beyond the samples") << 3 << 8 << 0 << 20 << 1000 << false;
}

void TestSaccadeFile::contentProblem()
{
    QFETCH(int, mode);
    QFETCH(int, tracksInUse);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, leftEnd);
    QFETCH(bool, fits);
    VexaSaccHeader h;
    h.mode = quint32(mode);
    // A saccade that fits, before the one of the row.
    VexaSaccade ok;
    // One sample long, at sample 0. As it comes first in the list, a check that looked at the
    // first saccade only would accept the rows that must fail.
    ok.eyes[0] = ok.eyes[1] = ok.eyes[2] = SaccadeEye {0, 0, 1};
    VexaSaccade s;
    s.eyes[0] = SaccadeEye {start, end, end - start + 1};
    s.eyes[2] = s.eyes[0];
    // Only this block takes leftEnd, so the last row fails through the left eye alone.
    s.eyes[1] = SaccadeEye {start, leftEnd, leftEnd - start + 1};
    h.saccades = {ok, s};
    QCOMPARE(SaccadeFile::contentProblem(h, tracksInUse, 1000).isEmpty(), fits);
}

void TestSaccadeFile::saveName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "/d/rec1" << "/d/rec1.sacc";
    QTest::newRow("sacc") << "/d/rec1.sacc" << "/d/rec1.sacc";
    QTest::newRow("another suffix kept") << "/d/rec1.txt" << "/d/rec1.txt";
    // The suffix is looked for in the file name only; the dot in d.x must not count as one.
    QTest::newRow("dot in a folder name") << "/d.x/rec1" << "/d.x/rec1.sacc";
}

void TestSaccadeFile::saveName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(SaccadeFile::saveName(chosen), written);
}

void TestSaccadeFile::selectionTable_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QString>("row");
    const QString amplitude = QStringLiteral("Amplitude [deg]");
    const QString velocity = QStringLiteral("Peak velocity [deg/s]");
    // Saccade 2 at 90000 samples of 1000 Hz, 41 long, fixation 250.
    QTest::newRow("samples") << 0
                             << QStringList {"No", "Begin [sample]", "Duration [sample]",
                                             "Fixation [sample]", amplitude, velocity}
                             << "2\t90000\t41\t250\t12.3\t457";
    QTest::newRow("seconds") << 1
                             << QStringList {"No", "Begin [s]", "Duration [ms]", "Fixation [ms]",
                                             amplitude, velocity}
                             << "2\t90.000\t41\t250\t12.3\t457";
    // At 1000 Hz sample 90000 is 90 s, or 1:30.000. The duration of 41 samples is also 41 ms, so
    // this rate cannot show a wrong conversion; the 500 Hz test below can.
    QTest::newRow("minutes") << 2
                             << QStringList {"No", "Begin [min]", "Duration [ms]",
                                             "Fixation [ms]", amplitude, velocity}
                             << "2\t1:30.000\t41\t250\t12.3\t457";
    QTest::newRow("hours") << 3
                           << QStringList {"No", "Begin [hour]", "Duration [ms]", "Fixation [ms]",
                                           amplitude, velocity}
                           << "2\t00:01:30.000\t41\t250\t12.3\t457";
}

void TestSaccadeFile::selectionTable()
{
    QFETCH(int, units);
    QFETCH(QStringList, header);
    QFETCH(QString, row);
    QCOMPARE(SaccadeTexts::selectionHeader(units), header);
    // Every column sorts by its number.
    QCOMPARE(SaccadeTexts::selectionTextColumns(), QList<bool>({false, false, false, false, false, false}));
    VexaSaccade first;
    first.eyes[0] = SaccadeEye {10, 20, 11, 10};
    VexaSaccade second;
    // Negative amplitudes and velocities show their size; the other blocks are not read.
    second.eyes[0] = SaccadeEye {90000, 90040, 41, 250, 0, -12.34, -456.6};
    second.eyes[1] = SaccadeEye {5, 6, 7, 8, 0, 99.0, 99.0};
    const QStringList rows = SaccadeTexts::selectionRows({first, second}, 1000.0, units);
    QCOMPARE(rows.size(), 2);
    // The second row is compared because its number, 2, differs from its index.
    QCOMPARE(rows.at(1), row);
}

void TestSaccadeFile::selectionRowsUseTheLocale()
{
    // Not undone here; cleanup() restores the default even if a comparison fails.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    VexaSaccade s;
    s.eyes[0] = SaccadeEye {500, 540, 41, 250, 0, 1.26, 234.4};
    // At 500 Hz sample 500 is 1,000 s with a decimal comma, 41 samples are 82 ms and 250 are 500
    // ms. value(0) gives an empty string if no row is made, so the test fails instead of reading
    // out of range.
    QCOMPARE(SaccadeTexts::selectionRows({s}, 500.0, 1).value(0),
             QStringLiteral("1\t1,000\t82\t500\t1,3\t234"));
    // Unit 0 keeps sample counts. The panel shows the velocity with one decimal, 234,4, where the
    // table shows 234, and the values not set above as 0,0.
    const QStringList panel = SaccadeTexts::panel(s.eyes[0], 500.0, 0);
    QCOMPARE(panel, QStringList({"500", "540", "41", "250", "1,3", "234,4", "0,0", "0,0", "0,0"}));
}

QTEST_GUILESS_MAIN(TestSaccadeFile)
#include "tst_saccadefile.moc"
