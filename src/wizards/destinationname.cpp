/*
 * Splits the source path and tries names until one is free: rec.01.vexa with the word "processed"
 * gives "rec processed.vexa", then "rec processed (1).vexa".
 */
#include "destinationname.h"

#include <QFileInfo>

QString proposeDestination(const QString &sourceFile, const QString &word)
{
    const QFileInfo source(sourceFile);
    const QString stem
        = source.absolutePath() + QLatin1Char('/') + source.baseName() + QLatin1Char(' ') + word;
    const QString suffix = QLatin1Char('.') + source.suffix();
    QString name = stem + suffix;
    for (qint64 n = 1; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral(" (%1)").arg(n) + suffix;
    return name;
}
