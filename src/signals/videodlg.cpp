#include "videodlg.h"

#include "busyguard.h"
#include "dialogseam.h"
#include "videoprobe.h"
#include "videosync.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoWidget>

VideoDlg::VideoDlg(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    m_nSyncVexaTime = 0;
    m_nSyncVideoTime = 0;
    m_pMediaPlayer = new QMediaPlayer(this, QMediaPlayer::StreamPlayback);
    m_pVideoWidget = new QVideoWidget(ui.frameVideo);
    auto *layout = new QHBoxLayout(ui.frameVideo);
    layout->addWidget(m_pVideoWidget);
    layout->addWidget(ui.volumeSlider);
    m_pMediaPlayer->setVideoOutput(m_pVideoWidget);
    m_pMediaPlayer->setNotifyInterval(100);
    connect(m_pMediaPlayer, &QMediaPlayer::positionChanged, this, &VideoDlg::onTick);
    connect(m_pMediaPlayer, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    emit ended();
            });
    connect(m_pMediaPlayer, &QMediaPlayer::volumeChanged, ui.volumeSlider, &QSlider::setValue);
    connect(ui.volumeSlider, &QSlider::valueChanged, m_pMediaPlayer, &QMediaPlayer::setVolume);
    m_pMediaPlayer->setVolume(100);
    ui.volumeSlider->setValue(100);
}

VideoDlg::~VideoDlg() = default;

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
    m_nSyncVexaTime = 0;
    m_nSyncVideoTime = 0;
    m_sMediaFile = name;
    if (name.isEmpty()) {
        m_pMediaPlayer->setMedia(QMediaContent());
        return true;
    }
    if (!isAvailable()) {
        warnUnavailable();
        return false;
    }
    m_pMediaPlayer->setMedia(QUrl::fromLocalFile(name));

    // The back end loads in the background: wait for its verdict, but not for ever.
    const auto settled = [this] {
        const QMediaPlayer::MediaStatus status = m_pMediaPlayer->mediaStatus();
        return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
            || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::InvalidMedia;
    };
    if (!settled()) {
        const BusyGuard busy(this);
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(m_pMediaPlayer, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
            if (settled())
                loop.quit();
        });
        timeout.start(m_nOpenTimeout);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_pMediaPlayer->mediaStatus() == QMediaPlayer::InvalidMedia) {
        refuse(name, m_pMediaPlayer->errorString());
        return false;
    }
    if (!settled()) {
        // A late answer must not start what the user was told had failed.
        m_pMediaPlayer->setMedia(QMediaContent());
        DialogSeam::warning(this, windowTitle(),
                            tr("The video file %1 could not be opened: the media back end gave "
                               "no answer within %2 seconds.")
                                .arg(name)
                                .arg(m_nOpenTimeout / 1000.0));
        return false;
    }
    if (!m_pMediaPlayer->isVideoAvailable()) {
        // Its sound alone would play, with a clock that follows nothing seen.
        const QString error = m_pMediaPlayer->errorString();
        m_pMediaPlayer->setMedia(QMediaContent());
        refuse(name, error);
        return false;
    }
    return true;
}

void VideoDlg::refuse(const QString &name, const QString &playerError)
{
    const VideoProbe::Streams streams = VideoProbe::probe(name, m_nOpenTimeout, this);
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

void VideoDlg::play()
{
    m_pMediaPlayer->play();
}

void VideoDlg::pause()
{
    m_pMediaPlayer->pause();
}

void VideoDlg::seek(qint64 recordingMs)
{
    m_pMediaPlayer->setPosition(VideoSync::toVideoTime(m_nSyncVexaTime, m_nSyncVideoTime, recordingMs));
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
    emit tick(time);
    ui.labelVexaTime->setText(VideoSync::clockText(toRecordingTime(time)));
    ui.labelVideoTime->setText(VideoSync::clockText(time));
}

// Closing only hides the window; the video goes on.
void VideoDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
}
