#ifndef QUIETPERIODSINFULL_H
#define QUIETPERIODSINFULL_H

// The quiet periods of a head velocity signal found the plain way, testing
// every window in full: what the processing wizard's sliding search must
// give, for its tests and its benchmark.

#include <QPair>
#include <QVector>

// Periods as (start, one past the end).
QVector<QPair<int, int>> quietPeriodsInFull(const QVector<double> &values, int window,
                                            double rangeLimit, double sdLimit);

#endif // QUIETPERIODSINFULL_H
