#ifndef BENCHTIMING_H
#define BENCHTIMING_H

// Timing helpers of the benchmarks.

#include <QString>
#include <functional>

// The best of `runs` runs of work, in milliseconds.
double bestMilliseconds(int runs, const std::function<void()> &work);
// The same, each run prepared (untimed) before it is timed.
double bestMilliseconds(int runs, const std::function<void()> &prepare,
                        const std::function<void()> &work);

// Reads the whole file in 1 MiB blocks and drops the bytes: the yardstick a
// benchmark compares file work with (and a way to get the file into the page cache).
void plainRead(const QString &path);

// Copies the file in 1 MiB blocks with plain reads and writes: the yardstick of
// work that writes a file of about the same size. False when a step failed.
bool plainCopy(const QString &from, const QString &to);

#endif // BENCHTIMING_H
