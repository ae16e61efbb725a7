#ifndef COMBOINPUT_H
#define COMBOINPUT_H

class QComboBox;

namespace ComboInput {

// What a user's choice of item index emits: the index becomes current and
// both forms of activated() (by index and by text) follow. False when the
// combo box lacks one of them.
bool pick(QComboBox *combo, int index);

} // namespace ComboInput

#endif // COMBOINPUT_H
