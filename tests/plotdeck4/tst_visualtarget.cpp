/*
 * Tests VisualTarget through its public interface, its meta-object and the pixels it paints.
 * Helper functions build a 42 x 22 widget and one-colour pixmaps, and the pixel tests render the
 * widget over a background and compare chosen points with coordinates worked out for that size.
 * The repaint test instead runs one action from a table under a paint counter. Size, colours and
 * coordinates are shared constants, so changing one of them shifts the expectations of several
 * tests at once.
 */
#include "metaobjectnames.h"
#include "paintcounter.h"
#include "plotdeck4/visualtarget.h"
#include "polishtranslation.h"
#include "widgetimage.h"

#include <QMetaEnum>
#include <QtTest>
#include <functional>
#include <limits>
#include <memory>

using TargetAction = std::function<void(VisualTarget &)>;
// Needed before TargetAction can be a test data column: QTest::addColumn and QFETCH work through
// QMetaType. The macro has to stand at global scope, so it is kept outside the unnamed namespace.
Q_DECLARE_METATYPE(TargetAction)

namespace {

// These colours are chosen against each other: background and fill have no green at all, while
// line has 160. filledShapes finds the outline by its green part, so a new background or fill must
// keep green at 0.
const QColor background(255, 0, 255);
const QColor fill(0, 0, 200);
const QColor line(0, 160, 0);

// A 42 x 22 target: the square runs from (11, 1) to (30, 20), centre (20, 10).
const int sqLeft = 11, sqTop = 1, sqRight = 30, sqBottom = 20, cx = 20, cy = 10;

// Gives both states the same line colour but different fill colours, and sets only the active
// shape. Line width and gap keep their defaults of 2 and 0, on which the expected pixels of the
// line and gap tests depend.
std::unique_ptr<VisualTarget> target(VisualTarget::Shape shape)
{
    auto t = std::make_unique<VisualTarget>(fill, QColor(90, 90, 0), line);
    t->setActiveShape(shape);
    t->resize(42, 22);
    return t;
}

// A new QPixmap holds undefined pixels until it is filled. A pixmap also needs a running GUI
// application, so the tests make theirs on demand and not as namespace constants.
QPixmap solid(const QSize &size, const QColor &color)
{
    QPixmap p(size);
    p.fill(color);
    return p;
}

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. A slot whose name ends in
// _data is not a test itself: it fills the table for the slot of the same name, which then runs
// once per row.
class TestVisualTarget : public QObject
{
    Q_OBJECT
private slots:
    void constructors();
    void metaObjectOffersDesignerNames();
    void shapeTexts_data();
    void shapeTexts();
    void shapeTextsInPolish();
    void repaintsOnlyWhenTheShownLookChanges_data();
    void repaintsOnlyWhenTheShownLookChanges();
    void negativeSizesAreIgnored();
    void frameKeepsItsOwnLineWidth();
    void inactiveLookShowsAfterToggle();
    void resets();
    void pictureKeepsItsShape_data();
    void pictureKeepsItsShape();
    void missingPictureShowsEmblem();
    void crossWithGapLeavesCentreFree();
    void gapLargerThanSideCountsAsSide();
    void lineShapes_data();
    void lineShapes();
    void filledShapes_data();
    void filledShapes();
    void disabledTargetIsGrey_data();
    void disabledTargetIsGrey();
};

// Goes from the fullest constructor to the plainest, checking what fills the place of each colour
// left out: one line colour serves both states, and black is used when none is given.
void TestVisualTarget::constructors()
{
    VisualTarget three(Qt::red, Qt::blue, Qt::yellow);
    QCOMPARE(three.getActiveColor(), QColor(Qt::red));
    QCOMPARE(three.getInactiveColor(), QColor(Qt::blue));
    QCOMPARE(three.getActiveLineColor(), QColor(Qt::yellow));
    QCOMPARE(three.getInactiveLineColor(), QColor(Qt::yellow));

    VisualTarget two(Qt::red, Qt::blue);
    QCOMPARE(two.getInactiveLineColor(), QColor(Qt::black));

    // Without an inactive colour, the active one is darkened to a third: blue 255 becomes 85. The
    // default green below follows the same rule.
    VisualTarget one(QColor(0, 0, 255));
    QCOMPARE(one.getInactiveColor(), QColor(0, 0, 85));

    QWidget parent;
    VisualTarget plain(&parent);
    QCOMPARE(plain.parentWidget(), &parent);
    QCOMPARE(plain.getActiveColor(), QColor(0, 255, 0));
    QCOMPARE(plain.getInactiveColor(), QColor(0, 85, 0));
    QCOMPARE(plain.getActiveLineColor(), QColor(Qt::black));
    QVERIFY(plain.isActive());
    QVERIFY(!plain.isInactive());
    QCOMPARE(plain.getActiveShape(), VisualTarget::Cross);
    QCOMPARE(plain.getInactiveShape(), VisualTarget::Cross);
    QCOMPARE(plain.getActiveLineWidth(), 2);
    QCOMPARE(plain.getInactiveLineWidth(), 2);
    QCOMPARE(plain.getActiveGapSize(), 0);
    QCOMPARE(plain.getInactiveGapSize(), 0);
    QVERIFY(plain.getActivePicture().isNull());
    QCOMPARE(plain.frameStyle(), 0);
    QCOMPARE(plain.minimumSize(), QSize(20, 20));
}

void TestVisualTarget::metaObjectOffersDesignerNames()
{
    // The list comparison is sensitive to order as well as names, so moving a property declaration
    // fails here just as renaming one does.
    const QMetaObject &mo = VisualTarget::staticMetaObject;
    QCOMPARE(designerProperties(mo),
             QStringList({"m_eState", "activeShape", "activeColor", "activeLineColor",
                          "activeLineWidth", "activeGapSize", "activePicture", "inactiveShape",
                          "inactiveColor", "inactiveLineColor", "inactiveLineWidth",
                          "inactiveGapSize", "inactivePicture"}));
    // Ties the enum to shapeCount(): a shape added to one without the other fails here.
    QCOMPARE(QMetaEnum::fromType<VisualTarget::Shape>().keyCount(), VisualTarget::shapeCount());
    QCOMPARE(QMetaEnum::fromType<VisualTarget::Shape>().valueToKey(VisualTarget::Circle3D),
             "Circle3D");
    QCOMPARE(QMetaEnum::fromType<VisualTarget::State>().valueToKey(VisualTarget::Inactive),
             "Inactive");

    VisualTarget t;
    // setProperty() returns true only for a declared property that accepts the value. A misspelt
    // name would create a dynamic property and return false, so the result is worth checking.
    QVERIFY(t.setProperty("activePicture", solid(QSize(4, 4), Qt::red)));
    QCOMPARE(t.getActivePicture().size(), QSize(4, 4));
    QVERIFY(t.setProperty("inactiveShape", QVariant::fromValue(VisualTarget::Square3D)));
    QCOMPARE(t.getInactiveShape(), VisualTarget::Square3D);
}

void TestVisualTarget::shapeTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    const char *names[] = {"Horizontal line", "Vertical line", "Cross",     "Cross with gap",
                           "Crosshair",       "Circle",        "Square",    "Circle 3D",
                           "Square 3D",       "Picture"};
    // Row i pairs the enum value i with its text, so the order of names must follow the order of
    // the Shape values.
    for (int i = 0; i < 10; ++i)
        QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
    // The index 10 equals shapeCount() yet is expected to get the text for an unknown shape,
    // number included. From 11 up, and below 0, the text for an invalid index is expected instead.
    QTest::newRow("10") << 10 << "Unknown shape (10)";
    QTest::newRow("11") << 11 << "Invalid visual target shape index";
    QTest::newRow("-1") << -1 << "Invalid visual target shape index";
}

void TestVisualTarget::shapeTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(VisualTarget::shapeText(index), text);
    // The overloads for int and Shape agree only from 0 to 10. Outside that range the int overload
    // reports an invalid index, while the Shape overload still names the number, as the check with
    // -3 shows.
    if (index >= 0 && index <= 10)
        QCOMPARE(VisualTarget::shapeText(VisualTarget::Shape(index)), text);
    QCOMPARE(VisualTarget::shapeCount(), 10);
    QCOMPARE(VisualTarget::shapeText(VisualTarget::Shape(-3)), QString("Unknown shape (-3)"));
}

void TestVisualTarget::shapeTextsInPolish()
{
    // Declared outside the block so that the texts outlive the translation object. They have to be
    // fetched inside it, because the translation is looked up when shapeText() is called.
    QString gap, unknown, invalid;
    {
        PolishTranslation polish("vexashare4_pl");
        QVERIFY2(polish.isInstalled(), qPrintable(polish.path()));
        gap = VisualTarget::shapeText(VisualTarget::CrossWithGap);
        unknown = VisualTarget::shapeText(10);
        invalid = VisualTarget::shapeText(11);
    }
    QCOMPARE(gap, QString::fromUtf8("Krzyż z przerwą"));
    QCOMPARE(unknown, QString::fromUtf8("Nieznany kształt (10)"));
    QCOMPARE(invalid, QString::fromUtf8("Nieprawidłowy indeks kształtu celu wzrokowego"));
}

void TestVisualTarget::repaintsOnlyWhenTheShownLookChanges_data()
{
    QTest::addColumn<TargetAction>("action");
    QTest::addColumn<int>("paints");

    using T = VisualTarget;
    // Each row starts from an active cross with line width 2 and gap 0, as target() builds it.
    // Rows expecting 0 paints either set a value already in place, pass a refused value or change
    // something not on show. The explicit TargetAction wrapper gives the lambda the exact type of
    // the column, which Qt Test checks.
    QTest::newRow("same state") << TargetAction([](T &t) { t.setState(T::Active); }) << 0;
    QTest::newRow("new state") << TargetAction([](T &t) { t.setStateInactive(true); }) << 1;
    QTest::newRow("active(true) when active")
        << TargetAction([](T &t) { t.setStateActive(true); }) << 0;
    QTest::newRow("reset state when active") << TargetAction([](T &t) { t.resetState(); }) << 0;
    QTest::newRow("toggle") << TargetAction([](T &t) { t.toggle(); }) << 1;
    // Neither state: refused, whichever way it comes.
    QTest::newRow("state -1 through the property")
        << TargetAction([](T &t) { t.setProperty("m_eState", -1); }) << 0;
    QTest::newRow("state 2 through the property")
        << TargetAction([](T &t) { t.setProperty("m_eState", 2); }) << 0;
    // The cast gets a value past the enum type without any conversion by the property system, so
    // this row tests the check inside setState() itself.
    QTest::newRow("state -1 cast") << TargetAction([](T &t) { t.setState(T::State(-1)); }) << 0;
    QTest::newRow("state int max cast")
        << TargetAction([](T &t) { t.setState(T::State(std::numeric_limits<int>::max())); }) << 0;
    QTest::newRow("active shape") << TargetAction([](T &t) { t.setActiveShape(T::Circle); }) << 1;
    QTest::newRow("same active shape")
        << TargetAction([](T &t) { t.setActiveShape(T::Cross); }) << 0;
    QTest::newRow("reset active shape when a cross")
        << TargetAction([](T &t) { t.resetActiveShape(); }) << 0;
    QTest::newRow("active colour") << TargetAction([](T &t) { t.setActiveColor(Qt::red); }) << 1;
    QTest::newRow("same active colour")
        << TargetAction([](T &t) { t.setActiveColor(fill); }) << 0;
    QTest::newRow("active line colour")
        << TargetAction([](T &t) { t.setActiveLineColor(Qt::red); }) << 1;
    QTest::newRow("active line width")
        << TargetAction([](T &t) { t.setActiveLineWidth(3); }) << 1;
    QTest::newRow("same active line width")
        << TargetAction([](T &t) { t.setActiveLineWidth(2); }) << 0;
    QTest::newRow("negative active line width")
        << TargetAction([](T &t) { t.setActiveLineWidth(-1); }) << 0;
    QTest::newRow("active gap") << TargetAction([](T &t) { t.setActiveGapSize(5); }) << 1;
    QTest::newRow("negative active gap")
        << TargetAction([](T &t) { t.setActiveGapSize(-5); }) << 0;
    QTest::newRow("active picture, not shown")
        << TargetAction([](T &t) { t.setActivePicture(solid(QSize(3, 3), Qt::red)); }) << 0;
    // Two changes, yet one paint: Qt merges update requests that are still pending into a single
    // paint event.
    QTest::newRow("active picture, shown") << TargetAction([](T &t) {
        t.setActiveShape(T::Picture);
        t.setActivePicture(solid(QSize(3, 3), Qt::red));
    }) << 1;
    // Changes every inactive property in turn while the active look is showing. One paint would be
    // enough to fail the row, though not to tell which setter caused it.
    QTest::newRow("inactive look") << TargetAction([](T &t) {
        t.setInactiveShape(T::Square);
        t.setInactiveColor(Qt::red);
        t.setInactiveLineColor(Qt::red);
        t.setInactiveLineWidth(4);
        t.setInactiveGapSize(4);
        t.setInactivePicture(solid(QSize(3, 3), Qt::red));
        t.resetInactiveShape();
    }) << 0;
}

void TestVisualTarget::repaintsOnlyWhenTheShownLookChanges()
{
    QFETCH(TargetAction, action);
    QFETCH(int, paints);

    auto t = target(VisualTarget::Cross);
    // Created after target() has finished its setup, so that the count concerns the action alone.
    PaintCounter counter(t.get());
    action(*t);
    QCOMPARE(counter.paints(), paints);
    // Holds for every row, whatever the action: a refused state such as -1 or 2 must leave the
    // target in one of its two real states.
    QVERIFY(t->isActive() || t->isInactive());
}

void TestVisualTarget::negativeSizesAreIgnored()
{
    VisualTarget t;
    // Starts from 5 and 7, not the defaults 2 and 0, so that ignoring a negative value can be told
    // from falling back to the default.
    t.setActiveLineWidth(5);
    t.setInactiveGapSize(7);
    t.setActiveLineWidth(-1);
    t.setInactiveGapSize(-1);
    QCOMPARE(t.getActiveLineWidth(), 5);
    QCOMPARE(t.getInactiveGapSize(), 7);
    // Zero is the lowest width accepted; only values below it are ignored.
    t.setInactiveLineWidth(0);
    QCOMPARE(t.getInactiveLineWidth(), 0);
}

// QFrame's line width, which forms set as `lineWidth`, is the frame's and
// no state's: the target's own widths are named for their state.
void TestVisualTarget::frameKeepsItsOwnLineWidth()
{
    VisualTarget t;
    t.resize(42, 22);
    t.setFrameShape(QFrame::Box);
    t.setLineWidth(3);
    QCOMPARE(t.lineWidth(), 3);
    QCOMPARE(t.frameWidth(), 3);
    // A frame of 3 on each side leaves 42 - 6 = 36 by 22 - 6 = 16.
    QCOMPARE(t.contentsRect(), QRect(3, 3, 36, 16));
    QCOMPARE(t.getActiveLineWidth(), 2);
    QCOMPARE(t.getInactiveLineWidth(), 2);
    // The property name lineWidth must still reach QFrame. If the target declared a property of
    // that name, it would hide the frame's and frameWidth() would stay at 3.
    QVERIFY(t.setProperty("lineWidth", 4));
    QCOMPARE(t.frameWidth(), 4);
    QCOMPARE(t.getActiveLineWidth(), 2);
}

void TestVisualTarget::inactiveLookShowsAfterToggle()
{
    auto t = target(VisualTarget::Square);
    // Both states show a filled square, so the centre pixel alone tells which state's colour was
    // painted.
    t->setInactiveShape(VisualTarget::Square);
    PaintCounter counter(t.get());
    t->setInactiveColor(Qt::red);
    QCOMPARE(counter.paints(), 0);
    t->toggle();
    QCOMPARE(counter.paints(), 1);
    QVERIFY(t->isInactive());
    QCOMPARE(renderOver(*t, background).pixelColor(cx, cy), QColor(Qt::red));
    t->toggle();
    QVERIFY(t->isActive());
    QCOMPARE(renderOver(*t, background).pixelColor(cx, cy), fill);
}

void TestVisualTarget::resets()
{
    VisualTarget t;
    t.setState(VisualTarget::Inactive);
    t.resetState();
    QCOMPARE(t.state(), VisualTarget::Active);

    // Both shapes are moved away from the cross first, so that each reset can be seen to touch its
    // own state and leave the other alone.
    t.setActiveShape(VisualTarget::Circle);
    t.setInactiveShape(VisualTarget::Square);
    const QMetaObject &mo = VisualTarget::staticMetaObject;
    // Goes through the meta-object as a form editor would. reset() returns false for a property
    // declared without a RESET function.
    QVERIFY(mo.property(mo.indexOfProperty("inactiveShape")).reset(&t));
    QCOMPARE(t.getInactiveShape(), VisualTarget::Cross);
    QCOMPARE(t.getActiveShape(), VisualTarget::Circle);
    QVERIFY(mo.property(mo.indexOfProperty("activeShape")).reset(&t));
    QCOMPARE(t.getActiveShape(), VisualTarget::Cross);
}

void TestVisualTarget::pictureKeepsItsShape_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");

    // QRect built from two corner points includes both, so this is 20 x 20 pixels: the shorter
    // widget side of 22 less one pixel at each edge.
    const QRect square(QPoint(sqLeft, sqTop), QPoint(sqRight, sqBottom));
    QTest::newRow("square picture") << QSize(42, 22) << QSize(64, 64) << square;
    QTest::newRow("small picture grows") << QSize(42, 22) << QSize(4, 4) << square;
    // A tall widget centres the square vertically.
    QTest::newRow("tall widget") << QSize(22, 42) << QSize(64, 64) << QRect(1, 11, 20, 20);
    // A picture of another shape keeps it, centred in the square.
    QTest::newRow("wide picture") << QSize(42, 22) << QSize(64, 32) << QRect(11, 6, 20, 10);
    // The picture is scaled by 20 / 64, giving 5 x 20. The 15 free columns are halved with
    // rounding down to 7, so it starts at x = 11 + 7 = 18.
    QTest::newRow("tall picture") << QSize(42, 22) << QSize(16, 64) << QRect(18, 1, 5, 20);
    // The square starts at (1, 11). A 40 x 10 picture becomes 20 x 5 in it, and the 15 free rows
    // put it at y = 11 + 7 = 18.
    QTest::newRow("wide picture, tall widget")
        << QSize(22, 42) << QSize(40, 10) << QRect(1, 18, 20, 5);
}

void TestVisualTarget::pictureKeepsItsShape()
{
    QFETCH(QSize, widget);
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);

    auto t = target(VisualTarget::Picture);
    t->resize(widget);
    t->setActivePicture(solid(picture, Qt::red));
    // Checks every pixel of the widget, so a picture one pixel too large or off centre fails as
    // surely as a missing one. The message gives the first wrong x and y.
    const QImage img = renderOver(*t, background);
    for (int y = 0; y < widget.height(); ++y)
        for (int x = 0; x < widget.width(); ++x)
            QVERIFY2(img.pixelColor(x, y) == (drawn.contains(x, y) ? QColor(Qt::red) : background),
                     qPrintable(QString("%1, %2").arg(x).arg(y)));
}

void TestVisualTarget::missingPictureShowsEmblem()
{
    const QImage emblem(QStringLiteral(":/Main/resources/emblem-unreadable.png"));
    // Proves that the resource was loaded. A null image would make given a target without a
    // picture too, and the comparison below would then hold whatever was drawn.
    QCOMPARE(emblem.size(), QSize(32, 32));
    QVERIFY(emblem.hasAlphaChannel());

    auto missing = target(VisualTarget::Picture);
    auto given = target(VisualTarget::Picture);
    given->setActivePicture(QPixmap::fromImage(emblem));
    const QImage shown = renderOver(*missing, background);
    QCOMPARE(shown, renderOver(*given, background));
    // Equality alone would also hold if both targets drew nothing or fell back to a line, so these
    // two checks rule that out.
    QVERIFY(shown != renderOver(*target(VisualTarget::HLine), background));
    QVERIFY(shown.pixelColor(cx, cy) != background);
}

void TestVisualTarget::crossWithGapLeavesCentreFree()
{
    // Width 2 and the automatic gap (3 of 20): the arms end and start 3 pixels
    // from the centre; their square caps reach one pixel further.
    auto t = target(VisualTarget::CrossWithGap);
    const QImage img = renderOver(*t, background);
    // A line of width 2 through the centre covers pixels cy - 1 and cy. Along x the left arm ends
    // at 20 - 3 = 17 and its cap fills pixel 17; the right arm starts at 23 and its cap fills
    // pixel 22. Pixels 18 to 21 therefore stay free.
    for (int y : {cy - 1, cy}) {
        for (int x = cx - 2; x <= cx + 1; ++x)
            QCOMPARE(img.pixelColor(x, y), background);
        QCOMPARE(img.pixelColor(cx - 3, y), fill);
        QCOMPARE(img.pixelColor(cx + 2, y), fill);
        QCOMPARE(img.pixelColor(sqLeft, y), fill);
        QCOMPARE(img.pixelColor(sqRight, y), fill);
    }
    for (int x : {cx - 1, cx}) {
        for (int y = cy - 2; y <= cy + 1; ++y)
            QCOMPARE(img.pixelColor(x, y), background);
        QCOMPARE(img.pixelColor(x, cy - 3), fill);
        QCOMPARE(img.pixelColor(x, cy + 2), fill);
    }

    // A crosshair adds the circle around the same free centre.
    auto hair = target(VisualTarget::CrossHair);
    const QImage h = renderOver(*hair, background);
    QCOMPARE(h.pixelColor(cx, cy), background);
    // (25, 15) lies between the arms and well inside the circle, so this pixel shows that the
    // circle is not filled. The next check, near the corner, shows that nothing is drawn outside
    // it.
    QCOMPARE(h.pixelColor(cx + 5, cy + 5), background);
    QCOMPARE(h.pixelColor(sqLeft + 1, sqTop + 1), background);
    QCOMPARE(h.pixelColor(cx - 3, cy), fill);
    // (28, 17) lies on the circle's rim, where a pixel may be only partly covered, so it just has
    // to differ from the background.
    QVERIFY(h.pixelColor(cx + 8, cy + 7) != background);
}

void TestVisualTarget::gapLargerThanSideCountsAsSide()
{
    auto side = target(VisualTarget::CrossWithGap);
    // 20 is the side of the square, the largest gap that has an effect; 500 has to give the same
    // image.
    side->setActiveGapSize(20);
    auto larger = target(VisualTarget::CrossWithGap);
    larger->setActiveGapSize(500);
    const QImage img = renderOver(*larger, background);
    QCOMPARE(img, renderOver(*side, background));
    // The gap swallows the arms whole: nothing is drawn, not even outside the square.
    QImage empty(img.size(), img.format());
    // The image takes the size and format of img so that the comparison depends on pixels alone.
    // Its contents are undefined until filled.
    empty.fill(background);
    QCOMPARE(img, empty);
}

void TestVisualTarget::lineShapes_data()
{
    QTest::addColumn<VisualTarget::Shape>("shape");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    QTest::newRow("horizontal line") << VisualTarget::HLine << true << false;
    QTest::newRow("vertical line") << VisualTarget::VLine << false << true;
    QTest::newRow("cross") << VisualTarget::Cross << true << true;
    // 42 is no Shape value. Such a number can arrive through a cast, and the painting code must
    // then fall back to the cross.
    QTest::newRow("unknown shape draws a cross") << VisualTarget::Shape(42) << true << true;
}

void TestVisualTarget::lineShapes()
{
    QFETCH(VisualTarget::Shape, shape);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    auto t = target(shape);
    const QImage img = renderOver(*t, background);
    // Lines of width 2 through the centre, in the target's colour.
    QCOMPARE(img.pixelColor(sqLeft + 2, cy) == fill, horizontal);
    // Comparing the result of == with the expected flag tests both ways: the line must be there
    // when the flag is true and absent when it is false. Rows cy and cy - 1 together confirm the
    // width of 2.
    QCOMPARE(img.pixelColor(sqRight - 2, cy - 1) == fill, horizontal);
    QCOMPARE(img.pixelColor(cx, sqTop + 2) == fill, vertical);
    QCOMPARE(img.pixelColor(cx - 1, sqBottom - 2) == fill, vertical);
    // Holds for every row, since each of these shapes passes through the centre.
    QCOMPARE(img.pixelColor(cx, cy), fill);
    QCOMPARE(img.pixelColor(sqLeft + 2, sqTop + 2), background);
    // x = 9 is two pixels outside the square. Pixel 10 is left unchecked.
    QCOMPARE(img.pixelColor(sqLeft - 2, cy), background);
}

void TestVisualTarget::filledShapes_data()
{
    QTest::addColumn<VisualTarget::Shape>("shape");
    QTest::addColumn<bool>("round");
    QTest::addColumn<bool>("glassy");

    QTest::newRow("circle") << VisualTarget::Circle << true << false;
    QTest::newRow("square") << VisualTarget::Square << false << false;
    QTest::newRow("circle 3D") << VisualTarget::Circle3D << true << true;
    QTest::newRow("square 3D") << VisualTarget::Square3D << false << true;
}

void TestVisualTarget::filledShapes()
{
    QFETCH(VisualTarget::Shape, shape);
    QFETCH(bool, round);
    QFETCH(bool, glassy);

    auto t = target(shape);
    t->setActiveLineWidth(1);
    const QImage img = renderOver(*t, background);
    // The outline in the line colour, where the shape meets the middle row.
    const int edge = round ? sqRight : sqRight + 1;
    // Looks at columns 29 and 30 for round shapes and at 30 and 31 for square ones. Neither fill
    // nor background has any green, so a value above 40 can only come from the outline, even where
    // its 160 is blended with a neighbour.
    bool outline = false;
    for (int x = edge - 1; x <= edge; ++x)
        outline = outline || img.pixelColor(x, cy).green() > 40;
    QVERIFY(outline);
    QCOMPARE(img.pixelColor(sqLeft - 2, cy), background);
    // Corners stay empty only for the round shapes.
    QCOMPARE(img.pixelColor(sqLeft + 1, sqTop + 1) == background, round);
    if (glassy) {
        // The highlight up and left of the centre; full colour far from it.
        QVERIFY(img.pixelColor(cx - 4, cy - 4).lightness()
                > img.pixelColor(cx + 4, cy + 4).lightness());
        // Compared with a tolerance, because a gradient need not reach the exact fill colour at
        // this point. The flat shapes below are compared exactly.
        QVERIFY(nearColor(img.pixelColor(cx + 7, cy + 6), fill));
    } else {
        QCOMPARE(img.pixelColor(cx - 4, cy - 4), fill);
        QCOMPARE(img.pixelColor(cx + 4, cy + 4), fill);
    }
}

void TestVisualTarget::disabledTargetIsGrey_data()
{
    QTest::addColumn<VisualTarget::Shape>("shape");
    QTest::newRow("cross") << VisualTarget::Cross;
    QTest::newRow("circle 3D") << VisualTarget::Circle3D;
    QTest::newRow("square 3D") << VisualTarget::Square3D;
    QTest::newRow("picture") << VisualTarget::Picture;
}

void TestVisualTarget::disabledTargetIsGrey()
{
    QFETCH(VisualTarget::Shape, shape);

    auto t = target(shape);
    // Set for every row, but it shows only in the picture row; the other shapes do not draw it.
    t->setActivePicture(solid(QSize(8, 8), Qt::red));
    // White is itself a grey, so the background passes the isGrey() check below. The magenta used
    // elsewhere would fail it at once.
    const QImage enabled = renderOver(*t, Qt::white);
    t->setEnabled(false);
    const QImage img = renderOver(*t, Qt::white);
    // A picture is expected to look the same disabled as enabled, so the checks for grey do not
    // apply to it.
    if (shape == VisualTarget::Picture) {
        QCOMPARE(img, enabled);
        return;
    }
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            QVERIFY(isGrey(img.pixelColor(x, y)));
    }
    if (shape == VisualTarget::Cross) {
        QCOMPARE(img.pixelColor(cx, sqTop + 2), QColor(Qt::darkGray));
    } else {
        // Light grey inside, no gradient.
        QCOMPARE(img.pixelColor(cx - 4, cy - 4), QColor(Qt::lightGray));
        // The same two points differ in lightness on an enabled 3D shape. Finding one grey at both
        // shows that the highlight is gone.
        QCOMPARE(img.pixelColor(cx + 4, cy + 4), QColor(Qt::lightGray));
    }
}

// Supplies main() with the application object that widgets and pixmaps need. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestVisualTarget)
#include "tst_visualtarget.moc"
