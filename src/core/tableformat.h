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
// written. A text cell holds no line break (`cellText`), and no number is
// written as a negative zero.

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

    // The value with `decimals` decimals; one that rounds to zero has no sign.
    QString fixed(double value, int decimals) const;
    // The fields of a row, each as `cellText` writes it.
    QString join(const QStringList &fields) const;

    // Whether the separator parts every cell of the table: its numbers, with
    // the further marks they hold, and its texts (every text cell, names and
    // titles included). The numbers are asked first.
    // The texts are checked as `cellText` writes them.
    Clash clash(const QStringList &texts = QStringList(),
                const QString &furtherMarks = QString()) const;
    // The characters of the locale's texts for a value that is not a finite
    // number ("nan", "inf"): marks of a table whose cells can hold one.
    QString nonFiniteMarks() const;

    // A text as one cell of a row: a line break (CR LF, CR or LF) would end
    // the row, and is written as a blank, as the label file writes one.
    // Inline, so the widget library's label file writes the same.
    static QString cellText(const QString &text)
    {
        if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
            return text;
        QString out = text;
        out.replace(QLatin1String("\r\n"), QLatin1String(" "));
        out.replace(QLatin1Char('\r'), QLatin1Char(' '));
        out.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return out;
    }
    // The same in a table whose separator is fixed: a character of the
    // separator in the text is written as a blank too.
    QString fixedSeparatorCell(const QString &text) const;

    // The locale with digit grouping switched off.
    static QLocale ungrouped(QLocale locale);

private:
    QString m_separator;
    QLocale m_locale;
};

#endif // TABLEFORMAT_H
