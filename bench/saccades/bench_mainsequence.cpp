// The main sequence diagram of 10,000 binocular saccades: handing the list to
// the dialog and one offscreen repaint of its plot, against one repaint of a
// plain curve plot of the same size holding the same 20,000 points as two
// curves, measured in the same run. Goal: at most 3 times the plain repaint.

#include "benchtiming.h"
#include "mainsequenceprofile.h"
#include "plotdeck4/curveplot.h"
#include "saccadelists.h"
#include "vexasaccheader.h"

#include <QApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const int count = 10000;
    const QList<VexaSaccade> saccades = mainSequenceSaccades(count, true, 1000.0, 7);
    VexaSaccHeader header;
    header.samplingSamples = 1000;
    header.samplingPeriodMs = 1000;

    MainSequenceProfile dlg;
    dlg.setPens(QPen(Qt::red), QPen(Qt::blue), QPen(Qt::green));
    dlg.show();
    app.processEvents();
    const QSize plotSize = dlg.m_pPlot->size();
    QImage target(plotSize, QImage::Format_ARGB32_Premultiplied);

    // The peer: the same points, peak velocity over absolute amplitude, as
    // two default curves of a plain plot of the same size.
    CurvePlot plain;
    plain.resize(plotSize);
    for (const int block : {VexaSaccade::Left, VexaSaccade::Right}) {
        std::vector<double> x, y;
        for (const VexaSaccade &s : saccades) {
            x.push_back(std::abs(s.eyes[block].amplitude));
            y.push_back(s.eyes[block].peakVelocity);
        }
        plain.curve(plain.addCurve(QString()))->setData(x.data(), y.data(), int(x.size()));
    }
    plain.adjustScale();
    plain.render(&target);
    dlg.setSaccades(header, saccades, 0, true);
    dlg.m_pPlot->render(&target);

    const int rounds = 11;
    const double plainMs = bestMilliseconds(rounds, [&] { plain.render(&target); });
    const double bothMs = bestMilliseconds(rounds, [&] {
        dlg.setSaccades(header, saccades, 0, true);
        dlg.m_pPlot->render(&target);
    });
    const double setMs
        = bestMilliseconds(rounds, [&] { dlg.setSaccades(header, saccades, 0, true); });
    const double paintMs = bestMilliseconds(rounds, [&] { dlg.m_pPlot->render(&target); });

    std::printf("plot %d x %d, %d binocular saccades (%d points), best of %d\n", plotSize.width(),
                plotSize.height(), count, 2 * count, rounds);
    std::printf("plain CurvePlot repaint, two curves:     %8.2f ms  ratio 1\n", plainMs);
    std::printf("setSaccades and one repaint:             %8.2f ms  ratio %.2f (goal 3)\n", bothMs,
                bothMs / plainMs);
    std::printf("  setSaccades alone:                     %8.2f ms  ratio %.2f\n", setMs,
                setMs / plainMs);
    std::printf("  repaint alone:                         %8.2f ms  ratio %.2f\n", paintMs,
                paintMs / plainMs);
    return 0;
}
