#include "memorycheck.h"

#include <QHash>
#include <QtTest>

// The memory available to the program, from the system's texts as
// fixtures: MemAvailable, bounded by the room under the memory limits of
// the process's cgroups (v2 and v1, their file cache counted as room); the
// run's account of reserved memory; and the refusal that names both figures.
class TestMemoryCheck : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void availableFromSystemTexts_data();
    void availableFromSystemTexts();
    void processLimitsBound_data();
    void processLimitsBound();
    void refusalNamesBothFigures_data();
    void refusalNamesBothFigures();
    void checkThatCannotReadIsARefusal();
    void reservedMemoryCountsAsUsed_data();
    void reservedMemoryCountsAsUsed();
    void sizeTexts_data();
    void sizeTexts();
    void sizesTellApart_data();
    void sizesTellApart();
};

using Files = QHash<QString, QByteArray>;
Q_DECLARE_METATYPE(Files)

namespace {

const QByteArray meminfo8G = "MemTotal:       16318480 kB\n"
                             "MemFree:          812344 kB\n"
                             "MemAvailable:    8000000 kB\n"
                             "Buffers:          212340 kB\n"
                             "Cached:          7100000 kB\n";

const QByteArray stat = "anon 1000000000\n"
                        "file 900000000\n"
                        "active_file 100000000\n"
                        "inactive_file 800000000\n";

std::optional<MemoryCheck::Room> available;

std::optional<MemoryCheck::Room> testAvailable()
{
    return available;
}

} // namespace

void TestMemoryCheck::cleanup()
{
    MemoryCheck::setSource(nullptr);
}

void TestMemoryCheck::availableFromSystemTexts_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<qint64>("expected"); // -1: nothing known
    QTest::addColumn<qint64>("limit"); // the limit that bounds it; 0: the machine

    const QString v2 = QStringLiteral("/sys/fs/cgroup");
    const QString v1 = QStringLiteral("/sys/fs/cgroup/memory");
    const QString session = QStringLiteral("/user.slice/user-1000.slice/session-2.scope");
    const QString slice = QStringLiteral("/user.slice/user-1000.slice");
    const qint64 machine = qint64(8000000) * 1024;

    QTest::newRow("no system texts") << Files() << qint64(-1) << qint64(0);
    QTest::newRow("meminfo alone") << Files {{"/proc/meminfo", meminfo8G}} << machine << qint64(0);
    QTest::newRow("meminfo without MemAvailable")
        << Files {{"/proc/meminfo", "MemTotal: 100 kB\nMemFree: 50 kB\n"}} << qint64(-1)
        << qint64(0);
    QTest::newRow("v2, no limit anywhere")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "max\n"},
                  {v2 + session + "/memory.current", "5000000000\n"}}
        << machine << qint64(0);
    QTest::newRow("v2, the process's own limit")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "3000000000\n"},
                  {v2 + session + "/memory.current", "1000000000\n"}}
        << qint64(2000000000) << qint64(3000000000);
    QTest::newRow("v2, its file cache on both lists is room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "3000000000\n"},
                  {v2 + session + "/memory.current", "1900000000\n"},
                  {v2 + session + "/memory.stat", stat}}
        << qint64(2000000000) << qint64(3000000000);
    // 6,000 MiB, after a 2.5 GB file was read twice: its cache is active.
    QTest::newRow("v2, a file read twice: active file cache is room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "6291456000\n"},
                  {v2 + "/app/memory.current", "2640000000\n"},
                  {v2 + "/app/memory.stat",
                   "anon 130000000\nfile 2510000000\nactive_file 2500000000\n"
                   "inactive_file 10000000\nactive_anon 0\n"}}
        << qint64(6161456000) << qint64(6291456000);
    QTest::newRow("v2, cache above the usage leaves the whole limit")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "3000000000\n"},
                  {v2 + "/app/memory.current", "500000000\n"},
                  {v2 + "/app/memory.stat",
                   "active_file 18446744073709551615\n"
                   "inactive_file 18446744073709551615\n"}}
        << qint64(3000000000) << qint64(3000000000);
    QTest::newRow("v2, a slice above holds the limit")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "max\n"},
                  {v2 + session + "/memory.current", "100000000\n"},
                  {v2 + slice + "/memory.max", "2000000000\n"},
                  {v2 + slice + "/memory.current", "1500000000\n"}}
        << qint64(500000000) << qint64(2000000000);
    QTest::newRow("v2, the least room of two limits")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "1000000000\n"},
                  {v2 + session + "/memory.current", "100000000\n"},
                  {v2 + slice + "/memory.max", "2000000000\n"},
                  {v2 + slice + "/memory.current", "1500000000\n"}}
        << qint64(500000000) << qint64(2000000000);
    QTest::newRow("v2, over its limit: no room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "1000000000\n"},
                  {v2 + "/app/memory.current", "1000004096\n"}}
        << qint64(0) << qint64(1000000000);
    QTest::newRow("v2 container: its root is the process's cgroup")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/\n"},
                  {v2 + "/memory.max", "4294967296\n"},
                  {v2 + "/memory.current", "294967296\n"}}
        << qint64(4000000000) << qint64(4294967296);
    QTest::newRow("the machine has less than the limit leaves")
        << Files {{"/proc/meminfo", "MemAvailable: 1000 kB\n"},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "4294967296\n"},
                  {v2 + "/app/memory.current", "0\n"}}
        << qint64(1024000) << qint64(0);
    QTest::newRow("v1, memory among other controllers")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup",
                   "12:pids:/user.slice\n"
                   "9:cpu,memory:/user.slice\n"
                   "1:name=systemd:/user.slice/x.scope\n"},
                  {v1 + "/user.slice/memory.limit_in_bytes", "3000000000\n"},
                  {v1 + "/user.slice/memory.usage_in_bytes", "2000000000\n"},
                  {v1 + "/user.slice/memory.stat",
                   "cache 900000000\nactive_file 900000000\ninactive_file 900000000\n"
                   "total_active_file 300000000\ntotal_inactive_file 200000000\n"}}
        << qint64(1500000000) << qint64(3000000000);
    QTest::newRow("v1, no limit (the kernel's huge number)")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "4:memory:/\n"},
                  {v1 + "/memory.limit_in_bytes", "9223372036854771712\n"},
                  {v1 + "/memory.usage_in_bytes", "2000000000\n"}}
        << machine << qint64(0);
    QTest::newRow("v1 container: the host's path is not there, its root is")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "4:memory:/docker/0123abcd\n"},
                  {v1 + "/memory.limit_in_bytes", "2000000000\n"},
                  {v1 + "/memory.usage_in_bytes", "500000000\n"}}
        << qint64(1500000000) << qint64(2000000000);
    QTest::newRow("a limit without its usage is not read as room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "1000\n"}}
        << machine << qint64(0);
    QTest::newRow("damaged texts give nothing")
        << Files {{"/proc/meminfo", "MemAvailable: lots kB\n"},
                  {"/proc/self/cgroup", "garbage\n0::relative\n"},
                  {v2 + "relative/memory.max", "1\n"},
                  {v2 + "relative/memory.current", "0\n"}}
        << qint64(-1) << qint64(0);
}

void TestMemoryCheck::availableFromSystemTexts()
{
    QFETCH(Files, files);
    QFETCH(qint64, expected);
    QFETCH(qint64, limit);
    QStringList asked;
    const std::optional<MemoryCheck::Room> found
        = MemoryCheck::availableFrom([&](const QString &path) {
              asked << path;
              return files.value(path);
          });
    QCOMPARE(found.has_value(), expected >= 0);
    if (found) {
        QCOMPARE(qint64(found->bytes), expected);
        QCOMPARE(qint64(found->limit), limit);
    }
    QVERIFY(asked.contains(QStringLiteral("/proc/meminfo")));
}

// The process's own limits fail an allocation rather than a page: their
// room is the limit less what the process maps now; the commit limit
// counts only under strict overcommit.
void TestMemoryCheck::processLimitsBound_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<qint64>("limit"); // 0: the machine
    QTest::addColumn<int>("bound");

    const QByteArray limitsHeader = "Limit                     Soft Limit           Hard Limit    "
                                    "       Units     \n"
                                    "Max cpu time              unlimited            unlimited    "
                                    "        seconds   \n";
    const auto limits = [&](const QByteArray &data, const QByteArray &addressSpace) {
        return limitsHeader + "Max data size             " + data + "            unlimited    "
            + "        bytes     \n"
            + "Max stack size            8388608              unlimited            bytes     \n"
            + "Max address space         " + addressSpace
            + "            unlimited            bytes     \n";
    };
    const QByteArray status = "Name:\tvexamanager\nVmPeak:\t  600000 kB\n"
                              "VmSize:\t  500000 kB\nVmLck:\t       0 kB\n"
                              "VmData:\t  300000 kB\nVmStk:\t     132 kB\n";
    const QByteArray strictMeminfo = meminfo8G
        + "CommitLimit:     4000000 kB\n"
          "Committed_AS:    3000000 kB\n";
    const qint64 machine = qint64(8000000) * 1024;
    const int addressSpace = int(MemoryCheck::Bound::AddressSpace);
    const int dataSize = int(MemoryCheck::Bound::DataSize);
    const int commit = int(MemoryCheck::Bound::Commit);

    QTest::newRow("no limits") << Files {{"/proc/meminfo", meminfo8G},
                                         {"/proc/self/limits", limits("unlimited", "unlimited")},
                                         {"/proc/self/status", status}}
                               << machine << qint64(0) << 0;
    // ulimit -v 2000000 (kB): 2,048,000,000 bytes, 512,000,000 mapped.
    QTest::newRow("address space (ulimit -v)")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/limits", limits("unlimited", "2048000000")},
                  {"/proc/self/status", status}}
        << qint64(2048000000 - 512000000) << qint64(2048000000) << addressSpace;
    QTest::newRow("data size (ulimit -d)")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/limits", limits("1000000000", "unlimited")},
                  {"/proc/self/status", status}}
        << qint64(1000000000 - 307200000) << qint64(1000000000) << dataSize;
    QTest::newRow("the lesser of both")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/limits", limits("1000000000", "1000000000")},
                  {"/proc/self/status", status}}
        << qint64(1000000000 - 512000000) << qint64(1000000000) << addressSpace;
    QTest::newRow("mapped past the limit: no room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/limits", limits("unlimited", "400000000")},
                  {"/proc/self/status", status}}
        << qint64(0) << qint64(400000000) << addressSpace;
    QTest::newRow("a limit without the process's size is not read as room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/limits", limits("unlimited", "400000000")}}
        << machine << qint64(0) << 0;
    QTest::newRow("strict overcommit: the commit limit")
        << Files {{"/proc/meminfo", strictMeminfo}, {"/proc/sys/vm/overcommit_memory", "2\n"}}
        << qint64(1024000000) << qint64(4096000000) << commit;
    QTest::newRow("heuristic overcommit: no commit limit")
        << Files {{"/proc/meminfo", strictMeminfo}, {"/proc/sys/vm/overcommit_memory", "0\n"}}
        << machine << qint64(0) << 0;
    QTest::newRow("overcommitted past the limit: no room")
        << Files {{"/proc/meminfo", meminfo8G + "CommitLimit: 1000 kB\nCommitted_AS: 2000 kB\n"},
                  {"/proc/sys/vm/overcommit_memory", "2\n"}}
        << qint64(0) << qint64(1024000) << commit;
}

void TestMemoryCheck::processLimitsBound()
{
    QFETCH(Files, files);
    QFETCH(qint64, expected);
    QFETCH(qint64, limit);
    QFETCH(int, bound);
    const std::optional<MemoryCheck::Room> found
        = MemoryCheck::availableFrom([&](const QString &path) { return files.value(path); });
    QVERIFY(found.has_value());
    QCOMPARE(qint64(found->bytes), expected);
    QCOMPARE(qint64(found->limit), limit);
    if (limit != 0)
        QCOMPARE(int(found->bound), bound);
}

void TestMemoryCheck::refusalNamesBothFigures_data()
{
    QTest::addColumn<qint64>("available"); // -1: the system says nothing
    QTest::addColumn<qint64>("limit"); // 0: the machine's memory bounds it
    QTest::addColumn<int>("bound");
    QTest::addColumn<qint64>("needed");
    QTest::addColumn<qint64>("released");
    QTest::addColumn<QString>("figures"); // empty: no refusal

    const int group = int(MemoryCheck::Bound::MemoryGroup);
    const int addressSpace = int(MemoryCheck::Bound::AddressSpace);
    const int commit = int(MemoryCheck::Bound::Commit);
    QTest::newRow("fits") << qint64(2000000000) << qint64(0) << group << qint64(1999999999)
                          << qint64(0) << QString();
    QTest::newRow("fits exactly") << qint64(2000000000) << qint64(0) << group << qint64(2000000000)
                                  << qint64(0) << QString();
    // Rounded alike, the figures would read as though it fitted.
    QTest::newRow("a byte more")
        << qint64(2000000000) << qint64(0) << group << qint64(2000000001) << qint64(0)
        << "It needs 2.000000001 GB of memory, and 2.000000000 GB is available to the program.";
    QTest::newRow("short by less than the last digit")
        << qint64(2608000000) << qint64(0) << group << qint64(2612000000) << qint64(0)
        << "It needs 2.612 GB of memory, and 2.608 GB is available to the program.";
    QTest::newRow("a day with 2 GB free")
        << qint64(2000000000) << qint64(0) << group << qint64(2650000000) << qint64(0)
        << "It needs 2.65 GB of memory, and 2.00 GB is available to the program.";
    QTest::newRow("what the caller gives back counts")
        << qint64(2000000000) << qint64(0) << group << qint64(2650000000) << qint64(700000000)
        << QString();
    QTest::newRow("given back, still short")
        << qint64(1000000000) << qint64(0) << group << qint64(2650000000) << qint64(700000000)
        << "It needs 2.65 GB of memory, and 1.70 GB is available to the program.";
    QTest::newRow("under a limit: the limit and what helps there")
        << qint64(3650000000) << qint64(6291456000) << group << qint64(4000000000) << qint64(0)
        << "It needs 4.00 GB of memory, and 3.65 GB is available to the program within its "
           "memory limit of 6.29 GB.";
    // The new memory is mapped before the old is freed: under the process's
    // own limit what the caller gives back is not room.
    QTest::newRow("under ulimit -v: what is given back is not room")
        << qint64(2000000000) << qint64(4000000000) << addressSpace << qint64(2650000000)
        << qint64(700000000)
        << "It needs 2.65 GB of memory, and 2.00 GB is available to the program within the "
           "address space limit of its process (ulimit -v) of 4.00 GB.";
    QTest::newRow("strict overcommit")
        << qint64(1000000000) << qint64(4000000000) << commit << qint64(2650000000) << qint64(0)
        << "It needs 2.65 GB of memory, and 1.00 GB is available to the program within the "
           "system's commit limit of 4.00 GB (strict overcommit).";
    QTest::newRow("nothing known: nothing refused")
        << qint64(-1) << qint64(0) << group << qint64(1) << qint64(0) << QString();
}

void TestMemoryCheck::refusalNamesBothFigures()
{
    QFETCH(qint64, available);
    QFETCH(qint64, limit);
    QFETCH(int, bound);
    QFETCH(qint64, needed);
    QFETCH(qint64, released);
    QFETCH(QString, figures);
    ::available = available < 0 ? std::nullopt
                                : std::optional<MemoryCheck::Room>(MemoryCheck::Room {
                                    quint64(available), quint64(limit), MemoryCheck::Bound(bound)});
    MemoryCheck::setSource(testAvailable);
    MemoryReservation reservation;
    const QString refusal = MemoryCheck::reserve(reservation, quint64(needed), quint64(released));
    if (figures.isEmpty()) {
        QCOMPARE(refusal, QString());
        QCOMPARE(reservation.bytes(), quint64(needed));
        QCOMPARE(MemoryCheck::reserved(), quint64(needed));
        return;
    }
    QCOMPARE(reservation.bytes(), quint64(0));
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
    // Both figures, that swap is not counted, and what helps: a shorter
    // range; under a limit closing other windows or raising the limit,
    // since other programs may lie outside it.
    QVERIFY2(refusal.startsWith(figures + " Swap space is not counted. A shorter time range"),
             qPrintable(refusal));
    QVERIFY2(refusal.contains("save wizard (\"Save as...\")"), qPrintable(refusal));
    const QString helps = limit == 0 || bound == int(MemoryCheck::Bound::Commit)
        ? QStringLiteral("closing other windows or programs makes more memory available.")
        : bound == int(MemoryCheck::Bound::MemoryGroup)
        ? QStringLiteral("closing other windows of the program (or other programs under the same "
                         "limit) or raising the limit makes more memory available.")
        : QStringLiteral("closing other windows of the program or raising the limit makes more "
                         "memory available.");
    QVERIFY2(refusal.endsWith(helps), qPrintable(refusal));
}

// Under a limit already met, reading the system's few lines can fail an
// allocation itself: that is a refusal, not the end of the program.
void TestMemoryCheck::checkThatCannotReadIsARefusal()
{
    MemoryCheck::setSource([]() -> std::optional<MemoryCheck::Room> { throw std::bad_alloc(); });
    MemoryReservation reservation;
    QCOMPARE(MemoryCheck::reserve(reservation, 1000), MemoryCheck::failedAllocationText());
    QCOMPARE(reservation.bytes(), quint64(0));
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
}

// Two actions of one run against one budget: what the first was promised
// counts as used in the second's check until the first has filled it
// (lowered as it fills) or given it up (released, or its reservation ended
// with it); a refused check reserves nothing.
void TestMemoryCheck::reservedMemoryCountsAsUsed_data()
{
    QTest::addColumn<QString>("first"); // what became of the first's reservation
    QTest::addColumn<qint64>("second"); // bytes the second needs
    QTest::addColumn<QString>("figures"); // the second's refusal; empty: it passes

    // A budget of 3 GB; the first reserves 2 GB.
    QTest::newRow("held: the second is refused, counting it")
        << "held" << qint64(1500000000)
        << "It needs 1.50 GB of memory, and 1.00 GB is available to the program. 2.00 GB "
           "more is set aside for another load or run of the program that is still under way.";
    QTest::newRow("held: what is left still passes") << "held" << qint64(1000000000) << QString();
    QTest::newRow("half filled: half counts")
        << "half filled" << qint64(2500000000)
        << "It needs 2.50 GB of memory, and 2.00 GB is available to the program. 1.00 GB "
           "more is set aside";
    QTest::newRow("half filled: the rest passes")
        << "half filled" << qint64(2000000000) << QString();
    QTest::newRow("released") << "released" << qint64(3000000000) << QString();
    QTest::newRow("ended with its action") << "ended" << qint64(3000000000) << QString();
    QTest::newRow("reserved anew: only the new bytes count")
        << "reserved anew" << qint64(2500000000) << QString();
    QTest::newRow("refused: nothing was reserved") << "refused" << qint64(3000000000) << QString();
    QTest::newRow("never raised by a later lowering")
        << "lowered up" << qint64(3000000000) << QString();
}

void TestMemoryCheck::reservedMemoryCountsAsUsed()
{
    QFETCH(QString, first);
    QFETCH(qint64, second);
    QFETCH(QString, figures);
    ::available = MemoryCheck::Room {3000000000, 0};
    MemoryCheck::setSource(testAvailable);
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
    std::optional<MemoryReservation> firstAction(std::in_place);
    const quint64 asked = first == "refused" ? 4000000000 : 2000000000;
    const QString firstRefusal = MemoryCheck::reserve(*firstAction, asked);
    QCOMPARE(firstRefusal.isEmpty(), first != "refused");
    if (first == "half filled")
        firstAction->lowerTo(1000000000);
    else if (first == "released")
        firstAction->release();
    else if (first == "ended")
        firstAction.reset();
    else if (first == "reserved anew")
        QCOMPARE(MemoryCheck::reserve(*firstAction, 500000000), QString());
    else if (first == "lowered up") {
        firstAction->release();
        firstAction->lowerTo(2000000000);
    }

    MemoryReservation secondAction;
    const QString refusal = MemoryCheck::reserve(secondAction, quint64(second));
    QVERIFY2(refusal.startsWith(figures), qPrintable(refusal));
    QCOMPARE(refusal.isEmpty(), figures.isEmpty());
    QCOMPARE(secondAction.bytes(), figures.isEmpty() ? quint64(second) : quint64(0));
    const quint64 firstHeld = firstAction ? firstAction->bytes() : 0;
    QCOMPARE(MemoryCheck::reserved(), firstHeld + secondAction.bytes());
    firstAction.reset();
    secondAction.release();
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
}

void TestMemoryCheck::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(999) << "999 bytes";
    QTest::newRow("kB") << qint64(1500) << "1.5 kB";
    QTest::newRow("MB") << qint64(500000000) << "500.0 MB";
    QTest::newRow("GB") << qint64(5400000000) << "5.40 GB";
    QTest::newRow("rounded up") << qint64(2614999999) << "2.61 GB";
    QTest::newRow("rounded up into the next") << qint64(1999999999) << "2.00 GB";
    QTest::newRow("past a double's whole numbers") << qint64(9007199254740993) << "9007199.25 GB";
}

void TestMemoryCheck::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(MemoryCheck::sizeText(quint64(bytes)), text);
}

// Two sizes that differ never read alike: as many decimals as that takes.
void TestMemoryCheck::sizesTellApart_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("apart as they are")
        << qint64(2650000000) << qint64(2000000000) << QStringList {"2.65 GB", "2.00 GB"};
    QTest::newRow("2.61 GB both") << qint64(2612345678) << qint64(2609876543)
                                  << QStringList {"2.612 GB", "2.610 GB"};
    QTest::newRow("a byte apart") << qint64(2000000001) << qint64(2000000000)
                                  << QStringList {"2.000000001 GB", "2.000000000 GB"};
    QTest::newRow("MB") << qint64(500040000) << qint64(500010000)
                        << QStringList {"500.04 MB", "500.01 MB"};
    QTest::newRow("the same") << qint64(5400000000) << qint64(5400000000)
                              << QStringList {"5.40 GB", "5.40 GB"};
    // Rounded in its own unit, the smaller would read "1000.0 MB" beside "1.00 GB".
    QTest::newRow("at the GB's edge: one unit")
        << qint64(1000000000) << qint64(999960000) << QStringList {"1.00000 GB", "0.99996 GB"};
    QTest::newRow("at the GB's edge, the larger second")
        << qint64(999960000) << qint64(1000000000) << QStringList {"0.99996 GB", "1.00000 GB"};
    QTest::newRow("at the MB's edge: one unit")
        << qint64(1000000) << qint64(999990) << QStringList {"1.00000 MB", "0.99999 MB"};
    QTest::newRow("units apart as they are")
        << qint64(1200000000) << qint64(999000000) << QStringList {"1.20 GB", "999.0 MB"};
}

void TestMemoryCheck::sizesTellApart()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(QStringList, texts);
    QCOMPARE(MemoryCheck::sizeTexts(quint64(a), quint64(b)), texts);
}

QTEST_GUILESS_MAIN(TestMemoryCheck)
#include "tst_memorycheck.moc"
