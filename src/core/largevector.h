#ifndef LARGEVECTOR_H
#define LARGEVECTOR_H

// Room for the samples of a whole signal. Filling a fresh buffer of tens of
// megabytes costs a page fault per 4 KiB page, which on some machines takes
// longer than the work done on the samples: a buffer that one thread fills
// asks on Linux for transparent huge pages before it is first written, 512
// times fewer faults; one that several threads fill is left unwritten, so
// that they share the faults out.

#include <QVector>
#include <cstddef>
#include <type_traits>

// Advice only: [begin, begin + bytes) may be backed by huge pages. Nothing
// happens for ranges shorter than a huge page or on other systems.
void adviseHugePages(void *begin, size_t bytes);

// Capacity for n elements in a buffer that asks for huge pages; the size
// stays as it is. Throws std::bad_alloc (or Qt's equivalent) when the memory
// cannot be had.
template<class Vector> void reserveLarge(Vector &v, size_t n)
{
    if (size_t(v.capacity()) >= n)
        return;
    v.clear();
    v.reserve(decltype(v.capacity())(n));
    adviseHugePages(v.data(), n * sizeof(*v.data()));
}

// A vector of n numbers whose memory is neither written nor zeroed: its
// pages are committed by whichever threads first write them, which on
// several cores takes a fraction of the time one thread takes. (Not advised
// for huge pages: several threads committing parts of one huge page wait for
// each other, and the system may first have to gather the page.)
// Empty when the memory cannot be had.
template<typename T> QVector<T> uninitializedVector(int n)
{
    static_assert(std::is_arithmetic<T>::value, "numbers only: nothing is constructed");
    if (n <= 0)
        return QVector<T>();
    // QVector grows only by writing its new elements; its array data can be
    // made at full size without.
    QTypedArrayData<T> *d = QTypedArrayData<T>::allocate(size_t(n));
    if (!d)
        return QVector<T>();
    d->size = n;
    return QVector<T>(QArrayDataPointerRef<T> {d});
}

#endif // LARGEVECTOR_H
