#ifndef DATAANALYSISDLG_H
#define DATAANALYSISDLG_H

// The analysis wizard. Its dialog is not built yet; the File browser already
// keeps the wizard's options (analysisoptions.h) in this settings group.

#include <QString>

class DataAnalysisDlg
{
public:
    static QString settingsGroup() { return QStringLiteral("DATA_ANALYSIS_DIALOG"); }
};

#endif // DATAANALYSISDLG_H
