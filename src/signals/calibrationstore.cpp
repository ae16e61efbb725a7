#include "calibrationstore.h"

#include <algorithm>

namespace {

// The version from which a header holds calibrations.
constexpr int CalibrationFeature = 22;

bool sameSignal(const SignalDescriptor &a, const SignalDescriptor &b)
{
    return a.name == b.name && a.shortName == b.shortName && a.freqPeriodMs == b.freqPeriodMs
        && a.freqSamples == b.freqSamples && a.valueType == b.valueType
        && a.samplesPerPacket == b.samplesPerPacket && a.sampleSize == b.sampleSize;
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
    if (!m_reader.setFile(VexaString(path)))
        return OpenFailed;
    const bool anyCalibrated = std::any_of(shown.cbegin(), shown.cend(),
                                           [](const SignalDescriptor &d) { return d.calibrated; });
    if (anyCalibrated && !m_reader.header().supports(CalibrationFeature))
        return VersionTooOld;
    if (!sameSignals(m_reader.header().signalList(), shown))
        return SignalsChanged;
    return Ready;
}

bool CalibrationStore::write()
{
    copyCalibrations(m_shown, m_reader.header());
    return m_reader.updateHeader();
}

QString CalibrationStore::lastError() const
{
    return m_reader.lastError().toQString();
}
