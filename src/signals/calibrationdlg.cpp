/*
 * Turns the raw values of calibration points and a typed range into a factor and keeps the form in
 * step with the input. New data, another range or another method first rebuild the span table and
 * the mean, then the factor that is derived from that mean. Edits of offset and unit need only the
 * second step, which also decides whether OK is enabled.
 */
#include "calibrationdlg.h"

#include "calibrationspans.h"
#include "typednumber.h"

#include <QButtonGroup>
#include <QLocale>
#include <QPushButton>

namespace {

QString fixed(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

// Typed numbers may group their digits with spaces, as the locale shows them.
QString withoutSpaces(QString text)
{
    text.remove(QChar(0x00A0));
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace

CalibrationDlg::CalibrationDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    TypedNumber::prepareReasonLabel(labelReason);
    QFont font = labelFactorDesc->font();
    font.setWeight(75);
    // A font sized in pixels reports a point size of -1, so its pixel size is raised instead.
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + 1);
    else
        font.setPixelSize(font.pixelSize() + 1);
    labelFactorDesc->setFont(font);
    labelFactor->setFont(font);

    // setupUi has already connected the on_ slots by name, so clearing a field that holds text can
    // run them. The members get their start values afterwards.
    editRange->clear();
    editUnit->clear();
    editOffset->clear();
    m_fMeanSpan = -1.0;
    m_fRange = -1.0;
    m_fFactor = -1.0;
    m_fOffset = 0.0;

    m_pMethods = new QButtonGroup(this);
    m_pMethods->addButton(radioMethodSequence, 0);
    m_pMethods->addButton(radioMethodFree, 1);
    connect(m_pMethods, &QButtonGroup::idClicked, this, &CalibrationDlg::onMethodChanged);
    updateFactor();
}

CalibrationDlg::~CalibrationDlg() = default;

void CalibrationDlg::setData(const QString &fileName, const QString &signalName,
                             const QString &unit, const QVector<double> &values)
{
    labelFile->setText(QLatin1Char(' ') + fileName);
    labelSignal->setText(signalName);
    // A changed unit text runs updateFactor() at once, still with the old mean. The two calls
    // below bring the form to the new values.
    editUnit->setText(unit);
    m_values = values;
    recalculate();
    updateFactor();
}

QString CalibrationDlg::unit() const
{
    return editUnit->text();
}

void CalibrationDlg::on_editRange_textChanged(const QString &text)
{
    bool ok = false;
    const double value = TypedNumber::read(withoutSpaces(text), &ok);
    // -1 stands for no range: it lies below MinimalRange, so neither the rows nor the mean give a
    // factor.
    m_fRange = ok ? value : -1.0;
    recalculate();
    updateFactor();
}

void CalibrationDlg::on_editOffset_textChanged(const QString &text)
{
    bool ok = false;
    const double value = TypedNumber::read(withoutSpaces(text), &ok);
    // Refused text counts as 0 here just like an empty field; updateFactor() tells them apart and
    // keeps OK disabled for the refused one.
    m_fOffset = ok ? value : 0.0;
    updateFactor();
}

void CalibrationDlg::on_editUnit_textChanged(const QString &)
{
    updateFactor();
}

void CalibrationDlg::onMethodChanged()
{
    recalculate();
    updateFactor();
}

void CalibrationDlg::recalculate()
{
    using namespace CalibrationSpans;
    const Method method = radioMethodSequence->isChecked() ? Sequence : Independent;
    const QVector<Span> rows = spans(m_values, method);
    tableItems->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Span &s = rows.at(i);
        const QString factor
            = rowHasFactor(s, m_fRange, method) ? fixed(s.span / m_fRange, 1) : QString();
        const QString cells[] = {fixed(s.from, 1), fixed(s.to, 1), fixed(s.span, 1), factor};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that was in the cell
            // before.
            tableItems->setItem(i, c, item);
        }
    }
    m_fMeanSpan = meanSpan(rows);
    labelAvgSpan->setText(fixed(m_fMeanSpan, 3));
    labelStdSpan->setText(fixed(spanDeviation(rows), 3));
}

void CalibrationDlg::updateFactor()
{
    if (CalibrationSpans::hasFactor(m_fMeanSpan, m_fRange)) {
        // A mean span of 500 raw units over a range of 200 gives 2.5 raw units per physical unit.
        m_fFactor = m_fMeanSpan / m_fRange;
        labelFactor->setText(fixed(m_fFactor, 3));
    } else {
        // The empty label is what disables OK below; m_fFactor itself keeps its last value.
        labelFactor->clear();
    }
    // An offset left empty is 0; one typed is taken only as a finite number.
    const QString rangeWhy = TypedNumber::markRefusal(editRange, withoutSpaces(editRange->text()));
    const QString offsetWhy
        = TypedNumber::markRefusal(editOffset, withoutSpaces(editOffset->text()));
    TypedNumber::showRefusals(
        labelReason, {{textLabel1_2->text(), rangeWhy}, {textLabel1_3->text(), offsetWhy}});
    buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(!labelFactor->text().isEmpty() && !editUnit->text().isEmpty()
                     && offsetWhy.isEmpty());
}
