#ifndef SESSIONFALLBACK_H
#define SESSIONFALLBACK_H

// Turns off Qt's fallback answer to the session manager, which closes every
// window at a session save and at a logout.
void disableSessionFallback();

#endif // SESSIONFALLBACK_H
