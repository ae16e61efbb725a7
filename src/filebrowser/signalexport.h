#ifndef SIGNALEXPORT_H
#define SIGNALEXPORT_H

// Writing every sample of one signal of a data file into a file of its own:
// text (one value per line), raw binary (a kind byte and a size byte, then
// the samples little-endian) or a mono PCM WAV file. No widgets: the File
// browser adds the dialogs, the progress and the messages.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

class QIODevice;
class QLocale;
class VexaHeader;
class VexaReader;
struct SignalDescriptor;

namespace SignalExport {

enum class Format { Text, Raw, Wave };

// The writer a chosen file-dialog filter selects: the text filter, the binary
// filter, anything else WAV.
Format formatForFilter(const QString &chosen, const QString &textFilter,
                       const QString &rawFilter);
// "txt", "bin" or "wav".
QString suffix(Format format);
// The data file's folder, its name up to the first '.', a blank and the
// signal's short name, without a suffix.
QString proposedName(const QString &dataFile, const QString &shortName);

// Samples per packet times packets.
quint64 sampleTotal(const VexaHeader &header, int signal);

// Why a signal cannot be written in a format.
enum class Refusal {
    None,
    NoRawForm, // object, unknown, or a float neither 4 nor 8 bytes wide
    NotInteger, // WAV holds integers only
    TooLongForWave, // the data would pass the 4 GiB a RIFF size holds
    RateTooHighForWave // the rate or byte rate does not fit the header
};
Refusal rawRefusal(const SignalDescriptor &signal);
Refusal waveRefusal(const VexaHeader &header, int signal);

// The WAV file's fields for a signal.
struct WaveFormat
{
    quint32 sampleRate = 0; // Hz, truncated
    quint32 bytesPerSample = 0; // 1 or 2
    quint64 dataBytes = 0;
};
WaveFormat waveFormat(const VexaHeader &header, int signal);
// The 44-byte RIFF header.
QByteArray waveHeader(const WaveFormat &format);

// Samples between progress calls of the text and raw writers: a hundredth
// of the total, at least 1. The WAV writer calls it before each block.
quint64 progressInterval(quint64 total);
constexpr quint64 WaveBlock = 5000;

// Called with the number of samples written before each step; false stops
// the writer.
using Progress = std::function<bool(quint64 done)>;

enum class Result { Done, Cancelled, Refused, ReadFailed, WriteFailed };

// Each writer reads the signal through the reader (its buffer set by the
// caller) and writes to out, which the caller opened. On ReadFailed the
// reader's lastError() says why, on WriteFailed out's errorString().
// Calibrated signals are written in the locale's fixed form with 3 decimals,
// other values as printValue writes them.
Result writeText(VexaReader &reader, int signal, QIODevice &out, const QLocale &locale,
                 const Progress &progress);
Result writeRaw(VexaReader &reader, int signal, QIODevice &out, const Progress &progress);
Result writeWave(VexaReader &reader, int signal, QIODevice &out, const Progress &progress);

} // namespace SignalExport

#endif // SIGNALEXPORT_H
