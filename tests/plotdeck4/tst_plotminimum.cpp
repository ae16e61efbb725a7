// A plot given no more than its minimum size (a layout on a small screen, a
// window squeezed by its user) still draws its data, whatever its fonts: the
// minimum holds its titles and scales and a data area on which the densest
// grid an adjusted scale takes keeps its lines a pixel or more apart.

#include "plotdeck4/boxplot.h"
#include "plotdeck4/curveplot.h"
#include "plotdeck4/histplot.h"
#include "plotdeck4/polarplot.h"
#include "widgetimage.h"

#include <QImage>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QColor red(255, 0, 0);
// Ranges of 3.5 take the densest grid the plots adjust to: 17.5 steps.
const double top = 3.5;

// A plot showing every title and scale, in fonts of that pixel size, with
// its data drawn in red.
using PlotFactory = std::function<QWidget *(const QFont &font)>;

template<class Plot> void showAllTitles(Plot &plot, const QFont &font)
{
    plot.setTitle(QStringLiteral("A plot with a title"));
    plot.setHorzTitle(QStringLiteral("time [s]"));
    plot.setVertTitle(QStringLiteral("Right eye h position [deg]"));
    plot.setTitleFont(font);
    plot.setAxisTitleFont(font);
    plot.setAxisFont(font);
    plot.setFastDrawing(true);
}

QWidget *curvePlot(const QFont &font)
{
    auto *plot = new CurvePlot;
    showAllTitles(*plot, font);
    plot->setFrameShape(QFrame::StyledPanel);
    plot->setHorzMinMax(0.0, top);
    plot->setVertMinMax(0.0, top);
    plot->adjustGrid();
    const auto curve = plot->curve(plot->addCurve(QStringLiteral("Signal")));
    curve->setData(QVector<QPointF> {{0.0, 0.0}, {top, top}});
    curve->setPen(QPen(red, 3));
    return plot;
}

QWidget *polarPlot(const QFont &font)
{
    auto *plot = new PolarPlot;
    showAllTitles(*plot, font);
    plot->setScaleType(PolarPlot::ScaleFixed);
    plot->setMinMax(0.0, top);
    plot->adjustGrid();
    const auto curve = plot->polar(plot->addPolar(QString()));
    curve->setData(QVector<QPointF> {{0.0, 0.0}, {top, top}});
    curve->setPen(QPen(red, 3));
    return plot;
}

template<class Chart> void chartScale(Chart &chart, const QFont &font)
{
    showAllTitles(chart, font);
    chart.setLegendFont(font);
    chart.setScaleType(Chart::ScaleFixed);
    chart.setVertMinMax(0.0, top);
    chart.adjustGrid();
}

QWidget *barChart(const QFont &font)
{
    auto *chart = new HistPlot;
    chartScale(*chart, font);
    chart->setHorzLabels(
        {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    const auto bars = chart->hist(chart->addHist(QString()));
    bars->setData(QList<double> {1.0, 2.0, 3.0});
    bars->setPen(QPen(Qt::NoPen));
    bars->setBrush(red);
    return chart;
}

QWidget *boxChart(const QFont &font)
{
    auto *chart = new BoxPlot;
    chartScale(*chart, font);
    chart->setHorzLabels({QStringLiteral("one")});
    const auto box = chart->hist(chart->addBox(QString()));
    box->setData(QList<double> {2.0}, QList<double> {1.0}, QList<double> {3.0}, {});
    box->setPen(QPen(QBrush(red), 2));
    return chart;
}

} // namespace

Q_DECLARE_METATYPE(PlotFactory)

class TestPlotMinimum : public QObject
{
    Q_OBJECT

private slots:
    void drawsAtItsMinimum_data();
    void drawsAtItsMinimum();
};

void TestPlotMinimum::drawsAtItsMinimum_data()
{
    QTest::addColumn<PlotFactory>("factory");
    QTest::addColumn<int>("pixels");
    const QList<QPair<const char *, PlotFactory>> plots = {
        {"CurvePlot", curvePlot},
        {"PolarPlot", polarPlot},
        {"HistPlot", barChart},
        {"BoxPlot", boxChart},
    };
    // Fonts of a desktop at 100 %, 150 % and 300 %.
    for (const auto &plot : plots)
        for (int pixels : {12, 18, 36})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 px").arg(plot.first).arg(pixels)))
                << plot.second << pixels;
}

void TestPlotMinimum::drawsAtItsMinimum()
{
    QFETCH(PlotFactory, factory);
    QFETCH(int, pixels);
    QFont font;
    font.setPixelSize(pixels);
    std::unique_ptr<QWidget> plot(factory(font));
    const QSize minimum = plot->minimumSizeHint();
    QVERIFY2(minimum.isValid(), "no minimum");
    plot->resize(minimum);
    const QImage image = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(
        countColor(image, image.rect(), red) > 0,
        qPrintable(
            QStringLiteral("nothing drawn at %1 x %2").arg(minimum.width()).arg(minimum.height())));
}

QTEST_MAIN(TestPlotMinimum)
#include "tst_plotminimum.moc"
