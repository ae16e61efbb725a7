/*
 * Opens the two detection parameter dialogs with the Polish translation installed and compares
 * their titles, labels and tool tips with the expected texts. Each test then presses a file button
 * with a path that cannot work. DialogAnswers supplies that path and records what was asked, so
 * the file chooser and the warning after it are checked in order.
 */
#include "blinksdetectparams.h"
#include "dialoganswers.h"
#include "polishtranslation.h"
#include "saccdetectparams.h"

#include <QtTest>

// The detection parameter dialogs in Polish, from the translation file the
// program loads; their warnings stay in English.
class TestDetectParamsPolish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saccadeDialog();
    void blinkDialog();

private:
    // QTEST_MAIN creates the application before the test object, so this member is built with an
    // application in place and lasts through all the tests.
    PolishTranslation m_polish{"vexamanager_pl"};
};

void TestDetectParamsPolish::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so a missing translation is
    // reported once, with its path.
    QVERIFY2(m_polish.isInstalled(), qPrintable(m_polish.path()));
}

void TestDetectParamsPolish::saccadeDialog()
{
    DialogAnswers answers;
    answers.push(QStringLiteral("/no/such/profile.sdp"));
    SaccDetectParams dlg;
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Parametry wykrywania sakkad"));
    QCOMPARE(dlg.buttonLoad->text(), QString::fromUtf8("Wczytaj"));
    QCOMPARE(dlg.buttonSave->toolTip(), QString::fromUtf8("Zapisz bieżący profil"));
    QCOMPARE(dlg.labelGapTime->text(), QString::fromUtf8("Minimalna fiksacja [ms]"));
    dlg.buttonLoad->click();
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(0).title, QString::fromUtf8("Wybierz profil wykrywania sakkad"));
    QCOMPARE(answers.requests().at(0).filter,
             QString::fromUtf8("Profil wykrywania sakkad (*.sdp);;Wszystkie pliki (*)"));
    QCOMPARE(answers.requests().at(1).title, dlg.windowTitle());
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("Failed to load parameters from file /no/such/profile.sdp"));
}

void TestDetectParamsPolish::blinkDialog()
{
    DialogAnswers answers;
    // The folder does not exist either, so the file cannot be created and the save has to fail.
    answers.push(QStringLiteral("/no/such/folder/x.bdp"));
    BlinksDetectParams dlg;
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Parametry wykrywania mrugnięć"));
    QCOMPARE(dlg.buttonDefaults->text(), QString::fromUtf8("Domyślne"));
    QCOMPARE(dlg.labelMaxAmpRelation->text(), QString::fromUtf8("Maksymalny stosunek amplitud"));
    dlg.buttonSave->click();
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(0).title,
             QString::fromUtf8("Wybierz nazwę profilu wykrywania mrugnięć"));
    QCOMPARE(answers.requests().at(1).text,
             QStringLiteral("Failed to save parameters from file /no/such/folder/x.bdp"));
}

QTEST_MAIN(TestDetectParamsPolish)
#include "tst_detectparams_pl.moc"
