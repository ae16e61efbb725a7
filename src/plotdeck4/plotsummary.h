#ifndef PLOTSUMMARY_H
#define PLOTSUMMARY_H

// Minimum and maximum of every block of Block samples and of every block of
// BigBlock samples, as a Plot keeps them to draw and scale long signals
// without visiting every sample. Built while samples arrive: add() folds the
// blocks that the samples stored so far complete, while their memory is still
// in the cache, and finish() folds the partial blocks at the end. Pieces of a
// signal summarised apart are joined with append().
//
//     PlotSummary summary;
//     summary.reserve(total);
//     while (reading) { samples.append(run); summary.add(samples.constData(), samples.size()); }
//     summary.finish(samples.constData(), samples.size());
//     plot.setData(samples, std::move(summary));

#include "plotdeck4_global.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

class Plot;

class PLOTDECK4_EXPORT PlotSummary
{
    friend class Plot;

public:
    static const int Block = 64;
    static const int BigBlock = 4096;

    // The sample type, numbered like Plot::DataType (Int8 0 ... Double 9).
    template<typename T> static constexpr int typeOf();

    // Makes room for the blocks of that many samples, so that the summary
    // grows without copies or slack.
    void reserve(qint64 samples);
    // Folds the complete blocks among samples[0 .. size) not folded yet.
    // samples is the whole signal so far; it may have moved since the last call.
    template<typename T> void add(const T *samples, int size);
    // Folds the rest, the last blocks partial: the summary of size samples.
    template<typename T> void finish(const T *samples, int size);
    // Appends the summary of the samples that follow this one's, made apart
    // (on another thread, say); this one's samples must fill whole Blocks.
    // Once next is finished, so is this. The same as one summary of all.
    void append(const PlotSummary &next);

    // Whether this is the finished summary of count samples of the type.
    bool fits(int type, int count) const
    {
        return m_bFinished && m_nType == type && m_nSamples == count;
    }
    // False when a sample is not finite (lost samples, NaN, or infinities),
    // which have no place on a scale: a block of such samples alone holds
    // +inf..-inf, a block of finite ones and such samples NaN..NaN (its
    // finite extremes are found among its samples).
    bool exact() const { return m_bExact; }
    int sampleCount() const { return m_nSamples; }
    int sampleType() const { return m_nType; }
    // Level 0: per Block samples; level 1: per BigBlock samples.
    const QVector<double> &minimum(int level) const { return m_min[level]; }
    const QVector<double> &maximum(int level) const { return m_max[level]; }

    // Widens lo..hi by the finite samples among samples[start .. end).
    template<typename T>
    static void widenByFinite(const T *samples, int start, int end, double &lo, double &hi);

private:
    template<typename T> void foldBlock(const T *samples, int start, int end);
    void foldBigBlock();

    QVector<double> m_min[2];
    QVector<double> m_max[2];
    int m_nSamples = 0; // folded into level 0
    int m_nType = -1;
    bool m_bExact = true;
    bool m_bFinished = false;
};

template<typename T> constexpr int PlotSummary::typeOf()
{
    using U = std::remove_cv_t<T>;
    static_assert(std::is_arithmetic<U>::value && sizeof(U) <= 8, "a sample type");
    if constexpr (std::is_floating_point<U>::value)
        return sizeof(U) == 4 ? 8 : 9;
    else if constexpr (sizeof(U) == 1)
        return std::is_signed<U>::value ? 0 : 1;
    else if constexpr (sizeof(U) == 2)
        return std::is_signed<U>::value ? 2 : 3;
    else if constexpr (sizeof(U) == 4)
        return std::is_signed<U>::value ? 4 : 5;
    else
        return std::is_signed<U>::value ? 6 : 7;
}

template<typename T>
void PlotSummary::widenByFinite(const T *s, int start, int end, double &lo, double &hi)
{
    for (int i = start; i < end; ++i) {
        const double v = static_cast<double>(s[i]);
        if constexpr (std::is_floating_point<T>::value) {
            if (!std::isfinite(v))
                continue;
        }
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
}

template<typename T> void PlotSummary::foldBlock(const T *s, int start, int end)
{
    T lo = s[start], hi = s[start];
    for (int i = start + 1; i < end; ++i) {
        lo = s[i] < lo ? s[i] : lo;
        hi = s[i] > hi ? s[i] : hi;
    }
    double min = static_cast<double>(lo);
    double max = static_cast<double>(hi);
    if constexpr (std::is_floating_point<T>::value) {
        bool finite = true;
        for (int i = start; i < end; ++i)
            finite &= std::fabs(s[i]) <= std::numeric_limits<T>::max();
        if (!finite) {
            // Rare: a block partly lost, or wholly.
            m_bExact = false;
            min = std::numeric_limits<double>::infinity();
            max = -min;
            widenByFinite(s, start, end, min, max);
            if (min <= max)
                min = max = std::numeric_limits<double>::quiet_NaN();
        }
    }
    m_min[0].append(min);
    m_max[0].append(max);
    m_nSamples = end;
    if (m_min[0].size() % (BigBlock / Block) == 0)
        foldBigBlock();
}

template<typename T> void PlotSummary::add(const T *samples, int size)
{
    // A summary serves one type; one fed with several fits none.
    if (m_nSamples == 0 && m_min[0].isEmpty())
        m_nType = typeOf<T>();
    else if (m_nType != typeOf<T>())
        m_nType = -1;
    if (m_bFinished && size != m_nSamples)
        m_nType = -1; // more samples after the end: the summary is not theirs
    while (size - m_nSamples >= Block)
        foldBlock(samples, m_nSamples, m_nSamples + Block);
}

template<typename T> void PlotSummary::finish(const T *samples, int size)
{
    add(samples, size);
    if (size > m_nSamples)
        foldBlock(samples, m_nSamples, size);
    if (m_min[0].size() % (BigBlock / Block) != 0)
        foldBigBlock();
    m_bFinished = true;
}

#endif // PLOTSUMMARY_H
