// Calibration: points marked on a signal, the calibration computed from
// them or typed in directly, cleared, and written into the data file.

#include "busyguard.h"
#include "busystatus.h"
#include "calibrationdlg.h"
#include "calibrationstore.h"
#include "cutoffnotice.h"
#include "dialogseam.h"
#include "directcalibrationdlg.h"
#include "lockwaiting.h"
#include "reviewframe.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>
#include <algorithm>
#include <cmath>
#include <memory>

// An index must fit both the plots and the descriptors, since callers use it for both. A negative
// index, as calibrationMenuSignal() returns for none, is refused.
bool ReviewFrame::isSignalIndex(int signal) const
{
    return signal >= 0 && signal < m_pPlot->plotCount() && signal < m_signals.size();
}

void ReviewFrame::onMarkCalibPoint()
{
    markCalibrationPoint(m_nMenuPlot, m_menuPoint);
}

// Removes the marked point nearest to where the menu was opened, measured in screen pixels,
// because time and value have no common unit to measure a distance in. With no point close enough,
// nothing changes.
void ReviewFrame::onDeleteCalibPoint()
{
    if (m_calibPoints.isEmpty() || !isSignalIndex(m_nCalibSignal))
        return;
    const uint signal = uint(m_nCalibSignal);
    const Plot *plot = m_pPlot->plot(m_nCalibSignal);
    const double t0 = m_pPlot->horzScaleMin();
    const double t1 = m_pPlot->horzScaleMax();
    const QPoint corner0 = m_pPlot->getScreenPoint(signal, QPointF(t0, plot->scaleMin()));
    const QPoint corner1 = m_pPlot->getScreenPoint(signal, QPointF(t1, plot->scaleMax()));
    // The reach is a fiftieth of the plot's diagonal, but at least 10 pixels so that small plots
    // stay usable: an 800 by 600 plot has a diagonal of 1000 and a reach of 20, while a 400 by 300
    // one would get 10.
    double tolerance = std::hypot(corner1.x() - corner0.x(), corner1.y() - corner0.y()) / 50.0;
    if (tolerance <= 10.0)
        tolerance = 10.0;
    const QPoint target = m_pPlot->getScreenPoint(signal, m_menuPoint);

    int best = -1;
    // Starting from the tolerance makes one comparison do both jobs: a point must be nearer than
    // the reach and nearer than the best so far. At equal distances the earlier point in the list
    // wins.
    double bestDistance = tolerance;
    for (int i = 0; i < m_calibPoints.size(); ++i) {
        const CalibrationPoint &point = m_calibPoints.at(i);
        // Points hold raw values, but the scale ends and screen positions are in what the plot
        // shows, so the value is converted when the plot uses its calibration.
        const double value = plot->calibUse() ? plot->calib(point.rawValue) : point.rawValue;
        // A point outside the view has no place on the screen to be near.
        if (point.time < t0 || point.time > t1 || value < plot->scaleMin()
            || value > plot->scaleMax())
            continue;
        const QPoint at = m_pPlot->getScreenPoint(signal, QPointF(point.time, value));
        const double distance = std::hypot(at.x() - target.x(), at.y() - target.y());
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return;
    // The label id is read from the list entry, so the label goes before the entry does.
    m_pPlot->removeLabel(m_calibPoints.at(best).labelId);
    m_calibPoints.remove(best);
    m_pPlot->redraw(true);
}

void ReviewFrame::onClearCalibPoints()
{
    for (const CalibrationPoint &point : qAsConst(m_calibPoints))
        m_pPlot->removeLabel(point.labelId);
    m_calibPoints.clear();
    m_pPlot->redraw(true);
}

// Empties the list without touching the labels on the plot, unlike onClearCalibPoints(), which
// removes them too.
void ReviewFrame::forgetCalibrationPoints()
{
    m_calibPoints.clear();
}

// Drops the entry for a label but leaves the label itself alone. An id that no point has changes
// nothing.
void ReviewFrame::forgetCalibrationPoint(uint labelId)
{
    m_calibPoints.erase(std::remove_if(m_calibPoints.begin(), m_calibPoints.end(),
                                       [labelId](const CalibrationPoint &point) {
                                           return point.labelId == labelId;
                                       }),
                        m_calibPoints.end());
}

// Needs at least two points, as a factor and an offset cannot be derived from one. Cancelling the
// dialog keeps the points, though they stay in sorted order.
void ReviewFrame::onCalculateCalibFactor()
{
    if (m_calibPoints.size() < 2 || !isSignalIndex(m_nCalibSignal))
        return;
    // The values reach the dialog in this order. A stable sort keeps points that compare equal in
    // the order they had in the list.
    std::stable_sort(m_calibPoints.begin(), m_calibPoints.end(), calibPointLessThan);
    QVector<double> values;
    values.reserve(m_calibPoints.size());
    // Raw values are passed, so a signal that already has a calibration gets a new one that
    // replaces the old instead of being applied on top of it.
    for (const CalibrationPoint &point : qAsConst(m_calibPoints))
        values.append(point.rawValue);

    CalibrationDlg dialog(this);
    dialog.setData(m_sFileName, m_signals.at(m_nCalibSignal).name.toQString(),
                   m_pPlot->plot(m_nCalibSignal)->calibUnit(), values);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    // applyCalibration() does not redraw. Here the redraw comes from onClearCalibPoints() below.
    applyCalibration(m_nCalibSignal, dialog.factor(), dialog.offset(), dialog.unit());
    // The points have served: they go as "Clear calibration points" takes them.
    onClearCalibPoints();
}

// The points belong to one signal: a command on another signal leaves them
// and their signal alone.
int ReviewFrame::calibrationMenuSignal()
{
    if (!isSignalIndex(m_nMenuPlot))
        return -1;
    // With no points marked, the calibration signal follows the menu. With points on signal 2 and
    // a command on signal 5, this returns 5 while m_nCalibSignal stays 2, so the points can still
    // be calculated for their own signal.
    if (m_calibPoints.isEmpty())
        m_nCalibSignal = m_nMenuPlot;
    return m_nMenuPlot;
}

void ReviewFrame::onDirectCalibration()
{
    const int signal = calibrationMenuSignal();
    if (signal < 0)
        return;
    const SignalDescriptor &d = m_signals.at(signal);
    DirectCalibrationDlg dialog(this);
    dialog.setData(d.name.toQString(), d.calibFactor, d.calibOffset, d.calibUnit.toQString());
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    applyCalibration(signal, dialog.factor(), dialog.offset(), dialog.unit());
    m_pPlot->redraw(true);
}

void ReviewFrame::onClearSignalCalibration()
{
    const int signal = calibrationMenuSignal();
    // A signal without a calibration is left alone, so the command does not mark the window as
    // having something to save.
    if (signal < 0 || !m_signals.at(signal).calibrated)
        return;
    Plot *plot = m_pPlot->plot(signal);
    plot->setCalib(false);
    plot->setCalibUse(false);
    // The values shown change back to raw ones, so scale ends set for calibrated values would no
    // longer fit the curve.
    plot->setScaleType(Plot::ScaleAutomatic);
    // Factor, offset and unit stay in the descriptor and are stored with it.
    m_signals[signal].calibrated = false;
    calibrationChanged();
    m_pPlot->redraw(true);
}

// Writes the calibration to two places that must agree: the plot, which draws with it, and the
// descriptor in m_signals, which is what gets stored in the file. The index must be valid, and the
// caller has to redraw.
void ReviewFrame::applyCalibration(int signal, double factor, double offset, const QString &unit)
{
    Plot *plot = m_pPlot->plot(signal);
    plot->setCalib(true);
    plot->setCalibUse(true);
    plot->setCalibFactor(factor);
    plot->setCalibOffset(offset);
    plot->setCalibUnit(unit);
    plot->setScaleType(Plot::ScaleAutomatic);
    SignalDescriptor &d = m_signals[signal];
    d.calibrated = true;
    d.calibFactor = factor;
    d.calibOffset = offset;
    d.calibUnit = VexaString(unit);
    calibrationChanged();
}

// Sets the flag and the button together because storeCalibration() requires both: with either one
// missing it returns without storing.
void ReviewFrame::calibrationChanged()
{
    m_bCalibrationChanged = true;
    buttonSave->setEnabled(true);
}

// Names each signal and what of its calibration the file's version would lose.
QString ReviewFrame::calibrationLossText(const CalibrationStore &store) const
{
    const QLocale locale;
    QStringList lines;
    const QVector<CalibrationStore::Loss> losses = store.losses();
    for (const CalibrationStore::Loss &loss : losses) {
        const SignalDescriptor &d = m_signals.at(loss.signal);
        QStringList lost;
        // The flag is reported when it is at odds with the unit: calibrated without one, or
        // cleared while one is kept.
        if (loss.flag)
            lost << (d.calibrated ? tr("a calibration without a unit")
                                  : tr("a cleared calibration that keeps its unit"));
        // Numbers are written with up to ten significant digits in the user's locale, so a factor
        // of one third appears as 0.3333333333 with a decimal point or comma as the locale has it.
        if (loss.factor)
            lost << tr("the factor %1").arg(locale.toString(d.calibFactor, 'g', 10));
        if (loss.offset)
            lost << tr("the offset %1").arg(locale.toString(d.calibOffset, 'g', 10));
        if (loss.unit)
            lost << tr("the unit \"%1\"").arg(d.calibUnit.toQString());
        // Both texts go into one arg() call, which fills the places in a single pass. With two
        // chained calls, a signal name containing "%2" would itself be filled in.
        lines << QStringLiteral("%1: %2").arg(d.name.toQString(), lost.join(QStringLiteral(", ")));
    }
    return tr("The header version %1 of the file %2 cannot hold the calibration of these "
              "signals:\n%3\nThe calibration was not stored; it stays in this window unsaved.")
        .arg(store.version())
        .arg(m_sFileName, lines.join(QLatin1Char('\n')));
}

void ReviewFrame::on_buttonSave_clicked()
{
    storeCalibration();
}

// A calibration as the conflict question shows it.
QString ReviewFrame::calibrationText(const SignalDescriptor &d) const
{
    if (!d.calibrated)
        return tr("no calibration");
    const QLocale locale;
    return tr("factor %1, offset %2, unit \"%3\"")
        .arg(locale.toString(d.calibFactor, 'g', 10), locale.toString(d.calibOffset, 'g', 10),
             d.calibUnit.toQString());
}

// Another holder stored calibrations of signals this window changed: the
// user decides whether this window's go over them.
bool ReviewFrame::overwriteCalibrations(const CalibrationStore &store)
{
    const QVector<int> conflicts = store.conflicts();
    if (conflicts.isEmpty())
        return true;
    QStringList lines;
    for (int signal : conflicts)
        lines << tr("%1: in the file %2; in this window %3")
                     .arg(m_signals.at(signal).name.toQString(),
                          calibrationText(store.fileSignal(signal)),
                          calibrationText(m_signals.at(signal)));
    // Plain text keeps a file or signal name with angle brackets from being rendered as markup.
    return DialogSeam::message(
               QMessageBox::Question, this, windowTitle(),
               tr("Another window or program stored a calibration of these signals in the file "
                  "%1 after this window read it:\n%2\nWould you like to overwrite it with the "
                  "calibration of this window?")
                   .arg(m_sFileName, lines.join(QLatin1Char('\n'))),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Qt::PlainText)
        == QMessageBox::Yes;
}

// Reads the file's header for a store; false, after a warning, when the
// calibration cannot go into it.
bool ReviewFrame::openCalibrationStore(CalibrationStore &store)
{
    tellOfCutOffSave(this, windowTitle(), m_sFileName);
    // storeCalibration() copies the calibrations of m_signals into m_header after a successful
    // write, so until then the two lists passed here can differ by this window's unsaved changes.
    switch (store.open(m_sFileName, m_signals, m_header.signalList())) {
    case CalibrationStore::OpenFailed:
        DialogSeam::warningWithDetail(
            this, windowTitle(), tr("Failed to open file %1").arg(m_sFileName), store.lastError());
        return false;
    case CalibrationStore::VersionTooOld:
        DialogSeam::warning(
            this, windowTitle(),
            tr("There are calibrated signals in the current data file,\n")
                + tr("but the header version is too old and does not support calibration.\n")
                + tr("If you want to store calibration please convert this data file\n")
                + tr("using the \"Save as binary\" option in VodaDivi Didazu"));
        return false;
    case CalibrationStore::SignalsChanged:
        DialogSeam::warning(this, windowTitle(),
                            tr("The signals of the file %1 are no longer the ones shown in this "
                               "window.\nThe calibration was not stored; open the file again to "
                               "calibrate it.")
                                .arg(m_sFileName));
        return false;
    case CalibrationStore::CannotHold:
        DialogSeam::warning(this, windowTitle(), calibrationLossText(store));
        return false;
    case CalibrationStore::Ready:
        break;
    }
    return true;
}

// Another run of the program may be storing into the file: this window waits
// for it, drawn and with a Cancel after a moment, and then finds the file
// changed and reads it again.
bool ReviewFrame::waitForOtherRuns(CalibrationStore &store)
{
    const BusyGuard busy(this);
    // The waiting text is shown by the callback handed to lock(). When no lock is gained the store
    // is given up, and m_bCalibrationChanged stays set so that the user can save again.
    if (store.lock(waitingShownIn(
            this,
            tr("Another run of the program is writing the file %1.\nThe calibration is "
               "stored once it has finished.")
                .arg(m_sFileName))))
        return true;
    DialogSeam::warningWithDetail(this, windowTitle(),
                                  tr("The calibration was not stored; it stays in this window "
                                     "unsaved."),
                                  store.lastError());
    return false;
}

// Returns true when the calibration was written or there was nothing to write, and false when the
// user declined or the store failed. On false the changed flag and the Save button stay as they
// were, so the changes remain pending.
bool ReviewFrame::storeCalibration()
{
    if (m_sFileName.isEmpty() || !m_bCalibrationChanged || !buttonSave->isEnabled())
        return true;
    // A file written by another holder while this one asked is read again,
    // and asked about again; a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A new store for every attempt, so that the header and the conflicts are taken from the
        // file as it is now and not as the previous attempt found it.
        CalibrationStore store;
        // The questions come before the lock, so other runs are not kept waiting while a dialog is
        // open. The price is that the file may change in between, which the retry handles.
        if (!openCalibrationStore(store) || !overwriteCalibrations(store))
            return false;
        if (!waitForOtherRuns(store))
            return false;
        bool written = false;
        {
            // The inner block ends the status text and closes the progress dialog before any
            // warning below is shown.
            const BusyStatus busy(labelStatus, tr("Storing new calibration values..."));
            // A header of another size moves the data into a new file: a
            // progress while they are copied, which nothing stops before the
            // new file takes the old one's place.
            std::unique_ptr<QProgressDialog> progress;
            written = store.write([&](quint64 copied, quint64 total) {
                // Created on the first report, so a write that copies no data shows no dialog.
                if (!progress) {
                    progress = std::make_unique<QProgressDialog>(
                        tr("Storing new calibration values..."), QString(), 0, 1000, this);
                    progress->setWindowModality(Qt::WindowModal);
                    // Without this, QProgressDialog would hold itself back until it expected the
                    // work to take a few seconds.
                    progress->setMinimumDuration(0);
                    BusyGuard::withoutCancel(*progress);
                }
                // Progress is counted in thousandths because the dialog takes an int, which byte
                // counts of large files can exceed. Multiplying first keeps the fraction: 3000000
                // of 12000000 bytes gives 250, where dividing first would give 0.
                progress->setValue(int(copied * 1000 / total));
                // write() calls back on this thread, so events are handled here to keep the window
                // painted during a long copy.
                QCoreApplication::processEvents();
            });
        }
        if (written) {
            // Brings m_header up to what was just written. Otherwise the next store would start
            // from the calibrations as they were before this one.
            CalibrationStore::copyCalibrations(m_signals, m_header);
            m_bCalibrationChanged = false;
            buttonSave->setEnabled(false);
            return true;
        }
        // Only a file changed by someone else is worth another attempt. Any other error is
        // reported at once and ends the store.
        if (!store.changedMeanwhile()) {
            DialogSeam::warning(
                this, windowTitle(),
                tr("An error has occured during updating file header.\n%1").arg(store.lastError()));
            return false;
        }
    }
    // Reached when all three attempts found the file changed. The calibration is still marked as
    // unsaved, so pressing Save starts again with three new attempts.
    DialogSeam::warning(this, windowTitle(),
                        tr("The file %1 kept changing while the calibration was stored.\nThe "
                           "calibration was not stored; it stays in this window unsaved.")
                            .arg(m_sFileName));
    return false;
}
