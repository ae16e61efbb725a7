#ifndef EDFBUILDER_H
#define EDFBUILDER_H

// Writes EDF and BDF files field by field from the published layout, with any
// field's text as given (also malformed ones), and records whose samples are
// known: sample i of channel c in record r is sampleValue(c, r, i) unless the
// test sets the data bytes itself.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace EdfBuilder {

struct Channel
{
    QByteArray label;
    QByteArray transducer;
    QByteArray dimension = "uV";
    QByteArray physMin = "-3200";
    QByteArray physMax = "3200";
    QByteArray digMin = "-32768";
    QByteArray digMax = "32767";
    QByteArray prefiltering;
    QByteArray samples = "4";
    QByteArray reserved;
};

struct File
{
    QByteArray idCode = "0"; // one byte: "0" (EDF) or "\xFF" (BDF)
    QByteArray idText;
    QByteArray patient = "X X X X";
    QByteArray recording = "Startdate X X X X";
    QByteArray startDate = "01.02.03";
    QByteArray startTime = "04.05.06";
    QByteArray headerBytes; // empty: 256 x (channels + 1)
    QByteArray reserved;
    QByteArray recordCount = "3";
    QByteArray recordDuration = "1";
    QByteArray channelCount; // empty: the number of channels
    QVector<Channel> channels;
    // Bytes after the header; null: recordCount records of sampleValue()s in
    // sampleBytes-wide samples.
    QByteArray data;
    int sampleBytes = 2;
};

// A channel with the given label and samples per record.
Channel channel(const QByteArray &label, int samples);
// Two channels ("Fp1" of 4, "Fp2" of 2 samples per record) over three records of 1 s.
File edf();
// The same layout as BDF: 0xFF, "BIOSEMI", "24BIT", 3-byte samples, 24-bit digital range.
File bdf();

// A value that tells channel, record and sample apart, inside 16-bit range
// and negative for odd samples, so sign handling shows.
qint32 sampleValue(int channel, int record, int sample);

// n bytes of v, least significant first (two's complement).
QByteArray littleEndian(qint64 v, int n);

QByteArray headerBytes(const File &f);
QByteArray dataBytes(const File &f);
QByteArray bytes(const File &f);
// Writes f as folder/name and returns the path (a warning when that failed).
QString writeInto(const QString &folder, const File &f, const QString &name = "rec.edf");

} // namespace EdfBuilder

#endif // EDFBUILDER_H
