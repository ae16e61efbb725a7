/*
 * Edits a list of label templates through a form that shows one at a time. m_sCurrentTemplate
 * names the template the form belongs to, and storeTemplate() writes the form back under that name
 * when another template is shown or OK is pressed. Templates are found by name, so names need to
 * be unique. The list is never empty: the constructor adds a default, setTemplates() ignores an
 * empty list and the last template cannot be deleted.
 */
#include "vexalabeltemplateeditdlg.h"

#include "colorswatch.h"
#include "dialogseam.h"

VexaLabelTemplateEditDlg::VexaLabelTemplateEditDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    m_templates.append({QStringLiteral("Default template"), QStringLiteral("Default label name"),
                        QStringLiteral("Default label description"), QColor(Qt::green)});
    updateTemplates();
}

VexaLabelTemplateEditDlg::~VexaLabelTemplateEditDlg() = default;

void VexaLabelTemplateEditDlg::setTemplates(const QList<LabelTemplate> &templates)
{
    if (!templates.isEmpty())
        m_templates = templates;
    updateTemplates();
}

QList<LabelTemplate> VexaLabelTemplateEditDlg::templates() const
{
    return m_templates;
}

int VexaLabelTemplateEditDlg::indexOf(const QString &name) const
{
    for (int i = 0; i < m_templates.size(); ++i) {
        if (m_templates.at(i).templateName == name)
            return i;
    }
    return -1;
}

QColor VexaLabelTemplateEditDlg::shownColor() const
{
    return swatchColor(labelLabelColor);
}

void VexaLabelTemplateEditDlg::showColor(const QColor &color)
{
    setSwatchColor(labelLabelColor, color);
}

void VexaLabelTemplateEditDlg::storeTemplate(const QString &name)
{
    // A name that is not in the list stores nothing, which deleting relies on.
    const int i = indexOf(name);
    if (i < 0)
        return;
    LabelTemplate &t = m_templates[i];
    t.labelName = editLabelName->text();
    t.labelDescription = editLabelDescription->text();
    t.labelColor = shownColor();
}

void VexaLabelTemplateEditDlg::updateTemplates()
{
    comboTemplate->clear();
    for (const LabelTemplate &t : qAsConst(m_templates))
        comboTemplate->addItem(t.templateName);
    // The form still shows the old list: store nothing into the new one.
    m_sCurrentTemplate.clear();
    comboTemplate->setCurrentIndex(0);
    on_comboTemplate_activated(comboTemplate->currentText());
}

void VexaLabelTemplateEditDlg::on_comboTemplate_activated(const QString &name)
{
    // Storing must come before loading, because the lines below overwrite the fields that hold the
    // old template's edits.
    storeTemplate(m_sCurrentTemplate);
    const int i = indexOf(name);
    if (i < 0)
        return;
    const LabelTemplate &t = m_templates.at(i);
    editLabelName->setText(t.labelName);
    editLabelDescription->setText(t.labelDescription);
    showColor(t.labelColor);
    m_sCurrentTemplate = name;
}

void VexaLabelTemplateEditDlg::on_buttonAddTemplate_clicked()
{
    bool ok = false;
    const QString name = DialogSeam::getText(this, tr("New label template"),
                                             tr("Enter new label template name"), QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    // With two templates of one name, indexOf() would find only the first, and edits to the second
    // would land in it.
    if (indexOf(name) >= 0) {
        DialogSeam::warning(this, windowTitle(),
                            tr("The label template name \"%1\" already exists!\nPlease use "
                               "unique template name.")
                                .arg(name));
        return;
    }
    m_templates.append({name, QString(), QString(), QColor(Qt::green)});
    comboTemplate->addItem(name);
    comboTemplate->setCurrentIndex(comboTemplate->count() - 1);
    // setCurrentIndex() does not emit activated(). The call saves the form into the template shown
    // until now, then loads the new one's empty texts.
    on_comboTemplate_activated(comboTemplate->currentText());
}

void VexaLabelTemplateEditDlg::on_buttonDelTemplate_clicked()
{
    if (m_templates.size() == 1)
        return;
    const int i = indexOf(comboTemplate->currentText());
    if (i < 0)
        return;
    // The template leaves the list before the handler runs. m_sCurrentTemplate still holds its
    // name, so the handler's store finds no match and the deleted template's texts do not spill
    // into the one shown next.
    m_templates.removeAt(i);
    comboTemplate->removeItem(comboTemplate->currentIndex());
    on_comboTemplate_activated(comboTemplate->currentText());
}

void VexaLabelTemplateEditDlg::on_buttonLabelColor_clicked()
{
    const QColor color = DialogSeam::getColor(shownColor(), this, windowTitle());
    // The swatch alone holds the new colour until storeTemplate() reads it.
    if (color.isValid())
        showColor(color);
}

void VexaLabelTemplateEditDlg::on_buttonBox_accepted()
{
    // The template on show has not been stored by a switch to another one, so without this its
    // latest edits would be lost.
    storeTemplate(m_sCurrentTemplate);
    accept();
}
