// A large file saved in place (it has a second name): each save copies the
// older bytes first, writes the new ones into the file and syncs both. Prints
// the time of each save and the best, for a file of the size given in MiB
// (2048 by default) in the folder given (a temporary one by default), and the
// best as a ratio to a plain write of as many bytes into a new file, synced,
// timed beside it in the same run.

#include "filewrite.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

const int Piece = 1 << 20;

// Writes size MiB of the letter to the device, a piece at a time.
bool fill(QIODevice &device, qint64 mebibytes, char letter)
{
    const QByteArray piece(Piece, letter);
    for (qint64 i = 0; i < mebibytes; ++i) {
        if (device.write(piece) != piece.size())
            return false;
    }
    return true;
}

// A plain write of the bytes into a new file and its sync: ms, or -1.
qint64 plainWrite(const QString &path, qint64 mebibytes, char letter)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !fill(file, mebibytes, letter)
        || !file.flush() || ::fsync(file.handle()) != 0)
        return -1;
    const qint64 ms = timer.elapsed();
    file.close();
    QFile::remove(path);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qint64 mebibytes = arguments.size() > 1 ? arguments.at(1).toLongLong() : 2048;
    QTemporaryDir own(arguments.size() > 2 ? arguments.at(2) + QStringLiteral("/save-XXXXXX")
                                           : QString());
    if (mebibytes <= 0 || !own.isValid()) {
        std::fprintf(stderr, "usage: bench_saveinplace [MiB [folder]]\n");
        return 1;
    }
    const QString path = own.filePath(QStringLiteral("large.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !fill(file, mebibytes, 'o') || !file.flush()
            || ::fsync(file.handle()) != 0) {
            std::fprintf(stderr, "the file could not be written\n");
            return 1;
        }
    }
    // A second name sends every save into the file itself.
    if (::link(QFile::encodeName(path).constData(),
               QFile::encodeName(own.filePath(QStringLiteral("second.bin"))).constData())
        != 0)
        return 1;
    qint64 best = -1;
    qint64 plainBest = -1;
    for (int run = 0; run < 3; ++run) {
        const qint64 plain
            = plainWrite(own.filePath(QStringLiteral("plain.bin")), mebibytes, char('a' + run));
        if (plain < 0) {
            std::fprintf(stderr, "the plain write failed\n");
            return 1;
        }
        plainBest = plainBest < 0 ? plain : std::min(plainBest, plain);
        QElapsedTimer timer;
        timer.start();
        SaveFile save(path);
        QString reason;
        if (!openSaveFile(save, QIODevice::WriteOnly, &reason)
            || !commitSaveFile(save, fill(save, mebibytes, char('a' + run)), &reason)) {
            std::fprintf(stderr, "the save failed: %s\n", qPrintable(reason));
            return 1;
        }
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
        std::printf("save %d of %lld MiB in place: %lld ms\n", run + 1,
                    static_cast<long long>(mebibytes), static_cast<long long>(ms));
    }
    std::printf("best: %lld ms, %.2f x a plain write of as many bytes (%lld ms)\n",
                static_cast<long long>(best), double(best) / double(std::max<qint64>(plainBest, 1)),
                static_cast<long long>(plainBest));
    return 0;
}
