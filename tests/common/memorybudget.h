#ifndef MEMORYBUDGET_H
#define MEMORYBUDGET_H

// The memory the program's check finds available, set to a budget while the
// object lives (MemoryCheck::setSource); the system's again after.

#include <QtGlobal>

class MemoryBudget
{
public:
    explicit MemoryBudget(quint64 bytes);
    ~MemoryBudget();
    MemoryBudget(const MemoryBudget &) = delete;
    MemoryBudget &operator=(const MemoryBudget &) = delete;
};

#endif // MEMORYBUDGET_H
