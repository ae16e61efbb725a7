#ifndef VODADIVIDIDAZU_H
#define VODADIVIDIDAZU_H

// The File browser: one data file's header values, notes, technical
// parameters and signal table, with the commands that work on that file.
// It keeps no file open between commands, only the path and whether the
// file passed its check; every command opens the file again by its path.
// Closing the window hides it; the launcher has its windows deleted then.

#include "ui_vodadivididazubase.h"

#include <QMessageBox>
#include <QWidget>

class VexaHeader;
class VexaReader;
namespace SignalExport {
enum class Format;
}

class VodaDiviDidazu : public QWidget, public Ui::VodaDiviDidazuBase
{
    Q_OBJECT
    friend class TestVodaDiviDidazu;
    friend class TestVodaDiviDidazuOpen;
    friend class TestFileBrowserTranslations;
    friend class TestVodaDiviDidazuExport;
    friend class TestVodaDiviDidazuGaps;
    friend class TestVodaDiviDidazuImport;
    friend class TestVodaDiviDidazuBusy;
    friend class TestActionMemory;

public:
    explicit VodaDiviDidazu(QWidget *parent = nullptr);

    static QString settingsGroup() { return QStringLiteral("DATAFILE_CENTER"); }

    // Shows the file, offering to repair a header that counts too few packets.
    void openFile(const QString &fileName);
    // True when the file's header now carries the packet count its length gives;
    // otherwise problem, when given, gets what stood in the way, and changed
    // whether the header may have changed all the same.
    bool repairFile(QString fileName, QString *problem = nullptr, bool *changed = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_buttonOpen_clicked();
    void on_buttonImport_clicked();
    void on_buttonSaveAscii_clicked();
    void on_buttonSaveBinary_clicked();
    void on_buttonExport_clicked();
    void on_buttonFillGaps_clicked();
    void on_buttonProcess_clicked();
    void on_buttonAnalysis_clicked();
    void on_buttonCopyParameters_clicked();

private:
    void readSettings();
    void writeSettings();
    void updateButtons();
    void showHeader(const VexaHeader &header);
    // Empties the window as before any file when fileName is the file shown,
    // which has just been refused.
    void forgetIfShown(const QString &fileName);
    // A warning box captioned with the window title; the text is plain, so
    // file names and header texts are never read as markup.
    QMessageBox::StandardButton warn(const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // The same for a refusal, with what the data core or the system found
    // wrong as the detail the user can unfold.
    void warn(const QString &text, const QString &detail);
    // The signal the user picks from the header's table; -1 when none.
    int chooseSignal(const VexaHeader &header, const QString &prompt);
    // Asks before an existing file is replaced; "No, cancel" is the default.
    bool confirmOverwrite(const QString &fileName);

    // One signal of the shown file written into fileName.
    // Holds the shown file for one export; false, with the reader's reason
    // told, when it cannot be read.
    bool openExportSource(VexaReader &reader);
    void exportText(QString fileName, int signal);
    void exportRaw(QString fileName, int signal);
    void exportWave(QString fileName, int signal);
    void writeExport(VexaReader &reader, int signal, const QString &fileName,
                     SignalExport::Format format);

    QString m_sFileName;
    bool m_bFileValid = false;
    QString m_sDirOpen;
    QString m_sFilterSelRaw;
    quint32 m_nCounterSize = 100000;
};

#endif // VODADIVIDIDAZU_H
