/*
 * Holds the state of a gauge whose bar is split into sections, each with a value and a colour in
 * two lists of equal length. Setters store the new state and then ask for a repaint; those that
 * affect the space needed also call updateSize() or tell the parent layout. Section 0 doubles as
 * the gauge's single value, so the lists must not become empty. Grid and grid start are checked
 * against the scale range when set and corrected when the range changes.
 */
#include "powergauge.h"

#include "plotmath.h"

#include <QApplication>
#include <QLayout>
#include <cmath>

namespace {

// The colours setSectionCount gives section i: entry i mod 8.
const Qt::GlobalColor SectionPalette[] = {Qt::blue,    Qt::red,  Qt::green,  Qt::black,
                                          Qt::magenta, Qt::cyan, Qt::yellow, Qt::white};

} // namespace

PowerGauge::PowerGauge(QWidget *parent)
    : QFrame(parent)
{
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // One section to start with, since setValue() and setColorValue() write to entry 0 without
    // checking.
    m_lSectionValues = {5.0};
    m_lSectionColors = {QColor(Qt::blue)};
    m_fontScale = QApplication::font();
    m_fontValue = QApplication::font();
    // Red to yellow, then yellow to green: entries 255 and 256 are both yellow.
    m_vColorRamp.reserve(512);
    for (int k = 0; k < 256; ++k)
        m_vColorRamp.append(QColor(255, k, 0));
    for (int k = 0; k < 256; ++k)
        m_vColorRamp.append(QColor(255 - k, 255, 0));
    updateSize();
}

PowerGauge::~PowerGauge() = default;

void PowerGauge::repaintIfVisible()
{
    if (isVisible())
        update();
}

// The gauge's minimum size changed with it. The layout keeps the hints of
// its widgets until they say they changed (updateGeometry).
void PowerGauge::invalidateParentLayout()
{
    if (!isVisible())
        return;
    updateGeometry();
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->invalidate();
    update();
}

double PowerGauge::sectionValue(int section) const
{
    // Reading clamps the index to the nearest section: with three sections, -1 reads the first and
    // 9 the last. The setters ignore such an index instead.
    return m_lSectionValues.at(qBound(0, section, m_lSectionValues.size() - 1));
}

QColor PowerGauge::sectionColor(int section) const
{
    return m_lSectionColors.at(qBound(0, section, m_lSectionColors.size() - 1));
}

void PowerGauge::reset()
{
    // A single section goes back to the start of the scale, several go back to zero;
    // setSectionCount() fills new sections the same way.
    if (m_lSectionValues.size() == 1)
        m_lSectionValues[0] = m_fMin;
    else
        for (double &v : m_lSectionValues)
            v = 0.0;
    repaintIfVisible();
}

void PowerGauge::setMin(int value)
{
    setMin(double(value));
}

void PowerGauge::setMax(int value)
{
    setMax(double(value));
}

// A form sets the minimum before the maximum: a minimum at or above the
// maximum moves the maximum too, keeping the range's width, so that a range
// above the default one loads as the form gives it.
void PowerGauge::setMin(double value)
{
    // From 0 to 100, a minimum of 200 gives 200 to 300, while 40 gives 40 to 100.
    setRange(value, value < m_fMax ? m_fMax : value + range());
}

void PowerGauge::setMax(double value)
{
    // Mirrors setMin(): from 0 to 100, a maximum of -50 gives -150 to -50.
    setRange(value > m_fMin ? m_fMin : value - range(), value);
}

void PowerGauge::setRange(double lo, double hi)
{
    // Not a number or an endless range: no scale could be drawn from it.
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo))
        return;
    m_fMin = lo;
    m_fMax = hi;
    // Keeps the rule of setGrid() that a grid step is no wider than the range: a step of 20
    // becomes 2 when the range shrinks to 0 to 10.
    if (m_fGrid > hi - lo)
        m_fGrid = (hi - lo) / 5;
    // A start outside the new range falls back to its lower end, as setGridStart() would not
    // accept it either.
    if (m_fGridStart < lo || m_fGridStart > hi)
        m_fGridStart = lo;
    updateSize();
    repaintIfVisible();
}

void PowerGauge::setRange(int lo, int hi)
{
    setRange(double(lo), double(hi));
}

void PowerGauge::setValue(double value)
{
    // Stored as given, even outside the scale range.
    m_lSectionValues[0] = value;
    repaintIfVisible();
}

void PowerGauge::setValue(int value)
{
    setValue(double(value));
}

void PowerGauge::setGrid(double grid)
{
    if (!std::isfinite(grid) || grid > range())
        return;
    m_fGrid = grid;
    repaintIfVisible();
}

void PowerGauge::setGridStart(double start)
{
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(start >= m_fMin && start <= m_fMax))
        return;
    m_fGridStart = start;
    repaintIfVisible();
}

void PowerGauge::setPrecision(int precision)
{
    if (precision == m_nPrecision)
        return;
    // -1 stays: Qt then writes its default six decimals.
    m_nPrecision = boundedPrecision(precision, -1);
    updateSize();
    repaintIfVisible();
}

void PowerGauge::setDrawScale(bool draw)
{
    if (draw == m_bDrawScale)
        return;
    m_bDrawScale = draw;
    updateSize();
    // Showing or hiding the scale changes the minimum size, so a repaint alone would leave the
    // widget with its old space.
    invalidateParentLayout();
}

void PowerGauge::setFontScale(const QFont &font)
{
    if (font == m_fontScale)
        return;
    m_fontScale = font;
    updateSize();
    repaintIfVisible();
}

void PowerGauge::setFontValue(const QFont &font)
{
    if (font == m_fontValue)
        return;
    m_fontValue = font;
    // The font matters just for the number drawn on the bar; without it there is nothing to
    // repaint.
    if (m_bDrawValueOnBar)
        repaintIfVisible();
}

void PowerGauge::setColorBkg(const QColor &color)
{
    if (color == m_crBkg)
        return;
    m_crBkg = color;
    repaintIfVisible();
}

void PowerGauge::setColorScale(const QColor &color)
{
    if (color == m_crScale)
        return;
    m_crScale = color;
    repaintIfVisible();
}

void PowerGauge::setColorValue(const QColor &color)
{
    // The value colour is that of section 0, so this and setSectionColor(0, ...) change the same
    // entry.
    if (color == m_lSectionColors.first())
        return;
    m_lSectionColors[0] = color;
    repaintIfVisible();
}

void PowerGauge::setMonochrome(bool monochrome)
{
    if (monochrome == m_bMonochrome)
        return;
    m_bMonochrome = monochrome;
    repaintIfVisible();
}

void PowerGauge::setDrawValueOnBar(bool draw)
{
    if (draw == m_bDrawValueOnBar)
        return;
    m_bDrawValueOnBar = draw;
    repaintIfVisible();
}

void PowerGauge::setUnit(QString unit)
{
    if (unit == m_sUnit)
        return;
    m_sUnit = unit;
    invalidateParentLayout();
}

void PowerGauge::setSectionCount(int count)
{
    count = boundedCount(count, WidgetCount::GaugeSections);
    if (count < 1 || count == m_lSectionValues.size())
        return;
    // A new count discards all values and colours; the current count returns above and keeps them.
    // Both lists are rebuilt together so that one index fits both. The ninth section, index 8,
    // starts over with blue.
    m_lSectionValues.clear();
    m_lSectionColors.clear();
    for (int i = 0; i < count; ++i) {
        m_lSectionValues.append(count == 1 ? m_fMin : 0.0);
        m_lSectionColors.append(QColor(SectionPalette[i % 8]));
    }
    repaintIfVisible();
}

void PowerGauge::setSectionValue(int section, int value)
{
    setSectionValue(section, double(value));
}

void PowerGauge::setSectionValue(int section, double value)
{
    if (section < 0 || section >= m_lSectionValues.size())
        return;
    m_lSectionValues[section] = value;
    repaintIfVisible();
}

void PowerGauge::setSectionValues(const QList<int> &values)
{
    // A list of another length is ignored as a whole, so values are not set for some sections and
    // left old in others.
    if (values.size() != m_lSectionValues.size())
        return;
    // Copied one by one because a list of int cannot be assigned to a list of double.
    for (int i = 0; i < values.size(); ++i)
        m_lSectionValues[i] = values.at(i);
    repaintIfVisible();
}

void PowerGauge::setSectionValues(const QList<double> &values)
{
    if (values.size() != m_lSectionValues.size())
        return;
    m_lSectionValues = values;
    repaintIfVisible();
}

void PowerGauge::setSectionColor(int section, const QColor &color)
{
    if (section < 0 || section >= m_lSectionColors.size() || color == m_lSectionColors.at(section))
        return;
    m_lSectionColors[section] = color;
    repaintIfVisible();
}

void PowerGauge::setSectionColors(const QList<QColor> &colors)
{
    if (colors.size() != m_lSectionColors.size())
        return;
    m_lSectionColors = colors;
    repaintIfVisible();
}

QSize PowerGauge::sizeHint() const
{
    // The preferred size equals the minimum. It is computed on each call, so a layout sees a
    // changed unit or scale as soon as it asks again.
    return calculateMinSize();
}

QSize PowerGauge::minimumSizeHint() const
{
    return calculateMinSize();
}
