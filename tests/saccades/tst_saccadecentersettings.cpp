/*
 * Builds a settings record in memory and calls the static time functions of SaccadeTime, comparing
 * the results with fixed values; no window is opened. The time tests are driven by tables: a _data
 * function fills named rows and the function of the same name runs once for each row. The shared
 * state is the process-wide default QLocale, which the formatter reads and which the rows change,
 * so it is put back after each run. Unit codes are plain integers: 0 samples, 1 seconds, 2
 * minutes, 3 hours.
 */
#include "localeguard.h"
#include "saccadecentersettings.h"

#include <QGuiApplication>
#include <QtTest>

// The settings record's defaults and the time texts of the Saccades browser.
class TestSaccadeCenterSettings : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void defaults();
    void boldFontsFollowTheirFonts();
    void unitSuffix_data();
    void unitSuffix();
    void timeString_data();
    void timeString();
    void timeStringIgnoresCLocale();
};

void TestSaccadeCenterSettings::cleanup()
{
    // QtTest calls this after each test function and each data row. Without it a Polish default
    // set by one row would still be in force in the next test and turn its decimal points into
    // commas.
    QLocale::setDefault(QLocale::c());
}

void TestSaccadeCenterSettings::defaults()
{
    const SaccadeCenterSettings s;
    QVERIFY(s.ask_for_signals_selection_confirmation);
    QVERIFY(s.export_include_title && s.export_include_file && s.export_include_freq
            && s.export_include_fields);
    QCOMPARE(s.export_separator, QStringLiteral("\t"));
    QCOMPARE(s.time_units, 1);
    // The expected font is the application's own, not a fixed family, so the comparison holds on a
    // machine with other system fonts. It needs the application object to exist before the record
    // is built.
    QCOMPARE(s.plot_font, QGuiApplication::font());
    QCOMPARE(s.plot_bkg, QColor(Qt::white));
    QCOMPARE(s.plot_frg, QColor(Qt::black));
    QCOMPARE(s.plot_grid, QColor(Qt::lightGray));
    QVERIFY(s.use_custom_print_scheme);
    QVERIFY(s.export_labels_on_signal);
    QCOMPARE(s.export_labels_color, QColor(Qt::green));
    QCOMPARE(s.export_blink_labels_color, QColor(Qt::cyan));
    QCOMPARE(s.export_vexa_window, 3000);
    QCOMPARE(s.export_vexa_update, 300);
    QVERIFY(!s.export_samples_arbitrary_units);
    QVERIFY(s.export_samples_calib_factor && s.export_samples_calib_unit
            && s.export_samples_frequency && s.export_samples_index && s.export_samples_direction
            && s.export_samples_offset && s.export_samples_invert);
    QCOMPARE(s.screenshot_size, QSize(1600, 1200));

    struct Expected
    {
        QPen pen;
        Qt::GlobalColor color;
        qreal width;
        Qt::PenStyle style;
    };
    // The first five pens are for the screen, the last five for print. Each print pen keeps the
    // colour and style of its screen partner and is 3 wider, for example 2.0 and 5.0 for the
    // left-eye saccades. A width of 0.0 is Qt's cosmetic pen, drawn one pixel wide at any zoom.
    const QList<Expected> pens = {
        {s.plot_eye_signal, Qt::black, 0.0, Qt::SolidLine},
        {s.plot_sacc_left, Qt::red, 2.0, Qt::SolidLine},
        {s.plot_sacc_right, Qt::green, 2.0, Qt::SolidLine},
        {s.plot_sacc_sel, Qt::blue, 4.0, Qt::SolidLine},
        {s.plot_blinks, Qt::magenta, 2.0, Qt::DashLine},
        {s.print_eye_signal, Qt::black, 3.0, Qt::SolidLine},
        {s.print_sacc_left, Qt::red, 5.0, Qt::SolidLine},
        {s.print_sacc_right, Qt::green, 5.0, Qt::SolidLine},
        {s.print_sacc_sel, Qt::blue, 7.0, Qt::SolidLine},
        {s.print_blinks, Qt::magenta, 5.0, Qt::DashLine},
    };
    for (const Expected &e : pens) {
        QCOMPARE(e.pen.color(), QColor(e.color));
        QCOMPARE(e.pen.brush().style(), Qt::SolidPattern);
        QCOMPARE(e.pen.widthF(), e.width);
        QCOMPARE(e.pen.style(), e.style);
        // Square caps and bevel joins are what QPen uses when nothing else is asked for, so a pen
        // given another cap or join fails here.
        QCOMPARE(e.pen.capStyle(), Qt::SquareCap);
        QCOMPARE(e.pen.joinStyle(), Qt::BevelJoin);
    }
}

void TestSaccadeCenterSettings::boldFontsFollowTheirFonts()
{
    SaccadeCenterSettings s;
    // 75 is QFont::Bold on the 0 to 99 weight scale of Qt 5. The bold fonts must already be right
    // in a new record, before updateBoldFonts() is called.
    QCOMPARE(s.plot_font_bold.weight(), 75);
    QCOMPARE(s.print_font_bold.family(), s.print_font.family());
    s.plot_font = QFont(QStringLiteral("Serif"), 17);
    // A light italic font shows both halves of the rule: the weight is replaced by bold, while the
    // size and the italic flag are taken over.
    s.print_font = QFont(QStringLiteral("Sans"), 5, QFont::Light, true);
    s.updateBoldFonts();
    QCOMPARE(s.plot_font_bold.pointSize(), 17);
    QCOMPARE(s.plot_font_bold.weight(), 75);
    QCOMPARE(s.print_font_bold.pointSize(), 5);
    QCOMPARE(s.print_font_bold.weight(), 75);
    QVERIFY(s.print_font_bold.italic());
    // A copy carries every field.
    const SaccadeCenterSettings copy = s;
    QCOMPARE(copy.plot_font_bold, s.plot_font_bold);
    QCOMPARE(copy.print_font, s.print_font);
}

void TestSaccadeCenterSettings::unitSuffix_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("samples") << 0 << "smp";
    QTest::newRow("seconds") << 1 << "s";
    QTest::newRow("minutes") << 2 << "m";
    QTest::newRow("hours") << 3 << "h";
    // Codes just outside 0 to 3 give an empty suffix. The time text treats an unknown code
    // differently: it is written as hours.
    QTest::newRow("4") << 4 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestSaccadeCenterSettings::unitSuffix()
{
    QFETCH(int, units);
    QTEST(SaccadeTime::unitSuffix(units), "suffix");
}

void TestSaccadeCenterSettings::timeString_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale c = QLocale::c();
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // Sample 1250 at 500 Hz lies at 1250 / 500 = 2.5 s, written with three decimals.
    QTest::newRow("seconds") << 1250 << 500.0 << 1 << false << c << "2.500";
    QTest::newRow("seconds, comma locale") << 1250 << 500.0 << 1 << false << polish << "2,500";
    QTest::newRow("seconds, locale grouping")
        << 2000000 << 1000.0 << 1 << false << polish << QString::fromUtf8("2\u00a0000,000");
    QTest::newRow("whole milliseconds") << 1250 << 500.0 << 1 << true << polish << "2500";
    // 45000 / 500 = 90 s, or 90000 ms. With the flag set the minutes unit no longer matters and no
    // grouping is added.
    QTest::newRow("whole milliseconds in minutes") << 45000 << 500.0 << 2 << true << c << "90000";
    QTest::newRow("minutes") << 45000 << 500.0 << 2 << false << c << "1:30.000";
    // 4000500 ms is 66 min 40.5 s. Minutes are the largest field in this unit, so they run past
    // 59.
    QTest::newRow("minutes past the hour") << 4000500 << 1000.0 << 2 << false << c << "66:40.500";
    QTest::newRow("hours") << 45000 << 500.0 << 3 << false << c << "00:01:30.000";
    QTest::newRow("unknown unit as hours") << 45000 << 500.0 << 9 << false << c << "00:01:30.000";
    QTest::newRow("samples") << 45000 << 500.0 << 0 << false << c << "45000";
    QTest::newRow("samples ignore the flag") << 45000 << 500.0 << 0 << true << c << "45000";
    // One sample at 3 Hz is 333.33 ms and rounds to 333; the next row, 1 / 2000 s, is exactly 0.5
    // ms and rounds to 1.
    QTest::newRow("rounded to the nearest millisecond") << 1 << 3.0 << 1 << false << c << "0.333";
    QTest::newRow("half a millisecond rounds up") << 1 << 2000.0 << 1 << true << c << "1";
    QTest::newRow("negative sample") << -250 << 1000.0 << 1 << false << c << "-0.250";
    // Times from the start of the recording: no wrap at a day, nor at 2^32 ms.
    QTest::newRow("hours past a day") << 90000 << 1.0 << 3 << false << c << "25:00:00.000";
    QTest::newRow("minutes past a day") << 86401 << 1.0 << 2 << false << c << "1440:01.000";
    QTest::newRow("a day in seconds") << 86401 << 1.0 << 1 << false << c << "86401.000";
    // 43296425 / 10 s is 4329642500 ms, above 2^32 = 4294967296. It divides into 1202 h, 40 min
    // and 42.5 s; a 32-bit count of milliseconds would wrap to a small time.
    QTest::newRow("hours past 2^32 ms") << 43296425 << 10.0 << 3 << false << c << "1202:40:42.500";
    QTest::newRow("negative sample in hours")
        << -250 << 1000.0 << 3 << false << c << "-00:00:00.250";
    // Milliseconds beyond the range of an int.
    QTest::newRow("very slow rate, whole milliseconds")
        << 2000000000 << 0.5 << 1 << true << c << "4000000000000";
    // 2000000000 / 0.5 = 4000000000 s, which is 1111111 h and 400 s left over, hence 06:40.
    QTest::newRow("very slow rate, hours")
        << 2000000000 << 0.5 << 3 << false << c << "1111111:06:40.000";
    // Without a sampling rate there is no time.
    QTest::newRow("rate 0") << 100 << 0.0 << 1 << false << c << "";
    QTest::newRow("rate 0, whole milliseconds") << 100 << 0.0 << 2 << true << c << "";
    QTest::newRow("negative rate") << 100 << -500.0 << 3 << false << c << "";
    // NaN compares false with everything, so a test for a rate of zero or less does not catch it
    // by itself.
    QTest::newRow("rate not a number") << 100 << qQNaN() << 1 << false << c << "";
    // 100 / 1e-300 is a finite double but far beyond any 64-bit count of milliseconds, so it must
    // be turned away before the conversion to an integer.
    QTest::newRow("rate near zero") << 100 << 1e-300 << 1 << false << c << "";
    // Sample numbers need no rate, so the unit is looked at before the rate is rejected.
    QTest::newRow("rate 0, samples") << 100 << 0.0 << 0 << false << c << "100";
}

void TestSaccadeCenterSettings::timeString()
{
    QFETCH(int, sample);
    QFETCH(double, rate);
    QFETCH(int, units);
    QFETCH(bool, whole);
    QFETCH(QLocale, locale);
    // The formatter takes no locale argument, so the row's locale has to become the default before
    // the call.
    QLocale::setDefault(locale);
    QTEST(SaccadeTime::text(sample, rate, units, whole), "text");
}

void TestSaccadeCenterSettings::timeStringIgnoresCLocale()
{
    // The Qt locale decides the separator, not the C library's.
    LocaleGuard polish("pl_PL.UTF-8");
    // Setting the Qt default here keeps the two locales apart: the expected full stop can then
    // come only from Qt's side, as Polish writes a decimal comma.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(SaccadeTime::text(1250, 500.0, 1, false), QStringLiteral("2.500"));
    QCOMPARE(SaccadeTime::text(45000, 500.0, 2, false), QStringLiteral("1:30.000"));
}

QTEST_MAIN(TestSaccadeCenterSettings)
#include "tst_saccadecentersettings.moc"
