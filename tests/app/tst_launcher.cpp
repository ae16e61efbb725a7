#include "appconfig.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "inifile.h"
#include "mainwindow.h"
#include "openfileevents.h"
#include "pathhelpers.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "startup.h"
#include "vodadivididazu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

enum Kind { FileBrowser, SignalsBrowser, SaccadesBrowser };

QString groupOf(int kind)
{
    switch (kind) {
    case FileBrowser:
        return VodaDiviDidazu::settingsGroup();
    case SignalsBrowser:
        return ReviewFrame::settingsGroup();
    default:
        return SaccadeCenter::settingsGroup();
    }
}

QWidget *open(MainWindow &launcher, int kind)
{
    switch (kind) {
    case FileBrowser:
        return launcher.onDataFiles();
    case SignalsBrowser:
        return launcher.onDataReview();
    default:
        return launcher.onDataSaccades();
    }
}

IniFile settings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    return ini;
}

void writeSettings(const QByteArray &text)
{
    QVERIFY(writeFileBytes(appConfig.configFile(), text));
}

template<class T> QList<T *> topLevel()
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w))
            found << t;
    return found;
}

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formAndTitle();
    void moduleWindowsStartFromStoredGeometry_data();
    void moduleWindowsStartFromStoredGeometry();
    void moduleWindowsCentredWithoutSettings_data();
    void moduleWindowsCentredWithoutSettings();
    void closingStoresGeometry_data();
    void closingStoresGeometry();
    void fileBrowserKeepsItsEntries();
    void openFileEventsReachNewWindows();
    void otherEventsDoNothing();
    void launcherStoresOnlyItsPosition();
    void positionsOffEveryScreen_data();
    void positionsOffEveryScreen();
    void changeLanguage_data();
    void changeLanguage();
    void messageLogOpensInDesktopApplication();

public slots:
    void openUrl(const QUrl &url) { m_opened << url; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<QUrl> m_opened;
};

void TestLauncher::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(appConfig.setConfigFile(m_dir->filePath("vexamanager3.ini")));
}

void TestLauncher::cleanup()
{
    qDeleteAll(topLevel<VodaDiviDidazu>());
    qDeleteAll(topLevel<ReviewFrame>());
    qDeleteAll(topLevel<SaccadeCenter>());
    QLocale::setDefault(QLocale::c());
}

void TestLauncher::formAndTitle()
{
    MainWindow launcher;
    QCOMPARE(launcher.windowTitle(), QStringLiteral("VexaManager 3.12"));
    QCOMPARE(launcher.objectName(), QStringLiteral("MainWindowBase"));
    QVERIFY(launcher.buttonSetup->menu());
    const QList<QAction *> actions = launcher.buttonSetup->menu()->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Change language"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Check for updates"));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("Open message log file"));
    QCOMPARE(MainWindow::settingsGroup(), QStringLiteral("MAIN"));

    // Each module window has its form's size and title and is not deleted on close.
    ReviewFrame review;
    QCOMPARE(review.size(), QSize(1301, 761));
    QCOMPARE(review.windowTitle(), QStringLiteral("Signals browser"));
    SaccadeCenter saccades;
    QCOMPARE(saccades.size(), QSize(1037, 735));
    QCOMPARE(saccades.windowTitle(), QStringLiteral("Saccades browser"));
    VodaDiviDidazu files;
    QCOMPARE(files.size(), QSize(896, 761));
    QCOMPARE(files.windowTitle(), QStringLiteral("File browser"));
    for (QWidget *w : {static_cast<QWidget *>(&review), static_cast<QWidget *>(&saccades),
                       static_cast<QWidget *>(&files)})
        QVERIFY(!w->testAttribute(Qt::WA_DeleteOnClose));
}

void TestLauncher::moduleWindowsStartFromStoredGeometry_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("file browser") << int(FileBrowser);
    QTest::newRow("signals browser") << int(SignalsBrowser);
    QTest::newRow("saccades browser") << int(SaccadesBrowser);
}

void TestLauncher::moduleWindowsStartFromStoredGeometry()
{
    QFETCH(int, kind);
    writeSettings("[" + groupOf(kind).toLatin1()
                  + "]\nwin_max=0\nwin_pos=40,50\nwin_size=1100,990\n");
    MainWindow launcher;
    QPointer<QWidget> first = open(launcher, kind);
    QPointer<QWidget> second = open(launcher, kind);
    QVERIFY(first && second && first != second);
    for (QWidget *w : {first.data(), second.data()}) {
        QVERIFY(w->isVisible());
        QVERIFY(!w->parent());
        QVERIFY(!w->isMaximized());
        QCOMPARE(w->pos(), QPoint(40, 50));
        QCOMPARE(w->size(), QSize(1100, 990));
    }

    writeSettings("[" + groupOf(kind).toLatin1() + "]\nwin_max=1\n");
    QWidget *maximised = open(launcher, kind);
    QVERIFY(maximised->isMaximized());
    // Closing hides the window; it is not deleted.
    QVERIFY(first->close());
    QVERIFY(first);
    QVERIFY(!first->isVisible());
}

void TestLauncher::moduleWindowsCentredWithoutSettings_data()
{
    moduleWindowsStartFromStoredGeometry_data();
}

void TestLauncher::moduleWindowsCentredWithoutSettings()
{
    QFETCH(int, kind);
    MainWindow launcher;
    QWidget *w = open(launcher, kind);
    const QSize own = w->size();
    QCOMPARE(w->pos(), centeredPosition(own));
    QVERIFY(!w->isMaximized());
    // Opening writes nothing.
    QVERIFY(!QFile::exists(appConfig.configFile()));
}

void TestLauncher::closingStoresGeometry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");
    // The Signals browser keeps the other entries of its group; the others rebuild it.
    const QString kept = "other=1\nwin_max=0\nwin_pos=1,2\nwin_size=3,4\n";
    for (int kind : {int(FileBrowser), int(SignalsBrowser), int(SaccadesBrowser)}) {
        const QByteArray name = groupOf(kind).toLatin1();
        const bool keeps = kind == SignalsBrowser;
        // What the File and Saccades browsers write after the geometry (in part).
        const QString extra = kind == FileBrowser
            ? "counter_size=100000\ndir_open=" + documentsFolder() + "\nfilter_sel_raw=\n"
            : kind == SaccadesBrowser ? "dir_open=" + documentsFolder() + "\n"
                                      : QString();
        QTest::newRow(name + " normal")
            << kind << int(Qt::WindowNoState)
            << (keeps ? "other=1\nwin_max=0\nwin_pos=30,40\nwin_size=1100,990\n"
                      : "win_max=0\nwin_pos=30,40\nwin_size=1100,990\n" + extra);
        QTest::newRow(name + " maximised")
            << kind << int(Qt::WindowMaximized)
            << (keeps ? "other=1\nwin_max=1\nwin_pos=1,2\nwin_size=3,4\n" : "win_max=1\n" + extra);
        QTest::newRow(name + " minimised")
            << kind << int(Qt::WindowMinimized) << (keeps ? kept : extra);
    }
}

void TestLauncher::closingStoresGeometry()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(QString, expected);
    const QByteArray name = groupOf(kind).toLatin1();
    writeSettings("[AAA]\nx=1\n[" + name + "]\nother=1\nwin_max=0\nwin_pos=1,2\nwin_size=3,4\n");
    MainWindow launcher;
    QWidget *w = open(launcher, kind);
    w->showNormal();
    w->move(30, 40);
    w->resize(1100, 990);
    w->setWindowState(Qt::WindowStates(state));
    QVERIFY(w->close());
    const QString stored = QStringLiteral("[AAA]\nx=1\n\n[") + name + "]\n" + expected;
    // Every module window writes more of its settings after these: the Signals
    // and Saccades browsers after the geometry, the File browser its column
    // widths after its own keys.
    QVERIFY2(settings().toString().startsWith(stored), qPrintable(settings().toString()));
}

void TestLauncher::fileBrowserKeepsItsEntries()
{
    writeSettings("[DATAFILE_CENTER]\ncounter_size=250\ndir_open=/data\nfilter_sel_raw=WAV\n");
    VodaDiviDidazu files;
    QVERIFY(files.close());
    IniFile ini = settings();
    QCOMPARE(ini.readUInt("DATAFILE_CENTER", "counter_size", 0), 250u);
    QCOMPARE(ini.readString("DATAFILE_CENTER", "dir_open", ""), QStringLiteral("/data"));
    QCOMPARE(ini.readString("DATAFILE_CENTER", "filter_sel_raw", ""), QStringLiteral("WAV"));
}

void TestLauncher::openFileEventsReachNewWindows()
{
    DialogAnswers answers;
    MainWindow launcher;
    QCoreApplication::postEvent(&launcher, new OpenVexaFileEvent("/data/a.vexa"));
    QCoreApplication::postEvent(&launcher, new OpenSaccFileEvent("/data/b.sacc"));
    QCoreApplication::postEvent(&launcher, new OpenVexaFileEvent("/data/c.vexa"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 3, 60000);
    QCOMPARE(topLevel<ReviewFrame>().size(), 2);
    QCOMPARE(topLevel<SaccadeCenter>().size(), 1);
    QVERIFY(topLevel<VodaDiviDidazu>().isEmpty());
    // Each window reports on its own file, in the order of the events; the
    // Signals browser finds no header in a missing file.
    const QStringList files
        = {"Failed to load file header", "Failed to load saccades!", "Failed to load file header"};
    const QStringList titles = {"Signals browser", "Saccades browser", "Signals browser"};
    for (int i = 0; i < 3; ++i) {
        const DialogSeam::Request &r = answers.requests().at(i);
        QCOMPARE(r.icon, QMessageBox::Warning);
        QCOMPARE(r.title, titles.at(i));
        QVERIFY2(r.text.endsWith(files.at(i)), qPrintable(r.text));
        QVERIFY(r.parent && r.parent->isVisible());
    }
}

void TestLauncher::otherEventsDoNothing()
{
    DialogAnswers answers;
    MainWindow launcher;
    QCoreApplication::postEvent(&launcher, new QEvent(QEvent::Type(QEvent::User + 3)));
    QCoreApplication::postEvent(&launcher, new QEvent(QEvent::Type(QEvent::User + 7)));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(topLevel<ReviewFrame>().isEmpty());
    QVERIFY(topLevel<SaccadeCenter>().isEmpty());
    QVERIFY(answers.requests().isEmpty());

    // A module window ignores events other than the open-file event.
    ReviewFrame review;
    QCoreApplication::postEvent(&review, new OpenVexaFileEvent("/data/a.vexa"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(answers.requests().isEmpty());
}

void TestLauncher::launcherStoresOnlyItsPosition()
{
    writeSettings("[GENERAL]\nlanguage=English\n[MAIN]\nwin_max=1\n");
    MainWindow launcher;
    launcher.move(120, 80);
    launcher.show();
    launcher.setWindowState(Qt::WindowMinimized);
    QVERIFY(launcher.close());
    QCOMPARE(
        settings().toString(),
        QStringLiteral("[GENERAL]\nlanguage=English\n\n[MAIN]\nwin_max=1\nwin_pos=120,80\n\n"));
}

// A position stored on a monitor since unplugged, or edited by hand, would
// open the window out of reach: it is centred instead, as with no position.
void TestLauncher::positionsOffEveryScreen_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<bool>("kept");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QByteArray right = QByteArray::number(screen.right() + 700) + ",300";
    QTest::newRow("right of the screen") << right << false;
    QTest::newRow("below the screen") << "10," + QByteArray::number(screen.bottom() + 50) << false;
    QTest::newRow("far above") << QByteArray("-5000,-5000") << false;
    QTest::newRow("partly on the screen") << QByteArray("-50,-20") << true;
    QTest::newRow("on the screen") << QByteArray("40,50") << true;
}

void TestLauncher::positionsOffEveryScreen()
{
    QFETCH(QByteArray, position);
    QFETCH(bool, kept);
    const QStringList xy = QString::fromLatin1(position).split(',');
    const QPoint stored(xy.at(0).toInt(), xy.at(1).toInt());
    for (int kind : {int(FileBrowser), int(SignalsBrowser), int(SaccadesBrowser)}) {
        writeSettings("[" + groupOf(kind).toLatin1() + "]\nwin_max=0\nwin_pos=" + position
                      + "\nwin_size=700,500\n");
        MainWindow launcher;
        QWidget *w = open(launcher, kind);
        QCOMPARE(w->pos(), kept ? stored : centeredPosition(QSize(700, 500)));
    }
    // The launcher itself, from the group it stores its position in.
    writeSettings("[MAIN]\nwin_pos=" + position + "\n");
    MainWindow launcher;
    placeLauncher(&launcher, settings());
    QCOMPARE(launcher.pos(), kept ? stored : centeredPosition(launcher.size()));
}

void TestLauncher::changeLanguage_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("polishLocale");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("informed");
    QTest::newRow("English to Polski")
        << QByteArray("English") << false << QVariant("Polski") << "English"
        << "Polski" << true;
    QTest::newRow("same item writes nothing")
        << QByteArray("Polski") << false << QVariant("Polski") << "Polski"
        << "Polski" << false;
    QTest::newRow("cancel writes nothing")
        << QByteArray("English") << false << QVariant() << "English"
        << "English" << false;
    QTest::newRow("other stored value preselects Polski")
        << QByteArray("Deutsch") << false << QVariant("English") << "Polski"
        << "English" << true;
    QTest::newRow("none stored, Polish system") << QByteArray() << true << QVariant() << "Polski"
                                                << "Polski" << false;
    QTest::newRow("none stored, other system")
        << QByteArray() << false << QVariant("Polski") << "English"
        << "Polski" << true;
}

void TestLauncher::changeLanguage()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, polishLocale);
    QFETCH(QVariant, answer);
    QFETCH(QString, preselected);
    QFETCH(QString, written);
    QFETCH(bool, informed);
    if (!stored.isNull())
        writeSettings("[GENERAL]\nlanguage=" + stored + "\n");
    QLocale::setDefault(polishLocale ? QLocale(QLocale::Polish, QLocale::Poland)
                                     : QLocale(QLocale::English, QLocale::UnitedStates));
    DialogAnswers answers;
    answers.push(answer);
    answers.push(int(QMessageBox::Ok));
    MainWindow launcher;
    launcher.onChangeLanguage();
    QVERIFY(answers.requests().size() >= 1);
    const DialogSeam::Request &choice = answers.requests().at(0);
    QCOMPARE(choice.kind, DialogSeam::Request::InputItem);
    QCOMPARE(choice.items, QStringList({"Polski", "English"}));
    QCOMPARE(choice.value.toString(), preselected);
    QCOMPARE(choice.text, QStringLiteral("Select application language"));
    QCOMPARE(choice.title, launcher.windowTitle());
    QCOMPARE(settings().readString("GENERAL", "language", ""), written);
    QCOMPARE(answers.requests().size(), informed ? 2 : 1);
    if (informed)
        QCOMPARE(answers.requests().at(1).text,
                 QStringLiteral("Language change will take place after application restart"));
}

void TestLauncher::messageLogOpensInDesktopApplication()
{
    QVERIFY(appConfig.setLogFile(m_dir->filePath("vexamanager3.txt")));
    QDesktopServices::setUrlHandler("file", this, "openUrl");
    MainWindow launcher;
    launcher.onOpenMessageLogFile();
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(m_dir->filePath("vexamanager3.txt"))}));
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
