#include "dialoganswers.h"

#include <QPrintDialog>
#include <QPrinter>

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
