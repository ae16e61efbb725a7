/*
 * Supplies the ready-made print answers, the list of message texts and the parser for page
 * refusals. A print answer is only a function when it is made; it touches the printer later, when
 * the queue hands it a request. The texts come from the requests recorded at that same moment, so
 * they can be checked after the dialogs have gone.
 */
#include "dialoganswers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSize>

QStringList DialogAnswers::messages() const
{
    QStringList texts;
    for (const DialogSeam::Request &r : m_requests) {
        if (r.kind == DialogSeam::Request::Message)
            texts << r.text;
    }
    return texts;
}

DialogAnswers::Answer DialogAnswers::printTo(const QString &pdf)
{
    // The path is captured by value because the answer runs after this call has returned.
    return [pdf](DialogSeam::Request &r) {
        auto *dialog = qobject_cast<QPrintDialog *>(r.dialog);
        if (!dialog)
            return QVariant(int(QDialog::Rejected));
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return QVariant(int(QDialog::Accepted));
    };
}

DialogAnswers::Answer DialogAnswers::printTo(const QString &pdf, const QPageSize &page, int turned)
{
    return [pdf, page, turned](DialogSeam::Request &r) {
        auto *dialog = qobject_cast<QPrintDialog *>(r.dialog);
        if (!dialog)
            return QVariant(int(QDialog::Rejected));
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        // Set after the format on purpose: an empty name switches QPrinter back to native output,
        // which sends the job to the printer's queue.
        dialog->printer()->setOutputFileName(pdf);
        dialog->printer()->setPageSize(page);
        // A negative value keeps the orientation the dialog already has; 0 is portrait and 1
        // landscape.
        if (turned >= 0)
            dialog->printer()->setPageOrientation(QPageLayout::Orientation(turned));
        return QVariant(int(QDialog::Accepted));
    };
}

// The outputs are written only after a match, so the caller's values survive a false return. page
// and needed must not be null.
bool DialogAnswers::pageRefusal(const QString &text, QSize *page, QSize *needed, bool *turned)
{
    const QRegularExpressionMatch said
        = QRegularExpression(QStringLiteral("^The plots shown cannot be drawn on this page of "
                                            "(\\d+) x (\\d+) mm( turned landscape)?: they need a "
                                            "page of at least (\\d+) x (\\d+) mm\\3\\. "
                                            ".*Nothing was printed\\.$"))
              .match(text);
    if (!said.hasMatch())
        return false;
    *page = QSize(said.captured(1).toInt(), said.captured(2).toInt());
    *needed = QSize(said.captured(4).toInt(), said.captured(5).toInt());
    if (turned)
        *turned = !said.captured(3).isEmpty();
    return true;
}
