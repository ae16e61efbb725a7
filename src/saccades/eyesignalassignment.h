#ifndef EYESIGNALASSIGNMENT_H
#define EYESIGNALASSIGNMENT_H

// Which signals of a data file carry the eye positions: the Saccades
// browser's position slots 0, 2, 4 and 6 found by the signals' names.

#include <QStringList>
#include <array>

namespace EyeSignalAssignment {

// Source signal of the position slots 0, 2, 4 and 6 (element slot / 2), -1 for none.
using Sources = std::array<int, 4>;

struct Assignment
{
    Sources sources {{-1, -1, -1, -1}};
    bool confirm = false; // the user must confirm or change it in the selection dialog
};

// Assigns by the signals' full names in table order, compared after
// QString::simplified and case-sensitively; the first signal of a name wins
// its slot. The names "eye position", "eye movement - horizontal" and
// "eye movement - vertical" come first; the right and left eye names count
// only when those leave slot 0 empty.
Sources byName(const QStringList &names);

// The assignment of a file's signals and whether it is shown for confirmation:
// always when askForConfirmation is set, else when slot 0 stays empty and the
// file has several signals. A lone signal takes slot 0 without a question.
Assignment assign(const QStringList &names, bool askForConfirmation);

} // namespace EyeSignalAssignment

#endif // EYESIGNALASSIGNMENT_H
