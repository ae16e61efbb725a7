#include "changedfile.h"

#include "dialogseam.h"

bool mayWriteOver(QWidget *parent, const QString &title, const QString &path,
                  const FileStamp &stamp, const QString &question)
{
    const FileStamp now = FileStamp::of(path);
    if (!now.exists() || now == stamp)
        return true;
    // No is the default: what the other holder wrote is kept unless asked otherwise.
    return DialogSeam::message(QMessageBox::Question, parent, title, question,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Qt::PlainText)
        == QMessageBox::Yes;
}
