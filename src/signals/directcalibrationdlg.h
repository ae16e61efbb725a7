#ifndef DIRECTCALIBRATIONDLG_H
#define DIRECTCALIBRATIONDLG_H

#include "ui_directcalibrationdlgbase.h"

#include <QDialog>

// Takes a signal's calibration as typed: factor (raw units per physical
// unit), offset (raw units) and unit, starting from the signal's own values.
class DirectCalibrationDlg : public QDialog, public Ui::DirectCalibrationDlgBase
{
    Q_OBJECT
public:
    explicit DirectCalibrationDlg(QWidget *parent = nullptr);
    ~DirectCalibrationDlg() override;

    void setData(const QString &name, double factor, double offset, const QString &unit);

    // The typed values; a field still showing its starting text gives the
    // starting value itself, not its three-decimal form. 0.0 for a text
    // (or a starting value) that is not a finite number.
    double factor() const;
    double offset() const;
    QString unit() const;

public slots:
    void on_editFactor_textChanged(const QString &text);
    void on_editOffset_textChanged(const QString &text);
    void on_editUnit_textChanged(const QString &text);
    void on_buttonResetFactor_clicked();
    void on_buttonResetOffset_clicked();
    void on_buttonClearOffset_clicked();
    void on_buttonResetUnit_clicked();

private:
    // The value of a field: its starting value while it shows the starting text.
    static bool fieldValue(const QString &text, const QString &startText, double start,
                           double &value);
    void updateOk();

    double m_startFactor = 0.0;
    double m_startOffset = 0.0;
    QString m_startUnit;
    QString m_sStartFactorText;
    QString m_sStartOffsetText;
};

#endif // DIRECTCALIBRATIONDLG_H
