#ifndef SACCADECENTEROPTIONS_H
#define SACCADECENTEROPTIONS_H

// The Saccades browser's options: time unit, looks of the saccade profiles on
// screen and in print, export options and screenshot size. The dialog edits a
// copy of the window's record; the caller takes settings() back only after an
// accepted exec. Two previews show a pair of saccades in each look.

#include "saccadecentersettings.h"
#include "saccadeexport.h"
#include "ui_saccadecenteroptionsbase.h"

#include <QDialog>

class SaccadeCenterOptions : public QDialog, public Ui::SaccadeCenterOptionsBase
{
    Q_OBJECT
public:
    explicit SaccadeCenterOptions(QWidget *parent = nullptr);
    ~SaccadeCenterOptions() override;

    // The group of the settings file that keeps the dialog's position and size.
    static QString settingsGroup() { return QStringLiteral("SACCADE_CENTER_OPTIONS"); }

    void setSettings(const SaccadeCenterSettings &settings);
    SaccadeCenterSettings settings() const { return m_settings; }
    // The window's saccades and blinks tables, whose check the separator
    // choice makes (their separator and time unit those chosen here).
    void setExportContext(const SaccadeExport::TableContext &context) { m_exportContext = context; }

private slots:
    void on_buttonBox_accepted();
    void on_buttonSeparator_clicked();
    void on_buttonFont_clicked();
    void on_buttonBkg_clicked();
    void on_buttonFrg_clicked();
    void on_buttonGrid_clicked();
    void on_buttonEyeSignal_clicked();
    void on_buttonSaccLeft_clicked();
    void on_buttonSaccRight_clicked();
    void on_buttonSaccSelected_clicked();
    void on_buttonBlinks_clicked();
    void on_buttonPrintFont_clicked();
    void on_buttonPrintBkg_clicked();
    void on_buttonPrintFrg_clicked();
    void on_buttonPrintGrid_clicked();
    void on_buttonPrintEyeSignal_clicked();
    void on_buttonPrintSaccLeft_clicked();
    void on_buttonPrintSaccRight_clicked();
    void on_buttonPrintSaccSelected_clicked();
    void on_buttonPrintBlinks_clicked();
    void on_buttonLabelColor_clicked();

private:
    // Curves of a preview, in the order before left, saccade left, after
    // left, before right, saccade right, after right.
    enum PreviewCurve {
        BeforeLeft,
        SaccLeft,
        AfterLeft,
        BeforeRight,
        SaccRight,
        AfterRight,
        PreviewCurveCount
    };

    // One look of the previews: the screen fields or the print fields.
    struct Look
    {
        QFont boldFont;
        QFont font;
        QColor bkg;
        QColor frg;
        QColor grid;
        QPen eyeSignal;
        QPen saccLeft;
        QPen saccRight;
    };

    void setupPreview(CurvePlot *plot, const char *const names[], int *ids);
    void applyLook(CurvePlot *plot, const int *ids, const Look &look);
    void applyScreenScheme();
    void applyPrintScheme();
    Look screenLook() const;
    Look printLook() const;
    void showLabelColor();

    // The edits the buttons make on the working copy: a colour, font or pen
    // field, then the preview of its group refreshed.
    void editColor(QColor &field, bool print);
    void editFont(QFont &font, QFont &boldFont, bool print);
    void editPen(QPen &field, bool print);

    SaccadeCenterSettings m_settings;
    SaccadeExport::TableContext m_exportContext;
    int m_screenCurves[PreviewCurveCount] = {};
    int m_printCurves[PreviewCurveCount] = {};
};

#endif // SACCADECENTEROPTIONS_H
