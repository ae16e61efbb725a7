/*
 * Drives the plot, main sequence and statistics commands of a SaccadeCenter window with no user
 * present. A test fills the window through load(), queues its answers in a DialogAnswers in the
 * order the dialogs will open, and then triggers the action. The queued answer runs while the
 * dialog is open: it notes what the dialog shows and changes its current saccade, format or
 * geometry, as a user would. After the action returns, the test compares those notes, the window's
 * fields and sometimes the settings file. init() and cleanup() give each test its own settings
 * folder.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "inifile.h"
#include "mainsequenceprofile.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadeprofile.h"
#include "saccstatdlg.h"
#include "selectanswers.h"
#include "settingsfolder.h"
#include "unreadablefile.h"

#include <QFile>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

// The Saccade menu's companion windows: which saccades each one receives,
// the current one among them, the saccade it hands back, its stored place
// and the screenshot format it leaves.
class TestSaccadeCompanions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void profileOfEachChoice_data();
    void profileOfEachChoice();
    void profileHandsBackItsCurrentSaccade_data();
    void profileHandsBackItsCurrentSaccade();
    void profileOfEachMode_data();
    void profileOfEachMode();
    void longListShowsProgress_data();
    void longListShowsProgress();
    void zeroSamplingRateIsRefused();
    void emptyListOpensNothing();
    void mainSequenceFormatReachesTheProfile();
    void statisticsGeometry();
    void unreadableSettingsAreKept();

private:
    void load(SaccadeCenter &w, int mode, quint32 rate = 1000, int count = 10);
    // Owned by the test object: init() fills it before a test and cleanup() deletes it afterwards,
    // so paths built from it are valid within one test.
    QTemporaryDir *m_dir = nullptr;
};

namespace {

// What a profile window showed; it may make a saccade current before closing.
struct Seen
{
    // The starting values are ones a profile window would not report, so a test whose profile
    // never opened fails its comparisons. The current saccade starts at -2 because -1 is a real
    // answer: no saccade of the subset is current.
    int saccades = -1;
    int current = -2;
    bool binocular = false;
    QString format;
    // Holds the number of points of each position curve as text, not the curve's name. With
    // load()'s data the saccades 3, 7 and 9 give 13, 17 and 19, so the lengths tell which saccades
    // arrived.
    QStringList names;
};

// Builds the answer for one profile window. The lambda copies the pointer, not the Seen, so the
// Seen must outlive the triggered action. A makeCurrent of -2 and an empty format mean "leave as
// shown"; -1 cannot serve for that, as it clears the current saccade.
DialogAnswers::Answer profile(Seen *seen, int makeCurrent = -2, const QString &format = {})
{
    return [=](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<SaccadeProfile *>(r.dialog);
        // A dialog of another type is rejected and leaves Seen at its starting values, which the
        // caller's comparisons then report.
        if (!dlg)
            return QVariant(int(QDialog::Rejected));
        seen->saccades = dlg->plotPosition->curveCount();
        seen->current = dlg->m_nCurrent;
        seen->binocular = !dlg->plotPositionLeft->isHidden();
        seen->format = dlg->m_sScreenshotFormat;
        // Points of each saccade's position curve, in list order.
        QMap<int, int> points;
        for (int n = 0; n < dlg->plotPosition->curveCount(); ++n) {
            const auto c = dlg->plotPosition->curveAt(unsigned(n));
            points.insert(c->name().toInt(), c->data().size());
        }
        // The curve's name is converted to an integer key and QMap walks its keys in ascending
        // order, so 10 follows 9, which sorting by text would not give. Two curves with the same
        // number would share one entry and make the list shorter than the curve count.
        for (int size : points)
            seen->names << QString::number(size);
        // Changes come after everything has been noted, so Seen holds what the window handed in
        // and not what this answer sets.
        if (makeCurrent != -2)
            dlg->m_nCurrent = makeCurrent;
        if (!format.isEmpty())
            dlg->m_sScreenshotFormat = format;
        // profileOfEachChoice() looks for exactly this place and size in the settings file after
        // the window has closed.
        dlg->move(123, 45);
        dlg->resize(700, 500);
        return QVariant(int(QDialog::Accepted));
    };
}

} // namespace

void TestSaccadeCompanions::init()
{
    // When a check in init() fails, QtTest skips the test function, so no test body runs with a
    // null folder.
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestSaccadeCompanions::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

// Ten (or count) saccades i of 10 + i samples, starting at second i, on
// signals of 12 seconds (2 more than the saccades) at 1000 samples per second.
void TestSaccadeCompanions::load(SaccadeCenter &w, int mode, quint32 rate, int count)
{
    // The mode indexes this table and so must lie between 0 and 3. Mode 2 puts 4 tracks in use,
    // mode 3 puts 8.
    const int tracksOfMode[] = {0, 2, 4, 8};
    // Ten saccades or fewer give 12,000 samples and 600 give 602,000. The last of 600 starts at
    // 599,000 and ends at 599,608, still inside the signal.
    const int samples = 1000 * (std::max(count, 10) + 2);
    w.tracksInUse = tracksOfMode[mode];
    for (int d = 0; d < w.tracksInUse; ++d) {
        w.tracks[d].samples.resize(samples);
        // Ramps of a different slope per track: sample 100 is 1.0 in track 0 and 2.0 in track 1.
        for (int i = 0; i < samples; ++i)
            w.tracks[d].samples[i] = (d + 1) * i / 100.0;
    }
    w.sampleCount = samples;
    w.saccHeader.mode = quint32(mode);
    w.saccHeader.samplingSamples = rate;
    w.saccHeader.samplingPeriodMs = 1000;
    w.dataFileName = m_dir->filePath(QStringLiteral("rec.vexa"));
    w.saccades.clear();
    for (int i = 0; i < count; ++i) {
        VexaSaccade s;
        for (SaccadeEye &e : s.eyes) {
            e.start = 1000 * i;
            // Both ends belong to the saccade: number 3 runs from sample 3000 to 3012, which is 13
            // samples and equals its duration.
            e.end = 1000 * i + 9 + i;
            e.duration = 10 + i;
            e.amplitude = 1.0 + i;
            e.peakVelocity = 100.0 + i;
        }
        w.saccades << s;
    }
    // A disabled QAction ignores trigger(), so the action states are refreshed once the saccades
    // are in the list and before a test triggers anything.
    w.prepareView();
    w.updateActions();
}

void TestSaccadeCompanions::profileOfEachChoice_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("lengths"); // points of each position curve
    // Index of the window's current saccade within the subset handed over, not within the full
    // list: 7 is at index 1 of 3, 7, 9, and a current saccade outside the subset gives -1.
    QTest::addColumn<int>("position");
    QTest::newRow("all") << "actionSaccPlotAll" << QList<int>() << 4
                         << QStringList{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}
                         << 4;
    QTest::newRow("current") << "actionSaccPlotCurrent" << QList<int>() << 6
                             << QStringList{"16"} << 0;
    QTest::newRow("selected 3, 7, 9 with 7 current")
        << "actionSaccPlotSelected" << QList<int>{3, 7, 9} << 7 << QStringList{"13", "17", "19"}
        << 1;
    QTest::newRow("selected without the current one")
        << "actionSaccPlotSelected" << QList<int>{0, 2} << 7 << QStringList{"10", "12"} << -1;
}

void TestSaccadeCompanions::profileOfEachChoice()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, chosen);
    QFETCH(int, current);
    QFETCH(QStringList, lengths);
    QFETCH(int, position);
    SaccadeCenter w;
    load(w, 2);
    w.currentSaccade = current;
    DialogAnswers dialogs;
    // The row choice opens before the profile window, so its answer has to be queued first. The
    // rows that choose "all" and "current" have no such dialog.
    if (!chosen.isEmpty())
        dialogs.push(chooseRows(chosen));
    Seen seen;
    dialogs.push(profile(&seen));
    w.findChild<QAction *>(action)->trigger();
    // An empty queue shows that all the expected dialogs were opened.
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(seen.names, lengths);
    QCOMPARE(seen.current, position);
    // The profile answer left the current saccade alone, so the window keeps its own, even where
    // the subset lacked it and the profile showed -1.
    QCOMPARE(w.currentSaccade, current);

    // The place is stored in the profile window's group.
    IniFile ini;
    // A second IniFile loads the file from disk, so the check covers what was really written and
    // not a value held in memory.
    QVERIFY(ini.load(appConfig.configFile()));
    ini.setGroup(SaccadeProfile::settingsGroup());
    QCOMPARE(ini.readPoint(appConfig.winPosKey(), QPoint()), QPoint(123, 45));
    QCOMPARE(ini.readSize(appConfig.winSizeKey(), QSize()), QSize(700, 500));
}

void TestSaccadeCompanions::profileHandsBackItsCurrentSaccade_data()
{
    QTest::addColumn<int>("clicked"); // position in the subset 3, 7, 9
    QTest::addColumn<int>("current");
    // Index 2 of the subset 3, 7, 9 is saccade 9. A cleared highlight of -1 names no saccade, so
    // the window stays at 7.
    QTest::newRow("third one clicked") << 2 << 9;
    QTest::newRow("highlight cleared") << -1 << 7;
    QTest::newRow("unchanged") << 1 << 7;
}

void TestSaccadeCompanions::profileHandsBackItsCurrentSaccade()
{
    QFETCH(int, clicked);
    QFETCH(int, current);
    SaccadeCenter w;
    load(w, 3);
    w.currentSaccade = 7;
    // Runs the command for the current saccade before the scroll value is noted, so that the
    // comparison at the end starts from the place that goes with saccade 7.
    w.on_actionSaccCurrent_triggered();
    const int scroll = w.scrollTime->value();
    DialogAnswers dialogs;
    dialogs.push(chooseRows({3, 7, 9}));
    Seen seen;
    dialogs.push(profile(&seen, clicked));
    w.actionSaccPlotSelected->trigger();
    QVERIFY(seen.binocular);
    QCOMPARE(w.currentSaccade, current);
    // The time window follows the saccade handed back, and only then.
    QCOMPARE(w.scrollTime->value() == scroll, current == 7);
}

void TestSaccadeCompanions::profileOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("binocular");
    QTest::newRow("one signal") << 1 << false;
    QTest::newRow("monocular") << 2 << false;
    QTest::newRow("binocular") << 3 << true;
}

void TestSaccadeCompanions::profileOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(bool, binocular);
    SaccadeCenter w;
    load(w, mode);
    DialogAnswers dialogs;
    Seen seen;
    dialogs.push(profile(&seen));
    w.actionSaccPlotAll->trigger();
    QCOMPARE(seen.saccades, 10);
    QCOMPARE(seen.binocular, binocular);
}

void TestSaccadeCompanions::longListShowsProgress_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("meanwhile"); // what happens while the curves are drawn
    QTest::addColumn<bool>("shown");
    QTest::newRow("binocular") << 3 << QString() << true;
    QTest::newRow("one signal") << 1 << QString() << true;
    QTest::newRow("binocular, cancelled") << 3 << "cancel" << false;
    QTest::newRow("monocular, cancelled") << 2 << "cancel" << false;
    // An opened file replaces the tracks while events run: the profiles are
    // still those of the saccades' own signals.
    QTest::newRow("binocular, other tracks loaded") << 3 << "other tracks" << true;
    QTest::newRow("monocular, other tracks loaded") << 2 << "other tracks" << true;
}

// "Plot all" of a long list: a window-modal progress over the browser that
// can be cancelled, and then no profile window.
void TestSaccadeCompanions::longListShowsProgress()
{
    QFETCH(int, mode);
    QFETCH(QString, meanwhile);
    QFETCH(bool, shown);
    const int count = 600;
    SaccadeCenter w;
    load(w, mode, 1000, count);
    w.currentSaccade = 5;
    DialogAnswers dialogs;
    Seen seen;
    dialogs.push(profile(&seen, 7));
    QString label;
    int maximum = -1;
    Qt::WindowModality modality = Qt::NonModal;
    // The timer has to be set before the trigger, which does not return until the plotting is
    // over. It fires when the plotting lets events run. If no progress dialog exists by then, the
    // label stays empty and the maximum -1, and the checks below fail.
    QTimer::singleShot(0, &w, [&] {
        auto *progress = w.findChild<QProgressDialog *>();
        if (!progress)
            return;
        label = progress->labelText();
        maximum = progress->maximum();
        modality = progress->windowModality();
        // The replacement tracks hold 5 samples, fewer than the 10 points of the shortest saccade,
        // so curves drawn from them would show up as wrong lengths.
        if (meanwhile == QLatin1String("cancel"))
            progress->cancel();
        else if (meanwhile == QLatin1String("other tracks"))
            for (EyeSignalTrack &t : w.tracks)
                t.samples = QVector<double>(5, 1.0);
    });
    w.actionSaccPlotAll->trigger();
    QCOMPARE(label, QStringLiteral("Drawing saccade profiles..."));
    QCOMPARE(maximum, count);
    QCOMPARE(modality, Qt::WindowModal);
    // findChild() also finds hidden children, so this requires the progress dialog to be gone and
    // not merely closed.
    QVERIFY(!w.findChild<QProgressDialog *>());
    QCOMPARE(dialogs.requests().size(), shown ? 1 : 0);
    // With the whole list plotted, position and list index agree, so 7 comes back as saccade 7.
    // After a cancel the queued answer is never used and 5 remains.
    QCOMPARE(w.currentSaccade, shown ? 7 : 5);
    if (shown) {
        QCOMPARE(seen.saccades, count);
        QStringList lengths;
        for (int i = 0; i < count; ++i)
            lengths << QString::number(10 + i);
        QCOMPARE(seen.names, lengths);
    }
}

void TestSaccadeCompanions::zeroSamplingRateIsRefused()
{
    SaccadeCenter w;
    load(w, 2);
    // Zeroed after load(), so the view was prepared with a valid rate and the warning comes from
    // the plot command. A single request also means that no profile window followed.
    w.saccHeader.samplingSamples = 0;
    DialogAnswers dialogs;
    dialogs.push(QVariant(int(QMessageBox::Ok)));
    w.actionSaccPlotAll->trigger();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().at(0).icon, QMessageBox::Warning);
    QVERIFY(dialogs.requests().at(0).text.contains(QStringLiteral("sampling frequency")));
}

void TestSaccadeCompanions::emptyListOpensNothing()
{
    SaccadeCenter w;
    DialogAnswers dialogs;
    // The slots themselves, whatever their actions' states.
    w.on_actionSaccPlotAll_triggered();
    w.on_actionSaccPlotCurrent_triggered();
    w.on_actionSaccPlotSelected_triggered();
    w.on_actionSaccMainSeq_triggered();
    w.on_actionSaccMainSeqSelected_triggered();
    w.on_actionSaccStatisticSelected_triggered();
    QCOMPARE(dialogs.requests().size(), 0);
    // Cancelling the choice opens nothing either.
    load(w, 2);
    // The rejected dialog is the row choice. A count of one shows that the main sequence window
    // did not open after it.
    dialogs.push(QVariant(int(QDialog::Rejected)));
    w.actionSaccMainSeqSelected->trigger();
    QCOMPARE(dialogs.requests().size(), 1);
}

void TestSaccadeCompanions::mainSequenceFormatReachesTheProfile()
{
    SaccadeCenter w;
    load(w, 2);
    w.currentSaccade = 1;
    DialogAnswers dialogs;
    int shownCurrent = -2;
    dialogs.push(chooseRows({1, 4}));
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dlg = qobject_cast<MainSequenceProfile *>(r.dialog);
        if (!dlg)
            return QVariant(int(QDialog::Rejected));
        // Saccade 1 is current and the subset is 1, 4, so the dialog must start at position 0.
        // Setting position 1 below hands back saccade 4.
        shownCurrent = dlg->selected();
        dlg->m_sScreenshotFormat = QStringLiteral("JPEG");
        dlg->m_nSelected = 1;
        return QVariant(int(QDialog::Accepted));
    });
    w.actionSaccMainSeqSelected->trigger();
    QCOMPARE(shownCurrent, 0);
    QCOMPARE(w.currentSaccade, 4);
    QCOMPARE(w.screenshot_format, QStringLiteral("JPEG"));

    Seen seen;
    dialogs.push(profile(&seen, -2, QStringLiteral("XPM")));
    w.actionSaccPlotCurrent->trigger();
    // Seen took the format before the answer replaced it: the profile received the JPEG left by
    // the main sequence window, and the window ends with XPM. The 14 points belong to saccade 4,
    // the one handed back above.
    QCOMPARE(seen.format, QStringLiteral("JPEG"));
    QCOMPARE(seen.names, QStringList{"14"});
    QCOMPARE(w.screenshot_format, QStringLiteral("XPM"));
}

void TestSaccadeCompanions::statisticsGeometry()
{
    SaccadeCenter w;
    load(w, 2);
    w.stat_dialog.position = QPoint(40, 50);
    w.stat_dialog.size = QSize(640, 480);
    DialogAnswers dialogs;
    QPoint shownAt;
    QSize shownSize;
    dialogs.push([&](DialogSeam::Request &r) {
        shownAt = r.dialog->pos();
        shownSize = r.dialog->size();
        r.dialog->move(70, 80);
        r.dialog->resize(700, 520);
        return QVariant(int(QDialog::Accepted));
    });
    w.actionSaccStatistic->trigger();
    QCOMPARE(shownAt, QPoint(40, 50));
    QCOMPARE(shownSize, QSize(640, 480));
    QCOMPARE(w.stat_dialog.position, std::optional<QPoint>(QPoint(70, 80)));
    QCOMPARE(w.stat_dialog.size, std::optional<QSize>(QSize(700, 520)));

    // Selected saccades: centred at the sheet's own size, nothing remembered.
    dialogs.push(chooseRows({2}));
    dialogs.push([&](DialogSeam::Request &r) {
        shownSize = r.dialog->size();
        r.dialog->move(1, 1);
        return QVariant(int(QDialog::Accepted));
    });
    w.actionSaccStatisticSelected->trigger();
    QVERIFY(shownSize != QSize(700, 520));
    // The second dialog was moved to 1, 1, yet the place remembered from the first one must stay.
    QCOMPARE(w.stat_dialog.position, std::optional<QPoint>(QPoint(70, 80)));
}

void TestSaccadeCompanions::unreadableSettingsAreKept()
{
    // A settings file that exists but cannot be read is not replaced by one
    // that holds only a companion window's group.
    const QString path = appConfig.configFile();
    QVERIFY(writeFileBytes(path, "[SACCADE_CENTER]\ntime_units=2\n"));
    {
        UnreadableFile unreadable(path);
        // Stops the test where the file could not be made unreadable, since the rest would then
        // check nothing.
        QVERIFY(unreadable.isActive());
        SaccadeCenter w;
        load(w, 2);
        DialogAnswers dialogs;
        dialogs.push(QVariant(int(QDialog::Accepted)));
        // Must come before the command that causes the warning. QtTest also fails the test if the
        // announced message never appears, so this checks the warning too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read"));
        w.actionSaccMainSeq->trigger();
        QCOMPARE(dialogs.requests().size(), 1);
    }
    // Read after the block has ended, when the UnreadableFile object is gone and the file can be
    // opened again.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[SACCADE_CENTER]\ntime_units=2\n"));
}

QTEST_MAIN(TestSaccadeCompanions)
#include "tst_saccadecompanions.moc"
