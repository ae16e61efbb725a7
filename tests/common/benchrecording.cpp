/*
 * Builds recording descriptions and writes them as files that later runs can reuse. Both writers
 * work out the expected size from the description and return early when the file at the path
 * already has it. A single recording is generated in pieces of packets, while a repeated one first
 * ensures its shorter part and then copies that file's packets behind a header of its own.
 */
#include "benchrecording.h"

#include "filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BenchRecording {

TestRecording::Recording recording()
{
    TestRecording::Recording r;
    r.version = 12;
    r.storingProgram = "Benchmark recorder";
    r.description = "One hour of every recorder signal";
    const quint32 s = 1, u = 2;
    // Packets of 100 ms: a tenth of each rate per packet.
    const auto channel
        = [](const char *name, const char *shortName, quint32 hz, quint32 kind, quint32 size) {
              // Integer division sets the samples per packet: 8000 Hz gives 800 and 10 Hz gives 1,
              // but a rate below 10 would give 0.
              return TestRecording::channel(name, shortName, hz, 1000, kind, hz / 10, size);
          };
    r.channels = {channel("right eye - horizontal", "reyx", 1000, s, 2),
                  channel("right eye - vertical", "reyy", 1000, s, 2),
                  channel("left eye - horizontal", "leyx", 1000, s, 2),
                  channel("left eye - vertical", "leyy", 1000, s, 2),
                  channel("gyroscope - X", "gyrx", 200, s, 2),
                  channel("gyroscope - Y", "gyry", 200, s, 2),
                  channel("gyroscope - Z", "gyrz", 200, s, 2),
                  channel("head acceleration - X", "accx", 200, s, 2),
                  channel("head acceleration - Y", "accy", 200, s, 2),
                  channel("head acceleration - Z", "accz", 200, s, 2),
                  channel("Pulse oximeter - infrared", "pir", 100, s, 2),
                  channel("Pulse oximeter - hemoglobin", "phb", 100, s, 2),
                  channel("Microphone", "mic", 8000, s, 2),
                  channel("Ambient light", "lit", 10, u, 1),
                  channel("Battery power", "volt", 10, u, 1),
                  channel("Conscious attention mode", "mode", 10, u, 1)};
    r.packetCount = 36000;
    return r;
}

bool ensure(const QString &path)
{
    return ensure(path, recording());
}

qint64 fileSize(const TestRecording::Recording &r)
{
    // The cast precedes the multiplication because a day exceeds a signed 32-bit number: the
    // channels above hold 2683 bytes of samples per packet, and 864000 packets of that make
    // 2318112000 bytes.
    return TestRecording::headerBytes(r).size() + qint64(TestRecording::frameSize(r)) * r.packetCount;
}

bool ensure(const QString &path, const TestRecording::Recording &r)
{
    // Only the size is compared, so a change of contents that keeps the size needs the old file
    // deleted first.
    if (QFileInfo(path).size() == fileSize(r))
        return true;
    SaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(TestRecording::headerBytes(r)) < 0)
        return false;
    const quint32 step = 1000;
    QByteArray chunk;
    for (quint32 p = 0; p < r.packetCount; p += step) {
        chunk.clear();
        // The last piece may be short: 2500 packets go out as 1000, 1000 and 500.
        TestRecording::appendPackets(r, p, qMin(step, r.packetCount - p), chunk);
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return commitSaveFile(out);
}

TestRecording::Recording day()
{
    TestRecording::Recording r = recording();
    r.description = "One day of every recorder signal";
    r.packetCount *= 24;
    return r;
}

bool ensureDay(const QString &path, const QString &hourPath)
{
    return ensureRepeated(path, day(), hourPath, recording());
}

bool ensureRepeated(const QString &path, const TestRecording::Recording &r, const QString &partPath,
                    const TestRecording::Recording &part)
{
    if (QFileInfo(path).size() == fileSize(r))
        return true;
    if (!ensure(partPath, part))
        return false;
    QFile in(partPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 dataStart = TestRecording::headerBytes(part).size();
    SaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray header = TestRecording::headerBytes(r);
    if (out.write(header) != header.size())
        return false;
    // For the day this is 864000 / 36000 = 24 copies. The part needs at least one packet, since
    // its count is the divisor.
    for (quint32 copy = 0; copy < r.packetCount / part.packetCount; ++copy) {
        // Each copy starts behind the part's header, because the new file already has its own.
        if (!in.seek(dataStart))
            return false;
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(8 << 20);
            // An empty read before the end means a failure; without this test the loop would not
            // finish.
            if (chunk.isEmpty() || out.write(chunk) != chunk.size())
                return false;
        }
    }
    // The size test also turns a packet count that is no whole multiple of the part's into a false
    // result, because the division dropped the remainder.
    return commitSaveFile(out) && QFileInfo(path).size() == fileSize(r);
}

QString path(int argc, char *argv[])
{
    return argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QDir(QCoreApplication::applicationDirPath()).filePath("bench-recording-1h.vexa");
}

} // namespace BenchRecording
