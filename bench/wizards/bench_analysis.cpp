// The analysis wizard's per-period statistics: 24 hours of 1 kHz eye signals
// with 250,000 saccades cut into one-second periods, against one pass of the
// same statistics over the same vectors with the saccades already split by
// period. A period finds its first saccade by a search, so the ratio stays
// flat however long the recording is.
// Usage: bench_analysis [hours, 24]

#include "analysisperiods.h"
#include "benchtiming.h"
#include "samplestatistics.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

template<class It> double fourStats(It b, It e)
{
    return SampleStatistics::mean(b, e, 0, true) + SampleStatistics::stdDev(b, e, 0, true)
        + SampleStatistics::min(b, e) + SampleStatistics::max(b, e);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int hours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 24;
    const int seconds = hours * 3600;
    const int n = seconds * 1000;
    const int saccadeCount = int(250000LL * hours / 24);

    QVector<double> horz(n), vert(n), velH(n), velV(n);
    for (int i = 0; i < n; ++i) {
        horz[i] = std::sin(i * 0.001) * 10.0;
        vert[i] = std::cos(i * 0.0007) * 5.0;
        velH[i] = std::fabs(std::cos(i * 0.001)) * 10.0;
        velV[i] = std::fabs(std::sin(i * 0.0007)) * 3.5;
    }
    SaccadeTable table;
    table.msecs = 1.0;
    const int step = n / saccadeCount;
    for (int k = 0; k < saccadeCount; ++k) {
        table.start.push_back(k * step + 7);
        table.end.push_back(k * step + 7 + 40);
        table.duration.push_back(41);
        table.amplitude.push_back(1.0 + k % 13);
        table.peakVelocity.push_back(100.0 + k % 97);
    }
    AnalysisData data;
    data.eyeHorzMSecs = data.eyeVertMSecs = 1.0;
    data.eyeHorz = &horz;
    data.eyeVert = &vert;
    data.eyeHorzVel = &velH;
    data.eyeVertVel = &velV;
    data.saccades = &table;
    AnalysisOptions options;
    options.includeBlinks = options.includeHeadTilt = options.includeHeadRotations = false;

    QList<AnalysisPeriod> periods = automaticPeriods(seconds * 1000, 1000, true);
    double sink = 0.0;
    const double run = bestMilliseconds(3, [&] {
        for (AnalysisPeriod &p : periods) {
            analysePeriod(p, options, data);
            sink += p.fixation[0];
        }
    });

    // The saccades split by period beforehand, as the peer gets them.
    const size_t periodCount = size_t(seconds);
    std::vector<std::vector<double>> dur(periodCount), amp(periodCount), vel(periodCount);
    for (int k = 0; k < saccadeCount; ++k) {
        const size_t s = size_t(table.start[size_t(k)] / 1000);
        dur[s].push_back(table.duration[size_t(k)]);
        amp[s].push_back(table.amplitude[size_t(k)]);
        vel[s].push_back(table.peakVelocity[size_t(k)]);
    }
    const double pass = bestMilliseconds(3, [&] {
        for (int s = 0; s < seconds; ++s) {
            const int b = s * 1000, e = b + 1000;
            sink += fourStats(horz.begin() + b, horz.begin() + e)
                + fourStats(vert.begin() + b, vert.begin() + e)
                + fourStats(velH.begin() + b, velH.begin() + e)
                + fourStats(velV.begin() + b, velV.begin() + e);
            const size_t i = size_t(s);
            sink += fourStats(dur[i].begin(), dur[i].end()) + fourStats(amp[i].begin(), amp[i].end())
                + fourStats(vel[i].begin(), vel[i].end());
        }
    });
    std::printf("per-period statistics, %d h at 1 kHz, %d saccades, %d one-second periods\n", hours,
                saccadeCount, int(periods.size()));
    std::printf("  analysePeriod over all periods / one pass of the statistics: %.2f (limit 5)\n",
                run / pass);
    std::printf("  (checksum %g)\n", sink);
    return 0;
}
