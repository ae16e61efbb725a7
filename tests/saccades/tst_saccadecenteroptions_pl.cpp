/*
 * Checks Polish captions in the options dialog and in the window that opens it against literal
 * strings. Both translations are members of the test object, so they exist before a dialog is
 * built, and a failed check in initTestCase keeps the tests from running. One test fills a dialog
 * directly and reads its widgets; the other opens it through the window's action, answers it from
 * a queued callback and reads the window's labels afterwards.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "plotdeck4/curveplot.h"
#include "polishtranslation.h"
#include "saccadecenter.h"
#include "saccadecenteroptions.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The options dialog in Polish, from the translation files the program loads.
class TestSaccadeCenterOptionsPolish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogInPolish();
    void captionsAfterOk();

private:
    PolishTranslation m_manager {"vexamanager_pl"};
    PolishTranslation m_share {"vexashare4_pl"};
    QTemporaryDir m_dir;
};

void TestSaccadeCenterOptionsPolish::initTestCase()
{
    // Settings go to a file in the temporary directory, which is removed along with the test
    // object.
    QVERIFY(appConfig.setConfigFile(m_dir.filePath(QStringLiteral("settings.ini"))));
    QVERIFY2(m_manager.isInstalled(), qPrintable(m_manager.path()));
    QVERIFY2(m_share.isInstalled(), qPrintable(m_share.path()));
}

void TestSaccadeCenterOptionsPolish::dialogInPolish()
{
    SaccadeCenterOptions dlg;
    dlg.setSettings(SaccadeCenterSettings());
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Opcje przeglądarki sakkad"));
    QStringList tabs;
    for (int i = 0; i < dlg.tabWidget2->count(); ++i)
        tabs << dlg.tabWidget2->tabText(i);
    // Comparing whole lists also catches a missing, extra or reordered tab.
    QCOMPARE(tabs,
             QStringList({QString::fromUtf8("Ogólne"), QString::fromUtf8("Profile graficzne"),
                          QString::fromUtf8("Drukowanie"), QString::fromUtf8("Eksport sakkad"),
                          QString::fromUtf8("Eksport próbek"), QString::fromUtf8("Zrzut ekranu")}));
    // Texts set by the dialog's code, in its own context.
    QCOMPARE(dlg.comboTimeUnits->itemText(0), QString::fromUtf8("Próbki"));
    QCOMPARE(dlg.comboTimeUnits->itemText(3), QString::fromUtf8("Godziny"));
    QCOMPARE(dlg.m_pPreview->horzTitle(), QString::fromUtf8("Czas [ms]"));
    QCOMPARE(dlg.m_pPrintPreview->vertTitle(), QString::fromUtf8("Położenie [deg]"));
    QCOMPARE(dlg.radioPrintAsScreen->text(),
             QString::fromUtf8("tego samego schematu czcionki i kolorów co na ekranie"));
    QCOMPARE(dlg.buttonEyeSignal->text(), QString::fromUtf8("Sygnał położenia/prędkości oka"));
    QCOMPARE(dlg.label_3->text(), QString::fromUtf8("Szerokość zrzutu ekranu [piksele]"));
    // The separator's name comes from the shared dialogs.
    QCOMPARE(dlg.labelSeparator->text(), QString::fromUtf8("tabulator"));
}

void TestSaccadeCenterOptionsPolish::captionsAfterOk()
{
    SaccadeCenter window;
    DialogAnswers answers;
    // Queued before the action is triggered, so the answer is ready when the dialog opens. Index 0
    // is "Próbki", hence the [smp] unit expected in the labels below.
    answers.push([](DialogSeam::Request &r) -> QVariant {
        auto *dlg = qobject_cast<SaccadeCenterOptions *>(r.dialog);
        dlg->comboTimeUnits->setCurrentIndex(0);
        dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        return QVariant();
    });
    window.actionEditOptions->trigger();
    QCOMPARE(window.labelBeginDesc_2->text(), QString::fromUtf8("Początek [smp]"));
    QCOMPARE(window.labelEndDesc->text(), QString::fromUtf8("Koniec [smp]"));
}

// The application is created before the test object and its translation members. The .moc include
// is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSaccadeCenterOptionsPolish)
#include "tst_saccadecenteroptions_pl.moc"
