#include "saccadedetector.h"

#include "signalfilters.h"

#include <cmath>

bool SaccadeDetector::derivative11(const QVector<double> &input, QVector<double> &output,
                                   bool absolute)
{
    return velocityFilter(input, output, absolute);
}

bool SaccadeDetector::derivative15(const QVector<double> &input, QVector<double> &output,
                                   bool absolute)
{
    const int n = input.size();
    if (n < 21)
        return false;
    output.resize(n);
    const double *x = input.constData();
    double *y = output.data();
    for (int i = 7; i <= n - 8; ++i) {
        double sum = 0.0;
        for (int k = 1; k <= 7; ++k)
            sum += k * (x[i + k] - x[i - k]);
        const double v = sum / 280.0;
        y[i] = absolute ? std::fabs(v) : v;
    }
    for (int i = 0; i < 7; ++i) {
        y[i] = y[7];
        y[n - 1 - i] = y[n - 8];
    }
    return true;
}
