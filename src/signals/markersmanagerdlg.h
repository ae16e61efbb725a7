#ifndef MARKERSMANAGERDLG_H
#define MARKERSMANAGERDLG_H

// The labels manager: every label of the shown data file in one sortable
// table, edited together, coloured from templates and deleted. It works on
// copies; the window takes the list back only when the user presses OK.

#include "labeltemplate.h"
#include "plotdeck4/vexalabel.h"
#include "positionscale.h"
#include "ui_markersmanagerdlgbase.h"
#include "vexaheader.h"

#include <QDialog>
#include <QList>
#include <QTreeWidgetItem>
#include <QVector>

struct LabelChange;

// One row of the table: a label with a sort key per column.
class LabelItem : public QTreeWidgetItem
{
public:
    LabelItem(QTreeWidget *parent, const VexaLabel &label);
    ~LabelItem() override;
    bool operator<(const QTreeWidgetItem &other) const override;

    // Role of the sort keys.
    static const int SortRole = Qt::UserRole + 1;

    VexaLabel label() const { return m_label; }
    void setLabel(const VexaLabel &label) { m_label = label; }

private:
    VexaLabel m_label;
};

class MarkersManagerDlg : public QDialog, public Ui::MarkersManagerDlgBase
{
    Q_OBJECT
    friend class TestMarkersManager;

public:
    explicit MarkersManagerDlg(QWidget *parent = nullptr);
    ~MarkersManagerDlg() override;

    // scales: how each signal's plot shows a point's position; the table and
    // the position field show it so, the labels keep raw positions.
    void setData(const QList<VexaLabel> &labels, const VexaHeader &header,
                 const QList<LabelTemplate> &templates,
                 const QVector<PositionScale> &scales = QVector<PositionScale>());
    // In the table's current row order.
    QList<VexaLabel> labels() const;
    QList<LabelTemplate> templates() const { return m_labelTemplates; }

private slots:
    void on_treeWidget_itemSelectionChanged();
    void on_buttonApplyProperties_clicked();
    void on_buttonResetProperties_clicked();
    void on_buttonEditTemplates_clicked();
    void on_buttonColor_clicked();
    void on_comboTemplate_activated(int index);
    void on_buttonDeleteLabels_clicked();
    void onFastTemplate();

private:
    void fillTemplates();
    void setFrameColor(QWidget *frame, const QColor &color);
    // Texts, sort keys and colour of a row from its label.
    void showLabel(LabelItem *item, const VexaLabel &label);
    QString signalName(const VexaLabel &label) const;
    PositionScale scaleOf(const VexaLabel &label) const;
    // The label with its position as its plot shows it.
    VexaLabel asShown(const VexaLabel &label) const;
    QList<LabelItem *> selectedLabels() const;
    QList<QToolButton *> fastTemplateButtons() const;
    // Reads the entered properties; false, after a message, when one is wrong.
    bool readChange(LabelChange &change);
    bool readTime(const QString &text, qint64 maxMs, bool start, uint &ms);
    void rememberShownTexts();
    // The unit beside the position: that of a signal chosen for the
    // selected points, else the one their selection showed.
    void showPositionUnit();

    VexaHeader m_header;
    QList<LabelTemplate> m_labelTemplates;
    QVector<PositionScale> m_scales;
    // Full names of the header's signals, in table order.
    QStringList m_signalNames;
    // Time and position texts as last shown: left as they are, they keep the
    // stored values instead of their rounded text.
    QString m_sShownStart;
    QString m_sShownEnd;
    QString m_sShownPosition;
    // What the selection showed: its signal entry and the unit beside its
    // position, and whether it holds a point.
    int m_nShownSignal = -1;
    QString m_sShownUnit;
    bool m_bSelectionHasPoint = false;
};

#endif // MARKERSMANAGERDLG_H
