/*
 * Measures work by its fastest run and supplies plain file reading and copying to compare it with.
 * The file helpers use C streams with a 1 MiB buffer.
 */
#include "benchtiming.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

double bestMilliseconds(int runs, const std::function<void()> &work)
{
    return bestMilliseconds(
        runs, [] {}, work);
}

double bestMilliseconds(int runs, const std::function<void()> &prepare,
                        const std::function<void()> &work)
{
    // Any real time is below this start value, which comes back unchanged when runs is zero or
    // less.
    double result = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        result = std::min(result, t.nsecsElapsed() / 1e6);
    }
    return result;
}

namespace {
// Storing the sum in a volatile keeps the compiler from dropping the additions in plainRead as
// unused.
volatile unsigned long long sink;
}

void plainRead(const QString &path)
{
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f)
        return;
    std::vector<unsigned char> buffer(0x100000);
    unsigned long long sum = 0;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
        sum += buffer[0] + buffer[n - 1];
    std::fclose(f);
    sink = sum;
}

bool plainCopy(const QString &from, const QString &to)
{
    FILE *in = std::fopen(QFile::encodeName(from).constData(), "rb");
    if (!in)
        return false;
    FILE *out = std::fopen(QFile::encodeName(to).constData(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    std::vector<unsigned char> buffer(0x100000);
    bool ok = true;
    size_t n;
    while (ok && (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
        ok = std::fwrite(buffer.data(), 1, n, out) == n;
    std::fclose(in);
    // Closing comes first in the condition so that it happens even after a failed write; it also
    // flushes buffered bytes, which can fail itself.
    return std::fclose(out) == 0 && ok;
}
