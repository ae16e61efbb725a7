// Loading the hour-long benchmark recording into an offscreen Signals
// browser, the memory it takes, and redraws of the whole recording and of a
// 10-second window. Run with QT_QPA_PLATFORM=offscreen; the recording is
// written once beside the system's temporary files and reused.

#include "appconfig.h"
#include "benchrecording.h"
#include "dialoganswers.h"
#include "reviewframe.h"
#include "vexareader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

static qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

static double redrawMs(ReviewFrame &window, double position, double range)
{
    window.rangeSelector->setSelectorRange(range);
    window.rangeSelector->setSelectorPosition(position);
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(&window, "on_rangeSelector_selectorRangeChange",
                                  Q_ARG(double, range));
        window.repaint(); // the plot renders with its next paint

        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString recording = QDir::temp().filePath(QStringLiteral("vexa_bench_recording.vexa"));
    if (!BenchRecording::ensure(recording)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(recording));
        return 1;
    }
    QTemporaryDir settings;
    appConfig.setConfigFile(settings.filePath(QStringLiteral("vexamanager.ini")));
    appConfig.setSignalsFile(settings.filePath(QStringLiteral("vexamanager3.sig")));
    DialogAnswers answers; // no question is expected; any would be cancelled

    const TestRecording::Recording r = BenchRecording::recording();
    qint64 sampleBytes = 0;
    for (const TestRecording::Channel &c : r.channels)
        sampleBytes += qint64(c.sampleSize) * c.samplesPerPacket * r.packetCount;

    ReviewFrame window;
    window.resize(1301, 761);
    window.show();
    QCoreApplication::processEvents();
    const qint64 before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    window.loadFile(recording);
    window.repaint(); // the closing redraw renders with this paint
    const double loadMs = timer.nsecsElapsed() / 1e6;
    const qint64 grown = residentBytes() - before;

    std::printf("recording: %s, %lld bytes of samples in %d signals\n", qPrintable(recording),
                sampleBytes, int(r.channels.size()));
    std::printf("load: %.0f ms (goal under 2000 ms)\n", loadMs);
    std::printf("memory grown by loading: %.1f MB = %.2f x the samples (goal under 2)%s\n",
                grown / 1e6, double(grown) / double(sampleBytes),
                answers.requests().isEmpty() ? "" : " [a dialog was asked]");
    const double total = window.rangeSelector->maxValue();
    const double full = redrawMs(window, total / 2, total);
    // The load ends with one redraw of the whole recording.
    std::printf("load without its closing redraw: about %.0f ms\n", loadMs - full);
    std::printf("redraw of the whole recording: %.1f ms (goal under 100 ms)\n", full);
    const double window10 = redrawMs(window, total / 2, 10.0);
    std::printf("redraw of a 10-second window: %.2f ms (goal under 10 ms)\n", window10);

    // Peers measured in the same run: every signal read through readSignal.
    timer.restart();
    for (int i = 0; i < int(r.channels.size()); ++i) {
        QVector<double> samples;
        VexaReader::readSignal(recording, unsigned(i), samples, false);
    }
    const double readMs = timer.nsecsElapsed() / 1e6;
    std::printf("ratios: whole recording / 10-second window redraw %.2f (goal at most 5), "
                "load / readSignal of every signal %.2f (goal at most 2), "
                "memory grown / samples %.2f (goal at most 1.3)\n",
                full / window10, loadMs / readMs, double(grown) / double(sampleBytes));
    return 0;
}
