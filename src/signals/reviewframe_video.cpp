// The video player: a video file in a window of its own, kept in step with
// the recording through one synchronisation point.

#include "dialogseam.h"
#include "reviewframe.h"
#include "videodlg.h"
#include "videosync.h"
#include "videosyncdlg.h"
#include "windowsettings.h"

void ReviewFrame::startVideoMode()
{
    if (!m_pVideoDlg->isAvailable()) {
        for (QToolButton *button : {buttonVideoPlay, buttonVideoPlayPage, buttonVideoPause,
                                    buttonVideoFile, buttonVideoSync})
            button->setEnabled(false);
        m_pVideoDlg->warnUnavailable();
        return;
    }
    sizeForOpening(m_pVideoDlg);
    m_pVideoDlg->show();
    // A stored video that is refused leaves the player with what it held (and
    // is tried again the next time): the buttons follow what it holds.
    if (m_pVideoDlg->fileName() != m_sVideoFileName && m_pVideoDlg->openFile(m_sVideoFileName)) {
        m_pVideoDlg->pause();
        showVideoPaused();
    }
    const bool hasFile = !m_pVideoDlg->fileName().isEmpty();
    buttonVideoPlay->setEnabled(hasFile);
    buttonVideoPlayPage->setEnabled(hasFile);
    buttonVideoSync->setEnabled(hasFile);
    m_nVideoStartTime = VideoSync::msOf(viewStart());
    m_pVideoDlg->setSync(m_nVideoSyncVexaTime, m_nVideoSyncVideoTime);
    m_pVideoDlg->seek(m_nVideoStartTime);
}

void ReviewFrame::on_buttonVideoFile_clicked()
{
    const QString name = DialogSeam::openFileName(
        this, windowTitle(), m_sDirLoad,
        tr("Video files (*.avi *.mpg *.mp4 *.wmv *.vob *.swf *.rm *.mov *.flv *.3gp *.3g2);;"
           "All files (*)"));
    // A refused file leaves the video, its point and the buttons as they were.
    if (name.isEmpty() || !m_pVideoDlg->openFile(name))
        return;
    m_sVideoFileName = name;
    // The point the window keeps, shows in the synchronisation dialog and stores
    // is the one the video follows.
    m_pVideoDlg->setSync(m_nVideoSyncVexaTime, m_nVideoSyncVideoTime);
    m_pVideoDlg->pause();
    showVideoPaused();
    buttonVideoSync->setEnabled(true);
    m_pVideoDlg->seek(m_nVideoStartTime);
}

void ReviewFrame::on_buttonVideoPlay_clicked()
{
    playVideo(false);
}

void ReviewFrame::on_buttonVideoPlayPage_clicked()
{
    playVideo(true);
}

void ReviewFrame::playVideo(bool pageOnly)
{
    m_bVideoPlayPage = pageOnly;
    // Where it plays from, in the recording's time: where the video stands
    // (once played to its end, the point last chosen) where that lies in the
    // view; else, as Play page always, the view's start, so the video plays
    // in step with what is shown. Play and Play page take one rule: from past
    // its end, nothing plays.
    const bool ended = m_pVideoDlg->hasEnded();
    const qint64 stands = ended ? m_nVideoStartTime : m_pVideoDlg->position();
    const qint64 viewFrom = VideoSync::msOf(viewStart());
    const bool fromView = pageOnly || stands < viewFrom || stands > VideoSync::msOf(viewEnd());
    const qint64 from = fromView ? viewFrom : stands;
    const qint64 duration = m_pVideoDlg->duration();
    if (duration > 0 && m_pVideoDlg->toRecordingTime(duration) <= from) {
        const QString end = VideoSync::clockText(m_pVideoDlg->toRecordingTime(duration));
        DialogSeam::information(
            this, windowTitle(),
            pageOnly ? tr("The video ends at %1 of the recording, before this view starts: there "
                          "is nothing of it to play here.")
                           .arg(end)
                     : tr("The video ends at %1 of the recording, before %2, where it would play "
                          "from: there is nothing of it to play there.")
                           .arg(end, VideoSync::clockText(from)));
        return;
    }
    if (fromView)
        videoToViewStart();
    else if (ended)
        m_pVideoDlg->seek(from);
    m_pVideoDlg->play();
    buttonVideoPlay->setEnabled(false);
    buttonVideoPlayPage->setEnabled(false);
    buttonVideoPause->setEnabled(true);
}

void ReviewFrame::videoToViewStart()
{
    const double start = viewStart();
    m_nVideoStartTime = VideoSync::msOf(start);
    m_pVideoDlg->seek(m_nVideoStartTime);
    m_pPlot->setPlayPosition(start);
    m_pPlot->update();
}

void ReviewFrame::on_buttonVideoPause_clicked()
{
    m_pVideoDlg->pause();
    showVideoPaused();
}

void ReviewFrame::showVideoPaused()
{
    buttonVideoPlay->setEnabled(true);
    buttonVideoPlayPage->setEnabled(true);
    buttonVideoPause->setEnabled(false);
}

void ReviewFrame::on_buttonVideoSync_clicked()
{
    VideoSyncDlg dialog(this);
    dialog.setTimes(m_nVideoSyncVexaTime, m_nVideoSyncVideoTime);
    dialog.setFormat(m_nVideoTimeFormat);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    m_nVideoSyncVexaTime = dialog.vexaTime();
    m_nVideoSyncVideoTime = dialog.videoTime();
    m_nVideoTimeFormat = dialog.format();
    m_pVideoDlg->setSync(m_nVideoSyncVexaTime, m_nVideoSyncVideoTime);
    m_pVideoDlg->seek(m_nVideoStartTime);
}

void ReviewFrame::onVideoTick(qlonglong time)
{
    // A position the player reports after the mode was left belongs to no view.
    if (m_nMode != 12)
        return;
    const double t = m_pVideoDlg->toRecordingTime(time) / 1000.0;
    m_pPlot->setPlayPosition(t);
    switch (VideoSync::atTick(t, viewEnd(), rangeSelector->maxValue(), m_bVideoPlayPage)) {
    case VideoSync::Step::Follow:
        m_pPlot->update();
        break;
    case VideoSync::Step::BackToPageStart: {
        on_buttonVideoPause_clicked();
        videoToViewStart();
        updateView();
        break;
    }
    case VideoSync::Step::NextPage:
        rangeSelector->setSelectorPosition(rangeSelector->selectorPosition()
                                           + rangeSelector->selectorRange());
        on_rangeSelector_selectorPositionMove(rangeSelector->selectorPosition());
        break;
    }
}
