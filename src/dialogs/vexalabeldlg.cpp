/*
 * Edits one label in a working copy, m_label, which comes in through setData() and goes out
 * through label(). The chosen type decides which fields show and which must be valid. onVerify()
 * runs after changes of type, signal, times or position, switches OK on or off and copies times
 * and position into m_label only while the entry is valid. Type, signal and colour are stored when
 * picked, name and description by a template or on OK. The label holds a raw position, which
 * m_scales converts to and from the units shown.
 */
#include "vexalabeldlg.h"

#include "colorswatch.h"
#include "dialogseam.h"
#include "labeltemplatebuttons.h"
#include "typednumber.h"

#include <QButtonGroup>
#include <QLocale>
#include <QPushButton>

namespace {

// Checked times lie within what a label holds; a field the type does not
// check (the hidden end of a point) gives 0 when it does not.
uint toMilliseconds(double seconds)
{
    uint ms = 0;
    VexaLabel::timeFromSeconds(seconds, &ms);
    return ms;
}

} // namespace

VexaLabelDlg::VexaLabelDlg(QWidget *parent)
    : QDialog(parent)
    , m_fMaxTime(0.0)
    , m_fGivenPosition(0.0)
    , m_nGivenSignal(0)
{
    setupUi(this);

    // The colour sample: white base, light yellow window, light yellow base when disabled.
    QPalette palette = frameColor->palette();
    const QColor lightYellow(255, 255, 127);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Base,
                         QBrush(group == QPalette::Disabled ? lightYellow : QColor(Qt::white)));
        palette.setBrush(group, QPalette::Window, QBrush(lightYellow));
    }
    frameColor->setPalette(palette);

    // The types are listed in index order, but later code finds the chosen one by its name, not by
    // its place in the list.
    for (uint i = 0; i < VexaLabel::typeCount(); ++i)
        comboType->addItem(VexaLabel::typeToName(VexaLabel::indexToType(i)));

    updateTemplates();

    connect(editStartTime, &QLineEdit::textChanged, this, &VexaLabelDlg::onVerify);
    connect(editEndTime, &QLineEdit::textChanged, this, &VexaLabelDlg::onVerify);
    connect(editPosition, &QLineEdit::textChanged, this, &VexaLabelDlg::onVerify);

    auto *fastTemplates = new QButtonGroup(this);
    const QList<QToolButton *> buttons = fastTemplateButtons();
    // The button's id is used as an index into comboTemplate: the first button picks entry 1, and
    // entry 0 has no button.
    for (int i = 0; i < buttons.size(); ++i)
        fastTemplates->addButton(buttons.at(i), i + 1);
    connect(fastTemplates, &QButtonGroup::idClicked, this, &VexaLabelDlg::onFastTemplate);
}

VexaLabelDlg::~VexaLabelDlg() = default;

void VexaLabelDlg::setData(const QStringList &signalNames, const QVector<PositionScale> &scales,
                           double maxTimeSec, const VexaLabel &label,
                           const QList<LabelTemplate> &templates)
{
    m_scales = scales;
    m_templates = templates;
    updateTemplates();

    // The handlers called below write into m_label and read m_scales, so all of these must be set
    // before the fields are filled.
    m_label = label;
    // A recording may run past the last time a label holds.
    m_fMaxTime = qMin(maxTimeSec, VexaLabel::maxTime / 1000.0);

    comboSignal->clear();
    comboSignal->addItems(signalNames);

    // Without this, each setText() would run onVerify() on a half-filled form, and a mix of new
    // and old fields that happened to be valid would be written into m_label.
    const QList<QObject *> quiet {comboType, editStartTime, editEndTime, editPosition};
    for (QObject *o : quiet)
        o->blockSignals(true);

    editName->setText(label.name());
    editDescription->setText(label.description());
    showColor(label.color());

    const QLocale locale;
    editStartTime->setText(locale.toString(label.startTime() / 1000.0, 'f', 3));
    editEndTime->setText(locale.toString(label.endTime() / 1000.0, 'f', 3));
    // The shown text has six decimals and cannot hold every double. For a position shown as
    // 0.333333, the exact value kept here is what onVerify() uses while the text stays the same.
    m_fGivenPosition = label.position();
    m_nGivenSignal = label.signal();
    const double shown = PositionScale::ofSignal(m_scales, label.signal()).shown(label.position());
    m_sShownPosition = locale.toString(shown, 'f', 6);
    editPosition->setText(m_sShownPosition);

    comboType->setCurrentIndex(comboType->findText(VexaLabel::typeToName(label.type()),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Setting an index from code does not emit activated(), so both combo box handlers are called
    // by hand. By now the text fields are filled, which matters because each handler ends in
    // onVerify().
    on_comboType_activated(comboType->currentText());

    const uint signal = label.signal();
    // A signal number past the end of the list, the all-ones number among them, leaves nothing
    // chosen: signal 5 with three names gives -1. The unsigned comparison is what catches the
    // all-ones number.
    comboSignal->setCurrentIndex(signal < uint(comboSignal->count()) ? int(signal) : -1);
    on_comboSignal_activated(comboSignal->currentIndex());

    editName->setFocus(Qt::OtherFocusReason);
    editName->selectAll();

    onVerify();

    for (QObject *o : quiet)
        o->blockSignals(false);
}

void VexaLabelDlg::on_comboType_activated(const QString &text)
{
    // All fields start as shown and each case hides what its type does not use: a TimeLine keeps
    // only the start time, a SignalPeriod loses only the position.
    const VexaLabel::Type type = VexaLabel::nameToType(text);
    bool signal = true;
    bool end = true;
    bool position = true;
    switch (type) {
    case VexaLabel::Point:
        end = false;
        break;
    case VexaLabel::SignalLine:
        end = false;
        position = false;
        break;
    case VexaLabel::TimeLine:
        signal = false;
        end = false;
        position = false;
        break;
    case VexaLabel::SignalPeriod:
        position = false;
        break;
    case VexaLabel::TimePeriod:
        signal = false;
        position = false;
        break;
    case VexaLabel::UnknownType:
        break;
    }
    labelSignal->setVisible(signal);
    comboSignal->setVisible(signal);
    spacerSignal->setVisible(signal);
    labelEndTime->setVisible(end);
    editEndTime->setVisible(end);
    labelEndTimeUnit->setVisible(end);
    labelPosition->setVisible(position);
    editPosition->setVisible(position);
    labelPositionUnit->setVisible(position);

    // The type decides which fields must be valid, so OK has to be judged anew even though no text
    // changed.
    m_label.setType(type);
    onVerify();
}

void VexaLabelDlg::on_comboSignal_activated(int index)
{
    // -1 (no signal chosen) is kept as the unsigned all-ones number.
    m_label.setSignal(uint(index));
    labelPositionUnit->setText(PositionScale::ofSignal(m_scales, uint(index)).unitText());
    onVerify();
}

void VexaLabelDlg::onVerify()
{
    const QLocale locale;
    bool startOk = false;
    bool endOk = false;
    bool positionOk = false;
    // All three fields are read whatever the type. A failed read gives 0.0 and clears its flag,
    // and the cases below look only at the flags their type needs, so text left in a hidden field
    // does not block OK.
    const double s = TypedNumber::read(editStartTime->text(), &startOk, locale);
    const double e = TypedNumber::read(editEndTime->text(), &endOk, locale);
    const double p = TypedNumber::read(editPosition->text(), &positionOk, locale);

    // In seconds, with both ends allowed: a label may start at 0 or exactly at m_fMaxTime.
    const auto inRange = [this](double t) { return t >= 0.0 && t <= m_fMaxTime; };
    // A label drawn on a signal is useless, and its index invalid, without a signal.
    const bool signalChosen = comboSignal->currentIndex() >= 0;

    bool valid = true;
    switch (VexaLabel::nameToType(comboType->currentText())) {
    case VexaLabel::Point:
        valid = signalChosen && startOk && positionOk && inRange(s);
        break;
    case VexaLabel::SignalLine:
        valid = signalChosen && startOk && inRange(s);
        break;
    case VexaLabel::TimeLine:
        valid = startOk && inRange(s);
        break;
    case VexaLabel::SignalPeriod:
        // The end must lie after the start, so equal times are refused.
        valid = signalChosen && startOk && endOk && inRange(s) && inRange(e) && e > s;
        break;
    case VexaLabel::TimePeriod:
        valid = startOk && endOk && inRange(s) && inRange(e) && e > s;
        break;
    case VexaLabel::UnknownType:
        break;
    }

    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(valid);
    // While the entry is invalid, m_label keeps the times and position it had before, and OK is
    // off.
    if (!valid)
        return;
    // Half a millisecond rounds up; fields that did not convert give 0.
    m_label.setStartTime(toMilliseconds(s));
    m_label.setEndTime(toMilliseconds(e));
    // An untouched text stands for the exact position given to setData(), carried from the first
    // signal's scale to the present one. Reading the text again would bring in its rounding. The
    // test compares texts, so typing the same digits back counts as untouched. A changed text is
    // converted with the present signal's scale, and 0.0 is left for types that need no position
    // and whose field cannot be read.
    if (editPosition->text() == m_sShownPosition)
        m_label.setPosition(
            PositionScale::ofSignal(m_scales, m_label.signal())
                .movedFrom(PositionScale::ofSignal(m_scales, m_nGivenSignal), m_fGivenPosition));
    else if (positionOk)
        m_label.setPosition(PositionScale::ofSignal(m_scales, m_label.signal()).raw(p));
    else
        m_label.setPosition(0.0);
}

void VexaLabelDlg::on_comboTemplate_activated(const QString &name)
{
    // The first template with the name wins, and a name that matches none leaves the form and the
    // label alone.
    for (const LabelTemplate &t : qAsConst(m_templates)) {
        if (t.templateName != name)
            continue;
        editName->setText(t.labelName);
        editDescription->setText(t.labelDescription);
        showColor(t.labelColor);
        m_label.setName(t.labelName);
        m_label.setDescription(t.labelDescription);
        // The colour has to be stored here, since OK does not read the swatch. Name and
        // description are read from their fields again on OK.
        m_label.setColor(t.labelColor);
        return;
    }
}

void VexaLabelDlg::onFastTemplate(int id)
{
    if (comboTemplate->currentIndex() != id)
        comboTemplate->setCurrentIndex(id);
    // Called directly because setCurrentIndex() does not emit activated(). It also runs when the
    // entry was already current, so a second click brings back the template's texts after the user
    // has edited them.
    on_comboTemplate_activated(comboTemplate->currentText());
}

void VexaLabelDlg::updateTemplates()
{
    showLabelTemplates(comboTemplate, fastTemplateButtons(), m_templates);
}

QList<QToolButton *> VexaLabelDlg::fastTemplateButtons() const
{
    return {buttonTemplate1, buttonTemplate2, buttonTemplate3, buttonTemplate4, buttonTemplate5,
            buttonTemplate6, buttonTemplate7, buttonTemplate8, buttonTemplate9, buttonTemplate10};
}

QColor VexaLabelDlg::shownColor() const
{
    return swatchColor(frameColor);
}

void VexaLabelDlg::showColor(const QColor &color)
{
    setSwatchColor(frameColor, color);
}

void VexaLabelDlg::on_buttonColor_clicked()
{
    const QColor color = DialogSeam::getColor(shownColor(), this, QString());
    // An invalid colour means the colour choice was cancelled.
    if (!color.isValid())
        return;
    showColor(color);
    m_label.setColor(color);
}

void VexaLabelDlg::on_buttonEditTemplates_clicked()
{
    // The editor works on this dialog's own list, so its changes reach templates() even when the
    // label dialog is then cancelled.
    if (editLabelTemplates(this, m_templates))
        updateTemplates();
}

void VexaLabelDlg::on_buttonBox_accepted()
{
    // Typing in these two fields does not run onVerify(), so their text is fetched here. Times and
    // position are already in m_label.
    m_label.setName(editName->text());
    m_label.setDescription(editDescription->text());
    accept();
}
