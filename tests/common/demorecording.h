#ifndef DEMORECORDING_H
#define DEMORECORDING_H

// A recording to look at without a recorder: the recorder's usual signals,
// generated (both eyes with saccades, fixations and blinks; head rotation
// and acceleration; pulse oximeter; speech on the microphone; light, battery
// and mode), written as a data file with the program's own header writer.

#include <QString>

namespace DemoRecording {

// Writes `seconds` of recording (packets of 100 ms) to path, beside it and
// renamed into place; false when writing failed.
bool write(const QString &path, int seconds = 600);

} // namespace DemoRecording

#endif // DEMORECORDING_H
