#include "benchtiming.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

double bestMilliseconds(int runs, const std::function<void()> &work)
{
    double result = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        result = std::min(result, t.nsecsElapsed() / 1e6);
    }
    return result;
}

namespace {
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
