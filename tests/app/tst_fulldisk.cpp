/*
 * Drives a table of file writers, from settings and exports to printouts, through one data-driven
 * test that makes their output fail in five ways and checks what they report and what stays on
 * disk. An entry's setUp writes its inputs and an older output into a folder and hands back an
 * action, which the test runs first in a scratch folder to learn the size of the full output, then
 * in a second folder under the chosen failure. Actions that drive a window's slot judge success by
 * the boxes and log warnings that Reports collects, while the others take it from a return value.
 * Two further tests cover headers changed in place, where only the report can be checked. The
 * order matters: setUp has to run before the failure is switched on, or the inputs themselves
 * could not be written.
 */
#include "activityindex.h"
#include "appconfig.h"
#include "bdfconverter.h"
#include "blinksdetectparams.h"
#include "calibrationstore.h"
#include "dataanalysisdlg.h"
#include "detectionparams.h"
#include "dialoganswers.h"
#include "edfbuilder.h"
#include "faultydisk.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "filewrite.h"
#include "inifile.h"
#include "labelexport.h"
#include "mainsequenceprofile.h"
#include "packetcountrepair.h"
#include "plotdeck4/vexalabel.h"
#include "processedfile.h"
#include "reviewframe.h"
#include "saccadeexport.h"
#include "saccadelists.h"
#include "saccadeprofile.h"
#include "saccdetectparams.h"
#include "saccstatdlg.h"
#include "savedatafile.h"
#include "savetexttable.h"
#include "screenshotfiles.h"
#include "settingsupdate.h"
#include "smalldisk.h"
#include "testrecording.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vexasaccheader.h"
#include "vodadivididazu.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

// Every writer of the program on a disk that fills up: at 0 bytes free and
// with the room ending inside the last 16 KiB of its output, which a file
// writer's buffer holds until it closes; and on a disk that takes every
// write but fails the sync that should put them on it. Each reports the
// failure, keeps the older file byte for byte and leaves nothing beside it.
class TestFullDisk : public QObject
{
    Q_OBJECT
public:
    // Used by the last entry of the writers table. This writer's account of a failure is read from
    // the dialog's report field, not from boxes or the log, so the text has to be fetched after
    // the write and before the dialog goes away.
    static bool writeResults(DataAnalysisDlg &dlg, const QString &path,
                             const QList<AnalysisPeriod> &periods, QString &said)
    {
        const bool written = dlg.writeResults(path, periods, AnalysisOptions());
        said = dlg.ui.editReport->toPlainText();
        return written;
    }

private slots:
    void initTestCase();
    void failedWriteKeepsTheOlderFile_data();
    void failedWriteKeepsTheOlderFile();
    void inPlaceWriteReportsAFailedSync();
    void repairWhoseSyncFailsSaysTheFileMayHaveChanged();

private:
    // Lives as long as the test object and holds the program's own settings files, which keeps
    // them out of the folders whose entries are compared before and after a write.
    QTemporaryDir m_settings;
};

namespace {

using TestRecording::channel;
using TestRecording::Recording;

// Writes; true when the writer reported success. said gets what it told
// the user or its caller (boxes, warnings, reasons).
using Action = std::function<bool(QString &said)>;

// A row runs setUp twice, for the scratch folder and for the real one, so an entry must build
// everything from the folder it is given and keep no state between the two runs.
struct Writer
{
    // First half of the test row's name, as in "label file, sync fails".
    const char *name;
    // Writes the writer's inputs and an older output into folder, sets
    // *output to the output's path and gives the write to run.
    std::function<Action(const QString &folder, QString *output)> setUp;
};

// What the writers tell a user or the log: warnings and critical boxes,
// and warnings sent to the log.
class Reports
{
public:
    // Redirects the log to this object for as long as it lives. Only one may exist at a time: the
    // destructor clears the shared pointer instead of restoring an earlier one, so an outer object
    // would stop collecting once an inner one ended.
    Reports()
    {
        s_warnings = &m_warnings;
        m_previous = qInstallMessageHandler(&Reports::handle);
    }
    ~Reports()
    {
        qInstallMessageHandler(m_previous);
        s_warnings = nullptr;
    }
    Reports(const Reports &) = delete;
    Reports &operator=(const Reports &) = delete;

    // Questions, information boxes and file dialogs do not count as a report; only the Warning and
    // Critical icons do, or a logged message above info level. The slots driven here give no
    // result of their own, so this is their measure of failure.
    bool any() const
    {
        for (const DialogSeam::Request &r : dialogs.requests()) {
            if (r.kind == DialogSeam::Request::Message
                && (r.icon == QMessageBox::Warning || r.icon == QMessageBox::Critical))
                return true;
        }
        return !m_warnings.isEmpty();
    }

    // The texts and details of the warning and critical boxes, and the warnings.
    QString said() const
    {
        // Box details are included because the system's reason, which the test searches for, may
        // stand there and not in the main text.
        QStringList texts = m_warnings;
        for (const DialogSeam::Request &r : dialogs.requests()) {
            if (r.kind == DialogSeam::Request::Message
                && (r.icon == QMessageBox::Warning || r.icon == QMessageBox::Critical))
                texts << r.text << r.detail;
        }
        return texts.join(QLatin1Char('\n'));
    }

    // Public so that the caller can queue the answers before it starts the slot that asks for
    // them.
    DialogAnswers dialogs;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Debug and info messages are dropped, and the rest is kept without being passed on to the
        // previous handler, so an expected warning does not show up in the test log.
        if (type != QtDebugMsg && type != QtInfoMsg && s_warnings)
            s_warnings->append(message);
    }

    // Static because Qt's message handler is a plain function without a user pointer; it reaches
    // the current object's list only through this.
    static QStringList *s_warnings;
    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
};

QStringList *Reports::s_warnings = nullptr;

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// A recording of a few seconds: eye movement at 1000 Hz, light at 10 Hz.
Recording eyeRecording(quint32 version = 12, quint32 packets = 400)
{
    // The packet count sets the file size. The two channels take 10 × 2 and 1 × 1 bytes of a
    // packet, 21 in all, so the default 400 packets hold 8400 bytes of samples.
    Recording r;
    r.version = version;
    r.packetCount = packets;
    r.channels = {channel("Eye movement - horizontal", "eyex", 100, 100, 1, 10, 2),
                  channel("Light", "light", 10, 1000, 2, 1, 1)};
    return r;
}

QList<VexaLabel> someLabels(int count)
{
    // Label i runs from 100 * i to 100 * i + 50, so the periods never overlap: label 3 covers 300
    // to 350. The count decides how long the written file gets.
    QList<VexaLabel> labels;
    for (int i = 0; i < count; ++i) {
        VexaLabel l;
        l.setType(VexaLabel::TimePeriod);
        l.setName(QStringLiteral("period %1").arg(i));
        l.setDescription(QStringLiteral("a period of the recording"));
        l.setStartTime(uint(100 * i));
        l.setEndTime(uint(100 * i + 50));
        labels << l;
    }
    return labels;
}

// Runs a window's slot with the dialogs answered; true when nothing warned.
Action slotRun(QObject *window, const char *slot, const QList<DialogAnswers::Answer> &answers,
               std::shared_ptr<void> keep = nullptr)
{
    // The action copies all it needs, since it runs after setUp has returned. Naming keep in the
    // body is what makes the default capture take it, and that copy keeps the window behind the
    // raw pointer alive.
    return [=](QString &said) {
        Reports reports;
        // All answers are queued first, because the slot runs to its end inside the call below and
        // asks for them on the way. They must be listed in the order in which the slot asks.
        for (const DialogAnswers::Answer &a : answers)
            reports.dialogs.push(a);
        // A slot name that does not exist makes Qt log a warning, which Reports counts as a
        // failure, so a misspelt name shows in the scratch run that must succeed.
        QMetaObject::invokeMethod(window, slot, Qt::DirectConnection);
        (void)keep;
        said = reports.said();
        return !reports.any();
    };
}

// Gives the same value whatever the request is; an answer that has to work on the dialog itself is
// written out as its own lambda, as for the gap filling.
DialogAnswers::Answer answer(const QVariant &value)
{
    return [value](DialogSeam::Request &) { return value; };
}

// A Signals browser showing a recording written into the folder.
std::shared_ptr<ReviewFrame> signalsBrowser(const QString &folder)
{
    // The recording lies beside the output, but it is written during setUp and therefore belongs
    // to the entries expected to be there after the failed write.
    const QString path = TestRecording::writeInto(folder, eyeRecording(12, 100), "shown.vexa");
    std::shared_ptr<ReviewFrame> window(new ReviewFrame);
    window->resize(900, 600);
    window->loadFile(path);
    return window;
}

// The profile window's signals: three saccades of 21 samples at 1000 Hz.
QVector<double> profilePositions()
{
    // Each saccade is a ramp that begins at 50, 150 or 250, rises for 20 samples and then holds
    // its height of 2, 4 or 6, so the trace ends at 12. At sample 160 the first ramp gives 2 and
    // the second 0.2 * 10 = 2, together 4.
    QVector<double> h(400, 0.0);
    for (int s = 0; s < h.size(); ++s)
        for (int i = 0; i < 3; ++i)
            h[s] += 0.1 * (i + 1) * qBound(0, s - 50 - 100 * i, 20);
    return h;
}

QList<VexaSaccade> profileSaccades()
{
    // The spans 50 to 70, 150 to 170 and 250 to 270 match the ramps of profilePositions; change
    // both together.
    QList<VexaSaccade> list;
    for (int i = 0; i < 3; ++i)
        list << saccadeSpan(50 + 100 * i, 70 + 100 * i);
    return list;
}

VexaSaccHeader saccHeader(quint32 samples = 1000)
{
    // The rate is given as samples per 1000 ms, so the default argument stands for 1000 Hz.
    VexaSaccHeader h;
    h.samplingSamples = samples;
    h.samplingPeriodMs = 1000;
    return h;
}

// Stores a calibration in a version 5 recording of `packets` packets (21 bytes each).
Action calibrationSave(const QString &folder, quint32 packets, QString *output)
{
    *output = TestRecording::writeInto(folder, eyeRecording(5, packets));
    // Here the older output is the recording itself, not a placeholder text. Its header is read
    // back so that the signal list handed to the store describes exactly what is on disk.
    VexaHeader header;
    header.load(VexaString(*output));
    QVector<SignalDescriptor> shown;
    for (const SignalDescriptor &d : header.signalList())
        shown << d;
    // Only the first signal gets a new calibration; the other one keeps what the file says.
    shown[0].calibrated = true;
    shown[0].calibFactor = 4.0;
    shown[0].calibUnit = VexaString(QStringLiteral("a longer unit than before"));
    auto store = std::make_shared<CalibrationStore>();
    // No test macro can be used in a helper that returns a value, so a store that is not ready is
    // only noted in the test log here.
    if (store->open(*output, shown) != CalibrationStore::Ready)
        qWarning("calibration store not ready");
    // The store is shared with the action, which keeps it alive from this setup until the write.
    return [store](QString &said) {
        const bool written = store->write();
        said = store->lastError();
        return written;
    };
}

// A detection profile saved by its dialog's Save button over an older one.
template<class Dialog, class Params>
Action profileSave(const QString &folder, const char *name, const char *filter,
                   const Params &params, QString *output)
{
    *output = inFolder(folder, name);
    // The dialog is told to save over this file, so the placeholder must exist before the slot
    // runs.
    writeFileBytes(*output, "older profile");
    auto dlg = std::make_shared<Dialog>();
    dlg->setParams(params);
    // The dialog is passed twice: as the raw pointer to call and as the shared pointer that keeps
    // it alive.
    return slotRun(dlg.get(), "on_buttonSave_clicked",
                   {DialogAnswers::fileWithFilter(*output, filter)}, dlg);
}

// The index of an entry is the writer value of its test rows. Where an action needs the output
// path it captures a copy of the string, not the pointer it was handed.
const Writer writers[] = {
    {"settings file",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "vexamanager3.ini");
         writeFileBytes(*output, "[MAIN]\nlanguage=en\n");
         return [output = *output](QString &said) {
             Reports reports; // a failure is logged with its reason
             // Writes 40 groups of 20 keys, 800 in all, so the new file is far longer than the two
             // lines it replaces.
             const bool written = updateSettingsFile(output, [](IniFile &ini) {
                 for (int g = 0; g < 40; ++g) {
                     ini.setGroup(QStringLiteral("GROUP_%1").arg(g));
                     for (int k = 0; k < 20; ++k)
                         ini.writeInt(QStringLiteral("key_%1").arg(k), g * k);
                 }
             });
             said = reports.said();
             return written;
         };
     }},
    {"display settings (.sig)",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "vexamanager3.sig");
         writeFileBytes(*output, "[older]\nsignal_count=0\n");
         // The window takes the path of its display settings from the global configuration, so
         // this is set before the window is made.
         appConfig.setSignalsFile(*output);
         const std::shared_ptr<ReviewFrame> window = signalsBrowser(folder);
         return [window](QString &said) {
             Reports reports;
             // Closing the window is what writes the display settings; there is no return value,
             // so the boxes and warnings decide.
             window->close();
             said = reports.said();
             return !reports.any();
         };
     }},
    // Calibrations of a version 5 file rewrite it whole: one that a write
    // buffer holds, and one whose data ends in a piece smaller than the buffer.
    {"calibration Save, version 5",
     [](const QString &folder, QString *output) -> Action {
         // 200 packets of 21 bytes are 4200 bytes of samples, well below 16 KiB.
         return calibrationSave(folder, 200, output);
     }},
    {"calibration Save, version 5, over 1 MiB",
     [](const QString &folder, QString *output) -> Action {
         // 1048576 / 21 gives 49932, and with 200 more that is 50132 packets or 1052772 bytes,
         // 4196 more than 1 MiB.
         return calibrationSave(folder, (1 << 20) / 21 + 200, output);
     }},
    {"saccade file",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "older.sacc");
         writeFileBytes(*output, "older saccade file");
         return [output = *output](QString &said) {
             VexaSaccHeader h = saccHeader();
             for (const VexaSaccade &s : mainSequenceSaccades(100, true, 1000.0, 7))
                 h.saccades.push_back(s);
             h.mode = VexaSaccHeader::Binocular;
             const bool written = h.saveAs(VexaString(output));
             // The message and the system's reason are kept apart by the header, so both are
             // joined for the search in the test.
             said = h.lastError.toQString() + QLatin1Char('\n') + h.lastReason.toQString();
             return written;
         };
     }},
    {"label file",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "older.lab");
         writeFileBytes(*output, "[MAIN]\nlabel_count=0\n");
         return [output = *output](QString &said) {
             return VexaLabel::save(output, someLabels(200), &said);
         };
     }},
    {"label export",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "labels.csv");
         writeFileBytes(*output, "older export");
         return [output = *output](QString &said) {
             // The export returns an outcome and not a bool; anything other than Written counts as
             // a failure.
             return LabelExport::write(output, someLabels(200), &said) == LabelExport::Written;
         };
     }},
    {"Signals browser screenshot",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "shot.png");
         writeFileBytes(*output, "older picture");
         const std::shared_ptr<ReviewFrame> window = signalsBrowser(folder);
         return slotRun(window.get(), "onSetupExportCurr",
                        {DialogAnswers::fileWithFilter(*output, "Portable Network Graphic (*.png)"),
                         answer(QStringLiteral("info")), answer(512), answer(512)},
                        window);
     }},
    {"Signals browser, print current page",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "page.pdf");
         writeFileBytes(*output, "older printout");
         const std::shared_ptr<ReviewFrame> window = signalsBrowser(folder);
         // Printing the current page asks for the printer first and for the text after it, while
         // printing a range asks for the printer last.
         return slotRun(window.get(), "onSetupPrintCurr",
                        {DialogAnswers::printTo(*output), answer(QStringLiteral("info"))}, window);
     }},
    {"Signals browser, print range",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "range.pdf");
         writeFileBytes(*output, "older printout");
         const std::shared_ptr<ReviewFrame> window = signalsBrowser(folder);
         return slotRun(
             window.get(), "onSetupPrintRange",
             {answer(QStringLiteral("info")), answer(2), DialogAnswers::printTo(*output)}, window);
     }},
    {"Saccades browser screenshot",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "diagram.png");
         writeFileBytes(*output, "older picture");
         return [output = *output](QString &said) {
             QImage image(400, 300, QImage::Format_RGB32);
             image.fill(Qt::white);
             QPainter painter(&image);
             // Draws 43 lines of changing slope, which leaves the PNG more to store than a plain
             // white picture would.
             for (int i = 0; i < 300; i += 7)
                 painter.drawLine(0, i, 400, 300 - i);
             // Painting has to end before the image is handed on to be encoded.
             painter.end();
             return ScreenshotFiles::write(image, output, QStringLiteral("PNG"), &said);
         };
     }},
    {"saccade profile print",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "profile.pdf");
         writeFileBytes(*output, "older printout");
         auto dlg = std::make_shared<SaccadeProfile>();
         // Positions and the constant second series both have 400 values, one for each sample, and
         // the saccade spans lie inside them.
         dlg->setSaccades(saccHeader(), profileSaccades(), 1, profilePositions(),
                          QVector<double>(400, 1.0));
         return slotRun(dlg.get(), "on_buttonPrint_clicked",
                        {DialogAnswers::printTo(*output), answer(QStringLiteral("info"))}, dlg);
     }},
    {"main sequence print",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "sequence.pdf");
         writeFileBytes(*output, "older printout");
         auto dlg = std::make_shared<MainSequenceProfile>();
         dlg->setSaccades(saccHeader(), mainSequenceSaccades(300, false, 1000.0, 3), 1, false);
         return slotRun(dlg.get(), "on_buttonPrint_clicked",
                        {DialogAnswers::printTo(*output), answer(QStringLiteral("info"))}, dlg);
     }},
    {"saccade statistics sheet",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "sheet.txt");
         writeFileBytes(*output, "older sheet");
         auto dlg = std::make_shared<SaccStatDlg>();
         const QList<VexaSaccade> list = mainSequenceSaccades(300, true, 1000.0, 9);
         dlg->setSaccades(QVector<VexaSaccade>(list.begin(), list.end()), true, 1000.0);
         // These are names only: this entry creates neither file, so they do not appear among the
         // folder's entries.
         dlg->setFileNames(inFolder(folder, "rec.sacc"), inFolder(folder, "rec.vexa"));
         dlg->setSeparator(QStringLiteral(";"));
         return slotRun(dlg.get(), "on_buttonExport_clicked",
                        {DialogAnswers::fileWithFilter(*output, "Text file (*.txt)")}, dlg);
     }},
    {"saccade detection profile",
     [](const QString &folder, QString *output) -> Action {
         return profileSave<SaccDetectParams>(folder, "older.sdp",
                                              "Saccade detection profile (*.sdp)",
                                              typicalSaccadeParams(1000.0), output);
     }},
    {"blink detection profile",
     [](const QString &folder, QString *output) -> Action {
         return profileSave<BlinksDetectParams>(folder, "older.bdp",
                                                "Blinks detection profile (*.bdp)",
                                                typicalBlinkParams(1000.0), output);
     }},
    {"saccade export",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "saccades.txt");
         writeFileBytes(*output, "older export");
         return [output = *output](QString &said) {
             SaccadeExport::TextFile file(output);
             bool written = file.open();
             // The result of writeLine is not looked at, so the loop goes through all 600 lines
             // once the file is open, and a write that failed on the way has to come out in
             // commit.
             for (int i = 0; written && i < 600; ++i)
                 file.writeLine(QStringLiteral("%1\tsaccade line of an export").arg(i));
             // Commit is skipped when the open failed, and the error text is then that of the
             // open.
             written = written && file.commit();
             said = file.errorString();
             return written;
         };
     }},
    {"saccadic activity index",
     [](const QString &folder, QString *output) -> Action {
         *output = inFolder(folder, "activity.vexa");
         writeFileBytes(*output, "older index");
         return [output = *output](QString &said) {
             ActivityIndex::Series series(mainSequenceSaccades(50, false, 1000.0, 5), 1.0, 60000,
                                          3000, 300);
             // The step count comes from the series itself, so the header and the data written
             // under it agree.
             const VexaHeader header
                 = ActivityIndex::outputHeader("d", "p", {}, 300, series.stepCount());
             return ActivityIndex::write(output, header, series, {}, nullptr, {}, &said)
                 == ActivityIndex::Outcome::Written;
         };
     }},
    {"EDF import",
     [](const QString &folder, QString *output) -> Action {
         EdfBuilder::File f = EdfBuilder::edf();
         // EDF headers store their numbers as text, hence the string.
         f.recordCount = "400";
         const QString edf = EdfBuilder::writeInto(folder, f);
         *output = inFolder(folder, "imported.vexa");
         writeFileBytes(*output, "older import");
         return [edf, output = *output](QString &said) {
             BdfConverter converter;
             // The conversion runs only when the header was accepted; the same error string serves
             // both steps.
             const bool written = converter.parseHeader(edf) && converter.convert(output);
             said = converter.errorString();
             return written;
         };
     }},
    {"save wizard, data file",
     [](const QString &folder, QString *output) -> Action {
         const QString source = TestRecording::writeInto(folder, TestRecording::standard());
         *output = inFolder(folder, "part.vexa");
         writeFileBytes(*output, "older part");
         return [source, output = *output](QString &said) {
             VexaReader reader;
             // The source is opened inside the action, so reading it must work while the failure
             // is already in force.
             reader.setFile(VexaString(source), VexaReader::Access::Held);
             const DataFileCopy copy(reader.header(), {0, 1, 2});
             // The range 0 to 9 includes both ends, which makes the ten steps announced here.
             SaveSteps steps(10);
             const SaveOutcome outcome = copy.write(reader, {output, 0, 9}, QString(), steps);
             said = outcome.error;
             return outcome.status == SaveOutcome::Written;
         };
     }},
    {"save wizard, text table",
     [](const QString &folder, QString *output) -> Action {
         const QString source = TestRecording::writeInto(folder, eyeRecording());
         *output = inFolder(folder, "table.txt");
         writeFileBytes(*output, "older table");
         return [source, output = *output](QString &said) {
             VexaReader reader;
             reader.setFile(VexaString(source), VexaReader::Access::Held);
             const TextTable table(reader.header(), {0, 1}, 0, TextTableOptions());
             // Covers all 400 packets of the default recording, 0 to 399, and the number of steps
             // is asked of the table for this same range.
             const SaveFragment f {output, 0, 399};
             SaveSteps steps(table.rowCount(f));
             const SaveOutcome outcome = table.write(reader, f, steps);
             said = outcome.error;
             return outcome.status == SaveOutcome::Written;
         };
     }},
    {"File browser, signal export",
     [](const QString &folder, QString *output) -> Action {
         Recording r = eyeRecording();
         r.channels.removeLast(); // one signal: no choice to make
         const QString source = TestRecording::writeInto(folder, r);
         *output = inFolder(folder, "signal.txt");
         writeFileBytes(*output, "older export");
         auto window = std::make_shared<VodaDiviDidazu>();
         // Opening the recording belongs to the setup, so the action covers nothing but the
         // export.
         window->openFile(source);
         return slotRun(window.get(), "on_buttonExport_clicked",
                        {DialogAnswers::fileWithFilter(*output, "Text file (*.txt)")}, window);
     }},
    {"File browser, gap filling",
     [](const QString &folder, QString *output) -> Action {
         // A packet counter that skips a few values now and then.
         std::vector<double> counter;
         // The counter jumps by three extra values every 50 packets: packet 49 holds 49 and packet
         // 50 holds 53, so 50 to 52 are missing. Over 600 packets that makes 11 gaps and 33
         // missing values.
         for (int p = 0; p < 600; ++p)
             counter.push_back(p + 3 * (p / 50));
         Recording r = eyeRecording(12, 600);
         // Takes the place of the light channel as the second signal, which is why the answer
         // below picks the second row of the list.
         r.channels[1] = TestRecording::valueChannel("Packet counter", 10, 1000, 2, 1, 2, counter);
         const QString source = TestRecording::writeInto(folder, r);
         *output = inFolder(folder, "filled.vexa");
         writeFileBytes(*output, "older copy");
         auto window = std::make_shared<VodaDiviDidazu>();
         window->openFile(source);
         // Acts as the user would while the dialog is up: it selects the row in the dialog's own
         // tree and then returns the code for accepting it.
         const DialogAnswers::Answer counterRow = [](DialogSeam::Request &request) -> QVariant {
             auto *list = request.dialog->findChild<QTreeWidget *>(QStringLiteral("list"));
             list->setCurrentItem(list->topLevelItem(1));
             return int(QDialog::Accepted);
         };
         return slotRun(window.get(), "on_buttonFillGaps_clicked",
                        {counterRow, answer(65536),
                         DialogAnswers::fileWithFilter(*output, "Vexa data file (*.vexa)"),
                         answer(0)},
                        window);
     }},
    {"processed data file",
     [](const QString &folder, QString *output) -> Action {
         const QString source = TestRecording::writeInto(folder, eyeRecording());
         *output = inFolder(folder, "processed.vexa");
         writeFileBytes(*output, "older processed file");
         return [source, output = *output](QString &said) {
             VexaReader reader;
             reader.setFile(VexaString(source), VexaReader::Access::Held);
             const VexaHeader &header = reader.header();
             QVector<SignalDescriptor> table;
             for (const SignalDescriptor &d : header.signalList())
                 table << d;
             const QVector<OutputSignal> copied = sourceSignals(table);
             // The header is built from the same signal list that is copied, with the source's
             // packet count, so both describe the same data.
             return writeProcessedFile(reader, output,
                                       processedHeader(copied, header.packetCount(), output),
                                       copied, &said)
                 == ProcessedWrite::Written;
         };
     }},
    {"analysis results table",
     [](const QString &folder, QString *output) -> Action {
         const QString source = TestRecording::writeInto(folder, eyeRecording());
         *output = inFolder(folder, "results.txt");
         writeFileBytes(*output, "older results");
         auto dlg = std::make_shared<DataAnalysisDlg>();
         return [dlg, output = *output](QString &said) {
             QList<AnalysisPeriod> periods;
             for (int i = 0; i < 100; ++i) {
                 AnalysisPeriod p;
                 p.name = QStringLiteral("period %1").arg(i);
                 periods << p;
             }
             // Never read: it only catches boxes and warnings while the write runs, as the outcome
             // comes from the return value and the report field.
             Reports quiet;
             return TestFullDisk::writeResults(*dlg, output, periods, said);
         };
     }},
};

} // namespace

void TestFullDisk::initTestCase()
{
    // Points the program at files of its own before any window is made. If this fails, Qt Test
    // does not run the test functions.
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
    QVERIFY(appConfig.setSignalsFile(m_settings.filePath(QStringLiteral("settings.sig"))));
}

void TestFullDisk::failedWriteKeepsTheOlderFile_data()
{
    // Both columns are plain indexes, into the writers table and into the room names below, so the
    // table's function objects need not be test data.
    QTest::addColumn<int>("writer");
    // Under a file size limit 0: none, 1: half the last 16 KiB, 2: all but the
    // last byte; 3: all, but the sync fails; 4: a disk that fills half-way
    QTest::addColumn<int>("room");
    // The position in this list is the room number that the test compares against, so the order
    // must stay in step with it.
    const char *const rooms[] = {"0 bytes free", "full in the last 16 KiB", "last byte missing",
                                 "sync fails", "disk full half-way"};
    for (int w = 0; w < int(std::size(writers)); ++w) {
        for (int room = 0; room < int(std::size(rooms)); ++room)
            QTest::addRow("%s, %s", writers[w].name, rooms[room]) << w << room;
    }
}

void TestFullDisk::failedWriteKeepsTheOlderFile()
{
    QFETCH(int, writer);
    QFETCH(int, room);
    const Writer &w = writers[writer];

    // The size of the new output, written where the room suffices.
    qint64 size = 0;
    {
        // The scratch run has its own block, so its folder and the action with its window are gone
        // before the real run begins.
        QTemporaryDir scratch;
        QString output;
        const Action write = w.setUp(scratch.path(), &output);
        const QByteArray older = fileBytes(output);
        QString said;
        // The writer must succeed with enough room; otherwise a failure further down would prove
        // nothing about the full disk.
        QVERIFY2(write(said), qPrintable(said));
        size = QFileInfo(output).size();
        // If the new output equalled the older one, the later comparison could not tell a kept
        // file from a replaced one.
        QVERIFY(fileBytes(output) != older);
    }
    QVERIFY(size > 0);

    // Only the half-way case needs a real small disk; where none can be mounted, the row is
    // skipped, not failed.
    std::unique_ptr<SmallDisk> disk(room == 4 ? new SmallDisk : nullptr);
    if (disk && !disk->isMounted())
        QSKIP(qPrintable(disk->reason()));
    QTemporaryDir dir;
    const QString folder = disk ? disk->folder() : dir.path();
    QString output;
    // Done while there is still room, so that the inputs and the older output are complete.
    const Action write = w.setUp(folder, &output);
    const QByteArray older = fileBytes(output);
    QVERIFY(!older.isEmpty());
    // Taken after the setup, so inputs count as expected and only leftovers of the failed write,
    // such as a temporary file, make a difference.
    const QStringList before = folderEntries(folder);
    // For an output of 100000 bytes, room 1 allows 91808, and for one of 4000 it allows 2000,
    // since a short file is halved. The value is not used for rooms 3 and 4.
    const qint64 limit = room == 0 ? 0
        : room == 1                ? size - qMin<qint64>(size, 16384) / 2
                                   : size - 1;
    bool written = true;
    QString said;
    if (room == 3) {
        // The failure is in force only inside this block, so the comparisons further down read the
        // files normally.
        FailingSync failing;
        written = write(said);
        // Shows that the writer did ask for a sync; without this, a failure with some other cause
        // would pass as the one tested.
        QVERIFY(FailingSync::failures() > 0);
    } else if (disk) {
        // The room is measured out after the setup, because the inputs and the older output take
        // space on the same disk.
        QVERIFY(disk->leaveRoom(size / 2));
        written = write(said);
    } else {
        // The limit holds for the size of a single file, not for the whole disk, and it ends with
        // the block, before the results are compared.
        FileSizeLimit full {rlim_t(limit)};
        QVERIFY(full.isActive());
        written = write(said);
    }
    QVERIFY2(!written, "the failed write was not reported");
    // Byte for byte the older content, so an output that was emptied or cut short fails here as
    // well.
    QCOMPARE(fileBytes(output), older);
    QCOMPARE(folderEntries(folder), before);
    // What the user or the caller is told names the system's reason.
    const int error = room == 3 ? EIO : disk ? ENOSPC : EFBIG;
    QVERIFY2(said.contains(QString::fromLocal8Bit(strerror(error))), qPrintable(said));
}

// A header written in place (a calibration from version 6 on, the packet
// count repair) cannot keep the older bytes, but a sync that fails is
// reported, not taken as a save.
void TestFullDisk::inPlaceWriteReportsAFailedSync()
{
    QTemporaryDir dir;
    Recording r = eyeRecording(12, 400);
    const QString path = TestRecording::writeInto(dir.path(), r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(path)));
    // A copy made before the description changes; the packet count repair below works from it and
    // not from the reader's header.
    VexaHeader header = reader.header();
    reader.header().setDescription(VexaString("a new description"));
    {
        // Stays in force over both writes, so the failures add up to the two counted at the end of
        // the block.
        FailingSync failing;
        QVERIFY(!reader.updateHeader());
        QVERIFY2(reader.lastError().toQString().contains(QString::fromLocal8Bit(strerror(EIO))),
                 qPrintable(reader.lastError().toQString()));
        // The count went into the file before the sync failed: the repair
        // says the file may have changed, with the system's reason.
        QString reason;
        QCOMPARE(writePacketCount(path, header, 300, &reason), PacketCountWrite::MayHaveChanged);
        QVERIFY2(reason.contains(QString::fromLocal8Bit(strerror(EIO))), qPrintable(reason));
        // Each write's sync (the recording's lock writes nothing).
        QCOMPARE(FailingSync::failures(), 2);
    }
    // The same change goes through once syncs work again, so the reader is still usable after the
    // failure and the sync was its only cause.
    QVERIFY(reader.updateHeader());
}

// The count is in the header once the write began: the box says the file may
// have changed, not that it was left as it was, and gives the system's reason.
void TestFullDisk::repairWhoseSyncFailsSaysTheFileMayHaveChanged()
{
    QTemporaryDir dir;
    Recording r = TestRecording::standard(12);
    // The header announces 7 packets while 12 are written; this mismatch is what makes opening the
    // file offer a repair.
    r.packetCount = 7;
    r.packetsWritten = 12;
    const QString path = TestRecording::writeInto(dir.path(), r);
    // Declared before the window and so destroyed after it, which keeps the answers in place for
    // the window's whole life.
    DialogAnswers dialogs;
    dialogs.push(QVariant(int(QMessageBox::Yes))); // repair it
    // Closes the box that reports the failed repair.
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    VodaDiviDidazu window;
    {
        FailingSync failing;
        // The question, the repair and the report all happen within this call, so the failing sync
        // has to surround it.
        window.openFile(path);
    }
    // Exactly the question and the report: one box fewer would mean a silent failure, one more an
    // unexpected message.
    QCOMPARE(dialogs.requests().size(), 2);
    const DialogSeam::Request &box = dialogs.requests().last();
    QCOMPARE(box.text,
             QStringLiteral("Can't repair file \"%1\": writing the new packet count into its "
                            "header failed, so the file may have changed.")
                 .arg(path));
    QVERIFY2(box.detail.contains(QString::fromLocal8Bit(strerror(EIO))), qPrintable(box.detail));
}

// Supplies the main function with the application object that the windows need. The moc file is
// included after it because the test class with its Q_OBJECT macro is declared in a source file,
// not in a header.
QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
