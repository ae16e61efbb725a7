#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

// Makes writes fail part way, as a full disk would, for one scope: files
// cannot grow past the limit (which holds for root too) and the signal that
// would end the process is ignored, so the write reports an error instead.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    struct rlimit m_saved;
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

#endif // FILESIZELIMIT_H
