#include "activityindex.h"
#include "bdfconverter.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "detectionrun.h"
#include "dialoganswers.h"
#include "edfbuilder.h"
#include "eyerecording.h"
#include "eyesignalmemory.h"
#include "filebytes.h"
#include "memorycheck.h"
#include "processingrecording.h"
#include "recordingreader.h"
#include "reviewframe.h"
#include "runmemory.h"
#include "saccadecenter.h"
#include "saccadeexport.h"
#include "saccadefile.h"
#include "signalstatistics.h"
#include "sigstatdlg.h"
#include "startup.h"
#include "testrecording.h"
#include "vexaapplication.h"
#include "vexasaccheader.h"
#include "vodadivididazu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace ProcessingRecording;

#include "addresssanitizer.h"

// Every action whose memory grows with its data, each in a process started
// afresh, on an input long enough that its arrays outweigh what the program
// holds besides (a second or two of work each); the Saccades browser's and
// the analysis's on generated eye movements (fixations, saccades with
// main-sequence durations, blinks), whose saccades the figures count:
// - what it holds at its height (the process's VmHWM, counted from what it
//   held before) is no more than the figure its memory check asks for, and
//   that figure no more than half as much again;
// - where the system refuses one of its allocations nonetheless (its check
//   passed on a budget larger than the memory there is, under the process's
//   own address-space limit), it refuses with the memory message, keeps
//   nothing reserved, leaves its window as it was, and the program goes on:
//   the same action then runs on a short input.
// Each action is started through the event loop, as a user's command is, so
// that a failure no catch of its own takes ends where the program takes it.
// What an action did: its figure, whether it ran, what it told the user, and
// whether a refused action left its window as it was.
struct Done
{
    quint64 figure = 0;
    bool ran = false;
    QString told;
    bool kept = true;
};

// Called between the action's setting up and its work, with its figure and
// the room a limited run leaves it (where the system refuses it memory on
// the way): where the peak is measured from, or where the limit is set.
using Before = std::function<void(quint64 figure, quint64 room)>;

class TestActionMemory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void peakWithinFigure_data();
    void peakWithinFigure();
    void failedAllocationRefusesTheAction_data();
    void failedAllocationRefusesTheAction();
    void checkRefusesWithFigures_data();
    void checkRefusesWithFigures();
    void workerTakesNoHeapOfItsOwnUnderALimit();

public:
    // The child's side (main's --action): runs one action and prints what
    // became of it.
    static int child(const QString &mode, const QString &action, const QString &input,
                     const QString &small);
    // The child's side of workerTakesNoHeapOfItsOwnUnderALimit (main's --heap).
    static int heapChild();
    // A child that writes an action's inputs into the folder (main's --input).
    static int inputChild(const QString &folder, const QString &action);

private:
    // The actions, each run on a file: before is called once it is set up.
    static Done processing(const QString &file, const ProcessingOptions &options,
                           const Before &before);
    static Done analysis(const QString &file, const Before &before);
    static Done statistics(const QString &file, const Before &before);
    static Done signalsLoad(const QString &file, const Before &before);
    static Done eyeSignals(const QString &action, const QString &file, const Before &before);
    static Done redetect(const QString &file, const Before &before);
    static Done import(const QString &file, const Before &before);
    static Done saccadeExport(const QString &action, const QString &file, const Before &before);
    static Done runAction(const QString &action, const QString &file, const Before &before);
    static bool writeDetectedSaccades(const QString &recording, const QString &path);
    static QStringList actions(bool signalsLoad);
    void actionRows(bool signalsLoad);
    // The action's input in the folder, and a short one beside it (only
    // that one, for the Saccades browser's, where `longToo` is false).
    static QString inputOf(const QString &folder, const QString &action, bool longToo);
    QString inputOf(const QString &action, bool longToo = true)
    {
        return inputOf(m_dir.path(), action, longToo);
    }
    // The children of every action in that mode, started side by side;
    // then what the action's child said.
    void startChildren(const QString &mode, bool signalsLoad);
    QStringList runChild(const QString &mode, const QString &action);

    QTemporaryDir m_dir;
    std::map<QString, std::unique_ptr<QProcess>> m_children;
};

namespace {

quint64 statusField(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).simplified().split(' ').value(0).toULongLong()
                * 1024;
    }
    return 0;
}

// From here on VmHWM counts from what the process holds now, with the
// memory earlier actions freed given back: it would take the action's
// allocations without a new page.
void resetPeak()
{
    ::malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void limitAddressSpace(rlim_t bytes)
{
    struct rlimit limit = {};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_AS, &limit);
}

std::optional<MemoryCheck::Room> oneMegabyte()
{
    return MemoryCheck::Room {1000000, 0};
}

std::optional<MemoryCheck::Room> plentyOfRoom()
{
    return MemoryCheck::Room {quint64(1) << 40, 0};
}

QStringList reportOf(const QTextEdit *report)
{
    return report->toPlainText().split(QLatin1Char('\n'));
}

ProcessingOptions onlyStep(const QString &action)
{
    ProcessingOptions o;
    o.eyeVelX = action == "eye velocity";
    o.headPosZ = action == "head position";
    o.accTiltX = action == "head tilt";
    o.heartRate = action == "heart rate";
    if (action == "every processing step")
        o = {true, true, true, true, true, true, true, true, true, true, true, true};
    return o;
}

// Runs a command as the program runs a user's: from the event loop, where a
// failure on the way that no catch of the command takes ends. True when the
// command came back, false when it was refused there (its box asked for).
bool throughEvents(const std::function<void()> &command, const DialogAnswers &dialogs)
{
    bool returned = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            command();
            returned = true;
        },
        Qt::QueuedConnection);
    while (!returned && !dialogs.messages().contains(MemoryCheck::failedAllocationText()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return returned;
}

// The tracks a Saccades browser assigns to a recording of both eyes written
// by EyeRecording (right eye horizontal and vertical, left eye likewise).
QList<EyeSignalTrack> bothEyes()
{
    QList<EyeSignalTrack> tracks;
    for (int slot = 0; slot < 8; ++slot)
        tracks.append(EyeSignalTrack());
    for (int r = 0; r < 4; ++r)
        tracks[2 * r].sourceIndex = r;
    return tracks;
}

} // namespace

// The processing wizard on `file` with the steps `options` chooses.
Done TestActionMemory::processing(const QString &file, const ProcessingOptions &options,
                                  const Before &before)
{
    Done done;
    DataProcessingDlg dlg;
    DialogAnswers dialogs;
    dlg.setOptions(options);
    if (!dlg.setFile(file))
        return done;
    VexaHeader header;
    header.load(VexaString(file));
    QVector<PlannedStep> planned;
    const auto plan = [&](bool on, const QComboBox *combo, PlannedStep::Kind kind) {
        if (on)
            planned.append({kind, combo->currentIndex() - 1});
    };
    plan(options.eyeVelX, dlg.ui.comboHorzEyeSig, PlannedStep::EyeVelocity);
    plan(options.eyeVelY, dlg.ui.comboVertEyeSig, PlannedStep::EyeVelocity);
    plan(options.headPosX, dlg.ui.comboGyroSigX, PlannedStep::HeadPosition);
    plan(options.accTiltX, dlg.ui.comboAccXSig, PlannedStep::HeadTilt);
    plan(options.headPosY, dlg.ui.comboGyroSigY, PlannedStep::HeadPosition);
    plan(options.accTiltY, dlg.ui.comboAccYSig, PlannedStep::HeadTilt);
    plan(options.headPosZ, dlg.ui.comboGyroSigZ, PlannedStep::HeadPosition);
    plan(options.accTiltZ, dlg.ui.comboAccZSig, PlannedStep::HeadTilt);
    plan(options.heartRate, dlg.ui.comboPulsSig, PlannedStep::HeartRate);
    done.figure = processingRunBytes(header, planned);
    before(done.figure, done.figure / 2);
    dlg.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    throughEvents(
        [&] {
            dlg.ui.buttonNext->click();
            dlg.ui.buttonNext->click();
        },
        dialogs);
    done.ran = dlg.m_bProcessed && QFile::exists(dlg.m_sOutputFile);
    done.told = (reportOf(dlg.ui.editReport) + dialogs.messages()).join(QLatin1Char('\n'));
    QFile::remove(dlg.m_sOutputFile);
    return done;
}

// The analysis wizard on `file` (its saccade file beside it): both eyes,
// the tilts of roll and pitch, the rotations about roll and yaw.
Done TestActionMemory::analysis(const QString &file, const Before &before)
{
    Done done;
    DataAnalysisDlg dlg;
    DialogAnswers dialogs;
    dlg.setOptions(AnalysisOptions());
    if (!dlg.setFile(file))
        return done;
    dlg.ui.comboEyeHorz->setCurrentIndex(EyeH + 1);
    dlg.ui.comboEyeVert->setCurrentIndex(EyeV + 1);
    dlg.ui.comboHeadTiltRoll->setCurrentIndex(AccX + 1);
    dlg.ui.comboHeadTiltPitch->setCurrentIndex(AccY + 1);
    dlg.ui.comboHeadTiltGravity->setCurrentIndex(0);
    dlg.ui.comboHeadRotationsRoll->setCurrentIndex(GyroX + 1);
    dlg.ui.comboHeadRotationsPitch->setCurrentIndex(0);
    dlg.ui.comboHeadRotationsYaw->setCurrentIndex(GyroZ + 1);
    VexaHeader header;
    header.load(VexaString(file));
    quint32 saccades = 0;
    quint32 blinks = 0;
    const QFileInfo info(file);
    VexaSaccHeader().recordCounts(
        VexaString(info.dir().filePath(info.completeBaseName() + ".sacc")), &saccades, &blinks);
    done.figure = analysisRunBytes(header, {EyeH, EyeV}, {AccX, AccY, -1}, {GyroX, -1, GyroZ},
                                   saccades, blinks);
    before(done.figure, done.figure / 2);
    dlg.ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
    throughEvents(
        [&] {
            dlg.ui.buttonNext->click();
            dlg.ui.buttonNext->click();
        },
        dialogs);
    done.ran = dlg.m_bAnalysed;
    done.told = (reportOf(dlg.ui.editReport) + dialogs.messages()).join(QLatin1Char('\n'));
    return done;
}

// Signal statistics over the whole of the first signal of `file`.
Done TestActionMemory::statistics(const QString &file, const Before &before)
{
    Done done;
    DialogAnswers dialogs;
    ReviewFrame w;
    w.loadFile(file);
    if (w.m_sFileName != file)
        return done;
    const int n = w.m_pPlot->plot(0)->dataSize();
    done.figure = SignalStatistics::statisticsBytes<double>(0, n - 1);
    before(done.figure, done.figure / 2);
    dialogs.push([&done](DialogSeam::Request &request) {
        done.ran = qobject_cast<SigStatDlg *>(request.dialog) != nullptr;
        return QVariant(int(QDialog::Accepted));
    });
    throughEvents([&] { w.showSignalStatistics(0, 0.0, 1e9); }, dialogs);
    done.told = dialogs.messages().join(QLatin1Char('\n'));
    return done;
}

// The Signals browser's load of `file`, a recording without a microphone:
// its check asks for what the samples take, no audio copy.
Done TestActionMemory::signalsLoad(const QString &file, const Before &before)
{
    Done done;
    VexaHeader header;
    if (!header.load(VexaString(file)))
        return done;
    done.figure = RecordingReader::bytesToLoad(header, -1);
    DialogAnswers dialogs;
    ReviewFrame w;
    before(done.figure, done.figure / 2);
    throughEvents([&] { w.loadFile(file); }, dialogs);
    done.ran = w.m_sFileName == file && w.m_pPlot->plot(0)->dataSize() > 0;
    done.told = dialogs.messages().join(QLatin1Char('\n'));
    return done;
}

// The Saccades browser's Detect on the recording of both eyes `file`, or its
// open of the saccade file `file` that Detect made of the recording beside
// it.
Done TestActionMemory::eyeSignals(const QString &action, const QString &file, const Before &before)
{
    Done done;
    const bool detect = action == "Detect";
    const QFileInfo info(file);
    const QString recording
        = detect ? file : info.dir().filePath(info.completeBaseName() + ".vexa");
    VexaHeader header;
    if (!header.load(VexaString(recording)))
        return done;
    const QList<EyeSignalTrack> tracks = bothEyes();
    // What a limited run leaves room for: for Detect the tracks, the block
    // read at once, its worker's stack (8 MB) and the derived speeds of a few
    // blocks (1 MB), not the detection's lists; for the open less than its
    // records.
    quint64 room = 0;
    if (detect) {
        done.figure = detectBytes(tracks, header);
        room = eyeSignalBytes(tracks, header) - (7 << 20);
    } else {
        quint32 saccades = 0;
        quint32 blinks = 0;
        if (!VexaSaccHeader().recordCounts(VexaString(file), &saccades, &blinks))
            return done;
        done.figure = SaccadeFile::recordBytes(saccades, blinks) + eyeSignalBytes(tracks, header)
            + SaccadeFile::shownBytes(saccades, blinks);
        room = SaccadeFile::recordBytes(saccades, blinks) / 2;
    }
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.settings.ask_for_signals_selection_confirmation = false;
    before(done.figure, room);
    if (detect)
        dialogs.push(file);
    const bool returned = throughEvents(
        [&] {
            if (detect)
                w.actionFileDetect->trigger();
            else
                w.openSaccadeFile(file);
        },
        dialogs);
    done.ran = returned && w.tracksInUse == 8 && w.dataFileName == recording
        && !w.saccades.isEmpty()
        && w.tracks.at(0).samples.size() == int(header.signalSampleCount(0));
    done.told = dialogs.messages().join(QLatin1Char('\n'));
    // Refused, the window shows what it showed before: nothing.
    done.kept = done.ran || (w.tracksInUse == 0 && w.saccades.isEmpty());
    return done;
}

// The Saccades browser's Redetect of the saccades of both eyes of the
// recording `file`, which Detect showed.
Done TestActionMemory::redetect(const QString &file, const Before &before)
{
    Done done;
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.settings.ask_for_signals_selection_confirmation = false;
    dialogs.push(file);
    w.actionFileDetect->trigger();
    const int found = w.saccades.size();
    const int tracks = w.tracksInUse;
    if (found == 0)
        return done;
    done.figure = DetectionRun::detectionWorkingBytes()
        + quint64(found) * DetectionRun::bytesPerSaccade(int(w.saccHeader.mode));
    // A limited run has room for the derived speeds of a few blocks (1 MB),
    // not for the search's list.
    before(done.figure, 1536 << 10);
    const bool returned = throughEvents([&] { w.actionFileRedetect->trigger(); }, dialogs);
    // The same saccades again, and nothing said.
    done.ran = returned && dialogs.messages().isEmpty() && w.saccades.size() == found;
    done.told = dialogs.messages().join(QLatin1Char('\n'));
    // Refused, the window shows the saccades Detect found.
    done.kept = done.ran || (w.saccades.size() == found && w.tracksInUse == tracks);
    return done;
}

// The File browser's import of `file`, and the converted file shown.
Done TestActionMemory::import(const QString &file, const Before &before)
{
    Done done;
    BdfConverter converter;
    if (!converter.parseHeader(file))
        return done;
    done.figure = converter.convertBytes();
    DialogAnswers dialogs;
    VodaDiviDidazu window;
    before(done.figure, done.figure / 2);
    dialogs.push(file);
    throughEvents([&] { window.on_buttonImport_clicked(); }, dialogs);
    const QFileInfo input(file);
    const QString output = input.dir().filePath(input.completeBaseName() + ".vexa");
    done.ran = window.m_sFileName == output && window.m_bFileValid;
    done.told = dialogs.messages().join(QLatin1Char('\n'));
    // A refused import leaves no file, of its own name or beside it.
    if (!done.ran && QDir(input.path()).entryList(QDir::Files).size() != 1)
        done.told += QStringLiteral("\n(a file was left beside the input)");
    QFile::remove(output);
    return done;
}

// The Saccades browser's label export or activity-index file of a binocular
// list of saccades made in memory, as many as `file` says (four labels each).
Done TestActionMemory::saccadeExport(const QString &action, const QString &file,
                                     const Before &before)
{
    Done done;
    QFile countFile(file);
    if (!countFile.open(QIODevice::ReadOnly))
        return done;
    const int count = countFile.readAll().trimmed().toInt();
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.saccHeader.reset();
    w.saccHeader.mode = VexaSaccHeader::Binocular;
    w.saccHeader.samplingSamples = 1000;
    w.saccHeader.samplingPeriodMs = 1000;
    w.settings.export_labels_on_signal = true;
    w.saccades.reserve(count);
    for (int k = 0; k < count; ++k) {
        VexaSaccade s;
        for (SaccadeEye &e : s.eyes) {
            e.start = 10 * k;
            e.end = 10 * k + 5;
            e.duration = 6;
        }
        w.saccades.append(s);
    }
    const bool labels = action == "saccade labels";
    const QString output = QFileInfo(file).dir().filePath(labels ? QStringLiteral("out/labels.lab")
                                                                 : QStringLiteral("out/stat.vexa"));
    QDir().mkpath(QFileInfo(output).path());
    w.dir_open = QFileInfo(output).path();
    SaccadeExport::LabelOptions o;
    o.onSignal = true;
    done.figure = labels ? SaccadeExport::labelsBytes(o, w.saccHeader, count, 0)
                         : ActivityIndex::Series::bytes(w.saccades, w.msPerSample());
    before(done.figure, done.figure / 2);
    dialogs.push(output);
    if (!labels)
        dialogs.push(QStringLiteral("indexes"));
    throughEvents(
        [&] {
            if (labels)
                w.on_actionFileExportLabels_triggered();
            else
                w.on_actionFileExportVexa_triggered();
        },
        dialogs);
    done.ran = QFile::exists(output);
    done.told = dialogs.messages().join(QLatin1Char('\n'));
    // A refused export leaves no file, of its own name or beside it.
    if (!done.ran && !QDir(w.dir_open).entryList(QDir::Files | QDir::Hidden).isEmpty())
        done.told += QStringLiteral("\n(a file was left beside the output)");
    QFile::remove(output);
    return done;
}

Done TestActionMemory::runAction(const QString &action, const QString &file, const Before &before)
{
    if (action == "saccade labels" || action == "activity index")
        return saccadeExport(action, file, before);
    if (action == "analysis")
        return analysis(file, before);
    if (action == "signal statistics")
        return statistics(file, before);
    if (action == "import")
        return import(file, before);
    if (action == "Signals browser load")
        return signalsLoad(file, before);
    if (action == "Detect" || action == "saccade file open")
        return eyeSignals(action, file, before);
    if (action.startsWith(QLatin1String("Redetect")))
        return redetect(file, before);
    return processing(file, onlyStep(action), before);
}

namespace {

// Writes a recording of the processing wizard's signals: those of `kept`
// (all where empty), `hours` long; its samples are holes that take no disk,
// all 0, which costs each action what real samples cost it.
QString writeLong(const QString &path, const QVector<int> &kept, double hours)
{
    TestRecording::Recording r = ProcessingRecording::make(0.1);
    if (!kept.isEmpty()) {
        QVector<TestRecording::Channel> channels;
        for (int k : kept)
            channels << r.channels.at(k);
        r.channels = channels;
    }
    r.packetCount = quint32(hours * 36000);
    return TestRecording::writeSparse(path, r) ? path : QString();
}

// `hours` of one float signal of the processing wizard's, `hz` samples a
// second of value(t) (t in seconds), with 3 samples lost every 10,000, which
// every step bridges in a copy of its own.
QString writeWithLoss(const QString &path, int signal, int hz, double hours,
                      const std::function<double(double)> &value)
{
    TestRecording::Channel c = ProcessingRecording::make(0.1).channels.at(signal);
    c.valueType = 3;
    c.sampleSize = 4;
    const int n = int(hours * 3600 * hz);
    c.values.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        c.values[size_t(i)]
            = i % 10000 < 3 ? std::numeric_limits<double>::quiet_NaN() : value(double(i) / hz);
    TestRecording::Recording r;
    r.channels = {c};
    r.packetCount = quint32(n / int(c.samplesPerPacket));
    return TestRecording::writeFile(path, r) ? path : QString();
}

// A BDF file of one data record of 16 channels of 2^20 samples each.
QString writeLongRecord(const QString &path)
{
    EdfBuilder::File f = EdfBuilder::bdf();
    f.channels.clear();
    for (int c = 0; c < 16; ++c)
        f.channels << EdfBuilder::channel("EEG" + QByteArray::number(c), 1 << 20);
    f.recordCount = "1";
    f.recordDuration = "4096";
    f.data = QByteArray(); // sized below
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray header = EdfBuilder::headerBytes(f);
    if (file.write(header) != header.size() || !file.resize(header.size() + 16 * 3 * (1 << 20)))
        return QString();
    return path;
}

// `seconds` of generated movements of both eyes at 1 kHz (fixations of 150
// to 600 ms, saccades of 2 to 20 degrees in any direction with their main
// sequence's durations, blinks every 4 s or so), calibrated int16 samples;
// or, `reading`, of the right eye's horizontal position alone, its fixations
// 150 to 300 ms long, with noise of `noise` degrees.
QString writeEyeMovements(const QString &path, double seconds, quint32 seed, bool reading = false,
                          double noise = 0.02)
{
    QVector<EyeRecording::Signal> eyes;
    if (reading) {
        EyeScenario scenario;
        scenario.fixationMaxMs = 300.0;
        scenario.noise = noise;
        EyeRecording::Signal h;
        h.name = "right eye - horizontal";
        h.degrees = EyeMovementGenerator::random(1000.0, seconds, seed, scenario).render().h;
        eyes = {h};
    } else {
        eyes = EyeRecording::binocular(BinocularGenerator::random(1000.0, seconds, seed).render());
    }
    return TestRecording::writeFile(path, EyeRecording::recording(eyes, 1000)) ? path : QString();
}

void say(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    [[maybe_unused]] const ssize_t written
        = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
    ::_exit(0);
}

} // namespace

// The saccade file the Saccades browser's Detect makes of `recording` and
// saves as `path`.
bool TestActionMemory::writeDetectedSaccades(const QString &recording, const QString &path)
{
    DialogAnswers dialogs;
    SaccadeCenter w;
    w.settings.ask_for_signals_selection_confirmation = false;
    dialogs.push(recording);
    w.actionFileDetect->trigger();
    if (w.saccades.isEmpty())
        return false;
    dialogs.push(path);
    w.actionFileSaveAs->trigger();
    return QFile::exists(path);
}

int TestActionMemory::child(const QString &mode, const QString &action, const QString &input,
                            const QString &small)
{
    // Never back into QtTest, whose catch would hide what ends the program.
    try {
        // The check passes whatever the system has: the limit below is met
        // on the way, as where a figure falls short.
        MemoryCheck::setSource(plentyOfRoom);
        // Under the limit, large blocks are mapped and given back each on
        // its own, as the allocator gives back the first of each size, and
        // a worker thread allocates where the others do: else what an
        // earlier step freed, still mapped, or a worker's own reserved heap
        // (64 MB) would hold the action.
        if (mode != "measure") {
            ::mallopt(M_MMAP_THRESHOLD, 64 * 1024);
            ::mallopt(M_ARENA_MAX, 1);
        }
        quint64 from = 0;
        const Done done = runAction(action, input, [&](quint64, quint64 room) {
            if (mode == "measure") {
                resetPeak();
                from = statusField("VmRSS:");
            } else {
                limitAddressSpace(rlim_t(statusField("VmSize:") + room));
            }
        });
        if (mode == "measure")
            say(QStringLiteral("%1\n%2\n%3\n%4")
                    .arg(done.figure)
                    .arg(statusField("VmHWM:") - from)
                    .arg(done.ran)
                    .arg(done.told));
        limitAddressSpace(RLIM_INFINITY);
        MemoryCheck::setSource(nullptr);
        const quint64 held = MemoryCheck::reserved();
        const Done after = runAction(action, small, [](quint64, quint64) {});
        say(QStringLiteral("%1\n%2\n%3\n%4\n%5")
                .arg(done.ran)
                .arg(held)
                .arg(after.ran)
                .arg(done.kept)
                .arg(done.told));
    } catch (...) {
        say(QStringLiteral("an exception left the action: the program would end"));
    }
    return 1;
}

int TestActionMemory::inputChild(const QString &folder, const QString &action)
{
    const QString written = inputOf(folder, action, true);
    say(written);
    return 1;
}

void TestActionMemory::initTestCase()
{
    QVERIFY(m_dir.isValid());
#ifndef VEXA_ADDRESS_SANITIZER
    // Every action's inputs written side by side, each by a process of its
    // own (Detect's saccade files need a window of their own thread).
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString &action : actions(true)) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->setProgram(QCoreApplication::applicationFilePath());
        writers.back()->setArguments({QStringLiteral("--input"), m_dir.path(), action});
        writers.back()->start();
    }
    for (const std::unique_ptr<QProcess> &writer : writers) {
        QVERIFY(writer->waitForFinished(300000));
        const QString said = QString::fromUtf8(writer->readAllStandardOutput());
        QVERIFY2(writer->exitCode() == 0 && !said.isEmpty(),
                 qPrintable(writer->arguments().join(' ') + ": " + said));
    }
#endif
}

QString TestActionMemory::inputOf(const QString &base, const QString &action, bool longToo)
{
    const QString folder = QDir(base).filePath(QString(action).replace(' ', '_'));
    QDir().mkpath(folder + "/long");
    QDir().mkpath(folder + "/short");
    const bool saccades = action == "saccade labels" || action == "activity index";
    const bool eyes = action == "Detect" || action.startsWith(QLatin1String("Redetect"))
        || action == "saccade file open";
    const QString name = action == "import" ? QStringLiteral("rec.bdf")
        : saccades                          ? QStringLiteral("saccades.txt")
        : action == "saccade file open"     ? QStringLiteral("eyes.sacc")
        : eyes                              ? QStringLiteral("eyes.vexa")
                                            : QStringLiteral("rec.vexa");
    const QString path = folder + "/long/" + name;
    if (QFile::exists(path) || (!longToo && QFile::exists(folder + "/short/" + name)))
        return path;
    const QString shortFolder = folder + "/short";
    if (saccades) {
        // The labels of 200,000 saccades take 77 MB; the indexes of 700,000
        // take 50 MB.
        if (!writeFileBytes(shortFolder + "/" + name, "3")
            || !writeFileBytes(path, action == "saccade labels" ? "200000" : "700000"))
            return QString();
        return path;
    }
    if (action == "import") {
        EdfBuilder::writeInto(shortFolder, EdfBuilder::bdf(), name);
        return writeLongRecord(path);
    }
    if (action == "signal statistics") {
        // 12 million doubles: a derivative of 96 MB.
        TestRecording::Recording r;
        r.channels = {TestRecording::channel("eye", "e", 1000, 1000, 3, 1000, 8)};
        r.packetCount = 3;
        TestRecording::writeInto(shortFolder, r, name);
        r.packetCount = 12000;
        return TestRecording::writeSparse(path, r) ? path : QString();
    }
    if (eyes) {
        // 20 minutes of both eyes' movements: their positions and velocities
        // take 77 MB, with about 2,500 saccades found. Redetect's lists
        // outweigh its derived speeds only with many more: an hour and a half
        // of one eye reading, about 12,500 saccades; the noisy signal of a
        // poor sensor (0.3 degrees) makes many close candidates besides. A
        // minute of them beside.
        const QString longFolder = folder + "/long";
        const bool reading = action.startsWith(QLatin1String("Redetect"));
        const double noise = action == "Redetect, noisy signal" ? 0.3 : 0.02;
        for (const QString &where : {shortFolder, longFolder}) {
            if (where == longFolder && !longToo)
                break;
            const QString recording = where + "/eyes.vexa";
            const double seconds = where == shortFolder ? 60.0 : reading ? 5400.0 : 1200.0;
            if (writeEyeMovements(recording, seconds, 7, reading, noise).isEmpty()
                || (action == "saccade file open"
                    && !writeDetectedSaccades(recording, where + "/eyes.sacc")))
                return QString();
        }
        return path;
    }
    if (action == "analysis") {
        // Half an hour of the processing wizard's signals whose eyes make
        // generated movements, and the saccade file Detect makes of them
        // (about 3,700 saccades); 70 s of them beside.
        for (const QString &where : {shortFolder, folder + "/long"}) {
            const double seconds = where == shortFolder ? 70.0 : 1800.0;
            TestRecording::Recording r = ProcessingRecording::make(seconds);
            const EyeSignals eye = EyeMovementGenerator::random(1000.0, seconds, 7).render();
            for (const auto &[signal, degrees] :
                 {std::pair(EyeH, &eye.h), std::pair(EyeV, &eye.v)}) {
                std::vector<double> &values = r.channels[signal].values;
                for (size_t i = 0; i < values.size() && i < degrees->size(); ++i)
                    values[i] = 100.0 * (*degrees)[i];
            }
            const QString recording = where + "/" + name;
            if (!TestRecording::writeFile(recording, r)
                || !writeDetectedSaccades(recording, where + "/rec.sacc"))
                return QString();
        }
        return path;
    }
    TestRecording::writeInto(shortFolder, ProcessingRecording::make(70.0), name);
    QString written;
    if (action == "heart rate") {
        // 72 beats a minute, a sharp rise to each beat.
        written = writeWithLoss(path, Pulse, 100, 8.0, [](double t) {
            const double phase = std::fmod(t * 1.2, 1.0) - 0.2;
            return 2000.0 + 800.0 * std::exp(-phase * phase / 0.005) + std::fmod(t * 7.3, 3.0);
        });
    } else if (action == "head position") {
        // Never at rest: the offset is the running median of its blocks.
        written = writeWithLoss(path, GyroZ, 200, 8.0, [](double t) {
            return 2048.0 + 80.0 * std::sin(t * 3.7) + 40.0 * std::sin(t * 0.05);
        });
    } else if (action == "eye velocity")
        written = writeLong(path, {EyeH}, 4.0);
    else if (action == "head tilt")
        written = writeLong(path, {AccX}, 16.0);
    else if (action == "Signals browser load")
        written = writeLong(path, {}, 3.0); // 71 MB of samples in their own widths
    else
        written = writeLong(path, {}, 1.0);
    return written;
}

void TestActionMemory::startChildren(const QString &mode, bool signalsLoad)
{
    for (const QString &action : actions(signalsLoad)) {
        std::unique_ptr<QProcess> &child = m_children[mode + '\n' + action];
        if (child)
            continue;
        const QString input = inputOf(action);
        if (input.isEmpty())
            continue;
        const QString small = QDir::cleanPath(
            QFileInfo(input).dir().filePath("../short/" + QFileInfo(input).fileName()));
        // A process of its own, started afresh: a forked child's heap would
        // hold the test's memory. Each measures its own height and sets its
        // own limit, so they run side by side.
        child = std::make_unique<QProcess>();
        child->setProgram(QCoreApplication::applicationFilePath());
        child->setArguments({QStringLiteral("--action"), mode, action, input, small});
        child->start();
    }
}

QStringList TestActionMemory::runChild(const QString &mode, const QString &action)
{
    const auto found = m_children.find(mode + '\n' + action);
    if (found == m_children.end() || !found->second)
        return {QStringLiteral("the input could not be written")};
    QProcess &child = *found->second;
    if (!child.waitForFinished(300000))
        return {QStringLiteral("the child did not end: ") + child.errorString()};
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("the process ended (status %1, code %2): %3 %4")
                    .arg(int(child.exitStatus()))
                    .arg(child.exitCode())
                    .arg(said, QString::fromLocal8Bit(child.readAllStandardError()))};
    return said.split(QLatin1Char('\n'));
}

// signalsLoad: with the Signals browser's load, whose failed allocations
// tst_recordingreader covers.
QStringList TestActionMemory::actions(bool signalsLoad)
{
    QStringList all = {"heart rate",
                       "eye velocity",
                       "head position",
                       "head tilt",
                       "every processing step",
                       "analysis",
                       "signal statistics",
                       "import",
                       "saccade labels",
                       "activity index",
                       "Detect",
                       "Redetect",
                       "Redetect, noisy signal",
                       "saccade file open"};
    if (signalsLoad)
        all << QStringLiteral("Signals browser load");
    return all;
}

void TestActionMemory::actionRows(bool signalsLoad)
{
    QTest::addColumn<QString>("action");
    for (const QString &action : actions(signalsLoad))
        QTest::newRow(qPrintable(action)) << action;
}

void TestActionMemory::peakWithinFigure_data()
{
    actionRows(true);
}

void TestActionMemory::peakWithinFigure()
{
    QFETCH(QString, action);
#ifdef VEXA_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer's own memory (its shadow, the freed memory it keeps aside) is "
          "counted in a process's height: a build without sanitizers measures it.");
#endif
    startChildren(QStringLiteral("measure"), true);
    const QStringList said = runChild(QStringLiteral("measure"), action);
    QVERIFY2(said.size() >= 3, qPrintable(said.join('\n')));
    const double figure = said.at(0).toDouble();
    const double peak = said.at(1).toDouble();
    const QString summary = QStringLiteral("figure %1 MB, height %2 MB: %3")
                                .arg(figure / 1e6, 0, 'f', 1)
                                .arg(peak / 1e6, 0, 'f', 1)
                                .arg(said.mid(3).join('\n').right(600));
    qInfo("%s: figure %.1f MB, height %.1f MB (%.2f)", qPrintable(action), figure / 1e6, peak / 1e6,
          figure / peak);
    // The action ran on it: its height is the work's, its arrays outweighing
    // what it holds besides (Redetect's lists, its derived speeds' 1 MB).
    QVERIFY2(said.at(2) == "1", qPrintable(summary));
    QVERIFY2(peak > (action.startsWith(QLatin1String("Redetect")) ? 5e6 : 50e6),
             qPrintable(summary));
    QVERIFY2(figure >= peak, qPrintable(summary));
    QVERIFY2(figure <= 1.5 * peak, qPrintable(summary));
}

void TestActionMemory::failedAllocationRefusesTheAction_data()
{
    actionRows(false);
}

void TestActionMemory::failedAllocationRefusesTheAction()
{
    QFETCH(QString, action);
#ifdef VEXA_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer cannot run under an address-space limit (ulimit -v): a build "
          "without sanitizers runs this test.");
#endif
    startChildren(QStringLiteral("limited"), false);
    const QStringList said = runChild(QStringLiteral("limited"), action);
    QVERIFY2(said.size() >= 5, qPrintable(said.join('\n')));
    const QString told = said.mid(4).join('\n');
    QVERIFY2(said.at(0) == "0", qPrintable(told));
    QVERIFY2(told.contains(MemoryCheck::failedAllocationText()), qPrintable(told));
    QVERIFY2(!told.contains(QLatin1String("left beside")), qPrintable(told));
    // Nothing of it is held, its window shows what it showed, and the
    // program goes on.
    QCOMPARE(said.at(1), QStringLiteral("0"));
    QCOMPARE(said.at(3), QStringLiteral("1"));
    QCOMPARE(said.at(2), QStringLiteral("1"));
}

// Signal statistics, the import, the saccades' label and activity-index
// exports and the Saccades browser's loads and detections ask for their
// memory before they make room: over a budget they refuse with both figures,
// and make nothing (no dialog, no file, no list).
void TestActionMemory::checkRefusesWithFigures_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("signal statistics") << "signal statistics"
                                       << "There is not enough memory for the signal statistics.";
    QTest::newRow("import") << "import"
                            << "There is not enough memory to convert file rec.bdf.";
    QTest::newRow("saccade labels")
        << "saccade labels"
        << "There is not enough memory for the labels of the saccades and blinks.";
    QTest::newRow("activity index")
        << "activity index"
        << "There is not enough memory for the saccadic activity indexes.";
    QTest::newRow("Detect") << "Detect"
                            << "There is not enough memory to load the eye signals.";
    QTest::newRow("Redetect") << "Redetect"
                              << "There is not enough memory to detect the saccades again.";
    QTest::newRow("saccade file open") << "saccade file open"
                                       << "There is not enough memory to load the eye signals.";
}

void TestActionMemory::checkRefusesWithFigures()
{
    QFETCH(QString, action);
    QFETCH(QString, refusal);
    const QString input = inputOf(action, false);
    const QString small = QDir::cleanPath(
        QFileInfo(input).dir().filePath("../short/" + QFileInfo(input).fileName()));
    // Set once the window shows the file: it shows it whatever the budget.
    const Done done
        = runAction(action, small, [](quint64, quint64) { MemoryCheck::setSource(oneMegabyte); });
    MemoryCheck::setSource(nullptr);
    QVERIFY(!done.ran);
    QVERIFY2(done.told.startsWith(refusal + "\nIt needs "), qPrintable(done.told));
    QVERIFY2(
        done.told.contains(QLatin1String(" of memory, and 1.0 MB is available to the program.")),
        qPrintable(done.told));
    QVERIFY2(!done.told.contains(QLatin1String("left beside")), qPrintable(done.told));
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
}

// Started under an address-space limit, as the program is, a worker thread's
// first allocation maps no heap of its own (64 MB the check does not count).
int TestActionMemory::heapChild()
{
    shareHeapUnderAddressSpaceLimit();
    const quint64 before = statusField("VmSize:");
    std::thread worker([] {
        std::unique_ptr<char[]> bytes(new char[1000]);
        bytes[0] = 1;
    });
    worker.join();
    say(QString::number(statusField("VmSize:") - before));
    return 1;
}

void TestActionMemory::workerTakesNoHeapOfItsOwnUnderALimit()
{
#ifdef VEXA_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer cannot run under an address-space limit (ulimit -v): a build "
          "without sanitizers runs this test.");
#endif
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--heap")});
    child.start();
    QVERIFY(child.waitForFinished(300000));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 0);
    // The worker's stack (8 MB) and no more.
    QVERIFY2(said.toULongLong() < 16000000, qPrintable(said));
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--heap") == 0) {
        // The limit is set before the program starts any thread.
        struct rlimit limit = {};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(statusField("VmSize:") + (1ULL << 30));
        ::setrlimit(RLIMIT_AS, &limit);
        return TestActionMemory::heapChild();
    }
    VexaApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String("--action"))
        return TestActionMemory::child(args.at(2), args.at(3), args.at(4), args.at(5));
    if (args.size() == 4 && args.at(1) == QLatin1String("--input"))
        return TestActionMemory::inputChild(args.at(2), args.at(3));
    TestActionMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionmemory.moc"
