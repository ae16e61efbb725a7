#ifndef SELECTSIGNAL_H
#define SELECTSIGNAL_H

#include "ui_selectsignalclass.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTreeWidgetItem>

// One row of the selection list. Sorts by the per-column sort key: text
// columns by the locale's collation, number columns by value.
class SelectSignalItem : public QTreeWidgetItem
{
public:
    enum Role {
        IdRole = Qt::UserRole + 1, // row identifier, on column 0
        SortRole = Qt::UserRole + 2 // sort key: QString or double
    };

    SelectSignalItem(QTreeWidget *parent, const QStringList &texts);

    bool operator<(const QTreeWidgetItem &other) const override;
};

// Modal list in which the user picks one row or several rows of a table.
class SelectSignal : public QDialog
{
    Q_OBJECT
public:
    explicit SelectSignal(QWidget *parent = nullptr);
    ~SelectSignal() override;

    void setCommand(const QString &command);
    void setDataFile(const QString &fileName);
    // A QAbstractItemView::SelectionMode value.
    void setSelectionMode(int mode);
    // Must come before the rows: the column count decides how rows are split.
    void setHeader(const QStringList &labels, const QList<bool> &textColumns);
    void setSortingEnabled(bool enabled);
    void addItem(const QString &row);
    void addItems(const QStringList &rows);

    int selectedSignal() const;
    bool isSelected(int id) const;
    // The identifiers of the selected rows, ascending, each decided by its first row as
    // isSelected() decides it: one pass over the rows.
    QList<int> selectedIds() const;

private slots:
    void on_buttonOk_clicked();
    void on_buttonCancel_clicked();
    void on_buttonSelectAll_clicked();
    void on_buttonClearSelection_clicked();
    void on_list_itemSelectionChanged();

private:
    bool appendRow(const QString &row, int id);
    int selectedCount() const;

    Ui::SelectSignalClass ui;
    const QString m_separator = QStringLiteral("\t");
    const int m_minimumSelection = 1;
    QList<bool> m_textColumns;
};

#endif // SELECTSIGNAL_H
