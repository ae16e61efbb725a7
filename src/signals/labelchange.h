#ifndef LABELCHANGE_H
#define LABELCHANGE_H

// The bulk edit of the labels manager without its form: which properties of
// the selected labels differ, and a change of some properties applied to
// each of them.

#include "plotdeck4/vexalabel.h"

#include <QColor>
#include <QList>
#include <QString>

// The properties entered for the selected labels; one not set keeps each
// label's own value.
struct LabelChange
{
    bool setType = false;
    VexaLabel::Type type = VexaLabel::UnknownType;
    bool setName = false;
    QString name;
    bool setDescription = false;
    QString description;
    bool setColor = false;
    QColor color;
    bool setSignal = false;
    uint signal = 0;
    bool setStart = false;
    uint start = 0; // ms
    bool setEnd = false;
    uint end = 0; // ms
    bool setPosition = false;
    double position = 0.0;
};

// Applies the change to one label. A period keeps a time that would put its
// start after its end; the result is then false. Points and lines take an
// entered start time and keep their stored end time, which is never shown.
// A point or line becomes a period only with an end entered that is not
// before its start; otherwise it keeps its type and times, takes the other
// properties, and the result is false.
bool applyLabelChange(const LabelChange &change, VexaLabel &label);

// Properties that differ between the first label and any other.
struct LabelDifferences
{
    bool type = false;
    bool name = false;
    bool description = false;
    bool color = false;
    bool signal = false;
    bool start = false;
    bool end = false;
    bool position = false;
};

LabelDifferences labelDifferences(const QList<VexaLabel> &labels);

#endif // LABELCHANGE_H
