#ifndef SEPARATORDLG_H
#define SEPARATORDLG_H

#include "tableformat.h"
#include "ui_separatordlgbase.h"

#include <QDialog>
#include <functional>

// Choice of the field separator of a text export.
class SeparatorDlg : public QDialog, public Ui::SeparatorDlgBase
{
    Q_OBJECT
public:
    enum SeparatorIndex { Space = 0, Coma = 1, Colon = 2, Semicolon = 3, Tab = 4, Custom = 5 };
    // Why the table a separator is chosen for cannot be parted by it (the
    // check its writer makes before it asks for a file).
    using Check = std::function<TableFormat::Clash(const QString &separator)>;

    explicit SeparatorDlg(QWidget *parent = nullptr);
    ~SeparatorDlg() override;

    void setSelection(int index, const QString &custom);
    void setSeparator(const QString &text);
    int selection() const;
    QString separator() const;
    // From now on, OK refuses a separator that the check refuses, with its reason.
    void setCheck(const Check &check);

    // The separator in words where it would not show: "space", "tab".
    static QString separatorName(const QString &text);
    // Runs the dialog preset with setSelection(), refusing what the check
    // refuses; empty text when cancelled.
    static QString getSeparator(int index, const QString &custom, QWidget *parent = nullptr,
                                const Check &check = Check());
    // Why a table is not written with the separator.
    static QString clashText(const QString &separator, const TableFormat::Clash &clash);

private slots:
    void on_buttonBox_accepted();

private:
    QRadioButton *choice(int index) const;

    Check m_check;
};

#endif // SEPARATORDLG_H
