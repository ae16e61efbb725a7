// The text output: one table per fragment, its rows those of the main signal.

#include "datasavedlg.h"
#include "saveprogressdialog.h"
#include "savetexttable.h"
#include "vexareader.h"

#include <QFileInfo>

// Writes parts, as filled in by prepareSave, rather than the fragments passed in. When prepareSave
// returns false, nothing more is done here.
void DataSaveDlg::saveText(const QList<SaveFragment> &fragments)
{
    VexaReader reader;
    QVector<int> signalIndices;
    QList<SaveFragment> parts;
    if (!prepareSave(reader, fragments, signalIndices, parts))
        return;
    reader.setBufferSize(1 << 20);
    const VexaHeader &source = reader.header();

    // A position among the saved signals, not a signal number of the source: with 2, 5 and 7 saved
    // and 5 selected, it is 1. A selected signal that is not saved gives -1, raised to 0.
    int mainColumn = 0;
    const QList<QListWidgetItem *> selected = ui.listMainSignal->selectedItems();
    if (!selected.isEmpty())
        mainColumn
            = qMax(0, signalIndices.indexOf(selected.first()->data(SignalIndexRole).toInt()));

    const TextTable table(source, signalIndices, mainColumn, textOptions());
    const int empty = table.columnWithoutSamples();
    if (empty >= 0) {
        warn(
            tr("The signal %1 has no samples in a packet and cannot be aligned to the main signal.")
                .arg(source.signal(unsigned(signalIndices[empty])).name.toQString()));
        return;
    }

    // Counted in rows over all parts, so one progress bar runs through all the files.
    qint64 total = 0;
    for (const SaveFragment &f : qAsConst(parts))
        total += table.rowCount(f);
    SaveProgressDialog progress(this, tr("Saving data in the text file..."), total);
    SaveSteps steps(total, progress.reporter());
    for (const SaveFragment &f : qAsConst(parts)) {
        progress.setLabelText(
            tr("Saving data in the text file %1").arg(QFileInfo(f.outputName).completeBaseName()));
        if (!steps.report())
            break;
        const SaveOutcome outcome = table.write(reader, f, steps);
        // The first part that is not fully written ends the whole save; later parts are not
        // started, and endSave takes over the progress dialog.
        if (outcome.status != SaveOutcome::Written) {
            endSave(outcome, tr("Can't open destination file for writing (%1)!").arg(outcome.error),
                    progress);
            return;
        }
    }
    progress.finish();
}
