#ifndef SACCSTATISTICS_H
#define SACCSTATISTICS_H

// The saccade statistics sheet without its window: mean, standard deviation,
// minimum and maximum of duration, fixation, amplitude and peak velocity per
// eye block, laid out as the sheet's cells, and the sheet as separated text.

#include "saccaderecords.h"
#include "tableformat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace SaccStatistics {

// Indices of the four figures of a column of values.
enum Figure { Min = 0, Max = 1, Mean = 2, SD = 3 };

// Minimum, maximum, mean and standard deviation (divided by n - 1; 0 for a
// single value); all 0 for no values.
void calculate(double figures[4], const QVector<double> &values);

// A figure in fixed-point notation with the decimals, in the default
// locale's decimal separator and without group separators; never "-0" (as
// the panel and the readouts).
QString figureText(double value, int decimals);

// A text cell: title, column head or row name.
struct Text
{
    int row = 0;
    int column = 0;
    int columnSpan = 1;
    QString text;
    bool bold = false;
    bool centred = false; // else the default alignment
};

// Four figure cells in a row, in the order mean, SD, min, max from column on.
struct FigureRow
{
    int row = 0;
    int column = 0;
    std::array<double, 4> figures {}; // by enum Figure
    int decimals = 0;
};

struct Sheet
{
    int rows = 0;
    int columns = 0;
    QVector<Text> texts;
    QVector<FigureRow> figureRows;

    // The text of every cell, row by row; a null string where the sheet
    // has no cell.
    QVector<QStringList> cellTexts() const;
};

// The sheet of a saccade list: the first block, or the left and right blocks
// when binocular. Durations and fixations are turned from samples into
// milliseconds at the sampling rate in Hz; without a positive rate their
// figures are left out. No saccades give a sheet without cells.
Sheet sheet(const QVector<VexaSaccade> &saccades, bool binocular, double samplingRate);

// The fields of the sheet's text lines: a title line (the title and an empty
// field), the file lines (the saccades file only when there is one), an
// empty line, one line per row of cells (a blank for a null cell) and a final
// empty line.
QList<QStringList> textFields(const QVector<QStringList> &cells, const QString &saccFile,
                              const QString &sigFile);
// The sheet as text: the fields of each line joined by the separator.
QString text(const QVector<QStringList> &cells, const QString &saccFile, const QString &sigFile,
             const QString &separator);
// Why the separator cannot part the sheet's columns: a character of it that
// a figure, a title, a row name or a file name holds; false when it can.
TableFormat::Clash separatorClash(const QVector<QStringList> &cells, const QString &saccFile,
                                  const QString &sigFile, const QString &separator);

} // namespace SaccStatistics

#endif // SACCSTATISTICS_H
