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
    PlotSpacing spacing;
    // The title sizes and horzScaleH are 0 when the part is switched off, and a title without text
    // takes no room either. leftW is at least gap, even without a value scale.
    int titleH, horzTitleH, horzScaleH, vertTitleW, gap, leftW;
    int legendW, legendH, legendItemWidth, legendItemHeight, legendColumns;

    // A legend beside or above the data keeps a gap from it.
    qint64 width() const
    {
        // Everything beside the data; calculateSize() subtracts the same terms, so both must
        // change together. With gap 10, leftW 40, no title and legendW 100 it is 20 + 40 + 100 +
        // 10 = 170. The cast makes the whole sum 64-bit.
        return 2 * qint64(gap) + leftW + vertTitleW + legendW + (legendW > 0 ? gap : 0);
    }
    qint64 height() const
    {
        return 2 * qint64(gap) + horzScaleH + horzTitleH + titleH + legendH
            + (legendH > 0 ? gap : 0);
    }
};

// Only measures and changes no member, so the minimum size and the real layout rest on the same
// numbers. W matters just for a legend above or below the data, where it decides the columns.
HistPlotBase::Bands HistPlotBase::bands(const QPaintDevice *device, int W) const
{
    // QFontMetrics takes a non-const device; nothing is painted on it here.
    auto *dev = const_cast<QPaintDevice *>(device);
    Bands b;
    b.spacing = plotSpacing(device);
    const int dpiX = device->logicalDpiX();

    const int titleFontH = QFontMetrics(m_fontTitle, dev).height();
    const int axisTitleFontH = QFontMetrics(m_fontAxisTitle, dev).height();
    const QFontMetrics fmAxis(m_fontAxis, dev);
    const QFontMetrics fmLegend(m_fontLegend, dev);

    b.titleH = m_bShowTitle && !m_sTitle.isEmpty() ? 3 * titleFontH / 2 : 0;
    b.horzTitleH = m_bShowHorzTitle && !m_sHorzTitle.isEmpty() ? 3 * axisTitleFontH / 2 : 0;
    b.horzScaleH = 0;
    if (m_bShowHorzScale) {
        if (m_eHorzLabelsOrientation == Qt::Horizontal) {
            b.horzScaleH = 3 * fmAxis.height() / 2 + b.spacing.gapY + b.spacing.tickY;
        } else {
            // The labels are drawn turned by 90 degrees, so the widest text decides the height of
            // the scale.
            int widest = -1;
            for (const QString &label : qAsConst(m_listHorzLabels))
                widest = qMax(widest, fmAxis.horizontalAdvance(label));
            b.horzScaleH = widest + b.spacing.gapY + b.spacing.tickY;
        }
    }
    b.vertTitleW = m_bShowVertTitle && !m_sVertTitle.isEmpty() ? 2 * axisTitleFontH : 0;
    int vertScaleW = 0;
    if (m_bShowVertScale) {
        // Only the two ends are measured, with the precision drawVertScale() prints, so the range
        // must be settled before.
        const int textW
            = qMax(fmAxis.horizontalAdvance(QString::number(m_fVertMin, 'f', m_nPrecision)),
                   fmAxis.horizontalAdvance(QString::number(m_fVertMax, 'f', m_nPrecision)));
        vertScaleW = textW + b.spacing.tickX + 2 * b.spacing.gapX;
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
        // dpiX / 2.54 is one centimetre, 38 pixels at 96 dpi. drawLegend() computes the symbol
        // width with the same expression, and the two must agree.
        b.legendItemWidth = qRound(dpiX / 2.54) + 5 * b.spacing.gapX + textW;
        if (m_eLegendAlignment == Qt::AlignTop || m_eLegendAlignment == Qt::AlignBottom) {
            // A device without resolution gives entries of no width.
            b.legendColumns = qMax(1, (W - 2 * b.gap) / qMax(1, b.legendItemWidth));
            // Rounds up so that a part-filled row counts: 7 entries in 3 columns give (7 + 2) / 3
            // = 3 rows.
            const int rows = (entries + b.legendColumns - 1) / b.legendColumns;
            b.legendH = (rows + 1) * b.spacing.gapY + rows * b.legendItemHeight + 2 * b.gap;
        } else {
            b.legendW = b.legendItemWidth;
        }
    }
    return b;
}

QSize HistPlotBase::chartMinimumSize() const
{
    const QMargins frame = m_pWidget->contentsMargins();
    // The legend's rows depend on the present width, so the minimum height can change when the
    // widget is resized.
    const Bands b = bands(m_pWidget, m_pWidget->contentsRect().width());
    return plotMinimumSize(b.width() + frame.left() + frame.right(),
                           b.height() + frame.top() + frame.bottom(),
                           QFontMetrics(m_fontAxis, m_pWidget).height());
}

void HistPlotBase::layoutChanged()
{
    // Makes the parent layout ask for the size hints again; it does not redo calculateSize().
    m_pWidget->updateGeometry();
}

// Stores the geometry the drawing steps read and returns whether they may run. The rectangles are
// set even when it returns false, but the category and bar sizes may then be those of an earlier
// layout.
bool HistPlotBase::calculateSize(QPainter &painter, QRect r)
{
    const int W = r.width(), H = r.height();
    const Bands b = bands(painter.device(), W);
    b.spacing.store(m_nMX, m_nMY, m_nSX, m_nSY);
    m_nLegendItemWidth = b.legendItemWidth;
    m_nLegendItemHeight = b.legendItemHeight;
    m_nLegendColumns = b.legendColumns;

    int DW = W - 2 * b.gap - b.leftW - b.vertTitleW - b.legendW;
    if (b.legendW > 0)
        DW -= b.gap;
    int DH = H - 2 * b.gap - b.horzScaleH - b.horzTitleH - b.titleH - b.legendH;
    if (b.legendH > 0)
        DH -= b.gap;

    m_rcTitle = QRect(r.left(), r.top(), W, b.titleH);
    // The last row of the title, or the row just above r without one.
    const int T = r.top() + b.titleH - 1;
    switch (m_eLegendAlignment) {
    case Qt::AlignLeft:
        m_rcLegend = QRect(r.left() + b.gap, T + b.gap, b.legendW, DH);
        // The data area is placed from the right edge, so rounding cannot shift it against the
        // frame. For W 600 from 0 and the sizes above, DW is 430 and the data covers columns 159
        // to 588.
        m_rcData = QRect(r.right() - b.gap - DW, T + b.gap, DW, DH);
        break;
    case Qt::AlignTop: {
        const int topGap = b.titleH > 0 ? b.gap : m_nSY;
        m_rcLegend = QRect(r.left() + b.gap, T + topGap, W - 2 * b.gap, b.legendH - b.gap);
        m_rcData = QRect(r.right() - b.gap - DW, T + b.gap + b.legendH, DW, DH);
        break;
    }
    case Qt::AlignBottom:
        m_rcLegend
            = QRect(r.left() + b.gap, r.top() + H - b.legendH, W - 2 * b.gap, b.legendH - b.gap);
        m_rcData = QRect(r.right() - b.gap - DW, T + b.gap, DW, DH);
        break;
    default:
        m_rcLegend = QRect(r.right() - b.gap - b.legendW, T + b.gap, b.legendW, DH);
        // Without a legend only one gap stays at the right, as legendW is 0 and its extra gap was
        // not taken from DW.
        m_rcData
            = QRect(b.legendW > 0 ? r.right() - 2 * b.gap - DW - b.legendW : r.right() - b.gap - DW,
                    T + b.gap, DW, DH);
        break;
    }
    const QRect &D = m_rcData;
    // Starts on the last data row, so the axis line shares that row with the data area.
    m_rcHorzScale = QRect(D.left(), D.bottom(), DW, b.horzScaleH);
    m_rcHorzTitle = QRect(D.left(), m_rcHorzScale.bottom(), DW, b.horzTitleH);
    // The + 1 puts the right edge of the scale on the first data column: 159 - 40 + 1 = 120, and
    // 40 columns end at 159.
    m_rcVertScale = QRect(D.left() - b.leftW + 1, D.top(), b.leftW, DH);
    m_rcVertTitle = QRect(m_rcVertScale.left() - b.vertTitleW, D.top(), b.vertTitleW, DH);

    // Nothing is divided by an empty range or area; such a chart shows only
    // its frame and background.
    if (!(m_fVertRange > 0.0) || !std::isfinite(m_fVertRange) || DH <= 0) {
        // vertScaleValue() divides by this factor, so it must not become 0.
        m_fVertFactor = 1.0;
        return false;
    }
    m_fVertFactor = DH / m_fVertRange;
    // Grid lines must be at least one pixel apart, which walkGrid() relies on to limit its steps.
    // The negated test also catches not-a-number.
    if (!(m_fVertGrid * m_fVertFactor >= 1.0) || !std::isfinite(m_fVertGrid))
        return false;

    const int categories = m_listHorzLabels.size();
    if (categories <= 0)
        return false;
    // Whole pixels only: 432 over 5 categories gives 86 each and leaves 2 unused at the right.
    m_nCategoryWidth = DW / categories;
    m_nBarGap = HistPlotShared::roundPx(m_nCategoryWidth * m_fSpacePercent / 100);
    // In 64 bits: the percentages are the client's and may be anything.
    const qint64 n = qMax(1, visibleSeriesCount());
    const qint64 catW = m_nCategoryWidth, barGap = m_nBarGap;
    // The share leaves two gaps at each side and one between neighbours. With catW 86, gap 4, two
    // series and 50 percent it is min(43, (86 - 16 - 4) / 2) = 33.
    const qint64 barW = qMin(qint64(HistPlotShared::roundPx(catW * m_fMaxWidthPercent / 100)),
                             (catW - 4 * barGap - (n - 1) * barGap) / n);
    if (barW <= 0)
        return false;
    m_nBarWidth = int(barW);
    // Centres the group in its category: (86 - 66 - 4) / 2 = 8 in that example.
    m_nBarOffset = int((catW - n * barW - (n - 1) * barGap) / 2);
    return true;
}
