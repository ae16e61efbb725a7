/*
 * Exercises VexaLabel from its constructors to its file format. A label is built or parsed, turned
 * into a record of eight fields separated by semicolons, and written as numbered lines under a
 * [MAIN] heading with a count. Loading reverses this, and the tests pin down which damage drops a
 * single record and which refuses the whole file with a reason. Tests that change the default
 * locale put it back, since it is shared by the whole process, and those that touch files work in
 * a temporary folder of their own.
 */
#include "filebytes.h"
#include "filesizelimit.h"
#include "plotdeck4/vexalabel.h"
#include "polishtranslation.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

// Needed for labels to be table columns, which are stored as QVariant.
Q_DECLARE_METATYPE(VexaLabel)

namespace {

// Writes the bytes as given, with no line end conversion. The file is flushed and closed when f
// goes out of scope, so the caller can load it right away.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), qint64(content.size()));
}

// Compares all eight fields, even those the type does not use. The position is compared exactly,
// so it suits only values that survive being written as text, such as 12.5.
bool sameLabel(const VexaLabel &a, const VexaLabel &b)
{
    return a.type() == b.type() && a.startTime() == b.startTime() && a.endTime() == b.endTime()
        && a.name() == b.name() && a.description() == b.description() && a.color() == b.color()
        && a.position() == b.position() && a.signal() == b.signal();
}

} // namespace

class TestVexaLabel : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void typedConstructorsAndSetups();
    void derivedValues_data();
    void derivedValues();
    void labelTimes_data();
    void labelTimes();
    void signalAndPositionTexts();
    void typeConversions();
    void typeNamesInPolish();

    void recordFormat_data();
    void recordFormat();
    void recordParsing_data();
    void recordParsing();

    void roundTrip();
    void loadDamaged_data();
    void loadDamaged();
    void refusalNamesTheCause_data();
    void refusalNamesTheCause();
    void loadAcceptsCrLf();
    void saveFailsCleanly();
    void saveReportsWriteError();
};

void TestVexaLabel::defaults()
{
    const VexaLabel l;
    QCOMPARE(l.type(), VexaLabel::UnknownType);
    QCOMPARE(l.startTime(), 0u);
    // The end time starts at 1, not 0, which is why records of labels without an end time finish
    // with 1.
    QCOMPARE(l.endTime(), 1u);
    QCOMPARE(l.color(), QColor(Qt::black));
    QCOMPARE(l.position(), 0.0);
    QCOMPARE(l.signal(), 0u);
    QVERIFY(l.name().isEmpty() && l.description().isEmpty());
    QCOMPARE(VexaLabel::typeCount(), 5u);
}

void TestVexaLabel::typedConstructorsAndSetups()
{
    const QColor red(Qt::red);
    // The overload is picked by the number and types of the arguments, so the u suffixes matter.
    // One leading unsigned number is a start time and gives a time line.
    const VexaLabel tl(1500u, QStringLiteral("n"), QStringLiteral("d"), red);
    QCOMPARE(tl.type(), VexaLabel::TimeLine);
    QCOMPARE(tl.startTime(), 1500u);
    QCOMPARE(tl.endTime(), 1u);
    QCOMPARE(tl.name(), QStringLiteral("n"));
    QCOMPARE(tl.description(), QStringLiteral("d"));
    QCOMPARE(tl.color(), red);

    // With two unsigned numbers the first is the signal and the second the start time.
    const VexaLabel sl(3u, 200u, QString(), QString(), red);
    QCOMPARE(sl.type(), VexaLabel::SignalLine);
    QCOMPARE(sl.signal(), 3u);
    QCOMPARE(sl.startTime(), 200u);

    // The trailing bool is all that separates this call from the signal line above: here the two
    // numbers are start and end time.
    const VexaLabel tp(100u, 900u, QString(), QString(), red, true);
    QCOMPARE(tp.type(), VexaLabel::TimePeriod);
    QCOMPARE(tp.startTime(), 100u);
    QCOMPARE(tp.endTime(), 900u);

    // Three unsigned numbers are signal, start and end.
    const VexaLabel sp(2u, 100u, 900u, QString(), QString(), red);
    QCOMPARE(sp.type(), VexaLabel::SignalPeriod);
    QCOMPARE(sp.signal(), 2u);
    QCOMPARE(sp.endTime(), 900u);

    // A double in third place makes it a point with a position; 12u there would give a signal
    // period ending at 12.
    const VexaLabel pt(4u, 10u, 12.5, QString(), QString(), red);
    QCOMPARE(pt.type(), VexaLabel::Point);
    QCOMPARE(pt.signal(), 4u);
    QCOMPARE(pt.startTime(), 10u);
    QCOMPARE(pt.position(), 12.5);

    // Setups keep the fields their kind does not use.
    VexaLabel l(7u, 1000u, 2000u, QStringLiteral("a"), QStringLiteral("b"), red);
    // A signal period does not use its position, but the value is stored and must outlive the
    // change of type below.
    l.setPosition(3.5);
    l.setupTimeLine(50u, QStringLiteral("c"), QStringLiteral("d"), Qt::blue);
    QCOMPARE(l.type(), VexaLabel::TimeLine);
    QCOMPARE(l.startTime(), 50u);
    QCOMPARE(l.signal(), 7u);
    QCOMPARE(l.endTime(), 2000u);
    QCOMPARE(l.position(), 3.5);
    QCOMPARE(l.color(), QColor(Qt::blue));
    // The end time set by the constructor is still 2000 after two changes of type; only the fields
    // a point uses are replaced.
    l.setupPoint(1u, 60u, 9.0, QString(), QString(), red);
    QCOMPARE(l.endTime(), 2000u);
    QCOMPARE(l.position(), 9.0);
}

void TestVexaLabel::derivedValues_data()
{
    QTest::addColumn<VexaLabel>("label");
    QTest::addColumn<uint>("duration");
    QTest::addColumn<double>("durationSec");
    QTest::addColumn<uint>("mid");
    QTest::addColumn<double>("midSec");
    QTest::addColumn<bool>("endValid");
    QTest::addColumn<bool>("positionValid");
    QTest::addColumn<bool>("signalValid");

    // 2500 - 1000 = 1500, and the middle is 1000 + 750 = 1750.
    QTest::newRow("time period") << VexaLabel(1000u, 2500u, QString(), QString(), Qt::red, true)
                                 << 1500u << 1.5 << 1750u << 1.75 << true << false << false;
    // The middle is 1750.5 ms: the whole number drops the half, while the value in seconds keeps
    // it as 1.7505. The seconds are therefore not the whole middle divided by 1000.
    QTest::newRow("odd period rounds mid down")
        << VexaLabel(0u, 1000u, 2501u, QString(), QString(), Qt::red) << 1501u << 1.501 << 1750u
        << 1.7505 << true << false << true;
    // An unsigned 1000 - 2000 would wrap to 4294966296; the duration has to be 0 instead. The
    // middle still lies between the two times.
    QTest::newRow("reversed period") << VexaLabel(2000u, 1000u, QString(), QString(), Qt::red, true)
                                     << 0u << 0.0 << 1500u << 1.5 << true << false << false;
    // The end time is 1 here but not valid for a point, so the middle is the start time rather
    // than an average of the two.
    QTest::newRow("point") << VexaLabel(0u, 1000u, 1.0, QString(), QString(), Qt::red) << 0u << 0.0
                           << 1000u << 1.0 << false << true << true;
    QTest::newRow("time line") << VexaLabel(700u, QString(), QString(), Qt::red) << 0u << 0.0
                               << 700u << 0.7 << false << false << false;
    // An unknown label counts its signal as valid: only the time line and the time period go
    // without one.
    QTest::newRow("unknown") << VexaLabel() << 0u << 0.0 << 0u << 0.0 << false << false << true;
}

void TestVexaLabel::derivedValues()
{
    QFETCH(VexaLabel, label);
    QFETCH(uint, duration);
    QFETCH(double, durationSec);
    QFETCH(uint, mid);
    QFETCH(double, midSec);
    QCOMPARE(label.durationTime(), duration);
    // QCOMPARE allows doubles a small relative error, so a division such as 1501 / 1000 need not
    // match to the last bit.
    QCOMPARE(label.durationTimeSec(), durationSec);
    QCOMPARE(label.midTime(), mid);
    QCOMPARE(label.midTimeSec(), midSec);
    QTEST(label.isEndTimeValid(), "endValid");
    QTEST(label.isPositionValid(), "positionValid");
    QTEST(label.isSignalValid(), "signalValid");
}

// Every time a label gets goes through one conversion: nearest millisecond,
// refused (never wrapped nor clamped) outside 0 .. 2^32 - 1 ms.
void TestVexaLabel::labelTimes_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("held");
    QTest::addColumn<uint>("time");

    QTest::newRow("0") << 0.0 << true << 0u;
    // 1234.5 ms lies half way and goes up to 1235.
    QTest::newRow("half a millisecond up") << 1.2345 << true << 1235u;
    // Rounding comes before the range check: -0.4 ms becomes 0 and is held, while the -1 ms of a
    // later row is refused.
    QTest::newRow("just before 0 rounds to 0") << -0.0004 << true << 0u;
    QTest::newRow("last") << 4294967.295 << true << 4294967295u;
    // One past the largest uint. The 7 in refused rows is the value the test puts in beforehand,
    // so it shows that nothing was written.
    QTest::newRow("2^32 ms") << 4294967.296 << false << 7u;
    // Keeping only the low 32 bits of 4329642500 ms would give 34675204, a time that looks valid.
    QTest::newRow("49.7 days and more") << 4329642.5 << false << 7u;
    QTest::newRow("before 0") << -0.001 << false << 7u;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << 7u;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << false << 7u;
}

void TestVexaLabel::labelTimes()
{
    QFETCH(double, seconds);
    uint time = 7; // untouched when refused
    QTEST(VexaLabel::timeFromSeconds(seconds, &time), "held");
    QTEST(time, "time");
}

void TestVexaLabel::signalAndPositionTexts()
{
    // The signal is 5, yet a time line has no use for one, so the number reads as -1 and both
    // texts are empty.
    const VexaLabel tl(5u, QString(), QString(), Qt::red);
    QCOMPARE(tl.signalSignedInt(), -1);
    QVERIFY(tl.signalText().isEmpty());
    QVERIFY(tl.positionText().isEmpty());

    // 2^32 - 1 does not fit in an int and comes out as -1, the same as for no signal; the text
    // keeps the full number.
    const VexaLabel pt(4294967295u, 0u, 12.345678, QString(), QString(), Qt::red);
    QCOMPARE(pt.signalSignedInt(), -1);
    QCOMPARE(pt.signalText(), QStringLiteral("4294967295"));

    // A default-constructed QLocale copies the current default, which the last line of the test
    // restores.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Six significant digits, 12.345678 to 12.3457, with the decimal sign of the default locale.
    // Text for the user follows the locale, unlike the numbers in a record.
    QCOMPARE(pt.positionText(), QStringLiteral("12,3457"));
    QLocale::setDefault(QLocale::c());
    QCOMPARE(pt.positionText(), QStringLiteral("12.3457"));
    QLocale::setDefault(saved);
}

void TestVexaLabel::typeConversions()
{
    // The three arrays run in parallel, in the order of indexToType. A new type needs an entry in
    // each, a higher loop bound, and a new out-of-range index in the check after the loop.
    const VexaLabel::Type types[] = {VexaLabel::Point, VexaLabel::SignalLine, VexaLabel::TimeLine,
                                     VexaLabel::SignalPeriod, VexaLabel::TimePeriod};
    const char *names[] = {"Point", "Signal line", "Time line", "Signal period", "Time period"};
    const char *tokens[] = {"point", "signal_line", "time_line", "signal_period", "time_period"};
    for (uint i = 0; i < 5; ++i) {
        QCOMPARE(VexaLabel::indexToType(i), types[i]);
        QCOMPARE(VexaLabel::typeToName(types[i]), QString::fromLatin1(names[i]));
        QCOMPARE(VexaLabel::typeToString(types[i]), QString::fromLatin1(tokens[i]));
        QCOMPARE(VexaLabel::nameToType(QString::fromLatin1(names[i])), types[i]);
        QCOMPARE(VexaLabel::stringToType(QString::fromLatin1(tokens[i])), types[i]);
    }
    QCOMPARE(VexaLabel::indexToType(5), VexaLabel::UnknownType);
    // A value outside the enumeration gets the same text as the unknown type rather than reading
    // past a table.
    QCOMPARE(VexaLabel::typeToName(VexaLabel::Type(9)), QStringLiteral("Unknown label type"));
    QCOMPARE(VexaLabel::typeToString(VexaLabel::UnknownType), QStringLiteral("unknown_type"));
    // Display names and file tokens are separate sets and case counts: "Point" is a name and
    // "point" a token, and neither is accepted in place of the other.
    QCOMPARE(VexaLabel::stringToType(QStringLiteral("Point")), VexaLabel::UnknownType);
    QCOMPARE(VexaLabel::stringToType(QStringLiteral("unknown_type")), VexaLabel::UnknownType);
    QCOMPARE(VexaLabel::nameToType(QStringLiteral("point")), VexaLabel::UnknownType);
}

void TestVexaLabel::typeNamesInPolish()
{
    // Declared outside the block so that the results outlive the translation object, which exists
    // only while the conversions run.
    QString name, unknown, token;
    VexaLabel::Type polish, english;
    {
        PolishTranslation translation("vexashare4_pl");
        // Checked first, as a translation that failed to load would otherwise show up only as
        // wrong names further down.
        QVERIFY2(translation.isInstalled(), qPrintable(translation.path()));
        name = VexaLabel::typeToName(VexaLabel::SignalPeriod);
        unknown = VexaLabel::typeToName(VexaLabel::UnknownType);
        // Names compare with the translated texts; file tokens never change.
        polish = VexaLabel::nameToType(QString::fromUtf8("Linia sygnału"));
        // With Polish installed the English name is no longer recognised, so a name kept from one
        // language cannot be looked up in another.
        english = VexaLabel::nameToType(QStringLiteral("Signal line"));
        token = VexaLabel::typeToString(VexaLabel::SignalPeriod);
    }
    QCOMPARE(name, QString::fromUtf8("Okres sygnału"));
    QCOMPARE(unknown, QStringLiteral("Nieznany typ etykiety"));
    QCOMPARE(polish, VexaLabel::SignalLine);
    QCOMPARE(english, VexaLabel::UnknownType);
    QCOMPARE(token, QStringLiteral("signal_period"));
}

void TestVexaLabel::recordFormat_data()
{
    QTest::addColumn<VexaLabel>("label");
    QTest::addColumn<QString>("record");

    // The fields are type, name, description, colour, position, signal, start and end. The empty
    // description still takes its place, giving two semicolons in a row.
    QTest::newRow("point") << VexaLabel(3u, 1500u, 12.5, QStringLiteral("Start"), QString(),
                                        QColor(255, 0, 0))
                           << "point;Start;;255,0,0;12.5;3;1500;1";
    // Each semicolon inside a text becomes "%%%", as a bare one would shift the fields after it.
    QTest::newRow("semicolons escaped")
        << VexaLabel(1000u, QStringLiteral("a;b"), QStringLiteral(";x;"), QColor(1, 2, 3))
        << "time_line;a%%%b;%%%x%%%;1,2,3;0;0;1000;1";
    // Positions keep six significant digits, so 1234567 is stored as 1.23457e+06 and the last
    // digit is lost.
    QTest::newRow("large position in exponent form")
        << VexaLabel(0u, 0u, 1234567.0, QString(), QString(), QColor(0, 0, 0))
        << "point;;;0,0,0;1.23457e+06;0;0;1";
    // An equals sign needs no escape within a record; only the colour's fourth part, 40, is left
    // out.
    QTest::newRow("alpha not stored")
        << VexaLabel(2u, 10u, 20u, QStringLiteral("p=q"), QString(), QColor(10, 20, 30, 40))
        << "signal_period;p=q;;10,20,30;0;2;10;20";
    QTest::newRow("unknown type") << VexaLabel() << "unknown_type;;;0,0,0;0;0;0;1";
    // Each record must stay on one line of the file. A CR LF pair gives a single blank, not two.
    QTest::newRow("line break becomes blank")
        << VexaLabel(0u, QStringLiteral("a\nb"), QStringLiteral("c\r\nd"), QColor(0, 0, 0))
        << "time_line;a b;c d;0,0,0;0;0;0;1";
}

void TestVexaLabel::recordFormat()
{
    QFETCH(VexaLabel, label);
    QFETCH(QString, record);
    // Numbers in the file do not follow the user's locale.
    const QLocale saved;
    // German writes 12,5 with a comma; the record must still read 12.5.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(VexaLabel::labelToString(label), record);
    QLocale::setDefault(saved);
}

void TestVexaLabel::recordParsing_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<VexaLabel>("expected");

    VexaLabel point(3u, 1500u, 12.5, QStringLiteral("Start"), QString(), QColor(255, 0, 0));
    QTest::newRow("point") << "point;Start;;255,0,0;12.5;3;1500;1" << point;

    VexaLabel escaped(0u, QStringLiteral("a;b"), QStringLiteral("x;y"), QColor(0, 0, 0));
    QTest::newRow("escapes") << "time_line;a%%%b;x%%%y;0,0,0;0;0;0;1" << escaped;

    // Reading gives 1234570, not the 1234567 that produced this text in recordFormat: the rounding
    // is permanent.
    VexaLabel rounded(0u, 0u, 1234570.0, QString(), QString(), QColor(0, 0, 0));
    QTest::newRow("exponent") << "point;;;0,0,0;1.23457e+06;0;0;1" << rounded;

    // The colour needs exactly three parts. With four, none is used and the label keeps its
    // default black.
    VexaLabel fourColours(0u, QString(), QString(), Qt::black);
    QTest::newRow("four colour parts stay black")
        << "time_line;;;255,0,0,128;0;0;0;1" << fourColours;

    VexaLabel emptyGreen(0u, QString(), QString(), QColor(255, 0, 0));
    QTest::newRow("empty colour part reads 0") << "time_line;;;255,,0;0;0;0;1" << emptyGreen;

    // 300 is above 255, which makes the colour invalid instead of being cut to 255. QColor()
    // stands for that in the expected label.
    VexaLabel outOfRange(0u, QString(), QString(), QColor());
    QTest::newRow("colour out of range invalid") << "time_line;;;300,0,0;0;0;0;1" << outOfRange;

    VexaLabel badNumbers(0u, QString(), QString(), Qt::black);
    // The constructor leaves 1 here, but an empty end field reads as 0, as do "x" for the
    // position, "-4" for the signal and "1e3" for the start.
    badNumbers.setEndTime(0);
    QTest::newRow("bad numbers read 0") << "time_line;;;0,0,0;x;-4;1e3;" << badNumbers;

    // Fields are taken by place, so the eighth is the end time and later ones have no effect.
    VexaLabel extra(5u, 6u, 7u, QString(), QString(), Qt::black);
    QTest::newRow("extra parts ignored") << "signal_period;;;0,0,0;0;5;6;7;more;x" << extra;

    // One field short of eight: nothing is taken over, not even the readable type and name, and
    // the result equals a default label.
    QTest::newRow("seven parts") << "point;a;b;1,2,3;1;2;3" << VexaLabel();
    QTest::newRow("empty") << QString() << VexaLabel();
}

void TestVexaLabel::recordParsing()
{
    QFETCH(QString, record);
    QFETCH(VexaLabel, expected);
    const VexaLabel l = VexaLabel::stringToLabel(record);
    QCOMPARE(l.type(), expected.type());
    QCOMPARE(l.name(), expected.name());
    QCOMPARE(l.description(), expected.description());
    // Validity is compared on its own; the components matter only when a valid colour is expected.
    QCOMPARE(l.color().isValid(), expected.color().isValid());
    if (expected.color().isValid())
        QCOMPARE(l.color(), expected.color());
    QCOMPARE(l.position(), expected.position());
    QCOMPARE(l.signal(), expected.signal());
    QCOMPARE(l.startTime(), expected.startTime());
    QCOMPARE(l.endTime(), expected.endTime());
}

void TestVexaLabel::roundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rec.lab"));

    QList<VexaLabel> labels;
    labels << VexaLabel(3u, 1500u, 12.5, QStringLiteral("Start"), QString(), QColor(255, 0, 0));
    // Holds both a semicolon and a literal "%%%", which look the same once written.
    VexaLabel tl(2000u, QStringLiteral("a;b%%%c"), QStringLiteral("k=v"), QColor(0, 128, 255));
    // Signal, position and end time mean nothing to a time line but are stored all the same, and
    // have to come back.
    tl.setSignal(9);
    tl.setPosition(-0.25);
    tl.setEndTime(77);
    labels << tl;
    labels << VexaLabel(1u, 100u, 900u, QString::fromUtf8("zażółć"), QString(), QColor(1, 2, 3));
    labels << VexaLabel(); // saved, not loaded back
    // The end time is above 2147483647, so it survives only if it is read as unsigned.
    labels << VexaLabel(100u, 4000000000u, QString(), QString(), QColor(9, 9, 9), true);

    QVERIFY(VexaLabel::save(path, labels));
    const QByteArray content = fileBytes(path);
    // The count is 5: the unknown label is written and numbered like the others.
    QVERIFY(
        content.startsWith("[MAIN]\nlabel_count=5\nlabel_0=point;Start;;255,0,0;12.5;3;1500;1\n"));
    QVERIFY(content.contains("label_1=time_line;a%%%b%%%c;k=v;0,128,255;-0.25;9;2000;77\n"));
    QVERIFY(content.contains("label_3=unknown_type;"));

    const QList<VexaLabel> back = VexaLabel::load(path);
    // Loading drops the unknown label, so from there on the indexes differ by one: the last label,
    // 4 in the original list, is 3 here.
    QCOMPARE(back.size(), 4);
    QVERIFY(sameLabel(back.at(0), labels.at(0)));
    QCOMPARE(back.at(1).name(), QStringLiteral("a;b;c")); // "%%%" in a name comes back as ';'
    QCOMPARE(back.at(1).description(), QStringLiteral("k=v"));
    QCOMPARE(back.at(1).signal(), 9u);
    QCOMPARE(back.at(1).position(), -0.25);
    QCOMPARE(back.at(1).endTime(), 77u);
    QVERIFY(sameLabel(back.at(2), labels.at(2)));
    QVERIFY(sameLabel(back.at(3), labels.at(4)));

    // Saving again replaces the content; an empty list gives an empty file of labels.
    QVERIFY(VexaLabel::save(path, QList<VexaLabel>()));
    // The exact bytes show that no record of the longer, earlier content is left behind.
    QCOMPARE(fileBytes(path), QByteArray("[MAIN]\nlabel_count=0\n"));
    QVERIFY(VexaLabel::load(path).isEmpty());
}

void TestVexaLabel::loadDamaged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read"); // read whole; else refused with a reason
    QTest::addColumn<QStringList>("names");

    // Each constant is one whole line with its line feed, so rows can put them together in any
    // order; names A, B and C show which records were read.
    const QByteArray a = "label_0=point;A;;0,0,0;1;0;10;1\n";
    const QByteArray b = "label_1=point;B;;0,0,0;1;0;20;1\n";
    const QByteArray c = "label_2=point;C;;0,0,0;1;0;30;1\n";
    // Fewer records than the count says: a file cut short, never taken as the whole.
    QTest::newRow("count above records")
        << "[MAIN]\nlabel_count=5\n" + a + b + c << false << QStringList();
    QTest::newRow("empty line before the count is reached")
        << "[MAIN]\nlabel_count=3\n" + a + "\n" + b + c << false << QStringList();
    QTest::newRow("line without = before the count is reached")
        << "[MAIN]\nlabel_count=3\n" + a + "garbage\n" + c << false << QStringList();
    // Reading stops once the count is used up, and the third record is ignored without an error.
    QTest::newRow("count below records")
        << "[MAIN]\nlabel_count=2\n" + a + b + c << true << QStringList {"A", "B"};
    // label_5 stands where label_1 is expected. It is skipped but still counts as one of the two,
    // so C is never reached.
    QTest::newRow("wrong key uses up count")
        << QByteArray("[MAIN]\nlabel_count=2\n") + a + "label_5=point;X;;0,0,0;1;0;1;1\n" + c
        << true << QStringList {"A"};
    QTest::newRow("negative count reads all")
        << "[MAIN]\nlabel_count=-1\n" + a + b + c << true << QStringList {"A", "B", "C"};
    // A negative count promises no number of records, so an empty line is a normal end here. With
    // a count of 3 the same content is refused.
    QTest::newRow("negative count, an empty line ends reading")
        << "[MAIN]\nlabel_count=-1\n" + a + "\n" + b + c << true << QStringList {"A"};
    // Both bad lines hold an "=", so the file itself is accepted. The first has seven fields, the
    // second a type in the wrong case; each parses as unknown and is left out.
    QTest::newRow("short and unknown records dropped") << QByteArray("[MAIN]\nlabel_count=3\n") + a
            + "label_1=point;B;;0,0,0;1;0\n" + "label_2=Point;C;;0,0,0;1;0;30;1\n"
                                                       << true << QStringList {"A"};
    QTest::newRow("no labels") << QByteArray("[MAIN]\nlabel_count=0\n") << true << QStringList();
    QTest::newRow("first line with blank")
        << "[MAIN] \nlabel_count=3\n" + a + b + c << false << QStringList();
    QTest::newRow("no first line") << QByteArray() << false << QStringList();
    // A first line of 1 MiB, with a valid file after it: the heading has to be the first line, and
    // no later one is searched for.
    QTest::newRow("long first line")
        << QByteArray(1 << 20, 'x') + "\n[MAIN]\nlabel_count=1\n" + a << false << QStringList();
    QTest::newRow("[MAIN] with a long tail")
        << "[MAIN]" + QByteArray(100, ' ') + "\nlabel_count=1\n" + a << false << QStringList();
    QTest::newRow("count key wrong") << "[MAIN]\nlabel_cnt=3\n" + a << false << QStringList();
    QTest::newRow("count without =") << "[MAIN]\nlabel_count 3\n" + a << false << QStringList();
    // "x" reads as 0, so the file is accepted as holding no labels, although a record follows.
    QTest::newRow("count not a number") << "[MAIN]\nlabel_count=x\n" + a << true << QStringList();
    // The length is given because the data begins with a zero byte, where a plain literal would
    // end.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[MAIN]\x00=;;;;;;;;\n", 20) << false
                                 << QStringList();
    QTest::newRow("no final line end")
        << "[MAIN]\nlabel_count=1\n" + a.left(a.size() - 1) << true << QStringList {"A"};
}

void TestVexaLabel::loadDamaged()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.lab"));
    writeFile(path, content);
    QStringList got;
    // The short form of load has no way to report a refusal: it returns an empty list, the same as
    // for a file without labels.
    for (const VexaLabel &l : VexaLabel::load(path))
        got << l.name();
    QCOMPARE(got, names);
    // A refused file leaves the caller's list as it was and says why.
    QList<VexaLabel> labels {VexaLabel(7u, QStringLiteral("kept"), QString(), Qt::red)};
    QString reason;
    QCOMPARE(VexaLabel::load(path, &labels, &reason), read);
    if (read) {
        // Equal sizes show that the kept label was replaced, not added to.
        QCOMPARE(labels.size(), names.size());
    } else {
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().name(), QStringLiteral("kept"));
        QVERIFY2(reason.startsWith(QStringLiteral("VexaLabel::load(const QString&) - ")),
                 qPrintable(reason));
        QVERIFY2(reason.endsWith(path + QLatin1Char(')')), qPrintable(reason));
    }
}

void TestVexaLabel::refusalNamesTheCause_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("why");

    const QByteArray a = "label_0=point;A;;0,0,0;1;0;10;1\n";
    const QByteArray c = "label_2=point;C;;0,0,0;1;0;30;1\n";
    // A record whose name an older writer broke with a line feed.
    const QByteArray broken = "label_1=point;Cond\nB;;0,0,0;1;0;20;1\n";
    // Labels are missing and nothing but the end of the file follows, so this is reported as a
    // cut, not as damage.
    QTest::newRow("cut short") << "[MAIN]\nlabel_count=3\n" + a
                               << "the file ends after 1 of its 3 labels";
    QTest::newRow("damaged middle record") << "[MAIN]\nlabel_count=3\n" + a + "garbage\n"
            + c << "the record of label 1 (line 4) is damaged: it holds no \"=\"";
    QTest::newRow("record split by a line feed") << "[MAIN]\nlabel_count=3\n" + a + broken
            + c << "the record of label 2 (line 5) is damaged: it holds no \"=\"";
    // An empty line is damage only when more content follows. With nothing but empty lines after
    // it, as in the last row, the file counts as cut short.
    QTest::newRow("empty line in the middle") << "[MAIN]\nlabel_count=3\n" + a + "\n"
            + c << "the record of label 1 (line 4) is damaged: it holds no \"=\"";
    // The last line holds text, so it is damaged rather than missing, even without a line end.
    QTest::newRow("damaged last record")
        << "[MAIN]\nlabel_count=2\n" + a + "garbage"
        << "the record of label 1 (line 4) is damaged: it holds no \"=\"";
    QTest::newRow("empty lines at the end") << "[MAIN]\nlabel_count=3\n" + a + "\n\n"
                                            << "the file ends after 1 of its 3 labels";
}

void TestVexaLabel::refusalNamesTheCause()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.lab"));
    writeFile(path, content);
    QList<VexaLabel> labels;
    QString reason;
    QVERIFY(!VexaLabel::load(path, &labels, &reason));
    QCOMPARE(reason, QStringLiteral("VexaLabel::load(const QString&) - %1 (%2)").arg(why, path));
}

void TestVexaLabel::loadAcceptsCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.lab"));
    // The first line must be exactly [MAIN], as a trailing blank refuses the file, so the carriage
    // return has to be removed before it is compared.
    writeFile(path,
              "[MAIN]\r\nlabel_count=2\r\nlabel_0=time_line;A;d;1,2,3;0;0;5;1\r\n"
              "label_1=time_period;B;;4,5,6;0;0;5;9\r\n");
    const QList<VexaLabel> l = VexaLabel::load(path);
    QCOMPARE(l.size(), 2);
    QCOMPARE(l.at(0).description(), QStringLiteral("d"));
    QCOMPARE(l.at(1).endTime(), 9u);
    // A missing file gives an empty list as well.
    QVERIFY(VexaLabel::load(dir.filePath(QStringLiteral("missing.lab"))).isEmpty());
}

void TestVexaLabel::saveFailsCleanly()
{
    QTemporaryDir dir;
    const QList<VexaLabel> labels {VexaLabel(1u, QString(), QString(), Qt::red)};
    // The system's reason comes with the refusal.
    QString reason;
    // Missing parent folders are not created; the save fails with the system's own text in the
    // reason.
    QVERIFY(!VexaLabel::save(dir.filePath(QStringLiteral("no/such/dir/x.lab")), labels, &reason));
    QVERIFY2(reason.contains(QStringLiteral("No such file or directory")), qPrintable(reason));
    // The reason may be left out, and the folder must still exist after the refused save.
    QVERIFY(!VexaLabel::save(dir.path(), labels)); // a folder is not a file
    QVERIFY(QFileInfo(dir.path()).isDir());
}

void TestVexaLabel::saveReportsWriteError()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.lab"));
    const QList<VexaLabel> old {VexaLabel(1u, QStringLiteral("old"), QString(), Qt::red)};
    // Gives the path a good file first, so that the failed save has something to lose.
    QVERIFY(VexaLabel::save(path, old));
    const QByteArray before = fileBytes(path);

    QList<VexaLabel> many;
    // The names alone take 2000 x 24 = 48000 bytes, far above the limit of 4096 set below, so the
    // failure comes during writing and not on opening.
    for (uint i = 0; i < 2000; ++i)
        many << VexaLabel(i, QStringLiteral("a rather long label name"), QString(), Qt::red);

    // A file size limit makes the writes fail part way, as a full disk would.
    bool ok = true;
    {
        // Lives only in this block, so the checks after it run once the limit object is gone.
        FileSizeLimit limit(4096);
        // Were the limit not in force, the save would succeed and the checks below would blame the
        // wrong thing.
        QVERIFY(limit.isActive());
        ok = VexaLabel::save(path, many);
    }

    QVERIFY(!ok);
    // The old content must be intact to the byte, so a save may not overwrite the target before
    // all data is written.
    QCOMPARE(fileBytes(path), before);
    // No partly written helper file may stay in the folder either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"keep.lab"});
}

// Labels, colours and files need no window system, so a core application is enough and the test
// runs without a display.
QTEST_GUILESS_MAIN(TestVexaLabel)
#include "tst_vexalabel.moc"
