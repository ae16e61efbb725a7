#ifndef VEXAERROR_H
#define VEXAERROR_H

// The stop for programming errors of the data core (a bad signal index, use of
// a reader without a file): a critical box, then a fatal log message.

#include <functional>

namespace VexaError {

// Calls the handler (the shell's shows the box "Critical application error"),
// then ends the program through qFatal with the text as the message. Does not return.
[[noreturn]] void fatalError(const char *text);

// Called with the text before qFatal. The shell installs one that shows the
// box; tests install one that throws, so a fatal error can be checked without
// ending the process. Returns the previous handler.
using FatalHandler = std::function<void(const char *text)>;
FatalHandler setFatalHandler(FatalHandler handler);

} // namespace VexaError

#endif // VEXAERROR_H
