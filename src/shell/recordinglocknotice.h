#ifndef RECORDINGLOCKNOTICE_H
#define RECORDINGLOCKNOTICE_H

// A recording written without its lock (none can be made beside it) is said
// in a box with the reason, once for its folder, shown once events run.
void installRecordingLockNotice();

#endif // RECORDINGLOCKNOTICE_H
