#ifndef BENCHRECORDING_H
#define BENCHRECORDING_H

// The benchmark recording: one hour in packets of 100 ms, with the recorder's
// usual signals (about 97 MB). Written once and reused by later runs.

#include "testrecording.h"

#include <QString>

namespace BenchRecording {

// Four eye signals int16 1000 Hz, three gyroscopes and three accelerometers
// int16 200 Hz, two pulse-oximeter signals int16 100 Hz, microphone int16
// 8000 Hz, light, battery and mode uint8 10 Hz; 36000 packets.
TestRecording::Recording recording();

// Writes the recording to path unless a file of the right size is there.
bool ensure(const QString &path);
// The recording's packets repeated for a day: 864000 packets, 2.3 GB.
TestRecording::Recording day();
// Writes day() to path, its packets copied from the hour's file at hourPath
// (written first if need be), unless a file of the right size is there.
bool ensureDay(const QString &path, const QString &hourPath);
// The same for any recording; its packets are written in pieces.
bool ensure(const QString &path, const TestRecording::Recording &r);
// Writes r to path, unless a file of the right size is there, as the packets
// of part (written first to partPath if need be) over and over: r has the
// signals of part and a whole number of times its packets.
bool ensureRepeated(const QString &path, const TestRecording::Recording &r, const QString &partPath,
                    const TestRecording::Recording &part);
// The size of r's file.
qint64 fileSize(const TestRecording::Recording &r);

// The recording a benchmark works on: the path its command line names, else
// the file beside the program (the application object must exist).
QString path(int argc, char *argv[]);

} // namespace BenchRecording

#endif // BENCHRECORDING_H
