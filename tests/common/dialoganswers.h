#ifndef DIALOGANSWERS_H
#define DIALOGANSWERS_H

// Scripted answers for the dialog seam: a test queues answers, every modal
// request takes the next one and is recorded for later checks.

#include "dialogseam.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

class QPageSize;
class QSize;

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
    // The same on a page of that size, turned as the window turned it or
    // as `turned` says, into the printer's queue where pdf is empty.
    static Answer printTo(const QString &pdf, const QPageSize &page, int turned = -1);
    // The page and the least page (whole millimetres, as the print dialog
    // takes a page's size) that a refusal of a page too small for the plots
    // names, and whether both are named turned landscape; false where the
    // text is none.
    static bool pageRefusal(const QString &text, QSize *page, QSize *needed,
                            bool *turned = nullptr);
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
