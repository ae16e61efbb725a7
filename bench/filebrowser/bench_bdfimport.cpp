// Import speed of EDF/BDF recordings: a one-hour BDF+ file (32 channels at
// 512 Hz, 177 MB, written once with the EDF library) parsed and converted into
// a data file, against MNE-Python reading the same file into memory in the
// same run, and against a plain sequential read of it.
// Usage: bench_bdfimport [recording path]

#include "bdfconverter.h"
#include "benchtiming.h"

#include <edflib.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Makes sure a synthetic recording exists, then times a plain read of it, its conversion and,
// where available, MNE loading the same file. writeRecording gets its samples from fill, one
// channel and second at a time, and complete checks the file with the converter's own header
// parser, before writing and again after. A failed import ends the program with 1, whereas a
// missing MNE only skips the comparison and ends it with 0.
constexpr int Channels = 32;
constexpr int Rate = 512;
// Records last one second, EDFlib's default, so this is also the record count that complete
// expects, and Rate is the number of samples per record.
constexpr int Seconds = 3600;

// The samples of one channel's record: a sine of its own frequency with noise.
void fill(std::vector<int> &buf, int channel, int second, quint32 &noise)
{
    for (int i = 0; i < Rate; ++i) {
        // A linear congruential step that relies on unsigned wraparound. The state belongs to the
        // caller and runs on through all channels and seconds, so the noise differs between them
        // yet is the same each time the file is written.
        noise = noise * 1664525u + 1013904223u;
        const double t = second + double(i) / Rate;
        // The shift leaves 20 bits, 0 to 1,048,575, and subtracting 524,288 centres them on zero.
        // With the sine's 2,000,000 the peak stays within 2,524,288, well inside the 24-bit limit
        // of 8,388,607.
        const double v = 2e6 * std::sin(2 * M_PI * (1 + channel) * t) + double(noise >> 12) - 524288;
        buf[size_t(i)] = int(std::lround(v));
    }
}

// A complete recording from an earlier run (edflib adds an annotation channel).
bool complete(const QString &path)
{
    BdfConverter c;
    // The exact size has to match as well, so a file cut short behind an intact header counts as
    // incomplete.
    return c.parseHeader(path) && c.recordCount() == Seconds && c.channelCount() == Channels + 1
        && QFileInfo(path).size() == c.headerBytes() + c.recordCount() * c.recordSize();
}

bool writeRecording(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int h = edfopen_file_writeonly(name.constData(), EDFLIB_FILETYPE_BDFPLUS, Channels);
    if (h < 0)
        return false;
    bool ok = true;
    // EDFlib accepts these settings only before the first samples are written. The ranges make one
    // digital step about 1/32 uV. After a failure, ok skips the remaining calls.
    for (int c = 0; c < Channels; ++c) {
        ok = ok && edf_set_samplefrequency(h, c, Rate) == 0
            && edf_set_physical_maximum(h, c, 262143.0) == 0
            && edf_set_physical_minimum(h, c, -262144.0) == 0
            && edf_set_digital_maximum(h, c, 8388607) == 0
            && edf_set_digital_minimum(h, c, -8388608) == 0
            && edf_set_label(h, c, QByteArray("EEG " + QByteArray::number(c)).constData()) == 0
            && edf_set_physical_dimension(h, c, "uV") == 0;
    }
    std::vector<int> buf(Rate);
    quint32 noise = 12345;
    for (int s = 0; ok && s < Seconds; ++s) {
        // Each write call supplies the next channel in turn, and 32 of them complete a record, so
        // the channels have to be the inner loop.
        for (int c = 0; ok && c < Channels; ++c) {
            fill(buf, c, s, noise);
            ok = edfwrite_digital_samples(h, buf.data()) == 0;
        }
    }
    // The close stands first in the condition so that it also runs after a failed write.
    return edfclose_file(h) == 0 && ok;
}

// Each call uses a new converter, so every timed run includes parsing the header.
bool import(const QString &source, const QString &output)
{
    BdfConverter c;
    if (!c.parseHeader(source) || !c.convert(output)) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(c.errorString()));
        return false;
    }
    return true;
}

// MNE's own time for reading the file into memory, in milliseconds; < 0
// when no Python with MNE is there.
double mneRead(const QString &path, QString *python)
{
    // The script takes its own time around the read, which leaves out starting Python and
    // importing mne. preload=True makes MNE load the samples and not just the header.
    const QString script = QStringLiteral(
        "import sys, time\n"
        "import mne\n"
        "t = time.perf_counter()\n"
        "mne.io.read_raw_bdf(sys.argv[1], preload=True, verbose='error')\n"
        "print(1000 * (time.perf_counter() - t))\n");
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), script, path});
        // Whatever goes wrong here, be it no such interpreter, no mne module or more than ten
        // minutes, leads on to the next candidate.
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit
            || p.exitCode() != 0)
            continue;
        bool ok = false;
        const double ms = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok);
        if (ok) {
            *python = candidate;
            return ms;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString path = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QDir(QCoreApplication::applicationDirPath()).filePath("bench-recording-1h.bdf");
    // A matching file from an earlier run is reused. Any other file at this path, including one
    // named on the command line, is written anew.
    if (!complete(path)) {
        QElapsedTimer t;
        t.start();
        if (!writeRecording(path) || !complete(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("written in %.1f s\n", t.nsecsElapsed() / 1e9);
    }
    std::printf("recording: %s (%.1f MB, %d channels at %d Hz, %d s)\n", qPrintable(path),
                QFileInfo(path).size() / 1e6, Channels, Rate, Seconds);

    const QString output = QFileInfo(path).path() + "/bench-recording-1h-imported.vexa";
    plainRead(path); // into the page cache
    const int runs = 3;
    const double plain = bestMilliseconds(runs, [&] { plainRead(path); });
    bool ok = true;
    // import stands before ok in the condition, so each run does its full work even after a
    // failure, and one failure is enough to leave ok false.
    const double ours = bestMilliseconds(runs, [&] { ok = import(path, output) && ok; });
    if (!ok)
        return 1;
    std::printf("plain sequential read:  %8.1f ms\n", plain);
    std::printf("parse and convert:      %8.1f ms  (%.2f x plain read; output %.1f MB)\n", ours,
                ours / plain, QFileInfo(output).size() / 1e6);
    // Removed only now, because the line above still needs its size.
    QFile::remove(output);

    QString python;
    double mne = -1;
    for (int i = 0; i < runs; ++i) {
        const double ms = mneRead(path, &python);
        // No interpreter gave a time, so further tries are dropped.
        if (ms < 0)
            break;
        mne = mne < 0 ? ms : std::min(mne, ms);
    }
    if (mne < 0) {
        std::printf("MNE-Python read: skipped (no python3 with the mne module; apt-get install "
                    "python3-mne)\n");
        return 0;
    }
    std::printf("MNE read_raw_bdf:       %8.1f ms  (%s)\n", mne, qPrintable(python));
    std::printf("import / MNE:           %8.2f  (goal at most 0.33)\n", ours / mne);
    return 0;
}
