#ifndef VEXALABELTEMPLATEEDITDLG_H
#define VEXALABELTEMPLATEEDITDLG_H

#include "labeltemplate.h"
#include "ui_vexalabeltemplateeditdlgbase.h"

#include <QDialog>
#include <QList>

// Edits a list of label templates: add, remove, and set the label name,
// description and colour of each. The list never becomes empty.
class VexaLabelTemplateEditDlg : public QDialog, public Ui::VexaLabelTemplateEditDlgBase
{
    Q_OBJECT
public:
    explicit VexaLabelTemplateEditDlg(QWidget *parent = nullptr);
    ~VexaLabelTemplateEditDlg() override;

    // An empty list keeps the list held so far.
    void setTemplates(const QList<LabelTemplate> &templates);
    QList<LabelTemplate> templates() const;

private slots:
    void on_buttonBox_accepted();
    void on_buttonLabelColor_clicked();
    void on_comboTemplate_activated(const QString &name);
    void on_buttonAddTemplate_clicked();
    void on_buttonDelTemplate_clicked();

private:
    int indexOf(const QString &name) const;
    void storeTemplate(const QString &name);
    void updateTemplates();
    QColor shownColor() const;
    void showColor(const QColor &color);

    QList<LabelTemplate> m_templates;
    QString m_sCurrentTemplate;
};

#endif // VEXALABELTEMPLATEEDITDLG_H
