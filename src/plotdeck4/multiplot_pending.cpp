#include "multiplot.h"

// Placeholders until the label drawing and the pointer overlay arrive; their
// own sources replace this file.

void MultiPlot::drawLabels(QPainter &) { }

void MultiPlot::drawMarkers(QPainter &) { }

void MultiPlot::drawPointerOverlay(QPainter &) { }
