#ifndef WIZARDPAGES_H
#define WIZARDPAGES_H

// What the pages of the wizards share: title fonts and the report they write.

#include <QFont>
#include <QString>

class QTextEdit;

// Appends one paragraph holding exactly this text: signal and file names
// are never read as markup. The view follows the new line when it was at the end.
void appendReportLine(QTextEdit *report, const QString &line);

// The font of the pages' titles and numbers: the given one, half as large
// again and bold.
QFont pageTitleFont(QFont font);

#endif // WIZARDPAGES_H
