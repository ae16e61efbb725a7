/*
 * Replaces the global operator new and delete so that one chosen allocation can be refused. Each
 * form of new hands its size, alignment and return address to allocate, which asks refuses whether
 * this is the one. A scope works by filling the file-wide state that refuses reads, so two scopes
 * at once would share it. eachInTurn runs a command again and again with the refusal one
 * allocation further on, until a run meets none.
 */
#include "failingallocation.h"

#include <QMetaObject>
#include <QObject>
#include <QTest>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <new>
#include <pthread.h>

namespace {

std::atomic<bool> armed {false};
std::atomic<int> count {0};
std::atomic<bool> refused {false};
std::atomic<quint64> largestBytes {0};
int target = 0;
bool otherThreads = false;
bool ownCallers = false;
pthread_t owner {};

// Whether the code at `address` belongs to the system's libraries.
bool isSystemCode(void *address)
{
    Dl_info info {};
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return false;
    return std::strncmp(info.dli_fname, "/usr/", 5) == 0
        || std::strncmp(info.dli_fname, "/lib", 4) == 0;
}

bool refuses(std::size_t size, void *caller)
{
    // Acquire pairs with the constructor's release store: a thread that sees armed set also sees
    // the plain target, owner and flags written before it.
    if (!armed.load(std::memory_order_acquire))
        return false;
    // With otherThreads false, a foreign thread compares 0 with 0 and is left out of the count.
    if (pthread_equal(pthread_self(), owner) == otherThreads)
        return false;
    if (ownCallers && isSystemCode(caller))
        return false;
    quint64 largest = largestBytes;
    while (size > largest && !largestBytes.compare_exchange_weak(largest, size)) { }
    // fetch_add gives the old value: with target 3, the third call gets 2 + 1 and is refused, the
    // fourth goes through.
    if (count.fetch_add(1) + 1 != target)
        return false;
    refused = true;
    return true;
}

void *allocate(std::size_t size, std::size_t alignment, void *caller)
{
    if (refuses(size, caller))
        return nullptr;
    // malloc(0) may return null, which allocateOrThrow would take for a failure.
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void *p = nullptr;
    return ::posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

void *allocateOrThrow(std::size_t size, std::size_t alignment, void *caller)
{
    if (void *p = allocate(size, alignment, caller))
        return p;
    throw std::bad_alloc();
}

} // namespace

FailingAllocation::FailingAllocation(int nth, Threads threads, Callers callers)
{
    ownCallers = callers == OwnCode;
    count = 0;
    largestBytes = 0;
    refused = false;
    target = nth;
    otherThreads = threads == OtherThreads;
    owner = pthread_self();
    armed.store(true, std::memory_order_release);
}

FailingAllocation::~FailingAllocation()
{
    armed = false;
}

bool FailingAllocation::failed() const
{
    return refused;
}

int FailingAllocation::counted() const
{
    return count;
}

quint64 FailingAllocation::largest() const
{
    return largestBytes;
}

void FailingAllocation::eachInTurn(QObject *receiver, const std::function<void()> &command,
                                   const std::function<void(int, bool)> &after, Callers callers,
                                   int most)
{
    for (int nth = 1; nth <= most; ++nth) {
        std::unique_ptr<FailingAllocation> failing;
        bool ran = false;
        bool refusedInside = false;
        QMetaObject::invokeMethod(
            receiver,
            [&] {
                ran = true;
                // The object's own memory is taken before its constructor arms the scope, so it is
                // not counted.
                failing.reset(new FailingAllocation(nth, ThisThread, callers));
                command();
                // Ended whole: the refusal, if any, was caught inside.
                refusedInside = failing->failed();
                failing.reset();
            },
            Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return ran; }, 60000)) {
            QTest::qFail("the command was never run", __FILE__, __LINE__);
            return;
        }
        // Unwound to the root, the scope is still there.
        const bool refused = failing ? failing->failed() : refusedInside;
        // Disarmed before after runs, so that the check's own allocations are not refused.
        failing.reset();
        after(nth, refused);
        // A run without a refusal made fewer than nth counted allocations, so a higher nth has
        // nothing left to meet.
        if (!refused || QTest::currentTestFailed())
            return;
    }
    QTest::qFail("the command allocates without end", __FILE__, __LINE__);
}

void *operator new(std::size_t size)
{
    // Taken here, not in a helper, where it would name this operator instead of the code that
    // called new.
    return allocateOrThrow(size, 0, __builtin_return_address(0));
}
void *operator new[](std::size_t size)
{
    return allocateOrThrow(size, 0, __builtin_return_address(0));
}
void *operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, std::size_t(alignment), __builtin_return_address(0));
}
void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, std::size_t(alignment), __builtin_return_address(0));
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size, 0, __builtin_return_address(0));
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size, 0, __builtin_return_address(0));
}
void operator delete(void *p) noexcept
{
    // Memory from malloc and from posix_memalign both goes back through free, so the size and
    // alignment forms do the same.
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
