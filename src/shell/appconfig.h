#ifndef APPCONFIG_H
#define APPCONFIG_H

// What every window needs from start-up: the paths of the per-user files,
// the developer flag, the geometry key names and the version. main fixes
// the paths before anything else runs; afterwards they are only read.

#include <QString>

class AppConfig
{
public:
    AppConfig();
    AppConfig(const AppConfig &) = delete;
    AppConfig &operator=(const AppConfig &) = delete;

    QString configFile() const { return m_configFile; }
    QString signalsFile() const { return m_signalsFile; }
    QString logFile() const { return m_logFile; }
    QString winMaxKey() const { return m_winMaxKey; }
    QString winPosKey() const { return m_winPosKey; }
    QString winSizeKey() const { return m_winSizeKey; }
    bool isDeveloper() const { return m_developer; }
    static QString version() { return QStringLiteral("3.12"); }

    // Each stores the path only when it passes the writability test.
    bool setConfigFile(const QString &path);
    bool setSignalsFile(const QString &path);
    bool setLogFile(const QString &path);
    void setDeveloper(bool developer) { m_developer = developer; }

    void setDefaultConfigFile();
    void setDefaultSignalsFile();
    void setDefaultLogFile();

    // True when the file can be opened for reading and writing; a file that
    // does not exist yet is created for the test and removed again.
    static bool isWritable(const QString &path);
    // The per-user settings folder, created when missing; the home folder
    // when it cannot be created.
    static QString defaultFolder();
    // A file of that name in the default folder.
    static QString defaultFile(const QString &name);

private:
    static bool setPath(QString &member, const QString &path);

    QString m_configFile;
    QString m_signalsFile;
    QString m_logFile;
    QString m_winMaxKey;
    QString m_winPosKey;
    QString m_winSizeKey;
    bool m_developer = false;
};

extern AppConfig appConfig;

#endif // APPCONFIG_H
