/*
 * Edits a list of named plot schemes and shows the chosen one on a preview. Choosing a name loads
 * that entry into the controls and the preview; after that, each control's handler passes a small
 * change to editScheme(), which applies it to the preview's scheme and to the list entry. The
 * combo's current text is the key that ties the controls to an entry, so the names in the combo
 * and in m_schemes have to match. Code that changes the combo's selection must load the entry
 * itself.
 */
#include "multiplotlooksetup.h"

#include "dialogseam.h"
#include "plotdeck4/multiplot.h"
#include "plotdeck4/vexalabel.h"

#include <QButtonGroup>
#include <QEasingCurve>
#include <QFontDialog>
#include <QVector>

namespace {

// At one time unit per sample, 100 samples fill the preview's horizontal range of 0 to 100.
const int TestSampleCount = 100;

// One test signal: offset + scale * curve(t) at t = 0.00 .. 0.99.
QVector<double> testSignal(QEasingCurve::Type type, double offset, double scale)
{
    const QEasingCurve curve(type);
    QVector<double> samples(TestSampleCount);
    // The cast matters: in integer arithmetic i / 100 would be 0 for every sample.
    for (int i = 0; i < TestSampleCount; ++i)
        samples[i] = offset + scale * curve.valueForProgress(double(i) / TestSampleCount);
    return samples;
}

void setupPreviewPlot(Plot *plot, const QString &title, double max, double grid)
{
    plot->setTitle(title);
    plot->setScaleType(Plot::ScaleFixed);
    plot->setScale(0.0, max);
    plot->setGrid(grid);
    plot->setTimePerSample(1.0);
    plot->setTimeOffset(0.0);
}

} // namespace

MultiPlotLookSetup::MultiPlotLookSetup(QWidget *parent)
    : QDialog(parent)
{
    // Must come first, as it creates the widgets used below. It also connects the
    // on_<object>_<signal> slots by name, so renaming such a slot or its widget breaks the
    // connection without a compile error.
    setupUi(this);

    // Separate groups keep the unit choice and the time choice independently exclusive. idClicked
    // answers clicks only, not setChecked(), so loading a scheme does not run these two handlers.
    auto *unitGroup = new QButtonGroup(this);
    unitGroup->addButton(radioTime, 1);
    unitGroup->addButton(radioSamples, 2);
    connect(unitGroup, &QButtonGroup::idClicked, this, &MultiPlotLookSetup::onHorzScaleUnits);
    auto *timeGroup = new QButtonGroup(this);
    timeGroup->addButton(radioMiliseconds, 1);
    timeGroup->addButton(radioSeconds, 2);
    timeGroup->addButton(radioMinutes, 3);
    timeGroup->addButton(radioHours, 4);
    connect(timeGroup, &QButtonGroup::idClicked, this, &MultiPlotLookSetup::onHorzScaleTimeUnits);

    m_pPlot->setPlotCount(2);
    m_pPlot->setHorzTitle(QStringLiteral("Time [s]"));
    m_pPlot->setHorzScale(0.0, 100.0);
    m_pPlot->setHorzGrid(10.0);
    setupPreviewPlot(m_pPlot->plot(0), QStringLiteral("Sig 1"), 100.0, 10.0);
    setupPreviewPlot(m_pPlot->plot(1), QStringLiteral("Sig 2"), 10.0, 1.0);
    // Offset and scale keep the curves inside the fixed ranges: Sig 1 starts at 10 and heads for
    // 90 on a scale of 0 to 100, Sig 2 starts at 9 and falls towards 1 on a scale of 0 to 10.
    m_pPlot->plot(0)->setData(testSignal(QEasingCurve::OutInBounce, 10.0, 80.0), 0, -1);
    m_pPlot->plot(1)->setData(testSignal(QEasingCurve::InOutCirc, 9.0, -8.0), 0, -1);

    VexaLabel timeLine;
    timeLine.setupTimeLine(20000, QStringLiteral("Marker 1"),
                           QStringLiteral("This is test marker 1"), Qt::red);
    m_pPlot->addLabel(timeLine);
    VexaLabel signalLine;
    signalLine.setupSignalLine(0, 80000, QStringLiteral("Marker 2"),
                               QStringLiteral("This is test marker 2"), Qt::red);
    m_pPlot->addLabel(signalLine);
}

MultiPlotLookSetup::~MultiPlotLookSetup() = default;

void MultiPlotLookSetup::setSchemes(const QList<MultiPlotScheme> &schemes, const QString &current)
{
    // Every edit addresses a list entry: never leave the list empty.
    m_schemes = schemes.isEmpty() ? QList<MultiPlotScheme> {MultiPlotScheme()} : schemes;
    fillSchemeList(current);
}

// Reuses list mode with a list of one, so currentScheme() returns the edited result here too.
// setSchemes() does not enable the management group again.
void MultiPlotLookSetup::setScheme(const MultiPlotScheme &scheme)
{
    setSchemes({scheme}, scheme.name());
    groupManagement->setEnabled(false);
}

QString MultiPlotLookSetup::currentSchemeName() const
{
    return comboScheme->currentText();
}

// Searches by name and takes the first match, as getSchemeFromList() does, so it returns the entry
// that the edits went to. Without a match the result is a default scheme.
MultiPlotScheme MultiPlotLookSetup::currentScheme() const
{
    const QString name = comboScheme->currentText();
    for (const MultiPlotScheme &s : m_schemes) {
        if (s.name() == name)
            return s;
    }
    return MultiPlotScheme();
}

// The pointer leads into m_schemes and is valid only until the list changes, so use it at once and
// do not store it. Iterating the non-const list detaches it from copies that share its data, which
// keeps edits out of the caller's list.
MultiPlotScheme *MultiPlotLookSetup::getSchemeFromList(const QString &name)
{
    for (MultiPlotScheme &s : m_schemes) {
        if (s.name() == name)
            return &s;
    }
    return nullptr;
}

void MultiPlotLookSetup::fillSchemeList(const QString &current)
{
    comboScheme->clear();
    for (const MultiPlotScheme &s : qAsConst(m_schemes))
        comboScheme->addItem(s.name());
    // Names that differ only in case are different schemes. If current is not found, the first
    // item stays selected, because a combo selects the first item added to it when empty.
    const int index = comboScheme->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        comboScheme->setCurrentIndex(index);
    // The combo emits activated only for a user's choice, so the handler is called directly.
    on_comboScheme_activated(comboScheme->currentText());
}

void MultiPlotLookSetup::on_comboScheme_activated(const QString &name)
{
    const MultiPlotScheme *entry = getSchemeFromList(name);
    // A copy, because the handlers set off below write to the list entry while its values are
    // still being read.
    const MultiPlotScheme scheme = entry ? *entry : MultiPlotScheme();

    // The check boxes' handlers write these same values back.
    checkHorzGrid->setChecked(scheme.drawHorzGrid());
    checkVertGrid->setChecked(scheme.drawVertGrid());
    checkDrawLines->setChecked(scheme.drawStyle() == MultiPlotScheme::DrawLines);

    if (scheme.horzUnitType() == MultiPlotScheme::UnitTime)
        radioTime->setChecked(true);
    else
        radioSamples->setChecked(true);
    // A style not listed here shows as seconds, but the entry keeps its own value until the user
    // clicks a time button.
    switch (scheme.horzTimeStyle()) {
    case MultiPlotScheme::TimeMiliseconds:
        radioMiliseconds->setChecked(true);
        break;
    case MultiPlotScheme::TimeMinutes:
        radioMinutes->setChecked(true);
        break;
    case MultiPlotScheme::TimeHours:
        radioHours->setChecked(true);
        break;
    default:
        radioSeconds->setChecked(true);
        break;
    }

    // Has to follow the check boxes: their handlers may have put single fields of the new scheme
    // into the one previewed before, and this replaces that mixture with the whole entry.
    m_pPlot->setScheme(scheme);
    m_pPlot->redraw(true);
}

// Runs edit twice, on a copy of the preview's scheme and on the list entry. An edit should
// therefore set a fixed value and not depend on the old one or on being run once.
void MultiPlotLookSetup::editScheme(const Edit &edit)
{
    MultiPlotScheme preview = m_pPlot->scheme();
    edit(preview);
    m_pPlot->setScheme(preview);
    m_pPlot->redraw(true);
    // When the combo's text names no entry, only the preview changes.
    if (MultiPlotScheme *entry = getSchemeFromList(comboScheme->currentText()))
        edit(*entry);
}

void MultiPlotLookSetup::editPenColor(const QPen &pen,
                                      void (MultiPlotScheme::*setter)(const QPen &))
{
    // An invalid colour means that the dialog was cancelled.
    const QColor color = DialogSeam::getColor(pen.color(), nullptr, QString());
    if (!color.isValid())
        return;
    // Only the colour changes: width, style, cap and join stay.
    QPen changed = pen;
    changed.setColor(color);
    // Capturing by reference works because editScheme() runs the edit before it returns and does
    // not keep it.
    editScheme([&](MultiPlotScheme &s) { (s.*setter)(changed); });
}

void MultiPlotLookSetup::on_buttonFont_clicked()
{
    QFontDialog dialog(m_pPlot->font(), this);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    const QFont font = dialog.currentFont();
    editScheme([&](MultiPlotScheme &s) { s.setFont(font); });
}

void MultiPlotLookSetup::on_buttonBkg_clicked()
{
    const QColor color = DialogSeam::getColor(m_pPlot->scheme().bkg(), nullptr, QString());
    if (!color.isValid())
        return;
    // The background is a plain colour and not a pen, so it bypasses editPenColor().
    editScheme([&](MultiPlotScheme &s) { s.setBkg(color); });
}

void MultiPlotLookSetup::on_buttonFrg_clicked()
{
    editPenColor(m_pPlot->frgPen(), &MultiPlotScheme::setFrg);
}

void MultiPlotLookSetup::on_buttonData_clicked()
{
    editPenColor(m_pPlot->dataPen(), &MultiPlotScheme::setData);
}

void MultiPlotLookSetup::on_buttonGrid_clicked()
{
    editPenColor(m_pPlot->gridPen(), &MultiPlotScheme::setGrid);
}

void MultiPlotLookSetup::on_buttonMarker_clicked()
{
    editPenColor(m_pPlot->markerPen(), &MultiPlotScheme::setMarker);
}

void MultiPlotLookSetup::on_buttonPointer_clicked()
{
    editPenColor(m_pPlot->pointerPen(), &MultiPlotScheme::setPointer);
}

void MultiPlotLookSetup::on_checkHorzGrid_toggled(bool on)
{
    editScheme([on](MultiPlotScheme &s) { s.setDrawHorzGrid(on); });
}

void MultiPlotLookSetup::on_checkVertGrid_toggled(bool on)
{
    editScheme([on](MultiPlotScheme &s) { s.setDrawVertGrid(on); });
}

void MultiPlotLookSetup::on_checkDrawLines_toggled(bool on)
{
    const MultiPlotScheme::DrawStyle style
        = on ? MultiPlotScheme::DrawLines : MultiPlotScheme::DrawPoints;
    editScheme([style](MultiPlotScheme &s) { s.setDrawStyle(style); });
}

// Ignores the button id and reads the radio buttons, which already show the new state when
// idClicked arrives. With neither checked it returns before type is used unset.
void MultiPlotLookSetup::onHorzScaleUnits(int)
{
    MultiPlotScheme::UnitType type;
    if (radioSamples->isChecked())
        type = MultiPlotScheme::UnitNumber;
    else if (radioTime->isChecked())
        type = MultiPlotScheme::UnitTime;
    else
        return;
    editScheme([type](MultiPlotScheme &s) { s.setHorzUnitType(type); });
}

void MultiPlotLookSetup::onHorzScaleTimeUnits(int)
{
    MultiPlotScheme::TimeStyle style;
    if (radioMiliseconds->isChecked())
        style = MultiPlotScheme::TimeMiliseconds;
    else if (radioSeconds->isChecked())
        style = MultiPlotScheme::TimeSeconds;
    else if (radioMinutes->isChecked())
        style = MultiPlotScheme::TimeMinutes;
    else if (radioHours->isChecked())
        style = MultiPlotScheme::TimeHours;
    else
        return;
    editScheme([style](MultiPlotScheme &s) { s.setHorzTimeStyle(style); });
}

void MultiPlotLookSetup::on_buttonAddScheme_clicked()
{
    bool ok = false;
    const QString name = DialogSeam::getText(this, tr("Add new scheme"),
                                             tr("Enter new scheme name"), QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    // Names are the lookup key, so a duplicate would be unreachable behind the first entry. The
    // comparison is exact: "Dark" and "dark" can both exist.
    if (getSchemeFromList(name)) {
        DialogSeam::warning(
            this, windowTitle(),
            tr("The scheme \"%1\" already exists!\nPlease use unique scheme name.").arg(name));
        return;
    }
    MultiPlotScheme scheme;
    scheme.setName(name);
    // The entry must be in the list before the handler below looks it up by name; otherwise later
    // edits would reach only the preview.
    m_schemes.append(scheme);
    comboScheme->addItem(name);
    comboScheme->setCurrentIndex(comboScheme->count() - 1);
    on_comboScheme_activated(comboScheme->currentText());
}

void MultiPlotLookSetup::on_buttonDeleteScheme_clicked()
{
    // The last scheme cannot be deleted, since every edit needs an entry to write to.
    if (m_schemes.size() == 1)
        return;
    const QString name = comboScheme->currentText();
    for (int i = 0; i < m_schemes.size(); ++i) {
        if (m_schemes.at(i).name() != name)
            continue;
        m_schemes.removeAt(i);
        // Removing the current item makes the combo select another one, which is then loaded. This
        // changes currentText(), so the name to delete was copied beforehand.
        comboScheme->removeItem(comboScheme->currentIndex());
        on_comboScheme_activated(comboScheme->currentText());
        return;
    }
}
