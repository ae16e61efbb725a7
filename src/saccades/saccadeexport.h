#ifndef SACCADEEXPORT_H
#define SACCADEEXPORT_H

// The Saccades browser's text and label exports without widgets: the
// proposed file and the name a file dialog's answer gives, the lines of the
// saccades and blinks tables, the fixation list and the sample lines, the
// labels of saccades and blinks, and a text file written beside its name.

#include "plotdeck4/vexalabel.h"
#include "saccaderecords.h"
#include "tableformat.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include "filewrite.h"
#include <QString>
#include <QStringList>
#include <QVector>

class VexaSaccHeader;

namespace SaccadeExport {

// The file a file dialog proposes: in folder, the base name (without its
// last suffix) of the saccade file, or of the data file when there is none,
// a blank and the word.
QString defaultPath(const QString &folder, const QString &saccadeFile, const QString &dataFile,
                    const QString &word);
// The dialog's answer with ".suffix" appended when the first filter stayed
// selected and the name has none.
QString chosenPath(const QString &answer, const QString &selectedFilter,
                   const QString &firstFilter, const QString &suffix);

// What the table exports take from the window.
struct TableContext
{
    QString saccadeFile;
    QString dataFile;
    quint32 mode = 1;
    double samplingRate = 0.0; // Hz
    double calibration[7] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}; // by channel id
    QString separator = QStringLiteral("\t");
    int timeUnits = 1;
    QLocale locale; // numbers and times in seconds; digit grouping is switched off

    TableFormat format() const { return TableFormat(separator, locale); }
    static TableContext from(const VexaSaccHeader &header, const QString &saccadeFile,
                             const QString &dataFile, const QString &separator, int timeUnits);
};

enum class Table { Saccades, Blinks };

// Why the separator cannot part the columns of the table: a character of it
// that the numbers or times, the column names or the header block hold.
TableFormat::Clash separatorClash(const TableContext &c, Table table);
// The same for both tables, which share the separator: saccades, then blinks.
TableFormat::Clash separatorClash(const TableContext &c);

// The header block shared by the saccades and blinks tables: the fields of
// each line, and the lines.
QList<QStringList> headerFields(const TableContext &c);
QStringList headerBlock(const TableContext &c);
QStringList saccadeColumnNames(const TableContext &c);
QString saccadeColumns(const TableContext &c);
// Row of the saccade at list position index (0-based).
QString saccadeRow(const TableContext &c, int index, const VexaSaccade &saccade);
QStringList blinkColumnNames(const TableContext &c);
QString blinkColumns(const TableContext &c);
QString blinkRow(const TableContext &c, int index, const BlinkRecord &blink);
// The fixation before a saccade: of the right-eye block in binocular data.
QString fixationLine(const TableContext &c, const VexaSaccade &saccade);

// The sample lines of one saccade (one, or two for monocular and binocular
// data); a value that rounds to zero is written without a sign. The range is
// cut to the loaded tracks; empty when nothing of a non-empty saccade lies on
// them.
struct SampleOptions
{
    QString separator = QStringLiteral("\t");
    bool invert = true;
    bool offset = true;
    QLocale locale; // without digit grouping

    TableFormat format() const { return TableFormat(separator, locale); }
};
// The labels of the sample lines of a mode ("EyePos", or "HorzPos" and "VertPos").
QStringList sampleRowLabels(quint32 mode);
TableFormat::Clash separatorClash(const SampleOptions &o, quint32 mode);
QStringList sampleLines(const SampleOptions &o, quint32 mode, int index,
                        const VexaSaccade &saccade, const QVector<double> &horizontal,
                        const QVector<double> &vertical);

// The labels of all saccades, then all blinks.
struct LabelOptions
{
    bool onSignal = true;
    QColor saccadeColor = Qt::green;
    QColor blinkColor = Qt::cyan;
};
// A sample number as a label time, whole milliseconds with halves upwards;
// false for a bad rate or a time past what a label holds.
bool labelTime(qint64 sample, double samplingRate, uint *ms);
// A record with a time no label holds gives no labels; leftOut counts such records.
QList<VexaLabel> labels(const LabelOptions &o, const VexaSaccHeader &header,
                        const QList<VexaSaccade> &saccades, const QList<BlinkRecord> &blinks,
                        int *leftOut = nullptr);
// The bytes labels() and the labels file's writing hold at their height for
// a list of that many saccades and blinks.
quint64 labelsBytes(const LabelOptions &o, const VexaSaccHeader &header, int saccades, int blinks);

// A text file written beside its name and renamed into place by commit();
// without commit (cancelled, failed) an older file of that name stays.
class TextFile
{
public:
    explicit TextFile(const QString &path);
    bool open();
    // Appends the line and the platform's line end.
    void writeLine(const QString &line);
    // True when every line was written and the file renamed into place.
    bool commit();
    // Why open() or commit() failed: the system's reason.
    QString errorString() const { return m_error; }

private:
    SaveFile m_file;
    QString m_error;
    bool m_ok = true;
};

} // namespace SaccadeExport

#endif // SACCADEEXPORT_H
