#ifndef DATASAVEDLG_H
#define DATASAVEDLG_H

// The File browser's save wizard: chosen signals of a data file over the
// whole recording, a packet range or the period labels of a label file,
// written as text tables or as new data files. The caller creates it on the
// stack, calls setup(), places it and runs it; its options are stored when it
// goes away, after Save as after Cancel.

#include "saverange.h"
#include "savetexttable.h"
#include "tableformat.h"
#include "ui_datasavedlg.h"
#include "vexaheader.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class QButtonGroup;
class QListWidget;
class QListWidgetItem;
class QTime;
class SaveProgressDialog;
class VexaReader;
struct SaveOutcome;

class DataSaveDlg : public QDialog
{
    Q_OBJECT
    friend class TestDataSaveDlg;
    friend class TestDataSaveDlgRange;
    friend class TestDataSaveDlgOutput;
    friend class TestSaveWizardTranslations;
    friend class TestVodaDiviDidazuBusy;
    friend class TestChangedSource;

public:
    enum Mode { TextMode = 0, DataFileMode = 1 };
    enum Page {
        PageFile = 0,
        PageSignals,
        PageMainSignal,
        PageRange,
        PageTextOptions,
        PageSummary
    };
    // Every signal item carries its index in the source header here.
    static constexpr int SignalIndexRole = Qt::UserRole + 1;

    explicit DataSaveDlg(QWidget *parent = nullptr);
    ~DataSaveDlg() override;

    void setup(const QString &fileName, int mode);

    static QString settingsGroup() { return QStringLiteral("SAVE_WIZARD"); }

private slots:
    void on_buttonFileDest_clicked();
    void on_spinFirst_valueChanged(int value);
    void on_spinLast_valueChanged(int value);
    void on_timeFirst_timeChanged(const QTime &time);
    void on_timeLast_timeChanged(const QTime &time);
    void on_buttonSeparator_clicked();
    void on_listInput_itemSelectionChanged();
    void on_listOutput_itemSelectionChanged();
    void on_buttonAddAll_clicked();
    void on_buttonAddSelected_clicked();
    void on_buttonRemoveSelected_clicked();
    void on_buttonRemoveAll_clicked();
    void on_buttonLabelsFile_clicked();
    void on_radioTotalDuration_clicked();
    void on_radioSelectedFragments_clicked();
    void on_radioLabels_clicked();
    void on_buttonCancel_clicked();
    void on_buttonBack_clicked();
    void on_buttonNext_clicked();

private:
    void readSettings();
    void writeSettings();
    void updateButtons();
    // True when the summary's checks passed and Save may run.
    bool updateSummary();
    void updateMainSignalList();
    void selectMainSignal();
    void loadLabels(const QString &fileName);
    void insertItemSorted(QListWidget *list, QListWidgetItem *item);
    void saveText(const QList<SaveFragment> &fragments);
    void saveBinary(const QList<SaveFragment> &fragments);
    static QString durationText(const QTime &time);

    void warn(const QString &text);
    void updateTransferButtons();
    void transfer(QListWidget *from, QListWidget *to, bool selectedOnly);
    void fillRangePage();
    // The periods the chosen label file lists; false, none and *reason when
    // given, where the file could not be read whole.
    bool readLabelFragments(QList<LabelFragment> &fragments, QString *reason = nullptr) const;
    // The files Save writes, or false with a message when one may not be
    // written: it names an input or lies outside the destination folder.
    bool outputFragments(QList<SaveFragment> &fragments);
    bool confirmReplace(const QList<SaveFragment> &fragments);

    // What both writers do first: the source's header through the reader,
    // which holds the file to the run's end (VexaReader::Access::Held), the
    // output signals (source indices in list order, m_nSignalCount) and
    // the fragments cut to the packets the source holds. False, after its
    // message, when nothing can be written.
    bool prepareSave(VexaReader &reader, const QList<SaveFragment> &fragments,
                     QVector<int> &signalIndices, QList<SaveFragment> &parts);
    // The output signals' indices in the source, in list order.
    QVector<int> outputSignals(const VexaHeader &source) const;
    // The text table's options as the pages show them.
    TextTableOptions textOptions() const;
    // Why the text table of the chosen signals and options cannot be parted
    // by the separator; false when it can.
    TableFormat::Clash separatorClash(const QString &separator) const;
    // Ends a run that stopped at an output file: a cancel closes the progress
    // at its end, a failure is reported (openFailed: the writer's own text).
    void endSave(const SaveOutcome &outcome, const QString &openFailed,
                 SaveProgressDialog &progress);

    Ui::DataSaveDlg ui;
    QString m_sFileName;
    // The source's header as setup() read it: the signal names and units
    // whose texts the separator must part.
    VexaHeader m_sourceHeader;
    int m_nSignalCount = 0;
    int m_nPacketCount = 0;
    int m_nFirstPacket = 0;
    int m_nLastPacket = 0;
    // The packet period, exact (it need not be a whole number of milliseconds).
    PacketClock m_packetClock;
    bool m_bDifferentFrequencies = false;
    int m_nMode = DataFileMode;
    bool m_bProgram = true;
    bool m_bOriginFile = true;
    bool m_bDate = true;
    bool m_bTime = true;
    bool m_bDataInfo = true;
    bool m_bSignalInfo = true;
    bool m_bDecimalMarkLocale = true;
    bool m_bSaveCalibrated = true;
    QString m_sSeparator;
    QString m_sDirBinary;
    QString m_sDirAscii;
    QVector<double> m_vFrequencies;

    QButtonGroup *m_pDecimalMarkGroup = nullptr;
    QButtonGroup *m_pCalibrationGroup = nullptr;
    // A text destination whose replacement the file dialog has already asked about.
    QString m_sReplaceConfirmed;
};

#endif // DATASAVEDLG_H
