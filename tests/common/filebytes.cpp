/*
 * Reads back, replaces, ages and lists files for tests, answering a failed open with an empty
 * result or false.
 */
#include "filebytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QFile buffers what it is given, so an error such as a full disk may only show on flushing.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size()
        && f.flush();
}

bool backdateFile(const QString &path)
{
    QFile f(path);
    // Setting a time needs an open file, and ReadWrite opens it without truncating the content.
    return f.open(QIODevice::ReadWrite)
        && f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                         QFileDevice::FileModificationTime);
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList settingsGroupLines(const QString &path, const QString &group)
{
    const QString text = QString::fromUtf8(fileBytes(path));
    const QString head = QLatin1Char('[') + group + QStringLiteral("]\n");
    const int start = text.indexOf(head);
    if (start < 0)
        return {};
    QString body = text.mid(start + head.size());
    // A group ends before the next line that starts with a bracket. In "a=1\n\n[b]" the cut leaves
    // "a=1\n", and skipping empty parts gives just "a=1".
    const int next = body.indexOf(QStringLiteral("\n["));
    if (next >= 0)
        body.truncate(next);
    return body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
