#include "plotsummary.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Asks the system to back [data, data + bytes) with huge pages before its first
// touch: committing fresh memory page by page is what costs most when long
// signals are summarised. Only advice; plain pages work as well. The data core
// has its own (largevector.h), which this library does not link.
void adviseHugePages(void *data, size_t bytes)
{
#ifdef Q_OS_LINUX
    // Less than a huge page can hold none: leave the heap as it is.
    if (bytes < (size_t(2) << 20))
        return;
    // madvise wants whole pages: advise the pages that lie wholly inside.
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t start = (reinterpret_cast<size_t>(data) + page - 1) & ~(page - 1);
    const size_t end = (reinterpret_cast<size_t>(data) + bytes) & ~(page - 1);
    if (data && end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(data)
    Q_UNUSED(bytes)
#endif
}

} // namespace

void PlotSummary::reserve(qint64 samples)
{
    const qint64 blocks[2] = {(samples + Block - 1) / Block, (samples + BigBlock - 1) / BigBlock};
    for (int level = 0; level < 2; ++level) {
        if (blocks[level] <= 0 || blocks[level] > std::numeric_limits<int>::max() / 8)
            continue;
        for (QVector<double> *v : {&m_min[level], &m_max[level]}) {
            v->reserve(int(blocks[level]));
            adviseHugePages(v->data(), size_t(v->capacity()) * sizeof(double));
        }
    }
}

void PlotSummary::foldBigBlock()
{
    const int per = BigBlock / Block;
    const int start = m_min[1].size() * per;
    const int end = std::min(m_min[0].size(), start + per);
    const double *min0 = m_min[0].constData();
    const double *max0 = m_max[0].constData();
    double lo = min0[start], hi = max0[start];
    for (int i = start + 1; i < end; ++i) {
        lo = std::min(lo, min0[i]);
        hi = std::max(hi, max0[i]);
    }
    if (!m_bExact) {
        // Lost samples: the big block is as lost as its blocks, or partly.
        int lost = 0, partly = 0;
        for (int i = start; i < end; ++i) {
            lost += min0[i] > max0[i];
            partly += std::isnan(min0[i]);
        }
        if (partly > 0 || (lost > 0 && lost < end - start))
            lo = hi = std::numeric_limits<double>::quiet_NaN();
    }
    m_min[1].append(lo);
    m_max[1].append(hi);
}

void PlotSummary::append(const PlotSummary &next)
{
    if (m_nSamples == 0 && m_min[0].isEmpty() && !m_bFinished)
        m_nType = next.m_nType;
    else if (m_nType != next.m_nType || m_bFinished || m_nSamples % Block != 0)
        m_nType = -1; // not the pieces of one signal
    m_min[0] += next.m_min[0];
    m_max[0] += next.m_max[0];
    m_nSamples += next.m_nSamples;
    m_bExact = m_bExact && next.m_bExact;
    // The big blocks are folded anew: next's do not start where this one's end.
    const int per = BigBlock / Block;
    while ((m_min[1].size() + 1) * per <= m_min[0].size())
        foldBigBlock();
    if (next.m_bFinished) {
        if (m_min[1].size() * per < m_min[0].size())
            foldBigBlock();
        m_bFinished = true;
    }
}
