/*
 * Runs the program's settings writers one after another from a table, and puts a foreign save into
 * the middle of each run. A table entry holds the group and key to look for and a function that
 * drives the real window or command, with queued DialogAnswers standing in for the user. The test
 * hands that function a callback, which saves a key of another group through updateSettingsFile.
 * The callback has to run after the writer has opened and before it stores. Afterwards the file is
 * loaded anew and must hold both keys.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "eyemovementgenerator.h"
#include "eyerecording.h"
#include "filebytes.h"
#include "inifile.h"
#include "mainwindow.h"
#include "namedrecording.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "saccfilebuilder.h"
#include "selectanswers.h"
#include "settingsfolder.h"
#include "settingsupdate.h"
#include "startup.h"
#include "vodadivididazu.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <iterator>

// Every writer of the settings and display-settings files, while another run
// of the program saves a key of another group: the writer's own key is
// stored, and so is the other run's. A writer that read the file before its
// dialog and saved that copy after it would put the other run's save back.
class TestSettingsWriters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void anotherRunsSaveStays_data();
    void anotherRunsSaveStays();

private:
    QTemporaryDir *m_dir = nullptr;
};

namespace {

// Saves the other run's key into the file the writer writes.
using Meanwhile = std::function<void()>;

// Paths of the files written by writeFixture, all inside the test's temporary folder, so they are
// gone after cleanup().
struct Fixture
{
    QString recording; // a data file with the recorder's signal names
    QString saccades; // a saccade file of three saccades on eyes
    QString eyes; // its data file
};

// One table entry. The fields are filled by position, so their order here is the order in the
// table's rows.
struct Writer
{
    const char *name;
    bool displaySettings; // the display-settings file, else the settings file
    const char *group; // "<recording>" for the recording's path
    const char *key;
    const char *value; // nullptr: any
    // Runs the writer, calling meanwhile while its dialog is open or, for a
    // window's close, between the window's opening and its close.
    std::function<void(const Fixture &, const Meanwhile &)> run;
};

// A dialog's answer after the other run saved.
DialogAnswers::Answer after(const Meanwhile &meanwhile, const QVariant &answer)
{
    // Both values are captured by copy, because the answer is called only later, when the dialog
    // asks for it.
    return [meanwhile, answer](DialogSeam::Request &) {
        meanwhile();
        return answer;
    };
}

// For an answer that is worked out from the request itself, such as a choice of rows. The other
// run still saves first, before the inner answer acts on the dialog.
DialogAnswers::Answer after(const Meanwhile &meanwhile, DialogAnswers::Answer answer)
{
    return [meanwhile, answer](DialogSeam::Request &r) {
        meanwhile();
        return answer(r);
    };
}

const QVariant accepted(int(QDialog::Accepted));

// One Saccade menu command on the saccade file; dialogs answers its dialogs.
void saccadeCommand(const Fixture &f, const char *action, DialogAnswers &dialogs)
{
    SaccadeCenter w;
    w.openSaccadeFile(f.saccades);
    // The action is looked up by its object name, so a renamed action shows up here at run time
    // and not when compiling.
    auto *command = w.findChild<QAction *>(QLatin1String(action));
    // A failed check returns from this helper only. QtTest has noted the failure, and
    // anotherRunsSaveStays goes on to its own checks.
    QVERIFY(command && command->isEnabled());
    command->trigger();
    // An answer left over means that a dialog the row counts on did not open.
    QCOMPARE(dialogs.pending(), 0);
}

void profileCommand(const Fixture &f, const char *action, const Meanwhile &meanwhile)
{
    DialogAnswers dialogs;
    dialogs.push(after(meanwhile, accepted));
    saccadeCommand(f, action, dialogs);
}

// Two dialogs in turn: the selection takes the first and third of the fixture's three saccades,
// and what follows it is just accepted. The other run saves during the selection, the dialog whose
// group these rows check.
void selectedCommand(const Fixture &f, const char *action, const Meanwhile &meanwhile)
{
    DialogAnswers dialogs;
    dialogs.push(after(meanwhile, chooseRows({0, 2})));
    dialogs.push(accepted);
    saccadeCommand(f, action, dialogs);
}

// A window opened (on a file), closed after the other run saved.
template<class Window, class Open> void closed(Open open, const Meanwhile &meanwhile)
{
    Window w;
    open(w);
    // The save belongs between open and close: whatever the window read while opening is older
    // than it, and the close is what stores the window's own key.
    meanwhile();
    QVERIFY(w.close());
}

// A wizard the File browser starts, closed without a run.
void wizard(const Fixture &f, const char *button, const Meanwhile &meanwhile)
{
    DialogAnswers dialogs;
    dialogs.push(after(meanwhile, QVariant(int(QDialog::Rejected))));
    VodaDiviDidazu w;
    w.openFile(f.recording);
    auto *start = w.findChild<QPushButton *>(QLatin1String(button));
    // click() does nothing on a disabled button, so this check names the cause before the count of
    // requests would fail.
    QVERIFY(start && start->isEnabled());
    start->click();
    QCOMPARE(dialogs.requests().size(), 1);
}

// A new writer needs only a row here, since the data function makes a test of every entry. Where
// the value is nullptr, the key only has to be present.
const Writer writers[] = {
    {"saccade profile, all saccades", false, "SACCADE_PROFILE", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) { profileCommand(f, "actionSaccPlotAll", m); }},
    {"saccade profile, current saccade", false, "SACCADE_PROFILE", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) { profileCommand(f, "actionSaccPlotCurrent", m); }},
    {"main sequence, all saccades", false, "SACCADE_MAINSEQUENCEPROFILE", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) { profileCommand(f, "actionSaccMainSeq", m); }},
    {"Select saccades, then their profiles", false, "SELECT_SACCADES_DIALOG", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) { selectedCommand(f, "actionSaccPlotSelected", m); }},
    {"Select saccades, then their main sequence", false, "SELECT_SACCADES_DIALOG", "win_pos",
     nullptr,
     [](const Fixture &f, const Meanwhile &m) {
         selectedCommand(f, "actionSaccMainSeqSelected", m);
     }},
    {"Select saccades, then their statistics", false, "SELECT_SACCADES_DIALOG", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) {
         selectedCommand(f, "actionSaccStatisticSelected", m);
     }},
    {"Saccades browser options", false, "SACCADE_CENTER_OPTIONS", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) {
         DialogAnswers dialogs;
         dialogs.push(after(m, QVariant(int(QDialog::Rejected))));
         saccadeCommand(f, "actionEditOptions", dialogs);
     }},
    {"Saccades browser closed", false, "SACCADE_CENTER", "time_window", nullptr,
     [](const Fixture &f, const Meanwhile &m) {
         closed<SaccadeCenter>([&](SaccadeCenter &w) { w.openSaccadeFile(f.saccades); }, m);
     }},
    {"Signals browser closed, its recent files", false, "SIGNALS_REVIEW", "mru_0", "<recording>",
     [](const Fixture &f, const Meanwhile &m) {
         // The answer to the load dialog is a plain one; the other run saves later, by the direct
         // call of m() before the close.
         DialogAnswers dialogs;
         dialogs.push(f.recording);
         ReviewFrame w;
         QVERIFY(QMetaObject::invokeMethod(&w, "on_buttonLoad_clicked"));
         m();
         QVERIFY(w.close());
     }},
    {"Signals browser plot style editor", false, "SIGNALS_REVIEW", "multiplotlook_pos", nullptr,
     [](const Fixture &, const Meanwhile &m) {
         DialogAnswers dialogs;
         dialogs.push(after(m, accepted));
         ReviewFrame w;
         // The slot is called by name, so a misspelt or renamed one makes invokeMethod return
         // false instead of failing to compile.
         QVERIFY(QMetaObject::invokeMethod(&w, "onSetupLook"));
         QCOMPARE(dialogs.pending(), 0);
     }},
    {"Signals browser display settings", true, "<recording>", "signal_count", nullptr,
     [](const Fixture &f, const Meanwhile &m) {
         closed<ReviewFrame>([&](ReviewFrame &w) { w.loadFile(f.recording); }, m);
     }},
    {"File browser closed", false, "DATAFILE_CENTER", "counter_size", nullptr,
     [](const Fixture &f, const Meanwhile &m) {
         closed<VodaDiviDidazu>([&](VodaDiviDidazu &w) { w.openFile(f.recording); }, m);
     }},
    {"processing wizard", false, "DATA_PROCESSING_DIALOG", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) { wizard(f, "buttonProcess", m); }},
    {"analysis wizard", false, "DATA_ANALYSIS_DIALOG", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) { wizard(f, "buttonAnalysis", m); }},
    {"save wizard", false, "SAVE_WIZARD", "win_pos", nullptr,
     [](const Fixture &f, const Meanwhile &m) { wizard(f, "buttonSaveBinary", m); }},
    {"Change language", false, "GENERAL", "language", "Polski",
     [](const Fixture &, const Meanwhile &m) {
         // Two answers in order: the language chosen, then OK for the restart notice that is
         // compared below.
         DialogAnswers dialogs;
         dialogs.push(after(m, QVariant(QStringLiteral("Polski"))));
         dialogs.push(int(QMessageBox::Ok));
         MainWindow launcher;
         launcher.onChangeLanguage();
         QCOMPARE(dialogs.messages(),
                  QStringList {"Language change will take place after application restart"});
     }},
    {"language at start", false, "GENERAL", "language", "English",
     [](const Fixture &, const Meanwhile &m) {
         // This copy is read before the other run saves and is out of date when ensureLanguage
         // gets it. Storing it whole would lose the other key.
         IniFile read;
         read.load(appConfig.configFile());
         m();
         QCOMPARE(ensureLanguage(read), QStringLiteral("English"));
     }},
    // Placed as the program places it before it shows it: a window never
    // shown nor placed has no position to store.
    {"launcher closed", false, "MAIN", "win_pos", nullptr,
     [](const Fixture &, const Meanwhile &m) {
         closed<MainWindow>([](MainWindow &w) { placeLauncher(&w, IniFile()); }, m);
     }},
};

Fixture writeFixture(const QString &folder)
{
    Fixture f;
    f.recording = TestRecording::writeInto(
        folder, NamedRecording::withNames(NamedRecording::recorderNames(), 10));
    const int rate = 500;
    EyeMovementGenerator g(rate, 3 * rate);
    // Saccades start at samples 100, 400 and 700 and last 21 samples, so the last ends at 720,
    // well within 3 * 500 = 1500.
    for (int i = 0; i < 3; ++i)
        g.addSaccade(100 + 300 * i, 21, 5.0, 0.0);
    f.eyes = TestRecording::writeInto(
        folder,
        EyeRecording::recording({EyeRecording::Signal {"eye position", g.render().h}}, rate),
        QStringLiteral("eyes.vexa"));
    SaccFileContent c;
    c.dataFileAbsolute = QFile::encodeName(f.eyes);
    // 500 samples in 1000 ms, the same rate as the recording: one sample every 2 ms.
    c.samplingPeriodMs = 1000;
    c.samplingSamples = rate;
    c.mode = 1;
    // The eyes recording has a single signal, so its index is 0.
    c.signalIndex[2] = 0;
    for (int i = 0; i < 3; ++i) {
        VexaSaccade s;
        s.eyes[0].start = 100 + 300 * i;
        // The end is the last sample inside the saccade: 100 + 21 - 1 = 120. Start, end and
        // duration must change together, and with the addSaccade call above.
        s.eyes[0].end = 120 + 300 * i;
        s.eyes[0].duration = 21;
        s.eyes[0].amplitude = 5.0;
        c.saccades.push_back(s);
    }
    f.saccades = QDir(folder).filePath(QStringLiteral("eyes.sacc"));
    SaccFileBuilder::writeFile(f.saccades, SaccFileBuilder::build(c));
    return f;
}

} // namespace

void TestSettingsWriters::init()
{
    // QtTest calls init() before every data row, so a key stored by one row cannot satisfy the
    // check of the next.
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
    QVERIFY(appConfig.setSignalsFile(m_dir->filePath(QStringLiteral("vexamanager3.sig"))));
}

void TestSettingsWriters::cleanup()
{
    // Deleting the QTemporaryDir also removes the folder with the settings and fixture files.
    delete m_dir;
    m_dir = nullptr;
}

void TestSettingsWriters::anotherRunsSaveStays_data()
{
    // The column carries an index into the table, as an int needs no metatype declaration, unlike
    // Writer.
    QTest::addColumn<int>("writer");
    for (int i = 0; i < int(std::size(writers)); ++i)
        QTest::newRow(writers[i].name) << i;
}

void TestSettingsWriters::anotherRunsSaveStays()
{
    QFETCH(int, writer);
    const Writer &w = writers[writer];
    const Fixture f = writeFixture(m_dir->path());
    const QString file = w.displaySettings ? appConfig.signalsFile() : appConfig.configFile();
    // The other run's group: in the display settings, another recording's.
    const QString otherGroup = w.displaySettings ? f.eyes : QStringLiteral("OTHER_RUN");
    // Stays false if the writer never reaches its dialog or close, so a row in which the other run
    // did not save fails instead of passing.
    bool saved = false;
    // The callback refers to local variables of this function, so a writer has to call it before
    // run returns.
    w.run(f, [&] {
        saved = updateSettingsFile(file, [&](IniFile &ini) {
            ini.setGroup(otherGroup);
            ini.setValue(QStringLiteral("saved"), QStringLiteral("by another run"));
        });
    });
    QVERIFY(saved);

    IniFile ini;
    QVERIFY(ini.load(file));
    QCOMPARE(ini.readString(otherGroup, QStringLiteral("saved"), QString()),
             QStringLiteral("by another run"));
    // Only the placeholder is replaced; a fixed group such as GENERAL passes through unchanged.
    const QString group = QString::fromLatin1(w.group).replace("<recording>", f.recording);
    // On failure the file's whole content is printed, which shows what was stored instead.
    QVERIFY2(ini.hasKey(group, QLatin1String(w.key)), qPrintable(fileBytes(file)));
    if (w.value)
        QCOMPARE(ini.readString(group, QLatin1String(w.key), QString()),
                 QString::fromLatin1(w.value).replace("<recording>", f.recording));
}

QTEST_MAIN(TestSettingsWriters)
#include "tst_settingswriters.moc"
