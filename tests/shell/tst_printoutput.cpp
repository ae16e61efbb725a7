/*
 * Prints small documents through PrintOutput and then looks at what is left on disk, in the
 * printer and in a fake queue. In the tests that print, a PrintOutput is built over a configured
 * QPrinter and points it at another file name, a painter draws and ends, and commit() decides
 * whether the result is delivered. The PrintOutput lives in an inner block, because the checks
 * after it are about the state once it is destroyed. Most tests take their cases from the _data
 * slot of the same name, which runs first and fills the columns that QFETCH reads.
 */
#include "fakeprintqueue.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "printoutput.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// A printout into a file goes beside it and takes its place only when
// committed; what was there stays otherwise, and a link keeps its file. A
// printout for a printer reaches its queue only whole and committed.
class TestPrintOutput : public QObject
{
    Q_OBJECT
private slots:
    void replacesOnlyWhenCommitted_data();
    void replacesOnlyWhenCommitted();
    void printoutNotWholeIsNotCommitted_data();
    void printoutNotWholeIsNotCommitted();
    void missingFolderIsNotReady();
    void printoutForAQueue_data();
    void printoutForAQueue();
    void jobOfAPrinter_data();
    void jobOfAPrinter();
};

void TestPrintOutput::replacesOnlyWhenCommitted_data()
{
    QTest::addColumn<bool>("older");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<int>("nameLength"); // bytes of the file's name
    QTest::newRow("new file, committed") << false << false << true << 8;
    QTest::newRow("new file, not committed") << false << false << false << 8;
    QTest::newRow("older file, committed") << true << false << true << 8;
    QTest::newRow("older file, not committed") << true << false << false << 8;
    QTest::newRow("link to an older file, committed") << true << true << true << 8;
    QTest::newRow("link to an older file, not committed") << true << true << false << 8;
    // Long names check that the file being written does not need a longer name in the same folder.
    // 255 bytes is the usual limit for one name on Linux file systems, so there even one added
    // character would fail.
    QTest::newRow("name of 235 bytes, new file") << false << false << true << 235;
    QTest::newRow("name of 255 bytes, older file") << true << false << true << 255;
}

void TestPrintOutput::replacesOnlyWhenCommitted()
{
    QFETCH(bool, older);
    QFETCH(bool, throughLink);
    QFETCH(bool, commit);
    QFETCH(int, nameLength);
    QTemporaryDir dir;
    // The suffix takes 4 of the bytes: 8 gives "pppp.pdf", and 255 gives 251 letters and ".pdf".
    const QString name = QString(nameLength - 4, QLatin1Char('p')) + QStringLiteral(".pdf");
    const QString file = dir.filePath(name);
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    if (older)
        QVERIFY(writeFileBytes(file, "older printout"));
    if (throughLink)
        QVERIFY(QFile::link(file, link));
    const QString named = throughLink ? link : file;
    // Reads the folder anew at each call. Hidden and System are included so that a leftover with a
    // leading dot, or a link whose target is missing, would be listed too.
    const auto entries
        = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); };
    const QStringList before = entries();

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(named);
    {
        // Has to exist before the painter begins, since beginning opens the file that the printer
        // names at that moment.
        PrintOutput output(printer);
        QVERIFY(output.isReady());
        QVERIFY(printer.outputFileName() != named);
        QPainter painter(&printer);
        painter.drawText(100, 100, QStringLiteral("printed"));
        // Ending the painter writes the last part of the PDF, so it has to come before commit().
        QVERIFY(painter.end());
        // Nothing is named beside the file while it is printed: a printout
        // cut short by the end of the program leaves nothing.
        QCOMPARE(entries(), before);
        if (commit)
            QVERIFY(output.commit());
    }
    // The caller's name is back in the printer once the output is gone, committed or not.
    QCOMPARE(printer.outputFileName(), named);
    if (commit)
        QVERIFY(fileBytes(file).startsWith("%PDF"));
    else if (older)
        QCOMPARE(fileBytes(file), QByteArray("older printout"));
    else
        QVERIFY(!QFile::exists(file));
    // The link still leads to the same file, so a commit through it replaced the target and not
    // the link itself.
    if (throughLink)
        QCOMPARE(QFileInfo(link).symLinkTarget(), file);
    // A new file that was not committed leaves an empty list. With a link, the names are appended
    // as "pppp.pdf", "link.pdf", while entryList() returns them by name, hence the sort.
    QStringList expected;
    if (older || commit)
        expected << name;
    if (throughLink)
        expected << QStringLiteral("link.pdf");
    expected.sort();
    QCOMPARE(entries(), expected);
}

// Qt's PDF writer does not report a failed write (a full disk): a printout
// that lacks any of its bytes never replaces the older file.
void TestPrintOutput::printoutNotWholeIsNotCommitted_data()
{
    QTest::addColumn<QString>("damage");
    // An empty text stands for no damage, and the test expects a commit for this row alone. The
    // row below it carries the word "empty", which is a damage.
    QTest::newRow("whole") << QString();
    QTest::newRow("empty") << "empty";
    QTest::newRow("last byte missing") << "last byte";
    QTest::newRow("trailer missing") << "trailer";
    QTest::newRow("piece missing before the trailer") << "piece";
}

void TestPrintOutput::printoutNotWholeIsNotCommitted()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    QVERIFY(writeFileBytes(file, "older printout"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    bool committed = false;
    {
        PrintOutput output(printer);
        QVERIFY(output.isReady());
        QPainter painter(&printer);
        for (int i = 0; i < 50; ++i)
            painter.drawText(100, 100 + 10 * i, QStringLiteral("printed line %1").arg(i));
        QVERIFY(painter.end());
        // Asked while the output lives: this is the name it gave the printer, which goes back to
        // page.pdf afterwards.
        const QString written = printer.outputFileName();
        QByteArray bytes = fileBytes(written);
        // The damages below count on this ending. Chopping one byte, for example, leaves "%%EOF"
        // without its newline.
        QVERIFY(bytes.endsWith("%%EOF\n"));
        // Cutting at the last "trailer" also takes the end mark with it. The missing piece is the
        // subtle case: 100 bytes go from the middle while the start and the end stay intact, so a
        // look at both ends would not notice it.
        if (damage == "empty")
            bytes.clear();
        else if (damage == "last byte")
            bytes.chop(1);
        else if (damage == "trailer")
            bytes.truncate(bytes.lastIndexOf("trailer"));
        else if (damage == "piece")
            bytes.remove(bytes.size() / 2, 100);
        // The bytes are written back for the undamaged row as well, so the rows differ only in
        // content.
        QVERIFY(writeFileBytes(written, bytes));
        committed = output.commit();
        // Renamed into place or, refused, removed at once.
        QCOMPARE(QFile::exists(written), false);
    }
    QCOMPARE(committed, damage.isEmpty());
    if (damage.isEmpty())
        QVERIFY(fileBytes(file).startsWith("%PDF"));
    else
        QCOMPARE(fileBytes(file), QByteArray("older printout"));
    // One entry remains in each case: the new printout under the old name, or the older file
    // untouched.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("page.pdf")});
}

void TestPrintOutput::missingFolderIsNotReady()
{
    QTemporaryDir dir;
    QPrinter printer;
    const QString named = dir.filePath(QStringLiteral("missing/page.pdf"));
    // The folder "missing" is never made, so no file can be created in it. The output then reports
    // that it is not ready, and a commit() called all the same returns false and creates nothing.
    printer.setOutputFileName(named);
    PrintOutput output(printer);
    QVERIFY(!output.isReady());
    QVERIFY(!output.commit());
    QVERIFY(!QFile::exists(named));
}

// A printer without an output file prints to its queue: the printout is
// drawn into a file of the temporary folder, handed over only when it is
// whole and committed, and gone afterwards whatever the queue said.
void TestPrintOutput::printoutForAQueue_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("refusal"); // the queue's; empty: it takes the printout
    QTest::addColumn<bool>("folderFull"); // the temporary folder takes only a part
    // The temporary folder is shared (1777), and another user left links
    // there at names that a printout could take.
    QTest::addColumn<bool>("othersLinks");
    QTest::newRow("committed, taken") << true << QString() << false << false;
    QTest::newRow("committed, refused")
        << true << QStringLiteral("Destination \"Office\" is not accepting jobs.") << false
        << false;
    QTest::newRow("cancelled") << false << QString() << false << false;
    QTest::newRow("temporary folder full") << true << QString() << true << false;
    QTest::newRow("another user's links in the shared temporary folder")
        << true << QString() << false << true;
}

void TestPrintOutput::printoutForAQueue()
{
    QFETCH(bool, commit);
    QFETCH(QString, refusal);
    QFETCH(bool, folderFull);
    QFETCH(bool, othersLinks);
    QTemporaryDir temporary;
    QStringList others;
    if (othersLinks) {
        if (::geteuid() != 0)
            QSKIP("links of another user (lchown) need root");
        // The folder gets the mode of a shared one before the links are made. Their target does
        // not exist, so listing them takes the System filter. lchown() changes the link itself,
        // where chown() would follow it and fail. The names are added in alphabetical order, as
        // entryList() returns them, so the lists compare equal without sorting.
        QCOMPARE(::chmod(QFile::encodeName(temporary.path()).constData(), 01777), 0);
        for (const QString &name :
             {QStringLiteral("printout.pdf"), QStringLiteral("vexamanager-printout.pdf")}) {
            const QByteArray link = QFile::encodeName(temporary.filePath(name));
            QCOMPARE(::symlink("/nowhere/of/theirs.pdf", link.constData()), 0);
            QCOMPARE(::lchown(link.constData(), 65534, 65534), 0);
            others << name;
        }
    }
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // Set before the output is built, so that its file goes into a folder this test can list. The
    // folder itself was made earlier and so lies in the usual temporary place.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    FakePrintQueue queue;
    if (!refusal.isEmpty())
        queue.refuse(refusal);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString());
    printer.setDocName(QStringLiteral("three pages"));
    bool committed = false;
    QString reason;
    {
        PrintOutput output(printer);
        QVERIFY(output.isReady());
        {
            // The limit ends with this inner block, before commit() runs: commit() then meets a
            // file that was cut short earlier, not a failing write of its own. The pointer stays
            // null in the rows without a limit.
            std::unique_ptr<FileSizeLimit> full;
            if (folderFull) {
                full = std::make_unique<FileSizeLimit>(4096);
                QVERIFY(full->isActive());
            }
            QPainter painter;
            QVERIFY(painter.begin(&printer));
            for (int page = 0; page < 3; ++page) {
                // A printer begins on its first page, so two calls make three pages. A call before
                // page 0 would add an empty page and break the count of 3 checked below.
                if (page > 0)
                    QVERIFY(printer.newPage());
                for (int i = 0; i < 100; ++i)
                    painter.drawText(100, 100 + 40 * i,
                                     QStringLiteral("page %1 line %2").arg(page).arg(i));
            }
            painter.end();
        }
        // Nothing is named in the temporary folder while it is printed.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 others);
        // The reason has to be read before the output is destroyed. A cancelled printout skips
        // both calls and is simply dropped at the end of the block.
        if (commit) {
            committed = output.commit();
            reason = output.reason();
        }
    }
    qputenv("TMPDIR", savedTmp);

    // Committed and offered are not the same. For the refused row commit() returns false although
    // the queue was offered one printout, so the checks of its bytes run there too. With the
    // folder full, the queue is offered none.
    QCOMPARE(committed, commit && refusal.isEmpty() && !folderFull);
    // Offered only whole and committed, and then as written: every page.
    QCOMPARE(queue.submitted().size(), commit && !folderFull ? 1 : 0);
    if (!queue.submitted().isEmpty()) {
        const QByteArray &bytes = queue.submitted().first().bytes;
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.endsWith("%%EOF\n"));
        // The page tree of a PDF states its number of pages, so a lost or an extra page shows
        // here.
        QVERIFY(bytes.contains("/Count 3"));
        QCOMPARE(queue.submitted().first().job.title, QStringLiteral("three pages"));
        QCOMPARE(queue.submitted().first().folder, temporary.path());
    }
    // The queue's own words reach the caller unchanged.
    if (!refusal.isEmpty())
        QCOMPARE(reason, refusal);
    if (folderFull)
        QVERIFY2(reason.contains(QDir::toNativeSeparators(temporary.path())), qPrintable(reason));
    QCOMPARE(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), others);
    // The other user's links were neither replaced nor pointed elsewhere.
    for (const QString &name : qAsConst(others))
        QCOMPARE(QFileInfo(temporary.filePath(name)).symLinkTarget(),
                 QStringLiteral("/nowhere/of/theirs.pdf"));
    // The name is empty again, so the printer still prints to its queue.
    QVERIFY(printer.outputFileName().isEmpty());
}

// The queue gets the page size, copies and orientation the printer holds, in
// the words of CUPS. (Sides are kept by a printer of a queue only.)
void TestPrintOutput::jobOfAPrinter_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    // Orientation and size travel as plain numbers and are cast back to their enums in the test.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("options");
    // One copy yields neither "copies" nor "Collate", although collating is on. With two collated
    // copies both appear, and three uncollated ones give "copies=3" alone. "landscape=" is an
    // option with an empty value. The texts are compared whole, so the order of the options counts
    // too.
    QTest::newRow("one copy, one side, portrait")
        << 1 << true << int(QPageLayout::Portrait) << int(QPageSize::A4)
        << "media=A4 sides=one-sided";
    QTest::newRow("two collated copies, landscape")
        << 2 << true << int(QPageLayout::Landscape) << int(QPageSize::A4)
        << "media=A4 copies=2 Collate=True sides=one-sided landscape=";
    QTest::newRow("three copies apart, letter")
        << 3 << false << int(QPageLayout::Portrait) << int(QPageSize::Letter)
        << "media=Letter copies=3 sides=one-sided";
}

void TestPrintOutput::jobOfAPrinter()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(int, orientation);
    QFETCH(int, size);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString());
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
    printer.setPageOrientation(QPageLayout::Orientation(orientation));
    printer.setDocName(QStringLiteral("job"));
    const PrintJob job = PrintQueue::jobFor(printer);
    // Each pair becomes one word, so "media" and "A4" give "media=A4".
    QStringList options;
    for (const auto &option : job.options)
        options << QString::fromLatin1(option.first + '=' + option.second);
    QTEST(options.join(QLatin1Char(' ')), "options");
    QCOMPARE(job.title, QStringLiteral("job"));
}

QTEST_MAIN(TestPrintOutput)
#include "tst_printoutput.moc"
