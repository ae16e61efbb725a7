#ifndef METAOBJECTNAMES_H
#define METAOBJECTNAMES_H

// What Qt Designer and the property system see of a class: its own
// properties (not the base classes'), in declaration order.

#include <QStringList>

struct QMetaObject;

// The names of the class's own properties; a property that is not readable,
// writable, designable, scriptable and stored is listed as "name (hidden)".
QStringList designerProperties(const QMetaObject &mo);

#endif // METAOBJECTNAMES_H
