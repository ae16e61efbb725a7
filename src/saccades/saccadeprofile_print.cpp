// Printing and screenshots of the saccade profile window.

#include "companionwindows.h"
#include "dialogseam.h"
#include "mainsequence.h"
#include "plotdeck4/curveplot.h"
#include "plotoutput.h"
#include "printoutput.h"
#include "saccadeprofile.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

// ScreenshotFiles translates its filters in the context of the window that
// offers them; these markers put them into this window's.
[[maybe_unused]] const char *const filterTexts[] = {
    QT_TRANSLATE_NOOP("SaccadeProfile", "Portable Network Graphic (*.png)"),
    QT_TRANSLATE_NOOP("SaccadeProfile", "JPEG file (*.jpg)"),
    QT_TRANSLATE_NOOP("SaccadeProfile", "Microsoft Windows bitmap (*.bmp)"),
    QT_TRANSLATE_NOOP("SaccadeProfile", "XWindows bitmap (*.xpm)"),
};

} // namespace

// Prints the plots of the tab shown, or saves them as a picture, with the left eye's plot beside
// the right one's when both are in use. Both ways draw the window's own plot widgets through
// print(), so printing with a custom scheme dresses those widgets for the page and restores them
// afterwards. applyCurvePens() serves both steps: it gives all curves of a plot the normal pen,
// then the current one the selected pen. shownKind() picks the plots for both.
void SaccadeProfile::applyCurvePens(int p, const QPen &normal, const QPen &selected)
{
    CurvePlot *plot = plotAt(p);
    for (int n = 0; n < plot->curveCount(); ++n)
        plot->curveAt(unsigned(n))->setPen(normal);
    if (m_nCurrent != -1) {
        auto curve = plot->curve(m_curveIds[p].value(m_nCurrent, -1));
        if (curve != plot->curveListEnd())
            curve->setPen(selected);
    }
}

int SaccadeProfile::shownKind() const
{
    const int tab = tabProfile->currentIndex();
    // Tabs 0 to 2 give their own number; 3, anything higher and -1 for no tab all give 3, so the
    // result is always a valid index into the plot arrays.
    return tab >= 0 && tab < 3 ? tab : 3;
}

void SaccadeProfile::on_buttonPrint_clicked()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCreator(tr("VexaManager - SaccadeProfile module"));
    printer.setDocName(tr("Saccade profile"));
    // In Qt, 0 for both ends means the whole document.
    printer.setFromTo(0, 0);
    QString information;
    if (!PlotOutput::askPrinter(
            this, &printer, tr("Enter information text you want to be added on printing output"),
            &information))
        return;

    const int t = shownKind();
    CurvePlot *right = m_pPlotsRight[t];
    CurvePlot *left = m_pPlotsLeft[t];
    // isHidden() tells whether the plot itself was hidden, whatever the state of the windows
    // around it, so it stays false for a left-eye plot in use.
    const bool both = !left->isHidden();

    // From here on there must be no early return: the screen look and pens are put back only
    // further down.
    if (m_bUseCustomPrintScheme) {
        CompanionWindows::applyLook(right, m_printScheme);
        CompanionWindows::applyLook(left, m_printScheme);
        applyCurvePens(t, m_printPenRight, m_printPenSelected);
        // Adding 4 turns the kind into the index of the left-eye plot. With one eye that plot has
        // no curves and nothing is changed.
        applyCurvePens(t + 4, m_printPenLeft, m_printPenSelected);
    }

    PrintOutput output(printer);
    // Two flags keep the outcomes apart: a page refused as too small must not also bring up the
    // general failure message.
    bool printed = output.isReady();
    bool refused = false;
    if (printed) {
        // Laid out on the page as it is drawn (a printer's queue gets a PDF).
        const int resolution = printer.resolution();
        const QPageLayout layout = printer.pageLayout();
        const QMargins margins = layout.marginsPixels(resolution);
        const QRect page = layout.fullRectPixels(resolution);
        const int width = page.width() - margins.left() - margins.right();
        MainSequence::PageLayout lines = MainSequence::pageLayout(
            margins.left(), margins.top(), width, page.height(),
            QFontMetrics(right->axisFont(), &printer).height(), !information.isEmpty());
        // The plots stay above the bottom margin.
        lines.plot.setBottom(page.height() - margins.bottom() - 1);
        const QRect &area = lines.plot;
        QList<QRect> frames;
        if (both) {
            // Both frames include the column at half, so they share one dividing line. With
            // area.left() 100 and width 1000 that column is 600.
            const int half = area.left() + width / 2;
            frames << QRect(QPoint(area.left(), area.top()), QPoint(half, area.bottom()))
                   << QRect(QPoint(half, area.top()), area.bottomRight());
        } else {
            frames << area;
        }
        const QSize least = both ? PlotOutput::leastSideBySide(left, right, printer, area.width())
                                 : PlotOutput::leastOf(right, printer, area.width());
        refused = PlotOutput::refusePageTooSmall(this, printer, area, least);
        QPainter painter;
        // The painter is not started on a refused page, so nothing is drawn.
        printed = !refused && painter.begin(&printer);
        if (printed) {
            // The same font that gave the line height for the layout above, so the header lines
            // fit their places.
            painter.setFont(right->axisFont());
            PlotOutput::drawHeaderLine(painter, lines.saccadesLine,
                                       tr("Saccades file")
                                           + QStringLiteral(": %1").arg(m_sSaccFile));
            PlotOutput::drawHeaderLine(painter, lines.dataLine,
                                       tr("Vexa data file")
                                           + QStringLiteral(": %1").arg(m_sDataFile));
            if (!information.isEmpty())
                PlotOutput::drawHeaderLine(painter, lines.informationLine,
                                           tr("Information")
                                               + QStringLiteral(": %1").arg(information));
            if (both)
                left->print(painter, frames.at(0), 1.0);
            // The last frame is the right half with two eyes and the only frame with one.
            right->print(painter, frames.constLast(), 1.0);
            // Frames are drawn after the plots, so these do not cover the lines; without a brush
            // the rectangles leave the plots visible.
            painter.setPen(QPen(QBrush(Qt::black), MainSequence::frameWidth(printer.logicalDpiX()),
                                Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            for (const QRect &frame : frames)
                painter.drawRect(frame);
            // Painting has to end before the output is committed, and a failed end() skips the
            // commit.
            printed = painter.end() && output.commit();
        }
    }

    // Undoes the print look whether the page was printed, refused or failed.
    if (m_bUseCustomPrintScheme) {
        CompanionWindows::applyLook(right, m_screenScheme);
        CompanionWindows::applyLook(left, m_screenScheme);
        applyCurvePens(t, m_penRight, m_penSelected);
        applyCurvePens(t + 4, m_penLeft, m_penSelected);
    }
    CompanionWindows::relayout(right);
    CompanionWindows::relayout(left);
    if (!printed && !refused)
        DialogSeam::warningWithDetail(
            this, windowTitle(), tr("The saccade profile could not be printed."), output.reason());
}

void SaccadeProfile::on_buttonScreenshot_clicked()
{
    // Must match the context in the filterTexts markers, or the filters' translations would not be
    // found.
    static const char context[] = "SaccadeProfile";
    const int t = shownKind();
    const QString kinds[]
        = {tr("position plot"), tr("velocity plot"), tr("phase plot"), tr("XY plot")};
    // The format is passed by pointer so that the choice can be kept; the opener reads it back
    // through screenshotFormat().
    const QString fileName = PlotOutput::screenshotFile(
        this, context, tr("Enter output file name and type"), m_sDataFile, m_sSaccFile, kinds[t],
        tr("The file %1 holds the saccades or the eye signals shown here "
           "and is not overwritten."),
        &m_sScreenshotFormat);
    if (fileName.isEmpty())
        return;

    CurvePlot *right = m_pPlotsRight[t];
    CurvePlot *left = m_pPlotsLeft[t];
    const int w = m_screenshotSize.width();
    const int h = m_screenshotSize.height();
    const bool both = !left->isHidden();
    QSize needed;
    QString reason;
    const PlotPicture::Drawn drawn = PlotOutput::writeScreenshot(
        m_screenshotSize, m_screenScheme.bkg(),
        both ? PlotOutput::leastSize(left, right) : PlotOutput::leastSize(right),
        [&](QPainter &painter) {
            if (both) {
                // Both halves are equally wide and share a column. At a width of 1600 the left
                // plot covers 0 to 799 and the right one 799 to 1598, 800 columns each, which
                // leaves column 1599 outside both.
                left->print(painter, QRect(QPoint(0, 0), QPoint(w / 2 - 1, h - 1)), 1.0);
                right->print(painter, QRect(QPoint(w / 2 - 1, 0), QPoint(2 * (w / 2) - 2, h - 1)),
                             1.0);
            } else {
                right->print(painter, QRect(QPoint(0, 0), m_screenshotSize), 1.0);
            }
        },
        fileName, m_sScreenshotFormat, &needed, &reason);
    CompanionWindows::relayout(right);
    CompanionWindows::relayout(left);
    PlotOutput::warnScreenshot(this, drawn, m_screenshotSize, needed,
                               tr("Cannot write file %1").arg(fileName), reason);
}
