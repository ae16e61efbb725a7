// Feeding the strip chart: each batch draws only its new samples into the
// live image. The data band is a ring of rows, so scrolling moves its top
// row instead of its pixels; a large signal's window moves by copying pixels
// within its column.

#include "onlinestrip.h"
#include "onlinestripmath.h"

#include <QMutexLocker>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

const int PixelBytes = 4; // QImage::Format_RGB32

// Copies `width` pixels from (x, fromY) to (toX, toY) within one image; the
// spans may overlap.
void movePixels(QImage &image, int x, int fromY, int toX, int toY, int width)
{
    if (width < 1)
        return;
    uchar *to = image.scanLine(toY) + toX * PixelBytes;
    const uchar *from = image.constScanLine(fromY) + x * PixelBytes;
    std::memmove(to, from, size_t(width) * PixelBytes);
}

// Calls f(imageRow, count) for the one or two runs of image rows that show
// data rows from .. to of a ring of `height` rows whose row 0 lies at image
// row top + ringTop.
template<typename F> void forRingRows(int top, int height, int ringTop, int from, int to, F f)
{
    if (to < from || height < 1)
        return;
    const int first = ((ringTop + from) % height + height) % height;
    const int count = qMin(to - from + 1, height);
    const int untilEnd = height - first;
    if (count <= untilEnd) {
        f(top + first, count);
    } else {
        f(top + first, untilEnd);
        f(top, count - untilEnd);
    }
}

void fillPixels(QImage &image, const QRect &rect, QRgb color)
{
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y)) + r.left();
        std::fill(line, line + r.width(), color);
    }
}

// What the current row still takes after n more samples.
int restAfter(int n, int rowRest, int compression)
{
    const qint64 r = (qint64(rowRest) - n) % compression;
    return int(r < 0 ? r + compression : r);
}

} // namespace

void OnlineStrip::updateData(int count)
{
    bool paused, widened = false;
    {
        QMutexLocker lock(&m_mutex);
        m_nNewSamples = count;
        if (count > 0)
            widened = updatePixmap();
        paused = m_bPaused;
    }
    // The minimum follows the time column's width, on the widget's thread.
    if (widened)
        QMetaObject::invokeMethod(this, [this] { applyMinimumSize(); });
    // While paused only a new layout changes what is shown.
    if (count > 0 && (!paused || widened))
        requestRepaint();
}

bool OnlineStrip::hasDrawingRoom() const
{
    return !m_pixStrip.isNull() && m_nShowCount >= 1 && m_nDataHeight >= 1
        && m_vDataRects.at(m_nFirstShown).width() >= 1;
}

bool OnlineStrip::updatePixmap()
{
    if (m_nNewSamples <= 0 || m_pixStrip.isNull() || m_nShowCount < 1)
        return false;
    // Hours that gain a digit the time column has no room for widen it before
    // the batch is drawn: the strip is laid out anew, and so cleared. While
    // paused, as after a resize, the display shows the cleared strip: the
    // frozen picture of the old columns no longer matches the positions the
    // pointer is reported against.
    const qint64 after = m_nSampleCount + m_nNewSamples;
    const bool widen = !timeColumnHolds(after);
    if (widen) {
        const int batch = m_nNewSamples;
        prepareStrip(after);
        if (m_bPaused)
            freezeStrip();
        m_nNewSamples = batch;
    }
    if (!hasDrawingRoom()) {
        // Columns without room (the widening left them none until the new
        // minimum resizes the strip) draw nothing, but the batch counts: the
        // elapsed time and the pointer's samples stay what was fed.
        m_nSampleCount = after;
        m_nNewSamples = 0;
        m_nFirstNew = 0;
        m_vLastX.fill(-1);
        m_vLastY.fill(-1);
        return widen;
    }
    QPainter painter(&m_pixStrip);
    setPainterHints(painter);
    const int newRow = makeDrawSpace();
    int rest = restAfter(m_nNewSamples - m_nFirstNew, m_nRowRest, m_nTimeCompression);
    painter.setPen(QPen(m_crData, 0));
    for (int i = m_nFirstShown; i <= m_nLastShown; ++i) {
        if (!m_vShow.at(i))
            continue;
        if (!m_vBuffers.at(i)) {
            // Nothing to draw from: the next batch starts this signal afresh.
            m_vLastX[i] = m_vLastY[i] = -1;
            continue;
        }
        rest = m_vLarge.at(i) ? drawSignalLarge(painter, i) : drawSignalNormal(painter, i);
    }
    m_nDrawRow = newRow;
    m_nSampleCount += m_nNewSamples;
    m_nRowRest = rest;
    m_nNewSamples = 0;
    m_nFirstNew = 0;
    painter.resetTransform();
    drawTimeLine(painter);
    return widen;
}

QRect OnlineStrip::dataBand() const
{
    if (!hasDrawingRoom())
        return QRect();
    const QRect &first = m_vDataRects.at(m_nFirstShown);
    const QRect &last = m_vDataRects.at(m_nLastShown);
    return QRect(first.left(), first.top(), last.right() - first.left() + 1, m_nDataHeight);
}

int OnlineStrip::imageRow(int row) const
{
    const int h = m_nDataHeight;
    return m_vDataRects.at(m_nFirstShown).top() + ((m_nRingTop + row) % h + h) % h;
}

void OnlineStrip::fillRowsFromBlank(int x, int width, int from, int to)
{
    forRingRows(m_vDataRects.at(m_nFirstShown).top(), m_nDataHeight, m_nRingTop, from, to,
                [&](int y, int count) { fillFromBlank(QRect(x, y, width, count)); });
}

int OnlineStrip::makeDrawSpace()
{
    m_nFirstNew = 0;
    const qint64 rows = StripMath::newRows(m_nNewSamples, m_nRowRest, m_nTimeCompression);
    const qint64 wanted = m_nDrawRow + rows;
    if (wanted < m_nDataHeight)
        return int(wanted);

    const QRect band = dataBand();
    const qint64 shift = wanted - m_nDataHeight + 1;
    if (shift <= m_nDrawRow) {
        // The band scrolls up: its top rows come round as the new bottom
        // ones. The time column stays.
        m_nRingTop = int((m_nRingTop + shift) % m_nDataHeight);
        m_nDrawRow -= int(shift);
        for (int i = 0; i < m_nSigCount; ++i)
            if (m_vLastY.at(i) >= 0)
                m_vLastY[i] -= int(shift);
    } else {
        // The batch alone needs more rows than there are: the rows that
        // would scroll out before being seen are not drawn at all.
        const qint64 currentRow = m_nDrawRow - shift; // below 0
        m_nFirstNew = int(m_nRowRest + (-1 - currentRow) * m_nTimeCompression);
        m_nRowRest = 0;
        m_nDrawRow = -1;
        m_vLastX.fill(-1);
        m_vLastY.fill(-1);
    }
    const int newRow = m_nDataHeight - 1;
    fillRowsFromBlank(band.left(), band.width(), m_nDrawRow + 1, newRow);
    // Separators between the columns go on over the new rows.
    const QRgb frg = m_crFrg.rgb();
    for (int i = m_nFirstShown; i < m_nLastShown; ++i) {
        if (!m_vShow.at(i))
            continue;
        const int x = m_vDataRects.at(i).right() + 1;
        forRingRows(band.top(), m_nDataHeight, m_nRingTop, qMax(m_nDrawRow, 0), newRow,
                    [&](int y, int count) { fillPixels(m_pixStrip, QRect(x, y, 1, count), frg); });
    }
    return newRow;
}

int OnlineStrip::drawSignalNormal(QPainter &painter, int sig)
{
    const int *b = m_vBuffers.at(sig) + m_nFirstNew;
    const int n = m_nNewSamples - m_nFirstNew;
    const QRect &column = m_vDataRects.at(sig);
    const int x1 = column.left(), w = column.right() - column.left();
    const int amp = m_vAmps.at(sig), offset = m_vOffsets.at(sig);
    int rest = m_nRowRest;
    int y = column.top() + m_nDrawRow;

    QPolygon &points = m_batchPoints;
    points.clear();
    int i = 0;
    int previousX;
    const bool hadPrevious = m_vLastX.at(sig) >= 0;
    if (!hadPrevious) {
        if (rest < 1) {
            rest = m_nTimeCompression;
            ++y;
        }
        previousX = StripMath::valueToX(b[0], offset, amp, w);
        points.append(QPoint(x1 + previousX, y));
        --rest;
        i = 1;
    } else {
        // A window move may have carried the point past the column's edge.
        previousX = qBound(0, m_vLastX.at(sig), w);
        points.append(QPoint(x1 + previousX, m_vLastY.at(sig)));
    }
    for (; i < n; ++i) {
        if (rest < 1) {
            rest = m_nTimeCompression;
            ++y;
        }
        previousX = StripMath::valueToX(b[i], offset, amp, w);
        points.append(QPoint(x1 + previousX, y));
        --rest;
    }

    // Points are in data rows below the column's top; the ring decides
    // where in the image they go. A batch running over the ring's end is
    // drawn twice, each part clipped to its rows.
    const int top = column.top(), h = m_nDataHeight;
    const int wrapRow = h - m_nRingTop; // data rows from here on lie at the band's top
    const int firstRow = points.first().y() - top, lastRow = points.last().y() - top;
    // A batch that stays on one pixel has no line to draw, but its point.
    const bool onePixel = std::all_of(points.cbegin(), points.cend(),
                                      [&](const QPoint &p) { return p == points.first(); });
    const bool lines = m_bDrawLines && !onePixel;
    // Antialiased lines through pixel centres stay one pixel wide; points
    // land on their pixels as they are.
    const qreal centre = lines && painter.testRenderHint(QPainter::Antialiasing) ? 0.5 : 0.0;
    const auto drawAt = [&](int dy, const QRect &clip) {
        painter.resetTransform();
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.setTransform(QTransform::fromTranslate(centre, dy + centre));
        if (lines)
            painter.drawPolyline(points);
        else if (m_bDrawLines)
            painter.drawPoint(points.first());
        else if (!hadPrevious)
            painter.drawPoints(points);
        else
            painter.drawPoints(points.constData() + 1, points.size() - 1);
        if (!clip.isNull())
            painter.setClipping(false);
    };
    if (lastRow < wrapRow) {
        drawAt(m_nRingTop, QRect());
    } else if (firstRow >= wrapRow) {
        drawAt(m_nRingTop - h, QRect());
    } else {
        const int w = column.width();
        drawAt(m_nRingTop, QRect(column.left(), top + m_nRingTop, w, h - m_nRingTop));
        drawAt(m_nRingTop - h, QRect(column.left(), top, w, m_nRingTop));
    }

    m_vLastX[sig] = previousX;
    m_vLastY[sig] = y;
    return rest;
}

int OnlineStrip::drawSignalLarge(QPainter &painter, int sig)
{
    const int newest = m_vBuffers.at(sig)[m_nNewSamples - 1];
    const int amp = m_vAmps.at(sig);
    const StripMath::WindowFollow follow = StripMath::followValue(newest, m_vOffsets.at(sig), amp);
    if (follow.move != StripMath::Move::None) {
        const QRect &column = m_vDataRects.at(sig);
        const int x1 = column.left(), x2 = column.right(), w = x2 - x1;
        m_vOffsets[sig] = follow.offset;
        if (follow.move == StripMath::Move::Recentre) {
            fillFromBlank(column);
            // A line from the old point would cross the neighbouring columns.
            m_vLastX[sig] = m_vLastY[sig] = -1;
        } else {
            const int dx = int(qint64(w) * follow.delta / amp);
            const bool down = follow.move == StripMath::Move::Down;
            for (int r = 0; r <= m_nDrawRow; ++r) {
                const int y = imageRow(r);
                if (down)
                    movePixels(m_pixStrip, x1, y, x1 + dx, y, w - dx + 1);
                else
                    movePixels(m_pixStrip, x1 + dx, y, x1, y, w - dx + 1);
            }
            fillRowsFromBlank(down ? x1 : x2 - dx + 1, dx, 0, m_nDrawRow);
            if (m_vLastX.at(sig) >= 0)
                m_vLastX[sig] += down ? dx : -dx;
        }
    }
    return drawSignalNormal(painter, sig);
}

void OnlineStrip::drawTimeLine(QPainter &painter)
{
    const QString text = StripMath::elapsedText(m_nSampleCount, m_nBaseFreq, m_eTimeUnit);
    // The time column never scrolls: an unchanged text is already there.
    if (text == m_sTimeText)
        return;
    m_sTimeText = text;
    painter.setFont(m_Font);
    painter.setPen(m_crFrg);
    const QRect r = painter.boundingRect(m_rcTimeColumn, Qt::AlignRight | Qt::AlignBottom, text);
    painter.fillRect(r, m_crBkg);
    painter.drawText(r, Qt::AlignCenter, text);
}

void OnlineStrip::fillFromBlank(const QRect &rect)
{
    const QRect r = rect.intersected(m_pixStrip.rect()).intersected(m_pixBlank.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(m_pixStrip.scanLine(y) + r.left() * PixelBytes,
                    m_pixBlank.constScanLine(y) + r.left() * PixelBytes,
                    size_t(r.width()) * PixelBytes);
}

// The image as it is, except the data band, whose ring is put back in order:
// from its top row down, then its first rows below.
void OnlineStrip::drawStrip(QPainter &painter, const QImage &image, int ringTop,
                            const QRect &band) const
{
    const QPoint at = contentsRect().topLeft();
    if (ringTop == 0 || !band.isValid() || !image.rect().contains(band)) {
        painter.drawImage(at, image);
        return;
    }
    const int h = band.height();
    painter.drawImage(at, image, QRect(0, 0, image.width(), band.top()));
    painter.drawImage(at + QPoint(0, band.top()), image,
                      QRect(0, band.top(), band.left(), image.height() - band.top()));
    painter.drawImage(at + band.topLeft(), image,
                      QRect(band.left(), band.top() + ringTop, band.width(), h - ringTop));
    painter.drawImage(at + band.topLeft() + QPoint(0, h - ringTop), image,
                      QRect(band.left(), band.top(), band.width(), ringTop));
}
