#ifndef LABELEXPORT_H
#define LABELEXPORT_H

// The label export: a semicolon-separated text table of all labels of a data
// file, one header line and one line per label, for spreadsheets and
// statistics tools. Nothing reads it back.

#include "plotdeck4/vexalabel.h"

#include <QList>
#include <QString>

namespace LabelExport {

enum Result { Written, OpenFailed, WriteFailed };

// The nine column titles, translated.
QString headerLine();
// One label as its line (without line end); number counts from 1. The
// position is in the default locale's form, grouped while its group mark is
// not the separator.
QString labelLine(int number, const VexaLabel &label);
// The whole table, each line ended by "\n".
QString table(const QList<VexaLabel> &labels);
// The file offered for the export of a data file's labels.
QString suggestedFile(const QString &folder, const QString &dataFile);
// The path with ".suffix" appended when it has no suffix.
QString withSuffix(const QString &path, const QString &suffix);
// Writes the table beside the file and renames it into place, so a failed
// write leaves an existing file as it was; reason, when given, gets the
// system's reason of a failure.
Result write(const QString &path, const QList<VexaLabel> &labels, QString *reason = nullptr);

} // namespace LabelExport

#endif // LABELEXPORT_H
