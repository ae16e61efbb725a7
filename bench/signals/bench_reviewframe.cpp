// Loading recordings into the Signals browser: the load its reader runs
// (header, typed samples, block summaries, audio candidates) against a plain
// sequential read of the same file in the same run, then the load into an
// offscreen window with its closing redraw, the memory it takes, and redraws
// of the whole recording and of a 10-second window. Three recordings: the
// noise hour (every sample hash noise), the realistic hour (generated eyes,
// head, pulse and speech) and a day, the noise hour's packets repeated 24
// times. Run with QT_QPA_PLATFORM=offscreen; the noise hour and the day are
// written once beside the system's temporary files and reused.

#include "appconfig.h"
#include "benchrecording.h"
#include "benchtiming.h"
#include "demorecording.h"
#include "dialoganswers.h"
#include "recordingreader.h"
#include "reviewframe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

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

// The bytes of every signal's samples, from the file's header.
static qint64 sampleBytes(const VexaHeader &h)
{
    qint64 bytes = 0;
    for (unsigned s = 0; s < h.signalCount(); ++s)
        bytes += qint64(h.signal(s).sampleSize) * qint64(h.signalSampleCount(s));
    return bytes;
}

// What the window's reader does between the file's name and the plots;
// the samples are released outside the timed part.
static double readerLoadMs(const QString &path, QVector<SignalSamples> &samples)
{
    QElapsedTimer timer;
    timer.start();
    RecordingReader recording;
    if (!recording.open(path)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(recording.reason()));
        return -1;
    }
    const int audio = recording.audioCandidates().size();
    recording.readSamples();
    samples = recording.takeSamples();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (audio != 1 || samples.isEmpty())
        std::fprintf(stderr, "%s: unexpected audio candidates or samples\n", qPrintable(path));
    return ms;
}

// Prints the recording's figures; runs: how often the reader's load is timed.
static void measure(const char *name, const QString &path, int runs)
{
    VexaHeader header;
    if (!header.load(VexaString(path))) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return;
    }
    const qint64 samples = sampleBytes(header);
    std::printf("%s: %s, %.1f MB, %lld bytes of samples in %u signals\n", name, qPrintable(path),
                QFileInfo(path).size() / 1e6, samples, header.signalCount());
    plainRead(path); // into the page cache
    // The window first: its memory figure is that of a fresh process.
    DialogAnswers answers; // no question is expected; any would be cancelled
    double windowMs = 0, full = 0, window10 = 0;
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
        windowMs = timer.nsecsElapsed() / 1e6;
        grown = residentBytes() - before;
        std::printf("  load into the window, closing redraw included: %.0f ms\n", windowMs);
        std::printf("  memory grown by loading: %.1f MB, %.1f MB of it in huge pages%s\n",
                    grown / 1e6, (hugePageBytes() - hugeBefore) / 1e6,
                    answers.requests().isEmpty() ? "" : " [a dialog was asked]");
        const double total = window.rangeSelector->maxValue();
        full = redrawMs(window, total / 2, total);
        std::printf("  redraw of the whole recording: %.1f ms\n", full);
        window10 = redrawMs(window, total / 2, 10.0);
        std::printf("  redraw of a 10-second window: %.2f ms\n", window10);
    }
    const double plainMs = bestMilliseconds(qMax(runs, 3), [&path] { plainRead(path); });
    double loadMs = 1e300;
    for (int i = 0; i < runs; ++i) {
        QVector<SignalSamples> loaded;
        loadMs = qMin(loadMs, readerLoadMs(path, loaded));
    }
    std::printf("  plain sequential read: %.1f ms\n", plainMs);
    std::printf("  reader's load (header, samples, summaries, audio candidates), best of %d: "
                "%.1f ms\n",
                runs, loadMs);
    std::fflush(stdout);

    std::printf("  ratios: reader's load / plain read %.2f (goal at most 10), "
                "window load / plain read %.2f, "
                "memory grown / samples %.2f (goal at most 1.3), "
                "whole recording / 10-second window redraw %.2f (goal at most 5)\n",
                loadMs / plainMs, windowMs / plainMs, double(grown) / double(samples),
                full / window10);
    std::fflush(stdout);
}

int main(int argc, char *argv[])
{
    // A fixed threshold keeps glibc from serving later loads from memory
    // that earlier ones gave back, so every memory figure is a fresh one.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QApplication app(argc, argv);
    const QString hour = QDir::temp().filePath(QStringLiteral("vexa_bench_recording.vexa"));
    if (!BenchRecording::ensure(hour)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(hour));
        return 1;
    }
    // The realistic hour is written anew on every run, so it is always the
    // demo recording of this build, and removed with the folder.
    QTemporaryDir settings;
    const QString realistic = settings.filePath(QStringLiteral("realistic.vexa"));
    QElapsedTimer writing;
    writing.start();
    if (!DemoRecording::write(realistic, 3600)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(realistic));
        return 1;
    }
    std::printf("realistic hour: written in %.1f s\n", writing.nsecsElapsed() / 1e9);
    appConfig.setConfigFile(settings.filePath(QStringLiteral("vexamanager.ini")));
    appConfig.setSignalsFile(settings.filePath(QStringLiteral("vexamanager3.sig")));

    measure("noise hour", hour, 5);
    measure("realistic hour", realistic, 5);

    const QString day = QDir::temp().filePath(QStringLiteral("vexa_bench_recording_day.vexa"));
    const qint64 daySize = BenchRecording::fileSize(BenchRecording::day());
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
    measure("day", day, 2);
    return 0;
}
