// Windows placed from the settings and from the places their windows keep:
// any number a settings file holds gives a window whole on the screen, a
// default size is the least a dialog opens at, a window still at the size the
// program gave it follows its content, and only a size the user gave a window
// is stored. (Real window managers' frames are checked in
// tests/app/tst_windowmanager.)

#include "appconfig.h"
#include "filebytes.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "scrollpanel.h"
#include "settingsfolder.h"
#include "windowsettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

const char kGroup[] = "PLACED";

// A window of rows that ask for 20 pixels each, in a scroll panel where
// asked. Rows added later take what they get, or insist on their 20 pixels,
// so that the window's layout grows it.
class RowsWindow : public QWidget
{
public:
    RowsWindow(int rows, bool scrolled)
    {
        auto *layout = new QVBoxLayout(this);
        m_rows = layout;
        if (scrolled) {
            auto *content = new QWidget;
            m_rows = new QVBoxLayout(content);
            m_panel = new ScrollPanel;
            m_panel->setWidget(content);
            layout->addWidget(m_panel);
        }
        addRows(rows);
    }

    void addRows(int rows, bool insisting = true)
    {
        for (int i = 0; i < rows; ++i)
            m_rows->addItem(
                new QSpacerItem(200, 20, QSizePolicy::Minimum,
                                insisting ? QSizePolicy::Minimum : QSizePolicy::Preferred));
    }

    // The last rows go.
    void removeRows(int rows)
    {
        for (int i = 0; i < rows; ++i)
            delete m_rows->takeAt(m_rows->count() - 1);
    }

    ScrollPanel *panel() const { return m_panel; }

private:
    QVBoxLayout *m_rows = nullptr;
    ScrollPanel *m_panel = nullptr;
};

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Resizes a shown window as the user does, through the window system.
bool resizeByUser(QWidget *window, const QSize &size)
{
    window->windowHandle()->resize(size);
    return QTest::qWaitFor([&] { return window->size() == size; });
}

// Placement of a shown window is done once its frame lies where it was placed
// (centred, else at the stored position), whole in the available area.
bool placementDone(QWidget *window, const std::optional<QPoint> &stored)
{
    return QTest::qWaitFor([&] {
        const QRect frame = window->frameGeometry();
        const QPoint centred
            = centeredPosition(frame.size(), QGuiApplication::primaryScreen()->geometry());
        return frame != window->geometry()
            && frame.topLeft()
            == visibleGeometry(QRect(stored ? *stored : centred, frame.size())).topLeft();
    });
}

// Places the window from the stored group as a dialog kept while its window
// lives (KeptPlace) or as one placed afresh at each opening.
bool placeAsStored(QWidget *window, bool kept)
{
    if (!kept) {
        placeDialog(window, QLatin1String(kGroup), appConfig.winPosKey(), appConfig.winSizeKey());
        return true;
    }
    IniFile ini;
    if (!ini.load(appConfig.configFile()))
        return false;
    ini.setGroup(QLatin1String(kGroup));
    KeptPlace place;
    place.read(ini, appConfig.winPosKey(), appConfig.winSizeKey());
    place.restore(window);
    return true;
}

} // namespace

class TestWindowSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Positions and sizes of 0, -1 and the limits of 32 bits, stored or
    // kept, place a window whole on the screen (the sanitizers see the
    // arithmetic).
    void storedNumbersBounded_data();
    void storedNumbersBounded();
    // A kept dialog without a size opens at its opening size, at least the
    // default; a kept size is taken as it is.
    void defaultSizeIsAFloor_data();
    void defaultSizeIsAFloor();
    // Only a window still at the size the program gave it grows with its
    // content, from where its frame's top-left point is.
    void fitToContent_data();
    void fitToContent();
    // A window its layout grows keeps its frame in the available area where
    // it lay there; one the user moved across an edge stays where it is.
    void layoutGrowthStaysOnScreen_data();
    void layoutGrowthStaysOnScreen();
    // A centred window its layout grows before the window manager framed it
    // keeps the top-left point centring gave it, as any grown window does.
    void grownBeforeFramed();
    // A window or dialog stores a size only where it was shown and the user
    // gave it one: sizes the program chose, grew or bounded, and the window
    // manager's rounding of them, are not stored; a stored size the screen
    // bounded or the contents grew is stored as it was.
    void storesOnlyTheUsersSize_data();
    void storesOnlyTheUsersSize();
    // The same for its place: a place the program gave it for a stored one
    // (bounded to this screen, centred where it meets none) stores the
    // stored one; a window never shown stores where it was put.
    void storesOnlyTheUsersPlace_data();
    void storesOnlyTheUsersPlace();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWindowSettings::init()
{
    m_dir.reset(freshSettingsFolder());
    QVERIFY(m_dir);
}

void TestWindowSettings::cleanup()
{
    m_dir.reset();
}

void TestWindowSettings::storedNumbersBounded_data()
{
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<bool>("kept"); // by its window, else placed from the file

    for (bool kept : {false, true}) {
        const char *way = kept ? "kept" : "stored";
        for (const char *n : {"0", "-1", "2147483647", "-2147483648"}) {
            const QByteArray v = QByteArray(n) + "," + n;
            QTest::newRow(qPrintable(QStringLiteral("%1 position %2").arg(way, n)))
                << v << QByteArray("300,200") << kept;
            QTest::newRow(qPrintable(QStringLiteral("%1 size %2").arg(way, n)))
                << QByteArray("10,10") << v << kept;
            QTest::newRow(qPrintable(QStringLiteral("%1 position and size %2").arg(way, n)))
                << v << v << kept;
        }
        QTest::newRow(qPrintable(QStringLiteral("%1 at the far corner").arg(way)))
            << QByteArray("2147483647,2147483647") << QByteArray("2147483647,2147483647") << kept;
    }
}

void TestWindowSettings::storedNumbersBounded()
{
    QFETCH(QByteArray, position);
    QFETCH(QByteArray, size);
    QFETCH(bool, kept);
    QVERIFY(writeFileBytes(appConfig.configFile(),
                           "[" + QByteArray(kGroup) + "]\nwin_pos=" + position
                               + "\nwin_size=" + size + "\n"));
    RowsWindow window(3, false);
    QVERIFY(placeAsStored(&window, kept));
    const QRect placed(window.pos(), window.size());
    QVERIFY2(available().contains(placed),
             qPrintable(QStringLiteral("%1 on %2").arg(rectText(placed), rectText(available()))));
    const QSize least = window.minimumSizeHint();
    QVERIFY(window.width() >= least.width() && window.height() >= least.height());
}

void TestWindowSettings::defaultSizeIsAFloor_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("keptSize"); // none where invalid

    QTest::newRow("few rows: the default") << 2 << QSize();
    QTest::newRow("rows past the default: all of them") << 21 << QSize();
    QTest::newRow("rows past the screen: the screen") << 60 << QSize();
    QTest::newRow("a kept size") << 21 << QSize(300, 250);
}

void TestWindowSettings::defaultSizeIsAFloor()
{
    QFETCH(int, rows);
    QFETCH(QSize, keptSize);
    const QSize floor(640, 480);
    RowsWindow dialog(rows, true);
    const QSize wanted = dialog.sizeHint();
    KeptPlace place(floor);
    if (keptSize.isValid())
        place.size = keptSize;
    place.restore(&dialog);

    const QSize screen = available().size();
    if (keptSize.isValid()) {
        QCOMPARE(dialog.size(), keptSize.expandedTo(dialog.minimumSizeHint()));
        return;
    }
    QCOMPARE(dialog.size(), wanted.expandedTo(floor).boundedTo(screen));
    if (wanted.height() > floor.height() && wanted.height() <= screen.height()) {
        // Every row in view: nothing to scroll.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.panel()->verticalScrollBar()->maximum(), 0);
    }
}

void TestWindowSettings::fitToContent_data()
{
    QTest::addColumn<QByteArray>("stored"); // the settings file's group
    QTest::addColumn<QSize>("userSize"); // resized by the user to it, where valid
    QTest::addColumn<bool>("layoutFirst"); // its layout grows it before
    QTest::addColumn<bool>("grows");

    QTest::newRow("opened at its opening size") << QByteArray() << QSize() << false << true;
    QTest::newRow("opened at its stored position")
        << QByteArray("win_pos=300,20\n") << QSize() << false << true;
    QTest::newRow("stored near the bottom: moved up as far as it grew past it")
        << QByteArray("win_pos=300,450\n") << QSize() << false << true;
    QTest::newRow("grown by its layout first") << QByteArray() << QSize() << true << true;
    QTest::newRow("resized by the user") << QByteArray() << QSize(260, 120) << false << false;
    QTest::newRow("opened at a stored size")
        << QByteArray("win_size=250,150\n") << QSize() << false << false;
}

void TestWindowSettings::fitToContent()
{
    QFETCH(QByteArray, stored);
    QFETCH(QSize, userSize);
    QFETCH(bool, layoutFirst);
    QFETCH(bool, grows);
    QVERIFY(writeFileBytes(appConfig.configFile(), "[" + QByteArray(kGroup) + "]\n" + stored));
    RowsWindow window(3, false);
    placeDialog(&window, QLatin1String(kGroup), appConfig.winPosKey(), appConfig.winSizeKey());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::optional<QPoint> position = stored.startsWith("win_pos")
        ? std::optional<QPoint>(QPoint(300, stored.startsWith("win_pos=300,20") ? 20 : 450))
        : std::nullopt;
    QVERIFY(placementDone(&window, position));
    if (userSize.isValid())
        QVERIFY(resizeByUser(&window, userSize));
    if (layoutFirst) {
        window.addRows(2);
        QTRY_VERIFY(window.height() >= window.minimumSizeHint().height());
    }
    const QSize before = window.size();
    const QPoint topLeft = window.pos();

    window.addRows(10, false);
    ::fitToContent(&window);
    if (!grows) {
        QCOMPARE(window.size(), before);
        return;
    }
    // Its frame (the offscreen platform's is 2 pixels wide) is what is bounded.
    const QRect frame = window.frameGeometry();
    const QSize margins = frame.size() - window.size();
    QCOMPARE(window.size(), window.sizeHint().boundedTo(available().size() - margins));
    QVERIFY(window.height() > before.height());
    // Where it was, but whole in the available area: never re-centred.
    const QPoint wanted(topLeft.x(), qMin(topLeft.y(), available().bottom() + 1 - frame.height()));
    QTRY_COMPARE(window.pos(), wanted);
    QVERIFY2(available().contains(window.frameGeometry()),
             qPrintable(rectText(window.frameGeometry())));
}

void TestWindowSettings::layoutGrowthStaysOnScreen_data()
{
    QTest::addColumn<bool>("acrossTheEdge"); // moved there by the user
    QTest::newRow("near the bottom") << false;
    QTest::newRow("across the bottom edge") << true;
}

void TestWindowSettings::layoutGrowthStaysOnScreen()
{
    QFETCH(bool, acrossTheEdge);
    RowsWindow window(3, false);
    placeDialog(&window, QLatin1String(kGroup), appConfig.winPosKey(), appConfig.winSizeKey());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(placementDone(&window, std::nullopt));
    // Moved by the user, through the window system.
    const QPoint moved(300, acrossTheEdge ? available().bottom() - 40 : 450);
    window.windowHandle()->setFramePosition(moved);
    QTRY_COMPARE(window.pos(), moved);

    window.addRows(10);
    QTRY_VERIFY(window.height() >= window.minimumSizeHint().height());
    const QRect frame = window.frameGeometry();
    if (acrossTheEdge) {
        QCOMPARE(frame.topLeft(), moved);
        return;
    }
    QVERIFY(frame.height() > available().bottom() + 1 - moved.y());
    QTRY_COMPARE(window.pos(), QPoint(300, available().bottom() + 1 - frame.height()));
}

void TestWindowSettings::grownBeforeFramed()
{
    RowsWindow window(3, false);
    placeDialog(&window, QLatin1String(kGroup), appConfig.winPosKey(), appConfig.winSizeKey());
    const QSize placed = window.size();
    window.show();
    // At once, before any event brings the frame.
    window.addRows(10);
    window.layout()->activate();
    QVERIFY(window.height() > placed.height());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize margins = window.frameGeometry().size() - window.size();
    const QPoint centred
        = centeredPosition(placed + margins, QGuiApplication::primaryScreen()->geometry());
    QTRY_COMPARE(window.pos(), centred);
}

void TestWindowSettings::storesOnlyTheUsersSize_data()
{
    QTest::addColumn<QByteArray>("stored"); // the settings file's group
    QTest::addColumn<bool>("kept"); // placed from a place its window keeps, else from the file
    QTest::addColumn<QString>("change");
    QTest::addColumn<QSize>("stores"); // none where invalid, the size shown where empty

    const QByteArray none;
    const QSize nothing;
    const QSize shown(0, 0);
    QTest::newRow("at its opening size") << none << false << "" << nothing;
    QTest::newRow("grown to its content") << none << false << "fit" << nothing;
    QTest::newRow("grown by its layout") << none << false << "layout" << nothing;
    QTest::newRow("grown by its layout, which asks for less again")
        << none << false << "layout and back" << nothing;
    QTest::newRow("maximised and back") << none << false << "maximised" << nothing;
    QTest::newRow("as tall as the screen, bounded again once framed")
        << none << false << "tall" << nothing;
    QTest::newRow("a few pixels off, by the window manager's rounding")
        << none << false << "rounded" << nothing;
    QTest::newRow("never shown") << none << false << "unshown" << nothing;
    QTest::newRow("resized by the user") << none << false << "user" << shown;
    QTest::newRow("resized by the user, then grown by its layout")
        << none << false << "user, layout" << shown;
    const QByteArray small("win_size=250,150\n");
    const QByteArray large("win_size=3000,2000\n");
    const QByteArray tiny("win_size=50,20\n");
    for (bool kept : {false, true}) {
        const QString way = kept ? QStringLiteral(", kept") : QString();
        QTest::newRow(qPrintable("opened at a stored size" + way)) << small << kept << "" << shown;
        QTest::newRow(qPrintable("opened at a stored size, never shown" + way))
            << small << kept << "unshown" << QSize(250, 150);
        // Shown bounded to this screen, or grown to what its contents
        // need: the user's size as stored, for a larger screen.
        QTest::newRow(qPrintable("at a stored size the screen bounds" + way))
            << large << kept << "" << QSize(3000, 2000);
        QTest::newRow(qPrintable("at a stored size the screen bounds, rounded" + way))
            << large << kept << "rounded" << QSize(3000, 2000);
        QTest::newRow(qPrintable("at a stored size below its contents" + way))
            << tiny << kept << "" << QSize(50, 20);
        QTest::newRow(qPrintable("at a stored size the screen bounds, resized by the user" + way))
            << large << kept << "user" << shown;
    }
    QTest::newRow("opened at a stored size of nothing")
        << QByteArray("win_size=0,0\n") << false << "" << nothing;
}

void TestWindowSettings::storesOnlyTheUsersSize()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, kept);
    QFETCH(QString, change);
    QFETCH(QSize, stores);
    const QString sizeKey = appConfig.winSizeKey();
    const QString posKey = appConfig.winPosKey();
    QVERIFY(writeFileBytes(appConfig.configFile(), "[" + QByteArray(kGroup) + "]\n" + stored));
    RowsWindow window(3, false);
    if (change == QLatin1String("tall"))
        window.addRows(60, false);
    QVERIFY(placeAsStored(&window, kept));
    if (change != QLatin1String("unshown")) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(placementDone(&window, std::nullopt));
    }
    if (change.startsWith(QLatin1String("user")))
        QVERIFY(resizeByUser(&window, QSize(260, 120)));
    if (change == QLatin1String("rounded")) {
        // A device pixel of a fractional scale, each way.
        QVERIFY(resizeByUser(&window, window.size() + QSize(-1, 1)));
    } else if (change == QLatin1String("fit")) {
        window.addRows(10, false);
        ::fitToContent(&window);
    } else if (change.contains(QLatin1String("layout"))) {
        window.addRows(10);
        QTRY_VERIFY(window.height() >= window.minimumSizeHint().height());
        if (change.endsWith(QLatin1String("back")))
            window.removeRows(10);
    } else if (change == QLatin1String("maximised")) {
        const QSize normal = window.size();
        window.showMaximized();
        QTRY_VERIFY(window.size() != normal);
        window.showNormal();
        QTRY_COMPARE(window.size(), normal);
    }
    const QSize expected = stores.isValid() && stores.isEmpty() ? window.size() : stores;

    // Each way a window's size is written: a dialog's geometry, a module
    // window's group, a place its window keeps.
    QVERIFY(storeDialogGeometry(&window, QLatin1String(kGroup)));
    QVERIFY(storeWindowGroup(&window, QStringLiteral("WINDOW"), [](IniFile &) {}));
    KeptPlace keeps;
    keeps.keep(&window);
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    const QSize dialogSize = ini.readSize(QLatin1String(kGroup), sizeKey, QSize());
    if (expected.isValid()) {
        QCOMPARE(dialogSize, expected);
        QCOMPARE(ini.readSize(QStringLiteral("WINDOW"), sizeKey, QSize()), expected);
        QCOMPARE(keeps.size, std::optional<QSize>(expected));
    } else {
        // A size of nothing stored before stays as it was: it is none.
        QVERIFY2(
            !dialogSize.isValid() || dialogSize.isEmpty(),
            qPrintable(QStringLiteral("%1x%2").arg(dialogSize.width()).arg(dialogSize.height())));
        QVERIFY(!ini.hasKey(QStringLiteral("WINDOW"), sizeKey));
        QCOMPARE(keeps.size, std::optional<QSize>());
    }
    // Where it was left is stored either way.
    QCOMPARE(ini.readPoint(QStringLiteral("WINDOW"), posKey, QPoint(-1, -1)), window.pos());
    QCOMPARE(keeps.position, std::optional<QPoint>(window.pos()));
}

void TestWindowSettings::storesOnlyTheUsersPlace_data()
{
    QTest::addColumn<QByteArray>("stored"); // the settings file's group
    QTest::addColumn<bool>("kept"); // placed from a place its window keeps, else from the file
    QTest::addColumn<QString>("change");
    QTest::addColumn<QPoint>("stores"); // none where null, where it is shown where (-1,-1)

    const QPoint shown(-1, -1);
    QTest::newRow("centred, no place stored") << QByteArray() << false << "" << shown;
    // As a dialog answered without being shown keeps where it was put.
    QTest::newRow("never shown, no place stored") << QByteArray() << false << "unshown" << shown;
    for (bool kept : {false, true}) {
        const QString way = kept ? QStringLiteral(", kept") : QString();
        QTest::newRow(qPrintable("at a stored place" + way))
            << QByteArray("win_pos=30,40\nwin_size=250,150\n") << kept << "" << QPoint(30, 40);
        QTest::newRow(qPrintable("at a stored place, never shown" + way))
            << QByteArray("win_pos=30,40\n") << kept << "unshown" << QPoint(30, 40);
        // A larger screen's place: moved to lie whole on this one.
        QTest::newRow(qPrintable("at a stored place the screen bounds" + way))
            << QByteArray("win_pos=150,40\nwin_size=3000,2000\n") << kept << "" << QPoint(150, 40);
        QTest::newRow(qPrintable("at a stored place the screen bounds, rounded" + way))
            << QByteArray("win_pos=150,40\nwin_size=3000,2000\n") << kept << "rounded"
            << QPoint(150, 40);
        QTest::newRow(qPrintable("at a stored place the screen bounds, moved by the user" + way))
            << QByteArray("win_pos=150,40\nwin_size=3000,2000\n") << kept << "user" << shown;
        // On a monitor since unplugged: centred on this one.
        QTest::newRow(qPrintable("at a stored place on no screen" + way))
            << QByteArray("win_pos=9000,9000\n") << kept << "" << QPoint(9000, 9000);
        QTest::newRow(qPrintable("at a stored place on no screen, moved by the user" + way))
            << QByteArray("win_pos=9000,9000\n") << kept << "user" << shown;
    }
}

void TestWindowSettings::storesOnlyTheUsersPlace()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, kept);
    QFETCH(QString, change);
    QFETCH(QPoint, stores);
    const QString sizeKey = appConfig.winSizeKey();
    const QString posKey = appConfig.winPosKey();
    QVERIFY(writeFileBytes(appConfig.configFile(), "[" + QByteArray(kGroup) + "]\n" + stored));
    RowsWindow window(3, false);
    QVERIFY(placeAsStored(&window, kept));
    if (change != QLatin1String("unshown")) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(available().contains(window.frameGeometry()));
    }
    if (change == QLatin1String("rounded") || change == QLatin1String("user")) {
        // Through the window system, as the user drags it (by a device
        // pixel of a fractional scale where rounded).
        const QPoint to = window.geometry().topLeft()
            + (change == QLatin1String("user") ? QPoint(37, 23) : QPoint(1, 1));
        window.windowHandle()->setPosition(to);
        QTRY_COMPARE(window.geometry().topLeft(), to);
    }
    const QPoint expected = stores == QPoint(-1, -1) ? window.pos() : stores;

    // Each way a window's place is written: a dialog's geometry, a module
    // window's group, a place its window keeps.
    QVERIFY(storeDialogGeometry(&window, QLatin1String(kGroup)));
    QVERIFY(storeWindowGroup(&window, QStringLiteral("WINDOW"), [](IniFile &) {}));
    KeptPlace keeps;
    keeps.keep(&window);
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    for (const QString &group : {QString::fromLatin1(kGroup), QStringLiteral("WINDOW")}) {
        if (expected.isNull())
            QVERIFY2(!ini.hasKey(group, posKey), qPrintable(group));
        else
            QCOMPARE(ini.readPoint(group, posKey, QPoint(-1, -1)), expected);
    }
    QCOMPARE(keeps.position, expected.isNull() ? std::optional<QPoint>() : expected);
    QCOMPARE(leftPosition(&window, QPoint(-7, -7)), expected.isNull() ? QPoint(-7, -7) : expected);
}

QTEST_MAIN(TestWindowSettings)
#include "tst_windowsettings.moc"
