#ifndef MULTIPLOTFIXTURE_H
#define MULTIPLOTFIXTURE_H

// A shown, fixed-size MultiPlot with plots on fixed 0..100 scales over a
// 0..10 s window, plain colours and no grids, so tests can read the layout
// rectangles and exact pixels.

#include "plotdeck4/multiplot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPair>
#include <QTest>
#include <QTransform>
#include <cmath>

struct MultiPlotFixture
{
    MultiPlot w;

    explicit MultiPlotFixture(int plots = 3, const QSize &size = QSize(600, 400),
                              int frameWidth = 0)
    {
        if (frameWidth > 0) {
            w.setFrameStyle(QFrame::Box | QFrame::Plain);
            w.setLineWidth(frameWidth);
        }
        MultiPlotScheme s = w.scheme();
        s.setBkg(Qt::white);
        s.setFrg(QPen(Qt::black));
        s.setData(QPen(Qt::black));
        s.setMarker(QPen(Qt::black));
        s.setPointer(QPen(Qt::darkBlue));
        s.setDrawHorzGrid(false);
        s.setDrawVertGrid(false);
        s.setHorzUnitType(MultiPlotScheme::UnitNumber);
        w.setScheme(s);
        w.setPlotCount(plots);
        for (int i = 0; i < plots; ++i) {
            w.plot(i)->setScaleType(Plot::ScaleFixed);
            w.plot(i)->setScale(0, 100);
        }
        w.setHorzScale(0, 10);
        w.adjustHorzGrid();
        w.resize(size);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qWarning("MultiPlotFixture: window not exposed");
        QApplication::processEvents();
        w.redraw(true);
    }

    // Renders again and returns the widget as painted.
    QImage image()
    {
        w.redraw(true);
        return w.grab().toImage();
    }

    // Contents x of a time, rounded half away from zero.
    int xOf(double time) const
    {
        const QRect s = w.horizontalScaleRect();
        return s.left()
            + int(std::round((time - w.horzScaleMin()) * (s.right() - s.left())
                             / (w.horzScaleMax() - w.horzScaleMin())));
    }

    // Row of a plot (all plots shown): the rows split plotsRect evenly.
    QRect row(int plot) const
    {
        const QRect all = w.plotsRect();
        const int h = all.height() / w.plotCount();
        return QRect(all.left(), all.top() + plot * h, all.width(), h);
    }

    // Contents y of a value on a plot.
    int yOf(int plot, double value)
    {
        Plot *p = w.plot(plot);
        const QRect r = row(plot);
        return r.bottom()
            - int(std::round((r.bottom() - r.top()) * (value - p->scaleMin())
                             / (p->scaleMax() - p->scaleMin())));
    }

    // Widget point of a time and value on a plot (contents offset included).
    QPoint at(int plot, double time, double value)
    {
        return QPoint(xOf(time), yOf(plot, value)) + w.contentsRect().topLeft();
    }
};

// One plot filling the whole widget: no title or scale column, no grids.
inline void setUpSinglePlot(MultiPlot &w, const QPen &pen, MultiPlotScheme::DrawStyle style)
{
    w.setPlotCount(1);
    w.setShowPlotTitle(false);
    w.setShowPlotScale(false);
    MultiPlotScheme s = w.scheme();
    s.setDrawHorzGrid(false);
    s.setDrawVertGrid(false);
    s.setData(pen);
    s.setDrawStyle(style);
    w.setScheme(s);
}

// What the plot prints into an image of the given size (green where nothing
// is drawn), of the screen's resolution or of dpi dots per inch, as a page.
inline QImage printed(MultiPlot &w, const QSize &size, int dpi = 0)
{
    QImage img(size, QImage::Format_RGB32);
    if (dpi > 0) {
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    img.fill(Qt::green);
    QPainter p(&img);
    w.print(p, img.rect());
    return img;
}

// What the plot draws on the screen at the given size: its back buffer.
// A printout may draw otherwise (at the device's resolution).
inline QImage onScreen(MultiPlot &w, const QSize &size)
{
    w.resize(size);
    w.redraw(true);
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The widget's mapping of (time, raw value) to pixels for its first plot.
inline QTransform singlePlotMapping(MultiPlot &w)
{
    const QRect d = w.plotsRect();
    Plot &p = *w.plot(0);
    QTransform m;
    m.translate(d.left(), d.bottom());
    m.scale(1, -1);
    m.scale((d.right() - d.left()) / (w.horzScaleMax() - w.horzScaleMin()),
            (d.bottom() - d.top()) / (p.scaleMax() - p.scaleMin()));
    m.translate(-w.horzScaleMin(), -p.scaleMin());
    if (p.calibUse()) {
        m.scale(1, 1 / p.calibFactor());
        m.translate(0, -p.calibOffset());
    }
    return m;
}

// The single plot's frame without samples: the same scales, nothing drawn;
// with the data rectangle it got, which must be the one of w.
inline QPair<QImage, QRect> frameOnly(MultiPlot &w, const QPen &pen,
                                      MultiPlotScheme::DrawStyle style, const QSize &size,
                                      int dpi = 0)
{
    MultiPlot empty;
    setUpSinglePlot(empty, pen, style);
    empty.plot(0)->setScaleType(Plot::ScaleFixed);
    empty.plot(0)->setScale(w.plot(0)->scaleMin(), w.plot(0)->scaleMax());
    empty.setHorzScale(w.horzScaleMin(), w.horzScaleMax());
    const QImage frame = printed(empty, size, dpi);
    return {frame, empty.plotsRect()};
}

#endif // MULTIPLOTFIXTURE_H
