#ifndef OPENFILEEVENTS_H
#define OPENFILEEVENTS_H

// Files named on the command line travel as posted events: main posts the
// first two to the launcher, which opens a module window and posts the
// third to it. The event queue owns and deletes them.

#include <QEvent>
#include <QString>

class OpenFileEvent : public QEvent
{
public:
    static const QEvent::Type EventType = QEvent::Type(QEvent::User + 3);

    explicit OpenFileEvent(const QString &fileName)
        : QEvent(EventType)
        , m_fileName(fileName)
    {
    }
    QString fileName() const { return m_fileName; }

protected:
    OpenFileEvent(QEvent::Type type, const QString &fileName)
        : QEvent(type)
        , m_fileName(fileName)
    {
    }

private:
    QString m_fileName;
};

// A data file for a new Signals browser window.
class OpenVexaFileEvent : public OpenFileEvent
{
public:
    static const QEvent::Type EventType = QEvent::Type(QEvent::User + 1);
    explicit OpenVexaFileEvent(const QString &fileName)
        : OpenFileEvent(EventType, fileName)
    {
    }
};

// A saccade file for a new Saccades browser window.
class OpenSaccFileEvent : public OpenFileEvent
{
public:
    static const QEvent::Type EventType = QEvent::Type(QEvent::User + 2);
    explicit OpenSaccFileEvent(const QString &fileName)
        : OpenFileEvent(EventType, fileName)
    {
    }
};

#endif // OPENFILEEVENTS_H
