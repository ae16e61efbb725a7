#include "eyesignalloader.h"

#include "largevector.h"
#include "signalfilters.h"
#include "vectorstate.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <limits>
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
            return text(QT_TRANSLATE_NOOP("SaccadeCenter", "Signal %1 has the calibration factor "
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

QString load(QList<EyeSignalTrack> &tracks, int &tracksInUse, const QString &dataFile,
             const VexaHeader &header, double samplingRate, bool useStoredCalibration,
             const FactorPrompt &prompt)
{
    const QString refused = problem(tracks, header, useStoredCalibration);
    if (!refused.isEmpty())
        return refused;
    // Every signal through one held file, which must still be the one the
    // header (read before) describes, and unchanged at the end.
    const QString changed
        = text(QT_TRANSLATE_NOOP("SaccadeCenter", "The file %1 changed while it was read."))
              .arg(QFileInfo(dataFile).fileName());
    VexaReader reader;
    if (!reader.setFile(VexaString(dataFile), VexaReader::Access::Held)
        || reader.header().toBytes() != header.toBytes())
        return changed;
    clearUpperVectorState();
    try {
        const QVector<int> loaded = positionSlots(tracks);
        for (int slot : loaded) {
            EyeSignalTrack &track = tracks[slot];
            track.samples.clear();
            if (!reader.loadSignal(unsigned(track.sourceIndex), track.samples,
                                   !useStoredCalibration))
                return reader.heldFileUnchanged() ? text(readFailure[slot / 2]) + QLatin1Char('\n')
                        + reader.lastError().toQString()
                                                  : changed;
        }
        if (!reader.heldFileUnchanged())
            return changed;
        tracksInUse = 2 * loaded.size();
        for (int unused = tracksInUse; unused < tracks.size(); ++unused)
            tracks[unused].samples = QVector<double>();
        for (int p = 0; p < tracksInUse; p += 2) {
            EyeSignalTrack &position = tracks[p];
            EyeSignalTrack &velocity = tracks[p + 1];
            velocity.sourceIndex = position.sourceIndex;
            velocity.samples = velocities(position.samples);
            const SignalDescriptor s = header.signal(unsigned(position.sourceIndex));
            if (!useStoredCalibration && s.calibrated) {
                for (double &v : velocity.samples)
                    v *= samplingRate;
                position.calibFactor = velocity.calibFactor = s.calibFactor;
                position.calibOffset = velocity.calibOffset = s.calibOffset;
                continue;
            }
            double factor = position.calibFactor;
            double offset = position.calibOffset;
            if (!useStoredCalibration) {
                if (!prompt(s.name.toQString(), &factor) || !usableFactor(factor))
                    return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                                  "Calibration factor not entered. Cannot "
                                                  "proceed."));
                offset = 0.0;
            }
            calibrate(position.samples, velocity.samples, factor, offset, samplingRate);
            position.calibFactor = velocity.calibFactor = factor;
            position.calibOffset = velocity.calibOffset = offset;
        }
    } catch (const std::bad_alloc &) {
        return text(QT_TRANSLATE_NOOP("SaccadeCenter",
                                      "There is not enough memory to load the eye signals."));
    }
    return QString();
}

} // namespace EyeSignalLoader
