// The analysis run of the analysis wizard.

#include "dataanalysisdlg.h"
#include "wizardpages.h"

bool DataAnalysisDlg::analyse()
{
    // The run that cuts the recording into periods and writes the results
    // table is not built yet; say so rather than leave "Analyse" without an
    // answer.
    ui.editReport->clear();
    appendReportLine(ui.editReport,
                     tr("The analysis run is not available in this version yet. "
                        "No file has been written."));
    return false;
}
