/*
 * Edits a factor, an offset and a unit as text while holding on to the exact starting numbers.
 * setData stores the starting values with their three-decimal texts and then fills the fields. A
 * text change runs a slot that sets the reset button of its field and, for the two numbers, calls
 * updateOk to decide on OK. The getters, the slots and updateOk all read a number field through
 * fieldValue, so they agree on its meaning.
 */
#include "directcalibrationdlg.h"

#include "typednumber.h"

#include <QLocale>
#include <QPushButton>
#include <cmath>

// The icons live in the Signals browser's resources, which a static library
// registers only when asked.
static void initSignalsResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function stays outside the
    // unnamed one below.
    Q_INIT_RESOURCE(reviewframe);
}

namespace {

QString fixed(double value)
{
    return QLocale().toString(value, 'f', 3);
}

} // namespace

DirectCalibrationDlg::DirectCalibrationDlg(QWidget *parent)
    : QDialog(parent)
{
    initSignalsResources();
    setupUi(this);
    TypedNumber::prepareReasonLabel(labelReason);
    editFactor->clear();
    editOffset->clear();
    editUnit->clear();
    updateOk();
}

DirectCalibrationDlg::~DirectCalibrationDlg() = default;

void DirectCalibrationDlg::setData(const QString &name, double factor, double offset,
                                   const QString &unit)
{
    labelSignalName->setText(name);
    // The starting values first: the text slots compare with them.
    m_startFactor = factor;
    m_startOffset = offset;
    m_startUnit = unit;
    m_sStartFactorText = fixed(factor);
    m_sStartOffsetText = fixed(offset);
    editFactor->setText(m_sStartFactorText);
    editOffset->setText(m_sStartOffsetText);
    editUnit->setText(unit);
    // The slots run only when a text really changes, so the buttons and OK are also set by hand
    // here.
    buttonResetFactor->setEnabled(false);
    buttonResetOffset->setEnabled(false);
    buttonResetUnit->setEnabled(false);
    updateOk();
}

// A start of 0.12345 shows as "0.123" and still reads as 0.12345; typing "0.1230" gives 0.123. The
// empty check keeps an empty field from passing as the starting value before setData.
bool DirectCalibrationDlg::fieldValue(const QString &text, const QString &startText, double start,
                                      double &value)
{
    bool ok = true;
    if (!startText.isEmpty() && text == startText)
        value = TypedNumber::finite(start, &ok);
    else
        value = TypedNumber::read(text, &ok);
    return ok;
}

double DirectCalibrationDlg::factor() const
{
    double value = 0.0;
    fieldValue(editFactor->text(), m_sStartFactorText, m_startFactor, value);
    return value;
}

double DirectCalibrationDlg::offset() const
{
    double value = 0.0;
    fieldValue(editOffset->text(), m_sStartOffsetText, m_startOffset, value);
    return value;
}

QString DirectCalibrationDlg::unit() const
{
    return editUnit->text();
}

void DirectCalibrationDlg::updateOk()
{
    double f = 0.0;
    double o = 0.0;
    // The value is tested, not its text: a starting factor of 0.0004 shows as "0.000" and still
    // passes. Negative factors pass too.
    const bool factorOk = fieldValue(editFactor->text(), m_sStartFactorText, m_startFactor, f)
        && std::fabs(f) > 0.000001;
    const bool offsetOk = fieldValue(editOffset->text(), m_sStartOffsetText, m_startOffset, o);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(factorOk && offsetOk);

    const QString factorWhy = TypedNumber::markRefusal(editFactor, editFactor->text());
    const QString offsetWhy = TypedNumber::markRefusal(editOffset, editOffset->text());
    TypedNumber::showRefusals(labelReason,
                              {{textLabel1->text(), factorWhy}, {textLabel2->text(), offsetWhy}});
}

void DirectCalibrationDlg::on_editFactor_textChanged(const QString &text)
{
    double value = 0.0;
    // Numbers are compared, so "2" typed over "2.000" counts as unchanged.
    const bool same
        = fieldValue(text, m_sStartFactorText, m_startFactor, value) && value == m_startFactor;
    buttonResetFactor->setEnabled(!same);
    updateOk();
}

void DirectCalibrationDlg::on_editOffset_textChanged(const QString &text)
{
    double value = 0.0;
    const bool same
        = fieldValue(text, m_sStartOffsetText, m_startOffset, value) && value == m_startOffset;
    buttonResetOffset->setEnabled(!same);
    updateOk();
}

void DirectCalibrationDlg::on_editUnit_textChanged(const QString &text)
{
    buttonResetUnit->setEnabled(text != m_startUnit);
}

void DirectCalibrationDlg::on_buttonResetFactor_clicked()
{
    // This restores the starting text, and with it the unrounded value.
    editFactor->setText(fixed(m_startFactor));
}

void DirectCalibrationDlg::on_buttonResetOffset_clicked()
{
    editOffset->setText(fixed(m_startOffset));
}

void DirectCalibrationDlg::on_buttonClearOffset_clicked()
{
    editOffset->setText(QStringLiteral("0"));
}

void DirectCalibrationDlg::on_buttonResetUnit_clicked()
{
    editUnit->setText(m_startUnit);
}
