#include "eyesignalloader.h"

#include "filewrite.h"
#include "largevector.h"
#include "memorycheck.h"
#include "signalfilters.h"
#include "vectorstate.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace EyeSignalLoader {

namespace {

// The position slots and what a failed read of each says.
const char *const readFailure[4] = {
    QT_TRANSLATE_NOOP("SaccadeCenter", "Error while loading horizontal eye position samples!"),
    QT_TRANSLATE_NOOP("SaccadeCenter", "Error while loading vertical eye position samples!"),
    QT_TRANSLATE_NOOP("SaccadeCenter", "Error while loading horizontal left eye position samples!"),
    QT_TRANSLATE_NOOP("SaccadeCenter", "Error while loading vertical left eye position samples!")};

QString text(const char *source)
{
    return QCoreApplication::translate("SaccadeCenter", source);
}

// The most samples one track can hold.
const quint64 maxSamples = quint64(std::numeric_limits<int>::max()) / sizeof(double) - 64;

// Position slots read: 0, 2 when it has a signal, 4 and 6 when both have one.
QVector<int> positionSlots(const QList<EyeSignalTrack> &tracks)
{
    QVector<int> loaded {0};
    if (tracks.at(2).sourceIndex >= 0)
        loaded << 2;
    if (tracks.at(4).sourceIndex >= 0 && tracks.at(6).sourceIndex >= 0)
        loaded << 4 << 6;
    return loaded;
}

QString signalName(const VexaHeader &header, int index)
{
    return header.signal(unsigned(index)).name.toQString();
}

bool usableFactor(double factor)
{
    return factor != 0.0 && std::isfinite(factor);
}

} // namespace

QString problem(const QList<EyeSignalTrack> &tracks, const VexaHeader &header,
                bool useStoredCalibration)
{
    const int count = int(header.signalCount());
    if (tracks.size() < 8 || tracks.at(0).sourceIndex < 0)
        return text(readFailure[0]);
    if (tracks.at(4).sourceIndex >= 0 && tracks.at(6).sourceIndex >= 0
        && tracks.at(2).sourceIndex < 0)
        return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                      "The left eye signals cannot be used without the right eye "
                                      "vertical signal: binocular detection needs all four eye "
                                      "signals."));
    const QVector<int> loaded = positionSlots(tracks);
    for (int slot : loaded) {
        if (tracks.at(slot).sourceIndex >= count)
            return text(readFailure[slot / 2]);
    }
    const unsigned first = unsigned(tracks.at(0).sourceIndex);
    for (int slot : loaded) {
        const unsigned index = unsigned(tracks.at(slot).sourceIndex);
        if (header.signalFrequency(index) != header.signalFrequency(first)
            || header.signalSampleCount(index) != header.signalSampleCount(first))
            return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                          "Signals %1 and %2 differ in sampling rate or length and "
                                          "cannot be analysed together."))
                .arg(signalName(header, int(first)), signalName(header, int(index)));
        const SignalDescriptor s = header.signal(index);
        const double factor = useStoredCalibration ? tracks.at(slot).calibFactor : s.calibFactor;
        if ((useStoredCalibration || s.calibrated) && !usableFactor(factor))
            return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                          "Signal %1 has the calibration factor "
                                          "%2 and cannot be calibrated."))
                .arg(s.name.toQString())
                .arg(factor);
        if (header.signalSampleCount(index) > maxSamples)
            return text(QT_TRANSLATE_NOOP("SaccadeCenter", "Signal %1 is too long to be loaded."))
                .arg(s.name.toQString());
    }
    return QString();
}

QVector<double> velocities(const QVector<double> &positions)
{
    QVector<double> out;
    if (positions.size() >= 11)
        reserveLarge(out, size_t(positions.size()));
    velocityFilter(positions, out, true);
    return out;
}

void calibrate(QVector<double> &positions, QVector<double> &velocities, double factor,
               double offset, double samplingRate)
{
    for (double &p : positions)
        p = (p - offset) / factor;
    // The velocity is the size of the position's change, whatever the factor's sign.
    const double scale = samplingRate / std::fabs(factor);
    for (double &v : velocities)
        v *= scale;
}

namespace {

// The position signals of the slots, read in one pass over the file's
// packets, each decoded from its place in the packet straight into its
// track (calibrated by the file's table when asked) as readSignal() gives it.
// False, with the reason, where a block of packets could not be read.
bool readPositions(VexaReader &reader, QList<EyeSignalTrack> &tracks, const QVector<int> &loaded,
                   bool calibrate, const Progress &progress, VexaString &error)
{
    const VexaHeader &header = reader.header();
    const quint64 packets = header.packetCount();
    const quint64 frame = reader.frameSize();
    const quint64 perBlock = std::max<quint64>(1, blockBytes / std::max<quint64>(1, frame));
    struct Source
    {
        VexaReader::RunDecoder<double> decode;
        quint64 offset;
        quint64 perPacket;
        bool calibrated;
        double factor;
        double offsetValue;
        double *out;
    };
    std::vector<Source> sources;
    for (int slot : loaded) {
        const int index = tracks.at(slot).sourceIndex;
        const SignalDescriptor s = header.signal(unsigned(index));
        // Its memory is first written by the read, block by block between
        // the progress steps: zeroed here, the window would wait for every
        // page of it at once.
        QVector<double> &samples = tracks[slot].samples;
        samples = QVector<double>();
        const int count = int(header.signalSampleCount(unsigned(index)));
        samples = uninitializedVector<double>(count);
        if (samples.size() != count)
            throw std::bad_alloc();
        adviseHugePages(samples.data(), size_t(count) * sizeof(double));
        sources.push_back({reader.runDecoder<double>(index), reader.offsetInPacket(index),
                           reader.samplesPerPacket(index), calibrate && s.calibrated, s.calibFactor,
                           s.calibOffset, samples.data()});
        if (!sources.back().decode) {
            error = "no decoder for the signal's samples"; // every kind converts to double
            return false;
        }
    }
    std::unique_ptr<unsigned char[]> buffer(
        new unsigned char[size_t(std::min(perBlock, packets) * frame)]);
    for (quint64 first = 0; first < packets; first += perBlock) {
        const quint64 count = std::min(perBlock, packets - first);
        if (!reader.readPackets(first, count, buffer.get(), error))
            return false;
        for (const Source &source : sources) {
            for (quint64 k = 0; k < count; ++k) {
                double *x = source.out + (first + k) * source.perPacket;
                source.decode(buffer.get() + k * frame + source.offset, source.perPacket, x);
                if (source.calibrated) {
                    for (quint64 i = 0; i < source.perPacket; ++i)
                        x[i] = (x[i] - source.offsetValue) / source.factor;
                }
            }
        }
        if (progress)
            progress(first + count, packets);
    }
    return true;
}

} // namespace

QString load(QList<EyeSignalTrack> &tracks, int &tracksInUse, const QString &dataFile,
             const VexaHeader &header, double samplingRate, bool useStoredCalibration,
             const FactorPrompt &prompt, const Progress &progress, QString *reason,
             const RunBeside &runBeside)
{
    const auto refuse = [reason, &dataFile](const QString &message, const VexaString &found) {
        if (reason)
            *reason = found.toQString();
        return withOlderCopies(message, dataFile);
    };
    if (reason)
        reason->clear();
    const QString refused = problem(tracks, header, useStoredCalibration);
    if (!refused.isEmpty())
        return refused;
    // Every signal through one held file, which must still be the one the
    // header (read before) describes, and unchanged at the end.
    const QString name = QFileInfo(dataFile).fileName();
    const QString changed
        = text(QT_TRANSLATE_NOOP("SaccadeCenter", "The file %1 changed while it was read."))
              .arg(name);
    const QString unreadable
        = text(QT_TRANSLATE_NOOP("SaccadeCenter", "The file %1 could not be read.")).arg(name);
    VexaReader reader;
    if (!reader.setFile(VexaString(dataFile), VexaReader::Access::Held))
        return refuse(QFileInfo::exists(dataFile) ? unreadable : changed, reader.lastError());
    if (reader.header().toBytes() != header.toBytes())
        return changed;
    // The file must hold the packets its header counts.
    if (!reader.checkIntegrity())
        return refuse(text(readFailure[0]), reader.lastError());
    clearUpperVectorState();
    const auto loadTracks = [&]() -> QString {
        const QVector<int> loaded = positionSlots(tracks);
        VexaString error;
        const bool read
            = readPositions(reader, tracks, loaded, !useStoredCalibration, progress, error);
        // Asked first: a read that failed where the file was cut or replaced
        // failed because it changed.
        if (!reader.heldFileUnchanged())
            return refuse(changed, reader.lastError());
        if (!read)
            return refuse(unreadable, error);
        tracksInUse = 2 * loaded.size();
        for (int unused = tracksInUse; unused < tracks.size(); ++unused)
            tracks[unused].samples = QVector<double>();
        // The factors are asked first: what follows takes time in proportion
        // to the recording and runs beside the window's events.
        struct Derived
        {
            EyeSignalTrack *position;
            EyeSignalTrack *velocity;
            bool calibratedByFile; // positions already in the file's units
            double factor;
            double offset;
        };
        std::vector<Derived> derived;
        for (int p = 0; p < tracksInUse; p += 2) {
            Derived d {&tracks[p], &tracks[p + 1], false, 0.0, 0.0};
            d.velocity->sourceIndex = d.position->sourceIndex;
            const SignalDescriptor s = header.signal(unsigned(d.position->sourceIndex));
            d.calibratedByFile = !useStoredCalibration && s.calibrated;
            d.factor = d.calibratedByFile ? s.calibFactor : d.position->calibFactor;
            d.offset = d.calibratedByFile ? s.calibOffset : d.position->calibOffset;
            if (!useStoredCalibration && !s.calibrated) {
                if (!prompt(s.name.toQString(), &d.factor) || !usableFactor(d.factor))
                    return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                                  "Calibration factor not entered. Cannot "
                                                  "proceed."));
                d.offset = 0.0;
            }
            derived.push_back(d);
        }
        const auto derive = [&derived, samplingRate] {
            for (const Derived &d : derived) {
                d.velocity->samples = velocities(d.position->samples);
                if (d.calibratedByFile) {
                    for (double &v : d.velocity->samples)
                        v *= samplingRate;
                } else {
                    calibrate(d.position->samples, d.velocity->samples, d.factor, d.offset,
                              samplingRate);
                }
                d.position->calibFactor = d.velocity->calibFactor = d.factor;
                d.position->calibOffset = d.velocity->calibOffset = d.offset;
            }
        };
        if (runBeside)
            runBeside(derive);
        else
            derive();
        return QString();
    };
    // A limit met on the way (the check counts what the system says): the
    // caller restores the tracks.
    QString message;
    if (!MemoryCheck::allocates([&] { message = loadTracks(); }))
        return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                      "There is not enough memory to load the eye signals."))
            + QLatin1Char('\n') + MemoryCheck::failedAllocationText();
    return message;
}

} // namespace EyeSignalLoader
