// The activity indexes' integrator made of a day-long list at 1000 Hz (3
// saccades a second) in order, and out of order as other tools and older
// versions wrote lists (a third of the ends a little back, up to 400 ms, so
// that the next ramp paints over earlier ones): the series made, and its
// integrator read to the end. Goal: a list out of order costs about what
// one in order does, its length times the same, not its square.

#include "activityindex.h"
#include "benchtiming.h"

#include <QRandomGenerator>
#include <cstdio>

namespace {

QList<VexaSaccade> dayLong(int count, bool outOfOrder)
{
    QRandomGenerator random(65);
    QList<VexaSaccade> list;
    list.reserve(count);
    for (int k = 0; k < count; ++k) {
        const int start = k * 333 + random.bounded(100);
        int end = start + random.bounded(20, 80);
        if (outOfOrder && random.bounded(3) == 0)
            end = std::max(1, end - random.bounded(400));
        VexaSaccade s;
        SaccadeEye &e = s.eyes[VexaSaccade::Main];
        e.start = std::max(0, end - 40);
        e.end = end;
        e.fixation = random.bounded(100, 400);
        e.amplitude = 5.0;
        list << s;
    }
    return list;
}

} // namespace

int main()
{
    std::printf("activity indexes' integrator of a list at 1000 Hz, 3 saccades a second, "
                "best of 3\n");
    for (const int hours : {1, 4}) {
        const int count = hours * 3600 * 3;
        double inOrder = 0.0;
        for (const bool outOfOrder : {false, true}) {
            const QList<VexaSaccade> list = dayLong(count, outOfOrder);
            double sum = 0.0;
            const double ms = bestMilliseconds(3, [&] {
                ActivityIndex::Series series(list, 1.0, quint32(count) * 333 + 1000, 60000,
                                             1000);
                std::vector<double> out(1000);
                for (quint32 k = 0; k < series.stepCount(); ++k) {
                    series.integrator(k, out.data());
                    sum += out[0];
                }
            });
            if (!outOfOrder)
                inOrder = ms;
            std::printf("%d h, %s: %.1f ms (%.2f of the list in order)%s\n", hours,
                        outOfOrder ? "out of order" : "in order", ms, ms / inOrder,
                        sum < 0 ? " " : "");
        }
    }
    return 0;
}
