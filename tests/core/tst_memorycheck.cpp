#include "memorycheck.h"

#include <QHash>
#include <QtTest>

// The memory available to the program, from the system's texts as
// fixtures: MemAvailable, bounded by the room under the memory limits of
// the process's cgroups (v2 and v1), and the refusal that names both figures.
class TestMemoryCheck : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void availableFromSystemTexts_data();
    void availableFromSystemTexts();
    void refusalNamesBothFigures_data();
    void refusalNamesBothFigures();
    void sizeTexts_data();
    void sizeTexts();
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

std::optional<quint64> available = 0;

std::optional<quint64> testAvailable()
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

    const QString v2 = QStringLiteral("/sys/fs/cgroup");
    const QString v1 = QStringLiteral("/sys/fs/cgroup/memory");
    const QString session = QStringLiteral("/user.slice/user-1000.slice/session-2.scope");
    const QString slice = QStringLiteral("/user.slice/user-1000.slice");

    QTest::newRow("no system texts") << Files() << qint64(-1);
    QTest::newRow("meminfo alone")
        << Files {{"/proc/meminfo", meminfo8G}} << qint64(8000000) * 1024;
    QTest::newRow("meminfo without MemAvailable")
        << Files {{"/proc/meminfo", "MemTotal: 100 kB\nMemFree: 50 kB\n"}} << qint64(-1);
    QTest::newRow("v2, no limit anywhere")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "max\n"},
                  {v2 + session + "/memory.current", "5000000000\n"}}
        << qint64(8000000) * 1024;
    QTest::newRow("v2, the process's own limit")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "3000000000\n"},
                  {v2 + session + "/memory.current", "1000000000\n"}}
        << qint64(2000000000);
    QTest::newRow("v2, its inactive file cache is room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "3000000000\n"},
                  {v2 + session + "/memory.current", "1900000000\n"},
                  {v2 + session + "/memory.stat", stat}}
        << qint64(1900000000);
    QTest::newRow("v2, a slice above holds the limit")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "max\n"},
                  {v2 + session + "/memory.current", "100000000\n"},
                  {v2 + slice + "/memory.max", "2000000000\n"},
                  {v2 + slice + "/memory.current", "1500000000\n"}}
        << qint64(500000000);
    QTest::newRow("v2, the least room of two limits")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::" + session.toUtf8() + "\n"},
                  {v2 + session + "/memory.max", "1000000000\n"},
                  {v2 + session + "/memory.current", "100000000\n"},
                  {v2 + slice + "/memory.max", "2000000000\n"},
                  {v2 + slice + "/memory.current", "1500000000\n"}}
        << qint64(500000000);
    QTest::newRow("v2, over its limit: no room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "1000000000\n"},
                  {v2 + "/app/memory.current", "1000004096\n"}}
        << qint64(0);
    QTest::newRow("v2 container: its root is the process's cgroup")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/\n"},
                  {v2 + "/memory.max", "4294967296\n"},
                  {v2 + "/memory.current", "294967296\n"}}
        << qint64(4000000000);
    QTest::newRow("the machine has less than the limit leaves")
        << Files {{"/proc/meminfo", "MemAvailable: 1000 kB\n"},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "4294967296\n"},
                  {v2 + "/app/memory.current", "0\n"}}
        << qint64(1024000);
    QTest::newRow("v1, memory among other controllers")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup",
                   "12:pids:/user.slice\n"
                   "9:cpu,memory:/user.slice\n"
                   "1:name=systemd:/user.slice/x.scope\n"},
                  {v1 + "/user.slice/memory.limit_in_bytes", "3000000000\n"},
                  {v1 + "/user.slice/memory.usage_in_bytes", "2000000000\n"},
                  {v1 + "/user.slice/memory.stat",
                   "cache 900000000\ninactive_file 900000000\ntotal_inactive_file 500000000\n"}}
        << qint64(1500000000);
    QTest::newRow("v1, no limit (the kernel's huge number)")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "4:memory:/\n"},
                  {v1 + "/memory.limit_in_bytes", "9223372036854771712\n"},
                  {v1 + "/memory.usage_in_bytes", "2000000000\n"}}
        << qint64(8000000) * 1024;
    QTest::newRow("v1 container: the host's path is not there, its root is")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "4:memory:/docker/0123abcd\n"},
                  {v1 + "/memory.limit_in_bytes", "2000000000\n"},
                  {v1 + "/memory.usage_in_bytes", "500000000\n"}}
        << qint64(1500000000);
    QTest::newRow("a limit without its usage is not read as room")
        << Files {{"/proc/meminfo", meminfo8G},
                  {"/proc/self/cgroup", "0::/app\n"},
                  {v2 + "/app/memory.max", "1000\n"}}
        << qint64(8000000) * 1024;
    QTest::newRow("damaged texts give nothing")
        << Files {{"/proc/meminfo", "MemAvailable: lots kB\n"},
                  {"/proc/self/cgroup", "garbage\n0::relative\n"},
                  {v2 + "relative/memory.max", "1\n"},
                  {v2 + "relative/memory.current", "0\n"}}
        << qint64(-1);
}

void TestMemoryCheck::availableFromSystemTexts()
{
    QFETCH(Files, files);
    QFETCH(qint64, expected);
    QStringList asked;
    const std::optional<quint64> found = MemoryCheck::availableFrom([&](const QString &path) {
        asked << path;
        return files.value(path);
    });
    QCOMPARE(found.has_value(), expected >= 0);
    if (found)
        QCOMPARE(qint64(*found), expected);
    QVERIFY(asked.contains(QStringLiteral("/proc/meminfo")));
}

void TestMemoryCheck::refusalNamesBothFigures_data()
{
    QTest::addColumn<qint64>("available"); // -1: the system says nothing
    QTest::addColumn<qint64>("needed");
    QTest::addColumn<qint64>("released");
    QTest::addColumn<QString>("figures"); // empty: no refusal

    QTest::newRow("fits") << qint64(2000000000) << qint64(1999999999) << qint64(0) << QString();
    QTest::newRow("fits exactly") << qint64(2000000000) << qint64(2000000000) << qint64(0)
                                  << QString();
    QTest::newRow("a byte more") << qint64(2000000000) << qint64(2000000001) << qint64(0)
                                 << "It needs 2.00 GB of memory, and 2.00 GB is available";
    QTest::newRow("a day with 2 GB free") << qint64(2000000000) << qint64(2650000000) << qint64(0)
                                          << "It needs 2.65 GB of memory, and 2.00 GB is available";
    QTest::newRow("what the caller gives back counts")
        << qint64(2000000000) << qint64(2650000000) << qint64(700000000) << QString();
    QTest::newRow("given back, still short")
        << qint64(1000000000) << qint64(2650000000) << qint64(700000000)
        << "It needs 2.65 GB of memory, and 1.70 GB is available";
    QTest::newRow("nothing known: nothing refused")
        << qint64(-1) << qint64(1) << qint64(0) << QString();
}

void TestMemoryCheck::refusalNamesBothFigures()
{
    QFETCH(qint64, available);
    QFETCH(qint64, needed);
    QFETCH(qint64, released);
    QFETCH(QString, figures);
    ::available = available < 0 ? std::nullopt : std::optional<quint64>(quint64(available));
    MemoryCheck::setSource(testAvailable);
    const QString refusal = MemoryCheck::refusal(quint64(needed), quint64(released));
    if (figures.isEmpty()) {
        QCOMPARE(refusal, QString());
        return;
    }
    QVERIFY2(refusal.startsWith(figures + " to the program."), qPrintable(refusal));
    QVERIFY2(refusal.contains("save wizard (\"Save as...\")"), qPrintable(refusal));
}

void TestMemoryCheck::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(999) << "999 bytes";
    QTest::newRow("kB") << qint64(1500) << "1.5 kB";
    QTest::newRow("MB") << qint64(500000000) << "500.0 MB";
    QTest::newRow("GB") << qint64(5400000000) << "5.40 GB";
}

void TestMemoryCheck::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(MemoryCheck::sizeText(quint64(bytes)), text);
}

QTEST_GUILESS_MAIN(TestMemoryCheck)
#include "tst_memorycheck.moc"
