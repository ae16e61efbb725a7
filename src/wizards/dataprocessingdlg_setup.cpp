// How the processing wizard prepares its pages for a data file: the signal
// choices, their calibrations and the destination file.

#include "dataprocessingdlg.h"
#include "destinationname.h"
#include "dialogseam.h"
#include "pathhelpers.h"
#include "sourcesignals.h"

#include <QDebug>
#include <QFileInfo>

// Returns false before any page is touched if the header does not load. Otherwise it matches
// signal names to roles, fills the combo boxes, limits the options and proposes the output file.
// Expects empty combo boxes, as addItems() appends to what is there.
bool DataProcessingDlg::setFile(const QString &fileName)
{
    m_sSourceFile = fileName;
    if (!m_header.load(VexaString(fileName))) {
        qDebug().noquote() << QStringLiteral(
                                  "ProcessWizard::setFile() - load data header failed from file %1")
                                  .arg(fileName);
        return false;
    }

    QStringList names;
    for (unsigned i = 0; i < m_header.signalCount(); ++i)
        names << m_header.signal(i).name.toQString();
    const SourceAssignment sources = assignSources(names);
    // The extra first entry moves each signal up by one: signal 4 is entry 5, and an index of -1
    // becomes entry 0.
    const QStringList items = QStringList(tr("not selected")) + names;

    const struct
    {
        QComboBox *combo;
        SourceRole role;
        void (DataProcessingDlg::*calibration)(int);
    } choices[]
        = {{ui.comboHorzEyeSig, SourceRole::HorzEye, nullptr},
           {ui.comboVertEyeSig, SourceRole::VertEye, nullptr},
           {ui.comboGyroSigX, SourceRole::GyroX, &DataProcessingDlg::on_comboGyroSigX_activated},
           {ui.comboGyroSigY, SourceRole::GyroY, &DataProcessingDlg::on_comboGyroSigY_activated},
           {ui.comboGyroSigZ, SourceRole::GyroZ, &DataProcessingDlg::on_comboGyroSigZ_activated},
           {ui.comboAccXSig, SourceRole::AccX, &DataProcessingDlg::on_comboAccXSig_activated},
           {ui.comboAccYSig, SourceRole::AccY, &DataProcessingDlg::on_comboAccYSig_activated},
           {ui.comboAccZSig, SourceRole::AccZ, &DataProcessingDlg::on_comboAccZSig_activated},
           {ui.comboPulsSig, SourceRole::Pulse, nullptr}};
    for (const auto &choice : choices) {
        choice.combo->addItems(items);
        // Without a matching signal the pulse choice stays as addItems() left it; the other roles
        // are set in either case.
        if (choice.role != SourceRole::Pulse || sources[choice.role] >= 0)
            choice.combo->setCurrentIndex(sources[choice.role] + 1);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice made by
        // the user. Without this direct call the spin boxes would not show the calibration of the
        // preselected signal.
        if (choice.calibration)
            (this->*choice.calibration)(choice.combo->currentIndex());
        // The whole list shows at once.
        choice.combo->setMaxVisibleItems(items.size());
    }

    // Only unchecks: a step without its source cannot run.
    setOptions(availableSteps(options(), sources, m_header));

    m_sOutputFile = proposeDestination(m_sSourceFile, tr("processed"));
    showOutputFile();
    return true;
}

void DataProcessingDlg::showOutputFile()
{
    // The labels show rich text; a file name is shown as it is.
    const QFileInfo output(m_sOutputFile);
    ui.labelOutputFolder->setText(output.absolutePath().toHtmlEscaped());
    ui.labelOutputName->setText(output.fileName().toHtmlEscaped());
}

// Leaves the output file and its labels as they are when the dialog is cancelled or the source
// itself is chosen.
void DataProcessingDlg::on_buttonOutputFile_clicked()
{
    const QString fileName = DialogSeam::saveFileName(this, tr("Select destination file"),
                                                      QFileInfo(m_sOutputFile).absolutePath(),
                                                      tr("Vexa data file (*.vexa);;All files (*)"));
    if (fileName.isEmpty())
        return;
    // Tested here so that the user learns of it before a run; processData() also reports this case
    // when the write returns SameAsSource.
    if (isSameFile(fileName, m_sSourceFile)) {
        DialogSeam::message(QMessageBox::Warning, this, windowTitle(),
                            tr("The source file cannot be its own destination. Please choose "
                               "another destination file."),
                            QMessageBox::Ok, QMessageBox::NoButton, Qt::PlainText);
        return;
    }
    m_sOutputFile = fileName;
    showOutputFile();
}

namespace {

// The spin box shows the value as it is, beyond the form's range if need be.
void showHolding(QDoubleSpinBox *spin, const SpinRange &form, double value)
{
    // QDoubleSpinBox rounds a value to its decimals and clamps it to its range, so both are set
    // before the value: 250 put into a box that ends at 100 would become 100.
    const SpinRange range = rangeHolding(form, value);
    spin->setDecimals(range.decimals);
    spin->setRange(range.minimum, range.maximum);
    spin->setValue(value);
}

} // namespace

void DataProcessingDlg::showCalibration(int index, bool gyroscope, QDoubleSpinBox *factor,
                                        QDoubleSpinBox *offset)
{
    // Entry 0 is "not selected" and -1 is a combo box with no current entry; both leave the spin
    // boxes alone. The second test keeps the index within the header: with 8 signals, entry 9 is
    // refused.
    if (index <= 0 || unsigned(index - 1) >= m_header.signalCount())
        return;
    const SignalDescriptor signal = m_header.signal(unsigned(index - 1));
    const Calibration calibration
        = gyroscope ? gyroscopeCalibration(signal) : accelerometerCalibration(signal);
    // Starts from the stored range, not the spin box's present one, so a range widened for one
    // signal does not stay for the next.
    showHolding(factor, gyroscope ? m_gyroFactorRange : m_accFactorRange, calibration.factor);
    showHolding(offset, gyroscope ? m_gyroOffsetRange : m_accOffsetRange, calibration.offset);
}

// Qt can connect this slot by its name, made of the combo box and its signal, so a renamed slot
// would compile and yet no longer be called on a choice. setFile() also calls it through its
// table.
void DataProcessingDlg::on_comboGyroSigX_activated(int index)
{
    showCalibration(index, true, ui.spinGyroFactorX, ui.spinGyroOffsetX);
}

void DataProcessingDlg::on_comboGyroSigY_activated(int index)
{
    showCalibration(index, true, ui.spinGyroFactorY, ui.spinGyroOffsetY);
}

void DataProcessingDlg::on_comboGyroSigZ_activated(int index)
{
    showCalibration(index, true, ui.spinGyroFactorZ, ui.spinGyroOffsetZ);
}

void DataProcessingDlg::on_comboAccXSig_activated(int index)
{
    showCalibration(index, false, ui.spinAccFactorX, ui.spinAccOffsetX);
}

void DataProcessingDlg::on_comboAccYSig_activated(int index)
{
    showCalibration(index, false, ui.spinAccFactorY, ui.spinAccOffsetY);
}

void DataProcessingDlg::on_comboAccZSig_activated(int index)
{
    showCalibration(index, false, ui.spinAccFactorZ, ui.spinAccOffsetZ);
}
