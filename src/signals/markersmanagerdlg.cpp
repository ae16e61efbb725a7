/*
 * Lists labels in a sortable tree and edits any number of them through one set of fields. setData
 * supplies the header, templates and scales and builds one row per label; the row holds the label
 * itself, and labels() collects them again. Selecting rows fills the fields, with the keep text
 * where the labels differ. Apply reads the fields into one LabelChange and runs applyLabelChange
 * on each selected row. Rows store raw positions, while the tree and the fields use the scale of
 * the label's signal, so positions are converted in both directions.
 */
#include "markersmanagerdlg.h"

#include "colorswatch.h"
#include "dialogseam.h"
#include "labelchange.h"
#include "labeltemplatebuttons.h"
#include "typednumber.h"

#include <QHeaderView>
#include <QLocale>
#include <QSet>
#include <QSignalBlocker>

namespace {

// The order must match the header titles set in the constructor, and operator< picks its
// comparison by these numbers.
enum Column {
    ColumnTime,
    ColumnDuration,
    ColumnType,
    ColumnName,
    ColumnSignal,
    ColumnPosition,
    ColumnColor,
    ColumnDescription,
    ColumnCount
};

// Must equal VexaLabel::typeCount(), because the constructor adds the keep entry right after the
// types.
const int typeKeepIndex = 5;

QString secondsText(uint ms)
{
    return QLocale().toString(ms / 1000.0, 'f', 3);
}

// The label time of a time in seconds, when a label holds it and it lies
// before the limit (the end of the recording).
bool heldTime(double seconds, qint64 maxMs, uint &ms)
{
    // The limit itself is excluded: with maxMs 1000, 0.999 s is held and 1 s is not. The
    // comparison is made in qint64 because the limit may be one past the last time a label holds.
    // On failure ms stays as it was.
    uint time = 0;
    if (!VexaLabel::timeFromSeconds(seconds, &time) || qint64(time) >= maxMs)
        return false;
    ms = time;
    return true;
}

bool isPeriod(const VexaLabel &label)
{
    return label.type() == VexaLabel::SignalPeriod || label.type() == VexaLabel::TimePeriod;
}

} // namespace

LabelItem::LabelItem(QTreeWidget *parent, const VexaLabel &label)
    : QTreeWidgetItem(parent)
    , m_label(label)
{
}

LabelItem::~LabelItem() = default;

// Compares the keys that showLabel stores under SortRole, not the shown texts, by which "10.000"
// would come before "9.000". A row outside a tree is compared by its first column.
bool LabelItem::operator<(const QTreeWidgetItem &other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant a = data(column, SortRole);
    const QVariant b = other.data(column, SortRole);
    switch (column) {
    case ColumnTime:
    case ColumnDuration:
    // The colour key is a 32-bit ARGB value; with full alpha it exceeds the signed int range,
    // hence toUInt.
    case ColumnColor:
        return a.toUInt() < b.toUInt();
    case ColumnSignal:
        return a.toInt() < b.toInt();
    case ColumnPosition:
        return a.toDouble() < b.toDouble();
    default:
        return a.toString() < b.toString();
    }
}

MarkersManagerDlg::MarkersManagerDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    for (QToolButton *button : fastTemplateButtons())
        connect(button, &QToolButton::clicked, this, &MarkersManagerDlg::onFastTemplate);
    treeWidget->setHeaderLabels({tr("Time"), tr("Duration"), tr("Type"), tr("Name"), tr("Signal"),
                                 tr("Position"), tr("Color"), tr("Description")});
    treeWidget->sortByColumn(ColumnTime, Qt::AscendingOrder);
    // Every row is one line of text: the tree need not measure each row, which
    // keeps edits of thousands of labels fast.
    treeWidget->setUniformRowHeights(true);
    // Entry i is type index i; readChange turns the entry back into a type by that number.
    for (uint i = 0; i < VexaLabel::typeCount(); ++i)
        comboType->addItem(VexaLabel::typeToName(VexaLabel::indexToType(i)));
    comboType->addItem(tr("<keep>"));
    connect(comboSignal, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MarkersManagerDlg::showPositionUnit);
    fillTemplates();
}

MarkersManagerDlg::~MarkersManagerDlg() = default;

QList<QToolButton *> MarkersManagerDlg::fastTemplateButtons() const
{
    return {buttonTemplate1, buttonTemplate2, buttonTemplate3, buttonTemplate4, buttonTemplate5,
            buttonTemplate6, buttonTemplate7, buttonTemplate8, buttonTemplate9, buttonTemplate10};
}

void MarkersManagerDlg::setData(const QList<VexaLabel> &labels, const VexaHeader &header,
                                const QList<LabelTemplate> &templates,
                                const QVector<PositionScale> &scales)
{
    // Header and scales are replaced before the signal combo is refilled: its index changes run
    // showPositionUnit, which reads both.
    m_header = header;
    m_labelTemplates = templates;
    m_scales = scales;

    m_signalNames.clear();
    for (unsigned i = 0; i < m_header.signalCount(); ++i)
        m_signalNames << m_header.signal(i).name.toQString();
    // With 3 signals, entries 0 to 2 are the signals, 3 is "not used" and 4 is "keep". The
    // selection slot and readChange count on this order.
    comboSignal->clear();
    comboSignal->addItems(m_signalNames);
    comboSignal->addItem(tr("<not used>"));
    comboSignal->addItem(tr("<keep>"));

    // Sorted once when all rows are in, not row by row.
    treeWidget->setSortingEnabled(false);
    treeWidget->clear();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (const VexaLabel &label : labels) {
        auto *item = new LabelItem(treeWidget, label);
        item->setTextAlignment(ColumnTime, right);
        item->setTextAlignment(ColumnDuration, right);
        item->setTextAlignment(ColumnType, Qt::AlignCenter);
        item->setTextAlignment(ColumnName, Qt::AlignCenter);
        item->setTextAlignment(ColumnSignal, Qt::AlignCenter);
        item->setTextAlignment(ColumnPosition, right);
        item->setTextAlignment(ColumnColor, Qt::AlignCenter);
        item->setTextAlignment(ColumnDescription, Qt::AlignLeft | Qt::AlignVCenter);
        showLabel(item, label);
    }
    treeWidget->setSortingEnabled(true);

    fillTemplates();
    for (int c = 0; c < ColumnCount; ++c) {
        treeWidget->resizeColumnToContents(c);
        if (c != ColumnColor)
            treeWidget->setColumnWidth(c, treeWidget->columnWidth(c) + 10);
    }
}

// The labels come in the present row order, which follows the sorting the user chose, not the
// order given to setData.
QList<VexaLabel> MarkersManagerDlg::labels() const
{
    QList<VexaLabel> result;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i)
        result << static_cast<const LabelItem *>(treeWidget->topLevelItem(i))->label();
    return result;
}

QString MarkersManagerDlg::signalName(const VexaLabel &label) const
{
    if (!label.isSignalValid())
        return QString();
    // A label file of another recording may name a signal this file lacks.
    if (label.signal() >= uint(m_signalNames.size()))
        return QString::number(label.signal());
    return m_signalNames.at(int(label.signal()));
}

PositionScale MarkersManagerDlg::scaleOf(const VexaLabel &label) const
{
    return PositionScale::ofSignal(m_scales, label.signal());
}

// Gives a copy for display and comparison. Its position is already scaled, so it must not be
// stored in a row: showLabel would scale it a second time.
VexaLabel MarkersManagerDlg::asShown(const VexaLabel &label) const
{
    VexaLabel shown = label;
    shown.setPosition(scaleOf(label).shown(label.position()));
    return shown;
}

// Sets the texts, the sort keys and the stored label together. A changed label has to pass through
// here, or its row would go on showing and sorting by the old values.
void MarkersManagerDlg::showLabel(LabelItem *item, const VexaLabel &label)
{
    const QLocale locale;
    const auto show = [item](int column, const QString &text, const QVariant &key) {
        item->setText(column, text);
        item->setData(column, LabelItem::SortRole, key);
    };
    show(ColumnTime, secondsText(label.startTime()), label.startTime());
    show(ColumnDuration, locale.toString(label.durationTimeSec(), 'f', 3), label.durationTime());
    const QString type = VexaLabel::typeToName(label.type());
    show(ColumnType, type, type);
    show(ColumnName, label.name(), label.name());
    show(ColumnSignal, signalName(label), label.signalSignedInt());
    const VexaLabel shown = asShown(label);
    QString position = shown.positionText();
    const QString unit = scaleOf(label).unitText();
    if (!position.isEmpty() && !unit.isEmpty())
        position += QLatin1Char(' ') + unit;
    // The key is the scaled number, so rows sort by what the column shows, whatever the unit.
    show(ColumnPosition, position, shown.position());
    item->setData(ColumnColor, Qt::DecorationRole, label.color());
    item->setData(ColumnColor, LabelItem::SortRole, uint(label.color().rgba()));
    show(ColumnDescription, label.description(), label.description());
    // The label as passed in, with its raw position, not the scaled copy.
    item->setLabel(label);
}

// The cast holds because setData puts nothing but LabelItem rows into the tree.
QList<LabelItem *> MarkersManagerDlg::selectedLabels() const
{
    QList<LabelItem *> items;
    const QList<QTreeWidgetItem *> selected = treeWidget->selectedItems();
    for (QTreeWidgetItem *item : selected)
        items << static_cast<LabelItem *>(item);
    return items;
}

void MarkersManagerDlg::setFrameColor(QWidget *frame, const QColor &color)
{
    setSwatchColor(frame, color);
}

// Keeps the field texts so that readChange can tell a typed value from an untouched one. Without
// them, applying just a new name would also write back the number read from the position text in
// place of the stored one. Call it after the fields have been filled or applied.
void MarkersManagerDlg::rememberShownTexts()
{
    m_sShownStart = editStartTime->text();
    m_sShownEnd = editEndTime->text();
    m_sShownPosition = editPosition->text();
}

void MarkersManagerDlg::on_treeWidget_itemSelectionChanged()
{
    const QList<LabelItem *> items = selectedLabels();
    if (items.isEmpty())
        return;
    QList<VexaLabel> labels;
    for (const LabelItem *item : items)
        labels << asShown(item->label());
    const VexaLabel r = labels.first();
    LabelDifferences d = labelDifferences(labels);
    // Equal numbers in different units are different positions.
    const QString unit = scaleOf(r).unitText();
    for (const LabelItem *item : items)
        d.position = d.position || scaleOf(item->label()).unitText() != unit;
    const QString keep = tr("<keep>");
    const QString notUsed = tr("<not used>");
    const int n = int(m_header.signalCount());
    m_bSelectionHasPoint = false;
    for (const VexaLabel &label : qAsConst(labels))
        m_bSelectionHasPoint = m_bSelectionHasPoint || label.isPositionValid();

    // A type name that is not found gives index -1, which readChange takes as no change of type.
    comboType->setCurrentIndex(
        d.type ? typeKeepIndex
               : comboType->findText(VexaLabel::typeToName(r.type()),
                                     Qt::MatchExactly | Qt::MatchCaseSensitive));
    editName->setText(d.name ? keep : r.name());
    editDescription->setText(d.description ? keep : r.description());
    // This label is also the state of the colour field: while it is not hidden, readChange leaves
    // each label its own colour.
    labelKeepColor->setVisible(d.color);
    setFrameColor(frameColor, r.color());
    // Starts at the "not used" entry. With 3 signals, a label on signal 7 ends at entry 4, "keep".
    int signal = n;
    if (d.signal || (r.isSignalValid() && r.signal() >= uint(n)))
        signal = n + 1; // an index this file lacks is kept
    else if (r.isSignalValid())
        signal = int(r.signal());
    // Both are set before the combo index, whose change runs showPositionUnit and has it compare
    // with them.
    m_nShownSignal = signal;
    m_sShownUnit = !d.position && r.isPositionValid() ? unit : QString();
    comboSignal->setCurrentIndex(signal);
    editStartTime->setText(d.start ? keep : secondsText(r.startTime()));
    if (d.end)
        editEndTime->setText(keep);
    else
        editEndTime->setText(isPeriod(r) ? secondsText(r.endTime()) : notUsed);
    if (d.position)
        editPosition->setText(keep);
    else
        editPosition->setText(r.isPositionValid() ? r.positionText() : notUsed);
    // Called again because setting the index the combo already has sends no signal.
    showPositionUnit();
    rememberShownTexts();
}

// Once another real signal is chosen and the selection has a valid position, the unit becomes that
// signal's, since a typed position is then read in its scale. Otherwise the selection's own unit
// stays, which is empty when the positions differ. While the combo is being refilled its index can
// be -1.
void MarkersManagerDlg::showPositionUnit()
{
    const int signal = comboSignal->currentIndex();
    const bool moved = signal != m_nShownSignal && signal >= 0
        && signal < int(m_header.signalCount()) && m_bSelectionHasPoint;
    labelPositionUnit->setText(moved ? PositionScale::ofSignal(m_scales, uint(signal)).unitText()
                                     : m_sShownUnit);
}

// Loading the selection again drops all that was typed or chosen but not applied, the colour
// included.
void MarkersManagerDlg::on_buttonResetProperties_clicked()
{
    on_treeWidget_itemSelectionChanged();
}

// The start flag only picks the wording of the warning. ms is written only when the result is
// true.
bool MarkersManagerDlg::readTime(const QString &text, qint64 maxMs, bool start, uint &ms)
{
    bool ok = false;
    const double seconds = TypedNumber::read(text, &ok);
    // Written as a negated comparison so that NaN is refused as well.
    if (!ok || !(seconds >= 0.0)) {
        DialogSeam::warning(
            this, windowTitle(),
            start ? tr("Start time value has invalid format (should be positive time in seconds)!")
                  : tr("End time value has invalid format (should be positive time in seconds)!"));
        return false;
    }
    if (!heldTime(seconds, maxMs, ms)) {
        const QString limit = QString::number(maxMs / 1000.0, 'f', 3);
        DialogSeam::warning(this, windowTitle(),
                            (start ? tr("Start time value exceed maximum data time (%1 s)!")
                                   : tr("End time value exceed maximum data time (%1 s)!"))
                                .arg(limit));
        return false;
    }
    return true;
}

// Reads the fields in turn and stops with a warning at the first bad one. The change may be half
// filled by then, so a caller must drop it on false. The position stays in the shown scale; Apply
// converts it for each label.
bool MarkersManagerDlg::readChange(LabelChange &change)
{
    const QString keep = tr("<keep>");
    const QString notUsed = tr("<not used>");
    // Example for the limit below: 1000 packets of 2 ms give 2000, so 1.999 s is the last time
    // accepted. Without signals the limit is 0 and every entered time is refused.
    const int n = int(m_header.signalCount());
    // A recording may run past the last time a label holds: that is the limit then.
    const qint64 maxMs = n > 0 ? qMin(qRound64(m_header.packetCount() * m_header.framePeriod()),
                                      qint64(VexaLabel::maxTime) + 1)
                               : 0;

    const int type = comboType->currentIndex();
    change.setType = type >= 0 && type < typeKeepIndex;
    // qMax only keeps -1 out of the cast; setType is false in that case.
    change.type = VexaLabel::indexToType(uint(qMax(type, 0)));
    change.setName = editName->text() != keep;
    change.name = editName->text();
    change.setDescription = editDescription->text() != keep;
    change.description = editDescription->text();
    // isHidden tells whether this label itself was hidden; isVisible would also be false while the
    // dialog is not on screen.
    change.setColor = labelKeepColor->isHidden();
    change.color = swatchColor(frameColor);
    const int signal = comboSignal->currentIndex();
    // The two entries after the signals both leave each label its own signal.
    change.setSignal = signal >= 0 && signal < n;
    change.signal = uint(qMax(signal, 0));

    const QString start = editStartTime->text();
    // A text typed back to what was shown counts as not entered.
    change.setStart = start != keep && start != m_sShownStart;
    if (change.setStart && !readTime(start, maxMs, true, change.start))
        return false;
    const QString end = editEndTime->text();
    change.setEnd = end != keep && end != notUsed && end != m_sShownEnd;
    if (change.setEnd && !readTime(end, maxMs, false, change.end))
        return false;
    // The end is checked against the start the field shows, entered or not.
    bool startKnown = change.setStart;
    qint64 startMs = change.start;
    // With a start of 2.000 shown and an end of 1.5 typed, 1500 is less than 2000 and the end is
    // refused. If the field shows the keep text there is no single start to compare with, and
    // applyLabelChange checks each period by itself.
    if (change.setEnd && !startKnown) {
        const double seconds = TypedNumber::read(start, &startKnown);
        uint ms = 0;
        startKnown = startKnown && seconds >= 0.0 && heldTime(seconds, maxMs, ms);
        startMs = ms;
    }
    if (change.setEnd && startKnown && qint64(change.end) < startMs) {
        DialogSeam::warning(this, windowTitle(), tr("End time must be greater than start time!"));
        return false;
    }
    const QString position = editPosition->text();
    change.setPosition = position != keep && position != notUsed && position != m_sShownPosition;
    if (change.setPosition) {
        bool ok = false;
        change.position = TypedNumber::read(position, &ok);
        if (!ok) {
            DialogSeam::warning(this, windowTitle(), tr("Position value has invalid format!"));
            return false;
        }
    }
    return true;
}

void MarkersManagerDlg::on_buttonApplyProperties_clicked()
{
    const QList<LabelItem *> items = selectedLabels();
    if (items.isEmpty())
        return;
    // All fields are read before the first row is touched, so a wrong entry changes nothing.
    LabelChange change;
    if (!readChange(change))
        return;
    bool refused = false;
    // Rows are sorted once after all have changed.
    treeWidget->setSortingEnabled(false);
    for (LabelItem *item : items) {
        VexaLabel label = item->label();
        // The position was typed as the plot of the label's signal shows it;
        // a point moved to another signal keeps the number it shows.
        LabelChange own = change;
        // The scale of the signal the label will have after the change, since that is where its
        // position will be shown.
        const PositionScale scale
            = PositionScale::ofSignal(m_scales, change.setSignal ? change.signal : label.signal());
        if (change.setPosition) {
            own.position = scale.raw(change.position);
        } else if (change.setSignal && label.isPositionValid()) {
            // A point showing 5 on its old signal shows 5 on the new one too, so its raw number
            // has to be worked out anew.
            own.setPosition = true;
            own.position = scale.movedFrom(scaleOf(label), label.position());
        }
        // The call stands left of the || so that it runs for each row; the other way round, the
        // first refusal would skip all later labels.
        refused = !applyLabelChange(own, label) || refused;
        // Needed after a refusal too, because the other properties have been changed.
        showLabel(item, label);
    }
    treeWidget->setSortingEnabled(true);
    // The applied texts are the new starting point: a second Apply does not enter the same times
    // and position again.
    rememberShownTexts();
    if (refused)
        DialogSeam::warning(this, windowTitle(),
                            tr("Some start/end time changes has not been done\ndue to "
                               "inconsistency in timing\n(start time cannot be greater than end "
                               "time)!"));
    else
        DialogSeam::information(this, windowTitle(),
                                tr("Succesfully updated %1 label(s)!").arg(items.size()));
}

void MarkersManagerDlg::on_buttonDeleteLabels_clicked()
{
    const QList<LabelItem *> items = selectedLabels();
    if (items.isEmpty())
        return;
    const QString text = items.size() == 1
        ? tr("Please confirm deleting one label")
        : tr("Please confirm deleting %1 labels").arg(items.size());
    // Only answer 0, the first button, goes on to delete.
    if (DialogSeam::choose(QMessageBox::Question, this, windowTitle(), text,
                           {tr("Yes, delete"), tr("No, cancel!")}, 1, 1)
        != 0)
        return;
    // Nothing is left selected: the fields need no reload per removed row.
    const QSignalBlocker blocker(treeWidget);
    // Every row is taken out at once and the kept ones go back in their order: a row deleted
    // on its own costs a search of the rows and an update of the view, minutes for thousands
    // of rows chosen apart.
    const QSet<QTreeWidgetItem *> removed(items.cbegin(), items.cend());
    // May be null when no row lies at that point; every row then counts as below the top.
    QTreeWidgetItem *top = treeWidget->itemAt(0, 0);
    QTreeWidgetItem *shownTop = nullptr; // the first kept row from the top shown
    bool belowTop = top == nullptr;
    QList<QTreeWidgetItem *> kept;
    // The rows now belong to this function: each one must be deleted or put back below.
    const QList<QTreeWidgetItem *> rows = treeWidget->invisibleRootItem()->takeChildren();
    for (QTreeWidgetItem *item : rows) {
        belowTop = belowTop || item == top;
        if (removed.contains(item)) {
            delete item;
            continue;
        }
        // With rows A, B, C, D, B at the top and B and C removed, the view returns to D. If no row
        // from the top down is kept, it is not scrolled.
        if (belowTop && !shownTop)
            shownTop = item;
        kept << item;
    }
    // In the order they were sorted in, which sorting again keeps.
    treeWidget->setSortingEnabled(false);
    treeWidget->addTopLevelItems(kept);
    treeWidget->setSortingEnabled(true);
    if (shownTop)
        treeWidget->scrollToItem(shownTop, QAbstractItemView::PositionAtTop);
}

void MarkersManagerDlg::on_buttonColor_clicked()
{
    const QColor color = DialogSeam::getColor(swatchColor(frameColor), this, QString());
    if (!color.isValid())
        return;
    // Hiding the keep label is what makes readChange take the colour; a cancelled choice returns
    // earlier and leaves it as it was.
    labelKeepColor->hide();
    setFrameColor(frameColor, color);
}

void MarkersManagerDlg::fillTemplates()
{
    showLabelTemplates(comboTemplate, fastTemplateButtons(), m_labelTemplates);
}

// Copies name, description and colour into the fields; the labels change only on Apply. The
// template is looked up by name, so of two with the same name the first is taken.
void MarkersManagerDlg::on_comboTemplate_activated(int)
{
    const QString name = comboTemplate->currentText();
    if (name.isEmpty())
        return;
    for (const LabelTemplate &t : qAsConst(m_labelTemplates)) {
        if (t.templateName != name)
            continue;
        editName->setText(t.labelName);
        editDescription->setText(t.labelDescription);
        labelKeepColor->hide();
        setFrameColor(frameColor, t.labelColor);
        return;
    }
}

void MarkersManagerDlg::onFastTemplate()
{
    // The first button gives 1, as entry 0 of the combo comes before the templates. Setting the
    // index in code does not send activated, so the slot is called directly.
    const int k = fastTemplateButtons().indexOf(qobject_cast<QToolButton *>(sender())) + 1;
    comboTemplate->setCurrentIndex(k);
    on_comboTemplate_activated(k);
}

void MarkersManagerDlg::on_buttonEditTemplates_clicked()
{
    // The combo and buttons must follow the edited list, because templates are looked up by the
    // name the combo shows.
    if (editLabelTemplates(this, m_labelTemplates))
        fillTemplates();
}
