// The strip chart's layout and the images drawn once per layout: the blank
// image and the background with headers, separators and the time scale.

#include "onlinestrip.h"
#include "onlinestripmath.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QString timeHeaderText(OnlineStrip::TimeUnit unit)
{
    return OnlineStrip::tr("Time") + QStringLiteral(" [") + StripMath::unitText(unit)
        + QStringLiteral("]");
}

} // namespace

QSize OnlineStrip::measureTimeHeader(const QFontMetrics &fm, qint64 samples) const
{
    return QSize(
        qMax(fm.horizontalAdvance(timeHeaderText(m_eTimeUnit)),
             fm.horizontalAdvance(StripMath::widestTimeText(m_eTimeUnit, samples, m_nBaseFreq))),
        fm.height() * 3 / 2);
}

bool OnlineStrip::timeColumnHolds(qint64 samples)
{
    const QString widest = StripMath::widestTimeText(m_eTimeUnit, samples, m_nBaseFreq);
    if (widest.size() <= m_nTimeChars)
        return true;
    // Measured once per added digit: the header may have left room for it.
    if (QFontMetrics(m_Font, &m_pixBackground).horizontalAdvance(widest) > m_rcTimeColumn.width())
        return false;
    m_nTimeChars = widest.size();
    return true;
}

void OnlineStrip::prepareStrip()
{
    prepareStrip(m_nSampleCount);
}

void OnlineStrip::prepareStrip(qint64 timeSamples)
{
    if (m_pixBackground.isNull())
        return;
    const int h = m_pixBackground.height();
    const QSize header = measureTimeHeader(QFontMetrics(m_Font, &m_pixBackground), timeSamples);
    m_nTimeChars = StripMath::widestTimeText(m_eTimeUnit, timeSamples, m_nBaseFreq).size();
    m_nTimeWidth = header.width();
    m_nHeaderHeight = header.height();
    m_rcTimeHeader = QRect(QPoint(0, 0), QPoint(m_nTimeWidth - 2, m_nHeaderHeight - 2));
    m_rcTimeColumn = QRect(QPoint(0, m_nHeaderHeight + 1), QPoint(m_nTimeWidth - 2, h - 1));
    calculateSignalWidth();
    resetLocked();
}

void OnlineStrip::calculateSignalWidth()
{
    if (m_nShowCount < 1)
        return;
    const int w = m_pixBackground.width(), h = m_pixBackground.height();
    const int free = w - m_nTimeWidth - m_nShowCount;
    int c = free / m_nShowCount;
    // The time column absorbs the pixels that do not divide evenly; a strip
    // too narrow for its columns gets empty ones and draws no data.
    if (c >= 1)
        m_nTimeWidth += free - c * m_nShowCount;
    else
        c = 0;
    m_rcTimeHeader.setRight(m_nTimeWidth - 1);
    m_rcTimeColumn.setRight(m_nTimeWidth - 1);
    int x = m_nTimeWidth + 1;
    for (int i = m_nFirstShown; i <= m_nLastShown; ++i) {
        if (!m_vShow.at(i))
            continue;
        m_vHeaderRects[i] = QRect(QPoint(x, 0), QPoint(x + c - 1, m_nHeaderHeight - 2));
        m_vDataRects[i] = QRect(QPoint(x, m_nHeaderHeight + 1), QPoint(x + c - 1, h - 1));
        x += c + 1;
    }
    m_nDataHeight = m_vDataRects.at(m_nFirstShown).height();
}

bool OnlineStrip::updateBlank()
{
    if (m_pixBackground.isNull())
        return false;
    m_pixBlank.fill(m_crBkg);
    return true;
}

bool OnlineStrip::updateBackground()
{
    if (m_pixBlank.isNull())
        return false;
    m_pixBackground = m_pixBlank.copy();
    const int w = m_pixBackground.width(), h = m_pixBackground.height();
    QPainter painter(&m_pixBackground);
    setPainterHints(painter);
    painter.setFont(m_Font);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(m_crFrg);
    if (m_nShowCount < 1) {
        painter.drawText(QRect(0, 0, w, h), Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("No signals"));
        return true;
    }
    // Separators are filled rectangles: one exact pixel wide with or without antialiasing.
    painter.fillRect(QRect(0, m_nHeaderHeight - 1, w, 1), m_crFrg);
    for (int i = m_nFirstShown; i <= m_nLastShown; ++i) {
        if (!m_vShow.at(i))
            continue;
        painter.fillRect(QRect(m_vDataRects.at(i).left() - 1, 0, 1, h), m_crFrg);
        painter.drawText(m_vHeaderRects.at(i), Qt::AlignCenter, m_vNames.at(i));
    }
    painter.drawText(m_rcTimeHeader, Qt::AlignCenter, timeHeaderText(m_eTimeUnit));

    // The time scale: the bottom row is now, ticks count back up the strip.
    const QRect &col = m_rcTimeColumn;
    const QFontMetrics fm = painter.fontMetrics();
    const StripMath::TimeScale scale = StripMath::timeScale(
        m_nTimeCompression, m_nBaseFreq, m_eTimeUnit, col.top(), col.bottom(), fm.height());
    const int tick = col.width() / 10;
    for (const StripMath::TimeTick &t : scale.ticks) {
        painter.fillRect(QRect(QPoint(col.right() - tick, t.y), QPoint(col.right(), t.y)),
                         m_crFrg);
        if (t.label.isEmpty())
            continue;
        const int tw = fm.horizontalAdvance(t.label);
        const QRect label(col.right() - tick - tw - 3, t.y - fm.height() / 2, tw, fm.height());
        painter.drawText(label, Qt::AlignCenter, t.label);
    }
    return true;
}
