#include "mouseinput.h"
#include "paintcounter.h"
#include "plotdeck4/onlinestrip.h"
#include "stripfixture.h"

#include <QSignalSpy>
#include <QtTest>

// What the strip chart reports about the pointer, and how pausing freezes
// the display and those reports.

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

enum class Action { Move, Press, Release, DoubleClick };

// The two signals of one action: the widget position and the signal position.
struct ActionSpies
{
    QSignalSpy point;
    QSignalSpy position;

    ActionSpies(OnlineStrip *w, Action a)
        : point(w, pointSignal(a))
        , position(w, positionSignal(a))
    {
    }

    static const char *pointSignal(Action a)
    {
        switch (a) {
        case Action::Press:
            return SIGNAL(sigMousePress(Qt::MouseButton, QPoint));
        case Action::Release:
            return SIGNAL(sigMouseRelease(Qt::MouseButton, QPoint));
        case Action::DoubleClick:
            return SIGNAL(sigMouseDoubleClick(Qt::MouseButton, QPoint));
        case Action::Move:
            break;
        }
        return SIGNAL(sigMouseMove(QPoint));
    }

    static const char *positionSignal(Action a)
    {
        switch (a) {
        case Action::Press:
            return SIGNAL(sigMousePress(Qt::MouseButton, int, int, qint64));
        case Action::Release:
            return SIGNAL(sigMouseRelease(Qt::MouseButton, int, int, qint64));
        case Action::DoubleClick:
            return SIGNAL(sigMouseDoubleClick(Qt::MouseButton, int, int, qint64));
        case Action::Move:
            break;
        }
        return SIGNAL(sigMouseMove(int, int, qint64));
    }
};

void act(QWidget *w, Action a, const QPoint &pos)
{
    switch (a) {
    case Action::Move:
        MouseInput::move(w, pos);
        break;
    case Action::Press:
        QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, pos);
        break;
    case Action::Release:
        QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, pos);
        break;
    case Action::DoubleClick:
        QTest::mouseDClick(w, Qt::RightButton, Qt::NoModifier, pos);
        break;
    }
}

// The signal position reported for a move to pos, or {} when nothing is emitted.
QList<QVariant> moveReport(StripFixture &f, const QPoint &pos)
{
    QSignalSpy spy(&f.w, SIGNAL(sigMouseMove(int, int, qint64)));
    MouseInput::move(&f.w, pos);
    return spy.isEmpty() ? QList<QVariant>() : spy.takeFirst();
}

QList<QVariant> report(int sig, int value, qint64 sample)
{
    return {sig, value, sample};
}

// Two columns 101 pixels wide, a frame of 2 pixels, compression 3, 30
// samples drawn; signal 0 shows 1000 .. 2000, signal 1 shows 0 .. 1000.
struct PointerFixture : StripFixture
{
    PointerFixture()
        : StripFixture(2, 101, 40, 2)
    {
        w.setTimeCompression(3);
        w.setSignalOffset(0, 1000);
        w.restart();
        feed(QVector<int>(30, 1500));
    }
};

} // namespace

Q_DECLARE_METATYPE(Action)

class TestOnlineStripMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pointerPositions_data();
    void pointerPositions();
    void nothingIsReportedWithoutVisibleSignals();
    void pausedStripShowsTheFrozenImage();
    void pausedStripReportsFrozenValues();
    void relayoutWhilePausedShowsTheEmptyStrip_data();
    void relayoutWhilePausedShowsTheEmptyStrip();
    void sampleNumbersPassTheIntRange();
};

void TestOnlineStripMouse::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
}

void TestOnlineStripMouse::pointerPositions_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QList<QVariant>>("position");

    const struct
    {
        Action action;
        const char *name;
    } actions[] = {{Action::Move, "move"},
                   {Action::Press, "press"},
                   {Action::Release, "release"},
                   {Action::DoubleClick, "double click"}};
    for (const auto &a : actions) {
        QTest::addRow("%s, bottom row", a.name)
            << a.action << "bottom" << true << report(0, 1500, 30);
        QTest::addRow("%s, one row up", a.name)
            << a.action << "up" << true << report(0, 1500, 27);
        QTest::addRow("%s, right edge of the second column", a.name)
            << a.action << "right" << true << report(1, 1000, 30);
        QTest::addRow("%s, header row", a.name)
            << a.action << "header" << true << report(-1, 0, 0);
        QTest::addRow("%s, time column", a.name)
            << a.action << "time" << true << report(-1, 0, 0);
        QTest::addRow("%s, separator", a.name)
            << a.action << "separator" << true << report(-1, 0, 0);
        QTest::addRow("%s, frame", a.name) << a.action << "frame" << false << QList<QVariant>();
    }
}

void TestOnlineStripMouse::pointerPositions()
{
    QFETCH(Action, action);
    QFETCH(QString, where);
    QFETCH(bool, emitted);
    QFETCH(QList<QVariant>, position);

    PointerFixture f;
    const QRect c0 = f.column(0), c1 = f.column(1);
    const QPoint pos = where == "bottom" ? QPoint(c0.left() + 50, c0.bottom())
        : where == "up"                  ? QPoint(c0.left() + 50, c0.bottom() - 1)
        : where == "right"               ? QPoint(c1.right(), c1.bottom())
        : where == "header"              ? QPoint(c0.left() + 50, f.w.contentsRect().top() + 2)
        : where == "time"                ? QPoint(f.w.contentsRect().left() + 3, c0.top() + 10)
        : where == "separator"           ? QPoint(c0.right() + 1, c0.top() + 10)
                                         : QPoint(1, 20);

    ActionSpies spies(&f.w, action);
    act(&f.w, action, pos);
    QCOMPARE(spies.point.count(), emitted ? 1 : 0);
    QCOMPARE(spies.position.count(), emitted ? 1 : 0);
    if (!emitted)
        return;
    QList<QVariant> point = spies.point.takeFirst();
    QCOMPARE(point.last().toPoint(), pos);
    QList<QVariant> got = spies.position.takeFirst();
    if (action != Action::Move) {
        QCOMPARE(point.first().value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(got.takeFirst().value<Qt::MouseButton>(), Qt::RightButton);
    }
    QCOMPARE(got, position);
}

void TestOnlineStripMouse::nothingIsReportedWithoutVisibleSignals()
{
    PointerFixture f;
    f.w.setSignalShow(0, false);
    f.w.setSignalShow(1, false);
    ActionSpies spies(&f.w, Action::Press);
    act(&f.w, Action::Press, f.w.rect().center());
    QCOMPARE(spies.point.count(), 0);
    QCOMPARE(moveReport(f, f.w.rect().center()), QList<QVariant>());
}

// Batches drawn while paused do not reach the display until it resumes.
void TestOnlineStripMouse::pausedStripShowsTheFrozenImage()
{
    PointerFixture f;
    const QImage frozen = f.image();
    f.w.pause(true);
    f.w.pause(true);
    f.feed(QVector<int>(6, 1200));
    QCOMPARE(f.image(), frozen);
    f.w.pause(false);
    const QImage live = f.image();
    QVERIFY(live != frozen);
    QCOMPARE(f.ink(live, 0, 11), QVector<int>{20});
}

// While paused, positions use the offsets, amplitudes and sample count of
// the moment of pausing, also after a large signal's window moved.
void TestOnlineStripMouse::pausedStripReportsFrozenValues()
{
    PointerFixture f;
    f.w.setSignalLarge(0, true);
    const QPoint bottom(f.column(0).left() + 50, f.column(0).bottom());
    QCOMPARE(moveReport(f, bottom), report(0, 1500, 30));
    f.w.pause(true);
    f.feed({9000, 9000, 9000});
    QCOMPARE(f.w.signalOffset(0), 1000);
    QCOMPARE(moveReport(f, bottom), report(0, 1500, 30));
    f.w.pause(false);
    QCOMPARE(f.w.signalOffset(0), 8500);
    QCOMPARE(moveReport(f, bottom), report(0, 9000, 33));
}

void TestOnlineStripMouse::relayoutWhilePausedShowsTheEmptyStrip_data()
{
    QTest::addColumn<bool>("hours"); // else a resize
    QTest::newRow("resize") << false;
    // The batch that reaches 100 hours at 1 kHz widens the time column: the
    // columns move, and the frozen picture of the old ones would no longer
    // match the positions reported against them.
    QTest::newRow("hours gain a digit") << true;
}

// A layout made anew while paused shows the empty strip in that layout.
void TestOnlineStripMouse::relayoutWhilePausedShowsTheEmptyStrip()
{
    QFETCH(bool, hours);
    // Rows enough for the minimum height, which a larger time column renews.
    StripFixture f(2, 101, 120);
    const auto inkRows = [&f](const QImage &img) {
        int rows = 0;
        for (int r = 0; r < f.rows(); ++r)
            rows += f.ink(img, 0, r).isEmpty() ? 0 : 1;
        return rows;
    };
    if (hours) {
        // Up to just before 100 hours at 1 kHz without drawing.
        for (int i = 0; i < f.w.signalCount(); ++i)
            f.w.setSignalBuffer(i, nullptr);
        for (qint64 left = qint64(100) * 3600 * 1000 - 60; left > 0; left -= 1 << 30)
            f.w.updateData(int(qMin<qint64>(left, 1 << 30)));
        for (int i = 0; i < f.w.signalCount(); ++i)
            f.w.setSignalBuffer(i, f.buffers[i].data());
    }
    f.feed(QVector<int>(30, 500));
    const QRect before = f.column(0);
    QVERIFY(inkRows(f.image()) > 0);
    f.w.pause(true);
    PaintCounter painted(&f.w);
    if (hours)
        f.feed(QVector<int>(60, 500));
    else
        f.fit(90, 120);
    // Shown at once, not at whatever paints the widget next.
    QVERIFY(painted.paints() > 0);
    // The batch alone laid the strip out anew: no resize did.
    if (hours)
        QCOMPARE(f.column(0).height(), before.height());
    QVERIFY(f.column(0).left() != before.left() || f.column(0).width() != before.width());
    const QImage img = f.image();
    QCOMPARE(inkRows(img), 0);
    // The separator left of the first column stands where it now is.
    QCOMPARE(img.pixelColor(f.column(0).left() - 1, f.column(0).center().y()), QColor(Qt::yellow));
    // Drawing goes on behind the frozen, empty display.
    f.feed({500});
    QCOMPARE(f.image(), img);
}

// 25 days at 1 kHz: the count since restart() passes 2^31 and the pointer
// still reports the sample under it.
void TestOnlineStripMouse::sampleNumbersPassTheIntRange()
{
    StripFixture f(1, 50, 40);
    const int batch = 1 << 24;
    QVector<int> samples(batch, 500);
    f.w.setSignalBuffer(0, samples.data());
    const int batches = 129;
    for (int i = 0; i < batches; ++i)
        f.w.updateData(batch);
    const qint64 total = qint64(batches) * batch;
    QVERIFY(total > std::numeric_limits<int>::max());
    const QRect c = f.column(0);
    const QList<QVariant> bottom = moveReport(f, QPoint(c.left() + 10, c.bottom()));
    QCOMPARE(bottom.size(), 3);
    QCOMPARE(bottom.at(2).toLongLong(), total);
    const QList<QVariant> up = moveReport(f, QPoint(c.left() + 10, c.bottom() - 5));
    QCOMPARE(up.at(2).toLongLong(), total - 5);
    f.w.pause(true);
    f.w.updateData(batch);
    QCOMPARE(moveReport(f, QPoint(c.left() + 10, c.bottom())).at(2).toLongLong(), total);
}

QTEST_MAIN(TestOnlineStripMouse)
#include "tst_onlinestripmouse.moc"
