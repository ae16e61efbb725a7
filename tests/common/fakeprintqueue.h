#ifndef FAKEPRINTQUEUE_H
#define FAKEPRINTQUEUE_H

// A print queue for tests, in place of the system's for one scope: it takes
// or refuses each printout as told and keeps the jobs it was given, each with
// the bytes of its file as they were when it came and the folder it lay in.

#include "printqueue.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

class FakePrintQueue
{
public:
    struct Submitted
    {
        PrintJob job;
        QByteArray bytes;
        QString folder; // where the file lay
    };

    // Takes every printout; refuse() makes it refuse them.
    FakePrintQueue()
    {
        m_previous = PrintQueue::setQueue([this](const PrintJob &job, const QString &file) {
            QFile f(file);
            // An unnamed file is reached through its descriptor's link.
            const QFileInfo info(file);
            const QString named = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
            m_submitted.append({job, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                                QFileInfo(named).absolutePath()});
            return m_answer;
        });
        m_answer.accepted = true;
    }
    ~FakePrintQueue() { PrintQueue::setQueue(m_previous); }
    FakePrintQueue(const FakePrintQueue &) = delete;
    FakePrintQueue &operator=(const FakePrintQueue &) = delete;

    void refuse(const QString &reason) { m_answer = {false, reason}; }
    const QList<Submitted> &submitted() const { return m_submitted; }

private:
    PrintQueue::Answer m_answer;
    QList<Submitted> m_submitted;
    PrintQueue::Queue m_previous;
};

#endif // FAKEPRINTQUEUE_H
