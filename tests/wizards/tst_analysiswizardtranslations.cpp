/*
 * Checks that the analysis wizard, one launcher message and the code that names periods and builds
 * the results header all come out in Polish. The fixture holds the translation for the whole run.
 * The expected texts are written out here in UTF-8, so a changed source text or a lost translation
 * entry makes a comparison fail.
 */
#include "analysisoptions.h"
#include "analysisperiods.h"
#include "dataanalysisdlg.h"
#include "namedrecording.h"
#include "plotdeck4/vexalabel.h"
#include "polishtranslation.h"

#include <QTemporaryDir>
#include <QtTest>

// The analysis wizard in Polish, from the translation file the program loads.
class TestAnalysisWizardTranslations : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the other tests if it fails, so a missing translation is
    // reported once, with its path.
    void initTestCase();
    void wizardInPolish();
    void launcherMessage();
    void resultsInPolish();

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
    // A recording whose only signal is "light" leaves the head tilt list on its "not found" entry.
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

    // One click from the file page enters the report page, where Next changes its text.
    dlg.ui.stackMain->setCurrentIndex(DataAnalysisDlg::PageFile);
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.buttonNext->text(), QString::fromUtf8("Analizuj"));
    QCOMPARE(
        dlg.ui.editReport->toPlainText(),
        QString::fromUtf8("Dane gotowe do analizy - naciśnij przycisk Analizuj, aby rozpocząć!"));
}

void TestAnalysisWizardTranslations::launcherMessage()
{
    // An unknown context or source text would come back untranslated, in English.
    QCOMPARE(QCoreApplication::translate("VodaDiviDidazu", "Failed to setup analysis wizard!"),
             QString::fromUtf8("Nie udało się przygotować kreatora analizy!"));
}

// Texts the widget-free analysis code writes into the results file.
void TestAnalysisWizardTranslations::resultsInPolish()
{
    QVERIFY(resultsHeader(AnalysisOptions())
                .startsWith(QString::fromUtf8("Okres\tPoczątek [s]\tKoniec [s]\tCzas trwania [s]\t")));
    QCOMPARE(wholeRecordingPeriod(1000).name, QString::fromUtf8("Całość"));
    QCOMPARE(automaticPeriods(2000, 1000, true).value(1).name, QString::fromUtf8("Okres nr 2"));
    // The empty name forces the numbered fallback name.
    const QList<VexaLabel> labels {VexaLabel(0, 1000, "", "", QColor(Qt::blue), true)};
    QCOMPARE(labelPeriods(labels, 2000).value(0).name, QString::fromUtf8("Etykieta nr 1"));
}

QTEST_MAIN(TestAnalysisWizardTranslations)
#include "tst_analysiswizardtranslations.moc"
