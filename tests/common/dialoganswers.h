#ifndef DIALOGANSWERS_H
#define DIALOGANSWERS_H

// Scripted answers for the dialog seam: a test queues answers, every modal
// request takes the next one and is recorded for later checks.

#include "dialogseam.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

class DialogAnswers
{
public:
    using Answer = std::function<QVariant(DialogSeam::Request &)>;

    DialogAnswers()
    {
        m_previous = DialogSeam::setHandler([this](DialogSeam::Request &r) { return take(r); });
    }
    ~DialogAnswers() { DialogSeam::setHandler(m_previous); }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    // Queue a fixed answer or a function that inspects/edits the request.
    void push(const QVariant &value)
    {
        m_queue.append([value](DialogSeam::Request &) { return value; });
    }
    void push(Answer answer) { m_queue.append(std::move(answer)); }
    // The answer of a file dialog in which the user chose a filter.
    static Answer fileWithFilter(const QString &path, const QString &filter)
    {
        return [path, filter](DialogSeam::Request &r) {
            r.selectedFilter = filter;
            return QVariant(path);
        };
    }
    // The answer of a print dialog: print into a PDF file (rejected when the
    // request is no print dialog).
    static Answer printTo(const QString &pdf);
    // Answer given when the queue is empty (default: cancel / no button).
    void setFallback(Answer answer) { m_fallback = std::move(answer); }

    const QList<DialogSeam::Request> &requests() const { return m_requests; }
    // The texts of the message boxes asked so far, in order.
    QStringList messages() const;
    int pending() const { return m_queue.size(); }
    void clear()
    {
        m_queue.clear();
        m_requests.clear();
    }

private:
    QVariant take(DialogSeam::Request &r)
    {
        m_requests.append(r);
        if (!m_queue.isEmpty())
            return m_queue.takeFirst()(r);
        if (m_fallback)
            return m_fallback(r);
        return QVariant();
    }

    QList<Answer> m_queue;
    QList<DialogSeam::Request> m_requests;
    Answer m_fallback;
    DialogSeam::Handler m_previous;
};

#endif // DIALOGANSWERS_H
