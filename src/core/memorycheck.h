#ifndef MEMORYCHECK_H
#define MEMORYCHECK_H

// Whether the memory an action is about to hold is there. On Linux an
// allocation succeeds whatever memory the machine has (memory is
// overcommitted); only when its pages are filled does the kernel find
// there is none and kill the whole program, every window with it. So an
// action that holds a whole recording asks here first, with the bytes it
// will need, and refuses with both figures.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

class MemoryCheck
{
    Q_DECLARE_TR_FUNCTIONS(MemoryCheck)

public:
    // Bytes this process can still have: the system's MemAvailable, bounded
    // by the room under the memory limit of its cgroup and of each cgroup
    // above it (v2: memory.max less memory.current; v1: limit_in_bytes less
    // usage_in_bytes; their inactive file cache, which the kernel reclaims
    // first, counted as room). Empty where the system says nothing (no /proc):
    // then nothing is refused.
    static std::optional<quint64> available();

    // Where available() takes its figure: the system, or a test's budget in
    // its place (nullptr puts the system's back).
    using Source = std::optional<quint64> (*)();
    static void setSource(Source source);

    // Reads a file of /proc or /sys whole; empty where there is none.
    using ReadFile = std::function<QByteArray(const QString &path)>;
    // available() from the files readFile gives: /proc/meminfo,
    // /proc/self/cgroup and the cgroup files under /sys/fs/cgroup.
    static std::optional<quint64> availableFrom(const ReadFile &readFile);

    // Empty when `needed` bytes fit into what is available and `released`
    // (bytes the caller gives back before it fills the new ones: a window's
    // recording that a new one replaces). Otherwise why not, for a user: both
    // figures and what would help.
    static QString refusal(quint64 needed, quint64 released = 0);

    // A number of bytes as a user reads it: "2.65 GB", "512.0 MB".
    static QString sizeText(quint64 bytes);
};

#endif // MEMORYCHECK_H
