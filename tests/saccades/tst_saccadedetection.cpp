/*
 * Runs the detect, re-detect and parameter commands of a SaccadeCenter window on generated
 * recordings whose saccades and blinks are known. planted() generates the movements, write()
 * stores them as a data file in the test's folder, prepare() sets thresholds that suit them, and
 * detect() answers the file dialog and triggers the command. Further dialogs get their answers
 * from the DialogAnswers queue, filled in the order in which they open. The tests then compare the
 * window's lists, tracks and header with what was planted, or use state() to show that a refused
 * run changed nothing.
 */
#include "dialoganswers.h"
#include "eyerecording.h"
#include "plantedchecks.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "blinksdetectparams.h"
#include "saccdetectparams.h"
#include "selectsignals.h"
#include "settingsfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>

// The Saccades browser's detect commands: the data file, its eye signals
// assigned, confirmed, loaded and calibrated, saccades and blinks detected
// with the user's parameters, the saccade header filled and the view
// prepared; failed runs leave the window as it was.
class TestSaccadeDetection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void detectFindsPlanted_data();
    void detectFindsPlanted();
    void headerFilled_data();
    void headerFilled();
    void headerDuration_data();
    void headerDuration();
    void selectionDialog();
    void selectionDialogWithoutCheckBox();
    void refusedRunsKeepTheWindow_data();
    void refusedRunsKeepTheWindow();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void noSaccadesFound();
    void redetect();
    void redetectWithUnknownMode();
    void editParameters_data();
    void editParameters();

private:
    struct Planted
    {
        QVector<EyeRecording::Signal> eyeSignals;
        QVector<PlantedSaccade> saccades; // of the right eye (or the one signal)
        // Filled in mode 3 alone. Entry k belongs to the same movement as entry k of the right
        // eye's list, and detectFindsPlanted() pairs them by that index.
        QVector<PlantedSaccade> leftSaccades;
        QVector<PlantedBlink> blinks;
    };
    static Planted planted(int mode, double rate);
    QString write(const QVector<EyeRecording::Signal> &eyeSignals, quint32 rate,
                  const QString &name = QStringLiteral("rec.vexa"), quint32 samplesPerPacket = 0);
    // A window with thresholds for the generated movements, asking for no confirmation.
    static void prepare(SaccadeCenter &w);
    // Runs a detect command that chooses path.
    static void detect(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path,
                       bool blinksFromHorizontal = false);
    // What a run leaves in the window, to compare before and after.
    static QString state(const SaccadeCenter &w);

    QTemporaryDir *m_dir = nullptr;
};

namespace {

// Converts a time or a length in milliseconds into samples, rounding to the nearest one: 40 ms at
// 250 Hz are 10 samples, 35 ms are 8.75 and give 9, and 6 ms are 1.5 and give 2, as lround()
// rounds halves away from zero.
int msAt(double rate, double ms)
{
    return int(std::lround(ms * rate / 1000.0));
}

// Takes the samples by value and moves them in, so a caller's own vector stays intact. Calibration
// keeps the defaults of Signal until a test sets it.
EyeRecording::Signal eyeSignal(const char *name, std::vector<double> degrees)
{
    EyeRecording::Signal s;
    s.name = name;
    s.degrees = std::move(degrees);
    return s;
}

} // namespace

void TestSaccadeDetection::init()
{
    // The folder receives both the settings and the recordings written by the test. A failed check
    // here makes QtTest skip the test function.
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestSaccadeDetection::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

// Six seconds of movement, with the events placed in milliseconds so that they fall at the same
// times whatever the rate. Mode 3 yields three saccades in both eyes and a blink, mode 2 four
// saccades and a blink. Any other mode yields one signal with four saccades and no blink.
TestSaccadeDetection::Planted TestSaccadeDetection::planted(int mode, double rate)
{
    Planted p;
    const int count = int(6 * rate);
    if (mode == 3) {
        BinocularGenerator g(rate, count);
        g.setLeftOffset(0.8, -0.5);
        g.setNoise(0.02, 3);
        g.addSaccade(msAt(rate, 500), msAt(rate, 40), 8.0, 2.0, msAt(rate, 6));
        g.addBlink(msAt(rate, 1500), msAt(rate, 50), msAt(rate, 40), msAt(rate, 110), 20.0);
        g.addSaccade(msAt(rate, 2800), msAt(rate, 55), -12.0, -3.0);
        g.addSaccade(msAt(rate, 4300), msAt(rate, 35), 5.0, 4.0, -msAt(rate, 4));
        // The lists are taken from the generator along with the signals, so the expected values
        // describe the same movements as the samples.
        p.eyeSignals = EyeRecording::binocular(g.render());
        p.saccades = g.right().saccades();
        p.leftSaccades = g.left().saccades();
        p.blinks = g.right().blinks();
        return p;
    }
    EyeMovementGenerator g(rate, count);
    g.setStartPosition(2.0, -1.0);
    g.setNoise(0.02, 5);
    // A single signal has no vertical part, so the vertical steps are 0 there. In mode 2 the four
    // saccades get 3, -3, 0 and 6 degrees.
    const double v = mode == 2 ? 3.0 : 0.0;
    g.addSaccade(msAt(rate, 500), msAt(rate, 40), 8.0, v);
    g.addSaccade(msAt(rate, 1500), msAt(rate, 50), -10.0, -v);
    // Blinks are looked for in a vertical signal, which the one-signal recording lacks. The blink
    // sits in the gap between the saccades at 1500 and 3800 ms.
    if (mode == 2)
        g.addBlink(msAt(rate, 2500), msAt(rate, 50), msAt(rate, 40), msAt(rate, 110), 20.0);
    g.addSaccade(msAt(rate, 3800), msAt(rate, 35), 6.0, 0.0);
    g.addSaccade(msAt(rate, 4800), msAt(rate, 45), -3.0, 2 * v);
    const EyeSignals s = g.render();
    // The window assigns signals by exact name, and these two are names it knows.
    // selectionDialog() changes one capital letter and gets no match.
    if (mode == 2)
        p.eyeSignals = {eyeSignal("eye movement - horizontal", s.h),
                     eyeSignal("eye movement - vertical", s.v)};
    else
        p.eyeSignals = {eyeSignal("eye position", s.h)};
    p.saccades = g.saccades();
    p.blinks = g.blinks();
    return p;
}

QString TestSaccadeDetection::write(const QVector<EyeRecording::Signal> &eyeSignals, quint32 rate,
                                    const QString &name, quint32 samplesPerPacket)
{
    // Returns the path of the written file, which the tests queue as the answer to the file
    // dialog. The same name writes to the same place, so a test with several recordings gives each
    // its own name.
    return TestRecording::writeInto(m_dir->path(),
                                    EyeRecording::recording(eyeSignals, rate, samplesPerPacket), name);
}

void TestSaccadeDetection::prepare(SaccadeCenter &w)
{
    // With the question off, the selection dialog stays away as long as a signal is found for the
    // right eye's horizontal movement.
    w.settings.ask_for_signals_selection_confirmation = false;
    // Both records are filled by position, so these values must follow the order of the fields.
    // editParameters() relies on two of them: the gap of 30 here and the longest blink of 500,
    // last in the next line.
    w.saccParams = {7, 30, 10, 200, 20.0, 50.0, 1000.0, 1.0, 60.0};
    w.blinkParams = {100.0, 100.0, 20.0, 150, 5.0, 0.5, 2.0, 50, 500};
}

void TestSaccadeDetection::detect(SaccadeCenter &w, DialogAnswers &dialogs, const QString &path,
                                  bool blinksFromHorizontal)
{
    // The path goes in just before the trigger, behind whatever is already queued. A test whose
    // run opens more dialogs after the file dialog therefore queues the path itself, adds the
    // other answers and then triggers the action.
    dialogs.push(path);
    if (blinksFromHorizontal)
        w.actionFileDetectBlinksHorz->trigger();
    else
        w.actionFileDetect->trigger();
}

// Condenses what a run can change into one line of text, so that two states compare with a single
// QCOMPARE and a difference can be read in the output.
QString TestSaccadeDetection::state(const SaccadeCenter &w)
{
    QStringList parts;
    for (const VexaSaccade &s : w.saccades)
        parts << QStringLiteral("s%1-%2").arg(s.eyes[0].start).arg(s.eyes[0].end);
    for (const BlinkRecord &b : w.blinks)
        parts << QStringLiteral("b%1").arg(b.start);
    for (const EyeSignalTrack &t : w.tracks) {
        // The sum stands in for the samples, which would make the text far too long. Together with
        // the size, source, factor and curve count it tells a reloaded or recalibrated track from
        // an untouched one.
        double sum = 0.0;
        for (double x : t.samples)
            sum += x;
        parts << QStringLiteral("t%1:%2:%3:%4:%5")
                     .arg(t.sourceIndex)
                     .arg(t.samples.size())
                     .arg(sum, 0, 'g', 12)
                     .arg(t.calibFactor)
                     .arg(t.plot->curveCount());
    }
    // The state of the Save action is part of the text, so a test that sets it must do so before
    // taking the state to compare with.
    parts << QString::number(w.tracksInUse) << QString::number(w.saccHeader.mode)
          << w.saccHeader.dataFile(true).toQString()
          << QString::number(w.saccHeader.signalIndex(5)) << w.dataFileName << w.saccFileName
          << QString::number(w.sampleCount) << QString::number(w.currentSaccade)
          << QString::number(w.actionFileSave->isEnabled());
    return parts.join(QLatin1Char(' '));
}

void TestSaccadeDetection::detectFindsPlanted_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("calibrated");
    QTest::newRow("one signal, 250 Hz") << 1 << 250 << true;
    QTest::newRow("one signal, 1000 Hz, uncalibrated") << 1 << 1000 << false;
    QTest::newRow("monocular, 500 Hz") << 2 << 500 << true;
    QTest::newRow("monocular, 250 Hz, uncalibrated") << 2 << 250 << false;
    QTest::newRow("binocular, 1000 Hz") << 3 << 1000 << true;
    QTest::newRow("binocular, 500 Hz, uncalibrated") << 3 << 500 << false;
}

// Saccades in degrees and degrees per second where they were planted,
// whatever the rate and however the positions are calibrated.
void TestSaccadeDetection::detectFindsPlanted()
{
    QFETCH(int, mode);
    QFETCH(int, rate);
    QFETCH(bool, calibrated);
    Planted p = planted(mode, rate);
    // Uncalibrated: raw samples of 50 per degree, the factor the user enters.
    for (EyeRecording::Signal &s : p.eyeSignals) {
        s.calibrated = calibrated;
        // The prompt offers 100 as its default, so a run that ignored the entered 50 would halve
        // the positions: 8 degrees stored as 400 would be read as 4.
        s.factor = calibrated ? 100.0 : 50.0;
        s.offset = calibrated ? -300.0 : 0.0;
    }
    const QString path = write(p.eyeSignals, quint32(rate));

    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    dialogs.push(path);
    // One number per signal, queued behind the path because the prompts open after the file
    // dialog: 1, 2 or 4 of them, depending on the mode.
    if (!calibrated) {
        for (int i = 0; i < p.eyeSignals.size(); ++i)
            dialogs.push(50.0);
    }
    w.actionFileDetect->trigger();

    QCOMPARE(dialogs.messages(), QStringList());
    int prompts = 0;
    // The prompts follow the order of the signals, so the running count picks the name that each
    // text must contain.
    for (const DialogSeam::Request &r : dialogs.requests()) {
        if (r.kind != DialogSeam::Request::InputDouble)
            continue;
        QCOMPARE(r.title, w.windowTitle());
        QCOMPARE(r.text, QStringLiteral("Signal %1 is not calibrated!\nPlease enter calibration "
                                        "factor or use the default one (calibration unit: deg).")
                             .arg(QString::fromLatin1(p.eyeSignals[prompts].name)));
        QCOMPARE(r.value.toDouble(), 100.0);
        ++prompts;
    }
    QCOMPARE(prompts, calibrated ? 0 : p.eyeSignals.size());

    // A signal takes two tracks, so 1, 2 and 4 signals use 2, 4 and 8 tracks.
    const int tracksInUse[] = {0, 2, 4, 8};
    QCOMPARE(w.tracksInUse, tracksInUse[mode]);
    QCOMPARE(int(w.saccHeader.mode), mode);
    // QCOMPARE leaves the function on a mismatch, so the loop below can index both lists with the
    // same k.
    QCOMPARE(w.saccades.size(), p.saccades.size());
    for (int k = 0; k < p.saccades.size(); ++k) {
        // The helper returns an empty string for a match and otherwise a description, which goes
        // into the failure message. Entry 0 of the eyes is the right eye, entry 1 the left.
        const QString right = plantedSaccadeMismatch(w.saccades[k].eyes[0], p.saccades[k], rate);
        QVERIFY2(right.isEmpty(), qPrintable(QStringLiteral("saccade %1: %2").arg(k).arg(right)));
        if (mode == 3) {
            const QString left
                = plantedSaccadeMismatch(w.saccades[k].eyes[1], p.leftSaccades[k], rate);
            QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left %1: %2").arg(k).arg(left)));
        }
    }
    // Only one eye's vertical signal carries blinks; one signal has none.
    QCOMPARE(w.blinks.size(), mode == 1 ? 0 : p.blinks.size());
    for (int k = 0; k < w.blinks.size(); ++k)
        QVERIFY(plantedBlinkMismatch(w.blinks[k], p.blinks[k]).isEmpty());
    // Positions in degrees whatever the stored units.
    QCOMPARE(w.tracks[0].samples.size(), 6 * rate);
    // Whole raw units at 50 per degree lie 0.02 degrees apart, so rounding to one shifts a
    // position by up to 0.01. The limit is set just above that.
    QVERIFY(std::fabs(w.tracks[0].samples[10] - p.eyeSignals[0].degrees[10]) < 0.011);
    QVERIFY(w.actionFileSave->isEnabled());
    QCOMPARE(w.currentSaccade, 0);
}

void TestSaccadeDetection::headerFilled_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("blinksFromHorizontal");
    QTest::newRow("binocular") << 3 << false;
    QTest::newRow("binocular, blinks from the horizontal signal") << 3 << true;
    QTest::newRow("monocular") << 2 << false;
}

void TestSaccadeDetection::headerFilled()
{
    QFETCH(int, mode);
    QFETCH(bool, blinksFromHorizontal);
    const int rate = 500;
    Planted p = planted(mode, rate);
    // A table that does not start with the eye signals, each with its own calibration.
    QVector<EyeRecording::Signal> eyeSignals {eyeSignal("light", std::vector<double>(10, 1.0))};
    for (int i = 0; i < p.eyeSignals.size(); ++i) {
        EyeRecording::Signal s = p.eyeSignals[i];
        // The calibrations differ, so swapped signals are noticed: factors 100, 110, 120 and 130
        // with offsets 0, -5, -10 and -15.
        s.factor = 100.0 + 10 * i;
        s.offset = -5.0 * i;
        eyeSignals << s;
    }
    const QString path = write(eyeSignals, quint32(rate), QStringLiteral("header.vexa"));

    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    // Leftovers of an earlier session, put in so that the checks below can see the run clear them.
    w.saccHeader.notes = VexaString("old notes");
    w.saccFileName = QStringLiteral("/somewhere/old.sacc");
    // Copied before the run. If detection altered the window's own record, comparing the header
    // with that record afterwards would not reveal it.
    const SaccadeDetectionParams user = w.saccParams;
    detect(w, dialogs, path, blinksFromHorizontal);

    const VexaSaccHeader &h = w.saccHeader;
    QCOMPARE(int(h.mode), mode);
    QCOMPARE(h.blinksFromHorizontal, blinksFromHorizontal);
    QCOMPARE(h.dataFile(true).toQString(), QFileInfo(path).absoluteFilePath());
    QVERIFY(h.dataFile(false).isEmpty());
    QVERIFY(h.notes.isEmpty());
    QCOMPARE(h.samplingSamples, quint32(rate));
    QCOMPARE(h.samplingPeriodMs, quint32(1000));
    QCOMPARE(h.durationMs, quint32(6000));
    // The user's values, not the per-sample ones the detector got.
    QVERIFY(h.detectionParams == user);
    // Right horizontal 5, right vertical 6, left horizontal 3, left vertical 4.
    const int ids[] = {5, 6, 3, 4};
    for (int r = 0; r < 4; ++r) {
        const bool used = r < (mode == 3 ? 4 : 2);
        // A signal that was not loaded has index -1, factor 1 and offset 0. For the left
        // horizontal signal, r is 2: binocular data give index 3, factor 120 and offset -10,
        // monocular data the three defaults.
        QCOMPARE(h.signalIndex(ids[r]), used ? r + 1 : -1);
        QCOMPARE(h.calibrationFactor(ids[r]), used ? 100.0 + 10 * r : 1.0);
        QCOMPARE(h.calibrationOffset(ids[r]), used ? -5.0 * r : 0.0);
    }
    QCOMPARE(int(h.saccades.size()), w.saccades.size());
    for (int k = 0; k < w.saccades.size(); ++k)
        QCOMPARE(h.saccades[size_t(k)].eyes[1].start, w.saccades[k].eyes[1].start);
    QCOMPARE(int(h.blinks.size()), w.blinks.size());
    // The planted blink is found through the vertical signal. Taking blinks from the horizontal
    // one leaves none, while the saccades are still detected.
    QCOMPARE(w.blinks.size(), blinksFromHorizontal ? 0 : 1);

    // QString compares a null string equal to an empty one, so this line alone would accept both;
    // the next one demands an empty string that is not null.
    QCOMPARE(w.saccFileName, QString(""));
    QVERIFY(!w.saccFileName.isNull());
    QCOMPARE(w.dataFileName, path);
    QCOMPARE(w.sampleCount, 6 * rate);
    QCOMPARE(w.dir_open, QFileInfo(path).absolutePath());
    QCOMPARE(w.labelDataFile->text(), path);
    QCOMPARE(w.labelSaccFile->text(), QString());
    QVERIFY(w.actionFileRedetect->isEnabled());
    QVERIFY(w.actionFileSaveAs->isEnabled());
}

void TestSaccadeDetection::headerDuration_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("samples");
    QTest::addColumn<quint32>("durationMs");
    QTest::newRow("500 Hz") << 500 << 1000 << quint32(2000);
    // 1000 samples at 300 Hz last 3333.33 ms, and the fraction is dropped.
    QTest::newRow("300 Hz, truncated") << 300 << 1000 << quint32(3333);
    QTest::newRow("250 Hz") << 250 << 250 << quint32(1000);
}

void TestSaccadeDetection::headerDuration()
{
    QFETCH(int, rate);
    QFETCH(int, samples);
    QFETCH(quint32, durationMs);
    EyeMovementGenerator g(rate, samples);
    g.addSaccade(samples / 3, msAt(rate, 40), 10.0, 0.0);
    // Packets of 10 samples divide both lengths without a rest: 1000 samples fill 100 packets and
    // 250 fill 25.
    const QString path = write({eyeSignal("eye position", g.render().h)}, quint32(rate),
                               QStringLiteral("d.vexa"), 10);
    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    detect(w, dialogs, path);
    QCOMPARE(w.saccHeader.durationMs, durationMs);
    QCOMPARE(w.saccHeader.samplingSamples, quint32(rate));
    QCOMPARE(w.sampleCount, samples);
}

// Names that differ only in capitals match nothing: the dialog asks, every
// row on "no signal selected", and the user's choice is loaded.
void TestSaccadeDetection::selectionDialog()
{
    Planted p = planted(2, 500);
    QVector<EyeRecording::Signal> eyeSignals {eyeSignal("Eye movement - horizontal", p.eyeSignals[0].degrees),
                                           eyeSignal("Eye movement - vertical", p.eyeSignals[1].degrees),
                                           eyeSignal("  light  ", std::vector<double>(10, 1.0))};
    const QString path = write(eyeSignals, 500);

    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    w.settings.ask_for_signals_selection_confirmation = true;
    QStringList rowLabels;
    QList<QStringList> rowItems;
    QList<int> presets;
    QString text;
    QString checkText;
    dialogs.push(path);
    // Runs while the dialog is open. It copies labels, items and presets into the locals before
    // choosing anything, since the choices would overwrite the presets. The locals are captured by
    // reference and outlive the trigger.
    dialogs.push([&](DialogSeam::Request &r) {
        auto *dialog = qobject_cast<SelectSignals *>(r.dialog);
        if (!dialog)
            return QVariant(0);
        text = dialog->findChild<QLabel *>(QStringLiteral("text"))->text();
        QCheckBox *check = dialog->findChild<QCheckBox *>(QStringLiteral("check"));
        // isVisibleTo() asks whether the box would be visible if the dialog were, so the answer
        // does not depend on the dialog being on screen. A hidden box leaves the text empty.
        checkText = check->isVisibleTo(dialog) ? check->text() : QString();
        const QList<QComboBox *> combos = dialog->findChildren<QComboBox *>();
        for (QComboBox *combo : combos) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            rowItems << items;
            presets << combo->currentIndex();
        }
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            // The dialog's explanatory label is told apart by its object name; the remaining
            // labels belong to the rows.
            if (label->objectName() != QLatin1String("text"))
                rowLabels << label->text();
        }
        // Item 0 is "no signal selected", so item n stands for signal n - 1 of the file. Items 1
        // and 2 load signals 0 and 1, as the source indexes below confirm.
        combos[0]->setCurrentIndex(1);
        combos[1]->setCurrentIndex(2);
        check->setChecked(true);
        return QVariant(int(QDialog::Accepted));
    });
    w.actionFileDetect->trigger();

    QCOMPARE(text, QStringLiteral("Please confirm or change the signals selection"));
    QCOMPARE(checkText, QStringLiteral("do not ask for signals selection confirmation (can be "
                                       "changed in options)"));
    QCOMPARE(rowLabels, QStringList({"Select right eye horizontal movement (default)",
                                     "Select right eye vertical movement",
                                     "Select left eye horizontal movement",
                                     "Select left eye vertical movement"}));
    // The spaces around "light" must survive: the list shows the name as it is stored in the file.
    const QStringList items {"no signal selected", "Eye movement - horizontal",
                             "Eye movement - vertical", "  light  "};
    QCOMPARE(rowItems, QList<QStringList>({items, items, items, items}));
    QCOMPARE(presets, QList<int>({0, 0, 0, 0}));
    // Checking the box turns the question off.
    QVERIFY(!w.settings.ask_for_signals_selection_confirmation);
    QCOMPARE(w.tracksInUse, 4);
    QCOMPARE(w.tracks[0].sourceIndex, 0);
    QCOMPARE(w.tracks[2].sourceIndex, 1);
    QCOMPARE(w.saccades.size(), p.saccades.size());
}

// Without the setting the dialog appears only when slot 0 stays empty among
// several signals; it then offers no check box and shows what was found.
void TestSaccadeDetection::selectionDialogWithoutCheckBox()
{
    const Planted p = planted(3, 250);
    QVector<EyeRecording::Signal> eyeSignals = p.eyeSignals;
    eyeSignals[3].name = "left eye vertical"; // not a name the window knows
    eyeSignals.prepend(eyeSignal("light", std::vector<double>(10, 1.0)));
    const QString known = write(eyeSignals, 250, QStringLiteral("known.vexa"));
    // The signal put in front moved the right horizontal one from index 0 to 1, so this renames
    // the one that slot 0 needs. The left vertical one keeps its unknown name from above.
    eyeSignals[1].name = "eye right horizontal";
    const QString unknown = write(eyeSignals, 250, QStringLiteral("unknown.vexa"));

    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    detect(w, dialogs, known);
    // A single request, the file dialog: slot 0 was filled by name, so an unknown left vertical
    // signal does not bring up the selection.
    QCOMPARE(dialogs.requests().size(), 1);
    // The left eye lacks its vertical signal, so it is not loaded.
    QCOMPARE(w.tracksInUse, 4);

    // The first run left Save enabled. Left that way, the question about unsaved changes would
    // open before the file dialog and take the path as its answer.
    w.actionFileSave->setEnabled(false);
    dialogs.clear();
    bool checkShown = true;
    QList<int> presets;
    dialogs.push(unknown);
    dialogs.push([&](DialogSeam::Request &r) {
        checkShown = r.dialog->findChild<QCheckBox *>()->isVisibleTo(r.dialog);
        const QList<QComboBox *> combos = r.dialog->findChildren<QComboBox *>();
        for (QComboBox *combo : combos)
            presets << combo->currentIndex();
        // Fills the two rows that found nothing: item 2 is signal 1, item 5 is signal 4. The rows
        // for right vertical and left horizontal keep the presets found by name.
        combos[0]->setCurrentIndex(2);
        combos[3]->setCurrentIndex(5);
        return QVariant(int(QDialog::Accepted));
    });
    w.actionFileDetect->trigger();
    QVERIFY(!checkShown);
    // Choices: none, light, the renamed right horizontal, right vertical,
    // left horizontal, the renamed left vertical.
    QCOMPARE(presets, QList<int>({0, 3, 4, 0}));
    QCOMPARE(w.tracksInUse, 8);
    const int sources[] = {1, 2, 3, 4};
    // Slot r has its source at track 2r, so the four slots are checked at tracks 0, 2, 4 and 6.
    for (int r = 0; r < 4; ++r)
        QCOMPARE(w.tracks[2 * r].sourceIndex, sources[r]);
    QCOMPARE(w.saccades.size(), p.saccades.size());
}

void TestSaccadeDetection::refusedRunsKeepTheWindow_data()
{
    QTest::addColumn<QString>("file");
    // One entry per row in the order right horizontal, right vertical, left horizontal, left
    // vertical. An entry is the signal's index plus one, and 0 chooses none.
    QTest::addColumn<QVector<int>>("selection"); // rows chosen, empty: no dialog
    QTest::addColumn<bool>("cancelDialog");
    QTest::addColumn<QString>("message");
    QTest::newRow("file dialog cancelled") << QString() << QVector<int>() << false << QString();
    QTest::newRow("not a data file")
        << "foreign.vexa" << QVector<int>() << false
        << "Cannot read header - probably this is not valid vexa binary data file";
    QTest::newRow("no packets") << "empty.vexa" << QVector<int>() << false
                                << "The file you are trying to open does not contain any data!";
    // Choices: none, then the signals of mixed.vexa.
    QTest::newRow("selection cancelled") << "mixed.vexa" << QVector<int> {2, 0, 0, 0} << true
                                         << QString();
    QTest::newRow("no horizontal signal")
        << "mixed.vexa" << QVector<int> {0, 2, 0, 0} << false
        << "Error while loading horizontal eye position samples!";
    QTest::newRow("left eye without right vertical")
        << "mixed.vexa" << QVector<int> {2, 0, 3, 4} << false
        << "The left eye signals cannot be used without the right eye vertical signal: "
           "binocular detection needs all four eye signals.";
    QTest::newRow("different rates")
        << "mixed.vexa" << QVector<int> {2, 5, 0, 0} << false
        << "Signals eye a and fast differ in sampling rate or length and cannot be analysed "
           "together.";
    QTest::newRow("calibration factor 0")
        << "mixed.vexa" << QVector<int> {6, 0, 0, 0} << false
        << "Signal zero has the calibration factor 0 and cannot be calibrated.";
    // Item 4 is the uncalibrated signal. No number is queued for its prompt, and the run ends with
    // the message for a factor that was not entered.
    QTest::newRow("factor prompt cancelled")
        << "mixed.vexa" << QVector<int> {2, 4, 0, 0} << false
        << "Calibration factor not entered. Cannot proceed.";
    // The file holds a single signal, which is taken without asking whatever its name, so this row
    // needs no selection.
    QTest::newRow("missing packets")
        << "short.vexa" << QVector<int>() << false
        << "Error while loading horizontal eye position samples!";
}

// A run that ends early leaves the saccades, blinks, header, tracks and
// plots of the previous run as they were.
void TestSaccadeDetection::refusedRunsKeepTheWindow()
{
    QFETCH(QString, file);
    QFETCH(QVector<int>, selection);
    QFETCH(bool, cancelDialog);
    QFETCH(QString, message);

    const Planted good = planted(3, 250);
    const QString first = write(good.eyeSignals, 250, QStringLiteral("first.vexa"));
    // mixed.vexa: 0 light, 1 "eye a", 2 "eye b", 3 uncalibrated, 4 at twice
    // the rate, 5 calibrated with factor 0.
    QVector<EyeRecording::Signal> mixed {eyeSignal("light", std::vector<double>(250, 1.0)),
                                         eyeSignal("eye a", good.eyeSignals[0].degrees),
                                         eyeSignal("eye b", good.eyeSignals[1].degrees),
                                         eyeSignal("raw", good.eyeSignals[2].degrees),
                                         eyeSignal("fast", good.eyeSignals[3].degrees),
                                         eyeSignal("zero", good.eyeSignals[3].degrees)};
    mixed[3].calibrated = false;
    mixed[5].factor = 0.0;
    TestRecording::Recording r = EyeRecording::recording(mixed, 250);
    r.channels[4].samples = 500;
    r.channels[4].samplesPerPacket = 50;
    TestRecording::writeInto(m_dir->path(), r, QStringLiteral("mixed.vexa"));
    QFile foreign(m_dir->filePath(QStringLiteral("foreign.vexa")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(4000, 'x'));
    foreign.close();
    TestRecording::Recording empty = EyeRecording::recording({mixed[1]}, 250);
    // Cleared after the recording was built, so the channel table is intact and just the data are
    // absent. The header can then be read, which sets this case apart from the foreign file.
    empty.packetCount = 0;
    TestRecording::writeInto(m_dir->path(), empty, QStringLiteral("empty.vexa"));
    TestRecording::writeInto(m_dir->path(),
                             TestRecording::damaged(EyeRecording::recording({mixed[1]}, 250),
                                                    TestRecording::Damage::MissingPackets),
                             QStringLiteral("short.vexa"));

    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    detect(w, dialogs, first);
    // The earlier run must have left tracks, saccades and blinks, or the comparison at the end
    // could not show that they were kept.
    QCOMPARE(w.tracksInUse, 8);
    QVERIFY(!w.saccades.isEmpty());
    QVERIFY(!w.blinks.isEmpty());
    // Keeps the question about unsaved changes away from the second run. Both this and the folder
    // below are set before the state is taken.
    w.actionFileSave->setEnabled(false);
    w.dir_open = QStringLiteral("/nowhere");
    const QString before = state(w);

    dialogs.clear();
    const QString path = file.isEmpty() ? QString() : m_dir->filePath(file);
    dialogs.push(path);
    if (!selection.isEmpty()) {
        // The right horizontal name is unknown, but the dialog is switched on explicitly here, so
        // its appearance does not rest on the names in the file.
        w.settings.ask_for_signals_selection_confirmation = true;
        dialogs.push([selection, cancelDialog](DialogSeam::Request &request) {
            const QList<QComboBox *> combos = request.dialog->findChildren<QComboBox *>();
            // The selection holds four entries, one for each combo box of the dialog, and is read
            // with the same index.
            for (int i = 0; i < combos.size(); ++i)
                combos[i]->setCurrentIndex(selection[i]);
            return QVariant(int(cancelDialog ? QDialog::Rejected : QDialog::Accepted));
        });
    }
    w.actionFileDetect->trigger();

    QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList() : QStringList(message));
    for (const DialogSeam::Request &request : dialogs.requests()) {
        if (request.kind == DialogSeam::Request::Message)
            QCOMPARE(request.title, w.windowTitle());
    }
    QCOMPARE(state(w), before);
    // The folder is remembered as soon as a file has been chosen, even if the run is refused
    // later. A cancelled file dialog is the one case that leaves it alone.
    QCOMPARE(w.dir_open, path.isEmpty() ? QStringLiteral("/nowhere") : m_dir->path());
}

void TestSaccadeDetection::unsavedChangesQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("fileDialog");
    // Save goes through Save As, whose dialog is cancelled: the run ends.
    QTest::newRow("save: Save As cancelled, so the run ends") << 0 << false;
    QTest::newRow("discard") << 1 << true;
    QTest::newRow("cancel or escape") << 2 << false;
}

void TestSaccadeDetection::unsavedChangesQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, fileDialog);
    DialogAnswers dialogs;
    SaccadeCenter w;
    // An enabled Save action is what the window takes as unsaved changes, so the question appears
    // without any data loaded.
    w.actionFileSave->setEnabled(true);
    QStringList texts;
    dialogs.push([&](DialogSeam::Request &r) {
        texts << r.dialog->findChild<QLabel *>(QStringLiteral("question"))->text();
        for (int i = 0; i < 3; ++i)
            texts << r.dialog->findChild<QToolButton *>(QStringLiteral("button%1").arg(i))->text();
        // The dialog's result is the index of the button: 0 saves, 1 discards, 2 cancels.
        return QVariant(answer);
    });
    dialogs.push(QString()); // the Save As or the data file dialog, cancelled
    w.actionFileDetect->trigger();
    QCOMPARE(texts, QStringList({"There are unsaved changes in the current data!\n"
                                 "What would you like to do?",
                                 "   Save changes and detect", "   Don't save changes and detect",
                                 "   Cancel and go back to the current data"}));
    // Saving and discarding both lead to a second dialog, Save As or the data file. Cancelling
    // ends the run after the question and leaves the queued empty string unused.
    QCOMPARE(dialogs.requests().size(), fileDialog || answer == 0 ? 2 : 1);
    if (answer == 0)
        QCOMPARE(dialogs.requests().at(1).kind, DialogSeam::Request::SaveFile);
    if (fileDialog) {
        const DialogSeam::Request &r = dialogs.requests().at(1);
        QCOMPARE(r.kind, DialogSeam::Request::OpenFile);
        QCOMPARE(r.title, QStringLiteral("Select vexa data file"));
        QCOMPARE(r.dir, w.dir_open);
        QCOMPARE(r.filter, QStringLiteral("Vexa data (*.vexa);;All files (*)"));
    }
    // Neither way out may lose the mark of unsaved changes: nothing was saved and no new data came
    // in.
    QVERIFY(w.actionFileSave->isEnabled());
}

// A run without saccades still replaces everything and fills the header.
void TestSaccadeDetection::noSaccadesFound()
{
    const Planted p = planted(3, 250);
    const QString first = write(p.eyeSignals, 250, QStringLiteral("first.vexa"));
    // Constant signals of 1000 samples, 4 seconds at 250 Hz, contain no movement to detect. Their
    // names are known to the window, so it loads them without a dialog.
    const QString flat = write({eyeSignal("eye movement - horizontal", std::vector<double>(1000, 2.0)),
                                eyeSignal("eye movement - vertical", std::vector<double>(1000, -1.0))},
                               250, QStringLiteral("flat.vexa"));
    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    detect(w, dialogs, first);
    // Without a blink from the first run, the empty list below would not prove that the second run
    // cleared it.
    QVERIFY(!w.blinks.isEmpty());
    w.actionFileSave->setEnabled(false);
    dialogs.clear();
    detect(w, dialogs, flat);
    QCOMPARE(dialogs.messages(), QStringList({"No saccades found!"}));
    QVERIFY(w.saccades.isEmpty());
    QVERIFY(w.blinks.isEmpty());
    // The mode drops from 3 to 2 and the left horizontal index goes back to -1, so nothing
    // binocular remains from the earlier header.
    QCOMPARE(int(w.saccHeader.mode), 2);
    QCOMPARE(w.saccHeader.signalIndex(6), 1);
    QCOMPARE(w.saccHeader.signalIndex(3), -1);
    QCOMPARE(w.dataFileName, flat);
    QCOMPARE(w.tracksInUse, 4);
    QCOMPARE(w.currentSaccade, -1);
    // The result counts as a change worth saving although both lists are empty.
    QVERIFY(w.actionFileSave->isEnabled());
    QVERIFY(!w.groupDesc->isEnabled());
    // With no saccade to take a range from, the scales are expected at 10 and 500.
    QCOMPARE(w.posScaleMax, 10.0);
    QCOMPARE(w.velScaleMax, 500.0);
    // The flat signal is drawn.
    QCOMPARE(w.tracks[0].plot->curveCount(), 1);
}

// Re-detection uses the loaded tracks and the header's mode, rate and blink
// flag with the current parameters; manual edits go, the view stays.
void TestSaccadeDetection::redetect()
{
    const Planted p = planted(3, 500);
    const QString path = write(p.eyeSignals, 500);
    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    detect(w, dialogs, path);
    QCOMPARE(w.saccades.size(), 3);
    QCOMPARE(w.blinks.size(), 1);
    // Plays the part of a manual edit. Detection starts from the tracks, so it does not matter
    // that the removed saccade is missing from the list.
    w.saccades.removeFirst();
    w.actionFileSave->setEnabled(false);
    w.scrollTime->setValue(1234);
    // The file is not read again.
    QVERIFY(QFile::remove(path));
    // Only the 12-degree saccade passes; the blink's 20-degree movements,
    // no longer taken for a blink, do not either.
    w.saccParams.min_amp = 9.0;
    w.saccParams.max_amp = 15.0;
    // Set in the header because re-detection reads the flag there. Blinks are then sought in the
    // horizontal signal, where the planted one is not found.
    w.saccHeader.blinksFromHorizontal = true;
    dialogs.clear();
    w.actionFileRedetect->trigger();
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(w.saccades.size(), 1);
    QVERIFY(std::fabs(w.saccades[0].eyes[0].amplitude) > 9.0);
    QVERIFY(w.blinks.isEmpty());
    QVERIFY(w.saccHeader.detectionParams == w.saccParams);
    QCOMPARE(int(w.saccHeader.saccades.size()), 1);
    QVERIFY(w.saccHeader.blinks.empty());
    QVERIFY(w.saccHeader.blinksFromHorizontal);
    // The left vertical signal keeps index 3: re-detection replaces the results and parameters in
    // the header but not the signal assignment.
    QCOMPARE(w.saccHeader.signalIndex(4), 3);
    QCOMPARE(w.saccHeader.dataFile(true).toQString(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(w.dataFileName, path);
    QCOMPARE(w.scrollTime->value(), 1234);
    // The scroll bar counts milliseconds and the plot seconds, so 1234 appears as 1.234.
    QCOMPARE(w.tracks[0].plot->horzMin(), 1.234);
    QVERIFY(w.actionFileSave->isEnabled());
}

void TestSaccadeDetection::redetectWithUnknownMode()
{
    const Planted p = planted(1, 250);
    const QString path = write(p.eyeSignals, 250);
    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    detect(w, dialogs, path);
    QVERIFY(!w.saccades.isEmpty());
    // Set after a successful run, so there are tracks and saccades to lose. The mode fits no kind
    // of detection, and the run ends like one that found nothing, with both lists emptied.
    w.saccHeader.mode = 7;
    dialogs.clear();
    w.actionFileRedetect->trigger();
    QCOMPARE(dialogs.messages(), QStringList({"No saccades found!"}));
    QVERIFY(w.saccades.isEmpty());
    QVERIFY(w.blinks.isEmpty());
    QVERIFY(w.saccHeader.saccades.empty());
}

void TestSaccadeDetection::editParameters_data()
{
    QTest::addColumn<bool>("blinks");
    QTest::addColumn<bool>("accept");
    QTest::newRow("saccades, OK") << false << true;
    QTest::newRow("saccades, Cancel") << false << false;
    QTest::newRow("blinks, OK") << true << true;
    QTest::newRow("blinks, Cancel") << true << false;
}

// The dialogs show the window's record and start their profile dialogs in
// dir_open; only OK changes the record, and nothing is detected again.
void TestSaccadeDetection::editParameters()
{
    QFETCH(bool, blinks);
    QFETCH(bool, accept);
    DialogAnswers dialogs;
    SaccadeCenter w;
    prepare(w);
    w.dir_open = m_dir->path();
    // One placeholder saccade, with no tracks behind it. If closing the dialog started a
    // detection, the count at the end would no longer be 1.
    w.saccades = {VexaSaccade()};
    const SaccadeDetectionParams saccParams = w.saccParams;
    const BlinkDetectionParams blinkParams = w.blinkParams;
    QString folders;
    int shown = -1;
    // Handles both dialogs, told apart by their type. For any other dialog the folders stay empty
    // and the value -1, which the comparisons after the trigger report.
    dialogs.push([&](DialogSeam::Request &r) {
        if (auto *d = qobject_cast<SaccDetectParams *>(r.dialog)) {
            folders = d->m_sDirLoad + QLatin1Char('|') + d->m_sDirSave;
            shown = d->spinGapTime->value();
            d->spinGapTime->setValue(70);
        } else if (auto *d = qobject_cast<BlinksDetectParams *>(r.dialog)) {
            folders = d->m_sDirLoad + QLatin1Char('|') + d->m_sDirSave;
            shown = d->spinMaxDuration->value();
            d->spinMaxDuration->setValue(450);
        }
        if (!accept)
            return QVariant(int(QDialog::Rejected));
        // Clicking the real OK button runs the dialog's own accepting code, which returning
        // Accepted directly would bypass. The result is then read from the dialog itself.
        r.dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return QVariant(r.dialog->result());
    });
    if (blinks)
        w.actionEditBlinksDetectParams->trigger();
    else
        w.actionEditDetectParams->trigger();

    QCOMPARE(folders, m_dir->path() + QLatin1Char('|') + m_dir->path());
    QCOMPARE(shown, blinks ? 500 : 30);
    // The expected records start as copies of the old ones and get the one edited field, so
    // comparing whole records also shows that no other field changed.
    SaccadeDetectionParams expectedSacc = saccParams;
    BlinkDetectionParams expectedBlink = blinkParams;
    if (accept && blinks)
        expectedBlink.max_duration = 450;
    if (accept && !blinks)
        expectedSacc.gap = 70;
    QVERIFY(w.saccParams == expectedSacc);
    QVERIFY(w.blinkParams == expectedBlink);
    QCOMPARE(w.saccades.size(), 1);
    // New parameters do not count as unsaved changes, since the results in the window stay the
    // same.
    QVERIFY(!w.actionFileSave->isEnabled());
}

QTEST_MAIN(TestSaccadeDetection)
#include "tst_saccadedetection.moc"
