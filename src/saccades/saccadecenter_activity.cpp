// The saccadic activity indexes as a new data file, with copies of chosen
// signals of the eye-movement data file.

#include "activityindex.h"
#include "busyguard.h"
#include "dialogseam.h"
#include "memorycheck.h"
#include "progresssteps.h"
#include "saccadecenter.h"
#include "saccadefile.h"
#include "selectsignal.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QProgressDialog>
#include <climits>
#include <optional>

// Computes the activity series from the window's saccade list and writes it, with copies of source
// signals if wanted, to a file the user chooses. The path and the description are asked for first,
// and a cancel at either ends the run before anything is computed. The series is then built in
// memory, the signals to copy are picked and their file is opened, and ActivityIndex::write()
// receives all of these together. From there its outcome alone decides the message shown, unless
// an allocation failed. The saccade list and the tracks are only read.
void SaccadeCenter::on_actionFileExportVexa_triggered()
{
    const BusyGuard busy(this);
    const QString path
        = chooseExportFile(tr("stat"), tr("Vexa data file (*.vexa)"), QStringLiteral("vexa"));
    if (path.isEmpty())
        return;

    // The description names the data file the saccade file names, found as
    // opening finds it.
    const QString dataName = SaccadeFile::locateDataFile(saccFileName, saccHeader, nullptr);
    // The data file is named only when the setting asks for it and the file was located; otherwise
    // the proposed text names the saccade file, so it still has a source in it.
    const bool namesData = settings.default_comment && !dataName.isEmpty();
    bool ok = false;
    const QString description = DialogSeam::getText(
        this, windowTitle(), tr("Enter additional information"),
        tr("Saccadic activity indexes from %1").arg(namesData ? dataName : saccFileName), &ok);
    if (!ok)
        return;

    // Negative settings become 0 before the cast; without qMax a stored -1 would turn into
    // 4294967295 as a quint32.
    const quint32 window = quint32(qMax(0, settings.export_vexa_window));
    const quint32 update = quint32(qMax(0, settings.export_vexa_update));
    // The series is made whole; the file is written from it a packet at a
    // time. Where the system refuses either nonetheless, no file is left and
    // the window goes on.
    const QString noMemory = tr("There is not enough memory for the saccadic activity indexes.");
    // Used for both allocating steps, the building of the series and the writing of the file, so
    // both report a failed allocation in the same words.
    const auto refuseFailedAllocation = [this, &noMemory] {
        DialogSeam::warning(this, windowTitle(),
                            noMemory + QLatin1Char('\n') + MemoryCheck::failedAllocationText());
    };
    // The room is reserved before the series is built, so a series that is too large is refused
    // here with its own reason. The estimate and the construction use the same saccades and the
    // same msPerSample().
    MemoryReservation memory;
    const QString refusal
        = MemoryCheck::reserve(memory, ActivityIndex::Series::bytes(saccades, msPerSample()));
    if (!refusal.isEmpty()) {
        DialogSeam::warning(this, windowTitle(), noMemory + QLatin1Char('\n') + refusal);
        return;
    }
    // The optional lets the series be constructed inside the guarded lambda and still outlive it.
    // It stays empty when the allocation fails, so it may be dereferenced only after the check of
    // allocated.
    std::optional<ActivityIndex::Series> made;
    const bool allocated = MemoryCheck::allocates(
        [&] { made.emplace(saccades, msPerSample(), saccHeader.durationMs, window, update); });
    memory.release(); // filled, or given back
    if (!allocated) {
        refuseFailedAllocation();
        return;
    }
    ActivityIndex::Series &series = *made;
    if (!series.error().isEmpty()) {
        DialogSeam::warning(this, windowTitle(), series.error());
        return;
    }

    std::vector<ActivityIndex::CopiedSignal> copied;
    VexaHeader source;
    // A data file that is unnamed, gone or unreadable does not stop the export: the signal choice
    // is skipped and the indexes are written alone. Cancelling the selection dialog has the same
    // effect.
    if (!dataFileName.isEmpty() && QFileInfo::exists(dataFileName)
        && source.load(VexaString(dataFileName))) {
        SelectSignal select(this);
        select.setCommand(tr("Select additional signals to be exported"));
        select.setDataFile(dataFileName);
        select.setSelectionMode(QAbstractItemView::MultiSelection);
        select.setHeader({tr("Signal name")}, {true});
        // Every signal is added, in file order, because the selected ids are used below as
        // zero-based signal indexes. Only the displayed number starts at 1: signal 0 is listed as
        // "1.".
        for (unsigned i = 0; i < source.signalCount(); ++i)
            select.addItem(QStringLiteral("%1.   %2").arg(i + 1).arg(source.signal(i).name.toQString()));
        if (DialogSeam::exec(&select) == QDialog::Accepted) {
            QStringList tooSlow;
            for (int id : select.selectedIds()) {
                const unsigned i = unsigned(id);
                ActivityIndex::CopiedSignal c;
                // A signal that cannot supply a sample for each update step is left out and named
                // in one warning after the loop; the others are still copied.
                if (ActivityIndex::copiedSignal(source, i, update, &c))
                    copied.push_back(c);
                else
                    tooSlow << source.signal(i).name.toQString();
            }
            if (!tooSlow.isEmpty())
                DialogSeam::warning(this, windowTitle(),
                                    tr("These signals have less than one sample per update time "
                                       "of %1 ms and are not copied:\n%2")
                                        .arg(update)
                                        .arg(tooSlow.join(QLatin1Char('\n'))));
        }
    }

    // Without signals to copy the data file is not needed.
    VexaReader reader;
    if (!copied.empty()) {
        // Setting the file and checking its integrity both come before the output is written, so a
        // source that fails either ends the run here.
        if (!reader.setFile(VexaString(dataFileName), VexaReader::Access::Held)
            || !reader.checkIntegrity()) {
            DialogSeam::warning(this, windowTitle(),
                                tr("Cannot open additional signals file \"%1\" (%2)")
                                    .arg(dataFileName, reader.lastError().toQString()));
            return;
        }
        reader.setReadSize(5242880);
    }

    const VexaHeader header
        = ActivityIndex::outputHeader(description, tr("VexaManager - SaccadeCenter module"), copied,
                                      update, series.stepCount());
    // QProgressDialog counts in int while steps are quint32, so the range is capped: 3000000000
    // steps give a range of 2147483647. The callback below caps the packet number at the same
    // range, which keeps the bar from passing its end.
    const int range = int(qMin<quint32>(series.stepCount(), INT_MAX));
    QProgressDialog progress(tr("Writing Vexa data file..."), tr("Abort"), 0, range, this);
    QString error;
    // This start value stands if an allocation fails before write() returns. The message is still
    // the memory one, because written is tested ahead of outcome below.
    ActivityIndex::Outcome outcome = ActivityIndex::Outcome::WriteFailed;
    const bool written = MemoryCheck::allocates([&] {
        outcome = ActivityIndex::write(
            path, header, series, copied, &reader,
            [&progress, range](quint32 packet) {
                // Returning false is how the Abort button reaches write(), which then reports
                // Cancelled.
                showProgress(progress, int(qMin<quint32>(packet, quint32(range))));
                return !progress.wasCanceled();
            },
            &error);
    });
    // After a cancel the bar is left where it stopped, and no branch below shows a message, since
    // the user asked for the end.
    if (outcome != ActivityIndex::Outcome::Cancelled)
        progress.setValue(range);
    progress.close();
    reader.close();
    if (!written)
        refuseFailedAllocation();
    else if (outcome == ActivityIndex::Outcome::OpenFailed)
        DialogSeam::warning(this, windowTitle(), tr("Cannot open \"%1\" for writing").arg(path));
    else if (outcome == ActivityIndex::Outcome::WriteFailed)
        DialogSeam::warning(this, windowTitle(),
                            tr("Cannot write \"%1\" (%2)").arg(path, error));
    else if (outcome == ActivityIndex::Outcome::ReadFailed)
        DialogSeam::warningWithDetail(
            this, windowTitle(),
            tr("The file %1 changed while it was read.").arg(QFileInfo(dataFileName).fileName()),
            error);
}
