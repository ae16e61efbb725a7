// The bars of a HistPlot, with their standard-deviation whiskers.

#include "histplot.h"
#include "histplot_p.h"

#include <QPainter>
#include <cmath>

using namespace HistPlotShared;

void HistPlot::drawSeries(QPainter &painter, double printFactor)
{
    int slot = 0;
    for (Hist &h : m_listSeries) {
        if (!h.visible())
            continue;
        if (printFactor > 0.0) {
            // Bar outlines keep their width; whiskers grow with the print.
            const QPen penSD = h.penSD();
            h.setPenSD(scaledPen(penSD, printFactor));
            drawHist(painter, m_rcData, h, slot);
            h.setPenSD(penSD);
        } else {
            drawHist(painter, m_rcData, h, slot);
        }
        ++slot;
    }
}

void HistPlot::drawHist(QPainter &painter, QRect rect, Hist &hist, int slot)
{
    const QList<double> data = hist.data();
    const QList<double> low = hist.boxDataLow();
    const QList<double> sd = hist.dataSD();
    const int count = qMin(data.size(), m_listHorzLabels.size());
    const int p = hist.pen().width();
    const int inset = p > 1 ? p / 2 : 0;
    const int extraInset = p > 2 ? (p - 1) / 2 : 0;
    const int heightD = rect.height();
    const bool whiskers = m_bDrawWithSD && !sd.isEmpty();
    const QPen penSD = hist.penSD();

    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    for (int i = 0; i < count; ++i) {
        const double base = low.isEmpty() ? 0.0 : low.at(i);
        // A missing value (not a number) leaves its slot empty.
        if (std::isnan(base) || std::isnan(data.at(i)))
            continue;
        const int yLow = roundPx((base - m_fVertMin) * m_fVertFactor);
        const int yHigh = roundPx((data.at(i) - m_fVertMin) * m_fVertFactor);
        const int x = truncPx(m_nBarOffset + double(i) * m_nCategoryWidth
                              + double(slot) * (m_nBarWidth + m_nBarGap))
            + inset;
        const int w = qMax(0, m_nBarWidth - inset - extraInset);
        // A bar below its base reaches from the value down to the base.
        const int top = heightD - qMax(yHigh, yLow) + inset;
        const int height = qMax(0, qAbs(yHigh - yLow) - inset - extraInset);

        if (whiskers) {
            const int length = truncPx(sd.at(i) * m_fVertFactor);
            if (length > 0) {
                // From the value's end of the bar, which covers the foot.
                const int valueTop = heightD - yHigh + inset;
                const int xc = x + w / 2;
                const int cap = qMax(w / 5, 3 * penSD.width());
                painter.setPen(penSD);
                painter.drawLine(xc, valueTop, xc, valueTop - length);
                painter.drawLine(xc - cap / 2, valueTop - length, xc + cap / 2, valueTop - length);
            }
        }
        painter.setPen(hist.pen());
        painter.setBrush(hist.brush());
        painter.drawRect(x, top, w, height);
    }
    painter.restore();
}
