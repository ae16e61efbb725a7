#ifndef EYEMOVEMENTGENERATOR_H
#define EYEMOVEMENTGENERATOR_H

// Synthetic eye-position signals with known movements, for tests and benchmarks:
// minimum-jerk saccades of known onset, offset, amplitude and peak velocity separated by
// fixations, vertical blinks (down and back up, so their velocity has two peaks), seeded
// white noise, and binocular pairs whose left eye differs by a small position offset and
// chosen time shifts.
//
// Positions are in degrees (any unit works); sample i lies at i / rate seconds.

#include <QVector>
#include <QtGlobal>
#include <vector>

struct PlantedSaccade
{
    int onset = 0; // first sample of the movement (velocity 0 there)
    int offset = 0; // last sample (velocity 0 again, final position reached)
    double amplitudeH = 0.0;
    double amplitudeV = 0.0;
    double peakVelocity = 0.0; // degrees per second at the middle of the movement

    int duration() const { return offset - onset + 1; }
    double amplitude() const; // length of the displacement
};

struct PlantedBlink
{
    int start = 0; // first sample of the lid's downward movement
    int end = 0; // last sample of its upward movement
    int downPeak = 0; // sample of the fastest downward movement
    int upPeak = 0; // sample of the fastest upward movement
    double depth = 0.0; // how far the vertical position drops
    int down = 0; // samples of the downward movement
    int up = 0; // samples of the upward movement
};

struct EyeSignals
{
    std::vector<double> h;
    std::vector<double> v;
};

// What a generated recording of fixations, saccades and blinks looks like.
struct EyeScenario
{
    double fixationMinMs = 150.0;
    double fixationMaxMs = 600.0;
    double amplitudeMin = 2.0; // degrees
    double amplitudeMax = 20.0;
    double blinkEveryMs = 4000.0; // mean distance of blinks; 0: none
    double blinkDepth = 15.0;
    double noise = 0.02; // standard deviation, degrees
};

class EyeMovementGenerator
{
public:
    EyeMovementGenerator(double rateHz, int sampleCount);

    double rateHz() const { return rate_; }
    int sampleCount() const { return count_; }
    // Samples in the given milliseconds, rounded.
    int samples(double ms) const;

    // Position before the first movement, and a constant added to every sample.
    void setStartPosition(double h, double v);
    void setOffset(double h, double v);
    // White noise of the given standard deviation, the same for the same seed.
    void setNoise(double sd, quint32 seed);

    // A minimum-jerk movement over `duration` samples from onset, by (dh, dv) from wherever
    // the gaze is at onset. Its peak velocity is 1.875 * amplitude / movement time.
    PlantedSaccade addSaccade(int onset, int duration, double dh, double dv);
    // A blink on the vertical position: down by depth over `down` samples, closed for
    // `closed` samples, back up over `up` samples.
    PlantedBlink addBlink(int start, int down, int closed, int up, double depth);

    const QVector<PlantedSaccade> &saccades() const { return saccades_; }
    const QVector<PlantedBlink> &blinks() const { return blinks_; }

    EyeSignals render() const;

    // A recording of random fixations, saccades (main-sequence durations, random directions)
    // and blinks between them, the same for the same seed.
    static EyeMovementGenerator random(double rateHz, double seconds, quint32 seed,
                                       const EyeScenario &scenario = EyeScenario());

private:
    double rate_;
    int count_;
    double startH_ = 0.0;
    double startV_ = 0.0;
    double offsetH_ = 0.0;
    double offsetV_ = 0.0;
    double noise_ = 0.0;
    quint32 seed_ = 1;
    QVector<PlantedSaccade> saccades_;
    QVector<PlantedBlink> blinks_;
};

struct BinocularSignals
{
    EyeSignals left;
    EyeSignals right;
};

// Two eyes making the same movements; the left eye is offset in position and each saccade
// may start a few samples earlier or later in it, last differently, or be missing there.
class BinocularGenerator
{
public:
    BinocularGenerator(double rateHz, int sampleCount);

    void setLeftOffset(double h, double v);
    // Independent noise in each eye.
    void setNoise(double sd, quint32 seed);

    // A saccade seen in both eyes; the left one starts leftShift samples later (earlier when
    // negative) and lasts leftDuration samples (0: as the right one).
    void addSaccade(int onset, int duration, double dh, double dv, int leftShift = 0,
                    int leftDuration = 0);
    void addRightOnlySaccade(int onset, int duration, double dh, double dv);
    void addLeftOnlySaccade(int onset, int duration, double dh, double dv);
    // Both lids close together.
    void addBlink(int start, int down, int closed, int up, double depth);

    // Both eyes making the random movements of EyeMovementGenerator::random, the left one
    // offset and with its own noise.
    static BinocularGenerator random(double rateHz, double seconds, quint32 seed,
                                     const EyeScenario &scenario = EyeScenario(),
                                     double leftOffsetH = 0.5, double leftOffsetV = -0.3);

    const EyeMovementGenerator &left() const { return left_; }
    const EyeMovementGenerator &right() const { return right_; }
    BinocularSignals render() const;

private:
    EyeMovementGenerator left_;
    EyeMovementGenerator right_;
};

#endif // EYEMOVEMENTGENERATOR_H
