/*
 * Edits a private copy of the saccade window's settings and shows its screen and print looks on
 * two sample plots. setSettings() fills the copy and then the widgets. Colours, pens, fonts and
 * the separator enter the copy as soon as their own dialog is accepted, while the check boxes and
 * spin boxes are read when OK is pressed. The caller takes settings() only after acceptance, so
 * Cancel drops both kinds of change.
 */
#include "saccadecenteroptions.h"

#include "dialogseam.h"
#include "pensetupdialog.h"
#include "plotdeck4/curveplot.h"
#include "separatordlg.h"

#include <QFontDialog>

namespace {

// The sample pair of saccades (ms, deg): a fixation, a saccade with a flat
// lead-in and tail, the next fixation; the right eye 15 ms and 5 deg later.
struct PreviewPoints
{
    // How many of the four places in x and y are in use: two for a fixation, four for a saccade.
    int count;
    double x[4];
    double y[4];
};

// The rows, the two name lists below and the curve ids share one order: before, saccade and after
// for the left eye, then the same for the right. setupPreview() walks them with a single index, so
// a new curve needs an entry in each and a matching PreviewCurveCount.
const PreviewPoints previewPoints[] = {
    {2, {0, 5}, {10, 10}},   {4, {5, 10, 20, 25}, {10, 10, 40, 40}},  {2, {25, 35}, {40, 40}},
    {2, {15, 25}, {15, 15}}, {4, {25, 30, 40, 45}, {15, 15, 45, 45}}, {2, {45, 50}, {45, 45}},
};

const char *const screenCurveNames[]
    = {"Before left", "Sacc left", "After left", "Before right", "Sacc right", "After right"};
const char *const printCurveNames[]
    = {"Before print left",  "Sacc print left",  "After print left",
       "Before print right", "Sacc print right", "After print right"};

} // namespace

SaccadeCenterOptions::SaccadeCenterOptions(QWidget *parent)
    : QDialog(parent)
{
    // Creates the widgets that everything below uses.
    setupUi(this);

    // The position of an item is the value stored in time_units: 0 samples, 1 seconds, 2 minutes,
    // 3 hours. Reordering the items would change the meaning of stored settings.
    comboTimeUnits->addItem(tr("Samples"));
    comboTimeUnits->addItem(tr("Seconds"));
    comboTimeUnits->addItem(tr("Minutes"));
    comboTimeUnits->addItem(tr("Hours"));
    comboTimeUnits->setCurrentIndex(1);

    // The curves must exist before a scheme is applied, since applyLook() finds them by the ids
    // written here.
    setupPreview(m_pPreview, screenCurveNames, m_screenCurves);
    applyScreenScheme();
    setupPreview(m_pPrintPreview, printCurveNames, m_printCurves);
    applyPrintScheme();
}

SaccadeCenterOptions::~SaccadeCenterOptions() = default;

// Gives a plot its fixed sample curves and writes their ids to ids, which needs room for
// PreviewCurveCount entries. Colours and fonts are left to applyLook(), so they can change later
// without building the curves again.
void SaccadeCenterOptions::setupPreview(CurvePlot *plot, const char *const names[], int *ids)
{
    plot->setHorzTitle(tr("Time") + QLatin1String(" [ms]"));
    plot->setVertTitle(tr("Position") + QLatin1String(" [deg]"));
    plot->setScaleType(CurvePlot::ScaleFixed);
    // The sample points reach 50 ms and 45 deg, so these fixed ranges show them whole.
    plot->setHorzMinMax(0.0, 50.0);
    plot->setVertMinMax(0.0, 50.0);
    plot->adjustGrid();
    for (int i = 0; i < PreviewCurveCount; ++i) {
        ids[i] = plot->addCurve(QLatin1String(names[i]));
        const PreviewPoints &points = previewPoints[i];
        plot->curve(ids[i])->setData(points.x, points.y, points.count);
    }
    // The right-eye saccade on top, then the left-eye one, both above the fixations.
    plot->curveToFront(ids[SaccLeft]);
    plot->curveToFront(ids[SaccRight]);
}

// The values are given by position, so their order must follow the fields of Look, here and in
// printLook(). Two neighbouring colours or pens swapped would still compile.
SaccadeCenterOptions::Look SaccadeCenterOptions::screenLook() const
{
    const SaccadeCenterSettings &s = m_settings;
    return {s.plot_font_bold, s.plot_font,       s.plot_bkg,       s.plot_frg,
            s.plot_grid,      s.plot_eye_signal, s.plot_sacc_left, s.plot_sacc_right};
}

SaccadeCenterOptions::Look SaccadeCenterOptions::printLook() const
{
    const SaccadeCenterSettings &s = m_settings;
    return {s.print_font_bold, s.print_font,       s.print_bkg,       s.print_frg,
            s.print_grid,      s.print_eye_signal, s.print_sacc_left, s.print_sacc_right};
}

// Puts a look on either preview; nothing is stored, so it can be repeated after every edit.
void SaccadeCenterOptions::applyLook(CurvePlot *plot, const int *ids, const Look &look)
{
    plot->setAxisTitleFont(look.boldFont);
    plot->setAxisFont(look.font);
    plot->setBkgColor(look.bkg);
    plot->setTextColor(look.frg);
    plot->setBorderPen(QPen(QBrush(look.frg), 1, Qt::SolidLine));
    // A width of 0 is a cosmetic pen in Qt, one pixel wide at any scale.
    plot->setGridPen(QPen(QBrush(look.grid), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    // The four fixation curves stand for the plain eye signal and share its pen.
    for (int i : {BeforeLeft, AfterLeft, BeforeRight, AfterRight})
        plot->curve(ids[i])->setPen(look.eyeSignal);
    plot->curve(ids[SaccLeft])->setPen(look.saccLeft);
    plot->curve(ids[SaccRight])->setPen(look.saccRight);
    plot->update();
}

void SaccadeCenterOptions::applyScreenScheme()
{
    applyLook(m_pPreview, m_screenCurves, screenLook());
}

void SaccadeCenterOptions::applyPrintScheme()
{
    // The radio button is read rather than the stored flag, which changes only with OK, so the
    // preview follows the choice on display.
    applyLook(m_pPrintPreview, m_printCurves,
              radioPrintAsScreen->isChecked() ? screenLook() : printLook());
}

void SaccadeCenterOptions::showLabelColor()
{
    QPalette palette = frameLabelColor->palette();
    palette.setBrush(QPalette::Active, QPalette::Window, QBrush(m_settings.export_labels_color));
    frameLabelColor->setPalette(palette);
}

void SaccadeCenterOptions::setSettings(const SaccadeCenterSettings &settings)
{
    // The copy comes first, because the scheme and label colour functions below read m_settings
    // and not the argument.
    m_settings = settings;
    const SaccadeCenterSettings &s = m_settings;
    // A unit outside 0 to 3 leaves the combo box on its present item, which is seconds in a new
    // dialog.
    if (s.time_units >= 0 && s.time_units <= 3)
        comboTimeUnits->setCurrentIndex(s.time_units);
    checkShowSignalsSelectionConfirmation->setChecked(s.ask_for_signals_selection_confirmation);
    applyScreenScheme();
    (s.use_custom_print_scheme ? radioPrintCustom : radioPrintAsScreen)->setChecked(true);
    // Comes after the radio buttons are set, as they decide which look the print preview gets.
    applyPrintScheme();

    checkIncludeTitle->setChecked(s.export_include_title);
    checkIncludeFile->setChecked(s.export_include_file);
    checkIncludeFreq->setChecked(s.export_include_freq);
    checkIncludeFields->setChecked(s.export_include_fields);
    labelSeparator->setText(SeparatorDlg::separatorName(s.export_separator));
    (s.export_labels_on_signal ? radioLabelOnSignal : radioLabelOnTime)->setChecked(true);
    showLabelColor();
    spinExportVexaWindow->setValue(s.export_vexa_window);
    spinExportVexaUpdate->setValue(s.export_vexa_update);
    (s.default_comment ? radioExportVexaEyeComment : radioExportVexaSaccComment)->setChecked(true);

    checkExportSamplesArbitraryUnits->setChecked(s.export_samples_arbitrary_units);
    checkExportSamplesIncludeCalibFactor->setChecked(s.export_samples_calib_factor);
    checkExportSamplesIncludeCalibUnit->setChecked(s.export_samples_calib_unit);
    checkExportSamplesIncludeFrequency->setChecked(s.export_samples_frequency);
    checkExportSamplesIncludeIndex->setChecked(s.export_samples_index);
    checkExportSamplesIncludeDirection->setChecked(s.export_samples_direction);
    checkExportSamplesResetOffset->setChecked(s.export_samples_offset);
    checkExportSamplesInvertSaccades->setChecked(s.export_samples_invert);
    spinScreenshotWidth->setValue(s.screenshot_size.width());
    spinScreenshotHeight->setValue(s.screenshot_size.height());
}

// Collects the values that live in the widgets until now. The colours, pens, fonts and separator
// are not touched, since their own dialogs have already put them in m_settings.
void SaccadeCenterOptions::on_buttonBox_accepted()
{
    SaccadeCenterSettings &s = m_settings;
    const int unit = comboTimeUnits->currentIndex();
    // A combo box without a selection reports -1; the earlier unit is then kept.
    if (unit >= 0 && unit <= 3)
        s.time_units = unit;
    s.ask_for_signals_selection_confirmation = checkShowSignalsSelectionConfirmation->isChecked();
    s.use_custom_print_scheme = radioPrintCustom->isChecked();
    s.export_include_title = checkIncludeTitle->isChecked();
    s.export_include_file = checkIncludeFile->isChecked();
    s.export_include_freq = checkIncludeFreq->isChecked();
    s.export_include_fields = checkIncludeFields->isChecked();
    s.export_labels_on_signal = radioLabelOnSignal->isChecked();
    s.export_vexa_window = spinExportVexaWindow->value();
    s.export_vexa_update = spinExportVexaUpdate->value();
    s.default_comment = radioExportVexaEyeComment->isChecked();
    s.export_samples_arbitrary_units = checkExportSamplesArbitraryUnits->isChecked();
    s.export_samples_calib_factor = checkExportSamplesIncludeCalibFactor->isChecked();
    s.export_samples_calib_unit = checkExportSamplesIncludeCalibUnit->isChecked();
    s.export_samples_frequency = checkExportSamplesIncludeFrequency->isChecked();
    s.export_samples_index = checkExportSamplesIncludeIndex->isChecked();
    s.export_samples_direction = checkExportSamplesIncludeDirection->isChecked();
    s.export_samples_offset = checkExportSamplesResetOffset->isChecked();
    s.export_samples_invert = checkExportSamplesInvertSaccades->isChecked();
    s.screenshot_size = QSize(spinScreenshotWidth->value(), spinScreenshotHeight->value());
    // Closes the dialog last, so the record is complete when the caller's exec returns and it asks
    // for settings().
    accept();
}

// The field is a reference into m_settings, so the assignment is at once visible to the scheme
// function that repaints the preview. print selects which preview that is and must fit the field.
// Cancelling the colour dialog gives an invalid colour, which leaves the field unchanged.
void SaccadeCenterOptions::editColor(QColor &field, bool print)
{
    const QColor color = DialogSeam::getColor(field, this, QString());
    if (!color.isValid())
        return;
    field = color;
    print ? applyPrintScheme() : applyScreenScheme();
}

void SaccadeCenterOptions::editFont(QFont &font, QFont &boldFont, bool print)
{
    QFontDialog dialog(font, this);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    font = dialog.currentFont();
    // The bold font of the axis titles is derived from the chosen one, so the two stay a pair and
    // the user picks once.
    boldFont = SaccadeCenterSettings::boldFont(font);
    print ? applyPrintScheme() : applyScreenScheme();
}

void SaccadeCenterOptions::editPen(QPen &field, bool print)
{
    // The pen is edited against the background of its own scheme, so it is judged as it will
    // appear. A cancelled dialog reports through ok, as a pen has no invalid value to test.
    bool ok = false;
    const QPen pen = PenSetupDialog::getPen(
        &ok, field, print ? m_settings.print_bkg : m_settings.plot_bkg, this);
    if (!ok)
        return;
    field = pen;
    print ? applyPrintScheme() : applyScreenScheme();
}

void SaccadeCenterOptions::on_buttonSeparator_clicked()
{
    SeparatorDlg dialog(this);
    dialog.setSeparator(m_settings.export_separator);
    // The exports' own check, with the time unit as chosen now.
    dialog.setCheck([this](const QString &separator) {
        // The trial separator and unit go into a copy, so checking a candidate changes neither the
        // context nor the settings.
        SaccadeExport::TableContext c = m_exportContext;
        c.separator = separator;
        c.timeUnits = comboTimeUnits->currentIndex();
        return SaccadeExport::separatorClash(c);
    });
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    m_settings.export_separator = dialog.separator();
    labelSeparator->setText(SeparatorDlg::separatorName(m_settings.export_separator));
}

// The label colour is part of neither preview, so editColor() is not used and only its sample
// frame is refreshed.
void SaccadeCenterOptions::on_buttonLabelColor_clicked()
{
    const QColor color = DialogSeam::getColor(m_settings.export_labels_color, this, QString());
    if (!color.isValid())
        return;
    m_settings.export_labels_color = color;
    showLabelColor();
}

void SaccadeCenterOptions::on_buttonFont_clicked()
{
    editFont(m_settings.plot_font, m_settings.plot_font_bold, false);
}

void SaccadeCenterOptions::on_buttonBkg_clicked()
{
    editColor(m_settings.plot_bkg, false);
}

void SaccadeCenterOptions::on_buttonFrg_clicked()
{
    editColor(m_settings.plot_frg, false);
}

void SaccadeCenterOptions::on_buttonGrid_clicked()
{
    editColor(m_settings.plot_grid, false);
}

void SaccadeCenterOptions::on_buttonEyeSignal_clicked()
{
    editPen(m_settings.plot_eye_signal, false);
}

void SaccadeCenterOptions::on_buttonSaccLeft_clicked()
{
    editPen(m_settings.plot_sacc_left, false);
}

void SaccadeCenterOptions::on_buttonSaccRight_clicked()
{
    editPen(m_settings.plot_sacc_right, false);
}

// This pen and the blinks' pen are not part of Look: the edit is stored, but the sample plot looks
// the same afterwards.
void SaccadeCenterOptions::on_buttonSaccSelected_clicked()
{
    editPen(m_settings.plot_sacc_sel, false);
}

void SaccadeCenterOptions::on_buttonBlinks_clicked()
{
    editPen(m_settings.plot_blinks, false);
}

// The print fields can be edited while printing follows the screen. The change is kept, but the
// print preview goes on showing the screen look until the custom scheme is chosen and applied.
void SaccadeCenterOptions::on_buttonPrintFont_clicked()
{
    editFont(m_settings.print_font, m_settings.print_font_bold, true);
}

void SaccadeCenterOptions::on_buttonPrintBkg_clicked()
{
    editColor(m_settings.print_bkg, true);
}

void SaccadeCenterOptions::on_buttonPrintFrg_clicked()
{
    editColor(m_settings.print_frg, true);
}

void SaccadeCenterOptions::on_buttonPrintGrid_clicked()
{
    editColor(m_settings.print_grid, true);
}

void SaccadeCenterOptions::on_buttonPrintEyeSignal_clicked()
{
    editPen(m_settings.print_eye_signal, true);
}

void SaccadeCenterOptions::on_buttonPrintSaccLeft_clicked()
{
    editPen(m_settings.print_sacc_left, true);
}

void SaccadeCenterOptions::on_buttonPrintSaccRight_clicked()
{
    editPen(m_settings.print_sacc_right, true);
}

// As on the screen side, the pens for the selected saccade and the blinks are stored without a
// sample curve to show them.
void SaccadeCenterOptions::on_buttonPrintSaccSelected_clicked()
{
    editPen(m_settings.print_sacc_sel, true);
}

void SaccadeCenterOptions::on_buttonPrintBlinks_clicked()
{
    editPen(m_settings.print_blinks, true);
}
