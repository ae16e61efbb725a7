#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

// Makes the process's file writes fail beyond a size for one scope, as a full
// disk would: the file size limit is lowered and SIGXFSZ ignored, so a write
// past it fails with an error instead of ending the test.

#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be set.
    bool isActive() const { return m_active; }

private:
    struct rlimit m_saved
    {
    };
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

#endif // FILESIZELIMIT_H
