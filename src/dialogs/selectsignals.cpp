/*
 * Lays out a dialog in code: an optional text, a framed grid of labelled combo boxes, an optional
 * check box and the OK and Cancel buttons. The grid starts empty and grows by one row with each
 * call to addSelection(), so a caller adds its rows before running the dialog and afterwards reads
 * the answers by row number, in the order of adding. The answers live in the widgets alone and
 * Cancel does not reset them, so the dialog's result code has to be looked at first.
 */
#include "selectsignals.h"

#include "scrollpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

SelectSignals::SelectSignals(QWidget *parent)
    : QDialog(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_text(new QLabel(this))
    , m_group(new QGroupBox(this))
    , m_grid(new QGridLayout(m_group))
    , m_buttonRow(new QHBoxLayout)
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_check(new QCheckBox(this))
{
    m_mainLayout->setContentsMargins(11, 11, 11, 11);
    m_mainLayout->setSpacing(5);
    m_text->setObjectName(QStringLiteral("text"));
    m_group->setObjectName(QStringLiteral("group"));
    m_check->setObjectName(QStringLiteral("check"));
    m_ok->setObjectName(QStringLiteral("buttonOk"));
    m_cancel->setObjectName(QStringLiteral("buttonCancel"));

    m_buttonRow->setContentsMargins(11, 11, 11, 11);
    m_buttonRow->setSpacing(5);
    m_buttonRow->addItem(new QSpacerItem(30, 15, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttonRow->addWidget(m_ok);
    m_buttonRow->addWidget(m_cancel);

    m_mainLayout->addWidget(m_text);
    m_mainLayout->addWidget(m_group);
    m_mainLayout->addWidget(m_check);
    m_mainLayout->addLayout(m_buttonRow);

    // Both stay hidden until setText() or setCheckText() brings a non-empty text.
    m_text->hide();
    m_check->hide();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

SelectSignals::~SelectSignals() = default;

void SelectSignals::setText(const QString &text)
{
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
}

void SelectSignals::setCheckText(const QString &text)
{
    m_check->setText(text);
    m_check->setVisible(!text.isEmpty());
}

void SelectSignals::addSelection(const QString &label, const QStringList &items, int current)
{
    // Row k sits on grid row 2k; the separator before it on row 2k - 1.
    const int row = 2 * m_combos.size();
    // The first row has no line above it. The third, k = 2, lies on grid row 4, with its line on
    // row 3 across both columns.
    if (row > 0) {
        auto *line = new QFrame(m_group);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        m_grid->addWidget(line, row - 1, 0, 1, 2);
    }
    auto *text = new QLabel(label, m_group);
    auto *combo = new QComboBox(m_group);
    // Long signal names never widen the dialog past a small screen.
    keepMinimumWidth(combo);
    combo->addItems(items);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMaxCount(combo->count());
    // Of three items, a current of 2 is kept and 3 falls back to 0. A negative value passes the
    // test and leaves nothing chosen, so selection() then gives -1.
    combo->setCurrentIndex(current < combo->count() ? current : 0);
    m_labels.append(text);
    m_combos.append(combo);
    m_grid->addWidget(text, row, 0);
    m_grid->addWidget(combo, row, 1);
}

int SelectSignals::selection(int row) const
{
    if (row < 0 || row >= m_combos.size())
        return -1;
    return m_combos.at(row)->currentIndex();
}

bool SelectSignals::isChecked() const
{
    return m_check->isChecked();
}
