/*
 * Feeds 64-bit progress counts to a Qt progress dialog, with m_scale fitting them to its int
 * range; show() runs pending events so that a click on Cancel is noticed.
 */
#include "saveprogressdialog.h"

#include <QCoreApplication>

SaveProgressDialog::SaveProgressDialog(QWidget *parent, const QString &label, qint64 total)
    : m_dialog(parent)
    , m_scale(quint64(qMax<qint64>(total, 0)))
{
    m_dialog.setLabelText(label);
    m_dialog.setCancelButtonText(QCoreApplication::translate("DataSaveDlg", "Cancel"));
    m_dialog.setRange(0, m_scale.maximum());
    // The wizard waits for the run; the progress dialog still takes Cancel.
    m_dialog.setWindowModality(Qt::WindowModal);
    // Otherwise Qt holds the dialog back for a while.
    m_dialog.setMinimumDuration(0);
}

bool SaveProgressDialog::show(qint64 done)
{
    m_dialog.setValue(m_scale.value(quint64(qMax<qint64>(done, 0))));
    QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}

void SaveProgressDialog::finish()
{
    m_dialog.setValue(m_dialog.maximum());
    m_dialog.close();
}
