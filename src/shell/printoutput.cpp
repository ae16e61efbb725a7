#include "printoutput.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>
#include <cstdio>
#include <unistd.h>

namespace {

// A link named as the output gets its target written over, as a saved file does.
QString fileBehind(const QString &name)
{
    const QFileInfo info(name);
    return info.isSymLink() ? info.symLinkTarget() : name;
}

// Whether the printout is a whole PDF file. Qt's PDF writer does not report
// a failed write (a full disk): what it could not write is missing, so the
// file lacks its trailer at the end, or the trailer's offset of the
// cross-reference table points elsewhere when a piece went missing before it.
bool isWholePdf(QFile &file)
{
    const qint64 size = file.size();
    const qint64 tail = qMin<qint64>(size, 1024);
    if (!file.seek(size - tail))
        return false;
    // The writer ends the last line too.
    QByteArray end = file.read(tail);
    if (end.endsWith("\r\n"))
        end.chop(2);
    else if (end.endsWith('\n') || end.endsWith('\r'))
        end.chop(1);
    else
        return false;
    if (!end.endsWith("%%EOF"))
        return false;
    end.chop(5);
    const int at = end.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool ok = false;
    const qint64 table = end.mid(at + 9).trimmed().toLongLong(&ok);
    return ok && table >= 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

} // namespace

PrintOutput::PrintOutput(QPrinter &printer)
    : m_printer(printer)
    , m_target(printer.outputFileName())
    , m_file(fileBehind(m_target))
{
    if (m_target.isEmpty())
        return;
    // Made here, with the permissions a new file gets, so no other file of
    // that name is taken over.
    for (int attempt = 0; attempt < 16 && m_temporary.isEmpty(); ++attempt) {
        const QString name = QStringLiteral("%1.%2.part")
                                 .arg(m_file)
                                 .arg(QRandomGenerator::global()->generate(), 0, 36);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            m_temporary = name;
        else if (!file.exists())
            break; // the folder is missing or not writable
    }
    m_ready = !m_temporary.isEmpty();
    if (m_ready)
        m_printer.setOutputFileName(m_temporary);
}

PrintOutput::~PrintOutput()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    if (!m_target.isEmpty())
        m_printer.setOutputFileName(m_target);
}

bool PrintOutput::commit()
{
    if (m_target.isEmpty())
        return true;
    if (m_temporary.isEmpty())
        return false;
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const QByteArray target = QFile::encodeName(m_file);
    // A printout that cannot take its place goes at once: on a full disk
    // its room is back before the user reads why.
    const auto dropped = [this] {
        QFile::remove(m_temporary);
        m_temporary.clear();
        return false;
    };
    // Whole, and on the disk, before it takes the old file's place.
    QFile written(m_temporary);
    if (!written.open(QIODevice::ReadOnly) || !isWholePdf(written)
        || ::fsync(written.handle()) != 0)
        return dropped();
    written.close();
    if (QFileInfo::exists(m_file))
        QFile::setPermissions(m_temporary, QFile::permissions(m_file));
    if (std::rename(temporary.constData(), target.constData()) != 0)
        return dropped();
    m_temporary.clear();
    return true;
}
