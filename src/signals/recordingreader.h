#ifndef RECORDINGREADER_H
#define RECORDINGREADER_H

// Reading a data file for display, without a window: the checks that may
// refuse it (with the text a user is shown and the reason the data core
// found), the samples of every signal in their stored width, and the signals
// that could be played as audio. The steps are separate so that a window can
// show progress and ask its questions between them:
//
//     RecordingReader recording;
//     if (!recording.open(path))
//         tell(recording.refusal(), recording.reason());
//     if (!recording.readSamples(step))
//         tell(recording.refusal(), recording.reason());
//     use(recording.header(), recording.samples());
//
// From check() to the end of readSamples() the file is read through one
// open file, so a file that another program cuts or replaces meanwhile is
// never read in part from each; it is refused.

#include "memorycheck.h"
#include "signalsamples.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <functional>

class RecordingReader
{
    Q_DECLARE_TR_FUNCTIONS(RecordingReader)

public:
    // Reads the header alone, enough to size a progress display. False, with
    // refusal(), when it cannot be read or lists no signals.
    bool readHeader(const QString &path);
    // Opens the samples, checks the file against its header and makes room
    // for every signal. False, with refusal(), when the file cannot be shown:
    // also where a signal holds more samples than a vector holds, or the
    // memory it takes to load it (bytesToLoad, with the audio player's copy
    // of a microphone that the sound device can play) is not there.
    // released: the bytes the caller gives back before the samples are read
    // (the recording it shows now). The memory stays reserved for the load
    // until readSamples() has filled it, but for the audio copy, which is
    // the caller's to make: until the reader is used again or destroyed.
    bool check(quint64 released = 0);
    bool open(const QString &path) { return readHeader(path) && check(); }

    // Bytes a recording of this header takes when shown: every signal's
    // samples in their stored width with their summaries, and the audio
    // player's copy of signal audioSignal (-1: none).
    static quint64 bytesToShow(const VexaHeader &header, int audioSignal);
    // Bytes its load takes at its height, what check() asks for: those, the
    // blocks' summaries made while reading, and a few MB besides (the
    // reading threads' blocks, the plots).
    static quint64 bytesToLoad(const VexaHeader &header, int audioSignal);
    // The format in which the audio player plays signal `signal`.
    static QAudioFormat audioFormat(const VexaHeader &header, int signal);

    // The header read by readHeader(); after check() the file's checked one.
    const VexaHeader &header() const { return m_header; }
    // Signals named like a microphone whose samples can be played, in table order.
    QVector<int> audioCandidates() const;

    // How often readSamples() reports progress: about twenty times.
    int progressSteps() const;
    // Reads every sample of every signal once, in blocks of whole packets
    // that a few threads share out, each signal's block summary built on the
    // way. Calls progress on the calling thread progressSteps() times, as the
    // packets are done. When progress returns false the reading stops, what
    // was read is dropped and the result is false. A file cut, replaced or
    // written since check() is refused: false, with refusal(), nothing kept.
    bool readSamples(const std::function<bool()> &progress = {});
    // Bytes of whole packets that one thread reads at once (512 KiB). Where
    // the fewest packets a block may hold (each signal's samples starting a
    // summary block) take more than sixteen times that, the packets are read
    // through the data core's window on the calling thread instead. Tests
    // choose small blocks.
    void setBlockBytes(quint64 bytes) { m_blockBytes = qMax<quint64>(1, bytes); }
    // One entry per signal, with room made by check() and filled by readSamples().
    const QVector<SignalSamples> &samples() const { return m_samples; }
    // Hands the samples over and forgets them.
    QVector<SignalSamples> takeSamples();

    // The refusal of a load whose memory the system would not give, where an
    // allocation failed on the way, as a user is told it.
    static QString noMemoryText();

    // Where a load allocates what it holds: a test may make it fail there, on
    // the thread that gets there, by throwing std::bad_alloc (nullptr: none).
    enum class Allocation { SampleVectors, BlockSummary };
    using AllocationFault = void (*)(Allocation where);
    static void setAllocationFault(AllocationFault fault);

    // Why the file was refused, as a user is told it, and what the data core
    // found wrong (empty when it found nothing).
    const QString &refusal() const { return m_refusal; }
    const QString &reason() const { return m_reason; }

private:
    bool refuse(const QString &text, const VexaString &reason = VexaString());

    QString m_path;
    VexaHeader m_header;
    VexaReader m_reader;
    QVector<SignalSamples> m_samples;
    QString m_refusal;
    QString m_reason;
    quint64 m_blockBytes = 512 << 10;
    MemoryReservation m_memory;
    quint64 m_audioCopyBytes = 0; // of m_memory, the audio player's copy
};

#endif // RECORDINGREADER_H
