/*
 * Converts typed text to finite numbers and words the reason when a text is refused. read() and
 * refusal() apply the same two tests, conversion and finiteness, so that a reason appears for a
 * non-empty text just when it cannot be read. The two tests must therefore be changed together.
 */
#include "typednumber.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace TypedNumber {

// *ok goes in as well as out: it must already hold the conversion's result.
double finite(double value, bool *ok)
{
    *ok = *ok && std::isfinite(value);
    return *ok ? value : 0.0;
}

double read(const QString &text, bool *ok, const QLocale &locale)
{
    return finite(locale.toDouble(text, ok), ok);
}

QString refusal(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return QString();
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (ok && std::isfinite(value))
        return QString();
    const char *why = nullptr;
    if (ok)
        why = QT_TRANSLATE_NOOP("TypedNumber", "\"%1\" is not a finite number.");
    else if (std::isinf(value)) // beyond the double's range
        why = QT_TRANSLATE_NOOP("TypedNumber", "\"%1\" is too large a number.");
    else
        why = QT_TRANSLATE_NOOP("TypedNumber", "\"%1\" is not a number.");
    return QCoreApplication::translate("TypedNumber", why).arg(text);
}

QString markRefusal(QLineEdit *field, const QString &text)
{
    const QString why = refusal(text);
    field->setToolTip(why);
    return why;
}

void prepareReasonLabel(QLabel *label)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->hide();
}

void showRefusals(QLabel *label, const QVector<Refusal> &refusals)
{
    QStringList lines;
    for (const Refusal &r : refusals) {
        if (!r.why.isEmpty())
            lines << QStringLiteral("%1: %2").arg(r.field, r.why);
    }
    label->setText(lines.join(QLatin1Char('\n')));
    label->setVisible(!lines.isEmpty());
}

} // namespace TypedNumber
