#ifndef TABLEFORMAT_H
#define TABLEFORMAT_H

// Numbers in a text table that other programs split at its separator. They
// take the locale's digits and decimal mark and no digit grouping: a table
// that keeps the locale's grouping keeps it only while the separator holds
// no group mark, and never in the C locale. A separator parts the columns
// only where no cell of the table holds a character of it: not a number (a
// digit, the minus sign, the decimal mark, or a mark of the table's own, such
// as the ':' of a clock time) and not a text (a column or row name, a title,
// a signal name, a path); an empty one parts nothing. Such a table is not
// written.

#include <QLocale>
#include <QString>
#include <QStringList>

class TableFormat
{
public:
    enum Grouping { NoGrouping, LocaleGrouping };

    // Why a separator cannot part the columns of a table; false when it can.
    struct Clash
    {
        enum Kind { None, NoSeparator, Number, Text };
        Kind kind = None;
        QChar mark; // the separator's character that a number or the text holds
        QString text; // the table's text that holds it (kind Text)

        explicit operator bool() const { return kind != None; }
    };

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

    // Whether the separator parts every cell of the table: its numbers, with
    // the further marks they hold, and its texts (every text cell, names and
    // titles included). The numbers are asked first.
    Clash clash(const QStringList &texts = QStringList(),
                const QString &furtherMarks = QString()) const;

    // The locale with digit grouping switched off.
    static QLocale ungrouped(QLocale locale);

private:
    QString m_separator;
    QLocale m_locale;
};

#endif // TABLEFORMAT_H
