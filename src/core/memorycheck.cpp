#include "memorycheck.h"

#include "fileread.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <mutex>

namespace {

MemoryCheck::Source testSource = nullptr;

// The run's account: bytes reserved and not yet filled.
std::mutex accountMutex;
quint64 promised = 0;

quint64 saturatedSum(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max()
                                                       : a + b;
}

std::optional<quint64> number(const QByteArray &text)
{
    bool ok = false;
    const quint64 n = text.trimmed().toULongLong(&ok);
    return ok ? std::optional<quint64>(n) : std::nullopt;
}

// The value of "key: value [kB]" (/proc/meminfo) or "key value" (a cgroup's
// memory.stat) in bytes.
std::optional<quint64> field(const QByteArray &text, const QByteArray &key)
{
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(key))
            continue;
        QByteArray rest = line.mid(key.size());
        if (rest.startsWith(':'))
            rest.remove(0, 1);
        else if (!rest.startsWith(' ') && !rest.startsWith('\t'))
            continue; // a longer key that begins alike
        const QList<QByteArray> words = rest.simplified().split(' ');
        const std::optional<quint64> n = number(words.value(0));
        if (!n)
            return std::nullopt;
        if (words.value(1) != "kB")
            return n;
        if (*n > std::numeric_limits<quint64>::max() / 1024)
            return std::numeric_limits<quint64>::max();
        return *n * 1024;
    }
    return std::nullopt;
}

// A memory hierarchy of the process's cgroups and the names of its files.
struct Hierarchy
{
    QString mount;
    QString path; // of the process's cgroup, from /proc/self/cgroup
    const char *limit;
    const char *usage;
    const char *activeFile; // in memory.stat
    const char *inactiveFile;
};

QList<Hierarchy> hierarchies(const QByteArray &cgroupText)
{
    QList<Hierarchy> found;
    for (const QByteArray &line : cgroupText.split('\n')) {
        // "id:controllers:path"; the path may hold a colon itself.
        const int first = line.indexOf(':');
        const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray id = line.left(first);
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QString path = QString::fromUtf8(line.mid(second + 1));
        if (!path.startsWith(QLatin1Char('/')))
            continue;
        if (id == "0" && controllers.isEmpty())
            found.append({QStringLiteral("/sys/fs/cgroup"), path, "memory.max", "memory.current",
                          "active_file", "inactive_file"});
        else if (controllers.split(',').contains("memory"))
            found.append({QStringLiteral("/sys/fs/cgroup/memory"), path, "memory.limit_in_bytes",
                          "memory.usage_in_bytes", "total_active_file", "total_inactive_file"});
    }
    return found;
}

// The least room under a limit of the process's cgroup and those above it:
// a limit may be set on any of them (a container's on its root as the
// container sees it, a session's on a slice above the process's own).
std::optional<MemoryCheck::Room> roomUnderLimits(const Hierarchy &h,
                                                 const MemoryCheck::ReadFile &readFile)
{
    std::optional<MemoryCheck::Room> least;
    QString path = h.path;
    for (;;) {
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const QString folder = h.mount + path + QLatin1Char('/');
        // "max" (v2) is no limit; v1 writes a huge number for none.
        const std::optional<quint64> limit = number(readFile(folder + QLatin1String(h.limit)));
        const std::optional<quint64> usage = number(readFile(folder + QLatin1String(h.usage)));
        if (limit && usage) {
            // File cache on either list is reclaimed before anything is
            // killed: a file read twice sits on the active one.
            const QByteArray stat = readFile(folder + QStringLiteral("memory.stat"));
            const quint64 cache = saturatedSum(field(stat, h.activeFile).value_or(0),
                                               field(stat, h.inactiveFile).value_or(0));
            const quint64 used = *usage - std::min(cache, *usage);
            const quint64 room = *limit > used ? *limit - used : 0;
            if (!least || room < least->bytes)
                least = MemoryCheck::Room {room, *limit};
        }
        if (path.isEmpty())
            break;
        path.truncate(path.lastIndexOf(QLatin1Char('/')));
    }
    return least;
}

QByteArray systemFile(const QString &path)
{
    QByteArray bytes;
    readFileBytes(path, 1 << 20, &bytes);
    return bytes;
}

} // namespace

std::optional<MemoryCheck::Room> MemoryCheck::availableFrom(const ReadFile &readFile)
{
    std::optional<Room> least;
    const std::optional<quint64> machine
        = field(readFile(QStringLiteral("/proc/meminfo")), "MemAvailable");
    if (machine)
        least = Room {*machine, 0};
    for (const Hierarchy &h : hierarchies(readFile(QStringLiteral("/proc/self/cgroup")))) {
        const std::optional<Room> room = roomUnderLimits(h, readFile);
        if (room && (!least || room->bytes < least->bytes))
            least = room;
    }
    return least;
}

std::optional<MemoryCheck::Room> MemoryCheck::available()
{
    return testSource ? testSource() : availableFrom(systemFile);
}

void MemoryCheck::setSource(Source source)
{
    testSource = source;
}

QString MemoryCheck::reserve(MemoryReservation &reservation, quint64 needed, quint64 released)
{
    reservation.release();
    // Read and reserved in one step: no other check may pass in between.
    const std::lock_guard<std::mutex> lock(accountMutex);
    const std::optional<Room> free = available();
    if (!free) {
        reservation.m_bytes = needed;
        promised = saturatedSum(promised, needed);
        return QString();
    }
    const quint64 whole = saturatedSum(free->bytes, released);
    const quint64 room = whole > promised ? whole - promised : 0;
    if (needed <= room) {
        reservation.m_bytes = needed;
        promised += needed;
        return QString();
    }
    QStringList parts;
    parts << (free->limit == 0
                  ? tr("It needs %1 of memory, and %2 is available to the program.")
                        .arg(sizeText(needed), sizeText(room))
                  : tr("It needs %1 of memory, and %2 is available to the program within its "
                       "memory limit of %3.")
                        .arg(sizeText(needed), sizeText(room), sizeText(free->limit)));
    if (promised > 0)
        parts << tr("%1 more is set aside for another load or run of the program that is still "
                    "under way.")
                     .arg(sizeText(promised));
    parts << tr("Swap space is not counted.");
    parts << (free->limit == 0
                  ? tr("A shorter time range of the recording, saved as a new file through the "
                       "File browser's save wizard (\"Save as...\"), needs less; closing other "
                       "windows or programs makes more memory available.")
                  : tr("A shorter time range of the recording, saved as a new file through the "
                       "File browser's save wizard (\"Save as...\"), needs less; closing other "
                       "windows of the program (or other programs under the same limit) or "
                       "raising the limit makes more memory available."));
    return parts.join(QLatin1Char(' '));
}

quint64 MemoryCheck::reserved()
{
    const std::lock_guard<std::mutex> lock(accountMutex);
    return promised;
}

void MemoryReservation::lowerTo(quint64 unfilled)
{
    if (unfilled >= m_bytes)
        return;
    const std::lock_guard<std::mutex> lock(accountMutex);
    promised -= std::min(promised, m_bytes - unfilled);
    m_bytes = unfilled;
}

QString MemoryCheck::sizeText(quint64 bytes)
{
    // Decimal units, as system monitors show memory; "." whatever the locale.
    const double b = double(bytes);
    if (bytes >= 1000000000)
        return tr("%1 GB").arg(QString::number(b / 1e9, 'f', 2));
    if (bytes >= 1000000)
        return tr("%1 MB").arg(QString::number(b / 1e6, 'f', 1));
    if (bytes >= 1000)
        return tr("%1 kB").arg(QString::number(b / 1e3, 'f', 1));
    return tr("%1 bytes").arg(bytes);
}
