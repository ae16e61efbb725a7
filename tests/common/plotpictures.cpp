/*
 * A picture is taken at the asked size and judged by what the window said. Silence means the file
 * must hold the plots; a warning is parsed for the size it asks for, and a second picture at that
 * size must then succeed. Both attempts go through the same lambda, which resets the file and the
 * dialog answers first, and both files pass the same check.
 */
#include "plotpictures.h"

#include "dialoganswers.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QVector>

namespace {

// Pixels of the traces' colours, counted line by line (a picture may be
// 10000 pixels a side).
qint64 tracePixels(const QImage &picture, const QList<QColor> &traces)
{
    // In this format a pixel is one 32-bit value with full alpha, as QColor::rgb() gives it, so
    // the two can be compared directly.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QVector<QRgb> wanted;
    for (const QColor &c : traces)
        wanted << c.rgb();
    qint64 found = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            found += wanted.contains(line[x]) ? 1 : 0;
    }
    return found;
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

// Empty where the file holds a picture of that size, at the screen's
// resolution, with the traces in it.
QString pictureHolds(const QString &file, const QSize &size, const QList<QColor> &traces)
{
    const QImage image(file);
    if (image.isNull())
        return QStringLiteral("no picture at %1").arg(sizeText(size));
    if (image.size() != size)
        return QStringLiteral("a picture of %1 for %2").arg(sizeText(image.size()), sizeText(size));
    // A new image takes its resolution from the screen, which makes it the reference for the saved
    // one.
    const QImage screen(1, 1, QImage::Format_RGB32);
    if (image.dotsPerMeterX() != screen.dotsPerMeterX()
        || image.dotsPerMeterY() != screen.dotsPerMeterY())
        return QStringLiteral("a picture at %1 dpi, the screen's is %2")
            .arg(image.logicalDpiX())
            .arg(screen.logicalDpiX());
    // One pixel of exactly one trace colour is enough; blended edge pixels do not count.
    if (tracePixels(image, traces) == 0)
        return QStringLiteral("a picture of %1 without the plots").arg(sizeText(size));
    return QString();
}

} // namespace

QString checkPlotPicture(DialogAnswers &dialogs, const QString &folder, const QSize &size,
                         const QList<QColor> &traces, bool mustDraw,
                         const std::function<void(const QSize &)> &shoot)
{
    const QString file = folder + QStringLiteral("/shot.png");
    const auto take = [&](const QSize &at) {
        // Without this a picture left by an earlier call could pass for the new one.
        QFile::remove(file);
        dialogs.clear();
        dialogs.push(DialogAnswers::fileWithFilter(file, "Portable Network Graphic (*.png)"));
        shoot(at);
        return dialogs.messages();
    };
    const QStringList said = take(size);
    if (said.isEmpty())
        return pictureHolds(file, size, traces);
    static const QRegularExpression tooSmall(
        QStringLiteral("^The plots shown cannot be drawn in (\\d+) x (\\d+) pixels: they need at "
                       "least (\\d+) x (\\d+) pixels\\. No picture was written\\.$"));
    // The messages are joined and the pattern is anchored at both ends, so a second message beside
    // the warning makes the match fail.
    const QRegularExpressionMatch m = tooSmall.match(said.join(QLatin1Char('\n')));
    if (!m.hasMatch() || mustDraw)
        return QStringLiteral("at %1: %2").arg(sizeText(size), said.join(QLatin1Char('\n')));
    if (QFile::exists(file))
        return QStringLiteral("a picture written beside the warning");
    const QSize named(m.captured(1).toInt(), m.captured(2).toInt());
    const QSize needed(m.captured(3).toInt(), m.captured(4).toInt());
    // The warning must name the size asked for, and the size it needs must differ from that and be
    // no smaller in either direction. For 300 x 200, a need of 400 x 200 passes, while 400 x 150
    // fails because expandedTo gives 400 x 200.
    if (named != size || needed == size || needed != needed.expandedTo(size))
        return QStringLiteral("at %1: %2").arg(sizeText(size), said.first());
    // The size named in the warning must work without any further message.
    const QStringList again = take(needed);
    if (!again.isEmpty())
        return QStringLiteral("at the size said, %1: %2")
            .arg(sizeText(needed), again.join(QLatin1Char('\n')));
    return pictureHolds(file, needed, traces);
}
