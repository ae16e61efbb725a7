#ifndef RECORDINGLOCK_H
#define RECORDINGLOCK_H

// One lock per recording, held by every writer of its header from the check
// that the file is still the one it read to the rename of its new file (or
// the write in place). Another run's writer waits for it and then finds the
// file changed, so it reads the file again instead of undoing that write.
//
// The lock is a QLockFile beside the recording, "<file>.lock" (links
// followed); where the folder takes no new file, in the user's runtime
// folder under a name made from the recording's path. Within one run the
// lock is shared: a window whose Save runs while another window of the run
// copies the file's data (its progress lets events run) goes on, and the
// first one finds the file changed before its rename.

#include <QString>
#include <functional>

class RecordingLock
{
public:
    // Called between tries while another run holds the lock; false gives up.
    using Waiting = std::function<bool()>;

    explicit RecordingLock(const QString &recording);
    ~RecordingLock(); // releases it, if taken
    RecordingLock(const RecordingLock &) = delete;
    RecordingLock &operator=(const RecordingLock &) = delete;

    // Takes the lock, trying again every few milliseconds while another run
    // holds it and waiting() allows (without it, until that run releases the
    // lock or ends). False, with errorString(), when it could not be made or
    // waiting() gave up.
    bool take(const Waiting &waiting = Waiting());
    bool isTaken() const { return m_taken; }
    QString errorString() const { return m_error; }
    // Where the lock of the recording lives.
    static QString lockPath(const QString &recording);

private:
    enum class Try { Taken, HeldElsewhere, Failed };
    Try tryOnce();

    QString m_path;
    QString m_error;
    bool m_taken = false;
};

#endif // RECORDINGLOCK_H
