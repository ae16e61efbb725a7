#ifndef ANALYSISPERIODS_H
#define ANALYSISPERIODS_H

// The analysis run's periods and their statistics, without the dialog: the
// whole recording, automatic or label periods; the values of one period from
// the loaded signals, saccades, blinks and head rotations; the results table.

#include "analysisoptions.h"
#include "headrotations.h"
#include "saccaderecords.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <vector>

class VexaLabel;
class VexaSaccHeader;

// One head axis: count, then duration (ms), amplitude (deg) and peak velocity
// (deg/s), each as average, SD, minimum, maximum.
struct RotationStatistics
{
    int count = 0;
    std::array<double, 12> values {};
};

// One line of the results table. Times are ms from the recording's start;
// end is the period's last millisecond.
struct AnalysisPeriod
{
    QString name;
    int begin = 0;
    int end = 0;
    // Horizontal, vertical position: average, SD, min, max, range; horizontal,
    // vertical speed: average, SD, max.
    std::array<double, 16> eye {};
    int saccadeCount = 0;
    // Frequency, amplitude sum; duration, amplitude, peak velocity: avg, SD, min, max.
    std::array<double, 14> saccade {};
    // Duration, amplitude: avg, SD, min, max; horizontal, vertical speed: avg, SD, max.
    std::array<double, 14> fixation {};
    int blinkCount = 0;
    // Frequency; duration, peaks distance, relation, amplitude 1, amplitude 2:
    // avg, SD, min, max each.
    std::array<double, 21> blink {};
    // Roll average, SD, pitch average, SD.
    std::array<double, 4> tilt {};
    RotationStatistics rotationsRoll;
    RotationStatistics rotationsPitch;
    RotationStatistics rotationsYaw;
};

// The recording length in ms from the header's packet count and packet period.
int recordingLength(quint32 packetCount, double framePeriod);

// The whole-recording period "Total" [0, length].
AnalysisPeriod wholeRecordingPeriod(int length);

// Periods of duration ms in ascending time, numbered from 1, every full
// period of the recording included; aligned to its begin or to its end.
QList<AnalysisPeriod> automaticPeriods(int length, int duration, bool alignBegin);

// Whether the label can be an analysis period: a time or signal period of at
// least 1000 ms.
bool isAnalysisPeriodLabel(const VexaLabel &label);

// The time and signal period labels of at least 1000 ms, in file order, cut
// to the recording; an unnamed one is numbered by its place among them, as
// the wizard's list numbers it.
QList<AnalysisPeriod> labelPeriods(const QList<VexaLabel> &labels, int length);

// A period's samples [first, last) at msecs per sample: the period's last
// millisecond included. An unknown rate gives an empty range.
struct SampleRange
{
    qint64 first = 0;
    qint64 last = 0;
};
SampleRange periodSamples(int begin, int end, double msecs);

// What the run holds at its height for each saccade and each blink of its
// saccade file: the record read, its row of the table below, and the few
// figures of it a period's statistics copy (saccadeStatistics and the like),
// with room for their lists to grow. A new array of either raises its figure.
constexpr quint64 analysisSaccadeBytes = sizeof(VexaSaccade) + 16 * sizeof(double);
constexpr quint64 analysisBlinkBytes = 2 * sizeof(BlinkRecord) + 12 * sizeof(double);

// The saccades (their first eye block) and blinks of a saccade file, with its
// ms per sample, in ascending start.
struct SaccadeTable
{
    double msecs = 0.0;
    std::vector<int> start;
    std::vector<int> end;
    std::vector<int> duration;
    std::vector<double> amplitude;
    std::vector<double> peakVelocity;
    std::vector<qint64> blinkStart;
    std::vector<BlinkRecord> blinks;
};
// `eyeMSecs`: ms per sample of the eye signals the saccades were detected in
// (0 when unknown); an older file's rounded rate gives way to it when it fits.
SaccadeTable saccadeTable(const VexaSaccHeader &header, double eyeMSecs = 0.0);

// What the run has loaded, each signal with its own ms per sample; a signal
// that is missing has an empty vector and gives zeros.
struct AnalysisData
{
    double eyeHorzMSecs = 0.0;
    double eyeVertMSecs = 0.0;
    const QVector<double> *eyeHorz = nullptr;
    const QVector<double> *eyeVert = nullptr;
    const QVector<double> *eyeHorzVel = nullptr;
    const QVector<double> *eyeVertVel = nullptr;
    const SaccadeTable *saccades = nullptr;
    double tiltRollMSecs = 0.0;
    double tiltPitchMSecs = 0.0;
    const QVector<double> *tiltRoll = nullptr;
    const QVector<double> *tiltPitch = nullptr;
    double rotationRollMSecs = 0.0;
    double rotationPitchMSecs = 0.0;
    double rotationYawMSecs = 0.0;
    const QList<HeadRotation> *rotationsRoll = nullptr;
    const QList<HeadRotation> *rotationsPitch = nullptr;
    const QList<HeadRotation> *rotationsYaw = nullptr;
};

// Fills the values of the groups the options include.
void analysePeriod(AnalysisPeriod &period, const AnalysisOptions &options, const AnalysisData &data);

// The rotations whose centre lies in [first, last).
void rotationStatistics(qint64 first, qint64 last, const QList<HeadRotation> &rotations,
                        double msecs, RotationStatistics &statistics);

// The results table: fields each followed by a tab; numbers in the
// locale's form without digit grouping.
QString resultsHeader(const AnalysisOptions &options);
QString resultsLine(const AnalysisPeriod &period, const AnalysisOptions &options,
                    const QLocale &locale);

#endif // ANALYSISPERIODS_H
