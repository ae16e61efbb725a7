/*
 * Reads back window titles, labels, axis titles, file filters and copied text from two dialogs and
 * compares them with Polish literals. The translation belongs to the test object, so it is in
 * place before a slot builds its dialog. initTestCase() checks that it was installed; if that
 * fails, Qt Test runs none of the other slots.
 */
#include "dialoganswers.h"
#include "mainsequenceprofile.h"
#include "plotdeck4/curveplot.h"
#include "polishtranslation.h"
#include "saccadelists.h"
#include "saccstatdlg.h"
#include "vexasaccheader.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

// The main sequence diagram and the statistics sheet in Polish, from the
// translation file the program loads.
class TestMainSequencePolish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mainSequence();
    void statistics();

private:
    PolishTranslation m_polish {"vexamanager_pl"};
};

void TestMainSequencePolish::initTestCase()
{
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestMainSequencePolish::mainSequence()
{
    MainSequenceProfile dlg;
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Wykres sekwencji głównej"));
    QCOMPARE(dlg.radioLeft->text(), QString::fromUtf8("tylko sakkady lewego oka"));
    QCOMPARE(dlg.buttonScreenshot->text(), QString::fromUtf8("Zrzut ekranu"));
    QCOMPARE(dlg.m_pPlot->horzTitle(), QString::fromUtf8("Amplituda [deg]"));
    VexaSaccHeader header;
    dlg.setSaccades(header, {singleSaccade({30, 0, 5.0, 200.0})}, -1, false);
    // The vertical title is set anew by this click, so its translation is looked up at run time
    // and not just when the form is built.
    dlg.radioVerticalAxisDuration->click();
    QCOMPARE(dlg.m_pPlot->vertTitle(), QString::fromUtf8("Czas trwania [ms]"));

    // The screenshot's dialog offers Polish filters and still knows the format.
    DialogAnswers dialogs;
    // The stored format stays the plain "BMP"; only the filter derived from it is Polish. No
    // answer is pushed, so the request is recorded and the dialog counts as cancelled.
    dlg.m_sScreenshotFormat = QStringLiteral("BMP");
    dlg.buttonScreenshot->click();
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request &r = dialogs.requests().first();
    QCOMPARE(r.title, QString::fromUtf8("Podaj nazwę i typ pliku wyjściowego"));
    QCOMPARE(r.selectedFilter, QString::fromUtf8("Mapa bitowa Microsoft Windows (*.bmp)"));
    QVERIFY(r.filter.startsWith(QString::fromUtf8("Obraz PNG (*.png);;Plik JPEG (*.jpg);;")));
}

void TestMainSequencePolish::statistics()
{
    SaccStatDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Statystyka sakkad"));
    QCOMPARE(dlg.TextLabel6->text(), QString::fromUtf8("Plik sygnału oczu"));
    dlg.setSaccades({binocularSaccade({30, 0, 5.0, 200.0}, {30, 0, 5.0, 200.0})}, true, 1000.0);
    QCOMPARE(dlg.table->item(0, 6)->text(), QString::fromUtf8("Sakkady prawego oka (1)"));
    QCOMPARE(dlg.table->item(1, 1)->text(), QString::fromUtf8("Średnia"));
    QCOMPARE(dlg.table->item(3, 0)->text(), QString::fromUtf8("Fiksacja [ms]"));
    dlg.setFileNames(QString(), QStringLiteral("/d/rec.vexa"));
    dlg.setSeparator(QStringLiteral(";"));
    dlg.buttonCopy->click();
    // The separator also follows the heading, and it stands between the label and the file name.
    QVERIFY(QApplication::clipboard()->text().startsWith(
        QString::fromUtf8("Arkusz danych statystycznych dla;\nPlik sygnału oczu;/d/rec.vexa\n")));
}

QTEST_MAIN(TestMainSequencePolish)
#include "tst_mainsequence_pl.moc"
