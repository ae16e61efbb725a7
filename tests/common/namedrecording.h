#ifndef NAMEDRECORDING_H
#define NAMEDRECORDING_H

// Recordings whose signals carry chosen full names, for what picks signals
// by name: int16 signals of 100 Hz, one sample per packet.

#include "testrecording.h"

#include <QList>

namespace NamedRecording {

TestRecording::Recording withNames(const QList<QByteArray> &names, quint32 packets = 0);

// The recorder's signals as it names them: eye, gyroscope and accelerometer
// axes, pulse oximeter, then light and battery (indexes 0 to 10).
QList<QByteArray> recorderNames();

} // namespace NamedRecording

#endif // NAMEDRECORDING_H
