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
//     recording.readSamples(step);
//     use(recording.header(), recording.samples());

#include "signalsamples.h"
#include "vexaheader.h"
#include "vexareader.h"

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
    // for every signal. False, with refusal(), when the file cannot be shown.
    bool check();
    bool open(const QString &path) { return readHeader(path) && check(); }

    // The header read by readHeader(); after check() the file's checked one.
    const VexaHeader &header() const { return m_header; }
    // Signals named like a microphone whose samples can be played, in table order.
    QVector<int> audioCandidates() const;

    // How often readSamples() reports progress: about twenty times.
    int progressSteps() const;
    // Reads every sample of every signal once, packet by packet in file
    // order, with each signal's block summary built on the way, calling
    // progress between packets progressSteps() times.
    void readSamples(const std::function<void()> &progress = {});
    // One entry per signal, with room made by check() and filled by readSamples().
    const QVector<SignalSamples> &samples() const { return m_samples; }
    // Hands the samples over and forgets them.
    QVector<SignalSamples> takeSamples();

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
};

#endif // RECORDINGREADER_H
