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
    // On the disk before it takes the old file's place.
    QFile written(m_temporary);
    if (!written.open(QIODevice::ReadOnly) || written.size() == 0 || ::fsync(written.handle()) != 0)
        return false;
    written.close();
    if (QFileInfo::exists(m_file))
        QFile::setPermissions(m_temporary, QFile::permissions(m_file));
    if (std::rename(temporary.constData(), target.constData()) != 0)
        return false;
    m_temporary.clear();
    return true;
}
