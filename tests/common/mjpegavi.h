#ifndef MJPEGAVI_H
#define MJPEGAVI_H

// A short video for the video player's tests, written without any outside
// program: an AVI file holding one MJPEG stream whose frames are JPEG images
// made with QImage. Frame n is filled with a colour of its own and shows its
// number, so a decoded frame tells where the player is.

#include <QColor>
#include <QSize>
#include <QString>

namespace MjpegAvi {

// The colour of frame n.
QColor frameColor(int frame);

// Writes `frames` frames of `size` at `fps` frames per second; false when the
// file could not be written.
bool write(const QString &path, int frames, int fps, QSize size = QSize(160, 120));

} // namespace MjpegAvi

#endif // MJPEGAVI_H
