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
    for (const QString &text : texts) {
        for (const QChar c : m_separator) {
            if (text.contains(c)) {
                found.kind = Clash::Text;
                found.mark = c;
                found.text = text;
                return found;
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
