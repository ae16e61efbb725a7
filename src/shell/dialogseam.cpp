/*
 * Puts modal questions to one process-wide handler first and opens the Qt dialog only when no
 * handler is set. A dialog function fills a Request, passes it to answer() and turns the returned
 * QVariant into what its own dialog would give back. An invalid QVariant counts as no button or as
 * cancelled, except in exec(), which then reads the dialog's own result. Boxes with standard
 * buttons meet in messageBox(), while choose() builds its box and sends it through exec(). A
 * handler stays in force until setHandler() replaces it.
 */
#include "dialogseam.h"

#include "vexaerror.h"
#include "windowsettings.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QtGlobal>
#include <QApplication>

namespace DialogSeam {

namespace {

// Returns a reference to the one stored handler, so setHandler() can assign through it. Being
// local to the function, it is built on first use and does not depend on the start-up order of
// other statics.
Handler &currentHandler()
{
    static Handler handler;
    return handler;
}

// Under the test harness a modal loop would hang the run: fail loudly instead.
void refuseUnanswered(const Request &r)
{
    // Being set is enough: a value of "0" turns the refusal on as well.
    if (qEnvironmentVariableIsSet("VEXA_NO_MODAL"))
        qFatal("Unanswered modal dialog (kind %d): %s / %s", int(r.kind), qPrintable(r.title),
               qPrintable(r.text));
}

// True means a handler took the request, even if its result is invalid. Callers need this apart
// from the result, or a cancelled answer would open the real dialog. The request is not const, so
// a handler can also pass back changes such as the filter it chose.
bool answer(Request &r, QVariant &result)
{
    Handler &h = currentHandler();
    if (h) {
        result = h(r);
        return true;
    }
    refuseUnanswered(r);
    return false;
}

} // namespace

Handler setHandler(Handler handler)
{
    // Copied out before the new handler is moved in, so a caller can put the old one back
    // afterwards and installations can nest.
    Handler previous = currentHandler();
    currentHandler() = std::move(handler);
    return previous;
}

bool hasHandler()
{
    return bool(currentHandler());
}

static QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, QWidget *parent,
                                              const QString &title, const QString &text,
                                              const QString &detail,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton,
                                              Qt::TextFormat textFormat)
{
    Request r;
    r.kind = Request::Message;
    r.icon = icon;
    r.parent = parent;
    r.title = title;
    r.text = text;
    r.detail = detail;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    r.textFormat = textFormat;
    QVariant v;
    // An invalid answer becomes NoButton, not the default button: a caller that compares with Yes
    // takes it as a refusal.
    if (answer(r, v))
        return QMessageBox::StandardButton(v.isValid() ? v.toInt() : int(QMessageBox::NoButton));
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(textFormat);
    box.setDefaultButton(defaultButton);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton,
                                    Qt::TextFormat textFormat)
{
    return messageBox(icon, parent, title, text, QString(), buttons, defaultButton, textFormat);
}

QMessageBox::StandardButton warningWithDetail(QWidget *parent, const QString &title,
                                              const QString &text, const QString &detail,
                                              Qt::TextFormat textFormat)
{
    return messageBox(QMessageBox::Warning, parent, title, text, detail, QMessageBox::Ok,
                      QMessageBox::NoButton, textFormat);
}

// This function and the three after it pass no text format, so Qt::AutoText applies. Text with
// outside words goes through message() or warningWithDetail(), which accept Qt::PlainText.
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

// Buttons with free texts have no StandardButton value to answer with, so the finished box itself
// goes through exec(). A handler sees a Dialog request and may click a button of the box or return
// an index.
int choose(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
           const QStringList &buttons, int defaultButton, int escapeButton,
           Qt::TextFormat textFormat)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(textFormat);
    QList<QAbstractButton *> added;
    for (const QString &label : buttons)
        added << box.addButton(label, QMessageBox::ActionRole);
    // An index outside the list, such as -1, sets no default button; the escape button below
    // follows the same rule. All buttons share ActionRole, so with several of them Qt cannot tell
    // by role which one closing the box should press.
    if (defaultButton >= 0 && defaultButton < added.size())
        box.setDefaultButton(qobject_cast<QPushButton *>(added.at(defaultButton)));
    if (escapeButton >= 0 && escapeButton < added.size())
        box.setEscapeButton(added.at(escapeButton));
    const int result = exec(&box);
    // A click is looked up first, because what exec() returns for added buttons is not their
    // index. With three buttons and escapeButton 2, a handler that clicks nothing and returns 1
    // gives 1, while one that returns 7 gives 2.
    const int clicked = added.indexOf(box.clickedButton());
    if (clicked >= 0)
        return clicked;
    // Answered without a click: the result is the index of the answer.
    return result >= 0 && result < added.size() ? result : escapeButton;
}

// With no filter chosen by the caller, "Text (*.txt);;All (*)" makes "Text (*.txt)" the selected
// one. An empty filter list, as for a folder, leaves it empty.
static Request fileRequest(Request::Kind kind, QWidget *parent, const QString &caption,
                           const QString &dir, const QString &filter,
                           const QString *selectedFilter = nullptr)
{
    Request r;
    r.kind = kind;
    r.parent = parent;
    r.title = caption;
    r.dir = dir;
    r.filter = filter;
    // As the real dialog: the caller's choice, else the first filter.
    r.selectedFilter = selectedFilter && !selectedFilter->isEmpty()
        ? *selectedFilter
        : filter.section(QStringLiteral(";;"), 0, 0);
    return r;
}

// A handler's answer to a file dialog, with the filter it chose.
static QVariant answerFile(Request &r, bool *answered, QString *selectedFilter)
{
    QVariant v;
    *answered = answer(r, v);
    // Written back only for a handler's answer, a cancelled one included; otherwise the real
    // dialog fills the caller's string.
    if (*answered && selectedFilter)
        *selectedFilter = r.selectedFilter;
    return v;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter, QString *selectedFilter)
{
    Request r = fileRequest(Request::OpenFile, parent, caption, dir, filter, selectedFilter);
    bool answered = false;
    // The separate flag is needed because an empty name already means cancelled and cannot also
    // mean that nobody answered.
    const QVariant v = answerFile(r, &answered, selectedFilter);
    if (answered)
        return v.toString();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                          const QString &filter, QString *selectedFilter)
{
    Request r = fileRequest(Request::OpenFiles, parent, caption, dir, filter, selectedFilter);
    bool answered = false;
    const QVariant v = answerFile(r, &answered, selectedFilter);
    if (answered)
        return v.toStringList();
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter, selectedFilter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter, QString *selectedFilter)
{
    Request r = fileRequest(Request::SaveFile, parent, caption, dir, filter, selectedFilter);
    bool answered = false;
    const QVariant v = answerFile(r, &answered, selectedFilter);
    // Both sources run into the check below, so a handler's answer and the user's are held to the
    // same rule.
    const QString chosen = answered
        ? v.toString()
        : QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
    // An answer that names a folder and no file in it is none: a caller
    // that adds its suffix would write a file of no name but that (".sacc").
    const QString name = chosen.section(QLatin1Char('/'), -1).trimmed();
    // "/data/" and "/data/.." are turned into a cancel, and so is a last part of blanks only;
    // "/data/run1" passes. The trimmed name serves this test alone: the path is returned as
    // chosen.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return chosen;
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    Request r = fileRequest(Request::Directory, parent, caption, dir, QString());
    QVariant v;
    if (answer(r, v))
        return v.toString();
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

// A null dialog is still put to the handler, and without one gives 0, the value of
// QDialog::Rejected.
int exec(QDialog *dialog)
{
    // Its size before anyone sees it, the answers of the tests included.
    if (dialog)
        sizeForOpening(dialog);
    Request r;
    r.kind = Request::Dialog;
    r.dialog = dialog;
    r.parent = dialog ? dialog->parentWidget() : nullptr;
    r.title = dialog ? dialog->windowTitle() : QString();
    QVariant v;
    // A handler may call accept() or reject() on the dialog and return an invalid QVariant: the
    // result the dialog then holds is used.
    if (answer(r, v))
        return v.isValid() ? v.toInt() : (dialog ? dialog->result() : 0);
    return dialog ? dialog->exec() : 0;
}

static Request inputRequest(Request::Kind kind, QWidget *parent, const QString &title,
                            const QString &label, const QVariant &value)
{
    Request r;
    r.kind = kind;
    r.parent = parent;
    r.title = title;
    r.text = label;
    r.value = value;
    return r;
}

QString getItem(QWidget *parent, const QString &title, const QString &label,
                const QStringList &items, int current, bool *ok)
{
    // A current index outside the list gives an empty value instead of reading past the items.
    Request r = inputRequest(Request::InputItem, parent, title, label,
                             current >= 0 && current < items.size() ? items.at(current) : QString());
    r.items = items;
    QVariant v;
    if (answer(r, v)) {
        if (ok)
            *ok = v.isValid();
        return v.toString();
    }
    return QInputDialog::getItem(parent, title, label, items, current, false, ok);
}

QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text,
                bool *ok)
{
    Request r = inputRequest(Request::InputText, parent, title, label, text);
    QVariant v;
    // Unlike in the file dialogs, an empty string is an accepted answer here; only an invalid
    // QVariant sets *ok to false.
    if (answer(r, v)) {
        if (ok)
            *ok = v.isValid();
        return v.toString();
    }
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

// A cancel returns the starting value, so with value 5 an invalid answer gives 5 and *ok false.
// The handler sees the range but not the step, and its number is returned without being clamped.
int getInt(QWidget *parent, const QString &title, const QString &label, int value, int min,
           int max, int step, bool *ok)
{
    Request r = inputRequest(Request::InputInt, parent, title, label, value);
    r.minimum = min;
    r.maximum = max;
    QVariant v;
    if (answer(r, v)) {
        if (ok)
            *ok = v.isValid();
        return v.isValid() ? v.toInt() : value;
    }
    return QInputDialog::getInt(parent, title, label, value, min, max, step, ok);
}

// Works as getInt() does; decimals reaches only the real dialog, so a handler's number is not
// rounded.
double getDouble(QWidget *parent, const QString &title, const QString &label, double value,
                 double min, double max, int decimals, bool *ok)
{
    Request r = inputRequest(Request::InputDouble, parent, title, label, value);
    r.minimum = min;
    r.maximum = max;
    QVariant v;
    if (answer(r, v)) {
        if (ok)
            *ok = v.isValid();
        return v.isValid() ? v.toDouble() : value;
    }
    return QInputDialog::getDouble(parent, title, label, value, min, max, decimals, ok);
}

QColor getColor(const QColor &initial, QWidget *parent, const QString &title)
{
    Request r = inputRequest(Request::Color, parent, title, QString(), initial);
    QVariant v;
    // There is no ok flag: an invalid QVariant yields an invalid QColor, which callers read as
    // cancelled.
    if (answer(r, v))
        return v.value<QColor>();
    return QColorDialog::getColor(initial, parent, title);
}

// The cast also fails while no application object exists, and then nothing is shown unless a
// handler is set. The text is read as Latin-1, and null becomes an empty text.
void showFatalErrorBox(const char *text)
{
    // A box needs a widget application; without one the log message must still go out.
    if (hasHandler() || qobject_cast<QApplication *>(QCoreApplication::instance()))
        critical(nullptr, QStringLiteral("Critical application error"),
                 QString::fromLatin1(text ? text : ""));
}

// Registers a plain function pointer, so showFatalErrorBox() has to keep its signature.
void installFatalErrorBox()
{
    VexaError::setFatalHandler(&showFatalErrorBox);
}

} // namespace DialogSeam
