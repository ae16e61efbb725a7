// Importing an EDF, BDF or REC recording: converted into a data file beside
// it, which the window then shows.

#include "bdfconverter.h"
#include "dialogseam.h"
#include "pathhelpers.h"
#include "vodadivididazu.h"

#include <QDir>
#include <QFileInfo>

void VodaDiviDidazu::on_buttonImport_clicked()
{
    const QString filter = tr("BDF/EDF file (*.bdf *.edf *.rec);;BioSemi Data File (*.bdf);;"
                              "European Data File (*.edf);;Recording file (*.rec);;"
                              "All files (*)");
    const QString fileName
        = DialogSeam::openFileName(this, tr("Select BDF/EDF file"), m_sDirOpen, filter);
    if (fileName.isEmpty())
        return;
    const QFileInfo source(fileName);
    // The folder is kept even when the import then fails.
    m_sDirOpen = source.absolutePath();

    // The converter's messages are its own plain English texts.
    BdfConverter converter;
    if (!converter.parseHeader(fileName)) {
        warn(converter.errorString());
        return;
    }
    const QString output
        = QDir(source.absolutePath()).filePath(source.completeBaseName() + QStringLiteral(".vexa"));
    if (isSameFile(output, fileName)) {
        warn(tr("The file %1 would be converted into itself. Give it the suffix of its format "
                "(.edf, .bdf or .rec) and import it again.")
                 .arg(fileName));
        return;
    }
    if (QFileInfo::exists(output) && !confirmOverwrite(output))
        return;
    if (!converter.convert(output, 0, -1)) {
        warn(converter.errorString());
        return;
    }
    // Records missing at the end were left out: say so before the file is shown.
    if (!converter.warningString().isEmpty())
        warn(converter.warningString());
    openFile(output);
}
