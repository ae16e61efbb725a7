// The overlay's search for the saccades of a 3-second window in a day-long
// binocular list at 1000 Hz (3 saccades per second, the left eye a few
// samples off the right): the window at the end of the day against the
// same window at its start, measured in the same run (the index built once,
// as between the redraws of an unchanged list). Goal: a ratio near 1. For
// scale: one edit of the list followed by the search, which builds the index
// anew (one pass over the list, as every search took before).

#include "benchtiming.h"
#include "saccadeview.h"

#include <QRandomGenerator>
#include <cstdio>

namespace {

QList<VexaSaccade> dayLong(int count)
{
    QRandomGenerator random(64);
    QList<VexaSaccade> list;
    list.reserve(count);
    for (int k = 0; k < count; ++k) {
        const int start = k * 333 + random.bounded(100);
        const int end = start + random.bounded(20, 80);
        const int shift = random.bounded(-3, 4);
        VexaSaccade s;
        for (SaccadeEye &e : s.eyes) {
            e.start = start;
            e.end = end;
        }
        s.eyes[VexaSaccade::Left].start = start + shift;
        s.eyes[VexaSaccade::Left].end = end + shift;
        list << s;
    }
    return list;
}

} // namespace

int main()
{
    const int count = 259200;
    const QList<VexaSaccade> saccades = dayLong(count);
    const int windowSamples = 3000;
    SaccadeView::SampleWindow start;
    start.first = 1000;
    start.last = start.first + windowSamples;
    SaccadeView::SampleWindow end;
    end.first = count * 333 - 2 * windowSamples;
    end.last = end.first + windowSamples;

    const int repeats = 2000;
    int found = 0;
    SaccadeView::OverlayIndex index;
    const auto search = [&](const SaccadeView::SampleWindow &w) {
        return bestMilliseconds(7,
                                [&] {
                                    for (int r = 0; r < repeats; ++r)
                                        found += index.shownSaccades(saccades, true, w).size();
                                })
            * 1000.0 / repeats;
    };
    const double startUs = search(start);
    const double endUs = search(end);
    QList<VexaSaccade> edited = saccades;
    const double editMs = bestMilliseconds(7, [&] {
        edited[count / 2].eyes[VexaSaccade::Left].end += 1;
        index.listsChanged();
        found += index.shownSaccades(edited, true, end).size();
    });

    std::printf("%d binocular saccades over a day at 1000 Hz, a window of %d samples, best of 7 "
                "(%d found)\n",
                count, windowSamples, found);
    std::printf("search at the start of the day:  %10.3f us  ratio 1\n", startUs);
    std::printf("search at the end of the day:    %10.3f us  ratio %.2f (goal about 1)\n", endUs,
                endUs / startUs);
    std::printf("an edit and the search after it: %10.3f us  ratio %.0f\n", editMs * 1000.0,
                editMs * 1000.0 / startUs);
    return 0;
}
