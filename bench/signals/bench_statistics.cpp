// Signal statistics of a 10-second selection of the hour-long benchmark
// recording's microphone (8 kHz int16), against the same statistics on a
// 10-second recording: the work follows the selection, not the signal.
// Run with QT_QPA_PLATFORM=offscreen.

#include "benchrecording.h"
#include "benchtiming.h"
#include "sigstatdlg.h"

#include <QApplication>
#include <cstdio>

namespace {

QStringList figures(const SigStatDlg &dlg)
{
    QStringList texts;
    for (const QLabel *l :
         {dlg.labelMinOrg, dlg.labelMaxOrg, dlg.labelMeanOrg, dlg.labelVarOrg, dlg.labelMin,
          dlg.labelMax, dlg.labelMean, dlg.labelVar, dlg.labelUsefulBits})
        texts << l->text();
    return texts;
}

// setSignalInfo and setData, as the window calls them, best of several runs.
double statisticsMs(SigStatDlg &dlg, const QVector<qint16> &samples, int first, int last)
{
    return bestMilliseconds(7, [&]() {
        dlg.setSignalInfo(QStringLiteral("Microphone"), first, last, (last - first + 1) / 8000.0,
                          false, 1.0, 0.0, false);
        dlg.setData(samples);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const TestRecording::Recording r = BenchRecording::recording();
    int microphone = -1;
    for (int i = 0; i < r.channels.size(); ++i) {
        if (r.channels.at(i).name == "Microphone")
            microphone = i;
    }
    const int perPacket = int(r.channels.at(microphone).samplesPerPacket);
    QVector<qint16> hour(int(r.packetCount) * perPacket);
    for (int i = 0; i < hour.size(); ++i)
        hour[i] = qint16(TestRecording::rawSample(r, microphone, quint64(i)));

    const int selection = 10 * 8000;
    const int first = hour.size() / 2;
    const int last = first + selection - 1;
    // The 10-second recording holds the same stretch and the sample before it.
    const QVector<qint16> tenSeconds = hour.mid(first - 1, selection + 1);

    SigStatDlg longDlg;
    SigStatDlg shortDlg;
    longDlg.setUsefulRange(65535.0);
    shortDlg.setUsefulRange(65535.0);
    // Alternating rounds: a burst of load on the shared machine hits both.
    double shortMs = 1e9;
    double longMs = 1e9;
    for (int round = 0; round < 5; ++round) {
        shortMs = qMin(shortMs, statisticsMs(shortDlg, tenSeconds, 1, selection));
        longMs = qMin(longMs, statisticsMs(longDlg, hour, first, last));
    }

    std::printf("microphone: %d samples (1 h at 8 kHz), selection of %d samples\n",
                int(hour.size()), selection);
    std::printf("statistics of the selection in the 10-second recording: %.2f ms\n", shortMs);
    std::printf("statistics of the selection in the hour: %.2f ms = %.2f x the 10-second "
                "recording (goal at most 2)\n",
                longMs, longMs / shortMs);
    std::printf("same figures for the same stretch: %s\n",
                figures(longDlg) == figures(shortDlg) ? "yes" : "NO");
    return figures(longDlg) == figures(shortDlg) ? 0 : 1;
}
