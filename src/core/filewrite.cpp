#include "filewrite.h"

#include <QSaveFile>

FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::CannotOpen;
    // QSaveFile::commit does not notice a failed flush of the last buffered
    // bytes: flush here, where a failure can be seen.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return FileWrite::CannotWrite;
    }
    return file.commit() ? FileWrite::Written : FileWrite::CannotWrite;
}
