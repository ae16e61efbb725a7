// Reading speed of the data core on the one-hour benchmark recording, each
// figure as a ratio to a plain sequential read of the same file in the same run.
// Usage: bench_reader [recording path]

#include "benchrecording.h"
#include "benchtiming.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times three uses of a recording, each as a multiple of a plain read: opening it with an
// integrity check, taking each sample through getSample, and fetching one signal in a single call.
// main first makes sure the file exists, reads it once to warm the page cache, and gives the
// output vectors their memory before the timed runs. The two sample readers store into sink, whose
// volatile write keeps their results in use.
volatile quint64 sink;

// A failure only prints a line, and the time of that run still enters the figure.
void headerAndIntegrity(const VexaString &name)
{
    VexaHeader header;
    VexaReader reader;
    if (!header.load(name) || !reader.setFile(name) || !reader.checkIntegrity())
        std::fprintf(stderr, "loading failed: %s\n", reader.lastError().c_str());
}

// Typed vectors for every signal, as the Signals browser keeps them. Made
// once outside the timed runs: the first touch of fresh memory is the
// allocator's cost, not the reader's.
struct Samples
{
    // Both lists are indexed by signal number. A signal's samples go into one of them, and its
    // vector in the other stays empty.
    std::vector<QVector<qint16>> words;
    std::vector<QVector<quint8>> bytes;
};

// Sizes each vector for the whole recording, by the header's sample size: one byte goes to bytes,
// anything else to words. everySample chooses its branch by which vector is empty, so the two have
// to agree. If the header can't be loaded, both lists come back empty.
Samples makeSamples(const VexaString &name)
{
    VexaHeader h;
    Samples out;
    if (!h.load(name))
        return out;
    out.words.resize(h.signalCount());
    out.bytes.resize(h.signalCount());
    for (unsigned s = 0; s < h.signalCount(); ++s) {
        if (h.signalList()[s].sampleSize == 1)
            out.bytes[s].resize(int(h.signalSampleCount(s)));
        else
            out.words[s].resize(int(h.signalSampleCount(s)));
    }
    return out;
}

// Every sample of every signal, packet by packet, into typed vectors.
void everySample(const VexaString &name, Samples &samples)
{
    VexaReader reader;
    reader.setReadSize(0x500000);
    if (!reader.setFile(name))
        return;
    const VexaHeader &h = reader.header();
    const unsigned signalCount = reader.signalCount();
    std::vector<QVector<qint16>> &words = samples.words;
    std::vector<QVector<quint8>> &bytes = samples.bytes;
    std::vector<int> perPacket(signalCount);
    for (unsigned s = 0; s < signalCount; ++s)
        perPacket[s] = int(h.signalList()[s].samplesPerPacket);
    const int packets = int(h.packetCount());
    // The signals of a packet lie together in the file, so this order moves through it once from
    // front to back. With the loops swapped, each signal would need its own pass over the file.
    for (int p = 0; p < packets; ++p) {
        for (unsigned s = 0; s < signalCount; ++s) {
            const int n = perPacket[s];
            // Index of the packet's first sample within its signal: with 4 samples per packet,
            // packet 3 fills 12 to 15.
            const int first = p * n;
            if (!bytes[s].isEmpty()) {
                quint8 *out = bytes[s].data();
                for (int j = 0; j < n; ++j)
                    out[first + j] = reader.getSample(int(s), first + j).toUInt8();
            } else {
                qint16 *out = words[s].data();
                for (int j = 0; j < n; ++j)
                    out[first + j] = reader.getSample(int(s), first + j).toInt16();
            }
        }
    }
    // back() needs an element, so this line counts on at least one packet, a first signal with
    // samples wider than a byte and a last signal with one-byte samples.
    sink = quint64(words[0].back()) + bytes.back().back();
}

// The size goes into sink rather than a sample, which also works when nothing was read.
void oneSignal(const VexaString &name, std::vector<double> &values)
{
    if (!VexaReader::readSignal(name, 0, values, true))
        std::fprintf(stderr, "readSignal failed\n");
    sink = quint64(values.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString path = BenchRecording::path(argc, argv);
    QElapsedTimer generation;
    generation.start();
    // Any time spent making the recording is printed as "ready in" and enters none of the ratios.
    if (!BenchRecording::ensure(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("recording: %s (%.1f MB, ready in %.0f ms)\n", qPrintable(path),
                QFileInfo(path).size() / 1e6, generation.nsecsElapsed() / 1e6);

    const QByteArray local = QFile::encodeName(path);
    const VexaString name(local.constData());
    plainRead(path); // into the page cache

    const int runs = 5;
    const double plain = bestMilliseconds(runs, [&] { plainRead(path); });
    const double header = bestMilliseconds(runs, [&] { headerAndIntegrity(name); });
    Samples typed = makeSamples(name);
    std::vector<double> values;
    // An untimed first call, so that values gets its memory outside the timed runs, like the typed
    // vectors.
    oneSignal(name, values);
    const double samples = bestMilliseconds(3, [&] { everySample(name, typed); });
    const double signal = bestMilliseconds(3, [&] { oneSignal(name, values); });

    std::printf("plain sequential read:          %8.1f ms\n", plain);
    std::printf("header load + integrity check:  %8.2f ms  (%.3f x plain read)\n", header,
                header / plain);
    std::printf("every sample through getSample: %8.1f ms  (%.2f x plain read, goal 3)\n", samples,
                samples / plain);
    std::printf("one eye signal via readSignal:  %8.1f ms  (%.2f x plain read, goal 2)\n", signal,
                signal / plain);
    return 0;
}
