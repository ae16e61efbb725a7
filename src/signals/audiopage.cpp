/*
 * Turns view times into sample indexes and byte positions and decides what follows once a page has
 * played out; the functions keep no state between calls.
 */
#include "audiopage.h"

namespace AudioPage {

int sampleOf(double seconds, double secondsPerSample)
{
    return qRound(seconds / secondsPerSample);
}

int endOf(double viewEnd, double secondsPerSample, qint64 bufferSamples)
{
    return int(qMin(qint64(sampleOf(viewEnd, secondsPerSample)), bufferSamples));
}

Range ofView(double viewStart, double viewEnd, double secondsPerSample, qint64 bufferSamples)
{
    Range range;
    range.pos = sampleOf(viewStart, secondsPerSample);
    range.end = endOf(viewEnd, secondsPerSample, bufferSamples);
    return range;
}

qint64 startByte(int sample, int sampleSize, qint64 bufferBytes)
{
    // The product is taken in 64 bits because a sample index times its size can exceed an int. A
    // negative sample starts at byte 0.
    return qBound(qint64(0), qint64(sample) * sampleSize, bufferBytes);
}

int sampleAtByte(qint64 byte, int sampleSize)
{
    return sampleSize > 0 ? int(byte / sampleSize) : 0;
}

Step atNotify(int pos, int end, bool pageOnly, double viewEnd, double maxValue)
{
    if (pos < end)
        return Step::Continue;
    return !pageOnly && viewEnd < maxValue ? Step::NextPage : Step::Stop;
}

} // namespace AudioPage
