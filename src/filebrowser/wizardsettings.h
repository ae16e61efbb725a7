#ifndef WIZARDSETTINGS_H
#define WIZARDSETTINGS_H

// The processing and analysis wizards' options as the File browser keeps
// them in its settings, one key each in the wizard's group. What a file
// lacks reads as the first run's choice: every processing step, every
// analysis group, rotations from 5 to 50 deg/s of at least 5 deg, the whole
// recording as one period (automatic periods of 10 s from the beginning).

#include "analysisoptions.h"
#include "processingoptions.h"

class IniFile;

// Both work in the current group.
ProcessingOptions readProcessingOptions(const IniFile &ini);
void writeProcessingOptions(IniFile &ini, const ProcessingOptions &options);

// The file names and signal choices are not kept: they belong to one data file.
AnalysisOptions readAnalysisOptions(const IniFile &ini);
void writeAnalysisOptions(IniFile &ini, const AnalysisOptions &options);

#endif // WIZARDSETTINGS_H
