#include "recordingreader.h"

#include "audiosink.h"
#include "filewrite.h"
#include "vexavalue.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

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

// Threads that read blocks at once, the calling one included.
const int mostThreads = 4;

std::atomic<RecordingReader::AllocationFault> allocationFault {nullptr};

void mayFail(RecordingReader::Allocation where)
{
    if (const RecordingReader::AllocationFault fault = allocationFault.load())
        fault(where);
}

// Packets between two progress reports.
quint32 progressInterval(quint32 packets)
{
    return quint32(qMax(1, qRound(packets / 20.0)));
}

} // namespace

bool RecordingReader::refuse(const QString &text, const VexaString &reason)
{
    // A save cut off in the file may have left its older bytes whole.
    m_refusal = withOlderCopies(text, m_path);
    m_reason = reason.toQString();
    m_samples.clear();
    m_reader.close();
    m_memory.release();
    return false;
}

bool RecordingReader::readHeader(const QString &path)
{
    m_path = path;
    m_refusal.clear();
    m_reason.clear();
    m_samples.clear();
    m_reader.close();
    m_memory.release();
    m_header = VexaHeader();
    if (!m_header.load(VexaString(path)))
        return refuse(tr("Failed to load file header"), m_header.lastError());
    if (m_header.signalCount() == 0)
        return refuse(tr("The file you are trying to open does not contain any data!"));
    return true;
}

bool RecordingReader::check(quint64 released)
{
    if (!m_reader.setFile(VexaString(m_path), VexaReader::Access::Held))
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
    const QString tooLarge = tr("The file you are trying to open is too large to be shown.");
    const int signalCount = int(m_header.signalCount());
    for (int i = 0; i < signalCount; ++i) {
        const SignalDescriptor d = m_header.signal(unsigned(i));
        const quint64 count = m_header.signalSampleCount(unsigned(i));
        const qint64 most = SignalSamples::mostSamples(sampleType(d));
        if (count > quint64(most))
            return refuse(
                tooLarge + QLatin1Char('\n')
                + tr("Its signal %1 holds %2 samples; the Signals browser holds at most "
                     "%3 samples of a signal of its type (%4 hours at its rate). A "
                     "shorter time range of the recording, saved through the File "
                     "browser's save wizard (\"Save as...\"), can be shown.")
                      .arg(d.name.toQString())
                      .arg(count)
                      .arg(most)
                      .arg(QString::number(most / m_header.signalFrequency(unsigned(i)) / 3600.0,
                                           'f', 1)));
    }
    // An allocation succeeds whatever memory there is: the memory must be
    // there before the samples fill it. The audio player copies the
    // candidate that may be chosen later, where the sound device plays it.
    const quint64 samples = bytesToLoad(m_header, -1);
    quint64 needed = samples;
    for (int candidate : audioCandidates()) {
        if (AudioSink::canPlay(audioFormat(m_header, candidate)))
            needed = std::max(needed, bytesToLoad(m_header, candidate));
    }
    m_audioCopyBytes = needed - samples;
    const QString memory = MemoryCheck::reserve(m_memory, needed, released);
    if (!memory.isEmpty())
        return refuse(tr("There is not enough memory to show the file you are trying to open.")
                      + QLatin1Char('\n') + memory);
    // The check counts what the system says; a limit may still be met on the
    // way (the threads' own memory, another program's meanwhile).
    const bool allocated = MemoryCheck::allocates([&] {
        mayFail(Allocation::SampleVectors);
        m_samples.resize(signalCount);
        for (int i = 0; i < signalCount; ++i) {
            const SignalDescriptor d = m_header.signal(unsigned(i));
            if (!m_samples[i].allocate(sampleType(d),
                                       qint64(m_header.signalSampleCount(unsigned(i)))))
                throw std::bad_alloc();
        }
    });
    return allocated || refuse(noMemoryText());
}

QString RecordingReader::noMemoryText()
{
    return tr("There is not enough memory to show the file you are trying to open.")
        + QLatin1Char('\n') + MemoryCheck::failedAllocationText();
}

void RecordingReader::setAllocationFault(AllocationFault fault)
{
    allocationFault = fault;
}

namespace {

// Bytes of a signal's summary: a minimum and a maximum of every block at both levels.
quint64 summaryBytes(quint64 samples)
{
    const quint64 blocks = (samples + PlotSummary::Block - 1) / PlotSummary::Block
        + (samples + PlotSummary::BigBlock - 1) / PlotSummary::BigBlock;
    return blocks * 2 * sizeof(double);
}

} // namespace

quint64 RecordingReader::bytesToLoad(const VexaHeader &header, int audioSignal)
{
    // The reading threads' blocks of packets, and what the window makes to
    // show any file (its plots): a few MB whatever the recording's length.
    quint64 bytes = bytesToShow(header, audioSignal) + (8 << 20);
    // Each block's own summaries, made on a reading thread and joined in
    // order, leave their memory with the allocator until the load ends.
    for (unsigned i = 0; i < header.signalCount(); ++i)
        bytes += summaryBytes(header.signalSampleCount(i));
    return bytes;
}

quint64 RecordingReader::bytesToShow(const VexaHeader &header, int audioSignal)
{
    quint64 bytes = 0;
    for (unsigned i = 0; i < header.signalCount(); ++i) {
        const quint64 n = header.signalSampleCount(i);
        const quint64 sample = quint64(SignalSamples::byteSize(sampleType(header.signal(i))));
        bytes += n * sample + summaryBytes(n);
        if (int(i) == audioSignal)
            bytes += n * sample;
    }
    return bytes;
}

QAudioFormat RecordingReader::audioFormat(const VexaHeader &header, int signal)
{
    const SignalDescriptor d = header.signal(unsigned(signal));
    QAudioFormat format;
    format.setChannelCount(1);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleSize(8 * int(d.sampleSize));
    format.setSampleRate(qRound(1000.0 / header.signalMSecs(unsigned(signal))));
    switch (VexaValue::typeFromInt(int(d.valueType))) {
    case 1:
        format.setSampleType(QAudioFormat::SignedInt);
        break;
    case 2:
        format.setSampleType(QAudioFormat::UnSignedInt);
        break;
    case 3:
        format.setSampleType(QAudioFormat::Float);
        break;
    default:
        format.setSampleType(QAudioFormat::Unknown);
    }
    return format;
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

namespace {

// One block of whole packets, read and decoded by one thread, with the
// summary of each signal's samples in it.
struct Block
{
    enum State { Waiting, Stored, Failed, NoMemory };
    quint64 first = 0;
    quint32 count = 0;
    State state = Waiting;
    std::vector<PlotSummary> parts;
};

// The blocks of a recording shared out among the calling thread and a few
// workers. A worker writes only the samples of its own blocks and their
// summaries, and uses the reader only through its const members; the calling
// thread reports progress, joins the summaries in packet order and reads
// what the workers could not.
class BlockLoad
{
public:
    BlockLoad(VexaReader &reader, QVector<SignalSamples> &targets)
        : m_reader(reader)
        , m_targets(targets.data())
        , m_signals(targets.size())
    {
    }
    ~BlockLoad() { stop(); }

    // Blocks of `perBlock` packets. threads: how many read them at once,
    // the calling one included; 0: the calling one alone, through the
    // reader's window.
    void start(quint32 packets, quint64 perBlock, int threads)
    {
        for (quint64 p = 0; p < packets; p += perBlock) {
            Block b;
            b.first = p;
            b.count = quint32(std::min<quint64>(perBlock, packets - p));
            m_blocks.push_back(std::move(b));
        }
        m_total = packets;
        m_windowed = threads == 0;
        m_bufferBytes = size_t(std::min<quint64>(perBlock, packets) * m_reader.frameSize());
        try {
            for (int i = 1; i < threads; ++i)
                m_workers.emplace_back([this] {
                    std::unique_ptr<unsigned char[]> buffer;
                    work(buffer, false);
                });
        } catch (const std::exception &) {
            // No more threads to be had: those there are share the blocks.
        }
    }
    // The calling thread's share: one block while there are any, else a
    // wait. Returns the packets done (stored or failed), once more than `seen`.
    quint64 help(quint64 seen)
    {
        work(m_buffer, true);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done > seen || m_done == m_total || m_stop; });
        return m_done;
    }
    // A block had no memory: the load stops reading.
    bool stopped() const { return m_stop; }
    // Joins the summaries of the blocks stored so far, in packet order.
    void joinSummaries()
    {
        while (m_joined < m_blocks.size()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_blocks[m_joined].state != Block::Stored)
                    return;
            }
            join(m_blocks[m_joined++]);
        }
    }
    void stop()
    {
        m_stop = true;
        for (std::thread &t : m_workers)
            t.join();
        m_workers.clear();
    }
    // After stop(): reads the blocks that failed through the reader's
    // window, joins every summary and ends them. False, with the reader's
    // lastError(), where a block cannot be read at all; false and noMemory()
    // where memory for one was refused.
    bool finish()
    {
        // Blocks left unread after one had no memory are not read now.
        for (const Block &b : m_blocks) {
            if (b.state == Block::NoMemory) {
                m_noMemory = true;
                return false;
            }
        }
        for (; m_joined < m_blocks.size(); ++m_joined) {
            Block &b = m_blocks[m_joined];
            if (b.state != Block::Stored && !readWindowed(b))
                return false;
            join(b);
        }
        for (int s = 0; s < m_signals; ++s)
            m_targets[s].finish();
        return true;
    }
    bool noMemory() const { return m_noMemory; }

private:
    void join(Block &b)
    {
        for (int s = 0; s < m_signals; ++s)
            m_targets[s].addSummary(b.parts[size_t(s)]);
        b.parts = std::vector<PlotSummary>();
    }
    // buffer: the thread's own, made at its first block. caller: the calling
    // thread, which takes one block at a time.
    void work(std::unique_ptr<unsigned char[]> &buffer, bool caller)
    {
        VexaString error;
        while (!m_stop) {
            const size_t i = m_next++;
            if (i >= m_blocks.size())
                break;
            Block &b = m_blocks[i];
            // A failed allocation is carried back to the calling thread,
            // which refuses the load: it would fail there as well.
            Block::State state = Block::Failed;
            try {
                if (m_windowed) {
                    state = readWindowed(b) ? Block::Stored : Block::Failed;
                } else {
                    if (!buffer)
                        buffer.reset(new unsigned char[m_bufferBytes]);
                    state = store(b, buffer.get(), error) ? Block::Stored : Block::Failed;
                }
            } catch (const std::bad_alloc &) {
                state = Block::NoMemory;
                b.parts = std::vector<PlotSummary>();
            } catch (const std::exception &) {
                state = Block::Failed; // read again in finish()
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                b.state = state;
                m_done += b.count;
                // The load is refused: no other block is read.
                if (state == Block::NoMemory)
                    m_stop = true;
            }
            m_changed.notify_all();
            if (caller)
                return;
        }
    }
    bool store(Block &b, unsigned char *buffer, VexaString &error) const
    {
        const VexaReader &shared = m_reader;
        if (!shared.readPackets(b.first, b.count, buffer, error))
            return false;
        mayFail(RecordingReader::Allocation::BlockSummary);
        b.parts.assign(size_t(m_signals), PlotSummary());
        for (int s = 0; s < m_signals; ++s) {
            if (!m_targets[s].storePackets(shared, s, buffer, b.first, int(b.count),
                                           b.parts[size_t(s)]))
                return false;
        }
        return true;
    }
    // On the calling thread only: the reader's window is its own.
    bool readWindowed(Block &b)
    {
        mayFail(RecordingReader::Allocation::BlockSummary);
        b.parts.assign(size_t(m_signals), PlotSummary());
        for (int s = 0; s < m_signals; ++s) {
            if (!m_targets[s].readPackets(m_reader, s, b.first, int(b.count), b.parts[size_t(s)]))
                return false;
        }
        return true;
    }

    VexaReader &m_reader;
    SignalSamples *const m_targets;
    const int m_signals;
    std::vector<Block> m_blocks; // their states under m_mutex
    std::vector<std::thread> m_workers;
    bool m_windowed = false;
    size_t m_bufferBytes = 0;
    std::unique_ptr<unsigned char[]> m_buffer; // the calling thread's
    std::atomic<size_t> m_next {0};
    std::atomic<bool> m_stop {false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_done = 0; // packets of the blocks done, under m_mutex
    quint64 m_total = 0;
    size_t m_joined = 0; // blocks whose summaries are joined
    bool m_noMemory = false;
};

} // namespace

bool RecordingReader::readSamples(const std::function<bool()> &progress)
{
    const int signalCount = m_samples.size();
    if (signalCount == 0)
        return true;
    m_reader.setReadSize(5242880);
    const quint32 packets = m_header.packetCount();
    const quint32 interval = progressInterval(packets);
    const int steps = progressSteps();
    // Blocks start where every signal's samples start a summary block, so
    // that each block is summarised on its own.
    quint64 align = 1;
    for (int s = 0; s < signalCount; ++s) {
        const quint64 n = m_reader.samplesPerPacket(s) % PlotSummary::Block;
        if (n != 0)
            align = std::max<quint64>(
                align, PlotSummary::Block / std::gcd<quint64>(n, PlotSummary::Block));
    }
    const quint64 frame = m_reader.frameSize();
    // A block stays in the cache while it is decoded (512 KiB loaded quicker
    // than 1 MiB and more); aligned, it may grow a little.
    quint64 perBlock = std::max<quint64>(1, m_blockBytes / frame);
    perBlock = (perBlock + align - 1) / align * align;
    int threads = int(
        std::min<quint64>({quint64(mostThreads), quint64(std::max(1, QThread::idealThreadCount())),
                           (packets + perBlock - 1) / perBlock}));
    if (frame * perBlock > 16 * m_blockBytes) {
        perBlock = align; // huge packets: through the reader's window
        threads = 0;
    }

    bool read = true;
    bool whole = true;
    bool noMemory = false;
    try {
        BlockLoad load(m_reader, m_samples);
        load.start(packets, perBlock, threads);
        int reported = 0;
        const quint64 filling = m_memory.bytes() - std::min(m_memory.bytes(), m_audioCopyBytes);
        for (quint64 done = 0; read && done < packets && !load.stopped();) {
            done = load.help(done);
            load.joinSummaries();
            // What is filled is used now, and the system counts it.
            m_memory.lowerTo(m_audioCopyBytes
                             + quint64(double(filling) * double(packets - done) / double(packets)));
            // Every step's packets are done before it is reported.
            for (; read && reported < steps && done >= quint64(reported + 1) * interval; ++reported)
                read = !progress || progress();
        }
        load.stop();
        if (read) {
            whole = load.finish();
            noMemory = load.noMemory();
        }
    } catch (const std::bad_alloc &) {
        noMemory = true; // on the calling thread; the workers are stopped
    }
    if (noMemory)
        return refuse(noMemoryText());
    // Every byte came from the one open file: it must still be the file the
    // name names, as it was when it was checked. Asked first, so that the
    // reason of a failed read is how the file changed where it did; a file
    // that did not change failed a read of its own (a failing disk).
    if (read && !m_reader.heldFileUnchanged())
        return refuse(
            tr("The file %1 changed while it was read.").arg(QFileInfo(m_path).fileName()),
            m_reader.lastError());
    if (read && !whole)
        return refuse(tr("The file %1 could not be read.").arg(QFileInfo(m_path).fileName()),
                      m_reader.lastError());
    if (!read) {
        m_samples.clear();
        m_memory.release();
    }
    m_reader.close();
    return read;
}

QVector<SignalSamples> RecordingReader::takeSamples()
{
    QVector<SignalSamples> samples;
    samples.swap(m_samples);
    return samples;
}
