#ifndef DATAFILEINFO_H
#define DATAFILEINFO_H

// The texts the File browser shows for a data file's header: duration,
// date of storing, the signal table's rows and the technical parameters.

#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

struct SignalDescriptor;

// packets × framePeriodMs, truncated to whole milliseconds, as a time of day
// "hh:mm:ss.zzz": 24 hours and more wrap round (25 hours give 01:00:00.000).
QString durationText(double framePeriodMs, quint64 packets);

// "dddd, d MMMM yyyy" in the locale's language; empty when the three do not
// form a valid date.
QString storingDateText(int year, int month, int day, const QLocale &locale = QLocale());

// The nine columns of a signal's row: full and short name, rate in Hz,
// samples per packet, sample size, sample type, calibration unit, factor
// and offset.
QStringList signalRowTexts(const SignalDescriptor &signal, const QLocale &locale = QLocale());

// One (name, value) pair per non-empty line of the technical-parameters text;
// a line is split at its first tab, further tabs end the value.
using TechnicalParameter = QPair<QString, QString>;
QVector<TechnicalParameter> technicalParameterRows(const QString &text);

// "name\tvalue\n" for every row, for the clipboard.
QString technicalParametersText(const QVector<TechnicalParameter> &rows);

#endif // DATAFILEINFO_H
