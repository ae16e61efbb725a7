/*
 * Builds the windows and dialogs with the Polish translation in place and compares their titles,
 * button texts and messages with the expected Polish. The translation is a member of the test
 * object, so it is constructed before a test builds a form. initTestCase then moves the settings
 * into a temporary folder and fails the run at once if the translation is not installed. Where a
 * message box is expected, a queued answer collects its texts and closes it.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "polishtranslation.h"
#include "calibrationdlg.h"
#include "directcalibrationdlg.h"
#include "recordingreader.h"
#include "reviewframe.h"
#include "reviewframesetupdlg.h"
#include "sigstatdlg.h"
#include "testrecording.h"
#include "videodlg.h"
#include "videosyncdlg.h"

#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// The Signals browser in Polish, from the translation file the program loads.
class TestSignalsTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowInPolish();
    void calibrationAndOptionsInPolish();
    void mediaWindowsInPolish();

private:
    PolishTranslation m_polish{"vexamanager_pl"};
    QTemporaryDir m_dir;
};

void TestSignalsTranslations::initTestCase()
{
    // Done before the first window is built, so that the tests work on settings of their own.
    QVERIFY(appConfig.setConfigFile(m_dir.filePath(QStringLiteral("settings.ini"))));
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestSignalsTranslations::windowInPolish()
{
    // Declared before the window so that it is destroyed after it and can still answer a dialog
    // until the window is gone.
    DialogAnswers dialogs;
    ReviewFrame window;
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Przeglądarka sygnałów"));
    QCOMPARE(window.buttonLoad->text(), QString::fromUtf8("Otwórz"));
    QCOMPARE(window.buttonModeArrow->toolTip(), QString::fromUtf8("Tryb wskaźnika"));
    QCOMPARE(window.buttonLabels->menu()->actions().first()->text(),
             QString::fromUtf8("Otwórz etykiety"));
    QCOMPARE(window.m_pPlot->horzTitle(), QString::fromUtf8("Czas"));
    QCOMPARE(window.m_pPlot->scheme().name(), QString::fromUtf8("Domyślny schemat wykresu"));

    // The unsaved-changes question and its buttons.
    window.buttonSave->setEnabled(true);
    QStringList texts;
    dialogs.push([&texts](DialogSeam::Request &r) {
        auto *box = qobject_cast<QMessageBox *>(r.dialog);
        // Title and text go first, so the comparison of the first two entries does not depend on
        // how many buttons follow or in what order.
        texts << box->windowTitle() << box->text();
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        // This answer cancels the closing: close() must return false below.
        return QVariant(2);
    });
    window.show();
    QVERIFY(!window.close());
    QCOMPARE(texts.mid(0, 2),
             QStringList(
                 {QString::fromUtf8("Przeglądarka sygnałów"),
                  QString::fromUtf8("W tym pliku są niezapisane zmiany. Czy chcesz je zapisać?")}));
    QVERIFY(texts.contains(QString::fromUtf8("Tak, zapisz")));
    QVERIFY(texts.contains(QString::fromUtf8("Anuluj operację")));

    // Refusals of a data file.
    RecordingReader reader;
    // The file was never created, so open() fails and leaves its reason in refusal().
    QVERIFY(!reader.open(m_dir.filePath(QStringLiteral("missing.vexa"))));
    QCOMPARE(reader.refusal(), QString::fromUtf8("Nie udało się wczytać nagłówka pliku"));
}

void TestSignalsTranslations::calibrationAndOptionsInPolish()
{
    CalibrationDlg calibration;
    QCOMPARE(calibration.windowTitle(), QString::fromUtf8("Kalibracja sygnału"));
    QCOMPARE(calibration.radioMethodFree->text(), QString::fromUtf8("niezależne zakresy"));
    DirectCalibrationDlg direct;
    QCOMPARE(direct.textLabel2->text(), QString::fromUtf8("Przesunięcie kalibracji"));
    SigStatDlg statistics;
    QCOMPARE(statistics.windowTitle(), QString::fromUtf8("Statystyka sygnału"));
    QCOMPARE(statistics.groupBox1_2->title(), QString::fromUtf8("Statystyki pochodnej"));
    ReviewFrameSetupDlg options;
    QCOMPARE(options.windowTitle(), QString::fromUtf8("Opcje przeglądarki sygnałów"));
    QCOMPARE(options.tabWidget3->tabText(1), QString::fromUtf8("Kolory"));

    // A calibration that cannot be stored into a file changed on disk.
    DialogAnswers dialogs;
    ReviewFrame window;
    window.m_sFileName = TestRecording::writeInto(m_dir.path(), TestRecording::standard());
    // The window's state is set by hand instead of by loading the file: one signal, marked as
    // changed in its calibration, which storeCalibration must refuse to write.
    window.m_signals.resize(1);
    window.m_bCalibrationChanged = true;
    window.buttonSave->setEnabled(true);
    QString text;
    dialogs.push([&text](DialogSeam::Request &r) {
        text = r.text;
        return QVariant(int(QMessageBox::Ok));
    });
    QVERIFY(!window.storeCalibration());
    // Section 1 onward is the text after the first line break: "A\nB" would give "B". The first
    // line is not checked here.
    QCOMPARE(text.section(QLatin1Char('\n'), 1),
             QString::fromUtf8("Kalibracja nie została zapisana; otwórz plik ponownie, aby go "
                               "skalibrować."));
}

// The video player and its synchronisation dialog translate their forms.
void TestSignalsTranslations::mediaWindowsInPolish()
{
    DialogAnswers dialogs;
    ReviewFrame window;
    QCOMPARE(window.m_pVideoDlg->windowTitle(), QString::fromUtf8("Odtwarzacz wideo"));
    VideoSyncDlg sync;
    QCOMPARE(sync.windowTitle(), QString::fromUtf8("Synchronizacja Vexa-wideo"));
    // The button is looked up by its object name, so renaming it in the form makes the lookup
    // return null.
    QCOMPARE(sync.findChild<QRadioButton *>(QStringLiteral("radioSeconds"))->text(),
             QStringLiteral("s"));
}

QTEST_MAIN(TestSignalsTranslations)
#include "tst_signalstranslations.moc"
