/*
 * Renders PixmapFrame widgets into images and checks where the picture's pixels land when it is
 * scaled, aligned, rotated or missing. In the table cases a `_data` slot declares columns and
 * rows, and the slot of the same name runs once for each row with a frame of its own. Plain
 * colours go in through setPixmap, and finding them again in the rendered image gives the
 * picture's position. The size cases depend on order, since a frame reports its picture's size
 * after painting it and not before. The last case counts the repaints that setters cause.
 */
#include "metaobjectnames.h"
#include "paintcounter.h"
#include "plotdeck4/pixmapframe.h"
#include "widgetimage.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

using FrameAction = std::function<void(PixmapFrame &)>;
// Lets a QVariant carry the function, which addColumn and QFETCH need; it has to stand at global
// scope, ahead of their first use with this type.
Q_DECLARE_METATYPE(FrameAction)

namespace {

const QColor background(255, 0, 255);
const QColor red(220, 0, 0);
const QColor blue(0, 0, 220);

// Pixmaps are built on call and not kept as constants beside the colours, because Qt needs its
// application object before a QPixmap is made, and that exists only once main runs.
QPixmap solid(int w, int h, const QColor &color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return QPixmap::fromImage(image);
}

// Left half red, right half blue.
QPixmap twoColours(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(blue);
    // The painter is a temporary: it ends with this statement, so the image is no longer being
    // painted on when it is converted.
    QPainter(&image).fillRect(0, 0, w / 2, h, red);
    return QPixmap::fromImage(image);
}

// A frame whose own background is the test's background colour, so that the
// picture's pixels are told apart from everything else.
void prepare(PixmapFrame &frame, int w, int h)
{
    QPalette palette = frame.palette();
    // Works because the frame fills its own background, which the defaults test confirms with
    // autoFillBackground; the Window role is the colour used for that fill.
    palette.setColor(QPalette::Window, background);
    frame.setPalette(palette);
    frame.resize(w, h);
}

// The frame keeps its hints protected; layouts ask through QWidget.
QSize hint(const QWidget &widget)
{
    return widget.sizeHint();
}

QSize minimumHint(const QWidget &widget)
{
    return widget.minimumSizeHint();
}

} // namespace

class TestPixmapFrame : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndDesignerNames();
    void withoutPicturePaintsBackgroundOnly();
    void scaledPictureIsCentred_data();
    void scaledPictureIsCentred();
    void unscaledPictureFollowsAlignment_data();
    void unscaledPictureFollowsAlignment();
    void rotationTurnsAboutTheCentre_data();
    void rotationTurnsAboutTheCentre();
    void resizeToContentsAsksForLayoutOnlyWhenTheSizeChanges();
    void sizeHints_data();
    void sizeHints();
    void settersRepaintOnlyOnChange_data();
    void settersRepaintOnlyOnChange();
};

void TestPixmapFrame::defaultsAndDesignerNames()
{
    PixmapFrame frame;
    QVERIFY(frame.pixmap().isNull());
    QVERIFY(frame.scaledContents());
    QVERIFY(frame.keepAspectRatio());
    QVERIFY(!frame.resizeToContents());
    QCOMPARE(frame.rotation(), 0);
    QCOMPARE(frame.alignment(), Qt::Alignment());
    QVERIFY(frame.autoFillBackground());
    // The names are compared in order, so a renamed or moved property fails here; forms saved by
    // Designer refer to properties by name.
    QCOMPARE(designerProperties(PixmapFrame::staticMetaObject),
             QStringList({"m_bScaledContents", "m_bKeepAspectRatio", "m_bResizeToContents",
                          "m_pixOriginal", "m_nRotation", "m_eAlignment"}));
    // Designer sets the picture through the property system.
    QVERIFY(frame.setProperty("m_pixOriginal", solid(4, 3, red)));
    QCOMPARE(frame.pixmap().size(), QSize(4, 3));
}

void TestPixmapFrame::withoutPicturePaintsBackgroundOnly()
{
    PixmapFrame frame;
    prepare(frame, 40, 30);
    frame.setScaledContents(false);
    const QImage image = renderOver(frame, Qt::green);
    QCOMPARE(countColor(image, image.rect(), background), 40 * 30);
}

void TestPixmapFrame::scaledPictureIsCentred_data()
{
    QTest::addColumn<bool>("keepAspect");
    QTest::addColumn<QRect>("visible");
    // 100 x 50 from (-1, 24): centre (49, 49) less the integer halves; the
    // column left of the contents is clipped away.
    QTest::newRow("aspect kept") << true << QRect(0, 24, 99, 50);
    // Filling the frame gives 100 x 100 from (-1, -1), as 49 - 50 = -1 both ways, so one column
    // and one row fall outside and 99 x 99 remain.
    QTest::newRow("aspect ignored") << false << QRect(0, 0, 99, 99);
}

void TestPixmapFrame::scaledPictureIsCentred()
{
    QFETCH(bool, keepAspect);
    QFETCH(QRect, visible);
    PixmapFrame frame;
    prepare(frame, 100, 100);
    frame.setKeepAspectRatio(keepAspect);
    frame.setPixmap(solid(200, 100, red));
    const QImage image = renderOver(frame, Qt::green);
    QCOMPARE(colorBounds(image, image.rect(), red), visible);
    // Bounds alone would also fit a few scattered pixels; a count equal to the area, 99 * 50 =
    // 4950 with the aspect kept, shows that the rectangle is filled.
    QCOMPARE(countColor(image, image.rect(), red), visible.width() * visible.height());
}

void TestPixmapFrame::unscaledPictureFollowsAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRect>("visible");
    // A 100 x 50 frame with a 2-pixel box: contents (2, 2) to (97, 47),
    // centre (49, 24); the picture is 10 x 6.
    QTest::newRow("right bottom, one short of the edges")
        << int(Qt::AlignRight | Qt::AlignBottom) << QRect(87, 41, 10, 6);
    QTest::newRow("centre") << int(Qt::AlignCenter) << QRect(44, 21, 10, 6);
    // At x = 0 the picture covers columns 0 to 9, the frame's two-pixel line hides columns 0 and
    // 1, and 8 columns remain; downwards 47 - 6 = 41 still applies.
    QTest::newRow("left wins over right")
        << int(Qt::AlignLeft | Qt::AlignRight | Qt::AlignBottom) << QRect(2, 41, 8, 6);
    // Widget coordinate 0: the frame clips the picture's first pixels.
    QTest::newRow("no flag") << 0 << QRect(2, 2, 8, 4);
}

void TestPixmapFrame::unscaledPictureFollowsAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QRect, visible);
    PixmapFrame frame;
    prepare(frame, 100, 50);
    frame.setFrameStyle(QFrame::Box | QFrame::Plain);
    frame.setLineWidth(2);
    // Guards the geometry that the expected rectangles are worked out from: two pixels go on each
    // side, 100 - 4 = 96 and 50 - 4 = 46.
    QCOMPARE(frame.contentsRect(), QRect(2, 2, 96, 46));
    frame.setScaledContents(false);
    frame.setAlignment(Qt::Alignment(alignment));
    frame.setPixmap(solid(10, 6, red));
    const QImage image = renderOver(frame, Qt::green);
    QCOMPARE(colorBounds(image, image.rect(), red), visible);
    QCOMPARE(countColor(image, image.rect(), red), visible.width() * visible.height());
}

void TestPixmapFrame::rotationTurnsAboutTheCentre_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QRect>("redPart");
    QTest::addColumn<QRect>("bluePart");
    // A 20 x 10 picture centred in 60 x 60: drawn at (19, 24), its centre
    // at (29, 29).
    const QRect left(19, 24, 10, 10), right(29, 24, 10, 10);
    QTest::newRow("0") << 0 << left << right;
    // Angles below 0 or from 360 up are expected to draw the picture unturned: 450 is not reduced
    // to 90, nor -90 to 270.
    QTest::newRow("negative") << -90 << left << right;
    QTest::newRow("above a turn") << 450 << left << right;
    QTest::newRow("a full turn") << 360 << left << right;
    // A clockwise turn about (29, 29) swaps the sides: 20 x 10 becomes 10 x 20, from x = 29 - 5 =
    // 24 and y = 29 - 10 = 19, with red in the upper ten rows.
    QTest::newRow("90: left half on top") << 90 << QRect(24, 19, 10, 10) << QRect(24, 29, 10, 10);
    QTest::newRow("180") << 180 << right << left;
    QTest::newRow("270") << 270 << QRect(24, 29, 10, 10) << QRect(24, 19, 10, 10);
}

void TestPixmapFrame::rotationTurnsAboutTheCentre()
{
    QFETCH(int, rotation);
    QFETCH(QRect, redPart);
    QFETCH(QRect, bluePart);
    PixmapFrame frame;
    prepare(frame, 60, 60);
    frame.setScaledContents(false);
    frame.setAlignment(Qt::AlignCenter);
    frame.setRotation(rotation);
    frame.setPixmap(twoColours(20, 10));
    const QImage image = renderOver(frame, Qt::green);
    QCOMPARE(colorBounds(image, image.rect(), red), redPart);
    QCOMPARE(colorBounds(image, image.rect(), blue), bluePart);
}

// The first paint of a picture tells the layout its size; painting the same
// picture again does not.
void TestPixmapFrame::resizeToContentsAsksForLayoutOnlyWhenTheSizeChanges()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Made without a parent: adding it to the layout of `window` hands it to that window, which
    // deletes it.
    auto *frame = new PixmapFrame;
    layout->addWidget(frame);
    frame->setScaledContents(false);
    frame->setResizeToContents(true);
    frame->setPixmap(solid(30, 20, red));
    QCOMPARE(hint(*frame), QSize(-1, -1));

    // Room for the frame: a widget of no size is never painted.
    window.resize(200, 200);
    window.show();
    // The hint changes by painting, so the test has to wait until the window is on screen and
    // pending events are handled before it asks again.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(hint(*frame), QSize(30, 20));
    QCOMPARE(minimumHint(*frame), QSize(30, 20));
    QCOMPARE(layout->minimumSize(),
             QSize(30, 20)
                 + QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
                         layout->contentsMargins().top() + layout->contentsMargins().bottom()));

    // Same picture: no new layout request from painting.
    struct LayoutRequests : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            count += e->type() == QEvent::LayoutRequest;
            return false;
        }
    } requests;
    // Installed only now, after the first picture's size has reached the layout, so that the count
    // covers just the paints that follow.
    window.installEventFilter(&requests);
    // repaint paints at once, but a layout request is a posted event, so processEvents has to run
    // before the count is read.
    frame->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(requests.count, 0);

    frame->setPixmap(solid(40, 25, red));
    frame->repaint();
    QCoreApplication::processEvents();
    QVERIFY(requests.count >= 1);
    QCOMPARE(hint(*frame), QSize(40, 25));
}

void TestPixmapFrame::sizeHints_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<bool>("resizeToContents");
    QTest::addColumn<QSize>("preferred");
    QTest::addColumn<QSize>("minimum");
    // The picture is 30 x 20 and drawn once into 60 x 60 (scaled: 60 x 40).
    QTest::newRow("no picture") << false << true << true << QSize(100, 15) << QSize(10, 10);
    QTest::newRow("scaled") << true << true << false << QSize(-1, -1) << QSize(10, 10);
    QTest::newRow("scaled, resize to contents")
        << true << true << true << QSize(60, 40) << QSize(10, 10);
    QTest::newRow("unscaled") << true << false << false << QSize(-1, -1) << QSize(-1, -1);
    QTest::newRow("unscaled, resize to contents")
        << true << false << true << QSize(30, 20) << QSize(30, 20);
}

void TestPixmapFrame::sizeHints()
{
    QFETCH(bool, picture);
    QFETCH(bool, scaled);
    QFETCH(bool, resizeToContents);
    QFETCH(QSize, preferred);
    QFETCH(QSize, minimum);
    PixmapFrame frame;
    prepare(frame, 60, 60);
    frame.setScaledContents(scaled);
    frame.setResizeToContents(resizeToContents);
    if (picture)
        frame.setPixmap(solid(30, 20, red));
    // Must come before the hints are read: with resizeToContents they give the size drawn last.
    renderOver(frame, Qt::green);
    QCOMPARE(hint(frame), preferred);
    QCOMPARE(minimumHint(frame), minimum);
}

void TestPixmapFrame::settersRepaintOnlyOnChange_data()
{
    QTest::addColumn<FrameAction>("action");
    QTest::addColumn<int>("paints");
    QTest::newRow("scaled, unchanged")
        << FrameAction([](PixmapFrame &f) { f.setScaledContents(true); }) << 0;
    QTest::newRow("scaled off") << FrameAction([](PixmapFrame &f) { f.setScaledContents(false); })
                                << 1;
    QTest::newRow("aspect, unchanged")
        << FrameAction([](PixmapFrame &f) { f.setKeepAspectRatio(true); }) << 0;
    QTest::newRow("aspect off") << FrameAction([](PixmapFrame &f) { f.setKeepAspectRatio(false); })
                                << 1;
    QTest::newRow("resize, unchanged")
        << FrameAction([](PixmapFrame &f) { f.setResizeToContents(false); }) << 0;
    QTest::newRow("resize on") << FrameAction([](PixmapFrame &f) { f.setResizeToContents(true); })
                               << 1;
    QTest::newRow("rotation, unchanged")
        << FrameAction([](PixmapFrame &f) { f.setRotation(0); }) << 0;
    QTest::newRow("rotation") << FrameAction([](PixmapFrame &f) { f.setRotation(90); }) << 1;
    QTest::newRow("alignment, unchanged")
        << FrameAction([](PixmapFrame &f) { f.setAlignment({}); }) << 0;
    QTest::newRow("alignment") << FrameAction([](PixmapFrame &f) { f.setAlignment(Qt::AlignLeft); })
                               << 1;
    // setPixmap is the one setter in this table expected to repaint even when nothing changes.
    QTest::newRow("picture, always")
        << FrameAction([](PixmapFrame &f) { f.setPixmap(f.pixmap()); }) << 1;
}

void TestPixmapFrame::settersRepaintOnlyOnChange()
{
    QFETCH(FrameAction, action);
    QFETCH(int, paints);
    PixmapFrame frame;
    frame.resize(50, 50);
    frame.setPixmap(solid(10, 10, red));
    // Attached after the size and picture are set, so that only the action's repaints count. The
    // rows marked unchanged pass the values a new frame already has.
    PaintCounter counter(&frame);
    action(frame);
    QCOMPARE(counter.paints(), paints);
}

QTEST_MAIN(TestPixmapFrame)
#include "tst_pixmapframe.moc"
