/*
 * Checks the two halves of a packet-count repair. planPacketCountRepair is pure arithmetic on the
 * file length, header size, packet size and declared count, so its table needs no files.
 * writePacketCount changes the count inside an existing file, so those tests write a recording,
 * load its header, call the function and compare the whole file with the bytes read before.
 */
#include "filebytes.h"
#include "packetcountrepair.h"
#include "testrecording.h"
#include "vexaheader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using TestRecording::Recording;

// The packet-count arithmetic of a repair and the in-place write of the count.
class TestPacketCountRepair : public QObject
{
    Q_OBJECT
private slots:
    void plan_data();
    void plan();
    void writesOnlyTheCountField_data();
    void writesOnlyTheCountField();
    void refusesAFieldThatDoesNotHoldTheCount();
    void missingFile();

private:
    QTemporaryDir m_dir;
};

// Lets the enum be stored in a QVariant, as a test table column requires. It has to stand before
// its first use in addColumn.
Q_DECLARE_METATYPE(PacketCountRepair::Outcome)

void TestPacketCountRepair::plan_data()
{
    QTest::addColumn<quint64>("length");
    QTest::addColumn<quint64>("header");
    QTest::addColumn<quint64>("frame");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<PacketCountRepair::Outcome>("outcome");
    // File length minus header size. It is signed because a file can be shorter than its header.
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<quint64>("declared");
    QTest::addColumn<quint64>("packets");
    using R = PacketCountRepair;
    // 410 bytes of data hold 410 / 41 = 10 packets, while the header declares 7 * 41 = 287 bytes.
    QTest::newRow("count too low") << quint64(1000 + 41 * 10) << quint64(1000) << quint64(41) << 7u
                                   << R::Repairable << qint64(410) << quint64(287) << quint64(10);
    // The 20 bytes left over count towards the data size, but 430 / 41 still gives 10 packets.
    QTest::newRow("partial packet not counted")
        << quint64(1000 + 41 * 10 + 20) << quint64(1000) << quint64(41) << 7u << R::Repairable
        << qint64(430) << quint64(287) << quint64(10);
    // Repairable only says that the count can be written. A count that is already right gets the
    // same outcome, so a caller has to compare packets with the declared count.
    QTest::newRow("count already right")
        << quint64(1000 + 41 * 10) << quint64(1000) << quint64(41) << 10u << R::Repairable
        << qint64(410) << quint64(410) << quint64(10);
    // An empty file has its own outcome, although its negative data size would also fit
    // LessDataThanDeclared.
    QTest::newRow("zero length") << quint64(0) << quint64(1000) << quint64(41) << 0u
                                 << R::ZeroFileSize << qint64(-1000) << quint64(0) << quint64(0);
    // A packet size of zero has to be caught before the division by it.
    QTest::newRow("no signals") << quint64(1000) << quint64(1000) << quint64(0) << 0u
                                << R::NoPacketSize << qint64(0) << quint64(0) << quint64(0);
    QTest::newRow("truncated data")
        << quint64(1000 + 41 * 8) << quint64(1000) << quint64(41) << 10u << R::LessDataThanDeclared
        << qint64(328) << quint64(410) << quint64(8);
    // A single missing byte is enough: 409 is below the declared 410, and only 9 whole packets
    // remain.
    QTest::newRow("one byte short")
        << quint64(1000 + 41 * 10 - 1) << quint64(1000) << quint64(41) << 10u
        << R::LessDataThanDeclared << qint64(409) << quint64(410) << quint64(9);
    // Declared size is 0 here, so only a signed comparison finds -400 to be less; as an unsigned
    // number it would be huge.
    QTest::newRow("cut inside the header")
        << quint64(600) << quint64(1000) << quint64(41) << 0u << R::LessDataThanDeclared
        << qint64(-400) << quint64(0) << quint64(0);
    // Nothing is missing by the header's count of 0, but 40 bytes do not fill one packet of 41.
    QTest::newRow("no whole packet") << quint64(1000 + 40) << quint64(1000) << quint64(41) << 0u
                                     << R::NoWholePacket << qint64(40) << quint64(0) << quint64(0);
    // 4294967295 is the largest value of the 32-bit count field; the next row is one above it.
    // There, packets still reports the full number, which is why it is 64 bits wide.
    QTest::newRow("largest count fits")
        << quint64(100) + 4294967295ull << quint64(100) << quint64(1) << 5u << R::Repairable
        << qint64(4294967295ll) << quint64(5) << quint64(4294967295ull);
    QTest::newRow("one packet too many")
        << quint64(100) + 4294967296ull << quint64(100) << quint64(1) << 5u << R::CountTooLarge
        << qint64(4294967296ll) << quint64(5) << quint64(4294967296ull);
    // count × packet size beyond 64 bits must not wrap into a small number.
    QTest::newRow("declared size beyond 64 bits")
        << quint64(2000) << quint64(1000) << (quint64(1) << 40) << 0xFFFFFFFFu
        << R::LessDataThanDeclared << qint64(1000) << ~quint64(0) << quint64(0);
}

void TestPacketCountRepair::plan()
{
    QFETCH(quint64, length);
    QFETCH(quint64, header);
    QFETCH(quint64, frame);
    QFETCH(quint32, count);
    QFETCH(PacketCountRepair::Outcome, outcome);
    QFETCH(qint64, dataSize);
    QFETCH(quint64, declared);
    QFETCH(quint64, packets);
    const PacketCountRepair p = planPacketCountRepair(length, header, frame, count);
    QCOMPARE(p.outcome, outcome);
    QCOMPARE(p.dataSize, dataSize);
    QCOMPARE(p.declaredSize, declared);
    QCOMPARE(p.packets, packets);
}

void TestPacketCountRepair::writesOnlyTheCountField_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<int>("countAt");
    QTest::addColumn<bool>("littleEndian");
    for (quint32 v : {12u, 11u, 6u, 5u, 3u}) {
        Recording r = TestRecording::standard(v);
        // In these versions the count is the last four bytes of the header, high byte first. The
        // 2.0 variant below has it at offset 4, low byte first.
        QTest::addRow("version %u", v) << v << TestRecording::headerBytes(r).size() - 4 << false;
    }
    QTest::newRow("2.0 variant") << 2u << 4 << true;
}

void TestPacketCountRepair::writesOnlyTheCountField()
{
    QFETCH(quint32, version);
    QFETCH(int, countAt);
    QFETCH(bool, littleEndian);
    Recording r = version < 3 ? TestRecording::format20(7) : TestRecording::standard(version);
    // Declared and written counts differ, as in a recording that needs the repair.
    r.packetCount = 7;
    r.packetsWritten = 12;
    const QString path = TestRecording::writeInto(m_dir.path(), r);
    const QByteArray before = fileBytes(path);

    VexaHeader header;
    QVERIFY(header.load(VexaString(path)));
    QCOMPARE(header.packetCount(), 7u);
    // The new count has four different bytes, so a wrong byte order or a shifted position would
    // show up in the comparison.
    QCOMPARE(writePacketCount(path, header, 0x01020304u), PacketCountWrite::Written);

    QByteArray expected = before;
    const QByteArray field
        = littleEndian ? QByteArray("\x04\x03\x02\x01", 4) : QByteArray("\x01\x02\x03\x04", 4);
    // Four bytes replace four, so the expected file keeps its length and differs in this field
    // alone.
    expected.replace(countAt, 4, field);
    QCOMPARE(fileBytes(path), expected);
    // Loading again shows that the reader finds the new count in the place where it was written.
    QVERIFY(header.load(VexaString(path)));
    QCOMPARE(header.packetCount(), 0x01020304u);
}

void TestPacketCountRepair::refusesAFieldThatDoesNotHoldTheCount()
{
    Recording r = TestRecording::standard(5);
    const QString path = TestRecording::writeInto(m_dir.path(), r, "other.vexa");
    const QByteArray before = fileBytes(path);
    VexaHeader header;
    QVERIFY(header.load(VexaString(path)));
    // A header that does not describe the file's layout: nothing is written.
    header.setPacketCount(header.packetCount() + 1);
    // The loaded header now claims one packet more than the file's field holds. The write has to
    // notice this and leave the file alone, since the position may be wrong as well.
    QCOMPARE(writePacketCount(path, header, 99), PacketCountWrite::WriteFailed);
    QCOMPARE(fileBytes(path), before);
}

void TestPacketCountRepair::missingFile()
{
    VexaHeader header;
    QString reason;
    // The header was never loaded; the call has to fail on opening the file and pass on the
    // system's reason.
    QCOMPARE(writePacketCount(m_dir.filePath("missing.vexa"), header, 1, &reason),
             PacketCountWrite::OpenFailed);
    QCOMPARE(reason, QStringLiteral("No such file or directory"));
    // Opening a file for writing can create it, so the test makes sure that no empty file is left
    // behind.
    QVERIFY(!QFile::exists(m_dir.filePath("missing.vexa")));
}

// No widgets are used here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestPacketCountRepair)
#include "tst_packetcountrepair.moc"
