/*
 * Checks how packets, milliseconds and texts are converted into each other, and how the labels of
 * a recording become a list of files to save. A PacketClock holds the packet period as a fraction
 * of milliseconds, and labelFragments uses it to turn label times into packet ranges. From that
 * list labelFragmentTotals draws the sums for the summary texts, while fragmentsFromLabels draws
 * the output names and ranges. The tests share no members.
 */
#include "labelfixture.h"
#include "saverange.h"
#include "vexaheader.h"

#include <QLocale>
#include <QtTest>
#include <limits>

// The save wizard's range arithmetic, label fragments and their names, without
// a window.
class TestSaveRange : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its rows by name, so a test and its _data slot have to be renamed
    // together.
    void packetTimes_data();
    void packetTimes();
    void clockFollowsTheHeader();
    void timeKeepsItsPacket_data();
    void timeKeepsItsPacket();
    void durationTexts_data();
    void durationTexts();
    void clockTexts_data();
    void clockTexts();
    void labelFragmentsOfAFile();
    void labelFragmentsOfAnEmptyRecording();
    void fragmentNames_data();
    void fragmentNames();
    void safeNames_data();
    void safeNames();
    void folderCheck_data();
    void folderCheck();
    void rangeTexts_data();
    void rangeTexts();
    void labelTexts();
};

// The three conversions round differently: a start rounds up, the packet at a time rounds down and
// a span rounds to the nearest millisecond. With 1000/3 ms, time 999 is 2.997 packets in, so
// packet 2. With 0.25 ms, packet 5 starts at 1.25, which gives 2, but five packets span 1 ms.
void TestSaveRange::packetTimes_data()
{
    // A packet lasts num / den ms.
    QTest::addColumn<quint64>("num");
    QTest::addColumn<quint64>("den");
    QTest::addColumn<qint64>("packet");
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("packetAt");
    QTest::addColumn<qint64>("span"); // of `packet` packets

    QTest::newRow("10 ms, packet 5") << 10ull << 1ull << 5ll << 50ll << 57ll << 5ll << 50ll;
    QTest::newRow("10 ms, on a boundary") << 10ull << 1ull << 0ll << 0ll << 50ll << 5ll << 0ll;
    QTest::newRow("10 ms, just before") << 10ull << 1ull << 9ll << 90ll << 49ll << 4ll << 90ll;
    // 3 packets a second: the times are not whole milliseconds.
    QTest::newRow("1000/3 ms, packet 1")
        << 1000ull << 3ull << 1ll << 334ll << 333ll << 0ll << 333ll;
    QTest::newRow("1000/3 ms, packet 3")
        << 1000ull << 3ull << 3ll << 1000ll << 1000ll << 3ll << 1000ll;
    QTest::newRow("1000/3 ms, one ms short")
        << 1000ull << 3ull << 2ll << 667ll << 999ll << 2ll << 667ll;
    // Below a millisecond: no division by zero, several packets a millisecond.
    QTest::newRow("0.25 ms") << 1ull << 4ull << 5ll << 2ll << 3ll << 12ll << 1ll;
    // 4 ms from a 4-sample packet at 1000 Hz (1000 ms * 4 / 1000).
    QTest::newRow("4 ms") << 4000ull << 1000ull << 250ll << 1000ll << 1001ll << 250ll << 1000ll;
    // Long recordings: beyond 24 h, no overflow even on absurd periods.
    QTest::newRow("30 h") << 1000ull << 1ull << 108000ll << 108000000ll << 108000999ll << 108000ll
                          << 108000000ll;
    // The period is the square of the largest 32-bit number and still fits 64 unsigned bits; times
    // the packet number it does not. Start and span then stop at the largest qint64 instead of
    // wrapping round.
    QTest::newRow("huge period") << quint64(std::numeric_limits<quint32>::max())
            * std::numeric_limits<quint32>::max()
                                 << 1ull << qint64(std::numeric_limits<int>::max())
                                 << std::numeric_limits<qint64>::max() << 5ll << 0ll
                                 << std::numeric_limits<qint64>::max();
    QTest::newRow("negative") << 10ull << 1ull << -3ll << 0ll << -30ll << 0ll << 0ll;
    QTest::newRow("no clock") << 0ull << 0ull << 5ll << 0ll << 50ll << 0ll << 0ll;
}

// The round trip at the end holds because a start is rounded up by less than 1 ms and so stays in
// a packet that lasts at least that long. At 0.25 ms it would fail: packet 5 starts at 2, and
// packetAt(2) is 8. The bound on the packet number keeps out the row whose start is capped.
void TestSaveRange::packetTimes()
{
    QFETCH(quint64, num);
    QFETCH(quint64, den);
    QFETCH(qint64, packet);
    QFETCH(qint64, ms);
    const PacketClock clock(num, den);
    QTEST(clock.packetStartMs(packet), "startMs");
    QTEST(clock.packetAt(ms), "packetAt");
    QTEST(clock.spanMs(packet), "span");
    // The first millisecond of a packet lies in it, for periods of 1 ms or more.
    if (clock.isValid() && clock.period() >= 1.0 && packet >= 0 && packet < 1000000)
        QCOMPARE(clock.packetAt(clock.packetStartMs(packet)), packet);
}

void TestSaveRange::clockFollowsTheHeader()
{
    VexaHeader header;
    QVERIFY(!PacketClock::fromHeader(header).isValid());

    SignalDescriptor s;
    s.name = "EOG";
    s.freqSamples = 3;
    s.freqPeriodMs = 1000;
    s.samplesPerPacket = 1;
    s.sampleSize = 2;
    s.valueType = 1;
    QVERIFY(header.setSignalCount(2));
    QVERIFY(header.setSignal(0, s));
    s.freqSamples = 1000;
    s.samplesPerPacket = 4;
    QVERIFY(header.setSignal(1, s));
    const PacketClock clock = PacketClock::fromHeader(header);
    QVERIFY(clock.isValid());
    QCOMPARE(clock.period(), header.framePeriod());
    QCOMPARE(clock.packetStartMs(3), 1000ll);
}

// One millisecond can hold several packets, so packetForTime also takes the packet shown now. It
// keeps that packet if the time is the one it starts at, and otherwise takes the packet the time
// lies in. At 0.25 ms, time 2 alone would mean packet 8, yet packet 5 is kept; time 3 gives 3 * 4
// = 12.
void TestSaveRange::timeKeepsItsPacket_data()
{
    QTest::addColumn<quint64>("num");
    QTest::addColumn<quint64>("den");
    QTest::addColumn<int>("timeMs");
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("inside the shown packet") << 10ull << 1ull << 57 << 5ll << 5ll;
    QTest::newRow("moves to its packet") << 10ull << 1ull << 57 << 0ll << 5ll;
    QTest::newRow("start of the next") << 10ull << 1ull << 60 << 5ll << 6ll;
    // Packets 5..8 all start in millisecond 2 (1.25 .. 2.0 rounded up).
    QTest::newRow("shared millisecond") << 1ull << 4ull << 2 << 5ll << 5ll;
    QTest::newRow("another millisecond") << 1ull << 4ull << 3 << 5ll << 12ll;
    // Every packet after 24 h shows the last millisecond of the day.
    QTest::newRow("after 24 h") << 1000ull << 1ull << int(PacketClock::LastTimeMs) << 100000ll
                                << 100000ll;
}

void TestSaveRange::timeKeepsItsPacket()
{
    QFETCH(quint64, num);
    QFETCH(quint64, den);
    QFETCH(int, timeMs);
    QFETCH(qint64, shown);
    const PacketClock clock(num, den);
    // A QTime ends with the day, but packet 100000 at one second each starts after 27 hours.
    // Without the shown packet, the day's last millisecond would mean packet 86399.
    QTEST(clock.packetForTime(QTime::fromMSecsSinceStartOfDay(timeMs), shown), "expected");
}

// Units above the largest one in use are dropped, those below it stay even when zero. Seconds are
// written in any case, milliseconds only when not zero. Hours do not wrap at a day: 90000001 ms is
// 25 * 3600000 + 1.
void TestSaveRange::durationTexts_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0ll << "0s";
    QTest::newRow("seconds") << 5000ll << "5s";
    QTest::newRow("hour and ms") << 3600250ll << "1h 0m 0s 250ms";
    QTest::newRow("minutes") << 123004ll << "2m 3s 4ms";
    QTest::newRow("ten hours") << 36000000ll << "10h 0m 0s";
    QTest::newRow("ms only") << 900ll << "0s 900ms";
    QTest::newRow("past a day") << 90000001ll << "25h 0m 0s 1ms";
    QTest::newRow("negative") << -5ll << "0s";
}

void TestSaveRange::durationTexts()
{
    QFETCH(qint64, ms);
    QTEST(durationText(ms), "text");
}

// Here the fields are fixed, with at least two digits for the hours, which grow past 24 and past
// 99. 45296789 is 12 * 3600000 + 34 * 60000 + 56 * 1000 + 789.
void TestSaveRange::clockTexts_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("990 ms") << 990ll << "00:00:00.990";
    QTest::newRow("all fields") << 45296789ll << "12:34:56.789";
    QTest::newRow("past a day") << 90000001ll << "25:00:00.001";
    QTest::newRow("a hundred hours") << 360000000ll << "100:00:00.000";
}

void TestSaveRange::clockTexts()
{
    QFETCH(qint64, ms);
    QTEST(clockText(ms), "text");
}

// At 100 ms each, the 100 packets last 10 seconds. The positions have gaps because some labels of
// the fixture yield no entry, while row counts the entries from 1. A label running past the end is
// cut to packet 99 and marked clipped; one wholly after it keeps its range and is marked outside.
void TestSaveRange::labelFragmentsOfAFile()
{
    const QList<LabelFragment> fragments
        = labelFragments(LabelFixture::labels(), PacketClock(100, 1), 100);

    struct Expected
    {
        int position;
        int row;
        QString listName;
        qint64 first, last;
        bool clipped, outside;
    };
    // The entry in row 3 has an empty name: the list shows a text made from its row number, the
    // file name below stays without one.
    const QList<Expected> expected = {
        {1, 1, "rest", 10, 20, false, false},        {3, 2, "sig", 25, 40, false, false},
        {4, 3, "Label No. 3", 50, 60, false, false}, {6, 4, "tail", 95, 99, true, false},
        {7, 5, "after", 200, 210, false, true},      {9, 6, "../../etc/x", 10, 25, false, false},
    };
    QCOMPARE(fragments.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const LabelFragment &f = fragments.at(i);
        const Expected &e = expected.at(i);
        QCOMPARE(f.position, e.position);
        QCOMPARE(f.row, e.row);
        QCOMPARE(labelListName(f), e.listName);
        QCOMPARE(f.firstPacket, e.first);
        QCOMPARE(f.lastPacket, e.last);
        QCOMPARE(f.clipped, e.clipped);
        QCOMPARE(f.outside, e.outside);
    }

    const LabelFragmentTotals totals = labelFragmentTotals(fragments);
    // Ranges include both ends, so 10 to 20 is 11 packets. Overlaps count in full, as with the
    // first and last label, and the entry outside adds nothing.
    QCOMPARE(totals.fragments, 5);
    QCOMPARE(totals.packets, 11ll + 16 + 11 + 5 + 16);
    QCOMPARE(totals.clipped, 1);
    QCOMPARE(totals.outside, 1);

    // The label's place in the file numbers the file; nothing reaches past
    // packet 99 and the label after the end is left out.
    const QList<SaveFragment> files = fragmentsFromLabels(fragments, "/data/rec.txt");
    // A file number is the position plus 1, so position 9 gives F10. Slashes and paired dots of
    // the last name become underscores, which keeps the file directly in the destination's folder.
    const QStringList names
        = {"/data/rec F02 rest.txt", "/data/rec F04 sig.txt", "/data/rec F05 .txt",
           "/data/rec F07 tail.txt", "/data/rec F10 ______etc_x.txt"};
    QCOMPARE(files.size(), names.size());
    for (int i = 0; i < files.size(); ++i) {
        QCOMPARE(files.at(i).outputName, names.at(i));
        QVERIFY(files.at(i).firstPacket <= files.at(i).lastPacket);
        QVERIFY(files.at(i).lastPacket <= 99);
    }
    QCOMPARE(files.at(3).firstPacket, 95);
    QCOMPARE(files.at(3).lastPacket, 99);
}

void TestSaveRange::labelFragmentsOfAnEmptyRecording()
{
    const QList<LabelFragment> fragments
        = labelFragments(LabelFixture::labels(), PacketClock(100, 1), 0);
    // The entries are still listed when there are no packets, so the length of the list must not
    // be taken for the number of files.
    QCOMPARE(fragments.size(), 6);
    QCOMPARE(labelFragmentTotals(fragments).fragments, 0);
    QVERIFY(fragmentsFromLabels(fragments, "/data/rec.txt").isEmpty());
}

// The number is the position plus 1, padded to two digits and wider when needed. It goes before
// the last suffix alone, so .day1 stays in front of it. A destination without a suffix still gets
// the dot.
void TestSaveRange::fragmentNames_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fourth label") << "/data/rec.txt" << 3 << "rest"
                                  << "/data/rec F04 rest.txt";
    QTest::newRow("120th label") << "/data/rec.txt" << 119 << "nap"
                                 << "/data/rec F120 nap.txt";
    QTest::newRow("no suffix") << "/data/rec" << 0 << "rest"
                               << "/data/rec F01 rest.";
    QTest::newRow("two suffixes") << "/data/rec.day1.vexa" << 1 << "a b"
                                  << "/data/rec.day1 F02 a b.vexa";
    QTest::newRow("separators") << "/data/rec.txt" << 0 << "../x\\y"
                                << "/data/rec F01 ___x_y.txt";
    QTest::newRow("only dots") << "/data/rec.txt" << 0 << ".."
                               << "/data/rec F01 __.txt";
}

void TestSaveRange::fragmentNames()
{
    QFETCH(QString, destination);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString file = fragmentFileName(destination, position, name);
    QCOMPARE(file, expected);
    QVERIFY(liesInFolder(file, QFileInfo(destination).absolutePath()));
}

// A single dot is kept, but of two in a row each becomes an underscore, as do slashes, backslashes
// and control characters. Characters are replaced one for one, so ../../ gives six underscores.
void TestSaveRange::safeNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "rest 1"
                           << "rest 1";
    QTest::newRow("one dot") << "a.b"
                             << "a.b";
    QTest::newRow("parent") << "../../etc/passwd"
                            << "______etc_passwd";
    QTest::newRow("backslash") << "..\\win"
                               << "___win";
    QTest::newRow("control characters") << QString("a\nb") + QChar(0) + "c"
                                        << "a_b_c";
    QTest::newRow("unicode") << QString::fromUtf8("sen Å") << QString::fromUtf8("sen Å");
}

void TestSaveRange::safeNames()
{
    QFETCH(QString, text);
    QTEST(safeFileNamePart(text), "expected");
}

// The path is resolved first, so leaving the folder and coming back counts as inside. A file in a
// subfolder does not count, nor does the folder itself in either spelling.
void TestSaveRange::folderCheck_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("file in it") << "/data/a.txt" << true;
    QTest::newRow("subfolder") << "/data/sub/a.txt" << false;
    QTest::newRow("up and back") << "/data/../data/a.txt" << true;
    QTest::newRow("up") << "/data/../a.txt" << false;
    QTest::newRow("the folder") << "/data/." << false;
    QTest::newRow("trailing slash") << "/data/" << false;
}

void TestSaveRange::folderCheck()
{
    QFETCH(QString, path);
    QTEST(liesInFolder(path, "/data"), "inside");
}

// Both ends of a range count, so 1000 to 2000 is 1,001 packets. The times are the starts of the
// first and last packet: at 100 ms, packets 10 and 19 start at 1000 and 1900, 900 ms apart.
void TestSaveRange::rangeTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint64>("num");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QString>("packets");
    QTest::addColumn<QString>("times");
    // The time total is one packet shorter than the packet total.
    QTest::newRow("10 to 19") << "C" << 100ull << 10ll << 19ll << "from 10 to 19 (total 10)"
                              << "from 1s to 1s 900ms (total 0s 900ms)";
    QTest::newRow("grouped digits")
        << "en_US" << 4ull << 1000ll << 2000ll << "from 1,000 to 2,000 (total 1,001)"
        << "from 4s to 8s (total 4s)";
    QTest::newRow("past a day") << "C" << 1000ull << 0ll << 90000ll
                                << "from 0 to 90000 (total 90001)"
                                << "from 0s to 25h 0m 0s (total 25h 0m 0s)";
}

void TestSaveRange::rangeTexts()
{
    QFETCH(QString, locale);
    QFETCH(quint64, num);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    // A default-constructed QLocale is the current default. It is put back before the QTEST lines,
    // because a failing one returns at once and would leave the row's locale to later tests.
    const QLocale old;
    QLocale::setDefault(QLocale(locale));
    const QPair<QString, QString> texts = fragmentRangeTexts(PacketClock(num, 1), first, last);
    QLocale::setDefault(old);
    QTEST(texts.first, "packets");
    QTEST(texts.second, "times");
}

// The duration comes from the packets and not from the label times: 22 packets of 100 ms make 2200
// ms, though the two labels last 2000 ms together.
void TestSaveRange::labelTexts()
{
    // Two labels of 1000 ms on packet boundaries cover 11 packets each.
    const QList<VexaLabel> labels = {VexaLabel(1000, 2000, "a", "", Qt::red, true),
                                     VexaLabel(5000, 6000, "b", "", Qt::red, true)};
    const PacketClock clock(100, 1);
    QPair<QString, QString> texts
        = labelRangeTexts(clock, labelFragmentTotals(labelFragments(labels, clock, 100)));
    QCOMPARE(texts.first, QStringLiteral("2 fragments from labels (22 frames)"));
    QCOMPARE(texts.second, QStringLiteral("2 fragments from labels (2s 200ms total duration)"));

    // Cut and left-out labels are told.
    texts = labelRangeTexts(
        clock, labelFragmentTotals(labelFragments(LabelFixture::labels(), clock, 100)));
    QCOMPARE(texts.first,
             QStringLiteral("5 fragments from labels (59 frames)\n"
                            "Labels cut at the end of the recording: 1\n"
                            "Labels after the end of the recording, not saved: 1"));
    QCOMPARE(texts.second, QStringLiteral("5 fragments from labels (5s 900ms total duration)"));
}

QTEST_MAIN(TestSaveRange)
#include "tst_saverange.moc"
