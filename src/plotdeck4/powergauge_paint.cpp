// The bar gauge's layout and painting: value box, scale, bar and the values
// written on it.

#include "plotmath.h"
#include "powergauge.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <cmath>

namespace {

// Rows of a section band of `value` on a bar of P + 1 rows whose top row lies
// `room` - 1 rows above the current one: values are heights from zero. 0 for
// a band below one row, also for values that are not numbers.
int bandRows(double value, double range, int p, int room)
{
    const double s = p * value / range;
    if (!(s >= 0.5))
        return 0;
    return s >= room ? room : qRound(s);
}

} // namespace

QString PowerGauge::numberText(double value) const
{
    return QLocale().toString(value, 'f', m_nPrecision);
}

QString PowerGauge::valueText(double value) const
{
    const QString text = numberText(value);
    return m_sUnit.isEmpty() ? text : text + QLatin1Char(' ') + m_sUnit;
}

void PowerGauge::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    updateSize();
}

void PowerGauge::updateSize()
{
    const int w = contentsRect().width(), h = contentsRect().height();
    if (w < 1 || h < 1)
        return;
    const QFontMetrics fm(m_fontScale);
    const int fh = fm.height();
    const int t = qMax(2 * fh / 3, 10), b = 4 * fh / 3, g = qMax(fh, 5);
    const int l = qMax(fm.horizontalAdvance(numberText(m_fMin)),
                       fm.horizontalAdvance(numberText(m_fMax)))
        + 3;
    const int barHeight = h - 2 * t - b - g;
    m_rcValue = QRect(QPoint(10, t), QPoint(w - 11, t + b - 1));
    const int y0 = t + b + g, y1 = y0 + barHeight - 1;
    if (m_bDrawScale) {
        m_rcScaleText = QRect(QPoint(10, y0), QPoint(l + 9, y1));
        m_rcScale = QRect(QPoint(l + 15, y0), QPoint(l + 24, y1));
        m_rcBar = QRect(QPoint(l + 30, y0), QPoint(w - 11, y1));
    } else {
        m_rcBar = QRect(QPoint(10, y0), QPoint(w - 11, y1));
    }
}

// A 50-pixel bar below the value box, room for the wider end label and the unit.
QSize PowerGauge::calculateMinSize() const
{
    const QFontMetrics fm(m_fontScale);
    const int fh = fm.height();
    const int width = qMax(fm.horizontalAdvance(numberText(m_fMin)),
                           fm.horizontalAdvance(numberText(m_fMax)))
        + fm.horizontalAdvance(m_sUnit) + 63;
    const int height = 4 * fh / 3 + 2 * qMax(2 * fh / 3, 10) + 50 + qMax(fh, 5);
    return QSize(width, height);
}

void PowerGauge::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(m_fontScale);
    if (autoFillBackground())
        painter.fillRect(contentsRect(), m_crBkg);

    painter.setPen(m_crScale);
    painter.setBrush(Qt::NoBrush);
    // A rectangle's outline lies on its left and top edges and one pixel
    // past its right and bottom ones: the bar's bottom row stays visible.
    painter.drawRect(m_rcValue);
    if (m_lSectionValues.size() == 1)
        painter.drawText(m_rcValue, Qt::AlignHCenter | Qt::AlignVCenter,
                         valueText(m_lSectionValues.first()));

    // A widget too small for a bar shows the value box only.
    if (m_rcBar.height() < 1 || m_rcBar.width() < 1)
        return;
    if (m_bDrawScale)
        drawScaleColumn(painter);
    drawBar(painter);
    if (m_bDrawValueOnBar)
        drawValuesOnBar(painter);
    painter.setPen(m_crScale);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_rcBar);
}

void PowerGauge::drawScaleColumn(QPainter &painter)
{
    const int top = m_rcScale.top(), bottom = m_rcScale.bottom();
    const int left = m_rcScale.left(), right = m_rcScale.right();
    const double r = range();
    const auto rowOf = [&](double v) { return std::trunc(bottom - (bottom - top) * (v - m_fMin) / r); };
    const int h = painter.fontMetrics().height();
    const auto label = [&](double v, int y) {
        painter.drawText(QRect(m_rcScaleText.left(), y - h / 2, m_rcScaleText.width(), h),
                         Qt::AlignRight | Qt::AlignVCenter, numberText(v));
    };

    painter.drawLine(left, top, left, bottom);
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, bottom, right, bottom);

    const double steps = std::trunc((bottom - top + 1) * m_fGrid / r);
    const bool ticks = steps > 1;
    bool topFlag = false, bottomFlag = false;
    if (ticks) {
        const int n = int(steps);
        const int k = labelStride(h, n);
        const double startRow = rowOf(m_fGridStart);
        topFlag = startRow > top + h;
        bottomFlag = startRow < bottom - h;
        // Each step moves at least one row, so a tick loop ends within the
        // column; counting the steps keeps it so where rounding would not.
        const int maxSteps = bottom - top + 2;
        int counter = 0;
        for (int i = 0; i < maxSteps; ++i) {
            const double v = m_fGridStart + i * m_fGrid;
            const double y = rowOf(v);
            if (y < top)
                break;
            if (counter == 0) {
                if (!(topFlag && y <= top + h))
                    label(v, int(y));
                counter = k;
            }
            painter.drawLine(left, int(y), right, int(y));
            --counter;
        }
        counter = k - 1;
        for (int i = 1; i < maxSteps; ++i) {
            const double v = m_fGridStart - i * m_fGrid;
            const double y = rowOf(v);
            if (y > bottom)
                break;
            if (counter == 0) {
                if (!(bottomFlag && y >= bottom - h))
                    label(v, int(y));
                counter = k;
            }
            painter.drawLine(left, int(y), right, int(y));
            --counter;
        }
    }
    if (!ticks || bottomFlag)
        label(m_fMin, bottom);
    if (!ticks || topFlag)
        label(m_fMax, top);
}

void PowerGauge::drawBar(QPainter &painter)
{
    const int top = m_rcBar.top(), bottom = m_rcBar.bottom();
    const int left = m_rcBar.left(), right = m_rcBar.right();
    const int p = bottom - top;
    const auto fillRows = [&](int from, int to, const QColor &color) {
        painter.fillRect(QRect(QPoint(left, from), QPoint(right, to)), color);
    };

    if (m_lSectionValues.size() > 1) {
        int y = bottom;
        for (int i = 0; i < m_lSectionValues.size() && y > top; ++i) {
            const int s = bandRows(m_lSectionValues.at(i), range(), p, y - top + 1);
            if (s < 1)
                continue;
            fillRows(y - s + 1, y, m_lSectionColors.at(i));
            y -= s;
        }
        return;
    }

    const double value = m_lSectionValues.first();
    // Below the minimum, or not a number: no bar.
    if (!(value >= m_fMin))
        return;
    const double c = qMin(value, m_fMax);
    const int s = int(p * (c - m_fMin) / range());
    if (m_bMonochrome) {
        fillRows(bottom - s, bottom, m_lSectionColors.first());
        return;
    }
    // The ramp's colours belong to the rows, not to the value.
    for (int r = 0; r <= s; ++r)
        fillRows(bottom - r, bottom - r, m_vColorRamp.at(int(qint64(r) * 511 / (p + 1))));
}

void PowerGauge::drawValuesOnBar(QPainter &painter)
{
    const int top = m_rcBar.top(), bottom = m_rcBar.bottom();
    const int p = bottom - top;
    QFont small = m_fontValue;
    small.setPointSize(6);
    const int hn = QFontMetrics(m_fontValue).height(), hs = QFontMetrics(small).height();
    painter.setPen(m_crScale);
    int y = bottom;
    for (int i = 0; i < m_lSectionValues.size() && y > top; ++i) {
        const double value = m_lSectionValues.at(i);
        const int s = bandRows(value, range(), p, y - top + 1);
        if (s < 1)
            continue;
        if (s > hs) {
            const QFont &font = s <= hn ? small : m_fontValue;
            painter.setFont(font);
            const QString text = valueText(value);
            const int tw = painter.fontMetrics().horizontalAdvance(text);
            const int fh = s <= hn ? hs : hn;
            const int cy = (y - s + 1 + y) / 2;
            const QRect r(m_rcBar.center().x() - tw / 2, cy - fh / 2, tw, fh);
            painter.fillRect(r, m_crBkg);
            painter.drawText(r, Qt::AlignCenter, text);
        }
        y -= s;
    }
}
