/*
 * Shows and records each fatal error's box, then throws its text; the destructor puts the previous
 * handler back.
 */
#include "fatalcatcher.h"

FatalCatcher::FatalCatcher()
{
    m_answers.setFallback([](DialogSeam::Request &) { return QVariant(int(QMessageBox::Ok)); });
    m_previous = VexaError::setFatalHandler([](const char *text) {
        DialogSeam::showFatalErrorBox(text);
        throw FatalErrorRaised(text);
    });
}

FatalCatcher::~FatalCatcher()
{
    VexaError::setFatalHandler(m_previous);
}
