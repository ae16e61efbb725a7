#include "mjpegavi.h"

#include "filewrite.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QVector>
#include <QtEndian>

namespace MjpegAvi {

namespace {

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

void putFourcc(QByteArray &out, const char *fourcc)
{
    out.append(fourcc, 4);
}

QByteArray chunk(const char *fourcc, const QByteArray &data)
{
    QByteArray out;
    putFourcc(out, fourcc);
    put32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.append('\0');
    return out;
}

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
        QPainter painter(&image);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(frame));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(80);
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

} // namespace

QColor frameColor(int frame)
{
    return QColor::fromHsv((frame * 37) % 360, 200, 200);
}

bool write(const QString &path, int frames, int fps, QSize size)
{
    if (frames < 1 || fps < 1 || size.isEmpty())
        return false;
    QVector<QByteArray> jpegs;
    int largest = 0;
    for (int i = 0; i < frames; ++i) {
        jpegs.append(jpegFrame(i, size));
        if (jpegs.last().isEmpty())
            return false;
        largest = qMax(largest, jpegs.last().size());
    }

    QByteArray avih;
    put32(avih, quint32(1000000 / fps)); // microseconds per frame
    put32(avih, quint32(largest * fps)); // max bytes per second
    put32(avih, 0); // padding granularity
    put32(avih, 0x10); // AVIF_HASINDEX
    put32(avih, quint32(frames));
    put32(avih, 0); // initial frames
    put32(avih, 1); // streams
    put32(avih, quint32(largest));
    put32(avih, quint32(size.width()));
    put32(avih, quint32(size.height()));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh;
    putFourcc(strh, "vids");
    putFourcc(strh, "MJPG");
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
    putFourcc(strf, "MJPG");
    put32(strf, quint32(size.width() * size.height() * 3));
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    const QByteArray hdrl
        = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi;
    QByteArray idx1;
    for (const QByteArray &jpeg : qAsConst(jpegs)) {
        putFourcc(idx1, "00dc");
        put32(idx1, 0x10); // AVIIF_KEYFRAME
        put32(idx1, quint32(4 + movi.size())); // from the 'movi' type code
        put32(idx1, quint32(jpeg.size()));
        movi.append(chunk("00dc", jpeg));
    }

    QByteArray riff;
    putFourcc(riff, "AVI ");
    riff.append(hdrl);
    riff.append(list("movi", movi));
    riff.append(chunk("idx1", idx1));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = chunk("RIFF", riff);
    return commitSaveFile(file, file.write(bytes) == bytes.size());
}

} // namespace MjpegAvi
