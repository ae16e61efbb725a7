#ifndef WRITEALL_H
#define WRITEALL_H

// Writes every byte or fails with the device's error set. A file that fills
// up accepts part of a write without an error; the next write then fails
// with the reason (a full disk, a size limit), which errorString() can show.

#include <QIODevice>

inline bool writeAll(QIODevice &out, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

#endif // WRITEALL_H
