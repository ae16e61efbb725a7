/*
 * Checks that the save wizard and the header of its text table come out in Polish, using the
 * translation named vexamanager_pl. initTestCase() has to pass first: it points the settings at a
 * temporary directory and confirms that the translation is installed. Both tests then write a
 * small recording into that same directory and compare exact strings, one in the dialog's widgets
 * and the other in the lines that TextTable returns without a dialog.
 */
#include "appconfig.h"
#include "datasavedlg.h"
#include "dialoganswers.h"
#include "labelfixture.h"
#include "polishtranslation.h"
#include "savetexttable.h"
#include "wizardfixture.h"

#include <QTemporaryDir>
#include <QtTest>

// The save wizard in Polish, from the translation file the program loads.
class TestSaveWizardTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wizardInPolish();
    void tableInPolish();

private:
    PolishTranslation m_polish{"vexamanager_pl"};
    QTemporaryDir m_dir;
};

void TestSaveWizardTranslations::initTestCase()
{
    QVERIFY(appConfig.setConfigFile(m_dir.filePath(QStringLiteral("settings.ini"))));
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestSaveWizardTranslations::wizardInPolish()
{
    const QString source
        = TestRecording::writeInto(m_dir.path(), WizardFixture::single(10, 1000, 1, 100));
    // The labels are saved beside the recording before setup() runs, because the label tree and
    // the range text checked below are filled from them.
    QVERIFY(VexaLabel::save(m_dir.filePath("rec.lab"), LabelFixture::labels()));

    DialogAnswers answers;
    DataSaveDlg dlg;
    dlg.setup(source, DataSaveDlg::DataFileMode);
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Kreator zapisu do pliku danych"));
    QCOMPARE(dlg.ui.editFileDest->text(), m_dir.path() + QString::fromUtf8("/kopia rec.vexa"));
    QCOMPARE(dlg.ui.labelTitlePage1->text(), QString::fromUtf8("Nazwa pliku i informacje"));
    QCOMPARE(dlg.ui.buttonNext->text(), QString::fromUtf8("Dalej"));
    QCOMPARE(dlg.ui.buttonCancel->text(), QString::fromUtf8("Anuluj"));
    QCOMPARE(dlg.ui.radioSaveRaw->text(), QString::fromUtf8("zapisz oryginalne (surowe) wartości"));
    QCOMPARE(dlg.ui.treeLabels->headerItem()->text(0), QStringLiteral("No"));
    QCOMPARE(dlg.ui.treeLabels->headerItem()->text(4), QString::fromUtf8("Czas trwania [s]"));
    QCOMPARE(dlg.ui.treeLabels->topLevelItem(2)->text(1), QString::fromUtf8("Etykieta nr 3"));

    dlg.ui.buttonAddAll->click();
    dlg.ui.radioLabels->click();
    // Goes to the range page directly instead of clicking through from the first one. The click on
    // Next then leaves from there, and the same button changes from Dalej to Zapisz.
    dlg.ui.stackMain->setCurrentIndex(DataSaveDlg::PageRange);
    dlg.ui.buttonNext->click();
    QCOMPARE(dlg.ui.buttonNext->text(), QString::fromUtf8("Zapisz"));
    QCOMPARE(dlg.ui.labelTimeRange->text(),
             QString::fromUtf8("5 fragmentów z etykiet (łączny czas 5s 900ms)"));

    dlg.ui.editFileDest->clear();
    dlg.updateButtons();
    QCOMPARE(answers.requests().last().text, QString::fromUtf8("Brak nazwy pliku docelowego"));
}

// The table's labels and titles are the wizard's texts; numbers stay numbers.
void TestSaveWizardTranslations::tableInPolish()
{
    VexaHeader header;
    QVERIFY(header.load(VexaString(
        TestRecording::writeInto(m_dir.path(), WizardFixture::single(10, 1000, 1, 100)))));
    TextTableOptions options;
    options.sourceFile = options.date = options.time = options.dataInfo = false;
    const QStringList lines = TextTable(header, {0}, 0, options).headerText().split('\n');
    // value() gives an empty string for an index past the end, so a header with too few lines
    // fails the comparison instead of reading out of range.
    QCOMPARE(lines.value(0), QString::fromUtf8("Liczba sygnałów: 1"));
    QCOMPARE(lines.value(1), QString::fromUtf8("Program zapisujący: Test recorder 1.0"));
    QCOMPARE(lines.value(2),
             QString::fromUtf8("Nr sygnału\tNazwa sygnału\tOkres częstotl. [ms]\tPróbki częstotl.\t"
                               "Typ wartości\tPróbek w pakiecie\tSkalibrowany\tWspółcz. kalibr.\t"
                               "Przesun. kalibr.\tJedn. kalibr."));
    // An uncalibrated signal's row stops after Nie: seven fields under ten titles, with no empty
    // fields for factor, offset and unit.
    QCOMPARE(lines.value(3), QStringLiteral("1\tEOG\t1000\t10\tsigned int\t1\tNie"));
    QCOMPARE(lines.value(4), QStringLiteral("Nr\tEOG"));
}

QTEST_MAIN(TestSaveWizardTranslations)
#include "tst_savewizardtranslations.moc"
