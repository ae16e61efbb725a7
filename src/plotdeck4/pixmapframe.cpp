/*
 * Draws one picture inside a frame, either scaled to the contents rectangle or at its own size.
 * The setters only store a value and request a repaint, so the work happens in the next paint
 * event. Painting also records the size it drew, and the size hints report that record to the
 * layout, so they follow a new picture only once it has been painted.
 */
#include "pixmapframe.h"

#include <QPainter>

namespace {

// Turns the painter about the centre of a w x h picture drawn at (0, 0).
void rotateAboutCentre(QPainter &painter, int degrees, int w, int h)
{
    if (degrees < 1 || degrees > 360)
        return;
    // The painter applies these to the picture in reverse: its centre moves to the origin, is
    // turned there and moves back. Both shifts use the same integer halves, so they cancel
    // exactly; a 101 x 50 picture turns about (50, 25).
    painter.translate(w / 2, h / 2);
    painter.rotate(degrees);
    painter.translate(-(w / 2), -(h / 2));
}

} // namespace

PixmapFrame::PixmapFrame(QWidget *parent)
    : QFrame(parent)
{
    setAutoFillBackground(true);
}

PixmapFrame::~PixmapFrame() = default;

void PixmapFrame::setScaledContents(bool scaled)
{
    if (scaled == m_bScaledContents)
        return;
    m_bScaledContents = scaled;
    update();
}

void PixmapFrame::setKeepAspectRatio(bool keep)
{
    if (keep == m_bKeepAspectRatio)
        return;
    m_bKeepAspectRatio = keep;
    update();
}

void PixmapFrame::setResizeToContents(bool resize)
{
    if (resize == m_bResizeToContents)
        return;
    m_bResizeToContents = resize;
    update();
}

void PixmapFrame::setPixmap(const QPixmap &pixmap)
{
    m_pixOriginal = pixmap;
    // Converted once here, so that scaled painting need not convert the pixmap each time.
    m_image = pixmap.toImage();
    update();
}

void PixmapFrame::setRotation(int degrees)
{
    if (degrees == m_nRotation)
        return;
    m_nRotation = degrees;
    update();
}

void PixmapFrame::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_eAlignment)
        return;
    m_eAlignment = alignment;
    update();
}

QSize PixmapFrame::sizeHint() const
{
    if (m_pixOriginal.isNull())
        return QSize(100, 15);
    // Before the first paint m_sizeLast is still (-1, -1), which Qt reads as no preference.
    return m_bResizeToContents ? m_sizeLast : QSize(-1, -1);
}

QSize PixmapFrame::minimumSizeHint() const
{
    if (m_pixOriginal.isNull() || m_bScaledContents)
        return QSize(10, 10);
    return m_bResizeToContents ? m_sizeLast : QSize(-1, -1);
}

void PixmapFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_pixOriginal.isNull())
        return;
    const QRect contents = contentsRect();
    const QPoint c = contents.center();
    QPainter painter(this);
    // Set before the painter is moved or turned, so the clip stays in widget coordinates and cuts
    // off corners that rotation pushes outside.
    painter.setClipRect(contents, Qt::ReplaceClip);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    if (m_bScaledContents) {
        // A picture that could not be converted, or no room to scale into,
        // draws nothing.
        if (m_image.isNull() || contents.isEmpty())
            return;
        const QImage scaled = m_image.scaled(
            contents.size(), m_bKeepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
            Qt::SmoothTransformation);
        if (scaled.isNull())
            return;
        const int w = scaled.width(), h = scaled.height();
        painter.translate(c.x() - w / 2, c.y() - h / 2);
        rotateAboutCentre(painter, m_nRotation, w, h);
        painter.drawImage(0, 0, scaled);
        m_sizeLast = scaled.size();
        return;
    }

    const int w = m_pixOriginal.width(), h = m_pixOriginal.height();
    int x = 0, y = 0;
    if (m_eAlignment & Qt::AlignLeft)
        x = 0;
    else if (m_eAlignment & Qt::AlignHCenter)
        x = int(c.x() - w * 0.5);
    else if (m_eAlignment & Qt::AlignRight)
        x = contents.right() - w;
    if (m_eAlignment & Qt::AlignTop)
        y = 0;
    else if (m_eAlignment & Qt::AlignVCenter)
        y = int(c.y() - h * 0.5);
    else if (m_eAlignment & Qt::AlignBottom)
        y = contents.bottom() - h;
    painter.translate(x, y);
    rotateAboutCentre(painter, m_nRotation, w, h);
    painter.drawPixmap(0, 0, m_pixOriginal);
    // Only a changed size asks for a new layout; asking on every paint could keep layout and
    // repaint triggering each other.
    if (m_pixOriginal.size() != m_sizeLast) {
        m_sizeLast = m_pixOriginal.size();
        if (m_bResizeToContents)
            updateGeometry();
    }
}
