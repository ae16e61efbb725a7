#ifndef MEMORYCHECK_H
#define MEMORYCHECK_H

// Whether the memory an action is about to hold is there. On Linux an
// allocation succeeds whatever memory the machine has (memory is
// overcommitted); only when its pages are filled does the kernel find
// there is none and kill the whole program, every window with it. So an
// action that holds a whole recording asks here first, with the bytes it
// will need, and refuses with both figures.
//
// An action fills its memory over seconds while events run, so another
// window's action may ask meanwhile: the system does not count yet what the
// first was promised. One account for the whole run keeps it: a check that
// passes reserves its bytes for its action (MemoryReservation), and every
// later check counts what is still reserved as used.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <new>
#include <optional>

class MemoryReservation;

class MemoryCheck
{
    Q_DECLARE_TR_FUNCTIONS(MemoryCheck)

public:
    // Which limit leaves the least room.
    enum class Bound {
        MemoryGroup, // a memory limit of the process's cgroup or one above it
        AddressSpace, // the process's own (RLIMIT_AS, "ulimit -v")
        DataSize, // the process's own (RLIMIT_DATA, "ulimit -d")
        Commit // the system's commit limit under strict overcommit
    };
    // What the program can still have, and the limit that leaves it the
    // least room (0: none does; the machine's memory bounds it).
    struct Room
    {
        quint64 bytes = 0;
        quint64 limit = 0;
        Bound bound = Bound::MemoryGroup; // of a limit that is not 0
    };

    // Bytes this process can still have: the system's MemAvailable, bounded
    // by the room under the memory limit of its cgroup and of each cgroup
    // above it (v2: memory.max less memory.current; v1: limit_in_bytes less
    // usage_in_bytes; their file cache, active and inactive, which the
    // kernel reclaims before it kills, counted as room, as MemAvailable
    // counts it for the machine), and by the process's own limits, where an
    // allocation fails rather than a page: its address space (less VmSize),
    // its data size (less VmData) and, under strict overcommit
    // (vm.overcommit_memory 2), the system's CommitLimit less Committed_AS.
    // Swap is not counted. Empty where the system says nothing (no /proc):
    // then nothing is refused.
    static std::optional<Room> available();

    // Where available() takes its figure: the system, or a test's budget in
    // its place (nullptr puts the system's back).
    using Source = std::optional<Room> (*)();
    static void setSource(Source source);

    // Reads a file of /proc or /sys whole; empty where there is none.
    using ReadFile = std::function<QByteArray(const QString &path)>;
    // available() from the files readFile gives: /proc/meminfo,
    // /proc/self/cgroup and the cgroup files under /sys/fs/cgroup,
    // /proc/self/limits, /proc/self/status and /proc/sys/vm/overcommit_memory.
    static std::optional<Room> availableFrom(const ReadFile &readFile);

    // Empty when `needed` bytes fit into what is available and `released`
    // (bytes the caller gives back before it fills the new ones: a window's
    // recording that a new one replaces), less what the program's other
    // actions have reserved and not yet filled; then `reservation` holds the
    // bytes (what it held before is given back first). Otherwise why not,
    // for a user: both figures and what would help; nothing is reserved.
    // Under the process's own limits `released` is not counted: the caller
    // allocates the new bytes before it frees the old ones.
    static QString reserve(MemoryReservation &reservation, quint64 needed, quint64 released = 0);

    // Why an action that passed the check stopped where the system refused
    // an allocation (a limit met on the way), and what would help.
    static QString failedAllocationText();

    // Runs `work`, a part of an action the user started that allocates what
    // grows with its data. Where the system refuses one of its allocations
    // (std::bad_alloc, a limit met on the way), the failure unwinds the work,
    // which gives back what it took, and false comes back: the action then
    // refuses with failedAllocationText() and the program goes on. Whatever
    // the work makes must be owned (containers, smart pointers), so that the
    // unwinding frees it.
    template<class Work> static bool allocates(Work &&work)
    {
        try {
            work();
            return true;
        } catch (const std::bad_alloc &) {
            return false;
        }
    }

    // Bytes the run's actions have reserved and not yet filled.
    static quint64 reserved();

    // Memory kept aside for an allocation that fails on the way. Qt's
    // widgets do not clean up when a failure unwinds through their
    // constructors (a dialog left holding a part already given back), so the
    // first failed allocation through operator new, on any thread, gives the
    // reserve back and is tried again, which lets the action finish its step
    // (a dialog is built whole); a later one throws std::bad_alloc as usual.
    // keepReserve() takes `bytes` and installs that handler; false where
    // they could not be had (nothing is kept then).
    static bool keepReserve(std::size_t bytes);
    // Gives the reserve back where it is kept; false where it was spent
    // (or none is kept). For the program's malloc, which tries again.
    static bool giveBackReserve() noexcept;
    // Whether the reserve was given back and is not taken again yet.
    static bool reserveSpent();
    // Takes the reserve again after it was spent; false where the system
    // refuses it (the action that spent it is then refused).
    static bool retakeReserve();

    // A number of bytes as a user reads it: "2.65 GB", "512.0 MB"; with
    // `extraDigits` more decimals.
    static QString sizeText(quint64 bytes, int extraDigits = 0);
    // Two sizes with as many decimals as it takes to tell them apart.
    static QStringList sizeTexts(quint64 a, quint64 b);
};

// Memory an action was promised and has not filled yet. It counts as used
// in every later check until the action lowers it as it fills its memory,
// or releases it; at the latest when the reservation ends with the action
// (refused, cancelled, failed, its window closed). Used on one thread.
class MemoryReservation
{
public:
    MemoryReservation() = default;
    ~MemoryReservation() { release(); }
    MemoryReservation(const MemoryReservation &) = delete;
    MemoryReservation &operator=(const MemoryReservation &) = delete;

    quint64 bytes() const { return m_bytes; }
    // Part is filled: `unfilled` bytes are still to come (no more than held).
    void lowerTo(quint64 unfilled);
    void release() { lowerTo(0); }

private:
    friend class MemoryCheck;
    quint64 m_bytes = 0;
};

#endif // MEMORYCHECK_H
