#ifndef PLOTPICTURE_H
#define PLOTPICTURE_H

// Pictures of plots at a size the user chose (the Signals browser's "Export
// current view", the saccade profile's and the main sequence's "Screenshot").
// A plot's text and margins follow the resolution it is drawn at, so a small
// picture at a screen's high resolution may leave its plots no room: it is
// then drawn at a lower resolution, down to kLeastDpi, with smaller text
// rather than not at all, and where even that cannot hold the plots nothing
// is drawn and the size that would is given. The picture keeps the screen's
// resolution, which its file records, whatever it was drawn at: the same
// picture prints at the same size on every desktop.

#include <QSize>
#include <QString>
#include <functional>

class QImage;
class QPaintDevice;
class QPainter;

namespace PlotPicture {

// The least resolution plots are drawn at: a point a pixel, the smallest
// text still read.
const int kLeastDpi = 72;

// The least size of a picture that holds the plots drawn on device, at its
// resolution (its size gives the width their legends are laid out for).
using LeastSize = std::function<QSize(const QPaintDevice &device)>;

enum class Drawn { Yes, TooSmall, Failed };

// Draws into image (at its size and resolution, the screen's) with paint,
// at the highest resolution from the image's own down to kLeastDpi at which
// the plots fit (least), a step to where they would just fit first. TooSmall
// where they fit at none: nothing is drawn and *needed is the image's size
// grown to the least that holds them at kLeastDpi. Failed where the image
// could not be painted on. The image keeps its own resolution afterwards.
Drawn draw(QImage &image, const LeastSize &least, const std::function<void(QPainter &)> &paint,
           QSize *needed);

// What the user is told where the plots fit a picture of `size` at no
// resolution (TooSmall): `needed` would do, and nothing was written.
QString tooSmallText(const QSize &size, const QSize &needed);

} // namespace PlotPicture

#endif // PLOTPICTURE_H
