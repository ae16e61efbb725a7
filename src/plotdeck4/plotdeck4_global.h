#ifndef PLOTDECK4_GLOBAL_H
#define PLOTDECK4_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(PLOTDECK4_LIBRARY)
#define PLOTDECK4_EXPORT Q_DECL_EXPORT
#else
#define PLOTDECK4_EXPORT Q_DECL_IMPORT
#endif

// uic sets a form property by calling "set" and the property's name with its
// first letter in upper case (setM_fMin for m_fMin). The widgets' properties
// keep their member names, so each gets that setter beside its own one,
// taking the value as uic passes it for the property's type.
#define PLOTDECK4_FORM_SETTER(formSetter, setter, Type)                                          \
    void formSetter(Type value) { setter(value); }

// The titles, fonts and colours every chart's form sets.
#define PLOTDECK4_CHART_FORM_SETTERS                                                              \
    PLOTDECK4_FORM_SETTER(setM_sTitle, setTitle, const QString &)                                 \
    PLOTDECK4_FORM_SETTER(setM_sHorzTitle, setHorzTitle, const QString &)                         \
    PLOTDECK4_FORM_SETTER(setM_sVertTitle, setVertTitle, const QString &)                         \
    PLOTDECK4_FORM_SETTER(setM_fontTitle, setTitleFont, const QFont &)                            \
    PLOTDECK4_FORM_SETTER(setM_fontAxisTitle, setAxisTitleFont, const QFont &)                    \
    PLOTDECK4_FORM_SETTER(setM_fontAxis, setAxisFont, const QFont &)                              \
    PLOTDECK4_FORM_SETTER(setM_crBkg, setBkgColor, const QColor &)                                \
    PLOTDECK4_FORM_SETTER(setM_crText, setTextColor, const QColor &)

#endif // PLOTDECK4_GLOBAL_H
