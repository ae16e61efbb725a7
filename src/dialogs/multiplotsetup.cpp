/*
 * Edits the scale settings of several plots at once, working on one PlotScale copy per plot.
 * setup() fills m_scales and the list in plot order, so a list row, an index in m_scales and a
 * plot number mean the same plot. An input goes to a slot, which changes the copies of the
 * selected rows and then has updateControls() show what those rows have in common. Accepting the
 * dialog writes the copies back to the plots, so setup() has to run before the dialog is shown.
 */
#include "multiplotsetup.h"

#include "plotdeck4/multiplot.h"
#include "typednumber.h"

#include <QButtonGroup>
#include <QLocale>
#include <QSignalBlocker>

namespace {

// Three decimals in the default locale, so 0.0004 shows as zero. The text is less exact than the
// stored number and must not be read back unless the user typed in it.
QString formatted(double value)
{
    return QLocale().toString(value, 'f', 3);
}

// Reads a number as the edits show it (the default locale, group separators
// included), or failing that with "." as the decimal point.
double readNumber(const QString &text, bool *ok)
{
    const double value = TypedNumber::read(text, ok);
    if (*ok)
        return value;
    return TypedNumber::finite(text.toDouble(ok), ok);
}

} // namespace

void MultiPlotSetup::PlotScale::setShown(double min, double max)
{
    // Both ends are converted together: a negative factor turns them round.
    if (calibUse) {
        calMin = min;
        calMax = max;
        // With factor -2 and offset 10, shown ends 1 and 4 give raw 8 and 2, which are then
        // ordered to 2 and 8. The ends as typed keep their order.
        rawMin = factor * min + offset;
        rawMax = factor * max + offset;
        Plot::orderScaleEnds(rawMin, rawMax);
    } else {
        rawMin = min;
        rawMax = max;
        calMin = (min - offset) / factor;
        calMax = (max - offset) / factor;
        Plot::orderScaleEnds(calMin, calMax);
    }
}

MultiPlotSetup::MultiPlotSetup(QWidget *parent)
    : QDialog(parent)
    , m_pPlot(nullptr)
    , m_nPlotCount(0)
    , m_pTypeGroup(new QButtonGroup(this))
{
    // The slots named on_object_signal are connected by name in here, so renaming one cuts its
    // connection without a compile error.
    setupUi(this);
    m_pTypeGroup->addButton(radioAuto, 1);
    m_pTypeGroup->addButton(radioFixed, 2);
    m_pTypeGroup->addButton(radioTrace, 3);
    // idClicked() comes from clicks and not from setChecked(), so setTypeButtons() does not lead
    // back into onTypeChanged().
    connect(m_pTypeGroup, &QButtonGroup::idClicked, this, &MultiPlotSetup::onTypeChanged);
    // A click on the partly checked box makes it checked without toggled().
    connect(checkCalib, &QCheckBox::stateChanged, this, [this](int state) {
        if (checkCalib->isTristate() && state == Qt::Checked)
            on_checkCalib_toggled(true);
    });
}

MultiPlotSetup::~MultiPlotSetup() = default;

void MultiPlotSetup::setup(MultiPlot *plot, int currentPlot)
{
    if (isVisible() || !plot)
        return;
    // Not owned; the plot has to live until the dialog is accepted, when this pointer is used
    // again.
    m_pPlot = plot;
    m_nPlotCount = plot->plotCount();
    m_scales = QVector<PlotScale>(m_nPlotCount);
    {
        const QSignalBlocker blocker(list);
        list->clear();
    }
    for (int i = 0; i < m_nPlotCount; ++i) {
        const Plot *p = plot->plot(i);
        PlotScale &s = m_scales[i];
        list->addItem(p->title());
        s.scaleType = int(p->scaleType());
        s.calib = p->calib();
        // A plot without a calibration (never given one, or cleared) keeps the
        // factor and unit it had, but has none to show or convert through.
        if (s.calib) {
            // These have to be in place before setShown() below, which converts through them.
            // Without a calibration the defaults, factor 1 and offset 0, make both units equal.
            s.calibUse = p->calibUse();
            s.offset = p->calibOffset();
            s.factor = p->calibFactor();
            s.unit = p->calibUnit();
        }
        // The range shown now, also for automatic and tracing plots.
        s.setShown(p->scaleMin(), p->scaleMax());
    }
    list->setCurrentRow(currentPlot);
    // Whether the current row also becomes selected depends on the list's selection mode, so it is
    // selected explicitly; a row out of range gives no item.
    if (QListWidgetItem *item = list->item(currentPlot))
        item->setSelected(true);
}

QVector<int> MultiPlotSetup::selectedRows() const
{
    QVector<int> rows;
    for (int i = 0; i < list->count() && i < m_scales.size(); ++i) {
        if (list->item(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

void MultiPlotSetup::setTypeButtons(int type)
{
    // An exclusive group keeps one button checked; lift that to clear them all.
    m_pTypeGroup->setExclusive(false);
    radioAuto->setChecked(type == 0);
    radioFixed->setChecked(type == 1);
    radioTrace->setChecked(type == 2);
    m_pTypeGroup->setExclusive(true);
}

void MultiPlotSetup::updateControls(bool updateValues)
{
    const QVector<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const PlotScale &first = m_scales.at(rows.first());
    // The calibration use is asked of the plots that have a calibration;
    // the others show their raw values whatever it says.
    const PlotScale *firstCalibrated = nullptr;
    bool sameType = true, sameMin = true, sameMax = true, sameWidth = true;
    bool sameUse = true, sameOffset = true, sameFactor = true, sameUnit = true;
    for (int row : rows) {
        const PlotScale &s = m_scales.at(row);
        sameType = sameType && s.scaleType == first.scaleType;
        sameMin = sameMin && s.shownMin() == first.shownMin();
        sameMax = sameMax && s.shownMax() == first.shownMax();
        sameWidth = sameWidth && s.shownWidth() == first.shownWidth();
        if (s.calib) {
            if (!firstCalibrated)
                firstCalibrated = &s;
            // A plot without a calibration has no say: next to one that uses its calibration, the
            // box is checked and not partly checked.
            sameUse = sameUse && s.calibUse == firstCalibrated->calibUse;
        }
        sameOffset = sameOffset && s.offset == first.offset;
        sameFactor = sameFactor && s.factor == first.factor;
        sameUnit = sameUnit && s.unit == first.unit;
    }

    // Filling the controls must not run their slots: a stored 0.12345 would be shown as 0.123 and
    // then written back as 0.123 to the selected plots.
    const QSignalBlocker b1(radioAuto), b2(radioFixed), b3(radioTrace), b4(editMin), b5(editMax),
        b6(editRange), b7(checkCalib);

    labelOffset->setText(sameOffset ? formatted(first.offset) : QString());
    labelFactor->setText(sameFactor ? formatted(first.factor) : QString());
    labelUnit->setText(sameUnit ? first.unit : QString());

    // With mixed use the rows show different units, so type and range stay locked until a click on
    // the box gives them one use.
    if (!sameUse) {
        checkCalib->setEnabled(true);
        checkCalib->setTristate(true);
        checkCalib->setCheckState(Qt::PartiallyChecked);
        groupType->setEnabled(false);
        groupRange->setEnabled(false);
        return;
    }
    checkCalib->setTristate(false);
    checkCalib->setChecked(firstCalibrated && firstCalibrated->calibUse);
    checkCalib->setEnabled(firstCalibrated != nullptr);
    groupType->setEnabled(true);
    if (!sameType) {
        setTypeButtons(-1);
        groupRange->setEnabled(false);
        return;
    }
    groupRange->setEnabled(true);
    // Has to come before the edits are enabled, since they follow the button checked here.
    setTypeButtons(first.scaleType);
    editMin->setEnabled(radioFixed->isChecked());
    editMax->setEnabled(radioFixed->isChecked());
    editRange->setEnabled(radioTrace->isChecked());
    if (updateValues) {
        editMin->setText(sameMin ? formatted(first.shownMin()) : QString());
        editMax->setText(sameMax ? formatted(first.shownMax()) : QString());
        editRange->setText(sameWidth ? formatted(first.shownWidth()) : QString());
    }
}

void MultiPlotSetup::on_list_itemSelectionChanged()
{
    updateControls(true);
}

void MultiPlotSetup::onTypeChanged(int)
{
    int type;
    if (radioAuto->isChecked())
        type = 0;
    else if (radioFixed->isChecked())
        type = 1;
    else if (radioTrace->isChecked())
        type = 2;
    else
        return;
    for (int row : selectedRows())
        m_scales[row].scaleType = type;
    updateControls(true);
}

void MultiPlotSetup::on_checkCalib_toggled(bool on)
{
    checkCalib->setTristate(false);
    // No conversion is needed: both ranges are kept, and calibUse just picks the pair that is
    // shown.
    for (int row : selectedRows()) {
        if (m_scales.at(row).calib)
            m_scales[row].calibUse = on;
    }
    updateControls(true);
}

void MultiPlotSetup::applyNumber(const QString &text,
                                 const std::function<void(PlotScale &, double)> &apply)
{
    bool ok = false;
    const double value = readNumber(text, &ok);
    // The last number that could be read stays in force while the text is half typed.
    if (!ok)
        return;
    for (int row : selectedRows())
        apply(m_scales[row], value);
    // The edits keep the text as typed.
    updateControls(false);
}

void MultiPlotSetup::on_editMin_textChanged(const QString &text)
{
    // Each plot keeps its own other end: typing 1 for ranges 0 to 5 and 0 to 10 gives 1 to 5 and 1
    // to 10.
    applyNumber(text, [](PlotScale &s, double v) { s.setShown(v, s.shownMax()); });
}

void MultiPlotSetup::on_editMax_textChanged(const QString &text)
{
    applyNumber(text, [](PlotScale &s, double v) { s.setShown(s.shownMin(), v); });
}

// Stores the width as a range from 0 in the shown unit, whatever the sign typed. Typing 20 for a
// calibrated plot with factor 2 and offset 5 gives raw 5 to 45, a raw width of 40.
void MultiPlotSetup::on_editRange_textChanged(const QString &text)
{
    // The other unit follows through the calibration, so its width is the
    // same size seen through the factor.
    applyNumber(text, [](PlotScale &s, double v) { s.setShown(0.0, std::fabs(v)); });
}

void MultiPlotSetup::on_buttonBox_accepted()
{
    for (int i = 0; m_pPlot && i < m_nPlotCount; ++i) {
        Plot *p = m_pPlot->plot(i);
        if (!p)
            continue;
        const PlotScale &s = m_scales.at(i);
        p->setScaleType(Plot::ScaleType(s.scaleType));
        // An automatic plot gets its type but no range.
        if (s.scaleType == Plot::ScaleFixed)
            p->setScale(s.shownMin(), s.shownMax());
        else if (s.scaleType == Plot::ScaleTracing)
            p->setScale(0.0, s.shownWidth());
        if (s.calib)
            p->setCalibUse(s.calibUse);
    }
    accept();
}
