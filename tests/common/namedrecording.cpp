/*
 * Builds recording descriptions whose channels differ only in their names, and supplies a fixed
 * list of names to use.
 */
#include "namedrecording.h"

namespace NamedRecording {

TestRecording::Recording withNames(const QList<QByteArray> &names, quint32 packets)
{
    TestRecording::Recording r;
    for (int i = 0; i < names.size(); ++i) {
        TestRecording::Channel c = TestRecording::channel("", "", 100, 1000, 1, 1, 2);
        c.name = names.at(i);
        // Numbered short names (S0, S1 and so on) stay distinct even when full names repeat.
        c.shortName = "S" + QByteArray::number(i);
        r.channels.append(c);
    }
    r.packetCount = packets;
    return r;
}

QList<QByteArray> recorderNames()
{
    // The order matters to callers that refer to a signal by its index: "light" is 9 and "battery"
    // is 10.
    return {"eye movement - horizontal",
            "eye movement - vertical",
            "head velocity - X",
            "head velocity - Y",
            "head velocity - Z",
            "head acceleration - X",
            "head acceleration - Y",
            "head acceleration - Z",
            "pulsoxymeter infrared",
            "light",
            "battery"};
}

} // namespace NamedRecording
