// The labels of the shown file: label files, the label dialog, editing and
// deleting from the plot menu, the labels manager and the label export.

#include "changedfile.h"
#include "cutoffnotice.h"
#include "dialogseam.h"
#include "labelexport.h"
#include "markersmanagerdlg.h"
#include "reviewframe.h"
#include "vexalabeldlg.h"
#include "windowsettings.h"

#include <QAction>
#include <QFileInfo>
#include <algorithm>

// Keeps the plot's label list and its file in step: reading, adding, saving, editing and exporting
// labels. m_sLabelsFileName names the file that Save writes to and m_labelsStamp its state when
// last read or written, so both are set together once a read or write has succeeded. The Save
// action is enabled while the list may differ from that file, and the Manage action while there
// are labels. New and edited labels pass through runLabelDialog before they reach the plot. Code
// that removes labels from the plot also drops the calibration points tied to them.
QList<LabelTemplate>::iterator findLabelTemplate(const QString &name, const QString &description,
                                                 const QColor &color,
                                                 QList<LabelTemplate> &templates)
{
    return std::find_if(templates.begin(), templates.end(), [&](const LabelTemplate &t) {
        return t.labelName == name && t.labelDescription == description && t.labelColor == color;
    });
}

// The first entry has to stay the same text as labelsFilter in saveLabelsAs, which compares the
// chosen filter with it to decide on the suffix. Qt expects ";;" between filters.
QString ReviewFrame::labelFileFilter() const
{
    return tr("Vexa labels file (*.lab)") + QStringLiteral(";;") + tr("All files (*)");
}

// For changes that leave at least one label behind, such as placing or editing one. onDeleteLabel
// sets the actions itself because the list may be empty afterwards.
void ReviewFrame::labelsChanged()
{
    m_pActionSaveMarkers->setEnabled(true);
    m_pActionManageMarkers->setEnabled(true);
}

bool ReviewFrame::refuseDataFileAsOutput(const QString &path)
{
    const QString data = QFileInfo(m_sFileName).canonicalFilePath();
    // Canonical paths are compared so that a link or a path with ".." to the data file is
    // recognised too. Qt returns an empty path for a file that does not exist: a new output file
    // therefore never matches, and without the isEmpty test a vanished data file would make every
    // new output look like it.
    if (data.isEmpty() || QFileInfo(path).canonicalFilePath() != data)
        return false;
    DialogSeam::warning(this, windowTitle(),
                        tr("The file %1 is the data file shown in this window and cannot be "
                           "overwritten.")
                            .arg(path));
    return true;
}

// Returns false when the user declines or the write fails. The question about a foreign change is
// asked only for the file this window last read or saved, as the stamp says nothing about others.
bool ReviewFrame::saveLabels(const QString &fileName)
{
    if (fileName == m_sLabelsFileName
        && !mayWriteOver(this, windowTitle(), fileName, m_labelsStamp,
                         tr("The label file %1 was changed by another window or program after "
                            "this window read or saved it.\nSaving replaces its labels with the "
                            "ones shown here. Would you like to overwrite it?")
                             .arg(fileName)))
        return false;
    return writeLabels(fileName);
}

bool ReviewFrame::writeLabels(const QString &fileName)
{
    if (refuseDataFileAsOutput(fileName))
        return false;
    QString reason;
    if (!VexaLabel::save(fileName, m_pPlot->labelsList(), &reason)) {
        DialogSeam::warningWithDetail(
            this, windowTitle(), tr("Failed to save labels to the file %1").arg(fileName), reason);
        return false;
    }
    // Reached only after a successful write. A failed one leaves the former file name, its stamp
    // and the Save action as they were, so the user can try again.
    m_sLabelsFileName = fileName;
    // Taken after the write, so that the window's own save does not count as a change by someone
    // else next time.
    m_labelsStamp = FileStamp::of(fileName);
    m_pActionSaveMarkers->setEnabled(false);
    return true;
}

bool ReviewFrame::saveLabelsAs()
{
    const QString labelsFilter = tr("Vexa labels file (*.lab)");
    QString selectedFilter = labelsFilter;
    QString path = DialogSeam::saveFileName(this, tr("Select destination file"), m_sDirLoad,
                                            labelFileFilter(), &selectedFilter);
    if (path.isEmpty())
        return false;
    // With the labels filter "night" becomes "night.lab", while "night.1" already has a suffix and
    // stays. This comes before the checks below because they must see the path that is really
    // written.
    if (selectedFilter == labelsFilter && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".lab");
    if (refuseDataFileAsOutput(path))
        return false;
    if (QFileInfo::exists(path)
        && DialogSeam::question(this, windowTitle(),
                                tr("The file %1 already exists! Would you like to overwrite it?")
                                    .arg(QFileInfo(path).fileName()))
            != QMessageBox::Yes)
        return false;
    // Goes past saveLabels on purpose: the overwrite question was just answered, and the stamp
    // question would ask a second time.
    return writeLabels(path);
}

void ReviewFrame::onSaveMarkers()
{
    // Without a file name, as after onNewMarkers, Save acts as Save As. If that is cancelled, the
    // Save action stays enabled.
    if (m_sLabelsFileName.isEmpty())
        saveLabelsAs();
    else
        saveLabels(m_sLabelsFileName);
}

void ReviewFrame::onSaveMarkersAs()
{
    saveLabelsAs();
}

// The three results count only when this returns true. Callers pass local variables, so a
// cancelled or refused file changes nothing in the window.
bool ReviewFrame::askLabelFile(QString &path, QList<VexaLabel> &labels, FileStamp &stamp)
{
    path = DialogSeam::openFileName(this, tr("Select Vexa labels file"), m_sDirLoad,
                                    labelFileFilter());
    if (path.isEmpty())
        return false;
    tellOfCutOffSave(this, windowTitle(), path);
    // Taken before the read: a change while it reads is a change since.
    stamp = FileStamp::of(path);
    // A file read in part is refused with its reason, and so is one
    // without labels.
    QString reason;
    if (!VexaLabel::load(path, &labels, &reason) || labels.isEmpty()) {
        DialogSeam::warningWithDetail(this, windowTitle(),
                                      tr("Failed to load labels from file %1").arg(path), reason);
        return false;
    }
    return true;
}

void ReviewFrame::onLoadMarkers()
{
    QString path;
    QList<VexaLabel> labels;
    FileStamp stamp;
    if (!askLabelFile(path, labels, stamp))
        return;
    m_sLabelsFileName = path;
    m_labelsStamp = stamp;
    m_pPlot->clearAllLabels();
    // Calibration points refer to their labels by id, and those labels have just been removed.
    forgetCalibrationPoints();
    for (const VexaLabel &label : qAsConst(labels))
        m_pPlot->addLabel(label);
    m_pPlot->redraw(true);
    // The list now equals the file, so there is nothing to save.
    m_pActionSaveMarkers->setEnabled(false);
    m_pActionManageMarkers->setEnabled(true);
}

void ReviewFrame::onAddMarkers()
{
    QString path;
    QList<VexaLabel> labels;
    FileStamp stamp;
    if (!askLabelFile(path, labels, stamp))
        return;
    // The list differs from the added file only when labels were there before.
    const bool hadLabels = !m_pPlot->labelsList().isEmpty();
    // The added file becomes the target of the next Save, which then writes the earlier labels
    // into it together with its own.
    m_sLabelsFileName = path;
    m_labelsStamp = stamp;
    for (const VexaLabel &label : qAsConst(labels))
        m_pPlot->addLabel(label);
    m_pPlot->redraw(true);
    // With 3 labels shown and 2 added, the list holds 5 and the file 2, so Save is offered. Added
    // to an empty plot, the list matches the file.
    m_pActionSaveMarkers->setEnabled(hadLabels);
    m_pActionManageMarkers->setEnabled(true);
}

void ReviewFrame::onNewMarkers()
{
    if (DialogSeam::question(
            this, windowTitle(),
            tr("This operation will remove all current labels! Would you like to continue?"))
        != QMessageBox::Yes)
        return;
    m_pPlot->clearAllLabels();
    forgetCalibrationPoints();
    m_pPlot->redraw(true);
    // Makes the next Save ask for a file instead of writing over the one used before.
    m_sLabelsFileName.clear();
    m_pActionSaveMarkers->setEnabled(false);
    m_pActionManageMarkers->setEnabled(false);
}

// Entry i belongs to plot i and signal i. The smaller of the two counts keeps the index valid for
// both.
QVector<PositionScale> ReviewFrame::positionScales() const
{
    QVector<PositionScale> scales;
    const int n = qMin(m_pPlot->plotCount(), m_signals.size());
    for (int i = 0; i < n; ++i)
        scales << PositionScale::ofPlot(*m_pPlot->plot(i));
    return scales;
}

// The label serves as input and result: it is changed only when the dialog is accepted. Adding it
// to the plot is left to the caller.
bool ReviewFrame::runLabelDialog(VexaLabel &label)
{
    QStringList names;
    for (const SignalDescriptor &signal : qAsConst(m_signals))
        names << signal.name.toQString();
    VexaLabelDlg dialog(this);
    // The duration is in whole seconds, rounded up by loadFile: 90.2 s is passed as 91.
    dialog.setData(names, positionScales(), double(m_nDuration), label, m_labelTemplates);
    const int result = DialogSeam::exec(&dialog);
    // Taken over before the result is looked at, so template changes survive a cancelled dialog.
    m_labelTemplates = dialog.templates();
    if (result != QDialog::Accepted)
        return false;
    label = dialog.label();
    return true;
}

// Works on a copy of the prepared label. Cancelling leaves the plot and the texts offered next
// time untouched.
void ReviewFrame::placeNewLabel(const VexaLabel &prepared)
{
    VexaLabel label = prepared;
    if (!runLabelDialog(label))
        return;
    m_pPlot->addLabel(label);
    m_pPlot->redraw(true);
    // The next label is offered the texts of this one when they came from a template.
    if (findLabelTemplate(label.name(), label.description(), label.color(), m_labelTemplates)
        != m_labelTemplates.end()) {
        m_lastLabelTemplate.labelName = label.name();
        m_lastLabelTemplate.labelDescription = label.description();
    } else {
        // Name, description and colour must all match a template, so changing just the colour of
        // one also brings back these default texts.
        m_lastLabelTemplate.labelName = tr("New label name");
        m_lastLabelTemplate.labelDescription = tr("New label description");
    }
    // The colour is carried over in both cases, also when the texts fall back to the defaults.
    m_lastLabelTemplate.labelColor = label.color();
    labelsChanged();
}

void ReviewFrame::onEditLabel()
{
    // m_nMenuLabel is set by preparePlotMenu; 0 means that no label was found near the pointer.
    if (m_sFileName.isEmpty() || m_nMenuLabel == 0)
        return;
    VexaLabel label = m_pPlot->label(m_nMenuLabel);
    if (label.type() == VexaLabel::UnknownType)
        return;
    if (!runLabelDialog(label))
        return;
    // The edited label gets a new id: it moves to the end of the list.
    m_pPlot->removeLabel(m_nMenuLabel);
    // The calibration point goes with the old id, so editing the label of such a point takes it
    // out of the calibration.
    forgetCalibrationPoint(m_nMenuLabel);
    m_pPlot->addLabel(label);
    // The id no longer exists in the plot. Clearing it makes a repeated call return early until
    // the menu finds a label again.
    m_nMenuLabel = 0;
    m_pPlot->redraw(true);
    labelsChanged();
}

void ReviewFrame::onDeleteLabel()
{
    if (m_sFileName.isEmpty() || m_nMenuLabel == 0)
        return;
    m_pPlot->removeLabel(m_nMenuLabel);
    forgetCalibrationPoint(m_nMenuLabel);
    m_nMenuLabel = 0;
    m_pPlot->redraw(true);
    m_pActionSaveMarkers->setEnabled(true);
    // Removing the last label leaves nothing to manage, but it is still a change that can be
    // saved.
    m_pActionManageMarkers->setEnabled(!m_pPlot->labelsList().isEmpty());
}

void ReviewFrame::onManageMarkers()
{
    MarkersManagerDlg dialog(this);
    dialog.setData(m_pPlot->labelsList(), m_header, m_labelTemplates, positionScales());
    m_markersManager.restore(&dialog);
    if (DialogSeam::exec(&dialog) == QDialog::Accepted) {
        // The dialog returns the whole list, so an accepted one replaces all labels rather than
        // merging them. Cancelling skips this block.
        m_pPlot->clearAllLabels();
        forgetCalibrationPoints();
        const QList<VexaLabel> labels = dialog.labels();
        for (const VexaLabel &label : labels)
            m_pPlot->addLabel(label);
        m_pPlot->redraw(true);
        m_pActionSaveMarkers->setEnabled(true);
    }
    // Templates and window settings are kept whether the dialog was accepted or not.
    m_labelTemplates = dialog.templates();
    m_markersManager.keep(&dialog);
}

// An export is no save: the label file name, its stamp and the Save action stay as they are.
void ReviewFrame::onExportMarkers()
{
    const QString textFilter = tr("Text file (*.txt)");
    const QString csvFilter = tr("CSV file (*.csv)");
    const QString filters = QStringList({textFilter, csvFilter, tr("All files (*)")})
                                .join(QStringLiteral(";;"));
    QString selectedFilter = m_sLabelExportFilter;
    QString path = DialogSeam::saveFileName(
        this, tr("Select destination file"),
        LabelExport::suggestedFile(m_sDirLoad, m_sFileName), filters, &selectedFilter);
    if (path.isEmpty())
        return;
    // Remembered once a path is chosen, even if the export is refused further down, and
    // preselected the next time.
    m_sLabelExportFilter = selectedFilter;
    if (selectedFilter == textFilter)
        path = LabelExport::withSuffix(path, QStringLiteral("txt"));
    else if (selectedFilter == csvFilter)
        path = LabelExport::withSuffix(path, QStringLiteral("csv"));
    // The suffix is settled by now, so this check and the next look at the final name. A path
    // chosen under "All files" is taken as typed.
    if (refuseDataFileAsOutput(path))
        return;
    if (QFileInfo::exists(path)
        && DialogSeam::question(this, windowTitle(),
                                tr("The file %1 already exists! Would you like to overwrite it?")
                                    .arg(QFileInfo(path).fileName()))
            != QMessageBox::Yes)
        return;
    QString reason;
    // Success is silent. The two failures differ only in their message, each with the reason given
    // by the writer.
    switch (LabelExport::write(path, m_pPlot->labelsList(), &reason)) {
    case LabelExport::Written:
        break;
    case LabelExport::OpenFailed:
        DialogSeam::warningWithDetail(this, windowTitle(), tr("Failed to open file %1").arg(path),
                                      reason);
        break;
    case LabelExport::WriteFailed:
        DialogSeam::warningWithDetail(this, windowTitle(), tr("Failed to write file %1").arg(path),
                                      reason);
        break;
    }
}
