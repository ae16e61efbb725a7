/*
 * Checks BinaryFile against bytes on disk and DateTime against its clamping limits. Writing is
 * compared byte for byte with known content, and reading is tried on files prepared through plain
 * QFile or by an earlier BinaryFile. The file tests share one temporary folder and keep apart by
 * file name. The DateTime tests touch no file: they set fields in and out of range and read back
 * the adjusted ones, and compare a new value with the system clock.
 */
#include "binaryfile.h"
#include "datetime.h"
#include "filebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

} // namespace

class TestBinaryFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and data row, so none works in a folder that could not be
    // made.
    void init() { QVERIFY(m_dir.isValid()); }
    void typedValuesInByteOrder_data();
    void typedValuesInByteOrder();
    void openModes();
    void readRawAtEnd();
    void sizeAndPosition();
    void failedReadsAreRemembered();
    void offsetsBeyond4GiB();
    void dateClamping_data();
    void dateClamping();
    void timeClamping();

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

void TestBinaryFile::typedValuesInByteOrder_data()
{
    // The order is passed as setByteOrder takes it, 0 for big-endian and 1 for little-endian. The
    // values make 4 + 2 + 1 + 4 + 8 = 19 bytes, with no padding between them.
    QTest::addColumn<int>("order");
    QTest::addColumn<QByteArray>("expected");
    // 0xF9D72C0A, 0x1234, 0xAB, 1.5f, 0x0102030405060708
    QTest::newRow("big-endian") << 0
                                << QByteArray::fromHex("f9d72c0a1234ab3fc000000102030405060708");
    QTest::newRow("little-endian")
        << 1 << QByteArray::fromHex("0a2cd7f93412ab0000c03f0807060504030201");
}

void TestBinaryFile::typedValuesInByteOrder()
{
    QFETCH(int, order);
    QFETCH(QByteArray, expected);
    const QString name = path("values.bin");
    {
        // The order is set before open here and after it below, so both sequences are covered.
        BinaryFile f;
        f.setByteOrder(order);
        QVERIFY(f.open(name, BinaryFile::WriteMode));
        f.writeUInt32(0xF9D72C0Au).writeUInt16(0x1234).writeUInt8(0xAB).writeFloat(1.5f);
        f.writeUInt64(0x0102030405060708ULL);
        QVERIFY(!f.hasError());
        QVERIFY(f.close());
    }
    QCOMPARE(fileBytes(name), expected);

    BinaryFile f;
    QVERIFY(f.open(name, BinaryFile::ReadMode));
    f.setByteOrder(order); // may change while open
    // The float is read as a 32-bit number and its bits copied over: 1.5f is 0x3FC00000.
    quint32 v32 = 0, vf = 0;
    quint16 v16 = 0;
    quint8 v8 = 0;
    quint64 v64 = 0;
    f.readUInt32(&v32).readUInt16(&v16).readUInt8(&v8).readUInt32(&vf).readUInt64(&v64);
    QVERIFY(!f.hasError());
    QCOMPARE(v32, 0xF9D72C0Au);
    QCOMPARE(v16, quint16(0x1234));
    QCOMPARE(v8, quint8(0xAB));
    float back;
    memcpy(&back, &vf, 4);
    QCOMPARE(back, 1.5f);
    QCOMPARE(v64, 0x0102030405060708ULL);
}

void TestBinaryFile::openModes()
{
    // The steps build on each other: the file made here carries its content from one mode to the
    // next, so their order matters.
    const QString name = path("modes.bin");
    BinaryFile f;
    QVERIFY(!f.open(name, BinaryFile::ReadWriteMode)); // must exist
    QVERIFY(!f.isOpen());
    QVERIFY(f.open(name, BinaryFile::WriteMode)); // creates
    QCOMPARE(f.fileName().toQString(), name);
    QVERIFY(!f.open(name, BinaryFile::ReadMode)); // already open: untouched
    QVERIFY(f.isOpen());
    QCOMPARE(f.writeRaw("abc", 3), 3);
    QVERIFY(f.close());
    QVERIFY(f.fileName().isEmpty());

    QVERIFY(f.open(name, 7)); // any other mode appends
    QCOMPARE(f.writeRaw("de", 2), 2);
    f.close();
    QCOMPARE(fileBytes(name), QByteArray("abcde"));

    // Opens without truncating: X replaces b at offset 1 and the rest stays.
    QVERIFY(f.open(name, BinaryFile::ReadWriteMode));
    QVERIFY(f.seek(1));
    QCOMPARE(f.writeRaw("X", 1), 1);
    f.close();
    QCOMPARE(fileBytes(name), QByteArray("aXcde"));

    QVERIFY(f.open(name, BinaryFile::WriteMode)); // truncates
    f.close();
    QCOMPARE(fileBytes(name), QByteArray());

    // Without a file nothing is read or written.
    char buf[4];
    QCOMPARE(f.readRaw(buf, 4), -1);
    QCOMPARE(f.writeRaw(buf, 4), -1);
    QVERIFY(!f.seek(0));
}

void TestBinaryFile::readRawAtEnd()
{
    const QString name = path("short.bin");
    writeAll(name, "0123456789");
    BinaryFile f;
    QVERIFY(f.open(name, BinaryFile::ReadMode));
    char buf[16] = {};
    QVERIFY(f.seek(6));
    // A short read counts as a failure, not as 4 bytes read; the seek that follows sets a known
    // position again.
    QCOMPARE(f.readRaw(buf, 10), -1); // 4 left
    QVERIFY(f.seek(0));
    QCOMPARE(f.readRaw(buf, 10), 10);
    QCOMPARE(QByteArray(buf, 10), QByteArray("0123456789"));
    QCOMPARE(f.readRaw(nullptr, 1), -1);
}

void TestBinaryFile::sizeAndPosition()
{
    BinaryFile f;
    QCOMPARE(f.size(), quint64(0)); // closed
    const QString name = path("size.bin");
    writeAll(name, QByteArray(1234, 'x'));
    QVERIFY(f.open(name, BinaryFile::ReadMode));
    QCOMPARE(f.size(), quint64(1234));
    QVERIFY(f.seek(1000));
    QCOMPARE(f.pos(), qint64(1000));
}

void TestBinaryFile::failedReadsAreRemembered()
{
    const QString name = path("three.bin");
    writeAll(name, "abc");
    BinaryFile f;
    QVERIFY(f.open(name, BinaryFile::ReadMode));
    // All bits set, so that the 0 checked below must have been stored by the failed read.
    quint32 v = 0xFFFFFFFF;
    f.readUInt32(&v);
    QVERIFY(f.hasError());
    QCOMPARE(v, 0u); // a failed read stores 0, not leftovers
    f.clearError();
    QVERIFY(!f.hasError());
}

void TestBinaryFile::offsetsBeyond4GiB()
{
    // A sparse file: no disk space is used for the hole.
    const QString name = path("large.bin");
    // The cast comes before the shift, which would overflow an int. An offset cut to 32 bits would
    // become 1 GiB + 3 and give a smaller size than the one checked below.
    const qint64 far = (qint64(5) << 30) + 3; // 5 GiB + 3
    {
        BinaryFile f;
        QVERIFY(f.open(name, BinaryFile::WriteMode));
        QVERIFY(f.seek(far));
        f.writeUInt32(0xCAFEBABE);
        QVERIFY(f.close());
    }
    BinaryFile f;
    QVERIFY(f.open(name, BinaryFile::ReadMode));
    QCOMPARE(f.size(), quint64(far + 4));
    QVERIFY(f.seek(far));
    quint32 v = 0;
    f.readUInt32(&v);
    QCOMPARE(v, 0xCAFEBABEu);
    QCOMPARE(f.pos(), far + 4);
}

void TestBinaryFile::dateClamping_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("expYear");
    QTest::addColumn<int>("expMonth");
    QTest::addColumn<int>("expDay");
    QTest::newRow("leap day kept") << 2016 << 2 << 29 << 2016 << 2 << 29;
    QTest::newRow("no leap day") << 2015 << 2 << 29 << 2015 << 2 << 28;
    // The day limit follows the month and the leap rule: 1900 divides by 100 but not by 400, so
    // its February ends on the 28th.
    QTest::newRow("century not leap") << 1900 << 2 << 30 << 1900 << 2 << 28;
    QTest::newRow("400 years leap") << 2000 << 2 << 30 << 2000 << 2 << 29;
    QTest::newRow("day 0") << 2020 << 5 << 0 << 2020 << 5 << 1;
    // The day is judged by the clamped month: 13 becomes 12, and December keeps its 31st.
    QTest::newRow("month 13") << 2020 << 13 << 31 << 2020 << 12 << 31;
    QTest::newRow("month 0") << 2020 << 0 << 15 << 2020 << 1 << 15;
    QTest::newRow("april 31") << 2020 << 4 << 31 << 2020 << 4 << 30;
    QTest::newRow("year 1500") << 1500 << 1 << 1 << 1601 << 1 << 1;
    QTest::newRow("year 40000") << 40000 << 1 << 1 << 30827 << 1 << 1;
}

void TestBinaryFile::dateClamping()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    DateTime d;
    d.setDate(year, month, day);
    QTEST(d.year(), "expYear");
    QTEST(d.month(), "expMonth");
    QTEST(d.day(), "expDay");
}

void TestBinaryFile::timeClamping()
{
    DateTime d;
    // Fields are clamped, not carried over: 24:60:61 becomes 23:59:59, not an hour of the next
    // day.
    d.setTime(24, 60, 61, 1000);
    QCOMPARE(d.hour(), 23);
    QCOMPARE(d.minute(), 59);
    QCOMPARE(d.second(), 59);
    QCOMPARE(d.millisecond(), 999);
    d.setTime(-1, -5, -1, -1);
    QCOMPARE(d.hour(), 0);
    QCOMPARE(d.minute(), 0);
    QCOMPARE(d.second(), 0);
    QCOMPARE(d.millisecond(), 0);

    // A new value holds the local date and time now.
    const QDateTime before = QDateTime::currentDateTime();
    const DateTime now;
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime got(QDate(now.year(), now.month(), now.day()),
                        QTime(now.hour(), now.minute(), now.second(), now.millisecond()));
    QVERIFY(got >= before.addMSecs(-1) && got <= after);
}

QTEST_GUILESS_MAIN(TestBinaryFile)
#include "tst_binaryfile.moc"
