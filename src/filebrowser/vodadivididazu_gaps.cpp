// Gap filling: a copy of the shown file with the packets missing from a
// counter sequence interpolated. The shown file is only read, through one
// open file from its header to the copy's end.

#include "busyguard.h"
#include "dialogseam.h"
#include "filewrite.h"
#include "packetgapfill.h"
#include "pathhelpers.h"
#include "progressscale.h"
#include "sourcecommit.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vodadivididazu.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

void VodaDiviDidazu::on_buttonFillGaps_clicked()
{
    const BusyGuard busy(this);
    // Held while the user answers too: what is asked and copied is one file.
    VexaReader reader;
    if (!reader.setFile(VexaString(m_sFileName), VexaReader::Access::Held)) {
        warn(tr("Failed to open file")
             + QStringLiteral(" %1\n%2").arg(m_sFileName, reader.lastError().toQString()));
        return;
    }
    const VexaHeader &header = reader.header();

    const int counter = chooseSignal(header, tr("Select packet counter signal"));
    if (counter < 0)
        return;
    if (header.signal(unsigned(counter)).samplesPerPacket == 0) {
        warn(tr("The signal %1 has no samples to count packets by.")
                 .arg(header.signal(unsigned(counter)).name.toQString()));
        return;
    }

    // The input offers no max value beyond what the counter can count to.
    const quint64 range = PacketGapFill::counterRange(header, counter);
    const int largest = int(qMin<quint64>(range, 100000));
    bool ok = false;
    const int entered = DialogSeam::getInt(this, windowTitle(), tr("Enter counter max value"),
                                           int(qMin<quint64>(m_nCounterSize, quint64(largest))), 1,
                                           largest, 100000, &ok);
    if (!ok)
        return;
    m_nCounterSize = quint32(qBound(1, entered, 100000));
    const quint32 modulus = m_nCounterSize;
    const QString nothingSaved = QLatin1Char('\n') + tr("Nothing was saved.");
    const auto beyondCounter = [&] {
        warn(tr("The counter %1 holds only %2 values, 0 to %3: a counter max value above %2 "
                "would read each of its wraps as lost packets.")
                 .arg(header.signal(unsigned(counter)).name.toQString())
                 .arg(range)
                 .arg(range - 1)
             + nothingSaved);
    };
    if (modulus > range) {
        beyondCounter();
        return;
    }

    const QString dataFilter = tr("Vexa data file (*.vexa)");
    QString chosenFilter = dataFilter;
    QString destination = DialogSeam::saveFileName(
        this, tr("Select destination file name"),
        besideFile(m_sFileName, tr("_gaps_filled") + QStringLiteral(".vexa")),
        dataFilter + QStringLiteral(";;") + tr("All files (*)"), &chosenFilter);
    if (destination.isEmpty())
        return;
    if (chosenFilter == dataFilter)
        destination = withDefaultSuffix(destination, QStringLiteral("vexa"));
    if (isSameFile(destination, m_sFileName)) {
        warn(tr("The output file %1 is the data file being read. Choose another name.")
                 .arg(destination));
        return;
    }
    if (QFileInfo::exists(destination) && !confirmOverwrite(destination))
        return;

    // Written beside the destination and renamed into place only when complete.
    SaveFile out(destination);
    QString refusal;
    if (!openSaveFile(out, QIODevice::WriteOnly, &refusal)) {
        warn(tr("Can't open destination file %1 for writing (%2)").arg(destination, refusal));
        return;
    }

    const ProgressScale scale(header.packetCount());
    QProgressDialog progress(tr("Filling packet gaps"), tr("Abort"), 0, scale.maximum(), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // A jump of more than half the counter's range reads as well as a long
    // dropout as a step back: the user knows which. The question is asked
    // over the progress, shown first: a progress shown later by its own timer
    // would cover the question and, being modal to the window, block it.
    // No is the default: Enter alone invents no packets (a wrong counter
    // maximum asks at every wrap of the counter).
    const auto fillLongJump = [&](quint32 packet, quint32 previous, quint32 current,
                                  const PacketGapFill::CounterStep &step) {
        const quint32 lost = step.gap - 1;
        progress.show();
        return DialogSeam::message(
                   QMessageBox::Question, &progress, windowTitle(),
                   tr("The counter jumps from %1 to %2 in packet %3, more than half of its range "
                      "(%4): either %5 packets were lost or it stepped back by %6. Fill %5 lost "
                      "packets?")
                       .arg(previous)
                       .arg(current)
                       .arg(packet)
                       .arg(modulus)
                       .arg(lost)
                       .arg(modulus - step.gap),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Qt::PlainText)
            == QMessageBox::Yes;
    };
    const PacketGapFill::Outcome outcome = PacketGapFill::fill(
        reader, out, counter, modulus,
        [&](quint32 packet) {
            progress.setValue(scale.value(packet));
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        },
        fillLongJump);
    progress.setValue(scale.maximum());

    using PacketGapFill::Outcome;
    QString error;
    const SourceCommit commit
        = commitFromSource(out, outcome.kind == Outcome::Done, reader, &error);
    if (commit == SourceCommit::SourceChanged) {
        warn(tr("Can't read file %1\n%2").arg(m_sFileName, error) + nothingSaved);
        return;
    }
    if (commit == SourceCommit::Committed) {
        DialogSeam::message(QMessageBox::Information, this, windowTitle(),
                            tr("Gaps in data filled and saved successfully!") + QLatin1Char('\n')
                                + tr("Destination file %1").arg(destination) + QLatin1Char('\n')
                                + tr("Added %1 packets.").arg(outcome.addedPackets),
                            QMessageBox::Ok, QMessageBox::NoButton, Qt::PlainText);
        return;
    }
    switch (outcome.kind) {
    case Outcome::Aborted:
        break;
    case Outcome::Declined:
        warn(tr("The jump at packet %1 was not filled.").arg(outcome.packet) + nothingSaved);
        break;
    case Outcome::BeyondCounter:
        beyondCounter();
        break;
    case Outcome::Done:
    case Outcome::WriteFailed:
        warn(tr("Can't write file %1 (%2)! The file was not saved.").arg(destination, error));
        break;
    case Outcome::HeaderWriteFailed:
        warn(tr("Failed to update data header with new packet number in destination file %1 "
                "(%2)")
                 .arg(destination, error)
             + nothingSaved);
        break;
    case Outcome::NoCounterSamples:
        warn(tr("The signal %1 has no samples to count packets by.")
                 .arg(header.signal(unsigned(counter)).name.toQString()));
        break;
    case Outcome::PacketsTooLarge:
        warn(tr("The packets of %1 are too large to be filled (%2 bytes each).")
                 .arg(m_sFileName)
                 .arg(header.frameSize()));
        break;
    case Outcome::ReadFailed:
        warn(tr("Can't read packet %1 of file %2.").arg(outcome.packet).arg(m_sFileName)
             + nothingSaved);
        break;
    case Outcome::OutOfRange:
        warn(tr("The counter value %1 in packet %2 is not below the counter max value %3.")
                 .arg(PacketGapFill::counterReading(header, counter, outcome.current))
                 .arg(outcome.packet)
                 .arg(modulus)
             + nothingSaved);
        break;
    case Outcome::TooManyPackets:
        warn(tr("Filling the gaps up to packet %1 would give more packets than a data file can "
                "hold.")
                 .arg(outcome.packet)
             + nothingSaved);
        break;
    }
}
