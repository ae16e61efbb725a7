// Detection: the data file chosen, its eye signals assigned and loaded,
// saccades and blinks detected, and the view prepared for the result.

#include "blinksdetectparams.h"
#include "busyguard.h"
#include "cutoffnotice.h"
#include "detectionrun.h"
#include "dialogseam.h"
#include "eyesignalassignment.h"
#include "eyesignalloader.h"
#include "eyesignalmemory.h"
#include "filewrite.h"
#include "memorycheck.h"
#include "plotdeck4/curveplot.h"
#include "progresssteps.h"
#include "saccadecenter.h"
#include "saccadefile.h"
#include "saccdetectparams.h"
#include "selectsignals.h"
#include "vexaheader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <cmath>

void SaccadeCenter::on_actionFileDetect_triggered()
{
    detect(false);
}

void SaccadeCenter::on_actionFileDetectBlinksHorz_triggered()
{
    detect(true);
}

void SaccadeCenter::detect(bool blinksFromHorizontal)
{
    // The progress steps and the questions let events through: nothing may
    // start inside the run, which replaces the tracks before the saccades.
    const BusyGuard busy(this);
    if (actionFileSave->isEnabled()
        && !resolveUnsavedChanges(
            tr("   Save changes and detect"), tr("   Don't save changes and detect"),
            QStringLiteral("file_detect.xpm"), tr("   Cancel and go back to the current data")))
        return;

    const QString fileName = DialogSeam::openFileName(
        this, tr("Select vexa data file"), dir_open,
        tr("Vexa data (*.vexa)") + QStringLiteral(";;") + tr("All files (*)"));
    if (fileName.isEmpty())
        return;
    dir_open = QFileInfo(fileName).absolutePath();
    tellOfCutOffSave(this, windowTitle(), fileName);

    VexaHeader header;
    if (!header.load(VexaString(fileName))) {
        DialogSeam::warning(
            this, windowTitle(),
            withOlderCopies(
                tr("Cannot read header - probably this is not valid vexa binary data file"),
                fileName));
        return;
    }
    if (header.packetCount() == 0 || header.signalCount() == 0) {
        DialogSeam::warning(
            this, windowTitle(),
            withOlderCopies(tr("The file you are trying to open does not contain any data!"),
                            fileName));
        return;
    }

    QStringList names;
    for (unsigned i = 0; i < header.signalCount(); ++i)
        names << header.signal(i).name.toQString();
    EyeSignalAssignment::Assignment assignment
        = EyeSignalAssignment::assign(names, settings.ask_for_signals_selection_confirmation);
    if (assignment.confirm) {
        SelectSignals dialog(this);
        dialog.setText(tr("Please confirm or change the signals selection"));
        const bool offerCheck = settings.ask_for_signals_selection_confirmation;
        if (offerCheck)
            dialog.setCheckText(tr("do not ask for signals selection confirmation (can be "
                                   "changed in options)"));
        const QStringList choices = QStringList(tr("no signal selected")) + names;
        const char *const rows[4] = {QT_TR_NOOP("Select right eye horizontal movement (default)"),
                                     QT_TR_NOOP("Select right eye vertical movement"),
                                     QT_TR_NOOP("Select left eye horizontal movement"),
                                     QT_TR_NOOP("Select left eye vertical movement")};
        for (int r = 0; r < 4; ++r)
            dialog.addSelection(tr(rows[r]), choices, assignment.sources[r] + 1);
        // A cancelled selection keeps what the window shows.
        if (DialogSeam::exec(&dialog) != QDialog::Accepted)
            return;
        for (int r = 0; r < 4; ++r)
            assignment.sources[r] = dialog.selection(r) - 1;
        if (offerCheck)
            settings.ask_for_signals_selection_confirmation = !dialog.isChecked();
    }

    // Nothing of the window changes unless the whole run succeeds: a refusal
    // puts the tracks back, and so does a failure on the way (the system
    // refusing memory), which unwinds the command to where it started.
    RunRollback rollback(*this);
    // What the run asked for, given back before it says why it stopped.
    MemoryReservation eyeMemory;
    const auto refuse = [&](const QString &message, const QString &reason = QString()) {
        eyeMemory.release();
        rollback.putBackTracks();
        DialogSeam::warningWithDetail(this, windowTitle(), message, reason);
    };
    for (EyeSignalTrack &track : tracks) {
        track.sourceIndex = -1;
        track.samples = QVector<double>();
    }
    for (int r = 0; r < 4; ++r)
        tracks[2 * r].sourceIndex = assignment.sources[r];
    // Checked before the rate of slot 0's signal is looked up.
    const QString problem = EyeSignalLoader::problem(tracks, header, false);
    if (!problem.isEmpty()) {
        refuse(problem);
        return;
    }
    // The tracks, and the lists of the saccades the detection finds in them.
    const quint64 needed = detectBytes(tracks, header);
    const quint64 detecting = needed - eyeSignalBytes(tracks, header);
    const QString memory = reserveEyeSignalMemory(eyeMemory, needed);
    if (!memory.isEmpty()) {
        refuse(memory);
        return;
    }
    const unsigned first = unsigned(tracks.at(0).sourceIndex);
    const double samplingRate = header.signalFrequency(first);

    // The progress dialog keeps the user from scrolling the old saccades
    // over the new tracks while events are processed.
    QProgressDialog progress(tr("Loading eye movement signal..."), tr("Cancel"), 0, 2000, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    BusyGuard::withoutCancel(progress);
    showProgress(progress, 1);
    QString reason;
    const QString error = loadEyeSignals(fileName, header, samplingRate, false, &progress, &reason);
    if (!error.isEmpty()) {
        refuse(error, reason);
        return;
    }
    eyeMemory.lowerTo(detecting); // the tracks are filled
    const int mode = DetectionRun::modeForTracks(tracksInUse);
    showProgress(progress, 1000);
    showProgress(progress, 1000, tr("Detecting saccades..."));
    Detected found;
    // Beside the event loop, so that the progress paints: the busy guard keeps
    // every command out meanwhile, and nothing else changes the tracks.
    runBesideEvents(this, [&] { found = runDetection(mode, samplingRate, blinksFromHorizontal); });
    eyeMemory.release(); // the lists are made
    showProgress(progress, 1999, tr("Done"));
    progress.setValue(2000);
    if (found.saccades.isEmpty())
        DialogSeam::warning(this, windowTitle(), tr("No saccades found!"));

    // The window's new header is made whole before any of the window changes.
    Shown shown;
    VexaSaccHeader &made = shown.header;
    made.saccades.swap(found.fileSaccades);
    made.blinks.swap(found.fileBlinks);
    made.setDataFile(VexaString(QFileInfo(fileName).absoluteFilePath()), VexaString());
    made.blinksFromHorizontal = blinksFromHorizontal;
    made.mode = quint32(mode);
    const int channelsOfMode = mode == 3 ? 4 : mode == 2 ? 2 : 1;
    for (int r = 0; r < channelsOfMode; ++r) {
        const EyeSignalTrack &track = tracks.at(2 * r);
        made.setChannel(SaccadeFile::channelIds[r], track.sourceIndex, track.calibFactor,
                        track.calibOffset);
    }
    const SignalDescriptor signal = header.signal(first);
    made.samplingPeriodMs = signal.freqPeriodMs;
    made.samplingSamples = signal.freqSamples;
    made.detectionParams = saccParams;
    made.durationMs
        = DetectionRun::durationMs(header.signalSampleCount(first), header.signalMSecs(first));

    shown.saccades = found.saccades;
    shown.blinks = found.blinks;
    shown.saccFileName = QLatin1String("");
    shown.saccFileStamp = saccFileStamp;
    shown.dataFileName = fileName;
    shown.sampleCount = tracks.at(0).samples.size();
    rollback.show(shown, true);
}

void SaccadeCenter::swapShown(Shown &other) noexcept
{
    std::swap(saccHeader, other.header);
    saccades.swap(other.saccades);
    blinks.swap(other.blinks);
    saccFileName.swap(other.saccFileName);
    std::swap(saccFileStamp, other.saccFileStamp);
    dataFileName.swap(other.dataFileName);
    std::swap(sampleCount, other.sampleCount);
}

SaccadeCenter::RunRollback::RunRollback(SaccadeCenter &window)
    : m_window(window)
    , m_tracks(window.tracks)
    , m_tracksInUse(window.tracksInUse)
    , m_saveEnabled(window.actionFileSave->isEnabled())
{
}

SaccadeCenter::RunRollback::~RunRollback()
{
    if (m_done)
        return;
    putBackTracks();
    if (!m_swapped)
        return;
    m_window.swapShown(m_previous);
    m_window.actionFileSave->setEnabled(m_saveEnabled);
    // Reached while a failure unwinds: another one here must not escape.
    if (!MemoryCheck::allocates([this] { m_window.prepareView(); }))
        qWarning("The Saccades browser could not show its earlier saccades again");
}

void SaccadeCenter::RunRollback::putBackTracks()
{
    m_window.tracks = m_tracks;
    m_window.tracksInUse = m_tracksInUse;
}

void SaccadeCenter::RunRollback::show(Shown &made, bool saveEnabled)
{
    m_window.swapShown(made);
    std::swap(m_previous, made);
    m_swapped = true;
    // Everything that can fail comes before the run is done.
    m_window.prepareView();
    m_window.actionFileSave->setEnabled(saveEnabled);
    m_done = true;
}

QString SaccadeCenter::loadEyeSignals(const QString &dataFile, const VexaHeader &header,
                                      double samplingRate, bool useStoredCalibration,
                                      QProgressDialog *progress, QString *reason)
{
    // A step as each block of packets is read, shown a few times a second.
    QElapsedTimer shown;
    shown.start();
    const auto step = [&](quint64 done, quint64 total) {
        if (progress && (shown.elapsed() >= 100 || done == total)) {
            showProgress(*progress, 1 + int(998.0 * double(done) / double(total)));
            shown.restart();
        }
    };
    const auto askFactor = [this](const QString &signalName, double *factor) {
        bool ok = false;
        const double value = DialogSeam::getDouble(
            this, windowTitle(),
            tr("Signal %1 is not calibrated!\nPlease enter calibration factor or use the "
               "default one (calibration unit: deg).")
                .arg(signalName),
            100.0, 1.0, 10000.0, 1, &ok);
        if (ok)
            *factor = value;
        return ok;
    };
    // The callers put back the tracks they had before they assigned channels.
    return EyeSignalLoader::load(
        tracks, tracksInUse, dataFile, header, samplingRate, useStoredCalibration, askFactor, step,
        reason, [this](const std::function<void()> &work) { runBesideEvents(this, work); });
}

SaccadeCenter::Detected SaccadeCenter::runDetection(int mode, double samplingRate,
                                                    bool blinksFromHorizontal)
{
    DetectionRun::Positions positions;
    for (int r = 0; r < 4 && 2 * r < tracksInUse; ++r)
        positions.slot[r] = &tracks.at(2 * r).samples;
    Detected found;
    found.fileSaccades = DetectionRun::run(mode, samplingRate, saccParams, blinkParams, positions,
                                           found.fileBlinks, blinksFromHorizontal);
    found.saccades = QList<VexaSaccade>(found.fileSaccades.cbegin(), found.fileSaccades.cend());
    found.blinks = QList<BlinkRecord>(found.fileBlinks.cbegin(), found.fileBlinks.cend());
    return found;
}

void SaccadeCenter::on_actionFileRedetect_triggered()
{
    // Events run in the detection and in its box: nothing may close the
    // window or start inside the command.
    const BusyGuard busy(this);
    // The detection's lists, for as many saccades as it found in these
    // tracks before.
    MemoryReservation detectionMemory;
    const QString memory = MemoryCheck::reserve(
        detectionMemory,
        DetectionRun::detectionWorkingBytes()
            + quint64(saccades.size()) * DetectionRun::bytesPerSaccade(int(saccHeader.mode)));
    if (!memory.isEmpty()) {
        DialogSeam::warning(this, windowTitle(),
                            tr("There is not enough memory to detect the saccades again.")
                                + QLatin1Char('\n') + memory);
        return;
    }
    const int scrollValue = scrollTime->value();
    const double rate = samplingRate();
    Detected found;
    // A saccade file's sampling pair may be anything: no rate, no detection.
    // The window repaints meanwhile.
    if (std::isfinite(rate) && rate > 0.0) {
        runBesideEvents(this, [&] {
            found = runDetection(int(saccHeader.mode), rate, saccHeader.blinksFromHorizontal);
        });
    }
    detectionMemory.release(); // the lists are made
    if (found.saccades.isEmpty())
        DialogSeam::warning(this, windowTitle(), tr("No saccades found!"));

    // Made whole before any of the window changes; what they replace goes
    // with `found`.
    saccHeader.saccades.swap(found.fileSaccades);
    saccHeader.blinks.swap(found.fileBlinks);
    saccHeader.detectionParams = saccParams;
    saccades = found.saccades;
    blinks = found.blinks;
    prepareView();
    actionFileSave->setEnabled(true);
    const bool blocked = scrollTime->blockSignals(true);
    scrollTime->setValue(scrollValue);
    scrollTime->blockSignals(blocked);
    drawSaccades(true);
}

namespace {

// Edits a parameter record in its dialog; the record changes only when the
// dialog is accepted. Nothing is detected again.
template<typename Dialog, typename Params>
void editParams(QWidget *parent, const QString &folder, Params &params)
{
    Dialog dialog(parent);
    dialog.setParams(params);
    dialog.m_sDirLoad = folder;
    dialog.m_sDirSave = folder;
    if (DialogSeam::exec(&dialog) == QDialog::Accepted)
        params = dialog.params();
}

} // namespace

void SaccadeCenter::on_actionEditDetectParams_triggered()
{
    editParams<SaccDetectParams>(this, dir_open, saccParams);
}

void SaccadeCenter::on_actionEditBlinksDetectParams_triggered()
{
    editParams<BlinksDetectParams>(this, dir_open, blinkParams);
}

void SaccadeCenter::prepareView()
{
    // Every new saccade or blink list is shown through here.
    overlayIndex.listsChanged();
    const bool binocular = saccHeader.mode == VexaSaccHeader::Binocular;
    const bool twoDirections = binocular || saccHeader.mode == VexaSaccHeader::Monocular;
    const QList<QWidget *> binocularOnly = {labelRightEye, labelLeftEye, frameLeftEye, lineLeftEye};
    for (QWidget *w : binocularOnly)
        w->setVisible(binocular);
    const QList<QWidget *> twoDirectionsOnly
        = {lineAmplitudeHorzVert, labelAmplitudeHorz, labelAmplitudeHorzDesc, labelAmplitudeVert,
           labelAmplitudeVertDesc};
    for (QWidget *w : twoDirectionsOnly)
        w->setVisible(twoDirections);

    for (int d = 0; d < tracks.size(); ++d) {
        tracks[d].plot->setVisible(d < tracksInUse);
        tracks[d].plot->setCurveCount(0);
    }

    posScaleMax = 10.0;
    velScaleMax = 500.0;
    if (!saccades.isEmpty()) {
        // Read through the list as it is: it may still be shared with the
        // list it was made of, and a copy of it would hold every record again.
        posScaleMax = std::fabs(saccades.constFirst().eyes[0].amplitude);
        velScaleMax = saccades.constFirst().eyes[0].peakVelocity;
        for (const VexaSaccade &s : qAsConst(saccades)) {
            if (std::fabs(s.eyes[0].amplitude) > posScaleMax)
                posScaleMax = std::fabs(s.eyes[0].amplitude);
            if (s.eyes[0].peakVelocity > velScaleMax)
                velScaleMax = s.eyes[0].peakVelocity;
        }
    }
    // An empty list has no current saccade.
    currentSaccade = saccades.isEmpty() ? -1 : 0;

    setScrollRange(true);

    labelSaccFile->setText(saccFileName);
    labelDataFile->setText(dataFileName);

    const char *const titles[8]
        = {QT_TR_NOOP("Right eye horizontal [%1]"), QT_TR_NOOP("Right eye horizontal [%1/s]"),
           QT_TR_NOOP("Right eye vertical [%1]"),   QT_TR_NOOP("Right eye vertical [%1/s]"),
           QT_TR_NOOP("Left eye horizontal [%1]"),  QT_TR_NOOP("Left eye horizontal [%1/s]"),
           QT_TR_NOOP("Left eye vertical [%1]"),    QT_TR_NOOP("Left eye vertical [%1/s]")};
    for (int d = 0; d < tracks.size(); ++d)
        tracks[d].plot->setVertTitle(tr(titles[d]).arg(QStringLiteral("deg")));

    updateSaccadeInfo();
    updateActions();
    on_actionSaccCurrent_triggered();
}
