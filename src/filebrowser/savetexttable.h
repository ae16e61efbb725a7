#ifndef SAVETEXTTABLE_H
#define SAVETEXTTABLE_H

// The save wizard's text table, without widgets: header lines, signal table
// and column titles, and one row per sample of a main signal with every other
// signal's sample taken from the same place in its packet.

#include "saveoutput.h"
#include "tableformat.h"
#include "vexaheader.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <string>

class QTextCodec;
class VexaReader;

// Numbers of the table as bytes in the file's encoding: fixed-point numbers
// as the locale writes them (no group separators), integers in plain ASCII.
class TableNumbers
{
public:
    TableNumbers(const QLocale &locale, QTextCodec *codec);

    // What QLocale::toString(value, 'f', decimals) gives, encoded.
    void appendFixed(std::string &out, double value, int decimals) const;
    static void appendInteger(std::string &out, qint64 value);
    static void appendInteger(std::string &out, quint64 value);

private:
    QLocale m_locale;
    QTextCodec *m_codec;
    // Digits, minus sign and decimal point are the C library's own: only the
    // point changes.
    bool m_plain = true;
    char m_point = '.';
    // Otherwise each character of the C form stands for these bytes.
    std::array<QByteArray, 128> m_map;
};

struct TextTableOptions
{
    bool storingProgram = true;
    bool sourceFile = true;
    bool date = true;
    bool time = true;
    bool dataInfo = true;
    bool signalTable = true;
    bool decimalPoint = false; // the C locale's point, else the system locale
    bool calibrated = true; // calibrated signals as physical values
    QString separator = QStringLiteral("\t");
    QString sourceName;
    QString dataInfoText;
};

class TextTable
{
public:
    // columns: source signal indices in column order; mainColumn: the column
    // whose samples make the rows.
    TextTable(const VexaHeader &source, const QVector<int> &columns, int mainColumn,
              const TextTableOptions &options);

    // The first column whose signal has no samples in a packet, -1 when none:
    // such a signal cannot be aligned to the rows.
    int columnWithoutSamples() const;

    // Header lines, signal table and column titles, each line ended.
    QString headerText() const;
    // Why the separator cannot part the table's columns: a character of it
    // that the numbers, the signal table or the column titles hold.
    TableFormat::Clash separatorClash() const;
    qint64 rowCount(const SaveFragment &fragment) const
    {
        return columnWithoutSamples() >= 0
            ? 0
            : fragmentPackets(fragment) * qint64(m_mainSamplesPerPacket);
    }
    // The sample of a signal shown in row `row` (from 0) of a fragment that
    // starts at firstPacket: the one at the row's place in the same packet.
    static qint64 sampleOfRow(qint64 firstPacket, qint64 row, quint64 samplesPerPacket,
                              quint64 mainSamplesPerPacket)
    {
        return sampleAt(firstPacket + row / qint64(mainSamplesPerPacket),
                        quint64(row) % mainSamplesPerPacket, samplesPerPacket,
                        mainSamplesPerPacket);
    }
    // The same for the row at `place` among the main signal's samples of `packet`.
    static qint64 sampleAt(qint64 packet, quint64 place, quint64 samplesPerPacket,
                           quint64 mainSamplesPerPacket)
    {
        return packet * qint64(samplesPerPacket)
            + qint64(place * samplesPerPacket / mainSamplesPerPacket);
    }

    // Writes the fragment's table into its output file, counting each row in
    // steps; a cancelled table keeps the rows written so far. reader holds
    // the data file (VexaReader::Access::Held): a file that changed while it
    // was read leaves no table, a ReadFailed.
    SaveOutcome write(VexaReader &reader, const SaveFragment &fragment, SaveSteps &steps) const;

    static QString lineEnd();
    // The numbers of a table: the C locale's point, else the system locale's
    // mark; never grouped.
    static TableFormat numberFormat(const QString &separator, bool decimalPoint);

private:
    // The fields of the lines split at the separator above the rows: the
    // signal table (when chosen) and the column titles, last.
    QList<QStringList> separatedLines() const;

    enum CellKind { Calibrated, FloatValue, SignedValue, UnsignedValue, UnknownValue };
    struct Column
    {
        int signal = 0;
        quint64 samplesPerPacket = 0;
        CellKind kind = UnknownValue;
        double offset = 0.0;
        double factor = 1.0;
    };

    VexaHeader m_source;
    QVector<int> m_signals;
    QVector<Column> m_columns;
    quint64 m_mainSamplesPerPacket = 0;
    TextTableOptions m_options;
    QLocale m_locale;
};

#endif // SAVETEXTTABLE_H
