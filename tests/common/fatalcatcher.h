#ifndef FATALCATCHER_H
#define FATALCATCHER_H

// Turns VexaError::fatalError into an exception for one scope, so a test can
// check that a programming error is caught without ending the test process.
// The critical box is answered and recorded.

#include "dialoganswers.h"
#include "vexaerror.h"

#include <QString>
#include <stdexcept>

struct FatalErrorRaised : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class FatalCatcher
{
public:
    FatalCatcher();
    ~FatalCatcher();
    FatalCatcher(const FatalCatcher &) = delete;
    FatalCatcher &operator=(const FatalCatcher &) = delete;

    // The critical boxes shown so far.
    const QList<DialogSeam::Request> &boxes() const { return m_answers.requests(); }

private:
    DialogAnswers m_answers;
    VexaError::FatalHandler m_previous;
};

// Runs expr and checks it ends in fatalError with exactly this text.
#define VEXA_VERIFY_FATAL(expr, expectedText)                                                      \
    do {                                                                                           \
        FatalCatcher fatalCatcher_;                                                                \
        QString fatalText_;                                                                        \
        try {                                                                                      \
            expr;                                                                                  \
        } catch (const FatalErrorRaised &e) {                                                      \
            fatalText_ = QString::fromLatin1(e.what());                                            \
        }                                                                                          \
        QVERIFY2(!fatalText_.isNull(), "no fatal error raised");                                   \
        QCOMPARE(fatalText_, QString(expectedText));                                               \
    } while (false)

#endif // FATALCATCHER_H
