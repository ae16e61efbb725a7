/*
 * Drives the signals window end to end: a test writes small recordings into a temporary folder,
 * opens them in a ReviewFrame and compares the window's members, widgets and stored settings with
 * numbers worked out from the recording. Message boxes and file dialogs are answered by a
 * DialogAnswers object, from queued answers or a fallback, and it also records what was asked. The
 * settings paths live in the shared appConfig, so init points them at a new folder and cleanup
 * deletes that folder afterwards. Tests that must act in the middle of a load use a zero-interval
 * timer, which fires while the progress dialog runs the event loop.
 */
#include "appconfig.h"
#include "busyguard.h"
#include "dialoganswers.h"
#include "inifile.h"
#include "multiplotsetup.h"
#include "openfileevents.h"
#include "reviewframe.h"
#include "selectsignal.h"
#include "signalsamples.h"
#include "testrecording.h"
#include "vexavalue.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <cstdio>

using TestRecording::channel;
using TestRecording::Recording;

// Loading data files into the Signals browser, its time window, recent
// files, per-file display settings and favourite views.
class TestReviewFrameLoad : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row of it, so
    // no row sees the files or settings of another.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the test of the same name, which then
    // runs once per row. Renaming one of the pair without the other leaves the test without its
    // rows.
    void everySampleType();
    void refusalsKeepTheShownFile_data();
    void refusalsKeepTheShownFile();
    void selectorCoversRecording_data();
    void selectorCoversRecording();
    void viewRange_data();
    void viewRange();
    void selectorTexts();
    void goToTimeAndSelectionTime();
    void fastDrawingFromWidth_data();
    void fastDrawingFromWidth();
    void playTimeText_data();
    void playTimeText();
    void audioBytes_data();
    void audioBytes();
    void audioCandidates_data();
    void audioCandidates();
    void signalChoice();
    void loadIsExclusive();
    void progressBarFillsAtTheEnd_data();
    void progressBarFillsAtTheEnd();
    void fileChangedWhileLoading_data();
    void fileChangedWhileLoading();

    // The tests from here on look at what outlives a load or a window: the settings file and the
    // per-file signals file, both inside the temporary folder.
    void recentFiles();
    void missingRecentFile();
    void perFileSettingsRestored();
    void perFileSettingsOfSeveralWindows();
    void perFileSettingsNotStored_data();
    void perFileSettingsNotStored();
    void storedScaleEnds_data();
    void storedScaleEnds();
    void favouriteViews();

private:
    // Returns the full path in the temporary folder. A failed write only prints a warning, so the
    // test goes on and fails at its first check on the loaded file.
    QString write(const QString &name, const Recording &r);
    static Recording twoRates(quint32 packets);

    // Owned by the fixture: created in init, deleted and set to null in cleanup. Valid while a
    // test or its row runs.
    QTemporaryDir *m_dir = nullptr;
};

void TestReviewFrameLoad::init()
{
    // The folder must exist before the two paths below are set, since both point into it. Test
    // files and settings files share it.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(appConfig.setConfigFile(m_dir->filePath(QStringLiteral("vexamanager.ini"))));
    QVERIFY(appConfig.setSignalsFile(m_dir->filePath(QStringLiteral("vexamanager3.sig"))));
    // Each row starts with neither settings file present, which the first-opening and
    // nothing-was-stored checks depend on. The result is ignored because a file that is not there
    // is fine too.
    QFile::remove(appConfig.configFile());
    QFile::remove(appConfig.signalsFile());
}

void TestReviewFrameLoad::cleanup()
{
    // The QTemporaryDir destructor removes the folder with its contents. The windows are locals of
    // the test functions, so they are already destroyed here and cannot write into it any more.
    delete m_dir;
    m_dir = nullptr;
}

QString TestReviewFrameLoad::write(const QString &name, const Recording &r)
{
    // The name may hold a subfolder, but the folder is not created here; a test that needs one
    // makes it first.
    const QString path = m_dir->filePath(name);
    if (!TestRecording::writeFile(path, r))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

// Signal 0 at 10 Hz, signal 1 at 100 Hz, one packet per 100 ms.
Recording TestReviewFrameLoad::twoRates(quint32 packets)
{
    // The recording length follows from the packet count alone: 200 packets are 20 s, which gives
    // signal 0 200 samples and signal 1 2000.
    Recording r;
    r.packetCount = packets;
    // The second to last argument is the number of samples per packet and has to fit the rate: 10
    // Hz over 100 ms is 1 sample, 100 Hz is 10. The last one is the sample size in bytes.
    r.channels = {channel("Eye movement - horizontal", "eyex", 10, 1000, 1, 1, 2),
                  channel("Pulse", "pulse", 100, 1000, 2, 10, 1)};
    return r;
}

void TestReviewFrameLoad::everySampleType()
{
    // Packets last 40 ms here: 4 samples at 100 Hz, 2 at 50 Hz or 1 at 25 Hz. 25 packets therefore
    // make one second, and the signals have 100, 50 or 25 samples.
    Recording r;
    r.packetCount = 25;
    // The order matters: the loop below expects the data type number of plot s to be s itself, so
    // a type inserted or moved here must match the order of the plot's type enumeration.
    r.channels = {
        channel("int8", "i8", 100, 1000, 1, 4, 1),   channel("uint8", "u8", 100, 1000, 2, 4, 1),
        channel("int16", "i16", 100, 1000, 1, 4, 2), channel("uint16", "u16", 100, 1000, 2, 4, 2),
        channel("int32", "i32", 50, 1000, 1, 2, 4),  channel("uint32", "u32", 50, 1000, 2, 2, 4),
        channel("int64", "i64", 25, 1000, 1, 1, 8),  channel("uint64", "u64", 25, 1000, 2, 1, 8),
        channel("float", "flt", 100, 1000, 3, 4, 4), channel("double", "dbl", 25, 1000, 3, 1, 8)};
    // One calibrated signal among uncalibrated ones shows that the calibration reaches its own
    // plot and does not spill over to plot 3, which is checked further down.
    r.channels[2].calibrated = true;
    r.channels[2].factor = 4.0;
    r.channels[2].offset = 10.0;
    r.channels[2].unit = "deg";
    const QString path = write(QStringLiteral("types.vexa"), r);

    // Declared before the window and so destroyed after it: dialogs raised up to the end of the
    // window's life are still answered instead of blocking the test.
    DialogAnswers dialogs;
    ReviewFrame window;
    // The event is allocated with new because postEvent takes ownership of it. The load runs
    // inside processEvents, so the window can be checked right after that call.
    QCoreApplication::postEvent(&window, new OpenFileEvent(path));
    QCoreApplication::processEvents();
    QVERIFY(dialogs.requests().isEmpty());
    QCOMPARE(window.m_sFileName, path);
    QCOMPARE(window.windowTitle(), QStringLiteral("Signals browser - ") + path);
    QCOMPARE(window.m_nSignalCount, 10);
    QCOMPARE(window.m_header.signalCount(), 10u);
    QVERIFY(window.m_mruFiles.isEmpty()); // files from the launcher stay out of the list
    for (int s = 0; s < 10; ++s) {
        const Plot *plot = window.m_pPlot->plot(s);
        QCOMPARE(int(plot->dataType()), s);
        QCOMPARE(plot->title(), QString::fromLatin1(r.channels.at(s).shortName));
        // For the int8 signal this is 25 packets times 4 samples, 100; for the int64 signal 25
        // times 1.
        const int count = int(r.packetCount * r.channels.at(s).samplesPerPacket);
        QCOMPARE(plot->dataSize(), count);
        QCOMPARE(window.m_sampleCounts.at(s), count);
        const QVector<double> values = plot->getData(0, count);
        // Each sample is compared, not just the ends, so a slip in sample size, sign or packet
        // offset shows at the first index where it matters.
        for (int i = 0; i < count; ++i)
            QCOMPARE(values.at(i), TestRecording::expectedValue(r, s, quint64(i)));
        // The list keeps the long name as its tooltip, while the plot title checked above is the
        // short name.
        QCOMPARE(window.listSignals->item(s)->toolTip(),
                 QString::fromLatin1(r.channels.at(s).name));
        QVERIFY(window.listSignals->item(s)->isSelected());
    }
    QVERIFY(window.m_pPlot->plot(2)->calib());
    QVERIFY(window.m_pPlot->plot(2)->calibUse());
    QCOMPARE(window.m_pPlot->plot(2)->calibFactor(), 4.0);
    QCOMPARE(window.m_pPlot->plot(2)->calibUnit(), QStringLiteral("deg"));
    QVERIFY(!window.m_pPlot->plot(3)->calib());
    QCOMPARE(window.m_sDirLoad, m_dir->path());
    QVERIFY(window.frameSettings->isEnabled());
    QVERIFY(window.frameRange->isEnabled());
    QVERIFY(window.m_pActionGotoTime->isEnabled());
    QVERIFY(window.m_pActionSaveMarkersAs->isEnabled());
    // Saving markers in place stays disabled because no label was changed; saving them under a new
    // name needs just an open file.
    QVERIFY(!window.m_pActionSaveMarkers->isEnabled());
    QVERIFY(!window.buttonModeAudioPlayer->isEnabled());
    // An index of -1 means no audio signal. None of the ten names here qualifies as a microphone.
    QCOMPARE(window.m_nAudioSignal, -1);
}

void TestReviewFrameLoad::refusalsKeepTheShownFile_data()
{
    // A keyword, not a ready recording: the test turns it into a change of the file it writes.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail"); // what the data core found, in part
    const QString header = QStringLiteral("Failed to load file header");
    // The file is never written, but its folder exists, so it is the opening of the file that
    // fails.
    QTest::newRow("missing file") << "missing" << header << "opening file";
    QTest::newRow("truncated header") << "header" << header << "the file ends inside the header";
    QTest::newRow("sample size 3") << "size3" << header << "invalid sample size (3) of signal 0";
    QTest::newRow("missing packets")
        << "packets"
        << "The file you are trying to open is the valid vexa file but the header is corrupted.\n"
           "Use VodaDiviDidazu module to reconstruct it."
        << "VexaReader::checkIntegrity() - the file holds";
    // Here the header can be read and the file still has nothing to show. No detail text is
    // expected: the test checks that an empty detail column means an empty detail in the message.
    QTest::newRow("no packets") << "empty"
                                << "The file you are trying to open does not contain any data!"
                                << "";
    QTest::newRow("no signals") << "nosignals"
                                << "The file you are trying to open does not contain any data!"
                                << "";
}

// Loads a good file, changes the window's state by hand, then tries the bad file. Everything set
// up before the second load must still be there after the warning, which proves that the refusal
// happens before the old file is given up.
void TestReviewFrameLoad::refusalsKeepTheShownFile()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QFETCH(QString, detail);

    const QString good = write(QStringLiteral("good.vexa"), TestRecording::standard());
    Recording bad = twoRates(20);
    QString badPath = m_dir->filePath(QStringLiteral("bad/bad.vexa"));
    // The bad file gets a folder of its own, so that the check of the load folder at the end can
    // tell the two files apart.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("bad")));
    if (damage == QLatin1String("header"))
        bad = TestRecording::damaged(bad, TestRecording::Damage::TruncatedHeader);
    else if (damage == QLatin1String("size3"))
        bad = TestRecording::damaged(bad, TestRecording::Damage::SampleSize3);
    else if (damage == QLatin1String("packets"))
        bad = TestRecording::damaged(bad, TestRecording::Damage::MissingPackets);
    else if (damage == QLatin1String("empty"))
        bad.packetCount = 0;
    else if (damage == QLatin1String("nosignals"))
        bad.channels.clear();
    // The row for the missing file leaves the path without a file; the other rows write theirs,
    // with the damage or the emptied recording chosen above.
    if (damage != QLatin1String("missing"))
        QVERIFY(TestRecording::writeFile(badPath, bad));

    DialogAnswers dialogs;
    ReviewFrame window;
    window.loadFile(good);
    // A label and an enabled save action stand for unsaved work. loadFile does not ask about it:
    // the one request counted below is the warning. The question belongs to the Load button, as
    // recentFiles shows.
    VexaLabel label;
    label.setupTimeLine(500, QStringLiteral("Mark"), QString(), Qt::red);
    window.m_pPlot->addLabel(label);
    window.m_pActionSaveMarkers->setEnabled(true);
    // Taken before the failed load, because the warning must carry the title of the file that
    // stays open.
    const QString title = window.windowTitle();

    window.loadFile(badPath);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().text, message);
    QCOMPARE(dialogs.requests().first().title, title);
    QCOMPARE(dialogs.requests().first().icon, QMessageBox::Warning);
    const QString shownDetail = dialogs.requests().first().detail;
    // The core's text is searched for a part rather than compared whole, as it goes on with
    // details such as the path or the sizes. The found text is printed on failure.
    QVERIFY2(detail.isEmpty() ? shownDetail.isEmpty() : shownDetail.contains(detail),
             qPrintable(shownDetail));
    QCOMPARE(window.m_sFileName, good);
    QCOMPARE(window.windowTitle(), title);
    // The header, the signal count and the plots are checked separately: a load that had replaced
    // just one of them would leave the window with a mix of two files. The bad recording has 2
    // signals or none, never 6.
    QCOMPARE(window.m_header.signalCount(), 6u);
    QCOMPARE(window.m_nSignalCount, 6);
    QCOMPARE(window.m_pPlot->plotCount(), 6);
    QVERIFY(window.m_pPlot->plot(0)->dataSize() > 0);
    QCOMPARE(window.m_pPlot->labelsList().size(), 1);
    QVERIFY(window.m_pActionSaveMarkers->isEnabled());
    QCOMPARE(window.listSignals->count(), 6);
    QVERIFY(window.frameRange->isEnabled());
    QVERIFY(window.labelStatus->text().isEmpty());
    // The folder offered next time moves to the refused file's folder all the same; it is the one
    // part of the window state here that follows the failed load.
    QCOMPARE(window.m_sDirLoad, m_dir->filePath(QStringLiteral("bad")));
    // Nothing was stored for the shown file.
    QVERIFY(!QFile::exists(appConfig.signalsFile()));
}

void TestReviewFrameLoad::selectorCoversRecording_data()
{
    // The length is rounded up to whole seconds: 123 packets are 12.3 s and give 13, where
    // rounding to the nearest would cut off the last 0.3 s. An exact 12 s stays 12, and a single
    // packet still gets 1 s.
    QTest::addColumn<int>("packets"); // of 100 ms
    QTest::addColumn<int>("total");
    QTest::newRow("12.3 s") << 123 << 13;
    QTest::newRow("12.5 s") << 125 << 13;
    QTest::newRow("12 s") << 120 << 12;
    QTest::newRow("0.1 s") << 1 << 1;
}

void TestReviewFrameLoad::selectorCoversRecording()
{
    QFETCH(int, packets);
    QFETCH(int, total);
    ReviewFrame window;
    window.loadFile(write(QStringLiteral("r.vexa"), twoRates(quint32(packets))));
    QCOMPARE(window.rangeSelector->minValue(), 0.0);
    QCOMPARE(window.rangeSelector->maxValue(), double(total));
    QCOMPARE(window.rangeSelector->selectorRange(), double(total));
    // The selector position is the centre of the selected span, not its start. With 13 s selected
    // it is 6.5, and the plot runs from 0 to 13.
    QCOMPARE(window.rangeSelector->selectorPosition(), total * 0.5);
    QCOMPARE(window.m_nDuration, total);
    QCOMPARE(window.m_pPlot->horzScaleMin(), 0.0);
    QCOMPARE(window.m_pPlot->horzScaleMax(), double(total));
}

void TestReviewFrameLoad::viewRange_data()
{
    // The selection goes from position minus half the range to position plus half the range, in
    // seconds; the four other columns are the sample indexes that each signal should then draw.
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("range");
    QTest::addColumn<int>("first0");
    QTest::addColumn<int>("last0");
    QTest::addColumn<int>("first1");
    QTest::addColumn<int>("last1");
    // 20 s: signal 0 has 200 samples at 10 Hz, signal 1 2000 at 100 Hz.
    QTest::newRow("whole recording") << 10.0 << 20.0 << 0 << 199 << 0 << 1999;
    // 8 s to 12 s: signal 0 starts at 8 times 10, sample 80, and ends at 12 times 10 plus one,
    // 121. The extra sample lets the line run on to the right edge of the plot.
    QTest::newRow("middle, one sample past the end") << 10.0 << 4.0 << 80 << 121 << 800 << 1201;
    QTest::newRow("start") << 1.0 << 2.0 << 0 << 21 << 0 << 201;
    // 18 s to 20 s: the extra sample would be 201, which is past the data, so the last index stops
    // at 199 for signal 0 and at 1999 for signal 1.
    QTest::newRow("end") << 19.0 << 2.0 << 180 << 199 << 1800 << 1999;
    // 4.95 s to 5.05 s: for signal 0 these are samples 49.5 and 50.5, so the first index is
    // rounded down to 49 and the last is 50 plus one. Signal 1 gets 495 and 505 plus one.
    QTest::newRow("narrowest") << 5.0 << 0.1 << 49 << 51 << 495 << 506;
}

void TestReviewFrameLoad::viewRange()
{
    QFETCH(double, position);
    QFETCH(double, range);
    ReviewFrame window;
    window.loadFile(write(QStringLiteral("r.vexa"), twoRates(200)));
    // The load leaves the whole recording selected, so the range is narrowed first and the centre
    // moved afterwards. updateView then carries the selection over to the plots.
    window.rangeSelector->setSelectorRange(range);
    window.rangeSelector->setSelectorPosition(position);
    window.updateView();
    // QTEST compares with the named column of the current row, so these four columns need no
    // QFETCH.
    QTEST(window.m_pPlot->plot(0)->firstSample(), "first0");
    QTEST(window.m_pPlot->plot(0)->lastSample(), "last0");
    QTEST(window.m_pPlot->plot(1)->firstSample(), "first1");
    QTEST(window.m_pPlot->plot(1)->lastSample(), "last1");
    QCOMPARE(window.m_pPlot->horzScaleMin(), position - range / 2);
    QCOMPARE(window.m_pPlot->horzScaleMax(), position + range / 2);
}

void TestReviewFrameLoad::selectorTexts()
{
    ReviewFrame window;
    window.loadFile(write(QStringLiteral("r.vexa"), twoRates(200)));
    // Written before the first redraw, with the precision the plot had.
    QVERIFY(window.labelSelection->text().startsWith(QStringLiteral("Position 10")));
    // Only the beginning is compared, because the number of decimals is not settled at this point.
    QVERIFY(window.labelStatus->text().startsWith(QStringLiteral("New selector position 10")));
    window.rangeSelector->setSelectorRange(0.5);
    // The argument is 0 and the text still says 10.00: both labels take the position from the
    // selector itself, which stayed at the centre when the range was narrowed.
    window.on_rangeSelector_selectorPositionMove(0);
    QCOMPARE(window.labelSelection->text(), QStringLiteral("Position 10.00 s"));
    QCOMPARE(window.labelStatus->text(),
             QStringLiteral("New selector position 10.00 s with range 0.50 s"));
    // A range change clears the status text that the position move has just written.
    window.on_rangeSelector_selectorRangeChange(0);
    QVERIFY(window.labelStatus->text().isEmpty());

    // The pointer text names the signal, and the unit of a calibrated plot.
    window.onMouseMove(QPoint(), 0, QPointF(2.25, 1.5));
    // Time and value are written with one decimal more than the axis of the plot uses. The
    // expected text is built from the same precisions instead of fixed digits, since these depend
    // on the scale in use.
    QCOMPARE(window.labelStatus->text(),
             QStringLiteral("Signal: Eye movement - horizontal, time: %1 s, value: %2")
                 .arg(2.25, 0, 'f', window.m_pPlot->precision() + 1)
                 .arg(1.5, 0, 'f', window.m_pPlot->plot(0)->precision() + 1));
    // The unit is added once the calibration is in use. The first pointer text above was written
    // without it and ends in the plain value.
    window.m_pPlot->plot(0)->setCalibUse(true);
    window.m_pPlot->plot(0)->setCalibUnit(QStringLiteral("deg"));
    window.onMouseMove(QPoint(), 0, QPointF(2.25, 1.5));
    QVERIFY(window.labelStatus->text().endsWith(QStringLiteral(" deg")));
    VexaLabel label;
    // Label times are in milliseconds and pointer times in seconds: the label at 10000 is hit by
    // the pointer at 10.0 below.
    label.setupTimeLine(10000, QStringLiteral("Blink"), QStringLiteral("Both eyes"), Qt::red);
    window.m_pPlot->addLabel(label);
    window.onMouseMove(QPoint(), 1, QPointF(10.0, 0));
    QCOMPARE(window.m_pPlot->toolTip(), QStringLiteral("Label Blink\nDescription: Both eyes"));
    // A plot index of -1 means that the pointer is over no plot. The label's tooltip has to go
    // then, or it would stay up away from its label.
    window.onMouseMove(QPoint(), -1, QPointF());
    QVERIFY(window.m_pPlot->toolTip().isEmpty());

    // The wheel steps the selector towards the start for a positive delta.
    window.rangeSelector->setSelectorRange(2.0);
    // With a range of 2 s one wheel step of 120 moves the centre by 0.2 s, from 10 to 9.8. The
    // -240 that follows is two steps the other way, to 10.2, and the view then starts 1 s before
    // that, at 9.2.
    window.onMouseWheelEvent(120);
    QCOMPARE(window.rangeSelector->selectorPosition(), 9.8);
    window.onMouseWheelEvent(-240);
    QCOMPARE(window.rangeSelector->selectorPosition(), 10.2);
    QCOMPARE(window.m_pPlot->horzScaleMin(), 9.2);
}

void TestReviewFrameLoad::goToTimeAndSelectionTime()
{
    DialogAnswers dialogs;
    ReviewFrame window;
    window.loadFile(write(QStringLiteral("r.vexa"), twoRates(200)));
    window.rangeSelector->setSelectorRange(4.0);
    // Answers are queued before the command that opens the dialog, because the command does not
    // return until the dialog has been answered.
    dialogs.push(QVariant(3.5));
    window.onGotoTime();
    QCOMPARE(dialogs.requests().last().text, QStringLiteral("Enter time in seconds"));
    // The dialog offers the current centre, 10 s, as its starting value.
    QCOMPARE(dialogs.requests().last().value.toDouble(), 10.0);
    QCOMPARE(window.rangeSelector->selectorPosition(), 3.5);
    // The new centre 3.5 minus half of the 4 s range.
    QCOMPARE(window.m_pPlot->horzScaleMin(), 1.5);
    // An invalid QVariant is how these tests cancel a dialog.
    dialogs.push(QVariant()); // cancelled: the view stays
    window.onGotoTime();
    QCOMPARE(window.rangeSelector->selectorPosition(), 3.5);

    dialogs.push(QVariant(1.0));
    window.onSelectionTime();
    QCOMPARE(dialogs.requests().last().text, QStringLiteral("Enter new selection time in seconds"));
    QCOMPARE(window.rangeSelector->selectorRange(), 1.0);
    // Changing the range keeps the centre: 3.5 plus half of 1 s is 4.0.
    QCOMPARE(window.m_pPlot->horzScaleMax(), 4.0);
    dialogs.push(QVariant());
    window.onSelectionTime();
    QCOMPARE(window.rangeSelector->selectorRange(), 1.0);

    // The scale editor runs on the plot of the context menu.
    window.m_nMenuPlot = 1;
    // Set from inside the answer below, so that it stays false if no scale editor is ever opened.
    bool scaleEditor = false;
    // A function can be queued as an answer too. It receives the request with the dialog object,
    // so the type of the dialog can be checked while it exists. Returning Rejected leaves the
    // scale as it was.
    dialogs.push([&scaleEditor](DialogSeam::Request &r) {
        scaleEditor = qobject_cast<MultiPlotSetup *>(r.dialog) != nullptr;
        return QVariant(int(QDialog::Rejected));
    });
    window.onSignalScaleEdit();
    QVERIFY(scaleEditor);
}

void TestReviewFrameLoad::fastDrawingFromWidth_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("range");
    QTest::addColumn<bool>("fast");
    // The limit itself counts as wide: 30 s turns fast drawing on and 29.999 s does not. The test
    // does not set the limit, so these rows rely on the 30 s that a window has without stored
    // settings.
    QTest::newRow("exactly the width") << true << 30.0 << true;
    QTest::newRow("just below") << true << 29.999 << false;
    // Twice the limit, so that the switch alone decides.
    QTest::newRow("disabled") << false << 60.0 << false;
}

void TestReviewFrameLoad::fastDrawingFromWidth()
{
    QFETCH(bool, enabled);
    QFETCH(double, range);
    ReviewFrame window;
    window.m_options.fastDrawEnable = enabled;
    // 600 packets are 60 s, enough to hold the widest selection in the table.
    window.loadFile(write(QStringLiteral("r.vexa"), twoRates(600)));
    window.rangeSelector->setSelectorRange(range);
    window.updateView();
    QTEST(window.m_pPlot->fastDrawing(), "fast");
}

void TestReviewFrameLoad::playTimeText_data()
{
    // As the rows show, unit 0 is time and 1 the sample number; styles 0 to 3 are milliseconds,
    // seconds, minutes and hours. The numbers are cast to the scheme's enumerations in the test.
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("position"); // samples
    QTest::addColumn<double>("perSample"); // s
    QTest::addColumn<QString>("text");
    // 3725500 samples of 1 ms are 3725.5 s: 62 minutes and 5.5 s, or 1 hour, 2 minutes and 5.5 s.
    // The next rows write this same time in the other styles.
    QTest::newRow("seconds") << 0 << 1 << 3725500 << 0.001 << "3,725.500 s";
    QTest::newRow("minutes") << 0 << 2 << 3725500 << 0.001 << "62:05.500";
    QTest::newRow("hours") << 0 << 3 << 3725500 << 0.001 << "1:02:05.500";
    QTest::newRow("milliseconds") << 0 << 0 << 3725500 << 0.001 << "3,725,500 ms";
    // The leading unit is written without padding and the ones after it with two digits: 7.5 s is
    // 0:07.500, or 0:00:07.500 with hours.
    QTest::newRow("minutes, short") << 0 << 2 << 7500 << 0.001 << "0:07.500";
    QTest::newRow("hours, short") << 0 << 3 << 7500 << 0.001 << "0:00:07.500";
    // For sample numbers the style and the time per sample play no part; the position is printed
    // with group separators.
    QTest::newRow("sample number") << 1 << 1 << 3725500 << 0.001 << "3,725,500";
    // Past 24.8 days (an int of milliseconds) and past 2^32 ms.
    QTest::newRow("hours, 30 days") << 0 << 3 << 2592000 << 1.0 << "720:00:00.000";
    // 2592000 s are 2,592,000,000 ms, above the 2,147,483,647 that a signed 32-bit integer holds.
    // The hours in the row above run on to 720 and are not split into days.
    QTest::newRow("milliseconds, 30 days") << 0 << 0 << 2592000 << 1.0 << "2,592,000,000 ms";
    // 8659285 times 0.5 s is 4,329,642.5 s. In milliseconds that is above 4,294,967,296, so
    // unsigned 32-bit arithmetic would wrap as well. Divided by 60 it is 72160 minutes and 42.5 s.
    QTest::newRow("minutes, past 2^32 ms") << 0 << 2 << 8659285 << 0.5 << "72160:42.500";
    QTest::newRow("seconds, past 2^32 ms") << 0 << 1 << 8659285 << 0.5 << "4,329,642.500 s";
}

void TestReviewFrameLoad::playTimeText()
{
    QFETCH(int, unit);
    QFETCH(int, style);
    QFETCH(int, position);
    QFETCH(double, perSample);
    // A default-constructed QLocale is the current default locale, so this remembers what to
    // restore. The separators in the expected texts need a fixed locale, whatever the machine
    // uses.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MultiPlotScheme scheme;
    scheme.setHorzUnitType(MultiPlotScheme::UnitType(unit));
    scheme.setHorzTimeStyle(MultiPlotScheme::TimeStyle(style));
    const QString text = ReviewFrame::playTimeText(scheme, position, perSample);
    // Restored before the comparison: a failing QTEST returns from the function at once and would
    // leave the changed locale to the tests after it.
    QLocale::setDefault(previous);
    QTEST(text, "text");
}

void TestReviewFrameLoad::audioBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QByteArray>("bytes");
    // 16-bit samples are multiplied by 8 and written low byte first: 100 becomes 800, hex 0320,
    // and -1 becomes -8, hex fff8.
    QTest::newRow("int16 times 8")
        << int(SignalSamples::Int16) << QVariantList({100, -1}) << QByteArray::fromHex("2003f8ff");
    // 8192 times 8 is 65536 and is held at 32767, hex 7fff; -5000 times 8 is -40000 and is held at
    // -32768, hex 8000. Wrapping round instead would turn a loud passage into noise.
    QTest::newRow("int16 saturates") << int(SignalSamples::Int16) << QVariantList({8192, -5000})
                                     << QByteArray::fromHex("ff7f0080");
    // The unsigned limit is 65535: 9000 times 8 is 72000 and becomes ffff, while 3 times 8 is 24,
    // hex 18.
    QTest::newRow("uint16 saturates")
        << int(SignalSamples::UInt16) << QVariantList({9000, 3}) << QByteArray::fromHex("ffff1800");
    QTest::newRow("int8 as it is")
        << int(SignalSamples::Int8) << QVariantList({-2, 5}) << QByteArray::fromHex("fe05");
    // The byte order is visible here because all four bytes differ. There is no factor of 8 for
    // this type, nor for int8 and float.
    QTest::newRow("int32 little-endian") << int(SignalSamples::Int32) << QVariantList({0x01020304})
                                         << QByteArray::fromHex("04030201");
    QTest::newRow("float 4 bytes")
        << int(SignalSamples::Float) << QVariantList({1.0}) << QByteArray::fromHex("0000803f");
}

void TestReviewFrameLoad::audioBytes()
{
    QFETCH(int, type);
    QFETCH(QVariantList, values);
    SignalSamples samples;
    // Room for the samples has to be allocated before store puts them in by index.
    QVERIFY(samples.allocate(SignalSamples::Type(type), values.size()));
    for (int i = 0; i < values.size(); ++i) {
        VexaValue value;
        // Both readings of the value are taken, and the type of the row decides which one is
        // passed on. The integer types all start from an 8-byte signed value, so store has to
        // narrow it to the type of the signal.
        const qint64 integer = values.at(i).toLongLong();
        const float single = values.at(i).toFloat();
        if (type == SignalSamples::Float) {
            value.setType(3, 4);
            value.setRaw(&single, false);
        } else {
            value.setType(1, 8);
            value.setRaw(&integer, false);
        }
        samples.store(i, value);
    }
    QTEST(samples.audioBytes(), "bytes");
}

void TestReviewFrameLoad::audioCandidates_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("sampleSize");
    QTest::addColumn<bool>("dialog");
    // A single signal qualifies, so it is taken without a question. The other rows show that upper
    // and lower case do not matter and that a name with audio in it counts as well.
    QTest::newRow("one Mic") << QStringList({"Eye", "Mic left"}) << 2 << false;
    // Two signals qualify, so the window has to ask which one to play.
    QTest::newRow("microphone and AUDIO") << QStringList({"MICROPHONE", "Audio out"}) << 2 << true;
    // The names would qualify twice over, but samples of 8 bytes are not played, so no question
    // comes up.
    QTest::newRow("64-bit microphone is no audio")
        << QStringList({"Microphone", "microphone 2"}) << 8 << false;
}

void TestReviewFrameLoad::audioCandidates()
{
    QFETCH(QStringList, names);
    QFETCH(int, sampleSize);
    QFETCH(bool, dialog);
    Recording r;
    r.packetCount = 10;
    // Only the long names differ between the signals, so the choice must come from these. Each has
    // 10 samples in each of 10 packets, the 100 checked below.
    for (const QString &name : names)
        r.channels << channel(name.toLatin1().constData(), "s", 100, 1000, 1, 10,
                              quint32(sampleSize));
    DialogAnswers dialogs; // the choice is cancelled
    ReviewFrame window;
    window.loadFile(write(QStringLiteral("a.vexa"), r));
    // The number of questions does not depend on the machine: two candidates lead to the question
    // even where there is no sound device.
    QCOMPARE(dialogs.requests().size(), dialog ? 1 : 0);
    if (dialog)
        QCOMPARE(dialogs.requests().first().kind, DialogSeam::Request::Dialog);
    // Without a sound device or without a choice the file is shown without audio.
    QCOMPARE(window.m_sFileName, m_dir->filePath(QStringLiteral("a.vexa")));
    QCOMPARE(window.m_pPlot->plot(1)->dataSize(), 100);
    QVERIFY(window.frameRange->isEnabled());
    QCOMPARE(window.listSignals->count(), names.size());
    // On a machine with a sound device the row with one microphone does get an output, so these
    // checks apply only where there is none.
    if (!window.m_pAudioOutput) {
        QCOMPARE(window.m_nAudioSignal, -1);
        QVERIFY(!window.buttonModeAudioPlayer->isEnabled());
    }
    // Audio commands are safe without an output.
    window.on_buttonStop_clicked();
    window.updateAudioPlayRange();
    window.formatPlayTime();
}

void TestReviewFrameLoad::signalChoice()
{
    ReviewFrame window;
    window.loadFile(write(QStringLiteral("r.vexa"), TestRecording::standard()));
    QSignalSpy redraws(window.rangeSelector, &PositionSelector::selectorRangeChange);
    // Unselecting a list entry hides the plot of the same index and leaves the others shown.
    window.listSignals->item(1)->setSelected(false);
    QVERIFY(!window.m_pPlot->plot(1)->showPlot());
    QVERIFY(window.m_pPlot->plot(0)->showPlot());
    // The signal commands work on the plot whose context menu was opened. No menu is opened here,
    // so its index is set by hand.
    window.m_nMenuPlot = 2;
    window.onSignalOnly();
    for (int i = 0; i < 6; ++i) {
        // The plot and the list entry are checked together: each command has to keep the two in
        // step.
        QCOMPARE(window.m_pPlot->plot(i)->showPlot(), i == 2);
        QCOMPARE(window.listSignals->item(i)->isSelected(), i == 2);
    }
    // The switch turns a shown plot off. Plot 2 was the last one shown, so the window may end up
    // with no plot at all.
    window.onSignalSwitch();
    QVERIFY(!window.m_pPlot->plot(2)->showPlot());
    window.onSignalShowAll();
    for (int i = 0; i < 6; ++i)
        QVERIFY(window.listSignals->item(i)->isSelected());
    // A double click on a list entry does for signal 4 what the menu command did for signal 2: it
    // shows that signal alone.
    window.on_listSignals_itemDoubleClicked(window.listSignals->item(4));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(window.m_pPlot->plot(i)->showPlot(), i == 4);

    // Scale commands keep the span that was on screen.
    window.m_nMenuPlot = 4;
    // The scale ends are noted first, because each of the scale commands is compared with them.
    Plot *plot = window.m_pPlot->plot(4);
    const double min = plot->scaleMin();
    const double max = plot->scaleMax();
    window.onSignalScaleTracing();
    QCOMPARE(plot->scaleType(), Plot::ScaleTracing);
    // A tracing scale follows the data, so its ends may move; just the width is kept.
    QCOMPARE(plot->scaleMax() - plot->scaleMin(), max - min);
    window.onSignalScaleAuto();
    // Going through the automatic scale brings the first ends back, and the fixed scale then takes
    // over what is on screen. Without that step it would take the ends left by tracing.
    window.onSignalScaleFixed();
    QCOMPARE(plot->scaleType(), Plot::ScaleFixed);
    QCOMPARE(plot->scaleMin(), min);
    QCOMPARE(plot->scaleMax(), max);
}

// While a file loads (its progress steps run the event loop), Open, the
// recent files and Close are refused and an open-file event waits.
void TestReviewFrameLoad::loadIsExclusive()
{
    // Eight signals against one in the other recording: the plot count tells which of the two
    // files is loaded.
    Recording eight;
    eight.packetCount = 200;
    for (int i = 0; i < 8; ++i)
        eight.channels << channel(QByteArray("signal ").append(char('0' + i)).constData(), "s", 100,
                                  1000, 1, 10, 2);
    const QString big = write(QStringLiteral("eight.vexa"), eight);
    Recording one = twoRates(20);
    one.channels.removeLast();
    const QString small = write(QStringLiteral("one.vexa"), one);

    DialogAnswers dialogs;
    // The fallback answers requests that have no queued answer. If the Load button did get through
    // to its file dialog, it would be given the small file, and the checks after the load would
    // fail.
    dialogs.setFallback([&small](DialogSeam::Request &r) {
        return r.kind == DialogSeam::Request::OpenFile ? QVariant(small) : QVariant();
    });
    ReviewFrame window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The list is filled directly and the menu rebuilt, so that there is a recent file to trigger
    // during the load.
    window.m_mruFiles = QStringList({small});
    window.rebuildRecentFilesMenu();
    int tries = 0;
    // With an interval of 0 the timer fires whenever the event loop runs, and during a load that
    // is when the progress dialog takes a step.
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, &window, [&]() {
        // While the samples are read.
        auto *dialog = window.findChild<QProgressDialog *>();
        // The label text picks out the reading stage, and the counter limits the attempts to one,
        // since the timer fires again at later steps.
        if (!dialog || dialog->labelText() != QLatin1String("Loading data signals...") || tries > 0)
            return;
        ++tries;
        QTest::mouseClick(window.buttonLoad, Qt::LeftButton);
        window.m_pMenuMRU->actions().first()->trigger();
        // close returns false when the window refuses to close.
        QVERIFY(!window.close());
        QCoreApplication::postEvent(&window, new OpenFileEvent(small));
    });
    during.start(0);
    window.loadFile(big);
    during.stop();
    // Proves that the attempts really took place. If the label text changed, the timer would do
    // nothing and the remaining checks would pass without testing anything.
    QCOMPARE(tries, 1);
    QVERIFY(dialogs.requests().isEmpty()); // no question, no file dialog
    QCOMPARE(window.m_sFileName, big);
    QCOMPARE(window.m_pPlot->plotCount(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(window.m_pPlot->plot(i)->dataSize(), 2000);
    QVERIFY(window.isVisible());

    // The event that waited loads its file afterwards.
    QTRY_COMPARE(window.m_sFileName, small);
    // The checks above saw the big file still loaded, so the waiting event was handled after the
    // load and not in the middle of it.
    QCOMPARE(window.m_pPlot->plotCount(), 1);
    // Once both loads are over the busy state must be gone, and the close that was refused before
    // is accepted.
    QVERIFY(!BusyGuard::isBusy(&window));
    QVERIFY(window.close());
}

void TestReviewFrameLoad::progressBarFillsAtTheEnd_data()
{
    // The packet counts go from fewer packets than a bar could have steps to more, so a step count
    // derived from them by division is tried at its rounding edges.
    QTest::addColumn<int>("packets");
    QTest::addColumn<bool>("fileOpen");
    QTest::newRow("one packet") << 1 << false;
    QTest::newRow("100 packets") << 100 << false;
    QTest::newRow("100 packets over a shown file") << 100 << true;
    QTest::newRow("1001 packets") << 1001 << false;
}

// Every step of a load moves the bar on, and only the last one fills it.
void TestReviewFrameLoad::progressBarFillsAtTheEnd()
{
    QFETCH(int, packets);
    QFETCH(bool, fileOpen);
    const QString path = write(QStringLiteral("r.vexa"), twoRates(quint32(packets)));
    ReviewFrame window;
    if (fileOpen)
        window.loadFile(write(QStringLiteral("shown.vexa"), twoRates(5)));
    // The different values of the bar in the order they were seen. The timer can fire several
    // times at one value, so a value is added only when it differs from the last one.
    QVector<int> values;
    bool hidden = false;
    int maximum = 0;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, &window, [&]() {
        auto *dialog = window.findChild<QProgressDialog *>();
        // The timer may fire when the dialog does not exist yet or is already gone.
        if (!dialog)
            return;
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        maximum = dialog->maximum();
        if (values.isEmpty() || values.last() != dialog->value())
            values.append(dialog->value());
        // Stays true once the dialog was found hidden at some step, so a short disappearance in
        // the middle is caught too.
        hidden = hidden || !dialog->isVisible();
    });
    during.start(0);
    window.loadFile(path);
    during.stop();
    QCOMPARE(window.m_sFileName, path);
    QVERIFY(!hidden);
    // A modal dialog runs the event loop at every value: each one is seen.
    QCOMPARE(values.size(), maximum);
    // The values must be 1, 2, 3 and so on up to the maximum, without a gap or a step back.
    // Together with the size check above, this means that the bar is full at the last step and not
    // before.
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(values.at(i), i + 1);
    // The dialog has to be destroyed after the load and not merely hidden, since findChild also
    // finds hidden children. The timers in these tests would take a leftover one for a running
    // load.
    QVERIFY(!window.findChild<QProgressDialog *>());
}

void TestReviewFrameLoad::fileChangedWhileLoading_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("step"); // reading steps done before the change
    QTest::addColumn<bool>("fileShown"); // a file was shown before the load
    for (const char *change : {"cut in half", "replaced", "removed"}) {
        // With step 0 the change is made the first time the reading stage is seen; with step 8 it
        // is made eight bar steps later, when some of the samples have been read.
        QTest::addRow("%s before reading", change) << change << 0 << true;
        QTest::addRow("%s while reading", change) << change << 8 << true;
        QTest::addRow("%s while reading into a new window", change) << change << 8 << false;
    }
}

// A file cut or replaced by another program while its samples are read is
// refused with a message: the window, which gave up the file it showed,
// shows none, takes no settings for the refused file, and loads again.
void TestReviewFrameLoad::fileChangedWhileLoading()
{
    QFETCH(QString, change);
    QFETCH(int, step);
    QFETCH(bool, fileShown);
    // 20000 packets of 8 signals with 10 samples of 2 bytes come to 3.2 MB, which leaves plenty to
    // read after the eight steps that the later rows wait for.
    Recording eight;
    eight.packetCount = 20000;
    for (int i = 0; i < 8; ++i)
        eight.channels << channel(QByteArray("signal ").append(char('0' + i)).constData(), "s", 100,
                                  1000, 1, 10, 2);
    const QString big = write(QStringLiteral("big.vexa"), eight);
    const QString good = write(QStringLiteral("good.vexa"), TestRecording::standard());

    DialogAnswers dialogs;
    ReviewFrame window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (fileShown) {
        window.loadFile(good);
        QCOMPARE(window.m_pPlot->plotCount(), 6);
    }
    // The bar value when the reading stage was first seen, or -1 before that. The steps are
    // counted from it, so the rows do not depend on where the bar stands when reading begins.
    int first = -1;
    bool changed = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, &window, [&]() {
        auto *dialog = window.findChild<QProgressDialog *>();
        if (changed || !dialog || dialog->labelText() != QLatin1String("Loading data signals..."))
            return;
        if (first < 0)
            first = dialog->value();
        if (dialog->value() < first + step)
            return;
        // Set before the change is made, so that the next timer call does not make it again.
        changed = true;
        if (change == QLatin1String("cut in half")) {
            QFile file(big);
            QVERIFY(file.resize(file.size() / 2));
        } else if (change == QLatin1String("removed")) {
            // On Unix a file that is already open can still be read after its name was removed. A
            // failed read is therefore not enough to notice this change, and the same goes for the
            // rename below.
            QVERIFY(QFile::remove(big));
        } else {
            // Another window's calibration saved into a version 5 file: a
            // whole new file, its header longer, renamed into place.
            Recording v5 = eight;
            v5.version = 5;
            v5.channels[0].calibrated = true;
            v5.channels[0].factor = 20.0;
            v5.channels[0].unit = "deg";
            // Written in the same folder as the target, so that the rename stays within one file
            // system and puts the finished file in place in one step.
            const QString beside = m_dir->filePath(QStringLiteral("beside.vexa"));
            QVERIFY(TestRecording::writeFile(beside, v5));
            // std::rename is used because QFile::rename does not overwrite an existing file.
            QCOMPARE(std::rename(QFile::encodeName(beside).constData(),
                                 QFile::encodeName(big).constData()),
                     0);
        }
    });
    during.start(0);
    window.loadFile(big);
    during.stop();
    // Without this a load that finished before the wanted step would leave the file unchanged, and
    // the failure would show up in a less obvious place.
    QVERIFY(changed);

    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().icon, QMessageBox::Warning);
    QCOMPARE(dialogs.requests().first().text,
             QStringLiteral("The file big.vexa changed while it was read."));
    // The message names just the file; the full path is in the detail.
    QVERIFY2(dialogs.requests().first().detail.contains(big),
             qPrintable(dialogs.requests().first().detail));
    QVERIFY(!window.findChild<QProgressDialog *>());
    QVERIFY(!BusyGuard::isBusy(&window));
    // From here to the end of the block the window must look as if nothing had been opened. The
    // samples of the old file were given up when reading began, so going back to it, as in
    // refusalsKeepTheShownFile, is not possible.
    QVERIFY(window.m_sFileName.isEmpty());
    QCOMPARE(window.windowTitle(), window.m_sWindowTitle);
    QCOMPARE(window.m_nSignalCount, 0);
    QCOMPARE(window.m_pPlot->plotCount(), 0);
    QCOMPARE(window.listSignals->count(), 0);
    QVERIFY(window.labelStatus->text().isEmpty());
    QVERIFY(!window.frameRange->isEnabled());
    QVERIFY(!window.frameSettings->isEnabled());
    QVERIFY(!window.buttonSave->isEnabled());
    // In the labels menu the separators must stay enabled and the real actions must be disabled,
    // so the two properties have to be equal for each entry.
    for (QAction *action : window.m_pMenuLabels->actions())
        QCOMPARE(action->isEnabled(), action->isSeparator());
    QVERIFY(!window.m_pActionGotoTime->isEnabled());
    QVERIFY(window.isVisible());

    // It loads again, the changed file as it is now too where it is whole.
    window.loadFile(good);
    QCOMPARE(window.m_sFileName, good);
    QCOMPARE(window.m_pPlot->plotCount(), 6);
    QVERIFY(window.frameRange->isEnabled());
    // Only the replaced file is whole again. It now opens with the calibration of the new header,
    // factor 20, so nothing of the header read before is reused.
    if (change == QLatin1String("replaced")) {
        window.loadFile(big);
        QCOMPARE(window.m_sFileName, big);
        QCOMPARE(window.m_pPlot->plotCount(), 8);
        QVERIFY(window.m_pPlot->plot(0)->calib());
        QCOMPARE(window.m_pPlot->plot(0)->calibFactor(), 20.0);
    }
    // Still the one warning from before: the loads that followed raised none.
    QCOMPARE(dialogs.requests().size(), 1);
    QVERIFY(window.close());
    // Closing stores settings for the file shown. In the replaced case that is the big file, now
    // loaded properly; in the other cases it is the good one, so no group may exist for the
    // refused file and the read gives its default of -1.
    if (change != QLatin1String("replaced")) {
        IniFile stored;
        QVERIFY(stored.load(appConfig.signalsFile()));
        QCOMPARE(stored.readInt(big, QStringLiteral("signal_count"), -1), -1);
    }
}

void TestReviewFrameLoad::recentFiles()
{
    QStringList paths;
    // Twelve files are written and the first eleven opened, one more than the list holds.
    for (int i = 0; i < 12; ++i)
        paths << write(QStringLiteral("f%1.vexa").arg(i), twoRates(5));
    DialogAnswers dialogs;
    ReviewFrame window;
    for (int i = 0; i < 11; ++i) {
        // The path answers the file dialog that the click in the next line opens.
        dialogs.push(paths.at(i));
        window.on_buttonLoad_clicked();
    }
    // The list keeps ten entries, newest first: f10 down to f1. f0, the oldest, has dropped out.
    QCOMPARE(window.m_mruFiles.size(), 10);
    QCOMPARE(window.m_mruFiles.first(), paths.at(10));
    QCOMPARE(window.m_mruFiles.last(), paths.at(1));
    QCOMPARE(dialogs.requests().first().title, QStringLiteral("Select vexa data file"));
    QCOMPARE(dialogs.requests().first().filter,
             QStringLiteral("Vexa data (*.vexa);;All files (*)"));

    // A listed file picked again moves to the top.
    QAction *fifth = window.m_pMenuMRU->actions().at(4);
    // Index 4 counted from f10 is f6.
    QCOMPARE(fifth->text(), paths.at(6));
    fifth->trigger();
    QCOMPARE(window.m_sFileName, paths.at(6));
    // Still ten entries: the file is moved, not added a second time.
    QCOMPARE(window.m_mruFiles.size(), 10);
    QCOMPARE(window.m_mruFiles.first(), paths.at(6));
    QCOMPARE(window.m_pMenuMRU->actions().first()->text(), paths.at(6));

    // A refused file still enters the list; a cancelled dialog changes nothing.
    const QString broken = m_dir->filePath(QStringLiteral("broken.vexa"));
    // Creates an empty file, which has no header and is refused. The temporary QFile closes it at
    // the end of the statement.
    QFile(broken).open(QIODevice::WriteOnly);
    dialogs.push(broken);
    dialogs.push(QVariant()); // the warning
    window.on_buttonLoad_clicked();
    QCOMPARE(window.m_mruFiles.first(), broken);
    // The refused file leads the list, while the window still shows the file opened before it.
    QCOMPARE(window.m_sFileName, paths.at(6));
    // An empty path is the answer of a file dialog that was cancelled.
    dialogs.push(QString());
    window.on_buttonLoad_clicked();
    QCOMPARE(window.m_mruFiles.first(), broken);

    // Unsaved labels: Cancel stops before the file dialog.
    window.m_pActionSaveMarkers->setEnabled(true);
    // Clears the recorded requests as well, so that the count below covers this click alone.
    dialogs.clear();
    dialogs.push(QVariant(2));
    window.on_buttonLoad_clicked();
    // One request is the question about the labels. A second one would be the file dialog, which
    // Cancel has to prevent.
    QCOMPARE(dialogs.requests().size(), 1);
}

void TestReviewFrameLoad::missingRecentFile()
{
    const QString kept = write(QStringLiteral("kept.vexa"), twoRates(5));
    // Has to be saved before the window is created, because the window reads its list of recent
    // files when it is constructed.
    IniFile ini;
    ini.setGroup(ReviewFrame::settingsGroup());
    ini.writeInt(QStringLiteral("mru_count"), 2);
    ini.setValue(QStringLiteral("mru_0"), m_dir->filePath(QStringLiteral("gone.vexa")));
    ini.setValue(QStringLiteral("mru_1"), kept);
    QVERIFY(ini.save(appConfig.configFile()));

    DialogAnswers dialogs;
    ReviewFrame window;
    // Both entries are listed although gone.vexa does not exist: whether a file is there is
    // checked when it is picked, not when the menu is built.
    QCOMPARE(window.m_pMenuMRU->actions().size(), 2);
    window.m_pMenuMRU->actions().first()->trigger();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().text,
             QStringLiteral("The file gone.vexa could not be found!"));
    // The entry is dropped from the list and from the menu, and the window stays empty.
    QCOMPARE(window.m_mruFiles, QStringList({kept}));
    QCOMPARE(window.m_pMenuMRU->actions().size(), 1);
    QVERIFY(window.m_sFileName.isEmpty());
}

void TestReviewFrameLoad::perFileSettingsRestored()
{
    const QString path = write(QStringLiteral("r.vexa"), TestRecording::standard());
    // A second file, loaded just to make the window let go of the first.
    const QString other = write(QStringLiteral("other.vexa"), twoRates(10));
    {
        ReviewFrame window;
        window.loadFile(path);
        // The result tells whether stored settings were applied.
        QCOMPARE(window.loadFileSettings(path), false); // first file ever: nothing stored
        window.m_pPlot->plot(1)->setScaleType(Plot::ScaleFixed);
        window.m_pPlot->plot(1)->setScale(-50, 50);
        window.m_pPlot->plot(2)->setScaleType(Plot::ScaleTracing);
        window.m_pPlot->plot(2)->setScale(0, 20);
        // Hidden with a fixed scale and with a tracing width.
        window.m_pPlot->plot(3)->setScaleType(Plot::ScaleFixed);
        window.m_pPlot->plot(3)->setScale(-50, 50);
        window.m_pPlot->plot(3)->setShowPlot(false);
        window.m_pPlot->plot(4)->setScaleType(Plot::ScaleTracing);
        window.m_pPlot->plot(4)->setScale(0, 30);
        window.m_pPlot->plot(4)->setShowPlot(false);
        window.m_pPlot->plot(0)->setCalibUse(false);
        // A single entry is changed; the others must come back as -1, the value for a signal
        // without a range of its own.
        window.m_sigStatRanges[4] = 2.5;
        window.m_sVideoFileName = QStringLiteral("/videos/run 1.mp4");
        // Both sync times lie outside the 32-bit range and one is negative, so storing them in
        // anything narrower than a signed 64-bit number would show.
        window.m_nVideoSyncVexaTime = Q_INT64_C(7200000000);
        window.m_nVideoSyncVideoTime = Q_INT64_C(-3000000000);
        window.loadFile(other); // stores the first file's settings
        QVERIFY(QFile::exists(appConfig.signalsFile()));
    }
    {
        // Opened and closed once more: what is stored stays the same.
        ReviewFrame window;
        // This round reads the settings and writes them back with signals 3 and 4 hidden. A scale
        // that is not kept for a hidden plot would get lost here and be missing in the third
        // window.
        window.loadFile(path);
        QVERIFY(window.close());
    }
    ReviewFrame window;
    window.loadFile(path);
    QVERIFY(!window.listSignals->item(3)->isSelected());
    for (int hidden : {3, 4}) {
        QVERIFY(!window.m_pPlot->plot(hidden)->showPlot());
        // The plots are shown again before their scales are compared, so the check is on what the
        // user gets back when turning the signal on.
        window.m_pPlot->plot(hidden)->setShowPlot(true);
    }
    QCOMPARE(window.m_pPlot->plot(3)->scaleType(), Plot::ScaleFixed);
    QCOMPARE(window.m_pPlot->plot(3)->scaleMin(), -50.0);
    QCOMPARE(window.m_pPlot->plot(3)->scaleMax(), 50.0);
    QCOMPARE(window.m_pPlot->plot(4)->scaleType(), Plot::ScaleTracing);
    // For a tracing scale just the width is compared, since its ends follow the data: 0 to 30 was
    // stored and a width of 30 must return.
    QCOMPARE(window.m_pPlot->plot(4)->scaleMax() - window.m_pPlot->plot(4)->scaleMin(), 30.0);
    QCOMPARE(window.m_pPlot->plot(1)->scaleType(), Plot::ScaleFixed);
    QCOMPARE(window.m_pPlot->plot(1)->scaleMin(), -50.0);
    QCOMPARE(window.m_pPlot->plot(1)->scaleMax(), 50.0);
    QCOMPARE(window.m_pPlot->plot(2)->scaleType(), Plot::ScaleTracing);
    QCOMPARE(window.m_pPlot->plot(2)->scaleMax() - window.m_pPlot->plot(2)->scaleMin(), 20.0);
    QVERIFY(!window.m_pPlot->plot(0)->calibUse());
    QCOMPARE(window.m_sigStatRanges, QVector<double>({-1, -1, -1, -1, 2.5, -1}));
    QCOMPARE(window.m_sVideoFileName, QStringLiteral("/videos/run 1.mp4"));
    QCOMPARE(window.m_nVideoSyncVexaTime, Q_INT64_C(7200000000));
    QCOMPARE(window.m_nVideoSyncVideoTime, Q_INT64_C(-3000000000));
}

// Each window replaces only its own file's group in the shared file. The
// group of a file that is gone goes; that of a file on a disk that is not
// mounted now (its folder is not there either, or is an empty mount point)
// stays.
void TestReviewFrameLoad::perFileSettingsOfSeveralWindows()
{
    const QString first = write(QStringLiteral("first.vexa"), twoRates(10));
    const QString second = write(QStringLiteral("second.vexa"), twoRates(10));
    // Its folder exists and holds other files, so the data file itself must have been deleted.
    // That is the case in which a group is removed.
    const QString gone = m_dir->filePath(QStringLiteral("gone.vexa"));
    const QString unplugged = m_dir->filePath(QStringLiteral("unplugged disk/study.vexa"));
    // Created and left empty, like a mount point without its disk; the folder of the unplugged
    // path is never created.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("mount point")));
    const QString unmounted = m_dir->filePath(QStringLiteral("mount point/study.vexa"));
    IniFile stale;
    // Groups left by earlier sessions, each with one value by which it can be recognised
    // afterwards.
    for (const QString &group : {gone, unplugged, unmounted}) {
        stale.setGroup(group);
        stale.writeInt(QStringLiteral("signal_count"), 2);
    }
    QVERIFY(stale.save(appConfig.signalsFile()));

    DialogAnswers dialogs;
    ReviewFrame a;
    ReviewFrame b;
    // Both files are loaded before either window closes, so the second window to store must keep
    // the group that the first one wrote after it had loaded its own.
    a.loadFile(first);
    b.loadFile(second);
    a.m_pPlot->plot(1)->setShowPlot(false);
    b.m_pPlot->plot(0)->setShowPlot(false);
    QVERIFY(a.close());
    QVERIFY(b.close());

    IniFile stored;
    QVERIFY(stored.load(appConfig.signalsFile()));
    QVERIFY(stored.hasGroup(first));
    QVERIFY(stored.hasGroup(second));
    QVERIFY(!stored.hasGroup(gone)); // its data file no longer exists
    QCOMPARE(stored.readInt(unplugged, QStringLiteral("signal_count"), -1), 2);
    QCOMPARE(stored.readInt(unmounted, QStringLiteral("signal_count"), -1), 2);
    // The default is true, so a missing key would fail the check just like a wrong value.
    QVERIFY(!stored.readBool(first, QStringLiteral("sig1_show"), true));
    QVERIFY(!stored.readBool(second, QStringLiteral("sig0_show"), true));
    // A range that was never set is written out as -1 with ten decimals, instead of being left
    // out.
    QCOMPARE(stored.readString(first, QStringLiteral("sig0_sig_stat_range"), QString()),
             QStringLiteral("-1.0000000000"));
}

// A file without usable stored settings opens with none of the video of the
// file shown before, and closing stores none for it.
void TestReviewFrameLoad::perFileSettingsNotStored_data()
{
    QTest::addColumn<int>("storedSignalCount"); // 0: no group for the file
    QTest::newRow("first opening") << 0;
    QTest::newRow("other signal count") << 1;
}

void TestReviewFrameLoad::perFileSettingsNotStored()
{
    QFETCH(int, storedSignalCount);
    const QString first = write(QStringLiteral("first.vexa"), TestRecording::standard());
    const QString path = write(QStringLiteral("r.vexa"), twoRates(10));
    // The second row prepares a group for one signal while the file has two. Settings that do not
    // fit the file must be ignored as a whole, including the video.
    if (storedSignalCount > 0) {
        IniFile ini;
        ini.setGroup(path);
        ini.writeInt(QStringLiteral("signal_count"), storedSignalCount);
        // Each of these values would be visible if the group were used: signal 0 hidden, a video
        // name and a sync time.
        ini.writeBool(QStringLiteral("sig0_show"), false);
        ini.setValue(QStringLiteral("video_filename"), QStringLiteral("v.mp4"));
        ini.writeInt64(QStringLiteral("video_vexa_time_msec"), 5);
        QVERIFY(ini.save(appConfig.signalsFile()));
    }
    {
        ReviewFrame window;
        window.loadFile(first);
        // Video data of the first file. The second load must store it for that file and then clear
        // it, or the second file would inherit it.
        window.m_sVideoFileName = QStringLiteral("/videos/first.mp4");
        window.m_nVideoSyncVexaTime = 10000;
        window.m_nVideoSyncVideoTime = 2000;
        window.loadFile(path);
        QCOMPARE(window.m_sFileName, path);
        QVERIFY(window.m_pPlot->plot(0)->showPlot());
        QVERIFY(window.m_sVideoFileName.isEmpty());
        QCOMPARE(window.m_nVideoSyncVexaTime, Q_INT64_C(0));
        QCOMPARE(window.m_nVideoSyncVideoTime, Q_INT64_C(0));
        QVERIFY(window.close());
    }
    IniFile stored;
    QVERIFY(stored.load(appConfig.signalsFile()));
    // Read after the window has closed: clearing the video for the second file must not have
    // touched what was stored for the first.
    QCOMPARE(stored.readString(first, QStringLiteral("video_filename"), QString()),
             QStringLiteral("/videos/first.mp4"));
    // The group now has the real signal count, so in the second row the unusable group was
    // replaced.
    QCOMPARE(stored.readInt(path, QStringLiteral("signal_count"), -1), 2);
    // The default of ? would come back if the key were missing, so this checks that the key was
    // written and holds no name.
    QCOMPARE(stored.readString(path, QStringLiteral("video_filename"), QStringLiteral("?")),
             QString());
    QCOMPARE(stored.readString(path, QStringLiteral("video_vexa_time_msec"), QString()),
             QStringLiteral("0"));
    QCOMPARE(stored.readString(path, QStringLiteral("video_video_time_msec"), QString()),
             QStringLiteral("0"));
}

// The scale editor of an earlier version stored a fixed or tracing scale of
// a signal with a negative factor with its ends turned round: the file opens
// with them in order, its scale numbers and grid drawn.
// Ends stored turned round (by an earlier scale editor on a negative factor)
// open in order; ends that are not numbers (a hand-edited or copied file)
// leave the plot's own scale, which is what the next store writes back.
void TestReviewFrameLoad::storedScaleEnds_data()
{
    // The stored ends are texts, so that a row can hold values such as nan and inf, which a number
    // written by the program would not produce.
    QTest::addColumn<int>("scaleType");
    QTest::addColumn<QString>("storedMin");
    QTest::addColumn<QString>("storedMax");
    QTest::addColumn<int>("expType");
    QTest::addColumn<double>("expMin"); // for tracing, only the width counts
    QTest::addColumn<double>("expMax");
    // Plain integers, because the columns and the stored key hold the scale type as an int.
    const int fixed = Plot::ScaleFixed, tracing = Plot::ScaleTracing,
              automatic = Plot::ScaleAutomatic;
    QTest::newRow("reversed, fixed") << fixed << "2258.829"
                                     << "-2253.586" << fixed << -2253.586 << 2258.829;
    // The width is 2258.829 plus 2253.586, which is 4512.415. Subtracting the ends as stored would
    // give a negative width.
    QTest::newRow("reversed, tracing: the width") << tracing << "2258.829"
                                                  << "-2253.586" << tracing << 0.0 << 4512.415;
    // A fixed scale without both ends would miss the data: the plot's own
    // automatic scale shows it.
    QTest::newRow("nan, fixed") << fixed << "nan"
                                << "nan" << automatic << 0.0 << 0.0;
    // One usable end is not enough for a fixed scale: the 50 is dropped along with the nan. For
    // the automatic rows the last two columns are not compared.
    QTest::newRow("nan minimum, fixed") << fixed << "nan"
                                        << "50" << automatic << 0.0 << 0.0;
    QTest::newRow("infinite maximum, fixed") << fixed << "0"
                                             << "inf" << automatic << 0.0 << 0.0;
    // The type stays tracing, since a width can be replaced: the plot keeps its own, which is 10
    // here. The row after this one shows that a single bad end has the same effect.
    QTest::newRow("-inf to inf, tracing") << tracing << "-inf"
                                          << "inf" << tracing << 0.0 << 10.0;
    QTest::newRow("nan, tracing") << tracing << "nan"
                                  << "5" << tracing << 0.0 << 10.0;
}

void TestReviewFrameLoad::storedScaleEnds()
{
    QFETCH(int, scaleType);
    QFETCH(int, expType);
    QFETCH(QString, storedMin);
    QFETCH(QString, storedMax);
    const QString path = write(QStringLiteral("r.vexa"), twoRates(10));
    // A group as the window would have written it, with the matching signal count of 2; with any
    // other count the group would be ignored and the row would test nothing.
    IniFile ini;
    ini.setGroup(path);
    ini.writeInt(QStringLiteral("signal_count"), 2);
    ini.writeInt(QStringLiteral("sig0_scaletype"), scaleType);
    ini.setValue(QStringLiteral("sig0_scalemin"), storedMin);
    ini.setValue(QStringLiteral("sig0_scalemax"), storedMax);
    QVERIFY(ini.save(appConfig.signalsFile()));
    ReviewFrame window;
    window.loadFile(path);
    const Plot *plot = window.m_pPlot->plot(0);
    QCOMPARE(int(plot->scaleType()), expType);
    // Holds for each row, whatever was stored: the ends are in order and apart, so the scale has a
    // span to divide into grid lines.
    QVERIFY2(plot->scaleMin() < plot->scaleMax(),
             qPrintable(QStringLiteral("%1 to %2").arg(plot->scaleMin()).arg(plot->scaleMax())));
    QVERIFY(std::isfinite(plot->scaleMin()) && std::isfinite(plot->scaleMax()));
    // The grid is derived from the span, so ends that are reversed or not finite would show up
    // here as well.
    QVERIFY(isGridStep(plot->grid()));
    QFETCH(double, expMin);
    QFETCH(double, expMax);
    if (expType == Plot::ScaleFixed) {
        QCOMPARE(plot->scaleMin(), expMin);
        QCOMPARE(plot->scaleMax(), expMax);
    } else if (expType == Plot::ScaleTracing) {
        // The difference of two rounded numbers is compared, so a small fixed tolerance is used
        // instead of equality.
        QVERIFY(qAbs(plot->scaleMax() - plot->scaleMin() - (expMax - expMin)) < 1e-6);
    }

    // What is shown is stored, so the file holds numbers again.
    window.saveFileSettings(path);
    IniFile stored;
    QVERIFY(stored.load(appConfig.signalsFile()));
    stored.setGroup(path);
    // Written with ten decimals.
    const auto near = [](double a, double b) { return qAbs(a - b) < 1e-9 * qMax(1.0, qAbs(b)); };
    // The default is nan, and any comparison with nan is false, so a missing key fails the check.
    // The tolerance grows with the value: for 2258.829 it is about 0.000002.
    QVERIFY(near(stored.readDouble(QStringLiteral("sig0_scalemin"), qQNaN()), plot->scaleMin()));
    QVERIFY(near(stored.readDouble(QStringLiteral("sig0_scalemax"), qQNaN()), plot->scaleMax()));
}

void TestReviewFrameLoad::favouriteViews()
{
    const Recording r = TestRecording::standard();
    const QString path = write(QStringLiteral("r.vexa"), r);
    // The long names of the six signals in file order; the stored views refer to signals by these
    // names.
    QStringList all;
    for (const TestRecording::Channel &c : r.channels)
        all << QString::fromLatin1(c.name);
    IniFile ini;
    ini.setGroup(ReviewFrame::settingsGroup());
    ini.writeInt(QStringLiteral("views_count"), 2);
    // A view made for a recording with signals A and B. It does not fit this file, so it must not
    // be offered here, but it must survive in the settings.
    ini.setValue(QStringLiteral("view_0"), QStringLiteral("Elsewhere"));
    ini.setValue(QStringLiteral("view_allsignals_0"), QStringLiteral("A<<;;;>>B"));
    ini.setValue(QStringLiteral("view_viewsignals_0"), QStringLiteral("A"));
    ini.writeInt(QStringLiteral("view_signalscount_0"), 2);
    ini.setValue(QStringLiteral("view_1"), QStringLiteral("Eyes"));
    // The names are joined with the separator that the window uses for its lists. A view fits a
    // file when its list of all signals matches the file's.
    ini.setValue(QStringLiteral("view_allsignals_1"), all.join(QStringLiteral("<<;;;>>")));
    ini.setValue(QStringLiteral("view_viewsignals_1"),
                 all.at(0) + QStringLiteral("<<;;;>>") + all.at(2));
    ini.writeInt(QStringLiteral("view_signalscount_1"), 6);
    QVERIFY(ini.save(appConfig.configFile()));

    DialogAnswers dialogs;
    {
        ReviewFrame window;
        window.loadFile(path);
        // Without stored display settings the first matching view is applied.
        QCOMPARE(window.comboFavoriteViews->count(), 2);
        QCOMPARE(window.comboFavoriteViews->itemText(0), QStringLiteral("Custom view"));
        QCOMPARE(window.comboFavoriteViews->currentText(), QStringLiteral("Eyes"));
        QCOMPARE(window.shownSignalNames(), QStringList({all.at(0), all.at(2)}));

        // The name of the built-in entry counts as taken, so the new view is refused.
        dialogs.push(QStringLiteral("Custom view"));
        window.on_buttonFavoriteViewAdd_clicked();
        QCOMPARE(
            dialogs.requests().last().text,
            QStringLiteral("New favorite signals view name must be unique. Please try again."));
        // The built-in entry shows all signals, also those that Eyes had hidden.
        window.on_comboFavoriteViews_activated(QStringLiteral("Custom view"));
        QCOMPARE(window.shownSignalNames(), all);
        // Hides the last signal; the view added next is made from the five that are still shown.
        window.m_pPlot->plot(5)->setShowPlot(false);
        dialogs.push(QStringLiteral("No counter"));
        window.on_buttonFavoriteViewAdd_clicked();
        QCOMPARE(window.comboFavoriteViews->currentText(), QStringLiteral("No counter"));
        // Elsewhere, Eyes and No counter: the member holds all stored views, while the combo box
        // lists the fitting ones after its built-in entry.
        QCOMPARE(window.m_favoriteViews.size(), 3);

        // Entry 1 of the combo box is Eyes, but it is number 1 of the stored views only because
        // Elsewhere stands before it. Removing has to go by the view and not by the combo box
        // index.
        window.comboFavoriteViews->setCurrentIndex(1);
        window.on_buttonFavoriteViewRemove_clicked();
        QCOMPARE(window.m_favoriteViews.size(), 2);
        QCOMPARE(window.comboFavoriteViews->count(), 2);
        QCOMPARE(window.shownSignalNames(), all.mid(0, 5)); // the next entry is applied
        // Entry 0 is the built-in view, which cannot be removed; the attempt must end in a
        // message.
        window.comboFavoriteViews->setCurrentIndex(0);
        dialogs.clear();
        window.on_buttonFavoriteViewRemove_clicked();
        QCOMPARE(dialogs.requests().first().text,
                 QStringLiteral("Cannot remove default favorite signals view!"));
        // Applied before closing, so that five shown signals are what gets stored as the display
        // settings of this file.
        window.on_comboFavoriteViews_activated(QStringLiteral("No counter"));
        QVERIFY(window.close());
    }
    // The next window finds the views, and the file's own display settings
    // pick the matching view.
    ReviewFrame window;
    // Elsewhere is still there although this file never offered it.
    QCOMPARE(window.m_favoriteViews.size(), 2);
    QCOMPARE(window.m_favoriteViews.at(0).name, QStringLiteral("Elsewhere"));
    window.loadFile(path);
    QCOMPARE(window.comboFavoriteViews->count(), 2);
    // The combo box follows the signals that the stored settings show: with the first five on, it
    // is No counter that matches.
    QCOMPARE(window.comboFavoriteViews->currentText(), QStringLiteral("No counter"));
    QCOMPARE(window.shownSignalNames(), all.mid(0, 5));
}

// Creates the application object that the widgets need and runs the test slots. The moc output is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestReviewFrameLoad)
#include "tst_reviewframeload.moc"
