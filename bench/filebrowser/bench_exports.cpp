// Speed of the File browser's one-signal exports and gap filling on the
// one-hour benchmark recording, each against a plain operation on the same
// bytes in the same run:
// - raw and WAV export of the microphone (28.8 million int16 samples) against
//   a plain copy: the recording read whole, then the export's size written
//   from a buffer;
// - text export of one eye signal (3.6 million int16 samples) against
//   snprintf of the same values into one buffer written at once;
// - gap filling of a copy with 1 % of its packets removed against a plain copy
//   of that file.
// Every output is written the way the exports write it (beside its name,
// synced, renamed into place); the plain copies are timed written both ways.
// Usage: bench_exports [recording path]

#include "benchrecording.h"
#include "benchtiming.h"
#include "filewrite.h"
#include "packetgapfill.h"
#include "signalexport.h"
#include "sourcecommit.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 3;

// Writes n bytes from a buffer into path, plainly or the way outputs are
// written (beside the name, synced, renamed).
bool writeBytes(const QString &path, const char *bytes, qint64 n, bool safely)
{
    if (safely) {
        SaveFile out(path);
        return out.open(QIODevice::WriteOnly) && commitSaveFile(out, out.write(bytes, n) == n);
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes, n) == n;
}

using Writer = std::function<SignalExport::Result(VexaReader &, QIODevice &)>;

bool runExport(const QString &recording, const QString &output, const Writer &write)
{
    VexaReader reader;
    if (!reader.setFile(VexaString(recording), VexaReader::Access::Held)
        || !reader.setBufferSize(0x100000))
        return false;
    SaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    return commitFromSource(out, write(reader, out) == SignalExport::Result::Done, reader)
        == SourceCommit::Committed;
}

// A copy of the recording with every hundredth packet left out, its mode
// signal (one uint8 per packet, the last byte) counting the packets modulo 256.
bool writeGappedCopy(const QString &recording, const QString &path, quint32 *kept)
{
    VexaHeader header;
    if (!header.load(VexaString(recording)))
        return false;
    QFile in(recording);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(qint64(header.headerSize())))
        return false;
    const qint64 frame = qint64(header.frameSize());
    const QByteArray data = in.readAll();
    QByteArray out;
    out.reserve(data.size());
    *kept = 0;
    for (quint32 p = 0; p < header.packetCount(); ++p) {
        if (p % 100 == 50)
            continue;
        QByteArray packet = data.mid(int(p * frame), int(frame));
        packet[int(frame - 1)] = char(p % 256);
        out += packet;
        ++*kept;
    }
    header.setPacketCount(*kept);
    return writeBytes(path, (header.toBytes() + out).constData(),
                      header.toBytes().size() + out.size(), false);
}

void line(const char *task, double ms, double plain, double goal)
{
    std::printf("%-52s %9.1f ms  %6.2f x the plain operation", task, ms, ms / plain);
    if (goal > 0)
        std::printf("  (goal: at most %.0f x)", goal);
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString recording = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QDir::temp().filePath(QStringLiteral("vexa_bench_recording.vexa"));
    if (!BenchRecording::ensure(recording)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(recording));
        return 1;
    }
    QTemporaryDir dir(QFileInfo(recording).absolutePath() + QStringLiteral("/vexa_bench_XXXXXX"));
    const QString output = dir.filePath(QStringLiteral("out"));
    VexaHeader header;
    header.load(VexaString(recording));
    const int microphone = 12;
    const int eye = 0;
    const quint64 micBytes = 2 * SignalExport::sampleTotal(header, microphone);
    std::vector<char> micBuffer(micBytes + 44, 'x');
    plainRead(recording); // into the page cache

    bool ok = true;
    const double plainCopy = bestMilliseconds(Runs, [&] {
        plainRead(recording);
        ok &= writeBytes(output, micBuffer.data(), qint64(micBytes), false);
    });
    const double plainSafeCopy = bestMilliseconds(Runs, [&] {
        plainRead(recording);
        ok &= writeBytes(output, micBuffer.data(), qint64(micBytes), true);
    });
    const double raw = bestMilliseconds(Runs, [&] {
        ok &= runExport(recording, output, [&](VexaReader &r, QIODevice &out) {
            return SignalExport::writeRaw(r, microphone, out, nullptr);
        });
    });
    const double wave = bestMilliseconds(Runs, [&] {
        ok &= runExport(recording, output, [&](VexaReader &r, QIODevice &out) {
            return SignalExport::writeWave(r, microphone, out, nullptr);
        });
    });

    // The eye signal's values, then snprintf of them into one buffer.
    std::vector<double> eyeValues;
    ok &= VexaReader::readSignal(VexaString(recording), unsigned(eye), eyeValues, false);
    std::vector<char> text(eyeValues.size() * 8);
    qint64 textSize = 0;
    const double plainText = bestMilliseconds(Runs, [&] {
        char *p = text.data();
        for (double v : eyeValues)
            p += std::snprintf(p, 8, "%d\n", int(v));
        textSize = p - text.data();
        ok &= writeBytes(output, text.data(), textSize, false);
    });
    const double plainSafeText = bestMilliseconds(Runs, [&] {
        char *p = text.data();
        for (double v : eyeValues)
            p += std::snprintf(p, 8, "%d\n", int(v));
        ok &= writeBytes(output, text.data(), p - text.data(), true);
    });
    const double textExport = bestMilliseconds(Runs, [&] {
        ok &= runExport(recording, output, [&](VexaReader &r, QIODevice &out) {
            return SignalExport::writeText(r, eye, out, QLocale::c(), nullptr);
        });
    });
    ok &= QFileInfo(output).size() == textSize;

    const QString gapped = dir.filePath(QStringLiteral("gapped.vexa"));
    quint32 kept = 0;
    ok &= writeGappedCopy(recording, gapped, &kept);
    const qint64 gappedSize = QFileInfo(gapped).size();
    std::vector<char> copyBuffer(size_t(gappedSize), 'x');
    plainRead(gapped);
    const double plainFileCopy = bestMilliseconds(Runs, [&] {
        plainRead(gapped);
        ok &= writeBytes(output, copyBuffer.data(), gappedSize, false);
    });
    const double plainSafeFileCopy = bestMilliseconds(Runs, [&] {
        plainRead(gapped);
        ok &= writeBytes(output, copyBuffer.data(), gappedSize, true);
    });
    quint32 added = 0;
    const double fill = bestMilliseconds(Runs, [&] {
        VexaReader source;
        ok &= source.setFile(VexaString(gapped), VexaReader::Access::Held);
        SaveFile out(output);
        ok &= out.open(QIODevice::WriteOnly);
        const PacketGapFill::Outcome o
            = PacketGapFill::fill(source, out, 15, 256, [](quint32) { return true; });
        ok &= commitFromSource(out, o.kind == PacketGapFill::Outcome::Done, source)
            == SourceCommit::Committed;
        added = o.addedPackets;
    });
    ok &= added == header.packetCount() - kept && QFileInfo(output).size() == QFileInfo(recording).size();

    std::printf("recording: %s, %lld bytes; best of %d runs\n", qPrintable(recording),
                qlonglong(QFileInfo(recording).size()), Runs);
    line("plain copy of the microphone's bytes", plainCopy, plainCopy, 0);
    line("  the same written beside, synced and renamed", plainSafeCopy, plainCopy, 0);
    line("raw export of the microphone", raw, plainCopy, 4);
    line("  against the synced plain copy", raw, plainSafeCopy, 4);
    line("WAV export of the microphone", wave, plainCopy, 4);
    line("  against the synced plain copy", wave, plainSafeCopy, 4);
    line("snprintf of one eye signal, written at once", plainText, plainText, 0);
    line("  the same written beside, synced and renamed", plainSafeText, plainText, 0);
    line("text export of one eye signal", textExport, plainText, 3);
    line("  against the synced snprintf", textExport, plainSafeText, 3);
    line("plain copy of the recording with 1 % gaps", plainFileCopy, plainFileCopy, 0);
    line("  the same written beside, synced and renamed", plainSafeFileCopy, plainFileCopy, 0);
    line("gap filling", fill, plainFileCopy, 5);
    line("  against the synced plain copy", fill, plainSafeFileCopy, 5);
    std::printf("packets added: %u%s\n", added, ok ? "" : "  [SOMETHING FAILED]");
    return ok ? 0 : 1;
}
