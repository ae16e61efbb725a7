// Opening the hour-long benchmark recording in an offscreen File browser and
// repairing a too-low packet count in a copy of it, each against a plain
// sequential read of the same file and a bare header load in the same run.
// Run with QT_QPA_PLATFORM=offscreen; the recording is written once beside
// the system's temporary files and reused.

#include "appconfig.h"
#include "benchrecording.h"
#include "dialoganswers.h"
#include "packetcountrepair.h"
#include "vexaheader.h"
#include "vodadivididazu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

// Best of n runs, in milliseconds.
static double bestMs(int n, const std::function<void()> &task)
{
    double best = 1e300;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer timer;
        timer.start();
        task();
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
    QTemporaryDir dir;
    appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini")));
    const QString copy = dir.filePath(QStringLiteral("stopped.vexa"));
    if (!QFile::copy(recording, copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(recording));
        return 1;
    }
    DialogAnswers answers;
    answers.setFallback([](DialogSeam::Request &) { return QVariant(int(QMessageBox::Yes)); });

    std::vector<char> buffer(1 << 20);
    const double plainRead = bestMs(5, [&] {
        QFile file(recording);
        if (!file.open(QIODevice::ReadOnly))
            return;
        while (file.read(buffer.data(), qint64(buffer.size())) > 0) {
        }
    });
    const double headerLoad = bestMs(20, [&] {
        VexaHeader header;
        header.load(VexaString(recording));
    });

    VodaDiviDidazu window;
    window.show();
    const double open = bestMs(20, [&] { window.openFile(recording); });

    VexaHeader header;
    header.load(VexaString(copy));
    const quint32 count = header.packetCount();
    int repaired = 0;
    // Each run first lowers the count, then opens the file with its repair.
    const double lower = bestMs(20, [&] {
        header.setPacketCount(count);
        writePacketCount(copy, header, count - 10);
    });
    const double openAndRepair = bestMs(20, [&] {
        header.setPacketCount(count);
        writePacketCount(copy, header, count - 10);
        window.openFile(copy);
        repaired += window.labelCount->text() == QString::number(count);
    });

    std::printf("recording: %s, %lld bytes, %u packets\n", qPrintable(recording),
                qlonglong(QFile(recording).size()), count);
    std::printf("plain sequential read:    %8.3f ms  ratio 1\n", plainRead);
    std::printf("header load:              %8.3f ms  ratio %.4f\n", headerLoad,
                headerLoad / plainRead);
    std::printf("open in the File browser: %8.3f ms  ratio %.4f (%.1f header loads)\n", open,
                open / plainRead, open / headerLoad);
    std::printf("open with repair:         %8.3f ms  ratio %.4f (%.1f header loads)%s\n",
                openAndRepair - lower, (openAndRepair - lower) / plainRead,
                (openAndRepair - lower) / headerLoad, repaired == 20 ? "" : " [not repaired]");
    return 0;
}
