// Qt 5 keeps the switch of its fallback among the interfaces deprecated
// since 5.6, which the build hides: this file alone sees them.
#undef QT_DISABLE_DEPRECATED_BEFORE
#define QT_DISABLE_DEPRECATED_BEFORE 0x050500

#include "sessionfallback.h"

#include <QGuiApplication>

void disableSessionFallback()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    QT_WARNING_POP
}
