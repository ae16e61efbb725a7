// Every text table written for other programs, under the C, English, Polish
// and German locales and with a tab, ',', ';', a space and the letters "n"
// and "a" between the columns where the user chooses the separator, holding
// times and values at 999.5 and 1234.567 (grouped from 1000 on where digits
// are grouped, never in C), lost samples where a table can hold them, and
// texts (names, paths) holding a tab, a line break, the separator or
// characters of several bytes: every row is one line with as many fields as
// the header has columns and every number reads back, in the writer's
// locale, as the value written. A writer may refuse a separator, and does
// exactly where it is the locale's decimal mark, a character of the locale's
// texts for a lost sample in a table that can hold one, or where a text of
// the table (a column or row name, a title, a name) holds it.
// The settings file and the data file header's text fields keep such texts too.

#include "analysisperiods.h"
#include "filebytes.h"
#include "inifile.h"
#include "labelexport.h"
#include "localeguard.h"
#include "saccadeexport.h"
#include "saccstatistics.h"
#include "savetexttable.h"
#include "separatordlg.h"
#include "signalexport.h"
#include "testrecording.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vexasaccheader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {

// A field as the test expects it: a number with the decimals it is written
// with, or (NaN) a text.
struct Field
{
    double value;
    int decimals;
};
using Row = QVector<Field>;

Field text()
{
    return {qQNaN(), 0};
}

Field number(double value, int decimals)
{
    return {value, decimals};
}

// What a writer wrote.
struct Table
{
    TableFormat::Clash refused; // why it refused the separator; false when written
    QString separator; // between the fields of a line
    QLocale numbers; // the locale its numbers are written in
    bool grouped = false; // whether digits may be grouped (where the locale groups)
    QStringList lines;
    int columnLine = -1; // the line of column names; -1: the rows alone
    int firstRow = 0;
    int rowCount = 0;
    QMap<int, Row> expected; // lines checked field by field
};

struct Writer
{
    const char *name;
    QString fixedSeparator; // empty: the user's choice
    std::function<Table(const QString &separator, const QString &folder, const QString &text)>
        write;
    bool takesText = true; // whether a text of the user's or a file's is a cell
};

// Times in samples at 1000 Hz: 999.5 s and 1234.567 s.
SaccadeEye eye(int start, int end, int fixation, double amplitude, double peakVelocity)
{
    SaccadeEye e;
    e.start = start;
    e.end = end;
    e.duration = end - start + 1;
    e.fixation = fixation;
    e.amplitude = amplitude;
    e.peakVelocity = peakVelocity;
    e.peakAcceleration = 12345.678;
    e.amplitudeH = -amplitude / 1e5; // a zero with a sign, in the older formatter
    e.amplitudeV = peakVelocity;
    return e;
}

const SaccadeEye early = eye(999500, 999560, 1234, 1234.567, 999.5);
const SaccadeEye late = eye(1234567, 1234600, 999, 999.5, 1234.567);

// start, end, dur, fix, amp, peak_vel, accel, amp_horz, amp_vert of one block.
Row eyeFields(const SaccadeEye &e)
{
    return {number(e.start / 1000.0, 3),   number(e.end / 1000.0, 3), number(e.duration, 0),
            number(e.fixation, 0),         number(e.amplitude, 1),    number(e.peakVelocity, 1),
            number(e.peakAcceleration, 1), number(e.amplitudeH, 1),   number(e.amplitudeV, 1)};
}

VexaSaccHeader saccadeHeader(quint32 mode)
{
    VexaSaccHeader h;
    h.mode = mode;
    h.samplingSamples = 1000;
    h.samplingPeriodMs = 1000;
    for (int channel = 0; channel < 7; ++channel)
        h.setChannel(channel, channel, 1234.567 + channel, 0.0);
    return h;
}

SaccadeExport::TableContext context(quint32 mode, const QString &separator,
                                    const QString &userText = QString())
{
    return SaccadeExport::TableContext::from(saccadeHeader(mode), "/d/rec" + userText + ".sacc",
                                             "/d/rec" + userText + ".vexa", separator, 1);
}

// The header block of the saccades and blinks tables: label and value. The
// lines are written whether the table is refused or not.
Table headerTable(const SaccadeExport::TableContext &c, SaccadeExport::Table table)
{
    Table t;
    t.separator = c.separator;
    t.numbers = c.format().locale();
    t.refused = SaccadeExport::separatorClash(c, table);
    t.lines = SaccadeExport::headerBlock(c);
    for (int i = 0; i < t.lines.size(); ++i) {
        const QString label = t.lines.at(i).section(c.separator, 0, 0);
        const int channel = label == "Eye position calibration factor"    ? 0
            : label == "Horizontal eye position calibration factor"       ? 1
            : label == "Vertical eye position calibration factor"         ? 2
            : label == "Horizontal left eye position calibration factor"  ? 3
            : label == "Vertical left eye position calibration factor"    ? 4
            : label == "Horizontal right eye position calibration factor" ? 5
            : label == "Vertical right eye position calibration factor"   ? 6
                                                                          : -1;
        if (channel >= 0)
            t.expected[i] = {text(), number(c.calibration[channel], 6)};
        else if (label == "Sampling frequency")
            t.expected[i] = {text(), number(1000, 0)};
        else
            t.expected[i] = {text(), text()};
    }
    t.columnLine = t.lines.size();
    t.firstRow = t.columnLine + 1;
    return t;
}

Table saccadeTable(quint32 mode, const QString &separator, const QString &userText)
{
    const SaccadeExport::TableContext c = context(mode, separator, userText);
    Table t = headerTable(c, SaccadeExport::Table::Saccades);
    t.lines << SaccadeExport::saccadeColumns(c);
    VexaSaccade first, second;
    first.eyes[VexaSaccade::Main] = first.eyes[VexaSaccade::Left] = early;
    first.eyes[VexaSaccade::Right] = late;
    second.eyes[VexaSaccade::Main] = second.eyes[VexaSaccade::Left] = late;
    second.eyes[VexaSaccade::Right] = early;
    const VexaSaccade saccades[] = {first, second};
    for (int k = 0; k < 2; ++k) {
        const VexaSaccade &s = saccades[k];
        Row row {number(k + 1, 0)};
        if (mode == VexaSaccHeader::Binocular) {
            const Row l = eyeFields(s.eyes[VexaSaccade::Left]);
            const Row r = eyeFields(s.eyes[VexaSaccade::Right]);
            for (int i = 0; i < l.size(); ++i)
                row << l.at(i) << r.at(i);
        } else {
            // The horizontal and vertical amplitudes are monocular columns.
            row << eyeFields(s.eyes[VexaSaccade::Main]).mid(0, mode == 2 ? 9 : 7);
        }
        t.expected[t.lines.size()] = row;
        t.lines << SaccadeExport::saccadeRow(c, k, s);
    }
    t.rowCount = 2;
    return t;
}

Table blinkTable(const QString &separator, const QString &, const QString &userText)
{
    const SaccadeExport::TableContext c = context(2, separator, userText);
    Table t = headerTable(c, SaccadeExport::Table::Blinks);
    t.lines << SaccadeExport::blinkColumns(c);
    const BlinkRecord blinks[] = {{999500, 999700, 201, 100, 1234.567, 999.5, 0.8096},
                                  {1234567, 1234800, 234, 120, 999.5, 1234.567, 1.2352}};
    for (int k = 0; k < 2; ++k) {
        const BlinkRecord &b = blinks[k];
        t.expected[t.lines.size()]
            = {number(k + 1, 0),        number(b.start / 1000.0, 3), number(b.end / 1000.0, 3),
               number(b.length, 0),     number(b.peaksDistance, 0),  number(b.amplitude1, 1),
               number(b.amplitude2, 1), number(b.relation, 2)};
        t.lines << SaccadeExport::blinkRow(c, k, b);
    }
    t.rowCount = 2;
    return t;
}

Table fixationList(const QString &separator, const QString &, const QString &)
{
    const SaccadeExport::TableContext c = context(3, QStringLiteral("\t"));
    Table t;
    t.separator = separator;
    t.numbers = c.format().locale();
    VexaSaccade s;
    s.eyes[VexaSaccade::Right] = early;
    t.lines << SaccadeExport::fixationLine(c, s);
    s.eyes[VexaSaccade::Right].fixation = 1234567;
    t.lines << SaccadeExport::fixationLine(c, s);
    t.expected[0] = {number(1234, 0)};
    t.expected[1] = {number(1234567, 0)};
    t.rowCount = 2;
    return t;
}

Table sampleLines(const QString &separator, const QString &, const QString &)
{
    SaccadeExport::SampleOptions o;
    o.separator = separator;
    o.invert = false;
    o.offset = false;
    Table t;
    t.separator = separator;
    t.numbers = o.format().locale();
    t.refused = SaccadeExport::separatorClash(o, 2);
    VexaSaccade s;
    s.eyes[VexaSaccade::Main].start = 0;
    s.eyes[VexaSaccade::Main].duration = 3;
    // Lost samples are written as stored; -0.04 rounds to a zero without a sign.
    s.eyes[VexaSaccade::Main].duration = 4;
    const QVector<double> horizontal {999.5, 1234.567, -1234.567, qQNaN()};
    const QVector<double> vertical {-999.5, 0.25, qInf(), -0.04};
    t.lines = SaccadeExport::sampleLines(o, 2, 0, s, horizontal, vertical);
    t.expected[0] = {number(1, 0),         text(), number(999.5, 1), number(1234.567, 1),
                     number(-1234.567, 1), text()};
    t.expected[1]
        = {number(1, 0), text(), number(-999.5, 1), number(0.25, 1), text(), number(0.0, 1)};
    t.rowCount = 2;
    return t;
}

// A float signal, and an integer one calibrated to the same values.
// The float signal's last sample is lost.
TestRecording::Recording valueRecording(const QString &userText = QString())
{
    const std::vector<double> values {999.5, 1234.567, -1234.567, 0.25};
    std::vector<double> raw;
    for (double v : values)
        raw.push_back(v * 1000.0);
    std::vector<double> floats = values;
    floats.back() = qQNaN();
    const QByteArray name = ("Calibrated" + userText).toLocal8Bit();
    TestRecording::Channel calibrated
        = TestRecording::valueChannel(name.constData(), 1000, 1000, 1, 4, 4, raw);
    calibrated.calibrated = true;
    calibrated.factor = 1000.0;
    calibrated.unit = "deg";
    TestRecording::Recording r;
    r.channels = {TestRecording::valueChannel("Float", 1000, 1000, 3, 4, 8, floats), calibrated};
    r.packetCount = 1;
    return r;
}

// With the signal table and calibrated values, or only the columns of raw values.
Table saveWizardTable(const QString &separator, const QString &folder, const QString &userText,
                      bool decimalPoint, bool signalTable = true)
{
    Table t;
    t.separator = separator;
    t.numbers = TextTable::numberFormat(separator, decimalPoint).locale();
    VexaReader reader;
    if (!reader.setFile(VexaString(TestRecording::writeInto(folder, valueRecording(userText))),
                        VexaReader::Access::Held))
        return t;
    TextTableOptions o;
    o.storingProgram = o.date = o.time = o.dataInfo = false;
    o.sourceFile = !userText.isEmpty();
    o.sourceName = "/d/rec" + userText + ".vexa";
    o.signalTable = o.calibrated = signalTable;
    o.decimalPoint = decimalPoint;
    o.separator = separator;
    const TextTable table(reader.header(), {0, 1}, 0, o);
    // The wizard checks before it saves.
    t.refused = table.separatorClash();
    const SaveFragment fragment {folder + "/table.txt", 0, 0};
    SaveSteps steps(table.rowCount(fragment));
    if (table.write(reader, fragment, steps).status != SaveOutcome::Written)
        return t;
    t.lines = QString::fromUtf8(fileBytes(fragment.outputName)).split('\n', Qt::SkipEmptyParts);
    const double values[] = {999.5, 1234.567, -1234.567, 0.25};
    const double floats[] = {999.5, 1234.567, -1234.567, qQNaN()};
    // The source file's line, one line whatever its name holds.
    const int header = o.sourceFile ? 1 : 0;
    if (!signalTable) {
        // Number of signals, the columns.
        t.columnLine = 1 + header;
        t.firstRow = 2 + header;
        for (int r = 0; r < 4; ++r)
            t.expected[t.firstRow + r]
                = {number(r + 1, 0), number(floats[r], 6), number(values[r] * 1000.0, 0)};
        t.rowCount = 4;
        return t;
    }
    // Number of signals, the signal table's titles and lines, the columns.
    t.expected[2 + header]
        = {number(1, 0), text(), number(1000, 0), number(1000, 0), text(), number(4, 0), text()};
    t.expected[3 + header] = {number(2, 0), text(), number(1000, 0),   number(1000, 0), text(),
                              number(4, 0), text(), number(1000.0, 6), number(0.0, 6),  text()};
    t.columnLine = 4 + header;
    t.firstRow = 5 + header;
    for (int r = 0; r < 4; ++r)
        t.expected[t.firstRow + r] = {number(r + 1, 0), number(floats[r], 6), number(values[r], 3)};
    t.rowCount = 4;
    return t;
}

Table statisticsSheet(const QString &separator, const QString &, const QString &userText)
{
    Table t;
    t.separator = separator;
    t.numbers = TableFormat(separator).locale();
    QVector<VexaSaccade> saccades(2);
    saccades[0].eyes[VexaSaccade::Main] = early;
    saccades[1].eyes[VexaSaccade::Main] = late;
    const SaccStatistics::Sheet sheet = SaccStatistics::sheet(saccades, false, 1000.0);
    const QString saccFile = "/d/rec" + userText + ".sacc";
    const QString sigFile = "/d/rec" + userText + ".vexa";
    t.refused = SaccStatistics::separatorClash(sheet.cellTexts(), saccFile, sigFile, separator);
    t.lines = SaccStatistics::text(sheet.cellTexts(), saccFile, sigFile, separator).split('\n');
    // The title and file lines, an empty line, the sheet.
    t.expected[0] = t.expected[1] = t.expected[2] = {text(), text()};
    t.firstRow = 4;
    t.rowCount = sheet.rows;
    for (int r = 0; r < sheet.rows; ++r)
        t.expected[t.firstRow + r] = Row(sheet.columns, text());
    for (const SaccStatistics::FigureRow &f : sheet.figureRows) {
        const double shown[] = {f.figures[SaccStatistics::Mean], f.figures[SaccStatistics::SD],
                                f.figures[SaccStatistics::Min], f.figures[SaccStatistics::Max]};
        for (int i = 0; i < 4; ++i)
            t.expected[t.firstRow + f.row][f.column + i] = number(shown[i], f.decimals);
    }
    return t;
}

Table analysisTable(const QString &separator, const QString &, const QString &userText)
{
    const AnalysisOptions options;
    AnalysisPeriod period;
    period.name = "Cond" + userText + "B";
    period.begin = 999500;
    period.end = 1234567;
    // Every figure 1234.4 and every count 1234: each reads back within half
    // of the last decimal of any column.
    period.eye.fill(1234.4);
    period.saccade.fill(1234.4);
    period.fixation.fill(1234.4);
    period.blink.fill(1234.4);
    period.tilt.fill(1234.4);
    period.saccadeCount = period.blinkCount = 1234;
    for (RotationStatistics *r :
         {&period.rotationsRoll, &period.rotationsPitch, &period.rotationsYaw}) {
        r->count = 1234;
        r->values.fill(1234.4);
    }
    Table t;
    t.separator = separator;
    t.numbers = TableFormat(separator).locale();
    t.lines = (resultsHeader(options) + '\n' + resultsLine(period, options, QLocale())).split('\n');
    t.columnLine = 0;
    t.firstRow = 1;
    t.rowCount = 1;
    Row row {text(), number(999.5, 3), number(1234.567, 3), number(235.068, 3)};
    // Fields end in the separator: the last one is empty.
    const int fields = t.lines.first().count(separator);
    while (row.size() < fields)
        row << number(1234.4, 0);
    t.expected[1] = row << text();
    return t;
}

Table labelTable(const QString &separator, const QString &, const QString &userText)
{
    Table t;
    t.separator = separator;
    t.numbers = TableFormat(separator, QLocale(), TableFormat::LocaleGrouping).locale();
    t.grouped = true;
    const QList<VexaLabel> labels {VexaLabel(1, 999500, 1234.567, "a" + userText, "b", Qt::red),
                                   VexaLabel(2, 1234567, -999.5, "c", userText + "d", Qt::blue)};
    t.lines = LabelExport::table(labels).split('\n', Qt::SkipEmptyParts);
    t.columnLine = 0;
    t.firstRow = 1;
    t.rowCount = 2;
    for (int k = 0; k < labels.size(); ++k) {
        const VexaLabel &l = labels.at(k);
        t.expected[1 + k] = {number(k + 1, 0),        text(),           text(), text(), text(),
                             number(l.position(), 6), number(l.signal(), 0),
                             number(l.startTime(), 0), number(l.endTime(), 0)};
    }
    return t;
}

Table oneSignalText(const QString &separator, const QString &folder, const QString &)
{
    Table t;
    t.separator = separator;
    t.numbers = TableFormat(separator, QLocale(), TableFormat::LocaleGrouping).locale();
    t.grouped = true;
    VexaReader reader;
    if (!reader.setFile(VexaString(TestRecording::writeInto(folder, valueRecording()))))
        return t;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (SignalExport::writeText(reader, 1, out, QLocale(), [](quint64) { return true; })
        != SignalExport::Result::Done)
        return t;
    t.lines = QString::fromUtf8(out.data()).split('\n', Qt::SkipEmptyParts);
    const double values[] = {999.5, 1234.567, -1234.567, 0.25};
    for (int r = 0; r < 4; ++r)
        t.expected[r] = {number(values[r], 3)};
    t.rowCount = 4;
    return t;
}

const QVector<Writer> &writers()
{
    static const QVector<Writer> list {
        {"saccades, one signal",
         {},
         [](const QString &s, const QString &, const QString &t) { return saccadeTable(1, s, t); }},
        {"saccades, monocular",
         {},
         [](const QString &s, const QString &, const QString &t) { return saccadeTable(2, s, t); }},
        {"saccades, binocular",
         {},
         [](const QString &s, const QString &, const QString &t) { return saccadeTable(3, s, t); }},
        {"blinks", {}, blinkTable},
        {"saccade samples", {}, sampleLines, false},
        {"save wizard, locale's mark",
         {},
         [](const QString &s, const QString &f, const QString &t) {
             return saveWizardTable(s, f, t, false);
         }},
        {"save wizard, decimal point",
         {},
         [](const QString &s, const QString &f, const QString &t) {
             return saveWizardTable(s, f, t, true);
         }},
        {"save wizard, raw values without the signal table",
         {},
         [](const QString &s, const QString &f, const QString &t) {
             return saveWizardTable(s, f, t, false, false);
         }},
        {"statistics sheet", {}, statisticsSheet},
        {"fixations", "\n", fixationList, false},
        {"analysis results", "\t", analysisTable},
        {"labels", ";", labelTable},
        {"one signal as text", "\n", oneSignalText, false},
    };
    return list;
}

struct Locale
{
    const char *name;
    const char *cLibrary;
};

const Locale locales[] = {
    {"C", "C.UTF-8"}, {"en_US", "en_US.UTF-8"}, {"pl_PL", "pl_PL.UTF-8"}, {"de_DE", "de_DE.UTF-8"}};

// The system locale start-up makes the default: under LC_ALL=C that is the
// C locale with digit grouping (QLocale::c() has none).
QLocale systemLocale(const QString &name)
{
    QLocale locale(name);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

} // namespace

class TestTextTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void tables_data();
    void tables();
    void settingsTexts_data();
    void settingsTexts();
    void earlierSettingsReadAsBefore();
    void headerTextFields_data();
    void headerTextFields();

private:
    QTemporaryDir m_dir;
};

void TestTextTables::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestTextTables::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestTextTables::tables_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cLibrary");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text"); // in the table's names and paths

    // "%1": the separator.
    const struct
    {
        const char *name;
        QString text;
    } texts[] = {{"", QString()},
                 {"tab", "\t"},
                 {"CR", "\r"},
                 {"LF", "\n"},
                 {"CR LF", "\r\n"},
                 {"the separator", "%1"},
                 {"several bytes at the end", QString::fromUtf8("\xc5\xbc\xe2\x82\xac")}};
    for (int w = 0; w < writers().size(); ++w) {
        const Writer &writer = writers().at(w);
        const QStringList separators = writer.fixedSeparator.isEmpty()
            ? QStringList {"\t", ",", ";", " ", "n", "a"}
            : QStringList {writer.fixedSeparator};
        for (const Locale &locale : locales) {
            for (const QString &separator : separators) {
                const QString shown = separator == "\t" ? "tab"
                    : separator == "\n"                 ? "line end"
                    : separator == " "                  ? "space"
                                                        : "'" + separator + "'";
                for (const auto &text : texts) {
                    if (!writer.takesText && !text.text.isEmpty())
                        continue;
                    const QString cell = text.text == "%1" ? separator : text.text;
                    QTest::addRow("%s, %s, %s%s%s", writer.name, locale.name, qPrintable(shown),
                                  *text.name ? ", a text holding " : "", text.name)
                        << w << locale.name << locale.cLibrary << separator << cell;
                }
            }
        }
    }
}

void TestTextTables::tables()
{
    QFETCH(int, writer);
    QFETCH(QString, locale);
    QFETCH(QString, cLibrary);
    QFETCH(QString, separator);
    QFETCH(QString, text);

    // As a user whose environment names the locale.
    const LocaleGuard guard(qPrintable(cLibrary));
    if (!guard.isActive())
        QSKIP(qPrintable(QString("The locale %1 is not installed (scripts/install-deps.sh "
                                 "generates it)")
                             .arg(cLibrary)));
    QLocale::setDefault(systemLocale(locale));
    Table t = writers().at(writer).write(separator, m_dir.path(), text);
    // Lines as a reader finds them: a line feed inside one ends it.
    t.lines = t.lines.join('\n').split('\n');

    const bool holdsDecimalMark = separator.contains(t.numbers.decimalPoint());
    if (holdsDecimalMark) {
        QCOMPARE(int(t.refused.kind), int(TableFormat::Clash::Number));
        QCOMPARE(t.refused.mark, t.numbers.decimalPoint());
        return;
    }
    // A lost sample is written as the locale's text for it.
    const QString nonFinite = TableFormat(separator, t.numbers).nonFiniteMarks();
    if (t.refused.kind == TableFormat::Clash::Number) {
        QVERIFY2(nonFinite.contains(t.refused.mark), qPrintable(QString(t.refused.mark)));
        QVERIFY(SeparatorDlg::clashText(separator, t.refused).contains(t.refused.mark));
        return;
    }
    if (t.refused) {
        // Refused for a text the table writes, which holds the separator; the
        // reason names it.
        QCOMPARE(int(t.refused.kind), int(TableFormat::Clash::Text));
        QVERIFY(separator.contains(t.refused.mark));
        // A reader that splits at spaces splits at tabs too.
        QVERIFY(t.refused.text.contains(t.refused.mark)
                || (t.refused.mark == ' ' && t.refused.text.contains('\t')));
        QVERIFY2(t.lines.join('\n').contains(t.refused.text), qPrintable(t.refused.text));
        QVERIFY(SeparatorDlg::clashText(separator, t.refused).contains(t.refused.text));
        return;
    }
    QVERIFY2(t.lines.size() >= t.firstRow + t.rowCount, qPrintable(t.lines.join('\n')));
    // No line break of any kind inside a line, and no zero with a sign.
    const QRegularExpression negativeZero(
        QString("^%1[%2%3]+$")
            .arg(QRegularExpression::escape(t.numbers.negativeSign()),
                 QRegularExpression::escape(t.numbers.zeroDigit()),
                 QRegularExpression::escape(t.numbers.decimalPoint())));
    for (const QString &line : t.lines) {
        QVERIFY2(!line.contains('\r'), qPrintable(line));
        for (const QString &field : line.split(separator))
            QVERIFY2(!negativeZero.match(field).hasMatch(), qPrintable(line));
    }
    // A table written with a letter separator holds no lost sample's text.
    for (const QChar c : separator)
        QVERIFY2(!nonFinite.contains(c)
                     || !t.lines.join('\n').contains(t.numbers.toString(qQNaN())),
                 qPrintable(t.lines.join('\n')));

    const int columns = t.columnLine >= 0 ? t.lines.at(t.columnLine).split(separator).size()
                                          : t.expected.value(t.firstRow).size();
    QVERIFY(columns > 1 || separator == "\n");
    for (int line = t.firstRow; line < t.firstRow + t.rowCount; ++line)
        QVERIFY2(t.lines.at(line).split(separator).size() == columns, qPrintable(t.lines.at(line)));

    // Digits are read as a program reads them: grouped only where the writer
    // keeps the locale's grouping.
    QLocale reading = t.numbers;
    if (!t.grouped || locale == "C")
        reading.setNumberOptions(reading.numberOptions() | QLocale::RejectGroupSeparator);
    for (auto it = t.expected.cbegin(); it != t.expected.cend(); ++it) {
        const QString &line = t.lines.at(it.key());
        const QStringList fields = line.split(separator);
        QVERIFY2(fields.size() == it.value().size(), qPrintable(line));
        for (int i = 0; i < fields.size(); ++i) {
            const Field &f = it.value().at(i);
            if (std::isnan(f.value))
                continue;
            bool ok = false;
            const double read = reading.toDouble(fields.at(i), &ok);
            const double tolerance = 0.5 * std::pow(10.0, -f.decimals) + 1e-9;
            QVERIFY2(ok && std::fabs(read - f.value) <= tolerance,
                     qPrintable(QString("field %1 of \"%2\" reads %3, not %4")
                                    .arg(i)
                                    .arg(line)
                                    .arg(read, 0, 'g', 12)
                                    .arg(f.value, 0, 'g', 12)));
        }
    }
}

void TestTextTables::settingsTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("LF, then a line like a key") << "first\nkey=value\n[GROUP]";
    QTest::newRow("CR") << "a\rb";
    QTest::newRow("CR LF at the end") << "a\r\n";
    QTest::newRow("backslashes") << "C:\\new\\raw\\n\\";
    QTest::newRow("the escape's own mark") << "@Text(a\\nb)";
    QTest::newRow("the mark without its end") << "@Text(a";
    QTest::newRow("several bytes at the end")
        << QString::fromUtf8("za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n\xe2\x82\xac");
    QTest::newRow("only a line feed") << "\n";
}

// A value and a group name (a recording's path names its display-settings
// group) come back as they were set, and the file holds no other key or group.
void TestTextTables::settingsTexts()
{
    QFETCH(QString, text);
    const QString path = m_dir.filePath("settings.ini");
    const QString group = "/d/" + text + ".vexa";
    {
        IniFile ini;
        ini.setGroup("MAIN");
        QVERIFY(ini.setValue("last_label_text", text));
        ini.setGroup(group);
        QVERIFY(ini.setValue("view", text));
        QVERIFY(ini.save(path));
    }
    IniFile ini;
    QVERIFY(ini.load(path));
    QCOMPARE(ini.groups(), (QStringList {group, "MAIN"}));
    QCOMPARE(ini.readString("MAIN", "last_label_text", "none"), text);
    QCOMPARE(ini.readString(group, "view", "none"), text);
    ini.setGroup("MAIN");
    QCOMPARE(ini.keyCount(), 1);
    ini.setGroup(group);
    QCOMPARE(ini.keyCount(), 1);
    // Saved again unchanged, the file is the same.
    const QByteArray first = fileBytes(path);
    IniFile again;
    QVERIFY(again.load(path));
    QVERIFY(again.save(path));
    QCOMPARE(fileBytes(path), first);
}

// Files of earlier versions hold no escapes: what they hold reads as it stands.
void TestTextTables::earlierSettingsReadAsBefore()
{
    IniFile ini;
    ini.parse("[C:\\new]\npath=C:\\new\\raw\\n\nmark=@Text\nnote=a @Text(b) c\n");
    QCOMPARE(ini.groups(), QStringList {"C:\\new"});
    QCOMPARE(ini.readString("C:\\new", "path", {}), "C:\\new\\raw\\n");
    QCOMPARE(ini.readString("C:\\new", "mark", {}), "@Text");
    QCOMPARE(ini.readString("C:\\new", "note", {}), "a @Text(b) c");
    QCOMPARE(ini.toString(), "[C:\\new]\npath=C:\\new\\raw\\n\nmark=@Text\nnote=a @Text(b) c\n\n");
}

void TestTextTables::headerTextFields_data()
{
    QTest::addColumn<QByteArray>("tail"); // UTF-8, after the filler
    QTest::addColumn<int>("filler"); // ASCII bytes before it
    QTest::addColumn<int>("kept"); // bytes the field keeps

    const int size = VexaHeader::DescriptionSize;
    const QByteArray two = "\xc5\xbc", three = "\xe2\x82\xac", four = "\xf0\x9f\x98\x80";
    QTest::newRow("fits exactly") << two << size - 2 << size;
    QTest::newRow("2-byte character across the end") << two << size - 1 << size - 1;
    QTest::newRow("3-byte character, one byte in") << three << size - 1 << size - 1;
    QTest::newRow("3-byte character, two bytes in") << three << size - 2 << size - 2;
    QTest::newRow("4-byte character, three bytes in") << four << size - 3 << size - 3;
    QTest::newRow("CJK text") << QString(403, QChar(0x6f22)).toUtf8() << 0 << 1023;
    QTest::newRow("short") << four + "\n\t;" << 3 << 10;
}

// The description field of a data file's header keeps whole characters: a
// longer text is cut at the end of the last one that fits, and says so.
void TestTextTables::headerTextFields()
{
    QFETCH(QByteArray, tail);
    QFETCH(int, filler);
    QFETCH(int, kept);

    QTextCodec *before = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    const QByteArray bytes = QByteArray(filler, 'x') + tail;
    const QString text = QString::fromUtf8(bytes);
    bool cut = false;
    const VexaString field
        = VexaHeader::fieldText(VexaString(text), VexaHeader::DescriptionSize, &cut);
    QCOMPARE(cut, bytes.size() > VexaHeader::DescriptionSize);
    QCOMPARE(field.length(), kept);

    VexaHeader header;
    header.setDescription(VexaString(text));
    const QString path = m_dir.filePath("described.vexa");
    QCOMPARE(writeFileBytes(path, header.toBytes()), true);
    VexaHeader read;
    const bool loaded = read.load(VexaString(path));
    const QString readBack = read.description().toQString();
    QTextCodec::setCodecForLocale(before);
    QVERIFY2(loaded, read.lastError().c_str());
    QVERIFY(!readBack.contains(QChar(QChar::ReplacementCharacter)));
    QVERIFY(text.startsWith(readBack));
    QCOMPARE(readBack.toUtf8().size(), kept);
}

QTEST_GUILESS_MAIN(TestTextTables)
#include "tst_texttables.moc"
