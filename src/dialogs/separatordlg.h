#ifndef SEPARATORDLG_H
#define SEPARATORDLG_H

#include "ui_separatordlgbase.h"

#include <QDialog>
#include <QLocale>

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
    // From now on, OK refuses a separator that numbers written in this
    // locale hold a character of (its decimal mark, a digit, the minus sign).
    void setNumberLocale(const QLocale &locale);

    // The separator in words where it would not show: "space", "tab".
    static QString separatorName(const QString &text);
    // Runs the dialog preset with setSelection(), numbers in the locale;
    // empty text when cancelled.
    static QString getSeparator(int index, const QString &custom, QWidget *parent = nullptr,
                                const QLocale &numbers = QLocale());
    // Why a table whose numbers hold the separator's character mark is not written.
    static QString clashText(const QString &separator, QChar mark);

private slots:
    void on_buttonBox_accepted();

private:
    QRadioButton *choice(int index) const;

    bool m_checkNumbers = false;
    QLocale m_numberLocale;
};

#endif // SEPARATORDLG_H
