#include "plotpicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace PlotPicture {

namespace {

void setResolution(QImage &image, int dpi)
{
    // Dots per metre, rounded up so that Qt's logicalDpi() reads dpi back.
    const int dpm = int(std::ceil(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

// How much more room the plots need than the image gives at its resolution
// now: at most 1 where they fit.
double shortfall(const QImage &image, const LeastSize &least, QSize *needed)
{
    *needed = least(image);
    return qMax(double(needed->width()) / qMax(1, image.width()),
                double(needed->height()) / qMax(1, image.height()));
}

// The image's own resolution again, once it was drawn or found too small.
class OwnResolution
{
public:
    explicit OwnResolution(QImage &image)
        : m_image(image)
        , m_x(image.dotsPerMeterX())
        , m_y(image.dotsPerMeterY())
    {
    }
    ~OwnResolution()
    {
        m_image.setDotsPerMeterX(m_x);
        m_image.setDotsPerMeterY(m_y);
    }
    OwnResolution(const OwnResolution &) = delete;
    OwnResolution &operator=(const OwnResolution &) = delete;

private:
    QImage &m_image;
    const int m_x;
    const int m_y;
};

} // namespace

Drawn draw(QImage &image, const LeastSize &least, const std::function<void(QPainter &)> &paint,
           QSize *needed)
{
    const OwnResolution own(image);
    int dpi = image.logicalDpiY();
    // The room the plots need grows with the resolution, about in proportion:
    // a step to where they would just fit, then down by one until they do.
    for (;;) {
        const double over = shortfall(image, least, needed);
        if (over <= 1.0)
            break;
        if (dpi <= kLeastDpi) {
            // What the least resolution needs is the least that would do.
            *needed = needed->expandedTo(image.size());
            return Drawn::TooSmall;
        }
        dpi = qMax(kLeastDpi, qMin(dpi - 1, int(dpi / over)));
        setResolution(image, dpi);
    }
    QPainter painter;
    if (!painter.begin(&image))
        return Drawn::Failed;
    paint(painter);
    return painter.end() ? Drawn::Yes : Drawn::Failed;
}

QString tooSmallText(const QSize &size, const QSize &needed)
{
    return QCoreApplication::translate("PlotPicture",
                                       "The plots shown cannot be drawn in %1 x %2 pixels: they "
                                       "need at least %3 x %4 pixels. No picture was written.")
        .arg(size.width())
        .arg(size.height())
        .arg(needed.width())
        .arg(needed.height());
}

} // namespace PlotPicture
