#ifndef REVIEWFRAMESETUPDLG_H
#define REVIEWFRAMESETUPDLG_H

#include "reviewframeoptions.h"
#include "ui_reviewframesetupdlgbase.h"

#include <QDialog>

// The Signals browser's options: fast drawing, the printing scheme and the
// look of the position selector. Edits a copy; the caller takes options()
// after OK.
class ReviewFrameSetupDlg : public QDialog, public Ui::ReviewFrameSetupDlgBase
{
    Q_OBJECT
public:
    explicit ReviewFrameSetupDlg(QWidget *parent = nullptr);
    ~ReviewFrameSetupDlg() override;

    static QString settingsGroup() { return QStringLiteral("REVIEWFRAME_SETUPDIALOG"); }

    void setOptions(const ReviewFrameOptions &options);
    ReviewFrameOptions options() const { return m_options; }

    // Slider position 1 (low, faster) to 5 (high, slower) and the tolerance
    // of fast drawing in pixels.
    static double precisionFromSlider(int value);
    static int sliderFromPrecision(double precision);

public slots:
    void on_buttonBox_accepted();
    void on_buttonPrintingSchemeCustom_clicked();
    void on_buttonRangeBackground_clicked();
    void on_buttonRangeSelector_clicked();
    void on_buttonRangeCenter_clicked();
    void on_buttonRangeFont_clicked();
    void on_buttonRangeFontColor_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateRangePreview();
    void chooseColor(QColor &color);

    ReviewFrameOptions m_options;
};

#endif // REVIEWFRAMESETUPDLG_H
