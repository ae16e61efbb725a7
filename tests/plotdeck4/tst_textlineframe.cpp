/*
 * Paints a TextLineFrame into an image and checks the result by counting and bounding coloured
 * pixels. The render helper sets up a frame from size, text width, font and text, and inkBounds
 * turns the image into the rectangle the glyphs cover. The tests compare such rectangles between
 * renders, so no glyph shape is fixed in numbers. The remaining tests cover the defaults, the
 * property names, the size hint, which changes with painting, and the repaint each setter causes.
 */
#include "metaobjectnames.h"
#include "paintcounter.h"
#include "plotdeck4/textlineframe.h"
#include "widgetimage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QtTest>
#include <functional>

using LineAction = std::function<void(TextLineFrame &)>;
// Lets the std::function be stored in a QVariant, which addColumn and QFETCH need to carry it from
// the table to the test.
Q_DECLARE_METATYPE(LineAction)

namespace {

// The red channel tells the two colours apart: 255 for the paper, 0 for the ink. inkBounds cuts at
// 128, half way, so changing either colour's red part changes what counts as ink.
const QColor paper(255, 255, 200);
const QColor ink(0, 0, 160);

// Pixels clearly of the ink rather than the paper (glyph edges blend).
QRect inkBounds(const QImage &image)
{
    // Starts as a null rectangle, which takes on the first pixel united with it. An image without
    // ink thus returns height and width 0.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).red() < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QFont fontOf(int points)
{
    QFont font = QApplication::font();
    // Setting a point size also drops any pixel size the application font may have, so pointSize()
    // is valid for scaling.
    font.setPointSize(points);
    return font;
}

// A line of capitals, so that the glyph height is the cap height whatever
// the font's descent.
QImage render(int width, int height, int textWidth, const QFont &font = fontOf(12),
              const QString &text = QStringLiteral("HIH"))
{
    TextLineFrame frame;
    frame.resize(width, height);
    frame.setBackgroundColor(paper);
    frame.setTextColor(ink);
    frame.setTextFont(font);
    // The ratio of available width to this value scales the font: 200 pixels for a text width of
    // 100 doubles it.
    frame.setTextWidth(textWidth);
    frame.setTextLine(text);
    // Green has a red part of 0, so any green showing through would count as ink in inkBounds and
    // be missing from a count of paper pixels.
    return renderOver(frame, Qt::green);
}

} // namespace

class TestTextLineFrame : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndDesignerNames();
    void emptyTextPaintsBackgroundOnly_data();
    void emptyTextPaintsBackgroundOnly();
    void fontFollowsTheAvailableWidth_data();
    void fontFollowsTheAvailableWidth();
    void textWidthOfZeroOrLessKeepsTheFontSize_data();
    void textWidthOfZeroOrLessKeepsTheFontSize();
    void marginsAndAlignmentPlaceTheText();
    void marginsWithoutRoomDrawNoText();
    void sizeHintFollowsTheFontLastDrawn();
    void everySetterRepaints_data();
    void everySetterRepaints();
};

void TestTextLineFrame::defaultsAndDesignerNames()
{
    TextLineFrame frame;
    QVERIFY(frame.textLine().isNull());
    QCOMPARE(frame.textWidth(), 100);
    // 0x84 is Qt::AlignVCenter (0x80) with Qt::AlignHCenter (0x04): centred both ways.
    QCOMPARE(frame.textAlignment(), 0x84);
    QCOMPARE(frame.leftMargin() + frame.rightMargin() + frame.topMargin() + frame.bottomMargin(),
             0);
    QCOMPARE(frame.backgroundColor(), QColor(Qt::white));
    QCOMPARE(frame.textColor(), QColor(Qt::black));
    QCOMPARE(frame.textFont(), QApplication::font());
    QVERIFY(!frame.autoFillBackground());
    // Lists are compared in order, so renaming, adding or moving a property fails here.
    QCOMPARE(designerProperties(TextLineFrame::staticMetaObject),
             QStringList({"m_sTextLine", "m_nTextWidth", "m_nTextAlignment", "m_nLeftMargin",
                          "m_nRightMargin", "m_nTopMargin", "m_nBottomMargin", "m_crBkg",
                          "m_crText", "m_Font"}));
}

void TestTextLineFrame::emptyTextPaintsBackgroundOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QString();
    QTest::newRow("empty") << QString("");
}

void TestTextLineFrame::emptyTextPaintsBackgroundOnly()
{
    QFETCH(QString, text);
    const QImage image = render(120, 40, 100, fontOf(12), text);
    // All 4800 pixels must be paper; a single glyph or green pixel breaks the count.
    QCOMPARE(countColor(image, image.rect(), paper), 120 * 40);
}

// 200 pixels for a text width of 100 draw the font at twice its size.
void TestTextLineFrame::fontFollowsTheAvailableWidth_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("in points") << fontOf(12);
    // A font set in pixels has no point size to scale.
    QFont pixels = QApplication::font();
    // pointSize() is -1 from here on, so scaling has to work from the pixel size.
    pixels.setPixelSize(16);
    QTest::newRow("in pixels") << pixels;
}

void TestTextLineFrame::fontFollowsTheAvailableWidth()
{
    QFETCH(QFont, font);
    // The first render has a factor of 100 / 100 = 1, the second 200 / 100 = 2. The height stays
    // at 80 in both, so only the width can cause the growth.
    const QRect own = inkBounds(render(100, 80, 100, font));
    const QRect twice = inkBounds(render(200, 80, 100, font));
    // Without this, two renders with no ink would pass the comparison below as 0 and 0.
    QVERIFY(own.height() >= 6);
    QVERIFY2(qAbs(twice.height() - 2 * own.height()) <= 2,
             qPrintable(QString("%1 and %2").arg(own.height()).arg(twice.height())));
    // Glyph edges fall on whole pixels and blend, hence a few pixels of tolerance instead of an
    // exact double.
    QVERIFY(qAbs(twice.width() - 2 * own.width()) <= 4);
}

void TestTextLineFrame::textWidthOfZeroOrLessKeepsTheFontSize_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -50;
}

void TestTextLineFrame::textWidthOfZeroOrLessKeepsTheFontSize()
{
    QFETCH(int, textWidth);
    // The reference has a factor of 200 / 200 = 1, so it shows the font at its own size. Widths of
    // 0 and -50 must match it exactly: neither may be used as a divisor.
    const QRect own = inkBounds(render(200, 60, 200));
    QCOMPARE(inkBounds(render(200, 60, textWidth)), own);
}

// The text rectangle starts at the margins in widget coordinates.
void TestTextLineFrame::marginsAndAlignmentPlaceTheText()
{
    TextLineFrame frame;
    frame.resize(200, 60);
    frame.setBackgroundColor(paper);
    frame.setTextColor(ink);
    frame.setTextFont(fontOf(12));
    // Equals the width left between the margins, 200 - 30 - 30 = 140, so the font stays at 12
    // points and only the placement is tested.
    frame.setTextWidth(140);
    frame.setLeftMargin(30);
    frame.setRightMargin(30);
    frame.setTopMargin(10);
    frame.setBottomMargin(5);
    frame.setTextLine("HIH");
    frame.setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRect leftTop = inkBounds(renderOver(frame, Qt::green));
    // The text rectangle begins at column 30; up to 3 columns more allow for the blank space
    // before the first glyph.
    QVERIFY2(leftTop.left() >= 30 && leftTop.left() <= 33,
             qPrintable(QString::number(leftTop.left())));
    QVERIFY(leftTop.top() >= 10 && leftTop.top() <= 10 + QFontMetrics(fontOf(12)).height());

    frame.setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
    const QRect rightBottom = inkBounds(renderOver(frame, Qt::green));
    // The last column inside the right margin is 200 - 30 - 1 = 169, and the last row above the
    // bottom margin is 60 - 5 - 1 = 54.
    QVERIFY2(rightBottom.right() <= 169 && rightBottom.right() >= 166,
             qPrintable(QString::number(rightBottom.right())));
    QVERIFY(rightBottom.bottom() <= 54);
    QVERIFY(rightBottom.bottom() > leftTop.bottom());
}

// Margins wider than the frame leave no width: the background only, and no
// font of size zero or less.
void TestTextLineFrame::marginsWithoutRoomDrawNoText()
{
    TextLineFrame frame;
    frame.resize(50, 30);
    frame.setBackgroundColor(paper);
    // 50 - 30 - 30 leaves a width of -10, which would scale the font to a negative size. The text
    // colour stays black, so any glyph drawn would lower the count of paper pixels.
    frame.setLeftMargin(30);
    frame.setRightMargin(30);
    frame.setTextLine("HIH");
    const QImage image = renderOver(frame, Qt::green);
    QCOMPARE(countColor(image, image.rect(), paper), 50 * 30);
}

void TestTextLineFrame::sizeHintFollowsTheFontLastDrawn()
{
    TextLineFrame frame;
    frame.setTopMargin(3);
    frame.setBottomMargin(4);
    const QFont font = fontOf(10);
    frame.setTextFont(font);
    // The hint is top margin, line height and bottom margin plus one row; its width is 0.
    const int own = 3 + QFontMetrics(font).height() + 4 + 1;
    QCOMPARE(frame.sizeHint(), QSize(0, own));
    QCOMPARE(frame.minimumSizeHint(), QSize(0, own));

    frame.resize(300, 80);
    frame.setTextLine("HIH");
    // The image is not used; the call is there because painting is what moves the hint to the
    // scaled font, here 10 points x 300 / 100 = 30.
    renderOver(frame, Qt::green);
    QFont tripled = font;
    tripled.setPointSizeF(30);
    QCOMPARE(frame.sizeHint(), QSize(0, 3 + QFontMetrics(tripled).height() + 4 + 1));

    // Setting the font, even the same one, takes the hint back to the unscaled size without
    // another paint.
    frame.setTextFont(font);
    QCOMPARE(frame.sizeHint(), QSize(0, own));
}

void TestTextLineFrame::everySetterRepaints_data()
{
    QTest::addColumn<LineAction>("action");
    // Unchanged values repaint too.
    QTest::newRow("text") << LineAction([](TextLineFrame &f) { f.setTextLine(f.textLine()); });
    QTest::newRow("text width") << LineAction([](TextLineFrame &f) { f.setTextWidth(100); });
    QTest::newRow("alignment") << LineAction([](TextLineFrame &f) { f.setTextAlignment(0x84); });
    QTest::newRow("left") << LineAction([](TextLineFrame &f) { f.setLeftMargin(0); });
    QTest::newRow("right") << LineAction([](TextLineFrame &f) { f.setRightMargin(0); });
    QTest::newRow("top") << LineAction([](TextLineFrame &f) { f.setTopMargin(0); });
    QTest::newRow("bottom") << LineAction([](TextLineFrame &f) { f.setBottomMargin(0); });
    QTest::newRow("background") << LineAction(
        [](TextLineFrame &f) { f.setBackgroundColor(Qt::white); });
    QTest::newRow("text colour") << LineAction([](TextLineFrame &f) { f.setTextColor(Qt::black); });
    QTest::newRow("font") << LineAction([](TextLineFrame &f) { f.setTextFont(f.textFont()); });
}

void TestTextLineFrame::everySetterRepaints()
{
    QFETCH(LineAction, action);
    TextLineFrame frame;
    frame.resize(100, 30);
    frame.setTextLine("x");
    // Attached after the frame is set up and just before the action. The count must be exactly 1:
    // a setter that skips an unchanged value gives 0.
    PaintCounter counter(&frame);
    action(frame);
    QCOMPARE(counter.paints(), 1);
}

// The widgets and fontOf both need the application object this macro creates before the tests run.
QTEST_MAIN(TestTextLineFrame)
#include "tst_textlineframe.moc"
