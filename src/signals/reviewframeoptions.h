#ifndef REVIEWFRAMEOPTIONS_H
#define REVIEWFRAMEOPTIONS_H

// The Signals browser's options: printing, fast drawing, statistics and the
// look of the position selector. A plain value, copied in and out of the
// options dialog.

#include "plotdeck4/multiplotscheme.h"

#include <QColor>
#include <QFont>

class PositionSelector;

struct ReviewFrameOptions
{
    ReviewFrameOptions();

    // The print scheme before the window names it.
    static MultiPlotScheme defaultPrintScheme();
    // The application font two points smaller, but not below 6 points.
    static QFont defaultRangeFont();

    bool useCustomPrintScheme = false;
    bool fastDrawEnable = true;
    int fastDrawTime = 30; // seconds of view width from which fast drawing is used
    double fastDrawPrecision = 1.5; // pixels
    MultiPlotScheme printScheme;
    int sigStatWindow = 300;
    bool sigStatUseCalib = true;
    int printerPaperSource = 6; // automatic
    int printerPageSize = 0; // A4
    int printerOrientation = 1; // landscape
    QColor rangeBkg = Qt::white;
    QColor rangeFrg = Qt::yellow;
    QColor rangeCenter = Qt::red;
    QFont rangeText;
    QColor rangeTextColor = Qt::black;
};

// Gives the selector the options' colours (background, selection, centre
// and text) and font.
void applyRangeSelectorLook(PositionSelector *selector, const ReviewFrameOptions &options);

#endif // REVIEWFRAMEOPTIONS_H
