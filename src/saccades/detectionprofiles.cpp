#include "detectionprofiles.h"

#include "fileread.h"
#include "filewrite.h"

#include <QBuffer>
#include <QStringList>
#include <algorithm>
#include <cmath>

double SpinRange::shown(double value) const
{
    // As QDoubleSpinBox::setValue: round to the decimals, then clamp.
    const double rounded = QString::number(value, 'f', decimals).toDouble();
    return std::min(std::max(rounded, minimum), maximum);
}

int SpinRange::shown(int value) const
{
    return std::min(std::max(value, int(minimum)), int(maximum));
}

namespace DetectionProfiles {

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

double roundedToSixDigits(double value)
{
    return number(value).toDouble();
}

} // namespace DetectionProfiles

namespace {

// Profile lines are short; a longer line means the file is no profile.
constexpr qint64 maxLineLength = 4096;

// Far above any profile: a larger file is none and is not read.
constexpr qint64 maxProfileBytes = 1 << 20;

class ProfileLines
{
public:
    // The file is read whole first: a profile that fails a read is not read.
    ProfileLines(const QString &fileName, QString *reason)
        : m_buffer(&m_bytes)
    {
        QString why;
        m_open = readFileBytes(fileName, maxProfileBytes, &m_bytes, &why) == FileRead::Read
            && m_buffer.open(QIODevice::ReadOnly | QIODevice::Text);
        if (!m_open && reason)
            *reason = why;
    }

    // The next line without its end; false at the end of the file or at a
    // line too long for a profile.
    bool next(QString *line)
    {
        if (!m_open)
            return false;
        QByteArray bytes = m_buffer.readLine(maxLineLength + 2);
        if (bytes.isEmpty())
            return false;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        else if (!m_buffer.atEnd())
            return false;
        *line = QString::fromUtf8(bytes);
        return true;
    }

    // The text after the first colon of the next line. A missing line counts
    // as one without a colon: both make the profile unreadable.
    bool nextValue(QString *value)
    {
        QString line;
        if (!next(&line))
            return false;
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return false;
        *value = line.mid(colon + 1);
        return true;
    }

    bool nextValues(int count, QStringList *values)
    {
        for (int i = 0; i < count; ++i) {
            QString value;
            if (!nextValue(&value))
                return false;
            values->append(value);
        }
        return true;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    bool m_open = false;
};

// Values that do not convert count as 0: an old or hand-edited profile still
// loads, and the user sees what it held.
int intValue(const QString &text, bool *ok = nullptr)
{
    bool converted = false;
    const int value = text.trimmed().toInt(&converted, 10);
    if (ok)
        *ok = converted;
    return converted ? value : 0;
}

double doubleValue(const QString &text, bool *ok = nullptr)
{
    bool converted = false;
    const double value = text.trimmed().toDouble(&converted);
    // "nan" and "inf" would pass as numbers and no threshold can use them.
    converted = converted && std::isfinite(value);
    if (ok)
        *ok = converted;
    return converted ? value : 0.0;
}

class ProfileText
{
public:
    explicit ProfileText(const char *header)
    {
        m_text += header;
        m_text += '\n';
    }
    void add(const char *key, int value) { addLine(key, QString::number(value)); }
    void add(const char *key, double value) { addLine(key, DetectionProfiles::number(value)); }
    QByteArray text() const { return m_text; }

private:
    void addLine(const char *key, const QString &value)
    {
        m_text += key;
        m_text += ": ";
        m_text += value.toLatin1();
        m_text += '\n';
    }

    QByteArray m_text;
};

// Where each field of a saccade profile stands, as a value line counted from
// 1; 0 where the layout lacks the field.
struct SaccadeLayout
{
    int valueLines;
    int divisor; // versions 2 and 3 keep min_speed multiplied by twice this line
    int local, gap, minTime, maxTime, initVel, minSpeed, minSlope, minAmp, maxAmp;
};

// Versions 2 to 7, then 8 and later.
constexpr SaccadeLayout saccadeLayouts[] = {
    {7, 1, 2, 3, 4, 5, 0, 6, 7, 0, 0}, {8, 1, 2, 3, 4, 5, 0, 6, 7, 0, 0},
    {8, 0, 2, 3, 4, 5, 0, 6, 7, 0, 0}, {9, 0, 2, 3, 4, 5, 6, 7, 8, 0, 0},
    {8, 0, 2, 3, 4, 5, 6, 7, 8, 0, 0}, {10, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
};

// Values of the fields that the older layouts lack.
constexpr double absentInitVel = 0.0;
constexpr double absentMinAmp = 0.0;
constexpr double absentMaxAmp = 500.0;

} // namespace

namespace SaccadeProfile {

const char header[] = "!!! Saccade detection parameters file - DO NOT EDIT MANUALLY !!!";
const char oldHeader[] = "!!! Saccade detection parameters file - do not change !!!";

SaccadeDetectionParams builtInDefaults()
{
    // local, gap, min_time, max_time, init_vel, min_speed, min_slope, min_amp, max_amp
    return {7, 30, 20, 200, 20.0, 100.0, 1000.0, 1.0, 100.0};
}

SaccadeDetectionParams shown(const SaccadeDetectionParams &params)
{
    SaccadeDetectionParams p = params;
    p.gap = gapRange.shown(p.gap);
    p.min_time = minTimeRange.shown(p.min_time);
    p.max_time = maxTimeRange.shown(p.max_time);
    return p;
}

SaccadeDetectionParams accepted(const SaccadeDetectionParams &params,
                                const SaccadeDetectionParams &fallback)
{
    SaccadeDetectionParams p = shown(params);
    for (double SaccadeDetectionParams::*field :
         {&SaccadeDetectionParams::init_vel, &SaccadeDetectionParams::min_speed,
          &SaccadeDetectionParams::min_slope, &SaccadeDetectionParams::min_amp,
          &SaccadeDetectionParams::max_amp}) {
        if (!std::isfinite(p.*field))
            p.*field = fallback.*field;
    }
    return p;
}

bool read(const QString &fileName, SaccadeDetectionParams *params, QString *reason)
{
    ProfileLines lines(fileName, reason);
    QString first;
    if (!lines.next(&first))
        return false;
    int version = 0;
    if (first == QLatin1String(oldHeader)) {
        version = 2;
    } else if (first == QLatin1String(header)) {
        QString value;
        if (!lines.nextValue(&value))
            return false;
        bool ok = false;
        version = intValue(value, &ok);
        if (!ok || version < 3 || version > lastVersion)
            return false;
    } else {
        return false;
    }

    const SaccadeLayout &layout = saccadeLayouts[std::min(version, 8) - 2];
    QStringList values;
    if (!lines.nextValues(layout.valueLines, &values))
        return false;
    const auto intAt = [&values](int line) { return intValue(values.at(line - 1)); };
    const auto doubleAt = [&values](int line, double absent) {
        return line > 0 ? doubleValue(values.at(line - 1)) : absent;
    };

    SaccadeDetectionParams p;
    p.local = intAt(layout.local);
    p.gap = intAt(layout.gap);
    p.min_time = intAt(layout.minTime);
    p.max_time = intAt(layout.maxTime);
    p.init_vel = doubleAt(layout.initVel, absentInitVel);
    p.min_speed = doubleAt(layout.minSpeed, 0.0);
    p.min_slope = doubleAt(layout.minSlope, 0.0);
    p.min_amp = doubleAt(layout.minAmp, absentMinAmp);
    p.max_amp = doubleAt(layout.maxAmp, absentMaxAmp);
    if (layout.divisor > 0) {
        bool divisorOk = false;
        bool speedOk = false;
        const int divisor = intValue(values.at(layout.divisor - 1), &divisorOk);
        const double speed = doubleValue(values.at(layout.minSpeed - 1), &speedOk);
        // A zero divisor cannot come from a sound old profile.
        if (divisorOk && divisor == 0)
            return false;
        if (divisorOk && speedOk)
            p.min_speed = DetectionProfiles::roundedToSixDigits(speed / (2.0 * divisor));
    }
    *params = p;
    return true;
}

QByteArray text(const SaccadeDetectionParams &p)
{
    ProfileText out(header);
    out.add("Version", writtenVersion);
    out.add("local", int(p.local));
    out.add("gap", int(p.gap));
    out.add("min_time", int(p.min_time));
    out.add("max_time", int(p.max_time));
    out.add("init_vel", p.init_vel);
    out.add("min_speed", p.min_speed);
    out.add("min_slope", p.min_slope);
    out.add("min_amp", p.min_amp);
    out.add("max_amp", p.max_amp);
    return out.text();
}

bool write(const QString &fileName, const SaccadeDetectionParams &params, QString *reason)
{
    return writeFileReplacing(fileName, text(params), reason) == FileWrite::Written;
}

} // namespace SaccadeProfile

namespace BlinkProfile {

const char header[] = "!!! Blinks detection parameters file - DO NOT EDIT MANUALLY !!!";

BlinkDetectionParams builtInDefaults()
{
    // peak_vel_1, peak_vel_2, min_vel, max_peaks_distance, min_amplitude,
    // min_amplitude_relation, max_amplitude_relation, min_duration, max_duration
    return {200.0, 100.0, 20.0, 150, 15.0, 0.5, 1.5, 200, 500};
}

BlinkDetectionParams shown(const BlinkDetectionParams &params)
{
    BlinkDetectionParams p;
    p.peak_vel_1 = peakVel1Range.shown(params.peak_vel_1);
    p.peak_vel_2 = peakVel2Range.shown(params.peak_vel_2);
    p.min_vel = minVelRange.shown(params.min_vel);
    p.max_peaks_distance = maxPeaksDistanceRange.shown(int(params.max_peaks_distance));
    p.min_amplitude = minAmplitudeRange.shown(params.min_amplitude);
    p.min_amplitude_relation = minAmplitudeRelationRange.shown(params.min_amplitude_relation);
    p.max_amplitude_relation = maxAmplitudeRelationRange.shown(params.max_amplitude_relation);
    p.min_duration = minDurationRange.shown(int(params.min_duration));
    p.max_duration = maxDurationRange.shown(int(params.max_duration));
    return p;
}

BlinkDetectionParams accepted(const BlinkDetectionParams &params,
                              const BlinkDetectionParams &fallback)
{
    BlinkDetectionParams p = params;
    for (double BlinkDetectionParams::*field :
         {&BlinkDetectionParams::peak_vel_1, &BlinkDetectionParams::peak_vel_2,
          &BlinkDetectionParams::min_vel, &BlinkDetectionParams::min_amplitude,
          &BlinkDetectionParams::min_amplitude_relation,
          &BlinkDetectionParams::max_amplitude_relation}) {
        if (!std::isfinite(p.*field))
            p.*field = fallback.*field;
    }
    return shown(p);
}

bool read(const QString &fileName, BlinkDetectionParams *params, QString *reason)
{
    ProfileLines lines(fileName, reason);
    QString first;
    QString version;
    if (!lines.next(&first) || first != QLatin1String(header) || !lines.nextValue(&version))
        return false;
    bool ok = false;
    if (intValue(version, &ok) != writtenVersion || !ok)
        return false;
    QStringList v;
    if (!lines.nextValues(9, &v))
        return false;
    // The file order differs from the record's: the peaks distance comes
    // before the zero velocity.
    BlinkDetectionParams p;
    p.peak_vel_1 = doubleValue(v.at(0));
    p.peak_vel_2 = doubleValue(v.at(1));
    p.max_peaks_distance = intValue(v.at(2));
    p.min_vel = doubleValue(v.at(3));
    p.min_amplitude = doubleValue(v.at(4));
    p.min_amplitude_relation = doubleValue(v.at(5));
    p.max_amplitude_relation = doubleValue(v.at(6));
    p.min_duration = intValue(v.at(7));
    p.max_duration = intValue(v.at(8));
    *params = p;
    return true;
}

QByteArray text(const BlinkDetectionParams &p)
{
    ProfileText out(header);
    out.add("Version", writtenVersion);
    out.add("peak_vel_1", p.peak_vel_1);
    out.add("peak_vel_2", p.peak_vel_2);
    out.add("max_peaks_distance", int(p.max_peaks_distance));
    out.add("min_vel", p.min_vel);
    out.add("min_amplitude", p.min_amplitude);
    out.add("min_amplitude_relation", p.min_amplitude_relation);
    out.add("max_amplitude_relation", p.max_amplitude_relation);
    out.add("min_duration", int(p.min_duration));
    out.add("max_duration", int(p.max_duration));
    return out.text();
}

bool write(const QString &fileName, const BlinkDetectionParams &params, QString *reason)
{
    return writeFileReplacing(fileName, text(params), reason) == FileWrite::Written;
}

} // namespace BlinkProfile
