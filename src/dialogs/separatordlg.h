#ifndef SEPARATORDLG_H
#define SEPARATORDLG_H

#include "ui_separatordlgbase.h"

#include <QDialog>

// Choice of the field separator of a text export.
class SeparatorDlg : public QDialog, public Ui::SeparatorDlgBase
{
    Q_OBJECT
public:
    enum SeparatorIndex { Space = 0, Coma = 1, Colon = 2, Semicolon = 3, Tab = 4, Custom = 5 };

    explicit SeparatorDlg(QWidget *parent = nullptr);
    ~SeparatorDlg() override;

    void setSelection(int index, const QString &custom);
    void setSeparator(const QString &text);
    int selection() const;
    QString separator() const;

    // The separator in words where it would not show: "space", "tab".
    static QString separatorName(const QString &text);
    // Runs the dialog preset with setSelection(); empty text when cancelled.
    static QString getSeparator(int index, const QString &custom, QWidget *parent = nullptr);

private slots:
    void on_buttonBox_accepted();

private:
    QRadioButton *choice(int index) const;
};

#endif // SEPARATORDLG_H
