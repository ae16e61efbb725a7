#ifndef REALISTICHOUR_H
#define REALISTICHOUR_H

// The realistic hour of the stacked-plot benchmarks: the recorder's signals at
// their own rates, generated in memory, the same samples on every run.

#include <QString>
#include <QVector>

namespace RealisticHour {

struct Signal
{
    QString name;
    int rate = 0; // samples per second
    QVector<qint16> wide; // the 16-bit signals
    QVector<quint8> narrow; // light, battery and mode
    qint64 bytes() const { return qint64(wide.size()) * 2 + narrow.size(); }
};

// Eye movement 4 x int16 at 1000 Hz, gyroscope and accelerometer 3 x int16 at
// 200 Hz each, pulse oximeter 2 x int16 at 100 Hz, microphone int16 at 8000 Hz,
// light, battery and mode uint8 at 10 Hz, over `seconds`.
QVector<Signal> generate(double seconds = 3600);

// Shows the signals in a stacked plot (a MultiPlot), one plot each, with
// their names and rates; returns the number of samples.
template<typename Plots> qint64 show(Plots &plots, const QVector<Signal> &signalList)
{
    plots.setPlotCount(signalList.size());
    qint64 total = 0;
    for (int i = 0; i < signalList.size(); ++i) {
        const Signal &s = signalList.at(i);
        auto *p = plots.plot(i);
        p->setTitle(s.name);
        p->setTimePerSample(1.0 / s.rate);
        if (s.wide.isEmpty())
            p->setData(s.narrow);
        else
            p->setData(s.wide);
        total += p->dataSize();
    }
    return total;
}

} // namespace RealisticHour

#endif // REALISTICHOUR_H
