#ifndef VEXALABELDLG_H
#define VEXALABELDLG_H

#include "labeltemplate.h"
#include "plotdeck4/vexalabel.h"
#include "positionscale.h"
#include "ui_vexalabeldlgbase.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVector>

// Sets up one user label before it is placed on the plots, or changes an
// existing one. Label templates fill in the name, description and colour.
class VexaLabelDlg : public QDialog, public Ui::VexaLabelDlgBase
{
    Q_OBJECT
public:
    explicit VexaLabelDlg(QWidget *parent = nullptr);
    ~VexaLabelDlg() override;

    // scales runs parallel to signalNames: how each signal's plot shows a
    // point's position. The label goes in and comes out with a raw position;
    // the field shows and takes it in the units of the chosen signal's plot.
    void setData(const QStringList &signalNames, const QVector<PositionScale> &scales,
                 double maxTimeSec, const VexaLabel &label, const QList<LabelTemplate> &templates);
    VexaLabel label() const { return m_label; }
    // Edited only by the template editor; callers take it back whatever exec returned.
    QList<LabelTemplate> templates() const { return m_templates; }

private slots:
    void on_buttonBox_accepted();
    void on_comboType_activated(const QString &text);
    void on_buttonColor_clicked();
    void on_comboSignal_activated(int index);
    void on_buttonEditTemplates_clicked();
    void on_comboTemplate_activated(const QString &name);
    void onVerify();
    void onFastTemplate(int id);

private:
    void updateTemplates();
    QList<QToolButton *> fastTemplateButtons() const;
    QColor shownColor() const;
    void showColor(const QColor &color);

    double m_fMaxTime;
    VexaLabel m_label;
    QVector<PositionScale> m_scales;
    // The position as given and the text it was shown as: left as it is,
    // the number shown stays exact, on another signal in its units.
    double m_fGivenPosition;
    uint m_nGivenSignal;
    QString m_sShownPosition;
    QList<LabelTemplate> m_templates;
};

#endif // VEXALABELDLG_H
