// Every shipped Polish translation file is complete: no unfinished or empty
// translation, and the file parses.

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

// Each file becomes one data row, so a failure names the file, and the source text passed to the
// checks names the message within it.
class TestTranslationFiles : public QObject
{
    Q_OBJECT
private slots:
    void complete_data();
    void complete();
};

void TestTranslationFiles::complete_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(VEXA_SOURCE_DIR "/resources/translations"));
    const QStringList files = dir.entryList({QStringLiteral("*_pl.ts")}, QDir::Files, QDir::Name);
    // Without this check a wrong folder or name pattern would leave no files to test and go
    // unnoticed.
    QVERIFY(!files.isEmpty());
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestTranslationFiles::complete()
{
    QFETCH(QString, path);
    QFile ts(path);
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // Kept from one element to the next, because the translation that follows its source
            // needs it for its failure message.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Any type attribute fails, whatever its value, so a finished entry is one that
            // carries none.
            QVERIFY2(type.isEmpty(), qPrintable(source + QStringLiteral(" is ") + type));
            // A plural message holds one form per number; each must be there.
            QString text;
            bool forms = false;
            // The condition itself reads the next token, and the loop stops at the closing
            // translation tag. readElementText has by then consumed the end of each numerusform,
            // so only the outer end tag is left to find.
            while (!xml.atEnd()
                   && !(xml.readNext() == QXmlStreamReader::EndElement
                        && xml.name() == QLatin1String("translation"))) {
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    forms = true;
                    QVERIFY2(!xml.readElementText().isEmpty(), qPrintable(source));
                } else if (xml.isCharacters()) {
                    text += xml.text();
                }
            }
            QVERIFY2(forms || !text.isEmpty(), qPrintable(source));
        }
    }
    // atEnd is also true after a parse error, so malformed XML ends the loops early and has to be
    // told apart from a normal end here.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
