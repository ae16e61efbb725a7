/*
 * Drives the LED panel widget from outside: it sets model, side and status, sends mouse events,
 * and reads back lamps, signals and rendered pixels. The panel holds a QStackedWidget with the
 * right side's lamps on page 0 and the left side's on page 1, and the helpers find lamps there by
 * object name. Setting the status lights lamps without a signal, while mouse input reports through
 * three signal overloads, which StatusLog records in order. Setting the model rebuilds the lamps,
 * so lamp pointers have to be fetched again afterwards.
 */
#include "metaobjectnames.h"
#include "mouseinput.h"
#include "plotdeck4/glstimuliframe.h"
#include "plotdeck4/led.h"
#include "widgetimage.h"

#include <QStackedWidget>
#include <QtTest>
#include <functional>

using GS = GlintorStimuli;

Q_DECLARE_METATYPE(Qt::MouseButton)
using IntList = QList<int>;
using PanelAction = std::function<void(GlStimuliFrame &)>;
// Lets a row carry the setter call itself, so one test body can cover the different overloads of
// setSensorType().
Q_DECLARE_METATYPE(PanelAction)

namespace {

const int rightPage = 0;
const int leftPage = 1;

QStackedWidget *stack(GlStimuliFrame &panel)
{
    return panel.findChild<QStackedWidget *>();
}

// The lamps of one side's page, by LED index.
QList<Led *> lamps(GlStimuliFrame &panel, int page = rightPage)
{
    // findChildren() returns children in the order they were added to the page, so a lamp's place
    // in the list equals its LED index as long as the panel creates lamps in that order.
    // Restricting the search to direct children keeps deeper widgets out.
    return stack(panel)->widget(page)->findChildren<Led *>(QStringLiteral("LED"),
                                                           Qt::FindDirectChildrenOnly);
}

IntList litLamps(GlStimuliFrame &panel, int page = rightPage)
{
    IntList lit;
    const QList<Led *> leds = lamps(panel, page);
    for (int i = 0; i < leds.size(); ++i) {
        if (leds[i]->state() == Led::On)
            lit << i;
    }
    return lit;
}

// Everything the three status signals carry, in the order they come.
struct StatusLog
{
    QStringList entries;

    // The lambdas hold this and the connections name no receiver to end them, so the log must stay
    // in place and outlive the panel's last signal.
    explicit StatusLog(GlStimuliFrame &panel)
    {
        QObject::connect(&panel, QOverload<int>::of(&GlStimuliFrame::sigStimuliStatusChanged),
                         [this](int s) { entries << QString("int %1").arg(s); });
        QObject::connect(&panel,
                         QOverload<QString>::of(&GlStimuliFrame::sigStimuliStatusChanged),
                         [this](const QString &s) { entries << "text " + s; });
        QObject::connect(
            &panel, QOverload<QString, QString>::of(&GlStimuliFrame::sigStimuliStatusChanged),
            [this](const QString &hex, const QString &dec) { entries << hex + " " + dec; });
    }
};

QStringList reported(int status, const QString &hex)
{
    // 160 with 0xA0 gives int 160, text 160 and 0xA0 160. The single text is written by the
    // default locale, the second half of the pair as plain digits. The order of the list is the
    // order in which the signals must come.
    return {QString("int %1").arg(status), "text " + QLocale().toString(status),
            hex + " " + QString::number(status)};
}

} // namespace

class TestGlStimuliFrame : public QObject
{
    Q_OBJECT
private slots:
    void newPanelShowsThreeDarkLampsInARow();
    void statusLightsOnlyItsLamps();
    void statusWordsLightLamps_data();
    void statusWordsLightLamps();
    void statusText_data();
    void statusText();
    void clicksSwitchLamps_data();
    void clicksSwitchLamps();
    void doubleClicksInvertAllLamps_data();
    void doubleClicksInvertAllLamps();
    void sensorTypeForms_data();
    void sensorTypeForms();
    void lampColoursFollowTheModel();
    void doubleSidedModelKeepsTwoGrids();
    void missingSideShowsEmptyPage();
    void stimulusSizeGrowsLampsAndHint();
    void propertiesAsDesignerSetsThem();
};

void TestGlStimuliFrame::newPanelShowsThreeDarkLampsInARow()
{
    GlStimuliFrame panel;
    QCOMPARE(panel.sensorType(), GS::Model1);
    QCOMPARE(panel.sensorSide(), GS::RightSide);
    QCOMPARE(panel.stimuliStatus(), 0);
    QVERIFY(panel.editable());
    QCOMPARE(panel.bkgColor(), QColor(Qt::black));
    QCOMPARE(panel.stimulusSize(), QSize(16, 16));
    QCOMPARE(stack(panel)->currentIndex(), rightPage);
    QVERIFY(panel.autoFillBackground());

    const QList<Led *> leds = lamps(panel);
    QCOMPARE(leds.size(), 3);
    QVERIFY(lamps(panel, leftPage).isEmpty());
    for (Led *led : leds) {
        QCOMPARE(led->state(), Led::Off);
        QCOMPARE(led->minimumSize(), QSize(16, 16));
        QCOMPARE(led->color(), QColor(255, 0, 0));
        QCOMPARE(led->colorDark(), QColor(85, 0, 0));
        QCOMPARE(led->colorBorder(), QColor(0, 0, 64));
    }

    panel.show();
    // Geometry is checked after the window is exposed, because the layout places the lamps when
    // the panel is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // LED 1 is on the left, LED 0 in the middle, LED 2 on the right, all in one row.
    for (Led *led : leds)
        QVERIFY(led->width() >= 16 && led->height() >= 16);
    QCOMPARE(leds[1]->geometry().center().y(), leds[0]->geometry().center().y());
    QCOMPARE(leds[2]->geometry().center().y(), leds[0]->geometry().center().y());
    QVERIFY(leds[1]->geometry().right() < leds[0]->geometry().left());
    QVERIFY(leds[0]->geometry().right() < leds[2]->geometry().left());
}

void TestGlStimuliFrame::statusLightsOnlyItsLamps()
{
    GlStimuliFrame panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QList<Led *> leds = lamps(panel);
    // Lamp centres are mapped to the panel, since the image is taken of the panel as a whole and
    // pixels are read in its coordinates.
    const auto centre = [&](int i) { return leds[i]->mapTo(&panel, leds[i]->rect().center()); };

    QImage img = renderOver(panel, Qt::white);
    // Black near the corner is the panel's own background; the white given to the rendering must
    // not show through.
    QCOMPARE(img.pixelColor(1, 1), QColor(Qt::black));
    // An unlit lamp still shows red, so it is told from a lit one by brightness: red stays between
    // 60 and 170 here and passes 230 once the lamp is lit.
    for (int i = 0; i < 3; ++i) {
        const QColor c = img.pixelColor(centre(i));
        QVERIFY2(c.red() > 60 && c.red() < 170 && c.green() < 20, qPrintable(c.name()));
    }

    panel.setStimuliStatus(2);
    QCOMPARE(panel.stimuliStatus(), 2);
    img = renderOver(panel, Qt::white);
    QVERIFY(img.pixelColor(centre(0)).red() > 230);
    QVERIFY(img.pixelColor(centre(1)).red() < 170);
    QVERIFY(img.pixelColor(centre(2)).red() < 170);
}

void TestGlStimuliFrame::statusWordsLightLamps_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("status");
    QTest::addColumn<IntList>("lit");

    QTest::newRow("1: 2") << 1 << 2 << IntList {0};
    QTest::newRow("1: 0x102, high bits ignored") << 1 << 0x102 << IntList {0};
    QTest::newRow("1: 1") << 1 << 1 << IntList {1};
    QTest::newRow("1: 7") << 1 << 7 << IntList {0, 1, 2};
    QTest::newRow("1: 0xF8") << 1 << 0xF8 << IntList {};
    QTest::newRow("2: 128") << 2 << 128 << IntList {0};
    QTest::newRow("2: 0x84") << 2 << 0x84 << IntList {0, 3};
    QTest::newRow("3: 5") << 3 << 5 << IntList {1, 2};
    QTest::newRow("4: 0x1FF") << 4 << 0x1FF << IntList {0, 1, 2, 3};
    QTest::newRow("5: 3") << 5 << 3 << IntList {1, 2};
    // 0x55 is 64 + 16 + 4 + 1, one LED each. Of 0x2A, 32 + 8 + 2, model 6 has a lamp just for 2.
    QTest::newRow("6: 0x55") << 6 << 0x55 << IntList {2, 3, 4, 5};
    QTest::newRow("6: 0x2A") << 6 << 0x2A << IntList {1};
    QTest::newRow("7: 0x50") << 7 << 0x50 << IntList {3, 4};
    QTest::newRow("8: 0xFF") << 8 << 0xFF << IntList {0, 1, 2, 3, 4};
    QTest::newRow("8: 0x88") << 8 << 0x88 << IntList {};
    QTest::newRow("9: 0x28") << 9 << 0x28 << IntList {6, 7};
    QTest::newRow("9: 0x81") << 9 << 0x81 << IntList {1, 5};
    QTest::newRow("10: 128, both green") << 10 << 128 << IntList {7, 8};
    QTest::newRow("10: 0x28") << 10 << 0x28 << IntList {5, 6};
    // The low byte is 0x7F: the seven red lamps light and the green pair on bit 7 stays dark.
    QTest::newRow("10: 0x17F") << 10 << 0x17F << IntList {0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("11: 0x90") << 11 << 0x90 << IntList {3, 5};
    QTest::newRow("11: 0x28") << 11 << 0x28 << IntList {};
    QTest::newRow("12: 0x28") << 12 << 0x28 << IntList {6, 7};
    // -255 is 0xFFFFFF01 in 32 bits, so its low byte is 1.
    QTest::newRow("12: -255, only the low byte") << 12 << -255 << IntList {1};
    QTest::newRow("13: 0xFF") << 13 << 0xFF << IntList {};
}

void TestGlStimuliFrame::statusWordsLightLamps()
{
    QFETCH(int, model);
    QFETCH(int, status);
    QFETCH(IntList, lit);

    GlStimuliFrame panel;
    panel.setSensorType(GS::SensorType(model));
    QCOMPARE(lamps(panel).size(), GS::stimuliCount(GS::SensorType(model)));
    QSignalSpy spy(&panel, QOverload<int>::of(&GlStimuliFrame::sigStimuliStatusChanged));
    // Lighting everything first means the second call must also put lamps out, not just light new
    // ones.
    panel.setStimuliStatus(0xFF);
    panel.setStimuliStatus(status);
    QCOMPARE(litLamps(panel), lit);
    // The status reads back as it was given, bits above seven included: 0x102 lights the same lamp
    // as 2 but stays 0x102.
    QCOMPARE(panel.stimuliStatus(), status);
    // Setting the status from code emits nothing, which lets a caller answer a signal by setting a
    // status without starting a loop.
    QCOMPARE(spy.count(), 0);
}

void TestGlStimuliFrame::statusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<IntList>("lit");

    QTest::newRow("decimal") << "5" << 5 << IntList {1, 2};
    // Text that is no decimal int counts as 0 and replaces the old status: letters, a 0x prefix,
    // or 99999999999, which does not fit in 32 bits.
    QTest::newRow("letters") << "abc" << 0 << IntList {};
    QTest::newRow("empty") << "" << 0 << IntList {};
    QTest::newRow("hexadecimal is not decimal") << "0x02" << 0 << IntList {};
    QTest::newRow("too large") << "99999999999" << 0 << IntList {};
}

void TestGlStimuliFrame::statusText()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(IntList, lit);

    GlStimuliFrame panel;
    panel.setStimuliStatus(7);
    panel.setStimuliStatus(text);
    QCOMPARE(panel.stimuliStatus(), status);
    QCOMPARE(litLamps(panel), lit);
}

void TestGlStimuliFrame::clicksSwitchLamps_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lamp");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("hex"); // empty: nothing reported

    // A left click flips the bit of the lamp: LED 0 has bit value 2, so 0 becomes 2; LED 1 has 1,
    // so 7 becomes 6.
    QTest::newRow("middle lamp on") << 1 << 0 << 0 << Qt::LeftButton << true << 2 << "0x02";
    QTest::newRow("left lamp off") << 1 << 7 << 1 << Qt::LeftButton << true << 6 << "0x06";
    QTest::newRow("right button") << 1 << 0 << 0 << Qt::RightButton << true << 0 << "";
    QTest::newRow("middle button") << 1 << 0 << 2 << Qt::MiddleButton << true << 0 << "";
    QTest::newRow("not editable") << 1 << 0 << 0 << Qt::LeftButton << false << 0 << "";
    // LEDs 7 and 8 share bit 7, so a click on either switches both: 128 becomes 0, and 0 becomes
    // 128.
    QTest::newRow("green pair off by the upper")
        << 10 << 128 << 7 << Qt::LeftButton << true << 0 << "0x00";
    QTest::newRow("green pair off by the lower")
        << 10 << 128 << 8 << Qt::LeftButton << true << 0 << "0x00";
    QTest::newRow("green pair on") << 10 << 0 << 8 << Qt::LeftButton << true << 128 << "0x80";
    QTest::newRow("two hex digits") << 9 << 128 << 7 << Qt::LeftButton << true << 160 << "0xA0";
    // setStimuliStatus() keeps 0x300 as given, but after a click just the low byte remains: 0,
    // plus 4 for LED 2.
    QTest::newRow("high bits dropped")
        << 1 << 0x300 << 2 << Qt::LeftButton << true << 4 << "0x04";
}

void TestGlStimuliFrame::clicksSwitchLamps()
{
    QFETCH(int, model);
    QFETCH(int, status);
    QFETCH(int, lamp);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, editable);
    QFETCH(int, after);
    QFETCH(QString, hex);

    GlStimuliFrame panel;
    panel.setSensorType(GS::SensorType(model));
    panel.setStimuliStatus(status);
    panel.setEditable(editable);
    StatusLog log(panel);
    QTest::mouseClick(lamps(panel).at(lamp), button, Qt::NoModifier, QPoint(5, 5));

    if (hex.isEmpty()) {
        QVERIFY(log.entries.isEmpty());
        QCOMPARE(panel.stimuliStatus(), status);
        return;
    }
    QCOMPARE(log.entries, reported(after, hex));
    QCOMPARE(panel.stimuliStatus(), after);
    // The lamps show what was reported.
    GlStimuliFrame check;
    check.setSensorType(GS::SensorType(model));
    check.setStimuliStatus(after);
    // Comparing with a panel that was set to the reported status shows a lamp left behind, such as
    // the second green one of model 10.
    QCOMPARE(litLamps(panel), litLamps(check));
}

void TestGlStimuliFrame::doubleClicksInvertAllLamps_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lamp"); // -1: the panel outside the lamps
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<IntList>("reports");

    // On a lamp: its release toggles it, the double click all, the second release it again.
    QTest::newRow("on a lamp") << 1 << 2 << 1 << Qt::LeftButton << true << IntList {3, 4, 5};
    // 0x80 becomes 0 when the first release switches the pair off, 0xFF when the double click
    // inverts all lamps, and 0x7F when the second release switches the pair off again.
    QTest::newRow("on a green lamp of the pair")
        << 10 << 0x80 << 7 << Qt::LeftButton << true << IntList {0, 0xFF, 0x7F};
    // Away from the lamps there is just the inversion. Model 1 has bits 1, 2 and 4, so 2 turns
    // into 5; bits without a lamp stay 0.
    QTest::newRow("on the panel") << 1 << 2 << -1 << Qt::LeftButton << true << IntList {5};
    QTest::newRow("on the panel, model 9")
        << 9 << 0x0F << -1 << Qt::LeftButton << true << IntList {0xF0};
    QTest::newRow("right button on a lamp") << 1 << 2 << 1 << Qt::RightButton << true << IntList {};
    QTest::newRow("right button on the panel")
        << 1 << 2 << -1 << Qt::RightButton << true << IntList {};
    QTest::newRow("not editable, lamp") << 1 << 2 << 0 << Qt::LeftButton << false << IntList {};
    QTest::newRow("not editable, panel") << 1 << 2 << -1 << Qt::LeftButton << false << IntList {};
}

void TestGlStimuliFrame::doubleClicksInvertAllLamps()
{
    QFETCH(int, model);
    QFETCH(int, status);
    QFETCH(int, lamp);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, editable);
    QFETCH(IntList, reports);

    GlStimuliFrame panel;
    panel.resize(panel.sizeHint());
    panel.setSensorType(GS::SensorType(model));
    panel.setStimuliStatus(status);
    panel.setEditable(editable);
    const IntList before = litLamps(panel);
    QSignalSpy spy(&panel, QOverload<int>::of(&GlStimuliFrame::sigStimuliStatusChanged));
    QSignalSpy hexSpy(&panel,
                      QOverload<QString, QString>::of(&GlStimuliFrame::sigStimuliStatusChanged));

    if (lamp < 0)
        QTest::mouseDClick(&panel, button, Qt::NoModifier, QPoint(1, 1));
    else
        MouseInput::doubleClick(lamps(panel).at(lamp), QPoint(5, 5), button);

    IntList got;
    for (const QList<QVariant> &args : qAsConst(spy))
        got << args.at(0).toInt();
    // With status 2 a double click on LED 1 reports 3 after the first release, 4 after the
    // inversion and 5 after the second release.
    QCOMPARE(got, reports);
    QCOMPARE(hexSpy.count(), reports.size());
    IntList inverted;
    for (int i = 0; i < lamps(panel).size(); ++i) {
        if (!before.contains(i))
            inverted << i;
    }
    // The two toggles of a clicked lamp cancel out, one before and one after the inversion, so all
    // lamps end inverted whether the click hit a lamp or the panel.
    QCOMPARE(litLamps(panel), reports.isEmpty() ? before : inverted);
    QCOMPARE(panel.stimuliStatus(), reports.isEmpty() ? status : reports.last());
}

void TestGlStimuliFrame::sensorTypeForms_data()
{
    QTest::addColumn<PanelAction>("setter");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("rebuilt");

    using P = GlStimuliFrame;
    // The int form counts from 0, so 0 is Model1 and 12 is Model13, one less than the enum value.
    QTest::newRow("int 0 is the first model") << PanelAction([](P &p) { p.setSensorType(0); })
                                              << 1 << true;
    QTest::newRow("int 12 is model 13") << PanelAction([](P &p) { p.setSensorType(12); }) << 13
                                        << true;
    // Rows that are not rebuilt name a model that does not exist; the call is ignored and model 4
    // stays.
    QTest::newRow("int 13") << PanelAction([](P &p) { p.setSensorType(13); }) << 4 << false;
    QTest::newRow("int -1") << PanelAction([](P &p) { p.setSensorType(-1); }) << 4 << false;
    QTest::newRow("unknown model")
        << PanelAction([](P &p) { p.setSensorType(GS::UnknownSensor); }) << 4 << false;
    QTest::newRow("model 13") << PanelAction([](P &p) { p.setSensorType(GS::Model13); }) << 13
                              << true;
    QTest::newRow("model 99")
        << PanelAction([](P &p) { p.setSensorType(GS::SensorType(99)); }) << 4 << false;
    // Setting the current model again is not skipped: it acts as a reset that leaves the lamps
    // dark and the status 0.
    QTest::newRow("the same model rebuilds")
        << PanelAction([](P &p) { p.setSensorType(GS::Model4); }) << 4 << true;
    QTest::newRow("token") << PanelAction([](P &p) {
        p.setSensorType(GS::sensorType2string(GS::Model6));
    }) << 6 << true;
    QTest::newRow("display name") << PanelAction([](P &p) {
        p.setSensorType(GS::sensorType2name(GS::Model7));
    }) << 7 << true;
    QTest::newRow("other text")
        << PanelAction([](P &p) { p.setSensorType(QString("no such model")); }) << 4 << false;
}

void TestGlStimuliFrame::sensorTypeForms()
{
    QFETCH(PanelAction, setter);
    QFETCH(int, model);
    QFETCH(bool, rebuilt);

    GlStimuliFrame panel;
    panel.setSensorType(GS::Model4);
    // 4 lights LED 3 of model 4, which marks whether the lamps have survived the setter.
    panel.setStimuliStatus(4);
    const QList<Led *> old = lamps(panel);
    setter(panel);

    QCOMPARE(panel.sensorType(), GS::SensorType(model));
    QCOMPARE(lamps(panel).size(), GS::stimuliCount(GS::SensorType(model)));
    QCOMPARE(panel.stimuliStatus(), rebuilt ? 0 : 4);
    QCOMPARE(litLamps(panel), rebuilt ? IntList {} : IntList {3});
    // An ignored call must keep the very same lamp objects. After a rebuild the old pointers are
    // not looked at, since those lamps no longer exist.
    if (!rebuilt)
        QCOMPARE(lamps(panel), old);
    // The old lamps are gone.
    QCOMPARE(panel.findChildren<Led *>().size(),
             lamps(panel).size() + lamps(panel, leftPage).size());
}

void TestGlStimuliFrame::lampColoursFollowTheModel()
{
    GlStimuliFrame panel;
    panel.setSensorType(GS::Model10);
    const QList<Led *> leds = lamps(panel);
    for (int i = 0; i < leds.size(); ++i) {
        const bool green = i >= 7;
        QCOMPARE(leds[i]->color(), green ? QColor(0, 255, 0) : QColor(255, 0, 0));
        QCOMPARE(leds[i]->colorDark(), green ? QColor(0, 85, 0) : QColor(85, 0, 0));
        QCOMPARE(leds[i]->colorBorder(), QColor(0, 0, 64));
    }
}

void TestGlStimuliFrame::doubleSidedModelKeepsTwoGrids()
{
    GlStimuliFrame panel;
    panel.setSensorType(GS::Model5);
    QCOMPARE(lamps(panel, rightPage).size(), 4);
    QCOMPARE(lamps(panel, leftPage).size(), 4);

    panel.setStimuliStatus(128);
    panel.setSensorSide(GS::LeftSide);
    QCOMPARE(panel.sensorSide(), GS::LeftSide);
    QCOMPARE(stack(panel)->currentIndex(), leftPage);
    // The status reads what the shown lamps show.
    QCOMPARE(panel.stimuliStatus(), 0);
    // On the left 2 lights LED 1. The right page keeps its own lamp lit while hidden.
    panel.setStimuliStatus(2);
    QCOMPARE(litLamps(panel, leftPage), IntList {1});
    QCOMPARE(litLamps(panel, rightPage), IntList {0});

    // Clicks and double clicks work on the shown side.
    StatusLog log(panel);
    // LED 0 adds 128 to the 2 already lit: 130, or 0x82.
    QTest::mouseClick(lamps(panel, leftPage).at(0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(log.entries, reported(130, "0x82"));
    // Model 5 has bits 1, 2, 4 and 128, 135 in all, so inverting 130 leaves 5.
    QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QCOMPARE(panel.stimuliStatus(), 5);
    QCOMPARE(litLamps(panel, rightPage), IntList {0});

    panel.setSensorSide(GS::RightSide);
    QCOMPARE(stack(panel)->currentIndex(), rightPage);
    QCOMPARE(panel.stimuliStatus(), 128);
    // 7 is no side, so the call is ignored and the right side stays.
    panel.setSensorSide(GS::SensorSide(7));
    QCOMPARE(panel.sensorSide(), GS::RightSide);

    // A model change shows the right side, all dark.
    panel.setSensorSide(GS::LeftSide);
    panel.setSensorType(GS::Model7);
    QCOMPARE(panel.sensorSide(), GS::RightSide);
    QCOMPARE(stack(panel)->currentIndex(), rightPage);
    QCOMPARE(lamps(panel, leftPage).size(), 5);
    QCOMPARE(litLamps(panel, leftPage), IntList {});
    panel.setSensorType(GS::Model8);
    QVERIFY(lamps(panel, leftPage).isEmpty());
}

void TestGlStimuliFrame::missingSideShowsEmptyPage()
{
    GlStimuliFrame panel;
    panel.setStimuliStatus(7);
    // Model 1 has no left side, yet the call is accepted: the empty page is shown and the status
    // reads 0.
    panel.setSensorSide(GS::LeftSide);
    QCOMPARE(panel.sensorSide(), GS::LeftSide);
    QCOMPARE(stack(panel)->currentIndex(), leftPage);
    QCOMPARE(panel.stimuliStatus(), 0);

    StatusLog log(panel);
    // With no lamps, neither the 2 nor the inversion can light anything, so the double click still
    // reports, but 0.
    panel.setStimuliStatus(2);
    QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QCOMPARE(log.entries, reported(0, "0x00"));
    QCOMPARE(litLamps(panel, rightPage), IntList({0, 1, 2}));

    panel.setSensorSide(GS::RightSide);
    QCOMPARE(panel.stimuliStatus(), 7);
    panel.setSensorSide(GS::SideNotUsed);
    QCOMPARE(stack(panel)->currentIndex(), rightPage);
    QCOMPARE(panel.stimuliStatus(), 7);
}

void TestGlStimuliFrame::stimulusSizeGrowsLampsAndHint()
{
    for (int model : {1, 9}) {
        GlStimuliFrame panel;
        panel.setSensorType(GS::SensorType(model));
        const QSize before = panel.sizeHint();
        QCOMPARE(panel.minimumSizeHint(), before);
        panel.setStimulusSize(QSize(30, 26));
        QCOMPARE(panel.stimulusSize(), QSize(30, 26));
        for (Led *led : lamps(panel))
            QCOMPARE(led->minimumSize(), QSize(30, 26));
        const int cols = GS::colCount(GS::SensorType(model));
        const int rows = GS::rowCount(GS::SensorType(model));
        // A lamp grows from 16 x 16 to 30 x 26, so a column adds 14 and a row 10: 42 x 10 for
        // model 1, 70 x 40 for model 9.
        QCOMPARE(panel.sizeHint(), before + QSize(cols * 14, rows * 10));

        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        for (Led *led : lamps(panel))
            QVERIFY(led->width() >= 30 && led->height() >= 26);
    }

    GlStimuliFrame empty;
    empty.setSensorType(GS::Model13);
    QVERIFY(lamps(empty).isEmpty());
    // Without lamps the hint must shrink below that of a new panel, which has the three lamps of
    // model 1.
    QVERIFY(empty.sizeHint().width() < GlStimuliFrame().sizeHint().width());
}

void TestGlStimuliFrame::propertiesAsDesignerSetsThem()
{
    GlStimuliFrame panel;
    // setProperty() returns true only for a property declared in the class; a misspelt name would
    // create a dynamic one and return false.
    QVERIFY(panel.setProperty("m_eSensor", QVariant::fromValue(GS::Model10)));
    QCOMPARE(lamps(panel).size(), 9);
    QVERIFY(panel.setProperty("m_nStimuliStatus", 128));
    QCOMPARE(litLamps(panel), IntList({7, 8}));
    QVERIFY(panel.setProperty("m_bEditable", false));
    QVERIFY(!panel.editable());
    QVERIFY(panel.setProperty("m_sizeStimulus", QSize(20, 20)));
    QCOMPARE(lamps(panel).at(0)->minimumSize(), QSize(20, 20));
    QCOMPARE(panel.property("m_eSensorSide").value<GS::SensorSide>(), GS::RightSide);

    QVERIFY(panel.setProperty("m_eBkgColor", QColor(Qt::blue)));
    QCOMPARE(panel.bkgColor(), QColor(Qt::blue));
    // Both colour groups are set, so the background does not change when the window loses focus.
    QCOMPARE(panel.palette().color(QPalette::Active, QPalette::Window), QColor(Qt::blue));
    QCOMPARE(panel.palette().color(QPalette::Inactive, QPalette::Window), QColor(Qt::blue));
    panel.resize(panel.sizeHint());
    QCOMPARE(renderOver(panel, Qt::white).pixelColor(1, 1), QColor(Qt::blue));

    const QMetaObject &mo = GlStimuliFrame::staticMetaObject;
    // Designer stores these names in .ui files, so renaming one breaks forms that use it. The
    // order is part of the comparison.
    QCOMPARE(designerProperties(mo),
             QStringList({"m_eSensor", "m_eSensorSide", "m_sizeStimulus", "m_eBkgColor",
                          "m_nStimuliStatus", "m_bEditable"}));
    // Starting at propertyOffset() skips the properties inherited from the base classes.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        QVERIFY(!mo.property(i).isResettable());
    QVERIFY(mo.property(mo.indexOfProperty("m_eSensor")).isEnumType());
}

QTEST_MAIN(TestGlStimuliFrame)
#include "tst_glstimuliframe.moc"
