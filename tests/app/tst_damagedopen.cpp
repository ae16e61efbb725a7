#include "appconfig.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "datasavedlg.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "filewrite.h"
#include "reviewframe.h"
#include "saccadecenter.h"
#include "testrecording.h"
#include "vexasaccheader.h"
#include "vodadivididazu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <vector>

using TestRecording::Damage;
Q_DECLARE_METATYPE(Damage)

namespace {

// Opens a damaged recording as a window or wizard does: the texts of the
// messages it showed.
struct Opener
{
    const char *name;
    // Finds only a header that cannot be read (it reads no more of the file).
    bool headerOnly;
    // Given the recording and a whole one (before the damage), opens it.
    std::function<QStringList(const QString &path, const QByteArray &whole)> open;
};

QStringList shown(const DialogAnswers &dialogs)
{
    return dialogs.messages();
}

// A wizard the File browser starts on the recording it shows, damaged since.
QStringList wizardOnShown(const QString &path, const QByteArray &whole, const char *button)
{
    const QByteArray damaged = fileBytes(path);
    writeFileBytes(path, whole);
    VodaDiviDidazu window;
    {
        // Its open says first that a save of it was cut off.
        const DialogAnswers opening;
        window.openFile(path);
    }
    writeFileBytes(path, damaged);
    DialogAnswers dialogs;
    window.findChild<QPushButton *>(QLatin1String(button))->click();
    return shown(dialogs);
}

// A saccade file beside the recording, of its first signal.
QString saccadeFileOf(const QString &recording)
{
    const QString sacc = QFileInfo(recording).path() + QStringLiteral("/rec.sacc");
    VexaSaccHeader h;
    h.mode = VexaSaccHeader::OneSignal;
    h.channels[0].signalIndex = 0;
    h.samplingSamples = 1000;
    h.samplingPeriodMs = 1000;
    h.setDataFile(VexaString(recording), VexaString(QFileInfo(recording).fileName()));
    return h.saveAs(VexaString(sacc)) ? sacc : QString();
}

struct CutOffOpener;

} // namespace

// Every open of a recording that finds it damaged names the copies of its
// older bytes that a save of it left when it was cut off, beside it or in
// the user's cache: there those bytes are whole, where the file may not be.
class TestDamagedOpen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedFileNamesItsCopy_data();
    void damagedFileNamesItsCopy();
    void cutOffSaveIsToldFirst_data();
    void cutOffSaveIsToldFirst();

private:
    static const std::vector<Opener> &openers();
    static const std::vector<CutOffOpener> &cutOffOpeners();
    // Detect in the Saccades browser, on the recording chosen.
    static QStringList detectedIn(const QString &path);

    QTemporaryDir m_home;
};

QStringList TestDamagedOpen::detectedIn(const QString &path)
{
    SaccadeCenter window;
    window.settings.ask_for_signals_selection_confirmation = false;
    DialogAnswers dialogs;
    dialogs.push(path);
    window.actionFileDetect->trigger();
    return shown(dialogs);
}

const std::vector<Opener> &TestDamagedOpen::openers()
{
    static const std::vector<Opener> table = {
        {"Signals browser", false,
         [](const QString &path, const QByteArray &) {
             DialogAnswers dialogs;
             ReviewFrame window;
             window.loadFile(path);
             return shown(dialogs);
         }},
        {"File browser", false,
         [](const QString &path, const QByteArray &) {
             DialogAnswers dialogs; // no repair
             VodaDiviDidazu window;
             window.openFile(path);
             return shown(dialogs);
         }},
        {"Saccades browser, Detect", false,
         [](const QString &path, const QByteArray &) { return detectedIn(path); }},
        {"Saccades browser, a saccade file's recording", false,
         [](const QString &path, const QByteArray &) {
             const QString sacc = saccadeFileOf(path);
             if (sacc.isEmpty())
                 return QStringList {"no saccade file"};
             SaccadeCenter window;
             DialogAnswers dialogs;
             window.openSaccadeFile(sacc);
             return shown(dialogs);
         }},
        {"save wizard", true,
         [](const QString &path, const QByteArray &) {
             DialogAnswers dialogs;
             DataSaveDlg dlg;
             dlg.setup(path, DataSaveDlg::DataFileMode);
             return shown(dialogs);
         }},
        {"processing wizard", true,
         [](const QString &path, const QByteArray &whole) {
             return wizardOnShown(path, whole, "buttonProcess");
         }},
        {"analysis wizard", true,
         [](const QString &path, const QByteArray &whole) {
             return wizardOnShown(path, whole, "buttonAnalysis");
         }},
    };
    return table;
}

namespace {

// Thirty seconds of an eye signal at 1000 Hz, named as Detect takes it.
TestRecording::Recording recording()
{
    TestRecording::Recording r;
    r.packetCount = 3000;
    r.channels = {TestRecording::channel("eye position", "eyex", 100, 100, 1, 10, 2),
                  TestRecording::channel("Light", "light", 10, 1000, 2, 1, 1)};
    return r;
}

} // namespace

void TestDamagedOpen::initTestCase()
{
    QVERIFY(appConfig.setConfigFile(m_home.filePath(QStringLiteral("settings.ini"))));
    QVERIFY(appConfig.setSignalsFile(m_home.filePath(QStringLiteral("settings.sig"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("cache"))));
}

void TestDamagedOpen::damagedFileNamesItsCopy_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("cached"); // else beside the file
    for (int o = 0; o < int(openers().size()); ++o) {
        for (const bool cached : {false, true}) {
            const char *where = cached ? "the copy in the cache" : "the copy beside";
            QTest::addRow("%s, header cut, %s", openers()[size_t(o)].name, where)
                << o << Damage::TruncatedHeader << cached;
            if (!openers()[size_t(o)].headerOnly)
                QTest::addRow("%s, packets missing, %s", openers()[size_t(o)].name, where)
                    << o << Damage::MissingPackets << cached;
        }
    }
}

void TestDamagedOpen::damagedFileNamesItsCopy()
{
    QFETCH(int, opener);
    QFETCH(Damage, damage);
    QFETCH(bool, cached);
    QTemporaryDir dir;
    const TestRecording::Recording whole = recording();
    const QString path
        = TestRecording::writeInto(dir.path(), TestRecording::damaged(whole, damage));
    // Named as the saves that keep them name them.
    const QString real = replacedFile(path);
    QString copy = dir.filePath(QStringLiteral(".rec.vexa.vexa-older"));
    if (cached) {
        QVERIFY(QDir().mkpath(olderCopiesFolder()));
        copy = olderCopiesFolder() + QStringLiteral("/rec.vexa-")
            + QString::fromLatin1(
                   QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha1)
                       .left(8)
                       .toHex())
            + QStringLiteral(".vexa-older");
    }
    QVERIFY(writeFileBytes(copy, TestRecording::fileBytes(whole)));
    QVERIFY(markCutOffSave(path, copy));
    QCOMPARE(olderCopiesOf(path), QStringList {copy});

    const QStringList texts = openers()[size_t(opener)].open(path, TestRecording::fileBytes(whole));
    QFile::remove(copy);
    QVERIFY(!texts.isEmpty());
    const QString named = "The older bytes of this file, kept by a save of it that was "
                          "interrupted, are in "
        + QDir::toNativeSeparators(copy) + ".";
    QVERIFY2(texts.last().endsWith(named), qPrintable(texts.join(QStringLiteral("\n--\n"))));
}

namespace {

// Opens a file whose save was cut off, as one of the windows does; the file
// is a whole recording (a save cut off in a file of unchanged length leaves
// it so), or one of the documents opened beside it.
struct CutOffOpener
{
    const char *name;
    // Given a whole recording, the file whose save is cut off (it may make it).
    std::function<QString(const QString &recording)> marked;
    // Opens it, with the save cut off by cutOff where the window has shown
    // the recording first: the texts of the messages shown.
    std::function<QStringList(const QString &recording, const QString &marked,
                              const std::function<void()> &cutOff)>
        open;
};

QString theRecording(const QString &recording)
{
    return recording;
}

// Opens the file in a window of the kind, cut off before.
template<typename Window>
QStringList openedIn(const QString &marked, const std::function<void()> &cutOff,
                     const std::function<void(Window &, const QString &)> &open)
{
    cutOff();
    DialogAnswers dialogs;
    Window window;
    open(window, marked);
    return shown(dialogs);
}

} // namespace

const std::vector<CutOffOpener> &TestDamagedOpen::cutOffOpeners()
{
    static const std::vector<CutOffOpener> table = {
        {"Signals browser", theRecording,
         [](const QString &, const QString &marked, const std::function<void()> &cutOff) {
             return openedIn<ReviewFrame>(
                 marked, cutOff,
                 [](ReviewFrame &window, const QString &path) { window.loadFile(path); });
         }},
        {"File browser", theRecording,
         [](const QString &, const QString &marked, const std::function<void()> &cutOff) {
             return openedIn<VodaDiviDidazu>(
                 marked, cutOff,
                 [](VodaDiviDidazu &window, const QString &path) { window.openFile(path); });
         }},
        {"File browser, a recording with packets missing, before the repair is offered",
         [](const QString &whole) {
             // Written over the whole one.
             return TestRecording::writeInto(
                 QFileInfo(whole).path(),
                 TestRecording::damaged(recording(), Damage::MissingPackets));
         },
         [](const QString &, const QString &marked, const std::function<void()> &cutOff) {
             return openedIn<VodaDiviDidazu>(
                 marked, cutOff,
                 [](VodaDiviDidazu &window, const QString &path) { window.openFile(path); });
         }},
        {"File browser, a recording with a packet more than counted, opened again once repaired",
         [](const QString &whole) {
             // A packet more than its header counts.
             QFile file(whole);
             const bool grown = file.open(QIODevice::Append)
                 && file.write(QByteArray(TestRecording::frameSize(recording()), '\0'))
                     == TestRecording::frameSize(recording());
             return grown ? whole : QString();
         },
         [](const QString &, const QString &marked, const std::function<void()> &cutOff) {
             cutOff();
             VodaDiviDidazu window;
             DialogAnswers dialogs;
             // Yes to the repair: the file looks whole then, and is still cut off.
             dialogs.setFallback([](DialogSeam::Request &r) -> QVariant {
                 return r.kind == DialogSeam::Request::Message ? QVariant(int(QMessageBox::Yes))
                                                               : QVariant();
             });
             window.openFile(marked);
             const bool repaired = shown(dialogs).contains(
                 VodaDiviDidazu::tr("The corrupted file has been succesfully repaired!"));
             dialogs.clear();
             window.openFile(marked);
             return repaired ? shown(dialogs) : QStringList();
         }},
        {"Saccades browser, Detect", theRecording,
         [](const QString &, const QString &marked, const std::function<void()> &cutOff) {
             cutOff();
             return detectedIn(marked);
         }},
        {"Saccades browser, a saccade file's recording", theRecording,
         [](const QString &recording, const QString &, const std::function<void()> &cutOff) {
             return openedIn<SaccadeCenter>(
                 saccadeFileOf(recording), cutOff,
                 [](SaccadeCenter &window, const QString &path) { window.openSaccadeFile(path); });
         }},
        {"Saccades browser, a saccade file", saccadeFileOf,
         [](const QString &, const QString &marked, const std::function<void()> &cutOff) {
             return openedIn<SaccadeCenter>(
                 marked, cutOff,
                 [](SaccadeCenter &window, const QString &path) { window.openSaccadeFile(path); });
         }},
        {"Signals browser, a label file",
         [](const QString &recording) {
             const QString labels = QFileInfo(recording).path() + QStringLiteral("/rec.lab");
             return writeFileBytes(labels, "not whole") ? labels : QString();
         },
         [](const QString &recording, const QString &marked, const std::function<void()> &cutOff) {
             ReviewFrame window;
             window.loadFile(recording);
             cutOff();
             DialogAnswers dialogs;
             dialogs.push(marked);
             window.onLoadMarkers();
             return shown(dialogs);
         }},
        {"Signals browser, storing a calibration", theRecording,
         [](const QString &recording, const QString &, const std::function<void()> &cutOff) {
             ReviewFrame window;
             window.loadFile(recording);
             cutOff();
             DialogAnswers dialogs;
             window.m_bCalibrationChanged = true;
             window.buttonSave->setEnabled(true);
             window.storeCalibration();
             return shown(dialogs);
         }},
    };
    return table;
}

void TestDamagedOpen::cutOffSaveIsToldFirst_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<bool>("copyThere"); // else it is gone
    for (int o = 0; o < int(cutOffOpeners().size()); ++o) {
        QTest::addRow("%s, its copy beside", cutOffOpeners()[size_t(o)].name) << o << true;
        QTest::addRow("%s, its copy gone", cutOffOpeners()[size_t(o)].name) << o << false;
    }
}

// A file whose save was cut off says so on every open, first, with where
// its older bytes are, though it looks whole: of unchanged length, it may
// hold part of one save and part of another.
void TestDamagedOpen::cutOffSaveIsToldFirst()
{
    QFETCH(int, opener);
    QFETCH(bool, copyThere);
    QTemporaryDir dir;
    const QString path = TestRecording::writeInto(dir.path(), recording());
    const CutOffOpener &each = cutOffOpeners()[size_t(opener)];
    const QString marked = each.marked(path);
    QVERIFY(!marked.isEmpty());
    const QString copy
        = QFileInfo(marked).path() + "/." + QFileInfo(marked).fileName() + ".vexa-older";
    bool cut = false;
    const QStringList texts = each.open(path, marked, [&] {
        cut = writeFileBytes(copy, "the older bytes") && markCutOffSave(marked, copy)
            && (copyThere || QFile::remove(copy));
    });
    QVERIFY(cut);
    QVERIFY(!texts.isEmpty());
    const QString first = texts.first();
    const QString told = marked
        + "\nA save of this file was cut off: it may hold part of the new bytes and part of its "
          "older ones.\n";
    QVERIFY2(first.startsWith(told), qPrintable(texts.join("\n--\n")));
    QVERIFY2(first.endsWith(copyThere ? "are in " + copy + "." : QStringLiteral("is gone.")),
             qPrintable(first));
}

QTEST_MAIN(TestDamagedOpen)
#include "tst_damagedopen.moc"
