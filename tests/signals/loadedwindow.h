#ifndef LOADEDWINDOW_H
#define LOADEDWINDOW_H

// A shown Signals browser on a generated 20 s recording of three signals:
// "Eye movement - horizontal" and "Eye movement - vertical" (100 Hz int16;
// the vertical one calibrated with factor 10, offset 5, unit "deg") and
// "Light" (10 Hz uint8). Settings go to a file in the fixture's folder.

#include "appconfig.h"
#include "reviewframe.h"
#include "testrecording.h"

#include <QTemporaryDir>
#include <QTest>

struct LoadedWindow
{
    QTemporaryDir dir;
    QString path;
    ReviewFrame *window = nullptr;

    LoadedWindow()
    {
        appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini")));
        appConfig.setSignalsFile(dir.filePath(QStringLiteral("vexamanager3.sig")));
        TestRecording::Recording r;
        r.packetCount = 200;
        r.channels = {
            TestRecording::channel("Eye movement - horizontal", "eyex", 100, 1000, 1, 10, 2),
            TestRecording::channel("Eye movement - vertical", "eyey", 100, 1000, 1, 10, 2),
            TestRecording::channel("Light", "light", 10, 1000, 2, 1, 1)};
        r.channels[1].calibrated = true;
        r.channels[1].factor = 10.0;
        r.channels[1].offset = 5.0;
        r.channels[1].unit = "deg";
        path = TestRecording::writeInto(dir.path(), r);
        window = new ReviewFrame;
        window->resize(1000, 700);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("LoadedWindow: window not exposed");
        window->loadFile(path);
    }
    ~LoadedWindow() { delete window; }
    LoadedWindow(const LoadedWindow &) = delete;
    LoadedWindow &operator=(const LoadedWindow &) = delete;

    MultiPlot *plot() const { return window->m_pPlot; }

    // The plot widget's point at a time, halfway up the plot's scale.
    QPoint at(int plotIndex, double time) const
    {
        const Plot *p = plot()->plot(plotIndex);
        return plot()->getScreenPoint(uint(plotIndex),
                                      QPointF(time, (p->scaleMin() + p->scaleMax()) * 0.5));
    }
    // A point below the plots, on the horizontal scale.
    QPoint belowPlots(double time) const
    {
        return QPoint(plot()->getScreenPosX(time),
                      plot()->horizontalScaleRect().center().y() + plot()->contentsRect().top());
    }
    // Seconds per pixel of the time axis.
    double pixel() const
    {
        const QRect s = plot()->horizontalScaleRect();
        return (plot()->horzScaleMax() - plot()->horzScaleMin()) / (s.right() - s.left());
    }
};

#endif // LOADEDWINDOW_H
