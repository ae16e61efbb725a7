#include "saveprogressdialog.h"

#include <QCoreApplication>
#include <limits>

SaveProgressDialog::SaveProgressDialog(QWidget *parent, const QString &label, qint64 total)
    : m_dialog(parent)
{
    while ((total >> m_shift) > std::numeric_limits<int>::max())
        ++m_shift;
    m_dialog.setLabelText(label);
    m_dialog.setCancelButtonText(QCoreApplication::translate("DataSaveDlg", "Cancel"));
    m_dialog.setRange(0, int(total >> m_shift));
    // The wizard waits for the run; the progress dialog still takes Cancel.
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(0);
}

bool SaveProgressDialog::show(qint64 done)
{
    m_dialog.setValue(int(done >> m_shift));
    QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}

void SaveProgressDialog::finish()
{
    m_dialog.setValue(m_dialog.maximum());
    m_dialog.close();
}
