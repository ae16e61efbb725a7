// Speed of the save wizard's writers on the one-hour benchmark recording:
// the whole file with every signal as a new data file, against a plain copy of
// the file in the same run, with the memory it takes; and a text table of every
// signal aligned to a 1000 Hz eye signal, against snprintf of the same cells
// into one buffer written at once.
// Usage: bench_savewizard [recording path]

#include "benchrecording.h"
#include "benchtiming.h"
#include "savedatafile.h"
#include "savetexttable.h"
#include "vexareader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Ten minutes from the middle of the hour: the text table of the whole hour
// is some 400 MB, too much for the yardstick's single buffer.
constexpr int TextFirst = 12000;
constexpr int TextLast = 17999;

// Resident memory in kB: "VmRSS" now or "VmHWM" the peak.
long memoryKb(const char *key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Makes the peak start again from what is resident now.
void resetPeakMemory()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QVector<int> allSignals(const VexaHeader &header)
{
    QVector<int> out;
    for (unsigned i = 0; i < header.signalCount(); ++i)
        out << int(i);
    return out;
}

// As the wizard writes it: the source held by its reader from its header on.
bool saveDataFile(const QString &source, const QString &output)
{
    VexaReader reader;
    if (!reader.setFile(VexaString(source), VexaReader::Access::Held))
        return false;
    const VexaHeader &header = reader.header();
    const DataFileCopy copy(header, allSignals(header));
    const SaveFragment f {output, 0, int(header.packetCount()) - 1};
    SaveSteps steps(fragmentPackets(f), [](qint64) { return true; });
    return copy.write(reader, f, QStringLiteral("copy"), steps).status == SaveOutcome::Written;
}

bool saveText(VexaReader &reader, const QString &output)
{
    TextTableOptions options;
    options.decimalPoint = true;
    const TextTable table(reader.header(), allSignals(reader.header()), 0, options);
    const SaveFragment f {output, TextFirst, TextLast};
    SaveSteps steps(table.rowCount(f), [](qint64) { return true; });
    return table.write(reader, f, steps).status == SaveOutcome::Written;
}

// The yardstick: the same cells of loaded samples, each by snprintf, into one
// buffer written with one call.
struct LoadedSignals
{
    std::vector<std::vector<double>> values; // from sample first * samplesPerPacket on
    std::vector<quint64> perPacket;
};

LoadedSignals load(const QString &source, const VexaHeader &header)
{
    LoadedSignals out;
    for (unsigned s = 0; s < header.signalCount(); ++s) {
        const quint64 spp = header.signal(s).samplesPerPacket;
        out.perPacket.push_back(spp);
        out.values.emplace_back();
        VexaReader::readSignal(VexaString(source), s, out.values.back(), false,
                               unsigned(TextFirst * spp),
                               unsigned((TextLast - TextFirst + 1) * spp));
    }
    return out;
}

bool snprintfTable(const LoadedSignals &loaded, const QString &output)
{
    const quint64 main = loaded.perPacket[0];
    const qint64 rows = qint64(TextLast - TextFirst + 1) * qint64(main);
    std::vector<char> buffer(size_t(rows) * 16 * 8 + 1024);
    char *p = buffer.data();
    char *const end = buffer.data() + buffer.size();
    for (qint64 row = 0; row < rows; ++row) {
        const qint64 packet = row / qint64(main);
        const quint64 place = quint64(row) % main;
        p += std::snprintf(p, size_t(end - p), "%lld", static_cast<long long>(row + 1));
        for (size_t s = 0; s < loaded.values.size(); ++s) {
            const qint64 k = TextTable::sampleAt(packet, place, loaded.perPacket[s], main);
            p += std::snprintf(p, size_t(end - p), "\t%lld",
                               static_cast<long long>(loaded.values[s][size_t(k)]));
        }
        *p++ = '\n';
    }
    FILE *f = std::fopen(QFile::encodeName(output).constData(), "wb");
    if (!f)
        return false;
    const size_t n = size_t(p - buffer.data());
    const bool ok = std::fwrite(buffer.data(), 1, n, f) == n;
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString path = BenchRecording::path(argc, argv);
    if (!BenchRecording::ensure(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    QTemporaryDir out(QFileInfo(path).absolutePath() + "/bench-savewizard-XXXXXX");
    if (!out.isValid()) {
        std::fprintf(stderr, "no folder for the outputs\n");
        return 1;
    }
    VexaReader reader;
    if (!reader.setFile(VexaString(path), VexaReader::Access::Held)
        || !reader.setBufferSize(1 << 20)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const VexaHeader header = reader.header();
    std::printf("recording: %s (%.1f MB)\n", qPrintable(path), QFileInfo(path).size() / 1e6);
    plainRead(path); // into the page cache

    const QString copyPath = out.filePath("copy.vexa");
    const QString dataPath = out.filePath("data.vexa");
    bool ok = true;
    const int runs = 3;
    const double copy = bestMilliseconds(runs, [&] { ok = plainCopy(path, copyPath) && ok; });
    const long before = memoryKb("VmRSS:");
    resetPeakMemory();
    const double data = bestMilliseconds(runs, [&] { ok = saveDataFile(path, dataPath) && ok; });
    const long peak = memoryKb("VmHWM:");

    const LoadedSignals loaded = load(path, header);
    const QString textPath = out.filePath("table.txt");
    const QString peerPath = out.filePath("peer.txt");
    const double peer = bestMilliseconds(runs, [&] { ok = snprintfTable(loaded, peerPath) && ok; });
    const double text = bestMilliseconds(runs, [&] { ok = saveText(reader, textPath) && ok; });
    if (!ok) {
        std::fprintf(stderr, "a write failed\n");
        return 1;
    }

    std::printf("plain copy of the file:            %8.1f ms\n", copy);
    std::printf("whole file as a data file:         %8.1f ms  (%.2f x plain copy, goal 5)\n", data,
                data / copy);
    std::printf("  memory while writing it:         %8.1f MB more than before (file %.0f MB)\n",
                (peak - before) / 1024.0, QFileInfo(dataPath).size() / 1e6);
    std::printf("snprintf table, 10 min, 16 signals:%8.1f ms  (%.0f MB)\n", peer,
                QFileInfo(peerPath).size() / 1e6);
    std::printf("text table of the same cells:      %8.1f ms  (%.2f x snprintf, goal 3)\n", text,
                text / peer);
    return 0;
}
