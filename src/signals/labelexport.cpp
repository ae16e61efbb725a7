#include "labelexport.h"

#include "filewrite.h"
#include "tableformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

namespace LabelExport {

namespace {

const char *const columns[] = {
    QT_TRANSLATE_NOOP("ReviewFrame", "No"),          QT_TRANSLATE_NOOP("ReviewFrame", "Type"),
    QT_TRANSLATE_NOOP("ReviewFrame", "Name"),        QT_TRANSLATE_NOOP("ReviewFrame", "Description"),
    QT_TRANSLATE_NOOP("ReviewFrame", "Color"),       QT_TRANSLATE_NOOP("ReviewFrame", "Position"),
    QT_TRANSLATE_NOOP("ReviewFrame", "Signal"),      QT_TRANSLATE_NOOP("ReviewFrame", "Start [ms]"),
    QT_TRANSLATE_NOOP("ReviewFrame", "End [ms]")};

const QChar separator = QLatin1Char(';');

// A text field may hold neither the separator nor a line break of any
// kind (a lone CR ends a row for spreadsheets and csv readers).
QString field(QString text)
{
    text.replace(separator, QLatin1String("<SC>"));
    text.replace(QLatin1String("\r\n"), QLatin1String("<NL>"));
    text.replace(QLatin1Char('\r'), QLatin1String("<NL>"));
    text.replace(QLatin1Char('\n'), QLatin1String("<NL>"));
    return text;
}

} // namespace

QString headerLine()
{
    QStringList titles;
    for (const char *column : columns)
        titles << QCoreApplication::translate("ReviewFrame", column);
    return titles.join(separator);
}

QString labelLine(int number, const VexaLabel &label)
{
    // Positions keep the locale's grouping while its group mark is not the separator.
    const TableFormat numbers(separator, QLocale(), TableFormat::LocaleGrouping);
    return QStringList({QString::number(number), VexaLabel::typeToString(label.type()),
                        field(label.name()), field(label.description()), label.color().name(),
                        numbers.fixed(label.position(), 6), QString::number(label.signal()),
                        QString::number(label.startTime()), QString::number(label.endTime())})
        .join(separator);
}

QString table(const QList<VexaLabel> &labels)
{
    QString text = headerLine() + QLatin1Char('\n');
    for (int i = 0; i < labels.size(); ++i)
        text += labelLine(i + 1, labels.at(i)) + QLatin1Char('\n');
    return text;
}

QString suggestedFile(const QString &folder, const QString &dataFile)
{
    return QDir(folder).filePath(QFileInfo(dataFile).completeBaseName()
                                 + QStringLiteral(" labels"));
}

QString withSuffix(const QString &path, const QString &suffix)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

Result write(const QString &path, const QList<VexaLabel> &labels, QString *reason)
{
    SaveFile file(path);
    if (!openSaveFile(file, QIODevice::WriteOnly | QIODevice::Text, reason))
        return OpenFailed;
    // Line by line: the stream writes its buffer of fixed size whenever it
    // fills, so the table never stands whole in memory and needs no memory
    // figure, however many labels there are.
    QTextStream out(&file);
    out << headerLine() << '\n';
    for (int i = 0; i < labels.size(); ++i)
        out << labelLine(i + 1, labels.at(i)) << '\n';
    out.flush();
    return commitSaveFile(file, out.status() == QTextStream::Ok, reason) ? Written : WriteFailed;
}

} // namespace LabelExport
