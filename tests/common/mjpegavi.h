#ifndef MJPEGAVI_H
#define MJPEGAVI_H

// A short video for the video player's tests, written without any outside
// program: an AVI file holding one MJPEG stream whose frames are JPEG images
// made with QImage, and if asked a PCM sound stream. Frame n is filled with a
// colour of its own and shows its number, so a decoded frame tells where the
// player is.

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace MjpegAvi {

// The colour of frame n.
QColor frameColor(int frame);

struct Streams
{
    int frames = 50; // also the length of the sound, with fps
    int fps = 25;
    QSize size = QSize(160, 120);
    // The codec the video stream says it holds: another FourCC makes a
    // picture no decoder takes, of the same JPEG frames.
    QByteArray fourcc = QByteArrayLiteral("MJPG");
    bool picture = true; // false: no video stream at all
    bool sound = false; // 16-bit mono PCM at 8000 Hz, a quiet tone
};

// False when the file could not be written.
bool write(const QString &path, const Streams &streams);
// Only a picture: `frames` frames of `size` at `fps` frames per second.
bool write(const QString &path, int frames, int fps, QSize size = QSize(160, 120));

} // namespace MjpegAvi

#endif // MJPEGAVI_H
