// Layout of the bar and box charts: titles, scales, legend, data area and
// category geometry for one paint device, from its resolution and the fonts.

#include "histplot_p.h"
#include "histplotbase.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

bool HistPlotBase::calculateSize(QPainter &painter, QRect r)
{
    const int W = r.width(), H = r.height();
    const QPaintDevice *device = painter.device();
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    m_nMX = dpiX / 15;
    m_nMY = dpiY / 15;
    m_nSX = dpiX / 20;
    m_nSY = dpiY / 20;

    painter.save();
    painter.setFont(m_fontTitle);
    const int titleFontH = painter.fontMetrics().height();
    painter.setFont(m_fontAxisTitle);
    const int axisTitleFontH = painter.fontMetrics().height();
    painter.setFont(m_fontAxis);
    const QFontMetrics fmAxis = painter.fontMetrics();
    painter.setFont(m_fontLegend);
    const QFontMetrics fmLegend = painter.fontMetrics();
    painter.restore();

    const int titleH = m_bShowTitle && !m_sTitle.isEmpty() ? 3 * titleFontH / 2 : 0;
    const int horzTitleH = m_bShowHorzTitle && !m_sHorzTitle.isEmpty() ? 3 * axisTitleFontH / 2 : 0;
    int horzScaleH = 0;
    if (m_bShowHorzScale) {
        if (m_eHorzLabelsOrientation == Qt::Horizontal) {
            horzScaleH = 3 * fmAxis.height() / 2 + m_nSY + m_nMY;
        } else {
            int widest = -1;
            for (const QString &label : qAsConst(m_listHorzLabels))
                widest = qMax(widest, fmAxis.horizontalAdvance(label));
            horzScaleH = widest + m_nSY + m_nMY;
        }
    }
    const int vertTitleW = m_bShowVertTitle && !m_sVertTitle.isEmpty() ? 2 * axisTitleFontH : 0;
    int vertScaleW = 0;
    if (m_bShowVertScale) {
        const int textW
            = qMax(fmAxis.horizontalAdvance(QString::number(m_fVertMin, 'f', m_nPrecision)),
                   fmAxis.horizontalAdvance(QString::number(m_fVertMax, 'f', m_nPrecision)));
        vertScaleW = textW + m_nMX + 2 * m_nSX;
    }
    const int gap = 2 * fmAxis.height() / 3;
    const int leftW = qMax(gap, vertScaleW);

    int legendW = 0, legendH = 0;
    m_nLegendItemWidth = 0;
    m_nLegendItemHeight = 0;
    m_nLegendColumns = 0;
    const int entries = legendItemCount();
    if (m_bShowLegend && entries > 0) {
        m_nLegendItemHeight = fmLegend.height();
        int textW = 0;
        for (int i = 0; i < entries; ++i)
            textW = qMax(textW, fmLegend.horizontalAdvance(legendItemAt(i).text()));
        m_nLegendItemWidth = qRound(dpiX / 2.54) + 5 * m_nSX + textW;
        if (m_eLegendAlignment == Qt::AlignTop || m_eLegendAlignment == Qt::AlignBottom) {
            // A device without resolution gives entries of no width.
            m_nLegendColumns = qMax(1, (W - 2 * gap) / qMax(1, m_nLegendItemWidth));
            const int rows = (entries + m_nLegendColumns - 1) / m_nLegendColumns;
            legendH = (rows + 1) * m_nSY + rows * m_nLegendItemHeight + 2 * gap;
        } else {
            legendW = m_nLegendItemWidth;
        }
    }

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
