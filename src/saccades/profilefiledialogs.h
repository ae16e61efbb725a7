#ifndef PROFILEFILEDIALOGS_H
#define PROFILEFILEDIALOGS_H

// The file dialogs of the detection parameter dialogs' Load and Save buttons.

#include <QString>

class QWidget;

namespace ProfileFileDialogs {

// The profile chosen to load, or empty. The dialog starts in *folder, which
// becomes the chosen file's folder.
QString fileToLoad(QWidget *parent, const QString &caption, const QString &filter, QString *folder);

// Tells that the profile at path could not be loaded, with the reason (the
// system's, where a read failed) as the detail.
void refuseLoad(QWidget *parent, const QString &path, const QString &reason);

// Tells that the profile could not be saved at path, with the system's
// reason as the detail.
void refuseSave(QWidget *parent, const QString &path, const QString &reason);

// The file name to save a profile under, or empty. As fileToLoad; when the
// selected filter is the profile filter ("*.<suffix>") and the name has no
// suffix, the suffix is added, and replacing a file of that name is asked first.
QString fileToSave(QWidget *parent, const QString &caption, const QString &filter,
                   const QString &suffix, QString *folder);

} // namespace ProfileFileDialogs

#endif // PROFILEFILEDIALOGS_H
