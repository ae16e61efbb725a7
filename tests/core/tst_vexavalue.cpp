/*
 * Builds values from raw big-endian bytes and checks how they convert to numbers, go back to a
 * file and print as text. Qt Test runs each slot once per row of the slot with the same name plus
 * "_data", and the rows carry a kind (0 object, 1 signed, 2 unsigned, 3 float) together with the
 * bytes. fromBigEndian turns such a row into a value, and the slot compares the outcome with the
 * row's other columns. No state passes from one row to the next.
 */
#include "binaryfile.h"
#include "localeguard.h"
#include "vexavalue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// A value from its bytes in big-endian order, as a data file stores them.
VexaValue fromBigEndian(int kind, const QByteArray &bytes)
{
    VexaValue v;
    // The type comes first because setRaw gets only a pointer: the number of bytes to read is
    // known to the value only through this size.
    v.setType(kind, unsigned(bytes.size()));
    v.setRaw(bytes.constData(), true);
    return v;
}

// Writing the bits as a hex number puts the highest digit first, so the result is big-endian on
// any host. The padding keeps leading zeros: bits of 1 give "1", which must become 00000001 to
// fill four bytes.
QByteArray floatBytes(float f)
{
    quint32 bits;
    memcpy(&bits, &f, 4);
    return QByteArray::fromHex(QByteArray::number(bits, 16).rightJustified(8, '0'));
}

QByteArray doubleBytes(double d)
{
    quint64 bits;
    memcpy(&bits, &d, 8);
    return QByteArray::fromHex(QByteArray::number(bits, 16).rightJustified(16, '0'));
}

QString printed(const VexaValue &v)
{
    QString s;
    QTextStream out(&s);
    printValue(out, v);
    out.flush();
    return s;
}

} // namespace

class TestVexaValue : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void typeNames();
    void writeKeepsWidth_data();
    void writeKeepsWidth();
    void printing_data();
    void printing();
};

// The i8 to i64 columns are all qint64 and hold the signed results; the narrower unsigned getters
// have no column, as conversions() derives them from the signed ones.
void TestVexaValue::conversions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("i8");
    QTest::addColumn<qint64>("i16");
    QTest::addColumn<qint64>("i32");
    QTest::addColumn<qint64>("i64");
    QTest::addColumn<quint64>("u64");
    QTest::addColumn<double>("d");
    const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    QTest::newRow("signed 1 byte 0xFF") << 1 << hex("ff") << qint64(-1) << qint64(-1) << qint64(-1)
                                        << qint64(-1) << ~quint64(0) << -1.0;
    // The 8-bit result keeps the bits and so reads as -1, while every wider type has room for 255.
    QTest::newRow("unsigned 1 byte 0xFF") << 2 << hex("ff") << qint64(-1) << qint64(255)
                                          << qint64(255) << qint64(255) << quint64(255) << 255.0;
    // Narrowing keeps the lowest bits: the low byte of 0x8000 is 00, hence 0, and the full 16 bits
    // give -32768.
    QTest::newRow("signed 2 bytes 0x8000")
        << 1 << hex("8000") << qint64(0) << qint64(-32768) << qint64(-32768) << qint64(-32768)
        << quint64(-32768) << -32768.0;
    QTest::newRow("unsigned 2 bytes 0x8001")
        << 2 << hex("8001") << qint64(1) << qint64(-32767) << qint64(32769) << qint64(32769)
        << quint64(32769) << 32769.0;
    QTest::newRow("big-endian 00 01") << 1 << hex("0001") << qint64(1) << qint64(1) << qint64(1)
                                      << qint64(1) << quint64(1) << 1.0;
    // 0xfffe1dc0 is -123456; its low byte c0 reads as -64 and its low 16 bits as 0x1dc0, so a
    // narrowed value can even change sign.
    QTest::newRow("signed 4 bytes")
        << 1 << hex("fffe1dc0") << qint64(-64) << qint64(0x1dc0) << qint64(-123456)
        << qint64(-123456) << quint64(-123456) << -123456.0;
    QTest::newRow("unsigned 4 bytes")
        << 2 << hex("ffffffff") << qint64(-1) << qint64(-1) << qint64(-1) << qint64(4294967295LL)
        << quint64(4294967295ULL) << 4294967295.0;
    QTest::newRow("signed 8 bytes")
        << 1 << hex("fffffffefffffffd") << qint64(-3) << qint64(-3) << qint64(-3)
        << qint64(-4294967299LL) << quint64(-4294967299LL) << -4294967299.0;
    // A double has 53 significant bits, so 2^63 + 1 becomes 2^63 here, while the 64-bit results
    // stay exact.
    QTest::newRow("unsigned 8 bytes")
        << 2 << hex("8000000000000001") << qint64(1) << qint64(1) << qint64(1)
        << qint64(0x8000000000000001ULL) << quint64(0x8000000000000001ULL) << 9223372036854775808.0;
    // Fractions are cut towards zero, not rounded, so -2.7 gives -2. The double is that of the
    // nearest float, which is not exactly -2.7.
    QTest::newRow("float -2.7") << 3 << floatBytes(-2.7f) << qint64(-2) << qint64(-2) << qint64(-2)
                                << qint64(-2) << quint64(-2) << double(-2.7f);
    // 300 is 0x12c, and its low byte 0x2c is 44: the fraction goes first, then the upper bits.
    QTest::newRow("float 300.5 lowest bits") << 3 << floatBytes(300.5f) << qint64(44) << qint64(300)
                                             << qint64(300) << qint64(300) << quint64(300) << 300.5;
    // 1e10 fits only the 64-bit types. The narrower results are the low bits of that integer,
    // 0x2540be400: 0 for 8 bits, -7168 for 16 and 1410065408 for 32.
    QTest::newRow("double 1e10") << 3 << doubleBytes(1e10) << qint64(qint8(10000000000LL))
                                 << qint64(qint16(10000000000LL)) << qint64(qint32(10000000000LL))
                                 << qint64(10000000000LL) << quint64(10000000000ULL) << 1e10;
    // From here on the width does not suit the kind, or the kind is no number; each conversion
    // must then give zero.
    QTest::newRow("float of 2 bytes") << 3 << hex("4000") << qint64(0) << qint64(0) << qint64(0)
                                      << qint64(0) << quint64(0) << 0.0;
    QTest::newRow("integer of 3 bytes") << 1 << hex("010203") << qint64(0) << qint64(0) << qint64(0)
                                        << qint64(0) << quint64(0) << 0.0;
    QTest::newRow("object kind") << 0 << hex("01020304") << qint64(0) << qint64(0) << qint64(0)
                                 << qint64(0) << quint64(0) << 0.0;
    QTest::newRow("unknown kind") << 9 << hex("0102") << qint64(0) << qint64(0) << qint64(0)
                                  << qint64(0) << quint64(0) << 0.0;
}

void TestVexaValue::conversions()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, i8);
    QFETCH(qint64, i16);
    QFETCH(qint64, i32);
    QFETCH(qint64, i64);
    QFETCH(quint64, u64);
    QFETCH(double, d);
    const VexaValue v = fromBigEndian(kind, bytes);
    QCOMPARE(qint64(v.toInt8()), i8);
    QCOMPARE(v.toUInt8(), quint8(i8)); // same bits as the signed twin
    QCOMPARE(qint64(v.toInt16()), i16);
    QCOMPARE(v.toUInt16(), quint16(i16));
    QCOMPARE(qint64(v.toInt32()), i32);
    QCOMPARE(v.toUInt32(), quint32(i32));
    QCOMPARE(v.toInt64(), i64);
    QCOMPARE(v.toUInt64(), u64);
    // QCOMPARE allows a tiny relative difference between floating-point numbers, so these two
    // checks are not bit for bit.
    QCOMPARE(v.toDouble(), d);
    QCOMPARE(v.toFloat(), float(d));
}

void TestVexaValue::typeNames()
{
    QCOMPARE(valueTypeName(0), std::string("object"));
    QCOMPARE(valueTypeName(1), std::string("signed int"));
    QCOMPARE(valueTypeName(2), std::string("unsigned int"));
    QCOMPARE(valueTypeName(3), std::string("float"));
    QCOMPARE(valueTypeName(7), std::string("unknown"));
    // Integers outside the known kinds, negative ones included, all become 4, the kind a
    // default-constructed value also has.
    QCOMPARE(VexaValue::typeFromInt(7), 4u);
    QCOMPARE(VexaValue::typeFromInt(-1), 4u);
    QCOMPARE(VexaValue::typeFromInt(3), 3u);
    const VexaValue def;
    QCOMPARE(def.size(), 0u);
    QCOMPARE(def.kind(), 4u);
    QCOMPARE(def.toInt32(), 0);
    QCOMPARE(def.toDouble(), 0.0);
    // A copy keeps bytes, size and kind.
    VexaValue copy;
    // The right-hand side is a temporary that is gone after this statement, so the copy has to
    // hold the bytes fffe itself to give -2 below.
    copy = fromBigEndian(1, QByteArray::fromHex("fffe"));
    QCOMPARE(copy.toInt32(), -2);
}

// Bytes go in and come out big-endian, so "written" repeats "bytes" for supported widths and is
// empty where writeValue must add nothing to the file.
void TestVexaValue::writeKeepsWidth_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written");
    const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    QTest::newRow("signed 1 byte") << 1 << hex("ff") << hex("ff");
    QTest::newRow("unsigned 2 bytes") << 2 << hex("1234") << hex("1234");
    QTest::newRow("signed 4 bytes") << 1 << hex("89abcdef") << hex("89abcdef");
    QTest::newRow("unsigned 8 bytes") << 2 << hex("0102030405060708") << hex("0102030405060708");
    QTest::newRow("float") << 3 << floatBytes(-2.7f) << floatBytes(-2.7f);
    QTest::newRow("double") << 3 << doubleBytes(0.1) << doubleBytes(0.1);
    QTest::newRow("object: nothing") << 0 << hex("01020304") << QByteArray();
    QTest::newRow("3 bytes: nothing") << 1 << hex("010203") << QByteArray();
}

void TestVexaValue::writeKeepsWidth()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString name = dir.filePath("value.bin");
    {
        // The file is closed inside this block, so that all its bytes are on disk before the
        // second handle reads them back.
        BinaryFile f;
        QVERIFY(f.open(name, BinaryFile::WriteMode));
        writeValue(f, fromBigEndian(kind, bytes));
        QVERIFY(f.close());
    }
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), written);
}

void TestVexaValue::printing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    QTest::newRow("signed byte") << 1 << hex("ff") << "-1";
    QTest::newRow("unsigned byte") << 2 << hex("ff") << "255";
    QTest::newRow("signed 8 bytes") << 1 << hex("8000000000000000") << "-9223372036854775808";
    QTest::newRow("unsigned 8 bytes") << 2 << hex("ffffffffffffffff") << "18446744073709551615";
    QTest::newRow("float") << 3 << floatBytes(2.5f) << "2.5";
    QTest::newRow("double") << 3 << doubleBytes(-0.125) << "-0.125";
    QTest::newRow("object") << 0 << hex("00") << "unknown value type";
    QTest::newRow("unknown kind") << 8 << hex("00") << "unknown value type";
    // A known kind with an unsupported width prints nothing at all, unlike an unknown kind, which
    // prints a message.
    QTest::newRow("float of 2 bytes") << 3 << hex("0000") << "";
}

void TestVexaValue::printing()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Printed once before the locale changes and once after; a decimal comma in the second text
    // would make the "2.5" row fail.
    QCOMPARE(printed(fromBigEndian(kind, bytes)), text);
    // The text stream's own (C) formatting, whatever the C library's locale.
    LocaleGuard polish("pl_PL.UTF-8");
    QCOMPARE(printed(fromBigEndian(kind, bytes)), text);
    QCOMPARE(printed(VexaValue()), QStringLiteral("unknown value type"));
}

QTEST_GUILESS_MAIN(TestVexaValue)
#include "tst_vexavalue.moc"
