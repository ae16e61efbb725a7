/*
 * Turns the notice about a cut-off save into a modal warning; an empty notice is the sign that
 * nothing needs saying, and then no box opens.
 */
#include "cutoffnotice.h"

#include "dialogseam.h"
#include "filewrite.h"

bool tellOfCutOffSave(QWidget *parent, const QString &title, const QString &fileName)
{
    const QString notice = cutOffSaveNotice(fileName);
    if (notice.isEmpty())
        return false;
    // Names from outside: plain text.
    DialogSeam::message(QMessageBox::Warning, parent, title,
                        QDir::toNativeSeparators(fileName) + QLatin1Char('\n') + notice,
                        QMessageBox::Ok, QMessageBox::NoButton, Qt::PlainText);
    return true;
}
