#include "filebytes.h"
#include "printoutput.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

// A printout into a file goes beside it and takes its place only when
// committed; what was there stays otherwise, and a link keeps its file.
class TestPrintOutput : public QObject
{
    Q_OBJECT
private slots:
    void replacesOnlyWhenCommitted_data();
    void replacesOnlyWhenCommitted();
    void printoutNotWholeIsNotCommitted_data();
    void printoutNotWholeIsNotCommitted();
    void missingFolderIsNotReady();
    void printerWithoutFile();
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
    const QString name = QString(nameLength - 4, QLatin1Char('p')) + QStringLiteral(".pdf");
    const QString file = dir.filePath(name);
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    if (older)
        QVERIFY(writeFileBytes(file, "older printout"));
    if (throughLink)
        QVERIFY(QFile::link(file, link));
    const QString named = throughLink ? link : file;
    const auto entries
        = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); };
    const QStringList before = entries();

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(named);
    {
        PrintOutput output(printer);
        QVERIFY(output.isReady());
        QVERIFY(printer.outputFileName() != named);
        QPainter painter(&printer);
        painter.drawText(100, 100, QStringLiteral("printed"));
        QVERIFY(painter.end());
        // Nothing is named beside the file while it is printed: a printout
        // cut short by the end of the program leaves nothing.
        QCOMPARE(entries(), before);
        if (commit)
            QVERIFY(output.commit());
    }
    QCOMPARE(printer.outputFileName(), named);
    if (commit)
        QVERIFY(fileBytes(file).startsWith("%PDF"));
    else if (older)
        QCOMPARE(fileBytes(file), QByteArray("older printout"));
    else
        QVERIFY(!QFile::exists(file));
    if (throughLink)
        QCOMPARE(QFileInfo(link).symLinkTarget(), file);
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
        const QString written = printer.outputFileName();
        QByteArray bytes = fileBytes(written);
        QVERIFY(bytes.endsWith("%%EOF\n"));
        if (damage == "empty")
            bytes.clear();
        else if (damage == "last byte")
            bytes.chop(1);
        else if (damage == "trailer")
            bytes.truncate(bytes.lastIndexOf("trailer"));
        else if (damage == "piece")
            bytes.remove(bytes.size() / 2, 100);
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
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("page.pdf")});
}

void TestPrintOutput::missingFolderIsNotReady()
{
    QTemporaryDir dir;
    QPrinter printer;
    const QString named = dir.filePath(QStringLiteral("missing/page.pdf"));
    printer.setOutputFileName(named);
    PrintOutput output(printer);
    QVERIFY(!output.isReady());
    QVERIFY(!output.commit());
    QVERIFY(!QFile::exists(named));
}

void TestPrintOutput::printerWithoutFile()
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setOutputFileName(QString());
    PrintOutput output(printer);
    QVERIFY(output.isReady());
    QVERIFY(output.commit());
    QVERIFY(printer.outputFileName().isEmpty());
}

QTEST_MAIN(TestPrintOutput)
#include "tst_printoutput.moc"
