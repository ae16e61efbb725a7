// How the analysis wizard presets its inputs for a data file: the signal
// choices, the saccade and labels files with the label periods, and the
// results file, and the three file choosers.

#include "analysisinputs.h"
#include "dataanalysisdlg.h"
#include "dialogseam.h"
#include "pathhelpers.h"
#include "plotdeck4/vexalabel.h"

#include <QDebug>
#include <QFileInfo>
#include <QTreeWidgetItem>

// Loads a data file's header and fills the wizard from it: it preselects a signal in each combo,
// then proposes a saccades file, a labels file and a results file from the same path. A header
// that fails to load ends this with false before any control is touched, though m_sSourceFile
// already holds the new path. The three choosers later replace these proposals one at a time. The
// input paths are read back from their labels on the form, while the results path lives in
// m_sOutputFile, and both sides are compared so that results and inputs stay different files.
bool DataAnalysisDlg::setFile(const QString &path)
{
    m_sSourceFile = path;
    if (!m_header.load(VexaString(path))) {
        qDebug().noquote() << QStringLiteral(
                                  "ProcessWizard::setFile() - load data header failed from file %1")
                                  .arg(path);
        return false;
    }

    QStringList items(tr("Signal not found in the current data file"));
    for (unsigned i = 0; i < m_header.signalCount(); ++i)
        items << m_header.signal(i).name.toQString();
    const struct
    {
        QComboBox *combo;
        AnalysisSignal signal;
    } choices[] = {{ui.comboEyeHorz, AnalysisSignal::EyeHorz},
                   {ui.comboEyeVert, AnalysisSignal::EyeVert},
                   {ui.comboHeadTiltRoll, AnalysisSignal::TiltRoll},
                   {ui.comboHeadTiltPitch, AnalysisSignal::TiltPitch},
                   {ui.comboHeadTiltGravity, AnalysisSignal::TiltGravity},
                   {ui.comboHeadRotationsRoll, AnalysisSignal::RotationRoll},
                   {ui.comboHeadRotationsPitch, AnalysisSignal::RotationPitch},
                   {ui.comboHeadRotationsYaw, AnalysisSignal::RotationYaw}};
    for (const auto &choice : choices) {
        // addItems appends to what a combo already holds, so a second call on the same dialog
        // would list the signals twice.
        choice.combo->addItems(items);
        // Item 0 is the "not found" text, so header signal i sits at item i + 1: signal 2 selects
        // item 3, and a result of -1 selects item 0.
        choice.combo->setCurrentIndex(findAnalysisSignal(m_header, choice.signal) + 1);
        // The whole list shows at once.
        choice.combo->setMaxVisibleItems(items.size());
    }
    for (QComboBox *combo :
         {ui.comboHeadRotationsRoll, ui.comboHeadRotationsPitch, ui.comboHeadRotationsYaw})
        combo->adjustSize();

    const SaccadeFileProposal saccades = proposeSaccadeFile(path);
    showSaccadesFile(saccades.path, saccades.loose);
    loadLabelPeriods(proposeLabelsFile(path));
    m_sOutputFile = proposeResultsFile(path, tr("analysed.txt"), tr("analysed"));
    showOutputFile();
    return true;
}

// The label's text is also the stored path: on_buttonOutputFile_clicked reads it back for its
// clash check, so it must stay the plain, complete path.
void DataAnalysisDlg::showSaccadesFile(const QString &path, bool similarName)
{
    ui.labelFileSaccades->setText(path);
    ui.labelSaccadesSimilar->setVisible(similarName);
}

// Replaces the path and the rows together, so the tree never shows periods of an earlier file. An
// empty path leaves both blank.
void DataAnalysisDlg::loadLabelPeriods(const QString &path)
{
    ui.labelPeriodsLabelsFile->setText(path);
    ui.treePeriodsLabels->clear();
    if (path.isEmpty())
        return;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (const LabelPeriodRow &row : labelPeriodRows(VexaLabel::load(path), tr("Label No. %1"))) {
        // Passing the tree as parent appends the row and gives the tree ownership, so clear()
        // above deletes the items.
        auto *item = new QTreeWidgetItem(ui.treePeriodsLabels,
                                         {row.number, row.name, row.from, row.to, row.duration});
        item->setTextAlignment(0, right);
        item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
        // Columns 2 to 4 are from, to and duration, aligned right like the row number; only the
        // name is aligned left.
        for (int column = 2; column < 5; ++column)
            item->setTextAlignment(column, right);
    }
}

void DataAnalysisDlg::showOutputFile()
{
    const QFileInfo output(m_sOutputFile);
    ui.labelOutputFolder->setText(output.absolutePath());
    ui.labelOutputName->setText(output.fileName());
}

// Returns true when the path is refused, after one message for the first match. Empty entries
// stand for files not chosen and are skipped.
bool DataAnalysisDlg::refuseClash(const QString &path, const QStringList &others,
                                  const QString &text)
{
    for (const QString &other : others) {
        if (!other.isEmpty() && isSameFile(path, other)) {
            DialogSeam::message(QMessageBox::Warning, this, windowTitle(), text, QMessageBox::Ok,
                                QMessageBox::NoButton, Qt::PlainText);
            return true;
        }
    }
    return false;
}

// Inputs are compared with the results file only; the same file may serve as more than one input.
bool DataAnalysisDlg::acceptInputFile(const QString &path)
{
    return !refuseClash(path, {m_sOutputFile},
                        tr("This file is the results file of the analysis. Please choose "
                           "another file or another results file."));
}

void DataAnalysisDlg::on_buttonFileSaccades_clicked()
{
    const QString fileName = DialogSeam::openFileName(this, tr("Select saccades file"),
                                                      QFileInfo(m_sOutputFile).absolutePath(),
                                                      tr("Saccades file (*.sacc);;All files (*)"));
    // A cancelled chooser gives an empty name; then, as after a refusal, the previous choice
    // stays.
    if (fileName.isEmpty() || !acceptInputFile(fileName))
        return;
    // The user picked this file by hand, so the similar-name hint is hidden.
    showSaccadesFile(fileName, false);
}

void DataAnalysisDlg::on_buttonPeriodsLabelsFile_clicked()
{
    const QString fileName = DialogSeam::openFileName(this, tr("Select labels file"),
                                                      QFileInfo(m_sOutputFile).absolutePath(),
                                                      tr("Labels file (*.lab);;All files (*)"));
    if (fileName.isEmpty() || !acceptInputFile(fileName))
        return;
    loadLabelPeriods(fileName);
}

void DataAnalysisDlg::on_buttonOutputFile_clicked()
{
    const QString fileName = DialogSeam::saveFileName(this, tr("Select destination file"),
                                                      QFileInfo(m_sOutputFile).absolutePath(),
                                                      tr("Text file (*.txt);;All files (*)"));
    if (fileName.isEmpty())
        return;
    // The counterpart of acceptInputFile: with both checks, a clash is caught whichever file the
    // user picks last.
    if (refuseClash(
            fileName,
            {m_sSourceFile, ui.labelFileSaccades->text(), ui.labelPeriodsLabelsFile->text()},
            tr("The results file cannot be the data file, the saccades file or the "
               "labels file. Please choose another results file.")))
        return;
    // Assigned only after the check, since the other choosers compare with this member and open in
    // its folder.
    m_sOutputFile = fileName;
    showOutputFile();
}
