/*
 * Shows figures for a marked stretch of samples, for the steps between them and for the noise. The
 * samples come through setData() and the stretch through setSignalInfo(), in either order: both
 * rebuild the derivative and recalculate, and nothing is computed until there are samples and a
 * valid stretch. m_nType selects the pair of sample and derivative vectors in use. The useful
 * range is kept in raw units and converted only for its edit field, so switching units does not
 * alter it.
 */
#include "sigstatdlg.h"

#include "plotdeck4/plotmath.h"
#include "typednumber.h"

#include <QApplication>
#include <QLocale>
#include <QSignalBlocker>
#include <cmath>
#include <type_traits>

using namespace SignalStatistics;

namespace {

QString fixed(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

// A value field grows to its text: with only the form's minimum width the
// layout may cut a long number short.
void showValue(QLabel *label, const QString &text)
{
    label->setText(text);
    // Measured after the text is set, as the size hint depends on it. The minimum only grows, so a
    // shorter number later does not shrink the field.
    label->setMinimumWidth(qMax(label->minimumWidth(), label->sizeHint().width()));
}

} // namespace

SigStatDlg::SigStatDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    // The row for lost samples stays hidden until onRecalculate() finds some.
    textLabelLost->hide();
    labelLostCount->hide();
}

SigStatDlg::~SigStatDlg() = default;

// f must compile for all ten pairs of vectors. Before any samples are set the type is -1, and f is
// not called.
template<class F> bool SigStatDlg::visit(F &&f)
{
    switch (m_nType) {
    case 0:
        f(m_dataInt8, m_derivInt8);
        return true;
    case 1:
        f(m_dataUInt8, m_derivUInt8);
        return true;
    case 2:
        f(m_dataInt16, m_derivInt16);
        return true;
    case 3:
        f(m_dataUInt16, m_derivUInt16);
        return true;
    case 4:
        f(m_dataInt32, m_derivInt32);
        return true;
    case 5:
        f(m_dataUInt32, m_derivUInt32);
        return true;
    case 6:
        f(m_dataInt64, m_derivInt64);
        return true;
    case 7:
        f(m_dataUInt64, m_derivUInt64);
        return true;
    case 8:
        f(m_dataFloat, m_derivFloat);
        return true;
    case 9:
        f(m_dataDouble, m_derivDouble);
        return true;
    default:
        return false;
    }
}

template<class F> bool SigStatDlg::visit(F &&f) const
{
    // Reuses the switch above; the wrapping lambda passes both vectors on as const, so f cannot
    // change them despite the cast.
    return const_cast<SigStatDlg *>(this)->visit(
        [&f](const auto &data, const auto &derivative) { f(data, derivative); });
}

bool SigStatDlg::hasData() const
{
    bool any = false;
    visit([&any](const auto &data, const auto &) { any = !data.isEmpty(); });
    return any;
}

bool SigStatDlg::hasStretch() const
{
    // Stays 0 when no type is set, which makes the last comparison below fail.
    int size = 0;
    visit([&size](const auto &data, const auto &) { size = data.size(); });
    return m_nFirst >= 0 && m_nFirst < m_nLast && m_nLast < size;
}

bool SigStatDlg::showsCalibrated() const
{
    // setSignalInfo() enables the box only for a usable factor, so after it a true result means
    // that m_fCalibFactor can be divided by.
    return checkUseCalib->isEnabled() && checkUseCalib->isChecked();
}

void SigStatDlg::setSignalInfo(const QString &name, int first, int last, double durationSec,
                               bool calibrated, double calibFactor, double calibOffset,
                               bool calibUse)
{
    m_nFirst = first;
    m_nLast = last;
    m_fCalibFactor = calibFactor;
    m_fCalibOffset = calibOffset;
    labelSigName->setText(name);
    // Widened first, because a stretch from 0 to the largest int has one sample more than an int
    // can count.
    labelSampleCount->setText(QString::number(qint64(last) - first + 1));
    labelTimeDuration->setText(fixed(durationSec, 3));
    // Calibrated units need a factor to divide by.
    if (calibrated && usableFactor(calibFactor)) {
        labelCalibFactor->setText(fixed(calibFactor, 2));
        checkUseCalib->setEnabled(true);
        checkUseCalib->setChecked(calibUse);
    } else {
        labelCalibFactor->clear();
        checkUseCalib->setChecked(false);
        checkUseCalib->setEnabled(false);
    }
    // Done last, so that the derivative and the labels follow the new stretch, factor and check
    // state.
    buildDerivative();
    onRecalculate();
}

template<class T, class D>
void SigStatDlg::take(int type, const QVector<T> &data, QVector<T> &samples, QVector<D> &derivative)
{
    // Released, not cleared: clear() would first copy samples shared with
    // the plot.
    for (int t = 0; t < 10; ++t) {
        // Steps through every type so that visit() reaches all ten pairs; the old samples and
        // derivative are thus released before memory for the new derivative is needed.
        m_nType = t;
        visit([](auto &d, auto &v) {
            d = std::decay_t<decltype(d)>();
            v = std::decay_t<decltype(v)>();
        });
    }
    m_nType = type;
    samples = data;
    derivative = QVector<D>();
    // A stretch set earlier is kept and checked against the size of the new samples.
    buildDerivative();
    onRecalculate();
}

// In each overload the number must be the case in visit() that names the same two vectors;
// otherwise visit() would work on a different, empty pair. Signed samples go with an unsigned
// derivative of the same width.
void SigStatDlg::setData(const QVector<qint8> &data)
{
    take(0, data, m_dataInt8, m_derivInt8);
}
void SigStatDlg::setData(const QVector<quint8> &data)
{
    take(1, data, m_dataUInt8, m_derivUInt8);
}
void SigStatDlg::setData(const QVector<qint16> &data)
{
    take(2, data, m_dataInt16, m_derivInt16);
}
void SigStatDlg::setData(const QVector<quint16> &data)
{
    take(3, data, m_dataUInt16, m_derivUInt16);
}
void SigStatDlg::setData(const QVector<qint32> &data)
{
    take(4, data, m_dataInt32, m_derivInt32);
}
void SigStatDlg::setData(const QVector<quint32> &data)
{
    take(5, data, m_dataUInt32, m_derivUInt32);
}
void SigStatDlg::setData(const QVector<qint64> &data)
{
    take(6, data, m_dataInt64, m_derivInt64);
}
void SigStatDlg::setData(const QVector<quint64> &data)
{
    take(7, data, m_dataUInt64, m_derivUInt64);
}
void SigStatDlg::setData(const QVector<float> &data)
{
    take(8, data, m_dataFloat, m_derivFloat);
}
void SigStatDlg::setData(const QVector<double> &data)
{
    take(9, data, m_dataDouble, m_derivDouble);
}

void SigStatDlg::buildDerivative()
{
    // An earlier derivative stays in place here, but onRecalculate() makes the same test and does
    // not read it.
    if (!hasData() || !hasStretch())
        return;
    // Restored also where the memory for the derivative is refused.
    struct WaitCursor
    {
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    visit([this](const auto &data, auto &deriv) {
        // A stretch of 100 to 199 gives 100 entries, the first being the step from sample 99 to
        // sample 100. The samples are taken as const so that they stay shared.
        deriv = SignalStatistics::derivative(data, m_nFirst, m_nLast);
    });
}

void SigStatDlg::onRecalculate()
{
    // The labels keep what they showed before.
    if (!hasData() || !hasStretch())
        return;
    Figures values;
    Figures steps;
    qint64 stepCount = 0;
    visit([&](const auto &data, const auto &deriv) {
        values = figures(data, m_nFirst, m_nLast);
        steps = figures(deriv.constData(), deriv.constData() + deriv.size());
        stepCount = deriv.size();
    });
    // Lost samples (NaN, infinities) take no part in any figure; the row says how many there
    // were.
    labelLostCount->setText(QString::number(values.lost));
    textLabelLost->setVisible(values.lost > 0);
    labelLostCount->setVisible(values.lost > 0);
    // As for a stretch of one sample, fewer than two samples that count give
    // no figures: the zeros of an empty set would read as a perfect signal.
    const bool valuesKnown = qint64(m_nLast) - m_nFirst + 1 - values.lost >= 2;
    // Tested separately because one lost sample spoils two steps: 1, NaN, 2 at the start of the
    // signal leave two values that count, but of the steps 0, NaN, NaN only one.
    const bool stepsKnown = valuesKnown && stepCount - steps.lost >= 2;
    // Taken before the calibration below replaces the raw steps, since noise() compares it with
    // the raw useful range.
    const double rawPeakToPeak = steps.range();
    if (showsCalibrated()) {
        values = calibratedValues(values, m_fCalibFactor, m_fCalibOffset);
        steps = calibratedDifferences(steps, m_fCalibFactor);
    }
    const QLocale locale;
    // An unknown figure clears its label, so no number from an earlier stretch remains.
    const auto show = [&locale](QLabel *label, double value, bool known) {
        if (known)
            showValue(label, readableNumber(value, 3, locale));
        else
            label->clear();
    };
    show(labelMinOrg, values.minimum, valuesKnown);
    show(labelMaxOrg, values.maximum, valuesKnown);
    show(labelRangeOrg, values.range(), valuesKnown);
    show(labelMeanOrg, values.mean, valuesKnown);
    show(labelVarOrg, values.variance, valuesKnown);
    show(labelStdDevOrg, values.stdDev, valuesKnown);
    show(labelMin, steps.minimum, stepsKnown);
    show(labelMax, steps.maximum, stepsKnown);
    show(labelRange, steps.range(), stepsKnown);
    show(labelMean, steps.mean, stepsKnown);
    show(labelVar, steps.variance, stepsKnown);
    show(labelStdDev, steps.stdDev, stepsKnown);
    show(labelP2P, steps.range(), stepsKnown);

    // Range and noise are in raw units: the ratio is the same in either unit.
    const Noise n = noise(m_fUsefulRange, rawPeakToPeak);
    // Without a useful range m_fUsefulRange is -1, which noise() reports as not valid.
    if (n.valid && stepsKnown) {
        showValue(labelUsefulBits, locale.toString(n.usefulBits, 'f', 1));
        showValue(labelSNR, locale.toString(n.snr, 'f', 1));
    } else {
        labelUsefulBits->clear();
        labelSNR->clear();
    }
}

void SigStatDlg::setUsefulRange(double raw)
{
    // The negated comparison also refuses NaN.
    if (!(raw > 0.0))
        return;
    m_fUsefulRange = raw;
    // The edit field is filled with its signals blocked, so the recalculation has to be called
    // explicitly.
    updateRangeEdit();
    onRecalculate();
}

void SigStatDlg::setUseCalib(bool on)
{
    // A disabled box stays unchecked, as there is no factor to divide by.
    if (checkUseCalib->isEnabled())
        checkUseCalib->setChecked(on);
}

bool SigStatDlg::useCalib(bool current) const
{
    // With the box disabled the caller gets its own setting back, so a signal without calibration
    // does not change that choice.
    return checkUseCalib->isEnabled() ? checkUseCalib->isChecked() : current;
}

void SigStatDlg::updateRangeEdit()
{
    // Without a range the field is left alone, which keeps text that could not be read in place
    // for correction.
    if (m_fUsefulRange == -1.0)
        return;
    // A range is a difference, so the offset plays no part and only the factor's magnitude counts:
    // raw 50 with factor -2 is shown as 25.
    const double shown
        = showsCalibrated() ? m_fUsefulRange / std::fabs(m_fCalibFactor) : m_fUsefulRange;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Without the blocker the text would be read back as typed input and the range rounded to the
    // three decimals shown: 0.0001 would turn into 0.
    const QSignalBlocker blocker(editSignalRange);
    editSignalRange->setText(locale.toString(shown, 'f', 3));
}

void SigStatDlg::on_checkUseCalib_toggled(bool)
{
    // Only the displayed unit changes; the raw range is shown anew and the figures are computed
    // again from the raw samples.
    updateRangeEdit();
    onRecalculate();
}

void SigStatDlg::on_editSignalRange_textChanged(const QString &text)
{
    bool ok = false;
    const double value = TypedNumber::read(text, &ok);
    TypedNumber::markRefusal(editSignalRange, text);
    // The reverse of updateRangeEdit(): 25 typed with factor -2 is stored as raw 50. Text that
    // cannot be read stores -1, and the recalculation then clears the noise labels.
    if (ok)
        m_fUsefulRange = showsCalibrated() ? value * std::fabs(m_fCalibFactor) : value;
    else
        m_fUsefulRange = -1.0;
    onRecalculate();
}
