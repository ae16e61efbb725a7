#ifndef LOCALEGUARD_H
#define LOCALEGUARD_H

// Switches the C library's locale (as QCoreApplication does from the user's
// environment) for one scope, to check that number handling ignores it.

#include <string>

class LocaleGuard
{
public:
    explicit LocaleGuard(const char *name);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

    // False when the locale is not installed; the old one then stays.
    bool isActive() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

#endif // LOCALEGUARD_H
