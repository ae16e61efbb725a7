#ifndef UNREADABLEFILE_H
#define UNREADABLEFILE_H

// Makes a file unreadable for this thread for one scope, even when the tests
// run as root: the file's permissions are cleared and the capabilities that
// let root read past them are dropped from the thread's effective set. Both
// come back when the object goes.

#include <QString>

class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

    // True when the file really cannot be opened for reading.
    bool isActive() const { return m_active; }

private:
    QString m_path;
    bool m_capsDropped = false;
    bool m_active = false;
};

#endif // UNREADABLEFILE_H
