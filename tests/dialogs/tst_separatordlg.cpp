/*
 * Checks the dialog that picks the field separator: five fixed choices, numbered 0 to 4, and a
 * custom text as choice 5. The tests preset it by text or by index, then compare selection(),
 * separator() and the custom field. OK closes the dialog only when the custom text is not empty
 * and the function given to setCheck() reports no clash. Message boxes and the modal
 * getSeparator() are answered by a DialogAnswers object, which must be filled before the call that
 * asks. The texts built by separatorName() and clashText() are checked without a dialog.
 */
#include "dialoganswers.h"
#include "separatordlg.h"

#include <QPushButton>
#include <QtTest>

// Choice of the field separator.
class TestSeparatorDlg : public QObject
{
    Q_OBJECT
private slots:
    void presetBySeparator_data();
    void presetBySeparator();
    void setSeparatorKeepsCustomText();
    void presetBySelection_data();
    void presetBySelection();
    void userChoosesSeparator_data();
    void userChoosesSeparator();
    void emptyCustomIsRefused();
    void separatorOfTheNumbersIsRefused_data();
    void separatorOfTheNumbersIsRefused();
    void getSeparator_data();
    void getSeparator();
    void separatorName_data();
    void separatorName();
    void clashText_data();
    void clashText();
};

void TestSeparatorDlg::presetBySeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("custom");

    QTest::newRow("space") << " " << 0 << " "
                           << "";
    QTest::newRow("coma") << "," << 1 << ","
                          << "";
    QTest::newRow("colon") << ":" << 2 << ":"
                           << "";
    QTest::newRow("semicolon") << ";" << 3 << ";"
                               << "";
    QTest::newRow("tab") << "\t" << 4 << "\t"
                         << "";
    // A text that equals none of the fixed choices as a whole becomes the custom one: ";;" is not
    // the semicolon but a separator of two characters.
    QTest::newRow("bar") << "|" << 5 << "|"
                         << "|";
    QTest::newRow("two characters") << ";;" << 5 << ";;"
                                    << ";;";
    // An empty text still selects custom, but a blank takes its place, so separator() is not empty
    // after setSeparator().
    QTest::newRow("empty gives a blank") << "" << 5 << " "
                                         << " ";
}

void TestSeparatorDlg::presetBySeparator()
{
    QFETCH(QString, text);
    QFETCH(int, selection);
    QFETCH(QString, separator);
    QFETCH(QString, custom);

    SeparatorDlg dlg;
    dlg.setSeparator(text);
    QCOMPARE(dlg.selection(), selection);
    QCOMPARE(dlg.separator(), separator);
    QCOMPARE(dlg.editCustom->text(), custom);
}

// Presetting a fixed separator after a custom one changes the selection but leaves "|" in the
// custom field; separator() must follow the selection and not the field.
void TestSeparatorDlg::setSeparatorKeepsCustomText()
{
    SeparatorDlg dlg;
    dlg.setSeparator(QStringLiteral("|"));
    dlg.setSeparator(QStringLiteral(";"));
    QCOMPARE(dlg.selection(), int(SeparatorDlg::Semicolon));
    QCOMPARE(dlg.separator(), QStringLiteral(";"));
    QCOMPARE(dlg.editCustom->text(), QStringLiteral("|"));
}

void TestSeparatorDlg::presetBySelection_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("field");

    // The custom text "#" is passed with each index, so the empty field expected here shows that
    // it is taken only for index 5.
    QTest::newRow("space") << 0 << "#" << 0 << " "
                           << "";
    QTest::newRow("coma") << 1 << "#" << 1 << ","
                          << "";
    QTest::newRow("colon") << 2 << "#" << 2 << ":"
                           << "";
    QTest::newRow("semicolon") << 3 << "#" << 3 << ";"
                               << "";
    QTest::newRow("tab") << 4 << "#" << 4 << "\t"
                         << "";
    QTest::newRow("custom") << 5 << "#" << 5 << "#"
                            << "#";
    QTest::newRow("unknown index") << 6 << "#" << 0 << " "
                                   << "";
    QTest::newRow("negative index") << -1 << "#" << 0 << " "
                                    << "";
}

void TestSeparatorDlg::presetBySelection()
{
    QFETCH(int, index);
    QFETCH(QString, custom);
    QFETCH(int, selection);
    QFETCH(QString, separator);
    QFETCH(QString, field);

    SeparatorDlg dlg;
    // Puts "old" in the custom field first, so the test can see setSelection() clear or replace
    // it; on a new dialog an empty field would prove little.
    dlg.setSeparator(QStringLiteral("old"));
    dlg.setSelection(index, custom);
    QCOMPARE(dlg.selection(), selection);
    QCOMPARE(dlg.separator(), separator);
    QCOMPARE(dlg.editCustom->text(), field);
}

void TestSeparatorDlg::userChoosesSeparator_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("separator");

    QTest::newRow("tab") << "radioTab"
                         << ""
                         << "\t";
    QTest::newRow("coma") << "radioComa"
                          << ""
                          << ",";
    QTest::newRow("custom typed") << "radioCustom"
                                  << "||"
                                  << "||";
}

void TestSeparatorDlg::userChoosesSeparator()
{
    QFETCH(QString, radio);
    QFETCH(QString, typed);
    QFETCH(QString, separator);

    SeparatorDlg dlg;
    dlg.setSeparator(QStringLiteral(" "));
    // Starting from the space makes sure that the field is off before the click, so a later change
    // comes from the radio button.
    QVERIFY(!dlg.editCustom->isEnabled());
    dlg.findChild<QRadioButton *>(radio)->click();
    // The custom field takes input only while "custom" is chosen.
    QCOMPARE(dlg.editCustom->isEnabled(), radio == QLatin1String("radioCustom"));
    // For the fixed choices the typed text is empty, so nothing is sent to the disabled field. For
    // custom, "||" goes into a field left empty by the preset.
    QTest::keyClicks(dlg.editCustom, typed);
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dlg.separator(), separator);
}

// Refusal and recovery in one dialog: OK with an empty custom text gives one warning and no
// accepted signal, then the same dialog closes once "#" is typed.
void TestSeparatorDlg::emptyCustomIsRefused()
{
    DialogAnswers answers;
    answers.push(int(QMessageBox::Ok));
    SeparatorDlg dlg;
    // setSelection() keeps an empty custom text, unlike setSeparator(), which puts a blank in its
    // place, so only this call sets up the case.
    dlg.setSelection(SeparatorDlg::Custom, QString());
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.icon, QMessageBox::Warning);
    QCOMPARE(r.title, QStringLiteral("Separator selection"));
    QCOMPARE(r.text, QStringLiteral("The custom separator has not been entered!"));
    QCOMPARE(r.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    QTest::keyClicks(dlg.editCustom, QStringLiteral("#"));
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dlg.separator(), QStringLiteral("#"));
}

void TestSeparatorDlg::separatorOfTheNumbersIsRefused_data()
{
    QTest::addColumn<QString>("locale"); // empty: no number locale given
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("mark"); // the refused character; empty: accepted

    QTest::newRow("comma, Polish numbers") << "pl_PL"
                                           << ","
                                           << ",";
    QTest::newRow("comma, German numbers") << "de_DE"
                                           << ","
                                           << ",";
    // English and C numbers use a point as the decimal mark; the comma passes with them, although
    // English groups thousands with it.
    QTest::newRow("comma, English numbers") << "en_US"
                                            << ","
                                            << "";
    QTest::newRow("comma, C numbers") << "C"
                                      << ","
                                      << "";
    QTest::newRow("semicolon, Polish numbers") << "pl_PL"
                                               << ";"
                                               << "";
    QTest::newRow("point, English numbers") << "en_US"
                                            << "."
                                            << ".";
    // One clashing character is enough: of " ,x" only the comma occurs in Polish numbers, and the
    // message must quote it by itself.
    QTest::newRow("custom holding a comma, Polish numbers") << "pl_PL"
                                                            << " ,x"
                                                            << ",";
    // Signs and digits are part of numbers as well, so they are refused whatever the decimal mark
    // is: "|1|" is refused for its 1.
    QTest::newRow("minus sign") << "C"
                                << "-"
                                << "-";
    QTest::newRow("digit") << "C"
                           << "|1|"
                           << "1";
    QTest::newRow("comma, no number locale given") << ""
                                                   << ","
                                                   << "";
}

// A separator that the numbers hold is refused with the reason; the dialog
// stays open until another one is chosen.
void TestSeparatorDlg::separatorOfTheNumbersIsRefused()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(QString, mark);

    DialogAnswers answers;
    answers.push(int(QMessageBox::Ok));
    SeparatorDlg dlg;
    // Without a check the dialog takes the comma, which the last row relies on. The lambda copies
    // the locale name and builds a new TableFormat from the separator it is given each time it is
    // asked.
    if (!locale.isEmpty())
        dlg.setCheck(
            [locale](const QString &s) { return TableFormat(s, QLocale(locale)).clash(); });
    dlg.setSeparator(separator);
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    // An accepted separator ends the test here: the queued answer stays unused, and no box may
    // have been asked.
    if (mark.isEmpty()) {
        QCOMPARE(accepted.count(), 1);
        QVERIFY(answers.requests().isEmpty());
        return;
    }
    QCOMPARE(accepted.count(), 0);
    // Rebuilds the clash that the check should have reported, so the message can be compared with
    // clashText() whatever its wording; the quoted mark is then looked for on its own.
    TableFormat::Clash clash;
    clash.kind = TableFormat::Clash::Number;
    clash.mark = mark.at(0);
    QCOMPARE(answers.messages(), QStringList {SeparatorDlg::clashText(separator, clash)});
    QVERIFY(answers.messages().first().contains(QString("\"%1\"").arg(mark)));
    QCOMPARE(answers.requests().first().icon, QMessageBox::Warning);

    dlg.radioSemicolon->click();
    dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dlg.separator(), QStringLiteral(";"));
}

void TestSeparatorDlg::getSeparator_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result");

    QTest::newRow("accepted semicolon") << 3 << "" << true << ";";
    QTest::newRow("accepted custom") << 5 << "|" << true << "|";
    QTest::newRow("cancelled") << 3 << "" << false << "";
    QTest::newRow("cancelled custom") << 5 << "|" << false << "";
}

void TestSeparatorDlg::getSeparator()
{
    QFETCH(int, index);
    QFETCH(QString, custom);
    QFETCH(bool, accept);
    QFETCH(QString, result);

    DialogAnswers answers;
    // Called when getSeparator() asks its dialog: it takes the real dialog from the request,
    // presses one of its buttons and hands back the result code. A cancelled dialog must give an
    // empty string even if its preset was valid.
    answers.push([accept](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<SeparatorDlg *>(r.dialog);
        QDialogButtonBox::StandardButton b
            = accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
        dlg->buttonBox->button(b)->click();
        return QVariant(dlg->result());
    });
    QCOMPARE(SeparatorDlg::getSeparator(index, custom), result);
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().title, QStringLiteral("Field separator selection"));
}

void TestSeparatorDlg::separatorName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("space") << " "
                           << "space";
    QTest::newRow("tab") << "\t"
                         << "tab";
    QTest::newRow("semicolon") << ";"
                               << ";";
    QTest::newRow("custom") << "||"
                            << "||";
    // Only a single blank or tab gets a name; two blanks are returned as they are.
    QTest::newRow("two blanks") << "  "
                                << "  ";
}

void TestSeparatorDlg::separatorName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(SeparatorDlg::separatorName(text), name);
}

void TestSeparatorDlg::clashText_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");

    // Here the separator is the one character that clashes, so the text says only that it is held.
    // The blank is written as "space", since it is hard to see between quotes.
    QTest::newRow("space in a column name")
        << " " << int(TableFormat::Clash::Text) << " "
        << "start [s]"
        << "The separator \"space\" cannot part the columns of the table: its text \"start [s]\" "
           "holds it. Choose another separator, such as a tab or \";\".";
    // With several characters the reason also names the one found: "EOG H" does not hold "; " as a
    // whole, only its blank.
    QTest::newRow("one character of a custom separator")
        << "; " << int(TableFormat::Clash::Text) << " "
        << "EOG H"
        << "The separator \"; \" cannot part the columns of the table: its text \"EOG H\" holds "
           "\"space\", a character of it. Choose another separator, such as a tab or \";\".";
    QTest::newRow("none") << "" << int(TableFormat::Clash::NoSeparator) << ""
                          << ""
                          << "No separator is set, so the columns of the table cannot be parted. "
                             "Choose a separator, such as a tab or \";\".";
}

// Why a table is not written, in words: the text that holds the separator,
// and which of its characters where it has several.
void TestSeparatorDlg::clashText()
{
    QFETCH(QString, separator);
    QFETCH(int, kind);
    QFETCH(QString, mark);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    TableFormat::Clash clash;
    clash.kind = TableFormat::Clash::Kind(kind);
    // at(0) needs at least one character, so an empty mark becomes a null QChar.
    clash.mark = mark.isEmpty() ? QChar() : mark.at(0);
    clash.text = text;
    QCOMPARE(SeparatorDlg::clashText(separator, clash), reason);
}

QTEST_MAIN(TestSeparatorDlg)
#include "tst_separatordlg.moc"
