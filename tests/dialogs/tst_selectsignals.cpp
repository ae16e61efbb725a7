/*
 * Checks the signal selection dialog by driving its child widgets directly, without showing it.
 * Rows added with addSelection() are read back through selection() and through the combo boxes in
 * the dialog's group box. A fresh dialog is built for each case, so no state passes between them.
 * Keyboard and button input is simulated, and the outcome is read from the dialog's getters or
 * signals.
 */
#include "selectsignals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// One choice per row, with optional text and check box.
class TestSelectSignals : public QObject
{
    Q_OBJECT
private slots:
    void preselection_data();
    void preselection();
    void rowsInOrder();
    void textAndCheckShownOnlyWithText();
    void buttonsEndDialog_data();
    void buttonsEndDialog();

private:
    // Searches only inside the group box, in the order the rows were added, so index i is row i.
    // The group box must exist, as the pointer is used unchecked.
    static QList<QComboBox *> combos(SelectSignals &dlg)
    {
        return dlg.findChild<QGroupBox *>()->findChildren<QComboBox *>();
    }
};

void TestSelectSignals::preselection_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");

    const QStringList eyes {"none", "EOG left", "EOG right"};
    QTest::newRow("in range") << eyes << 2 << 2;
    QTest::newRow("first") << eyes << 0 << 0;
    // Three items allow the indexes 0 to 2, so 3 is the first value past the end and falls back to
    // item 0, while -1 is kept as no choice.
    QTest::newRow("equal to count") << eyes << 3 << 0;
    QTest::newRow("above count") << eyes << 40 << 0;
    QTest::newRow("negative") << eyes << -1 << -1;
    QTest::newRow("no items") << QStringList() << 0 << -1;
}

void TestSelectSignals::preselection()
{
    QFETCH(QStringList, items);
    QFETCH(int, current);
    QFETCH(int, expected);

    SelectSignals dlg;
    dlg.addSelection(QStringLiteral("Left horizontal"), items, current);
    QCOMPARE(dlg.selection(0), expected);
    QComboBox *combo = combos(dlg).first();
    QCOMPARE(combo->count(), items.size());
    QCOMPARE(combo->maxCount(), items.size());
}

void TestSelectSignals::rowsInOrder()
{
    SelectSignals dlg;
    const QStringList signalNames {"none", "EOG 1", "EOG 2", "EOG 3"};
    const QStringList channels {"Left horizontal", "Left vertical", "Right horizontal",
                                "Right vertical"};
    for (int i = 0; i < channels.size(); ++i)
        dlg.addSelection(channels.at(i), signalNames, i);

    QGroupBox *group = dlg.findChild<QGroupBox *>();
    QList<QLabel *> labels = group->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 4);
    for (int i = 0; i < channels.size(); ++i)
        QCOMPARE(labels.at(i)->text(), channels.at(i));
    int lines = 0;
    for (QFrame *frame : group->findChildren<QFrame *>()) {
        // QLabel is a QFrame too, so the shape tells the separating lines from the captions; four
        // rows have three lines between them.
        if (frame->frameShape() == QFrame::HLine)
            ++lines;
    }
    QCOMPARE(lines, 3);

    // The user changes row 2 with the keyboard.
    QTest::keyClick(combos(dlg).at(2), Qt::Key_Down);
    // Row 2 was preset to index 2, so one Down moves it to 3; the other rows must keep their
    // preset, and row numbers outside 0 to 3 give -1.
    QCOMPARE(dlg.selection(0), 0);
    QCOMPARE(dlg.selection(1), 1);
    QCOMPARE(dlg.selection(2), 3);
    QCOMPARE(dlg.selection(3), 3);
    QCOMPARE(dlg.selection(4), -1);
    QCOMPARE(dlg.selection(-1), -1);
}

void TestSelectSignals::textAndCheckShownOnlyWithText()
{
    SelectSignals dlg;
    QLabel *text = dlg.findChild<QLabel *>("text");
    QCheckBox *check = dlg.findChild<QCheckBox *>();
    // isHidden() is used because the dialog is never shown: isVisible() would be false even for a
    // widget that is switched on.
    QVERIFY(text->isHidden());
    QVERIFY(check->isHidden());

    dlg.setText(QStringLiteral("Assign the eye signals"));
    dlg.setCheckText(QStringLiteral("Do not ask again"));
    QVERIFY(!text->isHidden());
    QVERIFY(!check->isHidden());
    QCOMPARE(text->text(), QStringLiteral("Assign the eye signals"));
    QCOMPARE(check->text(), QStringLiteral("Do not ask again"));
    QVERIFY(!dlg.isChecked());
    check->click();
    QVERIFY(dlg.isChecked());

    dlg.setText(QString());
    dlg.setCheckText(QString());
    QVERIFY(text->isHidden());
    QVERIFY(check->isHidden());
}

void TestSelectSignals::buttonsEndDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "buttonOk" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "buttonCancel" << int(QDialog::Rejected);
}

void TestSelectSignals::buttonsEndDialog()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    SelectSignals dlg;
    dlg.addSelection(QStringLiteral("Eye"), {"a", "b"}, 1);
    // The spy must exist before the click, as it records only what is emitted after it is made.
    QSignalSpy finished(&dlg, &QDialog::finished);
    dlg.findChild<QPushButton *>(button)->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
}

QTEST_MAIN(TestSelectSignals)
#include "tst_selectsignals.moc"
