#ifndef PAGETOOSMALL_H
#define PAGETOOSMALL_H

// Every printout of plots refuses a page that cannot hold them, and says
// which page would: what the user is told is made here, for each window's
// print commands alike.

#include <QString>

class QPrinter;
class QRect;
class QSize;

// What the user is told where plots that need `least` (the printer's device
// pixels) cannot be drawn in `area` of the printer's page: the page's size,
// the least page that holds them (this one, less the plots' room, plus the
// room they need, in whole millimetres; on a page turned landscape both as
// the page's size before it is turned, as the print dialog takes them),
// `holds` (what this page would
// hold, where there is something to say) and that nothing was printed.
// Empty where they fit.
QString pageTooSmallText(const QPrinter &printer, const QRect &area, const QSize &least,
                         const QString &holds = QString());

#endif // PAGETOOSMALL_H
