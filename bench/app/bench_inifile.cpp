// The per-file display settings gain a group per data file ever opened and are
// loaded and saved whole on every access. Figures for 5,000 such groups, and for
// one group of a recording with thousands of signals written and read back.

#include "benchtiming.h"
#include "inifile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Times an IniFile on disk and in memory. fillGroup writes the keys of one group and serves both
// parts: main builds a file of 5,000 groups and times rounds of loading and saving it, while
// manySignals writes and reads back one wide group and divides its time by that of hashGroup.
// readGroup has to ask for the same key names that fillGroup writes, and hashGroup has to keep the
// same number of keys per signal, or the ratio compares unequal work.
static void fillGroup(IniFile &ini, const QString &name, int signalCount)
{
    ini.setGroup(name);
    ini.writeInt("signal_count", signalCount);
    for (int s = 0; s < signalCount; ++s) {
        const QString p = QStringLiteral("sig%1_").arg(s);
        ini.writeInt(p + "scaletype", s % 3);
        ini.writeBool(p + "show", true);
        ini.writeBool(p + "use_calib", s % 2);
        ini.writeDouble(p + "scalemin", -100.25 * s);
        ini.writeDouble(p + "scalemax", 100.5 * s);
        ini.writeDouble(p + "sig_stat_range", -1);
    }
    // The last six characters are one digit and the extension for the numbered recordings:
    // rec_000012.vexa gives session_2.vexa.mp4.
    ini.setValue("video_filename", "/home/user/videos/session_" + name.right(6) + ".mp4");
    ini.writeInt64("video_vexa_time_msec", 123456);
    ini.writeInt64("video_video_time_msec", 654321);
}

// Every key that fillGroup writes, read back as the Signals browser reads them.
static double readGroup(const IniFile &ini, int signalCount)
{
    // No group is chosen here. The reads rely on the one that fillGroup left current in the same
    // object.
    double sum = ini.readInt("signal_count", 0);
    for (int s = 0; s < signalCount; ++s) {
        const QString p = QStringLiteral("sig%1_").arg(s);
        sum += ini.readInt(p + "scaletype", 0) + ini.readBool(p + "show", false)
            + ini.readBool(p + "use_calib", false) + ini.readDouble(p + "scalemin", 0)
            + ini.readDouble(p + "scalemax", 0) + ini.readDouble(p + "sig_stat_range", 0);
    }
    return sum;
}

// The peer: the same keys and texts put into a hash and looked up again.
static double hashGroup(int signalCount)
{
    QHash<QString, QString> keys;
    const auto put = [&keys](const QString &key, double value) {
        keys.insert(key, QString::number(value, 'f', 10));
    };
    put("signal_count", signalCount);
    for (int s = 0; s < signalCount; ++s) {
        const QString p = QStringLiteral("sig%1_").arg(s);
        put(p + "scaletype", s % 3);
        put(p + "show", 1);
        put(p + "use_calib", s % 2);
        put(p + "scalemin", -100.25 * s);
        put(p + "scalemax", 100.5 * s);
        put(p + "sig_stat_range", -1);
    }
    double sum = keys.value("signal_count").toDouble();
    for (int s = 0; s < signalCount; ++s) {
        const QString p = QStringLiteral("sig%1_").arg(s);
        for (const char *name :
             {"scaletype", "show", "use_calib", "scalemin", "scalemax", "sig_stat_range"})
            sum += keys.value(p + QLatin1String(name)).toDouble();
    }
    return sum;
}

// One group of display settings written and read back, for 1,000 and 4,000
// signals: against the hash, and the larger against the smaller (4 when the
// cost follows the keys, 16 when it follows their square).
static void manySignals()
{
    // Volatile, so that the sums have to be stored and the compiler can't drop the work behind
    // them.
    volatile double sink = 0;
    double ratio[2] = {0, 0};
    double own[2] = {0, 0};
    const int counts[2] = {1000, 4000};
    for (int i = 0; i < 2; ++i) {
        const int n = counts[i];
        own[i] = bestMilliseconds(5, [&] {
            // A new object for each run: every write then adds a key, where a reused object would
            // already hold them all after the first run.
            IniFile ini;
            fillGroup(ini, "/home/user/recordings/wide.vexa", n);
            sink = sink + readGroup(ini, n);
        });
        const double peer = bestMilliseconds(5, [&] { sink = sink + hashGroup(n); });
        ratio[i] = own[i] / peer;
        std::printf("one group of %d signals (%d keys) written and read: %.1f ms, %.2f x a hash "
                    "of the same keys\n",
                    n, 1 + 6 * n + 3, own[i], ratio[i]);
    }
    // The two groups have 6,004 and 24,004 keys, a factor of 3.998, which is why cost that follows
    // the keys shows up as 4.
    std::printf("4,000 signals / 1,000 signals: %.2f (4 follows the keys, 16 their square)\n",
                own[1] / own[0]);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int groups = 5000;
    const int signalCount = 16;
    QTemporaryDir dir;
    const QString path = dir.filePath("vexamanager3.sig");
    {
        // The block ends the life of the filled object before the timing, so the rounds below
        // start from the file alone.
        IniFile ini;
        // The padded g keeps the names distinct, while g % 97 only spreads them over folders: g =
        // 100 gives subject_3/rec_000100.vexa. A repeated name would leave fewer than 5,000
        // groups.
        for (int g = 0; g < groups; ++g)
            fillGroup(ini,
                      QStringLiteral("/home/user/recordings/2026/subject_%1/rec_%2.vexa")
                          .arg(g % 97)
                          .arg(g, 6, 10, QLatin1Char('0')),
                      signalCount);
        if (!ini.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // One signal_count, six keys for each signal and three video keys: 1 + 6 * 16 + 3 = 100 keys
    // per group, 500,000 in the file.
    std::printf("IniFile: %d groups of %d keys, file %.1f MB\n", groups, 1 + 6 * signalCount + 3,
                QFileInfo(path).size() / 1e6);

    const int rounds = 15;
    std::vector<double> wholeTimes, oneGroupTimes;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        IniFile ini;
        if (!ini.load(path) || !ini.save(path))
            return 1;
        wholeTimes.push_back(t.nsecsElapsed() / 1e6);

        t.start();
        IniFile again;
        if (!again.load(path))
            return 1;
        // The name is the same in each round. The first round adds this group to the file, and
        // later rounds load it with the rest and write the same values again, so the file does not
        // keep growing while it is timed.
        fillGroup(again, "/home/user/recordings/new.vexa", signalCount);
        if (!again.save(path))
            return 1;
        oneGroupTimes.push_back(t.nsecsElapsed() / 1e6);
    }
    // Once sorted, index 15 / 2 = 7 is the true median, with seven times on either side, and the
    // front is the best.
    std::sort(wholeTimes.begin(), wholeTimes.end());
    std::sort(oneGroupTimes.begin(), oneGroupTimes.end());
    std::printf("load + save:                  median %.1f ms, best %.1f ms (target < 50 ms)\n",
                wholeTimes[rounds / 2], wholeTimes.front());
    std::printf("load + store one group + save: median %.1f ms, best %.1f ms\n",
                oneGroupTimes[rounds / 2], oneGroupTimes.front());
    manySignals();
    return 0;
}
