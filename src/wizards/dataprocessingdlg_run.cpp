// The processing run of the processing wizard.

#include "dataprocessingdlg.h"

#include "wizardpages.h"

bool DataProcessingDlg::processData()
{
    // The run that derives the chosen signals and writes them with the
    // sources into m_sOutputFile is not built yet; say so rather than
    // leave "Process" without an answer.
    ui.editReport->clear();
    appendReportLine(ui.editReport,
                     tr("The processing run is not available in this version yet. "
                        "No file has been written."));
    return false;
}
