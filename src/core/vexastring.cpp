/*
 * Keeps text as bytes in a std::string, converting to and from QString through the local 8-bit
 * encoding. The searching and cutting methods work on byte positions and return new strings,
 * leaving the object as it was. Number parsing goes through parseInt() or strtod_l(), and the
 * arg() overloads turn their value into text and hand it to replaceMarker(). Both directions use
 * the "C" conventions, so numbers read and print alike whatever locale the program has set.
 */
#include "vexastring.h"

#include <QByteArray>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <locale>
#include <sstream>

namespace {

const char *const blanks = " \t\r\n";

// The characters atoi/atof skip before a number.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes outside A to Z pass unchanged, so the result does not depend on the locale.
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// atoi without its undefined overflow: saturates instead.
long long parseInt(const char *s, int *digits)
{
    while (isSpace(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    long long v = 0;
    int n = 0;
    for (; isDigit(*s); ++s, ++n) {
        // Once v reaches LLONG_MAX / 10 = 922337203685477580, further digits are consumed but not
        // added. The largest v that can still grow gives 9223372036854775799, which fits, and so
        // does its negative.
        if (v < LLONG_MAX / 10)
            v = v * 10 + (*s - '0');
    }
    if (digits)
        *digits = n;
    return negative ? -v : v;
}

// Brings the wide result of parseInt() into int range: 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int clampToInt(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

// A "C" locale of our own, so strtod reads "." whatever setlocale() chose.
locale_t classicCLocale()
{
    // Created on the first call and kept for the life of the program, so that parsing a number
    // does not build a locale each time.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Bases other than 16 and 8 print as decimal. Hexadecimal and octal take `bits`, which the caller
// has cast to the unsigned type of the value's own width: an int of -1 prints as ffffffff, not as
// sixteen f's. The width is a minimum; longer numbers are not cut.
std::string formatInteger(long long value, bool isUnsigned, unsigned long long bits, int width,
                          int base, char fill)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (base == 16)
        out << std::hex;
    else if (base == 8)
        out << std::oct;
    else
        out << std::dec;
    out.width(width);
    out.fill(fill);
    if (isUnsigned || base == 16 || base == 8)
        out << bits;
    else
        out << value;
    return out.str();
}

} // namespace

VexaString::VexaString() = default;

VexaString::VexaString(const VexaString &other) = default;

// Takes over the bytes without allocating. VexaSaccHeader, which holds several of these strings,
// declares its own move noexcept as well.
VexaString::VexaString(VexaString &&other) noexcept = default;

VexaString::VexaString(const char *text)
    : m_s(text ? text : "")
{
}

VexaString::VexaString(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    m_s.assign(bytes.constData()); // up to the first zero byte
}

// Keeps zero bytes inside the text, unlike the two constructors above, which stop at the first
// one.
VexaString::VexaString(const std::string &bytes)
    : m_s(bytes)
{
}

VexaString::~VexaString() = default;

VexaString &VexaString::operator=(const VexaString &other) = default;

VexaString &VexaString::operator=(VexaString &&other) noexcept = default;

VexaString VexaString::operator+(const VexaString &other) const
{
    return VexaString(m_s + other.m_s);
}

VexaString &VexaString::operator+=(const VexaString &other)
{
    m_s += other.m_s;
    return *this;
}

QString VexaString::toQString() const
{
    return QString::fromLocal8Bit(m_s.c_str());
}

bool VexaString::compare(const VexaString &other, bool caseSensitive) const
{
    if (caseSensitive)
        return m_s == other.m_s;
    // Compared as zero-terminated strings, ignoring the case of ASCII letters.
    const char *a = m_s.c_str();
    const char *b = other.m_s.c_str();
    for (; *a && *b; ++a, ++b) {
        if (asciiLower(*a) != asciiLower(*b))
            return false;
    }
    // Equal only if both ended together: "ab" against "abc" leaves a zero byte against 'c'.
    return *a == *b;
}

int VexaString::indexOf(const VexaString &str, int from) const
{
    if (from < 0)
        from = 0;
    // A start equal to the length is allowed, so an empty str is found there; only a start beyond
    // the end is refused.
    if (size_t(from) > m_s.size())
        return -1;
    const size_t pos = m_s.find(str.m_s, size_t(from));
    return pos == std::string::npos ? -1 : int(pos);
}

// A negative n gives the whole string, whereas right() gives an empty one for it.
VexaString VexaString::left(int n) const
{
    if (n < 0 || size_t(n) >= m_s.size())
        return *this;
    return VexaString(m_s.substr(0, size_t(n)));
}

VexaString VexaString::right(int n) const
{
    if (n <= 0)
        return VexaString();
    if (size_t(n) >= m_s.size())
        return *this;
    return VexaString(m_s.substr(m_s.size() - size_t(n)));
}

VexaString VexaString::mid(int pos, int n) const
{
    // substr() throws for a start beyond the end, so this test must come first. A start equal to
    // the length gives an empty string.
    if (pos < 0 || size_t(pos) > m_s.size())
        return VexaString();
    return VexaString(m_s.substr(size_t(pos), n < 0 ? std::string::npos : size_t(n)));
}

bool VexaString::startsWith(const VexaString &str, bool caseSensitive) const
{
    if (str.length() > length())
        return false;
    return left(str.length()).compare(str, caseSensitive);
}

// Each character of separators divides on its own, and a run of them counts as one, so no piece is
// empty: ",a,,b," split at "," gives "a" and "b". A string of separators alone gives an empty
// list.
std::list<VexaString> VexaString::split(const VexaString &separators) const
{
    std::list<VexaString> pieces;
    const std::string seps(separators.c_str()); // up to the first zero byte
    if (m_s.empty())
        return pieces;
    if (seps.empty()) {
        pieces.push_back(*this);
        return pieces;
    }
    size_t pos = 0;
    while (pos < m_s.size()) {
        const size_t begin = m_s.find_first_not_of(seps, pos);
        if (begin == std::string::npos)
            break;
        const size_t end = m_s.find_first_of(seps, begin);
        if (end == std::string::npos) {
            pieces.push_back(VexaString(m_s.substr(begin)));
            break;
        }
        pieces.push_back(VexaString(m_s.substr(begin, end - begin)));
        pos = end + 1;
    }
    return pieces;
}

VexaString VexaString::trimLeft() const
{
    const size_t begin = m_s.find_first_not_of(blanks);
    return begin == std::string::npos ? VexaString() : VexaString(m_s.substr(begin));
}

VexaString VexaString::trimRight() const
{
    const size_t last = m_s.find_last_not_of(blanks);
    return last == std::string::npos ? VexaString() : VexaString(m_s.substr(0, last + 1));
}

VexaString VexaString::trimmed() const
{
    return trimLeft().trimRight();
}

// Reads the leading number and ignores what follows: "12ab" gives 12 with ok true.
int VexaString::toInt(bool *ok) const
{
    if (trimmed().isEmpty()) {
        if (ok)
            *ok = false;
        return 0;
    }
    const int result = clampToInt(parseInt(m_s.c_str(), nullptr));
    if (ok) {
        // A result other than 0 proves that digits were read. A 0 may also mean that there was no
        // number, so the text is looked at again: "0" and "-0" are accepted, "abc" is not.
        if (result != 0) {
            *ok = true;
        } else {
            const char *s = m_s.c_str();
            while (isSpace(*s))
                ++s;
            *ok = isDigit(s[0]) || (s[0] == '-' && isDigit(s[1]));
        }
    }
    return result;
}

double VexaString::toDouble(bool *ok) const
{
    if (trimmed().isEmpty()) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    // The "C" locale makes "1.5" read as 1.5 even where the program's locale has a decimal comma;
    // "1,5" stops at the comma and gives 1.
    const double result = strtod_l(m_s.c_str(), nullptr, classicCLocale());
    if (ok) {
        if (result != 0.0) {
            *ok = true;
        } else {
            // As in toInt(), a 0 needs a second look; here forms without a leading digit, such as
            // ".0" and "-.0", count as well.
            const char *s = m_s.c_str();
            while (isSpace(*s))
                ++s;
            *ok = isDigit(s[0]) || (s[0] == '-' && isDigit(s[1]))
                || (s[0] == '-' && s[1] == '.' && isDigit(s[2])) || (s[0] == '.' && isDigit(s[1]));
        }
    }
    return result;
}

// Fills one marker per call, so chained arg() calls fill them in numeric order: "%2 of %1" with
// "a" and then "b" becomes "%2 of a" and then "b of a". Each call scans the whole result of the
// one before, inserted text included.
VexaString VexaString::replaceMarker(const std::string &replacement) const
{
    // The marker is the '%' with the smallest positive number after it (the
    // leftmost among equals); "%%" and a trailing '%' are skipped.
    size_t best = std::string::npos;
    long long bestNumber = 0;
    for (size_t i = 0; i < m_s.size(); ++i) {
        if (m_s[i] != '%')
            continue;
        if (i + 1 >= m_s.size() || m_s[i + 1] == '%')
            continue;
        const long long number = parseInt(m_s.c_str() + i + 1, nullptr);
        // A '%' without a number parses as 0 and stays as text, as in "50% done".
        if (number <= 0)
            continue;
        // The strict comparison keeps the leftmost of equal markers; in "%1 and %1" the second one
        // waits for the next call.
        if (best == std::string::npos || number < bestNumber) {
            best = i;
            bestNumber = number;
        }
    }
    // With no marker left, the argument is dropped and the text returned unchanged.
    if (best == std::string::npos)
        return *this;
    // The '%' and its digits: 3 characters for "%12".
    const size_t markerLength = 1 + std::to_string(bestNumber).size();
    std::string result = m_s.substr(0, best);
    result += replacement;
    if (best + markerLength < m_s.size())
        result += m_s.substr(best + markerLength);
    return VexaString(result);
}

VexaString VexaString::arg(const VexaString &a) const
{
    return replaceMarker(a.m_s);
}

// The value is widened to an integer before printing, so 65 appears as "65" and not as the letter
// A.
VexaString VexaString::arg(unsigned char value, int fieldWidth, int base, char fill) const
{
    return replaceMarker(formatInteger(value, true, value, fieldWidth, base, fill));
}

VexaString VexaString::arg(unsigned short value, int fieldWidth, int base, char fill) const
{
    return replaceMarker(formatInteger(value, true, value, fieldWidth, base, fill));
}

VexaString VexaString::arg(int value, int fieldWidth, int base, char fill) const
{
    return replaceMarker(
        formatInteger(value, false, static_cast<unsigned int>(value), fieldWidth, base, fill));
}

VexaString VexaString::arg(unsigned int value, int fieldWidth, int base, char fill) const
{
    return replaceMarker(formatInteger(value, true, value, fieldWidth, base, fill));
}

VexaString VexaString::arg(long value, int fieldWidth, int base, char fill) const
{
    return replaceMarker(
        formatInteger(value, false, static_cast<unsigned long>(value), fieldWidth, base, fill));
}

VexaString VexaString::arg(unsigned long value, int fieldWidth, int base, char fill) const
{
    // The signed argument is a dummy 0: with isUnsigned set only the bits are printed, so values
    // above LLONG_MAX come out right.
    return replaceMarker(formatInteger(0, true, value, fieldWidth, base, fill));
}

VexaString VexaString::arg(long long value, int fieldWidth, int base, char fill) const
{
    return replaceMarker(formatInteger(value, false, static_cast<unsigned long long>(value),
                                       fieldWidth, base, fill));
}

VexaString VexaString::arg(unsigned long long value, int fieldWidth, int base, char fill) const
{
    return replaceMarker(formatInteger(0, true, value, fieldWidth, base, fill));
}

// Format 's' gives scientific notation and any other letter fixed notation. The precision counts
// digits after the point: 2.5 with width 8, format 'f', precision 2 and fill '0' gives "00002.50".
VexaString VexaString::arg(double value, int fieldWidth, char format, int precision,
                           char fill) const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.width(fieldWidth);
    if (format == 's')
        out << std::scientific;
    else
        out << std::fixed;
    out.precision(precision);
    out.fill(fill);
    out << value;
    return replaceMarker(out.str());
}
