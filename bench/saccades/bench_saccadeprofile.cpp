// The saccade profile window with all of 1,000 binocular saccades of a
// generated recording: opening it (construction, curves and the first
// offscreen paint of its eight plots) and a click that selects a saccade,
// against one offscreen repaint of the same eight plots with their curves
// already set, measured in the same run. Goals: opening at most 3 times the
// repaint, a click at most 1 time. Then "Plot all" of 16,000 saccades (the
// 1,000 repeated) against "Plot all" of 1,000: goal about 16.

#include "benchtiming.h"
#include "eyemovementgenerator.h"
#include "plotdeck4/curveplot.h"
#include "saccadeprofile.h"
#include "vexasaccheader.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <memory>

class BenchSaccadeProfile
{
public:
    static int run(int argc, char **argv);
};

namespace {

QVector<double> toVector(const std::vector<double> &v)
{
    return QVector<double>(v.begin(), v.end());
}

QVector<double> velocity(const QVector<double> &p, double rate)
{
    QVector<double> v(p.size(), 0.0);
    for (int i = 1; i < p.size(); ++i)
        v[i] = (p[i] - p[i - 1]) * rate;
    return v;
}

} // namespace

int BenchSaccadeProfile::run(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const double rate = 500.0;
    const int count = 1000;
    EyeScenario scenario;
    scenario.blinkEveryMs = 0.0;
    const EyeMovementGenerator gen = EyeMovementGenerator::random(rate, 600.0, 11, scenario);
    if (gen.saccades().size() < count) {
        std::printf("the generated recording holds only %d saccades\n", gen.saccades().size());
        return 1;
    }
    const EyeSignals eyes = gen.render();
    const QVector<double> h = toVector(eyes.h), v = toVector(eyes.v);
    const QVector<double> hv = velocity(h, rate), vv = velocity(v, rate);
    const int manyCount = 16 * count;
    QList<VexaSaccade> many;
    for (int i = 0; i < manyCount; ++i) {
        VexaSaccade s;
        for (SaccadeEye &e : s.eyes) {
            e.start = gen.saccades().at(i % count).onset;
            e.end = gen.saccades().at(i % count).offset;
            e.duration = e.end - e.start + 1;
        }
        many << s;
    }
    const QList<VexaSaccade> saccades = many.mid(0, count);
    VexaSaccHeader header;
    header.samplingSamples = 500;
    header.samplingPeriodMs = 1000;

    const QSize windowSize(925, 717);
    auto openWith = [&](const QList<VexaSaccade> &list) {
        auto dlg = std::make_unique<SaccadeProfile>();
        dlg->resize(windowSize);
        dlg->setPens(QPen(Qt::red), QPen(Qt::blue), QPen(Qt::green, 2));
        dlg->setSaccades(header, list, 0, h, h, v, v, hv, hv, vv, vv);
        return dlg;
    };
    auto open = [&] { return openWith(saccades); };
    std::unique_ptr<SaccadeProfile> dlg = open();
    dlg->show();
    app.processEvents();
    const QSize plotSize = dlg->plotPosition->size();
    QImage target(plotSize, QImage::Format_ARGB32_Premultiplied);
    auto paintAll = [&](SaccadeProfile &d) {
        for (int p = 0; p < 8; ++p)
            d.plotAt(p)->render(&target);
    };
    paintAll(*dlg);

    const int rounds = 7;
    const double repaintMs = bestMilliseconds(rounds, [&] { paintAll(*dlg); });
    const double openMs = bestMilliseconds(rounds, [&] {
        std::unique_ptr<SaccadeProfile> d = open();
        paintAll(*d);
    });
    // Clicks on the middle of two saccades' position curves, in turn, so
    // that every click changes the selection.
    CurvePlot *plot = dlg->plotPosition;
    plot->updateFactors();
    QPoint at[2];
    for (int k = 0; k < 2; ++k) {
        const Curve &c = *plot->curve(dlg->m_curveIds[0][10 * k + 1]);
        const QPointF mid = c.data().at(c.data().size() / 2);
        at[k] = QPoint(plot->horzScalePoints(mid.x()), plot->vertScalePoints(mid.y()));
    }
    int turn = 0;
    const double clickMs = bestMilliseconds(rounds, [&] {
        dlg->plotMouseRelease(plot, at[turn].x(), at[turn].y(), Qt::LeftButton);
        turn ^= 1;
    });

    std::printf("%d binocular saccades of a generated recording at %.0f Hz, plots %d x %d, best "
                "of %d\n",
                count, rate, plotSize.width(), plotSize.height(), rounds);
    std::printf("repaint of the eight plots, curves set:  %8.2f ms  ratio 1\n", repaintMs);
    std::printf("opening (curves and first paint):        %8.2f ms  ratio %.2f (goal 3)\n", openMs,
                openMs / repaintMs);
    std::printf("click selection:                         %8.2f ms  ratio %.2f (goal 1)\n", clickMs,
                clickMs / repaintMs);
    std::printf("current saccade after the clicks: %d\n", dlg->m_nCurrent);

    // "Plot all" of the long list, in turns with the short one so that both
    // meet the same load of a shared machine.
    double allShortMs = 1e300, allLongMs = 1e300;
    for (int round = 0; round < 3; ++round) {
        allShortMs = std::min(allShortMs, bestMilliseconds(1, [&] {
                                  std::unique_ptr<SaccadeProfile> d = openWith(saccades);
                                  paintAll(*d);
                              }));
        allLongMs = std::min(allLongMs, bestMilliseconds(1, [&] {
                                 std::unique_ptr<SaccadeProfile> d = openWith(many);
                                 paintAll(*d);
                             }));
    }
    std::printf("\"Plot all\" of %5d saccades:             %8.2f ms  ratio 1\n", count, allShortMs);
    std::printf("\"Plot all\" of %5d saccades:             %8.2f ms  ratio %.2f (goal about "
                "16)\n",
                manyCount, allLongMs, allLongMs / allShortMs);
    return 0;
}

int main(int argc, char **argv)
{
    return BenchSaccadeProfile::run(argc, argv);
}
