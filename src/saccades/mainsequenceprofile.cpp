/*
 * Shows a saccade list as a point diagram in a dialog and lets the user pick a saccade by clicking
 * near its point. The constructor creates all curves once; setSaccades then fills the data curves,
 * and later choices of axis or eye only change ranges, titles and draw flags. Control runs from
 * setSaccades to onAxisSelected, which sets the ranges and ends in onSaccSelected, which sets the
 * flags. The stored list, the binocular flag and the milliseconds per sample belong together,
 * since clicks and selection curves recompute points from them.
 */
#include "mainsequenceprofile.h"

#include "companionwindows.h"
#include "plotdeck4/curveplot.h"
#include "vexasaccheader.h"

#include <QApplication>
#include <QButtonGroup>

using namespace MainSequence;

namespace {

// Curve names in drawing order; they name the curves, they are not shown.
const char *const curveNames[CurveCount] = {
    "Velocity",
    "Duration",
    "Velocity left eye saccades",
    "Duration left eye saccades",
    "Velocity right eye saccades",
    "Duration right eye saccades",
    "Selection",
    "Selection left",
    "Selection right",
    "Selection",
    "Selection left",
    "Selection right",
};

// The pen's width is the dot size: with a square cap, a point drawn with it becomes a square that
// wide.
QPen dotPen(const QColor &color, double width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Works on a copy, so the caller's colour keeps its own alpha; 128 of 255 is about half.
QColor halfTransparent(QColor color)
{
    color.setAlpha(128);
    return color;
}

} // namespace

MainSequenceProfile::MainSequenceProfile(QWidget *parent)
    : QDialog(parent)
    , m_nSelected(-1)
    , m_fMsPerSample(1.0)
    , m_bBinocular(false)
    , m_fAmplitudeMax(0.0)
    , m_fPeakVelocityMax(0.0)
    , m_fDurationMax(0.0)
    , m_bCustomPrintScheme(false)
{
    // Creates the form's widgets, so it must run before anything below touches the plot or the
    // radio buttons.
    setupUi(this);
    m_pPlot->setTitle(tr("Main sequence diagram"));
    m_pPlot->setHorzTitle(tr("Amplitude [deg]"));
    m_pPlot->setVertTitle(tr("Peak velocity [deg/s]"));
    m_pPlot->setScaleType(CurvePlot::ScaleFixed);

    // Listed in CurveIndex order, which curveNames and curveIds must share: the loop pairs names
    // and members by position, and later code finds curves by the same index.
    int *const ids[CurveCount]
        = {&m_nCurveVelocity,     &m_nCurveDuration,        &m_nCurveVelocityLeft,
           &m_nCurveDurationLeft, &m_nCurveVelocityRight,   &m_nCurveDurationRight,
           &m_nCurveSelVelocity,  &m_nCurveSelVelocityLeft, &m_nCurveSelVelocityRight,
           &m_nCurveSelDuration,  &m_nCurveSelDurationLeft, &m_nCurveSelDurationRight};
    for (int c = 0; c < CurveCount; ++c) {
        *ids[c] = m_pPlot->addCurve(QString::fromLatin1(curveNames[c]));
        m_pPlot->curve(*ids[c])->setStyle(Curve::StylePoints, QChar(), QApplication::font());
    }
    // Without tracking, Qt reports moves only while a button is held, and the readout would not
    // follow the bare pointer.
    m_pPlot->setMouseTracking(true);
    setSchemes(m_schemeScreen, m_schemeScreen, false);

    connect(m_pPlot, &CurvePlot::mouseMove, this, &MainSequenceProfile::onMouseMove);
    connect(m_pPlot, &CurvePlot::mouseRelease, this, &MainSequenceProfile::onMouseRelease);

    m_pAxisGroup = new QButtonGroup(this);
    // The button ids are the enum values, so the slots receive the choice itself without a lookup.
    m_pAxisGroup->addButton(radioVerticalAxisPeakVelocity, AxisPeakVelocity);
    m_pAxisGroup->addButton(radioVerticalAxisDuration, AxisDuration);
    connect(m_pAxisGroup, &QButtonGroup::idClicked, this, &MainSequenceProfile::onAxisSelected);
    m_pEyeGroup = new QButtonGroup(this);
    m_pEyeGroup->addButton(radioAll, EyesBoth);
    m_pEyeGroup->addButton(radioLeft, EyeLeft);
    m_pEyeGroup->addButton(radioRight, EyeRight);
    connect(m_pEyeGroup, &QButtonGroup::idClicked, this, &MainSequenceProfile::onSaccSelected);

    m_sScreenshotFormat = QStringLiteral("PNG");
    m_sizeScreenshot = QSize(1600, 1200);
}

MainSequenceProfile::~MainSequenceProfile() = default;

// Gathers the id members into an array indexed by CurveIndex; an entry out of order would give one
// curve the data, pen or draw flag of another.
std::array<int, CurveCount> MainSequenceProfile::curveIds() const
{
    return {m_nCurveVelocity,     m_nCurveDuration,        m_nCurveVelocityLeft,
            m_nCurveDurationLeft, m_nCurveVelocityRight,   m_nCurveDurationRight,
            m_nCurveSelVelocity,  m_nCurveSelVelocityLeft, m_nCurveSelVelocityRight,
            m_nCurveSelDuration,  m_nCurveSelDurationLeft, m_nCurveSelDurationRight};
}

// Only the screen scheme is applied to the plot here; the print scheme and its flag are just
// stored.
void MainSequenceProfile::setSchemes(const CurvePlotScheme &screen, const CurvePlotScheme &print,
                                     bool customPrintScheme)
{
    m_schemeScreen = screen;
    m_schemePrint = print;
    m_bCustomPrintScheme = customPrintScheme;
    applyLook(m_schemeScreen);
    m_pPlot->update();
}

void MainSequenceProfile::applyLook(const CurvePlotScheme &scheme)
{
    CompanionWindows::applyLook(m_pPlot, scheme);
}

// Only the selection's colour is replaced by a half-transparent one; its width is kept, because
// applyScreenPens derives the dot size from it.
void MainSequenceProfile::setPens(const QPen &left, const QPen &right, const QPen &selected)
{
    m_penLeft = left;
    m_penRight = right;
    m_penSelected = selected;
    m_penSelected.setColor(halfTransparent(selected.color()));
    applyScreenPens();
    m_pPlot->update();
}

// Stores the pens without touching the curves, so the screen keeps its look.
void MainSequenceProfile::setPrintPens(const QPen &left, const QPen &right, const QPen &selected)
{
    m_penPrintLeft = left;
    m_penPrintRight = right;
    m_penPrintSelected = selected;
    m_penPrintSelected.setColor(halfTransparent(selected.color()));
}

void MainSequenceProfile::applyScreenPens()
{
    // The dot size of both eyes follows the right eye's pen.
    applyCurvePens(m_penLeft.color(), m_penRight.color(), m_penSelected.color(),
                   screenDots(m_penRight.width()), screenDots(m_penSelected.width()));
}

void MainSequenceProfile::applyCurvePens(const QColor &left, const QColor &right,
                                         const QColor &selected, double dataDots,
                                         double selectionDots)
{
    const std::array<int, CurveCount> ids = curveIds();
    for (int c = 0; c < CurveCount; ++c) {
        QPen pen;
        // Relies on the enum placing every selection curve from CurveSelVelocity on. The last
        // branch serves the right eye and also the two curves of the Main block, which therefore
        // take the right eye's colour.
        if (c >= CurveSelVelocity)
            pen = dotPen(selected, selectionDots);
        else if (c == CurveVelocityLeft || c == CurveDurationLeft)
            pen = dotPen(left, dataDots);
        else
            pen = dotPen(right, dataDots);
        m_pPlot->curve(ids[c])->setPen(pen);
    }
}

void MainSequenceProfile::setSaccades(const VexaSaccHeader &header,
                                      const QList<VexaSaccade> &saccades, int current,
                                      bool binocular)
{
    m_listSaccades = saccades;
    // An index outside the list becomes -1, so updateSelectionCurves can use the stored one with
    // at() unchecked.
    m_nSelected = current >= 0 && current < saccades.size() ? current : -1;
    m_bBinocular = binocular;
    // Must be set before the diagram is built, which scales durations by it.
    m_fMsPerSample = header.msPerSample();
    m_pPlot->setHorzTitle(tr("Amplitude [deg]"));

    Diagram d = diagram(m_listSaccades, m_bBinocular, m_fMsPerSample);
    m_fAmplitudeMax = d.amplitudeMax;
    m_fPeakVelocityMax = d.peakVelocityMax;
    m_fDurationMax = d.durationMax;
    const std::array<int, CurveCount> ids = curveIds();
    for (int c = 0; c < CurveSelVelocity; ++c) {
        Table &t = d.tables[c];
        if (!t.x.isEmpty())
            m_pPlot->curve(ids[c])->setData(t.x.data(), t.x.data() + t.x.size(), t.y.data(),
                                            t.y.data() + t.y.size());
    }
    frameBinocular->setVisible(m_bBinocular);
    // Called directly because idClicked reports clicks only, and after the three maxima are
    // stored, since the ranges are taken from them.
    onAxisSelected(radioVerticalAxisPeakVelocity->isChecked() ? AxisPeakVelocity : AxisDuration);
    updateSelectionCurves();
}

Axis MainSequenceProfile::shownAxis() const
{
    return radioVerticalAxisPeakVelocity->isChecked() ? AxisPeakVelocity : AxisDuration;
}

// The right eye is the fallback when neither of the other two buttons is checked.
int MainSequenceProfile::shownEye() const
{
    if (radioAll->isChecked())
        return EyesBoth;
    return radioLeft->isChecked() ? EyeLeft : EyeRight;
}

// The ranges are set twice: first to the bare extents, so that adjustGrid works on them, then with
// their ends rounded up to the resulting grid steps. With a largest amplitude of 18.3 and a step
// of 5, the horizontal axis ends at 18.3 first and then at 20.
void MainSequenceProfile::onAxisSelected(int id)
{
    const bool velocity = id == AxisPeakVelocity;
    m_pPlot->setVertTitle(velocity ? tr("Peak velocity [deg/s]") : tr("Duration [ms]"));
    const double horz = axisExtent(m_fAmplitudeMax);
    const double vert = axisExtent(velocity ? m_fPeakVelocityMax : m_fDurationMax);
    m_pPlot->setHorzMinMax(0.0, horz);
    m_pPlot->setVertMinMax(0.0, vert);
    m_pPlot->adjustGrid();
    m_pPlot->setHorzMax(axisEnd(horz, m_pPlot->horzGrid()));
    m_pPlot->setVertMax(axisEnd(vert, m_pPlot->vertGrid()));
    // The draw flags depend on the axis as well as the eye, so they are renewed here; this also
    // repaints the plot.
    onSaccSelected(shownEye());
}

void MainSequenceProfile::onSaccSelected(int eye)
{
    // Left uninitialized because it is read only when curvesDrawn returns true, and then every
    // entry has been set.
    std::array<bool, CurveCount> drawn;
    if (curvesDrawn(eye, shownAxis() == AxisPeakVelocity, &drawn)) {
        const std::array<int, CurveCount> ids = curveIds();
        for (int c = 0; c < CurveCount; ++c)
            m_pPlot->curve(ids[c])->setDraw(drawn[c]);
    }
    m_pPlot->update();
}

void MainSequenceProfile::onMouseMove(int x, int y)
{
    // Pointer pixels are converted to scale values first; outside the ranges the readout is empty,
    // which clears the label.
    labelAxisValues->setText(readout(m_pPlot->horzScaleValue(x), m_pPlot->vertScaleValue(y),
                                     m_pPlot->horzMin(), m_pPlot->horzMax(), m_pPlot->vertMin(),
                                     m_pPlot->vertMax(), shownAxis()));
}

void MainSequenceProfile::onMouseRelease(int x, int y, Qt::MouseButton button,
                                         Qt::KeyboardModifiers)
{
    if (button != Qt::LeftButton)
        return;
    const Nearest n = nearest(
        m_listSaccades, m_bBinocular, shownAxis(), m_fMsPerSample,
        [this](double hx, double vy) {
            // Distances are measured in pixels under the current ranges, because degrees and the
            // vertical unit cannot be combined into one distance.
            return QPoint(m_pPlot->horzScalePoints(hx), m_pPlot->vertScalePoints(vy));
        },
        QPoint(x, y));
    // The position is tested first: with no point found the distance is still 0 and would pass as
    // a hit. A click too far from every point drops the selection.
    m_nSelected = n.position >= 0 && selects(n.squaredDistance, physicalDpiX()) ? n.position : -1;
    updateSelectionCurves();
}

void MainSequenceProfile::updateSelectionCurves()
{
    const std::array<int, CurveCount> ids = curveIds();
    // Cleared before filling, so that a dropped selection, or a point that is not finite, leaves
    // no old dot behind.
    for (int c = CurveSelVelocity; c < CurveCount; ++c)
        m_pPlot->curve(ids[c])->clearData();
    if (m_nSelected >= 0) {
        const VexaSaccade &s = m_listSaccades.at(m_nSelected);
        for (const int block : shownBlocks(m_bBinocular)) {
            // Both axes are filled whichever is shown, so switching the axis needs only new draw
            // flags. A binocular saccade thus sets up to four curves, two eyes on two axes.
            for (const Axis axis : {AxisPeakVelocity, AxisDuration}) {
                double x, y;
                if (pointOf(s.eyes[block], axis, m_fMsPerSample, &x, &y))
                    m_pPlot->curve(ids[selectionCurve(block, axis)])->setData(&x, &y, 1);
            }
        }
    }
    m_pPlot->update();
}
