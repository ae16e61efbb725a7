// The analysis run of the analysis wizard: periods, signals, saccade file,
// head rotations, per-period statistics and the results table.

#include "analysisinputs.h"
#include "dataanalysisdlg.h"
#include "filewrite.h"
#include "headposition.h"
#include "memorycheck.h"
#include "pathhelpers.h"
#include "plotdeck4/vexalabel.h"
#include "processingsteps.h"
#include "runmemory.h"
#include "samplestatistics.h"
#include "signalfilters.h"
#include "sourcecommit.h"
#include "vexareader.h"
#include "wizardpages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>

namespace {

// The signal index for a combo box position, or -1 for none. With 8 signals, position 3 gives 2
// and 8 gives 7, while 0, 9 and an empty box's -1 all give -1. The test for a positive position
// comes first, so no negative number reaches the unsigned comparison.
int signalAt(int comboIndex, const VexaHeader &header)
{
    return comboIndex > 0 && unsigned(comboIndex - 1) < header.signalCount() ? comboIndex - 1 : -1;
}

} // namespace

// Escape and the window's close button end up here as well. During a run they only set the flag
// that cancelled() reads, since the run still uses the dialog's members and widgets.
void DataAnalysisDlg::reject()
{
    if (m_bAnalysing) {
        m_bCancel = true;
        return;
    }
    QDialog::reject();
}

// Processing events after each line shows the line at once and is also how a Cancel click gets
// through: the run works in the dialog's own thread, so without it m_bCancel could not change
// before the run's end.
void DataAnalysisDlg::reportLine(const QString &line)
{
    appendReportLine(ui.editReport, line);
    QCoreApplication::processEvents();
}

// Asked between the steps of a run, never within one, so a signal being loaded is finished first.
// Each call after a cancel writes the lines again; callers therefore return at once.
bool DataAnalysisDlg::cancelled()
{
    if (!m_bCancel)
        return false;
    reportLine(QStringLiteral(" "));
    reportLine(tr("Data analysis cancelled by user"));
    return true;
}

// Used at the start of each run and after a refused allocation. A rate of 0 with an empty vector
// is the mark of a signal that is not loaded, so rates and vectors must be reset together.
void DataAnalysisDlg::clearWorkingData()
{
    // Nothing of an earlier run may stand in for a signal this run lacks.
    m_fEyeMSecs = m_fTiltMSecs = m_fRotationMSecs = 0.0;
    m_fEyeHorzMSecs = m_fEyeVertMSecs = m_fTiltRollMSecs = m_fTiltPitchMSecs = 0.0;
    m_fRotationRollMSecs = m_fRotationPitchMSecs = m_fRotationYawMSecs = 0.0;
    for (QVector<double> *v : { &m_eyeHorz, &m_eyeVert, &m_eyeHorzVel, &m_eyeVertVel, &m_tiltRoll,
                                &m_tiltPitch, &m_tiltGravity, &m_rotVelRoll, &m_rotVelPitch,
                                &m_rotVelYaw, &m_rotPosRoll, &m_rotPosPitch, &m_rotPosYaw })
        v->clear();
    m_rotationsRoll.clear();
    m_rotationsPitch.clear();
    m_rotationsYaw.clear();
    m_saccades = SaccadeTable();
}

// Takes a signal index of the header, not a combo box position. Reading through m_source keeps all
// signals of a run on the one file held open for it.
bool DataAnalysisDlg::loadSignal(int index, QVector<double> &out)
{
    return m_source.loadSignal(unsigned(index), out, true);
}

// Loads one eye position and gets its speed, from the stored velocity where that fits, else
// derived from the position. A signal not chosen or not readable is reported and leaves the
// vectors empty and the rate at 0; the run goes on without it.
void DataAnalysisDlg::loadEyeSignal(int comboIndex, bool horizontal, QVector<double> &position,
                                    QVector<double> &speed, double &signalMSecs)
{
    const int i = signalAt(comboIndex, m_header);
    if (i < 0) {
        reportLine(horizontal ? tr("Eye horizontal movement signal not available.")
                              : tr("Eye vertical movement signal not available."));
        return;
    }
    reportLine(QStringLiteral(" "));
    const double msecs = m_header.signalMSecs(unsigned(i));
    const QString name = m_header.signal(unsigned(i)).name.toQString();
    reportLine(horizontal ? tr("Loading eye horizontal movement signal (%1)...").arg(name)
                          : tr("Loading eye vertical movement signal (%1)...").arg(name));
    if (!loadSignal(i, position)) {
        reportLine(horizontal ? tr("Failed to load eye horizontal movement signal!")
                              : tr("Failed to load eye vertical movement signal!"));
        return;
    }
    // Only set once the position is loaded, as a rate above 0 says that the signal is there; the
    // choice of rate for the saccade table relies on this.
    m_fEyeMSecs = signalMSecs = msecs;
    reportLine(tr("Signal loaded successfully"));
    // A negative index means that no velocity is stored for this position.
    const int stored = storedVelocityOf(m_header, i);
    double perSecond = 1.0;
    // Every way in which the stored velocity can fail (none stored, not fitting, unreadable,
    // another length) leaves speed empty, and the empty vector alone sends control to the
    // calculation below.
    if (stored >= 0) {
        const SignalDescriptor &velocity = m_header.signal(unsigned(stored));
        const QString storedName = velocity.name.toQString();
        // Positions calibrated after processing would read the old units'
        // velocity in the new units.
        if (!eyeVelocityFits(velocity, m_header.signal(unsigned(i)),
                             m_header.signalFrequency(unsigned(i)))) {
            reportLine(horizontal
                           ? tr("The stored eye horizontal velocity (%1) does not fit the signal's "
                                "current calibration or sampling rate and is not used.")
                                 .arg(storedName)
                           : tr("The stored eye vertical velocity (%1) does not fit the signal's "
                                "current calibration or sampling rate and is not used.")
                                 .arg(storedName));
        } else {
            reportLine(horizontal ? tr("Loading eye horizontal velocity (%1)...").arg(storedName)
                                  : tr("Loading eye vertical velocity (%1)...").arg(storedName));
            if (!loadSignal(stored, speed))
                reportLine(horizontal ? tr("Failed to load eye horizontal velocity signal!")
                                      : tr("Failed to load eye vertical velocity signal!"));
            else if (speed.size() != position.size()) // cannot index with the positions
                speed.clear();
            else // per second, as the speed derived below
                perSecond = eyeVelocityPerSecond(velocity);
        }
    }
    // Must come after all attempts with the stored velocity, and tests the vector rather than the
    // index so that a failed load is caught too.
    if (speed.isEmpty()) {
        reportLine(horizontal ? tr("Calculating eye horizontal velocity signal...")
                              : tr("Calculating eye vertical velocity signal..."));
        // The filter works per sample; the factor makes it per second. At 4 ms per sample it is
        // 1000 / 4 = 250, so 0.2 deg per sample becomes 50 deg/s.
        if (velocityFilter(position, speed, true))
            multiplyRange(speed.begin(), speed.end(), 1000.0 / msecs);
        reportLine(horizontal ? tr("Eye horizontal velocity signal calculation finished.")
                              : tr("Eye vertical velocity signal calculation finished."));
    } else {
        // A stored velocity has a sign and its own time unit, while the statistics take speeds:
        // with a perSecond of 1000, a stored -0.12 becomes 120.
        for (double &v : speed)
            v = std::fabs(v) * perSecond;
    }
}

// Loads one tilt signal unchanged. As with the eye signals, a missing or unreadable one is only
// reported and keeps its empty vector and its rate of 0, so the other axes are still analysed.
void DataAnalysisDlg::loadTiltSignal(int comboIndex, int axis, QVector<double> &out,
                                     double &signalMSecs)
{
    const int i = signalAt(comboIndex, m_header);
    if (i < 0) {
        reportLine(axis == 0   ? tr("Head tilt for roll axis signal not available.")
                   : axis == 1 ? tr("Head tilt for pitch axis signal not available.")
                               : tr("Head tilt for gravity vector signal not available."));
        return;
    }
    reportLine(QStringLiteral(" "));
    const QString name = m_header.signal(unsigned(i)).name.toQString();
    reportLine((axis == 0   ? tr("Loading head tilt for roll axis signal (%1)...")
                : axis == 1 ? tr("Loading head tilt for pitch axis signal (%1)...")
                            : tr("Loading head tilt for gravity vector signal (%1)..."))
                   .arg(name));
    if (!loadSignal(i, out)) {
        reportLine(axis == 0   ? tr("Failed to load head tilt for roll axis signal!")
                   : axis == 1 ? tr("Failed to load head tilt for pitch axis signal!")
                               : tr("Failed to load head tilt for gravity vector signal!"));
        return;
    }
    // The tilt statistics use roll and pitch; their rate is the group's.
    signalMSecs = m_header.signalMSecs(unsigned(i));
    if (axis != 2)
        m_fTiltMSecs = signalMSecs;
    reportLine(tr("Signal loaded successfully"));
}

// Prepares one head axis: load the velocity, bridge short losses, get the position, then search
// for rotations. The order matters, as both a calculated position and the search must see the
// bridged velocity. Without a velocity the axis is reported and left empty, and the run continues.
void DataAnalysisDlg::loadRotationAxis(int comboIndex, int axis, const AnalysisOptions &options)
{
    // References to the members of the chosen axis, so everything below writes straight into the
    // run's working data. Any axis other than 0 and 1 is taken as yaw.
    QVector<double> &velocity = axis == 0 ? m_rotVelRoll : axis == 1 ? m_rotVelPitch : m_rotVelYaw;
    QVector<double> &position = axis == 0 ? m_rotPosRoll : axis == 1 ? m_rotPosPitch : m_rotPosYaw;
    QList<HeadRotation> &rotations
        = axis == 0 ? m_rotationsRoll : axis == 1 ? m_rotationsPitch : m_rotationsYaw;
    const int i = signalAt(comboIndex, m_header);
    if (i < 0) {
        reportLine(axis == 0   ? tr("Head rotation velocity for roll axis signal not available.")
                   : axis == 1 ? tr("Head rotation velocity for pitch axis signal not available.")
                               : tr("Head rotation velocity for yaw axis signal not available."));
        return;
    }
    reportLine(QStringLiteral(" "));
    const double msecs = m_header.signalMSecs(unsigned(i));
    const QString name = m_header.signal(unsigned(i)).name.toQString();
    reportLine((axis == 0   ? tr("Loading head rotation velocity for roll axis signal (%1)...")
                : axis == 1 ? tr("Loading head rotation velocity for pitch axis signal (%1)...")
                            : tr("Loading head rotation velocity for yaw axis signal (%1)..."))
                   .arg(name));
    if (!loadSignal(i, velocity)) {
        reportLine(axis == 0   ? tr("Failed to load head rotation velocity for roll axis signal!")
                   : axis == 1 ? tr("Failed to load head rotation velocity for pitch axis signal!")
                               : tr("Failed to load head rotation velocity for yaw axis signal!"));
        return;
    }
    // The group's rate is overwritten by each axis that loads; the axis's own rate on the next
    // line is the one the statistics use.
    m_fRotationMSecs = msecs;
    (axis == 0 ? m_fRotationRollMSecs : axis == 1 ? m_fRotationPitchMSecs : m_fRotationYawMSecs) = msecs;
    reportLine(tr("Signal loaded successfully"));
    // A short loss costs only itself, in the position and the rotations alike.
    const QVector<LostStretch> bridged = bridgeHeadVelocityLoss(velocity, 1000.0 / msecs);
    if (!bridged.isEmpty()) {
        // The longest stretch bridged depends on the sampling rate, which is 1000 / msecs: 250
        // samples per second at 4 ms per sample. The second figure is the number of samples over
        // all bridged stretches.
        reportLine(tr("Lost samples bridged (stretches of up to %1 samples): %2")
                       .arg(longestBridgedHeadLoss(1000.0 / msecs))
                       .arg(samplesIn(bridged)));
    }
    // The position of the chosen velocity's own axis, whichever axis it is
    // chosen for.
    const int stored = storedHeadPositionOf(m_header, i);
    // Starts as the velocity's rate and changes only if a stored position is tried.
    double positionMSecs = msecs;
    if (stored >= 0) {
        const QString storedName = m_header.signal(unsigned(stored)).name.toQString();
        // A velocity calibrated after processing would read the position of
        // the old units against the velocity in the new ones.
        if (!headPositionFits(m_header.signal(unsigned(stored)), m_header.signal(unsigned(i)))) {
            // Position stays empty here, so the step below calculates it from the velocity
            // instead.
            reportLine((axis == 0 ? tr("The stored head rotation position for roll axis signal "
                                       "(%1) does not fit the velocity's current calibration or "
                                       "sampling rate and is not used.")
                            : axis == 1
                            ? tr("The stored head rotation position for pitch axis signal (%1) "
                                 "does not fit the velocity's current calibration or sampling "
                                 "rate and is not used.")
                            : tr("The stored head rotation position for yaw axis signal (%1) does "
                                 "not fit the velocity's current calibration or sampling rate and "
                                 "is not used."))
                           .arg(storedName));
        } else {
            reportLine((axis == 0
                            ? tr("Loading head rotation position for roll axis signal (%1)...")
                            : axis == 1
                            ? tr("Loading head rotation position for pitch axis signal (%1)...")
                            : tr("Loading head rotation position for yaw axis signal (%1)..."))
                           .arg(storedName));
            // The stored position may have fewer or more samples per second than the velocity, so
            // the search is given both rates.
            positionMSecs = m_header.signalMSecs(unsigned(stored));
            if (!loadSignal(stored, position))
                reportLine(axis == 0
                               ? tr("Failed to load head rotation position for roll axis signal!")
                               : axis == 1
                               ? tr("Failed to load head rotation position for pitch axis signal!")
                               : tr("Failed to load head rotation position for yaw axis signal!"));
        }
    }
    // Reached with an empty vector when no position is stored, when it does not fit or when its
    // load failed.
    if (position.isEmpty()) {
        reportLine(axis == 0 ? tr("Calculating head rotation position for roll axis signal...")
                   : axis == 1 ? tr("Calculating head rotation position for pitch axis signal...")
                               : tr("Calculating head rotation position for yaw axis signal..."));
        // The integration wants seconds per sample, so 4 ms becomes 0.004 and deg/s add up to
        // degrees.
        position = integrateVelocity(velocity, msecs / 1000.0);
        // Needed after a failed load, which has already put the stored signal's rate here; the
        // calculated position has one value per velocity sample.
        positionMSecs = msecs;
        reportLine(
            axis == 0   ? tr("Head rotation position for roll axis signal calculation finished.")
            : axis == 1 ? tr("Head rotation position for pitch axis signal calculation finished.")
                        : tr("Head rotation position for yaw axis signal calculation finished."));
    }
    reportLine(axis == 0   ? tr("Finding head rotations for roll axis signal...")
               : axis == 1 ? tr("Finding head rotations for pitch axis signal...")
                           : tr("Finding head rotations for yaw axis signal..."));
    // The rotations are found once over the whole recording; each period later picks those whose
    // centre lies in it, so a rotation across a border is not cut in two.
    rotations = detectHeadRotations(velocity, msecs, position, positionMSecs, options);
    reportLine(tr("%1 head rotations found.").arg(rotations.size()));
}

// Hands the run's working data to the free function of the same name, which does the calculation
// without the dialog. It can be called for any number of periods after the loading, as it changes
// only the period.
void DataAnalysisDlg::analysePeriod(AnalysisPeriod &period, const AnalysisOptions &options)
{
    // Holds pointers to the members, not copies, so it must not outlive this call.
    AnalysisData data;
    // The signals' own rates, not the group's m_fEyeMSecs, which holds whichever loaded last. With
    // 4 ms horizontally and 2 ms vertically, the time 1000 ms is sample 250 of one and 500 of the
    // other.
    data.eyeHorzMSecs = m_fEyeHorzMSecs;
    data.eyeVertMSecs = m_fEyeVertMSecs;
    data.eyeHorz = &m_eyeHorz;
    data.eyeVert = &m_eyeVert;
    data.eyeHorzVel = &m_eyeHorzVel;
    data.eyeVertVel = &m_eyeVertVel;
    data.saccades = &m_saccades;
    data.tiltRollMSecs = m_fTiltRollMSecs;
    data.tiltPitchMSecs = m_fTiltPitchMSecs;
    data.tiltRoll = &m_tiltRoll;
    data.tiltPitch = &m_tiltPitch;
    data.rotationRollMSecs = m_fRotationRollMSecs;
    data.rotationPitchMSecs = m_fRotationPitchMSecs;
    data.rotationYawMSecs = m_fRotationYawMSecs;
    data.rotationsRoll = &m_rotationsRoll;
    data.rotationsPitch = &m_rotationsPitch;
    data.rotationsYaw = &m_rotationsYaw;
    ::analysePeriod(period, options, data);
}

// Passes on to the free function, where the sample numbers widen to 64 bits; uses nothing of the
// dialog.
void DataAnalysisDlg::rotationStatistics(int first, int last, const QList<HeadRotation> &rotations,
                                         double msecs, RotationStatistics &statistics)
{
    ::rotationStatistics(first, last, rotations, msecs, statistics);
}

// Writes the header and one line per period to a temporary file and puts it in place only if every
// step succeeded. Each refusal is reported with its reason and gives false, which leaves the run
// counted as not analysed.
bool DataAnalysisDlg::writeResults(const QString &path, const QList<AnalysisPeriod> &periods,
                                   const AnalysisOptions &options)
{
    const QString name = QFileInfo(path).fileName();
    // Checked before the file is opened. The saccade and labels files count as soon as they are
    // named, even if this run's options do not use them.
    for (const QString &input : { m_sSourceFile, options.saccadesFile, options.labelsFile }) {
        if (isSameFile(input, path)) {
            reportLine(tr("The analysis results file %1 is one of the files the analysis reads: "
                          "it is not overwritten.")
                           .arg(name));
            return false;
        }
    }
    // Written beside its name and renamed into place: a failed run never
    // leaves a cut table in place of an earlier one.
    SaveFile file(path);
    // Filled by whichever step fails, the opening or the commit, for the report line.
    QString reason;
    if (!openSaveFile(file, QIODevice::WriteOnly | QIODevice::Text, &reason)) {
        reportLine(tr("Failed to open analysis results file %1 (%2)").arg(name, reason));
        return false;
    }
    QTextStream out(&file);
    // The application's default locale, taken once so that all lines of a table write numbers
    // alike.
    const QLocale locale;
    out << resultsHeader(options) << '\n';
    for (const AnalysisPeriod &period : periods)
        out << resultsLine(period, options, locale) << '\n';
    // The stream buffers its text, so a full disk may show only when the buffer is written out.
    // The status must be read after this, or a cut table could pass as complete.
    out.flush();
    const bool complete = out.status() == QTextStream::Ok;
    // Figures of signals read during a run come from one file, unchanged.
    const SourceCommit commit = m_source.fileName().isEmpty()
        ? (commitSaveFile(file, complete, &reason) ? SourceCommit::Committed
                                                   : SourceCommit::WriteFailed)
        : commitFromSource(file, complete, m_source, &reason);
    // Told apart from a failed write because the cause is the data file, not the results file, so
    // the message names the former.
    if (commit == SourceCommit::SourceChanged) {
        reportLine(tr("The data file %1 changed while it was read: the analysis results were not "
                      "saved.")
                       .arg(QFileInfo(m_sSourceFile).fileName()));
        return false;
    }
    // Covers an incomplete stream as well as a failed rename, since complete was passed to the
    // commit.
    if (commit != SourceCommit::Committed) {
        reportLine(tr("Failed to write analysis results file %1 (%2)").arg(name, reason));
        return false;
    }
    return true;
}

// Runs analyseLoaded under a guard for refused allocations. The result travels through the
// captured variable, as the guard itself returns only whether the memory held out. After a refusal
// the vectors may be filled in part, so they are cleared before anything is reported.
bool DataAnalysisDlg::analyse()
{
    bool analysed = false;
    if (MemoryCheck::allocates([&] { analysed = analyseLoaded(); }))
        return analysed;
    // The system refused an allocation the check counted (a limit met on the
    // way): nothing of the run is kept.
    clearWorkingData();
    reportLine(QStringLiteral(" "));
    reportLine(tr("There is not enough memory for this analysis run."));
    reportLine(MemoryCheck::failedAllocationText());
    return false;
}

// The run itself: reserve memory, make the periods, load the signals group by group, fill in each
// period, write the table. False means that no new table was saved, after a cancel or a failure
// already reported. Missing signals do not end the run; an unreadable saccade or labels file does.
bool DataAnalysisDlg::analyseLoaded()
{
    ui.editReport->clear();
    m_bCancel = false;
    QCoreApplication::processEvents();
    reportLine(tr("Data processing started"));
    reportLine(QStringLiteral("   "));
    // One copy of the options serves the whole run. The this-> is needed because the new variable
    // hides the method of the same name in its own initializer.
    const AnalysisOptions options = this->options(true);
    clearWorkingData();
    // Every chosen signal is held whole: the memory must be there before
    // the first is loaded.
    QVector<int> eyes, tilts, rotations;
    // A combo box without a choice adds -1, so a list may hold entries that stand for no signal.
    if (options.includeEyeMovements)
        eyes << signalAt(ui.comboEyeHorz->currentIndex(), m_header)
             << signalAt(ui.comboEyeVert->currentIndex(), m_header);
    if (options.includeHeadTilt)
        tilts << signalAt(ui.comboHeadTiltRoll->currentIndex(), m_header)
              << signalAt(ui.comboHeadTiltPitch->currentIndex(), m_header)
              << signalAt(ui.comboHeadTiltGravity->currentIndex(), m_header);
    if (options.includeHeadRotations)
        rotations << signalAt(ui.comboHeadRotationsRoll->currentIndex(), m_header)
                  << signalAt(ui.comboHeadRotationsPitch->currentIndex(), m_header)
                  << signalAt(ui.comboHeadRotationsYaw->currentIndex(), m_header);
    // And the saccades and blinks of the saccade file, as many as its header
    // says (one that cannot be read is refused where it is loaded).
    quint32 saccadeCount = 0;
    // Both counts stay 0 when eye movements are off or no saccade file is named, so the estimate
    // then has no records to cover.
    quint32 blinkCount = 0;
    if (options.includeEyeMovements && !options.saccadesFile.isEmpty())
        VexaSaccHeader().recordCounts(VexaString(options.saccadesFile), &saccadeCount, &blinkCount);
    // Reserved until the run ends: its signals are filled step by step.
    MemoryReservation runMemory;
    // An empty text means the reservation was made; otherwise it is the explanation shown to the
    // user. The reservation is a local object, so every return below gives it back.
    const QString memory = MemoryCheck::reserve(
        runMemory, analysisRunBytes(m_header, eyes, tilts, rotations, saccadeCount, blinkCount));
    if (!memory.isEmpty()) {
        reportLine(tr("There is not enough memory for this analysis run."));
        reportLine(memory);
        return false;
    }

    reportLine(tr("Creating analysis period for whole recording duration..."));
    reportLine(QStringLiteral(" "));
    // A header without signals gives a length of 0 instead of being asked for its packets.
    const int length = m_header.signalCount() > 0
        ? recordingLength(m_header.packetCount(), m_header.framePeriod())
        : 0;
    // The whole recording is always the first line of the table, whichever mode is chosen; the
    // modes below only append to it.
    QList<AnalysisPeriod> periods { wholeRecordingPeriod(length) };
    if (options.periodsAuto) {
        reportLine(tr("Creating automatic analysis periods of duration %1 seconds each...")
                       .arg(options.periodsAutoDuration));
        reportLine(tr("Automatic analysis periods will be aligned to the %1 of a recording.")
                       .arg(options.periodsAutoAlignBegin ? tr("begin") : tr("end")));
        // The option is in seconds, the periods in ms: 60 becomes 60000. A recording of 150 s
        // holds two such full periods, and the alignment decides at which end the other 30 s are
        // left out.
        periods += automaticPeriods(length, options.periodsAutoDuration * 1000,
                                    options.periodsAutoAlignBegin);
        // One less than the list's size, as the whole recording is not one of the created periods.
        reportLine(tr("Created %1 analysis periods").arg(periods.size() - 1));
    } else if (options.periodsLabels) {
        reportLine(tr("Extracting analysis periods from labels file %1...").arg(options.labelsFile));
        // A missing file gives no periods; one read in part would give part
        // of its periods as all of them.
        QList<VexaLabel> labels;
        QString reason;
        // Existence is tested first so that a missing file passes as an empty list of labels,
        // while a file that is there but fails to load ends the run.
        if (QFileInfo::exists(options.labelsFile)
            && !VexaLabel::load(options.labelsFile, &labels, &reason)) {
            reportLine(tr("Failed to load labels from file %1").arg(options.labelsFile));
            reportLine(reason);
            return false;
        }
        periods += labelPeriods(labels, length);
        reportLine(tr("Extracted %1 analysis periods").arg(periods.size() - 1));
    }
    // Creating the periods is quick; this is the first place where a cancel takes effect, before
    // the long loads begin.
    if (cancelled())
        return false;

    // The signals come before the saccade file because the table of saccades needs the rate of an
    // eye signal.
    if (options.includeEyeMovements) {
        loadEyeSignal(ui.comboEyeHorz->currentIndex(), true, m_eyeHorz, m_eyeHorzVel,
                      m_fEyeHorzMSecs);
        if (cancelled())
            return false;
        loadEyeSignal(ui.comboEyeVert->currentIndex(), false, m_eyeVert, m_eyeVertVel,
                      m_fEyeVertMSecs);
        // The eye group cannot do without this file, so the run ends here, whereas a missing eye
        // signal only gives zeros.
        if (options.saccadesFile.isEmpty()) {
            reportLine(tr("Saccades and blinks file not set!"));
            return false;
        }
        reportLine(QStringLiteral(" "));
        reportLine(tr("Loading saccades and blinks from file %1...").arg(options.saccadesFile));
        // Read in full here, unlike the earlier look at its record counts.
        if (!m_saccHeader.load(VexaString(options.saccadesFile))) {
            reportLine(tr("Failed to load saccades and blinks file %1").arg(options.saccadesFile));
            reportLine(m_saccHeader.lastError.toQString());
            return false;
        }
        // The eye signal the saccades are read against: the horizontal one,
        // else the vertical one when only that was loaded.
        m_saccades
            = saccadeTable(m_saccHeader, m_fEyeHorzMSecs > 0.0 ? m_fEyeHorzMSecs : m_fEyeVertMSecs);
        if (cancelled())
            return false;
    }
    // The three tilt signals are loaded in one go, with one check for a cancel after the last.
    if (options.includeHeadTilt) {
        loadTiltSignal(ui.comboHeadTiltRoll->currentIndex(), 0, m_tiltRoll, m_fTiltRollMSecs);
        loadTiltSignal(ui.comboHeadTiltPitch->currentIndex(), 1, m_tiltPitch, m_fTiltPitchMSecs);
        double gravityMSecs = 0.0; // no statistic uses the gravity vector
        loadTiltSignal(ui.comboHeadTiltGravity->currentIndex(), 2, m_tiltGravity, gravityMSecs);
        if (cancelled())
            return false;
    }
    reportLine(QStringLiteral(" "));
    if (options.includeHeadRotations) {
        // The position in this array is the axis number that loadRotationAxis expects: 0 roll, 1
        // pitch, 2 yaw.
        const QComboBox *combos[] = { ui.comboHeadRotationsRoll, ui.comboHeadRotationsPitch,
                                      ui.comboHeadRotationsYaw };
        for (int axis = 0; axis < 3; ++axis) {
            // Asked for a cancel after each axis, as loading, integrating and searching a long
            // signal may take a while.
            loadRotationAxis(combos[axis]->currentIndex(), axis, options);
            if (cancelled())
                return false;
        }
    }
    reportLine(QStringLiteral(" "));
    // By reference, so the values go into the list that is written below; a copy would leave the
    // table with zeros.
    for (AnalysisPeriod &period : periods) {
        reportLine(tr("Analyzing period: %1").arg(period.name));
        // Needs all loading finished, since every period is cut from the same whole signals.
        analysePeriod(period, options);
        if (cancelled())
            return false;
    }
    reportLine(QStringLiteral(" "));
    // The folder and the name shown on the file page together make the path; the report names only
    // the file.
    const QString path = QDir(ui.labelOutputFolder->text()).filePath(ui.labelOutputName->text());
    reportLine(tr("Saving analysis results to file %1").arg(ui.labelOutputName->text()));
    // This result becomes m_bAnalysed, so only a table that was really saved turns the next click
    // into closing the dialog.
    return writeResults(path, periods, options);
}
