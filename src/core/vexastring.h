#ifndef VEXASTRING_H
#define VEXASTRING_H

// The data core's 8-bit string: bytes in the local 8-bit code page, with a
// small Qt-like interface. Numbers are always formatted and parsed with "."
// as decimal point, whatever the C locale says.

#include <QString>
#include <list>
#include <string>

class VexaString
{
public:
    VexaString();
    VexaString(const VexaString &other);
    // Moves take no memory, so a record holding texts is put in place whole.
    VexaString(VexaString &&other) noexcept;
    VexaString(const char *text);
    VexaString(const QString &text);
    explicit VexaString(const std::string &bytes);
    virtual ~VexaString();

    VexaString &operator=(const VexaString &other);
    VexaString &operator=(VexaString &&other) noexcept;
    bool operator==(const VexaString &other) const { return m_s == other.m_s; }
    bool operator!=(const VexaString &other) const { return m_s != other.m_s; }
    bool operator<(const VexaString &other) const { return m_s < other.m_s; }
    VexaString operator+(const VexaString &other) const;
    VexaString &operator+=(const VexaString &other);

    // The byte at index; the index must lie below length().
    char operator[](int index) const { return m_s[size_t(index)]; }
    char &operator[](int index) { return m_s[size_t(index)]; }

    QString toQString() const;
    const char *c_str() const { return m_s.c_str(); }
    const std::string &toStdString() const { return m_s; }
    int length() const { return int(m_s.size()); }
    int size() const { return int(m_s.size()); }
    bool isEmpty() const { return m_s.empty(); }
    void clear() { m_s.clear(); }

    bool compare(const VexaString &other, bool caseSensitive = true) const;
    int indexOf(const VexaString &str, int from = 0) const;
    VexaString left(int n) const;
    VexaString right(int n) const;
    VexaString mid(int pos, int n = -1) const;
    bool startsWith(const VexaString &str, bool caseSensitive = true) const;
    std::list<VexaString> split(const VexaString &separators) const;

    VexaString trimLeft() const;
    VexaString trimRight() const;
    VexaString trimmed() const;

    int toInt(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;

    VexaString arg(const VexaString &a) const;
    VexaString arg(unsigned char value, int fieldWidth = 0, int base = 10, char fill = ' ') const;
    VexaString arg(unsigned short value, int fieldWidth = 0, int base = 10, char fill = ' ') const;
    VexaString arg(int value, int fieldWidth = 0, int base = 10, char fill = ' ') const;
    VexaString arg(unsigned int value, int fieldWidth = 0, int base = 10, char fill = ' ') const;
    // Wider integers (file offsets, sizes) format the same way.
    VexaString arg(long value, int fieldWidth = 0, int base = 10, char fill = ' ') const;
    VexaString arg(unsigned long value, int fieldWidth = 0, int base = 10, char fill = ' ') const;
    VexaString arg(long long value, int fieldWidth = 0, int base = 10, char fill = ' ') const;
    VexaString arg(unsigned long long value, int fieldWidth = 0, int base = 10,
                   char fill = ' ') const;
    // format 's' gives scientific notation, anything else fixed.
    VexaString arg(double value, int fieldWidth = 0, char format = 'f', int precision = 10,
                   char fill = ' ') const;

private:
    VexaString replaceMarker(const std::string &replacement) const;

    std::string m_s;
};

#endif // VEXASTRING_H
