#ifndef VEXAERROR_H
#define VEXAERROR_H

// The stop for programming errors of the data core (a bad signal index, use of
// a reader without a file): a critical box, then a fatal log message.

#include <functional>

namespace VexaError {

// Shows the box "Critical application error" with the text, then ends the
// program through qFatal with the text as the message. Does not return.
[[noreturn]] void fatalError(const char *text);

// Called with the text in place of qFatal, after the box. Tests install one
// that throws, so a fatal error can be checked without ending the process.
// A handler that returns falls back to qFatal. Returns the previous handler.
using FatalHandler = std::function<void(const char *text)>;
FatalHandler setFatalHandler(FatalHandler handler);

} // namespace VexaError

#endif // VEXAERROR_H
