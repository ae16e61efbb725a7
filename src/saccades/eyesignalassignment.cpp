/*
 * Matches signal names against two rule tables, the one-eye names before the two-eye names, and
 * turns the result into an assignment that may need the user's confirmation. Signals are referred
 * to by their index in the name list, with -1 for an empty slot.
 */
#include "eyesignalassignment.h"

namespace EyeSignalAssignment {

namespace {

struct NameRule
{
    const char *name;
    int element; // into Sources
};

// Runs the rules over the signals; each signal takes the first rule that
// matches its name while that slot is empty.
template<size_t N> Sources match(const QStringList &names, const NameRule (&rules)[N])
{
    Sources sources {{-1, -1, -1, -1}};
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).simplified();
        for (const NameRule &rule : rules) {
            // A filled slot is skipped, so the earlier signal wins whatever the order of the
            // rules, and a repeated name is ignored.
            if (sources[rule.element] < 0 && name == QLatin1String(rule.name)) {
                sources[rule.element] = i;
                break;
            }
        }
    }
    return sources;
}

} // namespace

Sources byName(const QStringList &names)
{
    static const NameRule oneEye[] = {
        {"eye position", 0}, {"eye movement - horizontal", 0}, {"eye movement - vertical", 1}};
    const Sources first = match(names, oneEye);
    if (first[0] >= 0)
        return first;
    static const NameRule twoEyes[] = {{"right eye - horizontal", 0},
                                       {"left eye - horizontal", 2},
                                       {"right eye - vertical", 1},
                                       {"left eye - vertical", 3}};
    // Matching starts afresh here: a vertical signal found by the first table without a horizontal
    // one is dropped.
    return match(names, twoEyes);
}

Assignment assign(const QStringList &names, bool askForConfirmation)
{
    Assignment a;
    a.sources = byName(names);
    // An empty list without askForConfirmation meets neither branch and returns unassigned and
    // unconfirmed.
    if (askForConfirmation || (a.sources[0] < 0 && names.size() > 1)) {
        a.confirm = true;
    } else if (a.sources[0] < 0 && names.size() == 1) {
        a.sources = {{0, -1, -1, -1}};
    }
    return a;
}

} // namespace EyeSignalAssignment
