/*
 * Drives the processing dialog with Polish translations loaded and compares its labels,
 * verification report and run report with the expected texts. A recording with two named signals
 * is written to a temporary directory, and the dialog then goes from file to verification to run
 * through clicks on one button. Qt Test calls initTestCase first and skips the other tests if it
 * fails, so a missing translation shows up once, with its path.
 */
#include "dataprocessingdlg.h"
#include "namedrecording.h"
#include "polishtranslation.h"

#include <QTemporaryDir>
#include <QtTest>

// The processing wizard in Polish, from the translation file the program loads.
class TestProcessingWizardTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wizardInPolish();
    void launcherMessages();

private:
    // QTEST_MAIN creates the application before this object, so the translation is set up after
    // the application and before any dialog.
    PolishTranslation m_polish {"vexamanager_pl"};
    QTemporaryDir m_dir;
};

void TestProcessingWizardTranslations::initTestCase()
{
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestProcessingWizardTranslations::wizardInPolish()
{
    const QString source = TestRecording::writeInto(
        m_dir.path(), NamedRecording::withNames({"head velocity - X", "light"}));
    DataProcessingDlg dlg;
    QVERIFY(dlg.setFile(source));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Przetwarzanie danych"));
    QCOMPARE(dlg.ui.labelTitleGyro->text(),
             QString::fromUtf8("Sygnały prędkości obrotu głowy (żyroskopy)"));
    QCOMPARE(dlg.ui.buttonNext->text(), QString::fromUtf8("Dalej"));
    QCOMPARE(dlg.ui.comboPulsSig->itemText(0), QString::fromUtf8("nie wybrano"));
    QCOMPARE(dlg.ui.labelOutputName->text(), QString::fromUtf8("rec przetworzony.vexa"));

    // Jumps straight to the file page, so a single click brings up the verification report.
    dlg.ui.stackMain->setCurrentIndex(DataProcessingDlg::PageFile);
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.buttonNext->text(), QString::fromUtf8("Przetwarzaj"));
    // Splitting keeps empty parts, so first() and last() are valid even for an empty report.
    const QStringList lines = dlg.ui.editReport->toPlainText().split('\n');
    QCOMPARE(lines.first(), QString::fromUtf8("Weryfikacja danych wejściowych"));
    // contains() matches whole lines, so the padding before the colon counts.
    QVERIFY(lines.contains(QString::fromUtf8(
        "Sygnał prędkości obrotu głowy w osi X (przechył)  : head velocity - X")));
    QVERIFY(lines.contains(QString::fromUtf8("   Współczynnik kalibracji: 5.456")));
    QCOMPARE(lines.last(), QString::fromUtf8("Weryfikacja zakończona - dane wejściowe poprawne!"));

    // The run's report, its steps' lines included.
    dlg.setOptions(ProcessingOptions());
    dlg.ui.checkHeadPosX->setChecked(true);
    // The report is read right after the click, so the run must finish inside it.
    dlg.ui.buttonNext->click();
    const QStringList report = dlg.ui.editReport->toPlainText().split('\n');
    QCOMPARE(report.first(), QString::fromUtf8("Rozpoczęto przetwarzanie danych"));
    QVERIFY(report.contains(QString::fromUtf8("Obliczanie położenia głowy w osi X (przechył)")));
    QVERIFY(
        report.contains(QString::fromUtf8("Wybrany sygnał prędkości głowy: head velocity - X")));
    QCOMPARE(report.last(), QString::fromUtf8("Sukces!"));
}

void TestProcessingWizardTranslations::launcherMessages()
{
    // Context and source text must both match the translation entry exactly; otherwise translate()
    // returns the English text.
    QCOMPARE(QCoreApplication::translate("VodaDiviDidazu", "Failed to setup processing wizard!"),
             QString::fromUtf8("Nie udało się przygotować kreatora przetwarzania!"));
}

QTEST_MAIN(TestProcessingWizardTranslations)
#include "tst_wizardstranslations.moc"
