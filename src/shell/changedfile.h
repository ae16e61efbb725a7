#ifndef CHANGEDFILE_H
#define CHANGEDFILE_H

// A window that holds a document (a label file, a saccade file) writes over
// it only while the file is the one it read or last wrote. Another window,
// another instance of the program or another program may have written it
// since: then the user is asked first, and a No keeps the window's changes
// unsaved. A file that is gone loses nothing by being written.

#include "filestamp.h"

#include <QString>

class QWidget;

// True when the write may go ahead: the file at path is the one stamped, or
// none is there, or the user answered Yes to the question.
bool mayWriteOver(QWidget *parent, const QString &title, const QString &path,
                  const FileStamp &stamp, const QString &question);

#endif // CHANGEDFILE_H
