#ifndef PRINTOUTPUT_H
#define PRINTOUTPUT_H

// A printout is written into a file of the program's own and checked before
// anything is done with it (Qt's PDF writer does not report a failed write,
// as on a full disk). A printout into a file is written beside it (unnamed
// where the system allows) and renamed into place once it is a whole PDF
// file: a failed, cut or cancelled printout leaves no file behind, and a
// file of that name as it was. A link named as the output keeps pointing at
// its file. A printout for a printer is drawn into an unnamed file in the
// temporary folder and handed to the printer's queue (PrintQueue) only when
// it is whole and committed: a cancelled or cut printout prints nothing.

#include "printqueue.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

class QPrinter;
class ReplacementFile;

class PrintOutput
{
    Q_DECLARE_TR_FUNCTIONS(PrintOutput)

public:
    // Points the printer at a new file: beside its output file, or in the
    // temporary folder for its queue.
    explicit PrintOutput(QPrinter &printer);
    // Removes the file of a printout not committed; the printer gets its
    // output file name (or its queue) back.
    ~PrintOutput();
    PrintOutput(const PrintOutput &) = delete;
    PrintOutput &operator=(const PrintOutput &) = delete;

    // False (with reason()) when the new file could not be made.
    bool isReady() const { return m_ready; }
    // The printout takes its place, or goes to the queue; false (nothing
    // replaced or printed, the printout removed, reason() says why) when it
    // is not a whole PDF file, could not be put in place or the queue
    // refused it.
    bool commit();
    // Why the printout was not made: the system's or the queue's words, or
    // the folder that did not hold it whole (also before a commit, for a
    // printout whose painting failed).
    QString reason() const;

private:
    bool toQueue() const { return m_target.isEmpty(); }
    QString notWhole() const;

    QPrinter &m_printer;
    QString m_target; // the printer's output file name; empty for its queue
    PrintJob m_job; // for the queue
    QString m_printerName; // the queue's printer, given back afterwards
    std::unique_ptr<ReplacementFile> m_file; // the new file, until it is done with
    bool m_ready = true;
    QString m_reason;
};

#endif // PRINTOUTPUT_H
