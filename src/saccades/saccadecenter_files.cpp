// Saccade files: opening one with its data file, Save and Save As.

#include "busyguard.h"
#include "changedfile.h"
#include "cutoffnotice.h"
#include "dialogseam.h"
#include "eyesignalmemory.h"
#include "filewrite.h"
#include "memorycheck.h"
#include "pathhelpers.h"
#include "progresssteps.h"
#include "saccadecenter.h"
#include "saccadefile.h"
#include "vexaheader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

// An enabled Save action is the mark of unsaved changes, and they are settled before a file is
// chosen. The busy guard is not taken here, because openSaccadeFile() first asks whether another
// run is going and then takes its own.
void SaccadeCenter::on_actionFileOpen_triggered()
{
    if (actionFileSave->isEnabled()
        && !resolveUnsavedChanges(
            tr("   Save changes and open"), tr("   Don't save changes and open"),
            QStringLiteral("file_open.xpm"), tr("   Cancel and go back to the current data")))
        return;
    const QString fileName = DialogSeam::openFileName(
        this, tr("Select file with saccades"), dir_open,
        tr("Vexa saccade file (*.sacc)") + QStringLiteral(";;") + tr("All files (*)"));
    if (fileName.isEmpty())
        return;
    openSaccadeFile(fileName);
}

// Reads the saccade file, finds its data file, fills the tracks from it and checks the records
// against them; rollback.show() then swaps everything into the window. Unsaved changes are not
// asked about here, so a caller must have settled them. Until the rollback is made, a return
// leaves the saccades and tracks untouched.
void SaccadeCenter::openSaccadeFile(const QString &fileName)
{
    // One run at a time: a file asked for during another waits for its end.
    if (BusyGuard::openLater(this, fileName))
        return;
    const BusyGuard busy(this);
    dir_open = QFileInfo(fileName).absolutePath();
    tellOfCutOffSave(this, windowTitle(), fileName);

    // Everything is read into these first; the window changes only when all fit.
    // The stamp is taken before the read: a change while it reads is a change since.
    const FileStamp stamp = FileStamp::of(fileName);
    VexaSaccHeader loaded;
    // The records are read only once their memory is there (a header that
    // cannot be read is refused by the load below).
    quint32 saccadeCount = 0;
    // Both counts start at zero, so if they are not filled in, no memory for records is asked for.
    quint32 blinkCount = 0;
    loaded.recordCounts(VexaString(fileName), &saccadeCount, &blinkCount);
    MemoryReservation recordMemory;
    const QString records
        = MemoryCheck::reserve(recordMemory, SaccadeFile::recordBytes(saccadeCount, blinkCount));
    if (!records.isEmpty()) {
        DialogSeam::warning(this, windowTitle(),
                            tr("There is not enough memory to load the saccades and blinks of "
                               "the file.")
                                + QLatin1Char('\n') + records);
        return;
    }
    const bool read = loaded.load(VexaString(fileName));
    recordMemory.release(); // read, or given up
    if (!read) {
        DialogSeam::warningWithDetail(this, windowTitle(), tr("Failed to load saccades!"),
                                      loaded.lastError.toQString());
        return;
    }

    // Receives the data file name that was looked for; the question shows it without folder and
    // last suffix, so "run.a.vexa" appears as "run.a".
    QString missing;
    QString dataFile = SaccadeFile::locateDataFile(fileName, loaded, &missing);
    if (dataFile.isEmpty()) {
        const auto answer = DialogSeam::warning(
            this, windowTitle(),
            tr("Failed to locate vexa data file (%1)!\nPress OK to locate file manually or "
               "cancel to break.")
                .arg(QFileInfo(missing).completeBaseName()),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
        // A file picked by hand is not compared with the name that was missing; whether it belongs
        // to the saccades is decided by the header and content checks further down.
        dataFile = DialogSeam::openFileName(this, tr("Select vexa data file"), dir_open,
                                            tr("Vexa data file (*.vexa)") + QStringLiteral(";;")
                                                + tr("All files (*)"));
        if (dataFile.isEmpty())
            return;
    }

    // Asked a second time because the data file is a file of its own, found or chosen only now.
    tellOfCutOffSave(this, windowTitle(), dataFile);
    VexaHeader header;
    if (!header.load(VexaString(dataFile))) {
        DialogSeam::warningWithDetail(
            this, windowTitle(),
            withOlderCopies(
                tr("Cannot load vexa data file header - probably this is not valid format"),
                dataFile),
            header.lastError().toQString());
        return;
    }
    if (header.packetCount() < 1 || header.signalCount() == 0) {
        DialogSeam::warning(
            this, windowTitle(),
            withOlderCopies(tr("The vexa data file does not contain any data!"), dataFile));
        return;
    }

    // Every refusal from here puts back the tracks as they were before the
    // channels were assigned, and so does a failure on the way (the system
    // refusing memory), which unwinds the open to where it started.
    RunRollback rollback(*this);
    // What the open asked for, given back before it says why it stopped.
    MemoryReservation eyeMemory;
    // The old tracks are back before the box opens, since the box lets the window repaint. The
    // rollback's destructor puts them back once more on return, which changes nothing.
    const auto restore = [&](const QString &message, const QString &reason = QString()) {
        eyeMemory.release();
        rollback.putBackTracks();
        DialogSeam::warningWithDetail(this, windowTitle(), message, reason);
    };
    // For problems of the two files not matching; lack of memory and read errors go to restore()
    // directly, as they say nothing about the fit.
    const auto refuse = [&](const QString &problem) {
        restore(tr("The saccades do not fit the vexa data file (%1):\n%2")
                    .arg(QFileInfo(dataFile).fileName(), problem));
    };
    // The channels go into the tracks first, because the check and the memory figure below both
    // work from the tracks.
    SaccadeFile::assignChannels(tracks, loaded);
    const QString problem = SaccadeFile::headerProblem(tracks, loaded, header);
    if (!problem.isEmpty()) {
        refuse(problem);
        return;
    }
    // The tracks, and the window's lists of the records read.
    const QString memory = reserveEyeSignalMemory(
        eyeMemory,
        eyeSignalBytes(tracks, header)
            + SaccadeFile::shownBytes(loaded.saccades.size(), loaded.blinks.size()));
    if (!memory.isEmpty()) {
        restore(memory);
        return;
    }

    QProgressDialog progress(tr("Loading eye movement signal..."), tr("Cancel"), 0, 2000, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    BusyGuard::withoutCancel(progress);
    showProgress(progress, 1);
    // Looked up only after headerProblem() has passed the channels: a track without a signal has
    // index -1, which this cast would turn into 4294967295.
    const double samplingRate = header.signalFrequency(unsigned(tracks.at(0).sourceIndex));
    QString reason;
    // Passes true for the stored calibration, where a new detection passes false. The load moves
    // the progress by 1 + int(998 * done / total): half read shows 500, all read shows 999, just
    // below the 1000 set afterwards.
    const QString error = loadEyeSignals(dataFile, header, samplingRate, true, &progress, &reason);
    if (!error.isEmpty()) {
        restore(error, reason);
        return;
    }
    // The tracks are filled; the lists are still to come.
    eyeMemory.lowerTo(SaccadeFile::shownBytes(loaded.saccades.size(), loaded.blinks.size()));
    const int loadedSamples = tracks.at(0).samples.size();
    // This check needs the number of samples really loaded, so it cannot join the header check
    // before the load.
    const QString content = SaccadeFile::contentProblem(loaded, tracksInUse, loadedSamples);
    if (!content.isEmpty()) {
        refuse(content);
        return;
    }
    SaccadeFile::takeSignalRate(loaded, tracks, header);
    // Done before the lists are copied, so the header's records and the window's lists share one
    // order. The new order does not count as an unsaved change.
    const SaccadeFile::Reordered moved = SaccadeFile::putInOrder(loaded);
    if (moved.saccades > 0 || moved.blinks > 0)
        qWarning("Saccade file %s: put in time order (saccades out of order: %d, blinks out of "
                 "order: %d)",
                 qPrintable(fileName), moved.saccades, moved.blinks);
    showProgress(progress, 1000);
    showProgress(progress, 1000, tr("Loading saccades..."));
    // The window works on lists of its own while the header keeps its records; saving copies the
    // saccades shown back into the header.
    const QList<VexaSaccade> newSaccades(loaded.saccades.cbegin(), loaded.saccades.cend());
    const QList<BlinkRecord> newBlinks(loaded.blinks.cbegin(), loaded.blinks.cend());
    eyeMemory.release(); // the lists are made
    showProgress(progress, 1999, tr("Done"));
    showProgress(progress, 2000);
    // Not a refusal: the recording is still shown, and prepareView() then sets the current saccade
    // to -1.
    if (newSaccades.isEmpty())
        DialogSeam::warning(this, windowTitle(), tr("No saccades found!"));

    Shown shown;
    // Swapped rather than copied, so the records are not held twice; `loaded` must not be read
    // after this.
    std::swap(shown.header, loaded);
    shown.saccFileName = fileName;
    // The stamp from before the read, which Save later hands to mayWriteOver() to notice a change
    // made by others.
    shown.saccFileStamp = stamp;
    shown.dataFileName = dataFile;
    shown.saccades = newSaccades;
    shown.blinks = newBlinks;
    shown.sampleCount = loadedSamples;
    // False leaves Save disabled, as the window now shows what the file holds. If preparing the
    // view throws, the rollback swaps the earlier saccades and tracks back.
    rollback.show(shown, false);
}

void SaccadeCenter::on_actionFileSave_triggered()
{
    // A detection leaves this name empty, so its first Save has to ask for one.
    if (saccFileName.isEmpty()) {
        on_actionFileSaveAs_triggered();
        return;
    }
    // Declining returns with Save still enabled, so the changes stay marked as unsaved.
    if (!mayWriteOver(this, windowTitle(), saccFileName, saccFileStamp,
                      tr("The saccade file %1 was changed by another window or program after "
                         "this window opened or saved it.\nSaving replaces its saccades with the "
                         "ones shown here. Would you like to overwrite it?")
                          .arg(saccFileName)))
        return;
    // The header writes its own records, so the saccades shown must be copied into it first.
    saccHeader.saccades.assign(saccades.cbegin(), saccades.cend());
    // On success the stamp is taken anew, or the next Save would mistake this write for another
    // program's change.
    const bool saved = saccHeader.save();
    if (saved)
        saccFileStamp = FileStamp::of(saccFileName);
    else
        DialogSeam::warningWithDetail(
            this, windowTitle(),
            tr("Failed to save saccades (%1)").arg(saccHeader.lastError.toQString()),
            saccHeader.lastReason.toQString());
    // Runs before Save is set, so that the line below has the last word on that action.
    updateActions();
    // A failed save keeps the changes marked, so closing still asks.
    actionFileSave->setEnabled(!saved);
}

void SaccadeCenter::on_actionFileSaveAs_triggered()
{
    // Suggests the recording's name without its suffix, in the folder last used: "rec.vexa" gives
    // "rec".
    const QString chosen = DialogSeam::saveFileName(
        this, tr("Select output file name"),
        dir_open + QStringLiteral("/") + QFileInfo(dataFileName).completeBaseName(),
        tr("Vexa saccade file (*.sacc)"));
    if (chosen.isEmpty())
        return;
    dir_open = QFileInfo(chosen).absolutePath();
    // From here on the checks and the save use this name, which may differ from the one chosen.
    const QString target = SaccadeFile::saveName(chosen);
    if (isSameFile(target, dataFileName)) {
        DialogSeam::warning(this, windowTitle(),
                            tr("Unable to save saccades (%1)")
                                .arg(tr("the saccades cannot replace their own data file")));
        return;
    }
    // The dialog asked about the name it was given, not the one with the suffix.
    if (target != chosen && QFileInfo::exists(target)
        && DialogSeam::question(this, windowTitle(),
                                tr("%1 already exists.\nDo you want to replace it?")
                                    .arg(QFileInfo(target).fileName()))
            != QMessageBox::Yes)
        return;

    saccHeader.saccades.assign(saccades.cbegin(), saccades.cend());
    saccHeader.blinks.assign(blinks.cbegin(), blinks.cend());
    // Kept because setDataFile() changes the header before it is known whether the file can be
    // written.
    const VexaString previousAbsolute = saccHeader.dataFile(true);
    const VexaString previousRelative = saccHeader.dataFile(false);
    const QString dataPath = QFileInfo(dataFileName).absoluteFilePath();
    // The relative path is counted from the saccade file, so it can be made only once the target
    // is settled.
    saccHeader.setDataFile(VexaString(dataPath), VexaString(relativeFilePath(target, dataPath)));
    if (!saccHeader.saveAs(VexaString(target))) {
        DialogSeam::warningWithDetail(
            this, windowTitle(),
            tr("Unable to save saccades (%1)").arg(saccHeader.lastError.toQString()),
            saccHeader.lastReason.toQString());
        // The header names its former data file again, while the window keeps its old file name,
        // stamp and Save state.
        saccHeader.setDataFile(previousAbsolute, previousRelative);
        return;
    }
    // Taken over only after the write succeeded; a later Save goes to this file and compares it
    // with the new stamp.
    saccFileName = target;
    saccFileStamp = FileStamp::of(target);
    labelSaccFile->setText(target);
    updateActions();
    actionFileSave->setEnabled(false);
}
