/*
 * Formats recording durations, start dates and signal properties as display text, and converts
 * tab-separated parameter text into rows and back. The functions don't call each other; the two
 * parameter functions share one format, name, tab, value and newline.
 */
#include "datafileinfo.h"

#include "vexaheader.h"
#include "vexavalue.h"

#include <QDate>
#include <QTime>
#include <cmath>

// Whole days are dropped: 90000 packets of 1000 ms make 25 hours and give "01:00:00.000".
QString durationText(double framePeriodMs, quint64 packets)
{
    // fmod is exact, so even a count far beyond int range wraps correctly.
    static const double day = 24.0 * 3600.0 * 1000.0;
    const double total = std::trunc(framePeriodMs * double(packets));
    double ms = std::isfinite(total) ? std::fmod(total, day) : 0.0;
    // fmod keeps the sign of its first operand, so a negative total is moved into the day: -1 ms
    // becomes 23:59:59.999.
    if (ms < 0)
        ms += day;
    return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString storingDateText(int year, int month, int day, const QLocale &locale)
{
    const QDate date(year, month, day);
    // A date stored as zeros is invalid and gives an empty text.
    if (!date.isValid())
        return QString();
    return locale.toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

QStringList signalRowTexts(const SignalDescriptor &signal, const QLocale &locale)
{
    // Samples per period become samples per second: 32 per 125 ms give 256.
    const double rate = double(signal.freqSamples) * 1000.0 / double(signal.freqPeriodMs);
    return {signal.name.toQString(),
            signal.shortName.toQString(),
            locale.toString(rate, 'f', 3),
            QString::number(signal.samplesPerPacket),
            QString::number(signal.sampleSize),
            QString::fromStdString(valueTypeName(int(signal.valueType))),
            signal.calibUnit.toQString(),
            locale.toString(signal.calibFactor, 'g', 6),
            locale.toString(signal.calibOffset, 'g', 6)};
}

QVector<TechnicalParameter> technicalParameterRows(const QString &text)
{
    QVector<TechnicalParameter> rows;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Keeping empty pieces leaves the value second when the name is empty; without a tab,
        // value(1) yields an empty string.
        const QStringList pieces = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        rows.append({pieces.value(0), pieces.value(1)});
    }
    return rows;
}

QString technicalParametersText(const QVector<TechnicalParameter> &rows)
{
    QString text;
    // The two-argument arg substitutes in one pass, so a name containing "%2" stays intact.
    for (const TechnicalParameter &row : rows)
        text += QStringLiteral("%1\t%2\n").arg(row.first, row.second);
    return text;
}
