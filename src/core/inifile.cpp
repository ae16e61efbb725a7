#include "inifile.h"

#include "fileread.h"
#include "filewrite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTextCodec>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QChar kLineFeed('\n');

// Far above any settings file; a larger file is none and stays unread (and
// so is never saved over).
constexpr qint64 maxSettingsBytes = qint64(256) << 20;

// Gives the changes of this run that wait to be saved into a file.
QMutex pendingMutex;
IniFile::PendingSteps &pendingSource()
{
    static IniFile::PendingSteps source;
    return source;
}

// The group that keeps when each value set by a replay was made. Its name
// is no path and no window's group.
const QLatin1String madeTimesGroup("@change times");
// Its line that says what the file's groups were when it was saved with
// them: a file changed since by anything else (by hand) keeps no times.
const QLatin1String madeTimesSavedKey("saved");
// A time older than this belongs to no change that still waits.
constexpr qint64 madeTimeKeptNs = qint64(24) * 3600 * 1000000000;
// The wall clocks of two machines that share a file may differ by this.
constexpr qint64 madeTimeAheadNs = qint64(60) * 1000000000;

qint64 clockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs on from the machine's start whatever the wall clock is set to.
qint64 sinceBootNs()
{
    timespec now = {};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString shortHash(const QByteArray &bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16));
}

QString shortHash(const QString &text)
{
    return shortHash(text.toUtf8());
}

// This start of this machine: times since it started compare with ours only
// where they carry the same tag (empty where the system does not say).
const QString &bootTag()
{
    // Never destroyed: a settings thread may replay changes while the
    // program's statics go at its end.
    static const QString *const tag = [] {
        QFile id(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        const QByteArray read
            = id.open(QIODevice::ReadOnly) ? id.readAll().trimmed() : QByteArray();
        return new QString(read.isEmpty() ? QString() : shortHash(read));
    }();
    return *tag;
}

// When a value was made: the wall clock's time, and where known the time
// since this machine started with the tag of that start; with a hash of
// the value, so a value set since by other means has no time.
struct MadeTime
{
    qint64 at = 0;
    QString valueHash;
    QString boot;
    qint64 sinceBoot = -1;

    // False where the text holds no time.
    bool read(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char(','));
        if (parts.size() != 2 && parts.size() != 4)
            return false;
        bool ok = false;
        at = parts.at(0).toLongLong(&ok);
        if (!ok)
            return false;
        valueHash = parts.at(1);
        boot.clear();
        sinceBoot = -1;
        if (parts.size() == 4) {
            boot = parts.at(2);
            sinceBoot = parts.at(3).toLongLong(&ok);
            if (!ok || sinceBoot < 0)
                return false;
        }
        return true;
    }

    QString text() const
    {
        QString out = QStringLiteral("%1,%2").arg(at).arg(valueHash);
        if (!boot.isEmpty() && sinceBoot >= 0)
            out += QStringLiteral(",%1,%2").arg(boot).arg(sinceBoot);
        return out;
    }

    bool ofThisBoot() const { return !boot.isEmpty() && boot == bootTag() && sinceBoot >= 0; }

    // Whether it still orders changes: one of this start of the machine
    // within a day of it (no setting of the clock moves it); else one of
    // the wall clock within the last day and not ahead of it (a clock set
    // back since, or set ahead and corrected, would hold changes off for
    // as long).
    bool ordersNow(qint64 now, qint64 nowSinceBoot) const
    {
        if (ofThisBoot())
            return nowSinceBoot < 0 || nowSinceBoot - sinceBoot <= madeTimeKeptNs;
        return at >= now - madeTimeKeptNs && at <= now + madeTimeAheadNs;
    }

    // Made after the change the step belongs to.
    bool after(const IniFile::Step &step) const
    {
        if (ofThisBoot() && step.madeSinceBoot >= 0)
            return sinceBoot >= step.madeSinceBoot;
        return at >= step.madeAt;
    }
};

QString madeTimeKey(const QString &group, const QString &key)
{
    return shortHash(group + QChar(0) + key);
}

QString subKey(const QString &key, const char *name)
{
    return key + QLatin1Char('_') + QLatin1String(name);
}

// Styles outside Qt's list would be undefined as an enum value.
Qt::PenStyle penStyleOr(int style, Qt::PenStyle def)
{
    return style >= Qt::NoPen && style <= Qt::CustomDashLine ? Qt::PenStyle(style) : def;
}

QPen makePen(const QColor &color, int width, Qt::PenStyle style)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

QPen penFromString(const QString &text, const QPen &def, bool *ok)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const bool right = parts.size() == 5;
    if (ok)
        *ok = right;
    if (!right)
        return def;
    return makePen(QColor(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()),
                   int(parts.at(3).toUInt()), penStyleOr(parts.at(4).toInt(), def.style()));
}

// Drops the carriage returns that end a line (CR LF, CR CR LF, a lone CR at
// the end of the text). Kept, such a CR would be saved before the line feed
// and lost at the next load, so a value would change from one save to the next.
void dropLineEndReturns(QByteArray &bytes)
{
    if (!bytes.contains('\r'))
        return;
    char *data = bytes.data();
    const int size = bytes.size();
    int out = 0;
    for (int i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            while (out > 0 && data[out - 1] == '\r')
                --out;
        }
        data[out++] = c;
    }
    while (out > 0 && data[out - 1] == '\r')
        --out;
    bytes.truncate(out);
}

// A value or group name holding a line break is stored in one line as
// "@Text(...)", with \\, \n and \r for a backslash, a line feed and a
// carriage return; so is one that starts with that mark itself. Every other
// text is stored as it is, so files without the mark read as they always did.
const QLatin1String escapeOpen("@Text(");

QString storedText(const QString &text)
{
    if (!text.contains(kLineFeed) && !text.contains(QLatin1Char('\r'))
        && !text.startsWith(escapeOpen))
        return text;
    QString out = escapeOpen;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == kLineFeed)
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    out += QLatin1Char(')');
    return out;
}

QString readText(const QString &stored)
{
    if (!stored.startsWith(escapeOpen) || !stored.endsWith(QLatin1Char(')')))
        return stored;
    QString out;
    const int end = stored.size() - 1;
    out.reserve(end);
    for (int i = escapeOpen.size(); i < end; ++i) {
        const QChar c = stored.at(i);
        if (c != QLatin1Char('\\') || i + 1 == end) {
            out += c;
            continue;
        }
        const QChar next = stored.at(++i);
        if (next == QLatin1Char('n'))
            out += kLineFeed;
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            out += next;
        else
            out += QString(c) + next; // no escape of ours: as it stands
    }
    return out;
}

} // namespace

IniFile::IniFile() = default;
IniFile::~IniFile() = default;

IniFile::Stored IniFile::readStored(const QString &fileName)
{
    // A file that fails a read is not read at all: what came before the
    // failure, saved back, would replace the whole file.
    QByteArray bytes;
    if (!QFile::exists(fileName))
        return Stored::Empty;
    if (readFileBytes(fileName, maxSettingsBytes, &bytes) != FileRead::Read)
        return Stored::Unread;
    if (bytes.isEmpty())
        return Stored::Empty;
    parseData(bytes, QTextCodec::codecForLocale());
    // Written since it was saved with its times, by other means (a value
    // put back by hand leaves the same bytes): no time holds.
    if (m_madeTimesAt >= 0) {
        const QDateTime written = QFileInfo(fileName).lastModified();
        if (!written.isValid()
            || written.toMSecsSinceEpoch() * 1000000 > m_madeTimesSavedAt + madeTimeAheadNs)
            dropMadeTimes();
    }
    return Stored::Read;
}

bool IniFile::load(const QString &fileName, Content content)
{
    return loadFile(fileName, content, false);
}

bool IniFile::loadForUpdate(const QString &fileName, Content content)
{
    return loadFile(fileName, content, true);
}

bool IniFile::loadFile(const QString &fileName, Content content, bool forUpdate)
{
    // Taken before the file is read: a change saved in between is then in
    // both, and making it again on the file that holds it changes nothing.
    const QVector<Step> pending
        = content == Content::WithPending ? pendingStepsOf(fileName) : QVector<Step>();
    switch (readStored(fileName)) {
    case Stored::Unread:
        return false;
    case Stored::Empty:
        // Nothing to read, and fine to create.
        if (pending.isEmpty())
            return forUpdate;
        parseBytes(QByteArray(), QTextCodec::codecForLocale());
        break;
    case Stored::Read:
        // Content with no group at all is not a settings file this program
        // wrote (nor one it can read): saving would replace it with the few
        // keys just set.
        if (forUpdate && m_groups.isEmpty() && !m_timesGroupRead && !m_raw.trimmed().isEmpty())
            return false;
        break;
    }
    replayUnjournaled(pending);
    m_fileName = fileName;
    return true;
}

void IniFile::parseData(const QByteArray &bytes, QTextCodec *fallback)
{
    // Editors often start a file with a byte-order mark; it names the
    // encoding (UTF-8, UTF-16 or UTF-32) and is not part of the first line.
    if (QTextCodec *marked = QTextCodec::codecForUtfText(bytes, nullptr)) {
        parse(marked->toUnicode(bytes));
        return;
    }
    parseBytes(bytes, fallback ? fallback : QTextCodec::codecForLocale());
}

bool IniFile::save()
{
    if (m_fileName.isEmpty())
        return false;
    return save(m_fileName);
}

bool IniFile::save(const QString &fileName, QString *reason)
{
    if (fileName.isEmpty())
        return false;
    QTextCodec *local = QTextCodec::codecForLocale();
    QByteArray bytes;
    bytes.reserve(m_raw.size() + 1024);
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        bytes += '[';
        bytes += local->fromUnicode(storedText(it.key()));
        bytes += "]\n";
        if (!it->parsed && m_rawCodec == local) {
            for (const auto &span : it->spans)
                bytes.append(m_raw.constData() + span.first, span.second);
        } else {
            parseGroup(*it);
            for (const Entry &e : it->entries) {
                bytes += local->fromUnicode(e.first);
                bytes += '=';
                bytes += local->fromUnicode(storedText(e.second));
                bytes += '\n';
            }
        }
        bytes += '\n';
    }
    // The times that may still order a waiting change, after the groups as
    // saved now.
    parseGroup(m_madeTimes);
    const qint64 now = clockNs();
    const qint64 nowSinceBoot = sinceBootNs();
    QVector<Entry> times;
    for (const Entry &e : qAsConst(m_madeTimes.entries)) {
        MadeTime made;
        if (e.first != madeTimesSavedKey && made.read(e.second)
            && made.ordersNow(now, nowSinceBoot))
            times.append(e);
    }
    const qint64 savedAt = clockNs();
    if (!times.isEmpty()) {
        times.prepend(
            Entry(madeTimesSavedKey, QStringLiteral("%1,%2").arg(shortHash(bytes)).arg(savedAt)));
        bytes += '[';
        bytes += local->fromUnicode(madeTimesGroup);
        bytes += "]\n";
        for (const Entry &e : qAsConst(times)) {
            bytes += local->fromUnicode(e.first);
            bytes += '=';
            bytes += local->fromUnicode(storedText(e.second));
            bytes += '\n';
        }
        bytes += '\n';
    }
    // Written beside the old file and renamed over it, so a failed write
    // never leaves a half-written settings file behind.
    if (writeFileReplacing(fileName, bytes, reason) != FileWrite::Written)
        return false;
    // A file server stamps the file by its own clock, which may run ahead of
    // ours: the file then takes the time its times were saved at, so a read
    // compares like with like. Where the time cannot be set the server's
    // stands (as for a file of another owner): no worse than an edit.
    if (!times.isEmpty()) {
        const timespec stamps[2]
            = {{0, UTIME_OMIT}, {time_t(savedAt / 1000000000), long(savedAt % 1000000000)}};
        static_cast<void>(
            ::utimensat(AT_FDCWD, QFile::encodeName(fileName).constData(), stamps, 0));
    }
    m_fileName = fileName;
    return true;
}

QString IniFile::toString() const
{
    QString text;
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        parseGroup(*it);
        text += QLatin1Char('[');
        text += storedText(it.key());
        text += QLatin1String("]\n");
        for (const Entry &e : it->entries) {
            text += e.first;
            text += QLatin1Char('=');
            text += storedText(e.second);
            text += kLineFeed;
        }
        text += kLineFeed;
    }
    return text;
}

void IniFile::parse(const QString &text)
{
    QStringView body(text);
    if (body.startsWith(QChar(QChar::ByteOrderMark)))
        body = body.mid(1);
    parseBytes(body.toUtf8(), QTextCodec::codecForMib(106));
}

void IniFile::parseBytes(QByteArray bytes, QTextCodec *codec)
{
    dropLineEndReturns(bytes);
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    m_groups.clear();
    m_madeTimes = Group();
    m_madeTimesAt = -1;
    m_timesGroupRead = false;
    int madeTimesEnd = -1;
    m_currentGroup.clear();
    m_raw = bytes;
    m_rawCodec = codec;
    Group *filling = nullptr;
    const char *data = m_raw.constData();
    const int size = m_raw.size();
    int start = 0;
    while (start < size) {
        const char *line = data + start;
        const int length
            = int(static_cast<const char *>(std::memchr(line, '\n', size_t(size - start))) - line);
        if (length == 0) {
            // empty line
        } else if (line[0] == '[') {
            int close = length - 1;
            while (close > 0 && line[close] != ']')
                --close;
            if (close > 0) {
                const QString name = readText(codec->toUnicode(line + 1, close - 1));
                if (filling == &m_madeTimes && madeTimesEnd < 0)
                    madeTimesEnd = start;
                if (name == madeTimesGroup) {
                    filling = &m_madeTimes;
                    m_timesGroupRead = true;
                    if (m_madeTimesAt < 0)
                        m_madeTimesAt = start;
                } else {
                    filling = name.isEmpty() ? nullptr : &m_groups[name];
                }
                if (filling && filling->entries.isEmpty())
                    filling->parsed = false;
            }
        } else if (filling && std::memchr(line, '=', size_t(length))) {
            auto &spans = filling->spans;
            if (!spans.isEmpty() && spans.last().first + spans.last().second == start)
                spans.last().second += length + 1;
            else
                spans.append(qMakePair(start, length + 1));
        }
        start += length + 1;
    }
    checkMadeTimes(madeTimesEnd < 0 ? size : madeTimesEnd);
}

void IniFile::checkMadeTimes(int end)
{
    if (m_madeTimesAt < 0)
        return;
    // The groups as they were saved with the times, else every time goes:
    // a file changed since by other means (a value put back by hand) would
    // have its values taken for the ones the times were saved with.
    parseGroup(m_madeTimes);
    const auto saved = m_madeTimes.index.constFind(madeTimesSavedKey);
    const QByteArray groups = m_raw.left(m_madeTimesAt) + m_raw.mid(end);
    const QStringList stamp = saved == m_madeTimes.index.constEnd()
        ? QStringList()
        : m_madeTimes.entries.at(*saved).second.split(QLatin1Char(','));
    bool timed = false;
    m_madeTimesSavedAt = stamp.value(1).toLongLong(&timed);
    if (stamp.size() != 2 || !timed || stamp.at(0) != shortHash(groups))
        dropMadeTimes();
}

void IniFile::dropMadeTimes()
{
    m_madeTimes = Group();
    m_madeTimesAt = -1;
}

void IniFile::parseGroup(Group &g) const
{
    if (g.parsed)
        return;
    QVector<Entry> entries;
    const char *data = m_raw.constData();
    for (const auto &span : qAsConst(g.spans)) {
        const char *p = data + span.first;
        const char *end = p + span.second;
        while (p < end) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            const char *eq = static_cast<const char *>(std::memchr(p, '=', size_t(lf - p)));
            entries.append(Entry(m_rawCodec->toUnicode(p, int(eq - p)),
                                 readText(m_rawCodec->toUnicode(eq + 1, int(lf - eq - 1)))));
            p = lf + 1;
        }
    }
    entries += g.entries;
    g.entries = entries;
    g.spans.clear();
    g.parsed = true;
    // A key that appears twice reads, and is written, at its first line.
    g.index.clear();
    g.index.reserve(g.entries.size());
    for (int i = g.entries.size() - 1; i >= 0; --i)
        g.index.insert(g.entries.at(i).first, i);
}

IniFile::Group *IniFile::findGroup(const QString &name) const
{
    auto it = m_groups.find(name);
    if (it == m_groups.end())
        return nullptr;
    parseGroup(*it);
    return &*it;
}

const QString *IniFile::find(const QString &group, const QString &key) const
{
    const Group *g = findGroup(group);
    if (!g)
        return nullptr;
    const auto at = g->index.constFind(key);
    return at == g->index.constEnd() ? nullptr : &g->entries.at(*at).second;
}

namespace {

IniFile::Step journalStep(IniFile::Step::Kind kind, const QString &group,
                          const QString &key = QString(), const QString &value = QString())
{
    IniFile::Step step;
    step.kind = kind;
    step.group = group;
    step.key = key;
    step.value = value;
    return step;
}

} // namespace

void IniFile::startJournal()
{
    m_journal = Journal();
    m_journal.on = true;
    m_journal.madeAt = clockNs();
    m_journal.madeSinceBoot = sinceBootNs();
}

void IniFile::setPendingSteps(const PendingSteps &source)
{
    const QMutexLocker locker(&pendingMutex);
    pendingSource() = source;
}

QVector<IniFile::Step> IniFile::pendingStepsOf(const QString &fileName)
{
    PendingSteps source;
    {
        const QMutexLocker locker(&pendingMutex);
        source = pendingSource();
    }
    return source ? source(fileName) : QVector<Step>();
}

void IniFile::replayUnjournaled(const QVector<Step> &steps)
{
    const bool on = m_journal.on;
    m_journal.on = false;
    replay(steps);
    m_journal.on = on;
}

void IniFile::replay(const QVector<Step> &steps)
{
    // What the steps of the change being replayed made so far: later steps
    // of that change on them follow them.
    QSet<QString> removed;
    QSet<QPair<QString, QString>> set;
    for (const Step &step : steps) {
        if (step.startsChange) {
            removed.clear();
            set.clear();
        }
        switch (step.kind) {
        case Step::SetGroup:
            setGroup(step.group);
            break;
        case Step::RemoveGroup:
            if (step.checked) {
                const Group *g = findGroup(step.group);
                if ((g != nullptr) != step.held || (g && g->entries != step.heldEntries))
                    break; // changed since by another run
            }
            removeGroup(step.group);
            removed.insert(step.group);
            break;
        case Step::SetValue: {
            const QPair<QString, QString> at(step.group, step.key);
            if (!removed.contains(step.group) && !set.contains(at) && !mayReplace(step))
                break;
            setReplayed(step);
            set.insert(at);
            break;
        }
        }
    }
}

bool IniFile::mayReplace(const Step &step) const
{
    const QString *v = find(step.group, step.key);
    // When the value there was made, where a replay or a change since saved
    // a time that still orders changes and the value is still the one timed.
    MadeTime made;
    bool timed = false;
    if (v) {
        parseGroup(m_madeTimes);
        const auto at = m_madeTimes.index.constFind(madeTimeKey(step.group, step.key));
        timed = at != m_madeTimes.index.constEnd() && made.read(m_madeTimes.entries.at(*at).second)
            && made.valueHash == shortHash(*v) && made.ordersNow(clockNs(), sinceBootNs());
    }
    if (timed && made.after(step))
        return false; // made after this change, even where it is what the change saw
    if ((v != nullptr) == step.held && (!v || *v == step.heldValue))
        return true; // as the change saw it
    // Changed since: by a change made before this one and saved after a
    // wait of its own, or else by a change saved since this one was made.
    return timed;
}

void IniFile::setReplayed(const Step &step)
{
    if (setValue(step.group, step.key, step.value))
        keepMadeTime(step.group, step.key, step.value, step.madeAt, step.madeSinceBoot);
}

void IniFile::keepMadeTime(const QString &group, const QString &key, const QString &value,
                           qint64 madeAt, qint64 madeSinceBoot)
{
    parseGroup(m_madeTimes);
    const QString hashed = madeTimeKey(group, key);
    MadeTime made;
    made.at = madeAt;
    made.valueHash = shortHash(value);
    if (madeSinceBoot >= 0) {
        made.boot = bootTag();
        made.sinceBoot = madeSinceBoot;
    }
    const QString time = made.text();
    const auto at = m_madeTimes.index.constFind(hashed);
    if (at != m_madeTimes.index.constEnd()) {
        m_madeTimes.entries[*at].second = time;
        return;
    }
    m_madeTimes.index.insert(hashed, m_madeTimes.entries.size());
    m_madeTimes.entries.append(Entry(hashed, time));
}

void IniFile::setValueMadeNow(const QString &group, const QString &key, const QString &value)
{
    // A value set by a change saved without a wait was made now: where a
    // replay timed the key, the time follows, so a change that waits does
    // not take the value for the older one.
    if (m_madeTimes.spans.isEmpty() && m_madeTimes.entries.isEmpty())
        return;
    parseGroup(m_madeTimes);
    if (m_madeTimes.index.contains(madeTimeKey(group, key)))
        keepMadeTime(group, key, value, clockNs(), sinceBootNs());
}

void IniFile::appendStep(Step step)
{
    step.madeAt = m_journal.madeAt;
    step.madeSinceBoot = m_journal.madeSinceBoot;
    step.startsChange = m_journal.steps.isEmpty();
    m_journal.steps.append(step);
}

void IniFile::setGroup(const QString &name)
{
    if (m_journal.on)
        appendStep(journalStep(Step::SetGroup, name));
    m_currentGroup = name;
    parseGroup(m_groups[name]);
}

bool IniFile::hasGroup(const QString &name) const
{
    return m_groups.contains(name);
}

bool IniFile::removeGroup(const QString &name)
{
    if (m_journal.on) {
        Step step = journalStep(Step::RemoveGroup, name);
        step.checked = !m_journal.groups.contains(name);
        if (const Group *g = findGroup(name)) {
            step.held = true;
            step.heldEntries = g->entries;
        }
        for (const Entry &e : qAsConst(step.heldEntries)) {
            const QPair<QString, QString> at(name, e.first);
            if (!m_journal.seen.contains(at))
                m_journal.seen.insert(at, qMakePair(true, e.second));
        }
        appendStep(step);
        m_journal.groups.insert(name);
    }
    if (m_groups.remove(name) == 0)
        return false;
    if (name == m_currentGroup)
        m_currentGroup.clear();
    return true;
}

QStringList IniFile::groups() const
{
    return m_groups.keys();
}

bool IniFile::value(const QString &group, const QString &key, QString &out) const
{
    const QString *v = find(group, key);
    if (!v)
        return false;
    out = *v;
    return true;
}

bool IniFile::hasKey(const QString &group, const QString &key) const
{
    return find(group, key) != nullptr;
}

bool IniFile::hasKey(const QString &key) const
{
    return hasKey(m_currentGroup, key);
}

int IniFile::keyCount() const
{
    const Group *g = findGroup(m_currentGroup);
    return g ? g->entries.size() : 0;
}

QString IniFile::readString(const QString &group, const QString &key, const QString &def) const
{
    const QString *v = find(group, key);
    return v ? *v : def;
}

QString IniFile::readString(const QString &key, const QString &def) const
{
    return readString(m_currentGroup, key, def);
}

bool IniFile::setValue(const QString &group, const QString &key, const QString &value)
{
    if (m_journal.on) {
        Step step = journalStep(Step::SetValue, group, key, value);
        const QPair<QString, QString> at(group, key);
        step.checked = !m_journal.groups.contains(group) && !m_journal.keys.contains(at);
        // The key as the change first saw it: before its own steps.
        auto seen = m_journal.seen.constFind(at);
        if (seen == m_journal.seen.constEnd()) {
            const QString *v = find(group, key);
            seen = m_journal.seen.insert(at, qMakePair(v != nullptr, v ? *v : QString()));
        }
        step.held = seen->first;
        step.heldValue = seen->second;
        appendStep(step);
        m_journal.keys.insert(at);
    }
    auto it = m_groups.find(group);
    if (it == m_groups.end())
        return false;
    parseGroup(*it);
    setValueMadeNow(group, key, value);
    const auto at = it->index.constFind(key);
    if (at != it->index.constEnd()) {
        it->entries[*at].second = value;
        return true;
    }
    it->index.insert(key, it->entries.size());
    it->entries.append(Entry(key, value));
    return true;
}

bool IniFile::setValue(const QString &key, const QString &value)
{
    if (m_currentGroup.isEmpty())
        return false;
    return setValue(m_currentGroup, key, value);
}

int IniFile::readInt(const QString &group, const QString &key, int def) const
{
    const QString *v = find(group, key);
    return v ? v->toInt() : def;
}

int IniFile::readInt(const QString &key, int def) const
{
    return readInt(m_currentGroup, key, def);
}

unsigned IniFile::readUInt(const QString &group, const QString &key, unsigned def) const
{
    const QString *v = find(group, key);
    return v ? v->toUInt() : def;
}

unsigned IniFile::readUInt(const QString &key, unsigned def) const
{
    return readUInt(m_currentGroup, key, def);
}

qint64 IniFile::readInt64(const QString &key, qint64 def) const
{
    const QString *v = find(m_currentGroup, key);
    return v ? v->toLongLong() : def;
}

bool IniFile::readBool(const QString &group, const QString &key, bool def) const
{
    const QString *v = find(group, key);
    return v ? v->toInt() != 0 : def;
}

bool IniFile::readBool(const QString &key, bool def) const
{
    return readBool(m_currentGroup, key, def);
}

double IniFile::readDouble(const QString &key, double def) const
{
    const QString *v = find(m_currentGroup, key);
    return v ? v->toDouble() : def;
}

QColor IniFile::readColor(const QString &group, const QString &key, const QColor &def) const
{
    const QString *v = find(group, key);
    if (!v || v->isEmpty())
        return def;
    if (v->contains(QLatin1Char(','))) {
        bool ok = false;
        const QColor color = colorFromString(*v, &ok);
        return ok ? color : def;
    }
    return QColor(QRgb(v->toUInt()));
}

QColor IniFile::readColor(const QString &key, const QColor &def) const
{
    return readColor(m_currentGroup, key, def);
}

QFont IniFile::readFont(const QString &group, const QString &key, const QFont &def) const
{
    if (hasKey(group, subKey(key, "font_name"))) {
        return QFont(
            readString(group, subKey(key, "font_name"), def.family()),
            readInt(group, subKey(key, "font_size"), def.pointSize()),
            readInt(group, subKey(key, "font_weight"), def.weight()),
            readBool(group, subKey(key, "font_italic"), def.style() != QFont::StyleNormal));
    }
    QFont font;
    if (!font.fromString(readString(group, key, def.toString())))
        return def;
    return font;
}

QFont IniFile::readFont(const QString &key, const QFont &def) const
{
    return readFont(m_currentGroup, key, def);
}

QPen IniFile::readPen(const QString &group, const QString &key, const QPen &def) const
{
    if (hasKey(group, subKey(key, "pen_color"))) {
        return makePen(
            readColor(group, subKey(key, "pen_color"), def.color()),
            readInt(group, subKey(key, "pen_width"), def.width()),
            penStyleOr(readInt(group, subKey(key, "pen_style"), int(def.style())), def.style()));
    }
    return penFromString(readString(group, key, penToString(def)), def, nullptr);
}

QPen IniFile::readPen(const QString &key, const QPen &def) const
{
    return readPen(m_currentGroup, key, def);
}

QPoint IniFile::readPoint(const QString &group, const QString &key, const QPoint &def) const
{
    if (hasKey(group, subKey(key, "point_x")))
        return QPoint(readInt(group, subKey(key, "point_x"), def.x()),
                      readInt(group, subKey(key, "point_y"), def.y()));
    bool ok = false;
    const QPoint point = pointFromString(readString(group, key, pointToString(def)), &ok);
    return ok ? point : def;
}

QPoint IniFile::readPoint(const QString &key, const QPoint &def) const
{
    return readPoint(m_currentGroup, key, def);
}

QSize IniFile::readSize(const QString &group, const QString &key, const QSize &def) const
{
    if (hasKey(group, subKey(key, "size_width")))
        return QSize(readInt(group, subKey(key, "size_width"), def.width()),
                     readInt(group, subKey(key, "size_height"), def.height()));
    bool ok = false;
    const QSize size = sizeFromString(readString(group, key, sizeToString(def)), &ok);
    return ok ? size : def;
}

QSize IniFile::readSize(const QString &key, const QSize &def) const
{
    return readSize(m_currentGroup, key, def);
}

bool IniFile::writeInt(const QString &key, int value)
{
    return setValue(key, QString::number(value));
}

bool IniFile::writeUInt(const QString &key, unsigned value)
{
    return setValue(key, QString::number(value));
}

bool IniFile::writeInt64(const QString &key, qint64 value)
{
    return setValue(key, QString::number(value));
}

bool IniFile::writeBool(const QString &key, bool value)
{
    return setValue(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeDouble(const QString &key, double value)
{
    return setValue(key, QString::number(value, 'f', 10));
}

bool IniFile::writeColor(const QString &key, const QColor &value)
{
    return setValue(key, colorToString(value));
}

bool IniFile::writePen(const QString &key, const QPen &value)
{
    return setValue(key, penToString(value));
}

bool IniFile::writeFont(const QString &key, const QFont &value)
{
    return setValue(key, value.toString());
}

bool IniFile::writePoint(const QString &key, const QPoint &value)
{
    return setValue(key, pointToString(value));
}

bool IniFile::writePoint(const QString &group, const QString &key, const QPoint &value)
{
    return setValue(group, key, pointToString(value));
}

bool IniFile::writeSize(const QString &key, const QSize &value)
{
    return setValue(key, sizeToString(value));
}

bool IniFile::writeSize(const QString &group, const QString &key, const QSize &value)
{
    return setValue(group, key, sizeToString(value));
}

QColor colorFromString(const QString &text, bool *ok)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const bool right = parts.size() == 3;
    if (ok)
        *ok = right;
    if (!right)
        return QColor();
    return QColor(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
}

QPen penFromString(const QString &text, bool *ok)
{
    return penFromString(text, QPen(), ok);
}

QPoint pointFromString(const QString &text, bool *ok)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const bool right = parts.size() == 2;
    if (ok)
        *ok = right;
    return right ? QPoint(parts.at(0).toInt(), parts.at(1).toInt()) : QPoint(0, 0);
}

QSize sizeFromString(const QString &text, bool *ok)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const bool right = parts.size() == 2;
    if (ok)
        *ok = right;
    return right ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize(-1, -1);
}

QString colorToString(const QColor &color)
{
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString penToString(const QPen &pen)
{
    const QColor c = pen.color();
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(pen.width())
        .arg(int(pen.style()));
}

QString pointToString(const QPoint &point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QString sizeToString(const QSize &size)
{
    return QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
}
