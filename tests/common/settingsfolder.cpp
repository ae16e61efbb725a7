/*
 * Sets the process-wide default locale, then points the application's configuration at a file in a
 * new temporary folder.
 */
#include "settingsfolder.h"

#include "appconfig.h"

#include <QLocale>
#include <QTemporaryDir>

QTemporaryDir *freshSettingsFolder()
{
    QLocale::setDefault(QLocale::c());
    auto *dir = new QTemporaryDir;
    if (!dir->isValid()
        || !appConfig.setConfigFile(dir->filePath(QStringLiteral("vexamanager3.ini")))) {
        delete dir;
        return nullptr;
    }
    return dir;
}
