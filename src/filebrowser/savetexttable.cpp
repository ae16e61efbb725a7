/*
 * Writes chosen signals as a text table in the locale's encoding, one row for each sample of the
 * main column. The TextTable constructor decides how each column's values become text. write()
 * then sends headerText() and the rows through a SaveOutputFile, reading samples from the
 * VexaReader as the rows need them. TableNumbers looks up the locale's digits and signs once, so
 * that most of the work for a cell is plain std::to_chars. headerText() and separatorClash() both
 * take their lines from separatedLines(), so the check covers the titles and signal fields that
 * are really written.
 */
#include "savetexttable.h"

#include "vexareader.h"
#include "vexavalue.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextCodec>
#include <charconv>
#include <cmath>

namespace {

// The cell of a sample whose value kind the table cannot write.
const char *const unknownValueText = "unknown value type";

QString trText(const char *text)
{
    // The context has to match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
    // translation.
    return QCoreApplication::translate("DataSaveDlg", text);
}

// A value that lies exactly halfway between two numbers of `decimals`
// decimals: an odd multiple of 2^-(decimals + 1).
bool isTie(double value, int decimals)
{
    // Scaling by a power of two loses no digits. 2.5 at 0 decimals gives 5 and 0.125 at 2 decimals
    // gives 1, both odd, so both are ties; 0.375 at 1 decimal gives 1.5, which is not whole.
    const double scaled = std::ldexp(value, decimals + 1);
    return std::isfinite(scaled) && std::trunc(scaled) == scaled && std::fmod(scaled, 2.0) != 0.0;
}

// Adds one in the last digit of a number text, carrying to the left.
void incrementLastDigit(char *first, char *&last)
{
    // Goes from right to left: a 9 turns to 0 and carries on, any other digit takes the one and
    // ends the walk.
    char *p = last;
    while (p != first) {
        --p;
        if (*p == '.')
            continue;
        if (*p == '-')
            break;
        if (*p != '9') {
            ++*p;
            return;
        }
        *p = '0';
    }
    // Every digit was a 9: one more digit in front.
    char *insert = (*first == '-') ? first + 1 : first;
    // Moves the digits one place right, behind a minus sign if there is one: "9.99" has become
    // "0.00" and now turns into "10.00". The buffer needs a spare byte after last for this.
    for (char *q = last; q != insert; --q)
        *q = *(q - 1);
    *insert = '1';
    ++last;
}

} // namespace

TableNumbers::TableNumbers(const QLocale &locale, QTextCodec *codec)
    : m_locale(TableFormat::ungrouped(locale))
    , m_codec(codec)
{
    // Each character is encoded here once, so appendFixed() needs no codec for finite values.
    const auto encode = [codec](QChar c) { return codec->fromUnicode(QString(c)); };
    const ushort zero = m_locale.zeroDigit().unicode();
    for (int d = 0; d < 10; ++d) {
        m_map[size_t('0' + d)] = encode(QChar(ushort(zero + d)));
        // m_plain stays set only while the digits and the minus sign encode to their ASCII bytes
        // and the decimal point to a single byte. Then a number text can be copied whole, with
        // just its point replaced.
        m_plain = m_plain && m_map[size_t('0' + d)] == QByteArray(1, char('0' + d));
    }
    m_map[size_t('-')] = encode(m_locale.negativeSign());
    m_map[size_t('.')] = encode(m_locale.decimalPoint());
    m_plain = m_plain && m_map[size_t('-')] == "-" && m_map[size_t('.')].size() == 1;
    if (m_plain)
        m_point = m_map[size_t('.')].at(0);
}

void TableNumbers::appendFixed(std::string &out, double value, int decimals) const
{
    // The limit on decimals also bounds the text: a sign, 309 digits, the point and the 41
    // decimals of the tie branch make 352 characters, which fit the buffer of 400.
    if (!std::isfinite(value) || decimals < 0 || decimals > 40) {
        out += m_codec->fromUnicode(m_locale.toString(value, 'f', decimals)).toStdString();
        return;
    }
    if (value == 0.0)
        value = 0.0; // no sign on a negative zero
    // The largest double has 309 digits before the point.
    char text[400];
    char *last;
    if (isTie(value, decimals)) {
        // Exactly halfway: rounded away from zero, as the locale does. The
        // value has one decimal more, which ends in 5.
        last = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed,
                             decimals + 1)
                   .ptr;
        // Drops the final 5, after which the digits are cut and not yet rounded: 0.125 at 2
        // decimals leaves "0.12" and becomes "0.13"; 2.5 at 0 decimals leaves "2" and becomes "3".
        --last;
        if (decimals == 0)
            --last; // the point
        incrementLastDigit(text, last);
    } else {
        last = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals)
                   .ptr;
    }
    if (m_plain) {
        const size_t start = out.size();
        out.append(text, size_t(last - text));
        // The point is found by counting back from the end: "12.345" with 3 decimals has 6
        // characters, so it lies at 6 - 3 - 1 = 2.
        if (decimals > 0)
            out[start + size_t(last - text) - size_t(decimals) - 1] = m_point;
        return;
    }
    // A digit or sign may take several bytes in this encoding, so the text is put together
    // character by character.
    for (const char *p = text; p != last; ++p) {
        const QByteArray &bytes = m_map[size_t(uchar(*p) & 0x7f)];
        out.append(bytes.constData(), size_t(bytes.size()));
    }
}

void TableNumbers::appendInteger(std::string &out, qint64 value)
{
    // The longest 64-bit values, signed or unsigned, take 20 characters.
    char text[24];
    out.append(text, size_t(std::to_chars(text, text + sizeof text, value).ptr - text));
}

void TableNumbers::appendInteger(std::string &out, quint64 value)
{
    char text[24];
    out.append(text, size_t(std::to_chars(text, text + sizeof text, value).ptr - text));
}

TextTable::TextTable(const VexaHeader &source, const QVector<int> &columns, int mainColumn,
                     const TextTableOptions &options)
    : m_source(source)
    , m_signals(columns)
    , m_options(options)
    , m_locale(numberFormat(options.separator, options.decimalPoint).locale())
{
    // The indices must be valid for the source's signal list; they are used unchecked.
    for (int index : columns) {
        const SignalDescriptor &d = source.signalList()[size_t(index)];
        Column c;
        c.signal = index;
        c.samplesPerPacket = d.samplesPerPacket;
        // Calibration comes before the value type: a calibrated integer signal is written with
        // decimals, but only when the option asks for it. A type matched by none of the branches
        // leaves the column's initial kind.
        if (options.calibrated && d.calibrated) {
            c.kind = Calibrated;
            c.offset = d.calibOffset;
            c.factor = d.calibFactor;
        } else if (d.valueType == ValueType::Float) {
            c.kind = FloatValue;
        } else if (d.valueType == ValueType::SignedInt) {
            c.kind = SignedValue;
        } else if (d.valueType == ValueType::UnsignedInt) {
            c.kind = UnsignedValue;
        }
        m_columns.append(c);
    }
    // mainColumn is a position within columns, not a signal index of the source.
    if (mainColumn >= 0 && mainColumn < m_columns.size())
        m_mainSamplesPerPacket = m_columns[mainColumn].samplesPerPacket;
}

// The result is a position in the table, not a signal index of the source.
int TextTable::columnWithoutSamples() const
{
    for (int j = 0; j < m_columns.size(); ++j) {
        if (m_columns[j].samplesPerPacket == 0)
            return j;
    }
    return -1;
}

// SaveOutputFile::open() does not ask for Qt's text mode, so the platform's line end has to be
// written out here.
QString TextTable::lineEnd()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

TableFormat TextTable::numberFormat(const QString &separator, bool decimalPoint)
{
    // The C locale brings a decimal point; otherwise the application's default locale decides.
    return TableFormat(separator, decimalPoint ? QLocale::c() : QLocale());
}

QString TextTable::headerText() const
{
    const QString end = lineEnd();
    QString text;
    // One line each; the data information alone keeps its lines.
    const auto line = [&](const char *label, const QString &value) {
        text += trText(label) + QStringLiteral(": ") + TableFormat::cellText(value) + end;
    };
    line(QT_TRANSLATE_NOOP("DataSaveDlg", "Number of signals"), QString::number(m_columns.size()));
    if (m_options.storingProgram)
        line(QT_TRANSLATE_NOOP("DataSaveDlg", "Storing program"),
             m_source.storingProgram().toQString());
    if (m_options.sourceFile)
        line(QT_TRANSLATE_NOOP("DataSaveDlg", "Source file"), m_options.sourceName);
    if (m_options.date)
        line(QT_TRANSLATE_NOOP("DataSaveDlg", "Date of storing"),
             m_source.dateString().toQString());
    if (m_options.time)
        line(QT_TRANSLATE_NOOP("DataSaveDlg", "Time of storing"),
             m_source.timeString().toQString());
    if (m_options.dataInfo) {
        QString info = m_options.dataInfoText;
        // The order matters: pairs are joined first, then single carriage returns replaced, and
        // only then is the real line end put in. Starting with the single ones would make two
        // lines of each pair.
        info.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        info.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        info.replace(QLatin1Char('\n'), end);
        text += trText(QT_TRANSLATE_NOOP("DataSaveDlg", "Data information")) + QStringLiteral(": ")
            + info + end;
    }

    const TableFormat format(m_options.separator, m_locale);
    for (const QStringList &fields : separatedLines())
        text += format.join(fields) + end;
    return text;
}

QList<QStringList> TextTable::separatedLines() const
{
    QList<QStringList> lines;
    if (m_options.signalTable) {
        static const char *const titles[] = {QT_TRANSLATE_NOOP("DataSaveDlg", "Signal No."),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Signal name"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Freq. period [ms]"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Freq samples"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Value type"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Samples per packet"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Calibrated"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Calib. factor"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Calib. offset"),
                                             QT_TRANSLATE_NOOP("DataSaveDlg", "Calib. unit")};
        QStringList fields;
        for (const char *title : titles)
            fields << trText(title);
        lines << fields;
        // Signals are numbered by their place in the table, from 1, not by their index in the
        // source.
        for (int j = 0; j < m_signals.size(); ++j) {
            const SignalDescriptor &d = m_source.signalList()[size_t(m_signals[j])];
            fields = QStringList {QString::number(j + 1),
                                  d.name.toQString(),
                                  QString::number(d.freqPeriodMs),
                                  QString::number(d.freqSamples),
                                  QString::fromStdString(valueTypeName(int(d.valueType))),
                                  QString::number(d.samplesPerPacket)};
            if (d.calibrated) {
                fields << trText(QT_TRANSLATE_NOOP("DataSaveDlg", "Yes"))
                       << m_locale.toString(d.calibFactor, 'f', 6)
                       << m_locale.toString(d.calibOffset, 'f', 6) << d.calibUnit.toQString();
            } else {
                // The row ends here with 7 of the 10 fields, as factor, offset and unit have no
                // meaning without calibration.
                fields << trText(QT_TRANSLATE_NOOP("DataSaveDlg", "No"));
            }
            lines << fields;
        }
    }

    QStringList titles {trText(QT_TRANSLATE_NOOP("DataSaveDlg", "No."))};
    for (int j = 0; j < m_signals.size(); ++j) {
        const SignalDescriptor &d = m_source.signalList()[size_t(m_signals[j])];
        QString title = d.name.toQString();
        // The unit depends on the column's kind, so a calibrated signal written with its stored
        // values gets none.
        if (m_columns[j].kind == Calibrated)
            title += QStringLiteral(" [") + d.calibUnit.toQString() + QLatin1Char(']');
        titles << title;
    }
    // The column titles have to stay the last line: the rows follow directly below, and
    // separatorClash() takes the last line as the titles.
    lines << titles;
    return lines;
}

TableFormat::Clash TextTable::separatorClash() const
{
    // The column titles first: they tell best why.
    const QList<QStringList> lines = separatedLines();
    // The list has at least the title line, so last() is valid.
    QStringList texts = lines.last();
    for (int i = 0; i + 1 < lines.size(); ++i)
        texts << lines.at(i);
    // Stored and calibrated values may be lost samples, written "nan" or "inf".
    const TableFormat format = numberFormat(m_options.separator, m_options.decimalPoint);
    QString marks;
    for (const Column &c : m_columns) {
        if (c.kind == UnknownValue)
            texts << QString::fromLatin1(unknownValueText);
        if (c.kind == Calibrated || c.kind == FloatValue)
            marks = format.nonFiniteMarks();
    }
    return format.clash(texts, marks);
}

// Row by row through the output's buffer of fixed size: nothing grows with
// the fragment, so no memory figure is asked for.
SaveOutcome TextTable::write(VexaReader &reader, const SaveFragment &fragment,
                             SaveSteps &steps) const
{
    SaveOutputFile out(fragment.outputName);
    if (!out.open())
        return SaveOutcome::failed(SaveOutcome::OpenFailed, out.errorString());
    QTextCodec *codec = QTextCodec::codecForLocale();
    const TableNumbers numbers(m_locale, codec);
    const QByteArray sep = codec->fromUnicode(m_options.separator);
    const QByteArray end = codec->fromUnicode(lineEnd());
    // ok carries any write failure from here on: it ends the loop, and finish() then drops the
    // file.
    bool ok = out.write(codec->fromUnicode(headerText()));

    // A signal slower than the main one shows one sample over several rows:
    // its text is made once.
    struct Cell
    {
        // No real sample has the number -1, so the first row reads a value for each column.
        qint64 sample = -1;
        std::string text;
    };
    const int n = m_columns.size();
    std::vector<Cell> cells(static_cast<size_t>(n));
    const quint64 mainPerPacket = m_mainSamplesPerPacket;
    const qint64 rows = rowCount(fragment);
    qint64 packet = fragment.firstPacket;
    // packet and place say where the row lies in the main signal: the source packet, and the main
    // sample within it.
    quint64 place = 0;
    bool cancelled = false;
    qint64 row = 0;
    while (ok && row < rows) {
        char number[24];
        // Rows are numbered from 1 within the file, whichever packet the fragment starts at.
        const char *numberEnd = std::to_chars(number, number + sizeof number, row + 1).ptr;
        ok = out.write(number, numberEnd - number) && out.write(sep);
        for (int j = 0; j < n; ++j) {
            const Column &c = m_columns[j];
            const qint64 sample = sampleAt(packet, place, c.samplesPerPacket, mainPerPacket);
            Cell &cell = cells[size_t(j)];
            // While the sample number stays the same, the finished text is used again and nothing
            // is read.
            if (sample != cell.sample) {
                cell.sample = sample;
                cell.text.clear();
                // Positions count in 64 bits: a long recording's signal passes
                // sample 2^31 (74.6 hours at 8 kHz).
                VexaValue v;
                if (!reader.forEachSample(c.signal, quint64(sample), 1,
                                          [&v](const VexaValue &value) { v = value; })) {
                    // The rows written so far are given up, and a file that already has the name
                    // stays as it was.
                    out.discard();
                    return SaveOutcome::failed(SaveOutcome::ReadFailed,
                                               reader.lastError().toQString());
                }
                switch (c.kind) {
                case Calibrated:
                    // The offset is taken off before dividing: a stored 15 with offset 10 and
                    // factor 2 gives 2.500.
                    numbers.appendFixed(cell.text, (v.toDouble() - c.offset) / c.factor, 3);
                    break;
                case FloatValue:
                    numbers.appendFixed(cell.text, v.toDouble(), 6);
                    break;
                case SignedValue:
                    TableNumbers::appendInteger(cell.text, v.toInt64());
                    break;
                case UnsignedValue:
                    TableNumbers::appendInteger(cell.text, v.toUInt64());
                    break;
                case UnknownValue:
                    cell.text = unknownValueText;
                    break;
                }
            }
            // The separator goes between cells and the line end after the last one. After a
            // failure the remaining cells write nothing.
            ok = ok && out.write(cell.text.data(), qint64(cell.text.size()))
                && out.write(j + 1 < n ? sep : end);
        }
        ++row;
        // With 4 main samples per packet and a start at packet 10, rows 1 to 4 use packet 10 at
        // places 0 to 3, and row 5 uses packet 11 at place 0.
        if (++place == mainPerPacket) {
            place = 0;
            ++packet;
        }
        // Asked only after a complete row, so a cancelled table ends on a whole line and row
        // already counts it.
        if (ok && !steps.count()) {
            cancelled = true;
            break;
        }
    }
    return out.finish(ok, cancelled, row, reader);
}
