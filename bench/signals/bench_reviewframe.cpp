// Loading the hour-long benchmark recording into an offscreen Signals
// browser, the memory it takes, and redraws of the whole recording and of a
// 10-second window; then the same for a day, the hour's packets repeated 24
// times. Run with QT_QPA_PLATFORM=offscreen; the recordings are written once
// beside the system's temporary files and reused.

#include "appconfig.h"
#include "benchrecording.h"
#include "dialoganswers.h"
#include "reviewframe.h"
#include "vexareader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cstdio>

// A figure of a /proc/self file in bytes (-1 where there is none).
static qint64 procBytes(const char *file, const QByteArray &key)
{
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

static qint64 residentBytes()
{
    return procBytes("/proc/self/status", "VmRSS:");
}

// Memory backed by transparent huge pages.
static qint64 hugePageBytes()
{
    return procBytes("/proc/self/smaps_rollup", "AnonHugePages:");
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

static qint64 sampleBytes(const TestRecording::Recording &r)
{
    qint64 bytes = 0;
    for (const TestRecording::Channel &c : r.channels)
        bytes += qint64(c.sampleSize) * c.samplesPerPacket * r.packetCount;
    return bytes;
}

// Every signal of the file read through readSignal, in ms.
static double readEverySignalMs(const QString &path, int signalCount)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < signalCount; ++i) {
        QVector<double> samples;
        VexaReader::readSignal(path, unsigned(i), samples, false);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Loads the recording into a new window and prints its figures. readPeerMs
// is what reading its signals through readSignal costs (peerText says how
// it was measured); < 0: measure it here, after the window is gone. Returns
// the peer.
static double measure(const char *name, const QString &path, const TestRecording::Recording &r,
                    double readPeerMs, const char *peerText)
{
    const qint64 samples = sampleBytes(r);
    std::printf("%s: %s, %lld bytes of samples in %d signals\n", name, qPrintable(path), samples,
                int(r.channels.size()));
    DialogAnswers answers; // no question is expected; any would be cancelled
    double loadMs = 0, full = 0, window10 = 0;
    qint64 grown = 0;
    {
        ReviewFrame window;
        window.resize(1301, 761);
        window.show();
        QCoreApplication::processEvents();
        const qint64 before = residentBytes();
        const qint64 hugeBefore = hugePageBytes();
        QElapsedTimer timer;
        timer.start();
        window.loadFile(path);
        window.repaint(); // the closing redraw renders with this paint
        loadMs = timer.nsecsElapsed() / 1e6;
        grown = residentBytes() - before;
        std::printf("  load: %.0f ms\n", loadMs);
        std::printf("  memory grown by loading: %.1f MB, %.1f MB of it in huge pages%s\n",
                    grown / 1e6, (hugePageBytes() - hugeBefore) / 1e6,
                    answers.requests().isEmpty() ? "" : " [a dialog was asked]");
        const double total = window.rangeSelector->maxValue();
        full = redrawMs(window, total / 2, total);
        // The load ends with one redraw of the whole recording.
        std::printf("  load without its closing redraw: about %.0f ms\n", loadMs - full);
        std::printf("  redraw of the whole recording: %.1f ms\n", full);
        window10 = redrawMs(window, total / 2, 10.0);
        std::printf("  redraw of a 10-second window: %.2f ms\n", window10);
    }
    if (readPeerMs < 0)
        readPeerMs = readEverySignalMs(path, int(r.channels.size()));
    std::printf("  readSignal of every signal (%s): %.0f ms\n", peerText, readPeerMs);
    std::printf("  ratios: whole recording / 10-second window redraw %.2f (goal at most 5), "
                "load / readSignal of every signal %.2f (goal at most 2), "
                "memory grown / samples %.2f (goal at most 1.3)\n",
                full / window10, loadMs / readPeerMs, double(grown) / double(samples));
    std::fflush(stdout);
    return readPeerMs;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString hour = QDir::temp().filePath(QStringLiteral("vexa_bench_recording.vexa"));
    if (!BenchRecording::ensure(hour)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(hour));
        return 1;
    }
    QTemporaryDir settings;
    appConfig.setConfigFile(settings.filePath(QStringLiteral("vexamanager.ini")));
    appConfig.setSignalsFile(settings.filePath(QStringLiteral("vexamanager3.sig")));

    const TestRecording::Recording hourRecording = BenchRecording::recording();
    const double hourReadMs = measure("hour", hour, hourRecording, -1, "this file");

    // A day does not fit one QVector<double> per signal, so its peer is the
    // hour's readSignal times 24: the same samples, read the same way.
    const QString day = QDir::temp().filePath(QStringLiteral("vexa_bench_recording_day.vexa"));
    const TestRecording::Recording dayRecording = BenchRecording::day();
    const qint64 daySize = BenchRecording::fileSize(dayRecording);
    if (QFileInfo(day).size() != daySize) {
        const QStorageInfo storage(QDir::tempPath());
        if (storage.bytesAvailable() < 2500000000LL) {
            std::printf("day: skipped, %s has %.2f GB free and the day's recording needs 2.5 GB\n",
                        qPrintable(QDir::tempPath()), storage.bytesAvailable() / 1e9);
            return 0;
        }
        std::printf("day: writing %s (%.2f GB) once\n", qPrintable(day), daySize / 1e9);
        std::fflush(stdout);
        if (!BenchRecording::ensureDay(day, hour)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(day));
            return 1;
        }
    }
    measure("day", day, dayRecording, hourReadMs * 24,
            "the hour's, measured above, times 24");
    return 0;
}
