/*
 * Edits a copy of the browser's options. setOptions() takes the copy and fills the widgets; the
 * colour, font and print scheme buttons write to it at once, while the fast drawing values and the
 * scheme choice are read from the widgets on acceptance. The caller fetches the options only after
 * acceptance, so cancelling drops every change. Each change of colour or font also repaints the
 * preview.
 */
#include "reviewframesetupdlg.h"

#include "appconfig.h"
#include "dialogseam.h"
#include "multiplotlooksetup.h"
#include "windowsettings.h"

#include <QCloseEvent>
#include <QFontDialog>

ReviewFrameSetupDlg::ReviewFrameSetupDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    // A selection in the middle shows every colour of the preview.
    rangePreview->setTotalRange(0.0, 60.0);
    // A range of 20 around 30 covers 20 to 40 of the 60 seconds, which leaves background on both
    // sides.
    rangePreview->setSelectorRange(20.0);
    rangePreview->setSelectorPosition(30.0);
    updateRangePreview();
}

ReviewFrameSetupDlg::~ReviewFrameSetupDlg() = default;

// The slider runs backwards in steps of half a pixel: 0 stands for 3.0, 3 for 1.5 and 6 for 0.
double ReviewFrameSetupDlg::precisionFromSlider(int value)
{
    return (6 - value) * 0.5;
}

// The inverse of precisionFromSlider(), rounded to the nearest step: 1.5 gives 3, and so does 1.3,
// which then comes back as 1.5.
int ReviewFrameSetupDlg::sliderFromPrecision(double precision)
{
    return 6 - qRound(precision * 2.0);
}

void ReviewFrameSetupDlg::setOptions(const ReviewFrameOptions &options)
{
    m_options = options;
    groupFastDrawing->setChecked(m_options.fastDrawEnable);
    spinFastDrawTime->setValue(m_options.fastDrawTime);
    sliderFastDrawPrecision->setValue(sliderFromPrecision(m_options.fastDrawPrecision));
    if (m_options.useCustomPrintScheme)
        radioPrintingSchemeCustom->setChecked(true);
    else
        radioPrintingSchemeFromScreen->setChecked(true);
    updateRangePreview();
}

void ReviewFrameSetupDlg::on_buttonBox_accepted()
{
    m_options.fastDrawEnable = groupFastDrawing->isChecked();
    // Switched off, fast drawing keeps the time and precision it had.
    if (m_options.fastDrawEnable) {
        m_options.fastDrawTime = spinFastDrawTime->value();
        m_options.fastDrawPrecision = precisionFromSlider(sliderFastDrawPrecision->value());
    }
    // The custom scheme itself is in m_options already, put there by its editor; only the choice
    // is read here.
    m_options.useCustomPrintScheme = radioPrintingSchemeCustom->isChecked();
    accept();
}

void ReviewFrameSetupDlg::on_buttonPrintingSchemeCustom_clicked()
{
    MultiPlotLookSetup editor(this);
    const QString pos = QStringLiteral("multiplotlook_pos");
    const QString size = QStringLiteral("multiplotlook_size");
    placeDialog(&editor, settingsGroup(), pos, size);
    editor.setScheme(m_options.printScheme);
    if (DialogSeam::exec(&editor) != QDialog::Accepted)
        return;
    storeDialogGeometry(&editor, settingsGroup(), pos, size);
    m_options.printScheme = editor.currentScheme();
}

// The colour is a member of m_options, changed in place. An invalid colour means that the dialog
// was cancelled, and the old one stays.
void ReviewFrameSetupDlg::chooseColor(QColor &color)
{
    const QColor chosen = DialogSeam::getColor(color, nullptr, QString());
    if (!chosen.isValid())
        return;
    color = chosen;
    updateRangePreview();
}

void ReviewFrameSetupDlg::on_buttonRangeBackground_clicked()
{
    chooseColor(m_options.rangeBkg);
}

void ReviewFrameSetupDlg::on_buttonRangeSelector_clicked()
{
    chooseColor(m_options.rangeFrg);
}

void ReviewFrameSetupDlg::on_buttonRangeCenter_clicked()
{
    chooseColor(m_options.rangeCenter);
}

void ReviewFrameSetupDlg::on_buttonRangeFontColor_clicked()
{
    chooseColor(m_options.rangeTextColor);
}

void ReviewFrameSetupDlg::on_buttonRangeFont_clicked()
{
    QFontDialog dialog(m_options.rangeText, this);
    dialog.setWindowTitle(QStringLiteral("font_dialog"));
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    m_options.rangeText = dialog.currentFont();
    updateRangePreview();
}

void ReviewFrameSetupDlg::updateRangePreview()
{
    applyRangeSelectorLook(rangePreview, m_options);
}

// Stores the geometry under the keys from which ReviewFrame::onSetupGeneral() places the dialog
// the next time.
void ReviewFrameSetupDlg::closeEvent(QCloseEvent *event)
{
    storeDialogGeometry(this, settingsGroup(), appConfig.winPosKey(), appConfig.winSizeKey());
    event->accept();
}
