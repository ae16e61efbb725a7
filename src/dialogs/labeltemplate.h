#ifndef LABELTEMPLATE_H
#define LABELTEMPLATE_H

#include <QColor>
#include <QString>

// A named preset for the texts and colour of a user label. Lists of
// templates keep the order shown to the user; the first ten own the
// fast-template buttons of the label dialog.
struct LabelTemplate
{
    QString templateName;
    QString labelName;
    QString labelDescription;
    QColor labelColor;
};

inline bool operator==(const LabelTemplate &a, const LabelTemplate &b)
{
    return a.templateName == b.templateName && a.labelName == b.labelName
        && a.labelDescription == b.labelDescription && a.labelColor == b.labelColor;
}

inline bool operator!=(const LabelTemplate &a, const LabelTemplate &b)
{
    return !(a == b);
}

#endif // LABELTEMPLATE_H
