#ifndef LOCKWAITING_H
#define LOCKWAITING_H

// A window whose writer waits for a recording's lock while another run of
// the program writes the file: the window stays drawn, and after a moment a
// progress with Cancel shows the text; Cancel gives the wait up. The window
// holds its busy guard as long as the wait (any copy of it) lives.

#include "recordinglock.h"

#include <QString>

class QWidget;

RecordingLock::Waiting waitingShownIn(QWidget *window, const QString &text);

#endif // LOCKWAITING_H
