#ifndef RECORDINGLOCK_H
#define RECORDINGLOCK_H

// One lock per recording, held by every writer of its header from the check
// that the file is still the one it read to the rename of its new file (or
// the write in place). Another run's writer waits for it and then finds the
// file changed, so it reads the file again instead of undoing that write.
//
// The lock is the kernel's (flock) on a file beside the recording (links
// followed) with a short name of its own, so it fits beside any name the
// folder takes. The kernel lets it go when its holder ends, however it ends;
// a network share carries it to the server, so runs on other machines and of
// other users see it too. A lock file left behind is only a file: it is
// taken as it is, never removed for another user. Where no lock can be made
// beside the recording (a folder that takes no new file, a share without
// locks), the file is written without one, as before there was a lock, and
// the reporter hears of it once for the folder. Within one run the lock is
// shared: a window whose Save runs while another window of the run copies
// the file's data (its progress lets events run) goes on, and the first one
// finds the file changed before its rename.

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
    // lock or ends). False, with errorString(), only when waiting() gave up.
    // True also where no lock can be made (withoutLock()).
    bool take(const Waiting &waiting = Waiting());
    bool isTaken() const { return m_taken; }
    // Taken, but no lock could be made beside the recording.
    bool withoutLock() const { return m_withoutLock; }
    QString errorString() const { return m_error; }
    // Where the lock of the recording lives.
    static QString lockPath(const QString &recording);

    // Hears that a recording is written without a lock and why: once per
    // folder in a run, and not for a file this user cannot write (its write
    // fails with its own reason). Called on the taking thread, with no lock
    // of this class held. Without one, a log line only.
    using NoLockReporter = std::function<void(const QString &recording, const QString &reason)>;
    static void setNoLockReporter(const NoLockReporter &reporter);

private:
    enum class Try { Taken, HeldElsewhere, NoLock };
    Try tryOnce(QString *reason);

    QString m_recording;
    QString m_path;
    QString m_error;
    bool m_taken = false;
    bool m_withoutLock = false;
};

#endif // RECORDINGLOCK_H
