#ifndef TYPEDNUMBER_H
#define TYPEDNUMBER_H

// Numbers typed into the dialogs' fields: read in the user's locale (or the one given), and
// taken only when finite. QLocale reads "inf", "-inf" and "nan" as numbers, which no field
// can use as a factor, an offset, a time or a scale end.

#include <QLocale>
#include <QString>
#include <QVector>

class QLabel;
class QLineEdit;

namespace TypedNumber {

// value where *ok says a finite number was read; otherwise *ok false and 0.0.
double finite(double value, bool *ok);

// The finite number the text stands for; *ok false and 0.0 for any other text.
double read(const QString &text, bool *ok, const QLocale &locale = QLocale());

// Why a field refuses the text, for the field to say; empty for a finite number and for an
// empty field (which each dialog treats as it needs).
QString refusal(const QString &text, const QLocale &locale = QLocale());

// The refusal of the text typed into field, also set as the field's tool tip.
QString markRefusal(QLineEdit *field, const QString &text);

// A field's name, as the label beside it shows it, and its refusal.
struct Refusal
{
    QString field;
    QString why;
};

// Readies a dialog's reason label: hidden, its place kept, so the form does not jump when it
// shows.
void prepareReasonLabel(QLabel *label);

// Shows the refusals that say something, one a line after their field's name, in `label`;
// the label is hidden while none does.
void showRefusals(QLabel *label, const QVector<Refusal> &refusals);

} // namespace TypedNumber

#endif // TYPEDNUMBER_H
