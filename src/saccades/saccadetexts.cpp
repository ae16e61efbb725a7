/*
 * Formats saccade records as display strings for a table and for a panel. Sample counts go through
 * SaccadeTime::text with the sampling rate and time unit, its last argument being false for points
 * in time and true for lengths. Other numbers are formatted in the user's locale. Headers, column
 * flags and rows each describe the same six columns, so a change to one needs the same change in
 * the others.
 */
#include "saccadetexts.h"

#include "plotdeck4/plotmath.h"
#include "saccadecentersettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace SaccadeTexts {

namespace {

QString text(const char *source)
{
    // The source arrives as a variable, so the translation tools cannot collect it here; callers
    // therefore mark their literals with QT_TRANSLATE_NOOP in the same context.
    return QCoreApplication::translate("SaccadeCenter", source);
}

} // namespace

QString oneDecimal(double value)
{
    return QLocale().toString(withoutNegativeZero(value, 1), 'f', 1);
}

QStringList selectionHeader(int timeUnits)
{
    const QString begin = timeUnits == 0 ? QStringLiteral(" [sample]")
        : timeUnits == 1                 ? QStringLiteral(" [s]")
        : timeUnits == 2                 ? QStringLiteral(" [min]")
                                         : QStringLiteral(" [hour]");
    // Lengths are headed in milliseconds for each unit but samples, even when begin times are in
    // minutes or hours.
    const QString length = timeUnits == 0 ? QStringLiteral(" [sample]") : QStringLiteral(" [ms]");
    return {QStringLiteral("No"),
            text(QT_TRANSLATE_NOOP("SaccadeCenter", "Begin")) + begin,
            text(QT_TRANSLATE_NOOP("SaccadeCenter", "Duration")) + length,
            text(QT_TRANSLATE_NOOP("SaccadeCenter", "Fixation")) + length,
            text(QT_TRANSLATE_NOOP("SaccadeCenter", "Amplitude")) + QStringLiteral(" [deg]"),
            text(QT_TRANSLATE_NOOP("SaccadeCenter", "Peak velocity"))
                + QStringLiteral(" [deg/s]")};
}

QList<bool> selectionTextColumns()
{
    return {false, false, false, false, false, false};
}

QStringList selectionRows(const QList<VexaSaccade> &saccades, double samplingRate, int timeUnits)
{
    QStringList rows;
    rows.reserve(saccades.size());
    for (int i = 0; i < saccades.size(); ++i) {
        // Rows use the Main block, whether or not the recording is binocular.
        const SaccadeEye &eye = saccades.at(i).eyes[VexaSaccade::Main];
        // The tabs separate the columns, in the order of selectionHeader(). Amplitude and peak
        // velocity lose their sign here, which also rules out a negative zero; panel() keeps the
        // sign.
        rows << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                    .arg(i + 1)
                    .arg(SaccadeTime::text(eye.start, samplingRate, timeUnits, false))
                    .arg(SaccadeTime::text(eye.duration, samplingRate, timeUnits, true))
                    .arg(SaccadeTime::text(eye.fixation, samplingRate, timeUnits, true))
                    .arg(QLocale().toString(std::fabs(eye.amplitude), 'f', 1))
                    .arg(QLocale().toString(std::fabs(eye.peakVelocity), 'f', 0));
    }
    return rows;
}

QStringList panel(const SaccadeEye &eye, double samplingRate, int timeUnits)
{
    return {SaccadeTime::text(eye.start, samplingRate, timeUnits, false),
            SaccadeTime::text(eye.end, samplingRate, timeUnits, false),
            SaccadeTime::text(eye.duration, samplingRate, timeUnits, true),
            SaccadeTime::text(eye.fixation, samplingRate, timeUnits, true),
            oneDecimal(eye.amplitude),
            oneDecimal(eye.peakVelocity),
            oneDecimal(eye.peakAcceleration),
            oneDecimal(eye.amplitudeH),
            oneDecimal(eye.amplitudeV)};
}

} // namespace SaccadeTexts
