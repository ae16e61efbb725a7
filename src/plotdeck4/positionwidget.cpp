/*
 * Joins a selector bar with two zoom buttons and keeps the buttons in step with the window's
 * width. A click computes a new width, hands it to the selector and reads back what the selector
 * accepted. The selector's signals are passed on unchanged, while width changes made by the
 * buttons are announced here, because the selector's setter is silent. Range, position and width
 * live in the selector; this class adds its own minimum width and zoom factor.
 */
#include "positionwidget.h"

#include "positionselector.h"

#include <QBoxLayout>
#include <QIcon>
#include <QToolButton>

PositionWidget::PositionWidget(QWidget *parent)
    : QGroupBox(parent)
    , m_pSelector(new PositionSelector(this))
    , m_pZoomIn(new QToolButton(this))
    , m_pZoomOut(new QToolButton(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pSelector->setOrientation(Qt::Horizontal);
    m_pSelector->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pZoomIn->setAutoRaise(true);
    m_pZoomIn->setText(QStringLiteral("[ + ]"));
    m_pZoomIn->setIcon(QIcon(QStringLiteral(":/Main/resources/zoomin.png")));
    m_pZoomIn->setIconSize(QSize(16, 16));
    m_pZoomOut->setAutoRaise(true);
    m_pZoomOut->setText(QStringLiteral("[ - ]"));
    m_pZoomOut->setIcon(QIcon(QStringLiteral(":/Main/resources/zoomout.png")));
    m_pZoomOut->setIconSize(QSize(16, 16));
    // The layout installs itself on this widget, which fillLayout() relies on when it asks for
    // layout().
    new QHBoxLayout(this);
    fillLayout();

    const double total = m_pSelector->totalRange();
    // For a positive total the smaller value is the thousandth: 0.1 for the default range of 100.
    m_fSelectorMinRange = qMin(total / 10, total / 1000);
    widenToMinRange();

    connect(m_pZoomIn, &QToolButton::clicked, this, &PositionWidget::onZoomIn);
    connect(m_pZoomOut, &QToolButton::clicked, this, &PositionWidget::onZoomOut);
    connect(m_pSelector, &PositionSelector::selectorPositionMove, this,
            &PositionWidget::selectorPositionMove);
    connect(m_pSelector, &PositionSelector::selectorPositionChange, this,
            &PositionWidget::selectorPositionChange);
    connect(m_pSelector, &PositionSelector::selectorRangeChange, this,
            &PositionWidget::selectorRangeChange);
    // A double click on the bar widens the window without passing through zoomTo(), so the buttons
    // have to be refreshed from the signal.
    connect(m_pSelector, &PositionSelector::selectorRangeChange, this,
            &PositionWidget::onUpdateZoomButtons);
    onUpdateZoomButtons();
}

PositionWidget::~PositionWidget() = default;

double PositionWidget::minTotalValue() const
{
    return m_pSelector->minValue();
}

double PositionWidget::maxTotalValue() const
{
    return m_pSelector->maxValue();
}

double PositionWidget::totalRange() const
{
    return maxTotalValue() - minTotalValue();
}

double PositionWidget::selectorPosition() const
{
    return m_pSelector->selectorPosition();
}

double PositionWidget::selectorRange() const
{
    return m_pSelector->selectorRange();
}

double PositionWidget::lowerSelectorPosition() const
{
    return selectorPosition() - selectorRange() * 0.5;
}

double PositionWidget::upperSelectorPosition() const
{
    return selectorRange() * 0.5 + selectorPosition();
}

void PositionWidget::fillLayout()
{
    QLayout *box = layout();
    box->addWidget(m_pSelector);
    box->addWidget(m_pZoomIn);
    box->addWidget(m_pZoomOut);
}

void PositionWidget::widenToMinRange()
{
    m_pSelector->setSelectorRange(qMax(m_pSelector->selectorRange(), m_fSelectorMinRange));
}

void PositionWidget::setOrientation(Qt::Orientation orient)
{
    if (orient == m_Orientation)
        return;
    m_Orientation = orient;
    // A widget accepts a new layout only once the old one is gone. Deleting the layout leaves the
    // bar and buttons alive, as they are children of this widget.
    delete layout();
    if (orient == Qt::Horizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        new QHBoxLayout(this);
    } else {
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        new QVBoxLayout(this);
    }
    fillLayout();
    m_pSelector->setOrientation(orient);
}

// Zooming in stops at the wider of our own minimum and the selector's (a few
// pixels of its bar, so it changes with the bar's length).
double PositionWidget::narrowestRange() const
{
    // With a total of 100, an own minimum of 0.1 and a bar length of 300 pixels, the selector's
    // three pixels are worth 1 and decide.
    return qMax(m_fSelectorMinRange, m_pSelector->calculatedMinimalSelection());
}

void PositionWidget::onUpdateZoomButtons()
{
    // The enabled states are also the guards that onZoomIn() and onZoomOut() test, so they must be
    // refreshed after each change of width or range.
    m_pZoomIn->setEnabled(m_pSelector->selectorRange() > narrowestRange());
    m_pZoomOut->setEnabled(m_pSelector->totalRange() > m_pSelector->selectorRange());
}

void PositionWidget::zoomTo(double range)
{
    const double before = m_pSelector->selectorRange();
    m_pSelector->setSelectorRange(range);
    // The selector may adjust the request, so the result is compared and reported, not the
    // argument. From 1.5 with factor 2 the request is 0.75; a selector minimum of 1 makes it 1,
    // and 1 is emitted.
    if (m_pSelector->selectorRange() != before)
        emit selectorRangeChange(m_pSelector->selectorRange());
    onUpdateZoomButtons();
}

void PositionWidget::onZoomIn()
{
    if (!m_pZoomIn->isEnabled())
        return;
    zoomTo(qMax(m_fSelectorMinRange, m_pSelector->selectorRange() / m_fSelectorZoomFactor));
}

void PositionWidget::onZoomOut()
{
    if (!m_pZoomOut->isEnabled())
        return;
    zoomTo(qMin(m_pSelector->totalRange(), m_pSelector->selectorRange() * m_fSelectorZoomFactor));
}

void PositionWidget::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    // The selector's minimum depends on its pixel length, so a resize can change whether zooming
    // in is still possible.
    onUpdateZoomButtons();
}

void PositionWidget::onStepLeft(double fFactor)
{
    m_pSelector->stepLeft(fFactor);
}

void PositionWidget::onStepRight(double fFactor)
{
    m_pSelector->stepRight(fFactor);
}

void PositionWidget::setTotalRange(double lower, double upper)
{
    m_pSelector->setTotalRange(lower, upper);
    // Read after the selector has taken the new range. The minimum is lowered to a tenth of the
    // total if needed but not raised again: 0.1 becomes 0.05 for a total of 0.5 and stays so when
    // the range grows.
    m_fSelectorMinRange = qMin(m_fSelectorMinRange, m_pSelector->totalRange() / 10);
    widenToMinRange();
    onUpdateZoomButtons();
}

void PositionWidget::setSelectorPosition(double pos)
{
    m_pSelector->setSelectorPosition(pos);
}

void PositionWidget::setSelectorRange(double range)
{
    m_pSelector->setSelectorRange(qMax(range, m_fSelectorMinRange));
    onUpdateZoomButtons();
}

void PositionWidget::setSelectorMinRange(double minRange)
{
    // Capped at a tenth of the total so that room to zoom remains: 30 in a range of 100 becomes
    // 10.
    m_fSelectorMinRange = qMin(minRange, m_pSelector->totalRange() / 10);
    widenToMinRange();
}

void PositionWidget::setSelectorStep(double step)
{
    m_pSelector->setStep(step);
}

void PositionWidget::setSelectorZoomFactor(double factor)
{
    // A factor of 1 or less would stop or reverse the zoom; NaN fails the comparison and also
    // becomes 1.05.
    m_fSelectorZoomFactor = factor > 1.05 ? factor : 1.05;
}
