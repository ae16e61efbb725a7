/*
 * Checks the statistics module from the inside out: calculate() for the bare figures, sheet() for
 * the cells built from them, and text() for the lines that join those cells with a separator.
 * Expected values are written out by hand, which makes this the independent check behind sheets
 * that the dialog's test builds with the same functions. Small helpers assemble the expected cells
 * in the sheet's own layout, so a change to that layout has to be made in them too. Figures follow
 * the default locale, which a test sets before calling sheet().
 */
#include "saccadelists.h"
#include "saccstatistics.h"

#include <QLocale>
#include <QtTest>
#include <cmath>

using namespace SaccStatistics;

// The saccade statistics sheet without its window: the figures, the cells
// per detection mode, and the separated text.
class TestSaccStatistics : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void figures_data();
    void figures();
    void cells_data();
    void cells();
    void sheetText_data();
    void sheetText();
};

namespace {

using Cells = QVector<QStringList>;
const QString none; // a cell without an item

// The title fills the first of the block's five cells; the other four stay null because the title
// spans them.
QStringList title(const QString &text)
{
    return {text, none, none, none, none};
}

const QStringList heads {none, "Mean", "SD", "Min", "Max"};

// A one-block sheet from its four figure rows (mean, SD, min, max each).
Cells block(const QString &titleText, const QStringList &duration, const QStringList &fixation,
            const QStringList &amplitude, const QStringList &velocity)
{
    return {title(titleText),
            heads,
            QStringList {"Duration [ms]"} + duration,
            QStringList {"Fixation [ms]"} + fixation,
            QStringList {"Amplitude [deg]"} + amplitude,
            QStringList {"Peak velocity [deg/s]"} + velocity};
}

// Two blocks side by side with the empty column 5 between them.
Cells sideBySide(const Cells &left, const Cells &right)
{
    // Joins row by row and takes the row count from the left block, so the right one must have at
    // least as many rows. Each row becomes 5 + 1 + 5 = 11 cells.
    Cells cells;
    for (int r = 0; r < left.size(); ++r)
        cells << left.at(r) + QStringList {none} + right.at(r);
    return cells;
}

// The figures of a duration or fixation row when the sampling rate is zero or negative.
const QStringList noFigures {none, none, none, none};

} // namespace

// Undoes the Polish locale of a data row, even when that row failed and left its test early.
void TestSaccStatistics::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestSaccStatistics::figures_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QVector<double>>("expected"); // min, max, mean, sd
    // With one value n - 1 is 0, so the deviation cannot come from the usual division and is
    // expected to be 0.
    QTest::newRow("one value: deviation 0")
        << QVector<double> {7.5} << QVector<double> {7.5, 7.5, 7.5, 0.0};
    // The mean is 2.5 and the squared distances add up to 2.25 + 0.25 + 0.25 + 2.25 = 5, which is
    // divided by 3 and not by 4.
    QTest::newRow("n - 1 in the deviation")
        << QVector<double> {1, 2, 3, 4} << QVector<double> {1, 4, 2.5, std::sqrt(5.0 / 3.0)};
    // The squares add up to 200, and 200 / 4 = 50. Leaving out -10 and 10 would make each figure
    // 0.
    QTest::newRow("extremes are not dropped")
        << QVector<double> {-10, 0, 0, 0, 10} << QVector<double> {-10, 10, 0, std::sqrt(50.0)};
    QTest::newRow("no values") << QVector<double>() << QVector<double> {0, 0, 0, 0};
}

void TestSaccStatistics::figures()
{
    QFETCH(QVector<double>, values);
    QFETCH(QVector<double>, expected);
    // Starts from -1 so that a figure calculate() failed to write would show, even in the empty
    // case, where zeros are expected.
    double f[4] = {-1, -1, -1, -1};
    calculate(f, values);
    // Picks the figures by their index names, so the test does not depend on their order in the
    // array.
    QCOMPARE(QVector<double>({f[Min], f[Max], f[Mean], f[SD]}), expected);
}

void TestSaccStatistics::cells_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVector<VexaSaccade>>("saccades");
    QTest::addColumn<bool>("binocular");
    QTest::addColumn<double>("rate");
    QTest::addColumn<Cells>("expected");

    QTest::newRow("single saccade")
        << "C" << QVector<VexaSaccade> {singleSaccade({25, 100, 5.0, 300.0})} << false << 1000.0
        << block("Both eye saccades (1)", {"25", "0", "25", "25"}, {"100", "0", "100", "100"},
                 {"5.0", "0.0", "5.0", "5.0"}, {"300", "0", "300", "300"});
    // 25 samples at 500 Hz last 25 * 1000 / 500 = 50 ms. Amplitude and velocity do not depend on
    // the rate.
    QTest::newRow("500 Hz doubles sample counts")
        << "C" << QVector<VexaSaccade> {singleSaccade({25, 100, 5.0, 300.0})} << false << 500.0
        << block("Both eye saccades (1)", {"50", "0", "50", "50"}, {"200", "0", "200", "200"},
                 {"5.0", "0.0", "5.0", "5.0"}, {"300", "0", "300", "300"});
    // Amplitudes keep their sign: (4.0 - 6.0 + 2.5) / 3 = 0.17, shown as 0.2, where magnitudes
    // would give 4.2.
    QTest::newRow("monocular with negative amplitudes")
        << "C"
        << QVector<VexaSaccade> {singleSaccade({20, 0, 4.0, 200.0}),
                                 singleSaccade({30, 150, -6.0, 400.0}),
                                 singleSaccade({40, 300, 2.5, 300.0})}
        << false << 1000.0
        << block("Both eye saccades (3)", {"30", "10", "20", "40"}, {"150", "150", "0", "300"},
                 {"0.2", "5.4", "-6.0", "4.0"}, {"300", "100", "200", "400"});
    // Each eye has its own figures. Left durations 20 and 40 deviate by 20 / sqrt(2) = 14.1, shown
    // as 14; right durations 22 and 38 by 16 / sqrt(2) = 11.3, shown as 11.
    QTest::newRow("binocular: left and right blocks")
        << "C"
        << QVector<VexaSaccade> {binocularSaccade({20, 100, 3.0, 150.0}, {22, 110, 3.2, 160.0}),
                                 binocularSaccade({40, 300, -5.0, 250.0}, {38, 290, -4.8, 240.0})}
        << true << 1000.0
        << sideBySide(block("Left eye saccades (2)", {"30", "14", "20", "40"},
                            {"200", "141", "100", "300"}, {"-1.0", "5.7", "-5.0", "3.0"},
                            {"200", "71", "150", "250"}),
                      block("Right eye saccades (2)", {"30", "11", "22", "38"},
                            {"200", "127", "110", "290"}, {"-0.8", "5.7", "-4.8", "3.2"},
                            {"200", "57", "160", "240"}));
    QTest::newRow("decimal comma, no thousands separator")
        << "pl_PL"
        << QVector<VexaSaccade> {singleSaccade({2500, 12000, 1234.56, 12345.0}),
                                 singleSaccade({2500, 12000, 1234.56, 12345.0})}
        << false << 1000.0
        << block("Both eye saccades (2)", {"2500", "0", "2500", "2500"},
                 {"12000", "0", "12000", "12000"}, {"1234,6", "0,0", "1234,6", "1234,6"},
                 {"12345", "0", "12345", "12345"});
    // The mean amplitude is -0.03 and the mean velocity -0.1. Plain rounding would print them as
    // -0.0 and -0.
    QTest::newRow("figures that round to zero from below: no minus sign")
        << "C"
        << QVector<VexaSaccade> {singleSaccade({20, 100, -0.04, 0.2}),
                                 singleSaccade({20, 100, -0.02, -0.4})}
        << false << 1000.0
        << block("Both eye saccades (2)", {"20", "0", "20", "20"}, {"100", "0", "100", "100"},
                 {"0.0", "0.0", "0.0", "0.0"}, {"0", "0", "0", "0"});
    QTest::newRow("no sampling rate leaves milliseconds out")
        << "C" << QVector<VexaSaccade> {singleSaccade({25, 100, 5.0, 300.0})} << false << 0.0
        << block("Both eye saccades (1)", noFigures, noFigures, {"5.0", "0.0", "5.0", "5.0"},
                 {"300", "0", "300", "300"});
    QTest::newRow("negative sampling rate")
        << "C" << QVector<VexaSaccade> {singleSaccade({25, 100, 5.0, 300.0})} << false << -500.0
        << block("Both eye saccades (1)", noFigures, noFigures, {"5.0", "0.0", "5.0", "5.0"},
                 {"300", "0", "300", "300"});
    // No saccades give no cells at all, not a sheet of titles and headings, even for a binocular
    // list.
    QTest::newRow("empty list") << "C" << QVector<VexaSaccade>() << true << 1000.0 << Cells();
}

void TestSaccStatistics::cells()
{
    QFETCH(QString, locale);
    QFETCH(QVector<VexaSaccade>, saccades);
    QFETCH(bool, binocular);
    QFETCH(double, rate);
    QFETCH(Cells, expected);
    QLocale::setDefault(QLocale(locale));
    const Sheet s = sheet(saccades, binocular, rate);
    QCOMPARE(s.cellTexts(), expected);
    QCOMPARE(s.rows, expected.size());
    // An empty sheet has no first row to measure, hence the separate case.
    QCOMPARE(s.columns, expected.isEmpty() ? 0 : expected.first().size());
    // Titles span their block; a null cell is not an empty text.
    for (const Text &t : s.texts) {
        // Null and empty strings compare equal in Qt, so the comparison of cells above cannot tell
        // them apart; this check can.
        QVERIFY(!t.text.isNull());
        QCOMPARE(t.columnSpan, t.row == 0 ? 5 : 1);
    }
}

void TestSaccStatistics::sheetText_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("saccFile");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    // The null cells show how gaps are written: each becomes a single space, so the second row
    // reads " ;Mean;SD".
    const Cells two {{"Both eye saccades (1)", none, none}, {none, "Mean", "SD"}};
    QTest::newRow("with saccades file") << two << "/d/rec.sacc"
                                        << ";"
                                        << "Statistic data sheet for;\n"
                                           "Saccades file;/d/rec.sacc\n"
                                           "Eye signal file;/d/rec.vexa\n"
                                           "\n"
                                           "Both eye saccades (1); ; \n"
                                           " ;Mean;SD\n"
                                           "\n";
    // Without a saccades file its line is left out altogether. The first line still ends in the
    // separator.
    QTest::newRow("unsaved saccades, tab") << two << ""
                                           << "\t"
                                           << "Statistic data sheet for\t\n"
                                              "Eye signal file\t/d/rec.vexa\n"
                                              "\n"
                                              "Both eye saccades (1)\t \t \n"
                                              " \tMean\tSD\n"
                                              "\n";
    // The heading lines and both empty lines remain when there are no cells.
    QTest::newRow("empty sheet") << Cells() << "/d/rec.sacc"
                                 << ","
                                 << "Statistic data sheet for,\n"
                                    "Saccades file,/d/rec.sacc\n"
                                    "Eye signal file,/d/rec.vexa\n"
                                    "\n"
                                    "\n";
    // Takes the cells from sheet() itself, so the row below joins the real binocular layout. Only
    // the title and heading rows are used, which keeps figures out of the expected text.
    const Cells bino
        = sheet({binocularSaccade({20, 100, 3.0, 150.0}, {22, 110, 3.2, 160.0})}, true, 1000.0)
              .cellTexts();
    // Five blanks follow the left title, four for the cells it spans and one for the gap column;
    // the right title is followed by its own four.
    QTest::newRow("binocular blank column")
        << Cells {bino.at(0), bino.at(1)} << ""
        << ";"
        << "Statistic data sheet for;\n"
           "Eye signal file;/d/rec.vexa\n"
           "\n"
           "Left eye saccades (1); ; ; ; ; ;Right eye saccades (1); ; ; ; \n"
           " ;Mean;SD;Min;Max; ; ;Mean;SD;Min;Max\n"
           "\n";
}

void TestSaccStatistics::sheetText()
{
    QFETCH(Cells, cells);
    QFETCH(QString, saccFile);
    QFETCH(QString, separator);
    QTEST(text(cells, saccFile, "/d/rec.vexa", separator), "expected");
}

// The module needs no window, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestSaccStatistics)
#include "tst_saccstatistics.moc"
