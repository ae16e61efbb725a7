/*
 * Checks audio playback in a ReviewFrame through a sink that plays only when told to. A window
 * test builds an AudioWindow, sets a view, presses the mode and play buttons, moves the sink to a
 * byte with playTo(), then compares positions, buttons and view. Three table tests call the
 * AudioPage arithmetic directly. Two units are in use: m_nAudioPos and m_nAudioEnd count samples,
 * while the buffer and playTo() count bytes, two for each int16 sample, so 2 s at 1000 Hz is
 * sample 2000 and byte 4000. realDevice() alone tries a real output and skips itself where there
 * is none.
 */
#include "appconfig.h"
#include "audiopage.h"
#include "dialoganswers.h"
#include "fakeaudiosink.h"
#include "reviewframe.h"
#include "testrecording.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using TestRecording::channel;
using TestRecording::Recording;

namespace {

// A Signals browser on a recording with a 1000 Hz int16 microphone (one
// sample per millisecond, two bytes each) beside an eye signal, in packets
// of 100 ms, played through fake sinks.
class AudioWindow
{
public:
    // The default 200 packets make 20 s, which is 20000 microphone samples or 40000 bytes. With
    // device false the sinks act as a machine without sound output.
    explicit AudioWindow(quint32 packets = 200, bool device = true)
        : sinks(device)
    {
        // Both settings paths must be set before the ReviewFrame is made, so that it works with
        // this test's files from the start.
        appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini")));
        appConfig.setSignalsFile(dir.filePath(QStringLiteral("vexamanager3.sig")));
        path = write(QStringLiteral("rec.vexa"), packets);
        window.reset(new ReviewFrame);
        window->resize(1000, 700);
        window->loadFile(path);
    }

    // Writes a recording and returns its path without loading it. A packet holds 100 microphone
    // samples, so 205 packets make 20500. commandsDuringALoad() calls it again, with another name,
    // for a second file.
    QString write(const QString &name, quint32 packets)
    {
        Recording r;
        r.packetCount = packets;
        // The order counts: the microphone sits at index 1, which is what the tests expect in
        // m_nAudioSignal.
        r.channels = {channel("Eye movement - horizontal", "eyex", 100, 1000, 1, 10, 2),
                      channel("Microphone", "mic", 1000, 1000, 1, 100, 2)};
        return TestRecording::writeInto(dir.path(), r, name);
    }

    // The sink made last, so after a second load this is the new output. It has to give null once
    // the window that owned the sink is gone.
    FakeAudioSink *sink() const { return sinks.last(); }

    // Shows `width` seconds from `start` as the selector would.
    void setView(double start, double width)
    {
        // The selector's position is the middle of the view: 4 s from 2 s means range 4 and
        // position 4. The signal is emitted by hand with the value read back, so the window hears
        // the position the selector really holds.
        window->rangeSelector->setSelectorRange(width);
        window->rangeSelector->setSelectorPosition(start + width / 2);
        emit window->rangeSelector->selectorPositionChange(
            window->rangeSelector->selectorPosition());
    }
    double viewStart() const
    {
        return window->rangeSelector->selectorPosition()
            - window->rangeSelector->selectorRange() / 2;
    }
    double viewEnd() const
    {
        return window->rangeSelector->selectorPosition()
            + window->rangeSelector->selectorRange() / 2;
    }

    // Play, Play page, Pause and Stop: 1 enabled, 0 disabled.
    QString buttons() const
    {
        QString states;
        for (const QWidget *b :
             {window->buttonPlay, window->buttonPlayPage, window->buttonPause, window->buttonStop})
            states += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    // Members are destroyed in reverse order, so the window goes first, while the sinks, the
    // dialog answers and the folder still exist. Keep window last.
    FakeAudioSinks sinks;
    DialogAnswers dialogs;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ReviewFrame> window;
};

const QString ready = QStringLiteral("1100");
const QString playing = QStringLiteral("0011");
// Differs from ready in the last digit: a paused output can still be stopped.
const QString paused = QStringLiteral("1101");
const QString none = QStringLiteral("0000");

} // namespace

// The audio player of the Signals browser: its arithmetic, the play commands
// with paging through a sink the test plays by hand, and what happens
// without a sound device.
class TestAudioPlayer : public QObject
{
    Q_OBJECT
private slots:
    void pageOfView_data();
    void pageOfView();
    void notifySteps_data();
    void notifySteps();
    void startByte_data();
    void startByte();

    void outputForTheMicrophone();
    void playsPageAfterPage_data();
    void playsPageAfterPage();
    void playPageStopsAtItsEnd();
    void pauseThenPlayPageResumesAndStops();
    void stopAndDoubleClickSetWherePlayingStarts();
    void pageFollowsTheViewOnlyWhileStopped();
    void pageFollowsTheViewMovedByACommand_data();
    void pageFollowsTheViewMovedByACommand();
    void pageEndsAtTheLastSample();
    void withoutOutputNothingPlays_data();
    void withoutOutputNothingPlays();
    void commandsDuringALoad();
    void closeDuringPlayback();
    void realDevice();
};

// A time divided by the seconds per sample, then rounded, gives a page limit: 2 s / 0.001 is 2000.
// In the third row 2.5 and 10.5 become 3 and 11.
void TestAudioPlayer::pageOfView_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("perSample");
    QTest::addColumn<qint64>("bufferSamples");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("pageEnd");
    QTest::newRow("1 kHz, 2 to 6 s") << 2.0 << 6.0 << 0.001 << qint64(20000) << 2000 << 6000;
    QTest::newRow("8 kHz, first second") << 0.0 << 1.0 << 0.000125 << qint64(80000) << 0 << 8000;
    QTest::newRow("halves upwards") << 0.0025 << 0.0105 << 0.001 << qint64(100) << 3 << 11;
    // 21 s would be sample 21000, but the buffer has 20500, so the page is cut there.
    QTest::newRow("view past the buffer")
        << 17.0 << 21.0 << 0.001 << qint64(20500) << 17000 << 20500;
}

void TestAudioPlayer::pageOfView()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, perSample);
    QFETCH(qint64, bufferSamples);
    const AudioPage::Range range = AudioPage::ofView(start, end, perSample, bufferSamples);
    QTEST(range.pos, "pos");
    QTEST(range.end, "pageEnd");
}

void TestAudioPlayer::notifySteps_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("pageOnly");
    QTest::addColumn<double>("viewEnd");
    QTest::addColumn<int>("step");
    // The steps are kept as int because the column and the comparison in notifySteps() are int.
    const int go = int(AudioPage::Step::Continue);
    const int next = int(AudioPage::Step::NextPage);
    const int stop = int(AudioPage::Step::Stop);
    // The page ends at sample 4000; the recording at 20 s.
    QTest::newRow("before the end") << 3999 << false << 4.0 << go;
    QTest::newRow("at the end: next page") << 4000 << false << 4.0 << next;
    // The output may have read beyond the page by the time it notifies, so 4400 has to count as
    // having reached 4000; a test for equality would miss it.
    QTest::newRow("read past the end") << 4400 << false << 4.0 << next;
    // The same position as in the next-page row: pageOnly alone turns the step into a stop.
    QTest::newRow("play page stops") << 4000 << true << 4.0 << stop;
    QTest::newRow("play page before the end") << 10 << true << 4.0 << go;
    // Playing on was asked for, but the view already ends where the recording does, so no page is
    // left to turn to.
    QTest::newRow("last page stops") << 4000 << false << 20.0 << stop;
}

void TestAudioPlayer::notifySteps()
{
    QFETCH(int, pos);
    QFETCH(bool, pageOnly);
    QFETCH(double, viewEnd);
    QTEST(int(AudioPage::atNotify(pos, 4000, pageOnly, viewEnd, 20.0)), "step");
}

// Sample times size, held between 0 and the buffer's 40000 bytes: 7250 * 2 is 14500, while 30000 *
// 2 would be 60000 and becomes 40000.
void TestAudioPlayer::startByte_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("sampleSize");
    QTest::addColumn<qint64>("byte");
    QTest::newRow("int16") << 7250 << 2 << qint64(14500);
    QTest::newRow("int32") << 3 << 4 << qint64(12);
    QTest::newRow("past the end") << 30000 << 2 << qint64(40000);
    QTest::newRow("before the start") << -5 << 2 << qint64(0);
}

void TestAudioPlayer::startByte()
{
    QFETCH(int, sample);
    QFETCH(int, sampleSize);
    QTEST(AudioPage::startByte(sample, sampleSize, 40000), "byte");
}

// Loading the file is enough to prepare the output; the audio mode is not entered here.
void TestAudioPlayer::outputForTheMicrophone()
{
    AudioWindow f;
    ReviewFrame &w = *f.window;
    QCOMPARE(w.m_nAudioSignal, 1);
    QVERIFY(f.sink());
    // As a QObject child the sink is deleted with the window, which closeDuringPlayback() relies
    // on.
    QCOMPARE(f.sink()->parent(), &w);
    QCOMPARE(f.sink()->notifyInterval, 50);
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(f.sinks.formats.size(), 1);
    const QAudioFormat format = f.sinks.formats.first();
    QCOMPARE(format.sampleRate(), 1000);
    QCOMPARE(format.sampleSize(), 16);
    QCOMPARE(format.channelCount(), 1);
    QCOMPARE(format.sampleType(), QAudioFormat::SignedInt);
    QCOMPARE(format.byteOrder(), QAudioFormat::LittleEndian);
    QCOMPARE(format.codec(), QStringLiteral("audio/pcm"));
    QCOMPARE(w.m_audioBuffer.size(), qint64(40000));
    QVERIFY(w.buttonModeAudioPlayer->isEnabled());
}

// Under play each page end moves the view on by exactly one width (the last
// one clamped to the recording's end) and playing goes on from where the
// output had read; the end of the last page stops at its start.
void TestAudioPlayer::playsPageAfterPage_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("start");
    QTest::newRow("4 s from 0") << 4.0 << 0.0;
    // Pages start at 0, 3, 6, 9, 12 and 15 s. One more full step would show 18 to 21 s, so the
    // last page is 17 to 20 s and overlaps the one before.
    QTest::newRow("3 s from 0, last page clamped") << 3.0 << 0.0;
    // After 16 to 18.5 s the centre would go to 19.75 s; it is held at 20 - 1.25 = 18.75 s, which
    // shows 17.5 to 20 s.
    QTest::newRow("2.5 s from 6") << 2.5 << 6.0;
}

void TestAudioPlayer::playsPageAfterPage()
{
    QFETCH(double, width);
    QFETCH(double, start);
    AudioWindow f;
    ReviewFrame &w = *f.window;
    f.setView(start, width);
    w.buttonModeAudioPlayer->click();
    // Mode 10 is the audio player. Entering it puts the play position at the start of the view.
    QCOMPARE(w.m_nMode, 10);
    QCOMPARE(f.buttons(), ready);
    QCOMPARE(w.m_nAudioPos, qRound(start * 1000));

    w.buttonPlay->click();
    QCOMPARE(f.buttons(), playing);
    QCOMPARE(f.sink()->starts, 1);
    QCOMPARE(f.sink()->device(), &w.m_audioBuffer);
    QCOMPARE(w.m_audioBuffer.pos(), qint64(start * 1000) * 2);

    const double max = w.rangeSelector->maxValue();
    // The rows need seven pages at most. The bound makes a player that never gets to the last page
    // fail instead of looping for ever.
    for (int page = 0; page < 20; ++page) {
        // Position and page end are noted first, because the page change below alters both.
        const double position = w.rangeSelector->selectorPosition();
        const int end = w.m_nAudioEnd;
        QCOMPARE(end, qRound(f.viewEnd() * 1000));

        // One sample short of the end, only the play position and its label may change; this ties
        // the page turn to the end itself.
        f.sink()->playTo(qint64(end - 1) * 2);
        QCOMPARE(w.m_nAudioPos, end - 1);
        QCOMPARE(w.rangeSelector->selectorPosition(), position);
        QCOMPARE(w.labelPlayTime->text(),
                 ReviewFrame::playTimeText(w.m_pPlot->scheme(), end - 1, 0.001));

        const bool last = f.viewEnd() >= max;
        // Three samples past the end, as an output that reads ahead would be. For a page ending at
        // sample 4000 that is byte 8006.
        f.sink()->playTo(qint64(end) * 2 + 6);
        if (last) {
            QCOMPARE(f.sink()->state(), QAudio::StoppedState);
            QCOMPARE(f.buttons(), ready);
            QCOMPARE(w.rangeSelector->selectorPosition(), position);
            // The view stays and the position returns to its start, sample 16000 in the 4 s row.
            QCOMPARE(w.m_nAudioPos, qRound(f.viewStart() * 1000));
            // One start serves the whole run: turning a page must not restart the output.
            QCOMPARE(f.sink()->starts, 1);
            return;
        }
        // In the 3 s row the centre goes from 13.5 to 16.5 and then to min(19.5, 18.5) = 18.5.
        QCOMPARE(w.rangeSelector->selectorPosition(), qMin(position + width, max - width / 2));
        QCOMPARE(f.sink()->state(), QAudio::ActiveState);
        QCOMPARE(f.buttons(), playing);
        // The play position becomes the old end plus one, 4001 after a first page of 4 s, although
        // the buffer already stands at sample 4003.
        QCOMPARE(w.m_nAudioPos, end + 1);
        QCOMPARE(w.m_nAudioEnd, qRound(f.viewEnd() * 1000));
        // Not repositioned: the output goes on where it had read to.
        QCOMPARE(w.m_audioBuffer.pos(), qint64(end) * 2 + 6);
        QCOMPARE(w.m_pPlot->horzScaleMin(), f.viewStart());
    }
    QFAIL("the recording's end was never reached");
}

void TestAudioPlayer::playPageStopsAtItsEnd()
{
    AudioWindow f;
    ReviewFrame &w = *f.window;
    f.setView(4.0, 4.0);
    w.buttonModeAudioPlayer->click();
    w.buttonPlayPage->click();
    QCOMPARE(f.buttons(), playing);
    QCOMPARE(w.m_audioBuffer.pos(), qint64(8000));
    // Byte 16000 is sample 8000, the end of the page. 12 s of recording follow, yet the view keeps
    // its centre at 6 s and the position returns to 4000.
    f.sink()->playTo(16000);
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(f.buttons(), ready);
    QCOMPARE(w.rangeSelector->selectorPosition(), 6.0);
    QCOMPARE(w.m_nAudioPos, 4000);
    QCOMPARE(w.m_nAudioEnd, 8000);
}

// Pause suspends where the output is; Play page then resumes there, and the
// page now ends with a stop instead of a page change.
void TestAudioPlayer::pauseThenPlayPageResumesAndStops()
{
    AudioWindow f;
    ReviewFrame &w = *f.window;
    f.setView(0.0, 4.0);
    w.buttonModeAudioPlayer->click();
    w.buttonPlay->click();
    f.sink()->playTo(3000);
    w.buttonPause->click();
    QCOMPARE(f.sink()->state(), QAudio::SuspendedState);
    QCOMPARE(f.buttons(), paused);
    QCOMPARE(w.m_nAudioPos, 1500);

    w.buttonPlayPage->click();
    QCOMPARE(f.sink()->state(), QAudio::ActiveState);
    // Still one start: the suspended output was resumed at byte 3000, not begun anew.
    QCOMPARE(f.sink()->starts, 1);
    QCOMPARE(w.m_audioBuffer.pos(), qint64(3000));
    QCOMPARE(f.buttons(), QStringLiteral("0011"));
    // The page end, sample 4000. Play was pressed first, so a player still following that command
    // would move the centre on to 6 s; it has to stay at 2 s.
    f.sink()->playTo(8000);
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(w.rangeSelector->selectorPosition(), 2.0);
    QCOMPARE(f.buttons(), ready);
}

void TestAudioPlayer::stopAndDoubleClickSetWherePlayingStarts()
{
    AudioWindow f;
    ReviewFrame &w = *f.window;
    f.setView(2.0, 6.0);
    w.buttonModeAudioPlayer->click();
    w.buttonPlay->click();
    f.sink()->playTo(9000);
    QCOMPARE(w.m_nAudioPos, 4500);
    w.buttonStop->click();
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(f.buttons(), ready);
    // Stop returns to the start of the view, unlike Pause, which keeps the place.
    QCOMPARE(w.m_nAudioPos, 2000);
    w.buttonPlay->click();
    QCOMPARE(w.m_audioBuffer.pos(), qint64(4000));
    QCOMPARE(f.sink()->starts, 2);

    // A double click while playing stops and puts the play position there.
    w.onMouseLeftDoubleClick(QPoint(), 0, QPointF(7.25, 0.0), Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(w.m_nAudioPos, 7250);
    QCOMPARE(w.labelPlayTime->text(), ReviewFrame::playTimeText(w.m_pPlot->scheme(), 7250, 0.001));
    w.buttonPlay->click();
    QCOMPARE(w.m_audioBuffer.pos(), qint64(14500));
    // The double click moves only the play position. The page still ends with the view at 8 s, so
    // 750 samples are left to play.
    QCOMPARE(w.m_nAudioEnd, 8000);
}

void TestAudioPlayer::pageFollowsTheViewOnlyWhileStopped()
{
    AudioWindow f;
    ReviewFrame &w = *f.window;
    f.setView(0.0, 4.0);
    w.buttonModeAudioPlayer->click();
    f.setView(10.0, 2.0);
    QCOMPARE(w.m_nAudioPos, 10000);
    QCOMPARE(w.m_nAudioEnd, 12000);
    w.buttonPlay->click();
    // Had the page followed this view, its end would be sample 4000, behind the output at 10000,
    // and the next notification would find the page over.
    f.setView(3.0, 1.0);
    QCOMPARE(w.m_nAudioEnd, 12000);
    QCOMPARE(w.m_audioBuffer.pos(), qint64(20000));
}

// Go to time and Selection time move the view as the selector does: Play
// then plays the page shown.
void TestAudioPlayer::pageFollowsTheViewMovedByACommand_data()
{
    QTest::addColumn<bool>("goToTime");
    QTest::addColumn<double>("answer");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("pageEnd");
    // The view keeps its 4 s and is centred on the answer: 12 - 2 to 12 + 2 s.
    QTest::newRow("go to time") << true << 12.0 << 10000 << 14000;
    // The centre stays at 6 s and the width becomes 2 s.
    QTest::newRow("selection time") << false << 2.0 << 5000 << 7000;
}

void TestAudioPlayer::pageFollowsTheViewMovedByACommand()
{
    QFETCH(bool, goToTime);
    QFETCH(double, answer);
    QFETCH(int, pageEnd);
    AudioWindow f;
    ReviewFrame &w = *f.window;
    f.setView(4.0, 4.0);
    w.buttonModeAudioPlayer->click();
    // The answer must be queued first, since the command asks for it while it runs.
    f.dialogs.push(QVariant(answer));
    if (goToTime)
        w.onGotoTime();
    else
        w.onSelectionTime();
    QTEST(w.m_nAudioPos, "pos");
    QCOMPARE(w.m_nAudioEnd, pageEnd);
    w.buttonPlay->click();
    QCOMPARE(w.m_audioBuffer.pos(), qint64(w.m_nAudioPos) * 2);
    QTEST(w.m_nAudioPos, "pos");
}

// A view reaching past the end of a 20.5 s microphone: the page ends at the
// buffer's last sample, and the end of the last page stops there.
void TestAudioPlayer::pageEndsAtTheLastSample()
{
    AudioWindow f(205);
    ReviewFrame &w = *f.window;
    // The microphone ends at 20.5 s but the selector runs to 21 s, so a view can reach half a
    // second past the last sample.
    QCOMPARE(w.rangeSelector->maxValue(), 21.0);
    f.setView(17.0, 4.0);
    w.buttonModeAudioPlayer->click();
    QCOMPARE(w.m_nAudioEnd, 20500);
    w.buttonPlay->click();
    f.sink()->playTo(41000);
    QCOMPARE(w.m_audioBuffer.pos(), qint64(41000));
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(w.m_nAudioPos, 17000);
}

// No output: a machine without a sound device, or a file whose audio choice
// was cancelled. The mode warns and no command plays, pauses or crashes.
void TestAudioPlayer::withoutOutputNothingPlays_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("twoMicrophones");
    QTest::newRow("no sound device") << false << false;
    QTest::newRow("audio choice cancelled") << true << true;
}

void TestAudioPlayer::withoutOutputNothingPlays()
{
    QFETCH(bool, device);
    QFETCH(bool, twoMicrophones);
    AudioWindow f(50, device);
    ReviewFrame &w = *f.window;
    // No answer is queued for the choice between the two microphones, which counts as cancelling.
    // The fixture has already loaded a file with one microphone, so this load also has to give up
    // an existing output.
    if (twoMicrophones) {
        Recording r;
        r.packetCount = 50;
        r.channels = {channel("Microphone left", "micl", 1000, 1000, 1, 100, 2),
                      channel("Microphone right", "micr", 1000, 1000, 1, 100, 2)};
        // The load leaves the audio mode it was in for the arrow.
        w.buttonModeAudioPlayer->click();
        w.loadFile(TestRecording::writeInto(f.dir.path(), r, QStringLiteral("two.vexa")));
        QCOMPARE(w.m_nMode, 1);
    }
    QVERIFY(!w.buttonModeAudioPlayer->isEnabled());
    // The disabled button tells why when a device was missing.
    QCOMPARE(w.buttonModeAudioPlayer->toolTip(),
             device ? QStringLiteral("Audio player mode")
                    : QStringLiteral("No sound output device can play the audio signal "
                                     "\"Microphone\" of this file"));
    // The mode button keeps its state, so the mode can still be entered.
    w.buttonModeAudioPlayer->setChecked(true);
    // A disabled button ignores click(), so the state is set and the slot called directly.
    w.onModeChanged();
    QCOMPARE(w.m_nMode, 10);
    QVERIFY(!w.m_pAudioOutput);
    QCOMPARE(w.m_nAudioSignal, -1);
    const DialogSeam::Request warning = f.dialogs.requests().last();
    QCOMPARE(warning.kind, DialogSeam::Request::Message);
    QCOMPARE(warning.text, QStringLiteral("No audio signal found in the current data"));
    QCOMPARE(f.buttons(), none);

    // Called past the disabled buttons: each slot has to cope with m_pAudioOutput being null.
    w.on_buttonPlay_clicked();
    w.on_buttonPlayPage_clicked();
    w.on_buttonPause_clicked();
    w.onAudioNotify();
    w.on_buttonStop_clicked();
    QCOMPARE(f.buttons(), none);
    QVERIFY(w.labelPlayTime->text().isEmpty());
}

// Commands that reach the window while another file loads (its progress
// steps run the event loop) find the old output gone and do nothing.
void TestAudioPlayer::commandsDuringALoad()
{
    AudioWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModeAudioPlayer->click();
    w.buttonPlay->click();
    f.sink()->playTo(1000);
    const QString second = f.write(QStringLiteral("second.vexa"), 100);

    int calls = 0;
    QTimer meddler;
    // With interval 0 the timer fires whenever the event loop runs, so the commands land inside
    // the load's progress steps.
    meddler.setInterval(0);
    connect(&meddler, &QTimer::timeout, [&] {
        ++calls;
        w.on_buttonPlay_clicked();
        w.onAudioNotify();
        w.on_buttonPause_clicked();
        w.on_buttonPlayPage_clicked();
        w.on_buttonStop_clicked();
    });
    meddler.start();
    w.loadFile(second);
    meddler.stop();
    // Without this the test would also pass if no command ever reached the load.
    QVERIFY(calls > 0);

    QCOMPARE(w.m_sFileName, second);
    QCOMPARE(w.m_nAudioSignal, 1);
    QCOMPARE(w.m_audioBuffer.size(), qint64(20000));
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(f.buttons(), ready);
    // A file with a usable microphone keeps the audio mode, whereas the load of two microphones
    // fell back to mode 1.
    QCOMPARE(w.m_nMode, 10);
}

void TestAudioPlayer::closeDuringPlayback()
{
    AudioWindow f;
    ReviewFrame &w = *f.window;
    w.show();
    w.buttonModeAudioPlayer->click();
    w.buttonPlay->click();
    f.sink()->playTo(500);
    // close() ends the playback but leaves the window object alive, so its sink and buttons can
    // still be examined.
    QVERIFY(w.close());
    QCOMPARE(f.sink()->state(), QAudio::StoppedState);
    QCOMPARE(f.buttons(), ready);
    // From here on w refers to a deleted window and must not be used.
    f.window.reset();
    QVERIFY(!f.sink());
}

// The only part that needs a sound device: the real output plays a buffer.
void TestAudioPlayer::realDevice()
{
    QAudioFormat format;
    format.setChannelCount(1);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleSize(16);
    format.setSampleRate(8000);
    format.setSampleType(QAudioFormat::SignedInt);
    std::unique_ptr<AudioSink> sink(AudioSink::create(format, nullptr));
    if (!sink)
        QSKIP("No sound output device can play 8 kHz 16-bit audio on this machine: only the "
              "player's logic is tested (through a fake sink).");
    // 8000 samples, one second of silence: ample for a first notification after 50 ms.
    QByteArray silence(16000, '\0');
    QBuffer buffer(&silence);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QSignalSpy notified(sink.get(), &AudioSink::notify);
    sink->setNotifyInterval(50);
    sink->start(&buffer);
    QVERIFY(notified.wait(3000));
    QVERIFY(buffer.pos() > 0);
    // The sink must stop while the buffer exists: declared later, the buffer is destroyed first.
    sink->stop();
    QCOMPARE(sink->state(), QAudio::StoppedState);
}

// Creates the QApplication that the widgets need. The moc include belongs here because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAudioPlayer)
#include "tst_audioplayer.moc"
