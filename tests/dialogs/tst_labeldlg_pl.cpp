/*
 * Builds three dialogs with the Polish translation installed and compares the texts their widgets
 * show with literals. The translation member has to be in place before a dialog is constructed,
 * and initTestCase() stops the run when it is not. Static texts are read straight from the
 * widgets, while the scheme editor also has to be driven into its duplicate-name warning to reach
 * the texts of its prompts.
 */
#include "dialoganswers.h"
#include "multiplotlooksetup.h"
#include "multiplotsetup.h"
#include "polishtranslation.h"
#include "vexalabeldlg.h"

#include <QPushButton>
#include <QtTest>

// The label dialog and the plot scheme and scale editors in Polish, from the
// translation file the program loads.
class TestLabelDlgPolish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelDialog();
    void schemeEditor();
    void scaleEditor();

private:
    PolishTranslation m_polish{"vexashare4_pl"};
};

void TestLabelDlgPolish::initTestCase()
{
    // A failure here makes QtTest skip the other slots, so a missing translation is reported once,
    // with its path, instead of as many text mismatches.
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestLabelDlgPolish::labelDialog()
{
    VexaLabelDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Ustawienia etykiety Vexa"));
    // The object names of the first two rows do not match their texts.
    QCOMPARE(dlg.labelName->text(), QStringLiteral("Rodzaj etykiety"));
    QCOMPARE(dlg.labelType->text(), QStringLiteral("Nazwa etykiety"));
    QCOMPARE(dlg.buttonEditTemplates->toolTip(), QStringLiteral("Edytuj szablony etykiet"));
    QCOMPARE(dlg.labelStartTime->text(), QStringLiteral("Czas początku"));
}

void TestLabelDlgPolish::schemeEditor()
{
    DialogAnswers answers;
    // Answers are queued in the order the dialog asks: first the name, equal to the one scheme in
    // the list, then the button that closes the resulting warning.
    answers.push(QVariant(QStringLiteral("Ekran")));
    answers.push(int(QMessageBox::Ok));
    MultiPlotLookSetup dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Schemat wykresów"));
    QCOMPARE(dlg.groupFontColors->title(), QStringLiteral("Czcionka i kolory"));
    QCOMPARE(dlg.radioMiliseconds->text(), QStringLiteral("milisekundy"));
    MultiPlotScheme screen;
    screen.setName(QStringLiteral("Ekran"));
    dlg.setSchemes({screen}, screen.name());
    dlg.buttonAddScheme->click();
    // Checked before at(0) and at(1): a failed QCOMPARE leaves the slot, so a missing request
    // cannot turn into an index out of range.
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(0).title, QStringLiteral("Dodaj nowy schemat"));
    QCOMPARE(answers.requests().at(0).text, QStringLiteral("Podaj nazwę nowego schematu"));
    QCOMPARE(answers.requests().at(1).title, QStringLiteral("Schemat wykresów"));
    QCOMPARE(
        answers.requests().at(1).text,
        QStringLiteral("Schemat \"Ekran\" już istnieje!\nPodaj niepowtarzalną nazwę schematu."));
}

void TestLabelDlgPolish::scaleEditor()
{
    MultiPlotSetup dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Skala i styl wykresów"));
    QCOMPARE(dlg.radioTrace->text(), QStringLiteral("Śledząca"));
    QCOMPARE(dlg.radioAuto->toolTip(), QStringLiteral("Sposób skalowania wybranego wykresu"));
    QVERIFY(dlg.radioFixed->whatsThis().startsWith(QStringLiteral("Wykres zachowuje")));
    QCOMPARE(dlg.checkCalib->text(),
             QStringLiteral("wyświetlaj dane z użyciem współczynnika kalibracji"));
}

QTEST_MAIN(TestLabelDlgPolish)
#include "tst_labeldlg_pl.moc"
