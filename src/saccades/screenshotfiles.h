#ifndef SCREENSHOTFILES_H
#define SCREENSHOTFILES_H

// The image files a plot screenshot can be saved as: the file dialog's
// filters, the one that follows the last format used, the name and format
// that a chosen filter gives, and the writing of the image.

#include <QString>
#include <QStringList>

class QImage;

namespace ScreenshotFiles {

// The filters "PNG", "JPEG", "BMP" and "XPM" in this order, translated in the
// caller's context.
QStringList filters(const char *context);
// The filter of a format name; PNG's for any other name.
QString filterOf(const QString &format, const char *context);

struct Choice
{
    QString fileName; // with the filter's suffix when it had none
    QString format;
};
// What a save dialog's answer means: a name without a suffix takes the
// chosen filter's suffix; a name with any suffix keeps it. An unknown filter
// counts as PNG's.
Choice chosen(const QString &fileName, const QString &selectedFilter, const char *context);

// Writes the image in the format beside the file's name and renames it into
// place; false when the image could not be encoded or written, and reason,
// when given, gets why (the system's reason of a failed write).
bool write(const QImage &image, const QString &fileName, const QString &format,
           QString *reason = nullptr);

} // namespace ScreenshotFiles

#endif // SCREENSHOTFILES_H
