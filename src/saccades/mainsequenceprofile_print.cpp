// Printing and screenshots of the main sequence diagram.

#include "companionwindows.h"
#include "dialogseam.h"
#include "mainsequenceprofile.h"
#include "plotdeck4/curveplot.h"
#include "plotoutput.h"
#include "printoutput.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

using namespace MainSequence;

// Works in stages: printer and information text, page measures, a check that the plot fits, then
// the painting. The two flags keep three endings apart: printed, refused (refusePageTooSmall has
// already shown its warning) and failed, which is the one ending this method warns about itself.
void MainSequenceProfile::on_buttonPrint_clicked()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCreator(QStringLiteral("VexaManager::SaccadeCenter::MainSequenceDiagram"));
    printer.setDocName(tr("Main sequence diagram"));
    printer.setFromTo(1, 1);
    QString information;
    if (!PlotOutput::askPrinter(
            this, &printer, tr("Enter information text you want to be added on printing output"),
            &information))
        return;

    // Built only after the dialog was accepted, because the output has to work with the printer
    // the user settled on.
    PrintOutput output(printer);
    bool printed = output.isReady();
    bool refused = false;
    if (printed) {
        // Laid out on the page as it is drawn (a printer's queue gets a PDF).
        const int resolution = printer.resolution();
        // askPrinter puts the printer in full page mode, so the margins are not taken off by the
        // printer and are worked into the layout by hand. A page 7000 pixels wide with margins of
        // 200 on each side leaves a width of 6600, starting at x = 200.
        const QPageLayout layout = printer.pageLayout();
        const QMargins margins = layout.marginsPixels(resolution);
        // The page rectangle inside the margins, whatever the page mode.
        const int width
            = layout.fullRectPixels(resolution).width() - margins.left() - margins.right();
        // Comes before painter.begin, so that a refused page starts no document. It gets the same
        // measures as printPage below; if the two calls differed, the check would judge another
        // layout than the one drawn.
        refused = refusePageTooSmall(printer, margins.left(), margins.top(), width,
                                     printer.height(), information);
        QPainter painter;
        printed = !refused && painter.begin(&printer);
        if (printed) {
            printPage(painter, margins.left(), margins.top(), width, printer.height(), information);
            // The painter has to end first, as that finishes the document, and a failed end()
            // skips the commit.
            printed = painter.end() && output.commit();
        }
    }
    // Runs after a refusal or a failure too, since even the size check changes the title, and
    // perhaps the look, of the plot on screen.
    CompanionWindows::relayout(m_pPlot);
    if (!printed && !refused)
        DialogSeam::warningWithDetail(this, windowTitle(),
                                      tr("The main sequence diagram could not be printed."),
                                      output.reason());
}

// Appends to the title the plot has at that moment, so call it while the plot still carries its
// own title. After setTitle(printedTitle()) a second call would add the eyes twice.
QString MainSequenceProfile::printedTitle() const
{
    const QString title = m_pPlot->title();
    if (!m_bBinocular)
        return title;
    QString eyes;
    if (radioAll->isChecked())
        eyes = tr("both eye saccades");
    else if (radioLeft->isChecked())
        eyes = tr("only left eye saccades");
    else
        eyes = tr("only right eye saccades");
    return title + QStringLiteral(" - ") + eyes;
}

// A rehearsal of printPage: it puts the plot in the print look and title, measures, and puts both
// back before returning, whatever the result.
bool MainSequenceProfile::refusePageTooSmall(const QPrinter &printer, int marginLeft, int marginTop,
                                             int width, int pageHeight, const QString &information)
{
    // In the look it is printed in.
    if (m_bCustomPrintScheme)
        applyLook(m_schemePrint);
    // The font is measured for the printer, not the screen, so the header lines get the height
    // that printPage later takes from its painter.
    const PageLayout page
        = pageLayout(marginLeft, marginTop, width, pageHeight,
                     QFontMetrics(m_pPlot->axisFont(), &printer).height(), !information.isEmpty());
    // With the title it is printed with, whole.
    const QString title = m_pPlot->title();
    // leastOf reads the title from the plot itself, so the longer printed title must be in place
    // during the measurement.
    m_pPlot->setTitle(printedTitle());
    const bool refused = PlotOutput::refusePageTooSmall(
        this, printer, page.plot, PlotOutput::leastOf(m_pPlot, printer, page.plot.width()));
    m_pPlot->setTitle(title);
    if (m_bCustomPrintScheme)
        applyLook(m_schemeScreen);
    return refused;
}

void MainSequenceProfile::printPage(QPainter &painter, int marginLeft, int marginTop, int width,
                                    int pageHeight, const QString &information)
{
    const int dpi = painter.device()->logicalDpiX();
    if (m_bCustomPrintScheme) {
        applyLook(m_schemePrint);
        // The plot widens every pen by the page's resolution over the
        // screen's as it prints: narrow the dots by as much, so that they
        // reach the page 1 mm and 3 mm wide.
        const double scale = plotPrintScale(dpi, m_pPlot->logicalDpiX());
        // With 1200 dpi on paper and 96 dpi on screen the scale is 12.5: a dot of 1 mm is about
        // 47.2 page pixels, is set here as about 3.78, and the plot widens it back to 47.2.
        applyCurvePens(m_penPrintLeft.color(), m_penPrintRight.color(), m_penPrintSelected.color(),
                       dataDots(dpi) / scale, selectionDots(dpi) / scale);
    }

    // Set before the layout, which takes the height of the header lines from this font.
    painter.setFont(m_pPlot->axisFont());
    const PageLayout page = pageLayout(marginLeft, marginTop, width, pageHeight,
                                       painter.fontMetrics().height(), !information.isEmpty());
    PlotOutput::drawHeaderLine(painter, page.saccadesLine,
                               tr("Saccades file: %1").arg(m_sSaccFileName));
    PlotOutput::drawHeaderLine(painter, page.dataLine,
                               tr("Vexa data file: %1").arg(m_sDataFileName));
    // The same condition was given to pageLayout, and the two must agree for the line to have a
    // place on the page.
    if (!information.isEmpty())
        PlotOutput::drawHeaderLine(painter, page.informationLine,
                                   tr("Information: %1").arg(information));

    const QString title = m_pPlot->title();
    m_pPlot->setTitle(printedTitle());
    m_pPlot->print(painter, page.plot, 1.0);
    m_pPlot->setTitle(title);

    // The frame is drawn after the plot, so that the plot cannot paint over it; without a brush
    // the rectangle leaves the plot visible.
    painter.setPen(
        QPen(QBrush(Qt::black), frameWidth(dpi), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(page.plot);

    // Undoes both changes made at the top, look and pens, because the plot printed is the very one
    // shown in the dialog.
    if (m_bCustomPrintScheme) {
        applyLook(m_schemeScreen);
        applyScreenPens();
    }
}

void MainSequenceProfile::on_buttonScreenshot_clicked()
{
    static const char context[] = "MainSequenceProfile";
    const QString fileName = PlotOutput::screenshotFile(
        this, context, tr("Enter output file name and type"), m_sDataFileName, m_sSaccFileName,
        QStringLiteral("main sequence profile"),
        tr("The file %1 holds the saccades or the eye signals shown here "
           "and is not overwritten."),
        &m_sScreenshotFormat);
    if (fileName.isEmpty())
        return;

    QSize needed;
    QString reason;
    // The size check and the drawing callback use the live plot, so the picture has the screen
    // look. needed and reason are filled only for the outcomes that warnScreenshot explains with
    // them.
    const PlotPicture::Drawn drawn = PlotOutput::writeScreenshot(
        m_sizeScreenshot, m_schemeScreen.bkg(), PlotOutput::leastSize(m_pPlot),
        [this](QPainter &painter) {
            m_pPlot->print(painter, QRect(QPoint(0, 0), m_sizeScreenshot), 1.0);
        },
        fileName, m_sScreenshotFormat, &needed, &reason);
    CompanionWindows::relayout(m_pPlot);
    PlotOutput::warnScreenshot(this, drawn, m_sizeScreenshot, needed,
                               tr("Cannot write file %1").arg(fileName), reason);
}
