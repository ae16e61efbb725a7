#include "memorycheck.h"

#include "fileread.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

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

// The soft limit of the resource `name` in /proc/self/limits ("Max address
// space  unlimited  unlimited  bytes"); empty where there is none.
std::optional<quint64> softLimit(const QByteArray &limits, const QByteArray &name)
{
    for (const QByteArray &line : limits.split('\n')) {
        if (!line.startsWith(name))
            continue;
        const QList<QByteArray> words = line.mid(name.size()).simplified().split(' ');
        if (words.size() < 2 || words.value(0) == "unlimited")
            return std::nullopt;
        return number(words.value(0));
    }
    return std::nullopt;
}

// The room under a limit of the process itself, where an allocation beyond
// it fails (no page is left to the out-of-memory killer).
std::optional<MemoryCheck::Room> roomUnderOwnLimit(std::optional<quint64> limit,
                                                   std::optional<quint64> used,
                                                   MemoryCheck::Bound bound)
{
    if (!limit || !used)
        return std::nullopt;
    return MemoryCheck::Room {*limit > *used ? *limit - *used : 0, *limit, bound};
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
    const auto bound = [&least](const std::optional<Room> &room) {
        if (room && (!least || room->bytes < least->bytes))
            least = room;
    };
    const QByteArray meminfo = readFile(QStringLiteral("/proc/meminfo"));
    const std::optional<quint64> machine = field(meminfo, "MemAvailable");
    if (machine)
        least = Room {*machine, 0};
    for (const Hierarchy &h : hierarchies(readFile(QStringLiteral("/proc/self/cgroup"))))
        bound(roomUnderLimits(h, readFile));
    // The process's own limits (ulimit -v, -d), against what it maps now.
    const QByteArray limits = readFile(QStringLiteral("/proc/self/limits"));
    const std::optional<quint64> addressSpace = softLimit(limits, "Max address space");
    const std::optional<quint64> dataSize = softLimit(limits, "Max data size");
    if (addressSpace || dataSize) {
        const QByteArray status = readFile(QStringLiteral("/proc/self/status"));
        bound(roomUnderOwnLimit(addressSpace, field(status, "VmSize"), Bound::AddressSpace));
        bound(roomUnderOwnLimit(dataSize, field(status, "VmData"), Bound::DataSize));
    }
    // Strict overcommit: what the system has committed counts, used or not.
    if (number(readFile(QStringLiteral("/proc/sys/vm/overcommit_memory"))) == quint64(2))
        bound(roomUnderOwnLimit(field(meminfo, "CommitLimit"), field(meminfo, "Committed_AS"),
                                Bound::Commit));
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
    std::optional<Room> free;
    try {
        free = available();
    } catch (const std::bad_alloc &) {
        // Not even the system's few lines could be read into memory.
        return failedAllocationText();
    }
    if (!free) {
        reservation.m_bytes = needed;
        promised = saturatedSum(promised, needed);
        return QString();
    }
    // The process's own limits count what it maps: the caller's new memory
    // is mapped before its old memory is freed.
    const bool ownLimit = free->limit != 0
        && (free->bound == Bound::AddressSpace || free->bound == Bound::DataSize);
    const quint64 whole = ownLimit ? free->bytes : saturatedSum(free->bytes, released);
    const quint64 room = whole > promised ? whole - promised : 0;
    if (needed <= room) {
        reservation.m_bytes = needed;
        promised += needed;
        return QString();
    }
    const QStringList figures = sizeTexts(needed, room);
    QStringList parts;
    if (free->limit == 0) {
        parts << tr("It needs %1 of memory, and %2 is available to the program.")
                     .arg(figures.at(0), figures.at(1));
    } else {
        switch (free->bound) {
        case Bound::MemoryGroup:
            parts << tr("It needs %1 of memory, and %2 is available to the program within its "
                        "memory limit of %3.")
                         .arg(figures.at(0), figures.at(1), sizeText(free->limit));
            break;
        case Bound::AddressSpace:
            parts << tr("It needs %1 of memory, and %2 is available to the program within the "
                        "address space limit of its process (ulimit -v) of %3.")
                         .arg(figures.at(0), figures.at(1), sizeText(free->limit));
            break;
        case Bound::DataSize:
            parts << tr("It needs %1 of memory, and %2 is available to the program within the "
                        "data size limit of its process (ulimit -d) of %3.")
                         .arg(figures.at(0), figures.at(1), sizeText(free->limit));
            break;
        case Bound::Commit:
            parts << tr("It needs %1 of memory, and %2 is available to the program within the "
                        "system's commit limit of %3 (strict overcommit).")
                         .arg(figures.at(0), figures.at(1), sizeText(free->limit));
            break;
        }
    }
    if (promised > 0)
        parts << tr("%1 more is set aside for another load or run of the program that is still "
                    "under way.")
                     .arg(sizeText(promised));
    parts << tr("Swap space is not counted.");
    if (free->limit == 0 || free->bound == Bound::Commit)
        parts << tr("A shorter time range of the recording, saved as a new file through the "
                    "File browser's save wizard (\"Save as...\"), needs less; closing other "
                    "windows or programs makes more memory available.");
    else if (ownLimit)
        parts << tr("A shorter time range of the recording, saved as a new file through the "
                    "File browser's save wizard (\"Save as...\"), needs less; closing other "
                    "windows of the program or raising the limit makes more memory available.");
    else
        parts << tr("A shorter time range of the recording, saved as a new file through the "
                    "File browser's save wizard (\"Save as...\"), needs less; closing other "
                    "windows of the program (or other programs under the same limit) or "
                    "raising the limit makes more memory available.");
    return parts.join(QLatin1Char(' '));
}

QString MemoryCheck::failedAllocationText()
{
    return tr("The system refused the program memory while it was being filled: a memory limit "
              "of the program's process or of the system was reached. Nothing of it was kept. "
              "A shorter time range of the recording, saved as a new file through the File "
              "browser's save wizard (\"Save as...\"), needs less; closing other windows or "
              "programs or raising the limit makes more memory available.");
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

namespace {

// The unit a number of bytes is shown in: 1, 1000, 10^6 or 10^9.
quint64 unitOf(quint64 bytes)
{
    return bytes >= 1000000000 ? 1000000000 : bytes >= 1000000 ? 1000000 : bytes >= 1000 ? 1000 : 1;
}

// Bytes in `unit` with the unit's usual decimals and `extraDigits` more.
QString sizeIn(quint64 bytes, quint64 unit, int extraDigits)
{
    // Decimal units, as system monitors show memory; "." whatever the locale.
    // The decimals come from the whole number: a double rounds past 2^53.
    if (unit == 1)
        return MemoryCheck::tr("%1 bytes").arg(bytes);
    const int most = unit == 1000000000 ? 9 : unit == 1000000 ? 6 : 3;
    const int digits = std::min((unit == 1000000000 ? 2 : 1) + extraDigits, most);
    quint64 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const quint64 step = unit / scale;
    const quint64 rounded = bytes / step + (bytes % step >= (step + 1) / 2 ? 1 : 0);
    const QString fraction = QString::number(rounded % scale).rightJustified(digits, '0');
    const QString number
        = QString::number(rounded / scale) + (digits > 0 ? QLatin1Char('.') + fraction : QString());
    return unit == 1000000000 ? MemoryCheck::tr("%1 GB").arg(number)
        : unit == 1000000     ? MemoryCheck::tr("%1 MB").arg(number)
                              : MemoryCheck::tr("%1 kB").arg(number);
}

} // namespace

QString MemoryCheck::sizeText(quint64 bytes, int extraDigits)
{
    return sizeIn(bytes, unitOf(bytes), extraDigits);
}

QStringList MemoryCheck::sizeTexts(quint64 a, quint64 b)
{
    // Each in its own unit, the smaller may round up to the larger's unit
    // ("1000.0 MB" beside "1.00 GB"): then both are shown in the larger's.
    const quint64 larger = std::max(a, b);
    const quint64 smaller = std::min(a, b);
    const quint64 unit = unitOf(larger);
    const bool sameUnit = unitOf(smaller) != unit
        && sizeIn(smaller, unitOf(smaller), 0)
            == sizeIn(unitOf(smaller) * 1000, unitOf(smaller), 0);
    const auto text = [&](quint64 bytes, int extra) {
        return sameUnit ? sizeIn(bytes, unit, extra) : sizeIn(bytes, unitOf(bytes), extra);
    };
    // Rounded alike, a shortfall of a few bytes would read as none.
    for (int extra = 0;; ++extra) {
        const QStringList texts = {text(a, extra), text(b, extra)};
        if (a == b || texts.at(0) != texts.at(1) || extra >= 9)
            return texts;
    }
}

namespace {

std::atomic<void *> reserveBlock {nullptr};
std::atomic<std::size_t> reserveBytes {0};

// Taken whole, its pages filled: memory the system has given, not promised.
// Not with zeros: the compiler makes malloc and a zero fill one calloc,
// which leaves fresh pages untouched.
void *takenBlock(std::size_t bytes)
{
    void *block = std::malloc(bytes);
    if (block)
        std::memset(block, 0xa5, bytes);
    return block;
}

// operator new calls this when the system refused it, and tries again when
// it returns.
void reserveOrThrow()
{
    if (!MemoryCheck::giveBackReserve())
        throw std::bad_alloc();
}

} // namespace

bool MemoryCheck::giveBackReserve() noexcept
{
    void *block = reserveBlock.exchange(nullptr);
    if (!block)
        return false;
    std::free(block);
    return true;
}

bool MemoryCheck::keepReserve(std::size_t bytes)
{
    void *block = takenBlock(bytes);
    if (!block)
        return false;
    std::free(reserveBlock.exchange(block));
    reserveBytes = bytes;
    std::set_new_handler(reserveOrThrow);
    return true;
}

bool MemoryCheck::reserveSpent()
{
    return reserveBytes != 0 && !reserveBlock.load();
}

bool MemoryCheck::retakeReserve()
{
    if (!reserveSpent())
        return true;
    void *block = takenBlock(reserveBytes);
    if (!block)
        return false;
    void *expected = nullptr;
    // Another thread may have taken it meanwhile.
    if (!reserveBlock.compare_exchange_strong(expected, block))
        std::free(block);
    return true;
}
