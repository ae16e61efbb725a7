/*
 * Opens the dialogs with the Polish translation in place and compares titles, buttons and item
 * texts with the expected Polish words. A second slot provokes two warnings and looks at default
 * template texts, which are expected in English even then. Both slots rely on the translation held
 * by the test object, which initTestCase checks first.
 */
#include "dialoganswers.h"
#include "pensetupdialog.h"
#include "polishtranslation.h"
#include "selectsignal.h"
#include "selectsignals.h"
#include "separatordlg.h"
#include "vexalabeltemplateeditdlg.h"

#include <QPushButton>
#include <QtTest>

// The dialogs in Polish, from the translation file the program loads.
class TestDialogsTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsInPolish();
    void warningsStayEnglish();

private:
    // A member, so that it exists before the first slot runs and lasts until after the last one.
    PolishTranslation m_polish{"vexashare4_pl"};
};

void TestDialogsTranslations::initTestCase()
{
    // When this slot fails, Qt Test skips the others, so a missing translation shows up as one
    // clear failure with its path.
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestDialogsTranslations::dialogsInPolish()
{
    SelectSignal select;
    QCOMPARE(select.windowTitle(), QStringLiteral("Wybór sygnałów"));
    QCOMPARE(select.findChild<QPushButton *>("buttonCancel")->text(), QStringLiteral("Anuluj"));
    select.addItem(QStringLiteral("EOG"));
    QCOMPARE(select.findChild<QTreeWidget *>()->headerItem()->text(0), QStringLiteral("Pozycja"));

    SelectSignals choices;
    QCOMPARE(choices.findChild<QPushButton *>("buttonCancel")->text(), QStringLiteral("Anuluj"));

    SeparatorDlg separator;
    QCOMPARE(separator.windowTitle(), QStringLiteral("Wybór separatora pól"));
    QCOMPARE(separator.radioSemicolon->text(), QStringLiteral("średnik ( ; )"));
    QCOMPARE(SeparatorDlg::separatorName(QStringLiteral("\t")), QStringLiteral("tabulator"));

    VexaLabelTemplateEditDlg templates;
    QCOMPARE(templates.windowTitle(), QStringLiteral("Szablony etykiet Vexa"));
    QCOMPARE(templates.buttonDelTemplate->toolTip(),
             QStringLiteral("Usuń bieżący szablon etykiety"));

    PenSetupDialog pen;
    QCOMPARE(pen.windowTitle(), QStringLiteral("Ustawienia pióra"));
    QCOMPARE(pen.findChild<QComboBox *>()->itemText(1), QStringLiteral("Linia ciągła"));
}

void TestDialogsTranslations::warningsStayEnglish()
{
    DialogAnswers answers;
    SelectSignal select;
    select.addItem(QStringLiteral("EOG"));
    // The signal is emitted by hand with no item selected, which makes the dialog answer with its
    // warning instead of accepting.
    emit select.findChild<QTreeWidget *>()->itemDoubleClicked(nullptr, 0);

    SeparatorDlg separator;
    // The custom choice with an empty text is what OK must refuse.
    separator.setSelection(SeparatorDlg::Custom, QString());
    separator.buttonBox->button(QDialogButtonBox::Ok)->click();

    // Requests are kept in the order they were made: the signal dialog's first, then the
    // separator's. Only the first has a Polish title, as it equals that dialog's window title.
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(0).title, QStringLiteral("Wybór sygnałów"));
    QCOMPARE(answers.requests().at(0).text, QStringLiteral("At least 1 items must be selected!"));
    QCOMPARE(answers.requests().at(1).title, QStringLiteral("Separator selection"));
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("The custom separator has not been entered!"));

    VexaLabelTemplateEditDlg templates;
    QCOMPARE(templates.comboTemplate->currentText(), QStringLiteral("Default template"));
    QCOMPARE(templates.editLabelName->text(), QStringLiteral("Default label name"));
}

QTEST_MAIN(TestDialogsTranslations)
#include "tst_dialogstranslations.moc"
