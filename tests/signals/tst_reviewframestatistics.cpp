/*
 * Each test queues an answer, calls showSignalStatistics or drags on the plot, and then compares
 * what the answer noted with the window's members or the settings file. The answer runs on the
 * open dialog, where it reads labels into locals or edits fields, so it must be queued before the
 * call that opens the dialog. Within a test, one opening leaves the state from which the next
 * starts, so the order of the steps matters.
 */
#include "dialoganswers.h"
#include "inifile.h"
#include "loadedwindow.h"
#include "mouseinput.h"
#include "pathhelpers.h"
#include "sigstatdlg.h"

#include <QScreen>
#include <QtTest>

// Opening the signal statistics from the Signals browser: the marked
// stretch in samples, the stored useful ranges and option, and the
// dialog's place in the settings.
class TestReviewFrameStatistics : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void stretch_data();
    void stretch();
    void rangeAndOptionSurvive();
    void uncalibratedSignalKeepsTheOption();
    void nothingWithoutSamples();
    void dragInNoiseMode();
    void geometry();
    void unreadableSettingsLeftAlone();

private:
    // Answers the statistics dialog with a function of it.
    static DialogAnswers::Answer with(const std::function<void(SigStatDlg &)> &f)
    {
        // A dialog of another type skips f but is still accepted, so a test can notice only by
        // what f failed to record. A QVERIFY that fails inside f returns from f alone; the test
        // body goes on.
        return [f](DialogSeam::Request &r) {
            auto *dlg = qobject_cast<SigStatDlg *>(r.dialog);
            if (dlg)
                f(*dlg);
            return QVariant(int(QDialog::Accepted));
        };
    }
};

void TestReviewFrameStatistics::init()
{
    QLocale::setDefault(QLocale::c());
}

void TestReviewFrameStatistics::stretch_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("duration");
    // Both ends count: at 100 Hz, 1.0 to 2.0 s is samples 100 to 200, which makes 101 samples
    // lasting 1.010 s.
    QTest::newRow("inside") << 0 << 1.0 << 2.0 << "101"
                            << "1.010";
    // The ends are clamped to the 20 s of the recording, samples 0 to 1999.
    QTest::newRow("past both ends") << 0 << -3.0 << 25.0 << "2000"
                                    << "20.000";
    // At 10 Hz, 0.25 s is 2.5 and goes to sample 3, while 0.449 s is 4.49 and goes to sample 4.
    QTest::newRow("halves round up") << 2 << 0.25 << 0.449 << "2"
                                     << "0.200";
    // 19.9 s is sample 199, the last one at 10 Hz, and the end is pulled back to it.
    QTest::newRow("at the last sample") << 2 << 19.9 << 30.0 << "1"
                                        << "0.100";
}

void TestReviewFrameStatistics::stretch()
{
    QFETCH(int, signal);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, count);
    QFETCH(QString, duration);
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    QStringList shown;
    dialogs.push(with([&shown](SigStatDlg &dlg) {
        shown << dlg.labelSigName->text() << dlg.labelSampleCount->text()
              << dlg.labelTimeDuration->text() << dlg.labelMinOrg->text();
    }));
    w.showSignalStatistics(signal, start, end);
    // Shows that the answer ran exactly once, and keeps the at() calls below in range.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(0), w.m_signals.at(signal).name.toQString());
    QCOMPARE(shown.at(1), count);
    QCOMPARE(shown.at(2), duration);
    // A stretch of one sample has no figures, so its minimum stays blank.
    QCOMPARE(shown.at(3).isEmpty(), count == QLatin1String("1"));
}

void TestReviewFrameStatistics::rangeAndOptionSurvive()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    // Starting state: calibrated units on, and -1, meaning no range set, for each of the three
    // signals.
    QVERIFY(w.m_options.sigStatUseCalib);
    QCOMPARE(w.m_sigStatRanges, QVector<double>(3, -1.0));
    // Signal 1 is calibrated (factor 10) and shown so.
    dialogs.push(with([](SigStatDlg &dlg) {
        QVERIFY(dlg.checkUseCalib->isEnabled());
        QVERIFY(dlg.checkUseCalib->isChecked());
        QCOMPARE(dlg.labelCalibFactor->text(), QStringLiteral("10.00"));
        dlg.editSignalRange->setText(QStringLiteral("1"));
        QVERIFY(!dlg.labelSNR->text().isEmpty());
    }));
    w.showSignalStatistics(1, 2.0, 4.0);
    // Ranges are kept in raw units: 1 typed in calibrated units times the factor 10 is 10.
    QCOMPARE(w.m_sigStatRanges.at(1), 10.0);
    QVERIFY(w.m_options.sigStatUseCalib);

    QString field;
    // The kept 10 comes back as 10 / 10 = 1.000, read before the box is cleared.
    dialogs.push(with([&field](SigStatDlg &dlg) {
        field = dlg.editSignalRange->text();
        dlg.checkUseCalib->setChecked(false);
    }));
    w.showSignalStatistics(1, 2.0, 4.0);
    QCOMPARE(field, QStringLiteral("1.000"));
    QVERIFY(!w.m_options.sigStatUseCalib);

    // With the option off, the same range reads 10.000. Clearing the field sets the range back to
    // -1.
    dialogs.push(with([&field](SigStatDlg &dlg) {
        field = dlg.editSignalRange->text();
        QVERIFY(!dlg.checkUseCalib->isChecked());
        dlg.editSignalRange->clear();
    }));
    w.showSignalStatistics(1, 2.0, 4.0);
    QCOMPARE(field, QStringLiteral("10.000"));
    QCOMPARE(w.m_sigStatRanges.at(1), -1.0);
    QCOMPARE(w.m_sigStatRanges.at(0), -1.0);
}

void TestReviewFrameStatistics::uncalibratedSignalKeepsTheOption()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    // Both values are needed: the disabled box is unchecked, so copying it back into the option
    // would go unnoticed when the option is already false.
    for (bool option : {true, false}) {
        w.m_options.sigStatUseCalib = option;
        dialogs.push(with([](SigStatDlg &dlg) { QVERIFY(!dlg.checkUseCalib->isEnabled()); }));
        w.showSignalStatistics(0, 2.0, 4.0);
        QCOMPARE(w.m_options.sigStatUseCalib, option);
    }
}

void TestReviewFrameStatistics::nothingWithoutSamples()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    // Three ways to have no samples: cleared data, an index past the three signals and a negative
    // index.
    w.m_pPlot->plot(2)->clearData();
    w.showSignalStatistics(2, 1.0, 2.0);
    w.showSignalStatistics(7, 1.0, 2.0);
    w.showSignalStatistics(-1, 1.0, 2.0);
    QVERIFY(dialogs.requests().isEmpty());
    QCOMPARE(w.m_sigStatRanges, QVector<double>(3, -1.0));
    QVERIFY(!QFile::exists(appConfig.configFile()));
}

void TestReviewFrameStatistics::dragInNoiseMode()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    w.buttonModeNoiseStat->click();
    QString count;
    dialogs.push(with([&count](SigStatDlg &dlg) { count = dlg.labelSampleCount->text(); }));
    MouseInput::drag(w.m_pPlot, f.at(0, 4.0), f.at(0, 8.0));
    // The expected count is 4 * 100 + 1 = 401. With 0.02 s to a pixel the tolerance would be 2 * 2
    // = 4 samples.
    QCOMPARE(dialogs.requests().size(), 1);
    // Four seconds at 100 Hz, within a pixel at each end.
    QVERIFY2(qAbs(count.toInt() - 401) <= 2 * int(std::ceil(f.pixel() * 100.0)), qPrintable(count));
}

void TestReviewFrameStatistics::geometry()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    QPoint firstPos;
    QSize firstSize;
    QSize chosen; // larger than the dialog's least size, which would clamp it
    QPoint where; // where that size lies on the screen
    dialogs.push(with([&](SigStatDlg &dlg) {
        firstPos = dlg.pos();
        firstSize = dlg.size();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Halfway between the dialog's size and the screen's, so it fits. A 505 by 323 dialog on a
        // 1505 by 923 screen gives 1005 by 623, and a third of the 500 by 300 left over places it
        // (167, 100) from the corner.
        chosen = dlg.size() + (screen.size() - dlg.size()) / 2;
        where = screen.topLeft()
            + QPoint(screen.width() - chosen.width(), screen.height() - chosen.height()) / 3;
        dlg.move(where);
        dlg.resize(chosen);
    }));
    w.showSignalStatistics(0, 1.0, 2.0);
    // The designed size, grown to what the fields need with this platform's
    // fonts, centred with the frame its window has.
    const QSize designed(505, 323);
    const QSize expected = designed.expandedTo(SigStatDlg().minimumSizeHint());
    QCOMPARE(firstSize, expected);
    const QSize frame = w.frameGeometry().size() - w.geometry().size();
    QCOMPARE(firstPos, centeredPosition(expected + frame));
    // Read from the file itself, which shows that the values were written and not just kept in
    // memory.
    IniFile ini;
    QVERIFY(ini.load(appConfig.configFile()));
    QCOMPARE(ini.readSize(ReviewFrame::settingsGroup(), QStringLiteral("sig_stat_size"), QSize()),
             chosen);
    QCOMPARE(ini.readPoint(ReviewFrame::settingsGroup(), QStringLiteral("sig_stat_pos"), QPoint()),
             where);
    // This answer changes nothing; the dialog must open with the place and size the first one was
    // left with.
    dialogs.push(with([&](SigStatDlg &dlg) {
        firstPos = dlg.pos();
        firstSize = dlg.size();
    }));
    w.showSignalStatistics(0, 1.0, 2.0);
    QCOMPARE(firstPos, where);
    QCOMPARE(firstSize, chosen);
}

// A settings file that exists but cannot be read is not written over.
void TestReviewFrameStatistics::unreadableSettingsLeftAlone()
{
    DialogAnswers dialogs;
    LoadedWindow f;
    ReviewFrame &w = *f.window;
    const QString config = appConfig.configFile();
    QVERIFY(QDir().mkpath(config)); // a folder where the file should be
    dialogs.push(with([](SigStatDlg &) {}));
    // Has to be set up before the call that warns, and also fails the test if the warning never
    // comes.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Settings file %1 could not be read; it is "
                                                   "left unchanged")
                                        .arg(config)));
    w.showSignalStatistics(0, 1.0, 2.0);
    QVERIFY(QFileInfo(config).isDir());
}

QTEST_MAIN(TestReviewFrameStatistics)
#include "tst_reviewframestatistics.moc"
