/*
 * Writes recordings to a temporary folder, has TextTable turn packet ranges of them into text
 * files and compares those files with texts built here from the same recording data. A VexaReader
 * opens the source, the TextTable is built from its header, and SaveSteps counts the rows and can
 * stop the run; the table's write then returns a SaveOutcome. The class's own write method wraps
 * these steps for tests of the content, while others do them one by one to step in between, for
 * example to cut the source. The default locale is shared state that init and cleanup reset.
 */
#include "filebytes.h"
#include "filesizelimit.h"
#include "localeguard.h"
#include "savetexttable.h"
#include "vexareader.h"
#include "wizardfixture.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <cmath>

using namespace WizardFixture;

// QFETCH carries the options through a QVariant, which needs the type declared to Qt's meta-type
// system, outside any namespace and before its first use.
Q_DECLARE_METATYPE(TextTableOptions)

// The save wizard's text tables without the wizard: number texts, the
// alignment of signals of other rates to the main signal, the exact file
// text, and how cancels and failures leave the files.
class TestSaveTextTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fixedNumbersAsTheLocale_data();
    void fixedNumbersAsTheLocale();
    void sampleOfRow_data();
    void sampleOfRow();
    void wholeText_data();
    void wholeText();
    void rowsFollowTheMainSignal_data();
    void rowsFollowTheMainSignal();
    void longRecording_data();
    void longRecording();
    void objectSamples();
    void signalWithoutSamples();
    void cancelKeepsTheRowsWritten();
    void failedWriteKeepsTheOldFile();
    void sourceCutWhileWriting();
    void openFailure();

private:
    QString write(const TestRecording::Recording &r, const QVector<int> &columns, int mainColumn,
                  const TextTableOptions &options, const SaveFragment &fragment,
                  SaveOutcome *outcome = nullptr);

    QTemporaryDir m_dir;
    // Path of the source that write() made last. wholeText puts it into the expected header, so it
    // has to read it after that call.
    QString m_source;
};

void TestSaveTextTable::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Qt Test calls init and cleanup round each data row, also one that fails. wholeText switches the
// default to Polish and relies on this to have it put back.
void TestSaveTextTable::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSaveTextTable::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The table of one fragment as text, written from a fresh source file.
QString TestSaveTextTable::write(const TestRecording::Recording &r, const QVector<int> &columns,
                                 int mainColumn, const TextTableOptions &options,
                                 const SaveFragment &fragment, SaveOutcome *outcome)
{
    m_source = TestRecording::writeInto(m_dir.path(), r);
    // If the source cannot be read, the caller gets a marker text and its outcome stays as it was.
    VexaReader reader;
    if (!reader.setFile(VexaString(m_source), VexaReader::Access::Held))
        return QStringLiteral("<unreadable source>");
    // The path is known only once the source is written, so it is set here in a copy of the
    // caller's options.
    TextTableOptions o = options;
    o.sourceName = m_source;
    const TextTable table(reader.header(), columns, mainColumn, o);
    SaveSteps steps(table.rowCount(fragment));
    const SaveOutcome result = table.write(reader, fragment, steps);
    if (outcome)
        *outcome = result;
    return QString::fromUtf8(fileBytes(fragment.outputName));
}

void TestSaveTextTable::fixedNumbersAsTheLocale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    // Several values sit on rounding edges. 0.0625 lies exactly between 0.062 and 0.063, and
    // 0.0078125 does the same at 6 decimals. -0.0001 becomes a zero at 3 decimals, where its sign
    // is in question. 0.9999996 carries into the integer part at 6 decimals.
    const QList<double> values
        = {0.0,       -0.0, -0.0001, 1.5,    -2.25,     0.0625, -0.0625,   1.0625,    0.1875,
           0.0078125, 1e22, -1e300,  5e-324, 12345.678, 9.9995, 0.9999996, 2e15 + 0.5};
    for (int decimals : {3, 6}) {
        for (double v : values)
            QTest::addRow("%g with %d", v, decimals) << v << decimals;
    }
    QTest::newRow("nan") << double(NAN) << 3;
    QTest::newRow("-inf") << -double(INFINITY) << 6;
}

// Every number of a table reads as the locale writes it, halfway cases and
// the sign of zero included, whatever the C library's locale.
void TestSaveTextTable::fixedNumbersAsTheLocale()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    // Polish has a decimal comma, so a number formatted by printf under this C locale would get
    // one even where QLocale::c() asks for a point.
    LocaleGuard cLocale("pl_PL.UTF-8");
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    for (const QLocale &base :
         {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland),
          QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale locale = base;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // The x shows that appendFixed adds to the end and keeps what is there. The codec has to
        // be UTF-8 because fromStdString decodes the bytes as such.
        std::string text = "x";
        TableNumbers(locale, utf8).appendFixed(text, value, decimals);
        QCOMPARE(QString::fromStdString(text), "x" + locale.toString(value, 'f', decimals));
    }
}

// Names such as 4 : 3 give the main signal's samples per packet against the other's. The expected
// sample is the packet's first one plus place * perPacket / mainPerPacket, rounded down. For 4 :
// 3, row 3 is place 3 of packet 2: 2 * 3 + 3 * 3 / 4 = 6 + 2 = 8. Row 4 opens packet 3 at sample
// 9.
void TestSaveTextTable::sampleOfRow_data()
{
    QTest::addColumn<quint64>("perPacket");
    QTest::addColumn<quint64>("mainPerPacket");
    QTest::addColumn<QList<qint64>>("samples"); // rows 0.. of a fragment starting at packet 2

    QTest::newRow("same rate") << quint64(4) << quint64(4) << QList<qint64> {8, 9, 10, 11, 12};
    QTest::newRow("4 : 1, held") << quint64(1) << quint64(4)
                                 << QList<qint64> {2, 2, 2, 2, 3, 3, 3, 3, 4};
    QTest::newRow("1 : 4, every 4th")
        << quint64(16) << quint64(4) << QList<qint64> {32, 36, 40, 44, 48, 52};
    QTest::newRow("main 1 per packet") << quint64(4) << quint64(1) << QList<qint64> {8, 12, 16};
    // Other ratios take each sample from the row's place in the same packet
    // and never run ahead into the next packet.
    QTest::newRow("3 : 2") << quint64(2) << quint64(3) << QList<qint64> {4, 4, 5, 6, 6, 7, 8};
    QTest::newRow("2 : 3") << quint64(3) << quint64(2) << QList<qint64> {6, 7, 9, 10, 12};
    QTest::newRow("4 : 3") << quint64(3) << quint64(4) << QList<qint64> {6, 6, 7, 8, 9, 9, 10, 11};
}

void TestSaveTextTable::sampleOfRow()
{
    QFETCH(quint64, perPacket);
    QFETCH(quint64, mainPerPacket);
    QFETCH(QList<qint64>, samples);
    for (int row = 0; row < samples.size(); ++row)
        QCOMPARE(TextTable::sampleOfRow(2, row, perPacket, mainPerPacket), samples[row]);
}

namespace {

// The text a reader's value has in the table: integers plain, floats with
// 6 decimals, calibrated values (raw - offset) / factor with 3 decimals.
QString cell(const TestRecording::Recording &r, int signal, qint64 index, bool calibrated,
             const QLocale &locale)
{
    const TestRecording::Channel &c = r.channels.at(signal);
    const double v = TestRecording::expectedValue(r, signal, quint64(index));
    // Calibration is tested before the type, so a calibrated float has 3 decimals and not 6.
    if (calibrated && c.calibrated)
        return locale.toString((v - c.offset) / c.factor, 'f', 3);
    if (c.valueType == 3)
        return locale.toString(v, 'f', 6);
    // QString::number ignores the locale, so integers take neither its digits nor its grouping.
    return QString::number(qint64(v));
}

} // namespace

// The source's path and two cells are filled in by the test. The cell of Fast is written out
// instead: at 16 samples a packet, packet 1 starts at sample 16, which is 3016.25. It thus checks
// the table without going through cell().
void TestSaveTextTable::wholeText_data()
{
    QTest::addColumn<TextTableOptions>("options");
    QTest::addColumn<QString>("systemLocale"); // "" : English
    QTest::addColumn<QString>("header"); // %1: the source's path
    QTest::addColumn<QString>("row"); // %1..%2: the Main and Slow cells

    TextTableOptions all;
    all.dataInfoText = "First line\nsecond line";
    // A signal without calibration ends its line after No, with no empty cells for the three
    // columns that follow. In the lines below, a line break in the data information is kept as it
    // is.
    const QString table = "Signal No.\tSignal name\tFreq. period [ms]\tFreq samples\tValue type\t"
                          "Samples per packet\tCalibrated\tCalib. factor\tCalib. offset\t"
                          "Calib. unit\n"
                          "1\tMain\t1000\t1000\tsigned int\t4\tNo\n"
                          "2\tSlow\t1000\t250\tsigned int\t1\tYes\t4.000000\t1.000000\tdeg\n"
                          "3\tFast\t1000\t4000\tfloat\t16\tNo\n";
    const QString lines = "Number of signals: 3\n"
                          "Storing program: Test recorder 1.0\n"
                          "Source file: %1\n"
                          "Date of storing: 5/03/2014\n"
                          "Time of storing: 09:05:07.045\n"
                          "Data information: First line\n"
                          "second line\n";
    QTest::newRow("all, calibrated, point")
        << all << "" << lines + table + "No.\tMain\tSlow [deg]\tFast\n"
        << "1\t%1\t%2\t3016.250000\n";

    // Raw values drop the unit from the column title, but the signal table still lists the
    // calibration.
    TextTableOptions raw = all;
    raw.calibrated = false;
    QTest::newRow("raw values: bare names")
        << raw << "" << lines + table + "No.\tMain\tSlow\tFast\n"
        << "1\t%1\t%2\t3016.250000\n";

    QString commaTable = table;
    commaTable.replace("4.000000\t1.000000", "4,000000\t1,000000");
    QTest::newRow("comma locale") << all << "pl"
                                  << lines + commaTable + "No.\tMain\tSlow [deg]\tFast\n"
                                  << "1\t%1\t%2\t3016,250000\n";

    TextTableOptions point = all;
    point.decimalPoint = true;
    QTest::newRow("point in a comma locale")
        << point << "pl" << lines + table + "No.\tMain\tSlow [deg]\tFast\n"
        << "1\t%1\t%2\t3016.250000\n";

    // The number of signals and the column titles depend on none of these options and remain.
    // dataInfoText is filled all the same, which shows that the switch, not an empty text, leaves
    // the line out.
    TextTableOptions none;
    none.storingProgram = none.sourceFile = none.date = none.time = none.dataInfo = false;
    none.signalTable = false;
    none.dataInfoText = "not written";
    QTest::newRow("all options off")
        << none << "" << QString("Number of signals: 3\nNo.\tMain\tSlow [deg]\tFast\n")
        << "1\t%1\t%2\t3016.250000\n";

    TextTableOptions separator = none;
    separator.signalTable = true;
    separator.separator = " | ";
    QString separated = table;
    separated.replace('\t', " | ");
    QTest::newRow("separator of several characters")
        << separator << ""
        << "Number of signals: 3\n" + separated + "No. | Main | Slow [deg] | Fast\n"
        << "1 | %1 | %2 | 3016.250000\n";
}

// Fragment: packet 1 alone, rows of "Slow" (1 per packet): one row.
void TestSaveTextTable::wholeText()
{
    QFETCH(TextTableOptions, options);
    QFETCH(QString, systemLocale);
    QFETCH(QString, header);
    QFETCH(QString, row);
    // Any text in systemLocale means Polish, for Qt and for the C library alike. The pointer keeps
    // the guard alive beyond the if block, to the end of the test.
    QScopedPointer<LocaleGuard> cLocale;
    if (!systemLocale.isEmpty()) {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        cLocale.reset(new LocaleGuard("pl_PL.UTF-8"));
    }
    const TestRecording::Recording r = multiRate();
    const SaveFragment f {m_dir.filePath("out.txt"), 1, 1};
    SaveOutcome outcome;
    const QString text = write(r, {0, 1, 2}, 1, options, f, &outcome);
    QCOMPARE(outcome.status, SaveOutcome::Written);
    QCOMPARE(outcome.units, qint64(1));

    QLocale numbers = options.decimalPoint ? QLocale::c() : QLocale();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    // A header may have no %1, which replace accepts quietly. arg is called on the row alone,
    // before the two are joined, so a percent sign in the path is left as it is. Packet 1 starts
    // at sample 4 of Main, with 4 a packet, and at sample 1 of Slow.
    const QString expected = QString(header).replace("%1", m_source)
        + row.arg(cell(r, 0, 4, options.calibrated, numbers),
                  cell(r, 1, 1, options.calibrated, numbers));
    QCOMPARE(text, expected);
}

// mainColumn counts within columns, not among the recording's signals: in the last case it is 1
// and means signal 4. The number of rows is the packets times the main signal's samples per
// packet, so packets 1 to 2 at 4 each make 8 rows, from sample 1 * 4 = 4 on.
void TestSaveTextTable::rowsFollowTheMainSignal_data()
{
    QTest::addColumn<QVector<int>>("columns");
    QTest::addColumn<int>("mainColumn");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Per row, the sample index of each column.
    QTest::addColumn<QList<QList<qint64>>>("samples");

    QTest::newRow("main 4 per packet: 4 : 1 held, 1 : 4 thinned")
        << QVector<int> {0, 1, 2} << 0 << 1 << 2
        << QList<QList<qint64>> {{4, 1, 16}, {5, 1, 20}, {6, 1, 24},  {7, 1, 28},
                                 {8, 2, 32}, {9, 2, 36}, {10, 2, 40}, {11, 2, 44}};
    QTest::newRow("main 1 per packet") << QVector<int> {0, 1, 2} << 1 << 0 << 2
                                       << QList<QList<qint64>> {{0, 0, 0}, {4, 1, 16}, {8, 2, 32}};
    // 3 per packet against 4, up to the file's last packet: no sample of a
    // packet that the fragment does not hold.
    QTest::newRow("4 : 3 to the end of the file")
        << QVector<int> {0, 3} << 0 << 2 << 2
        << QList<QList<qint64>> {{8, 6}, {9, 6}, {10, 7}, {11, 8}};
    QTest::newRow("two signals of one name, each itself")
        << QVector<int> {0, 4} << 1 << 0 << 0
        << QList<QList<qint64>> {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
}

void TestSaveTextTable::rowsFollowTheMainSignal()
{
    QFETCH(QVector<int>, columns);
    QFETCH(int, mainColumn);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<QList<qint64>>, samples);
    const TestRecording::Recording r = multiRate();
    TextTableOptions options;
    options.storingProgram = options.sourceFile = options.date = options.time = false;
    options.dataInfo = options.signalTable = false;
    const QString text
        = write(r, columns, mainColumn, options, {m_dir.filePath("rows.txt"), first, last});
    QStringList lines = text.split('\n');
    QCOMPARE(lines.takeLast(), QString()); // the last line is ended too
    // Drops the signal count and the column titles, the two lines that stay with these options
    // off.
    lines = lines.mid(2);
    QCOMPARE(lines.size(), samples.size());
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rows are numbered from 1 in each fragment, whatever its first packet. Expected cells are
    // looked up by signal index, so two signals of one name stay apart.
    for (int row = 0; row < samples.size(); ++row) {
        QStringList cells {QString::number(row + 1)};
        for (int j = 0; j < columns.size(); ++j)
            cells << cell(r, columns[j], samples[row][j], true, locale);
        QCOMPARE(lines[row], cells.join('\t'));
    }
}

// At 800 samples a packet, packet 2,684,354 starts at sample 2,147,483,200, so sample 2^31 is its
// 449th and the middle case crosses it inside the fragment. The other two lie wholly below and
// wholly above, where an index cut to 32 signed bits would still be right or already be negative.
void TestSaveTextTable::longRecording_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // The microphone's sample 2^31 lies in packet 2,684,354.
    QTest::newRow("packet 2,680,000") << 2680000 << 2680000;
    QTest::newRow("across sample 2^31") << 2684354 << 2684355;
    QTest::newRow("packets 2,690,000 to 2,690,002") << 2690000 << 2690002;
}

// 75 hours of a 10 Hz clock and an 8 kHz int16 microphone in 100 ms packets:
// the microphone passes sample 2^31 after 74.6 hours. The source is sparse,
// holding only the fragment's packets, and the table reads no more.
void TestSaveTextTable::longRecording()
{
    QFETCH(int, first);
    QFETCH(int, last);
    using TestRecording::channel;
    TestRecording::Recording r;
    r.channels = {channel("Clock", "clk", 10, 1000, 2, 1, 4),
                  channel("Microphone", "mic", 8000, 1000, 1, 800, 2)};
    r.packetCount = 75 * 36000;
    const QString source = m_dir.filePath("long.vexa");
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray head = TestRecording::headerBytes(r);
        const qint64 frame = TestRecording::frameSize(r);
        QByteArray packets;
        TestRecording::appendPackets(r, quint64(first), quint64(last - first + 1), packets);
        QCOMPARE(f.write(head), qint64(head.size()));
        // frame is a qint64, so the product is computed in 64 bits. An int would overflow: the
        // microphone alone takes 1600 bytes a packet, over 4 billion bytes before packet
        // 2,680,000.
        QVERIFY(f.seek(head.size() + first * frame));
        QCOMPARE(f.write(packets), qint64(packets.size()));
        // Stretches the file to all 2,700,000 packets without writing those after the fragment.
        // The end of the block closes it before the reader opens it.
        QVERIFY(f.resize(head.size() + qint64(r.packetCount) * frame));
    }
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(source), VexaReader::Access::Held));
    TextTableOptions options;
    options.storingProgram = options.sourceFile = options.date = options.time = false;
    options.dataInfo = options.signalTable = false;
    const TextTable table(reader.header(), {0, 1}, 1, options);
    const SaveFragment f {m_dir.filePath("long.txt"), first, last};
    SaveSteps steps(table.rowCount(f));
    const SaveOutcome outcome = table.write(reader, f, steps);
    // Removed before the checks, because a failing one returns at once and would leave the file,
    // gigabytes long by its size, in the folder.
    QVERIFY(QFile::remove(source));
    QCOMPARE(outcome.status, SaveOutcome::Written);
    QStringList lines = QString::fromUtf8(fileBytes(f.outputName)).split('\n');
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.takeFirst(), QStringLiteral("Number of signals: 2"));
    QCOMPARE(lines.takeFirst(), QStringLiteral("No.\tClock\tMicrophone"));
    QCOMPARE(lines.size(), (last - first + 1) * 800);
    for (int row = 0; row < lines.size(); ++row) {
        // The microphone is the main signal, so 800 rows share one packet and one clock sample.
        // packet is a qint64 to keep packet * 800 from overflowing.
        const qint64 packet = first + row / 800;
        const qint64 mic = packet * 800 + row % 800;
        QCOMPARE(lines[row],
                 QString("%1\t%2\t%3")
                     .arg(row + 1)
                     .arg(cell(r, 0, packet, true, QLocale()), cell(r, 1, mic, true, QLocale())));
    }
}

// A signal of value type 0 is listed as object, and its cell holds a fixed text while Main beside
// it is written as usual. The signal table numbers the chosen columns, so signal 3 appears as 2.
// Packet 0 has 4 rows of Main, so the text ends with row 4 and Main's sample 3.
void TestSaveTextTable::objectSamples()
{
    TestRecording::Recording r = multiRate();
    r.channels[3].valueType = 0;
    TextTableOptions options;
    options.storingProgram = options.sourceFile = options.date = options.time = false;
    options.dataInfo = false;
    const QString text = write(r, {0, 3}, 0, options, {m_dir.filePath("object.txt"), 0, 0});
    QVERIFY2(text.contains("\n2\tThird\t1000\t750\tobject\t3\tNo\n"), qPrintable(text));
    QVERIFY2(text.endsWith("\n4\t" + cell(r, 0, 3, true, QLocale()) + "\tunknown value type\n"),
             qPrintable(text));
}

// A signal without samples in a packet cannot be aligned: refused, and no
// row would read it.
void TestSaveTextTable::signalWithoutSamples()
{
    VexaHeader header;
    header.setSignalCount(2);
    SignalDescriptor d;
    d.name = "A";
    d.samplesPerPacket = 2;
    d.sampleSize = 2;
    d.valueType = 1;
    header.setSignal(0, d);
    d.samplesPerPacket = 0;
    header.setSignal(1, d);
    const TextTable table(header, {0, 1}, 0, TextTableOptions());
    // The result is the column's place, or -1 if there is none. Signal A alone would make 10 * 2 =
    // 20 rows, but one column without samples brings the whole table to 0. The last check leaves
    // that signal out and shows that only chosen columns matter.
    QCOMPARE(table.columnWithoutSamples(), 1);
    QCOMPARE(table.rowCount({QString(), 0, 9}), qint64(0));
    QCOMPARE(TextTable(header, {0}, 0, TextTableOptions()).columnWithoutSamples(), -1);
}

// Unlike a failure, a cancel leaves a file with the rows written so far. The callback gets the
// number of rows done and stops the run by returning false, here at 5; that row is already written
// and counts. The 40 rows give a step of 1, so the callback is asked after each row, and the exact
// numbers below depend on that.
void TestSaveTextTable::cancelKeepsTheRowsWritten()
{
    const TestRecording::Recording r = multiRate(10);
    const QString source = TestRecording::writeInto(m_dir.path(), r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(source), VexaReader::Access::Held));
    TextTableOptions options;
    options.signalTable = false;
    const TextTable table(reader.header(), {0, 1}, 0, options);
    const SaveFragment f {m_dir.filePath("cancelled.txt"), 0, 9};
    QList<qint64> reports;
    SaveSteps steps(table.rowCount(f), [&](qint64 done) {
        reports << done;
        return done < 5;
    });
    QCOMPARE(steps.step(), qint64(1));
    const SaveOutcome outcome = table.write(reader, f, steps);
    QCOMPARE(outcome.status, SaveOutcome::Cancelled);
    QCOMPARE(outcome.units, qint64(5));
    QCOMPARE(reports, QList<qint64>({1, 2, 3, 4, 5}));
    const QStringList lines = QString::fromUtf8(fileBytes(f.outputName)).split('\n');
    // Six header lines and the column titles, then the rows.
    QCOMPARE(lines.size(), 7 + 5 + 1);
    QVERIFY(lines[7 + 4].startsWith("5\t"));
}

// 400 packets at 4 rows each make 1600 rows, far more than 8192 bytes, so the write fails part
// way. The earlier file must keep its content, and the wildcard shows that nothing else whose name
// starts with full.txt is left beside it. outcome is declared outside the block so that it can be
// checked after the limit has gone.
void TestSaveTextTable::failedWriteKeepsTheOldFile()
{
    const TestRecording::Recording r = multiRate(400);
    const QString source = TestRecording::writeInto(m_dir.path(), r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(source), VexaReader::Access::Held));
    const TextTable table(reader.header(), {0, 1, 2}, 0, TextTableOptions());
    const SaveFragment f {m_dir.filePath("full.txt"), 0, 399};
    QVERIFY(writeFileBytes(f.outputName, "the earlier table"));
    SaveOutcome outcome;
    {
        FileSizeLimit limit(8192);
        QVERIFY(limit.isActive());
        SaveSteps steps(table.rowCount(f));
        outcome = table.write(reader, f, steps);
    }
    QCOMPARE(outcome.status, SaveOutcome::WriteFailed);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(fileBytes(f.outputName), QByteArray("the earlier table"));
    QCOMPARE(QDir(m_dir.path()).entryList({"full.txt*"}, QDir::Files), QStringList("full.txt"));
}

// A source cut after it was opened: the read fails, the table is dropped
// and the file of that name stays as it was.
void TestSaveTextTable::sourceCutWhileWriting()
{
    const TestRecording::Recording r = multiRate(400);
    const QString source = TestRecording::writeInto(m_dir.path(), r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(source), VexaReader::Access::Held));
    // The order matters: the reader has opened the whole file and has its header, so rowCount
    // still gives 1600 rows. The missing half shows only when its packets are read.
    QVERIFY(QFile::resize(source, QFileInfo(source).size() / 2));
    const TextTable table(reader.header(), {0, 1, 2}, 0, TextTableOptions());
    const SaveFragment f {m_dir.filePath("cut.txt"), 0, 399};
    QVERIFY(writeFileBytes(f.outputName, "the earlier table"));
    SaveSteps steps(table.rowCount(f));
    const SaveOutcome outcome = table.write(reader, f, steps);
    QCOMPARE(outcome.status, SaveOutcome::ReadFailed);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(fileBytes(f.outputName), QByteArray("the earlier table"));
    QCOMPARE(QDir(m_dir.path()).entryList({"cut.txt*"}, QDir::Files), QStringList("cut.txt"));
}

void TestSaveTextTable::openFailure()
{
    const TestRecording::Recording r = multiRate();
    const QString source = TestRecording::writeInto(m_dir.path(), r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(source), VexaReader::Access::Held));
    // A folder at the output path cannot be opened as a file for writing, so the run ends before a
    // row is counted. The 4 steps are the rows of packet 0, as Main has 4 samples per packet.
    QVERIFY(QDir(m_dir.path()).mkpath("folder.txt"));
    const TextTable table(reader.header(), {0}, 0, TextTableOptions());
    SaveSteps steps(4);
    const SaveOutcome outcome = table.write(reader, {m_dir.filePath("folder.txt"), 0, 0}, steps);
    QCOMPARE(outcome.status, SaveOutcome::OpenFailed);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(steps.done(), qint64(0));
}

QTEST_MAIN(TestSaveTextTable)
#include "tst_savetexttable.moc"
