/*
 * Holds one label, a point, line or period with a name, a description and a colour, and turns
 * lists of labels into a text file and back. The constructors that take values hand them to the
 * setup methods, which also set the type; the type decides how the times are used. Saving writes a
 * header, a count and one numbered line per label, with the fields joined by semicolons. Loading
 * reads the whole file, checks the header and takes the lines apart in the same order, so the type
 * tokens, the escape and the field order must change in both directions together.
 */
#include "vexalabel.h"

#include "core/fileread.h"
#include "core/filewrite.h"
#include "core/tableformat.h"
#include "timetext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

namespace {

// Indexed by type - 1, so the order must follow the enum. The macro only marks the texts for
// translation; typeToName looks the translation up at each call.
const char *const typeNames[]
    = {QT_TRANSLATE_NOOP("VexaLabel", "Point"), QT_TRANSLATE_NOOP("VexaLabel", "Signal line"),
       QT_TRANSLATE_NOOP("VexaLabel", "Time line"), QT_TRANSLATE_NOOP("VexaLabel", "Signal period"),
       QT_TRANSLATE_NOOP("VexaLabel", "Time period")};
// Same order as typeNames, but written to files and so not translated. Changing a token makes load
// drop the labels already saved under the old one.
const char *const typeTokens[]
    = {"point", "signal_line", "time_line", "signal_period", "time_period"};
const QString semicolonEscape = QStringLiteral("%%%");
// Far above any label file (a million labels take about 100 MB): a larger
// file is none, and is not read into memory.
constexpr qint64 maxLabelFileBytes = qint64(256) << 20;

// Guards the table lookups: UnknownType or a stray cast value would index outside the arrays.
bool isValidType(VexaLabel::Type type)
{
    return type >= VexaLabel::Point && type <= VexaLabel::TimePeriod;
}

// The record has no escape for line breaks; one in a text would split the
// record and damage the rest of the file, so it is written as a blank.
QString recordText(const QString &text)
{
    QString out = TableFormat::cellText(text);
    // Must come before the fields are joined, since stringToLabel splits at every semicolon: "a;b"
    // is stored as "a%%%b".
    out.replace(QLatin1Char(';'), semicolonEscape);
    return out;
}

// Anything but three comma-separated parts gives black; a component outside 0 to 255 gives an
// invalid colour instead.
QColor colorFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return QColor(Qt::black);
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = parts.at(i).toInt();
        if (rgb[i] < 0 || rgb[i] > 255)
            return QColor();
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// Splits a line at its first '='; false when it has none.
bool splitKey(const QString &line, QString &key, QString &value)
{
    // Only the first '=' separates, so a label's texts may contain more of them:
    // "label_0=point;a=b" gives the key "label_0" and the value "point;a=b".
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq);
    value = line.mid(eq + 1);
    return true;
}

} // namespace

VexaLabel::VexaLabel() = default;
VexaLabel::VexaLabel(const VexaLabel &other) = default;
VexaLabel &VexaLabel::operator=(const VexaLabel &other) = default;
VexaLabel::~VexaLabel() = default;

VexaLabel::VexaLabel(uint time, const QString &name, const QString &description, QColor color)
{
    setupTimeLine(time, name, description, color);
}

VexaLabel::VexaLabel(uint signal, uint time, const QString &name, const QString &description,
                     QColor color)
{
    setupSignalLine(signal, time, name, description, color);
}

// The unnamed bool is not read. It only tells this overload from the signal line one, which also
// starts with two uints and two strings.
VexaLabel::VexaLabel(uint start, uint end, const QString &name, const QString &description,
                     QColor color, bool)
{
    setupTimePeriod(start, end, name, description, color);
}

VexaLabel::VexaLabel(uint signal, uint start, uint end, const QString &name,
                     const QString &description, QColor color)
{
    setupSignalPeriod(signal, start, end, name, description, color);
}

VexaLabel::VexaLabel(uint signal, uint time, double position, const QString &name,
                     const QString &description, QColor color)
{
    setupPoint(signal, time, position, name, description, color);
}

void VexaLabel::setTexts(const QString &name, const QString &description, QColor color)
{
    m_sName = name;
    m_sDescription = description;
    m_crColor = color;
}

// As in the other setup methods, only the fields this type uses are set. A label set up again
// keeps its earlier signal, end time and position, and labelToString still writes them.
void VexaLabel::setupTimeLine(uint time, const QString &name, const QString &description,
                              QColor color)
{
    m_eType = TimeLine;
    m_nStartTime = time;
    setTexts(name, description, color);
}

void VexaLabel::setupSignalLine(uint signal, uint time, const QString &name,
                                const QString &description, QColor color)
{
    m_eType = SignalLine;
    m_nSignal = signal;
    m_nStartTime = time;
    setTexts(name, description, color);
}

void VexaLabel::setupTimePeriod(uint start, uint end, const QString &name,
                                const QString &description, QColor color)
{
    m_eType = TimePeriod;
    m_nStartTime = start;
    m_nEndTime = end;
    setTexts(name, description, color);
}

void VexaLabel::setupSignalPeriod(uint signal, uint start, uint end, const QString &name,
                                  const QString &description, QColor color)
{
    m_eType = SignalPeriod;
    m_nSignal = signal;
    m_nStartTime = start;
    m_nEndTime = end;
    setTexts(name, description, color);
}

void VexaLabel::setupPoint(uint signal, uint time, double position, const QString &name,
                           const QString &description, QColor color)
{
    m_eType = Point;
    m_nSignal = signal;
    m_nStartTime = time;
    m_fPosition = position;
    setTexts(name, description, color);
}

// Rounds before the range check, so -0.4 is accepted as 0 while -0.6 becomes -1 and is refused. On
// false, *time is left as it was.
bool VexaLabel::timeFromMilliseconds(double ms, uint *time)
{
    qint64 whole = 0;
    if (!wholeMilliseconds(ms, MsRounding::Nearest, &whole) || whole < 0 || whole > maxTime)
        return false;
    *time = uint(whole);
    return true;
}

uint VexaLabel::durationTime() const
{
    // Without the order test a reversed period would wrap in unsigned arithmetic to a huge length;
    // it counts as 0 instead.
    return isPeriod() && m_nEndTime >= m_nStartTime ? m_nEndTime - m_nStartTime : 0;
}

double VexaLabel::durationTimeSec() const
{
    return isPeriod() && m_nEndTime >= m_nStartTime ? endTimeSec() - startTimeSec() : 0.0;
}

uint VexaLabel::midTime() const
{
    if (!isPeriod())
        return m_nStartTime;
    // Signed difference so a reversed period stays between its ends.
    const qint64 diff = qint64(m_nEndTime) - qint64(m_nStartTime);
    // The division truncates, so an odd length rounds toward the start: 10 to 15 gives 12, and the
    // reversed 10 to 5 gives 8.
    return uint(qint64(m_nStartTime) + diff / 2);
}

double VexaLabel::midTimeSec() const
{
    if (!isPeriod())
        return startTimeSec();
    const double s = startTimeSec();
    return s + (endTimeSec() - s) * 0.5;
}

int VexaLabel::signalSignedInt() const
{
    return isSignalValid() ? int(m_nSignal) : -1;
}

QString VexaLabel::signalText() const
{
    return isSignalValid() ? QString::number(m_nSignal) : QString();
}

// For display, in the default locale's number format; labelToString writes the position
// independently of the locale.
QString VexaLabel::positionText() const
{
    return isPositionValid() ? QLocale().toString(m_fPosition, 'g', 6) : QString();
}

QString VexaLabel::typeToName(Type type)
{
    if (!isValidType(type))
        return QCoreApplication::translate("VexaLabel", "Unknown label type");
    return QCoreApplication::translate("VexaLabel", typeNames[type - 1]);
}

QString VexaLabel::typeToString(Type type)
{
    if (!isValidType(type))
        return QStringLiteral("unknown_type");
    return QLatin1String(typeTokens[type - 1]);
}

VexaLabel::Type VexaLabel::indexToType(uint index)
{
    // Indexes count from 0 and types from 1, so index 0 is Point.
    return index < typeCount() ? Type(index + 1) : UnknownType;
}

// Compares with the names in the current translation, so a name obtained under another language
// may not be found. Stored types go through stringToType instead.
VexaLabel::Type VexaLabel::nameToType(const QString &name)
{
    for (int t = Point; t <= TimePeriod; ++t) {
        if (name == typeToName(Type(t)))
            return Type(t);
    }
    return UnknownType;
}

VexaLabel::Type VexaLabel::stringToType(const QString &token)
{
    for (int t = Point; t <= TimePeriod; ++t) {
        if (token == QLatin1String(typeTokens[t - 1]))
            return Type(t);
    }
    return UnknownType;
}

QString VexaLabel::labelToString(const VexaLabel &label)
{
    // Only red, green and blue are written, so an alpha value does not survive a save. The
    // position keeps six significant digits: 1234.5678 is stored as 1234.57.
    const QColor &c = label.m_crColor;
    QStringList fields;
    fields << typeToString(label.m_eType) << recordText(label.m_sName)
           << recordText(label.m_sDescription)
           << QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue())
           << QString::number(label.m_fPosition, 'g', 6) << QString::number(label.m_nSignal)
           << QString::number(label.m_nStartTime) << QString::number(label.m_nEndTime);
    return fields.join(QLatin1Char(';'));
}

VexaLabel VexaLabel::stringToLabel(const QString &record)
{
    // Empty parts are kept so that an empty name or description does not shift the later fields.
    // Fewer than eight parts give a default label; parts beyond the eighth are ignored.
    const QStringList parts = record.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    VexaLabel label;
    if (parts.size() < 8)
        return label;
    label.m_eType = stringToType(parts.at(0));
    // The split parts are const and replace() works in place, hence the copy. Unescaping has to
    // wait until after the split, or the restored semicolons would separate fields.
    label.m_sName = QString(parts.at(1)).replace(semicolonEscape, QLatin1String(";"));
    label.m_sDescription = QString(parts.at(2)).replace(semicolonEscape, QLatin1String(";"));
    label.m_crColor = colorFromText(parts.at(3));
    label.m_fPosition = parts.at(4).toDouble();
    label.m_nSignal = parts.at(5).toUInt();
    label.m_nStartTime = parts.at(6).toUInt();
    label.m_nEndTime = parts.at(7).toUInt();
    return label;
}

bool VexaLabel::save(const QString &fileName, const QList<VexaLabel> &labels, QString *reason)
{
    // Written beside the old file and renamed over it, so a failed save
    // leaves the previous labels intact.
    SaveFile file(fileName);
    if (!openSaveFile(file, QIODevice::WriteOnly | QIODevice::Text, reason))
        return false;
    QTextStream out(&file);
    out << "[MAIN]\n";
    out << "label_count=" << labels.size() << '\n';
    for (int i = 0; i < labels.size(); ++i)
        out << "label_" << i << '=' << labelToString(labels.at(i)) << '\n';
    // The stream buffers its output; flushing first lets the status below include a failure in the
    // last write, and puts all the text into the file before the commit.
    out.flush();
    return commitSaveFile(file, out.status() == QTextStream::Ok, reason);
}

// A failed load gives an empty list, just as a file with no labels does. Callers that must tell
// the two apart need the other overload.
QList<VexaLabel> VexaLabel::load(const QString &fileName)
{
    QList<VexaLabel> labels;
    load(fileName, &labels);
    return labels;
}

bool VexaLabel::load(const QString &fileName, QList<VexaLabel> *labels, QString *reason)
{
    // Fills the optional reason and returns false, so that each check can leave with a single
    // return.
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason
                = QStringLiteral("VexaLabel::load(const QString&) - %1 (%2)").arg(why, fileName);
        return false;
    };
    // Read whole first: a read that fails anywhere fails the load, rather
    // than leave the labels before it to be saved as the whole file.
    QByteArray bytes;
    QString why;
    if (readFileBytes(fileName, maxLabelFileBytes, &bytes, &why) != FileRead::Read)
        return fail(QStringLiteral("reading the file failed: %1").arg(why));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&buffer);
    // Only a short first line can be "[MAIN]".
    if (in.readLine(64) != QLatin1String("[MAIN]"))
        return fail(QStringLiteral("the first line is not [MAIN]"));
    QString key, value;
    if (!splitKey(in.readLine(), key, value) || key != QLatin1String("label_count"))
        return fail(QStringLiteral("the second line is no label_count"));
    // Compared as unsigned: a negative count reads until the records end.
    const int declared = value.toInt();
    // A declared -1 becomes 4294967295 here, so the loop runs until a line without '='. The checks
    // for damaged or missing records apply only when declared is not negative.
    const uint count = uint(declared);
    // Collected apart and handed over only at the end, so a failed load leaves the caller's list
    // unchanged.
    QList<VexaLabel> read;
    uint i = 0;
    // Each pass consumes one line, whether or not its label is kept. Label i therefore stands on
    // line i + 3, counting from 1 after the two header lines.
    for (; i < count; ++i) {
        // Past the end this gives an empty string, which has no '=' and so ends the loop. Blank
        // lines at the end of the file are taken the same way.
        const QString line = in.readLine();
        if (!splitKey(line, key, value)) {
            // A line that is no record, where the file goes on, is a damaged
            // record: the file does not end there.
            if (declared >= 0 && (!line.isEmpty() || !in.readAll().trimmed().isEmpty()))
                return fail(QStringLiteral("the record of label %1 (line %2) is damaged: it holds "
                                           "no \"=\"")
                                .arg(i)
                                .arg(i + 3));
            break;
        }
        // A line whose number does not match its place is passed over, but still counts toward the
        // declared total.
        if (key != QLatin1String("label_") + QString::number(i))
            continue;
        const VexaLabel label = stringToLabel(value);
        // A record with an unknown type token is left out without failing the load, so the list
        // can be shorter than the declared count.
        if (label.type() != UnknownType)
            read.append(label);
    }
    // Any other count is what the file holds: fewer records mean a file cut short.
    if (declared >= 0 && i < count)
        return fail(QStringLiteral("the file ends after %1 of its %2 labels").arg(i).arg(count));
    *labels = read;
    return true;
}
