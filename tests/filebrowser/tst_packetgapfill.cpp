/*
 * Tests PacketGapFill from two sides: counterStep directly with pairs of counter values, and fill
 * on small recordings that each test writes into its own temporary directory. Most fill tests go
 * through fillInto, which loads the source with a VexaReader, fills into a memory buffer and hands
 * back the outcome with the bytes written. A finished copy is then judged by its bytes, or saved
 * and read again with a second reader. A stopped fill is judged by its outcome and the source
 * packet it names. Sources are described by a Recording and one list of raw sample values per
 * signal, in signal order.
 */
#include "filebytes.h"
#include "packetgapfill.h"
#include "samplefixture.h"
#include "testrecording.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using PacketGapFill::CounterStep;
using PacketGapFill::Outcome;
using SampleFixture::counting;
using SampleFixture::doubleBits;
using SampleFixture::floatBits;
using TestRecording::channel;
using TestRecording::Recording;

// Gap filling without a window: how the counter is read, what is inserted
// and what the copy holds.
class TestPacketGapFill : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so the rows can
    // all use the same file names without meeting a file left by an earlier one.
    void init();

    void counterSteps_data();
    void counterSteps();
    void counterSequences_data();
    void counterSequences();
    void maxValueWithinTheCounter_data();
    void maxValueWithinTheCounter();
    void insertedSamples_data();
    void insertedSamples();
    void oldLittleEndianVariant();
    void sourceUnchangedAndCopyWhole();
    void longGapInPieces();
    void aborted_data();
    void aborted();
    void failures_data();
    void failures();
    void tooManyPackets();
    void refusedBeforeWriting_data();
    void refusedBeforeWriting();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Fills source into a buffer; the outcome and the copy's bytes.
    static Outcome fillInto(const QString &source, int counter, quint32 modulus, QByteArray *copy,
                            const PacketGapFill::Progress &progress = nullptr,
                            const PacketGapFill::LongJumpQuestion &question = nullptr);

    // Replaced in init(); resetting the pointer destroys the old QTemporaryDir, which removes its
    // files. Paths from path() are therefore good for one test row only.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestPacketGapFill::init()
{
    m_dir.reset(new QTemporaryDir);
    // A failed check in init() makes Qt Test skip the test function, so no test goes on to write
    // into a directory that does not exist.
    QVERIFY(m_dir->isValid());
}

// Runs one fill from file to memory. The reader and the buffer live only for this call, so the
// source is no longer held by this reader when the caller looks at the file again.
Outcome TestPacketGapFill::fillInto(const QString &source, int counter, quint32 modulus,
                                    QByteArray *copy, const PacketGapFill::Progress &progress,
                                    const PacketGapFill::LongJumpQuestion &question)
{
    VexaReader reader;
    // A load failure only warns, because QVERIFY returns without a value and cannot stand in a
    // function that returns one. The fill still runs, and the caller's check of the outcome shows
    // the failure.
    if (!reader.setFile(VexaString(source), VexaReader::Access::Held))
        qWarning("cannot load %s", qPrintable(source));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The bytes are handed over whatever the outcome is, so a caller can also check that a refused
    // fill wrote nothing.
    const Outcome o = PacketGapFill::fill(reader, out, counter, modulus, progress, question);
    *copy = out.data();
    return o;
}

// The gap is the number of steps forward from previous to current, modulo M: 98 to 2 with M = 100
// is 2 + 100 - 98 = 4. A gap of 0 is a repeat, 1 is the next packet, 2 up to M / 2 is a gap and
// more than M / 2 is a long jump. Wrapped says that current is below previous. A current value of
// M or more is out of range, with gap 0 and no wrap.
void TestPacketGapFill::counterSteps_data()
{
    QTest::addColumn<quint32>("previous");
    QTest::addColumn<quint32>("current");
    QTest::addColumn<quint32>("modulus");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("gap");
    QTest::addColumn<bool>("wrapped");
    // The kinds travel as plain ints, so the enum need not be registered as a metatype for the
    // data table.
    const int next = CounterStep::Next, gap = CounterStep::Gap, repeat = CounterStep::Repeat;
    const int jump = CounterStep::LongJump, out = CounterStep::OutOfRange;
    QTest::newRow("consecutive") << 10u << 11u << 100u << next << 1u << false;
    // The gap counts steps, not lost packets: 10 to 13 is three steps, with the two packets 11 and
    // 12 missing.
    QTest::newRow("one gap") << 10u << 13u << 100u << gap << 3u << false;
    QTest::newRow("from 0") << 0u << 1u << 100u << next << 1u << false;
    QTest::newRow("normal wrap") << 99u << 0u << 100u << next << 1u << true;
    QTest::newRow("wrap of 65536") << 65535u << 0u << 65536u << next << 1u << true;
    QTest::newRow("gap across the wrap of 65536") << 65534u << 1u << 65536u << gap << 3u << true;
    QTest::newRow("gap across the wrap") << 98u << 2u << 100u << gap << 4u << true;
    QTest::newRow("repeat") << 7u << 7u << 100u << repeat << 0u << false;
    // Forward by more than half of M, wherever the counter wraps: as well a
    // step back by the rest of M.
    QTest::newRow("back by 10 or 89 lost") << 50u << 40u << 100u << jump << 90u << true;
    QTest::newRow("back by one or 98 lost") << 50u << 49u << 100u << jump << 99u << true;
    // Exactly half of M still counts as a gap: 10 + 100 - 60 = 50. The limit is the same without a
    // wrap, as the next row shows, and one step more, 10 to 61, makes it a long jump.
    QTest::newRow("half way round is a wrap") << 60u << 10u << 100u << gap << 50u << true;
    QTest::newRow("half way round is a gap") << 10u << 60u << 100u << gap << 50u << false;
    QTest::newRow("just over half way") << 10u << 61u << 100u << jump << 51u << false;
    QTest::newRow("8 bits: 200 to 94, 149 lost or back by 106")
        << 200u << 94u << 256u << jump << 150u << true;
    QTest::newRow("8 bits: 10 to 160, 149 lost or back by 106")
        << 10u << 160u << 256u << jump << 150u << false;
    QTest::newRow("8 bits: 5 to 250, back by 11 or 244 lost")
        << 5u << 250u << 256u << jump << 245u << false;
    QTest::newRow("8 bits: 105 lost across the wrap") << 200u << 50u << 256u << gap << 106u << true;
    QTest::newRow("8 bits: 100 lost") << 10u << 111u << 256u << gap << 101u << false;
    QTest::newRow("16 bits: 1000 to 40000") << 1000u << 40000u << 65536u << jump << 39000u << false;
    QTest::newRow("16 bits: 40000 to 10000")
        << 40000u << 10000u << 65536u << jump << 35536u << true;
    // Valid values run from 0 to M - 1, so M itself is already out of range.
    QTest::newRow("value at M") << 5u << 100u << 100u << out << 0u << false;
    // The value lies above 2^31, where a comparison in signed 32 bits would take it for a negative
    // number and let it pass.
    QTest::newRow("value far above M") << 5u << 4000000000u << 100u << out << 0u << false;
    QTest::newRow("largest gap") << 0u << 50000u << 100000u << gap << 50000u << false;
    QTest::newRow("back by one across zero or 99998 lost")
        << 0u << 99999u << 100000u << jump << 99999u << false;
    // With M = 1 the only valid value is 0, so a step from 0 to 0 must come out as a repeat and
    // not as a full turn of one.
    QTest::newRow("M of 1") << 0u << 0u << 1u << repeat << 0u << false;
}

void TestPacketGapFill::counterSteps()
{
    QFETCH(quint32, previous);
    QFETCH(quint32, current);
    QFETCH(quint32, modulus);
    QFETCH(int, kind);
    QFETCH(quint32, gap);
    QFETCH(bool, wrapped);
    const CounterStep step = PacketGapFill::counterStep(previous, current, modulus);
    QCOMPARE(int(step.kind), kind);
    QCOMPARE(step.gap, gap);
    QCOMPARE(step.wrapped, wrapped);
}

// Whole counter sequences and what the fill makes of them. For rows that end in anything but Done,
// the copied column stays empty and is not looked at; packet then gives the source packet at which
// the fill stopped, counted from 0.
void TestPacketGapFill::counterSequences_data()
{
    QTest::addColumn<QVector<quint64>>("counters");
    QTest::addColumn<quint32>("modulus");
    QTest::addColumn<int>("answer"); // to each long jump: -1 nobody asked, 0 no, 1 yes
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("packet"); // where it stopped
    QTest::addColumn<QVector<quint64>>("copied"); // the copy's counters
    QTest::addColumn<QStringList>("asked"); // packet: previous -> current, gap
    using V = QVector<quint64>;
    using L = QStringList;
    const int done = Outcome::Done, declined = Outcome::Declined;
    QTest::newRow("consecutive") << V {10, 11, 12} << 100u << -1 << done << 0u << V {10, 11, 12}
                                 << L {};
    QTest::newRow("one gap") << V {10, 13} << 100u << -1 << done << 0u << V {10, 11, 12, 13}
                             << L {};
    QTest::newRow("first packet 0")
        << V {0, 1, 2} << 100u << -1 << done << 0u << V {0, 1, 2} << L {};
    QTest::newRow("normal wrap") << V {98, 99, 0, 1} << 100u << -1 << done << 0u << V {98, 99, 0, 1}
                                 << L {};
    QTest::newRow("gap across the wrap")
        << V {97, 98, 2} << 100u << -1 << done << 0u << V {97, 98, 99, 0, 1, 2} << L {};
    QTest::newRow("65536: wrap") << V {65535, 0} << 65536u << -1 << done << 0u << V {65535, 0}
                                 << L {};
    QTest::newRow("65536: gap across")
        << V {65534, 1} << 65536u << -1 << done << 0u << V {65534, 65535, 0, 1} << L {};
    QTest::newRow("repeat") << V {7, 7, 8} << 100u << -1 << done << 0u << V {7, 7, 8} << L {};
    QTest::newRow("several gaps") << V {1, 3, 4, 8} << 10u << -1 << done << 0u
                                  << V {1, 2, 3, 4, 5, 6, 7, 8} << L {};
    // The answer is set to no, so a question asked by mistake would decline the fill. The step of
    // 50 is exactly half of 100 and is filled without asking; the copy runs from 10 to 60, which
    // is 51 packets.
    QTest::newRow("half way round, not asked")
        << V {10, 60} << 100u << 0 << done << 0u << counting(10, 51, 100) << L {};
    // A long jump is filled only when the question says so.
    QTest::newRow("long jump, nobody to ask")
        << V {50, 51, 40} << 100u << -1 << declined << 2u << V {} << L {};
    QTest::newRow("long jump across the wrap, no")
        << V {50, 51, 40} << 100u << 0 << declined << 2u << V {} << L {"2: 51 -> 40, 89"};
    // 51 to 40 is 40 + 100 - 51 = 89 steps, so 88 packets are added to the three of the source.
    // The copy counts 50 to 99 and then 0 to 40, 91 packets in all.
    QTest::newRow("long jump across the wrap, yes")
        << V {50, 51, 40} << 100u << 1 << done << 0u << counting(50, 91, 100)
        << L {"2: 51 -> 40, 89"};
    QTest::newRow("8 bits: 10 to 160, yes") << V {9, 10, 160, 161} << 256u << 1 << done << 0u
                                            << counting(9, 153, 256) << L {"2: 10 -> 160, 150"};
    QTest::newRow("8 bits: 200 to 94, yes") << V {200, 94} << 256u << 1 << done << 0u
                                            << counting(200, 151, 256) << L {"1: 200 -> 94, 150"};
    // Both jumps are 59 steps, once straight on and once across the wrap, and each is asked about
    // separately. The last step, 20 to 50, is only 30 and is filled without a question. The copy
    // counts 0 to 99 and then 0 to 50, 151 packets.
    QTest::newRow("asked at each long jump")
        << V {0, 1, 60, 61, 20, 50} << 100u << 1 << done << 0u << counting(0, 151, 100)
        << L {"2: 1 -> 60, 59", "4: 61 -> 20, 59"};
    QTest::newRow("value at M") << V {5, 6, 100} << 100u << -1 << int(Outcome::OutOfRange) << 2u
                                << V {} << L {};
    // The very first value is checked against M too, although it has no packet before it to make a
    // step from.
    QTest::newRow("first value above M")
        << V {300, 301} << 100u << -1 << int(Outcome::OutOfRange) << 0u << V {} << L {};
}

// Writes the counters as the second signal of a recording, fills it and compares questions,
// outcome and, for a finished fill, the counters of the copy. The fill is given signal index 1, so
// a mix-up of the signals would read the values of the first one instead.
void TestPacketGapFill::counterSequences()
{
    QFETCH(QVector<quint64>, counters);
    QFETCH(quint32, modulus);
    QFETCH(int, answer);
    QFETCH(int, kind);
    QFETCH(quint32, packet);
    QFETCH(QVector<quint64>, copied);
    QFETCH(QStringList, asked);
    // A data signal beside the counter, which is the second signal.
    Recording r;
    r.channels = {channel("Eye", "eye", 400, 100, 1, 4, 2), channel("Counter", "cnt", 10, 100, 2, 1, 2)};
    r.packetCount = quint32(counters.size());
    QVector<quint64> eye;
    // The first signal has four samples per packet, so it needs four values for each counter
    // value.
    for (int i = 0; i < counters.size() * 4; ++i)
        eye << quint64(1000 + 10 * i);
    const QString source = path("rec.vexa");
    QVERIFY(SampleFixture::writeRecording(source, r, {eye, counters}));

    QStringList questions;
    // Stays empty when answer is -1. That is the case of nobody to ask, in which a long jump has
    // to end as Declined and not be filled unasked.
    PacketGapFill::LongJumpQuestion question;
    if (answer >= 0)
        question = [&](quint32 at, quint32 previous, quint32 current, const CounterStep &step) {
            // Each question is noted with the packet that ends the jump, both counter values and
            // the gap, so that the test also proves how often and in which order the questions
            // came.
            questions
                << QString("%1: %2 -> %3, %4").arg(at).arg(previous).arg(current).arg(step.gap);
            return answer == 1;
        };
    QByteArray copy;
    const Outcome o = fillInto(source, 1, modulus, &copy, nullptr, question);
    QCOMPARE(questions, asked);
    QCOMPARE(int(o.kind), kind);
    // The packet number in the outcome must lead back to the value that stopped the fill. The
    // previous value is compared only for Declined, because an out of range value may sit in
    // packet 0, where index packet - 1 does not exist.
    if (kind != Outcome::Done) {
        QCOMPARE(o.packet, packet);
        QCOMPARE(quint64(o.current), counters.at(int(packet)));
        if (kind == Outcome::Declined)
            QCOMPARE(quint64(o.previous), counters.at(int(packet) - 1));
        return;
    }
    QCOMPARE(o.addedPackets, quint32(copied.size() - counters.size()));
    const QString filled = path("filled.vexa");
    // The copy goes through a file because the reader is given a file name here. It must load as a
    // recording in its own right, with a header that counts the added packets.
    QVERIFY(writeFileBytes(filled, copy));
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(filled)));
    QVERIFY(reader.checkIntegrity());
    QCOMPARE(reader.header().packetCount(), quint32(copied.size()));
    // The counter has one sample per packet, so its sample index is also the packet index.
    for (int p = 0; p < copied.size(); ++p)
        QCOMPARE(quint64(reader.getSample(1, p).toDouble()), copied.at(p));
}

// A counter has a range, the number of values it can count through: 2^n for an unsigned sample of
// n bits, half of that for a signed one of 8 or 16 bits, and 2^32 for the 32-bit and 64-bit rows,
// signed or not. A modulus up to and including the range is accepted; one more ends in
// BeyondCounter.
void TestPacketGapFill::maxValueWithinTheCounter_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<quint32>("size");
    QTest::addColumn<quint32>("modulus");
    QTest::addColumn<QVector<quint64>>("counters");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<quint32>("added");
    QTest::addColumn<quint64>("range");
    // 16 packets running through the counter's own wrap.
    const QVector<quint64> wrap16 = counting(65530, 16, 65536);
    const QVector<quint64> wrap8 = counting(250, 16, 256);
    const int done = Outcome::Done, beyond = Outcome::BeyondCounter;
    const quint64 all = quint64(1) << 32;
    // A max value the counter cannot reach would read each wrap as a gap.
    QTest::newRow("16 bits at 100000") << 2u << 2u << 100000u << wrap16 << beyond << 0u << 65536ull;
    QTest::newRow("16 bits at 65536") << 2u << 2u << 65536u << wrap16 << done << 0u << 65536ull;
    QTest::newRow("16 bits at 65537") << 2u << 2u << 65537u << wrap16 << beyond << 0u << 65536ull;
    QTest::newRow("8 bits at 300") << 2u << 1u << 300u << wrap8 << beyond << 0u << 256ull;
    QTest::newRow("8 bits at 256") << 2u << 1u << 256u << wrap8 << done << 0u << 256ull;
    // The counters are just 0, 1 and 2, with no wrap among them, so the refusal comes from the
    // modulus and the sample type alone and not from the data.
    QTest::newRow("signed 8 bits at 300")
        << 1u << 1u << 300u << counting(0, 3, 100) << beyond << 0u << 128ull;
    // A signed counter reads its negative values as out of range: counting
    // 0 to 127 over and over, a max value above 128 reads each wrap as a gap.
    QTest::newRow("signed 8 bits at 200")
        << 1u << 1u << 200u << counting(120, 16, 128) << beyond << 0u << 128ull;
    // The counters run from 120 to 127 and then from 0 to 7. With a modulus of 128 the step from
    // 127 to 0 is an ordinary wrap, so nothing is added.
    QTest::newRow("signed 8 bits at 128")
        << 1u << 1u << 128u << counting(120, 16, 128) << done << 0u << 128ull;
    QTest::newRow("signed 16 bits at 65536")
        << 1u << 2u << 65536u << counting(32760, 16, 32768) << beyond << 0u << 32768ull;
    QTest::newRow("signed 16 bits at 32768")
        << 1u << 2u << 32768u << counting(32760, 16, 32768) << done << 0u << 32768ull;
    // A 32-bit counter can count that far: its step from 65535 to 0 is a gap.
    QTest::newRow("32 bits at 100000") << 2u << 4u << 100000u << wrap16 << done << 34464u << all;
    // With a modulus of 100000 the step from 65535 to 0 is 100000 - 65535 = 34465, which adds
    // 34464 packets. That is below half of the modulus, so it is filled without a question.
    QTest::newRow("signed 32 bits at 100000")
        << 1u << 4u << 100000u << wrap16 << done << 34464u << all;
    QTest::newRow("signed 64 bits at 100000")
        << 1u << 8u << 100000u << wrap16 << done << 34464u << all;
}

void TestPacketGapFill::maxValueWithinTheCounter()
{
    QFETCH(quint32, kind);
    QFETCH(quint32, size);
    QFETCH(quint32, modulus);
    QFETCH(QVector<quint64>, counters);
    QFETCH(int, outcome);
    QFETCH(quint32, added);
    QFETCH(quint64, range);
    Recording r;
    r.channels = {channel("Counter", "cnt", 10, 100, kind, 1, size)};
    r.packetCount = quint32(counters.size());
    const QString source = path("rec.vexa");
    QVERIFY(SampleFixture::writeRecording(source, r, {counters}));
    VexaHeader header;
    // Loaded apart from the fill, because counterRange works on a header and fillInto keeps its
    // reader to itself.
    QVERIFY(header.load(VexaString(source)));
    QByteArray copy;
    int asked = 0;
    // The question would say yes and count itself. A count of 0 shows that neither the refusal nor
    // the large gaps of the wide counters took the way of a long jump.
    const Outcome o = fillInto(source, 0, modulus, &copy, nullptr,
                               [&](quint32, quint32, quint32, const CounterStep &) {
                                   ++asked;
                                   return true;
                               });
    QCOMPARE(int(o.kind), outcome);
    QCOMPARE(asked, 0);
    QCOMPARE(PacketGapFill::counterRange(header, 0), range);
    // The modulus is refused before anything is written, so not even a header may be in the
    // buffer.
    if (outcome != Outcome::Done) {
        QVERIFY(copy.isEmpty());
        return;
    }
    QCOMPARE(o.addedPackets, added);
}

void TestPacketGapFill::insertedSamples_data()
{
    // The signal beside a counter that jumps from 0 to `gap`; its last sample
    // in the packet before is `last`, its first in the packet after `next`.
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<quint32>("size");
    // Together with the gap this sets the spacing. For the types that are interpolated, the k-th
    // inserted sample is last + k * (next - last) / (gap * perPacket), with k counted from 1
    // through all inserted packets. In the first row that is 100 / 8 = 12.5 per sample; the
    // offsets 12.5, 25, 37.5 and 50 are cut to whole numbers and give 112, 125, 137 and 150.
    QTest::addColumn<quint32>("perPacket");
    QTest::addColumn<quint32>("gap");
    QTest::addColumn<quint64>("last");
    QTest::addColumn<quint64>("next");
    QTest::addColumn<QVector<quint64>>("inserted"); // stored bits
    using V = QVector<quint64>;
    QTest::newRow("int16, 4 per packet: truncated offsets")
        << 1u << 2u << 4u << 2u << quint64(100) << quint64(200) << V{112, 125, 137, 150};
    QTest::newRow("one per packet: evenly between")
        << 1u << 2u << 1u << 3u << quint64(5) << quint64(8) << V{6, 7};
    // 0x9C is -100 as a signed byte. The steps are 200 / 4 = 50, giving -50 (0xCE), 0 and 50, so
    // the bytes have to be read with their sign before the calculation.
    QTest::newRow("int8 across zero")
        << 1u << 1u << 1u << 4u << quint64(0x9C) << quint64(100) << V{0xCE, 0, 50};
    // The offsets are -3.33 and -6.67. Cut towards zero they are -3 and -6, giving 7 and 4;
    // rounding down would give 6 and 3.
    QTest::newRow("int16 falling, offsets truncated towards zero")
        << 1u << 2u << 1u << 3u << quint64(10) << quint64(0) << V{7, 4};
    // The difference of -240 does not fit in a byte, so the calculation needs a wider signed type
    // than the samples: 250 - 120 = 130.
    QTest::newRow("uint8 falling") << 2u << 1u << 1u << 2u << quint64(250) << quint64(10) << V{130};
    QTest::newRow("uint32 above 2^31")
        << 2u << 4u << 1u << 2u << quint64(4000000000u) << quint64(4000000010u) << V{4000000005u};
    QTest::newRow("int32 negative") << 1u << 4u << 2u << 2u << quint64(quint32(-1000))
                                    << quint64(1000) << V{quint32(-500), 0};
    QTest::newRow("float") << 3u << 4u << 2u << 2u << floatBits(1.5f) << floatBits(2.5f)
                           << V{floatBits(1.75f), floatBits(2.0f)};
    // The results are compared bit by bit with no tolerance, so the order of the operations here
    // matters: the fraction is taken first and then multiplied.
    QTest::newRow("double") << 3u << 8u << 1u << 3u << doubleBits(-1.0) << doubleBits(1.0)
                            << V{doubleBits(-1.0 + 2.0 / 3.0), doubleBits(-1.0 + 2 * (2.0 / 3.0))};
    // Integers of 8 bytes are not interpolated. The value after the gap is far away from the one
    // before, so a calculated sample would not match the repeated one.
    QTest::newRow("int64 repeats the last sample")
        << 1u << 8u << 2u << 2u << quint64(0x0102030405060708ULL) << quint64(7)
        << V{0x0102030405060708ULL, 0x0102030405060708ULL};
    QTest::newRow("object repeats the last sample")
        << 0u << 4u << 1u << 3u << quint64(0xDEADBEEF) << quint64(1) << V{0xDEADBEEF, 0xDEADBEEF};
    QTest::newRow("2-byte float repeats the last sample")
        << 3u << 2u << 1u << 2u << quint64(0x3C00) << quint64(0x4000) << V{0x3C00};
}

// Two packets with a gap between them are filled, and the inserted packets are taken apart by
// hand. Their raw bits are compared, so the result does not depend on how the reader converts a
// value.
void TestPacketGapFill::insertedSamples()
{
    QFETCH(quint32, kind);
    QFETCH(quint32, size);
    QFETCH(quint32, perPacket);
    QFETCH(quint32, gap);
    QFETCH(quint64, last);
    QFETCH(quint64, next);
    QFETCH(QVector<quint64>, inserted);
    Recording r;
    r.channels = {channel("Counter", "cnt", 10, 100, 2, 1, 4),
                  channel("Signal", "sig", 10 * perPacket, 100, kind, perPacket, size)};
    r.packetCount = 2;
    // Only the two samples next to the gap carry the values of the row; the others hold 0x55. A
    // fill that started from the wrong sample of a packet would give other results.
    QVector<quint64> values(int(2 * perPacket), 0x55);
    values[int(perPacket) - 1] = last;
    values[int(perPacket)] = next;
    const QString source = path("rec.vexa");
    QVERIFY(SampleFixture::writeRecording(source, r, {{0, gap}, values}));

    QByteArray copy;
    const Outcome o = fillInto(source, 0, 1000, &copy);
    QCOMPARE(int(o.kind), int(Outcome::Done));
    QCOMPARE(o.addedPackets, gap - 1);
    // Every packet keeps its length: the copy is header + (gap + 1) packets.
    const int frame = TestRecording::frameSize(r);
    const int head = TestRecording::headerBytes(r).size();
    QCOMPARE(copy.size(), head + frame * int(gap + 1));
    QVector<quint64> got;
    // Runs over the gap - 1 inserted packets. The test k + 1 < gap avoids the subtraction, which
    // would wrap round for an unsigned gap of 0.
    for (quint32 k = 0; k + 1 < gap; ++k) {
        // Packet 0 of the copy is the source's first, so inserted packet k is packet k + 1.
        const char *packet = copy.constData() + head + frame * int(k + 1);
        for (quint32 j = 0; j < perPacket; ++j) {
            // Samples are stored with the high byte first, so each byte is shifted in from the
            // right. The offset of 4 skips the counter, a single 4-byte sample at the start of the
            // packet.
            quint64 v = 0;
            for (quint32 b = 0; b < size; ++b)
                v = (v << 8) | quint8(packet[4 + j * size + b]);
            got << v;
        }
    }
    QCOMPARE(got, inserted);
}

void TestPacketGapFill::oldLittleEndianVariant()
{
    // The "2.0" variant: ten int32 signals, little-endian; the oxygen signal
    // (one sample per packet) counts.
    Recording r = TestRecording::format20(3);
    QVector<QVector<quint64>> values(r.channels.size());
    // Each signal gets its own range of numbers, 100 * s + k, so that samples of different signals
    // cannot be confused; then signal 2 is replaced by the counter, with 7 and 8 missing.
    for (int s = 0; s < r.channels.size(); ++s)
        for (quint32 k = 0; k < 3 * r.channels.at(s).samplesPerPacket; ++k)
            values[s] << quint64(100 * s + k);
    values[2] = {5, 6, 9};
    const QString source = path("old.vexa");
    QVERIFY(SampleFixture::writeRecording(source, r, values));

    QByteArray copy;
    const Outcome o = fillInto(source, 2, 100, &copy);
    QCOMPARE(int(o.kind), int(Outcome::Done));
    QCOMPARE(o.addedPackets, 2u);
    // Changed only after the source is written. From here on r describes the expected copy, and
    // headerBytes(r) gives its 8-byte header with a count of five.
    r.packetCount = 5;
    const QVector<quint64> counted = {5, 6, 7, 8, 9};
    VexaReader reader;
    const QString filled = path("filled.vexa");
    QVERIFY(writeFileBytes(filled, copy));
    QCOMPARE(copy.left(8), TestRecording::headerBytes(r));
    QVERIFY(reader.setFile(VexaString(filled)));
    QCOMPARE(reader.header().packetCount(), 5u);
    for (int p = 0; p < 5; ++p)
        QCOMPARE(reader.getSample(2, p).toDouble(), double(counted[p]));
    // The packets of the source stay as they were, in its byte order.
    const int frame = TestRecording::frameSize(r);
    const QByteArray sourceBytes = fileBytes(source);
    // Two packets go in after the second one, so the first two stay in place and the source's
    // third becomes the copy's fifth.
    QCOMPARE(copy.mid(8, 2 * frame), sourceBytes.mid(8, 2 * frame));
    QCOMPARE(copy.mid(8 + 4 * frame), sourceBytes.mid(8 + 2 * frame));
}

void TestPacketGapFill::sourceUnchangedAndCopyWhole()
{
    Recording r = TestRecording::standard(12);
    r.packetCount = 3000;
    QVector<QVector<quint64>> values(r.channels.size());
    for (int s = 0; s < r.channels.size(); ++s)
        for (quint32 k = 0; k < r.packetCount * r.channels.at(s).samplesPerPacket; ++k)
            values[s] << TestRecording::rawSample(r, s, k);
    // The light signal (uint8, one per packet) counts modulo 256; packets 1000
    // to 1009 and 2500 are missing.
    values[1].clear();
    // c runs ahead of p by the packets lost so far. At p = 1000 the counter goes from 999 % 256 =
    // 231 to 1010 % 256 = 242, which is 11 steps and 10 new packets. At p = 2500 it goes from 205
    // to 207, which adds one more.
    for (quint32 p = 0, c = 0; p < r.packetCount; ++p, ++c) {
        if (p == 1000)
            c += 10;
        if (p == 2500)
            c += 1;
        values[1] << (c % 256);
    }
    const QString source = path("rec.vexa");
    QVERIFY(SampleFixture::writeRecording(source, r, values));
    // A hash of the whole file is taken before the fill and compared after it, so any change to
    // the source would show, in its header or its data.
    const QByteArray before = QCryptographicHash::hash(fileBytes(source), QCryptographicHash::Sha256);

    QByteArray copy;
    const Outcome o = fillInto(source, 1, 256, &copy);
    QCOMPARE(int(o.kind), int(Outcome::Done));
    QCOMPARE(o.addedPackets, 11u);
    QCOMPARE(QCryptographicHash::hash(fileBytes(source), QCryptographicHash::Sha256), before);

    // The header as the source's but for the count; the source's packets in
    // order with the new ones before the packets that ended the gaps.
    const QByteArray head = TestRecording::headerBytes(r);
    Recording counted = r;
    counted.packetCount = 3011;
    QCOMPARE(copy.left(head.size()), TestRecording::headerBytes(counted));
    const int frame = TestRecording::frameSize(r);
    const QByteArray data = fileBytes(source).mid(head.size());
    QCOMPARE(copy.size(), head.size() + 3011 * frame);
    // In packets, the copy holds 0 to 999 of the source, ten new ones at 1000, source packets 1000
    // to 2499 from 1010 on, one new one at 2510 and the rest from 2511 on. The three comparisons
    // cover the source's packets and step over the new ones.
    QCOMPARE(copy.mid(head.size(), 1000 * frame), data.left(1000 * frame));
    QCOMPARE(copy.mid(head.size() + 1010 * frame, 1500 * frame), data.mid(1000 * frame, 1500 * frame));
    QCOMPARE(copy.mid(head.size() + 2511 * frame), data.mid(2500 * frame));
}

void TestPacketGapFill::longGapInPieces()
{
    // 49,998 new packets of 48 bytes are written in three pieces.
    Recording r;
    r.channels = {channel("Counter", "cnt", 10, 100, 2, 1, 4), channel("Eye", "eye", 10, 100, 1, 1, 4),
                  channel("Padding", "pad", 400, 100, 2, 40, 1)};
    r.packetCount = 2;
    const QString source = path("rec.vexa");
    // The counter step of 49999 is just below half of the modulus 100000, so no question is
    // needed. The second signal rises by 149997 over the same steps, exactly 3 per packet, so its
    // expected values need no rounding.
    QVERIFY(SampleFixture::writeRecording(source, r, {{0, 49999}, {0, 49999 * 3}, {}}));
    QByteArray copy;
    const Outcome o = fillInto(source, 0, 100000, &copy);
    QCOMPARE(int(o.kind), int(Outcome::Done));
    QCOMPARE(o.addedPackets, 49998u);
    const QString filled = path("filled.vexa");
    QVERIFY(writeFileBytes(filled, copy));
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(filled)));
    QVERIFY(reader.checkIntegrity());
    // 1 MiB holds 21,845 whole packets of 48 bytes. The pieces of new packets therefore end at
    // 21845, 43690 and 49998, and the samples are taken on both sides of each seam, where a piece
    // that started afresh would break the count.
    for (int p : {0, 1, 21845, 21846, 43690, 43691, 49998, 49999}) {
        QCOMPARE(reader.getSample(0, p).toDouble(), double(p));
        QCOMPARE(reader.getSample(1, p).toDouble(), double(3 * p));
    }
}

void TestPacketGapFill::aborted_data()
{
    // The progress callback goes on while the packet is below stopAt. For 2500 packets it is
    // called at 0, 1000 and 2000, so 0 stops at the first call, 2000 at the third and 9999 not at
    // all.
    QTest::addColumn<quint32>("stopAt");
    QTest::addColumn<QList<quint32>>("asked");
    QTest::newRow("at once") << 0u << QList<quint32>{0};
    QTest::newRow("every 1000 packets") << 2000u << QList<quint32>{0, 1000, 2000};
    QTest::newRow("not at all") << 9999u << QList<quint32>{0, 1000, 2000};
}

void TestPacketGapFill::aborted()
{
    QFETCH(quint32, stopAt);
    QFETCH(QList<quint32>, asked);
    Recording r;
    r.channels = {channel("Counter", "cnt", 10, 100, 2, 1, 2)};
    r.packetCount = 2500;
    // The counter runs through its range of 100 without a gap, so the calls seen come from the
    // source's packets alone.
    QVector<quint64> counter;
    for (quint64 p = 0; p < 2500; ++p)
        counter << p % 100;
    const QString source = path("rec.vexa");
    QVERIFY(SampleFixture::writeRecording(source, r, {counter}));
    QList<quint32> seen;
    QByteArray copy;
    const Outcome o = fillInto(source, 0, 100, &copy, [&](quint32 packet) {
        seen << packet;
        return packet < stopAt;
    });
    QCOMPARE(seen, asked);
    QCOMPARE(int(o.kind), int(stopAt < 2500 ? Outcome::Aborted : Outcome::Done));
}

// Each row breaks another stage of the fill, and the packet in the outcome tells how far it had
// come. A failure after the last packet reports the full count of 300000.
void TestPacketGapFill::failures_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("packet");
    QTest::newRow("header write") << "header" << int(Outcome::WriteFailed) << 0u;
    QTest::newRow("packet write") << "packets" << int(Outcome::WriteFailed) << 0u;
    QTest::newRow("last packets") << "end" << int(Outcome::WriteFailed) << 300000u;
    QTest::newRow("count at the end") << "count" << int(Outcome::HeaderWriteFailed) << 300000u;
    // Read 26,214 packets at a time: the piece from 262,140 on is short.
    QTest::newRow("file shorter than its header says") << "short" << int(Outcome::ReadFailed)
                                                        << 262140u;
    QTest::newRow("source gone") << "gone" << int(Outcome::ReadFailed) << 0u;
}

void TestPacketGapFill::failures()
{
    QFETCH(QString, what);
    QFETCH(int, kind);
    QFETCH(quint32, packet);
    // 300,000 packets of ten bytes, counting modulo 250.
    Recording r;
    r.channels = {channel("Counter", "cnt", 10, 100, 2, 1, 1), channel("Padding", "pad", 90, 100, 2, 9, 1)};
    r.packetCount = 300000;
    QVector<quint64> counter;
    for (quint64 p = 0; p < r.packetCount; ++p)
        counter << p % 250;
    const QString source = path("rec.vexa");
    QVERIFY(SampleFixture::writeRecording(source, r, {counter, {}}));
    const qint64 head = TestRecording::headerBytes(r).size();
    // Leaves 270,000 packets of ten bytes. The piece from 262,140 on would reach to 288,353 and so
    // cannot be read in full; the outcome names the first packet of that piece.
    if (what == "short")
        QVERIFY(QFile::resize(source, head + 2700000));
    if (what == "gone")
        QVERIFY(QFile::remove(source));
    VexaReader reader; // opens nothing where the source is gone
    QCOMPARE(reader.setFile(VexaString(source), VexaReader::Access::Held), what != "gone");
    // The limits follow the stages: 10 bytes for the header row, 200,000 of the 300,000 packets,
    // all but the last packet, and otherwise room for the whole copy. In the count row the data
    // fits, and the failure has to come from going back to the header.
    const qint64 limit = what == "header" ? 10
        : what == "packets"               ? head + 2000000
        : what == "end"                   ? head + 2999990
                                          : head + 3000000;
    SampleFixture::FailingDevice out(limit, what == "count");
    QVERIFY(out.open(QIODevice::WriteOnly));
    const Outcome o = PacketGapFill::fill(reader, out, 0, 250, nullptr);
    QCOMPARE(int(o.kind), kind);
    // Packets are collected before they are written, so the failure shows at the end of a piece
    // and not exactly at packet 200,000. The range leaves the size of the pieces open.
    if (what == "packets") // output is written in pieces of about 1 MiB
        QVERIFY2(o.packet > 100000 && o.packet < 300000, qPrintable(QString::number(o.packet)));
    else
        QCOMPARE(o.packet, packet);
}

void TestPacketGapFill::tooManyPackets()
{
    // A header counting nearly 2^32 packets of four bytes (the file holds only
    // its start): a gap of 49,998 packets would overflow the copy's count.
    Recording r;
    r.channels = {channel("Counter", "cnt", 10, 100, 2, 1, 4)};
    r.packetCount = 0xFFFFFFF0u;
    const QString source = path("huge.vexa");
    {
        // The data of a two-packet recording gets the header of the huge one. The two headers
        // differ only in the packet count and are equally long, so the packets stay where they
        // belong.
        Recording two = r;
        two.packetCount = 2;
        QByteArray bytes = SampleFixture::recordingBytes(two, {{0, 49999}});
        bytes.replace(0, TestRecording::headerBytes(r).size(), TestRecording::headerBytes(r));
        QVERIFY(writeFileBytes(source, bytes));
        // Growing the file adds zero bytes, 250,000 packets' worth, so that the first read is not
        // cut short before the gap is looked at. The count has room for only 15 more packets, and
        // the fill stops at packet 1, which ends the gap.
        QVERIFY(QFile::resize(source, bytes.size() + 1000000));
    }
    QByteArray copy;
    const Outcome o = fillInto(source, 0, 100000, &copy);
    QCOMPARE(int(o.kind), int(Outcome::TooManyPackets));
    QCOMPARE(o.packet, 1u);
}

void TestPacketGapFill::refusedBeforeWriting_data()
{
    QTest::addColumn<quint32>("counterSamples"); // per packet
    QTest::addColumn<quint32>("otherSamples");
    QTest::addColumn<quint32>("modulus");
    QTest::addColumn<int>("kind");
    QTest::newRow("counter without samples") << 0u << 10u << 100u << int(Outcome::NoCounterSamples);
    // A modulus of 0 leaves no valid counter value and shares the outcome of a counter without
    // samples.
    QTest::newRow("max value 0") << 1u << 10u << 0u << int(Outcome::NoCounterSamples);
    // 80 MB packets: two would be held at a time.
    QTest::newRow("packets too large") << 1u << 20000000u << 100u << int(Outcome::PacketsTooLarge);
}

// Refusals that need no data: the header alone says so. (A data file's
// header with a signal of no samples does not load, so no copy of it starts.)
void TestPacketGapFill::refusedBeforeWriting()
{
    QFETCH(quint32, counterSamples);
    QFETCH(quint32, otherSamples);
    QFETCH(quint32, modulus);
    QFETCH(int, kind);
    VexaHeader header;
    header.setSignalCount(2);
    const quint32 samples[2] = {counterSamples, otherSamples};
    for (unsigned i = 0; i < 2; ++i) {
        SignalDescriptor s;
        s.name = i == 0 ? "Counter" : "Eye";
        s.valueType = i == 0 ? 2 : 1;
        s.sampleSize = i == 0 ? 2 : 4;
        s.freqSamples = 10;
        s.freqPeriodMs = 100;
        s.samplesPerPacket = samples[i];
        header.setSignal(i, s);
    }
    header.setPacketCount(2);
    const QString source = path("rec.vexa");
    // The file is a bare header that claims two packets. A fill that tried to read them would end
    // in ReadFailed, so the expected outcomes also prove that the refusal comes first.
    QVERIFY(writeFileBytes(source, header.toBytes()));
    VexaReader reader;
    const bool loads = reader.setFile(VexaString(source), VexaReader::Access::Held);
    // Only the row without counter samples fails to load, and it ends here; the other rows go on
    // to the fill.
    QCOMPARE(loads, counterSamples > 0);
    if (!loads)
        return;
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    const Outcome o = PacketGapFill::fill(reader, out, 0, modulus, nullptr);
    QCOMPARE(int(o.kind), kind);
    QVERIFY(out.data().isEmpty());
}

// Needs no windows, so the test runs on a plain core application and also where there is no
// display.
QTEST_GUILESS_MAIN(TestPacketGapFill)
#include "tst_packetgapfill.moc"
