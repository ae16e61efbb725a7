/*
 * Checks which saccade, label and results files are proposed for a data file, and which rows are
 * made from a list of labels. The file tests are driven by tables: init makes a new folder for
 * each row, create fills it with empty files, and the proposed path is compared with a name in
 * that folder. Since the files are empty, only their names and whether they are folders can decide
 * the outcome. The two label tests share one list and set the default locale of the whole process
 * before they ask for rows.
 */
#include "analysisinputs.h"
#include "filebytes.h"
#include "plotdeck4/vexalabel.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

// The files the analysis wizard proposes beside a data file, and the label
// periods it lists.
class TestAnalysisInputs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. Replacing the old
    // QTemporaryDir deletes its folder, so no row sees the files of another.
    void init();

    void saccadeFile_data();
    void saccadeFile();
    void labelsFile_data();
    void labelsFile();
    void resultsFile_data();
    void resultsFile();

    void labelPeriods();
    void labelPeriodsLocale();

private:
    void create(const QStringList &files);

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestAnalysisInputs::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// A name ending in "/" is made a folder.
void TestAnalysisInputs::create(const QStringList &files)
{
    for (const QString &name : files) {
        if (name.endsWith('/')) {
            QVERIFY(QDir(m_dir->path()).mkpath(name));
            continue;
        }
        QVERIFY(writeFileBytes(m_dir->filePath(name), {}));
    }
}

void TestAnalysisInputs::saccadeFile_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    // True when the file was chosen for a similar name only; false for the same name, whatever its
    // case, and when nothing is proposed.
    QTest::addColumn<bool>("loose");

    // Both files would fit the beginning of the name, but rec.2015.sacc has all of it before the
    // last point and wins.
    QTest::newRow("own name, complete base")
        << "rec.2015.vexa" << QStringList {"rec.sacc", "rec.2015.sacc"} << "rec.2015.sacc" << false;
    QTest::newRow("longer name") << "recording.vexa" << QStringList {"recording_left.sacc"}
                                 << "recording_left.sacc" << true;
    // "rec" has 3 of the 9 letters of "recording", too few to count as similar.
    QTest::newRow("shorter, under half")
        << "recording.vexa" << QStringList {"rec.sacc"} << "" << false;
    // "recor" has 5 of 9 letters, the smallest whole number that is not under half.
    QTest::newRow("shorter, half")
        << "recording.vexa" << QStringList {"recor.sacc"} << "recor.sacc" << true;
    // Listed with rec_b first, so that taking the files in the order they were created would fail.
    QTest::newRow("first in name order")
        << "rec.vexa" << QStringList {"rec_b.sacc", "rec_a.sacc"} << "rec_a.sacc" << true;
    QTest::newRow("name differing in case")
        << "rec.vexa" << QStringList {"REC.sacc"} << "REC.sacc" << false;
    QTest::newRow("similar, case ignored")
        << "Recording.vexa" << QStringList {"RECORDING_2.sacc"} << "RECORDING_2.sacc" << true;
    // Each name misses in its own way: another beginning, or an ending other than .sacc, even
    // where the rest fits.
    QTest::newRow("other files") << "rec.vexa"
                                 << QStringList {"other.sacc", "rec.lab", "rec_x.txt",
                                                 "rec.sacc.bak"}
                                 << "" << false;
    QTest::newRow("folder of that name") << "rec.vexa" << QStringList {"rec.sacc/"} << "" << false;
    QTest::newRow("none") << "rec.vexa" << QStringList {} << "" << false;
}

void TestAnalysisInputs::saccadeFile()
{
    QFETCH(QString, data);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QFETCH(bool, loose);
    // The data file is created too, so the proposal is made for a file that exists.
    create(files << data);
    const SaccadeFileProposal proposal = proposeSaccadeFile(m_dir->filePath(data));
    // An empty name must not go through filePath, which would give the path of the folder instead
    // of no proposal.
    QCOMPARE(proposal.path, expected.isEmpty() ? QString() : m_dir->filePath(expected));
    QCOMPARE(proposal.loose, loose);
}

void TestAnalysisInputs::labelsFile_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    // The same base name as the saccade file.
    QTest::newRow("complete base name")
        << "rec.2015.vexa" << QStringList {"rec.lab", "rec.2015.lab"} << "rec.2015.lab";
    QTest::newRow("only up to the first point") << "rec.2015.vexa" << QStringList {"rec.lab"} << "";
    QTest::newRow("plain") << "rec.vexa" << QStringList {"rec.lab", "rec.sacc"} << "rec.lab";
    // Unlike saccade files, a label file with a merely similar, longer name is not proposed.
    QTest::newRow("none") << "rec.vexa" << QStringList {"recording.lab"} << "";
}

void TestAnalysisInputs::labelsFile()
{
    QFETCH(QString, data);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    create(files << data);
    QCOMPARE(proposeLabelsFile(m_dir->filePath(data)),
             expected.isEmpty() ? QString() : m_dir->filePath(expected));
}

void TestAnalysisInputs::resultsFile_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    // The results name keeps only the part before the first point, so "2015" is dropped here,
    // while the label file needs it.
    QTest::newRow("free") << "rec.2015.vexa" << QStringList {} << "rec analysed.txt";
    QTest::newRow("taken") << "rec.vexa" << QStringList {"rec analysed.txt"}
                           << "rec analysed (1).txt";
    QTest::newRow("two taken") << "rec.vexa"
                               << QStringList {"rec analysed.txt", "rec analysed (1).txt"}
                               << "rec analysed (2).txt";
    // The lowest free number is used, not the one after the highest: with (2) taken and (1) free,
    // the result is (1).
    QTest::newRow("gap") << "rec.vexa" << QStringList {"rec analysed.txt", "rec analysed (2).txt"}
                         << "rec analysed (1).txt";
}

void TestAnalysisInputs::resultsFile()
{
    QFETCH(QString, data);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    create(files << data);
    QCOMPARE(proposeResultsFile(m_dir->filePath(data), "analysed.txt", "analysed"),
             m_dir->filePath(expected));
}

// Only "one second", the unnamed label and "hour" are expected to give rows. The limit is one
// second, inclusive: 1500 to 2500 is exactly 1000 ms and stays, 1000 to 1999 is 999 ms and goes.
// The reversed label, 8000 to 7000, goes too.
static QList<VexaLabel> periodLabels()
{
    const QColor c(Qt::blue);
    return {VexaLabel(1u, 500u, 2.5, "point", "", c),
            VexaLabel(3000, "line", "", c),
            VexaLabel(0u, 1000u, "signal line", "", c),
            VexaLabel(1000, 1999, "999 ms", "", c, true),
            VexaLabel(2u, 1500u, 2500u, "one second", "", c),
            VexaLabel(8000, 7000, "reversed", "", c, true),
            VexaLabel(4000, 6250, "", "", c, true),
            VexaLabel(60000, 3661500, "hour", "", c, true)};
}

void TestAnalysisInputs::labelPeriods()
{
    // The rows are written in the default locale, so it is fixed here to keep the result
    // independent of the machine's settings.
    QLocale::setDefault(QLocale::c());
    const QList<LabelPeriodRow> rows = labelPeriodRows(periodLabels(), "Label No. %1");
    QStringList shown;
    for (const LabelPeriodRow &row : rows)
        shown << QStringList {row.number, row.name, row.from, row.to, row.duration}.join('|');
    // Rows are numbered after the filtering, so the unnamed label, seventh in the list, becomes
    // "Label No. 2". Times in ms are shown as seconds: 3661500 - 60000 = 3601500 gives 3601.500.
    // The row number is padded with spaces to three characters.
    QCOMPARE(shown,
             QStringList({"1  |one second|1.500|2.500|1.000", "2  |Label No. 2|4.000|6.250|2.250",
                          "3  |hour|60.000|3661.500|3601.500"}));
    QVERIFY(labelPeriodRows({}, "Label No. %1").isEmpty());
}

void TestAnalysisInputs::labelPeriodsLocale()
{
    // Seconds in the user's own notation.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QList<LabelPeriodRow> rows = labelPeriodRows(periodLabels(), "Label No. %1");
    // Reset before the checks, because a failing QCOMPARE returns at once and would leave the
    // Polish locale to later tests.
    QLocale::setDefault(QLocale::c());
    // Must come before at(2), which needs a third row to exist.
    QCOMPARE(rows.size(), 3);
    // Polish notation groups thousands with a no-break space and has a decimal comma.
    QCOMPARE(rows.at(2).to, QString::fromUtf8("3\u00a0661,500"));
}

QTEST_GUILESS_MAIN(TestAnalysisInputs)
#include "tst_analysisinputs.moc"
