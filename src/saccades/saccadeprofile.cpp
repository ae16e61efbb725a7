// The saccade profile window: construction, looks and pens, and the mouse
// slots of the eight plots.

#include "saccadeprofile.h"

#include "companionwindows.h"
#include "plotdeck4/curveplot.h"

// Sets up the eight plots of the dialog, keeps the looks and pens, and forwards the mouse events
// of the plots. The plots lie in two arrays with the same order of kinds, so plotAt() reaches the
// right eye's at 0 to 3 and the left eye's at 4 to 7. The schemes and pens kept here are read
// later when curves are added, selected or printed. Pens therefore have to be set before
// setSaccades(), which gives each curve its pen as it is added.
SaccadeProfile::SaccadeProfile(QWidget *parent)
    : QDialog(parent)
    , m_nCurrent(-1)
    , m_bBinocular(false)
    , m_bUseCustomPrintScheme(false)
    , m_sScreenshotFormat(QStringLiteral("PNG"))
    , m_screenshotSize(1600, 1200)
{
    // Has to run first, since the arrays below copy the plot pointers it creates. The mouse and
    // button slots are tied to their widgets by their on_object_signal names, so renaming a widget
    // or a slot alone breaks the link without a compile error.
    setupUi(this);
    // Both arrays keep the order position, velocity, phase, XY, because setRangesAndTitles() and
    // plotMouseMove() index them by kind.
    m_pPlotsRight = {plotPosition, plotVelocity, plotPhase, plotXY};
    m_pPlotsLeft = {plotPositionLeft, plotVelocityLeft, plotPhaseLeft, plotXYLeft};

    const QString time = tr("Time") + QLatin1String(" [ms]");
    plotPosition->setTitle(tr("Right eye position profile"));
    plotPositionLeft->setTitle(tr("Left eye position profile"));
    plotVelocity->setTitle(tr("Right eye velocity profile"));
    plotVelocityLeft->setTitle(tr("Left eye velocity profile"));
    plotPhase->setTitle(tr("Right eye phase profile"));
    plotPhaseLeft->setTitle(tr("Left eye phase profile"));
    plotXY->setTitle(tr("Right eye XY profile"));
    plotXYLeft->setTitle(tr("Left eye XY profile"));
    // Position and velocity titles carry no unit yet; setRangesAndTitles() replaces them once
    // curves are there. The time title stays as set here.
    for (CurvePlot *plot : {plotPosition, plotPositionLeft}) {
        plot->setHorzTitle(time);
        plot->setVertTitle(tr("Position"));
        plot->setVertPrecision(1);
    }
    for (CurvePlot *plot : {plotVelocity, plotVelocityLeft}) {
        plot->setHorzTitle(time);
        plot->setVertTitle(tr("Velocity"));
    }
    for (CurvePlot *plot : {plotPhase, plotPhaseLeft}) {
        plot->setHorzTitle(tr("Position"));
        plot->setVertTitle(tr("Velocity"));
        plot->setHorzPrecision(1);
    }
    for (CurvePlot *plot : {plotXY, plotXYLeft}) {
        plot->setHorzTitle(tr("Position X"));
        plot->setVertTitle(tr("Position Y"));
        plot->setPrecision(1, 1);
    }
    for (int p = 0; p < 8; ++p) {
        CurvePlot *plot = plotAt(p);
        plot->setScaleType(CurvePlot::ScaleFixed);
        // Without tracking, Qt reports moves only while a button is held, and the readout would
        // not follow a hovering pointer.
        plot->setMouseTracking(true);
        plot->setFastDrawing(false);
    }
    // Gives the plots a look before the opener passes its own. With false as the last argument,
    // printing keeps the screen look.
    setSchemes(m_screenScheme, m_screenScheme, false);
}

SaccadeProfile::~SaccadeProfile() = default;

void SaccadeProfile::setSchemes(const CurvePlotScheme &screen, const CurvePlotScheme &print,
                                bool useCustomPrintScheme)
{
    m_bUseCustomPrintScheme = useCustomPrintScheme;
    m_screenScheme = screen;
    m_printScheme = print;
    // Runs over all eight plots, not plotsInUse(): before setSaccades() the window counts as
    // one-eyed, and the left-eye plots would be missed. The print look is only kept until a page
    // is printed.
    for (int p = 0; p < 8; ++p)
        CompanionWindows::applyLook(plotAt(p), m_screenScheme);
}

void SaccadeProfile::setPens(const QPen &left, const QPen &right, const QPen &selected)
{
    // Only stored: no curve changes its pen here. addCurves() and penSaccade() hand these pens
    // out.
    m_penLeft = left;
    m_penRight = right;
    m_penSelected = selected;
}

void SaccadeProfile::setPrintPens(const QPen &left, const QPen &right, const QPen &selected)
{
    // Used only while printing with the custom print scheme; otherwise the page shows the screen
    // pens.
    m_printPenLeft = left;
    m_printPenRight = right;
    m_printPenSelected = selected;
}

void SaccadeProfile::on_plotPosition_mouseMove(int x, int y)
{
    // The move slots differ only in the plot they pass on; plotMouseMove() works out the kind, and
    // so the units, from that pointer.
    plotMouseMove(plotPosition, x, y);
}

void SaccadeProfile::on_plotVelocity_mouseMove(int x, int y)
{
    plotMouseMove(plotVelocity, x, y);
}

void SaccadeProfile::on_plotPhase_mouseMove(int x, int y)
{
    plotMouseMove(plotPhase, x, y);
}

void SaccadeProfile::on_plotXY_mouseMove(int x, int y)
{
    plotMouseMove(plotXY, x, y);
}

void SaccadeProfile::on_plotPositionLeft_mouseMove(int x, int y)
{
    plotMouseMove(plotPositionLeft, x, y);
}

void SaccadeProfile::on_plotVelocityLeft_mouseMove(int x, int y)
{
    plotMouseMove(plotVelocityLeft, x, y);
}

void SaccadeProfile::on_plotPhaseLeft_mouseMove(int x, int y)
{
    plotMouseMove(plotPhaseLeft, x, y);
}

void SaccadeProfile::on_plotXYLeft_mouseMove(int x, int y)
{
    plotMouseMove(plotXYLeft, x, y);
}

void SaccadeProfile::on_plotPosition_mouseRelease(int x, int y, Qt::MouseButton button,
                                                  Qt::KeyboardModifiers)
{
    // The release slots pass the button on, as only the left one selects, and drop the keyboard
    // modifiers.
    plotMouseRelease(plotPosition, x, y, button);
}

void SaccadeProfile::on_plotVelocity_mouseRelease(int x, int y, Qt::MouseButton button,
                                                  Qt::KeyboardModifiers)
{
    plotMouseRelease(plotVelocity, x, y, button);
}

void SaccadeProfile::on_plotPhase_mouseRelease(int x, int y, Qt::MouseButton button,
                                               Qt::KeyboardModifiers)
{
    plotMouseRelease(plotPhase, x, y, button);
}

void SaccadeProfile::on_plotXY_mouseRelease(int x, int y, Qt::MouseButton eButton,
                                            Qt::KeyboardModifiers)
{
    plotMouseRelease(plotXY, x, y, eButton);
}

void SaccadeProfile::on_plotPositionLeft_mouseRelease(int x, int y, Qt::MouseButton button,
                                                      Qt::KeyboardModifiers)
{
    plotMouseRelease(plotPositionLeft, x, y, button);
}

void SaccadeProfile::on_plotVelocityLeft_mouseRelease(int x, int y, Qt::MouseButton button,
                                                      Qt::KeyboardModifiers)
{
    plotMouseRelease(plotVelocityLeft, x, y, button);
}

void SaccadeProfile::on_plotPhaseLeft_mouseRelease(int x, int y, Qt::MouseButton button,
                                                   Qt::KeyboardModifiers)
{
    plotMouseRelease(plotPhaseLeft, x, y, button);
}

void SaccadeProfile::on_plotXYLeft_mouseRelease(int x, int y, Qt::MouseButton eButton,
                                                Qt::KeyboardModifiers)
{
    plotMouseRelease(plotXYLeft, x, y, eButton);
}
