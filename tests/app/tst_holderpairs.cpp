/*
 * Runs one scenario against four documents: a window loads a document, somebody else may write its
 * file, then the window changes something and saves. Each row of the data table names the
 * document, the other writer, the two items changed, the answer to give and the text the file must
 * hold afterwards. A factory per kind of document writes the files and returns a Shared, whose
 * lambdas open windows, write past them and read the file back, so a single test body serves every
 * row. The order matters: the window under test must load before the other writes, and change its
 * item after that.
 */
#include "dialoganswers.h"
#include "eyerecording.h"
#include "plotdeck4/vexalabel.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "saccfilebuilder.h"
#include "settingsfolder.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

// One file, two holders: two Signals browsers on one recording (its
// calibrations) and on one label file, two Saccades browsers on one saccade
// file, or a window and another program that writes the file between the
// window's load and its Save. Each window saves through its own Save slot.
// Nothing another holder saved is lost without a question, and a window
// whose Save was declined keeps its changes.
class TestHolderPairs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row, so every row starts with its own
    // folder and newly written files.
    void init();
    void cleanup();
    void nothingSavedIsLostUnasked_data();
    void nothingSavedIsLostUnasked();

private:
    // A window holding the document, with its changes and Save.
    struct Holder
    {
        // Owns the window. The lambdas below hold only a raw pointer to it, so they may be called
        // only while this Holder or a copy of it lives.
        std::shared_ptr<QWidget> window;
        std::function<void(int item)> change;
        std::function<void()> save;
        std::function<bool()> unsaved;
    };
    // The document and what holds it: windows opened on it, a program that
    // writes it, and what its file holds as text.
    struct Shared
    {
        QString path;
        // The tag marks whose change it is in units and label names. A removed saccade carries no
        // mark, so that document ignores it.
        std::function<Holder(QChar tag)> open;
        std::function<void(int item)> writeElsewhere;
        // Reads the file anew at each call, so it shows what was stored and not what a window
        // still holds.
        std::function<QString()> content;
    };
    // Calibrations of signals 0 ("deg") and 1 (none) of a recording; an
    // item is a signal, calibrated with the holder's tag as its unit.
    static Shared calibrations(const QString &folder, quint32 version);
    // A label file holding "first"; an item is a new label named by the
    // holder's tag and the item.
    static Shared labels(const QString &folder);
    // A saccade file of saccades starting at 100, 400 and 700; an item is
    // the saccade at 100 + 300 * item, removed.
    static Shared saccades(const QString &folder);

    QTemporaryDir *m_dir = nullptr;
};

namespace {

// Stored as int in the table. The test body maps the first three by name and takes any other value
// as Saccades.
enum Document { Calibration12, Calibration5, Labels, Saccades };
// Who writes the file between the window's load and its Save, or while its
// Save copies the data of a version 3-5 file into a new one.
enum Other { AnotherWindow, AnotherProgram, Removed, ItsOwnSave, DuringItsSave };

QString itemName(QChar tag, int item)
{
    return QString(tag) + QString::number(item);
}

int saccadeStart(int item)
{
    // Items 0, 1 and 2 give 100, 400 and 700. The start identifies a saccade wherever one is
    // looked up, so the recording, the file and the lookups must all use this.
    return 100 + 300 * item;
}

} // namespace

void TestHolderPairs::init()
{
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestHolderPairs::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

TestHolderPairs::Shared TestHolderPairs::calibrations(const QString &folder, quint32 version)
{
    TestRecording::Recording r = TestRecording::standard(version);
    r.packetCount = 500;
    Shared shared;
    shared.path = TestRecording::writeInto(folder, r);
    // The lambdas capture this copy by value, because the local Shared is gone by the time they
    // run.
    const QString path = shared.path;
    shared.open = [path](QChar tag) {
        auto window = std::make_shared<ReviewFrame>();
        window->loadFile(path);
        ReviewFrame *w = window.get();
        Holder h;
        h.window = window;
        h.change = [w, tag](int signal) {
            // The factor depends on the signal alone (2.0 for signal 0, 3.0 for signal 1), so only
            // the unit, such as "s1", tells which holder calibrated it.
            w->applyCalibration(signal, 2.0 + signal, 0.0, itemName(tag, signal));
        };
        h.save = [w] { w->on_buttonSave_clicked(); };
        h.unsaved = [w] { return w->buttonSave->isEnabled(); };
        return h;
    };
    // Changes one descriptor in the header as it is on disk now, so the other signal keeps what
    // was last stored. A failing QVERIFY here marks the test failed but returns from the lambda
    // only.
    shared.writeElsewhere = [path](int signal) {
        VexaReader reader;
        QVERIFY(reader.setFile(VexaString(path)));
        SignalDescriptor d = reader.header().signal(unsigned(signal));
        d.calibrated = true;
        d.calibFactor = 2.0 + signal;
        d.calibOffset = 0.0;
        d.calibUnit = VexaString(itemName(QLatin1Char('p'), signal));
        reader.header().setSignal(unsigned(signal), d);
        QVERIFY(reader.updateHeader());
    };
    shared.content = [path] {
        VexaHeader header;
        // No row expects this text, so a file damaged by a Save fails the comparison of contents.
        if (!header.load(VexaString(path)))
            return QStringLiteral("<unreadable>");
        QStringList units;
        for (unsigned i = 0; i < 2; ++i) {
            const SignalDescriptor d = header.signal(i);
            // An untouched recording reads "deg -"; once the other window has saved signal 0 it
            // reads "o0 -".
            units << (d.calibrated ? d.calibUnit.toQString() : QStringLiteral("-"));
        }
        return units.join(QLatin1Char(' '));
    };
    return shared;
}

TestHolderPairs::Shared TestHolderPairs::labels(const QString &folder)
{
    TestRecording::Recording r = TestRecording::standard();
    r.packetCount = 500;
    const QString data = TestRecording::writeInto(folder, r);
    Shared shared;
    // The shared document is the label file, not the recording: this is the path that gets
    // removed, rewritten and looked for in the question.
    shared.path = QDir(folder).filePath(QStringLiteral("rec.lab"));
    const QString path = shared.path;
    const auto label = [](const QString &name) {
        VexaLabel l;
        l.setupTimeLine(100, name, QStringLiteral("made by a holder"), Qt::red);
        return l;
    };
    VexaLabel::save(path, {label(QStringLiteral("first"))});
    shared.open = [data, path, label](QChar tag) {
        auto window = std::make_shared<ReviewFrame>();
        window->loadFile(data);
        ReviewFrame *w = window.get();
        {
            // Answers the file choice of onLoadMarkers(). The block ends this object before the
            // Holder is returned, so the path cannot be taken as the answer to a later question.
            DialogAnswers dialogs;
            dialogs.push(path);
            w->onLoadMarkers();
        }
        Holder h;
        h.window = window;
        h.change = [w, tag, label](int item) {
            // The label goes straight into the plot, so the window has to be told of the change by
            // the separate call after it.
            w->m_pPlot->addLabel(label(itemName(tag, item)));
            w->labelsChanged();
        };
        h.save = [w] { w->onSaveMarkers(); };
        h.unsaved = [w] { return w->m_pActionSaveMarkers->isEnabled(); };
        return h;
    };
    // Loads the list and appends to it, so the labels already stored stay in front: "first"
    // becomes "first p0".
    shared.writeElsewhere = [path, label](int item) {
        QList<VexaLabel> list = VexaLabel::load(path);
        list << label(itemName(QLatin1Char('p'), item));
        QVERIFY(VexaLabel::save(path, list));
    };
    shared.content = [path] {
        QStringList names;
        for (const VexaLabel &l : VexaLabel::load(path))
            names << l.name();
        return names.join(QLatin1Char(' '));
    };
    return shared;
}

TestHolderPairs::Shared TestHolderPairs::saccades(const QString &folder)
{
    const int rate = 500;
    EyeMovementGenerator g(rate, 3 * rate);
    for (int item = 0; item < 3; ++item)
        g.addSaccade(saccadeStart(item), 21, 5.0, 0.0);
    const QString data = TestRecording::writeInto(
        folder,
        EyeRecording::recording({EyeRecording::Signal {"eye position", g.render().h}}, rate));
    SaccFileContent c;
    c.dataFileAbsolute = QFile::encodeName(data);
    // 500 samples in 1000 ms, the rate the recording above was generated with.
    c.samplingPeriodMs = 1000;
    c.samplingSamples = rate;
    c.mode = 1;
    c.signalIndex[2] = 0; // channel 5, the third block in file order
    c.factor[2] = 100.0;
    for (int item = 0; item < 3; ++item) {
        VexaSaccade s;
        s.eyes[0].start = saccadeStart(item);
        // The end is the last sample inside the saccade: 100 to 120 is 21 samples, as the duration
        // says.
        s.eyes[0].end = saccadeStart(item) + 20;
        s.eyes[0].duration = 21;
        s.eyes[0].fixation = 100;
        s.eyes[0].amplitude = 5.0;
        c.saccades.push_back(s);
    }
    Shared shared;
    shared.path = QDir(folder).filePath(QStringLiteral("rec.sacc"));
    const QString path = shared.path;
    SaccFileBuilder::writeFile(path, SaccFileBuilder::build(c));
    shared.open = [path](QChar) {
        auto window = std::make_shared<SaccadeCenter>();
        SaccadeCenter *w = window.get();
        w->openSaccadeFile(path);
        Holder h;
        h.window = window;
        h.change = [w](int item) {
            // Looks the saccade up by its start because removals shift the indexes: once 100 is
            // gone, 400 is at index 0. The item must still be in the list, or whichever saccade is
            // current would be removed.
            for (int i = 0; i < w->saccades.size(); ++i) {
                if (w->saccades.at(i).eyes[0].start == saccadeStart(item))
                    w->currentSaccade = i;
            }
            w->actionSaccRemoveCurrent->trigger();
        };
        h.save = [w] { w->actionFileSave->trigger(); };
        h.unsaved = [w] { return w->actionFileSave->isEnabled(); };
        return h;
    };
    shared.writeElsewhere = [path](int item) {
        VexaSaccHeader header;
        QVERIFY(header.load(VexaString(path)));
        std::vector<VexaSaccade> &list = header.saccades;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [item](const VexaSaccade &s) {
                                      return s.eyes[0].start == saccadeStart(item);
                                  }),
                   list.end());
        QVERIFY(header.save());
    };
    shared.content = [path] {
        VexaSaccHeader header;
        if (!header.load(VexaString(path)))
            return QStringLiteral("<unreadable>");
        QStringList starts;
        for (const VexaSaccade &s : header.saccades)
            starts << QString::number(s.eyes[0].start);
        return starts.join(QLatin1Char(' '));
    };
    return shared;
}

void TestHolderPairs::nothingSavedIsLostUnasked_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("other");
    QTest::addColumn<int>("otherItem"); // what the other holder changes
    QTest::addColumn<int>("item"); // what the window changes after it
    QTest::addColumn<int>("answer"); // to the question before the Save; 0: none asked
    QTest::addColumn<QString>("content"); // the file's afterwards

    // Yes and No are both non-zero, so 0 is free to mean that no question may appear. They are
    // kept as int because QFETCH and the column expect exactly that type.
    const int none = 0;
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    // The other window's unit is "o<signal>", the program's "p<signal>",
    // this window's "s<signal>".
    for (int document : {Calibration12, Calibration5}) {
        const QByteArray v
            = document == Calibration12 ? "calibration, version 12: " : "calibration, version 5: ";
        // The window loaded "deg -" and changes signal 1 only. Its Save must not put its old "deg"
        // back over the stored "o0", and since the changes do not collide it asks nothing.
        QTest::newRow(v + "another window, another signal")
            << document << int(AnotherWindow) << 0 << 1 << none << "o0 s1";
        QTest::newRow(v + "another window, the same signal, kept")
            << document << int(AnotherWindow) << 0 << 0 << no << "o0 -";
        QTest::newRow(v + "another window, the same signal, overwritten")
            << document << int(AnotherWindow) << 0 << 0 << yes << "s0 -";
        QTest::newRow(v + "another program, another signal")
            << document << int(AnotherProgram) << 0 << 1 << none << "p0 s1";
        QTest::newRow(v + "another program, the same signal, kept")
            << document << int(AnotherProgram) << 1 << 1 << no << "deg p1";
        QTest::newRow(v + "its own Save before")
            << document << int(ItsOwnSave) << 0 << 1 << none << "s0 s1";
    }
    // Only a header of another size moves the data, with a progress that
    // lets another window's Save run.
    QTest::newRow("calibration, version 5: another window's Save during its Save, another signal")
        << int(Calibration5) << int(DuringItsSave) << 0 << 1 << none << "o0 s1";
    QTest::newRow("calibration, version 5: another window's Save during its Save, the same "
                  "signal, kept")
        << int(Calibration5) << int(DuringItsSave) << 0 << 0 << no << "o0 -";
    QTest::newRow("calibration, version 5: another window's Save during its Save, the same "
                  "signal, overwritten")
        << int(Calibration5) << int(DuringItsSave) << 0 << 0 << yes << "s0 -";
    // A label file is replaced as a whole, so differently named labels collide too: Yes leaves the
    // window's own list, "first s0", without "o0".
    QTest::newRow("labels: another window, kept")
        << int(Labels) << int(AnotherWindow) << 0 << 0 << no << "first o0";
    QTest::newRow("labels: another window, overwritten")
        << int(Labels) << int(AnotherWindow) << 0 << 0 << yes << "first s0";
    QTest::newRow("labels: another program, kept")
        << int(Labels) << int(AnotherProgram) << 0 << 0 << no << "first p0";
    QTest::newRow("labels: another program, overwritten")
        << int(Labels) << int(AnotherProgram) << 0 << 0 << yes << "first s0";
    // With the file gone there is nothing of another holder to lose, so Save writes the window's
    // list without asking.
    QTest::newRow("labels: file removed")
        << int(Labels) << int(Removed) << 0 << 0 << none << "first s0";
    QTest::newRow("labels: its own Save before")
        << int(Labels) << int(ItsOwnSave) << 0 << 1 << none << "first s0 s1";
    QTest::newRow("saccades: another window, kept")
        << int(Saccades) << int(AnotherWindow) << 0 << 1 << no << "400 700";
    // The window still holds 100, which the other removed, and has removed 400 itself. Yes stores
    // its list, so 100 comes back.
    QTest::newRow("saccades: another window, overwritten")
        << int(Saccades) << int(AnotherWindow) << 0 << 1 << yes << "100 700";
    QTest::newRow("saccades: another program, kept")
        << int(Saccades) << int(AnotherProgram) << 0 << 1 << no << "400 700";
    QTest::newRow("saccades: file removed")
        << int(Saccades) << int(Removed) << 0 << 1 << none << "100 700";
    QTest::newRow("saccades: its own Save before")
        << int(Saccades) << int(ItsOwnSave) << 0 << 1 << none << "700";
}

void TestHolderPairs::nothingSavedIsLostUnasked()
{
    QFETCH(int, document);
    QFETCH(int, other);
    QFETCH(int, otherItem);
    QFETCH(int, item);
    QFETCH(int, answer);
    QFETCH(QString, content);
    const QString folder = m_dir->path();
    const Shared shared = document == Calibration12 ? calibrations(folder, 12)
        : document == Calibration5                  ? calibrations(folder, 5)
        : document == Labels                        ? labels(folder)
                                                    : saccades(folder);
    // Made before any window opens, so that a dialog raised while loading is recorded as well.
    DialogAnswers dialogs;
    // Loaded before the switch below, so whatever the other holder writes there is newer than what
    // this window knows.
    const Holder window = shared.open(QLatin1Char('s'));
    QCOMPARE(dialogs.messages(), QStringList());

    switch (Other(other)) {
    case AnotherWindow: {
        // Lives only within this case: the other window is already destroyed when the window under
        // test saves.
        const Holder first = shared.open(QLatin1Char('o'));
        first.change(otherItem);
        first.save();
        QVERIFY(!first.unsaved());
        break;
    }
    case AnotherProgram:
        shared.writeElsewhere(otherItem);
        break;
    case Removed:
        QVERIFY(QFile::remove(shared.path));
        break;
    case ItsOwnSave:
        window.change(otherItem);
        window.save();
        QVERIFY(!window.unsaved());
        break;
    // Nothing yet: here the other window has to save inside the call of window.save() below.
    case DuringItsSave:
        break;
    }
    // The other holder's write must raise no message, so the count after the Save belongs to that
    // Save alone.
    QCOMPARE(dialogs.messages(), QStringList());

    window.change(item);
    QVERIFY(window.unsaved());
    // Queued beforehand, because the question is asked and answered inside window.save().
    if (answer != 0)
        dialogs.push(answer);
    // Its functions are empty unless the row is DuringItsSave, and calling an empty std::function
    // throws. That is why the timer is started only in that branch.
    Holder during;
    bool saving = false;
    bool savedDuring = false;
    // The other window saves once this one's Save shows its progress: the
    // data are being copied then.
    std::function<void()> saveWhileCopying = [&] {
        // True only around window.save(), so a call that comes earlier, while the other window is
        // being opened, does nothing.
        if (!saving)
            return;
        if (!window.window->findChild<QProgressDialog *>()) {
            // No progress yet: tries again on the next pass of the event loop, which turns during
            // the Save only if the Save processes events.
            QTimer::singleShot(0, saveWhileCopying);
            return;
        }
        during.save();
        savedDuring = !during.unsaved();
    };
    if (other == DuringItsSave) {
        during = shared.open(QLatin1Char('o'));
        during.change(otherItem);
        QTimer::singleShot(0, saveWhileCopying);
    }
    saving = true;
    window.save();
    saving = false;
    // Keeps a DuringItsSave row from passing when the two Saves did not overlap; in the other rows
    // both sides are false.
    QCOMPARE(savedDuring, other == DuringItsSave);
    QCOMPARE(dialogs.messages().size(), answer != 0 ? 1 : 0);
    if (answer != 0) {
        const DialogSeam::Request &asked = dialogs.requests().constLast();
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(int(asked.buttons), int(QMessageBox::Yes | QMessageBox::No));
        // No is the default, so a hasty Enter keeps what the other holder stored.
        QCOMPARE(asked.defaultButton, QMessageBox::No);
        QVERIFY2(asked.text.contains(shared.path), qPrintable(asked.text));
    }
    QCOMPARE(shared.content(), content);
    // Only a declined Save leaves changes pending; after Yes, or with no question, the window must
    // count as saved.
    QCOMPARE(window.unsaved(), answer == QMessageBox::No);
}

QTEST_MAIN(TestHolderPairs)
#include "tst_holderpairs.moc"
