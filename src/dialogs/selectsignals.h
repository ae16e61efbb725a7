#ifndef SELECTSIGNALS_H
#define SELECTSIGNALS_H

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Modal dialog asking for one item in each of several rows, with an
// optional text above the rows and an optional check box below them.
class SelectSignals : public QDialog
{
    Q_OBJECT
public:
    explicit SelectSignals(QWidget *parent = nullptr);
    ~SelectSignals() override;

    void setText(const QString &text);
    void setCheckText(const QString &text);
    // Appends a row; `current` at or above the item count selects the first item.
    void addSelection(const QString &label, const QStringList &items, int current);

    // Current index of a row's list; -1 for a row that does not exist.
    int selection(int row) const;
    bool isChecked() const;

private:
    QVBoxLayout *m_mainLayout;
    QLabel *m_text;
    QGroupBox *m_group;
    QGridLayout *m_grid;
    QList<QLabel *> m_labels;
    QList<QComboBox *> m_combos;
    QHBoxLayout *m_buttonRow;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QCheckBox *m_check;
};

#endif // SELECTSIGNALS_H
