/*
 * Shows a template list in a combo and a row of buttons, and lets an editor dialog replace that
 * list. Button i stands for template i, which sits at combo index i + 1 behind the empty entry.
 */
#include "labeltemplatebuttons.h"

#include "dialogseam.h"
#include "vexalabeltemplateeditdlg.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

void showLabelTemplates(QComboBox *combo, const QList<QToolButton *> &buttons,
                        const QList<LabelTemplate> &templates)
{
    combo->clear();
    combo->addItem(QString());
    for (const LabelTemplate &t : templates)
        combo->addItem(t.templateName);

    for (int i = 0; i < buttons.size(); ++i) {
        QToolButton *button = buttons.at(i);
        // With 3 templates and 10 buttons, buttons 3 to 9 are blanked; templates beyond the last
        // button appear only in the combo.
        if (i >= templates.size()) {
            button->setEnabled(false);
            button->setToolTip(QString());
            button->setIcon(QIcon());
            continue;
        }
        const LabelTemplate &t = templates.at(i);
        QPixmap pixmap(22, 22);
        pixmap.fill(Qt::black);
        QPainter painter(&pixmap);
        painter.fillRect(2, 2, 18, 18, t.labelColor);
        // Painting must end before the pixmap is copied into the icon.
        painter.end();
        button->setEnabled(true);
        button->setToolTip(t.templateName);
        button->setIcon(QIcon(pixmap));
    }
}

bool editLabelTemplates(QWidget *parent, QList<LabelTemplate> &templates)
{
    VexaLabelTemplateEditDlg editor(parent);
    editor.setTemplates(templates);
    if (DialogSeam::exec(&editor) != QDialog::Accepted)
        return false;
    templates = editor.templates();
    return true;
}
