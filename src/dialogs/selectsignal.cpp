/*
 * Shows rows of text in a sortable tree and reports the chosen ones by id. Columns come first:
 * setHeader() decides how appendRow() splits a row and which columns sort as text, so it has to
 * run before rows are added. Sorting moves rows about, so each item carries its id in column 0,
 * and the query methods look at that and not at the position. The OK button follows the size of
 * the selection, which is checked once more on accepting.
 */
#include "selectsignal.h"

#include "dialogseam.h"
#include "scrollpanel.h"

#include <QLocale>
#include <QMessageLogger>
#include <QSet>
#include <algorithm>

// The value a number column sorts by: a number in the locale's or the C form
// (with or without digit grouping), or a clock time (m:ss.zzz, hh:mm:ss.zzz)
// in its last unit. 0 for any other text.
static double sortNumber(const QString &text)
{
    const auto number = [](const QString &t, bool *ok) {
        const double value = QLocale().toDouble(t, ok);
        return *ok ? value : QLocale::c().toDouble(t, ok);
    };
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = number(trimmed, &ok);
    if (ok)
        return value;
    const QStringList parts = trimmed.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return 0.0;
    double total = 0.0;
    for (const QString &part : parts) {
        // Each further part moves the total up by a factor of 60: "1:02:03" gives 1, then 62, then
        // 3723. A single unreadable part makes the whole text count as 0.
        total = total * 60.0 + number(part, &ok);
        if (!ok)
            return 0.0;
    }
    return total;
}

SelectSignalItem::SelectSignalItem(QTreeWidget *parent, const QStringList &texts)
    : QTreeWidgetItem(parent, texts)
{
}

bool SelectSignalItem::operator<(const QTreeWidgetItem &other) const
{
    const QTreeWidget *tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    const QVariant mine = data(column, SortRole);
    const QVariant theirs = other.data(column, SortRole);
    // appendRow() stored either a string or a double under SortRole, and that type selects the
    // comparison. Numbers compared as text would put 10 before 9.
    if (mine.userType() == QMetaType::QString)
        return QString::localeAwareCompare(mine.toString(), theirs.toString()) < 0;
    return mine.toDouble() < theirs.toDouble();
}

SelectSignal::SelectSignal(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.labelCommand->setText(QString());
    ui.labelFile->setText(QString());
    // A long path never widens the dialog past a small screen.
    keepMinimumWidth(ui.labelFile);
    ui.groupFile->hide();
    ui.lineSep->hide();
    ui.list->setSelectionMode(QAbstractItemView::SingleSelection);
    // setSelectionMode() makes the same connection again. Without UniqueConnection a double click
    // would then run the slot twice.
    connect(ui.list, &QTreeWidget::itemDoubleClicked, this, &SelectSignal::on_buttonOk_clicked,
            Qt::UniqueConnection);
    ui.buttonSelectAll->hide();
    ui.buttonClearSelection->hide();
    ui.buttonOk->setEnabled(false);
}

SelectSignal::~SelectSignal() = default;

void SelectSignal::setCommand(const QString &command)
{
    ui.labelCommand->setText(command);
}

void SelectSignal::setDataFile(const QString &fileName)
{
    ui.labelFile->setText(fileName);
    ui.groupFile->setVisible(!fileName.isEmpty());
    ui.lineSep->setVisible(!fileName.isEmpty());
}

void SelectSignal::setSelectionMode(int mode)
{
    ui.list->setSelectionMode(QAbstractItemView::SelectionMode(mode));
    const bool single = mode == QAbstractItemView::SingleSelection;
    // In the other modes a double click must not close the dialog while the user is still picking
    // rows.
    if (single)
        connect(ui.list, &QTreeWidget::itemDoubleClicked, this, &SelectSignal::on_buttonOk_clicked,
                Qt::UniqueConnection);
    else
        disconnect(ui.list, &QTreeWidget::itemDoubleClicked, this,
                   &SelectSignal::on_buttonOk_clicked);
    ui.buttonSelectAll->setVisible(!single);
    ui.buttonClearSelection->setVisible(!single);
}

void SelectSignal::setHeader(const QStringList &labels, const QList<bool> &textColumns)
{
    // setHeaderLabels() adds missing columns but does not remove extra ones, so the count starts
    // from 0. With no labels it stays 0, and the first row added then creates a single "Item"
    // column.
    ui.list->setColumnCount(0);
    if (labels.isEmpty())
        return;
    ui.list->setHeaderLabels(labels);
    m_textColumns = textColumns;
}

void SelectSignal::setSortingEnabled(bool enabled)
{
    ui.list->setSortingEnabled(enabled);
}

void SelectSignal::addItem(const QString &row)
{
    // The next id is the number of rows already there, so the first row gets 0.
    appendRow(row, ui.list->topLevelItemCount());
    if (ui.list->selectionMode() == QAbstractItemView::SingleSelection)
        ui.list->setCurrentItem(nullptr);
}

void SelectSignal::addItems(const QStringList &rows)
{
    int id = 0;
    for (const QString &row : rows) {
        // A row that does not fit uses up no id: if the second of three rows is refused, the other
        // two get 0 and 1.
        if (appendRow(row, id))
            ++id;
    }
    if (ui.list->selectionMode() == QAbstractItemView::SingleSelection)
        ui.list->setCurrentItem(nullptr);
}

bool SelectSignal::appendRow(const QString &row, int id)
{
    if (ui.list->columnCount() == 0)
        ui.list->setHeaderLabels(QStringList(tr("Item")));
    // With one column the row is taken whole, even if it contains the separator.
    const QStringList parts = ui.list->columnCount() == 1
        ? QStringList(row)
        : row.split(m_separator, Qt::KeepEmptyParts);
    if (parts.size() != ui.list->columnCount())
        return false;
    // Created without a parent so that the id and sort values are set before the tree, which may
    // be sorting already, gets to compare the item. The tree owns it once it is added.
    auto *item = new SelectSignalItem(nullptr, parts);
    item->setData(0, SelectSignalItem::IdRole, id);
    for (int i = 0; i < parts.size(); ++i) {
        // Columns beyond the end of m_textColumns sort as text.
        const bool text = i >= m_textColumns.size() || m_textColumns.at(i);
        item->setData(i, SelectSignalItem::SortRole,
                      text ? QVariant(parts.at(i)) : QVariant(sortNumber(parts.at(i))));
    }
    ui.list->addTopLevelItem(item);
    return true;
}

int SelectSignal::selectedCount() const
{
    return ui.list->selectedItems().size();
}

int SelectSignal::selectedSignal() const
{
    for (int i = 0; i < ui.list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ui.list->topLevelItem(i);
        // With several rows selected, the topmost in the current sort order is returned.
        if (item->isSelected())
            return item->data(0, SelectSignalItem::IdRole).toInt();
    }
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO)
        .warning("SelectSignal::selectedSignal() - no signal selected!");
    return -1;
}

bool SelectSignal::isSelected(int id) const
{
    for (int i = 0; i < ui.list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ui.list->topLevelItem(i);
        if (item->data(0, SelectSignalItem::IdRole).toInt() == id)
            return item->isSelected();
    }
    return false;
}

QList<int> SelectSignal::selectedIds() const
{
    QSet<int> seen;
    QList<int> ids;
    for (int i = 0; i < ui.list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ui.list->topLevelItem(i);
        const int id = item->data(0, SelectSignalItem::IdRole).toInt();
        // Where an id occurs more than once, the first row in tree order decides, as in
        // isSelected().
        if (seen.contains(id))
            continue;
        seen.insert(id);
        if (item->isSelected())
            ids.append(id);
    }
    // The ids were collected in the tree's sort order; callers get them ascending instead.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SelectSignal::on_buttonOk_clicked()
{
    // A double click on a row gets here even while the OK button is disabled, so the count has to
    // be checked again.
    if (selectedCount() < m_minimumSelection) {
        DialogSeam::warning(
            this, windowTitle(),
            QStringLiteral("At least %1 items must be selected!").arg(m_minimumSelection));
        return;
    }
    accept();
}

void SelectSignal::on_buttonCancel_clicked()
{
    reject();
}

void SelectSignal::on_buttonSelectAll_clicked()
{
    ui.list->selectAll();
}

void SelectSignal::on_buttonClearSelection_clicked()
{
    ui.list->clearSelection();
}

void SelectSignal::on_list_itemSelectionChanged()
{
    ui.buttonOk->setEnabled(selectedCount() >= m_minimumSelection);
}
