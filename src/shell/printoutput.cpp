#include "printoutput.h"

#include "filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    if (toQueue()) {
        // Read before the printer turns to a file: it then forgets its queue.
        m_job = PrintQueue::jobFor(printer);
        m_printerName = printer.printerName();
    }
    // The queue's file is one of the program's own in the temporary folder,
    // which other users share: no name of it is known before it is made.
    m_file = toQueue() ? ReplacementFile::ownIn(QDir::tempPath())
                       : std::make_unique<ReplacementFile>(m_target);
    m_ready = m_file->isOpen();
    if (!m_ready) {
        m_reason = m_file->errorString();
        return;
    }
    if (toQueue())
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(m_file->path());
}

PrintOutput::~PrintOutput()
{
    m_file.reset();
    if (!m_ready)
        return;
    m_printer.setOutputFileName(m_target);
    if (toQueue() && !m_printerName.isEmpty())
        m_printer.setPrinterName(m_printerName);
}

QString PrintOutput::notWhole() const
{
    const QString folder = QDir::toNativeSeparators(
        toQueue() ? QDir::tempPath() : QFileInfo(m_file->target()).absolutePath());
    // Qt's PDF writer keeps the system's reason to itself; the printout is
    // dropped anyway.
    const QString why = refusalAtEnd(m_file->handle());
    if (why.isEmpty())
        return tr("The printout could not be written whole into the folder %1.").arg(folder);
    return tr("The printout could not be written whole into the folder %1 (%2).").arg(folder, why);
}

QString PrintOutput::reason() const
{
    if (!m_reason.isEmpty() || !m_file || !m_file->isOpen())
        return m_reason;
    // A printout that failed before its commit: the painter finds a full
    // disk only at times, and never says so.
    QFile written(m_file->path());
    return written.open(QIODevice::ReadOnly) && isWholePdf(written) ? QString() : notWhole();
}

bool PrintOutput::commit()
{
    if (!m_file || !m_file->isOpen())
        return false;
    // Whole before it takes the old file's place or goes to the queue; a
    // printout that cannot goes at once: on a full disk its room is back
    // before the user reads why.
    QFile written(m_file->path());
    const bool whole = written.open(QIODevice::ReadOnly) && isWholePdf(written);
    written.close();
    if (!whole) {
        m_reason = notWhole();
        m_file->discard();
        return false;
    }
    if (toQueue()) {
        const PrintQueue::Answer answer = PrintQueue::submit(m_job, m_file->path());
        m_file->discard();
        if (!answer.accepted)
            m_reason = answer.reason.isEmpty() ? tr("The print queue did not take the printout.")
                                               : answer.reason;
        return answer.accepted;
    }
    if (!m_file->commit()) {
        m_reason = m_file->errorString();
        m_file->discard();
        return false;
    }
    return true;
}
