// Printing the whole realistic hour on one A4 landscape page at 600 dpi, into
// a PDF file and into an image of that resolution, as the Signals browser's
// "Print current page" draws it; each figure as a ratio to redrawing the
// whole hour on a 1920 x 1080 screen in the same run. Also: the PDF at
// 1200 dpi (what a PDF printer gives in high-resolution mode) and the custom
// print scheme's 3-pixel lines.
//
// Run on the offscreen platform from a build without sanitizers:
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_print
// BENCH_KEEP=/some/name keeps the 600 dpi page as name.png and name.pdf.

#include "benchtiming.h"
#include "plotdeck4/multiplot.h"
#include "plotprint.h"
#include "realistichour.h"
#include "reviewframeoptions.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int Runs = 5;

void setUpPrinter(QPrinter &printer, int dpi, const QString &pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(pdf);
}

// One page into a new PDF file; false when the painter could not work.
bool printPdf(MultiPlot &plot, const MultiPlotScheme &scheme, int dpi, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, dpi, pdf);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    printCurrentPage(painter, plot, scheme, QStringLiteral("info"),
                     pageMetrics(printer.pageLayout(), printer.resolution()));
    return painter.end();
}

// The whole page as an image at the printer's resolution, drawn as the
// printer draws it: from the corner of the printable area.
struct PageImage
{
    QImage image;
    PageMetrics metrics;
    QPoint origin;
};

PageImage pageImage(int dpi)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, dpi, QString());
    const QPageLayout layout = printer.pageLayout();
    PageImage page;
    page.image = QImage(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    page.image.setDotsPerMeterX(dotsPerMeter);
    page.image.setDotsPerMeterY(dotsPerMeter);
    page.metrics = pageMetrics(layout, dpi);
    page.origin = layout.paintRectPixels(dpi).topLeft();
    return page;
}

void printImage(MultiPlot &plot, const MultiPlotScheme &scheme, PageImage &page)
{
    page.image.fill(Qt::white);
    QPainter painter(&page.image);
    painter.translate(page.origin);
    printCurrentPage(painter, plot, scheme, QStringLiteral("info"), page.metrics);
}

// Prints the PDF figures of one case; false when printing failed.
bool measurePdf(const char *what, MultiPlot &w, const MultiPlotScheme &scheme, int dpi,
                const QString &pdf, double screen, const char *goal)
{
    bool ok = true;
    const double ms = bestMilliseconds(Runs, [&] { ok = printPdf(w, scheme, dpi, pdf) && ok; });
    std::printf("%-44s PDF at %4d dpi: %8.1f ms = %6.2f x the screen%s, %.2f MB%s\n", what, dpi, ms,
                ms / screen, goal, QFileInfo(pdf).size() / 1e6, ok ? "" : " [printing failed]");
    return ok;
}

void measureImage(const char *what, MultiPlot &w, const MultiPlotScheme &scheme, PageImage &page,
                  double screen, const char *goal, int runs = Runs)
{
    const double ms = bestMilliseconds(runs, [&] { printImage(w, scheme, page); });
    std::printf("%-44s %d x %d image: %8.1f ms = %6.2f x the screen%s\n", what, page.image.width(),
                page.image.height(), ms, ms / screen, goal);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }

    MultiPlot w;
    w.resize(1920, 1080);
    w.show();
    app.processEvents();
    const QVector<RealisticHour::Signal> hour = RealisticHour::generate();
    const qint64 total = RealisticHour::show(w, hour);
    w.setHorzScale(0, 3600);
    w.adjustHorzGrid();
    // As the Signals browser shows a whole hour: fast drawing on.
    w.setFastDrawing(true);
    w.setFastDrawingTolerance(1.5);
    std::printf("%d signals, %lld samples\n", int(hour.size()), total);

    // redraw() renders with the next paint: repaint() asks for it at once.
    const double screen = bestMilliseconds(Runs, [&] {
        w.redraw(true);
        w.repaint();
    });
    std::printf("whole hour redrawn on a 1920 x 1080 screen: %.1f ms\n", screen);

    // "Print current page" with the display scheme (the default) and with the
    // custom print scheme.
    const MultiPlotScheme display = w.scheme();
    const MultiPlotScheme custom = ReviewFrameOptions::defaultPrintScheme();
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    bool ok = measurePdf("display scheme (1-pixel lines),", w, display, 600, pdf, screen,
                         " (goal at most 20; at most 2 MB)");
    PageImage page = pageImage(600);
    measureImage("display scheme (1-pixel lines),", w, display, page, screen, " (goal at most 10)");
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
        const QString keep = qEnvironmentVariable("BENCH_KEEP");
        page.image.save(keep + QStringLiteral(".png"));
        QFile::remove(keep + QStringLiteral(".pdf"));
        QFile::copy(pdf, keep + QStringLiteral(".pdf"));
    }
    ok = measurePdf("display scheme (1-pixel lines),", w, display, 1200, pdf, screen, "") && ok;
    ok = measurePdf("custom print scheme (3-pixel lines),", w, custom, 600, pdf, screen, "") && ok;
    // Wide lines into an image still cost per sample: one run.
    measureImage("custom print scheme (3-pixel lines),", w, custom, page, screen, "", 1);
    return ok ? 0 : 1;
}
