#include "appconfig.h"

#include "pathhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The bare names are only a last resort for main. Probing them must not
// create files in the working folder of whatever process links this.
QString bareNameIfUsable(const QString &name)
{
    if (QFileInfo::exists(name))
        return AppConfig::isWritable(name) ? name : QString();
    return QFileInfo(QDir::currentPath()).isWritable() ? name : QString();
}

} // namespace

AppConfig appConfig;

AppConfig::AppConfig()
    : m_configFile(bareNameIfUsable(QStringLiteral("vexamanager3.ini")))
    , m_signalsFile(bareNameIfUsable(QStringLiteral("vexamanager3.sig")))
    , m_logFile(bareNameIfUsable(QStringLiteral("vexamanager3.txt")))
    , m_winMaxKey(QStringLiteral("win_max"))
    , m_winPosKey(QStringLiteral("win_pos"))
    , m_winSizeKey(QStringLiteral("win_size"))
{
}

bool AppConfig::setConfigFile(const QString &path)
{
    return setPath(m_configFile, path);
}

bool AppConfig::setSignalsFile(const QString &path)
{
    return setPath(m_signalsFile, path);
}

bool AppConfig::setLogFile(const QString &path)
{
    return setPath(m_logFile, path);
}

void AppConfig::setDefaultConfigFile()
{
    setConfigFile(defaultFile(QStringLiteral("vexamanager3.ini")));
}

void AppConfig::setDefaultSignalsFile()
{
    setSignalsFile(defaultFile(QStringLiteral("vexamanager3.sig")));
}

void AppConfig::setDefaultLogFile()
{
    setLogFile(defaultFile(QStringLiteral("vexamanager3.txt")));
}

bool AppConfig::setPath(QString &member, const QString &path)
{
    if (!isWritable(path))
        return false;
    member = path;
    return true;
}

bool AppConfig::isWritable(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadWrite))
            return false;
        file.close();
        return true;
    }
    if (!file.open(QIODevice::ReadWrite))
        return false;
    file.close();
    file.remove();
    return true;
}

QString AppConfig::defaultFile(const QString &name)
{
    return defaultFolder() + QLatin1Char('/') + name;
}

QString AppConfig::defaultFolder()
{
    const QString roaming = roamingDataFolder();
    if (!roaming.isEmpty()) {
        // The per-user data folder may not exist yet on a fresh account:
        // create it with its parents rather than fall back to the home folder.
        const QString folder = roaming + QStringLiteral("/vexaconfig");
        if (QDir(folder).exists() || QDir().mkpath(folder))
            return QDir(folder).absolutePath();
    }
    return QDir::homePath();
}
