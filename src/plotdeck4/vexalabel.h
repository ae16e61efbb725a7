#ifndef VEXALABEL_H
#define VEXALABEL_H

#include "plotdeck4_global.h"

#include <QColor>
#include <QList>
#include <QString>

// One user label on the stacked time plots: a point on a signal, a line on one
// signal or across all of them, or a period on one signal or across all.
// Times are milliseconds from the start of the recording; the position of a
// point is in the signal's stored (uncalibrated) units.
class PLOTDECK4_EXPORT VexaLabel
{
public:
    enum Type : qint32 {
        UnknownType = 0,
        Point = 1,
        SignalLine = 2,
        TimeLine = 3,
        SignalPeriod = 4,
        TimePeriod = 5
    };

    VexaLabel();
    VexaLabel(const VexaLabel &other);
    VexaLabel &operator=(const VexaLabel &other);
    ~VexaLabel();

    // Time line.
    VexaLabel(uint time, const QString &name, const QString &description, QColor color);
    // Signal line.
    VexaLabel(uint signal, uint time, const QString &name, const QString &description,
              QColor color);
    // Time period; the bool only selects this overload.
    VexaLabel(uint start, uint end, const QString &name, const QString &description, QColor color,
              bool);
    // Signal period.
    VexaLabel(uint signal, uint start, uint end, const QString &name, const QString &description,
              QColor color);
    // Point.
    VexaLabel(uint signal, uint time, double position, const QString &name,
              const QString &description, QColor color);

    void setupTimeLine(uint time, const QString &name, const QString &description, QColor color);
    void setupSignalLine(uint signal, uint time, const QString &name, const QString &description,
                         QColor color);
    void setupTimePeriod(uint start, uint end, const QString &name, const QString &description,
                         QColor color);
    void setupSignalPeriod(uint signal, uint start, uint end, const QString &name,
                           const QString &description, QColor color);
    void setupPoint(uint signal, uint time, double position, const QString &name,
                    const QString &description, QColor color);

    Type type() const { return m_eType; }
    void setType(Type type) { m_eType = type; }
    uint startTime() const { return m_nStartTime; }
    void setStartTime(uint time) { m_nStartTime = time; }
    uint endTime() const { return m_nEndTime; }
    void setEndTime(uint time) { m_nEndTime = time; }
    QString name() const { return m_sName; }
    void setName(const QString &name) { m_sName = name; }
    QString description() const { return m_sDescription; }
    void setDescription(const QString &description) { m_sDescription = description; }
    QColor color() const { return m_crColor; }
    void setColor(const QColor &color) { m_crColor = color; }
    double position() const { return m_fPosition; }
    void setPosition(double position) { m_fPosition = position; }
    uint signal() const { return m_nSignal; }
    void setSignal(uint signal) { m_nSignal = signal; }

    // Label times are whole milliseconds in 32 bits: up to maxTime, about 49.7 days.
    static constexpr uint maxTime = 4294967295u;
    // The label time of a time, the nearest millisecond (halves upward); false,
    // and time untouched, for one that lies before 0 or past maxTime.
    static bool timeFromMilliseconds(double ms, uint *time);
    static bool timeFromSeconds(double seconds, uint *time)
    {
        return timeFromMilliseconds(seconds * 1000.0, time);
    }

    double startTimeSec() const { return m_nStartTime / 1000.0; }
    double endTimeSec() const { return m_nEndTime / 1000.0; }
    uint durationTime() const;
    double durationTimeSec() const;
    uint midTime() const;
    double midTimeSec() const;
    bool isEndTimeValid() const { return isPeriod(); }
    bool isPositionValid() const { return m_eType == Point; }
    bool isSignalValid() const { return m_eType != TimeLine && m_eType != TimePeriod; }
    int signalSignedInt() const;
    QString signalText() const;
    QString positionText() const;

    static QString typeToName(Type type);
    static QString typeToString(Type type);
    static Type indexToType(uint index);
    static Type nameToType(const QString &name);
    static Type stringToType(const QString &token);
    static uint typeCount() { return 5; }

    // Label file (*.lab).
    static QString labelToString(const VexaLabel &label);
    static VexaLabel stringToLabel(const QString &record);
    // False when the file could not be written whole; reason, when given,
    // gets the system's reason.
    static bool save(const QString &fileName, const QList<VexaLabel> &labels,
                     QString *reason = nullptr);
    // The labels of the file; empty when it could not be read whole.
    static QList<VexaLabel> load(const QString &fileName);
    // As load(fileName), telling a file that could not be read (a read that
    // failed, fewer records than its count says, no label file) from one
    // without labels: false, *labels untouched and, when given, *reason says why.
    static bool load(const QString &fileName, QList<VexaLabel> *labels, QString *reason = nullptr);

private:
    bool isPeriod() const { return m_eType == SignalPeriod || m_eType == TimePeriod; }
    void setTexts(const QString &name, const QString &description, QColor color);

    Type m_eType = UnknownType;
    uint m_nStartTime = 0;
    QString m_sName;
    QString m_sDescription;
    QColor m_crColor = Qt::black;
    double m_fPosition = 0.0;
    uint m_nSignal = 0;
    uint m_nEndTime = 1;
};

#endif // VEXALABEL_H
