#ifndef OPENFILEEVENTS_H
#define OPENFILEEVENTS_H

// Files named on the command line travel as posted events: main posts the
// data-file and saccade-file events to the launcher, which opens a module
// window and posts an OpenFileEvent to it. The event queue owns and deletes
// them.

#include <QEvent>
#include <QString>

// A data file for a new Signals browser window.
class OpenVexaFileEvent : public QEvent
{
public:
    static const QEvent::Type EventType = QEvent::Type(QEvent::User + 1);
    explicit OpenVexaFileEvent(const QString &fileName)
        : QEvent(EventType)
        , m_fileName(fileName)
    {
    }
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// A saccade file for a new Saccades browser window.
class OpenSaccFileEvent : public QEvent
{
public:
    static const QEvent::Type EventType = QEvent::Type(QEvent::User + 2);
    explicit OpenSaccFileEvent(const QString &fileName)
        : QEvent(EventType)
        , m_fileName(fileName)
    {
    }
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// The file a module window is to load.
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

private:
    QString m_fileName;
};

#endif // OPENFILEEVENTS_H
