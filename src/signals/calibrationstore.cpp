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

bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void copyCalibration(const SignalDescriptor &from, SignalDescriptor &to)
{
    to.calibrated = from.calibrated;
    to.calibFactor = from.calibFactor;
    to.calibOffset = from.calibOffset;
    to.calibUnit = from.calibUnit;
}

} // namespace

// A factor stored by its reciprocal reads back within an ulp or two of the
// one a holder stored: still the same.
bool CalibrationStore::sameCalibration(const SignalDescriptor &a, const SignalDescriptor &b)
{
    return a.calibrated == b.calibrated
        && (sameNumber(a.calibFactor, b.calibFactor) || sameFactor(a.calibFactor, b.calibFactor))
        && sameNumber(a.calibOffset, b.calibOffset) && a.calibUnit == b.calibUnit;
}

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
        copyCalibration(shown.at(int(i)), d);
        header.setSignal(i, d);
    }
}

CalibrationStore::Check CalibrationStore::open(const QString &path,
                                               const QVector<SignalDescriptor> &shown,
                                               const std::vector<SignalDescriptor> &loaded)
{
    m_path = path;
    m_file.clear();
    m_changed.clear();
    m_conflicts.clear();
    m_losses.clear();
    m_error.clear();
    m_changedMeanwhile = false;
    // Taken before the read: a change while it reads is a change before the write.
    m_stamp = FileStamp::of(path);
    m_reader.close();
    if (!m_reader.setFile(VexaString(path)))
        return OpenFailed;
    m_file = m_reader.header().signalList();
    const bool anyCalibrated = std::any_of(shown.cbegin(), shown.cend(),
                                           [](const SignalDescriptor &d) { return d.calibrated; });
    if (anyCalibrated && !m_reader.header().supports(CalibrationFeature))
        return VersionTooOld;
    if (!sameSignals(m_file, shown))
        return SignalsChanged;
    const bool known = loaded.size() == m_file.size();
    for (int i = 0; i < shown.size(); ++i) {
        const SignalDescriptor &file = m_file[size_t(i)];
        if (known && sameCalibration(shown.at(i), loaded[size_t(i)]))
            continue;
        m_changed.append(i);
        SignalDescriptor d = file;
        copyCalibration(shown.at(i), d);
        m_reader.header().setSignal(unsigned(i), d);
        if (known && !sameCalibration(file, loaded[size_t(i)])
            && !sameCalibration(file, shown.at(i)))
            m_conflicts.append(i);
    }
    if (!findLosses())
        return OpenFailed;
    return m_losses.isEmpty() ? Ready : CannotHold;
}

// The new header goes through the writer and the reader the other modules
// use, so what they would read is compared, not a copy of the format's rules.
bool CalibrationStore::findLosses()
{
    m_losses.clear();
    const VexaHeader &header = m_reader.header();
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
    for (int i : qAsConst(m_changed)) {
        const SignalDescriptor &shown = header.signalList().at(size_t(i));
        const SignalDescriptor &read = readBack.signalList().at(size_t(i));
        Loss loss;
        loss.signal = i;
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

bool CalibrationStore::lock(const RecordingLock::Waiting &waiting)
{
    if (!m_lock)
        m_lock = std::make_unique<RecordingLock>(m_path);
    if (m_lock->take(waiting))
        return true;
    m_error = m_lock->errorString();
    return false;
}

bool CalibrationStore::write(const VexaReader::CopyProgress &copied)
{
    // Another run's Save that began first is in place before the check below.
    if (!lock(RecordingLock::Waiting()))
        return false;
    const std::unique_ptr<RecordingLock> release = std::move(m_lock);
    // What the header holds came from the file as open() read it: written
    // over a file another holder wrote since, it would undo that.
    if (!m_stamp.unchanged(m_path)) {
        m_changedMeanwhile = true;
        m_error = QStringLiteral("the file changed after its header was read");
        return false;
    }
    if (m_reader.updateHeader(copied))
        return true;
    // A whole-file rewrite leaves the file alone where another holder wrote
    // it while the data were copied.
    m_changedMeanwhile = !m_stamp.unchanged(m_path);
    return false;
}

QString CalibrationStore::lastError() const
{
    return m_error.isEmpty() ? m_reader.lastError().toQString() : m_error;
}
