// Opening a data file: the integrity check, the repair offer and what the
// window shows of the header.

#include "busyguard.h"
#include "cutoffnotice.h"
#include "datafileinfo.h"
#include "filewrite.h"
#include "lockwaiting.h"
#include "packetcountrepair.h"
#include "pathhelpers.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vodadivididazu.h"

#include <QFileInfo>

namespace {

// Why the plan allows no repair, for the log; empty when it does.
QString repairRefusal(const PacketCountRepair &plan, const QString &fileName)
{
    // repairFile takes an empty text as leave to write, so an outcome that forbids the repair must
    // return a text here. Having no default case lets the compiler point out an outcome that was
    // added but not handled.
    switch (plan.outcome) {
    case PacketCountRepair::Repairable:
        break;
    case PacketCountRepair::ZeroFileSize:
        return QStringLiteral("zero file size for %1").arg(fileName);
    case PacketCountRepair::NoPacketSize:
        return QStringLiteral("no signals in the header of %1").arg(fileName);
    // A file shorter than its header claims is refused; the count is not lowered to match what is
    // left.
    case PacketCountRepair::LessDataThanDeclared:
        return QStringLiteral("real data size (%1) is smaller than size declared in the header "
                              "(%2), cannot repair file (%3)")
            .arg(QString::number(plan.dataSize), QString::number(plan.declaredSize), fileName);
    case PacketCountRepair::NoWholePacket:
        return QStringLiteral("no calculated frames for the file %1").arg(fileName);
    case PacketCountRepair::CountTooLarge:
        return QStringLiteral("calculated number of packets (%1) does not fit the header, cannot "
                              "repair file (%2)")
            .arg(QString::number(plan.packets), fileName);
    }
    return QString();
}

// What the data core found wrong with the header of the file: the reader
// only says that it could not load it.
QString headerProblem(const QString &fileName)
{
    // A separate load, made just to get the reason. The result is empty when the header loads
    // after all, for instance when the reader failed for some other cause.
    VexaHeader header;
    return header.load(VexaString(fileName)) ? QString() : header.lastError().toQString();
}

} // namespace

// The members and widgets change only at the end, after the last refusal. A file refused on the
// way therefore leaves an earlier, different file on show, while forgetIfShown empties the window
// if the refused file is the one shown.
void VodaDiviDidazu::openFile(const QString &fileName)
{
    // Its questions and a repair's wait for another run's lock let events
    // through: nothing may close the window or start inside the open.
    const BusyGuard busy(this);
    // Before anything is asked of it, a repair included.
    tellOfCutOffSave(this, windowTitle(), fileName);
    const VexaString path(fileName);
    VexaReader reader;
    // A file that cannot be read, or whose header has no signals to count,
    // check and time packets by, gets a message and is not shown.
    const auto readHeader = [&]() {
        // Runs once at the start and again after the repair question, opening the file by its path
        // each time. Both refusals warn the user here, so the callers need no message box of their
        // own.
        if (!reader.setFile(path)) {
            warn(withOlderCopies(
                     tr("Can't open file %1\n%2").arg(fileName, reader.lastError().toQString()),
                     fileName),
                 headerProblem(fileName));
            return false;
        }
        if (reader.header().frameSize() == 0) {
            warn(withOlderCopies(
                tr("The file %1 has no signals in its header, so it holds no data to show.")
                    .arg(fileName),
                fileName));
            return false;
        }
        return true;
    };
    if (!readHeader()) {
        forgetIfShown(fileName);
        return;
    }

    // Turns false when the user declines the repair or the file has no packets. Neither is a
    // refusal: the header is still shown, with the data commands disabled.
    bool valid = true;
    if (!reader.checkIntegrity()) {
        // The file is not held open while the user decides.
        reader.close();
        const QMessageBox::StandardButton answer
            = warn(withOlderCopies(tr("The file you are trying to open is the valid vexa data "
                                      "file, which seems to be corrupted.\nWould you like the "
                                      "VodaDiviDidazu to repair it?"),
                                   fileName),
                   QMessageBox::Yes | QMessageBox::No);
        // An answer other than Yes, closing the box included, leaves the file as it is and goes on
        // to show it.
        if (answer == QMessageBox::Yes) {
            QString problem;
            bool changed = false;
            if (!repairFile(fileName, &problem, &changed)) {
                // A refusal like any other: the header of a file that cannot
                // be repaired describes data the file does not hold.
                warn(withOlderCopies(
                         changed ? tr("Can't repair file \"%1\": writing the new packet count "
                                      "into its header failed, so the file may have changed.")
                                       .arg(fileName)
                                 : tr("Can't repair file \"%1\"!").arg(fileName),
                         fileName),
                     problem);
                forgetIfShown(fileName);
                return;
            }
            warn(tr("The corrupted file has been succesfully repaired!"));
        } else {
            valid = false;
        }
        // Read the header anew: a repair changed it. The file may also have
        // gone or changed meanwhile.
        if (!readHeader()) {
            // readHeader has already told the user, so this is for the log. It can be reached
            // after a declined repair too, because the file was closed for the question in either
            // case.
            qWarning("VodaDiviDidazu::onOpen() - can't open file \"%s\" after header correction!",
                     qPrintable(fileName));
            forgetIfShown(fileName);
            return;
        }
    }

    // Tested on the header as read last: a count of 0 that the repair raised to 500 passes here.
    if (reader.header().packetCount() == 0) {
        warn(withOlderCopies(tr("The file does not contain any data!"), fileName));
        valid = false;
    }
    // Both members are set before updateButtons, which derives the button states from them.
    m_bFileValid = valid;
    m_sFileName = fileName;
    setWindowTitle(tr("File browser") + QStringLiteral(" - ") + fileName);
    showHeader(reader.header());
    updateButtons();
}

void VodaDiviDidazu::forgetIfShown(const QString &fileName)
{
    // What the window shows of it is no longer what the file holds.
    if (!isSameFile(fileName, m_sFileName))
        return;
    // fileName may refer to m_sFileName itself, so it must not be read after this. The empty name
    // is also what updateButtons takes as no file shown.
    m_sFileName.clear();
    m_bFileValid = false;
    setWindowTitle(tr("File browser"));
    for (QLabel *label :
         {labelProgram, labelCount, labelFileVersion, labelTime, labelDate, labelTotalTime})
        label->clear();
    editNotes->clear();
    treeTechnicalParameters->clear();
    // QTreeWidget::clear removes the rows but keeps the header labels set in the constructor.
    viewSignal->clear();
    updateButtons();
}

void VodaDiviDidazu::showHeader(const VexaHeader &header)
{
    labelProgram->setText(header.storingProgram().toQString());
    labelCount->setText(QString::number(header.packetCount()));
    labelFileVersion->setText(QString::number(header.version()));
    labelTime->setText(header.timeString().toQString());
    labelDate->setText(storingDateText(header.year(), header.month(), header.day()));
    // Set as plain text, so that notes containing tags appear as written.
    editNotes->setPlainText(header.description().toQString());

    // Without this the rows of the file shown before would stay above the new ones.
    treeTechnicalParameters->clear();
    const QVector<TechnicalParameter> parameters
        = technicalParameterRows(header.technicalParameters().toQString());
    for (const TechnicalParameter &parameter : parameters) {
        auto *item = new QTreeWidgetItem(treeTechnicalParameters);
        item->setText(0, parameter.first);
        item->setText(1, parameter.second);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    treeTechnicalParameters->resizeColumnToContents(0);
    treeTechnicalParameters->resizeColumnToContents(1);
    // Leaves a gap between the names and the right-aligned values: a name column fitted to 80
    // pixels becomes 100.
    treeTechnicalParameters->setColumnWidth(0, treeTechnicalParameters->columnWidth(0) + 20);

    labelTotalTime->setText(durationText(header.framePeriod(), header.packetCount()));

    // One entry for each of the nine columns named in the constructor, in the same order. The row
    // loop below indexes this array by text position, so signalRowTexts must not give more than
    // nine texts unless this grows too.
    static const Qt::Alignment alignments[9]
        = {Qt::AlignLeft | Qt::AlignVCenter,    Qt::AlignHCenter | Qt::AlignVCenter,
           Qt::AlignRight | Qt::AlignVCenter,   Qt::AlignRight | Qt::AlignVCenter,
           Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
           Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
           Qt::AlignRight | Qt::AlignVCenter};
    viewSignal->clear();
    SignalDescriptor signal;
    // Ends at the first index getSignal refuses. Appending in index order keeps row i equal to
    // signal i, which the export command relies on.
    for (unsigned i = 0; header.getSignal(i, signal); ++i) {
        const QStringList texts = signalRowTexts(signal);
        auto *item = new QTreeWidgetItem(viewSignal, texts);
        for (int column = 0; column < texts.size(); ++column)
            item->setTextAlignment(column, alignments[column]);
    }
    // Fitting to the contents replaces the widths restored by readSettings, and closing the window
    // then stores the widths as they stand.
    for (int column = 0; column < viewSignal->columnCount(); ++column)
        viewSignal->resizeColumnToContents(column);
}

// Loads the header, compares it with the file's size and writes the new count only if the plan
// allows it. Each failure sets refusal, and detail where more is known, and falls through to the
// common end.
bool VodaDiviDidazu::repairFile(QString fileName, QString *problem, bool *changed)
{
    // Cleared before any work, so the caller gets a defined value on success and on the early
    // failures as well.
    if (changed)
        *changed = false;
    VexaHeader header;
    QString refusal;
    QString detail;
    if (!header.load(VexaString(fileName))) {
        detail = header.lastError().toQString();
        warn(tr("Failed to load data header from file %1").arg(fileName), detail);
        refusal = QStringLiteral("can't load header for file %1").arg(fileName);
    } else {
        // With a header of 512 bytes, packets of 100 and a file of 10512, the length gives 100
        // packets; a header that says 90 counts too few. QFileInfo gives size 0 for a file that
        // has vanished since the load.
        const PacketCountRepair plan
            = planPacketCountRepair(quint64(QFileInfo(fileName).size()), header.headerSize(),
                                    header.frameSize(), header.packetCount());
        refusal = repairRefusal(plan, fileName);
        if (refusal.isEmpty()) {
            QString reason;
            // Waiting for the lock lets events through; openFile holds the busy guard during that
            // time, this method takes none itself.
            const RecordingLock::Waiting waiting = waitingShownIn(
                this,
                tr("Another run of the program is writing the file %1.\nThe repair goes "
                   "on once it has finished.")
                    .arg(fileName));
            // The count is narrowed to 32 bits here; a plan whose count does not fit the header
            // was turned away above as CountTooLarge.
            switch (writePacketCount(fileName, header, quint32(plan.packets), &reason, waiting)) {
            case PacketCountWrite::Written:
                return true;
            case PacketCountWrite::OpenFailed:
                refusal = QStringLiteral("can't open file %1").arg(fileName);
                detail = QStringLiteral("%1 (%2)").arg(refusal, reason);
                break;
            case PacketCountWrite::WriteFailed:
                refusal = QStringLiteral("can't save corrected header to file %1").arg(fileName);
                break;
            // Kept apart from WriteFailed because the file may no longer be as it was: changed
            // makes openFile say so in its warning.
            case PacketCountWrite::MayHaveChanged:
                refusal = QStringLiteral("writing the corrected packet count (%1) into the header "
                                         "of file %2 failed, so the file may have changed")
                              .arg(plan.packets)
                              .arg(fileName);
                detail = QStringLiteral("%1 (%2)").arg(refusal, reason);
                if (changed)
                    *changed = true;
                break;
            }
        }
    }
    qDebug("VodaDiviDidazu::repairFile(QString) - %s", qPrintable(refusal));
    // The detail is preferred because it carries the underlying reason; refusal stands in when
    // there is none, so problem is not left empty after a failure.
    if (problem)
        *problem = detail.isEmpty() ? refusal : detail;
    return false;
}
