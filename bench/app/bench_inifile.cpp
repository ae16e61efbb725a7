// The per-file display settings gain a group per data file ever opened and are
// loaded and saved whole on every access. Figures for 5,000 such groups.

#include "inifile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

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
    ini.setValue("video_filename", "/home/user/videos/session_" + name.right(6) + ".mp4");
    ini.writeInt64("video_vexa_time_msec", 123456);
    ini.writeInt64("video_video_time_msec", 654321);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int groups = 5000;
    const int signalCount = 16;
    QTemporaryDir dir;
    const QString path = dir.filePath("vexamanager3.sig");
    {
        IniFile ini;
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
        fillGroup(again, "/home/user/recordings/new.vexa", signalCount);
        if (!again.save(path))
            return 1;
        oneGroupTimes.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(wholeTimes.begin(), wholeTimes.end());
    std::sort(oneGroupTimes.begin(), oneGroupTimes.end());
    std::printf("load + save:                  median %.1f ms, best %.1f ms (target < 50 ms)\n",
                wholeTimes[rounds / 2], wholeTimes.front());
    std::printf("load + store one group + save: median %.1f ms, best %.1f ms\n",
                oneGroupTimes[rounds / 2], oneGroupTimes.front());
    return 0;
}
