#ifndef VIDEODLG_H
#define VIDEODLG_H

// The video player window of the Signals browser; it lives as long as the
// browser window and is only hidden in between. Its position is that of the
// video; the synchronisation point turns it into recording time.

#include "fileread.h"
#include "ui_videodlg.h"

#include <QDialog>

class QMediaPlayer;
class QProgressDialog;
class QVideoWidget;

class VideoDlg : public QDialog
{
    Q_OBJECT
    friend class TestVideoPlayer;

public:
    explicit VideoDlg(QWidget *parent = nullptr);
    ~VideoDlg() override;

    // Opens a video file (an empty name: none) and waits until the media back
    // end has loaded or refused it; false, after a warning, when it is no
    // regular file, was refused, did not answer in time, has no picture that
    // can be shown, there is no media back end, or not the memory the back
    // end takes for it (openingBytes). A refused file leaves the video, its
    // position and its synchronisation point as they were.
    bool openFile(const QString &name);
    // What the media back end takes to open and play a video besides its
    // pictures: its threads' stacks and heaps, some 50 MB of address space.
    static constexpr quint64 backEndBytes = 64 << 20;
    // The decoded pictures it keeps at once: the decoder's reference
    // pictures (16 for H.264), one for each of its threads, and those queued
    // on their way to the screen; a 3840 x 2160 video took 600 to 830 MB.
    static constexpr int keptPictures = 48;
    // What opening and playing a video whose pictures are of `picture` size
    // takes (an empty size: as little as a video can), pictures of 8-bit
    // 4:2:0 as the decoders give them. It cannot refuse memory the system
    // denies it (it crashes or stops answering), so the memory is asked for
    // before the video is handed to it.
    static quint64 openingBytes(const QSize &picture);
    // The video loaded; empty when none is.
    QString fileName() const { return m_sMediaFile; }
    // False on a machine without a media back end.
    bool isAvailable() const;
    // Tells the user that videos cannot be played here.
    void warnUnavailable();
    // How long openFile waits for the back end, in milliseconds.
    void setOpenTimeout(int ms) { m_nOpenTimeout = ms; }

    void play();
    void setSync(qint64 vexaMs, qint64 videoMs);
    qint64 toRecordingTime(qint64 videoMs) const;
    // The video's length in milliseconds; 0 while it is not known.
    qint64 duration() const;
    // Where the video stands, in the recording's time: where it was last
    // put or played to.
    qint64 position() const { return toRecordingTime(m_nPosition); }
    // Whether it played to its end (and stands there).
    bool hasEnded() const;

public slots:
    void pause();
    // Positions the video at a recording time.
    void seek(qint64 recordingMs);

signals:
    // The video's position in milliseconds.
    void tick(qlonglong time);
    // The video played to its end.
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onTick(qint64 time);

private:
    // A player that shows its picture in `output`, at the slider's volume.
    QMediaPlayer *newPlayer(QVideoWidget *output);
    // Gives `file` to `player` and waits for the back end's verdict, which
    // the user may give up waiting for.
    enum class Loading { Answered, NoAnswer, Cancelled };
    Loading load(QMediaPlayer *player, const HeldRegularFile &file, QProgressDialog &waiting);
    void readyAfterEnd();
    // Makes `player` and its `output` the window's, in place of those it had.
    void takePlayer(QMediaPlayer *player, QVideoWidget *output);
    // Tells why the back end refused a video or showed no picture of it,
    // as GStreamer sees the streams of `file`; `playerError` is the back
    // end's own word.
    void refuse(const QString &name, const HeldRegularFile &file, const QString &playerError);
    QString installAdvice() const;

    Ui::VideoDialog ui;
    QVideoWidget *m_pVideoWidget = nullptr;
    QMediaPlayer *m_pMediaPlayer = nullptr;
    QString m_sMediaFile;
    // The loaded video, held open: the back end names it by its descriptor.
    HeldRegularFile m_mediaFile;
    qint64 m_nSyncVexaTime = 0;
    qint64 m_nSyncVideoTime = 0;
    qint64 m_nPosition = 0; // in the video's time
    int m_nOpenTimeout = 15000;
};

#endif // VIDEODLG_H
