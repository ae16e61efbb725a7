#ifndef FORMPROPERTIES_H
#define FORMPROPERTIES_H

// A table of the properties a window's form starts with: one row per object
// name, property and expected value.

#include <QByteArray>
#include <QVariant>

class QObject;

namespace FormProperties {

// The columns "object", "property" and "value" of a _data function.
void addColumns();
// One row, named "object.property".
void addRow(const char *object, const char *property, const QVariant &value);
// Compares the current row's property of the window (when the row names it)
// or of its child of that name. "enabled" is the object's own state, whatever
// its disabled parents do; an int expectation takes enums as their values.
void verify(QObject *window);

} // namespace FormProperties

#endif // FORMPROPERTIES_H
