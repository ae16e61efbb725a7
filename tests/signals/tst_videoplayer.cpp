#include "dialoganswers.h"
#include "faultydisk.h"
#include "filebytes.h"
#include "loadedwindow.h"
#include "memorybudget.h"
#include "memorycheck.h"
#include "mjpegavi.h"
#include "videodlg.h"
#include "videoprobe.h"
#include "videosync.h"
#include "videosyncdlg.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMediaPlayer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The video player: synchronisation arithmetic, the window following the
// video's position, the synchronisation dialog as the window runs it, and a
// generated video played by the media back end.
class TestVideoPlayer : public QObject
{
    Q_OBJECT
private slots:
    void syncArithmetic_data();
    void syncArithmetic();
    void clockText_data();
    void clockText();
    void tickSteps_data();
    void tickSteps();

    void windowFollowsTheVideo_data();
    void windowFollowsTheVideo();
    void ticksOutsideTheModeAreIgnored();
    void syncDialog_data();
    void syncDialog();

    void generatedVideoPlays_data();
    void generatedVideoPlays();
    void refusedFiles_data();
    void refusedFiles();
    void backEndGetsItsMemoryFirst_data();
    void backEndGetsItsMemoryFirst();
    void pictureSizeFromTheHeaders_data();
    void pictureSizeFromTheHeaders();
    void noSinkThatWaitsForItsServer();
    void noFile();
    void videoThatNeverLoads_data();
    void videoThatNeverLoads();
    void backEndOpensTheCheckedFile();
    void enteringTheModeOpensTheFilesVideo();
    void newVideoKeepsTheSyncPoint();
    void refusedVideoKeepsTheLoadedOne_data();
    void refusedVideoKeepsTheLoadedOne();
    void playingEnds_data();
    void playingEnds();
    void playWithTheViewMoved_data();
    void playWithTheViewMoved();

private:
    static bool backEnd(const VideoDlg &dialog) { return dialog.isAvailable(); }
    static QMediaPlayer *player(VideoDlg &dialog) { return dialog.m_pMediaPlayer; }
    // Two seconds of video (or `frames` frames) at 25 frames per second in the
    // fixture's folder.
    static QString writeClip(const LoadedWindow &f, int frames = 50)
    {
        const QString clip = f.dir.filePath(QStringLiteral("clip.avi"));
        return MjpegAvi::write(clip, frames, 25) ? clip : QString();
    }
};

namespace {

// Calls `then` as a single-shot timer of `ms` that no object owns fires
// (the player's wait for the back end's answer runs out), before the timer
// tells anyone.
class AtTimeout : public QObject
{
public:
    AtTimeout(int ms, std::function<void()> then)
        : m_ms(ms)
        , m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *timer = qobject_cast<QTimer *>(watched);
        if (event->type() == QEvent::Timer && timer && !timer->parent() && timer->isSingleShot()
            && timer->interval() == m_ms)
            m_then();
        return false;
    }

private:
    int m_ms;
    std::function<void()> m_then;
};

// A second of 16-bit mono PCM sound at 8000 Hz, a quiet tone, as a WAV file.
QByteArray waveFile()
{
    const quint32 rate = 8000;
    QByteArray samples;
    for (quint32 i = 0; i < rate; ++i) {
        const qint16 v = qint16(((i / 8) % 2) ? 1000 : -1000);
        samples.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    const auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int b = 0; b < bytes; ++b)
            out.append(char((v >> (8 * b)) & 0xff));
        return out;
    };
    return "RIFF" + le(36 + quint32(samples.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2)
        + le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data"
        + le(quint32(samples.size()), 4) + samples;
}

// A small picture as a PNG file.
QByteArray stillPicture()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

#define REQUIRE_MEDIA_BACK_END(dialog)                                                             \
    if (!backEnd(dialog))                                                                          \
    QSKIP("No media back end (Qt Multimedia's GStreamer plugin) on this machine: "                 \
          "scripts/install-deps.sh installs it.")

void TestVideoPlayer::syncArithmetic_data()
{
    QTest::addColumn<qint64>("syncVexa");
    QTest::addColumn<qint64>("syncVideo");
    QTest::addColumn<qint64>("video");
    QTest::addColumn<qint64>("recording");
    QTest::newRow("point (0, 0)") << qint64(0) << qint64(0) << qint64(4321) << qint64(4321);
    QTest::newRow("video 2 s is recording 10 s")
        << qint64(10000) << qint64(2000) << qint64(2000) << qint64(10000);
    QTest::newRow("recording 15 s is video 7 s")
        << qint64(10000) << qint64(2000) << qint64(7000) << qint64(15000);
    QTest::newRow("recording before the video starts")
        << qint64(10000) << qint64(2000) << qint64(-3000) << qint64(5000);
    QTest::newRow("video before the recording starts")
        << qint64(1000) << qint64(3000) << qint64(1000) << qint64(-1000);
    QTest::newRow("beyond 32 bits")
        << qint64(0) << qint64(5000000000LL) << qint64(5000003000LL) << qint64(3000);
}

void TestVideoPlayer::syncArithmetic()
{
    QFETCH(qint64, syncVexa);
    QFETCH(qint64, syncVideo);
    QFETCH(qint64, video);
    QFETCH(qint64, recording);
    QCOMPARE(VideoSync::toRecordingTime(syncVexa, syncVideo, video), recording);
    QCOMPARE(VideoSync::toVideoTime(syncVexa, syncVideo, recording), video);
}

void TestVideoPlayer::clockText_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00.000";
    QTest::newRow("10 s") << qint64(10000) << "00:00:10.000";
    QTest::newRow("h m s ms") << qint64(3723004) << "01:02:03.004";
    QTest::newRow("back from midnight") << qint64(-1000) << "23:59:59.000";
    QTest::newRow("a day wraps") << qint64(86400000 + 5) << "00:00:00.005";
    QTest::newRow("far beyond 32 bits") << qint64(86400000LL * 100000 + 61000) << "00:01:01.000";
}

void TestVideoPlayer::clockText()
{
    QFETCH(qint64, ms);
    QTEST(VideoSync::clockText(ms), "text");
}

void TestVideoPlayer::tickSteps_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("viewEnd");
    QTest::addColumn<bool>("pageOnly");
    QTest::addColumn<int>("step");
    const int follow = int(VideoSync::Step::Follow);
    const int next = int(VideoSync::Step::NextPage);
    const int back = int(VideoSync::Step::BackToPageStart);
    // The recording ends at 20 s.
    QTest::newRow("inside the view") << 7.9 << 8.0 << false << follow;
    QTest::newRow("at the view end") << 8.0 << 8.0 << false << next;
    QTest::newRow("play page at the end") << 8.1 << 8.0 << true << back;
    QTest::newRow("last view: only the line") << 25.0 << 20.0 << false << follow;
    QTest::newRow("last view, play page") << 25.0 << 20.0 << true << follow;
}

void TestVideoPlayer::tickSteps()
{
    QFETCH(double, t);
    QFETCH(double, viewEnd);
    QFETCH(bool, pageOnly);
    QTEST(int(VideoSync::atTick(t, viewEnd, 20.0, pageOnly)), "step");
}

// A position the video reports, in the video player mode, with a view of
// 4..8 s (or 16..20 s, the recording's end) of the 20 s recording.
void TestVideoPlayer::windowFollowsTheVideo_data()
{
    QTest::addColumn<qint64>("syncVexa");
    QTest::addColumn<qint64>("syncVideo");
    QTest::addColumn<double>("viewStart");
    QTest::addColumn<bool>("pageOnly");
    QTest::addColumn<qint64>("videoMs");
    QTest::addColumn<double>("positionAfter");
    QTest::addColumn<bool>("pausedAfter");
    QTest::newRow("inside the view")
        << qint64(0) << qint64(0) << 4.0 << false << qint64(7999) << 6.0 << false;
    QTest::newRow("play: the view moves on one width")
        << qint64(0) << qint64(0) << 4.0 << false << qint64(8000) << 10.0 << false;
    QTest::newRow("play: through the sync point")
        << qint64(10000) << qint64(2000) << 4.0 << false << qint64(0) << 10.0 << false;
    QTest::newRow("play page: back to the view start")
        << qint64(0) << qint64(0) << 4.0 << true << qint64(8000) << 6.0 << true;
    QTest::newRow("last view: nothing moves")
        << qint64(0) << qint64(0) << 16.0 << false << qint64(21000) << 18.0 << false;
}

void TestVideoPlayer::windowFollowsTheVideo()
{
    QFETCH(qint64, syncVexa);
    QFETCH(qint64, syncVideo);
    QFETCH(double, viewStart);
    QFETCH(bool, pageOnly);
    QFETCH(qint64, videoMs);
    QFETCH(bool, pausedAfter);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.rangeSelector->setSelectorRange(4.0);
    w.rangeSelector->setSelectorPosition(viewStart + 2.0);
    w.updateView();
    w.m_nVideoSyncVexaTime = syncVexa;
    w.m_nVideoSyncVideoTime = syncVideo;
    w.buttonModeVideoPlayer->click();
    QCOMPARE(w.m_nMode, 12);
    if (backEnd(*w.m_pVideoDlg))
        QCOMPARE(w.m_nVideoStartTime, qint64(viewStart * 1000));
    if (pageOnly)
        w.on_buttonVideoPlayPage_clicked();
    else
        w.on_buttonVideoPlay_clicked();
    QVERIFY(w.buttonVideoPause->isEnabled());

    emit w.m_pVideoDlg->tick(videoMs);
    QTEST(w.rangeSelector->selectorPosition(), "positionAfter");
    QCOMPARE(w.m_pPlot->horzScaleMin(), w.rangeSelector->selectorPosition() - 2.0);
    QCOMPARE(!w.buttonVideoPause->isEnabled(), pausedAfter);
    QCOMPARE(w.buttonVideoPlay->isEnabled(), pausedAfter);
    if (pausedAfter)
        QCOMPARE(w.m_nVideoStartTime, qint64(viewStart * 1000));
}

void TestVideoPlayer::ticksOutsideTheModeAreIgnored()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.rangeSelector->setSelectorRange(4.0);
    w.rangeSelector->setSelectorPosition(2.0);
    w.updateView();
    w.buttonModeVideoPlayer->click();
    w.on_buttonVideoPlay_clicked();
    w.buttonModeArrow->click();
    QVERIFY(w.m_pVideoDlg->isHidden());
    emit w.m_pVideoDlg->tick(9000);
    QCOMPARE(w.rangeSelector->selectorPosition(), 2.0);
}

// The dialog opens with the window's point and format; OK hands back both,
// Cancel changes nothing (the format included).
void TestVideoPlayer::syncDialog_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("accepted") << int(QDialog::Accepted);
    QTest::newRow("cancelled") << int(QDialog::Rejected);
}

void TestVideoPlayer::syncDialog()
{
    QFETCH(int, result);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.m_nVideoSyncVexaTime = 10000;
    w.m_nVideoSyncVideoTime = 2000;
    w.m_nVideoTimeFormat = 2;
    QString opened;
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dialog = qobject_cast<VideoSyncDlg *>(r.dialog);
        if (!dialog)
            return QVariant(int(QDialog::Rejected));
        opened = QStringLiteral("%1 %2 %3")
                     .arg(dialog->vexaTime())
                     .arg(dialog->videoTime())
                     .arg(dialog->format());
        dialog->findChild<QRadioButton *>(QStringLiteral("radioMilliseconds"))->click();
        dialog->findChild<QSpinBox *>(QStringLiteral("editVexaMilliseconds"))->setValue(12500);
        dialog->findChild<QSpinBox *>(QStringLiteral("editVideoMilliseconds"))->setValue(500);
        return QVariant(result);
    });
    w.on_buttonVideoSync_clicked();
    QCOMPARE(opened, QStringLiteral("10000 2000 2"));
    if (result == QDialog::Accepted) {
        QCOMPARE(w.m_nVideoSyncVexaTime, qint64(12500));
        QCOMPARE(w.m_nVideoSyncVideoTime, qint64(500));
        QCOMPARE(w.m_nVideoTimeFormat, 3);
        QCOMPARE(w.m_pVideoDlg->toRecordingTime(500), qint64(12500));
    } else {
        QCOMPARE(w.m_nVideoSyncVexaTime, qint64(10000));
        QCOMPARE(w.m_nVideoSyncVideoTime, qint64(2000));
        QCOMPARE(w.m_nVideoTimeFormat, 2);
        QCOMPARE(w.m_pVideoDlg->toRecordingTime(500), qint64(500));
    }
}

void TestVideoPlayer::generatedVideoPlays_data()
{
    QTest::addColumn<bool>("sound");
    QTest::newRow("MJPEG") << false;
    QTest::newRow("MJPEG and PCM sound") << true;
}

// Two seconds of MJPEG at 25 frames per second, played offscreen: the
// position moves on, is reported by tick and shown in both time labels.
void TestVideoPlayer::generatedVideoPlays()
{
    QFETCH(bool, sound);
    DialogAnswers dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.avi"));
    MjpegAvi::Streams streams;
    streams.sound = sound;
    QVERIFY(MjpegAvi::write(path, streams));
    VideoDlg dialog;
    REQUIRE_MEDIA_BACK_END(dialog);
    dialog.show();
    QVERIFY(dialog.openFile(path));
    QVERIFY(dialogs.requests().isEmpty());
    QCOMPARE(dialog.fileName(), path);
    QVERIFY(player(dialog)->isVideoAvailable());
    QCOMPARE(player(dialog)->isAudioAvailable(), sound);
    QTRY_COMPARE(player(dialog)->duration(), qint64(2000));

    dialog.setSync(10000, 2000);
    QSignalSpy ticks(&dialog, &VideoDlg::tick);
    dialog.play();
    QTRY_VERIFY_WITH_TIMEOUT(!ticks.isEmpty() && ticks.last().first().toLongLong() >= 300, 10000);
    dialog.pause();
    const qint64 last = ticks.last().first().toLongLong();
    QCOMPARE(dialog.ui.labelVideoTime->text(), VideoSync::clockText(last));
    QCOMPARE(dialog.ui.labelVexaTime->text(), VideoSync::clockText(8000 + last));

    // Under the point (10 s, 2 s) the recording's 9.5 s is the video's 1.5 s.
    dialog.seek(9500);
    QTRY_COMPARE_WITH_TIMEOUT(player(dialog)->position(), qint64(1500), 5000);
    // Closing hides the window and leaves the player as it is.
    dialog.close();
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.fileName(), path);
}

// Every refusal names the file; a stream that no installed plugin decodes is
// named by its codec, with what to install. A video whose sound would play
// without its picture is refused too, and leaves nothing to play.
void TestVideoPlayer::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // an AVI of `streams` when empty
    QTest::addColumn<QByteArray>("fourcc"); // of the picture; empty: no video stream
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QStringList>("named"); // besides the file
    const QStringList unknownCodec {QStringLiteral("FourCC QQ42"), QStringLiteral("gstreamer1.0-")};
    QTest::newRow("missing file") << QByteArray("-") << QByteArray() << false << QStringList();
    QTest::newRow("not a video") << QByteArray("RIFF\x10\0\0\0AVI nothing of a video here", 36)
                                 << QByteArray() << false << QStringList();
    QTest::newRow("picture no plugin decodes, sound that plays")
        << QByteArray() << QByteArray("QQ42") << true << unknownCodec;
    QTest::newRow("only a picture no plugin decodes")
        << QByteArray() << QByteArray("QQ42") << false << unknownCodec;
    QTest::newRow("sound only") << QByteArray() << QByteArray() << true
                                << QStringList {QStringLiteral("no video stream")};
    // A sound file picked among the videos.
    QTest::newRow("a WAV file") << waveFile() << QByteArray() << false
                                << QStringList {QStringLiteral("no video stream")};
    // A still picture picked among the videos: a frame, but nothing that plays.
    QTest::newRow("a PNG picture") << stillPicture() << QByteArray() << false
                                   << QStringList {QStringLiteral("still picture")};
}

void TestVideoPlayer::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, fourcc);
    QFETCH(bool, sound);
    QFETCH(QStringList, named);
    DialogAnswers dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.avi"));
    if (content.isEmpty()) {
        MjpegAvi::Streams streams;
        streams.picture = !fourcc.isEmpty();
        if (streams.picture)
            streams.fourcc = fourcc;
        streams.sound = sound;
        QVERIFY(MjpegAvi::write(path, streams));
    } else if (content != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
    VideoDlg dialog;
    REQUIRE_MEDIA_BACK_END(dialog);
    dialog.setSync(1, 2);
    QVERIFY(!dialog.openFile(path));
    QCOMPARE(dialogs.requests().size(), 1);
    const DialogSeam::Request warning = dialogs.requests().first();
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, QStringLiteral("Video player"));
    QVERIFY2(warning.text.contains(path), qPrintable(warning.text));
    for (const QString &part : named)
        QVERIFY2(warning.text.contains(part), qPrintable(warning.text));
    // Nothing of it is taken: the player holds no video, and its point stays.
    QCOMPARE(player(dialog)->mediaStatus(), QMediaPlayer::NoMedia);
    QVERIFY(dialog.fileName().isEmpty());
    QCOMPARE(dialog.toRecordingTime(700), qint64(699));
}

// The media back end cannot refuse memory the system denies it, so a video is
// handed to it only where the memory it takes for pictures of its size is
// there: with less, the file is refused with both figures and nothing of it
// loads; with as much, it opens.
void TestVideoPlayer::backEndGetsItsMemoryFirst_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("160 x 120") << QSize(160, 120);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
}

void TestVideoPlayer::backEndGetsItsMemoryFirst()
{
    QFETCH(QSize, size);
    DialogAnswers dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.avi"));
    QVERIFY(MjpegAvi::write(path, 3, 25, size));
    VideoDlg dialog;
    REQUIRE_MEDIA_BACK_END(dialog);
    const quint64 needed = VideoDlg::openingBytes(size);
    // A 3840 x 2160 video took 600 to 830 MB, a 1920 x 1080 one less than 300.
    if (size.width() == 3840)
        QVERIFY(needed > 600 * 1000 * 1000 && needed < 830 * 1000 * 1000);
    if (size.width() == 1920)
        QVERIFY(needed < 293 * 1000 * 1000);
    dialog.setSync(1, 2);
    bool opened = true;
    {
        const MemoryBudget budget(needed - 1);
        opened = dialog.openFile(path);
    }
    QVERIFY(!opened);
    QCOMPARE(dialogs.requests().size(), 1);
    const QString text = dialogs.requests().first().text;
    QVERIFY2(text.startsWith(
                 QStringLiteral("There is not enough memory to open the video file %1.\nIt needs ")
                     .arg(path)),
             qPrintable(text));
    QCOMPARE(player(dialog)->mediaStatus(), QMediaPlayer::NoMedia);
    QVERIFY(dialog.fileName().isEmpty());
    QCOMPARE(dialog.toRecordingTime(700), qint64(699));
    QCOMPARE(MemoryCheck::reserved(), quint64(0));

    {
        const MemoryBudget budget(needed);
        opened = dialog.openFile(path);
    }
    QVERIFY(opened);
    QCOMPARE(dialog.fileName(), path);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
}

void TestVideoPlayer::pictureSizeFromTheHeaders_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("video");
    QTest::newRow("160 x 120") << QSize(160, 120) << true;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << true;
    QTest::newRow("no video: text") << QSize() << false;
}

void TestVideoPlayer::pictureSizeFromTheHeaders()
{
    QFETCH(QSize, size);
    QFETCH(bool, video);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.avi"));
    if (video)
        QVERIFY(MjpegAvi::write(path, 2, 25, size));
    else
        QVERIFY(writeFileBytes(path, QByteArray("not a video\n").repeated(100)));
    QCOMPARE(VideoProbe::pictureSize(path, 10000, nullptr), size);
    // Never a name that is no regular file.
    QCOMPARE(VideoProbe::pictureSize(QStringLiteral("/dev/zero"), 10000, nullptr), QSize());
}

// A video's sound never goes to a sink that waits for its server (JACK's
// retried for 100 s with every window held).
void TestVideoPlayer::noSinkThatWaitsForItsServer()
{
    VideoDlg dialog;
    const QStringList sinks = VideoProbe::automaticAudioSinks();
    QVERIFY2(!sinks.contains(QStringLiteral("jackaudiosink")), qPrintable(sinks.join(' ')));
}

void TestVideoPlayer::noFile()
{
    DialogAnswers dialogs;
    VideoDlg dialog;
    dialog.setSync(5000, 0);
    QVERIFY(dialog.openFile(QString()));
    QVERIFY(dialog.fileName().isEmpty());
    QCOMPARE(dialog.toRecordingTime(0), qint64(0));
    QVERIFY(dialogs.requests().isEmpty());
    QCOMPARE(dialog.ui.volumeSlider->value(), 100);
    dialog.ui.volumeSlider->setValue(40);
    QCOMPARE(player(dialog)->volume(), 40);
}

// A video the back end neither loads nor refuses in time (its disk stalls at
// every read) is reported when the time limit is up, or given up at once by
// the user with the progress's Cancel, which says nothing; the windows go on
// meanwhile, and the video loaded before stays.
void TestVideoPlayer::videoThatNeverLoads_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("no answer in time") << false;
    QTest::newRow("the user cancels") << true;
}

void TestVideoPlayer::videoThatNeverLoads()
{
    QFETCH(bool, cancel);
    DialogAnswers dialogs;
    VideoDlg dialog;
    REQUIRE_MEDIA_BACK_END(dialog);
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.avi"));
    const QString path = dir.filePath(QStringLiteral("stalled.avi"));
    QVERIFY(MjpegAvi::write(clip, 50, 25));
    QVERIFY(MjpegAvi::write(path, 50, 25));
    QVERIFY(dialog.openFile(clip));
    dialog.setSync(10000, 2000);
    // Cancelled, the wait would otherwise last for ever.
    dialog.setOpenTimeout(cancel ? 600000 : 200);
    {
        // Its reads wait until the player's wait for an answer has run out:
        // the back end cannot answer in time, however long the time. Then
        // they go on, since the player waits out the read it started as it
        // is dropped.
        StalledReads stalled(path);
        QVERIFY(stalled.isActive());
        const AtTimeout givenUp(200, [&stalled] { stalled.release(); });
        // The user clicks Cancel once the progress shows.
        QTimer user;
        connect(&user, &QTimer::timeout, &user, [&dialog] {
            auto *progress = dialog.findChild<QProgressDialog *>();
            auto *button = progress ? progress->findChild<QPushButton *>() : nullptr;
            if (button && progress->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
        });
        if (cancel)
            user.start(20);
        QVERIFY(!dialog.openFile(path));
        stalled.release();
    }
    if (cancel) {
        QVERIFY(dialogs.requests().isEmpty());
    } else {
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().text.contains(path));
        QVERIFY(dialogs.requests().first().text.contains(
            QStringLiteral("no answer within 0.2 seconds")));
    }
    QCOMPARE(dialog.fileName(), clip);
    QCOMPARE(dialog.toRecordingTime(2000), qint64(10000));
    QVERIFY(player(dialog)->isVideoAvailable());
    QCOMPARE(player(dialog)->duration(), qint64(2000));
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
}

// The back end gets the video that was checked, whatever its name holds by
// then: here a file of sound alone took its place. A name that is no file
// is never handed to GStreamer. The dialog hands it the file it checked.
void TestVideoPlayer::backEndOpensTheCheckedFile()
{
    DialogAnswers dialogs;
    VideoDlg dialog;
    REQUIRE_MEDIA_BACK_END(dialog);
    const VideoProbe::Streams device
        = VideoProbe::probe(QStringLiteral("/dev/zero"), 10000, nullptr);
    QCOMPARE(device.gstreamerSays, QStringList {QStringLiteral("It is a device, not a file.")});
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.avi"));
    const QString other = dir.filePath(QStringLiteral("sound.avi"));
    QVERIFY(MjpegAvi::write(clip, 50, 25));
    MjpegAvi::Streams sound;
    sound.picture = false;
    sound.sound = true;
    QVERIFY(MjpegAvi::write(other, sound));
    const HeldRegularFile held(clip);
    QVERIFY(held.isOpen());
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(clip).constData())
            == 0);
    QVERIFY(!VideoProbe::probe(clip, 10000, nullptr).picture);
    QVERIFY(VideoProbe::probe(held.name(), 10000, nullptr).picture);
    QMediaPlayer checked;
    checked.setMedia(QUrl::fromLocalFile(held.name()));
    QTRY_COMPARE_WITH_TIMEOUT(checked.mediaStatus(), QMediaPlayer::LoadedMedia, 10000);
    QVERIFY(checked.isVideoAvailable());
    QCOMPARE(checked.duration(), qint64(2000));

    const QString shown = dir.filePath(QStringLiteral("shown.avi"));
    const QString swapped = dir.filePath(QStringLiteral("swapped.avi"));
    QVERIFY(MjpegAvi::write(shown, 50, 25));
    QVERIFY(MjpegAvi::write(swapped, 25, 25));
    struct stat opened = {};
    QCOMPARE(::stat(QFile::encodeName(shown).constData(), &opened), 0);
    QVERIFY(dialog.openFile(shown));
    QVERIFY(dialogs.requests().isEmpty());
    QVERIFY(::rename(QFile::encodeName(swapped).constData(), QFile::encodeName(shown).constData())
            == 0);
    // What the dialog's one player was given still names the file it opened.
    const QList<QMediaPlayer *> players = dialog.findChildren<QMediaPlayer *>();
    QCOMPARE(players.size(), 1);
    const QString given = players.first()->media().request().url().toLocalFile();
    struct stat named = {};
    QVERIFY2(::stat(QFile::encodeName(given).constData(), &named) == 0, qPrintable(given));
    QVERIFY2(named.st_dev == opened.st_dev && named.st_ino == opened.st_ino,
             qPrintable(given + QStringLiteral(" names the file put in its place")));
}

// The data file's video opens when the mode is entered and is put at the
// view start through the file's point; a video that cannot be opened warns
// each time the mode is entered and leaves the one loaded.
void TestVideoPlayer::enteringTheModeOpensTheFilesVideo()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    REQUIRE_MEDIA_BACK_END(*w.m_pVideoDlg);
    const QString clip = writeClip(f);
    QVERIFY(!clip.isEmpty());
    w.rangeSelector->setSelectorRange(4.0);
    w.rangeSelector->setSelectorPosition(12.0);
    w.updateView();
    w.m_sVideoFileName = clip;
    w.m_nVideoSyncVexaTime = 10000;
    w.m_nVideoSyncVideoTime = 1000;
    w.buttonModeVideoPlayer->click();
    QVERIFY(dialogs.requests().isEmpty());
    QVERIFY(w.m_pVideoDlg->isVisible());
    QCOMPARE(w.m_pVideoDlg->fileName(), clip);
    QVERIFY(w.buttonVideoPlay->isEnabled());
    QVERIFY(w.buttonVideoSync->isEnabled());
    QCOMPARE(w.m_nVideoStartTime, qint64(10000));
    QTRY_COMPARE_WITH_TIMEOUT(player(*w.m_pVideoDlg)->position(), qint64(1000), 5000);

    w.buttonModeArrow->click();
    const QString gone = f.dir.filePath(QStringLiteral("gone.avi"));
    w.m_sVideoFileName = gone;
    w.buttonModeVideoPlayer->click();
    QCOMPARE(dialogs.requests().size(), 1);
    QVERIFY(dialogs.requests().last().text.contains(gone));
    QCOMPARE(w.m_pVideoDlg->fileName(), clip);
    QCOMPARE(w.m_sVideoFileName, gone);
    w.buttonModeArrow->click();
    w.buttonModeVideoPlayer->click();
    QCOMPARE(dialogs.requests().size(), 2);
}

// A video chosen with the file button follows the point the window keeps and
// shows in the synchronisation dialog, not (0, 0).
void TestVideoPlayer::newVideoKeepsTheSyncPoint()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    REQUIRE_MEDIA_BACK_END(*w.m_pVideoDlg);
    const QString clip = writeClip(f);
    QVERIFY(!clip.isEmpty());
    w.m_nVideoSyncVexaTime = 10000;
    w.m_nVideoSyncVideoTime = 2000;
    w.buttonModeVideoPlayer->click();
    QVERIFY(!w.buttonVideoPlay->isEnabled());

    dialogs.push(clip);
    w.buttonVideoFile->click();
    const DialogSeam::Request request = dialogs.requests().last();
    QCOMPARE(request.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(request.dir, QFileInfo(f.path).absolutePath());
    QVERIFY(request.filter.startsWith(QStringLiteral("Video files (*.avi ")));
    QCOMPARE(w.m_sVideoFileName, clip);
    QVERIFY(w.buttonVideoPlay->isEnabled());
    QVERIFY(w.buttonVideoSync->isEnabled());
    QCOMPARE(w.m_pVideoDlg->toRecordingTime(2000), qint64(10000));
    QCOMPARE(w.m_nVideoSyncVexaTime, qint64(10000));

    // A refused choice leaves the window's file as it was.
    dialogs.push(f.dir.filePath(QStringLiteral("gone.avi")));
    w.buttonVideoFile->click();
    QCOMPARE(w.m_sVideoFileName, clip);
}

// A video the player refuses, chosen with the file button or stored for the
// recording and opened as the mode is entered, never replaces the video
// loaded: it plays on where it played, under its point, and the buttons
// stay as they were; with none loaded, nothing can be played.
void TestVideoPlayer::refusedVideoKeepsTheLoadedOne_data()
{
    QTest::addColumn<bool>("chosen"); // else stored
    QTest::addColumn<bool>("loaded"); // a synchronised video before
    QTest::addColumn<QString>("refused"); // "device" or "undecoded"
    for (const bool chosen : {true, false}) {
        for (const char *refused : {"device", "undecoded"}) {
            QTest::addRow("%s %s over a loaded video", chosen ? "chosen" : "stored", refused)
                << chosen << true << QString::fromLatin1(refused);
        }
    }
    QTest::newRow("stored undecoded, none loaded") << false << false << QStringLiteral("undecoded");
}

void TestVideoPlayer::refusedVideoKeepsTheLoadedOne()
{
    QFETCH(bool, chosen);
    QFETCH(bool, loaded);
    QFETCH(QString, refused);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    REQUIRE_MEDIA_BACK_END(*w.m_pVideoDlg);
    const QString clip = writeClip(f, 250); // ten seconds: it plays through the refusal
    QVERIFY(!clip.isEmpty());
    QString name = QStringLiteral("/dev/zero");
    if (refused == QLatin1String("undecoded")) {
        name = f.dir.filePath(QStringLiteral("undecoded.avi"));
        MjpegAvi::Streams streams;
        streams.fourcc = "QQ42";
        QVERIFY(MjpegAvi::write(name, streams));
    }
    w.rangeSelector->setSelectorRange(4.0);
    w.rangeSelector->setSelectorPosition(12.0);
    w.updateView();
    if (loaded) {
        w.m_sVideoFileName = clip;
        w.m_nVideoSyncVexaTime = 10000;
        w.m_nVideoSyncVideoTime = 1000;
    }
    w.buttonModeVideoPlayer->click();
    QVERIFY(dialogs.requests().isEmpty());
    QMediaPlayer *shown = player(*w.m_pVideoDlg);
    if (chosen) {
        w.buttonVideoPlay->click();
        QTRY_VERIFY_WITH_TIMEOUT(shown->position() > 1100, 10000);
    }
    const auto buttons = [&w] {
        QString states;
        for (const QToolButton *b :
             {w.buttonVideoPlay, w.buttonVideoPlayPage, w.buttonVideoPause, w.buttonVideoSync})
            states += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    };
    const QString before = buttons();
    QCOMPARE(before, QLatin1String(!loaded ? "0000" : chosen ? "0011" : "1101"));

    if (chosen) {
        dialogs.push(name);
        w.buttonVideoFile->click();
    } else {
        w.buttonModeArrow->click();
        w.m_sVideoFileName = name; // as another recording's stored video
        w.buttonModeVideoPlayer->click();
        QCOMPARE(w.m_sVideoFileName, name);
    }
    QCOMPARE(dialogs.requests().size(), chosen ? 2 : 1);
    const DialogSeam::Request warning = dialogs.requests().last();
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QVERIFY2(warning.text.contains(name), qPrintable(warning.text));
    if (refused == QLatin1String("device"))
        QCOMPARE(warning.detail, QStringLiteral("It is a device, not a file."));
    QCOMPARE(buttons(), before);
    if (!loaded) {
        QVERIFY(w.m_pVideoDlg->fileName().isEmpty());
        return;
    }
    if (chosen)
        QCOMPARE(w.m_sVideoFileName, clip);
    QCOMPARE(player(*w.m_pVideoDlg), shown);
    QCOMPARE(w.m_pVideoDlg->fileName(), clip);
    QCOMPARE(w.m_pVideoDlg->toRecordingTime(1000), qint64(10000));
    QCOMPARE(shown->duration(), qint64(10000));
    // It plays on, or plays when asked.
    if (!chosen)
        w.buttonVideoPlay->click();
    QCOMPARE(shown->state(), QMediaPlayer::PlayingState);
    const qint64 at = shown->position();
    QTRY_VERIFY_WITH_TIMEOUT(shown->position() > at, 10000);
    QVERIFY(w.buttonVideoPause->isEnabled());
}

// A video that ends, under play or play page, gives Play back; play page on
// a view past the video's end says so and plays nothing.
void TestVideoPlayer::playingEnds_data()
{
    QTest::addColumn<bool>("pageOnly");
    QTest::addColumn<double>("viewStart");
    QTest::addColumn<bool>("plays");
    QTest::newRow("play: the video ends") << false << 0.0 << true;
    QTest::newRow("play page: the video ends inside the view") << true << 0.0 << true;
    QTest::newRow("play page past the video's end") << true << 12.0 << false;
    // Play takes the rule Play page takes: from past the video's end nothing
    // plays (not the video from its start, out of step with the view).
    QTest::newRow("play past the video's end") << false << 12.0 << false;
    // Played to its end, Play starts again where it was put, in step.
    QTest::newRow("play: the video ends, put inside it") << false << 0.5 << true;
}

void TestVideoPlayer::playingEnds()
{
    QFETCH(bool, pageOnly);
    QFETCH(double, viewStart);
    QFETCH(bool, plays);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    REQUIRE_MEDIA_BACK_END(*w.m_pVideoDlg);
    const QString clip = writeClip(f, 25); // one second
    QVERIFY(!clip.isEmpty());
    w.rangeSelector->setSelectorRange(4.0);
    w.rangeSelector->setSelectorPosition(viewStart + 2.0);
    w.updateView();
    w.m_sVideoFileName = clip;
    w.buttonModeVideoPlayer->click();
    QVERIFY(dialogs.requests().isEmpty());
    QTRY_COMPARE(w.m_pVideoDlg->duration(), qint64(1000));

    // Past the video's end the back end may say it stands at 0.
    if (!plays)
        emit player(*w.m_pVideoDlg)->positionChanged(0);
    (pageOnly ? w.buttonVideoPlayPage : w.buttonVideoPlay)->click();
    if (plays) {
        QVERIFY(dialogs.requests().isEmpty());
        QVERIFY(w.buttonVideoPause->isEnabled());
        QVERIFY(!w.buttonVideoPlay->isEnabled());
    } else {
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().icon, QMessageBox::Information);
        QVERIFY2(dialogs.requests().first().text.contains(QStringLiteral("00:00:01.000")),
                 qPrintable(dialogs.requests().first().text));
        QCOMPARE(player(*w.m_pVideoDlg)->state(), QMediaPlayer::PausedState);
    }
    QTRY_VERIFY_WITH_TIMEOUT(w.buttonVideoPlay->isEnabled(), 10000);
    QVERIFY(w.buttonVideoPlayPage->isEnabled());
    QVERIFY(!w.buttonVideoPause->isEnabled());
    QCOMPARE(w.rangeSelector->selectorPosition(), viewStart + 2.0);
    if (!plays)
        return;

    // Played again once it has ended, it plays once more, from where it
    // played from before: no frame before that (the reloaded video stands
    // at 0 for a moment, and plays nothing from there).
    const qint64 from = qRound64(viewStart * 1000);
    QSignalSpy ticks(w.m_pVideoDlg, &VideoDlg::tick);
    (pageOnly ? w.buttonVideoPlayPage : w.buttonVideoPlay)->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        !ticks.isEmpty() && ticks.last().first().toLongLong() >= std::max<qint64>(300, from + 200),
        10000);
    for (const QList<QVariant> &tick : qAsConst(ticks)) {
        const qint64 at = tick.first().toLongLong();
        QVERIFY2(at <= 50 || at >= from - 50, qPrintable(QString::number(at)));
    }
    QCOMPARE(player(*w.m_pVideoDlg)->error(), QMediaPlayer::NoError);
    QVERIFY(dialogs.requests().isEmpty());
}

// The view moved away from where the video stands (Go to time, the wheel, a
// page beside the selector), on a 20 s recording, a 2 s video at its start
// and a view 1 s wide: Play plays from the view, as Play page does, and
// past the video's end says so and plays nothing.
void TestVideoPlayer::playWithTheViewMoved_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("viewStart");
    QTest::addColumn<bool>("plays");
    for (const char *how : {"go to time", "scrolling", "paging"}) {
        QTest::addRow("%s past the video's end", how) << QString::fromLatin1(how) << 3.0 << false;
        QTest::addRow("%s within the video", how) << QString::fromLatin1(how) << 1.0 << true;
    }
}

void TestVideoPlayer::playWithTheViewMoved()
{
    QFETCH(QString, how);
    QFETCH(double, viewStart);
    QFETCH(bool, plays);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    REQUIRE_MEDIA_BACK_END(*w.m_pVideoDlg);
    const QString clip = writeClip(f);
    QVERIFY(!clip.isEmpty());
    w.rangeSelector->setSelectorRange(1.0);
    w.rangeSelector->setSelectorPosition(0.5);
    w.updateView();
    w.m_sVideoFileName = clip;
    w.buttonModeVideoPlayer->click();
    QTRY_COMPARE(w.m_pVideoDlg->duration(), qint64(2000));
    QTRY_COMPARE(w.m_pVideoDlg->position(), qint64(0));

    if (how == QLatin1String("go to time")) {
        dialogs.push(QVariant(viewStart + 0.5));
        w.onGotoTime();
    } else if (how == QLatin1String("scrolling")) {
        w.onMouseWheelEvent(-qRound(viewStart * 10) * 120); // a tenth of the view a step
    } else {
        const QPoint beside(w.rangeSelector->width() - 3, w.rangeSelector->height() / 2);
        for (int page = 0; page < qRound(viewStart); ++page)
            QTest::mouseClick(w.rangeSelector, Qt::LeftButton, {}, beside);
    }
    QVERIFY(qAbs(w.viewStart() - viewStart) < 1e-6);
    QCOMPARE(w.m_pVideoDlg->position(), qint64(0)); // the video stayed

    QSignalSpy ticks(w.m_pVideoDlg, &VideoDlg::tick);
    w.buttonVideoPlay->click();
    if (!plays) {
        QVERIFY(!dialogs.requests().isEmpty());
        QCOMPARE(dialogs.requests().last().icon, QMessageBox::Information);
        QVERIFY2(dialogs.requests().last().text.contains(QStringLiteral("00:00:02.000")),
                 qPrintable(dialogs.requests().last().text));
        QVERIFY(w.buttonVideoPlay->isEnabled());
        QVERIFY(!w.buttonVideoPause->isEnabled());
        QCOMPARE(player(*w.m_pVideoDlg)->state(), QMediaPlayer::PausedState);
        QVERIFY(qAbs(w.viewStart() - viewStart) < 1e-6);
        return;
    }
    QVERIFY(w.buttonVideoPause->isEnabled());
    // From the view's start, the view where it was: no frame before it.
    QTRY_VERIFY_WITH_TIMEOUT(!ticks.isEmpty() && ticks.last().first().toLongLong() >= 1200, 10000);
    for (const QList<QVariant> &tick : qAsConst(ticks)) {
        const qint64 at = tick.first().toLongLong();
        QVERIFY2(at <= 50 || at >= 950, qPrintable(QString::number(at)));
    }
    QVERIFY(qAbs(w.viewStart() - viewStart) < 1e-6);
}

QTEST_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"
