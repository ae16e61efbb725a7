#include "calibrationstore.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The version from which a header holds calibrations.
constexpr int CalibrationFeature = 22;

bool sameSignal(const SignalDescriptor &a, const SignalDescriptor &b)
{
    return a.name == b.name && a.shortName == b.shortName && a.freqPeriodMs == b.freqPeriodMs
        && a.freqSamples == b.freqSamples && a.valueType == b.valueType
        && a.samplesPerPacket == b.samplesPerPacket && a.sampleSize == b.sampleSize;
}

// Versions that keep large factors by their reciprocal give them back within
// an ulp or two; anything further is another factor. A factor that is not a
// finite number never reads back as a calibration, whatever the file gives.
bool sameFactor(double shown, double read)
{
    if (!std::isfinite(shown) || !std::isfinite(read))
        return false;
    return shown == read || std::abs(shown - read) <= 4.0 * DBL_EPSILON * std::abs(shown);
}

bool sameOffset(double shown, double read)
{
    return std::isfinite(shown) && read == shown;
}

} // namespace

bool CalibrationStore::sameSignals(const std::vector<SignalDescriptor> &file,
                                   const QVector<SignalDescriptor> &shown)
{
    return file.size() == size_t(shown.size())
        && std::equal(file.cbegin(), file.cend(), shown.cbegin(), sameSignal);
}

void CalibrationStore::copyCalibrations(const QVector<SignalDescriptor> &shown, VexaHeader &header)
{
    const unsigned n = qMin(header.signalCount(), unsigned(shown.size()));
    for (unsigned i = 0; i < n; ++i) {
        SignalDescriptor d = header.signal(i);
        const SignalDescriptor &s = shown.at(int(i));
        d.calibrated = s.calibrated;
        d.calibFactor = s.calibFactor;
        d.calibOffset = s.calibOffset;
        d.calibUnit = s.calibUnit;
        header.setSignal(i, d);
    }
}

CalibrationStore::Check CalibrationStore::open(const QString &path,
                                               const QVector<SignalDescriptor> &shown)
{
    m_shown = shown;
    m_losses.clear();
    m_error.clear();
    if (!m_reader.setFile(VexaString(path)))
        return OpenFailed;
    const bool anyCalibrated = std::any_of(shown.cbegin(), shown.cend(),
                                           [](const SignalDescriptor &d) { return d.calibrated; });
    if (anyCalibrated && !m_reader.header().supports(CalibrationFeature))
        return VersionTooOld;
    if (!sameSignals(m_reader.header().signalList(), shown))
        return SignalsChanged;
    if (!findLosses())
        return OpenFailed;
    return m_losses.isEmpty() ? Ready : CannotHold;
}

// The new header goes through the writer and the reader the other modules
// use, so what they would read is compared, not a copy of the format's rules.
bool CalibrationStore::findLosses()
{
    m_losses.clear();
    VexaHeader header = m_reader.header();
    copyCalibrations(m_shown, header);
    QTemporaryFile file;
    const QByteArray bytes = header.toBytes();
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        m_error = file.errorString();
        return false;
    }
    VexaHeader readBack;
    if (!readBack.load(VexaString(file.fileName()))
        || readBack.signalCount() != header.signalCount()) {
        m_error = readBack.lastError().toQString();
        return false;
    }
    for (unsigned i = 0; i < header.signalCount(); ++i) {
        const SignalDescriptor &shown = header.signalList().at(i);
        const SignalDescriptor &read = readBack.signalList().at(i);
        Loss loss;
        loss.signal = int(i);
        loss.flag = read.calibrated != shown.calibrated;
        // An uncalibrated signal's factor, offset and unit mean nothing to a reader.
        if (shown.calibrated) {
            loss.factor = !sameFactor(shown.calibFactor, read.calibFactor);
            loss.offset = !sameOffset(shown.calibOffset, read.calibOffset);
            loss.unit = !(read.calibUnit == shown.calibUnit);
        }
        if (loss.flag || loss.factor || loss.offset || loss.unit)
            m_losses.append(loss);
    }
    return true;
}

bool CalibrationStore::write(const VexaReader::CopyProgress &copied)
{
    copyCalibrations(m_shown, m_reader.header());
    return m_reader.updateHeader(copied);
}

QString CalibrationStore::lastError() const
{
    return m_error.isEmpty() ? m_reader.lastError().toQString() : m_error;
}
