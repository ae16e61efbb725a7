#include "vexaerror.h"

#include "dialogseam.h"

#include <QApplication>
#include <QMessageLogger>
#include <QString>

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
    // A box needs a widget application; without one the log message must still go out.
    if (DialogSeam::hasHandler() || qobject_cast<QApplication *>(QCoreApplication::instance()))
        DialogSeam::critical(nullptr, QStringLiteral("Critical application error"),
                             QString::fromLatin1(message));
    if (FatalHandler handler = currentHandler())
        handler(message);
    // The text is the message, never a format.
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).fatal("%s", message);
}

} // namespace VexaError
