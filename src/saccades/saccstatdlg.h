#ifndef SACCSTATDLG_H
#define SACCSTATDLG_H

// The saccade statistics sheet: mean, standard deviation, minimum and
// maximum of duration, fixation, amplitude and peak velocity per eye, shown
// in a table and handed out as separated text on the clipboard or in a file.
// Everything it shows arrives through its setters before exec.

#include "saccaderecords.h"
#include "ui_saccstatdlgbase.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QTableWidget;

class SaccStatDlg : public QDialog, public Ui::SaccStatDlgBase
{
    Q_OBJECT
    friend class TestSaccStatDlg;

public:
    explicit SaccStatDlg(QWidget *parent = nullptr);
    ~SaccStatDlg() override;

    void setSaccades(const QVector<VexaSaccade> &saccades, bool binocular, double samplingRate);
    void setFileNames(const QString &saccFile, const QString &sigFile);
    void setSeparator(const QString &separator);
    QString separator() const { return m_sSeparator; }

    // Minimum, maximum, mean and standard deviation of the values.
    static void calculateStatistics(double figures[4], const QVector<double> &values);
    // Mean, SD, min and max from column on, right-aligned with the decimals.
    static void setStatisticItems(QTableWidget *table, int row, int column, const double figures[4],
                                  int decimals);

public slots:
    void on_buttonExport_clicked();
    void on_buttonCopy_clicked();
    void onCalculate();

private:
    // The sheet as separated text; empty when no separator was chosen.
    QString sheetText();
    // True when the separator parts the sheet's columns: the one given, or,
    // where there is none or it cannot (said first), one the user chooses.
    bool haveSeparator();
    // The texts of the table's cells, row by row; null where it has no item.
    QVector<QStringList> shownCells() const;

    QVector<VexaSaccade> m_vecSaccades;
    bool m_bBinocular;
    double m_fSamplingRate;
    QString m_sSeparator;
};

#endif // SACCSTATDLG_H
