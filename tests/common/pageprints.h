#ifndef PAGEPRINTS_H
#define PAGEPRINTS_H

// A window's print command on a page of a chosen size, as the tests of every
// printout of plots check it.

#include <QSizeF>
#include <QString>

class QAbstractButton;

// Clicks `print` and answers its print dialog with a page of `mm` (its
// orientation landscape, as these windows set it) into a PDF file, or the printer's queue
// where toQueue, and its information text. Where `refused`, the window must
// say that the page cannot hold the plots and name a larger page as the
// print dialog takes it (turned landscape), with nothing written or queued,
// and that page typed as named must then print; else one page
// is printed. Empty where all that holds, else what was seen.
QString printOnPage(QAbstractButton *print, const QSizeF &mm, bool toQueue, bool refused);
// The rows of printOnPage's table: the columns page (QSizeF, mm), toQueue
// and refused; pages too small for the profile's and the main sequence's
// plots (A7 and A8 for their titles), to a file and to a printer, and one
// that holds them.
void addPageRows();

#endif // PAGEPRINTS_H
