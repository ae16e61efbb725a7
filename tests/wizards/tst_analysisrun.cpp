// The analysis wizard's run: a recording with known eye positions and head
// rotation bursts, a 250 Hz saccade file and a labels file, analysed with
// whole, automatic and label periods; the results table against values the
// test works out itself.

#include "analysisinputs.h"
#include "calibrationstore.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "filebytes.h"
#include "plotdeck4/vexalabel.h"
#include "processingrecording.h"
#include "saccfilebuilder.h"
#include "seedednoise.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {

const int seconds = 30; // recording length
const int eyeRate = 1000;
const int sacc250[] = {100, 2499, 2500, 2600, 4999, 5000, 7400}; // saccade starts at 250 Hz
const int burstAt[] = {5000, 15000, 25000}; // roll bursts of 100 deg/s, 100 samples

double eyeHorz(int i) { return (i % 1000) * 0.25 - 100.0; }
double eyeVert(int i) { return (i / 1000) * 0.5; }

TestRecording::Recording recording()
{
    std::vector<double> horz, vert, roll;
    for (int i = 0; i < seconds * eyeRate; ++i) {
        horz.push_back(eyeHorz(i));
        vert.push_back(eyeVert(i));
        double v = 0.0;
        for (int b : burstAt)
            if (i >= b && i < b + 100)
                v = 100.0;
        roll.push_back(v);
    }
    TestRecording::Recording r;
    r.channels = {
        TestRecording::valueChannel("eye movement - horizontal", 1000, 1000, 3, 10, 8, horz),
        TestRecording::valueChannel("eye movement - vertical", 1000, 1000, 3, 10, 8, vert),
        TestRecording::valueChannel("head velocity X (roll) calibrated", 1000, 1000, 3, 10, 8, roll),
    };
    r.packetCount = quint32(seconds * eyeRate / 10);
    return r;
}

QByteArray saccadeFile()
{
    SaccFileContent c;
    c.samplingPeriodMs = 4;
    c.samplingSamples = 1;
    for (int s : sacc250) {
        VexaSaccade sacc;
        sacc.eyes[0].start = s;
        sacc.eyes[0].end = s + 9;
        sacc.eyes[0].duration = 10;
        sacc.eyes[0].amplitude = 2.0;
        sacc.eyes[0].peakVelocity = 300.0;
        c.saccades.push_back(sacc);
    }
    return SaccFileBuilder::build(c);
}

// The saccades of saccadeFile() in an older version, 5 degrees each: stored
// in degrees, or raw at 4 points per degree with the old calibration flag.
QByteArray oldSaccadeFile(quint32 version, bool raw)
{
    SaccFileContent c;
    c.version = version;
    c.samplingPeriodMs = 4;
    c.samplingSamples = 1;
    c.rateHz = 250.0;
    c.rateHzInt = 250;
    c.oldCalibration = raw ? 1 : 0;
    c.factor0 = 4.0;
    for (int s : sacc250) {
        OldSaccadeRecord r;
        r.start = uint32_t(s);
        r.end = uint32_t(s + 9);
        r.duration = 10;
        r.amplitudeH = raw ? 20.0 : 5.0;
        r.peakVelocity = 300.0;
        c.oldSaccades.push_back(r);
    }
    return SaccFileBuilder::build(c);
}

struct Table
{
    QStringList header;
    QList<QStringList> lines;
    QString at(int line, const QString &column) const
    {
        const int c = header.indexOf(column);
        return c < 0 || line >= lines.size() ? QStringLiteral("<none>") : lines[line].value(c);
    }
};

Table readTable(const QString &path)
{
    Table t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return t;
    const QStringList lines = QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < lines.size(); ++i) {
        QStringList fields = lines[i].split('\t');
        if (fields.last().isEmpty()) // every line ends with a tab
            fields.removeLast();
        else
            fields << QStringLiteral("<no final tab>");
        if (i == 0)
            t.header = fields;
        else
            t.lines << fields;
    }
    return t;
}

const QString yawVelocity = QStringLiteral("head velocity Z (yaw) calibrated");
const QString yawPosition = QStringLiteral("head position Z (yaw)");

} // namespace

class TestDataAnalysisRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void periods_data();
    void periods();
    void oldSaccadeFileAmplitudes_data();
    void oldSaccadeFileAmplitudes();
    void noSaccadeFile();
    void unwritableResultsKeepOldFile();
    void resultsFileThatIsAnInput_data();
    void resultsFileThatIsAnInput();
    void repeatedRunStartsClean();
    void cancelStopsBetweenPeriods_data();
    void cancelStopsBetweenPeriods();
    void storedSpeedsOfTheChosenSignal_data();
    void storedSpeedsOfTheChosenSignal();
    void processedSpeedsAsTheSources_data();
    void processedSpeedsAsTheSources();
    void olderSaccadeFileTakesTheLoadedEyesRate_data();
    void olderSaccadeFileTakesTheLoadedEyesRate();
    void processedHeadTurn_data();
    void processedHeadTurn();
    void shortRecordingAtRest_data();
    void shortRecordingAtRest();

private:
    DataAnalysisDlg *runDialog(const AnalysisOptions &options);
    static void runFromFilePage(DataAnalysisDlg *dlg);
    // A recording processed for its yaw head position: the processed file,
    // the report, and the yaw velocity and position as calibrated.
    static void processYaw(const QString &recording, QString &out, QString &report,
                           QVector<double> &v, QVector<double> &p);
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_data;
};

void TestDataAnalysisRun::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TestDataAnalysisRun::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_data = TestRecording::writeInto(m_dir->path(), recording(), "rec.vexa");
    QVERIFY(SaccFileBuilder::writeFile(m_dir->filePath("rec.sacc"), saccadeFile()));
    const QColor c(Qt::red);
    QVERIFY(VexaLabel::save(m_dir->filePath("rec.lab"),
                            {VexaLabel(9000, 10999, "around 10 s", "", c, true),
                             VexaLabel(3000, "line", "", c),
                             VexaLabel(28000, 40000, "", "", c, true)}));
}

DataAnalysisDlg *TestDataAnalysisRun::runDialog(const AnalysisOptions &options)
{
    auto *dlg = new DataAnalysisDlg;
    dlg->setOptions(options);
    if (!dlg->setFile(m_data))
        return dlg;
    dlg->ui.comboEyeHorz->setCurrentIndex(1);
    dlg->ui.comboEyeVert->setCurrentIndex(2);
    dlg->ui.comboHeadRotationsRoll->setCurrentIndex(3);
    runFromFilePage(dlg);
    return dlg;
}

// Next from the file page shows the report page; Next again runs the analysis.
void TestDataAnalysisRun::runFromFilePage(DataAnalysisDlg *dlg)
{
    dlg->ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
    dlg->ui.buttonNext->click();
    dlg->ui.buttonNext->click();
}

void TestDataAnalysisRun::processYaw(const QString &recording, QString &out, QString &report,
                                     QVector<double> &v, QVector<double> &p)
{
    DataProcessingDlg processing;
    ProcessingOptions steps;
    steps.headPosZ = true;
    processing.setOptions(steps);
    QVERIFY(processing.setFile(recording));
    processing.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    processing.ui.buttonNext->click();
    processing.ui.buttonNext->click();
    report = processing.ui.editReport->toPlainText();
    QVERIFY2(processing.m_bProcessed, qPrintable(report));
    out = processing.m_sOutputFile;
    VexaHeader h;
    QVERIFY(h.load(VexaString(out)));
    QVERIFY(VexaReader::readSignal(out, unsigned(signalNamed(h, yawVelocity)), v, true));
    QVERIFY(VexaReader::readSignal(out, unsigned(signalNamed(h, yawPosition)), p, true));
}

void TestDataAnalysisRun::periods_data()
{
    QTest::addColumn<int>("mode"); // 0 whole, 1 automatic begin, 2 automatic end, 3 labels
    QTest::addColumn<QStringList>("expected"); // name:begin-end
    QTest::newRow("whole") << 0 << QStringList{"Total:0-30000"};
    QTest::newRow("automatic begin")
        << 1 << QStringList{"Total:0-30000", "Period No. 1:0-7999", "Period No. 2:8000-15999",
                            "Period No. 3:16000-23999"};
    QTest::newRow("automatic end")
        << 2 << QStringList{"Total:0-30000", "Period No. 1:6000-13999", "Period No. 2:14000-21999",
                            "Period No. 3:22000-29999"};
    QTest::newRow("labels") << 3
                            << QStringList{"Total:0-30000", "around 10 s:9000-10999",
                                           "Label No. 2:28000-30000"};
}

void TestDataAnalysisRun::periods()
{
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    AnalysisOptions options;
    options.includeHeadTilt = false;
    options.periodsNo = mode == 0;
    options.periodsAuto = mode == 1 || mode == 2;
    options.periodsAutoAlignBegin = mode == 1;
    options.periodsAutoDuration = 8;
    options.periodsLabels = mode == 3;
    QScopedPointer<DataAnalysisDlg> dlg(runDialog(options));
    QVERIFY(dlg->m_bAnalysed);
    const QString report = dlg->ui.editReport->toPlainText();
    QVERIFY2(report.trimmed().endsWith("Saving analysis results to file rec analysed.txt"),
             qPrintable(report));
    QVERIFY(report.contains("Calculating eye horizontal velocity signal..."));
    QVERIFY(report.contains("Calculating head rotation position for roll axis signal..."));
    QVERIFY(report.contains("3 head rotations found."));

    const Table t = readTable(m_dir->filePath("rec analysed.txt"));
    QCOMPARE(t.header.size(), 4 + 16 + 15 + 14 + 22 + 39);
    QCOMPARE(t.lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QStringList nameBounds = expected[i].split(':');
        const QStringList be = nameBounds[1].split('-');
        const int begin = be[0].toInt(), end = be[1].toInt();
        QCOMPARE(t.lines[i].size(), t.header.size());
        QCOMPARE(t.at(i, "Period"), nameBounds[0]);
        QCOMPARE(t.at(i, "Begin [s]"), QString::number(begin / 1000.0, 'f', 3));
        QCOMPARE(t.at(i, "Duration [s]"), QString::number((end - begin + 1) / 1000.0, 'f', 3));
        // Eye position over the period's samples, cut to the recording.
        const int last = qMin(end, seconds * eyeRate - 1);
        double lo = 1e9, hi = -1e9;
        for (int s = begin; s <= last; ++s) {
            lo = qMin(lo, eyeHorz(s));
            hi = qMax(hi, eyeHorz(s));
        }
        QCOMPARE(t.at(i, "Eye_HorzMin [deg]"), QString::number(lo, 'f', 1));
        QCOMPARE(t.at(i, "Eye_HorzRange [deg]"), QString::number(hi - lo, 'f', 1));
        QCOMPARE(t.at(i, "Eye_VertMax [deg]"), QString::number(eyeVert(last), 'f', 1));
        // Saccades at 4 ms per sample, the period's last millisecond included.
        int count = 0;
        for (int s : sacc250)
            count += s * 4 >= begin && s * 4 <= end;
        QCOMPARE(t.at(i, "Sacc_Count"), QString::number(count));
        QCOMPARE(t.at(i, "Sacc_DurMax [ms]"), count ? QString("40") : QString("0"));
        QCOMPARE(t.at(i, "Sacc_Freq [Hz]"),
                 QString::number(count * 1000.0 / (end - begin + 1), 'f', 1));
        // Rotations by their centre sample.
        int rotations = 0;
        for (int b : burstAt)
            rotations += b + 50 >= begin && b + 50 <= end;
        QCOMPARE(t.at(i, "Rot_RollCount"), QString::number(rotations));
        QCOMPARE(t.at(i, "Rot_PitchCount"), QString("0"));
        QCOMPARE(t.at(i, "Rot_RollAmpMax [deg]"), rotations ? QString("10.0") : QString("0.0"));
    }
}

// Older saccade files keep only the horizontal amplitude: the analysis takes
// it as the saccade's, whether the file stored it raw or in degrees.
void TestDataAnalysisRun::oldSaccadeFileAmplitudes_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<bool>("raw");
    for (quint32 v : {8u, 12u, 16u}) {
        QTest::addRow("version %u, calibration flag off", v) << v << false;
        QTest::addRow("version %u, calibration flag set", v) << v << true;
    }
}

void TestDataAnalysisRun::oldSaccadeFileAmplitudes()
{
    QFETCH(quint32, version);
    QFETCH(bool, raw);
    QVERIFY(SaccFileBuilder::writeFile(m_dir->filePath("rec.sacc"), oldSaccadeFile(version, raw)));
    AnalysisOptions options;
    options.includeHeadTilt = false;
    QScopedPointer<DataAnalysisDlg> dlg(runDialog(options));
    QVERIFY2(dlg->m_bAnalysed, qPrintable(dlg->ui.editReport->toPlainText()));
    const Table t = readTable(m_dir->filePath("rec analysed.txt"));
    QCOMPARE(t.at(0, "Sacc_Count"), QString("7"));
    QCOMPARE(t.at(0, "Sacc_AmpAvg [deg]"), QString("5.0"));
    QCOMPARE(t.at(0, "Sacc_AmpMin [deg]"), QString("5.0"));
    QCOMPARE(t.at(0, "Sacc_Amp_Sum [deg]"), QString("35.0"));
}

void TestDataAnalysisRun::noSaccadeFile()
{
    QVERIFY(QFile::remove(m_dir->filePath("rec.sacc")));
    AnalysisOptions options;
    options.includeSaccades = options.includeFixations = options.includeBlinks = false;
    QScopedPointer<DataAnalysisDlg> dlg(runDialog(options));
    QVERIFY(!dlg->m_bAnalysed);
    QVERIFY(dlg->ui.editReport->toPlainText().trimmed().endsWith("Saccades and blinks file not set!"));
    QVERIFY(!QFile::exists(m_dir->filePath("rec analysed.txt")));
}

// The results file is replaced only by a complete table; one that cannot be
// written (nor a new one made beside it) leaves the earlier file in place and
// the run fails.
void TestDataAnalysisRun::unwritableResultsKeepOldFile()
{
    AnalysisOptions options;
    QScopedPointer<DataAnalysisDlg> dlg(new DataAnalysisDlg);
    dlg->setOptions(options);
    QVERIFY(dlg->setFile(m_data));
    const QString folder = m_dir->filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    QFile old(folder + "/out.txt");
    QVERIFY(writeFileBytes(old.fileName(), "earlier table\n"));
    QVERIFY(QFile::setPermissions(old.fileName(), QFile::ReadOwner));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(folder + "/probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("permissions do not stop writing here");
    }
    dlg->ui.labelOutputFolder->setText(folder);
    dlg->ui.labelOutputName->setText("out.txt");
    runFromFilePage(dlg.data());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!dlg->m_bAnalysed);
    QVERIFY(dlg->ui.editReport->toPlainText().contains("Failed to open analysis results file out.txt"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier table\n"));
}

// A results file named as one of the run's inputs is refused as such, not as
// a file that failed to open, and the input stays as it was.
void TestDataAnalysisRun::resultsFileThatIsAnInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the data file") << "rec.vexa";
    QTest::newRow("the saccades file") << "rec.sacc";
    QTest::newRow("the labels file") << "rec.lab";
}

void TestDataAnalysisRun::resultsFileThatIsAnInput()
{
    QFETCH(QString, name);
    const QByteArray before = fileBytes(m_dir->filePath(name));
    AnalysisOptions options;
    options.periodsNo = false;
    options.periodsLabels = true;
    QScopedPointer<DataAnalysisDlg> dlg(new DataAnalysisDlg);
    dlg->setOptions(options);
    QVERIFY(dlg->setFile(m_data));
    dlg->ui.labelOutputFolder->setText(m_dir->path());
    dlg->ui.labelOutputName->setText(name);
    runFromFilePage(dlg.data());
    QVERIFY(!dlg->m_bAnalysed);
    const QString report = dlg->ui.editReport->toPlainText();
    QVERIFY2(report.contains(QStringLiteral("The analysis results file %1 is one of the files the "
                                            "analysis reads: it is not overwritten.")
                                 .arg(name)),
             qPrintable(report));
    QVERIFY(!report.contains(QStringLiteral("Failed to open")));
    QCOMPARE(fileBytes(m_dir->filePath(name)), before);
}

// A second run in which a signal is no longer chosen does not reuse the
// first run's vectors. (A successful run closes the dialog, so the first
// run fails at its last step, the results file.)
void TestDataAnalysisRun::repeatedRunStartsClean()
{
    QScopedPointer<DataAnalysisDlg> dlg(new DataAnalysisDlg);
    dlg->setOptions(AnalysisOptions());
    QVERIFY(dlg->setFile(m_data));
    const QString folder = dlg->ui.labelOutputFolder->text();
    dlg->ui.labelOutputFolder->setText(m_dir->filePath("no such folder"));
    dlg->ui.comboEyeHorz->setCurrentIndex(1);
    dlg->ui.comboHeadRotationsRoll->setCurrentIndex(3);
    runFromFilePage(dlg.data());
    QVERIFY(!dlg->m_bAnalysed);
    QVERIFY(dlg->ui.editReport->toPlainText().contains("3 head rotations found."));

    dlg->ui.labelOutputFolder->setText(folder);
    dlg->ui.comboHeadRotationsRoll->setCurrentIndex(0);
    dlg->ui.comboEyeHorz->setCurrentIndex(0);
    dlg->ui.buttonBack->click();
    dlg->ui.buttonNext->click();
    dlg->ui.buttonNext->click();
    QVERIFY(dlg->m_bAnalysed);
    const Table t = readTable(folder + "/" + dlg->ui.labelOutputName->text());
    QCOMPARE(t.lines.size(), 1);
    QCOMPARE(t.at(0, "Rot_RollCount"), QString("0"));
    QCOMPARE(t.at(0, "Eye_HorzMax [deg]"), QString("0.0"));
    QCOMPARE(t.at(0, "Eye_VertMax [deg]"), QString("14.5"));
}

void TestDataAnalysisRun::cancelStopsBetweenPeriods_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("Cancel") << false;
    QTest::newRow("closing the dialog") << true;
}

void TestDataAnalysisRun::cancelStopsBetweenPeriods()
{
    QFETCH(bool, byClosing);
    AnalysisOptions options;
    options.periodsNo = false;
    options.periodsAuto = true;
    options.periodsAutoDuration = 8;
    QScopedPointer<DataAnalysisDlg> dlg(new DataAnalysisDlg);
    dlg->setOptions(options);
    QVERIFY(dlg->setFile(m_data));
    QSignalSpy rejected(dlg.data(), &QDialog::rejected);
    bool asked = false;
    connect(dlg->ui.editReport, &QTextEdit::textChanged, this, [&] {
        if (!asked && dlg->ui.editReport->toPlainText().contains("Analyzing period: Total")) {
            asked = true;
            if (byClosing)
                dlg->reject();
            else
                dlg->ui.buttonCancel->click();
        }
    });
    runFromFilePage(dlg.data());
    QVERIFY(asked);
    QVERIFY(!dlg->m_bAnalysed);
    const QString report = dlg->ui.editReport->toPlainText();
    QVERIFY(report.trimmed().endsWith("Data analysis cancelled by user"));
    QVERIFY(!report.contains("Analyzing period: Period No. 1"));
    QVERIFY(!QFile::exists(m_dir->filePath("rec analysed.txt")));
    QCOMPARE(rejected.size(), 0); // the run stops; the dialog stays open
    QVERIFY(dlg->ui.buttonBack->isEnabled());
}

// Eye positions with the velocities the processing wizard stored for two of
// them, and head velocities of three axes (bursts of 100 deg/s for 100 ms at
// 5 s) with the positions stored for two: each stored signal is told apart
// by its values.
TestRecording::Recording storedSignalsRecording()
{
    const int n = 10 * eyeRate;
    std::vector<double> ramp, burst, rollPos, pitchPos;
    for (int i = 0; i < n; ++i) {
        ramp.push_back(i * 0.25); // 250 deg/s
        burst.push_back(i >= 5000 && i < 5100 ? 100.0 : 0.0); // 10 deg
        rollPos.push_back(i < 5000 ? 0.0 : 20.0);
        pitchPos.push_back(i < 5000 ? 0.0 : 30.0);
    }
    const auto channel = [](const char *name, const std::vector<double> &values) {
        return TestRecording::valueChannel(name, 1000, 1000, 3, 10, 8, values);
    };
    // Head velocities and positions calibrated as the processing wizard stores them.
    const auto calibrated = [&](const char *name, const std::vector<double> &values) {
        TestRecording::Channel c = channel(name, values);
        c.calibrated = true;
        c.unit = QByteArray(name).startsWith("head position") ? "deg" : "deg/s";
        return c;
    };
    // The velocity of an uncalibrated source, as the processing wizard
    // stores it: raw points per millisecond once calibrated.
    const auto pointsPerMs = [&](const char *name, double value) {
        TestRecording::Channel c = channel(name, std::vector<double>(size_t(n), value));
        c.calibrated = true;
        c.unit = "pt/ms";
        return c;
    };
    TestRecording::Recording r;
    r.channels = {
        channel("right eye - horizontal", ramp),
        pointsPerMs("right eye - horizontal velocity", 0.777),
        channel("left eye - horizontal", ramp),
        pointsPerMs("left eye - horizontal velocity", -0.333),
        channel("eye movement - horizontal", ramp),
        channel("right eye - vertical", ramp),
        pointsPerMs("right eye - vertical velocity", 0.5),
        calibrated("head velocity X (roll) calibrated ", burst),
        calibrated("head position X (roll)", rollPos),
        calibrated("head velocity Y (pitch) calibrated ", burst),
        calibrated("head position Y (pitch)", pitchPos),
        calibrated("head velocity Z (yaw) calibrated ", burst),
    };
    r.packetCount = quint32(n / 10);
    return r;
}

// A stored eye velocity is used only for the signal it was derived from, and
// a stored head position only with the velocity of its own axis; otherwise
// they are derived.
void TestDataAnalysisRun::storedSpeedsOfTheChosenSignal_data()
{
    QTest::addColumn<bool>("eye"); // else the roll rotations
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("reportLine");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    QTest::newRow("right eye, its velocity")
        << true << "right eye - horizontal"
        << "Loading eye horizontal velocity (right eye - horizontal velocity)..."
        << "EyeVel_HorzMax [deg/s]" << "777";
    QTest::newRow("left eye, its velocity")
        << true << "left eye - horizontal"
        << "Loading eye horizontal velocity (left eye - horizontal velocity)..."
        << "EyeVel_HorzMax [deg/s]" << "333";
    QTest::newRow("velocity stored in points per millisecond")
        << true << "right eye - vertical"
        << "Loading eye horizontal velocity (right eye - vertical velocity)..."
        << "EyeVel_HorzMax [deg/s]" << "500";
    QTest::newRow("eye without a stored velocity")
        << true << "eye movement - horizontal" << "Calculating eye horizontal velocity signal..."
        << "EyeVel_HorzMax [deg/s]" << "250";
    QTest::newRow("roll velocity, roll position")
        << false << "head velocity X (roll) calibrated "
        << "Loading head rotation position for roll axis signal (head position X (roll))..."
        << "Rot_RollAmpMax [deg]" << "20.0";
    QTest::newRow("pitch velocity for roll, pitch position")
        << false << "head velocity Y (pitch) calibrated "
        << "Loading head rotation position for roll axis signal (head position Y (pitch))..."
        << "Rot_RollAmpMax [deg]" << "30.0";
    QTest::newRow("yaw velocity for roll, no yaw position")
        << false << "head velocity Z (yaw) calibrated "
        << "Calculating head rotation position for roll axis signal..."
        << "Rot_RollAmpMax [deg]" << "10.0";
}

void TestDataAnalysisRun::storedSpeedsOfTheChosenSignal()
{
    QFETCH(bool, eye);
    QFETCH(QString, chosen);
    QFETCH(QString, reportLine);
    QFETCH(QString, column);
    QFETCH(QString, value);
    const QString data = TestRecording::writeInto(m_dir->path(), storedSignalsRecording(),
                                                  "stored.vexa");
    QVERIFY(SaccFileBuilder::writeFile(m_dir->filePath("stored.sacc"), saccadeFile()));
    AnalysisOptions options;
    options.includeHeadTilt = false;
    QScopedPointer<DataAnalysisDlg> dlg(new DataAnalysisDlg);
    dlg->setOptions(options);
    QVERIFY(dlg->setFile(data));
    QComboBox *combo = eye ? dlg->ui.comboEyeHorz : dlg->ui.comboHeadRotationsRoll;
    const int index = combo->findText(chosen);
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
    runFromFilePage(dlg.data());
    QVERIFY(dlg->m_bAnalysed);
    const QStringList report = dlg->ui.editReport->toPlainText().split('\n');
    QVERIFY2(report.contains(reportLine), qPrintable(report.join('\n')));
    const Table t = readTable(m_dir->filePath("stored analysed.txt"));
    QCOMPARE(t.at(0, column), value);
}

namespace {

const int agreeSeconds = 10;

// Eye positions of `agreeSeconds` at `rate` Hz in packets of 10 ms: sines of
// 1000 raw points (horizontal, a period of 3 s) and 600 (vertical, 2 s),
// either uncalibrated int16 or calibrated at 100 points per degree.
TestRecording::Recording sineEyes(int rate, bool calibrated)
{
    const int n = agreeSeconds * rate;
    std::vector<double> horz, vert;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        horz.push_back(1000.0 * std::sin(2.0 * M_PI * t / 3.0));
        vert.push_back(600.0 * std::sin(2.0 * M_PI * t / 2.0));
    }
    const quint32 perPacket = quint32(rate / 100);
    TestRecording::Recording r;
    r.channels = {
        TestRecording::valueChannel("eye movement - horizontal", quint32(rate), 1000, 1, perPacket,
                                    2, horz),
        TestRecording::valueChannel("eye movement - vertical", quint32(rate), 1000, 1, perPacket, 2,
                                    vert),
    };
    for (TestRecording::Channel &c : r.channels) {
        c.calibrated = calibrated;
        c.factor = calibrated ? 100.0 : 1.0;
        c.unit = calibrated ? "deg" : "";
    }
    r.packetCount = quint32(agreeSeconds * 100);
    return r;
}

// Three saccades of 20 ms at 1.5, 4 and 7.5 s, in samples at `rate` Hz,
// leaving fixations between them.
QByteArray sineSaccades(int rate)
{
    SaccFileContent c;
    c.samplingPeriodMs = 1000;
    c.samplingSamples = uint32_t(rate);
    for (double at : {1.5, 4.0, 7.5}) {
        VexaSaccade sacc;
        sacc.eyes[0].start = int(at * rate);
        sacc.eyes[0].duration = rate / 50;
        sacc.eyes[0].end = sacc.eyes[0].start + sacc.eyes[0].duration - 1;
        sacc.eyes[0].amplitude = 2.0;
        sacc.eyes[0].peakVelocity = 300.0;
        c.saccades.push_back(sacc);
    }
    return SaccFileBuilder::build(c);
}

const char *const speedColumns[] = {
    "EyeVel_HorzAvg [deg/s]", "EyeVel_HorzSD [deg/s]", "EyeVel_HorzMax [deg/s]",
    "EyeVel_VertAvg [deg/s]", "EyeVel_VertSD [deg/s]", "EyeVel_VertMax [deg/s]",
    "Fix_VelHorzAvg [deg/s]", "Fix_VelHorzSD [deg/s]", "Fix_VelHorzMax [deg/s]",
    "Fix_VelVertAvg [deg/s]", "Fix_VelVertSD [deg/s]", "Fix_VelVertMax [deg/s]",
};

// Changes the calibration of the signals of a data file with the given names
// (blanks at their ends aside) as the Signals browser's Save does.
bool recalibrate(const QString &path, const QStringList &names,
                 const std::function<void(SignalDescriptor &)> &change)
{
    VexaHeader header;
    if (!header.load(VexaString(path)))
        return false;
    QVector<SignalDescriptor> shown;
    for (const SignalDescriptor &d : header.signalList())
        shown.append(d);
    int found = 0;
    for (SignalDescriptor &d : shown) {
        if (names.contains(d.name.toQString().trimmed())) {
            change(d);
            ++found;
        }
    }
    CalibrationStore store;
    return found == names.size() && store.open(path, shown) == CalibrationStore::Ready
        && store.write();
}

// Sets the calibration of both eye position signals: `factor` points per degree.
bool calibrateEyes(const QString &path, double factor)
{
    return recalibrate(path, {"eye movement - horizontal", "eye movement - vertical"},
                       [factor](SignalDescriptor &d) {
                           d.calibrated = true;
                           d.calibFactor = factor;
                           d.calibOffset = 0.0;
                           d.calibUnit = VexaString("deg");
                       });
}

} // namespace

// The eye speeds of a recording are the same whether the analysis derives
// them from the positions or reads those the processing wizard stored. A
// stored velocity is read only while the positions keep the calibration it
// was derived with; calibrated or recalibrated afterwards, as the Signals
// browser allows, the positions' speed is derived afresh.
void TestDataAnalysisRun::processedSpeedsAsTheSources_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("factorAfter"); // points per degree set after processing; 0: none
    QTest::addColumn<bool>("storedRead");
    QTest::newRow("uncalibrated, 1000 Hz") << 1000 << false << 0.0 << true;
    QTest::newRow("uncalibrated, 500 Hz") << 500 << false << 0.0 << true;
    QTest::newRow("calibrated in deg, 1000 Hz") << 1000 << true << 0.0 << true;
    QTest::newRow("calibrated in deg, 200 Hz") << 200 << true << 0.0 << true;
    QTest::newRow("calibrated after processing") << 1000 << false << 100.0 << false;
    QTest::newRow("recalibrated from 100 to 50 per deg") << 1000 << true << 50.0 << false;
    QTest::newRow("saved again unchanged") << 1000 << true << 100.0 << true;
}

void TestDataAnalysisRun::processedSpeedsAsTheSources()
{
    QFETCH(int, rate);
    QFETCH(bool, calibrated);
    QFETCH(double, factorAfter);
    QFETCH(bool, storedRead);
    const QString source
        = TestRecording::writeInto(m_dir->path(), sineEyes(rate, calibrated), "eyes.vexa");
    DataProcessingDlg processing;
    ProcessingOptions steps;
    steps.eyeVelX = steps.eyeVelY = true;
    processing.setOptions(steps);
    QVERIFY(processing.setFile(source));
    QCOMPARE(processing.ui.comboHorzEyeSig->currentText(),
             QStringLiteral("eye movement - horizontal"));
    QCOMPARE(processing.ui.comboVertEyeSig->currentText(),
             QStringLiteral("eye movement - vertical"));
    processing.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    processing.ui.buttonNext->click();
    processing.ui.buttonNext->click();
    QVERIFY2(processing.m_bProcessed, qPrintable(processing.ui.editReport->toPlainText()));
    const QString processed = processing.m_sOutputFile;
    if (factorAfter > 0.0) {
        QVERIFY(calibrateEyes(source, factorAfter));
        QVERIFY(calibrateEyes(processed, factorAfter));
    }

    const QString saccades = m_dir->filePath("eyes.sacc");
    QVERIFY(SaccFileBuilder::writeFile(saccades, sineSaccades(rate)));
    AnalysisOptions options;
    options.includeHeadTilt = options.includeHeadRotations = false;
    Table tables[2];
    for (int k = 0; k < 2; ++k) {
        DataAnalysisDlg dlg;
        dlg.setOptions(options);
        QVERIFY(dlg.setFile(k == 0 ? source : processed));
        QCOMPARE(dlg.ui.comboEyeHorz->currentText(), QStringLiteral("eye movement - horizontal"));
        QCOMPARE(dlg.ui.comboEyeVert->currentText(), QStringLiteral("eye movement - vertical"));
        dlg.ui.labelFileSaccades->setText(saccades);
        dlg.ui.labelOutputName->setText(QStringLiteral("table %1.txt").arg(k));
        runFromFilePage(&dlg);
        const QStringList report = dlg.ui.editReport->toPlainText().split('\n');
        QVERIFY2(dlg.m_bAnalysed, qPrintable(report.join('\n')));
        // The report says whether the processed file's speeds were read or
        // derived afresh.
        for (const QString axis : {"horizontal", "vertical"}) {
            const QString stored = QStringLiteral("eye movement - %1 velocity").arg(axis);
            const bool read = k == 1 && storedRead;
            QCOMPARE(report.contains(
                         QStringLiteral("Loading eye %1 velocity (%2)...").arg(axis, stored)),
                     read);
            QCOMPARE(
                report.contains(QStringLiteral("The stored eye %1 velocity (%2) does not fit the "
                                               "signal's current calibration or sampling rate "
                                               "and is not used.")
                                    .arg(axis, stored)),
                k == 1 && !read);
            QCOMPARE(report.contains(
                         QStringLiteral("Eye %1 velocity signal calculation finished.").arg(axis)),
                     !read);
        }
        tables[k] = readTable(m_dir->filePath(QStringLiteral("table %1.txt").arg(k)));
        QCOMPARE(tables[k].lines.size(), 1);
    }
    for (const char *column : speedColumns)
        QCOMPARE(tables[1].at(0, column), tables[0].at(0, column));
    // Per second: the horizontal sine's fastest is 2 pi 1000 / 3 points a
    // second (divided by the points per degree), and the rounding of the
    // stored positions adds a little noise to it.
    const double factor = factorAfter > 0.0 ? factorAfter : calibrated ? 100.0 : 1.0;
    const double fastest = 2.0 * M_PI * 1000.0 / 3.0 / factor;
    const double largest = tables[0].at(0, "EyeVel_HorzMax [deg/s]").toDouble();
    QVERIFY2(largest >= fastest * 0.95 && largest <= fastest * 1.15,
             qPrintable(QString::number(largest)));
    QVERIFY(tables[0].at(0, "Fix_VelVertMax [deg/s]").toDouble() > 0.0);
}

// A saccade file of a version that kept its rate in whole hertz (333 for
// eyes at 1000/3 Hz) reads its samples at the rate of the eye signal the
// analysis loaded, whichever of the two it is: at 333 Hz a saccade at 299.88 s
// would be counted 0.3 s later, in the next 10-second period.
void TestDataAnalysisRun::olderSaccadeFileTakesTheLoadedEyesRate_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("both eye signals") << true << true;
    QTest::newRow("horizontal only") << true << false;
    QTest::newRow("vertical only") << false << true;
}

void TestDataAnalysisRun::olderSaccadeFileTakesTheLoadedEyesRate()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    const quint32 packets = 10400; // 30 ms each: 312 s
    TestRecording::Recording r;
    for (const char *name : {"eye movement - horizontal", "eye movement - vertical"})
        r.channels.append(TestRecording::valueChannel(name, 1000, 3000, 1, 10, 2, {0.0}));
    r.packetCount = packets;
    const QString data = TestRecording::writeInto(m_dir->path(), r, "third.vexa");
    SaccFileContent c;
    c.version = 6;
    c.rateHzInt = 333;
    OldSaccadeRecord sacc;
    sacc.start = 99960; // 299.88 s
    sacc.duration = 10;
    sacc.end = sacc.start + sacc.duration - 1;
    sacc.fixation = sacc.start;
    sacc.amplitudeH = 2.0;
    sacc.peakVelocity = 300.0;
    c.oldSaccades = {sacc};
    QVERIFY(SaccFileBuilder::writeFile(m_dir->filePath("third.sacc"), SaccFileBuilder::build(c)));

    AnalysisOptions options;
    options.includeHeadTilt = options.includeHeadRotations = false;
    options.periodsNo = false;
    options.periodsAuto = true;
    options.periodsAutoAlignBegin = true;
    options.periodsAutoDuration = 10;
    QScopedPointer<DataAnalysisDlg> dlg(new DataAnalysisDlg);
    dlg->setOptions(options);
    QVERIFY(dlg->setFile(data));
    if (!horizontal)
        dlg->ui.comboEyeHorz->setCurrentIndex(0);
    if (!vertical)
        dlg->ui.comboEyeVert->setCurrentIndex(0);
    runFromFilePage(dlg.data());
    QVERIFY2(dlg->m_bAnalysed, qPrintable(dlg->ui.editReport->toPlainText()));
    const Table t = readTable(m_dir->filePath("third analysed.txt"));
    QCOMPARE(t.lines.size(), 32);
    QCOMPARE(t.at(30, "Period"), QStringLiteral("Period No. 30"));
    QCOMPARE(t.at(30, "Sacc_Count"), QStringLiteral("1"));
    QCOMPARE(t.at(31, "Sacc_Count"), QStringLiteral("0"));
}

// The yaw turn of 30 degrees of the processing recording, processed and then
// analysed: a short loss of the gyroscope in the turn costs neither the turn
// nor the position after it, nor do short losses all through a recording
// shorter than a minute cost its offset; and a velocity recalibrated after
// processing is integrated afresh rather than read against the position of
// its old factor.
void TestDataAnalysisRun::processedHeadTurn_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("lastSecondTurn"); // deg, a turn too slow to count as a rotation
    QTest::addColumn<QVector<int>>("lost"); // samples of the yaw gyroscope
    QTest::addColumn<double>("factorAfter"); // set on the yaw velocity after processing; 0: none
    QTest::addColumn<bool>("storedRead");
    QTest::addColumn<double>("amplitude"); // deg

    const auto around = [](int middle, int count) {
        QVector<int> samples;
        for (int i = middle - count / 2; i < middle - count / 2 + count; ++i)
            samples.append(i);
        return samples;
    };
    const int middle = int(std::lround(30.5 * 200.0)); // of the turn
    QTest::newRow("unchanged") << 40.0 << 0.0 << QVector<int>() << 0.0 << true << 30.0;
    QTest::newRow("velocity recalibrated after processing")
        << 40.0 << 0.0 << QVector<int>() << 2.728 << false << 60.0;
    QTest::newRow("a lone lost sample in the turn")
        << 40.0 << 0.0 << around(middle, 1) << 0.0 << true << 30.0;
    QTest::newRow("a short lost stretch in the turn")
        << 40.0 << 0.0 << around(middle, 20) << 0.0 << true << 30.0;
    // Below a minute the offset is the mean of the quietest second: where every second
    // holds a loss it must still be found, not taken from the turn in the last second.
    QVector<int> everySecond;
    for (int i = 100; i < 51 * 200; i += 200)
        everySecond.append(i);
    QTest::newRow("51 s, a lost sample every second")
        << 51.0 << -20.0 << everySecond << 0.0 << true << 30.0;
    QVector<int> randomly;
    SeededNoise random(86);
    for (int i = 0; i < 51 * 200; ++i) {
        if (random.uniform() < 0.03)
            randomly.append(i);
    }
    QTest::newRow("51 s, 3 % lost at random") << 51.0 << -20.0 << randomly << 0.0 << true << 30.0;
}

void TestDataAnalysisRun::processedHeadTurn()
{
    QFETCH(double, seconds);
    QFETCH(double, lastSecondTurn);
    QFETCH(QVector<int>, lost);
    QFETCH(double, factorAfter);
    QFETCH(bool, storedRead);
    QFETCH(double, amplitude);
    using namespace ProcessingRecording;
    ProcessingRecording::Truth truth;
    TestRecording::Recording r = ProcessingRecording::make(seconds, &truth);
    TestRecording::Channel &gyro = r.channels[GyroZ];
    gyro.valueType = 3;
    gyro.sampleSize = 4;
    ProcessingRecording::Truth lastSecond = truth;
    lastSecond.turnStart = seconds - 1.0;
    lastSecond.turnDegrees = lastSecondTurn;
    for (size_t i = 0; i < gyro.values.size(); ++i)
        gyro.values[i] += truth.gyroFactor * turnVelocity(lastSecond, double(i) / 200.0);
    const QString clean = TestRecording::writeInto(m_dir->path(), r, "clean.vexa");
    for (int i : lost)
        gyro.values[size_t(i)] = std::numeric_limits<double>::quiet_NaN();
    const QString source = TestRecording::writeInto(m_dir->path(), r, "turn.vexa");

    const QString velocityName = yawVelocity;
    const QString position = yawPosition;
    QString cleanFile, processedFile, cleanReport, processingReport;
    QVector<double> cleanVelocity, cleanYaw, velocity, yaw;
    processYaw(clean, cleanFile, cleanReport, cleanVelocity, cleanYaw);
    processYaw(source, processedFile, processingReport, velocity, yaw);
    if (QTest::currentTestFailed())
        return;
    const QString bridgedLine = QStringLiteral("Lost samples bridged (stretches of up to 20 "
                                               "samples): %1")
                                    .arg(lost.size());
    QCOMPARE(processingReport.split('\n').contains(bridgedLine), !lost.isEmpty());
    // At rest the velocity is that of the recording without the losses, which rests near 0.
    const auto atRest = [&](int i) {
        const double t = i / 200.0;
        return (t > 1.0 && t < truth.turnStart - 1.0)
            || (t > truth.turnStart + truth.turnSeconds + 1.0 && t < seconds - 1.5);
    };
    for (int i = 0; i < velocity.size(); ++i) {
        if (!atRest(i))
            continue;
        QVERIFY2(std::fabs(cleanVelocity[i]) < 1.5, qPrintable(QString::number(cleanVelocity[i])));
        if (std::isfinite(velocity[i]))
            QVERIFY2(std::fabs(velocity[i] - cleanVelocity[i]) < 1.0,
                     qPrintable(QStringLiteral("%1 at %2 for %3")
                                    .arg(velocity[i])
                                    .arg(i)
                                    .arg(cleanVelocity[i])));
    }
    // The position ends about where the turns took the head, as without the losses.
    QVERIFY2(std::fabs(yaw.last() - cleanYaw.last()) <= 1.0,
             qPrintable(QStringLiteral("%1 for %2").arg(yaw.last()).arg(cleanYaw.last())));
    QVERIFY2(std::fabs(yaw.last() - (truth.turnDegrees + lastSecondTurn)) <= 1.5,
             qPrintable(QString::number(yaw.last())));

    if (factorAfter > 0.0)
        QVERIFY(recalibrate(processedFile, {velocityName},
                            [factorAfter](SignalDescriptor &d) { d.calibFactor = factorAfter; }));
    const QString saccades = m_dir->filePath("turn.sacc");
    QVERIFY(SaccFileBuilder::writeFile(saccades, saccadeFile()));
    AnalysisOptions options;
    options.includeHeadTilt = false;
    DataAnalysisDlg dlg;
    dlg.setOptions(options);
    QVERIFY(dlg.setFile(processedFile));
    QCOMPARE(dlg.ui.comboHeadRotationsYaw->currentText(), velocityName + ' ');
    dlg.ui.labelFileSaccades->setText(saccades);
    dlg.ui.labelOutputName->setText(QStringLiteral("turn table.txt"));
    runFromFilePage(&dlg);
    const QStringList report = dlg.ui.editReport->toPlainText().split('\n');
    QVERIFY2(dlg.m_bAnalysed, qPrintable(report.join('\n')));
    QCOMPARE(report.contains(QStringLiteral("Loading head rotation position for yaw axis signal "
                                            "(%1)...")
                                 .arg(position)),
             storedRead);
    QCOMPARE(report.contains(QStringLiteral("The stored head rotation position for yaw axis "
                                            "signal (%1) does not fit the velocity's current "
                                            "calibration or sampling rate and is not used.")
                                 .arg(position)),
             !storedRead);
    // The processed velocity keeps the loss; the analysis bridges it again.
    QCOMPARE(report.contains(bridgedLine), !lost.isEmpty());
    QCOMPARE(report.contains(QStringLiteral("1 head rotations found.")), true);

    const Table t = readTable(m_dir->filePath("turn table.txt"));
    QCOMPARE(t.at(0, "Rot_YawCount"), QStringLiteral("1"));
    const double found = t.at(0, "Rot_YawAmpAvg [deg]").toDouble();
    QVERIFY2(std::fabs(found - amplitude) <= 0.02 * amplitude, qPrintable(QString::number(found)));
}

void TestDataAnalysisRun::shortRecordingAtRest_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("lostFrom"); // seconds
    QTest::addColumn<double>("lostSeconds"); // longer than a bridged loss
    QTest::addColumn<int>("meanOf"); // samples the offset is the mean of; 0: the quietest second

    // The smoothing's window takes 5 samples more on either side of a loss.
    QTest::newRow("0.5 s") << 0.5 << 0.0 << 0.0 << 100;
    QTest::newRow("0.5 s, 0.15 s lost") << 0.5 << 0.2 << 0.15 << 60;
    QTest::newRow("0.9 s") << 0.9 << 0.0 << 0.0 << 180;
    QTest::newRow("0.9 s, 0.15 s lost") << 0.9 << 0.3 << 0.15 << 140;
    QTest::newRow("1.4 s") << 1.4 << 0.0 << 0.0 << 0;
    QTest::newRow("1.4 s, 0.5 s lost") << 1.4 << 0.4 << 0.5 << 170;
}

// A recording shorter than a second, or with less than a second of gyroscope
// samples with a value, at rest: processed, its head velocity rests near 0 (the
// offset is the mean of the samples there are, and the report says so), and
// the analysis finds no head rotation in it.
void TestDataAnalysisRun::shortRecordingAtRest()
{
    QFETCH(double, seconds);
    QFETCH(double, lostFrom);
    QFETCH(double, lostSeconds);
    QFETCH(int, meanOf);
    using namespace ProcessingRecording;
    ProcessingRecording::Truth truth;
    TestRecording::Recording r = ProcessingRecording::make(seconds, &truth, false);
    TestRecording::Channel &gyro = r.channels[GyroZ];
    gyro.valueType = 3;
    gyro.sampleSize = 4;
    const int lostFirst = int(std::lround(lostFrom * 200.0));
    const int lostCount = int(std::lround(lostSeconds * 200.0));
    for (int i = lostFirst; i < lostFirst + lostCount; ++i)
        gyro.values[size_t(i)] = std::numeric_limits<double>::quiet_NaN();
    const QString source = TestRecording::writeInto(m_dir->path(), r, "short.vexa");

    QString out, processingText;
    QVector<double> velocity, position;
    processYaw(source, out, processingText, velocity, position);
    if (QTest::currentTestFailed())
        return;
    const QStringList processingReport = processingText.split('\n');
    const QString meanLine = QStringLiteral("Less than one second of samples with a value (%1 "
                                            "samples) - the offset is their mean")
                                 .arg(meanOf);
    QCOMPARE(processingReport.contains(meanLine), meanOf > 0);
    QCOMPARE(processingReport.filter(QStringLiteral("Less than one second")).size(),
             meanOf > 0 ? 1 : 0);
    QVERIFY(processingReport.contains(QStringLiteral("Offset removed")));
    QCOMPARE(velocity.size(), int(std::lround(seconds * 200.0)));
    for (int i = 0; i < velocity.size(); ++i) {
        const bool lost = i >= lostFirst && i < lostFirst + lostCount;
        QVERIFY(lost ? !std::isfinite(velocity[i]) : !(std::fabs(velocity[i]) >= 1.0));
    }
    for (double p : position)
        QVERIFY2(std::fabs(p) < 0.5, qPrintable(QString::number(p)));

    AnalysisOptions options;
    options.includeEyeMovements = false;
    options.includeHeadTilt = false;
    DataAnalysisDlg dlg;
    dlg.setOptions(options);
    QVERIFY(dlg.setFile(out));
    dlg.ui.labelOutputName->setText(QStringLiteral("short table.txt"));
    runFromFilePage(&dlg);
    const QString report = dlg.ui.editReport->toPlainText();
    QVERIFY2(dlg.m_bAnalysed, qPrintable(report));
    QVERIFY2(report.split('\n').contains(QStringLiteral("0 head rotations found.")),
             qPrintable(report));
    const Table t = readTable(m_dir->filePath("short table.txt"));
    QCOMPARE(t.at(0, "Rot_YawCount"), QStringLiteral("0"));
}

QTEST_MAIN(TestDataAnalysisRun)
#include "tst_analysisrun.moc"
