#include "videodlg.h"

#include "dialogseam.h"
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
        DialogSeam::warning(this, windowTitle(), m_pMediaPlayer->errorString());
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
    return true;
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
