#ifndef DESIGNERPROPERTIES_H
#define DESIGNERPROPERTIES_H

// What a form holds of a plotdeck4 widget, for vexa_formwriter, which writes
// every such property, and tst_uicform, which checks each of them.

#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QWidget>

// The first class of the widget's ancestry that Qt provides.
inline const QMetaObject *qtBase(const QMetaObject *mo)
{
    while (mo && mo->className()[0] != 'Q')
        mo = mo->superClass();
    return mo;
}

// The writable, designable properties of the widget, in declaration order:
// those of the Qt classes it derives from (QFrame's, QGroupBox's) and of its
// own; QWidget's own are left out. A form or a caller sets them.
inline QList<QMetaProperty> settableProperties(const QMetaObject *mo)
{
    QList<QMetaProperty> list;
    for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (p.isWritable() && p.isDesignable())
            list << p;
    }
    return list;
}

// Those Qt Designer offers for the widget. uic sets them, too, through the
// setter of their name on the widget's class, which is QWidget's unless the
// widget declares one: OnlineStrip's setFont (of its m_Font) takes a form's
// QWidget font, which QUiLoader gives the widget itself. Qt Designer edits
// no pen: such a property never reaches a form.
inline QList<QMetaProperty> formProperties(const QMetaObject *mo)
{
    QList<QMetaProperty> list;
    for (const QMetaProperty &p : settableProperties(mo))
        if (p.userType() != QMetaType::QPen)
            list << p;
    return list;
}

#endif // DESIGNERPROPERTIES_H
