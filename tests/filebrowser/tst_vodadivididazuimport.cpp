/*
 * Runs the import button of the File browser window against small recordings built on the spot and
 * checks the dialogs raised, the window's state and the files left behind. A test writes its input
 * into the folder made by init(), queues its replies in a DialogAnswers and only then clicks,
 * because the results are read as soon as the click returns. Where the expected text or count
 * depends on the converter, a separate BdfConverter is run on the same input and its answer is
 * compared with the window's.
 */
#include "appconfig.h"
#include "bdfconverter.h"
#include "browseranswers.h"
#include "edfbuilder.h"
#include "filebytes.h"
#include "foreignrecording.h"
#include "vexaheader.h"
#include "vodadivididazu.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace BrowserAnswers;

// Importing EDF, BDF and REC recordings from the File browser: the file
// asked for, the data file written beside it and shown, and the refusals.
class TestVodaDiviDidazuImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void importsAndShows_data();
    void importsAndShows();
    void cancelledChangesNothing();
    void refusedHeader();
    void existingOutput_data();
    void existingOutput();
    void inputNamedLikeItsOutput();
    void missingRecordsAreReported();
    void failedConversionIsShown();
    void recordingsFromAnotherProgram_data();
    void recordingsFromAnotherProgram();

private:
    QStringList folderEntries() const { return filesIn(m_dir->path()); }

    // Lives as long as the test object, so the settings path stays valid while m_dir is replaced
    // between tests.
    QTemporaryDir m_settings;
    QScopedPointer<QTemporaryDir> m_dir;
};

// Compared as one string, so the order of the entries counts as well as their wording.
static const char filter[] = "BDF/EDF file (*.bdf *.edf *.rec);;BioSemi Data File (*.bdf);;"
                             "European Data File (*.edf);;Recording file (*.rec);;All files (*)";

void TestVodaDiviDidazuImport::initTestCase()
{
    // Set once, before a window exists, so that the tests work on settings in a temporary folder.
    QVERIFY(appConfig.setConfigFile(m_settings.filePath(QStringLiteral("settings.ini"))));
}

void TestVodaDiviDidazuImport::init()
{
    // Runs before each data row too. Resetting deletes the previous folder with its contents, so
    // folderEntries() sees only what the current row wrote.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}


void TestVodaDiviDidazuImport::importsAndShows_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("output");
    QTest::newRow("EDF") << false << "rec.edf" << "rec.vexa";
    // Only the last suffix is exchanged: "rec.001.bdf" must give "rec.001.vexa" and not
    // "rec.vexa".
    QTest::newRow("BDF with dots in its name") << true << "rec.001.bdf" << "rec.001.vexa";
    QTest::newRow("REC") << false << "night.rec" << "night.vexa";
}

void TestVodaDiviDidazuImport::importsAndShows()
{
    QFETCH(bool, bdf);
    QFETCH(QString, name);
    QFETCH(QString, output);
    const QString input = EdfBuilder::writeInto(m_dir->path(), bdf ? EdfBuilder::bdf() : EdfBuilder::edf(), name);
    VodaDiviDidazu window;
    // Differs from the input's folder, so the folder offered to the dialog can be told from the
    // one stored after the import.
    window.m_sDirOpen = QStringLiteral("/somewhere");
    DialogAnswers dialogs;
    dialogs.push(input);
    window.on_buttonImport_clicked();

    const DialogSeam::Request &open = dialogs.requests().first();
    QCOMPARE(open.kind, DialogSeam::Request::OpenFile);
    QCOMPARE(open.title, QStringLiteral("Select BDF/EDF file"));
    QCOMPARE(open.dir, QStringLiteral("/somewhere"));
    QCOMPARE(open.filter, QString(filter));
    // The file dialog is the only request: a clean import asks nothing and reports nothing.
    QCOMPARE(dialogs.requests().size(), 1);

    const QString out = m_dir->filePath(output);
    QCOMPARE(window.m_sDirOpen, m_dir->path());
    QCOMPARE(window.m_sFileName, out);
    QCOMPARE(window.windowTitle(), "File browser - " + out);
    QVERIFY(window.m_bFileValid);
    QCOMPARE(window.labelProgram->text(), QStringLiteral("BDF/EDF->VEXA converter"));
    QCOMPARE(window.viewSignal->topLevelItemCount(), 2);
    QCOMPARE(window.viewSignal->topLevelItem(0)->text(1), QStringLiteral("Fp1"));
    QCOMPARE(window.labelCount->text(), QStringLiteral("3"));
    // Exactly the input and the output may be listed; one more file would fail the comparison.
    QStringList both{name, output};
    both.sort();
    QCOMPARE(folderEntries(), both);
}

void TestVodaDiviDidazuImport::cancelledChangesNothing()
{
    VodaDiviDidazu window;
    window.m_sDirOpen = QStringLiteral("/somewhere");
    DialogAnswers dialogs;
    // An empty path is what a cancelled file dialog returns.
    dialogs.push(QString());
    window.on_buttonImport_clicked();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(window.m_sDirOpen, QStringLiteral("/somewhere"));
    QVERIFY(window.m_sFileName.isEmpty());
}

void TestVodaDiviDidazuImport::refusedHeader()
{
    EdfBuilder::File f = EdfBuilder::edf();
    f.recordDuration = "0";
    const QString input = EdfBuilder::writeInto(m_dir->path(), f);
    BdfConverter reference;
    // Makes sure the converter itself refuses this header; its error text is then the one the
    // window has to show.
    QVERIFY(!reference.parseHeader(input));

    VodaDiviDidazu window;
    DialogAnswers dialogs;
    dialogs.push(input);
    window.on_buttonImport_clicked();
    QCOMPARE(shownMessages(dialogs), QStringList{reference.errorString()});
    QCOMPARE(dialogs.requests().last().icon, QMessageBox::Warning);
    // The folder is kept although the import failed.
    QCOMPARE(window.m_sDirOpen, m_dir->path());
    QVERIFY(window.m_sFileName.isEmpty());
    // The input alone is left, so no output was started for a refused header.
    QCOMPARE(folderEntries(), QStringList{"rec.edf"});
}

void TestVodaDiviDidazuImport::existingOutput_data()
{
    addOverwriteRows();
}

void TestVodaDiviDidazuImport::existingOutput()
{
    QFETCH(QString, button);
    QFETCH(bool, replaced);
    const QString input = EdfBuilder::writeInto(m_dir->path(), EdfBuilder::edf());
    const QString out = m_dir->filePath("rec.vexa");
    // Known contents that no conversion produces, so any change shows that the file was replaced.
    QVERIFY(writeFileBytes(out, "earlier"));
    VodaDiviDidazu window;
    DialogAnswers dialogs;
    dialogs.push(input);
    // Keeps the text of the question when the row's button is pressed, to be checked after the
    // click.
    OverwriteQuestion asked;
    dialogs.push(asked.press(button));
    window.on_buttonImport_clicked();
    QVERIFY2(asked.isAbout(out), qPrintable(asked.text));
    // Checks both directions: the old bytes must be gone when replaced is true and still there
    // when it is false.
    QCOMPARE(fileBytes(out) != "earlier", replaced);
    QCOMPARE(window.m_sFileName, replaced ? out : QString());
    QCOMPARE(shownMessages(dialogs), QStringList());
}

void TestVodaDiviDidazuImport::inputNamedLikeItsOutput()
{
    // EDF contents under the output's suffix: the base name "rec" plus ".vexa" gives the input's
    // own path again.
    const QString input = EdfBuilder::writeInto(m_dir->path(), EdfBuilder::edf(), "rec.vexa");
    const QByteArray before = fileBytes(input);
    VodaDiviDidazu window;
    DialogAnswers dialogs;
    dialogs.push(input);
    window.on_buttonImport_clicked();
    QCOMPARE(shownMessages(dialogs),
             QStringList{"The file " + input + " would be converted into itself. Give it the suffix "
                         "of its format (.edf, .bdf or .rec) and import it again."});
    QCOMPARE(fileBytes(input), before);
    QVERIFY(window.m_sFileName.isEmpty());
}

void TestVodaDiviDidazuImport::missingRecordsAreReported()
{
    // The header declares three records; the file holds two and a half.
    EdfBuilder::File f = EdfBuilder::edf();
    QByteArray data = EdfBuilder::dataBytes(f);
    // Breaks the last record, which leaves the two whole records that labelCount shows below.
    data.chop(6);
    f.data = data;
    const QString input = EdfBuilder::writeInto(m_dir->path(), f);
    BdfConverter reference;
    QVERIFY(reference.parseHeader(input));
    // Written under another name, so that "rec.vexa" does not exist yet and the window has no
    // reason to ask about overwriting.
    QVERIFY(reference.convert(m_dir->filePath("reference.vexa")));
    QVERIFY(!reference.warningString().isEmpty());

    VodaDiviDidazu window;
    DialogAnswers dialogs;
    dialogs.push(input);
    window.on_buttonImport_clicked();
    // Said before the converted file is shown.
    QCOMPARE(shownMessages(dialogs), QStringList{reference.warningString()});
    QCOMPARE(window.m_sFileName, m_dir->filePath("rec.vexa"));
    QCOMPARE(window.labelCount->text(), QStringLiteral("2"));
    QVERIFY(window.m_bFileValid);
}

void TestVodaDiviDidazuImport::failedConversionIsShown()
{
    // The output's name is taken by a folder, which cannot be replaced.
    const QString input = EdfBuilder::writeInto(m_dir->path(), EdfBuilder::edf());
    const QString out = m_dir->filePath("rec.vexa");
    QVERIFY(QDir(m_dir->path()).mkdir("rec.vexa"));
    VodaDiviDidazu window;
    DialogAnswers dialogs;
    dialogs.push(input);
    // The folder counts as an existing output, so the overwrite question comes first; the failure
    // appears only after it is accepted.
    dialogs.push(pressButton("Yes, continue"));
    window.on_buttonImport_clicked();
    QCOMPARE(shownMessages(dialogs),
             QStringList {"Failed to open file " + out + " (Is a directory)"});
    QVERIFY(window.m_sFileName.isEmpty());
    QVERIFY(QFileInfo(out).isDir());
}

void TestVodaDiviDidazuImport::recordingsFromAnotherProgram_data()
{
    QTest::addColumn<ForeignRecording>("recording");
    for (const ForeignRecording &r : allForeignRecordings())
        QTest::newRow(qPrintable(r.tag)) << r;
}

void TestVodaDiviDidazuImport::recordingsFromAnotherProgram()
{
    QFETCH(ForeignRecording, recording);
    // A recording that is not available skips its row and gives the reason instead of failing.
    if (!recording.absence().isEmpty())
        QSKIP(qPrintable(recording.absence()));
    const QString name = recording.name;
    QString error;
    const QString source = recording.source(m_dir->path(), &error);
    QVERIFY2(!source.isEmpty(), qPrintable(error));
    // A shared one is imported from a copy: the output is written beside the input.
    const QString input = m_dir->filePath(name);
    // The source may already be in the test folder under this name, and QFile::copy() fails when
    // the target exists.
    if (source != input)
        QVERIFY(QFile::copy(source, input));
    BdfConverter reference;
    // Reading the header is enough here: it supplies the channel and record counts compared at the
    // end.
    QVERIFY(reference.parseHeader(input));

    VodaDiviDidazu window;
    DialogAnswers dialogs;
    dialogs.push(input);
    window.on_buttonImport_clicked();
    QCOMPARE(shownMessages(dialogs), QStringList());
    // The base name keeps its inner dots, as in the rows of importsAndShows().
    const QString out = m_dir->filePath(QFileInfo(name).completeBaseName() + ".vexa");
    QCOMPARE(window.m_sFileName, out);
    QVERIFY(window.m_bFileValid);
    QCOMPARE(window.viewSignal->topLevelItemCount(), reference.channelCount());
    QCOMPARE(window.labelCount->text(), QString::number(reference.recordCount()));
}

QTEST_MAIN(TestVodaDiviDidazuImport)
#include "tst_vodadivididazuimport.moc"
