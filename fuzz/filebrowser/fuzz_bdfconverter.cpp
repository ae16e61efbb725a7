// Feeds arbitrary bytes to the EDF/BDF reader as a file: header parse, record
// decoding and conversion. Besides the sanitizers' findings, a converted file
// must be a data file whose length matches its header, and every refusal must
// say why.

#include "bdfconverter.h"
#include "vexaheader.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString workFolder()
{
    const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString folder = base + QStringLiteral("/vexa-fuzz-bdf-%1").arg(getpid());
    QDir().mkpath(folder);
    return folder;
}

[[noreturn]] void finding(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_bdfconverter: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = workFolder();
    static const QString input = folder + QStringLiteral("/input.bdf");
    static const QString output = folder + QStringLiteral("/output.vexa");
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            finding("cannot write the input file");
    }
    QFile::remove(output);

    BdfConverter c;
    if (!c.parseHeader(input)) {
        if (c.errorString().isEmpty())
            finding("refused without a message");
        return 0;
    }
    if (c.channels().size() != c.channelCount() || c.recordSize() <= 0
        || c.headerBytes() + c.recordSize() > qint64(size))
        finding("inconsistent header accepted");

    // Records beyond the end of the file decode as zeros, also far beyond.
    {
        QFile f(input);
        if (!f.open(QIODevice::ReadOnly))
            finding("cannot read the input file");
        QDataStream in(&f);
        BdfRecordBuffer buffer;
        c.prepareRecordBuffer(buffer);
        c.readRecord(in, c.recordCount() - 1, buffer);
        c.readRecord(in, 0x7FFFFFFF, buffer);
    }

    if (!c.convert(output)) {
        if (c.errorString().isEmpty())
            finding("conversion failed without a message");
        return 0;
    }
    VexaHeader h;
    if (!h.load(VexaString(output)))
        finding("converted file unreadable", h.lastError().toQString());
    const quint64 length = quint64(QFileInfo(output).size());
    if (h.signalCount() != unsigned(c.channelCount())
        || length != h.headerSize() + quint64(h.packetCount()) * h.frameSize())
        finding("converted file length does not match its header");
    return 0;
}
