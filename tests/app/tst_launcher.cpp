#include "appconfig.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "inifile.h"
#include "mainwindow.h"
#include "openfileevents.h"
#include "pathhelpers.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "screenplacement.h"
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

// A window of that kind as its constructor leaves it; -1: the launcher.
QWidget *construct(int kind)
{
    switch (kind) {
    case FileBrowser:
        return new VodaDiviDidazu;
    case SignalsBrowser:
        return new ReviewFrame;
    case SaccadesBrowser:
        return new SaccadeCenter;
    default:
        return new MainWindow;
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
    void unshownWindowsStoreNoPosition_data();
    void unshownWindowsStoreNoPosition();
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

    // Each module window has its form's size and title; one its caller builds
    // is not deleted on close (the launcher has its own deleted).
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
    // A geometry that fits the screen; a window does not shrink below its
    // minimum size.
    writeSettings("[" + groupOf(kind).toLatin1()
                  + "]\nwin_max=0\nwin_pos=40,50\nwin_size=700,500\n");
    MainWindow launcher;
    QPointer<QWidget> first = open(launcher, kind);
    QPointer<QWidget> second = open(launcher, kind);
    QVERIFY(first && second && first != second);
    for (QWidget *w : {first.data(), second.data()}) {
        QVERIFY(w->isVisible());
        QVERIFY(!w->parent());
        QVERIFY(!w->isMaximized());
        // Whole on the screen at the size it opens with.
        const QSize opened = openedSize(QSize(700, 500), w);
        // Its frame is what lies whole on the screen, once the window is framed.
        QTRY_COMPARE(w->pos(), openedAt(QPoint(40, 50), w->frameGeometry().size()));
        QCOMPARE(w->size(), opened);
    }

    writeSettings("[" + groupOf(kind).toLatin1() + "]\nwin_max=1\n");
    QWidget *maximised = open(launcher, kind);
    QVERIFY(maximised->isMaximized());
    // Closing destroys the window: the launcher keeps none, and nothing could
    // show it again.
    QVERIFY(first->close());
    QVERIFY(!first->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(second);
}

void TestLauncher::moduleWindowsCentredWithoutSettings_data()
{
    moduleWindowsStartFromStoredGeometry_data();
}

void TestLauncher::moduleWindowsCentredWithoutSettings()
{
    QFETCH(int, kind);
    std::unique_ptr<QWidget> form(construct(kind));
    form->layout()->activate();
    const QSize own = form->size();
    MainWindow launcher;
    QWidget *w = open(launcher, kind);
    // Its own size centred, bounded to the screen.
    QCOMPARE(w->pos(), openedAt(centeredPosition(own), own));
    QCOMPARE(w->size(), openedSize(own, w));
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

// A window never shown nor placed has no position: closing it stores none
// (a 0,0 would open the next one in the screen's corner), nor a size, and
// its key keeps what it held.
void TestLauncher::unshownWindowsStoreNoPosition_data()
{
    QTest::addColumn<int>("kind"); // -1: the launcher
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("groupStored"); // the window's group holds other keys
    QTest::newRow("launcher") << -1 << appConfig.winPosKey() << false;
    QTest::newRow("File browser") << int(FileBrowser) << appConfig.winPosKey() << false;
    QTest::newRow("Signals browser") << int(SignalsBrowser) << appConfig.winPosKey() << false;
    QTest::newRow("Saccades browser") << int(SaccadesBrowser) << appConfig.winPosKey() << false;
    // Created with the Signals browser, shown only when a video is played:
    // no size either, which would be taken as the user's.
    QTest::newRow("Signals browser's video player")
        << int(SignalsBrowser) << QStringLiteral("video_dialog_pos") << false;
    QTest::newRow("Signals browser's video player's size")
        << int(SignalsBrowser) << QStringLiteral("video_dialog_size") << false;
    // Its window's group read, the player is placed centred: still not its place.
    QTest::newRow("Signals browser's video player, its window's group stored")
        << int(SignalsBrowser) << QStringLiteral("video_dialog_pos") << true;
}

void TestLauncher::unshownWindowsStoreNoPosition()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(bool, groupStored);
    const QString group = kind < 0 ? MainWindow::settingsGroup() : groupOf(kind);
    if (groupStored)
        writeSettings("[" + group.toLatin1() + "]\nwin_max=0\n");
    std::unique_ptr<QWidget> w(construct(kind));
    QVERIFY(w->close());
    QVERIFY2(!settings().hasKey(group, key), qPrintable(settings().toString()));

    // The Signals browser keeps the other entries of its group.
    if (kind != SignalsBrowser)
        return;
    writeSettings("[" + group.toLatin1() + "]\n" + key.toLatin1() + "=50,60\n");
    ReviewFrame again;
    QVERIFY(again.close());
    QCOMPARE(settings().readPoint(group, key, QPoint()), QPoint(50, 60));
}

// A geometry stored on a monitor since unplugged, or edited by hand, would
// open the window out of reach: one that meets no screen is centred, as with
// no position; one that reaches past the screen is shrunk to it and moved to
// lie whole on it.
void TestLauncher::positionsOffEveryScreen_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("how"); // kept, moved or centred
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(700, 500);
    QTest::newRow("right of the screen") << QPoint(screen.right() + 700, 300) << size << "centred";
    QTest::newRow("below the screen") << QPoint(10, screen.bottom() + 50) << size << "centred";
    QTest::newRow("far above") << QPoint(-5000, -5000) << size << "centred";
    QTest::newRow("on the screen") << QPoint(40, 50) << size << "kept";
    QTest::newRow("partly on the screen") << QPoint(-50, -20) << size << "moved";
    QTest::newRow("oversize on a monitor gone")
        << QPoint(screen.right() + 800, 200) << screen.size() + QSize(480, 320) << "centred";
    QTest::newRow("oversize on the screen")
        << QPoint(40, 50) << screen.size() + QSize(480, 320) << "moved";
    QTest::newRow("strip of a monitor above") << QPoint(50, screen.top() - 480) << size << "moved";
    QTest::newRow("corner pixel") << screen.bottomRight() << size << "moved";
}

void TestLauncher::positionsOffEveryScreen()
{
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QString, how);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QByteArray stored
        = QByteArray::number(position.x()) + "," + QByteArray::number(position.y());
    for (int kind : {int(FileBrowser), int(SignalsBrowser), int(SaccadesBrowser)}) {
        writeSettings("[" + groupOf(kind).toLatin1() + "]\nwin_max=0\nwin_pos=" + stored
                      + "\nwin_size=" + QByteArray::number(size.width()) + ","
                      + QByteArray::number(size.height()) + "\n");
        // Opened from the shown launcher, as in the program: a window gets
        // the frame the launcher has.
        MainWindow launcher;
        launcher.show();
        QApplication::setActiveWindow(&launcher);
        QVERIFY(QTest::qWaitForWindowActive(&launcher));
        QWidget *w = open(launcher, kind);
        const QRect frame = w->frameGeometry();
        const QRect inside = w->geometry();
        const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                               frame.right() - inside.right(), frame.bottom() - inside.bottom());
        QCOMPARE(launcher.frameGeometry().size() - launcher.size(), frame.size() - inside.size());
        // The stored point is the frame's, and the frame lies whole on the
        // screen at the size the window opens with (never below what its
        // contents need).
        const QSize opened
            = openedSize(size.grownBy(margins).boundedTo(screen.size()).shrunkBy(margins), w);
        const QSize framed = opened.grownBy(margins);
        QCOMPARE(w->pos(),
                 openedAt(how == "centred" ? centeredPosition(framed, screen) : position, framed));
        QCOMPARE(w->size(), opened);
        w->close();
    }
    // The launcher itself, from the group it stores its position in.
    writeSettings("[MAIN]\nwin_pos=" + stored + "\n");
    MainWindow launcher;
    placeLauncher(&launcher, settings());
    const QRect placed(launcher.pos(), launcher.size());
    if (how == "kept")
        QCOMPARE(placed.topLeft(), position);
    else if (how == "centred")
        QCOMPARE(placed.topLeft(), centeredPosition(launcher.size()));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(placed));
}

void TestLauncher::changeLanguage_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("polishLocale");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("informed");
    // Stored by another run while the choice is open; null: nothing.
    QTest::addColumn<QByteArray>("meanwhile");
    QTest::newRow("English to Polski")
        << QByteArray("English") << false << QVariant("Polski") << "English"
        << "Polski" << true << QByteArray();
    QTest::newRow("same item writes nothing")
        << QByteArray("Polski") << false << QVariant("Polski") << "Polski"
        << "Polski" << false << QByteArray();
    QTest::newRow("cancel writes nothing")
        << QByteArray("English") << false << QVariant() << "English"
        << "English" << false << QByteArray();
    QTest::newRow("other stored value preselects Polski")
        << QByteArray("Deutsch") << false << QVariant("English") << "Polski"
        << "English" << true << QByteArray();
    QTest::newRow("none stored, Polish system") << QByteArray() << true << QVariant() << "Polski"
                                                << "Polski" << false << QByteArray();
    QTest::newRow("none stored, other system")
        << QByteArray() << false << QVariant("Polski") << "English"
        << "Polski" << true << QByteArray();
    // Compared with the file as it is when the choice is stored.
    QTest::newRow("English after another run stored Polski")
        << QByteArray("English") << false << QVariant("English") << "English"
        << "English" << true << QByteArray("Polski");
    QTest::newRow("Polski after another run stored Polski")
        << QByteArray("English") << false << QVariant("Polski") << "English"
        << "Polski" << false << QByteArray("Polski");
}

void TestLauncher::changeLanguage()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, polishLocale);
    QFETCH(QVariant, answer);
    QFETCH(QString, preselected);
    QFETCH(QString, written);
    QFETCH(bool, informed);
    QFETCH(QByteArray, meanwhile);
    if (!stored.isNull())
        writeSettings("[GENERAL]\nlanguage=" + stored + "\n");
    QLocale::setDefault(polishLocale ? QLocale(QLocale::Polish, QLocale::Poland)
                                     : QLocale(QLocale::English, QLocale::UnitedStates));
    DialogAnswers answers;
    answers.push([&](DialogSeam::Request &) {
        if (!meanwhile.isNull())
            writeSettings("[GENERAL]\nlanguage=" + meanwhile + "\n");
        return answer;
    });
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
