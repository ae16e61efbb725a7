/*
 * Opens the File browser window with the Polish translation installed and compares its texts with
 * literal Polish strings. One test reads the window itself and the repair question for a damaged
 * recording; the other runs three commands and looks at the first dialog of each. Answers are
 * queued in a DialogAnswers before the call that asks, and its list of requests then shows what
 * the user would have seen.
 */
#include "appconfig.h"
#include "browseranswers.h"
#include "dialoganswers.h"
#include "polishtranslation.h"
#include "testrecording.h"
#include "vodadivididazu.h"

#include <QTemporaryDir>
#include <QtTest>

// The File browser in Polish, from the translation file the program loads.
class TestFileBrowserTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowInPolish();
    void commandsInPolish();

private:
    // Built together with the test object, so it exists before any window is created and sets its
    // texts.
    PolishTranslation m_polish{"vexamanager_pl"};
    QTemporaryDir m_dir;
};

void TestFileBrowserTranslations::initTestCase()
{
    // Points the settings at a file in the temporary folder, so the test does not work on the
    // user's own.
    QVERIFY(appConfig.setConfigFile(m_dir.filePath(QStringLiteral("settings.ini"))));
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestFileBrowserTranslations::windowInPolish()
{
    TestRecording::Recording r = TestRecording::standard(12);
    // The header declares 7 packets but 9 are written. This mismatch makes openFile ask about a
    // repair.
    r.packetCount = 7;
    r.packetsWritten = 9;
    const QString path = TestRecording::writeInto(m_dir.path(), r);

    DialogAnswers dialogs;
    // Queued before openFile, which asks its question during the call.
    dialogs.push(int(QMessageBox::No));
    VodaDiviDidazu window;
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Przeglądarka plików"));
    QCOMPARE(window.buttonOpen->text(), QString::fromUtf8("Otwórz"));
    QCOMPARE(window.buttonFillGaps->toolTip(),
             QString::fromUtf8("Uzupełnij luki w pakietach pliku danych"));
    QCOMPARE(window.groupTechnicalParameters->title(),
             QString::fromUtf8("Parametry techniczne czujników"));
    QCOMPARE(window.viewSignal->headerItem()->text(0), QString::fromUtf8("Pełna nazwa"));
    QCOMPARE(window.viewSignal->headerItem()->text(8), QString::fromUtf8("Przesun. kalibr."));

    window.openFile(path);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().title, QString::fromUtf8("Przeglądarka plików"));
    QCOMPARE(dialogs.requests().first().text,
             QString::fromUtf8("Otwierany plik jest poprawnym plikiem danych vexa, który wydaje "
                               "się uszkodzony.\nCzy VodaDiviDidazu ma go naprawić?"));
    // The file is opened even though the repair was declined, so its path joins the title.
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Przeglądarka plików - ") + path);
}

void TestFileBrowserTranslations::commandsInPolish()
{
    const QString path = TestRecording::writeInto(m_dir.path(), TestRecording::standard(12));
    VodaDiviDidazu window;
    window.openFile(path);
    window.viewSignal->setCurrentItem(window.viewSignal->topLevelItem(0));

    // Each command asked its first question, which is cancelled.
    DialogAnswers dialogs;
    // Answers are used in the order of the commands below: this one is for the export, the next
    // for the gap filling. The import finds none left.
    dialogs.push(QString());
    BrowserAnswers::ListSeen list;
    // The callback looks at the list dialog while it is being asked, stores its command and header
    // in list, and returns no choice.
    dialogs.push(BrowserAnswers::inspectList(&list, [](DialogSeam::Request &) { return QVariant(); }));
    window.on_buttonExport_clicked();
    window.on_buttonFillGaps_clicked();
    window.on_buttonImport_clicked();
    QCOMPARE(dialogs.requests().size(), 3);
    QCOMPARE(dialogs.requests().at(0).title, QString::fromUtf8("Wybierz nazwę i typ pliku wyjściowego"));
    QCOMPARE(dialogs.requests().at(0).filter,
             QString::fromUtf8("Plik tekstowy (*.txt);;Plik binarny (*.bin);;Plik dźwiękowy (*.wav)"));
    QCOMPARE(list.command, QString::fromUtf8("Wybierz sygnał licznika pakietów"));
    QCOMPARE(list.header, QStringList{QString::fromUtf8("Nazwa sygnału")});
    QCOMPARE(dialogs.requests().at(2).title, QString::fromUtf8("Wybierz plik BDF/EDF"));
}

QTEST_MAIN(TestFileBrowserTranslations)
#include "tst_filebrowsertranslations.moc"
