#include "dialoganswers.h"

#include <QPrintDialog>
#include <QPrinter>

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
    return [pdf](DialogSeam::Request &r) {
        auto *dialog = qobject_cast<QPrintDialog *>(r.dialog);
        if (!dialog)
            return QVariant(int(QDialog::Rejected));
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return QVariant(int(QDialog::Accepted));
    };
}
