// Construction, settings, button states and the Open and Copy commands of
// the File browser.

#include "vodadivididazu.h"

#include "appconfig.h"
#include "datafileinfo.h"
#include "dialogseam.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "selectsignal.h"
#include "vexaheader.h"
#include "windowsettings.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>

// Builds the window for one data file, keeps its settings between runs and sets its buttons from
// two shared members: the path of the shown file and whether that file passed its check. The
// constructor creates the widgets, sets defaults, lets stored settings replace them, and then
// disables what needs a file. Closing the window writes the same keys back. The Open command
// passes the chosen path to openFile, which sets both members and then refreshes the buttons. The
// question and warning helpers here also serve the import, export and gap commands.
static void initFileBrowserResources()
{
    // Q_INIT_RESOURCE must be expanded outside any namespace, so it has a free function of its
    // own. Resources linked in from a static library may not be registered without it.
    Q_INIT_RESOURCE(vodadivididazu);
}

VodaDiviDidazu::VodaDiviDidazu(QWidget *parent)
    : QWidget(parent)
{
    initFileBrowserResources();
    // setupUi also connects slots such as on_buttonOpen_clicked by name: renaming a button or its
    // slot alone breaks the connection without a compile error.
    setupUi(this);

    viewSignal->setHeaderLabels({tr("Full name"), tr("Short name"), tr("Freq. [Hz]"),
                                 tr("Samples/Packet"), tr("Sample size [B]"), tr("Sample type"),
                                 tr("Calib. unit"), tr("Calib. factor"), tr("Calib. offset")});
    // Row i is signal i of the header: the commands take the row as the index.
    viewSignal->setSortingEnabled(false);

    // These defaults come before readSettings, which passes the current values as fallbacks for
    // keys that are absent.
    m_sDirOpen = documentsFolder();
    m_sFilterSelRaw = QString();
    m_nCounterSize = 100000;
    readSettings();

    m_bFileValid = false;
    updateButtons();
}

static QString columnKey(int column)
{
    // Column 2 gives "col_2". Widths are stored by position, so reordering the columns would apply
    // old widths to the wrong ones.
    return QStringLiteral("col_%1").arg(column);
}

void VodaDiviDidazu::readSettings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(settingsGroup());
    m_nCounterSize = ini.readUInt(QStringLiteral("counter_size"), m_nCounterSize);
    m_sDirOpen = ini.readString(QStringLiteral("dir_open"), m_sDirOpen);
    m_sFilterSelRaw = ini.readString(QStringLiteral("filter_sel_raw"), m_sFilterSelRaw);
    for (int i = 0; i < viewSignal->columnCount(); ++i)
        viewSignal->setColumnWidth(i, ini.readInt(columnKey(i), viewSignal->columnWidth(i)));
}

void VodaDiviDidazu::writeSettings()
{
    storeWindowGroup(this, settingsGroup(), [this](IniFile &ini) {
        ini.writeUInt(QStringLiteral("counter_size"), m_nCounterSize);
        ini.setValue(QStringLiteral("dir_open"), m_sDirOpen);
        ini.setValue(QStringLiteral("filter_sel_raw"), m_sFilterSelRaw);
        for (int i = 0; i < viewSignal->columnCount(); ++i)
            ini.writeInt(columnKey(i), viewSignal->columnWidth(i));
    });
}

void VodaDiviDidazu::closeEvent(QCloseEvent *event)
{
    // Changes to the folder, export filter and counter maximum stay in members until this point.
    writeSettings();
    event->accept();
}

void VodaDiviDidazu::updateButtons()
{
    // A file can be shown without being usable, after a declined repair or with no packets: its
    // header stays readable while the commands on its data are off.
    const bool shown = !m_sFileName.isEmpty();
    const bool usable = shown && m_bFileValid;
    viewSignal->setEnabled(shown);
    groupNotes->setEnabled(shown);
    groupTechnicalParameters->setEnabled(shown);
    buttonSaveBinary->setEnabled(usable);
    buttonSaveAscii->setEnabled(usable);
    buttonExport->setEnabled(usable);
    buttonFillGaps->setEnabled(usable);
    buttonProcess->setEnabled(usable);
    buttonAnalysis->setEnabled(usable);
}

QMessageBox::StandardButton VodaDiviDidazu::warn(const QString &text,
                                                 QMessageBox::StandardButtons buttons)
{
    return DialogSeam::message(QMessageBox::Warning, this, windowTitle(), text, buttons,
                               QMessageBox::NoButton, Qt::PlainText);
}

void VodaDiviDidazu::warn(const QString &text, const QString &detail)
{
    DialogSeam::warningWithDetail(this, windowTitle(), text, detail, Qt::PlainText);
}

int VodaDiviDidazu::chooseSignal(const VexaHeader &header, const QString &prompt)
{
    SelectSignal select(this);
    select.setCommand(prompt);
    select.setDataFile(m_sFileName);
    select.setSelectionMode(QAbstractItemView::SingleSelection);
    select.setHeader({tr("Signal name")}, {true});
    // Added in header order, so that the selected row can serve as the signal index.
    for (const SignalDescriptor &signal : header.signalList())
        select.addItem(signal.name.toQString());
    if (DialogSeam::exec(&select) != QDialog::Accepted)
        return -1;
    const int row = select.selectedSignal();
    // The sign is tested before the cast, since -1 as unsigned would be a huge number. With 4
    // signals, rows 0 to 3 pass and 4 gives -1, the same result as a cancel.
    return row >= 0 && unsigned(row) < header.signalCount() ? row : -1;
}

bool VodaDiviDidazu::confirmOverwrite(const QString &fileName)
{
    // The result is a button index; 0 is "Yes, continue", and any other result keeps the existing
    // file.
    return DialogSeam::choose(
               QMessageBox::Question, this, windowTitle(),
               tr("The file %1 already exists!\nWould you like to overwrite it?").arg(fileName),
               {tr("Yes, continue"), tr("No, cancel")}, 1, 1, Qt::PlainText)
        == 0;
}

void VodaDiviDidazu::on_buttonOpen_clicked()
{
    const QString filters
        = tr("Vexa data file (*.vexa)") + QStringLiteral(";;") + tr("All files (*)");
    const QString fileName
        = DialogSeam::openFileName(this, tr("Select vexa data file"), m_sDirOpen, filters);
    if (fileName.isEmpty())
        return;
    // The folder is kept even when the file then fails to open.
    m_sDirOpen = QFileInfo(fileName).absolutePath();
    openFile(fileName);
}

void VodaDiviDidazu::on_buttonCopyParameters_clicked()
{
    // With no rows the clipboard keeps what it held.
    if (treeTechnicalParameters->topLevelItemCount() == 0)
        return;
    QVector<TechnicalParameter> rows;
    for (int i = 0; i < treeTechnicalParameters->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = treeTechnicalParameters->topLevelItem(i);
        // Taken from the tree and not from the file, so the copy matches what the window shows
        // even if the file has changed since.
        rows.append({item->text(0), item->text(1)});
    }
    QApplication::clipboard()->setText(technicalParametersText(rows), QClipboard::Clipboard);
}
