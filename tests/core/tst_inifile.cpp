#include "filebytes.h"
#include "inifile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

namespace {

// The machine's clock since it started, which no setting of the clock moves.
qint64 sinceBootNs()
{
    timespec now = {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A change's steps as made that many seconds ago, its wall clock then set
// `clockOff` seconds off the true time (set back where negative).
void madeSecondsAgo(QVector<IniFile::Step> &steps, int seconds, qint64 clockOff = 0)
{
    const qint64 ago = qint64(seconds) * 1000000000;
    for (IniFile::Step &step : steps) {
        step.madeAt = (QDateTime::currentMSecsSinceEpoch() + clockOff * 1000) * 1000000 - ago;
        step.madeSinceBoot = sinceBootNs() - ago;
    }
}

// The steps of a change that sets one key over the file's text.
QVector<IniFile::Step> setting(const QByteArray &file, const QString &group, const QString &key,
                               const QString &value)
{
    IniFile run;
    run.parseData(file);
    run.startJournal();
    run.setValue(group, key, value);
    return run.journal();
}

IniFile parsed(const QString &text)
{
    IniFile ini;
    ini.parse(text);
    return ini;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void parseAndText_data();
    void parseAndText();
    void firstOfDuplicateKeysIsReadAndReplaced();
    void groupsSortedCaseSensitively();
    void saveAndLoadRoundTrip();
    void changeMadeAgainOnALaterFile();
    void changesOfTwoRunsInEitherOrder_data();
    void changesOfTwoRunsInEitherOrder();
    void valueSavedSinceStays_data();
    void valueSavedSinceStays();
    void changeTimesOverClocksAndHandEdits_data();
    void changeTimesOverClocksAndHandEdits();
    void savedTimesAreTheFilesTime();
    void copyKeepsNoJournal();
    void loadSeesChangesWaitingForTheFile_data();
    void loadSeesChangesWaitingForTheFile();
    void loadFailureKeepsGroups_data();
    void loadFailureKeepsGroups();
    void loadForUpdateRefusesUnreadableContent();
    void byteOrderMarks_data();
    void byteOrderMarks();
    void loadForUpdateRefusesGrouplessContent_data();
    void loadForUpdateRefusesGrouplessContent();
    void saveFailureIsReported();
    void writesNeedAnExistingCurrentGroup();
    void numbers_data();
    void numbers();
    void int64Values_data();
    void int64Values();
    void colors_data();
    void colors();
    void pens_data();
    void pens();
    void pointsAndSizes_data();
    void pointsAndSizes();
    void fonts();
    void writtenForms();
    void textFormParsers();
};

void TestIniFile::parseAndText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("keys, dropped line, value with '='") << "[A]\nx=1\nx=2\ny\n[B]\nz=a=b\n"
                                                        << "[A]\nx=1\nx=2\n\n[B]\nz=a=b\n\n";
    QTest::newRow("keys before the first header are dropped") << "k=v\n[A]\nx=1\n"
                                                              << "[A]\nx=1\n\n";
    QTest::newRow("[] stops filling until the next header") << "[A]\nx=1\n[]\ny=2\n[B]\nz=3\n"
                                                            << "[A]\nx=1\n\n[B]\nz=3\n\n";
    QTest::newRow("'[' without ']' keeps the group being filled") << "[A]\nx=1\n[broken\ny=2\n"
                                                                  << "[A]\nx=1\ny=2\n\n";
    QTest::newRow("name up to the last ']'") << "[a]b]\nk=v\n"
                                             << "[a]b]\nk=v\n\n";
    QTest::newRow("text after the closing ']' ignored") << "[a] tail\nk=v\n"
                                                        << "[a]\nk=v\n\n";
    QTest::newRow("nothing trimmed") << "[A]\n k = v\n"
                                     << "[A]\n k = v\n\n";
    QTest::newRow("empty key") << "[A]\n=v\n"
                               << "[A]\n=v\n\n";
    QTest::newRow("no final line feed") << "[A]\nx=1\ny=2"
                                        << "[A]\nx=1\ny=2\n\n";
    QTest::newRow("a name seen again continues its group") << "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n"
                                                           << "[A]\nx=1\nz=3\n\n[B]\ny=2\n\n";
    QTest::newRow("empty group kept") << "[A]\n\n\n[B]\n"
                                      << "[A]\n\n[B]\n\n";
    QTest::newRow("empty text") << ""
                                << "";
    // A line's trailing carriage returns are line end, not value.
    QTest::newRow("CR LF") << "[A]\r\nx=1\r\n"
                           << "[A]\nx=1\n\n";
    QTest::newRow("CR CR LF") << "[A]\r\r\nx=1\r\r\ny=2\n"
                              << "[A]\nx=1\ny=2\n\n";
    QTest::newRow("lone CR at the end") << "[A]\nx=1\r"
                                        << "[A]\nx=1\n\n";
    // Kept, and written in one line as the escape of line breaks.
    QTest::newRow("CR inside a value kept") << "[A]\nx=a\rb\n\r=c\n"
                                            << "[A]\nx=@Text(a\\rb)\n\r=c\n\n";
}

void TestIniFile::parseAndText()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    IniFile ini = parsed(input);
    QCOMPARE(ini.toString(), text);
    QVERIFY(ini.currentGroup().isEmpty());
    // Parsing the text form gives the same text again.
    QCOMPARE(parsed(ini.toString()).toString(), text);
}

void TestIniFile::firstOfDuplicateKeysIsReadAndReplaced()
{
    IniFile ini = parsed("[A]\nx=1\nx=2\ny\n[B]\nz=a=b\n");
    QCOMPARE(ini.readInt("A", "x", 7), 1);
    QString out;
    QVERIFY(ini.value("B", "z", out));
    QCOMPARE(out, QStringLiteral("a=b"));
    QVERIFY(!ini.value("B", "y", out));
    QVERIFY(!ini.value("C", "z", out));
    QVERIFY(!ini.hasKey("A", "y"));
    QVERIFY(ini.setValue("A", "x", "3"));
    QVERIFY(ini.setValue("A", "w", "4"));
    QVERIFY(!ini.setValue("C", "x", "1")); // never creates a group
    QCOMPARE(ini.toString(), QStringLiteral("[A]\nx=3\nx=2\nw=4\n\n[B]\nz=a=b\n\n"));
    // A key added is found again, and replaced in its place.
    QVERIFY(ini.setValue("A", "w", "5"));
    QCOMPARE(ini.readInt("A", "w", 7), 5);
    QCOMPARE(ini.toString(), QStringLiteral("[A]\nx=3\nx=2\nw=5\n\n[B]\nz=a=b\n\n"));
    // Also across a group continued further down the file.
    IniFile continued = parsed("[A]\nx=1\n[B]\ny=2\n[A]\nx=9\nz=3\n");
    QCOMPARE(continued.readInt("A", "x", 7), 1);
    QCOMPARE(continued.readInt("A", "z", 7), 3);
    QVERIFY(continued.setValue("A", "x", "4"));
    QCOMPARE(continued.toString(), QStringLiteral("[A]\nx=4\nx=9\nz=3\n\n[B]\ny=2\n\n"));
}

void TestIniFile::groupsSortedCaseSensitively()
{
    IniFile ini;
    ini.setGroup("b");
    ini.setGroup("A");
    ini.setGroup("a");
    QCOMPARE(ini.groups(), QStringList({"A", "a", "b"}));
    QCOMPARE(ini.toString(), QStringLiteral("[A]\n\n[a]\n\n[b]\n\n"));
    QVERIFY(ini.removeGroup("A"));
    QVERIFY(!ini.removeGroup("A"));
    QCOMPARE(ini.groups(), QStringList({"a", "b"}));
}

void TestIniFile::saveAndLoadRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    IniFile ini;
    QVERIFY(!ini.save()); // no file name yet
    ini.setGroup("GENERAL");
    QVERIFY(ini.setValue("language", QStringLiteral("Polski żółć")));
    QVERIFY(ini.writeInt("count", -5));
    QVERIFY(ini.save(path));
    QCOMPARE(ini.fileName(), path);
    QCOMPARE(fileBytes(path),
             QStringLiteral("[GENERAL]\nlanguage=Polski żółć\ncount=-5\n\n").toLocal8Bit());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"settings.ini"}));

    IniFile back;
    QVERIFY(back.load(path));
    QCOMPARE(back.fileName(), path);
    QCOMPARE(back.readString("GENERAL", "language", ""), QStringLiteral("Polski żółć"));

    // Files written on other systems: CR LF line ends, no final line feed.
    QVERIFY(writeFileBytes(path, "[A]\r\nx=1\r\ny=a\r\n[B]\r\nz=2"));
    QVERIFY(back.load(path));
    QCOMPARE(back.toString(), QStringLiteral("[A]\nx=1\ny=a\n\n[B]\nz=2\n\n"));

    // A value is the same after any number of saves, whatever CRs ended its line.
    QVERIFY(writeFileBytes(path, "[A]\r\nx=1\r\r\ny=2\r\n[B]\nz=3\r"));
    for (int round = 0; round < 3; ++round) {
        IniFile again;
        QVERIFY(again.load(path));
        QCOMPARE(again.readString("A", "x", ""), QStringLiteral("1"));
        QCOMPARE(again.readString("A", "y", ""), QStringLiteral("2"));
        QCOMPARE(again.readString("B", "z", ""), QStringLiteral("3"));
        QVERIFY(again.save());
        QCOMPARE(fileBytes(path), QByteArray("[A]\nx=1\ny=2\n\n[B]\nz=3\n\n"));
    }

    // One group changed, the untouched ones written back as they were read.
    QVERIFY(writeFileBytes(path, "[C]\nc=3\nbad\nc2=4\n[A]\nx=1\n[B]\nz=2\n[A]\ny=2\n"));
    QVERIFY(back.load(path));
    back.setGroup("B");
    QVERIFY(back.writeInt("w", 5));
    QVERIFY(back.save());
    QCOMPARE(fileBytes(path), QByteArray("[A]\nx=1\ny=2\n\n[B]\nz=2\nw=5\n\n[C]\nc=3\nc2=4\n\n"));
}

void TestIniFile::loadFailureKeepsGroups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << "missing.ini" << QByteArray();
    QTest::newRow("empty") << "empty.ini" << QByteArray("");
    QTest::newRow("folder") << "folder" << QByteArray();
}

void TestIniFile::loadFailureKeepsGroups()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (name == "folder")
        QVERIFY(QDir(dir.path()).mkdir(name));
    else if (!content.isNull())
        QVERIFY(writeFileBytes(path, content));
    IniFile ini;
    ini.parse("[KEEP]\nk=v\n");
    ini.setGroup("KEEP");
    QVERIFY(!ini.load(path));
    QCOMPARE(ini.toString(), QStringLiteral("[KEEP]\nk=v\n\n"));
    QCOMPARE(ini.currentGroup(), QStringLiteral("KEEP"));
    QVERIFY(ini.fileName().isEmpty());
    // Missing or empty files may be created by the next save; a folder may not.
    QCOMPARE(ini.loadForUpdate(path), name != "folder");
}

void TestIniFile::loadForUpdateRefusesUnreadableContent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.ini");
    QVERIFY(writeFileBytes(path, "[A]\nx=1\n"));
    QFile::setPermissions(path, QFileDevice::Permissions());
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("Permissions do not stop this user from reading");
    IniFile ini;
    QVERIFY(!ini.loadForUpdate(path));
}

// Files saved by editors that start them with a byte-order mark.
void TestIniFile::byteOrderMarks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[GENERAL]\r\nlanguage=Polski\r\nupdate_host=h.example:"
                                        "81\r\n[MAIN]\r\nname=\u0141\u00f3d\u017a\r\n");
    const QByteArray utf8 = text.toUtf8();
    QByteArray le("\xff\xfe", 2), be("\xfe\xff", 2);
    for (QChar c : text) {
        const ushort u = c.unicode();
        le += char(u & 0xff);
        le += char(u >> 8);
        be += char(u >> 8);
        be += char(u & 0xff);
    }
    QTest::newRow("none") << utf8;
    QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbf") + utf8;
    QTest::newRow("UTF-16 little-endian") << le;
    QTest::newRow("UTF-16 big-endian") << be;
}

void TestIniFile::byteOrderMarks()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("marked.ini");
    QVERIFY(writeFileBytes(path, bytes));
    IniFile ini;
    QVERIFY(ini.loadForUpdate(path));
    QCOMPARE(ini.groups(), (QStringList {"GENERAL", "MAIN"}));
    QCOMPARE(ini.readString("GENERAL", "language", "-"), QStringLiteral("Polski"));
    QCOMPARE(ini.readString("GENERAL", "update_host", "-"), QStringLiteral("h.example:81"));
    QCOMPARE(ini.readString("MAIN", "name", "-"), QStringLiteral("\u0141\u00f3d\u017a"));
    // Saved and read again, every key is kept.
    ini.setGroup("MAIN");
    QVERIFY(ini.writeInt("x", 1));
    QVERIFY(ini.save());
    IniFile back;
    QVERIFY(back.loadForUpdate(path));
    QCOMPARE(back.readString("GENERAL", "language", "-"), QStringLiteral("Polski"));
    QCOMPARE(back.readString("GENERAL", "update_host", "-"), QStringLiteral("h.example:81"));
    QCOMPARE(back.readString("MAIN", "name", "-"), QStringLiteral("\u0141\u00f3d\u017a"));
    QCOMPARE(back.readInt("MAIN", "x", 0), 1);
    // A reply read from bytes or text takes the same marks.
    IniFile reply;
    reply.parseData(bytes);
    QCOMPARE(reply.readString("GENERAL", "language", "-"), QStringLiteral("Polski"));
    IniFile text;
    text.parse(QString::fromUtf8(QByteArray("\xef\xbb\xbf[MAIN]\nVexaManager=3.13\n")));
    QCOMPARE(text.readString("MAIN", "VexaManager", "-"), QStringLiteral("3.13"));
}

// Content that gives no group is not a settings file: saving over it would
// replace it with the few keys just set.
void TestIniFile::loadForUpdateRefusesGrouplessContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("updatable");
    QTest::newRow("keys without a group") << QByteArray("language=Polski\n") << false;
    QTest::newRow("binary") << QByteArray("\x01\x02\x00\x7f", 4) << false;
    QTest::newRow("blank lines only") << QByteArray("\n\r\n  \n") << true;
    QTest::newRow("one group") << QByteArray("junk\n[A]\n") << true;
}

void TestIniFile::loadForUpdateRefusesGrouplessContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, updatable);
    QTemporaryDir dir;
    const QString path = dir.filePath("foreign.ini");
    QVERIFY(writeFileBytes(path, bytes));
    IniFile ini;
    QCOMPARE(ini.loadForUpdate(path), updatable);
    QCOMPARE(fileBytes(path), bytes);
}

void TestIniFile::saveFailureIsReported()
{
    QTemporaryDir dir;
    IniFile ini = parsed("[A]\nx=1\n");
    QVERIFY(!ini.save(dir.filePath("no/such/folder/x.ini")));
    QVERIFY(ini.fileName().isEmpty());
    QVERIFY(QDir(dir.path()).mkdir("taken"));
    QVERIFY(!ini.save(dir.filePath("taken")));
    QVERIFY(QFileInfo(dir.filePath("taken")).isDir());
}

void TestIniFile::writesNeedAnExistingCurrentGroup()
{
    IniFile ini;
    QVERIFY(!ini.writeInt("x", 1));
    QVERIFY(!ini.setValue("x", "1"));
    ini.setGroup("A");
    QVERIFY(ini.writeInt("x", 1));
    QVERIFY(ini.hasKey("x"));
    QVERIFY(ini.removeGroup("A"));
    QVERIFY(ini.currentGroup().isEmpty());
    QVERIFY(!ini.writeInt("x", 2));
    QVERIFY(!ini.writePoint("A", "p", QPoint(1, 2)));
    QVERIFY(ini.groups().isEmpty());
}

void TestIniFile::numbers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<uint>("asUInt");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<double>("asDouble");
    QTest::newRow("integer") << "42" << 42 << 42u << true << 42.0;
    QTest::newRow("zero") << "0" << 0 << 0u << false << 0.0;
    QTest::newRow("negative") << "-3" << -3 << 0u << true << -3.0;
    QTest::newRow("decimal") << "2.5" << 0 << 0u << false << 2.5;
    QTest::newRow("text") << "yes" << 0 << 0u << false << 0.0;
    QTest::newRow("empty") << "" << 0 << 0u << false << 0.0;
}

void TestIniFile::numbers()
{
    QFETCH(QString, stored);
    IniFile ini = parsed("[G]\nk=" + stored + "\n");
    ini.setGroup("G");
    QTEST(ini.readInt("k", 99), "asInt");
    QTEST(ini.readInt("G", "k", 99), "asInt");
    QTEST(uint(ini.readUInt("k", 99)), "asUInt");
    QTEST(ini.readBool("G", "k", true), "asBool");
    QTEST(ini.readDouble("k", 99.0), "asDouble");
    // A missing key gives the default.
    QCOMPARE(ini.readInt("missing", 99), 99);
    QCOMPARE(ini.readUInt("G", "missing", 7u), 7u);
    QCOMPARE(ini.readBool("missing", true), true);
    QCOMPARE(ini.readDouble("missing", 1.25), 1.25);
    QCOMPARE(ini.readInt("NOGROUP", "k", 5), 5);
}

void TestIniFile::colors_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("expected");
    const QColor def(1, 2, 3);
    QTest::newRow("triple") << "255,0,0" << QColor(Qt::red);
    QTest::newRow("argb number") << QString::number(QColor(Qt::red).rgba()) << QColor(Qt::red);
    QTest::newRow("number with alpha 0 is opaque")
        << QString::number(0x0000ff00u) << QColor(0, 255, 0);
    QTest::newRow("two parts") << "1,2" << def;
    QTest::newRow("four parts") << "1,2,3,4" << def;
    QTest::newRow("text parts read as 0") << "x,128,y" << QColor(0, 128, 0);
    QTest::newRow("empty") << "" << def;
    QTest::newRow("text") << "red" << QColor(0, 0, 0);
}

void TestIniFile::colors()
{
    QFETCH(QString, stored);
    QFETCH(QColor, expected);
    IniFile ini = parsed("[G]\nc=" + stored + "\n");
    ini.setGroup("G");
    QCOMPARE(ini.readColor("c", QColor(1, 2, 3)), expected);
    QCOMPARE(ini.readColor("G", "c", QColor(1, 2, 3)), expected);
    QCOMPARE(ini.readColor("G", "missing", QColor(1, 2, 3)), QColor(1, 2, 3));
}

void TestIniFile::pens_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QPen>("expected");
    const QPen def(QColor(9, 9, 9), 4, Qt::DotLine);
    auto pen = [](QColor c, int w, Qt::PenStyle s) {
        return QPen(QBrush(c), w, s, Qt::SquareCap, Qt::BevelJoin);
    };
    QTest::newRow("text form") << "line=10,20,30,2,3" << pen(QColor(10, 20, 30), 2, Qt::DotLine);
    QTest::newRow("wrong comma count") << "line=10,20,30,2" << def;
    QTest::newRow("missing") << "other=1" << def;
    QTest::newRow("sub-keys win over the text form")
        << "line=10,20,30,2,3\nline_pen_color=0,0,255\nline_pen_width=5\nline_pen_style=2"
        << pen(QColor(0, 0, 255), 5, Qt::DashLine);
    QTest::newRow("sub-keys with defaults")
        << "line_pen_color=0,0,255" << pen(QColor(0, 0, 255), 4, Qt::DotLine);
    QTest::newRow("unknown style keeps the default's")
        << "line=1,2,3,1,77" << pen(QColor(1, 2, 3), 1, Qt::DotLine);
}

void TestIniFile::pens()
{
    QFETCH(QString, lines);
    QFETCH(QPen, expected);
    IniFile ini = parsed("[G]\n" + lines + "\n");
    ini.setGroup("G");
    const QPen def(QColor(9, 9, 9), 4, Qt::DotLine);
    const QPen got = ini.readPen("line", def);
    QCOMPARE(got.color(), expected.color());
    QCOMPARE(got.width(), expected.width());
    QCOMPARE(got.style(), expected.style());
    QCOMPARE(got.capStyle(), expected.capStyle());
    QCOMPARE(got.joinStyle(), expected.joinStyle());
    QCOMPARE(ini.readPen("G", "line", def), got);
}

void TestIniFile::pointsAndSizes_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("size");
    const QPoint dp(7, 8);
    const QSize ds(70, 80);
    QTest::newRow("text form") << "p=10,-20\ns=300,200" << QPoint(10, -20) << QSize(300, 200);
    QTest::newRow("wrong comma count") << "p=1,2,3\ns=4" << dp << ds;
    QTest::newRow("missing") << "" << dp << ds;
    QTest::newRow("sub-keys") << "p=1,1\np_point_x=5\np_point_y=6\ns_size_width=50\ns=1,1"
                              << QPoint(5, 6) << QSize(50, 80);
}

void TestIniFile::pointsAndSizes()
{
    QFETCH(QString, lines);
    IniFile ini = parsed("[G]\n" + lines + "\n");
    ini.setGroup("G");
    QTEST(ini.readPoint("p", QPoint(7, 8)), "point");
    QTEST(ini.readPoint("G", "p", QPoint(7, 8)), "point");
    QTEST(ini.readSize("s", QSize(70, 80)), "size");
    QTEST(ini.readSize("G", "s", QSize(70, 80)), "size");
}

void TestIniFile::fonts()
{
    QFont stored("Serif", 13, QFont::Bold, true);
    IniFile ini;
    ini.setGroup("G");
    QVERIFY(ini.writeFont("f", stored));
    QCOMPARE(ini.readString("f", ""), stored.toString());
    QCOMPARE(ini.readFont("f", QFont()), stored);

    const QFont def("Sans", 9);
    ini.parse("[G]\nf=Mono,11\nf_font_name=Courier\nf_font_size=14\nf_font_italic=1\nbad=,,,x\n");
    ini.setGroup("G");
    const QFont fromSubKeys = ini.readFont("f", def);
    QCOMPARE(fromSubKeys.family(), QStringLiteral("Courier"));
    QCOMPARE(fromSubKeys.pointSize(), 14);
    QCOMPARE(fromSubKeys.weight(), def.weight());
    QVERIFY(fromSubKeys.italic());
    QCOMPARE(ini.readFont("missing", def), def);
    QCOMPARE(ini.readFont("G", "bad", def), def);
}

void TestIniFile::writtenForms()
{
    IniFile ini;
    ini.setGroup("G");
    QVERIFY(ini.writeDouble("d", 0.5));
    QVERIFY(ini.writeDouble("n", -1234.25));
    QVERIFY(ini.writeBool("t", true));
    QVERIFY(ini.writeBool("f", false));
    QVERIFY(ini.writeUInt("u", 4000000000u));
    QVERIFY(ini.writeInt64("l", -9000000000LL));
    QVERIFY(ini.writeColor("c", QColor(10, 20, 30, 40)));
    QVERIFY(ini.writePen("p", QPen(QColor(1, 2, 3), 4, Qt::DashDotLine)));
    QVERIFY(ini.writePoint("pt", QPoint(-1, 2)));
    QVERIFY(ini.writeSize("sz", QSize(640, 480)));
    QVERIFY(ini.writePoint("G", "pt2", QPoint(3, 4)));
    QVERIFY(ini.writeSize("G", "sz2", QSize(5, 6)));
    QCOMPARE(ini.toString(),
             QStringLiteral("[G]\nd=0.5000000000\nn=-1234.2500000000\nt=1\nf=0\n"
                            "u=4000000000\nl=-9000000000\nc=10,20,30\np=1,2,3,4,4\n"
                            "pt=-1,2\nsz=640,480\npt2=3,4\nsz2=5,6\n\n"));
    QCOMPARE(ini.readDouble("n", 0), -1234.25);
    QCOMPARE(ini.readUInt("u", 0), 4000000000u);
}

void TestIniFile::textFormParsers()
{
    bool ok = true;
    QVERIFY(!colorFromString("1,2", &ok).isValid());
    QVERIFY(!ok);
    QCOMPARE(colorFromString("1,2,3", &ok), QColor(1, 2, 3));
    QVERIFY(ok);
    QCOMPARE(pointFromString("1,2,3", &ok), QPoint(0, 0));
    QVERIFY(!ok);
    QCOMPARE(sizeFromString("12", &ok), QSize(-1, -1));
    QVERIFY(!ok);
    QCOMPARE(penFromString("1,2,3", &ok), QPen());
    QVERIFY(!ok);
    const QPen pen = penFromString(penToString(QPen(QColor(4, 5, 6), 3, Qt::DashLine)), &ok);
    QVERIFY(ok);
    QCOMPARE(pen.color(), QColor(4, 5, 6));
    QCOMPARE(pen.width(), 3);
    QCOMPARE(pen.style(), Qt::DashLine);
}

void TestIniFile::int64Values_data()
{
    QTest::addColumn<qint64>("written");
    QTest::newRow("beyond 32 bits") << Q_INT64_C(7200000000);
    QTest::newRow("negative beyond 32 bits") << Q_INT64_C(-5000000000);
    QTest::newRow("largest") << std::numeric_limits<qint64>::max();
    QTest::newRow("small") << qint64(-1);
}

void TestIniFile::int64Values()
{
    QFETCH(qint64, written);
    IniFile ini;
    ini.setGroup("G");
    QVERIFY(ini.writeInt64("t", written));
    IniFile back = parsed(ini.toString());
    back.setGroup("G");
    QCOMPARE(back.readInt64("t", 3), written);
    QCOMPARE(back.readInt64("missing", 3), qint64(3));
    QVERIFY(back.setValue("t", "soon"));
    QCOMPARE(back.readInt64("t", 3), qint64(0));
}

// A change made on the file as read once is made again, step by step, on
// the file as another run left it: a step is made where the file still holds
// what it was made over; what another run changed since stays.
void TestIniFile::changeMadeAgainOnALaterFile()
{
    IniFile read;
    read.parse(QStringLiteral("[MINE]\nold=1\n[SHARED]\nx=1\n"));
    read.startJournal();
    read.removeGroup(QStringLiteral("MINE"));
    read.setGroup(QStringLiteral("MINE"));
    read.writeInt(QStringLiteral("new"), 2);
    read.setValue(QStringLiteral("SHARED"), QStringLiteral("y"), QStringLiteral("3"));
    read.setValue(QStringLiteral("NONE"), QStringLiteral("z"), QStringLiteral("4"));
    read.removeGroup(QStringLiteral("GONE"));

    IniFile later;
    later.parse(QStringLiteral("[GONE]\na=1\n[MINE]\nold=1\nother=5\n[SHARED]\nx=9\n"));
    later.replay(read.journal());
    // MINE gained a key since: it is not removed, and the key set after the
    // removal is set as it was; GONE was made since: it stays.
    QCOMPARE(
        later.toString(),
        QStringLiteral("[GONE]\na=1\n\n[MINE]\nold=1\nother=5\nnew=2\n\n[SHARED]\nx=9\ny=3\n\n"));
    // Replaying keeps no steps of its own.
    QCOMPARE(later.journal().size(), 0);

    // On the file as it was read, every step is made.
    IniFile same;
    same.parse(QStringLiteral("[MINE]\nold=1\n[SHARED]\nx=1\n"));
    same.replay(read.journal());
    QCOMPARE(same.toString(), read.toString());
}

// Two runs' changes made over one file, saved in either order (their
// threads get the lock in either, each reading the file as the other saved
// it): neither undoes what the other made, and of two changes of one key
// the one made last stands.
void TestIniFile::changesOfTwoRunsInEitherOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("first"); // the change made first
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("firstThenSecond");
    QTest::addColumn<QString>("secondThenFirst");
    QTest::newRow("a group removed, a key added to it") << "[G]\na=1\n[H]\nb=1\n"
                                                        << "remove G"
                                                        << "set G c 2"
                                                        << "[G]\nc=2\n\n[H]\nb=1\n\n"
                                                        << "[G]\na=1\nc=2\n\n[H]\nb=1\n\n";
    QTest::newRow("a key set by both: the one made last stands") << "[G]\na=1\n"
                                                                 << "set G a 2"
                                                                 << "set G a 3"
                                                                 << "[G]\na=3\n\n"
                                                                 << "[G]\na=3\n\n";
    QTest::newRow("a key set by both to what the file held") << "[G]\na=1\n"
                                                             << "set G a 2"
                                                             << "set G a 1"
                                                             << "[G]\na=1\n\n"
                                                             << "[G]\na=1\n\n";
    QTest::newRow("keys of their own") << "[G]\na=1\n"
                                       << "set G a 2"
                                       << "set G b 3"
                                       << "[G]\na=2\nb=3\n\n"
                                       << "[G]\na=2\nb=3\n\n";
    // A window's close stores its group whole.
    QTest::newRow("a group stored whole by both") << "[G]\na=1\nb=1\n[H]\nc=1\n"
                                                  << "store G a 2 b 2"
                                                  << "store G a 3 b 3"
                                                  << "[G]\na=3\nb=3\n\n[H]\nc=1\n\n"
                                                  << "[G]\na=3\nb=3\n\n[H]\nc=1\n\n";
    QTest::newRow("a group stored whole, then a key of it set") << "[G]\na=1\nb=1\n"
                                                                << "store G a 2 b 2"
                                                                << "set G a 3"
                                                                << "[G]\na=3\nb=2\n\n"
                                                                << "[G]\na=3\nb=2\n\n";
    QTest::newRow("a key set, then its group stored whole") << "[G]\na=1\nb=1\n"
                                                            << "set G a 2"
                                                            << "store G a 3 b 3"
                                                            << "[G]\na=3\nb=3\n\n"
                                                            << "[G]\na=3\nb=3\n\n";
    // A key that only the earlier change set keeps its value where the
    // later one stored its group over a group that had changed under it.
    QTest::newRow("a group stored whole, a key only by the earlier") << "[G]\na=1\n"
                                                                     << "set G b 2"
                                                                     << "store G a 3"
                                                                     << "[G]\na=3\nb=2\n\n"
                                                                     << "[G]\na=3\nb=2\n\n";
}

void TestIniFile::changesOfTwoRunsInEitherOrder()
{
    QFETCH(QString, file);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, firstThenSecond);
    QFETCH(QString, secondThenFirst);
    // Each run made its change on the file as it read it, the second later.
    const auto made = [&file](const QString &change, int secondsAgo) {
        IniFile run;
        run.parse(file);
        run.startJournal();
        const QStringList words = change.split(QLatin1Char(' '));
        if (words.at(0) == "remove") {
            run.removeGroup(words.at(1));
        } else {
            if (words.at(0) == "store")
                run.removeGroup(words.at(1));
            run.setGroup(words.at(1));
            for (int i = 2; i + 1 < words.size(); i += 2)
                run.setValue(words.at(i), words.at(i + 1));
        }
        QVector<IniFile::Step> steps = run.journal();
        madeSecondsAgo(steps, secondsAgo);
        return steps;
    };
    const QVector<IniFile::Step> a = made(first, 2);
    const QVector<IniFile::Step> b = made(second, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    for (bool inOrder : {true, false}) {
        QVERIFY(writeFileBytes(path, file.toUtf8()));
        // Each saved as the saving thread saves it: on the file as stored.
        for (const QVector<IniFile::Step> *change : {inOrder ? &a : &b, inOrder ? &b : &a}) {
            IniFile saving;
            QVERIFY(saving.loadForUpdate(path, IniFile::Content::AsStored));
            saving.replay(*change);
            QVERIFY(saving.save(path));
        }
        IniFile saved;
        QVERIFY(saved.load(path));
        QCOMPARE(saved.toString(), inOrder ? firstThenSecond : secondThenFirst);
    }
}

void TestIniFile::valueSavedSinceStays_data()
{
    QTest::addColumn<QString>("since"); // what another run saved without a wait
    QTest::addColumn<int>("kept");
    QTest::newRow("nothing: the change is made") << QString() << 3;
    QTest::newRow("another value") << "9" << 9;
    // Over a value a replay saved with its time, made before the change.
    QTest::newRow("the same value a change made earlier saved") << "2" << 2;
    QTest::newRow("the file's first value again") << "1" << 1;
}

// The other side of the later change standing: a change saved without a
// wait was made after a change that still waits saw the file, and stays.
void TestIniFile::valueSavedSinceStays()
{
    QFETCH(QString, since);
    QFETCH(int, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    const QByteArray file("[G]\na=1\n");
    QVERIFY(writeFileBytes(path, file));
    const auto made = [&file](int value, int secondsAgo) {
        QVector<IniFile::Step> steps = setting(file, "G", "a", QString::number(value));
        madeSecondsAgo(steps, secondsAgo);
        return steps;
    };
    const auto saveWith = [&path](const std::function<void(IniFile &)> &change) {
        IniFile saving;
        QVERIFY(saving.loadForUpdate(path, IniFile::Content::AsStored));
        change(saving);
        QVERIFY(saving.save(path));
    };
    // Two changes wait; the earlier is saved, then another run's change
    // without a wait, then the later waiting one.
    saveWith([&](IniFile &ini) { ini.replay(made(2, 2)); });
    if (!since.isEmpty())
        saveWith([&](IniFile &ini) { ini.setValue("G", "a", since); });
    saveWith([&](IniFile &ini) { ini.replay(made(3, 1)); });
    IniFile saved;
    QVERIFY(saved.load(path));
    QCOMPARE(saved.readInt("G", "a", 0), kept);
    // The times are kept out of the file's groups.
    QCOMPARE(saved.groups(), QStringList {QStringLiteral("G")});
}

// The changes' order where the wall clock was set back or ahead, or the file
// was edited by hand between two saves of waiting changes: no change is lost
// for good to a clock, and a hand edit made after a waiting change stands.
void TestIniFile::changeTimesOverClocksAndHandEdits_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("kept");
    // The earlier change set a=2 and the later a=3, both over a=1.
    QTest::newRow("the clock set back between two changes, the earlier saved first")
        << "set back, earlier first" << 3;
    QTest::newRow("the clock set back between two changes, the later saved first")
        << "set back, later first" << 3;
    // a=2 saved by a run of another start of the machine whose clock was a
    // year ahead; a change made since over a=2 sets a=3.
    QTest::newRow("a time left a year ahead by a clock set forward") << "ahead" << 3;
    // The earlier change saved a=2; the user edited a to 5 and back to 2
    // by hand (the same bytes, written later); the later change was made
    // before the edit, over a=1.
    QTest::newRow("a value put back by hand") << "put back" << 2;
    QTest::newRow("a value put back by hand, another key edited beside it")
        << "put back, edited beside" << 2;
    QTest::newRow("the times deleted by hand, the value edited") << "deleted, edited" << 5;
}

void TestIniFile::changeTimesOverClocksAndHandEdits()
{
    QFETCH(QString, how);
    QFETCH(int, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    const QByteArray file("[G]\na=1\nb=1\n");
    QVERIFY(writeFileBytes(path, file));
    const auto saveWith = [&path](const QVector<IniFile::Step> &steps) {
        IniFile saving;
        QVERIFY(saving.loadForUpdate(path, IniFile::Content::AsStored));
        saving.replay(steps);
        QVERIFY(saving.save(path));
    };
    // Written by hand `later` seconds after now.
    const auto byHand = [&path](const QByteArray &bytes, int later) {
        QVERIFY(writeFileBytes(path, bytes));
        const time_t when = time_t(QDateTime::currentSecsSinceEpoch() + later);
        const utimbuf times = {when, when};
        QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
    };
    QVector<IniFile::Step> earlier = setting(file, "G", "a", "2");
    QVector<IniFile::Step> later = setting(file, "G", "a", "3");
    if (how.startsWith(QLatin1String("set back"))) {
        madeSecondsAgo(earlier, 2);
        madeSecondsAgo(later, 1, -3600);
        const bool earlierFirst = how.endsWith(QLatin1String("earlier first"));
        saveWith(earlierFirst ? earlier : later);
        saveWith(earlierFirst ? later : earlier);
    } else if (how == QLatin1String("ahead")) {
        madeSecondsAgo(earlier, 2, qint64(365) * 24 * 3600);
        for (IniFile::Step &step : earlier)
            step.madeSinceBoot = -1;
        saveWith(earlier);
        later = setting(fileBytes(path), "G", "a", "3");
        madeSecondsAgo(later, 1);
        saveWith(later);
        // Nor is that time kept for later changes.
        const QByteArray year = QByteArray::number(earlier.first().madeAt);
        QVERIFY2(!fileBytes(path).contains(year), fileBytes(path).constData());
    } else {
        madeSecondsAgo(earlier, 2);
        madeSecondsAgo(later, 1);
        saveWith(earlier);
        QByteArray edited = fileBytes(path);
        if (how.contains(QLatin1String("beside")))
            edited.replace("b=1", "b=7");
        if (how.startsWith(QLatin1String("deleted"))) {
            edited = edited.left(edited.indexOf("[@change times]"));
            edited.replace("a=2", "a=5");
        }
        // Later than a save could have written it.
        byHand(edited, how.contains(QLatin1String("beside")) ? 0 : 120);
        saveWith(later);
    }
    IniFile saved;
    QVERIFY(saved.load(path));
    QCOMPARE(saved.readInt("G", "a", 0), kept);
    QCOMPARE(saved.groups(), QStringList {QStringLiteral("G")});
}

// A file server's clock stamps what it stores: ahead of the run's by more
// than the slack, every read would take the file for one edited since. The
// save leaves the time its change times were saved at on the file, so the
// later of two waiting changes stands whatever the server's clock says.
void TestIniFile::savedTimesAreTheFilesTime()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    const QByteArray file("[G]\na=1\n");
    QVERIFY(writeFileBytes(path, file));
    // Stamped an hour ahead, as such a server leaves it.
    const time_t ahead = time_t(QDateTime::currentSecsSinceEpoch() + 3600);
    const utimbuf times = {ahead, ahead};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
    const auto saveMade = [&](const QString &value, int secondsAgo) {
        QVector<IniFile::Step> steps = setting(file, "G", "a", value);
        madeSecondsAgo(steps, secondsAgo);
        IniFile saving;
        QVERIFY(saving.loadForUpdate(path, IniFile::Content::AsStored));
        saving.replay(steps);
        QVERIFY(saving.save(path));
    };
    saveMade(QStringLiteral("2"), 2);
    const QByteArray saved = fileBytes(path);
    const int at = saved.indexOf("\nsaved=");
    QVERIFY2(at >= 0, saved.constData());
    const QList<QByteArray> stamp
        = saved.mid(at + 7, saved.indexOf('\n', at + 1) - at - 7).split(',');
    QCOMPARE(stamp.size(), 2);
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    const qint64 written = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    QCOMPARE(written, stamp.at(1).toLongLong());
    // The later change, made before the earlier was saved, is not taken
    // for one made over a file edited since.
    saveMade(QStringLiteral("3"), 1);
    IniFile read;
    QVERIFY(read.load(path));
    QCOMPARE(read.readInt("G", "a", 0), 3);
}

// What a holder keeps of a file it changed (a copy of the object that
// journals) keeps no steps of its later changes.
void TestIniFile::copyKeepsNoJournal()
{
    IniFile journaling;
    journaling.startJournal();
    journaling.setGroup(QStringLiteral("A"));
    IniFile copied(journaling);
    IniFile assigned;
    assigned.startJournal();
    assigned = journaling;
    for (IniFile *copy : {&copied, &assigned}) {
        QVERIFY(copy->writeInt(QStringLiteral("x"), 1));
        QCOMPARE(copy->journal().size(), 0);
        QCOMPARE(copy->readInt(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
    }
    QCOMPARE(journaling.journal().size(), 1);
}

void TestIniFile::loadSeesChangesWaitingForTheFile_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("forUpdate");
    QTest::addColumn<QString>("text"); // empty: the load fails
    const QString changed = QStringLiteral("[A]\nx=2\n\n[B]\ny=1\n\n");
    QTest::newRow("load") << QByteArray("[A]\nx=1\n[B]\ny=1\n") << false << changed;
    QTest::newRow("load for an update") << QByteArray("[A]\nx=1\n[B]\ny=1\n") << true << changed;
    QTest::newRow("no file yet") << QByteArray() << false << QStringLiteral("[A]\nx=2\n\n");
    QTest::newRow("no file yet, for an update")
        << QByteArray() << true << QStringLiteral("[A]\nx=2\n\n");
    // Not a settings file: still never saved over.
    QTest::newRow("no group, for an update") << QByteArray("x=1\n") << true << QString();
}

void TestIniFile::loadSeesChangesWaitingForTheFile()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, forUpdate);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    if (!stored.isEmpty())
        QVERIFY(writeFileBytes(path, stored));
    // Made over the file as stored, as a window makes it.
    IniFile change;
    change.parse(QString::fromUtf8(stored));
    change.startJournal();
    change.setGroup(QStringLiteral("A"));
    change.writeInt(QStringLiteral("x"), 2);
    IniFile::setPendingSteps([&](const QString &file) {
        return file == path ? change.journal() : QVector<IniFile::Step>();
    });
    IniFile ini;
    ini.startJournal();
    const bool loaded = forUpdate ? ini.loadForUpdate(path) : ini.load(path);
    IniFile stale;
    const bool staleLoaded = forUpdate ? stale.loadForUpdate(path, IniFile::Content::AsStored)
                                       : stale.load(path, IniFile::Content::AsStored);
    IniFile::setPendingSteps(IniFile::PendingSteps());
    QCOMPARE(loaded, !text.isEmpty());
    if (loaded) {
        QCOMPARE(ini.toString(), text);
        QCOMPARE(ini.journal().size(), 0); // read, not changed
        // As stored, the file alone.
        QCOMPARE(staleLoaded, forUpdate || !stored.isEmpty());
        QCOMPARE(stale.readInt(QStringLiteral("A"), QStringLiteral("x"), 0),
                 stored.isEmpty() ? 0 : 1);
    }
    QCOMPARE(fileBytes(path), stored);
}

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
