/*
 * Drives a real SaccadeCenter without opening a recording: the tests fill its tracks, header,
 * saccades and blinks directly, call prepareView() and read back curves, scales and widgets. The
 * order matters: data first, then prepareView(), which sets the scroll range, current saccade and
 * scales, and only then a chosen current saccade and scroll position. drawSaccades(true) also
 * applies the scale modes, while drawSaccades(false) leaves the vertical ranges alone. Scroll
 * values are milliseconds, plot axes seconds, and saccade and blink bounds sample numbers with
 * both ends included. Even slots hold positions, odd slots velocities.
 */
#include "dialoganswers.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "settingsfolder.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

// The Saccades browser's plot view: the curves of the time window with the
// saccades and blinks, the time zoom, scrolling, dragging and the vertical
// scales.
class TestSaccadeCenterView : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so the windows built in one test start
    // from a fresh settings folder. When its QVERIFY fails, QtTest skips the test itself.
    void init();
    void cleanup();

    void overlayCurves();
    void overlayFollowsListChanges();
    void binocularBlocks();
    void blinkPlots_data();
    void blinkPlots();
    void blinkToolTip();
    void lostSamplesOutsideTheExtremes_data();
    void lostSamplesOutsideTheExtremes();
    void currentSaccadeOutsideTheWindow();
    void emptyVelocityTrackIsSkipped();
    void prepareViewByMode_data();
    void prepareViewByMode();
    void centring_data();
    void centring();
    void timeZoom_data();
    void timeZoom();
    void timeZoomKeys_data();
    void timeZoomKeys();
    void smallScreen();
    void recordingShorterThanTheWindow();
    void nothingLoaded();
    void wheel();
    void drag();
    void dragStopsAtTheStart();
    void scaleModes();
    void scaleZoom();

private:
    // Tracks of `count` samples at `rate` in the given mode, without saccades.
    static void load(SaccadeCenter &w, int mode, quint32 rate, int count);
    static QStringList curveNames(CurvePlot *plot);
    static const Curve &curveNamed(CurvePlot *plot, const QString &name);
    // Monocular, 10000 samples at 1000 Hz, one saccade at 5000, the window
    // at 4000 and slot 0 shown from -100 to 100.
    static void loadAt4000(SaccadeCenter &w);
    // Shown, so that the plots convert pixels to values.
    static void showForMouse(SaccadeCenter &w);
    // The window starting at the scroll value, drawn without scale resets.
    static void showAt(SaccadeCenter &w, int scrollValue);

    // Owned by the fixture: made in init() and deleted in cleanup(). The windows are locals of the
    // tests, so they are gone before the folder is.
    QTemporaryDir *m_dir = nullptr;
};

namespace {

// Gives the blocks of both eyes the same values; a test that needs them to differ overwrites
// eyes[1] afterwards. The end sample belongs to the saccade, so 5000 to 5040 has a duration of 41.
VexaSaccade saccade(int start, int end, double amplitude = 5.0, double peak = 300.0)
{
    VexaSaccade s;
    for (SaccadeEye &e : s.eyes) {
        e.start = start;
        e.end = end;
        e.duration = end - start + 1;
        e.amplitude = amplitude;
        e.peakVelocity = peak;
    }
    return s;
}

BlinkRecord blink(uint start, uint end)
{
    BlinkRecord b;
    b.start = start;
    b.end = end;
    b.length = end - start + 1;
    return b;
}

// A slow wave per slot, different in every slot.
double sampleOf(int slot, int i)
{
    // The wave has an amplitude of slot + 1, at most 8, and odd slots are raised by 10. Velocities
    // therefore stay positive, 2 to 18 in slot 7, which suits scales that start at 0, while
    // positions swing around zero.
    return (slot + 1) * std::sin(i * 0.002 + slot) + (slot % 2 ? 10.0 : 0.0);
}

// Curves draw with round caps whatever the pen says.
bool samePen(const QPen &drawn, const QPen &setting)
{
    return drawn.color() == setting.color() && drawn.widthF() == setting.widthF()
        && drawn.style() == setting.style();
}

bool near(double a, double b)
{
    // The tolerance is 1e-9 near zero and grows with the size of b. Scale centres need it, since
    // they are computed by another path than the expected value and some lie near zero, where a
    // purely relative comparison would be too strict.
    return std::fabs(a - b) < 1e-9 * (1.0 + std::fabs(b));
}

std::pair<double, double> extremesOf(const QVector<double> &samples, int first, int last)
{
    // last is included, hence the + 1. The range must not hold NaN: it has no order, and
    // minmax_element would then return a meaningless pair.
    const auto e = std::minmax_element(samples.begin() + first, samples.begin() + last + 1);
    return {*e.first, *e.second};
}

// The extremes of the samples that are numbers; 0.0 and 0.0 when none is.
std::pair<double, double> finiteExtremesOf(const QVector<double> &samples, int first, int last)
{
    // Copying the finite samples first lets extremesOf() be used on data with gaps. The 0.0 pair
    // for an empty result is the value the view itself is expected to report when nothing is left.
    QVector<double> kept;
    for (int i = first; i <= last; ++i) {
        if (std::isfinite(samples[i]))
            kept << samples[i];
    }
    return kept.isEmpty() ? std::pair<double, double>(0.0, 0.0)
                          : extremesOf(kept, 0, kept.size() - 1);
}

} // namespace

void TestSaccadeCenterView::init()
{
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestSaccadeCenterView::cleanup()
{
    QLocale::setDefault(QLocale::c());
    delete m_dir;
    m_dir = nullptr;
}

void TestSaccadeCenterView::load(SaccadeCenter &w, int mode, quint32 rate, int count)
{
    // Indexed by the recording mode, so mode must be 0 to 3: one signal takes 2 slots, monocular 4
    // and binocular 8.
    const int tracksOfMode[] = {0, 2, 4, 8};
    w.tracksInUse = tracksOfMode[mode];
    for (int d = 0; d < w.tracksInUse; ++d) {
        w.tracks[d].samples.resize(count);
        for (int i = 0; i < count; ++i)
            w.tracks[d].samples[i] = sampleOf(d, i);
    }
    w.sampleCount = count;
    w.saccHeader.mode = quint32(mode);
    // The header states the rate as samples per period. With a period of 1000 ms the sample count
    // is the rate in hertz, so 500 means one sample each 2 ms.
    w.saccHeader.samplingSamples = rate;
    w.saccHeader.samplingPeriodMs = 1000;
    w.dataFileName = QStringLiteral("/data/rec.vexa");
}

QStringList TestSaccadeCenterView::curveNames(CurvePlot *plot)
{
    // Names are listed in the plot's own curve order, so comparing the list also checks the order
    // of signal, blinks and saccades, and that no stale curve is left behind.
    QStringList names;
    for (int i = 0; i < plot->curveCount(); ++i)
        names << plot->curveAt(unsigned(i))->name();
    return names;
}

const Curve &TestSaccadeCenterView::curveNamed(CurvePlot *plot, const QString &name)
{
    for (int i = 0; i < plot->curveCount(); ++i) {
        if (plot->curveAt(unsigned(i))->name() == name)
            return *plot->curveAt(unsigned(i));
    }
    static const Curve none;
    return none;
}

void TestSaccadeCenterView::loadAt4000(SaccadeCenter &w)
{
    load(w, 2, 1000, 10000);
    w.saccades = {saccade(5000, 5040)};
    w.prepareView();
    // Has to follow prepareView(), which sets the scroll range and moves to the first saccade. The
    // vertical range comes last, as prepareView() applies the scale modes and would overwrite it.
    showAt(w, 4000);
    w.tracks[0].plot->setVertMinMax(-100.0, 100.0);
}

void TestSaccadeCenterView::showForMouse(SaccadeCenter &w)
{
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

void TestSaccadeCenterView::showAt(SaccadeCenter &w, int scrollValue)
{
    // With signals blocked, setting the value starts no redraw of its own, and the one draw below
    // decides that the scales stay. QScrollBar clamps the value to its range, so prepareView()
    // must have set that range before. The earlier blocking state is put back.
    const bool blocked = w.scrollTime->blockSignals(true);
    w.scrollTime->setValue(scrollValue);
    w.scrollTime->blockSignals(blocked);
    w.drawSaccades(false);
}

// Window 1000 to 4000 at 1000 Hz: a saccade ending at its first sample or
// starting at its last is not drawn, one across its start is cut there.
void TestSaccadeCenterView::overlayCurves()
{
    SaccadeCenter w;
    load(w, 2, 1000, 10000);
    // A saccade curve is named after its index in this list, so the expected names "1" and "2"
    // stand for the second and third entries.
    w.saccades = {saccade(900, 1000), saccade(990, 1010), saccade(2000, 2050),
                  saccade(4000, 4050)};
    w.blinks = {blink(1500, 1700), blink(5000, 5100)};
    w.prepareView();
    // prepareView() selects saccade 0, so another choice must be made after it and before the draw
    // that picks the pens.
    w.currentSaccade = 2;
    showAt(w, 1000);

    // Monocular, blinks from the vertical signal: on slots 2 and 3.
    QCOMPARE(curveNames(w.tracks[0].plot), QStringList({"Signal", "1", "2"}));
    QCOMPARE(curveNames(w.tracks[1].plot), QStringList({"Signal", "1", "2"}));
    QCOMPARE(curveNames(w.tracks[2].plot), QStringList({"Signal", "BLINK_0", "1", "2"}));
    QCOMPARE(curveNames(w.tracks[3].plot), QStringList({"Signal", "BLINK_0", "1", "2"}));
    for (int d = 0; d < 4; ++d) {
        EyeSignalTrack &t = w.tracks[d];
        QCOMPARE(t.plot->horzMin(), 1.0);
        QCOMPARE(t.plot->horzMax(), 4.0);
        const Curve &signal = curveNamed(t.plot, QStringLiteral("Signal"));
        QCOMPARE(t.plot->curve(t.signalCurveId)->name(), QStringLiteral("Signal"));
        // 1000 to 4000 with both ends included is 3001 points.
        QCOMPARE(signal.data().size(), 3001);
        QCOMPARE(signal.data().first(), QPointF(1.0, t.samples[1000]));
        QCOMPARE(signal.data().last(), QPointF(4.0, t.samples[4000]));
        QVERIFY(samePen(signal.pen(), w.settings.plot_eye_signal));
        QCOMPARE(signal.style(), Curve::StyleLines);
        const Curve &across = curveNamed(t.plot, QStringLiteral("1"));
        // Saccade 990 to 1010 loses its first ten samples at the window's edge, which leaves 1000
        // to 1010, or 11 points. The extremes are taken from the same clipped sample range as the
        // window.
        QCOMPARE(across.data().size(), 11);
        QCOMPARE(across.data().first(), QPointF(1.0, t.samples[1000]));
        QCOMPARE(across.data().last(), QPointF(1.010, t.samples[1010]));
        // The four slots of a monocular recording count as the right eye's, so they use the
        // right-eye pen; only the current saccade gets the selection pen instead.
        QVERIFY(samePen(across.pen(), w.settings.plot_sacc_right));
        const Curve &current = curveNamed(t.plot, QStringLiteral("2"));
        QCOMPARE(current.data().size(), 51);
        QVERIFY(samePen(current.pen(), w.settings.plot_sacc_sel));
        const auto visible = extremesOf(t.samples, 1000, 4000);
        QCOMPARE(t.visibleMin, visible.first);
        QCOMPARE(t.visibleMax, visible.second);
        const auto inCurrent = extremesOf(t.samples, 2000, 2050);
        QCOMPARE(t.currentMin, inCurrent.first);
        QCOMPARE(t.currentMax, inCurrent.second);
    }
    const Curve &b = curveNamed(w.tracks[2].plot, QStringLiteral("BLINK_0"));
    QCOMPARE(b.data().size(), 201);
    QCOMPARE(b.data().first().x(), 1.5);
    QVERIFY(samePen(b.pen(), w.settings.plot_blinks));
    QVERIFY(w.currentSaccadeShown);
    // Plots of slots not in use keep nothing drawn.
    QCOMPARE(w.tracks[4].plot->curveCount(), 0);
}

// The overlay's search is kept between redraws; a new list of the same
// length (a detection, an opened file) and a removal are shown as they are.
void TestSaccadeCenterView::overlayFollowsListChanges()
{
    SaccadeCenter w;
    load(w, 2, 1000, 10000);
    w.saccades = {saccade(100, 140), saccade(2000, 2050), saccade(6000, 6040)};
    w.prepareView();
    showAt(w, 1000);
    QCOMPARE(curveNames(w.tracks[0].plot), QStringList({"Signal", "1"}));

    // The first saccade now reaches into the window.
    w.saccades = {saccade(100, 1500), saccade(3000, 3050), saccade(6000, 6040)};
    // The new list has three entries like the old one, so its length alone cannot tell the view
    // that a remembered search result is out of date.
    w.prepareView();
    showAt(w, 1000);
    QCOMPARE(curveNames(w.tracks[0].plot), QStringList({"Signal", "0", "1"}));

    // Removing entry 0 moves the saccade at 3000 from index 1 to index 0. The curve named "0" must
    // then start at 3.0 s; the removed one would have been cut at 1.0 s.
    w.currentSaccade = 0;
    w.actionSaccRemoveCurrent->trigger();
    showAt(w, 1000);
    QCOMPARE(curveNames(w.tracks[0].plot), QStringList({"Signal", "0"}));
    QCOMPARE(curveNamed(w.tracks[0].plot, QStringLiteral("0")).data().first().x(), 3.0);
}

// Left-eye plots use the second block and their own pen; a saccade whose
// left-eye block lies before the window is drawn on the right-eye plots only.
void TestSaccadeCenterView::binocularBlocks()
{
    SaccadeCenter w;
    load(w, 3, 500, 5000);
    VexaSaccade early = saccade(1100, 1150);
    // The window starts at sample 500, and this left-eye block ends exactly there. A block that
    // only touches the first sample is not drawn, while the right-eye block at 1100 is.
    early.eyes[1].start = 400;
    early.eyes[1].end = 500;
    VexaSaccade both = saccade(1500, 1540);
    both.eyes[1].start = 1505;
    both.eyes[1].end = 1550;
    w.saccades = {early, both};
    w.prepareView();
    // -1 means no current saccade, so both saccades keep the pen of their eye and the selection
    // pen cannot hide a mix-up of the two.
    w.currentSaccade = -1;
    showAt(w, 1000); // samples 500 to 2000
    for (int d = 0; d < 8; ++d) {
        CurvePlot *plot = w.tracks[d].plot;
        const bool left = d >= 4;
        QCOMPARE(curveNames(plot), left ? QStringList({"Signal", "1"})
                                        : QStringList({"Signal", "0", "1"}));
        const Curve &c = curveNamed(plot, QStringLiteral("1"));
        QVERIFY(samePen(c.pen(), left ? w.settings.plot_sacc_left : w.settings.plot_sacc_right));
        // At 500 Hz a sample lasts 2 ms: the left-eye curve starts at 1505 * 2 / 1000 = 3.01 s,
        // the right-eye one at 3.0 s.
        QCOMPARE(c.data().first().x(), (left ? 1505 : 1500) * 2 / 1000.0);
    }
    QVERIFY(!w.currentSaccadeShown);
}

void TestSaccadeCenterView::blinkPlots_data()
{
    QTest::addColumn<bool>("fromHorizontal");
    QTest::addColumn<QVector<int>>("blinkSlots");
    // Slots go in position and velocity pairs: horizontal then vertical for the right eye, then
    // the same for the left. The blinks appear on both plots of the signal they were found in, for
    // both eyes.
    QTest::newRow("horizontal") << true << QVector<int> {0, 1, 4, 5};
    QTest::newRow("vertical") << false << QVector<int> {2, 3, 6, 7};
}

void TestSaccadeCenterView::blinkPlots()
{
    QFETCH(bool, fromHorizontal);
    QFETCH(QVector<int>, blinkSlots);
    SaccadeCenter w;
    load(w, 3, 1000, 8000);
    w.saccHeader.blinksFromHorizontal = fromHorizontal;
    w.blinks = {blink(100, 300), blink(1000, 1200), blink(1500, 1600), blink(7000, 7100)};
    w.prepareView();
    // The window is 900 to 3900 ms. Blink 0 ends before it and blink 3 starts after it, and the
    // two in between keep the numbers of their place in the list.
    showAt(w, 900);
    for (int d = 0; d < 8; ++d) {
        const QStringList expected = blinkSlots.contains(d)
            ? QStringList({"Signal", "BLINK_1", "BLINK_2"})
            : QStringList({"Signal"});
        QCOMPARE(curveNames(w.tracks[d].plot), expected);
    }
}

void TestSaccadeCenterView::blinkToolTip()
{
    SaccadeCenter w;
    load(w, 2, 500, 5000);
    BlinkRecord b = blink(600, 659);
    // Durations are stored in samples and shown in milliseconds: 60 samples at 500 Hz are 120 ms,
    // and a peak distance of 25 is 50 ms.
    b.length = 60;
    b.peaksDistance = 25;
    b.amplitude1 = 12.345;
    b.relation = 0.8;
    w.blinks = {b};
    // German writes a decimal comma, yet the expected tool tip has points: its numbers do not
    // follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German));
    w.prepareView();
    showAt(w, 0);
    QCOMPARE(curveNamed(w.tracks[2].plot, QStringLiteral("BLINK_0")).toolTip(),
             QStringLiteral("Blink\nDuration 120 ms\nPeaks distance 50 ms\nAmplitude 12.3 deg\n"
                            "Amplitude relation 0.80"));
}

void TestSaccadeCenterView::lostSamplesOutsideTheExtremes_data()
{
    QTest::addColumn<int>("from"); // the lost samples, in every slot
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("value");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The window shows samples 1000 to 4000, the current saccade 2000 to 2050.
    QTest::newRow("the window's first samples") << 1000 << 1010 << nan;
    QTest::newRow("a stretch inside") << 2500 << 2574 << nan;
    QTest::newRow("single samples inside") << 1501 << 1501 << nan;
    QTest::newRow("the window's last samples") << 3990 << 4000 << nan;
    QTest::newRow("inside the current saccade") << 2010 << 2020 << nan;
    QTest::newRow("the current saccade's first sample") << 2000 << 2000 << nan;
    // Infinity is ordered, unlike NaN, so it would simply win as the maximum and stretch the scale
    // without limit. A check for NaN alone would let it through.
    QTest::newRow("not finite") << 3000 << 3010 << std::numeric_limits<double>::infinity();
    // Leaves no finite sample in the window or in the current saccade. Both pairs of extremes must
    // then be 0.0, and the scale must still have finite ends.
    QTest::newRow("the whole window") << 0 << 9999 << nan;
}

// Float eye signals hold NaN where tracking was lost: the extremes the
// scales take are those of the samples that are numbers, so that the
// scales show the whole of the signal.
void TestSaccadeCenterView::lostSamplesOutsideTheExtremes()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, value);
    SaccadeCenter w;
    load(w, 2, 1000, 10000);
    for (int d = 0; d < 4; ++d) {
        for (int i = from; i <= to; ++i)
            w.tracks[d].samples[i] = value;
    }
    w.saccades = {saccade(2000, 2050)};
    w.prepareView();
    w.currentSaccade = 0;
    // Done by hand instead of through showAt(), because the vertical scales are under test too and
    // need drawSaccades(true).
    const bool blocked = w.scrollTime->blockSignals(true);
    w.scrollTime->setValue(1000);
    w.scrollTime->blockSignals(blocked);
    w.drawSaccades(true);
    QVERIFY(w.currentSaccadeShown);
    for (int d = 0; d < 4; ++d) {
        const EyeSignalTrack &t = w.tracks[d];
        const auto visible = finiteExtremesOf(t.samples, 1000, 4000);
        QCOMPARE(t.visibleMin, visible.first);
        QCOMPARE(t.visibleMax, visible.second);
        const auto inCurrent = finiteExtremesOf(t.samples, 2000, 2050);
        QCOMPARE(t.currentMin, inCurrent.first);
        QCOMPARE(t.currentMax, inCurrent.second);
        // "auto": the scale holds every sample shown.
        QVERIFY(std::isfinite(t.plot->vertMin()) && std::isfinite(t.plot->vertMax()));
        QVERIFY(t.plot->vertMin() <= visible.first);
        QVERIFY(t.plot->vertMax() >= visible.second);
    }
}

void TestSaccadeCenterView::currentSaccadeOutsideTheWindow()
{
    SaccadeCenter w;
    load(w, 2, 1000, 10000);
    w.saccades = {saccade(500, 540), saccade(8000, 8040)};
    w.prepareView();
    // prepareView() has already drawn saccade 0 as the current one and stored its extremes. The
    // zeros below therefore show that a draw clears them when the new current saccade is out of
    // view.
    w.currentSaccade = 1;
    showAt(w, 0);
    QVERIFY(!w.currentSaccadeShown);
    for (int d = 0; d < 4; ++d) {
        QCOMPARE(w.tracks[d].currentMin, 0.0);
        QCOMPARE(w.tracks[d].currentMax, 0.0);
    }
}

// A recording of ten samples has no velocities: their plots stay empty
// and the scales leave them alone.
void TestSaccadeCenterView::emptyVelocityTrackIsSkipped()
{
    SaccadeCenter w;
    load(w, 1, 1000, 10);
    // Track 1 stays in use but has no samples, so each loop over the tracks must check for data
    // before reading a first or last sample.
    w.tracks[1].samples.clear();
    w.saccades = {saccade(2, 6)};
    w.blinks = {blink(1, 8)};
    w.saccHeader.blinksFromHorizontal = true;
    // An unusual range, so that any rescaling of the empty plot would show.
    w.tracks[1].plot->setVertMinMax(-3.0, 7.0);
    // A lambda that becomes a plain function pointer cannot capture, so the list it writes to has
    // static storage. For the same reason it is emptied before use.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg)
                messages << text;
        });
    w.prepareView();
    w.drawSaccades(true);
    // The earlier handler goes back before the comparisons: a failed QCOMPARE returns at once and
    // would leave this one installed for the tests that follow.
    qInstallMessageHandler(previous);
    QCOMPARE(messages, QStringList());
    QCOMPARE(curveNames(w.tracks[0].plot), QStringList({"Signal", "BLINK_0", "0"}));
    QCOMPARE(w.tracks[1].plot->curveCount(), 0);
    QCOMPARE(w.tracks[1].plot->vertMin(), -3.0);
    QCOMPARE(w.tracks[1].plot->vertMax(), 7.0);
    // The tenth sample is number 9, so the axis ends at 0.009 s and not at the full 3 s window.
    QCOMPARE(w.tracks[0].plot->horzMax(), 0.009);
}

void TestSaccadeCenterView::prepareViewByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("one signal") << 1;
    QTest::newRow("monocular") << 2;
    QTest::newRow("binocular") << 3;
}

void TestSaccadeCenterView::prepareViewByMode()
{
    QFETCH(int, mode);
    SaccadeCenter w;
    // isVisible() is true only when the parents are shown as well, so the window has to be open
    // for the label checks. The plots are asked with isHidden(), which tells whether the widget
    // itself was hidden.
    w.show();
    load(w, mode, 250, 2500);
    // The scale limit takes absolute amplitudes: 3.0, 14.5 and 14.0 give 14.5, although this
    // saccade goes in the negative direction.
    VexaSaccade wide = saccade(100, 120, -14.5, 250.0);
    wide.eyes[1].amplitude = 30.0; // other blocks do not count
    w.saccades = {saccade(50, 60, 3.0, 400.0), wide, saccade(300, 320, 14.0, 610.0)};
    w.saccFileName = QStringLiteral("/data/rec.sacc");
    // The list a detection made is still shared with the window's: the view
    // reads it without a copy of every record.
    const QList<VexaSaccade> made = w.saccades;
    w.prepareView();
    // QList shares its data until someone asks for write access. A non-const loop or index on the
    // list inside the view would detach it, copy the records and fail here.
    QVERIFY(w.saccades.isSharedWith(made));
    const bool binocular = mode == 3;
    QCOMPARE(w.labelLeftEye->isVisible(), binocular);
    QCOMPARE(w.frameLeftEye->isVisible(), binocular);
    QCOMPARE(w.labelRightEye->isVisible(), binocular);
    QCOMPARE(w.labelAmplitudeVert->isVisible(), mode > 1);
    QCOMPARE(w.lineAmplitudeHorzVert->isVisible(), mode > 1);
    for (int d = 0; d < 8; ++d)
        QCOMPARE(!w.tracks[d].plot->isHidden(), d < w.tracksInUse);
    const QStringList titles {"Right eye horizontal [deg]", "Right eye horizontal [deg/s]",
                              "Right eye vertical [deg]",   "Right eye vertical [deg/s]",
                              "Left eye horizontal [deg]",  "Left eye horizontal [deg/s]",
                              "Left eye vertical [deg]",    "Left eye vertical [deg/s]"};
    for (int d = 0; d < 8; ++d)
        QCOMPARE(w.tracks[d].plot->vertTitle(), titles[d]);
    QCOMPARE(w.posScaleMax, 14.5);
    QCOMPARE(w.velScaleMax, 610.0);
    QCOMPARE(w.currentSaccade, 0);
    QCOMPARE(w.labelSaccFile->text(), QStringLiteral("/data/rec.sacc"));
    QCOMPARE(w.labelDataFile->text(), QStringLiteral("/data/rec.vexa"));
    // 2500 samples of 4 ms: 9996 ms, less the window.
    QCOMPARE(w.scrollTime->minimum(), 0);
    QCOMPARE(w.scrollTime->maximum(), 6996);
    QCOMPARE(w.scrollTime->pageStep(), 3000);
    // The arrow step is 300 ms, a tenth of the window at its starting width; it does not follow
    // the width when the time zoom changes it.
    QCOMPARE(w.scrollTime->singleStep(), 300);
    QVERIFY(w.groupDesc->isEnabled());
    QVERIFY(w.actionSaccNext->isEnabled());
    // Centred on the first saccade, then drawn with the scales applied.
    QCOMPARE(w.scrollTime->value(), 0);
    QCOMPARE(curveNames(w.tracks[0].plot).first(), QStringLiteral("Signal"));
}

void TestSaccadeCenterView::centring_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("value");
    // 1000 + 20 - 1500 is negative, and the scroll bar stops at 0.
    QTest::newRow("clamped at the start") << 1000 << 1000 << 0;
    QTest::newRow("1000 Hz") << 5000 << 1000 << 3520;
    // The duration of 41 samples is halved in whole samples: 5000 + 20 = 5020. At 250 Hz that is
    // 20080 ms, less 1500 gives 18580; at 1000 Hz it is 5020 - 1500 = 3520.
    QTest::newRow("250 Hz") << 5000 << 250 << 18580;
}

// The window centres on the current saccade's first block: start plus half
// its duration, less half the window.
void TestSaccadeCenterView::centring()
{
    QFETCH(int, start);
    QFETCH(int, rate);
    QFETCH(int, value);
    SaccadeCenter w;
    load(w, 1, quint32(rate), 20000);
    w.saccades = {saccade(100, 140), saccade(start, start + 40)};
    w.prepareView();
    w.currentSaccade = 1;
    // prepareView() centred on saccade 0. Changing currentSaccade moves nothing by itself, so the
    // action's slot is called to scroll and redraw.
    w.on_actionSaccCurrent_triggered();
    QCOMPARE(w.scrollTime->value(), value);
    QVERIFY(w.currentSaccadeShown);
}

void TestSaccadeCenterView::timeZoom_data()
{
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<double>("timeWindow");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    // From 3000 ms at value 4000 over 10000 samples at 1000 Hz: the centre stays.
    // The View menu's entries do what the buttons do.
    QTest::newRow("in") << true << false << 2750.0 << "2.75" << 7249 << 4125;
    // Zooming out adds 500 ms: 5500 - 1750 = 3750 for the start and 9999 - 3500 = 6499 for the
    // maximum.
    QTest::newRow("out") << false << false << 3500.0 << "3.50" << 6499 << 3750;
    QTest::newRow("in, menu") << true << true << 2750.0 << "2.75" << 7249 << 4125;
    QTest::newRow("out, menu") << false << true << 3500.0 << "3.50" << 6499 << 3750;
}

void TestSaccadeCenterView::timeZoom()
{
    QFETCH(bool, in);
    QFETCH(bool, fromMenu);
    QFETCH(double, timeWindow);
    QFETCH(QString, label);
    QFETCH(int, maximum);
    QFETCH(int, value);
    SaccadeCenter w;
    loadAt4000(w);
    QToolButton *button = in ? w.buttonTimeZoomIn : w.buttonTimeZoomOut;
    QAction *entry = in ? w.actionTimeZoomIn : w.actionTimeZoomOut;
    const auto zoom = [&] {
        if (fromMenu)
            entry->trigger();
        else
            button->click();
    };
    zoom();
    QCOMPARE(w.time_window, timeWindow);
    QCOMPARE(w.labelTimeWindow->text(), label);
    QCOMPARE(w.scrollTime->maximum(), maximum);
    QCOMPARE(w.scrollTime->pageStep(), qRound(timeWindow));
    QCOMPARE(w.scrollTime->singleStep(), 300);
    QCOMPARE(w.scrollTime->value(), value);
    QCOMPARE(w.tracks[0].plot->horzMin(), value / 1000.0);
    QCOMPARE(w.tracks[0].plot->horzMax(), (value + qRound(timeWindow)) / 1000.0);
    // The vertical ranges stay.
    QCOMPARE(w.tracks[0].plot->vertMin(), -100.0);

    QLocale::setDefault(QLocale(QLocale::German));
    // The label text is made when the zoom changes, so a second step is needed before the German
    // decimal comma can appear.
    zoom();
    QVERIFY(w.labelTimeWindow->text().contains(QLatin1Char(',')));
}

void TestSaccadeCenterView::timeZoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("timeWindow");
    QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << 2750.0;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << 3500.0;
}

void TestSaccadeCenterView::timeZoomKeys()
{
    QFETCH(int, key);
    SaccadeCenter w;
    loadAt4000(w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The key goes to a plot and not to the window, so the shortcut must work from a child widget.
    // Window shortcuts fire only while their window is active, hence the activation and the wait
    // before it.
    QTest::keyClick(w.tracks[0].plot, Qt::Key(key), Qt::ControlModifier);
    QTEST(w.time_window, "timeWindow");
}

// On a screen too small for the description panel, the window keeps its
// time-window row in view and lets the panel scroll.
void TestSaccadeCenterView::smallScreen()
{
    SaccadeCenter w;
    load(w, 3, 1000, 10000);
    w.saccades = {saccade(5000, 5040)};
    w.prepareView();
    w.show();
    // Layout requests are delivered by hand because no event loop runs here. One pass can post new
    // requests for the parent widgets, so several are made to let the nested layouts settle.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w.resize(w.minimumSizeHint());
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Both eyes' values: the panel is taller than the window lets it be.
    QVERIFY(w.frameLeftEye->isVisible());
    QVERIFY(w.groupDesc->height() > w.scrollDesc->viewport()->height());
    QVERIFY(w.scrollDesc->verticalScrollBar()->maximum() > 0);
    QVERIFY(w.groupDesc->width() >= w.groupDesc->minimumSizeHint().width());
    // The time-window row lies whole in the window.
    const QRect row(w.frameTimeScale->mapTo(&w, QPoint()), w.frameTimeScale->size());
    QVERIFY(w.rect().contains(row));
    // visibleRegion() is clipped by the parents and by widgets on top, so a region of the button's
    // full size means that no part of it is cut off.
    QVERIFY(w.buttonTimeZoomOut->visibleRegion().boundingRect().size()
            == w.buttonTimeZoomOut->size());
    // The panel's buttons are reached by scrolling.
    QVERIFY(w.buttonSaccNext->visibleRegion().isEmpty());
    w.scrollDesc->ensureWidgetVisible(w.buttonSaccNext);
    QCOMPARE(w.buttonSaccNext->visibleRegion().boundingRect().size(), w.buttonSaccNext->size());
}

void TestSaccadeCenterView::recordingShorterThanTheWindow()
{
    SaccadeCenter w;
    load(w, 1, 1000, 500);
    w.saccades = {saccade(200, 240)};
    w.prepareView();
    // The recording ends at 499 ms, before the 3000 ms window does. The range must be clamped to 0
    // and not go negative, and the time axis stops at the last sample.
    QCOMPARE(w.scrollTime->maximum(), 0);
    QCOMPARE(w.scrollTime->value(), 0);
    QCOMPARE(w.tracks[0].plot->horzMin(), 0.0);
    QCOMPARE(w.tracks[0].plot->horzMax(), 0.499);
    QCOMPARE(curveNamed(w.tracks[0].plot, QStringLiteral("Signal")).data().size(), 500);
}

void TestSaccadeCenterView::nothingLoaded()
{
    SaccadeCenter w;
    const int curves = w.tracks[0].plot->curveCount();
    // The time window is a setting of its own and still changes without data. The scale buttons
    // and the draw after it find no tracks in use and must leave the plots as they were.
    w.buttonTimeZoomIn->click();
    QCOMPARE(w.time_window, 2750.0);
    QCOMPARE(w.labelTimeWindow->text(), QStringLiteral("2.75"));
    w.buttonPosScaleReset->click();
    w.buttonVelScaleZoomIn->click();
    w.drawSaccades(true);
    QCOMPARE(w.tracks[0].plot->curveCount(), curves);
    QCOMPARE(w.tracks[0].plot->vertMax(), 50.0);
}

// One notch away from the user moves the window back by a fifth of it and
// applies the scale modes.
void TestSaccadeCenterView::wheel()
{
    SaccadeCenter w;
    loadAt4000(w);
    // The signal is emitted directly, so no shown window is needed. 120 is one notch of a common
    // wheel; a fifth of 3000 ms is 600, so 4000 becomes 3400. It comes from slot 2 but moves the
    // plots together.
    emit w.tracks[2].plot->mouseWheel(10, 10, 120);
    QCOMPARE(w.scrollTime->value(), 3400);
    QCOMPARE(w.tracks[0].plot->horzMin(), 3.4);
    const double span = w.tracks[0].plot->vertMax() - w.tracks[0].plot->vertMin();
    double widest = 0.0;
    for (int d : {0, 2})
        widest = std::max(widest, w.tracks[d].visibleMax - w.tracks[d].visibleMin);
    // loadAt4000() left slot 0 at a span of 200, so this value can come only from the scale mode.
    // The widest position signal sets one common span for the position plots, with a fifth added.
    QCOMPARE(span, 1.2 * widest);
    // Two notches towards the user: 3400 + 2 * 600 = 4600. The distance grows with the delta and
    // is not a fixed step for each event.
    emit w.tracks[2].plot->mouseWheel(10, 10, -240);
    QCOMPARE(w.scrollTime->value(), 4600);
}

// A plain drag moves the time window with the mouse and shifts only the
// dragged plot's vertical range.
void TestSaccadeCenterView::drag()
{
    SaccadeCenter w;
    // Shown before the data is loaded: the plots need a real size to turn pixels into values, and
    // the expected positions below use the same conversion.
    showForMouse(w);
    load(w, 2, 1000, 10000);
    w.saccades = {saccade(5000, 5040)};
    w.prepareView();
    showAt(w, 4000);
    CurvePlot *plot = w.tracks[2].plot;
    const double vertMin = plot->vertMin();
    const double otherMin = w.tracks[0].plot->vertMin();
    emit plot->mousePress(300, 100, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(w.tracks[2].dragging);
    // Straight down: only the vertical range moves.
    emit plot->mouseMove(300, 130);
    QCOMPARE(w.scrollTime->value(), 4000);
    // The offset is 130 - 100 = 30 pixels from the press. Converting it after the move is fine,
    // since a drag shifts the range and keeps its span.
    QCOMPARE(plot->vertMin(), vertMin + plot->vertPoints2Scale(30));
    QCOMPARE(plot->cursor().shape(), Qt::SizeAllCursor);
    // To the left: later in the recording.
    const double step = plot->horzPoints2Scale(-100);
    emit plot->mouseMove(200, 130);
    // The start of the window is the start at the press minus the shift. For 100 pixels to the
    // left the shift is negative, so the window moves later than 4.0 s.
    QCOMPARE(w.scrollTime->value(), qRound((4.0 - step) * 1000.0));
    // Still 30 pixels and not 60: each move is measured from the press point, not added to the
    // previous move.
    QCOMPARE(plot->vertMin(), vertMin + plot->vertPoints2Scale(30));
    QCOMPARE(w.tracks[0].plot->vertMin(), otherMin);
    emit plot->mouseRelease(200, 130, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!w.tracks[2].dragging);
    QCOMPARE(plot->cursor().shape(), Qt::ArrowCursor);
    // Moves without a press change nothing; other buttons do not drag.
    const int value = w.scrollTime->value();
    // The button was released, so this move must find the dragging flag cleared. The next pair
    // checks that a right-button press does not set it.
    emit plot->mouseMove(100, 130);
    emit plot->mousePress(300, 100, Qt::RightButton, Qt::NoModifier);
    emit plot->mouseMove(100, 130);
    QCOMPARE(w.scrollTime->value(), value);
    // Mouse signals from a plot not in use are ignored.
    emit w.tracks[6].plot->mousePress(300, 100, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!w.tracks[6].dragging);
}

void TestSaccadeCenterView::dragStopsAtTheStart()
{
    SaccadeCenter w;
    showForMouse(w);
    load(w, 1, 1000, 10000);
    w.prepareView();
    showAt(w, 500);
    CurvePlot *plot = w.tracks[0].plot;
    emit plot->mousePress(100, 100, Qt::LeftButton, Qt::NoModifier);
    // 800 pixels to the right ask for a time before the recording. Both the scroll value and the
    // drawn axis must stop at 0, so that the two do not drift apart.
    emit plot->mouseMove(900, 100);
    QCOMPARE(w.scrollTime->value(), 0);
    QCOMPARE(plot->horzMin(), 0.0);
}

void TestSaccadeCenterView::scaleModes()
{
    SaccadeCenter w;
    load(w, 3, 1000, 10000);
    w.saccades = {saccade(5000, 5040, 7.0, 240.0), saccade(9000, 9040, -12.5, 320.0)};
    w.prepareView();
    QVERIFY(w.currentSaccadeShown);
    QCOMPARE(w.posScaleMax, 12.5);

    // Walks each second slot, so 0 gives the four position plots. The ranges are read at the time
    // of the call, so each use sees the mode just chosen.
    const auto spans = [&w](int first) {
        QVector<double> s;
        for (int d = first; d < 8; d += 2)
            s << w.tracks[d].plot->vertMax() - w.tracks[d].plot->vertMin();
        return s;
    };
    double widest = 0.0, widestCurrent = 0.0, fastest = 0.0, fastestCurrent = 0.0;
    for (int d = 0; d < 8; ++d) {
        const EyeSignalTrack &t = w.tracks[d];
        if (d % 2 == 0) {
            // Positions are compared by their span, as each plot is centred on its own signal.
            // Velocities are compared by their maximum, as their scales start at 0.
            widest = std::max(widest, t.visibleMax - t.visibleMin);
            widestCurrent = std::max(widestCurrent, t.currentMax - t.currentMin);
        } else {
            fastest = std::max(fastest, t.visibleMax);
            fastestCurrent = std::max(fastestCurrent, t.currentMax);
        }
    }
    // "auto" at start: every position plot spans 1.2 times the widest.
    for (double s : spans(0))
        QCOMPARE(s, 1.2 * widest);
    QCOMPARE(w.tracks[1].plot->vertMin(), 0.0);
    QCOMPARE(w.tracks[1].plot->vertMax(), 1.1 * fastest);

    // The constant mode uses the largest absolute amplitude in the list, not the samples in view:
    // 1.2 * 12.5 = 15.0. Each plot is still centred on its visible signal.
    w.radioPosConst->click();
    for (double s : spans(0))
        QCOMPARE(s, 15.0);
    const EyeSignalTrack &t2 = w.tracks[2];
    QVERIFY(near((t2.plot->vertMin() + t2.plot->vertMax()) / 2,
                 (t2.visibleMin + t2.visibleMax) / 2));

    // This mode takes the span and the centre from the current saccade alone. The window has not
    // moved, so the extremes gathered above still hold.
    w.radioPosFit->click();
    for (double s : spans(0))
        QCOMPARE(s, 1.2 * widestCurrent);
    QVERIFY(near((t2.plot->vertMin() + t2.plot->vertMax()) / 2,
                 (t2.currentMin + t2.currentMax) / 2));

    w.radioVelConst->click();
    // 1.1 * 320 comes from the highest peak velocity in the list, which belongs to the saccade at
    // 9000, outside the window.
    QCOMPARE(w.tracks[7].plot->vertMax(), 1.1 * 320.0);
    w.radioVelFit->click();
    QCOMPARE(w.tracks[3].plot->vertMax(), 1.1 * fastestCurrent);

    // "fit" without the current saccade in the window behaves as "auto".
    showAt(w, 0);
    QVERIFY(!w.currentSaccadeShown);
    // showAt() keeps the old ranges, so the reset buttons are needed to apply the chosen modes to
    // the new window.
    w.buttonPosScaleReset->click();
    w.buttonVelScaleReset->click();
    double widestHere = 0.0;
    for (int d = 0; d < 8; d += 2)
        widestHere = std::max(widestHere, w.tracks[d].visibleMax - w.tracks[d].visibleMin);
    for (double s : spans(0))
        QCOMPARE(s, 1.2 * widestHere);
}

void TestSaccadeCenterView::scaleZoom()
{
    SaccadeCenter w;
    load(w, 2, 1000, 10000);
    w.prepareView();
    // Set after prepareView(), which would replace them. The two position ranges have different
    // centres, so a zoom about a shared centre would be noticed.
    w.tracks[0].plot->setVertMinMax(-1.0, 3.0);
    w.tracks[2].plot->setVertMinMax(10.0, 20.0);
    w.tracks[1].plot->setVertMinMax(0.0, 330.0);
    w.buttonPosScaleZoomIn->click();
    // The span is halved about its centre: -1 to 3 has centre 1 and span 4, so it becomes 0 to 2,
    // and 10 to 20 becomes 12.5 to 17.5. Zooming out doubles the span and restores the range
    // exactly.
    QCOMPARE(w.tracks[0].plot->vertMin(), 0.0);
    QCOMPARE(w.tracks[0].plot->vertMax(), 2.0);
    QCOMPARE(w.tracks[2].plot->vertMin(), 12.5);
    QCOMPARE(w.tracks[1].plot->vertMax(), 330.0);
    w.buttonPosScaleZoomOut->click();
    QCOMPARE(w.tracks[0].plot->vertMin(), -1.0);
    QCOMPARE(w.tracks[2].plot->vertMax(), 20.0);
    w.buttonVelScaleZoomIn->click();
    // Velocity plots zoom about their centre too and are not held at 0: 165 less a quarter of 330
    // is 82.5. The scale modes are what put the lower end at 0.
    QCOMPARE(w.tracks[1].plot->vertMin(), 82.5);
    QCOMPARE(w.tracks[1].plot->vertMax(), 247.5);
    w.buttonVelScaleZoomOut->click();
    QCOMPARE(w.tracks[1].plot->vertMin(), 0.0);
}

// Creates the QApplication that the widgets need before the first test runs.
QTEST_MAIN(TestSaccadeCenterView)
#include "tst_saccadecenterview.moc"
