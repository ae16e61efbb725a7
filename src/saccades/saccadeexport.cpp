/*
 * Turns detected saccades and blinks into table lines, sample rows and labels, and writes lines to
 * a text file. A TableContext filled by from() carries the mode, rate, unit and separator through
 * the table functions, so the header block, column names and rows agree. Separator checks run over
 * the unjoined names and header fields, which are joined only for output. Labels take their own
 * route, from sample numbers through labelTime() to whole records that are kept or dropped. Only
 * TextFile holds state between calls: open() comes first, then writeLine() for the lines, then
 * commit().
 */
#include "saccadeexport.h"

#include "filewrite.h"
#include "pathhelpers.h"
#include "saccadecentersettings.h"
#include "vexasaccheader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Looks up at run time a text that a table merely marked with QT_TRANSLATE_NOOP. The marker
// returns its argument unchanged, so without this call the source text would be written.
QString translated(const char *text)
{
    return QCoreApplication::translate("SaccadeCenter", text);
}

QString column(const QString &name, const QString &unit)
{
    return name + QStringLiteral(" [") + unit + QLatin1Char(']');
}

// Takes the locale from the format, as the number fields do, so times and amounts in one row
// follow the same rules. The sample is narrowed and must fit an int.
QString timeText(const SaccadeExport::TableContext &c, qint64 sample, bool duration)
{
    return SaccadeTime::text(int(sample), c.samplingRate, c.timeUnits, duration,
                             c.format().locale());
}

// Durations are in samples for unit 0 and in milliseconds for any other unit. Start and end
// columns take SaccadeTime::unitSuffix() instead, so the two kinds need not share a unit.
QString durationUnit(const SaccadeExport::TableContext &c)
{
    return c.timeUnits == 0 ? QStringLiteral("smp") : QStringLiteral("ms");
}

} // namespace

// Only the base name of the source is used, its own folder is dropped: folder "/out", saccade file
// "/in/run.1.sacc" and word "blinks" give "/out/run.1 blinks". No suffix is added here.
QString SaccadeExport::defaultPath(const QString &folder, const QString &saccadeFile,
                                   const QString &dataFile, const QString &word)
{
    const QString source = saccadeFile.isEmpty() ? dataFile : saccadeFile;
    return QDir(folder).filePath(QFileInfo(source).completeBaseName() + QLatin1Char(' ') + word);
}

QString SaccadeExport::chosenPath(const QString &answer, const QString &selectedFilter,
                                  const QString &firstFilter, const QString &suffix)
{
    // The filters are compared as whole texts, so firstFilter must be the very string given to the
    // dialog, translation included. Under another filter the answer is used exactly as typed.
    return selectedFilter == firstFilter ? withDefaultSuffix(answer, suffix) : answer;
}

// Copies what it needs, so the context does not depend on the header staying alive. The locale is
// not set here and remains the default QLocale unless the caller changes it.
SaccadeExport::TableContext SaccadeExport::TableContext::from(const VexaSaccHeader &header,
                                                              const QString &saccadeFile,
                                                              const QString &dataFile,
                                                              const QString &separator,
                                                              int timeUnits)
{
    TableContext c;
    c.saccadeFile = saccadeFile;
    c.dataFile = dataFile;
    c.mode = header.mode;
    c.samplingRate = header.samplingRate();
    // The bound is the size of the calibration array; the ids 0 to 6 are the ones the factor table
    // in headerFields() indexes.
    for (int id = 0; id < 7; ++id)
        c.calibration[id] = header.calibrationFactor(id);
    c.separator = separator;
    c.timeUnits = timeUnits;
    return c;
}

TableFormat::Clash SaccadeExport::separatorClash(const TableContext &c, Table table)
{
    // The column names first: they tell best why.
    QStringList texts = table == Table::Saccades ? saccadeColumnNames(c) : blinkColumnNames(c);
    // The header fields include both file names, so a blank as separator can clash with a file
    // called "run 1.sacc" even when no column name holds one.
    for (const QStringList &line : headerFields(c))
        texts << line;
    // The sampling frequency has a point in every locale.
    return c.format().clash(texts, QLatin1Char('.') + SaccadeTime::clockMarks(c.timeUnits));
}

TableFormat::Clash SaccadeExport::separatorClash(const TableContext &c)
{
    // Both tables contain the header block, so a clash there is already reported for saccades. The
    // second check matters for names only the blinks table has, such as "peaks_dist".
    const TableFormat::Clash saccades = separatorClash(c, Table::Saccades);
    return saccades ? saccades : separatorClash(c, Table::Blinks);
}

QStringList SaccadeExport::sampleRowLabels(quint32 mode)
{
    // The number of labels must match the number of lines sampleLines() makes: it takes the first
    // label for the horizontal track and the last for the vertical one.
    if (mode == VexaSaccHeader::Monocular || mode == VexaSaccHeader::Binocular)
        return {QStringLiteral("HorzPos"), QStringLiteral("VertPos")};
    return {QStringLiteral("EyePos")};
}

TableFormat::Clash SaccadeExport::separatorClash(const SampleOptions &o, quint32 mode)
{
    // A lost sample is written as stored: "nan" or "inf".
    const TableFormat format = o.format();
    return format.clash(sampleRowLabels(mode), format.nonFiniteMarks());
}

QStringList SaccadeExport::headerBlock(const TableContext &c)
{
    QStringList lines;
    const TableFormat format = c.format();
    for (const QStringList &fields : headerFields(c))
        lines << format.join(fields);
    return lines;
}

// Each line is kept as a label and a value, not joined, because separatorClash() searches these
// texts. A joined line would contain the separator itself and make every separator clash.
QList<QStringList> SaccadeExport::headerFields(const TableContext &c)
{
    const TableFormat numbers = c.format();
    QList<QStringList> lines;
    lines << QStringList {QCoreApplication::translate("SaccadeCenter", "Saccades file"),
                          c.saccadeFile};
    lines << QStringList {QCoreApplication::translate("SaccadeCenter", "Eye signal file"),
                          c.dataFile};
    // Always with ".", whatever the locale: the text stream's own formatting.
    lines << QStringList {QCoreApplication::translate("SaccadeCenter", "Sampling frequency"),
                          QString::number(c.samplingRate, 'g', 6)};
    lines << QStringList {QCoreApplication::translate("SaccadeCenter", "Detection type"),
                          VexaSaccHeader::modeName(c.mode).toQString()};
    // One calibration line: the mode it belongs to, its untranslated label and the index into
    // TableContext::calibration.
    struct Factor
    {
        quint32 mode;
        const char *label;
        int channel;
    };
    // The labels are only marked here because a static table is built once. Translating them at
    // output lets a language installed later take effect.
    static const Factor factors[] = {
        {3, QT_TRANSLATE_NOOP("SaccadeCenter", "Horizontal left eye position calibration factor"), 3},
        {3, QT_TRANSLATE_NOOP("SaccadeCenter", "Vertical left eye position calibration factor"), 4},
        {3, QT_TRANSLATE_NOOP("SaccadeCenter", "Horizontal right eye position calibration factor"), 5},
        {3, QT_TRANSLATE_NOOP("SaccadeCenter", "Vertical right eye position calibration factor"), 6},
        {2, QT_TRANSLATE_NOOP("SaccadeCenter", "Horizontal eye position calibration factor"), 1},
        {2, QT_TRANSLATE_NOOP("SaccadeCenter", "Vertical eye position calibration factor"), 2},
        {1, QT_TRANSLATE_NOOP("SaccadeCenter", "Eye position calibration factor"), 0},
    };
    for (const Factor &f : factors) {
        // Mode 3 picks four lines from channels 3 to 6, mode 2 two lines from channels 1 and 2,
        // mode 1 one line from channel 0. A mode outside the table gives no factor lines.
        if (f.mode == c.mode)
            lines << QStringList {translated(f.label), numbers.fixed(c.calibration[f.channel], 6)};
    }
    lines << QStringList {QCoreApplication::translate("SaccadeCenter", "Calibration unit"),
                          QStringLiteral("deg")};
    return lines;
}

QString SaccadeExport::saccadeColumns(const TableContext &c)
{
    return saccadeColumnNames(c).join(c.separator);
}

// Names and order must match the fields of saccadeRow() one for one, since nothing checks the two
// against each other: 19 columns for binocular data, 10 for monocular and 8 otherwise. Change both
// together.
QStringList SaccadeExport::saccadeColumnNames(const TableContext &c)
{
    const QString t = SaccadeTime::unitSuffix(c.timeUnits);
    const QString d = durationUnit(c);
    const QString deg = QStringLiteral("deg");
    const QString vel = QStringLiteral("deg/s");
    const QString acc = QStringLiteral("deg/s2");
    QStringList names {QCoreApplication::translate("SaccadeCenter", "num")};
    if (c.mode == VexaSaccHeader::Binocular) {
        // Not static, unlike the factor table: the units depend on c.timeUnits, and a static array
        // would keep those of the first call.
        const struct
        {
            const char *name;
            QString unit;
        } columns[] = {
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Lstart"), t},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Rstart"), t},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Lend"), t},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Rend"), t},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Ldur"), d},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Rdur"), d},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Lfix"), d},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Rfix"), d},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Lamp"), deg},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Ramp"), deg},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Lpeak_vel"), vel},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Rpeak_vel"), vel},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Laccel"), acc},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Raccel"), acc},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Lamp_horz"), deg},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Ramp_horz"), deg},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Lamp_vert"), deg},
            {QT_TRANSLATE_NOOP("SaccadeCenter", "Ramp_vert"), deg},
        };
        for (const auto &col : columns)
            names << column(translated(col.name), col.unit);
    } else {
        names << column(QCoreApplication::translate("SaccadeCenter", "start"), t) << column(QCoreApplication::translate("SaccadeCenter", "end"), t) << column(QCoreApplication::translate("SaccadeCenter", "dur"), d)
              << column(QCoreApplication::translate("SaccadeCenter", "fix"), d) << column(QCoreApplication::translate("SaccadeCenter", "amp"), deg) << column(QCoreApplication::translate("SaccadeCenter", "peak_vel"), vel)
              << column(QCoreApplication::translate("SaccadeCenter", "accel"), acc);
        if (c.mode == VexaSaccHeader::Monocular)
            names << column(QCoreApplication::translate("SaccadeCenter", "amp_horz"), deg) << column(QCoreApplication::translate("SaccadeCenter", "amp_vert"), deg);
    }
    return names;
}

// Fields follow saccadeColumnNames() in the same mode. Binocular rows alternate left and right for
// each quantity; other modes read the Main block alone.
QString SaccadeExport::saccadeRow(const TableContext &c, int index, const VexaSaccade &saccade)
{
    QStringList fields {QString::number(index + 1)};
    const TableFormat numbers = c.format();
    // Amplitudes, velocities and accelerations share one decimal place.
    auto amount = [&numbers](double value) { return numbers.fixed(value, 1); };
    if (c.mode == VexaSaccHeader::Binocular) {
        const SaccadeEye &l = saccade.eyes[VexaSaccade::Left];
        const SaccadeEye &r = saccade.eyes[VexaSaccade::Right];
        fields << timeText(c, l.start, false) << timeText(c, r.start, false)
               << timeText(c, l.end, false) << timeText(c, r.end, false)
               << timeText(c, l.duration, true) << timeText(c, r.duration, true)
               << timeText(c, l.fixation, true) << timeText(c, r.fixation, true)
               << amount(l.amplitude) << amount(r.amplitude) << amount(l.peakVelocity)
               << amount(r.peakVelocity) << amount(l.peakAcceleration)
               << amount(r.peakAcceleration) << amount(l.amplitudeH) << amount(r.amplitudeH)
               << amount(l.amplitudeV) << amount(r.amplitudeV);
    } else {
        const SaccadeEye &e = saccade.eyes[VexaSaccade::Main];
        fields << timeText(c, e.start, false) << timeText(c, e.end, false)
               << timeText(c, e.duration, true) << timeText(c, e.fixation, true)
               << amount(e.amplitude) << amount(e.peakVelocity) << amount(e.peakAcceleration);
        // Same condition as for the amp_horz and amp_vert columns; a difference between the two
        // would leave the row and its heading with unequal lengths.
        if (c.mode == VexaSaccHeader::Monocular)
            fields << amount(e.amplitudeH) << amount(e.amplitudeV);
    }
    return fields.join(c.separator);
}

QString SaccadeExport::blinkColumns(const TableContext &c)
{
    return blinkColumnNames(c).join(c.separator);
}

// The same eight columns in every mode, matched in order by blinkRow(). The last one is a ratio
// and carries no unit.
QStringList SaccadeExport::blinkColumnNames(const TableContext &c)
{
    const QString t = SaccadeTime::unitSuffix(c.timeUnits);
    const QString d = durationUnit(c);
    const QString deg = QStringLiteral("deg");
    return QStringList {QCoreApplication::translate("SaccadeCenter", "num"),
                        column(QCoreApplication::translate("SaccadeCenter", "start"), t),
                        column(QCoreApplication::translate("SaccadeCenter", "end"), t),
                        column(QCoreApplication::translate("SaccadeCenter", "dur"), d),
                        column(QCoreApplication::translate("SaccadeCenter", "peaks_dist"), d),
                        column(QCoreApplication::translate("SaccadeCenter", "amp1"), deg),
                        column(QCoreApplication::translate("SaccadeCenter", "amp2"), deg),
                        QCoreApplication::translate("SaccadeCenter", "amp_rel")};
}

// The length and the distance of the peaks are written as durations, to suit the unit in their
// column names. The relation gets two decimals where the amplitudes get one.
QString SaccadeExport::blinkRow(const TableContext &c, int index, const BlinkRecord &blink)
{
    const TableFormat numbers = c.format();
    return QStringList {QString::number(index + 1),
                        timeText(c, blink.start, false),
                        timeText(c, blink.end, false),
                        timeText(c, blink.length, true),
                        timeText(c, blink.peaksDistance, true),
                        numbers.fixed(blink.amplitude1, 1),
                        numbers.fixed(blink.amplitude2, 1),
                        numbers.fixed(blink.relation, 2)}
        .join(c.separator);
}

QString SaccadeExport::fixationLine(const TableContext &c, const VexaSaccade &saccade)
{
    const int block = c.mode == VexaSaccHeader::Binocular ? VexaSaccade::Right : VexaSaccade::Main;
    // The value stands alone, without number or unit, so the reader of the list has to know
    // c.timeUnits.
    return timeText(c, saccade.eyes[size_t(block)].fixation, true);
}

QStringList SaccadeExport::sampleLines(const SampleOptions &o, quint32 mode, int index,
                                       const VexaSaccade &saccade,
                                       const QVector<double> &horizontal,
                                       const QVector<double> &vertical)
{
    const bool twoLines = mode == VexaSaccHeader::Monocular || mode == VexaSaccHeader::Binocular;
    const SaccadeEye &e = saccade.eyes[VexaSaccade::Main];
    // Must come before the clamping below, which would turn a negative duration into an empty
    // range and give lines with a label but no values.
    if (e.duration < 0)
        return {};
    // Only samples on every track in use are read.
    qint64 first = qMax<qint64>(e.start, 0);
    // One past the last sample, counted from the uncut start: start -5 and duration 20 give
    // samples 0 to 14, not 20 samples from 0. The 64-bit sum cannot overflow as an int sum could.
    qint64 last = qMin<qint64>(qint64(e.start) + e.duration, horizontal.size());
    // Cutting to the shorter track keeps both lines equally long.
    if (twoLines)
        last = qMin<qint64>(last, vertical.size());
    // A saccade past the end, such as start 1200 on 1000 samples, has last 1000 and is set to the
    // empty range at 1200, so the length handed to mid() is never negative.
    if (last < first)
        last = first;
    // Tells a saccade that lost all its samples from one of zero duration. The latter still gives
    // its lines, with number and label only.
    if (e.duration > 0 && last == first)
        return {};

    const TableFormat numbers = o.format();
    auto line = [&](const QVector<double> &track, const QString &label) {
        QVector<double> values = track.mid(int(first), int(last - first));
        // Reverses the order of the samples, not their sign: 5, 3, 1 becomes 1, 3, 5. Each track
        // decides for itself, so one line of a pair may be reversed and the other not.
        if (o.invert && !values.isEmpty() && values.first() > values.last())
            std::reverse(values.begin(), values.end());
        // Has to follow the reversal, so that the line starts at zero: 5, 3, 1 becomes 1, 3, 5 and
        // then 0, 2, 4. The other way round it would give -4, -2, 0.
        if (o.offset && !values.isEmpty()) {
            // A copy, because the loop also changes the first value; read afresh, it would be zero
            // for the rest.
            const double zero = values.first();
            for (double &v : values)
                v -= zero;
        }
        QString text = QString::number(index + 1) + o.separator + label;
        for (double v : values)
            text += o.separator + numbers.fixed(v, 1);
        return text;
    };
    const QStringList labels = sampleRowLabels(mode);
    QStringList lines;
    lines << line(horizontal, labels.first());
    if (twoLines)
        lines << line(vertical, labels.last());
    return lines;
}

bool SaccadeExport::labelTime(qint64 sample, double samplingRate, uint *ms)
{
    // The comparison also rejects a NaN rate and guards the division; *ms is then left untouched.
    // At 500 Hz sample 750 becomes 1500 ms.
    return samplingRate > 0.0
        && VexaLabel::timeFromMilliseconds(double(sample) * 1000.0 / samplingRate, ms);
}

namespace {

// Channel ids of the labels of one record in each mode.
QVector<int> labelChannels(const SaccadeExport::LabelOptions &o, const VexaSaccHeader &header)
{
    // Labels that are not tied to a signal need just one per record; add() ignores the channel
    // then, and 0 is a placeholder.
    if (!o.onSignal)
        return {0};
    if (header.mode == VexaSaccHeader::Monocular)
        return {1, 2};
    if (header.mode == VexaSaccHeader::Binocular)
        return {3, 4, 5, 6};
    return {0};
}

} // namespace

quint64 SaccadeExport::labelsBytes(const LabelOptions &o, const VexaSaccHeader &header,
                                   int saccades, int blinks)
{
    // What labels() holds at its height: each label on the heap (a list
    // keeps a VexaLabel by pointer; 64 bytes with the allocator's header)
    // and its slot, twice over while the list grows; each record's name
    // ("Saccade 123456", 64 bytes), shared by its labels. Writing the file
    // takes a buffer of fixed size, and the allocator's own few MB.
    static_assert(sizeof(VexaLabel) <= 56, "a label's heap block outgrew its figure");
    // Negative counts become 0 before the conversion, which would otherwise turn them into huge
    // numbers. Widening first keeps the sum from overflowing an int.
    const quint64 records = quint64(qMax(0, saccades)) + quint64(qMax(0, blinks));
    // Uses the channel list of labels() so that both follow the same count. With 8-byte pointers,
    // binocular labels on signals take 4 * (64 + 16) + 64 = 384 bytes a record, so 1000 records
    // come to 2384000 bytes with the fixed part.
    const quint64 perRecord
        = quint64(labelChannels(o, header).size()) * (64 + 2 * sizeof(void *)) + 64;
    return records * perRecord + 2000000;
}

QList<VexaLabel> SaccadeExport::labels(const LabelOptions &o, const VexaSaccHeader &header,
                                       const QList<VexaSaccade> &saccades,
                                       const QList<BlinkRecord> &blinks, int *leftOut)
{
    const double rate = header.samplingRate();
    QList<VexaLabel> out;
    // A record gives all its labels or, where a time lies past what a label
    // holds, none.
    QList<VexaLabel> record;
    bool held = true;
    int refused = 0;
    // Collects into record instead of out. After a refused time, further channels of the same
    // record may still be added, but endRecord() throws them away together.
    auto add
        = [&](int channel, qint64 start, qint64 end, const QString &name, const QColor &color) {
              uint first = 0;
              uint last = 0;
              if (!labelTime(start, rate, &first) || !labelTime(end, rate, &last)) {
                  held = false;
                  return;
              }
              VexaLabel label;
              // A negative signal index is raised to 0 before it becomes unsigned; -1 would
              // otherwise turn into the largest uint.
              if (o.onSignal)
                  label.setupSignalPeriod(uint(qMax(0, header.signalIndex(channel))), first, last,
                                          name, QString(), color);
              else
                  label.setupTimePeriod(first, last, name, QString(), color);
              record.append(label);
          };
    // Must run once after the labels of each record. Without the reset of held, one refused record
    // would drop all that follow it.
    auto endRecord = [&] {
        if (held)
            out.append(record);
        else
            ++refused;
        record.clear();
        held = true;
    };
    const QVector<int> channels = labelChannels(o, header);

    for (int i = 0; i < saccades.size(); ++i) {
        const QString name = QCoreApplication::translate("SaccadeCenter", "Saccade %1").arg(i + 1);
        for (int channel : channels) {
            // Binocular labels on signals take the times of their own eye: channels 3 and 4 from
            // the left block, 5 and 6 from the right. In the remaining cases the Main block
            // serves.
            const int block = !o.onSignal || header.mode != VexaSaccHeader::Binocular
                                  ? VexaSaccade::Main
                                  : (channel <= 4 ? VexaSaccade::Left : VexaSaccade::Right);
            const SaccadeEye &e = saccades.at(i).eyes[size_t(block)];
            add(channel, e.start, e.end, name, o.saccadeColor);
        }
        endRecord();
    }
    // Blinks are numbered from 1 again. A blink has a single start and end, so its labels have the
    // same times on each channel.
    for (int i = 0; i < blinks.size(); ++i) {
        const QString name = QCoreApplication::translate("SaccadeCenter", "Blink %1").arg(i + 1);
        for (int channel : channels)
            add(channel, blinks.at(i).start, blinks.at(i).end, name, o.blinkColor);
        endRecord();
    }
    // Written even when nothing was refused, so the caller need not set it beforehand.
    if (leftOut)
        *leftOut = refused;
    return out;
}

SaccadeExport::TextFile::TextFile(const QString &path) : m_file(path) { }

bool SaccadeExport::TextFile::open()
{
    // The Text flag lets writeLine() use a bare '\n' and still get the platform's line end.
    return openSaveFile(m_file, QIODevice::WriteOnly | QIODevice::Text, &m_error);
}

void SaccadeExport::TextFile::writeLine(const QString &line)
{
    // A failure sticks: after one short write the later lines are skipped, so callers can write on
    // without checking and learn the outcome from commit().
    if (!m_ok)
        return;
    // Encoded in the system's local 8-bit encoding; the byte count is taken after that, since a
    // character may need several bytes.
    const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
    m_ok = m_file.write(bytes) == bytes.size();
}

bool SaccadeExport::TextFile::commit()
{
    // Hands on m_ok, so that a failed line makes the commit fail as well.
    return commitSaveFile(m_file, m_ok, &m_error);
}
