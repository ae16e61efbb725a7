/*
 * Checks helpers that build, compare and rename file paths and that place windows on screens.
 * Almost every check is a table: a function whose name ends in _data fills named columns, and the
 * test of the same name runs once per row, fetching its values by those column names. The
 * exceptions depend on process-wide state, the environment variables and the current folder, which
 * they change for a while, and they work inside temporary folders. Window placement is checked as
 * plain arithmetic on rectangles, so no real screen layout affects the expected numbers.
 */
#include "pathhelpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// _data slot is not a test itself: it runs before its namesake, and a column name misspelt in
// either of the two shows up at run time, not when compiling.
class TestPathHelpers : public QObject
{
    Q_OBJECT
private slots:
    void roamingFolder_data();
    void roamingFolder();
    void perUserFoldersFollowTheEnvironment();
    void absolutePath_data();
    void absolutePath();
    void relativePath_data();
    void relativePath();
    void relativeTargetIsCanonicalFolder();
    void sameFile_data();
    void sameFile();
    void defaultSuffix_data();
    void defaultSuffix();
    void nameBesideFile_data();
    void nameBesideFile();
    void centred_data();
    void centred();
    void visibleGeometry_data();
    void visibleGeometry();
};

void TestPathHelpers::roamingFolder_data()
{
    QTest::addColumn<QString>("generic");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trailing Local") << "C:/Users/ann/AppData/Local"
                                    << "C:/Users/ann/AppData/Roaming";
    // The folder is swapped where "Local" is the last component. Here it is a user's name in the
    // middle of the path, so a plain text replacement would damage the path.
    QTest::newRow("Local elsewhere") << "C:/Users/Local/AppData/x"
                                     << "C:/Users/Local/AppData/x";
    QTest::newRow("case-sensitive") << "/home/ann/local"
                                    << "/home/ann/local";
    QTest::newRow("linux") << "/home/ann/.local/share"
                           << "/home/ann/.local/share";
}

void TestPathHelpers::roamingFolder()
{
    QFETCH(QString, generic);
    // QTEST fetches the column "expected" itself, so that one needs no QFETCH.
    QTEST(roamingDataFolder(generic), "expected");
}

void TestPathHelpers::perUserFoldersFollowTheEnvironment()
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    QCOMPARE(roamingDataFolder(), dir.path());
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. Testing isNull keeps the two apart, so an unset variable ends up unset again, not
    // empty.
    if (old.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
    QVERIFY(!documentsFolder().isEmpty());

    // Dialogs start in the documents folder, or at home while it is missing.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(dir.path()));
    // This folder is never created, so no user-dirs settings of the real account can send the
    // documents folder elsewhere.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    const QString home = documentsFolder();
    // The same call is made before and after the folder appears, so a result remembered from the
    // first call would fail the second comparison.
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("Documents"))));
    const QString documents = documentsFolder();
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // Compared after the environment is put back, because a failing QCOMPARE returns from the
    // function at once.
    QCOMPARE(home, dir.path());
    QCOMPARE(documents, dir.filePath(QStringLiteral("Documents")));
}

void TestPathHelpers::absolutePath_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The base is a file, and its folder is the starting point. The ".." stays in the result: the
    // paths are joined, not cleaned.
    QTest::newRow("relative") << "/data/sacc/x.sacc"
                              << "../rec.vexa"
                              << "/data/sacc/../rec.vexa";
    QTest::newRow("plain name") << "/data/sacc/x.sacc"
                                << "rec.vexa"
                                << "/data/sacc/rec.vexa";
    QTest::newRow("absolute") << "/data/sacc/x.sacc"
                              << "/other/rec.vexa"
                              << "/other/rec.vexa";
}

void TestPathHelpers::absolutePath()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QTEST(absoluteFilePath(base, path), "expected");
}

void TestPathHelpers::relativePath_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("parent folder") << "/data/rec.vexa"
                                   << "../rec.vexa";
    QTest::newRow("same folder") << "/data/sacc/rec.vexa"
                                 << "rec.vexa";
    QTest::newRow("sub folder") << "/data/sacc/a/rec.vexa"
                                << "a/rec.vexa";
    // Nothing is shared below the root, so the path climbs out of both /data/sacc levels before
    // going down again.
    QTest::newRow("other tree") << "/mnt/usb/rec.vexa"
                                << "../../mnt/usb/rec.vexa";
    // "/data/saccades" begins with the text "/data/sacc" but is a sibling folder, so comparing
    // path strings without regard to component ends would go wrong here.
    QTest::newRow("similar prefix") << "/data/saccades/rec.vexa"
                                    << "../saccades/rec.vexa";
}

void TestPathHelpers::relativePath()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    const QString base = "/data/sacc/x.sacc";
    QCOMPARE(relativeFilePath(base, target), expected);
    // The way back gives the same file.
    QCOMPARE(QDir::cleanPath(absoluteFilePath(base, expected)), target);
}

// A target that is itself relative is looked up from the current folder. For an existing folder
// the result is its canonical absolute path, and for a target that does not exist it is an empty
// string, which callers can test for.
void TestPathHelpers::relativeTargetIsCanonicalFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString existing = relativeFilePath("/x/y.sacc", "sub");
    const QString missing = relativeFilePath("/x/y.sacc", "nothing/here.vexa");
    // Put back before the comparisons, since a failure there would leave the later tests running
    // in a folder that is deleted with dir.
    QVERIFY(QDir::setCurrent(old));
    // The temporary folder may itself be reached through a link, so the expected path is made
    // canonical too.
    QCOMPARE(existing, QDir(dir.path() + "/sub").canonicalPath());
    QVERIFY(missing.isEmpty());
}

void TestPathHelpers::sameFile_data()
{
    // Paths relative to a folder holding rec.vexa, a link to it and a
    // subfolder "sub".
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("same text") << "rec.vexa"
                               << "rec.vexa" << true;
    QTest::newRow("through ..") << "sub/../rec.vexa"
                                << "rec.vexa" << true;
    QTest::newRow("through a link") << "link.vexa"
                                    << "rec.vexa" << true;
    QTest::newRow("doubled slash") << "sub//new.txt"
                                   << "sub/new.txt" << true;
    QTest::newRow("new file through ..") << "sub/../new.txt"
                                         << "new.txt" << true;
    // new.txt does not exist, so it has no canonical path of its own. The match has to come from
    // its folder, where linkdir leads to sub.
    QTest::newRow("new file in a linked folder") << "linkdir/new.txt"
                                                 << "sub/new.txt" << true;
    QTest::newRow("another file") << "rec.vexa"
                                  << "sub/rec.vexa" << false;
    QTest::newRow("missing folders") << "none/a.txt"
                                     << "none/b.txt" << false;
    // Two empty paths name no file, so equal text is not enough here, unlike in the first row.
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TestPathHelpers::sameFile()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QTemporaryDir dir;
    QDir d(dir.path());
    QVERIFY(d.mkdir("sub"));
    QFile rec(d.filePath("rec.vexa"));
    QVERIFY(rec.open(QIODevice::WriteOnly));
    rec.close();
    QVERIFY(QFile::link(d.filePath("rec.vexa"), d.filePath("link.vexa")));
    QVERIFY(QFile::link(d.filePath("sub"), d.filePath("linkdir")));
    // An empty name stays empty; with the folder put in front it would name the temporary folder
    // and the "empty" row would test something else.
    const auto path = [&](const QString &p) { return p.isEmpty() ? p : dir.path() + "/" + p; };
    QCOMPARE(isSameFile(path(a), path(b)), same);
    // The answer must not depend on the order of the arguments.
    QCOMPARE(isSameFile(path(b), path(a)), same);
}

void TestPathHelpers::defaultSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result"); // with the suffix "bin"
    QTest::newRow("no suffix") << "/data/out" << "/data/out.bin";
    QTest::newRow("its suffix") << "/data/out.bin" << "/data/out.bin";
    // Any suffix counts as the user's choice, so "bin" is added just where the file name has none.
    QTest::newRow("another suffix stays") << "/data/out.dat" << "/data/out.dat";
    QTest::newRow("dot in the folder only") << "/data.v2/out" << "/data.v2/out.bin";
    QTest::newRow("two dots") << "/data/out.v2.txt" << "/data/out.v2.txt";
}

void TestPathHelpers::defaultSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, result);
    QCOMPARE(withDefaultSuffix(name, "bin"), result);
}

void TestPathHelpers::nameBesideFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("result");
    // The name is cut at its first dot, so ".v2" goes along with ".vexa". The tail is appended as
    // it is and brings its own separator and, if wanted, its own suffix.
    QTest::newRow("up to the first dot")
        << "/rec/subject1.v2.vexa" << " EYE_H" << "/rec/subject1 EYE_H";
    QTest::newRow("gap-filled copy")
        << "/rec/a.vexa" << "_gaps_filled.vexa" << "/rec/a_gaps_filled.vexa";
    QTest::newRow("dotted folder") << "/rec.d/a" << "_x" << "/rec.d/a_x";
}

void TestPathHelpers::nameBesideFile()
{
    QFETCH(QString, file);
    QFETCH(QString, tail);
    QFETCH(QString, result);
    QCOMPARE(besideFile(file, tail), result);
}

void TestPathHelpers::centred_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QPoint>("expected");
    // QRect::center() works with the last pixel, not the width: (0 + 1919) / 2 = 959 and 1079 / 2
    // = 539. Taking off half the size, 400 and 300, gives (559, 239), one less than 1920 / 2 - 400
    // would.
    QTest::newRow("full hd") << QSize(800, 600) << QRect(0, 0, 1920, 1080) << QPoint(559, 239);
    // The centre is (199, 99), as the area ends at pixel 299, 149. Half of 101 x 51 is rounded
    // down to 50 and 25, which leaves (149, 74).
    QTest::newRow("offset desktop")
        << QSize(101, 51) << QRect(100, 50, 200, 100) << QPoint(149, 74);
    // Nothing is clamped here: a window larger than the area gets a negative position. Keeping it
    // visible is left to visibleGeometry.
    QTest::newRow("larger than desktop")
        << QSize(400, 400) << QRect(0, 0, 200, 100) << QPoint(-101, -151);
}

void TestPathHelpers::centred()
{
    QFETCH(QSize, size);
    QFETCH(QRect, desktop);
    QTEST(centeredPosition(size, desktop), "expected");
}

using Screens = QVector<QRect>;

// Where a window stored with a rectangle opens on the screens' available
// areas (the primary one first): whole on the screen it lies on most.
void TestPathHelpers::visibleGeometry_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    const Screens fullHd{QRect(0, 0, 1920, 1080)};
    // A panel at the top and one at the bottom, and a second monitor right of it.
    const Screens panels{QRect(0, 32, 1920, 1008)};
    const Screens two{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

    QTest::newRow("on the screen") << fullHd << QRect(40, 50, 800, 600) << QRect(40, 50, 800, 600);
    QTest::newRow("filling the screen")
        << fullHd << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080);
    // The size is cut to the screen as well. Centring alone would give 959 - 960 = -1, so the
    // position must also be held inside the area.
    QTest::newRow("oversize on a monitor gone")
        << fullHd << QRect(2600, 200, 2400, 1400) << QRect(0, 0, 1920, 1080);
    QTest::newRow("oversize on the screen")
        << fullHd << QRect(100, 100, 2400, 1400) << QRect(0, 0, 1920, 1080);
    // Each direction is treated by itself: the height is cut to 1080 and moves y to 0, while x and
    // the width stay.
    QTest::newRow("too tall only")
        << fullHd << QRect(300, 500, 800, 1400) << QRect(300, 0, 800, 1080);
    QTest::newRow("strip below a monitor above")
        << fullHd << QRect(300, -680, 800, 700) << QRect(300, 0, 800, 700);
    // One shared pixel is enough to count as on the screen, so the window is pushed in (1920 - 800
    // = 1120, 1080 - 600 = 480) and not centred.
    QTest::newRow("corner pixel") << fullHd << QRect(1919, 1079, 800, 600)
                                  << QRect(1120, 480, 800, 600);
    QTest::newRow("partly left and above")
        << fullHd << QRect(-50, -20, 700, 500) << QRect(0, 0, 700, 500);
    QTest::newRow("off every screen, centred")
        << fullHd << QRect(2620, 300, 700, 500) << QRect(609, 289, 700, 500);
    QTest::newRow("far above, centred")
        << fullHd << QRect(-5000, -5000, 700, 500) << QRect(609, 289, 700, 500);
    // A size of -1 x -1 means no size is stored; it must come back unchanged, and the position
    // alone decides whether the window is on a screen.
    QTest::newRow("no size yet") << fullHd << QRect(QPoint(40, 50), QSize(-1, -1))
                                 << QRect(QPoint(40, 50), QSize(-1, -1));
    // x = 1920 is one past the last column, 1919. Half of -1 is 0 in integer division, so the
    // position becomes the centre itself.
    QTest::newRow("no size yet, off the screen") << fullHd << QRect(QPoint(1920, 50), QSize(-1, -1))
                                                 << QRect(QPoint(959, 539), QSize(-1, -1));
    QTest::newRow("title bar under a panel")
        << panels << QRect(100, 0, 800, 600) << QRect(100, 32, 800, 600);
    QTest::newRow("oversize beside panels")
        << panels << QRect(0, 0, 1920, 1080) << QRect(0, 32, 1920, 1008);
    QTest::newRow("on the second monitor")
        << two << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
    // 120 columns lie on the first monitor and 680 on the second, so the left edge moves to 1920.
    // In the next row it is 420 against 380, and the right edge moves back to the first monitor's
    // end.
    QTest::newRow("mostly on the second monitor")
        << two << QRect(1800, 100, 800, 600) << QRect(1920, 100, 800, 600);
    QTest::newRow("mostly on the first monitor")
        << two << QRect(1500, 100, 800, 600) << QRect(1120, 100, 800, 600);
    QTest::newRow("oversize on the second monitor")
        << two << QRect(1950, 0, 1600, 1200) << QRect(1920, 0, 1280, 1024);
    QTest::newRow("off both, centred on the primary")
        << two << QRect(3300, 0, 800, 600) << QRect(559, 239, 800, 600);
}

void TestPathHelpers::visibleGeometry()
{
    QFETCH(Screens, screens);
    QFETCH(QRect, stored);
    // The leading :: is needed because this slot has the same name and would hide the free
    // function.
    QTEST(::visibleGeometry(stored, screens), "expected");
}

QTEST_MAIN(TestPathHelpers)
#include "tst_pathhelpers.moc"
