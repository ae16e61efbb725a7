/*
 * Lets the user change a pen's width, style and colour while a sample line shows the result. The
 * preview holds the pen being edited, and there is no second copy: each slot takes the pen from
 * it, changes one property and puts it back, so the cap, the join and the other properties
 * survive. getPen() loads the pen, runs the dialog and reads the preview again when the dialog was
 * accepted.
 */
#include "pensetupdialog.h"

#include "dialogseam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PreviewFrame::PreviewFrame(QWidget *parent)
    : QFrame(parent)
{
}

PreviewFrame::~PreviewFrame() = default;

void PreviewFrame::setPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

void PreviewFrame::setBackground(const QColor &color)
{
    m_crBackground = color;
    update();
}

void PreviewFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Filling the contents rectangle rather than the whole widget leaves the frame drawn by QFrame
    // visible.
    const QRect area = contentsRect();
    painter.fillRect(area, m_crBackground);
    painter.setPen(m_pen);
    const int w = area.width();
    const int h = area.height();
    // A tenth of the width stays free at each end: at width 100 and height 30 the line runs from x
    // 10 to 90 at y 15.
    painter.drawLine(w / 10, h / 2, 9 * w / 10, h / 2);
}

PenSetupDialog::PenSetupDialog(QWidget *parent)
    : QDialog(parent)
    , m_pPreview(new PreviewFrame(this))
    , m_pSpinWidth(new QSpinBox(this))
    , m_pComboStyle(new QComboBox(this))
{
    setWindowTitle(tr("Pen settings"));
    m_pPreview->setObjectName(QStringLiteral("preview"));
    m_pSpinWidth->setObjectName(QStringLiteral("spinWidth"));
    m_pComboStyle->setObjectName(QStringLiteral("comboStyle"));

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    layout->addLayout(grid);
    auto *buttonColor = new QPushButton(tr("Pen color"), this);
    buttonColor->setObjectName(QStringLiteral("buttonColor"));
    grid->addWidget(new QLabel(tr("Pen width"), this), 0, 0);
    grid->addWidget(m_pSpinWidth, 0, 1);
    grid->addWidget(buttonColor, 0, 2);
    grid->addWidget(new QLabel(tr("Pen style"), this), 1, 0);
    grid->addWidget(m_pComboStyle, 1, 1);

    m_pPreview->setMinimumSize(50, 30);
    m_pPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(m_pPreview);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    // This lifts the spin box from its initial 0 to 1. The slots are connected further down, so
    // that change does not reach onWidth().
    m_pSpinWidth->setRange(1, 20);
    // Item index = Qt::PenStyle number.
    m_pComboStyle->addItems({tr("No pen"), tr("Solid line"), tr("Dash line"), tr("Dot line"),
                             tr("Dash dot line"), tr("Dash dot dot line")});

    connect(buttonColor, &QPushButton::clicked, this, &PenSetupDialog::onColor);
    connect(m_pSpinWidth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PenSetupDialog::onWidth);
    // activated() reports choices by the user and not setCurrentIndex(), so getPen() can preset
    // the style without running onStyle().
    connect(m_pComboStyle, QOverload<int>::of(&QComboBox::activated), this,
            &PenSetupDialog::onStyle);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PenSetupDialog::~PenSetupDialog() = default;

QPen PenSetupDialog::getPen(bool *ok, const QPen &pen, const QColor &background, QWidget *parent)
{
    PenSetupDialog dlg(parent);
    // The pen has to be in the preview before the spin box is set, because onWidth() changes the
    // pen it finds there.
    dlg.m_pPreview->setPen(pen);
    dlg.m_pPreview->setBackground(background);
    // Width 0 (cosmetic) shows as 1; only a changed value reaches onWidth().
    dlg.m_pSpinWidth->setValue(pen.width() == 0 ? 1 : pen.width());
    const int style = int(pen.style());
    // A custom dash pattern is style 6 and has no entry among the six items. Index -1 shows no
    // choice, and the pen keeps its pattern unless the user picks a style.
    dlg.m_pComboStyle->setCurrentIndex(style < dlg.m_pComboStyle->count() ? style : -1);
    const bool accepted = DialogSeam::exec(&dlg) == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dlg.m_pPreview->pen() : pen;
}

void PenSetupDialog::onWidth()
{
    QPen pen = m_pPreview->pen();
    const int v = m_pSpinWidth->value();
    // 1 becomes the cosmetic width 0, while 2 stays 2. A pen that came with width 1 keeps it as
    // long as the value is not changed.
    pen.setWidth(v == 1 ? 0 : v);
    m_pPreview->setPen(pen);
}

void PenSetupDialog::onStyle()
{
    QPen pen = m_pPreview->pen();
    pen.setStyle(Qt::PenStyle(m_pComboStyle->currentIndex()));
    m_pPreview->setPen(pen);
}

void PenSetupDialog::onColor()
{
    QPen pen = m_pPreview->pen();
    const QColor color = DialogSeam::getColor(pen.color(), nullptr, QString());
    // A cancelled colour choice gives an invalid colour and leaves the pen as it was.
    if (!color.isValid())
        return;
    pen.setColor(color);
    m_pPreview->setPen(pen);
}
