// The data-file output: one new data file per fragment with the chosen signals.

#include "datasavedlg.h"
#include "savedatafile.h"
#include "saveprogressdialog.h"
#include "vexareader.h"

#include <QDir>
#include <QFileInfo>

// Copies the chosen signals into one data file per fragment, in order, with a single progress
// count running over all of them. prepareSave() comes first, as it opens the source and cuts the
// fragments to the packets present. A cancel between files ends the loop and closes the progress
// normally, while a file not fully written goes to endSave() and stops the run, leaving later
// fragments unwritten.
void DataSaveDlg::saveBinary(const QList<SaveFragment> &fragments)
{
    VexaReader reader;
    QVector<int> signalIndices;
    QList<SaveFragment> parts;
    if (!prepareSave(reader, fragments, signalIndices, parts))
        return;
    const VexaHeader &source = reader.header();
    const DataFileCopy copy(source, signalIndices);
    const int unknown = copy.signalOfUnknownKind();
    // This is a position in signalIndices, not a source index: with indices 2, 5 a result of 1
    // means source signal 5.
    if (unknown >= 0) {
        warn(tr("The signal %1 holds values of an unknown type and cannot be saved in a data file.")
                 .arg(source.signal(unsigned(signalIndices[unknown])).name.toQString()));
        return;
    }

    qint64 total = 0;
    for (const SaveFragment &f : qAsConst(parts))
        total += fragmentPackets(f);
    SaveProgressDialog progress(this, tr("Saving binary file..."), total);
    SaveSteps steps(total, progress.reporter());
    const QString description = ui.editInfoDest->toPlainText();
    for (const SaveFragment &f : qAsConst(parts)) {
        progress.setLabelText(
            tr("Saving binary file %1").arg(QFileInfo(f.outputName).completeBaseName()));
        if (!steps.report())
            break;
        const SaveOutcome outcome = copy.write(reader, f, description, steps);
        if (outcome.status != SaveOutcome::Written) {
            endSave(
                outcome,
                tr("Can't open file %1 for writing.").arg(QDir::toNativeSeparators(f.outputName)),
                progress);
            return;
        }
    }
    progress.finish();
}
