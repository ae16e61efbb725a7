#include "videodlg.h"

#include "busyguard.h"
#include "dialogseam.h"
#include "memorycheck.h"
#include "videoprobe.h"
#include "videosync.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QProgressDialog>
#include <QTimer>
#include <QVideoWidget>
#include <optional>

VideoDlg::VideoDlg(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    // Before the first player: it takes its sound output as it starts.
    VideoProbe::avoidWaitingAudioSinks();
    m_nSyncVexaTime = 0;
    m_nSyncVideoTime = 0;
    ui.volumeSlider->setValue(100);
    auto *output = new QVideoWidget(ui.frameVideo);
    auto *layout = new QHBoxLayout(ui.frameVideo);
    layout->addWidget(output);
    layout->addWidget(ui.volumeSlider);
    takePlayer(newPlayer(output), output);
    connect(ui.volumeSlider, &QSlider::valueChanged, this,
            [this](int volume) { m_pMediaPlayer->setVolume(volume); });
}

// The player goes before the file it reads, after its output.
VideoDlg::~VideoDlg()
{
    delete m_pVideoWidget;
    delete m_pMediaPlayer;
}

QMediaPlayer *VideoDlg::newPlayer(QVideoWidget *output)
{
    auto *player = new QMediaPlayer(this, QMediaPlayer::StreamPlayback);
    player->setVideoOutput(output);
    player->setNotifyInterval(100);
    player->setVolume(ui.volumeSlider->value());
    return player;
}

void VideoDlg::takePlayer(QMediaPlayer *player, QVideoWidget *output)
{
    if (m_pVideoWidget) {
        ui.frameVideo->layout()->replaceWidget(m_pVideoWidget, output);
        delete m_pVideoWidget;
        delete m_pMediaPlayer;
    }
    output->show();
    m_pMediaPlayer = player;
    m_pVideoWidget = output;
    connect(player, &QMediaPlayer::positionChanged, this, &VideoDlg::onTick);
    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    emit ended();
            });
    connect(player, &QMediaPlayer::volumeChanged, ui.volumeSlider, &QSlider::setValue);
}

bool VideoDlg::isAvailable() const
{
    return m_pMediaPlayer->isAvailable();
}

void VideoDlg::warnUnavailable()
{
    DialogSeam::warning(this, windowTitle(),
                        tr("Video playback is not available: no media back end was found."));
}

bool VideoDlg::openFile(const QString &name)
{
    if (name.isEmpty()) {
        m_pMediaPlayer->setMedia(QMediaContent());
        m_mediaFile = HeldRegularFile();
        m_sMediaFile.clear();
        m_nPosition = 0;
        setSync(0, 0);
        return true;
    }
    if (!isAvailable()) {
        warnUnavailable();
        return false;
    }
    // The back end opens the file on this thread: a named pipe would block it
    // for good, a device would be read without end.
    QString reason;
    HeldRegularFile file(name, &reason);
    if (!file.isOpen()) {
        DialogSeam::warningWithDetail(this, windowTitle(),
                                      tr("The video file %1 could not be opened.").arg(name),
                                      reason, Qt::PlainText);
        return false;
    }
    // The user may give up the wait for GStreamer wherever it is (a file on a
    // share that stalls): the picture's size, then the back end's verdict.
    std::optional<QProgressDialog> waiting;
    waiting.emplace(tr("Opening the video file %1...").arg(name), tr("Cancel"), 0, 0, this);
    waiting->setWindowModality(Qt::WindowModal);
    waiting->setMinimumDuration(500);
    const auto cancelled = [&waiting] { return waiting && waiting->wasCanceled(); };
    const QSize picture = VideoProbe::pictureSize(file.name(), m_nOpenTimeout, this, cancelled);
    if (cancelled())
        return false; // the user's own choice
    MemoryReservation backEndMemory;
    const QString memory = MemoryCheck::reserve(backEndMemory, openingBytes(picture));
    if (!memory.isEmpty()) {
        waiting.reset();
        DialogSeam::warning(this, windowTitle(),
                            tr("There is not enough memory to open the video file %1.").arg(name)
                                + QLatin1Char('\n') + memory);
        return false;
    }
    // The video shown stays until the new one is taken: the new one loads
    // beside it, its picture going to a widget of its own (a player's output
    // cannot be moved once it has loaded).
    auto *output = new QVideoWidget(ui.frameVideo);
    output->hide();
    QMediaPlayer *player = newPlayer(output);
    const Loading loading = load(player, file, *waiting);
    waiting.reset();
    const bool answered = loading == Loading::Answered;
    backEndMemory.release(); // taken, or given up
    // A still picture shows as a frame, and Play would do nothing.
    const bool still = answered && VideoProbe::isStillPicture(file.name());
    // A video whose sound alone would play has a clock that follows nothing seen.
    if (answered && !still && player->mediaStatus() != QMediaPlayer::InvalidMedia
        && player->isVideoAvailable()) {
        takePlayer(player, output);
        m_mediaFile = std::move(file);
        m_sMediaFile = name;
        m_nPosition = 0;
        setSync(0, 0);
        return true;
    }
    // A late answer must not start what the user was told had failed.
    const QString error = player->errorString();
    delete output;
    delete player;
    if (still)
        DialogSeam::warning(this, windowTitle(),
                            tr("The file %1 is a still picture, not a video: it has nothing to "
                               "play.")
                                .arg(name));
    else if (answered)
        refuse(name, file, error);
    else if (loading == Loading::Cancelled)
        return false; // the user's own choice
    else
        DialogSeam::warning(this, windowTitle(),
                            tr("The video file %1 could not be opened: the media back end gave "
                               "no answer within %2 seconds.")
                                .arg(name)
                                .arg(m_nOpenTimeout / 1000.0));
    return false;
}

quint64 VideoDlg::openingBytes(const QSize &picture)
{
    const quint64 pixels
        = picture.isEmpty() ? 0 : quint64(picture.width()) * quint64(picture.height());
    return backEndBytes + pixels * 3 / 2 * quint64(keptPictures);
}

VideoDlg::Loading VideoDlg::load(QMediaPlayer *player, const HeldRegularFile &file,
                                 QProgressDialog &waiting)
{
    player->setMedia(QUrl::fromLocalFile(file.name()));

    // The back end loads in the background: wait for its verdict, but not for
    // ever, and only as long as the user wants to.
    const auto settled = [player] {
        const QMediaPlayer::MediaStatus status = player->mediaStatus();
        return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
            || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::InvalidMedia;
    };
    if (!settled() && !waiting.wasCanceled()) {
        const BusyGuard busy(this);
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(player, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
            if (settled())
                loop.quit();
        });
        connect(&waiting, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        timeout.start(m_nOpenTimeout);
        // The busy guard keeps the windows' own input out; the progress's
        // Cancel takes its own.
        loop.exec();
    }
    if (waiting.wasCanceled())
        return Loading::Cancelled;
    return settled() ? Loading::Answered : Loading::NoAnswer;
}

void VideoDlg::refuse(const QString &name, const HeldRegularFile &file, const QString &playerError)
{
    const VideoProbe::Streams streams = VideoProbe::probe(file.name(), m_nOpenTimeout, this);
    const QStringList undecoded = streams.undecodedVideo + streams.undecodedOther;
    QString text;
    if (streams.complete && !streams.picture && streams.undecodedVideo.isEmpty()) {
        text = tr("The file %1 holds no video stream: it has no picture to show.").arg(name);
    } else if (!streams.picture && !undecoded.isEmpty()) {
        text = tr("The video file %1 cannot be shown: no GStreamer plugin installed here "
                  "decodes %2.")
                   .arg(name, undecoded.join(QStringLiteral(", ")))
            + QStringLiteral("\n\n") + installAdvice();
    } else {
        text = tr("The video file %1 cannot be played.").arg(name);
    }
    const QString detail = streams.gstreamerSays.isEmpty()
        ? playerError
        : streams.gstreamerSays.join(QLatin1Char('\n'));
    DialogSeam::warningWithDetail(this, windowTitle(), text, detail, Qt::PlainText);
}

QString VideoDlg::installAdvice() const
{
    if (!VideoProbe::libavInstalled())
        return tr("Install Debian's package gstreamer1.0-libav (GStreamer's libav plugins, which "
                  "decode H.264, HEVC, AAC and most videos of cameras and phones) and start the "
                  "program again.");
    return tr("GStreamer's libav plugins (gstreamer1.0-libav) are installed and do not decode it "
              "either: Debian's gstreamer1.0-plugins-bad and gstreamer1.0-plugins-ugly hold "
              "further decoders; or convert the video to H.264 or Motion JPEG.");
}

void VideoDlg::readyAfterEnd()
{
    // GStreamer's player cannot go back in a video it played to the end (a
    // stream error, and nothing plays): the same file is given to it again.
    if (m_pMediaPlayer->mediaStatus() != QMediaPlayer::EndOfMedia)
        return;
    const QMediaContent media = m_pMediaPlayer->media();
    m_pMediaPlayer->setMedia(QMediaContent());
    m_pMediaPlayer->setMedia(media);
}

void VideoDlg::play()
{
    readyAfterEnd();
    m_pMediaPlayer->play();
}

void VideoDlg::pause()
{
    m_pMediaPlayer->pause();
}

void VideoDlg::seek(qint64 recordingMs)
{
    readyAfterEnd();
    // Asked for, not as the back end gives it: past the end it may give none.
    m_nPosition = VideoSync::toVideoTime(m_nSyncVexaTime, m_nSyncVideoTime, recordingMs);
    m_pMediaPlayer->setPosition(m_nPosition);
}

bool VideoDlg::hasEnded() const
{
    return m_pMediaPlayer->mediaStatus() == QMediaPlayer::EndOfMedia;
}

void VideoDlg::setSync(qint64 vexaMs, qint64 videoMs)
{
    m_nSyncVexaTime = vexaMs;
    m_nSyncVideoTime = videoMs;
}

qint64 VideoDlg::duration() const
{
    return m_pMediaPlayer->duration();
}

qint64 VideoDlg::toRecordingTime(qint64 videoMs) const
{
    return VideoSync::toRecordingTime(m_nSyncVexaTime, m_nSyncVideoTime, videoMs);
}

void VideoDlg::onTick(qint64 time)
{
    // Where it played to; paused, the back end may tell a position other
    // than the one asked for (0 past the video's end).
    if (m_pMediaPlayer->state() == QMediaPlayer::PlayingState)
        m_nPosition = time;
    emit tick(time);
    ui.labelVexaTime->setText(VideoSync::clockText(toRecordingTime(time)));
    ui.labelVideoTime->setText(VideoSync::clockText(time));
}

// Closing only hides the window; the video goes on.
void VideoDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
}
