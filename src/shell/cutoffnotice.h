#ifndef CUTOFFNOTICE_H
#define CUTOFFNOTICE_H

#include <QString>

class QWidget;

// Where a save of the file fileName names was cut off, says so in a warning
// and where the older bytes are (cutOffSaveNotice, filewrite.h): the first
// thing every open of a recording, a saccade file or a label file says,
// before it asks anything (a repair included). True where it said so.
bool tellOfCutOffSave(QWidget *parent, const QString &title, const QString &fileName);

#endif // CUTOFFNOTICE_H
