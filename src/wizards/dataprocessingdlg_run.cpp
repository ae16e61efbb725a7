// The processing run of the processing wizard.

#include "dataprocessingdlg.h"

bool DataProcessingDlg::processData()
{
    return false; // Derives the chosen signals and writes them with the sources into m_sOutputFile.
}
