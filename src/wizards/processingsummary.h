#ifndef PROCESSINGSUMMARY_H
#define PROCESSINGSUMMARY_H

// The input summary the processing wizard writes on its report page before
// a run: what each step would read, as the pages stand.

#include <QString>
#include <QStringList>
#include <QVector>

struct ProcessingInputs
{
    // One gyroscope or accelerometer axis: the chosen signal's text, and
    // whether one is chosen.
    struct Axis
    {
        QString signal;
        bool selected = false;
        double factor = 0.0;
        double offset = 0.0;
        bool fixedOffset = false; // gyroscopes: "fixed" rather than "calculate"
    };

    QString horzEye;
    QString vertEye;
    Axis gyro[3]; // X, Y, Z
    Axis acc[3]; // X, Y, Z
    QString pulse;
    QString sourceFile;
};

// The summary in its groups of lines; the wizard lets pending events run
// after each group. Numbers have three decimals and a point, in every locale.
QVector<QStringList> processingSummary(const ProcessingInputs &inputs);

#endif // PROCESSINGSUMMARY_H
