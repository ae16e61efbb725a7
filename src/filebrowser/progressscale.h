#ifndef PROGRESSSCALE_H
#define PROGRESSSCALE_H

// A 64-bit count of work mapped onto the int range of a progress bar: counts
// that fit are shown as they are, larger ones halved until they fit.

#include <QtGlobal>
#include <algorithm>
#include <limits>

class ProgressScale
{
public:
    explicit ProgressScale(quint64 total)
        : m_total(total)
    {
        while ((total >> m_shift) > quint64(std::numeric_limits<int>::max()))
            ++m_shift;
    }
    int maximum() const { return int(m_total >> m_shift); }
    int value(quint64 done) const { return int(std::min(done, m_total) >> m_shift); }

private:
    quint64 m_total;
    int m_shift = 0;
};

#endif // PROGRESSSCALE_H
