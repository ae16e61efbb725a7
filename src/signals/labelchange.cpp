/*
 * Applies one set of entered properties to a label, and finds which properties differ within a
 * list of labels. applyLabelChange settles the type first, because the rules for the times depend
 * on the type the label ends up with. The plain properties follow, then the times. A false result
 * concerns only type and times; the other properties have been taken by then.
 */
#include "labelchange.h"

namespace {

bool isPeriodType(VexaLabel::Type type)
{
    return type == VexaLabel::SignalPeriod || type == VexaLabel::TimePeriod;
}

bool isPeriod(const VexaLabel &label)
{
    return isPeriodType(label.type());
}

bool isPoint(const VexaLabel &label)
{
    return label.type() == VexaLabel::Point;
}

} // namespace

bool applyLabelChange(const LabelChange &change, VexaLabel &label)
{
    // A label made a period needs an end entered; a point or line has none
    // that means anything, so the period would come out reversed or empty.
    bool refused = false;
    if (change.setType) {
        // A point at 500 ms with only an end of 400 entered is refused; an end of 500 gives an
        // empty period and passes.
        const uint start = change.setStart ? change.start : label.startTime();
        if (isPeriodType(change.type) && !isPeriod(label)
            && !(change.setEnd && start <= change.end))
            refused = true;
        else
            label.setType(change.type);
    }
    if (change.setName)
        label.setName(change.name);
    if (change.setDescription)
        label.setDescription(change.description);
    if (change.setColor)
        label.setColor(change.color);
    if (change.setSignal)
        label.setSignal(change.signal);
    if (change.setPosition)
        label.setPosition(change.position);

    if (refused)
        return false;
    if (!isPeriod(label)) {
        if (change.setStart)
            label.setStartTime(change.start);
        return true;
    }
    // Taken without a comparison, so the caller must pass them in order. Checking each against the
    // old times would refuse moving 100-200 to 300-400.
    if (change.setStart && change.setEnd) {
        label.setStartTime(change.start);
        label.setEndTime(change.end);
        return true;
    }
    if (change.setStart) {
        if (label.endTime() < change.start)
            return false;
        label.setStartTime(change.start);
    } else if (change.setEnd) {
        if (label.startTime() > change.end)
            return false;
        label.setEndTime(change.end);
    }
    return true;
}

LabelDifferences labelDifferences(const QList<VexaLabel> &labels)
{
    LabelDifferences d;
    if (labels.isEmpty())
        return d;
    const VexaLabel &r = labels.first();
    for (const VexaLabel &l : labels) {
        d.type = d.type || l.type() != r.type();
        d.name = d.name || l.name() != r.name();
        d.description = d.description || l.description() != r.description();
        d.color = d.color || l.color() != r.color();
        d.signal = d.signal || l.signalSignedInt() != r.signalSignedInt();
        d.start = d.start || l.startTime() != r.startTime();
        // A point and a period differ here even with equal stored ends.
        d.end = d.end || isPeriod(l) != isPeriod(r) || l.endTime() != r.endTime();
        // Written so that an unordered pair (NaN) counts as differing.
        d.position = d.position || isPoint(l) != isPoint(r)
            || !(l.position() == r.position());
    }
    return d;
}
