#ifndef SAVEPROGRESSDIALOG_H
#define SAVEPROGRESSDIALOG_H

// The save wizard's progress: a progress dialog over the wizard, shown at
// once without blocking, that counts in 64 bits and lets the user cancel at
// each step.

#include "progressscale.h"
#include "saveoutput.h"

#include <QProgressDialog>

class SaveProgressDialog
{
public:
    SaveProgressDialog(QWidget *parent, const QString &label, qint64 total);

    void setLabelText(const QString &text) { m_dialog.setLabelText(text); }
    // Shows `done` and lets pending events run; false once the user cancelled.
    bool show(qint64 done);
    SaveSteps::Report reporter()
    {
        return [this](qint64 done) { return show(done); };
    }
    // Set to its maximum and closed: the run is over.
    void finish();
    // Closed as it stands: the run ended on a failure.
    void close() { m_dialog.close(); }

private:
    QProgressDialog m_dialog;
    ProgressScale m_scale;
};

#endif // SAVEPROGRESSDIALOG_H
