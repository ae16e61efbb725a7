// The exports of saccades, blinks, fixations and samples as text, and of
// saccades and blinks as a label file. Every file is written beside its name
// and renamed into place when it is complete: a cancelled or failed export
// leaves an older file of that name as it was.

#include "busyguard.h"
#include "dialogseam.h"
#include "memorycheck.h"
#include "pathhelpers.h"
#include "progresssteps.h"
#include "saccadecenter.h"
#include "saccadeexport.h"
#include "separatordlg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <functional>

namespace {

// Writes the head lines, then the lines of items 0 .. count() - 1 under a
// progress dialog of range 0 .. count() + extra. The count is asked again
// at every step. Line by line through the file's buffer of fixed size: no
// memory grows with the list, so no memory figure is asked for.
void runTextExport(QWidget *window, const QString &path, const QStringList &head,
                   const QString &label, int extra, const std::function<int()> &count,
                   const std::function<QStringList(int)> &lines)
{
    // Nothing takes the export's final name until commit() succeeds, so each early return below
    // simply drops the unfinished file.
    SaccadeExport::TextFile file(path);
    if (!file.open()) {
        DialogSeam::warning(
            window, window->windowTitle(),
            QCoreApplication::translate("SaccadeCenter", "Unable to open file %1 (%2)")
                .arg(path, file.errorString()));
        return;
    }
    for (const QString &line : head)
        file.writeLine(line);
    // The loop reports 0 .. count() - 1, so it never reaches the maximum itself. With 3 saccades
    // and extra 1 the range is 0 .. 4: the steps show 0, 1, 2 and the setValue() after the loop
    // jumps to 4. With extra 0 the range is 0 .. 3 and the last jump goes from 2 to 3.
    QProgressDialog progress(label, QCoreApplication::translate("SaccadeCenter", "Cancel"), 0, count() + extra, window);
    // Asking for the count again keeps k below the size the list has now, which the callers' at(k)
    // needs, since events may run in showProgress().
    for (int k = 0; k < count(); ++k) {
        // An item may give several lines or none: the tables return one row for each record, the
        // samples export a whole block for each saccade.
        for (const QString &line : lines(k))
            file.writeLine(line);
        showProgress(progress, k);
        // Cancel is looked at after an item's lines are complete; returning here skips commit(),
        // and that is what abandons the export.
        if (progress.wasCanceled())
            return;
    }
    progress.setValue(count() + extra);
    progress.close();
    // The results of writeLine() are not looked at in the loop, so after open() this is the one
    // place where a failure is told.
    if (!file.commit())
        DialogSeam::warning(window, window->windowTitle(),
                            QCoreApplication::translate("SaccadeCenter", "Unable to write file %1 (%2)").arg(path, file.errorString()));
}

} // namespace

// Returns an empty string both when the user cancels and when the name is refused. A refusal has
// already been explained in a box, so callers just return without a message.
QString SaccadeCenter::chooseExportFile(const QString &word, const QString &filter,
                                        const QString &suffix)
{
    const QString path = SaccadeExport::defaultPath(dir_open, saccFileName, dataFileName, word);
    const QString allFiles = tr("All files (*.*)");
    // Starts as the export's own filter and may come back as "All files"; chosenPath() gets it
    // along with the original filter and suffix to work out the final name.
    QString selected = filter;
    const QString answer = DialogSeam::saveFileName(this, tr("Select output file name"), path,
                                                    filter + QStringLiteral(";;") + allFiles,
                                                    &selected);
    if (answer.isEmpty())
        return QString();
    // Set before the name is checked, so the next dialog starts in this folder even if the file is
    // refused below.
    dir_open = QFileInfo(answer).absolutePath();
    // The result can differ from what the user typed, so the comparison with the source files must
    // use this name and not the answer.
    const QString chosen = SaccadeExport::chosenPath(answer, selected, filter, suffix);
    // The recording and the saccade file are never overwritten by an export.
    if (isSameFile(chosen, dataFileName) || isSameFile(chosen, saccFileName)) {
        DialogSeam::warning(this, windowTitle(),
                            tr("The file %1 holds the saccades' source and cannot be an export. "
                               "Choose another file name.")
                                .arg(chosen));
        return QString();
    }
    return chosen;
}

// Gathers the header, file names and settings once for a whole export. Callers keep the result in
// a local variable which their row functions capture by reference; that holds because
// runTextExport() returns before the variable goes away.
SaccadeExport::TableContext SaccadeCenter::exportContext() const
{
    return SaccadeExport::TableContext::from(saccHeader, saccFileName, dataFileName,
                                             settings.export_separator, settings.time_units);
}

QString SaccadeCenter::chooseTextExport(const QString &word, const TableFormat::Clash &clash)
{
    // Tested before the file dialog opens, so nobody picks a name for a table the separator would
    // spoil. A default-made Clash counts as none and goes straight to the dialog.
    if (clash) {
        DialogSeam::warning(this, windowTitle(),
                            SeparatorDlg::clashText(settings.export_separator, clash));
        return QString();
    }
    return chooseExportFile(word, tr("Text file (*.txt)"), QStringLiteral("txt"));
}

void SaccadeCenter::on_actionFileExportText_triggered()
{
    // Held through the file dialog and the progress steps, which both let events run: another
    // command could otherwise replace the saccades while their rows are being written.
    const BusyGuard busy(this);
    const SaccadeExport::TableContext c = exportContext();
    const QString path = chooseTextExport(
        tr("saccades"), SaccadeExport::separatorClash(c, SaccadeExport::Table::Saccades));
    if (path.isEmpty())
        return;
    // The column titles are appended to the header block, so they form the last head line,
    // directly above the first row.
    runTextExport(
        this, path, SaccadeExport::headerBlock(c) << SaccadeExport::saccadeColumns(c),
        tr("Saving saccades to a text file"), 1, [this] { return saccades.size(); },
        [this, &c](int k) { return QStringList {SaccadeExport::saccadeRow(c, k, saccades.at(k))}; });
}

void SaccadeCenter::on_actionFileExportBlinksText_triggered()
{
    const BusyGuard busy(this);
    const SaccadeExport::TableContext c = exportContext();
    // The clash is asked for the blinks table in particular, as its columns are not those of the
    // saccades table.
    const QString path = chooseTextExport(
        tr("blinks"), SaccadeExport::separatorClash(c, SaccadeExport::Table::Blinks));
    if (path.isEmpty())
        return;
    runTextExport(
        this, path, SaccadeExport::headerBlock(c) << SaccadeExport::blinkColumns(c),
        tr("Saving blinks to a text file"), 1, [this] { return blinks.size(); },
        [this, &c](int k) { return QStringList {SaccadeExport::blinkRow(c, k, blinks.at(k))}; });
}

void SaccadeCenter::on_actionFileExportSPIC_triggered()
{
    const BusyGuard busy(this);
    const SaccadeExport::TableContext c = exportContext();
    // One value a line: no separator.
    const QString path = chooseTextExport(tr("fixations"), TableFormat::Clash());
    if (path.isEmpty())
        return;
    runTextExport(this, path, {}, tr("Saving saccade fixations to a text file"), 1,
                  [this] { return saccades.size(); },
                  [this, &c](int k) {
                      // The line is made from the context and the saccade alone; unlike the table
                      // rows it is not given the index k.
                      return QStringList {SaccadeExport::fixationLine(c, saccades.at(k))};
                  });
}

void SaccadeCenter::on_actionFileExportSamples_triggered()
{
    const BusyGuard busy(this);
    SaccadeExport::SampleOptions o;
    o.separator = settings.export_separator;
    o.invert = settings.export_samples_invert;
    o.offset = settings.export_samples_offset;
    // Copied once, so the separator check and the lines written afterwards go by the same mode.
    const quint32 mode = saccHeader.mode;
    const QString path
        = chooseTextExport(tr("saccade samples"), SaccadeExport::separatorClash(o, mode));
    if (path.isEmpty())
        return;
    // No head lines and no extra step: the file holds nothing but sample lines, and a single
    // saccade can add many of them.
    runTextExport(this, path, {}, tr("Saving saccades samples to text format"), 0,
                  [this] { return saccades.size(); },
                  [this, &o, mode](int k) {
                      // Signal r sits in track slot 2 * r, so slots 0 and 2 are the right eye's
                      // horizontal and vertical signals; slot 1 is the plot titled in units per
                      // second.
                      return SaccadeExport::sampleLines(o, mode, k, saccades.at(k),
                                                        tracks.at(0).samples,
                                                        tracks.at(2).samples);
                  });
}

void SaccadeCenter::on_actionFileExportLabels_triggered()
{
    const BusyGuard busy(this);
    // Goes to chooseExportFile() directly, because a label file has no separator that could clash.
    const QString path
        = chooseExportFile(tr("labels"), tr("Vexa labels file (*.lab)"), QStringLiteral("lab"));
    if (path.isEmpty())
        return;
    SaccadeExport::LabelOptions o;
    o.onSignal = settings.export_labels_on_signal;
    o.saccadeColor = settings.export_labels_color;
    o.blinkColor = settings.export_blink_labels_color;
    // The labels are made whole before the file is written.
    const QString noMemory = tr("There is not enough memory for the labels of the saccades and "
                                "blinks.");
    MemoryReservation memory;
    // An empty answer means the memory is granted; other text is the reason, shown beneath the
    // general message.
    const QString refusal = MemoryCheck::reserve(
        memory, SaccadeExport::labelsBytes(o, saccHeader, saccades.size(), blinks.size()));
    if (!refusal.isEmpty()) {
        DialogSeam::warning(this, windowTitle(), noMemory + QLatin1Char('\n') + refusal);
        return;
    }
    // Filled in by labels() with the number of records it had to skip, and reported only once the
    // file is saved.
    int leftOut = 0;
    QString reason;
    bool saved = false;
    // Where the system refuses the labels nonetheless, no file is left and
    // the window goes on.
    const bool allocated = MemoryCheck::allocates([&] {
        // The labels are an argument of save(), so they are complete before it starts; if making
        // them runs out of memory, save() is never entered and `saved` stays false.
        saved = VexaLabel::save(
            path, SaccadeExport::labels(o, saccHeader, saccades, blinks, &leftOut), &reason);
    });
    // Given back before any of the boxes below opens, so it is not held while the user reads.
    memory.release();
    // The order matters: a failed allocation also leaves `saved` false, but has no reason from
    // save() to show, so it must be tested first.
    if (!allocated)
        DialogSeam::warning(this, windowTitle(),
                            noMemory + QLatin1Char('\n') + MemoryCheck::failedAllocationText());
    else if (!saved)
        DialogSeam::warningWithDetail(this, windowTitle(),
                                      tr("Unable to save labels to file %1").arg(path), reason);
    else if (leftOut > 0)
        DialogSeam::warning(this, windowTitle(),
                            tr("%1 saccades and blinks lie past %2 s, the last time a label "
                               "holds, and were left out of the labels file.")
                                .arg(leftOut)
                                .arg(QLocale().toString(VexaLabel::maxTime / 1000.0, 'f', 3)));
}
