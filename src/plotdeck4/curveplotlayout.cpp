// Layout of a CurvePlot: titles, scales, legend and data rectangle for one
// paint device, sized from the fonts and the device resolution.

#include "curveplot.h"
#include "curveshared_p.h"
#include "plotmath.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPaintDevice>

// The length is passed along, so the text does not end at an embedded zero byte.
static QString fromUtf8(const std::string &s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

// A number in the warnings: the shortest text that reads back exactly.
static QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

int CurvePlot::legendItemHeight(QPaintDevice *device, const CurvePlotLegendItem &item) const
{
    // The cases follow what drawLegendItem() draws in the sample box: a line needs its pen width,
    // a mark its size or glyph height, and the remaining styles the height of their glyph.
    switch (item.style()) {
    case Curve::StylePoints:
    case Curve::StyleSteps:
    case Curve::StyleLines:
        if (!item.dataPointsMarks())
            return item.pen().width();
        if (item.dataPointMarkChar().isNull())
            return item.dataPointMarkSize();
        // Measured for the given device, because a font has more pixels on a printer than on the
        // screen.
        return QFontMetrics(item.dataPointMarkFont(), device)
            .boundingRect(item.dataPointMarkChar())
            .height();
    default:
        return QFontMetrics(item.styleFont(), device).boundingRect(item.styleChar()).height();
    }
}

// What a layout puts around the data rectangle on one device.
struct CurvePlot::Bands
{
    PlotSpacing spacing;
    int titleH, horzTitleH, horzScaleH, vertTitleW;
    // sideGap lies on both sides and vertGap above and below, which is why the sums count them
    // twice. leftW is the band between the vertical title and the data.
    int sideGap, vertGap, leftW;
    int legendSideW, legendH, legendItemWidth, legendItemHeight, legendColumns;

    // These sums must match what calculateSize() subtracts from the rectangle. A band added in one
    // place and not in the other would make the minimum size wrong. They are added in 64 bits so
    // that large device sizes do not overflow.
    qint64 width() const { return 2 * qint64(sideGap) + legendSideW + leftW + vertTitleW; }
    qint64 height() const
    {
        return 2 * qint64(vertGap) + legendH + horzScaleH + horzTitleH + titleH;
    }
};

CurvePlot::Bands CurvePlot::bands(QPaintDevice *device, int width) const
{
    Bands b;
    b.spacing = plotSpacing(device);
    const int dpiX = device->logicalDpiX();

    const QFontMetrics fmTitle(m_fontTitle, device);
    const QFontMetrics fmAxisTitle(m_fontAxisTitle, device);
    const QFontMetrics fmAxis(m_fontAxis, device);
    const QFontMetrics fmLegend(m_fontLegend, device);

    // One and a half text lines, so a font height of 16 gives 24. A hidden or empty title takes no
    // room.
    b.titleH = m_bShowTitle && !m_sTitle.isEmpty() ? 3 * fmTitle.height() / 2 : 0;
    const bool hasHorzTitle = m_bShowHorzTitle && !m_sHorzTitle.isEmpty();
    b.horzTitleH = hasHorzTitle ? 3 * fmAxisTitle.height() / 2 : 0;
    // A hidden scale still leaves half a text line under the data, measured in the font of the
    // text that can stand nearby.
    if (m_bShowHorzScale)
        b.horzScaleH = 3 * fmAxis.height() / 2 + b.spacing.gapY + b.spacing.tickY;
    else
        b.horzScaleH = hasHorzTitle ? fmAxisTitle.height() / 2 : fmTitle.height() / 2;
    b.vertTitleW = m_bShowVertTitle && !m_sVertTitle.isEmpty() ? 2 * fmAxisTitle.height() : 0;

    int vertScaleW = 0;
    if (m_bShowVertScale) {
        int textW;
        // The width comes from the template if there is one, else from the first and last
        // replacement text, else from the numbers at both ends. The last case needs the range to
        // be settled before the layout.
        if (!m_sVertScaleWidthTemplate.isEmpty()) {
            textW = fmAxis.horizontalAdvance(m_sVertScaleWidthTemplate);
        } else if (!m_vecVertReplaceTexts.empty()) {
            textW = qMax(fmAxis.horizontalAdvance(fromUtf8(m_vecVertReplaceTexts.front())),
                         fmAxis.horizontalAdvance(fromUtf8(m_vecVertReplaceTexts.back())));
        } else {
            textW = qMax(fmAxis.horizontalAdvance(scaleNumber(m_fVertMin, false)),
                         fmAxis.horizontalAdvance(scaleNumber(m_fVertMax, false)));
        }
        vertScaleW = textW + 3 * b.spacing.gapX + b.spacing.tickX;
    }

    // Numbers are centred on their ticks, so half of the one at the right end sticks out past the
    // data. Two thirds leave room for it: a 30 pixel number gives a gap of 20 and needs 15.
    const int a = qMax(fmAxis.horizontalAdvance(scaleNumber(m_fHorzMax, true)), fmAxis.height());
    b.sideGap = 2 * a / 3;
    b.vertGap = 2 * fmAxis.height() / 3;
    // Even without a vertical scale the left side keeps the side gap, for the number at the left
    // end of the horizontal scale.
    b.leftW = qMax(vertScaleW, b.sideGap);

    b.legendSideW = 0;
    b.legendH = 0;
    b.legendItemWidth = 0;
    b.legendItemHeight = 0;
    b.legendColumns = 1;
    if (m_bShowLegend && !m_listLegendItems.isEmpty()) {
        int textW = 0;
        // Starts at the text height, so that thin line samples do not make the rows lower than
        // their texts.
        b.legendItemHeight = fmLegend.height();
        for (const CurvePlotLegendItem &item : qAsConst(m_listLegendItems)) {
            textW = qMax(textW, fmLegend.horizontalAdvance(item.text()));
            b.legendItemHeight = qMax(b.legendItemHeight, legendItemHeight(device, item));
        }
        // Room for the widest text, five gaps and a sample box of one centimetre, which is 38
        // pixels at 96 dpi. drawLegend() computes the same box width.
        b.legendItemWidth = 5 * b.spacing.gapX + textW + qRound(dpiX / 2.54);
        if (m_eLegendAlignment == Qt::AlignLeft || m_eLegendAlignment == Qt::AlignRight) {
            b.legendSideW = b.legendItemWidth;
        } else {
            // At least one column, however narrow the plot. With width 640, side gaps of 20 and
            // cells of 140 there are 600 / 140 = 4 columns, and six items then need (6 + 3) / 4 =
            // 2 rows.
            b.legendColumns = qMax(1, (width - 2 * b.sideGap) / qMax(1, b.legendItemWidth));
            const int n = m_listLegendItems.size();
            const int rows = (n + b.legendColumns - 1) / b.legendColumns;
            b.legendH = b.legendItemHeight * rows + (rows + 1) * b.spacing.gapY + 2 * b.vertGap;
        }
    }
    return b;
}

QSize CurvePlot::leastRoom(QPaintDevice *device, int width, const QMargins &around) const
{
    const Bands b = bands(device, width);
    return plotMinimumSize(b.width() + around.left() + around.right(),
                           b.height() + around.top() + around.bottom(),
                           QFontMetrics(m_fontAxis, device).height());
}

// The widget is its own paint device. The cast only fits the parameter type of bands(), which
// takes a non-const device.
QSize CurvePlot::minimumSizeHint() const
{
    // A legend above or below the data takes the rows it needs at the width
    // the plot has now.
    return leastRoom(const_cast<CurvePlot *>(this), contentsRect().width(), contentsMargins());
}

QSize CurvePlot::leastSize(const QPaintDevice &device, int width) const
{
    return leastRoom(const_cast<QPaintDevice *>(&device), width, QMargins());
}

bool CurvePlot::calculateSize(QPaintDevice *device, QRect rect)
{
    const int L = rect.left(), T = rect.top(), R = rect.right();
    const int W = rect.width(), H = rect.height();

    const Bands b = bands(device, W);
    b.spacing.store(m_nTickX, m_nTickY, m_nSpaceX, m_nSpaceY);
    m_nLegendItemWidth = b.legendItemWidth;
    m_nLegendItemHeight = b.legendItemHeight;
    m_nLegendColumns = b.legendColumns;

    // The data get what the bands leave. In a plot smaller than its bands this is negative, and
    // the one-pixel test on the grid step below then refuses the layout for a positive step.
    int dataW = W - 2 * b.sideGap - b.legendSideW - b.leftW - b.vertTitleW;
    int dataH = H - 2 * b.vertGap - b.legendH - b.horzScaleH - b.horzTitleH - b.titleH;
    if (m_bHasWidth2HeightRatio)
        CurveShared::keepRatio(dataW, dataH, m_fWidth2HeightRatio);

    m_rcTitle = QRect(L, T, W, b.titleH);
    // The last row of the title, following QRect's convention that bottom is top + height - 1.
    // Without a title it is the row above the rectangle.
    const int titleBottom = T + b.titleH - 1;
    switch (m_eLegendAlignment) {
    case Qt::AlignLeft:
        // Data are placed from the right edge in all cases, and the scale and title are then
        // attached to their left. That is why spare width ends up on the left.
        m_rcData = QRect(R - dataW - b.sideGap, titleBottom + b.vertGap, dataW, dataH);
        m_rcLegend = QRect(L + b.sideGap, titleBottom + b.vertGap, b.legendSideW, dataH);
        break;
    case Qt::AlignTop: {
        const int gap = b.titleH != 0 ? b.vertGap : m_nSpaceY;
        m_rcLegend
            = QRect(L + b.sideGap, titleBottom + gap, W - 2 * b.sideGap, b.legendH - b.vertGap);
        m_rcData = QRect(R - dataW - b.sideGap, titleBottom + b.vertGap + b.legendH, dataW, dataH);
        break;
    }
    case Qt::AlignBottom:
        m_rcLegend
            = QRect(L + b.sideGap, T + H - b.legendH, W - 2 * b.sideGap, b.legendH - b.vertGap);
        m_rcData = QRect(R - dataW - b.sideGap, titleBottom + b.vertGap, dataW, dataH);
        break;
    default:
        m_rcLegend = QRect(R - b.legendSideW, titleBottom + b.vertGap, b.legendSideW, dataH);
        m_rcData
            = QRect(R - dataW - b.sideGap - b.legendSideW, titleBottom + b.vertGap, dataW, dataH);
        break;
    }
    m_rcHorzScale = QRect(m_rcData.left(), m_rcData.bottom(), dataW, b.horzScaleH);
    // The + 1 makes the last column of the scale fall on the first column of the data: data at 101
    // with leftW 50 give a scale from 52 to 101.
    m_rcVertScale = QRect(m_rcData.left() - b.leftW + 1, m_rcData.top(), b.leftW, dataH);
    m_rcHorzTitle = QRect(m_rcData.left(), m_rcHorzScale.bottom(), dataW, b.horzTitleH);
    // Beside the horizontal scale too: in a low plot (a small screen's
    // stack of them) the data alone leave too little length for the title.
    m_rcVertTitle = QRect(m_rcVertScale.left() - b.vertTitleW, m_rcData.top(), b.vertTitleW,
                          dataH + b.horzScaleH);

    // Centre the block when a width-to-height ratio left room around it.
    const int ex = W - b.vertTitleW - b.leftW - dataW - b.sideGap - b.legendSideW;
    const int ey = H - b.horzTitleH - b.horzScaleH - dataH - b.titleH - b.vertGap - b.legendH;
    // The block was placed at the right and top, so it moves left and down. The main title is not
    // in the list and stays where it is.
    const int dx = ex > 1 ? -ex / 2 : 0;
    const int dy = ey > 1 ? ey / 2 : 0;
    for (QRect *r :
         {&m_rcLegend, &m_rcData, &m_rcHorzScale, &m_rcVertScale, &m_rcHorzTitle, &m_rcVertTitle})
        r->translate(dx, dy);

    // A range that is not a number fails this comparison too and takes the refusal at the end.
    if (m_fHorzRange > 0.0 && m_fVertRange > 0.0) {
        m_fHorzFactor = dataW / m_fHorzRange;
        m_fVertFactor = dataH / m_fVertRange;
        // Steps closer than a pixel cannot be drawn apart. With 500 pixels for a range of 100 the
        // factor is 5: a grid of 10 gives 50 pixels and passes, a grid of 0.1 gives 0.5 and is
        // refused.
        if (m_fHorzFactor * m_fHorzGrid < 1.0) {
            qWarning("%s",
                     qPrintable(QStringLiteral("CurvePlot::calculateSize() - invalid horz "
                                               "grid size (factorX %1,grid %2)")
                                    .arg(shortest(m_fHorzFactor), shortest(m_fHorzGrid))));
            return false;
        }
        if (m_fVertGrid * m_fVertFactor < 1.0) {
            qWarning("%s",
                     qPrintable(QStringLiteral("CurvePlot::calculateSize() - invalid vert "
                                               "grid size (factorX %1,grid %2)")
                                    .arg(shortest(m_fVertFactor), shortest(m_fVertGrid))));
            return false;
        }
        return true;
    }
    qWarning(
        "%s",
        qPrintable(QStringLiteral("CurvePlot::calculateSize() - invalid ranges (horz %1,vert %2)")
                       .arg(shortest(m_fHorzRange), shortest(m_fVertRange))));
    // Replaces the factors of an earlier layout with neutral values, so that neither is zero.
    m_fHorzFactor = 1.0;
    m_fVertFactor = 1.0;
    return false;
}
