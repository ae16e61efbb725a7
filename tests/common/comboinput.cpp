#include "comboinput.h"

#include <QComboBox>

bool ComboInput::pick(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    // The text form is no longer declared in the headers, but the widget still emits it.
    return QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index))
        && QMetaObject::invokeMethod(combo, "activated", Q_ARG(QString, combo->currentText()));
}
