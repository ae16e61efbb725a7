// The wizard's construction, settings, page flow, signal lists, text options
// and summary.

#include "datasavedlg.h"

#include "appconfig.h"
#include "dialogseam.h"
#include "filewrite.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "saveprogressdialog.h"
#include "savetexttable.h"
#include "scrollpanel.h"
#include "separatordlg.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "windowsettings.h"
#include "wizardpages.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <limits>

// Lets the user choose signals and packets of a data file and checks that choice before handing it
// to the text or data-file writer. setup() has to follow construction, since it loads the source
// header and fills the signal lists. Moving between pages ends in updateButtons(), which on the
// summary page runs updateSummary(). That call fixes the destination and packet range from which
// outputFragments() builds the list of files once Save is pressed; confirmReplace() then asks
// about existing ones. The option widgets hold the current choices while the dialog lives, and the
// destructor stores them.
DataSaveDlg::DataSaveDlg(QWidget *parent)
    : QDialog(parent)
{
    // Comes before setupUi() so that resource paths used by the form can be resolved; Qt needs
    // this explicit call when resources are linked in from a static library.
    Q_INIT_RESOURCE(datasavedlg);
    ui.setupUi(this);
    ui.stackMain->setCurrentIndex(PageFile);
    // Long paths never widen the dialog past a small screen.
    keepMinimumWidth(ui.labelFileSrc);
    keepMinimumWidth(ui.labelLabelsFile);

    showPageTitles({ui.labelTitlePage1, ui.labelTitlePage2, ui.labelTitlePage3, ui.labelTitlePage4,
                    ui.labelTitlePage5, ui.labelTitlePage6},
                   {ui.labelNumPage1, ui.labelNumPage2, ui.labelNumPage3, ui.labelNumPage4,
                    ui.labelNumPage5, ui.labelNumPage6});

    // The four radio buttons share one group box: two groups make two pairs.
    m_pDecimalMarkGroup = new QButtonGroup(ui.groupNumbers);
    m_pDecimalMarkGroup->addButton(ui.radioDecimalMarkLocale);
    m_pDecimalMarkGroup->addButton(ui.radioDecimalMarkPoint);
    m_pCalibrationGroup = new QButtonGroup(ui.groupNumbers);
    m_pCalibrationGroup->addButton(ui.radioSaveCalibrated);
    m_pCalibrationGroup->addButton(ui.radioSaveRaw);

    // These three defaults must be set before readSettings(), which passes each field's present
    // value as the fallback for a missing key.
    m_sDirBinary = documentsFolder();
    m_sDirAscii = documentsFolder();
    m_sSeparator = QStringLiteral("\t");
    readSettings();
    ui.labelSeparator->setText(SeparatorDlg::separatorName(m_sSeparator));
    m_nMode = DataFileMode;

    ui.checkProgram->setChecked(m_bProgram);
    ui.checkOrgData->setChecked(m_bOriginFile);
    ui.checkDate->setChecked(m_bDate);
    ui.checkTime->setChecked(m_bTime);
    ui.checkDataInfo->setChecked(m_bDataInfo);
    ui.checkSigInfo->setChecked(m_bSignalInfo);
    // The checked button of an exclusive group cannot be unchecked, only replaced by its partner.
    // A stored false therefore takes effect through the second line of each pair, which checks the
    // other button.
    ui.radioDecimalMarkLocale->setChecked(m_bDecimalMarkLocale);
    ui.radioDecimalMarkPoint->setChecked(!m_bDecimalMarkLocale);
    ui.radioSaveCalibrated->setChecked(m_bSaveCalibrated);
    ui.radioSaveRaw->setChecked(!m_bSaveCalibrated);
    updateButtons();
}

// The body runs before the base class deletes the child widgets, so writeSettings() can still read
// the check boxes and radio buttons here.
DataSaveDlg::~DataSaveDlg()
{
    writeSettings();
}

// Meant to run once per dialog: the signals are appended to the input list without clearing it.
// Any mode other than TextMode counts as DataFileMode. The title is set before the header is
// loaded because warn() uses it as the caption of its message.
void DataSaveDlg::setup(const QString &fileName, int mode)
{
    m_nMode = mode == TextMode ? TextMode : DataFileMode;
    setWindowTitle(m_nMode == TextMode ? tr("Save as ascii wizard") : tr("Save as binary wizard"));

    m_sFileName = fileName;
    VexaHeader header;
    // Without signals there is no packet period: refused like a damaged header.
    if (!header.load(VexaString(fileName)) || header.signalCount() == 0) {
        warn(withOlderCopies(tr("Cannot load data file information! Probably file format is "
                                "incorrect or data is corrupted."),
                             fileName));
        // The signal lists stay empty after this return, so the signals page keeps Next disabled
        // and the wizard cannot get as far as Save.
        return;
    }
    m_sourceHeader = header;
    ui.labelFileSrc->setText(fileName);

    // baseName() ends at the first dot: for "rec.a.vexa" the text destination becomes "rec.txt"
    // and the label file looked for below is "rec.lab", both in the source's folder.
    const QFileInfo source(fileName);
    const QString stem = source.absolutePath() + QLatin1Char('/');
    if (m_nMode == TextMode)
        ui.editFileDest->setText(stem + source.baseName() + QStringLiteral(".txt"));
    else
        ui.editFileDest->setText(stem + tr("copy of") + QLatin1Char(' ') + source.baseName()
                                 + QStringLiteral(".vexa"));
    ui.editInfoDest->setPlainText(header.description().toQString());

    // Indexed by the signal's position in the source header, not by list row. Rows change as items
    // move between the lists, while the index stored under SignalIndexRole stays with the item.
    m_vFrequencies.resize(int(header.signalCount()));
    for (unsigned i = 0; i < header.signalCount(); ++i) {
        auto *item = new QListWidgetItem(header.signal(i).name.toQString());
        item->setData(SignalIndexRole, int(i));
        ui.listInput->addItem(item);
        m_vFrequencies[int(i)] = header.signalFrequency(i);
    }

    // A damaged count beyond what the packet boxes hold is cut to it.
    m_nPacketCount = int(qMin<quint64>(header.packetCount(), std::numeric_limits<int>::max()));
    m_packetClock = PacketClock::fromHeader(header);
    fillRangePage();
    updateTransferButtons();

    const QString labels = stem + source.baseName() + QStringLiteral(".lab");
    loadLabels(QFileInfo::exists(labels) ? labels : QString());
}

void DataSaveDlg::warn(const QString &text)
{
    DialogSeam::warning(this, windowTitle(), text);
}

QString DataSaveDlg::durationText(const QTime &time)
{
    return ::durationText(time.msecsSinceStartOfDay());
}

// Keys and group must match those in writeSettings(). The widgets are not touched here; the
// constructor copies the fields into them afterwards.
void DataSaveDlg::readSettings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(settingsGroup());
    m_sDirBinary = ini.readString(QStringLiteral("dir_binary"), m_sDirBinary);
    m_sDirAscii = ini.readString(QStringLiteral("dir_ascii"), m_sDirAscii);
    m_bProgram = ini.readBool(QStringLiteral("program"), m_bProgram);
    m_bOriginFile = ini.readBool(QStringLiteral("origin_file"), m_bOriginFile);
    m_bDate = ini.readBool(QStringLiteral("date"), m_bDate);
    m_bTime = ini.readBool(QStringLiteral("time"), m_bTime);
    m_bDataInfo = ini.readBool(QStringLiteral("data_info"), m_bDataInfo);
    m_bSignalInfo = ini.readBool(QStringLiteral("signal_info"), m_bSignalInfo);
    m_sSeparator = ini.readString(QStringLiteral("separator"), m_sSeparator);
    m_bDecimalMarkLocale
        = ini.readBool(QStringLiteral("decimal_mark_locale"), m_bDecimalMarkLocale);
    m_bSaveCalibrated = ini.readBool(QStringLiteral("save_calibrated"), m_bSaveCalibrated);
}

// The options are first fetched from the widgets, because the fields are not updated while the
// user clicks. The two folders and the separator have no such step: their button handlers write
// the fields directly.
void DataSaveDlg::writeSettings()
{
    m_bProgram = ui.checkProgram->isChecked();
    m_bOriginFile = ui.checkOrgData->isChecked();
    m_bDate = ui.checkDate->isChecked();
    m_bTime = ui.checkTime->isChecked();
    m_bDataInfo = ui.checkDataInfo->isChecked();
    m_bSignalInfo = ui.checkSigInfo->isChecked();
    m_bDecimalMarkLocale = ui.radioDecimalMarkLocale->isChecked();
    m_bSaveCalibrated = ui.radioSaveCalibrated->isChecked();

    storeWindowGroup(this, settingsGroup(), [this](IniFile &ini) {
        ini.setValue(QStringLiteral("dir_binary"), m_sDirBinary);
        ini.setValue(QStringLiteral("dir_ascii"), m_sDirAscii);
        ini.writeBool(QStringLiteral("program"), m_bProgram);
        ini.writeBool(QStringLiteral("origin_file"), m_bOriginFile);
        ini.writeBool(QStringLiteral("date"), m_bDate);
        ini.writeBool(QStringLiteral("time"), m_bTime);
        ini.writeBool(QStringLiteral("data_info"), m_bDataInfo);
        ini.writeBool(QStringLiteral("signal_info"), m_bSignalInfo);
        ini.setValue(QStringLiteral("separator"), m_sSeparator);
        ini.writeBool(QStringLiteral("decimal_mark_locale"), m_bDecimalMarkLocale);
        ini.writeBool(QStringLiteral("save_calibrated"), m_bSaveCalibrated);
    });
}

// Page flow

void DataSaveDlg::on_buttonNext_clicked()
{
    const int page = ui.stackMain->currentIndex();
    if (page == PageSummary) {
        QList<SaveFragment> fragments;
        // Either refusal leaves the wizard on the summary page with nothing written. The fragments
        // are built anew here because a label file may have changed since the summary was shown.
        if (!outputFragments(fragments) || !confirmReplace(fragments))
            return;
        if (m_nMode == TextMode)
            saveText(fragments);
        else
            saveBinary(fragments);
        accept();
        return;
    }
    // Data-file mode has no use for the main-signal and text-option pages, so it goes 0, 1, 3, 5.
    // Text mode goes 0, 1, 2, 3, 4, 5, but skips page 2 when the chosen signals share one rate. A
    // change here needs its mirror in on_buttonBack_clicked().
    int next = page + 1;
    if (m_nMode != TextMode) {
        if (page == PageSignals)
            next = PageRange;
        else if (page == PageRange)
            next = PageSummary;
    } else if (page == PageSignals && !m_bDifferentFrequencies) {
        next = PageRange;
    }
    // The page has to be switched first: updateButtons() takes the current page from the stack and
    // runs that page's entry work, such as the summary checks.
    ui.stackMain->setCurrentIndex(next);
    updateButtons();
}

void DataSaveDlg::on_buttonBack_clicked()
{
    const int page = ui.stackMain->currentIndex();
    if (page == PageFile)
        return;
    // Undoes the skips of on_buttonNext_clicked(): from the range page, data-file mode and text
    // mode with equal rates both return to the signals page, not to the main-signal page.
    int previous = page - 1;
    if (m_nMode != TextMode) {
        if (page == PageRange)
            previous = PageSignals;
        else if (page == PageSummary)
            previous = PageRange;
    } else if (page == PageRange && !m_bDifferentFrequencies) {
        previous = PageSignals;
    }
    ui.stackMain->setCurrentIndex(previous);
    updateButtons();
}

void DataSaveDlg::on_buttonCancel_clicked()
{
    reject();
}

// More than a refresh of the buttons: entering the main-signal page preselects a signal, and
// entering the summary page runs all its checks, which may show warnings. Avoid extra calls while
// the summary is shown, since each would repeat those messages.
void DataSaveDlg::updateButtons()
{
    const int page = ui.stackMain->currentIndex();
    bool next = true;
    switch (page) {
    case PageSignals:
        next = ui.listOutput->count() > 0;
        break;
    case PageMainSignal:
        selectMainSignal();
        break;
    case PageRange:
        // Saving by labels needs at least one entry in the label tree; the other two choices are
        // not checked until the summary.
        next = ui.radioTotalDuration->isChecked() || ui.radioSelectedFragments->isChecked()
            || ui.treeLabels->topLevelItemCount() > 0;
        break;
    case PageSummary:
        next = updateSummary();
        break;
    default:
        break;
    }
    ui.buttonNext->setEnabled(next);
    ui.buttonBack->setEnabled(page != PageFile);
    ui.buttonNext->setText(page == PageSummary ? tr("Save") : tr("Next"));
}

// Destination and separator

void DataSaveDlg::on_buttonFileDest_clicked()
{
    const bool text = m_nMode == TextMode;
    const QString own = text ? tr("Ascii file (*.txt)") : tr("Vexa data file (*.vexa)");
    const QString all = tr("All files (*)");
    QString selected = own;
    QString name = DialogSeam::saveFileName(this, tr("Select destination file"),
                                            text ? m_sDirAscii : m_sDirBinary,
                                            own + QStringLiteral(";;") + all, &selected);
    if (name.isEmpty())
        return;
    // The folder is remembered even if the chosen name is refused below, so the next file dialog
    // opens there again.
    const QFileInfo info(name);
    (text ? m_sDirAscii : m_sDirBinary) = info.absolutePath();
    // A suffix is added only if the wizard's own filter was left selected and the name has none:
    // "run" becomes "run.txt" in text mode, while "run.dat" stays as typed. The existence test
    // follows, because it must look at the final name.
    const bool addSuffix = selected != all && info.suffix().isEmpty();
    if (addSuffix)
        name += text ? QStringLiteral(".txt") : QStringLiteral(".vexa");
    const bool exists = QFileInfo::exists(name);
    if (!text && exists) {
        warn(tr("Destination file already exists! Please change the file name or remove "
                "previous file"));
        return;
    }
    ui.editFileDest->setText(name);
    // The file dialog has asked before choosing an existing file, not before
    // a suffix made the name one.
    m_sReplaceConfirmed = exists && !addSuffix ? name : QString();
}

void DataSaveDlg::on_buttonSeparator_clicked()
{
    SeparatorDlg dlg(this);
    dlg.setSeparator(m_sSeparator);
    // The dialog tests a candidate through this callback against the options as they stand now,
    // and m_sSeparator changes only once the dialog has been accepted.
    dlg.setCheck([this](const QString &separator) { return separatorClash(separator); });
    if (DialogSeam::exec(&dlg) != QDialog::Accepted)
        return;
    m_sSeparator = dlg.separator();
    ui.labelSeparator->setText(SeparatorDlg::separatorName(m_sSeparator));
}

// Signal lists

void DataSaveDlg::on_listInput_itemSelectionChanged()
{
    updateTransferButtons();
}

void DataSaveDlg::on_listOutput_itemSelectionChanged()
{
    updateTransferButtons();
}

void DataSaveDlg::on_buttonAddAll_clicked()
{
    transfer(ui.listInput, ui.listOutput, false);
}

void DataSaveDlg::on_buttonAddSelected_clicked()
{
    transfer(ui.listInput, ui.listOutput, true);
}

void DataSaveDlg::on_buttonRemoveSelected_clicked()
{
    transfer(ui.listOutput, ui.listInput, true);
}

void DataSaveDlg::on_buttonRemoveAll_clicked()
{
    transfer(ui.listOutput, ui.listInput, false);
}

// Moves items rather than copying them, so a signal is in exactly one of the two lists. takeItem()
// hands ownership to the caller and insertItemSorted() passes it to the target list.
void DataSaveDlg::transfer(QListWidget *from, QListWidget *to, bool selectedOnly)
{
    int i = 0;
    // Taking row i brings the following item into that same row, so i advances only past items
    // that stay. Advancing every time would skip the neighbour of each moved item.
    while (i < from->count()) {
        if (!selectedOnly || from->item(i)->isSelected())
            insertItemSorted(to, from->takeItem(i));
        else
            ++i;
    }
    updateTransferButtons();
    updateMainSignalList();
    updateButtons();
}

void DataSaveDlg::updateTransferButtons()
{
    ui.buttonAddAll->setEnabled(ui.listInput->count() > 0);
    ui.buttonAddSelected->setEnabled(!ui.listInput->selectedItems().isEmpty());
    ui.buttonRemoveSelected->setEnabled(!ui.listOutput->selectedItems().isEmpty());
    ui.buttonRemoveAll->setEnabled(ui.listOutput->count() > 0);
}

// Keeps a list in source order whatever order the signals were moved in: index 2 put into a list
// holding 0, 1, 4 lands in row 2. The linear search relies on the list being sorted already. The
// item arrives unselected, so a caller wanting it selected must do so afterwards.
void DataSaveDlg::insertItemSorted(QListWidget *list, QListWidgetItem *item)
{
    const int index = item->data(SignalIndexRole).toInt();
    int row = 0;
    while (row < list->count() && list->item(row)->data(SignalIndexRole).toInt() < index)
        ++row;
    list->insertItem(row, item);
    item->setSelected(false);
}

// Rebuilds the main-signal list from the output list and works out m_bDifferentFrequencies, which
// decides whether text mode shows the main-signal page. Data-file mode never shows that page.
void DataSaveDlg::updateMainSignalList()
{
    if (m_nMode != TextMode)
        return;
    // The choice is saved as a source index because clear() deletes the items and leaves the
    // pointers in this list dangling. If the remembered signal is no longer chosen, nothing is
    // selected and selectMainSignal() picks one later.
    const QList<QListWidgetItem *> selected = ui.listMainSignal->selectedItems();
    const int remembered
        = selected.isEmpty() ? -1 : selected.first()->data(SignalIndexRole).toInt();

    ui.listMainSignal->clear();
    m_bDifferentFrequencies = false;
    const QLocale locale;
    for (int i = 0; i < ui.listOutput->count(); ++i) {
        const QListWidgetItem *output = ui.listOutput->item(i);
        const int index = output->data(SignalIndexRole).toInt();
        const double frequency = m_vFrequencies.value(index);
        // Both texts go into a single arg() call, so a "%2" inside a signal's name is not taken
        // for a placeholder. The rate is rounded for display only: 249.6 shows as 250, yet the
        // comparison below uses the exact value.
        auto *item = new QListWidgetItem(
            tr("%1 (%L2 Hz)").arg(output->text(), locale.toString(frequency, 'f', 0)));
        item->setData(SignalIndexRole, index);
        insertItemSorted(ui.listMainSignal, item);
        if (index == remembered)
            item->setSelected(true);
        // Comparing neighbours is enough: if no adjacent pair differs, all rates are equal. With
        // 250, 250, 500 the third item sets the flag.
        if (i > 0
            && frequency
                != m_vFrequencies.value(ui.listOutput->item(i - 1)->data(SignalIndexRole).toInt()))
            m_bDifferentFrequencies = true;
    }
}

// Picks the signal with the highest rate unless the user has already chosen one. The strict
// comparison keeps the earliest of equals: rates 250, 500, 500 select row 1.
void DataSaveDlg::selectMainSignal()
{
    QListWidget *list = ui.listMainSignal;
    if (list->count() == 0 || !list->selectedItems().isEmpty())
        return;
    const auto frequency = [&](int row) {
        return m_vFrequencies.value(list->item(row)->data(SignalIndexRole).toInt());
    };
    int best = 0;
    for (int row = 1; row < list->count(); ++row) {
        if (frequency(row) > frequency(best))
            best = row;
    }
    list->item(best)->setSelected(true);
}

// Summary

bool DataSaveDlg::updateSummary()
{
    for (QLabel *label : {ui.labelFileDest, ui.labelInfoDest, ui.labelFrameRange, ui.labelTimeRange,
                          ui.labelSignals})
        label->clear();
    // Reset before the checks, so that an early return does not leave the range or count of a
    // previous visit behind.
    m_nSignalCount = 0;
    m_nFirstPacket = 0;
    m_nLastPacket = 0;

    const QString dest = ui.editFileDest->text();
    if (dest.isEmpty()) {
        warn(tr("No destination file name"));
        return false;
    }
    // The decimal mark, the signals and the signal table may have been chosen
    // after the separator.
    if (m_nMode == TextMode) {
        if (const TableFormat::Clash clash = separatorClash(m_sSeparator)) {
            warn(SeparatorDlg::clashText(m_sSeparator, clash));
            return false;
        }
    }
    if (isSameFile(dest, m_sFileName)) {
        warn(tr("Input and destination files cannot have the same name!"));
        return false;
    }
    // Whether the destination can be written, as the save writes it (beside
    // its name, then renamed), leaving an existing file as it is: nothing of
    // it is opened, since a named pipe there would block the open.
    const QString refusal = replacementRefusal(dest);
    if (!refusal.isEmpty()) {
        warn(tr("Cannot create destination file (%1)!").arg(refusal));
        return false;
    }

    // Must be set before the label branch below: outputFragments() takes the destination from this
    // label, not from the edit field.
    ui.labelFileDest->setText(dest);
    ui.labelInfoDest->setText(ui.editInfoDest->toPlainText());
    if (m_nMode == DataFileMode) {
        // The header's field has a fixed size: a longer description is cut
        // there, at a character's end, and the summary shows what is kept.
        const QString description = ui.editInfoDest->toPlainText();
        bool cut = false;
        const QString kept
            = VexaHeader::fieldText(VexaString(description), VexaHeader::DescriptionSize, &cut)
                  .toQString();
        if (cut) {
            ui.labelInfoDest->setText(kept);
            warn(tr("The description is longer than the %1 bytes a data file's header holds "
                    "for it: the new data file keeps its first %2 of %3 characters.")
                     .arg(VexaHeader::DescriptionSize)
                     .arg(kept.size())
                     .arg(description.size()));
        }
    }

    if (ui.radioSelectedFragments->isChecked()) {
        m_nFirstPacket = ui.spinFirst->value();
        m_nLastPacket = ui.spinLast->value();
    } else {
        m_nFirstPacket = 0;
        // The last packet is inclusive: 100 packets give the range 0 to 99.
        m_nLastPacket = m_nPacketCount - 1;
    }
    // At least two packets are required, so 5 to 5 is refused, and so is an empty recording with
    // its 0 to -1. For 100 packets a last packet of 100 is refused too. With labels chosen, the
    // same test is applied to the whole recording.
    if (m_nFirstPacket >= m_nLastPacket || m_nLastPacket > m_nPacketCount - 1) {
        warn(tr("Invalid frame range (first greater then last)"));
        return false;
    }

    QPair<QString, QString> range;
    if (ui.radioSelectedFragments->isChecked()) {
        range = fragmentRangeTexts(m_packetClock, m_nFirstPacket, m_nLastPacket);
    } else if (ui.radioLabels->isChecked()) {
        // The list is built only to learn whether Save could use it, and is then dropped. The
        // labels are read once more because the totals are taken from the periods themselves,
        // which outputFragments() does not hand out.
        QList<SaveFragment> fragments;
        if (!outputFragments(fragments))
            return false;
        QList<LabelFragment> listed;
        readLabelFragments(listed);
        range = labelRangeTexts(m_packetClock, labelFragmentTotals(listed));
    } else {
        range = qMakePair(tr("all frames"), tr("whole duration"));
    }
    ui.labelFrameRange->setText(range.first);
    ui.labelTimeRange->setText(range.second);

    if (ui.listOutput->count() == 0) {
        warn(tr("No signals selected!"));
        return false;
    }
    QString signalNames;
    for (int i = 0; i < ui.listOutput->count(); ++i) {
        signalNames += ui.listOutput->item(i)->text() + QLatin1Char('\n');
        ++m_nSignalCount;
    }
    ui.labelSignals->setText(signalNames);
    return true;
}

// Relies on updateSummary() having run: the destination label and, without labels, the packet
// range come from there. With labels each fragment carries an output name of its own, derived from
// the destination.
bool DataSaveDlg::outputFragments(QList<SaveFragment> &fragments)
{
    fragments.clear();
    const QString dest = ui.labelFileDest->text();
    const bool fromLabels = ui.radioLabels->isChecked();
    if (fromLabels) {
        // Read again: a file that fails now gives no part of its periods.
        QList<LabelFragment> listed;
        QString reason;
        if (!readLabelFragments(listed, &reason)) {
            DialogSeam::warningWithDetail(
                this, windowTitle(),
                tr("Failed to load labels from file %1").arg(ui.labelLabelsFile->text()), reason,
                Qt::PlainText);
            return false;
        }
        fragments = fragmentsFromLabels(listed, dest);
        if (fragments.isEmpty()) {
            warn(tr("None of the labels lies inside the recording."));
            return false;
        }
    } else {
        fragments.append({dest, m_nFirstPacket, m_nLastPacket});
    }
    // Every name is checked before any file is written, so one bad label refuses the whole save.
    // The label file counts as an input as well and must not be overwritten by an output made from
    // it.
    for (const SaveFragment &f : qAsConst(fragments)) {
        if (f.outputName.isEmpty()) {
            warn(tr("Cannot create destination file (%1)!")
                     .arg(tr("a label makes a name outside the destination folder")));
            return false;
        }
        if (isSameFile(f.outputName, m_sFileName)
            || (fromLabels && isSameFile(f.outputName, ui.labelLabelsFile->text()))) {
            warn(tr("Input and destination files cannot have the same name!"));
            return false;
        }
    }
    return true;
}

// Asks once for all outputs together. A name the file dialog has already asked about is left out,
// but the default name from setup() and names made from labels have not been through that dialog
// and are asked about here.
bool DataSaveDlg::confirmReplace(const QList<SaveFragment> &fragments)
{
    QStringList existing;
    for (const SaveFragment &f : fragments) {
        if (QFileInfo::exists(f.outputName) && !isSameFile(f.outputName, m_sReplaceConfirmed))
            existing.append(QDir::toNativeSeparators(f.outputName));
    }
    if (existing.isEmpty())
        return true;
    QString text;
    if (existing.size() == 1) {
        text = tr("The file %1 already exists. Do you want to replace it?").arg(existing.first());
    } else {
        // Keeps the message box to a readable height: 12 existing files are shown as 10 names
        // followed by "and 2 more".
        constexpr int shown = 10;
        QStringList names = existing.mid(0, shown);
        if (existing.size() > shown)
            names.append(tr("and %1 more").arg(existing.size() - shown));
        text = tr("These files already exist:\n%1\nDo you want to replace them?")
                   .arg(names.join(QLatin1Char('\n')));
    }
    return DialogSeam::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
        == QMessageBox::Yes;
}

// What the two writers share (their bodies: datasavedlg_text.cpp,
// datasavedlg_binary.cpp).

bool DataSaveDlg::prepareSave(VexaReader &reader, const QList<SaveFragment> &fragments,
                              QVector<int> &signalIndices, QList<SaveFragment> &parts)
{
    // One file for the whole run, however many outputs it writes.
    if (!reader.setFile(VexaString(m_sFileName), VexaReader::Access::Held)) {
        warn(tr("Source file header cannot be read. File can be damaged or invalid."));
        return false;
    }
    const VexaHeader &source = reader.header();
    // Uses the header just read, not the one kept from setup(), because the file may have changed
    // in between. Indices beyond its present signal count are dropped, so m_nSignalCount is set
    // again from what remains.
    signalIndices = outputSignals(source);
    m_nSignalCount = signalIndices.size();
    if (signalIndices.isEmpty()) {
        warn(tr("No signals selected!"));
        return false;
    }
    // A file holding fewer packets than its header says is read no further
    // than its last whole packet.
    parts = fragmentsInFile(fragments, packetsInFile(source, QFileInfo(m_sFileName).size()));
    return true;
}

void DataSaveDlg::endSave(const SaveOutcome &outcome, const QString &openFailed,
                          SaveProgressDialog &progress)
{
    QString text;
    // There is no default case: a status added to SaveOutcome needs its own branch, or warn()
    // would be called with an empty text.
    switch (outcome.status) {
    case SaveOutcome::Written:
    case SaveOutcome::Cancelled:
        progress.finish();
        return;
    case SaveOutcome::OpenFailed:
        text = openFailed;
        break;
    case SaveOutcome::WriteFailed:
        text = tr("Writing the destination file failed (%1). The file was not saved.")
                   .arg(outcome.error);
        break;
    case SaveOutcome::ReadFailed:
        text = tr("Source file cannot be read (%1).").arg(outcome.error);
        break;
    }
    // Closed before the message is shown, so the progress window does not stay open behind it.
    progress.close();
    warn(text);
}

QVector<int> DataSaveDlg::outputSignals(const VexaHeader &source) const
{
    // By index: two signals of one name are each saved as themselves.
    QVector<int> indices;
    for (int i = 0; i < ui.listOutput->count(); ++i) {
        const int index = ui.listOutput->item(i)->data(SignalIndexRole).toInt();
        // The sign is tested before the cast, since -1 as unsigned would be a huge index. If the
        // source has 3 signals, chosen indices 0, 2, 5 give 0, 2.
        if (index >= 0 && unsigned(index) < source.signalCount())
            indices.append(index);
    }
    return indices;
}

// Reads the widgets, not the m_b fields: those hold the values from construction until
// writeSettings() refreshes them at destruction.
TextTableOptions DataSaveDlg::textOptions() const
{
    TextTableOptions options;
    options.storingProgram = ui.checkProgram->isChecked();
    options.sourceFile = ui.checkOrgData->isChecked();
    options.date = ui.checkDate->isChecked();
    options.time = ui.checkTime->isChecked();
    options.dataInfo = ui.checkDataInfo->isChecked();
    options.signalTable = ui.checkSigInfo->isChecked();
    options.decimalPoint = ui.radioDecimalMarkPoint->isChecked();
    options.calibrated = ui.radioSaveCalibrated->isChecked();
    options.separator = m_sSeparator;
    options.sourceName = m_sFileName;
    options.dataInfoText = ui.editInfoDest->toPlainText();
    return options;
}

// Tries a candidate without storing it, by putting it into a copy of the current options. The
// table is built from the header kept by setup() just to be asked, so the source file is not
// opened.
TableFormat::Clash DataSaveDlg::separatorClash(const QString &separator) const
{
    TextTableOptions options = textOptions();
    options.separator = separator;
    return TextTable(m_sourceHeader, outputSignals(m_sourceHeader), 0, options).separatorClash();
}
