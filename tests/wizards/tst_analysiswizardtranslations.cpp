#include "dataanalysisdlg.h"
#include "namedrecording.h"
#include "polishtranslation.h"

#include <QTemporaryDir>
#include <QtTest>

// The analysis wizard in Polish, from the translation file the program loads.
class TestAnalysisWizardTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wizardInPolish();
    void launcherMessage();

private:
    PolishTranslation m_polish {"vexamanager_pl"};
    QTemporaryDir m_dir;
};

void TestAnalysisWizardTranslations::initTestCase()
{
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestAnalysisWizardTranslations::wizardInPolish()
{
    const QString source
        = TestRecording::writeInto(m_dir.path(), NamedRecording::withNames({"light"}));
    DataAnalysisDlg dlg;
    QVERIFY(dlg.setFile(source));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Analiza danych"));
    QCOMPARE(dlg.ui.labelTitleHeadMovements->text(),
             QString::fromUtf8("Ruchy głowy (pochylenie i obrót)"));
    QCOMPARE(dlg.ui.comboHeadTiltRoll->itemText(0),
             QString::fromUtf8("Nie znaleziono sygnału w bieżącym pliku danych"));
    QCOMPARE(dlg.ui.labelOutputName->text(), QString::fromUtf8("rec przeanalizowany.txt"));

    dlg.ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.buttonNext->text(), QString::fromUtf8("Analizuj"));
    QCOMPARE(
        dlg.ui.editReport->toPlainText(),
        QString::fromUtf8("Dane gotowe do analizy - naciśnij przycisk Analizuj, aby rozpocząć!"));
}

void TestAnalysisWizardTranslations::launcherMessage()
{
    QCOMPARE(QCoreApplication::translate("VodaDiviDidazu", "Failed to setup analysis wizard!"),
             QString::fromUtf8("Nie udało się przygotować kreatora analizy!"));
}

QTEST_MAIN(TestAnalysisWizardTranslations)
#include "tst_analysiswizardtranslations.moc"
