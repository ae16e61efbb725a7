// Loading a data file into the window.

#include "appconfig.h"
#include "audiosink.h"
#include "busyguard.h"
#include "cutoffnotice.h"
#include "dialogseam.h"
#include "openfileevents.h"
#include "recordingreader.h"
#include "reviewframe.h"
#include "selectsignal.h"
#include "signalsamples.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <new>

namespace {

// Steps the progress dialog on and lets the window repaint.
class LoadProgress
{
public:
    LoadProgress(QProgressDialog &dialog)
        : m_dialog(dialog)
    {
    }
    void step(const QString &text)
    {
        m_dialog.setLabelText(text);
        m_dialog.setValue(++m_value);
        QCoreApplication::processEvents();
    }
    void finish() { m_dialog.setValue(m_dialog.maximum()); }

private:
    QProgressDialog &m_dialog;
    int m_value = 0;
};

} // namespace

void ReviewFrame::customEvent(QEvent *event)
{
    if (event->type() == OpenFileEvent::EventType)
        loadFile(static_cast<OpenFileEvent *>(event)->fileName());
}

// A refused file leaves the file shown so far as it was: the new header
// becomes the window's only once the file passed every check.
void ReviewFrame::loadFile(const QString &fileName)
{
    // One load at a time: its progress steps run the event loop, and a second
    // load started from there would pull the tables from under the first. A
    // file asked for meanwhile is loaded after it.
    if (BusyGuard::openLater(this, fileName))
        return;
    const BusyGuard loading(this);
    m_sDirLoad = QFileInfo(fileName).absolutePath();
    tellOfCutOffSave(this, windowTitle(), fileName);

    RecordingReader recording;
    if (!recording.readHeader(fileName)) {
        DialogSeam::warningWithDetail(this, windowTitle(), recording.refusal(),
                                      recording.reason());
        labelStatus->clear();
        return;
    }
    const bool fileOpen = !m_sFileName.isEmpty();

    // Every step counts, those of reading the samples too, so the bar reaches
    // its end with the last one. Window-modal: the window takes no input
    // until the file is shown.
    QProgressDialog dialog(tr("Loading data header..."), tr("Cancel"), 0,
                           10 + (fileOpen ? 2 : 0) + recording.progressSteps(), this);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    BusyGuard::withoutCancel(dialog);
    LoadProgress progress(dialog);
    progress.step(tr("Loading data header..."));

    auto refuse = [&]() {
        progress.finish();
        DialogSeam::warningWithDetail(this, windowTitle(), recording.refusal(),
                                      recording.reason());
        labelStatus->clear();
    };
    progress.step(tr("Checking selected file integrity..."));
    // The recording shown now is given up before the new one is read.
    if (!recording.check(fileOpen ? RecordingReader::bytesToShow(m_header, m_nAudioSignal) : 0)) {
        refuse();
        return;
    }
    const VexaHeader &header = recording.header();
    const int signalCount = int(header.signalCount());

    frameRange->setEnabled(false);
    m_pPlot->blockSignals(true);

    if (fileOpen) {
        progress.step(tr("Storing display settings for current file..."));
        saveFileSettings(m_sFileName);
        progress.step(tr("Closing current file..."));
        m_pPlot->clearAllLabels();
        m_pPlot->setPlotCount(0);
        stopAudio();
        m_sFileName.clear();
    }
    m_header = header;
    m_sigStatRanges.clear();

    QStringList names;
    for (int i = 0; i < signalCount; ++i)
        names << header.signal(unsigned(i)).name.toQString();

    progress.step(tr("Loading favorite views..."));
    comboFavoriteViews->clear();
    comboFavoriteViews->addItem(tr("Custom view"));
    for (FavoriteView &view : m_favoriteViews) {
        view.available = view.signalsCount == signalCount && view.allSignals == names;
        if (view.available)
            comboFavoriteViews->addItem(view.name);
    }
    comboFavoriteViews->setFont(comboFavoriteViews->font());
    comboFavoriteViews->adjustSize();
    comboFavoriteViews->updateGeometry();

    progress.step(tr("Initializing internal data..."));
    m_nSignalCount = signalCount;
    m_pPlot->setPlotCount(signalCount);
    m_signals.resize(signalCount);
    m_sampleCounts.resize(signalCount);
    m_samplesPerPacket.resize(signalCount);
    m_sPerSample.resize(signalCount);
    m_msPerSample.resize(signalCount);
    m_sigStatRanges.fill(-1.0, signalCount);
    for (int i = 0; i < signalCount; ++i) {
        const SignalDescriptor d = header.signal(unsigned(i));
        Plot *plot = m_pPlot->plot(i);
        plot->setTitle(d.shortName.toQString());
        plot->setCalib(d.calibrated);
        if (d.calibrated) {
            plot->setCalibFactor(d.calibFactor);
            plot->setCalibOffset(d.calibOffset);
            plot->setCalibUnit(d.calibUnit.toQString());
            plot->setCalibUse(true);
        }
        m_signals[i] = d;
        m_samplesPerPacket[i] = int(d.samplesPerPacket);
        m_sampleCounts[i] = int(header.signalSampleCount(unsigned(i))); // checked to fit
        m_msPerSample[i] = header.signalMSecs(unsigned(i));
        m_sPerSample[i] = m_msPerSample[i] / 1000.0;
    }

    const double duration = m_sampleCounts[0] * m_sPerSample[0];
    int total = qRound(duration);
    if (duration > total)
        ++total;
    rangeSelector->setTotalRange(0.0, total);
    rangeSelector->setSelectorRange(total);
    rangeSelector->setSelectorPosition(total * 0.5);
    m_nDuration = total;

    progress.step(tr("Loading file settings..."));
    m_sFileName = fileName;
    setWindowTitle(m_sWindowTitle + QStringLiteral(" - ") + fileName);
    const bool restored = loadFileSettings(fileName);

    if (comboFavoriteViews->count() > 1) {
        if (restored) {
            const QStringList shown = shownSignalNames();
            for (const FavoriteView &view : qAsConst(m_favoriteViews)) {
                if (view.available && view.viewSignals == shown) {
                    comboFavoriteViews->setCurrentIndex(
                        comboFavoriteViews->findText(view.name, Qt::MatchExactly));
                    break;
                }
            }
        } else {
            applyFavoriteView(comboFavoriteViews->itemText(1));
            comboFavoriteViews->setCurrentIndex(1);
        }
    }

    m_calibPoints.clear();
    for (QAction *action : {m_pActionSetupScale, m_pActionSetupPrintRange, m_pActionSetupPrintCurr,
                            m_pActionSetupExportCurr, m_pActionGotoTime, m_pActionSelectionTime})
        action->setEnabled(true);
    labelSelection->setEnabled(true);

    progress.step(tr("Looking for audio data..."));
    m_nAudioSignal = -1;
    buttonModeAudioPlayer->setToolTip(m_sAudioModeToolTip);
    const QVector<int> candidates = recording.audioCandidates();
    if (candidates.size() == 1) {
        m_nAudioSignal = candidates.first();
    } else if (candidates.size() > 1) {
        SelectSignal select(this);
        select.setCommand(tr("Multiple possible audio signals found! Select signal to be played"));
        select.setSelectionMode(QAbstractItemView::SingleSelection);
        select.setHeader({tr("Signal name")}, {true});
        for (int candidate : candidates)
            select.addItem(names.at(candidate));
        // Without a choice the file is shown without audio.
        if (DialogSeam::exec(&select) == QDialog::Accepted) {
            const int row = select.selectedSignal();
            if (row >= 0 && row < candidates.size())
                m_nAudioSignal = candidates.at(row);
        }
    }

    progress.step(tr("Loading data signals..."));
    const bool read = recording.readSamples([&progress]() {
        progress.step(tr("Loading data signals..."));
        return true; // a load, once started, runs to its end
    });
    if (!read) {
        // Cut or replaced meanwhile: the file shown before is given up
        // already, and nothing of this one is shown.
        showNoFile();
        refuse();
        return;
    }
    QVector<SignalSamples> samples = recording.takeSamples();
    // The audio player's copy is made before anything of the file is shown:
    // memory the system refuses for it refuses the load.
    QByteArray audio;
    if (m_nAudioSignal >= 0
        && AudioSink::canPlay(RecordingReader::audioFormat(m_header, m_nAudioSignal))) {
        if (!MemoryCheck::allocates([&] { audio = samples.at(m_nAudioSignal).audioBytes(); })) {
            samples.clear();
            showNoFile();
            progress.finish();
            DialogSeam::warning(this, windowTitle(), RecordingReader::noMemoryText());
            labelStatus->clear();
            return;
        }
    }
    for (int i = 0; i < signalCount; ++i) {
        Plot *plot = m_pPlot->plot(i);
        samples.at(i).setTo(*plot);
        plot->setTimeOffset(0.0);
        plot->setTimePerSample(m_sPerSample.at(i));
    }

    progress.step(tr("Initializing audio player..."));
    if (m_nAudioSignal >= 0)
        prepareAudio(samples.at(m_nAudioSignal).type(), std::move(audio));
    samples.clear();

    if (m_nAudioSignal >= 0) {
        if (buttonModeAudioPlayer->isChecked())
            startAudioMode();
        else
            buttonModeAudioPlayer->setEnabled(true);
    } else {
        if (buttonModeAudioPlayer->isChecked()) {
            buttonModeArrow->setChecked(true);
            onModeChanged();
        }
        buttonModeAudioPlayer->setEnabled(false);
    }

    progress.step(tr("Initializing user interface..."));
    labelStatus->clear();
    frameRange->setEnabled(true);
    m_bCalibrationChanged = false;
    buttonSave->setEnabled(false);
    frameSettings->setEnabled(true);
    {
        const QSignalBlocker blocker(listSignals);
        listSignals->clear();
        for (int i = 0; i < signalCount; ++i) {
            auto *item = new QListWidgetItem(m_signals.at(i).shortName.toQString(), listSignals);
            item->setToolTip(names.at(i));
            item->setSelected(m_pPlot->plot(i)->showPlot());
        }
        listSignals->setMinimumWidth(
            listSignals->sizeHintForColumn(0)
            + 5 * listSignals->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    }
    m_sLabelsFileName.clear();
    for (QAction *action : {m_pActionNewMarkers, m_pActionLoadMarkers, m_pActionAddMarkers,
                            m_pActionSaveMarkersAs, m_pActionExportMarkers})
        action->setEnabled(true);
    m_pActionSaveMarkers->setEnabled(false);
    m_pActionManageMarkers->setEnabled(false);
    showSelectorTexts();
    updateView();
    m_pPlot->blockSignals(false);

    dialog.setLabelText(tr("Data file loaded!"));
    progress.finish();
    // Its plots take room the empty window did not ask for.
    fitToContent(this);
    if (buttonModeVideoPlayer->isChecked())
        startVideoMode();
}

// After a load that gave up the file shown before and then refused its own:
// no file, as in a new window, and a load can follow.
void ReviewFrame::showNoFile()
{
    m_pPlot->clearAllLabels();
    m_pPlot->setPlotCount(0);
    m_pPlot->blockSignals(false);
    m_sFileName.clear();
    m_sLabelsFileName.clear();
    setWindowTitle(m_sWindowTitle);
    m_header.reset();
    m_nSignalCount = 0;
    m_signals.clear();
    m_samplesPerPacket.clear();
    m_sampleCounts.clear();
    m_msPerSample.clear();
    m_sPerSample.clear();
    m_sigStatRanges.clear();
    m_calibPoints.clear();
    m_bCalibrationChanged = false;
    buttonSave->setEnabled(false);
    m_nAudioSignal = -1;
    if (buttonModeAudioPlayer->isChecked()) {
        buttonModeArrow->setChecked(true);
        onModeChanged();
    }
    buttonModeAudioPlayer->setEnabled(false);
    {
        const QSignalBlocker blocker(listSignals);
        listSignals->clear();
    }
    for (QAction *action : m_pMenuLabels->actions())
        action->setEnabled(action->isSeparator());
    for (QAction *action : {m_pActionSetupScale, m_pActionSetupPrintRange, m_pActionSetupPrintCurr,
                            m_pActionSetupExportCurr, m_pActionGotoTime, m_pActionSelectionTime})
        action->setEnabled(false);
    labelSelection->setEnabled(false);
    frameRange->setEnabled(false);
    frameSettings->setEnabled(false);
}

// Builds the audio buffer and output; a machine without a sound device, or
// one that cannot play the format, shows the file without audio.
void ReviewFrame::prepareAudio(int sampleType, QByteArray audio)
{
    const SignalDescriptor &d = m_signals.at(m_nAudioSignal);
    m_nAudioSampleSize = int(d.sampleSize);
    const QAudioFormat format = RecordingReader::audioFormat(m_header, m_nAudioSignal);

    m_pAudioOutput = AudioSink::create(format, this);
    if (!m_pAudioOutput) {
        qDebug() << "Raw audio format not supported by backend, cannot play audio.";
        qDebug() << "Tested audio format" << format;
        buttonModeAudioPlayer->setToolTip(
            tr("No sound output device can play the audio signal \"%1\" of this file")
                .arg(d.name.toQString()));
        m_nAudioSignal = -1;
        return;
    }
    if (appConfig.isDeveloper()) {
        qDebug() << "Audio format supported" << format;
        qDebug() << "Writing to data buffer signal number" << m_nAudioSignal << "with type"
                 << sampleType;
    }
    m_audioBuffer.close();
    m_audioBuffer.setData(audio);
    m_audioBuffer.open(QIODevice::ReadWrite);
    m_audioBuffer.seek(0);
    connect(m_pAudioOutput, &AudioSink::stateChanged, this,
            &ReviewFrame::onAudioOutputStateChanged);
    connect(m_pAudioOutput, &AudioSink::notify, this, &ReviewFrame::onAudioNotify);
    m_pAudioOutput->setNotifyInterval(50);
}
