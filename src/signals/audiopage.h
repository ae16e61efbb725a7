#ifndef AUDIOPAGE_H
#define AUDIOPAGE_H

// The audio player's arithmetic: which samples a view plays, where playing
// starts in the byte buffer, and what a notification of the output does at
// the end of a page. Times are seconds of the recording.

#include <QtGlobal>

namespace AudioPage {

// The sample of a time: the nearest one, halves upwards.
int sampleOf(double seconds, double secondsPerSample);

struct Range
{
    int pos = 0; // first sample played
    int end = 0; // the page ends when the play position reaches it
};

// Where the page of a view ending at `viewEnd` ends: the sample of that
// time, never past the buffer's last sample.
int endOf(double viewEnd, double secondsPerSample, qint64 bufferSamples);
// The page of a view: from the sample of its start to that of its end, never
// past the buffer's last sample.
Range ofView(double viewStart, double viewEnd, double secondsPerSample, qint64 bufferSamples);

// The byte at which playing from a sample starts, never past the buffer's end.
qint64 startByte(int sample, int sampleSize, qint64 bufferBytes);
// The play position of a read position in the buffer.
int sampleAtByte(qint64 byte, int sampleSize);

enum class Step {
    Continue, // the page goes on
    NextPage, // the view moves on by its width and playing goes on
    Stop // the last page or the only page has been played
};

// What a notification at play position `pos` does with the page ending at
// `end`: under play the view turns while it has not reached the end of the
// recording (`maxValue`); under play page, or on the last page, playing stops.
Step atNotify(int pos, int end, bool pageOnly, double viewEnd, double maxValue);

} // namespace AudioPage

#endif // AUDIOPAGE_H
