#ifndef PRINTQUEUE_H
#define PRINTQUEUE_H

// A printout for a printer is handed to its queue as a whole file, with the
// choices the printer holds (page size, copies, sides, orientation and what
// its dialog set), and the queue's answer is checked. The program hands it
// to CUPS; tests put a queue of their own in its place.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

class QPrinter;

struct PrintJob
{
    QString destination; // the queue, without an instance's name
    QString title;
    QVector<QPair<QByteArray, QByteArray>> options; // CUPS options, name and value
};

namespace PrintQueue {

struct Answer
{
    bool accepted = false;
    QString reason; // the queue's words for a refusal
};

using Queue = std::function<Answer(const PrintJob &job, const QString &file)>;

// The job a printer's printout makes, read while the printer still holds
// its queue and choices.
PrintJob jobFor(const QPrinter &printer);

// Hands the PDF file to the queue in use.
Answer submit(const PrintJob &job, const QString &file);

// Puts a queue in place of the system's (an empty one restores it); returns
// the one before. Under the test harness (VEXA_NO_MODAL) a printout that
// reaches the system's queue ends the run instead of printing.
Queue setQueue(Queue queue);

} // namespace PrintQueue

#endif // PRINTQUEUE_H
