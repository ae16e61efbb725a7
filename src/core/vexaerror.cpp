/*
 * Keeps one process-wide handler, which fatalError runs before it ends the program through Qt's
 * fatal log.
 */
#include "vexaerror.h"

#include <QMessageLogger>

namespace VexaError {

namespace {

FatalHandler &currentHandler()
{
    static FatalHandler handler;
    return handler;
}

} // namespace

FatalHandler setFatalHandler(FatalHandler handler)
{
    FatalHandler previous = currentHandler();
    currentHandler() = std::move(handler);
    return previous;
}

void fatalError(const char *text)
{
    const char *message = text ? text : "";
    // Called through a copy, so a handler may replace itself while it runs.
    if (FatalHandler handler = currentHandler())
        handler(message);
    // The text is the message, never a format.
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).fatal("%s", message);
}

} // namespace VexaError
