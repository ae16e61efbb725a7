#ifndef HEARTRATEDETECTOR_H
#define HEARTRATEDETECTOR_H

#include <QVector>
#include <QtGlobal>

struct HeartRateParams
{
    quint32 windowMs = 200; // a peak is the maximum of this window
    quint32 minIntervalMs = 500; // shorter intervals are ignored (at most 120 beats/min)
    quint32 maxIntervalMs = 2000; // longer intervals keep the previous rate
};

// Turns a pulse signal into a heart rate in beats per minute per sample, held from one
// accepted beat interval to the next.
class HeartRateDetector
{
public:
    HeartRateDetector() = default;

    HeartRateParams parameters() const { return params_; }
    void setParameters(const HeartRateParams &params) { params_ = params; }

    // Fills output with one rate per sample of pulse (70 until the first accepted interval;
    // the half window at each end stays 0). A peak list, when given, is replaced by the
    // sample of every accepted peak. A time per sample that is not positive gives all zeros.
    // A lost sample (not finite) is never a peak, nor is a sample whose window holds one or a
    // peak less than the minimum interval after one; an interval across a lost sample keeps
    // the previous rate.
    QVector<double> &detect(QVector<double> &output, const QVector<double> &pulse,
                            double msPerSample, QVector<int> *peaks = nullptr) const;

    // Whether sample i of the n in x is a peak of a window of h samples each way: none of
    // them greater or lost, the last one after it left out, and the window wholly inside.
    static bool isPeak(const double *x, qint64 n, qint64 i, qint64 h);

private:
    HeartRateParams params_;
};

#endif // HEARTRATEDETECTOR_H
