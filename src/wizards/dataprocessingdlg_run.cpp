// The processing run of the processing wizard: the twelve steps, then the
// destination file.

#include "dataprocessingdlg.h"
#include "memorycheck.h"
#include "processedfile.h"
#include "processingsteps.h"
#include "runmemory.h"
#include "vexareader.h"
#include "wizardpages.h"

#include <QCoreApplication>
#include <functional>

namespace {

const QString separator = QStringLiteral("   ");

// Accelerometer callers leave automaticOffset at false. When it is true,
// removeHeadVelocityOffset() works out the offset itself and does not use the one read here.
SensorSettings settingsOf(const QDoubleSpinBox *factor, const QDoubleSpinBox *offset,
                          bool automaticOffset = false)
{
    SensorSettings s;
    s.factor = factor->value();
    s.offset = offset->value();
    s.automaticOffset = automaticOffset;
    return s;
}

// Replaces the names and touches nothing else in the descriptor, so it is called after a step has
// filled it.
void name(SignalDescriptor &signal, const char *fullName, const char *shortName)
{
    signal.name = VexaString(fullName);
    signal.shortName = VexaString(shortName);
}

// The signals the wizard offered are still the file's, in the same places.
bool sameSignalNames(const VexaHeader &a, const VexaHeader &b)
{
    if (a.signalCount() != b.signalCount())
        return false;
    for (unsigned i = 0; i < a.signalCount(); ++i) {
        if (a.signal(i).name != b.signal(i).name)
            return false;
    }
    return true;
}

} // namespace

// The run occupies the interface thread, so pending events are handled after every line: the
// report repaints and a cancel request can reach reject(), which sets m_bCancel. Event handlers
// can therefore run in the middle of any step that reports.
void DataProcessingDlg::reportLine(const QString &line)
{
    appendReportLine(ui.editReport, line);
    QCoreApplication::processEvents();
}

// Lets the step fill local results and copies them out only on success. After a failure the
// caller's vectors keep what they held, which in processData() is nothing, and an empty vector is
// what keeps the signal out of the new file.
bool DataProcessingDlg::calculateHeadPosition(
    VexaReader &source, QComboBox *combo, QDoubleSpinBox *factor, QDoubleSpinBox *offset,
    QRadioButton *automatic, const QVector<SignalDescriptor> &signalList,
    QVector<double> &velocityData, QVector<double> &positionData, SignalDescriptor &velocity,
    SignalDescriptor &position)
{
    DerivedSignal v;
    DerivedSignal p;
    // Entry 0 of the combo box is "not selected", so the entry number less one is the signal's
    // index: entry 3 means signal 2, and entry 0 gives -1 for no signal.
    if (!headPositionStep(
            source, m_header, signalList, combo->currentIndex() - 1,
            settingsOf(factor, offset, automatic->isChecked()),
            [this](const QString &line) { reportLine(line); }, v, p))
        return false;
    velocityData = v.data;
    positionData = p.data;
    velocity = v.descriptor;
    position = p.descriptor;
    return true;
}

// Unlike the other steps this one hands back no samples. It works on the caller's signalList
// itself, so what it changes there is seen by a later tilt step and by the output list made from
// the same descriptors.
bool DataProcessingDlg::calibrateAccelerometer(QComboBox *combo, QDoubleSpinBox *factor,
                                               QDoubleSpinBox *offset,
                                               QVector<SignalDescriptor> &signalList)
{
    return calibrateAccelerometerStep(signalList, combo->currentIndex() - 1,
                                      settingsOf(factor, offset),
                                      [this](const QString &line) { reportLine(line); });
}

bool DataProcessingDlg::calculateHeadTilt(VexaReader &source, QComboBox *combo,
                                          QDoubleSpinBox *factor, QDoubleSpinBox *offset,
                                          const QVector<SignalDescriptor> &signalList,
                                          SignalDescriptor &tilt, QVector<double> &tiltData)
{
    DerivedSignal t;
    if (!headTiltStep(
            source, signalList, combo->currentIndex() - 1, settingsOf(factor, offset),
            [this](const QString &line) { reportLine(line); }, t))
        return false;
    tilt = t.descriptor;
    tiltData = t.data;
    return true;
}

// Reads the header again, reserves memory, runs the ticked steps, builds the output list and
// writes it, in that order. Returns true only when the file was written; every other way out
// reports the cause and returns false. setFile() must have filled the source path, the output path
// and the combo boxes before.
bool DataProcessingDlg::processData()
{
    // A cancelled run leaves the flag set, and the next one would then stop after the first row of
    // its step table. Cleared before any events are processed, so a request that arrives with them
    // is kept.
    m_bCancel = false;
    ui.editReport->clear();
    QCoreApplication::processEvents();
    const ReportLine report = [this](const QString &line) { reportLine(line); };
    report(tr("Data processing started"));
    report(separator);

    // One file for every step and the copy of its samples: a file that
    // cannot be opened fails each step and the write, as before.
    VexaReader source;
    if (source.setFile(VexaString(m_sSourceFile), VexaReader::Access::Held)) {
        // The recording as it is now: a calibration stored since the wizard
        // opened (by a Signals browser of this or another run) goes into the
        // derived signals and the new file.
        if (!sameSignalNames(source.header(), m_header)) {
            report(tr("Error! The source data file has changed since it was opened!"));
            return false;
        }
        m_header = source.header();
    }

    QVector<SignalDescriptor> signalList;
    for (unsigned i = 0; i < m_header.signalCount(); ++i) {
        // A copy, so that a calibration changes the list and not m_header. It is then told its own
        // place in the source file.
        SignalDescriptor s = m_header.signal(i);
        s.index = i;
        signalList.append(s);
    }

    // What each step derives; a step that did not run to its end leaves its
    // data empty and contributes nothing.
    DerivedSignal eyeH, eyeV, heart;
    DerivedSignal headVelocity[3], headPosition[3], tilt[3];
    // Rows go X, Y, Z, as in acc, headChecks, tiltChecks and the result arrays, because one axis
    // number indexes them all. A row moved here alone would fill or name the wrong axis.
    const struct
    {
        QComboBox *combo;
        QDoubleSpinBox *factor;
        QDoubleSpinBox *offset;
        QRadioButton *automatic;
        const char *velocityName;
        const char *velocityShort;
        const char *positionName;
        const char *positionShort;
    } gyro[3] = {{ui.comboGyroSigX, ui.spinGyroFactorX, ui.spinGyroOffsetX, ui.radioGyroOffsetAutoX,
                  "head velocity X (roll) calibrated ", "Head_Vel_X", "head position X (roll)",
                  "Head_Pos_X"},
                 {ui.comboGyroSigY, ui.spinGyroFactorY, ui.spinGyroOffsetY, ui.radioGyroOffsetAutoY,
                  "head velocity Y (pitch) calibrated ", "Head_Vel_Y", "head position Y (pitch)",
                  "Head_Pos_Y"},
                 {ui.comboGyroSigZ, ui.spinGyroFactorZ, ui.spinGyroOffsetZ, ui.radioGyroOffsetAutoZ,
                  "head velocity Z (yaw) calibrated ", "Head_Vel_Z", "head position Z (yaw)",
                  "Head_Pos_Z"}};
    const struct
    {
        QComboBox *combo;
        QDoubleSpinBox *factor;
        QDoubleSpinBox *offset;
        const char *tiltName;
        const char *tiltShort;
    } acc[3] = {
        {ui.comboAccXSig, ui.spinAccFactorX, ui.spinAccOffsetX, "head tilt X (roll)", "Tilt_X"},
        {ui.comboAccYSig, ui.spinAccFactorY, ui.spinAccOffsetY, "head tilt Y (pitch)", "Tilt_Y"},
        {ui.comboAccZSig, ui.spinAccFactorZ, ui.spinAccOffsetZ, "head tilt Z (gravity)", "Tilt_Z"}};

    // Each step's signals are held whole until the file is written: the
    // memory must be there before the first is loaded.
    QVector<PlannedStep> planned;
    // Counts only ticked steps, with the same entry-less-one index the steps use. Calibrations are
    // not planned, as they derive no signal that has to be held.
    const auto plan = [&](const QCheckBox *check, const QComboBox *combo, PlannedStep::Kind kind) {
        if (check->isChecked())
            planned.append({kind, combo->currentIndex() - 1});
    };
    plan(ui.checkEyeVelHorz, ui.comboHorzEyeSig, PlannedStep::EyeVelocity);
    plan(ui.checkEyeVelVert, ui.comboVertEyeSig, PlannedStep::EyeVelocity);
    const QCheckBox *headChecks[3] = {ui.checkHeadPosX, ui.checkHeadPosY, ui.checkHeadPosZ};
    const QCheckBox *tiltChecks[3]
        = {ui.checkAccXHeadTilt, ui.checkAccYHeadTilt, ui.checkAccZHeadTilt};
    for (int axis = 0; axis < 3; ++axis) {
        plan(headChecks[axis], gyro[axis].combo, PlannedStep::HeadPosition);
        plan(tiltChecks[axis], acc[axis].combo, PlannedStep::HeadTilt);
    }
    plan(ui.checkHeartRate, ui.comboPulsSig, PlannedStep::HeartRate);
    // Reserved until the run ends: its signals are filled step by step.
    MemoryReservation runMemory;
    const QString memory = MemoryCheck::reserve(runMemory, processingRunBytes(m_header, planned));
    if (!memory.isEmpty()) {
        report(tr("Error! There is not enough memory for this processing run."));
        report(memory);
        return false;
    }

    // Returns the work for one axis instead of doing it. axis is captured by value because the
    // parameter is gone by the time the step runs; the rest are references to locals of
    // processData(), which outlive the step table.
    const auto headStep = [&](int axis) {
        return [&, axis] {
            DerivedSignal &v = headVelocity[axis];
            DerivedSignal &p = headPosition[axis];
            if (!calculateHeadPosition(source, gyro[axis].combo, gyro[axis].factor,
                                       gyro[axis].offset, gyro[axis].automatic, signalList, v.data,
                                       p.data, v.descriptor, p.descriptor))
                return;
            // The names are set last because a successful call above overwrites both descriptors
            // whole.
            name(v.descriptor, gyro[axis].velocityName, gyro[axis].velocityShort);
            name(p.descriptor, gyro[axis].positionName, gyro[axis].positionShort);
        };
    };
    const auto calibrationStep = [&](int axis) {
        return [&, axis] {
            calibrateAccelerometer(acc[axis].combo, acc[axis].factor, acc[axis].offset, signalList);
        };
    };
    const auto tiltStep = [&](int axis) {
        return [&, axis] {
            if (calculateHeadTilt(source, acc[axis].combo, acc[axis].factor, acc[axis].offset,
                                  signalList, tilt[axis].descriptor, tilt[axis].data))
                name(tilt[axis].descriptor, acc[axis].tiltName, acc[axis].tiltShort);
        };
    };
    // The order of the rows is the order of work. Each axis has its calibration before its tilt,
    // so with both ticked the tilt gets the list the calibration has already worked on.
    const struct
    {
        QCheckBox *check;
        QString title;
        std::function<void()> work;
    } steps[] = {
        {ui.checkEyeVelHorz, tr("Horizontal eye velocity calculation"),
         [&] {
             eyeVelocityStep(source, m_header, ui.comboHorzEyeSig->currentIndex() - 1, report,
                             eyeH);
         }},
        {ui.checkEyeVelVert, tr("Vertical eye velocity calculation"),
         [&] {
             eyeVelocityStep(source, m_header, ui.comboVertEyeSig->currentIndex() - 1, report,
                             eyeV);
         }},
        {ui.checkHeadPosX, tr("Head position X (roll) calculation"), headStep(0)},
        {ui.checkHeadPosY, tr("Head position Y (pitch) calculation"), headStep(1)},
        {ui.checkHeadPosZ, tr("Head position Z (yaw) calculation"), headStep(2)},
        {ui.checkAccXCalibrate, tr("Accelerometer X (roll) signal calibration"),
         calibrationStep(0)},
        {ui.checkAccXHeadTilt, tr("Accelerometer X to head tilt in arc degrees convertion"),
         tiltStep(0)},
        {ui.checkAccYCalibrate, tr("Accelerometer Y signal calibration"), calibrationStep(1)},
        {ui.checkAccYHeadTilt, tr("Accelerometer Y (pitch) to head tilt in arc degrees convertion"),
         tiltStep(1)},
        {ui.checkAccZCalibrate, tr("Accelerometer Z signal calibration"), calibrationStep(2)},
        {ui.checkAccZHeadTilt,
         tr("Accelerometer Z (gravity) to head tilt in arc degrees convertion"), tiltStep(2)},
        {ui.checkHeartRate, tr("Heart rate calculation"),
         [&] {
             heartRateStep(source, m_header, ui.comboPulsSig->currentIndex() - 1, report, heart);
         }},
    };

    const auto cancelled = [&] {
        if (!m_bCancel)
            return false;
        report(separator);
        report(tr("Data processing cancelled by user"));
        return true;
    };
    // The system may refuse an allocation that the check counted (a limit
    // met on the way): the run stops there, and what its steps derived goes
    // with it.
    const auto noMemory = [&] {
        report(separator);
        report(tr("Error! There is not enough memory for this processing run."));
        report(MemoryCheck::failedAllocationText());
        return false;
    };
    for (const auto &step : steps) {
        if (step.check->isChecked()) {
            report(separator);
            report(step.title);
            // The result tells only whether memory sufficed. Whether the step itself succeeded is
            // not looked at: a failed one leaves its data empty and the loop goes on, so one bad
            // signal does not cost the others.
            if (!MemoryCheck::allocates(step.work))
                return noMemory();
        }
        // Asked after every row, ticked or not. A request made while a step is working takes
        // effect here at the latest, once the step has returned.
        if (cancelled())
            return false;
    }
    report(separator);
    report(tr("Writing data to destination file"));
    report(tr("Destination file: %1").arg(m_sOutputFile));
    // The last chance to stop: writing runs to its end.
    if (cancelled())
        return false;

    ProcessedWrite written = ProcessedWrite::CannotWrite;
    QString reason;
    // Building the list and the header takes memory too, so it runs under the same guard as the
    // steps. The outcome and the system's reason come out through the captured variables.
    const bool allocated = MemoryCheck::allocates([&] {
        QVector<OutputSignal> output = sourceSignals(signalList);
        // Puts a group in whole or not at all: if an axis had velocity samples but no position,
        // neither would be written. The first signal's index places the group, so the list passed
        // must not be empty.
        const auto insert = [&output](const QVector<DerivedSignal> &derived) {
            for (const DerivedSignal &d : derived) {
                if (d.data.isEmpty())
                    return;
            }
            insertDerived(output, derived.first().descriptor.index, derived);
        };
        insert({eyeH});
        insert({eyeV});
        for (int axis = 0; axis < 3; ++axis)
            insert({headVelocity[axis], headPosition[axis]});
        for (int axis = 0; axis < 3; ++axis)
            insert({tilt[axis]});
        insert({heart});
        const VexaHeader header = processedHeader(output, m_header.packetCount(), m_sOutputFile);
        written = writeProcessedFile(source, m_sOutputFile, header, output, &reason);
    });
    if (!allocated)
        return noMemory();
    // Only Written returns from inside the switch; the other outcomes report and fall out to the
    // return false below it.
    switch (written) {
    case ProcessedWrite::Written:
        report(tr("Sucess!"));
        return true;
    case ProcessedWrite::SameAsSource:
        report(tr("Error! The destination file is the source data file!"));
        break;
    case ProcessedWrite::CannotOpenDestination:
        report(tr("Error! Failed to open destination file for writing!"));
        if (!reason.isEmpty())
            report(reason); // the system's: a full disk, a missing folder
        break;
    case ProcessedWrite::CannotSaveHeader:
        report(tr("Error! Failed to save data header to the destination file!"));
        break;
    case ProcessedWrite::CannotOpenSource:
        report(tr("Error! Failed to open source file for reading!"));
        break;
    case ProcessedWrite::SourceChanged:
        report(tr("Error! The source data file has changed since it was opened!"));
        break;
    case ProcessedWrite::CannotReadSource:
        report(tr("Error! Failed to read the source data file!"));
        break;
    case ProcessedWrite::CannotWrite:
        report(tr("Error! Failed to write the destination file!"));
        if (!reason.isEmpty())
            report(reason); // the system's: a full disk, a missing folder
        break;
    }
    return false;
}

// Qt calls this for Escape and for closing the window. During a run the dialog must stay open, as
// processData() is still using its members, so the request only sets the flag that the run reads
// at its next check. processData() does not change m_bProcessing, so it has to be true around the
// call for this to work.
void DataProcessingDlg::reject()
{
    if (m_bProcessing) {
        m_bCancel = true;
        return;
    }
    QDialog::reject();
}
