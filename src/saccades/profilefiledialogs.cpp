/*
 * Asks for the parameter file to load or save and reports when loading or saving failed. The two
 * asking functions return a path, or an empty string for no file, and leave reading and writing to
 * the caller. The folder pointer carries the last folder used from one dialog to the next.
 */
#include "profilefiledialogs.h"

#include "dialogseam.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

namespace ProfileFileDialogs {

QString fileToLoad(QWidget *parent, const QString &caption, const QString &filter, QString *folder)
{
    const QString path = DialogSeam::openFileName(parent, caption, *folder, filter);
    // A cancelled dialog leaves the remembered folder unchanged.
    if (!path.isEmpty())
        *folder = QFileInfo(path).absolutePath();
    return path;
}

// parent must not be null here or in refuseSave, as its title is read without a test.
void refuseLoad(QWidget *parent, const QString &path, const QString &reason)
{
    // Plain English, as every warning of these dialogs.
    DialogSeam::warningWithDetail(
        parent, parent->windowTitle(),
        QStringLiteral("Failed to load parameters from file %1").arg(path), reason);
}

void refuseSave(QWidget *parent, const QString &path, const QString &reason)
{
    DialogSeam::warningWithDetail(
        parent, parent->windowTitle(),
        QStringLiteral("Failed to save parameters from file %1").arg(path), reason);
}

QString fileToSave(QWidget *parent, const QString &caption, const QString &filter,
                   const QString &suffix, QString *folder)
{
    QString selectedFilter;
    QString path = DialogSeam::saveFileName(parent, caption, *folder, filter, &selectedFilter);
    if (path.isEmpty())
        return path;
    *folder = QFileInfo(path).absolutePath();
    // With the suffix "abc" and a filter containing "*.abc", "left" becomes "left.abc", while
    // "left.txt" stays as typed. Declining to overwrite returns an empty path, but the folder is
    // already remembered.
    if (selectedFilter.contains(QStringLiteral("*.") + suffix)
        && QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + suffix;
        // The file dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(path)
            && DialogSeam::question(
                   parent, parent ? parent->windowTitle() : QString(),
                   QCoreApplication::translate("ProfileFileDialogs",
                                               "The file %1 already exists! Would you like to "
                                               "overwrite it?")
                       .arg(QFileInfo(path).fileName()))
                != QMessageBox::Yes)
            return QString();
    }
    return path;
}

} // namespace ProfileFileDialogs
