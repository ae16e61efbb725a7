/*
 * Feeds MemoryCheck a fixed amount of available memory for one scope.
 */
#include "memorybudget.h"

#include "memorycheck.h"

namespace {

// Kept outside the object because the source is a plain function, which cannot carry state.
// Objects must not overlap: they share this value, and the first one destroyed removes the source.
quint64 budget = 0;

std::optional<MemoryCheck::Room> budgetRoom()
{
    return MemoryCheck::Room {budget, 0};
}

} // namespace

MemoryBudget::MemoryBudget(quint64 bytes)
{
    budget = bytes;
    MemoryCheck::setSource(budgetRoom);
}

MemoryBudget::~MemoryBudget()
{
    MemoryCheck::setSource(nullptr);
}
