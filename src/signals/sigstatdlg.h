#ifndef SIGSTATDLG_H
#define SIGSTATDLG_H

#include "signalstatistics.h"
#include "ui_sigstatdlgbase.h"

#include <QDialog>
#include <QVector>

// Statistics of a marked stretch of one signal: the samples, their
// derivative (the magnitude of each step) and the noise figures against a
// useful signal range, in raw or calibrated units.
class SigStatDlg : public QDialog, public Ui::SigStatDlgBase
{
    Q_OBJECT
public:
    explicit SigStatDlg(QWidget *parent = nullptr);
    ~SigStatDlg() override;

    // The marked stretch is samples first..last (inclusive).
    void setSignalInfo(const QString &name, int first, int last, double durationSec,
                       bool calibrated, double calibFactor, double calibOffset, bool calibUse);
    // The samples of the signal; shared with the caller's vector, not copied.
    void setData(const QVector<qint8> &data);
    void setData(const QVector<quint8> &data);
    void setData(const QVector<qint16> &data);
    void setData(const QVector<quint16> &data);
    void setData(const QVector<qint32> &data);
    void setData(const QVector<quint32> &data);
    void setData(const QVector<qint64> &data);
    void setData(const QVector<quint64> &data);
    void setData(const QVector<float> &data);
    void setData(const QVector<double> &data);
    // A useful range above 0 in raw units; others are ignored.
    void setUsefulRange(double raw);
    double usefulRange() const { return m_fUsefulRange; }
    void setUseCalib(bool on);
    bool useCalib(bool current) const;

public slots:
    void onRecalculate();
    void on_checkUseCalib_toggled(bool on);
    void on_editSignalRange_textChanged(const QString &text);

private:
    bool hasData() const;
    // Whether there is a stretch of two samples or more to compute over.
    bool hasStretch() const;
    void buildDerivative();
    void updateRangeEdit();
    bool showsCalibrated() const;
    // Calls f(samples, derivative) with the vectors of the current type.
    template<class F> bool visit(F &&f);
    template<class F> bool visit(F &&f) const;
    template<class T, class D>
    void take(int type, const QVector<T> &data, QVector<T> &samples, QVector<D> &derivative);

    // Samples and, for the marked stretch only, their derivative.
    QVector<double> m_dataDouble;
    QVector<double> m_derivDouble;
    QVector<float> m_dataFloat;
    QVector<float> m_derivFloat;
    QVector<qint64> m_dataInt64;
    QVector<quint64> m_derivInt64;
    QVector<qint32> m_dataInt32;
    QVector<quint32> m_derivInt32;
    QVector<qint16> m_dataInt16;
    QVector<quint16> m_derivInt16;
    QVector<qint8> m_dataInt8;
    QVector<quint8> m_derivInt8;
    QVector<quint64> m_dataUInt64;
    QVector<quint64> m_derivUInt64;
    QVector<quint32> m_dataUInt32;
    QVector<quint32> m_derivUInt32;
    QVector<quint16> m_dataUInt16;
    QVector<quint16> m_derivUInt16;
    QVector<quint8> m_dataUInt8;
    QVector<quint8> m_derivUInt8;
    int m_nType = -1; // the shared sample-type index; -1 before any samples
    int m_nFirst = 0;
    int m_nLast = 0;
    double m_fCalibFactor = 1.0;
    double m_fCalibOffset = 0.0;
    double m_fUsefulRange = -1.0; // raw units; -1 none
};

#endif // SIGSTATDLG_H
