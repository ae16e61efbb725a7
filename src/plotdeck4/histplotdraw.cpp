// Drawing steps of the bar and box charts around their series: titles, the
// value grid and scale, the category scale and the legend.

#include "histplot_p.h"
#include "histplotbase.h"
#include "plotmath.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

using HistPlotShared::truncPx;

namespace {

// The grid lines of a value scale: value gridStart + i * grid lies on row
// (int)(h - (value - min) * h / range). Only the lines on rows 0 to h are
// visited, also when the grid start lies outside the range; i counts from the
// grid start, so the lines keep their place whatever part of them is shown.
template<typename Visit>
void walkGrid(double gridStart, double grid, double min, double range, int h, Visit visit)
{
    auto rowOf = [&](double v) { return truncPx(h - (v - min) * h / range); };
    // One line beyond each end, so that rounding never loses an edge line.
    const double first = std::floor((min - gridStart) / grid) - 1.0;
    const double last = std::ceil((min + range - gridStart) / grid) + 1.0;
    // The layout allows at least one pixel per step; the bound only guards
    // values too large to advance by one step.
    const double steps = qMin(last - first, double(h) + 8.0);
    if (!(steps >= 0.0))
        return;
    for (int s = 0; s <= int(steps); ++s) {
        const double i = first + s;
        const int y = rowOf(gridStart + i * grid);
        if (y >= 0 && y <= h)
            visit(y, i);
    }
}

} // namespace

// ---------------------------------------------------------------- titles

void HistPlotBase::drawTitle(QPainter &painter, QRect rect)
{
    if (m_bShowTitle && !m_sTitle.isEmpty())
        CurveShared::drawTitleText(painter, rect, m_sTitle, m_fontTitle, m_crText);
}

void HistPlotBase::drawHorzTitle(QPainter &painter, QRect rect)
{
    if (m_bShowHorzTitle && !m_sHorzTitle.isEmpty())
        CurveShared::drawTitleText(painter, rect, m_sHorzTitle, m_fontAxisTitle, m_crText);
}

void HistPlotBase::drawVertTitle(QPainter &painter, QRect rect)
{
    if (m_bShowVertTitle && !m_sVertTitle.isEmpty())
        CurveShared::drawUpwardTitleText(painter, rect, m_sVertTitle, m_fontAxisTitle, m_crText);
}

// ---------------------------------------------------------------- value grid and scale

void HistPlotBase::drawVertGrid(QPainter &painter, QRect rect)
{
    if (!m_bShowVertGrid || truncPx(rect.height() * m_fVertGrid / m_fVertRange) < 1)
        return;
    const int h = rect.bottom() - rect.top();
    const int right = rect.right() - rect.left();
    painter.save();
    painter.translate(rect.topLeft());
    painter.setPen(m_penGrid);
    walkGrid(m_fGridYStartAt, m_fVertGrid, m_fVertMin, m_fVertRange, h,
             [&](int y, double) { painter.drawLine(0, y, right, y); });
    painter.drawLine(0, 0, right, 0);
    painter.restore();
}

void HistPlotBase::drawVertScale(QPainter &painter, QRect rect)
{
    painter.save();
    painter.setPen(m_penBorder);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    const int g = truncPx(rect.height() * m_fVertGrid / m_fVertRange);
    if (!m_bShowVertScale || g < 1) {
        painter.restore();
        return;
    }
    painter.translate(rect.topLeft());
    painter.setFont(m_fontAxis);
    const int fh = painter.fontMetrics().height();
    const int w = rect.width(), h = rect.bottom() - rect.top();
    const int k = labelStride(fh, g);
    auto label = [&](int y, double value) {
        painter.setPen(m_crText);
        painter.drawText(QRect(0, y - fh / 2, w - m_nSX - m_nMX, fh),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(value, 'f', m_nPrecision));
        painter.setPen(m_penBorder);
    };
    auto tick = [&](int y) { painter.drawLine(w - 1 - m_nMX, y, w - 1, y); };

    // The end values get labels of their own unless the grid start sits too
    // near that end.
    const int y0 = truncPx(h - (m_fGridYStartAt - m_fVertMin) * h / m_fVertRange);
    const bool topLabel = y0 > fh;
    const bool bottomLabel = y0 < h - fh;
    walkGrid(m_fGridYStartAt, m_fVertGrid, m_fVertMin, m_fVertRange, h, [&](int y, double i) {
        // Every k-th line from the grid start carries its value.
        if (std::fmod(i, double(k)) == 0.0) {
            const bool crowded = i >= 0 ? topLabel && y <= fh : bottomLabel && y >= h - fh;
            if (!crowded)
                label(y, m_fGridYStartAt + i * m_fVertGrid);
        }
        tick(y);
    });
    if (bottomLabel)
        label(h, m_fVertMin);
    if (topLabel)
        label(0, m_fVertMax);
    tick(0);
    tick(h);
    painter.restore();
}

// ---------------------------------------------------------------- category scale

void HistPlotBase::drawHorzScale(QPainter &painter, QRect rect)
{
    const int p = m_penBorder.width();
    const int W = rect.width(), H = rect.height();
    painter.save();
    painter.translate(rect.topLeft());
    painter.setPen(m_penBorder);
    painter.drawLine(0, 0, W, 0);
    const int categories = m_listHorzLabels.size();
    if (m_bShowHorzScale) {
        painter.setFont(m_fontAxis);
        painter.setPen(m_crText);
        const int catW = m_nCategoryWidth;
        if (m_eHorzLabelsOrientation == Qt::Horizontal) {
            for (int i = 0; i < categories; ++i)
                painter.drawText(QRect(catW * i, 0, catW, H), Qt::AlignHCenter | Qt::AlignVCenter,
                                 m_listHorzLabels.at(i));
        } else {
            painter.save();
            painter.rotate(-90);
            for (int i = 0; i < categories; ++i)
                painter.drawText(QRect(-H, catW * i, H, catW), Qt::AlignHCenter | Qt::AlignVCenter,
                                 m_listHorzLabels.at(i));
            painter.restore();
        }
        painter.setPen(m_penBorder);
        for (int j = 1; j < categories; ++j)
            painter.drawLine(catW * j, p, catW * j, m_nMY + p);
    }
    const int left = p > 1 ? -((p - 1) / 2) : 0;
    const int right = p < 2 ? W - 1 : p == 2 ? W : W - 1 + p / 2;
    painter.drawLine(left, p, left, m_nMY + p);
    painter.drawLine(right, p, right, m_nMY + p);
    painter.restore();
}

// ---------------------------------------------------------------- legend

void HistPlotBase::drawLegend(QPainter &painter, QRect rect)
{
    const int entries = legendItemCount();
    if (!m_bShowLegend || entries <= 0)
        return;
    painter.save();
    painter.translate(rect.topLeft());
    painter.setFont(m_fontLegend);
    const int symW = qRound(painter.device()->logicalDpiX() / 2.54);
    const int itemW = m_nLegendItemWidth, itemH = m_nLegendItemHeight;
    QRect frame;
    if (m_eLegendAlignment == Qt::AlignLeft || m_eLegendAlignment == Qt::AlignRight) {
        const int th = entries * itemH + 2 * (entries - 1) * m_nSY;
        const int y0 = rect.height() / 2 - th / 2;
        for (int j = 0; j < entries; ++j)
            drawLegendItem(painter, legendItemAt(j), 2 * m_nSX, y0 + j * (itemH + 2 * m_nSY), symW,
                           itemH, itemW);
        frame = QRect(0, y0 - 2 * m_nSY, rect.width(), th + 4 * m_nSY);
    } else {
        const int cols = qMax(1, qMin(entries, m_nLegendColumns));
        const int tw = cols * itemW + 2 * (cols - 1) * m_nSX;
        const int x0 = rect.width() / 2 - tw / 2;
        for (int j = 0; j < entries; ++j)
            drawLegendItem(painter, legendItemAt(j), x0 + (j % cols) * (itemW + 2 * m_nSX),
                           2 * m_nSY + (j / cols) * (itemH + m_nSY), symW, itemH, itemW);
        frame = QRect(x0 - 2 * m_nSX, 0, tw + 4 * m_nSX, rect.height());
    }
    painter.setClipping(false);
    painter.setPen(m_penBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

void HistPlotBase::setLegendSymbolLook(QPainter &painter, const ChartLegendItem &item)
{
    painter.setPen(item.pen());
    painter.setBrush(item.brush());
}

void HistPlotBase::drawLegendItem(QPainter &painter, const ChartLegendItem &item, int x, int y,
                                  int symbolWidth, int itemHeight, int itemWidth)
{
    setLegendSymbolLook(painter, item);
    painter.drawRect(x, y, symbolWidth, itemHeight);
    // Legend texts take the border's colour.
    painter.setFont(m_fontLegend);
    painter.setPen(m_penBorder);
    painter.drawText(
        QRect(x + symbolWidth + 2 * m_nSX, y, itemWidth - m_nSX - symbolWidth, itemHeight),
        Qt::AlignLeft | Qt::AlignVCenter, item.text());
}
