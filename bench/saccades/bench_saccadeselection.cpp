// The Saccades browser's Select saccades and Remove selected on long lists:
// 16,200 binocular saccades (an hour and a half at 3 per second) and 16
// times as many (a day). Select: from OK in a table of every saccade, all
// rows chosen with Select all, to the list of chosen indices. Remove: every
// other saccade removed from the list. Each figure is given against the same
// step on the list 16 times shorter (goal: about 16, the list's growth) and
// against copying the list of the same length in the same run. For scale, at
// the shorter length: the walk over every row for each saccade that the
// chosen list was built with before, and the removal one saccade at a time.
// Run with QT_QPA_PLATFORM=offscreen.

#include "benchtiming.h"
#include "saccadeedit.h"
#include "saccadetexts.h"
#include "selectsignal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const double rate = 1000.0;

QList<VexaSaccade> binocularList(int count)
{
    QRandomGenerator random(75);
    QList<VexaSaccade> list;
    list.reserve(count);
    int lastEnd = 0;
    for (int k = 0; k < count; ++k) {
        const int start = k * 333 + random.bounded(100);
        const int end = start + random.bounded(20, 80);
        VexaSaccade s;
        for (SaccadeEye &e : s.eyes) {
            e.start = start;
            e.end = end;
            e.duration = end - start + 1;
            e.fixation = start - lastEnd;
            e.amplitude = random.bounded(20.0);
            e.peakVelocity = 100.0 + random.bounded(500.0);
        }
        lastEnd = end;
        list << s;
    }
    return list;
}

// A deep copy of the list: the yardstick.
double copyMs(const QList<VexaSaccade> &list)
{
    QList<VexaSaccade> copy;
    return bestMilliseconds(
        5, [&copy] { copy.clear(); },
        [&] {
            copy = list;
            copy.detach();
        });
}

struct Figures
{
    double selectMs = 0.0;
    double removeMs = 0.0;
    double copyMs = 0.0;
    int chosen = 0;
    int left = 0;
};

// The table as the window fills it, every row chosen.
void fill(SelectSignal &dialog, const QList<VexaSaccade> &list)
{
    dialog.setHeader(SaccadeTexts::selectionHeader(0), SaccadeTexts::selectionTextColumns());
    dialog.setSelectionMode(QAbstractItemView::MultiSelection);
    dialog.setSortingEnabled(true);
    dialog.addItems(SaccadeTexts::selectionRows(list, rate, 0));
    dialog.findChild<QPushButton *>(QStringLiteral("buttonSelectAll"))->click();
}

Figures measure(const QList<VexaSaccade> &list)
{
    Figures f;
    SelectSignal dialog;
    fill(dialog, list);
    QPushButton *ok = dialog.findChild<QPushButton *>(QStringLiteral("buttonOk"));
    QList<int> chosen;
    f.selectMs = bestMilliseconds(
        3, [&chosen] { chosen.clear(); },
        [&] {
            ok->click();
            chosen = dialog.selectedIds();
        });
    f.chosen = chosen.size();

    QList<int> everyOther;
    for (int i = 0; i < list.size(); i += 2)
        everyOther << i;
    QList<VexaSaccade> edited;
    f.removeMs = bestMilliseconds(
        3,
        [&] {
            edited = list;
            edited.detach();
        },
        [&] { SaccadeEdit::removeIndices(edited, everyOther, true); });
    f.left = edited.size();
    f.copyMs = copyMs(list);
    return f;
}

// What the chosen list and the removal took before, at the shorter length.
void formerWays(const QList<VexaSaccade> &list, double selectMs, double removeMs)
{
    SelectSignal dialog;
    fill(dialog, list);
    QList<int> chosen;
    const double walkMs = bestMilliseconds(
        1, [] {},
        [&] {
            for (int i = 0; i < list.size(); ++i) {
                if (dialog.isSelected(i))
                    chosen << i;
            }
        });
    QList<VexaSaccade> edited;
    const double oneByOneMs = bestMilliseconds(
        1,
        [&] {
            edited = list;
            edited.detach();
        },
        [&] {
            for (int i = (list.size() - 1) & ~1; i >= 0; i -= 2)
                SaccadeEdit::removeAt(edited, i, true);
        });
    std::printf("for scale, at %d saccades: a walk over the rows per saccade %.0f ms = %.0f x "
                "the chosen list; removing one at a time %.1f ms = %.1f x the one pass\n",
                list.size(), walkMs, walkMs / selectMs, oneByOneMs, oneByOneMs / removeMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = 16200;
    const QList<VexaSaccade> shorter = binocularList(count);
    const QList<VexaSaccade> longer = binocularList(16 * count);
    const Figures a = measure(shorter);
    const Figures b = measure(longer);

    const auto print
        = [count](const char *what, double shorterMs, double shorterCopy, double longerMs,
                  double longerCopy, int shorterCount, int longerCount, const char *counted) {
              std::printf("%s:\n", what);
              std::printf("  %7d saccades: %8.2f ms = %5.2f x copying the list (%d %s)\n", count,
                          shorterMs, shorterMs / shorterCopy, shorterCount, counted);
              std::printf("  %7d saccades: %8.2f ms = %5.2f x copying the list (%d %s), %.1f x the "
                          "shorter list (goal about 16)\n",
                          16 * count, longerMs, longerMs / longerCopy, longerCount, counted,
                          longerMs / shorterMs);
          };
    print("Select saccades, OK to the chosen list (every row chosen)", a.selectMs, a.copyMs,
          b.selectMs, b.copyMs, a.chosen, b.chosen, "chosen");
    print("Remove selected, every other saccade", a.removeMs, a.copyMs, b.removeMs, b.copyMs,
          a.left, b.left, "left");
    formerWays(shorter, a.selectMs, a.removeMs);
    return 0;
}
