#ifndef DIALOGSEAM_H
#define DIALOGSEAM_H

// Every modal interaction of the program (message boxes, file, input, colour,
// print and custom dialogs) goes through these functions. In normal use they
// show the real dialog; a test installs a handler that answers instead, so no
// test ever blocks on a modal loop.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QDialog;
class QWidget;

namespace DialogSeam {

struct Request {
    enum Kind {
        Message,      // answer: int (QMessageBox::StandardButton)
        OpenFile,     // answer: QString (empty = cancelled)
        OpenFiles,    // answer: QStringList (empty = cancelled)
        SaveFile,     // answer: QString (empty = cancelled)
        Directory,    // answer: QString (empty = cancelled)
        Dialog,       // answer: int dialog result; the handler may edit `dialog` first
        InputItem,    // answer: QString (invalid QVariant = cancelled)
        InputText,    // answer: QString (invalid QVariant = cancelled)
        InputInt,     // answer: int (invalid QVariant = cancelled)
        InputDouble,  // answer: double (invalid QVariant = cancelled)
        Color         // answer: QColor (invalid = cancelled)
    };
    Kind kind = Message;
    QWidget *parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;     // message text, input label
    QString detail;   // message boxes: what "Show Details..." unfolds
    QString dir;      // file dialogs: start folder or file
    QString filter;   // file dialogs
    QString selectedFilter; // file dialogs: the filter chosen; a handler may change it
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat textFormat = Qt::AutoText; // Message: how the box reads its text
    QStringList items; // InputItem
    QVariant value;    // current value of an input dialog or colour
    QVariant minimum, maximum; // InputInt, InputDouble: the range offered
    QDialog *dialog = nullptr;
};

using Handler = std::function<QVariant(Request &)>;

// Installs a handler that answers every request; an empty handler restores
// the real dialogs. Returns the previous handler.
Handler setHandler(Handler handler);
bool hasHandler();

// Message boxes. Return the button pressed. A text holding outside words (file
// names, header texts) is passed as Qt::PlainText, so none of it is read as markup.
QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                    const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                    Qt::TextFormat textFormat = Qt::AutoText);
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
// A warning with an OK button whose detail (what was found wrong) the user
// can unfold; without a detail it is a plain warning.
QMessageBox::StandardButton warningWithDetail(QWidget *parent, const QString &title,
                                              const QString &text, const QString &detail,
                                              Qt::TextFormat textFormat = Qt::AutoText);

// A message box with buttons of these texts, in this order. Returns the index
// of the button pressed; closing the box presses the escape button.
int choose(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
           const QStringList &buttons, int defaultButton, int escapeButton,
           Qt::TextFormat textFormat = Qt::AutoText);

// File dialogs. An empty result means cancelled.
QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter, QString *selectedFilter = nullptr);
QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                          const QString &filter, QString *selectedFilter = nullptr);
// A save answer that names no file (a folder, "dir/") is cancelled too.
QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter, QString *selectedFilter = nullptr);
QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir);

// Any modal dialog (custom dialogs, print dialogs, ...). Returns its result.
int exec(QDialog *dialog);

// Input dialogs; *ok tells whether the user accepted.
QString getItem(QWidget *parent, const QString &title, const QString &label,
                const QStringList &items, int current, bool *ok);
QString getText(QWidget *parent, const QString &title, const QString &label,
                const QString &text, bool *ok);
int getInt(QWidget *parent, const QString &title, const QString &label, int value, int min,
           int max, int step, bool *ok);
double getDouble(QWidget *parent, const QString &title, const QString &label, double value,
                 double min, double max, int decimals, bool *ok);

// Colour dialog; an invalid colour means cancelled.
QColor getColor(const QColor &initial, QWidget *parent, const QString &title);

// The box "Critical application error" with the text, shown when a widget
// application or a handler can take it.
void showFatalErrorBox(const char *text);
// Makes VexaError::fatalError show that box before the program ends.
void installFatalErrorBox();

} // namespace DialogSeam

#endif // DIALOGSEAM_H
