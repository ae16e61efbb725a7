#ifndef TABLEFORMAT_H
#define TABLEFORMAT_H

// Numbers in a text table that other programs split at its separator. They
// take the locale's digits and decimal mark and no digit grouping: a table
// that keeps the locale's grouping keeps it only while the separator holds
// no group mark. A separator that holds a character of the numbers (a digit,
// the minus sign, the decimal mark, or a mark of the table's own, such as the
// ':' of a clock time) cannot part the columns: the table is not written.

#include <QLocale>
#include <QString>
#include <QStringList>

class TableFormat
{
public:
    enum Grouping { NoGrouping, LocaleGrouping };

    explicit TableFormat(const QString &separator, const QLocale &locale = QLocale(),
                         Grouping grouping = NoGrouping);

    const QString &separator() const { return m_separator; }
    // The locale every number of the table is written with.
    const QLocale &locale() const { return m_locale; }

    QString fixed(double value, int decimals) const
    {
        return m_locale.toString(value, 'f', decimals);
    }
    QString join(const QStringList &fields) const { return fields.join(m_separator); }

    // The first character of the separator that a number of the table (or
    // the further marks its texts hold) is written with; null when none is.
    QChar clash(const QString &furtherMarks = QString()) const;

    // The locale with digit grouping switched off.
    static QLocale ungrouped(QLocale locale);

private:
    QString m_separator;
    QLocale m_locale;
};

#endif // TABLEFORMAT_H
