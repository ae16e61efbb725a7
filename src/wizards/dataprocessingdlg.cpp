// Construction, options, page flow and the input summary of the processing
// wizard.

#include "dataprocessingdlg.h"

#include "processingsummary.h"
#include "scrollpanel.h"
#include "wizardpages.h"

#include <QCoreApplication>

// Sets up a paged dialog, copies options to and from its check boxes, and steers the run from the
// buttons. Next moves forward page by page; on reaching the last page it writes a summary of the
// inputs, there it starts processData, and after a successful run it closes the dialog.
// m_bProcessing and m_bCancel are shared with the Cancel button, which stops a run or closes the
// dialog depending on them. finishRun ends each run started here and records its result in
// m_bProcessed, which decides what the next click does.
DataProcessingDlg::DataProcessingDlg(QWidget *parent)
    : QDialog(parent)
{
    // Qt needs this explicit call when the resources are linked in from a static library. It comes
    // before setupUi so that the form can already use them.
    Q_INIT_RESOURCE(wizards);
    ui.setupUi(this);
    ui.stackMain->setCurrentIndex(PageEye);
    // Long signal names and paths never widen the dialog past a small screen.
    for (QComboBox *combo : findChildren<QComboBox *>())
        keepMinimumWidth(combo);
    for (QLabel *label : {ui.labelOutputFolder, ui.labelOutputName})
        keepMinimumWidth(label);

    showPageTitles({ui.labelTitleEye, ui.labelTitleGyro, ui.labelTitleAccel, ui.labelTitlePulse,
                    ui.labelTitleFile, ui.labelTitleReport},
                   {ui.labelNumPage1, ui.labelNumPage2, ui.labelNumPage3, ui.labelNumPage4,
                    ui.labelNumPage5, ui.labelNumPage6});
    QFont axisFont = ui.checkHeadPosX->font();
    axisFont.setWeight(QFont::Bold);
    // The casts give the list one element type; check boxes and labels mixed would leave the loop
    // nothing to deduce.
    for (QWidget *widget :
         {static_cast<QWidget *>(ui.checkHeadPosX), static_cast<QWidget *>(ui.checkHeadPosY),
          static_cast<QWidget *>(ui.checkHeadPosZ), static_cast<QWidget *>(ui.labelAccX),
          static_cast<QWidget *>(ui.labelAccY), static_cast<QWidget *>(ui.labelAccZ)})
        widget->setFont(axisFont);

    // toggled also fires when code changes a box, so setOptions updates the groups without calling
    // the slot itself.
    for (QCheckBox *check : {ui.checkAccXCalibrate, ui.checkAccXHeadTilt, ui.checkAccYCalibrate,
                             ui.checkAccYHeadTilt, ui.checkAccZCalibrate, ui.checkAccZHeadTilt})
        connect(check, &QCheckBox::toggled, this, &DataProcessingDlg::onUpdateAccGroupsState);

    const auto rangeOf = [](const QDoubleSpinBox *spin) {
        return SpinRange {spin->minimum(), spin->maximum(), spin->decimals()};
    };
    // Read here, while the spin boxes still have the form's limits, because showCalibration widens
    // them later. The X boxes stand for all three axes, so the form must give Y and Z the same
    // ranges.
    m_gyroFactorRange = rangeOf(ui.spinGyroFactorX);
    m_gyroOffsetRange = rangeOf(ui.spinGyroOffsetX);
    m_accFactorRange = rangeOf(ui.spinAccFactorX);
    m_accOffsetRange = rangeOf(ui.spinAccOffsetX);
}

DataProcessingDlg::~DataProcessingDlg() = default;

// Mirrors options(): a new option needs a line in both, or it is lost between loading and storing.
void DataProcessingDlg::setOptions(const ProcessingOptions &o)
{
    ui.checkEyeVelHorz->setChecked(o.eyeVelX);
    ui.checkEyeVelVert->setChecked(o.eyeVelY);
    ui.checkHeadPosX->setChecked(o.headPosX);
    ui.checkHeadPosY->setChecked(o.headPosY);
    ui.checkHeadPosZ->setChecked(o.headPosZ);
    ui.checkAccXCalibrate->setChecked(o.accCalibX);
    ui.checkAccXHeadTilt->setChecked(o.accTiltX);
    ui.checkAccYCalibrate->setChecked(o.accCalibY);
    ui.checkAccYHeadTilt->setChecked(o.accTiltY);
    ui.checkAccZCalibrate->setChecked(o.accCalibZ);
    ui.checkAccZHeadTilt->setChecked(o.accTiltZ);
    ui.checkHeartRate->setChecked(o.heartRate);
}

ProcessingOptions DataProcessingDlg::options() const
{
    ProcessingOptions o;
    o.eyeVelX = ui.checkEyeVelHorz->isChecked();
    o.eyeVelY = ui.checkEyeVelVert->isChecked();
    o.headPosX = ui.checkHeadPosX->isChecked();
    o.headPosY = ui.checkHeadPosY->isChecked();
    o.headPosZ = ui.checkHeadPosZ->isChecked();
    o.accCalibX = ui.checkAccXCalibrate->isChecked();
    o.accTiltX = ui.checkAccXHeadTilt->isChecked();
    o.accCalibY = ui.checkAccYCalibrate->isChecked();
    o.accTiltY = ui.checkAccYHeadTilt->isChecked();
    o.accCalibZ = ui.checkAccZCalibrate->isChecked();
    o.accTiltZ = ui.checkAccZHeadTilt->isChecked();
    o.heartRate = ui.checkHeartRate->isChecked();
    return o;
}

// Recomputes all three axes whichever box changed. An axis group is enabled when either use is
// ticked: calibration off and head tilt on still enables it.
void DataProcessingDlg::onUpdateAccGroupsState()
{
    ui.groupAccX->setEnabled(ui.checkAccXCalibrate->isChecked()
                             || ui.checkAccXHeadTilt->isChecked());
    ui.groupAccY->setEnabled(ui.checkAccYCalibrate->isChecked()
                             || ui.checkAccYHeadTilt->isChecked());
    ui.groupAccZ->setEnabled(ui.checkAccZCalibrate->isChecked()
                             || ui.checkAccZHeadTilt->isChecked());
}

void DataProcessingDlg::on_buttonNext_clicked()
{
    const int page = ui.stackMain->currentIndex();
    const int last = ui.stackMain->count() - 1;
    if (page < last) {
        ui.stackMain->setCurrentIndex(page + 1);
        // The summary is built on entering the last page, so it reflects changes made after going
        // back. With six pages last is 5, and this happens on the step from 4 to 5.
        if (page + 1 == last) {
            verifyInput();
            ui.buttonNext->setEnabled(true);
            ui.buttonNext->setText(tr("Process"));
        }
        return;
    }
    if (m_bProcessed) {
        accept();
        return;
    }
    // Both flags are set before the run starts: m_bProcessing makes a Cancel click during it a
    // stop request, and clearing m_bCancel keeps an earlier request from ending this run.
    m_bProcessing = true;
    m_bCancel = false;
    // With both buttons off, events handled during the run can neither turn the page nor start a
    // second run.
    ui.buttonBack->setEnabled(false);
    ui.buttonNext->setEnabled(false);
    finishRun(processData());
}

// Clearing m_bProcessing gives Cancel its closing role back. After a failed or stopped run
// m_bProcessed is false, so Next on the last page runs again instead of accepting.
void DataProcessingDlg::finishRun(bool processed)
{
    m_bProcessed = processed;
    m_bProcessing = false;
    showRunEnd(processed, ui.buttonCancel, ui.buttonBack, ui.buttonNext, tr("Close"));
}

void DataProcessingDlg::on_buttonBack_clicked()
{
    showPreviousPage(ui.stackMain, ui.buttonNext, tr("Next"));
}

// Setting the flag changes no button; those return through finishRun once processData has come
// back.
void DataProcessingDlg::on_buttonCancel_clicked()
{
    // During a run the click only asks the run to stop at its next step.
    if (m_bProcessing)
        m_bCancel = true;
    else
        reject();
}

void DataProcessingDlg::verifyInput()
{
    // Clears the previous summary and lets the new page paint before the inputs are gathered.
    ui.editReport->clear();
    QCoreApplication::processEvents();

    ProcessingInputs in;
    in.horzEye = ui.comboHorzEyeSig->currentText();
    in.vertEye = ui.comboVertEyeSig->currentText();
    // Each row holds the controls of one axis in the order X, Y, Z, which must match the acc
    // table, as one loop index reads both.
    const struct
    {
        QComboBox *combo;
        QDoubleSpinBox *factor;
        QDoubleSpinBox *offset;
        QRadioButton *fixed;
    } gyro[3]
        = {{ui.comboGyroSigX, ui.spinGyroFactorX, ui.spinGyroOffsetX, ui.radioGyroOffsetCustomX},
           {ui.comboGyroSigY, ui.spinGyroFactorY, ui.spinGyroOffsetY, ui.radioGyroOffsetCustomY},
           {ui.comboGyroSigZ, ui.spinGyroFactorZ, ui.spinGyroOffsetZ, ui.radioGyroOffsetCustomZ}};
    const struct
    {
        QComboBox *combo;
        QDoubleSpinBox *factor;
        QDoubleSpinBox *offset;
    } acc[3] = {{ui.comboAccXSig, ui.spinAccFactorX, ui.spinAccOffsetX},
                {ui.comboAccYSig, ui.spinAccFactorY, ui.spinAccOffsetY},
                {ui.comboAccZSig, ui.spinAccFactorZ, ui.spinAccOffsetZ}};
    for (int axis = 0; axis < 3; ++axis) {
        // Item 0 is no signal, so the flag is true only from item 1 on; an empty combo, with index
        // -1, also gives false.
        in.gyro[axis] = {gyro[axis].combo->currentText(), gyro[axis].combo->currentIndex() > 0,
                         gyro[axis].factor->value(), gyro[axis].offset->value(),
                         gyro[axis].fixed->isChecked()};
        // The accelerometer rows have no radio button, hence the constant false in the last field.
        in.acc[axis] = {acc[axis].combo->currentText(), acc[axis].combo->currentIndex() > 0,
                        acc[axis].factor->value(), acc[axis].offset->value(), false};
    }
    in.pulse = ui.comboPulsSig->currentText();
    in.sourceFile = m_sSourceFile;

    for (const QStringList &group : processingSummary(in)) {
        for (const QString &line : group)
            appendReportLine(ui.editReport, line);
        // Handling events after each group makes the report appear group by group.
        QCoreApplication::processEvents();
    }
}
