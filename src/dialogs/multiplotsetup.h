#ifndef MULTIPLOTSETUP_H
#define MULTIPLOTSETUP_H

#include "ui_multiplotsetupbase.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <cmath>
#include <functional>

class MultiPlot;
class QButtonGroup;

// Edits the value scale of the plots of a MultiPlot: scale type, fixed range or
// tracing width, and whether calibrated values are shown. Works on copies; the
// plots change only on OK.
class MultiPlotSetup : public QDialog, public Ui::MultiPlotSetupBase
{
    Q_OBJECT
public:
    explicit MultiPlotSetup(QWidget *parent = nullptr);
    ~MultiPlotSetup() override;

    // Copies every plot's settings and selects row currentPlot. Ignored while shown.
    void setup(MultiPlot *plot, int currentPlot);

private slots:
    void on_list_itemSelectionChanged();
    void onTypeChanged(int);
    void on_checkCalib_toggled(bool on);
    void on_editMin_textChanged(const QString &text);
    void on_editMax_textChanged(const QString &text);
    void on_editRange_textChanged(const QString &text);
    void on_buttonBox_accepted();

private:
    // One plot's settings. The range is kept in both units, raw = factor *
    // calibrated + offset; the converted ends are put in order.
    struct PlotScale
    {
        double rawMin = 0.0;
        double rawMax = 0.0;
        double calMin = 0.0;
        double calMax = 0.0;
        bool calib = false;
        bool calibUse = false;
        double offset = 0.0;
        double factor = 1.0;
        QString unit;
        int scaleType = 0;

        double shownMin() const { return calibUse ? calMin : rawMin; }
        double shownMax() const { return calibUse ? calMax : rawMax; }
        // The tracing width is a size, whichever way the ends were typed.
        double shownWidth() const { return std::fabs(shownMax() - shownMin()); }
        // The shown ends; the other unit's follow.
        void setShown(double min, double max);
    };

    void updateControls(bool updateValues);
    QVector<int> selectedRows() const;
    void setTypeButtons(int type);
    // Reads text in the default locale or with '.' as decimal point; anything
    // else changes nothing.
    void applyNumber(const QString &text, const std::function<void(PlotScale &, double)> &apply);

    MultiPlot *m_pPlot;
    int m_nPlotCount;
    QVector<PlotScale> m_scales;
    QButtonGroup *m_pTypeGroup;
};

#endif // MULTIPLOTSETUP_H
