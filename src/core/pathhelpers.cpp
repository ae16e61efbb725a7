/*
 * Finds per-user folders, converts paths to and from a form relative to another file, and fits
 * stored window rectangles onto the screens. The functions share no mutable state, so they can be
 * called in any order. Several come as a pair of overloads: one asks Qt for the folder or the
 * screens and hands the answer to the other, which computes from its arguments alone. For windows,
 * screenOf picks the screen and visibleGeometry then shrinks and moves the rectangle within that
 * screen's available area.
 */
#include "pathhelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>

QString roamingDataFolder()
{
    return roamingDataFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString roamingDataFolder(const QString &genericDataFolder)
{
    static const QString local = QStringLiteral("Local");
    // The match is case-sensitive and at the end only: "C:/Users/x/AppData/Local" becomes
    // "C:/Users/x/AppData/Roaming", while "/home/x/.local/share" stays as it is.
    if (!genericDataFolder.endsWith(local))
        return genericDataFolder;
    return genericDataFolder.left(genericDataFolder.size() - local.size())
        + QStringLiteral("Roaming");
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that was never created, hence the check on disk.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString absoluteFilePath(const QString &baseFile, const QString &path)
{
    if (!QDir::isRelativePath(path))
        return path;
    return QFileInfo(baseFile).absolutePath() + QLatin1Char('/') + path;
}

namespace {

// The path a file has or would have once created, with links resolved.
QString resolvedFilePath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // canonicalFilePath() is empty for a missing file, so the links of its folder are resolved and
    // the name is appended.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // With the folder missing too, only "." and ".." can be tidied, by text alone.
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

} // namespace

bool isSameFile(const QString &a, const QString &b)
{
    // An empty path names no file, so two empty ones do not match either.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return resolvedFilePath(a) == resolvedFilePath(b);
}

QString withDefaultSuffix(const QString &fileName, const QString &suffix)
{
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}

QString besideFile(const QString &file, const QString &tail)
{
    // baseName() stops at the first dot: "run.2.dat" with the tail "_x.txt" gives "run_x.txt" in
    // the same folder.
    const QFileInfo info(file);
    return QDir(info.path()).filePath(info.baseName() + tail);
}

QString relativeFilePath(const QString &baseFile, const QString &target)
{
    if (QDir::isRelativePath(target))
        return QDir(target).canonicalPath();

    const QFileInfo targetInfo(target);
    QStringList base = QFileInfo(baseFile).absolutePath().split(QLatin1Char('/'));
    QStringList dest = targetInfo.absolutePath().split(QLatin1Char('/'));

    // No relative path leads from one drive to another, so the target then stays absolute.
    // Lowering the drive letters lets "C:" and "c:" match in the case-sensitive loop below.
    if (QDir::drives().size() > 1) {
        if (base.first().compare(dest.first(), Qt::CaseInsensitive) != 0)
            return target;
        base.first() = base.first().toLower();
        dest.first() = dest.first().toLower();
    }

    // Drops the shared leading folders. For the base /a/b/c.txt and the target /a/d/e.dat, "b" and
    // "d" remain, which gives "../d/e.dat".
    while (!base.isEmpty() && !dest.isEmpty() && base.first() == dest.first()) {
        base.removeFirst();
        dest.removeFirst();
    }

    QString result;
    for (int i = 0; i < base.size(); ++i)
        result += QStringLiteral("../");
    for (const QString &part : qAsConst(dest))
        result += part + QLatin1Char('/');
    return result + targetInfo.fileName();
}

QPoint centeredPosition(const QSize &size)
{
    QRect desktop(0, 0, 1024, 768);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        desktop = screen->geometry();
    return centeredPosition(size, desktop);
}

const QScreen *screenOf(const QRect &rect)
{
    // A rectangle without a size yet is a point.
    const QRect r(rect.topLeft(), rect.size().expandedTo(QSize(1, 1)));
    const QScreen *found = nullptr;
    qint64 largest = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(r);
        // Widened before multiplying, so that a large area cannot overflow int.
        const qint64 shared = qint64(common.width()) * common.height();
        // Strictly greater: on a tie the screen listed first wins.
        if (!common.isEmpty() && shared > largest) {
            largest = shared;
            found = screen;
        }
    }
    return found;
}

QRect visibleGeometry(const QRect &stored)
{
    const QScreen *screen = screenOf(stored);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return stored;
    // The screen was chosen by its whole area, but the window must fit the part that panels leave
    // free.
    return visibleGeometry(stored, {screen->availableGeometry()});
}

QRect visibleGeometry(const QRect &stored, const QVector<QRect> &screens)
{
    if (screens.isEmpty())
        return stored;
    // A window without a size yet is placed as a point.
    const QSize size = stored.size();
    const QRect window(stored.topLeft(), size.expandedTo(QSize(1, 1)));
    QRect area = screens.first();
    bool meets = false;
    qint64 largest = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(window);
        const qint64 shared = qint64(common.width()) * common.height();
        if (!common.isEmpty() && shared > largest) {
            largest = shared;
            area = screen;
            meets = true;
        }
    }
    // Stored on a larger monitor, the window would reach past this one: its
    // title bar or its menus out of reach.
    const QSize bounded(qMin(size.width(), area.width()), qMin(size.height(), area.height()));
    // The position is kept only if the window touches a screen; otherwise it is centred on the
    // first area.
    QRect placed(meets ? stored.topLeft() : centeredPosition(bounded, area),
                 bounded.expandedTo(QSize(1, 1)));
    // For an area 1920 wide at 0, a window 800 wide at x 1800 ends at 2599; moving its right edge
    // to 1919 puts it at x 1120.
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    // Returns the bounded size, not the one-pixel minimum used for placing, so a window stored
    // without a size still has none.
    return QRect(placed.topLeft(), bounded);
}

QPoint centeredPosition(const QSize &size, const QRect &desktop)
{
    // QRect::right() is left + width - 1: a 1024x768 desktop at 0,0 has its centre at 511,383, and
    // a 400x300 window goes to 311,233.
    const int cx = (desktop.left() + desktop.right()) / 2;
    const int cy = (desktop.top() + desktop.bottom()) / 2;
    return QPoint(cx - size.width() / 2, cy - size.height() / 2);
}
