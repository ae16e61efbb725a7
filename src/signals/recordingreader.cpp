#include "recordingreader.h"

#include "vexavalue.h"

namespace {

bool isAudioName(const QString &name)
{
    return name.contains(QLatin1String("microphone"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("audio"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("mic"), Qt::CaseInsensitive);
}

SignalSamples::Type sampleType(const SignalDescriptor &d)
{
    return SignalSamples::typeFor(VexaValue::typeFromInt(int(d.valueType)), d.sampleSize);
}

// Packets between two progress reports.
quint32 progressInterval(quint32 packets)
{
    return quint32(qMax(1, qRound(packets / 20.0)));
}

} // namespace

bool RecordingReader::refuse(const QString &text, const VexaString &reason)
{
    m_refusal = text;
    m_reason = reason.toQString();
    m_samples.clear();
    return false;
}

bool RecordingReader::readHeader(const QString &path)
{
    m_path = path;
    m_refusal.clear();
    m_reason.clear();
    m_samples.clear();
    m_reader.close();
    m_header = VexaHeader();
    if (!m_header.load(VexaString(path)))
        return refuse(tr("Failed to load file header"), m_header.lastError());
    if (m_header.signalCount() == 0)
        return refuse(tr("The file you are trying to open does not contain any data!"));
    return true;
}

bool RecordingReader::check()
{
    if (!m_reader.setFile(VexaString(m_path)))
        return refuse(tr("Failed to load file header"), m_reader.lastError());
    if (!m_reader.checkIntegrity())
        return refuse(tr("The file you are trying to open is the valid vexa file but the header "
                         "is corrupted.")
                          + QLatin1Char('\n') + tr("Use VodaDiviDidazu module to reconstruct it."),
                      m_reader.lastError());
    m_header = m_reader.header();
    if (m_header.packetCount() == 0 || m_header.signalCount() == 0)
        return refuse(tr("The file you are trying to open does not contain any data!"));
    // Every signal must fit in memory in its own width before the caller
    // gives up what it shows.
    const int signalCount = int(m_header.signalCount());
    m_samples.resize(signalCount);
    for (int i = 0; i < signalCount; ++i) {
        const SignalDescriptor d = m_header.signal(unsigned(i));
        if (!m_samples[i].allocate(sampleType(d),
                                   qint64(m_header.signalSampleCount(unsigned(i)))))
            return refuse(tr("The file you are trying to open is too large to be shown."));
    }
    return true;
}

QVector<int> RecordingReader::audioCandidates() const
{
    QVector<int> candidates;
    for (unsigned i = 0; i < m_header.signalCount(); ++i) {
        const SignalDescriptor d = m_header.signal(i);
        if (isAudioName(d.name.toQString()) && SignalSamples::canBeAudio(sampleType(d)))
            candidates.append(int(i));
    }
    return candidates;
}

int RecordingReader::progressSteps() const
{
    const quint32 packets = m_header.packetCount();
    return packets == 0 ? 0 : int((packets - 1) / progressInterval(packets));
}

void RecordingReader::readSamples(const std::function<void()> &progress)
{
    const int signalCount = m_samples.size();
    if (signalCount == 0)
        return;
    QVector<int> perPacket(signalCount);
    for (int s = 0; s < signalCount; ++s)
        perPacket[s] = int(m_header.signal(unsigned(s)).samplesPerPacket);
    m_reader.setReadSize(5242880);
    const quint32 packets = m_header.packetCount();
    const quint32 interval = progressInterval(packets);
    SignalSamples *targets = m_samples.data();
    for (quint32 p = 0; p < packets; ++p) {
        if (p > 0 && p % interval == 0 && progress)
            progress();
        for (int s = 0; s < signalCount; ++s) {
            const int n = perPacket.at(s);
            const quint64 first = quint64(p) * quint64(n);
            if (!targets[s].append(m_reader, s, first, n)) {
                // The file changed since check(): sample by sample, getSample
                // either reads them after all or stops with its error.
                for (int k = 0; k < n; ++k)
                    targets[s].append(m_reader.getSample(s, int(first) + k));
            }
        }
    }
    for (int s = 0; s < signalCount; ++s)
        targets[s].finish();
    m_reader.close();
}

QVector<SignalSamples> RecordingReader::takeSamples()
{
    QVector<SignalSamples> samples;
    samples.swap(m_samples);
    return samples;
}
