/*
 * Lists a class's own properties through its meta-object and marks those lacking one of the
 * checked attributes.
 */
#include "metaobjectnames.h"

#include <QMetaObject>
#include <QMetaProperty>

QStringList designerProperties(const QMetaObject &mo)
{
    QStringList names;
    // Property indexes run through the base classes first; the offset is where the class's own
    // begin.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        const bool offered = p.isReadable() && p.isWritable() && p.isDesignable()
            && p.isScriptable() && p.isStored();
        names << QString::fromLatin1(p.name()) + (offered ? "" : " (hidden)");
    }
    return names;
}
