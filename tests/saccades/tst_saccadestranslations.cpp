/*
 * Loads the Polish translation and compares the texts of real SaccadeCenter windows with literal
 * Polish strings. The translation member lives as long as the test object, so it covers the
 * windows each test builds for itself. Tests that open dialogs create a DialogAnswers first and
 * push replies in the order the window will ask; the recorded requests or captured captions are
 * compared afterwards. A wrong number or order of replies therefore shows up as a wrong text.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "plotdeck4/curveplot.h"
#include "polishtranslation.h"
#include "saccadecenter.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The Saccades browser in Polish, from the translation file the program loads.
class TestSaccadesTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowInPolish();
    void closeQuestionInPolish();
    void detectionInPolish();

private:
    PolishTranslation m_polish{"vexamanager_pl"};
    QTemporaryDir m_dir;
};

void TestSaccadesTranslations::initTestCase()
{
    // Keeps settings in the temporary folder and must run before a window is built. A failed check
    // in initTestCase makes Qt Test skip the other tests.
    QVERIFY(appConfig.setConfigFile(m_dir.filePath(QStringLiteral("settings.ini"))));
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestSaccadesTranslations::windowInPolish()
{
    SaccadeCenter window;
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Przeglądarka sakkad"));
    QCOMPARE(window.File->title(), QString::fromUtf8("&Plik"));
    QCOMPARE(window.actionFileDetect->text(), QString::fromUtf8("&Wykryj sakkady i mrugnięcia"));
    QCOMPARE(window.actionSaccPrev->toolTip(), QString::fromUtf8("Poprzednia sakkada"));
    // Shortcut texts pass through the translation and stay working keys.
    QCOMPARE(window.actionFileDetect->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_D));
    QCOMPARE(window.actionSaccNext->shortcut(), QKeySequence(Qt::Key_PageDown));
    QCOMPARE(window.groupSource->title(), QString::fromUtf8("Źródło danych"));
    // Captions set by the window's code, in its own context.
    QCOMPARE(window.labelBeginDesc->text(), QString::fromUtf8("Początek [s]"));
    QCOMPARE(window.labelEndDesc_2->text(), QString::fromUtf8("Koniec [s]"));
    QCOMPARE(window.m_pHorzVelLeft->vertTitle(),
             QString::fromUtf8("Lewe oko, prędkość pozioma [deg/s]"));
    QCOMPARE(window.tabPlot->tabText(1), QString::fromUtf8("Prędkość"));
}

void TestSaccadesTranslations::closeQuestionInPolish()
{
    DialogAnswers dialogs;
    SaccadeCenter window;
    // This is the only preparation for the question about unsaved changes.
    window.actionFileSave->setEnabled(true);
    QStringList texts;
    // The reply is a function because the captions have to be read while the dialog exists. It
    // relies on the object names question and button0 to button2.
    dialogs.push([&texts](DialogSeam::Request &r) {
        texts << r.dialog->findChild<QLabel *>(QStringLiteral("question"))->text();
        for (int i = 0; i < 3; ++i)
            texts << r.dialog->findChild<QToolButton *>(QStringLiteral("button%1").arg(i))->text();
        // Picks button2, the third caption below (cancel and return), so close() must report
        // false.
        return QVariant(2);
    });
    window.show();
    QVERIFY(!window.close());
    QCOMPARE(texts,
             QStringList({QString::fromUtf8("Bieżące dane zawierają niezapisane zmiany!\n"
                                            "Co chcesz zrobić?"),
                          QString::fromUtf8("   Zapisz zmiany i zamknij"),
                          QString::fromUtf8("   Nie zapisuj zmian i zamknij"),
                          QString::fromUtf8("   Anuluj i wróć do przeglądarki sakkad")}));
}

// Texts of the detection and the plot view, some of them set by the
// window's widget-free helpers in its context.
void TestSaccadesTranslations::detectionInPolish()
{
    DialogAnswers dialogs;
    SaccadeCenter window;
    // Two tracks of 100 samples each, matching sampleCount, give the repeated detection data
    // without reading a file.
    window.tracksInUse = 2;
    window.tracks[0].samples = QVector<double>(100, 1.0);
    window.tracks[1].samples = QVector<double>(100, 0.0);
    window.sampleCount = 100;
    window.dataFileName = QStringLiteral("rec.vexa");
    window.saccHeader.mode = 9; // detects nothing
    window.actionFileRedetect->trigger();
    QCOMPARE(window.m_pHorzPosRight->vertTitle(), QString::fromUtf8("Prawe oko, poziomo [deg]"));
    QCOMPARE(window.m_pVertVelLeft->vertTitle(), QString::fromUtf8("Lewe oko, pionowo [deg/s]"));

    // With Save disabled no question about unsaved changes comes first, so the single pushed path
    // answers the file dialog.
    window.actionFileSave->setEnabled(false);
    window.settings.ask_for_signals_selection_confirmation = false;
    // The file is never created, which leads to the header message expected last.
    const QString path = m_dir.filePath(QStringLiteral("none.vexa"));
    dialogs.push(path);
    window.actionFileDetect->trigger();
    QStringList texts;
    for (const DialogSeam::Request &r : dialogs.requests())
        texts << r.text;
    // In order: the result of the repeated detection, the file dialog, the failed read.
    QCOMPARE(texts, QStringList({QString::fromUtf8("Nie znaleziono sakkad!"), QString(),
                                 QString::fromUtf8("Nie można odczytać nagłówka - prawdopodobnie "
                                                   "nie jest to poprawny binarny plik danych vexa")}));
}

QTEST_MAIN(TestSaccadesTranslations)
#include "tst_saccadestranslations.moc"
