/*
 * Drives the dialog directly: setSignalInfo describes the stretch, setUseCalib and setUsefulRange
 * set the options, and setData delivers the samples and fills the labels. The tests then read the
 * labels as text, mostly through shown(), which lists the fifteen figures in a fixed order.
 * Numbers such as the useful range go in and come out in raw units, while the range field shows
 * them in the units chosen by the check box. Expected texts are written for the C locale, which
 * init() restores before each test.
 */
#include "sigstatdlg.h"

#include <QtTest>
#include <cmath>
#include <limits>

// The signal statistics dialog: the figures of every sample type, raw and
// calibrated, the useful range field and its units, and short stretches.
class TestSigStatDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyType_data();
    void everyType();
    void rangeFieldFollowsUnits();
    void stretchFromTheFirstSample();
    void lostSamplesLeftOut_data();
    void lostSamplesLeftOut();
    void hugeDoubles_data();
    void hugeDoubles();
    void tooFewNumbersShowNoFigures_data();
    void tooFewNumbersShowNoFigures();
    void shortStretchesShowNoFigures_data();
    void shortStretchesShowNoFigures();
    void constantStretchHasNoNoiseFigures();
    void uncalibratedSignal_data();
    void uncalibratedSignal();
    void form();
    void longNumbersFitTheirFields();

private:
    // Six samples; the dialog is given stretch 1..4.
    template<class T> static QVector<T> samples(bool isSigned)
    {
        // All values fit int8, and adding 50 makes them 0, 10, 20, 40, 30, 99 for the unsigned
        // types. The first value serves the step into sample 1; the last lies after the stretch
        // and would raise the maximum if it were read.
        const double signedValues[] = {-50, -40, -30, -10, -20, 49};
        QVector<T> x;
        for (double v : signedValues)
            x.append(T(isSigned ? v : v + 50.0));
        return x;
    }
    static void giveSamples(SigStatDlg &dlg, int type)
    {
        // The numbers match the order of the names in everyType_data, and true or false here must
        // agree with isSigned there, or the wrong expected figures are used.
        switch (type) {
        case 0:
            dlg.setData(samples<qint8>(true));
            break;
        case 1:
            dlg.setData(samples<quint8>(false));
            break;
        case 2:
            dlg.setData(samples<qint16>(true));
            break;
        case 3:
            dlg.setData(samples<quint16>(false));
            break;
        case 4:
            dlg.setData(samples<qint32>(true));
            break;
        case 5:
            dlg.setData(samples<quint32>(false));
            break;
        case 6:
            dlg.setData(samples<qint64>(true));
            break;
        case 7:
            dlg.setData(samples<quint64>(false));
            break;
        case 8:
            dlg.setData(samples<float>(true));
            break;
        case 9:
            dlg.setData(samples<double>(true));
            break;
        }
    }
    // Float (type 8) or double samples.
    static void giveNumbers(SigStatDlg &dlg, const QVector<double> &samples, int type)
    {
        // For float each double is narrowed, so rows shared by both types need values that a float
        // also holds, such as -40 or 3.5.
        if (type == 8)
            dlg.setData(QVector<float>(samples.begin(), samples.end()));
        else
            dlg.setData(samples);
    }
    // Stands for n labels that must show nothing, in the form that shown() returns.
    static QStringList blanks(int n)
    {
        QStringList texts;
        for (int i = 0; i < n; ++i)
            texts << QString();
        return texts;
    }
    // The order is relied on by the callers: six figures of the samples, six of the derivative,
    // then P2P, useful bits and SNR. So mid(0, 6) is the samples' part and mid(0, 13) is all but
    // the two noise figures.
    static QStringList shown(const SigStatDlg &dlg)
    {
        QStringList texts;
        for (const QLabel *l : {dlg.labelMinOrg, dlg.labelMaxOrg, dlg.labelRangeOrg,
                                dlg.labelMeanOrg, dlg.labelVarOrg, dlg.labelStdDevOrg, dlg.labelMin,
                                dlg.labelMax, dlg.labelRange, dlg.labelMean, dlg.labelVar,
                                dlg.labelStdDev, dlg.labelP2P, dlg.labelUsefulBits, dlg.labelSNR})
            texts << l->text();
        return texts;
    }
};

// Needed before each row, since rangeFieldFollowsUnits leaves Polish as the default locale.
void TestSigStatDlg::init()
{
    QLocale::setDefault(QLocale::c());
}

// Stretch 1..4 of each type: raw -40, -30, -10, -20 (unsigned types 50 up),
// steps 10, 10, 20, 10; shown with factor 2 and offset 10 (or as given) and
// a useful range of 1000 raw units.
void TestSigStatDlg::everyType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("useCalib");
    QTest::addColumn<QStringList>("figures");

    // Of the raw steps 10, 10, 20, 10 one 10 and the 20 are dropped, leaving mean 10 and variance
    // 0; divided by the factor 2 the mean is 5. The range 1000 over P2P 10 is 100, hence 6.6 bits
    // and 40.0 dB.
    const QStringList steps {"5.000", "10.000", "5.000", "5.000", "0.000",
                             "0.000", "5.000",  "6.6",   "40.0"};
    // Minimum (-40 - 10) / 2 = -25 and maximum (-10 - 10) / 2 = -10. The mean of -30 and -20 is
    // -25, shown as -17.5, and the raw variance 50 becomes 50 / 4 = 12.5.
    const QStringList signedValues
        = QStringList {"-25.000", "-10.000", "15.000", "-17.500", "12.500", "3.536"} + steps;
    // The raw values 10 to 40 become 0 to 15 and the mean 25 becomes 7.5. Shifting the samples
    // leaves range, variance and steps as they were.
    const QStringList unsignedValues
        = QStringList {"0.000", "15.000", "15.000", "7.500", "12.500", "3.536"} + steps;
    const char *names[] = {"int8",   "uint8", "int16",  "uint16", "int32",
                           "uint32", "int64", "uint64", "float",  "double"};
    for (int t = 0; t < 10; ++t) {
        // Even numbers up to 6 are the signed integers; 8 and 9, float and double, take the signed
        // values too.
        const bool isSigned = t % 2 == 0 || t >= 8;
        QTest::newRow(names[t]) << t << 2.0 << true << (isSigned ? signedValues : unsignedValues);
    }
    // The signal still has its factor 2, but with the option off the raw figures appear: standard
    // deviation 7.071 is the root of 50.
    QTest::newRow("int16 raw") << 2 << 2.0 << false
                               << QStringList {"-40.000", "-10.000", "30.000", "-25.000", "50.000",
                                               "7.071",   "10.000",  "20.000", "10.000",  "10.000",
                                               "0.000",   "0.000",   "10.000", "6.6",     "40.0"};
    // -40 becomes (-40 - 10) / -2 = 25 and -10 becomes 10, so the raw minimum supplies the shown
    // maximum. Steps keep their positive values.
    QTest::newRow("int16 negative factor")
        << 2 << -2.0 << true
        << QStringList {"10.000", "25.000", "15.000", "17.500", "12.500", "3.536"} + steps;
}

void TestSigStatDlg::everyType()
{
    QFETCH(int, type);
    QFETCH(double, factor);
    QFETCH(bool, useCalib);
    QFETCH(QStringList, figures);
    SigStatDlg dlg;
    // As the window opens it: description, options, range, then the samples.
    dlg.setSignalInfo(QStringLiteral("EOG"), 1, 4, 0.004, true, factor, 10.0, useCalib);
    dlg.setUseCalib(useCalib);
    dlg.setUsefulRange(1000.0);
    QVERIFY(dlg.labelMinOrg->text().isEmpty()); // no samples yet
    giveSamples(dlg, type);
    QCOMPARE(shown(dlg), figures);
    QCOMPARE(dlg.labelSampleCount->text(), QStringLiteral("4"));
    QCOMPARE(dlg.labelTimeDuration->text(), QStringLiteral("0.004"));
    // The range comes back in raw units although the field may show it divided by the factor, here
    // 500 in calibrated units.
    QCOMPARE(dlg.usefulRange(), 1000.0);
    // The noise figures do not depend on the units shown.
    const QString bits = dlg.labelUsefulBits->text();
    dlg.checkUseCalib->toggle();
    QCOMPARE(dlg.labelUsefulBits->text(), bits);
    // The box can be used for this signal, so its state is returned and the argument is ignored:
    // in the raw row the result is true although false was passed.
    QCOMPARE(dlg.useCalib(false), !useCalib);
}

void TestSigStatDlg::rangeFieldFollowsUnits()
{
    SigStatDlg dlg;
    dlg.setSignalInfo(QStringLiteral("EOG"), 1, 4, 0.004, true, 2.0, 10.0, true);
    dlg.setData(samples<qint16>(true));
    QVERIFY(dlg.editSignalRange->text().isEmpty());
    QVERIFY(dlg.labelSNR->text().isEmpty());
    // A range is a difference, so only the factor applies: 1 becomes 1 * 2 = 2 raw, with the
    // offset 10 left out.
    dlg.editSignalRange->setText(QStringLiteral("1"));
    QCOMPARE(dlg.usefulRange(), 2.0); // typed in calibrated units
    dlg.checkUseCalib->setChecked(false);
    // The raw range stays 2 when the units change; the field is rewritten to show it in the new
    // ones.
    QCOMPARE(dlg.editSignalRange->text(), QStringLiteral("2.000"));
    QCOMPARE(dlg.usefulRange(), 2.0);
    // Text that is not a number means no range, reported as -1, and the noise figures go blank.
    dlg.editSignalRange->setText(QStringLiteral("x"));
    QCOMPARE(dlg.usefulRange(), -1.0);
    QVERIFY(dlg.labelSNR->text().isEmpty());
    QVERIFY(dlg.labelUsefulBits->text().isEmpty());
    dlg.checkUseCalib->setChecked(true); // nothing set: the text stays
    QCOMPARE(dlg.editSignalRange->text(), QStringLiteral("x"));
    // Zero is accepted as a number, unlike "x", but it is no range to compute noise figures from.
    dlg.editSignalRange->setText(QStringLiteral("0"));
    QCOMPARE(dlg.usefulRange(), 0.0);
    QVERIFY(dlg.labelSNR->text().isEmpty());

    // Without group separators, in the default locale.
    QLocale::setDefault(QLocale(QStringLiteral("pl_PL")));
    SigStatDlg pl;
    pl.setSignalInfo(QStringLiteral("EOG"), 1, 4, 0.004, true, 2.0, 10.0, false);
    pl.setUsefulRange(12345.5);
    // Polish writes a decimal comma and would normally set thousands apart, which the field must
    // not do.
    QCOMPARE(pl.editSignalRange->text(), QStringLiteral("12345,500"));
    pl.editSignalRange->setText(QStringLiteral("2,5"));
    QCOMPARE(pl.usefulRange(), 2.5);
    pl.setUsefulRange(-3.0); // ignored
    QCOMPARE(pl.usefulRange(), 2.5);
}

void TestSigStatDlg::stretchFromTheFirstSample()
{
    SigStatDlg dlg;
    dlg.setSignalInfo(QStringLiteral("EOG"), 0, 2, 0.003, false, 0.0, 0.0, false);
    // The last sample, 7, is outside stretch 0..2. The step of 200 does not fit int8, so the
    // derivative needs the wider unsigned range.
    dlg.setData(QVector<qint8> {-100, 100, 100, 7});
    // Steps 0 (no sample before), 200, 0.
    QCOMPARE(dlg.labelMin->text(), QStringLiteral("0.000"));
    QCOMPARE(dlg.labelMax->text(), QStringLiteral("200.000"));
    // Of three values none is dropped and the middle one is the mean: -100, 100, 100 gives 100.
    // The variance is (200 * 200 + 0 + 0) / 2 = 20000.
    QCOMPARE(dlg.labelMeanOrg->text(), QStringLiteral("100.000"));
    QCOMPARE(dlg.labelVarOrg->text(), QStringLiteral("20000.000"));
}

// A stretch with lost samples (NaN) shows the figures of the samples that
// are numbers, and how many were left out; the derivative loses the steps
// into and out of a lost sample.
void TestSigStatDlg::lostSamplesLeftOut_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<QVector<double>>("numbers");
    QTest::addColumn<QString>("lost");

    // The five numbers that every row must be reduced to, in this order, wherever the lost samples
    // stand between them.
    const QVector<double> numbers {-40, -30, -10, -20, 5};
    QTest::newRow("none lost") << numbers << numbers << QString();
    QTest::newRow("lost in the middle")
        << QVector<double> {-40, -30, nan, nan, -10, -20, 5} << numbers << QStringLiteral("2");
    QTest::newRow("lost at the start")
        << QVector<double> {nan, -40, -30, -10, -20, 5} << numbers << QStringLiteral("1");
    QTest::newRow("lost at the end")
        << QVector<double> {-40, -30, -10, -20, 5, nan, nan, nan} << numbers << QStringLiteral("3");
    // Infinities are lost samples too, counted with NaN.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("infinities") << QVector<double> {-40, inf, -30, -10, -inf, -20, nan, 5}
                                << numbers << QStringLiteral("3");
}

void TestSigStatDlg::lostSamplesLeftOut()
{
    QFETCH(QVector<double>, samples);
    QFETCH(QVector<double>, numbers);
    QFETCH(QString, lost);
    // Only the two floating types can hold NaN or infinity.
    for (int type : {8, 9}) {
        SigStatDlg dlg;
        SigStatDlg clean;
        // The stretch covers the lost samples too, so its end differs from that of the second
        // dialog, which gets the numbers alone.
        dlg.setSignalInfo(QStringLiteral("EOG"), 0, samples.size() - 1, 0.01, true, 2.0, 10.0,
                          true);
        clean.setSignalInfo(QStringLiteral("EOG"), 0, numbers.size() - 1, 0.01, true, 2.0, 10.0,
                            true);
        giveNumbers(dlg, samples, type);
        giveNumbers(clean, numbers, type);
        // The samples' six figures, as if the lost ones were never there.
        QCOMPARE(shown(dlg).mid(0, 6), shown(clean).mid(0, 6));
        // All fifteen texts are searched, the derivative's as well: its figures are not compared,
        // as -30, NaN, NaN, -10 has no step where the second dialog sees one of 20.
        for (const QString &t : shown(dlg))
            QVERIFY2(!t.contains(QLatin1String("nan"), Qt::CaseInsensitive)
                         && !t.contains(QLatin1String("inf"), Qt::CaseInsensitive),
                     qPrintable(t));
        // The dialog is never shown, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the label would appear with the dialog.
        QCOMPARE(dlg.labelLostCount->isVisibleTo(&dlg), !lost.isEmpty());
        QCOMPARE(dlg.textLabelLost->isVisibleTo(&dlg), !lost.isEmpty());
        if (!lost.isEmpty())
            QCOMPARE(dlg.labelLostCount->text(), lost);
        // The sample count is the length of the stretch with the lost samples included: 7 for five
        // numbers and two NaN.
        QCOMPARE(dlg.labelSampleCount->text(), QString::number(samples.size()));
    }
}

// Double samples whose squares (or sums) leave the double's range keep every figure a double
// holds: a constant 1e200 has no deviation; only a variance beyond the range reads "inf".
void TestSigStatDlg::hugeDoubles_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");
    QTest::addColumn<bool>("varianceFits");
    const double big = std::numeric_limits<double>::max();
    QVector<double> alternating;
    for (int i = 0; i < 10; ++i)
        alternating << (i % 2 == 0 ? 1e160 : -1e160);
    // The square, 1e400, is far beyond the largest double of about 1.8e308, yet the variance is 0
    // and must be shown as such.
    QTest::newRow("constant 1e200") << QVector<double>(6, 1e200) << 1e200 << 0.0 << true;
    // Trimmed: four of each sign left, eight terms over 10 - 3.
    QTest::newRow("1e160 alternating")
        << alternating << 0.0 << 1e160 * std::sqrt(8.0 / 7.0) << false;
    // One of the two largest and the 0.5 are dropped. The sum of the other three, 2.625 times the
    // largest double, overflows, but their mean is 0.875 of it. The deviations 0.125, 0.125 and 0
    // over 5 - 3 give a standard deviation of 0.125 of it.
    QTest::newRow("near DBL_MAX") << QVector<double> {big, big * 0.5, big * 0.75, big, big * 0.875}
                                  << big * 0.875 << big * 0.125 << false;
}

void TestSigStatDlg::hugeDoubles()
{
    QFETCH(QVector<double>, samples);
    QFETCH(double, mean);
    QFETCH(double, sd);
    QFETCH(bool, varianceFits);
    SigStatDlg dlg;
    dlg.setSignalInfo(QStringLiteral("Double"), 0, samples.size() - 1, 0.01, false, 0.0, 0.0,
                      false);
    dlg.setData(samples);
    const auto value = [](const QLabel *l) { return QLocale::c().toDouble(l->text()); };
    // The tolerance is relative, so the text of a huge figure must keep about twelve significant
    // digits. For a wanted 0 it shrinks to nothing and the value must be exactly 0.
    const auto near
        = [](double got, double want) { return std::fabs(got - want) <= 1e-12 * std::fabs(want); };
    QVERIFY2(near(value(dlg.labelMeanOrg), mean), qPrintable(dlg.labelMeanOrg->text()));
    QVERIFY2(near(value(dlg.labelStdDevOrg), sd), qPrintable(dlg.labelStdDevOrg->text()));
    // A zero reads as plain 0.000, not in the short form used for huge numbers.
    if (sd == 0.0)
        QCOMPARE(dlg.labelStdDevOrg->text(), QStringLiteral("0.000"));
    QCOMPARE(std::isfinite(value(dlg.labelVarOrg)), varianceFits);
    // Short enough to read in the dialog: no 300-digit fixed-point forms.
    for (const QString &t : shown(dlg))
        QVERIFY2(!t.contains(QLatin1String("nan"), Qt::CaseInsensitive) && t.size() <= 24,
                 qPrintable(t));
}

// Fewer than two samples that are numbers give no figures, as a stretch of
// one sample: zeros would read as a perfectly quiet signal.
void TestSigStatDlg::tooFewNumbersShowNoFigures_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<QStringList>("figures"); // signal's six, derivative's six and P2P
    QTest::addColumn<QString>("lost");

    // Thirteen blanks cover both groups of six and P2P; the two noise figures are checked on their
    // own.
    const QStringList none = blanks(13);
    QTest::newRow("all lost") << QVector<double> {nan, nan, nan, nan} << none
                              << QStringLiteral("4");
    QTest::newRow("one number") << QVector<double> {nan, 3.5, nan, nan} << none
                                << QStringLiteral("3");
    // Every step touches a lost sample: only the first entry (0) is left.
    QTest::newRow("no step between numbers")
        << QVector<double> {1, nan, 5, nan, 9}
        << QStringList {"1.000", "9.000", "8.000", "5.000", "16.000", "4.000"} + blanks(7)
        << QStringLiteral("2");
}

void TestSigStatDlg::tooFewNumbersShowNoFigures()
{
    QFETCH(QVector<double>, samples);
    QFETCH(QStringList, figures);
    QFETCH(QString, lost);
    for (int type : {8, 9}) {
        SigStatDlg dlg;
        dlg.setSignalInfo(QStringLiteral("EOG"), 0, samples.size() - 1, 0.01, false, 0.0, 0.0,
                          false);
        // With a usable range set, blank noise figures can come only from the samples.
        dlg.setUsefulRange(100.0);
        giveNumbers(dlg, samples, type);
        // In the last row 1, 5 and 9 still give figures: mean 5 and variance (16 + 0 + 16) / 2 =
        // 16. The derivative is left with one number, which is too few.
        QCOMPARE(shown(dlg).mid(0, 13), figures);
        QVERIFY(dlg.labelUsefulBits->text().isEmpty());
        QVERIFY(dlg.labelSNR->text().isEmpty());
        QCOMPARE(dlg.labelLostCount->text(), lost);
    }
}

void TestSigStatDlg::shortStretchesShowNoFigures_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("size");
    QTest::newRow("one sample") << 3 << 3 << 6;
    // Six samples end at index 5, so a stretch up to 6 is refused as a whole instead of being cut
    // short.
    QTest::newRow("past the samples") << 3 << 6 << 6;
    QTest::newRow("no samples") << 0 << 0 << 0;
}

void TestSigStatDlg::shortStretchesShowNoFigures()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, size);
    SigStatDlg dlg;
    dlg.setSignalInfo(QStringLiteral("EOG"), first, last, 0.001, false, 0.0, 0.0, false);
    dlg.setUsefulRange(10.0);
    dlg.setData(QVector<double>(size, 1.5));
    // The count comes from the stretch alone: 3..6 reads 4 although sample 6 does not exist, and
    // 0..0 reads 1 without samples.
    QCOMPARE(dlg.labelSampleCount->text(), QString::number(last - first + 1));
    for (const QString &text : shown(dlg))
        QVERIFY(text.isEmpty());
}

void TestSigStatDlg::constantStretchHasNoNoiseFigures()
{
    SigStatDlg dlg;
    dlg.setSignalInfo(QStringLiteral("EOG"), 1, 5, 0.005, false, 0.0, 0.0, false);
    dlg.setUsefulRange(100.0);
    // The largest uint64 has no exact double, so the steps must be taken as integers to be sure of
    // 0.
    dlg.setData(QVector<quint64>(8, 18446744073709551615ULL));
    // A P2P of zero is a real figure and is shown, but dividing the range by it gives nothing to
    // show for bits and SNR.
    QCOMPARE(dlg.labelP2P->text(), QStringLiteral("0.000"));
    QVERIFY(dlg.labelSNR->text().isEmpty());
    QVERIFY(dlg.labelUsefulBits->text().isEmpty());
}

void TestSigStatDlg::uncalibratedSignal_data()
{
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("factor");
    // The factor 2 would be usable by itself, but the signal is not marked as calibrated. The
    // other row is marked but its factor 0 cannot be divided by.
    QTest::newRow("no calibration") << false << 2.0;
    QTest::newRow("calibrated with factor 0") << true << 0.0;
}

void TestSigStatDlg::uncalibratedSignal()
{
    QFETCH(bool, calibrated);
    QFETCH(double, factor);
    SigStatDlg dlg;
    dlg.setSignalInfo(QStringLiteral("Light"), 1, 4, 0.4, calibrated, factor, 10.0, true);
    // Asking for calibrated units must not check a box that the signal cannot use.
    dlg.setUseCalib(true);
    dlg.setData(samples<quint8>(false));
    QVERIFY(!dlg.checkUseCalib->isEnabled());
    QVERIFY(!dlg.checkUseCalib->isChecked());
    QVERIFY(dlg.labelCalibFactor->text().isEmpty());
    QCOMPARE(dlg.useCalib(true), true); // the stored option is kept
    // With the box disabled the argument is handed back, so a caller that passes its stored option
    // gets it unchanged.
    QCOMPARE(dlg.useCalib(false), false);
    // In calibrated units the first row would read (10 - 10) / 2 = 0.000.
    QCOMPARE(dlg.labelMinOrg->text(), QStringLiteral("10.000")); // raw
}

void TestSigStatDlg::form()
{
    SigStatDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Signal statistic"));
    QCOMPARE(dlg.size(), QSize(505, 323));
    // Before a range is entered, -1 stands for none.
    QCOMPARE(dlg.usefulRange(), -1.0);
    QCOMPARE(dlg.editSignalRange->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    dlg.setSignalInfo(QStringLiteral("EOG"), 0, 9, 0.01, true, 12.346, 0.0, true);
    // Rounded to two decimals: 12.346 reads 12.35.
    QCOMPARE(dlg.labelCalibFactor->text(), QStringLiteral("12.35"));
    QCOMPARE(dlg.labelSigName->text(), QStringLiteral("EOG"));
    dlg.show();
    dlg.buttonClose->click();
    // A new dialog's result is Rejected, so Accepted shows that the button closed it through
    // accept.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

// Shown at its designed size, the dialog makes room for every figure.
void TestSigStatDlg::longNumbersFitTheirFields()
{
    SigStatDlg dlg;
    dlg.resize(505, 323);
    dlg.show();
    // The layout has to be in effect at the designed size first, so that the long figures arrive
    // in an open dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.setSignalInfo(QStringLiteral("Microphone"), 0, 5, 0.001, false, 0.0, 0.0, false);
    dlg.setUsefulRange(1e9);
    // The first step is 4000000000, beyond int32, and the variances have even more digits, which
    // makes for very wide texts.
    dlg.setData(QVector<qint32>{-2000000000, 2000000000, -1999999999, 1999999999, 3, -7});
    // Layout changes caused by the new texts are posted as events; without this the old widths
    // would be measured.
    QCoreApplication::processEvents();
    // Takes the labels whose names start with "label" but not with "labelDesc".
    const QList<QLabel *> values = dlg.findChildren<QLabel *>(QRegularExpression("^label(?!Desc)"));
    // Keeps the loop from passing without checking anything if the names in the form change.
    QVERIFY(values.size() > 15);
    for (const QLabel *label : values) {
        if (label->text().isEmpty() || label == dlg.labelSigName)
            continue;
        // A label narrower than its size hint would cut off its text.
        QVERIFY2(label->width() >= label->sizeHint().width(),
                 qPrintable(label->objectName() + ": " + label->text()));
    }
}

QTEST_MAIN(TestSigStatDlg)
#include "tst_sigstatdlg.moc"
