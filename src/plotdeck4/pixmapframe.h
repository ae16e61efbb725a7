#ifndef PIXMAPFRAME_H
#define PIXMAPFRAME_H

#include "plotdeck4_global.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QSize>

// Shows one picture in its contents rectangle: scaled to it (by default
// keeping the aspect ratio) or at its own size with an alignment, optionally
// rotated about its centre. With resizeToContents the size hints follow the
// picture as last drawn.
class PLOTDECK4_EXPORT PixmapFrame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool m_bScaledContents READ scaledContents WRITE setScaledContents)
    Q_PROPERTY(bool m_bKeepAspectRatio READ keepAspectRatio WRITE setKeepAspectRatio)
    Q_PROPERTY(bool m_bResizeToContents READ resizeToContents WRITE setResizeToContents)
    Q_PROPERTY(QPixmap m_pixOriginal READ pixmap WRITE setPixmap)
    Q_PROPERTY(int m_nRotation READ rotation WRITE setRotation)
    Q_PROPERTY(Qt::Alignment m_eAlignment READ alignment WRITE setAlignment)

public:
    explicit PixmapFrame(QWidget *parent = nullptr);
    ~PixmapFrame() override;

    bool scaledContents() const { return m_bScaledContents; }
    void setScaledContents(bool scaled);
    bool keepAspectRatio() const { return m_bKeepAspectRatio; }
    void setKeepAspectRatio(bool keep);
    bool resizeToContents() const { return m_bResizeToContents; }
    void setResizeToContents(bool resize);
    const QPixmap &pixmap() const { return m_pixOriginal; }
    void setPixmap(const QPixmap &pixmap);
    // Degrees clockwise; only 1 to 360 rotate.
    int rotation() const { return m_nRotation; }
    void setRotation(int degrees);
    // Placement of an unscaled picture.
    Qt::Alignment alignment() const { return m_eAlignment; }
    void setAlignment(Qt::Alignment alignment);

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_bScaledContents, setScaledContents, bool)
    PLOTDECK4_FORM_SETTER(setM_bKeepAspectRatio, setKeepAspectRatio, bool)
    PLOTDECK4_FORM_SETTER(setM_bResizeToContents, setResizeToContents, bool)
    PLOTDECK4_FORM_SETTER(setM_pixOriginal, setPixmap, const QPixmap &)
    PLOTDECK4_FORM_SETTER(setM_nRotation, setRotation, int)
    PLOTDECK4_FORM_SETTER(setM_eAlignment, setAlignment, Qt::Alignment)

protected:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixOriginal;
    QImage m_image;
    bool m_bScaledContents = true;
    bool m_bKeepAspectRatio = true;
    bool m_bResizeToContents = false;
    int m_nRotation = 0;
    QSize m_sizeLast {-1, -1};
    Qt::Alignment m_eAlignment;
};

#endif // PIXMAPFRAME_H
