// Layout of the bar and box charts: titles, scales, legend, data area and
// category geometry for one paint device, from its resolution and the fonts.

#include "histplot_p.h"
#include "histplotbase.h"
#include "plotmath.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <cmath>

// What a layout puts around the data on one device.
struct HistPlotBase::Bands
{
    int mx, my, sx, sy;
    int titleH, horzTitleH, horzScaleH, vertTitleW, gap, leftW;
    int legendW, legendH, legendItemWidth, legendItemHeight, legendColumns;

    // A legend beside or above the data keeps a gap from it.
    qint64 width() const
    {
        return 2 * qint64(gap) + leftW + vertTitleW + legendW + (legendW > 0 ? gap : 0);
    }
    qint64 height() const
    {
        return 2 * qint64(gap) + horzScaleH + horzTitleH + titleH + legendH
            + (legendH > 0 ? gap : 0);
    }
};

HistPlotBase::Bands HistPlotBase::bands(const QPaintDevice *device, int W) const
{
    auto *dev = const_cast<QPaintDevice *>(device);
    Bands b;
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    b.mx = dpiX / 15;
    b.my = dpiY / 15;
    b.sx = dpiX / 20;
    b.sy = dpiY / 20;

    const int titleFontH = QFontMetrics(m_fontTitle, dev).height();
    const int axisTitleFontH = QFontMetrics(m_fontAxisTitle, dev).height();
    const QFontMetrics fmAxis(m_fontAxis, dev);
    const QFontMetrics fmLegend(m_fontLegend, dev);

    b.titleH = m_bShowTitle && !m_sTitle.isEmpty() ? 3 * titleFontH / 2 : 0;
    b.horzTitleH = m_bShowHorzTitle && !m_sHorzTitle.isEmpty() ? 3 * axisTitleFontH / 2 : 0;
    b.horzScaleH = 0;
    if (m_bShowHorzScale) {
        if (m_eHorzLabelsOrientation == Qt::Horizontal) {
            b.horzScaleH = 3 * fmAxis.height() / 2 + b.sy + b.my;
        } else {
            int widest = -1;
            for (const QString &label : qAsConst(m_listHorzLabels))
                widest = qMax(widest, fmAxis.horizontalAdvance(label));
            b.horzScaleH = widest + b.sy + b.my;
        }
    }
    b.vertTitleW = m_bShowVertTitle && !m_sVertTitle.isEmpty() ? 2 * axisTitleFontH : 0;
    int vertScaleW = 0;
    if (m_bShowVertScale) {
        const int textW
            = qMax(fmAxis.horizontalAdvance(QString::number(m_fVertMin, 'f', m_nPrecision)),
                   fmAxis.horizontalAdvance(QString::number(m_fVertMax, 'f', m_nPrecision)));
        vertScaleW = textW + b.mx + 2 * b.sx;
    }
    b.gap = 2 * fmAxis.height() / 3;
    b.leftW = qMax(b.gap, vertScaleW);

    b.legendW = 0;
    b.legendH = 0;
    b.legendItemWidth = 0;
    b.legendItemHeight = 0;
    b.legendColumns = 0;
    const int entries = legendItemCount();
    if (m_bShowLegend && entries > 0) {
        b.legendItemHeight = fmLegend.height();
        int textW = 0;
        for (int i = 0; i < entries; ++i)
            textW = qMax(textW, fmLegend.horizontalAdvance(legendItemAt(i).text()));
        b.legendItemWidth = qRound(dpiX / 2.54) + 5 * b.sx + textW;
        if (m_eLegendAlignment == Qt::AlignTop || m_eLegendAlignment == Qt::AlignBottom) {
            // A device without resolution gives entries of no width.
            b.legendColumns = qMax(1, (W - 2 * b.gap) / qMax(1, b.legendItemWidth));
            const int rows = (entries + b.legendColumns - 1) / b.legendColumns;
            b.legendH = (rows + 1) * b.sy + rows * b.legendItemHeight + 2 * b.gap;
        } else {
            b.legendW = b.legendItemWidth;
        }
    }
    return b;
}

QSize HistPlotBase::chartMinimumSize() const
{
    const QMargins frame = m_pWidget->contentsMargins();
    const Bands b = bands(m_pWidget, m_pWidget->contentsRect().width());
    return plotMinimumSize(b.width() + frame.left() + frame.right(),
                           b.height() + frame.top() + frame.bottom(),
                           QFontMetrics(m_fontAxis, m_pWidget).height());
}

void HistPlotBase::layoutChanged()
{
    m_pWidget->updateGeometry();
}

bool HistPlotBase::calculateSize(QPainter &painter, QRect r)
{
    const int W = r.width(), H = r.height();
    const Bands b = bands(painter.device(), W);
    m_nMX = b.mx;
    m_nMY = b.my;
    m_nSX = b.sx;
    m_nSY = b.sy;
    m_nLegendItemWidth = b.legendItemWidth;
    m_nLegendItemHeight = b.legendItemHeight;
    m_nLegendColumns = b.legendColumns;
    const int titleH = b.titleH, horzTitleH = b.horzTitleH, horzScaleH = b.horzScaleH;
    const int vertTitleW = b.vertTitleW, gap = b.gap, leftW = b.leftW;
    const int legendW = b.legendW, legendH = b.legendH;

    int DW = W - 2 * gap - leftW - vertTitleW - legendW;
    if (legendW > 0)
        DW -= gap;
    int DH = H - 2 * gap - horzScaleH - horzTitleH - titleH - legendH;
    if (legendH > 0)
        DH -= gap;

    m_rcTitle = QRect(r.left(), r.top(), W, titleH);
    const int T = r.top() + titleH - 1;
    switch (m_eLegendAlignment) {
    case Qt::AlignLeft:
        m_rcLegend = QRect(r.left() + gap, T + gap, legendW, DH);
        m_rcData = QRect(r.right() - gap - DW, T + gap, DW, DH);
        break;
    case Qt::AlignTop: {
        const int topGap = titleH > 0 ? gap : m_nSY;
        m_rcLegend = QRect(r.left() + gap, T + topGap, W - 2 * gap, legendH - gap);
        m_rcData = QRect(r.right() - gap - DW, T + gap + legendH, DW, DH);
        break;
    }
    case Qt::AlignBottom:
        m_rcLegend = QRect(r.left() + gap, r.top() + H - legendH, W - 2 * gap, legendH - gap);
        m_rcData = QRect(r.right() - gap - DW, T + gap, DW, DH);
        break;
    default:
        m_rcLegend = QRect(r.right() - gap - legendW, T + gap, legendW, DH);
        m_rcData = QRect(legendW > 0 ? r.right() - 2 * gap - DW - legendW : r.right() - gap - DW,
                         T + gap, DW, DH);
        break;
    }
    const QRect &D = m_rcData;
    m_rcHorzScale = QRect(D.left(), D.bottom(), DW, horzScaleH);
    m_rcHorzTitle = QRect(D.left(), m_rcHorzScale.bottom(), DW, horzTitleH);
    m_rcVertScale = QRect(D.left() - leftW + 1, D.top(), leftW, DH);
    m_rcVertTitle = QRect(m_rcVertScale.left() - vertTitleW, D.top(), vertTitleW, DH);

    // Nothing is divided by an empty range or area; such a chart shows only
    // its frame and background.
    if (!(m_fVertRange > 0.0) || !std::isfinite(m_fVertRange) || DH <= 0) {
        m_fVertFactor = 1.0;
        return false;
    }
    m_fVertFactor = DH / m_fVertRange;
    if (!(m_fVertGrid * m_fVertFactor >= 1.0) || !std::isfinite(m_fVertGrid))
        return false;

    const int categories = m_listHorzLabels.size();
    if (categories <= 0)
        return false;
    m_nCategoryWidth = DW / categories;
    m_nBarGap = HistPlotShared::roundPx(m_nCategoryWidth * m_fSpacePercent / 100);
    // In 64 bits: the percentages are the client's and may be anything.
    const qint64 n = qMax(1, visibleSeriesCount());
    const qint64 catW = m_nCategoryWidth, barGap = m_nBarGap;
    const qint64 barW = qMin(qint64(HistPlotShared::roundPx(catW * m_fMaxWidthPercent / 100)),
                             (catW - 4 * barGap - (n - 1) * barGap) / n);
    if (barW <= 0)
        return false;
    m_nBarWidth = int(barW);
    m_nBarOffset = int((catW - n * barW - (n - 1) * barGap) / 2);
    return true;
}
