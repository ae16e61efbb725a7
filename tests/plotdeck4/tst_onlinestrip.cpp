/*
 * Exercises OnlineStrip from outside, through its getters, its header rectangles, its meta-object
 * and the pixels it has drawn. Data rows carry plain values or steps to replay: a StripAction is a
 * callable applied to the strip, an Actions list is worked through one ShowAction at a time. Tests
 * of what stays drawn feed a batch first, take an image, apply the step and compare images.
 * Expected geometry is computed from the time column's rectangle or from font metrics, because the
 * time column's width depends on the font. Each test builds its own strip, so no state passes from
 * one to the next.
 */
#include "metaobjectnames.h"
#include "plotdeck4/onlinestrip.h"
#include "stripfixture.h"

#include <QHBoxLayout>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QtTest>
#include <functional>

// The strip chart's configuration: defaults, signal settings, which signals
// are shown and how the columns are laid out.

namespace {

// One visibility request, stored as data so that a row can hold a whole sequence of them.
struct ShowAction
{
    enum Kind { Show, Hide, All, Only } kind;
    // Goes to the strip unchecked, so rows may hold indexes such as -1 or 9. All takes no index;
    // its rows put 0 here.
    int sig;
};

using Actions = QVector<ShowAction>;
using StripAction = std::function<void(OnlineStrip &)>;

// Asks signal by signal, so the result is in ascending order. QVector comparison is
// order-sensitive, hence the expected lists must be ascending too, whatever the order of the
// actions.
QVector<int> visibleSignals(const OnlineStrip &w)
{
    QVector<int> v;
    for (int i = 0; i < w.signalCount(); ++i)
        if (w.signalShow(i))
            v << i;
    return v;
}

} // namespace

// Test data columns need their types known to Qt's meta-type system. The macro has to stand at
// global scope, outside the anonymous namespace, and before the first addColumn or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(Actions)
Q_DECLARE_METATYPE(StripAction)

class TestOnlineStrip : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order of declaration and pairs a test with its rows by name:
    // x() runs once for each row of x_data(). A rename has to cover both.
    void defaults();
    void metaObjectOffersDesignerNames();
    void signalCountResetsEverySignal();
    void invalidArgumentsAreIgnored_data();
    void invalidArgumentsAreIgnored();
    void gettersOutOfRange_data();
    void gettersOutOfRange();
    void showAndHide_data();
    void showAndHide();
    void unchangedVisibilityKeepsTheStrip_data();
    void unchangedVisibilityKeepsTheStrip();
    void columnsShareTheWidth_data();
    void columnsShareTheWidth();
    void layoutLeavesColumnsTheirMinimum_data();
    void layoutLeavesColumnsTheirMinimum();
};

// The strip is neither shown nor resized here, so this is the state straight after construction.
// The last three calls have no comparison after them; they pass by returning.
void TestOnlineStrip::defaults()
{
    OnlineStrip w;
    QCOMPARE(w.timeUnit(), OnlineStrip::Second);
    QCOMPARE(w.signalCount(), 0);
    QCOMPARE(w.signalShowCount(), 0);
    QCOMPARE(w.baseFreq(), 1000);
    QCOMPARE(w.font(), QApplication::font());
    QCOMPARE(w.bkgColor(), QColor(Qt::black));
    QCOMPARE(w.frgColor(), QColor(Qt::yellow));
    QCOMPARE(w.dataColor(), QColor(Qt::white));
    QVERIFY(w.drawLines());
    QVERIFY(w.optimizeDrawing());
    // With these two attributes Qt erases nothing before a paint event, so the widget has to cover
    // its whole area itself.
    QVERIFY(w.testAttribute(Qt::WA_NoSystemBackground));
    QVERIFY(w.testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(w.hasMouseTracking());
    QVERIFY(w.timeHeaderRect().isNull());
    // Nothing to draw into before the first resize.
    w.updateData(5);
    w.reset();
    w.restart();
}

void TestOnlineStrip::metaObjectOffersDesignerNames()
{
    const QMetaObject &mo = OnlineStrip::staticMetaObject;
    // The comparison is exact in names and order. Form files store properties by name, so renaming
    // one here also breaks existing forms.
    QCOMPARE(designerProperties(mo),
             QStringList({"m_eTimeUnit", "m_nSigCount", "m_Font", "m_crBkg", "m_crFrg", "m_crData",
                          "m_bDrawLines", "m_bOptimizeDrawing"}));
    QCOMPARE(QMetaEnum::fromType<OnlineStrip::TimeUnit>().valueToKey(OnlineStrip::Milisecond),
             "Milisecond");
    QStringList methods;
    // Starting at methodOffset() leaves out what the base classes declare. A new signal, slot or
    // invokable method in OnlineStrip therefore has to be added to the list below.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        methods << QString::fromLatin1(mo.method(i).methodSignature());
    QCOMPARE(methods, QStringList({"sigMouseMove(QPoint)", "sigMouseMove(int,int,qlonglong)",
                                   "sigMousePress(Qt::MouseButton,QPoint)",
                                   "sigMousePress(Qt::MouseButton,int,int,qlonglong)",
                                   "sigMouseRelease(Qt::MouseButton,QPoint)",
                                   "sigMouseRelease(Qt::MouseButton,int,int,qlonglong)",
                                   "sigMouseDoubleClick(Qt::MouseButton,QPoint)",
                                   "sigMouseDoubleClick(Qt::MouseButton,int,int,qlonglong)"}));

    // Designer sets the count and the unit through the properties.
    OnlineStrip w;
    // setProperty() returns true only for a declared property that took the value; a misspelt name
    // would create a dynamic property and return false.
    QVERIFY(w.setProperty("m_nSigCount", 3));
    QCOMPARE(w.signalShowCount(), 3);
    // The enumerator is given as text, so this works only while its key is spelled as checked
    // above.
    QVERIFY(w.setProperty("m_eTimeUnit", "Milisecond"));
    QCOMPARE(w.timeUnit(), OnlineStrip::Milisecond);
}

// A new count starts every signal afresh instead of keeping the old ones and appending to them.
void TestOnlineStrip::signalCountResetsEverySignal()
{
    OnlineStrip w;
    w.setSignalCount(3);
    w.setSignalAmp(1, 50);
    w.setSignalLarge(1, true);
    w.setSignalOffset(1, 7);
    w.setSignalShow(2, false);
    QCOMPARE(w.signalAmplitude(1), 50);
    QVERIFY(w.signalLarge(1));
    QCOMPARE(w.signalInitOffset(1), 7);
    // The initial offset becomes current only at restart().
    QCOMPARE(w.signalOffset(1), 0);
    w.restart();
    QCOMPARE(w.signalOffset(1), 7);

    // Going from 3 to 4 must undo all of the above: signal 1 drops from amplitude 50 to 1 and
    // loses its offsets, and the hidden signal 2 is shown again.
    w.setSignalCount(4);
    QCOMPARE(w.signalShowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(w.signalShow(i));
        QVERIFY(!w.signalLarge(i));
        QCOMPARE(w.signalAmplitude(i), 1);
        QCOMPARE(w.signalOffset(i), 0);
        QCOMPARE(w.signalInitOffset(i), 0);
    }
    // A negative count is ignored altogether: the four signals stay.
    w.setSignalCount(-1);
    QCOMPARE(w.signalCount(), 4);
}

void TestOnlineStrip::invalidArgumentsAreIgnored_data()
{
    // The lambdas below are wrapped in StripAction explicitly, since a row's value must have
    // exactly the column's type and a bare lambda has a type of its own.
    QTest::addColumn<StripAction>("action");

    QTest::newRow("amplitude 0") << StripAction([](OnlineStrip &w) { w.setSignalAmp(0, 0); });
    QTest::newRow("negative amplitude")
        << StripAction([](OnlineStrip &w) { w.setSignalAmp(0, -1000); });
    // The test's strip has two signals, so 2 is the first index past the end and -1 the last one
    // before the start.
    QTest::newRow("amplitude of signal 2")
        << StripAction([](OnlineStrip &w) { w.setSignalAmp(2, 10); });
    QTest::newRow("large of signal -1")
        << StripAction([](OnlineStrip &w) { w.setSignalLarge(-1, true); });
    QTest::newRow("offset of signal 2")
        << StripAction([](OnlineStrip &w) { w.setSignalOffset(2, 5); });
    QTest::newRow("name of signal 2")
        << StripAction([](OnlineStrip &w) { w.setSignalName(2, "x"); });
    QTest::newRow("buffer of signal 2")
        << StripAction([](OnlineStrip &w) { w.setSignalBuffer(2, nullptr); });
    QTest::newRow("show signal 2") << StripAction([](OnlineStrip &w) { w.setSignalShow(2, false); });
    QTest::newRow("show only signal -1")
        << StripAction([](OnlineStrip &w) { w.setSignalShowOnly(-1); });
    QTest::newRow("rate 0") << StripAction([](OnlineStrip &w) { w.setBaseFreq(0); });
    QTest::newRow("negative rate") << StripAction([](OnlineStrip &w) { w.setBaseFreq(-5); });
    QTest::newRow("compression 0")
        << StripAction([](OnlineStrip &w) { w.setTimeCompression(0); });
    QTest::newRow("no new samples") << StripAction([](OnlineStrip &w) { w.updateData(0); });
    QTest::newRow("negative new samples")
        << StripAction([](OnlineStrip &w) { w.updateData(-3); });
}

// Each action leaves the strip and its drawing as it was: the next batch
// lands where it would have.
void TestOnlineStrip::invalidArgumentsAreIgnored()
{
    QFETCH(StripAction, action);

    StripFixture f(2, 101, 30);
    // With lines on, row 1 would also show the stroke coming from the first sample instead of a
    // single pixel.
    f.w.setDrawLines(false);
    f.feed({500});
    const QImage before = f.image();
    action(f.w);
    QCOMPARE(f.w.signalCount(), 2);
    QCOMPARE(f.w.signalShowCount(), 2);
    QCOMPARE(f.w.signalAmplitude(0), 1000);
    QCOMPARE(f.w.signalAmplitude(1), 1000);
    QCOMPARE(f.w.baseFreq(), 1000);
    QCOMPARE(f.image(), before);
    // The getters above don't cover everything an action could disturb, such as the time
    // compression or the next free row. A second sample does: 250 of amplitude 1000 in a 101-pixel
    // column lands at 250 * 100 / 1000 = 25, on row 1 because the first sample took row 0.
    f.feed({250});
    const QImage after = f.image();
    QCOMPARE(f.data(after, 0, 1), QVector<int>{25});
    QCOMPARE(f.data(after, 1, 1), QVector<int>{25});
}

void TestOnlineStrip::gettersOutOfRange_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << 2;
    QTest::newRow("far") << 1000;
}

void TestOnlineStrip::gettersOutOfRange()
{
    QFETCH(int, sig);
    StripFixture f(2, 40, 30);
    f.w.pause(true);
    QVERIFY(!f.w.signalShow(sig));
    QVERIFY(!f.w.signalLarge(sig));
    QCOMPARE(f.w.signalInitOffset(sig), 0);
    QCOMPARE(f.w.signalOffset(sig), 0);
    // 0 can't be mistaken for a real amplitude: a new signal starts at 1 and setSignalAmp()
    // refuses 0. An offset of 0, by contrast, is also an ordinary value.
    QCOMPARE(f.w.signalAmplitude(sig), 0);
    QVERIFY(f.w.signalHeaderRect(sig).isEmpty());
}

void TestOnlineStrip::showAndHide_data()
{
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<QVector<int>>("visible");

    using A = ShowAction;
    QTest::newRow("all") << Actions{} << QVector<int>{0, 1, 2, 3};
    QTest::newRow("hide the first") << Actions{{A::Hide, 0}} << QVector<int>{1, 2, 3};
    QTest::newRow("hide the first two")
        << Actions{{A::Hide, 0}, {A::Hide, 1}} << QVector<int>{2, 3};
    // Same result as the row before, reached in the opposite order: the outcome must not depend on
    // which neighbour goes first.
    QTest::newRow("hide the second, then the first")
        << Actions{{A::Hide, 1}, {A::Hide, 0}} << QVector<int>{2, 3};
    QTest::newRow("hide the last") << Actions{{A::Hide, 3}} << QVector<int>{0, 1, 2};
    QTest::newRow("hide a middle one") << Actions{{A::Hide, 2}} << QVector<int>{0, 1, 3};
    QTest::newRow("hide every one")
        << Actions{{A::Hide, 1}, {A::Hide, 3}, {A::Hide, 0}, {A::Hide, 2}} << QVector<int>{};
    QTest::newRow("hide every one, show one")
        << Actions{{A::Hide, 0}, {A::Hide, 1}, {A::Hide, 2}, {A::Hide, 3}, {A::Show, 2}}
        << QVector<int>{2};
    QTest::newRow("hide the ends, show the first")
        << Actions{{A::Hide, 0}, {A::Hide, 3}, {A::Show, 0}} << QVector<int>{0, 1, 2};
    QTest::newRow("hide twice") << Actions{{A::Hide, 1}, {A::Hide, 1}} << QVector<int>{0, 2, 3};
    QTest::newRow("show only") << Actions{{A::Only, 2}} << QVector<int>{2};
    QTest::newRow("show only, then another")
        << Actions{{A::Only, 2}, {A::Only, 0}} << QVector<int>{0};
    // Only narrows the set to signal 1, then Show adds 3 to it, giving 1 and 3; a later Only would
    // replace the set instead.
    QTest::newRow("show only, then show")
        << Actions{{A::Only, 1}, {A::Show, 3}} << QVector<int>{1, 3};
    QTest::newRow("show only, hide it") << Actions{{A::Only, 1}, {A::Hide, 1}} << QVector<int>{};
    QTest::newRow("show all") << Actions{{A::Hide, 0}, {A::Only, 3}, {A::All, 0}}
                              << QVector<int>{0, 1, 2, 3};
    // 4 is the first index past the end. An Only with a bad index must not hide the others on its
    // way to being ignored.
    QTest::newRow("out of range") << Actions{{A::Hide, 4}, {A::Only, -1}, {A::Show, 9}}
                                  << QVector<int>{0, 1, 2, 3};
}

// The visible columns follow one another from the time column to the right
// edge, and the minimum size makes room for 25 pixels each.
void TestOnlineStrip::showAndHide()
{
    QFETCH(Actions, actions);
    QFETCH(QVector<int>, visible);

    StripFixture f(4, 60, 150);
    // The strip's own minimum size again.
    f.w.setSignalCount(4);
    // No events are processed between these calls and the checks below, so the rectangles and the
    // minimum size must be up to date as soon as they are asked for.
    for (const ShowAction &a : actions) {
        switch (a.kind) {
        case ShowAction::Show:
            f.w.setSignalShow(a.sig, true);
            break;
        case ShowAction::Hide:
            f.w.setSignalShow(a.sig, false);
            break;
        case ShowAction::All:
            f.w.setSignalShowAll();
            break;
        case ShowAction::Only:
            f.w.setSignalShowOnly(a.sig);
            break;
        }
    }
    QCOMPARE(visibleSignals(f.w), visible);
    QCOMPARE(f.w.signalShowCount(), visible.size());
    const QRect time = f.w.timeHeaderRect();
    // The 25 pixels include the column's separator, and the + 1 turns the coordinate right() into
    // a width. With right() at 59 and three visible signals the minimum is 59 + 75 + 1 = 135; with
    // none it is just the time column, 60.
    QCOMPARE(f.w.minimumSize(),
             QSize(time.right() + 25 * visible.size() + 1, time.bottom() + 101));
    // right() is the last pixel inside a QRect, so right() + 1 is the separator and right() + 2
    // the next column's first pixel.
    int x = time.right() + 2;
    for (int sig : visible) {
        QCOMPARE(f.w.signalHeaderRect(sig).left(), x);
        x = f.w.signalHeaderRect(sig).right() + 2;
    }
    // After the loop x - 2 is the last visible column's right edge. With no column it would still
    // be the time column's, which need not reach the strip's edge.
    if (!visible.isEmpty())
        QCOMPARE(x - 2, f.w.width() - 1);
    // A hidden signal keeps its index but has an empty rectangle.
    for (int sig = 0; sig < 4; ++sig)
        QCOMPARE(f.w.signalHeaderRect(sig).isEmpty(), !visible.contains(sig));
}

void TestOnlineStrip::unchangedVisibilityKeepsTheStrip_data()
{
    QTest::addColumn<StripAction>("setup");
    QTest::addColumn<StripAction>("action");

    // Typed as StripAction so that rows without preparation can still fill the setup column.
    const StripAction none = [](OnlineStrip &) {};
    QTest::newRow("show a shown signal")
        << none << StripAction([](OnlineStrip &w) { w.setSignalShow(1, true); });
    QTest::newRow("hide a hidden signal")
        << StripAction([](OnlineStrip &w) { w.setSignalShow(1, false); })
        << StripAction([](OnlineStrip &w) { w.setSignalShow(1, false); });
    QTest::newRow("show all when all are shown")
        << none << StripAction([](OnlineStrip &w) { w.setSignalShowAll(); });
    QTest::newRow("show only the only one")
        << StripAction([](OnlineStrip &w) { w.setSignalShowOnly(2); })
        << StripAction([](OnlineStrip &w) { w.setSignalShowOnly(2); });
}

// A change of the visible signals rebuilds the layout and clears the strip;
// a request that changes nothing keeps what is drawn.
void TestOnlineStrip::unchangedVisibilityKeepsTheStrip()
{
    QFETCH(StripAction, setup);
    QFETCH(StripAction, action);

    StripFixture f(3, 60, 150);
    // Runs before the batch, because a setup that really changes the visibility would clear what
    // was drawn.
    setup(f.w);
    f.feed({500, 600, 700});
    const QImage drawn = f.image();
    action(f.w);
    QCOMPARE(f.image(), drawn);
    // The counter-check: toggling signal 0 is a real change in each row, hiding it in the first
    // three and showing it after "show only". It proves that the image comparison above can fail.
    f.w.setSignalShow(0, !f.w.signalShow(0));
    QVERIFY(f.image() != drawn);
}

void TestOnlineStrip::columnsShareTheWidth_data()
{
    QTest::addColumn<int>("signalCount");
    // Must stay below the signal count, or the columns themselves would grow by a pixel. 6 over
    // with 7 signals is the largest possible remainder.
    QTest::addColumn<int>("extra"); // pixels that do not divide evenly

    QTest::newRow("1 signal") << 1 << 0;
    QTest::newRow("3 signals, even") << 3 << 0;
    QTest::newRow("3 signals, 2 over") << 3 << 2;
    QTest::newRow("7 signals, 6 over") << 7 << 6;
}

// Equal columns, 1-pixel separators, the last column ending at the right
// edge; the pixels that do not divide evenly widen the time column.
void TestOnlineStrip::columnsShareTheWidth()
{
    QFETCH(int, signalCount);
    QFETCH(int, extra);

    StripFixture f(signalCount, 50, 120);
    // The time column's own width: its header or its widest time, whichever is wider.
    const QFontMetrics fm(f.w.font(), &f.w);
    const int timeWidth = qMax(fm.horizontalAdvance("Time [s]"), fm.horizontalAdvance("99:99:99"));
    // Each signal takes 51 pixels, 50 for the column and 1 for its separator. With 3 signals and 2
    // over, 155 pixels are left beside the time column's own width: 155 / 3 gives 51, and the
    // remaining 2 go to the time column.
    f.w.resize(timeWidth + signalCount * 51 + extra, f.w.height());
    QApplication::processEvents();
    QCOMPARE(f.w.timeHeaderRect().right(), timeWidth + extra - 1);
    QCOMPARE(f.w.signalHeaderRect(0).left(), timeWidth + extra + 1);
    for (int i = 0; i < signalCount; ++i) {
        QCOMPARE(f.w.signalHeaderRect(i).width(), 50);
        if (i > 0)
            QCOMPARE(f.w.signalHeaderRect(i).left(), f.w.signalHeaderRect(i - 1).right() + 2);
    }
    QCOMPARE(f.w.signalHeaderRect(signalCount - 1).right(), f.w.width() - 1);
    // Header cells end one row above the header line, at 3/2 of the font height.
    const int headerHeight = QFontMetrics(f.w.font(), &f.w).height() * 3 / 2;
    QCOMPARE(f.w.signalHeaderRect(0).bottom(), headerHeight - 2);
    QCOMPARE(f.w.timeHeaderRect().bottom(), headerHeight - 2);
}

void TestOnlineStrip::layoutLeavesColumnsTheirMinimum_data()
{
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<OnlineStrip::TimeUnit>("unit");
    QTest::addColumn<bool>("unitWhenShown"); // the unit changes once laid out
    QTest::addColumn<int>("pointSize"); // 0: the application font

    QTest::newRow("1 signal") << 1 << OnlineStrip::Second << false << 0;
    QTest::newRow("4 signals") << 4 << OnlineStrip::Second << false << 0;
    QTest::newRow("4 signals, milliseconds") << 4 << OnlineStrip::Milisecond << false << 0;
    QTest::newRow("7 signals, hours") << 7 << OnlineStrip::Hour << false << 0;
    QTest::newRow("milliseconds once shown") << 4 << OnlineStrip::Milisecond << true << 0;
    // A form sets the font after the signal count.
    QTest::newRow("large font") << 4 << OnlineStrip::Second << false << 24;
}

// In a layout beside a widget that takes all it can get, as in a form, the
// strip keeps the minimum it asks for once its time column is measured:
// 25 pixels for each column, separator included.
void TestOnlineStrip::layoutLeavesColumnsTheirMinimum()
{
    QFETCH(int, signalCount);
    QFETCH(OnlineStrip::TimeUnit, unit);
    QFETCH(bool, unitWhenShown);
    QFETCH(int, pointSize);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // Created without a parent; addWidget() below hands it to the window, which deletes it along
    // with the layout.
    auto *strip = new OnlineStrip;
    strip->setSignalCount(signalCount);
    if (!unitWhenShown)
        strip->setTimeUnit(unit);
    if (pointSize > 0) {
        QFont font = strip->font();
        font.setPointSize(pointSize);
        strip->setFont(font);
    }
    layout->addWidget(strip);
    auto *greedy = new QWidget;
    // Expanding takes up the spare width, which pushes the strip towards its minimum. Without this
    // neighbour the strip could simply be wide, and a minimum that is too small would go
    // unnoticed.
    greedy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    greedy->setMinimumWidth(200);
    layout->addWidget(greedy);
    window.resize(500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A changed minimum size reaches the parent layout through a posted event, so the strip gets
    // its final width only once events have been processed. The same holds after the unit change
    // below.
    QApplication::processEvents();
    if (unitWhenShown) {
        strip->setTimeUnit(unit);
        QApplication::processEvents();
    }

    const QRect time = strip->timeHeaderRect();
    // Rules out a time column that was never laid out: a null rectangle has width 0 and right()
    // -1, and the sums below would then be built on nothing.
    QVERIFY(time.width() > 20);
    QCOMPARE(strip->minimumSize(),
             QSize(time.right() + 25 * signalCount + 1, time.bottom() + 101));
    // 25 pixels less the separator leave 24 for the column itself. It may be wider, as the layout
    // is free to give the strip more than its minimum.
    for (int i = 0; i < signalCount; ++i)
        QVERIFY2(strip->signalHeaderRect(i).width() >= 24,
                 qPrintable(QString::number(strip->signalHeaderRect(i).width())));
}

// Creates the QApplication that widgets need before it runs the slots.
QTEST_MAIN(TestOnlineStrip)
#include "tst_onlinestrip.moc"
