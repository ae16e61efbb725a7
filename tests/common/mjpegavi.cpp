/*
 * Assembles a complete AVI file in memory and saves it in one write. The frames and the sound are
 * made first, because the headers state the size of the largest chunk. The stream headers, the
 * interleaved data and the index then follow in that order inside one RIFF chunk. The small put
 * functions append fields in file order, so the order of calls in write() is the file's layout.
 */
#include "mjpegavi.h"

#include "filewrite.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QVector>
#include <QtEndian>
#include <cmath>

namespace MjpegAvi {

namespace {

const int soundRate = 8000;

// RIFF is little-endian throughout.
void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// Copies exactly four bytes, so the string must have at least four; write() checks this for the
// caller's codec.
void putFourcc(QByteArray &out, const char *fourcc)
{
    out.append(fourcc, 4);
}

QByteArray chunk(const char *fourcc, const QByteArray &data)
{
    QByteArray out;
    putFourcc(out, fourcc);
    // The size leaves out the eight header bytes and the padding byte that brings odd data to an
    // even length. Three bytes of data are stated as 3 but take up 12 with header and padding.
    put32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.append('\0');
    return out;
}

// A list is a chunk whose data starts with a type code, so its stated size includes those four
// bytes.
QByteArray list(const char *type, const QByteArray &content)
{
    QByteArray data;
    putFourcc(data, type);
    data.append(content);
    return chunk("LIST", data);
}

QByteArray jpegFrame(int frame, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(frameColor(frame));
    {
        // The inner scope ends the painter before the image is read for writing.
        QPainter painter(&image);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(frame));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(80);
    // An empty array signals the failure, for example when Qt's JPEG plugin is missing, and makes
    // write() give up.
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

} // namespace

QColor frameColor(int frame)
{
    // 37 and 360 share no divisor, so 360 frames pass before a hue repeats. Frames 0, 1 and 10
    // have hues 0, 37 and 10.
    return QColor::fromHsv((frame * 37) % 360, 200, 200);
}

bool write(const QString &path, const Streams &streams)
{
    const int frames = streams.frames;
    const int fps = streams.fps;
    const QSize size = streams.size;
    // Everything is checked before any work: fps is a divisor below, and a file needs at least one
    // stream.
    if (frames < 1 || fps < 1 || size.isEmpty() || streams.fourcc.size() != 4
        || (!streams.picture && !streams.sound))
        return false;
    QVector<QByteArray> jpegs;
    int largest = 0;
    for (int i = 0; streams.picture && i < frames; ++i) {
        jpegs.append(jpegFrame(i, size));
        if (jpegs.last().isEmpty())
            return false;
        largest = qMax(largest, jpegs.last().size());
    }
    // The sound of frame n: the samples up to its end less those before it.
    QVector<QByteArray> sounds;
    // The sample index runs on from frame to frame, which keeps the tone unbroken.
    for (int i = 0, sample = 0; streams.sound && i < frames; ++i) {
        QByteArray pcm;
        // The end is computed from the start of the sound, so rounding does not add up. At 30 fps
        // the frames get 266, 267 and 267 samples, 800 in all for a tenth of a second. The product
        // is 64-bit so that a long video does not overflow it.
        for (const int end = int(qint64(i + 1) * soundRate / fps); sample < end; ++sample)
            put16(pcm, quint16(qint16(1000 * std::sin(2 * M_PI * 440 * sample / soundRate))));
        sounds.append(pcm);
        largest = qMax(largest, pcm.size());
    }
    const int streamCount = (streams.picture ? 1 : 0) + (streams.sound ? 1 : 0);
    const QSize shown = streams.picture ? size : QSize(0, 0);

    QByteArray avih;
    put32(avih, quint32(1000000 / fps)); // microseconds per frame
    // An upper bound: every chunk is counted as if it were as large as the largest one.
    put32(avih, quint32(largest * fps * streamCount)); // max bytes per second
    put32(avih, 0); // padding granularity
    put32(avih, 0x10); // AVIF_HASINDEX
    put32(avih, quint32(frames));
    put32(avih, 0); // initial frames
    put32(avih, quint32(streamCount));
    put32(avih, quint32(largest));
    put32(avih, quint32(shown.width()));
    put32(avih, quint32(shown.height()));
    // Four reserved fields complete the 56 bytes of the main header.
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray streamLists;
    // The picture's list comes first, which makes it stream 0; the chunk ids below rely on this.
    if (streams.picture) {
        QByteArray strh;
        putFourcc(strh, "vids");
        putFourcc(strh, streams.fourcc.constData());
        put32(strh, 0); // flags
        put16(strh, 0); // priority
        put16(strh, 0); // language
        put32(strh, 0); // initial frames
        put32(strh, 1); // scale
        put32(strh, quint32(fps)); // rate: fps frames per second
        put32(strh, 0); // start
        put32(strh, quint32(frames)); // length
        put32(strh, quint32(largest));
        put32(strh, 0xFFFFFFFFu); // quality: default
        put32(strh, 0); // sample size: varies
        // The frame rectangle: left, top, right and bottom.
        put16(strh, 0);
        put16(strh, 0);
        put16(strh, quint16(size.width()));
        put16(strh, quint16(size.height()));

        QByteArray strf; // BITMAPINFOHEADER
        put32(strf, 40);
        put32(strf, quint32(size.width()));
        put32(strf, quint32(size.height()));
        put16(strf, 1); // planes
        put16(strf, 24); // bits per pixel
        putFourcc(strf, streams.fourcc.constData());
        // The size a frame has once decoded to 24 bits per pixel, not that of the JPEG.
        put32(strf, quint32(size.width() * size.height() * 3));
        for (int i = 0; i < 4; ++i)
            put32(strf, 0);
        streamLists += list("strl", chunk("strh", strh) + chunk("strf", strf));
    }
    if (streams.sound) {
        const int blockAlign = 2; // one 16-bit channel
        QByteArray strh;
        putFourcc(strh, "auds");
        put32(strh, 0); // handler: none for PCM
        put32(strh, 0); // flags
        put16(strh, 0); // priority
        put16(strh, 0); // language
        put32(strh, 0); // initial frames
        // Rate divided by scale gives samples per second: 16000 / 2 = 8000.
        put32(strh, quint32(blockAlign)); // scale
        put32(strh, quint32(soundRate * blockAlign)); // rate: bytes per second
        put32(strh, 0); // start
        // The same rounding as for the last frame's end above, so the length matches the samples
        // written. 50 frames at 25 fps give 16000.
        put32(strh, quint32(qint64(frames) * soundRate / fps)); // length in samples
        put32(strh, quint32(largest));
        put32(strh, 0xFFFFFFFFu); // quality: default
        put32(strh, quint32(blockAlign)); // sample size
        for (int i = 0; i < 4; ++i)
            put16(strh, 0); // frame rectangle
        QByteArray strf; // WAVEFORMATEX
        put16(strf, 1); // PCM
        put16(strf, 1); // channels
        put32(strf, quint32(soundRate));
        put32(strf, quint32(soundRate * blockAlign));
        put16(strf, quint16(blockAlign));
        put16(strf, 16); // bits per sample
        put16(strf, 0); // no extra bytes
        streamLists += list("strl", chunk("strh", strh) + chunk("strf", strf));
    }

    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + streamLists);

    QByteArray movi;
    QByteArray idx1;
    const auto addChunk = [&](const char *id, const QByteArray &data) {
        // The index entry is written before the data is appended, since movi's size at that moment
        // is the chunk's offset. The first chunk is at 4; if it holds 1001 bytes, the next is at 4
        // + 8 + 1001 + 1 = 1014.
        putFourcc(idx1, id);
        put32(idx1, 0x10); // AVIIF_KEYFRAME
        put32(idx1, quint32(4 + movi.size())); // from the 'movi' type code
        put32(idx1, quint32(data.size()));
        movi.append(chunk(id, data));
    };
    // Each frame's picture is followed by its sound, so a player can read both streams in step.
    for (int i = 0; i < frames; ++i) {
        if (streams.picture)
            addChunk("00dc", jpegs.at(i));
        if (streams.sound)
            addChunk(streams.picture ? "01wb" : "00wb", sounds.at(i));
    }

    QByteArray riff;
    putFourcc(riff, "AVI ");
    riff.append(hdrl);
    riff.append(list("movi", movi));
    riff.append(chunk("idx1", idx1));

    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = chunk("RIFF", riff);
    // A short write is passed on as false rather than returned at once, so commitSaveFile learns
    // the outcome either way.
    return commitSaveFile(file, file.write(bytes) == bytes.size());
}

bool write(const QString &path, int frames, int fps, QSize size)
{
    Streams streams;
    streams.frames = frames;
    streams.fps = fps;
    streams.size = size;
    return write(path, streams);
}

} // namespace MjpegAvi
