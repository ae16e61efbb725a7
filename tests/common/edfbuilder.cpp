/*
 * Turns a File description into the bytes of an EDF or BDF file: a header of fixed-width text
 * fields, then the data records. Field texts go in unchecked apart from being cut or padded to
 * width, which is how malformed files can be made. The counts in the header texts also steer the
 * generated samples, so changing such a text changes the data too.
 */
#include "edfbuilder.h"

#include "filebytes.h"

#include <QDir>
#include <QtDebug>

namespace EdfBuilder {

namespace {

// A field of exactly `width` characters: cut, or padded with blanks.
QByteArray padded(const QByteArray &text, int width)
{
    QByteArray out = text.left(width);
    out.append(QByteArray(width - out.size(), ' '));
    return out;
}

} // namespace

Channel channel(const QByteArray &label, int samples)
{
    Channel c;
    c.label = label;
    c.samples = QByteArray::number(samples);
    return c;
}

File edf()
{
    File f;
    f.channels = {channel("Fp1", 4), channel("Fp2", 2)};
    f.channels[0].transducer = "AgAgCl electrode";
    f.channels[0].prefiltering = "HP:0.1Hz LP:75Hz";
    return f;
}

File bdf()
{
    File f = edf();
    f.idCode = "\xFF";
    f.idText = "BIOSEMI";
    f.reserved = "24BIT";
    f.sampleBytes = 3;
    for (Channel &c : f.channels) {
        // The full signed 24-bit range. The physical limits stay as in edf(), so one digital step
        // stands for a smaller physical one.
        c.digMin = "-8388608";
        c.digMax = "8388607";
    }
    return f;
}

qint32 sampleValue(int channel, int record, int sample)
{
    // Channel 1, record 2, sample 1 gives 1202, returned as -1202. Magnitudes stay distinct for up
    // to 10 records of up to 100 samples.
    const qint32 v = 1000 * channel + 100 * record + sample + 1;
    return sample % 2 ? -v : v;
}

QByteArray littleEndian(qint64 v, int n)
{
    QByteArray out;
    // The unsigned cast keeps the shift well defined for negative values: -2 in two bytes becomes
    // FE FF. n must not exceed 8.
    for (int i = 0; i < n; ++i)
        out.append(char((quint64(v) >> (8 * i)) & 0xFF));
    return out;
}

QByteArray headerBytes(const File &f)
{
    const int ns = f.channels.size();
    QByteArray h;
    h.append(padded(f.idCode, 1));
    h.append(padded(f.idText, 7));
    h.append(padded(f.patient, 80));
    h.append(padded(f.recording, 80));
    h.append(padded(f.startDate, 8));
    h.append(padded(f.startTime, 8));
    // Computed only when the text is null, 768 for two channels; a non-null empty text is written
    // as blanks.
    h.append(padded(f.headerBytes.isNull() ? QByteArray::number(256 * (ns + 1)) : f.headerBytes,
                    8));
    h.append(padded(f.reserved, 44));
    h.append(padded(f.recordCount, 8));
    h.append(padded(f.recordDuration, 8));
    h.append(padded(f.channelCount.isNull() ? QByteArray::number(ns) : f.channelCount, 4));
    // The layout groups by field, not by channel: all labels, then all transducers, and so on. The
    // widths add up to 256 bytes per channel.
    auto all = [&](QByteArray Channel::*member, int width) {
        for (const Channel &c : f.channels)
            h.append(padded(c.*member, width));
    };
    all(&Channel::label, 16);
    all(&Channel::transducer, 80);
    all(&Channel::dimension, 8);
    all(&Channel::physMin, 8);
    all(&Channel::physMax, 8);
    all(&Channel::digMin, 8);
    all(&Channel::digMax, 8);
    all(&Channel::prefiltering, 80);
    all(&Channel::samples, 8);
    all(&Channel::reserved, 32);
    return h;
}

QByteArray dataBytes(const File &f)
{
    if (!f.data.isNull())
        return f.data;
    QByteArray d;
    // Text that is no number counts as 0 and, like a negative count, yields no samples.
    const int records = f.recordCount.trimmed().toInt();
    for (int r = 0; r < records; ++r)
        for (int c = 0; c < f.channels.size(); ++c)
            for (int i = 0; i < f.channels[c].samples.trimmed().toInt(); ++i)
                d.append(littleEndian(sampleValue(c, r, i), f.sampleBytes));
    return d;
}

QByteArray bytes(const File &f)
{
    return headerBytes(f) + dataBytes(f);
}

QString writeInto(const QString &folder, const File &f, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    // A failure only warns; the path is returned either way.
    if (!writeFileBytes(path, bytes(f)))
        qWarning() << "EdfBuilder: cannot write" << path;
    return path;
}

} // namespace EdfBuilder
