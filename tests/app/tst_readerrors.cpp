#include "appconfig.h"
#include "bdfconverter.h"
#include "blinksdetectparams.h"
#include "dataanalysisdlg.h"
#include "datasavedlg.h"
#include "detectionparams.h"
#include "detectionprofiles.h"
#include "dialoganswers.h"
#include "faultydisk.h"
#include "filebytes.h"
#include "inifile.h"
#include "markersmanagerdlg.h"
#include "plotdeck4/multiplot.h"
#include "plotdeck4/vexalabel.h"
#include "recordingreader.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "saccadelists.h"
#include "saccdetectparams.h"
#include "settingsupdate.h"
#include "testrecording.h"
#include "vexasaccheader.h"
#include "videodlg.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Reads with the disk failing. What went wrong: empty when the reader
// refused the file with the system's reason and kept what it had.
using Read = std::function<QString()>;

struct Reader
{
    const char *name;
    // Writes the file to read (*path) and what the reader needs into folder;
    // gives the read.
    std::function<Read(const QString &folder, QString *path)> setUp;
};

const QString ioError = QString::fromLocal8Bit(std::strerror(EIO));

QString unless(bool fine, const char *problem)
{
    return fine ? QString() : QString::fromLatin1(problem);
}

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// Period labels of 1.5 s every 2 s; long descriptions make a few labels a
// file of several reads.
QList<VexaLabel> periodLabels(int count, int descriptionLength = 20)
{
    QList<VexaLabel> labels;
    for (int i = 0; i < count; ++i)
        labels << VexaLabel(uint(2000 * i), uint(2000 * i + 1500),
                            QStringLiteral("period %1").arg(i),
                            QString(descriptionLength, QLatin1Char('d')), Qt::red, true);
    return labels;
}

// Thirty seconds: eye movement at 1000 Hz, ten samples a packet.
QString writeRecording(const QString &folder)
{
    TestRecording::Recording r;
    r.packetCount = 3000;
    r.channels = {TestRecording::channel("Eye movement - horizontal", "eyex", 100, 100, 1, 10, 2),
                  TestRecording::channel("Light", "light", 10, 1000, 2, 1, 1)};
    return TestRecording::writeInto(folder, r);
}

// A settings file of many groups, so that its middle lies well inside it.
QByteArray manyGroups(const char *prefix)
{
    QByteArray text;
    for (int g = 0; g < 200; ++g) {
        text += "[" + QByteArray(prefix) + QByteArray::number(g) + "]\n";
        for (int k = 0; k < 10; ++k)
            text += "key_" + QByteArray::number(k) + "=" + QByteArray::number(g * k) + "\n";
    }
    return text;
}

// A control of a window's form, found by its name.
template<class Widget> Widget *control(QObject *window, const char *name)
{
    Widget *found = window->findChild<Widget *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The warning a window gave, with the reason (the system's) as its detail.
QString warnedWithReason(const DialogAnswers &dialogs, const QString &text,
                         const QString &reason = ioError)
{
    for (const DialogSeam::Request &r : dialogs.requests()) {
        if (r.kind == DialogSeam::Request::Message && r.text.startsWith(text))
            return unless(r.detail.contains(reason), "the warning gives no reason");
    }
    return QStringLiteral("no warning");
}

std::shared_ptr<ReviewFrame> signalsBrowser(const QString &folder, int labels)
{
    std::shared_ptr<ReviewFrame> window(new ReviewFrame);
    window->resize(900, 600);
    window->loadFile(writeRecording(folder));
    for (const VexaLabel &l : periodLabels(labels))
        window->findChild<MultiPlot *>()->addLabel(l);
    return window;
}

// Names that are no regular file. A reader that opens a named pipe without
// a writer blocks for good: the watchdog then opens the writer's end, so the
// test reports that rather than hang.
enum class NotAFile { Pipe, Device, Folder, Socket };

// A name of that kind in a folder; empty when it could not be made. A
// socket stays bound and listening while it lives, as a program serves it.
class NotAFileName
{
public:
    NotAFileName(NotAFile kind, const QString &folder)
    {
        const QString path = inFolder(folder, "not-a-file");
        const QByteArray name = QFile::encodeName(path);
        switch (kind) {
        case NotAFile::Pipe:
            if (::mkfifo(name.constData(), 0600) == 0)
                m_path = path;
            break;
        case NotAFile::Device:
            m_path = QStringLiteral("/dev/null");
            break;
        case NotAFile::Folder:
            if (QDir(folder).mkdir(QStringLiteral("not-a-file")))
                m_path = path;
            break;
        case NotAFile::Socket: {
            m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            if (m_socket >= 0 && size_t(name.size()) < sizeof(address.sun_path)) {
                std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
                if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
                    && ::listen(m_socket, 1) == 0)
                    m_path = path;
            }
            break;
        }
        }
    }
    ~NotAFileName()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    NotAFileName(const NotAFileName &) = delete;
    NotAFileName &operator=(const NotAFileName &) = delete;

    const QString &path() const { return m_path; }

private:
    QString m_path;
    int m_socket = -1;
};

class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString &pipe)
        : m_pipe(QFile::encodeName(pipe))
        , m_thread([this] { watch(); })
    {
    }
    ~PipeWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Whether a reader blocked on the pipe until the watchdog freed it.
    bool freedABlockedReader() const { return m_freed; }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Far beyond what a refusal takes; only a reader that blocks waits.
        while (!m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; })) {
            // Succeeds only while a reader waits in its open: it then reads
            // an empty pipe and goes on.
            const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_freed = true;
                ::close(fd);
            }
        }
    }

    const QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_freed {false};
    std::thread m_thread;
};

// What a reader does with a name; empty when it refused it with the reason
// and kept what it had.
using ReadName = std::function<QString(const QString &name, const QString &reason)>;

struct NameReader
{
    const char *name;
    // Given the folder and the name that is no file, prepares what the
    // reader needs (a saccade file naming it, a settings file listing it).
    std::function<ReadName(const QString &folder, const QString &name)> setUp;
    // Hands the name to the media back end, which a machine may lack.
    bool playsMedia = false;
};

// A Signals browser showing a recording, in the video player mode when asked.
std::shared_ptr<ReviewFrame> videoWindow(const QString &recording, bool videoMode)
{
    std::shared_ptr<ReviewFrame> window(new ReviewFrame);
    window->resize(900, 600);
    window->loadFile(recording);
    if (videoMode)
        control<QToolButton>(window.get(), "buttonModeVideoPlayer")->click();
    return window;
}

// The player's own refusal, before the media back end is handed the name:
// a back end's failure says the video "cannot be played", with the same
// reason from GStreamer's probe.
QString videoRefusedAtOpen(const DialogAnswers &dialogs, const QString &name, const QString &reason)
{
    return warnedWithReason(
        dialogs, QStringLiteral("The video file %1 could not be opened.").arg(name), reason);
}

QString containsReason(const QString &text, const QString &reason)
{
    return text.contains(reason) ? QString() : QStringLiteral("no reason in \"%1\"").arg(text);
}

} // namespace

Q_DECLARE_METATYPE(NotAFile)

// Every reader of the program's own files on a disk that fails a read: at
// the file's first byte, and in its middle for good or once (a read that
// starts before the bad byte gives the bytes up to it). Each refuses the
// file with the system's reason, takes no part of it as the whole, keeps
// what it had, and never saves what it read in part over the file.
class TestReaderErrors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void failedReadKeepsWhatWasThere_data();
    void failedReadKeepsWhatWasThere();
    void recordingWithLastingReadError();
    void notAFileIsRefused_data();
    void notAFileIsRefused();

private:
    static const std::vector<Reader> &readers();
    static const std::vector<NameReader> &nameReaders();
    static Read labelCommand(const QString &folder, QString *path, const char *slot);

    QTemporaryDir m_settings;
};

// Open labels or Add labels of a file of 600 labels into a window showing three.
Read TestReaderErrors::labelCommand(const QString &folder, QString *path, const char *slot)
{
    *path = inFolder(folder, "many.lab");
    VexaLabel::save(*path, periodLabels(600));
    const std::shared_ptr<ReviewFrame> window = signalsBrowser(folder, 3);
    return [window, path = *path, slot] {
        DialogAnswers dialogs;
        dialogs.push(QVariant(path));
        QMetaObject::invokeMethod(window.get(), slot, Qt::DirectConnection);
        if (window->findChild<MultiPlot *>()->labelsList().size() != 3)
            return QStringLiteral("the window's labels changed");
        const QString warned
            = warnedWithReason(dialogs, QStringLiteral("Failed to load labels from file"));
        if (!warned.isEmpty())
            return warned;
        // Not taken as the window's label file: Save labels asks for a name.
        DialogAnswers saving;
        saving.push(QVariant(QString()));
        QMetaObject::invokeMethod(window.get(), "onSaveMarkers", Qt::DirectConnection);
        return unless(!saving.requests().isEmpty()
                          && saving.requests().first().kind == DialogSeam::Request::SaveFile,
                      "the file was taken as the window's label file");
    };
}

namespace {

template<class Dialog> Read profileLoad(const QString &path, const QString &reason = ioError)
{
    return [path, reason] {
        DialogAnswers dialogs;
        dialogs.push(QVariant(path));
        Dialog dlg;
        QMetaObject::invokeMethod(&dlg, "on_buttonLoad_clicked", Qt::DirectConnection);
        return warnedWithReason(dialogs, QStringLiteral("Failed to load parameters from file"),
                                reason);
    };
}

} // namespace

const std::vector<Reader> &TestReaderErrors::readers()
{
    static const std::vector<Reader> table = {
        {"label file",
         [](const QString &folder, QString *path) -> Read {
             *path = inFolder(folder, "rec.lab");
             VexaLabel::save(*path, periodLabels(600));
             return [path = *path] {
                 QList<VexaLabel> labels {VexaLabel()}; // what the caller had
                 QString reason;
                 if (VexaLabel::load(path, &labels, &reason))
                     return QStringLiteral("loaded");
                 if (labels.size() != 1)
                     return QStringLiteral("the caller's list changed");
                 return unless(reason.contains(ioError), "no system reason");
             };
         }},
        {"settings file",
         [](const QString &folder, QString *path) -> Read {
             *path = inFolder(folder, "vexamanager3.ini");
             writeFileBytes(*path, manyGroups("GROUP_"));
             appConfig.setConfigFile(*path);
             return [path = *path] {
                 bool changed = false;
                 const bool saved = updateSettingsFile(path, [&changed](IniFile &ini) {
                     changed = true;
                     ini.setGroup(QStringLiteral("MAIN"));
                     ini.writeInt(QStringLiteral("language"), 1);
                 });
                 return unless(!changed && !saved, "read in part");
             };
         }},
        {"display settings (.sig)",
         [](const QString &folder, QString *path) -> Read {
             *path = inFolder(folder, "vexamanager3.sig");
             writeFileBytes(*path, manyGroups("/data/recording "));
             appConfig.setSignalsFile(*path);
             const std::shared_ptr<ReviewFrame> window = signalsBrowser(folder, 0);
             return [window] {
                 window->close(); // stores the display settings
                 return QString();
             };
         }},
        {"label templates (settings)",
         [](const QString &folder, QString *path) -> Read {
             *path = inFolder(folder, "vexamanager3.ini");
             QByteArray text = "[SIGNALS_REVIEW]\nlabel_templates_count=300\n";
             for (int i = 0; i < 300; ++i) {
                 const QByteArray n = QByteArray::number(i);
                 text += "label_template_name_" + n + "=template " + n
                     + "\nlabel_template_labelname_" + n + "=name " + n
                     + "\nlabel_template_labeldescription_" + n
                     + "=description\nlabel_template_labelcolor_" + n + "=255,0,0\n";
             }
             writeFileBytes(*path, text);
             appConfig.setConfigFile(*path);
             return [] {
                 // A window reads its settings when it is made: all of its
                 // templates or none, never the part before the failed read.
                 ReviewFrame window;
                 int templates = -1;
                 DialogAnswers dialogs;
                 dialogs.push([&templates](DialogSeam::Request &r) {
                     if (auto *manager = qobject_cast<MarkersManagerDlg *>(r.dialog))
                         templates = manager->templates().size();
                     return QVariant(int(QDialog::Rejected));
                 });
                 QMetaObject::invokeMethod(&window, "onManageMarkers", Qt::DirectConnection);
                 return unless(templates == 0 || templates == 300, "templates read in part");
             };
         }},
        {"saccade detection profile",
         [](const QString &folder, QString *path) -> Read {
             *path = inFolder(folder, "p.sdp");
             SaccadeProfile::write(*path, typicalSaccadeParams(1000.0));
             return profileLoad<SaccDetectParams>(*path);
         }},
        {"blink detection profile",
         [](const QString &folder, QString *path) -> Read {
             *path = inFolder(folder, "p.bdp");
             BlinkProfile::write(*path, typicalBlinkParams(1000.0));
             return profileLoad<BlinksDetectParams>(*path);
         }},
        {"saccade file",
         [](const QString &folder, QString *path) -> Read {
             *path = inFolder(folder, "rec.sacc");
             VexaSaccHeader h;
             h.samplingSamples = 1000;
             h.samplingPeriodMs = 1000;
             for (const VexaSaccade &s : mainSequenceSaccades(300, true, 1000.0, 7))
                 h.saccades.push_back(s);
             h.saveAs(VexaString(*path));
             return [path = *path] {
                 VexaSaccHeader loaded;
                 if (loaded.load(VexaString(path)))
                     return QStringLiteral("loaded");
                 if (!loaded.saccades.empty())
                     return QStringLiteral("saccades taken");
                 return unless(loaded.lastReason.toQString() == ioError
                                   && loaded.lastError.toQString().contains(ioError),
                               "no system reason");
             };
         }},
        {"Signals browser, Open labels",
         [](const QString &folder, QString *path) -> Read {
             return labelCommand(folder, path, "onLoadMarkers");
         }},
        {"Signals browser, Add labels",
         [](const QString &folder, QString *path) -> Read {
             return labelCommand(folder, path, "onAddMarkers");
         }},
        {"analysis wizard, label periods",
         [](const QString &folder, QString *path) -> Read {
             const QString source = writeRecording(folder);
             *path = inFolder(folder, "rec.lab");
             VexaLabel::save(*path, periodLabels(5, 20000));
             AnalysisOptions options;
             options.includeEyeMovements = false;
             options.includeHeadTilt = false;
             options.includeHeadRotations = false;
             options.periodsNo = false;
             options.periodsLabels = true;
             auto dlg = std::make_shared<DataAnalysisDlg>();
             dlg->setOptions(options);
             if (!dlg->setFile(source))
                 qWarning("analysis wizard: file not taken");
             return [dlg] {
                 auto *pages = control<QStackedWidget>(dlg.get(), "stackMain");
                 auto *next = control<QPushButton>(dlg.get(), "buttonNext");
                 while (pages->currentIndex() < pages->count() - 1)
                     next->click();
                 if (!next->isEnabled())
                     return QStringLiteral("the analysis could not start");
                 DialogAnswers dialogs;
                 next->click(); // Analyse
                 // A run that failed leaves Back to change the inputs; a
                 // results file would stand beside the recording.
                 if (!control<QPushButton>(dlg.get(), "buttonBack")->isEnabled())
                     return QStringLiteral("analysed");
                 const QString report = control<QTextEdit>(dlg.get(), "editReport")->toPlainText();
                 return unless(report.contains(QStringLiteral("Failed to load labels from file"))
                                   && report.contains(ioError),
                               "the report gives no reason");
             };
         }},
        {"save wizard, label periods",
         [](const QString &folder, QString *path) -> Read {
             const QString source = writeRecording(folder);
             *path = inFolder(folder, "rec.lab");
             VexaLabel::save(*path, periodLabels(5, 20000));
             auto dlg = std::make_shared<DataSaveDlg>();
             dlg->setup(source, DataSaveDlg::DataFileMode);
             control<QToolButton>(dlg.get(), "buttonAddAll")->click();
             control<QRadioButton>(dlg.get(), "radioLabels")->click();
             control<QLabel>(dlg.get(), "labelFileDest")->setText(inFolder(folder, "part.vexa"));
             control<QStackedWidget>(dlg.get(), "stackMain")
                 ->setCurrentIndex(DataSaveDlg::PageSummary);
             return [dlg] {
                 DialogAnswers dialogs;
                 control<QPushButton>(dlg.get(), "buttonNext")->click(); // Save
                 return warnedWithReason(dialogs,
                                         QStringLiteral("Failed to load labels from file"));
             };
         }},
    };
    return table;
}

const std::vector<NameReader> &TestReaderErrors::nameReaders()
{
    const auto direct
        = [](ReadName read) { return [read](const QString &, const QString &) { return read; }; };
    static const std::vector<NameReader> table = {
        {"recording header", direct([](const QString &name, const QString &reason) {
             VexaHeader header;
             if (header.load(VexaString(name)))
                 return QStringLiteral("loaded");
             return containsReason(header.lastError().toQString(), reason);
         })},
        {"recording", direct([](const QString &name, const QString &reason) {
             RecordingReader recording;
             if (recording.open(name))
                 return QStringLiteral("opened");
             return containsReason(recording.reason(), reason);
         })},
        {"saccade file", direct([](const QString &name, const QString &reason) {
             VexaSaccHeader loaded;
             if (loaded.load(VexaString(name)))
                 return QStringLiteral("loaded");
             return containsReason(loaded.lastReason.toQString(), reason);
         })},
        {"label file", direct([](const QString &name, const QString &reason) {
             QList<VexaLabel> labels {VexaLabel()};
             QString why;
             if (VexaLabel::load(name, &labels, &why))
                 return QStringLiteral("loaded");
             if (labels.size() != 1)
                 return QStringLiteral("the caller's list changed");
             return containsReason(why, reason);
         })},
        {"settings file", direct([](const QString &name, const QString &) {
             bool changed = false;
             const bool saved = updateSettingsFile(name, [&changed](IniFile &ini) {
                 changed = true;
                 ini.setGroup(QStringLiteral("MAIN"));
                 ini.writeInt(QStringLiteral("language"), 1);
             });
             return unless(!changed && !saved, "changed");
         })},
        {"saccade detection profile", direct([](const QString &name, const QString &reason) {
             return profileLoad<SaccDetectParams>(name, reason)();
         })},
        {"EDF import", direct([](const QString &name, const QString &reason) {
             BdfConverter converter;
             if (converter.parseHeader(name))
                 return QStringLiteral("parsed");
             return containsReason(converter.errorString(), reason);
         })},
        // The recording a saccade file names is outside input too.
        {"Saccades browser, the saccade file's recording",
         [](const QString &folder, const QString &name) -> ReadName {
             const QString sacc = inFolder(folder, "rec.sacc");
             VexaSaccHeader h;
             h.samplingSamples = 1000;
             h.samplingPeriodMs = 1000;
             h.setDataFile(VexaString(name), VexaString(QDir(folder).relativeFilePath(name)));
             if (!h.saveAs(VexaString(sacc)))
                 qWarning("saccade file not written");
             return [sacc](const QString &, const QString &reason) {
                 SaccadeCenter window;
                 DialogAnswers dialogs;
                 window.openSaccadeFile(sacc);
                 return warnedWithReason(
                     dialogs, QStringLiteral("Cannot load vexa data file header"), reason);
             };
         }},
        {"Signals browser, recent file",
         [](const QString &, const QString &name) -> ReadName {
             updateSettings([&name](IniFile &ini) {
                 ini.setGroup(ReviewFrame::settingsGroup());
                 ini.writeInt(QStringLiteral("mru_count"), 1);
                 ini.setValue(QStringLiteral("mru_0"), name);
             });
             return [](const QString &name, const QString &reason) {
                 ReviewFrame window;
                 QAction *entry = nullptr;
                 for (QAction *a : control<QToolButton>(&window, "buttonLoad")->menu()->actions())
                     entry = a->text() == name ? a : entry;
                 if (!entry)
                     return QStringLiteral("no recent-files entry");
                 DialogAnswers dialogs;
                 entry->trigger();
                 return warnedWithReason(dialogs, QStringLiteral("Failed to load file header"),
                                         reason);
             };
         }},
        // A video's name goes to the media back end, which opens it on the
        // window's thread: chosen with the video file button, or stored for
        // the recording and opened when the video player mode starts.
        {"Signals browser, chosen video",
         [](const QString &folder, const QString &) -> ReadName {
             const std::shared_ptr<ReviewFrame> window = videoWindow(writeRecording(folder), true);
             return [window](const QString &name, const QString &reason) {
                 DialogAnswers dialogs;
                 dialogs.push(QVariant(name));
                 QMetaObject::invokeMethod(window.get(), "on_buttonVideoFile_clicked",
                                           Qt::DirectConnection);
                 return videoRefusedAtOpen(dialogs, name, reason);
             };
         },
         true},
        {"Signals browser, stored video",
         [](const QString &folder, const QString &name) -> ReadName {
             const QString recording = writeRecording(folder);
             updateSettingsFile(appConfig.signalsFile(), [&](IniFile &sig) {
                 sig.setGroup(recording);
                 sig.writeInt(QStringLiteral("signal_count"), 2);
                 sig.setValue(QStringLiteral("video_filename"), name);
             });
             const std::shared_ptr<ReviewFrame> window = videoWindow(recording, false);
             return [window](const QString &name, const QString &reason) {
                 DialogAnswers dialogs;
                 control<QToolButton>(window.get(), "buttonModeVideoPlayer")->click();
                 return videoRefusedAtOpen(dialogs, name, reason);
             };
         },
         true},
    };
    return table;
}

void TestReaderErrors::initTestCase()
{
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
    QVERIFY(appConfig.setSignalsFile(m_settings.filePath(QStringLiteral("settings.sig"))));
}

void TestReaderErrors::failedReadKeepsWhatWasThere_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("failure"); // 0: first byte, 1: middle for good, 2: middle once
    const char *const failures[] = {"first byte", "middle, lasting", "middle, once"};
    for (int r = 0; r < int(readers().size()); ++r) {
        for (int f = 0; f < int(std::size(failures)); ++f)
            QTest::addRow("%s, %s", readers()[size_t(r)].name, failures[f]) << r << f;
    }
}

void TestReaderErrors::failedReadKeepsWhatWasThere()
{
    QFETCH(int, reader);
    QFETCH(int, failure);
    const QString settings = appConfig.configFile();
    const QString signalsFile = appConfig.signalsFile();

    QTemporaryDir dir;
    QString path;
    Read read = readers()[size_t(reader)].setUp(dir.path(), &path);
    const QByteArray before = fileBytes(path);
    QVERIFY(before.size() > 100);
    const QStringList beside = folderEntries(dir.path());
    QString problem;
    {
        FailingReads failing(path, failure == 0 ? 0 : before.size() / 2,
                             failure == 2 ? FailingReads::Once : FailingReads::Lasting);
        QVERIFY(failing.isActive());
        problem = read();
        QVERIFY2(FailingReads::failures() > 0, "no read of the file failed");
    }
    read = nullptr;
    appConfig.setConfigFile(settings);
    appConfig.setSignalsFile(signalsFile);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(folderEntries(dir.path()), beside);
}

// A recording whose disk fails half way for good is refused as unreadable,
// with the system's reason; it did not change.
void TestReaderErrors::recordingWithLastingReadError()
{
    QTemporaryDir dir;
    const QString path = writeRecording(dir.path());
    RecordingReader recording;
    QVERIFY(recording.open(path));
    recording.setBlockBytes(4096);
    FailingReads failing(path, QFileInfo(path).size() / 2);
    QVERIFY(failing.isActive());
    QVERIFY(!recording.readSamples());
    QCOMPARE(recording.refusal(), QStringLiteral("The file rec.vexa could not be read."));
    QVERIFY2(recording.reason().contains(ioError), qPrintable(recording.reason()));
}

void TestReaderErrors::notAFileIsRefused_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<NotAFile>("kind");
    QTest::addColumn<QString>("reason");
    const struct
    {
        NotAFile kind;
        const char *name;
        const char *reason;
    } kinds[] = {{NotAFile::Pipe, "named pipe", "It is a named pipe, not a file."},
                 {NotAFile::Device, "device", "It is a device, not a file."},
                 {NotAFile::Folder, "folder", "It is a folder, not a file."},
                 {NotAFile::Socket, "socket", "It is a socket, not a file."}};
    for (int r = 0; r < int(nameReaders().size()); ++r) {
        for (const auto &k : kinds)
            QTest::addRow("%s, %s", nameReaders()[size_t(r)].name, k.name)
                << r << k.kind << QString::fromLatin1(k.reason);
    }
}

// Each reader, given a name that is no regular file (its own or one that a
// file it reads holds), refuses it at once with what it is, and the program
// goes on.
void TestReaderErrors::notAFileIsRefused()
{
    QFETCH(int, reader);
    QFETCH(NotAFile, kind);
    QFETCH(QString, reason);
    if (nameReaders()[size_t(reader)].playsMedia && !VideoDlg().isAvailable())
        QSKIP("No media back end (Qt Multimedia's GStreamer plugin) on this machine: "
              "scripts/install-deps.sh installs it.");
    const QString settings = appConfig.configFile();
    QTemporaryDir dir;
    QVERIFY(appConfig.setConfigFile(dir.filePath(QStringLiteral("settings.ini"))));
    const NotAFileName notAFile(kind, dir.path());
    const QString name = notAFile.path();
    QVERIFY(!name.isEmpty());
    ReadName read = nameReaders()[size_t(reader)].setUp(dir.path(), name);
    QString problem;
    bool blocked = false;
    {
        PipeWatchdog watchdog(kind == NotAFile::Pipe ? name : QString());
        problem = read(name, reason);
        blocked = watchdog.freedABlockedReader();
    }
    read = nullptr;
    appConfig.setConfigFile(settings);
    QVERIFY2(!blocked, "the reader blocked on the pipe");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TestReaderErrors)
#include "tst_readerrors.moc"
