#ifndef MULTIPLOTLOOKSETUP_H
#define MULTIPLOTLOOKSETUP_H

#include "plotdeck4/multiplotscheme.h"
#include "ui_multiplotlooksetupbase.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

// Edits named looks of the stacked time plots, drawn at once on a preview
// with fixed test signals. Works on its own copies: Cancel leaves the
// caller's schemes alone.
class MultiPlotLookSetup : public QDialog, public Ui::MultiPlotLookSetupBase
{
    Q_OBJECT
public:
    explicit MultiPlotLookSetup(QWidget *parent = nullptr);
    ~MultiPlotLookSetup() override;

    // List mode: shows the first scheme named current, else the first one. An
    // empty list gives one default scheme to edit.
    void setSchemes(const QList<MultiPlotScheme> &schemes, const QString &current);
    // Single mode: one scheme, no management.
    void setScheme(const MultiPlotScheme &scheme);

    QList<MultiPlotScheme> schemes() const { return m_schemes; }
    QString currentSchemeName() const;
    MultiPlotScheme currentScheme() const;

private slots:
    void on_buttonFont_clicked();
    void on_buttonBkg_clicked();
    void on_buttonFrg_clicked();
    void on_buttonData_clicked();
    void on_buttonGrid_clicked();
    void on_buttonMarker_clicked();
    void on_buttonPointer_clicked();
    void on_checkHorzGrid_toggled(bool on);
    void on_checkVertGrid_toggled(bool on);
    void on_checkDrawLines_toggled(bool on);
    void onHorzScaleUnits(int);
    void onHorzScaleTimeUnits(int);
    void on_buttonAddScheme_clicked();
    void on_buttonDeleteScheme_clicked();
    void on_comboScheme_activated(const QString &name);

private:
    using Edit = std::function<void(MultiPlotScheme &)>;

    void fillSchemeList(const QString &current);
    // The first entry named name; null when there is none.
    MultiPlotScheme *getSchemeFromList(const QString &name);
    // Applies one field change to the preview and to the shown list entry.
    void editScheme(const Edit &edit);
    void editPenColor(const QPen &pen, void (MultiPlotScheme::*setter)(const QPen &));

    QList<MultiPlotScheme> m_schemes;
};

#endif // MULTIPLOTLOOKSETUP_H
