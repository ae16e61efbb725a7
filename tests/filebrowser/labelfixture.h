#ifndef LABELFIXTURE_H
#define LABELFIXTURE_H

// A label file's labels with every case the save wizard tells apart, for a
// recording of 100 packets of 100 ms (the last packet is 99).

#include "plotdeck4/vexalabel.h"

#include <QList>

namespace LabelFixture {

inline QList<VexaLabel> labels()
{
    const QColor c(Qt::red);
    return {
        VexaLabel(0, 999, "short", "", c, true), // 0: 999 ms, not listed
        VexaLabel(1000, 2000, "rest", "", c, true), // 1: exactly 1000 ms, packets 10..20
        VexaLabel(0, 500, 3.0, "point", "", c), // 2: a point
        VexaLabel(2u, 2500u, 4000u, "sig", "", c), // 3: a signal period, packets 25..40
        VexaLabel(5000, 6000, "", "", c, true), // 4: unnamed, packets 50..60
        VexaLabel(8000, 7000, "back", "", c, true), // 5: reversed
        VexaLabel(9500, 12000, "tail", "", c, true), // 6: 95..120, cut to 99
        VexaLabel(20000, 21000, "after", "", c, true), // 7: after the end
        VexaLabel(3000, "line", "", c), // 8: a time line
        VexaLabel(1000, 2500, "../../etc/x", "", c, true), // 9: packets 10..25
    };
}

} // namespace LabelFixture

#endif // LABELFIXTURE_H
