#include "tableformat.h"

namespace {

// A blank of any kind: a reader that splits at blanks splits at them all
// (Polish and French group digits with a no-break space).
bool isBlank(QChar c)
{
    return c.category() == QChar::Separator_Space || c == QLatin1Char('\t');
}

bool holdsMark(const QString &separator, QChar mark)
{
    for (const QChar c : separator) {
        if (c == mark || (isBlank(c) && isBlank(mark)))
            return true;
    }
    return false;
}

} // namespace

TableFormat::TableFormat(const QString &separator, const QLocale &locale, Grouping grouping)
    : m_separator(separator)
    , m_locale(ungrouped(locale))
{
    // The locale's own options decide whether it groups at all; the C locale
    // never does, though the system's C locale has grouping switched on.
    if (grouping == LocaleGrouping && locale.language() != QLocale::C
        && !holdsMark(separator, locale.groupSeparator()))
        m_locale = locale;
}

QString TableFormat::fixed(double value, int decimals) const
{
    QString text = m_locale.toString(value, 'f', decimals);
    // A small negative value rounds to "-0.0": a zero with a sign, which
    // programs read as -0 and sort apart from 0.
    if (text.startsWith(m_locale.negativeSign())) {
        const QChar zero = m_locale.zeroDigit();
        const QChar point = m_locale.decimalPoint();
        bool allZero = true;
        for (int i = 1; i < text.size() && allZero; ++i)
            allZero = text.at(i) == zero || text.at(i) == point;
        if (allZero)
            text.remove(0, 1);
    }
    return text;
}

QString TableFormat::nonFiniteMarks() const
{
    return m_locale.toString(qQNaN()) + m_locale.toString(qInf());
}

QString TableFormat::join(const QStringList &fields) const
{
    QString row;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += m_separator;
        row += cellText(fields.at(i));
    }
    return row;
}

QString TableFormat::fixedSeparatorCell(const QString &text) const
{
    QString out = cellText(text);
    for (const QChar c : m_separator)
        out.replace(c, QLatin1Char(' '));
    return out;
}

TableFormat::Clash TableFormat::clash(const QStringList &texts, const QString &furtherMarks) const
{
    Clash found;
    if (m_separator.isEmpty()) {
        found.kind = Clash::NoSeparator;
        return found;
    }
    const ushort zero = m_locale.zeroDigit().unicode();
    for (const QChar c : m_separator) {
        const bool digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c.unicode() >= zero && c.unicode() <= zero + 9);
        if (digit || c == QLatin1Char('-') || c == m_locale.negativeSign()
            || c == m_locale.decimalPoint() || furtherMarks.contains(c)) {
            found.kind = Clash::Number;
            found.mark = c;
            return found;
        }
    }
    // A reader that takes each character of the separator as one splits at each.
    // A reader that splits at spaces splits at a tab in a text too (numpy's
    // and pandas' blank separators); one that splits at tabs keeps the spaces.
    for (const QString &text : texts) {
        const QString written = cellText(text);
        for (const QChar c : m_separator) {
            const bool space = c == QLatin1Char(' ');
            for (const QChar t : written) {
                if (t == c || (space && t == QLatin1Char('\t'))) {
                    found.kind = Clash::Text;
                    found.mark = c;
                    found.text = written;
                    return found;
                }
            }
        }
    }
    return found;
}

QLocale TableFormat::ungrouped(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}
