/*
 * Builds the statistics sheet as plain data and turns its cells into text, keeping no state
 * between calls. sheet lays out one block of columns, or two side by side, and addBlock fills each
 * with titles, row names and calculated figures. The text functions take cell texts rather than a
 * Sheet, so they serve cellTexts and cells read from a window alike. textFields feeds both text
 * and separatorClash, so a separator is tested against the very fields that are written.
 */
#include "saccstatistics.h"

#include "samplestatistics.h"
#include "tableformat.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace SaccStatistics {

namespace {

// Looks the text up at the time of the call. The tables below hold only marked source texts,
// because they are set up before a translator can be installed.
QString translated(const char *text)
{
    return QCoreApplication::translate("SaccStatDlg", text);
}

// The figure rows of the sheet, top to bottom, from row 2 on.
struct Quantity
{
    const char *name;
    int decimals;
    // When true, value gives a number of samples, which addBlock converts; otherwise the value is
    // used as it is.
    bool inMilliseconds;
    double (*value)(const SaccadeEye &);
};

// The order here is the order of the rows. sheet counts four of them, so a further entry needs a
// larger row count there too.
const Quantity quantities[] = {
    {QT_TRANSLATE_NOOP("SaccStatDlg", "Duration [ms]"), 0, true,
     [](const SaccadeEye &e) { return double(e.duration); }},
    {QT_TRANSLATE_NOOP("SaccStatDlg", "Fixation [ms]"), 0, true,
     [](const SaccadeEye &e) { return double(e.fixation); }},
    {QT_TRANSLATE_NOOP("SaccStatDlg", "Amplitude [deg]"), 1, false,
     [](const SaccadeEye &e) { return e.amplitude; }},
    {QT_TRANSLATE_NOOP("SaccStatDlg", "Peak velocity [deg/s]"), 0, false,
     [](const SaccadeEye &e) { return e.peakVelocity; }},
};

// This order has to match the one in which cellTexts and SaccStatDlg::setStatisticItems place the
// figures.
const char *const heads[]
    = {QT_TRANSLATE_NOOP("SaccStatDlg", "Mean"), QT_TRANSLATE_NOOP("SaccStatDlg", "SD"),
       QT_TRANSLATE_NOOP("SaccStatDlg", "Min"), QT_TRANSLATE_NOOP("SaccStatDlg", "Max")};

constexpr int blockWidth = 5; // row names and four figures
// Row 0 holds the title and row 1 the column heads.
constexpr int firstFigureRow = 2;

// One block of the sheet from column on: title, heads, row names, figures.
void addBlock(Sheet *sheet, int column, const QString &title, const QVector<VexaSaccade> &saccades,
              int block, double samplingRate)
{
    sheet->texts.append({0, column, blockWidth, title, true, true});
    // The heads start one column in; the cell above the row names stays empty.
    for (int i = 0; i < 4; ++i)
        sheet->texts.append({1, column + 1 + i, 1, translated(heads[i]), true, true});
    // Zero, negative and NaN rates fail the comparison; the finite test also rules out infinity,
    // which would turn every duration into 0 ms.
    const bool withMilliseconds = samplingRate > 0.0 && std::isfinite(samplingRate);
    int row = firstFigureRow;
    for (const Quantity &q : quantities) {
        sheet->texts.append({row, column, 1, translated(q.name), true, false});
        // The row keeps its name and its place but gets no figures: without a rate, rows 2 and 3
        // show only names and the amplitude still lands in row 4.
        if (q.inMilliseconds && !withMilliseconds) {
            ++row;
            continue;
        }
        QVector<double> values;
        values.reserve(saccades.size());
        for (const VexaSaccade &s : saccades) {
            const double v = q.value(s.eyes[block]);
            // Samples to milliseconds: 25 samples at 500 Hz give 25 * 1000 / 500 = 50 ms.
            values.append(q.inMilliseconds ? v * 1000.0 / samplingRate : v);
        }
        FigureRow figures;
        figures.row = row++;
        figures.column = column + 1;
        figures.decimals = q.decimals;
        calculate(figures.figures.data(), values);
        sheet->figureRows.append(figures);
    }
}

} // namespace

// Results are placed by enum Figure, not in the order shown, and figures must have room for four.
void calculate(double figures[4], const QVector<double> &values)
{
    const auto first = values.cbegin(), last = values.cend();
    figures[Min] = SampleStatistics::min(first, last);
    figures[Max] = SampleStatistics::max(first, last);
    figures[Mean] = SampleStatistics::mean(first, last, 0.0, false);
    figures[SD] = SampleStatistics::stdDev(first, last, 0.0, false);
}

// The window's table and cellTexts both format through here, so a figure reads the same in either.
QString figureText(double value, int decimals)
{
    return TableFormat(QString()).fixed(value, decimals);
}

QVector<QStringList> Sheet::cellTexts() const
{
    QVector<QStringList> cells(rows);
    // Each row is first filled with null strings, so the cells below can be assigned by index and
    // those left over stay null.
    for (QStringList &row : cells) {
        for (int c = 0; c < columns; ++c)
            row.append(QString());
    }
    // A spanning title is put in its first column only; the columns it covers remain null.
    for (const Text &t : texts)
        cells[t.row][t.column] = t.text;
    for (const FigureRow &f : figureRows) {
        // From storage order to the order of the heads.
        const std::array<double, 4> shown {f.figures[Mean], f.figures[SD], f.figures[Min],
                                           f.figures[Max]};
        for (int i = 0; i < 4; ++i)
            cells[f.row][f.column + i] = figureText(shown[i], f.decimals);
    }
    return cells;
}

Sheet sheet(const QVector<VexaSaccade> &saccades, bool binocular, double samplingRate)
{
    // A new sheet has 0 rows and 0 columns, which is what an empty list returns.
    Sheet s;
    if (saccades.isEmpty())
        return s;
    // Title, heads and four quantities make six rows.
    s.rows = firstFigureRow + 4;
    const QString count = QString::number(saccades.size());
    if (binocular) {
        // Column 5 stays empty between the eyes.
        s.columns = 2 * blockWidth + 1;
        addBlock(&s, 0,
                 translated(QT_TRANSLATE_NOOP("SaccStatDlg", "Left eye saccades (%1)")).arg(count),
                 saccades, VexaSaccade::Left, samplingRate);
        // The right block starts at column 6 and ends at column 10, the last of 11. Both titles
        // show the same count, since each saccade carries values for either eye.
        addBlock(&s, blockWidth + 1,
                 translated(QT_TRANSLATE_NOOP("SaccStatDlg", "Right eye saccades (%1)")).arg(count),
                 saccades, VexaSaccade::Right, samplingRate);
    } else {
        s.columns = blockWidth;
        addBlock(&s, 0,
                 translated(QT_TRANSLATE_NOOP("SaccStatDlg", "Both eye saccades (%1)")).arg(count),
                 saccades, VexaSaccade::Main, samplingRate);
    }
    return s;
}

QList<QStringList> textFields(const QVector<QStringList> &cells, const QString &saccFile,
                              const QString &sigFile)
{
    QList<QStringList> lines;
    // The empty second field gives the title line two fields, like the file lines below it.
    lines << QStringList {translated(QT_TRANSLATE_NOOP("SaccStatDlg", "Statistic data sheet for")),
                          QString()};
    if (!saccFile.isEmpty())
        lines << QStringList {translated(QT_TRANSLATE_NOOP("SaccStatDlg", "Saccades file")),
                              saccFile};
    // Written even when the name is empty, unlike the saccades file line.
    lines << QStringList {translated(QT_TRANSLATE_NOOP("SaccStatDlg", "Eye signal file")), sigFile};
    lines << QStringList();
    for (const QStringList &row : cells) {
        QStringList fields;
        // Only a null cell becomes a blank; a cell with an empty text stays empty.
        for (const QString &cell : row)
            fields << (cell.isNull() ? QStringLiteral(" ") : cell);
        lines << fields;
    }
    lines << QStringList();
    return lines;
}

QString text(const QVector<QStringList> &cells, const QString &saccFile, const QString &sigFile,
             const QString &separator)
{
    QString out;
    const TableFormat format(separator);
    // Every line ends in a newline, the last one included.
    for (const QStringList &fields : textFields(cells, saccFile, sigFile))
        out += format.join(fields) + QLatin1Char('\n');
    return out;
}

TableFormat::Clash separatorClash(const QVector<QStringList> &cells, const QString &saccFile,
                                  const QString &sigFile, const QString &separator)
{
    QStringList texts;
    // The sheet's own cells first: its titles and row names tell best why.
    for (const QStringList &row : cells)
        texts << row;
    // Adds the file names, the line labels and the blanks standing for null cells, so that each
    // field text would write is tested.
    for (const QStringList &fields : textFields(cells, saccFile, sigFile))
        texts << fields;
    return TableFormat(separator).clash(texts);
}

} // namespace SaccStatistics
