/*
 * Collects a printer's choices into a job of CUPS options and passes it, with the path of the
 * finished file, to whichever queue is in use. jobFor() reads the printer first, and submit()
 * later needs only the job and the path. A queue installed with setQueue() is held in one shared
 * slot; while that slot is empty, submit() goes to CUPS.
 */
#include "printqueue.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <cups/cups.h>

namespace {

// Where Qt's CUPS printer keeps what its print dialog chose beyond QPrinter's
// own settings (page ranges typed in, pages per sheet, the printer's
// properties): name and value in turn.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Hands the file to CUPS: the job is queued whole or refused with CUPS' reason.
PrintQueue::Answer submitToCups(const PrintJob &job, const QString &file)
{
    if (job.destination.isEmpty())
        return {false, QCoreApplication::translate("PrintQueue", "No printer was chosen.")};
    // These entries only borrow the job's byte arrays, so the job must outlive the call below. The
    // casts are there because the fields of cups_option_t are plain char pointers.
    std::vector<cups_option_t> options;
    options.reserve(size_t(job.options.size()));
    for (const auto &option : job.options)
        options.push_back({const_cast<char *>(option.first.constData()),
                           const_cast<char *>(option.second.constData())});
    // CUPS gives a job number above 0 for a queued file and 0 for a refusal.
    const int id
        = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.destination.toLocal8Bit().constData(),
                         QFile::encodeName(file).constData(), job.title.toLocal8Bit().constData(),
                         int(options.size()), options.empty() ? nullptr : options.data());
    if (id > 0)
        return {true, QString()};
    return {false, QString::fromUtf8(cupsLastErrorString())};
}

PrintQueue::Queue &queueInUse()
{
    static PrintQueue::Queue queue;
    return queue;
}

} // namespace

namespace PrintQueue {

PrintJob jobFor(const QPrinter &printer)
{
    // The options Qt's own CUPS printer sends with its file.
    PrintJob job;
    // An instance's name follows a slash: "office/draft" gives "office".
    job.destination = printer.printerName().section(QLatin1Char('/'), 0, 0);
    job.title = printer.docName();
    const auto add = [&job](const QByteArray &name, const QByteArray &value) {
        job.options.append(qMakePair(name, value));
    };
    const QPageLayout layout = printer.pageLayout();
    add("media", layout.pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            add("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    // Auto follows the orientation: a portrait page turns on its long edge, a landscape one on its
    // short edge.
    case QPrinter::DuplexAuto:
        add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (!portrait)
        add("landscape", "");
    const QStringList chosen = printer.printEngine()->property(kCupsOptions).toStringList();
    // Names sit at even places with their values after them. A last name without a value is passed
    // over: five entries give two options.
    for (int i = 0; i + 1 < chosen.size(); i += 2)
        add(chosen.at(i).toLocal8Bit(), chosen.at(i + 1).toLocal8Bit());
    return job;
}

Answer submit(const PrintJob &job, const QString &file)
{
    // Asked before the environment is looked at, so a test with its own queue never ends the run
    // here.
    if (queueInUse())
        return queueInUse()(job, file);
    if (qEnvironmentVariableIsSet("VEXA_NO_MODAL"))
        qFatal("A printout for \"%s\" reached the system's print queue under the tests",
               qPrintable(job.destination));
    return submitToCups(job, file);
}

Queue setQueue(Queue queue)
{
    Queue previous = queueInUse();
    queueInUse() = std::move(queue);
    return previous;
}

} // namespace PrintQueue
