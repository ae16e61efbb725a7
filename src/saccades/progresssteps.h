#ifndef PROGRESSSTEPS_H
#define PROGRESSSTEPS_H

// A step of a progress dialog that cannot stop its work: the value (and a
// new label), then the events, so the window repaints.

#include <QCoreApplication>
#include <QProgressDialog>

inline void showProgress(QProgressDialog &progress, int value, const QString &label = QString())
{
    if (!label.isEmpty())
        progress.setLabelText(label);
    progress.setValue(value);
    QCoreApplication::processEvents();
}

#endif // PROGRESSSTEPS_H
