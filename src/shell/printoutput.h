#ifndef PRINTOUTPUT_H
#define PRINTOUTPUT_H

// A printout into a file is written beside it (unnamed where the system allows) and renamed into
// place once it is a whole PDF file (Qt's PDF writer does not report a failed write, as on a full
// disk): a failed, cut or cancelled printout leaves no file behind, and a file of that name as it
// was. A link named as the output keeps pointing at its file. A printer without an output file
// prints as it is.

#include <QString>
#include <memory>

class QPrinter;
class ReplacementFile;

class PrintOutput
{
public:
    // Points the printer at a new file beside its output file.
    explicit PrintOutput(QPrinter &printer);
    // Removes the file of a printout not committed; the printer gets its
    // output file name back.
    ~PrintOutput();
    PrintOutput(const PrintOutput &) = delete;
    PrintOutput &operator=(const PrintOutput &) = delete;

    // False when the file beside could not be made.
    bool isReady() const { return m_ready; }
    // The printout takes its place; false (nothing replaced, the printout
    // removed) when it is not a whole PDF file or could not be put in place.
    bool commit();

private:
    QPrinter &m_printer;
    QString m_target; // the printer's output file name
    std::unique_ptr<ReplacementFile> m_file; // the new file, until it takes its place
    bool m_ready = true;
};

#endif // PRINTOUTPUT_H
