#include "printoutput.h"

#include "filewrite.h"

#include <QFile>
#include <QPrinter>

namespace {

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
{
    if (m_target.isEmpty())
        return;
    m_file = std::make_unique<ReplacementFile>(m_target);
    m_ready = m_file->isOpen();
    if (m_ready)
        m_printer.setOutputFileName(m_file->path());
}

PrintOutput::~PrintOutput()
{
    m_file.reset();
    if (!m_target.isEmpty())
        m_printer.setOutputFileName(m_target);
}

bool PrintOutput::commit()
{
    if (m_target.isEmpty())
        return true;
    if (!m_file || !m_file->isOpen())
        return false;
    // Whole before it takes the old file's place; a printout that cannot
    // take it goes at once: on a full disk its room is back before the user
    // reads why.
    QFile written(m_file->path());
    const bool whole = written.open(QIODevice::ReadOnly) && isWholePdf(written);
    written.close();
    if (!whole || !m_file->commit()) {
        m_file->discard();
        return false;
    }
    return true;
}
