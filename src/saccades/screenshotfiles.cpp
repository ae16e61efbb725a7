/*
 * Translates between file dialog filters, file suffixes and image format names through one table,
 * whose first entry is the fallback. A caller offers filters, passes the dialog's answer to chosen
 * and gives the resulting name and format to write. Filters are recognised by their translated
 * text, so all calls for one dialog need the same context.
 */
#include "screenshotfiles.h"

#include "filewrite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

namespace ScreenshotFiles {

namespace {

struct Kind
{
    const char *filter;
    const char *suffix;
    const char *format;
};

// The filters are translated in the context of the window that offers them;
// these markers put them into the main sequence diagram's.
const Kind kinds[] = {
    {QT_TRANSLATE_NOOP("MainSequenceProfile", "Portable Network Graphic (*.png)"), ".png", "PNG"},
    {QT_TRANSLATE_NOOP("MainSequenceProfile", "JPEG file (*.jpg)"), ".jpg", "JPEG"},
    {QT_TRANSLATE_NOOP("MainSequenceProfile", "Microsoft Windows bitmap (*.bmp)"), ".bmp", "BMP"},
    {QT_TRANSLATE_NOOP("MainSequenceProfile", "XWindows bitmap (*.xpm)"), ".xpm", "XPM"},
};

QString filterText(const Kind &kind, const char *context)
{
    return QCoreApplication::translate(context, kind.filter);
}

} // namespace

QStringList filters(const char *context)
{
    QStringList list;
    for (const Kind &k : kinds)
        list << filterText(k, context);
    return list;
}

QString filterOf(const QString &format, const char *context)
{
    for (const Kind &k : kinds) {
        // The comparison is exact: "JPEG" is found, "jpeg" falls back to PNG.
        if (format == QLatin1String(k.format))
            return filterText(k, context);
    }
    return filterText(kinds[0], context);
}

Choice chosen(const QString &fileName, const QString &selectedFilter, const char *context)
{
    const Kind *kind = &kinds[0];
    for (const Kind &k : kinds) {
        if (selectedFilter == filterText(k, context))
            kind = &k;
    }
    Choice c;
    c.fileName = fileName;
    // With the JPEG filter "plot" becomes "plot.jpg", but "plot.png" keeps its name and is still
    // written as JPEG: the format follows the filter, not the suffix.
    if (QFileInfo(fileName).suffix().isEmpty())
        c.fileName += QLatin1String(kind->suffix);
    c.format = QLatin1String(kind->format);
    return c;
}

bool write(const QImage &image, const QString &fileName, const QString &format, QString *reason)
{
    // The Latin-1 bytes live until the end of this full expression, so the pointer holds for the
    // whole call.
    return writeImageReplacing(fileName, image, format.toLatin1().constData(), reason)
        == FileWrite::Written;
}

} // namespace ScreenshotFiles
