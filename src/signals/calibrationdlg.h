#ifndef CALIBRATIONDLG_H
#define CALIBRATIONDLG_H

#include "ui_calibrationdlgbase.h"

#include <QDialog>
#include <QVector>

class QButtonGroup;

// Computes a calibration factor from the raw values of calibration points
// marked a known physical range apart: factor = mean span / range, in raw
// units per physical unit. The caller reads factor, offset and unit after OK.
class CalibrationDlg : public QDialog, public Ui::CalibrationDlgBase
{
    Q_OBJECT
public:
    explicit CalibrationDlg(QWidget *parent = nullptr);
    ~CalibrationDlg() override;

    // The data file, the signal, its unit and the points' raw values in time order.
    void setData(const QString &fileName, const QString &signalName, const QString &unit,
                 const QVector<double> &values);

    double factor() const { return m_fFactor; }
    double offset() const { return m_fOffset; }
    QString unit() const;

public slots:
    void on_editRange_textChanged(const QString &text);
    void on_editOffset_textChanged(const QString &text);
    void on_editUnit_textChanged(const QString &text);
    void onMethodChanged();

private:
    void recalculate();
    void updateFactor();

    QVector<double> m_values;
    double m_fMeanSpan = -1.0;
    double m_fRange = -1.0;
    double m_fFactor = -1.0;
    double m_fOffset = 0.0;
    QButtonGroup *m_pMethods = nullptr;
};

#endif // CALIBRATIONDLG_H
