/*
 * Exercises the print and screenshot commands of the Signals browser, and the page and file-name
 * arithmetic they rest on. The arithmetic tests call PrintLayout and ScreenshotFile directly with
 * rows of numbers. The window tests load a generated recording in a temporary folder, queue the
 * answers to the coming questions, run one command, and then compare the recorded requests, the
 * output and the window's state. Answers have to be queued before the command and in the order it
 * asks, because the command runs through its dialogs before it returns. Tests that act during a
 * printout do so from a zero-interval timer that fires while the command processes events.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "fakeprintqueue.h"
#include "filebytes.h"
#include "openfileevents.h"
#include "printlayout.h"
#include "reviewframe.h"
#include "testrecording.h"
#include "widgetimage.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

using TestRecording::channel;
using TestRecording::Recording;

// Test rows hold the format in a QVariant, so the enumeration must be known to the meta-type
// system before a column of it is added. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(ScreenshotFile::Format)

namespace {

// A Signals browser on a recording of `packets` packets of 100 ms (an eye
// signal at 100 Hz and the light at 10 Hz), settings in the fixture's folder.
class PrintWindow
{
public:
    // The default 950 packets of 100 ms make 95 s, so the eye signal has 9500 samples and the
    // light 950. Many page counts below rest on the 95.
    explicit PrintWindow(quint32 packets = 950)
    {
        // Both settings paths are global to the program and are set before the window is
        // constructed, so that the window never starts with the paths of an earlier test.
        appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini")));
        appConfig.setSignalsFile(dir.filePath(QStringLiteral("vexamanager3.sig")));
        Recording r;
        r.packetCount = packets;
        r.channels = {channel("Eye movement - horizontal", "eyex", 100, 1000, 1, 10, 2),
                      channel("Light", "light", 10, 1000, 2, 1, 1)};
        // The dot inside the name matters: the screenshot test expects the offered name to be
        // rec.2015, with only the last suffix taken off.
        path = TestRecording::writeInto(dir.path(), r, QStringLiteral("rec.2015.vexa"));
        window.reset(new ReviewFrame);
        window->resize(1000, 700);
        window->loadFile(path);
    }

    // The print dialog's answer: accepted, printing to a PDF file (and the
    // pages from..to when given).
    static DialogAnswers::Answer printTo(const QString &pdf, int from = 0, int to = 0,
                                         QPageLayout::Orientation orientation
                                         = QPageLayout::Landscape)
    {
        // The answer runs only when the command asks, long after printTo has returned, so
        // everything is captured by value.
        return [=](DialogSeam::Request &r) {
            // A request that carries no print dialog is answered as rejected, so a question asked
            // out of order ends in a failed check instead of a null dereference.
            auto *dialog = qobject_cast<QPrintDialog *>(r.dialog);
            if (!dialog)
                return QVariant(int(QDialog::Rejected));
            QPrinter *printer = dialog->printer();
            // The format is set explicitly because one test passes an output name that does not
            // end in .pdf.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageOrientation(orientation);
            // With 0 and 0 the printer keeps its unset range, which stands for all pages.
            if (from || to)
                printer->setFromTo(from, to);
            return QVariant(int(QDialog::Accepted));
        };
    }

    // The page count of the PDF's page tree.
    static int pdfPages(const QString &pdf)
    {
        // The result is -1 when the file cannot be opened and 0 when it has no readable page tree.
        // Tests use the -1 as proof that no PDF was written.
        QFile file(pdf);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        // The plural is what finds the page tree: the entry of a single page reads /Type /Page,
        // without the s, and does not match.
        const int tree = bytes.indexOf("/Type /Pages");
        const int count = tree < 0 ? -1 : bytes.indexOf("/Count ", tree);
        if (count < 0)
            return 0;
        // The searched text "/Count " is 7 characters long, so count + 7 is the first digit. For
        // "/Count 95" the loop stops two characters later and "95" is converted.
        int end = count + 7;
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can have in binary data.
        while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes.at(end))))
            ++end;
        return bytes.mid(count + 7, end - count - 7).toInt();
    }

    // The answers of a range print of pageLength seconds per page into pdf.
    void answerRangePrint(const QString &pdf, int pageLength)
    {
        // A range print asks for the info text, the seconds per page and then the printer.
        // Printing the current page asks in another order, the printer first, so this helper does
        // not fit it.
        dialogs.push(QStringLiteral("info"));
        dialogs.push(QVariant(pageLength));
        dialogs.push(printTo(pdf));
    }

    // The files in the fixture's folder other than the recording and the settings.
    QStringList otherFiles() const
    {
        // Only the known inputs are taken out, so a temporary or half-written output left by a
        // command shows up here and fails the comparison.
        QStringList names = QDir(dir.path()).entryList(QDir::Files);
        names.removeAll(QFileInfo(path).fileName());
        names.removeAll(QStringLiteral("vexamanager.ini"));
        names.removeAll(QStringLiteral("vexamanager3.sig"));
        return names;
    }

    // Members are destroyed in reverse order: the window goes first, then the folder with its
    // files, and the dialog answers last. Moving the window up would let it outlive the folder and
    // the answers it uses.
    DialogAnswers dialogs;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ReviewFrame> window;
};

// Runs action when the window's progress dialog is shown at `value` or beyond; once.
void whenProgressAt(QTimer &timer, QWidget &window, int value,
                    const std::function<void(QProgressDialog &)> &action)
{
    // The timer and the window are held by reference and must outlive the connection; value and
    // action are copied. Callers declare the timer after the fixture and keep both until the
    // command has returned.
    QObject::connect(&timer, &QTimer::timeout, [&timer, &window, value, action] {
        auto *progress = window.findChild<QProgressDialog *>();
        // The test is for the value or beyond, because the timer need not fire at every page and
        // an exact match could be skipped.
        if (progress && progress->isVisible() && progress->value() >= value) {
            // Stopping comes before the action, so events the action itself causes to run cannot
            // trigger it a second time.
            timer.stop();
            action(*progress);
        }
    });
    // An interval of 0 fires each time the event loop gets round to it. The caller starts the
    // timer before the command, and it then fires inside the command, where events run between
    // pages.
    timer.start(0);
}

// Turns the pages into one string such as "3:20-30 4:30-40", page number and then start and end in
// seconds, so that a whole list is one comparison and a failure prints it readably.
QString pageList(const QVector<PrintLayout::Page> &pages)
{
    QStringList list;
    for (const PrintLayout::Page &p : pages)
        list << QStringLiteral("%1:%2-%3").arg(p.number).arg(p.start).arg(p.end);
    return list.join(QLatin1Char(' '));
}

} // namespace

// Printing the view and a range of the Signals browser, and screenshots.
class TestReviewFramePrint : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots as tests and calls the slot with the same name plus _data
    // first to fill the rows. Renaming one of a pair without the other leaves the test without its
    // data.
    void pageCounts_data();
    void pageCounts();
    void pagesToPrint_data();
    void pagesToPrint();
    void samplesOfAPage_data();
    void samplesOfAPage();
    void rangePageStaysInside_data();
    void rangePageStaysInside();
    void screenshotNames_data();
    void screenshotNames();

    void rangePrint_data();
    void rangePrint();
    void rangePrintOfASubSecondRecording_data();
    void rangePrintOfASubSecondRecording();
    void currentPagePrint();
    void pageTooSmallIsRefused_data();
    void pageTooSmallIsRefused();
    void failedPrintIsReported();
    void cancelledPrintsChangeNothing();
    void rangePrintCancelled_data();
    void rangePrintCancelled();
    void fileAskedForDuringARangePrintWaits();
    void dataFileIsNoPrintOutput_data();
    void dataFileIsNoPrintOutput();

    void screenshotFormats_data();
    void screenshotFormats();
    void screenshotInfoLine_data();
    void screenshotInfoLine();
    void screenshotAsksBeforeReplacing_data();
    void screenshotAsksBeforeReplacing();
    void failedScreenshotIsReported();
    // A size too small for the plots at the screen's text draws them with
    // smaller text; one too small for any text a reader reads names the size
    // that would do, which then does, and writes no picture of a message.
    void screenshotFitsThePlots_data();
    void screenshotFitsThePlots();
};

// The offered length depends on the duration alone and agrees with duration / 10 + 1 in whole
// numbers: 95 gives 10, 100 gives 11, 0 gives 1. The page count is the duration divided by the
// page length, rounded up, and at least 1.
void TestReviewFramePrint::pageCounts_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("pageLength");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("pages");
    QTest::newRow("95 s by 10") << 95 << 10 << 10 << 10;
    QTest::newRow("95 s on one page") << 95 << 95 << 10 << 1;
    QTest::newRow("95 s by 1") << 95 << 1 << 10 << 95;
    // An exact multiple must not gain an empty last page: 100 / 10 is 10 pages, while 101 / 10
    // needs an eleventh for the last second.
    QTest::newRow("100 s by 10: no remainder") << 100 << 10 << 11 << 10;
    QTest::newRow("101 s by 10") << 101 << 10 << 11 << 11;
    // The duration is in whole seconds, so a shorter recording counts as 0 and still gets one page
    // of 1 s.
    QTest::newRow("under a second") << 0 << 1 << 1 << 1;
}

void TestReviewFramePrint::pageCounts()
{
    QFETCH(int, duration);
    QFETCH(int, pageLength);
    // QTEST takes the expected value from the column named in its second argument, which is why
    // the expected columns are not fetched above.
    QTEST(PrintLayout::defaultPageLength(duration), "offered");
    QTEST(PrintLayout::pageCount(duration, pageLength), "pages");
}

// Page n runs from (n - 1) * length to n * length seconds, so page 3 at 10 s per page is 20-30.
// Numbers keep counting from the start of the recording when only some pages are chosen.
void TestReviewFramePrint::pagesToPrint_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("pages");
    QTest::newRow("no range chosen: all") << 3 << 10 << 0 << 0 << "1:0-10 2:10-20 3:20-30";
    QTest::newRow("pages 3 to 4 of 10") << 10 << 10 << 3 << 4 << "3:20-30 4:30-40";
    // The upper end is cut to the pages there are: 2 to 9 of 3 pages gives pages 2 and 3.
    QTest::newRow("beyond the last page") << 3 << 5 << 2 << 9 << "2:5-10 3:10-15";
    QTest::newRow("one page") << 1 << 95 << 0 << 0 << "1:0-95";
}

void TestReviewFramePrint::pagesToPrint()
{
    QFETCH(int, count);
    QFETCH(int, length);
    QFETCH(int, from);
    QFETCH(int, to);
    QTEST(pageList(PrintLayout::pages(count, length, from, to)), "pages");
}

// A page takes the samples from start / perSample to end / perSample, both ends included, cut off
// at the end of the signal.
void TestReviewFramePrint::samplesOfAPage_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("perSample");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // From 0 to 10 s at 0.01 s per sample are the samples 0 to 1000, which is 1001. The one on the
    // right edge belongs to the page too, so the trace reaches it.
    QTest::newRow("first page at 100 Hz") << 0.0 << 10.0 << 0.01 << 9500 << 0 << 1001;
    QTest::newRow("last page stops at the last sample")
        << 90.0 << 100.0 << 0.01 << 9500 << 9000 << 500;
    // The signal ends at 80 s, and a page from 90 s would begin at sample 900 of 800. The count
    // must then be 0 and not the -100 that a plain subtraction gives.
    QTest::newRow("a page past a short signal") << 90.0 << 100.0 << 0.1 << 800 << 900 << 0;
}

void TestReviewFramePrint::samplesOfAPage()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, perSample);
    QFETCH(int, sampleCount);
    const PrintLayout::SampleRange range
        = PrintLayout::samplesOf(start, end, perSample, sampleCount);
    QTEST(range.first, "first");
    QTEST(range.count, "count");
}

// The plots and the footer of a range page lie within the printable page,
// the footer right under the plots.
void TestReviewFramePrint::rangePageStaysInside_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("fontHeight");
    // Traced for this row: the plots start at 334, 334, the footer is (3 * 133) / 2 = 199 high and
    // ends 334 above the page's bottom. That leaves 9583 - 334 - 199 - 334 = 8716 for the plots.
    QTest::newRow("A4 landscape at 1200 dpi") << QSize(13699, 9583) << 167 << 133;
    QTest::newRow("A4 portrait at 300 dpi") << QSize(2395, 3424) << 42 << 33;
    // Without margins the footer takes rows 670 to 699 and the plots the 670 rows above it, so
    // both touch the page's edges without crossing them.
    QTest::newRow("no margins") << QSize(1000, 700) << 0 << 20;
}

void TestReviewFramePrint::rangePageStaysInside()
{
    QFETCH(QSize, page);
    QFETCH(int, margin);
    QFETCH(int, fontHeight);
    // The row's one margin is passed for both margin arguments, and the checks below expect twice
    // that margin on the sides they measure.
    const PrintLayout::Rects r
        = PrintLayout::rangePage(page.width(), page.height(), margin, margin, fontHeight);
    const QRect inside(QPoint(0, 0), page);
    QVERIFY(inside.contains(r.plot));
    QVERIFY(inside.contains(r.text));
    QCOMPARE(r.plot.topLeft(), QPoint(2 * margin, 2 * margin));
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. The + 1 here and the
    // - 1 in the last check follow from that; without them the footer would overlap the plots by
    // one row.
    QCOMPARE(r.text.top(), r.plot.bottom() + 1);
    QCOMPARE(r.text.height(), (3 * fontHeight) / 2);
    QCOMPARE(r.text.left(), r.plot.left());
    QCOMPARE(r.text.width(), r.plot.width());
    QCOMPARE(page.height() - r.text.bottom() - 1, 2 * margin);
}

// Only the last suffix of the file name is exchanged, and the result has the format's suffix in
// lower case. Dots earlier in the name or in the folder are not taken for a suffix.
void TestReviewFramePrint::screenshotNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<ScreenshotFile::Format>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("suffix replaced, the rest kept")
        << "/d/view.data.txt" << ScreenshotFile::Png << "/d/view.data.png";
    QTest::newRow("case of the suffix") << "/d/VIEW.PNG" << ScreenshotFile::Png << "/d/VIEW.png";
    QTest::newRow("already right") << "/d/shot.png" << ScreenshotFile::Png << "/d/shot.png";
    QTest::newRow("dotted name keeps its dots")
        << "/d/rec.2015.PNG" << ScreenshotFile::Png << "/d/rec.2015.png";
    QTest::newRow("no suffix") << "/d/shot" << ScreenshotFile::Jpg << "/d/shot.jpg";
    QTest::newRow("other format's suffix") << "/d/shot.png" << ScreenshotFile::Xpm << "/d/shot.xpm";
    QTest::newRow("dot in the folder only")
        << "/d.x/shot" << ScreenshotFile::Bmp << "/d.x/shot.bmp";
}

void TestReviewFramePrint::screenshotNames()
{
    QFETCH(QString, chosen);
    QFETCH(ScreenshotFile::Format, format);
    QTEST(ScreenshotFile::fileName(chosen, format), "file");
}

// A range print of a 95 s recording into a PDF: the pages asked for, with
// the view, the scheme and fast drawing as they were afterwards.
void TestReviewFramePrint::rangePrint_data()
{
    QTest::addColumn<int>("pageLength");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    QTest::newRow("10 s per page") << 10 << 0 << 0 << 10;
    QTest::newRow("95 s per page") << 95 << 0 << 0 << 1;
    QTest::newRow("1 s per page") << 1 << 0 << 0 << 95;
    // The range comes from the print dialog, while the page length still divides the whole
    // recording, so this prints 20 to 40 s as two pages.
    QTest::newRow("pages 3 to 4") << 10 << 3 << 4 << 2;
}

void TestReviewFramePrint::rangePrint()
{
    QFETCH(int, pageLength);
    QFETCH(int, from);
    QFETCH(int, to);
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // The expected page counts hold only for 95 s, so the loaded duration is checked first.
    QCOMPARE(w.m_nDuration, 95);
    // A range of 30 s around position 40 shows 25 to 55 s. This differs from the view after
    // loading, so a view that was merely reset after the print would be noticed.
    w.rangeSelector->setSelectorRange(30.0);
    w.rangeSelector->setSelectorPosition(40.0);
    w.updateView();
    w.m_pPlot->setFastDrawing(true);
    // The scheme is copied before the print, with a print scheme of its own switched on next, so
    // that the later comparison shows whether the screen's scheme came back.
    const MultiPlotScheme scheme = w.m_pPlot->scheme();
    w.m_options.useCustomPrintScheme = true;
    // The view's scale and the samples held by a plot are separate state. Each page needs other
    // samples, so both have to be put back and both are compared.
    const int dataStart = w.m_pPlot->plot(0)->firstSample();
    const int dataSize = w.m_pPlot->plot(0)->sampleCount();

    const QString pdf = f.dir.filePath(QStringLiteral("range.pdf"));
    f.dialogs.push(QStringLiteral("Subject 7"));
    // Only a request for a whole number gets the page length. Any other kind of request at this
    // place gets an empty variant, so a changed order of questions shows.
    f.dialogs.push([pageLength](DialogSeam::Request &r) {
        return r.kind == DialogSeam::Request::InputInt ? QVariant(pageLength) : QVariant();
    });
    // Portrait is chosen because printTo otherwise answers landscape; the last check can then tell
    // that the dialog's choice was taken over into the options.
    f.dialogs.push(PrintWindow::printTo(pdf, from, to, QPageLayout::Portrait));
    w.onSetupPrintRange();

    const QList<DialogSeam::Request> &requests = f.dialogs.requests();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).text, QStringLiteral("Enter info text"));
    // The info text is offered with the path of the recording as its starting value.
    QCOMPARE(requests.at(0).value.toString(), f.path);
    QCOMPARE(requests.at(1).text, QStringLiteral("Enter time per page value (in seconds)"));
    // The offered 10 is PrintLayout::defaultPageLength for 95 s, whatever page length the row then
    // answers.
    QCOMPARE(requests.at(1).value.toInt(), 10);
    QTEST(PrintWindow::pdfPages(pdf), "pages");
    QCOMPARE(w.m_pPlot->scheme(), scheme);
    QVERIFY(w.m_pPlot->fastDrawing());
    QCOMPARE(w.m_pPlot->horzScaleMin(), 25.0);
    QCOMPARE(w.m_pPlot->horzScaleMax(), 55.0);
    QCOMPARE(w.m_pPlot->plot(0)->firstSample(), dataStart);
    QCOMPARE(w.m_pPlot->plot(0)->sampleCount(), dataSize);
    // The dialog's printer choices are kept for the next printout.
    QCOMPARE(w.m_options.printerOrientation, int(QPageLayout::Portrait));
}

// A recording under a second long prints one page of one second, without
// asking for a page length in an empty range.
void TestReviewFramePrint::rangePrintOfASubSecondRecording_data()
{
    QTest::addColumn<int>("duration"); // -1: as loaded
    QTest::newRow("0.5 s as loaded") << -1;
    QTest::newRow("duration 0") << 0;
}

void TestReviewFramePrint::rangePrintOfASubSecondRecording()
{
    // Five packets of 100 ms are half a second.
    QFETCH(int, duration);
    PrintWindow f(5);
    ReviewFrame &w = *f.window;
    // A row of -1 keeps the duration that loading set; the other row forces 0, so the command
    // meets both values.
    if (duration >= 0)
        w.m_nDuration = duration;
    const QString pdf = f.dir.filePath(QStringLiteral("short.pdf"));
    // An empty info text is a valid answer and not a cancel: the command goes on to the page
    // length.
    f.dialogs.push(QString());
    // The offered value is handed back unchanged, so the single page below results from what the
    // window itself proposes.
    f.dialogs.push([](DialogSeam::Request &r) { return QVariant(r.value.toInt()); });
    f.dialogs.push(PrintWindow::printTo(pdf));
    w.onSetupPrintRange();
    const DialogSeam::Request length = f.dialogs.requests().at(1);
    QCOMPARE(length.value.toInt(), 1);
    QCOMPARE(PrintWindow::pdfPages(pdf), 1);
}

void TestReviewFramePrint::currentPagePrint()
{
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // Fast drawing is switched on so that the check after the print can tell that it was on again.
    w.m_pPlot->setFastDrawing(true);
    const MultiPlotScheme scheme = w.m_pPlot->scheme();
    const double min = w.m_pPlot->horzScaleMin();
    // Printer options from a settings file edited by hand.
    w.m_options.printerPaperSource = 500;
    // These values lie outside their enumerations. The printer answer sets the orientation to
    // landscape but leaves the page size alone, so the A4 expected below does not come from the
    // answer.
    w.m_options.printerPageSize = -3;
    w.m_options.printerOrientation = 7;
    // An older file of the name is replaced by the whole printout.
    const QString pdf = f.dir.filePath(QStringLiteral("current.pdf"));
    QVERIFY(writeFileBytes(pdf, "older printout"));
    // Printing the current page asks for the printer first and the info text second, the reverse
    // of a range print.
    f.dialogs.push(PrintWindow::printTo(pdf));
    f.dialogs.push(QStringLiteral("info"));
    w.onSetupPrintCurr();
    QCOMPARE(f.dialogs.requests().size(), 2);
    QCOMPARE(f.dialogs.requests().at(0).kind, DialogSeam::Request::Dialog);
    QCOMPARE(PrintWindow::pdfPages(pdf), 1);
    // The one file left is the PDF itself, so nothing temporary stays beside it, and its page
    // count above shows that the older bytes are gone.
    QCOMPARE(f.otherFiles(), QStringList {QStringLiteral("current.pdf")});
    QCOMPARE(w.m_pPlot->scheme(), scheme);
    QVERIFY(w.m_pPlot->fastDrawing());
    QCOMPARE(w.m_pPlot->horzScaleMin(), min);
    // No message may remain in the status label once the command is over.
    QVERIFY(w.labelStatus->text().isEmpty());
    QCOMPARE(w.m_options.printerOrientation, int(QPageLayout::Landscape));
    QCOMPARE(w.m_options.printerPageSize, int(QPageSize::A4));
    // The 500 set above has to be brought down to a paper source that exists.
    QVERIFY(w.m_options.printerPaperSource <= int(QPrinter::LastPaperSource));
}

// Sixteen signals on a small page: where the page cannot hold the plots,
// the printout is refused with the page and the plot count that would draw,
// and nothing reaches a file or a printer's queue; a page that holds them
// prints.
void TestReviewFramePrint::pageTooSmallIsRefused_data()
{
    QTest::addColumn<bool>("range");
    QTest::addColumn<int>("size"); // QPageSize::PageSizeId
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("toQueue");
    QTest::addColumn<bool>("refused");
    const int landscape = QPageLayout::Landscape;
    const int portrait = QPageLayout::Portrait;
    // Both commands run through the same five pages, which makes ten rows. A6 landscape and A5
    // portrait are equally wide, 148 mm; the height, 105 against 210 mm, decides which is refused.
    for (const bool range : {false, true}) {
        const char *command = range ? "print range" : "print current page";
        QTest::addRow("%s, A6 landscape", command)
            << range << int(QPageSize::A6) << landscape << false << true;
        QTest::addRow("%s, B7 landscape", command)
            << range << int(QPageSize::B7) << landscape << false << true;
        QTest::addRow("%s, A6 landscape, to a printer", command)
            << range << int(QPageSize::A6) << landscape << true << true;
        QTest::addRow("%s, A5 portrait", command)
            << range << int(QPageSize::A5) << portrait << false << false;
        QTest::addRow("%s, A5 portrait, to a printer", command)
            << range << int(QPageSize::A5) << portrait << true << false;
    }
}

void TestReviewFramePrint::pageTooSmallIsRefused()
{
    QFETCH(bool, range);
    QFETCH(int, size);
    QFETCH(int, orientation);
    QFETCH(bool, toQueue);
    QFETCH(bool, refused);
    // The fixture class loads two signals, so the same setup is built here by hand with sixteen.
    // The answers, the queue and the folder are declared before the window and so outlive it.
    DialogAnswers dialogs;
    FakePrintQueue queue;
    QTemporaryDir dir;
    appConfig.setConfigFile(dir.filePath(QStringLiteral("vexamanager.ini")));
    appConfig.setSignalsFile(dir.filePath(QStringLiteral("vexamanager3.sig")));
    Recording r;
    r.packetCount = 50; // 5 s
    for (int i = 0; i < 16; ++i)
        r.channels.push_back(channel(qPrintable(QStringLiteral("Signal %1").arg(i)),
                                     qPrintable(QStringLiteral("s%1").arg(i)), 10, 1000, 2, 1, 1));
    const QString path = TestRecording::writeInto(dir.path(), r, QStringLiteral("sixteen.vexa"));
    ReviewFrame w;
    w.resize(1000, 700);
    w.loadFile(path);
    // The refusal message counts shown plots, so the test depends on all sixteen being visible
    // from the start.
    QCOMPARE(w.m_pPlot->visiblePlotCount(), 16);
    const MultiPlotScheme scheme = w.m_pPlot->scheme();

    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // The command on a page; false where it asked other than it should.
    const auto print = [&](const QPageSize &pageSize, int turned, bool refusal) {
        // One test runs the command up to three times on the same answers object, so requests are
        // counted from here and not from zero.
        const int asked = dialogs.requests().size();
        const DialogAnswers::Answer printer = [=](DialogSeam::Request &request) {
            auto *dialog = qobject_cast<QPrintDialog *>(request.dialog);
            if (!dialog)
                return QVariant(int(QDialog::Rejected));
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            // An empty output file name turns printing to a file off, which sends the job to the
            // printer. It has to come after the PDF format is set, or that call would turn the
            // file output on again.
            dialog->printer()->setOutputFileName(toQueue ? QString() : pdf);
            dialog->printer()->setPageSize(pageSize);
            dialog->printer()->setPageOrientation(QPageLayout::Orientation(turned));
            return QVariant(int(QDialog::Accepted));
        };
        if (range) {
            dialogs.push(QStringLiteral("info"));
            // Five seconds per page is the whole recording of 50 packets, so a range print that
            // succeeds has one page, like the current-page print.
            dialogs.push(QVariant(5));
            dialogs.push(printer);
            w.onSetupPrintRange();
        } else {
            // The last line of this lambda counts the questions: 3 for a range, 2 for the current
            // page, and 1 more for the warning of a refusal. A refused range print therefore has
            // to add 4 requests.
            dialogs.push(printer);
            dialogs.push(QStringLiteral("info"));
            w.onSetupPrintCurr();
        }
        // Asked: the print dialog and the info text, and the range's page length.
        return dialogs.requests().size() - asked == (range ? 3 : 2) + (refusal ? 1 : 0);
    };
    const auto printed = [&](int count) {
        // The queue keeps every job, so there count is the total so far. The PDF is replaced each
        // time, so there any count above 0 means one page and 0 means no file, which pdfPages
        // reports as -1.
        return toQueue ? queue.submitted().size() == count
                       : PrintWindow::pdfPages(pdf) == (count ? 1 : -1);
    };
    // The size is built from its identifier and stays upright; the turn is given separately, as in
    // the print dialog.
    const QPageSize page {QPageSize::PageSizeId(size)};
    QVERIFY(print(page, orientation, refused));
    QCOMPARE(w.m_pPlot->scheme(), scheme);
    if (!refused) {
        QVERIFY(printed(1));
        return;
    }
    // The warning is the last request, after all the questions have been answered.
    const DialogSeam::Request box = dialogs.requests().last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY(printed(0));
    // Apart from the inputs the folder must be empty, so no temporary file of the refused printout
    // may remain.
    QStringList others = QDir(dir.path()).entryList(QDir::Files);
    for (const char *name : {"sixteen.vexa", "vexamanager.ini", "vexamanager3.sig"})
        others.removeAll(QLatin1String(name));
    QCOMPARE(others, QStringList());

    // The page, the least one that would hold them, and how many this one
    // holds: named as the print dialog takes a page, its size as typed.
    const QSize typed = page.size(QPageSize::Millimeter).toSize();
    const QString turnedText
        = orientation == QPageLayout::Landscape ? QStringLiteral(" turned landscape") : QString();
    // The captures are the width and height that would do and the number of plots this page holds.
    // That number must be at least 1, since hiding all plots would be no advice. Each arg call
    // fills every place of its marker, so %3 is used up in both spots.
    const QRegularExpressionMatch said
        = QRegularExpression(
              QStringLiteral("^The plots shown cannot be drawn on this page of %1 x %2 mm%3: they "
                             "need a page of at least ([0-9]+) x ([0-9]+) mm%3. This page holds "
                             "([1-9][0-9]*) of the 16 plots shown: hide the others to print them "
                             "on it. Nothing was printed.$")
                  .arg(typed.width())
                  .arg(typed.height())
                  .arg(turnedText))
              .match(box.text);
    QVERIFY2(said.hasMatch(), qPrintable(box.text));
    // What it names draws: a page of that size, or that many plots on this one.
    const QSizeF needed(said.captured(1).toInt(), said.captured(2).toInt());
    // Larger where the page is short, the page's own where it is not.
    QVERIFY2(needed.width() >= typed.width() && needed.height() >= typed.height()
                 && (needed.width() == typed.width() || needed.height() == typed.height()),
             qPrintable(box.text));
    // Typed as named, turned as before.
    QVERIFY(print(QPageSize(needed, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                  orientation, false));
    // The refused attempt added nothing, so this is the first job in the queue.
    QVERIFY(printed(1));
    // Plots are hidden from the named number upwards: if the message said 10, plots 10 to 15 are
    // hidden and the first ten stay.
    for (int i = said.captured(3).toInt(); i < 16; ++i)
        w.m_pPlot->plot(i)->setShowPlot(false);
    QVERIFY(print(page, orientation, false));
    // For a queue this is the second job, after the one on the larger page; for a PDF it is again
    // a file of one page.
    QVERIFY(printed(2));
}

void TestReviewFramePrint::failedPrintIsReported()
{
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // The folder does not exist and the command must not create it, so the output cannot be
    // opened.
    const QString pdf = f.dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    f.dialogs.push(PrintWindow::printTo(pdf));
    f.dialogs.push(QStringLiteral("info"));
    w.onSetupPrintCurr();
    // Both questions are asked before the failure shows, and the third request is the warning.
    QCOMPARE(f.dialogs.requests().size(), 3);
    QCOMPARE(f.dialogs.requests().last().icon, QMessageBox::Warning);
    QVERIFY(f.dialogs.requests().last().text.startsWith(QStringLiteral("Printing failed")));
    QVERIFY(!QFile::exists(pdf));
}

// Cancel at any question ends the command; without a file nothing is asked.
void TestReviewFramePrint::cancelledPrintsChangeNothing()
{
    {
        // This block has answers of its own, destroyed at its end before the fixture below creates
        // another set.
        DialogAnswers dialogs;
        ReviewFrame empty;
        empty.onSetupPrintCurr();
        empty.onSetupPrintRange();
        empty.onSetupExportCurr();
        QVERIFY(dialogs.requests().isEmpty());
    }
    PrintWindow f;
    ReviewFrame &w = *f.window;
    const int orientation = w.m_options.printerOrientation;
    w.onSetupPrintCurr(); // the print dialog cancelled
    w.onSetupPrintRange(); // the info text cancelled
    f.dialogs.push(QStringLiteral("info"));
    w.onSetupPrintRange(); // the page length cancelled
    f.dialogs.push(QStringLiteral("info"));
    f.dialogs.push(QVariant(5));
    w.onSetupPrintRange(); // the print dialog cancelled
    // The four commands ask 1, 1, 2 and 3 questions. A total of 7 shows that each one stopped at
    // the question that was cancelled.
    QCOMPARE(f.dialogs.requests().size(), 7);
    QCOMPARE(w.m_options.printerOrientation, orientation);
    // Counting the PDF files directly shows that none of the cancelled commands got as far as an
    // output.
    QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.pdf")}).size(), 0);
}

// A range print shows its pages in a progress dialog whose Cancel stops it:
// no file is left as if complete, an older one of the name stays as it was,
// and the view comes back.
void TestReviewFramePrint::rangePrintCancelled_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("new file") << false;
    QTest::newRow("older file of the name") << true;
}

void TestReviewFramePrint::rangePrintCancelled()
{
    QFETCH(bool, older);
    PrintWindow f;
    ReviewFrame &w = *f.window;
    w.m_pPlot->setFastDrawing(true);
    const MultiPlotScheme scheme = w.m_pPlot->scheme();
    w.m_options.useCustomPrintScheme = true;
    const double min = w.m_pPlot->horzScaleMin();
    const int dataStart = w.m_pPlot->plot(0)->firstSample();
    const QString pdf = f.dir.filePath(QStringLiteral("range.pdf"));
    // With an older file the test tells a printout that replaces its target only when complete
    // from one that writes into it page by page.
    if (older)
        QVERIFY(writeFileBytes(pdf, "older printout"));
    f.answerRangePrint(pdf, 1); // 95 pages

    QTimer canceller;
    QString label;
    int maximum = 0;
    // The lambda writes to label and maximum by reference, which works because it runs inside the
    // command below, while both are still in scope.
    whenProgressAt(canceller, w, 3, [&](QProgressDialog &progress) {
        label = progress.labelText();
        maximum = progress.maximum();
        progress.cancel();
    });
    w.onSetupPrintRange();

    QCOMPARE(maximum, 95);
    QVERIFY2(label.startsWith(QStringLiteral("Printing page ")), qPrintable(label));
    QVERIFY(label.endsWith(QStringLiteral("/95...")));
    // The three are the questions of the range print. A fourth would be a warning, and a cancel is
    // not to be reported as a failure.
    QCOMPARE(f.dialogs.requests().size(), 3); // no warning
    // The progress dialog has to be destroyed by the time the command returns, not just hidden, or
    // later lookups by type would find the old one.
    QVERIFY(!w.findChild<QProgressDialog *>());
    if (older)
        QCOMPARE(fileBytes(pdf), QByteArray("older printout"));
    // This also catches a partial output kept under another name.
    QCOMPARE(f.otherFiles(), older ? QStringList {QStringLiteral("range.pdf")} : QStringList());
    QCOMPARE(w.m_pPlot->scheme(), scheme);
    QVERIFY(w.m_pPlot->fastDrawing());
    QCOMPARE(w.m_pPlot->horzScaleMin(), min);
    QCOMPARE(w.m_pPlot->plot(0)->firstSample(), dataStart);
}

// Events run between the pages; a file posted meanwhile is loaded after the
// printout instead of under it.
void TestReviewFramePrint::fileAskedForDuringARangePrintWaits()
{
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // The second recording has a different name, so the window's file name tells which of the two
    // is shown.
    Recording other;
    other.packetCount = 20;
    other.channels = {channel("Pulse", "pulse", 10, 1000, 2, 1, 1)};
    const QString otherPath
        = TestRecording::writeInto(f.dir.path(), other, QStringLiteral("other.vexa"));
    const QString pdf = f.dir.filePath(QStringLiteral("range.pdf"));
    // One second per page gives 95 pages, enough events between them for both timers to act.
    f.answerRangePrint(pdf, 1);

    QTimer poster;
    whenProgressAt(poster, w, 2, [&](QProgressDialog &) {
        // The event is posted, not sent, so it is delivered at the next processing of events, in
        // the middle of the printout. The event queue takes ownership of it.
        QCoreApplication::postEvent(&w, new OpenFileEvent(otherPath));
    });
    QTimer looker;
    QString shownDuringPrint;
    // The look comes at page 10 or later, well after the post at page 2, so the event has had
    // several chances to be delivered by then.
    whenProgressAt(looker, w, 10, [&](QProgressDialog &) { shownDuringPrint = w.m_sFileName; });
    w.onSetupPrintRange();
    QCOMPARE(shownDuringPrint, f.path);
    QCOMPARE(PrintWindow::pdfPages(pdf), 95);
    // The load happens only after the command has returned and events run again, so the comparison
    // is retried while the event loop turns.
    QTRY_COMPARE(w.m_sFileName, otherPath);
}

// The data file shown is never the output of a printout.
void TestReviewFramePrint::dataFileIsNoPrintOutput_data()
{
    QTest::addColumn<bool>("range");
    QTest::newRow("current page") << false;
    QTest::newRow("range") << true;
}

void TestReviewFramePrint::dataFileIsNoPrintOutput()
{
    QFETCH(bool, range);
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // The bytes are taken before the command, so that a truncated or rewritten recording is
    // noticed.
    const QByteArray data = fileBytes(f.path);
    if (range) {
        f.answerRangePrint(f.path, 10);
        w.onSetupPrintRange();
    } else {
        // No info text is queued here: the current-page print is refused right after the printer
        // is chosen. The range print asks for the printer last, so it has had all its answers by
        // then.
        f.dialogs.push(PrintWindow::printTo(f.path));
        w.onSetupPrintCurr();
    }
    // All queued answers were used, so the refusal came at the print dialog and not at an earlier
    // question.
    QCOMPARE(f.dialogs.pending(), 0);
    const DialogSeam::Request warning = f.dialogs.requests().last();
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QVERIFY(warning.text.contains(QStringLiteral("data file shown in this window")));
    QCOMPARE(fileBytes(f.path), data);
    QVERIFY(f.otherFiles().isEmpty());
}

// Each filter writes its format under the format's suffix; the size, format
// and folder are offered again at the next screenshot.
void TestReviewFramePrint::screenshotFormats_data()
{
    // The reader column holds the name QImageReader uses, which need not equal the suffix: JPG
    // files end in .jpg but are read as jpeg.
    QTest::addColumn<ScreenshotFile::Format>("format");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("reader");
    QTest::newRow("PNG") << ScreenshotFile::Png << "Portable Network Graphic (*.png)"
                         << QByteArray("png");
    QTest::newRow("JPG") << ScreenshotFile::Jpg << "JPEG file (*.jpg)" << QByteArray("jpeg");
    QTest::newRow("BMP") << ScreenshotFile::Bmp << "Microsoft Windows bitmap (*.bmp)"
                         << QByteArray("bmp");
    QTest::newRow("XPM") << ScreenshotFile::Xpm << "XWindows bitmap (*.xpm)" << QByteArray("xpm");
}

void TestReviewFramePrint::screenshotFormats()
{
    QFETCH(ScreenshotFile::Format, format);
    QFETCH(QString, filter);
    QFETCH(QByteArray, reader);
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // The pictures go to a folder other than the recording's, so the check of the remembered
    // folder cannot pass by accident.
    QTemporaryDir shots;
    // The suffix fits none of the formats, so each row has to replace it: shot.data becomes
    // shot.png, shot.jpg and so on.
    const QString chosen = shots.filePath(QStringLiteral("shot.data"));
    // A screenshot asks for the file and its filter, the info text, the width and then the height.
    f.dialogs.push(DialogAnswers::fileWithFilter(chosen, filter));
    f.dialogs.push(QStringLiteral("info"));
    f.dialogs.push(QVariant(512));
    f.dialogs.push(QVariant(256));
    w.onSetupExportCurr();

    const DialogSeam::Request file = f.dialogs.requests().first();
    QCOMPARE(file.kind, DialogSeam::Request::SaveFile);
    QCOMPARE(file.title, QStringLiteral("Enter output file name and type"));
    QVERIFY(file.dir.endsWith(QStringLiteral("/rec.2015")));
    // Before any screenshot was taken the window offers BMP and, below, 1024 by 768.
    QCOMPARE(file.selectedFilter, QStringLiteral("Microsoft Windows bitmap (*.bmp)"));
    QCOMPARE(f.dialogs.requests().size(), 4);
    QCOMPARE(f.dialogs.requests().at(2).value.toInt(), 1024);
    QCOMPARE(f.dialogs.requests().at(3).value.toInt(), 768);

    const QString written
        = shots.filePath(QStringLiteral("shot.") + ScreenshotFile::suffix(format));
    QImageReader image(written);
    QCOMPARE(image.format(), reader);
    QCOMPARE(image.size(), QSize(512, 256));
    QVERIFY(!QFile::exists(chosen));
    QCOMPARE(w.m_sScreenshotFormat, ScreenshotFile::formatName(format));
    QCOMPARE(w.m_screenshotSize, QSize(512, 256));
    QCOMPARE(w.m_sScreenshotFolder, QFileInfo(written).absolutePath());

    // The next screenshot starts where this one ended.
    f.dialogs.clear();
    // Nothing is queued, so the command gets no further than the file dialog, which is enough to
    // see what it offers.
    w.onSetupExportCurr();
    const DialogSeam::Request next = f.dialogs.requests().first();
    // The folder is the one of the last screenshot, but the name is again made from the recording
    // and not from the name chosen then.
    QCOMPARE(next.dir, shots.path() + QStringLiteral("/rec.2015"));
    QCOMPARE(next.selectedFilter, filter);
}

// The plots fill the image down to the info line, or to its bottom when the
// info text is empty.
void TestReviewFramePrint::screenshotInfoLine_data()
{
    QTest::addColumn<QString>("info");
    QTest::newRow("with an info line") << "Subject 7";
    QTest::newRow("empty info text") << "";
}

void TestReviewFramePrint::screenshotInfoLine()
{
    QFETCH(QString, info);
    PrintWindow f;
    ReviewFrame &w = *f.window;
    MultiPlotScheme scheme = w.m_pPlot->scheme();
    // The background must differ from white, because white is what marks the info line in the
    // pixels checked below.
    const QColor background(255, 255, 200);
    scheme.setBkg(background);
    w.m_pPlot->setScheme(scheme);
    const QString path = f.dir.filePath(QStringLiteral("shot.png"));
    f.dialogs.push(
        DialogAnswers::fileWithFilter(path, QStringLiteral("Portable Network Graphic (*.png)")));
    f.dialogs.push(info);
    f.dialogs.push(QVariant(512));
    f.dialogs.push(QVariant(512));
    w.onSetupExportCurr();
    const QImage image(path);
    QCOMPARE(image.size(), QSize(512, 512));
    const QColor bottomRight = image.pixelColor(510, 511);
    // The info line is one and a half times the font's height in whole pixels. With a height of 16
    // it is 24: it fills rows 488 to 511, and 511 - 24 = 487 is the last row of the plots.
    const int f3 = (3 * QFontMetrics(w.m_pPlot->font()).height()) / 2;
    if (info.isEmpty()) {
        QCOMPARE(bottomRight, background);
    } else {
        QCOMPARE(bottomRight, QColor(Qt::white));
        QCOMPARE(image.pixelColor(510, 511 - f3), background);
        // The text is drawn at the left of the line.
        bool ink = false;
        // Any pixel that is not white within the first 200 columns of the line counts as text; the
        // search ends at the first one.
        for (int y = 512 - f3; y < 512 && !ink; ++y)
            for (int x = 0; x < 200 && !ink; ++x)
                ink = image.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY(ink);
    }
}

// A name the format changed may point at an existing file, which the file
// dialog never asked about: the window asks before replacing it.
void TestReviewFramePrint::screenshotAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("no keeps the file") << int(QMessageBox::No) << false;
    QTest::newRow("yes replaces it") << int(QMessageBox::Yes) << true;
}

void TestReviewFramePrint::screenshotAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    PrintWindow f;
    ReviewFrame &w = *f.window;
    const QString existing = f.dir.filePath(QStringLiteral("view.png"));
    {
        // The inner block closes the file before the command runs, so the bytes are on disk and no
        // handle is open on it.
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("keep me"), qint64(7));
    }
    f.dialogs.push(
        DialogAnswers::fileWithFilter(f.dir.filePath(QStringLiteral("view.bmp")),
                                      QStringLiteral("Portable Network Graphic (*.png)")));
    // The question comes straight after the file dialog, before the info text and the size. After
    // a no, the three answers that follow stay unused.
    f.dialogs.push(QVariant(answer));
    f.dialogs.push(QString());
    f.dialogs.push(QVariant(256));
    f.dialogs.push(QVariant(256));
    w.onSetupExportCurr();
    const DialogSeam::Request question = f.dialogs.requests().at(1);
    QCOMPARE(question.icon, QMessageBox::Question);
    QVERIFY(question.text.contains(existing));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The picture's bytes differ from the seven written above, so any difference means that the
    // file was replaced.
    QCOMPARE(file.readAll() != "keep me", replaced);
    // A yes gives five requests: file, question, info text, width and height. A no ends the
    // command after the first two.
    QCOMPARE(f.dialogs.requests().size(), replaced ? 5 : 2);
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("view.bmp"))));
}

// A write that fails is reported, and the choices are still offered next time.
void TestReviewFramePrint::failedScreenshotIsReported()
{
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // The folder does not exist, and the name ends in .png while the filter says XPM, so the path
    // in the warning must be the adjusted one.
    const QString target = f.dir.filePath(QStringLiteral("missing/shot.png"));
    f.dialogs.push(
        DialogAnswers::fileWithFilter(target, QStringLiteral("XWindows bitmap (*.xpm)")));
    f.dialogs.push(QStringLiteral("info"));
    f.dialogs.push(QVariant(768));
    f.dialogs.push(QVariant(512));
    w.onSetupExportCurr();
    const DialogSeam::Request warning = f.dialogs.requests().last();
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.text,
             QStringLiteral("Failed to save the image to the file %1")
                 .arg(f.dir.filePath(QStringLiteral("missing/shot.xpm"))));
    // The detail is the system's own text for a missing path, decoded from the local encoding, so
    // the test follows the language of the machine.
    QCOMPARE(warning.detail, QString::fromLocal8Bit(strerror(ENOENT)));
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("missing/shot.xpm"))));
    // The format, size and folder are remembered although nothing was written, so the user need
    // not enter them again.
    QCOMPARE(w.m_sScreenshotFormat, QStringLiteral("XPM"));
    QCOMPARE(w.m_screenshotSize, QSize(768, 512));
    QCOMPARE(w.m_sScreenshotFolder, f.dir.filePath(QStringLiteral("missing")));
    QVERIFY(w.labelStatus->text().isEmpty());

    // An unknown filter writes nothing and keeps the choices.
    f.dialogs.clear();
    f.dialogs.push(DialogAnswers::fileWithFilter(f.dir.filePath(QStringLiteral("x.gif")),
                                                 QStringLiteral("GIF (*.gif)")));
    w.onSetupExportCurr();
    // The message follows the file dialog at once. The remembered format stays XPM from the failed
    // attempt above, which shows that the bad choice did not overwrite it.
    QCOMPARE(f.dialogs.requests().last().text, QStringLiteral("Unknown output format selected!"));
    QCOMPARE(w.m_sScreenshotFormat, QStringLiteral("XPM"));
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("x.gif"))));
}

// A share of 0.85 has to be met by drawing smaller text, while 0.5 is beyond what smaller text can
// make up. The info line is added on top of the share, so it takes nothing from the plots.
void TestReviewFramePrint::screenshotFitsThePlots_data()
{
    QTest::addColumn<double>("share"); // of the height the plots need at the screen's text
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("room for the screen's text") << 1.0 << "" << true;
    QTest::newRow("room for smaller text") << 0.85 << "" << true;
    QTest::newRow("room for smaller text, with an info line") << 0.85 << "Subject 7" << true;
    QTest::newRow("too little room") << 0.5 << "" << false;
    QTest::newRow("too little room, with an info line") << 0.5 << "Subject 7" << false;
}

void TestReviewFramePrint::screenshotFitsThePlots()
{
    QFETCH(double, share);
    QFETCH(QString, info);
    QFETCH(bool, drawn);
    PrintWindow f;
    ReviewFrame &w = *f.window;
    // Text as large as the screen's at a high resolution, in a size of a
    // few hundred pixels; the traces in a colour of their own.
    const QColor trace(20, 140, 60);
    MultiPlotScheme scheme = w.m_pPlot->scheme();
    QFont font = scheme.font();
    font.setPointSize(90);
    scheme.setFont(font);
    // The traces get a colour of their own, so finding it in the picture proves that plots were
    // drawn and not a message in their place.
    scheme.setData(QPen(trace, 0));
    w.m_pPlot->setScheme(scheme);
    w.m_pPlot->setFont(font);
    // The size hint is taken after both the scheme and the font are set, as it has to reflect the
    // 90 point text.
    const QSize need = w.m_pPlot->sizeHint();
    const int infoHeight = info.isEmpty() ? 0 : (3 * QFontMetrics(font).height()) / 2;
    // The width is ample in every row, so only the height can be too small. With a needed height
    // of 1000, a share of 0.85 and no info text, the picture is 850 high.
    const QSize size(qMax(1024, need.width()), int(share * need.height()) + infoHeight);
    // The numbers above depend on the machine's fonts, so the height is checked first to lie in
    // the range this test is meant for.
    QVERIFY(size.height() >= 256 && size.height() <= 3072);

    const auto exportAt = [&](const QSize &chosen, const QString &name) {
        // Clearing drops the requests of an earlier export, so each export's requests are counted
        // from zero.
        f.dialogs.clear();
        f.dialogs.push(DialogAnswers::fileWithFilter(
            f.dir.filePath(name), QStringLiteral("Portable Network Graphic (*.png)")));
        f.dialogs.push(info);
        f.dialogs.push(QVariant(chosen.width()));
        f.dialogs.push(QVariant(chosen.height()));
        w.onSetupExportCurr();
    };
    // Drawn at a lower resolution or not, the picture keeps the screen's.
    const QImage screen(1, 1, QImage::Format_RGB32);
    const auto plotsShown = [&](const QString &name, const QSize &chosen) {
        const QImage image(f.dir.filePath(name));
        return image.size() == chosen && countColor(image, image.rect(), trace) > 0
            && image.dotsPerMeterX() == screen.dotsPerMeterX()
            && image.dotsPerMeterY() == screen.dotsPerMeterY();
    };
    exportAt(size, QStringLiteral("view.png"));
    if (drawn) {
        // Four requests are the file, the info text, the width and the height; a fifth would be
        // the warning.
        QCOMPARE(f.dialogs.requests().size(), 4);
        QVERIFY(plotsShown(QStringLiteral("view.png"), size));
        return;
    }
    QCOMPARE(f.dialogs.requests().size(), 5);
    const DialogSeam::Request warning = f.dialogs.requests().last();
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("view.png"))));
    const QRegularExpression sizes(QStringLiteral("^The plots shown cannot be drawn in (\\d+) x "
                                                  "(\\d+) pixels: they need at least (\\d+) x "
                                                  "(\\d+) pixels\\. No picture was written\\.$"));
    const QRegularExpressionMatch said = sizes.match(warning.text);
    QVERIFY2(said.hasMatch(), qPrintable(warning.text));
    // The message repeats the size that was typed, including the height of the info line.
    QCOMPARE(QSize(said.captured(1).toInt(), said.captured(2).toInt()), size);
    const QSize needed(said.captured(3).toInt(), said.captured(4).toInt());
    // The chosen size grown where it was too small: offered next, and it does.
    QCOMPARE(needed.width(), size.width());
    // Only the height was short, so only the height may grow; the width was already enough and has
    // to stay as chosen.
    QVERIFY(needed.height() > size.height());
    // The size the message names is stored as the next offer, in place of the one that was
    // refused.
    QCOMPARE(w.m_screenshotSize, needed);
    exportAt(needed, QStringLiteral("needed.png"));
    QCOMPARE(f.dialogs.requests().size(), 4);
    QVERIFY(plotsShown(QStringLiteral("needed.png"), needed));
}

// Provides main with a QApplication, which the widgets need. The generated moc file is included
// after it because the test class is declared in a source file and not in a header.
QTEST_MAIN(TestReviewFramePrint)
#include "tst_reviewframeprint.moc"
