/*
 * Drives the processing wizard through its own buttons on generated recordings whose true values
 * are known, then checks the report, the dialog's state and the file written. One 70-second
 * recording is made up front with its truth, and a fresh folder with a copy of it is set up for
 * the test about to run, so what one test changes does not reach the next. A test brings a dialog
 * to its report page with prepare(), then calls process(), which returns the report once the run
 * has ended. The output is read back by signal index, and an index depends on which steps ran,
 * since a derived signal is inserted right after its source. Cancelling and closing are triggered
 * from timers that fire while process() is still waiting.
 */
#include "dataprocessingdlg.h"
#include "filebytes.h"
#include "processingrecording.h"
#include "pulsegenerator.h"
#include "vexareader.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

// "Process" in the processing wizard on a generated recording with known
// content: the file it writes, its report, and how a run ends early.
class TestProcessingRun : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test, and init() before a test or data row. The
    // slow generation of the recording is therefore done once and only the copying is repeated.
    void initTestCase();
    void init();

    void fullRun();
    void derivedValues();
    void noStepChecked();
    void skippedAndFailedSteps();
    void quietestSecondOfShortRecording_data();
    void quietestSecondOfShortRecording();
    void lostStretches_data();
    void lostStretches();
    void pulseSensorOff_data();
    void pulseSensorOff();
    void weakPulse();
    void pulseWithCrest_data();
    void pulseWithCrest();
    void pulseRhythms_data();
    void pulseRhythms();

    void cancelDuringRun_data();
    void cancelDuringRun();
    void closingDuringRun_data();
    void closingDuringRun();
    void slotsAsDeclared();
    void destinationFailures_data();
    void destinationFailures();
    void recordingAsItIsWhenItRuns_data();
    void recordingAsItIsWhenItRuns();

private:
    // A wizard on `source` with the steps given (all when none), on its
    // report page with the input summary written.
    void prepare(DataProcessingDlg &dlg, const QString &source,
                 const ProcessingOptions &options = allSteps());
    // The values are positional, so this must be kept in step with the order and number of the
    // fields in ProcessingOptions.
    static ProcessingOptions allSteps();
    // Clicks "Process" and returns the report's lines.
    static QStringList process(DataProcessingDlg &dlg);
    // Writes `recording` as `name` and runs the heart rate step alone on it.
    QStringList processHeartRate(DataProcessingDlg &dlg, const TestRecording::Recording &recording,
                                 const QString &name);
    // Names of the files in the test's folder, sorted. Hidden ones are included so that a leftover
    // temporary file fails a comparison too.
    QStringList files() const;

    // Holds the master recording for the lifetime of the test object. Tests work on the copy in
    // m_dir, so the master stays as initTestCase() wrote it.
    QTemporaryDir m_recordings;
    QString m_recording; // 70 seconds
    // What the generator planted in m_recording: saccades, the turn, tilts and beats. It describes
    // that recording alone; a test that makes its own recording needs its own truth.
    ProcessingRecording::Truth m_truth;
    // Replaced by init(); resetting the pointer destroys the previous QTemporaryDir, which removes
    // that folder and what the earlier test left in it.
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_source;
};

using ProcessingRecording::Signal;

ProcessingOptions TestProcessingRun::allSteps()
{
    // Twelve steps, as many as the titles that fullRun() expects in the report.
    return {true, true, true, true, true, true, true, true, true, true, true, true};
}

void TestProcessingRun::initTestCase()
{
    // The length matters: from 60 seconds on, the head velocity offset comes from calculation
    // periods found in the signal, below that from the quietest second. At 70 seconds the tests on
    // this recording take the first way; shorter recordings are made where the second is wanted.
    m_recording
        = TestRecording::writeInto(m_recordings.path(), ProcessingRecording::make(70.0, &m_truth));
    QVERIFY(QFile::exists(m_recording));
}

void TestProcessingRun::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // The name is fixed because the default destination is derived from it: "rec.vexa" becomes
    // "rec processed.vexa" in the same folder.
    m_source = m_dir->filePath(QStringLiteral("rec.vexa"));
    QVERIFY(QFile::copy(m_recording, m_source));
}

void TestProcessingRun::prepare(DataProcessingDlg &dlg, const QString &source,
                                const ProcessingOptions &options)
{
    dlg.setOptions(options);
    QVERIFY(dlg.setFile(source));
    // Jumps straight to the file page, so that a single click on Next leads to the report page.
    // There the same button reads "Process", which the last check confirms before a caller presses
    // it.
    dlg.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Process"));
}

QStringList TestProcessingRun::process(DataProcessingDlg &dlg)
{
    // click() calls the slot directly and returns when the slot does, so the whole run happens
    // inside this line and the report read next is complete. Events are handled in between only
    // where the run lets them through, which is what the cancelling tests use.
    dlg.ui.buttonNext->click();
    return dlg.ui.editReport->toPlainText().split(QLatin1Char('\n'));
}

QStringList TestProcessingRun::processHeartRate(DataProcessingDlg &dlg,
                                                const TestRecording::Recording &recording,
                                                const QString &name)
{
    // A default ProcessingOptions has no step checked. With the heart rate as the only step, the
    // output has at most one signal more than the source, at index Signal::Pulse + 1.
    ProcessingOptions heartOnly;
    heartOnly.heartRate = true;
    prepare(dlg, TestRecording::writeInto(m_dir->path(), recording, name), heartOnly);
    return process(dlg);
}

QStringList TestProcessingRun::files() const
{
    // Sorting by name puts "rec processed.vexa" before "rec.vexa", as a space sorts before a dot;
    // the expected lists are written in that order.
    return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The bytes of one signal's samples, packet by packet.
static QByteArray signalBytes(const QString &path, int signal)
{
    // A file is a header followed by packets of frameSize() bytes, and a packet holds the block of
    // signal 0, then that of signal 1 and so on. Collecting one signal means taking the same span
    // out of each packet. The result is empty when the header cannot be loaded.
    VexaHeader h;
    if (!h.load(VexaString(path)))
        return QByteArray();
    const QByteArray file = fileBytes(path);
    qint64 offset = 0;
    // Where the signal's block starts inside a packet: the sum of the blocks before it. With two
    // signals of 10 samples of 2 bytes ahead of it, the offset is 40.
    for (int s = 0; s < signal; ++s)
        offset += h.signal(unsigned(s)).samplesPerPacket * h.signal(unsigned(s)).sampleSize;
    const SignalDescriptor d = h.signal(unsigned(signal));
    const qint64 span = qint64(d.samplesPerPacket) * d.sampleSize;
    QByteArray out;
    for (quint32 p = 0; p < h.packetCount(); ++p)
        out += file.mid(int(h.headerSize() + p * h.frameSize() + offset), int(span));
    return out;
}

// The recording's pulse channel as `pulse` renders it, `height` raw units over a level of 2000.
static void putPulse(TestRecording::Recording &r, const PulseGenerator &pulse, double height)
{
    // A reference, so the values are replaced in the recording itself. The wave is rendered to the
    // channel's present length, which keeps the number of samples unchanged.
    std::vector<double> &values = r.channels[Signal::Pulse].values;
    const QVector<double> wave = pulse.render(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = std::round(2000.0 + height * wave[int(i)]);
}

static QVector<double> calibrated(const QString &path, int signal)
{
    // Reads with calibration applied, so results are in the signal's unit and not in raw units. A
    // failed read gives a warning and whatever is in the vector by then; the callers that compare
    // its size notice it there.
    QVector<double> values;
    if (!VexaReader::readSignal(path, unsigned(signal), values, true))
        qWarning("signal %d not read", signal);
    return values;
}

void TestProcessingRun::fullRun()
{
    // All twelve steps on the master recording: first the dialog's state, then the report's frame,
    // then the output's signal table entry by entry. The values themselves are left to
    // derivedValues().
    DataProcessingDlg dlg;
    prepare(dlg, m_source);
    const QStringList report = process(dlg);

    QVERIFY(dlg.m_bProcessed);
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Close"));
    QVERIFY(!dlg.ui.buttonBack->isEnabled());
    QVERIFY(!dlg.ui.buttonCancel->isEnabled());
    const QString output = m_dir->filePath(QStringLiteral("rec processed.vexa"));
    QCOMPARE(dlg.m_sOutputFile, output);
    // Exactly two files: the source is still there, and nothing but the result was added.
    QCOMPARE(files(), QStringList({"rec processed.vexa", "rec.vexa"}));

    // The report frames each step and ends with the file.
    QCOMPARE(report.first(), QStringLiteral("Data processing started"));
    const QStringList titles = {"Horizontal eye velocity calculation",
                                "Vertical eye velocity calculation",
                                "Head position X (roll) calculation",
                                "Head position Y (pitch) calculation",
                                "Head position Z (yaw) calculation",
                                "Accelerometer X (roll) signal calibration",
                                "Accelerometer X to head tilt in arc degrees convertion",
                                "Accelerometer Y signal calibration",
                                "Accelerometer Y (pitch) to head tilt in arc degrees convertion",
                                "Accelerometer Z signal calibration",
                                "Accelerometer Z (gravity) to head tilt in arc degrees convertion",
                                "Heart rate calculation"};
    // Walks the titles in order. The search starts at the title found last, so a title that is
    // missing (-1) or out of order fails next > at. No title can be at 0, where the opening line
    // is, so next - 1 is a valid index and must hold the blank separator.
    int at = 0;
    for (const QString &title : titles) {
        const int next = report.indexOf(title, at);
        QVERIFY2(next > at, qPrintable(title));
        QCOMPARE(report.at(next - 1), QStringLiteral("   "));
        at = next;
    }
    QVERIFY(report.contains(QStringLiteral("Head velocity sampling frequency is 200 Hz")));
    QVERIFY(report.contains(QStringLiteral("Entered factor value: 993.000 a.u./1g")));
    QVERIFY(report.contains(QStringLiteral("Entered offset value: 2048.000 a.u.")));
    // One such line for each of the three head axes.
    QCOMPARE(report.filter(QRegularExpression("^Found \\d+ offset calculation periods$")).size(),
             3);
    // "Sucess!" is the report's own spelling for the line that follows the writing of the file; a
    // finished step says "Success!". The tests rely on the difference, so the two must not be made
    // alike here without the dialog changing as well.
    QCOMPARE(
        report.mid(report.size() - 4),
        (QStringList {QStringLiteral("   "), QStringLiteral("Writing data to destination file"),
                      QStringLiteral("Destination file: ") + output, QStringLiteral("Sucess!")}));

    // The table: each derived signal right after its source.
    VexaHeader h;
    QVERIFY(h.load(VexaString(output)));
    QCOMPARE(h.storingProgram().toQString(), QStringLiteral("VexaManager - VodaDiviDidazu"));
    QVERIFY(h.description().isEmpty());
    QVERIFY(h.technicalParameters().isEmpty());
    // 700 packets for 70 seconds, so a packet covers 100 ms. The run keeps the packets and only
    // makes them larger.
    QCOMPARE(h.packetCount(), 700u);
    struct Entry
    {
        const char *name;
        const char *shortName;
        const char *unit;
        double factor;
        double offset;
        int source; // -1: derived
    };
    // The calibration factor that the run gives to both the head velocities and the head
    // positions.
    const double G = 5.456;
    const Entry expected[]
        = {{"eye movement - horizontal", "EyeH", "deg", 100.0, 0.0, Signal::EyeH},
           {"eye movement - horizontal velocity", "Vel_EyeH", "deg/s", 0.1, 0.0, -1},
           {"eye movement - vertical", "EyeV", "deg", 100.0, 0.0, Signal::EyeV},
           {"eye movement - vertical velocity", "Vel_EyeV", "deg/s", 0.1, 0.0, -1},
           {"head velocity - X", "GyroX", "", 1.0, 0.0, Signal::GyroX},
           {"head velocity X (roll) calibrated ", "Head_Vel_X", "deg/s", G, 0.0, -1},
           {"head position X (roll)", "Head_Pos_X", "deg", G, 0.0, -1},
           {"head velocity - Y", "GyroY", "", 1.0, 0.0, Signal::GyroY},
           {"head velocity Y (pitch) calibrated ", "Head_Vel_Y", "deg/s", G, 0.0, -1},
           {"head position Y (pitch)", "Head_Pos_Y", "deg", G, 0.0, -1},
           {"head velocity - Z", "GyroZ", "", 1.0, 0.0, Signal::GyroZ},
           {"head velocity Z (yaw) calibrated ", "Head_Vel_Z", "deg/s", G, 0.0, -1},
           {"head position Z (yaw)", "Head_Pos_Z", "deg", G, 0.0, -1},
           {"head acceleration - X", "AccX", "g", 993.0, 2048.0, Signal::AccX},
           {"head tilt X (roll)", "Tilt_X", "deg", 1.0, 0.0, -1},
           {"head acceleration - Y", "AccY", "g", 993.0, 2048.0, Signal::AccY},
           {"head tilt Y (pitch)", "Tilt_Y", "deg", 1.0, 0.0, -1},
           {"head acceleration - Z", "AccZ", "g", 993.0, 2048.0, Signal::AccZ},
           {"head tilt Z (gravity)", "Tilt_Z", "deg", 1.0, 0.0, -1},
           {"pulsoxymeter infrared", "PIR", "", 1.0, 0.0, Signal::Pulse},
           {"heart rate", "HR", "/min", 1.0, 0.0, -1},
           {"light", "Light", "", 1.0, 0.0, Signal::Light}};
    // 22 signals: 10 from the source and 12 derived. The row numbers of the table are the indices
    // used in derivedValues() and lostStretches(): 1 and 3 eye velocities, 5, 8 and 11 head
    // velocities, 6, 9 and 12 head positions, 14, 16 and 18 tilts, 20 the heart rate.
    QCOMPARE(int(h.signalCount()), int(std::size(expected)));
    VexaHeader original;
    QVERIFY(original.load(VexaString(m_source)));
    // Index of the source signal last met in the table. Derived rows leave it as it is, so they
    // are compared with the signal they follow; the first row has a source, so -1 is never used as
    // an index.
    int source = -1;
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const Entry &e = expected[i];
        const SignalDescriptor d = h.signal(unsigned(i));
        QCOMPARE(d.name.toQString(), QString::fromLatin1(e.name));
        QCOMPARE(d.shortName.toQString(), QString::fromLatin1(e.shortName));
        if (e.source >= 0) {
            source = e.source;
            const SignalDescriptor s = original.signal(unsigned(source));
            QCOMPARE(d.valueType, s.valueType);
            QCOMPARE(d.sampleSize, s.sampleSize);
            // The accelerometers are the exception: their calibration steps mark them as
            // calibrated in g even if the source did not. Other source signals keep the state they
            // had.
            QCOMPARE(d.calibrated, s.calibrated || QByteArray(e.unit) == "g");
            // Raw samples are copied byte for byte. Calibrating an accelerometer changes its entry
            // in the header and leaves its samples alone.
            QCOMPARE(signalBytes(output, i), signalBytes(m_source, source));
        } else {
            // Derived signals are stored as 8-byte floating point, which can also hold NaN for a
            // sample without a value.
            QCOMPARE(d.valueType, 3u);
            QCOMPARE(d.sampleSize, 8u);
            QVERIFY(d.calibrated);
        }
        // The factor and unit of an uncalibrated source are not compared, so the table's values
        // for the gyroscopes, for instance, count only if the source calls them calibrated.
        if (d.calibrated) {
            QCOMPARE(d.calibUnit.toQString(), QString::fromLatin1(e.unit));
            QCOMPARE(d.calibFactor, e.factor);
            QCOMPARE(d.calibOffset, e.offset);
        }
        // A derived signal has the rate and the samples per packet of its source, so sample i of
        // both belongs to the same moment.
        const SignalDescriptor s = original.signal(unsigned(source));
        QCOMPARE(d.freqSamples, s.freqSamples);
        QCOMPARE(d.freqPeriodMs, s.freqPeriodMs);
        QCOMPARE(d.samplesPerPacket, s.samplesPerPacket);
    }
}

void TestProcessingRun::derivedValues()
{
    // Compares the derived signals with what the generator planted. Indices follow from a sampling
    // rate times seconds: 1000 Hz for the eyes, 200 Hz for the head, 100 Hz for the pulse.
    DataProcessingDlg dlg;
    prepare(dlg, m_source);
    process(dlg);
    QVERIFY(dlg.m_bProcessed);
    const QString out = dlg.m_sOutputFile;

    // Eye velocity in deg/s: the planted saccades' peaks, rest between them.
    for (int signal : {1, 3}) {
        const QVector<double> v = calibrated(out, signal);
        // 70 seconds at 1000 Hz, so a sample number here is also a time in milliseconds.
        QCOMPARE(v.size(), 70000);
        for (const PlantedSaccade &s : m_truth.saccades) {
            const double amplitude = signal == 1 ? s.amplitudeH : s.amplitudeV;
            // The saccade's peak speed shared out to one axis in proportion to its part of the
            // amplitude: a peak of 400 with amplitudes of 6 out of 10 gives 240. A part with a
            // negative sign gives a negative peak, hence the fabs() in the tolerance. A part of 0
            // would make the tolerance 0 and fail the strict comparison, so planted saccades must
            // move on both axes.
            const double peak = s.peakVelocity * amplitude / s.amplitude();
            const int middle = s.onset + (s.offset - s.onset) / 2;
            QVERIFY2(std::fabs(v[middle] - peak) < 0.03 * std::fabs(peak),
                     qPrintable(QStringLiteral("%1 for %2").arg(v[middle]).arg(peak)));
            // Half a second before the onset the eye must be at rest. A planted saccade therefore
            // has to start at sample 500 or later, with no other one under way at that point.
            QVERIFY(std::fabs(v[s.onset - 500]) < 1.0);
        }
    }

    // Head velocity and position: at rest 0, the 30-degree turn about Z.
    const QVector<double> turnVelocity = calibrated(out, 11);
    const QVector<double> z = calibrated(out, 12);
    QCOMPARE(z.size(), 14000);
    // The middle of the turn, where the velocity is checked against its peak of 60 degrees a
    // second; the samples around it differ by less than the tolerance allows.
    const int middle = int(200 * (m_truth.turnStart + m_truth.turnSeconds / 2));
    QVERIFY(std::fabs(turnVelocity[middle] - 60.0) < 1.0);
    // Exactly 0, not nearly: the position is summed up from the first sample on.
    QCOMPARE(z[0], 0.0);
    // The position adds up whatever offset is left in the velocity, so these checks are strict on
    // the offset. To stay within 0.5 degrees at 69.9 seconds, the remaining offset has to average
    // below about 0.007 degrees a second.
    for (double t : {5.0, 20.0, 29.9})
        QVERIFY2(std::fabs(z[int(200 * t)]) < 0.5, qPrintable(QString::number(z[int(200 * t)])));
    for (double t : {31.5, 50.0, 69.9})
        QVERIFY2(std::fabs(z[int(200 * t)] - 30.0) < 0.5,
                 qPrintable(QString::number(z[int(200 * t)])));
    // The positions about X and Y: the turn about Z must not show in them, nor may they drift.
    for (int signal : {6, 9}) {
        const QVector<double> p = calibrated(out, signal);
        for (double t : {10.0, 35.0, 69.9})
            QVERIFY(std::fabs(p[int(200 * t)]) < 0.5);
    }

    // Tilts in degrees, within the accelerometer's resolution (half a raw
    // unit is 0.17 degrees at 80 degrees).
    const int tilts[] = {14, 16, 18};
    // The 0.17 degrees are half a raw unit, 0.5 / 993 g, divided by the cosine of 80 degrees:
    // 0.0029 radians. The tolerance of 0.2 degrees leaves little room beyond that, so steeper
    // planted tilts would need a wider one.
    for (int axis = 0; axis < 3; ++axis) {
        const QVector<double> t = calibrated(out, tilts[axis]);
        for (const ProcessingRecording::Tilt &stretch : m_truth.tilts[axis]) {
            // Starts half a second into the stretch, clear of the change of tilt, and samples it
            // every 5 seconds. A stretch may be given an end beyond the recording; the minimum
            // keeps the index below 14000.
            for (double s = stretch.from + 0.5; s < qMin(stretch.to, 70.0); s += 5.0)
                QVERIFY2(std::fabs(t[int(200 * s)] - stretch.degrees) < 0.2,
                         qPrintable(QStringLiteral("%1 at %2").arg(t[int(200 * s)]).arg(s)));
        }
    }
    // The accelerometer in g, as the file now reads it.
    const QVector<double> g = calibrated(out, 13);
    // Half a g is raw value 2048 + 0.5 * 993 = 2544.5. Stored as a whole number it is 0.0005 g
    // off, which the tolerance of 0.001 covers.
    QVERIFY(std::fabs(g[int(200 * 30.0)] - 0.5) < 0.001);

    // Heart rate in beats per minute: 72 a minute, beats whole samples apart.
    const QVector<double> rate = calibrated(out, 20);
    QCOMPARE(rate.size(), 7000);
    // Beats lie whole samples of 10 ms apart, so the rate is not exactly 72: that would take 83.3
    // samples, and 83 give 60000 / 830 = 72.29. The output is compared with this figure, and the
    // next line checks the generated recording itself.
    const double beats = 60000.0 / (10.0 * (m_truth.beats[1] - m_truth.beats[0]));
    QVERIFY(std::fabs(beats - 72.0) < 0.5);
    // There is no interval to measure before the second beat, so the check starts just after it,
    // and it stops 20 samples short of the end. Every tenth sample is enough, as the rate changes
    // from beat to beat at most.
    for (int i = m_truth.beats[1] + 5; i < 6980; i += 10)
        QVERIFY2(std::fabs(rate[i] - beats) < 1.0,
                 qPrintable(QStringLiteral("%1 at %2").arg(rate[i]).arg(i)));
}

void TestProcessingRun::noStepChecked()
{
    // Without any step, a run is still a full run: it writes a file, ends as processed and can be
    // closed.
    DataProcessingDlg dlg;
    prepare(dlg, m_source, ProcessingOptions());
    const QStringList report = process(dlg);
    QVERIFY(dlg.m_bProcessed);
    // The two blank lines stand next to each other because no step comes between the one after the
    // start and the one before the writing.
    QCOMPARE(
        report,
        (QStringList {QStringLiteral("Data processing started"), QStringLiteral("   "),
                      QStringLiteral("   "), QStringLiteral("Writing data to destination file"),
                      QStringLiteral("Destination file: ") + dlg.m_sOutputFile,
                      QStringLiteral("Sucess!")}));
    // The signals and samples as they were, under the new header.
    VexaHeader in, out;
    QVERIFY(in.load(VexaString(m_source)));
    QVERIFY(out.load(VexaString(dlg.m_sOutputFile)));
    QCOMPARE(out.signalCount(), in.signalCount());
    QCOMPARE(out.frameSize(), in.frameSize());
    const QByteArray a = fileBytes(m_source);
    const QByteArray b = fileBytes(dlg.m_sOutputFile);
    // Each file is cut at its own header size, since the headers differ, and everything after it
    // must be identical.
    QCOMPARE(b.mid(int(out.headerSize())), a.mid(int(in.headerSize())));
    QCOMPARE(out.storingProgram().toQString(), QStringLiteral("VexaManager - VodaDiviDidazu"));

    // After a successful run the button that said "Process" closes the dialog as accepted. The spy
    // is created before the click so that it catches the signal.
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.ui.buttonNext->click();
    QCOMPARE(accepted.count(), 1);
}

void TestProcessingRun::skippedAndFailedSteps()
{
    // A pulse of 10 samples and eye signals too short to differentiate.
    TestRecording::Recording r;
    // With one sample in each of 10 packets, neither the differentiation for the velocity nor the
    // low-pass filter of the heart rate has enough to work on.
    r.channels = {TestRecording::channel("eye movement - horizontal", "h", 100, 1000, 1, 1, 2),
                  TestRecording::channel("pulsoxymeter infrared", "p", 100, 1000, 1, 1, 2)};
    r.packetCount = 10;
    const QString source = TestRecording::writeInto(m_dir->path(), r, QStringLiteral("short.vexa"));
    ProcessingOptions o;
    // Three steps for three outcomes: the horizontal one has a signal that is too short, the
    // vertical one has no signal, and the heart rate's is too short for its filter.
    o.eyeVelX = true;
    o.eyeVelY = true;
    o.heartRate = true;
    DataProcessingDlg dlg;
    prepare(dlg, source, o);
    // The vertical step stays checked without a signal: it only says so.
    dlg.ui.checkEyeVelVert->setChecked(true);
    const QStringList report = process(dlg);
    // A step that fails or is skipped does not fail the run. The later steps still run and the
    // file is written.
    QVERIFY(dlg.m_bProcessed);
    QVERIFY(report.contains(QStringLiteral("Error! Failed to calculated velocity!")));
    const int vertical = report.indexOf(QStringLiteral("Vertical eye velocity calculation"));
    QCOMPARE(report.at(vertical + 1),
             QStringLiteral("No signal selected for processing - skipping"));
    QVERIFY(report.contains(QStringLiteral("Error! Failed to low-pass filter signal data!")));
    VexaHeader out;
    QVERIFY(out.load(VexaString(dlg.m_sOutputFile)));
    // The two source signals alone: a failed or skipped step must not leave an empty derived
    // signal behind.
    QCOMPARE(out.signalCount(), 2u);
}

void TestProcessingRun::quietestSecondOfShortRecording_data()
{
    // The two sides of a limit: 59.9 seconds is just short of the 60 from which the offset is
    // worked out differently, and 0.9 seconds at 200 Hz is 180 samples, fewer than the 200 that
    // make one quiet second.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QStringList>("lines"); // from the offset's to the position's

    const QString calculating = QStringLiteral("Calculating head velocity signal offset...");
    const QStringList position {QStringLiteral("Calculating head position signal..."),
                                QStringLiteral("Head position signal calculated")};
    // Long enough for a quiet second, so the report goes from calculating straight to removing the
    // offset, without a remark in between.
    QTest::newRow("59.9 s") << 59.9
                            << QStringList {calculating,
                                            QStringLiteral(
                                                "Removing head velocity signal offset..."),
                                            QStringLiteral("Offset removed")}
            + position;
    // Too short for one quiet second: the offset is the mean of the samples there are, and
    // the report says so.
    QTest::newRow("0.9 s") << 0.9
                           << QStringList {calculating,
                                           QStringLiteral("Less than one second of samples with "
                                                          "a value (180 samples) - the offset is "
                                                          "their mean"),
                                           QStringLiteral(
                                               "Removing head velocity signal offset..."),
                                           QStringLiteral("Offset removed")}
            + position;
}

void TestProcessingRun::quietestSecondOfShortRecording()
{
    // Runs the X axis alone and checks both the wording of the report and the resulting signals.
    QFETCH(double, seconds);
    QFETCH(QStringList, lines);
    ProcessingRecording::Truth truth;
    const QString source
        = TestRecording::writeInto(m_dir->path(), ProcessingRecording::make(seconds, &truth, false),
                                   QStringLiteral("short.vexa"));
    ProcessingOptions o;
    o.headPosX = true;
    DataProcessingDlg dlg;
    prepare(dlg, source, o);
    const QStringList report = process(dlg);
    QVERIFY(dlg.m_bProcessed);
    // The lines are compared as one unbroken block, so an extra line in the first row or a missing
    // remark in the second fails.
    QCOMPARE(report.mid(report.indexOf(lines.first()), lines.size()), lines);
    // At rest: no velocity once the offset is out.
    const QVector<double> v = calibrated(dlg.m_sOutputFile, 3);
    // Signals 3 and 4 are the X velocity and position here, not 5 and 6 as in fullRun(), because
    // no eye velocity was inserted ahead of the gyroscope. Rounding is needed as 59.9 * 200 may
    // come out slightly below 11980.
    QCOMPARE(v.size(), int(std::lround(seconds * 200)));
    for (double value : v)
        QVERIFY2(std::fabs(value) < 1.0, qPrintable(QString::number(value)));
    // The position stays near 0 to the end, which also bounds the offset left in the velocity. A
    // NaN would fail as well, since a comparison with NaN is false.
    for (double value : calibrated(dlg.m_sOutputFile, 4))
        QVERIFY(std::fabs(value) < 0.5);
}

void TestProcessingRun::lostStretches_data()
{
    // A row sets both where samples are lost and what that may change. Outside the stretch widened
    // by the margin, outputs may differ from those of the clean recording by the tolerance; 0
    // means not at all.
    QTest::addColumn<QVector<int>>("lostIn"); // source signals, stored as float32
    QTest::addColumn<double>("from"); // seconds
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QVector<int>>("outputs"); // derived signals of the processed file
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("margin"); // seconds around the stretch that may change
    QTest::addColumn<int>("reported"); // steps that load a lost signal
    QTest::addColumn<int>("bridged"); // steps that bridge the whole stretch
    QTest::addColumn<double>("recording"); // seconds
    QTest::addColumn<double>("value"); // what the recorder stored for the lost samples

    using namespace ProcessingRecording;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity counts as a lost sample just as NaN does. The rows use both, so that neither is
    // taken for a measured value.
    const double inf = std::numeric_limits<double>::infinity();
    // Source indices. The ones in the next list are indices in the processed file, where the
    // derived signals have moved the others along.
    const QVector<int> gyroscopes {GyroX, GyroY, GyroZ};
    const QVector<int> head {5, 6, 8, 9, 11, 12};
    QTest::newRow("pulse, 0.2 s at 50 s")
        << QVector<int> {Pulse} << 50.0 << 0.2 << QVector<int> {20} << 1.0 << 3.0 << 1 << 0 << 70.0
        << nan;
    // 20 ms at 200 Hz are 4 samples, well within the 20 that a head step bridges, so all three
    // axes report a bridge.
    QTest::newRow("gyroscopes, 20 ms at 10 s")
        << gyroscopes << 10.0 << 0.02 << head << 0.2 << 0.05 << 3 << 3 << 70.0 << nan;
    // 100 samples at 1000 Hz, and the eye steps report no bridge. Velocity depends on nearby
    // samples only, so beyond 10 ms from the loss it must be identical to the clean run's.
    QTest::newRow("eyes, 100 ms at 20 s")
        << QVector<int> {EyeH, EyeV} << 20.0 << 0.1 << QVector<int> {1, 3} << 0.0 << 0.01 << 2 << 0
        << 70.0 << nan;
    // 20 samples at 200 Hz would be short enough for a bridge, but the tilt steps report none. A
    // tilt depends on its own sample, hence neither a tolerance nor a margin.
    QTest::newRow("accelerometers, 100 ms at 40 s")
        << QVector<int> {AccX, AccY, AccZ} << 40.0 << 0.1 << QVector<int> {14, 16, 18} << 0.0 << 0.0
        << 3 << 0 << 70.0 << nan;
    // A short loss in the turn (at 30 s) costs the yaw position nothing after it.
    QTest::newRow("a lone lost sample in the turn")
        << QVector<int> {GyroZ} << 30.5 << 0.005 << QVector<int> {11, 12} << 0.2 << 0.05 << 1 << 1
        << 70.0 << nan;
    QTest::newRow("a short lost stretch in the turn")
        << QVector<int> {GyroZ} << 30.4 << 0.1 << QVector<int> {11, 12} << 0.2 << 0.05 << 1 << 1
        << 70.0 << nan;
    // Under 60 s the offset is the mean of the quietest second.
    QTest::newRow("+inf in the first second of a short recording")
        << gyroscopes << 0.5 << 0.005 << head << 0.2 << 0.05 << 3 << 3 << 40.0 << inf;
    // 0.2 seconds are 40 samples, twice the longest stretch that is bridged, so three axes report
    // the loss and none reports a bridge. The single sample of the row before is bridged.
    QTest::newRow("+inf for 0.2 s in the first second of a short recording")
        << gyroscopes << 0.5 << 0.2 << head << 0.2 << 0.1 << 3 << 0 << 40.0 << inf;
    // The quiet second is counted by its samples with a value: here the last one reaches back
    // over the loss.
    QTest::newRow("+inf for 0.2 s in a recording of 1.4 s")
        << gyroscopes << 0.3 << 0.2 << head << 0.2 << 0.1 << 3 << 0 << 1.4 << inf;
}

void TestProcessingRun::lostStretches()
{
    // The recorder lost a stretch of float signals: every derived signal is that of the same
    // recording without the loss except around the stretch, where the heart rate and the
    // head positions still hold values, and the report says how many samples were lost and
    // how many of them were bridged.
    QFETCH(QVector<int>, lostIn);
    // The same recording is processed twice, without and with the loss, and the two outputs are
    // compared sample by sample. Effects of the processing itself are in both and cancel out.
    QFETCH(double, from);
    QFETCH(double, seconds);
    QFETCH(QVector<int>, outputs);
    QFETCH(double, tolerance);
    QFETCH(double, margin);
    QFETCH(int, reported);
    QFETCH(int, bridged);
    QFETCH(double, recording);
    QFETCH(double, value);

    TestRecording::Recording r = ProcessingRecording::make(recording);
    for (int signal : lostIn) {
        // Stored as floating point because whole numbers cannot hold NaN or infinity. This is done
        // before the clean file is written, so the two files differ in the lost samples and not in
        // the format.
        r.channels[signal].valueType = 3;
        r.channels[signal].sampleSize = 4;
    }
    // Must be written before the loop below puts the lost values into the same recording.
    const QString clean = TestRecording::writeInto(m_dir->path(), r, QStringLiteral("clean.vexa"));
    int lostCount = 0;
    for (int signal : lostIn) {
        TestRecording::Channel &c = r.channels[signal];
        const double rate = 1000.0 * c.samples / c.periodMs;
        // In the row of 1.4 seconds the loss starts at 0.3 * 200 = sample 60 and takes 40, which
        // leaves 60 samples before it and 180 after it. The last 200 samples with a value are then
        // the 180 and 20 from before the loss, so the quiet second has to reach across it.
        const int first = int(std::lround(from * rate));
        // The value of the last signal is kept for the report checks below, so the lost signals of
        // one row must share a sampling rate.
        lostCount = int(std::lround(seconds * rate));
        for (int i = first; i < first + lostCount; ++i)
            c.values[size_t(i)] = value;
    }
    const QString lost = TestRecording::writeInto(m_dir->path(), r, QStringLiteral("lost.vexa"));

    QString outputOf[2];
    QStringList report;
    // The clean recording goes first. After the loop, report is that of the run with the loss,
    // which the checks below need. A new dialog for each run keeps the runs independent.
    for (int run = 0; run < 2; ++run) {
        DataProcessingDlg dlg;
        prepare(dlg, run == 0 ? clean : lost);
        report = process(dlg);
        QVERIFY(dlg.m_bProcessed);
        outputOf[run] = dlg.m_sOutputFile;
    }
    QCOMPARE(report.count(QStringLiteral("Lost samples (no value): %1").arg(lostCount)), reported);
    QCOMPARE(report.count(QStringLiteral("Lost samples bridged (stretches of up to 20 samples): %1")
                              .arg(lostCount)),
             bridged);
    // Counts bridge lines with whatever number. Together with the check before, this rules out a
    // stretch that was bridged in part, which would show a smaller number.
    QCOMPARE(report.filter(QStringLiteral("Lost samples bridged")).size(), bridged);

    VexaHeader h;
    QVERIFY(h.load(VexaString(outputOf[1])));
    for (int signal : outputs) {
        const QVector<double> expected = calibrated(outputOf[0], signal);
        const QVector<double> found = calibrated(outputOf[1], signal);
        QCOMPARE(found.size(), expected.size());
        const double rate = h.signalFrequency(unsigned(signal));
        // The samples that may differ, with one more on either side for the rounding down. For the
        // pulse row this is (50 - 3) * 100 - 1 = 4699 up to about 5321.
        const int changeFrom = int((from - margin) * rate) - 1;
        const int changeTo = int((from + seconds + margin) * rate) + 1;
        // The heart rate and the three positions must have a value throughout, even inside the
        // lost stretch. Velocities and tilts may be without one there.
        const bool held = signal == 20 || signal == 6 || signal == 9 || signal == 12;
        for (int i = 0; i < found.size(); ++i) {
            const QString where = QStringLiteral("signal %1 at %2: %3 for %4")
                                      .arg(signal)
                                      .arg(i)
                                      .arg(found[i])
                                      .arg(expected[i]);
            // Has to come before the skip below, because it also applies to the samples inside the
            // window.
            if (held)
                QVERIFY2(std::isfinite(found[i]), qPrintable(where));
            if (i >= changeFrom && i <= changeTo)
                continue;
            // Less or equal, so that a tolerance of 0 accepts identical values. A NaN outside the
            // window fails, as the comparison is then false.
            QVERIFY2(std::fabs(found[i] - expected[i]) <= tolerance, qPrintable(where));
        }
    }
}

void TestProcessingRun::pulseSensorOff_data()
{
    QTest::addColumn<double>("offFrom"); // seconds; the sensor flickers by a few units from then

    QTest::newRow("falls off half-way") << 35.0;
    QTest::newRow("off throughout") << 0.0;
}

void TestProcessingRun::pulseSensorOff()
{
    // The heart rate of the pulse the sensor gave, none where it gave only its flicker, and
    // the report says how much had no pulse; a sensor off throughout gives no heart rate.
    QFETCH(double, offFrom);
    // Puts the flicker of a sensor that is off in place of the pulse from a given moment and runs
    // the heart rate alone.
    TestRecording::Recording r = ProcessingRecording::make(70.0);
    std::vector<double> &pulse = r.channels[Signal::Pulse].values;
    const int off = int(offFrom * 100);
    // Made for the full length and then copied from the same position on, so the samples before
    // stay the recording's own pulse. With off at 0 nothing of the pulse remains.
    const QVector<double> flicker = sensorOff(int(pulse.size()), 2000.0, 1.5, 9);
    std::copy(flicker.cbegin() + off, flicker.cend(), pulse.begin() + off);
    DataProcessingDlg dlg;
    const QStringList report = processHeartRate(dlg, r, QStringLiteral("off.vexa"));
    QVERIFY(dlg.m_bProcessed);
    VexaHeader out;
    QVERIFY(out.load(VexaString(dlg.m_sOutputFile)));
    // A recording without any pulse still counts as processed. The step reports its error and adds
    // no signal, so the count is that of the source.
    if (off == 0) {
        QVERIFY(report.contains(QStringLiteral(
            "Error! No pulse found: the signal never stands out from its own noise (is the "
            "sensor off?) - no heart rate signal!")));
        QCOMPARE(out.signalCount(), unsigned(Signal::SignalCount));
        return;
    }
    QCOMPARE(out.signalCount(), unsigned(Signal::SignalCount) + 1);
    const int heart = Signal::Pulse + 1;
    QCOMPARE(out.signal(unsigned(heart)).name.toQString(), QStringLiteral("heart rate"));
    const QVector<double> rate = calibrated(dlg.m_sOutputFile, heart);
    QCOMPARE(rate.size(), 7000);
    // Leaves out the first and the last 3 seconds of the pulse. From 3 seconds before the sensor
    // falls off to 2 seconds after, either a rate or none is accepted.
    for (int i = 300; i < off - 300; ++i)
        QVERIFY2(std::fabs(rate[i] - 72.0) < 3.0,
                 qPrintable(QStringLiteral("%1 at %2").arg(rate[i]).arg(i)));
    // A missing rate is stored as NaN and not as 0, which a reader could take for a measurement.
    for (int i = off + 200; i < 7000 - 20; ++i)
        QVERIFY2(std::isnan(rate[i]), qPrintable(QStringLiteral("%1 at %2").arg(rate[i]).arg(i)));
    // Counted over the whole signal, including the edges skipped above, because the report's
    // warning covers all of it. At 100 Hz and 7000 samples, 3500 lost ones read "35.0 s of 70.0 s
    // (50.0 %)".
    const int lost
        = int(std::count_if(rate.cbegin(), rate.cend(), [](double v) { return std::isnan(v); }));
    QVERIFY(report.contains(QStringLiteral("Warning! No pulse found in %1 s of 70.0 s (%2 %): the "
                                           "heart rate is left out there (lost samples)")
                                .arg(lost / 100.0, 0, 'f', 1)
                                .arg(lost / 70.0, 0, 'f', 1)));
}

// A weak pulse, as from a cold finger: 6 units over a flicker of 2, 72 a minute, for five
// minutes. The rate of the beats found, never measured across a beat the flicker may hide
// (about 36 a minute): every rate from an interval within 300 ms of the pulse's (the window's
// maximum wanders on the smoothed beat's flat top), hardly any more than a tenth off (such
// an interval is left out).
void TestProcessingRun::weakPulse()
{
    TestRecording::Recording r = ProcessingRecording::make(300.0);
    const int n = int(r.channels[Signal::Pulse].values.size());
    PulseGenerator pulse(10.0);
    // Noise is given relative to the height of a beat, and putPulse() scales both: 6 * (2 / 6) is
    // the flicker of 2 raw units.
    pulse.setNoise(2.0 / 6.0, 12);
    pulse.addRate(72.0, n);
    putPulse(r, pulse, 6.0);
    DataProcessingDlg dlg;
    const QStringList report = processHeartRate(dlg, r, QStringLiteral("weak.vexa"));
    QVERIFY(dlg.m_bProcessed);
    // The step's "Success!" is searched from this line on, so the order of the two is checked and
    // not just their presence.
    const int calculated = report.indexOf(QStringLiteral("Heart rate signal calculated"));
    QVERIFY(calculated > 0);
    QVERIFY(report.indexOf(QStringLiteral("Success!"), calculated) > calculated);
    const QVector<double> rate = calibrated(dlg.m_sOutputFile, Signal::Pulse + 1);
    QCOMPARE(rate.size(), n);
    // The distance in samples that the generator really used, 83 for 72 a minute. The expected
    // rate is taken from it, so that rounding to whole samples is not counted as an error of the
    // detector.
    const int interval = pulse.beats()[1] - pulse.beats()[0];
    const double expected = pulse.rate(interval);
    QVector<double> written;
    for (int i = pulse.beats()[1] + 30; i < n - 20; ++i) {
        // Stretches without a rate are allowed here, and their share is limited below. A wrong
        // rate is not allowed.
        if (std::isnan(rate[i]))
            continue;
        // 6000 / rate turns a rate back into samples of 10 ms. With an interval of 83, this
        // accepts 53 to 113; a missed beat would give 166, about 36 a minute, and fail.
        QVERIFY2(std::fabs(6000.0 / rate[i] - interval) <= 30.0,
                 qPrintable(QStringLiteral("%1 at %2").arg(rate[i]).arg(i)));
        written << rate[i];
    }
    // Most of the recording rated, centred on the pulse's rate; the rest lost, as reported.
    QVERIFY2(written.size() >= 0.75 * n, qPrintable(QString::number(written.size())));
    // Rates more than a tenth off may make up at most 5 % of the recording, 1500 of 30000 samples.
    // They passed the check on the interval and are merely imprecise.
    const auto off = std::count_if(written.cbegin(), written.cend(), [expected](double v) {
        return std::fabs(v - expected) > 0.1 * expected;
    });
    QVERIFY2(off <= 0.05 * n, qPrintable(QString::number(off)));
    // Sorting is for the median on the next line and loses the order in time, so it comes last.
    // The count of lost samples below uses rate, which is untouched.
    std::sort(written.begin(), written.end());
    QVERIFY2(std::fabs(written[written.size() / 2] - expected) <= 3.0,
             qPrintable(QString::number(written[written.size() / 2])));
    const int lost
        = int(std::count_if(rate.cbegin(), rate.cend(), [](double v) { return std::isnan(v); }));
    // The warning is required only if something was lost. With 30000 samples, the percentage is
    // lost / 300.
    if (lost > 0) {
        QVERIFY(report.contains(QStringLiteral("Warning! No pulse found in %1 s of 300.0 s (%2 %): "
                                               "the heart rate is left out there (lost samples)")
                                    .arg(lost / 100.0, 0, 'f', 1)
                                    .arg(lost / 300.0, 0, 'f', 1)));
    }
}

void TestProcessingRun::pulseWithCrest_data()
{
    QTest::addColumn<double>("height"); // raw units over a flicker of 2

    // At 800 units the flicker hardly matters, and the rate has to be right nearly throughout. At
    // 6 units just the ban on half the rate applies.
    QTest::newRow("clear") << 800.0;
    QTest::newRow("weak") << 6.0;
}

// Five minutes of a pulse of 72 a minute whose beats carry a reflected wave of 30 % 300 ms
// after their tops: a clear one rated within 3 a minute nearly throughout, a weak one never
// near half its rate (within a fifth of it).
void TestProcessingRun::pulseWithCrest()
{
    QFETCH(double, height);
    TestRecording::Recording r = ProcessingRecording::make(300.0);
    const int n = int(r.channels[Signal::Pulse].values.size());
    PulseGenerator pulse(10.0);
    pulse.setReflectedWave(0.3, 300.0, 80.0);
    // Dividing by the height keeps the flicker at 2 raw units in both rows: 0.0025 of a beat of
    // 800 and a third of a beat of 6.
    pulse.setNoise(2.0 / height, 13);
    pulse.addRate(72.0, n);
    putPulse(r, pulse, height);
    DataProcessingDlg dlg;
    const QStringList report = processHeartRate(dlg, r, QStringLiteral("crest.vexa"));
    QVERIFY(dlg.m_bProcessed);
    const int calculated = report.indexOf(QStringLiteral("Heart rate signal calculated"));
    QVERIFY(calculated > 0);
    QVERIFY(report.indexOf(QStringLiteral("Success!"), calculated) > calculated);
    const QVector<double> rate = calibrated(dlg.m_sOutputFile, Signal::Pulse + 1);
    QCOMPARE(rate.size(), n);
    const double expected = pulse.rate(pulse.beats()[1] - pulse.beats()[0]);
    int close = 0;
    for (int i = 20; i < n - 20; ++i) {
        // Written as a negation so that NaN, a sample without a rate, passes. The limit is about
        // 43 a minute, a fifth above the 36 that skipping every other beat would give.
        QVERIFY2(!(rate[i] < 0.6 * expected),
                 qPrintable(QStringLiteral("%1 at %2").arg(rate[i]).arg(i)));
        // NaN is not close either, so for the clear pulse the 95 % below also limit how much may
        // be left without a rate.
        if (std::fabs(rate[i] - expected) <= 3.0)
            ++close;
    }
    if (height > 100.0)
        QVERIFY2(close >= 0.95 * n, qPrintable(QString::number(close)));
}

void TestProcessingRun::pulseRhythms_data()
{
    QTest::addColumn<double>("bpm");
    QTest::addColumn<double>("smaller"); // every other beat this high (pulsus alternans)
    QTest::addColumn<QString>("last"); // the report's last line

    // For the first row the last column is the end of a successful step, for the second the error
    // that takes the place of a result.
    QTest::newRow("alternans at 72 a minute") << 72.0 << 0.55 << "Success!";
    QTest::newRow("180 a minute")
        << 180.0 << 1.0
        << "Error! No heart rate found: wherever the pulse stands out it is above 150/min, too "
           "fast to be measured - no heart rate signal!";
}

// Five minutes of a clear pulse with a 30 % crest, through the wizard: every other beat 55 %
// high is still a beat (rated at 72, never near 36); a pulse faster than the detector's
// window measures gets no rate, and the report says why.
void TestProcessingRun::pulseRhythms()
{
    QFETCH(double, bpm);
    QFETCH(double, smaller);
    QFETCH(QString, last);
    TestRecording::Recording r = ProcessingRecording::make(300.0);
    const int n = int(r.channels[Signal::Pulse].values.size());
    PulseGenerator pulse(10.0);
    pulse.setReflectedWave(0.3, 300.0, 80.0);
    pulse.setRiseMs(120.0);
    pulse.setFallWithin(bpm > 150.0 ? 300.0 : 450.0);
    pulse.setNoise(2.0 / 800.0, 17);
    // Samples of 10 ms between two beats, not rounded: 83.3 at 72 a minute and 33.3 at 180.
    const double interval = 60000.0 / bpm / 10.0;
    // Rounds each beat's position and not the interval, so errors do not add up: beats lie 83 or
    // 84 samples apart and average 83.3. The first is at about -31 and the last beyond the end, so
    // the recording starts and stops in the middle of the rhythm. Odd beats get the smaller
    // height.
    for (int k = 0; k * interval < n + interval; ++k)
        pulse.addBeat(int(std::lround((k - 0.37) * interval)), k % 2 == 1 ? smaller : 1.0);
    putPulse(r, pulse, 800.0);
    DataProcessingDlg dlg;
    const QStringList report = processHeartRate(dlg, r, QStringLiteral("rhythm.vexa"));
    QVERIFY(dlg.m_bProcessed);
    const int calculating = report.indexOf(QStringLiteral("Calculating heart rate signal..."));
    QVERIFY(calculating > 0);
    // The line right after the calculation starts decides: either the error of the fast row or the
    // confirmation that a rate was calculated.
    QCOMPARE(report.at(calculating + 1),
             bpm > 150.0 ? last : QStringLiteral("Heart rate signal calculated"));
    // A pulse that is too fast adds no signal at all, rather than one filled with NaN, and the run
    // still counts as processed.
    if (bpm > 150.0) {
        VexaHeader out;
        QVERIFY(out.load(VexaString(dlg.m_sOutputFile)));
        QCOMPARE(out.signalCount(), unsigned(Signal::SignalCount));
        return;
    }
    QVERIFY(report.indexOf(last, calculating) > calculating);
    const QVector<double> rate = calibrated(dlg.m_sOutputFile, Signal::Pulse + 1);
    QCOMPARE(rate.size(), n);
    int close = 0;
    for (int i = 20; i < n - 20; ++i) {
        // The limit is 54 for a pulse of 72. If the smaller beats were passed over, the rate would
        // be 36 and fail, while a sample without a rate passes.
        QVERIFY2(!(rate[i] < 0.75 * bpm),
                 qPrintable(QStringLiteral("%1 at %2").arg(rate[i]).arg(i)));
        if (std::fabs(rate[i] - bpm) <= 3.0)
            ++close;
    }
    QVERIFY2(close >= 0.95 * n, qPrintable(QString::number(close)));
}

void TestProcessingRun::cancelDuringRun_data()
{
    QTest::addColumn<QString>("clickAfter"); // Cancel is clicked once this line shows
    QTest::addColumn<QString>("lastStep"); // how the last line before the end begins
    QTest::addColumn<QString>("notRun");

    // The click falls into the first step, which still runs to its "Success!"; the second must not
    // begin.
    QTest::newRow("at the start") << "Data processing started"
                                  << "Success!"
                                  << "Vertical eye velocity calculation";
    QTest::newRow("while head position X runs") << "Loading head velocity signal from the source "
                                                   "data file..."
                                                << "Head position signal calculated"
                                                << "Head position Y (pitch) calculation";
    // Cancelled in the last step: it completes, but the writing that would follow does not begin.
    QTest::newRow("at the heart rate") << "Heart rate calculation"
                                       << "Success!"
                                       << "Writing data to destination file";
    // The latest point tested: the destination has been named, yet no file may be left. What must
    // not appear is "Sucess!", the line for a written file.
    QTest::newRow("at the destination") << "Writing data to destination file"
                                        << "Destination file: "
                                        << "Sucess!";
}

// Cancel clicked while the run lets events through: the step under way
// completes, no later one runs, no file is written, and "Process" can be
// pressed again.
void TestProcessingRun::cancelDuringRun()
{
    QFETCH(QString, clickAfter);
    QFETCH(QString, lastStep);
    QFETCH(QString, notRun);
    DataProcessingDlg dlg;
    prepare(dlg, m_source);
    // Watches that Cancel during a run stops just the run. Without a run, the dialog would be
    // closed.
    QSignalSpy finished(&dlg, &QDialog::finished);
    bool clicked = false;
    // The report growing is the only sign of how far the run has come, so the moment for the click
    // is taken from its last line. The flag limits this to one click, as a line such as the
    // loading of the head velocity turns up again for later axes.
    const auto connection = connect(dlg.ui.editReport, &QTextEdit::textChanged, &dlg, [&] {
        if (clicked || !dlg.ui.editReport->toPlainText().endsWith(clickAfter))
            return;
        clicked = true;
        // Posted with a zero timer and not clicked at once, because this code runs in the middle
        // of the dialog's own writing to the report. The click then arrives when the run next
        // handles events, as a user's would.
        QTimer::singleShot(0, dlg.ui.buttonCancel, &QPushButton::click);
    });
    const QStringList report = process(dlg);
    disconnect(connection);
    QVERIFY(clicked);

    // Read from the end: the cancellation message, the blank line before it and, third from last,
    // the final line of the step that was allowed to complete.
    QCOMPARE(
        report.mid(report.size() - 2),
        (QStringList {QStringLiteral("   "), QStringLiteral("Data processing cancelled by user")}));
    QVERIFY(report.at(report.size() - 3).startsWith(lastStep));
    QVERIFY(!report.contains(notRun));
    // Neither a partly written destination nor a hidden temporary file is left behind.
    QCOMPARE(files(), QStringList {"rec.vexa"});
    QVERIFY(!dlg.m_bProcessed);
    QVERIFY(dlg.ui.buttonBack->isEnabled());
    QVERIFY(dlg.ui.buttonCancel->isEnabled());
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Process"));
    QCOMPARE(finished.count(), 0);

    // The next run starts afresh and goes to its end.
    const QStringList again = process(dlg);
    // The same dialog is used again, so a request to cancel that outlived the first run would stop
    // this one. The first line also shows that the old report was cleared.
    QVERIFY(dlg.m_bProcessed);
    QCOMPARE(again.first(), QStringLiteral("Data processing started"));
    QCOMPARE(again.last(), QStringLiteral("Sucess!"));
    QCOMPARE(files(), QStringList({"rec processed.vexa", "rec.vexa"}));
}

void TestProcessingRun::closingDuringRun_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("the window's close button") << false;
}

// Escape and the close button ask the run to stop, as Cancel does; the
// dialog stays open until the run has ended.
void TestProcessingRun::closingDuringRun()
{
    QFETCH(bool, escape);
    DataProcessingDlg dlg;
    prepare(dlg, m_source);
    // Needed here and not in the other tests: a key press and close() are tried on a window that
    // is really open, and its visibility is checked afterwards.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QSignalSpy finished(&dlg, &QDialog::finished);
    bool asked = false;
    const auto connection = connect(dlg.ui.editReport, &QTextEdit::textChanged, &dlg, [&] {
        if (asked || !dlg.ui.editReport->toPlainText().endsWith(QStringLiteral("Signal filtered")))
            return;
        asked = true;
        // Deferred like the click in cancelDuringRun(), so the dialog gets the key or the close
        // request while the run is handling events. The references are still valid then, as
        // process() has not returned.
        QTimer::singleShot(0, &dlg, [&] {
            if (escape)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
        });
    });
    const QStringList report = process(dlg);
    disconnect(connection);
    QVERIFY(asked);
    QCOMPARE(report.last(), QStringLiteral("Data processing cancelled by user"));
    // The request ended the run but not the dialog: it is still visible and has not sent
    // finished().
    QVERIFY(dlg.isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(files(), QStringList {"rec.vexa"});

    // Without a run they close the dialog.
    if (escape)
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        dlg.close();
    // The same action now does close the dialog, once and as rejected, so a run that has ended
    // must no longer hold it open.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

// Closing is handled without a slot of the dialog's own: its slots stay the
// eleven of its form and pages.
void TestProcessingRun::slotsAsDeclared()
{
    const QMetaObject &mo = DataProcessingDlg::staticMetaObject;
    QStringList methods;
    // Starting at methodOffset() leaves out what is inherited from QDialog. Signals and invokable
    // methods would be listed too, so adding any of these to the dialog, or reordering its slots,
    // means changing the list below.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        methods << QString::fromLatin1(mo.method(i).methodSignature());
    QCOMPARE(methods,
             QStringList({"on_buttonCancel_clicked()", "on_buttonBack_clicked()",
                          "on_buttonNext_clicked()", "on_comboGyroSigX_activated(int)",
                          "on_comboGyroSigY_activated(int)", "on_comboGyroSigZ_activated(int)",
                          "on_comboAccXSig_activated(int)", "on_comboAccYSig_activated(int)",
                          "on_comboAccZSig_activated(int)", "on_buttonOutputFile_clicked()",
                          "onUpdateAccGroupsState()"}));
}

void TestProcessingRun::destinationFailures_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("error"); // the report's last lines, the system's reason last

    const QString cannotOpen
        = QStringLiteral("Error! Failed to open destination file for writing!");
    // The message holds a placeholder for the folder, because Qt Test calls a data function before
    // init(), when the folder for the row does not exist yet. The system's text is taken from
    // strerror() and so fits the platform.
    QTest::newRow("read-only folder")
        << "locked/out.vexa"
        << QStringList {cannotOpen,
                        QStringLiteral("The folder <locked> takes no new file (%1).")
                            .arg(QString::fromLocal8Bit(std::strerror(EACCES)))};
    // Uses the source file as if it were a folder, which makes the system refuse the path with
    // ENOTDIR.
    QTest::newRow("a folder that is a file")
        << "rec.vexa/out.vexa"
        << QStringList {cannotOpen, QString::fromLocal8Bit(std::strerror(ENOTDIR))};
    // The "./" spells the path differently from the source's, so comparing the two as plain text
    // would not be enough to notice that they are the same file.
    QTest::newRow("the source itself")
        << "./rec.vexa" << QStringList {"Error! The destination file is the source data file!"};
}

void TestProcessingRun::destinationFailures()
{
    QFETCH(QString, destination);
    QFETCH(QStringList, error);
    const QString locked = m_dir->filePath(QStringLiteral("locked"));
    error.replaceInStrings(QStringLiteral("<locked>"), QDir::toNativeSeparators(locked));
    if (destination.startsWith(QLatin1String("locked/"))) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("locked")));
        // The owner may read and enter the folder but not create anything in it.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        // Permissions do not hold root back, and the expected error would never come. The test is
        // then skipped rather than failed.
        if (QFileInfo(locked).isWritable())
            QSKIP("file permissions do not apply to this user (root)");
    }
    const QByteArray source = fileBytes(m_source);

    ProcessingOptions o;
    o.accCalibX = true;
    o.accTiltX = true;
    DataProcessingDlg dlg;
    prepare(dlg, m_source, o);
    // Set after prepare(), so that it replaces the default destination the dialog has by then.
    dlg.m_sOutputFile = m_dir->filePath(destination);
    const QStringList report = process(dlg);
    QCOMPARE(report.mid(report.size() - 2 - error.size()),
             QStringList({QStringLiteral("Writing data to destination file"),
                          QStringLiteral("Destination file: ") + dlg.m_sOutputFile})
                 + error);
    // A failed writing leaves the dialog as before the run: not processed, with Back available and
    // the button at "Process", so another destination can be tried.
    QVERIFY(!dlg.m_bProcessed);
    QVERIFY(dlg.ui.buttonBack->isEnabled());
    QCOMPARE(dlg.ui.buttonNext->text(), QStringLiteral("Process"));
    // Compared byte for byte with the copy taken before the run. This matters most when the
    // destination is the source itself, which must be refused before anything is written.
    QCOMPARE(fileBytes(m_source), source);
    // In the rows that do not create this folder the list is empty too, so the check holds for all
    // of them.
    QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(files(), QStringList {"rec.vexa"});
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestProcessingRun::recordingAsItIsWhenItRuns_data()
{
    QTest::addColumn<QString>("unit"); // the pulse's calibration stored after the wizard opened
    QTest::addColumn<QString>("name"); // the pulse's name given then
    // The two rows are told apart by which string is empty: one changes the calibration, which the
    // run accepts, the other the name, which it refuses.
    QTest::newRow("calibration stored by another window meanwhile") << "beat" << QString();
    QTest::newRow("signal renamed meanwhile") << QString() << "renamed";
}

// The wizard opened on a recording whose header another window or run wrote
// before Process: the run takes the recording as it is then.
void TestProcessingRun::recordingAsItIsWhenItRuns()
{
    QFETCH(QString, unit);
    QFETCH(QString, name);
    DataProcessingDlg dlg;
    prepare(dlg, m_source, ProcessingOptions());
    {
        // Plays the other window: it changes the pulse's entry in the file while the dialog is
        // already open. The braces end the reader before the run starts.
        VexaReader reader;
        QVERIFY(reader.setFile(VexaString(m_source)));
        SignalDescriptor d = reader.header().signal(Signal::Pulse);
        if (!unit.isEmpty()) {
            d.calibrated = true;
            d.calibFactor = 3.0;
            d.calibOffset = 1.0;
            d.calibUnit = VexaString(unit);
        }
        if (!name.isEmpty())
            d.name = VexaString(name);
        // Changes the header in memory only; updateHeader() then writes it into the file.
        reader.header().setSignal(Signal::Pulse, d);
        QVERIFY(reader.updateHeader());
    }
    const QStringList report = process(dlg);
    if (!name.isEmpty()) {
        // The signals offered are no longer the file's.
        QVERIFY(!dlg.m_bProcessed);
        QCOMPARE(report.constLast(),
                 QStringLiteral("Error! The source data file has changed since it was opened!"));
        QCOMPARE(files(), QStringList {"rec.vexa"});
        return;
    }
    // The changed calibration has to come out in the result. A run that used the header read when
    // the dialog opened would write the old one.
    QVERIFY(dlg.m_bProcessed);
    VexaHeader out;
    QVERIFY(out.load(VexaString(dlg.m_sOutputFile)));
    const SignalDescriptor pulse = out.signal(Signal::Pulse);
    QVERIFY(pulse.calibrated);
    QCOMPARE(pulse.calibFactor, 3.0);
    QCOMPARE(pulse.calibOffset, 1.0);
    QCOMPARE(pulse.calibUnit.toQString(), unit);
}

// Provides main() with the application object that the widgets need. The .moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestProcessingRun)
#include "tst_processingrun.moc"
