/*
 * Checks the semicolon-separated text built for a list of labels, the file name offered for it,
 * and how it reaches the disk. The table tests compare whole strings, so any change to a column, a
 * separator or a number format fails with an exact difference. Numbers follow the process-wide
 * default QLocale, which the tests set before formatting and cleanup() puts back. The two write
 * tests work in a temporary folder and check its listing as well as the file's bytes.
 */
#include "filebytes.h"
#include "filesizelimit.h"
#include "labelexport.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

// The label export table: its exact text, the offered file name, and the
// file written beside its name.
class TestLabelExport : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void table();
    void position_data();
    void position();
    void emptyList();
    void suggestedFile_data();
    void suggestedFile();
    void withSuffix_data();
    void withSuffix();
    void writeReplaces();
    void failedWritesKeepTheOldFile();
};

void TestLabelExport::cleanup()
{
    // QtTest runs this after each test function and each data row, so the German locale of a
    // position() row cannot change the text the next test expects.
    QLocale::setDefault(QLocale::c());
}

void TestLabelExport::table()
{
    QLocale::setDefault(QLocale::c());
    QList<VexaLabel> labels;
    labels << VexaLabel(2u, 1500u, -12.25, QStringLiteral("Peak; high"),
                        QStringLiteral("two\nlines\r\nand a return"), QColor(255, 0, 16));
    // The constructor's arguments decide the type: a signal, a time and no position give a signal
    // line. Points and lines take no end time, and their End column is written as 1.
    labels << VexaLabel(1u, 2000u, QStringLiteral("Line"), QString(), QColor(Qt::blue));
    labels << VexaLabel(3500u, QStringLiteral("Start"), QStringLiteral("Task;start"),
                        QColor(0, 128, 0));
    // A lone CR ends a row for spreadsheets as a line feed does.
    labels << VexaLabel(0u, 4000u, 6500u, QStringLiteral("Fix"), QStringLiteral("d\re"),
                        QColor(0xab, 0xcd, 0xef));
    // The final true makes the first two numbers a start and an end. Without it the same arguments
    // would mean a signal line on signal 100 at 200 ms.
    labels << VexaLabel(100u, 200u, QStringLiteral("All"), QString(), QColor(Qt::black), true);
    // A signal this file may lack is written as held.
    labels << VexaLabel(17u, 50u, 1.0, QStringLiteral("Other"), QString(), QColor(Qt::white));

    // A semicolon becomes <SC>, and LF, CR LF and a lone CR each become a single <NL>, so every
    // label stays on one row with nine columns: "two\nlines\r\nand a return" holds two <NL>, not
    // three.
    const QString expected = QStringLiteral(
        "No;Type;Name;Description;Color;Position;Signal;Start [ms];End [ms]\n"
        "1;point;Peak<SC> high;two<NL>lines<NL>and a return;#ff0010;-12.250000;2;1500;1\n"
        "2;signal_line;Line;;#0000ff;0.000000;1;2000;1\n"
        "3;time_line;Start;Task<SC>start;#008000;0.000000;0;3500;1\n"
        "4;signal_period;Fix;d<NL>e;#abcdef;0.000000;0;4000;6500\n"
        "5;time_period;All;;#000000;0.000000;0;100;200\n"
        "6;point;Other;;#ffffff;1.000000;17;50;1\n");
    QCOMPARE(LabelExport::table(labels), expected);
}

void TestLabelExport::position_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("C") << QLocale::c() << 1234.5 << "1234.500000";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << 1234.5
                             << "1,234.500000";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 1234.5
                            << "1.234,500000";
    QTest::newRow("German, negative") << QLocale(QLocale::German, QLocale::Germany) << -0.25
                                      << "-0,250000";
}

void TestLabelExport::position()
{
    QFETCH(QLocale, locale);
    QFETCH(double, position);
    QFETCH(QString, text);
    // labelLine() takes no locale, so the default one must be set before the call. It decides both
    // the decimal sign and the grouping: 1234.5 is written "1.234,500000" in German.
    QLocale::setDefault(locale);
    const VexaLabel label(0u, 10u, position, QStringLiteral("P"), QString(), QColor(Qt::red));
    QCOMPARE(LabelExport::labelLine(7, label),
             QStringLiteral("7;point;P;;#ff0000;%1;0;10;1").arg(text));
}

void TestLabelExport::emptyList()
{
    QCOMPARE(LabelExport::table({}),
             QStringLiteral("No;Type;Name;Description;Color;Position;Signal;Start [ms];End [ms]\n"));
}

void TestLabelExport::suggestedFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("plain") << "/home/a" << "/data/rec.vexa" << "/home/a/rec labels";
    // Just the last suffix is dropped, so the ".day1" of the recording's name survives.
    QTest::newRow("two dots") << "/home/a" << "/data/rec.day1.vexa" << "/home/a/rec.day1 labels";
    QTest::newRow("folder with slash") << "/home/a/" << "rec.vexa" << "/home/a/rec labels";
    QTest::newRow("no suffix") << "/tmp" << "/data/rec" << "/tmp/rec labels";
}

void TestLabelExport::suggestedFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, dataFile);
    QFETCH(QString, suggested);
    QCOMPARE(LabelExport::suggestedFile(folder, dataFile), suggested);
}

void TestLabelExport::withSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "/tmp/rec labels" << "/tmp/rec labels.csv";
    QTest::newRow("own") << "/tmp/rec labels.txt" << "/tmp/rec labels.txt";
    QTest::newRow("other") << "/tmp/out.dat" << "/tmp/out.dat";
    // A dot in a folder name is no suffix of the file, so "csv" is still added here.
    QTest::newRow("dotted folder") << "/tmp/a.b/out" << "/tmp/a.b/out.csv";
}

void TestLabelExport::withSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(LabelExport::withSuffix(path, QStringLiteral("csv")), expected);
}

void TestLabelExport::writeReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // The old file is much longer than the one-label table, so old bytes left after the new text
    // would show up in the comparison below.
    QVERIFY(writeFileBytes(path, QByteArray(5000, 'x')));
    const QList<VexaLabel> labels {
        VexaLabel(1000u, QStringLiteral("Start"), QString(), QColor(Qt::red))};
    QCOMPARE(LabelExport::write(path, labels), LabelExport::Written);
    QCOMPARE(QString::fromLocal8Bit(fileBytes(path)), LabelExport::table(labels));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.txt"}));
}

void TestLabelExport::failedWritesKeepTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.csv"));
    const QByteArray before("previous export\n");
    QVERIFY(writeFileBytes(path, before));
    QList<VexaLabel> many;
    // Each name alone has 24 characters, so 3000 rows come to more than 72000 bytes, far past the
    // limit of 8192 set below.
    for (uint i = 0; i < 3000; ++i)
        many << VexaLabel(i, QStringLiteral("a rather long label name"), QString(), Qt::red);

    LabelExport::Result result = LabelExport::Written;
    {
        // The limit lives just for this block, so the checks after it run without it; the result
        // is declared outside to outlast it.
        FileSizeLimit limit(8192);
        QVERIFY(limit.isActive());
        result = LabelExport::write(path, many);
    }
    QCOMPARE(result, LabelExport::WriteFailed);
    QCOMPARE(fileBytes(path), before);
    // The listing shows that the failed write left no partial file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep.csv"}));

    QCOMPARE(LabelExport::write(dir.filePath(QStringLiteral("missing/out.csv")), many),
             LabelExport::OpenFailed);
}

// Only QColor is used from the GUI library, and it needs no GUI application object.
QTEST_GUILESS_MAIN(TestLabelExport)
#include "tst_labelexport.moc"
