#ifndef UNSAVEDWORK_H
#define UNSAVEDWORK_H

// A window that may hold unsaved work answers the desktop session's
// questions: a session save (a checkpoint) and a logout ask about the work
// of every window without closing any, as the window's close asks about it.
// When the session then ends, the windows close without asking again.

class UnsavedWork
{
public:
    // Asks about the window's unsaved work as its close does and saves what
    // the user chose; the window stays open. False when the user cancelled
    // or a save chosen failed.
    virtual bool settleUnsavedWork() = 0;

    // True while the windows close at the end of a session whose questions
    // were answered: a close asks nothing again.
    static bool answeredBySession();

    // Held while the session's end closes the windows after their questions
    // were answered.
    class SessionEnding
    {
    public:
        SessionEnding();
        ~SessionEnding();
        SessionEnding(const SessionEnding &) = delete;
        SessionEnding &operator=(const SessionEnding &) = delete;
    };

protected:
    ~UnsavedWork() = default;
};

#endif // UNSAVEDWORK_H
