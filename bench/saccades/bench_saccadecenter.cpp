// The Saccades browser on an hour of binocular eye movements at 1000 Hz:
// load and detect in an offscreen window against the detector alone on the
// same four signals, and a redraw of a 60-second window with the saccade
// and blink overlay against the same redraw without saccades; the result
// saved and opened again against a detection run, and the Select saccades
// table of all saccades. Run with
// QT_QPA_PLATFORM=offscreen; the recording is written once beside the
// system's temporary files and reused.
//
// With --pauses [hours]: the longest pause of the window's events while
// Detect and the saccade-file open work on a long recording (8 hours unless
// given: the hour's packets over and over), which is how long the window and
// its progress go without painting.

#include "appconfig.h"
#include "benchrecording.h"
#include "benchtiming.h"
#include "detectionrun.h"
#include "dialoganswers.h"
#include "eyerecording.h"
#include "inifile.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadedetector.h"
#include "vectorstate.h"
#include "vexareader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

const quint32 rate = 1000;
const quint32 packets = 36000; // an hour of 100 ms packets

// Thresholds as a user enters them, for the generated movements.
const SaccadeDetectionParams saccadeParams {20, 30, 10, 200, 20.0, 50.0, 1000.0, 1.0, 60.0};
const BlinkDetectionParams blinkParams {100.0, 100.0, 20.0, 150, 5.0, 0.5, 2.0, 50, 500};

TestRecording::Recording eyeRecording(bool withSamples)
{
    QVector<EyeRecording::Signal> eyes;
    if (withSamples) {
        eyes = EyeRecording::binocular(BinocularGenerator::random(rate, 3600.0, 2024).render());
    } else {
        eyes = EyeRecording::binocular(BinocularSignals());
    }
    TestRecording::Recording r = EyeRecording::recording(eyes, rate);
    r.packetCount = packets;
    return r;
}

bool ensureRecording(const QString &path)
{
    if (QFileInfo(path).size() == BenchRecording::fileSize(eyeRecording(false)))
        return true;
    std::printf("writing %s once...\n", qPrintable(path));
    return BenchRecording::ensure(path, eyeRecording(true));
}

// The thresholds in the settings file of the run, no question about the
// eye signals, a 60-second time window.
bool storeSettings(QTemporaryDir &settings)
{
    appConfig.setConfigFile(settings.filePath(QStringLiteral("vexamanager3.ini")));
    IniFile ini;
    ini.setGroup(SaccadeCenter::settingsGroup());
    ini.writeBool(QStringLiteral("ask_for_signals_selection_confirmation"), false);
    ini.setValue(QStringLiteral("sacc_det_params"),
                 SaccadeDetectionParams::toString(saccadeParams).toQString());
    ini.setValue(QStringLiteral("blink_det_params"),
                 BlinkDetectionParams::toString(blinkParams).toQString());
    ini.writeDouble(QStringLiteral("time_window"), 60000.0);
    return ini.save(appConfig.configFile());
}

// The recording for every file opened, the saccade file for every one saved.
void answerWithFiles(DialogAnswers &answers, const QString &recording, const QString &saccFile)
{
    answers.setFallback([recording, saccFile](DialogSeam::Request &r) {
        if (r.kind == DialogSeam::Request::OpenFile)
            return QVariant(recording);
        return r.kind == DialogSeam::Request::SaveFile ? QVariant(saccFile) : QVariant();
    });
}

// The window as the benchmarks measure it, drawn once.
void showWindow(SaccadeCenter &w)
{
    w.resize(1301, 761);
    w.show();
    QCoreApplication::processEvents();
}

} // namespace

class BenchSaccadeCenter
{
public:
    static int run(const QString &recording);
    static int pauses(const QString &recording, int hours);

private:
    // Redraws of 60-second windows spread over the hour, visible plots painted.
    static double redrawMs(SaccadeCenter &w)
    {
        return bestMilliseconds(1, [&w] {
            for (int k = 1; k <= 20; ++k) {
                w.scrollTime->setValue(k * 170000);
                w.tabPlot->currentWidget()->repaint();
            }
        }) / 20;
    }
};

int BenchSaccadeCenter::run(const QString &recording)
{
    QTemporaryDir settings;
    if (!storeSettings(settings))
        return 1;

    // The detector alone, on the four positions as the window reads them.
    std::vector<double> positions[4];
    const double readMs = bestMilliseconds(3, [&] {
        for (unsigned i = 0; i < 4; ++i)
            VexaReader::readSignal(VexaString(recording), i, positions[i], true);
    });
    std::vector<BlinkRecord> blinks;
    std::vector<VexaSaccade> found;
    const auto alone = [&] {
        // On the same terms as the window's run, which clears this first.
        clearUpperVectorState();
        found = SaccadeDetector::detectBinocular(
            DetectionRun::perSample(saccadeParams, rate), DetectionRun::perSample(blinkParams, rate),
            positions[2], positions[3], positions[0], positions[1], blinks, false);
    };

    const QString saccFile = settings.filePath(QStringLiteral("bench.sacc"));
    DialogAnswers answers;
    answerWithFiles(answers, recording, saccFile);
    SaccadeCenter w;
    showWindow(w);
    const auto loadAndDetect = [&w] {
        w.actionFileSave->setEnabled(false);
        w.actionFileDetect->trigger();
        w.tabPlot->currentWidget()->repaint();
    };
    // Taken in turns, so that both meet the same load of a shared machine.
    double aloneMs = 1e300;
    double loadMs = 1e300;
    double firstLoadMs = 0.0;
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        aloneMs = std::min(aloneMs, bestMilliseconds(1, alone));
        const double ms = bestMilliseconds(1, loadAndDetect);
        if (round == 0)
            firstLoadMs = ms;
        loadMs = std::min(loadMs, ms);
    }
    const int saccadeCount = w.saccades.size();
    const int blinkCount = w.blinks.size();
    const int dialogsOfDetection = answers.requests().size();

    // The result saved, then opened again in turns with a detection run:
    // reading the saccade file and the four signals with its calibration.
    w.actionFileSaveAs->trigger();
    const auto openSaved = [&w, &saccFile] {
        w.openSaccadeFile(saccFile);
        w.tabPlot->currentWidget()->repaint();
    };
    double openMs = 1e300;
    double detectMs = 1e300;
    for (int round = 0; round < rounds; ++round) {
        openMs = std::min(openMs, bestMilliseconds(1, openSaved));
        detectMs = std::min(detectMs, bestMilliseconds(1, loadAndDetect));
    }
    openSaved();
    const bool reopened = w.saccades.size() == saccadeCount && w.blinks.size() == blinkCount;
    // The Select saccades table of every saccade, built and closed unanswered.
    const double tableMs = bestMilliseconds(3, [&w] { w.selectSaccades(w.saccades); });
    int shown = 0;
    w.scrollTime->setValue(170000);
    for (int d = 0; d < w.tracksInUse; ++d)
        shown += w.tracks[d].plot->curveCount() - 1;

    // In turns as well: with the overlay, then with no saccades or blinks.
    const QList<VexaSaccade> saccades = w.saccades;
    const QList<BlinkRecord> blinkList = w.blinks;
    double overlayMs = 1e300;
    double plainMs = 1e300;
    for (int round = 0; round < rounds; ++round) {
        w.saccades = saccades;
        w.blinks = blinkList;
        w.currentSaccade = 0;
        overlayMs = std::min(overlayMs, redrawMs(w));
        w.saccades.clear();
        w.blinks.clear();
        w.currentSaccade = -1;
        plainMs = std::min(plainMs, redrawMs(w));
    }

    std::printf("detector alone: %d saccades, %d blinks in %.0f ms (reading the four signals "
                "%.0f ms)\n",
                int(found.size()), int(blinks.size()), aloneMs, readMs);
    std::printf("window load and detect: %d saccades, %d blinks in %.0f ms = %.2f x the "
                "detector alone (goal at most 2)%s\n",
                saccadeCount, blinkCount, loadMs, loadMs / aloneMs,
                dialogsOfDetection == rounds ? "" : " [unexpected dialogs]");
    std::printf("the first load, into memory the process never used before: %.0f ms = %.2f x\n",
                firstLoadMs, firstLoadMs / aloneMs);
    std::printf("redraw of 60 s: %.1f ms with %d overlay curves on the plots, %.1f ms without "
                "saccades = %.2f x (goal at most 1.5)\n",
                overlayMs, shown, plainMs, overlayMs / plainMs);
    std::printf("open the saved saccade file: %.0f ms = %.2f x load and detect in the same turns "
                "(%.0f ms) (goal at most 1)%s\n",
                openMs, openMs / detectMs, detectMs, reopened ? "" : " [lists differ]");
    std::printf("Select saccades table of %d saccades: %.0f ms = %.2f x the detector alone\n",
                saccadeCount, tableMs, tableMs / aloneMs);
    return 0;
}

// The longest time between two passes of the event loop while work runs,
// in milliseconds, overall and while a progress was shown at both; the
// passes.
struct Pauses
{
    double longestMs = 0.0;
    double longestShownMs = 0.0;
    int passes = 0;
    double totalMs = 0.0;
};

bool progressShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
            return true;
    }
    return false;
}

Pauses pausesOf(const std::function<void()> &work)
{
    Pauses p;
    QElapsedTimer clock;
    qint64 last = 0;
    bool shownAtLast = false;
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const bool shown = progressShown();
        p.longestMs = std::max(p.longestMs, (now - last) / 1e6);
        if (shown && shownAtLast)
            p.longestShownMs = std::max(p.longestShownMs, (now - last) / 1e6);
        shownAtLast = shown;
        last = now;
        ++p.passes;
    });
    pass.start();
    clock.start();
    work();
    const qint64 end = clock.nsecsElapsed();
    p.longestMs = std::max(p.longestMs, (end - last) / 1e6);
    p.totalMs = end / 1e6;
    return p;
}

int BenchSaccadeCenter::pauses(const QString &hourRecording, int hours)
{
    TestRecording::Recording r = eyeRecording(false);
    r.packetCount = packets * quint32(hours);
    const QString recording
        = QDir::temp().filePath(QStringLiteral("vexa_bench_binocular_1000hz_%1h.vexa").arg(hours));
    std::printf("writing %s unless there...\n", qPrintable(recording));
    if (!BenchRecording::ensureRepeated(recording, r, hourRecording, eyeRecording(false)))
        return 1;
    QTemporaryDir settings;
    if (!storeSettings(settings))
        return 1;
    const QString saccFile = settings.filePath(QStringLiteral("long.sacc"));
    DialogAnswers answers;
    answerWithFiles(answers, recording, saccFile);
    SaccadeCenter w;
    showWindow(w);
    const Pauses detect = pausesOf([&w] { w.actionFileDetect->trigger(); });
    w.actionFileSaveAs->trigger();
    w.actionFileSave->setEnabled(false);
    const Pauses open = pausesOf([&w, &saccFile] { w.openSaccadeFile(saccFile); });
    for (const auto &[name, p] : {std::make_pair("detect", detect), std::make_pair("open", open)})
        std::printf("%s on %d hours (%d saccades): longest pause of the events %.0f ms, while "
                    "its progress was shown %.0f ms; %d passes in %.1f s\n",
                    name, hours, w.saccades.size(), p.longestMs, p.longestShownMs, p.passes,
                    p.totalMs / 1000.0);
    return 0;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString recording
        = QDir::temp().filePath(QStringLiteral("vexa_bench_binocular_1000hz.vexa"));
    if (!ensureRecording(recording)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(recording));
        return 1;
    }
    if (argc > 1 && QByteArray(argv[1]) == "--pauses")
        return BenchSaccadeCenter::pauses(recording,
                                          argc > 2 ? std::max(1, std::atoi(argv[2])) : 8);
    return BenchSaccadeCenter::run(recording);
}
