/*
 * Saves the C locale, switches it for one scope and restores it in the destructor.
 */
#include "localeguard.h"

#include <clocale>

LocaleGuard::LocaleGuard(const char *name)
{
    const char *current = std::setlocale(LC_ALL, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    m_previous = current ? current : "C";
    m_active = std::setlocale(LC_ALL, name) != nullptr;
}

LocaleGuard::~LocaleGuard()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}
