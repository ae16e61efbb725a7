/*
 * Checks how a screenshot's file name, filter and format are settled and how the image is then
 * written. The first two tests go from format to filter and from a typed name plus filter to the
 * final name and format. The other two write real files into a temporary folder, read them back,
 * and make writes fail to see what is left on disk. The format goes to the writer on its own, so a
 * name's suffix and its content may differ.
 */
#include "screenshotfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

// The image files of plot screenshots: filters, the format a filter gives,
// and writing the image beside its name.
class TestScreenshotFiles : public QObject
{
    Q_OBJECT
private slots:
    void filterFollowsFormat_data();
    void filterFollowsFormat();
    void choice_data();
    void choice();
    void writesFormat_data();
    void writesFormat();
    void failedWriteKeepsOlderFile();
};

namespace {

// Passed alike to filterOf, filters and chosen, so that the filter texts given by one are those
// recognised by another.
const char context[] = "MainSequenceProfile";

// These four texts are compared literally, and filters must list them in this order: PNG, JPEG,
// BMP, XPM.
const QString png = QStringLiteral("Portable Network Graphic (*.png)");
const QString jpeg = QStringLiteral("JPEG file (*.jpg)");
const QString bmp = QStringLiteral("Microsoft Windows bitmap (*.bmp)");
const QString xpm = QStringLiteral("XWindows bitmap (*.xpm)");

QImage testImage()
{
    QImage image(40, 30, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before the blue line is drawn over the
    // left half of row 10.
    image.fill(Qt::white);
    for (int x = 0; x < 20; ++x)
        image.setPixel(x, 10, qRgb(0, 0, 255));
    return image;
}

} // namespace

void TestScreenshotFiles::filterFollowsFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("filter");
    QTest::newRow("PNG") << "PNG" << png;
    QTest::newRow("JPEG") << "JPEG" << jpeg;
    QTest::newRow("BMP") << "BMP" << bmp;
    QTest::newRow("XPM") << "XPM" << xpm;
    // The format is matched with its case: "bmp" is not "BMP" and falls back to the PNG filter, as
    // the empty format does.
    QTest::newRow("lower case is unknown") << "bmp" << png;
    QTest::newRow("empty") << "" << png;
}

void TestScreenshotFiles::filterFollowsFormat()
{
    QFETCH(QString, format);
    QTEST(ScreenshotFiles::filterOf(format, context), "filter");
    QCOMPARE(ScreenshotFiles::filters(context), QStringList({png, jpeg, bmp, xpm}));
}

void TestScreenshotFiles::choice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG suffix added")
        << "/r/rec main sequence profile" << png << "/r/rec main sequence profile.png"
        << "PNG";
    QTest::newRow("JPEG suffix added") << "/r/a" << jpeg << "/r/a.jpg"
                                       << "JPEG";
    QTest::newRow("BMP suffix added") << "/r/a" << bmp << "/r/a.bmp"
                                      << "BMP";
    QTest::newRow("XPM suffix added") << "/r/a" << xpm << "/r/a.xpm"
                                      << "XPM";
    // A name that already has a suffix keeps it, while the format still follows the filter:
    // "/r/a.png" is written as JPEG.
    QTest::newRow("a foreign suffix stays") << "/r/a.png" << jpeg << "/r/a.png"
                                            << "JPEG";
    // Only the part after the last slash is searched for a suffix, so "/r.d/a" still becomes
    // "/r.d/a.bmp".
    QTest::newRow("dots in folders do not count") << "/r.d/a" << bmp << "/r.d/a.bmp"
                                                  << "BMP";
    QTest::newRow("unknown filter counts as PNG") << "/r/a"
                                                  << "All files (*)"
                                                  << "/r/a.png"
                                                  << "PNG";
}

void TestScreenshotFiles::choice()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    const ScreenshotFiles::Choice c = ScreenshotFiles::chosen(name, filter, context);
    QTEST(c.fileName, "fileName");
    QTEST(c.format, "format");
}

void TestScreenshotFiles::writesFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("readAs");
    QTest::newRow("PNG") << "PNG" << QByteArray("png");
    QTest::newRow("JPEG") << "JPEG" << QByteArray("jpeg");
    QTest::newRow("BMP") << "BMP" << QByteArray("bmp");
    QTest::newRow("XPM") << "XPM" << QByteArray("xpm");
}

void TestScreenshotFiles::writesFormat()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, readAs);
    QTemporaryDir dir;
    // The name's suffix does not decide the format.
    const QString path = dir.filePath("shot.img");
    QVERIFY(ScreenshotFiles::write(testImage(), path, format));
    QImageReader reader(path);
    // Makes the reader look at the bytes alone; the suffix ".img" would tell it nothing about the
    // format.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), readAs);
    const QImage back = reader.read();
    QCOMPARE(back.size(), QSize(40, 30));
    // The image must be the sole file in the folder, so a helper file used while writing may not
    // stay behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"shot.img"});
}

void TestScreenshotFiles::failedWriteKeepsOlderFile()
{
    QTemporaryDir dir;
    QVERIFY(!ScreenshotFiles::write(testImage(), dir.filePath("missing/shot.png"), "PNG"));
    // A null image must fail before a file appears under the name, which the next line checks.
    QVERIFY(!ScreenshotFiles::write(QImage(), dir.filePath("shot.png"), "PNG"));
    QVERIFY(!QFile::exists(dir.filePath("shot.png")));
    const QString path = dir.filePath("old.png");
    QVERIFY(ScreenshotFiles::write(testImage(), path, "PNG"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray bytes = old.readAll();
    old.close();
    // The folder and image are good here and just the format is unknown, so the failure must not
    // have emptied or replaced the older file.
    QVERIFY(!ScreenshotFiles::write(testImage(), path, "NOSUCHFORMAT"));
    // Opening again starts at the beginning, so the whole content is compared.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), bytes);
}

QTEST_MAIN(TestScreenshotFiles)
#include "tst_screenshotfiles.moc"
