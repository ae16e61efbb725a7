#ifndef WIZARDPAGES_H
#define WIZARDPAGES_H

// What the pages of the wizards share: title fonts and the report they write.

#include <QFont>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;

// Appends one paragraph holding exactly this text: signal and file names
// are never read as markup. The view follows the new line when it was at the end.
void appendReportLine(QTextEdit *report, const QString &line);

// The font of the pages' titles and numbers: the given one, half as large
// again and bold.
QFont pageTitleFont(QFont font);
// Gives the pages' titles and numbers that font, made from the first title's.
// A title wraps where the wizard is narrower than it (large fonts on a small
// screen) rather than widening the wizard.
void showPageTitles(const QList<QLabel *> &titles, const QList<QLabel *> &numbers);

// Back one page (none from the first); leaving the report page gives Next
// its own text and enables it again.
void showPreviousPage(QStackedWidget *stack, QPushButton *next, const QString &nextText);

// The buttons as a finished run leaves them: after a failed run Back and
// Next (the run again) are enabled; after a successful one Cancel and Back
// are disabled and Next closes the wizard, reading closeText.
void showRunEnd(bool succeeded, QPushButton *cancel, QPushButton *back, QPushButton *next,
                const QString &closeText);

#endif // WIZARDPAGES_H
