// Writes the fuzzer's starting corpus into a folder: small EDF and BDF files
// of the layouts the reader tells apart.
// Usage: bdf_fuzz_seeds FOLDER

#include "edfbuilder.h"

#include <QDir>
#include <cstdio>

// Each seed starts from a fresh edf() or bdf(), has header fields or data altered, and is stored
// by value under its name, so reusing f leaves earlier seeds alone. Writing starts only once the
// list is complete.
int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bdf_fuzz_seeds FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        return 1;
    using namespace EdfBuilder;
    QVector<QPair<QString, File>> seeds;
    seeds.append({"edf", edf()});
    seeds.append({"bdf", bdf()});
    File f = bdf();
    f.reserved = "BDF+C";
    f.channels.append(channel("Status", 1));
    f.channels.last().dimension = "Boolean";
    f.channels.last().transducer = "Vexa Multisensor 3.2";
    seeds.append({"bdfplus-status", f});
    f = edf();
    f.reserved = "EDF+D";
    // A sixteenth of a second, so not a whole number; the start date is a leap day, valid for
    // 2000.
    f.recordDuration = "0.0625";
    f.startDate = "29.02.00";
    seeds.append({"edfplus-short-records", f});
    f = edf();
    f.headerBytes = "800";
    // The filler fills the gap the longer header claims: 256 + 2 x 256 = 768 bytes for two
    // signals, plus 32 gives 800.
    f.data = QByteArray(32, 'x') + dataBytes(f);
    seeds.append({"edf-long-header", f});
    f = edf();
    f.recordCount = "9";
    // Data of an unaltered edf(), so the raised count promises records that are not there; three
    // stray bytes follow.
    f.data = dataBytes(edf()) + "abc";
    seeds.append({"edf-missing-records", f});
    f = bdf();
    f.channels[0].physMin = "100";
    f.channels[0].physMax = "-100";
    f.channels[1].digMin = "0";
    f.channels[1].digMax = "1";
    seeds.append({"bdf-odd-ranges", f});
    for (const auto &seed : qAsConst(seeds))
        writeInto(folder, seed.second, seed.first);
    std::printf("%d seeds in %s\n", seeds.size(), qPrintable(folder));
    return 0;
}
