// Windows placed from the settings and from the places their windows keep:
// any number a settings file holds gives a window whole on the screen, a
// default size is the least a dialog opens at, and a window that opened at
// its opening size follows its content. (Frames, which the offscreen
// platform has none of, are checked in tests/app/tst_windowmanager.)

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
#include <QtTest>
#include <memory>

namespace {

const char kGroup[] = "PLACED";

// A window of rows that ask for 20 pixels each and take what they get, in a
// scroll panel where asked.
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

    void addRows(int rows)
    {
        for (int i = 0; i < rows; ++i)
            m_rows->addItem(new QSpacerItem(200, 20));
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
    // Only a window still at the size the rule gave it grows with its content.
    void fitToContent_data();
    void fitToContent();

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
    if (kept) {
        IniFile ini;
        QVERIFY(ini.load(appConfig.configFile()));
        ini.setGroup(QLatin1String(kGroup));
        KeptPlace place;
        place.read(ini, appConfig.winPosKey(), appConfig.winSizeKey());
        place.restore(&window);
    } else {
        placeDialog(&window, QLatin1String(kGroup), appConfig.winPosKey(), appConfig.winSizeKey());
    }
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
    QTest::addColumn<bool>("resizedByUser");
    QTest::addColumn<bool>("grows");

    QTest::newRow("opened at its opening size") << QByteArray() << false << true;
    QTest::newRow("opened at its opening size, then resized") << QByteArray() << true << false;
    QTest::newRow("opened at a stored size") << QByteArray("win_size=250,150\n") << false << false;
    QTest::newRow("opened at its stored position")
        << QByteArray("win_pos=300,20\n") << false << true;
}

void TestWindowSettings::fitToContent()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, resizedByUser);
    QFETCH(bool, grows);
    QVERIFY(writeFileBytes(appConfig.configFile(), "[" + QByteArray(kGroup) + "]\n" + stored));
    RowsWindow window(3, false);
    placeDialog(&window, QLatin1String(kGroup), appConfig.winPosKey(), appConfig.winSizeKey());
    const bool centred = !stored.startsWith("win_pos");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (resizedByUser)
        window.resize(window.size() + QSize(10, 10));
    const QSize before = window.size();

    window.addRows(10);
    ::fitToContent(&window);
    if (!grows) {
        QCOMPARE(window.size(), before);
        return;
    }
    // Its frame (the offscreen platform's is 2 pixels wide) is what is bounded and centred.
    const QRect frame = window.frameGeometry();
    const QSize margins = frame.size() - window.size();
    QCOMPARE(window.size(), window.sizeHint().boundedTo(available().size() - margins));
    QVERIFY(window.height() > before.height());
    // A shown window moves with the platform's next events.
    if (centred)
        QTRY_COMPARE(window.pos(),
                     centeredPosition(frame.size(), QGuiApplication::primaryScreen()->geometry()));
    else
        QTRY_COMPARE(window.pos(), QPoint(300, 20));
    QVERIFY2(available().contains(window.frameGeometry()),
             qPrintable(rectText(window.frameGeometry())));
}

QTEST_MAIN(TestWindowSettings)
#include "tst_windowsettings.moc"
