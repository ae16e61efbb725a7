// The signal statistics of a period selected in the noise statistics mode.

#include "dialogseam.h"
#include "memorycheck.h"
#include "reviewframe.h"
#include "signalstatistics.h"
#include "sigstatdlg.h"
#include "windowsettings.h"

namespace {

const QString PosKey = QStringLiteral("sig_stat_pos");
const QString SizeKey = QStringLiteral("sig_stat_size");

// The getter has to match the type the plot holds. A new data type needs a case here and in
// statisticsBytes(): without them the dialog gets no samples and the estimate is 0 bytes.
void giveSamples(SigStatDlg &dialog, const Plot &plot)
{
    switch (plot.dataType()) {
    case Plot::Int8:
        dialog.setData(plot.getDataInt8());
        break;
    case Plot::UInt8:
        dialog.setData(plot.getDataUInt8());
        break;
    case Plot::Int16:
        dialog.setData(plot.getDataInt16());
        break;
    case Plot::UInt16:
        dialog.setData(plot.getDataUInt16());
        break;
    case Plot::Int32:
        dialog.setData(plot.getDataInt32());
        break;
    case Plot::UInt32:
        dialog.setData(plot.getDataUInt32());
        break;
    case Plot::Int64:
        dialog.setData(plot.getDataInt64());
        break;
    case Plot::UInt64:
        dialog.setData(plot.getDataUInt64());
        break;
    case Plot::Float:
        dialog.setData(plot.getDataFloat());
        break;
    case Plot::Double:
        dialog.setData(plot.getDataDouble());
        break;
    }
}

// The bytes the statistics of samples [first, last] of the plot's type hold.
quint64 statisticsBytes(const Plot &plot, int first, int last)
{
    using SignalStatistics::statisticsBytes;
    // The using declaration hides this function inside its own body, so the calls below reach the
    // template in SignalStatistics and do not recurse.
    switch (plot.dataType()) {
    case Plot::Int8:
        return statisticsBytes<qint8>(first, last);
    case Plot::UInt8:
        return statisticsBytes<quint8>(first, last);
    case Plot::Int16:
        return statisticsBytes<qint16>(first, last);
    case Plot::UInt16:
        return statisticsBytes<quint16>(first, last);
    case Plot::Int32:
        return statisticsBytes<qint32>(first, last);
    case Plot::UInt32:
        return statisticsBytes<quint32>(first, last);
    case Plot::Int64:
        return statisticsBytes<qint64>(first, last);
    case Plot::UInt64:
        return statisticsBytes<quint64>(first, last);
    case Plot::Float:
        return statisticsBytes<float>(first, last);
    case Plot::Double:
        return statisticsBytes<double>(first, last);
    }
    return 0;
}

// The sample at a time, within the signal's n samples.
int sampleAt(double seconds, double msPerSample, int n)
{
    // A time of 2.5 s at 4 ms per sample gives 2500 / 4 = 625.
    const double index = seconds * 1000.0 / msPerSample;
    // Negated so that a NaN, as from 0 / 0, ends here too and is not converted to an int.
    if (!(index > 0.0))
        return 0;
    // Compared as doubles before the conversion, because an index beyond the range of int must not
    // be cast to it.
    if (index >= double(n))
        return n - 1;
    // Rounding can still reach n: with 1000 samples, 999.6 rounds to 1000 and is brought back to
    // 999.
    return qMin(int(qRound64(index)), n - 1);
}

} // namespace

// Turns the two times into sample indices, reserves memory for the statistics, fills the dialog
// and only then shows it. A signal index outside the recording, or one without a sample interval,
// is ignored.
void ReviewFrame::showSignalStatistics(int signal, double startSec, double endSec)
{
    if (!isSignalIndex(signal) || signal >= m_msPerSample.size())
        return;
    const Plot *plot = m_pPlot->plot(signal);
    const int n = plot->dataSize();
    // Without samples there is no stretch to show.
    if (n <= 0)
        return;

    const double ms = m_msPerSample.at(signal);
    const int first = sampleAt(startSec, ms, n);
    const int last = sampleAt(endSec, ms, n);
    const QString noMemory = tr("There is not enough memory for the signal statistics.");
    // A long stretch's derivative is held whole while the dialog is open.
    MemoryReservation memory;
    // The estimate follows from the sample type and the stretch, and is reserved before the dialog
    // exists. An empty text means that the memory was granted; otherwise the text gives the reason
    // for the warning.
    const QString refusal = MemoryCheck::reserve(memory, statisticsBytes(*plot, first, last));
    if (!refusal.isEmpty()) {
        DialogSeam::warning(this, windowTitle(), noMemory + QLatin1Char('\n') + refusal);
        return;
    }
    SigStatDlg dialog(this);
    placeDialog(&dialog, settingsGroup(), PosKey, SizeKey);
    // Both end samples count: samples 100 to 349 at 4 ms are 250 samples, or 1 s.
    const double duration = (double(last) - first + 1.0) * ms / 1000.0;
    const SignalDescriptor &d = m_signals.at(signal);
    // Where the system refuses the derivative nonetheless, the dialog is not
    // shown and the window goes on.
    const bool allocated = MemoryCheck::allocates([&] {
        dialog.setSignalInfo(d.name.toQString(), first, last, duration, d.calibrated, d.calibFactor,
                             d.calibOffset, plot->calibUse());
        dialog.setUseCalib(m_options.sigStatUseCalib);
        // Only a range above 0 is handed over; otherwise the dialog keeps its own.
        if (signal < m_sigStatRanges.size() && m_sigStatRanges.at(signal) > 0.0)
            dialog.setUsefulRange(m_sigStatRanges.at(signal));
        giveSamples(dialog, *plot);
    });
    memory.release(); // filled, or given back
    if (!allocated) {
        DialogSeam::warning(this, windowTitle(),
                            noMemory + QLatin1Char('\n') + MemoryCheck::failedAllocationText());
        return;
    }

    DialogSeam::exec(&dialog);

    // The result of exec() is not looked at, so the range, the calibration choice and the geometry
    // are remembered however the dialog was closed. The index is checked again because
    // m_sigStatRanges may be shorter than the list of signals.
    if (signal < m_sigStatRanges.size())
        m_sigStatRanges[signal] = dialog.usefulRange();
    m_options.sigStatUseCalib = dialog.useCalib(m_options.sigStatUseCalib);
    storeDialogGeometry(&dialog, settingsGroup(), PosKey, SizeKey);
}
