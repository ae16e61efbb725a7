#ifndef LABELTEMPLATEBUTTONS_H
#define LABELTEMPLATEBUTTONS_H

// The template controls of the label dialog and the labels manager.

#include "labeltemplate.h"

#include <QList>

class QComboBox;
class QToolButton;
class QWidget;

// The combo gets an empty entry and then the template names; each button,
// in order, stands for one template (its colour as icon, its name as tool
// tip); buttons without a template are disabled and blank.
void showLabelTemplates(QComboBox *combo, const QList<QToolButton *> &buttons,
                        const QList<LabelTemplate> &templates);

// Runs the template editor on the list; true, with the list replaced by the
// edited one, when the editor was accepted.
bool editLabelTemplates(QWidget *parent, QList<LabelTemplate> &templates);

#endif // LABELTEMPLATEBUTTONS_H
