#ifndef SACCADEDETECTOR_H
#define SACCADEDETECTOR_H

#include "saccaderecords.h"

#include <QVector>
#include <cstddef>
#include <vector>

// The samples of one signal, read in place: a standard vector's or a QVector's.
struct SampleSpan
{
    SampleSpan(const std::vector<double> &v)
        : data(v.data())
        , size(v.size())
    {
    }
    SampleSpan(const QVector<double> &v)
        : data(v.constData())
        , size(std::size_t(v.size()))
    {
    }
    const double *data;
    std::size_t size;
};

// Saccade and blink detection on eye-position signals of one signal, one eye or both eyes.
// Works in samples: durations and distances are sample counts, velocities position units
// per sample and accelerations position units per sample squared.
//
// The entry points refuse a `local` below 1 and signals of unequal length by returning no
// saccades (and, for the eye entries, an empty blink list).
class SaccadeDetector
{
public:
    SaccadeDetector();

    static std::vector<VexaSaccade> detectOneSignal(const SaccadeDetectionParams &params,
                                                    SampleSpan x);
    // Saccades of one eye in block 0; blinks of H or V replace the blink list, and saccades
    // overlapping a blink are dropped.
    static std::vector<VexaSaccade> detectMonocular(const SaccadeDetectionParams &params,
                                                    const BlinkDetectionParams &blinkParams,
                                                    SampleSpan h, SampleSpan v,
                                                    std::vector<BlinkRecord> &blinks,
                                                    bool blinksFromHorizontal);
    // Saccades seen in both eyes: block 1 the left eye, blocks 0 and 2 the right eye; blinks
    // of the right eye.
    static std::vector<VexaSaccade>
    detectBinocular(const SaccadeDetectionParams &params, const BlinkDetectionParams &blinkParams,
                    SampleSpan leftH, SampleSpan leftV, SampleSpan rightH, SampleSpan rightV,
                    std::vector<BlinkRecord> &blinks, bool blinksFromHorizontal);

    // value * to / from.
    static double rescale(double value, double from, double to);

    // 11-point derivative: the same filter as velocityFilter.
    static bool derivative11(const std::vector<double> &input, std::vector<double> &output,
                             bool absolute);
    // 15-point least-squares slope; needs 21 samples.
    static bool derivative15(const std::vector<double> &input, std::vector<double> &output,
                             bool absolute);

    // The steps of the entry points, on this detector's parameters.
    std::vector<VexaSaccade> detectSignal(SampleSpan x) const;
    std::vector<VexaSaccade> detectEye(SampleSpan h, SampleSpan v) const;
    std::vector<VexaSaccade> detectBothEyes(const SaccadeDetectionParams &params, SampleSpan leftH,
                                            SampleSpan leftV, SampleSpan rightH, SampleSpan rightV);
    std::vector<BlinkRecord> detectBlinks(SampleSpan x) const;

    SaccadeDetectionParams saccadeParams;
    BlinkDetectionParams blinkParams;

private:
    class Tracks;
    // The onset and offset walks from the speed peaks, followed no farther than the longest
    // saccade accepted; both stop before a lost sample.
    class Walks;
    // Candidates of x (and y, for one eye) accepted by the thresholds, each given to take in
    // order.
    template<class Take>
    void search(Tracks &tracks, const double *x, const double *y, Take take) const;
    // detectEye's records, each the one eye's block alone.
    std::vector<SaccadeEye> eyeSaccades(SampleSpan h, SampleSpan v) const;
};

#endif // SACCADEDETECTOR_H
