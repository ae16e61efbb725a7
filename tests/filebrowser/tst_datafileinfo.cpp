/*
 * Checks, from tables of inputs, the texts made out of header values: a duration, a storing date,
 * the row that describes a signal and the list of technical parameters. QtTest calls a slot whose
 * name ends in _data first and then runs its namesake once per row, which reads the columns back
 * with QFETCH by name and type. Where a text depends on the language, the row names the locale and
 * the test passes it on, so the expected strings don't follow the default locale of the machine.
 */
#include "datafileinfo.h"
#include "vexaheader.h"

#include <QtTest>

// The texts the File browser shows for a header, without a window.
class TestDataFileInfo : public QObject
{
    Q_OBJECT
private slots:
    void duration_data();
    void duration();
    void storingDate_data();
    void storingDate();
    void signalRow_data();
    void signalRow();
    void technicalParameters_data();
    void technicalParameters();
};

// The expected text is the period in milliseconds times the number of packets, cut to whole
// milliseconds and shown as a time of day, so full days drop out.
void TestDataFileInfo::duration_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<quint64>("packets");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << 4.0 << quint64(0) << "00:00:00.000";
    QTest::newRow("40 ms") << 4.0 << quint64(10) << "00:00:00.040";
    // Milliseconds are truncated, not rounded.
    QTest::newRow("fraction truncated") << 1.9999 << quint64(1) << "00:00:00.001";
    // 7 packets of 333.33 ms make 2333.33 ms, which is cut to 2.333 s. Rounding the period to 333
    // ms before multiplying would give 2.331 s.
    QTest::newRow("one third") << 1000.0 / 3.0 << quint64(7) << "00:00:02.333";
    QTest::newRow("just under a day") << 1.0 << quint64(86399999) << "23:59:59.999";
    QTest::newRow("a day wraps") << 1000.0 << quint64(86400) << "00:00:00.000";
    QTest::newRow("25 hours") << 3600000.0 << quint64(25) << "01:00:00.000";
    // Far beyond the range of an int of milliseconds: still the time of day.
    QTest::newRow("30 days and 5 ms") << 1.0 << quint64(30) * 86400000 + 5 << "00:00:00.005";
    // 4294967295 packets of 4 ms are 17,179,869,180 ms. The 198 full days in it take
    // 17,107,200,000 ms, and the 72,669,180 ms left are 20 h 11 min 9.180 s. The product needs
    // more than 32 bits.
    QTest::newRow("largest count") << 4.0 << quint64(4294967295u) << "20:11:09.180";
}

void TestDataFileInfo::duration()
{
    QFETCH(double, period);
    QFETCH(quint64, packets);
    QFETCH(QString, text);
    QCOMPARE(durationText(period, packets), text);
}

// Year, month and day come as plain numbers that need not form a date. A combination that is not
// in the calendar gives an empty text instead of a shifted date: 29 February 2013 does not turn
// into 1 March.
void TestDataFileInfo::storingDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("english") << 2014 << 3 << 5 << "en_US"
                             << "Wednesday, 5 March 2014";
    // Both the names and the form of the month follow the locale that is passed in. The day name
    // holds a letter outside ASCII, hence fromUtf8.
    QTest::newRow("polish") << 2014 << 3 << 5 << "pl_PL"
                            << QString::fromUtf8("środa, 5 marca 2014");
    QTest::newRow("leap day") << 2012 << 2 << 29 << "en_US"
                              << "Wednesday, 29 February 2012";
    QTest::newRow("no leap day") << 2013 << 2 << 29 << "en_US"
                                 << "";
    QTest::newRow("month 13") << 2014 << 13 << 1 << "en_US"
                              << "";
    QTest::newRow("all zero (2.0 variant)") << 0 << 0 << 0 << "en_US"
                                            << "";
}

void TestDataFileInfo::storingDate()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(storingDateText(year, month, day, QLocale(locale)), text);
}

// Column 2 is the frequency in hertz with three decimals, samples * 1000 / period in ms, column 5
// the name of the value type, and columns 7 and 8 the calibration factor and offset. The marks for
// thousands and decimals are those of the locale.
void TestDataFileInfo::signalRow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("period");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QStringList>("columns"); // 2, 5, 7 and 8
    QTest::newRow("1 kHz") << "en_US" << 1000u << 1000u << 1u << 20.0 << -100.0
                           << QStringList {"1,000.000", "signed int", "20", "-100"};
    QTest::newRow("polish marks") << "pl_PL" << 1000u << 1000u << 2u << 0.5 << 3.25
                                  << QStringList {QString::fromUtf8("1\u00a0000,000"),
                                                  "unsigned int", "0,5", "3,25"};
    // 1 sample in 2 ms is 1 * 1000 / 2 = 500 Hz. The factor keeps six significant digits, so
    // 1234567 turns into 1.23457e+06.
    QTest::newRow("one per two ms") << "en_US" << 1u << 2u << 3u << 1234567.0 << 1e-9
                                    << QStringList {"500.000", "float", "1.23457e+06", "1e-09"};
    QTest::newRow("a third of a hertz")
        << "en_US" << 1u << 3000u << 0u << 1.0 << 0.0 << QStringList {"0.333", "object", "1", "0"};
    // A type number without a name still gives a complete row, with "unknown" in its place.
    QTest::newRow("unknown kind") << "en_US" << 250u << 1000u << 255u << 1.0 << 0.0
                                  << QStringList {"250.000", "unknown", "1", "0"};
}

void TestDataFileInfo::signalRow()
{
    QFETCH(QString, locale);
    QFETCH(quint32, samples);
    QFETCH(quint32, period);
    QFETCH(quint32, type);
    QFETCH(double, factor);
    QFETCH(double, offset);
    QFETCH(QStringList, columns);
    // Fields that the rows don't vary get fixed values here and are compared one by one below; the
    // four that depend on the row's data are compared together as a list, so a failure there shows
    // the differing column.
    SignalDescriptor s;
    s.name = "Eye movement - horizontal";
    s.shortName = "eyex";
    s.freqSamples = samples;
    s.freqPeriodMs = period;
    s.valueType = type;
    s.samplesPerPacket = 4;
    s.sampleSize = 2;
    s.calibFactor = factor;
    s.calibOffset = offset;
    s.calibUnit = "deg";
    const QStringList row = signalRowTexts(s, QLocale(locale));
    QCOMPARE(row.size(), 9);
    QCOMPARE(row.at(0), QStringLiteral("Eye movement - horizontal"));
    QCOMPARE(row.at(1), QStringLiteral("eyex"));
    QCOMPARE(row.at(3), QStringLiteral("4"));
    QCOMPARE(row.at(4), QStringLiteral("2"));
    QCOMPARE(row.at(6), QStringLiteral("deg"));
    QCOMPARE((QStringList {row.at(2), row.at(5), row.at(7), row.at(8)}), columns);
}

// Each line of the text is a name and a value parted by a tab. The clipboard column is what the
// parsed rows give when joined again, so it differs from the input wherever parsing dropped
// something: empty lines, or what follows a second tab.
void TestDataFileInfo::technicalParameters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("none") << "" << QStringList() << QStringList() << "";
    QTest::newRow("two rows, one value empty")
        << "Serial\tA12\nMode\t" << QStringList {"Serial", "Mode"} << QStringList {"A12", ""}
        << "Serial\tA12\nMode\t\n";
    QTest::newRow("empty lines dropped")
        << "\n\nGain\t12\n\n"
        << QStringList {"Gain"} << QStringList {"12"} << "Gain\t12\n";
    // A line without a tab is a name with an empty value, and the joined text then gains the tab.
    QTest::newRow("no tab") << "Calibrated" << QStringList {"Calibrated"} << QStringList {""}
                            << "Calibrated\t\n";
    QTest::newRow("further tabs cut")
        << "Range\t-5\t+5" << QStringList {"Range"} << QStringList {"-5"} << "Range\t-5\n";
    QTest::newRow("empty name kept") << "\t7" << QStringList {""} << QStringList {"7"} << "\t7\n";
    // The percent signs must pass through as data. Joined with chained QString::arg calls, the
    // name "%1" would itself be taken for a placeholder and replaced by the value, which would
    // give "%2" twice.
    QTest::newRow("markers stay text")
        << "%1\t%2" << QStringList {"%1"} << QStringList {"%2"} << "%1\t%2\n";
}

void TestDataFileInfo::technicalParameters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, clipboard);
    const QVector<TechnicalParameter> rows = technicalParameterRows(text);
    QStringList gotNames, gotValues;
    for (const TechnicalParameter &row : rows) {
        gotNames << row.first;
        gotValues << row.second;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotValues, values);
    QCOMPARE(technicalParametersText(rows), clipboard);
}

// The guiless main creates a QCoreApplication, so the test runs without a display; code that needs
// widgets can't be tested under it.
QTEST_GUILESS_MAIN(TestDataFileInfo)
#include "tst_datafileinfo.moc"
