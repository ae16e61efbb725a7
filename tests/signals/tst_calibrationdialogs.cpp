/*
 * Fills in two calibration dialogs without showing them and checks what they display, what they
 * return and whether OK is enabled. CalibrationDlg divides the typical span between measured
 * values by a typed range to get a factor; DirectCalibrationDlg takes factor, offset and unit as
 * typed and can put back the ones it was given. A test calls setData() first, then edits fields,
 * then reads the results. Numbers are read and written in the default locale, which the tests
 * switch and init() and cleanup() restore. The dialogs differ on empty fields: the first needs a
 * unit but no offset, the second the reverse.
 */
#include "calibrationdlg.h"
#include "directcalibrationdlg.h"

#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <limits>

// The calibration dialog (factor from spans between calibration points) and
// the direct calibration dialog (factor, offset and unit as typed).
class TestCalibrationDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void calibration_data();
    void calibration();
    void calibrationOffsetAndUnit();
    void calibrationOffsetRefused_data();
    void calibrationOffsetRefused();
    void calibrationForm();
    void directStartsFromTheSignal();
    void directKeepsUneditedValues();
    void directOkState_data();
    void directOkState();
    void directStartsFromNoNumber_data();
    void directStartsFromNoNumber();
    void directButtons();

private:
    // OK is how both dialogs accept or refuse their fields, so the tests look at its state and do
    // not press it.
    static bool okEnabled(QDialogButtonBox *box)
    {
        return box->button(QDialogButtonBox::Ok)->isEnabled();
    }
    // Turns the table into one text per row, such as "100.0|150.0|50.0|5.0", so that a whole table
    // is compared at once, just as shown. All four cells of a row must have an item: item() gives
    // null for a cell never set, and text() is called on it unchecked.
    static QStringList rows(const CalibrationDlg &dlg)
    {
        QStringList result;
        for (int r = 0; r < dlg.tableItems->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << dlg.tableItems->item(r, c)->text();
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }
};

// Qt Test calls init() before, and cleanup() after, each test and each data row. The default
// locale belongs to the whole process, so a row in pl_PL would otherwise leave its decimal comma
// to the next one, which expects "50.000".
void TestCalibrationDialogs::init()
{
    QLocale::setDefault(QLocale::c());
}

void TestCalibrationDialogs::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestCalibrationDialogs::calibration_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("rows"); // from|to|span|factor
    QTest::addColumn<QString>("mean");
    QTest::addColumn<QString>("deviation");
    QTest::addColumn<QString>("factorText");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("reason"); // what the dialog says under the fields

    const QVector<double> four {100, 150, 200, 250};
    // As a sequence each value starts the next span, so four values give three spans. The factor
    // is span / range, 50 / 10 = 5, in each row and for the whole.
    QTest::newRow("sequence of equal spans")
        << "C" << four << false << "10"
        << "deg"
        << QStringList {"100.0|150.0|50.0|5.0", "150.0|200.0|50.0|5.0", "200.0|250.0|50.0|5.0"}
        << "50.000"
        << "0.000"
        << "5.000" << true << 5.0 << "";
    // Values are taken two by two: 100 to 150 and 200 to 250. The stretch from 150 to 200 is not a
    // span here.
    QTest::newRow("independent pairs")
        << "C" << four << true << "10"
        << "deg" << QStringList {"100.0|150.0|50.0|5.0", "200.0|250.0|50.0|5.0"} << "50.000"
        << "0.000"
        << "5.000" << true << 5.0 << "";
    // 70 has no partner and drops out, which leaves one span: 20 / 4 = 5.
    QTest::newRow("independent: odd value ignored")
        << "C" << QVector<double> {10, 30, 70} << true << "4"
        << "deg" << QStringList {"10.0|30.0|20.0|5.0"} << "20.000"
        << "0.000"
        << "5.000" << true << 5.0 << "";
    // The value shown as mean is the middle span, 20, not the average of 30. The deviation is
    // taken about it over all three spans: sqrt((100 + 0 + 1600) / 2) = 29.155. The factor follows
    // as 20 / 2 = 10.
    QTest::newRow("spans 10, 20, 60")
        << "C" << QVector<double> {0, 10, 30, 90} << false << "2"
        << "mV" << QStringList {"0.0|10.0|10.0|5.0", "10.0|30.0|20.0|10.0", "30.0|90.0|60.0|30.0"}
        << "20.000"
        << "29.155"
        << "10.000" << true << 10.0 << "";
    // With four spans the figures match the middle two alone: 20 and 30 have the mean 25 and the
    // deviation sqrt((25 + 25) / 1) = 7.071. The outer spans 10 and 100 still get their rows in
    // the table but do not move the factor, 25 / 5 = 5.
    QTest::newRow("spans 10, 20, 30, 100")
        << "C" << QVector<double> {0, 10, 30, 60, 160} << false << "5"
        << "mV"
        << QStringList {"0.0|10.0|10.0|2.0", "10.0|30.0|20.0|4.0", "30.0|60.0|30.0|6.0",
                        "60.0|160.0|100.0|20.0"}
        << "25.000"
        << "7.071"
        << "5.000" << true << 5.0 << "";
    // Spans, mean and deviation do not depend on the range and stay. Only the factors go: their
    // cells and the label are empty, and factor() is still the -1 of a dialog that has not found
    // one.
    QTest::newRow("range not a number")
        << "C" << four << false << "ten"
        << "deg" << QStringList {"100.0|150.0|50.0|", "150.0|200.0|50.0|", "200.0|250.0|50.0|"}
        << "50.000"
        << "0.000"
        << "" << false << -1.0 << "Enter range: \"ten\" is not a number.";
    // Zero is a number, so no reason is given, but a span cannot be divided by it: there is no
    // factor and OK stays off.
    QTest::newRow("range of zero") << "C" << QVector<double> {0, 8} << false << "0"
                                   << "deg" << QStringList {"0.0|8.0|8.0|"} << "8.000"
                                   << "0.000"
                                   << "" << false << -1.0 << "";
    // 0.004 / 10 is 0.0004, which three decimals show as 0.000. OK goes by the value and not by
    // the text, so the factor is accepted.
    QTest::newRow("tiny factor shows as zero")
        << "C" << QVector<double> {0, 0.004} << false << "10"
        << "deg" << QStringList {"0.0|0.0|0.0|0.0"} << "0.004"
        << "0.000"
        << "0.000" << true << 0.0004 << "";
    // The factor is found and shown, yet OK stays off until there is a unit.
    QTest::newRow("no unit") << "C" << four << false << "10"
                             << ""
                             << QStringList {"100.0|150.0|50.0|5.0", "150.0|200.0|50.0|5.0",
                                             "200.0|250.0|50.0|5.0"}
                             << "50.000"
                             << "0.000"
                             << "5.000" << false << 5.0 << "";
    // The space between the digits is U+00A0, and the range still reads as 1500: 3000 / 1500 = 2.
    QTest::newRow("no-break spaces between digit groups")
        << "C" << QVector<double> {0, 3000} << false << QString::fromUtf8("1\u00a0500") << "deg"
        << QStringList {"0.0|3000.0|3000.0|2.0"} << "3000.000"
        << "0.000"
        << "2.000" << true << 2.0 << "";
    const QString nb = QString(QChar(0x00A0));
    // The range is typed with a space and a decimal comma and reads as 1000.5; 2001 / 1000.5 is
    // exactly 2. The dialog's own numbers are grouped with the no-break space held in nb.
    QTest::newRow("Polish, spaces in the range")
        << "pl_PL" << QVector<double> {0, 2001} << false << "1 000,5"
        << "deg" << QStringList {"0,0|2" + nb + "001,0|2" + nb + "001,0|2,0"}
        << "2" + nb + "001,000"
        << "0,000"
        << "2,000" << true << 2001 / 1000.5 << "";
    // A number that is not finite is no range: QLocale would read these.
    const QStringList noFactor {"100.0|150.0|50.0|", "150.0|200.0|50.0|", "200.0|250.0|50.0|"};
    // 1e309 is beyond the largest double, about 1.8e308, so it gets a message of its own; the
    // other three are not finite as typed. The dialog treats all four like a range that is not a
    // number.
    for (const char *text : {"inf", "-inf", "nan", "1e309"}) {
        const QString why
            = QByteArray(text) == "1e309" ? "is too large a number." : "is not a finite number.";
        QTest::addRow("range %s", text)
            << "C" << four << false << text << "deg" << noFactor << "50.000"
            << "0.000"
            << "" << false << -1.0 << QStringLiteral("Enter range: \"%1\" %2").arg(text, why);
    }
    // The refusal does not depend on the locale; only the numbers shown change to a comma.
    QTest::newRow("Polish, range inf")
        << "pl_PL" << four << false << "inf"
        << "deg" << QStringList {"100,0|150,0|50,0|", "150,0|200,0|50,0|", "200,0|250,0|50,0|"}
        << "50,000"
        << "0,000"
        << "" << false << -1.0 << "Enter range: \"inf\" is not a finite number.";
}

void TestCalibrationDialogs::calibration()
{
    QFETCH(QString, locale);
    QFETCH(QVector<double>, values);
    QFETCH(bool, independent);
    QFETCH(QString, range);
    QFETCH(QString, unit);
    QFETCH(QStringList, rows);
    QFETCH(QString, mean);
    QFETCH(QString, deviation);
    QFETCH(QString, factorText);
    QFETCH(bool, ok);
    QFETCH(double, factor);
    QFETCH(QString, reason);
    // Set before the dialog is made, so that it both reads and writes numbers in this row's
    // locale.
    QLocale::setDefault(QLocale(locale));

    CalibrationDlg dlg;
    dlg.setData(QStringLiteral("/data/rec.vexa"), QStringLiteral("EOG horizontal"), unit, values);
    QVERIFY(!okEnabled(dlg.buttonBox)); // no range yet
    QCOMPARE(dlg.labelFactor->text(), QString());
    // The sequence method is the default, as calibrationForm() checks, so only the other one needs
    // a click.
    if (independent)
        dlg.radioMethodFree->click();
    QCOMPARE(dlg.radioMethodFree->isChecked(), independent);
    dlg.editRange->setText(range);

    // this-> is needed because the expected rows fetched above hide the method of the same name.
    QCOMPARE(this->rows(dlg), rows);
    QCOMPARE(dlg.labelAvgSpan->text(), mean);
    QCOMPARE(dlg.labelStdSpan->text(), deviation);
    QCOMPARE(dlg.labelFactor->text(), factorText);
    QCOMPARE(okEnabled(dlg.buttonBox), ok);
    // The full value, not the three decimals of the label. QCOMPARE allows doubles a tiny relative
    // difference, so results of a division can be compared here.
    QCOMPARE(dlg.factor(), factor);
    QCOMPARE(dlg.unit(), unit);
    QCOMPARE(dlg.labelReason->text(), reason);
    // The dialog is never shown, so isVisible() would be false for each child; isHidden() tells
    // whether the label itself was hidden.
    QCOMPARE(dlg.labelReason->isHidden(), reason.isEmpty());
}

void TestCalibrationDialogs::calibrationOffsetAndUnit()
{
    QLocale::setDefault(QLocale(QStringLiteral("pl_PL")));
    CalibrationDlg dlg;
    dlg.setData(QStringLiteral("/data/rec.vexa"), QStringLiteral("EOG"), QStringLiteral("deg"),
                {100, 150, 200});
    QCOMPARE(dlg.labelFile->text(), QStringLiteral(" /data/rec.vexa"));
    QCOMPARE(dlg.labelSignal->text(), QStringLiteral("EOG"));
    // Spans of 50 over a range of 25 make the factor 2.
    dlg.editRange->setText(QStringLiteral("25"));
    QCOMPARE(dlg.factor(), 2.0);
    QCOMPARE(dlg.offset(), 0.0);
    // With the Polish locale the comma is the decimal sign.
    dlg.editOffset->setText(QStringLiteral("-12,5"));
    QCOMPARE(dlg.offset(), -12.5);
    dlg.editOffset->clear();
    QCOMPARE(dlg.offset(), 0.0);
    QVERIFY(okEnabled(dlg.buttonBox)); // an offset left empty is 0
    // The unit is the one thing missing now, so OK has to follow this field alone: off when it is
    // cleared, on again with any text.
    dlg.editUnit->clear();
    QVERIFY(!okEnabled(dlg.buttonBox));
    dlg.editUnit->setText(QStringLiteral("°"));
    QVERIFY(okEnabled(dlg.buttonBox));
    QCOMPARE(dlg.unit(), QStringLiteral("°"));
    // A range that stops being a number keeps the last factor but hides it.
    dlg.editRange->setText(QStringLiteral("x"));
    QVERIFY(!okEnabled(dlg.buttonBox));
    QCOMPARE(dlg.labelFactor->text(), QString());
}

// An offset typed is taken only as a finite number: anything else keeps OK off and says why,
// and offset() gives 0.
void TestCalibrationDialogs::calibrationOffsetRefused_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a number") << "C"
                                  << "abc"
                                  << "Enter offset: \"abc\" is not a number.";
    QTest::newRow("inf") << "C"
                         << "inf"
                         << "Enter offset: \"inf\" is not a finite number.";
    QTest::newRow("-inf") << "C"
                          << "-inf"
                          << "Enter offset: \"-inf\" is not a finite number.";
    QTest::newRow("nan") << "C"
                         << "nan"
                         << "Enter offset: \"nan\" is not a finite number.";
    QTest::newRow("1e309") << "C"
                           << "1e309"
                           << "Enter offset: \"1e309\" is too large a number.";
    QTest::newRow("Polish, NaN") << "pl_PL"
                                 << "NaN"
                                 << "Enter offset: \"NaN\" is not a finite number.";
}

// Each row makes a dialog that is ready for OK, spoils the offset, then mends it.
void TestCalibrationDialogs::calibrationOffsetRefused()
{
    QFETCH(QString, locale);
    QFETCH(QString, offset);
    QFETCH(QString, reason);
    QLocale::setDefault(QLocale(locale));
    CalibrationDlg dlg;
    dlg.setData(QStringLiteral("/data/rec.vexa"), QStringLiteral("EOG"), QStringLiteral("deg"),
                {100, 150, 200});
    dlg.editRange->setText(QStringLiteral("25"));
    // Checked before the offset is typed, so that OK going off afterwards can only come from the
    // offset.
    QVERIFY(okEnabled(dlg.buttonBox));
    QVERIFY(dlg.labelReason->isHidden());
    dlg.editOffset->setText(offset);
    QVERIFY(!okEnabled(dlg.buttonBox));
    // A refused text counts as 0, so a caller never gets an infinity or NaN from offset().
    QCOMPARE(dlg.offset(), 0.0);
    QCOMPARE(dlg.labelReason->text(), reason);
    QVERIFY(!dlg.labelReason->isHidden());
    QVERIFY(dlg.editOffset->toolTip().contains(offset));
    // Mended, the field is taken and the reason goes.
    dlg.editOffset->setText(locale == "C" ? "-2.5" : "-2,5");
    // Mending must undo everything the refusal did: OK, the reason and the tooltip.
    QVERIFY(okEnabled(dlg.buttonBox));
    QCOMPARE(dlg.offset(), -2.5);
    QVERIFY(dlg.labelReason->isHidden());
    QCOMPARE(dlg.editOffset->toolTip(), QString());
}

void TestCalibrationDialogs::calibrationForm()
{
    CalibrationDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Signal calibration"));
    QCOMPARE(dlg.size(), QSize(459, 568));
    QCOMPARE(dlg.tableItems->columnCount(), 4);
    QCOMPARE(dlg.tableItems->horizontalHeaderItem(3)->text(), QStringLiteral("Factor"));
    QCOMPARE(dlg.tableItems->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(dlg.radioMethodSequence->isChecked());
    // 75 is the weight of QFont::Bold.
    QCOMPARE(dlg.labelFactor->font().weight(), 75);
    QCOMPARE(dlg.labelFactorDesc->font().pointSize(), dlg.font().pointSize() + 1);
    // -1 means that there is no factor yet; no data has been set here.
    QCOMPARE(dlg.factor(), -1.0);
    QVERIFY(dlg.editRange->text().isEmpty());
}

void TestCalibrationDialogs::directStartsFromTheSignal()
{
    DirectCalibrationDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Direct signal calibration"));
    dlg.setData(QStringLiteral("Gyro X"), 1.23456, -2.5, QStringLiteral("deg/s"));
    QCOMPARE(dlg.labelSignalName->text(), QStringLiteral("Gyro X"));
    // Fields show three decimals, so 1.23456 appears as 1.235.
    QCOMPARE(dlg.editFactor->text(), QStringLiteral("1.235"));
    QCOMPARE(dlg.editOffset->text(), QStringLiteral("-2.500"));
    QCOMPARE(dlg.editUnit->text(), QStringLiteral("deg/s"));
    // A reset button is enabled only while its field differs from what setData() gave, so all
    // three start disabled.
    QVERIFY(!dlg.buttonResetFactor->isEnabled());
    QVERIFY(!dlg.buttonResetOffset->isEnabled());
    QVERIFY(!dlg.buttonResetUnit->isEnabled());
    QVERIFY(okEnabled(dlg.buttonBox));
    // A null pixmap would mean that the icon could not be loaded.
    QVERIFY(!dlg.buttonResetFactor->icon().pixmap(16).isNull());
    QVERIFY(!dlg.buttonClearOffset->icon().pixmap(16).isNull());
}

// A field showing what it was given stands for the given value, not for its
// three-decimal text.
void TestCalibrationDialogs::directKeepsUneditedValues()
{
    DirectCalibrationDlg dlg;
    dlg.setData(QStringLiteral("EOG"), 1.23456, 0.00049, QStringLiteral("deg"));
    // Reading the fields' texts would give 1.235 and 0.000 here, so merely accepting the dialog
    // would change the signal's calibration.
    QCOMPARE(dlg.factor(), 1.23456);
    QCOMPARE(dlg.offset(), 0.00049);

    dlg.editFactor->setText(QStringLiteral("2"));
    QVERIFY(dlg.buttonResetFactor->isEnabled());
    QCOMPARE(dlg.factor(), 2.0);
    // Typing the shown text back is no edit.
    dlg.editFactor->setText(QStringLiteral("1.235"));
    QVERIFY(!dlg.buttonResetFactor->isEnabled());
    QCOMPARE(dlg.factor(), 1.23456);
    dlg.editFactor->setText(QStringLiteral("1.2350"));
    QVERIFY(dlg.buttonResetFactor->isEnabled());
    // The same number as the text shown, but one character more. Edits are recognised by comparing
    // texts, so this one counts and the typed 1.235 replaces 1.23456.
    QCOMPARE(dlg.factor(), 1.235);
    dlg.buttonResetFactor->click();
    QCOMPARE(dlg.editFactor->text(), QStringLiteral("1.235"));
    QCOMPARE(dlg.factor(), 1.23456);

    // A factor too small to show still counts while it is not edited.
    DirectCalibrationDlg tiny;
    tiny.setData(QStringLiteral("EOG"), 0.0004, 3.0, QString());
    QCOMPARE(tiny.editFactor->text(), QStringLiteral("0.000"));
    QVERIFY(okEnabled(tiny.buttonBox));
    QCOMPARE(tiny.factor(), 0.0004);
    // One zero more than the field showed makes this an edit. The factor is now a true 0 in place
    // of the given 0.0004, and OK goes off.
    tiny.editFactor->setText(QStringLiteral("0.0000"));
    QVERIFY(!okEnabled(tiny.buttonBox));
    tiny.editFactor->setText(QStringLiteral("0.5"));
    QVERIFY(okEnabled(tiny.buttonBox));
}

void TestCalibrationDialogs::directOkState_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("factorValue");
    QTest::addColumn<double>("offsetValue");
    QTest::addColumn<QString>("reason"); // what the dialog says under the fields
    // The sign does not matter; a factor is refused only for being unreadable or too close to
    // zero.
    QTest::newRow("negative factor") << "C"
                                     << "-2"
                                     << "0" << true << -2.0 << 0.0 << "";
    QTest::newRow("factor not a number")
        << "C"
        << "abc"
        << "1" << false << 0.0 << 1.0 << "Calibration factor: \"abc\" is not a number.";
    // This row and the next fix the limit: a size of exactly 0.000001 is refused and 0.0000011 is
    // accepted, whatever the sign. The text is a proper number, so factor() returns it and no
    // reason appears.
    QTest::newRow("factor too small") << "C"
                                      << "0.000001"
                                      << "1" << false << 0.000001 << 1.0 << "";
    QTest::newRow("factor just large enough") << "C"
                                              << "-0.0000011"
                                              << "1" << true << -0.0000011 << 1.0 << "";
    QTest::newRow("offset not a number")
        << "C"
        << "1"
        << "abc" << false << 1.0 << 0.0 << "Calibration offset: \"abc\" is not a number.";
    // Unlike in the calibration dialog, an empty offset is not taken as 0 here: offset() does
    // return 0, but OK stays off. Nothing was typed, so there is nothing to complain about either.
    QTest::newRow("empty offset") << "C"
                                  << "1"
                                  << "" << false << 1.0 << 0.0 << "";
    // Refused as a whole: reading only the first digit would give a factor of 1 without a warning.
    QTest::newRow("foreign group separator")
        << "C"
        << "1 000"
        << "0" << false << 0.0 << 0.0 << "Calibration factor: \"1 000\" is not a number.";
    QTest::newRow("Polish decimal comma") << "pl_PL"
                                          << "2,5"
                                          << "-1,5" << true << 2.5 << -1.5 << "";
    // The point is not the Polish decimal sign. Skipping it would turn 2.5 into 25, so the text is
    // refused.
    QTest::newRow("Polish with a point")
        << "pl_PL"
        << "2.5"
        << "0" << false << 0.0 << 0.0 << "Calibration factor: \"2.5\" is not a number.";
    // QLocale reads these as numbers; no calibration can use them.
    for (const char *text : {"inf", "-inf", "nan", "NaN"}) {
        // The same message serves both fields; only the words in front tell which one is meant.
        const QString why = QStringLiteral("\"%1\" is not a finite number.").arg(text);
        QTest::addRow("factor %s", text)
            << "C" << text << "0" << false << 0.0 << 0.0 << "Calibration factor: " + why;
        // The valid factor of 2 must survive the refused offset: each field is judged on its own.
        QTest::addRow("offset %s", text)
            << "C"
            << "2" << text << false << 2.0 << 0.0 << "Calibration offset: " + why;
    }
    QTest::newRow("factor 1e309") << "C"
                                  << "1e309"
                                  << "0" << false << 0.0 << 0.0
                                  << "Calibration factor: \"1e309\" is too large a number.";
    // Two refused fields give two lines of reasons, the factor's first.
    QTest::newRow("Polish, both inf") << "pl_PL"
                                      << "inf"
                                      << "-inf" << false << 0.0 << 0.0
                                      << "Calibration factor: \"inf\" is not a finite number.\n"
                                         "Calibration offset: \"-inf\" is not a finite number.";
}

void TestCalibrationDialogs::directOkState()
{
    QFETCH(QString, locale);
    QFETCH(QString, factor);
    QFETCH(QString, offset);
    QFETCH(bool, ok);
    QFETCH(double, factorValue);
    QFETCH(double, offsetValue);
    QFETCH(QString, reason);
    QLocale::setDefault(QLocale(locale));
    DirectCalibrationDlg dlg;
    // 7 and 3 occur in no row, so an expected value can only come from the texts typed below.
    dlg.setData(QStringLiteral("EOG"), 7.0, 3.0, QStringLiteral("deg"));
    QVERIFY(dlg.labelReason->isHidden());
    dlg.editFactor->setText(factor);
    dlg.editOffset->setText(offset);
    QCOMPARE(okEnabled(dlg.buttonBox), ok);
    QCOMPARE(dlg.factor(), factorValue);
    QCOMPARE(dlg.offset(), offsetValue);
    QCOMPARE(dlg.labelReason->text(), reason);
    QCOMPARE(dlg.labelReason->isHidden(), reason.isEmpty());
}

// A file may hold a calibration that is not a finite number: the dialog shows it, and takes
// it no more than it would take it typed.
void TestCalibrationDialogs::directStartsFromNoNumber_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("reason");
    const double inf = std::numeric_limits<double>::infinity();
    // The field shows the value as QLocale writes it, and the reason quotes that text, so a stored
    // infinity reads just like a typed "inf".
    QTest::newRow("factor inf") << inf << 0.0
                                << "Calibration factor: \"inf\" is not a finite number.";
    // quiet_NaN() yields a NaN without raising a floating-point exception.
    QTest::newRow("factor NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0
                                << "Calibration factor: \"nan\" is not a finite number.";
    QTest::newRow("offset -inf") << 2.0 << -inf
                                 << "Calibration offset: \"-inf\" is not a finite number.";
}

void TestCalibrationDialogs::directStartsFromNoNumber()
{
    QFETCH(double, factor);
    QFETCH(double, offset);
    QFETCH(QString, reason);
    DirectCalibrationDlg dlg;
    dlg.setData(QStringLiteral("EOG"), factor, offset, QStringLiteral("deg"));
    // Nothing was edited, and an unedited field normally stands for the value it was given. A
    // value that is not finite is the exception and keeps OK off.
    QVERIFY(!okEnabled(dlg.buttonBox));
    QCOMPARE(dlg.labelReason->text(), reason);
    // Whatever was stored, the two getters have to return numbers that can be calculated with.
    QVERIFY(std::isfinite(dlg.factor()));
    QVERIFY(std::isfinite(dlg.offset()));
    // Both fields get proper numbers, so whichever one the row spoiled is mended.
    dlg.editFactor->setText(QStringLiteral("2"));
    dlg.editOffset->setText(QStringLiteral("1"));
    QVERIFY(okEnabled(dlg.buttonBox));
    QVERIFY(dlg.labelReason->isHidden());
}

void TestCalibrationDialogs::directButtons()
{
    DirectCalibrationDlg dlg;
    dlg.setData(QStringLiteral("EOG"), 4.0, 12.25, QStringLiteral("deg"));
    dlg.buttonClearOffset->click();
    // Clearing writes a plain "0" instead of emptying the field, as an empty offset would turn OK
    // off.
    QCOMPARE(dlg.editOffset->text(), QStringLiteral("0"));
    QCOMPARE(dlg.offset(), 0.0);
    QVERIFY(dlg.buttonResetOffset->isEnabled());
    dlg.buttonResetOffset->click();
    // Reset brings back the text of the start, three decimals included, so the field counts as
    // unedited again and its button goes off.
    QCOMPARE(dlg.editOffset->text(), QStringLiteral("12.250"));
    QVERIFY(!dlg.buttonResetOffset->isEnabled());
    QCOMPARE(dlg.offset(), 12.25);

    dlg.buttonClearUnit->click();
    QCOMPARE(dlg.unit(), QString());
    QVERIFY(dlg.buttonResetUnit->isEnabled());
    QVERIFY(okEnabled(dlg.buttonBox)); // an empty unit is accepted
    dlg.editUnit->setText(QStringLiteral("Deg"));
    QVERIFY(dlg.buttonResetUnit->isEnabled()); // compared exactly
    dlg.buttonResetUnit->click();
    QCOMPARE(dlg.unit(), QStringLiteral("deg"));
    QVERIFY(!dlg.buttonResetUnit->isEnabled());
}

// Dialogs are widgets and need the QApplication made here. The moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCalibrationDialogs)
#include "tst_calibrationdialogs.moc"
