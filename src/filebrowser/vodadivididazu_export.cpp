// Exporting one signal of the shown file as text, raw binary or WAV.

#include "busyguard.h"
#include "dialogseam.h"
#include "filewrite.h"
#include "pathhelpers.h"
#include "progressscale.h"
#include "signalexport.h"
#include "sourcecommit.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vodadivididazu.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

constexpr unsigned ReadBuffer = 0x100000;

// The progress of one export: samples written (text, raw) or percent (WAV).
// Events are processed at every step, where Cancel is noticed; the window's
// busy guard keeps a second command from starting inside this one.
class ExportProgress
{
public:
    ExportProgress(QWidget *window, quint64 total, bool percent)
        : m_dialog(window)
        , m_scale(percent ? 100 : total)
        , m_total(total)
        , m_percent(percent)
    {
        m_dialog.setWindowTitle(window->windowTitle());
        m_dialog.setCancelButtonText(VodaDiviDidazu::tr("Cancel"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(0);
        m_dialog.setRange(0, m_scale.maximum());
    }
    void start(const QString &label)
    {
        m_dialog.setLabelText(label);
        m_dialog.setValue(0);
        QCoreApplication::processEvents();
    }
    bool step(quint64 done)
    {
        const quint64 value = m_percent && m_total > 0 ? done * 100 / m_total : done;
        m_dialog.setValue(m_scale.value(value));
        QCoreApplication::processEvents();
        return !m_dialog.wasCanceled();
    }
    SignalExport::Progress callback()
    {
        return [this](quint64 done) { return step(done); };
    }

private:
    QProgressDialog m_dialog;
    ProgressScale m_scale;
    quint64 m_total;
    bool m_percent;
};

} // namespace

void VodaDiviDidazu::on_buttonExport_clicked()
{
    const BusyGuard busy(this);
    VexaHeader header;
    if (!header.load(VexaString(m_sFileName))) {
        warn(tr("Can't read file %1\n%2").arg(m_sFileName, header.lastError().toQString()));
        return;
    }
    int signal;
    const QList<QTreeWidgetItem *> selected = viewSignal->selectedItems();
    if (!selected.isEmpty())
        signal = viewSignal->indexOfTopLevelItem(selected.first());
    else if (viewSignal->topLevelItemCount() == 1)
        signal = 0;
    else
        signal = chooseSignal(header, tr("Select signal to be exported"));
    // The table shows the header of the moment the file was opened.
    if (signal < 0 || unsigned(signal) >= header.signalCount())
        return;

    const QString textFilter = tr("Text file (*.txt)");
    const QString rawFilter = tr("Binary file (*.bin)");
    const QString waveFilter = tr("Wave file (*.wav)");
    QString chosenFilter = m_sFilterSelRaw.isEmpty() ? textFilter : m_sFilterSelRaw;
    QString fileName = DialogSeam::saveFileName(
        this, tr("Select output file name and type"),
        SignalExport::proposedName(m_sFileName, header.signal(unsigned(signal)).shortName.toQString()),
        textFilter + QStringLiteral(";;") + rawFilter + QStringLiteral(";;") + waveFilter,
        &chosenFilter);
    if (fileName.isEmpty())
        return;
    m_sFilterSelRaw = chosenFilter;

    const SignalExport::Format format
        = SignalExport::formatForFilter(chosenFilter, textFilter, rawFilter);
    const QString typed = fileName;
    fileName = withDefaultSuffix(fileName, SignalExport::suffix(format));
    if (isSameFile(fileName, m_sFileName)) {
        warn(tr("The output file %1 is the data file being read. Choose another name.")
                 .arg(fileName));
        return;
    }
    // The file dialog asked about the name as typed, not about this one.
    if (fileName != typed && QFileInfo::exists(fileName) && !confirmOverwrite(fileName))
        return;
    switch (format) {
    case SignalExport::Format::Text:
        exportText(fileName, signal);
        break;
    case SignalExport::Format::Raw:
        exportRaw(fileName, signal);
        break;
    case SignalExport::Format::Wave:
        exportWave(fileName, signal);
        break;
    }
}

// Writes the signal into fileName beside any earlier file of that name. A
// finished file replaces the earlier one, a cancelled text export keeps its
// lines, anything else leaves the earlier file as it was; so does a data file
// cut, written or replaced while it was read (reader holds it). The samples
// go through the reader's and the writer's buffers of fixed size, however
// long the signal: no memory figure is asked for.
void VodaDiviDidazu::writeExport(VexaReader &reader, int signal, const QString &fileName,
                                 SignalExport::Format format)
{
    using SignalExport::Format;
    using SignalExport::Result;
    SaveFile out(fileName);
    const QIODevice::OpenMode mode = format == Format::Text
        ? QIODevice::WriteOnly | QIODevice::Text
        : QIODevice::WriteOnly;
    QString refusal;
    if (!openSaveFile(out, mode, &refusal)) {
        warn(tr("Can't open file for writing (%1)!").arg(refusal));
        return;
    }
    reader.setBufferSize(ReadBuffer);
    // Text and raw count samples, WAV percent.
    ExportProgress progress(this, SignalExport::sampleTotal(reader.header(), signal),
                            format == Format::Wave);
    Result result = Result::Refused;
    switch (format) {
    case Format::Text:
        progress.start(tr("Exporting as text..."));
        // Numbers in the system's form, which start-up made the default locale.
        result = SignalExport::writeText(reader, signal, out, QLocale(), progress.callback());
        break;
    case Format::Raw:
        progress.start(tr("Exporting as raw..."));
        result = SignalExport::writeRaw(reader, signal, out, progress.callback());
        break;
    case Format::Wave:
        progress.start(tr("Exporting as wave..."));
        result = SignalExport::writeWave(reader, signal, out, progress.callback());
        break;
    }

    const bool keep = result == Result::Done
        || (result == Result::Cancelled && format == Format::Text);
    QString error;
    const SourceCommit commit = commitFromSource(out, keep, reader, &error);
    if (commit == SourceCommit::Committed)
        return;
    const bool changed = commit == SourceCommit::SourceChanged;
    if (changed || result == Result::ReadFailed)
        warn(tr("Can't read file %1\n%2")
                 .arg(m_sFileName, changed ? error : reader.lastError().toQString()));
    else if (keep || result == Result::WriteFailed)
        warn(tr("Can't write file %1 (%2)! The file was not saved.").arg(fileName, error));
}

bool VodaDiviDidazu::openExportSource(VexaReader &reader)
{
    if (reader.setFile(VexaString(m_sFileName), VexaReader::Access::Held))
        return true;
    warn(reader.lastError().toQString());
    return false;
}

void VodaDiviDidazu::exportText(QString fileName, int signal)
{
    VexaReader reader;
    if (!openExportSource(reader))
        return;
    writeExport(reader, signal, fileName, SignalExport::Format::Text);
}

void VodaDiviDidazu::exportRaw(QString fileName, int signal)
{
    VexaReader reader;
    if (!openExportSource(reader))
        return;
    const SignalDescriptor descriptor = reader.header().signal(unsigned(signal));
    if (SignalExport::rawRefusal(descriptor) != SignalExport::Refusal::None) {
        warn(tr("Signal value has no raw binary form (%1, %2 bytes). Can't save as raw.")
                 .arg(QString::fromStdString(valueTypeName(int(descriptor.valueType))))
                 .arg(descriptor.sampleSize));
        return;
    }
    writeExport(reader, signal, fileName, SignalExport::Format::Raw);
}

void VodaDiviDidazu::exportWave(QString fileName, int signal)
{
    VexaReader reader;
    if (!openExportSource(reader))
        return;
    const VexaHeader &header = reader.header();
    switch (SignalExport::waveRefusal(header, signal)) {
    case SignalExport::Refusal::None:
        break;
    case SignalExport::Refusal::NoRawForm:
    case SignalExport::Refusal::NotInteger:
        warn(tr("Signal value is not an integer. Can't save as wave."));
        return;
    case SignalExport::Refusal::TooLongForWave:
        warn(tr("The signal is too long for a wave file: its %1 bytes of samples exceed the "
                "format's 4 GB. Can't save as wave.")
                 .arg(SignalExport::waveFormat(header, signal).dataBytes));
        return;
    case SignalExport::Refusal::RateTooHighForWave:
        warn(tr("The signal's rate of %1 Hz does not fit a wave file. Can't save as wave.")
                 .arg(header.signalFrequency(unsigned(signal))));
        return;
    }
    if (header.signal(unsigned(signal)).sampleSize > 2
        && warn(tr("Size of the signal value is more than to 2 bytes.\nWould you like to continue "
                   "with all values cut down to 2 bytes?"),
                QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    writeExport(reader, signal, fileName, SignalExport::Format::Wave);
}
