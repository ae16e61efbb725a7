#ifndef PLOTDECK4_GLOBAL_H
#define PLOTDECK4_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(PLOTDECK4_LIBRARY)
#define PLOTDECK4_EXPORT Q_DECL_EXPORT
#else
#define PLOTDECK4_EXPORT Q_DECL_IMPORT
#endif

#endif // PLOTDECK4_GLOBAL_H
