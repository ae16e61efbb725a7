// Printing the view or the whole recording page by page, and screenshots of
// the view into image files.

#include "busyguard.h"
#include "busystatus.h"
#include "dialogseam.h"
#include "filewrite.h"
#include "plotprint.h"
#include "printlayout.h"
#include "printoutput.h"
#include "reviewframe.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

MultiPlotScheme ReviewFrame::printScheme() const
{
    return m_options.useCustomPrintScheme ? m_options.printScheme : m_pPlot->scheme();
}

bool ReviewFrame::runPrintDialog(QPrinter &printer, const QString &documentName, int pageCount)
{
    printer.setDocName(documentName);
    printer.setCreator(tr("VexaManager - ReviewFrame module"));
    // The options come from a settings file a user may have edited.
    printer.setPaperSource(QPrinter::PaperSource(
        qBound(0, m_options.printerPaperSource, int(QPrinter::LastPaperSource))));
    printer.setPageSize(QPageSize(
        QPageSize::PageSizeId(qBound(0, m_options.printerPageSize, int(QPageSize::LastPageSize)))));
    printer.setPageOrientation(m_options.printerOrientation == 0 ? QPageLayout::Portrait
                                                                 : QPageLayout::Landscape);
    if (pageCount > 0)
        printer.setFromTo(1, pageCount);
    QPrintDialog dialog(&printer, this);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return false;
    m_options.printerPaperSource = int(printer.paperSource());
    m_options.printerPageSize = int(printer.pageLayout().pageSize().id());
    m_options.printerOrientation = int(printer.pageLayout().orientation());
    return true;
}

void ReviewFrame::warnPrintFailed(const QString &reason)
{
    DialogSeam::warningWithDetail(
        this, windowTitle(), tr("Printing failed: the printer could not be opened or written to."),
        reason);
}

bool ReviewFrame::askInfoText(QString &text)
{
    bool ok = false;
    text = DialogSeam::getText(this, windowTitle(), tr("Enter info text"), m_sFileName, &ok);
    return ok;
}

// A page too small for the plots is refused, not printed as the layout's
// "too small": the output is not committed, so no file and no job is made.
bool ReviewFrame::refusePageTooSmall(const QPrinter &printer, bool rangePage)
{
    const QString refusal
        = pageTooSmallText(*m_pPlot, printScheme(), printer,
                           rangePage ? PrintLayout::rangePage : PrintLayout::currentPage);
    if (refusal.isEmpty())
        return false;
    DialogSeam::warning(this, windowTitle(), refusal);
    return true;
}

// The printer's output file, when it has one, may not be the data file shown.
bool ReviewFrame::refusePrintOutput(const QPrinter &printer)
{
    return !printer.outputFileName().isEmpty() && refuseDataFileAsOutput(printer.outputFileName());
}

void ReviewFrame::onSetupPrintCurr()
{
    if (m_sFileName.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!runPrintDialog(printer, tr("VexaManager - print current")) || refusePrintOutput(printer))
        return;
    QString info;
    if (!askInfoText(info))
        return;

    PrintOutput output(printer);
    // Checked on the page as it is drawn (a printer's queue gets a PDF).
    if (output.isReady() && refusePageTooSmall(printer, false))
        return;
    bool printed = false;
    if (output.isReady()) {
        const BusyStatus busy(labelStatus, tr("Printing current page..."));
        QPainter painter;
        if (painter.begin(&printer)) {
            printCurrentPage(painter, *m_pPlot, printScheme(), info,
                             pageMetrics(printer.pageLayout(), printer.resolution()));
            printed = painter.end();
        }
    }
    if (!printed || !output.commit())
        warnPrintFailed(output.reason());
}

void ReviewFrame::onSetupPrintRange()
{
    if (m_sFileName.isEmpty())
        return;
    // Events run in the questions and between the pages: a file posted
    // meanwhile waits for the printout as it waits for a load, and the
    // window stays open.
    const BusyGuard busy(this);
    QString info;
    if (!askInfoText(info))
        return;
    // A recording shorter than a second still prints on one page of one second.
    const int duration = qMax(1, m_nDuration);
    bool ok = false;
    const int pageLength
        = DialogSeam::getInt(this, windowTitle(), tr("Enter time per page value (in seconds)"),
                             PrintLayout::defaultPageLength(m_nDuration), 1, duration, 1, &ok);
    if (!ok)
        return;
    const int count = PrintLayout::pageCount(m_nDuration, pageLength);

    QPrinter printer(QPrinter::HighResolution);
    if (!runPrintDialog(printer, tr("VexaManager - print range"), count)
        || refusePrintOutput(printer))
        return;
    PrintOutput output(printer);
    if (!output.isReady()) {
        warnPrintFailed(output.reason());
        return;
    }
    if (refusePageTooSmall(printer, true))
        return;
    const QVector<PrintLayout::Page> pages
        = PrintLayout::pages(count, pageLength, printer.fromPage(), printer.toPage());

    bool printed = false;
    bool cancelled = false;
    {
        // Window-modal: the window takes no input until the pages are done.
        QProgressDialog progress(QString(), tr("Cancel"), 0, pages.size(), this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        PrintingScheme printing(*m_pPlot);
        const MultiPlotScheme scheme = printScheme();
        QPainter painter;
        if (painter.begin(&printer)) {
            painter.setFont(scheme.font());
            const PageMetrics m = pageMetrics(printer.pageLayout(), printer.resolution());
            const PrintLayout::Rects rects = PrintLayout::rangePage(
                m.width, m.height, m.left, m.top, painter.fontMetrics().height());
            printed = true;
            for (int k = 0; k < pages.size(); ++k) {
                const PrintLayout::Page &p = pages.at(k);
                progress.setLabelText(tr("Printing page %1/%2...").arg(p.number).arg(count));
                progress.setValue(k); // lets events run
                if (progress.wasCanceled()) {
                    cancelled = true;
                    break;
                }
                if (k > 0)
                    printed = printer.newPage() && printed;
                // Whatever ran meanwhile, the page is drawn in the print scheme.
                printing.apply(scheme);
                for (int i = 0; i < m_nSignalCount; ++i) {
                    Plot *plot = m_pPlot->plot(i);
                    if (!plot->showPlot())
                        continue;
                    const PrintLayout::SampleRange samples = PrintLayout::samplesOf(
                        p.start, p.end, m_sPerSample.at(i), m_sampleCounts.at(i));
                    if (samples.count > 0)
                        plot->setDataRange(samples.first, samples.count);
                }
                m_pPlot->setHorzScale(p.start, p.end);
                m_pPlot->adjustHorzGrid();
                m_pPlot->print(painter, rects.plot);
                painter.setFont(scheme.font());
                painter.setPen(scheme.frg());
                painter.drawText(rects.text, Qt::AlignLeft | Qt::AlignVCenter, info);
                painter.drawText(rects.text, Qt::AlignRight | Qt::AlignVCenter,
                                 tr("Page %1/%2").arg(p.number).arg(count));
            }
            // A cancelled printout is not committed: its file goes, and
            // nothing of it reaches a file or a queue.
            printed = painter.end() && printed;
        }
        progress.setValue(pages.size());
    }
    updateView();
    if (cancelled)
        return;
    if (!printed || !output.commit())
        warnPrintFailed(output.reason());
}

void ReviewFrame::onSetupExportCurr()
{
    if (m_sFileName.isEmpty())
        return;
    // In the order of ScreenshotFile::Format.
    const QStringList filters
        = {tr("Portable Network Graphic (*.png)"), tr("JPEG file (*.jpg)"),
           tr("Microsoft Windows bitmap (*.bmp)"), tr("XWindows bitmap (*.xpm)")};
    QString filter = filters.at(ScreenshotFile::formatOf(m_sScreenshotFormat));
    const QString chosen = DialogSeam::saveFileName(this, tr("Enter output file name and type"),
                                                    m_sScreenshotFolder + QLatin1Char('/')
                                                        + QFileInfo(m_sFileName).completeBaseName(),
                                                    filters.join(QStringLiteral(";;")), &filter);
    if (chosen.isEmpty())
        return;
    const int index = filters.indexOf(filter);
    if (index < 0) {
        DialogSeam::warning(this, windowTitle(), tr("Unknown output format selected!"));
        return;
    }
    const auto format = ScreenshotFile::Format(index);
    const QString fileName = ScreenshotFile::fileName(chosen, format);
    // The file dialog asked about the name it gave, not about the one the format made.
    if (fileName != chosen && QFileInfo::exists(fileName)
        && DialogSeam::question(
               this, windowTitle(),
               tr("The file %1 already exists.\nDo you want to replace it?").arg(fileName))
            != QMessageBox::Yes)
        return;
    if (refuseDataFileAsOutput(fileName))
        return;

    QString info;
    if (!askInfoText(info))
        return;
    bool ok = false;
    const int width = DialogSeam::getInt(this, windowTitle(), tr("Enter output width [pixels]"),
                                         m_screenshotSize.width(), 256, 3072, 256, &ok);
    if (!ok)
        return;
    const int height = DialogSeam::getInt(this, windowTitle(), tr("Enter output height [pixels]"),
                                          m_screenshotSize.height(), 256, 3072, 256, &ok);
    if (!ok)
        return;
    // At most 3072 pixels a side, whatever the recording: no memory figure.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        DialogSeam::warning(this, windowTitle(),
                            tr("Can't created pixmap - probably too large size selected"));
        return;
    }

    bool saved = false;
    QString reason;
    QSize needed;
    PlotPicture::Drawn drawn;
    {
        const BusyStatus busy(labelStatus, tr("Exporting current page..."));
        // Where the screen's text is too large for the plots in this size, they
        // are drawn at a lower resolution; where even that cannot hold them, no
        // picture of a message is written.
        const QFont font = m_pPlot->font();
        drawn = PlotPicture::draw(
            image, screenshotLeastSize(*m_pPlot, font, !info.isEmpty()),
            [&](QPainter &painter) {
                painter.setBackground(QBrush(Qt::white));
                painter.eraseRect(image.rect());
                painter.setFont(font);
                const PrintLayout::Rects rects = PrintLayout::screenshot(
                    width, height, !info.isEmpty(), painter.fontMetrics().height());
                if (!info.isEmpty())
                    painter.drawText(rects.text, Qt::AlignLeft | Qt::AlignBottom, info);
                m_pPlot->print(painter, rects.plot);
            },
            &needed);
        // The picture keeps the screen's resolution, whatever it was drawn at.
        saved = drawn == PlotPicture::Drawn::Yes
            && writeImageReplacing(fileName, image,
                                   ScreenshotFile::formatName(format).toLatin1().constData(),
                                   &reason)
                == FileWrite::Written;
    }
    if (drawn == PlotPicture::Drawn::TooSmall) {
        // The chosen size, grown where it is too small; the next export offers it.
        m_screenshotSize = needed;
        DialogSeam::warning(this, windowTitle(),
                            PlotPicture::tooSmallText(QSize(width, height), needed));
        return;
    }
    if (!saved)
        DialogSeam::warningWithDetail(this, windowTitle(),
                                      tr("Failed to save the image to the file %1").arg(fileName),
                                      reason);
    m_screenshotSize = QSize(width, height);
    m_sScreenshotFormat = ScreenshotFile::formatName(format);
    m_sScreenshotFolder = QFileInfo(fileName).absolutePath();
}
