// The audio player: the audio signal played page by page or to the end,
// with the play position followed on the plots.

#include "audiopage.h"
#include "audiosink.h"
#include "dialogseam.h"
#include "reviewframe.h"

#include <QDebug>

namespace {

// Counts whole samples: integer division drops a partial one at the end, so 1001 bytes of 2-byte
// samples give 500. A sample size of zero or less gives 0 instead of a division by zero.
qint64 bufferSamples(const QBuffer &buffer, int sampleSize)
{
    return sampleSize > 0 ? buffer.size() / sampleSize : 0;
}

} // namespace

void ReviewFrame::setAudioButtons(AudioButtons set)
{
    // Without an output nothing can play: play and pause are never offered then.
    if (!m_pAudioOutput)
        set = AudioNone;
    const bool playable = set == AudioReady || set == AudioPaused;
    buttonPlay->setEnabled(playable);
    buttonPlayPage->setEnabled(playable);
    buttonPause->setEnabled(set == AudioPlaying || set == AudioResumed);
    // Paused and Resumed fall through both branches and leave Stop as it was, so a Stop enabled by
    // Playing stays usable across a pause.
    if (set == AudioReady || set == AudioNone)
        buttonStop->setEnabled(false);
    else if (set == AudioPlaying)
        buttonStop->setEnabled(true);
}

// Sets both the play position and the page end from the visible time range. The caller must have
// checked that m_nAudioSignal is not negative, because at() takes it as an index.
void ReviewFrame::setAudioPageFromView()
{
    const AudioPage::Range page
        = AudioPage::ofView(viewStart(), viewEnd(), m_sPerSample.at(m_nAudioSignal),
                            bufferSamples(m_audioBuffer, m_nAudioSampleSize));
    m_nAudioPos = page.pos;
    m_nAudioEnd = page.end;
}

void ReviewFrame::startAudioMode()
{
    if (m_nAudioSignal < 0 || !m_pAudioOutput) {
        DialogSeam::warning(this, windowTitle(), tr("No audio signal found in the current data"));
        setAudioButtons(AudioNone);
    } else {
        setAudioButtons(AudioReady);
        setAudioPageFromView();
    }
    formatPlayTime();
}

void ReviewFrame::on_buttonPlay_clicked()
{
    playAudio(false);
}

void ReviewFrame::on_buttonPlayPage_clicked()
{
    playAudio(true);
}

// Serves both play buttons. The page flag is stored before the state is looked at, so a pause can
// be ended with the other button and the new choice decides what onAudioNotify() does at the page
// end.
void ReviewFrame::playAudio(bool pageOnly)
{
    // The shortcut reaches here even while a load has no output yet.
    if (!m_pAudioOutput || m_nAudioSignal < 0)
        return;
    m_bAudioPlayPage = pageOnly;
    if (m_pAudioOutput->state() == QAudio::SuspendedState) {
        m_pAudioOutput->resume();
        setAudioButtons(AudioResumed);
        return;
    }
    setAudioButtons(AudioPlaying);
    // In pull mode the output reads from wherever the buffer stands, so the seek has to come
    // before start().
    m_audioBuffer.seek(
        AudioPage::startByte(m_nAudioPos, m_nAudioSampleSize, m_audioBuffer.size()));
    m_pAudioOutput->start(&m_audioBuffer);
}

void ReviewFrame::on_buttonPause_clicked()
{
    if (!m_pAudioOutput)
        return;
    m_pAudioOutput->suspend();
    setAudioButtons(AudioPaused);
}

void ReviewFrame::on_buttonStop_clicked()
{
    if (m_pAudioOutput)
        m_pAudioOutput->stop();
    setAudioButtons(AudioReady);
    if (m_nAudioSignal >= 0 && m_pAudioOutput) {
        setAudioPageFromView();
        formatPlayTime();
    }
}

// Drives the playback: each notification turns the buffer's read position into a sample number and
// lets AudioPage::atNotify() decide whether to go on, turn the page or stop.
void ReviewFrame::onAudioNotify()
{
    if (!m_pAudioOutput || m_nAudioSignal < 0)
        return;
    m_nAudioPos = AudioPage::sampleAtByte(m_audioBuffer.pos(), m_nAudioSampleSize);
    switch (AudioPage::atNotify(m_nAudioPos, m_nAudioEnd, m_bAudioPlayPage, viewEnd(),
                                rangeSelector->maxValue())) {
    case AudioPage::Step::Continue:
        formatPlayTime();
        break;
    case AudioPage::Step::NextPage: {
        m_pAudioOutput->suspend();
        rangeSelector->setSelectorPosition(rangeSelector->selectorPosition()
                                           + rangeSelector->selectorRange());
        on_rangeSelector_selectorPositionMove(rangeSelector->selectorPosition());
        labelStatus->clear();
        // The new page starts one sample after the old end, so this must run before m_nAudioEnd is
        // replaced: an old end of 4999 gives position 5000. The new end comes from viewEnd(), so
        // the view has to be moved first.
        m_nAudioPos = m_nAudioEnd + 1;
        m_nAudioEnd = AudioPage::endOf(viewEnd(), m_sPerSample.at(m_nAudioSignal),
                                       bufferSamples(m_audioBuffer, m_nAudioSampleSize));
        // Playing goes on from where the output had read to.
        m_pAudioOutput->resume();
        formatPlayTime();
        break;
    }
    case AudioPage::Step::Stop:
        m_pAudioOutput->suspend();
        m_pAudioOutput->stop();
        setAudioButtons(AudioReady);
        setAudioPageFromView();
        formatPlayTime();
        break;
    }
}

void ReviewFrame::onAudioOutputStateChanged(QAudio::State audioState)
{
    if (m_pAudioOutput && m_pAudioOutput->error() != QAudio::NoError)
        qDebug() << "AudioOutput state changed to" << audioState << "due to error"
                 << m_pAudioOutput->error();
}

// The order matters: the output reads from m_audioBuffer, so it is stopped and deleted before the
// buffer is emptied, and QBuffer ignores setData() while it is open, so close() comes first.
void ReviewFrame::stopAudio()
{
    if (m_pAudioOutput) {
        m_pAudioOutput->stop();
        delete m_pAudioOutput;
        m_pAudioOutput = nullptr;
    }
    // Until the next file's audio is ready nothing may play or read the old buffer.
    m_nAudioSignal = -1;
    setAudioButtons(AudioNone);
    m_audioBuffer.close();
    m_audioBuffer.setData(QByteArray());
}
